/*
 * Tests the discharge side of a pack: the condenser type, one design for each type, the condenser
 * and gas cooler controls, free cooling and heat recovery. The first group saves a side to an ini
 * file, loads or assigns it and compares the bytes of the files. The next group follows GetTc,
 * which turns an ambient state and the controls into condensing temperature, subcooling and the
 * end temperature of heat recovery. The last group checks how DesignToCond moves the selected
 * design into a condenser facade, ready for a calculation. Settings are held in SI units, so
 * temperatures are in kelvin there, while GetTc and the condenser models work in degC.
 */
#include "Zav.CondUnit.DischargeSide.h"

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
#include <typeinfo>
#include <vector>

namespace {

class DischargeSide : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
};

// Takes the two air temperatures separately because GetTc uses both, each for a different
// decision. Tdry is set last so that it stands over whatever SetConstTemp wrote.
TvbkAmb Ambient(double TAmb, double Tdry)
{
    TvbkAmb amb;
    amb.SetConstTemp(TAmb);
    amb.Tdry = Tdry;
    return amb;
}

// Turns a side into one string, so that two sides can be compared by everything they store. Both
// must be saved under the same section name, as the name is part of the file.
std::string Saved(const TvbkDischargeSide& ASide, const std::string& Section = "Pack_Discharge")
{
    TvbkBinaryIniFile ini(false);
    ASide.SaveToIni(ini, Section);
    return Bytes(ini);
}

// A side in which every stored setting differs from its construction value.
void FillEverything(TvbkDischargeSide& side)
{
    // The water-cooled type is needed here: with any other type tested below, the water-cooled
    // design would not reach the file and its values could not be compared.
    side.SetCondenserType(ctWaterCooled);
    side.CondenserCtrl().TcCtrl = cmTAmb;
    side.CondenserCtrl().TcConst.SetSIValue(305.15);
    side.CondenserCtrl().SpeedCtrlPump = true;
    side.AirCooledCondenserDesign().DT_0().SetSIValue(14.0);
    side.DryCoolerDesign().WPumpNom().SetSIValue(321.0);
    side.EvaporativeCondenserDesign().TcNom().SetSIValue(312.15);
    side.CoolingTowerDesign().LGNom().SetSIValue(1.9);
    side.WaterCooledCondenserDesign().QNom().SetSIValue(45000.0);
    side.WaterCooledCondenserDesign().Profile().DimValue().SetSIValue(290.15);
    side.HybridCoolerDesign().VairNom().SetSIValue(2.5);
    side.GasCoolerCtrl().TgoCtrlTc = cmTAmb;
    side.GasCoolerCtrl().DTgco_trans.SetSIValue(3.0);
    side.FreeCooling().FreeCooling = true;
    side.FreeCooling().FreeCoolType = fcContinuous;
    side.FreeCooling().TSupply.SetSIValue(283.15);
    side.FreeCooling().SpeedCtrlFans = true;
    side.FreeCooling().FreeCoolerDesign().QNom().SetSIValue(8000.0);
    side.HeatRecovery().HeatRecovery = true;
    side.HeatRecovery().HeatRecoveryType = hrConstant;
    side.HeatRecovery().HR_THighConst.SetSIValue(318.15);
    // One month off is enough to tell a stored calendar from the default, in which all twelve are
    // on.
    side.HeatRecovery().SetHR_Month(7, false);
    side.TcHeating.SetSIValue(308.15);
    side.UseQcForHeating = true;
}

}  // namespace

// ---- storage ----------------------------------------------------------------------------

TEST_F(DischargeSide, SavesItsPartsInOrderAndLoadsThemBackExactly)
{
    TvbkDischargeSide side;
    FillEverything(side);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "D");
    // The side's own section holds just these three keys. Each part writes to a section of its
    // own, named after the parent with a suffix, so parts with equal key names do not collide.
    EXPECT_EQ(Keys(ini, "D"), (std::vector<std::string>{"CondenserType", "TcHeating", "UseQcForHeating"}));
    EXPECT_EQ(SectionNames(ini),
              (std::vector<std::string>{
                  "D", "D_CondenserCtrl", "D_AirCooledCondenserDesign", "D_DryCoolerDesign",
                  "D_EvaporativeCondenserDesign", "D_CoolingTowerDesign", "D_WaterCooledCondenserDesign",
                  "D_WaterCooledCondenserDesign_WaterProfile", "D_HybridCoolerDesign", "D_GasCoolerCtrl",
                  "D_FreeCool", "D_FreeCool_FreeCoolDesign", "D_FreeCool_FreeCooler", "D_HeatRecovery"}));

    TvbkDischargeSide back;
    back.LoadFromIni(ini, "D");
    // Saving the loaded side again compares all that is stored at once. The single checks after it
    // are still needed, since a setting missing from both files would go unnoticed.
    EXPECT_EQ(Saved(back, "D"), Bytes(ini));
    EXPECT_EQ(back.CondenserType(), ctWaterCooled);
    EXPECT_EQ(back.WaterCooledCondenserDesign().Profile().DimValue().GetSIValue(), 290.15);
    EXPECT_FALSE(back.HeatRecovery().HR_Month(7));
    EXPECT_TRUE(back.UseQcForHeating);
    EXPECT_EQ(back.TcHeating.GetSIValue(), 308.15);
}

TEST_F(DischargeSide, WaterCooledDesignIsStoredOnlyForTheWaterCooledType)
{
    TvbkDischargeSide side;
    side.WaterCooledCondenserDesign().QNom().SetSIValue(45000.0);
    // The design was filled while another type was about to be selected; its value stays in memory
    // but is left out of the file.
    side.SetCondenserType(ctAirCooled);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "D");
    EXPECT_FALSE(ini.SectionExists("D_WaterCooledCondenserDesign"));

    // A file of another type with a water-cooled subsection (written by
    // hand) leaves the water-cooled design as it is.
    ini.WriteFloat("D_WaterCooledCondenserDesign", "QcNom", 99.0);
    // The 7 W marks the value from before loading; finding it again proves that the 99 W in the
    // file was not read.
    TvbkDischargeSide loaded;
    loaded.WaterCooledCondenserDesign().QNom().SetSIValue(7.0);
    loaded.LoadFromIni(ini, "D");
    EXPECT_EQ(loaded.WaterCooledCondenserDesign().QNom().GetSIValue(), 7.0);

    // The stored type decides, not the type the side had before loading.
    ini.WriteInteger("D", "CondenserType", static_cast<int>(ctWaterCooled));
    // At this point the side is still air-cooled from the previous load. The design is read only
    // if the new type is taken from the file before the decision is made.
    loaded.LoadFromIni(ini, "D");
    EXPECT_EQ(loaded.WaterCooledCondenserDesign().QNom().GetSIValue(), 99.0);
}

TEST_F(DischargeSide, EmptySectionLoadsTheDefaultsAndTcHeatingIsAValueWithUnit)
{
    TvbkDischargeSide side;
    // Everything is moved off its default first, because loading has to reset old values and not
    // just leave a new side as it is.
    FillEverything(side);
    side.SetCondenserType(ctHybridCooler);
    TvbkBinaryIniFile empty(false);
    side.LoadFromIni(empty, "D");
    TvbkDischargeSide fresh;
    EXPECT_EQ(side.CondenserType(), ctAirCooled);
    EXPECT_EQ(side.CondenserCtrl().TcCtrl, cmCst);
    EXPECT_FALSE(side.FreeCooling().FreeCooling);
    EXPECT_FALSE(side.HeatRecovery().HeatRecovery);
    // July was switched off by FillEverything and must be on again.
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(side.HeatRecovery().HR_Month(m)) << m;
    // 303.15 K is 30 degC. The value also has to know that it is at its default, not merely hold
    // the same number.
    EXPECT_EQ(side.TcHeating.GetSIValue(), 303.15);
    EXPECT_TRUE(side.TcHeating.IsDefault());
    EXPECT_FALSE(side.UseQcForHeating);
    // Presets of the designs are gone: DTNom falls back to 0 K.
    EXPECT_EQ(side.AirCooledCondenserDesign().DTNom().GetSIValue(), 0.0);
    EXPECT_EQ(side.AirCooledCondenserDesign().DT_0().GetSIValue(), 12.0);
}

// An ordinal outside its enumeration must neither throw nor be kept. The replacement belongs to
// the key, not to the enumeration: of the control methods, TcCtrl falls back to cmCst, TcCtrlSc to
// cmTAmb and TgoCtrlTc to cmFanWithComp.
TEST_F(DischargeSide, DamagedOrdinalsTakeTheirReadDefaults)
{
    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("D", "CondenserType", 7);
    ini.WriteInteger("D_CondenserCtrl", "TcCtrl", 12);
    ini.WriteInteger("D_GasCoolerCtrl", "TcCtrlSc", -1);
    ini.WriteInteger("D_GasCoolerCtrl", "TgoCtrlTc", 200);
    ini.WriteInteger("D_FreeCool", "FreeCoolType", 2);
    ini.WriteInteger("D_HeatRecovery", "HeatRecoveryType", -5);
    TvbkDischargeSide side;
    // These settings start at other valid values, so a load that merely skipped a damaged key
    // would leave them and fail.
    side.SetCondenserType(ctCoolingTower);
    side.CondenserCtrl().TcCtrl = cmTAmb;
    side.FreeCooling().FreeCoolType = fcContinuous;
    side.HeatRecovery().HeatRecoveryType = hrConstant;
    EXPECT_NO_THROW(side.LoadFromIni(ini, "D"));
    EXPECT_EQ(side.CondenserType(), ctAirCooled);
    EXPECT_EQ(side.CondenserCtrl().TcCtrl, cmCst);
    EXPECT_EQ(side.GasCoolerCtrl().TcCtrlSc, cmTAmb);
    EXPECT_EQ(side.GasCoolerCtrl().TgoCtrlTc, cmFanWithComp);
    EXPECT_EQ(side.FreeCooling().FreeCoolType, fcOnOff);
    EXPECT_EQ(side.HeatRecovery().HeatRecoveryType, hrAmbient);
}

TEST_F(DischargeSide, AssignMakesAnEqualSideAndKeepsTheUnstoredDifferences)
{
    TvbkDischargeSide source;
    FillEverything(source);
    // DtEcon is not stored, and Assign does not carry it over either: the copy keeps its own 5 K
    // instead of the 8 K set here.
    source.DtEcon.SetSIValue(8.0);
    TvbkDischargeSide copy;
    copy.Assign(source);
    EXPECT_EQ(Saved(copy), Saved(source));
    EXPECT_EQ(copy.DtEcon.GetSIValue(), 5.0);
    EXPECT_EQ(copy.DtDesup.GetSIValue(), 0.0);

    TvbkBaseDischargeSide base;
    base.SetCondenserType(ctEvaporative);
    TvbkDischargeSide target;
    // The cast fails only after the common part has been taken over, so the target has the new
    // condenser type although Assign threw. A caller that catches this must not expect an
    // unchanged side.
    EXPECT_THROW(target.Assign(base), EInvalidCast);
    EXPECT_EQ(target.CondenserType(), ctEvaporative);
}

// ---- free cooling and heat recovery --------------------------------------------------------

TEST_F(DischargeSide, FreeCoolingStoresEveryKey)
{
    using Rec = TvbkFreeCooling;
    // The key table is expanded into one row for each value with its member, so a key added to the
    // table is tested without a change here.
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkFreeCooling(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>);
    // The switches and the type are not rows of the table, so their four keys are added by name at
    // their places in the stored order.
    EXPECT_EQ(SavedKeys(Rec{}), WithKeys(WithKeys(RowKeys(rows), "FreeCoolOn", {"FreeCool", "FreeCoolType"}),
                                         "", {"SpeedCtrlFans", "SpeedCtrlPump"}));
}

TEST_F(DischargeSide, CopiedFreeCoolingEqualsTheOriginal)
{
    TvbkFreeCooling source;
    source.FreeCooling = true;
    source.FreeCoolType = fcContinuous;
    source.FreeCoolOn.SetSIValue(277.15);
    source.FreeCoolOnCont.SetSIValue(282.15);
    source.FreeCool100Cont.SetSIValue(276.15);
    source.TSupply.SetSIValue(281.15);
    source.SpeedCtrlFans = true;
    source.SpeedCtrlPump = true;
    source.FreeCoolerDesign().QNom().SetSIValue(9000.0);
    TvbkFreeCooling copy;
    // Assign takes over the settings and the design; the calculation model is left out of the
    // comparison below.
    copy.Assign(source);
    TvbkBinaryIniFile a(false), b(false);
    source.SaveToIni(a, "F");
    copy.SaveToIni(b, "F");
    // Everything but the model, which Update fills before a run.
    a.EraseSection("F_FreeCooler");
    b.EraseSection("F_FreeCooler");
    EXPECT_EQ(Bytes(a), Bytes(b));
    EXPECT_EQ(copy.TSupply.GetSIValue(), 281.15);
    EXPECT_TRUE(copy.SpeedCtrlFans);
    EXPECT_TRUE(copy.SpeedCtrlPump);
    EXPECT_EQ(copy.FreeCoolerDesign().QNom().GetSIValue(), 9000.0);
}

TEST_F(DischargeSide, FreeCoolingUpdateWritesTheDesignAndPowerFollowsTheLoad)
{
    TvbkFreeCooling fc;
    fc.FreeCoolerDesign().QNom().SetSIValue(10000.0);
    fc.FreeCoolerDesign().Qc_0().SetSIValue(400.0);
    fc.FreeCoolerDesign().WFanNom().SetSIValue(300.0);
    fc.FreeCoolerDesign().WPumpNom().SetSIValue(100.0);
    fc.SpeedCtrlFans = true;
    fc.SpeedCtrlPump = false;
    // The model knows nothing of the design until Update has run. Changes to the design or the
    // speed flags after this call need another Update before they count in a calculation.
    fc.Update();
    const TvbkFreeCooler& m = fc.FreeCooler();
    // Neither difference was set above, so both 10 K come from the design as it was built.
    EXPECT_EQ(m.DT_0(), 10.0);
    EXPECT_EQ(m.DTNom(), 10.0);
    EXPECT_EQ(m.Qc_0(), 400.0);
    EXPECT_EQ(m.QNom(), 10000.0);
    EXPECT_EQ(m.WFanNom(), 300.0);
    EXPECT_EQ(m.WPumpNom(), 100.0);
    EXPECT_TRUE(m.SpeedControlledFan());
    EXPECT_FALSE(m.SpeedControlledPump());

    // Secondary fluid at 12 degC, air at 0 degC: the power rises with the
    // load and is still given above the nominal capacity.
    const TvbkAmb amb = Ambient(0.0, 0.0);
    // At 12 K the cooler can give 10000 / 10 * 12 = 12000 W, so the first two loads lie within its
    // range and 25000 W is about twice what it can do.
    const double wLow = fc.PowerConsumptionSI(3000.0, amb);
    const double wHigh = fc.PowerConsumptionSI(9000.0, amb);
    const double wAbove = fc.PowerConsumptionSI(25000.0, amb);
    EXPECT_GT(wLow, 0.0);
    EXPECT_GT(wHigh, wLow);
    EXPECT_GE(wAbove, wHigh);
    // The power levels off although the capacity does not. Full fans with 3 % drive loss and the
    // pump make 1.03 * 300 + 100 = 409 W, within the 440 W allowed here.
    EXPECT_LE(wAbove, 400.0 * 1.1);
    // Reads the result of the last call, the one with 25000 W, and shows that overload is reported
    // and not cut off at 1.
    EXPECT_GT(fc.FreeCooler().Capacity(), 1.0);
}

TEST_F(DischargeSide, HeatRecoveryStoresEveryKeyAndTheTwelveMonths)
{
    using Rec = TvbkHeatRecovery;
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkHeatRecovery(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>);
    std::vector<std::string> expected{"HeatRecovery", "HeatRecoveryType"};
    for (const auto& key : RowKeys(rows))
        expected.push_back(key);
    // Months count from 1 and follow the table's keys in the file.
    for (int m = 1; m <= 12; ++m)
        expected.push_back("HR_Month_" + std::to_string(m));
    EXPECT_EQ(SavedKeys(Rec{}), expected);

    Rec hr;
    hr.SetHR_Month(1, false);
    TvbkBinaryIniFile ini(false);
    hr.SaveToIni(ini, "S");
    // The default passed to ReadBool is the opposite of the expected value, here and in the loop,
    // so a missing key fails the test instead of passing unnoticed.
    EXPECT_FALSE(ini.ReadBool("S", "HR_Month_1", true));
    for (int m = 2; m <= 12; ++m)
        EXPECT_TRUE(ini.ReadBool("S", "HR_Month_" + std::to_string(m), false)) << m;

    Rec copy;
    hr.HeatRecovery = true;
    hr.HeatRecoveryType = hrConstant;
    hr.HR_PMax.SetSIValue(9.5e6);
    // With January off as well, both ends of the calendar are changed, which would expose an index
    // shifted by one.
    hr.SetHR_Month(12, false);
    copy.Assign(hr);
    TvbkBinaryIniFile a(false), b(false);
    hr.SaveToIni(a, "S");
    copy.SaveToIni(b, "S");
    EXPECT_EQ(Bytes(a), Bytes(b));

    Rec loaded;
    loaded.LoadFromIni(a, "S");
    EXPECT_FALSE(loaded.HR_Month(1));
    EXPECT_FALSE(loaded.HR_Month(12));
    EXPECT_TRUE(loaded.HR_Month(6));
    EXPECT_EQ(loaded.HeatRecoveryType, hrConstant);
}

// ---- GetTc ------------------------------------------------------------------------------

namespace {

// One call of GetTc: the control method, the inputs and switches, then the three expected outputs.
// TcIn is what Tc holds before the call, which matters only to the method that leaves it alone. An
// expected TEndHR of -273.15 stands for no heat recovery.
struct TGetTcCase {
    const char* Name;
    TvbkTcCtrlMethod Method;
    double TAmb, Tdry;
    double TcCst, TcMin;
    bool LTInTwoStage, HRActive, ForceSubcooling;
    bool HeatRecovery;
    TvbkHeatRecoveryType HRType;
    double TcIn;
    double Tc, DTsc, TEndHR;
};

}  // namespace

// Floating control adds 9 K to the ambient, 25 + 9 = 34, and TcMin lifts lower results. Recovery
// by ambient follows a line: at 3.5 degC it is 22 + 18 * (12 - 3.5) / 17 = 31. The raise is added
// to the subcooling, measured from the Tc without recovery: 2 + (31 - 20) = 13. Recovery only
// raises Tc, so a floating 44 stays above the constant 40 and the subcooling stays at 2.
TEST_F(DischargeSide, GetTcFollowsTheControlTheLimitsAndHeatRecovery)
{
    // Construction values: alpha 1, beta 9 K, subcooling 2 K; heat recovery
    // starts at 12 degC with 22 degC and reaches 40 degC at -5 degC, leaves
    // the refrigerant at 24 degC, raises to 40 degC when constant.
    const TGetTcCase cases[] = {
        {"floating", cmTAmb, 25.0, 25.0, 30.0, 20.0, false, false, false, false, hrAmbient, 0.0, 34.0, 2.0,
         -273.15},
        {"floating at TcMin", cmTAmb, 5.0, 5.0, 30.0, 20.0, false, false, false, false, hrAmbient, 0.0, 20.0,
         2.0, -273.15},
        {"constant below ambient", cmCst, 25.0, 25.0, 18.0, 10.0, false, false, false, false, hrAmbient, 0.0,
         25.01, 2.0, -273.15},
        {"fans", cmFanWithComp, 15.0, 15.0, 30.0, 10.0, false, false, false, false, hrAmbient, 0.0, 25.0, 2.0,
         -273.15},
        {"profile", cmProfile, 16.0, 16.0, 30.0, 10.0, false, false, false, false, hrAmbient, 0.0, 26.0, 2.0,
         -273.15},
        {"intermediate keeps Tc", cmOptIntermP, 5.0, 5.0, 30.0, 10.0, false, false, false, false, hrAmbient,
         27.5, 27.5, 2.0, -273.15},
        {"low stage unlimited", cmTAmb, -10.0, -10.0, 30.0, 20.0, true, false, false, false, hrAmbient, 0.0,
         -1.0, 0.0, -273.15},
        {"low stage forced subcooling", cmTAmb, -10.0, -10.0, 30.0, 20.0, true, false, true, false, hrAmbient,
         0.0, -1.0, 2.0, -273.15},
        {"low stage constant recovery", cmTAmb, -10.0, -10.0, 30.0, 20.0, true, true, false, true, hrConstant,
         0.0, -1.0, 0.0, 24.0},
        {"low stage ambient recovery", cmTAmb, -10.0, -10.0, 30.0, 20.0, true, true, false, true, hrAmbient,
         0.0, -1.0, 0.0, -273.15},
        {"recovery by ambient", cmTAmb, 3.5, 3.5, 30.0, 20.0, false, true, false, true, hrAmbient, 0.0, 31.0,
         13.0, 24.0},
        {"recovery at its maximum", cmTAmb, -8.0, -8.0, 30.0, 20.0, false, true, false, true, hrAmbient, 0.0,
         40.0, 22.0, 24.0},
        {"recovery within 0.01 K of its start", cmTAmb, 12.005, 12.005, 30.0, 20.0, false, true, false, true,
         hrAmbient, 0.0, 22.0 - 18.0 / 17.0 * 0.005, 2.0 + (22.0 - 18.0 / 17.0 * 0.005 - 21.005), 24.0},
        {"too warm for recovery", cmTAmb, 12.02, 12.02, 30.0, 20.0, false, true, false, true, hrAmbient, 0.0,
         21.02, 2.0, -273.15},
        {"interval by Tdry, line by TAmb", cmTAmb, 8.0, 13.0, 30.0, 20.0, false, true, false, true, hrAmbient,
         0.0, 20.0, 2.0, -273.15},
        {"interval by Tdry, line by TAmb (recovery)", cmTAmb, 3.5, 0.0, 30.0, 20.0, false, true, false, true,
         hrAmbient, 0.0, 31.0, 13.0, 24.0},
        {"recovery constant", cmTAmb, 25.0, 25.0, 30.0, 20.0, false, true, false, true, hrConstant, 0.0, 40.0,
         8.0, 24.0},
        {"recovery constant below Tc", cmTAmb, 35.0, 35.0, 30.0, 20.0, false, true, false, true, hrConstant,
         0.0, 44.0, 2.0, 24.0},
        {"month switched off", cmTAmb, 3.5, 3.5, 30.0, 20.0, false, false, false, true, hrAmbient, 0.0, 20.0,
         2.0, -273.15},
        {"recovery not installed", cmTAmb, 3.5, 3.5, 30.0, 20.0, false, true, false, false, hrAmbient, 0.0,
         20.0, 2.0, -273.15},
    };
    // The low stage of a two-stage pack is neither held at TcMin nor raised by recovery, so -10 +
    // 9 = -1 stands, and it has subcooling only when forced. Tdry decides whether the ambient is
    // cold enough for recovery, while TAmb gives the place on the line; the two "interval" cases
    // keep these apart. A constant Tc below the ambient is lifted to 0.01 K above it.
    for (const TGetTcCase& c : cases) {
        // A new side for each case keeps the settings of one from reaching the next.
        TvbkDischargeSide side;
        side.CondenserCtrl().TcCtrl = c.Method;
        side.HeatRecovery().HeatRecovery = c.HeatRecovery;
        side.HeatRecovery().HeatRecoveryType = c.HRType;
        // No case expects a DTsc of -1 or a TEndHR of 0, so an output that GetTc failed to write
        // would be noticed.
        double Tc = c.TcIn, DTsc = -1.0, TEndHR = 0.0;
        side.GetTc(Ambient(c.TAmb, c.Tdry), c.TcCst, c.TcMin, c.LTInTwoStage, c.HRActive, c.ForceSubcooling,
                   Tc, DTsc, TEndHR);
        EXPECT_NEAR(Tc, c.Tc, 1e-9) << c.Name;
        EXPECT_NEAR(DTsc, c.DTsc, 1e-9) << c.Name;
        EXPECT_NEAR(TEndHR, c.TEndHR, 1e-9) << c.Name;
    }
}

TEST_F(DischargeSide, HeatRecoveryWithoutARampRaisesToItsMaximum)
{
    TvbkDischargeSide side;
    side.CondenserCtrl().TcCtrl = cmTAmb;
    TvbkHeatRecovery& hr = side.HeatRecovery();
    hr.HeatRecovery = true;
    // Start and maximum both at 5 degC make the line's divisor zero. Recovery must then jump
    // straight to 40 degC instead of dividing.
    hr.HR_TAmbStart.SetSIValue(278.15);
    hr.HR_TAmbMax.SetSIValue(278.15);
    // 5.009 lies within the 0.01 K tolerance above the start and still counts as recovery; 5.02,
    // tried after the loop, does not.
    for (double T : {5.0, 5.009, 0.0, -20.0}) {
        double Tc = 0.0, DTsc = 0.0, TEndHR = 0.0;
        side.GetTc(Ambient(T, T), 30.0, 20.0, false, true, false, Tc, DTsc, TEndHR);
        EXPECT_NEAR(Tc, 40.0, 1e-9) << T;
        // Without recovery TcMin holds Tc at 20 degC for all four temperatures, so the raise to 40
        // adds the same 20 K to the subcooling of 2 K.
        EXPECT_NEAR(DTsc, 2.0 + 20.0, 1e-9) << T;
    }
    double Tc = 0.0, DTsc = 0.0, TEndHR = 0.0;
    side.GetTc(Ambient(5.02, 5.02), 30.0, 20.0, false, true, false, Tc, DTsc, TEndHR);
    EXPECT_NEAR(Tc, 20.0, 1e-9);
    EXPECT_EQ(TEndHR, -273.15);
}

// GetTc works out limits and recovery on the way and must keep them out of the settings. Comparing
// the saved bytes covers what the side stores; members that are not stored are outside this check.
TEST_F(DischargeSide, GetTcDoesNotChangeTheSide)
{
    TvbkDischargeSide side;
    FillEverything(side);
    const std::string before = Saved(side);
    double Tc = 0.0, DTsc = 0.0, TEndHR = 0.0;
    side.GetTc(Ambient(3.0, 3.0), 30.0, 20.0, false, true, false, Tc, DTsc, TEndHR);
    EXPECT_EQ(Saved(side), before);
}

// ---- DesignToCond ----------------------------------------------------------------------------

TEST_F(DischargeSide, DesignToCondWritesTheSelectedDesignAndSpeedControl)
{
    TvbkDischargeSide side;
    // Each design has a nominal load of its own, so the QNom found in the facade tells which
    // design was written.
    side.AirCooledCondenserDesign().QNom().SetSIValue(31000.0);
    side.DryCoolerDesign().QNom().SetSIValue(32000.0);
    side.EvaporativeCondenserDesign().QNom().SetSIValue(33000.0);
    side.CoolingTowerDesign().QNom().SetSIValue(34000.0);
    side.WaterCooledCondenserDesign().QNom().SetSIValue(35000.0);
    side.HybridCoolerDesign().QNom().SetSIValue(36000.0);
    // The condenser control and the gas cooler control are set to opposite flags. Which of the two
    // was used can then be read from the result: fans on and pump off means the condenser control.
    side.CondenserCtrl().SpeedCtrlFans = true;
    side.CondenserCtrl().SpeedCtrlPump = false;
    side.GasCoolerCtrl().SpeedCtrlFans = false;
    side.GasCoolerCtrl().SpeedCtrlPump = true;

    struct TCase {
        TvbkCondenserType Type;
        // A type_info object lives until the program ends, so keeping a reference to it in the
        // table is sound.
        const std::type_info& Model;
        double QNom;
    };
    const TCase cases[] = {
        {ctAirCooled, typeid(TvbkAirCooledCondenser), 31000.0},
        {ctDryCooler, typeid(TvbkDryCooler), 32000.0},
        {ctEvaporative, typeid(TvbkEvaporativeCondenser), 33000.0},
        {ctCoolingTower, typeid(TvbkCoolingTower), 34000.0},
        {ctWaterCooled, typeid(TvbkWaterCooledCondenser), 35000.0},
        {ctHybridCooler, typeid(TvbkHybridCooler), 36000.0},
    };
    for (const TCase& c : cases) {
        for (bool transCrit : {false, true}) {
            side.SetCondenserType(c.Type);
            // The facade starts as air-cooled, so for the other types DesignToCond has to change
            // the model before it writes the design.
            TvbkCondenser facade;
            side.DesignToCond(facade, transCrit);
            EXPECT_EQ(facade.CondenserType(), c.Type);
            EXPECT_EQ(typeid(facade.Condenser()), c.Model);
            EXPECT_EQ(facade.Condenser().QNom(), c.QNom) << c.Type;
            if (c.Type == ctWaterCooled) {
                // No fan; the pump flag is the condenser control's even
                // for a transcritical pack.
                EXPECT_FALSE(facade.Condenser().SpeedControlledFan());
                EXPECT_FALSE(facade.Condenser().SpeedControlledPump());
            } else {
                // A transcritical pack takes its flags from the gas cooler control, fans off and
                // pump on, which turns both expectations round with transCrit.
                EXPECT_EQ(facade.Condenser().SpeedControlledFan(), !transCrit) << c.Type;
                EXPECT_EQ(facade.Condenser().SpeedControlledPump(), transCrit) << c.Type;
            }
        }
    }

    side.SetCondenserType(ctWaterCooledAdvanced);
    TvbkCondenser facade;
    // The facade gets the type beforehand, so that DesignToCond finds the same type and the model
    // with its 123 W is kept.
    facade.SetCondenserType(ctWaterCooledAdvanced);
    facade.Condenser().SetQNom(123.0);
    side.DesignToCond(facade, false);
    // For the advanced type no design is written and the model's own load survives, but the speed
    // control flags are still passed on.
    EXPECT_EQ(facade.Condenser().QNom(), 123.0);
    EXPECT_TRUE(facade.Condenser().SpeedControlledFan());
}

TEST_F(DischargeSide, DesignToCondSendsTheEvaporativeAndHybridTemperaturesInCelsius)
{
    TvbkDischargeSide side;
    side.EvaporativeCondenserDesign().TcNom().SetSIValue(316.15);
    side.HybridCoolerDesign().TambMin().SetSIValue(288.15);
    side.SetCondenserType(ctEvaporative);
    TvbkCondenser facade;
    side.DesignToCond(facade, false);
    // The design holds 316.15 K and the model expects degC: 316.15 - 273.15 = 43. Passing the SI
    // value through unchanged would put the nominal condensing temperature 273 K too high.
    EXPECT_NEAR(dynamic_cast<TvbkEvaporativeCondenser&>(facade.Condenser()).TcNom, 43.0, 1e-9);
    side.SetCondenserType(ctHybridCooler);
    // The same facade is used again and changes from the evaporative to the hybrid model in this
    // call. The cast result above was not kept, as it referred to the earlier model.
    side.DesignToCond(facade, false);
    EXPECT_NEAR(dynamic_cast<TvbkHybridCooler&>(facade.Condenser()).TambMin(), 15.0, 1e-9);
}
