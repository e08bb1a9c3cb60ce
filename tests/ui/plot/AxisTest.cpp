/*
 * Checks how a TvbkLogLinAxis places ticks, grid lines, labels and titles, picks automatic ranges,
 * sizes margins, stores itself, prints and copies. The drawing tests set an axis up through its
 * properties, draw it into the recording canvas of a TFrame and compare the recorded LineTo and
 * TextOut calls with pixels worked out by hand; the last two paint real pictures and probe their
 * pixels. The storage tests build bytes with RecordOf and feed them back through LoadRecord. One
 * order matters in them all: a positive range has to be set before SetAxisType(atLog), or the axis
 * stays linear.
 */
#include "CvbkIniFile.h"
#include "CvbkLogLinAxis.h"
#include "CvbkPlotContent.h"
#include "CvbkQPainterCanvas.h"
#include "PlotTestSupport.h"
#include "PlotTestTarget.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using plottest::RecordOf;
using plottest::TTestTarget;

namespace {

// Section name under which the INI tests save the axis and read its keys back.
const std::string S = "Axis";

// A 500 x 350 surface whose plot frame is x 50 .. 490, y 10 .. 310 (all
// margins in pixels) at 4 pixels per millimetre.
struct TFrame {
    TTestTarget T{500, 350};
    TFrame()
    {
        // One factor for both directions here; the margin and printing tests use different ones to
        // tell horizontal lengths from vertical ones.
        T.SetConvFactor({4, 4});
        for (auto [m, v] : {std::pair{&T.Settings.XLeft(), 50}, std::pair{&T.Settings.XRight(), 10},
                            std::pair{&T.Settings.YTop(), 10}, std::pair{&T.Settings.YBottom(), 40}}) {
            // The unit is set before the value so that 50, 10, 10 and 40 are taken as pixels.
            m->SetUnitType(utPix);
            m->SetMarginValue(v);
        }
    }
    void Draw(TvbkLogLinAxis& A)
    {
        // The recorder collects calls across draws; without clearing it, a second Draw would be
        // compared together with the ticks and texts of the first.
        T.Recorder.Clear();
        A.DrawAxis(T.Recorder, T, T.Settings);
    }
};

// One tick mark: P is its pixel along the axis (x for an X axis, y for a Y axis), Len its length
// in pixels away from the frame. The defaulted equality lets whole vectors of ticks be compared in
// drawing order.
struct TTick {
    std::int32_t P;
    std::int32_t Len;
    bool operator==(const TTick&) const = default;
};

// The ticks an axis drew: from the axis line outwards.
std::vector<TTick> TicksOf(const TvbkRecordingCanvas& C, const TvbkAxis& A)
{
    std::vector<TTick> ticks;
    for (const TvbkCanvasCall& c : C.CallsNamed("LineTo")) {
        const auto& a = c.Args;
        // Args holds the line's start x, y and end x, y. An X axis tick is vertical, starts on the
        // axis line at YEnd and runs down. Vertical grid lines run from the top of the frame to
        // YEnd, so the test on the start leaves them out.
        if (A.AxisDirection() == 0 && a[0] == a[2] && a[1] == A.YEnd && a[3] > a[1]) {
            ticks.push_back({a[0], a[3] - a[1]});
        } else if (A.AxisDirection() == 1 && a[1] == a[3] && a[0] == A.XStart && a[2] < a[0]) {
            // Y axis ticks run left from XStart. Horizontal grid lines start at the same x but run
            // right, so they fail the last condition above.
            ticks.push_back({a[1], a[0] - a[2]});
        }
    }
    return ticks;
}

// The drawn texts in drawing order, labels and title alike.
std::vector<std::string> TextsOf(const TvbkRecordingCanvas& C)
{
    std::vector<std::string> texts;
    for (const TvbkCanvasCall& c : C.CallsNamed("TextOut")) {
        texts.push_back(c.Text);
    }
    return texts;
}

// Loads any object with a LoadFromFile from a byte string. Exceptions pass through to the caller,
// which the refusal tests rely on.
template <class T>
void LoadRecord(T& Target, const std::string& Bytes)
{
    std::istringstream s(Bytes, std::ios::binary);
    Target.LoadFromFile(s);
}

}  // namespace

TEST(Axis, DrawingWidensAnEmptyRangeAndALogAxisWithoutAPositiveRangeTurnsLinear)
{
    TFrame f;
    TvbkLogLinAxis x(0);
    EXPECT_NO_THROW(f.Draw(x));
    // A new axis has both ends at 0; drawing writes the widened maximum back into the property
    // instead of using it for the paint only.
    EXPECT_DOUBLE_EQ(x.cMax().Value(), 1e-11);
    EXPECT_EQ(TicksOf(f.T.Recorder, x).front(), (TTick{50, 8}));

    // Beside a large minimum 1e-11 is lost; the range still opens.
    TvbkLogLinAxis big(1);
    // Neighbouring doubles near 1e6 lie about 1.2e-10 apart, so 1e6 + 1e-11 rounds back to 1e6 and
    // the axis has to take a larger step to get a range at all.
    big.cMin().SetValue(1e6);
    big.cMax().SetValue(1e6);
    EXPECT_NO_THROW(f.Draw(big));
    EXPECT_GT(big.cMax().Value(), 1e6);

    TvbkLogLinAxis y(1);
    y.cMax().SetValue(100);
    y.SetAxisType(atLog);
    EXPECT_EQ(y.AxisType().Value(), atLinear);  // cMin is 0
    y.cMin().SetValue(1);
    y.SetAxisType(atLog);
    EXPECT_EQ(y.AxisType().Value(), atLog);
    // Positive but tiny: SetAxisType is not called again here, it is the draw itself that rechecks
    // the range and gives up the log type.
    y.cMin().SetValue(1e-12);
    f.Draw(y);
    EXPECT_EQ(y.AxisType().Value(), atLinear);
    // A usable range does not bring the log type back; a caller has to ask for it again with
    // SetAxisType.
    y.cMin().SetValue(1);
    f.Draw(y);
    EXPECT_EQ(y.AxisType().Value(), atLinear);  // for good
}

TEST(Axis, AutomaticRangesOfLinearLogAndTimeAxes)
{
    for (std::uint8_t dir : {0, 1}) {
        TvbkLogLinAxis a(dir);
        // The maximum comes first, then the minimum. For 87 and 0 the step is 10; the top goes to
        // the next whole step, 90, and the bottom one step below the data, to -10.
        a.SetAutoMaxMin(87, 0);
        EXPECT_DOUBLE_EQ(a.cMin().Value(), -10) << int(dir);
        EXPECT_DOUBLE_EQ(a.cMax().Value(), 90) << int(dir);
        EXPECT_DOUBLE_EQ(a.MajorTickSpace().Value(), 10) << int(dir);
        EXPECT_EQ(a.MinorTickPrMajor().IntValue(), 3) << int(dir);
        EXPECT_EQ(a.LabelNumDec().IntValue(), 0) << int(dir);
    }

    TvbkLogLinAxis log(1);
    // A provisional positive range, needed only so that SetAxisType accepts atLog; SetAutoMaxMin
    // replaces it.
    log.cMin().SetValue(1);
    log.cMax().SetValue(10);
    log.SetAxisType(atLog);
    // On a log axis the ends move outwards to a whole leading digit of their own decade: 2.3 goes
    // down to 2 and 350 up to 400.
    log.SetAutoMaxMin(350, 2.3);
    EXPECT_DOUBLE_EQ(log.cMin().Value(), 2);
    EXPECT_DOUBLE_EQ(log.cMax().Value(), 400);
    EXPECT_EQ(log.MinorTickPrMajor().IntValue(), 8);
    EXPECT_EQ(log.LabelNumDec().IntValue(), 2);
    log.SetAutoMaxMin(0.9, 0.023);  // a minimum below 1 gives its decimals
    EXPECT_DOUBLE_EQ(log.cMin().Value(), 0.02);
    EXPECT_DOUBLE_EQ(log.cMax().Value(), 1);
    EXPECT_EQ(log.LabelNumDec().IntValue(), 2);

    TvbkLogLinAxis time(0);
    TDvbkLabelType lt;
    lt.SetValue(ltTimeAxis);
    // The label type has to be set before SetAutoMaxMin, which then chooses steps in whole time
    // units and sets TimeOptions as well.
    time.SetLabelType(lt);
    // The values are seconds: 97200 is 27 hours. With a step of 2 hours (7200) that is 13.5 steps,
    // rounded up to 14, so the maximum is 14 * 7200 = 100800.
    time.SetAutoMaxMin(97200, 0);
    EXPECT_EQ(time.TimeOptions, TimeOpt(toHour) | TimeOpt(toMin));
    EXPECT_DOUBLE_EQ(time.MajorTickSpace().Value(), 7200);
    EXPECT_DOUBLE_EQ(time.cMin().Value(), 0);
    EXPECT_DOUBLE_EQ(time.cMax().Value(), 100800);  // whole steps
}

TEST(Axis, LogTicksSitOnDecadesWithMinorsAtFixedFractions)
{
    TFrame f;
    TvbkLogLinAxis x(0);
    x.LabelNumDec().SetValue(0);
    x.cMin().SetValue(1);
    x.cMax().SetValue(10);
    x.SetAxisType(atLog);
    x.SetAutoMaxMin(350, 2.3);
    f.Draw(x);
    // Pixels per decade: the 440 pixels of the frame's width over log10(400 / 2), about 191.2. The
    // major tick at 10 then sits at 50 + rnd(0.699 * 191.2) = 184.
    const double scale = 440 / (std::log10(400.0) - std::log10(2.0));
    std::vector<TTick> want;
    auto add = [&](double v, bool minor) {
        want.push_back({50 + RoundHalfEven((std::log10(v) - std::log10(2.0)) * scale), minor ? 4 : 8});
    };
    // The range starts inside a decade, so the ticks from 2 to 9 are minors and the first major is
    // 10. In the same way 400 ends the axis on a minor tick.
    for (int v = 2; v <= 9; ++v) {
        add(v, true);
    }
    add(10, false);
    for (int v = 20; v <= 90; v += 10) {
        add(v, true);
    }
    add(100, false);
    for (int v = 200; v <= 400; v += 100) {
        add(v, true);
    }
    EXPECT_EQ(TicksOf(f.T.Recorder, x), want);
    // The first and the last minor tick are labelled with the majors.
    EXPECT_EQ(TextsOf(f.T.Recorder), (std::vector<std::string>{"2", "10", "100", "400"}));

    // Ten minors per decade on a Y axis of 100 pixels per decade.
    TvbkLogLinAxis y(1);
    y.LabelNumDec().SetValue(0);
    y.cMin().SetValue(1);
    y.cMax().SetValue(1000);
    y.SetAxisType(atLog);
    // Ten minors add 1.5 and 2.5 to the whole multiples 2 to 9. For example 1.5 lies rnd(100 *
    // 0.176) = 18 pixels above the axis end, at 292.
    y.MinorTickPrMajor().SetValue(10);
    f.Draw(y);
    want.clear();
    for (double decade : {1.0, 10.0, 100.0}) {
        want.push_back({310 - RoundHalfEven(100 * std::log10(decade)), 8});
        for (double m : {1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}) {
            want.push_back({310 - RoundHalfEven(100 * std::log10(m * decade)), 4});
        }
    }
    // The top of the range is itself a decade and gets the closing major tick, with no minors
    // after it.
    want.push_back({10, 8});
    EXPECT_EQ(TicksOf(f.T.Recorder, y), want);
    EXPECT_EQ(TextsOf(f.T.Recorder), (std::vector<std::string>{"1", "10", "100", "1000"}));

    // Counts without their own fractions become 8 in the property.
    struct Case {
        // Count is what the test sets, After what the property holds once the axis has been drawn.
        std::int32_t Count;
        std::int32_t After;
        std::vector<double> Minors;  // within the first decade
    };
    const Case cases[] = {{1, 1, {5}},
                          {4, 4, {2, 4, 6, 8}},
                          {7, 8, {2, 3, 4, 5, 6, 7, 8, 9}},
                          {44, 44, {}}};
    for (const Case& c : cases) {
        y.cMin().SetValue(1);
        // A maximum of 9.9 stays below the next decade, so the major at 1 is the only one and each
        // further tick is a minor.
        y.cMax().SetValue(9.9);
        y.MinorTickPrMajor().SetValue(c.Count);
        f.Draw(y);
        EXPECT_EQ(y.MinorTickPrMajor().IntValue(), c.After) << c.Count;
        const auto ticks = TicksOf(f.T.Recorder, y);
        const double s = 300 / std::log10(9.9);
        // 44 minors fit steps of 0.2 from 1.2 to 9.8: (9.8 - 1.2) / 0.2 + 1 = 44. With the major
        // at 1 that makes 45 ticks; checking the two ends is enough to fix the spacing.
        if (c.Count == 44) {
            ASSERT_EQ(ticks.size(), 45u);
            EXPECT_EQ(ticks[1].P, 310 - RoundHalfEven(s * std::log10(1.2)));
            EXPECT_EQ(ticks[44].P, 310 - RoundHalfEven(s * std::log10(9.8)));
            continue;
        }
        ASSERT_EQ(ticks.size(), c.Minors.size() + 1) << c.Count;
        for (std::size_t i = 0; i < c.Minors.size(); ++i) {
            // Index 0 is the major tick at 1, hence the offset of one.
            EXPECT_EQ(ticks[i + 1].P, 310 - RoundHalfEven(s * std::log10(c.Minors[i]))) << c.Count;
        }
    }
}

TEST(Axis, LinearTicksStepFromTheMinimumWithMinorsBetween)
{
    TFrame f;
    TvbkLogLinAxis x(0);
    x.cMax().SetValue(3);
    x.MajorTickSpace().SetValue(1);
    x.MinorTickPrMajor().SetValue(1);
    f.Draw(x);
    // P(V) = XStart + rnd(V * 440 / 3)
    EXPECT_EQ(TicksOf(f.T.Recorder, x), (std::vector<TTick>{{50, 8},
                                                             {123, 4},
                                                             {197, 8},
                                                             {270, 4},
                                                             {343, 8},
                                                             {417, 4},
                                                             {490, 8}}));
    TvbkLogLinAxis y(1);
    y.cMin().SetValue(-1);
    y.cMax().SetValue(2);
    y.MajorTickSpace().SetValue(1);
    y.MinorTickPrMajor().SetValue(0);
    f.Draw(y);
    // Three units over 300 pixels give 100 pixels each. The steps count from the minimum -1 at the
    // bottom, and y falls as the value rises.
    EXPECT_EQ(TicksOf(f.T.Recorder, y), (std::vector<TTick>{{310, 8}, {210, 8}, {110, 8}, {10, 8}}));

    // Steps too small or too many give one step over the range; a step that
    // no longer changes the value ends the loop.
    struct Case {
        // Majors is the number of ticks expected: 2 means one at each end of the range, 1 means
        // that the first step already stalled.
        double Min, Max, Spacing;
        std::size_t Majors;
    };
    // A spacing of 0.001 would need 10000 steps and -5 would never reach the maximum, so both fall
    // back to one step over the range. Near 1e16 doubles are 2 apart, so adding 0.5 gives the same
    // value again.
    for (const Case& c : {Case{0, 10, 1e-12, 2}, Case{0, 10, 0.001, 2}, Case{0, 10, -5, 2},
                          Case{1e16, 1e16 + 4, 0.5, 1}}) {
        TvbkLogLinAxis a(0);
        a.cMin().SetValue(c.Min);
        a.cMax().SetValue(c.Max);
        a.MajorTickSpace().SetValue(c.Spacing);
        a.MinorTickPrMajor().SetValue(0);
        f.Draw(a);
        EXPECT_EQ(TicksOf(f.T.Recorder, a).size(), c.Majors) << c.Min << " " << c.Spacing;
    }
    TvbkLogLinAxis stalled(1);
    stalled.cMin().SetValue(1e16);
    stalled.cMax().SetValue(1e16 + 4);
    stalled.MajorTickSpace().SetValue(0.5);
    f.Draw(stalled);  // the minors stall too
    EXPECT_EQ(TicksOf(f.T.Recorder, stalled), (std::vector<TTick>{{310, 8}}));
}

TEST(Axis, ALinearAxisDrawsAtMostTwentyThousandTicks)
{
    TFrame f;
    TvbkLogLinAxis x(0);
    x.cMax().SetValue(4);
    x.MajorTickSpace().SetValue(1);
    // Five major ticks: 16777216 minor ticks between each two would hang
    // the paint; 3999 keep the axis at 20000 ticks at most.
    x.MinorTickPrMajor().SetValue(16777216);
    f.Draw(x);
    std::vector<TTick> ticks = TicksOf(f.T.Recorder, x);
    EXPECT_EQ(ticks.size(), 5U + 4U * 3999U);
    EXPECT_EQ(ticks.front(), (TTick{50, 8}));
    EXPECT_EQ(ticks.back(), (TTick{490, 8}));
    // Up to there the count is drawn as it is.
    x.MinorTickPrMajor().SetValue(3999);
    f.Draw(x);
    // Asking for 3999 directly has to give the very same ticks as the capped request, which shows
    // that the cap lowers the count and does not change the spacing rule.
    EXPECT_EQ(TicksOf(f.T.Recorder, x), ticks);
    // One below the cap, to show that smaller counts are not rounded to it.
    x.MinorTickPrMajor().SetValue(3998);
    f.Draw(x);
    EXPECT_EQ(TicksOf(f.T.Recorder, x).size(), 5U + 4U * 3998U);
}

TEST(Axis, APlotFileReadAsSettingsIsRefused)
{
    // Found by fuzzing: a new plot's ".plt" record read as a ".pls" file.
    // Its Y axis came out of the curve records with 16777216 minor ticks per
    // major tick on a range of 1e-11 (drawn now as at most 20000 ticks, see
    // above), beside margins and lengths no page holds, for which the
    // settings are refused.
    const std::vector<unsigned char> bytes =
        testsupport::ReadBytes(testsupport::Fixture("fuzz-findings/plot-settings-minor-ticks-hang.bin"));
    std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    TTestTarget target(400, 300);
    std::vector<double> extra(3, 0.0);
    // Here a refusal is reported as a null result; an exception leaving the call would fail the
    // test.
    EXPECT_EQ(TvbkPlotContent::ReadSettingsFile(&target, in, 1, extra), nullptr);
}

TEST(Axis, RecordsWithLengthsOrWidthsNoPageHoldsAreRefused)
{
    // Found by fuzzing: a tick length of -2147483640 pixels overflowed the
    // tick's end pixel. Lengths and line widths above 10000 and their
    // scales above 100 are refused; 10000 loads.
    struct Case {
        // Puts one value into an otherwise default axis. The setters and the saving accept it, the
        // limits apply when the record is read.
        std::function<void(TvbkLogLinAxis&)> Set;
        bool Refused;
    };
    // The cases lie close to the limits: 10001 and a scale of 101 are refused, 10000 passes. The
    // magnitude counts, not the sign, so a width of -10000 still loads.
    const Case cases[] = {
        {[](TvbkLogLinAxis& A) { A.MajorTickLength().SetUnitValue(-2147483640); }, true},
        {[](TvbkLogLinAxis& A) { A.MinorTickLength().SetUnitValue(10001); }, true},
        {[](TvbkLogLinAxis& A) { A.TitleMargin().SetUnitValue(10000); }, false},
        {[](TvbkLogLinAxis& A) { A.TickNumSpace().SetScale(101); }, true},
        {[](TvbkLogLinAxis& A) { A.GridStyle().Width().SetIntValue(50000); }, true},
        {[](TvbkLogLinAxis& A) { A.AxisStyle().Width().SetIntValue(-10000); }, false},
    };
    for (const Case& c : cases) {
        TvbkLogLinAxis written(1);
        c.Set(written);
        // A fresh axis for each case, so that nothing left over from an earlier load can affect
        // the result.
        TvbkLogLinAxis read(1);
        if (c.Refused) {
            EXPECT_THROW(LoadRecord(read, RecordOf(written)), EInOutError);
        } else {
            EXPECT_NO_THROW(LoadRecord(read, RecordOf(written)));
        }
    }
}

TEST(Axis, GridLinesSpanTheFrameButLeaveTheXAxisLineAlone)
{
    TFrame f;
    for (std::uint8_t dir : {0, 1}) {
        TvbkLogLinAxis a(dir);
        a.cMax().SetValue(3);
        a.MajorTickSpace().SetValue(1);
        a.MinorTickPrMajor().SetValue(1);
        a.GridMajor().SetValue(true);
        f.Draw(a);
        std::vector<std::string> grid;
        for (const TvbkCanvasCall& c : f.T.Recorder.CallsNamed("LineTo")) {
            // Grid and tick lines are both LineTo calls and are told apart by the pen: the grid's
            // default colour is this grey, everything else has to be black.
            if (c.Pen.Color == static_cast<TColor>(0xC0C0C0)) {
                grid.push_back(c.Str());
            } else {
                EXPECT_EQ(c.Pen.Color, clBlack);
            }
        }
        if (dir == 0) {
            // One line per major tick over the full height, at the pixels 50, 197, 343 and 490.
            // The minor ticks are drawn too but get no grid line, as only GridMajor is on.
            EXPECT_EQ(grid, (std::vector<std::string>{"LineTo 50 10 50 310", "LineTo 197 10 197 310",
                                                      "LineTo 343 10 343 310", "LineTo 490 10 490 310"}));
        } else {
            // Only three lines for four major ticks: the one for value 0 would lie at y 310, on
            // top of the X axis line, and is left out.
            EXPECT_EQ(grid, (std::vector<std::string>{"LineTo 50 210 490 210", "LineTo 50 110 490 110",
                                                      "LineTo 50 10 490 10"}));
        }
    }
}

TEST(Axis, LabelsAndTitlesSitBesideTheirTicks)
{
    TFrame f;
    TvbkLogLinAxis x(0);
    x.cMax().SetValue(3);
    x.MajorTickSpace().SetValue(1);
    x.MinorTickPrMajor().SetValue(0);
    x.LabelNumDec().SetValue(0);
    x.Title().SetValue("Flow");
    f.Draw(x);
    // Label zone 14 + 8 below the axis; the title 4 below it.
    EXPECT_EQ(x.TextY_XAxis, 332);
    auto strs = f.T.Recorder.Strs();
    // Label "1" is centred under the tick at 197 (197 - 7 / 2 = 194) and starts where the tick
    // ends, at 310 + 8 = 318.
    EXPECT_NE(std::find(strs.begin(), strs.end(), "TextOut 194 318 1"), strs.end());
    // "Flow" is 28 pixels wide and centred on the axis: (50 + 490) / 2 - 14 = 256.
    EXPECT_NE(std::find(strs.begin(), strs.end(), "TextOut 256 336 Flow"), strs.end());

    TvbkLogLinAxis y(1);
    y.cMax().SetValue(3);
    y.MajorTickSpace().SetValue(1);
    y.MinorTickPrMajor().SetValue(0);
    y.LabelNumDec().SetValue(0);
    y.TickNumSpace().SetValue(3);
    y.Title().SetValue("Head");
    f.Draw(y);
    // The label "0" ends 2 pixels before the tick gap: 50 - 8 - 3 - 2 = 37.
    strs = f.T.Recorder.Strs();
    // Right-aligned, so "0" starts at 37 - 7 = 30; half the text height puts it at 310 - 7 = 303.
    EXPECT_NE(std::find(strs.begin(), strs.end(), "TextOut 30 303 0"), strs.end());
    EXPECT_EQ(y.TextX_YAxis, 50 - (7 + 8 + 3 + 2));
    // The title reads upwards, centred on the axis, left of the label zone.
    const auto texts = f.T.Recorder.CallsNamed("TextOut");
    const auto title = std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.Text == "Head"; });
    ASSERT_NE(title, texts.end());
    // Turned text starts at its lower end: y is the middle of the axis plus half the text width,
    // 160 + 14 = 174. x is the label zone edge less margin and text height, 30 - 4 - 14 = 12.
    EXPECT_EQ(title->Str(), "TextOut 12 174 Head");
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(title->Escapement, 900);

    // A title of blanks is not drawn.
    y.Title().SetValue("   ");
    f.Draw(y);
    EXPECT_EQ(TextsOf(f.T.Recorder), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(Axis, LabelTextsByLabelType)
{
    TvbkLogLinAxis a(0);
    TDvbkLabelType lt;
    EXPECT_EQ(a.LabelText(1.5), "1.50");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(a.LabelText(-0.001), "0.00");
    {
        vbkSetUserDecimalSeparator(',');
        EXPECT_EQ(a.LabelText(1.5), "1,50");
        // The separator is set by a free function and not on the axis, so it is put back before
        // the expectations below, which are written with a point.
        vbkSetUserDecimalSeparator('.');
    }
    a.OnGetLabelText = [](TvbkAxisTickGrid*, double V) { return "# " + std::to_string(static_cast<int>(V)) + " "; };
    // The handler returns "# 7 "; the blanks inside and at the end are taken out of the label.
    EXPECT_EQ(a.LabelText(7), "#7");
    lt.SetValue(ltExponential);
    a.SetLabelType(lt);
    EXPECT_EQ(a.LabelText(1500), "1.50E3");  // the event replaces fixed labels only
    lt.SetValue(ltTimeAxis);
    a.SetLabelType(lt);
    a.TimeOptions = TimeOpt(toHour) | TimeOpt(toMin);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; parts that TimeOptions leaves out are cut
    // off, not rounded in.
    EXPECT_EQ(a.LabelText(3725), "01:02");

    // The label zone measures the event's widest text.
    TvbkRecordingCanvas c;
    lt.SetValue(ltFixed);
    a.SetLabelType(lt);
    a.cMax().SetValue(100);
    EXPECT_EQ(a.GetWidthYMax(c), 4 * 7 + 8 + 2);  // "#100" beside "#0"
    a.OnGetMaxStr = [](TvbkAxisTickGrid*, TvbkCanvas&) { return std::string("123456"); };
    // The text from OnGetMaxStr is measured in place of the labels, even though OnGetLabelText is
    // still set: six characters make 42 pixels, plus tick and gap.
    EXPECT_EQ(a.GetWidthYMax(c), 6 * 7 + 8 + 2);
}

TEST(Axis, TheDefaultTimeTitleNamesTheShownParts)
{
    struct Case {
        const char* Title;
        TLabelType Labels;
        TTimeOptions Options;
        bool Danish;
        std::uint8_t Direction;
        const char* Drawn;
    };
    const TTimeOptions hms = TimeOpt(toHour) | TimeOpt(toMin) | TimeOpt(toSec);
    // The title is replaced only if three things hold: it reads "DefaultTime" in any case, the
    // labels are time labels and the axis is an X axis. The three last rows break one condition
    // each and come out unchanged. Days are joined with "-", milliseconds with ".", the other
    // parts with ":".
    const Case cases[] = {
        {"defaulttime", ltTimeAxis, hms, false, 0, "Time [hh:mm:ss]"},
        {"DefaultTime", ltTimeAxis, hms, true, 0, "Tid [tt:mm:ss]"},
        {"DEFAULTTIME", ltTimeAxis, TimeOpt(toDays) | TimeOpt(toHour), false, 0, "Time [dd-hh]"},
        {"DefaultTime", ltTimeAxis, TimeOpt(toSec) | TimeOpt(toMSec), false, 0, "Time [ss.ms]"},
        {"DefaultTime", ltTimeAxis, TimeOpt(toMSec), false, 0, "Time [ms]"},
        {"DefaultTime", ltFixed, hms, false, 0, "DefaultTime"},
        {"DefaultTime", ltTimeAxis, hms, false, 1, "DefaultTime"},
        {"Time", ltTimeAxis, hms, false, 0, "Time"},
    };
    for (const Case& c : cases) {
        TvbkLogLinAxis a(c.Direction);
        a.Title().SetValue(c.Title);
        TDvbkLabelType lt;
        lt.SetValue(c.Labels);
        a.SetLabelType(lt);
        a.TimeOptions = c.Options;
        a.Danish = c.Danish;
        EXPECT_EQ(a.TitleText(), c.Drawn) << c.Title;
    }
}

TEST(Axis, CheckMarginsSizesTheLabelSideForLabelsAndTitle)
{
    TFrame f;
    f.T.SetConvFactor({3, 5});
    TvbkLogLinAxis x(0);
    // The axis keeps its own factor for converting tick lengths, so it has to match the one given
    // to the target. Element 0 is horizontal, element 1 vertical.
    x.ConvFactor = {3, 5};
    x.MajorTickLength().SetUnitType(utmm);
    x.MajorTickLength().SetValue(2);  // vertical: 10 pixels
    x.Title().SetValue("Flow");
    TvbkRecordingCanvas& c = f.T.Recorder;
    EXPECT_TRUE(x.CheckMargins(c, f.T.Settings));
    // height("99") + tick + gap + title height + title margin + height("A")
    EXPECT_EQ(f.T.Settings.YBottom().MarginValue(), 14 + 10 + 0 + 14 + 4 + 14);
    // The result tells whether the margin changed; a second call with the same needs finds it
    // already right.
    EXPECT_FALSE(x.CheckMargins(c, f.T.Settings));
    x.Title().SetValue("  ");
    EXPECT_TRUE(x.CheckMargins(c, f.T.Settings));
    // With a blank title its height, its margin and the closing "A" drop out as well, leaving 38
    // of the former 56 pixels.
    EXPECT_EQ(f.T.Settings.YBottom().MarginValue(), 14 + 10 + 14);

    TvbkLogLinAxis y(1);
    y.ConvFactor = {3, 5};
    y.cMax().SetValue(300);
    y.LabelNumDec().SetValue(0);
    y.MajorTickLength().SetUnitType(utmm);
    y.MajorTickLength().SetValue(2);  // horizontal: 6 pixels
    y.Title().SetValue("Head");
    EXPECT_TRUE(y.CheckMargins(c, f.T.Settings));
    // width("300") + tick + gap + 2 + title height + title margin + width("A")
    EXPECT_EQ(f.T.Settings.XLeft().MarginValue(), 21 + 6 + 0 + 2 + 14 + 4 + 7);

    // A millimetre margin stores millimetres; in page-true mode the need is
    // taken back by the scale into the automatic margin.
    f.T.Settings.XLeft().SetUnitType(utmm);
    y.CheckMargins(c, f.T.Settings);
    // 54 pixels at 3 pixels per millimetre are stored as 18.
    EXPECT_EQ(f.T.Settings.XLeft().MarginValue(), RoundHalfEven(54 / 3.0));
    f.T.Settings.XLeft().SetUnitType(utPix);
    f.T.Settings.SetWysiwygMode(true);
    f.T.Settings.SetScale(2);
    y.CheckMargins(c, f.T.Settings);
    // Only the 47 pixels without the closing "A" are divided by the scale: 23.5 rounds to 24, and
    // the 7 are added unscaled, giving 31.
    EXPECT_EQ(f.T.Settings.XLeft().MarginAutoVal(), RoundHalfEven(47 / 2.0) + 7);
}

TEST(Axis, AlignedPlotsShareTheLargerLeftMargin)
{
    TFrame a, b;
    a.T.YAx.cMax().SetValue(3);
    b.T.YAx.cMax().SetValue(30000);
    for (TvbkLogLinAxis* y : {&a.T.YAx, &b.T.YAx}) {
        y->LabelNumDec().SetValue(0);
    }
    a.T.Settings.SetAlignPlotsHorz(&b.T, true);
    // Aligning a with b also stores a link back from b to a.
    EXPECT_EQ(b.T.Settings.Plot2, &a.T);
    // Ours ("3": 7 + 10, then "A" 7) rises to the other's ("30000": 35 + 10 + 7).
    EXPECT_TRUE(a.T.YAx.CheckMargins(a.T.Recorder, a.T.Settings));
    EXPECT_EQ(a.T.Settings.XLeft().MarginValue(), 52);
    EXPECT_EQ(b.T.Settings.XLeft().MarginValue(), 52);
    // Ours is sized for its own labels first and rises again.
    EXPECT_TRUE(a.T.YAx.CheckMargins(a.T.Recorder, a.T.Settings));
    EXPECT_EQ(a.T.Settings.XLeft().MarginValue(), 52);

    // Aligned both ways: the other is raised, ours stays, without looping.
    b.T.Settings.SetAlignPlotsHorz(&a.T, true);
    a.T.YAx.cMax().SetValue(3000000);
    EXPECT_FALSE(a.T.YAx.CheckMargins(a.T.Recorder, a.T.Settings));
    // Seven digits need 49 + 10 + 7 = 66 pixels, now the larger of the two, and both plots end up
    // with it.
    EXPECT_EQ(a.T.Settings.XLeft().MarginValue(), 66);
    EXPECT_EQ(b.T.Settings.XLeft().MarginValue(), 66);

    // Bottom margins align too; the result says whether ours changed.
    a.T.Settings.SetAlignPlotsVert(&b.T, true);
    b.T.XAx.Title().SetValue("Flow");
    // The axis of a has no title and would need only 14 + 8 pixels; the titled axis of b sets the
    // margin for both.
    EXPECT_TRUE(a.T.XAx.CheckMargins(a.T.Recorder, a.T.Settings));
    EXPECT_EQ(a.T.Settings.YBottom().MarginValue(), 14 + 8 + 14 + 4 + 14);
    EXPECT_EQ(b.T.Settings.YBottom().MarginValue(), 14 + 8 + 14 + 4 + 14);
}

namespace {

// An axis with every stored field away from its default.
void FillAxis(TvbkLogLinAxis& A)
{
    A.ConvFactor = {4, 4};
    // Has to come before the lengths below are set: it saves the default major length 8, and the 9
    // set later then differs from it, so mixing up the two fields would show.
    A.PrepareForPrint({8, 8}, false, 0);  // the saved lengths
    A.RestoreFromPrint({3.5, 4.5}, false, 0);
    A.YStart = 11;
    A.YEnd = 312;
    A.XStart = 53;
    A.XEnd = 488;
    A.AxisStyle().Color().SetValue(clRed);
    A.TextX_YAxis = 7;
    A.TextY_XAxis = 333;
    A.Title().SetValue("Druck [bar]");
    TvbkFontData font = A.TitleFont().Value();
    font.Name = "Arial";
    A.TitleFont().SetValue(font);
    A.TitleMargin().SetValue(6);
    A.cMin().SetValue(2.5);
    A.cMax().SetValue(250);
    A.AutoMaxMin().SetValue(true);
    A.MajorTickLength().SetValue(9);
    A.TickNumSpace().SetValue(2);
    A.MajorTickSpace().SetValue(25);
    A.MinorTickPrMajor().SetValue(4);
    A.MinorTickLength().SetValue(5);
    TDvbkLabelType lt;
    lt.SetValue(ltExponential);
    A.SetLabelType(lt);
    A.LabelNumDec().SetValue(3);
    font = A.LabelFont().Value();
    font.Name = "Courier New";
    A.LabelFont().SetValue(font);
    A.LabelMinor().SetValue(true);
    A.LabelMajor().SetValue(false);
    A.GridMajor().SetValue(true);
    A.GridMinor().SetValue(true);
    A.GridStyle().Width().SetValue(3);
    // Comes after the range 2.5 to 250, without which the log type would be turned down.
    A.SetAxisType(atLog);
    A.TimeOptions = TimeOpt(toDays) | TimeOpt(toSec) | TimeOpt(toMSec);
}

}  // namespace

TEST(Axis, IniKeysAndFileRecordRoundTripEveryField)
{
    TvbkLogLinAxis a(1);
    FillAxis(a);
    // Guards the setup: had the log type been turned down, the round trips below would compare a
    // linear axis and still pass.
    ASSERT_EQ(a.AxisType().Value(), atLog);
    ASSERT_EQ(a.OldMajorTickLength().UnitValue(), 8);

    TvbkBinaryIniFile ini(false);
    a.SaveToIni(S, ini);
    // The fallback -1 is never a saved value here, so a missing key cannot pass for a stored one.
    EXPECT_EQ(ini.ReadInteger(S, "AS_C_L", -1), clRed);
    EXPECT_EQ(ini.ReadInteger(S, "AD", -1), 1);
    EXPECT_EQ(ini.ReadInteger(S, "YE", -1), 312);
    EXPECT_EQ(ini.ReadInteger(S, "OL_L", -1), 8);
    EXPECT_EQ(ini.ReadString(S, "TL_L", ""), "Druck [bar]");
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S, "CF_2", -1), 4.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S, "CX_L", -1), 250);
    EXPECT_EQ(ini.ReadInteger(S, "MM_L", -1), 4);
    EXPECT_EQ(ini.ReadInteger(S, "GS_H_L", -1), 3);
    EXPECT_EQ(ini.ReadInteger(S, "AT_L", -1), atLog);
    // TO_1 to TO_5 stand for days, hours, minutes, seconds and milliseconds, matching the options
    // set in FillAxis.
    const bool options[] = {true, false, false, true, true};
    for (int i = 0; i < 5; ++i) {
        // The opposite of the expected value serves as the fallback, so a key that was not written
        // fails the check.
        EXPECT_EQ(ini.ReadBool(S, "TO_" + std::to_string(i + 1), !options[i]), options[i]) << i;
    }
    // Starts as an X axis on purpose: the direction has to come from the stored data.
    TvbkLogLinAxis fromIni(0);
    fromIni.LoadFromIni(S, ini);
    EXPECT_EQ(fromIni.AxisDirection(), 1);
    // Comparing the two binary records covers each stored field at once, including those without a
    // check of their own above.
    EXPECT_EQ(RecordOf(fromIni), RecordOf(a));

    const std::string bytes = RecordOf(a);
    // Frame, axis style, direction, label zone edges, the title records,
    // factor, saved lengths, the range and tick records, the label and grid
    // records, axis type and time options.
    const std::size_t title = 6 + 2 * std::string("Druck [bar]").size();
    EXPECT_EQ(bytes.size(), 16 + 94 + 1 + 8 + 16 + title + 52 + 16 + 16 + 48 + 10 + 10 + 3 + 16 + 16 + 10 +
                                19 + 16 + 3 + 19 + 52 + 3 + 3 + 3 + 3 + 94 + 3 + 1);
    // The direction follows the 16 bytes of the frame and the 94 of the axis style, hence offset
    // 110.
    EXPECT_EQ(static_cast<unsigned char>(bytes[110]), 1);  // the direction
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), TimeOpt(toDays) | TimeOpt(toSec) | TimeOpt(toMSec));
    TvbkLogLinAxis fromFile(0);
    LoadRecord(fromFile, bytes);
    EXPECT_EQ(RecordOf(fromFile), bytes);
    EXPECT_EQ(fromFile.Title().Value(), "Druck [bar]");
    EXPECT_EQ(fromFile.AxisType().Value(), atLog);

    // The crypt load reads the same keys.
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "axis.ini").string();
    {
        TvbkIniFile w(file);
        w.WriteFloat(S, "CX_L", 500);
        w.WriteFloat(S, "CM_L", 5);
        w.WriteInteger(S, "AT_L", atLog);
        w.WriteBool(S, "TO_1", true);
        w.WriteBool(S, "TO_4", false);
        w.WriteString(S, "TL_L", "Zeit");
        w.WriteString(S, "TF_FN", "Arial");
        w.WriteInteger(S, "AD", 1);
        w.WriteInteger(S, "GS_H_L", 2);
        // Writes the keys to disk; the writer also goes out of scope before the reader opens the
        // same file.
        w.UpdateFile();
    }
    TvbkIniFile r(file);
    TvbkLogLinAxis crypt(0);
    crypt.LoadFromIniCrypt(S, r);
    EXPECT_DOUBLE_EQ(crypt.cMax().Value(), 500);
    EXPECT_DOUBLE_EQ(crypt.cMin().Value(), 5);
    EXPECT_EQ(crypt.AxisType().Value(), atLog);
    // TO_2 and TO_3 were not written, yet hours and minutes are on: a missing key does not clear
    // its option.
    EXPECT_EQ(crypt.TimeOptions, TimeOpt(toDays) | TimeOpt(toHour) | TimeOpt(toMin));
    EXPECT_EQ(crypt.Title().Value(), "Zeit");
    EXPECT_EQ(crypt.TitleFont().Value().Name, "Arial");
    EXPECT_EQ(crypt.AxisDirection(), 1);
    EXPECT_EQ(crypt.GridStyle().Width().IntValue(), 2);
}

TEST(Axis, RecordsWithoutFiniteRangesStepsScalesOrFactorsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each entry spoils one field of an otherwise valid axis. NaN needs a check of its own, since
    // it compares false with any limit.
    std::vector<std::function<void(TvbkLogLinAxis&)>> damage = {
        [&](TvbkLogLinAxis& a) { a.cMax().SetValue(nan); },
        [&](TvbkLogLinAxis& a) { a.cMin().SetValue(-inf); },
        [&](TvbkLogLinAxis& a) { a.MajorTickSpace().SetValue(inf); },
        [&](TvbkLogLinAxis& a) { a.ConvFactor[1] = nan; },
        [&](TvbkLogLinAxis& a) { a.TickNumSpace().SetScale(inf); },
        [&](TvbkLogLinAxis& a) { a.LabelFont().SetScale(nan); },
        [&](TvbkLogLinAxis& a) { a.GridStyle().Width().SetScale(nan); },
    };
    for (std::size_t i = 0; i < damage.size(); ++i) {
        TvbkLogLinAxis bad(0);
        damage[i](bad);
        TvbkLogLinAxis target(0);
        EXPECT_THROW(LoadRecord(target, RecordOf(bad)), EInOutError) << i;
        TvbkBinaryIniFile ini(false);
        // Saving the spoiled axis has to succeed, since an exception here would fail the test; the
        // refusal belongs to the load.
        bad.SaveToIni(S, ini);
        EXPECT_THROW(target.LoadFromIni(S, ini), EInOutError) << i;
    }
    // A record that ends early raises as well.
    TvbkLogLinAxis a(0);
    // 200 bytes end well inside the record, whose fixed parts alone take 551.
    EXPECT_THROW(LoadRecord(a, RecordOf(a).substr(0, 200)), EInOutError);
}

TEST(Axis, PrintingSwitchesToBlackAndMillimetresAndRestoresEverything)
{
    TvbkLogLinAxis a(0);
    // Different factors for the two directions show which one the conversion uses.
    a.ConvFactor = {3, 4};
    a.AxisStyle().Color().SetValue(clRed);
    a.GridStyle().Color().SetValue(clGreen);
    TvbkFontData font = a.TitleFont().Value();
    font.Color = clBlue;
    a.TitleFont().SetValue(font);
    font = a.LabelFont().Value();
    font.Color = clAqua;
    a.LabelFont().SetValue(font);
    a.TickNumSpace().SetValue(6);

    // The call switches colours and units and stores the old values for RestoreFromPrint. The grid
    // width is 3 while printing and 1 after restoring, which differ by the 2 passed to both calls.
    a.PrepareForPrint({11.8, 11.8}, true, 2);
    EXPECT_EQ(a.AxisStyle().Color().Value(), clBlack);
    EXPECT_EQ(a.GridStyle().Color().Value(), clBlack);
    EXPECT_EQ(a.TitleFont().Value().Color, clBlack);
    EXPECT_EQ(a.LabelFont().Value().Color, clBlack);
    EXPECT_EQ(a.GridStyle().Width().IntValue(), 3);
    // Lengths of the X axis are vertical: 4 pixels per millimetre.
    for (auto [u, mm] : {std::pair{&a.MajorTickLength(), 2}, std::pair{&a.MinorTickLength(), 1},
                         std::pair{&a.TickNumSpace(), 2}, std::pair{&a.TitleMargin(), 1}}) {
        EXPECT_EQ(u->UnitType(), utmm);
        EXPECT_EQ(u->UnitValue(), mm);
    }
    EXPECT_EQ(a.ConvFactor[0], 11.8);

    a.RestoreFromPrint({3, 4}, true, 2);
    EXPECT_EQ(a.ConvFactor[1], 4);
    EXPECT_EQ(a.MajorTickLength().UnitType(), utPix);
    EXPECT_EQ(a.MajorTickLength().UnitValue(), 8);
    // Comes from the saved length: converting the rounded 2 millimetres back would give 8 pixels,
    // not 6.
    EXPECT_EQ(a.TickNumSpace().UnitValue(), 6);
    EXPECT_EQ(a.TitleMargin().UnitValue(), 4);
    EXPECT_EQ(a.GridStyle().Width().IntValue(), 1);
    EXPECT_EQ(a.AxisStyle().Color().Value(), clRed);
    EXPECT_EQ(a.GridStyle().Color().Value(), clGreen);
    EXPECT_EQ(a.TitleFont().Value().Color, clBlue);
    EXPECT_EQ(a.LabelFont().Value().Color, clAqua);
    // Restoring leaves the saved values in place.
    EXPECT_EQ(a.OldTickNumSpace().UnitValue(), 6);
}

TEST(Axis, AssignCopiesTheSettingsButNotTheSavedValuesOrEvents)
{
    TvbkLogLinAxis a(1);
    FillAxis(a);
    a.Danish = true;
    a.OnGetLabelText = [](TvbkAxisTickGrid*, double) { return std::string("x"); };
    TvbkLogLinAxis b(0);
    b.Assign(a);
    EXPECT_EQ(b.AxisDirection(), 1);
    EXPECT_EQ(b.AxisType().Value(), atLog);
    // The language flag, the event handlers and the saved print lengths stay those of the target;
    // the settings that are stored in a file come across, direction included.
    EXPECT_FALSE(b.Danish);
    EXPECT_FALSE(b.OnGetLabelText);
    EXPECT_EQ(b.OldMajorTickLength().UnitValue(), 0);
    EXPECT_EQ(b.YEnd, 312);
    EXPECT_EQ(b.AxisStyle().Color().Value(), clRed);
    EXPECT_EQ(b.TextY_XAxis, 333);
    EXPECT_EQ(b.Title().Value(), "Druck [bar]");
    EXPECT_EQ(b.TitleFont().Value().Name, "Arial");
    EXPECT_EQ(b.ConvFactor, (TConvFactor{3.5, 4.5}));
    EXPECT_DOUBLE_EQ(b.cMin().Value(), 2.5);
    EXPECT_EQ(b.MinorTickPrMajor().IntValue(), 4);
    EXPECT_EQ(b.LabelType().Value(), ltExponential);
    EXPECT_EQ(b.LabelFont().Value().Name, "Courier New");
    EXPECT_FALSE(b.LabelMajor().Value());
    EXPECT_EQ(b.GridStyle().Width().IntValue(), 3);
    EXPECT_EQ(b.TimeOptions, a.TimeOptions);

    TvbkAxisTickGrid grid(0);
    // Assign takes its source through a base class and checks the actual type: a plain tick grid
    // cannot fill a log/linear axis, nor a plain axis a tick grid.
    EXPECT_THROW(b.Assign(grid), EInvalidCast);
    TvbkAxis plain(0);
    EXPECT_THROW(grid.Assign(plain), EInvalidCast);
}

namespace {

// Draws the axes of a plot frame on a white picture through the test
// target, sizing the label margins first as the surface does.
QImage RenderPlot(TTestTarget& T)
{
    QImage image(T.W, T.H, QImage::Format_RGB32);
    image.fill(Qt::white);
    TvbkQPainterCanvas c(image);
    c.Brush.Style = bsClear;
    // Both margins are sized before either axis is drawn, because each moves the frame that the
    // other axis is drawn against.
    T.XAx.CheckMargins(c, T.Settings);
    T.YAx.CheckMargins(c, T.Settings);
    T.XAx.DrawAxis(c, T, T.Settings);
    T.YAx.DrawAxis(c, T, T.Settings);
    // The top and right edges of the frame.
    c.Pen = TvbkPen();
    T.MoveToInt(c, T.XAx.XStart, T.XAx.YStart);
    T.LineToInt(c, T.XAx.XEnd, T.XAx.YStart);
    T.LineToInt(c, T.XAx.XEnd, T.XAx.YEnd);
    // Painting has to be finished before the image is handed out and its pixels are read.
    c.End();
    return image;
}

// True if all three channels are below half. Grid lines, at 192 per channel, do not count as dark,
// so a dark pixel means a tick, an axis line or text.
bool IsDark(QRgb P)
{
    return qRed(P) < 128 && qGreen(P) < 128 && qBlue(P) < 128;
}

}  // namespace

TEST(Axis, RenderedLinearAndLogAxesWithGridAndTitles)
{
    TTestTarget t(500, 350);
    t.SetConvFactor({3.78, 3.78});
    TvbkLogLinAxis& x = t.XAx;
    x.cMax().SetValue(100);
    x.MajorTickSpace().SetValue(10);
    x.MinorTickPrMajor().SetValue(1);
    x.LabelNumDec().SetValue(0);
    x.GridMajor().SetValue(true);
    x.Title().SetValue("Flow [m3/h]");
    TvbkLogLinAxis& y = t.YAx;
    y.cMin().SetValue(1);
    y.cMax().SetValue(1000);
    y.SetAxisType(atLog);
    y.MinorTickPrMajor().SetValue(8);
    y.LabelNumDec().SetValue(0);
    y.GridMajor().SetValue(true);
    y.Title().SetValue("Pressure [kPa]");
    const QImage image = RenderPlot(t);
    testsupport::SaveScreenshot(image, "linear-and-log-axes");

    // Read after the drawing, since sizing the margins moves the frame.
    const std::int32_t yEnd = x.YEnd;
    const std::int32_t xStart = y.XStart;
    // Ticks point out of the frame; the grid stops short of the X axis line.
    const std::int32_t p50 = xStart + RoundHalfEven(50 * ((x.XEnd - xStart) / 100.0));
    EXPECT_TRUE(IsDark(image.pixel(p50, yEnd + 5)));
    // The mask removes the alpha byte that an RGB32 pixel carries.
    EXPECT_EQ(image.pixel(p50, yEnd - 20) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_TRUE(IsDark(image.pixel(p50, yEnd)));
    // The Y axis spans three decades, so a third of the way up is the major tick at 10. Five
    // pixels out is beyond a minor tick's 4.
    EXPECT_TRUE(IsDark(image.pixel(xStart - 5, yEnd - RoundHalfEven((yEnd - y.YStart) / 3.0))));
    // The X label "50" centred under its tick.
    const QRect label = plottest::DarkBox(image, QRect(p50 - 20, yEnd + 9, 41, 16));
    ASSERT_FALSE(label.isNull());
    EXPECT_LE(std::abs((label.left() + label.right()) / 2 - p50), 1);
    // Y labels lie clear of the ticks, left of the tick gap.
    const QRect ylabels = plottest::DarkBox(
        image, QRect(y.TextX_YAxis, y.YStart - 10, xStart - 8 - y.TextX_YAxis + 1, yEnd - y.YStart + 20));
    ASSERT_FALSE(ylabels.isNull());
    EXPECT_LE(ylabels.right(), xStart - 8 - 2 - 1);
    // A few pixels of play, because a real font leaves some blank space at the right of a digit.
    EXPECT_GE(ylabels.right(), xStart - 8 - 2 - 6);
    // The Y title reads upwards, centred on the axis, left of the labels.
    const QRect title = plottest::DarkBox(image, QRect(0, 0, y.TextX_YAxis, 350));
    ASSERT_FALSE(title.isNull());
    // Text of this length that is much taller than wide must have been turned.
    EXPECT_GT(title.height(), 3 * title.width());
    EXPECT_LE(std::abs((title.top() + title.bottom()) / 2 - (y.YStart + yEnd) / 2), 3);
}

TEST(Axis, RenderedTimeAxisWithTheDefaultTimeTitle)
{
    TTestTarget t(800, 350);  // room for fifteen time labels
    t.SetConvFactor({3.78, 3.78});
    TvbkLogLinAxis& x = t.XAx;
    TDvbkLabelType lt;
    lt.SetValue(ltTimeAxis);
    x.SetLabelType(lt);
    // Gives 0 to 28 hours in steps of 2, thus 15 labels, and selects hours and minutes, which the
    // default title then names.
    x.SetAutoMaxMin(97200, 0);
    x.Title().SetValue("DefaultTime");
    x.GridMajor().SetValue(true);
    t.YAx.SetAutoMaxMin(87, 0);
    t.YAx.Title().SetValue("Load [kW]");
    EXPECT_EQ(x.TitleText(), "Time [hh:mm]");
    const QImage image = RenderPlot(t);
    testsupport::SaveScreenshot(image, "time-axis");
    // The title below the labels, centred on the axis.
    const QRect title = plottest::DarkBox(image, QRect(0, x.TextY_XAxis + 1, 800, 350 - x.TextY_XAxis - 1));
    ASSERT_FALSE(title.isNull());
    EXPECT_LE(std::abs((title.left() + title.right()) / 2 - (x.XStart + x.XEnd) / 2), 3);
}
