#include "Zav.Base.MonthNames.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthNames, ProgramNamesAndRange)
{
    const std::string environmentJan = ShortMonthName(1);
    EXPECT_FALSE(environmentJan.empty());
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(ShortMonthName(m).empty()) << m;
    EXPECT_EQ(ShortMonthName(0), "");
    EXPECT_EQ(ShortMonthName(13), "");

    vbkSetShortMonthNames(
        {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
    EXPECT_EQ(ShortMonthName(3), "M\xC3\xA4r");
    EXPECT_EQ(ShortMonthName(12), "Dez");
    vbkSetShortMonthNames({});
    EXPECT_EQ(ShortMonthName(1), environmentJan);
}

}  // namespace
