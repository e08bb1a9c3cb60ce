/*
 * Measures how far apart the luminances of two colours lie. A colour is split into red, green and
 * blue, linearised by the sRGB curve and weighted into one luminance. The plain ratio and the
 * choice of a text colour both go through the gradient function, which keeps the lowest ratio it
 * samples.
 */
#include "UvbkColorContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

double LinearChannel(double Value)
{
    const double c = Value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(double R, double G, double B)
{
    return 0.2126 * LinearChannel(R) + 0.7152 * LinearChannel(G) + 0.0722 * LinearChannel(B);
}

void Channels(TColor Color, double& R, double& G, double& B)
{
    // Red sits in the lowest byte: a value of 0x0000FF gives R = 255, G = 0, B = 0.
    const auto value = static_cast<std::uint32_t>(ColorToRGB(Color));
    R = static_cast<double>(value & 0xFF);
    G = static_cast<double>((value >> 8) & 0xFF);
    B = static_cast<double>((value >> 16) & 0xFF);
}

double Ratio(double L1, double L2)
{
    // The lighter one goes on top, so the order does not matter; black and white give 1.05 / 0.05
    // = 21.
    return (std::max(L1, L2) + 0.05) / (std::min(L1, L2) + 0.05);
}

}  // namespace

double vbkContrastRatio(TColor A, TColor B)
{
    return vbkGradientContrast(A, B, B);
}

double vbkGradientContrast(TColor Text, TColor Top, TColor Bottom)
{
    double tr = 0, tg = 0, tb = 0, r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    Channels(Text, tr, tg, tb);
    Channels(Top, r1, g1, b1);
    Channels(Bottom, r2, g2, b2);
    const double text = RelativeLuminance(tr, tg, tb);
    // The gradient's colours interpolate the channels; its luminance need
    // not run one way, so every step of the channels' range is looked at.
    constexpr int cSteps = 64;
    double worst = 21.0;
    for (int i = 0; i <= cSteps; ++i) {
        const double t = static_cast<double>(i) / cSteps;
        const double back =
            RelativeLuminance(r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t);
        worst = std::min(worst, Ratio(text, back));
    }
    return worst;
}

TColor vbkReadableTextColor(TColor Top, TColor Bottom, TColor Preferred, TColor Alternative)
{
    const double preferred = vbkGradientContrast(Preferred, Top, Bottom);
    if (preferred >= 4.5)
        return Preferred;
    // On a tie Preferred stays, since the comparison is strict.
    return vbkGradientContrast(Alternative, Top, Bottom) > preferred ? Alternative : Preferred;
}
