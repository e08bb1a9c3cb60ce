/*
 * Turns TColor values into colours that can be painted, and back. A system colour is reduced to
 * its number, looked up as a role of the application's palette and, failing that, in a table of
 * fixed values; a plain colour passes through unchanged. Because the palette is read on each call,
 * a changed palette shows at the next drawing. The lightness helpers resolve their colour the same
 * way first, so their result is a plain colour that no longer follows the palette.
 */
#include "UvbkPlatformColors.h"

#include "UvbkColorValues.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cstdint>

namespace {

TColor Rgb(int r, int g, int b)
{
    // Red goes into the low byte and blue into the third, so Rgb(0x99, 0xB4, 0xD1) gives
    // 0x00D1B499.
    return static_cast<TColor>(static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
                               (static_cast<std::uint32_t>(b) << 16));
}

// The palette role of a system colour, or false when the palette has none.
bool PaletteRole(int Index, QPalette::ColorGroup& Group, QPalette::ColorRole& Role)
{
    Group = QPalette::Active;
    switch (Index) {
    case 4:   // menu
    case 30:  // menu bar
    case 15:  // button face
        Role = QPalette::Button;
        return true;
    case 5:  // window
        Role = QPalette::Base;
        return true;
    case 7:   // menu text
    case 8:   // window text
        Role = QPalette::Text;
        return true;
    case 13:  // highlight
    case 29:  // menu highlight
        Role = QPalette::Highlight;
        return true;
    case 14:  // highlight text
        Role = QPalette::HighlightedText;
        return true;
    case 16:  // button shadow
        Role = QPalette::Dark;
        return true;
    case 17:  // grey text
        // Grey text shares the Text role with window text; the Disabled group is what sets them
        // apart.
        Group = QPalette::Disabled;
        Role = QPalette::Text;
        return true;
    case 18:  // button text
        Role = QPalette::ButtonText;
        return true;
    case 20:  // button highlight
        Role = QPalette::Light;
        return true;
    case 21:  // 3D dark shadow
        Role = QPalette::Shadow;
        return true;
    case 22:  // 3D light
        Role = QPalette::Midlight;
        return true;
    case 23:  // info text
        Role = QPalette::ToolTipText;
        return true;
    case 24:  // info background
        Role = QPalette::ToolTipBase;
        return true;
    case 26:  // hot light
        Role = QPalette::Link;
        return true;
    default:
        return false;
    }
}

// The classic desktop's values of the system colours without a palette role.
TColor FixedSystemColor(int Index)
{
    switch (Index) {
    case 0: return Rgb(0xC8, 0xC8, 0xC8);
    case 1: return Rgb(0x00, 0x00, 0x00);
    case 2: return Rgb(0x99, 0xB4, 0xD1);
    case 3: return Rgb(0xBF, 0xCD, 0xDB);
    case 6: return Rgb(0x64, 0x64, 0x64);
    case 9: return Rgb(0x00, 0x00, 0x00);
    case 10: return Rgb(0xB4, 0xB4, 0xB4);
    case 11: return Rgb(0xF4, 0xF7, 0xFC);
    case 12: return Rgb(0xAB, 0xAB, 0xAB);
    case 19: return Rgb(0x00, 0x00, 0x00);
    case 27: return Rgb(0xB9, 0xD1, 0xEA);
    case 28: return Rgb(0xD7, 0xE4, 0xF2);
    // Numbers in neither table, such as 25 or those above 30, come out black.
    default: return Rgb(0, 0, 0);
    }
}

}  // namespace

TColor ColorToRGB(TColor Color)
{
    if (!vbkIsSystemColor(Color))
        return Color;
    const int index = static_cast<int>(static_cast<std::uint32_t>(Color) & 0xFFu);
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // The role is set only when PaletteRole returns true, so it must not be read after a false
    // result.
    if (!PaletteRole(index, group, role))
        return FixedSystemColor(index);
    return vbkFromQColor(QApplication::palette().color(group, role));
}

QColor vbkToQColor(TColor Color)
{
    // This test has to come before the conversion: clNone has no system colour's top byte, and its
    // low three bytes alone would give opaque white.
    if (Color == clNone)
        return QColor(0, 0, 0, 0);
    // Likewise clDefault would turn black by its low bytes, so it is replaced by the window colour
    // before it is resolved.
    if (Color == clDefault)
        Color = clWindow;
    const auto value = static_cast<std::uint32_t>(ColorToRGB(Color));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

TColor vbkFromQColor(const QColor& Color)
{
    return Rgb(Color.red(), Color.green(), Color.blue());
}

TColor vbkShiftLightness(TColor Color, int Amount)
{
    const auto value = static_cast<std::uint32_t>(ColorToRGB(Color)) & 0x00FFFFFFu;
    const int r = static_cast<int>(value & 0xFF);
    const int g = static_cast<int>((value >> 8) & 0xFF);
    const int b = static_cast<int>((value >> 16) & 0xFF);
    const int mx = std::max(r, std::max(g, b));
    const int mn = std::min(r, std::min(g, b));
    // Lightness on the scale 0..240.
    const float lightness = static_cast<float>(mx + mn) * 240.0f / 510.0f;
    // Grey 0x808080 has the lightness 256 * 240 / 510, about 120.5; an Amount of 20 gives about
    // 140.5, and one of 200 stops at 240.
    const float shifted = std::clamp(lightness + static_cast<float>(Amount), 0.0f, 240.0f);
    return SetColorLightness(static_cast<TColor>(value), shifted);
}

TColor GetHighLightColor(TColor Color, int Luminance)
{
    return vbkShiftLightness(Color, Luminance);
}

TColor GetShadowColor(TColor Color, int Luminance)
{
    // The sign of Luminance alone decides the direction: a positive value lightens here too, so
    // callers pass a negative one for a shadow.
    return vbkShiftLightness(Color, Luminance);
}
