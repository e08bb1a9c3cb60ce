/*
 * Writes the text lines of a calculation warning in two stages. CurrentCalcWarningTexts takes a
 * snapshot of the system name, decimal separator, unit labels and translated messages, and hands
 * back the previous snapshot while its name, separator and labels still match.
 * FormatCalcWarningLines later builds the lines from such a snapshot and the values stored with
 * the warning, so a change of units in between does not alter them. The values arrive already
 * converted to display units and are read by position, with a meaning that depends on the kind of
 * warning. FormatMessage fills the messages that contain format specifiers.
 */
#include "CvbkCalcWarningTexts.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

using M = TvbkCalcWarningMessage;

// The English messages, by TvbkCalcWarningMessage.
constexpr const char* MessageIds[] = {
    "Required cooling capacity cannot be delivered by",
    "Required capacity cannot be delivered by",
    "You need more compressor capacity",
    "You need more compressor or auxiliary heater capacity",
    "Cannot find Te",
    "Cannot find Tc when max condenser capacity is 100%.",
    "Cannot find Tc.",
    "You need more condenser capacity",
    "Calculation is disregarded.",
    "Efficiency of suction gas heat exchanger, eta_T, corrected.",
    "For specified total superheat of %10.1f %s the evaporator outlet will be two-phase for eta_T = %10.2f.",
    "Corrected eta_T to %10.2f so evaporator outlet is saturated gas.",
    ("Maximum number of iterations was succeeded for the ejector efficiency/pressure lift/entrainment "
     "iterations"),
    "LT/MT liquid temperature not solved. LT liquid not equal to MT liquid of the flash gas receiver",
    "Reversed flow from the LT compressor into the ejector suction. May cause high MT suction temperatures",
    "Liquid subcooling did not converge while iterating liquid mass flow rate",
    "Final liquid subcooling = %10.2f %s.",
    "Internal pinch calculation failed",
    "Internal pinch temperature too low, try to increase DT and/or DTgo, or dimensioning capacity",
    "Final pinch temperature = %10.2f %s.",
    "Cannot find Tc and variable speed drive capacity.",
    "Cannot find Te and variable speed drive capacity",
    "Cannot calculate the operating point of",
    "Calculation outside application envelope for compressor %d:",
    "TAmb",
    "Qe_delivered",
    "Qe_required_mech",
    "Qe_required",
    "Qc_delivered",
    "Qc_delivered_aux",
    "Qc_required",
    "Te",
    "Tc",
    "Pgc",
    "LT",
    "MT",
};
// Catches a missing or surplus entry but not a wrong order: the table is indexed by the
// enumeration, so two swapped entries would compile and show the wrong text.
static_assert(std::size(MessageIds) == CalcWarningMessageCount);

// A number with Decimals decimals and the separator. Magnitudes of 1e15
// and more (among them the failure value of a conversion) and values that
// are not finite are written in the general form, as the fixed form would
// spell out hundreds of digits.
std::string NumberText(double Value, int Decimals, char Separator)
{
    if (!std::isfinite(Value) || std::fabs(Value) >= 1e15)
        return vbkFormatGeneral(Value, Separator);
    return vbkFormatFixed(Value, Decimals, Separator);
}

// A unit label; "-" where the unit system has none to give.
std::string UnitLabel(const std::string& UnitStr)
{
    return UnitStr.empty() ? "-" : UnitStr;
}

// Label " = " value " " unit, the label translated, the value with one decimal.
std::string ValueLine(const std::string& Label, double Value, const std::string& UnitStr, char Separator)
{
    return Label + " = " + NumberText(Value, 1, Separator) + " " + UnitLabel(UnitStr);
}

// One argument of FormatMessage, tagged with its type so that a specifier can be checked against
// it. The constructors must stay non-explicit, because callers pass braced lists of plain numbers
// and strings. An int is tagged Integer and therefore does not satisfy %f.
struct TFormatArg {
    TFormatArg(int Value) : Kind(Integer), I(Value) {}
    TFormatArg(double Value) : Kind(Float), F(Value) {}
    TFormatArg(std::string Value) : Kind(Text), S(std::move(Value)) {}

    enum { Integer, Float, Text } Kind;
    int I = 0;
    double F = 0.0;
    std::string S;
};

// Fills the specifiers %d, %s and %f of a translated message, with flag
// "-" (left-justified), width and precision ("%10.2f"), and "%%". The
// message comes from a catalogue: a specifier that does not match its
// argument, or has none left, is copied as it stands instead of being
// trusted.
std::string FormatMessage(const std::string& Fmt, char Separator, std::initializer_list<TFormatArg> Args)
{
    std::string out;
    // Moves on only when a specifier has been filled, so a specifier that does not fit leaves the
    // argument for the next one.
    auto arg = Args.begin();
    std::size_t i = 0;
    while (i < Fmt.size()) {
        if (Fmt[i] != '%') {
            out += Fmt[i++];
            continue;
        }
        if (i + 1 < Fmt.size() && Fmt[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // The scan runs ahead with j while i stays on the percent sign, so that an unusable
        // specifier can still be copied from its start. For "%10.2f" it finds width 10, precision
        // 2 and type f.
        std::size_t j = i + 1;
        const bool left = j < Fmt.size() && Fmt[j] == '-';
        if (left)
            ++j;
        // Leaves -1 when there is no digit, which tells a missing number from a zero. The limit on
        // j - i stops reading at the seventh character after the percent sign, so a number has at
        // most seven digits and cannot overflow an int. A further digit is then taken as the type,
        // matches nothing, and the specifier is copied unfilled.
        auto readNumber = [&](int& N) {
            N = -1;
            while (j < Fmt.size() && std::isdigit(static_cast<unsigned char>(Fmt[j])) && j - i < 8) {
                N = (N < 0 ? 0 : N * 10) + (Fmt[j] - '0');
                ++j;
            }
        };
        int width = -1;
        int precision = -1;
        readNumber(width);
        if (j < Fmt.size() && Fmt[j] == '.') {
            ++j;
            readNumber(precision);
            // A point without digits, as in "%.f", means no decimals. Without a point the
            // precision stays -1 and becomes two decimals below.
            if (precision < 0)
                precision = 0;
        }
        // A message that ends inside a specifier gets type '\0', which matches no argument.
        // Capital letters are accepted like small ones.
        const char type =
            j < Fmt.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(Fmt[j]))) : '\0';
        std::string text;
        bool done = false;
        if (arg != Args.end()) {
            if (type == 'd' && arg->Kind == TFormatArg::Integer) {
                text = std::to_string(arg->I);
                done = true;
            } else if (type == 'f' && arg->Kind == TFormatArg::Float) {
                text = NumberText(arg->F, precision < 0 ? 2 : std::min(precision, 18), Separator);
                done = true;
            } else if (type == 's' && arg->Kind == TFormatArg::Text) {
                text = arg->S;
                done = true;
            }
        }
        if (!done) {
            // Copies just the percent sign; the following characters then pass through the loop as
            // ordinary text.
            out += Fmt[i++];
            continue;
        }
        ++arg;
        // Pads but never cuts: 5.04 under "%10.1f" becomes "5.0" behind seven blanks. The width
        // counts bytes, so a multi-byte character takes up more than one place.
        if (width > static_cast<int>(text.size())) {
            const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
        i = j + 1;
    }
    return out;
}

}  // namespace

// Last may be null, as it is for the first warning of a run; a new snapshot is then built.
std::shared_ptr<const TvbkCalcWarningTexts> CurrentCalcWarningTexts(
    const std::string& SystemName, std::shared_ptr<const TvbkCalcWarningTexts> Last)
{
    TvbkCalcWarningTexts now;
    now.SystemName = SystemName;
    now.DecimalSeparator = vbkUserFormatSettings().DecimalSeparator;
    now.TemperatureUnit = TemperatureUnitStr();
    now.TemperatureDiffUnit = TemperatureDiffUnitStr();
    now.PressureUnit = PressureUnitStr();
    now.CoolingCapacityUnit = CoolingCapacityUnitStr();
    now.HeatingCapacityUnit = HeatingCapacityUnitStr();
    // Compared before any message is looked up, so an unchanged snapshot costs no translation. A
    // label added to the snapshot has to be compared here too, or the old texts would be returned
    // after it changed.
    if (Last && Last->SystemName == now.SystemName && Last->DecimalSeparator == now.DecimalSeparator &&
        Last->TemperatureUnit == now.TemperatureUnit &&
        Last->TemperatureDiffUnit == now.TemperatureDiffUnit && Last->PressureUnit == now.PressureUnit &&
        Last->CoolingCapacityUnit == now.CoolingCapacityUnit &&
        Last->HeatingCapacityUnit == now.HeatingCapacityUnit)
        return Last;
    for (std::size_t i = 0; i < CalcWarningMessageCount; ++i)
        now.Messages[i] = vbkGetText(MessageIds[i]);
    // A new object is made and the old one is left untouched, since earlier warnings may still
    // share it.
    return std::make_shared<const TvbkCalcWarningTexts>(std::move(now));
}

// Appends to Lines without clearing it. Source.Texts must be set, as it is dereferenced at once.
void FormatCalcWarningLines(const TvbkCalcWarningSource& Source, TvbkStringList& Lines)
{
    const TvbkCalcWarningTexts& texts = *Source.Texts;
    const char separator = texts.DecimalSeparator;
    const auto& v = Source.Values;
    auto msg = [&](TvbkCalcWarningMessage Id) -> const std::string& {
        return texts.Messages[static_cast<std::size_t>(Id)];
    };
    auto value = [&](TvbkCalcWarningMessage Label, double Value, const std::string& UnitStr) {
        return ValueLine(msg(Label), Value, UnitStr, separator);
    };
    // Joins the head, the system name and the stage: for the low stage of a system named Shop the
    // line ends in "Shop.LT" in English.
    auto stage = [&](TvbkCalcWarningMessage Head) {
        return msg(Head) + " " + texts.SystemName + "." + msg(Source.IsLT ? M::LT : M::MT);
    };
    // The head line, the stage's value block, the tail lines.
    auto withBlock = [&](const std::string& Head, std::initializer_list<TvbkCalcWarningMessage> Tail) {
        Lines.Add(Head);
        // The two layouts share only index 0. Index 1 is the delivered heat for a heat pump but
        // the delivered cooling for a refrigeration pack, so Source.HeatPump must match the
        // handler that filled the values.
        if (Source.HeatPump) {
            Lines.Add(value(M::TAmb, v[0], texts.TemperatureUnit));
            Lines.Add(value(M::QcDelivered, v[1], texts.HeatingCapacityUnit));
            Lines.Add(value(M::QcDeliveredAux, v[2], texts.HeatingCapacityUnit));
            Lines.Add(value(M::QcRequired, v[3], texts.HeatingCapacityUnit));
            if (Source.WithEvaporator) {
                Lines.Add(value(M::QeDelivered, v[4], texts.CoolingCapacityUnit));
                Lines.Add(value(M::QeRequired, v[5], texts.CoolingCapacityUnit));
            }
        } else {
            Lines.Add(value(M::TAmb, v[0], texts.TemperatureUnit));
            Lines.Add(value(M::QeDelivered, v[1], texts.CoolingCapacityUnit));
            Lines.Add(value(M::QeRequiredMech, v[2], texts.CoolingCapacityUnit));
        }
        for (TvbkCalcWarningMessage line : Tail)
            Lines.Add(msg(line));
    };
    // A text and the final temperature difference of an iteration.
    auto withFinal = [&](TvbkCalcWarningMessage Text, TvbkCalcWarningMessage Final) {
        Lines.Add(msg(Text));
        // The arguments are a number and then a text, as in "%10.2f %s". In a translation that
        // puts %s first, that specifier stays unfilled, because arguments are taken strictly in
        // order.
        Lines.Add(FormatMessage(msg(Final), separator, {v[0], UnitLabel(texts.TemperatureDiffUnit)}));
    };

    switch (Source.Kind) {
        case cwCapToLow:
            // The line about a disregarded calculation is absent here, since the handler keeps the
            // capacities of such an hour.
            if (Source.HeatPump)
                withBlock(stage(M::RequiredCapacity), {M::MoreCompressorsOrAux});
            else
                withBlock(stage(M::RequiredCooling), {M::MoreCompressors});
            break;
        case cwTeNotFound:
            withBlock(msg(M::CannotFindTe), {M::Disregarded});
            break;
        case cwTcNotFound:
            // The refrigeration head speaks of a condenser at 100% capacity, the heat-pump head
            // does not; the advice below it is the same.
            withBlock(msg(Source.HeatPump ? M::CannotFindTc : M::CannotFindTcFullCondenser),
                      {M::MoreCondenser, M::Disregarded});
            break;
        case cwTcAndCapNotFound:
            withBlock(msg(M::TcAndCapNotFound), {M::Disregarded});
            break;
        case cwTeAndDriveNotFound:
            withBlock(msg(M::TeAndDriveNotFound), {M::Disregarded});
            break;
        case cwNotCalculated:
            withBlock(stage(M::CannotCalculate), {M::Disregarded});
            break;
        case cwEtaTCorrected:
            Lines.Add(msg(M::EtaTCorrected));
            // An efficiency of 0.4 under "%10.2f" appears as "0.40" behind six blanks.
            Lines.Add(FormatMessage(msg(M::EtaTSuperheat), separator,
                                    {v[0], UnitLabel(texts.TemperatureDiffUnit), v[1]}));
            Lines.Add(FormatMessage(msg(M::EtaTCorrectedTo), separator, {v[2]}));
            break;
        case cwEjectorNotSolved:
            Lines.Add(msg(M::EjectorNotSolved));
            break;
        case cwEjectorTLigNotSolved:
            Lines.Add(msg(M::EjectorTLigNotSolved));
            break;
        case cwEjectorLTflowIntoEjecSuc:
            Lines.Add(msg(M::EjectorLTflowIntoEjecSuc));
            break;
        case cwDTscNotSolved:
            withFinal(M::DTscNotSolved, M::FinalSubcooling);
            break;
        case cwInnerPinchNotSolved:
            withFinal(M::InnerPinchNotSolved, M::FinalPinch);
            break;
        case cwInnerPinchTooLow:
            withFinal(M::InnerPinchTooLow, M::FinalPinch);
            break;
        case cwOutsideEnvelope:
            Lines.Add(FormatMessage(msg(M::OutsideEnvelope), separator, {Source.CompressorNo}));
            Lines.Add(Source.Compressor);
            Lines.Add(value(M::Te, v[0], texts.TemperatureUnit));
            // The second value is a gas cooler pressure for a transcritical compressor and a
            // condensing temperature otherwise, so label and unit must change together.
            // CheckEnvelopes makes the same choice when it stores the value.
            if (Source.Transcritical)
                Lines.Add(value(M::Pgc, v[1], texts.PressureUnit));
            else
                Lines.Add(value(M::Tc, v[1], texts.TemperatureUnit));
            break;
        // These kinds add no lines. They are listed instead of using a default label, so that a
        // compiler can warn when a new kind is not handled.
        case cwNone:
        case cwFlashGas:
        case cwParallelCap:
            break;
    }
}
