// A drawing target for the tests of the painted objects: its geometry (size,
// axis limits and kinds, settings) is set by the test, its drawing lands on
// a recording canvas (or the canvas a test hands to the painted object),
// and its coordinate conversions and text placements are the plot's own.
// Its two axes are the ones a test draws and aligns; the limits and kinds
// that the conversions use are XLo .. YKind, which LimitsFromAxes copies
// from the axes.
#pragma once

#include "CvbkLogLinAxis.h"
#include "CvbkPlotSettings.h"
#include "CvbkPlotTarget.h"
#include "CvbkRecordingCanvas.h"
#include "UvbkPlotCoordinates.h"
#include "vbkMath.h"

namespace plottest {

class TTestTarget : public TvbkPlotTarget {
public:
    TTestTarget(std::int32_t AWidth, std::int32_t AHeight) : W(AWidth), H(AHeight), Settings(this) {}

    std::int32_t W, H;
    TvbkPlotSettings Settings;
    TvbkRecordingCanvas Recorder;
    // The surface's own canvas when a test draws on a picture (the recorder
    // otherwise), so that texts are measured where they are drawn.
    TvbkCanvas* Window = nullptr;
    TvbkLogLinAxis XAx{0};
    TvbkLogLinAxis YAx{1};
    double XLo = 0, XHi = 1, YLo = 0, YHi = 1;
    TAxisType XKind = atLinear, YKind = atLinear;
    bool IsPrinting = false;

    std::int32_t Width() const override { return W; }
    std::int32_t Height() const override { return H; }
    TvbkCanvas& Canvas() override { return Window != nullptr ? *Window : Recorder; }
    TvbkCanvas& CurrentCanvas() override { return Canvas(); }
    TvbkPlotSettings& PlotSettings() override { return Settings; }
    TConvFactor ConvFactor() override { return Settings.ConvFactor(); }
    TDrawArea DrawArea() override { return Settings.DrawArea(); }
    TvbkMarginValue& XLeft() override { return Settings.XLeft(); }
    TvbkMarginValue& XRight() override { return Settings.XRight(); }
    TvbkMarginValue& YTop() override { return Settings.YTop(); }
    TvbkMarginValue& YBottom() override { return Settings.YBottom(); }
    TvbkLogLinAxis& XAxis() override { return XAx; }
    TvbkLogLinAxis& YAxis() override { return YAx; }
    void LimitsFromAxes()
    {
        XLo = XAx.cMin().Value();
        XHi = XAx.cMax().Value();
        YLo = YAx.cMin().Value();
        YHi = YAx.cMax().Value();
        XKind = XAx.AxisType().Value();
        YKind = YAx.AxisType().Value();
    }
    // The conversion factor into the settings (and their margins) and both
    // axes, as the surface gives it after measuring its canvas.
    void SetConvFactor(TConvFactor F)
    {
        Settings.SetConvFactor(F);
        XAx.ConvFactor = F;
        YAx.ConvFactor = F;
    }
    double XMin() override { return XLo; }
    double XMax() override { return XHi; }
    double YMin() override { return YLo; }
    double YMax() override { return YHi; }
    TAxisType XAxisType() override { return XKind; }
    TAxisType YAxisType() override { return YKind; }
    TColor CurveSelectColor() override { return Settings.CurveSelectColor(); }
    TColor PlotColor() override { return Settings.PlotColor(); }
    bool Printing() override { return IsPrinting; }
    bool WysiwygMode() override { return Settings.WysiwygMode(); }
    double Scale() override { return Settings.Scale(); }

    void CoordinateToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y) override
    {
        TScreenInfo g;
        GetScreenInfo(g);
        vbkCoordinateToScreen(g, Xc, Yc, X, Y);
    }
    void ScreenToCoordinate(std::int32_t X, std::int32_t Y, double& Xc, double& Yc) override
    {
        TScreenInfo g;
        GetScreenInfo(g);
        vbkScreenToCoordinate(g, X, Y, Xc, Yc);
    }
    bool CoordinatesInside(double Xc, double Yc) override
    {
        return Xc >= XLo && Xc <= XHi && Yc >= YLo && Yc <= YHi;
    }
    void GetScreenInfo(TScreenInfo& G) override
    {
        G.XLeftPix = Settings.XLeft().MarginPix();
        G.XRightPix = Settings.XRight().MarginPix();
        G.YTopPix = Settings.YTop().MarginPix();
        G.YBottomPix = Settings.YBottom().MarginPix();
        G.DrawAreaVert = Settings.DrawArea().DrawAreaVert;
        G.DrawAreaHorz = Settings.DrawArea().DrawAreaHorz;
        G.XMin = XLo;
        G.XMax = XHi;
        G.YMin = YLo;
        G.YMax = YHi;
        G.XAxisType = XKind;
        G.YAxisType = YKind;
        G.ConvX = Settings.ConvFactor()[0];
        G.ConvY = Settings.ConvFactor()[1];
    }
    // A polyline in data coordinates: a LineTo without a start only moves.
    bool HasMovedTo = false;
    void MoveTo(TvbkCanvas& C, double Xc, double Yc) override
    {
        std::int32_t x = 0, y = 0;
        CoordinateToScreen(Xc, Yc, x, y);
        MoveToInt(C, x, y);
    }
    void LineTo(TvbkCanvas& C, double Xc, double Yc) override
    {
        std::int32_t x = 0, y = 0;
        CoordinateToScreen(Xc, Yc, x, y);
        if (HasMovedTo) {
            LineToInt(C, x, y);
        } else {
            MoveToInt(C, x, y);
        }
    }
    void MoveToInt(TvbkCanvas& C, std::int32_t X, std::int32_t Y) override
    {
        C.MoveTo(X, Y);
        HasMovedTo = true;
    }
    void LineToInt(TvbkCanvas& C, std::int32_t X, std::int32_t Y) override { C.LineTo(X, Y); }
    void EndLine() override { HasMovedTo = false; }
    void PutPixel(TvbkCanvas&, double, double, TColor) override {}
    void DrawSymbol(TvbkCanvas&, double, double, TColor, std::int32_t, TSymbol) override {}
    // A focus rectangle of 1 mm around the point on the surface's canvas.
    void DrawSquare(double Xc, double Yc) override
    {
        std::int32_t x = 0, y = 0;
        CoordinateToScreen(Xc, Yc, x, y);
        const std::int32_t hw = RoundHalfEven(Settings.ConvFactor()[0]);
        const std::int32_t hh = RoundHalfEven(Settings.ConvFactor()[1]);
        Canvas().DrawFocusRect({x - hw, y - hh, x + hw, y + hh});
    }
    // The closed path of the rectangle, dotted and inverting.
    void DrawTmpRect(TvbkCanvas& C, double X1, double Y1, double X2, double Y2) override
    {
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        CoordinateToScreen(X1, Y1, x1, y1);
        CoordinateToScreen(X2, Y2, x2, y2);
        const TvbkPen saved = C.Pen;
        C.Pen.Mode = pmNotXor;
        C.Pen.Style = psDot;
        C.Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
        C.Pen.Mode = saved.Mode;
        C.Pen.Style = saved.Style;
    }
    void AxisHorzText(std::int32_t X, std::int32_t Y, TvbkCanvas& C, const std::string& S) override
    {
        TextOutBottomCenter(X, Y, C, S);
    }
    void AxisVertText(std::int32_t X, std::int32_t Y, TvbkCanvas& C, const std::string& S) override
    {
        TextOutLeftMiddle(X, Y, C, S);
    }
    void AxisVertTitle(std::int32_t X, std::int32_t Y, TvbkCanvas& C, const std::string& S) override
    {
        TextOutRotated(X, Y, 1.5707963267948966, C, S);
    }
    void AutoYMaxMin() override {}
    void AutoUpdate() override {}
};

}  // namespace plottest
