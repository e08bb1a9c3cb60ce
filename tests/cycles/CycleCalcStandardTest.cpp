// The standard subcritical cycle: its energy balances and state points, the
// branches of its options, and its failures, on packs of generated R404A
// compressors.
#include "CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace cycletest;

namespace {

// Temperatures go into TCycleArgs in degC and come back in TvbkPackResults in kelvin, so K is
// added to inputs before they are compared with results or handed to Ref.
constexpr double K = 273.15;

// Holds one pack, the cycle that works on it and a refrigerant wrapper of its own. Expected values
// are computed through Ref and compared with the stored state points. GoogleTest builds a new
// fixture object for each test, so compressors and settings put into Pack do not carry over to the
// next one.
class CycleCalcStandardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStandardDimValues();
        // This must name the refrigerant of the generated compressors: many checks compare
        // pressures and enthalpies almost to the last bit.
        Ref.SetRNumber("R404A");
    }

    // A pack of N equal generated compressors and its cycle.
    ZavCycleCalcStandard& Make(int N)
    {
        // Compressors are appended to whatever Pack already holds, so a second call in the same
        // test would enlarge the pack rather than replace it.
        for (int i = 0; i < N; ++i)
            AddMain(Pack, Generated());
        // The cycle gets a pointer to Pack, not a pack of its own. Settings that a test changes on
        // Pack afterwards, such as the envelope check, therefore reach this cycle too.
        Cycle = std::make_unique<ZavCycleCalcStandard>(&Pack);
        // The reference stays valid until Make is called again or the fixture is destroyed, since
        // Cycle owns the object.
        return *Cycle;
    }

    TRefrigerantWrapper Ref;
    TvbkCompressorPackModel Pack;
    // Declared after Pack so that it is destroyed first: the cycle points into the pack.
    std::unique_ptr<ZavCycleCalcStandard> Cycle;
};

}  // namespace

TEST_F(CycleCalcStandardTest, BalancesCloseAndThePressuresFollowTheTemperatures)
{
    ZavCycleCalcStandard& cycle = Make(2);
    TCycleArgs a;
    a.Cap = {100.0, 100.0};
    TvbkPackResults r;
    ASSERT_TRUE(RunStore(cycle, a, r).Empty());

    const double pc = Ref.PDewT(40 + K);
    // Pressures follow from dew temperatures: evaporation at -10 degC and condensation at 40 degC,
    // the defaults of TCycleArgs.
    EXPECT_DOUBLE_EQ(r.P[8], Ref.PDewT(-10 + K));
    EXPECT_DOUBLE_EQ(r.P[4], pc);
    // The liquid is subcooled by 2 K from the bubble temperature, not from the 40 degC dew
    // temperature. R404A is a blend with a small glide, so the two differ at the same pressure.
    EXPECT_DOUBLE_EQ(r.T[4], Ref.TBubP(pc, -1) - 2.0);
    EXPECT_DOUBLE_EQ(r.TgoCalc, r.T[4]);
    EXPECT_DOUBLE_EQ(r.T[8], -10 + K + 10.0);
    EXPECT_DOUBLE_EQ(r.pSuc, r.P[1]);
    EXPECT_DOUBLE_EQ(r.pRatio, r.pDisc / r.pSuc);
    EXPECT_GT(r.Qe, 0.0);
    EXPECT_NEAR_REL(r.COP, r.Qe / r.WComp, 1e-12);
    // Without internal heat exchanger or accumulator the suction states coincide.
    EXPECT_EQ(r.H[1], r.H[12]);
    EXPECT_EQ(r.H[12], r.H[11]);
    EXPECT_EQ(r.QLiqSubc, 0.0);
    EXPECT_EQ(r.QeSucAccum, 0.0);
    // Energy balance of the pack: what the condenser rejects is the evaporator heat plus the
    // compressor power, less QComp, the part that does not go into the refrigerant.
    EXPECT_NEAR_REL(r.Qc, r.Qe + r.WComp - r.QComp, 1e-9);
    EXPECT_NEAR_REL(r.mDotComp * (r.H[8] - r.H[5]), r.Qe, 1e-12);
    // State points 1 to 12 all carry the full flow here. Point 13 takes no part in this cycle: its
    // flow is 0 and its temperature keeps -1e100, the mark of a state that was not computed.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(r.mDot[i], r.mDotComp) << i;
    EXPECT_EQ(r.mDot[13], 0.0);
    EXPECT_EQ(r.T[13], -1e100);
    EXPECT_GT(r.TDisc, r.T[1]);
    EXPECT_EQ(r.CompCap, (std::vector<double>{100.0, 100.0}));
    EXPECT_EQ(r.CompStatus, (std::vector<int>{0, 0}));
    EXPECT_EQ(r.PackCompCap, 100.0);

    // Non-useful superheat: the balance counts from the suction state.
    a.DTshNonUse = 10.0;
    // QeStar also holds the superheat picked up after the useful part of the evaporation. With Qe
    // in its place the balance would fall short by exactly that heat.
    RunStore(cycle, a, r);
    EXPECT_GT(r.QeStar, r.Qe);
    EXPECT_NEAR_REL(r.Qc, r.QeStar + r.WComp - r.QComp, 1e-9);
    // A suction accumulator adds its heat.
    a.DTshNonUse = 0.0;
    a.EtaSucAccum = 0.5;
    // The accumulator warms the gas between points 11 and 12. Its heat is kept apart from QeStar
    // and so enters the balance as a term of its own.
    RunStore(cycle, a, r);
    EXPECT_GT(r.QeSucAccum, 0.0);
    EXPECT_NEAR_REL(r.Qc, r.QeStar + r.QeSucAccum + r.WComp - r.QComp, 1e-9);
    EXPECT_GT(r.T[12], r.T[11]);
}

// A table of cases run through one loop. Each case changes the default arguments or the pack, and
// its check then looks at the figures that the option governs.
TEST_F(CycleCalcStandardTest, OptionsTakeTheirBranches)
{
    struct Case {
        std::string What;
        int NComp = 1;
        // A plain function pointer takes only lambdas without captures, so whatever a case needs
        // must come in as a parameter or be built inside it. The pack is passed because some
        // options, such as the booster flag, belong to it and not to the arguments.
        void (*Set)(TCycleArgs&, TvbkCompressorPackModel&) = nullptr;
        // The loop calls Set and Check without testing for null, so a new case has to supply both.
        void (*Check)(const TvbkPackResults&, TWarnings, TRefrigerantWrapper&) = nullptr;
    };
    const std::vector<Case> cases{
        {"no suction superheat given", 1, [](TCycleArgs& a, TvbkCompressorPackModel&) { a.DTshSuction = -1; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper&) {
             // A negative DTshSuction means none is given: the full flow passes the evaporators,
             // and Qe needs no share.
             EXPECT_NEAR_REL(r.Qe, r.mDotComp * (r.H[8] - r.H[5]), 1e-12);
             EXPECT_EQ(r.mDot[8], r.mDotComp);
         }},
        {"a suction superheat of 0.05 counts as given", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) { a.DTshSuction = 0.05; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             EXPECT_DOUBLE_EQ(r.T[11], -10 + K + 0.05);
             EXPECT_DOUBLE_EQ(r.H[11], ref.HTP(-10 + K + 0.05, r.P[11], 1, -1));
             // Only a share of the flow passes the evaporators.
             const double x = (r.H[11] - r.H[5]) / (r.H[9] - r.H[5]);
             // The share x follows from mixing: x of the flow arrives with H[9], the rest with the
             // enthalpy H[5], and together they must give H[11]. With H[5] = 250, H[9] = 370 and
             // H[11] = 360, x = 110 / 120 = 0.917.
             EXPECT_NEAR_REL(r.mDot[8], x * r.mDotComp, 1e-12);
             EXPECT_LT(r.mDot[8], r.mDotComp);
             EXPECT_NEAR_REL(r.Qe, x * r.mDotComp * (r.H[8] - r.H[5]), 1e-12);
         }},
        {"liquid-line drop 0.01 is not checked for flash gas", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             // Subcooling of 0.005 K is less than the drop of 0.01, so a check would report flash
             // gas. This case pins the lower side of the threshold, and the next one, with 0.02,
             // the upper side.
             a.DTsc = 0.005;
             a.DpLiq = 0.01;
         },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             EXPECT_FALSE(w.Contains(wFlashGas));
             EXPECT_EQ(r.DpLiqMax, 0.0);
             // A drop this small is not applied to the pressure either.
             EXPECT_EQ(r.P[6], r.P[4]);
         }},
        {"liquid-line drop 0.02 flashes a liquid subcooled by 0.005 K", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             a.DTsc = 0.005;
             a.DpLiq = 0.02;
         },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             EXPECT_TRUE(w.Contains(wFlashGas));
             // The largest drop without flash gas equals the subcooling, 0.005 K. Line drops are
             // stated as kelvin of saturation temperature, which makes the two comparable.
             EXPECT_NEAR(r.DpLiqMax, 0.005, 1e-4);
             EXPECT_LT(r.P[6], r.P[4]);
             EXPECT_GT(r.Qe, 0.0);  // the cycle is still computed
         }},
        {"suction drop scaled with half the displacement", 2,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             a.Cap = {100, 0};
             a.DpSuc = 2.0;
             a.DpSucV = true;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             // One of two equal compressors runs, so the displacement is half the full one: 2.0 *
             // 0.5^1.8 = 2.0 * 0.287 = 0.574 K. The suction pressure is then the dew pressure at
             // -10.574 degC.
             const double drop = 2.0 * std::pow(0.5, 1.8);
             EXPECT_NEAR(drop, 0.574, 1e-3);
             EXPECT_DOUBLE_EQ(r.P[9], ref.PDewT(-10 + K - drop));
             EXPECT_DOUBLE_EQ(r.pSuc, r.P[9]);
         }},
        {"capacities (100, 0, 50)", 3, [](TCycleArgs& a, TvbkCompressorPackModel&) { a.Cap = {100, 0, 50}; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper&) {
             // The mean over three equal compressors, including the one that is off: (100 + 0 +
             // 50) / 3 = 50.
             EXPECT_EQ(r.PackCompCap, 50.0);
             EXPECT_EQ(r.CompCap, (std::vector<double>{100, 0, 50}));
         }},
        {"a superheat of the internal heat exchanger recomputes its effectiveness", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             // Both are given on purpose: the superheat wins, and the effectiveness of 0.3 must
             // not survive in the result.
             a.EtaT = 0.3;
             a.DTshIhx = 5.0;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             EXPECT_NEAR(r.T[1], r.T[12] + 5.0, 0.01);  // found again from its enthalpy
             // The upper limit of the exchange: suction gas warmed all the way to the liquid
             // temperature T[4] at its own pressure. The effectiveness is the actual enthalpy rise
             // divided by the rise to this limit.
             const double hMax = ref.HTP(r.T[4], r.P[1], 1, -1);
             EXPECT_NEAR_REL(r.EtaTCalc, (r.H[1] - r.H[12]) / (hMax - r.H[12]), 1e-12);
             EXPECT_GT(std::fabs(r.EtaTCalc - 0.3), 0.01);
             EXPECT_NEAR_REL(r.QLiqSubc, r.mDotComp * (r.H[1] - r.H[12]), 1e-12);
             // Gas and liquid carry the same mass flow, so the liquid's enthalpy falls by exactly
             // what the gas gains.
             EXPECT_NEAR_REL(r.H[5], r.H[4] + r.H[12] - r.H[1], 1e-12);
         }},
        {"effectiveness without a superheat", 1, [](TCycleArgs& a, TvbkCompressorPackModel&) { a.EtaT = 0.3; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             const double hMax = ref.HTP(r.T[4], r.P[1], 1, -1);
             // Same relation solved for H[1]. With H[12] = 370 and hMax = 400 the gas leaves at
             // 0.7 * 370 + 0.3 * 400 = 379.
             EXPECT_NEAR_REL(r.H[1], 0.7 * r.H[12] + 0.3 * hMax, 1e-12);
             EXPECT_EQ(r.EtaTCalc, 0.3);
         }},
        {"heat recovery down to the dew temperature of P3 takes the bubble line", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             // Set receives no refrigerant wrapper and cannot capture the fixture's, hence a local
             // one.
             TRefrigerantWrapper ref;
             ref.SetRNumber("R404A");
             // Aims at the boundary itself. The temperature goes through pressure and back, as the
             // dew temperature of P[3] would be found, and K is taken off because the argument is
             // in degC.
             a.TEndHR = ref.TDewP(ref.PDewT(40 + K), -1) - K;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             EXPECT_DOUBLE_EQ(r.H[10], ref.HBubP(r.P[3], -1, -1));
             // Recovery down to the bubble line may not exceed the whole heat between points 3 and
             // 4, hence the smaller of the two.
             EXPECT_NEAR_REL(r.QHeatRecovery, std::min(r.mDotComp * (r.H[3] - r.H[10]),
                                                       r.mDotComp * (r.H[3] - r.H[4])), 1e-12);
             // The condenser is left with what heat recovery did not take.
             EXPECT_NEAR_REL(r.Qc, r.mDotComp * (r.H[3] - r.H[4]) - r.QHeatRecovery, 1e-9);
         }},
        {"heat recovery on the gas above the dew temperature", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) { a.TEndHR = 50.0; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             // 50 degC lies above the 40 degC dew temperature, so point 10 is still gas and its
             // enthalpy follows from temperature and pressure.
             EXPECT_DOUBLE_EQ(r.H[10], ref.HTP(50 + K, r.P[3], 1, -1));
             EXPECT_NEAR_REL(r.QHeatRecovery, r.mDotComp * (r.H[3] - r.H[10]), 1e-12);
         }},
        {"desuperheating by a temperature drop", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             a.DTrefDesup = 15.0;
             a.CalcQeSup = true;
             a.CalcQSubCool = true;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             EXPECT_NEAR(r.T[10], r.T[2] - 15.0, 1e-9);
             EXPECT_NEAR_REL(r.QHeatRecovery, r.mDotComp * (r.H[3] - r.H[10]), 1e-12);
             // The temperature drop feeds QHeatRecovery; QDesup stays zero unless CalcQDesup asks
             // for it.
             EXPECT_EQ(r.QDesup, 0.0);
             EXPECT_NEAR_REL(r.QeSup, r.mDotComp * (r.H[8] - ref.HDewP(r.P[8], -1, -1)), 1e-12);
             EXPECT_NEAR_REL(r.QSubCool, r.mDotComp * (ref.HBubP(r.P[4], -1, -1) - r.H[4]), 1e-12);
         }},
        {"with the desuperheating heat computed the drop gives no heat recovery", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) {
             a.DTrefDesup = 15.0;
             a.CalcQDesup = true;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             EXPECT_EQ(r.QHeatRecovery, 0.0);
             // QDesup is counted down to the dew line, whatever the 15 K drop says.
             EXPECT_NEAR_REL(r.QDesup, r.mDotComp * (r.H[3] - ref.HDewP(r.P[3], -1, -1)), 1e-12);
         }},
        {"a booster keeps its saturated discharge temperature", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel& p) {
             p.SetBooster(true);
             a.TdSat = 30.0;
         },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             // The discharge pressure follows TdSat (30 degC) while the condensing side stays at
             // Tc (40 degC): for a booster the two are independent.
             EXPECT_DOUBLE_EQ(r.P[3], ref.PDewT(30 + K));
             EXPECT_DOUBLE_EQ(r.P[4], ref.PDewT(40 + K));
             EXPECT_DOUBLE_EQ(r.TdSatCalc, 30 + K);
         }},
        {"a pack that is no booster discharges at Tc", 1, [](TCycleArgs& a, TvbkCompressorPackModel&) { a.TdSat = 30.0; },
         [](const TvbkPackResults& r, TWarnings, TRefrigerantWrapper& ref) {
             // The same TdSat without the booster flag is overridden by Tc.
             EXPECT_DOUBLE_EQ(r.P[3], ref.PDewT(40 + K));
             EXPECT_DOUBLE_EQ(r.TdSatCalc, 40 + K);
         }},
        {"Tc above the critical temperature clears without a warning", 1,
         [](TCycleArgs& a, TvbkCompressorPackModel&) { a.Tc = 80.0; },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             // R404A has its critical point near 72 degC, so no condensation is possible at 80
             // degC. The caller sees this by the zeros alone, as no warning is raised.
             EXPECT_TRUE(w.Empty());
             EXPECT_EQ(r.Qe, 0.0);
             EXPECT_EQ(r.WComp, 0.0);
             EXPECT_EQ(r.T[1], -1e100);
             EXPECT_EQ(r.TcCalc, 80 + K);  // the echo of the input stays
         }},
        {"no compressor running clears without a warning", 2,
         [](TCycleArgs& a, TvbkCompressorPackModel&) { a.Cap = {0, 0.001}; },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             EXPECT_TRUE(w.Empty());
             EXPECT_EQ(r.Qe, 0.0);
             // A capacity of 0.001 % counts as off and is stored as exactly 0.
             EXPECT_EQ(r.CompCap, (std::vector<double>{0, 0}));
             EXPECT_EQ(r.TeCalc, -10 + K);
         }},
        {"a compressor without a capacity entry is off", 2,
         [](TCycleArgs& a, TvbkCompressorPackModel&) { a.Cap = {100}; },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             EXPECT_TRUE(w.Empty());
             EXPECT_EQ(r.CompCap, (std::vector<double>{100, 0}));
             // The missing entry counts as 0 in the mean: (100 + 0) / 2 = 50.
             EXPECT_EQ(r.PackCompCap, 50.0);
             EXPECT_GT(r.Qe, 0.0);
         }},
        {"a compressor refused without the envelope flag clears without a warning", 2,
         [](TCycleArgs& a, TvbkCompressorPackModel& p) {
             a.Cap = {100, 100};
             RefuseEveryPoint(p.Compressor(1));
         },
         [](const TvbkPackResults& r, TWarnings w, TRefrigerantWrapper&) {
             EXPECT_TRUE(w.Empty());
             EXPECT_EQ(r.Qe, 0.0);
             // Status 2 marks a compressor whose data refuse the point. It clears the whole pack
             // result although the first compressor has status 0, unlike status 1, outside the
             // envelope, where the others are still computed.
             EXPECT_EQ(r.CompStatus, (std::vector<int>{0, 2}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new pack for each case, since Set may change it for good (booster flag, refused
        // compressor).
        TvbkCompressorPackModel pack;
        for (int i = 0; i < c.NComp; ++i)
            AddMain(pack, Generated());
        ZavCycleCalcStandard cycle(&pack);
        TCycleArgs a;
        // Full load for all compressors has to be set before Set runs, so that a case can override
        // it with its own list.
        a.Cap.assign(static_cast<std::size_t>(c.NComp), 100.0);
        c.Set(a, pack);
        TvbkPackResults r;
        const TWarnings w = RunStore(cycle, a, r);
        c.Check(r, w, Ref);
    }
}

// With the envelope check on, a compressor outside its envelope is
// reported and delivers nothing; the others are computed as without it.
TEST_F(CycleCalcStandardTest, CompressorOutsideItsCheckedEnvelope)
{
    ZavCycleCalcStandard& cycle = Make(2);
    TvbkCompressorEnvelope env;
    // A rectangle from 0 to 10 degC evaporating and 20 to 60 degC condensing. The test point of
    // -10/40 degC lies outside on the evaporating side.
    for (auto [te, tc] : std::vector<std::pair<double, double>>{{0, 20}, {10, 20}, {10, 60}, {0, 60}})
        env.AddPoint(te, tc);
    Pack.Compressor(1).CompressorPoly().SetEnvelope(env);
    TCycleArgs a;
    a.Cap = {100, 0};
    TvbkPackResults alone;
    Pack.SetCheckEnvelope(true);
    // The reference: the second compressor is off, so its envelope raises no warning even with the
    // check on.
    ASSERT_TRUE(RunStore(cycle, a, alone).Empty());

    a.Cap = {100, 100};
    TvbkPackResults r;
    const TWarnings w = RunStore(cycle, a, r);
    EXPECT_TRUE(w.Contains(wOutOfEnvelope));
    // The second compressor is excluded, so flow, power and displacement must equal those of the
    // first one running alone.
    EXPECT_EQ(r.CompStatus, (std::vector<int>{0, 1}));
    EXPECT_NEAR_REL(r.Qe, alone.Qe, 1e-12);
    EXPECT_NEAR_REL(r.WComp, alone.WComp, 1e-12);
    EXPECT_NEAR_REL(r.mDotComp, alone.mDotComp, 1e-12);
    EXPECT_NEAR_REL(r.VDisp, alone.VDisp, 1e-12);

    // A refrigerant property that cannot be computed (an accumulator warmed
    // by liquid at 0 K) clears the point and keeps the warnings found so far.
    TCycleArgs broken = a;
    broken.EtaSucAccum = 0.5;
    broken.TbLiqAccum = -273.15;
    const TWarnings failed = RunStore(cycle, broken, r);
    // Compares the whole set of bits: the failure adds no warning of its own and loses none that
    // was raised before it.
    EXPECT_EQ(failed.Bits(), TWarnings{wOutOfEnvelope}.Bits());
    EXPECT_EQ(r.Qe, 0.0);
    EXPECT_EQ(r.Qc, 0.0);
    EXPECT_EQ(r.QeSucAccum, 0.0);
    EXPECT_EQ(r.H[12], -1e100);

    // Every running compressor outside: cleared, the warning stays.
    a.Cap = {0, 100};
    // Nothing is left to compute with, since the first compressor is off and the second is
    // excluded.
    const TWarnings all = RunStore(cycle, a, r);
    EXPECT_TRUE(all.Contains(wOutOfEnvelope));
    EXPECT_EQ(r.Qe, 0.0);

    // The solvers switch the check off: the compressor runs from its data.
    Pack.SetCheckEnvelope(false);
    EXPECT_TRUE(RunStore(cycle, a, r).Empty());
    EXPECT_GT(r.Qe, 0.0);
    // The status still records that the point is outside the envelope. Switching the check off
    // removes the warning and the exclusion, not the finding.
    EXPECT_EQ(r.CompStatus, (std::vector<int>{0, 1}));
}

TEST_F(CycleCalcStandardTest, ConvertedSpeedCapacityOfACompressorBelowFullLoad)
{
    auto comp = Generated();
    comp->CompressorPoly().DefineCapacitySteps(2, 40, 80);  // largest step 80 %
    comp->SetBuildInCapacityControlled(true);
    AddMain(Pack, std::move(comp));
    // Built here and not by Make, which would add an unmodified generated compressor to the pack.
    ZavCycleCalcStandard cycle(&Pack);
    TCycleArgs a;
    a.Cap = {60};
    a.ConvSpeedCap = true;
    TvbkPackResults r;
    RunStore(cycle, a, r);
    // The capacity in percent of the largest step's displacement.
    EXPECT_NEAR(r.CompCap[0], 75.0, 1e-9);
    EXPECT_NEAR(r.PackCompCap, 75.0, 1e-9);
    a.ConvSpeedCap = false;
    RunStore(cycle, a, r);
    EXPECT_EQ(r.CompCap[0], 60.0);
}

// An air-cooled condenser sized for the pack works at the heat rejection
// plus the added heat and returns the ambient it worked against.
TEST_F(CycleCalcStandardTest, CondenserRunsAtTheHeatRejection)
{
    ZavCycleCalcStandard& cycle = Make(1);
    TCycleArgs a;
    TvbkPackResults r;
    // A first run without the condenser supplies the heat rejection and temperatures that size it.
    RunStore(cycle, a, r);
    // Sized for 1.5 times the heat rejection, which leaves room for the added heat. The sizing
    // temperatures are in degC, hence the K taken off.
    Pack.Condenser().StandardCondenser(r.Qc * 1.5, 40.0, r.TDisc - K, r.T[4] - K, false, false);
    a.CalcCondenser = true;
    a.QcAdd = 1000.0;
    RunStore(cycle, a, r);
    EXPECT_GT(r.CondCap, 0.0);
    // CondCap is a fraction of full capacity, not a percentage like CompCap.
    EXPECT_LE(r.CondCap, 1.0);
    EXPECT_GT(r.WCondTot, 0.0);
    // COSP also charges the condenser's own power, where COP counts the compressors alone.
    EXPECT_NEAR_REL(r.COSP, r.Qe / (r.WComp + r.WCondTot), 1e-12);
    EXPECT_DOUBLE_EQ(r.TAmbCalc, 25 + K);
    EXPECT_EQ(r.dTinnerPP, -999.0);
}

// One cycle run over points that change the evaporating side, the
// condensing temperature or a line drop one figure at a time, and back,
// stores at every point what a new cycle stores there.
TEST_F(CycleCalcStandardTest, ARunOverChangingPointsStoresWhatANewCycleStores)
{
    // This cycle lives through all points, so anything it carried over wrongly from an earlier
    // point would show against the new one.
    ZavCycleCalcStandard& kept = Make(2);
    struct TPoint {
        // Values run in this order in the rows below. The last row repeats the first, so the kept
        // cycle must also find its way back to a point it has left.
        double Te, DpSuc, DTshSuction, EtaSucAccum, TbLiqAccum, Tc, TdSat, DpDisc, DpLiq;
    } const points[] = {
        {-10.0, 0.0, -1.0, 0.0, 40.0, 40.0, 40.0, 0.0, 0.0}, {-10.0, 0.0, -1.0, 0.0, 40.0, 42.0, 42.0, 0.0, 0.0},
        {-12.0, 0.0, -1.0, 0.0, 40.0, 42.0, 42.0, 0.0, 0.0}, {-12.0, 1.0, -1.0, 0.0, 40.0, 42.0, 42.0, 0.0, 0.0},
        {-12.0, 1.0, 0.0, 0.0, 40.0, 42.0, 42.0, 0.0, 0.0},  {-12.0, 1.0, 5.0, 0.0, 40.0, 42.0, 42.0, 0.0, 0.0},
        {-12.0, 1.0, 5.0, 0.5, 40.0, 42.0, 42.0, 0.0, 0.0},  {-12.0, 1.0, 5.0, 0.5, 35.0, 42.0, 42.0, 0.0, 0.0},
        {-12.0, 1.0, 5.0, 0.5, 35.0, 42.0, 20.0, 0.0, 0.0},  {-12.0, 0.0, 5.0, 0.5, 35.0, 42.0, 20.0, 0.0, 0.0},
        {-12.0, 0.0, 5.0, 0.5, 35.0, 42.0, 42.0, 1.0, 0.0},  {-12.0, 0.0, 5.0, 0.5, 35.0, 42.0, 42.0, 0.5, 0.0},
        {-12.0, 0.0, 5.0, 0.5, 35.0, 44.0, 44.0, 0.5, 0.0},  {-12.0, 0.0, 5.0, 0.5, 35.0, 44.0, 44.0, 0.5, 1.0},
        {-12.0, 0.0, 5.0, 0.5, 35.0, 44.0, 44.0, 0.5, 0.5},  {-12.0, 0.0, 5.0, 0.5, 35.0, 42.0, 42.0, 0.5, 0.5},
        {-10.0, 0.0, -1.0, 0.0, 40.0, 40.0, 40.0, 0.0, 0.0},
    };
    for (const TPoint& pt : points) {
        TCycleArgs a;
        // Unequal loads, so that a part-load compressor takes part at every point.
        a.Cap = {100.0, 50.0};
        a.Te = pt.Te;
        a.DpSuc = pt.DpSuc;
        a.DTshSuction = pt.DTshSuction;
        a.EtaSucAccum = pt.EtaSucAccum;
        a.TbLiqAccum = pt.TbLiqAccum;
        a.Tc = pt.Tc;
        a.TdSat = pt.TdSat;
        a.DpDisc = pt.DpDisc;
        a.DpLiq = pt.DpLiq;
        // The second run repeats the point with unchanged arguments, the case in which a kept
        // cycle could reuse the most.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(testing::Message() << "Te " << pt.Te << " DpSuc " << pt.DpSuc << " DTshSuction "
                                            << pt.DTshSuction << " Tc " << pt.Tc << " DpDisc " << pt.DpDisc
                                            << " DpLiq " << pt.DpLiq << " run " << run);
            // Works on the same Pack, so the history of the cycle is the only difference between
            // the two.
            ZavCycleCalcStandard fresh(&Pack);
            TvbkPackResults rKept;
            TvbkPackResults rFresh;
            EXPECT_EQ(RunStore(kept, a, rKept), RunStore(fresh, a, rFresh));
            // No tolerance: results have to agree bit for bit. The single state points below
            // repeat part of this, so that a failure shows whether the suction, discharge or
            // liquid side differs.
            EXPECT_TRUE(rKept.SameBits(rFresh));
            EXPECT_EQ(rKept.H[11], rFresh.H[11]);
            EXPECT_EQ(rKept.P[9], rFresh.P[9]);
            EXPECT_EQ(rKept.P[2], rFresh.P[2]);
            EXPECT_EQ(rKept.P[6], rFresh.P[6]);
        }
    }
}
