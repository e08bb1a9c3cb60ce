// One operating point of a pack of three R404A scrolls of the default
// master database, designed at -10/40 degC with the condenser sized by the
// pack and working against 25 degC: the demand halfway between the first
// two rungs is met, and every stored record closes its energy balance. The
// same with the middle scroll on a 30-70 Hz drive as the lead.
#include "../cycles/CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

using namespace cycletest;

namespace {

class PackSolverEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
        ASSERT_TRUE(FDb.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();
        for (const char* id :
             {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"}) {
            TvbkCompressorPolynomial* poly = FDb.FindCompPolyID("Copeland", id, false);
            ASSERT_NE(poly, nullptr) << id;
            AddMain(FPack, Installed(*poly));
        }
        if (GetParam()) {
            TvbkCompressorModel& lead = FPack.Compressor(1);
            lead.SetExternalDrive(true);
            lead.SetExternalDriveMinFreq(30.0);
            lead.SetExternalDriveMaxFreq(70.0);
        }
        FPack.SetDesignCondition(DefaultConditionMT());
        FPack.StandardCondenser(0.0);
    }

    TvbkManufacturerList FDb;
    TvbkCompressorPackModel FPack;
};

}  // namespace

TEST_P(PackSolverEndToEndTest, DemandBetweenTheFirstRungsIsMetAndBalancesClose)
{
    const bool speed = GetParam();
    TvbkCompressorQuelvor q(&FPack);
    q.InitCalc(ctSequential);
    EXPECT_EQ(FPack.Compressor(0).ExternalDrive(), speed);  // the drive moved to the front
    const double demand = (q.PackComb()[1]->Qe + q.PackComb()[2]->Qe) / 2.0;
    const double volt = FPack.Compressor(0).CompressorPoly().Voltage();
    const TWarnings w = q.Find_CompCap_CondCap_Given_Qe_Te_Tc(&FPack, -10.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0,
                                                              2.0, 20.0, 0.0, 0.0, 0.0, demand, volt, 0.0, 0.0, 0.0,
                                                              0.0, Ambient(25.0), -273.15, true, false);
    EXPECT_FALSE(w.Contains(wCapTooLow));
    EXPECT_FALSE(w.Contains(wTcNotFound));
    EXPECT_EQ(q.Continuous(), speed);
    EXPECT_NEAR_REL(q.WeightCalc().Qe, demand, speed ? 5e-3 : 1e-6);
    for (const auto& [name, r] : {std::pair{"WeightCalc", &q.WeightCalc()}, std::pair{"MinCalc", &q.MinCalc()},
                                  std::pair{"MaxCalc", &q.MaxCalc()}}) {
        EXPECT_GT(r->Qe, 0.0) << name;
        EXPECT_NEAR(r->Qc, r->Qe + r->WComp - r->QComp, 1e-3 * r->Qc) << name;
    }
    EXPECT_GT(q.WeightCalc().WComp, 0.0);
    EXPECT_LE(q.WeightCalc().CondCap, 1.0);
}

INSTANTIATE_TEST_SUITE_P(OnOffAndSpeedLead, PackSolverEndToEndTest, ::testing::Values(false, true));
