// The numeric edit's rules without a widget: formats, rounding to
// significant digits, data-type ranges, the clamps of the bounds and the
// range check.
#include "CvbkNumInpCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double cInf = std::numeric_limits<double>::infinity();

// One row of the format table: the input and settings in the order of the function's parameters,
// then the expected text.
struct FormatCase {
    double Value;
    TNumericType NumericType;
    int Digits;
    int Decimals;
    char Separator;
    const char* Text;
};

}  // namespace

TEST(NumInpFormat, FormatsOfTheThreeNumericTypes)
{
    // Decimals has two meanings. In the fixed form it is the number of decimals. In the general
    // form it is the least number of digits in a negative exponent: 1e-5 gives "1E-05" for 2 and
    // "1E-0005" for 4, but 5 or more pads nothing. A value that rounds to zero loses its minus
    // sign.
    const FormatCase cases[] = {
        {0.0001, ntGeneral, 12, 2, '.', "0.0001"},
        {0.00001, ntGeneral, 12, 2, '.', "1E-05"},
        {0.0, ntGeneral, 12, 2, '.', "0"},
        {123456789012.0, ntGeneral, 12, 2, '.', "123456789012"},
        {1234567890123.0, ntGeneral, 12, 2, '.', "1.23456789012E12"},
        {-2.5, ntGeneral, 12, 2, ',', "-2,5"},
        {-1.52587890625e-5, ntGeneral, 23, 7, '.', "-1.52587890625E-5"},
        {1e-5, ntGeneral, 12, 4, '.', "1E-0005"},
        {1e-5, ntGeneral, 12, 5, '.', "1E-5"},
        {2.0 / 3.0, ntGeneral, 1, 2, '.', "0.67"},  // precision at least 2
        {1.234, ntFixed, 12, 2, '.', "1.23"},
        {5.0, ntFixed, 12, 2, '.', "5.00"},
        {-0.5, ntFixed, 12, 2, '.', "-0.50"},
        {1.5, ntFixed, 12, 2, ',', "1,50"},
        {92.456, ntFixed, 12, 1, '.', "92.5"},
        {-0.001, ntFixed, 12, 2, '.', "0.00"},
        {0.0, ntFixed, 12, 2, '.', "0.00"},
        {7.0, ntFixed, 12, 0, '.', "7"},
        {99.96, ntFixed, 3, 1, '.', "100.0"},
        {123.456, ntFixed, 3, 2, '.', "123.00"},  // three significant digits, then two decimals
        {1e15, ntFixed, 12, 2, '.', "1E15"},      // above the precision: general form
        {1234.6, ntExponent, 4, 2, '.', "1.235E+03"},
        {-0.012, ntExponent, 4, 2, '.', "-1.200E-02"},
        {0.0, ntExponent, 4, 2, '.', "0.000E+00"},
        {1e100, ntExponent, 3, 2, ',', "1,00E+100"},
        {std::nan(""), ntFixed, 12, 2, '.', "NAN"},
        {-cInf, ntGeneral, 12, 2, '.', "-INF"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumInpFloat(c.Value, c.NumericType, c.Digits, c.Decimals, c.Separator), c.Text)
            << c.Value << " type " << c.NumericType << " digits " << c.Digits << " decimals " << c.Decimals;
    }
}

TEST(NumInpFormat, RoundToSignificantDigitsAndTheShownValue)
{
    // Four digits of 12345.678 means rounding to tens: 1234.57 becomes 1235, hence 12350.
    EXPECT_EQ(RoundToSignificantDigits(12345.678, 4), 12350.0);
    EXPECT_DOUBLE_EQ(RoundToSignificantDigits(0.0123456, 4), 0.01235);
    EXPECT_EQ(RoundToSignificantDigits(2.0, 4), 2.0);
    EXPECT_EQ(RoundToSignificantDigits(-12345.678, 2), -12000.0);
    // 125 is 12.5 tens, exactly between two results, and the even 12 wins.
    EXPECT_EQ(RoundToSignificantDigits(125.0, 2), 120.0);  // ties to even
    EXPECT_EQ(RoundToSignificantDigits(1e-13, 4), 1e-13);

    TvbkNumInpCore core;
    core.SetSignificantDigits(4);
    core.FValue = 92.456;
    EXPECT_EQ(core.UpdateText('.'), "92.46");
    EXPECT_EQ(core.FValue, 92.456);  // only the shown number is rounded
}

TEST(NumInpFormat, BoundsOfTheRangeMessagePadTheExponentToThreeDigits)
{
    EXPECT_EQ(FormatNumInpBound(1.7e308, '.'), "1.7E308");
    EXPECT_EQ(FormatNumInpBound(-1.7e308, '.'), "-1.7E308");
    // Only the negative exponent is padded; 1.7e308 has three digits anyway and gets no plus sign.
    EXPECT_EQ(FormatNumInpBound(1e-7, '.'), "1E-007");
    EXPECT_EQ(FormatNumInpBound(100.0, '.'), "100");
    EXPECT_EQ(FormatNumInpBound(0.5, ','), "0,5");
}

TEST(NumInpCore, ConstructionAndBounds)
{
    TvbkNumInpCore core;
    EXPECT_EQ(core.FMin, -cInf);
    EXPECT_EQ(core.FMax, cInf);
    EXPECT_EQ(core.UpdateText('.'), "0");
    EXPECT_EQ(core.TypingLimit(), 20);

    // Max written first: the open minimum becomes the type's lowest value.
    EXPECT_TRUE(core.SetMax(100));
    EXPECT_EQ(core.FMin, -1.7e308);
    // The result tells whether the call asked for something new; the same maximum again does not.
    EXPECT_FALSE(core.SetMax(100));

    // The value starts at 0, below the new minimum, and is lifted to 10 along with it.
    EXPECT_TRUE(core.SetMin(10));
    EXPECT_EQ(core.FValue, 10);
    // 200 lies above the maximum of 100, so the minimum stops at 100 and takes the value with it.
    EXPECT_TRUE(core.SetMin(200));
    EXPECT_EQ(core.FMin, 100);
    EXPECT_EQ(core.FValue, 100);
    // True although the maximum stays at 100: the result compares the requested 50 with the old
    // bound, not the old bound with the new one.
    EXPECT_TRUE(core.SetMax(50));
    EXPECT_EQ(core.FMax, 100);  // never below the minimum

    TvbkNumInpCore nan;
    EXPECT_TRUE(nan.SetMin(std::nan("")));  // a NaN is always a change and leaves the range
    EXPECT_EQ(nan.FMin, -1.7e308);

    TvbkNumInpCore digits;
    digits.SetDigits(23);
    // The limit does not shrink in step with the digits: 23 digits allow 31 characters, while 3
    // digits still allow 12.
    EXPECT_EQ(digits.TypingLimit(), 31);
    digits.SetDigits(3);
    EXPECT_EQ(digits.TypingLimit(), 12);
}

TEST(NumInpCore, DataTypesClampAndRound)
{
    TvbkNumInpCore core;
    core.SetDataType(dtInteger);
    EXPECT_TRUE(core.SetMax(40000));
    // 40000 does not fit the 16-bit range, so the bound stops at 32767; the open minimum becomes
    // the lower end of the same range.
    EXPECT_EQ(core.FMax, 32767);
    EXPECT_EQ(core.FMin, -32768);

    TvbkNumInpCore big;
    // Set while the type still allows it, so that the change to dtInteger has a value to reject.
    big.FValue = 1e6;
    big.SetNumericType(ntFixed);
    big.SetDataType(dtInteger);
    EXPECT_EQ(big.FValue, 0);  // outside the range: zero, not the bound
    EXPECT_EQ(big.FNumericType, ntGeneral);
    EXPECT_FALSE(big.SetNumericType(ntFixed));  // integer types keep the general form

    // Ties go to the even number, so 2.5 gives 2 and 3.5 gives 4, and -0.4 shows no minus sign.
    // Unlike rounding to significant digits, this also changes the stored value.
    const std::pair<double, const char*> rounding[] = {{2.5, "2"}, {3.5, "4"}, {-0.4, "0"}, {-2.6, "-3"}};
    for (const auto& [value, text] : rounding) {
        big.FValue = value;
        EXPECT_EQ(big.UpdateText('.'), text) << value;
        EXPECT_EQ(big.FValue, std::stod(text));
    }

    double lowest = 0;
    double highest = 0;
    ASSERT_TRUE(DataTypeRange(dtLongint, lowest, highest));
    // One above the lowest 32-bit integer, so the range is symmetric around zero.
    EXPECT_EQ(lowest, -2147483647.0);
    ASSERT_TRUE(DataTypeRange(dtSingle, lowest, highest));
    EXPECT_EQ(highest, 3.3999999521443642e38);
    // False means that the type has no range of its own; this is why the minimum below stays at
    // minus infinity.
    EXPECT_FALSE(DataTypeRange(dtExtended, lowest, highest));

    TvbkNumInpCore extended;
    extended.SetDataType(dtExtended);
    EXPECT_EQ(extended.FMin, -cInf);
    // Near 1e20 neighbouring doubles are 16384 apart, so the added half is lost. The text shows
    // every digit, although the number is too large for a 64-bit integer.
    extended.FValue = 1e20 + 0.5;
    EXPECT_EQ(extended.UpdateText('.'), "100000000000000000000");
    EXPECT_FALSE(IsFloatDataType(dtExtended));
}

TEST(NumInpCore, AccessorsGiveZeroOutsideTheirTypesRange)
{
    TvbkNumInpCore core;
    core.FValue = 254.6;
    EXPECT_EQ(core.AsByte(), 255);
    EXPECT_EQ(core.AsWord(), 255);
    // The range is checked before rounding: 255.4 is over 255 and gives zero, while 254.6 above
    // was inside and became 255.
    core.FValue = 255.4;  // rounds to 255 but lies outside the byte range
    EXPECT_EQ(core.AsByte(), 0);
    core.FValue = -128.0;
    EXPECT_EQ(core.AsShortInt(), -128);
    EXPECT_EQ(core.AsByte(), 0);
    // The same value gives zero for the 16-bit signed type, which ends at 32767, and 40000 for the
    // two wider ranges.
    core.FValue = 40000.5;
    EXPECT_EQ(core.AsInteger(), 0);
    EXPECT_EQ(core.AsWord(), 40000);  // ties to even
    EXPECT_EQ(core.AsLongint(), 40000);
    core.FValue = 1e39;
    // 1e39 is above the largest single value of about 3.4e38, so both narrower types give zero,
    // not infinity.
    EXPECT_EQ(core.AsReal(), 0.0);
    EXPECT_EQ(core.AsSingle(), 0.0f);
    EXPECT_EQ(core.AsDouble(), 1e39);
    core.FValue = 0.1;
    EXPECT_EQ(core.AsSingle(), 0.1f);
}

TEST(NumInpCore, RangeCheckUnderEachValidate)
{
    // Stored is the value after the check; each case starts from 42, so 42 means that the old
    // value was kept.
    struct Case {
        TValidate Validate;
        double Typed;
        bool Result;
        double Stored;
    };
    // A small excess is accepted and pulled to the bound: 100.004 becomes 100 and -0.01 becomes 0,
    // but 100.02 is refused. On refusal vaMessage keeps the old value and vaSilent stores the
    // nearest bound. vaNone accepts 1e9 as it is, yet still pulls 100.004 to 100.
    const Case cases[] = {
        {vaMessage, 50, true, 50},   {vaMessage, 100.004, true, 100},
        {vaMessage, -0.01, true, 0}, {vaMessage, 100.02, false, 42},
        {vaMessage, -5, false, 42},  {vaSilent, -5, false, 0},
        {vaSilent, 1e9, false, 100}, {vaNone, 100.004, true, 100},
        {vaNone, 1e9, true, 1e9},    {vaMessage, std::nan(""), false, 42},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that a value stored by one cannot affect the next.
        TvbkNumInpCore core;
        core.SetMax(100);
        core.SetMin(0);
        core.FValue = 42;
        core.FValidate = c.Validate;
        EXPECT_EQ(core.Valid(c.Typed), c.Result) << c.Validate << " " << c.Typed;
        EXPECT_EQ(core.FValue, c.Stored) << c.Validate << " " << c.Typed;
    }

    TvbkNumInpCore core;
    core.SetMax(100);
    core.SetMin(0);
    core.SetValidate(vaNone);
    // Written straight to the field to get a value outside the bounds. Switching to vaSilent then
    // sets it to 0, not to the nearer bound of 100.
    core.FValue = 500;
    EXPECT_TRUE(core.SetValidate(vaSilent));
    EXPECT_EQ(core.FValue, 0);
    // The result tells whether the value had to be rewritten, not whether the mode changed.
    EXPECT_FALSE(core.SetValidate(vaMessage));  // inside: nothing to rewrite
}
