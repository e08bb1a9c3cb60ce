/*
 * Checks the settings of a pack's suction side: how they are constructed, stored in an ini
 * container, read back from current and older keys, copied, and handed on to the evaporator and
 * ejector models. A suction side owns one design per evaporator type plus an ejector design and
 * two profiles, each saved in a subsection named after the section of its owner. The type settings
 * select which design DesignToEvap and DesignToEjec pass on. Many tests first give a setting an
 * unusual value and then load, which separates settings that fall back to a default from those
 * that keep their current value.
 */
#include "Zav.CondUnit.SuctionSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Ejector.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.SuctionSide.h"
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

// Both sets of standard values are filled in again before each test, ahead of the construction of
// any suction side or design in the test body.
class SuctionSide : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }
};

std::unique_ptr<TvbkSuctionSide> MakeLowStage()
{
    // CheckValueKeys calls its factory without arguments, so the stage has to be fixed here. The
    // constructed values in the rows must be those of the low stage, since TSupply, for one,
    // differs between the stages.
    return std::make_unique<TvbkSuctionSide>(true);
}

std::string Saved(const TvbkBasicSuctionSide& ASide, const std::string& Section = "Suc")
{
    TvbkBinaryIniFile ini(false);
    ASide.SaveToIni(ini, Section);
    // The bytes cover the whole container with its subsections, so two equal results mean the same
    // sections, keys, order and values without listing them.
    return Bytes(ini);
}

// A suction side in which every stored setting differs from its
// construction value.
void FillEverything(TvbkSuctionSide& side)
{
    // A new stored setting needs a line here too. Left at its construction value it would come out
    // of the round trip unchanged even if it were never saved.
    side.QeProfile().DimValue().SetSIValue(80.0);
    side.RelSize = 75.0;
    side.DTshIhx.SetSIValue(4.0);
    side.DTshLiqInj.SetSIValue(6.0);
    side.EtaSucAccum.SetSIValue(0.3);
    side.TReceiverCtrl = cmTAmb;
    side.TReceiverCst.SetSIValue(271.15);
    side.AirEvaporatorDesign().Qe_0().SetSIValue(500.0);
    side.GroundEvaporatorDesign().WPumpNom().SetSIValue(250.0);
    side.CascadeEvaporatorDesign().QNom().SetSIValue(18000.0);
    side.AdvancedWaterEvaporatorDesign().DTSourceNom().SetSIValue(4.0);
    side.EvaporatorType = etAdvancedWaterEvaporator;
    side.VapourEjectorDesign().PgcNom().SetSIValue(9.0e6);
    side.VapourEjectorDesign().NonStandard = true;
    side.EjectorType = LiquidEjector;
    side.SpeedCtrlEvapFanPump = true;
    side.TeProfile().DimValue().SetSIValue(250.15);
    side.DPSuc.SetSIValue(1.5);
    side.DpSucV = true;
    side.RefPumpPower.SetSIValue(150.0);
    side.CO2PumpPower.PumpCtrl = pcCst;
    side.SecPumpPower.SetSIValue(1500.0);
    side.Circulation = cirNatural;
    side.DTCascade.SetSIValue(6.0);
    side.Secondary = true;
    // These flags are set to the opposite of what a new or emptily loaded side reports, which is
    // why this one is false while Secondary is true.
    side.TeKnown = false;
    side.TSupply.SetSIValue(255.15);
}

}  // namespace

// ---- evaporator designs --------------------------------------------------------------

TEST_F(SuctionSide, EvaporatorDesignsStoreTheirKeys)
{
    TvbkAirEvaporatorDesign air;
    EXPECT_EQ(air.DTNom().GetSIValue(), 10.0);
    EXPECT_EQ(air.DT_0().GetSIValue(), 10.0);
    // The first five keys are common to the designs; a derived design appends its own after them.
    // Air adds two, the advanced water design adds one and ground adds none.
    EXPECT_EQ(SavedKeys(air), (std::vector<std::string>{"DTNom", "WFanNom", "WPumpNom", "NonStandardEvap",
                                                        "QeNom", "DT_0", "Qe_0"}));
    EXPECT_EQ(SavedKeys(TvbkGroundEvaporatorDesign{}),
              (std::vector<std::string>{"DTNom", "WFanNom", "WPumpNom", "NonStandardEvap", "QeNom"}));
    EXPECT_EQ(SavedKeys(TvbkAdvancedWaterEvaporatorDesign{}),
              (std::vector<std::string>{"DTNom", "WFanNom", "WPumpNom", "NonStandardEvap", "QeNom",
                                        "DTSourceNom"}));
    EXPECT_EQ(TvbkGroundEvaporatorDesign{}.DTNom().GetSIValue(), 5.0);
    EXPECT_EQ(TvbkCascadeEvaporatorDesign{}.DTNom().GetSIValue(), 5.0);

    air.NonStandard = true;
    // QNom is stored under "QeNom", so the accessor and the key differ in name.
    air.QNom().SetSIValue(12000.0);
    air.DT_0().SetSIValue(9.0);
    air.Qe_0().SetSIValue(300.0);
    TvbkBinaryIniFile ini(false);
    air.SaveToIni(ini, "E");
    TvbkAirEvaporatorDesign back;
    back.LoadFromIni(ini, "E");
    EXPECT_TRUE(back.NonStandard);
    EXPECT_EQ(back.QNom().GetSIValue(), 12000.0);
    EXPECT_EQ(back.DT_0().GetSIValue(), 9.0);
    EXPECT_EQ(back.Qe_0().GetSIValue(), 300.0);
    TvbkAirEvaporatorDesign copy;
    copy.Assign(air);
    EXPECT_EQ(SavedKeys(copy), SavedKeys(air));
    EXPECT_EQ(copy.Qe_0().GetSIValue(), 300.0);
    TvbkAdvancedWaterEvaporatorDesign advanced;
    // Assign copies the common part first and only then finds that the source is of another class.
    // The exception therefore leaves the target partly changed, with the nominal capacity of the
    // air design already in place.
    EXPECT_THROW(advanced.Assign(air), EInvalidCast);
    EXPECT_EQ(advanced.QNom().GetSIValue(), 12000.0);
}

TEST_F(SuctionSide, AdvancedWaterEvaporatorProfileIsAConstantSourceTemperature)
{
    TvbkAdvancedWaterEvaporatorDesign design;
    const TvbkGenericProfile& p = design.Profile();
    EXPECT_EQ(p.ProfileKind(), TProfileKind::pkTemperature);
    EXPECT_FALSE(p.Relative());
    EXPECT_TRUE(p.ConstantProfile());
    // 285.15 K is 12 °C.
    EXPECT_EQ(p.DimValue().GetSIValue(), 285.15);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
    EXPECT_EQ(p.IntervalUnit(), TIntervalUnit::iuHour);
    design.Profile().DimValue().SetSIValue(280.15);
    design.DTSourceNom().SetSIValue(3.0);
    TvbkBinaryIniFile ini(false);
    design.SaveToIni(ini, "E");
    // The profile does not share the design's section but gets one of its own, named by appending
    // "_WaterProfile".
    EXPECT_TRUE(ini.SectionExists("E_WaterProfile"));
    TvbkAdvancedWaterEvaporatorDesign back;
    back.LoadFromIni(ini, "E");
    EXPECT_EQ(back.Profile().DimValue().GetSIValue(), 280.15);
    EXPECT_EQ(back.DTSourceNom().GetSIValue(), 3.0);
    TvbkAdvancedWaterEvaporatorDesign copy;
    copy.Assign(design);
    EXPECT_EQ(copy.Profile().DimValue().GetSIValue(), 280.15);
    EXPECT_EQ(copy.DTSourceNom().GetSIValue(), 3.0);
}

TEST_F(SuctionSide, OlderFilesFanOrPumpPowerIsReadButNotWritten)
{
    TvbkBinaryIniFile ini(false);
    ini.WriteFloat("E", "WFanNom", 10.0);
    ini.WriteFloat("E", "WPumpNom", 20.0);
    // One old key held the power of either fan or pump. When present it wins over both newer keys,
    // and the design decides where it goes: air takes the 333 W as fan power, ground as pump
    // power. The other power still comes from its own key.
    ini.WriteFloat("E", "WFanPumpNom", 333.0);
    TvbkAirEvaporatorDesign air;
    air.LoadFromIni(ini, "E");
    EXPECT_EQ(air.WFanNom().GetSIValue(), 333.0);
    EXPECT_EQ(air.WPumpNom().GetSIValue(), 20.0);
    TvbkGroundEvaporatorDesign ground;
    ground.LoadFromIni(ini, "E");
    EXPECT_EQ(ground.WFanNom().GetSIValue(), 10.0);
    EXPECT_EQ(ground.WPumpNom().GetSIValue(), 333.0);

    // Saving moves the old value to the newer key and drops the old one, so the next load finds
    // 333 W under "WFanNom" with nothing to override it.
    TvbkBinaryIniFile again(false);
    air.SaveToIni(again, "E");
    EXPECT_FALSE(again.ValueExists("E", "WFanPumpNom"));
    EXPECT_EQ(again.ReadFloat("E", "WFanNom", -1.0), 333.0);

    // Without the old key the new ones count.
    TvbkBinaryIniFile modern(false);
    modern.WriteFloat("E", "WFanNom", 44.0);
    air.LoadFromIni(modern, "E");
    EXPECT_EQ(air.WFanNom().GetSIValue(), 44.0);
}

// ---- the suction side -------------------------------------------------------------------

TEST_F(SuctionSide, StoresEveryValueUnderItsKey)
{
    using Rec = TvbkSuctionSide;
    // The table macros expand to rows that end in a comma, which lets the common and the derived
    // table follow each other in one initialiser. The row macro names Rec, so that alias must be
    // in scope here.
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkBasicSuctionSide(ZAV_MEMBER_ROW)
                                            ZAV_KEY_TABLE_TvbkSuctionSide(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, MakeLowStage, "Suc");
}

TEST_F(SuctionSide, WritesItsSectionInTheStoredOrder)
{
    TvbkSuctionSide side(false);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "Suc");
    // The exact order is part of the check: a key that is moved, added or renamed in SaveToIni
    // fails here even if loading still works.
    EXPECT_EQ(Keys(ini, "Suc"), (std::vector<std::string>{"RelSize",
                                                          "DTshNonUse",
                                                          "DTshNonUsePc",
                                                          "DTshTot",
                                                          "DTshEviTot",
                                                          "DTshIhx",
                                                          "DTshLiqInj",
                                                          "EtaT",
                                                          "EtaInterm",
                                                          "EtaSucAccum",
                                                          "EjectorPmin",
                                                          "TReceiverCtrl",
                                                          "DTReceiver",
                                                          "TReceiverCst",
                                                          "EvaporatorType",
                                                          "EjectorType",
                                                          "SpeedCtrlEvapFanPump",
                                                          "DPSuc",
                                                          "DpSucV",
                                                          "RefPumpPower",
                                                          "RefPumpPower_Ctrl",
                                                          "CO2PumpPower",
                                                          "CO2PumpPower_Ctrl",
                                                          "SecPumpPower",
                                                          "SecPumpPower_Ctrl",
                                                          "Circulation",
                                                          "PItermediate",
                                                          "DTCascade",
                                                          "Secondary",
                                                          "TeKnown",
                                                          "TSupply"}));
    // The load profile is saved before the first key of the side itself, so its section comes
    // ahead of "Suc". "Suc_EvapDesign" closes the list as the section under which the air design
    // is also looked up when loading.
    EXPECT_EQ(SectionNames(ini),
              (std::vector<std::string>{"Suc_QeProfile", "Suc", "Suc_AirEvaporatorDesign",
                                        "Suc_GroundEvaporatorDesign", "Suc_CascadeEvaporatorDesign",
                                        "Suc_AdvancedWaterEvaporatorDesign",
                                        "Suc_AdvancedWaterEvaporatorDesign_WaterProfile",
                                        "Suc_VapourEjectorDesign", "Suc_TeProfile", "Suc_EvapDesign"}));
    // The receiver temperature is written under both keys. They must agree, because loading
    // prefers "PItermediate" and an outdated value there would override the new setting. The two
    // fallbacks differ so that the comparison cannot pass with both keys missing.
    EXPECT_EQ(ini.ReadFloat("Suc", "PItermediate", -1.0), ini.ReadFloat("Suc", "TReceiverCst", -2.0));
}

TEST_F(SuctionSide, RoundTripAndCopyReproduceEverySetting)
{
    TvbkSuctionSide side(true);
    FillEverything(side);
    const std::string bytes = Saved(side);
    TvbkSuctionSide back(true);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "Suc");
    back.LoadFromIni(ini, "Suc");
    // Saving the loaded side again and comparing bytes catches a setting that is written but not
    // read, since it would return to its construction value.
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.EvaporatorType, etAdvancedWaterEvaporator);
    EXPECT_EQ(back.EjectorType, LiquidEjector);
    EXPECT_EQ(back.CO2PumpPower.PumpCtrl, pcCst);
    EXPECT_EQ(back.Circulation, cirNatural);
    EXPECT_FALSE(back.TeKnown);

    // The copy starts as the other stage on purpose: Assign takes over the settings, but the stage
    // stays as constructed.
    TvbkSuctionSide copy(false);
    copy.Assign(side);
    EXPECT_EQ(Saved(copy), bytes);
    EXPECT_FALSE(copy.IsLowStage());

    TvbkSuctionSideHP heatPump;
    TvbkSuctionSide target(false);
    heatPump.RelSize = 55.0;
    target.TSupply.SetSIValue(260.15);
    // As with the designs, the common part is copied before the class is checked. RelSize has
    // already changed when the exception arrives, while TSupply, which belongs to the derived
    // part, is untouched.
    EXPECT_THROW(target.Assign(heatPump), EInvalidCast);
    EXPECT_EQ(target.RelSize, 55.0);
    EXPECT_EQ(target.TSupply.GetSIValue(), 260.15);

    const std::unique_ptr<TvbkBasicSuctionSide> made = side.Create();
    // The assertion must stop the test on a wrong class, because the static_cast that follows is
    // valid only for a TvbkSuctionSide.
    ASSERT_EQ(typeid(*made), typeid(TvbkSuctionSide));
    EXPECT_TRUE(static_cast<TvbkSuctionSide&>(*made).IsLowStage());
}

TEST_F(SuctionSide, ConstructionDependsOnTheStage)
{
    TvbkSuctionSide low(true), medium(false);
    // In degrees Celsius the supply temperatures are -20 and 12, and the evaporating temperatures
    // below are -30 and -10, for low and medium stage respectively.
    EXPECT_EQ(low.TSupply.GetSIValue(), 253.15);
    EXPECT_EQ(medium.TSupply.GetSIValue(), 285.15);
    EXPECT_EQ(low.TeProfile().DimValue().GetSIValue(), 243.15);
    EXPECT_EQ(medium.TeProfile().DimValue().GetSIValue(), 263.15);
    // What follows does not depend on the stage, so both sides go through the same expectations.
    for (const TvbkSuctionSide* side : {&low, &medium}) {
        EXPECT_EQ(side->EvaporatorType, etAirEvaporator);
        EXPECT_FALSE(side->SpeedCtrlEvapFanPump);
        EXPECT_EQ(side->EjectorType, VapourEjector);
        EXPECT_EQ(side->TReceiverCtrl, cmCst);
        EXPECT_EQ(side->RefPumpPower.GetSIValue(), 100.0);
        EXPECT_EQ(side->SecPumpPower.GetSIValue(), 1000.0);
        const TvbkGenericProfile& te = side->TeProfile();
        EXPECT_EQ(te.ProfileKind(), TProfileKind::pkTemperature);
        EXPECT_FALSE(te.Relative());
        EXPECT_TRUE(te.ConstantProfile());
        EXPECT_EQ(te.TambAtDim().GetSIValue(), 305.15);
        EXPECT_EQ(te.ChangeByTamb().GetSIValue(), 1.0);
        EXPECT_EQ(te.TambLimit().GetSIValue(), 293.15);
    }
    const TvbkGenericProfile& qe = low.QeProfile();
    EXPECT_EQ(qe.ProfileKind(), TProfileKind::pkCoolingCapacity);
    // The load profile is relative and starts at 100, whereas the evaporating temperature profile
    // above holds absolute temperatures in kelvin.
    EXPECT_TRUE(qe.Relative());
    EXPECT_TRUE(qe.ConstantProfile());
    EXPECT_EQ(qe.DimValue().GetSIValue(), 100.0);
    EXPECT_EQ(qe.TambAtDim().GetSIValue(), 305.15);
    EXPECT_EQ(qe.DurationUnit(), TDurationUnit::duDay);
    EXPECT_EQ(qe.IntervalUnit(), TIntervalUnit::iuHour);
    EXPECT_FALSE(qe.WeekVary());
}

TEST_F(SuctionSide, MissingLiquidInjectionSuperheatFollowsTheOtherTwo)
{
    // Without its own key the liquid injection superheat is the total minus the non-useful part:
    // 20 - 10 = 10 and 25 - 7 = 18. Two pairs are used so that a fixed default could not satisfy
    // both. The two inputs must be loaded before this fallback is formed.
    for (auto [tot, nonUse] : {std::pair{20.0, 10.0}, std::pair{25.0, 7.0}}) {
        TvbkBinaryIniFile ini(false);
        ini.WriteFloat("Suc", "DTshTot", tot);
        ini.WriteFloat("Suc", "DTshNonUse", nonUse);
        TvbkSuctionSide side(false);
        // This value must be overwritten by the load, which shows that the current setting is not
        // used as the fallback.
        side.DTshLiqInj.SetSIValue(3.0);
        side.LoadFromIni(ini, "Suc");
        EXPECT_EQ(side.DTshLiqInj.GetSIValue(), tot - nonUse);
    }
    TvbkBinaryIniFile stored(false);
    stored.WriteFloat("Suc", "DTshLiqInj", 4.0);
    TvbkSuctionSide side(false);
    side.LoadFromIni(stored, "Suc");
    EXPECT_EQ(side.DTshLiqInj.GetSIValue(), 4.0);
}

TEST_F(SuctionSide, ReceiverTemperatureAndAirDesignOfOlderKeysWin)
{
    TvbkBinaryIniFile ini(false);
    // Each setting is stored twice with different numbers, so the result tells which key was
    // taken: 265.15 for the receiver and 2000 for the air design, both from the key that is read
    // last.
    ini.WriteFloat("Suc", "TReceiverCst", 270.15);
    ini.WriteFloat("Suc", "PItermediate", 265.15);
    ini.WriteFloat("Suc_AirEvaporatorDesign", "QeNom", 1000.0);
    ini.WriteFloat("Suc_EvapDesign", "QeNom", 2000.0);
    TvbkSuctionSide side(false);
    side.LoadFromIni(ini, "Suc");
    EXPECT_EQ(side.TReceiverCst.GetSIValue(), 265.15);
    EXPECT_EQ(side.AirEvaporatorDesign().QNom().GetSIValue(), 2000.0);

    // Without "PItermediate" the key of the common part counts.
    ini.DeleteKey("Suc", "PItermediate");
    side.LoadFromIni(ini, "Suc");
    EXPECT_EQ(side.TReceiverCst.GetSIValue(), 270.15);
}

TEST_F(SuctionSide, EvaporatorTypeDefaultsAndDamagedOrdinals)
{
    TvbkBinaryIniFile empty(false);
    TvbkSuctionSide side(false);
    // Set away from air first, so the expectation proves that a missing key resets the type
    // instead of keeping it.
    side.EvaporatorType = etCascade;
    side.LoadFromIni(empty, "Suc");
    EXPECT_EQ(side.EvaporatorType, etAirEvaporator);

    TvbkBinaryIniFile damaged(false);
    // None of these numbers is accepted as a value of its enumeration. Loading must not throw on
    // them, and each setting falls back in its own way.
    damaged.WriteInteger("Suc", "EvaporatorType", 4);
    damaged.WriteInteger("Suc", "EjectorType", 2);
    damaged.WriteInteger("Suc", "TReceiverCtrl", 7);
    damaged.WriteInteger("Suc", "Circulation", -1);
    side.EvaporatorType = etCascade;
    side.EjectorType = LiquidEjector;
    side.TReceiverCtrl = cmTAmb;
    side.Circulation = cirNatural;
    EXPECT_NO_THROW(side.LoadFromIni(damaged, "Suc"));
    EXPECT_EQ(side.EvaporatorType, etAirEvaporator);
    // Keys read with the current value as default keep it.
    EXPECT_EQ(side.EjectorType, LiquidEjector);
    EXPECT_EQ(side.TReceiverCtrl, cmTAmb);
    // Circulation was natural before the load, so an invalid ordinal resets it to forced, unlike
    // the two settings above.
    EXPECT_EQ(side.Circulation, cirForced);

    // Absent keys of that kind keep the current value too.
    side.LoadFromIni(empty, "Suc");
    EXPECT_EQ(side.EjectorType, LiquidEjector);
    EXPECT_EQ(side.TReceiverCtrl, cmTAmb);
}

TEST_F(SuctionSide, DesignToEvapWritesTheSelectedDesignAndSpeedControl)
{
    TvbkSuctionSide side(false);
    side.SpeedCtrlEvapFanPump = true;
    // Each design gets its own capacity, from 21000 to 24000 W, so a model filled from the wrong
    // design is recognised by its number.
    side.AirEvaporatorDesign().DT_0().SetSIValue(9.0);
    side.AirEvaporatorDesign().Qe_0().SetSIValue(700.0);
    side.AirEvaporatorDesign().QNom().SetSIValue(21000.0);
    side.AirEvaporatorDesign().WFanNom().SetSIValue(350.0);
    side.GroundEvaporatorDesign().QNom().SetSIValue(22000.0);
    side.GroundEvaporatorDesign().WPumpNom().SetSIValue(260.0);
    side.CascadeEvaporatorDesign().QNom().SetSIValue(23000.0);
    // This pump power is not passed on: the cascade case below expects 0 W in the model.
    side.CascadeEvaporatorDesign().WPumpNom().SetSIValue(999.0);
    side.AdvancedWaterEvaporatorDesign().QNom().SetSIValue(24000.0);
    side.AdvancedWaterEvaporatorDesign().WPumpNom().SetSIValue(280.0);

    // One row per evaporator type: the model class the facade must hold and the nominal values it
    // must have received. The type_info is kept by reference, which is valid because typeid
    // results live until the program ends.
    struct TCase {
        TvbkEvaporatorType Type;
        const std::type_info& Model;
        double QNom, DTNom, WPumpNom;
    };
    const TCase cases[] = {
        {etGroundEvaporator, typeid(TvbkWaterEvaporator), 22000.0, 5.0, 260.0},
        {etAirEvaporator, typeid(TvbkAirEvaporator), 21000.0, 10.0, 0.0},
        {etCascade, typeid(TvbkCascadeEvaporator), 23000.0, 5.0, 0.0},
        {etAdvancedWaterEvaporator, typeid(TAdvancedWaterEvaporator), 24000.0, 5.0, 280.0},
    };
    for (const TCase& c : cases) {
        side.EvaporatorType = c.Type;
        TvbkEvaporator facade;
        // The call both selects the type in the facade and fills the model, so the model is
        // fetched only afterwards.
        side.DesignToEvap(facade);
        const TvbkBasicEvaporator& m = facade.Evaporator();
        EXPECT_EQ(facade.EvaporatorType(), c.Type);
        EXPECT_EQ(typeid(m), c.Model);
        EXPECT_EQ(m.QNom(), c.QNom) << c.Type;
        EXPECT_EQ(m.DTNom(), c.DTNom) << c.Type;
        EXPECT_EQ(m.WPumpNom(), c.WPumpNom) << c.Type;
        // One setting of the suction side switches speed control for fan and pump together,
        // whichever evaporator is selected.
        EXPECT_TRUE(m.SpeedControlledFan());
        EXPECT_TRUE(m.SpeedControlledPump());
    }
    side.EvaporatorType = etAirEvaporator;
    TvbkEvaporator facade;
    side.DesignToEvap(facade);
    // The fan power is checked on the concrete class. A cast to a reference throws if the facade
    // holds another model, so the test cannot read from the wrong type.
    const auto& air = dynamic_cast<const TvbkAirEvaporator&>(facade.Evaporator());
    EXPECT_EQ(air.WFanNom(), 350.0);
    side.AdvancedWaterEvaporatorDesign().DTSourceNom().SetSIValue(3.5);
    side.EvaporatorType = etAdvancedWaterEvaporator;
    side.SpeedCtrlEvapFanPump = false;
    // The facade still holds the air model with speed control on. Reusing it shows that a second
    // call also clears the flags and does not only set them.
    side.DesignToEvap(facade);
    EXPECT_FALSE(facade.Evaporator().SpeedControlledFan());
    EXPECT_FALSE(facade.Evaporator().SpeedControlledPump());
}

TEST_F(SuctionSide, DesignToEjecDesignsOnlyAVapourEjector)
{
    TvbkSuctionSide side(false);
    TZavVapourEjectorDesign& d = side.VapourEjectorDesign();
    // Six nominal values, each different from the others, so that two swapped assignments in
    // DesignToEjec would be noticed.
    d.TeNom().SetSIValue(265.15);
    d.DTshNom().SetSIValue(8.0);
    d.TintNom().SetSIValue(278.15);
    d.PgcNom().SetSIValue(9.2e6);
    d.TgoNom().SetSIValue(308.15);
    d.EntrainmentNom().SetSIValue(0.45);

    TZavEjector ejector;
    side.DesignToEjec(ejector);
    EXPECT_EQ(ejector.EjectorType(), VapourEjector);
    const TZavBasicEjector& m = ejector.Ejector();
    EXPECT_EQ(m.TeNom(), 265.15);
    EXPECT_EQ(m.DTshNom(), 8.0);
    EXPECT_EQ(m.TintNom(), 278.15);
    EXPECT_EQ(m.PgcNom(), 9.2e6);
    EXPECT_EQ(m.TgoNom(), 308.15);
    EXPECT_EQ(m.EntrainmentNom(), 0.45);

    side.EjectorType = LiquidEjector;
    TZavEjector liquid;
    // For a liquid ejector only the type is passed on. The design filled in above is ignored, so
    // the nominal values stay zero and the model remains uninitialised.
    side.DesignToEjec(liquid);
    EXPECT_EQ(liquid.EjectorType(), LiquidEjector);
    EXPECT_EQ(liquid.Ejector().TeNom(), 0.0);
    EXPECT_EQ(liquid.Ejector().PgcNom(), 0.0);
    EXPECT_EQ(liquid.Ejector().EntrainmentNom(), 0.0);
    EXPECT_FALSE(liquid.Ejector().Initialized());
}

TEST_F(SuctionSide, EmptySectionLoadsTheDefaults)
{
    TvbkSuctionSide side(true);
    // Starting from a filled side means that a default found afterwards was set by the load. The
    // ejector type and the receiver control are left out of the expectations, because missing keys
    // leave these two at their current value.
    FillEverything(side);
    TvbkBinaryIniFile empty(false);
    EXPECT_NO_THROW(side.LoadFromIni(empty, "Suc"));
    EXPECT_EQ(side.RelSize, 100.0);
    EXPECT_EQ(side.EvaporatorType, etAirEvaporator);
    EXPECT_FALSE(side.SpeedCtrlEvapFanPump);
    EXPECT_FALSE(side.DpSucV);
    EXPECT_FALSE(side.Secondary);
    EXPECT_TRUE(side.TeKnown);
    EXPECT_EQ(side.Circulation, cirForced);
    EXPECT_EQ(side.CO2PumpPower.PumpCtrl, pcProp);
    EXPECT_FALSE(side.VapourEjectorDesign().NonStandard);
    // The fill had set 9.0e6 here, so 9.5e6 is the design's own default coming back.
    EXPECT_EQ(side.VapourEjectorDesign().PgcNom().GetSIValue(), 9.5e6);
    // The designs' presets are gone, their defaults apply.
    EXPECT_EQ(side.AirEvaporatorDesign().DTNom().GetSIValue(), 0.0);
    // DT_0 has 10 as its default and so survives an empty section. The nominal difference gets its
    // 10 K only as a preset at construction, and a missing key turns it into 0.
    EXPECT_EQ(side.AirEvaporatorDesign().DT_0().GetSIValue(), 10.0);
    EXPECT_EQ(side.AdvancedWaterEvaporatorDesign().DTSourceNom().GetSIValue(), 5.0);
}
