// The unit registry and the standard set of units.
#include "Zav.Base.CheckedMath.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ConvUtils.h"
#include "Zav.Units.StdConvs.h"
#include "Zav.Units.StdConvsConsts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The standard set is registered first in every test process, on the main
// thread, as the program does at start-up.
class StdUnitsEnvironment : public ::testing::Environment {
public:
    // Runs once before the first test. The exact ids in this file hold only if no other family or
    // unit has been registered earlier.
    void SetUp() override { InitUnitSystem(); }
};
// The variable is there so that the call runs during static initialisation, before the tests
// start. GoogleTest takes over the environment and deletes it, so nothing here may do so.
[[maybe_unused]] const auto* const GStdUnitsEnvironment =
    ::testing::AddGlobalTestEnvironment(new StdUnitsEnvironment);

// Returns the message of what f throws. "(no error)" stands for a call that did not throw, so a
// comparison with the expected message fails with a readable text. Exceptions not derived from
// std::exception pass through.
template <class F>
std::string ErrorText(F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(UnitsStdConvs, IdsFollowTheRegistrationOrder)
{
    // Stops the test if the set is missing, because the id variables checked below get their
    // values from the registration.
    ASSERT_TRUE(StdConversionsRegistered());
    EXPECT_EQ(cbDistance, 1);
    EXPECT_EQ(cbRotationalSpeed, StdConvFamilyCount);
    EXPECT_EQ(duMicromicrons, 1);

    struct Row {
        TConvType id, expected;
        const char* family;
        const char* description;
        const char* label;
    };
    // Has to be built inside the test: the names in the first column are variables that
    // registration fills and can change. The second column holds the literal ids they must have.
    const Row rows[] = {
        {tuDegreeCelsius, 113, "Temperature", "degree Celsius", "°C"},
        {tuKelvin, 114, "Temperature", "Kelvin", "K"},
        {tuDegreeFahrenheit, 115, "Temperature", "degree Fahrenheit", "°F"},
        {tduKelvin, 119, "Temperature difference", "Kelvin", "K"},
        {puPascal, 173, "Pressure", "Pascal", "Pa"},
        {puBar, 175, "Pressure", "Bar", "bar"},
        {puPoundForcePerSquareInch, 194, "Pressure", "Pound-force per square inch", "psi"},
        {hfuKilowatt, 227, "Heat flow rate", "Kilowatt", "kW"},
        {pwuKilowatt, 262, "Power", "Kilowatt", "kW"},
        {svuCubicMeterPerKilogram, 155, "Specific volume", "Cubic meter per kilogram", "m^3/kg"},
        {vfuCubicFootPerHour, 354, "Volume flow", "Cubic foot per hour", "ft^3/hour"},
        {rsuRevolutionPerMinute, 374, "Rotational speed", "Revolution per minute", "rpm"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description);
        EXPECT_EQ(r.id, r.expected);
        std::shared_ptr<const TConvTypeInfo> info;
        ASSERT_TRUE(GetConvInfo(r.id, info));
        EXPECT_EQ(ConvFamilyToDescription(info->ConvFamily()), r.family);
        EXPECT_EQ(ConvTypeToDescription(r.id), r.description);
        EXPECT_EQ(ConvTypeToUnitStr(r.id, true), std::string("[") + r.label + "]");
        EXPECT_EQ(GetConvUnitStr(r.id), r.label);
    }

    // Every id from 1 to 374 is a unit, none beyond; the families cover
    // them in order.
    TConvFamily lastFamily = 1;
    // Walks the ids in order and lets the family stay the same or go up by one. Together with the
    // start at 1 and the check of the last family after the loop, this shows that no family is
    // empty, skipped or split into two ranges.
    for (int id = 1; id <= StdConvTypeCount; ++id) {
        std::shared_ptr<const TConvTypeInfo> info;
        ASSERT_TRUE(GetConvInfo(static_cast<TConvType>(id), info)) << id;
        EXPECT_EQ(info->ConvType(), id);
        EXPECT_TRUE(info->ConvFamily() == lastFamily || info->ConvFamily() == lastFamily + 1) << id;
        lastFamily = info->ConvFamily();
    }
    EXPECT_EQ(lastFamily, StdConvFamilyCount);

    // A second registration changes nothing.
    RegisterStdConversions();
    // Had the units been registered twice, the last one would now be 748.
    EXPECT_EQ(rsuRevolutionPerMinute, 374);
    TConvType t = 0;
    // Descriptions are found without regard to case, and within the given family. t starts as 0,
    // the illegal id, so a result left unset cannot look like a match.
    EXPECT_TRUE(DescriptionToConvType(cbPressure, "BAR", t));
    EXPECT_EQ(t, 175);
    TConvFamily f = 0;
    EXPECT_TRUE(DescriptionToConvFamily("heat FLOW rate", f));
    EXPECT_EQ(f, 12);
}

TEST(UnitsStdConvs, LabelsAndDescriptionsOfIllegalIds)
{
    EXPECT_EQ(ConvTypeToUnitStr(0, true), "[]");
    EXPECT_EQ(ConvTypeToUnitStr(0, false), "");
    EXPECT_EQ(ConvTypeToUnitStr(60000, true), "[-]");
    EXPECT_EQ(GetConvUnitStr(60000), "-");
    EXPECT_EQ(ConvTypeToDescription(0), "Illegal type");
    EXPECT_EQ(ConvFamilyToDescription(0), "Illegal family");
    // An unknown id is shown as eight hex digits: 60000 is EA60, and the family 379 below is 17B.
    EXPECT_EQ(ConvTypeToDescription(60000), "[$0000EA60]");
    EXPECT_EQ(ConvFamilyToDescription(379), "[$0000017B]");
    std::shared_ptr<const TConvTypeInfo> info;
    EXPECT_FALSE(GetConvInfo(0, info));
    EXPECT_FALSE(GetConvInfo(60000, info));
}

TEST(UnitsStdConvs, ConversionsOfTheStandardUnits)
{
    // A tolerance of 0.0 asks for exactly the expected double; the other rows allow for rounding.
    struct Row {
        double value;
        TConvType from, to;
        double expected, tolerance;
    };
    const double pi = std::numbers::pi;
    // Temperatures have an offset and differences do not: 32 °F becomes 0 °C, while a difference
    // of 9 °F is simply 9 / 1.8 = 5 K. Going from Celsius to Rankine needs both parts, the offset
    // first: (0 + 273.15) * 1.8 = 491.67.
    const Row rows[] = {
        {0.0, tuDegreeCelsius, tuKelvin, 273.15, 1e-12},
        {32.0, tuDegreeFahrenheit, tuDegreeCelsius, 0.0, 1e-12},
        {491.67, tuDegreeRankine, tuDegreeCelsius, 0.0, 1e-12},
        {0.0, tuDegreeCelsius, tuDegreeRankine, 491.67, 1e-12},
        {100.0, tuReaumur, tuDegreeCelsius, 125.0, 1e-12},
        {100.0, tuDegreeCelsius, tuReaumur, 80.0, 1e-12},
        {20.0, tuDegreeCelsius, tuDegreeFahrenheit, 68.0, 1e-12},
        {9.0, tduDegreeFahrenheit, tduKelvin, 5.0, 1e-12},
        {1.0, puBar, puPoundForcePerSquareInch, 14.503774, 5e-7},
        {1.0, hfuKiloBritishThermalUnitPerHour, hfuWatt, 293.0711, 1e-12},
        {1.0, dnuKilogramPerLiter, dnuKilogramPerCubicMeter, 1000.0, 1e-12},
        {1.0, svuLiterPerKilogram, svuCubicMeterPerKilogram, 0.001, 1e-15},
        {1.0, dnuPoundPerCubicFoot, dnuKilogramPerCubicMeter, 16.01846337, 1e-7},
        {1.0, duInches, duMillimeters, 25.4, 1e-12},
        {1.0, duMiles, duKilometers, 1.609344, 1e-12},
        {1.0, vuFluidGallons, vuLiters, 3.785411784, 1e-12},
        {1.0, muPounds, muKilograms, 0.45359237, 1e-15},
        {1.0, euKilowattHour, euJoule, 3.6e6, 1e-6},
        {1.0, hfuTonOfRefrigeration, hfuKilowatt, 3.516853, 1e-12},
        {1.0, tiuDays, tiuHours, 24.0, 1e-12},
        {60.0, rsuRevolutionPerMinute, rsuRadianPerSecond, 2.0 * pi, 1e-12},
        {1.0, pwuHorsepowerMetric, pwuWatt, 735.4988, 1e-9},
        {1.0, puAtmosphereStandard, puTorr, 760.0, 1e-9},
        {7.5, puPascal, puPascal, 7.5, 0.0},
        {1.0, tiuMonths, tiuDays, 30.4375, 0.0},
        {1.0, tiuMillennia, tiuYears, 1000.0, 1e-9},
        {1.0, duLightYears, duMeters, 9460528404879358.0, 0.0},
        {1.0, duParsecs, duAstronomicalUnits, 30856802484953068.0 / 1.49598e11, 1e-3},
        {1.0, euTonOfTNT, euJoule, 4.189e9, 0.0},
        {1.0, euElectronvolt, euJoule, 1.602177e-19, 1e-30},
        {1.0, rsuRevolutionPerSecond, rsuRadianPerSecond, 2.0 * pi, 1e-12},
        {1.0, muStones, muGrams, 6350.293180000001, 0.0},
        {1.0, mfuKilogramPerHour, mfuKilogramPerSecond, 0.0002777777777777778, 0.0},
        {1.0, seuKilojoulePerKilogramKelvin, seuJoulePerKilogramKelvin, 1000.0, 0.0},
        // Julian dates: day 0 of the date-time number is Julian date
        // 2415018.5; 1 January 2000, 12:00 is 2451545.0.
        {0.0, tiuDateTime, tiuJulianDate, 2415018.5, 0.0},
        {2415018.5, tiuJulianDate, tiuDateTime, 0.0, 0.0},
        {2451545.0, tiuJulianDate, tiuDateTime, 36526.5, 1e-9},
        {36526.5, tiuDateTime, tiuJulianDate, 2451545.0, 1e-9},
        {51544.0, tiuModifiedJulianDate, tiuDateTime, 36526.0, 1e-9},
        {36526.0, tiuDateTime, tiuModifiedJulianDate, 51544.0, 1e-9},
        // Before day 0 the time of day is a positive fraction: -1.25 is
        // 29 December 1899, 6:00.
        {-1.25, tiuDateTime, tiuJulianDate, 2415017.75, 1e-9},
        {2415017.75, tiuJulianDate, tiuDateTime, -1.25, 1e-9},
        {2415018.25, tiuJulianDate, tiuDateTime, -1.75, 1e-9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ConvTypeToDescription(r.from) + " to " + ConvTypeToDescription(r.to));
        // For the negative date-time -1.25, the whole part and the time of day are counted
        // separately: -1 + 0.25 is -0.75 days from day 0, and 2415018.5 - 0.75 gives 2415017.75.
        // Adding -1.25 directly would be half a day off.
        EXPECT_NEAR(Convert(r.value, r.from, r.to), r.expected, r.tolerance);
    }
    // A Julian date without a calendar date of years 1 to 9999.
    EXPECT_EQ(ErrorText([] { JulianDateToDateTime(0.0); }),
              "0.000000 Julian cannot be represented as a DateTime");
    EXPECT_THROW(JulianDateToDateTime(1e300), EConversionError);
    // NaN compares false with both ends of a range, so a test that only asks "too small or too
    // large" would let it through.
    EXPECT_THROW(JulianDateToDateTime(std::nan("")), EConversionError);
    // Julian days begin at noon, so .5 is midnight. This is the first moment accepted; a tenth of
    // a day earlier already lies before year 1.
    EXPECT_NO_THROW(JulianDateToDateTime(1721425.5));  // 1 January 0001
    EXPECT_THROW(JulianDateToDateTime(1721425.4), EConversionError);
    // Ratios: kg/h per K in lb/h per °F.
    EXPECT_NEAR(ConvertRatio(1.0, muKilograms, tduKelvin, muPounds, tduDegreeFahrenheit),
                1.0 / 0.45359237 / 1.8, 1e-12);
    // The three source units come first, then the three target units. Only the energy differs
    // here: 1000 J is 1 kJ, and kilogram and Kelvin stay as they are.
    EXPECT_NEAR(ConvertRatio3(1000.0, euJoule, muKilograms, tduKelvin, euKilojoule, muKilograms, tduKelvin),
                1.0, 1e-12);
}

TEST(UnitsConvUtils, RegistrationCountsAndErrors)
{
    // The ids are compared with the standard counts and with each other, not with fixed numbers,
    // because they depend on what this process has registered before.
    TConvFamily a = RegisterConversionFamily("Test family alpha");
    TConvFamily b = RegisterConversionFamily("Test family beta");
    EXPECT_GT(a, StdConvFamilyCount);
    EXPECT_EQ(b, a + 1);

    TConvType watt = RegisterConversionType(a, "Watt", 1.0, "W");
    EXPECT_GT(watt, StdConvTypeCount);
    // Differs only in case: refused, and no id is used up.
    EXPECT_EQ(ErrorText([&] { RegisterConversionType(a, "watt", 2.0, "w"); }),
              "Conversion type (watt) already registered in Test family alpha");
    // The duplicate is reported even though both procedures are null, so the description decides
    // before they matter.
    EXPECT_EQ(ErrorText([&] { RegisterConversionTypeProcs(a, "WATT", nullptr, nullptr, "w"); }),
              "Conversion type (WATT) already registered in Test family alpha");
    // A factor of zero raises a division by zero, again without an id.
    try {
        // Caught by hand instead of through ErrorText, because the kind of the error is checked as
        // well as its text.
        RegisterConversionType(a, "Nothing", 0.0, "0");
        ADD_FAILURE() << "a zero factor was accepted";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Kind(), TMathErrorKind::ZeroDivide);
        EXPECT_STREQ(e.what(), "Nothing has a factor of zero");
    }
    EXPECT_EQ(ErrorText([] { RegisterConversionType(60000, "Orphan", 1.0, "o"); }),
              "Unknown conversion family [$0000EA60]");
    EXPECT_EQ(ErrorText([] { RegisterConversionFamily("test FAMILY alpha"); }),
              "Conversion family (test FAMILY alpha) already registered");

    TConvType kilowatt = RegisterConversionType(a, "Kilowatt", 1000.0, "kW");
    // Four registrations were refused since "Watt": two duplicates, the zero factor and the
    // unknown family. The next id shows that none of them used up a number.
    EXPECT_EQ(kilowatt, watt + 1);
    // The same description in another family is another unit.
    TConvType wattB = RegisterConversionType(b, "Watt", 1.0, "W");
    // Unit ids come from one counter for all families, so the first unit of family b follows the
    // last one of family a.
    EXPECT_EQ(wattB, kilowatt + 1);
    // Follows b directly, so the refused duplicate family took no id either. This id is not kept
    // in a variable; the clean-up at the end reaches it as b + 1.
    EXPECT_EQ(RegisterConversionFamily("Test family gamma"), b + 1);

    EXPECT_DOUBLE_EQ(Convert(2.5, kilowatt, watt), 2500.0);
    // Both units are called "Watt" and have the factor 1.0, yet they do not convert, because the
    // family decides and not the name.
    EXPECT_EQ(ErrorText([&] { Convert(1.0, watt, wattB); }), "Incompatible conversion types [Watt, Watt]");
    EXPECT_EQ(ErrorText([&] { Convert(1.0, 0, watt); }),
              "Incompatible conversion types [Illegal type, Watt]");
    EXPECT_EQ(ErrorText([&] { Convert(1.0, puBar, tuKelvin); }),
              "Incompatible conversion types [Bar, Kelvin]");
    // A factor conversion that overflows raises instead of giving infinity.
    EXPECT_THROW(Convert(1e306, kilowatt, watt), EMathError);

    // Unregistering removes the units and their labels; registering again
    // gives new, higher ids and the old ones convert no more.
    UnregisterConversionFamily(a);
    UnregisterConversionFamily(a);  // ignored
    std::shared_ptr<const TConvFamilyInfo> fi;
    EXPECT_FALSE(GetConvFamilyInfo(a, fi));
    // A removed unit gives an empty label, like id 0, and not the "-" of an id that was never
    // handed out.
    EXPECT_EQ(ConvTypeToUnitStr(watt, true), "[]");
    TConvFamily a2 = RegisterConversionFamily("Test family alpha");
    // Gamma holds b + 1, so the next free id is b + 2. The number that a left behind is not used
    // again, and an old id cannot suddenly mean another family.
    EXPECT_EQ(a2, b + 2);
    TConvType watt2 = RegisterConversionType(a2, "Watt", 1.0, "W");
    EXPECT_EQ(watt2, wattB + 1);
    char expected[100];
    // The descriptions are gone with the family, so the message names the old ids in hex, in the
    // same eight-digit form as other unknown ids. An id of 375 would appear as [$00000177].
    std::snprintf(expected, sizeof expected, "Incompatible conversion types [[$%.8X], [$%.8X]]", watt,
                  kilowatt);
    EXPECT_EQ(ErrorText([&] { Convert(1.0, watt, kilowatt); }), expected);
    EXPECT_DOUBLE_EQ(Convert(3.0, watt2, watt2), 3.0);

    // Removes all that this test registered, so that the same names can be registered again when
    // the tests are repeated in one process. The cast gives the list a single element type, since
    // b + 1 is computed as int.
    for (TConvFamily f : {a2, b, static_cast<TConvFamily>(b + 1)})
        UnregisterConversionFamily(f);
}

TEST(UnitsStdConvs, RegisteringAgainGivesNewIds)
{
    // In this style the child starts the test program again and runs only this test, so the ids
    // begin from a known state. A forked copy would inherit the ids used up by earlier tests, and
    // exact numbers such as 374 + 114 for tuKelvin would not hold. The child reports through its
    // exit code, 0 when all conditions hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh process of its own: the ids of the standard set change.
    EXPECT_EXIT(
        {
            UnregisterStdConversions();
            bool gone = !StdConversionsRegistered() && ConvTypeToUnitStr(114, true) == "[]";
            RegisterStdConversions();
            bool ok = gone && cbDistance == 26 && duMicromicrons == 375 && tuKelvin == 374 + 114 &&
                      ConvTypeToDescription(375) == "Micromicrons";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Stands in for a translation with three kinds of result: a new name that is free, one that
// repeats a unit of the same family, and one that repeats another family. Everything else stays in
// English.
std::string TestTranslation(const std::string& english)
{
    if (english == "Meters")
        return "Meter";
    // The case differs from "degree Celsius" on purpose, since descriptions are compared without
    // regard to case.
    if (english == "Kelvin")
        return "Degree CELSIUS";  // repeats "degree Celsius" of its family
    if (english == "Area")
        return "distance";  // repeats the family "Distance"
    return english;
}

TEST(UnitsStdConvs, TranslationThatRepeatsADescriptionKeepsTheIds)
{
    // The child needs a fresh start here as well, because the expected ids are exact: one earlier
    // round of 374 units puts tuKelvin at 488.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The translator is set between unregistering and registering, as the descriptions are taken
    // at registration; "Meter" stays after it is reset. Where a translation repeats a name, the
    // English one is kept and the unit is still registered. The last id, 2 * 374, shows that no
    // unit was dropped, which would have shifted all ids after it.
    EXPECT_EXIT(
        {
            UnregisterStdConversions();
            SetStdConvsTranslator(TestTranslation);
            RegisterStdConversions();
            SetStdConvsTranslator(nullptr);
            bool ok = duMeters == 374 + 8 && ConvTypeToDescription(duMeters) == "Meter" &&
                      tuKelvin == 374 + 114 && ConvTypeToDescription(tuKelvin) == "Kelvin" &&
                      ConvTypeToDescription(tuDegreeCelsius) == "degree Celsius" && cbArea == 27 &&
                      ConvFamilyToDescription(cbArea) == "Area" && rsuRevolutionPerMinute == 2 * 374 &&
                      Convert(0.0, tuDegreeCelsius, tuKelvin) == 273.15;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
