/*
 * Works out the steady state of a refrigeration pack whose high side may run below or above the
 * critical point. The solve methods load FInputData, install a high-pressure controller and then
 * evaluate compressor capacity combinations. An evaluation picks a subcritical or transcritical
 * route, and both routes run the cycle and the condenser at trial gas cooler outlet temperatures
 * until the condenser can reject the heat. FInputData, the cycle object and the condenser hold the
 * state of the latest run, and results are recorded from that state. A search therefore has to end
 * with a run at its solution before anything is stored.
 */
#include "Zav.Pack.CalculationTrans.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Searched.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <typeinfo>

namespace {

// FInputData holds temperatures in degrees Celsius, while the suction temperature read back from
// the cycle and the stored pack results are in kelvin.
constexpr double KelvinOffset = 273.15;
// Gas cooler pressures in FInputData are in bar; the critical pressure and the compressor standard
// value are divided by this before they are used with them.
constexpr double PaPerBar = 100000.0;
// Compressor standard value: the highest gas-cooler pressure of an
// air-cooled gas cooler (Pa).
constexpr int PgcMaxAirIndex = 6;
// The fixed supply voltage of the cycle runs (V).
constexpr double CycleVolt = 400.0;

}  // namespace

// FTrialCalc is a spare record: SolveLeadCapQe stores a trial there and can compare it with the
// load without losing FMaxCalc.
TvbkCompressorQuelvorTrans::TvbkCompressorQuelvorTrans(TvbkCompressorPackModel* APack)
    : TvbkBasicCompressorQuelvor(APack), FTrialCalc(std::make_unique<TvbkPackResults>())
{
}

TvbkCompressorQuelvorTrans::~TvbkCompressorQuelvorTrans()
{
    // The controller was built with a pointer to a pack's refrigerant, so it is released first,
    // before the other members and the base class are destroyed.
    FController.reset();
}

// ---- the high-pressure controller ------------------------------------------------------------

void TvbkCompressorQuelvorTrans::SetController(std::unique_ptr<TTranscriticalHighPressureControl> Value)
{
    // Ownership passes to this object and the previous controller is destroyed here, so raw
    // pointers to it must not be used afterwards.
    FController = std::move(Value);
}

void TvbkCompressorQuelvorTrans::EnableOptimumCopControl(
    TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* hrControl, double T_tc_min, double T_sc_max,
    double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans, double TC_factor_1,
    double TC_factor_2, double pMaxReceiver, double pMaxGasCooler, const TTransPolyParams& polyParams)
{
    // A null Pack stands for the pack this object was built on.
    TvbkCompressorPackModel* pack = Pack != nullptr ? Pack : FPack;
    // The controller holds nothing but its parameters: one of the same kind
    // on the same refrigerant is refilled instead of replaced.
    TOptimumCopCalc* control = nullptr;
    // A controller keeps the refrigerant pointer it was given at construction, so a call for a
    // pack other than FPack builds a new one.
    if (FController && pack == FPack) {
        const TTranscriticalHighPressureControl& current = *FController;
        // The exact dynamic type is compared, so a class derived from TOptimumCopCalc does not
        // match and is replaced; this also makes the static_cast below valid.
        if (typeid(current) == typeid(TOptimumCopCalc))
            control = static_cast<TOptimumCopCalc*>(FController.get());
    }
    if (control == nullptr) {
        auto fresh = std::make_unique<TOptimumCopCalc>(&pack->Refrig());
        // The raw pointer is taken before ownership moves into FController; moving a unique_ptr
        // leaves the object where it is, so the pointer stays good for the parameter call below.
        control = fresh.get();
        SetController(std::move(fresh));
    }
    control->StoreControlParams(hrControl, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc, DTgco_trans,
                                TC_factor_1, TC_factor_2, pMaxReceiver, pMaxGasCooler, polyParams);
}

// Follows the same reuse rule as EnableOptimumCopControl. Going from one control kind to the other
// replaces the controller, while repeated solves of one kind refill its parameters without an
// allocation.
void TvbkCompressorQuelvorTrans::EnableFixedHighPressure(TvbkCompressorPackModel* Pack,
                                                         const TvbkHeatRecovery* hrControl, double T_tc_min,
                                                         double T_sc_max, double T_sc_min, double DT_cond_sc,
                                                         double DT_sc, double DTgco_trans, double PgcFixed)
{
    TvbkCompressorPackModel* pack = Pack != nullptr ? Pack : FPack;
    TFixedHighPressureControlNonSI* control = nullptr;
    if (FController && pack == FPack) {
        const TTranscriticalHighPressureControl& current = *FController;
        if (typeid(current) == typeid(TFixedHighPressureControlNonSI))
            control = static_cast<TFixedHighPressureControlNonSI*>(FController.get());
    }
    if (control == nullptr) {
        auto fresh = std::make_unique<TFixedHighPressureControlNonSI>(&pack->Refrig());
        control = fresh.get();
        SetController(std::move(fresh));
    }
    control->StoreControlParams(hrControl, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc, DTgco_trans,
                                PgcFixed);
}

// ---- the frame of a solve ------------------------------------------------------------------

void TvbkCompressorQuelvorTrans::InitSolve()
{
    // FWarnings gathers warnings over the whole solve, whereas FCycleWarnings is overwritten by a
    // refrigeration cycle run. Both are cleared so that nothing from an earlier solve reaches the
    // returned sum.
    FWarnings = {};
    FCycleWarnings = {};
    FContinuous = true;
    FPack->SetCheckEnvelope(false);
    // The envelope outcome the hour's warnings read is this solve's own: a
    // compressor this solve does not evaluate was not run outside.
    FPack->ClearOutsideEnvelope();
    // One entry per compressor, all off, until EvaluateCombination copies a combination in.
    FInputCap.assign(static_cast<std::size_t>(FPack->NComp()), 0.0);
}

void TvbkCompressorQuelvorTrans::DoneSolve()
{
    // Kept allocated: the next solve sizes it again without a new block.
    FInputCap.clear();
}

void TvbkCompressorQuelvorTrans::StoreInputs(
    const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te, double DTsh, double DTshNonUse,
    double TeAC, double DTshIT, double DTshNonUseIT, double TInterm, double EtaT, double QeCst, double QeAc,
    double QSubcCommonLiq, double QeSucAccum, double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
    double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans,
    double PMaxReceiver, double PMaxGasCooler, bool CalcGasCooler, bool HasIntercooler, bool TcKnownSc,
    bool TgoKnownTc, TIntermediateLoad IntermLoad)
{
    TInputData& d = FInputData;
    d.Te = Te;
    d.TeCalc = Te;
    d.DTsh = DTsh;
    d.DTshNonUse = DTshNonUse;
    d.TeAC = TeAC;
    d.DTshIT = DTshIT;
    d.DTshNonUseIT = DTshNonUseIT;
    d.TInterm = TInterm;
    d.EtaT = EtaT;
    d.QeCst = QeCst;
    d.QeAC = QeAc;
    d.QSubcCommonLiq = QSubcCommonLiq;
    d.QeSucAccum = QeSucAccum;
    d.hDiscLT = hDiscLT;
    d.ltLoadPercent = ltLoadPercent;
    d.CondAmb = CondAmb;
    d.T_tc_min = T_tc_min;
    d.T_sc_max = T_sc_max;
    d.T_sc_min = T_sc_min;
    d.DT_cond_sc = DT_cond_sc;
    d.DTsc = DT_sc;
    d.DTgco_trans = DTgco_trans;
    d.pMaxReceiver = PMaxReceiver;
    d.pMaxGasCooler = PMaxGasCooler;
    d.CalcCondenser = CalcGasCooler;
    d.HasIntercooler = HasIntercooler;
    d.TcKnownSc = TcKnownSc;
    d.TgoKnownTc = TgoKnownTc;
    // From here the fields without a parameter get neutral values. A solve that needs the ejector
    // pressure or the HdiscLT coefficients has to set them after this call, otherwise they are
    // zeroed again.
    d.ConvSpeedCap = false;
    d.EjectorPmin = 0.0;
    d.HdiscLT_a = 0.0;
    d.HdiscLT_b = 0.0;
    d.Volt = CycleVolt;
    // The pointer is kept rather than a copy of what it points to, so the caller's object has to
    // stay alive as long as it may be read.
    FHeatRecovery = HeatRecovery;
    FHrActive = HrActive;
    FIntermediateLoad = IntermLoad;
}

// ---- the cycle run ------------------------------------------------------------------------

void TvbkCompressorQuelvorTrans::RunRefrigerationCycle(TIntermediateLoad L)
{
    // L is how the intermediate load is handled in this one run; it can differ from
    // FIntermediateLoad when RunCycle tries parallel compression or drops it.
    TInputData& d = FInputData;
    if (FEjector) {
        ZavCycleCalcTranscriticalEjector& cycle = FCycleCalc->TranscriticalEjector();
        // With an ejector the choice of calculation follows FIntermediateLoad, not L, and the
        // variant without parallel compressors is told there is no intermediate load.
        if (FIntermediateLoad == TIntermediateLoad::Parallel)
            FCycleWarnings = cycle.CalcCycleWithParallelComp(
                d.Te, d.DTsh, d.DTshNonUse, d.QeAC, d.TeAC, d.DTshIT, d.DTshNonUseIT, d.TsucCalc, d.PgcCalc,
                d.TgoCalc, d.TInterm, d.EtaT, CycleVolt, d.QSubcCommonLiq, d.QeSucAccum, d.hDiscLT,
                d.ltLoadPercent, FInputCap, FTEndHR, L, d.ConvSpeedCap, d.EjectorPmin, d.HdiscLT_a,
                d.HdiscLT_b);
        else
            FCycleWarnings = cycle.CalcCycle(d.Te, d.DTsh, d.DTshNonUse, d.QeAC, d.TeAC, d.DTshIT,
                                             d.DTshNonUseIT, d.TsucCalc, d.PgcCalc, d.TgoCalc, d.TInterm,
                                             d.EtaT, CycleVolt, d.QSubcCommonLiq, d.QeSucAccum, d.hDiscLT,
                                             d.ltLoadPercent, FInputCap, FTEndHR, TIntermediateLoad::None,
                                             d.ConvSpeedCap, d.EjectorPmin, d.HdiscLT_a, d.HdiscLT_b);
        // This is the ambient as it stands before the condenser calculation of the same trial,
        // which RunAtTgo does after the cycle and which may hand back a changed ambient.
        cycle.SetTAmbCalc(d.CondAmb.TAmb + KelvinOffset);
        return;
    }
    ZavCycleCalcTranscriticalGbp& cycle = FCycleCalc->TranscriticalGbp();
    FCycleWarnings = cycle.CalcCycle(d.Te, d.DTsh, d.DTshNonUse, d.QeAC, d.TeAC, d.DTshIT, d.DTshNonUseIT,
                                     d.TsucCalc, d.PgcCalc, d.TgoCalc, d.TInterm, d.EtaT, CycleVolt,
                                     d.QSubcCommonLiq, d.QeSucAccum, d.hDiscLT, d.ltLoadPercent, FInputCap,
                                     FTEndHR, L, d.ConvSpeedCap, d.HasIntercooler, 0.0);
    cycle.SetTAmbCalc(d.CondAmb.TAmb + KelvinOffset);
}

void TvbkCompressorQuelvorTrans::RunCycle()
{
    if (FPack->IsHeatPump()) {
        RunHeatPumpCycle();
        return;
    }
    // Without an ejector one call may run the cycle twice: first with parallel compression, then
    // without it if that turns out not to be possible. The second run replaces the state and the
    // cycle warnings of the first.
    if (FIntermediateLoad == TIntermediateLoad::Parallel && !FEjector) {
        if (FForceBypassValve) {
            // The flash gas through the bypass valve, parallel compressors off.
            RunRefrigerationCycle(TIntermediateLoad::None);
            return;
        }
        RunRefrigerationCycle(TIntermediateLoad::Parallel);
        // The cycle is asked after the parallel run, about that run. The force flag keeps the
        // parallel result whatever the answer, which holds a search in one mode of operation.
        if (FForceParallelCompressors || FCycleCalc->TranscriticalGbp().RunParallelCompression())
            return;
        RunRefrigerationCycle(TIntermediateLoad::None);
        return;
    }
    RunRefrigerationCycle(FIntermediateLoad);
}

double TvbkCompressorQuelvorTrans::CapacityFraction() const
{
    // Describes the latest condenser calculation: 1 means fully used, 0.8 leaves a fifth spare,
    // and above 1 the condenser is overloaded at that outlet temperature.
    return FPack->Condenser().Capacity();
}

bool TvbkCompressorQuelvorTrans::LeadContinuous() const
{
    // The lead is the compressor at index 0. The count is tested first so that an empty pack never
    // gets as far as Compressor(0).
    return FPack->NComp() > 0 && FPack->Compressor(0).ContinuousOrSpeed();
}

double TvbkCompressorQuelvorTrans::MaxGasCoolerPressure() const
{
    return GetStandardDimValue(PgcMaxAirIndex);
}

// ---- the outlet temperature and the fan fit ------------------------------------------------------------

void TvbkCompressorQuelvorTrans::SetTgo(double x)
{
    TInputData& d = FInputData;
    d.TgoCalc = x;
    // The pressure follows from the outlet temperature, so a trial at another x also runs at
    // another pressure. Heat recovery control comes after it because it works with that pressure,
    // and before the cycle because the cycle takes FTEndHR.
    d.PgcCalc = FController->CalcGasCoolerPressure(x);
    FController->ApplyHrControl(d.CondAmb.Tdry, d.CondAmb.TAmb, FHrActive, FTEndHR, d.PgcCalc, d.TgoCalc);
    RunAtTgo(x);
}

void TvbkCompressorQuelvorTrans::RunAtTgo(double x)
{
    TInputData& d = FInputData;
    // Stays false until the condenser step has shown that it left the ambient as it was; for a
    // heat pump, which returns earlier, it remains false.
    FRunSettled = false;
    d.TgoCalc = x;
    RunCycle();
    // The suction temperature is fed back: the next cycle run receives this one's value as an
    // input.
    d.TsucCalc = FCycleCalc->TsucCalcCurr() - KelvinOffset;
    // A heat pump's gas cooler is solved through its UA residual.
    if (FPack->IsHeatPump())
        return;
    if (d.CalcCondenser) {
        // The condenser is calculated with one representative temperature: the pseudo dew point of
        // the pressure, pulled a fifth of the way to the outlet when x is above T_sc_min. With a
        // dew point of 40 and an outlet of 30 this gives 0.8 * 40 + 0.2 * 30 = 38.
        double t = FController->CalcTdewPseudo(d.PgcCalc);
        if (x > d.T_sc_min)
            t = 0.8 * t + 0.2 * x;
        const TvbkAmb before = d.CondAmb;
        d.CondAmb = FPack->Condenser().CalcCondenser(t, FCycleCalc->Qc(), d.CondAmb, true);
        const TvbkAmb& a = d.CondAmb;
        // The comparison is exact on purpose. FitOutlet skips a repeat run on the strength of this
        // flag, and even a slightly changed ambient would make that repeat come out differently.
        FRunSettled = a.TAmb == before.TAmb && a.Tdry == before.Tdry && a.Twb == before.Twb &&
                      a.RH == before.RH && a.TDayMean == before.TDayMean && a.TSupply == before.TSupply &&
                      a.TReturn == before.TReturn;
    } else {
        // With no condenser calculation nothing can change the ambient, so the run counts as
        // settled.
        FPack->Condenser().FullCapacity();
        FRunSettled = true;
    }
}

// Positive means spare gas cooler capacity and negative means overload, in percent: a capacity
// fraction of 0.8 gives 20 and one of 1.3 gives -30. The value belongs to the latest run, so a
// trial must come first.
double TvbkCompressorQuelvorTrans::FitResidual()
{
    // A cycle that rejects no heat did not run at this outlet temperature
    // (the compressors refuse the pressure): the gas cooler cannot be
    // there, as if it were overloaded twice over.
    if (IsZero(FCycleCalc->Qc()))
        return -100.0;
    // A heat pump's water-heated gas cooler has no fans: the share of its
    // UA needed beyond the nominal one takes the place of the capacity
    // fraction above 1.
    if (FPack->IsHeatPump()) {
        // The value is kept because FitHolds reads it for a heat pump; FitResidual must therefore
        // have been called at the point that FitHolds is to judge.
        FLastFitResidual = -100.0 * GasCoolerResidual(FInputData.TgoCalc + KelvinOffset);
        return FLastFitResidual;
    }
    return (1.0 - CapacityFraction()) * 100.0;
}

// A one-sided test of the present state: spare capacity passes and overload beyond the tolerance
// fails. A fraction of 0.7 holds, 1.2 does not. A run without rejected heat never holds.
bool TvbkCompressorQuelvorTrans::FitHolds() const
{
    if (IsZero(FCycleCalc->Qc()))
        return false;
    if (FPack->IsHeatPump())
        return FLastFitResidual >= -1.0;
    return CompareValue(CapacityFraction(), 1.0, 0.01) <= 0;
}

// Searches from x0 up to the pseudo dew point at the highest gas cooler pressure. If nothing is
// found the pack is left at the midpoint: for x0 = 30 and a dew point of 50 that is 40. AtX0 is
// the caller's statement that its last run was SetTgo(x0).
bool TvbkCompressorQuelvorTrans::FitTgo(double x0, bool AtX0)
{
    const double tdewMax = FController->CalcTdewPseudo(MaxGasCoolerPressure() / PaPerBar);
    return FitOutlet(x0, tdewMax, (x0 + tdewMax) / 2.0, false, 0.0, AtX0);
}

bool TvbkCompressorQuelvorTrans::FitTgoAtPgc(double Pgc, double x0)
{
    FInputData.PgcCalc = Pgc;
    // With the pressure held, the search covers the ten degrees above x0, and the middle of that
    // span is the fallback.
    return FitOutlet(x0, x0 + 10.0, x0 + 5.0, true, Pgc);
}

void TvbkCompressorQuelvorTrans::FitTrial(double x, bool HoldPgc, double Pgc)
{
    // A held pressure has to go round SetTgo, which would replace it with the controller's
    // pressure for x.
    if (HoldPgc) {
        FInputData.PgcCalc = Pgc;
        RunAtTgo(x);
    } else {
        SetTgo(x);
    }
}

namespace {

int SignOf(double v)
{
    // Gives 1, 0 or -1. A NaN compares false both ways and comes out as 0, so it matches neither a
    // positive nor a negative residual.
    return (v > 0.0) - (v < 0.0);
}

}  // namespace

// Builds the numbers under which a found root is kept, with flags and the enum turned into doubles
// so that one vector holds them all. The key merely selects a candidate, as FitSearch checks a
// kept root with real runs before taking it. The load QeCst is absent because the refrigeration
// cycle run does not receive it.
void TvbkCompressorQuelvorTrans::FitSearchKey(double x0, double x1, double r0, double Tol, bool HoldPgc,
                                              double Pgc, std::vector<double>& Key) const
{
    const TInputData& d = FInputData;
    Key.assign({x0,
                x1,
                r0,
                Tol,
                HoldPgc ? 1.0 : 0.0,
                Pgc,
                static_cast<double>(FIntermediateLoad),
                FForceBypassValve ? 1.0 : 0.0,
                FForceParallelCompressors ? 1.0 : 0.0,
                FEjector ? 1.0 : 0.0,
                FHrActive ? 1.0 : 0.0,
                FHeatRecovery != nullptr ? 1.0 : 0.0,
                FTEndHR,
                d.Te,
                d.DTsh,
                d.DTshNonUse,
                d.TeAC,
                d.DTshIT,
                d.DTshNonUseIT,
                d.TInterm,
                d.EtaT,
                d.QeAC,
                d.QSubcCommonLiq,
                d.QeSucAccum,
                d.hDiscLT,
                d.ltLoadPercent,
                d.T_tc_min,
                d.T_sc_max,
                d.T_sc_min,
                d.DT_cond_sc,
                d.DTsc,
                d.DTgco_trans,
                d.pMaxReceiver,
                d.pMaxGasCooler,
                d.CalcCondenser ? 1.0 : 0.0,
                d.HasIntercooler ? 1.0 : 0.0,
                d.ConvSpeedCap ? 1.0 : 0.0,
                d.EjectorPmin,
                d.HdiscLT_a,
                d.HdiscLT_b,
                d.Volt});
    AppendAmbientAndCapacities(Key, d.CondAmb, FPack->Condenser().CondenserType() == ctAirCooled, FInputCap);
}

bool TvbkCompressorQuelvorTrans::FitSearch(double x0, double x1, double r0, double Tol, bool HoldPgc,
                                           double Pgc, double& Root)
{
    // The residual at x, remembering where the cycle last ran so that the
    // state left behind is the one at the root. The present point is x0's.
    double last = x0;
    // A call is not a pure function evaluation: it runs the cycle and the condenser and leaves
    // them at x.
    const auto residual = [&](double x) {
        FitTrial(x, HoldPgc, Pgc);
        last = x;
        return FitResidual();
    };

    // A root found before for the same key is taken when the residual
    // changes sign between it and a point Tol away on the side the root
    // lies: the root is then within the search's tolerance of it. The run at
    // the kept root comes last, so that its state is the one left behind.
    // Anything else (a key met for the first time, a kept root that does not
    // hold) is searched in full.
    const bool keep = !FPack->IsHeatPump();
    // A heat pump neither looks up nor keeps roots, so its search is done in full.
    if (keep) {
        FitSearchKey(x0, x1, r0, Tol, HoldPgc, Pgc, FFitKey);
        if (const TFitRoot* kept = FFitRoots.Find(FFitKey)) {
            const double xr = kept->X;
            const double fr = kept->Residual;
            // A residual of exactly zero has no sign to compare, so here one run at the kept root
            // must reproduce the zero.
            if (fr == 0.0) {
                if (Searched([&] { return residual(xr) == 0.0; })) {
                    Root = xr;
                    return true;
                }
            } else {
                // Example: x0 = 30, x1 = 50, r0 = -20 and a kept root of 41.2 with residual
                // +0.001. The signs of the residual and r0 differ, so the true root lies between
                // 30 and 41.2; side becomes -1 and, with a tolerance of 5e-5, the probe is at
                // 41.19995.
                const double dir = x1 > x0 ? 1.0 : -1.0;
                const double side = SignOf(fr) == SignOf(r0) ? dir : -dir;
                const double probe = xr + side * Tol;
                // A probe on or beyond an end of the interval would test a point the search itself
                // may not use, so the kept root is then passed over.
                if (std::min(x0, x1) < probe && probe < std::max(x0, x1)) {
                    const bool held = Searched([&] {
                        const double fp = residual(probe);
                        if (SignOf(fp) == SignOf(fr))
                            return false;
                        // The kept root must also still have the sign it was stored with,
                        // otherwise the two points do not enclose the root.
                        return SignOf(residual(xr)) == SignOf(fr);
                    });
                    if (held) {
                        Root = xr;
                        return true;
                    }
                }
            }
        }
    }

    // When the search asks for its first end it gets r0 back without a run. That is why last
    // starts at x0: the present state already belongs to that point.
    const auto searchResidual = [&](double x) { return x == x0 ? r0 : residual(x); };
    double x = (x0 + x1) / 2.0;
    if (!Searched([&] { return Brent1(x, Tol, 50, searchResidual, x0, x1); }))
        return false;
    // The search may return a point other than the one it evaluated last. Without this run
    // FitHolds and the stored results would describe a different outlet temperature.
    if (x != last)
        residual(x);
    Root = x;
    // The residual is stored with the root because its sign decides on which side the next lookup
    // probes. It is read from the present state, which is at x by now.
    if (keep)
        FFitRoots.Keep(FFitKey, TFitRoot{x, FitResidual()});
    return true;
}

bool TvbkCompressorQuelvorTrans::FitOutlet(double x0, double x1, double xFallback, bool HoldPgc, double Pgc,
                                           bool AtX0)
{
    TInputData& d = FInputData;
    const bool convSpeed = d.ConvSpeedCap;
    // Searches run without converged speed, and the caller's setting is put back on both ways out.
    // After a success the point found is run once more with the setting on if the caller had it
    // on.
    d.ConvSpeedCap = false;

    // The search's first end is x0, already evaluated: its residual is
    // taken over. A successful search leaves the point at the root.
    const auto search = [&](double r0, double Tol, double& Root) {
        // The order matters: FitHolds judges the present state, which is at the root only after
        // FitSearch has succeeded.
        return FitSearch(x0, x1, r0, Tol, HoldPgc, Pgc, Root) && FitHolds();
    };

    // The point at x0 is there already when the caller's last run was
    // SetTgo(x0) with the fit's settings (the converged-speed flag off, the
    // parallel compressors not forced off) and the condenser settled in it:
    // running it again would repeat it exactly.
    double at = x0;
    const bool there = AtX0 && !HoldPgc && !convSpeed && !FForceBypassValve && FRunSettled && d.TgoCalc == x0;
    if (!there)
        FitTrial(x0, HoldPgc, Pgc);
    double r0 = FitResidual();
    // Spare capacity at the lower end means the outlet can already be as cold as x0, so x0 is the
    // answer and no search is needed. A residual of 30 ends here, while -30 goes on to the search.
    bool found = r0 > 0.0;
    if (!found)
        found = search(r0, 5e-5, at);
    if (!found && FIntermediateLoad == TIntermediateLoad::Parallel && FController) {
        // Parallel compression cannot be had: the flash gas through the
        // bypass valve instead.
        FForceBypassValve = true;
        SetTgo(x0);
        // The residual is taken afresh because the bypass mode is a different cycle with its own
        // balance. It may have room at x0 where parallel compression had none. The mode flag is
        // part of the search key, so roots of the two modes are kept apart.
        r0 = FitResidual();
        if (r0 < 0.0) {
            found = search(r0, 0.01, at);
        } else {
            found = true;
            at = x0;
        }
        FForceBypassValve = false;
    }
    if (!found) {
        d.ConvSpeedCap = convSpeed;
        // A failed fit still leaves a complete run behind, at the fallback temperature and with
        // the caller's speed setting, so the calling code can read results; the warning and the
        // false return tell that it is not a balance.
        FitTrial(xFallback, HoldPgc, Pgc);
        FWarnings.Include(wTcNotFound);
        return false;
    }
    if (convSpeed) {
        d.ConvSpeedCap = true;
        FitTrial(at, HoldPgc, Pgc);
    }
    d.ConvSpeedCap = convSpeed;
    return true;
}

// ---- one capacity combination ------------------------------------------------------------------

void TvbkCompressorQuelvorTrans::EvaluateCombination(const TvbkCapCombination& ACap, bool AConvSpeed)
{
    // A container must not be assigned from iterators into itself, so a call that passes FInputCap
    // leaves it untouched.
    if (&ACap != &FInputCap)
        FInputCap.assign(ACap.begin(), ACap.end());
    TInputData& d = FInputData;
    // First estimate of the outlet, with T_sc_min as the floor of the condensing temperature. With
    // an ambient of 20, DT_cond_sc of 10, DTsc of 3 and T_sc_min of 15 this is max(27, 12) = 27.
    d.TgoCalc = std::max(d.CondAmb.TAmb + d.DT_cond_sc - d.DTsc, d.T_sc_min - d.DTsc);
    d.PgcCalc = FController->CalcGasCoolerPressure(d.TgoCalc);
    FController->ApplyHrControl(d.CondAmb.Tdry, d.CondAmb.TAmb, FHrActive, FTEndHR, d.PgcCalc, d.TgoCalc);
    const double pCritBar = FPack->Refrig().PCK() / PaPerBar;
    d.ConvSpeedCap = AConvSpeed;
    // Subcritical needs both the outlet below T_sc_max and the pressure below critical, each by
    // more than the tolerance. A cool outlet at a high controlled pressure, as can occur with heat
    // recovery or a fixed pressure, therefore takes the transcritical route.
    if (CompareValue(d.TgoCalc, d.T_sc_max, 0.01) < 0 && CompareValue(d.PgcCalc, pCritBar, 0.01) < 0) {
        CalcSubcritical();
    } else {
        d.TgoCalc = FController->TgoFromGasCooler(d.TgoCalc, d.CondAmb.TAmb, 1.0);
        CalcTranscritical();
    }
    // Cleared so that a later run does not inherit converged speed by accident.
    d.ConvSpeedCap = false;
}

void TvbkCompressorQuelvorTrans::CalcSubcritical()
{
    TInputData& d = FInputData;
    SetTgo(d.TgoCalc);
    if (d.TcKnownSc) {
        // The outlet is taken as known here, and is raised only when the condenser cannot manage
        // it. SetTgo has just run this very point, so the fit may take it over.
        if (d.CalcCondenser && CapacityFraction() > 1.0)
            FitTgo(d.TgoCalc, true);
    } else if (d.CalcCondenser && !IsZero(FCycleCalc->Qc())) {
        // The outlet is unknown, so the search starts just above ambient, for example at 20.1 for
        // 20 degrees. This is not the point that was just run, hence no AtX0.
        FitTgo(d.CondAmb.TAmb + 0.1);
    }
}

bool TvbkCompressorQuelvorTrans::CalcTranscritical()
{
    TInputData& d = FInputData;
    TTranscriticalHighPressureControl& control = *FController;
    const double a = control.TgoFromGasCooler(d.TgoCalc, d.CondAmb.TAmb, 1.0);
    SetTgo(a);
    bool found = true;
    // Without a condenser calculation, or with no heat rejected, the capacity fraction says
    // nothing and there is nothing to fit.
    const bool noCondenser = !d.CalcCondenser || IsZero(FCycleCalc->Qc());
    if (d.TgoKnownTc) {
        if (noCondenser)
            return found;
        // Overload at the controller's outlet temperature means the real outlet is warmer, so the
        // search goes upwards from a, the point just run.
        if (CapacityFraction() > 1.0)
            return FitTgo(a, true);
        if (d.TcKnownSc)
            return found;
        double t = d.CondAmb.TAmb + d.DTgco_trans;
        // An approach outlet below T_tc_min falls in the transition range, where the start depends
        // on how heavily the condenser is loaded.
        if (CompareValue(t, d.T_tc_min) < 0) {
            // This run is there for its capacity fraction, which the next line hands to the
            // controller; without it the fraction would still be the one at a.
            SetTgo(d.CondAmb.TAmb + d.DT_cond_sc - d.DTsc);
            const double t2 = control.TgoFromGasCooler(t, d.CondAmb.TAmb, 1.0, CapacityFraction());
            // The controller's value is used only when it is above T_sc_max; otherwise the search
            // begins a tenth of a degree above ambient.
            t = CompareValue(t2, d.T_sc_max) > 0 ? t2 : d.CondAmb.TAmb + 0.1;
        }
        found = FitTgo(t);
        // The outlet came out at the ambient plus 0.1 start, for example 30.1 at 30 degrees, so
        // the condenser is set to full capacity instead of the fraction calculated at that limit.
        if (found && CompareValue(d.TgoCalc - 0.1, d.CondAmb.TAmb, 0.01) == 0)
            FPack->Condenser().FullCapacity();
        if (found && d.TgoCalc > d.T_sc_max && CompareValue(CapacityFraction(), 1.0, 0.01) > 0)
            SetTgo(std::max(d.T_sc_max, d.CondAmb.TAmb + d.DTgco_trans));
        return found;
    }
    if (noCondenser) {
        FPack->Condenser().FullCapacity();
        return found;
    }
    // At or below T_tc_min the outlet counts as known as well, and is fitted only when the
    // condenser is overloaded.
    if (CompareValue(a, d.T_tc_min) <= 0 && d.TcKnownSc) {
        if (CapacityFraction() > 1.0)
            found = FitTgo(a, true);
        return found;
    }
    double t = d.CondAmb.TAmb + 0.1;
    // With a known subcritical outlet the search does not go below T_tc_min: at an ambient of 20
    // and T_tc_min of 28 it starts at 28 instead of 20.1.
    if (d.TcKnownSc && d.T_tc_min > t)
        t = d.T_tc_min;
    found = FitTgo(t);
    // Here the start of the search is compared, not the outlet found. A start raised to T_tc_min
    // therefore keeps the condenser's own capacity fraction.
    if (found && CompareValue(t - 0.1, d.CondAmb.TAmb, 0.01) == 0)
        FPack->Condenser().FullCapacity();
    return found;
}

// ---- weighting and the speed-controlled lead ---------------------------------------------------------

void TvbkCompressorQuelvorTrans::SolveLeadCapQe()
{
    const TInputData& d = FInputData;
    TvbkCompressorModel& lead = FPack->Compressor(0);
    const TvbkCapCombination& upper = FPackComb->GetItem(FMaxCap)->CapComb;
    // FLeadCap is the working combination: element 0, the lead, is varied, while the other
    // compressors stay as in the upper combination.
    FLeadCap.assign(upper.begin(), upper.end());
    FInputCap.assign(upper.begin(), upper.end());
    const double capMin = lead.MinCapacity();
    const double capMax = lead.MaxCapacity();
    double c1 = FPackComb->GetItem(FMinCap)->CapComb[0];
    double c2 = upper[0];

    // The lead is off in the lower combination and running in the upper one. There is no
    // continuous path between those states, so the two results are weighted.
    if (c1 < 1.0 && c2 > 1.0) {
        WeightOnOffQe(FInputData, FWarnings);
        return;
    }
    // The lead stands at the same capacity at both ends of the bracket, so these values give no
    // interval; its own minimum and maximum are used instead.
    if (CompareValue(c1, c2, 0.01) == 0) {
        c1 = capMin;
        c2 = capMax;
        FLeadCap[0] = capMin;
        EvaluateCombination(FLeadCap, true);
        StorePackResults(*FTrialCalc);
        // Even at its minimum the lead delivers the load or more, so modulation cannot reach it.
        // For a load of 100 and 105 at minimum, the minimum point becomes the upper result and
        // WeightOnOffQe deals with the rest.
        if (CompareValue(FTrialCalc->Qe, d.QeCst, 0.01) >= 0) {
            FMaxCalc->Assign(*FTrialCalc);
            WeightOnOffQe(FInputData, FWarnings);
            return;
        }
    }

    // A value no trial capacity can equal, so atSolution runs the cycle if the search ended
    // without a trial.
    double last = -1e100;
    const auto residual = [this, &last, &d](double x) {
        FLeadCap[0] = x;
        EvaluateCombination(FLeadCap, false);
        last = x;
        // The shortfall relative to the load: 95 delivered for 100 asked gives 0.05, which keeps
        // the search tolerance independent of the pack's size.
        return Divide(d.QeCst - FCycleCalc->Qe(), d.QeCst);
    };
    const auto atSolution = [&](double x) {
        if (x != last)
            residual(x);
        // A search can report success at a jump in capacity where the load is not met, so the
        // cooling capacity at the solution is checked again.
        return CompareValue(Divide(d.QeCst - FCycleCalc->Qe(), d.QeCst), 0.0, 0.01) == 0;
    };

    double x = (c1 + c2) / 2.0;
    bool found = Searched([&] { return Brent1(x, 0.003, 50, residual, c1, c2); });
    if (found)
        found = Searched([&] { return atSolution(x); });

    if (!found && FIntermediateLoad == TIntermediateLoad::Parallel) {
        // RunCycle may change between parallel compression and the bypass from one trial to the
        // next, which makes the capacity jump. Forcing parallel compression removes that jump for
        // a second attempt.
        FForceParallelCompressors = true;
        FInputCap[0] = c1;
        // Without a built-in drive the second search may start from half the lower capacity, for
        // instance 20 for a c1 of 40.
        const double lo = lead.CompressorPoly().BuiltInDrive() ? c1 : c1 / 2.0;
        x = (c1 + c2) / 2.0;
        found = Searched([&] { return Secant1(x, 0.001, 50, residual, lo, c2); });
        if (found)
            found = Searched([&] { return atSolution(x); });
        FForceParallelCompressors = false;
    }

    if (!found) {
        FInputCap[0] = c2;
        if (capMax < 100.0) {
            FLeadCap[0] = c2;
            EvaluateCombination(FLeadCap, true);
        }
        FWarnings.Include(wTcNotFound);
    } else if (capMax < 100.0) {
        // The search ran without converged speed, so a lead whose maximum is below 100 is
        // evaluated once more at the solution with it on before the result is stored.
        FLeadCap[0] = x;
        EvaluateCombination(FLeadCap, true);
    }
    StorePackResults(*FWeightCalc);
}

// ---- records ------------------------------------------------------------------------

void TvbkCompressorQuelvorTrans::StorePackResults(TvbkPackResults& APackResults)
{
    // The base class goes first: TcCalc, used for the last difference below, is not set in this
    // method.
    TvbkBasicCompressorQuelvor::StorePackResults(APackResults);
    const TInputData& d = FInputData;
    TvbkPackResults& r = APackResults;
    r.CondAmb = d.CondAmb;
    r.EvapAmb = d.EvapAmb;
    if (FPack->IsHeatPump()) {
        // A heat pump takes its ambient from the evaporator side, the other modes from the
        // condenser side.
        r.TAmbCalc = d.EvapAmb.TAmb + KelvinOffset;
        r.TEvapSupply = d.EvapAmb.TSupply + KelvinOffset;
        r.TEvapReturn = d.EvapAmb.TReturn + KelvinOffset;
    } else {
        r.TAmbCalc = d.CondAmb.TAmb + KelvinOffset;
        if (FPack->Condenser().CondenserType() == ctHybridCooler) {
            // The pointer form of the cast gives null for another condenser class, in which case
            // EtaSat is left as it was.
            if (const auto* hybrid = dynamic_cast<const TvbkHybridCooler*>(&FPack->Condenser().Condenser()))
                r.EtaSat = hybrid->SatEff(d.CondAmb);
        }
        // Outside heat pump mode the evaporating temperature is entered for both supply and
        // return.
        r.TEvapSupply = d.Te + KelvinOffset;
        r.TEvapReturn = d.Te + KelvinOffset;
    }
    r.TCondSupply = d.CondAmb.TSupply + KelvinOffset;
    r.TCondReturn = d.CondAmb.TReturn + KelvinOffset;
    if (!IsAdvancedCondenser())
        r.dTinnerPP = r.TcCalc - r.TCondSupply;
}

// ---- the refrigeration modes ------------------------------------------------------------------

TWarnings TvbkCompressorQuelvorTrans::Find_CompCap_CondCap_Given_Qe_Te_Tc(
    TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te,
    double DTsh, double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
    double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum, double hDiscLT,
    double ltLoadPercent, double PgcFixed, const TvbkAmb& CondAmb, double T_tc_min, double T_sc_max,
    double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans, double TC_factor_1,
    double TC_factor_2, double PMaxReceiver, double PMaxGasCooler, bool CalcGasCooler, bool HasIntercooler,
    bool TcKnownSc, bool TgoKnownTc, const TTransPolyParams& polyParams, TIntermediateLoad IntermLoad,
    double EjectorPmin, bool Ejector, double HdiscLT_a, double HdiscLT_b)
{
    FEjector = Ejector;
    InitSolve();
    StoreInputs(HeatRecovery, HrActive, Te, DTsh, DTshNonUse, TeAC, DTshIT, DTshNonUseIT, TInterm, EtaT,
                QeCst, QeAc, QSubcCommonLiq, QeSucAccum, hDiscLT, ltLoadPercent, CondAmb, T_tc_min, T_sc_max,
                T_sc_min, DT_cond_sc, DT_sc, DTgco_trans, PMaxReceiver, PMaxGasCooler, CalcGasCooler,
                HasIntercooler, TcKnownSc, TgoKnownTc, IntermLoad);
    // These follow StoreInputs because it resets all three to zero.
    FInputData.EjectorPmin = EjectorPmin;
    FInputData.HdiscLT_a = HdiscLT_a;
    FInputData.HdiscLT_b = HdiscLT_b;
    // A fixed pressure of 10 or less counts as not given: 0 selects the optimum control, 90 fixes
    // the pressure at 90.
    if (PgcFixed > 10.0)
        EnableFixedHighPressure(Pack, HeatRecovery, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc,
                                DTgco_trans, PgcFixed);
    else
        EnableOptimumCopControl(Pack, HeatRecovery, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc,
                                DTgco_trans, TC_factor_1, TC_factor_2, PMaxReceiver, PMaxGasCooler,
                                polyParams);

    FindCapBracketQe(QeCst, QeCst, [this](const TvbkCapCombinations& ACaps, bool, bool AConvSpeed) {
        EvaluateCombination(ACaps[0], AConvSpeed);
    });
    // The load exceeds even the upper result, so that result is reported as it is with full
    // weight. The capacities are set to 100 before the copy, so that FWeightCalc carries them too.
    if (QeCst > FMaxCalc->Qe) {
        if (LeadContinuous()) {
            FMaxCalc->PackCompCap = 100.0;
            if (!FMaxCalc->CompCap.empty())
                FMaxCalc->CompCap[0] = 100.0;
        }
        FWarnings.Include(wCapTooLow);
        FWeightCalc->Assign(*FMaxCalc);
        FWeight = 1.0;
        FPropWeight = 1.0;
    } else if (LeadContinuous()) {
        SolveLeadCapQe();
    } else {
        WeightOnOffQe(FInputData, FWarnings);
    }
    if (IntermLoad != TIntermediateLoad::None && CompareValue(FCycleCalc->PackCompCap_it(), 100.0, 0.01) >= 0)
        FWarnings.Include(wParallelCap);
    if (CompareValue(FMaxCalc->EtaTCalc, EtaT, 0.01) != 0)
        FWarnings.Include(wEtaTCorrected);
    // The cycle warnings are those of the latest cycle run, added to the ones gathered during the
    // solve.
    const TWarnings result = FWarnings + FCycleWarnings;
    DoneSolve();
    return result;
}

TWarnings TvbkCompressorQuelvorTrans::Find_Qe_Given_Te_Pgc(
    TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te,
    double DTsh, double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
    double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum, double hDiscLT,
    double ltLoadPercent, double PgcFixed, const TvbkAmb& CondAmb, double T_tc_min, double T_sc_max,
    double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans, double /*TC_factor_1*/,
    double /*TC_factor_2*/, double PMaxReceiver, double PMaxGasCooler, bool CalcGasCooler,
    bool HasIntercooler, bool TcKnownSc, bool TgoKnownTc, const TTransPolyParams& /*polyParams*/,
    TIntermediateLoad IntermLoad)
{
    InitSolve();
    StoreInputs(HeatRecovery, HrActive, Te, DTsh, DTshNonUse, TeAC, DTshIT, DTshNonUseIT, TInterm, EtaT,
                QeCst, QeAc, QSubcCommonLiq, QeSucAccum, hDiscLT, ltLoadPercent, CondAmb, T_tc_min, T_sc_max,
                T_sc_min, DT_cond_sc, DT_sc, DTgco_trans, PMaxReceiver, PMaxGasCooler, CalcGasCooler,
                HasIntercooler, TcKnownSc, TgoKnownTc, IntermLoad);
    EnableFixedHighPressure(Pack, HeatRecovery, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc, DTgco_trans,
                            PgcFixed);
    // The last combination in the list is the one evaluated, with no search on capacity, so the
    // list must not be empty.
    EvaluateCombination(FPackComb->GetItem(FPackComb->Count() - 1)->CapComb, false);
    // One run fills all three records, so lower, upper and weighted results agree for whoever
    // reads them.
    StorePackResults(*FMinCalc);
    StorePackResults(*FMaxCalc);
    StorePackResults(*FWeightCalc);
    const TWarnings result = FWarnings + FCycleWarnings;
    DoneSolve();
    return result;
}

TWarnings TvbkCompressorQuelvorTrans::Find_TambMax_Given_Qe_CompCap100(
    TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te,
    double DTsh, double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
    double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum, double hDiscLT,
    double ltLoadPercent, double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc, double DT_sc,
    double DTgco_trans, double TC_factor_1, double TC_factor_2, double PMaxReceiver, double PMaxGasCooler,
    bool CalcGasCooler, bool HasIntercooler, bool TcKnownSc, bool TgoKnownTc,
    const TTransPolyParams& polyParams, TIntermediateLoad IntermLoad)
{
    InitSolve();
    // The ambient is the unknown here and has no parameter. The current one is copied as a
    // starting point, and the trials then set its temperature.
    const TvbkAmb startAmb = FInputData.CondAmb;
    StoreInputs(HeatRecovery, HrActive, Te, DTsh, DTshNonUse, TeAC, DTshIT, DTshNonUseIT, TInterm, EtaT,
                QeCst, QeAc, QSubcCommonLiq, QeSucAccum, hDiscLT, ltLoadPercent, startAmb, T_tc_min, T_sc_max,
                T_sc_min, DT_cond_sc, DT_sc, DTgco_trans, PMaxReceiver, PMaxGasCooler, CalcGasCooler,
                HasIntercooler, TcKnownSc, TgoKnownTc, IntermLoad);
    EnableOptimumCopControl(Pack, HeatRecovery, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc, DT_sc, DTgco_trans,
                            TC_factor_1, TC_factor_2, PMaxReceiver, PMaxGasCooler, polyParams);

    const TvbkCapCombination& full = FPackComb->GetItem(FPackComb->Count() - 1)->CapComb;
    // The limits are ambients whose approach outlet is T_tc_min and 50 degrees. With DTgco_trans
    // of 3 and T_tc_min of 28 the search spans 25 to 47.
    const double lo = T_tc_min - DTgco_trans;
    const double hi = 50.0 - DTgco_trans;
    double last = -1e100;
    const auto residual = [&](double T) {
        FInputData.CondAmb.SetConstTemp(T);
        EvaluateCombination(full, false);
        last = T;
        return Divide(QeCst - FCycleCalc->Qe(), QeCst);
    };
    double t = (lo + hi) / 2.0;
    const bool converged = Searched([&] {
        const bool ok = Secant1(t, 0.002, 10, residual, lo, hi);
        // The state left behind is the one at the temperature found.
        if (ok && t != last)
            residual(t);
        return ok;
    });
    if (!converged && FInputData.CondAmb.TAmb > t)
        FWarnings.Include(wTcNotFound);
    StorePackResults(*FMinCalc);
    StorePackResults(*FMaxCalc);
    StorePackResults(*FWeightCalc);
    if (FMaxCalc->EtaTCalc > EtaT)
        FWarnings.Include(wEtaTCorrected);
    const TWarnings result = FWarnings + FCycleWarnings;
    DoneSolve();
    return result;
}
