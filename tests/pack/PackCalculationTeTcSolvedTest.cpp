// The subcritical solver's modes in which Tc floats with the condenser at
// full capacity, Te follows from the evaporator's UA and supply
// temperature, or both. Packs of generated R404A scrolls designed at
// -10/40 degC with an air-cooled condenser sized by the pack.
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

// Inputs of the three modes (degC, K, W, W/K).
struct TArgs {
    double UAEvap = 2000.0;
    double TSec = 0.0;
    double Te = -10.0;
    double Tc = 40.0;
    double DTsc = 2.0;
    double TcMin = 20.0;
    double QeCst = 10000.0;
    double TAmb = 25.0;
};

class TeTcSolvedTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }

    void MakePack(const std::vector<double>& Duties, bool Speed = false)
    {
        for (std::size_t i = 0; i < Duties.size(); ++i)
            AddMain(FPack, Generated(Duties[i], Speed && i == 0));
        FPack.SetDesignCondition(DefaultConditionMT());
        FPack.StandardCondenser(0.0);
        FSolver = std::make_unique<TvbkCompressorQuelvor>(&FPack);
        FSolver->InitCalc(ctSequential);
    }

    // Tc solved, Te given.
    TWarnings SolveTc(const TArgs& A)
    {
        return FSolver->Find_CompCap_Tc_Given_Qe_Te_CondCap(&FPack, A.Te, 10.0, 0.0, -999.0, A.DTsc, A.TcMin, 0.0,
                                                            0.0, 0.0, A.QeCst, 400.0, 0.0, 0.0, 0.0, 0.0,
                                                            Ambient(A.TAmb), -273.15, true, false);
    }
    // Te from the evaporator, Tc given.
    TWarnings SolveTe(const TArgs& A)
    {
        return FSolver->Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(
            &FPack, A.UAEvap, A.TSec, 10.0, 0.0, -999.0, A.Tc, A.Tc, A.Tc, A.DTsc, A.TcMin, 0.0, 0.0, 0.0, A.QeCst,
            400.0, 0.0, 0.0, 0.0, 0.0, Ambient(A.TAmb), -273.15, true, false);
    }
    // Both solved.
    TWarnings SolveTeTc(const TArgs& A)
    {
        return FSolver->Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(&FPack, A.UAEvap, A.TSec, 10.0, 0.0, -999.0,
                                                                   A.DTsc, A.TcMin, 0.0, 0.0, 0.0, A.QeCst, 400.0,
                                                                   0.0, 0.0, 0.0, 0.0, Ambient(A.TAmb), -273.15,
                                                                   true, false);
    }

    // The evaporator delivers what the pack takes, within Rel.
    void ExpectEvaporatorBalance(const TvbkPackResults& R, const TArgs& A, double Rel)
    {
        ASSERT_GT(R.Qe, 0.0);
        EXPECT_NEAR_REL(A.UAEvap * (A.TSec - (R.TeCalc - 273.15)), R.Qe, Rel);
    }

    TvbkCompressorPackModel FPack;
    std::unique_ptr<TvbkCompressorQuelvor> FSolver;
};

}  // namespace

TEST_F(TeTcSolvedTest, TeFromTheEvaporatorMeetsTheDemand)
{
    struct Case {
        double TSec, UA, Lo, Hi;  // the search interval of Te
    };
    for (const Case c : {Case{0.0, 1500.0, -40.0, -0.001}, Case{20.0, 600.0, -30.0, 19.999}}) {
        SCOPED_TRACE(c.TSec);
        FPack.ClearMain();
        MakePack({6000.0, 8000.0, 10000.0});
        TArgs a;
        a.TSec = c.TSec;
        a.UAEvap = c.UA;
        a.QeCst = 13000.0;
        const TWarnings w = SolveTe(a);
        EXPECT_FALSE(w.Contains(wTeNotFound));
        EXPECT_FALSE(w.Contains(wCapTooLow));
        EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-3);
        for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
            ExpectEvaporatorBalance(*r, a, 5e-3);
            EXPECT_GE(r->TeCalc - 273.15, c.Lo);
            EXPECT_LE(r->TeCalc - 273.15, c.Hi);
        }
        // Each rung at its own Te: the larger rung evaporates lower.
        EXPECT_LT(FSolver->MaxCalc().TeCalc, FSolver->MinCalc().TeCalc);
        EXPECT_DOUBLE_EQ(FSolver->MaxCalc().TcCalc, 313.15);
    }
}

TEST_F(TeTcSolvedTest, TeFromTheEvaporatorWithASpeedLead)
{
    MakePack({10000.0, 10000.0}, true);
    TArgs a;
    a.UAEvap = 1500.0;
    a.QeCst = 14000.0;
    const TWarnings w = SolveTe(a);
    EXPECT_TRUE(FSolver->Continuous());
    if (!w.Contains(wTeNotFound)) {
        EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 5e-3);
        ExpectEvaporatorBalance(FSolver->WeightCalc(), a, 5e-3);
    }
    EXPECT_FALSE(w.Contains(wCapTooLow));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().WComp));
}

TEST_F(TeTcSolvedTest, TcFromTheCondenserAtFullCapacity)
{
    MakePack({6000.0, 8000.0, 10000.0});
    TArgs a;
    a.QeCst = 15000.0;
    a.TAmb = 28.0;
    const TWarnings w = SolveTc(a);
    EXPECT_FALSE(w.Contains(wTcNotFound));
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
    for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
        EXPECT_NEAR(r->CondCap, 1.0, 1e-3);
        EXPECT_GT(r->TcCalc, 273.15 + a.TAmb + a.DTsc);
        EXPECT_NEAR(r->Qc, r->Qe + r->WComp - r->QComp, 1e-3 * r->Qc);
    }
    EXPECT_GT(FSolver->MaxCalc().TcCalc, FSolver->MinCalc().TcCalc);
}

TEST_F(TeTcSolvedTest, TcAgainAtEarlierInputsMeetsThatOfAFreshSolverAlsoAfterTheCondenserShrank)
{
    MakePack({6000.0, 8000.0, 10000.0});
    auto& cond = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
    // One hour solved by Solver at TAmb with the relative humidity RH:
    // both rungs' condensing temperatures and condenser capacities, the
    // hour's power and the flags.
    struct THour {
        double TcMin, TcMax, CapMin, CapMax, WComp, Qe;
        bool NotFound;
    };
    const auto hour = [&](TvbkCompressorQuelvor& Solver, double TAmb, double RH) {
        TvbkAmb amb = Ambient(TAmb);
        amb.RH = RH;
        const TWarnings w = Solver.Find_CompCap_Tc_Given_Qe_Te_CondCap(&FPack, -10.0, 10.0, 0.0, -999.0, 2.0, 20.0,
                                                                      0.0, 0.0, 0.0, 15000.0, 400.0, 0.0, 0.0, 0.0,
                                                                      0.0, amb, -273.15, true, false);
        return THour{Solver.MinCalc().TcCalc, Solver.MaxCalc().TcCalc,   Solver.MinCalc().CondCap,
                     Solver.MaxCalc().CondCap, Solver.WeightCalc().WComp, Solver.WeightCalc().Qe,
                     w.Contains(wTcNotFound)};
    };
    // The same hour by a solver that has seen nothing before.
    const auto fresh = [&](double TAmb, double RH) {
        TvbkCompressorQuelvor solver(&FPack);
        solver.InitCalc(ctSequential);
        return hour(solver, TAmb, RH);
    };
    const auto expectSame = [](const THour& A, const THour& B) {
        // The same search under the same inputs: the same root.
        EXPECT_NEAR(A.TcMin, B.TcMin, 1e-9);
        EXPECT_NEAR(A.TcMax, B.TcMax, 1e-9);
        EXPECT_NEAR(A.CapMin, B.CapMin, 1e-9);
        EXPECT_NEAR(A.CapMax, B.CapMax, 1e-9);
        EXPECT_NEAR_REL(A.WComp, B.WComp, 1e-9);
        EXPECT_NEAR_REL(A.Qe, B.Qe, 1e-9);
        EXPECT_EQ(A.NotFound, B.NotFound);
    };
    // The condenser at full capacity, within the search's tolerance.
    const auto expectFull = [](const THour& H) {
        EXPECT_FALSE(H.NotFound);
        EXPECT_LT(std::fabs(H.CapMin - 1.0), 1e-4);
        EXPECT_LT(std::fabs(H.CapMax - 1.0), 1e-4);
    };

    // Hours that come back, some in another humidity only: each as a fresh
    // solver finds it.
    struct TAt {
        double TAmb, RH;
    };
    const TAt hours[] = {{15.0, 50.0}, {28.0, 50.0}, {15.0, 50.0}, {28.0, 80.0}, {15.0, 30.0}, {28.0, 50.0}};
    for (const TAt at : hours) {
        SCOPED_TRACE(::testing::Message() << "ambient " << at.TAmb << ", RH " << at.RH);
        const THour kept = hour(*FSolver, at.TAmb, at.RH);
        expectSame(kept, fresh(at.TAmb, at.RH));
        expectFull(kept);
    }

    // A smaller condenser at the same inputs: the condensing temperatures
    // found for the larger one no longer hold and are not taken.
    const THour before = hour(*FSolver, 28.0, 50.0);
    cond.SetCondenserDesignValues(cond.DT_0(), cond.Qc_0(), cond.DTNom(), 0.7 * cond.QNom(), cond.WFanNom());
    for (const TAt at : hours) {
        SCOPED_TRACE(::testing::Message() << "smaller condenser, ambient " << at.TAmb << ", RH " << at.RH);
        const THour kept = hour(*FSolver, at.TAmb, at.RH);
        expectSame(kept, fresh(at.TAmb, at.RH));
        expectFull(kept);
        if (at.TAmb == 28.0) {
            EXPECT_GT(kept.TcMin, before.TcMin + 0.5);
            EXPECT_GT(kept.TcMax, before.TcMax + 0.5);
        }
    }
}

TEST_F(TeTcSolvedTest, SpeedLeadBelowTheLowestTcIsRecomputedThere)
{
    MakePack({10000.0, 10000.0}, true);
    TArgs a;
    a.TAmb = 5.0;
    a.TcMin = 25.0;  // the condenser alone would condense far lower
    a.QeCst = 14000.0;
    const TWarnings w = SolveTc(a);
    EXPECT_TRUE(FSolver->Continuous());
    EXPECT_FALSE(w.Contains(wTcNotFound));
    const TvbkPackResults& r = FSolver->WeightCalc();
    EXPECT_NEAR(r.TcCalc, 273.15 + 25.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.CondCap, 1.0);
}

TEST_F(TeTcSolvedTest, TeAndTcTogether)
{
    MakePack({6000.0, 8000.0, 10000.0});
    TArgs a;
    a.QeCst = 13000.0;
    a.TAmb = 25.0;
    a.UAEvap = 1500.0;
    const TWarnings w = SolveTeTc(a);
    EXPECT_FALSE(w.Contains(wTcNotFound));
    EXPECT_NEAR_REL(FSolver->WeightCalc().Qe, a.QeCst, 1e-6);
    for (const TvbkPackResults* r : {&FSolver->MinCalc(), &FSolver->MaxCalc()}) {
        ExpectEvaporatorBalance(*r, a, 1e-2);
        const double tc = r->TcCalc - 273.15;
        EXPECT_GE(tc, a.TcMin);
        EXPECT_NEAR_REL(FPack.Condenser().QcCap100(tc, Ambient(a.TAmb)), r->Qc, 1e-2);
    }
}

TEST_F(TeTcSolvedTest, TeAndTcTogetherRespectTheLowestTc)
{
    MakePack({6000.0, 8000.0});
    struct Case {
        double TAmb, TcExpected;
        bool Huge;  // a condenser so large that Tc nearly equals the ambient
    };
    // A cold ambient holds Tc at TcMin; an ambient just below TcMin with a
    // huge condenser lets the search find a Tc below it, which falls back
    // to TAmb + 5.
    for (const Case c : {Case{5.0, 20.0, false}, Case{19.5, 24.5, true}}) {
        SCOPED_TRACE(c.TAmb);
        if (c.Huge)
            dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser())
                .SetCondenserDesignValues(15.0, 1e5, 15.0, 1e6, 1000.0);
        TArgs a;
        a.TAmb = c.TAmb;
        a.TcMin = 20.0;
        a.QeCst = 3000.0;
        a.UAEvap = 1500.0;
        const TWarnings w = SolveTeTc(a);
        EXPECT_FALSE(w.Contains(wTcNotFound));
        const TvbkPackResults& hi = FSolver->MaxCalc();
        EXPECT_NEAR(hi.TcCalc - 273.15, c.TcExpected, 1e-9);
        EXPECT_DOUBLE_EQ(hi.CondCap, 1.0);
    }
}

TEST_F(TeTcSolvedTest, AnUndersizedCondenserGivesTcNotFoundAtTheHighestTc)
{
    MakePack({6000.0, 8000.0});
    auto& cond = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
    cond.SetCondenserDesignValues(15.0, 100.0, 15.0, 1000.0, 10.0);
    const double tcHighK = std::min(FPack.Refrig().TCK() - 2.0, 353.15);
    TArgs a;
    a.QeCst = 9000.0;
    a.UAEvap = 1500.0;
    {
        const TWarnings w = SolveTc(a);
        EXPECT_TRUE(w.Contains(wTcNotFound));
        EXPECT_NEAR(FSolver->MaxCalc().TcCalc, tcHighK, 1e-9);
        EXPECT_EQ(FSolver->MaxCalc().CompCap, (std::vector<double>{100.0, 100.0}));
    }
}

TEST_F(TeTcSolvedTest, BadInputNeverRaises)
{
    MakePack({6000.0, 8000.0}, true);
    TArgs a;
    a.UAEvap = 0.0;  // no evaporator
    TWarnings w;
    ASSERT_NO_THROW(w = SolveTe(a));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().Qe));
    ASSERT_NO_THROW(w = SolveTeTc(a));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().Qe));

    a.UAEvap = 1500.0;
    a.QeCst = 0.0;
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_NO_THROW(w = mode == 0 ? SolveTc(a) : mode == 1 ? SolveTe(a) : SolveTeTc(a));
        EXPECT_NEAR(FSolver->WeightCalc().Qe, 0.0, 1e-9) << mode;
        EXPECT_FALSE(w.Contains(wCapTooLow)) << mode;
    }

    TvbkCompressorPackModel empty;
    TvbkCompressorQuelvor none(&empty);
    none.InitCalc(ctSequential);
    a.QeCst = 5000.0;
    w = none.Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(&empty, a.UAEvap, a.TSec, 10.0, 0.0, -999.0, a.DTsc, a.TcMin,
                                                       0.0, 0.0, 0.0, a.QeCst, 400.0, 0.0, 0.0, 0.0, 0.0,
                                                       Ambient(a.TAmb), -273.15, true, false);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    EXPECT_DOUBLE_EQ(none.WeightCalc().Qe, 0.0);
}
