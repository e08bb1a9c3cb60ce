#include "CvbkCalcWarningHandler.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

std::string Tr(const char* MsgId)
{
    return vbkGetText(MsgId);
}

// A number with Decimals decimals and the user's separator. Magnitudes of
// 1e15 and more (among them the failure value of a conversion) and values
// that are not finite are written in the general form, as the fixed form
// would spell out hundreds of digits.
std::string NumberText(double Value, int Decimals)
{
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    if (!std::isfinite(Value) || std::fabs(Value) >= 1e15)
        return vbkFormatGeneral(Value, separator);
    return vbkFormatFixed(Value, Decimals, separator);
}

// A unit label; "-" where the unit system has none to give.
std::string UnitLabel(const std::string& UnitStr)
{
    return UnitStr.empty() ? "-" : UnitStr;
}

// Label " = " value " " unit, the label translated, the value with one decimal.
std::string ValueLine(const char* Label, double Value, const std::string& UnitStr)
{
    return Tr(Label) + " = " + NumberText(Value, 1) + " " + UnitLabel(UnitStr);
}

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
std::string FormatMessage(const std::string& Fmt, std::initializer_list<TFormatArg> Args)
{
    std::string out;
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
        std::size_t j = i + 1;
        const bool left = j < Fmt.size() && Fmt[j] == '-';
        if (left)
            ++j;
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
            if (precision < 0)
                precision = 0;
        }
        const char type =
            j < Fmt.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(Fmt[j]))) : '\0';
        std::string text;
        bool done = false;
        if (arg != Args.end()) {
            if (type == 'd' && arg->Kind == TFormatArg::Integer) {
                text = std::to_string(arg->I);
                done = true;
            } else if (type == 'f' && arg->Kind == TFormatArg::Float) {
                text = NumberText(arg->F, precision < 0 ? 2 : std::min(precision, 18));
                done = true;
            } else if (type == 's' && arg->Kind == TFormatArg::Text) {
                text = arg->S;
                done = true;
            }
        }
        if (!done) {
            out += Fmt[i++];
            continue;
        }
        ++arg;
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

TvbkCalcWarningHandler::TvbkCalcWarningHandler(TvbkPackSystem& ASystem)
    : FTimeHandler(std::make_unique<TvbkCalcTimeHandler>()),
      FSystem(&ASystem),
      FCalcWarnings(std::make_unique<TvbkCalcWarningList>())
{
}

TvbkCalcWarningHandler::~TvbkCalcWarningHandler() = default;

TvbkCalcWarning& TvbkCalcWarningHandler::AddWarning(TvbkCalculateWarning Kind, bool TransC)
{
    const TvbkCalcTimeHandler& time = *FTimeHandler;
    auto warning = std::make_unique<TvbkCalcWarning>(
        Kind, static_cast<std::uint16_t>(time.CurYear()), static_cast<std::uint16_t>(time.CurMonth()),
        static_cast<std::uint16_t>(time.CurDay()), static_cast<std::uint16_t>(time.CurHour()), TransC);
    TvbkCalcWarning& added = *warning;
    FCalcWarnings->Add(std::move(warning));
    return added;
}

std::string TvbkCalcWarningHandler::StageName(bool IsLT) const
{
    return FSystem->SystemName() + "." + Tr(IsLT ? "LT" : "MT");
}

void TvbkCalcWarningHandler::AddEtaTCorrected(const TvbkPackResults& Results, double DTshTotK, double EtaT,
                                              bool TransC)
{
    TvbkStringList& lines = AddWarning(cwEtaTCorrected, TransC).WarnStringsL();
    lines.Add(Tr("Efficiency of suction gas heat exchanger, eta_T, corrected."));
    lines.Add(FormatMessage(Tr("For specified total superheat of %10.1f %s the evaporator outlet will be "
                               "two-phase for eta_T = %10.2f."),
                            {TemperatureDiffFromSI(DTshTotK), UnitLabel(TemperatureDiffUnitStr()), EtaT}));
    lines.Add(FormatMessage(Tr("Corrected eta_T to %10.2f so evaporator outlet is saturated gas."),
                            {Results.EtaTCalc}));
}

void TvbkCalcWarningHandler::CheckEnvelopes(const TvbkCompressorPackModel& Pack)
{
    for (int i = 0; i < Pack.NComp(); ++i) {
        if (!Pack.GetOutsideEnvelope(i))
            continue;
        const TvbkCompressorPolynomial& poly = Pack.GetCompressor(i).CompressorPoly();
        const bool transcritical = poly.Transcritical();
        const TOutsideEnvelopeTeTc point = Pack.GetOutsideEnvelopeTeTc(i);
        TvbkCalcWarning& warning = AddWarning(cwOutsideEnvelope, transcritical);
        TvbkStringList& lines = warning.WarnStringsL();
        lines.Add(FormatMessage(Tr("Calculation outside application envelope for compressor %d:"), {i + 1}));
        lines.Add("   " + poly.Manufacturer() + " " + poly.Name());
        warning.Te = TemperatureFromSI(point[0] + 273.15);
        warning.Tc =
            transcritical ? PressureFromSI(point[1] * 100000.0) : TemperatureFromSI(point[1] + 273.15);
        warning.Envelope().Assign(poly.Envelope());
        lines.Add(ValueLine("Te", warning.Te, TemperatureUnitStr()));
        if (transcritical)
            lines.Add(ValueLine("Pgc", warning.Tc, PressureUnitStr()));
        else
            lines.Add(ValueLine("Tc", warning.Tc, TemperatureUnitStr()));
    }
}

void TvbkCalcWarningHandler::HandleRefrigerationWarnings(TvbkPackResults& Results,
                                                         const TvbkCompressorPackModel& Pack,
                                                         const TvbkSuctionSide& SucSide, TWarnings Warnings,
                                                         double QeMech, bool IsLT)
{
    if (!Warnings.Empty()) {
        // The values taken before any flag marks the result, so that every
        // warning of the hour shows them as calculated; their lines written
        // once, for the first warning that shows them (most flags of an
        // hour give no warning of this kind).
        const double tambShown = TemperatureFromSI(Results.TAmbCalc);
        const double qeShown = CoolingCapacityFromSI(Results.Qe);
        const double demandShown = CoolingCapacityFromSI(QeMech);
        std::vector<std::string> valueLines;
        const bool transC = Pack.Transcritical();
        auto add = [&](TvbkCalculateWarning Kind, std::vector<std::string> Head,
                       std::vector<std::string> Tail) {
            TvbkStringList& lines = AddWarning(Kind, transC).WarnStringsL();
            for (std::string& line : Head)
                lines.Add(std::move(line));
            if (valueLines.empty())
                valueLines = {ValueLine("TAmb", tambShown, TemperatureUnitStr()),
                              ValueLine("Qe_delivered", qeShown, CoolingCapacityUnitStr()),
                              ValueLine("Qe_required_mech", demandShown, CoolingCapacityUnitStr())};
            for (const std::string& line : valueLines)
                lines.Add(line);
            for (std::string& line : Tail)
                lines.Add(std::move(line));
        };
        auto addText = [&](TvbkCalculateWarning Kind, const char* Text) {
            AddWarning(Kind, transC).WarnStringsL().Add(Tr(Text));
        };

        if (Warnings.Contains(wCapTooLow))
            add(cwCapToLow, {Tr("Required cooling capacity cannot be delivered by") + " " + StageName(IsLT)},
                {Tr("You need more compressor capacity")});
        if (Warnings.Contains(wTeNotFound)) {
            add(cwTeNotFound, {Tr("Cannot find Te")}, {Tr("Calculation is disregarded.")});
            Results.Qe = -1;
        }
        if (Warnings.Contains(wTcNotFound)) {
            add(cwTcNotFound, {Tr("Cannot find Tc when max condenser capacity is 100%.")},
                {Tr("You need more condenser capacity"), Tr("Calculation is disregarded.")});
            Results.Qe = -1;
        }
        if (Warnings.Contains(wEtaTCorrected))
            AddEtaTCorrected(Results, SucSide.DTshTot.GetSIValue(), SucSide.EtaT.GetSIValue(), transC);
        if (Warnings.Contains(wEjectorNotSolved))
            addText(cwEjectorNotSolved,
                    "Maximum number of iterations was succeeded for the ejector "
                    "efficiency/pressure lift/entrainment iterations");
        if (Warnings.Contains(wEjectorTLigNotSolved))
            addText(cwEjectorTLigNotSolved,
                    "LT/MT liquid temperature not solved. LT liquid not equal to MT liquid of the flash gas "
                    "receiver");
        if (Warnings.Contains(wEjectorLTflowIntoEjecSuc))
            addText(
                cwEjectorLTflowIntoEjecSuc,
                "Reversed flow from the LT compressor into the ejector suction. May cause high MT suction "
                "temperatures");
        if (Warnings.Contains(wNotCalculated)) {
            add(cwNotCalculated, {Tr("Cannot calculate the operating point of") + " " + StageName(IsLT)},
                {Tr("Calculation is disregarded.")});
            Results.Qe = -1;
        }
    }
    CheckEnvelopes(Pack);
}

void TvbkCalcWarningHandler::HandleHeatingWarnings(TvbkPackResults& Results,
                                                   const TvbkCompressorPackModel& Pack,
                                                   const TvbkSuctionSideHP& SucSide,
                                                   const TvbkDischargeSideHP& /*DiscSide*/,
                                                   TWarnings Warnings, double QcReq, double QcBackupDel,
                                                   double QeReq, bool IsLT, bool PackRunning)
{
    if (!Warnings.Empty()) {
        // The values of the block, taken before any flag marks the result;
        // the block written for the first warning that shows it.
        const bool ambientSource =
            SucSide.EvaporatorType == etGroundEvaporator || SucSide.EvaporatorType == etAirEvaporator;
        const double tamb = ambientSource ? Results.TAmbCalc : Results.EvapAmb.Tdry + 273.15;
        const double tambShown = TemperatureFromSI(tamb);
        const double qcShown = HeatingCapacityFromSI(Results.Qc + QcBackupDel);
        const double qcAuxShown = HeatingCapacityFromSI(QcBackupDel);
        const double qcReqShown = HeatingCapacityFromSI(QcReq);
        const double qeShown = CoolingCapacityFromSI(Results.Qe);
        const double qeReqShown = CoolingCapacityFromSI(QeReq);
        std::vector<std::string> block;
        const bool transC = Pack.Transcritical();
        auto add = [&](TvbkCalculateWarning Kind, const std::string& Head, std::vector<std::string> Tail) {
            TvbkStringList& lines = AddWarning(Kind, transC).WarnStringsL();
            lines.Add(Head);
            if (block.empty()) {
                block = {ValueLine("TAmb", tambShown, TemperatureUnitStr()),
                         ValueLine("Qc_delivered", qcShown, HeatingCapacityUnitStr()),
                         ValueLine("Qc_delivered_aux", qcAuxShown, HeatingCapacityUnitStr()),
                         ValueLine("Qc_required", qcReqShown, HeatingCapacityUnitStr())};
                if (QeReq >= 0) {
                    block.push_back(ValueLine("Qe_delivered", qeShown, CoolingCapacityUnitStr()));
                    block.push_back(ValueLine("Qe_required", qeReqShown, CoolingCapacityUnitStr()));
                }
            }
            for (const std::string& line : block)
                lines.Add(line);
            for (std::string& line : Tail)
                lines.Add(std::move(line));
        };
        auto disregard = [&]() {
            Results.Qc = -1;
            Results.Qe = -1;
        };
        auto addPinch = [&](TvbkCalculateWarning Kind, const char* Text) {
            TvbkStringList& lines = AddWarning(Kind, transC).WarnStringsL();
            lines.Add(Tr(Text));
            lines.Add(FormatMessage(
                Tr("Final pinch temperature = %10.2f %s."),
                {TemperatureDiffFromSI(Results.dTinnerPP), UnitLabel(TemperatureDiffUnitStr())}));
        };

        if (Warnings.Contains(wCapTooLow))
            add(cwCapToLow, Tr("Required capacity cannot be delivered by") + " " + StageName(IsLT),
                {Tr("You need more compressor or auxiliary heater capacity")});
        if (Warnings.Contains(wTeNotFound)) {
            add(cwTeNotFound, Tr("Cannot find Te"), {Tr("Calculation is disregarded.")});
            disregard();
        }
        if (Warnings.Contains(wTcNotFound)) {
            add(cwTcNotFound, Tr("Cannot find Tc."),
                {Tr("You need more condenser capacity"), Tr("Calculation is disregarded.")});
            disregard();
        }
        if (Warnings.Contains(wEtaTCorrected))
            AddEtaTCorrected(Results, SucSide.DTshTot.GetSIValue(), SucSide.EtaT.GetSIValue(), transC);
        if (Warnings.Contains(wDTscNotSolved)) {
            TvbkStringList& lines = AddWarning(cwDTscNotSolved, transC).WarnStringsL();
            lines.Add(Tr("Liquid subcooling did not converge while iterating liquid mass flow rate"));
            lines.Add(FormatMessage(Tr("Final liquid subcooling = %10.2f %s."),
                                    {TemperatureDiffFromSI(Results.TcCalc - Results.TLiquid),
                                     UnitLabel(TemperatureDiffUnitStr())}));
        }
        if (Warnings.Contains(wInnerPinchNotSolved))
            addPinch(cwInnerPinchNotSolved, "Internal pinch calculation failed");
        if (Warnings.Contains(wInnerPinchTooLow))
            addPinch(cwInnerPinchTooLow,
                     "Internal pinch temperature too low, try to increase DT and/or DTgo, or dimensioning "
                     "capacity");
        if (Warnings.Contains(wTcAndCapNotFound)) {
            add(cwTcAndCapNotFound, Tr("Cannot find Tc and variable speed drive capacity."),
                {Tr("Calculation is disregarded.")});
            disregard();
        }
        if (Warnings.Contains(wTeAndDriveNotFound)) {
            add(cwTeAndDriveNotFound, Tr("Cannot find Te and variable speed drive capacity"),
                {Tr("Calculation is disregarded.")});
            disregard();
        }
        if (Warnings.Contains(wNotCalculated)) {
            add(cwNotCalculated, Tr("Cannot calculate the operating point of") + " " + StageName(IsLT),
                {Tr("Calculation is disregarded.")});
            disregard();
        }
    }
    if (PackRunning)
        CheckEnvelopes(Pack);
}
