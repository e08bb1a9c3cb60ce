/*
 * Draws the horizontal or vertical axis of a plot, with its ticks, labels, title and grid lines,
 * and works out the margin that these need. Drawing goes from the most derived class inwards: the
 * base stores the plot box in pixels, the tick layer places the title from it, and then the
 * log-lin layer picks fixed, logarithmic or linear ticks. The tick routines reuse the stored box,
 * so the base step must run before them. Limits, spacing and styles are shared by the drawing,
 * margin, print and storage code. Each layer saves and loads its own part after that of its
 * parent, in the same order both ways.
 */
#include "CvbkLogLinAxis.h"

#include "CvbkIniFile.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringUtils.h"
#include "vbkMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Limits at or below this count as not positive enough for a logarithm. It is also the slack that
// lets a tick on the maximum be drawn after rounding errors have added up.
constexpr double Tiny = 1e-11;
// The most ticks one linear axis draws.
constexpr double MaxAxisTicks = 20000;

// The value objects load through the binary ini container or the crypt ini
// with the same keys.
template <class TValue>
void LoadValue(TValue& V, const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    // Together with the overload below, this lets one load template serve both ini classes. The
    // type of Ini picks the overload, so the lists of keys exist only once.
    V.LoadFromIni(Section, Key, Ini);
}
template <class TValue>
void LoadValue(TValue& V, const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    V.LoadFromIniCrypt(Section, Key, Ini);
}

double Pow10i(std::int32_t E)
{
    return std::pow(10.0, E);
}

// V in fixed-point notation with Decimals decimals and the user's decimal
// separator; a value that rounds to zero has no sign.
std::string FixedText(double V, std::int32_t Decimals)
{
    // The clamp keeps a negative or huge decimal count, for instance from a loaded record, from
    // producing a bad precision or a giant string.
    const int dec = std::clamp(Decimals, 0, 30);
    // The first call only measures. The buffer gets one extra character for the terminating zero,
    // which the later resize cuts off again.
    const int n = std::snprintf(nullptr, 0, "%.*f", dec, V);
    std::string text(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", dec, V);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    // With 2 decimals, -0.001 is printed as "-0.00" and becomes "0.00" here. The test looks for a
    // point, so it has to run before the separator is replaced.
    if (!text.empty() && text[0] == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    for (char& c : text) {
        if (c == '.') {
            c = sep;
        }
    }
    return text;
}

bool SameTextNoCase(const std::string& A, const std::string& B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
               // The casts are needed because std::tolower is undefined for negative char values,
               // which letters outside ASCII have where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The exception text names the damaged value, so What should read as the subject of a sentence.
void RequireFinite(double V, const char* What)
{
    if (!std::isfinite(V)) {
        throw EInOutError(std::string("Damaged axis record: ") + What + " is no finite number");
    }
}

// The margin's automatic value in pixels, so that margins of different
// units compare.
std::int32_t AutoValPix(const TvbkMarginValue& M)
{
    // A margin in pixels is taken as it is. In another unit it is multiplied by the margin's own
    // factor, so a factor of 0 would make it 0 pixels wide.
    return M.UnitType() == utPix ? M.MarginAutoVal() : RoundHalfEven(M.MarginAutoVal() * M.ConvFactor);
}

// Clears a flag when the scope ends, also by an exception.
class TFlagScope {
public:
    // The end of the scope sets the flag to false, not back to its earlier value, so two scopes on
    // the same flag must not be nested.
    explicit TFlagScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

}  // namespace

// --- TvbkAxis -----------------------------------------------------------------

TvbkAxis::TvbkAxis(std::uint8_t ADirection) : FAxisDirection(ADirection) {}

// Copies the stored pixel box as well as the style and direction. The box holds only until the
// next DrawAxis, which computes it again from the plot settings.
void TvbkAxis::Assign(const TvbkAxis& Source)
{
    FAxisStyle.Assign(Source.FAxisStyle);
    FAxisDirection = Source.FAxisDirection;
    YStart = Source.YStart;
    YEnd = Source.YEnd;
    XStart = Source.XStart;
    XEnd = Source.XEnd;
}

void TvbkAxis::DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings)
{
    FAxisStyle.SetStyle(ACanvas, false);
    // The box is the draw area less the four margins. Pixel rows count downwards, so YStart is the
    // top edge and YEnd the bottom edge. An area 400 wide with margins of 50 and 20 gives XStart
    // 50 and XEnd 380.
    const TDrawArea area = PlotSettings.DrawArea();
    YStart = PlotSettings.YTop().MarginPix();
    YEnd = area.DrawAreaVert - PlotSettings.YBottom().MarginPix();
    XStart = PlotSettings.XLeft().MarginPix();
    XEnd = area.DrawAreaHorz - PlotSettings.XRight().MarginPix();
    // Direction 0 is the horizontal axis along the bottom edge. Otherwise the axis is vertical and
    // runs along the left edge.
    if (FAxisDirection == 0) {
        APlotComp.MoveToInt(ACanvas, XStart, YEnd);
        APlotComp.LineToInt(ACanvas, XEnd, YEnd);
    } else {
        APlotComp.MoveToInt(ACanvas, XStart, YStart);
        APlotComp.LineToInt(ACanvas, XStart, YEnd);
    }
    APlotComp.EndLine();
}

// Takes over 0 or 1 and ignores other numbers, so a bad record leaves the present direction in
// place. The parameter is wide so that the test sees the whole number: 256 cut to a byte first
// would pass as 0.
void TvbkAxis::TakeDirection(std::int64_t V)
{
    if (V == 0 || V == 1) {
        FAxisDirection = static_cast<std::uint8_t>(V);
    }
}

// The short keys are the stored format. They must match those in LoadAxisItems, and the derived
// classes write into the same section, so a new key must not be one that they use.
void TvbkAxis::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    FAxisStyle.SaveToIni(Section, "AS", Ini);
    Ini.WriteInteger(Section, "YS", YStart);
    Ini.WriteInteger(Section, "YE", YEnd);
    Ini.WriteInteger(Section, "XS", XStart);
    Ini.WriteInteger(Section, "XE", XEnd);
    Ini.WriteInteger(Section, "AD", FAxisDirection);
}

// The present field values are passed as defaults, so an entry that is not in the section leaves
// its field as it was.
template <class TIni>
void TvbkAxis::LoadAxisItems(const std::string& Section, TIni& Ini)
{
    LoadValue(FAxisStyle, Section, "AS", Ini);
    YStart = Ini.ReadInteger(Section, "YS", YStart);
    YEnd = Ini.ReadInteger(Section, "YE", YEnd);
    XStart = Ini.ReadInteger(Section, "XS", XStart);
    XEnd = Ini.ReadInteger(Section, "XE", XEnd);
    TakeDirection(Ini.ReadInteger(Section, "AD", FAxisDirection));
}

void TvbkAxis::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    LoadAxisItems(Section, Ini);
}

void TvbkAxis::LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini)
{
    LoadAxisItems(Section, Ini);
}

// The binary record has no keys: the order and width of the writes are the format. LoadFromFile
// must read the same items in the same order, or everything after the first difference is misread.
void TvbkAxis::SaveToFile(std::ostream& F) const
{
    vbkWriteI32(F, YStart);
    vbkWriteI32(F, YEnd);
    vbkWriteI32(F, XStart);
    vbkWriteI32(F, XEnd);
    FAxisStyle.SaveToFile(F);
    vbkWriteU8(F, FAxisDirection);
}

void TvbkAxis::LoadFromFile(std::istream& F)
{
    YStart = vbkReadI32(F);
    YEnd = vbkReadI32(F);
    XStart = vbkReadI32(F);
    XEnd = vbkReadI32(F);
    FAxisStyle.LoadFromFile(F);
    // The direction byte is consumed even when its value is refused, so the stream stays in step
    // for the derived class that reads on.
    TakeDirection(vbkReadU8(F));
}

// --- TvbkAxisTickGrid -------------------------------------------------------------

TvbkAxisTickGrid::TvbkAxisTickGrid(std::uint8_t ADirection) : TvbkAxis(ADirection)
{
    FGridStyle.Color().SetValue(static_cast<TColor>(0xC0C0C0));
}

// Takes over the settings of another axis with ticks. The values and colours kept for
// RestoreFromPrint and the callbacks are left out, so this axis goes on using its own.
void TvbkAxisTickGrid::Assign(const TvbkAxis& Source)
{
    TvbkAxis::Assign(Source);
    // The pointer form of the cast gives null for a source of the wrong type, which lets the code
    // throw its own exception with a readable message.
    const auto* s = dynamic_cast<const TvbkAxisTickGrid*>(&Source);
    if (s == nullptr) {
        throw EInvalidCast("Cannot assign a plain axis to an axis with ticks and grid");
    }
    SetTitle(s->FTitle);
    SetTitleFont(s->FTitleFont);
    SetTitleMargin(s->FTitleMargin);
    ConvFactor = s->ConvFactor;
    TextX_YAxis = s->TextX_YAxis;
    TextY_XAxis = s->TextY_XAxis;
    SetcMax(s->FcMax);
    SetcMin(s->FcMin);
    SetAutoMaxMin(s->FAutoMaxMin);
    SetMajorTickLength(s->FMajorTickLength);
    SetTickNumSpace(s->FTickNumSpace);
    SetMajorTickSpace(s->FMajorTickSpace);
    SetMinorTickPrMajor(s->FMinorTickPrMajor);
    SetMinorTickLength(s->FMinorTickLength);
    SetLabelType(s->FLabelType);
    SetLabelNumDec(s->FLabelNumDec);
    SetLabelFont(s->FLabelFont);
    SetLabelMinor(s->FLabelMinor);
    SetLabelMajor(s->FLabelMajor);
    SetGridMajor(s->FGridMajor);
    SetGridMinor(s->FGridMinor);
    SetGridStyle(s->FGridStyle);
    TimeOptions = s->TimeOptions;
}

// Passes the mode to the title and label fonts and to the lengths measured on screen or paper.
// SetScale must cover the same members, or some parts of the axis would change size and others
// not.
void TvbkAxisTickGrid::SetWysiwygMode(bool AMode)
{
    FTitleMargin.SetWysiwygMode(AMode);
    FTitleFont.SetWysiwygMode(AMode);
    FMajorTickLength.SetWysiwygMode(AMode);
    FTickNumSpace.SetWysiwygMode(AMode);
    FMinorTickLength.SetWysiwygMode(AMode);
    FLabelFont.SetWysiwygMode(AMode);
}

void TvbkAxisTickGrid::SetScale(double AScale)
{
    FTitleMargin.SetScale(AScale);
    FTitleFont.SetScale(AScale);
    FMajorTickLength.SetScale(AScale);
    FTickNumSpace.SetScale(AScale);
    FMinorTickLength.SetScale(AScale);
    FLabelFont.SetScale(AScale);
}

// Ticks and gaps run across the axis, so a horizontal axis measures them with the vertical factor,
// ConvFactor[1], and a vertical axis with the horizontal one, ConvFactor[0].
double TvbkAxisTickGrid::LengthFactor() const
{
    return FAxisDirection == 0 ? ConvFactor[1] : ConvFactor[0];
}

// Turns a tick value into its label. The callback is asked only for the fixed format; exponential
// and time labels are formatted without it. GetWidthYMax calls this too, so a change in the text
// also changes the margin.
std::string TvbkAxisTickGrid::LabelText(double Value)
{
    std::string text;
    switch (FLabelType.Value()) {
    case ltFixed:
        text = OnGetLabelText ? OnGetLabelText(this, Value) : FixedText(Value, FLabelNumDec.Value());
        RemoveBlanks(text);
        break;
    case ltExponential:
        FormatExponential(Value, FLabelNumDec.Value(), text);
        break;
    case ltTimeAxis:
        SecondsToTimeText(Value, text, TimeOptions);
        break;
    }
    return text;
}

// Estimates the room that labels and ticks take to the left of a vertical axis. Instead of
// formatting each tick it measures the labels of the two limits, or the one string that the
// callback gives; second then stays empty.
std::int32_t TvbkAxisTickGrid::GetWidthYMax(TvbkCanvas& ACanvas)
{
    FLabelFont.SetFont(ACanvas);
    std::string first, second;
    if (FLabelType.Value() == ltFixed && OnGetMaxStr) {
        first = OnGetMaxStr(this, ACanvas);
    } else {
        first = LabelText(FcMax.Value());
        second = LabelText(FcMin.Value());
    }
    const std::int32_t w = std::max(ACanvas.TextWidth(first), ACanvas.TextWidth(second));
    // The same major tick length, gap and 2 pixels are subtracted in DrawTickWithText when it
    // places a label. Both sums must change together, or the labels no longer fit the reserved
    // width.
    return w + FMajorTickLength.ValuePix(ConvFactor[0]) + FTickNumSpace.ValuePix(ConvFactor[0]) + 2;
}

std::int32_t TvbkAxisTickGrid::GetHeightXMax(TvbkCanvas& ACanvas)
{
    FLabelFont.SetFont(ACanvas);
    // Labels of a horizontal axis stand side by side, so only the height of the font matters and
    // two digits are enough to measure it.
    return ACanvas.TextHeight("99") + FMajorTickLength.ValuePix(ConvFactor[1]) +
           FTickNumSpace.ValuePix(ConvFactor[1]);
}

// Gives 0 for a title that is empty or holds only blanks, so no title is drawn and no room is kept
// for it. Otherwise the full length counts, blanks included. The blanks are removed from a copy.
std::int32_t TvbkAxisTickGrid::GetTitleLength() const
{
    std::string t = FTitle.Value();
    RemoveBlanks(t);
    return t.empty() ? 0 : static_cast<std::int32_t>(FTitle.Value().size());
}

// Gives the title to be drawn. On a horizontal time axis the text "DefaultTime", in upper or lower
// case, is a placeholder that is replaced by the units in use: with hours, minutes and seconds and
// a colon as separator it becomes "Time [hh:mm:ss]". The margin code must measure this text and
// not the stored title.
std::string TvbkAxisTickGrid::TitleText() const
{
    if (FAxisDirection != 0 || FLabelType.Value() != ltTimeAxis || !SameTextNoCase(FTitle.Value(), "DefaultTime")) {
        return FTitle.Value();
    }
    const char sep = vbkUserFormatSettings().TimeSeparator;
    std::string parts;
    if (HasTimeOpt(TimeOptions, toDays)) {
        parts += "dd";
    }
    if (HasTimeOpt(TimeOptions, toHour)) {
        // A separator goes in only when something stands before it. Days and hours give "dd-hh",
        // while hours alone give "hh" with no leading dash.
        parts += parts.empty() ? "" : "-";
        parts += Danish ? "tt" : "hh";
    }
    for (auto [option, text] : {std::pair{toMin, "mm"}, std::pair{toSec, "ss"}}) {
        if (HasTimeOpt(TimeOptions, option)) {
            if (!parts.empty()) {
                parts += sep;
            }
            parts += text;
        }
    }
    if (HasTimeOpt(TimeOptions, toMSec)) {
        parts += parts.empty() ? "ms" : ".ms";
    }
    return std::string(Danish ? "Tid [" : "Time [") + parts + "]";
}

void TvbkAxisTickGrid::DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings)
{
    // Must come first: it fills in XStart, XEnd, YStart and YEnd, from which the label line and
    // the title position are computed.
    TvbkAxis::DrawAxis(ACanvas, APlotComp, PlotSettings);
    if (FAxisDirection == 0) {
        // Kept in a member because DrawTickWithText puts the labels of a horizontal axis at this
        // height later on.
        TextY_XAxis = YEnd + GetHeightXMax(ACanvas);
        if (GetTitleLength() > 0) {
            FTitleFont.SetFont(ACanvas);
            const std::string text = TitleText();
            APlotComp.AxisHorzText(Div(XEnd + XStart, 2),
                                   TextY_XAxis + FTitleMargin.ValuePix(ConvFactor[1]) + ACanvas.TextHeight(text),
                                   ACanvas, text);
        }
    } else {
        TextX_YAxis = XStart - GetWidthYMax(ACanvas);
        if (GetTitleLength() > 0) {
            FTitleFont.SetFont(ACanvas);
            const std::string text = TitleText();
            // The start point lies half the text width below the middle of the axis, so that a
            // title running upwards from there is centred. With YStart 20, YEnd 220 and a text 60
            // wide it starts at 150.
            APlotComp.AxisVertTitle(TextX_YAxis - FTitleMargin.ValuePix(ConvFactor[0]),
                                    Div(YStart + YEnd, 2) + Div(ACanvas.TextWidth(text), 2), ACanvas, text);
        }
    }
}

void TvbkAxisTickGrid::DrawTick(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P, double V,
                                bool IsMinor, bool LabelAnyway)
{
    // A minor tick is labelled when minor labels are on. LabelAnyway lets it borrow a label when
    // only major labels are on; the log axis uses this for the ends of its range, where no decade
    // mark may be near.
    const bool labelled =
        IsMinor ? (FLabelMinor.Value() || (LabelAnyway && FLabelMajor.Value())) : FLabelMajor.Value();
    if (labelled) {
        const std::string text = LabelText(V);
        DrawTickWithText(ACanvas, APlotComp, P, IsMinor, &text);
    } else {
        DrawTickWithText(ACanvas, APlotComp, P, IsMinor, nullptr);
    }
}

// Draws a major tick with a ready-made text in place of a formatted value. Text must stay alive
// only during the call, as just its address is passed on.
void TvbkAxisTickGrid::DrawTextTick(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P,
                                    const std::string& Text)
{
    DrawTickWithText(ACanvas, APlotComp, P, false, FLabelMajor.Value() ? &Text : nullptr);
}

// Draws one tick, its label and its grid line at pixel P along the axis. A null Text means that
// the tick has no label.
void TvbkAxisTickGrid::DrawTickWithText(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, std::int32_t P,
                                        bool IsMinor, const std::string* Text)
{
    const double f = LengthFactor();
    // Set again for every tick, because the grid line of the tick before may have left the grid
    // style on the canvas.
    FAxisStyle.SetStyle(ACanvas, false);
    const std::int32_t len = (IsMinor ? FMinorTickLength : FMajorTickLength).ValuePix(f);
    if (FAxisDirection == 0) {
        APlotComp.MoveToInt(ACanvas, P, YEnd);
        APlotComp.LineToInt(ACanvas, P, YEnd + len);
    } else {
        APlotComp.MoveToInt(ACanvas, XStart, P);
        APlotComp.LineToInt(ACanvas, XStart - len, P);
    }
    APlotComp.EndLine();

    FLabelFont.SetFont(ACanvas);
    if (Text != nullptr) {
        if (FAxisDirection == 0) {
            APlotComp.AxisHorzText(P, TextY_XAxis, ACanvas, *Text);
        } else {
            // The text width is subtracted so that labels of different length end at the same
            // column. The major length is used for minor ticks too, which keeps their labels in
            // line with the others.
            const std::int32_t x = XStart - FMajorTickLength.ValuePix(f) - FTickNumSpace.ValuePix(f) -
                                   ACanvas.TextWidth(*Text) - 2;
            APlotComp.AxisVertText(x, P, ACanvas, *Text);
        }
    }

    if ((FGridMinor.Value() && IsMinor) || (FGridMajor.Value() && !IsMinor)) {
        FGridStyle.SetStyle(ACanvas, false);
        if (FAxisDirection == 0) {
            APlotComp.MoveToInt(ACanvas, P, YStart);
            APlotComp.LineToInt(ACanvas, P, YEnd);
            // On the vertical axis a grid line at YEnd is left out, since it would be painted over
            // the bottom edge, where the horizontal axis line runs.
            APlotComp.EndLine();
        } else if (P != YEnd) {
            APlotComp.MoveToInt(ACanvas, XStart, P);
            APlotComp.LineToInt(ACanvas, XEnd, P);
            APlotComp.EndLine();
        }
    }
}

// Scale is in pixels per unit of value. A horizontal axis counts to the right from XStart and a
// vertical one upwards from YEnd, hence the subtraction. With a minimum of 0, a scale of 4 and V =
// 25 the offset is 100 pixels.
std::int32_t TvbkAxisTickGrid::LinPos(double V, double Scale) const
{
    const std::int32_t d = RoundHalfEven((V - FcMin.Value()) * Scale);
    return FAxisDirection == 0 ? PixAdd(XStart, d) : PixSub(YEnd, d);
}

// Here Scale is in pixels per decade. V and the minimum must be above zero, which the callers see
// to before they choose the logarithmic path.
std::int32_t TvbkAxisTickGrid::LogPos(double V, double Scale) const
{
    const std::int32_t d = RoundHalfEven((vbkMath::Log10(V) - vbkMath::Log10(FcMin.Value())) * Scale);
    return FAxisDirection == 0 ? PixAdd(XStart, d) : PixSub(YEnd, d);
}

// Pixels per unit of value. The limits must differ, as their difference is the divisor;
// DrawLinearTicks returns before this call when they are equal.
double TvbkAxisTickGrid::LinearScale() const
{
    const double len = FAxisDirection == 0 ? XEnd - XStart : YEnd - YStart;
    return len / (FcMax.Value() - FcMin.Value());
}

// Walks from the minimum to the maximum in major steps and draws the minor ticks that follow each
// major one. With a minimum clearly above the maximum the loop does not start and no ticks appear.
void TvbkAxisTickGrid::DrawLinearTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp)
{
    const double range = FcMax.Value() - FcMin.Value();
    if (range == 0) {
        return;
    }
    const double scale = LinearScale();
    double step = FMajorTickSpace.Value();
    // A spacing of zero, a negative one or more than 1000 steps falls back to one step over the
    // whole range, which leaves major ticks at the two limits only.
    if (step < Tiny) {
        step = range;
    }
    if (range / step > 1000) {
        step = range;
    }
    // At most MaxAxisTicks ticks on one axis, as at most 1000 major steps:
    // a minor count of millions (a damaged file) is thinned instead of
    // hanging the paint. No screen or page holds that many ticks.
    const double majors = std::floor(range / step) + 1;
    // Each major tick brings its minor ones with it, so the allowance per major is divided up
    // first. With 101 majors, 20000 / 101 - 1 is about 197.02, so at most 197 minor ticks follow
    // each, or 19998 ticks in all.
    const double most = std::max(MaxAxisTicks / majors - 1, 0.0);
    std::int32_t minors = FMinorTickPrMajor.IntValue();
    if (minors > most) {
        minors = static_cast<std::int32_t>(most);
    }
    const double minor = minors > 0 ? step / (static_cast<double>(minors) + 1) : 0;
    const double limit = FcMax.Value() + Tiny;
    double v = FcMin.Value();
    while (v <= limit) {
        DrawTick(ACanvas, APlotComp, LinPos(v, scale), v, false, false);
        double w = v;
        for (std::int32_t j = 1; j <= minors; ++j) {
            const double next = w + minor;
            // The minor ticks only grow: past the end none is drawn any more.
            if (next == w || next > limit) {
                break;
            }
            w = next;
            DrawTick(ACanvas, APlotComp, LinPos(w, scale), w, true, false);
        }
        const double next = v + step;
        // Beside a very large v a small step is lost in rounding and v would stand still. Leaving
        // here prevents an endless loop.
        if (next == v) {
            break;
        }
        v = next;
    }
}

// Runs at the end of both load paths and throws on infinity or NaN, which would spoil the ranges,
// scales and lengths that pixel positions come from. The fields already hold the loaded values by
// then, so after an exception the axis should be loaded or assigned again before it is drawn.
void TvbkAxisTickGrid::RequireDrawableRecord() const
{
    RequireFinite(FcMax.Value(), "the axis maximum");
    RequireFinite(FcMin.Value(), "the axis minimum");
    RequireFinite(FMajorTickSpace.Value(), "the major tick spacing");
    RequireFinite(ConvFactor[0], "the horizontal conversion factor");
    RequireFinite(ConvFactor[1], "the vertical conversion factor");
    for (const TvbkUnitValue* u : {&FOldTitleMargin, &FTitleMargin, &FOldMajorTickLength, &FOldTickNumSpace,
                                   &FOldMinorTickLength, &FMajorTickLength, &FTickNumSpace, &FMinorTickLength,
                                   &FAxisStyle.PointsSize(), &FGridStyle.PointsSize()}) {
        RequireFinite(u->Scale(), "a length's scale");
    }
    for (const TvbkInteger* i : {&FMinorTickPrMajor, &FLabelNumDec, &FAxisStyle.Width(), &FGridStyle.Width(),
                                 &FAxisStyle.PointsFrequency(), &FGridStyle.PointsFrequency(),
                                 &FAxisStyle.LabeledAddWidth(), &FGridStyle.LabeledAddWidth()}) {
        RequireFinite(i->Scale(), "a number's scale");
    }

    RequireFinite(FTitleFont.Scale(), "the title font's scale");
    RequireFinite(FLabelFont.Scale(), "the label font's scale");
}

// Switches the axis to print: colours to black if asked, lengths to millimetres, the grid line
// wider by AddWidth. The screen values are kept in members, so each call needs its
// RestoreFromPrint before the next one. A second call in between would save the print values over
// them.
void TvbkAxisTickGrid::PrepareForPrint(const TConvFactor& Factor, bool AllBlack, std::int32_t AddWidth)
{
    if (AllBlack) {
        OldAxisColor = FAxisStyle.Color().Value();
        OldTitleColor = FTitleFont.Value().Color;
        OldGridColor = FGridStyle.Color().Value();
        OldLabelColor = FLabelFont.Value().Color;
        FAxisStyle.Color().SetValue(clBlack);
        FGridStyle.Color().SetValue(clBlack);
        TvbkFontData font = FTitleFont.Value();
        font.Color = clBlack;
        FTitleFont.SetValue(font);
        font = FLabelFont.Value();
        font.Color = clBlack;
        FLabelFont.SetValue(font);
    }
    // Read before ConvFactor is replaced at the end, because the lengths must be converted with
    // the factor they had on screen. That is what keeps their size in millimetres the same on
    // paper.
    const double f = LengthFactor();
    FOldTitleMargin.Assign(FTitleMargin);
    // The millimetre value has to be computed while the old unit still applies, so the unit is
    // changed only afterwards. The loop below keeps to the same order.
    FTitleMargin.SetUnitValue(FTitleMargin.Valuemm(f));
    FTitleMargin.SetUnitType(utmm);
    FGridStyle.Width().SetIntValue(FGridStyle.Width().IntValue() + AddWidth);
    FOldMajorTickLength.Assign(FMajorTickLength);
    FOldTickNumSpace.Assign(FTickNumSpace);
    FOldMinorTickLength.Assign(FMinorTickLength);
    for (TvbkUnitValue* u : {&FMajorTickLength, &FTickNumSpace, &FMinorTickLength}) {
        u->SetUnitValue(u->Valuemm(f));
        u->SetUnitType(utmm);
    }
    ConvFactor = Factor;
}

// Undoes PrepareForPrint and must get the same AllBlack and AddWidth. The colours come back only
// with AllBlack set, and the grid width is restored by subtraction, not from a saved copy. Factor
// is the one for the screen again.
void TvbkAxisTickGrid::RestoreFromPrint(const TConvFactor& Factor, bool AllBlack, std::int32_t AddWidth)
{
    if (AllBlack) {
        FAxisStyle.Color().SetValue(OldAxisColor);
        FGridStyle.Color().SetValue(OldGridColor);
        TvbkFontData font = FTitleFont.Value();
        font.Color = OldTitleColor;
        FTitleFont.SetValue(font);
        font = FLabelFont.Value();
        font.Color = OldLabelColor;
        FLabelFont.SetValue(font);
    }
    FTitleMargin.Assign(FOldTitleMargin);
    FGridStyle.Width().SetIntValue(FGridStyle.Width().IntValue() - AddWidth);
    FMajorTickLength.Assign(FOldMajorTickLength);
    FTickNumSpace.Assign(FOldTickNumSpace);
    FMinorTickLength.Assign(FOldMinorTickLength);
    ConvFactor = Factor;
}

// Writes the print backups next to the live values under keys of their own. Each key here has its
// partner in LoadTickGridItems.
void TvbkAxisTickGrid::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    TvbkAxis::SaveToIni(Section, Ini);
    FOldTitleMargin.SaveToIni(Section, "OM", Ini);
    FTitle.SaveToIni(Section, "TL", Ini);
    FTitleFont.SaveToIni(Section, "TF", Ini);
    FTitleMargin.SaveToIni(Section, "TM", Ini);
    Ini.WriteInteger(Section, "TX", TextX_YAxis);
    Ini.WriteInteger(Section, "TY", TextY_XAxis);
    Ini.WriteFloat(Section, "CF_1", ConvFactor[0]);
    Ini.WriteFloat(Section, "CF_2", ConvFactor[1]);
    FOldMajorTickLength.SaveToIni(Section, "OL", Ini);
    FOldTickNumSpace.SaveToIni(Section, "OS", Ini);
    FOldMinorTickLength.SaveToIni(Section, "OT", Ini);
    FcMax.SaveToIni(Section, "CX", Ini);
    FcMin.SaveToIni(Section, "CM", Ini);
    FAutoMaxMin.SaveToIni(Section, "AM", Ini);
    FMajorTickLength.SaveToIni(Section, "ML", Ini);
    FTickNumSpace.SaveToIni(Section, "TN", Ini);
    FMajorTickSpace.SaveToIni(Section, "MS", Ini);
    FMinorTickPrMajor.SaveToIni(Section, "MM", Ini);
    FMinorTickLength.SaveToIni(Section, "MT", Ini);
    FLabelType.SaveToIni(Section, "LT", Ini);
    FLabelNumDec.SaveToIni(Section, "LN", Ini);
    FLabelFont.SaveToIni(Section, "LF", Ini);
    FLabelMinor.SaveToIni(Section, "LM", Ini);
    FLabelMajor.SaveToIni(Section, "LJ", Ini);
    FGridMajor.SaveToIni(Section, "GJ", Ini);
    FGridMinor.SaveToIni(Section, "GM", Ini);
    FGridStyle.SaveToIni(Section, "GS", Ini);
}

template <class TIni>
void TvbkAxisTickGrid::LoadTickGridItems(const std::string& Section, TIni& Ini)
{
    LoadAxisItems(Section, Ini);
    LoadValue(FOldTitleMargin, Section, "OM", Ini);
    LoadValue(FTitle, Section, "TL", Ini);
    LoadValue(FTitleFont, Section, "TF", Ini);
    LoadValue(FTitleMargin, Section, "TM", Ini);
    TextX_YAxis = Ini.ReadInteger(Section, "TX", TextX_YAxis);
    TextY_XAxis = Ini.ReadInteger(Section, "TY", TextY_XAxis);
    ConvFactor[0] = Ini.ReadFloat(Section, "CF_1", ConvFactor[0]);
    ConvFactor[1] = Ini.ReadFloat(Section, "CF_2", ConvFactor[1]);
    LoadValue(FOldMajorTickLength, Section, "OL", Ini);
    LoadValue(FOldTickNumSpace, Section, "OS", Ini);
    LoadValue(FOldMinorTickLength, Section, "OT", Ini);
    LoadValue(FcMax, Section, "CX", Ini);
    LoadValue(FcMin, Section, "CM", Ini);
    LoadValue(FAutoMaxMin, Section, "AM", Ini);
    LoadValue(FMajorTickLength, Section, "ML", Ini);
    LoadValue(FTickNumSpace, Section, "TN", Ini);
    LoadValue(FMajorTickSpace, Section, "MS", Ini);
    LoadValue(FMinorTickPrMajor, Section, "MM", Ini);
    LoadValue(FMinorTickLength, Section, "MT", Ini);
    LoadValue(FLabelType, Section, "LT", Ini);
    LoadValue(FLabelNumDec, Section, "LN", Ini);
    LoadValue(FLabelFont, Section, "LF", Ini);
    LoadValue(FLabelMinor, Section, "LM", Ini);
    LoadValue(FLabelMajor, Section, "LJ", Ini);
    LoadValue(FGridMajor, Section, "GJ", Ini);
    LoadValue(FGridMinor, Section, "GM", Ini);
    LoadValue(FGridStyle, Section, "GS", Ini);
    // The check has to stay last, when all the values it looks at have been read. Both ini loaders
    // pass through here.
    RequireDrawableRecord();
}

void TvbkAxisTickGrid::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    LoadTickGridItems(Section, Ini);
}

void TvbkAxisTickGrid::LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini)
{
    LoadTickGridItems(Section, Ini);
}

// Follows the same rule as the base record: new items may not be put in between without the same
// change in LoadFromFile. The base part comes first, and the derived class appends its own after
// this one.
void TvbkAxisTickGrid::SaveToFile(std::ostream& F) const
{
    TvbkAxis::SaveToFile(F);
    vbkWriteI32(F, TextX_YAxis);
    vbkWriteI32(F, TextY_XAxis);
    FOldTitleMargin.SaveToFile(F);
    FTitle.SaveToFile(F);
    FTitleFont.SaveToFile(F);
    FTitleMargin.SaveToFile(F);
    vbkWriteF64(F, ConvFactor[0]);
    vbkWriteF64(F, ConvFactor[1]);
    FOldMajorTickLength.SaveToFile(F);
    FOldTickNumSpace.SaveToFile(F);
    FOldMinorTickLength.SaveToFile(F);
    FcMax.SaveToFile(F);
    FcMin.SaveToFile(F);
    FAutoMaxMin.SaveToFile(F);
    FMajorTickLength.SaveToFile(F);
    FTickNumSpace.SaveToFile(F);
    FMajorTickSpace.SaveToFile(F);
    FMinorTickPrMajor.SaveToFile(F);
    FMinorTickLength.SaveToFile(F);
    FLabelType.SaveToFile(F);
    FLabelNumDec.SaveToFile(F);
    FLabelFont.SaveToFile(F);
    FLabelMinor.SaveToFile(F);
    FLabelMajor.SaveToFile(F);
    FGridMajor.SaveToFile(F);
    FGridMinor.SaveToFile(F);
    FGridStyle.SaveToFile(F);
}

void TvbkAxisTickGrid::LoadFromFile(std::istream& F)
{
    TvbkAxis::LoadFromFile(F);
    TextX_YAxis = vbkReadI32(F);
    TextY_XAxis = vbkReadI32(F);
    FOldTitleMargin.LoadFromFile(F);
    FTitle.LoadFromFile(F);
    FTitleFont.LoadFromFile(F);
    FTitleMargin.LoadFromFile(F);
    ConvFactor[0] = vbkReadF64(F);
    ConvFactor[1] = vbkReadF64(F);
    FOldMajorTickLength.LoadFromFile(F);
    FOldTickNumSpace.LoadFromFile(F);
    FOldMinorTickLength.LoadFromFile(F);
    FcMax.LoadFromFile(F);
    FcMin.LoadFromFile(F);
    FAutoMaxMin.LoadFromFile(F);
    FMajorTickLength.LoadFromFile(F);
    FTickNumSpace.LoadFromFile(F);
    FMajorTickSpace.LoadFromFile(F);
    FMinorTickPrMajor.LoadFromFile(F);
    FMinorTickLength.LoadFromFile(F);
    FLabelType.LoadFromFile(F);
    FLabelNumDec.LoadFromFile(F);
    FLabelFont.LoadFromFile(F);
    FLabelMinor.LoadFromFile(F);
    FLabelMajor.LoadFromFile(F);
    FGridMajor.LoadFromFile(F);
    FGridMinor.LoadFromFile(F);
    FGridStyle.LoadFromFile(F);
    RequireDrawableRecord();
}

// --- TvbkLogLinAxis ----------------------------------------------------------------

TvbkLogLinAxis::TvbkLogLinAxis(std::uint8_t ADirection) : TvbkAxisTickGrid(ADirection)
{
    // A time axis shows hours, minutes and seconds until SetAutoMaxMin, a load or an assignment
    // sets other options.
    TimeOptions = TimeOpt(toHour) | TimeOpt(toMin) | TimeOpt(toSec);
}

void TvbkLogLinAxis::Assign(const TvbkAxis& Source)
{
    TvbkAxisTickGrid::Assign(Source);
    const auto* s = dynamic_cast<const TvbkLogLinAxis*>(&Source);
    if (s == nullptr) {
        throw EInvalidCast("Cannot assign an axis without an axis type to a log-lin axis");
    }
    // Comes after the base assignment because SetAxisType checks the limits. With the old limits
    // still in place a valid logarithmic type could be turned into a linear one.
    SetAxisType(s->FAxisType);
}

// Set the limits first: a type set while either limit is 1e-11 or less ends up linear, since a
// logarithm needs positive limits. The type does not turn back by itself when the limits become
// positive later.
void TvbkLogLinAxis::SetAxisType(const TDvbkAxisType& V)
{
    FAxisType.Assign(V);
    if (FcMax.Value() <= Tiny || FcMin.Value() <= Tiny) {
        FAxisType.SetValue(atLinear);
    }
}

void TvbkLogLinAxis::SetAxisType(TAxisType V)
{
    // Works on a copy of the member so that only the value changes and whatever else the object
    // holds is kept. The other overload then applies the check of the limits.
    TDvbkAxisType t;
    t.Assign(FAxisType);
    t.SetValue(V);
    SetAxisType(t);
}

void TvbkLogLinAxis::DrawAxis(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp, TvbkPlotSettings& PlotSettings)
{
    TvbkAxisTickGrid::DrawAxis(ACanvas, APlotComp, PlotSettings);
    // Limits that coincide would make the scale a division by zero. The maximum is moved just
    // above the minimum, and this change stays in the axis after drawing.
    if (std::fabs(FcMax.Value() - FcMin.Value()) < Tiny) {
        double widened = FcMin.Value() + Tiny;
        // Beside a large minimum 1e-11 is lost: the next number above it.
        if (widened == FcMin.Value()) {
            widened = std::nextafter(FcMin.Value(), std::numeric_limits<double>::infinity());
        }
        FcMax.SetValue(widened);
    }
    // Checked again here because the limits can change after the type was set, and the load
    // methods read the type without passing through SetAxisType.
    if (FAxisType.Value() == atLog && (FcMax.Value() <= Tiny || FcMin.Value() <= Tiny)) {
        FAxisType.SetValue(atLinear);
    }
    // Fixed ticks take the place of the computed ones completely, on linear and logarithmic axes
    // alike.
    if (!FFixedTicks.empty()) {
        DrawFixedTicks(ACanvas, APlotComp);
    } else if (FAxisType.Value() == atLog) {
        DrawLogTicks(ACanvas, APlotComp);
    } else {
        DrawLinearTicks(ACanvas, APlotComp);
    }
}

// Selects the fixed ticks that can be drawn. The limits are sorted first, so a reversed axis works
// too. On a logarithmic axis, values of zero or less are dropped, as they have no logarithm.
std::vector<TvbkFixedTick> TvbkLogLinAxis::FixedTicksInRange() const
{
    const double lo = std::min(FcMin.Value(), FcMax.Value());
    const double hi = std::max(FcMin.Value(), FcMax.Value());
    // A tick on an end of the range counts though the end was computed.
    const double tol = 1e-9 * std::max({std::fabs(lo), std::fabs(hi), Tiny});
    std::vector<TvbkFixedTick> ticks;
    for (const TvbkFixedTick& t : FFixedTicks) {
        if (std::isfinite(t.Value) && t.Value >= lo - tol && t.Value <= hi + tol &&
            (FAxisType.Value() != atLog || t.Value > 0)) {
            ticks.push_back(t);
        }
    }
    return ticks;
}

void TvbkLogLinAxis::DrawFixedTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp)
{
    const double len = FAxisDirection == 0 ? XEnd - XStart : YEnd - YStart;
    const bool log = FAxisType.Value() == atLog;
    const double span = log ? vbkMath::Log10(FcMax.Value()) - vbkMath::Log10(FcMin.Value())
                            : FcMax.Value() - FcMin.Value();
    if (span == 0) {
        return;
    }
    // On a reversed axis the span and the scale are negative and cancel the sign of the distance.
    // With limits 10 to 0 on 100 pixels the scale is -10, and the value 4 lands at (4 - 10) * -10
    // = 60.
    const double scale = len / span;
    for (const TvbkFixedTick& t : FixedTicksInRange()) {
        DrawTextTick(ACanvas, APlotComp, log ? LogPos(t.Value, scale) : LinPos(t.Value, scale), t.Text);
    }
}

// With fixed ticks the texts themselves are measured, and only those in range, so a long text
// outside the range does not widen the margin. The other terms match the label position in
// DrawTickWithText.
std::int32_t TvbkLogLinAxis::GetWidthYMax(TvbkCanvas& ACanvas)
{
    if (FFixedTicks.empty()) {
        return TvbkAxisTickGrid::GetWidthYMax(ACanvas);
    }
    FLabelFont.SetFont(ACanvas);
    std::int32_t w = 0;
    for (const TvbkFixedTick& t : FixedTicksInRange()) {
        w = std::max(w, ACanvas.TextWidth(t.Text));
    }
    return w + FMajorTickLength.ValuePix(ConvFactor[0]) + FTickNumSpace.ValuePix(ConvFactor[0]) + 2;
}

// Draws a major tick on each decade mark and n minor ticks up to the next. A range that starts
// between two marks first gets a partial decade of minor ticks. Both limits must be above zero and
// differ, which DrawAxis arranges.
void TvbkLogLinAxis::DrawLogTicks(TvbkCanvas& ACanvas, TvbkPlotTarget& APlotComp)
{
    const double cmin = FcMin.Value();
    const double cmax = FcMax.Value();
    const double len = FAxisDirection == 0 ? XEnd - XStart : YEnd - YStart;
    const double scale = len / (vbkMath::Log10(cmax) - vbkMath::Log10(cmin));
    const double limit = cmax + Tiny;

    std::int32_t p = 0, q = 0;
    LeadingDigit(cmin, p, q);
    // The decade to start in runs from d to D. With q = 0 these are 1 and 10, which the examples
    // of the tick steps below use.
    const double d = Pow10i(q);
    const double D = Pow10i(q + 1);

    std::int32_t n = FMinorTickPrMajor.IntValue();
    // Step patterns exist only for these counts. Another count becomes 8, which marks 2 to 9, and
    // the new count is stored in the axis.
    if (n != 1 && n != 4 && n != 8 && n != 10 && n != 17 && n != 44 && n != 89) {
        FMinorTickPrMajor.SetIntValue(8);
        n = 8;
    }
    double s1 = 0, s2 = 0;
    switch (n) {
    // One minor tick in the middle: from 1 by 4 to 5, then by 5 to 10.
    case 1:
        s1 = 4 * d;
        s2 = D / 2;
        break;
    // The first step is 1 and the others are 2, which gives ticks at 2, 4, 6 and 8.
    case 4:
        s1 = (D - d) / 9;
        s2 = (D - d - s1) / 4;
        break;
    // Half steps where the decade is widest, whole ones after that: 1.5, 2, 2.5 and 3, then 4 to
    // 9, ten ticks in all.
    case 10:
        s2 = (D - d) / 9;
        s1 = s2 / 2;
        break;
    // Steps of 0.2 from 1 to 10 make 45 intervals, so 44 ticks lie between the marks.
    case 44:
        s1 = 2 * D / 100;
        s2 = s1;
        break;
    default:  // 8, 17, 89
        // Equal steps: 1 for a count of 8, 0.5 for 17 and 0.1 for 89.
        s1 = (D - d) / (n + 1);
        s2 = s1;
        break;
    }
    // The step after the i-th tick of a decade (0 the first).
    auto spacing = [&](std::int32_t i, double S1, double S2) { return i == 0 || (n == 10 && i < 4) ? S1 : S2; };

    bool onDecade = false;
    if (p == 2) {
        // Small minima are scaled up to near 10 so that one test on whole numbers serves them:
        // with q = -2, a minimum of 0.01 becomes 10 and counts as a decade mark, while 0.015
        // becomes 15 and does not. The tolerance absorbs the rounding of the multiplication.
        const double m = q < 1 ? cmin * Pow10i(std::abs(q) + 1) : cmin;
        const double whole = std::nearbyint(m);
        onDecade = std::fabs(m - whole) <= 1e-9 * std::max(1.0, std::fabs(m)) && std::fmod(whole, 10.0) == 0;
    }

    double start = cmin;
    double multiplier = 1;
    if (!onDecade) {
        // The partial decade below the first decade mark.
        double v = d;
        std::int32_t i = 0;
        // Steps from the decade mark to the first tick that is not below the minimum. With a
        // minimum of 2.5 and a count of 8, v goes 1, 2, 3. The index moves along, as the step can
        // depend on it.
        while (cmin > v && i <= n) {
            v += spacing(i, s1, s2);
            ++i;
        }
        bool first = true;
        while (v < D && v <= limit) {
            const double next = v + spacing(i, s1, s2);
            // The first tick and the last one before the maximum may borrow a label, so a range of
            // less than a decade still shows numbers.
            DrawTick(ACanvas, APlotComp, LogPos(v, scale), v, true, first || next > limit);
            first = false;
            if (next == v) {
                break;
            }
            v = next;
            ++i;
        }
        start = D;
        // The walk goes on one decade higher, where the steps are ten times as long.
        multiplier = 10;
    }

    s1 *= multiplier;
    s2 *= multiplier;
    while (start <= limit) {
        // Nine times the mark leads to the next one: 10 + 90 = 100. The steps grow by ten along
        // with it at the end of each round.
        double width = 9 * start;
        if (width < Tiny) {
            width = cmax - cmin;
        }
        DrawTick(ACanvas, APlotComp, LogPos(start, scale), start, false, false);
        double w = start;
        for (std::int32_t j = 1; j <= n; ++j) {
            w += spacing(j - 1, s1, s2);
            if (w <= limit) {
                const double next = w + spacing(j, s1, s2);
                // Only the last minor tick before the maximum borrows a label here, so that the
                // upper end of the axis can be read when it lies between two marks.
                DrawTick(ACanvas, APlotComp, LogPos(w, scale), w, true, next > limit);
            }
        }
        const double next = start + width;
        if (next == start) {
            break;
        }
        start = next;
        s1 *= 10;
        s2 *= 10;
    }
}

// Computes how wide the margin beside this axis has to be and stores it as the automatic value.
// The result tells the caller whether the margin changed. When two plots are to be aligned, the
// decision passes to AlignMargins.
bool TvbkLogLinAxis::CheckMargins(TvbkCanvas& ACanvas, TvbkPlotSettings& PlotSettings, bool IgnoreControlled)
{
    static_cast<void>(IgnoreControlled);
    PlotSettings.XLeft().ResetMargin();
    PlotSettings.YBottom().ResetMargin();
    TvbkMarginValue& margin = FAxisDirection == 0 ? PlotSettings.YBottom() : PlotSettings.XLeft();

    std::int32_t need = FAxisDirection == 0 ? GetHeightXMax(ACanvas) : GetWidthYMax(ACanvas);
    if (GetTitleLength() > 0) {
        FTitleFont.SetFont(ACanvas);
        // The title's height counts for both directions, because the title of a vertical axis runs
        // along the axis and so takes up its height across it.
        need += ACanvas.TextHeight(TitleText()) + FTitleMargin.ValuePix(LengthFactor());
    }
    const std::int32_t old = margin.MarginAutoVal();
    if (margin.WysiwygMode() && margin.Scale() > 0) {
        // The need was measured in scaled pixels, while the margin holds its value unscaled: 60
        // pixels at a scale of 2 are stored as 30. The test for a scale above zero prevents a
        // division by zero.
        need = RoundHalfEven(need / margin.Scale());
    }
    margin.SetMarginAutoVal(need + (FAxisDirection == 0 ? ACanvas.TextHeight("A") : ACanvas.TextWidth("A")));

    const bool align = FAxisDirection == 0 ? PlotSettings.AlignPlotsVert() : PlotSettings.AlignPlotsHorz();
    // FAligning is set while the other plot's axis is asking for this one's size. Without that
    // test the two axes would call each other without end.
    if (align && PlotSettings.Plot2 != nullptr && !FAligning) {
        return AlignMargins(PlotSettings, old);
    }
    return old != margin.MarginAutoVal();
}

// Lets the other plot size its margin, then raises the smaller of the two to the larger so that
// the plot boxes line up. For a vertical axis the result says at once which side was changed: true
// for ours, false for theirs. In the other cases it compares ours with the value before.
bool TvbkLogLinAxis::AlignMargins(TvbkPlotSettings& PlotSettings, std::int32_t Old)
{
    TvbkPlotTarget& other = *PlotSettings.Plot2;
    TvbkPlotSettings& otherSettings = other.PlotSettings();
    TvbkLogLinAxis& otherAxis = FAxisDirection == 0 ? other.XAxis() : other.YAxis();
    // A factor of zero would make a margin that is not in pixels count as 0 in the comparison
    // below, so it is borrowed from this plot.
    if (FAxisDirection == 1 && otherSettings.XLeft().ConvFactor == 0) {
        otherSettings.XLeft().ConvFactor = PlotSettings.XLeft().ConvFactor;
    }
    {
        // The other plot sizes its own margin without aligning back.
        const TFlagScope scope(otherAxis.FAligning);
        otherAxis.CheckMargins(other.CurrentCanvas(), otherSettings);
    }
    TvbkMarginValue& ours = FAxisDirection == 0 ? PlotSettings.YBottom() : PlotSettings.XLeft();
    TvbkMarginValue& theirs = FAxisDirection == 0 ? otherSettings.YBottom() : otherSettings.XLeft();
    const std::int32_t a = AutoValPix(ours);
    const std::int32_t b = AutoValPix(theirs);
    if (a < b) {
        ours.SetMarginAutoVal(b);
        if (FAxisDirection == 1) {
            return true;
        }
    } else if (b < a) {
        theirs.SetMarginAutoVal(a);
        if (FAxisDirection == 1) {
            return false;
        }
    }
    return Old != ours.MarginAutoVal();
}

// Picks limits, spacing, minor count and decimals to suit data from kMin to kMax. A logarithmic
// axis moves its limits to a digit times a power of ten; a linear one leaves the choice to the
// scale helpers.
void TvbkLogLinAxis::SetAutoMaxMin(double kMax, double kMin)
{
    if (FAxisType.Value() == atLog) {
        std::int32_t pmin = 0, qmin = 0, pmax = 0, qmax = 0;
        LeadingDigit(kMin, pmin, qmin);
        LeadingDigit(kMax, pmax, qmax);
        FcMax.SetValue(pmax * Pow10i(qmax));
        // With pmin = 3 and qmin = -2 the minimum becomes 0.02, and the labels get 2 decimals,
        // just enough to show it. With qmin at 0 or more the decimals stay as they are.
        FcMin.SetValue((pmin - 1) * Pow10i(qmin));
        if (qmin < 0) {
            FLabelNumDec.SetValue(-qmin);
        }
        FMajorTickSpace.SetValue((kMax - kMin) / 10);
        FMinorTickPrMajor.SetValue(8);
        return;
    }
    double mn = kMin, mx = kMax, step = 0;
    std::int32_t count = 0;
    std::int32_t minor = FMinorTickPrMajor.IntValue();
    std::int32_t decimals = FLabelNumDec.IntValue();
    // Passed to the scale helpers, and true for the vertical axis only.
    const bool widen = FAxisDirection == 1;
    if (FLabelType.Value() == ltTimeAxis) {
        TTimeOptions options = TimeOptions;
        TimeAxisScale(mn, mx, step, count, minor, decimals, options, widen);
        TimeOptions = options;
    } else {
        // The helper works on its arguments in place, so the locals start with the data range and
        // the present settings and are written back together below. The count of steps is not
        // kept.
        NiceAxisScale(mn, mx, step, count, minor, decimals, widen);
    }
    FcMax.SetValue(mx);
    FcMin.SetValue(mn);
    FLabelNumDec.SetValue(decimals);
    FMajorTickSpace.SetValue(step);
    FMinorTickPrMajor.SetValue(minor);
}

void TvbkLogLinAxis::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    TvbkAxisTickGrid::SaveToIni(Section, Ini);
    FAxisType.SaveToIni(Section, "AT", Ini);
    for (int o = toDays; o <= toMSec; ++o) {
        // The number in the key is the option's position in the enumeration plus one, so a change
        // in the order of TTimeOption would give stored entries another meaning.
        Ini.WriteBool(Section, "TO_" + std::to_string(o + 1), HasTimeOpt(TimeOptions, static_cast<TTimeOption>(o)));
    }
}

template <class TIni>
void TvbkLogLinAxis::LoadLogLinItems(const std::string& Section, TIni& Ini)
{
    LoadValue(FAxisType, Section, "AT", Ini);
    // The set is built up from nothing, while the present options serve as the defaults. An entry
    // that reads false therefore really clears its option.
    TTimeOptions options = 0;
    for (int o = toDays; o <= toMSec; ++o) {
        const TTimeOption opt = static_cast<TTimeOption>(o);
        if (Ini.ReadBool(Section, "TO_" + std::to_string(o + 1), HasTimeOpt(TimeOptions, opt))) {
            options |= TimeOpt(opt);
        }
    }
    TimeOptions = options;
}

void TvbkLogLinAxis::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& Ini)
{
    TvbkAxisTickGrid::LoadFromIni(Section, Ini);
    // Follows the base load, which throws on values that are not finite; the axis type and time
    // options then stay as they were.
    LoadLogLinItems(Section, Ini);
}

void TvbkLogLinAxis::LoadFromIniCrypt(const std::string& Section, const TvbkIniFile& Ini)
{
    TvbkAxisTickGrid::LoadFromIniCrypt(Section, Ini);
    LoadLogLinItems(Section, Ini);
}

void TvbkLogLinAxis::SaveToFile(std::ostream& F) const
{
    // The base record comes first, then the axis type and one byte of time options. LoadFromFile
    // depends on this order.
    TvbkAxisTickGrid::SaveToFile(F);
    FAxisType.SaveToFile(F);
    vbkWriteU8(F, TimeOptions);
}

void TvbkLogLinAxis::LoadFromFile(std::istream& F)
{
    TvbkAxisTickGrid::LoadFromFile(F);
    FAxisType.LoadFromFile(F);
    // Bits beyond toMSec have no meaning.
    TimeOptions = static_cast<TTimeOptions>(vbkReadU8(F) & 0x1F);
}
