#include "UvbkColorValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const std::vector<std::uint32_t> kCurve = {
    0x000000FF, 0x0000CC99, 0x00FF0000, 0x00000080, 0x00008000, 0x00993333, 0x000099FF, 0x0000FF00,
    0x00FF6633, 0x00D900D9, 0x006AB053, 0x00996666, 0x00FFFF00, 0x0099CCFF, 0x00FFCC99, 0x00000000};
const std::vector<std::uint32_t> kOther = {0x00FE9B82, 0x0024D1FC, 0x000DBC7C, 0x002F85FD, 0x00FCFEFD,
                                           0x00214EE2, 0x00D63829, 0x000094B7, 0x0000865A, 0x000046D2};

std::uint32_t U(TColor c)
{
    return static_cast<std::uint32_t>(c);
}

TEST(ColorValues, CurvePaletteCyclesOverItsSixteenColours)
{
    ResetCurveColorIndex();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < kCurve.size(); ++i)
            EXPECT_EQ(U(GetNextColor()), kCurve[i]) << "round " << round << " slot " << i + 1;
    ResetCurveColorIndex();
    EXPECT_EQ(U(GetNextColor()), kCurve[0]);
}

TEST(ColorValues, OtherPaletteCyclesOverItsTenColours)
{
    ResetOtherColorIndex();
    for (size_t i = 0; i < kOther.size(); ++i)
        EXPECT_EQ(U(NextOtherColor()), kOther[i]) << "slot " << i + 1;
    EXPECT_EQ(U(NextOtherColor()), kOther[0]);
    // The two cursors are independent.
    ResetCurveColorIndex();
    GetNextColor();
    EXPECT_EQ(U(NextOtherColor()), kOther[1]);
}

TEST(ColorValues, UpdateColorIndexActsOnlyWhenThePaletteStartsOver)
{
    ResetCurveColorIndex();
    UpdateColorIndex(5);
    EXPECT_EQ(U(GetNextColor()), kCurve[5]);  // slot 6

    ResetCurveColorIndex();
    for (int i = 0; i < 3; ++i)
        GetNextColor();
    UpdateColorIndex(5);  // cursor at slot 3: nothing changes
    EXPECT_EQ(U(GetNextColor()), kCurve[3]);

    // After slot 16 the unused slots 17..25 lead back to slot 1.
    ResetCurveColorIndex();
    for (int i = 0; i < 16; ++i)
        GetNextColor();
    UpdateColorIndex(9);
    EXPECT_EQ(U(GetNextColor()), kCurve[9]);

    ResetCurveColorIndex();
    UpdateColorIndex(0);
    EXPECT_EQ(U(GetNextColor()), kCurve[0]);
}

TEST(ColorValues, SetColorLightness)
{
    for (std::uint32_t c : {0x000000FFu, 0x00993333u, 0x00808080u, 0x00FFCC99u, 0x00000000u}) {
        EXPECT_EQ(U(SetColorLightness(static_cast<TColor>(c), 240)), 0x00FFFFFFu) << std::hex << c;
        EXPECT_EQ(U(SetColorLightness(static_cast<TColor>(c), 0)), 0x00000000u) << std::hex << c;
    }
    // The top byte comes back unchanged.
    EXPECT_EQ(U(SetColorLightness(static_cast<TColor>(0xAB0000FFu), 240)), 0xABFFFFFFu);
    EXPECT_EQ(U(SetColorLightness(static_cast<TColor>(0xFF993333u), 0)), 0xFF000000u);
    // Pure red at half lightness stays pure red; pure blue at 230 is a pale blue.
    EXPECT_EQ(U(SetColorLightness(0x000000FF, 120)), 0x000000FFu);
    EXPECT_EQ(U(SetColorLightness(0x00FF0000, 230)), 0x00FFEAEAu);
    // A grey keeps hue and saturation 0: its channels stay equal.
    EXPECT_EQ(U(SetColorLightness(0x00404040, 180)), 0x00BFBFBFu);
    // Hue and saturation are kept: #333399 (hue 240, saturation 0.5) at L = 180.
    EXPECT_EQ(U(SetColorLightness(0x00993333, 180)), 0x00DF9F9Fu);
}

}  // namespace

TEST(ColorValues, TheSettingsChangeWhichPaletteSlotsTheCurvesUse)
{
    // Slot 17 selected, slot 2 deselected: the cycle skips 2 and reaches 17.
    SetCurveColorSpec(2, DefaultCurveColorSpec(2).Color, false);
    SetCurveColorSpec(17, 0x00123456, true);
    ResetCurveColorIndex();
    std::vector<TColor> cycle;
    for (int i = 0; i < 16; ++i)
        cycle.push_back(GetNextColor());
    EXPECT_EQ(cycle[0], 0x000000FF);
    EXPECT_EQ(cycle[1], 0x00FF0000);  // slot 3
    EXPECT_EQ(cycle[14], 0x00000000);  // slot 16
    EXPECT_EQ(cycle[15], 0x00123456);  // slot 17
    EXPECT_EQ(GetNextColor(), 0x000000FF);
    // Outside 1..25 nothing is read or written.
    SetCurveColorSpec(26, 1, true);
    EXPECT_FALSE(GetCurveColorSpec(26).Used);
    EXPECT_EQ(GetCurveColorSpec(0).Color, CurveColorNone);
    for (int i = 1; i <= CurveColorCount; ++i)
        SetCurveColorSpec(i, DefaultCurveColorSpec(i).Color, DefaultCurveColorSpec(i).Used);
    EXPECT_EQ(GetCurveColorSpec(20).Color, CurveColorNone);
    ResetCurveColorIndex();
}
