/*
 * Exercises the water, air, cascade and zone evaporator models, both directly and through the
 * facade TvbkEvaporator that holds one of them. A model is first given design values, by hand, by
 * standard sizing, by loading or by copying, and a calculation then derives its UA, part-load
 * fraction and fan or pump power. Those results stay in the model until the next calculation, so
 * an expectation reads what the call just before it left behind. Expected values are mostly worked
 * out from UA = duty / temperature difference, with round inputs so they can be checked by hand.
 */
#include "Zav.Evaporator.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "IniSectionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The standard values are shared, changeable state, so they are set up anew before each test
// instead of once per run.
class Evaporators : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }
};

// SetConstTemp puts T into the supply and return temperatures as well. A test that needs a
// water-side difference or a distinct source temperature must therefore overwrite those fields
// after this call, not before.
TvbkAmb Ambient(double T)
{
    TvbkAmb amb;
    amb.SetConstTemp(T);
    return amb;
}

// The zone evaporator of the nominal point used below: 10 kW at 0 degC,
// water cooled from 10 to 4 degC, a tenth of the duty in the 5 K superheat.
void SizeZoneModel(TAdvancedWaterEvaporator& zone)
{
    zone.SetQNom(10000.0);
    // StandardEvaporator stores evaporating temperature 0, liquid temperature 30, superheat 5 K
    // and superheat share 0.1, which the next call does not take. Both calls are needed: without
    // this one the zone split would lack its nominal state.
    zone.StandardEvaporator(10000.0, 0.0, 30.0, 5.0, 0.1);
    // Water entering 10 K above Te and cooled by 6 K at 10 kW gives a nominal capacity flow of
    // 10000 / 6 = 1666.7 W/K. The zone tests below rest on this figure.
    zone.SetEvaporatorDesignValues(10.0, 10000.0, 6.0, 300.0);
}

// Supply 4 against return 10 is the nominal 6 K, so at 10 kW the water flow derived from this
// ambient equals the nominal flow.
TvbkAmb ZoneNominalAmbient()
{
    TvbkAmb amb = Ambient(10.0);
    amb.TSupply = 4.0;
    return amb;
}

}  // namespace

TEST_F(Evaporators, WaterEvaporatorPartLoadAndPump)
{
    TvbkWaterEvaporator water;
    water.SetEvaporatorDesignValues(5.0, 50000.0, 800.0);
    EXPECT_DOUBLE_EQ(water.UANom(), 10000.0);

    // Return water at 4 and ambient at 0 tell the two apart. The model works from TReturn: 20000 /
    // (4 - 0) = 5000 W/K, half of the nominal 10000. With TAmb the difference at Te = 0 would be
    // zero.
    TvbkAmb amb = Ambient(0.0);
    amb.TReturn = 4.0;
    const TvbkAmb seen = water.CalculateEvaporator(0.0, 20000.0, amb, false);
    EXPECT_EQ(seen.TReturn, 4.0);
    EXPECT_EQ(seen.TAmb, 0.0);
    EXPECT_DOUBLE_EQ(water.Capacity(), 0.5);
    // Without speed control the pump is taken as running half of the time: 0.5 * 800 = 400 W.
    EXPECT_DOUBLE_EQ(water.WPump(), 400.0);
    EXPECT_EQ(water.WFan(), 0.0);

    // Speed-controlled: the UA fraction becomes the speed fraction 0.5^(1/0.8).
    water.SetSpeedControlledPump(true);
    water.CalculateEvaporator(0.0, 20000.0, amb, false);
    EXPECT_NEAR(water.Capacity(), std::pow(0.5, 1.25), 1e-12);
    // Speed 0.5^1.25 is about 0.42, and raising it to 2.8 gives 0.5^3.5 = 0.088, so the pump draws
    // about 70.7 W. No drive loss is added at part load.
    EXPECT_NEAR(water.WPump(), 800.0 * std::pow(water.Capacity(), 2.8), 1e-9);

    // QeCap100 returns 10000 W/K * 4 K, but it also overwrites the stored results with full load.
    // The speed-controlled pump then carries its 3 % drive loss, 824 W.
    EXPECT_DOUBLE_EQ(water.QeCap100(0.0, amb), 40000.0);
    EXPECT_EQ(water.Capacity(), 1.0);
    EXPECT_DOUBLE_EQ(water.WPump(), 1.03 * 800.0);
    // The guess is return water minus duty / UANom: 4 - 20000 / 10000 = 2. At zero duty that would
    // give the water temperature itself; the expected -1 lies the nominal 5 K below it instead.
    EXPECT_DOUBLE_EQ(water.TeGuess(20000.0, amb), 2.0);
    EXPECT_DOUBLE_EQ(water.TeGuess(0.0, amb), -1.0);

    // Above full load: clamped unless allowed.
    water.SetSpeedControlledPump(false);
    // 60000 W over 4 K needs 15000 W/K, a fraction of 1.5. The last argument decides whether that
    // is reported or cut to 1. Pump power stays at its nominal 800 W even when 1.5 is reported.
    water.CalculateEvaporator(0.0, 60000.0, amb, false);
    EXPECT_EQ(water.Capacity(), 1.0);
    water.CalculateEvaporator(0.0, 60000.0, amb, true);
    EXPECT_DOUBLE_EQ(water.Capacity(), 1.5);
    EXPECT_DOUBLE_EQ(water.WPump(), 800.0);
}

TEST_F(Evaporators, AirAndCascadeEvaporators)
{
    TvbkAirEvaporator air;
    // The first pair gives UA_0 = 2000 / 10 = 200 and the second UA_100 = 50000 / 10 = 5000. The
    // fan has to cover the range between them, not the whole UA.
    air.SetEvaporatorDesignValues(10.0, 2000.0, 10.0, 50000.0, 1000.0);
    EXPECT_DOUBLE_EQ(air.UA_0(), 200.0);
    EXPECT_DOUBLE_EQ(air.UA_100(), 5000.0);
    TvbkAmb amb = Ambient(5.0);
    air.CalculateEvaporator(-5.0, 26000.0, amb, false);  // UA 2600: half of the fan range
    // (2600 - 200) / (5000 - 200) = 0.5. Dividing 2600 by 5000 would give 0.52, so the test would
    // notice if UA_0 were left out.
    EXPECT_DOUBLE_EQ(air.Capacity(), 0.5);
    EXPECT_DOUBLE_EQ(air.WFan(), 500.0);
    EXPECT_EQ(air.WPump(), 0.0);
    air.SetSpeedControlledFan(true);
    air.CalculateEvaporator(-5.0, 26000.0, amb, false);
    EXPECT_NEAR(air.Capacity(), std::pow(0.5, 1.25), 1e-12);
    EXPECT_NEAR(air.WFan(), 1000.0 * std::pow(air.Capacity(), 2.8), 1e-9);  // no drive loss at part load
    EXPECT_DOUBLE_EQ(air.QeCap100(-5.0, amb), 50000.0);
    EXPECT_DOUBLE_EQ(air.WFan(), 1030.0);
    // TeGuess works with UA_100: 5 - 25000 / 5000 = 0.
    EXPECT_DOUBLE_EQ(air.TeGuess(25000.0, amb), 0.0);

    TvbkCascadeEvaporator cascade;
    cascade.SetEvaporatorDesignValues(5.0, 30000.0, 700.0);
    cascade.SetSpeedControlledPump(true);
    cascade.SetWFanNom(300.0);
    TvbkAmb stage = Ambient(20.0);
    // The cascade takes its source temperature from TAmb: 12000 / (2 - 0) = 6000 W/K, which is its
    // whole UA. The 20 left in the other fields would give a fraction of only 0.1.
    stage.TAmb = 2.0;
    cascade.CalculateEvaporator(0.0, 12000.0, stage, false);
    EXPECT_DOUBLE_EQ(cascade.Capacity(), 1.0);  // UA 6000 of 6000
    // A nominal fan power of 300, a pump power of 700 and speed control are all set, yet a cascade
    // reports no auxiliary power, neither after a part-load calculation nor after QeCap100.
    EXPECT_EQ(cascade.WTot(), 0.0);
    EXPECT_DOUBLE_EQ(cascade.QeCap100(-3.0, stage), 30000.0);
    EXPECT_EQ(cascade.WTot(), 0.0);
    EXPECT_DOUBLE_EQ(cascade.TeGuess(12000.0, stage), 0.0);
}

TEST_F(Evaporators, PartLoadWithoutNominalUAStaysFinite)
{
    // Air: UA_100 = UA_0; water and cascade: UANom 0. A load the
    // exchanger cannot carry is full capacity, none is 0.
    TvbkAirEvaporator air;
    // Equal pairs make UA_100 - UA_0 zero, the divisor of the part-load fraction. The zero nominal
    // difference of the two other models is the corresponding case for them.
    air.SetEvaporatorDesignValues(10.0, 2000.0, 10.0, 2000.0, 1000.0);
    TvbkWaterEvaporator water;
    water.SetEvaporatorDesignValues(0.0, 50000.0, 800.0);
    TvbkCascadeEvaporator cascade;
    cascade.SetEvaporatorDesignValues(0.0, 50000.0, 0.0);
    const TvbkAmb amb = Ambient(5.0);
    // The casts give the list elements one common pointer type; three different pointer types
    // could not form the braced list.
    for (TvbkBasicEvaporator* model : {static_cast<TvbkBasicEvaporator*>(&air),
                                       static_cast<TvbkBasicEvaporator*>(&water),
                                       static_cast<TvbkBasicEvaporator*>(&cascade)}) {
        // Above-full-load results are allowed here, yet 1 is expected: with no UA to divide by
        // there is no meaningful ratio to report.
        model->CalculateEvaporator(-5.0, 30000.0, amb, true);
        EXPECT_EQ(model->Capacity(), 1.0) << typeid(*model).name();
        model->CalculateEvaporator(-5.0, 0.0, amb, true);
        EXPECT_EQ(model->Capacity(), 0.0) << typeid(*model).name();
        // With Te equal to the source temperature no UA could move the load, and the fraction is
        // defined as 0 even though 30 kW are asked for. This differs from the missing-UA case
        // above, which gives 1.
        model->CalculateEvaporator(5.0, 30000.0, amb, true);  // no temperature difference
        EXPECT_EQ(model->Capacity(), 0.0) << typeid(*model).name();
        EXPECT_TRUE(std::isfinite(model->TeGuess(30000.0, amb))) << typeid(*model).name();
    }
}

TEST_F(Evaporators, StandardSizing)
{
    TvbkEvaporator facade;
    // For a heat pump the air model is sized with 15 K for both pairs. Qe_0 is 4 % of the duty
    // (800 W) and the fan power 3 % (600 W).
    facade.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, true);
    // This reference stays usable across the second sizing because the type does not change. After
    // SetEvaporatorType with another type the facade holds a different model object, so each block
    // below fetches its own reference.
    auto& air = dynamic_cast<TvbkAirEvaporator&>(facade.Evaporator());
    EXPECT_TRUE(air.IsHeatPump());
    EXPECT_EQ(air.DT_0(), 15.0);
    EXPECT_EQ(air.DTNom(), 15.0);
    EXPECT_DOUBLE_EQ(air.Qe_0(), 800.0);
    EXPECT_DOUBLE_EQ(air.WFanNom(), 600.0);
    EXPECT_EQ(air.WPumpNom(), 0.0);
    // Sized again without the heat pump flag, the same model must drop the earlier 800 W and 600 W
    // to zero and not merely skip them. UA_100 becomes 20000 / 10 = 2000.
    facade.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, false);
    EXPECT_EQ(air.DTNom(), 10.0);
    EXPECT_EQ(air.Qe_0(), 0.0);
    EXPECT_EQ(air.WFanNom(), 0.0);
    EXPECT_DOUBLE_EQ(air.UA_100(), 2000.0);

    facade.SetEvaporatorType(etGroundEvaporator);
    facade.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, true);
    const auto& water = dynamic_cast<const TvbkWaterEvaporator&>(facade.Evaporator());
    EXPECT_EQ(water.DTNom(), 10.0);
    EXPECT_DOUBLE_EQ(water.WPumpNom(), 600.0);
    EXPECT_DOUBLE_EQ(water.UANom(), 2000.0);

    facade.SetEvaporatorType(etCascade);
    facade.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, false);
    const auto& cascade = dynamic_cast<const TvbkCascadeEvaporator&>(facade.Evaporator());
    EXPECT_EQ(cascade.DTNom(), 5.0);
    EXPECT_DOUBLE_EQ(cascade.UANom(), 4000.0);
    EXPECT_EQ(cascade.WTotNom(), 0.0);

    facade.SetEvaporatorType(etAdvancedWaterEvaporator);
    facade.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, true);
    const auto& zone = dynamic_cast<const TAdvancedWaterEvaporator&>(facade.Evaporator());
    EXPECT_EQ(zone.DTNom(), 10.0);
    EXPECT_DOUBLE_EQ(zone.DTsecNom(), 6.0);
    EXPECT_DOUBLE_EQ(zone.WPumpNom(), 600.0);
    EXPECT_EQ(zone.TeNom, -5.0);
    EXPECT_EQ(zone.TLiq, 30.0);
    EXPECT_EQ(zone.DTsup, 5.0);
    EXPECT_EQ(zone.QSupNomRatio, 0.1);
    EXPECT_TRUE(zone.Initialized());
    // The total UA is the sum of a superheating part and a two-phase part, each sized on its own
    // log-mean difference.
    EXPECT_NEAR(zone.UANom, zone.UA_G_Nom + zone.UA_2P_Nom, 1e-9);
}

TEST_F(Evaporators, ZoneModelNominalUAsAndResidual)
{
    TAdvancedWaterEvaporator zone;
    SizeZoneModel(zone);
    // The superheat duty of 1000 W cools the water from 10 to 9.4. The end differences are 10 - 5
    // = 5 and 9.4 - 0 = 9.4, with a log-mean of 6.97 K, so UA is 1000 / 6.97 = 143.47.
    EXPECT_NEAR(zone.UA_G_Nom, 143.47, 0.01);
    // The remaining 9000 W cool the water from 9.4 to 4 against Te = 0. The log-mean of 9.4 and 4
    // is 6.32 K, so UA is 9000 / 6.32 = 1424.03.
    EXPECT_NEAR(zone.UA_2P_Nom, 1424.03, 0.01);
    EXPECT_DOUBLE_EQ(zone.UANom, zone.UA_G_Nom + zone.UA_2P_Nom);

    const TvbkAmb amb = ZoneNominalAmbient();
    // ResUA is the UA needed minus the UA there is, so it vanishes at the point the model was
    // sized for. It also stores capacity and pump power, which the next two expectations read.
    EXPECT_NEAR(zone.ResUA(0.0, 5.0, 10000.0, 1000.0, 0.05, amb), 0.0, 1e-9);
    EXPECT_NEAR(zone.Capacity(), 1.0, 1e-12);  // the nominal water flow
    EXPECT_DOUBLE_EQ(zone.WPump(), 300.0);
    // This ambient has equal supply and return temperatures and thus defines no water flow. The
    // residual is still zero, so UACap100 must be working with the nominal flow.
    EXPECT_NEAR(zone.UACap100(0.0, 5.0, 10000.0, 1000.0, 0.05, Ambient(10.0)), 0.0, 1e-9);

    // More duty at the same temperatures needs more UA; a lower Te less.
    EXPECT_GT(zone.ResUA(0.0, 5.0, 11000.0, 1100.0, 0.05, amb), 0.0);
    EXPECT_LT(zone.ResUA(-2.0, 5.0, 10000.0, 1000.0, 0.05, amb), 0.0);

    // The part-load calculation at the nominal point is full capacity.
    const TvbkAmb seen = zone.CalculateAdvancedEvaporator(0.0, 5.0, 10000.0, 1000.0, 0.05, amb, true);
    EXPECT_NEAR(zone.Capacity(), 1.0, 1e-9);
    EXPECT_EQ(seen.TSupply, 4.0);
    EXPECT_EQ(seen.TReturn, 10.0);
    EXPECT_EQ(zone.TWaterOut(), 4.0);
    // Half the duty at unchanged temperatures needs less UA, so the fraction must fall strictly
    // between 0 and 1. No exact figure is asserted.
    zone.CalculateAdvancedEvaporator(0.0, 5.0, 5000.0, 500.0, 0.025, amb, true);
    EXPECT_LT(zone.Capacity(), 1.0);
    EXPECT_GT(zone.Capacity(), 0.0);

    // Without duty: full capacity, a constant pump at its nominal power,
    // the leaving water as it entered; the residual is unscaled.
    const TvbkAmb idle = zone.CalculateAdvancedEvaporator(0.0, 5.0, 0.05, 0.0, 0.0, amb, false);
    EXPECT_EQ(zone.Capacity(), 1.0);
    EXPECT_EQ(zone.WPump(), 300.0);
    EXPECT_EQ(idle.TSupply, idle.TReturn);
    // For a duty of -0.1 W the result is UANom times Te minus source temperature, here about
    // 1567.5 * -10 = -15675. It keeps the negative sign of a surplus, but its size cannot be
    // compared with the other residuals.
    EXPECT_DOUBLE_EQ(zone.ResUA(0.0, 5.0, -0.1, 0.0, 0.0, amb), zone.UANom * (0.0 - 10.0));
}

TEST_F(Evaporators, ZoneModelSmallSuperheatNeedsTheRefrigerant)
{
    TAdvancedWaterEvaporator zone;
    SizeZoneModel(zone);
    const TvbkAmb amb = ZoneNominalAmbient();
    // Without a refrigerant the superheating zone has no rate below 1 K: no UA.
    const double without = zone.ResUA(0.0, 0.5, 10000.0, 100.0, 0.05, amb);
    EXPECT_TRUE(std::isfinite(without));
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    zone.SetRefrig(&r134a);
    const double with = zone.ResUA(0.0, 0.5, 10000.0, 100.0, 0.05, amb);
    // With a refrigerant set, the superheating zone gets a rate of its own below 1 K and its UA
    // adds to the UA needed. The residual therefore rises for otherwise identical arguments.
    EXPECT_GT(with, without);
    EXPECT_TRUE(std::isfinite(with));
}

TEST_F(Evaporators, ZoneModelStaysFiniteAtZeroDivisors)
{
    TAdvancedWaterEvaporator zone;
    SizeZoneModel(zone);
    // Source water at Te after the superheating zone (Tw1 - Te = 0) while
    // the two-phase zone still has duty: the load cannot be carried.
    TvbkAmb cold = ZoneNominalAmbient();
    // The zone model takes the entering source temperature from TAmb. With a superheat duty of 0
    // the water is not cooled before the two-phase zone and reaches it at exactly Te.
    cold.TAmb = 0.0;
    zone.CalculateAdvancedEvaporator(0.0, 5.0, 10000.0, 0.0, 0.05, cold, false);
    EXPECT_EQ(zone.Capacity(), 1.0);
    zone.CalculateAdvancedEvaporator(0.0, 5.0, 10000.0, 0.0, 0.05, cold, true);
    EXPECT_TRUE(std::isfinite(zone.Capacity()));
    EXPECT_GT(zone.Capacity(), 1.0);
    TvbkAmb edge = ZoneNominalAmbient();
    edge.TAmb = 1.0;
    // The water flow is 10000 / 6 W/K, so 1000 W cool the source by 0.6 K, from 1.0 to 0.4.
    // Choosing Te = 0.4 makes the two-phase inlet difference vanish, apart from rounding, this
    // time with a superheat duty present.
    const double Te = 1.0 - 1000.0 / (10000.0 / 6.0);  // Tw1 = TAmb - QSup / Cw
    const double r = zone.ResUA(Te, 5.0, 10000.0, 1000.0, 0.05, edge);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_GT(r, 10.0);  // far more UA than there is

    // A zero superheat and share with a zero superheat duty: the nominal
    // differences meet and their log-mean is the difference itself.
    TAdvancedWaterEvaporator flat;
    // Equal end differences turn the usual log-mean formula into 0 / 0, so this case needs its own
    // branch. The whole duty then falls to the two-phase zone.
    flat.StandardEvaporator(10000.0, 0.0, 30.0, 0.0, 0.0);
    EXPECT_TRUE(flat.Initialized());
    EXPECT_EQ(flat.UA_G_Nom, 0.0);
    EXPECT_GT(flat.UA_2P_Nom, 0.0);

    // No nominal source difference: never initialised, zero UAs, and the
    // calculations stay finite.
    TAdvancedWaterEvaporator unsized;
    unsized.SetEvaporatorDesignValues(10.0, 10000.0, 0.0, 300.0);
    EXPECT_FALSE(unsized.Initialized());
    EXPECT_EQ(unsized.UANom, 0.0);
    EXPECT_TRUE(std::isfinite(unsized.ResUA(0.0, 5.0, 10000.0, 1000.0, 0.05, ZoneNominalAmbient())));
    unsized.CalculateAdvancedEvaporator(0.0, 5.0, 10000.0, 1000.0, 0.05, ZoneNominalAmbient(), true);
    // The load counts as full capacity although values above 1 are allowed, the same rule as for
    // the simpler models without a nominal UA.
    EXPECT_EQ(unsized.Capacity(), 1.0);
    EXPECT_TRUE(std::isfinite(unsized.WPump()));
}

// The plain calls have no arguments for superheat or superheat duty, which the zone model needs,
// so it raises an exception instead of returning a number.
TEST_F(Evaporators, ZoneModelRefusesThePlainSlots)
{
    TvbkEvaporator facade;
    facade.SetEvaporatorType(etAdvancedWaterEvaporator);
    const TvbkAmb amb = Ambient(10.0);
    // The exception is caught by hand because its exact text is checked too. FAIL() leaves the
    // test when nothing is thrown.
    try {
        facade.CalculateEvaporator(0.0, 1000.0, amb, false);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Not implemented. Use CalculateAdvancedEvaporator instead");
    }
    try {
        facade.QeCap100(0.0, amb);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The evaporator is advanced, you should not call this function");
    }
}

TEST_F(Evaporators, FacadeTypesAndPersistence)
{
    TvbkEvaporator facade;
    EXPECT_EQ(facade.EvaporatorType(), etAirEvaporator);
    EXPECT_EQ(typeid(facade.Evaporator()), typeid(TvbkAirEvaporator));
    EXPECT_TRUE(facade.Evaporator().HasFan());
    EXPECT_FALSE(facade.Evaporator().HasPump());

    // Setting the current type keeps the model.
    TvbkBasicEvaporator* model = &facade.Evaporator();
    // The odd value 1234 marks this very object, so a model rebuilt with defaults would be noticed
    // even if it landed at the same address.
    model->SetQNom(1234.0);
    facade.SetEvaporatorType(etAirEvaporator);
    EXPECT_EQ(&facade.Evaporator(), model);
    EXPECT_EQ(facade.Evaporator().QNom(), 1234.0);

    // Stored types: 0 water, 9 and others outside 0..3 air, missing air.
    TvbkBinaryIniFile ini(false);
    // Evap_QeNom is a key common to the four model classes, so one stored value can show that
    // whichever model was chosen was also loaded.
    ini.WriteFloat("E", "Evap_QeNom", 5000.0);
    const std::vector<std::pair<int, TvbkEvaporatorType>> cases = {
        {0, etGroundEvaporator}, {1, etAirEvaporator}, {2, etCascade}, {3, etAdvancedWaterEvaporator},
        {9, etAirEvaporator},    {-1, etAirEvaporator}, {4, etAirEvaporator}};
    for (const auto& [stored, expected] : cases) {
        TvbkEvaporator loaded;
        // Starting from a cascade makes the fallback visible: a new facade is already an air
        // evaporator and would pass the out-of-range cases without doing anything.
        loaded.SetEvaporatorType(etCascade);
        ini.WriteInteger("E", "EvaporatorType", stored);
        loaded.Load(ini, "E");
        EXPECT_EQ(loaded.EvaporatorType(), expected) << stored;
        EXPECT_EQ(loaded.Evaporator().QNom(), 5000.0) << stored;
    }
    const std::vector<std::pair<TvbkEvaporatorType, const char*>> classes = {
        {etGroundEvaporator, typeid(TvbkWaterEvaporator).name()},
        {etAirEvaporator, typeid(TvbkAirEvaporator).name()},
        {etCascade, typeid(TvbkCascadeEvaporator).name()},
        {etAdvancedWaterEvaporator, typeid(TAdvancedWaterEvaporator).name()}};
    for (const auto& [type, name] : classes) {
        TvbkEvaporator e;
        e.SetEvaporatorType(type);
        EXPECT_STREQ(typeid(e.Evaporator()).name(), name);
        EXPECT_EQ(e.Evaporator().IsAdvanced(), type == etAdvancedWaterEvaporator);
        EXPECT_EQ(e.Evaporator().HasPump(), type == etGroundEvaporator || type == etAdvancedWaterEvaporator);
        EXPECT_EQ(e.Evaporator().HasFan(), type == etAirEvaporator);
    }

    // Save then Load reproduces every model class and key.
    for (const auto& [type, name] : classes) {
        TvbkEvaporator source;
        source.SetEvaporatorType(type);
        source.StandardEvaporator(31000.0, -3.0, 25.0, 4.0, 0.12, true);
        // Values that sizing would not produce are set on top, so a key that is not saved or
        // loaded cannot hide behind a default.
        source.Evaporator().SetWFanNom(321.0);
        source.Evaporator().SetDTNom(7.25);
        source.Evaporator().SetDTsecNom(4.5);
        if (auto* air = dynamic_cast<TvbkAirEvaporator*>(&source.Evaporator())) {
            air->SetDT_0(9.5);
            air->SetQe_0(777.0);
        }
        TvbkBinaryIniFile first(false);
        source.Save(first, "Pack_Evap");
        TvbkEvaporator loaded;
        loaded.Load(first, "Pack_Evap");
        EXPECT_EQ(loaded.EvaporatorType(), type);
        EXPECT_STREQ(typeid(loaded.Evaporator()).name(), name);
        // Saving the loaded copy again and comparing both files covers stored values for which no
        // getter is checked here. The key lists are compared first because they show more readably
        // what is missing.
        TvbkBinaryIniFile second(false);
        loaded.Save(second, "Pack_Evap");
        EXPECT_EQ(Keys(first, "Pack_Evap"), Keys(second, "Pack_Evap")) << name;
        EXPECT_EQ(Bytes(first), Bytes(second)) << name;
        EXPECT_EQ(loaded.Evaporator().DTNom(), 7.25);
        EXPECT_EQ(loaded.Evaporator().WFanNom(), 321.0);
    }
}

TEST_F(Evaporators, KeysDefaultsAndAssign)
{
    TvbkEvaporator facade;
    facade.SetEvaporatorType(etAdvancedWaterEvaporator);
    TvbkBinaryIniFile ini(false);
    facade.Save(ini, "E");
    // The order of the keys is part of the expectation, not just their presence.
    const std::vector<std::string> expected = {"EvaporatorType", "Evap_WFanNom", "Evap_WPumpNom", "Evap_QeNom",
                                               "EvapAdvWater_DTNom", "EvapAdvWater_DTSourceNom"};
    EXPECT_EQ(Keys(ini, "E"), expected);

    TvbkBinaryIniFile empty(false);
    TvbkAirEvaporator air;
    // Loading from a section without keys gives each model its own default differences: 15 K for
    // air, 10 K for water, 5 K for a cascade, and 10 K with 6 K on the source side for the zone
    // model.
    air.Load(empty, "E");
    EXPECT_EQ(air.DT_0(), 15.0);
    EXPECT_EQ(air.DTNom(), 15.0);
    EXPECT_EQ(air.Qe_0(), 0.0);
    TvbkWaterEvaporator water;
    water.Load(empty, "E");
    EXPECT_EQ(water.DTNom(), 10.0);
    TvbkCascadeEvaporator cascade;
    cascade.Load(empty, "E");
    EXPECT_EQ(cascade.DTNom(), 5.0);
    TAdvancedWaterEvaporator zone;
    zone.Load(empty, "E");
    EXPECT_EQ(zone.DTNom(), 10.0);
    EXPECT_DOUBLE_EQ(zone.DTsecNom(), 6.0);

    // A loaded water evaporator takes its UA from the loaded values.
    TvbkWaterEvaporator sized;
    // These values amount to a UA of 10000 W/K, so a figure left from before the load would differ
    // from the 5000 expected afterwards.
    sized.SetEvaporatorDesignValues(5.0, 50000.0, 800.0);
    TvbkBinaryIniFile other(false);
    other.WriteFloat("W", "Evap_QeNom", 40000.0);
    other.WriteFloat("W", "EvapWater_DTNom", 8.0);
    sized.Load(other, "W");
    // The UA is read only after a calculation, which brings it up to date with the loaded values:
    // 40000 / 8 = 5000.
    sized.QeCap100(0.0, Ambient(8.0));
    EXPECT_DOUBLE_EQ(sized.UANom(), 5000.0);

    TvbkEvaporator source;
    source.StandardEvaporator(20000.0, -5.0, 30.0, 5.0, 0.1, true);
    auto& sourceAir = dynamic_cast<TvbkAirEvaporator&>(source.Evaporator());
    sourceAir.SetSpeedControlledFan(true);
    TvbkEvaporator copy;
    // The target starts as another type, so Assign has to switch the model class before it can
    // copy the values.
    copy.SetEvaporatorType(etCascade);
    copy.Assign(source);
    const auto& copied = dynamic_cast<const TvbkAirEvaporator&>(copy.Evaporator());
    EXPECT_EQ(copied.DT_0(), 15.0);
    EXPECT_DOUBLE_EQ(copied.Qe_0(), 800.0);
    EXPECT_TRUE(copied.IsHeatPump());
    EXPECT_TRUE(copied.SpeedControlledFan());
    EXPECT_DOUBLE_EQ(copied.WFanNom(), 600.0);
    EXPECT_EQ(copied.DTNom(), 15.0);

    // The zone model's copy keeps both stored differences.
    TvbkEvaporator zoneSource;
    zoneSource.SetEvaporatorType(etAdvancedWaterEvaporator);
    // 8 K and 4 K differ from the zone model's defaults of 10 K and 6 K, so a copy that lost
    // either one would show.
    dynamic_cast<TAdvancedWaterEvaporator&>(zoneSource.Evaporator()).SetEvaporatorDesignValues(8.0, 10000.0, 4.0,
                                                                                               300.0);
    TvbkEvaporator zoneCopy;
    zoneCopy.Assign(zoneSource);
    EXPECT_EQ(zoneCopy.Evaporator().DTNom(), 8.0);
    EXPECT_EQ(zoneCopy.Evaporator().DTsecNom(), 4.0);

    // The facade forwards the model's results.
    TvbkAmb amb = Ambient(10.0);
    // At a 15 K difference the fraction is (10000 - 800) / (20000 - 800) = 0.479. The copied speed
    // control turns it into a fan speed of about 0.40.
    copy.CalculateEvaporator(-5.0, 10000.0, amb, false);
    EXPECT_DOUBLE_EQ(copied.UA_100(), 20000.0 / 15.0);  // sized at its first calculation
    EXPECT_EQ(copy.EvapCap(), copied.Capacity());
    EXPECT_EQ(copy.WEvap(), copy.WFan() + copy.WPump());
    copy.ClearResults();
    EXPECT_EQ(copy.WEvap(), 0.0);
    EXPECT_EQ(copy.EvapCap(), 0.0);
}
