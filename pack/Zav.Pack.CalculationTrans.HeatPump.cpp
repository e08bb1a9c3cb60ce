// The heat-pump evaluations and modes of the transcritical solver: the
// explicit cycle run, the UA residuals of the water-heated gas cooler and
// of the evaporator, the evaluations with Te known and with Te solved, the
// solutions of a speed-controlled lead and the two public modes.
#include "Zav.Pack.CalculationTrans.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.Evaporator.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Searched.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <numeric>

namespace {

// Input temperatures such as Te, Tc and the water temperatures are held in degrees Celsius, while
// the refrigerant functions take and return kelvin. The offset is added or removed at each such
// crossing.
constexpr double KelvinOffset = 273.15;
// PgcCalc is kept in bar for the cycle run, but PgcMin and the standard highest pressure go to the
// refrigerant functions in Pa. Mixing the two shifts a pressure by a factor of 100000.
constexpr double PaPerBar = 100000.0;
// Compressor standard values: the highest gas-cooler pressure of a
// water-cooled gas cooler (Pa) and the lowest evaporating temperature (K).
constexpr int PgcMaxWaterIndex = 28;
constexpr int TeMinIndex = 11;
constexpr double CycleVolt = 400.0;

// The lower limit wins if the limits cross: Clamp(5, 3, 2) first gives min(5, 2) = 2 and then
// max(3, 2) = 3.
double Clamp(double X, double Lo, double Hi)
{
    return std::max(Lo, std::min(X, Hi));
}

}  // namespace

// ---- inputs and small helpers ------------------------------------------------------------

void TvbkCompressorQuelvorTrans::StoreInputsHP(double Te, double TeMax, double DTSh, double DTshNonUse,
                                               double DTgo, double DTreceiver, double TReceiverCst,
                                               double EtaT, double DTshIhx, double QcRequired,
                                               double QeRequired, double Volt, double PgcMin,
                                               TvbkTcCtrlMethod TReceiverCtrl, TQdotLimitType QeLimitType,
                                               const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    TInputData& d = FInputData;
    d.Te = Te;
    // TeCalc is the working evaporating temperature that the solvers move, whereas Te keeps the
    // input. The mode that solves for Te passes 0.0 here, so its evaluations set TeCalc before
    // they run a cycle.
    d.TeCalc = Te;
    d.TeMax = TeMax;
    d.DTsh = DTSh;
    d.DTshNonUse = DTshNonUse;
    d.UAEvap = 0.0;
    d.DTsc = 0.0;
    d.DTgo = DTgo;
    d.DTreceiver = DTreceiver;
    d.TInterm = TReceiverCst;
    d.EtaT = EtaT;
    d.DTshIhx = DTshIhx;
    d.QcCst = QcRequired;
    d.QeCst = QeRequired;
    d.Volt = Volt;
    d.PgcMin = PgcMin;
    d.TReceiverCtrl = TReceiverCtrl;
    d.QeLimitCtrl = QeLimitType;
    d.EvapAmb = EvapAmb;
    d.CondAmb = CondAmb;
    // A solve starts from the heating demand; the flag is raised later, when the cooling limit
    // turns out to govern.
    d.EnforceQeCst = false;
    // The gas-cooler outlet is first taken as the water return plus the approach DTgo, for example
    // 30 + 3 = 33 degrees. It becomes an unknown of its own when the pressure is held at its
    // minimum.
    d.Tgo = CondAmb.TReturn + DTgo;
    d.ConvSpeedCap = false;
    // The gas cooler is solved through its UA, not through a fan fit.
    d.CalcCondenser = false;
    FCalcType = TCalcType::Main;
}

double TvbkCompressorQuelvorTrans::TCritK() const
{
    return FPack->Refrig().TCK();
}

// The solver unknowns are temperatures divided by the critical temperature, so they lie near 1.
// This bound stays at least 1 K above critical and not below the pseudo temperature of PgcMin.
// With a critical temperature of 304 K the first term is 305/304, about 1.0033.
double TvbkCompressorQuelvorTrans::GasCoolerLowBound() const
{
    const double tcrit = TCritK();
    return std::max((tcrit + 1.0) / tcrit, FPack->Refrig().GetGasCoolerPseudoTc(FInputData.PgcMin) / tcrit);
}

double TvbkCompressorQuelvorTrans::GasCoolerHighBound() const
{
    return FPack->Refrig().GetGasCoolerPseudoTc(GetStandardDimValue(PgcMaxWaterIndex)) / TCritK();
}

double TvbkCompressorQuelvorTrans::TeLowBound() const
{
    return std::max(FPack->Refrig().TMin() + 1.0, GetStandardDimValue(TeMinIndex)) / TCritK();
}

// Evaporation cannot be warmer than its source. The zone-model evaporator must also fit the
// superheat below it: with TeMax 15, a source at 12 and DTsh 5, the bound is 12 - 5 = 7 degrees;
// otherwise it would be 12.
double TvbkCompressorQuelvorTrans::TeHighBound() const
{
    const TInputData& d = FInputData;
    const double source = IsAdvancedEvaporator() ? d.EvapAmb.TAmb - d.DTsh : d.EvapAmb.TAmb;
    return (std::min(d.TeMax, source) + KelvinOffset) / TCritK();
}

// Together with the high bound this brackets the outlet temperature from 0.1 K to 30 K above the
// water return, which keeps the outlet from reaching or crossing the water inlet temperature.
double TvbkCompressorQuelvorTrans::TgoLowBound() const
{
    return (FInputData.CondAmb.TReturn + 0.1 + KelvinOffset) / TCritK();
}

double TvbkCompressorQuelvorTrans::TgoHighBound() const
{
    return (FInputData.CondAmb.TReturn + 30.0 + KelvinOffset) / TCritK();
}

// The gas-cooler residual needs functions of the zone model, so another condenser type is refused
// by an exception instead of being solved with a different equation.
TAdvancedWaterCooledCondenser& TvbkCompressorQuelvorTrans::GasCooler() const
{
    auto* gc = dynamic_cast<TAdvancedWaterCooledCondenser*>(&FPack->Condenser().Condenser());
    if (gc == nullptr)
        throw EArgumentException("The gas cooler of a heat pump must be the water-cooled zone model");
    return *gc;
}

// Capacities are in percent per compressor, and the result is the running fraction of the whole
// pack: 100, 50 and 0 on three compressors give 150 / 300 = 0.5. It scales the dimensioning duty
// for the starting guesses.
double TvbkCompressorQuelvorTrans::CapacitySum() const
{
    return std::accumulate(FInputCap.begin(), FInputCap.end(), 0.0) / (FPack->NComp() * 100.0);
}

// Compares the latest cycle run with the demands, using FMaxCalc to convert a heating surplus into
// cooling. With a cooling surplus of 5, a heating surplus of 10 and a maximum of 100 heating and
// 80 cooling, the scaled surplus is 8 and the limit is not exceeded. FMaxCalc must therefore be
// filled by the bracket search first.
bool TvbkCompressorQuelvorTrans::QeLimitExceeded() const
{
    const TInputData& d = FInputData;
    if (d.QeLimitCtrl == TQdotLimitType::None)
        return false;
    const double dQe = FCycleCalc->Qe() - d.QeCst;
    if (!(dQe > 0.0))
        return false;
    // The heating surplus scaled to cooling.
    const double scaled =
        IsZero(FMaxCalc->Qc) ? 0.0 : (FCycleCalc->Qc() - d.QcCst) / FMaxCalc->Qc * FMaxCalc->Qe;
    return dQe > scaled;
}

// Compressor 0 is the speed-controlled lead. The other compressors keep the capacities of the
// upper bracket combination, so FMaxCap must already point at that combination.
void TvbkCompressorQuelvorTrans::UpperRungLeadAtMinimum()
{
    const TvbkCapCombination& upper = FPackComb->GetItem(FMaxCap)->CapComb;
    FInputCap.assign(upper.begin(), upper.end());
    FInputCap[0] = FPack->Compressor(0).MinCapacity();
}

// ---- the cycle run and the residuals --------------------------------------------------------

void TvbkCompressorQuelvorTrans::RunHeatPumpCycle()
{
    // Callers set TeCalc, PgcCalc and TgoCalc beforehand. The run is explicit: it does not check
    // whether the heat exchangers can carry the resulting duties, which is what the residuals
    // measure afterwards.
    TInputData& d = FInputData;
    const double tReceiver = d.TReceiverCtrl == cmTAmb ? d.TeCalc + d.DTreceiver : d.TInterm;
    ZavCycleCalcTranscriticalGbp& cycle = FCycleCalc->TranscriticalGbp();
    FCycleWarnings = cycle.CalcCycleExplicit(
        d.TeCalc, d.DTsh, d.DTshNonUse, 0.0, d.TeCalc, 0.0, 0.0, d.TsucCalc, d.PgcCalc, d.TgoCalc, tReceiver,
        d.EtaT, CycleVolt, d.QSubcCommonLiq, d.QeSucAccum, 0.0, 0.0, FInputCap, -273.15,
        TIntermediateLoad::None, true, false, 0.0, 0.0, d.CondAmb.TSupply - d.CondAmb.TReturn);
    cycle.SetTAmbCalc(d.CondAmb.TAmb + KelvinOffset);

    TvbkEvaporator& evap = FPack->Evaporator();
    const double qe = FCycleCalc->Qe();
    if (auto* advanced = dynamic_cast<TAdvancedWaterEvaporator*>(&evap.Evaporator())) {
        // The source outlet follows from the evaporator duty just computed, so it has to be set
        // before the evaporator is calculated. The result is written back to EvapAmb, where Rev
        // reads it.
        d.EvapAmb.TSupply = d.EvapAmb.TReturn - advanced->DTsecCap100(qe);
        d.EvapAmb = advanced->CalculateAdvancedEvaporator(d.TeCalc, d.DTsh, qe, FCycleCalc->QeSup(),
                                                          FCycleCalc->mDotEvapMT(), d.EvapAmb, true);
    } else {
        d.EvapAmb = evap.CalculateEvaporator(d.TeCalc, qe, d.EvapAmb, true);
    }
    // FWeightCalc is refreshed on each run and so holds the last point tried, not necessarily the
    // solution. The solvers must end on a run at the accepted point.
    StorePackResults(*FWeightCalc);
}

// Rates how well the zone model transfers the heat of the latest cycle, so a cycle must have run
// at the same point. TcK matters only when there is no heat.
double TvbkCompressorQuelvorTrans::GasCoolerResidual(double TcK)
{
    const double qc = FCycleCalc->Qc();
    // Without heat there is no UA to balance. The substitute is zero at 1 K above critical, so it
    // steers the search to the low end: at 310 K with a critical temperature of 304 K it returns
    // 5.
    if (IsZero(qc))
        return TcK - TCritK() - 1.0;
    TAdvancedWaterCooledCondenser& gc = GasCooler();
    const TInputData& d = FInputData;
    const double r =
        gc.ResUA_Trans(d.Tc, qc, d.CondAmb, FCycleCalc->TDisc() - KelvinOffset, d.TgoCalc,
                       FCycleCalc->TgcPP() - KelvinOffset, FCycleCalc->QSubCool(), FCycleCalc->QDesup());
    FWeightCalc->dTinnerPP = gc.DTPP();
    if (gc.DTPP() < 0.1)
        FCycleWarnings.Include(wInnerPinchTooLow);
    return r;
}

// Residual with the gas-cooler pressure as the unknown and the outlet temperature fixed at Tgo.
// TgoCalc is reset here because a preceding held-pressure solve may have moved it.
double TvbkCompressorQuelvorTrans::Rgc(double x)
{
    TInputData& d = FInputData;
    const double tcK = x * TCritK();
    SetGasCoolerAt(tcK);
    d.TgoCalc = d.Tgo;
    RunCycle();
    return GasCoolerResidual(tcK);
}

// Moves Tc and the matching pressure together, since the cycle reads the pressure and the
// gas-cooler residual reads Tc. Setting just one would rate the exchanger at a different point
// from the cycle.
void TvbkCompressorQuelvorTrans::SetGasCoolerAt(double TcK)
{
    TInputData& d = FInputData;
    d.Tc = TcK - KelvinOffset;
    d.PgcCalc = FPack->Refrig().GetGasCoolerPseudoPc(TcK) / PaPerBar;
}

// Counterpart of Rgc for a held pressure: the outlet temperature is the unknown, while Tc and
// PgcCalc stay as the last SetGasCoolerAt left them. Call that first.
double TvbkCompressorQuelvorTrans::Rgo(double x)
{
    TInputData& d = FInputData;
    d.TgoCalc = x * TCritK() - KelvinOffset;
    RunCycle();
    return GasCoolerResidual(d.TgoCalc + KelvinOffset);
}

// Uses the duty, the mass flow and EvapAmb left by the latest cycle run, so it has to be called
// after Rgc or Rgo. Without the zone model, the residual is the duty minus the full-capacity duty,
// relative to the heating demand.
double TvbkCompressorQuelvorTrans::Rev(double Te)
{
    const TInputData& d = FInputData;
    if (auto* advanced = dynamic_cast<TAdvancedWaterEvaporator*>(&FPack->Evaporator().Evaporator()))
        return advanced->UACap100(Te, d.DTsh, FCycleCalc->Qe(), FCycleCalc->QeSup(), FCycleCalc->mDotEvapMT(),
                                  d.EvapAmb);
    return Divide(FCycleCalc->Qe() - FPack->Evaporator().QeCap100(Te, d.EvapAmb), d.QcCst);
}

// ---- the evaluations ------------------------------------------------------------------------

void TvbkCompressorQuelvorTrans::EvaluateHPFixedTe(const TvbkCapCombination& ACap, bool ASolveSide)
{
    // The caller may pass FInputCap itself, and assigning a vector from its own iterators is
    // undefined behaviour.
    if (&ACap != &FInputCap)
        FInputCap.assign(ACap.begin(), ACap.end());
    TInputData& d = FInputData;
    d.TeCalc = FCalcType == TCalcType::TeMax || FCalcType == TCalcType::TeMaxAndMinDrive ? d.TeMax : d.Te;
    const double tcrit = TCritK();
    const double f = CapacitySum();
    // This limit leaves PgcMin out on purpose of the later check: the root may fall below the
    // lowest pressure, and the comparison with pseudoMin then detects it.
    const double lo = (tcrit + 1.0) / tcrit;
    const double hi = GasCoolerHighBound();
    const double start =
        (FPack->Condenser().Condenser().TcGuess(FPack->DimensioningQc() * f, d.CondAmb, d.TeCalc) +
         KelvinOffset) /
        tcrit;

    // Remembers where the residual last ran. The cycle results belong to that point, so if the
    // search returns a different x the residual is run once more; -1 cannot match a temperature
    // ratio.
    double last = -1.0;
    const auto residual = [&](double x) {
        last = x;
        return Rgc(x);
    };
    double x = start;
    bool found = Searched([&] { return Brent1(x, 1e-5, 50, residual, lo, hi); });
    if (!found) {
        // The second method restarts from the original guess rather than from wherever the first
        // one left x.
        x = start;
        found = Searched([&] { return NewtonRaphson1(x, 1e-5, 0.5, 50, residual, lo, hi, 1.0, true); });
    }
    if (found && x != last)
        found = Searched([&] {
            residual(x);
            return true;
        });

    const double pseudoMin = FPack->Refrig().GetGasCoolerPseudoTc(d.PgcMin);
    if (pseudoMin / tcrit > x) {
        // Below the lowest gas-cooler pressure: held there, the outlet
        // temperature follows.
        SetGasCoolerAt(pseudoMin);
        // The fit result replaces the earlier one, so a failed search does not raise a warning if
        // the held-pressure solution is found.
        found = FitTgoAtPgc(d.PgcCalc, d.CondAmb.TReturn + 0.1);
    }
    if (!found)
        FWarnings.Include(wTcNotFound);
    else if (ASolveSide && FPack->Evaporator().EvapCap() > 1.0)
        EvaluateHPSolveTe(ACap);
}

// Balances gas cooler and evaporator at full evaporator capacity, with Te and the pressure as
// unknowns. EvaluateHPFixedTe calls it when its evaporator needs more than full capacity; the call
// back passes false, which stops the two from calling each other endlessly.
void TvbkCompressorQuelvorTrans::EvaluateHPSolveTe(const TvbkCapCombination& ACap)
{
    if (&ACap != &FInputCap)
        FInputCap.assign(ACap.begin(), ACap.end());
    TInputData& d = FInputData;
    d.TgoCalc = d.Tgo;
    // With a source more than 1 K above TeMax, Te is first held at TeMax. If the evaporator then
    // needs no more than its full capacity, that is the answer; otherwise the calculation type is
    // put back and Te is solved.
    if (d.EvapAmb.TAmb > d.TeMax + 1.0) {
        FCalcType = FCalcType == TCalcType::MinDrive ? TCalcType::TeMaxAndMinDrive : TCalcType::TeMax;
        d.TeCalc = d.TeMax;
        EvaluateHPFixedTe(FInputCap, false);
        if (FPack->Evaporator().EvapCap() <= 1.0) {
            FPack->Evaporator().Evaporator().FullEvapCapacity();
            return;
        }
        FCalcType = FCalcType == TCalcType::TeMaxAndMinDrive ? TCalcType::MinDrive : TCalcType::Main;
    }

    const double tcrit = TCritK();
    const double f = CapacitySum();
    // Element 0 is the evaporating temperature and element 1 the gas cooler. The drive solvers use
    // a different order, with the gas cooler first.
    TNRVector2 lo{TeLowBound(), GasCoolerLowBound()};
    TNRVector2 hi{TeHighBound(), GasCoolerHighBound()};
    double teGuess, tcGuess;
    StartGuesses(f, teGuess, tcGuess);
    TNRVector2 x{Clamp((teGuess + KelvinOffset) / tcrit, lo[0], hi[0]),
                 Clamp((tcGuess + KelvinOffset) / tcrit, lo[1], hi[1])};
    const double teMinK = GetStandardDimValue(TeMinIndex);
    const auto setTe = [&](double X) { d.TeCalc = std::max(X * tcrit, teMinK) - KelvinOffset; };

    bool converged = Searched([&] {
        return NewtonRaphson2(
            x, lo, hi, 1e-6, 0.5, 50,
            [&](TNRVector2& F, const TNRVector2& X) {
                setTe(X[0]);
                // The gas-cooler residual comes first because it runs the cycle whose duties Rev
                // reads.
                F[1] = Rgc(X[1]);
                F[0] = Rev(d.TeCalc);
            },
            1.0, true);
    });
    bool held = false;
    // The bounded iteration ends next to a bound it cannot cross, without
    // converging: the pressure at its lowest is held whether or not the
    // iteration met its tolerance there, and the outlet temperature follows.
    if (SameValue(x[1], lo[1], 0.001)) {
        held = true;
        SetGasCoolerAt(lo[1] * tcrit);
        TNRVector2 lo2{lo[0], TgoLowBound()};
        TNRVector2 hi2{hi[0], TgoHighBound()};
        TNRVector2 y{x[0], Clamp((d.TgoCalc + KelvinOffset) / tcrit, lo2[1], hi2[1])};
        converged = Searched([&] {
            return NewtonRaphson2(
                y, lo2, hi2, 1e-6, 0.5, 50,
                [&](TNRVector2& F, const TNRVector2& X) {
                    setTe(X[0]);
                    F[1] = Rgo(X[1]);
                    F[0] = Rev(d.TeCalc);
                },
                1.0, true);
        });
        // Just Te is taken over. Element 1 of y is an outlet temperature, not a gas-cooler
        // temperature, and must not reach the bound checks below.
        x[0] = y[0];
    }
    if (converged && !IsZero(FCycleCalc->Qc(), 0.1))
        return;
    // A solution resting on the lowest pressure or the highest Te is accepted as a limit of
    // operation, so the warning is left to failures away from both bounds.
    const bool gcAtLow = held || SameValue(x[1], lo[1], 0.001);
    const bool teAtHigh = SameValue(x[0], hi[0], 0.001);
    if (!gcAtLow && !teAtHigh)
        FWarnings.Include(wTeNotFound);
}

void TvbkCompressorQuelvorTrans::StartGuesses(double f, double& TeGuess, double& TcGuess)
{
    const TInputData& d = FInputData;
    TvbkBasicEvaporator& evap = FPack->Evaporator().Evaporator();
    // Estimates a heating coefficient of performance as half the supply temperature in kelvin over
    // the temperature lift. For a supply of 60, a source of 10 and DTNom 5, b = 333.15 * 0.5 / 55,
    // about 3.03. The evaporator share (b - 1) / b is then about 0.67 of the heating duty.
    const double b =
        (d.CondAmb.TSupply + KelvinOffset) * 0.5 / (d.CondAmb.TSupply - d.EvapAmb.TAmb + evap.DTNom());
    const double qg = FPack->DimensioningQc() * f * (b - 1.0) / b;
    TeGuess = std::min(d.TeMax, evap.TeGuess(qg, d.EvapAmb));
    TcGuess = FPack->Condenser().Condenser().TcGuess(FPack->DimensioningQc() * f, d.CondAmb, TeGuess);
}

// ---- the speed-controlled lead ------------------------------------------------------------

bool TvbkCompressorQuelvorTrans::LeadAtMinimumCoversHP(bool SolveTe)
{
    // Tests whether the upper combination already meets the demand with the lead at its lowest
    // speed. If so, no speed needs solving: this result becomes the upper end for the on/off
    // weighting. If not, FMaxCalc is left alone and the caller solves the speed.
    const TInputData& d = FInputData;
    FCalcType = TCalcType::MinDrive;
    UpperRungLeadAtMinimum();
    if (SolveTe)
        EvaluateHPSolveTe(FInputCap);
    else
        EvaluateHPFixedTe(FInputCap, true);
    StorePackResults(*FTrialCalc);
    if (FTrialCalc->Qc >= d.QcCst ||
        (d.QeLimitCtrl == TQdotLimitType::Minimum && FTrialCalc->Qe >= d.QeCst)) {
        FMaxCalc->Assign(*FTrialCalc);
        WeightOnOffQc(FInputData);
        return true;
    }
    return false;
}

void TvbkCompressorQuelvorTrans::SolveDriveHPFixedTe(bool AFirst)
{
    // AFirst is true when a public mode starts the solve. The Te-solving drive solver passes
    // false, which skips this test and also prevents the hand-over back to it at the end.
    if (AFirst && LeadAtMinimumCoversHP(false))
        return;
    TInputData& d = FInputData;
    const double tcrit = TCritK();
    const double capMin = FPack->Compressor(0).MinCapacity();
    const double capMax = FPack->Compressor(0).MaxCapacity();
    UpperRungLeadAtMinimum();
    // Held at its maximum while the source is too warm (also in a drive
    // solve under the Te-solving mode, which stores no Te of its own).
    const bool atTeMax = FCalcType == TCalcType::TeMax || FCalcType == TCalcType::TeMaxAndMinDrive ||
                         FCalcType == TCalcType::TeMaxAndDrive;
    d.TeCalc = atTeMax ? d.TeMax : d.Te;
    d.TgoCalc = d.Tgo;
    // Element 1 is the lead capacity as a fraction of its maximum. For a range of 30 to 120 it
    // runs from 0.25 to 1, and the start c = 0.625 means 75. The sum below already contains 30, so
    // 0.375 * 120 = 45 is added.
    TNRVector2 lo{GasCoolerLowBound(), capMin / capMax};
    TNRVector2 hi{GasCoolerHighBound(), 1.0};
    const double c = (lo[1] + hi[1]) / 2.0;
    const double f = (std::accumulate(FInputCap.begin(), FInputCap.end(), 0.0) + (c - lo[1]) * capMax) /
                     (FPack->NComp() * 100.0);
    TNRVector2 x{
        Clamp((FPack->Condenser().Condenser().TcGuess(FPack->DimensioningQc() * f, d.CondAmb, d.TeCalc) +
               KelvinOffset) /
                  tcrit,
              lo[0], hi[0]),
        c};

    // The bounds are captured by reference, so narrowing or replacing lo and hi before a second
    // call takes effect. Held selects the outlet temperature instead of the pressure as element 0.
    const auto solve = [&](TNRVector2& X, bool Held) {
        return Searched([&] {
            return NewtonRaphson2(
                X, lo, hi, 1e-6, 0.5, 50,
                [&](TNRVector2& F, const TNRVector2& V) {
                    // The capacity must be in place before the residual runs the cycle, and the
                    // demand residual must follow that run.
                    FInputCap[0] = V[1] * capMax;
                    F[0] = Held ? Rgo(V[0]) : Rgc(V[0]);
                    F[1] = DemandResidual(FInputData);
                },
                1.0, true);
        });
    };

    d.EnforceQeCst = QeLimitExceeded();
    bool converged = solve(x, false);
    const bool tcAtLow = SameValue(x[0], lo[0], 0.01);
    bool resolve = false;
    // The cooling limit may become exceeded only at the solved speed. The flag in FInputData is
    // then raised and the system solved again, either at held pressure or as before.
    if ((converged || tcAtLow) && !d.EnforceQeCst && QeLimitExceeded()) {
        d.EnforceQeCst = true;
        resolve = true;
    }
    if (!converged && tcAtLow) {
        SetGasCoolerAt(lo[0] * tcrit);
        // Element 0 changes its meaning to the outlet temperature, so its bounds change with it.
        // The bound check after the solve compares against these new limits.
        lo[0] = TgoLowBound();
        hi[0] = TgoHighBound();
        x[0] = Clamp((d.TgoCalc + KelvinOffset) / tcrit, lo[0], hi[0]);
        converged = solve(x, true);
    } else if (resolve) {
        converged = solve(x, false);
    }
    const bool atBound = SameValue(x[0], lo[0], 0.01) || SameValue(x[0], hi[0], 0.01) ||
                         SameValue(x[1], lo[1], 0.01) || SameValue(x[1], hi[1], 0.01);
    if (!converged && !atBound)
        FWarnings.Include(wTcAndCapNotFound);
    // An evaporator needing more than its full capacity cannot hold the given Te, so the solve is
    // passed on with Te as a third unknown. That solver stores its own results.
    if ((converged || atBound) && AFirst && FPack->Evaporator().EvapCap() > 1.0)
        SolveDriveHPSolveTe(false);
    else
        StorePackResults(*FWeightCalc);
}

void TvbkCompressorQuelvorTrans::SolveDriveHPSolveTe(bool AFirst)
{
    if (AFirst && LeadAtMinimumCoversHP(true))
        return;
    TInputData& d = FInputData;
    d.TgoCalc = d.Tgo;
    // Tries the drive at TeMax before solving Te, as in the evaluation without a drive. The
    // calculation type tells the inner solver to use TeMax, because this mode supplies no usable
    // Te.
    if (d.EvapAmb.TAmb > d.TeMax + 1.0) {
        FCalcType = TCalcType::TeMaxAndDrive;
        d.TeCalc = d.TeMax;
        SolveDriveHPFixedTe(false);
        if (FPack->Evaporator().EvapCap() <= 1.0) {
            FPack->Evaporator().Evaporator().FullEvapCapacity();
            StorePackResults(*FWeightCalc);
            return;
        }
    }
    // Clears a type left by the minimum-speed test or the TeMax trial before Te becomes free.
    FCalcType = TCalcType::Main;

    const double tcrit = TCritK();
    const double capMin = FPack->Compressor(0).MinCapacity();
    const double capMax = FPack->Compressor(0).MaxCapacity();
    UpperRungLeadAtMinimum();
    // The order is gas cooler, lead fraction, evaporating temperature; the residuals are the gas
    // cooler, the demand and the evaporator in the same order.
    TNRVector3 lo{GasCoolerLowBound(), capMin / capMax, TeLowBound()};
    TNRVector3 hi{GasCoolerHighBound(), 1.0, TeHighBound()};
    const double c = (lo[1] + hi[1]) / 2.0;
    const double f = (std::accumulate(FInputCap.begin(), FInputCap.end(), 0.0) + (c - lo[1]) * capMax) /
                     (FPack->NComp() * 100.0);
    double teGuess, tcGuess;
    StartGuesses(f, teGuess, tcGuess);
    TNRVector3 x{Clamp((tcGuess + KelvinOffset) / tcrit, lo[0], hi[0]), c,
                 Clamp((teGuess + KelvinOffset) / tcrit, lo[2], hi[2])};

    const auto solve = [&](TNRVector3& X, bool Held) {
        return Searched([&] {
            return NewtonRaphson3Obj(
                X, lo, hi, 1e-6, 0.5, 50,
                [&](TNRVector3& F, const TNRVector3& V) {
                    FInputCap[0] = V[1] * capMax;
                    // Te and the lead capacity are set first, since the gas-cooler residual runs
                    // the cycle from them and the two residuals after it read its results.
                    d.TeCalc = V[2] * tcrit - KelvinOffset;
                    F[0] = Held ? Rgo(V[0]) : Rgc(V[0]);
                    F[1] = DemandResidual(FInputData);
                    F[2] = Rev(d.TeCalc);
                },
                1.0, true);
        });
    };

    d.EnforceQeCst = QeLimitExceeded();
    bool converged = solve(x, false);
    bool resolve = false;
    if (converged && !d.EnforceQeCst && QeLimitExceeded()) {
        d.EnforceQeCst = true;
        resolve = true;
    }
    if (!converged && SameValue(x[0], lo[0], 0.01)) {
        SetGasCoolerAt(lo[0] * tcrit);
        lo[0] = TgoLowBound();
        hi[0] = TgoHighBound();
        x[0] = Clamp((d.TgoCalc + KelvinOffset) / tcrit, lo[0], hi[0]);
        converged = solve(x, true);
    } else if (resolve) {
        converged = solve(x, false);
    }
    bool atBound = false;
    // Element 0 is compared with the outlet limits if the held-pressure solve has replaced lo and
    // hi. Resting on a bound of one unknown is enough to suppress the warning.
    for (int i = 0; i < 3; ++i)
        atBound = atBound || SameValue(x[i], lo[i], 0.01) || SameValue(x[i], hi[i], 0.01);
    if (!converged && !atBound)
        FWarnings.Include(wTeAndDriveNotFound);
    StorePackResults(*FWeightCalc);
}

// ---- the heat-pump modes ------------------------------------------------------------------

TWarnings TvbkCompressorQuelvorTrans::Find_CompCap_UAevap_Tc_Given_QcOrQe_Te_UAcond(
    TvbkCompressorPackModel* /*Pack*/, double Te, double TeMax, double DTSh, double DTshNonUse, double DTgo,
    double DTreceiver, double TReceiverCst, double EtaT, double DTshIhx, double QcRequired, double QeRequired,
    double Volt, double PgcMin, TvbkTcCtrlMethod TReceiverCtrl, TQdotLimitType QeLimitType,
    const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    // The order matters: inputs are stored before the bracket search evaluates combinations, and
    // the bracket fills FMinCalc and FMaxCalc, on which the weighting and the drive solve depend.
    InitSolve();
    StoreInputsHP(Te, TeMax, DTSh, DTshNonUse, DTgo, DTreceiver, TReceiverCst, EtaT, DTshIhx, QcRequired,
                  QeRequired, Volt, PgcMin, TReceiverCtrl, QeLimitType, EvapAmb, CondAmb);
    TInputData& d = FInputData;
    const TCapCombCalcProc fixedTe = [this](const TvbkCapCombinations& ACaps, bool ASolveSide, bool) {
        EvaluateHPFixedTe(ACaps[0], ASolveSide);
    };
    FindCapBracketQc(d.QcCst, fixedTe);
    FContinuous = false;
    // Demand beyond the largest result, with no cooling limit to consider, gives that result at
    // full weight together with a warning.
    if (d.QeLimitCtrl == TQdotLimitType::None && d.QcCst > FMaxCalc->Qc) {
        FWarnings.Include(wCapTooLow);
        FWeightCalc->Assign(*FMaxCalc);
        FWeight = 1.0;
        FPropWeight = 1.0;
    } else {
        // The heating bracket is unusable for a cooling demand outside its range, so a new one is
        // searched on cooling. With results from 40 to 60, a QeCst of 70 triggers this, while 50
        // keeps the heating bracket.
        if (d.QeLimitCtrl != TQdotLimitType::None && (d.QeCst < FMinCalc->Qe || d.QeCst > FMaxCalc->Qe)) {
            d.EnforceQeCst = true;
            FindCapBracketQe(d.QeCst, d.QeCst, fixedTe);
        }
        if (LeadContinuous()) {
            d.EnforceQeCst = QeLimitExceeded();
            SolveDriveHPFixedTe(true);
            FContinuous = true;
        } else {
            WeightOnOffQc(FInputData);
        }
        // Under a minimum the cooling may fall short, under a maximum the heating may. The 10.0
        // tolerance keeps small solver differences from raising the warning.
        if (d.QeLimitCtrl == TQdotLimitType::Minimum && CompareValue(d.QeCst, FWeightCalc->Qe, 10.0) > 0)
            FWarnings.Include(wCapTooLow);
        if (d.QeLimitCtrl == TQdotLimitType::Maximum && CompareValue(d.QcCst, FWeightCalc->Qc, 10.0) > 0)
            FWarnings.Include(wCapTooLow);
    }
    const TWarnings result = FWarnings + FCycleWarnings;
    DoneSolve();
    return result;
}

TWarnings TvbkCompressorQuelvorTrans::Find_CompCap_Te_Tc_Given_QcOrQe_UAevap_UAcond(
    TvbkCompressorPackModel* /*Pack*/, double TeMax, double DTSh, double DTshNonUse, double DTgo,
    double DTreceiver, double TReceiverCst, double EtaT, double DTshIhx, double QcRequired, double QeRequired,
    double Volt, double PgcMin, TvbkTcCtrlMethod TReceiverCtrl, TQdotLimitType QeLimitType,
    const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    InitSolve();
    // Te is passed as 0.0 because it is a result of this mode, found by balancing the evaporator.
    StoreInputsHP(0.0, TeMax, DTSh, DTshNonUse, DTgo, DTreceiver, TReceiverCst, EtaT, DTshIhx, QcRequired,
                  QeRequired, Volt, PgcMin, TReceiverCtrl, QeLimitType, EvapAmb, CondAmb);
    TInputData& d = FInputData;
    FindCapBracketQc(d.QcCst,
                     [this](const TvbkCapCombinations& ACaps, bool, bool) { EvaluateHPSolveTe(ACaps[0]); });
    FContinuous = false;
    // Unlike the mode with Te given, a minimum cooling demand above the largest result also ends
    // here, without a second bracket search on cooling.
    if ((d.QeLimitCtrl == TQdotLimitType::None && d.QcCst > FMaxCalc->Qc) ||
        (d.QeLimitCtrl == TQdotLimitType::Minimum && d.QeCst > FMaxCalc->Qe)) {
        FWarnings.Include(wCapTooLow);
        FWeightCalc->Assign(*FMaxCalc);
        FWeight = 1.0;
        FPropWeight = 1.0;
    } else {
        if (d.QeLimitCtrl == TQdotLimitType::Minimum && d.QeCst < FMinCalc->Qe) {
            d.EnforceQeCst = true;
            FindCapBracketQe(d.QeCst, d.QeCst,
                             [this](const TvbkCapCombinations& ACaps, bool ASolveSide, bool) {
                                 EvaluateHPFixedTe(ACaps[0], ASolveSide);
                             });
        }
        if (LeadContinuous()) {
            SolveDriveHPSolveTe(true);
            FContinuous = true;
        } else {
            WeightOnOffQc(FInputData);
        }
    }
    const TWarnings result = FWarnings + FCycleWarnings;
    // Te was solved for an evaporator at full capacity, so the evaporator is set to that state
    // once the results are complete.
    FPack->Evaporator().Evaporator().FullEvapCapacity();
    DoneSolve();
    return result;
}
