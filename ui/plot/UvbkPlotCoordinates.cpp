/*
 * Converts between plot coordinates and pixels from the geometry in TScreenInfo. The three axis
 * helpers hold the only difference between linear and logarithmic axes, and both directions divide
 * or multiply by the same scales, so they undo each other up to pixel rounding.
 */
#include "UvbkPlotCoordinates.h"

#include "Zav.Base.CheckedMath.h"
#include "vbkMath.h"

namespace {

double AxisSpan(TAxisType Kind, double Min, double Max)
{
    return Kind == atLog ? vbkMath::Log10(Max) - vbkMath::Log10(Min) : Max - Min;
}

double AxisOffset(TAxisType Kind, double Min, double V)
{
    return Kind == atLog ? vbkMath::Log10(V) - vbkMath::Log10(Min) : V - Min;
}

double AxisValue(TAxisType Kind, double Min, double Offset)
{
    return Kind == atLog ? vbkMath::Power10(Offset + vbkMath::Log10(Min)) : Offset + Min;
}

}  // namespace

double vbkXScale(const TScreenInfo& G)
{
    // In doubles: a stored geometry may pass the 32-bit integers in between.
    return Divide(static_cast<double>(G.DrawAreaHorz) - G.XRightPix - G.XLeftPix,
                  AxisSpan(G.XAxisType, G.XMin, G.XMax));
}

double vbkYScale(const TScreenInfo& G)
{
    return Divide(static_cast<double>(G.DrawAreaVert) - G.YBottomPix - G.YTopPix,
                  AxisSpan(G.YAxisType, G.YMin, G.YMax));
}

void vbkCoordinateToScreen(const TScreenInfo& G, double Xc, double Yc, std::int32_t& X, std::int32_t& Y)
{
    // With XMin 0, XMax 10, a 500-pixel area and margins of 40 left and 60 right, the scale is 400
    // / 10 = 40, so 2.5 lands on 40 + 100 = 140.
    X = PixAdd(G.XLeftPix, RoundHalfEven(AxisOffset(G.XAxisType, G.XMin, Xc) * vbkXScale(G)));
    // Screen rows grow downwards, so the offset is subtracted from the frame's bottom edge.
    Y = PixSub(PixSub(G.DrawAreaVert, G.YBottomPix),
               RoundHalfEven(AxisOffset(G.YAxisType, G.YMin, Yc) * vbkYScale(G)));
}

void vbkScreenToCoordinate(const TScreenInfo& G, std::int32_t X, std::int32_t Y, double& Xc, double& Yc)
{
    const double xs = vbkXScale(G);
    const double ys = vbkYScale(G);
    Xc = AxisValue(G.XAxisType, G.XMin, Divide(static_cast<double>(X) - G.XLeftPix, xs));
    Yc = AxisValue(G.YAxisType, G.YMin, Divide(static_cast<double>(G.DrawAreaVert) - G.YBottomPix - Y, ys));
}
