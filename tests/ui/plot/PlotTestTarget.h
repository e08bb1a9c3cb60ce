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

namespace plottest {

class TTestTarget : public TvbkPlotTarget {
public:
    TTestTarget(std::int32_t AWidth, std::int32_t AHeight) : W(AWidth), H(AHeight), Settings(this) {}

    std::int32_t W, H;
    TvbkPlotSettings Settings;
    TvbkRecordingCanvas Recorder;
    TvbkLogLinAxis XAx{0};
    TvbkLogLinAxis YAx{1};
    double XLo = 0, XHi = 1, YLo = 0, YHi = 1;
    TAxisType XKind = atLinear, YKind = atLinear;
    bool IsPrinting = false;

    std::int32_t Width() const override { return W; }
    std::int32_t Height() const override { return H; }
    TvbkCanvas& Canvas() override { return Recorder; }
    TvbkCanvas& CurrentCanvas() override { return Recorder; }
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
    void MoveTo(TvbkCanvas&, double, double) override {}
    void LineTo(TvbkCanvas&, double, double) override {}
    void MoveToInt(TvbkCanvas& C, std::int32_t X, std::int32_t Y) override { C.MoveTo(X, Y); }
    void LineToInt(TvbkCanvas& C, std::int32_t X, std::int32_t Y) override { C.LineTo(X, Y); }
    void EndLine() override {}
    void PutPixel(TvbkCanvas&, double, double, TColor) override {}
    void DrawSymbol(TvbkCanvas&, double, double, TColor, std::int32_t, TSymbol) override {}
    void DrawSquare(double, double) override {}
    void DrawTmpRect(TvbkCanvas&, double, double, double, double) override {}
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
