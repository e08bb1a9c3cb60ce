// The systems of a project: type changes with their refrigerant locks and
// standard design conditions, generated packs, copies, the LCC data and the
// system list in the project file.
#include "Zav.PackSystem.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// GoogleTest builds a new fixture for each test, so Db and any system a test creates start fresh.
// The standard values loaded in SetUp are set through free functions and so live outside the
// fixture.
class PackSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }

    // Builds a reciprocating compressor for one refrigerant at 263.15 K and 313.15 K, which is -10
    // and 40 degC, with Qe in W. The tests use it to give a pack a refrigerant of its own, and the
    // same -10 degC model also serves low-temperature packs because just the refrigerant and the
    // count matter there. The caller owns the result and hands it to AddCompressor.
    static std::unique_ptr<TvbkCompressorModel> Sub(double Qe, const char* Refrig)
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("C", ctReciprocating, false, Refrig, false, 263.15, 313.15, 0.0, Qe, false);
        return c;
    }

    // The bytes of a container.
    static std::string Bytes(TvbkBinaryIniFile& ini)
    {
        std::stringstream stream;
        ini.SaveToStream(stream);
        return stream.str();
    }

    // Sends the container through its byte form, so that a following Load sees what a file would
    // hold and not the in-memory sections. The load check is an EXPECT because GoogleTest's ASSERT
    // macros cannot be used in a function that returns a value.
    static std::unique_ptr<TvbkBinaryIniFile> Reread(TvbkBinaryIniFile& ini)
    {
        std::stringstream stream(Bytes(ini));
        auto reread = std::make_unique<TvbkBinaryIniFile>(false);
        EXPECT_TRUE(reread->LoadFromStream(stream));
        return reread;
    }

    // Handed to AutoGeneratePack and Load just as constructed. The tests load no catalogue into
    // it, so generated packs here do not depend on a database file.
    TvbkManufacturerList Db;
};

}  // namespace

// A new system already carries its main, low-temperature and AC pack properties, even though a
// one-stage system is the starting type. Design temperatures are in degC: -35 for the
// low-temperature pack and -10 for the main one.
TEST_F(PackSystemTest, CreatedAsAOneStageSystem)
{
    TvbkPackSystem s;
    EXPECT_EQ(s.SystemType(), stOneStage);
    EXPECT_DOUBLE_EQ(s.LTProperties().Pack().DesignCondition().Te, -35.0);
    EXPECT_TRUE(s.LTProperties().SuctionSide().IsLowStage());
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, -10.0);
    EXPECT_FALSE(s.ACProperties().SuctionSide().IsLowStage());
    EXPECT_FALSE(s.ReferenceSystem());
    EXPECT_EQ(s.LCCInfo().ChargeMT(), 0.0);
    EXPECT_FALSE(s.GWCooling().Enabled());
    EXPECT_FALSE(s.BackupHeaterInfo().Enabled());
    EXPECT_EQ(s.RainwaterInfo().NumTanks(), 10);

    s.SetSystemName("Store");
    EXPECT_EQ(s.Properties().Pack().PackName(), "Store");
    EXPECT_EQ(s.LTProperties().Pack().PackName(), "Store");
    // The suffix goes to the pack names and the system name stays bare: "Store" with " MT" gives
    // "Store MT", while SystemName() still returns "Store".
    s.SetPackNameSuffix(" MT", " LT");
    EXPECT_EQ(s.Properties().Pack().PackName(), "Store MT");
    EXPECT_EQ(s.LTProperties().Pack().PackName(), "Store LT");
    EXPECT_EQ(s.SystemName(), "Store");
}

TEST_F(PackSystemTest, RefrigerantLocksFollowTheType)
{
    TvbkPackSystem s;
    // One system walks through the whole enumeration, so a lock set by one type must also be
    // lifted again by the next type outside the set. A fresh system per type would not show a lock
    // that sticks. The bound SystemTypeCount takes in new enumerators without a change here.
    for (int t = 0; t < SystemTypeCount; ++t) {
        const auto type = static_cast<TvbkSystemType>(t);
        SCOPED_TRACE(t);
        s.SetSystemType(type);
        EXPECT_EQ(s.SystemType(), type);
        EXPECT_EQ(s.LTProperties().AllowRNumberChange(), !FixedLTRefrigSystemTypes.Contains(type));
        EXPECT_EQ(s.Properties().AllowRNumberChange(), !TranscriticalSystemTypes.Contains(type));
        // The AC pack is locked by the same set of types as the main pack. The low-temperature
        // pack has a set of its own, because it may be tied to a refrigerant independently of the
        // upper stage.
        EXPECT_EQ(s.ACProperties().AllowRNumberChange(), !TranscriticalSystemTypes.Contains(type));
    }
}

TEST_F(PackSystemTest, TheSameTypeResetsNothingButRecomputesTheLocks)
{
    TvbkPackSystem s;
    s.SetSystemType(stOneStageTrans);
    TTestCondition custom = DefaultConditionMTTrans();
    // -2 degC differs from the default, and R134a below is not the R744 that a change to this type
    // would bring in. Both surviving the second SetSystemType shows that a call with the current
    // type resets nothing.
    custom.Te = -2.0;
    s.Properties().Pack().SetDesignCondition(custom);
    s.Properties().Pack().SetRNumber("R134a");
    // Both locks are put opposite to what stOneStageTrans demands: the main pack is freed and the
    // low-temperature pack locked. If the second call returned early without recomputing the
    // locks, the last two checks would fail.
    s.Properties().SetAllowRNumberChange(true);
    s.LTProperties().SetAllowRNumberChange(false);
    s.SetSystemType(stOneStageTrans);
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, -2.0);
    EXPECT_EQ(s.Properties().Pack().RNumber(), "R134a");
    EXPECT_FALSE(s.Properties().AllowRNumberChange());
    EXPECT_TRUE(s.LTProperties().AllowRNumberChange());
}

TEST_F(PackSystemTest, TranscriticalTypesClearPacksOfOtherRefrigerants)
{
    TvbkPackSystem s;
    s.Properties().Pack().AddCompressor(Sub(10000.0, "R134a"));
    // The pack takes its refrigerant from the compressor just added. The test stops here if it
    // does not, since the clearing below depends on the pack differing from R744.
    ASSERT_EQ(s.Properties().Pack().RNumber(), "R134a");
    s.SetSystemType(stOneStageTrans);
    // The R134a compressor cannot stay in an R744 pack, so the type change empties the list, sets
    // the refrigerant and replaces the design condition by the transcritical default.
    EXPECT_EQ(s.Properties().Pack().NComp(), 0);
    EXPECT_EQ(s.Properties().Pack().RNumber(), "R744");
    EXPECT_TRUE(s.Properties().Pack().DesignCondition().Transcritical);
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Tc, DefaultConditionMTTrans().Tc);

    // Back to a subcritical type: the transcritical condition goes, the
    // empty pack gets the standard refrigerant.
    s.SetSystemType(stOneStage);
    EXPECT_FALSE(s.Properties().Pack().DesignCondition().Transcritical);
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, -10.0);
    EXPECT_EQ(s.Properties().Pack().RNumber(), "R404A");

    // A pack with compressors keeps refrigerant and compressors.
    s.Properties().Pack().AddCompressor(Sub(10000.0, "R134a"));
    // Both types are subcritical, so nothing forces a refrigerant. The standard R404A goes to
    // empty packs, and this pack with one compressor stays at R134a.
    s.SetSystemType(stTwoOneStage);
    EXPECT_EQ(s.Properties().Pack().NComp(), 1);
    EXPECT_EQ(s.Properties().Pack().RNumber(), "R134a");

    // A low-temperature pack that is not R744 is cleared for the R744 low stages.
    s.LTProperties().Pack().AddCompressor(Sub(5000.0, "R404A"));
    s.SetSystemType(stTwoStageTrans);
    EXPECT_EQ(s.LTProperties().Pack().NComp(), 0);
    EXPECT_EQ(s.LTProperties().Pack().RNumber(), "R744");
    EXPECT_DOUBLE_EQ(s.LTProperties().Pack().DesignCondition().Tc, DefaultConditionLTTwoStage().Tc);

    // The boiler has no packs.
    s.SetSystemType(stOneStage);
    // Both packs hold the standard R404A, so the clearing that follows comes from the boiler type
    // itself and not from a refrigerant that does not fit.
    s.Properties().Pack().AddCompressor(Sub(10000.0, "R404A"));
    s.LTProperties().Pack().AddCompressor(Sub(5000.0, "R404A"));
    s.SetSystemType(stBoiler);
    EXPECT_EQ(s.Properties().Pack().NComp(), 0);
    EXPECT_EQ(s.LTProperties().Pack().NComp(), 0);
}

TEST_F(PackSystemTest, HeatPumpsTakeTheHeatPumpRefrigerantAndConditions)
{
    TvbkPackSystem s;
    // 293.15 K is the standard constant evaporating temperature of the cascade heat pump, as the
    // check further down shows. The type change therefore treats it as a standard value and not as
    // the user's, and replaces it with 273.15 K.
    s.Properties().SuctionSideHP().TeConst.SetSIValue(293.15);
    s.SetSystemType(stOneStageHP);
    EXPECT_EQ(s.Properties().Pack().RNumber(), "R134a");
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, DefaultConditionHP().Te);
    // The literal stands beside the default function so that a change of the default itself is
    // noticed as well, not just a difference between the system and that function.
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, 5.0);
    EXPECT_DOUBLE_EQ(s.Properties().SuctionSideHP().TeConst.GetSIValue(), 273.15);

    // The cascade heat pump's upper stage works from a warm source.
    s.SetSystemType(stTwoStageCascadeHP);
    EXPECT_DOUBLE_EQ(s.Properties().Pack().DesignCondition().Te, 20.0);
    // The replacement works in the other direction too: 273.15 K, set by the previous type, is
    // again a standard value and becomes 293.15 K.
    EXPECT_DOUBLE_EQ(s.Properties().SuctionSideHP().TeConst.GetSIValue(), 293.15);
    EXPECT_EQ(s.LTProperties().Pack().RNumber(), "R134a");
    // The lower stage condenses at 25 degC, 5 K above the 20 degC at which the upper stage
    // evaporates, so heat can flow from one stage to the other. Changing one of the two defaults
    // alone alters this difference.
    EXPECT_DOUBLE_EQ(s.LTProperties().Pack().DesignCondition().Tc, 25.0);

    // A user's constant evaporating temperature stays.
    TvbkPackSystem u;
    // 280 K is neither 273.15 K nor 293.15 K, so it counts as entered by the user and the type
    // change must leave it alone.
    u.Properties().SuctionSideHP().TeConst.SetSIValue(280.0);
    u.SetSystemType(stOneStageHP);
    EXPECT_DOUBLE_EQ(u.Properties().SuctionSideHP().TeConst.GetSIValue(), 280.0);

    // The transcritical heat pump is an R744 pack.
    TvbkPackSystem t;
    t.SetSystemType(stOneStageTransHP);
    EXPECT_EQ(t.Properties().Pack().RNumber(), "R744");
    EXPECT_TRUE(t.Properties().Pack().DesignCondition().Transcritical);
}

TEST_F(PackSystemTest, LowTemperaturePackOfEachTwoPackType)
{
    struct Case {
        TvbkSystemType type;
        const char* refrig;
        TTestCondition condition;
    };
    // Refrigerant and condition are chosen separately: the three plain cascade types share
    // DefaultConditionLTCascade although one of them uses R404A and two use R744, and
    // stTwoStageLiquidInjection takes the two-stage condition of the R744 boosters with R404A.
    const Case cases[] = {
        {stTwoOneStage, "R404A", DefaultConditionLT()},
        {stTwoOneStageSubCoolCommon, "R404A", DefaultConditionLT()},
        {stTwoStageTrans, "R744", DefaultConditionLTTwoStage()},
        {stTwoStageTransEjectorParallel, "R744", DefaultConditionLTTwoStage()},
        {stTwoStageCascade, "R404A", DefaultConditionLTCascade()},
        {stTwoStageCascadeTrans, "R744", DefaultConditionLTCascade()},
        {stTwoStageCascadeCO2, "R744", DefaultConditionLTCascade()},
        {stTwoStageLiquidInjection, "R404A", DefaultConditionLTTwoStage()},
        {stTwoStageCascadeHP, "R134a", DefaultConditionHPCascade()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new system per case keeps the refrigerant and condition of the previous type from
        // reaching the next one, where an already fitting pack would hide a missing reset.
        TvbkPackSystem s;
        s.SetSystemType(c.type);
        EXPECT_EQ(s.LTProperties().Pack().RNumber(), c.refrig);
        EXPECT_TRUE(SameTestCondition(s.LTProperties().Pack().DesignCondition(), c.condition, true));
    }
    // The injection types leave the low-temperature pack as it is.
    TvbkPackSystem s;
    // -42 degC and R290 match none of the defaults in the table above, so a reset to one of them
    // would show in the checks that follow.
    TTestCondition custom = DefaultConditionLT();
    custom.Te = -42.0;
    s.LTProperties().Pack().SetDesignCondition(custom);
    s.LTProperties().Pack().SetRNumber("R290");
    s.SetSystemType(stTwoStageTransInjectEcon);
    EXPECT_EQ(s.LTProperties().Pack().RNumber(), "R290");
    EXPECT_DOUBLE_EQ(s.LTProperties().Pack().DesignCondition().Te, -42.0);
}

TEST_F(PackSystemTest, GeneratedPacksAndTheirRemoval)
{
    TvbkPackSystem s;
    TvbkCompressorPackModel& m = s.Properties().Pack();
    m.AutoQeDim().SetSIValue(20000.0);
    m.SetAutoCompType(ctReciprocating);
    // The arguments are, as the checks show, whether the low-temperature pack is meant, whether
    // the result is hidden, the number of main compressors, the number of parallel compressors and
    // the database. The capacity and the compressor type are not arguments: they are read from the
    // pack and have to be set before the call.
    s.AutoGeneratePack(false, true, 2, 0, Db);
    ASSERT_EQ(m.NComp(), 2);
    EXPECT_TRUE(m.AutoHidden());
    EXPECT_FALSE(m.AutoHP());
    EXPECT_EQ(m.AutoRefrig(), "R404A");
    // The capacity of the generated pack may miss the request by 5 %, so 19000 to 21000 W passes
    // for 20000 W.
    EXPECT_NEAR(m.DimensioningQe(), 20000.0, 0.05 * 20000.0);
    // Condenser and evaporator sized for the new compressors.
    EXPECT_NEAR(m.Evaporator().Evaporator().QNom(), m.Qe(), 1e-6 * m.Qe());
    // The condenser rejects the evaporator's heat plus the heat of compression, so its nominal
    // capacity must be larger than Qe, while the evaporator's equals it.
    EXPECT_GT(m.Condenser().Condenser().QNom(), m.Qe());

    // Hidden generated compressors are generated again.
    m.AutoQeDim().SetSIValue(30000.0);
    // The new request replaces the two hidden compressors, giving 3 and not 5. It also makes them
    // visible, which is what protects them from the next call.
    s.AutoGeneratePack(false, false, 3, 0, Db);
    ASSERT_EQ(m.NComp(), 3);
    EXPECT_FALSE(m.AutoHidden());

    // Visible ones (and real compressors) stay.
    m.AutoQeDim().SetSIValue(10000.0);
    s.AutoGeneratePack(false, false, 1, 0, Db);
    EXPECT_EQ(m.NComp(), 3);

    // A dimensioning capacity of 0 W removes hidden generated compressors.
    m.ClearMain();
    s.AutoGeneratePack(false, true, 1, 0, Db);
    ASSERT_EQ(m.NComp(), 1);
    ASSERT_TRUE(m.AutoHidden());
    // Two compressors are still asked for below. The empty pack therefore results from the
    // capacity of 0 W and not from the count.
    m.AutoQeDim().SetSIValue(0.0);
    s.AutoGeneratePack(false, true, 2, 0, Db);
    EXPECT_EQ(m.NComp(), 0);

    // The boiler generates nothing.
    TvbkPackSystem b;
    b.SetSystemType(stBoiler);
    // The capacity is set on purpose: without it the empty pack could be put down to a
    // dimensioning capacity of 0 W instead of the boiler type.
    b.Properties().Pack().AutoQeDim().SetSIValue(20000.0);
    b.AutoGeneratePack(false, true, 2, 0, Db);
    EXPECT_EQ(b.Properties().Pack().NComp(), 0);
}

TEST_F(PackSystemTest, GeneratedLowTemperatureAndHeatPumpPacks)
{
    TvbkPackSystem s;
    s.SetSystemType(stTwoOneStage);
    TvbkCompressorPackModel& lt = s.LTProperties().Pack();
    lt.AutoQeDim().SetSIValue(8000.0);
    lt.SetAutoCompType(ctReciprocating);
    s.AutoGeneratePack(true, true, 1, 0, Db);
    ASSERT_EQ(lt.NComp(), 1);
    // The dimensioning temperature is held in K and the compressor's test condition in degC:
    // 238.15 K and -35 degC are the same design point.
    EXPECT_NEAR(lt.AutoTeDim().GetSIValue(), 273.15 - 35.0, 1e-9);
    EXPECT_NEAR(lt.Compressor(0).CompressorPoly().TestCondition().Te, -35.0, 1e-9);
    // The first argument directs the call to the low-temperature pack, and the main pack must come
    // out untouched.
    EXPECT_EQ(s.Properties().Pack().NComp(), 0);

    TvbkPackSystem hp;
    hp.SetSystemType(stOneStageHP);
    TvbkCompressorPackModel& m = hp.Properties().Pack();
    // A heat pump has its own dimensioning inputs, a heating capacity and a compressor type with
    // the suffix HP. Setting the cooling inputs would not size this pack.
    m.AutoQcDimHP().SetSIValue(12000.0);
    m.SetAutoCompTypeHP(ctScroll);
    hp.Properties().SuctionSideHP().EvaporatorType = etGroundEvaporator;
    hp.AutoGeneratePack(false, true, 2, 0, Db);
    ASSERT_EQ(m.NComp(), 2);
    EXPECT_TRUE(m.AutoHP());
    EXPECT_EQ(m.AutoRefrigHP(), "R134a");
    EXPECT_TRUE(m.IsHeatPump());
    // The heat-pump designs follow the sizing.
    const double Qe = m.Qe();
    // Without this check a pack that was not sized would pass the comparison below with 0 on both
    // sides.
    ASSERT_GT(Qe, 0.0);
    EXPECT_DOUBLE_EQ(hp.Properties().SuctionSideHP().GroundEvaporatorDesign().QNom().GetSIValue(), Qe);
    EXPECT_DOUBLE_EQ(hp.Properties().DischargeSideHP().AirCooledCondenserDesignHP().QNom().GetSIValue(),
                     m.Condenser().Condenser().QNom());

    // Heat pumps dimension by their heating capacity: 0 W clears.
    m.AutoQcDimHP().SetSIValue(0.5);
    m.AutoQeDim().SetSIValue(20000.0);
    hp.AutoGeneratePack(false, true, 2, 0, Db);
    EXPECT_EQ(m.NComp(), 0);
}

TEST_F(PackSystemTest, ParallelCompressorsOfParallelTypes)
{
    TvbkPackSystem s;
    s.SetSystemType(stOneStageTransParallel);
    TvbkCompressorPackModel& m = s.Properties().Pack();
    m.AutoQeDim().SetSIValue(30000.0);
    m.SetAutoCompType(ctReciprocating);
    // The fourth argument asks for one parallel compressor. It goes into a separate list counted
    // by NComp_it, so NComp stays at the two main compressors.
    s.AutoGeneratePack(false, true, 2, 1, Db);
    EXPECT_TRUE(m.AutoTransCritical());
    ASSERT_EQ(m.NComp(), 2);
    ASSERT_EQ(m.NComp_it(), 1);
    // Speed control and the 10 % share are set in the cooling and in the heating settings alike,
    // although this pack is dimensioned by its cooling capacity.
    EXPECT_TRUE(m.AutoSpeedComp_it());
    EXPECT_TRUE(m.AutoSpeedCompHP_it());
    EXPECT_DOUBLE_EQ(m.AutoQePctAux().GetSIValue(), 10.0);
    EXPECT_DOUBLE_EQ(m.AutoQcPctAuxHP().GetSIValue(), 10.0);
    EXPECT_TRUE(m.AutoHidden_it());

    // The low-temperature pack never gets parallel compressors, and 0 W
    // removes both lists.
    m.AutoQeDim().SetSIValue(0.0);
    s.AutoGeneratePack(false, true, 2, 1, Db);
    EXPECT_EQ(m.NComp(), 0);
    EXPECT_EQ(m.NComp_it(), 0);
}

TEST_F(PackSystemTest, AssignCopiesTheSystemButNotItsRunState)
{
    TvbkPackSystem a;
    a.SetSystemName("Reference");
    a.SetSystemType(stTwoStageTrans);
    // The reference flag, the two yearly energies and the colour are given values other than the
    // defaults because Assign must leave them behind. The checks on b expect false, 0, 0 and 0.
    a.SetReferenceSystem(true);
    a.SetEYearly(1e9);
    a.SetEYearlyBackup(2e8);
    a.SetColor(0x00FF00);
    a.LCCInfo().SetChargeMT(120.0);
    a.RainwaterInfo().SetLocation("Oslo");
    a.GWCooling().SetEnabled(true);
    a.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Gas);
    // Added after the type on purpose: changing to a transcritical type would clear an R404A pack.
    // The compressor must still be there in b, so a copy that applied the type reset after copying
    // the packs would fail.
    a.Properties().Pack().AddCompressor(Sub(10000.0, "R404A"));
    a.ACProperties().DischargeSide().SetCondenserType(ctCoolingTower);

    TvbkPackSystem b;
    b.Assign(a);
    EXPECT_EQ(b.SystemName(), "Reference");
    EXPECT_EQ(b.SystemType(), stTwoStageTrans);
    EXPECT_FALSE(b.ReferenceSystem());
    EXPECT_EQ(b.EYearly(), 0.0);
    EXPECT_EQ(b.EYearlyBackup(), 0.0);
    EXPECT_EQ(b.Color(), 0);
    EXPECT_EQ(b.LCCInfo().ChargeMT(), 120.0);
    EXPECT_EQ(b.RainwaterInfo().Location(), "Oslo");
    EXPECT_TRUE(b.GWCooling().Enabled());
    EXPECT_EQ(b.BackupHeaterInfo().BoilerType(), TBackupBoilerType::Gas);
    EXPECT_EQ(b.Properties().Pack().NComp(), 1);
    EXPECT_EQ(b.ACProperties().DischargeSide().CondenserType(), ctCoolingTower);
    // The locks come along with the pack properties.
    EXPECT_FALSE(b.LTProperties().AllowRNumberChange());
    EXPECT_FALSE(b.Properties().AllowRNumberChange());

    TvbkPackSystemList list;
    list.Add(std::make_unique<TvbkPackSystem>());
    list.GetItem(0).Assign(a);
    // Assign has just left out the reference flag, so it is set again here. Otherwise the final
    // check, that copying a list drops the flag too, would hold without testing anything.
    list.GetItem(0).SetReferenceSystem(true);
    TvbkPackSystemList copy;
    // The target starts with two systems and must end with the one of the source, so Assign
    // replaces the contents and does not append.
    copy.Add(std::make_unique<TvbkPackSystem>());
    copy.Add(std::make_unique<TvbkPackSystem>());
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    // Different addresses show that the list makes its own system objects and does not share those
    // of the source.
    EXPECT_NE(&copy.GetItem(0), &list.GetItem(0));
    EXPECT_EQ(copy.GetItem(0).SystemName(), "Reference");
    EXPECT_FALSE(copy.GetItem(0).ReferenceSystem());
}

TEST_F(PackSystemTest, ChargesInTheDisplayUnit)
{
    // The unit choice is global, so it is set up here before a charge is entered. The charge
    // itself is stored in kg and converted on access: 22 lb is 22 * 0.45359237 = 9.979 kg.
    InitUnitSystem();
    SetAmericanUnits();
    TvbkPackSystemLCCInfo lcc;
    lcc.SetDispChargeMT(22.0);
    lcc.SetDispChargeLT(5.0);
    EXPECT_NEAR(lcc.ChargeMT(), 22.0 * 0.45359237, 1e-9);
    EXPECT_NEAR(lcc.DispChargeMT(), 22.0, 1e-9);
    EXPECT_NEAR(lcc.ChargeLT(), 5.0 * 0.45359237, 1e-9);
    EXPECT_NEAR(lcc.DispChargeLT(), 5.0, 1e-9);
    // Just the display unit changes. The stored 9.979 kg stays, and the display value now reads as
    // that number instead of 22.
    SetEuropeanUnits();
    EXPECT_NEAR(lcc.DispChargeMT(), 22.0 * 0.45359237, 1e-9);
}

TEST_F(PackSystemTest, LCCDataKeysAndCopy)
{
    TvbkPackSystemLCCInfo a;
    // The values 1 to 9 follow the order of the expected keys, so key k must hold k + 1. Two
    // fields swapped in Save would show at once.
    a.SetEquipmentCost(1.0);
    a.SetInstallationCost(2.0);
    a.SetMaintenanceCost(3.0);
    a.SetChargeMT(4.0);
    a.SetLeakageRateMT(5.0);
    a.SetRecycleRateMT(6.0);
    a.SetChargeLT(7.0);
    a.SetLeakageRateLT(8.0);
    a.SetRecycleRateLT(9.0);
    TvbkBinaryIniFile ini(false);
    a.Save(ini, "L");
    TvbkStringList keys;
    ini.ReadSection("L", keys);
    // The main pack's keys carry no MT suffix although the accessors do. Stored projects are found
    // under these names, so names and order are both fixed here.
    const char* expected[] = {"EquipmentCost", "InstallationCost", "MaintenanceCost", "Charge",       "LeakageRate",
                              "RecycleRate",   "ChargeLT",         "LeakageRateLT",   "RecycleRateLT"};
    ASSERT_EQ(keys.Count(), 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(keys[k], expected[k]);
        EXPECT_EQ(ini.ReadFloat("L", expected[k], 0.0), k + 1.0);
    }
    TvbkPackSystemLCCInfo loaded, copied;
    loaded.Load(ini, "L");
    copied.Assign(a);
    for (const TvbkPackSystemLCCInfo* b : {&loaded, &copied}) {
        EXPECT_EQ(b->EquipmentCost(), 1.0);
        EXPECT_EQ(b->InstallationCost(), 2.0);
        EXPECT_EQ(b->MaintenanceCost(), 3.0);
        EXPECT_EQ(b->ChargeMT(), 4.0);
        EXPECT_EQ(b->LeakageRateMT(), 5.0);
        EXPECT_EQ(b->RecycleRateMT(), 6.0);
        EXPECT_EQ(b->ChargeLT(), 7.0);
        EXPECT_EQ(b->LeakageRateLT(), 8.0);
        EXPECT_EQ(b->RecycleRateLT(), 9.0);
    }
}

TEST_F(PackSystemTest, ListOperations)
{
    TvbkPackSystemList list;
    auto first = std::make_unique<TvbkPackSystem>();
    // The raw pointers are taken before the moves, because the unique_ptr is empty afterwards.
    // They serve to compare addresses, and a must not be dereferenced once Delete(0) has destroyed
    // its system.
    TvbkPackSystem* a = first.get();
    EXPECT_EQ(list.Add(std::move(first)), 0);
    auto second = std::make_unique<TvbkPackSystem>();
    TvbkPackSystem* b = second.get();
    EXPECT_EQ(list.Add(std::move(second)), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_EQ(&list.Items(0), a);
    TvbkPackSystem other;
    EXPECT_EQ(list.IndexOf(&other), -1);
    // With two entries, 2 is the first index past the end. An index out of range throws, whereas
    // IndexOf reports an unknown system with -1.
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    // The remaining system moves down from index 1 to 0, so indexes held across a Delete are
    // stale.
    EXPECT_EQ(list.IndexOf(b), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PackSystemTest, ProjectRoundTripInTheCallersOrder)
{
    TvbkPackSystemList list;
    // A two-stage transcritical system with generated packs (visible ones:
    // hidden packs are not stored but generated again).
    auto booster = std::make_unique<TvbkPackSystem>();
    booster->SetSystemType(stTwoStageTrans);
    booster->SetSystemName("Booster");
    booster->Properties().Pack().AutoQeDim().SetSIValue(40000.0);
    booster->Properties().Pack().SetAutoCompType(ctReciprocating);
    booster->AutoGeneratePack(false, false, 2, 0, Db);
    booster->LTProperties().Pack().AutoQeDim().SetSIValue(10000.0);
    booster->LTProperties().Pack().SetAutoCompType(ctReciprocating);
    booster->AutoGeneratePack(true, false, 1, 0, Db);
    booster->LTProperties().SetSystemOptions({soFloodedEvap});
    booster->LCCInfo().SetChargeMT(150.0);
    booster->LCCInfo().SetChargeLT(40.0);
    booster->LCCInfo().SetLeakageRateLT(0.1);
    booster->SetReferenceSystem(true);
    ASSERT_EQ(booster->Properties().Pack().NComp(), 2);
    ASSERT_EQ(booster->LTProperties().Pack().NComp(), 1);
    // A heat pump with backup heater, ground water and rain.
    auto heatPump = std::make_unique<TvbkPackSystem>();
    heatPump->SetSystemType(stOneStageHP);
    heatPump->SetSystemName("Heat pump");
    heatPump->BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
    heatPump->BackupHeaterInfo().SetEnabled(true);
    heatPump->BackupHeaterInfo().BoilerQcCap().SetSIValue(9000.0);
    heatPump->GWCooling().SetEnabled(true);
    heatPump->GWCooling().QeDim().SetSIValue(41800.0);
    heatPump->GWCooling().SetGW_Month(7, false);
    heatPump->RainwaterInfo().SetLocation("C:\\Data\\Profiles\\Bergen");
    heatPump->RainwaterInfo().RoofArea().SetSIValue(250.0);
    heatPump->RainwaterInfo().SetNumTanks(20);
    heatPump->Properties().DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    // A plain one with a real compressor.
    auto plain = std::make_unique<TvbkPackSystem>();
    plain->SetSystemName("Plain");
    plain->ACProperties().DischargeSide().SetCondenserType(ctHybridCooler);

    // Save takes its order as pointers to systems in the list, so these are kept from before the
    // moves, after which the list owns the objects.
    TvbkPackSystem* pBooster = booster.get();
    TvbkPackSystem* pHeatPump = heatPump.get();
    TvbkPackSystem* pPlain = plain.get();
    list.Add(std::move(booster));
    list.Add(std::move(heatPump));
    list.Add(std::move(plain));

    TvbkBinaryIniFile ini(false);
    // The systems were added as booster, heat pump, plain, but are written in the order given
    // here: Systems_0 is the heat pump, Systems_1 the plain one and Systems_2 the booster. The
    // order is not stored as such; it shows in the section numbers.
    list.Save(ini, "Systems", {pHeatPump, pPlain, pBooster});
    EXPECT_EQ(ini.ReadInteger("Systems", "NumSystems", -1), 3);
    TvbkStringList keys;
    ini.ReadSection("Systems_0", keys);
    // The section of a system holds just these three keys. Its packs, costs, rain, ground water
    // and backup heater go to sections of their own, named by appending a suffix to the section
    // name.
    ASSERT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys[0], "SystemName");
    EXPECT_EQ(keys[1], "SystemType");
    EXPECT_EQ(keys[2], "ReferenceSystem");
    for (const char* sub : {"_PackProps", "_LTPackProps", "_ACPackProps", "_LCC", "_Rain", "_GroundWater",
                            "_BackupHeater"})
        EXPECT_TRUE(ini.SectionExists(std::string("Systems_2") + sub)) << sub;

    auto reread = Reread(ini);
    TvbkPackSystemList loaded;
    loaded.Load(Db, *reread, "Systems");
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.GetItem(0).SystemName(), "Heat pump");
    EXPECT_EQ(loaded.GetItem(1).SystemName(), "Plain");
    EXPECT_EQ(loaded.GetItem(2).SystemName(), "Booster");

    const TvbkPackSystem& hp = loaded.GetItem(0);
    EXPECT_EQ(hp.SystemType(), stOneStageHP);
    EXPECT_FALSE(hp.ReferenceSystem());
    EXPECT_TRUE(hp.BackupHeaterInfo().Enabled());
    EXPECT_EQ(hp.BackupHeaterInfo().BoilerQcCap().GetSIValue(), 9000.0);
    EXPECT_TRUE(hp.GWCooling().Enabled());
    EXPECT_EQ(hp.GWCooling().QeDim().GetSIValue(), 41800.0);
    EXPECT_FALSE(hp.GWCooling().GW_Month(7));
    // The folder part of the location is gone, so a project does not depend on the directory
    // layout of the computer it was made on.
    EXPECT_EQ(hp.RainwaterInfo().Location(), "Bergen");
    EXPECT_EQ(hp.RainwaterInfo().RoofArea().GetSIValue(), 250.0);
    EXPECT_EQ(hp.RainwaterInfo().NumTanks(), 20);
    EXPECT_EQ(hp.Properties().DischargeSideHP().CondenserType(), ctWaterCooledAdvanced);
    EXPECT_EQ(hp.Properties().Pack().RNumber(), "R134a");
    const TvbkPackSystem& bo = loaded.GetItem(2);
    EXPECT_EQ(bo.SystemType(), stTwoStageTrans);
    EXPECT_TRUE(bo.ReferenceSystem());
    EXPECT_EQ(bo.Properties().Pack().NComp(), 2);
    EXPECT_EQ(bo.LTProperties().Pack().NComp(), 1);
    EXPECT_EQ(bo.Properties().Pack().RNumber(), "R744");
    EXPECT_EQ(bo.LTProperties().SystemOptions(), TvbkSystemOptions{soFloodedEvap});
    EXPECT_EQ(bo.LCCInfo().ChargeLT(), 40.0);
    EXPECT_EQ(bo.LCCInfo().LeakageRateLT(), 0.1);
    EXPECT_FALSE(bo.LTProperties().AllowRNumberChange());
    EXPECT_EQ(loaded.GetItem(1).ACProperties().DischargeSide().CondenserType(), ctHybridCooler);

    // Every stored field comes back: the loaded list saves the same bytes.
    TvbkBinaryIniFile again(false);
    // The loaded list is already in the stored order, so passing it unchanged gives the systems
    // the same section numbers. Otherwise the bytes could not match.
    std::vector<TvbkPackSystem*> order;
    for (int i = 0; i < loaded.Count(); ++i)
        order.push_back(&loaded.GetItem(i));
    loaded.Save(again, "Systems", order);
    // This covers the fields not checked one by one above. It also means the rain location was
    // already reduced to "Bergen" in the first Save, since a full path there would differ from the
    // name written now.
    EXPECT_EQ(Bytes(again), Bytes(*reread));
}

TEST_F(PackSystemTest, AnOrderThatIsNoPermutationWritesTheListOrder)
{
    TvbkPackSystemList list;
    for (const char* name : {"A", "B"}) {
        auto s = std::make_unique<TvbkPackSystem>();
        s->SetSystemName(name);
        list.Add(std::move(s));
    }
    TvbkPackSystem stranger;
    TvbkPackSystem* a = &list.GetItem(0);
    TvbkPackSystem* b = &list.GetItem(1);
    // In turn: too short, a duplicate, a foreign system, too long, and empty. The second and third
    // have the right length, so comparing sizes is not enough to reject them, and both begin with
    // b, so following them would write "B" first.
    const std::vector<std::vector<TvbkPackSystem*>> orders = {{a}, {b, b}, {b, &stranger}, {a, b, a}, {}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.size());
        TvbkBinaryIniFile ini(false);
        list.Save(ini, "S", order);
        // For the order of three entries this count is what tells the fallback from a list written
        // with "A" twice.
        EXPECT_EQ(ini.ReadInteger("S", "NumSystems", -1), 2);
        EXPECT_EQ(ini.ReadString("S_0", "SystemName", ""), "A");
        EXPECT_EQ(ini.ReadString("S_1", "SystemName", ""), "B");
    }
}

TEST_F(PackSystemTest, DamagedProjectFilesLoadWhatIsThere)
{
    struct Case {
        const char* name;
        int numSystems;
        int sections;  // S_0 .. S_(n-1) present
        int loaded;
    };
    // The number loaded is the stored count, held at 0 or above and cut at the first missing
    // section: a count of 5 with two sections gives 2, and 1 with three sections gives 1.
    const Case cases[] = {
        {"negative count", -3, 2, 0},
        {"no count", 0, 2, 0},
        {"count beyond the sections", 5, 2, 2},
        {"count below the sections", 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TvbkBinaryIniFile ini(false);
        // 0 stands for a key that is not written. Without a count nothing is loaded, even though
        // two sections are there.
        if (c.numSystems != 0)
            ini.WriteInteger("S", "NumSystems", c.numSystems);
        for (int i = 0; i < c.sections; ++i)
            ini.WriteString("S_" + std::to_string(i), "SystemName", "N" + std::to_string(i));
        TvbkPackSystemList list;
        // The list starts with one system, so an expected count of 0 also shows that Load discards
        // the old contents before it reads.
        list.Add(std::make_unique<TvbkPackSystem>());
        list.Load(Db, ini, "S");
        EXPECT_EQ(list.Count(), c.loaded);
    }
    // A huge count stops at the last present section.
    TvbkBinaryIniFile huge(false);
    // The count fits into an int but must not be used to reserve or create systems up front. Load
    // has to stop when S_1 is missing.
    huge.WriteInteger("S", "NumSystems", 2000000000);
    huge.WriteString("S_0", "SystemName", "only");
    TvbkPackSystemList list;
    list.Load(Db, huge, "S");
    EXPECT_EQ(list.Count(), 1);

    // System types outside the enumeration load as one-stage systems.
    for (int type : {-1, 29, 255}) {
        TvbkBinaryIniFile ini(false);
        ini.WriteInteger("S_0", "SystemType", type);
        TvbkPackSystem s;
        // The system starts as a heat pump, so ending at stOneStage shows a real fallback and not
        // a type left as it was.
        s.SetSystemType(stOneStageHP);
        s.Load(Db, ini, "S_0");
        EXPECT_EQ(s.SystemType(), stOneStage) << type;
    }
}
