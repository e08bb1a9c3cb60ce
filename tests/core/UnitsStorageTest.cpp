// The unit system in the settings file and values with units in the binary
// container.
#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.StdConvs.h"
#include "Zav.Units.ValueWithUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using Q = TUnitQuantity;

// Every test starts with European units and a temporary directory of its own, where it can write a
// settings file without touching another test's.
class UnitStorage : public ::testing::Test {
protected:
    // The units are changed through free functions and not held by the fixture, so what one test
    // selects, such as American units or tonnes, has to be reset before the next one.
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        SetEuropeanUnits();
    }
    testsupport::TempDir dir;
};

// Writes American units with one deviation, checks the section as plain text, then reads it back
// over European units.
TEST_F(UnitStorage, UnitSystemSectionRoundTrips)
{
    const std::string file = (dir / "Quelvor.ini").string();
    SetAmericanUnits();
    // Tonnes are set on top of the American preset, so MassUnit=105 shows that the individually
    // chosen unit is written.
    SetCurrentUnit(Q::Mass, muTonnes);
    {
        // The inner block ends the writer's lifetime before the file is read as text.
        TvbkSafeIniFile ini(file);
        WriteUnitSystem(ini, "UnitSystem");
        ini.UpdateFile();
    }
    const std::string text = testsupport::ReadText(file);
    // The numbers are the stored unit codes. Renumbering a unit would give existing settings files
    // another meaning, and this list would fail.
    const char* expected[] = {"[UnitSystem]",
                              "UnitSystemVersion=1",
                              "TemperatureUnit=115",
                              "TemperatureDiffUnit=120",
                              "PressureUnit=194",
                              "PressureDiffUnit=194",
                              "PowerUnit=262",
                              "CoolingCapacityUnit=232",
                              "HeatingCapacityUnit=232",
                              "HeatFlowRateUnit=232",
                              "UAUnit=251",
                              "ElectricEnergyUnit=203",
                              "HeatEnergyUnit=207",
                              "MassUnit=105",
                              "MassFlowUnit=345",
                              "VolumeUnit=73",
                              "VolumeFlowUnit=360",
                              "AreaUnit=40",
                              "FUseCOP=0"};
    std::size_t pos = 0;
    for (const char* line : expected) {
        // Each search starts behind the start of the previous hit, so the keys must appear in this
        // order, though other lines may stand between them.
        std::size_t at = text.find(line, pos);
        ASSERT_NE(at, std::string::npos) << line << " (in order) in\n" << text;
        pos = at + 1;
    }

    // Nothing American is left in memory here, so the Fahrenheit, tonnes and square feet expected
    // below can only come from the file.
    SetEuropeanUnits();
    SavePreviousUnits();
    TvbkSafeIniFile ini(file);
    ReadUnitSystem(ini, "UnitSystem");
    EXPECT_EQ(CurrentUnit(Q::Temperature), tuDegreeFahrenheit);
    EXPECT_EQ(CurrentUnit(Q::Mass), muTonnes);
    EXPECT_EQ(CurrentUnit(Q::Area), auSquareFeet);
    EXPECT_FALSE(UseCOP());
    // The previous units stay for the windows' conversion.
    EXPECT_EQ(PreviousUnit(Q::Temperature), tuDegreeCelsius);
    // 20 °C in the previous unit is 20 * 1.8 + 32 = 68 °F in the current one.
    EXPECT_NEAR(TemperatureFromPrevUnit(20.0), 68.0, 1e-12);
}

TEST_F(UnitStorage, ReadingKeepsUnitsThatAreMissingOrWrong)
{
    const std::string file = (dir / "Quelvor.ini").string();
    // [Old] holds a valid temperature unit and FUseCOP=0, so only its version number can be the
    // reason for ignoring it.
    testsupport::WriteText(file,
                           "[Empty]\n"
                           "[Old]\n"
                           "UnitSystemVersion=0\nTemperatureUnit=115\nFUseCOP=0\n"
                           "[Wrong]\n"
                           "UnitSystemVersion=1\n"
                           "TemperatureUnit=175\n"  // a pressure unit
                           "PressureUnit=60000\n"   // no unit
                           "PressureDiffUnit=0\n"
                           "PowerUnit=65797\n"  // 261 in its low 16 bits
                           "MassUnit=-1\n"
                           "AreaUnit=40\n"  // square feet: taken
                           "VolumeFlowUnit=abc\n");
    TvbkSafeIniFile ini(file);
    for (const char* section : {"Missing", "Empty", "Old"}) {
        // Reset for each section, so that a unit wrongly taken from one cannot carry over into the
        // check of the next.
        SetEuropeanUnits();
        ReadUnitSystem(ini, section);
        EXPECT_EQ(CurrentUnit(Q::Temperature), tuDegreeCelsius) << section;
        EXPECT_TRUE(UseCOP()) << section;
    }
    SetEuropeanUnits();
    ReadUnitSystem(ini, "Wrong");
    EXPECT_EQ(CurrentUnit(Q::Temperature), tuDegreeCelsius);
    EXPECT_EQ(CurrentUnit(Q::Pressure), puBar);
    EXPECT_EQ(CurrentUnit(Q::PressureDiff), puBar);
    // 65797 is 65536 + 261. A reader that cut the number to 16 bits would take 261, so the
    // unchanged kilowatt shows that the whole number is judged.
    EXPECT_EQ(CurrentUnit(Q::Power), pwuKilowatt);
    EXPECT_EQ(CurrentUnit(Q::Mass), muKilograms);
    EXPECT_EQ(CurrentUnit(Q::VolumeFlow), vfuCubicMeterPerHour);
    // The valid area unit stands among rejected entries and is still taken: each key is judged by
    // itself, and a bad one does not discard the section.
    EXPECT_EQ(CurrentUnit(Q::Area), auSquareFeet);
    EXPECT_TRUE(UseCOP());  // missing key: COP
    EXPECT_NEAR(TemperatureFromSI(273.15), 0.0, 1e-12);
}

// Saves values of many quantities, half entered and half on their default, and loads them from a
// second container.
TEST_F(UnitStorage, ValuesStoreTheEnteredNumber)
{
    std::vector<std::unique_ptr<TvbkValueWithUnit>> values;
    values.push_back(std::make_unique<TvbkTemperature>(293.15));
    values.push_back(std::make_unique<TvbkTemperatureDiff>(5.0));
    values.push_back(std::make_unique<TvbkPctPerTemperatureDiff>(1.0));
    values.push_back(std::make_unique<TvbkPressure>(1e5));
    values.push_back(std::make_unique<TvbkPressureDiff>(2e4));
    values.push_back(std::make_unique<TzavPressureDiffPerTemperatureDiff>(0.1));
    values.push_back(std::make_unique<TvbkPower>(1000.0));
    values.push_back(std::make_unique<TvbkCoolingCapacity>(5e4));
    values.push_back(std::make_unique<TvbkHeatingCapacity>(6e4));
    values.push_back(std::make_unique<TvbkHeatFlowRate>(7e4));
    values.push_back(std::make_unique<TvbkVolume>(0.5));
    values.push_back(std::make_unique<TvbkVolumeFlow>(0.01));
    values.push_back(std::make_unique<TvbkArea>(2.0));
    values.push_back(std::make_unique<TvbkNoUnit>(0.7));
    ASSERT_EQ(values.size(), 14u);

    // Odd ones entered, even ones following their default.
    TvbkBinaryIniFile out(false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Tripling and adding a long fraction moves the value well away from its default, for
        // example 5.0 to 15.123456789, and makes lost digits visible in the exact comparison after
        // loading.
        if (i % 2 == 1)
            values[i]->SetSIValue(values[i]->GetSIValue() * 3.0 + 0.123456789);
        values[i]->SaveToIni(out, "Pack_Values", "Value" + std::to_string(i));
    }
    // The fallback is 0.0, so getting the unset marker proves that a value without an entry is
    // written too, and not skipped.
    EXPECT_EQ(out.ReadFloat("Pack_Values", "Value0", 0.0), ValueWithUnitUnset);
    std::stringstream stream;
    out.SaveToStream(stream);

    TvbkBinaryIniFile in(false);
    ASSERT_TRUE(in.LoadFromStream(stream));
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        // Same quantity, another default: the entry comes back, the default
        // is the loader's own.
        auto copy = std::make_unique<TvbkNoUnit>(-1.0);
        // The 99 is an entry that loading must replace. If a stored unset marker were ignored, the
        // even values would come back as 99 and not as the default of -1.
        copy->SetSIValue(99.0);
        // A value without unit can load any of these quantities, because the stored number is the
        // internal one and is not converted on loading.
        copy->LoadFromIni(in, "Pack_Values", "Value" + std::to_string(i));
        if (i % 2 == 1) {
            EXPECT_FALSE(copy->IsDefault());
            EXPECT_EQ(copy->GetSIValue(), values[i]->GetSIValue());
        } else {
            EXPECT_TRUE(copy->IsDefault());
            EXPECT_EQ(copy->GetSIValue(), -1.0);
        }
        // Into the object of the same class.
        values[i]->LoadFromIni(in, "Pack_Values", "Value" + std::to_string(i));
        EXPECT_EQ(values[i]->IsDefault(), i % 2 == 0);
    }
    // A missing key leaves the value unset.
    TvbkTemperature t(300.0);
    // 50 °C is 323.15 K, clearly off the default of 300 K, so there is a real entry for the
    // missing key to remove.
    t.SetValue(50.0);
    ASSERT_FALSE(t.IsDefault());
    t.LoadFromIni(in, "Pack_Values", "Missing");
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.GetSIValue(), 300.0);
}

}  // namespace
