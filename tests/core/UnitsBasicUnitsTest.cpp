// The per-thread unit system: presets, conversions, labels.
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.StdConvs.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Q = TUnitQuantity;

// The unit system belongs to the thread, and the tests share the main thread, so units set by one
// test would still be there in the next. Each test therefore starts from the European preset.
class UnitSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        // A preset moves the current units to the previous ones before it sets its own. The second
        // call makes both sets European, so the ...FromPrevUnit functions return their input until
        // a test changes the units.
        SetEuropeanUnits();
    }
};

TEST_F(UnitSystem, PresetsGiveTheirUnits)
{
    // The ids stand in the order of TUnitQuantity, because the loop below turns the index into the
    // quantity. A list shorter than UnitQuantityCount would be filled up with 0, which is no valid
    // unit.
    struct Preset {
        const char* name;
        void (*set)();
        TConvType ids[UnitQuantityCount];
        bool useCOP;
    };
    // The ids are plain numbers, not the named constants, so a shift in the registration order
    // shows up here too. For temperature, 113, 114 and 115 are degree Celsius, Kelvin and degree
    // Fahrenheit.
    const Preset presets[] = {
        {"European",
         SetEuropeanUnits,
         {113, 119, 175, 175, 262, 227, 227, 227, 247, 203, 197, 104, 344, 51, 350, 35},
         true},
        {"SI",
         SetSIUnits,
         {114, 119, 173, 173, 261, 226, 226, 226, 246, 196, 196, 104, 343, 51, 349, 35},
         true},
        {"American",
         SetAmericanUnits,
         {115, 120, 194, 194, 262, 232, 232, 232, 251, 203, 207, 111, 345, 73, 360, 40},
         false},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.name);
        // Gives every round the same previous units. Without it the American round would find the
        // SI ids there, 114 instead of 113 for temperature.
        SetEuropeanUnits();
        p.set();
        for (int i = 0; i < UnitQuantityCount; ++i) {
            Q q = static_cast<Q>(i);
            EXPECT_EQ(CurrentUnit(q), p.ids[i]) << UnitQuantityKey(q);
            EXPECT_EQ(PreviousUnit(q), presets[0].ids[i]) << UnitQuantityKey(q);
            std::shared_ptr<const TConvTypeInfo> info;
            // Must stop the test on failure, since the next line reads through info.
            ASSERT_TRUE(GetConvInfo(CurrentUnit(q), info));
            EXPECT_EQ(info->ConvFamily(), UnitQuantityFamily(q)) << UnitQuantityKey(q);
        }
        EXPECT_EQ(UseCOP(), p.useCOP);
    }
}

TEST_F(UnitSystem, EuropeanConversionsAndLabels)
{
    EXPECT_TRUE(UnitSystemInitialized());
    // The expected value is 0, where a comparison by units in the last place leaves almost no room
    // for rounding, so a fixed tolerance is used.
    EXPECT_NEAR(TemperatureFromSI(273.15), 0.0, 1e-12);
    EXPECT_EQ(TemperatureUnitStr(), "°C");
    EXPECT_DOUBLE_EQ(PressureFromSI(100000.0), 1.0);
    EXPECT_EQ(PressureUnitStr(), "bar");
    EXPECT_DOUBLE_EQ(MassFlowFromSI(1.0), 3600.0);
    EXPECT_EQ(MassFlowUnitStr(), "kg/h");
    // The value passed in is already in bar per Kelvin, unlike the Pascal that PressureFromSI
    // takes: 1.0 stays 1.0 here and becomes 100000 under the SI preset.
    EXPECT_DOUBLE_EQ(PressureDiffPerTemperatureDiffFromSI(1.0), 1.0);
    EXPECT_EQ(PressureDiffPerTemperatureDiffUnitStr(), "bar/K");
    EXPECT_EQ(PressureDiffPerTemperatureDiffSqrUnitStr(), "bar/K²");
    EXPECT_EQ(SpecificEntropyUnitStr(), "kJ/kg*K");
    EXPECT_DOUBLE_EQ(SpecificEntropyFromSI(1000.0), 1.0);
    EXPECT_EQ(SpecificEnthalpyUnitStr(), "kJ/kg");
    EXPECT_DOUBLE_EQ(SpecificEnthalpyFromSI(1000.0), 1.0);
    EXPECT_DOUBLE_EQ(DensityFromSI(1000.0), 1000.0);
    EXPECT_DOUBLE_EQ(SpecificVolumeFromSI(0.5), 0.5);
    // 3.6e6 J is 1000 W for 3600 s, which is 1 kWh.
    EXPECT_DOUBLE_EQ(ElectricEnergyFromSI(3.6e6), 1.0);
    EXPECT_EQ(ElectricEnergyUnitStr(), "kWh");
    EXPECT_DOUBLE_EQ(VolumeFlowFromSI(1.0), 3600.0);
    EXPECT_EQ(VolumeFlowUnitStr(), "m^3/h");
    EXPECT_DOUBLE_EQ(CoolingCapacityFromSI(2500.0), 2.5);
    EXPECT_EQ(PctPerTemperatureDiffUnitStr(), "%/K");
    EXPECT_DOUBLE_EQ(COPFromSI(3.0), 3.0);
    EXPECT_EQ(COPUnitStr(), "-");
    // Previous and current units agree.
    for (double (*f)(double) :
         {TemperatureFromPrevUnit, TemperatureDiffFromPrevUnit, PressureFromPrevUnit,
          PressureDiffFromPrevUnit, PowerFromPrevUnit, CoolingCapacityFromPrevUnit,
          HeatingCapacityFromPrevUnit, ElectricEnergyFromPrevUnit, MassFromPrevUnit, VolumeFromPrevUnit,
          VolumeFlowFromPrevUnit, AreaFromPrevUnit, PctPerTemperatureDiffFromPrevUnit,
          PressureDiffPerTemperatureDiffFromPrevUnit})
        EXPECT_DOUBLE_EQ(f(12.5), 12.5);
}

TEST_F(UnitSystem, SIAndAmericanUnits)
{
    SetSIUnits();
    EXPECT_DOUBLE_EQ(PressureDiffPerTemperatureDiffFromSI(1.0), 100000.0);
    EXPECT_DOUBLE_EQ(TemperatureFromSI(300.0), 300.0);
    EXPECT_EQ(SpecificEntropyUnitStr(), "J/kg*K");

    // Order matters: European first, then American, so that the previous units are the European
    // ones. 20 °C then gives 20 * 1.8 + 32 = 68 °F.
    SetEuropeanUnits();
    SetAmericanUnits();
    EXPECT_NEAR(TemperatureFromPrevUnit(20.0), 68.0, 1e-12);
    EXPECT_NEAR(PressureFromPrevUnit(1.0), 14.5038, 1e-4);
    // The American preset turns UseCOP off, and the ratio is shown in BTU per watt-hour: 3.0 times
    // about 3.41214 gives 10.2364.
    EXPECT_DOUBLE_EQ(COPFromSI(3.0), 10.236423857555385);
    EXPECT_EQ(COPUnitStr(), "BTU/(W·h)");
    // One Kelvin is 1.8 °F, so a rate per degree gets smaller: 1 / 1.8 = 0.5556.
    EXPECT_DOUBLE_EQ(PctPerTemperatureDiffFromSI(1.0), 0.5555555555555556);
    EXPECT_EQ(PctPerTemperatureDiffUnitStr(), "%/°F");
    EXPECT_EQ(TemperatureUnitStr(), "°F");
    EXPECT_EQ(HeatingCapacityUnitStr(), "kBTU/h");
    EXPECT_NEAR(HeatingCapacityFromSI(293.0711), 1.0, 1e-12);
    EXPECT_NEAR(VolumeFromSI(0.003785411784), 1.0, 1e-12);
    EXPECT_EQ(AreaUnitStr(), "ft^2");
    // Every quantity returns through its display unit.
    struct Pair {
        double (*from)(double);
        double (*to)(double);
        double si;
    };
    const Pair pairs[] = {
        {TemperatureFromSI, TemperatureToSI, 250.0},
        {TemperatureDiffFromSI, TemperatureDiffToSI, 7.0},
        {PressureFromSI, PressureToSI, 2.5e6},
        {PressureDiffFromSI, PressureDiffToSI, 5e4},
        {PowerFromSI, PowerToSI, 1234.0},
        {CoolingCapacityFromSI, CoolingCapacityToSI, 5e4},
        {HeatingCapacityFromSI, HeatingCapacityToSI, 6e4},
        {HeatFlowRateFromSI, HeatFlowRateToSI, 7e4},
        {MassFromSI, MassToSI, 12.0},
        {VolumeFromSI, VolumeToSI, 0.2},
        {VolumeFlowFromSI, VolumeFlowToSI, 0.01},
        {AreaFromSI, AreaToSI, 3.0},
        {PctPerTemperatureDiffFromSI, PctPerTemperatureDiffToSI, 2.0},
        {PressureDiffPerTemperatureDiffFromSI, PressureDiffPerTemperatureDiffToSI, 0.3},
    };
    // The tolerance grows with the SI value, for example 2.5e-10 for 250, so the values in the
    // table must be positive; a negative one would give a negative tolerance and could not pass.
    for (const Pair& p : pairs) {
        double shown = p.from(p.si);
        EXPECT_NE(shown, UnitConvFailValue);
        EXPECT_NEAR(p.to(shown), p.si, 1e-12 * p.si);
    }
}

TEST_F(UnitSystem, WrongUnitIdsFailQuietly)
{
    // Conversions check the family of the unit, the label does not: temperature fails to convert
    // but is still labelled "bar".
    SetCurrentUnit(Q::Temperature, puBar);  // a unit of another family
    EXPECT_EQ(TemperatureFromSI(300.0), UnitConvFailValue);
    EXPECT_EQ(TemperatureToSI(20.0), UnitConvFailValue);
    EXPECT_EQ(TemperatureFromPrevUnit(20.0), UnitConvFailValue);
    EXPECT_EQ(TemperatureUnitStr(), "bar");
    SetCurrentUnit(Q::Temperature, 60000);  // above the highest id
    EXPECT_EQ(TemperatureFromSI(300.0), UnitConvFailValue);
    EXPECT_EQ(TemperatureUnitStr(), "-");
    // Id 0 gives an empty label, while an id above the highest gives "-".
    SetCurrentUnit(Q::Temperature, 0);
    EXPECT_EQ(TemperatureUnitStr(), "");
    // Percent per degree and specific entropy have no unit id of their own in this test; they are
    // built with the unit of the temperature difference and fail along with it.
    SetCurrentUnit(Q::TemperatureDiff, 0);
    EXPECT_EQ(PctPerTemperatureDiffFromSI(1.0), UnitConvFailValue);
    EXPECT_EQ(SpecificEntropyFromSI(1.0), UnitConvFailValue);
}

TEST_F(UnitSystem, AThreadWithoutUnitSystemFails)
{
    // The flags and the label start with the opposite of what is expected, so a thread that wrote
    // nothing could not pass.
    double t = 0, p = 0;
    std::string label = "x";
    bool initialized = true, cop = true;
    // The thread is joined before its results are read, so the captured locals need no lock.
    std::thread([&] {
        initialized = UnitSystemInitialized();
        cop = UseCOP();
        t = TemperatureFromSI(300.0);
        p = PressureDiffPerTemperatureDiffFromSI(1.0);
        label = TemperatureUnitStr();
    }).join();
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(cop);
    EXPECT_EQ(t, UnitConvFailValue);
    EXPECT_EQ(p, UnitConvFailValue);
    EXPECT_EQ(label, "");
    // A thread of its own can have one.
    std::thread([&] {
        // The set-up on the main thread does not reach this thread; it needs its own call before a
        // preset.
        InitUnitSystem();
        SetAmericanUnits();
        t = TemperatureFromSI(273.15);
    }).join();
    EXPECT_NEAR(t, 32.0, 1e-12);
    EXPECT_NEAR(TemperatureFromSI(273.15), 0.0, 1e-12);  // this thread keeps its units
}

// The converter of many values gives each quantity's own ...FromSI bit for
// bit, in every preset, for values of every size and sign; a unit of
// another family, a thread without unit system and a quantity without a
// ...FromSI fail as the functions do.
TEST_F(UnitSystem, TheConverterGivesEachQuantitysFromSIBitForBit)
{
    // UA and HeatEnergy are left out because they have no ...FromSI; the loop after the presets
    // expects them to fail.
    struct TCase {
        Q Quantity;
        double (*FromSI)(double);
    };
    const TCase cases[] = {
        {Q::Temperature, TemperatureFromSI},         {Q::TemperatureDiff, TemperatureDiffFromSI},
        {Q::Pressure, PressureFromSI},               {Q::PressureDiff, PressureDiffFromSI},
        {Q::Power, PowerFromSI},                     {Q::CoolingCapacity, CoolingCapacityFromSI},
        {Q::HeatingCapacity, HeatingCapacityFromSI}, {Q::HeatFlowRate, HeatFlowRateFromSI},
        {Q::ElectricEnergy, ElectricEnergyFromSI},   {Q::Mass, MassFromSI},
        {Q::MassFlow, MassFlowFromSI},               {Q::Volume, VolumeFromSI},
        {Q::VolumeFlow, VolumeFlowFromSI},           {Q::Area, AreaFromSI},
    };
    // 0.1 + 0.2 is not the double nearest to 0.3. Its odd last bits help to reveal a conversion
    // that rounds in another order.
    const double values[] = {0.0, 1.0, -17.3, 273.15, 0.1 + 0.2, 123456.789, 1e-9, -4.5e7, 3.6e6};
    for (void (*preset)() : {SetEuropeanUnits, SetSIUnits, SetAmericanUnits}) {
        preset();
        for (const TCase& c : cases) {
            SCOPED_TRACE(UnitQuantityKey(c.Quantity));
            const TvbkFromSIConverter converter(c.Quantity);
            for (double v : values) {
                // The comparison has no tolerance, so the converter must round exactly as the
                // function does. Replacing two steps by one combined factor could already differ
                // in the last bit.
                EXPECT_EQ(converter.Convert(v), c.FromSI(v)) << v;
                // Two failed conversions would also be equal; this rules them out.
                EXPECT_NE(converter.Convert(v), UnitConvFailValue) << v;
            }
        }
    }
    // The loop ends with the American units, so the preset is set again before single units are
    // broken.
    SetEuropeanUnits();
    for (Q q : {Q::UA, Q::HeatEnergy})
        EXPECT_EQ(TvbkFromSIConverter(q).Convert(1.0), UnitConvFailValue);
    SetCurrentUnit(Q::Temperature, puBar);
    // Making a converter for a wrong unit does not throw; the failure shows in the value Convert
    // returns.
    EXPECT_EQ(TvbkFromSIConverter(Q::Temperature).Convert(300.0), UnitConvFailValue);
    SetCurrentUnit(Q::Temperature, 60000);
    EXPECT_EQ(TvbkFromSIConverter(Q::Temperature).Convert(300.0), UnitConvFailValue);
    SetEuropeanUnits();
    double t = 0.0;
    // The converter is made inside the new thread and looks for that thread's units. It fails
    // although the main thread has a unit system.
    std::thread([&] { t = TvbkFromSIConverter(Q::Temperature).Convert(300.0); }).join();
    EXPECT_EQ(t, UnitConvFailValue);
    // It keeps the unit of the moment it was made.
    const TvbkFromSIConverter celsius(Q::Temperature);
    // Changing the preset after celsius was made separates the two results: the converter still
    // gives 0 for 273.15, the function now gives 32.
    SetAmericanUnits();
    EXPECT_NEAR(celsius.Convert(273.15), 0.0, 1e-12);
    EXPECT_NEAR(TemperatureFromSI(273.15), 32.0, 1e-12);
    SetEuropeanUnits();
}

TEST(UnitSystemText, StripUnitBrackets)
{
    // Each end is looked at by itself and loses at most one bracket, so a lone "[" becomes empty
    // and "[[x]]" keeps its inner pair.
    const std::pair<const char*, const char*> cases[] = {
        {"[°C]", "°C"}, {"°C", "°C"}, {"[]", ""},           {"", ""},
        {"[", ""},      {"]", ""},    {"[m^3/h]", "m^3/h"}, {"[[x]]", "[x]"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripUnitBrackets(in), out) << in;
}

}  // namespace
