// The transcritical operating-point solver in refrigeration: the choice of
// the high-pressure controller and of the subcritical or transcritical
// branch, the gas cooler's fan fit, the rerun without parallel compressors,
// the weighting over the hour, the speed-controlled lead, the full-pack
// modes and bad input. An MT pack of three transcritical R744 records of
// the default master database at -8 degC with the receiver at 2 degC and
// an air-cooled gas cooler sized by the pack; the control of the booster
// plants the project ships (optimum-COP, T_tc_min 29, T_sc_max 26, T_sc_min
// 10 degC, DT_cond_sc 7 K, DT_sc 2 K, DTgco_trans 2 K, 2.6 bar/K).
#include "../cycles/CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Condenser.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace cycletest;

namespace {

constexpr double K = 273.15;
const TTransPolyParams Poly{29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017};

// The inputs of a refrigeration mode (degC, K, W, bar).
struct TTransArgs {
    double Te = -8.0;
    double DTsh = 10.0;
    double TInterm = 2.0;
    double EtaT = 0.0;
    double QeCst = 40000.0;
    double hDiscLT = 0.0;
    double ltLoadPercent = 0.0;
    double PgcFixed = 0.0;
    double TAmb = 30.0;
    double T_tc_min = 29.0;
    double T_sc_max = 26.0;
    double T_sc_min = 10.0;
    double DT_cond_sc = 7.0;
    double DT_sc = 2.0;
    double DTgco_trans = 2.0;
    double TC_factor_1 = 2.6;
    bool CalcGasCooler = true;
    bool TcKnownSc = true;
    bool TgoKnownTc = true;
    TIntermediateLoad IntermLoad = TIntermediateLoad::None;
    bool Ejector = false;
    bool HrActive = false;
};

// Exposes the steps.
class TOpenTrans : public TvbkCompressorQuelvorTrans {
public:
    using TvbkCompressorQuelvorTrans::EvaluateCombination;
    using TvbkCompressorQuelvorTrans::FitTgo;
    using TvbkCompressorQuelvorTrans::InitSolve;
    using TvbkCompressorQuelvorTrans::StoreInputs;
    using TvbkCompressorQuelvorTrans::TvbkCompressorQuelvorTrans;
};

class CalculationTransTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
        ASSERT_TRUE(FDb.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();
    }

    // The three transcritical records, the first on a 30-70 Hz drive with
    // Speed; with Parallel a parallel compressor far too large for the
    // flash gas.
    void MakePack(bool Speed = false, bool Parallel = false)
    {
        for (const char* id : {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                               "4JTC-10K (transcritical), R744"}) {
            TvbkCompressorPolynomial* poly = FDb.FindCompPolyID("Bitzer", id, false);
            ASSERT_NE(poly, nullptr) << id;
            AddMain(FPack, Installed(*poly));
        }
        if (Speed) {
            TvbkCompressorModel& lead = FPack.Compressor(0);
            lead.SetExternalDrive(true);
            lead.SetExternalDriveMinFreq(30.0);
            lead.SetExternalDriveMaxFreq(70.0);
        }
        if (Parallel)
            AddParallel(FPack, GeneratedR744(60000.0));
        FPack.SetDesignCondition(DefaultConditionMTTrans());
        FPack.StandardCondenser(0.0);
        FSolver = std::make_unique<TOpenTrans>(&FPack);
        FSolver->InitCalc(ctSequential);
    }

    TWarnings Solve(const TTransArgs& A)
    {
        return FSolver->Find_CompCap_CondCap_Given_Qe_Te_Tc(
            &FPack, &FHr, A.HrActive, A.Te, A.DTsh, 0.0, A.Te, 0.0, 0.0, A.TInterm, A.EtaT, A.QeCst, 0.0, 0.0,
            0.0, A.hDiscLT, A.ltLoadPercent, A.PgcFixed, Ambient(A.TAmb), A.T_tc_min, A.T_sc_max, A.T_sc_min,
            A.DT_cond_sc, A.DT_sc, A.DTgco_trans, A.TC_factor_1, 0.0, 0.0, 0.0, A.CalcGasCooler, false,
            A.TcKnownSc, A.TgoKnownTc, Poly, A.IntermLoad, 0.0, A.Ejector, 0.0, 0.0);
    }

    TWarnings SolveFullAtPgc(const TTransArgs& A)
    {
        return FSolver->Find_Qe_Given_Te_Pgc(
            &FPack, &FHr, A.HrActive, A.Te, A.DTsh, 0.0, A.Te, 0.0, 0.0, A.TInterm, A.EtaT, A.QeCst, 0.0, 0.0,
            0.0, A.hDiscLT, A.ltLoadPercent, A.PgcFixed, Ambient(A.TAmb), A.T_tc_min, A.T_sc_max, A.T_sc_min,
            A.DT_cond_sc, A.DT_sc, A.DTgco_trans, A.TC_factor_1, 0.0, 0.0, 0.0, A.CalcGasCooler, false,
            A.TcKnownSc, A.TgoKnownTc, Poly, A.IntermLoad);
    }

    TWarnings SolveTambMax(const TTransArgs& A)
    {
        return FSolver->Find_TambMax_Given_Qe_CompCap100(
            &FPack, &FHr, A.HrActive, A.Te, A.DTsh, 0.0, A.Te, 0.0, 0.0, A.TInterm, A.EtaT, A.QeCst, 0.0, 0.0,
            0.0, A.hDiscLT, A.ltLoadPercent, A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc,
            A.DTgco_trans, A.TC_factor_1, 0.0, 0.0, 0.0, A.CalcGasCooler, false, A.TcKnownSc, A.TgoKnownTc,
            Poly, A.IntermLoad);
    }

    // The inputs of A stored and the optimum-COP controller installed, as a
    // solve does before its first evaluation.
    void Prepare(const TTransArgs& A) { Prepare(*FSolver, A); }
    void Prepare(TOpenTrans& Solver, const TTransArgs& A)
    {
        Solver.InitSolve();
        Solver.StoreInputs(&FHr, A.HrActive, A.Te, A.DTsh, 0.0, A.Te, 0.0, 0.0, A.TInterm, A.EtaT, A.QeCst,
                             0.0, 0.0, 0.0, A.hDiscLT, A.ltLoadPercent, Ambient(A.TAmb), A.T_tc_min,
                             A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc, A.DTgco_trans, 0.0, 0.0,
                             A.CalcGasCooler, false, A.TcKnownSc, A.TgoKnownTc, A.IntermLoad);
        Solver.EnableOptimumCopControl(&FPack, &FHr, A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc,
                                       A.DTgco_trans, A.TC_factor_1, 0.0, 0.0, 0.0, Poly);
    }

    const TvbkCapCombination& FullCaps() const
    {
        return FSolver->PackComb()[FSolver->PackComb().Count() - 1]->CapComb;
    }

    // The cooling capacity of the full pack at A's ambient (the hourly
    // mode asked for more than it can give).
    double FullQe(TTransArgs A)
    {
        A.QeCst = 1e9;
        Solve(A);
        return FSolver->MaxCalc().Qe;
    }

    // A controller like the solver's, for expected values.
    std::unique_ptr<TOptimumCopCalc> Control(const TTransArgs& A)
    {
        auto c = std::make_unique<TOptimumCopCalc>(&FPack.Refrig());
        c->StoreControlParams(&FHr, A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc, A.DTgco_trans,
                              A.TC_factor_1, 0.0, 0.0, 0.0, Poly);
        return c;
    }

    TvbkManufacturerList FDb;
    TvbkHeatRecovery FHr;
    TvbkCompressorPackModel FPack;
    std::unique_ptr<TOpenTrans> FSolver;
};

}  // namespace

TEST_F(CalculationTransTest, PgcFixedAboveTenBarSelectsTheFixedPressureAndAKindIsKeptWhileItStays)
{
    MakePack();
    TTransArgs a;
    a.QeCst = 20000.0;
    Solve(a);
    TTranscriticalHighPressureControl* first = FSolver->Controller();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(typeid(*first), typeid(TOptimumCopCalc));
    a.PgcFixed = 10.0;
    Solve(a);
    EXPECT_EQ(FSolver->Controller(), first);  // refilled, not replaced
    EXPECT_EQ(typeid(*FSolver->Controller()), typeid(TOptimumCopCalc));

    a.PgcFixed = 10.01;
    Solve(a);
    EXPECT_EQ(typeid(*FSolver->Controller()), typeid(TFixedHighPressureControlNonSI));
    EXPECT_NEAR(FSolver->Controller()->CalcGasCoolerPressure(35.0), 10.01, 1e-12);
    a.PgcFixed = 90.0;
    Solve(a);
    EXPECT_NEAR(FSolver->InputData().PgcCalc, 90.0, 1e-12);
    EXPECT_NEAR(FSolver->WeightCalc().PgcCalc, 90.0e5, 1e-3);
}

TEST_F(CalculationTransTest, StartOutletTemperatureAndPressureChooseTheBranch)
{
    MakePack();
    // Start outlet temperature TAmb + DT_cond_sc - DT_sc = TAmb + 5.
    struct TCase {
        double TAmb;
        bool Subcritical;
    };
    const TCase cases[] = {
        {26.0 - 5.0 - 0.02, true},    // 0.02 K below T_sc_max
        {26.0 - 5.0 - 0.005, false},  // within 0.01 K of it
        {10.0, true},
        {2.0, true},  // start raised to T_sc_min - DT_sc
        {30.0, false},
    };
    for (const TCase& c : cases) {
        TTransArgs a;
        a.TAmb = c.TAmb;
        Prepare(a);
        // The smallest running rung: the gas cooler is not overloaded.
        FSolver->EvaluateCombination(FSolver->PackComb()[1]->CapComb, false);
        const TInputData& d = FSolver->InputData();
        const auto control = Control(a);
        const double start = std::max(c.TAmb + 5.0, 10.0 - 2.0);
        // Subcritical: the start temperature stands (the gas cooler is not
        // overloaded); transcritical: the controller's outlet temperature.
        const double tgoTrans =
            control->TgoFromGasCooler(control->TgoFromGasCooler(start, c.TAmb, 1.0), c.TAmb, 1.0);
        ASSERT_LE(FPack.Condenser().Capacity(), 1.0) << c.TAmb;
        EXPECT_NEAR(d.TgoCalc, c.Subcritical ? start : tgoTrans, 1e-9) << c.TAmb;
        // Without heat recovery the pressure is the controller's.
        EXPECT_NEAR(d.PgcCalc, control->CalcGasCoolerPressure(d.TgoCalc), 1e-9) << c.TAmb;
        if (c.Subcritical) {
            EXPECT_LT(d.PgcCalc, FPack.Refrig().PCK() / 1e5) << c.TAmb;
        }
        EXPECT_EQ(FSolver->CycleCalc().ActiveCycleCalc(), &FSolver->CycleCalc().TranscriticalGbp());
    }
}

TEST_F(CalculationTransTest, HeatRecoveryRaisesThePressureAboveTheControllers)
{
    MakePack();
    FHr.HeatRecovery = true;
    TTransArgs a;
    a.TAmb = 5.0;
    a.HrActive = true;
    Prepare(a);
    FSolver->EvaluateCombination(FullCaps(), false);
    const TInputData& d = FSolver->InputData();
    EXPECT_GT(d.PgcCalc, Control(a)->CalcGasCoolerPressure(d.TgoCalc) + 1.0);
    // Between the start (12 degC, 60 bar) and the maximum (-5 degC, 90 bar).
    EXPECT_NEAR(d.PgcCalc, 90.0 + (60.0 - 90.0) / 17.0 * 10.0, 1e-9);
    EXPECT_GT(FSolver->TEndHR(), -273.0);
}

TEST_F(CalculationTransTest, FanFitLeavesTheGasCoolerAtFullCapacity)
{
    MakePack();
    // The outlet temperature floats: fitted from just above the ambient.
    for (double tAmb : {15.0, 25.0, 35.0}) {
        TTransArgs a;
        a.TAmb = tAmb;
        a.TcKnownSc = false;
        a.TgoKnownTc = false;
        Prepare(a);
        FSolver->EvaluateCombination(FullCaps(), false);
        EXPECT_NEAR(FPack.Condenser().Capacity(), 1.0, 0.01) << tAmb;
        EXPECT_GT(FSolver->InputData().TgoCalc, tAmb + 0.1) << tAmb;
        EXPECT_FALSE(FSolver->Warnings().Contains(wTcNotFound)) << tAmb;
    }
}

TEST_F(CalculationTransTest, FanFitsAgainAtEarlierInputsMeetThoseOfAFreshSolverAlsoAfterTheGasCoolerChanged)
{
    MakePack();
    auto& gc = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
    // The fit of the full pack at TAmb by Solver: the outlet temperature,
    // the fan capacity and whether the fit failed.
    struct TFit {
        double Tgo;
        double Capacity;
        bool NotFound;
    };
    const auto fit = [&](TOpenTrans& Solver, double TAmb) {
        TTransArgs a;
        a.TAmb = TAmb;
        a.TcKnownSc = false;
        a.TgoKnownTc = false;
        Prepare(Solver, a);
        Solver.EvaluateCombination(FullCaps(), false);
        return TFit{Solver.InputData().TgoCalc, FPack.Condenser().Capacity(), Solver.Warnings().Contains(wTcNotFound)};
    };
    // The same fit by a solver that has seen nothing before.
    const auto fresh = [&](double TAmb) {
        TOpenTrans solver(&FPack);
        solver.InitCalc(ctSequential);
        return fit(solver, TAmb);
    };
    const auto expectSame = [](const TFit& A, const TFit& B, const std::string& Where) {
        // The searches stop within 5e-5 K of the root.
        EXPECT_NEAR(A.Tgo, B.Tgo, 1e-4) << Where;
        EXPECT_NEAR(A.Capacity, B.Capacity, 1e-4) << Where;
        EXPECT_EQ(A.NotFound, B.NotFound) << Where;
    };

    // Hours that come back: each fit again as a fresh solver finds it.
    for (double tAmb : {15.0, 25.0, 35.0, 25.0, 15.0, 25.0, 35.0}) {
        const TFit kept = fit(*FSolver, tAmb);
        expectSame(kept, fresh(tAmb), "ambient " + std::to_string(tAmb));
        EXPECT_NEAR(kept.Capacity, 1.0, 0.01) << tAmb;
    }

    // A smaller gas cooler at the same inputs: the roots found for the
    // larger one no longer hold and are not taken.
    const TFit before = fit(*FSolver, 25.0);
    gc.SetCondenserDesignValues(gc.DT_0(), gc.Qc_0(), gc.DTNom(), 0.7 * gc.QNom(), gc.WFanNom());
    for (double tAmb : {25.0, 15.0, 35.0}) {
        const TFit kept = fit(*FSolver, tAmb);
        expectSame(kept, fresh(tAmb), "smaller gas cooler, ambient " + std::to_string(tAmb));
        EXPECT_NEAR(kept.Capacity, 1.0, 0.01) << tAmb;
        if (tAmb == 25.0) {
            EXPECT_GT(kept.Tgo, before.Tgo + 0.1);
        }
    }
}

TEST_F(CalculationTransTest, ImpossibleFanFitEndsAtTheMiddleOfTheSearch)
{
    for (bool parallel : {false, true}) {
        FPack.Clear();
        MakePack(false, parallel);
        // A gas cooler far too small for the pack.
        auto& gc = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
        gc.SetCondenserDesignValues(10.0, 0.0, 10.0, 500.0, 50.0);
        TTransArgs a;
        a.TAmb = 35.0;
        a.IntermLoad = parallel ? TIntermediateLoad::Parallel : TIntermediateLoad::None;
        Prepare(a);
        FSolver->EvaluateCombination(FullCaps(), false);
        EXPECT_TRUE(FSolver->Warnings().Contains(wTcNotFound)) << parallel;
        const auto control = Control(a);
        const double x0 = control->TgoFromGasCooler(control->TgoFromGasCooler(40.0, 35.0, 1.0), 35.0, 1.0);
        const double tdewMax = control->CalcTdewPseudo(GetStandardDimValue(6) / 1e5);
        EXPECT_NEAR(FSolver->InputData().TgoCalc, (x0 + tdewMax) / 2.0, 1e-9) << parallel;
        EXPECT_GT(FPack.Condenser().Capacity(), 1.01) << parallel;
    }
}

TEST_F(CalculationTransTest, ParallelPackWithoutUseForItsParallelCompressorRunsWithBypass)
{
    MakePack(false, true);
    TTransArgs a;
    a.IntermLoad = TIntermediateLoad::Parallel;
    Prepare(a);
    FSolver->EvaluateCombination(FullCaps(), false);
    const double qeParallel = FSolver->CycleCalc().Qe();
    ASSERT_FALSE(FSolver->CycleCalc().TranscriticalGbp().ParallelCompressorRunning());
    EXPECT_NEAR(FSolver->CycleCalc().PackCompCap_it(), 0.0, 1e-12);

    a.IntermLoad = TIntermediateLoad::None;
    Prepare(a);
    FSolver->EvaluateCombination(FullCaps(), false);
    EXPECT_NEAR(FSolver->CycleCalc().Qe(), qeParallel, 1e-9 * qeParallel);
}

TEST_F(CalculationTransTest, OnOffPackWeightsTheHour)
{
    MakePack();
    TTransArgs a;
    const double top = FullQe(a);
    ASSERT_GT(top, 30000.0);
    const int n = FSolver->PackComb().Count();
    // A small demand: the lower rung is all off.
    a.QeCst = 0.3 * FSolver->PackComb()[1]->Qe;
    TWarnings w = Solve(a);
    EXPECT_EQ(FSolver->MinCap(), 0);
    EXPECT_TRUE(w.Contains(wPackOnOff));
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0);
    EXPECT_FALSE(FSolver->Continuous());
    EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 1e-6 * a.QeCst);

    // Demands between higher rungs: met exactly by the weighted record, the
    // weight the share of the upper rung.
    for (double f : {0.35, 0.6, 0.9}) {
        a.QeCst = f * top;
        w = Solve(a);
        EXPECT_FALSE(w.Contains(wCapTooLow)) << f;
        EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 1e-6 * a.QeCst) << f;
        EXPECT_LE(FSolver->MinCalc().Qe, a.QeCst) << f;
        EXPECT_GE(FSolver->MaxCalc().Qe, a.QeCst) << f;
        EXPECT_GE(FSolver->Weight(), 0.0) << f;
        EXPECT_LE(FSolver->Weight(), 1.0) << f;
        EXPECT_LT(FSolver->MaxCap(), n) << f;
    }
}

TEST_F(CalculationTransTest, DemandAboveTheFullPackTakesTheFullPack)
{
    for (bool speed : {false, true}) {
        FPack.Clear();
        MakePack(speed);
        TTransArgs a;
        a.QeCst = 2.0 * FullQe(a);
        const TWarnings w = Solve(a);
        EXPECT_TRUE(w.Contains(wCapTooLow)) << speed;
        EXPECT_EQ(FSolver->MaxCap(), FSolver->PackComb().Count() - 1) << speed;
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qe, FSolver->MaxCalc().Qe) << speed;
        EXPECT_DOUBLE_EQ(FSolver->WeightCalc().WComp, FSolver->MaxCalc().WComp) << speed;
        EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0) << speed;
        EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0) << speed;
        if (speed) {
            EXPECT_DOUBLE_EQ(FSolver->WeightCalc().PackCompCap, 100.0);
            EXPECT_DOUBLE_EQ(FSolver->WeightCalc().CompCap[0], 100.0);
        }
    }
}

// The ladder of the speed pack: the lead alone at three capacities, then
// with the second and with both others at full capacity.
TEST_F(CalculationTransTest, SpeedLeadIsSolvedForTheDemandBetweenItsCapacities)
{
    MakePack(true);
    ASSERT_EQ(FSolver->PackComb().Count(), 6);
    const double capMin = FPack.Compressor(0).MinCapacity();
    ASSERT_NEAR(FSolver->PackComb()[1]->CapComb[0], capMin, 1e-9);
    ASSERT_NEAR(FSolver->PackComb()[4]->CapComb[0], 100.0, 1e-9);
    TTransArgs a;
    // Between the lead's first two capacities, and between the full pack
    // with the lead at its minimum and at its maximum.
    const double full = FullQe(a);
    TvbkCapCombination caps = FSolver->PackComb()[5]->CapComb;
    caps[0] = capMin;
    Prepare(a);
    FSolver->EvaluateCombination(caps, true);
    const double topAtMin = FSolver->CycleCalc().Qe();
    ASSERT_LT(topAtMin, full);
    for (double demand :
         {(FSolver->PackComb()[1]->Qe + FSolver->PackComb()[2]->Qe) / 2.0, (topAtMin + full) / 2.0}) {
        a.QeCst = demand;
        const TWarnings w = Solve(a);
        EXPECT_FALSE(w.Contains(wTcNotFound)) << demand;
        EXPECT_TRUE(FSolver->Continuous()) << demand;
        EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 0.01 * a.QeCst) << demand;
        EXPECT_GT(FSolver->WeightCalc().CompCap[0], capMin) << demand;
        EXPECT_LT(FSolver->WeightCalc().CompCap[0], 100.0) << demand;
    }
    // Lead off in the lower rung, on in the upper: on and off.
    a.QeCst = 0.5 * FSolver->PackComb()[1]->Qe;
    const TWarnings w = Solve(a);
    EXPECT_FALSE(FSolver->Continuous());
    EXPECT_TRUE(w.Contains(wPackOnOff));
    EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 1e-6 * a.QeCst);
}

TEST_F(CalculationTransTest, LeadAtItsMinimumThatCoversTheDemandSwitchesOnAndOff)
{
    MakePack(true);
    TTransArgs a;
    // Rungs 3 and 4 both have the lead at 100 %; rung 4 with the lead at
    // its minimum delivers more than rung 3.
    TvbkCapCombination caps = FSolver->PackComb()[4]->CapComb;
    ASSERT_NEAR(caps[0], FSolver->PackComb()[3]->CapComb[0], 0.01);
    caps[0] = FPack.Compressor(0).MinCapacity();
    Prepare(a);
    FSolver->EvaluateCombination(caps, true);
    const double atMin = FSolver->CycleCalc().Qe();
    const double lower = FSolver->PackComb()[3]->Qe;
    ASSERT_GT(atMin, lower);
    a.QeCst = lower + 0.5 * (atMin - lower);
    Solve(a);
    ASSERT_EQ(FSolver->MinCap(), 3);
    ASSERT_EQ(FSolver->MaxCap(), 4);
    EXPECT_FALSE(FSolver->Continuous());
    EXPECT_NEAR(FSolver->MaxCalc().Qe, atMin, 1e-6 * atMin);
    EXPECT_NEAR(FSolver->MaxCalc().CompCap[0], FPack.Compressor(0).MinCapacity(), 1e-6);
    EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 1e-6 * a.QeCst);
    EXPECT_GT(FSolver->Weight(), 0.0);
    EXPECT_LT(FSolver->Weight(), 1.0);
}

TEST_F(CalculationTransTest, FullPackModes)
{
    MakePack();
    TTransArgs a;
    // Find_Qe_Given_Te_Pgc: one point at the fixed pressure; the weights
    // of the last solve stay.
    a.QeCst = 25000.0;
    Solve(a);
    const double weight = FSolver->Weight();
    const double propWeight = FSolver->PropWeight();
    a.PgcFixed = 85.0;
    SolveFullAtPgc(a);
    EXPECT_EQ(FSolver->Weight(), weight);
    EXPECT_EQ(FSolver->PropWeight(), propWeight);
    EXPECT_NEAR(FSolver->WeightCalc().PgcCalc, 85.0e5, 1e-3);
    EXPECT_DOUBLE_EQ(FSolver->MinCalc().Qe, FSolver->WeightCalc().Qe);
    EXPECT_DOUBLE_EQ(FSolver->MaxCalc().Qe, FSolver->WeightCalc().Qe);
    for (std::size_t i = 0; i < FSolver->WeightCalc().CompCap.size(); ++i)
        EXPECT_GT(FSolver->WeightCalc().CompCap[i], 0.0) << i;

    // Find_TambMax_Given_Qe_CompCap100: at the ambient found the full pack
    // delivers the demand.
    a.PgcFixed = 0.0;
    a.TAmb = 30.0;
    const double at30 = FullQe(a);
    // A demand the full pack meets at an ambient whose gas-cooler pressure
    // lies inside its compressors' data (up to 100 bar).
    a.QeCst = 0.95 * at30;
    const TWarnings w = SolveTambMax(a);
    EXPECT_FALSE(w.Contains(wTcNotFound));
    const double tFound = FSolver->InputData().CondAmb.TAmb;
    EXPECT_GT(tFound, 30.0);
    EXPECT_NEAR(FSolver->WeightCalc().TAmbCalc, tFound + K, 1e-9);
    EXPECT_NEAR(FSolver->WeightCalc().Qe, a.QeCst, 0.002 * a.QeCst);
    // The same ambient through the hourly mode gives the same full pack.
    a.TAmb = tFound;
    EXPECT_NEAR(FullQe(a), a.QeCst, 0.002 * a.QeCst);
}

TEST_F(CalculationTransTest, FullPackModesFollowTheCycleOfTheLastSolve)
{
    MakePack();
    TTransArgs a;
    a.PgcFixed = 85.0;
    SolveFullAtPgc(a);
    EXPECT_EQ(FSolver->CycleCalc().ActiveCycleCalc(), &FSolver->CycleCalc().TranscriticalGbp());
    a.Ejector = true;
    a.PgcFixed = 0.0;
    Solve(a);
    EXPECT_TRUE(FSolver->Ejector());
    a.PgcFixed = 85.0;
    SolveFullAtPgc(a);
    EXPECT_EQ(FSolver->CycleCalc().ActiveCycleCalc(),
              static_cast<ZavCycleCalc*>(&FSolver->CycleCalc().TranscriticalEjector()));
}

TEST_F(CalculationTransTest, SearchesThatMeetANaNReportTcNotFoundAndRaiseNothing)
{
    MakePack(true);
    TTransArgs a;
    // No demand to divide by: the ambient search fails on its first step.
    a.QeCst = std::numeric_limits<double>::quiet_NaN();
    TWarnings w;
    ASSERT_NO_THROW(w = SolveTambMax(a));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().Qe));
    EXPECT_GT(FSolver->WeightCalc().Qe, 0.0);

    // A gas cooler whose model gives no number: the fan fit finds nothing.
    auto& gc = dynamic_cast<TvbkAirCooledCondenser&>(FPack.Condenser().Condenser());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    gc.SetCondenserDesignValues(10.0, nan, 10.0, 50000.0, 500.0);
    a.QeCst = 20000.0;
    a.TcKnownSc = false;
    a.TgoKnownTc = false;
    ASSERT_NO_THROW(w = Solve(a));
    EXPECT_TRUE(w.Contains(wTcNotFound));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().Qe));
    EXPECT_TRUE(std::isfinite(FSolver->WeightCalc().PgcCalc));
}

// The default database's R744 records state no drive. The solve takes an
// unknown drive as the record's default one (no built-in converter): a pack
// of them gives, to the digit, what the same pack with the default drive
// gives, over demands across the speed lead's range with parallel
// compressors.
TEST_F(CalculationTransTest, AnUnknownDriveSolvesAsTheDefaultDrive)
{
    struct TResult {
        double Qe, WComp, CompCap0, pDisc;
        bool TcNotFound;
    };
    const auto run = [&](bool DefaultDrive) {
        FPack.Clear();
        MakePack(true, true);
        for (int i = 0; i < 3; ++i) {
            TvbkCompressorPolynomial& poly = FPack.Compressor(i).CompressorPoly();
            EXPECT_FALSE(poly.DriveKnown()) << i;
            if (DefaultDrive) {
                poly.SetIgnoreFrequency(false);
                poly.SetDriveKnown(true);
            }
        }
        std::vector<TResult> results;
        TTransArgs a;
        a.IntermLoad = TIntermediateLoad::Parallel;
        for (double demand : {6000.0, 15000.0, 30000.0, 45000.0}) {
            a.QeCst = demand;
            const TWarnings w = Solve(a);
            const TvbkPackResults& r = FSolver->WeightCalc();
            results.push_back({r.Qe, r.WComp, r.CompCap.empty() ? -1.0 : r.CompCap[0], r.pDisc,
                               w.Contains(wTcNotFound)});
        }
        return results;
    };
    const std::vector<TResult> unknown = run(false);
    const std::vector<TResult> standard = run(true);
    ASSERT_EQ(unknown.size(), standard.size());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        EXPECT_GT(unknown[i].Qe, 0.0) << i;
        EXPECT_EQ(unknown[i].Qe, standard[i].Qe) << i;
        EXPECT_EQ(unknown[i].WComp, standard[i].WComp) << i;
        EXPECT_EQ(unknown[i].CompCap0, standard[i].CompCap0) << i;
        EXPECT_EQ(unknown[i].pDisc, standard[i].pDisc) << i;
        EXPECT_EQ(unknown[i].TcNotFound, standard[i].TcNotFound) << i;
    }
}
