// The subcritical operating-point solver with Te and Tc given: on/off packs
// weighted over the hour, the demand above the ladder, the speed-controlled
// lead solved for the exact demand, the condensing temperature raised for
// an overloaded condenser, the full-capacity mode and the records it
// stores. Packs of generated R404A scrolls designed at -10/40 degC with
// an air-cooled condenser sized by the pack; the condenser works against
// 25 degC unless a test says otherwise.
#include "../cycles/CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace cycletest;

namespace {

// The inputs of a mode with Te and Tc given (degC, K, W).
struct TSolveArgs {
    double Te = -10.0;
    double DTsh = 10.0;
    double DTshNonUse = 0.0;
    double DTshSuction = -999.0;
    double TdSat = 40.0;
    double Tc = 40.0;
    double TbLiqAccum = 40.0;
    double DTsc = 2.0;
    double TcMin = 20.0;
    double EtaT = 0.0;
    double EtaSucAccum = 0.0;
    double DTshIhx = 0.0;
    double QeCst = 10000.0;
    double Volt = 400.0;
    double TAmb = 25.0;
    bool CalcCondenser = true;
};

// Exposes the protected steps.
class TOpenSolver : public TvbkCompressorQuelvor {
public:
    using TvbkCompressorQuelvor::TvbkCompressorQuelvor;
    using TvbkCompressorQuelvor::DoFind_DriveCap_QeTeTcKnown;
    using TvbkCompressorQuelvor::FInputCap;
    using TvbkCompressorQuelvor::StartSolve;
    using TvbkCompressorQuelvor::WeightOnOffQc;
    // Sets the two rung indexes directly, so a test can fill MinCalc and MaxCalc by hand and
    // weight them without running a solve.
    void SetBracket(int Lo, int Hi)
    {
        FMinCap = Lo;
        FMaxCap = Hi;
    }
};

// The solver works on the pack it was built for. The long argument list is positional and almost
// all doubles, so two swapped values still compile; keep the order in step with SolveFull.
TWarnings SolveKnown(TvbkCompressorQuelvor& Q, const TSolveArgs& A)
{
    return Q.Find_CompCap_CondCap_Given_Qe_Te_Tc(Q.Pack(), A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TdSat, A.Tc,
                                                 A.TbLiqAccum, A.DTsc, A.TcMin, A.EtaT, A.EtaSucAccum, A.DTshIhx,
                                                 A.QeCst, A.Volt, 0.0, 0.0, 0.0, 0.0, Ambient(A.TAmb), -273.15,
                                                 A.CalcCondenser, false);
}

// Takes the same arguments as SolveKnown, but the compressors run at full capacity whatever QeCst
// says; the demand does not select a rung here.
TWarnings SolveFull(TvbkCompressorQuelvor& Q, const TSolveArgs& A)
{
    return Q.Find_Qe_CondCap_Given_Te_Tc_CompCap(Q.Pack(), A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TdSat, A.Tc,
                                                 A.TbLiqAccum, A.DTsc, A.TcMin, A.EtaT, A.EtaSucAccum, A.DTshIhx,
                                                 A.QeCst, A.Volt, 0.0, 0.0, 0.0, 0.0, Ambient(A.TAmb), -273.15,
                                                 A.CalcCondenser, false);
}

// Qc = Qe + WComp - QComp within 0.1 %.
void ExpectBalance(const TvbkPackResults& R, const char* Name)
{
    // Qc must be positive first because the tolerance of the balance is a fraction of Qc and would
    // vanish or turn negative with it.
    EXPECT_GT(R.Qc, 0.0) << Name;
    EXPECT_NEAR(R.Qc, R.Qe + R.WComp - R.QComp, 1e-3 * R.Qc) << Name;
}

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }

    // Compressors of the given duties (W at -10/40 degC), the first on a
    // drive with Speed.
    void MakePack(const std::vector<double>& Duties, bool Speed = false)
    {
        // Only the first compressor can get the drive, so CompCap[0] is the lead's capacity in the
        // speed tests.
        for (std::size_t i = 0; i < Duties.size(); ++i)
            AddMain(FPack, Generated(Duties[i], Speed && i == 0));
        // The order matters: the compressors are in the pack before it gets its design condition,
        // and the condenser is sized by that pack before a solver is built on it.
        FPack.SetDesignCondition(DefaultConditionMT());
        FPack.StandardCondenser(0.0);
        FSolver = std::make_unique<TOpenSolver>(&FPack);
        FSolver->InitCalc(ctSequential);
    }

    // The cooling capacity of the whole pack at full capacity.
    double FullQe(const TSolveArgs& A)
    {
        // This overwrites the solver's three records with the full-capacity point, but leaves
        // Weight and PropWeight from the solve before. Callers read the records they need before
        // calling it.
        SolveFull(*FSolver, A);
        return FSolver->WeightCalc().Qe;
    }

    // The solver holds a pointer to the pack. Declared in this order, the solver is destroyed
    // before the pack it points to.
    TvbkCompressorPackModel FPack;
    std::unique_ptr<TOpenSolver> FSolver;
};

}  // namespace

TEST_F(CalculationTest, OnOffPackMeetsEveryDemandInsideTheLadder)
{
    MakePack({6000.0, 8000.0, 10000.0});
    TSolveArgs a;
    const double top = FullQe(a);
    ASSERT_GT(top, 20000.0);
    for (int k = 1; k <= 10; ++k) {
        // The demands run from 5 % of the top at k = 1 in steps of 10 % to 85 % at k = 9, and k =
        // 10 is the top itself, where the weight must reach its end value.
        a.QeCst = (k == 10 ? 1.0 : 0.05 + 0.1 * (k - 1)) * top;
        const TWarnings w = SolveKnown(*FSolver, a);
        SCOPED_TRACE(a.QeCst);
        EXPECT_FALSE(w.Contains(wCapTooLow));
        EXPECT_FALSE(w.Contains(wTcNotFound));
        EXPECT_FALSE(FSolver->Continuous());
        EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
        // The two rungs enclose the demand and are neighbours on the ladder, so the weight (QeCst
        // - lower Qe) / (upper Qe - lower Qe) stays between 0 and 1.
        EXPECT_LE(FSolver->MinCalc().Qe, a.QeCst);
        EXPECT_GE(FSolver->MaxCalc().Qe, a.QeCst);
        EXPECT_EQ(FSolver->MaxCap() - FSolver->MinCap(), 1);
        // Rung 0 is the pack switched off, so the on/off flag must appear exactly when the lower
        // rung is 0, and not when the pack merely alternates between two running rungs.
        EXPECT_EQ(w.Contains(wPackOnOff), FSolver->MinCap() == 0);
        ExpectBalance(FSolver->WeightCalc(), "WeightCalc");
        // The condenser follows the heat at the given Tc.
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().TcCalc, 313.15);
        // At 25 degC ambient the condenser copes with the heat at 40 degC condensing, so there is
        // no reason to raise Tc.
        EXPECT_LE(FSolver->MaxCalc().CondCap, 1.0);
    }
    // The last demand is the top rung itself: weight 1, its record.
    EXPECT_EQ(FSolver->MaxCap(), 3);
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().WComp, FSolver->MaxCalc().WComp);
}

TEST_F(CalculationTest, LowerRungOffWeightsEnergiesButKeepsTheRunningState)
{
    MakePack({6000.0, 8000.0});
    TSolveArgs a;
    a.QeCst = 1000.0;
    // This first solve only serves to find the lowest running rung. Half of that rung's Qe then
    // lies midway between off and running, which gives the weight 0.5 exactly.
    SolveKnown(*FSolver, a);
    ASSERT_EQ(FSolver->MinCap(), 0);
    a.QeCst = FSolver->MaxCalc().Qe / 2.0;
    const TWarnings w = SolveKnown(*FSolver, a);
    EXPECT_TRUE(w.Contains(wPackOnOff));
    EXPECT_NEAR(FSolver->Weight(), 0.5, 1e-12);
    // PropWeight stays 1 although the pack runs half the time: temperatures and COP describe the
    // running state, and mixing them with a stopped rung would give values at which the pack never
    // operates. Only energies such as WComp are scaled by Weight.
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->WeightMt(), FSolver->Weight());
    EXPECT_DOUBLE_EQ(FSolver->ItWeight(), FSolver->Weight());
    const TvbkPackResults& hi = FSolver->MaxCalc();
    const TvbkPackResults& res = FSolver->WeightCalc();
    EXPECT_NEAR(res.WComp, hi.WComp / 2.0, 1e-9 * hi.WComp);
    EXPECT_DOUBLE_EQ(res.TeCalc, hi.TeCalc);
    EXPECT_DOUBLE_EQ(res.COP, hi.COP);
    EXPECT_DOUBLE_EQ(res.TcCalc, hi.TcCalc);
}

TEST_F(CalculationTest, DemandAboveTheLadderTakesTheTop)
{
    MakePack({6000.0, 8000.0});
    TSolveArgs a;
    // Three times the full capacity lies beyond every rung, so the solver reports the shortage and
    // returns the top rung unscaled rather than extrapolating the weight.
    a.QeCst = 3.0 * FullQe(a);
    const TWarnings w = SolveKnown(*FSolver, a);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    EXPECT_EQ(FSolver->MaxCap(), 2);
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qe, FSolver->MaxCalc().Qe);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().WComp, FSolver->MaxCalc().WComp);
    EXPECT_LT(FSolver->WeightCalc().Qe, a.QeCst);
}

TEST_F(CalculationTest, FullCapacityModeStoresOnePointAndLeavesTheWeights)
{
    MakePack({6000.0, 8000.0});
    TSolveArgs a;
    a.QeCst = 3000.0;
    SolveKnown(*FSolver, a);
    const double weight = FSolver->Weight();
    const double propWeight = FSolver->PropWeight();
    // A weight below 1 is needed here, otherwise the check that the full-capacity mode leaves it
    // alone could not tell an untouched weight from one set to 1.
    ASSERT_LT(weight, 1.0);
    const TWarnings w = SolveFull(*FSolver, a);
    EXPECT_FALSE(w.Contains(wCapTooLow));
    EXPECT_DOUBLE_EQ(FSolver->Weight(), weight);
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), propWeight);
    const TvbkPackResults& r = FSolver->WeightCalc();
    EXPECT_EQ(r.CompCap, (std::vector<double>{100.0, 100.0}));
    for (const TvbkPackResults* other : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
        EXPECT_DOUBLE_EQ(other->Qe, r.Qe);
        EXPECT_DOUBLE_EQ(other->WComp, r.WComp);
    }
    ExpectBalance(r, "full");
    // The duties add up to 14000 W at the design point, which is also the operating point here;
    // the bound of 12600 W leaves 10 % for the generated compressors.
    EXPECT_GT(r.Qe, 14000.0 * 0.9);
}

TEST_F(CalculationTest, StoredRecordsHoldTheAmbientsInKelvin)
{
    MakePack({6000.0, 8000.0});
    TSolveArgs a;
    a.QeCst = 9000.0;
    a.TAmb = 21.0;
    SolveKnown(*FSolver, a);
    for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc(), &FSolver->WeightCalc()}) {
        EXPECT_DOUBLE_EQ(r->TAmbCalc, 294.15);
        EXPECT_DOUBLE_EQ(r->TCondSupply, 294.15);
        EXPECT_DOUBLE_EQ(r->TCondReturn, 294.15);
        // The difference is taken in kelvin on both sides: condensing at 313.15 K against 294.15 K
        // gives 19 K.
        EXPECT_DOUBLE_EQ(r->dTinnerPP, r->TcCalc - r->TCondSupply);
    }
    EXPECT_DOUBLE_EQ(FSolver->InputData().QeCst, 9000.0);
    EXPECT_FALSE(FPack.CheckEnvelope());
    EXPECT_FALSE(FPack.IgnoreTranscritical());

    // A hybrid cooler: the saturation efficiency of the ambient it worked against.
    FPack.Condenser().SetCondenserType(ctHybridCooler);
    // The condenser is sized again after the change of type, so that the solve below works with a
    // sized hybrid cooler.
    FPack.StandardCondenser(0.0);
    TvbkAmb amb = Ambient(30.0);
    amb.Twb = 20.0;
    amb.RH = 40.0;
    FSolver->Find_CompCap_CondCap_Given_Qe_Te_Tc(&FPack, -10.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0, 2.0, 20.0, 0.0,
                                                 0.0, 0.0, 9000.0, 400.0, 0.0, 0.0, 0.0, 0.0, amb, -273.15, true,
                                                 false);
    // The cast to a reference throws if the pack does not hold a hybrid cooler, so a failed change
    // of type cannot pass unnoticed.
    const auto& hybrid = dynamic_cast<const TvbkHybridCooler&>(FPack.Condenser().Condenser());
    EXPECT_DOUBLE_EQ(FSolver->MaxCalc().EtaSat, hybrid.SatEff(FSolver->InputData().CondAmb));
    EXPECT_GT(FSolver->MaxCalc().EtaSat, 0.0);
}

TEST_F(CalculationTest, HeatingWeightUnderACoolingLimitTakesTheSmallerShare)
{
    MakePack({6000.0});
    TvbkPackResults& lo = FSolver->MinCalc();
    TvbkPackResults& hi = FSolver->MaxCalc();
    FSolver->StartSolve();
    // The lower rung is 1, not 0, so both rungs count as running: PropWeight must follow Weight
    // and no on/off flag may appear. The indexes need not match the single compressor, as the
    // records are written by hand.
    FSolver->SetBracket(1, 2);
    lo.Qc = 10000.0;
    hi.Qc = 20000.0;
    lo.Qe = 8000.0;
    hi.Qe = 16000.0;
    TInputData& d = FSolver->InputData();
    // The heating share is (16000 - 10000) / (20000 - 10000) = 0.6 and the cooling share (10000 -
    // 8000) / (16000 - 8000) = 0.25. Without a limit heating decides and Qc becomes 16000 W; with
    // either limit the smaller share wins and Qc is 0.25 * 20000 + 0.75 * 10000 = 12500 W.
    d.QcCst = 16000.0;  // heating share 0.6
    d.QeCst = 10000.0;  // cooling share 0.25
    for (const auto& [limit, weight] : {std::pair{TQdotLimitType::None, 0.6}, std::pair{TQdotLimitType::Minimum, 0.25},
                                       std::pair{TQdotLimitType::Maximum, 0.25}}) {
        d.QeLimitCtrl = limit;
        FSolver->WeightOnOffQc(d);
        EXPECT_DOUBLE_EQ(FSolver->Weight(), weight);
        EXPECT_DOUBLE_EQ(FSolver->PropWeight(), weight);
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qc, weight * 20000.0 + (1.0 - weight) * 10000.0);
        EXPECT_FALSE(FSolver->Warnings().Contains(wPackOnOff));
    }
    // Equal heating of both rungs: weight 1.
    lo.Qc = hi.Qc;
    d.QeLimitCtrl = TQdotLimitType::None;
    // With equal Qc the share would divide by zero, so the weight has to come from a separate
    // case.
    FSolver->WeightOnOffQc(d);
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0);
}

TEST_F(CalculationTest, SpeedLeadMeetsTheDemandExactly)
{
    MakePack({10000.0, 10000.0}, true);
    ASSERT_TRUE(FPack.Compressor(0).ContinuousOrSpeed());
    const double capMin = FPack.Compressor(0).MinCapacity();
    TSolveArgs a;
    const double top = FullQe(a);
    // A demand met by speed needs no weighting between rungs. The weight is noted here to show
    // that the solves below leave it as it was.
    const double weight = FSolver->Weight();
    // The two compressors have equal duties, so the lead alone reaches about half of the top: the
    // first two shares need only the lead, the last two also need the second compressor.
    for (const double share : {0.3, 0.45, 0.8, 0.97}) {
        a.QeCst = share * top;
        const TWarnings w = SolveKnown(*FSolver, a);
        SCOPED_TRACE(share);
        EXPECT_TRUE(FSolver->Continuous());
        EXPECT_FALSE(w.Contains(wTcNotFound));
        EXPECT_FALSE(w.Contains(wCapTooLow));
        const TvbkPackResults& r = FSolver->WeightCalc();
        // The speed is found by a search, so the tolerance is wider than the 1e-6 used where two
        // rungs are weighted linearly.
        EXPECT_NEAR_REL(r.Qe, a.QeCst, 5e-3);
        ExpectBalance(r, "speed");
        EXPECT_GT(r.CompCap[0], capMin);
        EXPECT_LE(r.CompCap[0], 100.0);
        EXPECT_DOUBLE_EQ(FSolver->Weight(), weight);
    }
}

TEST_F(CalculationTest, SpeedLeadAtMinimumCoveringTheDemandSwitchesOnAndOff)
{
    MakePack({10000.0, 10000.0}, true);
    const double capMin = FPack.Compressor(0).MinCapacity();
    TSolveArgs a;
    // Between the lead alone at its maximum and the lead at its minimum
    // with the second compressor.
    a.QeCst = 1.0;
    // A demand of 1 W lies between off and the lowest running rung, so MaxCalc then holds the lead
    // alone at its minimum speed.
    SolveKnown(*FSolver, a);
    const double leadAtMin = FSolver->MaxCalc().Qe;
    a.QeCst = leadAtMin / 4.0;
    TWarnings w = SolveKnown(*FSolver, a);
    // Continuous stays true although the lead cannot go slow enough: a quarter of its minimum
    // capacity is met by running at minimum speed a quarter of the time, hence the weight 0.25.
    EXPECT_TRUE(FSolver->Continuous());
    EXPECT_TRUE(w.Contains(wPackOnOff));
    EXPECT_NEAR(FSolver->Weight(), 0.25, 1e-9);
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
    EXPECT_DOUBLE_EQ(FSolver->MaxCalc().CompCap[0], capMin);

    SolveFull(*FSolver, a);
    const double top = FSolver->WeightCalc().Qe;
    a.QeCst = 0.52 * top;  // just above the lead alone at its maximum
    w = SolveKnown(*FSolver, a);
    // Rung 4 is the lead at its minimum with the second compressor on, as the capacities below
    // confirm. The demand falls in the gap beneath it, so it is met by weighting with the rung
    // below instead of by a speed search.
    ASSERT_EQ(FSolver->MaxCap(), 4);
    EXPECT_TRUE(FSolver->Continuous());
    EXPECT_EQ(FSolver->MaxCalc().CompCap, (std::vector<double>{capMin, 100.0}));
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
    EXPECT_LT(FSolver->Weight(), 1.0);

    // Above the ladder: the lead counts as 100 %.
    a.QeCst = 2.0 * top;
    w = SolveKnown(*FSolver, a);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    EXPECT_FALSE(FSolver->Continuous());
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().CompCap[0], 100.0);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().PackCompCap, 100.0);
}

TEST_F(CalculationTest, FailedLeadSearchLeavesOnlyTcNotFoundAndThisSolvesPoint)
{
    MakePack({10000.0, 10000.0}, true);
    TSolveArgs a;
    a.QeCst = 15000.0;
    SolveKnown(*FSolver, a);  // a valid solve first
    // A demand the lead cannot reach with the second compressor off.
    FSolver->StartSolve();
    FSolver->InputData().QeCst = 1e6;
    // An impossible value serves as a marker: if the failed search stored nothing, Qe would still
    // be negative afterwards.
    FSolver->WeightCalc().Qe = -5.0;
    FSolver->FInputCap = {FPack.Compressor(0).MinCapacity(), 0.0};
    FSolver->DoFind_DriveCap_QeTeTcKnown();
    // The whole set is compared, so a further flag, also one left from the valid solve, fails the
    // test.
    EXPECT_EQ(FSolver->Warnings(), TWarnings{wTcNotFound});
    EXPECT_GT(FSolver->WeightCalc().Qe, 0.0);
    // One 10000 W compressor stays below this bound, while the 15000 W point of the earlier solve
    // would exceed it.
    EXPECT_LT(FSolver->WeightCalc().Qe, 12000.0);
    EXPECT_EQ(FSolver->WeightCalc().CompCap[1], 0.0);
}

TEST_F(CalculationTest, OverloadedCondenserRaisesTcForEachRung)
{
    MakePack({6000.0, 8000.0, 10000.0});
    TSolveArgs a;
    a.TAmb = 35.0;  // the design difference of the condenser no longer fits below 40 degC
    a.QeCst = 15000.0;
    const TWarnings w = SolveKnown(*FSolver, a);
    EXPECT_FALSE(w.Contains(wTcNotFound));
    const TvbkPackResults& lo = FSolver->MinCalc();
    const TvbkPackResults& hi = FSolver->MaxCalc();
    EXPECT_GT(lo.TcCalc, 313.15);
    // The larger rung rejects more heat and needs a larger difference to the ambient, so each rung
    // gets its own Tc, raised until its condenser runs at just full capacity.
    EXPECT_GT(hi.TcCalc, lo.TcCalc);
    EXPECT_NEAR(lo.CondCap, 1.0, 1e-3);
    EXPECT_NEAR(hi.CondCap, 1.0, 1e-3);
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
    ExpectBalance(lo, "lower");
    ExpectBalance(hi, "upper");
    // The raised Tc goes into the records only. The input keeps the given 40 degC, so one rung's
    // result does not become the other's starting data.
    EXPECT_DOUBLE_EQ(FSolver->InputData().Tc, 40.0);

    // A booster pack keeps the given Tc.
    FPack.SetBooster(true);
    // For a booster the overload shows as a CondCap above 1 instead of a higher Tc.
    SolveKnown(*FSolver, a);
    EXPECT_DOUBLE_EQ(FSolver->MaxCalc().TcCalc, 313.15);
    EXPECT_GT(FSolver->MaxCalc().CondCap, 1.0);
}

TEST_F(CalculationTest, UndersizedCondenserRunsTheFullPackAtTheHighestTc)
{
    MakePack({6000.0, 8000.0});
    auto& cond = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
    // The condenser is replaced after MakePack has sized it. With 1000 W at 15 K it cannot reject
    // the heat of this pack even at the highest Tc.
    cond.SetCondenserDesignValues(15.0, 100.0, 15.0, 1000.0, 10.0);
    TSolveArgs a;
    a.QeCst = 9000.0;
    const TWarnings w = SolveKnown(*FSolver, a);
    EXPECT_TRUE(w.Contains(wTcNotFound));
    // The highest Tc is the lower of 80 degC and 2 K below the critical temperature. R404A is
    // critical at about 72 degC, so the second limit applies here.
    const double tcHighK = std::min(FPack.Refrig().TCK() - 2.0, 353.15);
    EXPECT_NEAR(FSolver->MaxCalc().TcCalc, tcHighK, 1e-9);
    // The whole pack runs although 9000 W is less than its capacity: once no Tc fits, the solver
    // stores the full pack at the limit.
    EXPECT_EQ(FSolver->MaxCalc().CompCap, (std::vector<double>{100.0, 100.0}));
    EXPECT_GT(FSolver->MaxCalc().CondCap, 1.0);
}

TEST_F(CalculationTest, APackWithoutCompressorsCannotMeetADemand)
{
    // MakePack is skipped on purpose, which leaves the pack without compressors and without a
    // sized condenser.
    FSolver = std::make_unique<TOpenSolver>(&FPack);
    FSolver->InitCalc(ctSequential);
    TSolveArgs a;
    const TWarnings w = SolveKnown(*FSolver, a);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qe, 0.0);
    // Nothing runs, so the power must still come out as a number and not as the result of a
    // division by zero.
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().WComp));
}
