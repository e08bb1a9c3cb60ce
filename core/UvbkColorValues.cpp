/*
 * Hands out chart colours in turn from two tables of slots, and changes a colour's lightness by
 * converting it to hue, lightness and saturation and back. Each palette has a cursor that is moved
 * before it is read, so a cursor of 0 leads to slot 1. NextInUse serves both palettes and passes
 * over slots not in use. SetCurveColorSpec edits the working palette that GetNextColor reads,
 * while a constant copy keeps the starting values.
 */
#include "UvbkColorValues.h"

#include <cmath>
#include <cstdint>

namespace {

#include "UvbkColorValuesTable.inc"

struct TColorSlot {
    std::uint32_t Color = 0;
    bool InUse = false;
};

constexpr int kCurveSlots = 25;
constexpr int kOtherSlots = 10;

struct TColorPalettes {
    // One element more than there are slots, so that a slot number is the index; element 0 keeps
    // its defaults.
    TColorSlot Curve[kCurveSlots + 1];  // slots from 1
    TColorSlot Other[kOtherSlots + 1];
    TColorPalettes()
    {
        for (int i = 0; i < 16; ++i)
            Curve[i + 1] = {kCurveColorsInUse[i], true};
        for (int i = 17; i <= kCurveSlots; ++i)
            Curve[i] = {static_cast<std::uint32_t>(CurveColorNone), false};
        for (int i = 0; i < kOtherSlots; ++i)
            Other[i + 1] = {kOtherColors[i], true};
    }
};

const TColorPalettes kDefaultPalettes;
TColorPalettes kPalettes;

int gCurveCursor = 0;
int gOtherCursor = 0;

// The cursor's next slot; past the last slot it is slot 1 again.
int Advance(int cursor, int slots)
{
    // The test for values below 1 catches a negative cursor, which UpdateColorIndex can store
    // because it takes its Index unchecked.
    const int next = cursor + 1;
    return (next > slots || next < 1) ? 1 : next;
}

TColor NextInUse(int& cursor, const TColorSlot* slots, int count)
{
    cursor = Advance(cursor, count);
    // The step limit ends the search when no slot is in use; the colour of an unused slot is then
    // returned. The limit of 25 also covers the palette of 10 slots.
    for (int steps = 0; !slots[cursor].InUse && steps < kCurveSlots; ++steps)
        cursor = Advance(cursor, count);
    return static_cast<TColor>(slots[cursor].Color);
}

// Hue in degrees, lightness and saturation in 0..1.
struct THls {
    float H, L, S;
};

THls BytesToHls(int r, int g, int b)
{
    const int mx = std::max(r, std::max(g, b));
    const int mn = std::min(r, std::min(g, b));
    // Lightness is the mean of the largest and smallest channel over 255, hence the 510. Pure red
    // has 255 and 0, so L is 0.5, S is 1 and H is 0.
    THls hls{0.0f, static_cast<float>(mx + mn) / 510.0f, 0.0f};
    // A grey has no hue, and leaving here avoids dividing by a zero delta.
    if (mx == mn)
        return hls;
    const float delta = static_cast<float>(mx - mn);
    hls.S = hls.L <= 0.5f ? delta / static_cast<float>(mx + mn) : delta / static_cast<float>(510 - mx - mn);
    if (r == mx)
        hls.H = 60.0f * static_cast<float>(g - b) / delta;
    else if (g == mx)
        hls.H = 60.0f * static_cast<float>(b - r) / delta + 120.0f;
    else
        hls.H = 60.0f * static_cast<float>(r - g) / delta + 240.0f;
    // Happens when red is largest and blue exceeds green: r 255, g 0, b 255 gives -60, which
    // becomes 300.
    if (hls.H < 0.0f)
        hls.H += 360.0f;
    return hls;
}

float HueValue(float m1, float m2, float h)
{
    // One turn is enough, as HlsToBytes passes a hue within 0..360 shifted by at most 120.
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    if (h < 60.0f)
        return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f)
        return m2;
    if (h < 240.0f)
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

std::uint32_t ToByte(float v)
{
    // Nearest integer, halves to the even one (the default rounding mode).
    const float scaled = std::nearbyint(v * 255.0f);
    return static_cast<std::uint32_t>(std::min(255.0f, std::max(0.0f, scaled)));
}

std::uint32_t HlsToBytes(THls hls)
{
    float H = hls.H;
    while (H > 360.0f)
        H -= 360.0f;
    while (H < 0.0f)
        H += 360.0f;
    const float L = std::min(1.0f, std::max(0.0f, hls.L));
    const float S = std::min(1.0f, std::max(0.0f, hls.S));
    const float m2 = L <= 0.5f ? L * (1.0f + S) : L + S - L * S;
    const float m1 = 2.0f * L - m2;
    // The three channels read the same curve 120 degrees apart. For pure red m1 is 0 and m2 is 1;
    // the hues 120, 0 and 240 give 1, 0 and 0.
    const std::uint32_t r = ToByte(HueValue(m1, m2, H + 120.0f));
    const std::uint32_t g = ToByte(HueValue(m1, m2, H));
    const std::uint32_t b = ToByte(HueValue(m1, m2, H - 120.0f));
    return r | (g << 8) | (b << 16);
}

}  // namespace

void ResetCurveColorIndex()
{
    gCurveCursor = 0;
}

TColor GetNextColor()
{
    return NextInUse(gCurveCursor, kPalettes.Curve, kCurveSlots);
}

void UpdateColorIndex(int Index)
{
    if (Index == 0)
        return;
    // Searches with a copy of the cursor, so that asking which slot comes next does not move it.
    // With slots 1 to 16 in use and the cursor at 16, the copy runs over 17 to 25 and arrives at
    // 1.
    int c = Advance(gCurveCursor, kCurveSlots);
    for (int steps = 0; !kPalettes.Curve[c].InUse && steps < kCurveSlots; ++steps)
        c = Advance(c, kCurveSlots);
    if (c == 1)
        gCurveCursor = Index;
}

void ResetOtherColorIndex()
{
    gOtherCursor = 0;
}

TColor NextOtherColor()
{
    return NextInUse(gOtherCursor, kPalettes.Other, kOtherSlots);
}

TColor SetColorLightness(TColor Color, float L)
{
    const std::uint32_t value = static_cast<std::uint32_t>(Color);
    THls hls = BytesToHls(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                          static_cast<int>((value >> 16) & 0xFF));
    // HlsToBytes limits the value to 0..1. Pure red 0x000000FF with L = 180 gets lightness 0.75,
    // so m1 is 0.5 and the result is 0x008080FF.
    hls.L = L / 240.0f;
    return static_cast<TColor>((value & 0xFF000000u) | HlsToBytes(hls));
}

TColorSpec GetCurveColorSpec(int Index)
{
    if (Index < 1 || Index > CurveColorCount)
        return {CurveColorNone, false};
    return {static_cast<TColor>(kPalettes.Curve[Index].Color), kPalettes.Curve[Index].InUse};
}

void SetCurveColorSpec(int Index, TColor Color, bool Used)
{
    if (Index < 1 || Index > CurveColorCount)
        return;
    kPalettes.Curve[Index] = {static_cast<std::uint32_t>(Color), Used};
}

TColorSpec DefaultCurveColorSpec(int Index)
{
    if (Index < 1 || Index > CurveColorCount)
        return {CurveColorNone, false};
    return {static_cast<TColor>(kDefaultPalettes.Curve[Index].Color), kDefaultPalettes.Curve[Index].InUse};
}
