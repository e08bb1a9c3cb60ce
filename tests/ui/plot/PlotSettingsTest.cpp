/*
 * Checks plot settings, margins, print settings and data-to-pixel conversion through their public
 * methods, using test surfaces, a fake printer and a recording canvas in place of real devices.
 * Margins combine a basic value, an automatic value and a print distance, and a conversion factor
 * in pixels per millimetre links their two units. Settings pass through binary records and ini
 * sections, and comparing whole records also covers fields that are not read singly. Several tests
 * are sequences on one object, so the order of the calls matters: later expectations build on
 * state left by earlier ones.
 */
#include "CvbkIniFile.h"
#include "CvbkPlotSettings.h"
#include "CvbkPrintSettings.h"
#include "PlotTestSupport.h"
#include "PlotTestTarget.h"
#include "TestSupport.h"
#include "UvbkPlotCoordinates.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using plottest::Hex;
using plottest::RecordOf;
using plottest::TTestTarget;

namespace {

const char* const S = "PlotSettings";

// Feeds the bytes to the object's own stream loader. The stream ends with the string, so a
// shortened string stands for a truncated file, and a refusal reaches the caller as the loader's
// exception.
template <class T>
void LoadRecord(T& Value, const std::string& Bytes)
{
    std::istringstream in(Bytes, std::ios::binary);
    Value.LoadFromFile(in);
}

// A printer at 10 pixels per millimetre with strips of 4.2 mm on every side.
plottest::TFakePrinter GutterPrinter()
{
    plottest::TFakePrinter p;
    // 254 dots per inch divided by 25.4 mm per inch gives exactly 10 pixels per millimetre, so a
    // 42 pixel offset is 4.2 mm.
    p.DpiX = p.DpiY = 254;
    p.PhysW = 2100;
    p.PhysH = 2970;
    p.OffsetL = p.OffsetT = 42;
    // The printable size is the physical size less a strip on both sides, 2 * 42 = 84, giving 2016
    // by 2886 pixels.
    p.PageW = 2100 - 84;
    p.PageH = 2970 - 84;
    return p;
}

}  // namespace

TEST(PlotSettings, NewSettingsTakeTheSurfaceSizeAndMarginsFollowTheConversionFactor)
{
    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    // The draw area takes the height first, then the width, while the surface is constructed with
    // the width first.
    EXPECT_EQ(s.DrawArea(), MakeDrawArea(300, 400));
    EXPECT_EQ(s.XLeft().UnitType(), utPix);
    EXPECT_EQ(s.XRight().UnitType(), utmm);
    EXPECT_EQ(s.YTop().UnitType(), utmm);
    EXPECT_EQ(s.YBottom().UnitType(), utPix);
    EXPECT_EQ(s.PlotColor(), static_cast<TColor>(0xFF000005));
    // The default margins are 10 in their own unit. A pixel margin ignores the factor and stays
    // 10, while a millimetre margin gives 10 * 3.78 = 37.8, rounded to 38.
    s.SetConvFactor({3.78, 3.78});
    EXPECT_EQ(s.XLeft().MarginPix(), 10);
    EXPECT_EQ(s.XRight().MarginPix(), 38);
    EXPECT_EQ(s.YTop().MarginPix(), 38);
    EXPECT_EQ(s.YBottom().MarginPix(), 10);

    // Key intervals are clamped rather than refused: the lower limit is 1 and the upper limit is
    // the draw area's extent on that axis, 400 across and 300 down.
    s.SetKeyIntX(0);
    EXPECT_EQ(s.KeyIntX(), 1);
    s.SetKeyIntX(5000);
    EXPECT_EQ(s.KeyIntX(), 400);
    s.SetKeyIntY(-3);
    EXPECT_EQ(s.KeyIntY(), 1);
    s.SetKeyIntY(301);
    EXPECT_EQ(s.KeyIntY(), 300);

    TTestTarget other(50, 50);
    // Assign copies the parent pointer too, so the target then refers to the other surface. That
    // surface is declared earlier and so outlives this one.
    other.Settings.Assign(s);
    EXPECT_EQ(other.Settings.Parent, &surface);
    EXPECT_EQ(other.Settings.KeyIntX(), 400);
    EXPECT_EQ(other.Settings.XRight().ConvFactor, 3.78);
}

TEST(PlotSettings, MarginsInWysiwygModeAndTheirAutomaticValue)
{
    TvbkMarginValue m(10, utmm);
    m.ConvFactor = 3;
    m.SetMarginAutoVal(45);  // pixels on a millimetre margin: 15 mm, into the basic margin
    EXPECT_EQ(m.MarginValue(), 15);
    EXPECT_EQ(m.MarginAutoVal(), 15);

    m.SetWysiwygMode(true);  // the automatic margin starts from the basic one
    EXPECT_EQ(m.MarginAutoVal(), 15);
    // In this mode the automatic value is held apart: 30 pixels / 3 = 10 mm goes there, and the
    // basic margin keeps its 15 mm.
    m.SetMarginAutoVal(30);
    EXPECT_EQ(m.MarginAutoVal(), 10);
    EXPECT_EQ(m.MarginValue(), 15);
    TvbkUnitValue d(4, utmm);
    m.SetDPrint(d);
    m.SetScale(0.5);
    // The pixel result adds the print distance before scaling: (10 + 4) * 0.5 = 7 mm, times 3 is
    // 21 pixels. The millimetre result below is the same sum without the scale, 14.
    EXPECT_EQ(m.MarginPix(), RoundHalfEven(3 * ((10 + 4) * 0.5)));
    EXPECT_EQ(m.Marginmm(), 14);
    m.ResetMargin();
    EXPECT_EQ(m.MarginAutoVal(), 15);

    TvbkMarginValue px(20, utPix);
    px.ConvFactor = 4;
    px.SetWysiwygMode(true);
    px.SetDPrint(d);
    // A pixel margin is turned into millimetres, extended by the print distance and turned back:
    // 20 / 4 + 4 = 9 mm, or 36 pixels. The basic getters further down leave the print distance
    // out.
    EXPECT_EQ(px.MarginPix(), RoundHalfEven(4 * (20 / 4.0 + 4)));
    EXPECT_EQ(px.Marginmm(), RoundHalfEven((20 + 16) / 4.0));
    EXPECT_EQ(px.MarginBasicPix(), 20);
    EXPECT_EQ(px.MarginBasicmm(), 5);
}

TEST(PlotSettings, AZeroConversionFactorGivesZeroInsteadOfDividing)
{
    TvbkMarginValue mm(10, utmm);
    mm.ConvFactor = 0;
    mm.SetMarginAutoVal(45);
    EXPECT_EQ(mm.MarginValue(), 0);
    EXPECT_EQ(mm.MarginPix(), 0);
    TvbkMarginValue px(10, utPix);
    px.ConvFactor = 0;
    EXPECT_EQ(px.Marginmm(), 0);
    EXPECT_EQ(px.MarginBasicmm(), 0);
    EXPECT_EQ(px.MarginPix(), 0);
    // The mode is switched on as well because the print distance brings in a second path that
    // divides by the factor.
    px.SetWysiwygMode(true);
    EXPECT_EQ(px.MarginPix(), 0);
    EXPECT_EQ(px.Marginmm(), 0);
}

TEST(PlotSettings, PageTrueDistancesComeFromPageMarginsAndPrinterStrips)
{
    plottest::TFakePrinter printer = GutterPrinter();
    // UpdateWysiwygMode is given only the page settings, so the printer has to be in place before
    // it is called. The printer is declared before the scope and so is destroyed after it.
    plottest::TScopedPrinter scope(printer);
    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    TvbkPrintSettings page;
    page.SetXRight(TvbkInteger(3));
    s.UpdateWysiwygMode(page);
    EXPECT_EQ(s.XLeft().DPrint().UnitValue(), 10);  // margin beyond the strip: as it is
    EXPECT_EQ(s.XRight().DPrint().UnitValue(), 4);  // within the strip: the strip
    EXPECT_EQ(s.DrawArea(), MakeDrawArea(300, 400));
    // On screen the distance counts from the paper's edge, in print from the edge of the printable
    // area. The strip therefore comes off: the left margin of 10 mm leaves 6, and the right one,
    // which lies within the strip, leaves 0. Draw area and conversion factor now come from the
    // printer.
    s.ToPrint = true;
    s.UpdateWysiwygMode(page);
    EXPECT_EQ(s.XLeft().DPrint().UnitValue(), 6);
    EXPECT_EQ(s.XRight().DPrint().UnitValue(), 0);
    EXPECT_EQ(s.DrawArea(), MakeDrawArea(2970 - 84, 2100 - 84));
    EXPECT_FLOAT_EQ(static_cast<float>(s.ConvFactor()[0]), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.YTop().ConvFactor), 10.0f);
}

TEST(PlotSettings, PrintingSwitchesTheMarginsToMillimetresAndBack)
{
    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    s.SetConvFactor({4, 4});
    s.PrepareForPrint();
    // Halves round to the even neighbour, hence 2 and not 3.
    EXPECT_EQ(s.XLeft().MarginValue(), 2);  // 10 px at 4 px/mm: rnd(2.5)
    EXPECT_EQ(s.XLeft().UnitType(), utmm);
    EXPECT_EQ(s.YBottom().UnitType(), utmm);
    EXPECT_EQ(s.XRight().MarginValue(), 10);
    s.RestoreFromPrint();
    // The pixel margin comes back as 10. Converting the rounded 2 mm back would give only 8, so
    // the earlier value has to be kept during printing.
    EXPECT_EQ(s.XLeft().MarginValue(), 10);
    EXPECT_EQ(s.XLeft().UnitType(), utPix);
    EXPECT_EQ(s.YTop().UnitType(), utmm);
}

TEST(PlotSettings, BackgroundIsFilledOnlyForAPlotColourAndTheBrushIsRestored)
{
    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    s.SetConvFactor({4, 4});
    TvbkRecordingCanvas c;
    // The plot colour still has its initial value here, which counts as no colour, so nothing is
    // drawn.
    s.DrawPlotBackGround(c);
    EXPECT_TRUE(c.Calls.empty());
    s.SetPlotColor(clYellow);
    c.Brush = {clRed, bsCross};
    s.DrawPlotBackGround(c);
    ASSERT_EQ(c.Calls.size(), 1u);
    // With 4 pixels per millimetre the top and right margins are 40 pixels and the other two are
    // 10: 400 - 40 + 1 = 361 and 300 - 10 + 1 = 291.
    EXPECT_EQ(c.Calls[0].Str(), "Rectangle 10 40 361 291");  // (left, top) to (W - right + 1, H - bottom + 1)
    EXPECT_EQ(c.Calls[0].Pen.Style, psClear);
    EXPECT_EQ(c.Calls[0].Brush, (TvbkBrush{clYellow, bsSolid}));
    EXPECT_EQ(c.Brush, (TvbkBrush{clRed, bsCross}));
    EXPECT_EQ(c.Pen.Style, psSolid);
}

TEST(PlotSettings, AlignedPlotsKnowEachOther)
{
    TTestTarget a(100, 100), b(100, 100);
    a.Settings.SetAlignPlotsHorz(&b, true);
    EXPECT_TRUE(a.Settings.AlignPlotsHorz());
    EXPECT_EQ(a.Settings.Plot2, &b);
    EXPECT_EQ(b.Settings.Plot2, &a);
    // One partner pointer serves both directions: clearing the vertical alignment also drops the
    // partner that was set by the horizontal one.
    a.Settings.SetAlignPlotsVert(nullptr, false);
    EXPECT_EQ(a.Settings.Plot2, nullptr);
    EXPECT_FALSE(a.Settings.AlignPlotsVert());
}

TEST(PlotSettings, RecordsHaveTheirSizesRoundTripAndRefuseNonFiniteNumbers)
{
    TvbkPrintSettings print;
    print.SetAddWidth(TvbkInteger(2));
    TvbkBoolean black(true);
    print.SetAllBlack(black);
    EXPECT_EQ(RecordOf(print).size(), 107u);
    TvbkPrintSettings printBack;
    LoadRecord(printBack, RecordOf(print));
    EXPECT_EQ(RecordOf(printBack), RecordOf(print));
    EXPECT_TRUE(printBack.AllBlack().Value());

    TvbkMarginValue m(12, utPix);
    m.SetWysiwygMode(true);
    m.SetScale(1.5);
    // Flags, the print distance (flags, 0, mm, its scale and mode follow the
    // margin's), mode, scale, basic margin, unit.
    EXPECT_EQ(Hex(RecordOf(m)), "01 01 01 01 00 00 00 00 00 00 00 00 00 00 00 F8 3F 01 01 00 00 00 00 00 00 F8 3F "
                                "0C 00 00 00 01");
    EXPECT_EQ(RecordOf(m).size(), 32u);

    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    s.SetConvFactor({3.5, 4.5});
    s.SetPlotColor(clAqua);
    s.SetCurveSelectColor(clRed);
    s.SetDisplayCurveNames(true);
    s.SetScale(0.75);
    const std::string bytes = RecordOf(s);
    // Four margins of 32 bytes fill the first 128 bytes. The offsets below add up the fields after
    // them, so a change to the record's layout moves them all.
    ASSERT_EQ(bytes.size(), 196u);
    // In the table order: after four margins and the border record, the
    // background flag, colour and draw area.
    EXPECT_EQ(Hex(bytes.substr(128 + 3 + 1 + 4, 8)), "2C 01 00 00 90 01 00 00");
    EXPECT_EQ(Hex(bytes.substr(192, 4)), "00 FF FF 00");
    TTestTarget other(10, 10);
    LoadRecord(other.Settings, bytes);
    EXPECT_EQ(RecordOf(other.Settings), bytes);
    EXPECT_EQ(other.Settings.PlotColor(), clAqua);
    EXPECT_EQ(other.Settings.ConvFactor()[1], 4.5);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string bad = bytes;
    // The offset is 146: 136 for the start of the draw area, 8 for its two integers and 2 more
    // bytes.
    std::memcpy(&bad[128 + 3 + 1 + 4 + 8 + 2], &nan, 8);  // the horizontal conversion factor
    TTestTarget damaged(10, 10);
    EXPECT_THROW(LoadRecord(damaged.Settings, bad), EInOutError);
    std::string badMargin = RecordOf(m);
    const double inf = std::numeric_limits<double>::infinity();
    std::memcpy(&badMargin[19], &inf, 8);  // the margin's scale
    TvbkMarginValue mb;
    EXPECT_THROW(LoadRecord(mb, badMargin), EInOutError);
    // Byte 150 falls inside the first conversion factor, so the record breaks off in the middle of
    // a number.
    EXPECT_THROW(LoadRecord(damaged.Settings, bytes.substr(0, 150)), EInOutError);
    // The plot's scale, which its margins take, likewise.
    std::string bigScale = bytes;
    // This number is finite, so it is the range check that has to refuse it, not the check for NaN
    // and infinity.
    const double big = 1e249;
    std::memcpy(&bigScale[128 + 3 + 1 + 4 + 8 + 2 + 16 + 1], &big, 8);
    EXPECT_THROW(LoadRecord(damaged.Settings, bigScale), EInOutError);

    // Found by fuzzing: a margin no page holds, whose pixels pass the
    // 32-bit integers, left the plot unpaintable and every curve made on it
    // failing. Margins and print distances above 10000 and scales above
    // 100 are refused.
    struct Case {
        std::size_t At;
        std::string Bytes;
        bool Refused;
    };
    const auto i32 = [](std::int32_t V) { return std::string(reinterpret_cast<const char*>(&V), 4); };
    const auto f64 = [](double V) { return std::string(reinterpret_cast<const char*>(&V), 8); };
    // The limits apply to the magnitude and are inclusive: 10000 and -100 load, while -10001 and
    // 101 are refused.
    for (const Case& c : {Case{27, i32(2147483647), true}, Case{27, i32(-10001), true},
                          Case{27, i32(10000), false}, Case{4, i32(15000), true}, Case{19, f64(101), true},
                          Case{19, f64(-100), false}, Case{9, f64(1e9), true}}) {
        std::string record = RecordOf(m);
        // The replacement is as long as what it overwrites, so the record keeps its 32 bytes and a
        // refusal can only come from the value.
        record.replace(c.At, c.Bytes.size(), c.Bytes);
        TvbkMarginValue loaded;
        if (c.Refused) {
            EXPECT_THROW(LoadRecord(loaded, record), EInOutError) << c.At;
        } else {
            EXPECT_NO_THROW(LoadRecord(loaded, record)) << c.At;
        }
    }
}

TEST(PlotSettings, IniKeysRoundTripAndTheCryptLoadReadsOnlyTheMarginFlags)
{
    TvbkBinaryIniFile ini(false);
    TTestTarget surface(400, 300);
    TvbkPlotSettings& s = surface.Settings;
    s.SetConvFactor({3.5, 4.5});
    s.SetPlotColor(clAqua);
    s.XLeft().SetMarginValue(33);
    s.XLeft().SetEnabled(false);
    s.SetKeyIntX(7);
    s.SaveToIni(S, ini);
    // The default of -1 differs from each expected value, so a missing key fails the check.
    EXPECT_EQ(ini.ReadInteger(S, "XL_MB", -1), 33);
    EXPECT_EQ(ini.ReadInteger(S, "XL_DP_L", -1), 0);
    EXPECT_EQ(ini.ReadInteger(S, "PC", -1), clAqua);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S, "CF_2", -1), 4.5);
    EXPECT_EQ(ini.ReadInteger(S, "KX", -1), 7);
    EXPECT_EQ(ini.ReadInteger(S, "DA_1", -1), 300);
    TTestTarget other(10, 10);
    other.Settings.LoadFromIni(S, ini);
    EXPECT_EQ(RecordOf(other.Settings), RecordOf(s));

    TvbkPrintSettings print;
    print.SetXLeft(TvbkInteger(25));
    // Print settings go into the same section as the plot settings, so the two sets of keys share
    // one namespace.
    print.SaveToIni(S, ini);
    EXPECT_EQ(ini.ReadInteger(S, "XL_L", -1), 25);
    TvbkPrintSettings printBack;
    printBack.LoadFromIni(S, ini);
    EXPECT_EQ(RecordOf(printBack), RecordOf(print));

    testsupport::TempDir dir;
    const std::string file = (dir.path() / "crypt.ini").string();
    {
        // The writer is flushed and leaves its block before the reader opens the same file.
        TvbkIniFile w(file);
        w.WriteBool(S, "XL_E", false);
        w.WriteInteger(S, "XL_MB", 99);
        w.WriteInteger(S, "XL_UT", utmm);
        w.WriteInteger(S, "PC", clLime);
        w.WriteFloat(S, "CF_1", 2.5);
        w.WriteInteger(S, "AW_L", 3);
        w.UpdateFile();
    }
    TvbkIniFile r(file);
    TTestTarget crypt(400, 300);
    crypt.Settings.LoadFromIniCrypt(S, r);
    EXPECT_FALSE(crypt.Settings.XLeft().Enabled());
    // The file holds 99 and millimetres for this margin, yet the constructor's 10 pixels remain.
    // Only the margin's enabled flag was taken, while the plot's own colour and factor were
    // loaded.
    EXPECT_EQ(crypt.Settings.XLeft().MarginValue(), 10);
    EXPECT_EQ(crypt.Settings.XLeft().UnitType(), utPix);
    EXPECT_EQ(crypt.Settings.PlotColor(), clLime);
    EXPECT_EQ(crypt.Settings.ConvFactor()[0], 2.5);
    TvbkPrintSettings cryptPrint;
    cryptPrint.LoadFromIniCrypt(S, r);
    EXPECT_EQ(cryptPrint.AddWidth().IntValue(), 3);
}

TEST(PlotCoordinates, DataAndPixelsConvertBothWaysOnLinearAndLogAxes)
{
    TScreenInfo g;
    g.XLeftPix = 50;
    g.XRightPix = 20;
    g.YTopPix = 10;
    g.YBottomPix = 40;
    g.DrawAreaHorz = 550;
    g.DrawAreaVert = 350;
    g.XMin = 0;
    g.XMax = 100;
    g.YMin = 1;
    g.YMax = 1000;
    g.YAxisType = atLog;
    std::int32_t x = 0, y = 0;
    vbkCoordinateToScreen(g, 25, 10, x, y);
    // The axis spans 550 - 50 - 20 = 480 pixels for 100 units, so 4.8 pixels each, and 25 lands at
    // 50 + 120 = 170.
    EXPECT_EQ(x, 50 + RoundHalfEven(25 * 4.8));
    EXPECT_EQ(y, 310 - 100);  // one decade of three over 300 pixels
    vbkCoordinateToScreen(g, 100, 1000, x, y);
    EXPECT_EQ(x, 530);
    EXPECT_EQ(y, 10);
    // Ten units below the minimum is 48 pixels left of the axis start, 50 - 48 = 2.
    vbkCoordinateToScreen(g, -10, 1, x, y);  // no clamping
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 310);
    double xc = 0, yc = 0;
    vbkScreenToCoordinate(g, 170, 210, xc, yc);
    EXPECT_NEAR(xc, 25, 1e-12);
    EXPECT_NEAR(yc, 10, 1e-9);

    // Zero has no logarithm, so a data value of 0 on the log axis throws. An empty range and a
    // negative log limit throw too, even when converting from pixels.
    EXPECT_THROW(vbkCoordinateToScreen(g, 1, 0, x, y), EMathError);
    TScreenInfo empty = g;
    empty.XMax = empty.XMin;
    EXPECT_THROW(vbkScreenToCoordinate(empty, 1, 1, xc, yc), EMathError);
    TScreenInfo badLog = g;
    badLog.YMin = -1;
    EXPECT_THROW(vbkScreenToCoordinate(badLog, 1, 1, xc, yc), EMathError);

    // The test target converts through the same rules.
    TTestTarget t(550, 350);
    t.Settings.SetConvFactor({4, 4});
    t.XHi = 100;
    t.YLo = 1;
    t.YHi = 1000;
    t.YKind = atLog;
    // Both values are the axis maxima, so the expected pixels depend only on the draw area and the
    // margins.
    t.CoordinateToScreen(100, 1000, x, y);
    TScreenInfo tg;
    t.GetScreenInfo(tg);
    EXPECT_EQ(x, 550 - tg.XRightPix);
    EXPECT_EQ(y, tg.YTopPix);
}
