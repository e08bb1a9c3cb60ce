// How well a text colour reads on its background: the contrast ratio of two
// colours by their relative luminance, the worst contrast against a vertical
// gradient, and the choice between two text colours for a background.
#pragma once

#include "UvbkPlatformColors.h"

// The contrast ratio of two colours (1 to 21) by their relative luminance,
// as readability rules for text measure it.
double vbkContrastRatio(TColor A, TColor B);
// The smallest contrast ratio of Text against a vertical gradient from Top
// to Bottom (a plain fill when both are equal).
double vbkGradientContrast(TColor Text, TColor Top, TColor Bottom);
// The text colour for a background running from Top to Bottom: Preferred
// when it keeps a contrast ratio of 4.5 against every part of it, else the
// one of Preferred and Alternative with the better worst contrast.
TColor vbkReadableTextColor(TColor Top, TColor Bottom, TColor Preferred, TColor Alternative);
