// A pack of three R404A scrolls of the default master database, designed at
// -10/40 degC with an air-cooled condenser sized by the pack: one operating
// point with the condenser working against 25 degC, and its ladder.
#include "../cycles/CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

using namespace cycletest;

TEST(PackEndToEndTest, ThreeScrollsOfTheDefaultDatabase)
{
    InitUnitSystem();
    InitStandardDimValues();
    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();
    TvbkCompressorPackModel pack;
    for (const char* id : {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"}) {
        TvbkCompressorPolynomial* poly = db.FindCompPolyID("Copeland", id, false);
        ASSERT_NE(poly, nullptr) << id;
        AddMain(pack, Installed(*poly));
    }
    EXPECT_EQ(pack.RNumber(), "R404A");
    TTestCondition design = DefaultConditionMT();  // -10/40 degC
    pack.SetDesignCondition(design);
    ASSERT_EQ(pack.Condenser().CondenserType(), ctAirCooled);
    pack.StandardCondenser(0.0);
    pack.SetCheckEnvelope(false);

    ZavCycleCalcDelegate d(&pack);
    TCycleArgs a;  // Te -10, DTsh 10, no suction superheat, Tc 40, DTsc 2
    a.Cap = {100, 100, 0};
    a.TAmb = 25.0;
    a.CalcCondenser = true;
    a.Volt = pack.Compressor(0).CompressorPoly().Voltage();
    const TWarnings w = RunCycle(d, a);
    EXPECT_TRUE(w.Empty()) << w.Bits();
    TvbkPackResults r;
    d.StoreResults(r);
    EXPECT_GT(r.Qe, 0.0);
    EXPECT_GT(r.CondCap, 0.0);
    EXPECT_LE(r.CondCap, 1.0);
    EXPECT_GT(pack.Condenser().Capacity(), 0.0);
    EXPECT_NEAR(r.Qc, r.Qe + r.WComp - r.QComp, 1e-3 * r.Qc);
    EXPECT_EQ(r.CompCap, (std::vector<double>{100, 100, 0}));

    // The ladder of the three on/off compressors rises rung by rung.
    TvbkPackCapCombinationList ladder;
    ladder.CreateCombination(pack, d, ctSequential);
    ASSERT_EQ(ladder.Count(), 4);
    for (int k = 1; k < ladder.Count(); ++k)
        EXPECT_GT(ladder[k]->Qe, ladder[k - 1]->Qe) << k;
    EXPECT_EQ(ladder.Last()->CapComb, (TvbkCapCombination{100, 100, 100}));
}
