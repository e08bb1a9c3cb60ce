/*
 * Checks two water-cooled condenser models against numbers worked out by hand or from refrigerant
 * properties. The simple model has one UA and a capacity share; the zone model splits its UA into
 * gas, two-phase and liquid parts and returns residuals that are zero when the needed UA equals
 * the nominal one. For the zone model, a helper rebuilds the design point on its own, and feeding
 * it back must give zero. Calculation calls also leave results such as Capacity, WPump and DTPP in
 * the condenser, so these are read before the next call overwrites them. The last test sends both
 * models through the facade, an ini section and a copy.
 */
#include "Zav.Condenser.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "IniSectionHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class WaterCooledCondensers : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
};

// The nominal point of a sized zone condenser, from the refrigerant: mass
// flow, zone heats, the refrigerant at the gas zone's end (Tm) and the
// water entering (T0).
struct TNominalPoint {
    double m = 0.0;
    double QG = 0.0;
    double QL = 0.0;
    double Tm = 0.0;
    double T0 = 0.0;
};

// Needs a condenser that already holds its design values. It follows the refrigerant enthalpy from
// h_in through the zone boundaries hA and hB to h_out; temperatures are in degC and K is added for
// the property calls.
TNominalPoint NominalPoint(TRefrigerantWrapper& r, const TAdvancedWaterCooledCondenser& c)
{
    const double K = 273.15;
    TNominalPoint n;
    double h_in, h_out, hA, hB;
    // Above the critical temperature there are no dew and bubble lines, so a pseudo-critical
    // pressure is used and the zone boundaries are set by temperatures.
    if (c.TcNom + K > r.TCK()) {
        const double Pgc = r.GetGasCoolerPseudoPc(c.TcNom + K);
        h_in = r.HTP(c.TdiscNom + K, Pgc, 1, -1.0);
        h_out = r.HTP(c.TliqNom + K, Pgc, 1, -1.0);
        // The max keeps QL from going negative: if the outlet enthalpy is above the one at TcNom,
        // hB equals h_out and the liquid zone has no heat.
        hB = std::max(h_out, r.HTP(c.TcNom + K, Pgc, 1, -1.0));
        // The slope passed in is the water's rise per unit of refrigerant enthalpy. Where the
        // refrigerant has the same slope, the two temperature curves run parallel and come
        // closest. The floor of TcNom + 1 keeps the end of the gas zone above the start of the
        // liquid zone.
        n.Tm = std::max(c.TcNom + 1.0, r.GetGasCoolerPinch_DTDH_P(c.DTsecNom() / (h_in - h_out), Pgc) - K);
        hA = r.HTP(n.Tm + K, Pgc, 1, -1.0);
    } else {
        const double P = r.PDewT(c.TcNom + K);
        h_in = r.HTP(c.TdiscNom + K, P, 1, -1.0);
        hA = r.HDewP(P, -1.0, -1.0);
        hB = r.HBubP(P, -1.0, -1.0);
        h_out = r.HBubT(c.TliqNom + K, -1.0);
        n.Tm = c.TcNom;
    }
    n.m = c.QNom() / (h_in - h_out);
    n.QG = n.m * (h_in - hA);
    n.QL = n.m * (hB - h_out);
    // Water runs against the refrigerant, so at the gas zone's end it has taken up all heat but
    // QG. With Tm 50, DTNom 5, DTsecNom 40 and a gas share of 0.2 it has risen 32 K there, so it
    // enters at 50 - 5 - 32 = 13 degC.
    n.T0 = n.Tm - c.DTNom() - c.DTsecNom() * (1.0 - n.QG / c.QNom());
    // The gap at the liquid outlet may be the smaller one. With water at 13 degC and liquid at 14
    // degC it would be 1 K instead of 5 K, so T0 drops to 9 degC.
    if (c.DTNom() > c.TliqNom - n.T0)
        n.T0 = c.TliqNom - c.DTNom();
    return n;
}

TvbkAmb Water(double TReturn, double TSupply)
{
    // TReturn is the water entering the zone model and TSupply the water leaving it. TSupply is
    // written last so that it holds whatever SetConstTemp sets.
    TvbkAmb amb;
    amb.SetConstTemp(TReturn);
    amb.TSupply = TSupply;
    return amb;
}

void ExpectSized(const TAdvancedWaterCooledCondenser& c)
{
    EXPECT_TRUE(c.Initialized());
    // An infinite UA would pass the test for greater than zero, hence the separate check that it
    // is finite.
    for (double UA : {c.UA_G_Nom, c.UA_2P_Nom, c.UA_L_Nom}) {
        EXPECT_TRUE(std::isfinite(UA));
        EXPECT_GT(UA, 0.0);
    }
    EXPECT_DOUBLE_EQ(c.UANom, c.UA_G_Nom + c.UA_2P_Nom + c.UA_L_Nom);
}

}  // namespace

TEST_F(WaterCooledCondensers, SimpleModelPartLoadAndPump)
{
    TvbkWaterCooledCondenser c;
    c.SetCondenserDesignValues(5.0, 100000.0, 1500.0);
    // 100000 W over 5 K gives 20000 W/K.
    EXPECT_DOUBLE_EQ(c.UANom(), 20000.0);
    EXPECT_TRUE(c.HasPump());
    EXPECT_FALSE(c.HasFan());

    TvbkAmb amb = Water(25.0, 30.0);
    amb.Tdry = 12.0;
    // The driving difference is 34 - 30 = 4 K to the supply water, so full capacity is 20000 x 4 =
    // 80000 W and 40000 W is half of it. The returned ambient carries the supply temperature as
    // TAmb and keeps Tdry.
    const TvbkAmb seen = c.CalcCondenser(34.0, 40000.0, amb, false);
    EXPECT_EQ(seen.TAmb, 30.0);
    EXPECT_EQ(seen.Tdry, 12.0);
    EXPECT_DOUBLE_EQ(c.Capacity(), 0.5);
    EXPECT_DOUBLE_EQ(c.WPump(), 750.0);  // in proportion to the capacity
    EXPECT_EQ(c.WFan(), 0.0);

    c.SetSpeedControlledPump(true);
    c.CalcCondenser(34.0, 40000.0, amb, false);
    // With speed control half the heat needs a capacity of about 0.40, and the pump draws about
    // 120 W instead of 750 W.
    EXPECT_NEAR(c.Capacity(), std::pow(0.5, 1.0 / 0.76), 1e-12);
    EXPECT_NEAR(c.WPump(), 1.03 * 1500.0 * std::pow(c.Capacity(), 2.8), 1e-9);

    // QcCap100 also sets the state to full capacity, which the next two checks read.
    EXPECT_DOUBLE_EQ(c.QcCap100(34.0, amb), 80000.0);
    EXPECT_EQ(c.Capacity(), 1.0);
    EXPECT_DOUBLE_EQ(c.WPump(), 1.03 * 1500.0);

    c.SetSpeedControlledPump(false);
    // 120000 W is 1.5 times what 4 K can carry. The last argument decides whether Capacity stops
    // at 1 or shows the overload.
    c.CalcCondenser(34.0, 120000.0, amb, false);
    EXPECT_EQ(c.Capacity(), 1.0);
    c.CalcCondenser(34.0, 120000.0, amb, true);
    EXPECT_DOUBLE_EQ(c.Capacity(), 1.5);
    c.CalcCondenser(30.0, 40000.0, amb, false);  // Tc at the supply temperature
    EXPECT_EQ(c.Capacity(), 0.0);
    c.CalcCondenser(28.0, 40000.0, amb, false);
    EXPECT_EQ(c.Capacity(), 0.0);

    // The guess is the supply temperature plus Q / UA, 30 + 40000 / 20000 = 32; without heat the
    // nominal 5 K is added instead. The -1e100 stands for no evaporating temperature.
    EXPECT_DOUBLE_EQ(c.TcGuess(40000.0, amb, -1e100), 32.0);
    EXPECT_DOUBLE_EQ(c.TcGuess(0.0, amb, -1e100), 35.0);

    c.StandardCondenser(60000.0, 40.0, 70.0, 38.0);
    EXPECT_EQ(c.DTNom(), 5.0);
    // The standard pump power is 3 % of the heat: 0.03 x 60000 = 1800 W.
    EXPECT_DOUBLE_EQ(c.WPumpNom(), 1800.0);
    EXPECT_EQ(c.WFanNom(), 0.0);
    EXPECT_DOUBLE_EQ(c.UANom(), 12000.0);

    // Without a nominal difference: no UA, no capacity, a finite guess.
    TvbkWaterCooledCondenser unsized;
    unsized.SetCondenserDesignValues(0.0, 100000.0, 1500.0);
    EXPECT_EQ(unsized.UANom(), 0.0);
    unsized.CalcCondenser(34.0, 40000.0, amb, false);
    EXPECT_EQ(unsized.Capacity(), 0.0);
    EXPECT_DOUBLE_EQ(unsized.TcGuess(40000.0, amb, -1e100), 30.0);
}

TEST_F(WaterCooledCondensers, ZoneModelSizesSubcriticalDesigns)
{
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    // Liquid leaving at 45 degC: the pinch where condensation begins; at
    // 14 degC the pinch lies at the liquid outlet.
    for (double Tliq : {45.0, 14.0}) {
        TAdvancedWaterCooledCondenser c;
        c.SetRefrig(&r134a);
        c.StandardCondenser(50000.0, 50.0, 80.0, Tliq);
        ExpectSized(c);
        EXPECT_EQ(c.DTsecNom(), 40.0);
        EXPECT_DOUBLE_EQ(c.WPumpNom(), 1500.0);

        const TNominalPoint n = NominalPoint(r134a, c);
        if (Tliq < 20.0)
            EXPECT_DOUBLE_EQ(n.T0, Tliq - 5.0);
        else
            EXPECT_GT(Tliq - n.T0, 5.0);
        // A rise of 40 K equals DTsecNom, so the water flow is the nominal one and Capacity must
        // come out as 1.
        const TvbkAmb amb = Water(n.T0, n.T0 + 40.0);
        EXPECT_NEAR(c.ResUA_2P_G(50.0, 50000.0, amb, 80.0, 50.0, n.QL, n.QG), 0.0, 1e-4) << Tliq;
        EXPECT_GE(c.DTPP(), 5.0 - 1e-9);
        EXPECT_NEAR(c.Capacity(), 1.0, 1e-12);
        EXPECT_NEAR(c.WPump(), 1500.0, 1e-9);
        // The liquid zone has its own residual, and this call is the one that sets DTPPout.
        EXPECT_NEAR(c.ResUA_L(50.0, 50000.0, n.QL, Tliq, n.m, amb), 0.0, 1e-4) << Tliq;
        EXPECT_DOUBLE_EQ(c.DTPPout(), Tliq - n.T0);

        // More heat at the same temperatures needs more UA.
        EXPECT_GT(c.ResUA_2P_G(50.0, 55000.0, amb, 80.0, 50.0, n.QL * 1.1, n.QG * 1.1), 0.0);
        // A higher condensing temperature needs less.
        EXPECT_LT(c.ResUA_2P_G(53.0, 50000.0, amb, 80.0, 53.0, n.QL, n.QG), 0.0);
    }
}

TEST_F(WaterCooledCondensers, ZoneModelSizesATranscriticalDesign)
{
    TRefrigerantWrapper r744;
    r744.SetRNumber("R744");
    TAdvancedWaterCooledCondenser c;
    c.SetRefrig(&r744);
    c.StandardCondenser(30000.0, 40.0, 100.0, 20.0);  // 40 degC above the critical 31 degC
    ExpectSized(c);

    const TNominalPoint n = NominalPoint(r744, c);
    const TvbkAmb amb = Water(n.T0, n.T0 + 40.0);
    // The transcritical residual covers all three zones at once, so it also takes the liquid
    // temperature and Tm.
    EXPECT_NEAR(c.ResUA_Trans(40.0, 30000.0, amb, 100.0, 20.0, n.Tm, n.QL, n.QG), 0.0, 1e-4);
    EXPECT_NEAR(c.Capacity(), 1.0, 1e-12);

    // The start value is a pseudo-critical temperature above the critical one.
    c.SetIsTranscriticalCycle(true);
    const TvbkAmb hp = Water(30.0, 70.0);
    const double guess = c.TcGuess(30000.0, hp, -5.0);
    EXPECT_TRUE(std::isfinite(guess));
    EXPECT_GT(guess + 273.15, r744.TCK());
    // (30 + 70) / 2 = 50.
    const double noTe = c.TcGuess(30000.0, hp, -1e100);
    EXPECT_DOUBLE_EQ(noTe, 50.0);  // the mean water temperature
}

TEST_F(WaterCooledCondensers, ZoneModelWithoutPropertiesStaysUninitialised)
{
    TAdvancedWaterCooledCondenser c;
    c.StandardCondenser(50000.0, 50.0, 80.0, 45.0);  // no refrigerant
    EXPECT_FALSE(c.Initialized());
    EXPECT_EQ(c.UANom, 0.0);
    EXPECT_EQ(c.UA_G_Nom + c.UA_2P_Nom + c.UA_L_Nom, 0.0);
    const TvbkAmb amb = Water(10.0, 50.0);
    // An unsized model has zero nominal UAs, yet its residuals and guesses must not turn into
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(c.ResUA_2P_G(50.0, 50000.0, amb, 80.0, 50.0, 2000.0, 7000.0)));
    EXPECT_TRUE(std::isfinite(c.ResUA_L(50.0, 50000.0, 2000.0, 45.0, 0.26, amb)));
    EXPECT_TRUE(std::isfinite(c.TcGuess(50000.0, amb, -1e100)));
    EXPECT_TRUE(std::isfinite(c.DTscGuess(50.0, 50000.0, amb)));

    // The next residual call sizes the model once it has a refrigerant.
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    c.SetRefrig(&r134a);
    // Called for its side effect: the design values given to StandardCondenser were kept, and
    // sizing is made up with them here.
    c.ResUA_2P_G(50.0, 50000.0, amb, 80.0, 50.0, 2000.0, 7000.0);
    ExpectSized(c);

    // A fluid without gas-cooler operations above its critical
    // temperature, and a floating-point failure (discharge at the
    // condensing temperature: a gas zone of zero width), size nothing.
    TAdvancedWaterCooledCondenser hot;
    hot.SetRefrig(&r134a);
    hot.StandardCondenser(50000.0, 110.0, 140.0, 60.0);
    EXPECT_FALSE(hot.Initialized());
    EXPECT_EQ(hot.UANom, 0.0);
    TAdvancedWaterCooledCondenser flat;
    flat.SetRefrig(&r134a);
    flat.StandardCondenser(50000.0, 50.0, 50.0, 45.0);
    EXPECT_FALSE(flat.Initialized());
    EXPECT_EQ(flat.UA_G_Nom, 0.0);
    // A wrapper that never got a refrigerant number counts as having no properties.
    TRefrigerantWrapper none;
    flat.SetRefrig(&none);
    flat.StandardCondenser(50000.0, 50.0, 80.0, 45.0);
    EXPECT_FALSE(flat.Initialized());
}

TEST_F(WaterCooledCondensers, ZoneResidualForms)
{
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    TAdvancedWaterCooledCondenser c;
    c.SetRefrig(&r134a);
    c.StandardCondenser(50000.0, 50.0, 80.0, 45.0);
    // ResUA_2P_G is scaled by the gas and two-phase UA only.
    const double N = c.UA_G_Nom + c.UA_2P_Nom;

    // No heat: the unscaled form, no water flow.
    const TvbkAmb amb = Water(10.0, 50.0);
    // 0.1 W counts as no heat. The result is then UA times the distance to the mean water
    // temperature, (10 + 50) / 2 = 30, which gives N x 15; ResUA_Trans does the same below with
    // the whole UANom.
    EXPECT_DOUBLE_EQ(c.ResUA_2P_G(45.0, 0.1, amb, 80.0, 45.0, 0.0, 0.0), N * (45.0 - 30.0));
    EXPECT_EQ(c.Capacity(), 0.0);
    EXPECT_EQ(c.WPump(), 0.0);
    EXPECT_DOUBLE_EQ(c.ResUA_Trans(45.0, -0.05, amb, 80.0, 40.0, 46.0, 0.0, 0.0), c.UANom * 15.0);

    // The pinch penalty: 0.5 x N at 0.5 K, nothing from 1 K.
    for (const auto& [DTPP, share] : std::vector<std::pair<double, double>>{{0.5, 0.5}, {1.0, 0.0}, {1.5, 0.0}}) {
        // Water at the gas-zone boundary 0.5 x 40 + 10 = 30 degC.
        const double Tc = 30.0 + DTPP;
        // QG is half of the heat, so the water has made half of its 40 K rise at the boundary.
        const double result = c.ResUA_2P_G(Tc, 50000.0, amb, 80.0, Tc, 5000.0, 25000.0);
        EXPECT_NEAR(c.DTPP(), DTPP, 1e-12);
        const double UAsum = c.CalcUA_G(50000.0, amb, 80.0, Tc, 25000.0) +
                             c.CalcUA_2P(Tc, 50000.0, amb, Tc, 5000.0, 25000.0);
        // The residual is (UAsum - N + penalty) / N; undoing the scale leaves the penalty alone.
        EXPECT_NEAR(result * N + N - UAsum, share * N, 1e-6 * N) << DTPP;
    }

    // The liquid zone without subcooling: -1, or 1 without a nominal liquid UA.
    EXPECT_EQ(c.ResUA_L(50.0, 50000.0, 0.0, 50.0, 0.26, amb), -1.0);
    // Without a water rise the nominal water flow applies.
    const double rise = c.ResUA_L(50.0, 50000.0, 2000.0, 45.0, 0.26, Water(10.0, 50.0));
    const double none = c.ResUA_L(50.0, 50000.0, 2000.0, 45.0, 0.26, Water(10.0, 10.0));
    EXPECT_TRUE(std::isfinite(none));
    EXPECT_NEAR(none, rise, 1e-9);  // 50 kW over 40 K is the nominal flow
    const double UA_L_Nom = c.UA_L_Nom;
    c.UA_L_Nom = 0.0;
    EXPECT_EQ(c.ResUA_L(50.0, 50000.0, 0.0, 50.0, 0.26, amb), 1.0);
    EXPECT_EQ(c.ResUA_L(50.0, 50000.0, 2000.0, 45.0, 0.26, amb), 1.0);
    // The later start values need the sized model back.
    c.UA_L_Nom = UA_L_Nom;

    // The plain slots: no capacity, the ambient unchanged.
    EXPECT_EQ(c.QcCap100(50.0, amb), 0.0);
    TvbkAmb odd = amb;
    // Unusual values show that this model passes TAmb through, where the simple one replaces it
    // with the supply temperature.
    odd.TAmb = -7.0;
    odd.Twb = 3.0;
    const TvbkAmb seen = c.CalcCondenser(50.0, 50000.0, odd, false);
    EXPECT_EQ(seen.TAmb, -7.0);
    EXPECT_EQ(seen.Twb, 3.0);
    EXPECT_EQ(seen.TSupply, 50.0);
    EXPECT_EQ(seen.TReturn, 10.0);

    // Start values.
    EXPECT_DOUBLE_EQ(c.TcGuess(0.0, amb, -1e100), 15.0);
    const double guess = c.TcGuess(50000.0, amb, -1e100);
    EXPECT_GT(guess, 50.0);
    EXPECT_LT(guess, 80.0);
    EXPECT_DOUBLE_EQ(c.DTscGuess(50.0, 0.0, amb), 20.0);
    const double DTsc = c.DTscGuess(50.0, 50000.0, amb);
    EXPECT_GT(DTsc, 0.0);
    // Liquid cannot leave colder than the entering water, so 50 - 10 = 40 K is the limit.
    EXPECT_LT(DTsc, 40.0);
}

TEST_F(WaterCooledCondensers, FacadeHoldsAndStoresBothModels)
{
    const std::vector<std::pair<TvbkCondenserType, const char*>> classes = {
        {ctWaterCooled, typeid(TvbkWaterCooledCondenser).name()},
        {ctWaterCooledAdvanced, typeid(TAdvancedWaterCooledCondenser).name()}};
    for (const auto& [type, name] : classes) {
        TvbkCondenser facade;
        facade.SetCondenserType(type);
        EXPECT_STREQ(typeid(facade.Condenser()).name(), name);
        EXPECT_EQ(facade.Condenser().IsAdvanced(), type == ctWaterCooledAdvanced);
        facade.StandardCondenser(70000.0, 45.0, 75.0, 40.0, false, false);
        // This and the differences set below depart from the 5 K defaults, so a value lost in
        // saving or copying changes the bytes.
        facade.Condenser().SetSpeedControlledPump(true);
        if (auto* water = dynamic_cast<TvbkWaterCooledCondenser*>(&facade.Condenser()))
            water->SetDTNom(6.5);
        if (auto* zone = dynamic_cast<TAdvancedWaterCooledCondenser*>(&facade.Condenser())) {
            zone->SetDTNom(3.5);
            zone->SetDToutNom(4.25);
        }
        TvbkBinaryIniFile first(false);
        facade.Save(first, "Pack_Cond");
        // The facade is not told its type here; Load has to take it from the section and create
        // the matching model.
        TvbkCondenser loaded;
        loaded.Load(first, "Pack_Cond");
        EXPECT_EQ(loaded.CondenserType(), type);
        EXPECT_STREQ(typeid(loaded.Condenser()).name(), name);
        TvbkBinaryIniFile second(false);
        loaded.Save(second, "Pack_Cond");
        EXPECT_EQ(Bytes(first), Bytes(second)) << name;
        EXPECT_TRUE(loaded.Condenser().SpeedControlledPump());

        TvbkCondenser copy;
        copy.Assign(facade);
        TvbkBinaryIniFile third(false);
        copy.Save(third, "Pack_Cond");
        EXPECT_EQ(Bytes(first), Bytes(third)) << name;
    }

    TvbkBinaryIniFile ini(false);
    TvbkCondenser facade;
    facade.SetCondenserType(ctWaterCooledAdvanced);
    facade.Save(ini, "C");
    std::vector<std::string> keys = Keys(ini, "C");
    // The model's own keys come last in the section, in this order.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()),
              (std::vector<std::string>{"AdvWater_DTNom", "AdvWater_DToutNom"}));
    TvbkBinaryIniFile empty(false);
    TAdvancedWaterCooledCondenser zone;
    zone.Load(empty, "C");
    EXPECT_EQ(zone.DTNom(), 5.0);
    EXPECT_EQ(zone.DToutNom(), 5.0);
    TvbkWaterCooledCondenser water;
    water.Load(empty, "C");
    EXPECT_EQ(water.DTNom(), 5.0);
    // Changing the type on a facade in use replaces the model it holds, so the section now ends
    // with the simple model's key.
    facade.SetCondenserType(ctWaterCooled);
    TvbkBinaryIniFile plain(false);
    facade.Save(plain, "C");
    EXPECT_EQ(Keys(plain, "C").back(), "Water_DTNom");
}
