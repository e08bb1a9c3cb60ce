/*
 * Checks the name tables and the date separator, which start from the environment and can be
 * replaced by the program. The replacements are shared by the process, so each test notes the
 * environment's value first, sets its own, then passes an empty list or '\0' and expects the noted
 * value back.
 */
#include "TestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MonthNames.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthNames, ProgramNamesAndRange)
{
    const std::string environmentJan = ShortMonthName(1);
    EXPECT_FALSE(environmentJan.empty());
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(ShortMonthName(m).empty()) << m;
    // Months count from 1. A number outside 1 to 12 gives an empty name instead of an error.
    EXPECT_EQ(ShortMonthName(0), "");
    EXPECT_EQ(ShortMonthName(13), "");

    vbkSetShortMonthNames(
        {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
    EXPECT_EQ(ShortMonthName(3), "M\xC3\xA4r");
    EXPECT_EQ(ShortMonthName(12), "Dez");
    vbkSetShortMonthNames({});
    EXPECT_EQ(ShortMonthName(1), environmentJan);
}

TEST(MonthNames, LongMonthAndDayNamesAndTheDateSeparator)
{
    // In the "C" locale the English names.
    testsupport::ScopedEnv all("LC_ALL", "C");
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(LongMonthName(m).empty()) << m;
    for (int d = 1; d <= 7; ++d)
        EXPECT_FALSE(LongDayName(d).empty()) << d;
    EXPECT_EQ(LongMonthName(0), "");
    EXPECT_EQ(LongMonthName(13), "");
    EXPECT_EQ(LongDayName(0), "");
    EXPECT_EQ(LongDayName(8), "");
    const std::string environmentMay = LongMonthName(5);
    const std::string environmentSunday = LongDayName(1);

    vbkSetLongMonthNames({"Januar", "Februar", "M\xC3\xA4rz", "April", "Mai", "Juni", "Juli", "August",
                          "September", "Oktober", "November", "Dezember"});
    vbkSetLongDayNames({"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"});
    EXPECT_EQ(LongMonthName(3), "M\xC3\xA4rz");
    // Day 1 is Sunday, so a list of day names has to start there: day 2 is the second entry,
    // Montag.
    EXPECT_EQ(LongDayName(2), "Montag");
    // The short names stay as they were.
    EXPECT_NE(ShortMonthName(3), "M\xC3\xA4rz");
    vbkSetLongMonthNames({});
    vbkSetLongDayNames({});
    EXPECT_EQ(LongMonthName(5), environmentMay);
    EXPECT_EQ(LongDayName(1), environmentSunday);

    const char environment = vbkUserFormatSettings().DateSeparator;
    EXPECT_NE(environment, '\0');
    vbkSetUserDateSeparator('.');
    EXPECT_EQ(vbkUserFormatSettings().DateSeparator, '.');
    // The time separator is a setting of its own and does not follow the date separator.
    EXPECT_EQ(vbkUserFormatSettings().TimeSeparator, ':');
    vbkSetUserDateSeparator('\0');
    EXPECT_EQ(vbkUserFormatSettings().DateSeparator, environment);
}

}  // namespace
