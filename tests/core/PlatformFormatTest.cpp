/*
 * Pins the text that the general, fixed and grouped number formats produce, including rounding,
 * signs, exponents and values that are not finite. Separators are passed explicitly in most
 * checks; the last test uses the short form of vbkFormatNumber, which takes them from the user
 * setting. That setting outlasts a test, so it is reset there.
 */
#include "Zav.Base.PlatformFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

TEST(PlatformFormat, GeneralForm)
{
    struct Case {
        double value;
        const char* text;
    };
    // The general form carries 15 significant digits: 123456789012345 just fits, while 1e15 needs
    // 16 and changes to the exponent form. Small values change too, since 1e-5 is written out but
    // 1.5e-7 is not. The exponent has neither a plus sign nor leading zeros.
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
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(vbkFormatFixed(-0.001, 2, '.'), "0.00");
    // 2.5 is an exact tie in binary and goes to the even digit, as with printf.
    EXPECT_EQ(vbkFormatFixed(2.5, 0, '.'), "2");
}

TEST(PlatformFormat, FixedFormWritesTheDigitsOfTheCLibrary)
{
    // Ties of the binary value and near-ties, magnitudes from the
    // subnormal to the largest double, every precision.
    const double values[] = {0.0,     -0.0,    0.05,     0.15,     0.25,    0.35,       2.5,
                             -2.5,    1.005,   -1.005,   9.95,     99.95,   123456.789, -0.04999999,
                             1e-300,  5e-324,  1e15,     -1e15,    1e22,    1.7976931348623157e308,
                             -273.15, 293.15,  58598.908, 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0};
    for (const double v : values)
        for (int decimals = 0; decimals <= 18; ++decimals) {
            // The largest double has 309 integer digits; with sign, point, 18 decimals and the end
            // mark that makes 330 characters, so 400 is enough.
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
            std::string expected(buf);
            // printf keeps the sign of a rounded zero, while vbkFormatFixed drops it. -0.04999999
            // with one decimal gives "-0.0" there and is trimmed to "0.0"; with two decimals it is
            // "-0.05" and stays.
            if (expected.size() > 1 && expected[0] == '-' &&
                expected.find_first_not_of("0.", 1) == std::string::npos)
                expected.erase(0, 1);
            EXPECT_EQ(vbkFormatFixed(v, decimals, '.'), expected) << v << " " << decimals;
        }
}

TEST(PlatformFormat, NumberFormGroupsTheIntegerDigits)
{
    struct Case {
        double value;
        int decimals;
        const char* point;  // "." decimal, "," thousands
        const char* comma;  // "," decimal, "." thousands
    };
    // Rounding comes before grouping and before the choice of form. 999.5 becomes 1000 and so
    // gains a separator, and 9999999999.6 rounds up to 11 digits and takes the exponent form,
    // whereas 9999999999.4 keeps 10. The exponent form ignores the requested decimals and drops
    // trailing zeros.
    const Case cases[] = {
        {1234567.891, 1, "1,234,567.9", "1.234.567,9"},
        {-1234567.891, 2, "-1,234,567.89", "-1.234.567,89"},
        {-0.0004, 3, "0.000", "0,000"},
        {999.5, 0, "1,000", "1.000"},
        {100, 0, "100", "100"},
        {123456, 0, "123,456", "123.456"},
        {0.5, 1, "0.5", "0,5"},
        {9999999999.4, 0, "9,999,999,999", "9.999.999.999"},
        // Over 10 integer digits: the exponent form with 10 digits.
        {1e10, 0, "1E10", "1E10"},
        {9999999999.6, 0, "1E10", "1E10"},
        {-123456789012.0, 1, "-1.23456789E11", "-1,23456789E11"},
        {12345678901234.0, 0, "1.23456789E13", "1,23456789E13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vbkFormatNumber(c.value, c.decimals, '.', ','), c.point) << c.value;
        EXPECT_EQ(vbkFormatNumber(c.value, c.decimals, ',', '.'), c.comma) << c.value;
    }
    EXPECT_EQ(vbkFormatNumber(std::numeric_limits<double>::quiet_NaN(), 1, '.', ','), "NAN");
}

TEST(PlatformFormat, NumberFormTakesTheUserSeparators)
{
    // Just the decimal separator is set; the thousands separator follows as the other one of the
    // pair.
    vbkSetUserDecimalSeparator(',');
    EXPECT_EQ(vbkFormatNumber(1234567.891, 1), "1.234.567,9");
    vbkSetUserDecimalSeparator('.');
    EXPECT_EQ(vbkFormatNumber(1234567.891, 1), "1,234,567.9");
    vbkSetUserDecimalSeparator('\0');
}

}  // namespace
