// Colours for chart series in a fixed cyclic order, and paler or darker
// variants of a colour. Two independent palettes: the curve palette (curves
// of the hourly result plots and the life-cycle-cost frame) and the palette
// of other colours (bar and area series). Colours are 0x00BBGGRR values.
// The cursors are process-wide and unguarded: main thread only.
#pragma once

#include "Zav.Base.FontData.h"

// The next curve colour is the first of the palette.
void ResetCurveColorIndex();
// Advances the curve cursor to the next slot in use and returns its colour
// (a period of 16 colours).
TColor GetNextColor();
// When the curve palette is about to start over (the next GetNextColor would
// give slot 1), the cursor becomes Index, so the next colour is slot
// Index + 1; otherwise, and for Index 0, nothing changes.
void UpdateColorIndex(int Index);

// The next other colour is the first of that palette.
void ResetOtherColorIndex();
// Advances the cursor of the other colours and returns its colour (a period
// of 10 colours).
TColor NextOtherColor();

// The colour with its lightness replaced by L / 240 (L on the scale 0..240),
// hue and saturation kept; the top byte of Color is kept as well.
TColor SetColorLightness(TColor Color, float L);

// The curve palette itself: 25 slots (from 1), each a colour and whether
// the slot is in use. Slots 1 to 16 start with the colours above in use,
// 17 to 25 with no colour and not in use. The program settings read and
// write it; an index outside 1..25 reads as an unused slot without colour
// and is not written.
constexpr int CurveColorCount = 25;
// "No colour".
constexpr TColor CurveColorNone = static_cast<TColor>(0x1FFFFFFF);
struct TColorSpec {
    TColor Color;
    bool Used;
};
TColorSpec GetCurveColorSpec(int Index);
void SetCurveColorSpec(int Index, TColor Color, bool Used);
// The slot as the program starts.
TColorSpec DefaultCurveColorSpec(int Index);
