// A pack of one compressor of the default master database, computed at the
// compressor's own rating condition, reproduces the catalogue's cooling
// capacity and power: the cycle's states are those the rating refers to.
#include "CycleTestPacks.h"
#include "TestSupport.h"

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cycletest;

TEST(CycleCatalogueIdentityTest, OneCompressorAtItsRatingConditionGivesTheCatalogueValues)
{
    InitUnitSystem();
    InitStandardDimValues();
    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();
    for (const char* id : {"ZS30K4E-TF5, R404A, 60Hz", "ZS26K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"}) {
        SCOPED_TRACE(id);
        TvbkCompressorPolynomial* poly = db.FindCompPolyID("Copeland", id, false);
        ASSERT_NE(poly, nullptr);
        TvbkCompressorPackModel pack;
        AddMain(pack, Installed(*poly));
        pack.SetCheckEnvelope(false);
        TvbkCompressorModel& comp = pack.Compressor(0);
        const TTestCondition& tc = comp.CompressorPoly().TestCondition();
        ASSERT_GT(tc.T1, -273.0);

        double qeCat = 0, wCat = 0, fQ = 0, speed = 0, icur = 0, cosphi = 0, etaIs = 0, etaVol = 0,
               etaVolInj = 0, vdisp = 0, pf = 0, msuc = 0, minj = 0;
        comp.CompressorPoly().DefaultCompEfficiency(qeCat, wCat, fQ, speed, icur, cosphi, etaIs, etaVol,
                                                    etaVolInj, vdisp, pf, msuc, minj);
        ASSERT_GT(qeCat, 0.0);

        ZavCycleCalcStandard cycle(&pack);
        TCycleArgs a;
        a.Te = tc.Te;
        a.DTsh = tc.T1 - tc.Te;  // the suction gas temperature as useful superheat
        a.Tc = tc.Tc;
        a.TdSat = tc.Tc;
        a.DTsc = tc.DTsc;
        a.Volt = comp.CompressorPoly().Voltage();
        TvbkPackResults r;
        ASSERT_TRUE(RunStore(cycle, a, r).Empty());
        EXPECT_NEAR(r.Qe, qeCat, 1e-4 * qeCat);
        EXPECT_NEAR(r.WComp, wCat, 1e-4 * wCat);
        EXPECT_NEAR(r.mDotComp, msuc, 1e-4 * msuc);
    }
}
