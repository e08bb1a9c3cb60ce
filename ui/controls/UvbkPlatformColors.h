// The colour constants of the controls and their resolution to screen
// colours. A TColor is 0x00BBGGRR for a plain colour; a system colour has
// the top byte 0xFF and the system colour's number in the low byte and is
// resolved through the application's palette when drawn.
#pragma once

#include "Zav.Base.FontData.h"

#include <QColor>

inline constexpr TColor vbkSystemColor(int Index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(Index));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = vbkSystemColor(0);
inline constexpr TColor clBackground = vbkSystemColor(1);
inline constexpr TColor clActiveCaption = vbkSystemColor(2);
inline constexpr TColor clInactiveCaption = vbkSystemColor(3);
inline constexpr TColor clMenu = vbkSystemColor(4);
inline constexpr TColor clWindow = vbkSystemColor(5);
inline constexpr TColor clWindowFrame = vbkSystemColor(6);
inline constexpr TColor clMenuText = vbkSystemColor(7);
inline constexpr TColor clWindowText = vbkSystemColor(8);
inline constexpr TColor clCaptionText = vbkSystemColor(9);
inline constexpr TColor clActiveBorder = vbkSystemColor(10);
inline constexpr TColor clInactiveBorder = vbkSystemColor(11);
inline constexpr TColor clAppWorkSpace = vbkSystemColor(12);
inline constexpr TColor clHighlight = vbkSystemColor(13);
inline constexpr TColor clHighlightText = vbkSystemColor(14);
inline constexpr TColor clBtnFace = vbkSystemColor(15);
inline constexpr TColor clBtnShadow = vbkSystemColor(16);
inline constexpr TColor clGrayText = vbkSystemColor(17);
inline constexpr TColor clBtnText = vbkSystemColor(18);
inline constexpr TColor clInactiveCaptionText = vbkSystemColor(19);
inline constexpr TColor clBtnHighlight = vbkSystemColor(20);
inline constexpr TColor cl3DDkShadow = vbkSystemColor(21);
inline constexpr TColor cl3DLight = vbkSystemColor(22);
inline constexpr TColor clInfoText = vbkSystemColor(23);
inline constexpr TColor clInfoBk = vbkSystemColor(24);
inline constexpr TColor clHotLight = vbkSystemColor(26);
inline constexpr TColor clGradientActiveCaption = vbkSystemColor(27);
inline constexpr TColor clGradientInactiveCaption = vbkSystemColor(28);
inline constexpr TColor clMenuHighlight = vbkSystemColor(29);
inline constexpr TColor clMenuBar = vbkSystemColor(30);

inline constexpr bool vbkIsSystemColor(TColor Color)
{
    return (static_cast<unsigned>(Color) & 0xFF000000u) == 0xFF000000u;
}

// The plain 0x00BBGGRR value of a colour: system colours through the
// application's palette (a fixed value for those the palette has no role
// for), plain colours as they are.
TColor ColorToRGB(TColor Color);
// The screen colour of a TColor (clNone gives a transparent colour).
QColor vbkToQColor(TColor Color);
// The TColor of a screen colour (the alpha is dropped).
TColor vbkFromQColor(const QColor& Color);

// The colour with its lightness shifted by Amount on the scale 0..240 (a
// positive amount lightens, a negative one darkens), hue and saturation
// kept; the result stays within black and white.
TColor vbkShiftLightness(TColor Color, int Amount);
// The lighter colour of Color that hot-tracked and highlighted cells use.
TColor GetHighLightColor(TColor Color, int Luminance);
// The darker (for negative amounts) colour of Color that borders use.
TColor GetShadowColor(TColor Color, int Luminance);
