/*
 * Collects, as readable messages, the stored inputs that a calculation could not work with. The
 * system type decides which packs, and which of their sides, are read. TPackChecker puts system
 * and pack in front of each message and appends it to the caller's list, so a finding does not end
 * the check. The pack checks compare loads, powers and temperatures with fixed bounds and with
 * each other, then try the compressor data at a grid of points. Several systems can be checked on
 * parallel threads, which share the critical temperatures found under a lock.
 */
#include "CvbkProjectInputChecks.h"

#include "CRefrigWrapper.h"
#include "CvbkCalcInputChecks.h"
#include "CvbkParallelRuns.h"
#include "CvbkYearCalculator.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Base.StringUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr double Kelvin = 273.15;

std::string Tr(const char* MsgId)
{
    return vbkGetText(MsgId);
}

// A number as the messages show it: up to six significant digits.
std::string Shown(double Value)
{
    // Handled apart because the C library's own spelling of NaN and infinity differs between
    // platforms.
    if (std::isnan(Value))
        return "NaN";
    if (std::isinf(Value))
        return Value > 0 ? "infinite" : "-infinite";
    char text[32];
    // Figures from a million on turn to exponent form, so 1000000 reads 1e+06; even the longest
    // result fits the 32 characters.
    std::snprintf(text, sizeof text, "%.6g", Value);
    return text;
}

std::string CompressorName(const TvbkCompressorPolynomial& Poly)
{
    return Poly.Manufacturer().empty() ? Poly.Name() : Poly.Manufacturer() + " " + Poly.Name();
}

// Where the stored values that are no numbers at all are also collected,
// while ProjectValuesThatAreNoNumbers asks for them; none otherwise.
thread_local std::vector<std::string>* tNotNumbers = nullptr;

// The messages of one pack of one system, each starting with the system and
// the pack.
class TPackChecker {
public:
    // Keeps a reference to AProblems, so the list must outlive the checker. The prefix reads like:
    // System "A", MT pack: .
    TPackChecker(const TvbkPackSystem& ASystem, const char* APack, std::vector<std::string>& AProblems)
        : FPrefix(Tr("System") + " \"" + ASystem.SystemName() + "\", " + Tr(APack) + ": "), FProblems(AProblems)
    {
    }

    void Add(const std::string& Field, const std::string& Problem)
    {
        FProblems.push_back(FPrefix + Field + ": " + Problem + ".");
    }
    // A stored value that is no number (NaN or infinite).
    void AddNotANumber(const std::string& Field, const std::string& Problem)
    {
        Add(Field, Problem);
        // Takes the message just appended, prefix included, so both lists hold the same text.
        if (tNotNumbers)
            tNotNumbers->push_back(FProblems.back());
    }

    // A value that must be finite and lie within [Min, Max] (SI units;
    // Unit and Offset turn the bounds into the message's figures).
    bool InRange(const char* Field, double Value, double Min, double Max, const char* Unit = "",
                 double Scale = 1.0, double Offset = 0.0)
    {
        // Tested first because NaN compares false with both bounds and would otherwise pass as in
        // range.
        if (!std::isfinite(Value)) {
            AddNotANumber(Tr(Field), Tr("the value") + " " + Shown(Value) + " " + Tr("is not a number"));
            return false;
        }
        if (Value < Min || Value > Max) {
            // Shows value and bounds in the message's unit: a temperature of 500 K becomes 226.85
            // C, outside -150 C to 200 C.
            const auto shown = [&](double V) { return Shown(V * Scale + Offset) + (*Unit ? std::string(" ") + Unit : ""); };
            Add(Tr(Field), Tr("the value") + " " + shown(Value) + " " + Tr("lies outside") + " " + shown(Min) +
                               " " + Tr("to") + " " + shown(Max));
            return false;
        }
        return true;
    }
    bool Power(const char* Field, double W) { return InRange(Field, W, 0.0, MaxPower, "kW", 0.001); }
    bool Load(const char* Field, double W) { return InRange(Field, W, 0.0, MaxLoad, "kW", 0.001); }
    bool Temperature(const char* Field, double K)
    {
        // The scale stays 1 and the offset takes off 273.15; the value and both bounds are kelvin
        // up to this point.
        return InRange(Field, K, MinTemperature, MaxTemperature, "C", 1.0, -Kelvin);
    }
    bool TemperatureDiff(const char* Field, double K, double Min = 0.0)
    {
        return InRange(Field, K, Min, MaxTemperatureDiff, "K");
    }

    // The profile's stored values must be numbers, and those of a load
    // must not be negative.
    void ProfileValues(const char* Field, const TvbkGenericProfile& Profile, bool IsLoad)
    {
        for (std::int32_t i = 0; i < Profile.ItemCount(); ++i) {
            const double v = Profile.Item(i).Value;
            // A negative value counts only for a load; evaporating temperatures are asked no more
            // than to be finite.
            if (!std::isfinite(v) || (IsLoad && v < 0.0)) {
                const std::string problem = Tr("profile value") + " " + std::to_string(i + 1) + " (" + Shown(v) +
                                            ") " + Tr(IsLoad ? "is not a load" : "is not a number");
                // A load of -5 is a number, though a wrong one, so it goes to the problems but not
                // to the list of values that are no numbers.
                if (std::isfinite(v))
                    Add(Tr(Field), problem);
                else
                    AddNotANumber(Tr(Field), problem);
                // One message a profile is enough; a long profile of bad values would otherwise
                // fill the list.
                return;
            }
        }
    }

    static constexpr double MaxLoad = 1.0e9;  // W: a million kW
    static constexpr double MaxPower = 1.0e8;
    static constexpr double MinTemperature = Kelvin - 150.0;
    static constexpr double MaxTemperature = Kelvin + 200.0;
    static constexpr double MaxTemperatureDiff = 100.0;

private:
    std::string FPrefix;
    std::vector<std::string>& FProblems;
};

// The profile's values over the year; NaN where a lookup fails (the
// profile check names the field).
TvbkProfileYearValues SafeYearValues(const TvbkGenericProfile& Profile)
{
    try {
        return ProfileYearValues(Profile);
    } catch (const std::exception&) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN passes on as the year's figures, and the finite tests of the callers catch it, so a
        // failed lookup ends as a message rather than an exception.
        return {nan, nan, nan};
    }
}

// The critical temperature (K) of the refrigerant, 0 when it is not known;
// a known refrigerant is set up once a process (the check runs for every
// pack of every system before each run). One not known is asked again, as
// a fluid library may have come since.
double CriticalTemperature(const std::string& RNumber)
{
    // Shared by the whole process, and the checks of several systems may run on different threads,
    // so each access to the map takes this lock.
    static std::mutex lock;
    static std::map<std::string, double> known;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = known.find(RNumber);
        if (found != known.end())
            return found->second;
    }
    // The refrigerant is set up without holding the lock, so other threads are not held up
    // meanwhile. Two threads may then work out the same one; emplace keeps the first entry.
    double tCrit = 0.0;
    try {
        TRefrigerantWrapper refrig;
        refrig.SetRNumber(RNumber);
        if (refrig.RNumber() != "N/A")
            tCrit = refrig.TCK();
    } catch (const std::exception&) {
        // A refrigerant that raises ends like one that reads back as "N/A": 0, which the caller
        // reports as not known.
        tCrit = 0.0;
    }
    if (tCrit > 0.0) {
        std::lock_guard<std::mutex> guard(lock);
        known.emplace(RNumber, tCrit);
    }
    return tCrit;
}

// The points of the record's range at which its capacity and power must be
// positive: a grid over its envelope (the points inside it), or over the
// range its polynomial was made for when it has none.
void CheckRecord(TPackChecker& C, const std::string& Field, const TvbkCompressorPolynomial& Poly)
{
    // Coefficients come before the grid, as a single NaN among them could spoil the capacity or
    // power at every point. The first one found ends the check of this record.
    for (const TvbkCompressorPolyElement* element : {&Poly.QeElement(), &Poly.WElement()}) {
        const auto& coefficients = element->CoeffArrays();
        for (std::size_t step = 0; step < coefficients.size(); ++step)
            for (double c : coefficients[step])
                if (!std::isfinite(c)) {
                    C.Add(Field, Tr("its data hold a coefficient that is not a number"));
                    return;
                }
    }
    // A simple model is judged by its coefficients alone and is not tried on the grid.
    if (Poly.SimpleModel())
        return;
    const TvbkCompressorEnvelope& envelope = Poly.Envelope();
    // Fewer than three points enclose no area, so the range of the polynomial is used instead.
    const bool hasEnvelope = envelope.NumPoints() > 2;
    const double teMin = hasEnvelope ? envelope.TeMin() : Poly.TeMin();
    const double teMax = hasEnvelope ? envelope.TeMax() : Poly.TeMax();
    const double tcMin = hasEnvelope ? envelope.TcMin() : Poly.TcMin();
    const double tcMax = hasEnvelope ? envelope.TcMax() : Poly.TcMax();
    if (!(std::isfinite(teMin) && std::isfinite(teMax) && std::isfinite(tcMin) && std::isfinite(tcMax))) {
        C.Add(Field, Tr("its envelope is not a range"));
        return;
    }
    const int top = Poly.CapacitySteps();
    // Six intervals make seven values an axis, both ends included, so at most 49 points. A Te
    // range of -40 to 20 C is tried at -40, -30 and so on up to 20.
    constexpr int n = 6;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            // Here te is in C and tc in C or, for a transcritical record, in bar, as the message
            // below writes them; the pack checks work in kelvin.
            const double te = teMin + (teMax - teMin) * i / n;
            const double tc = tcMin + (tcMax - tcMin) * j / n;
            if (hasEnvelope && !envelope.PointInEnvelope(te, tc))
                continue;
            // The range is a rectangle, so it also holds points with condensing below evaporating.
            // At te 10 C a tc of 10.5 C is left out and 11 C is tried. A gas-cooler pressure
            // cannot be compared with te this way.
            if (!Poly.Transcritical() && tc < te + 1.0)
                continue;
            const double qe = Poly.QeAtStep(te, tc, top);
            const double w = Poly.WAtStep(te, tc, top);
            // Zero fails as well as a negative value. The upper limits are those of the pack
            // checks, 1.0e9 W for capacity and 1.0e8 W for power.
            const bool qeOk = std::isfinite(qe) && qe > 0.0 && qe < TPackChecker::MaxLoad;
            const bool wOk = std::isfinite(w) && w > 0.0 && w < TPackChecker::MaxPower;
            if (!qeOk || !wOk) {
                // When both figures are wrong the capacity is the one named. The division turns W
                // into kW.
                C.Add(Field, Tr(qeOk ? "its power" : "its capacity") + " " + Tr("at Te") + " " + Shown(te) + " C, " +
                                 (Poly.Transcritical() ? Tr("gas-cooler pressure") + " " + Shown(tc) + " bar"
                                                       : Tr("Tc") + " " + Shown(tc) + " C") +
                                 " " + Tr("is") + " " + Shown((qeOk ? w : qe) / 1000.0) + " kW");
                // The first bad point speaks for the record, which keeps one faulty polynomial
                // from giving dozens of messages.
                return;
            }
        }
}

void CheckCompressors(TPackChecker& C, const TvbkCompressorPackModel& Pack)
{
    // Each line of the load errors is shown as the name of a compressor; these come in addition to
    // the checks of the compressors the pack does hold.
    for (const std::string& missing : Pack.LoadErrors().Lines())
        C.Add(Tr("Compressor") + " \"" + missing + "\"", Tr("is not in the compressor database"));
    if (Pack.NComp() == 0)
        C.Add(Tr("Compressors"), Tr("no compressors specified"));
    const std::string rNumber = Pack.RNumber();
    const auto one = [&](const TvbkCompressorModel& Comp) {
        const TvbkCompressorPolynomial& poly = Comp.CompressorPoly();
        const std::string field = Tr("Compressor") + " \"" + CompressorName(poly) + "\"";
        if (!SameTextAscii(poly.RNumber(), rNumber)) {
            C.Add(field, Tr("its data are for") + " " + poly.RNumber() + ", " + Tr("the pack runs on") + " " + rNumber);
            // Data for another refrigerant are not tried on the grid, so the mismatch stays the
            // record's only message.
            return;
        }
        CheckRecord(C, field, poly);
    };
    // Both compressor lists go through the same check. Nothing filters repeats, so a bad record
    // used twice is reported twice.
    for (int i = 0; i < Pack.NComp(); ++i)
        one(Pack.GetCompressor(i));
    for (int i = 0; i < Pack.NComp_it(); ++i)
        one(Pack.GetCompressor_it(i));
}

// Gives the design of the chosen condenser type only, so values left in the others raise no
// message. The pointer is not the caller's to delete; it is null for a type without such a design,
// and the caller then skips the fan and pump powers.
const TBasicExchangerDesign* SelectedCondenserDesign(const TvbkDischargeSide& Disc)
{
    switch (Disc.CondenserType()) {
        case ctAirCooled: return &Disc.AirCooledCondenserDesign();
        case ctDryCooler: return &Disc.DryCoolerDesign();
        case ctEvaporative: return &Disc.EvaporativeCondenserDesign();
        case ctCoolingTower: return &Disc.CoolingTowerDesign();
        case ctWaterCooled: return &Disc.WaterCooledCondenserDesign();
        case ctHybridCooler: return &Disc.HybridCoolerDesign();
        case ctWaterCooledAdvanced: break;
    }
    return nullptr;
}

const TBasicExchangerDesign* SelectedEvaporatorDesign(const TvbkBasicSuctionSide& Suc)
{
    switch (Suc.EvaporatorType) {
        case etAirEvaporator: return &Suc.AirEvaporatorDesign();
        case etGroundEvaporator: return &Suc.GroundEvaporatorDesign();
        case etAdvancedWaterEvaporator: return &Suc.AdvancedWaterEvaporatorDesign();
        // The other evaporator types have no design to check here and give null.
        default: break;
    }
    return nullptr;
}

void CheckEvaporatorDesign(TPackChecker& C, const TvbkBasicSuctionSide& Suc)
{
    if (const TBasicExchangerDesign* d = SelectedEvaporatorDesign(Suc)) {
        C.Power("Evaporator fan power", d->WFanNom().GetSIValue());
        C.Power("Evaporator pump power", d->WPumpNom().GetSIValue());
    }
    // The superheats belong to the suction side itself, so they are checked even when there is no
    // design.
    C.TemperatureDiff("Total superheat", Suc.DTshTot.GetSIValue());
    C.TemperatureDiff("Non-useful superheat", Suc.DTshNonUse.GetSIValue());
}

// A refrigeration pack: its loads, temperatures, powers and compressors.
// TeAbove is the evaporating temperature (K) its condensing side works at
// in a two-stage system, 0 otherwise.
void CheckRefrigerationPack(const TvbkPackSystem& S, const TvbkPackProperties& P, const char* PackName,
                            double TeAbove, std::vector<std::string>& Problems)
{
    TPackChecker c(S, PackName, Problems);
    const TvbkSuctionSide& suc = P.SuctionSide();
    const TvbkCompressorPackModel& pack = P.Pack();
    c.Load("Cooling load", suc.QeProfile().DimValue().GetSIValue());
    c.ProfileValues("Cooling load", suc.QeProfile(), true);
    // The hours' evaporating temperatures, as the year reads them; the
    // highest must lie below what the pack condenses at.
    const TvbkProfileYearValues year = SafeYearValues(suc.TeProfile());
    // The warmest hour is judged, since it comes closest to the limits above it: hours between -12
    // and -8 C are compared as -8 C.
    const double te = year.Max;
    // The tests stop at the first failure, so a bad temperature gives one message and the
    // comparisons below see only finite values within range.
    if (c.Temperature("Evaporating temperature", suc.TeProfile().DimValue().GetSIValue()) &&
        c.Temperature("Evaporating temperature", year.Min) && c.Temperature("Evaporating temperature", te)) {
        // With the refrigerant unknown there is no critical temperature to compare with, so only
        // that is reported.
        const double tCrit = CriticalTemperature(pack.RNumber());
        if (tCrit <= 0.0)
            c.Add(Tr("Refrigerant"), "\"" + pack.RNumber() + "\" " + Tr("is not known"));
        else if (te >= tCrit)
            c.Add(Tr("Evaporating temperature"), Shown(te - Kelvin) + " C " + Tr("is not below the critical temperature of") +
                                                    " " + pack.RNumber() + " (" + Shown(tCrit - Kelvin) + " C)");
        // The LT pack's warmest hour is set against the MT pack's coldest, even if they are
        // different hours: -8 C against -10 C is reported.
        if (TeAbove > 0.0 && te >= TeAbove)
            c.Add(Tr("Evaporating temperature"), Shown(te - Kelvin) + " C " + Tr("is not below the MT evaporating temperature") +
                                                    " (" + Shown(TeAbove - Kelvin) + " C)");
    }
    c.ProfileValues("Evaporating temperature", suc.TeProfile(), false);
    c.Power("Refrigerant pump power", suc.RefPumpPower.GetSIValue());
    c.Power("CO2 pump power", suc.CO2PumpPower.GetSIValue());
    c.Power("Secondary pump power", suc.SecPumpPower.GetSIValue());
    CheckEvaporatorDesign(c, suc);

    const TvbkDischargeSide& disc = P.DischargeSide();
    if (const TBasicExchangerDesign* d = SelectedCondenserDesign(disc)) {
        c.Power("Condenser fan power", d->WFanNom().GetSIValue());
        c.Power("Condenser pump power", d->WPumpNom().GetSIValue());
    }
    const TvbkCondenserCtrl& ctrl = disc.CondenserCtrl();
    // The result is kept so that the comparison with the evaporating temperature below is left out
    // when this bound is itself wrong.
    const bool tcMinOk = c.Temperature("Minimum condensing temperature", ctrl.TcMin.GetSIValue());
    c.TemperatureDiff("Subcooling", ctrl.DTsc.GetSIValue());
    // A subcritical pack condenses above the temperature it evaporates at.
    if (TeAbove <= 0.0 && tcMinOk && std::isfinite(te) && !pack.Transcritical() &&
        !TranscriticalSystemTypes.Contains(S.SystemType()) && te >= ctrl.TcMin.GetSIValue())
        c.Add(Tr("Evaporating temperature"), Shown(te - Kelvin) + " C " + Tr("is not below the minimum condensing temperature") +
                                                " (" + Shown(ctrl.TcMin.GetSIValue() - Kelvin) + " C)");
    CheckCompressors(c, pack);
}

// Sink asks for the heating side and Source for the evaporator side. A single pack has both; in a
// two-pack system the MT pack is checked as sink and the LT pack as source, so each message names
// the pack whose values are used. The compressors are checked in either case.
void CheckHeatPumpPack(const TvbkPackSystem& S, const TvbkPackProperties& P, const char* PackName, bool Source,
                       bool Sink, std::vector<std::string>& Problems)
{
    TPackChecker c(S, PackName, Problems);
    if (Sink) {
        const TvbkDischargeSideHP& disc = P.DischargeSideHP();
        c.Load("Heating load", disc.QcProfile().DimValue().GetSIValue());
        c.ProfileValues("Heating load", disc.QcProfile(), true);
        c.Temperature("Supply temperature", disc.TSupply.GetSIValue());
        c.Power("Condenser pump power", disc.AirCooledCondenserDesignHP().WPumpNom().GetSIValue());
    }
    if (Source) {
        const TvbkSuctionSideHP& suc = P.SuctionSideHP();
        c.Temperature("Evaporating temperature", suc.TeConst.GetSIValue());
        c.Temperature("Maximum evaporating temperature", suc.TeMax.GetSIValue());
        CheckEvaporatorDesign(c, suc);
    }
    CheckCompressors(c, P.Pack());
}

}  // namespace

std::vector<std::string> CheckProjectInputs(const TvbkPackSystem& ASystem)
{
    std::vector<std::string> problems;
    const TvbkSystemType type = ASystem.SystemType();
    const std::string system = Tr("System") + " \"" + ASystem.SystemName() + "\": ";
    // Returns at once, because everything below depends on the type to know which packs and sides
    // to read.
    if (static_cast<int>(type) > HighestSupportedSystemType) {
        problems.push_back(system + Tr("its system type is not supported by this version") + ".");
        return problems;
    }
    const bool two = TwoPackSystemTypes.Contains(type);
    const TvbkPackProperties& mt = ASystem.Properties();
    const TvbkPackProperties& lt = ASystem.LTProperties();
    // Both packs of such a system run on one refrigerant, so differing numbers are a fault of the
    // system and the message names no single pack.
    if (SharedRefrigerantSystemTypes.Contains(type) && !SameTextAscii(mt.Pack().RNumber(), lt.Pack().RNumber()))
        problems.push_back(system + Tr("LT refrigerant different from MT refrigerant") + " (" + lt.Pack().RNumber() +
                           ", " + mt.Pack().RNumber() + ").");
    // Only the heating load is checked for a boiler; the compressors of the pack are not looked
    // at.
    if (type == stBoiler) {
        TPackChecker c(ASystem, "MT pack", problems);
        c.Load("Heating load", mt.DischargeSideHP().QcProfile().DimValue().GetSIValue());
        c.ProfileValues("Heating load", mt.DischargeSideHP().QcProfile(), true);
    } else if (HeatPumpSystemTypes.Contains(type)) {
        CheckHeatPumpPack(ASystem, mt, "MT pack", !two, true, problems);
        if (two)
            CheckHeatPumpPack(ASystem, lt, "LT pack", true, false, problems);
    } else {
        CheckRefrigerationPack(ASystem, mt, "MT pack", 0.0, problems);
        if (two) {
            // The coldest MT hour is the strictest limit for the LT pack. A failed lookup gives
            // NaN, which is passed on as 0 and switches the comparison off; the MT pack's own
            // check has reported the profile by then.
            const double teMT = SafeYearValues(mt.SuctionSide().TeProfile()).Min;
            CheckRefrigerationPack(ASystem, lt, "LT pack",
                                   TwoStageSystemTypes.Contains(type) && std::isfinite(teMT) ? teMT : 0.0, problems);
        }
    }
    // These messages come last and are moved out of the temporary list, which lives until the loop
    // ends.
    for (std::string& text : CheckCalculationInputs(ASystem))
        problems.push_back(std::move(text));
    return problems;
}

std::vector<std::vector<std::string>> CheckEachSystemInputs(const std::vector<const TvbkPackSystem*>& ASystems,
                                                            int Jobs)
{
    // Sized before any thread starts: each check writes only the element of its own index, so no
    // lock is needed and the results keep the order of the systems.
    std::vector<std::vector<std::string>> problems(ASystems.size());
    const int count = static_cast<int>(ASystems.size());
    const auto check = [&](int I) {
        const auto i = static_cast<std::size_t>(I);
        problems[i] = CheckProjectInputs(*ASystems[i]);
    };
    // No more threads than systems: a request for 8 with 3 systems uses 3. An empty list gives 0
    // and falls to the plain loop, which does nothing.
    const int jobs = std::min(Jobs > 0 ? Jobs : DefaultParallelJobs(), count);
    if (jobs <= 1)
        for (int i = 0; i < count; ++i)
            check(i);
    else
        TvbkParallelRuns::RunAll(count, jobs, check);
    return problems;
}

std::vector<std::string> CheckProjectInputs(const TvbkPackSystemList& ASystems)
{
    std::vector<std::string> problems;
    // Which kinds occur is noted while the systems are checked one by one; the mix is a fault of
    // the project as a whole, so its message follows those of the systems.
    bool heating = false, refrigeration = false;
    for (int i = 0; i < ASystems.Count(); ++i) {
        const TvbkPackSystem& s = ASystems.GetItem(i);
        (HeatingSystemTypes.Contains(s.SystemType()) ? heating : refrigeration) = true;
        std::vector<std::string> own = CheckProjectInputs(s);
        problems.insert(problems.end(), own.begin(), own.end());
    }
    if (heating && refrigeration)
        problems.push_back(Tr("You cannot mix heat pumps and refrigeration systems") + ".");
    return problems;
}

std::vector<std::string> ProjectValuesThatAreNoNumbers(const TvbkPackSystemList& ASystems)
{
    std::vector<std::string> notNumbers;
    // Clears the pointer even when a check raises; otherwise it would keep pointing at a list that
    // is gone. The pointer belongs to this thread, so the checks must run here and not on workers,
    // whose findings would not be collected.
    struct TCollect {
        explicit TCollect(std::vector<std::string>* Into) { tNotNumbers = Into; }
        ~TCollect() { tNotNumbers = nullptr; }
    } collect(&notNumbers);
    (void)CheckProjectInputs(ASystems);
    return notNumbers;
}
