/*
 * Checks the helpers for plots: choosing axis ends and steps, formatting numbers and times,
 * placing plain and rotated text, and fitting combo boxes and copying text. Most tests run a table
 * of inputs against worked results; the scaling functions overwrite the ends they are given, so
 * these are loaded anew for each row. Text placement is read from a recording canvas that counts 7
 * pixels per character and 14 per line. The decimal separator is shared by the whole process, so
 * tests that change it use a guard that puts the point back.
 */
#include "CvbkRecordingCanvas.h"
#include "UvbkPlatformWindowSystem.h"
#include "UvbkPlotUtils.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.LocaleFormat.h"
#include "vbkGrphUtil.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>

#include <chrono>
#include <cmath>

namespace {

constexpr TTimeOptions HM = TimeOpt(toHour) | TimeOpt(toMin);

// Restores the "." decimal separator of the test main.
struct ScopedDecimalSeparator {
    // The destructor sets the point and not the former character, so an inner guard would end the
    // effect of an outer one.
    explicit ScopedDecimalSeparator(char C) { vbkSetUserDecimalSeparator(C); }
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('.'); }
};

}  // namespace

TEST(GraphicsUtils, LeadingDigitGivesTheDigitPairOfAnEighteenDigitExpansion)
{
    struct Case {
        double X;
        std::int32_t Next, Exp;
    };
    // Next is the leading digit plus one: 87 starts with 8 and gives 9 with exponent 1, and 9.99
    // gives 10. The digits are those of the stored double: 0.09 is held as 0.08999... and gives 8
    // + 1 = 9, and 0.3 is held as 0.29999... and gives 3. Zero counts as digit 0 with exponent 0,
    // and the sign is ignored.
    const Case cases[] = {{0, 1, 0},     {87, 9, 1},      {-87, 9, 1},    {1000, 2, 3}, {5, 6, 0},
                          {0.09, 9, -2}, {0.3, 3, -1},    {1e16, 2, 16},  {9.99, 10, 0}, {1e-300, 2, -300}};
    for (const Case& c : cases) {
        // Starts from values that no row expects as a pair, so an output left unwritten shows up.
        std::int32_t n = -1, e = -1;
        LeadingDigit(c.X, n, e);
        EXPECT_EQ(n, c.Next) << c.X;
        EXPECT_EQ(e, c.Exp) << c.X;
    }
    std::int32_t n = 0, e = 0;
    // NaN has no digits and is refused with an exception.
    EXPECT_THROW(LeadingDigit(std::nan(""), n, e), EMathError);
}

TEST(GraphicsUtils, NiceAxisScaleTurnsDataRangesIntoWholeSteps)
{
    struct Case {
        double Min, Max;
        double NewMin, NewMax, Step;
        std::int32_t Count, Minor, Decimals;
    };
    // Count is the number of steps between the new ends: -10 to 90 by 10 makes 10. An end can lie
    // more than one step away from the data: -4 would cover -3.2, but -6 is expected. Equal ends,
    // as in 5 to 5, still give a range and a step above zero.
    const Case cases[] = {
        {0, 87, -10, 90, 10, 10, 3, 0},
        {1000, 1005, 999.5, 1005.5, 0.5, 12, 4, 1},
        {-3.2, 7.9, -6, 8, 2, 7, 3, 0},
        {5, 5, 4.99, 5.1, 0.01, 11, 3, 3},
        {0, 0, -0.01, 0.1, 0.01, 11, 3, 3},
    };
    for (const Case& c : cases) {
        // The ends are passed in and come back changed, so each row works on copies.
        double min = c.Min, max = c.Max, step = 0;
        std::int32_t count = -1, minor = -1, decimals = -1;
        NiceAxisScale(min, max, step, count, minor, decimals, false);
        EXPECT_NEAR(min, c.NewMin, 1e-9) << c.Min << ".." << c.Max;
        EXPECT_NEAR(max, c.NewMax, 1e-9) << c.Min << ".." << c.Max;
        EXPECT_NEAR(step, c.Step, 1e-12) << c.Min << ".." << c.Max;
        EXPECT_EQ(count, c.Count) << c.Min << ".." << c.Max;
        EXPECT_EQ(minor, c.Minor) << c.Min << ".." << c.Max;
        EXPECT_EQ(decimals, c.Decimals) << c.Min << ".." << c.Max;
        // The axis covers the data in whole steps.
        EXPECT_LE(min, std::min(c.Min, c.Max));
        EXPECT_GE(max, std::max(c.Min, c.Max));
        // Ends, step and count must agree, because ticks placed by adding the step have to meet
        // the upper end.
        EXPECT_NEAR(min + count * step, max, 1e-9);
    }
}

TEST(GraphicsUtils, NiceAxisScaleWidensBothEndsAndPutsNearZeroEndsOnZero)
{
    // This range gives -10 to 90 without widening too, as the first row of the table above shows,
    // so the flag must not push ends out again that already lie beyond the data.
    double min = 0, max = 87, step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    NiceAxisScale(min, max, step, count, minor, decimals, true);
    // Max 90 lies above the data, Min -10 below: neither end equals its data.
    EXPECT_DOUBLE_EQ(min, -10);
    EXPECT_DOUBLE_EQ(max, 90);
    EXPECT_EQ(count, 10);

    min = 10;
    max = 87;
    NiceAxisScale(min, max, step, count, minor, decimals, false);
    // Separate copies are needed because the first call has already moved min and max.
    double wMin = 10, wMax = 87;
    std::int32_t wCount = 0;
    NiceAxisScale(wMin, wMax, step, wCount, minor, decimals, true);
    EXPECT_LE(wMin, min);
    EXPECT_GE(wMax, max);
    EXPECT_NEAR(wMin + wCount * step, wMax, 1e-9);

    // No end is left a rounding error away from zero.
    const double ranges[][2] = {{0.1, 0.9}, {-0.3, 0.7}, {0.3, 0.6}, {-0.7, -0.1}, {1e-11, 0.5}, {-0.2, 0.1}};
    // Steps such as 0.1 are not exact in binary, so adding them up can end at a tiny value instead
    // of zero, which would spoil the label. The start 1e-11 is itself below the limit of 1e-10 and
    // must not survive as an end.
    for (const auto& r : ranges) {
        for (bool widen : {false, true}) {
            min = r[0];
            max = r[1];
            NiceAxisScale(min, max, step, count, minor, decimals, widen);
            EXPECT_FALSE(min != 0 && std::fabs(min) < 1e-10) << r[0] << " " << min;
            EXPECT_FALSE(max != 0 && std::fabs(max) < 1e-10) << r[1] << " " << max;
            EXPECT_NEAR(min + count * step, max, 1e-9) << r[0] << ".." << r[1];
        }
    }
}

TEST(GraphicsUtils, NiceAxisStepKeepsTheEnds)
{
    double step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    // The ends are passed as constants and stay fixed. Counting down from 87, eight steps reach 7,
    // so a ninth is needed to get past 0.
    NiceAxisStep(0, 87, step, count, minor, decimals);
    EXPECT_DOUBLE_EQ(step, 10);
    EXPECT_EQ(count, 9);  // from 87 down past 0
    EXPECT_EQ(minor, 3);
    NiceAxisStep(1000, 1005, step, count, minor, decimals);
    EXPECT_NEAR(step, 0.5, 1e-12);
    // Five units in halves give exactly 10 steps; NiceAxisScale needs 12 for the same data because
    // it moves both ends outwards.
    EXPECT_EQ(count, 10);
    EXPECT_EQ(decimals, 1);
}

TEST(GraphicsUtils, ScalingsWhoseStepNoLongerChangesTheValueReturnAtOnce)
{
    // Taken before the first call, so the limit at the end covers all the scalings and the time
    // text together.
    const auto start = std::chrono::steady_clock::now();
    // Neighbouring doubles near 1e16 are 2 apart, so adding a step of 0.5 gives the same number
    // again. A loop that adds steps until it passes the end would never finish.
    double min = 1e16, max = 1e16 + 4, step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    NiceAxisScale(min, max, step, count, minor, decimals, true);
    EXPECT_LE(min, 1e16);
    EXPECT_GE(max, 1e16 + 4);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 100);

    NiceAxisStep(1e16, 1e16 + 4, step, count, minor, decimals);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 100);

    TTimeOptions options = 0;
    double tMin = -1e300, tMax = 1e300;
    TimeAxisScale(tMin, tMax, step, count, minor, decimals, options, false);
    EXPECT_TRUE(std::isfinite(tMin) && std::isfinite(tMax));
    // Doubles near 1e20 are 16384 apart, so steps of minutes or hours vanish in the same way.
    tMin = 1e20;
    tMax = 1e20 + 1e6;
    TimeAxisScale(tMin, tMax, step, count, minor, decimals, options, false);
    EXPECT_LE(tMin, 1e20);
    EXPECT_GE(tMax, 1e20 + 1e6);
    TimeAxisStep(1e20, 1e20 + 1e6, step, count, minor, decimals, options, false);

    std::string text;
    SecondsToTimeText(1e300, text, HM);
    const size_t dash = text.find('-');
    ASSERT_NE(dash, std::string::npos);
    // The text is the day count, a dash, and then hh:mm, which is five characters however long the
    // day count gets.
    EXPECT_EQ(text.size() - dash - 1, 5u) << text;
    EXPECT_EQ(text[text.size() - 3], ':') << text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(GraphicsUtils, TimeAxisScaleChoosesStepsAndLabelsByTheSpan)
{
    struct Case {
        double Min, Max;
        double NewMin, NewMax, Step;
        std::int32_t Count, Minor;
        TTimeOptions Options;
    };
    // Minutes and seconds, not milliseconds, in spite of the short name.
    const TTimeOptions ms = TimeOpt(toMin) | TimeOpt(toSec);
    // The span picks the step and the ends move to multiples of it. The span 0 to 97200 gets steps
    // of 7200; 97200 / 7200 = 13.5, so 14 steps end at 100800. For 1000 to 4600 with step 600 the
    // ends become 600 and 4800, 7 steps. One second decides between the rows of 150 and 151: step
    // 15 there, step 20 here.
    const Case cases[] = {
        {0, 97200, 0, 100800, 7200, 14, 3, HM},        // 1 day 3 h
        {1000, 4600, 600, 4800, 600, 7, 1, HM},        // 1 h: Min to a multiple below
        {0, 86400 + 7 * 3600, 0, 115200, 14400, 8, 3, HM},
        {0, 2 * 86400 + 5 * 3600, 0, 194400, 21600, 9, 2, HM},
        {0, 150, 0, 150, 15, 10, 2, ms},               // 2 min 30 s
        {0, 2 * 60 + 31, 0, 160, 20, 8, 1, ms},        // 2 min 31 s
        {-500, 4000, -600, 4200, 600, 8, 1, HM},       // Min down to a multiple
        {0, 45, -5, 50, 5, 11, 4, TimeOpt(toSec)},     // under a minute: a plain scaling
    };
    for (const Case& c : cases) {
        double min = c.Min, max = c.Max, step = 0;
        // The odd start value shows whether the call writes the decimals at all. Rows above a
        // minute must leave it alone, so callers cannot rely on decimals being set for them.
        std::int32_t count = 0, minor = 0, decimals = -7;
        TTimeOptions options = 0;
        TimeAxisScale(min, max, step, count, minor, decimals, options, false);
        EXPECT_NEAR(min, c.NewMin, 1e-9) << c.Max;
        EXPECT_NEAR(max, c.NewMax, 1e-9) << c.Max;
        EXPECT_DOUBLE_EQ(step, c.Step) << c.Max;
        EXPECT_EQ(count, c.Count) << c.Max;
        EXPECT_EQ(minor, c.Minor) << c.Max;
        EXPECT_EQ(options, c.Options) << c.Max;
        if (c.Max > 60) {
            EXPECT_EQ(decimals, -7) << "only the rows that scale as plain ranges write the decimals";
        }
    }
    double min = 0, max = 3, step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    TTimeOptions options = 0;
    TimeAxisScale(min, max, step, count, minor, decimals, options, false);
    // A span of a few seconds needs labels with fractions, so milliseconds join the seconds.
    EXPECT_EQ(options, TimeOpt(toSec) | TimeOpt(toMSec));

    // Three days and more: whole days from a plain scaling of the day count.
    min = 0;
    max = 10 * 86400;
    TimeAxisScale(min, max, step, count, minor, decimals, options, false);
    EXPECT_EQ(options, TimeOpt(toDays) | TimeOpt(toHour));
    // The step must be a multiple of 86400, so that ticks fall on the same time of each day.
    EXPECT_EQ(std::fmod(step, 86400.0), 0.0);
    EXPECT_GE(max, 10 * 86400);

    // The step variant keeps the ends and counts from Min.
    TimeAxisStep(1000, 4600, step, count, minor, decimals, options, false);
    // From 1000, six steps of 600 reach 4600 exactly. TimeAxisScale needs 7 for the same data
    // because it first lowers the start to 600.
    EXPECT_DOUBLE_EQ(step, 600);
    EXPECT_EQ(count, 6);
}

TEST(GraphicsUtils, SplitWholeUnitsCountsUnitsAndKeepsTheRest)
{
    double rest = 97200.5;
    std::int32_t count = -1;
    // The first argument is input and output: 97200.5 holds one day and leaves 10800.5, which the
    // next call splits into hours. So the calls have to go from the largest unit to the smallest.
    SplitWholeUnits(rest, count, 86400);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(rest, 10800.5);
    SplitWholeUnits(rest, count, 3600);
    // The count is replaced and not added to: it was 1 for the day and is now 3.
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(rest, 0.5);
    SplitWholeUnits(rest, count, 60);
    EXPECT_EQ(count, 0);
    EXPECT_DOUBLE_EQ(rest, 0.5);
    rest = 120;
    SplitWholeUnits(rest, count, 60);
    // A value that divides evenly gives 2 and nothing left, not 1 with a rest of 60.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rest, 0);
}

TEST(GraphicsUtils, FormatExponentialWritesMantissaAndExponent)
{
    struct Case {
        double X;
        std::int32_t Digits;
        const char* Text;
    };
    // Digits counts the decimals of the mantissa. For 9.996 the exponent 0 is kept when rounding
    // lifts the mantissa to 10.00, so the text is 10.00E0 and not 1.00E1. With no decimals the
    // separator is left out too.
    const Case cases[] = {{1234.5, 2, "1.23E3"}, {0.00015, 1, "1.5E-4"}, {9.996, 2, "10.00E0"},
                          {-25, 1, "-2.5E1"},   {0, 2, "0.00E0"},        {1e-300, 0, "1E-300"}};
    for (const Case& c : cases) {
        std::string text;
        FormatExponential(c.X, c.Digits, text);
        EXPECT_EQ(text, c.Text) << c.X;
    }
    ScopedDecimalSeparator comma(',');
    std::string text;
    FormatExponential(1234.5, 2, text);
    EXPECT_EQ(text, "1,23E3");
}

TEST(GraphicsUtils, SecondsToTimeTextShowsTheChosenParts)
{
    const TTimeOptions all = TimeOpt(toHour) | TimeOpt(toMin) | TimeOpt(toSec) | TimeOpt(toMSec);
    struct Case {
        double Seconds;
        TTimeOptions Options;
        const char* Text;
    };
    // 3725.5 is 1 h, 2 min and 5.5 s. A day or more is written in front of a dash even if days
    // were not asked for: 90000 is one day and one hour, 1-01:00. Asking for days shows them at
    // zero too. The sign is dropped, and 86399.999995 rounds up to a full day instead of showing
    // 23:59.
    const Case cases[] = {
        {3725.5, all, "01:02:05.500"},
        {90000, HM, "1-01:00"},
        {-3600, HM, "01:00"},
        {86400, TimeOpt(toHour), "1-00"},
        {0, static_cast<TTimeOptions>(TimeOpt(toDays) | HM), "0-00:00"},
        {86399.999995, HM, "1-00:00"},
        {59.25, TimeOpt(toSec) | TimeOpt(toMSec), "59.250"},
        {3 * 86400 + 7200, HM, "3-02:00"},
    };
    for (const Case& c : cases) {
        std::string text;
        SecondsToTimeText(c.Seconds, text, c.Options);
        EXPECT_EQ(text, c.Text) << c.Seconds;
    }
    // Without options the text has hours, minutes, seconds and milliseconds.
    EXPECT_EQ(SecondsToTimeStr(3725.5), "01:02:05.500");
    ScopedDecimalSeparator comma(',');
    std::string text;
    SecondsToTimeText(3725.5, text, all);
    EXPECT_EQ(text, "01:02:05,500");
}

TEST(GraphicsUtils, TimeToSecondsTakesTheTimeOfDay)
{
    // 2 days and 01:02:05.5 as a date-time.
    const double t = 2 + (3725.5 / 86400.0);
    // The two whole days are dropped. The fraction of a day is not exact in binary, hence the
    // tolerance.
    EXPECT_NEAR(TimeToSeconds(t), 3725.5, 1e-9);
    EXPECT_NEAR(TimeToSeconds(0.5), 43200, 1e-9);
}

TEST(GraphicsUtils, AnchoredTextsAreDrawnFromTheirCorners)
{
    TvbkRecordingCanvas c;
    const std::string text = "Abcd";  // 28 x 14
    TextOutBottomLeft(100, 50, c, text);
    TextOutBottomCenter(100, 50, c, text);
    TextOutBottomRight(100, 50, c, text);
    TextOutLeftMiddle(100, 50, c, text);
    TextOutRightMiddle(100, 50, c, text);
    TextOutBottomCenter(100, 50, c, "Abc");  // 21 wide: 21 div 2 = 10
    // The anchor is (100, 50). Bottom texts start 14 higher, at 36, and middle ones 7 higher, at
    // 43. Centring 28 pixels moves the start left by 14 to 86, and right alignment by 28 to 72.
    // For 21 pixels the half is cut to 10, which gives 90.
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"TextOut 100 36 Abcd", "TextOut 86 36 Abcd", "TextOut 72 36 Abcd",
                                                   "TextOut 100 43 Abcd", "TextOut 72 43 Abcd",
                                                   "TextOut 90 36 Abc"}));
}

TEST(GraphicsUtils, RotatedTextStartsAtTheLowerEdgeAndRestoresTheFont)
{
    TvbkRecordingCanvas c;
    const double pi = 3.14159265358979323846;
    TextOutRotated(100, 200, pi / 2, c, "Up");
    TextOutRotated(100, 200, 0, c, "Flat");
    TextOutRotated(100, 200, pi / 6, c, "Thirty");
    ASSERT_EQ(c.Calls.size(), 3u);
    // Upright text moves the start sideways by its height, 100 - 14 = 86, and leaves y alone. The
    // escapement is in tenths of a degree, so 90° is 900.
    EXPECT_EQ(c.Calls[0].Str(), "TextOut 86 200 Up");
    EXPECT_EQ(c.Calls[0].Escapement, 900);
    EXPECT_EQ(c.Calls[1].Str(), "TextOut 100 186 Flat");
    EXPECT_EQ(c.Calls[1].Escapement, 0);
    // (100 - 14 sin 30°, 200 - 14 cos 30°) = (93, 187.876)
    EXPECT_EQ(c.Calls[2].Str(), "TextOut 93 188 Thirty");
    EXPECT_EQ(c.Calls[2].Escapement, 300);
    // The font must be level again after the calls, otherwise the next text on this canvas would
    // come out tilted.
    EXPECT_EQ(c.FontEscapement, 0);
}

TEST(GraphicsUtils, RotatedTextBoxNeverReadsUpsideDown)
{
    TvbkRecordingCanvas c;
    const double pi = 3.14159265358979323846;
    TPoint half, offset, half0, offset0;
    double flat = 0;
    // The angle is passed by reference because the call may turn it. Level text stays at 0; half
    // is half the text height, 7, and the offset spans the width of 28.
    GetRotatedTextBox(c, flat, "Abcd", half0, offset0);  // W 28, H 14
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(half0, (TPoint{0, 7}));
    EXPECT_EQ(offset0, (TPoint{28, -7}));

    double angle = pi;
    GetRotatedTextBox(c, angle, "Abcd", half, offset);
    // Text at pi would stand on its head, so pi is added, and the box equals that of level text.
    EXPECT_DOUBLE_EQ(angle, 2 * pi);
    EXPECT_EQ(half, half0);
    EXPECT_EQ(offset, offset0);

    // 30°: cos and sin share the sign; the height vector spans 7 x 12.
    angle = pi / 6;
    GetRotatedTextBox(c, angle, "Abcd", half, offset);
    // The height vector of 14 at 30° is 7 by 12.1; cut to 7 and 12 and halved, it gives 3 and 6.
    EXPECT_EQ(half, (TPoint{3, 6}));
    EXPECT_EQ(offset, (TPoint{24 - 3, 12 + 14 - 6}));
    // Just below 3 pi / 2 is turned; 3 pi / 2 itself is not and counts as
    // unlike signs.
    angle = 4.71238898038369 - 1e-3;
    GetRotatedTextBox(c, angle, "Abcd", half, offset);
    // The turned angle is about 7.85, above 2 pi, and is not brought back into one full turn, so
    // callers have to accept larger angles.
    EXPECT_NEAR(angle, 4.71238898038369 - 1e-3 + pi, 1e-12);
    angle = 4.712388980384;
    GetRotatedTextBox(c, angle, "Abcd", half, offset);
    EXPECT_DOUBLE_EQ(angle, 4.712388980384);
    // The text runs vertically here, so half its height lies along x: 14 / 2 = 7.
    EXPECT_EQ(half, (TPoint{7, 0}));
}

TEST(GraphicsUtils, ComboDropDownFitsTheWidestItem)
{
    QComboBox empty;
    // The flag adds room for a scroll bar and a margin of 5 pixels. An empty list has no text
    // width, so these two parts can be checked alone.
    FitComboDropDownWidth(empty, false);
    EXPECT_EQ(vbkComboDroppedWidth(empty), 0);
    FitComboDropDownWidth(empty, true);
    EXPECT_EQ(vbkComboDroppedWidth(empty), VScrollBarWidth() + 5);
    EXPECT_GT(VScrollBarWidth(), 0);

    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("a much longer item text"), QStringLiteral("bb")});
    FitComboDropDownWidth(combo, false);
    // Measured in the font of the combo box, as another font would give another width.
    const int widest = QFontMetrics(combo.font()).horizontalAdvance(QStringLiteral("a much longer item text"));
    EXPECT_EQ(vbkComboDroppedWidth(combo), widest);
    // The popup list has to take over the width too, or long items would still be cut off when it
    // opens.
    EXPECT_GE(combo.view()->minimumWidth(), widest);
}

TEST(GraphicsUtils, CopyAllToClipboardCopiesEverythingAndPutsTheCaretBack)
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("first line\nsecond line"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(5);
    // textCursor() returns a copy, so the moved caret takes effect only when it is set back.
    memo.setTextCursor(cursor);
    CopyAllToClipboard(memo);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first line\nsecond line"));
    // Selecting everything to copy it would leave a selection and move the caret to the end; the
    // user's place at 5 has to come back without one.
    EXPECT_EQ(memo.textCursor().position(), 5);
    EXPECT_FALSE(memo.textCursor().hasSelection());
}
