// One pack stage with its sides: creation, storage, copies and the standard
// sizing with its copy into the side designs.
#include "Zav.Pack.Properties.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Ejector.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// Fixture that fills the standard value tables before a test body runs and offers ready
// compressors and a byte-level reread. The helpers are static and keep no state, so a test owns
// what it gets: compressors are handed on to the pack as unique_ptr, the reread container stays
// with the caller.
class PackPropertiesTest : public ::testing::Test {
protected:
    // GoogleTest runs this anew for each TEST_F, so a test can build stages and size them without
    // setup of its own, whatever order the tests run in.
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }

    // One subcritical reciprocating compressor, sized for Qe at 263.15 K evaporating and 313.15 K
    // condensing, that is -10 and 40 °C. The evaporating side agrees with the -10 °C a standard
    // stage starts with. The pressure argument stays 0 here, while Trans gives one.
    static std::unique_ptr<TvbkCompressorModel> Sub(double Qe, const char* Refrig = "R134a")
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("C", ctReciprocating, false, Refrig, false, 263.15, 313.15, 0.0, Qe, false);
        return c;
    }

    // One transcritical R744 compressor at a gas cooler pressure of 9e6 Pa, which is the 90 bar
    // the ejector test passes. TeK can be raised for a parallel compressor: 275.15 K is 2 °C, the
    // intermediate temperature in that test.
    static std::unique_ptr<TvbkCompressorModel> Trans(double Qe, double TeK = 263.15)
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("T", ctReciprocating, false, "R744", true, TeK, 313.15, 9e6, Qe, false);
        return c;
    }

    // A saved and reread container, so that what is compared went through the bytes.
    static std::unique_ptr<TvbkBinaryIniFile> Reread(TvbkBinaryIniFile& ini)
    {
        // One stream serves both directions: its read position is separate from its write
        // position, so the load starts at the first byte saved without a rewind.
        std::stringstream stream;
        ini.SaveToStream(stream);
        auto reread = std::make_unique<TvbkBinaryIniFile>(false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper has to
        // return one. A failed load is recorded and the caller goes on with the container as it
        // is.
        EXPECT_TRUE(reread->LoadFromStream(stream));
        return reread;
    }
};

}  // namespace

// The constructor flag alone decides the start condition. The temperatures of a design condition
// are in °C, unlike the SI values of the sides, which are in K.
TEST_F(PackPropertiesTest, LowStageStartsAtTheLowTemperatureCondition)
{
    TvbkPackProperties lt(true);
    TvbkPackProperties mt(false);
    EXPECT_DOUBLE_EQ(lt.Pack().DesignCondition().Te, -35.0);
    EXPECT_DOUBLE_EQ(lt.Pack().DesignCondition().Tc, 40.0);
    EXPECT_EQ(lt.Pack().DesignCondition().TestApplication, taLBP);
    EXPECT_TRUE(lt.SuctionSide().IsLowStage());
    // The reference comes from a bare pack model, which shows that a standard stage leaves the
    // pack's own default condition alone. The -10 checked below pins the number as well, so a
    // changed default does not pass unseen.
    const TTestCondition mtDefault = TvbkCompressorPackModel().DesignCondition();
    EXPECT_TRUE(SameTestCondition(mt.Pack().DesignCondition(), mtDefault, true));
    EXPECT_DOUBLE_EQ(mt.Pack().DesignCondition().Te, -10.0);
    EXPECT_FALSE(mt.SuctionSide().IsLowStage());
    EXPECT_TRUE(mt.SystemOptions().Empty());
    EXPECT_TRUE(mt.AllowRNumberChange());
}

// Gives every side a value of its own, 14, 278.15 and 318.15 among them, so that a value read from
// the section of another side would show. The pack is really sized, so the compressor also has to
// survive the file.
TEST_F(PackPropertiesTest, StageRoundTripsThroughTheProjectFile)
{
    TvbkManufacturerList db;
    TvbkPackProperties a(false);
    // Two options go in but one comes back: the project file carries the flooded option, and
    // soIndirect is lost on the way. Assign, in contrast, keeps it.
    a.SetSystemOptions({soFloodedEvap, soIndirect});
    a.SetAllowRNumberChange(false);
    a.Pack().SetPackName("Stage A");
    // Capacity, refrigerant and type are set before AutoDimensionPack, which gets none of them as
    // arguments.
    a.Pack().AutoQeDim().SetSIValue(8000.0);
    a.Pack().SetAutoRefrig("R134a");
    a.Pack().SetAutoCompType(ctReciprocating);
    a.Pack().AutoDimensionPack(1, db);
    a.SuctionSide().DTshTot.SetSIValue(14.0);
    a.SuctionSide().EvaporatorType = etGroundEvaporator;
    a.SuctionSideHP().TeConst.SetSIValue(278.15);
    a.DischargeSide().SetCondenserType(ctEvaporative);
    a.DischargeSideHP().TSupply.SetSIValue(318.15);

    TvbkBinaryIniFile ini(false);
    a.SaveToIni(ini, "Sys_0_PackProps");
    // Each part writes a section named after the stage's section plus a suffix, such as
    // Sys_0_PackProps_SuctionHP. The suffixes are spelled out here because renaming one would
    // leave the data of existing project files unread.
    for (const char* sub : {"_Pack", "_Suction", "_SuctionHP", "_Discharge", "_DischargeHP"})
        EXPECT_TRUE(ini.SectionExists(std::string("Sys_0_PackProps") + sub)) << sub;
    // The default passed is false, so true can come only from a stored key.
    EXPECT_TRUE(ini.ReadBool("Sys_0_PackProps", "SysOp_Flooded", false));

    auto reread = Reread(ini);
    TvbkPackProperties b(false);
    b.LoadFromIni(db, *reread, "Sys_0_PackProps");
    EXPECT_EQ(b.SystemOptions(), TvbkSystemOptions{soFloodedEvap});
    EXPECT_EQ(b.Pack().PackName(), "Stage A");
    ASSERT_EQ(b.Pack().NComp(), 1);
    EXPECT_EQ(b.Pack().RNumber(), "R134a");
    EXPECT_DOUBLE_EQ(b.SuctionSide().DTshTot.GetSIValue(), 14.0);
    EXPECT_EQ(b.SuctionSide().EvaporatorType, etGroundEvaporator);
    EXPECT_DOUBLE_EQ(b.SuctionSideHP().TeConst.GetSIValue(), 278.15);
    EXPECT_EQ(b.DischargeSide().CondenserType(), ctEvaporative);
    EXPECT_DOUBLE_EQ(b.DischargeSideHP().TSupply.GetSIValue(), 318.15);
    // The lock is the system's to set; it is not stored.
    EXPECT_TRUE(b.AllowRNumberChange());

    // A stage without the flooded key loads without options.
    TvbkPackProperties c(false);
    // The option is set first so that the empty set afterwards proves that loading replaces the
    // options instead of leaving the old ones in place.
    c.SetSystemOptions({soIndirect});
    TvbkBinaryIniFile empty(false);
    c.LoadFromIni(db, empty, "none");
    EXPECT_TRUE(c.SystemOptions().Empty());
}

// Copies a low stage into one built as standard, so the -35 expected of b shows that the design
// condition travels with the pack and does not stay as the constructor set it.
TEST_F(PackPropertiesTest, AssignCopiesOptionsLockPackAndSides)
{
    TvbkPackProperties a(true);
    a.SetSystemOptions({soIndirect});
    // The lock is copied by Assign although the project file leaves it out, so a copied stage
    // stays locked while a reloaded one starts unlocked.
    a.SetAllowRNumberChange(false);
    a.Pack().AddCompressor(Sub(5000.0, "R404A"));
    a.SuctionSide().DTshNonUse.SetSIValue(7.0);
    a.SuctionSideHP().TeMax.SetSIValue(290.0);
    a.DischargeSide().SetCondenserType(ctDryCooler);
    a.DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    TvbkPackProperties b(false);
    b.Assign(a);
    EXPECT_EQ(b.SystemOptions(), TvbkSystemOptions{soIndirect});
    EXPECT_FALSE(b.AllowRNumberChange());
    EXPECT_EQ(b.Pack().NComp(), 1);
    EXPECT_EQ(b.Pack().RNumber(), "R404A");
    EXPECT_DOUBLE_EQ(b.Pack().DesignCondition().Te, -35.0);
    EXPECT_DOUBLE_EQ(b.SuctionSide().DTshNonUse.GetSIValue(), 7.0);
    EXPECT_DOUBLE_EQ(b.SuctionSideHP().TeMax.GetSIValue(), 290.0);
    EXPECT_EQ(b.DischargeSide().CondenserType(), ctDryCooler);
    EXPECT_EQ(b.DischargeSideHP().CondenserType(), ctWaterCooledAdvanced);
}

// The standard sizing takes the exchanger types from the refrigeration sides and puts the sized
// models into the pack. The designs on those sides are read for their type and not written back
// to.
TEST_F(PackPropertiesTest, RefrigerationSizingFollowsTheSidesTypes)
{
    TvbkPackProperties p(false);
    p.Pack().AddCompressor(Sub(10000.0));
    // Set to true on purpose, so that the check after StandardCondenser shows the refrigeration
    // sizing turning heat pump mode off by itself.
    p.Pack().SetIsHeatPump(true);
    p.DischargeSide().SetCondenserType(ctDryCooler);
    p.SuctionSide().EvaporatorType = etGroundEvaporator;
    const double dtBefore = p.DischargeSide().DryCoolerDesign().DTNom().GetSIValue();
    p.StandardCondenser(1500.0);
    EXPECT_FALSE(p.Pack().IsHeatPump());
    EXPECT_EQ(p.Pack().Condenser().CondenserType(), ctDryCooler);
    // The argument is heat the condenser has to reject on top of the pack's own: with a Qc of
    // 12000 W it would be sized for 13500 W. The tolerance is relative, a millionth of Qc.
    EXPECT_NEAR(p.Pack().Condenser().Condenser().QNom(), p.Pack().Qc() + 1500.0, 1e-6 * p.Pack().Qc());
    p.StandardEvaporator();
    EXPECT_EQ(p.Pack().Evaporator().EvaporatorType(), etGroundEvaporator);
    EXPECT_NEAR(p.Pack().Evaporator().Evaporator().QNom(), p.Pack().Qe(), 1e-6 * p.Pack().Qe());
    // Nothing goes back into the refrigeration designs.
    EXPECT_EQ(p.DischargeSide().DryCoolerDesign().DTNom().GetSIValue(), dtBefore);
    // The test never sets these nominal capacities, so 0 means they are still as constructed. Any
    // copy from the sized models would have left the capacity of the pack here.
    EXPECT_EQ(p.DischargeSide().DryCoolerDesign().QNom().GetSIValue(), 0.0);
    EXPECT_EQ(p.SuctionSide().GroundEvaporatorDesign().QNom().GetSIValue(), 0.0);
}

// Sizes the same stage twice, first without and then with force, to separate what happens to the
// pack from what happens to the design of the side.
TEST_F(PackPropertiesTest, HeatPumpEvaporatorSizingCopiesIntoStandardDesignsOnly)
{
    TvbkPackProperties p(false);
    p.Pack().AddCompressor(Sub(10000.0));
    p.SuctionSideHP().EvaporatorType = etAirEvaporator;
    TvbkAirEvaporatorDesign& design = p.SuctionSideHP().AirEvaporatorDesign();
    // NonStandard protects a design from the copy. 4.5 and 777 are markers that can be told from a
    // sizing result, as the capacity of this pack is thousands of watts.
    design.NonStandard = true;
    design.DTNom().SetSIValue(4.5);
    design.QNom().SetSIValue(777.0);

    // Without force the pack still gets its new evaporator and heat pump mode; just the copy into
    // the design is skipped.
    p.StandardEvaporatorHP(false);
    EXPECT_TRUE(p.Pack().IsHeatPump());
    ASSERT_EQ(p.Pack().Evaporator().EvaporatorType(), etAirEvaporator);
    const double Qe = p.Pack().Qe();
    ASSERT_GT(Qe, 0.0);
    EXPECT_NEAR(p.Pack().Evaporator().Evaporator().QNom(), Qe, 1e-6 * Qe);
    EXPECT_TRUE(design.NonStandard);
    EXPECT_EQ(design.DTNom().GetSIValue(), 4.5);
    EXPECT_EQ(design.QNom().GetSIValue(), 777.0);

    // With force the design is overwritten and, on the evaporator side, its NonStandard flag is
    // cleared as well. The condenser side leaves its flag set, so the two must not be merged
    // without care.
    p.StandardEvaporatorHP(true);
    // The model is fetched after the second sizing, so the design is compared with the evaporator
    // that this sizing left in the pack. A wrong type makes the cast throw, which fails the test.
    const auto& model = dynamic_cast<const TvbkAirEvaporator&>(p.Pack().Evaporator().Evaporator());
    EXPECT_FALSE(design.NonStandard);
    EXPECT_DOUBLE_EQ(design.DTNom().GetSIValue(), model.DTNom());
    EXPECT_DOUBLE_EQ(design.QNom().GetSIValue(), Qe);
    // The fan power is 3 % of the evaporator capacity, so 300 W for 10000 W, and the pump gets 0.
    // Qe was read after the first sizing, so these checks also need the second one to leave the
    // capacity unchanged.
    EXPECT_DOUBLE_EQ(design.WFanNom().GetSIValue(), 0.03 * Qe);
    EXPECT_EQ(design.WPumpNom().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(design.DT_0().GetSIValue(), model.DT_0());
    EXPECT_DOUBLE_EQ(design.Qe_0().GetSIValue(), model.Qe_0());
}

// Runs the unforced copy for the other evaporator types. They share the temperature difference and
// capacity but differ in where the fan and pump power come from.
TEST_F(PackPropertiesTest, HeatPumpEvaporatorCopyByType)
{
    struct Case {
        TvbkEvaporatorType type;
        double fanShare, pumpShare;  // of Qe, -1 for the model's own value
    };
    // At 10000 W the ground evaporator gets a 300 W pump and the cascade no auxiliary power at
    // all. The advanced water evaporator takes the pump power its model holds, hence the -1.
    const Case cases[] = {
        {etGroundEvaporator, 0.0, 0.03},
        {etCascade, 0.0, 0.0},
        {etAdvancedWaterEvaporator, 0.0, -1.0},
    };
    for (const Case& c : cases) {
        // Adds the type number to each failure message inside the loop, since the checks below
        // read the same for all rows.
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new stage for each row, so a design filled by an earlier type cannot satisfy a later
        // check.
        TvbkPackProperties p(false);
        p.Pack().AddCompressor(Sub(10000.0));
        p.SuctionSideHP().EvaporatorType = c.type;
        p.StandardEvaporatorHP(false);
        const double Qe = p.Pack().Qe();
        ASSERT_GT(Qe, 0.0);
        TvbkBasicEvaporator& model = p.Pack().Evaporator().Evaporator();
        // The designs share this base type, so the switch picks one and the common checks after it
        // are written once.
        const TBasicExchangerDesign* design = nullptr;
        switch (c.type) {
        case etGroundEvaporator:
            design = &p.SuctionSideHP().GroundEvaporatorDesign();
            break;
        case etCascade:
            design = &p.SuctionSideHP().CascadeEvaporatorDesign();
            break;
        // Takes the advanced water type, the one row not named above. A further type in the table
        // would land here too and be compared with the wrong design, so it needs a case of its
        // own.
        default:
            design = &p.SuctionSideHP().AdvancedWaterEvaporatorDesign();
            EXPECT_DOUBLE_EQ(p.SuctionSideHP().AdvancedWaterEvaporatorDesign().DTSourceNom().GetSIValue(),
                             model.DTsecNom());
            break;
        }
        EXPECT_DOUBLE_EQ(design->DTNom().GetSIValue(), model.DTNom());
        EXPECT_DOUBLE_EQ(design->QNom().GetSIValue(), Qe);
        EXPECT_NEAR(design->WFanNom().GetSIValue(), c.fanShare * Qe, 1e-9);
        // A negative share would give a negative power, so it is free to mark the rows whose
        // expected value comes from the model.
        EXPECT_NEAR(design->WPumpNom().GetSIValue(), c.pumpShare < 0 ? model.WPumpNom() : c.pumpShare * Qe,
                    1e-9);
    }
}

// Each block uses its own stage: air cooled with its force rules, the zone model, and plain water
// cooled, which has no design that the sizing fills.
TEST_F(PackPropertiesTest, HeatPumpCondenserSizingCopiesTheAirAndZoneDesignsOnly)
{
    {
        TvbkPackProperties p(false);
        p.Pack().AddCompressor(Sub(10000.0));
        p.DischargeSideHP().SetCondenserType(ctAirCooled);
        TvbkAirCooledCondenserDesignHP& design = p.DischargeSideHP().AirCooledCondenserDesignHP();
        // A fan power that the sizing must overwrite: the 0 expected below is then a value
        // written, not one that was there from the start.
        design.WFanNom().SetSIValue(50.0);
        p.StandardCondenserHP(false);
        EXPECT_TRUE(p.Pack().IsHeatPump());
        const auto& model = dynamic_cast<const TvbkAirCooledCondenser&>(p.Pack().Condenser().Condenser());
        ASSERT_GT(model.QNom(), 0.0);
        EXPECT_DOUBLE_EQ(design.DTNom().GetSIValue(), model.DTNom());
        EXPECT_DOUBLE_EQ(design.QNom().GetSIValue(), model.QNom());
        EXPECT_EQ(design.WFanNom().GetSIValue(), 0.0);

        // A non-standard design stays, unless forced; the flag stays either way.
        design.NonStandard = true;
        design.QNom().SetSIValue(1.0);
        p.StandardCondenserHP(false);
        EXPECT_EQ(design.QNom().GetSIValue(), 1.0);
        p.StandardCondenserHP(true);
        EXPECT_DOUBLE_EQ(design.QNom().GetSIValue(), model.QNom());
        EXPECT_TRUE(design.NonStandard);
    }
    {
        TvbkPackProperties p(false);
        p.Pack().AddCompressor(Sub(10000.0));
        // This design takes more from its model than the air cooled one: pump power, outlet
        // difference and secondary side difference are copied too.
        p.DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
        p.StandardCondenserHP(false);
        const auto& model =
            dynamic_cast<const TAdvancedWaterCooledCondenser&>(p.Pack().Condenser().Condenser());
        const TAdvancedWaterCooledCondenserDesign& design = p.DischargeSideHP().AdvancedWaterCooledCondenserDesign();
        ASSERT_GT(model.QNom(), 0.0);
        EXPECT_DOUBLE_EQ(design.DTNom().GetSIValue(), model.DTNom());
        EXPECT_DOUBLE_EQ(design.QNom().GetSIValue(), model.QNom());
        EXPECT_DOUBLE_EQ(design.WPumpNom().GetSIValue(), model.WPumpNom());
        EXPECT_DOUBLE_EQ(design.DToutNom().GetSIValue(), model.DToutNom());
        EXPECT_DOUBLE_EQ(design.DTsecNom().GetSIValue(), model.DTsecNom());
        // The zone model got the pack's refrigerant and could size its zones.
        EXPECT_GT(model.UA_2P_Nom, 0.0);
    }
    {
        TvbkPackProperties p(false);
        p.Pack().AddCompressor(Sub(10000.0));
        p.DischargeSideHP().SetCondenserType(ctWaterCooled);
        // The starting temperature differences are kept for comparison, because they need not be
        // 0, while the nominal capacities are expected to be 0 as constructed.
        const double dtAir = p.DischargeSideHP().AirCooledCondenserDesignHP().DTNom().GetSIValue();
        const double dtZone = p.DischargeSideHP().AdvancedWaterCooledCondenserDesign().DTNom().GetSIValue();
        // Even force copies nothing for this type. The checks on the pack's condenser prove that
        // the sizing did run, so the untouched designs are not the result of a call that did
        // nothing.
        p.StandardCondenserHP(true);
        EXPECT_EQ(p.Pack().Condenser().CondenserType(), ctWaterCooled);
        EXPECT_GT(p.Pack().Condenser().Condenser().QNom(), 0.0);
        EXPECT_EQ(p.DischargeSideHP().AirCooledCondenserDesignHP().DTNom().GetSIValue(), dtAir);
        EXPECT_EQ(p.DischargeSideHP().AirCooledCondenserDesignHP().QNom().GetSIValue(), 0.0);
        EXPECT_EQ(p.DischargeSideHP().AdvancedWaterCooledCondenserDesign().DTNom().GetSIValue(), dtZone);
        EXPECT_EQ(p.DischargeSideHP().AdvancedWaterCooledCondenserDesign().QNom().GetSIValue(), 0.0);
    }
}

// The long form takes the design point as arguments and stores it in the suction side's ejector
// design; the short form reads the point from there. Both have to end at the same ejector.
TEST_F(PackPropertiesTest, ShortEjectorSizingReproducesTheLongOne)
{
    // Builds identical stages, a main compressor at -10 °C and a parallel one at 2 °C, so that
    // differences in the results can come only from the sizing calls.
    auto makeStage = [](TvbkPackProperties& p) {
        p.Pack().AddCompressor(Trans(20000.0));
        p.Pack().AddParallelCompressor(Trans(5000.0, 275.15));
    };
    TvbkPackProperties longForm(false);
    makeStage(longForm);
    // The arguments are in °C and bar and are stored in K and Pa: -8 becomes 265.15, 90 becomes
    // 9e6, 2 becomes 275.15 and 35 becomes 308.15. The superheat of 5 is a difference and stays 5.
    longForm.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, true, false);
    const TZavVapourEjectorDesign& d = longForm.SuctionSide().VapourEjectorDesign();
    EXPECT_DOUBLE_EQ(d.TeNom().GetSIValue(), 265.15);
    EXPECT_DOUBLE_EQ(d.DTshNom().GetSIValue(), 5.0);
    EXPECT_DOUBLE_EQ(d.PgcNom().GetSIValue(), 9e6);
    EXPECT_DOUBLE_EQ(d.TintNom().GetSIValue(), 275.15);
    EXPECT_DOUBLE_EQ(d.TgoNom().GetSIValue(), 308.15);
    const double entrainment = longForm.Pack().Ejector().EntrainmentNom();
    ASSERT_GT(entrainment, 0.0);
    EXPECT_DOUBLE_EQ(d.EntrainmentNom().GetSIValue(), entrainment);

    TvbkPackProperties shortForm(false);
    makeStage(shortForm);
    // The design has to be filled before the short call, which gets no temperatures or pressures.
    // Its three arguments repeat the last three of the long call.
    shortForm.SuctionSide().VapourEjectorDesign().Assign(d);
    // Starts from the other ejector type, so the check after the sizing shows that the short form
    // selects the vapour ejector itself.
    shortForm.Pack().Ejector().SetEjectorType(LiquidEjector);
    shortForm.StandardEjector(0.0, true, false);
    EXPECT_EQ(shortForm.Pack().Ejector().EjectorType(), VapourEjector);
    // The stored point is in K and Pa, so the arguments come back within rounding.
    EXPECT_NEAR(shortForm.Pack().Ejector().EntrainmentNom(), entrainment, 1e-9 * entrainment);
    EXPECT_NEAR(shortForm.Pack().Qe(), longForm.Pack().Qe(), 1e-9 * longForm.Pack().Qe());
    const auto& a = dynamic_cast<const TZavVapourEjector&>(longForm.Pack().Ejector().Ejector());
    const auto& b = dynamic_cast<const TZavVapourEjector&>(shortForm.Pack().Ejector().Ejector());
    EXPECT_TRUE(b.Initialized());
    EXPECT_NEAR(b.EffNom(), a.EffNom(), 1e-9 * std::fabs(a.EffNom()));
    EXPECT_NEAR(b.FitConstant(), a.FitConstant(), 1e-9 * std::fabs(a.FitConstant()));
    EXPECT_NEAR(shortForm.SuctionSide().VapourEjectorDesign().EntrainmentNom().GetSIValue(), entrainment,
                1e-9 * entrainment);

    // A non-standard ejector design keeps the user's point unless forced.
    TvbkPackProperties user(false);
    makeStage(user);
    TZavVapourEjectorDesign& ud = user.SuctionSide().VapourEjectorDesign();
    ud.NonStandard = true;
    // A marker entrainment. The first call has force off and must leave it, the second has force
    // on and must replace it.
    ud.EntrainmentNom().SetSIValue(0.123);
    user.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, true, false);
    EXPECT_EQ(ud.EntrainmentNom().GetSIValue(), 0.123);
    user.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, true, true);
    // Compared without a wider tolerance, as this call repeats the long one with the same
    // arguments on an equal stage. As with the condenser, the NonStandard flag outlives the forced
    // copy.
    EXPECT_DOUBLE_EQ(ud.EntrainmentNom().GetSIValue(), entrainment);
    EXPECT_TRUE(ud.NonStandard);
}
