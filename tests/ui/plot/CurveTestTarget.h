// A test target on which curves really draw: its data-coordinate lines go
// to the canvas through the plot's own conversion, symbols and pixels are
// recorded (and drawn as small squares and points), and the plot frame is
// 50 pixels inside each edge of the surface.
#pragma once

#include "CvbkCurvebase.h"
#include "PlotTestTarget.h"

#include <utility>
#include <vector>

namespace plottest {

class TCurveTarget : public TTestTarget {
public:
    TCurveTarget(std::int32_t AWidth, std::int32_t AHeight, double XLow, double XHigh, double YLow, double YHigh)
        : TTestTarget(AWidth, AHeight)
    {
        Settings.SetConvFactor({4, 4});
        for (TvbkMarginValue* m : {&Settings.XLeft(), &Settings.XRight(), &Settings.YTop(), &Settings.YBottom()}) {
            m->SetUnitType(utPix);
            m->SetMarginValue(50);
        }
        XLo = XLow;
        XHi = XHigh;
        YLo = YLow;
        YHi = YHigh;
    }

    struct TMark {
        TPoint At;
        TColor Color;
        std::int32_t Size;
        bool operator==(const TMark&) const = default;
    };
    std::vector<TMark> Symbols;
    std::vector<TPoint> Pixels;
    int EndLines = 0;
    // The points whose labels were drawn, with their dot flag.
    std::vector<std::pair<TCoordinateSet, bool>> PointLabels;

    void DrawPointLabel(TvbkCanvas&, const TvbkCoordinate& ACoordinate, bool DrawPoint) override
    {
        PointLabels.emplace_back(ACoordinate.CoordinateSet, DrawPoint);
    }

    TPoint Pix(double Xc, double Yc)
    {
        TPoint p;
        CoordinateToScreen(Xc, Yc, p.X, p.Y);
        return p;
    }
    void MoveTo(TvbkCanvas& C, double Xc, double Yc) override
    {
        const TPoint p = Pix(Xc, Yc);
        C.MoveTo(p.X, p.Y);
    }
    void LineTo(TvbkCanvas& C, double Xc, double Yc) override
    {
        const TPoint p = Pix(Xc, Yc);
        C.LineTo(p.X, p.Y);
    }
    void EndLine() override { ++EndLines; }
    void PutPixel(TvbkCanvas& C, double Xc, double Yc, TColor Color) override
    {
        const TPoint p = Pix(Xc, Yc);
        Pixels.push_back(p);
        C.SetPixel(p.X, p.Y, Color);
    }
    void DrawSymbol(TvbkCanvas& C, double Xc, double Yc, TColor Color, std::int32_t Size, TSymbol) override
    {
        const TPoint p = Pix(Xc, Yc);
        Symbols.push_back({p, Color, Size});
        const TvbkPen pen = C.Pen;
        const TvbkBrush brush = C.Brush;
        C.Pen.Color = Color;
        C.Pen.Width = 1;
        C.Pen.Style = psSolid;
        C.Brush.Style = bsClear;
        const std::int32_t h = Size / 2;
        C.Rectangle(p.X - h, p.Y - h, p.X + h + 1, p.Y + h + 1);
        C.Pen = pen;
        C.Brush = brush;
    }
    std::vector<TPoint> SymbolPlaces() const
    {
        std::vector<TPoint> out;
        for (const TMark& m : Symbols) {
            out.push_back(m.At);
        }
        return out;
    }
};

}  // namespace plottest
