// The database editor's reduced unit system: European units only and no
// settings section.
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.StdConvs.h"

#include <gtest/gtest.h>

#include "Zav.Base.PlatformIniFiles.h"

#include <string>
#include <type_traits>
#include <utility>

// Chosen only when the unit system declares no function of that name.
struct TNotDeclared {};
// The ellipsis accepts any arguments but ranks behind a real parameter, so a matching function of
// the unit system would win. No bodies are needed, as the calls appear only inside decltype.
TNotDeclared SetSIUnits(...);
TNotDeclared SetAmericanUnits(...);
TNotDeclared WriteUnitSystem(...);
TNotDeclared ReadUnitSystem(...);

namespace {

// These checks run at compile time: the build stops as soon as the reduced unit system offers one
// of the four functions.
static_assert(std::is_same_v<decltype(SetSIUnits()), TNotDeclared>);
static_assert(std::is_same_v<decltype(SetAmericanUnits()), TNotDeclared>);
static_assert(std::is_same_v<decltype(WriteUnitSystem(std::declval<TvbkCustomIniFile&>(), std::string())),
                             TNotDeclared>);
static_assert(std::is_same_v<decltype(ReadUnitSystem(std::declval<TvbkCustomIniFile&>(), std::string())),
                             TNotDeclared>);

TEST(UnitsEuropeanOnly, InitialisesEuropeanUnits)
{
    InitUnitSystem();
    EXPECT_TRUE(UnitSystemInitialized());
    // Pins the unit codes as numbers, so that reducing the unit system cannot renumber them.
    EXPECT_EQ(tuKelvin, 114);
    EXPECT_EQ(rsuRevolutionPerMinute, 374);
    EXPECT_EQ(CurrentUnit(TUnitQuantity::Temperature), tuDegreeCelsius);
    EXPECT_EQ(PreviousUnit(TUnitQuantity::VolumeFlow), vfuCubicMeterPerHour);
    EXPECT_NEAR(TemperatureFromSI(293.15), 20.0, 1e-12);
    EXPECT_EQ(PressureUnitStr(), "bar");
    // 1 kg/s is 3600 kg/h.
    EXPECT_DOUBLE_EQ(MassFlowFromSI(1.0), 3600.0);
    EXPECT_TRUE(UseCOP());
}

}  // namespace
