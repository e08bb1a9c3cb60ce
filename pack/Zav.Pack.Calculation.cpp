/*
 * Solves a pack's operating point below the critical point for a cooling demand, with the
 * evaporating temperature, the condensing temperature, both or neither left to find. Each mode
 * clears the state with StartSolve, copies its arguments into FInputData and runs its body inside
 * Solve, which turns a failure into a warning and a zeroed result. The cooling-demand modes
 * bracket the demand on the ladder, then take the top rung for the whole hour, solve the capacity
 * of a speed-controlled lead or split the hour between two rungs. FInputData, FInputCap and the
 * delegate's last cycle are shared by all steps, so a result must be stored before the next cycle
 * runs.
 */
#include "Zav.Pack.Calculation.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.CycleCalc.Standard.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Searched.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Inputs are in degrees C, while the records, the critical temperature and TcHighK are in K.
constexpr double KelvinOffset = 273.15;

// Standard compressor values: the highest condensing temperature (K) of
// air-cooled and of water-cooled condensers.
constexpr int TcMaxAirIndex = 4;
constexpr int TcMaxWaterIndex = 26;

// True for an empty list too. The test is on the sum, so it relies on capacities not being
// negative.
bool CapacitiesAllZero(const TvbkCapCombination& Caps)
{
    return IsZero(std::accumulate(Caps.begin(), Caps.end(), 0.0));
}

}  // namespace

// Holds the pack's flag for the length of a block and clears it even when the cycle throws. The
// end sets false and does not restore the earlier value, so scopes must not be nested: the inner
// one would end the outer one's effect.
TvbkCompressorQuelvor::TSubcriticalScope::TSubcriticalScope(TvbkCompressorPackModel& APack) : FPack(APack)
{
    FPack.SetIgnoreTranscritical(true);
}

TvbkCompressorQuelvor::TSubcriticalScope::~TSubcriticalScope()
{
    FPack.SetIgnoreTranscritical(false);
}

TvbkCompressorQuelvor::TvbkCompressorQuelvor(TvbkCompressorPackModel* APack) : TvbkBasicCompressorQuelvor(APack)
{
}

TvbkCompressorQuelvor::~TvbkCompressorQuelvor() = default;

// ---- the frame of a solve ------------------------------------------------------------------

void TvbkCompressorQuelvor::StartSolve()
{
    // Both sets are cleared because Solve returns their sum; without this an earlier hour's
    // warnings would show up again.
    FWarnings = {};
    FCycleWarnings = {};
    FPack->SetCheckEnvelope(false);
    // The envelope outcome the hour's warnings read is this solve's own: a
    // compressor this solve does not evaluate was not run outside.
    FPack->ClearOutsideEnvelope();
    // One entry per compressor, all off. SetInputCapFull fills the list in place and the drive
    // searches write its first entry, so the size has to be right before any body runs.
    FInputCap.assign(static_cast<std::size_t>(FPack->NComp()), 0.0);
}

void TvbkCompressorQuelvor::EndSolve()
{
    // The capacities are valid only within one solve; the next StartSolve sizes the list again.
    FInputCap.clear();
}

// The body always reports true, so a false result means that it was broken off by an exception.
// The searches inside catch their own failures first; what arrives here is a failure outside them.
TWarnings TvbkCompressorQuelvor::Solve(const std::function<void()>& Body)
{
    const bool calculated = Searched([&] {
        Body();
        return true;
    });
    if (!calculated) {
        FWarnings.Include(wNotCalculated);
        // The record keeps its ambient temperature but carries no energy, so a half-finished point
        // does not count in the hour.
        FWeightCalc->ZeroEnergy(FWeightCalc->TAmbCalc);
    }
    const TWarnings result = FWarnings + FCycleWarnings;
    EndSolve();
    return result;
}

// Holds the inputs common to both kinds of cooling mode. Te or the evaporator's UA and supply
// temperature come from the two callers. TsucCalc and ConvSpeedCap, which the cycle calls read,
// are not set here.
void TvbkCompressorQuelvor::SetInputsSub(double DTsh, double DTshNonUse, double DTshSuction, double TdSat,
                                         double Tc, double TbLiqAccum, double DTsc, double TcMin, double EtaT,
                                         double EtaSucAccum, double DTshIhx, double QeCst, double Volt,
                                         double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                                         double ltLoadPercent, const TvbkAmb& CondAmb, bool CalcCondenser,
                                         bool CalcQDesup, double TEndHR)
{
    TInputData& d = FInputData;
    d.DTsh = DTsh;
    d.DTshNonUse = DTshNonUse;
    d.DTshSuction = DTshSuction;
    d.TdSat = TdSat;
    d.Tc = Tc;
    d.TbLiqAccum = TbLiqAccum;
    d.DTsc = DTsc;
    d.TcMin = TcMin;
    d.EtaT = EtaT;
    d.EtaSucAccum = EtaSucAccum;
    d.DTshIhx = DTshIhx;
    d.QeCst = QeCst;
    d.Volt = Volt;
    d.DTrefDesup = DTrefDesup;
    d.QSubcCommonLiq = QScCommonLiquidLine;
    d.hDiscLT = hDiscLT;
    d.ltLoadPercent = ltLoadPercent;
    d.CondAmb = CondAmb;
    d.CalcCondenser = CalcCondenser;
    d.CalcQDesup = CalcQDesup;
    d.TEndHR = TEndHR;
}

// For the modes with a given Te, which stays fixed unless a search writes it.
void TvbkCompressorQuelvor::SetInputsTe(double Te, double DTsh, double DTshNonUse, double DTshSuction,
                                        double TdSat, double Tc, double TbLiqAccum, double DTsc, double TcMin,
                                        double EtaT, double EtaSucAccum, double DTshIhx, double QeCst, double Volt,
                                        double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                                        double ltLoadPercent, const TvbkAmb& CondAmb, bool CalcCondenser,
                                        bool CalcQDesup, double TEndHR)
{
    FInputData.Te = Te;
    SetInputsSub(DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx,
                 QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser,
                 CalcQDesup, TEndHR);
}

// For the modes where Te follows from the evaporator: Te itself is not set, and the searches
// supply it.
void TvbkCompressorQuelvor::SetInputsUA(double UAEvap, double TSec, double DTsh, double DTshNonUse,
                                        double DTshSuction, double TdSat, double Tc, double TbLiqAccum,
                                        double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx,
                                        double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine,
                                        double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
                                        bool CalcCondenser, bool CalcQDesup, double TEndHR)
{
    FInputData.UAEvap = UAEvap;
    FInputData.TSupplyEvap = TSec;
    SetInputsSub(DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx,
                 QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser,
                 CalcQDesup, TEndHR);
}

// Changes the values but not the length, so before StartSolve or after EndSolve it does nothing.
void TvbkCompressorQuelvor::SetInputCapFull()
{
    std::fill(FInputCap.begin(), FInputCap.end(), 100.0);
}

// ---- the cycle runner ------------------------------------------------------------------------

TWarnings TvbkCompressorQuelvor::RunCycle(double Te, double Tc, const TvbkCapCombination& ACap, bool CalcCond,
                                          bool CalcQDesup, bool CalcQSubCool, bool CalcQeSup)
{
    // Covers the whole run, the condenser step included.
    TSubcriticalScope subcritical(*FPack);
    TInputData& d = FInputData;
    const TWarnings w = FCycleCalc->CalcStandardCycle(
        Te, d.DTsh, d.DTshNonUse, d.DTshSuction, d.TsucCalc, d.TdSat, Tc, d.TbLiqAccum, d.DTsc, 0.0, 0.0, 0.0,
        d.EtaT, d.EtaSucAccum, d.DTshIhx, d.Volt, d.DTrefDesup, d.QSubcCommonLiq, d.hDiscLT, d.ltLoadPercent,
        d.CondAmb, ACap, CalcQDesup, CalcQSubCool, CalcQeSup, false, false, false, false, d.TEndHR, false, 0.0);
    // Without this step the condenser keeps the capacity of an earlier run, so CondenserCapacity
    // says nothing about this cycle.
    if (CalcCond) {
        // The condenser returns an ambient that replaces the input for later runs. The copy keeps
        // the value this cycle was run with, which is the one reported to the cycle as its
        // ambient, in K.
        const TvbkAmb before = d.CondAmb;
        d.CondAmb = FPack->Condenser().CalcCondenser(Tc, FCycleCalc->Qc(), before, true);
        FCycleCalc->Standard().SetTAmbCalc(before.TAmb + KelvinOffset);
    }
    return w;
}

// Overwrites FInputCap with 100 for every compressor, so the combination being solved is lost; a
// caller that still needs it must set it again.
void TvbkCompressorQuelvor::RunCycleFullCap(double Tc)
{
    SetInputCapFull();
    FCycleWarnings = RunCycle(FInputData.Te, Tc, FInputCap, FInputData.CalcCondenser, FInputData.CalcQDesup,
                              true, true);
}

// The load as a share of what the condenser can do: 1 is fully used, 1.2 is overloaded by 20
// percent, and below 1 there is capacity to spare. Valid only after a run with the condenser
// computed.
double TvbkCompressorQuelvor::CondenserCapacity() const
{
    return FPack->Condenser().Capacity();
}

// False for a booster pack and when the condenser is not computed; Tc then stays as given even if
// the heat is too much.
bool TvbkCompressorQuelvor::SolveCondenserSide() const
{
    return !FPack->Booster() && FInputData.CalcCondenser;
}

// ---- records and weighting -----------------------------------------------------------------------

void TvbkCompressorQuelvor::StorePackResults(TvbkPackResults& APackResults)
{
    // The base copy comes first: the lines below overwrite some of its fields, and the pinch is
    // worked out from the TcCalc it stored.
    TvbkBasicCompressorQuelvor::StorePackResults(APackResults);
    const TInputData& d = FInputData;
    TvbkPackResults& r = APackResults;
    // A heat pump's ambient is its heat source, a cooling pack's is the air at its condenser.
    if (FPack->IsHeatPump()) {
        r.TAmbCalc = d.EvapAmb.TAmb + KelvinOffset;
        r.TEvapSupply = d.EvapAmb.TSupply + KelvinOffset;
    } else {
        r.TAmbCalc = d.CondAmb.TAmb + KelvinOffset;
        if (FPack->Condenser().CondenserType() == ctHybridCooler) {
            if (const auto* hybrid = dynamic_cast<const TvbkHybridCooler*>(&FPack->Condenser().Condenser()))
                r.EtaSat = hybrid->SatEff(d.CondAmb);
        }
        // The cooled side has one known temperature, so supply and return are the same.
        r.TEvapSupply = d.TSupplyEvap + KelvinOffset;
        r.TEvapReturn = d.TSupplyEvap + KelvinOffset;
    }
    r.TCondSupply = d.CondAmb.TSupply + KelvinOffset;
    r.TCondReturn = d.CondAmb.TReturn + KelvinOffset;
    // A plain condenser has no zones, so the pinch is simply Tc minus the supply temperature:
    // 313.15 - 303.15 gives 10 K. A zone model works out its own.
    if (!IsAdvancedCondenser())
        r.dTinnerPP = r.TcCalc - r.TCondSupply;
}

// ---- condensing temperature ------------------------------------------------------------------------

double TvbkCompressorQuelvor::TcLow() const
{
    const TInputData& d = FInputData;
    // In degrees C, the highest of three limits: heat must flow to the ambient, the compressor
    // must have a lift, and the set minimum holds. With Te -10, DTsc 3 and TcMin 25, an ambient of
    // 20 gives 25 (23.1 is lower) and an ambient of 30 gives 33.1.
    return std::max({d.CondAmb.TAmb + d.DTsc + 0.1, d.Te + 1.0, d.TcMin});
}

// Returns K, unlike TcLow. Stays 2 K below the critical temperature, where a subcritical cycle
// would lose its condensation, or at the condenser type's standard limit if that is lower.
double TvbkCompressorQuelvor::TcHighK() const
{
    const TvbkCondenserType type = FPack->Condenser().CondenserType();
    const bool water = type == ctDryCooler || type == ctWaterCooled || type == ctWaterCooledAdvanced;
    const double tcMax = GetStandardDimValue(water ? TcMaxWaterIndex : TcMaxAirIndex);
    return std::min(FPack->Refrig().TCK() - 2.0, tcMax);
}

// Runs the combination as given, without writing it to FInputCap. Only when the condenser is
// overloaded and the caller allows it does CalcCombTc raise Tc to fit.
void TvbkCompressorQuelvor::CalcCombTeTcKnown(const TvbkCapCombinations& ACaps, bool ASolveSide)
{
    const TInputData& d = FInputData;
    FCycleWarnings = RunCycle(d.Te, d.Tc, ACaps[0], d.CalcCondenser, d.CalcQDesup, d.ConvSpeedCap, true);
    if (SolveCondenserSide() && ASolveSide && CondenserCapacity() > 1.0)
        CalcCombTc(ACaps, true);
}

namespace {

// The secant search over Tc stops where the condenser's capacity is within
// this of full: |capacity - 1| < TcTol.
constexpr double TcTol = 1e-4;

// Exact comparison on purpose: even a small change means the run saw another ambient. A NaN in any
// field makes the ambients differ, so the kept root is then refused.
bool SameAmbient(const TvbkAmb& A, const TvbkAmb& B)
{
    return A.TAmb == B.TAmb && A.Tdry == B.Tdry && A.Twb == B.Twb && A.RH == B.RH && A.TDayMean == B.TDayMean &&
           A.TSupply == B.TSupply && A.TReturn == B.TReturn;
}

}  // namespace

bool TvbkCompressorQuelvor::KeepsTcRoots() const
{
    // Only where a cycle run's residual is a function of the present inputs
    // and its Tc alone: the condenser is computed in every run (else the
    // residual is whatever capacity an earlier run left), and it is an
    // air-cooled condenser, whose capacity follows from Tc, the heat and
    // the dry bulb and whose ambient comes back as it went in but for TAmb
    // set to the dry bulb, whatever Tc and heat.
    return !FPack->IsHeatPump() && FInputData.CalcCondenser &&
           FPack->Condenser().CondenserType() == ctAirCooled;
}

// Lists the inputs that decide the root, in fixed order, with flags as 1 or 0. An input newly read
// by RunCycle belongs here too; without it, different problems would share one key and the kept
// root would often fail its test run. Key is reused to spare an allocation.
void TvbkCompressorQuelvor::TcSearchKey(double TcLow, double TcHigh, std::vector<double>& Key) const
{
    const TInputData& d = FInputData;
    Key.assign({TcLow,
                TcHigh,
                d.Te,
                d.DTsh,
                d.DTshNonUse,
                d.DTshSuction,
                d.TsucCalc,
                d.TdSat,
                d.TbLiqAccum,
                d.DTsc,
                d.TcMin,
                d.EtaT,
                d.EtaSucAccum,
                d.DTshIhx,
                d.Volt,
                d.DTrefDesup,
                d.QSubcCommonLiq,
                d.hDiscLT,
                d.ltLoadPercent,
                d.TEndHR,
                d.CalcCondenser ? 1.0 : 0.0,
                d.CalcQDesup ? 1.0 : 0.0});
    AppendAmbientAndCapacities(Key, d.CondAmb, FPack->Condenser().CondenserType() == ctAirCooled, FInputCap);
}

void TvbkCompressorQuelvor::CalcCombTc(const TvbkCapCombinations& ACaps, bool /*ASolveSide*/)
{
    // The search and its fallbacks run on FInputCap, so the combination is put there first.
    SetInputCap(ACaps[0]);
    FWarnings = {};
    const double tcLow = TcLow();
    const double tcHigh = TcHighK() - KelvinOffset;
    TInputData& d = FInputData;
    const auto runAt = [this, &d](double Tc) {
        FCycleWarnings = RunCycle(d.Te, Tc, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
    };
    // The residual at Tc, remembering where the cycle last ran and what it
    // gave there.
    double lastTc = 0.0;
    // Needed because the search may return a Tc other than the last one it evaluated. Only when
    // the two agree does this residual describe the root, and only then is the root kept.
    double lastResidual = 0.0;
    const auto residual = [this, &runAt, &lastTc, &lastResidual](double Tc) {
        runAt(Tc);
        lastTc = Tc;
        lastResidual = CondenserCapacity() - 1.0;
        return lastResidual;
    };
    // The middle of the range is the start of the search, used when no kept root holds.
    double tc = (tcLow + tcHigh) / 2.0;
    bool converged = false;
    // An empty range skips the search and leaves the choice to the fallbacks below.
    if (tcLow < tcHigh) {
        // A root found before for the same key is taken when one cycle run
        // at it, under the present inputs, meets the test the secant search
        // stops on, |residual| < TcTol, with the condenser's ambient coming
        // back unchanged, so that the run saw the ambient every run of the
        // search would see. The search accepts its result by that same test
        // (only roots it accepted by it are kept), so the kept root is one
        // the search would return; the run at it is the state left behind,
        // as the search leaves the state of its last run at its root. What
        // the key leaves out (the pack, the compressors, the condenser's
        // design) is covered by that run. A run that does not hold puts the
        // ambient back, and the search runs in full as without kept roots.
        const bool keep = KeepsTcRoots();
        if (keep) {
            TcSearchKey(tcLow, tcHigh, FTcKey);
            if (const double* keptTc = FTcRoots.Find(FTcKey)) {
                const double kept = *keptTc;
                // A failed trial may have changed the condenser's ambient; this copy lets the full
                // search start from the real inputs.
                const TvbkAmb before = d.CondAmb;
                converged =
                    Searched([&] { return std::fabs(residual(kept)) < TcTol && SameAmbient(d.CondAmb, before); });
                if (converged)
                    tc = kept;
                else
                    d.CondAmb = before;
            }
        }
        if (!converged) {
            converged = Searched([&] { return Secant1Obj(tc, TcTol, 15, residual, tcLow, tcHigh); });
            // Keeps only roots that pass the same test a later reuse has to pass.
            if (keep && converged && lastTc == tc && std::fabs(lastResidual) < TcTol)
                FTcRoots.Keep(FTcKey, tc);
        }
    }
    // At the lowest condensing temperature the condenser has spare
    // capacity: it runs at full capacity there.
    const auto atTcLow = [&] {
        runAt(tcLow);
        // With every compressor off there is no heat to reject, so the condenser is not marked as
        // fully used.
        if (!CapacitiesAllZero(FInputCap))
            FPack->Condenser().FullCapacity();
    };
    if (converged) {
        if (tc < tcLow)
            atTcLow();
    } else if (CondenserCapacity() > 1.0) {
        // Even the highest Tc does not get rid of the heat. The result is the cycle at that limit
        // with all compressors at 100, and a warning.
        RunCycleFullCap(tcHigh);
        FWarnings.Include(wTcNotFound);
    } else {
        atTcLow();
    }
}

// ---- the speed-controlled lead ----------------------------------------------------------------------

void TvbkCompressorQuelvor::FindDriveCapTeTcKnown()
{
    // Either the pack switches between the lower rung and the upper one
    // with its lead at minimum, or the lead's capacity is solved.
    if (!LeadAtMinimumCovers([this](const TvbkCapCombinations& C) { CalcCombTeTcKnown(C, false); }))
        DoFind_DriveCap_QeTeTcKnown();
}

// Solves the lead's capacity at the given Te and Tc. FInputCap must hold the upper rung with the
// lead at minimum, because its first entry is the lower bound. If the condenser is then
// overloaded, a second search finds Tc and capacity together.
void TvbkCompressorQuelvor::DoFind_DriveCap_QeTeTcKnown()
{
    FWarnings = {};
    const TInputData& d = FInputData;
    const double capMin = FInputCap[0];
    const double capMax = FPack->Compressor(0).MaxCapacity();
    // Relative to the demand and positive when cooling is missing: 100 kW asked and 90 kW
    // delivered give 0.1.
    const auto shortfall = [this, &d] { return Divide(d.QeCst - FCycleCalc->Qe(), d.QeCst); };

    double cap = (capMin + capMax) / 2.0;
    bool converged = Searched([&] {
        return Secant1Obj(
            cap, 0.005, 50,
            [&](double X) {
                FInputCap[0] = X;
                FCycleWarnings = RunCycle(d.Te, d.Tc, FInputCap, d.CalcCondenser, d.CalcQDesup, false, true);
                return shortfall();
            },
            capMin, capMax);
    });
    if (converged) {
        FInputCap[0] = cap;
        // The trial runs leave out the subcooling heat; this last run at the solution includes it,
        // so the stored record is complete.
        FCycleWarnings = RunCycle(d.Te, d.Tc, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
    }
    // Also after a failed search: the hour holds this solve's last point.
    StorePackResults(*FWeightCalc);

    if (SolveCondenserSide() && CondenserCapacity() > 1.0) {
        // The condenser cannot reject the heat at Tc: Tc and the lead's
        // capacity together, u = TcK / Tcrit and v = capacity / maximum.
        const double tcrit = FPack->Refrig().TCK();
        // Both unknowns are scaled to a size near 1, which suits one common tolerance. A critical
        // temperature of 374 K puts a Tc of 40 degrees at 0.84, and a lead range of 30 to 100
        // becomes 0.3 to 1.
        const TNRVector2 lo{(TcLow() + KelvinOffset) / tcrit, capMin / capMax};
        const TNRVector2 hi{TcHighK() / tcrit, 1.0};
        TNRVector2 x{(lo[0] + hi[0]) / 2.0, cap / capMax};
        FWarnings = {};
        const auto runAt = [&](const TNRVector2& X) {
            FInputCap[0] = X[1] * capMax;
            FCycleWarnings =
                RunCycle(d.Te, X[0] * tcrit - KelvinOffset, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
        };
        bool solved = Searched([&] {
            return NewtonRaphson2(
                x, lo, hi, 0.01, 0.5, 50,
                [&](TNRVector2& F, const TNRVector2& X) {
                    runAt(X);
                    // Positive while the condenser has capacity to spare, zero when it is just
                    // fully used.
                    F[0] = 1.0 - CondenserCapacity();
                    F[1] = shortfall();
                },
                1.0, true);
        });
        // The 0.1 applies to scaled values: for the capacity it is a tenth of the lead's maximum.
        const auto nearBound = [](double V, double Lo, double Hi) {
            return std::fabs(V - Lo) <= 0.1 || std::fabs(V - Hi) <= 0.1;
        };
        if (!solved && (nearBound(x[0], lo[0], hi[0]) || nearBound(x[1], lo[1], hi[1])))
            solved = true;
        if (solved) {
            // The solver's last evaluation need not be at x, so the cycle is run once more there
            // before it is stored. If that run throws, the solution is withdrawn.
            solved = Searched([&] {
                runAt(x);
                return true;
            });
        }
        StorePackResults(*FWeightCalc);
        converged = solved;
    }
    // Replaces the whole set: after a failure only this warning is reported from the search.
    if (!converged)
        FWarnings = TWarnings{wTcNotFound};
}

// ---- the modes with Te and Tc known ------------------------------------------------------------------

TWarnings TvbkCompressorQuelvor::Find_CompCap_CondCap_Given_Qe_Te_Tc(
    TvbkCompressorPackModel* /*Pack*/, double Te, double DTsh, double DTshNonUse, double DTshSuction, double TdSat,
    double Tc, double TbLiqAccum, double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx,
    double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent,
    const TvbkAmb& CondAmb, double TEndHR, bool CalcCondenser, bool CalcQDesup)
{
    StartSolve();
    SetInputsTe(Te, DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx,
                QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser,
                CalcQDesup, TEndHR);
    return Solve([&] {
        // Both limits of the bracket are the same demand: the lower rung may not exceed it and the
        // upper one must reach it.
        FindCapBracketQe(QeCst, QeCst, [this](const TvbkCapCombinations& ACaps, bool ASolveSide, bool) {
            CalcCombTeTcKnown(ACaps, ASolveSide);
        });
        FContinuous = false;
        const bool leadContinuous = FPack->NComp() > 0 && FPack->Compressor(0).ContinuousOrSpeed();
        if (QeCst > FMaxCalc->Qe) {
            FWarnings.Include(wCapTooLow);
            if (leadContinuous) {
                // The top rung falls short, so the record shows the pack and its speed-controlled
                // lead as fully used.
                FMaxCalc->PackCompCap = 100.0;
                if (!FMaxCalc->CompCap.empty())
                    FMaxCalc->CompCap[0] = 100.0;
            }
            FWeightCalc->Assign(*FMaxCalc);
            // Weights of 1 mean the upper combination for the whole hour, matching the record just
            // copied.
            FWeight = 1.0;
            FPropWeight = 1.0;
        } else if (leadContinuous) {
            FindDriveCapTeTcKnown();
            // Written after the solve because an on/off split inside it clears the flag. It is
            // therefore true for every covered hour of a speed-controlled lead.
            FContinuous = true;
        } else {
            WeightOnOffQe(FInputData, FWarnings);
        }
    });
}

TWarnings TvbkCompressorQuelvor::Find_Qe_CondCap_Given_Te_Tc_CompCap(
    TvbkCompressorPackModel* /*Pack*/, double Te, double DTsh, double DTshNonUse, double DTshSuction, double TdSat,
    double Tc, double TbLiqAccum, double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx,
    double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent,
    const TvbkAmb& CondAmb, double TEndHR, bool CalcCondenser, bool CalcQDesup)
{
    // The demand is stored but not met: the result is whatever the pack delivers with all
    // compressors at 100.
    StartSolve();
    SetInputsTe(Te, DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx,
                QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser,
                CalcQDesup, TEndHR);
    return Solve([&] {
        RunCycleFullCap(Tc);
        // All three records hold the same cycle, so readers of the lower, upper or weighted one
        // see the same state.
        StorePackResults(*FMinCalc);
        StorePackResults(*FMaxCalc);
        StorePackResults(*FWeightCalc);
    });
}

// ---- the modes with Tc or Te solved ------------------------------------------------------------------

double TvbkCompressorQuelvor::Qe100(double Te)
{
    // A heat pump asks its evaporator model; otherwise it is UA times the temperature difference.
    // UA 5000 W/K, supply 2 and Te -8 give 50 kW. The result turns negative when Te is above the
    // supply.
    if (FPack->IsHeatPump())
        return FPack->Evaporator().QeCap100(Te, FInputData.EvapAmb);
    return FInputData.UAEvap * (FInputData.TSupplyEvap - Te);
}

// Works on a copy, so the ladder itself is not changed. An upper rung of {100, 100} with a lead
// minimum of 30 gives {30, 100}. The pack needs at least one compressor.
void TvbkCompressorQuelvor::UpperRungLeadAtMinimum()
{
    FInputCap = FPackComb->GetItem(FMaxCap)->CapComb;
    FInputCap[0] = FPack->Compressor(0).MinCapacity();
}

// If the lead at its lowest capacity already gives the demand or more, for example 50 kW for a
// demand of 40, no lead capacity in range fits. This state then replaces the upper record and the
// hour is split with the lower rung. Otherwise FMaxCalc is left alone and the caller solves the
// lead.
bool TvbkCompressorQuelvor::LeadAtMinimumCovers(const std::function<void(const TvbkCapCombinations&)>& ACalc)
{
    UpperRungLeadAtMinimum();
    ACalc(TvbkCapCombinations{FInputCap});
    TvbkPackResults r;
    StorePackResults(r);
    if (r.Qe < FInputData.QeCst)
        return false;
    FMaxCalc->Assign(r);
    WeightOnOffQe(FInputData, FWarnings);
    return true;
}

// The common course of the modes with Tc or Te unknown. ACalc evaluates one rung, and ADrive
// solves the lead and must leave its result in FWeightCalc, since nothing is stored after it.
void TvbkCompressorQuelvor::SolveQeFrame(const TCapCombCalcProc& ACalc, void (TvbkCompressorQuelvor::*ADrive)())
{
    const double qeCst = FInputData.QeCst;
    FindCapBracketQe(qeCst, qeCst, ACalc);
    FContinuous = false;
    if (qeCst > FMaxCalc->Qe) {
        FWarnings.Include(wCapTooLow);
        FWeightCalc->Assign(*FMaxCalc);
        FWeight = 1.0;
        FPropWeight = 1.0;
    } else if (FPack->NComp() > 0 && FPack->Compressor(0).ContinuousOrSpeed()) {
        (this->*ADrive)();
        FContinuous = true;
    } else {
        WeightOnOffQe(FInputData, FWarnings);
    }
}

void TvbkCompressorQuelvor::CalcCombTe(const TvbkCapCombinations& ACaps, bool ASolveSide)
{
    TInputData& d = FInputData;
    const double tSup = d.TSupplyEvap;
    // Starts 10 K below the supply temperature. The range ends 0.001 K below it, where almost no
    // heat flows, and reaches down 50 K but not under -40: a supply of 5 gives -40 to 4.999.
    double te = tSup - 10.0;
    SetInputCap(ACaps[0]);
    const bool converged = Searched([&] {
        return Secant1Obj(
            te, 0.1, 50,
            [&](double Te) {
                // The trial Te goes into the inputs because TcLow and the full-capacity run read
                // it from there.
                d.Te = Te;
                FCycleWarnings = RunCycle(Te, d.Tc, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
                // Zero where the evaporator can take up exactly the cooling the compressors
                // produce. A lower Te raises the first term, so the two balance.
                return Qe100(Te) - FCycleCalc->Qe();
            },
            std::max(tSup - 50.0, -40.0), tSup - 0.001);
    });
    // The condenser cannot reject the heat at the given Tc: Tc rises too.
    if (converged && SolveCondenserSide() && ASolveSide && CondenserCapacity() > 1.0)
        CalcCombTeTc(ACaps, true);
}

void TvbkCompressorQuelvor::CalcCombTeTc(const TvbkCapCombinations& ACaps, bool /*ASolveSide*/)
{
    SetInputCap(ACaps[0]);
    FWarnings = {};
    TInputData& d = FInputData;
    const double tAmb = d.CondAmb.TAmb;
    if (tAmb < d.TcMin - 1.0) {
        // Cold ambient: Tc held at its minimum, only Te solved.
        d.Tc = d.TcMin;
        // Passing false keeps CalcCombTe from calling this method again when the condenser is
        // overloaded; that case is handled by the search below.
        CalcCombTe(TvbkCapCombinations{FInputCap}, false);
        if (CondenserCapacity() <= 1.0) {
            FPack->Condenser().FullCapacity();
            return;
        }
    }
    const double tSup = d.TSupplyEvap;
    // Te starts 10 K below the supply and Tc 15 K above the ambient.
    TNRVector2 x{tSup - 10.0, tAmb + 15.0};
    bool converged = Searched([&] {
        return NewtonRaphson2UnboundedObj(x, 0.01, 50, [&](TNRVector2& F, const TNRVector2& X) {
            // This solver has no bounds, so the trial values are held on the side where heat flows
            // the right way before they reach the cycle.
            const double te = std::min(X[0], tSup);
            const double tc = std::max(X[1], tAmb);
            // The condenser is not computed here: its capacity at Tc is taken directly in the
            // second residual, and the ambient in the inputs stays as it is.
            FCycleWarnings = RunCycle(te, tc, FInputCap, false, true, true, true);
            F[0] = Qe100(te) - FCycleCalc->Qe();
            F[1] = FPack->Condenser().QcCap100(tc, d.CondAmb) - FCycleCalc->Qc();
        });
    });
    // A solution below the lowest allowed Tc counts as not found, so the fallback below takes over
    // at an allowed Tc.
    if (converged && x[1] < d.TcMin)
        converged = false;
    if (converged)
        return;
    // The search kept its trial values to itself, so the fallbacks get a definite Te.
    d.Te = tSup - 10.0;
    if (CondenserCapacity() > 1.0) {
        RunCycleFullCap(TcHighK() - KelvinOffset);
        FWarnings.Include(wTcNotFound);
    } else {
        // Condenser with capacity to spare: Tc is 5 K above the ambient but not below the minimum.
        // With TcMin 25, an ambient of 10 gives 25 and an ambient of 30 gives 35.
        FCycleWarnings = RunCycle(d.Te, std::max(d.TcMin, tAmb + 5.0), FInputCap, d.CalcCondenser, d.CalcQDesup,
                                  true, true);
        FPack->Condenser().FullCapacity();
    }
}

void TvbkCompressorQuelvor::FindDriveCapTc()
{
    if (LeadAtMinimumCovers([this](const TvbkCapCombinations& C) { CalcCombTc(C, true); }))
        return;
    TInputData& d = FInputData;
    const double capMin = FInputCap[0];
    const double capMax = FPack->Compressor(0).MaxCapacity();
    const double tcrit = FPack->Refrig().TCK();
    // In K, and without the subcooling that TcLow adds to the ambient.
    const double tcLowK = std::max({d.CondAmb.TAmb + 0.1, d.Te + 1.0, d.TcMin}) + KelvinOffset;
    // Tc as a share of the critical temperature and capacity as a share of the lead's maximum,
    // each starting in the middle of its range.
    TNRVector2 x{(tcLowK + TcHighK()) / 2.0 / tcrit, (capMin + capMax) / 2.0 / capMax};
    FWarnings = {};
    const bool converged = Searched([&] {
        return NewtonRaphson2UnboundedObj(x, 0.01, 50, [&](TNRVector2& F, const TNRVector2& X) {
            FInputCap[0] = X[1] * capMax;
            FCycleWarnings =
                RunCycle(d.Te, X[0] * tcrit - KelvinOffset, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
            F[0] = 1.0 - CondenserCapacity();
            F[1] = Divide(d.QeCst - FCycleCalc->Qe(), d.QeCst);
        });
    });
    if (converged && x[0] * tcrit < tcLowK) {
        // Below the lowest condensing temperature: there, at full capacity.
        FCycleWarnings =
            RunCycle(d.Te, tcLowK - KelvinOffset, FInputCap, d.CalcCondenser, d.CalcQDesup, true, true);
        // Tc is held at its lowest value, where the condenser has more capacity than needed, so it
        // is set to full.
        FPack->Condenser().FullCapacity();
    }
    // Stored whether or not the search converged, so the record belongs to this solve and not to
    // an earlier one.
    StorePackResults(*FWeightCalc);
    if (!converged)
        FWarnings = TWarnings{wTcNotFound};
}

// Two nested searches: the outer one moves Te, and for each Te the inner one finds the lead's
// capacity that meets the demand.
void TvbkCompressorQuelvor::FindDriveCapTe()
{
    if (LeadAtMinimumCovers([this](const TvbkCapCombinations& C) { CalcCombTe(C, true); }))
        return;
    TInputData& d = FInputData;
    const double tSup = d.TSupplyEvap;
    double te = tSup - 10.0;
    const bool converged = Searched([&] {
        return Secant1Obj(
            te, 0.1, 50,
            [&](double Te) {
                d.Te = Te;
                // Needed for every trial: the inner search takes its lower bound from the lead's
                // entry, which the trial before left at the capacity it found.
                UpperRungLeadAtMinimum();
                DoFind_DriveCap_QeTeTcKnown();
                // Reads the weighted record because the inner solve stores its result there.
                return FWeightCalc->Qe - Qe100(Te);
            },
            std::max(tSup - 50.0, -40.0), tSup - 0.001);
    });
    if (!converged)
        FWarnings.Include(wTeNotFound);
}

// Nested the other way round from FindDriveCapTe: the outer search moves the lead's capacity, and
// for each one CalcCombTeTc finds the Te and Tc that balance both heat exchangers.
void TvbkCompressorQuelvor::FindDriveCapTeTc()
{
    if (LeadAtMinimumCovers([this](const TvbkCapCombinations& C) { CalcCombTeTc(C, true); }))
        return;
    const double capMin = FInputCap[0];
    const double capMax = FPack->Compressor(0).MaxCapacity();
    double cap = (capMin + capMax) / 2.0;
    const bool converged = Searched([&] {
        return Secant1Obj(
            cap, 0.1, 50,
            [&](double X) {
                FInputCap[0] = X;
                CalcCombTeTc(TvbkCapCombinations{FInputCap}, true);
                // The shortfall in W, not relative to the demand as in the other lead searches.
                return FInputData.QeCst - FCycleCalc->Qe();
            },
            capMin, capMax);
    });
    StorePackResults(*FWeightCalc);
    if (!converged)
        FWarnings.Include(wTeNotFound);
}

TWarnings TvbkCompressorQuelvor::Find_CompCap_Tc_Given_Qe_Te_CondCap(
    TvbkCompressorPackModel* /*Pack*/, double Te, double DTsh, double DTshNonUse, double DTshSuction, double DTsc,
    double TcMin, double EtaT, double EtaSucAccum, double DTshIhx, double QeCst, double Volt, double DTrefDesup,
    double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb, double TEndHR,
    bool CalcCondenser, bool CalcQDesup)
{
    StartSolve();
    // The three zeros are TdSat, Tc and TbLiqAccum. Tc is unknown here, and CalcCombTc hands each
    // trial value to the cycle directly.
    SetInputsTe(Te, DTsh, DTshNonUse, DTshSuction, 0.0, 0.0, 0.0, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx, QeCst,
                Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser, CalcQDesup,
                TEndHR);
    return Solve([this] {
        SolveQeFrame([this](const TvbkCapCombinations& C, bool S, bool) { CalcCombTc(C, S); },
                     &TvbkCompressorQuelvor::FindDriveCapTc);
    });
}

TWarnings TvbkCompressorQuelvor::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(
    TvbkCompressorPackModel* /*Pack*/, double UAEvap, double TSec, double DTsh, double DTshNonUse,
    double DTshSuction, double TdSat, double Tc, double TbLiqAccum, double DTsc, double TcMin, double EtaT,
    double EtaSucAccum, double DTshIhx, double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine,
    double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb, double TEndHR, bool CalcCondenser,
    bool CalcQDesup)
{
    StartSolve();
    // Te is the unknown. Tc is given, yet it still rises in CalcCombTeTc when the condenser cannot
    // reject the heat.
    SetInputsUA(UAEvap, TSec, DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, TcMin, EtaT, EtaSucAccum,
                DTshIhx, QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb,
                CalcCondenser, CalcQDesup, TEndHR);
    return Solve([this] {
        SolveQeFrame([this](const TvbkCapCombinations& C, bool S, bool) { CalcCombTe(C, S); },
                     &TvbkCompressorQuelvor::FindDriveCapTe);
    });
}

TWarnings TvbkCompressorQuelvor::Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(
    TvbkCompressorPackModel* /*Pack*/, double UAEvap, double TSec, double DTsh, double DTshNonUse,
    double DTshSuction, double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx, double QeCst,
    double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent,
    const TvbkAmb& CondAmb, double TEndHR, bool CalcCondenser, bool CalcQDesup)
{
    StartSolve();
    // Neither temperature is given: the zeros stand for TdSat, Tc and TbLiqAccum, and Te is left
    // for the search.
    SetInputsUA(UAEvap, TSec, DTsh, DTshNonUse, DTshSuction, 0.0, 0.0, 0.0, DTsc, TcMin, EtaT, EtaSucAccum, DTshIhx,
                QeCst, Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, CondAmb, CalcCondenser,
                CalcQDesup, TEndHR);
    return Solve([this] {
        SolveQeFrame([this](const TvbkCapCombinations& C, bool S, bool) { CalcCombTeTc(C, S); },
                     &TvbkCompressorQuelvor::FindDriveCapTeTc);
    });
}
