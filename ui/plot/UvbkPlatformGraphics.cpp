/*
 * Keeps the linked values of a font consistent: size and height are derived from each other at a
 * fixed resolution, and the style bits are carried over into text metrics.
 */
#include "UvbkPlatformGraphics.h"

#include <cmath>
#include <limits>

std::int32_t vbkMulDiv(std::int32_t A, std::int32_t B, std::int32_t C)
{
    if (C == 0) {
        return -1;
    }
    // Computed in double, because the product of two 32-bit values can exceed 32 bits. For 8
    // points, 8 * 96 / 72 = 10.67 rounds to 11, which becomes the height -11.
    const double q = static_cast<double>(A) * B / C;
    const double r = q < 0 ? -std::floor(-q + 0.5) : std::floor(q + 0.5);
    // A result no 32-bit integer holds (a font size from a damaged file);
    // the most negative one too, which has no negative for a font height.
    if (r < -std::numeric_limits<std::int32_t>::max() || r > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t vbkFontHeightFromSize(std::int32_t Size)
{
    return -vbkMulDiv(Size, 96, 72);
}

std::int32_t vbkFontSizeFromHeight(std::int32_t Height)
{
    // The sign turns back here: -11 * 72 / 96 = -8.25 rounds to -8, giving 8 points again.
    return -vbkMulDiv(Height, 72, 96);
}

void vbkSetFontSize(TvbkFontData& Font, std::int32_t Size)
{
    Font.Size = Size;
    Font.Height = vbkFontHeightFromSize(Size);
}

void vbkSetFontHeight(TvbkFontData& Font, std::int32_t Height)
{
    Font.Height = Height;
    Font.Size = vbkFontSizeFromHeight(Height);
}

TvbkFontData vbkDefaultFont()
{
    TvbkFontData f;
    f.Name = "Tahoma";
    vbkSetFontSize(f, 8);
    f.Color = clWindowText;
    f.Charset = 1;  // the default character set
    return f;
}


void vbkSetMetricStyle(TTextMetric& Metric, const TvbkFontData& Font)
{
    Metric.tmWeight = (Font.Style & fsBold) != 0 ? 700 : 400;
    Metric.tmItalic = (Font.Style & fsItalic) != 0;
    Metric.tmUnderlined = (Font.Style & fsUnderline) != 0;
    Metric.tmStruckOut = (Font.Style & fsStrikeOut) != 0;
    Metric.tmCharSet = Font.Charset;
    Metric.tmPitchAndFamily = static_cast<std::uint8_t>(Font.Pitch);
}
