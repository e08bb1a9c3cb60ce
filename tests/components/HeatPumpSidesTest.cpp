/*
 * Covers the suction and discharge side records of a heat pump: their stored keys, starting
 * values, copying, the reading of older or damaged files, the choice of evaporating temperature
 * and the transfer of a condenser design into a condenser model. Each record extends a common part
 * shared with the refrigeration records, and several tests show which of the two parts a step has
 * reached. Records are mostly compared through their saved bytes, so a difference in any stored
 * value counts. Several tests reuse a file or record that an earlier step has changed, which makes
 * the order of those steps matter.
 */
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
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

class HeatPumpSides : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }
};

TvbkAmb Source(double T)
{
    TvbkAmb amb;
    amb.SetConstTemp(T);
    return amb;
}

// Serves as an equality test for records: two are taken as equal when their saved files match byte
// for byte. Fields that are not stored escape it.
template <class R>
std::string Saved(const R& ARecord, const std::string& Section = "HP")
{
    TvbkBinaryIniFile ini(false);
    ARecord.SaveToIni(ini, Section);
    return Bytes(ini);
}

}  // namespace

// ---- suction side ---------------------------------------------------------------------

TEST_F(HeatPumpSides, SuctionSideStoresItsKeysAfterTheCommonPart)
{
    using Rec = TvbkSuctionSideHP;
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkSuctionSideHP(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>, "HP");
    std::vector<std::string> keys = SavedKeys(Rec{}, "HP");
    // The heat pump's own six keys are expected at the very end, after the common ones, and in
    // this order.
    const std::vector<std::string> own(keys.end() - 6, keys.end());
    EXPECT_EQ(own,
              (std::vector<std::string>{"TeCtrl", "TeConst", "TeTAmbBeta", "TeMax", "QeLimit", "DTsec"}));
    // These older names are still understood when reading, as the tests below show, but are not
    // written any more.
    for (const char* legacy : {"NonStandardCascadeHx", "DTCascade", "QeCascadeNom", "HeatPumpSource"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), legacy), keys.end()) << legacy;
    TvbkBinaryIniFile ini(false);
    Rec{}.SaveToIni(ini, "HP");
    EXPECT_FALSE(ini.SectionExists("HP_EvapDesign"));
}

TEST_F(HeatPumpSides, SuctionSideConstructionChangesTheCommonSettings)
{
    TvbkSuctionSideHP side;
    EXPECT_EQ(side.TReceiverCtrl, cmTAmb);
    EXPECT_EQ(side.DTshTot.GetSIValue(), 10.0);
    EXPECT_EQ(side.DTshNonUse.GetSIValue(), 2.0);
    EXPECT_EQ(side.EtaT.GetSIValue(), 0.4);
    EXPECT_EQ(side.DTReceiver.GetSIValue(), 5.0);
    // 288.15 K is 15 degC. Temperatures are held in kelvin here, while differences such as the 5 K
    // above are plain kelvin steps.
    EXPECT_EQ(side.TReceiverCst.GetSIValue(), 288.15);
    EXPECT_FALSE(side.SpeedCtrlEvapFanPump);
    EXPECT_EQ(side.EvaporatorType, etAirEvaporator);
    EXPECT_EQ(side.TeCtrl, cmCst);
    EXPECT_EQ(side.QeLimit, TQdotLimitType::None);
    // Both ambient temperatures are 20 degC and the change is zero, so the evaporator profile
    // starts out flat.
    EXPECT_EQ(side.QeProfile().TambAtDim().GetSIValue(), 293.15);
    EXPECT_EQ(side.QeProfile().TambLimit().GetSIValue(), 293.15);
    EXPECT_EQ(side.QeProfile().ChangeByTamb().GetSIValue(), 0.0);

    side.TeCtrl = cmOptIntermP;
    side.QeLimit = TQdotLimitType::Maximum;
    side.TeMax.SetSIValue(290.15);
    TvbkSuctionSideHP copy;
    copy.Assign(side);
    EXPECT_EQ(Saved(copy), Saved(side));
    TvbkSuctionSide refrigeration(false);
    // Assigning a refrigeration record copies the common part first and then throws. The receiver
    // control has already changed from cmTAmb to cmCst, while the heat pump's own TeCtrl keeps its
    // value. A caller that catches the exception is left with this mixture.
    EXPECT_THROW(copy.Assign(refrigeration), EInvalidCast);
    EXPECT_EQ(copy.TReceiverCtrl, cmCst);
    EXPECT_EQ(copy.TeCtrl, cmOptIntermP);
    // Create hands back a record of the heat pump class through the base pointer, so code that
    // knows only the base gets the matching type.
    const std::unique_ptr<TvbkBasicSuctionSide> made = side.Create();
    EXPECT_EQ(typeid(*made), typeid(TvbkSuctionSideHP));
}

TEST_F(HeatPumpSides, GetTeFollowsTheControlAndItsLimits)
{
    struct TCase {
        const char* Name;
        TvbkTcCtrlMethod Method;
        TvbkTcCtrlMethod Receiver;
        double TAmb, TeCst, TeMax, TRecCst;
        bool Transcritical;
        double Te;
    };
    // Floating control stays 9 K below the source: 7 gives -2 and 20 gives 11, while 30 would give
    // 21 and is cut to TeMax 15. A constant Te of 10 above a source at 5 is moved to 0.01 K below
    // the source. The receiver temperature caps Te only with a constant receiver and a
    // transcritical cycle together, as the last three rows show.
    const TCase cases[] = {
        {"floating", cmTAmb, cmTAmb, 7.0, 0.0, 15.0, -300.0, false, -2.0},
        {"floating at maximum", cmTAmb, cmTAmb, 30.0, 0.0, 15.0, -300.0, false, 15.0},
        {"constant above source", cmCst, cmTAmb, 5.0, 10.0, 15.0, -300.0, false, 4.99},
        {"constant", cmCst, cmTAmb, 12.0, 3.0, 15.0, -300.0, false, 3.0},
        {"fans", cmFanWithComp, cmTAmb, 12.0, 3.0, 15.0, -300.0, false, 2.0},
        {"fans all the time", cmFanAllTime, cmTAmb, 30.0, 3.0, 15.0, -300.0, false, 15.0},
        {"intermediate pressure", cmOptIntermP, cmTAmb, 12.0, 6.0, 15.0, -300.0, false, 6.0},
        {"constant receiver caps", cmTAmb, cmCst, 20.0, 0.0, 15.0, 0.0, true, 0.0},
        {"constant receiver, subcritical", cmTAmb, cmCst, 20.0, 0.0, 15.0, 0.0, false, 11.0},
        {"floating receiver", cmTAmb, cmTAmb, 20.0, 0.0, 15.0, 0.0, true, 11.0},
    };
    for (const TCase& c : cases) {
        TvbkSuctionSideHP side;
        side.TeCtrl = c.Method;
        side.TReceiverCtrl = c.Receiver;
        EXPECT_NEAR(side.GetTe(Source(c.TAmb), c.TeCst, c.TeMax, false, c.TRecCst, c.Transcritical), c.Te,
                    1e-9)
            << c.Name;
    }
}

TEST_F(HeatPumpSides, OlderSourceKeysChooseTheEvaporatorAndItsDesign)
{
    // Neither "EvaporatorType" nor "HeatPumpSource": a ground source.
    TvbkBinaryIniFile empty(false);
    // A new record starts with an air evaporator, so ending up with a ground source proves that
    // loading applies a read default different from the constructor's.
    TvbkSuctionSideHP side;
    side.LoadFromIni(empty, "HP");
    EXPECT_EQ(side.EvaporatorType, etGroundEvaporator);

    // "HeatPumpSource" 0 with a non-standard design: a ground source with
    // that design's nominal values.
    TvbkBinaryIniFile old(false);
    old.WriteInteger("HP", "HeatPumpSource", 0);
    old.WriteBool("HP_EvapDesign", "NonStandardEvap", true);
    old.WriteFloat("HP_EvapDesign", "QeNom", 14000.0);
    old.WriteFloat("HP_EvapDesign", "DTNom", 4.0);
    old.WriteFloat("HP_EvapDesign", "WFanPumpNom", 230.0);
    TvbkSuctionSideHP ground;
    // Set to the opposite of what the file should lead to, so the expected type can come only from
    // loading.
    ground.EvaporatorType = etAirEvaporator;
    ground.LoadFromIni(old, "HP");
    EXPECT_EQ(ground.EvaporatorType, etGroundEvaporator);
    EXPECT_TRUE(ground.GroundEvaporatorDesign().NonStandard);
    EXPECT_EQ(ground.GroundEvaporatorDesign().QNom().GetSIValue(), 14000.0);
    EXPECT_EQ(ground.GroundEvaporatorDesign().DTNom().GetSIValue(), 4.0);
    // The combined fan-or-pump power of a ground source is its pump power.
    EXPECT_EQ(ground.GroundEvaporatorDesign().WPumpNom().GetSIValue(), 230.0);
    EXPECT_EQ(ground.GroundEvaporatorDesign().WFanNom().GetSIValue(), 0.0);
    // Just the design of the chosen source receives the older values; the design of the other
    // source stays at zero.
    EXPECT_EQ(ground.AirEvaporatorDesign().QNom().GetSIValue(), 0.0);

    // 1: an air source.
    old.WriteInteger("HP", "HeatPumpSource", 1);
    TvbkSuctionSideHP air;
    air.LoadFromIni(old, "HP");
    EXPECT_EQ(air.EvaporatorType, etAirEvaporator);
    EXPECT_EQ(air.AirEvaporatorDesign().QNom().GetSIValue(), 14000.0);
    // For an air source the same combined power key ends up as fan power.
    EXPECT_EQ(air.AirEvaporatorDesign().WFanNom().GetSIValue(), 230.0);
    EXPECT_EQ(air.GroundEvaporatorDesign().QNom().GetSIValue(), 0.0);

    // A standard design is not taken over; another source changes nothing.
    old.WriteBool("HP_EvapDesign", "NonStandardEvap", false);
    old.WriteInteger("HP", "HeatPumpSource", 0);
    TvbkSuctionSideHP standard;
    standard.LoadFromIni(old, "HP");
    EXPECT_EQ(standard.EvaporatorType, etGroundEvaporator);
    EXPECT_EQ(standard.GroundEvaporatorDesign().QNom().GetSIValue(), 0.0);
    // 5 is not a known source, so the separately stored evaporator type is left to decide. The
    // record held a ground source until now, which makes the change visible.
    old.WriteInteger("HP", "HeatPumpSource", 5);
    old.WriteInteger("HP", "EvaporatorType", static_cast<int>(etAdvancedWaterEvaporator));
    standard.LoadFromIni(old, "HP");
    EXPECT_EQ(standard.EvaporatorType, etAdvancedWaterEvaporator);

    // The stored type decides when "HeatPumpSource" is missing.
    TvbkBinaryIniFile modern(false);
    modern.WriteInteger("HP", "EvaporatorType", static_cast<int>(etCascade));
    standard.LoadFromIni(modern, "HP");
    EXPECT_EQ(standard.EvaporatorType, etCascade);
}

TEST_F(HeatPumpSides, OlderCascadeKeysFillTheCascadeDesign)
{
    TvbkBinaryIniFile old(false);
    // These three keys sit in the main section, but their values belong to the cascade design that
    // now has a subsection of its own.
    old.WriteBool("HP", "NonStandardCascadeHx", true);
    old.WriteFloat("HP", "DTCascade", 6.5);
    old.WriteFloat("HP", "QeCascadeNom", 17000.0);
    TvbkSuctionSideHP side;
    side.LoadFromIni(old, "HP");
    EXPECT_TRUE(side.CascadeEvaporatorDesign().NonStandard);
    EXPECT_EQ(side.CascadeEvaporatorDesign().DTNom().GetSIValue(), 6.5);
    EXPECT_EQ(side.CascadeEvaporatorDesign().QNom().GetSIValue(), 17000.0);

    // A file with the cascade subsection only keeps its values, now entered.
    TvbkBinaryIniFile modern(false);
    modern.WriteBool("HP_CascadeEvaporatorDesign", "NonStandardEvap", true);
    modern.WriteFloat("HP_CascadeEvaporatorDesign", "DTNom", 7.0);
    // The same record is loaded again: 7.0 must replace the 6.5 from before, and the absence of
    // the older keys must not reset the design.
    side.LoadFromIni(modern, "HP");
    EXPECT_TRUE(side.CascadeEvaporatorDesign().NonStandard);
    EXPECT_EQ(side.CascadeEvaporatorDesign().DTNom().GetSIValue(), 7.0);
    EXPECT_FALSE(side.CascadeEvaporatorDesign().DTNom().IsDefault());
}

TEST_F(HeatPumpSides, DamagedSuctionOrdinalsTakeTheirReadDefaults)
{
    TvbkBinaryIniFile damaged(false);
    damaged.WriteInteger("HP", "TeCtrl", 7);
    damaged.WriteInteger("HP", "QeLimit", 3);
    damaged.WriteInteger("HP", "EvaporatorType", -2);
    damaged.WriteInteger("HP", "TReceiverCtrl", 99);
    damaged.WriteInteger("HP", "EjectorType", 5);
    TvbkSuctionSideHP side;
    // Values are set before loading to tell two outcomes apart: falling back to a read default or
    // keeping what was there. TeCtrl and QeLimit fall back, whereas the ejector type keeps the
    // LiquidEjector set here.
    side.TeCtrl = cmTAmb;
    side.QeLimit = TQdotLimitType::Maximum;
    side.EjectorType = LiquidEjector;
    EXPECT_NO_THROW(side.LoadFromIni(damaged, "HP"));
    EXPECT_EQ(side.TeCtrl, cmCst);
    EXPECT_EQ(side.QeLimit, TQdotLimitType::None);
    // An invalid ordinal is treated like a missing one and gives a ground source, not the air
    // evaporator the record was constructed with.
    EXPECT_EQ(side.EvaporatorType, etGroundEvaporator);
    EXPECT_EQ(side.TReceiverCtrl, cmTAmb);
    EXPECT_EQ(side.EjectorType, LiquidEjector);
}

// ---- discharge side ---------------------------------------------------------------------

TEST_F(HeatPumpSides, DischargeSideStoresItsKeysInOrder)
{
    using Rec = TvbkDischargeSideHP;
    std::vector<TValueKeyRow<Rec>> rows{ZAV_KEY_TABLE_TvbkDischargeSideHP(ZAV_MEMBER_ROW)};
    CheckValueKeys(rows, Make<Rec>, "HP");
    Rec side;
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "HP");
    EXPECT_EQ(Keys(ini, "HP"),
              (std::vector<std::string>{"CondenserType", "RelSize", "UseDayMeanTamb", "TSupply", "TSupplyDay",
                                        "TSupplyNight", "IsDayNight", "DTgo", "TSupplyWater", "TReturnWater",
                                        "PgcMin"}));
    // Of the condenser designs, two get a section of their own in the file, and the order of the
    // sections is fixed as well.
    EXPECT_EQ(SectionNames(ini),
              (std::vector<std::string>{"HP", "HP_CondenserCtrl", "HP_QcProfile", "HP_CondenserDesign",
                                        "HP_AdvancedWaterCooledCondenserDesignHP"}));

    const TvbkGenericProfile& qc = side.QcProfile();
    EXPECT_EQ(qc.ProfileKind(), TProfileKind::pkHeatingCapacity);
    // The negative sign makes the heating capacity rise as the ambient temperature falls. The
    // design point 261.15 K is -12 degC and the limit 286.15 K is 13 degC.
    EXPECT_EQ(qc.ChangeByTambSign(), -1);
    EXPECT_TRUE(qc.Relative());
    EXPECT_TRUE(qc.ConstantProfile());
    EXPECT_EQ(qc.TambAtDim().GetSIValue(), 261.15);
    EXPECT_EQ(qc.ChangeByTamb().GetSIValue(), 4.0);
    EXPECT_EQ(qc.TambLimit().GetSIValue(), 286.15);
    EXPECT_EQ(qc.DurationUnit(), TDurationUnit::duDay);
    EXPECT_FALSE(qc.WeekVary());
}

TEST_F(HeatPumpSides, DischargeSideRoundTripAndCopy)
{
    TvbkDischargeSideHP side;
    // The settings that follow depart from the starting values in the record itself, its control,
    // its profile and both stored designs, so the round trip touches each of these sections.
    side.SetCondenserType(ctWaterCooledAdvanced);
    side.CondenserCtrl().SpeedCtrlPump = true;
    side.QcProfile().TambLimit().SetSIValue(288.15);
    side.RelSize = 120.0;
    side.IsDayNight = true;
    side.UseDayMeanTamb = false;
    side.PgcMin.SetSIValue(8.0e6);
    side.AirCooledCondenserDesignHP().WPumpNom().SetSIValue(190.0);
    side.AdvancedWaterCooledCondenserDesign().DTsecNom().SetSIValue(35.0);
    TvbkBinaryIniFile ini(false);
    side.SaveToIni(ini, "HP");
    TvbkDischargeSideHP back;
    back.LoadFromIni(ini, "HP");
    EXPECT_EQ(Saved(back), Bytes(ini));
    EXPECT_TRUE(back.IsDayNight);
    EXPECT_FALSE(back.UseDayMeanTamb);
    EXPECT_EQ(back.RelSize, 120.0);

    TvbkDischargeSideHP copy;
    copy.Assign(side);
    EXPECT_EQ(Saved(copy), Bytes(ini));

    TvbkDischargeSide refrigeration;
    refrigeration.SetCondenserType(ctDryCooler);
    // As on the suction side, the common part is copied before the exception: the condenser type
    // is already the dry cooler, while the heat pump's own RelSize stays at 120.
    EXPECT_THROW(copy.Assign(refrigeration), EInvalidCast);
    EXPECT_EQ(copy.CondenserType(), ctDryCooler);
    EXPECT_EQ(copy.RelSize, 120.0);
    EXPECT_THROW(refrigeration.Assign(side), EInvalidCast);

    TvbkBinaryIniFile empty(false);
    // This record still holds the values of the round trip, so the defaults expected below prove
    // that missing keys reset it.
    back.LoadFromIni(empty, "HP");
    EXPECT_EQ(back.RelSize, 100.0);
    EXPECT_TRUE(back.UseDayMeanTamb);
    EXPECT_FALSE(back.IsDayNight);
    EXPECT_EQ(back.CondenserType(), ctAirCooled);
}

TEST_F(HeatPumpSides, DesignToCondHPWritesTheSelectedDesignAndSpeedControl)
{
    TvbkDischargeSideHP side;
    side.CondenserCtrl().SpeedCtrlFans = true;
    side.CondenserCtrl().SpeedCtrlPump = true;
    TvbkAirCooledCondenserDesignHP& simple = side.AirCooledCondenserDesignHP();
    simple.QNom().SetSIValue(16000.0);
    simple.WFanNom().SetSIValue(888.0);
    simple.WPumpNom().SetSIValue(240.0);
    side.AdvancedWaterCooledCondenserDesign().QNom().SetSIValue(17000.0);
    side.AdvancedWaterCooledCondenserDesign().WPumpNom().SetSIValue(260.0);

    TvbkCondenser facade;
    // A value other than zero is planted so that the later zero shows that the transfer clears it.
    dynamic_cast<TvbkAirCooledCondenser&>(facade.Condenser()).SetQc_0(1.0);
    side.DesignToCondHP(facade);
    const auto& air = dynamic_cast<const TvbkAirCooledCondenser&>(facade.Condenser());
    // The simple design is carried by the air-cooled model, and its pump power of 240 goes into
    // the fan slot. The 888 entered as fan power is not used.
    EXPECT_EQ(air.WFanNom(), 240.0);
    EXPECT_EQ(air.Qc_0(), 0.0);
    EXPECT_EQ(air.DT_0(), 5.0);
    EXPECT_EQ(air.DTNom(), 5.0);
    EXPECT_EQ(air.QNom(), 16000.0);
    EXPECT_TRUE(air.SpeedControlledFan());
    EXPECT_TRUE(air.SpeedControlledPump());

    side.SetCondenserType(ctWaterCooledAdvanced);
    // The same facade is used again, so the transfer also has to replace the model class. The
    // reference to the air-cooled model taken above must not be used after this.
    side.DesignToCondHP(facade);
    EXPECT_EQ(typeid(facade.Condenser()), typeid(TAdvancedWaterCooledCondenser));
    EXPECT_EQ(facade.Condenser().QNom(), 17000.0);
    EXPECT_EQ(facade.Condenser().WPumpNom(), 260.0);
    // Fan speed control is still switched on in the record, but it is not passed on to this
    // water-cooled model.
    EXPECT_FALSE(facade.Condenser().SpeedControlledFan());
    EXPECT_TRUE(facade.Condenser().SpeedControlledPump());

    // For these two types the transfer sets the type and the speed control but no nominal duty,
    // which stays at zero. The water-cooled one again gets no fan speed control.
    for (TvbkCondenserType type : {ctDryCooler, ctWaterCooled}) {
        side.SetCondenserType(type);
        TvbkCondenser other;
        side.DesignToCondHP(other);
        EXPECT_EQ(other.CondenserType(), type);
        EXPECT_EQ(other.Condenser().QNom(), 0.0) << type;
        EXPECT_EQ(other.Condenser().SpeedControlledFan(), type != ctWaterCooled) << type;
        EXPECT_TRUE(other.Condenser().SpeedControlledPump()) << type;
    }
}
