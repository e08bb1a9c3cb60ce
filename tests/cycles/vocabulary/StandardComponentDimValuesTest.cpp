/*
 * Checks the block of standard values that each thread holds: its defaults, its trip through an
 * ini file, the handling of unusable texts and its separation between threads. Three tables tie an
 * ini key to a member of TvbkStdValues and its default, so one loop can set, save, load or compare
 * the fields of one type. StdValues() gives the calling thread's live block, which outlasts a
 * test; the fixture therefore resets it before and after. LoadStdValues writes into that same
 * block, so a test that wants to compare with earlier values has to copy them first.
 */
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "Zav.Base.SafeIniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

struct FloatDefault {
    const char* Key;
    double TvbkStdValues::*Field;
    double Default;
};
struct StringDefault {
    const char* Key;
    std::string TvbkStdValues::*Field;
    const char* Default;
};
struct BoolDefault {
    const char* Key;
    bool TvbkStdValues::*Field;
    bool Default;
};

// The defaults of the settings' tables, key by key.
// 125 numbers, 3 strings, 3 flags, 1 control method
const FloatDefault kFloatDefaults[] = {
    {"StdPowerCosts", &TvbkStdValues::StdPowerCosts, 1},
    {"StdLifetime", &TvbkStdValues::StdLifetime, 10},
    {"StdInvestRate", &TvbkStdValues::StdInvestRate, 3},
    {"StdInflation", &TvbkStdValues::StdInflation, 2},
    {"StdCO2Release", &TvbkStdValues::StdCO2Release, 0.53},
    {"StdPowerCostsGas", &TvbkStdValues::StdPowerCostsGas, 1},
    {"StdPowerCostsOil", &TvbkStdValues::StdPowerCostsOil, 1},
    {"StdPowerCostsSolid", &TvbkStdValues::StdPowerCostsSolid, 1},
    {"StdCO2ReleaseGasBoiler", &TvbkStdValues::StdCO2ReleaseGasBoiler, 0.201},
    {"StdCO2ReleaseOilBoiler", &TvbkStdValues::StdCO2ReleaseOilBoiler, 0.279},
    {"StdCO2ReleaseSolidBoiler", &TvbkStdValues::StdCO2ReleaseSolidBoiler, 0.395},
    {"StdEfficiencyElectricBoiler", &TvbkStdValues::StdEfficiencyElectricBoiler, 0.97},
    {"StdEfficiencyGasBoiler", &TvbkStdValues::StdEfficiencyGasBoiler, 0.9},
    {"StdEfficiencyOilBoiler", &TvbkStdValues::StdEfficiencyOilBoiler, 0.85},
    {"StdEfficiencySolidBoiler", &TvbkStdValues::StdEfficiencySolidBoiler, 0.6},
    {"StdCondPumpPowerFraction", &TvbkStdValues::StdCondPumpPowerFraction, 0.15},
    {"StdCondFanDriveLossPct", &TvbkStdValues::StdCondFanDriveLossPct, 3},
    {"StdCondFanPowerSpeed", &TvbkStdValues::StdCondFanPowerSpeed, 2.8},
    {"StdCondUAPowerSpeed", &TvbkStdValues::StdCondUAPowerSpeed, 0.76},
    {"StdCondQcPctFanOffAC", &TvbkStdValues::StdCondQcPctFanOffAC, 4},
    {"StdCondWFanNomPctAC", &TvbkStdValues::StdCondWFanNomPctAC, 3},
    {"StdCondDTACSI", &TvbkStdValues::StdCondDTACSI, 12},
    {"StdCondWFanNomPctACTrans", &TvbkStdValues::StdCondWFanNomPctACTrans, 2},
    {"StdCondDTACTransSI", &TvbkStdValues::StdCondDTACTransSI, 8},
    {"StdCondDTgcoDimSI", &TvbkStdValues::StdCondDTgcoDimSI, 2},
    {"StdCondQcPctFanOffDC", &TvbkStdValues::StdCondQcPctFanOffDC, 4},
    {"StdCondWFanNomPctDC", &TvbkStdValues::StdCondWFanNomPctDC, 3},
    {"StdCondDTDCSI", &TvbkStdValues::StdCondDTDCSI, 17},
    {"StdCondWFanNomPctEC", &TvbkStdValues::StdCondWFanNomPctEC, 1.2},
    {"StdCondDTNomECSI", &TvbkStdValues::StdCondDTNomECSI, 8},
    {"StdCondTcNomECSI", &TvbkStdValues::StdCondTcNomECSI, 313.15},
    {"StdCondWFanNomPctCT", &TvbkStdValues::StdCondWFanNomPctCT, 1.5},
    {"StdCondLG", &TvbkStdValues::StdCondLG, 2},
    {"StdCondDTApproachTcTwiCTSI", &TvbkStdValues::StdCondDTApproachTcTwiCTSI, 2},
    {"StdCondDTWaterCTSI", &TvbkStdValues::StdCondDTWaterCTSI, 5},
    {"StdCondDTNomCTSI", &TvbkStdValues::StdCondDTNomCTSI, 15},
    {"StdCondMFill", &TvbkStdValues::StdCondMFill, -0.622},
    {"StdCondTcNomCTSI", &TvbkStdValues::StdCondTcNomCTSI, 310.15},
    {"StdCondWFanNomPctWC", &TvbkStdValues::StdCondWFanNomPctWC, 3},
    {"StdCondDTWaterSI", &TvbkStdValues::StdCondDTWaterSI, 5},
    {"StdCondQcPctFanOffHC", &TvbkStdValues::StdCondQcPctFanOffHC, 4},
    {"StdCondWFanNomPctHC", &TvbkStdValues::StdCondWFanNomPctHC, 3},
    {"StdCondDTHCSI", &TvbkStdValues::StdCondDTHCSI, 12},
    {"StdCondTempEffHC", &TvbkStdValues::StdCondTempEffHC, 0.75},
    {"StdCondTambMinHCSI", &TvbkStdValues::StdCondTambMinHCSI, 283.15},
    {"StdCondSFPHCSI", &TvbkStdValues::StdCondSFPHCSI, 419.9},
    {"StdHumPadUAPowerSpeedHC", &TvbkStdValues::StdHumPadUAPowerSpeedHC, 0.66},
    {"StdCondTempEffTambHCSI", &TvbkStdValues::StdCondTempEffTambHCSI, 298.15},
    {"StdCondTempEffRHHCSI", &TvbkStdValues::StdCondTempEffRHHCSI, 0.5},
    {"StdGCTambMinHCSI", &TvbkStdValues::StdGCTambMinHCSI, 290.15},
    {"StdFreeCoolQPctFanOffDC", &TvbkStdValues::StdFreeCoolQPctFanOffDC, 4},
    {"StdFreeCoolWFanNomPctDC", &TvbkStdValues::StdFreeCoolWFanNomPctDC, 3},
    {"StdFreeCoolDTDCSI", &TvbkStdValues::StdFreeCoolDTDCSI, 10},
    {"StdFreeCoolOnSI", &TvbkStdValues::StdFreeCoolOnSI, 279.15},
    {"StdFreeCoolOnContSI", &TvbkStdValues::StdFreeCoolOnContSI, 283.15},
    {"StdFreeCool100ContSI", &TvbkStdValues::StdFreeCool100ContSI, 279.15},
    {"StdEvapQePctFanOffAC", &TvbkStdValues::StdEvapQePctFanOffAC, 4},
    {"StdEvapQePctFanOffDC", &TvbkStdValues::StdEvapQePctFanOffDC, 4},
    {"StdEvapWFanNomPctAC", &TvbkStdValues::StdEvapWFanNomPctAC, 3},
    {"StdEvapWFanNomPctACTrans", &TvbkStdValues::StdEvapWFanNomPctACTrans, 2},
    {"StdEvapWFanNomPctDC", &TvbkStdValues::StdEvapWFanNomPctDC, 3},
    {"StdEvapWFanNomPctCT", &TvbkStdValues::StdEvapWFanNomPctCT, 3},
    {"StdEvapWFanNomPctEC", &TvbkStdValues::StdEvapWFanNomPctEC, 3},
    {"StdEvapWFanNomPctWC", &TvbkStdValues::StdEvapWFanNomPctWC, 3},
    {"StdEvapDTACSI", &TvbkStdValues::StdEvapDTACSI, 10},
    {"StdEvapDTWaterSI", &TvbkStdValues::StdEvapDTWaterSI, 5},
    {"StdEvapSupplyTempSI", &TvbkStdValues::StdEvapSupplyTempSI, 285.15},
    {"StdEvapSupplyTempLTSI", &TvbkStdValues::StdEvapSupplyTempLTSI, 253.15},
    {"StdTAmbAtDimQeSI", &TvbkStdValues::StdTAmbAtDimQeSI, 305.15},
    {"StdChangeByTambPctSI", &TvbkStdValues::StdChangeByTambPctSI, 1},
    {"StdTambLimitSI", &TvbkStdValues::StdTambLimitSI, 293.15},
    {"StdParallelMinRunTime", &TvbkStdValues::StdParallelMinRunTime, 100},
    {"StdDTshTotSI", &TvbkStdValues::StdDTshTotSI, 20},
    {"StdDTshNonUseSI", &TvbkStdValues::StdDTshNonUseSI, 10},
    {"StdEtaT", &TvbkStdValues::StdEtaT, 0},
    {"StdDTCascadeSI", &TvbkStdValues::StdDTCascadeSI, 5},
    {"StdPIntermediateSI", &TvbkStdValues::StdPIntermediateSI, 269.15},
    {"StdEtaInterm", &TvbkStdValues::StdEtaInterm, 0.8},
    {"StdDTshLiquidInjection", &TvbkStdValues::StdDTshLiquidInjection, 10},
    {"StdEjectorPLiftMinSI", &TvbkStdValues::StdEjectorPLiftMinSI, 300000},
    {"StdEjectorPowerLawExponent", &TvbkStdValues::StdEjectorPowerLawExponent, 0.8},
    {"StdEjectorDTLiftSI", &TvbkStdValues::StdEjectorDTLiftSI, 6},
    {"StdEjectorDTLiftHPSI", &TvbkStdValues::StdEjectorDTLiftHPSI, 10},
    {"StdEjectorEntrainment", &TvbkStdValues::StdEjectorEntrainment, 0.5},
    {"StdDTReceiverTeSI", &TvbkStdValues::StdDTReceiverTeSI, 5},
    {"StdTcTAmbAlphaSub", &TvbkStdValues::StdTcTAmbAlphaSub, 1},
    {"StdDTcTAmbBetaSubSI", &TvbkStdValues::StdDTcTAmbBetaSubSI, 9},
    {"StdTcConstSI", &TvbkStdValues::StdTcConstSI, 303.15},
    {"StdTcMinSubSI", &TvbkStdValues::StdTcMinSubSI, 293.15},
    {"StdDTscSubSI", &TvbkStdValues::StdDTscSubSI, 2},
    {"StdTcTAmbAlphaTrans", &TvbkStdValues::StdTcTAmbAlphaTrans, 1},
    {"StdDTcTAmbBetaTransSI", &TvbkStdValues::StdDTcTAmbBetaTransSI, 7},
    {"StdTcMinTransSI", &TvbkStdValues::StdTcMinTransSI, 283.15},
    {"StdDTscTransSI", &TvbkStdValues::StdDTscTransSI, 2},
    {"StdT_tc_minSI", &TvbkStdValues::StdT_tc_minSI, 302.15},
    {"StdT_sc_maxSI", &TvbkStdValues::StdT_sc_maxSI, 299.15},
    {"StdTC_factor_1", &TvbkStdValues::StdTC_factor_1, 2.6},
    {"StdTC_factor_2", &TvbkStdValues::StdTC_factor_2, 0},
    {"StdDTgco_transSI", &TvbkStdValues::StdDTgco_transSI, 2},
    {"StdDTeTAmbBetaHPSI", &TvbkStdValues::StdDTeTAmbBetaHPSI, 9},
    {"StdTeConstHPSI", &TvbkStdValues::StdTeConstHPSI, 273.15},
    {"StdMTTeConstHPSI", &TvbkStdValues::StdMTTeConstHPSI, 293.15},
    {"StdTeMaxHPSI", &TvbkStdValues::StdTeMaxHPSI, 288.15},
    {"StdDTshTotHPSI", &TvbkStdValues::StdDTshTotHPSI, 10},
    {"StdDTshNonUseHPSI", &TvbkStdValues::StdDTshNonUseHPSI, 2},
    {"StdEtaTHP", &TvbkStdValues::StdEtaTHP, 0.4},
    {"StdEvapDTWaterHPSI", &TvbkStdValues::StdEvapDTWaterHPSI, 10},
    {"StdEvapDTAirHPSI", &TvbkStdValues::StdEvapDTAirHPSI, 15},
    {"StdEvapWNomPctHP", &TvbkStdValues::StdEvapWNomPctHP, 3},
    {"StdEvapTempEffHP", &TvbkStdValues::StdEvapTempEffHP, 0.6},
    {"StdTAmbMeanAtDimQcHPSI", &TvbkStdValues::StdTAmbMeanAtDimQcHPSI, 261.15},
    {"StdChangeByTambMeanPctHPSI", &TvbkStdValues::StdChangeByTambMeanPctHPSI, 4},
    {"StdTambMeanLimitHPSI", &TvbkStdValues::StdTambMeanLimitHPSI, 286.15},
    {"StdCondSupplyTempHPSI", &TvbkStdValues::StdCondSupplyTempHPSI, 303.15},
    {"StdCondSupplyTempHPDaySI", &TvbkStdValues::StdCondSupplyTempHPDaySI, 303.15},
    {"StdCondSupplyTempHPNightSI", &TvbkStdValues::StdCondSupplyTempHPNightSI, 298.15},
    {"StdCondDTWaterHPSI", &TvbkStdValues::StdCondDTWaterHPSI, 5},
    {"StdCondDTsecWaterHPSI", &TvbkStdValues::StdCondDTsecWaterHPSI, 40},
    {"StdDTgoHPSI", &TvbkStdValues::StdDTgoHPSI, 3},
    {"StdCondSupplyTempWaterHPSI", &TvbkStdValues::StdCondSupplyTempWaterHPSI, 343.15},
    {"StdCondReturnTempWaterHPSI", &TvbkStdValues::StdCondReturnTempWaterHPSI, 303.15},
    {"StdPgcMinTransHPSI", &TvbkStdValues::StdPgcMinTransHPSI, 7500000},
    {"StdTReceiverCstHPSI", &TvbkStdValues::StdTReceiverCstHPSI, 288.15},
    {"StdTSourceWaterHPSI", &TvbkStdValues::StdTSourceWaterHPSI, 285.15},
    {"StdDTSourceMaxHPSI", &TvbkStdValues::StdDTSourceMaxHPSI, 6},
};
// The round trip appends an x to these, for example EURx, so a loaded string cannot be mistaken
// for a default.
const StringDefault kStringDefaults[] = {
    {"StdCurrency", &TvbkStdValues::StdCurrency, "EUR"},
    {"DefaultRNumber", &TvbkStdValues::DefaultRNumber, "R404A"},
    {"DefaultHPRNumber", &TvbkStdValues::DefaultHPRNumber, "R134a"},
};
// All three defaults are false, the same as in a zero-filled block. These rows alone cannot tell
// an initialised block from an empty one; the numbers and strings do that.
const BoolDefault kBoolDefaults[] = {
    {"StdSpeedCtrlFans", &TvbkStdValues::StdSpeedCtrlFans, false},
    {"StdSpeedCtrlPump", &TvbkStdValues::StdSpeedCtrlPump, false},
    {"StdSpeedCtrlFansHP", &TvbkStdValues::StdSpeedCtrlFansHP, false},
};

// Puts the defaults into the main thread's block around each test. The reset in TearDown matters
// as much as the one in SetUp, because the block is not part of the fixture and would carry
// changed values into tests that do not use this class.
class StdValuesTest : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
    void TearDown() override { InitStdValues(); }

    // GoogleTest builds a new fixture object for each test, so dir is new as well. Building the
    // path does not create the file; that is left to the ini object that writes to it.
    std::filesystem::path IniPath() const { return dir / "Quelvor.ini"; }
    testsupport::TempDir dir;
};

// Numbers are compared exactly, without a tolerance: a default has to be the very double its
// literal gives, and a converted value that is off in the last bit fails. The key in the message
// is what identifies the row, since the line number is the same for the whole table.
void ExpectDefaults(const TvbkStdValues& v)
{
    for (const FloatDefault& d : kFloatDefaults)
        EXPECT_EQ(v.*d.Field, d.Default) << d.Key;
    for (const StringDefault& d : kStringDefaults)
        EXPECT_EQ(v.*d.Field, d.Default) << d.Key;
    for (const BoolDefault& d : kBoolDefaults)
        EXPECT_EQ(v.*d.Field, d.Default) << d.Key;
    // The control method is an enumerator and fits none of the three tables, so it is handled by
    // hand here and in the round trip.
    EXPECT_EQ(v.StdTcCtrl, cmCst);
}

}  // namespace

// Nothing here sets the block: the program's start did.
TEST(StdValuesAtStart, MainThreadHoldsTheDefaults)
{
    // This is a plain TEST in a suite of its own, because the fixture's SetUp would fill in the
    // defaults and hide a start that did not. It also stands ahead of the fixture's tests: after
    // their TearDown the block holds the defaults in any case.
    ExpectDefaults(StdValues());
}

TEST_F(StdValuesTest, TheTablesHold132Values)
{
    // The extra 1 is StdTcCtrl: 125 + 3 + 3 + 1 = 132. A setting that raises StdValueCount must
    // also get a row in a table, or this fails and reminds the maintainer that the other tests do
    // not cover it.
    EXPECT_EQ(std::size(kFloatDefaults) + std::size(kStringDefaults) + std::size(kBoolDefaults) + 1,
              static_cast<size_t>(StdValueCount));
}

TEST_F(StdValuesTest, MainThreadStartsWithTheDefaultsAndAFileWithoutTheSectionKeepsThem)
{
    ExpectDefaults(DefaultStdValues());
    ExpectDefaults(StdValues());
    // These two values must be gone after the load. A missing key means the default, not the value
    // the block held before, so 99.0 goes back to 12 and CHF to EUR.
    StdValues().StdCondDTACSI = 99.0;
    StdValues().StdCurrency = "CHF";
    TvbkSafeIniFile ini(IniPath().string());
    ini.WriteString("General", "Language", "de");
    LoadStdValues(ini);
    ExpectDefaults(StdValues());
}

TEST_F(StdValuesTest, SaveThenLoadRoundTripsEveryKey)
{
    TvbkStdValues& v = StdValues();
    // The offset grows by a third with each row: the first value becomes 1 + 0.25 = 1.25, the
    // second 10 + 0.5833... Most of these have no short decimal form, so the exact comparison
    // below passes only if the file keeps enough digits. Differing offsets also help to expose two
    // keys that are mixed up.
    double offset = 0.25;
    for (const FloatDefault& d : kFloatDefaults) {
        v.*d.Field = d.Default + offset;
        offset += 1.0 / 3.0;
    }
    for (const StringDefault& d : kStringDefaults)
        v.*d.Field = std::string(d.Default) + "x";
    for (const BoolDefault& d : kBoolDefaults)
        v.*d.Field = !d.Default;
    v.StdTcCtrl = cmOptIntermP;
    // This has to be a copy. v refers to the live block, which InitStdValues and LoadStdValues
    // overwrite below, so comparing v with itself would prove nothing.
    const TvbkStdValues saved = v;
    {
        // The writer is flushed and destroyed before a second object opens the same path, so the
        // values read back have to come from the file and not from the memory of this object.
        TvbkSafeIniFile ini(IniPath().string());
        SaveStdValues(ini);
        ini.UpdateFile();
    }
    // Without this reset the block would still hold the saved values, and a load that did nothing
    // would pass.
    InitStdValues();
    TvbkSafeIniFile ini(IniPath().string());
    // Looks up each key by its literal name. A key misspelt in the same way in saving and loading
    // would survive the round trip but would not be found here.
    for (const FloatDefault& d : kFloatDefaults)
        EXPECT_TRUE(ini.ValueExists("StdValues", d.Key)) << d.Key;
    LoadStdValues(ini);
    for (const FloatDefault& d : kFloatDefaults)
        EXPECT_EQ(v.*d.Field, saved.*d.Field) << d.Key;
    for (const StringDefault& d : kStringDefaults)
        EXPECT_EQ(v.*d.Field, saved.*d.Field) << d.Key;
    for (const BoolDefault& d : kBoolDefaults)
        EXPECT_EQ(v.*d.Field, saved.*d.Field) << d.Key;
    EXPECT_EQ(v.StdTcCtrl, cmOptIntermP);
    // Shows that the saved value really differs from the default of 15, so the next check cannot
    // be met by a load that fell back to it.
    EXPECT_NE(saved.StdEvapDTAirHPSI, 15.0);
    EXPECT_EQ(v.StdEvapDTAirHPSI, saved.StdEvapDTAirHPSI);
    // The method is stored as its ordinal, 5. The fallback of -1 would show up if the key were
    // absent.
    EXPECT_EQ(ini.ReadInteger("StdValues", "StdTcCtrl", -1), 5);
}

TEST_F(StdValuesTest, NonUsefulHeatPumpSuperheatRule)
{
    struct Case {
        const char* NonUse;
        const char* Tot;
        const char* Beta;
        double Expected;
    };
    // A non-useful superheat below 0.1 is replaced by the default of 2 when the total is greater
    // than the beta value. With 0, 10 and 9 the total is greater, so 2 results; with 0, 10 and 12,
    // or with 9 and 9, it is not and the 0 stays. The value 0.05 still counts as too small, while
    // 0.1 is kept, which fixes the limit itself as allowed.
    const Case cases[] = {
        {"0", "10", "9", 2.0},
        {"0", "10", "12", 0.0},
        {"0.05", "10", "9", 2.0},
        {"0.1", "10", "9", 0.1},
        {"0", "9", "9", 0.0},
    };
    for (const Case& c : cases) {
        // Each row gets a file of its own, the first 0109.ini and the last 099.ini, so no key is
        // left over from the row before.
        TvbkSafeIniFile ini((dir / (std::string(c.NonUse) + c.Tot + c.Beta + ".ini")).string());
        ini.WriteString("StdValues", "StdDTshNonUseHPSI", c.NonUse);
        ini.WriteString("StdValues", "StdDTshTotHPSI", c.Tot);
        ini.WriteString("StdValues", "StdDTeTAmbBetaHPSI", c.Beta);
        LoadStdValues(ini);
        EXPECT_EQ(StdValues().StdDTshNonUseHPSI, c.Expected) << c.NonUse << " " << c.Tot << " " << c.Beta;
    }
}

TEST_F(StdValuesTest, TextsThatDoNotConvertGiveTheDefaults)
{
    TvbkSafeIniFile ini(IniPath().string());
    // Comma and point are both taken as the decimal separator, even within one file: these two
    // lines each give 12.5 and are the ones here that do convert.
    ini.WriteString("StdValues", "StdCondDTACSI", "12,5");
    ini.WriteString("StdValues", "StdCondDTDCSI", "12.5");
    ini.WriteString("StdValues", "StdCondLG", "abc");
    // Too large for a double in either direction. The result must be the default, not an infinity
    // that would spread through later calculations.
    ini.WriteString("StdValues", "StdCondSFPHCSI", "1e999");
    ini.WriteString("StdValues", "StdCondMFill", "-1e999");
    ini.WriteString("StdValues", "StdLifetime", "");
    ini.WriteString("StdValues", "StdTcCtrl", "9");
    ini.WriteString("StdValues", "StdSpeedCtrlFans", "yes");
    LoadStdValues(ini);
    const TvbkStdValues& v = StdValues();
    EXPECT_EQ(v.StdCondDTACSI, 12.5);
    EXPECT_EQ(v.StdCondDTDCSI, 12.5);
    EXPECT_EQ(v.StdCondLG, 2.0);
    EXPECT_EQ(v.StdCondSFPHCSI, 419.9);
    EXPECT_EQ(v.StdCondMFill, -0.622);
    EXPECT_EQ(v.StdLifetime, 10.0);
    EXPECT_EQ(v.StdTcCtrl, cmCst);
    EXPECT_FALSE(v.StdSpeedCtrlFans);

    for (const char* text : {"-1", "7", "abc"}) {
        ini.WriteString("StdValues", "StdTcCtrl", text);
        // Set to another method first, so that cmCst can only come from the load. The texts -1 and
        // 7 lie just outside the accepted range, whose upper end, 6, is tried after the loop.
        StdValues().StdTcCtrl = cmTAmb;
        LoadStdValues(ini);
        EXPECT_EQ(StdValues().StdTcCtrl, cmCst) << text;
    }
    ini.WriteString("StdValues", "StdTcCtrl", "6");
    LoadStdValues(ini);
    EXPECT_EQ(StdValues().StdTcCtrl, cmOptIntermT);
}

TEST_F(StdValuesTest, EachThreadHasItsOwnBlockUntilItTakesOneOver)
{
    StdValues().StdCondDTACSI = 14.0;
    const TvbkStdValues mine = StdValues();
    // Start values that differ from the expected 0.0, 14.0 and empty string, so a result the
    // worker never wrote is noticed.
    double seenBefore = -1.0, seenAfter = -1.0;
    std::string currencyBefore = "unset";
    std::thread worker([&] {
        // A new thread's block is zero-filled: it reads 0 and an empty currency, neither the
        // defaults of 12 and EUR nor the main thread's 14. A worker must therefore take a block
        // over with SetStdValues before it calculates with these settings.
        seenBefore = StdValues().StdCondDTACSI;
        currencyBefore = StdValues().StdCurrency;
        SetStdValues(mine);
        seenAfter = StdValues().StdCondDTACSI;
        StdValues().StdCondDTACSI = 20.0;
    });
    // The worker writes to local variables captured by reference; only after the join may they be
    // read here.
    worker.join();
    EXPECT_EQ(seenBefore, 0.0);
    EXPECT_EQ(currencyBefore, "");
    EXPECT_EQ(seenAfter, 14.0);
    // The worker's 20.0 went into its own block, so SetStdValues copies the values and does not
    // link the two threads.
    EXPECT_EQ(StdValues().StdCondDTACSI, 14.0);
}
