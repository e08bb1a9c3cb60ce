// The two contracts between a plot surface and what it paints and where it
// sits, so that the painted objects can be built before the surface and the
// surface before its host control:
// - the drawing target: the readings and operations a plot surface offers
//   to the objects painted on it (axes, curves, labels, the curve
//   collection, free texts, logo and title blocks, rubber band and line);
//   wherever those objects are handed their surface, they get a
//   TvbkPlotTarget;
// - the host services: what a plot surface calls on the control it sits in.
// Pixel positions are integers on the canvas being drawn (origin top left,
// y downwards); data coordinates are doubles in axis units.
#pragma once

#include "UvbkControlEvents.h"
#include "vbkComType.h"

#include <array>

class QObject;
class TvbkLogLinAxis;
class TvbkPlotSettings;
class TvbkMarginValue;
class TvbkCoordinate;

// The plot geometry at one moment. The plot frame: left x = XLeftPix,
// right x = DrawAreaHorz - XRightPix, top y = YTopPix, bottom y =
// DrawAreaVert - YBottomPix.
struct TScreenInfo {
    std::int32_t XLeftPix = 0;
    std::int32_t XRightPix = 0;
    std::int32_t YTopPix = 0;
    std::int32_t YBottomPix = 0;
    std::int32_t DrawAreaVert = 0;
    std::int32_t DrawAreaHorz = 0;
    double XMax = 0;
    double XMin = 0;
    double YMax = 0;
    double YMin = 0;
    TAxisType XAxisType = atLinear;
    TAxisType YAxisType = atLinear;
    double ConvX = 0;  // pixels per millimetre
    double ConvY = 0;
};

// The corners of a (possibly turned) text: top-left, bottom-left,
// bottom-right, top-right.
using TTextBox = std::array<TPoint, 4>;

class TvbkPlotTarget {
public:
    virtual ~TvbkPlotTarget() = default;

    // The size of the surface (a control) in pixels.
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;

    // The surface's own canvas, and the one being drawn on (the printer's
    // while printing).
    virtual TvbkCanvas& Canvas() = 0;
    virtual TvbkCanvas& CurrentCanvas() = 0;
    // The plot settings: margins, colours, draw area, conversion factor.
    virtual TvbkPlotSettings& PlotSettings() = 0;
    virtual TConvFactor ConvFactor() = 0;
    virtual TDrawArea DrawArea() = 0;
    virtual TvbkMarginValue& XLeft() = 0;
    virtual TvbkMarginValue& XRight() = 0;
    virtual TvbkMarginValue& YTop() = 0;
    virtual TvbkMarginValue& YBottom() = 0;
    // The two axes of the surface (the X axis has direction 0).
    virtual TvbkLogLinAxis& XAxis() = 0;
    virtual TvbkLogLinAxis& YAxis() = 0;
    // The current limits and kinds of the axes (a time axis is linear).
    virtual double XMin() = 0;
    virtual double XMax() = 0;
    virtual double YMin() = 0;
    virtual double YMax() = 0;
    virtual TAxisType XAxisType() = 0;
    virtual TAxisType YAxisType() = 0;
    virtual TColor CurveSelectColor() = 0;
    virtual TColor PlotColor() = 0;
    virtual bool Printing() = 0;
    virtual bool WysiwygMode() = 0;
    virtual double Scale() = 0;

    // The pixel of a data point (no clamping), and back; the way back
    // raises on a division by zero or a logarithm of a value <= 0.
    virtual void CoordinateToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y) = 0;
    virtual void ScreenToCoordinate(std::int32_t X, std::int32_t Y, double& Xc, double& Yc) = 0;
    // Both values within their axis limits, limits included.
    virtual bool CoordinatesInside(double Xc, double Yc) = 0;
    virtual void GetScreenInfo(TScreenInfo& Info) = 0;

    // A polyline in data coordinates (or pixels): MoveTo starts, LineTo
    // draws when a start exists and else only moves; EndLine ends it.
    virtual void MoveTo(TvbkCanvas& ACanvas, double Xc, double Yc) = 0;
    virtual void LineTo(TvbkCanvas& ACanvas, double Xc, double Yc) = 0;
    virtual void MoveToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y) = 0;
    virtual void LineToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y) = 0;
    virtual void EndLine() = 0;
    virtual void PutPixel(TvbkCanvas& ACanvas, double Xc, double Yc, TColor Color) = 0;
    virtual void DrawSymbol(TvbkCanvas& ACanvas, double Xc, double Yc, TColor Color, std::int32_t Size,
                            TSymbol Symbol) = 0;
    // A 1 mm selection square by inversion on the window canvas.
    virtual void DrawSquare(double Xc, double Yc) = 0;
    // A dotted rectangle by inversion (data coordinates).
    virtual void DrawTmpRect(TvbkCanvas& ACanvas, double X1, double Y1, double X2, double Y2) = 0;
    // Text with its lower edge centred on the point; text with its left
    // edge vertically centred on it; text turned by a quarter turn.
    virtual void AxisHorzText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& Text) = 0;
    virtual void AxisVertText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& Text) = 0;
    virtual void AxisVertTitle(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& Text) = 0;
    // The label of one curve point on the side its settings name, with a
    // dot at the point when DrawPoint is set. A target that shows no point
    // labels leaves this as it is.
    virtual void DrawPointLabel(TvbkCanvas& ACanvas, const TvbkCoordinate& ACoordinate, bool DrawPoint)
    {
        (void)ACanvas;
        (void)ACoordinate;
        (void)DrawPoint;
    }
    // The Y range from the curves, the scaling recomputed.
    virtual void AutoYMaxMin() = 0;
    // Conversion factor, scaling and text positions recomputed, then a full
    // repaint.
    virtual void AutoUpdate() = 0;
};

// What a plot surface calls on the control it sits in. The surface hands
// each of its mouse, click and focus events on after its own handling, so
// that the host's public events see the surface's result; positions are in
// the surface's pixels.
class TvbkPlotHost {
public:
    virtual ~TvbkPlotHost() = default;
    virtual void Click() = 0;
    virtual void DblClick() = 0;
    virtual void DoEnter() = 0;
    virtual void DoExit() = 0;
    virtual void MouseDown(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) = 0;
    virtual void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) = 0;
    virtual void MouseUp(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) = 0;
    // After the printer-setup dialog, while the page view is on.
    virtual void RestoreWysiwygMode() = 0;
    // The Sender the surface passes with its drawing, measuring,
    // two-points and curve-type events: the host control.
    virtual QObject* AsSender() = 0;
};
