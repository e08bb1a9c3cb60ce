// The subcritical solver's heat-pump modes: a heating demand met with Tc and
// the subcooled liquid solved against the zone-model condenser, and Te
// given or solved against the zone-model water evaporator, optionally held
// to a cooling limit; the cascade top stage's Te from equal pressure
// ratios with the low stage. Packs of generated R134a scrolls sized for
// heating at 5/40 degC, heating water from 30 to 35 degC from a source
// entering at 12 degC.
#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Condenser.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double K0 = 273.15;

// Inputs of the two modes (degC, K, W).
struct THPArgs {
    double TeBottom = 0.0;
    double Te = 2.0;
    double TeMax = 20.0;
    double DTsh = 5.0;
    double DTCascade = 5.0;
    double DTsc = 3.0;
    double QcCst = 20000.0;
    double QeCst = 0.0;
    TQdotLimitType Limit = TQdotLimitType::None;
    double TSource = 12.0;  // the source entering the evaporator
    double TSourceOut = 9.0;
    double TWaterIn = 30.0;  // the heated water entering and leaving the condenser
    double TWaterOut = 35.0;
};

TvbkAmb EvapAmbient(const THPArgs& A)
{
    TvbkAmb amb;
    amb.SetConstTemp(A.TSource);
    amb.TSupply = A.TSourceOut;
    return amb;
}

TvbkAmb CondAmbient(const THPArgs& A)
{
    TvbkAmb amb;
    amb.SetConstTemp(A.TWaterIn);
    amb.TSupply = A.TWaterOut;
    return amb;
}

// Exposes the cascade top stage's Te search.
class TCascadeProbe : public TvbkCompressorQuelvor {
public:
    using TvbkCompressorQuelvor::TvbkCompressorQuelvor;

    double TeCascade(double TeBottom, double Tc, double TeMax, double DTCascade)
    {
        FInputData.TeBottom = TeBottom;
        FInputData.Tc = Tc;
        FInputData.TeMax = TeMax;
        FInputData.DTCascade = DTCascade;
        FindTeCascade();
        return FInputData.Te;
    }
};

class HeatPumpSolveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }

    // Compressors of the given heating duties (W), the first with a speed
    // drive when Speed; the sides' exchangers sized for the pack.
    void MakePack(const std::vector<double>& Duties, bool Speed = false,
                  TvbkCondenserType Cond = ctWaterCooledAdvanced,
                  TvbkEvaporatorType Evap = etAdvancedWaterEvaporator)
    {
        FSolver.reset();
        FProps = std::make_unique<TvbkPackProperties>(false);
        TvbkCompressorPackModel& pack = FProps->Pack();
        for (std::size_t i = 0; i < Duties.size(); ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, Speed && i == 0, "R134a", false, K0 + 5.0,
                                     K0 + 40.0, 0.0, Duties[i], false);
            pack.AddCompressor(std::move(c));
        }
        // Sized with 5 K of subcooling, so that the condenser has a liquid zone.
        TTestCondition design = DefaultConditionHP();
        design.DTsc = 5.0;
        pack.SetDesignCondition(design);
        FProps->DischargeSideHP().SetCondenserType(Cond);
        FProps->SuctionSideHP().EvaporatorType = Evap;
        FProps->StandardCondenserHP(true);
        FProps->StandardEvaporatorHP(true);
        FSolver = std::make_unique<TvbkCompressorQuelvor>(&pack);
        FSolver->InitCalc(ctSequential);
    }

    TvbkCompressorPackModel& Pack() { return FProps->Pack(); }

    // Te given.
    TWarnings SolveTe(const THPArgs& A)
    {
        return FSolver->Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(&Pack(), A.TeBottom, A.Te, A.TeMax, A.DTsh, 0.0,
                                                                  A.DTCascade, A.DTsc, 0.0, 0.0, A.QcCst, A.QeCst,
                                                                  400.0, A.Limit, EvapAmbient(A), CondAmbient(A));
    }
    // Te solved.
    TWarnings SolveTeTc(const THPArgs& A)
    {
        return FSolver->Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(&Pack(), A.TeBottom, A.TeMax, A.DTsh, 0.0,
                                                                  A.DTCascade, A.DTsc, 0.0, 0.0, A.QcCst, A.QeCst,
                                                                  400.0, A.Limit, EvapAmbient(A), CondAmbient(A));
    }
    TWarnings Solve(int Mode, const THPArgs& A) { return Mode == 1 ? SolveTe(A) : SolveTeTc(A); }

    // The zone condenser's two-phase and gas residual at the record's point.
    double CondenserResidual(const TvbkPackResults& R)
    {
        auto& cond = dynamic_cast<TAdvancedWaterCooledCondenser&>(Pack().Condenser().Condenser());
        return cond.ResUA_2P_G(R.TcCalc - K0, R.Qc, FSolver->InputData().CondAmb, R.TDisc - K0, R.TcCalc - K0,
                               R.QSubCool, R.QDesup);
    }
    // The zone evaporator's residual at the record's point, nominal flow.
    double EvaporatorResidual(const TvbkPackResults& R, const THPArgs& A)
    {
        auto& evap = dynamic_cast<TAdvancedWaterEvaporator&>(Pack().Evaporator().Evaporator());
        return evap.UACap100(R.TeCalc - K0, A.DTsh, R.Qe, R.QeSup, R.mDotEvap - R.mDotEvapLT, EvapAmbient(A));
    }

    std::unique_ptr<TvbkPackProperties> FProps;
    std::unique_ptr<TvbkCompressorQuelvor> FSolver;
};

}  // namespace

TEST_F(HeatPumpSolveTest, HeatingDemandIsMet)
{
    struct Case {
        bool Speed;
        int Mode;
    };
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 2}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed << " mode " << c.Mode);
        MakePack({12000.0, 12000.0}, c.Speed);
        THPArgs a;
        a.QcCst = 18000.0;
        const TWarnings w = Solve(c.Mode, a);
        for (TWarning f : {wCapTooLow, wTcNotFound, wTeNotFound, wTcAndCapNotFound, wTeAndDriveNotFound,
                           wInnerPinchTooLow})
            EXPECT_FALSE(w.Contains(f)) << f;
        EXPECT_EQ(FSolver->Continuous(), c.Speed);
        EXPECT_FALSE(Pack().IgnoreTranscritical());
        const TvbkPackResults& r = FSolver->WeightCalc();
        EXPECT_NEAR_REL(r.Qc, a.QcCst, 1e-2);
        // The pack's heat is the source's heat and the compressors' work.
        EXPECT_NEAR_REL(r.Qc, r.Qe + r.WComp - r.QComp, 1e-3);
        // The condenser's zones take exactly that heat; with Te solved the
        // evaporator's zones give exactly the cooling.
        std::vector<const TvbkPackResults*> points{&r};
        if (!c.Speed)
            points = {&FSolver->MinCalc(), &FSolver->MaxCalc()};
        for (const TvbkPackResults* p : points) {
            EXPECT_NEAR(CondenserResidual(*p), 0.0, 3e-3);
            if (c.Mode == 1) {
                EXPECT_DOUBLE_EQ(p->TeCalc, K0 + a.Te);
            } else {
                EXPECT_NEAR(EvaporatorResidual(*p, a), 0.0, 3e-3);
            }
            EXPECT_GT(p->TcCalc - K0, a.TWaterOut);
            EXPECT_LT(p->TLiquid, p->TcCalc);
            EXPECT_GT(p->TLiquid - K0, a.TWaterIn);
        }
        if (!c.Speed) {
            // More compressors: more heat into the same condenser, more
            // cooling from the same evaporator.
            EXPECT_GT(FSolver->MaxCalc().TcCalc, FSolver->MinCalc().TcCalc);
            if (c.Mode == 2) {
                EXPECT_LT(FSolver->MaxCalc().TeCalc, FSolver->MinCalc().TeCalc);
            }
        } else {
            const TvbkCompressorModel& lead = Pack().Compressor(0);
            EXPECT_GT(r.CompCap[0], lead.MinCapacity());
            EXPECT_LT(r.CompCap[0], lead.MaxCapacity());
        }
    }
}

TEST_F(HeatPumpSolveTest, InnerPinchBelowAHundredthOfAKelvinIsFlagged)
{
    struct Case {
        TvbkCondenserType Cond;
        bool Huge;  // a condenser so large that Tc meets the leaving water
        bool Flagged;
    };
    for (const Case c : {Case{ctWaterCooledAdvanced, false, false}, Case{ctWaterCooled, false, false},
                         Case{ctWaterCooled, true, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.Cond << " huge " << c.Huge);
        MakePack({12000.0, 12000.0}, false, c.Cond);
        if (c.Huge)
            dynamic_cast<TvbkWaterCooledCondenser&>(Pack().Condenser().Condenser())
                .SetCondenserDesignValues(1e-5, 24000.0, 100.0);
        THPArgs a;
        a.QcCst = 18000.0;
        const TWarnings w = SolveTe(a);
        EXPECT_EQ(w.Contains(wInnerPinchTooLow), c.Flagged);
        EXPECT_FALSE(w.Contains(wTcNotFound));
        EXPECT_NEAR_REL(FSolver->WeightCalc().Qc, a.QcCst, 1e-2);
        EXPECT_EQ(FSolver->MaxCalc().dTinnerPP < 0.01, c.Flagged) << FSolver->MaxCalc().dTinnerPP;
    }
}

TEST_F(HeatPumpSolveTest, ALiquidZoneWithoutUAFallsBackToThePlainSubcooling)
{
    THPArgs a;
    a.QcCst = 18000.0;
    a.DTsc = 7.0;
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain);
        MakePack({12000.0, 12000.0});
        auto& cond = dynamic_cast<TAdvancedWaterCooledCondenser&>(Pack().Condenser().Condenser());
        ASSERT_GT(cond.UA_L_Nom, 0.0);
        if (plain)
            cond.UA_L_Nom = 0.0;  // the liquid residual is then exactly 1
        SolveTe(a);
        for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
            const double subcooling = r->TcCalc - r->TLiquid;
            // The plain relation holds to its residual's tolerance,
            // sqrt(1e-5) of the critical temperature.
            if (plain)
                EXPECT_NEAR(subcooling, a.DTsc, std::sqrt(1e-5) * Pack().Refrig().TCK());
            else
                EXPECT_GT(std::fabs(subcooling - a.DTsc), 1.0);
        }
    }
}

TEST_F(HeatPumpSolveTest, HeatingDemandAboveTheLadder)
{
    // Without a cooling limit, and with a minimum the ladder cannot reach,
    // the hour is the ladder top with wCapTooLow; a maximum limit in the
    // second mode lets the bracket stop at the top without the flag.
    struct Case {
        TQdotLimitType Limit;
        double QeCst;
        bool CapTooLow;
    };
    MakePack({12000.0, 12000.0});
    for (const Case c : {Case{TQdotLimitType::None, 0.0, true}, Case{TQdotLimitType::Minimum, 1e6, true},
                         Case{TQdotLimitType::Maximum, 1e6, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Limit));
        THPArgs a;
        a.QcCst = 60000.0;
        a.QeCst = c.QeCst;
        a.Limit = c.Limit;
        const TWarnings w = SolveTeTc(a);
        EXPECT_EQ(w.Contains(wCapTooLow), c.CapTooLow);
        const TvbkPackResults& top = FSolver->MaxCalc();
        EXPECT_EQ(top.CompCap, (std::vector<double>{100.0, 100.0}));
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qc, top.Qc);
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().WComp, top.WComp);
        EXPECT_LT(top.Qc, a.QcCst);
    }
}

TEST_F(HeatPumpSolveTest, ACoolingLimitBelowTheLowerRungRunsThatRung)
{
    // No cooling allowed at all while heating: the cooling share of the
    // hour would be negative; the pack runs the lower rung instead of a
    // point below it.
    MakePack({12000.0, 12000.0});
    THPArgs a;
    a.QcCst = 18000.0;
    a.QeCst = 0.0;
    a.Limit = TQdotLimitType::Maximum;
    SolveTeTc(a);
    ASSERT_GT(FSolver->MinCalc().Qe, 0.0);
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 0.0);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qc, FSolver->MinCalc().Qc);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qe, FSolver->MinCalc().Qe);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().WComp, FSolver->MinCalc().WComp);
}

TEST_F(HeatPumpSolveTest, MinimumCoolingInTheFirstMode)
{
    struct Case {
        double QeCst;
        bool CapTooLow;
    };
    MakePack({12000.0, 12000.0});
    for (const Case c : {Case{30000.0, true}, Case{10000.0, false}}) {
        SCOPED_TRACE(c.QeCst);
        THPArgs a;
        a.QcCst = 15000.0;
        a.QeCst = c.QeCst;
        a.Limit = TQdotLimitType::Minimum;
        const TWarnings w = SolveTe(a);
        EXPECT_EQ(w.Contains(wCapTooLow), c.CapTooLow);
        const TvbkPackResults& r = FSolver->WeightCalc();
        if (c.CapTooLow) {
            EXPECT_LT(r.Qe, a.QeCst - 10.0);
        } else {
            // The cooling share is the smaller one: the cooling is met and
            // the heat falls short.
            EXPECT_NEAR_REL(r.Qe, a.QeCst, 1e-9);
            EXPECT_LT(r.Qc, a.QcCst);
        }
    }
}

TEST_F(HeatPumpSolveTest, ACoolingSurplusLetsTheCoolingDemandGovernTheLead)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        MakePack({12000.0, 12000.0}, true);
        THPArgs a;
        a.QcCst = 20000.0;
        Solve(mode, a);
        ASSERT_NEAR_REL(FSolver->WeightCalc().Qc, a.QcCst, 1e-2);
        EXPECT_FALSE(FSolver->InputData().EnforceQeCst);
        const double qeFree = FSolver->WeightCalc().Qe;

        a.Limit = TQdotLimitType::Maximum;
        a.QeCst = qeFree - 1000.0;
        const TWarnings w = Solve(mode, a);
        EXPECT_TRUE(FSolver->Continuous());
        EXPECT_TRUE(FSolver->InputData().EnforceQeCst);
        EXPECT_FALSE(w.Contains(wTcAndCapNotFound));
        EXPECT_FALSE(w.Contains(wTeAndDriveNotFound));
        const TvbkPackResults& r = FSolver->WeightCalc();
        EXPECT_NEAR_REL(r.Qe, a.QeCst, 1e-2);
        EXPECT_LT(r.Qc, a.QcCst - 500.0);
        // The first mode reports the heat the limit leaves short.
        EXPECT_EQ(w.Contains(wCapTooLow), mode == 1);
    }
}

TEST_F(HeatPumpSolveTest, AWarmSourceHoldsTeAtItsMaximum)
{
    // Unlimited, the pack evaporates at 4 to 5.5 degC from the 12 degC
    // source; at 3 degC the evaporator has spare capacity, at 6.9 degC it
    // cannot supply the load.
    struct Case {
        double TeMax;
        bool Held;
    };
    for (bool speed : {false, true}) {
        for (const Case c : {Case{3.0, true}, Case{6.9, false}}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << " TeMax " << c.TeMax);
            MakePack({12000.0, 12000.0}, speed);
            THPArgs a;
            a.QcCst = 18000.0;
            a.TeMax = c.TeMax;
            const TWarnings w = SolveTeTc(a);
            EXPECT_FALSE(w.Contains(wTeNotFound));
            EXPECT_FALSE(w.Contains(wTeAndDriveNotFound));
            const TvbkPackResults& r = speed ? FSolver->WeightCalc() : FSolver->MaxCalc();
            EXPECT_NEAR_REL(FSolver->WeightCalc().Qc, a.QcCst, 1e-2);
            if (c.Held) {
                EXPECT_NEAR(r.TeCalc - K0, c.TeMax, 1e-9);
                EXPECT_LT(EvaporatorResidual(r, a), -0.1);  // spare capacity
            } else {
                EXPECT_LT(r.TeCalc - K0, c.TeMax);
                EXPECT_NEAR(EvaporatorResidual(r, a), 0.0, 3e-3);
            }
        }
    }
}

TEST_F(HeatPumpSolveTest, CascadeTopTakesTeFromEqualPressureRatios)
{
    MakePack({12000.0});
    TCascadeProbe probe(&Pack());
    const double teBottom = -30.0;
    const double tc = 60.0;
    const double dt = 5.0;
    // Without a low-stage refrigerant: the middle of the two.
    EXPECT_DOUBLE_EQ(probe.TeCascade(teBottom, tc, -40.0, dt), (teBottom + tc) / 2.0);

    probe.SetRNumberLT("R404A");
    TRefrigerantWrapper& lt = probe.RefrigLT();
    TRefrigerantWrapper& ht = Pack().Refrig();
    const auto ratioGap = [&](double Te) {
        return lt.PDewT(Te + dt + K0) / lt.PDewT(teBottom + K0) - ht.PDewT(tc + K0) / ht.PDewT(Te + K0);
    };
    // TeMax at or below TeBottom is no limit.
    for (double teMax : {-40.0, -30.0}) {
        const double te = probe.TeCascade(teBottom, tc, teMax, dt);
        EXPECT_GT(te, teBottom + 1.0);
        EXPECT_LT(te, tc - 1.0);
        EXPECT_NEAR(ratioGap(te), 0.0, 0.01);
    }
    const double free = probe.TeCascade(teBottom, tc, 100.0, dt);
    const double teMax = (teBottom + free) / 2.0;
    EXPECT_DOUBLE_EQ(probe.TeCascade(teBottom, tc, teMax, dt), teMax);
}

TEST_F(HeatPumpSolveTest, CascadeTopPackSolvesWithTheLowStage)
{
    MakePack({12000.0, 12000.0}, false, ctWaterCooledAdvanced, etCascade);
    Pack().SetCascadePackType(TCascadePackType::Top);
    FSolver->SetRNumberLT("R404A");
    THPArgs a;
    a.TeBottom = -30.0;
    a.QcCst = 15000.0;
    a.TeMax = 100.0;
    const TWarnings w = SolveTe(a);
    EXPECT_FALSE(w.Contains(wTcNotFound));
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qc, a.QcCst, 1e-2);
    TRefrigerantWrapper& lt = FSolver->RefrigLT();
    TRefrigerantWrapper& ht = Pack().Refrig();
    for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
        if (r->Qc <= 0.0)
            continue;
        const double gap = lt.PDewT(r->TeCalc + a.DTCascade) / lt.PDewT(a.TeBottom + K0) -
                           ht.PDewT(r->TcCalc) / ht.PDewT(r->TeCalc);
        EXPECT_NEAR(gap, 0.0, 0.01);
        EXPECT_GT(r->TeCalc - K0, a.TeBottom + 1.0);
    }
}

TEST_F(HeatPumpSolveTest, BadInputNeverRaises)
{
    MakePack({12000.0, 12000.0}, true);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        THPArgs a;
        a.QcCst = 0.0;  // nothing to heat
        TWarnings w;
        ASSERT_NO_THROW(w = Solve(mode, a));
        const TvbkPackResults& r = FSolver->WeightCalc();
        EXPECT_NEAR(r.Qc, 0.0, 1e-6);
        EXPECT_NEAR(r.WComp, 0.0, 1e-6);
        EXPECT_FALSE(w.Contains(wCapTooLow));
        EXPECT_FALSE(Pack().IgnoreTranscritical());
    }

    TvbkCompressorPackModel empty;
    TvbkCompressorQuelvor none(&empty);
    none.InitCalc(ctSequential);
    THPArgs a;
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TWarnings w;
        ASSERT_NO_THROW(w = mode == 1 ? none.Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(
                                            &empty, a.TeBottom, a.Te, a.TeMax, a.DTsh, 0.0, a.DTCascade, a.DTsc,
                                            0.0, 0.0, a.QcCst, a.QeCst, 400.0, a.Limit, EvapAmbient(a),
                                            CondAmbient(a))
                                      : none.Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(
                                            &empty, a.TeBottom, a.TeMax, a.DTsh, 0.0, a.DTCascade, a.DTsc, 0.0,
                                            0.0, a.QcCst, a.QeCst, 400.0, a.Limit, EvapAmbient(a),
                                            CondAmbient(a)));
        EXPECT_TRUE(w.Contains(wCapTooLow));
        EXPECT_DOUBLE_EQ(none.WeightCalc().Qc, 0.0);
        EXPECT_DOUBLE_EQ(none.WeightCalc().WComp, 0.0);
    }
}
