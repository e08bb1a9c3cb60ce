/*
 * Finds tick steps and rounded ends for plain and time axes, turns numbers and seconds into label
 * text, and places, rotates and measures text on a canvas. For plain axes a range is split into a
 * digit and a power of ten, which select the step; the ends are then rebuilt in whole steps from
 * one anchored end. Time axes take their step from a table of clock-friendly values and fall back
 * to the plain scaling for ranges under a minute. The stepping loops are bounded: a loop that
 * stalls reports it, and its caller finishes the count by division. Results return through
 * reference parameters, and no state is kept between calls.
 */
#include "vbkGrphUtil.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringUtils.h"
#include "vbkMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Bounds a stepping loop, so a range that is huge compared with its step still ends; the remaining
// steps are then counted by division.
constexpr std::int64_t MaxSteps = 1000000;

// Tests a difference against zero with an absolute tolerance, which does not grow with the size of
// the values compared.
bool Exact(double V)
{
    return std::fabs(V) < 1e-10;
}

// Two values are the same within max(min(|a|, |b|) * 1e-12, 1e-12).
bool SameValue(double A, double B)
{
    // The relative part takes over only when the smaller magnitude exceeds 1: two values near 1e6
    // may differ by about 1e-6, two values near 0.5 by 1e-12.
    const double eps = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
    return std::fabs(A - B) <= eps;
}

double Pow10i(std::int32_t E)
{
    return std::pow(10.0, E);
}

// Turns a computed count into an int32 without overflow: zero, negatives and NaN give 0, too large
// values give the int32 maximum, and a fraction is cut off.
std::int32_t ClampCount(double C)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // here.
    if (!(C > 0)) {
        return 0;
    }
    return C >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(C);
}

// Adds the steps that a stalled loop could not make, counted by division:
// the whole steps needed to cover Distance.
void AddStepsByDivision(std::int32_t& Count, double Distance, double Step)
{
    // A zero step or a quotient that is not finite leaves Count as the loop left it.
    if (Step != 0 && std::isfinite(Distance / Step)) {
        const double more = std::ceil(std::fabs(Distance / Step));
        Count = ClampCount(static_cast<double>(Count) + more);
    }
}

// "while Cond(V): V := V + Step, Count + 1", ending when a step changes
// nothing or after MaxSteps steps; true when it ended that way.
template <class TCond>
bool StepWhile(double& V, double Step, std::int32_t* Count, TCond Cond)
{
    std::int64_t n = 0;
    while (Cond(V)) {
        const double next = V + Step;
        // At large magnitudes a small step is lost in rounding (1e17 + 1 == 1e17), and the loop
        // would never end. V and Count keep the progress made, so the caller only has to add the
        // rest.
        if (next == V || n >= MaxSteps) {
            return true;
        }
        V = next;
        ++n;
        if (Count != nullptr && *Count < std::numeric_limits<std::int32_t>::max()) {
            ++*Count;
        }
    }
    return false;
}

// P is the leading digit plus one and Q the power of ten, as LeadingDigit delivers them; the
// defaults are its result for zero.
struct TDigitPair {
    std::int32_t P = 1;
    std::int32_t Q = 0;
};

TDigitPair Digits(double X)
{
    TDigitPair d;
    LeadingDigit(X, d.P, d.Q);
    return d;
}

// The major step of a range: its digit count, less one when the range is an
// exact digit times its power.
double RangeStep(double R, std::int32_t& MinorPerMajor, std::int32_t& Decimals)
{
    // For R = 47 the digits are P = 5, Q = 1, and 47 is not 40, so n stays 5. For R = 50 they are
    // P = 6, Q = 1, and 50 is exactly 5 * 10, so n drops to 5; both get the step 5. A zero range
    // gives n = 0.
    TDigitPair d = Digits(R);
    std::int32_t n = d.P;
    if (Exact(R - (n - 1) * Pow10i(d.Q))) {
        n = n - 1;
    }
    return StepFromDigitCount(n, d.Q, MinorPerMajor, Decimals);
}

// True when the scaling anchors at Min, false at Max.
bool AnchorAtMin(double Min, double Max)
{
    // A range whose power is at most one below that of the larger end anchors at the end of larger
    // magnitude: 0..50 at Max, -50..10 at Min. A narrower range anchors at the end nearer zero:
    // 1000..1005 at Min, -1005..-1000 at Max.
    const TDigitPair mn = Digits(Min);
    const TDigitPair mx = Digits(Max);
    const TDigitPair r = Digits(Max - Min);
    if (std::fabs(Min) > std::fabs(Max)) {
        return r.Q >= mn.Q - 1;
    }
    return r.Q < mx.Q - 1;
}

}  // namespace

// Reads digit and power from the printed decimal form instead of a logarithm, which could round to
// the wrong side at a power of ten. NextDigit is the leading digit plus one, so 2 to 10 for
// nonzero X: 47 gives 5 and 1, -0.025 gives 3 and -2. The sign is dropped, and zero gives 1 and 0.
void LeadingDigit(double X, std::int32_t& NextDigit, std::int32_t& Exponent)
{
    CheckFinite(X, "leading digit");
    const double a = std::fabs(X);
    if (a == 0.0) {
        NextDigit = 1;
        Exponent = 0;
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", a);  // 18 significant digits
    NextDigit = (buf[0] - '0') + 1;
    const char* e = std::strchr(buf, 'e');
    Exponent = e != nullptr ? static_cast<std::int32_t>(std::strtol(e + 1, nullptr, 10)) : 0;
}

// Chooses a step that divides the range into roughly 4 to 12 parts. N counts units of 10^Exponent,
// while base is a tenth of that unit: N = 5 with Exponent = 1 gives base 1, step 5 and
// MinorPerMajor 4. An N outside 0 to 10 returns base and leaves MinorPerMajor unchanged.
double StepFromDigitCount(std::int32_t N, std::int32_t Exponent, std::int32_t& MinorPerMajor,
                          std::int32_t& Decimals)
{
    const double base = vbkMath::Power10(Exponent - 1);
    double step = base;
    if (N == 0 || N == 1) {
        step = base;
        MinorPerMajor = 1;
    } else if (N == 2) {
        step = 2 * base;
        MinorPerMajor = 3;
    } else if (N >= 3 && N <= 6) {
        step = 5 * base;
        MinorPerMajor = 4;
    } else if (N >= 7 && N <= 10) {
        step = 10 * base;
        MinorPerMajor = 3;
    }
    // Decimals are needed only when base is below 1: Exponent 0 gives one decimal, Exponent -1
    // gives two, Exponent 1 or more gives none.
    Decimals = Exponent - 1 > 0 ? 0 : std::abs(Exponent - 1);
    return step;
}

// Replaces Min and Max by ends lying on whole steps around the data. With 3..47 the anchor is Max,
// which becomes 50; the range 47 gives step 5; Min lies on its data value and moves to -2;
// stepping down from 50 then passes -2 and ends at -5 with Count 11.
void NiceAxisScale(double& Min, double& Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                   std::int32_t& Decimals, bool Widen)
{
    CheckFinite(Min, "axis minimum");
    CheckFinite(Max, "axis maximum");
    // 1. A degenerate range opens upwards.
    if (std::fabs(Max - Min) <= 1e-12) {
        // Min ends up at the old Max, apart from rounding, and Max 0.09 of its power of ten above
        // it: 5..5 becomes 5..5.09.
        const TDigitPair d = Digits(Max);
        Max = Max + Pow10i(d.Q - 1) - Pow10i(d.Q - 2);
        Min = Max - Pow10i(d.Q - 1) + Pow10i(d.Q - 2);
    }
    // 2. Anchor.
    const double min0 = Min;
    // These are the data ends that the later steps compare with. They are taken after a degenerate
    // range was opened, so the opened ends count as data.
    const double max0 = Max;
    const bool atMin = AnchorAtMin(Min, Max);
    // 3. The anchored end to one significant digit, outwards.
    if (atMin) {
        // Negative values grow in magnitude when moving outwards, positive ones shrink: -37
        // becomes -40, while 37 becomes 30. A value already at one digit, such as -30, stays.
        const TDigitPair d = Digits(Min);
        if (Min < 0) {
            const double t = -(d.P - 1) * Pow10i(d.Q);
            Min = Exact(Min - t) ? t : -d.P * Pow10i(d.Q);
        } else {
            Min = (d.P - 1) * Pow10i(d.Q);
        }
    } else {
        // Mirrors the other end: 37 becomes 40, -37 becomes -30, and 30 stays.
        const TDigitPair d = Digits(Max);
        if (Max < 0) {
            Max = -(d.P - 1) * Pow10i(d.Q);
        } else {
            const double t = (d.P - 1) * Pow10i(d.Q);
            Max = Exact(Max - t) ? t : d.P * Pow10i(d.Q);
        }
    }
    // 4. The step.
    Step = RangeStep(Max - Min, MinorPerMajor, Decimals);
    // 5. The ends as close to the data as whole steps allow.
    StepWhile(Min, Step, nullptr, [&](double v) { return v + Step < min0; });
    // The end that was not anchored still equals its data value, so its loop stops at once; only
    // the rounded end can move inwards here.
    StepWhile(Max, -Step, nullptr, [&](double v) { return v - Step > max0; });
    // 6. An end on its data value moves one step outwards.
    if (SameValue(min0, Min)) {
        Min = Min - Step;
    }
    if (SameValue(max0, Max)) {
        Max = Max + Step;
    }
    // 7. The far end in whole steps from the anchor.
    Count = 0;
    // The far end is rebuilt from the anchor, so both ends differ by Count steps; it may pass the
    // limit by part of a step. The 1e-10 keeps rounding residue from adding one step too many.
    if (atMin) {
        const double limit = Max;
        Max = Min;
        // After a stall the remaining distance is counted by division and the end is set to the
        // limit itself.
        if (StepWhile(Max, Step, &Count, [&](double v) { return limit - 1e-10 > v; })) {
            AddStepsByDivision(Count, limit - Max, Step);
            Max = limit;
        }
    } else {
        const double limit = Min;
        Min = Max;
        if (StepWhile(Min, -Step, &Count, [&](double v) { return v >= limit + 1e-10; })) {
            AddStepsByDivision(Count, Min - limit, Step);
            Min = limit;
        }
    }
    // 8. Widening.
    if (Widen) {
        if (Exact(Min - min0)) {
            Min = Min - Step;
            Count = ClampCount(Count + 1.0);
        }
        // Unlike the test for Min this one is one-sided, so a Max that fell short of the data is
        // widened too.
        if (Max - max0 < 1e-10) {
            Max = Max + Step;
            Count = ClampCount(Count + 1.0);
        }
    }
    // 9. Ends at zero.
    if (Exact(Min)) {
        Min = 0;
    }
    if (Exact(Max)) {
        Max = 0;
    }
}

// Finds the step for ends that stay as given. Count is rounded up to cover the range: 0..47 has
// step 5 and anchors at Max, and going down from 47 takes 10 steps to pass 0.
void NiceAxisStep(double Min, double Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                  std::int32_t& Decimals)
{
    CheckFinite(Min, "axis minimum");
    CheckFinite(Max, "axis maximum");
    const bool atMin = AnchorAtMin(Min, Max);
    Step = RangeStep(Max - Min, MinorPerMajor, Decimals);
    Count = 0;
    if (atMin) {
        double t = Min;
        if (StepWhile(t, Step, &Count, [&](double v) { return Max - 1e-10 > v; })) {
            AddStepsByDivision(Count, Max - t, Step);
        }
    } else {
        double t = Max;
        if (StepWhile(t, -Step, &Count, [&](double v) { return v >= Min + 1e-10; })) {
            AddStepsByDivision(Count, t - Min, Step);
        }
    }
}

// Takes the whole units out of Rest and leaves the remainder: 90000 with unit 86400 gives Count 1
// and Rest 3600. A Rest below one unit, not finite, or a unit not above zero gives Count 0 and
// leaves Rest unchanged.
void SplitWholeUnits(double& Rest, std::int32_t& Count, double UnitSize)
{
    Count = 0;
    if (!(Rest >= UnitSize) || !(UnitSize > 0) || !std::isfinite(Rest)) {
        return;
    }
    // Counted by division: the same as subtracting unit by unit (exact for
    // whole units), and it ends for any magnitude.
    const double rest = std::fmod(Rest, UnitSize);
    Count = ClampCount(std::nearbyint((Rest - rest) / UnitSize));
    Rest = rest;
}

namespace {

// The step rows of a time axis. Returns false for the range under a minute
// (the caller scales it as a plain range).
bool TimeStepRow(double Min, double Max, double& Step, std::int32_t& MinorPerMajor, std::int32_t& Decimals,
                 TTimeOptions& Options, bool Widen)
{
    // The range is split in turn into days, hours and minutes, and the largest unit present
    // selects the row. Ends that are equal or reversed have no whole unit and so count as under a
    // minute.
    double rest = Max - Min;
    std::int32_t days = 0, hours = 0, minutes = 0;
    SplitWholeUnits(rest, days, 86400);
    SplitWholeUnits(rest, hours, 3600);
    SplitWholeUnits(rest, minutes, 60);
    const std::int32_t secs = Trunc(rest);
    const TTimeOptions hm = TimeOpt(toHour) | TimeOpt(toMin);
    const TTimeOptions ms = TimeOpt(toMin) | TimeOpt(toSec);
    auto set = [&](double S, std::int32_t M, TTimeOptions O) {
        Step = S;
        MinorPerMajor = M;
        Options = O;
    };
    if (days >= 1) {
        if (days == 1) {
            hours < 6 ? set(7200, 3, hm) : set(14400, 3, hm);
        } else if (days == 2) {
            if (hours == 0) {
                set(14400, 3, hm);
            } else if (hours <= 12) {
                set(21600, 2, hm);
            } else {
                set(28800, 3, hm);
            }
        } else {
            // From three days on the step comes from scaling 0..days as a plain axis; only its
            // step, minor count and decimals are used, the ends are dropped. Three days give 0.5
            // day, so 43200 s.
            double dMin = 0, dMax = days, dStep = 0;
            std::int32_t dCount = 0;
            NiceAxisScale(dMin, dMax, dStep, dCount, MinorPerMajor, Decimals, Widen);
            Step = dStep * 86400;
            Options = TimeOpt(toDays) | TimeOpt(toHour);
        }
    } else if (hours >= 1) {
        if (hours == 1) {
            minutes <= 40 ? set(600, 1, hm) : set(900, 2, hm);
        } else if (hours == 2) {
            minutes <= 30 ? set(900, 2, hm) : set(1200, 1, hm);
        } else if (hours <= 9) {
            set(1800, 1, hm);
        } else {
            set(3600, 1, hm);
        }
    } else if (minutes >= 1) {
        if (minutes == 1) {
            set(15, 2, ms);
        } else if (minutes == 2) {
            secs <= 30 ? set(15, 2, ms) : set(20, 1, ms);
        } else if (minutes == 3) {
            set(30, 1, ms);
        } else if (minutes <= 10) {
            set(60, 1, ms);
        } else if (minutes <= 20) {
            set(120, 1, ms);
        } else {
            set(300, 4, ms);
        }
    } else {
        return false;
    }
    return true;
}

// The rounded span decides the label parts: above 5 s whole seconds are enough, below that
// milliseconds are added.
void UnderAMinute(double& Min, double& Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                  std::int32_t& Decimals, TTimeOptions& Options, bool Widen)
{
    NiceAxisScale(Min, Max, Step, Count, MinorPerMajor, Decimals, Widen);
    Options = Max - Min > 5 ? TimeOpt(toSec) : static_cast<TTimeOptions>(TimeOpt(toSec) | TimeOpt(toMSec));
}

// Count := the whole steps from T that reach Max; T ends there.
void CountUpTo(double& T, double Max, double Step, std::int32_t& Count)
{
    Count = 0;
    if (StepWhile(T, Step, &Count, [&](double v) { return Max > v; })) {
        AddStepsByDivision(Count, Max - T, Step);
        T = Max;
    }
}

}  // namespace

// Puts both ends on multiples of the step counted from zero, so ticks fall on round clock times.
// For 5000..20000 the range is 4 h 10 min and the step 1800; Min drops to 3600, and 10 steps lead
// to Max 21600.
void TimeAxisScale(double& Min, double& Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                   std::int32_t& Decimals, TTimeOptions& Options, bool Widen)
{
    CheckFinite(Min, "axis minimum");
    CheckFinite(Max, "axis maximum");
    if (!TimeStepRow(Min, Max, Step, MinorPerMajor, Decimals, Options, Widen)) {
        UnderAMinute(Min, Max, Step, Count, MinorPerMajor, Decimals, Options, Widen);
        return;
    }
    // 1. Min to the largest multiple of the step at or below it.
    if (Min != 0) {
        double t = 0;
        bool stalled = false;
        if (Min < 0) {
            stalled = StepWhile(t, -Step, nullptr, [&](double v) { return v > Min; });
        } else {
            stalled = StepWhile(t, Step, nullptr, [&](double v) { return Min > v; });
            // Going up from zero stops at or after Min, so a multiple beyond it goes back one
            // step. The downward loop for a negative Min already stops at or below it.
            if (!stalled && t > Min) {
                t = t - Step;
            }
        }
        if (stalled) {
            // Zero is too many steps away to walk, so the multiple is found by division.
            t = std::floor(Min / Step) * Step;
        }
        Min = t;
    }
    // 2. Max to whole steps from Min.
    double t = Min;
    CountUpTo(t, Max, Step, Count);
    Max = t;
}

// Finds step and count while the caller's ends stay as they are: the plain scaling rounds its ends
// in place, so it gets the local copies. Under a minute Count therefore belongs to the rounded
// copies.
void TimeAxisStep(double Min, double Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                  std::int32_t& Decimals, TTimeOptions& Options, bool Widen)
{
    CheckFinite(Min, "axis minimum");
    CheckFinite(Max, "axis maximum");
    double min = Min;
    double max = Max;
    if (!TimeStepRow(min, max, Step, MinorPerMajor, Decimals, Options, Widen)) {
        UnderAMinute(min, max, Step, Count, MinorPerMajor, Decimals, Options, Widen);
        return;
    }
    double t = min;
    CountUpTo(t, max, Step, Count);
}

// Writes a mantissa with Digits decimals (held to 0..30) and a plain exponent, keeping the sign:
// -0.0123 with 2 digits gives "-1.23E-2", with the user's decimal separator.
void FormatExponential(double X, std::int32_t Digits, std::string& Text)
{
    std::int32_t p = 0, e = 0;
    LeadingDigit(X, p, e);
    // A negative exponent multiplies by the positive power instead of dividing by a negative one,
    // because powers such as 0.01 have no exact binary form.
    const double m = e <= 0 ? X * Pow10i(std::abs(e)) : X / Pow10i(e);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, std::min(Digits, 30)), m);
    std::string mant = buf;
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    for (char& c : mant) {
        if (c == '.') {
            c = sep;
        }
    }
    RemoveBlanks(mant);
    Text = mant + "E" + std::to_string(e);
}

// Formats a span as days, a dash and the time parts asked for; the sign is dropped. With all
// options 90061.5 gives "1-01:01:01.500" when the separators are colon and point. A part not asked
// for is left out and not carried over: 3700 s with minutes and seconds only gives "01:40".
void SecondsToTimeText(double Seconds, std::string& Text, TTimeOptions Options)
{
    CheckFinite(Seconds, "time span");
    double a = std::fabs(Seconds);
    // Whole days, counted by division (the same as taking 86400 s off until
    // no more than 86399.99999 s are left, and it ends for any magnitude).
    double days = 0;
    if (a > 86399.99999) {
        const double rest = std::fmod(a, 86400.0);
        days = std::nearbyint((a - rest) / 86400.0);
        a = rest;
        // A remainder within 0.00001 s of a full day counts as one more day; the subtraction then
        // leaves a tiny negative, which is raised to zero below.
        if (a > 86399.99999) {
            days = days + 1;
            a = a - 86400;
        }
    }
    a = std::max(a, 0.0);
    // The time of day to the millisecond.
    std::int64_t msTotal = static_cast<std::int64_t>(std::nearbyint(a * 1000));
    // A time just under a day can round up to 86400000 ms, which would show as hour 24.
    if (msTotal > 86399999) {
        msTotal = 86399999;
    }
    const std::int64_t ms = msTotal % 1000;
    const std::int64_t s = (msTotal / 1000) % 60;
    const std::int64_t m = (msTotal / 60000) % 60;
    const std::int64_t h = msTotal / 3600000;

    const TvbkFormatSettings fs = vbkUserFormatSettings();
    std::string text;
    char buf[32];
    auto add = [&](std::int64_t v) {
        if (!text.empty()) {
            text += fs.TimeSeparator;
        }
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
        text += buf;
    };
    if (HasTimeOpt(Options, toHour)) {
        add(h);
    }
    if (HasTimeOpt(Options, toMin)) {
        add(m);
    }
    if (HasTimeOpt(Options, toSec)) {
        add(s);
    }
    if (HasTimeOpt(Options, toMSec)) {
        std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(ms));
        text += fs.DecimalSeparator;
        text += buf;
    }
    // Days above zero appear even when not asked for, since the text would otherwise hide them.
    if (HasTimeOpt(Options, toDays) || days > 0) {
        char dbuf[400];
        std::snprintf(dbuf, sizeof dbuf, "%.0f", days);
        text = std::string(dbuf) + "-" + text;
    }
    Text = text;
}

// Places the text so that X, Y is its lower left corner, by moving the drawing position up by the
// text height.
void TextOutBottomLeft(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text)
{
    const TSize e = Canvas.TextExtent(Text);
    Canvas.TextOut(X, Y - e.cy, Text);
}

void TextOutBottomCenter(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text)
{
    const TSize e = Canvas.TextExtent(Text);
    Canvas.TextOut(X - Div(e.cx, 2), Y - e.cy, Text);
}

void TextOutBottomRight(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text)
{
    const TSize e = Canvas.TextExtent(Text);
    Canvas.TextOut(X - e.cx, Y - e.cy, Text);
}

// Centres the text vertically on Y. An odd height puts the extra pixel above: 13 pixels start 7
// above Y.
void TextOutLeftMiddle(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text)
{
    const TSize e = Canvas.TextExtent(Text);
    Canvas.TextOut(X, Y + Div(e.cy, 2) - e.cy, Text);
}

void TextOutRightMiddle(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text)
{
    const TSize e = Canvas.TextExtent(Text);
    Canvas.TextOut(X - e.cx, Y + Div(e.cy, 2) - e.cy, Text);
}

// Draws the text turned by Angle radians with its lower left corner at X, Y. The starting corner
// is moved by one text height at right angles to the baseline: straight up for angle 0, to the
// left for a quarter turn.
void TextOutRotated(std::int32_t X, std::int32_t Y, double Angle, TvbkCanvas& Canvas, const std::string& Text)
{
    const double h = Canvas.TextHeight(Text);
    const std::int32_t oldEscapement = Canvas.FontEscapement;
    // The factor is 1800 / pi, so radians become the tenths of a degree that a font escapement
    // uses: pi / 2 gives 900.
    Canvas.FontEscapement = RoundHalfEven(Angle * 572.9577951308232);
    Canvas.TextOut(RoundHalfEven(X - h * std::sin(Angle)), RoundHalfEven(Y - h * std::cos(Angle)), Text);
    Canvas.FontEscapement = oldEscapement;
}

namespace {
int Sign(double V)
{
    return V > 0 ? 1 : (V < 0 ? -1 : 0);
}
}  // namespace

// Measures the upright box around rotated text as projections of its width and height: A1 + A2 is
// the box width and A3 + A4 its height. Angle is changed for the caller when the text would stand
// on its head, so drawing must use the returned value.
void GetRotatedTextBox(TvbkCanvas& Canvas, double& Angle, const std::string& Text, TRotatedTextBox& Box)
{
    const TSize e = Canvas.TextExtent(Text);
    const double w = e.cx;
    const double h = e.cy;
    const double pi = 3.14159265358979323846;
    if (Angle > pi / 2 && Angle < 4.71238898038369) {
        Angle = Angle + pi;
    }
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    Box.SameSign = Sign(c) == Sign(s);
    // Around three quarter turns the cosine is only rounding residue and its sign is arbitrary, so
    // the case is fixed here.
    if (Angle >= 4.71238898038369 && Angle <= 4.71238898038569) {
        Box.SameSign = false;
    }
    // Equal signs mean text rising to the right. For a quarter turn with w = 40 and h = 10, A1 is
    // 10 and A4 is 40, so HalfSize is {5, 0} and Offset {-5, 40}.
    if (Box.SameSign) {
        Box.A1 = std::abs(RoundHalfEven(h * s));
        Box.A2 = std::abs(RoundHalfEven(w * c));
        Box.A3 = std::abs(RoundHalfEven(h * c));
        Box.A4 = std::abs(RoundHalfEven(w * s));
        Box.HalfSize = {Div(Box.A1, 2), Div(Box.A3, 2)};
        Box.Offset = {Box.A2 - Div(Box.A1, 2), Box.A3 + Box.A4 - Div(Box.A3, 2)};
    } else {
        // Falling or horizontal text, where the width terms take A1 and A3. For angle 0 with w =
        // 40 and h = 10, HalfSize is {0, 5} and Offset {40, -5}.
        Box.A1 = std::abs(RoundHalfEven(w * c));
        Box.A2 = std::abs(RoundHalfEven(h * s));
        Box.A3 = std::abs(RoundHalfEven(w * s));
        Box.A4 = std::abs(RoundHalfEven(h * c));
        Box.HalfSize = {Div(Box.A2, 2), Div(Box.A4, 2)};
        Box.Offset = {Box.A1 + Div(Box.A2, 2), Box.A3 - Div(Box.A4, 2)};
    }
}

// For callers that need only the two points; Angle may be turned here as well.
void GetRotatedTextBox(TvbkCanvas& Canvas, double& Angle, const std::string& Text, TPoint& HalfSize,
                       TPoint& Offset)
{
    TRotatedTextBox box;
    GetRotatedTextBox(Canvas, Angle, Text, box);
    HalfSize = box.HalfSize;
    Offset = box.Offset;
}
