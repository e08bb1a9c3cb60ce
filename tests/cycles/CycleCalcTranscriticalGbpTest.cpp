// The transcritical booster cycle with receiver, flash-gas bypass, parallel
// compressors or an AC evaporator on them, and its closed-form heat-pump
// form: mass and energy balances at the receiver, the mixing points, the
// IHX and the whole cycle; limits and clearing; the distribution of a
// suction flow over the parallel compressors; states that the wrapper
// reproduces.
#include "CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace cycletest;

namespace {

// Runs a CO2 refrigeration cycle at chosen operating points and checks its working values against
// mass and energy balances and against the fluid's own states, with no stored reference numbers. A
// test changes a few fields of the default arguments, a runner passes them to a probe built on a
// compressor pack, and the shared check functions read the probe's fields afterwards. The pack's
// compressors keep the state of their last evaluation, which some checks read back, so such checks
// have to follow the run directly. Many tests reuse one cycle object on purpose, so that values
// left from an earlier point would show.
constexpr double K = 273.15;

// The using-declarations only widen access: the probe inherits the constructors and overrides
// nothing, so what the tests measure is the behaviour of the base class. A new check on another
// working value needs its field listed here first.
class TGbpProbe : public ZavCycleCalcTranscriticalGbp {
public:
    using ZavCycleCalcTranscriticalGbp::ZavCycleCalcTranscriticalGbp;
    using ZavCycleCalcTranscriticalGbp::CalcSuctionEnthalpy;
    using ZavCycleCalcTranscriticalGbp::SetIntermStagePackCapacities;

    using ZavCycleCalc::FCap;
    using ZavCycleCalc::FCap_it;
    using ZavCycleCalc::FEtaTCalc;
    using ZavCycleCalc::FH;
    using ZavCycleCalc::FLiqBypassCalc;
    using ZavCycleCalc::FmDot;
    using ZavCycleCalc::FmDotAC;
    using ZavCycleCalc::FmDotBP;
    using ZavCycleCalc::FmDotCond;
    using ZavCycleCalc::FmDotDisc;
    using ZavCycleCalc::FmDotEvap;
    using ZavCycleCalc::FmDotEvapLT;
    using ZavCycleCalc::FmDotPC;
    using ZavCycleCalc::FP;
    using ZavCycleCalc::FPackCompCap;
    using ZavCycleCalc::FPgcCalc;
    using ZavCycleCalc::FQc;
    using ZavCycleCalc::FQcCheck;
    using ZavCycleCalc::FQComp;
    using ZavCycleCalc::FQComp_it;
    using ZavCycleCalc::FQDesup;
    using ZavCycleCalc::FQe;
    using ZavCycleCalc::FQe_it;
    using ZavCycleCalc::FQeStar;
    using ZavCycleCalc::FQHeatRecovery;
    using ZavCycleCalc::FHcPseudo;
    using ZavCycleCalc::FQSubCool;
    using ZavCycleCalc::FQeSup;
    using ZavCycleCalc::FT;
    using ZavCycleCalc::FTcCalc;
    using ZavCycleCalc::FTEndHrK;
    using ZavCycleCalc::FTsucCalc;
    using ZavCycleCalc::FEtaVol_it;
    using ZavCycleCalc::FVDisp_it;
    using ZavCycleCalc::FVSuc_it;
    using ZavCycleCalc::FWComp;
    using ZavCycleCalc::FWComp_it;
    using ZavCycleCalc::Fx_10;
};

// The arguments of CalcCycle (degC, K, bar, W, J/kg) with the values of
// the booster point of these tests.
struct TGbpArgs {
    double Te = -8.0;
    double DTsh = 10.0;
    double DTshNonUse = 0.0;
    double QeAC = 0.0;
    // Lies between Te at -8 and TInterm at 2 degC. With an AC load the parallel compressors are
    // expected to suck at the dew pressure of this temperature instead of the receiver pressure.
    double TeAC = -2.0;
    double DTshIT = 5.0;
    double DTshNonUseIT = 0.0;
    double TsucCalc = 0.0;
    double Pgc = 90.0;
    double Tgo = 35.0;
    double TInterm = 2.0;
    // Weight of the hot side in the suction enthalpy: h1 = 0.3 * h4g + 0.7 * h14, where h4g is gas
    // at the gas-cooler outlet temperature but suction pressure. Zero makes h1 equal h14.
    double EtaT = 0.3;
    double Volt = 400.0;
    double QScCommonLiquidLine = 0.0;
    double QeSucAccum = 0.0;
    double hDiscLT = 0.0;
    // A share between 0 and 1 despite the name, and the two cycles apply it differently. CalcCycle
    // takes it as a share of the evaporator mass flow, so 0.35 gives FmDot[19] = 0.35 * FmDotEvap.
    // CalcCycleExplicit takes it as a share of the evaporators' heat.
    double ltLoadPercent = 0.0;
    std::vector<double> Cap{100.0, 100.0};
    // Equals 0 K, which switches heat recovery off: FTEndHrK then comes out as 0.
    double TEndHR = -273.15;
    TIntermediateLoad IntermLoad = TIntermediateLoad::None;
    bool ConvSpeedCap = false;
    bool HasIntercooler = false;
    double dTSink = 0.0;
    // Slope and offset of the LT discharge enthalpy over pressure, hD = a * p + b, passed by
    // RunExplicit alone. With a = 0.002 and b = 470000 a pressure of 30 bar gives 6000 + 470000 =
    // 476000 J/kg. RunGbp passes the fixed hDiscLT and ignores this pair.
    double HdiscLT_a = 0.0;
    double HdiscLT_b = 0.0;
};

TWarnings RunGbp(TGbpProbe& C, const TGbpArgs& A)
{
    // The call is positional with long runs of doubles, so two swapped arguments would still
    // compile. A parameter added to the cycle has to be added here at the same position.
    return C.CalcCycle(A.Te, A.DTsh, A.DTshNonUse, A.QeAC, A.TeAC, A.DTshIT, A.DTshNonUseIT, A.TsucCalc, A.Pgc,
                       A.Tgo, A.TInterm, A.EtaT, A.Volt, A.QScCommonLiquidLine, A.QeSucAccum, A.hDiscLT,
                       A.ltLoadPercent, A.Cap, A.TEndHR, A.IntermLoad, A.ConvSpeedCap, A.HasIntercooler,
                       A.dTSink);
}

TWarnings RunExplicit(TGbpProbe& C, const TGbpArgs& A)
{
    // Same order as in RunGbp up to HasIntercooler; the HdiscLT pair then goes in before dTSink,
    // which stays last.
    return C.CalcCycleExplicit(A.Te, A.DTsh, A.DTshNonUse, A.QeAC, A.TeAC, A.DTshIT, A.DTshNonUseIT, A.TsucCalc,
                               A.Pgc, A.Tgo, A.TInterm, A.EtaT, A.Volt, A.QScCommonLiquidLine, A.QeSucAccum,
                               A.hDiscLT, A.ltLoadPercent, A.Cap, A.TEndHR, A.IntermLoad, A.ConvSpeedCap,
                               A.HasIntercooler, A.HdiscLT_a, A.HdiscLT_b, A.dTSink);
}

// A generated transcritical R744 compressor sized for Qe at -10 degC and
// 90 bar; with Speed on a drive.
std::unique_ptr<TvbkCompressorModel> R744(double Qe, bool Speed = false)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    // The name joins the drive letter and the size cut to an integer: 8000 W with a drive gives
    // "S8000". Two compressors of the same size and kind therefore share a name, so tests address
    // them by index.
    m->AutoCompressorModel((Speed ? "S" : "T") + std::to_string(static_cast<int>(Qe)), ctReciprocating, Speed,
                           "R744", true, 263.15, 0.0, 9e6, Qe, false);
    return m;
}

// Two MT compressors of 15 kW and the given parallel compressors.
struct TBoosterPack {
    // SpeedLead puts a drive on the parallel compressor at index 0 alone and has no effect when
    // the list is empty. The main compressors are added without a drive in either case.
    explicit TBoosterPack(std::vector<double> Parallel = {}, bool SpeedLead = false)
    {
        AddMain(Pack, R744(15000.0));
        AddMain(Pack, R744(15000.0));
        for (std::size_t i = 0; i < Parallel.size(); ++i)
            AddParallel(Pack, R744(Parallel[i], SpeedLead && i == 0));
        Pack.SetMinFlashBypassCap(0.0);
    }
    // The probes are constructed with a pointer to this member and use it at each run, so the
    // TBoosterPack has to be declared before the probe and outlive it.
    TvbkCompressorPackModel Pack;
};

// Gives the tests a CO2 wrapper of their own, so expected enthalpies, temperatures and volumes are
// computed beside the cycle instead of being read from it.
class CycleCalcTranscriticalGbpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the test bodies, which generate compressors, run after SetUp.
        InitStandardDimValues();
        Co2.SetRNumber("R744");
    }
    TRefrigerantWrapper Co2;
};

// A cleared result has zero sums but StatePointUnset in the points, so a point never looks like a
// real enthalpy of 0 J/kg. The callers compute a valid point on the same object beforehand;
// otherwise the zeros might just be those of a new cycle.
void ExpectCleared(const TGbpProbe& C)
{
    EXPECT_EQ(C.FQc, 0.0);
    EXPECT_EQ(C.FQe, 0.0);
    EXPECT_EQ(C.FWComp, 0.0);
    EXPECT_EQ(C.FmDotDisc, 0.0);
    EXPECT_EQ(C.FH[1], StatePointUnset);
    EXPECT_EQ(C.FT[1], StatePointUnset);
    EXPECT_EQ(C.FH[16], StatePointUnset);
}

// The receiver, the mixing points, the IHX and the whole cycle.
void ExpectBalances(const TGbpProbe& C, bool EnergyCloses = true)
{
    const auto& H = C.FH;
    const auto& m = C.FmDot;
    // Without a flow the balances below would hold trivially as 0 = 0. A failing ASSERT leaves
    // only this function, and the calling test goes on.
    ASSERT_GT(C.FmDotDisc, 0.0);
    // The gas-cooler flow splits at the receiver into bypassed gas, gas for the parallel
    // compressors and evaporator liquid. With an inlet quality of 0.35 and no parallel
    // compressors, FmDotBP is 0.35 and FmDotEvap 0.65 of FmDotCond.
    EXPECT_NEAR_REL(C.FmDotCond, C.FmDotBP + C.FmDotPC + C.FmDotEvap, 1e-9);
    EXPECT_NEAR_REL(m[1], C.FmDotDisc, 1e-5);
    // Receiver: what enters leaves as liquid and vapour.
    EXPECT_NEAR_REL(m[10], m[11] + m[12], 1e-9);
    // The lever rule at the receiver: the mixed inlet enthalpy has to lie between liquid and
    // vapour in proportion to their flows. It also has to hold without flash gas, when m[12] is 0
    // and H[11] must equal H[10].
    EXPECT_NEAR_REL(m[10] * H[10], m[11] * H[11] + m[12] * H[12], 1e-5);
    // The suction mixtures.
    EXPECT_NEAR_REL(m[21] * H[21], m[20] * H[20] + m[9] * H[9], 1e-9);
    // The suction gas is mixed in stages: flows 20 and 9 make 21, the liquid flow 22 turns it into
    // 23, and the LT gas 13 completes point 14. Since each result feeds the next balance, the
    // first one that fails shows the stage to look at.
    EXPECT_NEAR_REL(m[23], m[21] + m[22], 1e-12);
    EXPECT_NEAR_REL(m[23] * H[23], m[21] * H[21] + m[22] * H[22], 1e-6);
    EXPECT_NEAR_REL(m[14] * H[14], m[23] * H[23] + m[13] * H[13], 1e-4);
    // The gas-cooler inlet mixes the MT and parallel discharge.
    EXPECT_NEAR_REL(m[16], C.FmDotDisc + m[15], 1e-6);
    EXPECT_NEAR_REL(m[16] * H[16], C.FmDotDisc * H[3] + m[15] * H[15], 1e-6);
    // IHX.
    EXPECT_NEAR_REL(C.FmDotCond * (H[4] - H[5]), m[1] * (H[1] - H[14]), 1e-3);
    // FQc excludes the recovered heat, so both parts are added before the comparison with
    // FQcCheck.
    if (EnergyCloses) {
        EXPECT_NEAR_REL(C.FQc + C.FQHeatRecovery, C.FQcCheck, 1e-3);
    }
}

// Temperatures and enthalpies of the computed points agree with the
// wrapper's own states.
void ExpectStatesConsistent(const TGbpProbe& C, TRefrigerantWrapper& Co2, bool ParallelSuction = true)
{
    // Goes from temperature and pressure back to enthalpy, with 2 J/kg allowed. These points must
    // be consistent in T, P and H together, not just close the balances with enthalpies of their
    // own.
    for (int i : {1, 2, 16}) {
        SCOPED_TRACE(i);
        const double h = Co2.HTP(C.FT[i], C.FP[i], 1, -1.0);
        EXPECT_NEAR(h, C.FH[i], 2.0);
    }
    // Here the check runs the other way, from enthalpy to temperature. ParallelSuction = false
    // leaves out point 24, the suction of the parallel compressors; the test of the explicit cycle
    // passes it because that cycle takes neither a parallel nor an AC load.
    for (int i : {8, 24}) {
        if (i == 24 && !ParallelSuction)
            continue;
        SCOPED_TRACE(i);
        double t = 0.0, v = 0.0;
        Co2.TVHP(C.FH[i], C.FP[i], t, v, 1, -1.0, -1.0);
        EXPECT_NEAR(t, C.FT[i], 1e-3);
    }
    // The gas-cooler outlet is read with phase argument 0, the liquid side, while the suction and
    // discharge points above use 1 for vapour. At 35 degC and 90 bar the fluid is supercritical
    // and dense.
    EXPECT_NEAR(Co2.HTP(C.FT[4], C.FP[4], 0, -1.0), C.FH[4], 2.0);
    EXPECT_NEAR(C.FP[12], Co2.PDewT(C.FT[12]), 1e-6 * C.FP[12]);
}

}  // namespace

// ---- balances ------------------------------------------------------------------------------

TEST_F(CycleCalcTranscriticalGbpTest, BalancesCloseForBypassParallelAndSaturatedParallel)
{
    struct {
        const char* Name;
        // The size of the first entry also selects the checks further down: above 10000 W the
        // compressors are expected to take all flash gas, below it to run full and leave a rest. A
        // new case has to keep clear of that threshold on the proper side.
        std::vector<double> Parallel;
        TIntermediateLoad Load;
        double ltLoad;
    } const cases[] = {
        {"bypass", {}, TIntermediateLoad::None, 0.0},
        {"bypass with LT stage", {}, TIntermediateLoad::None, 0.35},
        {"parallel takes all", {20000.0, 20000.0}, TIntermediateLoad::Parallel, 0.0},
        {"parallel takes all with LT stage", {20000.0, 20000.0}, TIntermediateLoad::Parallel, 0.35},
        {"parallel saturated", {1500.0}, TIntermediateLoad::Parallel, 0.0},
        {"parallel saturated with LT stage", {1000.0, 1000.0}, TIntermediateLoad::Parallel, 0.35},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TBoosterPack p(k.Parallel);
        TGbpProbe c(&p.Pack);
        TGbpArgs a;
        a.IntermLoad = k.Load;
        a.ltLoadPercent = k.ltLoad;
        // The LT discharge enthalpy is given only where an LT flow exists to carry it into the
        // suction mixture.
        a.hDiscLT = k.ltLoad > 0.0 ? 490000.0 : 0.0;
        EXPECT_TRUE(RunGbp(c, a).Empty());
        ExpectBalances(c);
        ExpectStatesConsistent(c, Co2);
        EXPECT_GT(c.Fx_10, 0.0);
        EXPECT_NEAR_REL(c.FmDot[19], k.ltLoad * c.FmDotEvap, 1e-12);
        EXPECT_EQ(c.FmDotEvapLT, c.FmDot[19]);
        // Has to be the first branch: the bypass cases have an empty Parallel list, and the next
        // condition reads its element 0.
        if (k.Load == TIntermediateLoad::None) {
            EXPECT_EQ(c.FmDotPC, 0.0);
            EXPECT_NEAR_REL(c.FmDotBP, c.FmDotCond * c.Fx_10, 1e-12);
            EXPECT_EQ(c.FWComp_it, 0.0);
        } else if (k.Parallel[0] > 10000.0) {
            // The parallel compressors take all flash gas: nothing bypassed.
            EXPECT_EQ(c.FmDotBP, 0.0);
            EXPECT_GT(c.FmDotPC, 0.0);
            // The counterpart of the bypass case: the whole vapour share of the gas-cooler flow,
            // FmDotCond times the quality Fx_10, goes to the parallel compressors.
            EXPECT_NEAR_REL(c.FmDotPC, c.FmDotCond * c.Fx_10, 1e-12);
            EXPECT_GT(c.FWComp_it, 0.0);
            // Energy balance of the parallel stage: the gas gains the shaft work less the heat the
            // compressors lose on the way from suction to discharge.
            EXPECT_NEAR_REL(c.FmDot[15] * (c.FH[15] - c.FH[24]), c.FWComp_it - c.FQComp_it, 1e-9);
            // The first compressor takes it all below its own range, running
            // part of the time: the stage's volumetric efficiency is its own.
            TvbkCompressorModel& first = p.Pack.Compressor_it(0);
            // A capacity below the compressor's smallest step stands for a share of running time.
            // At 40 % the stage displaces 0.4 * V_disp_100 on average, while the volumetric
            // efficiency remains that of the running machine.
            ASSERT_LT(c.FCap_it[0], first.MinCapacity());
            EXPECT_EQ(c.FCap_it[1], 0.0);
            EXPECT_NEAR_REL(c.FEtaVol_it, first.EtaVol(), 1e-6);
            EXPECT_NEAR_REL(c.FVDisp_it, c.FCap_it[0] / 100.0 * first.V_disp_100(), 1e-9);
        } else {
            // Saturated: every parallel compressor at full capacity, the rest bypassed.
            for (std::size_t i = 0; i < k.Parallel.size(); ++i)
                EXPECT_EQ(c.FCap_it[i], p.Pack.Compressor_it(static_cast<int>(i)).MaxCapacity());
            EXPECT_GT(c.FmDotBP, 0.0);
            EXPECT_GT(c.FmDotPC, 0.0);
            // At full load the volume flow is fixed by the compressors, so the mass flow follows
            // from the gas density at point 24 and not from the flash gas on offer.
            EXPECT_NEAR_REL(c.FVSuc_it, c.FmDotPC * Co2.VTP(c.FT[24], c.FP[24], 1, -1.0), 1e-6);
        }
    }
}

// The cycle keeps the states of an hour's fixed temperatures from one run
// to the next; they stay the fluid's answers of the moment: after the
// fluid's reference state changes, the next run gives every state a new
// calculation gives.
TEST_F(CycleCalcTranscriticalGbpTest, KeptStatesFollowTheFluidsReferenceState)
{
    TBoosterPack p;
    TGbpProbe kept(&p.Pack);
    TGbpArgs a;
    ASSERT_TRUE(RunGbp(kept, a).Empty());
    // The second run at the same point is the one that can reuse kept states, so it is needed
    // before the reference state changes.
    ASSERT_TRUE(RunGbp(kept, a).Empty());
    const double h8Before = kept.FH[8];
    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    // Shifts the zero point of enthalpy and entropy in the pack's fluid while every temperature
    // and pressure stays as it was. A cache that compares only those inputs would return
    // enthalpies on the old scale.
    p.Pack.Refrig().Refrigerant->SetHSReferenceInfo(iir);
    ASSERT_TRUE(RunGbp(kept, a).Empty());
    TGbpProbe fresh(&p.Pack);
    ASSERT_TRUE(RunGbp(fresh, a).Empty());
    // Proves that the new reference moved the enthalpies at all; if it had not, the comparison
    // with the new cycle would pass even with outdated states.
    EXPECT_NE(kept.FH[8], h8Before);
    // Exact equality is meant: both cycles have to do the same arithmetic on the same states, so a
    // difference in the last digit already points to something kept from before.
    for (int i = TStatePoints::Low; i <= TStatePoints::High; ++i)
        EXPECT_EQ(kept.FH[i], fresh.FH[i]) << "point " << i;
    EXPECT_EQ(kept.FQc, fresh.FQc);
    EXPECT_EQ(kept.FQeSup, fresh.FQeSup);
    ExpectBalances(kept);
}

// One cycle run over points that change one fixed temperature at a time,
// and back, gives at every point what a new cycle gives there.
TEST_F(CycleCalcTranscriticalGbpTest, ARunOverChangingPointsGivesWhatANewCycleGives)
{
    // One pack with a single parallel compressor serves all points, including those with no
    // intermediate load, so switching the load kind must not carry over parallel flows.
    TBoosterPack p({8000.0});
    TGbpProbe kept(&p.Pack);
    struct TPoint {
        double Te, DTsh, TInterm, TeAC, Tgo, Pgc;
        TIntermediateLoad Load;
    } const points[] = {
        {-8.0, 10.0, 2.0, -2.0, 35.0, 90.0, TIntermediateLoad::None},
        {-8.0, 10.0, 2.0, -2.0, 33.0, 85.0, TIntermediateLoad::None},
        {-10.0, 10.0, 2.0, -2.0, 33.0, 85.0, TIntermediateLoad::None},
        {-10.0, 8.0, 2.0, -2.0, 33.0, 85.0, TIntermediateLoad::Parallel},
        {-10.0, 8.0, 4.0, -2.0, 33.0, 85.0, TIntermediateLoad::Parallel},
        {-10.0, 8.0, 4.0, 0.0, 33.0, 85.0, TIntermediateLoad::AC},
        {-8.0, 10.0, 2.0, -2.0, 35.0, 90.0, TIntermediateLoad::None},
    };
    for (const TPoint& pt : points) {
        TGbpArgs a;
        a.Te = pt.Te;
        a.DTsh = pt.DTsh;
        a.TInterm = pt.TInterm;
        a.TeAC = pt.TeAC;
        a.Tgo = pt.Tgo;
        a.Pgc = pt.Pgc;
        a.IntermLoad = pt.Load;
        a.QeAC = pt.Load == TIntermediateLoad::AC ? 3000.0 : 0.0;
        // Run 0 arrives from the previous point and tests that changed temperatures replace the
        // kept states. Run 1 repeats the point and tests the reuse itself.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(testing::Message() << "Te " << pt.Te << " Tgo " << pt.Tgo << " run " << run);
            TGbpProbe fresh(&p.Pack);
            // The warnings are compared with each other and not required to be empty. C++ does not
            // fix which of the two runs comes first, so neither may depend on the state the other
            // leaves in the shared compressors.
            EXPECT_EQ(RunGbp(kept, a), RunGbp(fresh, a));
            for (int i = TStatePoints::Low; i <= TStatePoints::High; ++i)
                EXPECT_EQ(kept.FH[i], fresh.FH[i]) << "point " << i;
            EXPECT_EQ(kept.FQc, fresh.FQc);
            EXPECT_EQ(kept.FQe, fresh.FQe);
            EXPECT_EQ(kept.FWComp, fresh.FWComp);
            EXPECT_EQ(kept.FQeSup, fresh.FQeSup);
        }
    }
}

// When all parallel compressors refuse the point, the cycle has to fall back to plain bypass
// operation. The reference is a pack without parallel compressors and without intermediate load,
// and the results must match it exactly; only the warning tells the two apart.
TEST_F(CycleCalcTranscriticalGbpTest, ParallelCompressorsThatCannotRunLeaveTheBypassCycle)
{
    TBoosterPack bypass;
    TGbpProbe ref(&bypass.Pack);
    TGbpArgs a;
    ASSERT_TRUE(RunGbp(ref, a).Empty());

    TBoosterPack p({8000.0, 8000.0});
    for (int i = 0; i < 2; ++i)
        RefuseEveryPoint(p.Pack.Compressor_it(i));
    TGbpProbe c(&p.Pack);
    a.IntermLoad = TIntermediateLoad::Parallel;
    const TWarnings w = RunGbp(c, a);
    EXPECT_TRUE(w.Contains(wParallelOutOfenvelope));
    EXPECT_EQ(c.FmDotPC, 0.0);
    EXPECT_EQ(c.FCap_it, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(c.FQc, ref.FQc);
    EXPECT_EQ(c.FmDotBP, ref.FmDotBP);
    EXPECT_EQ(c.FH[1], ref.FH[1]);
    ExpectBalances(c);
}

TEST_F(CycleCalcTranscriticalGbpTest, AcLoadOnTheParallelCompressors)
{
    // The single parallel compressor gets a drive, because the test needs a lead that can settle
    // between its capacity limits and match the AC flow.
    TBoosterPack p({8000.0}, true);
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    a.IntermLoad = TIntermediateLoad::AC;
    a.QeAC = 15000.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    // The AC evaporator's flow is what its load asks for at its own states.
    EXPECT_NEAR(c.FT[24], a.TeAC + K + a.DTshIT, 1e-12);
    EXPECT_NEAR(c.FP[24], Co2.PDewT(a.TeAC + K), 1e-6 * c.FP[24]);
    // Load over enthalpy rise: 15000 W over 250000 J/kg, for example, would need 0.06 kg/s. The
    // 0.5 % leaves room for the capacity of the lead being met only approximately.
    EXPECT_NEAR_REL(c.FmDotAC, a.QeAC / (c.FH[26] - c.FH[25]), 5e-3);
    EXPECT_NEAR_REL(c.FQe_it, a.QeAC, 5e-3);
    // The bypass and evaporator flows are the condenser flow's shares, each
    // rounded on its own: their sum meets it to rounding.
    EXPECT_NEAR_REL(c.FmDotBP + c.FmDotPC + c.FmDotEvap, c.FmDotCond, 1e-12);
    // The AC flow joins the main discharge at the gas cooler but does not pass the main
    // compressors, so FmDot[1] in the next check equals the main flow alone.
    EXPECT_NEAR_REL(c.FmDotCond, c.FmDotDisc + c.FmDotAC, 1e-12);
    EXPECT_NEAR_REL(c.FmDot[1], c.FmDotDisc, 1e-9);
    // The modulating lead was evaluated at the AC suction: its flow there is
    // the AC evaporator's volume flow.
    TvbkCompressorModel& lead = p.Pack.Compressor_it(0);
    // Strictly inside the range, so the speed results from matching the flow. At a limit the
    // volume-flow comparison below would no longer describe a balance.
    EXPECT_GT(c.FCap_it[0], lead.MinCapacity());
    EXPECT_LT(c.FCap_it[0], lead.MaxCapacity());
    double dtsh = a.DTshIT;
    // Evaluates the lead again at the speed the cycle left it with. It overwrites the compressor's
    // state, so another run on the pack must not come between the cycle and this call.
    lead.CompEfficiency(a.TeAC, a.Pgc, dtsh, 0.0, lead.Speed(), 400.0);
    const double vAC = c.FmDotAC * Co2.VTP(c.FT[24], c.FP[24], 1, -1.0);
    EXPECT_NEAR_REL(lead.VDisp() * lead.EtaVol(), vAC, 1e-2);
    EXPECT_NEAR_REL(c.FVSuc_it, vAC, 1e-6);
    // The AC heat leaves through the gas cooler besides the refrigeration.
    EXPECT_NEAR_REL(c.FmDot[16] * c.FH[16], c.FmDotDisc * c.FH[3] + c.FmDotAC * c.FH[15], 1e-9);
}

// ---- limits -------------------------------------------------------------------------------------

TEST_F(CycleCalcTranscriticalGbpTest, PointsWithoutOperationClearTheResults)
{
    // In the second case CO2 at 10 degC evaporates at about 45 bar, above the 40 bar of the gas
    // cooler, so there is nothing to compress against. The third shows that a request of 0.0005 %
    // counts as off, the fourth that an empty capacity list means no compressor runs.
    struct {
        const char* Name;
        double Pgc;
        double Te;
        std::vector<double> Cap;
    } const cases[] = {
        {"above the maximum pressure", 1e5, -8.0, {100, 100}},
        {"evaporating above the gas-cooler pressure", 40.0, 10.0, {100, 100}},
        {"no compressor running", 90.0, -8.0, {0, 0.0005}},
        {"no capacity entries", 90.0, -8.0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TBoosterPack p;
        TGbpProbe c(&p.Pack);
        TGbpArgs a;
        // Fills the fields with a real point first, so that the check at the end sees them being
        // cleared and not merely untouched.
        ASSERT_TRUE(RunGbp(c, a).Empty());
        a.Pgc = k.Pgc;
        a.Te = k.Te;
        a.Cap = k.Cap;
        a.Tgo = 5.0;
        EXPECT_TRUE(RunGbp(c, a).Empty());
        ExpectCleared(c);
    }
}

TEST_F(CycleCalcTranscriticalGbpTest, UnsolvableSuctionBalanceReportsNoOperatingPoint)
{
    TBoosterPack p;
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    a.ltLoadPercent = 0.5;
    // NaN compares false with every number, so a search on the suction balance cannot come out as
    // solved. The LT share of 0.5 brings the value into the mixture.
    a.hDiscLT = std::numeric_limits<double>::quiet_NaN();
    TWarnings w;
    // The failure has to come back as a warning with cleared results, not as an exception, because
    // w is read afterwards.
    ASSERT_NO_THROW(w = RunGbp(c, a));
    EXPECT_TRUE(w.Contains(wTcNotFound));
    EXPECT_EQ(c.FT[1], -1e100);
    ExpectCleared(c);
}

TEST_F(CycleCalcTranscriticalGbpTest, SubcriticalGasCoolerPressureSplitsAtTheSaturation)
{
    TBoosterPack p;
    // The generated compressors are rated at 90 bar: their rating's gas-cooler
    // outlet is moved to a liquid at 60 bar.
    p.Pack.SetCheckEnvelope(false);
    for (int i = 0; i < p.Pack.NComp(); ++i) {
        TvbkCompressorPolynomial& poly = p.Pack.Compressor(i).CompressorPoly();
        // Reads the whole rating, changes the subcooling alone and writes it back, which keeps the
        // other rating values. It has to happen before the run that uses the compressors.
        TTestCondition tc = poly.TestCondition();
        tc.DTsc = 15.0;
        poly.SetTestCondition(tc);
    }
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    // CO2 has its critical pressure near 74 bar and condenses at roughly 22 degC under 60 bar, so
    // the outlet at 18 degC is a slightly subcooled liquid.
    a.Pgc = 60.0;
    a.Tgo = 18.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_NEAR(c.FTcCalc, Co2.TBubP(60e5, -1.0), 1e-9);
    const double hb = Co2.HBubP(60e5, -1.0, -1.0);
    const double hd = Co2.HDewP(60e5, -1.0, -1.0);
    EXPECT_NEAR(c.FHcPseudo, (hb + hd) / 2.0, 1e-6);
    // The heat is cut at the saturation enthalpies: from point 16 down to dew is desuperheating,
    // from bubble down to point 4 is subcooling, and condensation lies between. The pseudo
    // enthalpy checked above is the middle of that two-phase part.
    EXPECT_NEAR_REL(c.FQDesup, c.FmDotCond * (c.FH[16] - hd), 1e-12);
    EXPECT_NEAR_REL(c.FQSubCool, c.FmDotCond * (hb - c.FH[4]), 1e-12);
    ExpectBalances(c);

    // Returns to a supercritical pressure on the same object. No condensing temperature exists
    // there, so the value of the 60 bar point has to be reset to 0.
    a.Pgc = 90.0;
    a.Tgo = 35.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_EQ(c.FTcCalc, 0.0);
    EXPECT_GT(c.FQDesup, 0.0);
    EXPECT_LT(c.FQDesup, c.FQc);
}

TEST_F(CycleCalcTranscriticalGbpTest, HeatRecoveryAndNonUsefulSuperheat)
{
    TBoosterPack p;
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_EQ(c.FTEndHrK, 0.0);
    EXPECT_EQ(c.FH[17], c.FH[16]);
    EXPECT_EQ(c.FT[17], c.FT[16]);
    EXPECT_EQ(c.FQHeatRecovery, 0.0);
    EXPECT_EQ(c.FH[9], c.FH[8]);
    // Kept as the total to be divided: recovery may move heat from FQc to FQHeatRecovery but must
    // not change their sum.
    const double qc = c.FQc;

    // Recovery down to 60 degC takes part of the gas-cooler heat.
    a.TEndHR = 60.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    // Recovery down to 60 degC needs discharge gas hotter than that; otherwise the case would be
    // the same as the one with an end at 200 degC.
    ASSERT_GT(c.FT[16], 60.0 + K);
    EXPECT_EQ(c.FT[17], 60.0 + K);
    EXPECT_NEAR(c.FH[17], Co2.HTP(60.0 + K, 90e5, 0, -1.0), 1e-6);
    EXPECT_NEAR_REL(c.FQHeatRecovery, c.FmDotCond * (c.FH[16] - c.FH[17]), 1e-12);
    EXPECT_NEAR_REL(c.FQc + c.FQHeatRecovery, qc, 1e-12);
    ExpectBalances(c);

    // An end above the discharge temperature takes nothing.
    a.TEndHR = 200.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_EQ(c.FH[17], c.FH[16]);
    EXPECT_EQ(c.FQHeatRecovery, 0.0);

    // The arguments are reused, so recovery is switched off again before the superheat is changed;
    // the effect of DTshNonUse then stands alone.
    a.TEndHR = -273.15;
    a.DTshNonUse = 5.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_GT(c.FH[9], c.FH[8]);
    EXPECT_NEAR(c.FT[9], c.FT[8] + 5.0, 1e-12);
    // FQeStar counts the heat picked up between points 8 and 9 as well, which does no useful
    // cooling and is left out of FQe.
    EXPECT_GT(c.FQeStar, c.FQe);
    ExpectBalances(c);
}

TEST_F(CycleCalcTranscriticalGbpTest, SpeedCapacityIsRestatedAgainstTheLargestStep)
{
    TBoosterPack p;
    // Leaves the first compressor with a single step of 80 %, so a request of 80 is its full load.
    // The second keeps a maximum of 100, which lets one run show both outcomes.
    p.Pack.Compressor(0).CompressorPoly().DefineCapacitySteps(1, 80.0, 80.0);
    ASSERT_EQ(p.Pack.Compressor(0).MaxCapacity(), 80.0);
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    a.Cap = {80.0, 80.0};
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_EQ(c.FCap[0], 80.0);
    EXPECT_EQ(c.FCap[1], 80.0);
    a.ConvSpeedCap = true;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    // Restated as request over largest step: 80 / 80 * 100 = 100 for the first and 80 / 100 * 100
    // = 80 for the second. The two are equal in size, so the pack value is (100 + 80) / 2 = 90.
    EXPECT_NEAR(c.FCap[0], 100.0, 1e-9);
    EXPECT_EQ(c.FCap[1], 80.0);  // MaxCapacity 100: as asked
    EXPECT_NEAR(c.FPackCompCap, 90.0, 1e-9);
}

// A main compressor that refuses the point has to count exactly like one switched off, which the
// reference run with capacities 100 and 0 provides. The warning still has to be raised. With both
// refused no flow is left and the results are cleared.
TEST_F(CycleCalcTranscriticalGbpTest, RefusedMainCompressorIsOff)
{
    TBoosterPack one;
    TGbpProbe ref(&one.Pack);
    TGbpArgs a;
    a.Cap = {100.0, 0.0};
    ASSERT_TRUE(RunGbp(ref, a).Empty());

    TBoosterPack p;
    RefuseEveryPoint(p.Pack.Compressor(1));
    TGbpProbe c(&p.Pack);
    a.Cap = {100.0, 100.0};
    EXPECT_TRUE(RunGbp(c, a).Contains(wOutOfEnvelope));
    EXPECT_EQ(c.FCap[1], 0.0);
    EXPECT_NEAR_REL(c.FmDotDisc, ref.FmDotDisc, 1e-12);
    EXPECT_NEAR_REL(c.FWComp, ref.FWComp, 1e-12);

    RefuseEveryPoint(p.Pack.Compressor(0));
    EXPECT_TRUE(RunGbp(c, a).Contains(wOutOfEnvelope));
    ExpectCleared(c);
}

// ---- the suction target ------------------------------------------------------------------------

TEST_F(CycleCalcTranscriticalGbpTest, SuctionTargetMovesEffectivenessOrInjectsLiquid)
{
    TBoosterPack p;
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    const double h4 = c.FH[4];
    // Gas at the gas-cooler outlet temperature but suction pressure: the hottest state an ideal
    // heat exchanger could give the suction gas, reached with an effectiveness of 1.
    const double h4g = Co2.HTP(a.Tgo + K, c.FP[1], 1, -1.0);
    const double h9 = c.FH[9];
    const double h12 = c.FH[12];
    const double h11Given = Co2.HBubP(c.FP[12], -1.0, -1.0);
    struct TResult {
        bool Ok;
        double Liq, EtaT, h1, h5, h11, h14;
    };
    auto solve = [&](double Target) {
        // The effectiveness, the liquid share and h11 are start values that the call may change. A
        // new TResult for each target keeps one solution from becoming the start of the next.
        TResult r{false, 0.0, 0.3, 0, 0, h11Given, 0};
        double h21 = 0, h23 = 0;
        r.Ok = c.CalcSuctionEnthalpy(Target, 0.0, 1.0, 0.0, r.Liq, r.EtaT, h4, h4g, h9, r.h11, h12, h9, h11Given,
                                     r.h1, r.h5, r.h14, h21, h23);
        return r;
    };
    // A target of 0 means none: the balance is solved with the given effectiveness and without
    // injection. Its h14 is the base from which the warm and cold targets are set.
    const TResult free = solve(0.0);
    ASSERT_TRUE(free.Ok);
    EXPECT_EQ(free.EtaT, 0.3);
    EXPECT_EQ(free.Liq, 0.0);
    EXPECT_NEAR(free.h1, 0.3 * h4g + 0.7 * free.h14, 1e-6);
    // The IHX balance with all flash gas bypassed: the gas-cooler flow is
    // the MT suction flow.
    EXPECT_NEAR(h4 - free.h5, free.h1 - free.h14, 2.0);

    // Suction too warm: liquid is injected until h14 reaches the target.
    const TResult warm = solve(free.h14 - 10000.0);
    ASSERT_TRUE(warm.Ok);
    EXPECT_GT(warm.Liq, 0.0);
    EXPECT_LE(warm.Liq, 1.0);
    EXPECT_EQ(warm.EtaT, 0.3);
    EXPECT_NEAR(warm.h14, free.h14 - 10000.0, 5.0);
    // Suction too cold: a higher effectiveness leaves less flash gas.
    const TResult cold = solve(free.h14 + 500.0);
    ASSERT_TRUE(cold.Ok);
    // A higher effectiveness cools the gas before the receiver further, so less of it flashes.
    // With less cold flash gas in the mixture h14 rises, up to the limit of 1.
    EXPECT_GT(cold.EtaT, 0.3);
    EXPECT_LE(cold.EtaT, 1.0);
    EXPECT_EQ(cold.Liq, 0.0);
    EXPECT_NEAR(cold.h14, free.h14 + 500.0, 5.0);

    // In the cycle: with an intercooler the target is saturated vapour, which
    // the flash-gas mixture exceeds, so liquid is injected.
    a.HasIntercooler = true;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_GT(c.FLiqBypassCalc, 0.0);
    EXPECT_LE(c.FLiqBypassCalc, 1.0);
    EXPECT_NEAR(c.FH[14], Co2.HDewP(c.FP[1], -1.0, -1.0), 5.0);
    EXPECT_EQ(c.FTsucCalc, a.Te + K);
    EXPECT_GT(c.FmDot[22], 0.0);
    ExpectBalances(c);

    // Gas reaching the receiver subcooled leaves no flash gas: the target
    // lies within 1 J/kg of the mixture and nothing is adjusted.
    a.HasIntercooler = false;
    // The gas cooler now delivers liquid at 5 degC to a receiver at 10 degC, colder than its
    // saturation state.
    a.Tgo = 5.0;
    a.TInterm = 10.0;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    EXPECT_EQ(c.Fx_10, 0.0);
    EXPECT_EQ(c.FmDotBP, 0.0);
    EXPECT_EQ(c.FEtaTCalc, a.EtaT);
    EXPECT_EQ(c.FLiqBypassCalc, 0.0);
    // Without vapour the receiver liquid keeps the enthalpy of the inlet. Bubble enthalpy at
    // TInterm would be higher and the receiver balance would not close.
    EXPECT_EQ(c.FH[11], c.FH[10]);
    ExpectBalances(c);
}

// ---- parallel capacities ------------------------------------------------------------------------

TEST_F(CycleCalcTranscriticalGbpTest, ParallelCapacitiesTakeTheOfferedFlow)
{
    const double TIt = 2.0;
    const double Pgc = 90.0;
    struct {
        const char* Name;
        std::vector<double> Qe;  // sizes of the parallel compressors
        int Speed;               // index of the speed-controlled one, -1 none
        double Offer;            // share of the first compressor's full flow, or of all when negative
    } const cases[] = {
        {"nothing offered", {8000, 8000}, -1, 0.0},
        {"nothing offered, speed lead", {8000, 8000}, 0, 0.0},
        {"more than all take", {8000, 8000}, -1, -1.5},
        {"more than all take, speed lead", {8000, 8000}, 0, -1.5},
        {"on/off at half flow", {8000}, -1, 0.5},
        {"speed lead below its minimum", {8000}, 0, 0.05},
        {"speed lead modulating", {8000, 8000}, 0, 1.6},
        {"continuous at index 2", {8000, 8000, 8000}, 2, 2.5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TvbkCompressorPackModel pack;
        for (std::size_t i = 0; i < k.Qe.size(); ++i)
            AddParallel(pack, R744(k.Qe[i], static_cast<int>(i) == k.Speed));
        std::vector<double> full;
        double total = 0.0;
        for (int i = 0; i < pack.NComp_it(); ++i) {
            TvbkCompressorModel& comp = pack.Compressor_it(i);
            // Records the full suction flow of each compressor at its largest step as the
            // yardstick for the offers. The method under test evaluates the compressors anew, so
            // the figures are stored before the call.
            comp.CompEfficiency(TIt, Pgc, comp.MaxCapacity(), 400.0);
            full.push_back(comp.VDisp() * comp.EtaVol());
            total += full.back();
        }
        TGbpProbe c(&pack);
        // The method is called outside a cycle run, so the list has to be sized here. The -1 is no
        // valid capacity and exposes an entry the method leaves unwritten.
        c.FCap_it.assign(full.size(), -1.0);
        const double offer = k.Offer < 0.0 ? -k.Offer * total : k.Offer * full[0];
        // Goes in as the flow on offer and comes back as what remains. A negative rest means the
        // last compressor started could have taken more than was there.
        double rest = offer;
        double running = 0.0;
        c.SetIntermStagePackCapacities(TIt, Pgc, 0.0, rest, running);
        TvbkCompressorModel& lead = pack.Compressor_it(0);
        const std::string name = k.Name;
        if (offer == 0.0) {
            for (double cap : c.FCap_it)
                EXPECT_EQ(cap, 0.0);
            EXPECT_LT(rest, 0.0);
        } else if (k.Offer < 0.0) {
            for (int i = 0; i < pack.NComp_it(); ++i)
                EXPECT_NEAR(c.FCap_it[static_cast<std::size_t>(i)], pack.Compressor_it(i).MaxCapacity(), 1e-9);
            // With 1.5 times the total on offer, all run full and 0.5 times the total remains.
            EXPECT_NEAR_REL(rest, offer - total, 1e-9);
            EXPECT_NEAR_REL(running, total, 1e-9);
        } else if (name == "on/off at half flow") {
            EXPECT_NEAR(c.FCap_it[0], 0.5 * lead.MaxCapacity(), 1e-9);
            // The compressor is charged with its full flow although it needs to run only half the
            // time: 0.5 - 1 = -0.5 of full[0].
            EXPECT_NEAR_REL(rest, -0.5 * full[0], 1e-9);
        } else if (name == "speed lead below its minimum") {
            EXPECT_LT(c.FCap_it[0], lead.MinCapacity());
            EXPECT_GT(c.FCap_it[0], 0.0);
            // Relies on the method having evaluated the lead last at its minimum capacity. If the
            // minimum were 30 % and delivered 0.3 of the full flow, an offer of 0.05 would give
            // 0.05 / 0.3 * 30 = 5 % as the running share.
            const double vmin = lead.VDisp() * lead.EtaVol();  // evaluated at its minimum
            EXPECT_NEAR(c.FCap_it[0], offer / vmin * lead.MinCapacity(), 1e-9);
            EXPECT_NEAR_REL(rest, offer - vmin, 1e-9);
        } else if (name == "speed lead modulating") {
            // Of the 1.6 full flows on offer the fixed compressor at index 1 takes one, and the
            // lead is left to modulate over the remaining 0.6.
            EXPECT_EQ(c.FCap_it[1], pack.Compressor_it(1).MaxCapacity());
            EXPECT_GT(c.FCap_it[0], lead.MinCapacity());
            EXPECT_LT(c.FCap_it[0], lead.MaxCapacity());
            EXPECT_NEAR(rest, 0.0, 0.005 * offer);
        } else {
            // The compressor at index 0 modulates although it is on/off; the
            // speed-controlled one at index 2 runs at full capacity.
            EXPECT_EQ(c.FCap_it[2], pack.Compressor_it(2).MaxCapacity());
            EXPECT_EQ(c.FCap_it[1], pack.Compressor_it(1).MaxCapacity());
            // Compressors 1 and 2 take two of the 2.5 full flows, so the one at index 0 is left
            // with 0.5 of its own.
            EXPECT_NEAR(c.FCap_it[0], (offer - full[1] - full[2]) / full[0] * lead.MinCapacity(), 1e-6);
        }
    }
}

TEST_F(CycleCalcTranscriticalGbpTest, RunParallelCompressionFlipsAtTheRequiredShare)
{
    TBoosterPack p({20000.0, 20000.0});
    TGbpProbe c(&p.Pack);
    TGbpArgs a;
    a.IntermLoad = TIntermediateLoad::Parallel;
    ASSERT_TRUE(RunGbp(c, a).Empty());
    ASSERT_GT(c.FVSuc_it, 0.0);
    TvbkCompressorModel& first = p.Pack.Compressor_it(0);
    const double vmin = first.MinCapacity() / first.MaxCapacity() * first.V_disp_100() * first.EtaVol();
    // Flow on offer over the flow of the first compressor at its smallest step, in percent. If the
    // flow were 0.4 of that, the share would be 40: a limit of 36 lets the stage run and one of 44
    // stops it.
    const double needed = c.FVSuc_it / vmin * 100.0;  // the share at which it flips
    // The limit is changed without another cycle run: RunParallelCompression judges the flow
    // stored by the last one.
    p.Pack.SetMinParallelCap(0.9 * needed);
    EXPECT_TRUE(c.RunParallelCompression());
    EXPECT_TRUE(c.ParallelCompressorRunning());
    p.Pack.SetMinParallelCap(1.1 * needed);
    EXPECT_FALSE(c.RunParallelCompression());
    EXPECT_FALSE(c.ParallelCompressorRunning());
}

// ---- the explicit heat-pump cycle --------------------------------------------------------------

TEST_F(CycleCalcTranscriticalGbpTest, ExplicitCycleSolvesTheBalancesExactly)
{
    struct {
        const char* Name;
        double EtaT;
        double ltLoad;
        double Tgo;
        double TInterm;
    } const cases[] = {
        {"with IHX", 0.3, 0.0, 35.0, 2.0},
        {"without IHX", 0.0, 0.0, 35.0, 2.0},
        {"with LT share", 0.4, 0.3, 30.0, 2.0},
        {"gas subcooled before the receiver", 0.2, 0.0, 10.0, 15.0},
        {"subcooled with LT share", 0.2, 0.3, 10.0, 15.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TBoosterPack p;
        TGbpProbe c(&p.Pack);
        TGbpArgs a;
        a.EtaT = k.EtaT;
        a.ltLoadPercent = k.ltLoad;
        a.Tgo = k.Tgo;
        a.TInterm = k.TInterm;
        a.HdiscLT_a = 0.002;  // J/kg per Pa
        a.HdiscLT_b = 470000.0;
        a.ConvSpeedCap = true;
        a.dTSink = 20.0;
        ASSERT_TRUE(RunExplicit(c, a).Empty());
        const auto& H = c.FH;
        const double pe = c.FP[1];
        // LT discharge enthalpy at the suction pressure, worked out here because the explicit
        // cycle is given only slope and offset.
        const double hD = a.HdiscLT_a * pe + a.HdiscLT_b;
        const double h4g = Co2.HTP(a.Tgo + K, pe, 1, -1.0);
        // Flows per unit of main compressor flow: Lt from the MT evaporator and Ly from the LT
        // stage. The rest, 1 - Lt - Ly, is the flash gas bypassed to the suction.
        const double Lt = c.FmDot[6] / c.FmDotDisc;
        const double Ly = c.FmDotEvapLT / c.FmDotDisc;
        // Turns the relative 1e-9 into an absolute limit of 1e-4 J/kg. That is tight enough to
        // demand an exact solution where the iterated cycle is allowed several J/kg.
        const double scale = 1e5;
        EXPECT_NEAR(H[1], k.EtaT * h4g + (1 - k.EtaT) * H[14], 1e-9 * scale);
        // Without parallel compressors the same flow passes both sides of the heat exchanger, so
        // the enthalpy differences match without flow factors.
        EXPECT_NEAR(H[4] - H[5], H[1] - H[14], 1e-9 * scale);
        // The receiver balance solved for the liquid share: with Lt + Ly = 0.6, h5 lies 0.6 of the
        // way from vapour to liquid.
        EXPECT_NEAR(H[5] - H[12], (Lt + Ly) * (H[11] - H[12]), 1e-9 * scale);
        // By the heat-exchanger balance h1 - h4 equals h14 - h5, the heat both evaporators add per
        // unit of flow. The LT stage therefore has to supply exactly ltLoad of it, 30 % in the
        // cases with 0.3.
        EXPECT_NEAR(Ly * (hD - H[11]), k.ltLoad * (H[1] - H[4]), 1e-9 * scale);
        EXPECT_NEAR(H[14], Lt * H[9] + Ly * hD + (1 - Lt - Ly) * H[12], 1e-9 * scale);
        EXPECT_NEAR_REL(c.FQc, c.FQcCheck, 1e-3);
        EXPECT_NEAR_REL(c.FmDotCond, c.FmDotBP + c.FmDotEvap, 1e-12);
        EXPECT_NEAR_REL(c.FmDot[10], c.FmDot[11] + c.FmDot[12], 1e-12);
        ExpectStatesConsistent(c, Co2, false);
        if (k.EtaT == 0.0) {
            EXPECT_EQ(H[1], H[14]);
            EXPECT_EQ(H[5], H[4]);
        }
        if (k.ltLoad == 0.0) {
            EXPECT_EQ(c.FmDotEvapLT, 0.0);
            // With no LT gas to mix in, the gas from the evaporators is the MT gas of point 9
            // itself.
            EXPECT_EQ(H[13], H[9]);
        }
        if (k.Tgo < k.TInterm) {
            // No flash gas: receiver liquid and evaporator inlet are the gas itself.
            EXPECT_LT(H[5], Co2.HBubP(c.FP[12], -1.0, -1.0));
            // Here the flash share is a difference of flows that should cancel, so a rounding
            // residue is allowed instead of an exact 0.
            EXPECT_NEAR(c.FmDotBP, 0.0, 1e-15);
            for (int i : {6, 7, 10, 11})
                EXPECT_EQ(H[i], H[5]);
        } else {
            EXPECT_GT(c.FmDotBP, 0.0);
        }
    }
}

// The explicit form covers the bypass layout alone, so an AC or a parallel load yields no point,
// just like a pressure above the limit or compressors that are all off. Each case first computes a
// valid point to have something to clear.
TEST_F(CycleCalcTranscriticalGbpTest, ExplicitCycleClearsWithoutAPoint)
{
    struct {
        const char* Name;
        TIntermediateLoad Load;
        double Pgc;
        std::vector<double> Cap;
    } const cases[] = {
        {"AC load", TIntermediateLoad::AC, 90.0, {100, 100}},
        {"parallel load", TIntermediateLoad::Parallel, 90.0, {100, 100}},
        {"above the maximum pressure", TIntermediateLoad::None, 1e5, {100, 100}},
        {"all compressors off", TIntermediateLoad::None, 90.0, {0.001, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TBoosterPack p;
        TGbpProbe c(&p.Pack);
        TGbpArgs a;
        ASSERT_TRUE(RunExplicit(c, a).Empty());
        a.IntermLoad = k.Load;
        a.Pgc = k.Pgc;
        a.Cap = k.Cap;
        TWarnings w = RunExplicit(c, a);
        // Taken out before the check so that the remaining warnings must be empty in all four
        // cases.
        w.Exclude(wOutOfEnvelope);  // the compressors refuse 1e5 bar
        EXPECT_TRUE(w.Empty());
        ExpectCleared(c);
    }
}

// The closed form has to treat a refusing compressor the same way as the iterated cycle does:
// capacity 0, a warning, and the power and heat of a pack in which it was switched off.
TEST_F(CycleCalcTranscriticalGbpTest, ExplicitCycleCountsARefusedCompressorAsOff)
{
    TBoosterPack one;
    TGbpProbe ref(&one.Pack);
    TGbpArgs a;
    a.Cap = {100.0, 0.0};
    ASSERT_TRUE(RunExplicit(ref, a).Empty());

    TBoosterPack p;
    RefuseEveryPoint(p.Pack.Compressor(1));
    TGbpProbe c(&p.Pack);
    a.Cap = {100.0, 100.0};
    EXPECT_TRUE(RunExplicit(c, a).Contains(wOutOfEnvelope));
    EXPECT_EQ(c.FCap[1], 0.0);
    EXPECT_NEAR_REL(c.FWComp, ref.FWComp, 1e-12);
    EXPECT_NEAR_REL(c.FQc, ref.FQc, 1e-12);
    EXPECT_GT(c.FQc, 0.0);
}

