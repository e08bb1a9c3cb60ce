/*
 * Exercises the records that describe a plant's discharge side: condenser designs, condenser and
 * gas-cooler controls, and the base record that holds a condenser type and a control. The tests
 * take a record through saving and loading, through Assign between equal and different classes,
 * and, for designs, through SetDesignValuesOf into a condenser model. Expected keys come mostly
 * from shared key tables, so a table and its record have to change together. Standard values are
 * process-wide state that loading consults, so the fixture initialises them before a test builds
 * its records.
 */
#include "Zav.DischargeSide.Types.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Condenser.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "IniSectionHelpers.h"
#include "PackSideKeyTables.inc"
#include "PackSideTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The reset runs per test and not once per suite, because one test below switches StdSpeedCtrlFans
// on, and that change would outlive its body.
class DischargeSideTypes : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
};

// The keys every condenser design writes before its own.
std::vector<std::string> DesignKeys(std::vector<std::string> RowKeysInOrder)
{
    // NonStandard is a plain bool without a GetSIValue, so the value tables have no row for it and
    // its key is merged in here, placed relative to QcNom.
    return WithKeys(std::move(RowKeysInOrder), "QcNom", {"NonStandardCond"});
}

}  // namespace

// Class is pasted into the test name and into ZAV_KEY_TABLE_, so a design can be listed only if a
// key table with exactly its name exists. The key lists are compared as ordered vectors: a key
// written in a different position fails just like a missing one. Designs expose their values
// through accessor functions, hence ZAV_ACCESSOR_ROW, where the controls further down use
// ZAV_MEMBER_ROW.
#define ZAV_DESIGN_KEYS_TEST(Class)                                                         \
    TEST_F(DischargeSideTypes, Class##StoresEveryValueUnderItsKey)                          \
    {                                                                                       \
        using Rec = Class;                                                                  \
        const std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_##Class(ZAV_ACCESSOR_ROW)}; \
        CheckValueKeys(rows, Make<Rec>);                                                    \
        EXPECT_EQ(SavedKeys(Rec{}), DesignKeys(RowKeys(rows)));                             \
    }

// Each line expands to a complete test; the second one becomes
// TvbkDryCoolerDesignStoresEveryValueUnderItsKey.
ZAV_DESIGN_KEYS_TEST(TvbkAirCooledCondenserDesign)
ZAV_DESIGN_KEYS_TEST(TvbkDryCoolerDesign)
ZAV_DESIGN_KEYS_TEST(TvbkFreeCoolerDesign)
ZAV_DESIGN_KEYS_TEST(TvbkHybridCoolerDesign)
ZAV_DESIGN_KEYS_TEST(TvbkEvaporativeCondenserDesign)
ZAV_DESIGN_KEYS_TEST(TvbkCoolingTowerDesign)
ZAV_DESIGN_KEYS_TEST(TvbkWaterCooledCondenserDesign)
ZAV_DESIGN_KEYS_TEST(TAdvancedWaterCooledCondenserDesign)
ZAV_DESIGN_KEYS_TEST(TvbkAirCooledCondenserDesignHP)

TEST_F(DischargeSideTypes, PresetsFallBackToTheirDefaultsWhenTheKeyIsMissing)
{
    TvbkBinaryIniFile ini(false);
    // The section exists and holds one key, so the fallbacks below are decided key by key and not
    // by a missing section. QNom() is the accessor that reads QcNom.
    ini.WriteFloat("S", "QcNom", 1000.0);

    // The start value and the load fallback are separate numbers. DTNom starts at 12 but becomes 0
    // when its key is absent, while DT_0 falls back to 12.
    TvbkAirCooledCondenserDesign air;
    EXPECT_EQ(air.DTNom().GetSIValue(), 12.0);
    air.LoadFromIni(ini, "S");
    EXPECT_EQ(air.DTNom().GetSIValue(), 0.0);
    EXPECT_EQ(air.DT_0().GetSIValue(), 12.0);

    // Here too the two defaults differ: a new tower has 310.15 K (37 °C), and a load without the
    // key gives 313.15 K (40 °C). Making them equal would change either new records or the reading
    // of files without the key.
    TvbkCoolingTowerDesign tower;
    EXPECT_EQ(tower.TcNom().GetSIValue(), 310.15);
    tower.LoadFromIni(ini, "S");
    EXPECT_EQ(tower.TcNom().GetSIValue(), 313.15);
    EXPECT_EQ(tower.QNom().GetSIValue(), 1000.0);
}

TEST_F(DischargeSideTypes, NonStandardIsStoredAsNonStandardCond)
{
    TvbkHybridCoolerDesign design;
    design.NonStandard = true;
    TvbkBinaryIniFile ini(false);
    design.SaveToIni(ini, "S");
    // The false passed as default makes a missing or differently named key fail the check.
    EXPECT_TRUE(ini.ReadBool("S", "NonStandardCond", false));
    TvbkHybridCoolerDesign back;
    back.LoadFromIni(ini, "S");
    EXPECT_TRUE(back.NonStandard);
    TvbkBinaryIniFile empty(false);
    // The flag in this object is already true, so the check passes only if loading writes the
    // default for an absent key instead of leaving the field alone.
    back.LoadFromIni(empty, "S");
    EXPECT_FALSE(back.NonStandard);
}

TEST_F(DischargeSideTypes, WaterProfileIsAConstantDailyTemperatureProfileInItsOwnSubsection)
{
    TvbkWaterCooledCondenserDesign design;
    const TvbkGenericProfile& p = design.Profile();
    EXPECT_EQ(p.ProfileKind(), TProfileKind::pkTemperature);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
    EXPECT_EQ(p.Duration(), 1);
    EXPECT_EQ(p.IntervalUnit(), TIntervalUnit::iuHour);
    EXPECT_EQ(p.Interval(), 1);
    EXPECT_FALSE(p.Relative());
    EXPECT_TRUE(p.ConstantProfile());
    EXPECT_EQ(p.ConstValue().GetSIValue(), 0.0);
    EXPECT_FALSE(p.WeekVary());
    // The temperature in use sits in DimValue, 293.15 K or 20 °C; ConstValue stays 0 even though
    // the profile is marked constant.
    EXPECT_EQ(p.DimValue().GetSIValue(), 293.15);
    EXPECT_FALSE(p.NonRelativeUnit().empty());

    design.Profile().DimValue().SetSIValue(288.15);
    TvbkBinaryIniFile ini(false);
    design.SaveToIni(ini, "Cond");
    // The subsection name is the record's section plus "_WaterProfile", which keeps the profiles
    // of several records in one file apart.
    EXPECT_TRUE(ini.SectionExists("Cond_WaterProfile"));
    TvbkWaterCooledCondenserDesign back;
    back.LoadFromIni(ini, "Cond");
    EXPECT_EQ(back.Profile().DimValue().GetSIValue(), 288.15);

    // Assign has to carry the nested profile along with the plain values; a record that kept its
    // own would still show 293.15 here.
    TvbkWaterCooledCondenserDesign copy;
    copy.Assign(design);
    EXPECT_EQ(copy.Profile().DimValue().GetSIValue(), 288.15);
}

TEST_F(DischargeSideTypes, AssignCopiesBaseAndOwnValuesAndRefusesAnotherClassAfterTheBase)
{
    TvbkHybridCoolerDesign source;
    source.NonStandard = true;
    source.QNom().SetSIValue(50000.0);
    source.DTNom().SetSIValue(9.0);
    source.WFanNom().SetSIValue(700.0);
    source.WPumpNom().SetSIValue(80.0);
    source.DT_0().SetSIValue(11.0);
    source.Qc_0().SetSIValue(2000.0);
    source.TempEff().SetSIValue(0.6);
    source.TambMin().SetSIValue(285.15);
    source.VairNom().SetSIValue(3.5);
    TvbkHybridCoolerDesign copy;
    copy.Assign(source);
    TvbkBinaryIniFile a(false), b(false);
    source.SaveToIni(a, "S");
    copy.SaveToIni(b, "S");
    // Comparing the complete saved images also covers stored values that the test does not name,
    // provided the source differs from a fresh record in them.
    EXPECT_EQ(Bytes(a), Bytes(b));

    // A cooling tower from an evaporative condenser: the parent part is
    // copied, the tower's own value stays.
    TvbkEvaporativeCondenserDesign evap;
    evap.QNom().SetSIValue(1234.0);
    evap.TcNom().SetSIValue(315.15);
    TvbkCoolingTowerDesign tower;
    tower.LGNom().SetSIValue(1.7);
    // The throw does not undo the base copy. QNom and TcNom already hold 1234 and 315.15 when the
    // exception arrives, so code that catches it is left with a mixed record.
    EXPECT_THROW(tower.Assign(evap), EInvalidCast);
    EXPECT_EQ(tower.QNom().GetSIValue(), 1234.0);
    EXPECT_EQ(tower.TcNom().GetSIValue(), 315.15);
    EXPECT_EQ(tower.LGNom().GetSIValue(), 1.7);

    TvbkAirCooledCondenserDesign air;
    air.DT_0().SetSIValue(14.0);
    TvbkEvaporativeCondenserDesign sibling;
    // Having a common base is not enough: neither of these two classes is derived from the other,
    // so the source is refused.
    EXPECT_THROW(sibling.Assign(air), EInvalidCast);
    // A dry-cooler design is an air-cooled design.
    TvbkAirCooledCondenserDesign fromDry;
    // Assign accepts a source whose class is derived from the target's. Nothing was set on the
    // temporary, so 17 is the dry cooler's own start value arriving in the air-cooled record.
    fromDry.Assign(TvbkDryCoolerDesign{});
    EXPECT_EQ(fromDry.DT_0().GetSIValue(), 17.0);
}

// ---- controls --------------------------------------------------------------------

TEST_F(DischargeSideTypes, CondenserCtrlStoresEveryKeyAndValidatesItsMethod)
{
    using Rec = TvbkCondenserCtrl;
    // The base class rows and the class's own rows are joined without a comma between the two
    // macros, so each table row has to bring its trailing comma itself.
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkBasicCondenserCtrl(ZAV_MEMBER_ROW)
                                            ZAV_KEY_TABLE_TvbkCondenserCtrl(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>);
    // The two flags and the control method are not dimensioned values, so they are missing from
    // the tables and are added by hand.
    EXPECT_EQ(SavedKeys(Rec{}),
              WithKeys(RowKeys(rows), "TcConst", {"SpeedCtrlFans", "SpeedCtrlPump", "TcCtrl"}));

    Rec ctrl;
    ctrl.TcCtrl = cmOptIntermT;
    ctrl.SpeedCtrlFans = true;
    ctrl.SpeedCtrlPump = true;
    TvbkBinaryIniFile ini(false);
    ctrl.SaveToIni(ini, "S");
    // The method is stored as its enum number, so renumbering the enum would change what existing
    // files mean. Number 6 is accepted here and 7 is rejected below, which puts the upper limit
    // between them.
    EXPECT_EQ(ini.ReadInteger("S", "TcCtrl", -1), 6);
    Rec back;
    back.LoadFromIni(ini, "S");
    EXPECT_EQ(back.TcCtrl, cmOptIntermT);
    EXPECT_TRUE(back.SpeedCtrlFans);
    EXPECT_TRUE(back.SpeedCtrlPump);

    // Absent keys: "TcCtrl" 0 and the standard speed-control flags, which
    // are read at load time.
    StdValues().StdSpeedCtrlFans = true;
    TvbkBinaryIniFile empty(false);
    // Both flags are true before this load. The pump flag turning false is what shows that old
    // contents are overwritten; the fan flag is true because of the standard value set above.
    back.LoadFromIni(empty, "S");
    EXPECT_EQ(back.TcCtrl, cmCst);
    EXPECT_TRUE(back.SpeedCtrlFans);
    EXPECT_FALSE(back.SpeedCtrlPump);

    // The values lie just below, just above and far beyond the valid range. They are replaced by
    // cmCst and not clamped, since clamping would turn 7 into 6. Starting from cmTAmb makes the
    // replacement visible.
    for (int stored : {-1, 7, 255}) {
        TvbkBinaryIniFile damaged(false);
        damaged.WriteInteger("S", "TcCtrl", stored);
        Rec loaded;
        loaded.TcCtrl = cmTAmb;
        loaded.LoadFromIni(damaged, "S");
        EXPECT_EQ(loaded.TcCtrl, cmCst) << stored;
    }
}

TEST_F(DischargeSideTypes, GasCoolerCtrlHasTranscriticalDefaultsAndStoresEveryKey)
{
    using Rec = TvbkGasCoolerCtrl;
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkGasCoolerCtrl(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>);
    Rec ctrl;
    EXPECT_EQ(ctrl.TcTAmbAlpha.GetSIValue(), 1.0);
    EXPECT_EQ(ctrl.TcTAmbBeta.GetSIValue(), 7.0);
    EXPECT_EQ(ctrl.DTsc.GetSIValue(), 2.0);
    EXPECT_EQ(ctrl.TcMin.GetSIValue(), 283.15);
    // The order is written out because it is part of the check: the speed flags come between DTsc
    // and T_tc_min, and the two methods come last. There is no TcCtrl key, which belongs to the
    // condenser control.
    EXPECT_EQ(SavedKeys(ctrl),
              (std::vector<std::string>{"TcTAmbAlpha", "TcTAmbBeta", "TcMin", "DTsc", "SpeedCtrlFans",
                                        "SpeedCtrlPump", "T_tc_min", "T_sc_max", "TC_factor_1", "TC_factor_2",
                                        "DTgco_trans", "TcCtrlSc", "TgoCtrlTc"}));

    TvbkBinaryIniFile empty(false);
    // Both methods are moved off their defaults first, so the load has to restore them.
    ctrl.TcCtrlSc = cmCst;
    ctrl.TgoCtrlTc = cmCst;
    ctrl.LoadFromIni(empty, "S");
    EXPECT_EQ(ctrl.TcCtrlSc, cmTAmb);
    EXPECT_EQ(ctrl.TgoCtrlTc, cmFanWithComp);
    EXPECT_EQ(ctrl.TcTAmbBeta.GetSIValue(), 7.0);

    TvbkBinaryIniFile damaged(false);
    // Unlike the condenser control, which falls back to cmCst, each field here has its own
    // fallback: 9 becomes cmTAmb and -3 becomes cmFanWithComp.
    damaged.WriteInteger("S", "TcCtrlSc", 9);
    damaged.WriteInteger("S", "TgoCtrlTc", -3);
    ctrl.LoadFromIni(damaged, "S");
    EXPECT_EQ(ctrl.TcCtrlSc, cmTAmb);
    EXPECT_EQ(ctrl.TgoCtrlTc, cmFanWithComp);
}

TEST_F(DischargeSideTypes, GasCoolerCtrlKeepsPolyParamsAndPressureLimitsOutOfTheFile)
{
    const TTransPolyParams expected{29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017};
    TvbkGasCoolerCtrl source;
    EXPECT_EQ(source.PolyParams, expected);
    EXPECT_EQ(source.PMaxReceiver.GetSIValue(), 0.0);
    EXPECT_EQ(source.PMaxGasCooler.GetSIValue(), 0.0);

    // The limits are set before saving, so the zeros in the loaded record show that they were not
    // written. Whoever loads a control has to supply them again.
    source.PMaxReceiver.SetSIValue(4.5e6);
    source.PMaxGasCooler.SetSIValue(1.2e7);
    TvbkBinaryIniFile ini(false);
    source.SaveToIni(ini, "S");
    TvbkGasCoolerCtrl loaded;
    loaded.LoadFromIni(ini, "S");
    EXPECT_EQ(loaded.PolyParams, expected);
    EXPECT_EQ(loaded.PMaxReceiver.GetSIValue(), 0.0);
    EXPECT_EQ(loaded.PMaxGasCooler.GetSIValue(), 0.0);

    // Assign is wider than the file: it copies the polynomial coefficients, but it leaves out the
    // two pressure limits as well.
    source.PolyParams[3] = 0.2;
    source.TcCtrlSc = cmFanWithComp;
    source.TgoCtrlTc = cmTAmb;
    source.T_sc_max.SetSIValue(300.15);
    TvbkGasCoolerCtrl copy;
    // A third number tells the outcomes apart: 3.0e6 means kept, 4.5e6 would mean copied and 0
    // would mean reset.
    copy.PMaxReceiver.SetSIValue(3.0e6);
    copy.Assign(source);
    EXPECT_EQ(copy.PolyParams[3], 0.2);
    EXPECT_EQ(copy.TcCtrlSc, cmFanWithComp);
    EXPECT_EQ(copy.TgoCtrlTc, cmTAmb);
    EXPECT_EQ(copy.T_sc_max.GetSIValue(), 300.15);
    EXPECT_EQ(copy.PMaxReceiver.GetSIValue(), 3.0e6);
    EXPECT_EQ(copy.PMaxGasCooler.GetSIValue(), 0.0);
}

TEST_F(DischargeSideTypes, ControlsOfAnotherClassAreRefusedAfterTheCommonPart)
{
    TvbkGasCoolerCtrl gasCooler;
    gasCooler.TcMin.SetSIValue(280.15);
    gasCooler.SpeedCtrlFans = true;
    TvbkCondenserCtrl condenser;
    condenser.TcConst.SetSIValue(308.15);
    condenser.TcCtrl = cmTAmb;
    // TcMin and the speed flags belong to the shared base and are copied before the throw; TcConst
    // and TcCtrl are the condenser's own and keep their values.
    EXPECT_THROW(condenser.Assign(gasCooler), EInvalidCast);
    EXPECT_EQ(condenser.TcMin.GetSIValue(), 280.15);
    EXPECT_TRUE(condenser.SpeedCtrlFans);
    EXPECT_EQ(condenser.TcConst.GetSIValue(), 308.15);
    EXPECT_EQ(condenser.TcCtrl, cmTAmb);

    EXPECT_THROW(gasCooler.Assign(TvbkCondenserCtrl{}), EInvalidCast);
}

// ---- mapping onto the models --------------------------------------------------------

TEST_F(DischargeSideTypes, EachDesignWritesItsValuesIntoItsModel)
{
    {
        // The numbers within a block differ from one another, so two values swapped on their way
        // into the model are noticed.
        TvbkAirCooledCondenserDesign d;
        d.DT_0().SetSIValue(13.0);
        d.Qc_0().SetSIValue(900.0);
        d.DTNom().SetSIValue(11.0);
        d.QNom().SetSIValue(30000.0);
        d.WFanNom().SetSIValue(600.0);
        TvbkAirCooledCondenser m;
        d.SetDesignValuesOf(m);
        EXPECT_EQ(m.DT_0(), 13.0);
        EXPECT_EQ(m.Qc_0(), 900.0);
        EXPECT_EQ(m.DTNom(), 11.0);
        EXPECT_EQ(m.QNom(), 30000.0);
        EXPECT_EQ(m.WFanNom(), 600.0);
    }
    {
        TvbkDryCoolerDesign d;
        d.QNom().SetSIValue(20000.0);
        d.WFanNom().SetSIValue(400.0);
        d.WPumpNom().SetSIValue(150.0);
        TvbkDryCooler m;
        d.SetDesignValuesOf(m);
        // Neither difference was set, so both show the dry cooler's start value of 17.
        EXPECT_EQ(m.DT_0(), 17.0);
        EXPECT_EQ(m.DTNom(), 17.0);
        EXPECT_EQ(m.WFanNom(), 400.0);
        EXPECT_EQ(m.WPumpNom(), 150.0);
    }
    {
        TvbkEvaporativeCondenserDesign d;
        d.TcNom().SetSIValue(311.15);
        d.QNom().SetSIValue(40000.0);
        d.WFanNom().SetSIValue(500.0);
        d.WPumpNom().SetSIValue(90.0);
        TvbkEvaporativeCondenser m;
        d.SetDesignValuesOf(m);
        // The record holds kelvin and the model degrees Celsius: 311.15 - 273.15 = 38. The
        // subtraction can round, hence the tolerance, while values passed on unconverted are
        // compared exactly.
        EXPECT_NEAR(m.TcNom, 38.0, 1e-9);
        EXPECT_EQ(m.DTNom, 8.0);
        EXPECT_EQ(m.QNom(), 40000.0);
        EXPECT_EQ(m.WFanNom(), 500.0);
        EXPECT_EQ(m.WPumpNom(), 90.0);
    }
    {
        TvbkCoolingTowerDesign d;
        d.LGNom().SetSIValue(1.8);
        d.QNom().SetSIValue(40000.0);
        d.WPumpNom().SetSIValue(70.0);
        TvbkCoolingTower m;
        d.SetDesignValuesOf(m);
        // This is the tower's start value, 310.15 K, converted; the 313.15 K fallback plays a part
        // only when loading.
        EXPECT_NEAR(m.TcNom, 37.0, 1e-9);
        EXPECT_EQ(m.DTNom, 15.0);
        EXPECT_EQ(m.LGNom, 1.8);
        EXPECT_EQ(m.WPumpNom(), 70.0);
    }
    {
        TvbkWaterCooledCondenserDesign d;
        d.QNom().SetSIValue(25000.0);
        // The 999 must not arrive: this design passes on its pump power only, and the model's fan
        // power stays 0.
        d.WFanNom().SetSIValue(999.0);
        d.WPumpNom().SetSIValue(120.0);
        TvbkWaterCooledCondenser m;
        d.SetDesignValuesOf(m);
        EXPECT_EQ(m.DTNom(), 5.0);
        EXPECT_EQ(m.QNom(), 25000.0);
        EXPECT_EQ(m.WPumpNom(), 120.0);
        EXPECT_EQ(m.WFanNom(), 0.0);
    }
    {
        TvbkHybridCoolerDesign d;
        d.QNom().SetSIValue(35000.0);
        d.TempEff().SetSIValue(0.7);
        d.TambMin().SetSIValue(286.15);
        d.VairNom().SetSIValue(4.0);
        d.WPumpNom().SetSIValue(60.0);
        TvbkHybridCooler m;
        d.SetDesignValuesOf(m);
        EXPECT_EQ(m.DTNom(), 12.0);
        // TempEff goes into the model under another name, SatEffNom, as a plain ratio without
        // conversion.
        EXPECT_EQ(m.SatEffNom(), 0.7);
        EXPECT_NEAR(m.TambMin(), 13.0, 1e-9);
        EXPECT_EQ(m.VairNom(), 4.0);
        EXPECT_EQ(m.WPumpNom(), 60.0);
    }
    {
        TAdvancedWaterCooledCondenserDesign d;
        d.QNom().SetSIValue(15000.0);
        d.DToutNom().SetSIValue(4.0);
        d.WPumpNom().SetSIValue(45.0);
        TAdvancedWaterCooledCondenser m;
        d.SetDesignValuesOf(m);
        EXPECT_EQ(m.DTsecNom(), 40.0);
        EXPECT_EQ(m.DTNom(), 5.0);
        EXPECT_EQ(m.DToutNom(), 4.0);
        EXPECT_EQ(m.QNom(), 15000.0);
        EXPECT_EQ(m.WPumpNom(), 45.0);
    }
    {
        // The heat pump's simple condenser: its pump power is the model's
        // fan power and the coil has no natural-convection share.
        TvbkAirCooledCondenserDesignHP d;
        d.QNom().SetSIValue(12000.0);
        // The 777 is a decoy. If the fan power were passed on as in the parent design, the last
        // check would see it instead of 210.
        d.WFanNom().SetSIValue(777.0);
        d.WPumpNom().SetSIValue(210.0);
        TvbkAirCooledCondenser m;
        // Qc_0 is preset to 5 so that the 0 expected afterwards proves the design writes it.
        m.SetQc_0(5.0);
        d.SetDesignValuesOf(m);
        EXPECT_EQ(m.DT_0(), 5.0);
        EXPECT_EQ(m.Qc_0(), 0.0);
        EXPECT_EQ(m.DTNom(), 5.0);
        EXPECT_EQ(m.QNom(), 12000.0);
        EXPECT_EQ(m.WFanNom(), 210.0);
    }
}

// ---- base discharge side ------------------------------------------------------------

TEST_F(DischargeSideTypes, BaseDischargeSideStoresTypeAndControlAndValidatesTheType)
{
    TvbkBaseDischargeSide side;
    EXPECT_EQ(side.CondenserType(), ctAirCooled);
    side.SetCondenserType(ctWaterCooledAdvanced);
    side.CondenserCtrl().TcConst.SetSIValue(301.15);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "D");
    // Only the type is in section "D", yet TcConst survives the round trip below, so the control
    // is saved under a different section name.
    EXPECT_EQ(Keys(ini, "D"), std::vector<std::string>{"CondenserType"});
    EXPECT_EQ(ini.ReadInteger("D", "CondenserType", -1), 6);
    TvbkBaseDischargeSide back;
    back.LoadFromIni(ini, "D");
    EXPECT_EQ(back.CondenserType(), ctWaterCooledAdvanced);
    EXPECT_EQ(back.CondenserCtrl().TcConst.GetSIValue(), 301.15);

    for (int stored : {-1, 7, 1000}) {
        TvbkBinaryIniFile damaged(false);
        damaged.WriteInteger("D", "CondenserType", stored);
        TvbkBaseDischargeSide loaded;
        // The type starts at ctHybridCooler, so ctAirCooled can only come from the load rejecting
        // the stored number. As with the control method, 6 is still valid and 7 is not.
        loaded.SetCondenserType(ctHybridCooler);
        loaded.LoadFromIni(damaged, "D");
        EXPECT_EQ(loaded.CondenserType(), ctAirCooled) << stored;
    }
}
