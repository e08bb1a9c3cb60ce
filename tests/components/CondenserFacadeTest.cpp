#include "Zav.Condenser.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "IniSectionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <typeinfo>
#include <string>
#include <vector>

namespace {

class CondenserFacade : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
};

TvbkAmb Summer()
{
    // SetConstTemp comes first so that the wet-bulb and humidity set after it stand, whatever it
    // writes.
    TvbkAmb amb;
    amb.SetConstTemp(30.0);
    amb.Twb = 21.0;
    amb.RH = 45.0;
    return amb;
}

}  // namespace

TEST_F(CondenserFacade, StartsAirCooledAndLoadsUnknownTypesAsAirCooled)
{
    TvbkCondenser facade;
    EXPECT_EQ(facade.CondenserType(), ctAirCooled);
    EXPECT_NE(dynamic_cast<TvbkAirCooledCondenser*>(&facade.Condenser()), nullptr);

    TvbkBinaryIniFile ini(false);
    ini.WriteFloat("Cond", "QcNom", 5000.0);
    for (int stored : {-1, 7, 255, 100000}) {
        TvbkCondenser loaded;
        // Starting from a cooling tower makes the fallback visible; a new facade is air-cooled
        // already.
        loaded.SetCondenserType(ctCoolingTower);
        ini.WriteInteger("Cond", "CondenserType", stored);
        loaded.Load(ini, "Cond");
        EXPECT_EQ(loaded.CondenserType(), ctAirCooled) << stored;
        // typeid asks for the exact class. A dynamic_cast would also accept a dry cooler, which
        // derives from the air-cooled model.
        EXPECT_EQ(typeid(loaded.Condenser()), typeid(TvbkAirCooledCondenser)) << stored;
        // An unknown type costs only the type: the remaining keys of the section are still read.
        EXPECT_EQ(loaded.Condenser().QNom(), 5000.0);
    }
    TvbkBinaryIniFile noType(false);
    noType.WriteFloat("Cond", "QcNom", 1.0);
    TvbkCondenser loaded;
    loaded.SetCondenserType(ctHybridCooler);
    loaded.Load(noType, "Cond");
    EXPECT_EQ(loaded.CondenserType(), ctAirCooled);
}

// Setting the same type again must do nothing, since callers may hold a reference to the model and
// would lose its settings. Only a different type brings a new model, whose QNom starts at 0; the
// old pointer is not used after that.
TEST_F(CondenserFacade, SettingTheCurrentTypeKeepsTheModel)
{
    TvbkCondenser facade;
    facade.SetCondenserType(ctDryCooler);
    TvbkBasicCondenser* model = &facade.Condenser();
    model->SetQNom(1234.0);
    facade.SetCondenserType(ctDryCooler);
    EXPECT_EQ(&facade.Condenser(), model);
    EXPECT_EQ(facade.Condenser().QNom(), 1234.0);
    facade.SetCondenserType(ctEvaporative);
    EXPECT_EQ(typeid(facade.Condenser()), typeid(TvbkEvaporativeCondenser));
    EXPECT_EQ(facade.Condenser().QNom(), 0.0);
}

TEST_F(CondenserFacade, SaveThenLoadReproducesEveryModelClass)
{
    for (TvbkCondenserType type : {ctAirCooled, ctDryCooler, ctEvaporative, ctCoolingTower, ctHybridCooler}) {
        TvbkCondenser facade;
        facade.SetCondenserType(type);
        facade.StandardCondenser(87000.0, 41.0, 70.0, 38.0, false, false);
        TvbkBasicCondenser& model = facade.Condenser();
        // The values below are chosen away from the load defaults, for example 4.5 against 3 %
        // drive loss and 0.21 against 0.15 pump fraction. A key that is not stored then comes back
        // as its default and shows up.
        model.SetSpeedControlledFan(true);
        model.SetSpeedControlledPump(true);
        model.SetDriveLossPct(4.5);
        model.SetPumpPowerFraction(0.21);
        // These casts are separate tests, not a chain, because one object can pass more than one:
        // a hybrid cooler is also an air-cooled condenser and takes both sets of values.
        if (auto* air = dynamic_cast<TvbkAirCooledCondenser*>(&model)) {
            air->SetDT_0(11.5);
            air->SetQc_0(3300.0);
            air->SetDTNom(13.25);
        }
        if (auto* hybrid = dynamic_cast<TvbkHybridCooler*>(&model)) {
            hybrid->SetSatEffNom(0.7);
            hybrid->SetTambMin(12.5);
        }
        if (auto* tower = dynamic_cast<TvbkCoolingTower*>(&model)) {
            tower->LGNom = 1.7;
            tower->DTNom = 14.0;
        }
        if (auto* evap = dynamic_cast<TvbkEvaporativeCondenser*>(&model))
            evap->DTNom = 7.5;

        TvbkBinaryIniFile first(false);
        facade.Save(first, "Pack_Cond");
        TvbkCondenser loaded;
        loaded.Load(first, "Pack_Cond");
        EXPECT_EQ(loaded.CondenserType(), type);
        TvbkBinaryIniFile second(false);
        loaded.Save(second, "Pack_Cond");
        // Comparing the keys first tells which one is missing or out of order; the byte comparison
        // after it also covers the values.
        EXPECT_EQ(Keys(first, "Pack_Cond"), Keys(second, "Pack_Cond")) << static_cast<int>(type);
        EXPECT_EQ(Bytes(first), Bytes(second)) << static_cast<int>(type);
        // Two files that both lack a setting would still be equal, so these are checked against
        // the values that were set.
        EXPECT_EQ(loaded.Condenser().WFanNom(), model.WFanNom());
        EXPECT_EQ(loaded.Condenser().DriveLossPct(), 4.5);
    }
}

TEST_F(CondenserFacade, KeysOfTheModels)
{
    TvbkBinaryIniFile ini(false);
    TvbkCondenser facade;
    facade.SetCondenserType(ctDryCooler);
    facade.StandardCondenser(100000.0, 40.0, 70.0, 38.0, false, false);
    facade.Save(ini, "C");
    // The order is part of the format: the facade's type, the common keys, then the air-cooled
    // keys and last those of the dry cooler. DT_0 and DTNom therefore appear twice, under "Air_"
    // and "DryCool_".
    const std::vector<std::string> expected = {
        "CondenserType", "SpeedControlledFan", "WFanNom",  "PumpPowerFraction", "SpeedControlledPump",
        "WPumpNom",      "DriveLossPct",       "QcNom",    "WCondNom",          "Air_DT_0",
        "Air_Qc_0",      "Air_DTNom",          "DryCool_DT_0", "DryCool_DTNom"};
    EXPECT_EQ(Keys(ini, "C"), expected);
    // The stored total is derived from the two nominal powers, 2550 + 450 = 3000 W.
    EXPECT_EQ(ini.ReadFloat("C", "WCondNom", 0.0), 3000.0);

    // Keys missing from the section take their defaults.
    TvbkBinaryIniFile sparse(false);
    sparse.WriteInteger("C", "CondenserType", ctDryCooler);
    sparse.WriteFloat("C", "Air_DT_0", 9.0);
    TvbkCondenser loaded;
    loaded.Load(sparse, "C");
    const auto& dry = dynamic_cast<const TvbkDryCooler&>(loaded.Condenser());
    EXPECT_EQ(dry.DT_0(), 17.0);  // "DryCool_DT_0" overrides the "Air_" key
    EXPECT_EQ(dry.DTNom(), 17.0);
    EXPECT_EQ(dry.PumpPowerFraction(), 0.15);
    EXPECT_EQ(dry.DriveLossPct(), 3.0);
    EXPECT_FALSE(dry.SpeedControlledFan());

    // Loaded directly, a model ignores the stored "CondenserType". The free cooler has no
    // overriding key, so it keeps the 9 K from "Air_DT_0", while its missing DTNom becomes 10 K
    // instead of the air-cooled 12 K.
    TvbkFreeCooler free;
    free.Load(sparse, "C");
    EXPECT_EQ(free.DT_0(), 9.0);
    EXPECT_EQ(free.DTNom(), 10.0);
    TvbkAirCooledCondenser air;
    air.Load(sparse, "C");
    EXPECT_EQ(air.DTNom(), 12.0);

    // With nothing stored, each class falls back to its own nominal values.
    TvbkBinaryIniFile towerIni(false);
    TvbkCoolingTower tower;
    tower.Load(towerIni, "T");
    EXPECT_DOUBLE_EQ(tower.TcNom, 37.0);
    EXPECT_EQ(tower.LGNom, 2.0);
    EXPECT_EQ(tower.DTNom, 15.0);
    TvbkEvaporativeCondenser evap;
    evap.Load(towerIni, "T");
    EXPECT_DOUBLE_EQ(evap.TcNom, 40.0);
    EXPECT_EQ(evap.DTNom, 8.0);
    TvbkHybridCooler hybrid;
    hybrid.Load(towerIni, "T");
    EXPECT_EQ(hybrid.DT_0(), 12.0);
    EXPECT_EQ(hybrid.SatEffNom(), 0.75);
    EXPECT_DOUBLE_EQ(hybrid.TambMin(), 10.0);
    EXPECT_EQ(hybrid.VairNom(), 0.0);
}

TEST_F(CondenserFacade, ForwardsTheModelsResultsAndSizing)
{
    TvbkCondenser facade;
    facade.StandardCondenser(100000.0, 40.0, 70.0, 38.0, true, true);
    EXPECT_TRUE(facade.Condenser().IsTranscriticalCycle());
    EXPECT_TRUE(facade.Condenser().IsDesignedTranscritical());
    // Sized as a gas cooler the fans get 2 % of the load, not 3 %, which shows that the facade
    // passed the transcritical flags on.
    EXPECT_EQ(facade.Condenser().WFanNom(), 2000.0);
    const TvbkAmb amb = Summer();
    const TvbkAmb seen = facade.CalcCondenser(38.0, 40000.0, amb, false);
    EXPECT_EQ(seen.TAmb, 30.0);
    EXPECT_EQ(facade.Capacity(), facade.Condenser().Capacity());
    EXPECT_GT(facade.Capacity(), 0.0);
    EXPECT_EQ(facade.WCond(), facade.WFan() + facade.WPump());
    EXPECT_EQ(facade.mWater(), 0.0);
    // Overwrites the part-load results with full load. ClearResults then zeroes the powers but not
    // the design, so QcCap100 still finds a capacity.
    facade.FullCapacity();
    EXPECT_EQ(facade.Capacity(), 1.0);
    EXPECT_EQ(facade.WFan(), 2000.0);
    facade.ClearResults();
    EXPECT_EQ(facade.WCond(), 0.0);
    EXPECT_GT(facade.QcCap100(38.0, amb), 0.0);

    TvbkCondenser copy;
    copy.Assign(facade);
    EXPECT_EQ(copy.CondenserType(), ctAirCooled);
    EXPECT_EQ(copy.Condenser().WFanNom(), 2000.0);
    // The first copy was between equal types; now Assign has to exchange the copy's model class as
    // well.
    facade.SetCondenserType(ctCoolingTower);
    copy.Assign(facade);
    EXPECT_EQ(typeid(copy.Condenser()), typeid(TvbkCoolingTower));
}

TEST_F(CondenserFacade, NewModelWithoutNominalDifferenceAnswersFullCapacity)
{
    for (TvbkCondenserType type : {ctAirCooled, ctDryCooler, ctHybridCooler}) {
        TvbkCondenser facade;
        facade.SetCondenserType(type);
        auto& air = dynamic_cast<TvbkAirCooledCondenser&>(facade.Condenser());
        air.SetCondenserDesignValues(12.0, 4000.0, 0.0, 100000.0, 3000.0);
        // The pump power is set by itself because the design call used here takes none. The plain
        // air-cooled model accepts the value but still reports a WPump of 0.
        air.SetWPumpNom(450.0);
        TvbkAmb amb = Summer();
        amb.Tdry = 25.0;  // pads dry or wet alike
        facade.CalcCondenser(40.0, 50000.0, amb, false);
        EXPECT_EQ(facade.Capacity(), 1.0) << static_cast<int>(type);
        EXPECT_EQ(facade.WFan(), 3000.0) << static_cast<int>(type);
        EXPECT_EQ(facade.WPump(), type == ctAirCooled ? 0.0 : 450.0) << static_cast<int>(type);
        // Full capacity is the answer only to a real load; without one the capacity is 0 even
        // though no conductance is known.
        facade.CalcCondenser(40.0, 0.0, amb, false);
        EXPECT_EQ(facade.Capacity(), 0.0) << static_cast<int>(type);
        EXPECT_TRUE(std::isfinite(air.TcGuess(50000.0, amb, -1e100)));
    }
}

namespace {

// The zone-model interface with its abstract slots filled.
class TestZoneCondenser : public TvbkAdvancedCondenser {
public:
    void InitExchanger() override { FInitialized = true; }
    void StandardCondenser(double NominalQc, double, double, double) override { SetQNom(NominalQc); }
    // Hands the ambient back and calculates nothing, so capacity and powers are not touched.
    TvbkAmb CalcCondenser(double, double, TvbkAmb CondAmb, bool) override { return CondAmb; }
    double QcCap100(double, TvbkAmb) override { return QNom(); }
    // Builds on the supply temperature, not the dry-bulb: 30 + 3 = 33 in the test below.
    double TcGuess(double, const TvbkAmb& CondAmb, double) override { return CondAmb.TSupply + DTNom(); }
    double DTscGuess(double, double, const TvbkAmb&) override { return DToutNom(); }
};

}  // namespace

TEST_F(CondenserFacade, ZoneModelsAreAdvancedAndStoreTheCommonKeys)
{
    TestZoneCondenser zone;
    EXPECT_TRUE(zone.IsAdvanced());
    EXPECT_FALSE(TvbkAirCooledCondenser().IsAdvanced());
    EXPECT_EQ(zone.DriveLossPct(), 3.0);
    EXPECT_EQ(zone.PumpPowerFraction(), 0.15);
    zone.SetDTNom(3.0);
    zone.SetDToutNom(2.0);
    TvbkAmb amb;
    amb.SetConstTemp(30.0);
    EXPECT_EQ(zone.TcGuess(1000.0, amb, -1e100), 33.0);
    EXPECT_EQ(zone.DTscGuess(35.0, 1000.0, amb), 2.0);

    // With no fan power, the stored total equals the pump's 700 W, and loading returns it as
    // StoredWTotNom beside the single powers.
    zone.SetWFanNom(0.0);
    zone.SetWPumpNom(700.0);
    zone.SetQNom(40000.0);
    TvbkBinaryIniFile ini(false);
    zone.Save(ini, "Z");
    TestZoneCondenser loaded;
    loaded.Load(ini, "Z");
    EXPECT_EQ(loaded.WPumpNom(), 700.0);
    EXPECT_EQ(loaded.QNom(), 40000.0);
    EXPECT_EQ(loaded.StoredWTotNom(), 700.0);
}
