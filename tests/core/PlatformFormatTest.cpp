#include "Zav.Base.PlatformFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PlatformFormat, GeneralForm)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2,5"},
        {0.1, "0,1"},
        {1e-5, "0,00001"},
        {1.5e-7, "1,5E-7"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {3e20, "3E20"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {-1234.5678, "-1234,5678"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vbkFormatGeneral(c.value, ','), c.text) << c.value;
    EXPECT_EQ(vbkFormatGeneral(-2.5, '.'), "-2.5");
}

TEST(PlatformFormat, FixedForm)
{
    EXPECT_EQ(vbkFormatFixed(1, 2, '.'), "1.00");
    EXPECT_EQ(vbkFormatFixed(-1234.567, 2, ','), "-1234,57");
    EXPECT_EQ(vbkFormatFixed(-0.001, 2, '.'), "0.00");
    EXPECT_EQ(vbkFormatFixed(2.5, 0, '.'), "2");
}

}  // namespace
