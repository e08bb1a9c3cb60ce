// An R744 booster of on/off catalogue compressors of the default master
// database at 30 degC ambient, solved as the refrigeration hour couples the
// two stages: the LT stage at -30 degC by the subcritical solver,
// discharging at the MT evaporating pressure with liquid from the 2 degC
// receiver; the MT stage at -8 degC by the transcritical solver with
// flash-gas bypass and an air-cooled gas cooler under optimum-COP control.
// The MT stage carries its own load and the heat the LT stage rejects.
#include "../cycles/CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

using namespace cycletest;

namespace {

constexpr double K = 273.15;
const TTransPolyParams Poly{29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017};

}  // namespace

TEST(PackTransBoosterEndToEndTest, BothStagesMeetTheirLoadsAndTheSystemBalanceCloses)
{
    InitUnitSystem();
    InitStandardDimValues();
    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();

    TvbkCompressorPackModel lt;
    for (const char* id : {"2DSL-5K-4SU, R744", "2DSL-5K-4SU, R744"}) {
        TvbkCompressorPolynomial* poly = db.FindCompPolyID("Bitzer", id, false);
        ASSERT_NE(poly, nullptr) << id;
        AddMain(lt, Installed(*poly));
    }
    lt.SetBooster(true);
    lt.SetDesignCondition(DefaultConditionLT());
    TvbkCompressorPackModel mt;
    for (const char* id : {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                           "4JTC-10K (transcritical), R744"}) {
        TvbkCompressorPolynomial* poly = db.FindCompPolyID("Bitzer", id, false);
        ASSERT_NE(poly, nullptr) << id;
        AddMain(mt, Installed(*poly));
    }
    mt.SetDesignCondition(DefaultConditionMTTrans());
    mt.StandardCondenser(0.0);

    TvbkCompressorQuelvor ltSolver(&lt);
    ltSolver.InitCalc(ctSequential);
    TvbkCompressorQuelvorTrans mtSolver(&mt);
    mtSolver.InitCalc(ctSequential);

    // LT: three quarters of its full capacity, between its two rungs.
    const double volt = lt.Compressor(0).CompressorPoly().Voltage();
    const auto solveLT = [&](double QeCst, bool Full) {
        return Full ? ltSolver.Find_Qe_CondCap_Given_Te_Tc_CompCap(
                          &lt, -30.0, 10.0, 0.0, -999.0, -8.0, -8.0, 2.0, 0.0, -50.0, 0.0, 0.0, 0.0, QeCst,
                          volt, 0.0, 0.0, 0.0, 0.0, Ambient(30.0), -273.15, false, false)
                    : ltSolver.Find_CompCap_CondCap_Given_Qe_Te_Tc(
                          &lt, -30.0, 10.0, 0.0, -999.0, -8.0, -8.0, 2.0, 0.0, -50.0, 0.0, 0.0, 0.0, QeCst,
                          volt, 0.0, 0.0, 0.0, 0.0, Ambient(30.0), -273.15, false, false);
    };
    solveLT(0.0, true);
    const double qeLT = 0.75 * ltSolver.WeightCalc().Qe;
    ASSERT_GT(qeLT, 1000.0);
    const TWarnings wLT = solveLT(qeLT, false);
    EXPECT_FALSE(wLT.Contains(wCapTooLow));
    const TvbkPackResults& l = ltSolver.WeightCalc();
    EXPECT_NEAR_REL(l.Qe, qeLT, 1e-3);
    ASSERT_GT(l.mDotComp, 0.0);

    // MT: its load plus what the LT stage rejects; the LT share of the
    // evaporator liquid from the LT flow and the MT load's flow.
    TRefrigerantWrapper& co2 = mt.Refrig();
    const double qeMT = 15000.0;
    const double pe = co2.PDewT(-8.0 + K);
    const double hOut = co2.HTP(-8.0 + 10.0 + K, pe, 1, -1.0);
    const double hBub = co2.HBubT(2.0 + K, -1.0);
    const double mLT = l.mDotComp;
    const double ltShare = mLT / (mLT + qeMT / (hOut - hBub));
    const double demand = qeMT + l.Qc;
    TvbkHeatRecovery hr;
    const TWarnings wMT = mtSolver.Find_CompCap_CondCap_Given_Qe_Te_Tc(
        &mt, &hr, false, -8.0, 10.0, 0.0, -8.0, 0.0, 0.0, 2.0, 0.0, demand, 0.0, 0.0, 0.0, l.H[3], ltShare,
        0.0, Ambient(30.0), 29.0, 26.0, 10.0, 7.0, 2.0, 2.0, 2.6, 0.0, 0.0, 0.0, true, false, true, true,
        Poly, TIntermediateLoad::None, 0.0, false, 0.0, 0.0);
    EXPECT_FALSE(wMT.Contains(wCapTooLow));
    EXPECT_FALSE(wMT.Contains(wTcNotFound));
    const TvbkPackResults& m = mtSolver.WeightCalc();
    EXPECT_NEAR_REL(m.Qe, demand, 1e-3);

    // The pressure of the controller, above the critical one.
    TOptimumCopCalc control(&co2);
    control.StoreControlParams(&hr, 29.0, 26.0, 10.0, 7.0, 2.0, 2.0, 2.6, 0.0, 0.0, 0.0, Poly);
    const TInputData& d = mtSolver.InputData();
    EXPECT_GT(d.PgcCalc, co2.PCK() / 1e5);
    EXPECT_NEAR(d.PgcCalc, control.CalcGasCoolerPressure(d.TgoCalc), 1e-9);

    // The gas cooler rejects both evaporators' heat and every compressor's
    // power less the compressors' heat losses.
    const double qIn = qeMT + l.Qe + m.WComp + l.WComp - m.QComp - l.QComp;
    EXPECT_NEAR_REL(m.Qc + m.QHeatRecovery, qIn, 1e-3);
}
