/*
 * Finds the operating point of a compressor pack whose capacity comes in steps. InitCalc builds
 * the list of capacity combinations (the rungs) and must run first; a FindCapBracket method then
 * solves rungs until a lower and an upper one enclose the demand. WeightOnOffQe or WeightOnOffQc
 * turns the demand's place between them into weights, and WeightResults mixes both results into
 * FWeightCalc. FMinCap belongs to FMinCalc and FMaxCap to FMaxCalc, so index and result have to
 * move together. Each solve runs through the caller's ACalc, and its outcome is fetched from
 * FCycleCalc.
 */
#include "Zav.Pack.BasicCalculation.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Control.Types.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>

namespace {

void SizeArrays(TvbkPackResults& R, int NComp, int NComp_it)
{
    // A negative count is raised to 0 first, because its conversion to an unsigned size would ask
    // for a huge array.
    const auto n = static_cast<std::size_t>(std::max(NComp, 0));
    const auto n_it = static_cast<std::size_t>(std::max(NComp_it, 0));
    R.CompCap.assign(n, 0.0);
    R.CompStatus.assign(n, 0);
    R.CompSpeed.assign(n, 0.0);
    R.CompCap_it.assign(n_it, 0.0);
    R.CompStatus_it.assign(n_it, 0);
    R.CompSpeed_it.assign(n_it, 0.0);
}

// Linear mix, W being the share of Upper: W = 0.25 with 100 and 60 gives 25 + 45 = 70. W is not
// limited here, so a value outside 0..1 extrapolates.
double Mix(double W, double Upper, double Lower)
{
    return W * Upper + (1.0 - W) * Lower;
}

// Upper's array (length included), each element mixed with the lower's
// element of the same place (0 where the lower array is shorter).
void MixArray(double W, const TvbkCompressorValues<double>& Upper, const TvbkCompressorValues<double>& Lower,
              TvbkCompressorValues<double>& Result)
{
    // The copy gives Result its length and comes before Lower is read, so Result must not be the
    // same object as Lower.
    Result = Upper;
    for (std::size_t i = 0; i < Result.size(); ++i)
        Result[i] = Mix(W, Upper[i], i < Lower.size() ? Lower[i] : 0.0);
}

void MixPoints(double W, const TStatePoints& Upper, const TStatePoints& Lower, TStatePoints& Result)
{
    for (int i = TStatePoints::Low; i <= TStatePoints::High; ++i)
        Result[i] = Mix(W, Upper[i], Lower[i]);
}

bool CapacitiesAllZero(const TvbkCapCombination& Caps)
{
    // Tests the sum, so an empty combination counts as all zero too. This relies on capacities not
    // being negative, since opposite signs would cancel out.
    return IsZero(std::accumulate(Caps.begin(), Caps.end(), 0.0));
}

}  // namespace

TvbkBasicCompressorQuelvor::TvbkBasicCompressorQuelvor(TvbkCompressorPackModel* APack) : FPack(APack)
{
    // Has to come before the rest of the body, which reads the compressor counts through APack.
    if (APack == nullptr)
        throw EArgumentException("An operating-point solver needs a pack");
    FPackComb = std::make_unique<TvbkPackCapCombinationList>();
    FLowestCalc = std::make_unique<TvbkPackResults>();
    FMinCalc = std::make_unique<TvbkPackResults>();
    FMaxCalc = std::make_unique<TvbkPackResults>();
    FWeightCalc = std::make_unique<TvbkPackResults>();
    FWeightCalcLT = std::make_unique<TvbkPackResults>();
    // Needs the five result objects created above, as it calls each of them.
    InitResults(0.0);
    // A weight of 1 means the upper result alone, the neutral state until a demand has been
    // weighted.
    FWeight = 1.0;
    FItWeight = 1.0;
    FMtWeight = 1.0;
    FPropWeight = 1.0;
    FRefrigLT = std::make_unique<TRefrigerantWrapper>();
    FCycleCalc = std::make_unique<ZavCycleCalcDelegate>(APack);
    // The lengths come from the pack as it is now. Those of FWeightCalc's capacity and speed
    // arrays are replaced later, when WeightResults copies the upper result's arrays.
    for (TvbkPackResults* r : {FLowestCalc.get(), FMinCalc.get(), FMaxCalc.get(), FWeightCalc.get()})
        SizeArrays(*r, APack->NComp(), APack->NComp_it());
}

TvbkBasicCompressorQuelvor::~TvbkBasicCompressorQuelvor() = default;

void TvbkBasicCompressorQuelvor::InitCalc(TvbkCombinationType CombinationType)
{
    // Comes before the combinations are built, because they are made from the pack in the order
    // this call leaves.
    FPack->PutDriveInFront();
    FPackComb->CreateCombination(*FPack, *FCycleCalc, CombinationType);
    FMinCap = 0;
    // Starts with the two lowest rungs. A list of five gives 1; a list of one gives 0, so both
    // ends are the same rung; an empty list would give -1 and is raised to 0.
    FMaxCap = std::max(0, std::min(1, FPackComb->Count() - 1));
    InitResults(0.0);
}

void TvbkBasicCompressorQuelvor::InitResults(double TCondAmb)
{
    for (TvbkPackResults* r :
         {FLowestCalc.get(), FMinCalc.get(), FMaxCalc.get(), FWeightCalc.get(), FWeightCalcLT.get()})
        r->ZeroEnergy(TCondAmb);
}

void TvbkBasicCompressorQuelvor::StorePackResults(TvbkPackResults& APackResults)
{
    FCycleCalc->StoreResults(APackResults);
}

// Solves one rung and stores the outcome in R. ACalc returns nothing used here: it must leave its
// solution in FCycleCalc, where StorePackResults picks it up.
void TvbkBasicCompressorQuelvor::EvaluateRung(int Index, const TCapCombCalcProc& ACalc, TvbkPackResults& R)
{
    const TvbkCapCombination& rung = FPackComb->GetItem(Index)->CapComb;
    // ACalc takes a list of combinations, so the rung is passed as a list of one. The member
    // buffer is kept between calls for reuse.
    FRungCaps.resize(1);
    FRungCaps[0].assign(rung.begin(), rung.end());
    ACalc(FRungCaps, true, false);
    StorePackResults(R);
}

void TvbkBasicCompressorQuelvor::EvaluateRungQc(int Index, const TCapCombCalcProc& ACalc, TvbkPackResults& R)
{
    // A rung with all compressors off is not solved. The cycle's results are cleared before they
    // are stored, otherwise R would receive those of the rung solved last.
    if (CapacitiesAllZero(FPackComb->GetItem(Index)->CapComb)) {
        FCycleCalc->ClearResults();
        StorePackResults(R);
        return;
    }
    EvaluateRung(Index, ACalc, R);
}

// Moves the bracket up or down, never both in one call, until it fits the band QeLow..QeHigh or
// the end of the list is reached. The starting indices are those left by InitCalc or an earlier
// search.
void TvbkBasicCompressorQuelvor::FindCapBracketQe(double QeLow, double QeHigh, const TCapCombCalcProc& ACalc)
{
    EvaluateRung(FMinCap, ACalc, *FMinCalc);
    EvaluateRung(FMaxCap, ACalc, *FMaxCalc);
    // Taken from the starting rungs before the search overwrites them, the lower one first. If
    // neither gives a positive Qe, FLowestCalc keeps what it held.
    if (FMinCalc->Qe > 0.0)
        FLowestCalc->Assign(*FMinCalc);
    else if (FMaxCalc->Qe > 0.0)
        FLowestCalc->Assign(*FMaxCalc);

    const int last = FPackComb->Count() - 1;
    // Both tests capture by reference, so each pass of the loops judges the rung just solved. The
    // same parasitic term stands on both sides, so what decides is the band limit against the
    // rung's Qe.
    const auto upperShort = [&] {
        return QeHigh + FMaxCalc->Qe_parasitic > FMaxCalc->Qe + FMaxCalc->Qe_parasitic;
    };
    const auto lowerAbove = [&] {
        return FMinCalc->Qe + FMinCalc->Qe_parasitic > QeLow + FMinCalc->Qe_parasitic;
    };
    if (upperShort()) {
        while (FMaxCap < last && upperShort()) {
            // The lower end follows only while QeLow lies above it. With rungs giving 0, 10, 20
            // and 30, no parasitic part and both limits at 25, the bracket goes from 0/10 to 10/20
            // to 20/30 and stops. With QeLow at 5 the lower end stays at 10, so the bracket ends
            // as 10/30.
            if (QeLow + FMaxCalc->Qe_parasitic > FMinCalc->Qe + FMinCalc->Qe_parasitic) {
                // Reuses the solved upper result for the lower end, which saves a solve. It must
                // happen before EvaluateRung overwrites FMaxCalc.
                FMinCalc->Assign(*FMaxCalc);
                FMinCap = FMaxCap;
            }
            ++FMaxCap;
            EvaluateRung(FMaxCap, ACalc, *FMaxCalc);
        }
    } else if (lowerAbove()) {
        // The mirror of the climb. Straight after InitCalc FMinCap is 0 and the loop does nothing;
        // it matters when the indices stand higher from an earlier search.
        while (FMinCap > 0 && lowerAbove()) {
            if (FMaxCalc->Qe + FMaxCalc->Qe_parasitic > QeHigh + FMaxCalc->Qe_parasitic) {
                FMaxCalc->Assign(*FMinCalc);
                FMaxCap = FMinCap;
            }
            --FMinCap;
            EvaluateRung(FMinCap, ACalc, *FMinCalc);
        }
    }
}

// Search for a single target. Whenever the bracket moves, the other end follows unconditionally,
// so its ends are then neighbouring rungs. Rungs are solved through EvaluateRungQc, which skips
// the solve for the all-off one.
void TvbkBasicCompressorQuelvor::FindCapBracketQc(double Qc, const TCapCombCalcProc& ACalc)
{
    EvaluateRungQc(FMinCap, ACalc, *FMinCalc);
    EvaluateRungQc(FMaxCap, ACalc, *FMaxCalc);
    const int last = FPackComb->Count() - 1;
    if (Qc > FMaxCalc->Qc) {
        // A target equal to the upper rung's Qc ends the climb, and that rung then gets the full
        // weight. At the top of the list the loop stops even if the target is not reached.
        while (FMaxCap < last && Qc > FMaxCalc->Qc) {
            FMinCalc->Assign(*FMaxCalc);
            FMinCap = FMaxCap;
            ++FMaxCap;
            EvaluateRungQc(FMaxCap, ACalc, *FMaxCalc);
        }
    } else if (FMinCalc->Qc > Qc) {
        while (FMinCap > 0 && FMinCalc->Qc > Qc) {
            // The old lower result becomes the upper one before FMinCalc is solved anew, so only
            // one rung is solved per step.
            FMaxCalc->Assign(*FMinCalc);
            FMaxCap = FMinCap;
            --FMinCap;
            EvaluateRungQc(FMinCap, ACalc, *FMinCalc);
        }
    }
}

void TvbkBasicCompressorQuelvor::WeightResults()
{
    const TvbkPackResults& hi = *FMaxCalc;
    const TvbkPackResults& lo = *FMinCalc;
    TvbkPackResults& res = *FWeightCalc;
    const double w = FWeight;
    const double wp = FPropWeight;
    const double wi = FItWeight;

    // Flows, powers and heats: the share of the hour. (The field lists are
    // constants and their loops unrolled, so that each member pointer
    // becomes a plain field offset.)
    using TField = double TvbkPackResults::*;
    static constexpr TField byTime[] = {&TvbkPackResults::VDisp,     &TvbkPackResults::VSuc,        &TvbkPackResults::mDotComp,
          &TvbkPackResults::mDotSuc,   &TvbkPackResults::mDotInj,     &TvbkPackResults::WComp,
          &TvbkPackResults::Qe,        &TvbkPackResults::Qc,          &TvbkPackResults::QeStar,
          &TvbkPackResults::QComp,     &TvbkPackResults::QDesup,      &TvbkPackResults::QLiqSubc,
          &TvbkPackResults::QeSucAccum, &TvbkPackResults::f_Q,        &TvbkPackResults::ICur,
          &TvbkPackResults::PackCompCap, &TvbkPackResults::WCondTot,  &TvbkPackResults::WCondFan,
          &TvbkPackResults::WCondPump, &TvbkPackResults::WEvapTot,    &TvbkPackResults::WEvapFan,
          &TvbkPackResults::WEvapPump, &TvbkPackResults::CondCap,     &TvbkPackResults::EvapCap,
          &TvbkPackResults::QHeatRecovery};
#pragma GCC unroll 64
    for (const TField f : byTime)
        res.*f = Mix(w, hi.*f, lo.*f);
    MixPoints(w, hi.mDot, lo.mDot, res.mDot);
    MixArray(w, hi.CompCap, lo.CompCap, res.CompCap);
    MixArray(w, hi.CompSpeed, lo.CompSpeed, res.CompSpeed);

    // State properties: the running state's when the lower one is all off.
    static constexpr TField byState[] = {&TvbkPackResults::x_int,     &TvbkPackResults::r,           &TvbkPackResults::PLift,
          &TvbkPackResults::PEvap,     &TvbkPackResults::EtaE,        &TvbkPackResults::EtaE2021,
          &TvbkPackResults::EtaSat,    &TvbkPackResults::pSuc,        &TvbkPackResults::pDisc,
          &TvbkPackResults::pLiq,      &TvbkPackResults::TDisc,       &TvbkPackResults::TeCalc,
          &TvbkPackResults::TsucCalc,  &TvbkPackResults::TdSatCalc,   &TvbkPackResults::TcCalc,
          &TvbkPackResults::TgoCalc,   &TvbkPackResults::PgcCalc,     &TvbkPackResults::TLiquid,
          &TvbkPackResults::TInterm,   &TvbkPackResults::TEndHrK,     &TvbkPackResults::EtaIs,
          &TvbkPackResults::EtaVol,    &TvbkPackResults::COP,         &TvbkPackResults::COSP,
          &TvbkPackResults::COPStar,   &TvbkPackResults::DpLiqMax,    &TvbkPackResults::EtaTCalc,
          &TvbkPackResults::LG,        &TvbkPackResults::LG_max,      &TvbkPackResults::mWater,
          &TvbkPackResults::VAir,      &TvbkPackResults::I_in,        &TvbkPackResults::I_out,
          &TvbkPackResults::w_in,      &TvbkPackResults::w_out,       &TvbkPackResults::T_wi,
          &TvbkPackResults::T_wo,      &TvbkPackResults::Ta_out,      &TvbkPackResults::EtaIs_it,
          &TvbkPackResults::EtaVol_it, &TvbkPackResults::COP_it,      &TvbkPackResults::HgcIn,
          &TvbkPackResults::HcPseudo,  &TvbkPackResults::HgcOut,      &TvbkPackResults::TgcIn,
          &TvbkPackResults::TcPseudo,  &TvbkPackResults::TgcOut,      &TvbkPackResults::TgcPP,
          &TvbkPackResults::HgcPP,     &TvbkPackResults::dTinnerPP,   &TvbkPackResults::TAmbCalc,
          &TvbkPackResults::TEvapSupply, &TvbkPackResults::TEvapReturn, &TvbkPackResults::TCondSupply,
          &TvbkPackResults::TCondReturn};
#pragma GCC unroll 64
    for (const TField f : byState)
        res.*f = Mix(wp, hi.*f, lo.*f);
    // A solve above the critical point has no condensing temperature (0):
    // an hour between a subcritical and a transcritical solve keeps the
    // subcritical one's, not a mix with 0 K that neither had.
    for (const TField f : {&TvbkPackResults::TcCalc, &TvbkPackResults::TdSatCalc})
        if ((hi.*f == 0.0) != (lo.*f == 0.0))
            res.*f = hi.*f == 0.0 ? lo.*f : hi.*f;
    // The points' enthalpies, temperatures and pressures are states and use wp, whereas their mass
    // flows above use the share of time.
    MixPoints(wp, hi.H, lo.H, res.H);
    MixPoints(wp, hi.T, lo.T, res.T);
    MixPoints(wp, hi.P, lo.P, res.P);

    // The parallel compressors.
    static constexpr TField byParallel[] = {&TvbkPackResults::PackCompCap_it, &TvbkPackResults::VDisp_it, &TvbkPackResults::VSuc_it,
          &TvbkPackResults::f_q_it, &TvbkPackResults::mDotComp_it, &TvbkPackResults::WComp_it,
          &TvbkPackResults::QComp_it, &TvbkPackResults::Qe_it};
#pragma GCC unroll 64
    for (const TField f : byParallel)
        res.*f = Mix(wi, hi.*f, lo.*f);
    MixArray(wi, hi.CompCap_it, lo.CompCap_it, res.CompCap_it);
    MixArray(wi, hi.CompSpeed_it, lo.CompSpeed_it, res.CompSpeed_it);

    // A status cannot be mixed like a quantity, so the upper rung's is taken whole.
    res.CompStatus = hi.CompStatus;
    res.CompStatus_it = hi.CompStatus_it;
    res.mwDesign = hi.mwDesign;
    // Formed from the mixed pressures, so it must follow the state loop. It is not the mix of two
    // ratios: 20/4 and 18/6 at half weight give 19/5 = 3.8, not 4. With a suction pressure of zero
    // the division is skipped and pRatio keeps its former value.
    if (!IsZero(res.pSuc))
        res.pRatio = res.pDisc / res.pSuc;
}

std::string TvbkBasicCompressorQuelvor::RNumberLT() const
{
    return FRefrigLT->RNumber();
}

void TvbkBasicCompressorQuelvor::SetRNumberLT(const std::string& Value)
{
    FRefrigLT->SetRNumber(Value);
}

bool TvbkBasicCompressorQuelvor::IsAdvancedCondenser() const
{
    if (FPack == nullptr)
        return false;
    // Asked every hour of a year: the answer is found once per class.
    const TvbkBasicCondenser& model = FPack->Condenser().Condenser();
    // One cache per thread, so no lock is needed. All solvers of a thread share it, which works
    // because the answer depends only on the condenser's class.
    thread_local const std::type_info* type = nullptr;
    thread_local bool advanced = false;
    // Compares addresses, which is cheaper than a cast. The null start makes the first call of a
    // thread look the class up, and a condenser of another class renews the answer.
    if (&typeid(model) != type) {
        advanced = dynamic_cast<const TvbkAdvancedCondenser*>(&model) != nullptr;
        type = &typeid(model);
    }
    return advanced;
}

bool TvbkBasicCompressorQuelvor::IsAdvancedEvaporator() const
{
    return FPack != nullptr && FPack->Evaporator().EvaporatorType() == etAdvancedWaterEvaporator;
}

bool TvbkBasicCompressorQuelvor::Transcritical() const
{
    return FPack != nullptr && FPack->Transcritical();
}

void TvbkBasicCompressorQuelvor::WeightOnOffQe(const TInputData& D, TWarnings& Warnings)
{
    FContinuous = false;
    const double qeMin = FMinCalc->Qe;
    const double qeMax = FMaxCalc->Qe;
    // The share of the hour on the upper rung: a demand of 70 between 60 and 100 gives 10/40 =
    // 0.25. The demand has to lie within the bracket for this to be a share from 0 to 1. Equal
    // capacities give 1, which avoids a division by zero.
    FWeight = SameValue(qeMax, qeMin) ? 1.0 : (D.QeCst - qeMin) / (qeMax - qeMin);
    // Rung 0 is taken as the off state: the pack cycles, the warning is set, and the state
    // properties come from the upper rung alone. Between two higher rungs the states are mixed as
    // well.
    if (FMinCap == 0) {
        FPropWeight = 1.0;
        Warnings.Include(wPackOnOff);
    } else {
        FPropWeight = FWeight;
    }
    FMtWeight = FWeight;
    FItWeight = FWeight;
    WeightResults();
}

void TvbkBasicCompressorQuelvor::WeightOnOffQc(const TInputData& D)
{
    const double qcMin = FMinCalc->Qc;
    const double qcMax = FMaxCalc->Qc;
    FWeight = SameValue(qcMax, qcMin) ? 1.0 : (D.QcCst - qcMin) / (qcMax - qcMin);
    // With a limit set, QeCst caps the cooling side and the smaller share wins. A heating share of
    // 0.8 with QeCst = 50 between 0 and 100 gives min(0.8, 0.5) = 0.5, so the heat demand is then
    // not fully met.
    if (D.QeLimitCtrl != TQdotLimitType::None) {
        const double qeMin = FMinCalc->Qe;
        const double qeMax = FMaxCalc->Qe;
        const double wQe = SameValue(qeMax, qeMin) ? 1.0 : (D.QeCst - qeMin) / (qeMax - qeMin);
        FWeight = std::min(FWeight, wQe);
    }
    // A demand beyond the bracket (above the ladder top, or a cooling
    // limit below the lower rung) runs the nearer rung the whole hour
    // rather than a point the pack cannot reach.
    FWeight = std::clamp(FWeight, 0.0, 1.0);
    // Derived after the clamp, so the state weight stays within 0..1 too.
    FPropWeight = FMinCap == 0 ? 1.0 : FWeight;
    FMtWeight = FWeight;
    FItWeight = FWeight;
    WeightResults();
}

// Relative gap between the demand and the cycle's latest solve, positive when too little is
// delivered: 100 asked and 90 reached gives 0.1. It reads FCycleCalc and not the stored or
// weighted results, so it has to be asked before another rung is solved.
double TvbkBasicCompressorQuelvor::DemandResidual(const TInputData& D) const
{
    if (D.EnforceQeCst)
        return Divide(D.QeCst - FCycleCalc->Qe(), D.QeCst);
    return Divide(D.QcCst - FCycleCalc->Qc(), D.QcCst);
}
