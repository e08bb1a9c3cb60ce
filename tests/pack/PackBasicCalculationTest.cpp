// The base of the operating-point solvers: the bracket searches on the
// capacity ladder (from last hour's pair, one rung at a time) and the
// weighting of the two rungs over the hour. A scripted evaluation gives
// each rung 100 W of cooling per percent of capacity, so the walks can be
// followed rung by rung.
#include "../cycles/CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.CapComb.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace cycletest;

namespace {

// Replaces the thermodynamics of the solver with a linear rule, so the search and the weighting
// can be checked against hand-worked numbers. A search calls the delegate from Calc, which notes
// the combination and raises a flag. The search then calls StorePackResults, which turns the noted
// combination into Qe and Qc and lowers the flag. The fixture builds a pack of three compressors
// and runs InitCalc, after which a test either starts a search from a set bracket or fills the
// lower and upper records by hand and calls WeightResults.
class TScriptedSolver : public TvbkBasicCompressorQuelvor {
public:
    using TvbkBasicCompressorQuelvor::TvbkBasicCompressorQuelvor;

    // Counts delegate calls and is never reset here, so a test zeroes it before each search it
    // wants to count.
    int Evaluations = 0;

    // The returned delegate captures this, so it must not outlive the solver. Its expectations
    // also pin how the searches call it: one combination per call, the side solved, no speed
    // convergence.
    TCapCombCalcProc Calc()
    {
        return [this](const TvbkCapCombinations& ACaps, bool ASolveSide, bool AConvSpeed) {
            ++Evaluations;
            EXPECT_EQ(ACaps.size(), 1u);
            EXPECT_TRUE(ASolveSide);
            EXPECT_FALSE(AConvSpeed);
            FLast = ACaps[0];
            FEvaluated = true;
        };
    }
    // A rung that ran: Qe 100 W per %, Qc 1.25 x Qe. One that did not run:
    // whatever the delegate holds.
    void StorePackResults(TvbkPackResults& R) override
    {
        // Without a fresh evaluation the base class fills the record, which is how a skipped rung
        // ends up with zero cooling.
        if (!FEvaluated) {
            TvbkBasicCompressorQuelvor::StorePackResults(R);
            return;
        }
        // One evaluation serves one store. If the flag stayed up, a rung that was skipped later
        // would be given the cooling of the rung run before it.
        FEvaluated = false;
        // Sums the percentages over the compressors: two at 100 % give 200, hence Qe 20000 W and
        // Qc 25000 W.
        R.Qe = 100.0 * std::accumulate(FLast.begin(), FLast.end(), 0.0);
        R.Qc = 1.25 * R.Qe;
    }
    // Sets the rung indices only. The records of the two rungs keep their old contents until a
    // search stores new ones.
    void SetBracket(int Lo, int Hi)
    {
        FMinCap = Lo;
        FMaxCap = Hi;
    }
    // W mixes the quantities in the byTime list below, Wp those in byState and Wi those in
    // byParallel. Each is the share of the upper record.
    void SetWeights(double W, double Wp, double Wi)
    {
        FWeight = W;
        FPropWeight = Wp;
        FItWeight = Wi;
    }

private:
    TvbkCapCombination FLast;
    bool FEvaluated = false;
};

class BasicCalculationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStandardDimValues();
        // Three compressors must be in the pack before InitCalc, because the ladder and the
        // per-compressor vectors take their size from them.
        for (int i = 0; i < 3; ++i)
            AddMain(FPack, Generated());
        FPack.SetDesignCondition(DefaultConditionMT());
        FPack.StandardCondenser(0.0);
        FSolver = std::make_unique<TScriptedSolver>(&FPack);
        FSolver->InitCalc(ctSequential);
    }

    // Declared before the solver, which is built on its address, so that it is destroyed after it.
    TvbkCompressorPackModel FPack;
    std::unique_ptr<TScriptedSolver> FSolver;
};

}  // namespace

TEST_F(BasicCalculationTest, InitCalcBuildsTheLadderAndStartsAtTheTwoLowestRungs)
{
    // Three compressors switched in one after the other give rungs 0 to 3, that is 0, 100, 200 and
    // 300 % in total.
    EXPECT_EQ(FSolver->PackComb().Count(), 4);
    EXPECT_EQ(FSolver->MinCap(), 0);
    EXPECT_EQ(FSolver->MaxCap(), 1);
    EXPECT_EQ(FSolver->MinCalc().CompCap.size(), 3u);
    EXPECT_EQ(FSolver->WeightCalc().CompStatus.size(), 3u);
    // Weights of 1 mean that the hour is the upper record alone until a search result changes
    // them.
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0);
    EXPECT_FALSE(FSolver->IsAdvancedCondenser());
    EXPECT_FALSE(FSolver->IsAdvancedEvaporator());
    EXPECT_FALSE(FSolver->Transcritical());
    FSolver->SetRNumberLT("R744");
    EXPECT_EQ(FSolver->RNumberLT(), "R744");

    FSolver->InitResults(288.15);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().TAmbCalc, 288.15);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalcLT().TAmbCalc, 288.15);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qe, 0.0);
}

// The demand is compared with 10000 W per rung. For 25000 W from the pair 0 and 1, both rungs run
// first (0 and 10000 W), then rung 2 (20000 W) and rung 3 (30000 W). That makes four evaluations
// and the pair 2 and 3. Each step runs just the one new rung, since the other record is carried
// over.
TEST_F(BasicCalculationTest, BracketOnCoolingMovesOneRungAtATimeFromLastHoursPair)
{
    struct Case {
        int Lo, Hi;     // last hour's pair
        double Demand;  // W
        int NewLo, NewHi, Evaluations;
    };
    for (const Case c : {
             Case{1, 2, 15000.0, 1, 2, 2},  // inside the pair: nothing moves
             Case{0, 1, 0.0, 0, 1, 2},      // no demand at the all-off rung: no walk
             Case{0, 1, 25000.0, 2, 3, 4},  // up two rungs
             Case{0, 1, 50000.0, 2, 3, 4},  // above the ladder: stops at the top
             Case{2, 3, 5000.0, 0, 1, 4},   // down two rungs
             Case{1, 2, 20000.0, 1, 2, 2},  // exactly the upper rung
         }) {
        FSolver->SetBracket(c.Lo, c.Hi);
        FSolver->Evaluations = 0;
        // An impossible cooling value, so the check below fails if the search does not write the
        // lowest record.
        FSolver->LowestCalc().Qe = -1.0;
        FSolver->FindCapBracketQe(c.Demand, c.Demand, FSolver->Calc());
        EXPECT_EQ(FSolver->MinCap(), c.NewLo) << c.Demand;
        EXPECT_EQ(FSolver->MaxCap(), c.NewHi) << c.Demand;
        EXPECT_EQ(FSolver->Evaluations, c.Evaluations) << c.Demand;
        EXPECT_DOUBLE_EQ(FSolver->MinCalc().Qe, 10000.0 * c.NewLo) << c.Demand;
        EXPECT_DOUBLE_EQ(FSolver->MaxCalc().Qe, 10000.0 * c.NewHi) << c.Demand;
        // The lowest record: the lower rung of the first evaluation when it
        // cools, else the upper one.
        EXPECT_DOUBLE_EQ(FSolver->LowestCalc().Qe, 10000.0 * (c.Lo > 0 ? c.Lo : c.Hi)) << c.Demand;
    }
}

// At 1.25 x 10000 W per rung the heat is 0, 12500, 25000 and 37500 W. A demand of 6000 W stays in
// the pair 0 and 1, and 30000 W climbs to 2 and 3.
TEST_F(BasicCalculationTest, BracketOnHeatingDoesNotRunTheAllOffRung)
{
    FSolver->SetBracket(0, 1);
    // A stale value that has to be gone after the search, although rung 0 is not evaluated.
    FSolver->MinCalc().Qe = 123.0;
    FSolver->LowestCalc().Qe = -1.0;
    FSolver->Evaluations = 0;
    FSolver->FindCapBracketQc(6000.0, FSolver->Calc());
    EXPECT_EQ(FSolver->Evaluations, 1);
    EXPECT_DOUBLE_EQ(FSolver->MinCalc().Qe, 0.0);  // the delegate's cleared point
    EXPECT_DOUBLE_EQ(FSolver->MaxCalc().Qc, 12500.0);
    // The heating search leaves the lowest record alone, unlike the cooling search.
    EXPECT_DOUBLE_EQ(FSolver->LowestCalc().Qe, -1.0);

    FSolver->Evaluations = 0;
    FSolver->FindCapBracketQc(30000.0, FSolver->Calc());
    EXPECT_EQ(FSolver->MinCap(), 2);
    EXPECT_EQ(FSolver->MaxCap(), 3);
    EXPECT_EQ(FSolver->Evaluations, 3);  // rung 0 is not run again
    FSolver->FindCapBracketQc(1000.0, FSolver->Calc());
    EXPECT_EQ(FSolver->MinCap(), 0);
    EXPECT_EQ(FSolver->MaxCap(), 1);
}

// A pack without compressors has only the all-off rung. The demand of 5000 W can never be met, yet
// neither index may step past the end of the ladder. The cooling search still evaluates both ends
// of the pair, so the same rung runs twice.
TEST(BasicCalculationLadderOfOne, BothIndicesStayAtZero)
{
    InitStandardDimValues();
    TvbkCompressorPackModel pack;
    TScriptedSolver solver(&pack);
    solver.InitCalc(ctSequential);
    EXPECT_EQ(solver.PackComb().Count(), 1);
    EXPECT_EQ(solver.MinCap(), 0);
    EXPECT_EQ(solver.MaxCap(), 0);
    solver.FindCapBracketQe(5000.0, 5000.0, solver.Calc());
    EXPECT_EQ(solver.Evaluations, 2);
    EXPECT_EQ(solver.MinCap(), 0);
    EXPECT_EQ(solver.MaxCap(), 0);
    solver.FindCapBracketQc(5000.0, solver.Calc());
    EXPECT_EQ(solver.MaxCap(), 0);
}

// The constructor itself has to throw, so no solver without a pack can exist.
TEST(BasicCalculationNoPack, IsRefused)
{
    EXPECT_THROW(TScriptedSolver(nullptr), EArgumentException);
}

// Pointers to members let one loop fill and check every listed field. A field that is added to the
// weighting belongs in the list of the weight it uses.
TEST_F(BasicCalculationTest, WeightResultsMixesEachFieldWithItsWeight)
{
    using F = double TvbkPackResults::*;
    using R = TvbkPackResults;
    const std::vector<F> byTime{
        &R::VDisp,    &R::VSuc,     &R::mDotComp,    &R::mDotSuc,  &R::mDotInj,   &R::WComp,     &R::Qe,
        &R::Qc,       &R::QeStar,   &R::QComp,       &R::QDesup,   &R::QLiqSubc,  &R::QeSucAccum, &R::f_Q,
        &R::ICur,     &R::PackCompCap, &R::WCondTot, &R::WCondFan, &R::WCondPump, &R::WEvapTot,  &R::WEvapFan,
        &R::WEvapPump, &R::CondCap, &R::EvapCap,     &R::QHeatRecovery};
    const std::vector<F> byState{
        &R::x_int,    &R::r,         &R::PLift,     &R::PEvap,    &R::EtaE,     &R::EtaE2021,   &R::EtaSat,
        &R::pSuc,     &R::pDisc,     &R::pLiq,      &R::TDisc,    &R::TeCalc,   &R::TsucCalc,   &R::TdSatCalc,
        &R::TcCalc,   &R::TgoCalc,   &R::PgcCalc,   &R::TLiquid,  &R::TInterm,  &R::TEndHrK,    &R::EtaIs,
        &R::EtaVol,   &R::COP,       &R::COSP,      &R::COPStar,  &R::DpLiqMax, &R::EtaTCalc,   &R::LG,
        &R::LG_max,   &R::mWater,    &R::VAir,      &R::I_in,     &R::I_out,    &R::w_in,       &R::w_out,
        &R::T_wi,     &R::T_wo,      &R::Ta_out,    &R::EtaIs_it, &R::EtaVol_it, &R::COP_it,    &R::HgcIn,
        &R::HcPseudo, &R::HgcOut,    &R::TgcIn,     &R::TcPseudo, &R::TgcOut,   &R::TgcPP,      &R::HgcPP,
        &R::dTinnerPP, &R::TAmbCalc, &R::TEvapSupply, &R::TEvapReturn, &R::TCondSupply, &R::TCondReturn};
    const std::vector<F> byParallel{&R::PackCompCap_it, &R::VDisp_it,  &R::VSuc_it,  &R::f_q_it,
                                    &R::mDotComp_it,    &R::WComp_it,  &R::QComp_it, &R::Qe_it};
    // Fields that the weighting must not touch; they keep the value preset in the result.
    const std::vector<F> kept{&R::mDotEvap, &R::QSubCool, &R::EER, &R::pInj, &R::Qe_parasitic, &R::WBackupHeater};

    TvbkPackResults& lo = FSolver->MinCalc();
    TvbkPackResults& hi = FSolver->MaxCalc();
    TvbkPackResults& res = FSolver->WeightCalc();
    double k = 1.0;
    for (const auto* list : {&byTime, &byState, &byParallel, &kept})
        for (F f : *list) {
            // The running k gives each field its own pair of values, so a field mixed from a
            // neighbour's data shows up. VDisp has k = 1, so 1 and 1003 at weight 0.25 give 251.5.
            // No temperature is 0 here, which would call up the two-regime rule tested below.
            lo.*f = k;
            hi.*f = 1000.0 + 3.0 * k;
            res.*f = -7.0;
            k += 1.0;
        }
    for (int i = TStatePoints::Low; i <= TStatePoints::High; ++i) {
        lo.mDot[i] = i;
        hi.mDot[i] = 100.0 + i;
        lo.H[i] = 2.0 * i;
        hi.H[i] = 200.0 + i;
    }
    // The vectors differ in length on purpose. A compressor missing from the lower record counts
    // as 0, so the mix is 32.5, 40 and 12.5.
    lo.CompCap = {10.0, 20.0};
    hi.CompCap = {100.0, 100.0, 50.0};
    lo.CompSpeed_it = {1.0};
    hi.CompSpeed_it = {3.0};
    // The status and mwDesign are taken from the upper record, not mixed, so the two records
    // differ in both.
    hi.CompStatus = {4, 5, 6};
    lo.CompStatus = {1, 1, 1};
    hi.mwDesign = 2.5;
    lo.mwDesign = 1.5;

    // Three different weights, so a field mixed with the wrong one fails. They are exact in
    // binary, which allows the vectors to be compared for equality.
    const double w = 0.25, wp = 0.5, wi = 0.75;
    FSolver->SetWeights(w, wp, wi);
    FSolver->WeightResults();
    const auto mixed = [&](F f, double W) { return W * (hi.*f) + (1.0 - W) * (lo.*f); };
    for (F f : byTime)
        EXPECT_DOUBLE_EQ(res.*f, mixed(f, w));
    for (F f : byState)
        EXPECT_DOUBLE_EQ(res.*f, mixed(f, wp));
    for (F f : byParallel)
        EXPECT_DOUBLE_EQ(res.*f, mixed(f, wi));
    for (F f : kept)
        EXPECT_DOUBLE_EQ(res.*f, -7.0);
    // The mass flow goes with the time weight (32) and the enthalpy with the state weight (110.5).
    EXPECT_DOUBLE_EQ(res.mDot[7], w * 107.0 + (1.0 - w) * 7.0);
    EXPECT_DOUBLE_EQ(res.H[7], wp * 207.0 + (1.0 - wp) * 14.0);
    EXPECT_EQ(res.CompCap, (std::vector<double>{w * 100.0 + (1 - w) * 10.0, w * 100.0 + (1 - w) * 20.0, w * 50.0}));
    EXPECT_EQ(res.CompSpeed_it, (std::vector<double>{wi * 3.0 + (1 - wi) * 1.0}));
    EXPECT_EQ(res.CompStatus, (std::vector<int>{4, 5, 6}));
    EXPECT_DOUBLE_EQ(res.mwDesign, 2.5);
    // The ratio is formed from the mixed pressures; mixing the two ratios would give another
    // number.
    EXPECT_DOUBLE_EQ(res.pRatio, res.pDisc / res.pSuc);

    // Weights 1: the upper record.
    FSolver->SetWeights(1.0, 1.0, 1.0);
    FSolver->WeightResults();
    for (const auto* list : {&byTime, &byState, &byParallel})
        for (F f : *list)
            EXPECT_DOUBLE_EQ(res.*f, hi.*f);
    EXPECT_EQ(res.CompCap, hi.CompCap);
}

TEST_F(BasicCalculationTest, AnHourOfTwoRegimesStoresNoCondensingTemperatureNeitherHad)
{
    // The upper rung solved above the critical point (no condensing
    // temperature, 0 K), the lower one below it at 5 C: the hour keeps 5 C,
    // whichever record is the transcritical one, while its pressures mix.
    TvbkPackResults& lo = FSolver->MinCalc();
    TvbkPackResults& hi = FSolver->MaxCalc();
    TvbkPackResults& res = FSolver->WeightCalc();
    // Both orders are run because the rule must not depend on which record holds the 0 K. A plain
    // mix would store 139.075 K.
    for (const bool upperTranscritical : {true, false}) {
        TvbkPackResults& trans = upperTranscritical ? hi : lo;
        TvbkPackResults& sub = upperTranscritical ? lo : hi;
        trans.TcCalc = trans.TdSatCalc = 0.0;
        trans.PgcCalc = 90.0e5;
        sub.TcCalc = sub.TdSatCalc = 278.15;
        sub.PgcCalc = 40.0e5;
        FSolver->SetWeights(0.5, 0.5, 0.5);
        FSolver->WeightResults();
        EXPECT_DOUBLE_EQ(res.TcCalc, 278.15);
        EXPECT_DOUBLE_EQ(res.TdSatCalc, 278.15);
        // Half of 90 bar and half of 40 bar: the pressure exists in both regimes and is mixed as
        // usual.
        EXPECT_DOUBLE_EQ(res.PgcCalc, 65.0e5);
    }
    // Both transcritical: none.
    lo.TcCalc = lo.TdSatCalc = hi.TcCalc = hi.TdSatCalc = 0.0;
    FSolver->WeightResults();
    EXPECT_EQ(res.TcCalc, 0.0);
    EXPECT_EQ(res.TdSatCalc, 0.0);
}
