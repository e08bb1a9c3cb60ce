// The heat-pump modes of the subcritical solver: a heating demand met with
// Tc and the subcooled liquid solved against the condenser model (and Te
// against the evaporator model), optionally held to a cooling limit, with
// the cascade top stage's Te from equal pressure ratios with the low stage.
#include "Zav.Pack.Calculation.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.Evaporator.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Searched.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numeric>

namespace {

// Solver temperatures are in degrees C and the refrigerant functions take K, so each call adds
// this: 35 becomes 308.15.
constexpr double KelvinOffset = 273.15;
// Standard compressor value: the lowest evaporating temperature (K).
constexpr int TeMinIndex = 11;

bool NearBound(double V, double Lo, double Hi, double Tol)
{
    return std::fabs(V - Lo) <= Tol || std::fabs(V - Hi) <= Tol;
}

// The stages' fixed dew pressures: one the refrigerant cannot give (no
// refrigerant selected, a temperature outside its range) leaves nothing to
// compare the ratios with.
double DefinedPressure(double P)
{
    // The negated comparison also catches a NaN, which "P <= 0.0" would let through.
    if (IsNotDefValue(P) || !(P > 0.0))
        throw EMathError(TMathErrorKind::InvalidOp, "dew pressure not defined");
    return P;
}

// One unknown at either of its bounds is enough. The callers use it after a failed search to tell
// a solution pinned at a limit from a real failure; Tol is the same number for every unknown,
// whatever its unit.
template <std::size_t N>
bool AnyNearBound(const std::array<double, N>& X, const std::array<double, N>& Lo, const std::array<double, N>& Hi,
                  double Tol)
{
    for (std::size_t i = 0; i < N; ++i)
        if (NearBound(X[i], Lo[i], Hi[i], Tol))
            return true;
    return false;
}

}  // namespace

// Null for any other condenser type; the callers use that null to choose the plain capacity
// formulas.
TAdvancedWaterCooledCondenser* TvbkCompressorQuelvor::AdvancedCondenser() const
{
    return dynamic_cast<TAdvancedWaterCooledCondenser*>(&FPack->Condenser().Condenser());
}

TAdvancedWaterEvaporator* TvbkCompressorQuelvor::AdvancedEvaporator() const
{
    return dynamic_cast<TAdvancedWaterEvaporator*>(&FPack->Evaporator().Evaporator());
}

// EnforceQeCst starts false, so DemandResidual begins on the heating demand and the solve switches
// to cooling later if the limit requires it. Tc is not set here: the searches write it.
void TvbkCompressorQuelvor::SetInputsHP(double Te, double TeMax, double DTSh, double DTshNonUse, double DTCascade,
                                        double DTsc, double EtaT, double DTshIhx, double QcRequired,
                                        double QeRequired, double Volt, double TeBottom, TQdotLimitType QeLimitCtrl,
                                        const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    TInputData& d = FInputData;
    d.Te = Te;
    d.TeMax = TeMax;
    d.DTsh = DTSh;
    d.DTshNonUse = DTshNonUse;
    d.UAEvap = 0.0;
    d.DTCascade = DTCascade;
    d.DTsc = DTsc;
    d.EtaT = EtaT;
    d.EtaSucAccum = 0.0;
    d.DTshIhx = DTshIhx;
    d.QcCst = QcRequired;
    d.QeCst = QeRequired;
    d.Volt = Volt;
    d.TeBottom = TeBottom;
    d.QeLimitCtrl = QeLimitCtrl;
    d.EvapAmb = EvapAmb;
    d.CondAmb = CondAmb;
    d.EnforceQeCst = false;
}

// Tsc is the liquid temperature, not a difference: the cycle gets Tc - Tsc as its subcooling, so
// Tc 50 and Tsc 44 give 6 K. The evaporator is computed afterwards from the stored result, which
// updates the EvapCap that the callers test for overload.
TWarnings TvbkCompressorQuelvor::RunCycleHP(double Te, double Tc, double Tsc)
{
    const TInputData& d = FInputData;
    TWarnings w;
    {
        TSubcriticalScope subcritical(*FPack);
        // The cycle's ambient: the evaporator side's.
        const TvbkAmb amb = d.EvapAmb;
        w = FCycleCalc->CalcStandardCycle(Te, d.DTsh, d.DTshNonUse, -1.0, 0.0, Tc, Tc, Tc, Tc - Tsc, 0.0, 0.0, 0.0,
                                          d.EtaT, 0.0, d.DTshIhx, d.Volt, 0.0, 0.0, 0.0, 0.0, amb, FInputCap, true,
                                          true, true, false, false, false, false, -273.15, false, 0.0);
    }
    // The weighted record serves as scratch space during a search: ResCond, ResLiquid and ResEvap
    // read this run from it, so they must follow RunCycleHP and never precede it.
    StorePackResults(*FWeightCalc);
    const TvbkPackResults& wc = *FWeightCalc;
    TvbkEvaporator& evap = FPack->Evaporator();
    // The top stage of a cascade draws its heat from the low stage, so its source is placed
    // DTCascade above the trial Te instead of at the real ambient.
    if (FPack->CascadePackType() == TCascadePackType::Top) {
        TvbkAmb a = d.EvapAmb;
        a.TAmb = Te + d.DTCascade;
        evap.CalculateEvaporator(Te, wc.Qe, a, true);
    } else if (TAdvancedWaterEvaporator* adv = AdvancedEvaporator()) {
        adv->CalculateAdvancedEvaporator(Te, d.DTsh, wc.Qe, wc.QeSup, wc.mDotEvap - wc.mDotEvapLT, d.EvapAmb, true);
    } else {
        evap.CalculateEvaporator(Te, wc.Qe, d.EvapAmb, true);
    }
    return w;
}

// Looks for the Te at which the low stage's ratio p(Te + DTCascade) / p(TeBottom) equals the high
// stage's p(Tc) / p(Te). With TeBottom -30 and Tc 40 it starts at 5 and searches -29 to 39. Needs
// d.Tc set first.
void TvbkCompressorQuelvor::FindTeCascade()
{
    TInputData& d = FInputData;
    const double tc = d.Tc;
    double x = (d.TeBottom + tc) / 2.0;
    const bool converged = Searched([&] {
        const double pLTBottom = DefinedPressure(FRefrigLT->PDewT(d.TeBottom + KelvinOffset));
        const double pHT = DefinedPressure(FPack->Refrig().PDewT(tc + KelvinOffset));
        return Secant1Obj(
            x, 0.01, 10,
            [&](double X) {
                d.Te = X;
                return Divide(FRefrigLT->PDewT(X + d.DTCascade + KelvinOffset), pLTBottom) -
                       Divide(pHT, FPack->Refrig().PDewT(X + KelvinOffset));
            },
            d.TeBottom + 1.0, tc - 1.0);
    });
    // The search wrote its trial values into d.Te, so the result has to be written back even after
    // a failure; then the midpoint stands in.
    d.Te = converged ? x : (d.TeBottom + tc) / 2.0;
    // TeMax caps the result only when it lies above TeBottom.
    if (d.TeMax > d.TeBottom && d.TeMax < d.Te)
        d.Te = d.TeMax;
}

// Compares the cooling surplus of the delegate's last cycle with the surplus that goes with its
// excess heat, at the upper rung's Qe/Qc. With an upper rung of 100 kW heat and 70 kW cooling, 10
// kW excess heat allows 7 kW; a cooling surplus of 10 kW then exceeds the limit. Call it before
// another cycle is run.
bool TvbkCompressorQuelvor::QeLimitExceeded() const
{
    const TInputData& d = FInputData;
    if (d.QeLimitCtrl == TQdotLimitType::None)
        return false;
    const double dQe = FCycleCalc->Qe() - d.QeCst;
    if (!(dQe > 0.0))
        return false;
    const double share = IsZero(FMaxCalc->Qc) ? 0.0 : (FCycleCalc->Qc() - d.QcCst) / FMaxCalc->Qc * FMaxCalc->Qe;
    return dQe > share;
}

// Bounds and first guesses in degrees C for all the heat-pump searches, sized by the running share
// of the pack. FInputCap must already hold the combination to be solved.
TvbkCompressorQuelvor::THPStarts TvbkCompressorQuelvor::HPStarts(bool SpeedLead, bool GuessFromDemand,
                                                                 bool CapTcGuess) const
{
    const TInputData& d = FInputData;
    THPStarts s;
    TvbkBasicCondenser& cond = FPack->Condenser().Condenser();
    TvbkBasicEvaporator& evap = FPack->Evaporator().Evaporator();
    TAdvancedWaterCooledCondenser* advCond = AdvancedCondenser();
    // The zone model may condense below the supply temperature, so its lower bound sits a quarter
    // of the way up from the return: 30 and 40 give 32.5.
    s.TcSupply = advCond != nullptr ? d.CondAmb.TReturn + 0.25 * (d.CondAmb.TSupply - d.CondAmb.TReturn)
                                    : d.CondAmb.TSupply;
    s.TcHigh = TcHighK() - KelvinOffset;
    s.TeLow = std::max(GetStandardDimValue(TeMinIndex), FPack->Refrig().TMin() + 1.0) - KelvinOffset;
    s.TeHigh = AdvancedEvaporator() != nullptr ? std::min(d.TeMax, d.EvapAmb.TAmb - d.DTsh)
                                               : std::min(d.TeMax, d.EvapAmb.TAmb);
    // The running fraction of the pack.
    double capSum = std::accumulate(FInputCap.begin(), FInputCap.end(), 0.0);
    // The lead's capacity is still unknown here, so the middle of its range replaces its present
    // value. Capacities {30, 100} with a lead range of 30 to 100 give 130 + 65 - 30 = 165, and f =
    // 165 / 200 = 0.825.
    if (SpeedLead && !FInputCap.empty())
        capSum += (FPack->Compressor(0).MinCapacity() + FPack->Compressor(0).MaxCapacity()) / 2.0 - FInputCap[0];
    const double f = FInputCap.empty() ? 0.0 : capSum / (static_cast<double>(FInputCap.size()) * 100.0);
    const double qcDim = FPack->DimensioningQc() * f;
    s.TcG = cond.TcGuess(qcDim, d.CondAmb, -1e100);
    if (CapTcGuess)
        s.TcG = std::min(s.TcG, s.TcHigh);
    const double dtscG = advCond != nullptr ? advCond->DTscGuess(s.TcG, GuessFromDemand ? d.QcCst * f : qcDim,
                                                                 d.CondAmb)
                                            : d.DTsc;
    // At most the water's temperature rise but at least 1 K, so the liquid guess always starts
    // below the Tc guess.
    s.DTg = std::max(1.0, std::min(dtscG, d.CondAmb.TSupply - d.CondAmb.TReturn));
    // The evaporator's share of the heat from half the Carnot COP; where
    // the lift vanishes the COP grows without bound and the share tends to 1.
    const double c = 0.5 * (d.CondAmb.TSupply + KelvinOffset) / (d.CondAmb.TSupply - d.EvapAmb.TAmb + evap.DTNom());
    // For a supply of 40, a source of 0 and a nominal difference of 10 K, c = 0.5 * 313.15 / 50 =
    // 3.13 and the share is 2.13 / 3.13 = 0.68.
    const double share = std::isfinite(c) && c != 0.0 ? (c - 1.0) / c : 1.0;
    s.TeG = std::min(evap.TeGuess(qcDim * share, d.EvapAmb), d.TeMax);
    return s;
}

// Zero when the condenser takes exactly the heat the cycle rejects. The plain form is positive
// when the cycle rejects more, relative to the heating demand. The zone model also sets the pinch
// in the record, whatever SetPinch says.
double TvbkCompressorQuelvor::ResCond(double Tc, bool SetPinch)
{
    const TInputData& d = FInputData;
    TvbkPackResults& wc = *FWeightCalc;
    if (TAdvancedWaterCooledCondenser* adv = AdvancedCondenser()) {
        const double r = adv->ResUA_2P_G(Tc, wc.Qc, d.CondAmb, wc.TDisc - KelvinOffset, Tc, FCycleCalc->QSubCool(),
                                         FCycleCalc->QDesup());
        wc.dTinnerPP = adv->DTPP();
        return r;
    }
    const double r = Divide(FCycleCalc->Qc() - FPack->Condenser().QcCap100(Tc, d.CondAmb), d.QcCst);
    if (SetPinch)
        wc.dTinnerPP = Tc - d.CondAmb.TSupply;
    return r;
}

// The plain form is zero when the liquid is DTsc below Tc; dividing by the critical temperature
// brings it to the scale of the other residuals.
double TvbkCompressorQuelvor::ResLiquid(double Tc, double Tsc)
{
    const TInputData& d = FInputData;
    const TvbkPackResults& wc = *FWeightCalc;
    const double plain = (Tc - d.DTsc - Tsc) / FPack->Refrig().TCK();
    if (TAdvancedWaterCooledCondenser* adv = AdvancedCondenser()) {
        const double r = adv->ResUA_L(Tc, wc.Qc, wc.QSubCool, Tsc, wc.mDot[4], d.CondAmb);
        // A zone residual of 1 is not used; the plain form takes its place, because it still
        // changes with Tsc.
        return SameValue(r, 1.0, 1e-8) ? plain : r;
    }
    return plain;
}

// The plain form divides by the heating demand, the same scale as ResCond. This does not move the
// root.
double TvbkCompressorQuelvor::ResEvap(double Te)
{
    const TInputData& d = FInputData;
    const TvbkPackResults& wc = *FWeightCalc;
    if (TAdvancedWaterEvaporator* adv = AdvancedEvaporator())
        return adv->UACap100(Te, d.DTsh, wc.Qe, wc.QeSup, wc.mDotEvap - wc.mDotEvapLT, d.EvapAmb);
    return Divide(FCycleCalc->Qe() - FPack->Evaporator().QeCap100(Te, d.EvapAmb), d.QcCst);
}

// RunCycleHP's result replaces FCycleWarnings at every trial point, so this check has to come
// after it, and the warning that survives is the one of the last point evaluated.
void TvbkCompressorQuelvor::CheckInnerPinch(bool AdvancedOnly)
{
    if (AdvancedOnly && AdvancedCondenser() == nullptr)
        return;
    if (FWeightCalc->dTinnerPP < 0.01)
        FCycleWarnings.Include(wInnerPinchTooLow);
}

// The unknowns are Tc and the liquid temperature. In a cascade Te follows from each trial Tc,
// which is why d.Tc is written before FindTeCascade reads it.
bool TvbkCompressorQuelvor::SearchHPTc(TNRVector2& X, const TNRVector2& Lo, const TNRVector2& Hi)
{
    TInputData& d = FInputData;
    return Searched([&] {
        return NewtonRaphson2Obj(
            X, Lo, Hi, 1e-5, 0.5, 50,
            [&](TNRVector2& F, const TNRVector2& V) {
                d.Tc = V[0];
                if (FPack->CascadePackType() == TCascadePackType::Top)
                    FindTeCascade();
                FCycleWarnings = RunCycleHP(d.Te, V[0], V[1]);
                F[0] = ResCond(V[0], true);
                F[1] = ResLiquid(V[0], V[1]);
                CheckInnerPinch(false);
            },
            1.0, true);
    });
}

// The unknowns are Te, Tc and the liquid temperature, in that order. The trial values go straight
// to the cycle; d.Te and d.Tc are not changed.
bool TvbkCompressorQuelvor::SearchHPTeTc(TNRVector3& X, const TNRVector3& Lo, const TNRVector3& Hi)
{
    return Searched([&] {
        return NewtonRaphson3Obj(
            X, Lo, Hi, 1e-6, 0.5, 50,
            [&](TNRVector3& F, const TNRVector3& V) {
                FCycleWarnings = RunCycleHP(V[0], V[1], V[2]);
                F[0] = ResEvap(V[0]);
                F[1] = ResCond(V[1], true);
                F[2] = ResLiquid(V[1], V[2]);
                CheckInnerPinch(false);
            },
            1.0, true);
    });
}

// The unknowns are Tc, the lead's capacity and the liquid temperature. The other compressors keep
// the capacities in FInputCap, which must have at least one entry.
bool TvbkCompressorQuelvor::SearchDriveHPTc(TNRVector3& X, const TNRVector3& Lo, const TNRVector3& Hi)
{
    TInputData& d = FInputData;
    return Searched([&] {
        return NewtonRaphson3Obj(
            X, Lo, Hi, 1e-6, 0.5, 50,
            [&](TNRVector3& F, const TNRVector3& V) {
                d.Tc = V[0];
                if (FPack->CascadePackType() == TCascadePackType::Top)
                    FindTeCascade();
                FInputCap[0] = V[1];
                FCycleWarnings = RunCycleHP(d.Te, V[0], V[2]);
                F[0] = ResCond(V[0], true);
                F[1] = DemandResidual(FInputData);
                F[2] = ResLiquid(V[0], V[2]);
                CheckInnerPinch(false);
            },
            1.0, true);
    });
}

// The order of the unknowns is Tc, lead capacity, Te, liquid temperature, unlike SearchHPTeTc,
// which puts Te first; bounds and starts must follow it.
bool TvbkCompressorQuelvor::SearchDriveHPTeTc(TNRVector4& X, const TNRVector4& Lo, const TNRVector4& Hi)
{
    TInputData& d = FInputData;
    return Searched([&] {
        return NewtonRaphson4Obj(
            X, Lo, Hi, 1e-6, 0.5, 50,
            [&](TNRVector4& F, const TNRVector4& V) {
                d.Tc = V[0];
                d.Te = V[2];
                FInputCap[0] = V[1];
                FCycleWarnings = RunCycleHP(V[2], V[0], V[3]);
                F[0] = ResCond(V[0], false);
                F[1] = DemandResidual(FInputData);
                F[2] = ResEvap(V[2]);
                F[3] = ResLiquid(V[0], V[3]);
                CheckInnerPinch(true);
            },
            1.0, true);
    });
}

// Te is given. If the evaporator turns out overloaded and ASolveSide is set, the combination is
// solved again with Te free. That solve calls back only with ASolveSide false, which ends the
// recursion.
void TvbkCompressorQuelvor::CalcCombHPTc(const TvbkCapCombinations& ACaps, bool ASolveSide)
{
    SetInputCap(ACaps[0]);
    const THPStarts s = HPStarts(false, true, false);
    const TvbkAmb& ca = FInputData.CondAmb;
    const TNRVector2 lo{s.TcSupply, ca.TReturn};
    const TNRVector2 hi{s.TcHigh, s.TcHigh};
    TNRVector2 x{std::max(s.TcSupply, std::min(s.TcHigh, s.TcG)), s.TcG - s.DTg};
    bool converged = SearchHPTc(x, lo, hi);
    // A search that stopped within 0.01 of a bound is taken as the answer at that limit, so it
    // raises no warning.
    if (!converged && AnyNearBound(x, lo, hi, 0.01))
        converged = true;
    if (!converged)
        FWarnings.Include(wTcNotFound);
    // The evaporator cannot supply the load at the given Te.
    if (converged && ASolveSide && FPack->Evaporator().EvapCap() > 1.0)
        CalcCombHPTeTc(ACaps, true);
}

void TvbkCompressorQuelvor::CalcCombHPTeTc(const TvbkCapCombinations& ACaps, bool /*ASolveSide*/)
{
    SetInputCap(ACaps[0]);
    TInputData& d = FInputData;
    const THPStarts s = HPStarts(false, false, false);
    if (d.EvapAmb.TAmb > d.TeMax + 1.0) {
        // A warm source: Te held at its maximum while the evaporator can
        // supply the load there.
        const double te = d.Te;
        // CalcCombHPTc reads Te from the inputs, so the maximum is put there for the trial. If the
        // evaporator is overloaded even so, the old value returns before the full search.
        d.Te = d.TeMax;
        CalcCombHPTc(ACaps, false);
        if (FPack->Evaporator().EvapCap() <= 1.0) {
            FPack->Evaporator().Evaporator().FullEvapCapacity();
            return;
        }
        d.Te = te;
    }
    const TvbkAmb& ca = d.CondAmb;
    const TNRVector3 lo{s.TeLow, s.TcSupply, ca.TReturn};
    const TNRVector3 hi{s.TeHigh, s.TcHigh, s.TcHigh};
    TNRVector3 x{std::max(s.TeLow, std::min(s.TeHigh, s.TeG)), std::max(s.TcSupply, std::min(s.TcHigh, s.TcG)),
                 s.TcG - s.DTg};
    const bool converged = SearchHPTeTc(x, lo, hi);
    // A converged point with no heat to speak of is not accepted as a solution; it gets past the
    // warning only if it lies at a bound.
    if (converged && std::fabs(FWeightCalc->Qc) > 0.1)
        return;
    if (!AnyNearBound(x, lo, hi, 0.1))
        FWarnings.Include(wTeNotFound);
}

// Tries the upper rung with the lead at its lowest capacity. If that already covers the demand,
// solving for the lead would leave its range, so this state becomes the upper record and the hour
// is split with the lower rung. Otherwise FMaxCalc stays untouched.
bool TvbkCompressorQuelvor::LeadAtMinimumCoversHeating(const TCapCombCalcProc& ACalc)
{
    UpperRungLeadAtMinimum();
    ACalc(TvbkCapCombinations{FInputCap}, true, false);
    TvbkPackResults r;
    StorePackResults(r);
    const TInputData& d = FInputData;
    // With a minimum cooling limit, reaching the cooling demand is enough even if heat is short. A
    // NaN result counts as not covered.
    if (!(r.Qc >= d.QcCst || (d.QeLimitCtrl == TQdotLimitType::Minimum && r.Qe >= d.QeCst)))
        return false;
    FMaxCalc->Assign(r);
    WeightOnOffQc(FInputData);
    return true;
}

// ATryMin is false when FindDriveCapHPTeTc calls this with Te held at its maximum. It skips the
// minimum trial and the step to the four-unknown search, so the two methods cannot call each other
// without end.
void TvbkCompressorQuelvor::FindDriveCapHPTc(bool ATryMin)
{
    if (ATryMin && LeadAtMinimumCoversHeating([this](const TvbkCapCombinations& C, bool S, bool) {
            CalcCombHPTc(C, S);
        }))
        return;
    TInputData& d = FInputData;
    UpperRungLeadAtMinimum();
    const THPStarts s = HPStarts(true, false, false);
    // Judged on the cycle the delegate ran last, hence before the search runs new ones.
    d.EnforceQeCst = QeLimitExceeded();
    FWarnings = {};
    const double capMin = FPack->Compressor(0).MinCapacity();
    const double capMax = FPack->Compressor(0).MaxCapacity();
    const TNRVector3 lo{s.TcSupply, capMin, d.CondAmb.TReturn};
    const TNRVector3 hi{s.TcHigh, capMax, s.TcHigh};
    TNRVector3 x{std::max(s.TcSupply, std::min(s.TcHigh, s.TcG)), (capMin + capMax) / 2.0, s.TcG - s.DTg};
    bool converged = SearchDriveHPTc(x, lo, hi);
    // A cooling surplus: the cooling demand governs.
    if ((converged || std::fabs(x[0] - lo[0]) <= 0.01) && !d.EnforceQeCst && QeLimitExceeded()) {
        d.EnforceQeCst = true;
        // Starts from the point of the first search, now with the cooling demand in
        // DemandResidual.
        converged = SearchDriveHPTc(x, lo, hi);
    }
    const bool near = AnyNearBound(x, lo, hi, 0.1);
    if (!converged && !near)
        FWarnings.Include(wTcAndCapNotFound);
    if ((converged || near) && ATryMin && FPack->Evaporator().EvapCap() > 1.0)
        FindDriveCapHPTeTc(false);
    else
        StorePackResults(*FWeightCalc);
}

// The same steps with Te as a fourth unknown. A source more than 1 K above TeMax first gets a
// solve at TeMax, kept when the evaporator can supply it.
void TvbkCompressorQuelvor::FindDriveCapHPTeTc(bool ATryMin)
{
    if (ATryMin && LeadAtMinimumCoversHeating([this](const TvbkCapCombinations& C, bool S, bool) {
            CalcCombHPTeTc(C, S);
        }))
        return;
    TInputData& d = FInputData;
    if (d.EvapAmb.TAmb > d.TeMax + 1.0) {
        const double te = d.Te;
        d.Te = d.TeMax;
        FindDriveCapHPTc(false);
        if (FPack->Evaporator().EvapCap() <= 1.0) {
            FPack->Evaporator().Evaporator().FullEvapCapacity();
            StorePackResults(*FWeightCalc);
            return;
        }
        d.Te = te;
    }
    UpperRungLeadAtMinimum();
    const THPStarts s = HPStarts(true, false, true);
    d.EnforceQeCst = QeLimitExceeded();
    FWarnings = {};
    const double capMin = FPack->Compressor(0).MinCapacity();
    const double capMax = FPack->Compressor(0).MaxCapacity();
    const TNRVector4 lo{s.TcSupply, capMin, s.TeLow, d.CondAmb.TReturn};
    const TNRVector4 hi{s.TcHigh, capMax, s.TeHigh, s.TcHigh};
    // The temperature starts lie at least 1 K inside their bounds: with bounds 40 and 65, a guess
    // of 38 starts at 41.
    TNRVector4 x{std::max(s.TcSupply + 1.0, std::min(s.TcHigh - 1.0, s.TcG)), (capMin + capMax) / 2.0,
                 std::max(s.TeLow + 1.0, std::min(s.TeHigh - 1.0, s.TeG)), s.TcG - s.DTg};
    bool converged = SearchDriveHPTeTc(x, lo, hi);
    if (converged && !d.EnforceQeCst && QeLimitExceeded()) {
        d.EnforceQeCst = true;
        converged = SearchDriveHPTeTc(x, lo, hi);
    }
    if (!converged && !AnyNearBound(x, lo, hi, 0.1))
        FWarnings.Include(wTeAndDriveNotFound);
    StorePackResults(*FWeightCalc);
}

// Brackets the heating demand first, then the cooling demand if a limit applies and the bracket
// misses it, and finally solves the lead or splits the hour.
TWarnings TvbkCompressorQuelvor::Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(
    TvbkCompressorPackModel* /*Pack*/, double TeBottom, double Te, double TeMax, double DTSh, double DTshNonUse,
    double DTCascade, double DTsc, double EtaT, double DTshIhx, double QcRequired, double QeRequired, double Volt,
    TQdotLimitType QeLimitCtrl, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    StartSolve();
    SetInputsHP(Te, TeMax, DTSh, DTshNonUse, DTCascade, DTsc, EtaT, DTshIhx, QcRequired, QeRequired, Volt, TeBottom,
                QeLimitCtrl, EvapAmb, CondAmb);
    return Solve([this] {
        TInputData& d = FInputData;
        const TCapCombCalcProc calc = [this](const TvbkCapCombinations& C, bool S, bool) { CalcCombHPTc(C, S); };
        FindCapBracketQc(d.QcCst, calc);
        FContinuous = false;
        // With no cooling limit and too little heat at the top rung, the upper combination runs
        // the whole hour: both weights are 1.
        if (d.QeLimitCtrl == TQdotLimitType::None && d.QcCst > FMaxCalc->Qc) {
            FWarnings.Include(wCapTooLow);
            FWeightCalc->Assign(*FMaxCalc);
            FWeight = 1.0;
            FPropWeight = 1.0;
            return;
        }
        if (d.QeLimitCtrl != TQdotLimitType::None && (FMinCalc->Qe > d.QeCst || d.QeCst > FMaxCalc->Qe)) {
            d.EnforceQeCst = true;
            FindCapBracketQe(d.QeCst, d.QeCst, calc);
        }
        if (FPack->NComp() > 0 && FPack->Compressor(0).ContinuousOrSpeed()) {
            d.EnforceQeCst = QeLimitExceeded();
            FindDriveCapHPTc(true);
            // Set after the call, so it is true even when the lead at minimum ended in an on/off
            // split.
            FContinuous = true;
        } else {
            WeightOnOffQc(FInputData);
        }
        // Differences up to 10 W raise no warning. A minimum limit is judged on cooling, a maximum
        // limit on heat.
        if (d.QeLimitCtrl == TQdotLimitType::Minimum && d.QeCst - FWeightCalc->Qe > 10.0)
            FWarnings.Include(wCapTooLow);
        if (d.QeLimitCtrl == TQdotLimitType::Maximum && d.QcCst - FWeightCalc->Qc > 10.0)
            FWarnings.Include(wCapTooLow);
    });
}

// Te is an unknown here, so the inputs receive 0.0 as a placeholder and each combination solves
// its own.
TWarnings TvbkCompressorQuelvor::Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(
    TvbkCompressorPackModel* /*Pack*/, double TeBottom, double TeMax, double DTSh, double DTshNonUse,
    double DTCascade, double DTsc, double EtaT, double DTshIhx, double QcRequired, double QeRequired, double Volt,
    TQdotLimitType QeLimitCtrl, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb)
{
    StartSolve();
    SetInputsHP(0.0, TeMax, DTSh, DTshNonUse, DTCascade, DTsc, EtaT, DTshIhx, QcRequired, QeRequired, Volt, TeBottom,
                QeLimitCtrl, EvapAmb, CondAmb);
    const TWarnings result = Solve([this] {
        TInputData& d = FInputData;
        const TCapCombCalcProc calc = [this](const TvbkCapCombinations& C, bool S, bool) { CalcCombHPTeTc(C, S); };
        FindCapBracketQc(d.QcCst, calc);
        FContinuous = false;
        if ((d.QeLimitCtrl == TQdotLimitType::None && d.QcCst > FMaxCalc->Qc) ||
            (d.QeLimitCtrl == TQdotLimitType::Minimum && d.QeCst > FMaxCalc->Qe)) {
            FWarnings.Include(wCapTooLow);
            FWeightCalc->Assign(*FMaxCalc);
            FWeight = 1.0;
            FPropWeight = 1.0;
            return;
        }
        // The lower rung already cools more than the minimum asked, so the bracket is sought again
        // on cooling.
        if (d.QeLimitCtrl == TQdotLimitType::Minimum && d.QeCst < FMinCalc->Qe) {
            d.EnforceQeCst = true;
            FindCapBracketQe(d.QeCst, d.QeCst, calc);
        }
        if (FPack->NComp() > 0 && FPack->Compressor(0).ContinuousOrSpeed()) {
            FindDriveCapHPTeTc(true);
            FContinuous = true;
        } else {
            WeightOnOffQc(FInputData);
        }
    });
    // The evaporator is left at full capacity.
    FPack->Evaporator().Evaporator().FullEvapCapacity();
    return result;
}
