// An R744 booster of catalogue compressors of the default master database
// at 30 degC ambient: the LT stage in the standard cycle discharging at the
// MT evaporating pressure, the MT stage in the gas-bypass cycle at the
// gas-cooler pressure of the optimum-COP control. The LT share of the MT
// cycle is iterated until both stages move the same LT flow; then the gas
// cooler rejects what both evaporators take in plus all compressor power
// less the compressors' heat losses.
#include "CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cycletest;

namespace {

constexpr double K = 273.15;

class TBoosterProbe : public ZavCycleCalcTranscriticalGbp {
public:
    using ZavCycleCalcTranscriticalGbp::ZavCycleCalcTranscriticalGbp;
    using ZavCycleCalc::FH;
    using ZavCycleCalc::FmDot;
    using ZavCycleCalc::FmDotDisc;
    using ZavCycleCalc::FPgcCalc;
    using ZavCycleCalc::FQc;
    using ZavCycleCalc::FQComp;
    using ZavCycleCalc::FQHeatRecovery;
    using ZavCycleCalc::FWComp;
};

}  // namespace

TEST(CycleCalcBoosterEndToEndTest, CatalogueBoosterAtThirtyDegreesAmbient)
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
    TvbkCompressorPackModel mt;
    for (const char* id : {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                           "4JTC-10K (transcritical), R744"}) {
        TvbkCompressorPolynomial* poly = db.FindCompPolyID("Bitzer", id, false);
        ASSERT_NE(poly, nullptr) << id;
        AddMain(mt, Installed(*poly));
    }
    ASSERT_TRUE(mt.Transcritical());

    // The gas-cooler pressure of the optimum-COP control with its defaults
    // at full load.
    TRefrigerantWrapper co2;
    co2.SetRNumber("R744");
    TvbkHeatRecovery hr;
    TOptimumCopCalc control(&co2);
    control.StoreControlParams(&hr, 29.0, 26.0, 10.0, 7.0, 2.0, 2.0, 2.6, 0.0, 0.0, 0.0,
                               {29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017});
    const double tgo = control.TgoFromGasCooler(30.0, 30.0, 1.0);
    EXPECT_NEAR(tgo, 32.0, 1e-9);
    const double pgc = control.CalcGasCoolerPressure(tgo);
    EXPECT_NEAR(pgc, co2.PCK() / 1e5 + 7.8, 1e-6);

    // LT at -30 degC, discharging at the MT evaporating pressure, liquid
    // saturated at the receiver's 2 degC.
    ZavCycleCalcStandard ltCycle(&lt);
    TCycleArgs la;
    la.Te = -30.0;
    la.DTsh = 10.0;
    la.TsucCalc = -30.0;
    la.TdSat = -8.0;
    la.Tc = 2.0;
    la.TbLiqAccum = 2.0;
    la.DTsc = 0.0;
    la.Cap = {100.0, 100.0};
    TvbkPackResults ltr;
    ASSERT_TRUE(RunStore(ltCycle, la, ltr).Empty());
    ASSERT_GT(ltr.mDotComp, 0.0);
    EXPECT_NEAR(ltr.pDisc, co2.PDewT(-8.0 + K), 1e-6 * ltr.pDisc);

    TBoosterProbe mtCycle(&mt);
    double lambda = 0.3;
    auto runMt = [&](double Lambda) {
        return mtCycle.CalcCycle(-8.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, pgc, tgo, 2.0, 0.3, 400.0, 0.0, 0.0,
                                 ltr.H[3], Lambda, {100.0, 100.0, 100.0}, -273.15, TIntermediateLoad::None, true,
                                 false, 0.0);
    };
    bool matched = false;
    for (int i = 0; i < 30 && !matched; ++i) {
        ASSERT_TRUE(runMt(lambda).Empty());
        const double mLT = mtCycle.FmDot[19];
        ASSERT_GT(mLT, 0.0);
        matched = std::fabs(mLT - ltr.mDotComp) <= 1e-6 * ltr.mDotComp;
        if (!matched)
            lambda *= ltr.mDotComp / mLT;
    }
    ASSERT_TRUE(matched);
    EXPECT_GT(lambda, 0.0);
    EXPECT_LT(lambda, 1.0);

    EXPECT_NEAR(mtCycle.FPgcCalc, pgc * 1e5, 1e-6);
    const auto& H = mtCycle.FH;
    const auto& m = mtCycle.FmDot;
    const double qeMT = m[9] * (H[9] - H[7]);
    const double qGasCooler = mtCycle.FQc + mtCycle.FQHeatRecovery;
    const double qIn = qeMT + ltr.QeStar + mtCycle.FWComp + ltr.WComp - mtCycle.FQComp - ltr.QComp;
    EXPECT_NEAR_REL(qGasCooler, qIn, 1e-3);
    // A plausible booster: the LT stage is a sizeable part of the load and
    // the MT stage moves more than the LT stage.
    EXPECT_GT(mtCycle.FmDotDisc, ltr.mDotComp);
    EXPECT_GT(qeMT, 0.0);
    EXPECT_GT(ltr.QeStar, 0.0);
}
