// The editor's text and number helpers, one table each.
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StrNumUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the decimal separator at a point for the life of a test and sets '\0' when the scope ends,
// also when the test leaves early.
struct TDotSeparator {
    TDotSeparator() { vbkSetUserDecimalSeparator('.'); }
    ~TDotSeparator() { vbkSetUserDecimalSeparator('\0'); }
};

}  // namespace

TEST(StrNumUtils, FormatFloatSignificant)
{
    TDotSeparator dot;
    // 0.001234 and 12345.6 still print in fixed notation, while 0.00001234 and 123456 switch to an
    // exponent. A whole 5 stays bare, but 2.5 is padded to 2.50.
    const std::vector<std::pair<double, std::string>> cases = {
        {12.3456, "12.35"}, {0.001234, "0.0012"}, {5, "5"}, {2.5, "2.50"}, {0.00001234, "1.23E-5"},
        {-12.3456, "-12.35"}, {12345.6, "12345.60"}, {123456.0, "1.23E+5"}, {1234567.0, "1.23E+6"}, {0.00001, "1.0E-5"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatFloatSignificant(value, 2, -4, 5, 15), text) << value;
}

TEST(StrNumUtils, FormatFloatNA)
{
    TDotSeparator dot;
    // Fixed texts carry four significant digits, so 12.5 gives 12.50 and 0.025 gives 0.02500. A
    // value as small as 1e-13 prints like zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {-2e30, "NA"}, {0, "0.000"}, {1e-13, "0.000"}, {0.0005, "5.00E-4"}, {150, "150.0"}, {12.5, "12.50"},
        {1.5, "1.500"}, {0.25, "0.2500"}, {0.025, "0.02500"}, {0.0025, "0.002500"}, {-150, "-150.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatFloatNA(value), text) << value;
}

TEST(StrNumUtils, StrToFloatTolerant)
{
    TDotSeparator dot;
    const std::vector<std::pair<std::string, double>> cases = {
        {"1.5", 1.5}, {"1,5", 1.5}, {"1 234,5", -99}, {"", -99}, {"x", -99}, {"-2e3", -2000}, {"7", 7}, {"1;25", 1.25}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(StrToFloatTolerant(text, -99), value) << text;
}

TEST(StrNumUtils, CountFractionDigits)
{
    TDotSeparator dot;
    // Zeros at the end of a fraction do not count: 0.00120 has 3 digits and 12.0 has none.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12.345", 3}, {"0.00120", 3}, {"12.0", 0}, {"120", 3}, {"0.0", 0}, {"", 0}};
    for (const auto& [text, count] : cases)
        EXPECT_EQ(CountFractionDigits(text), count) << text;
}

TEST(StrNumUtils, ReplaceFirst)
{
    std::string s = "a-b-c";
    EXPECT_TRUE(ReplaceFirst(s, "-", "+"));
    EXPECT_EQ(s, "a+b-c");
    EXPECT_FALSE(ReplaceFirst(s, "x", "y"));
    EXPECT_EQ(s, "a+b-c");
    // An empty search text counts as not found, although std::string::find would match it at
    // position 0.
    EXPECT_FALSE(ReplaceFirst(s, "", "y"));
}

TEST(StrNumUtils, AlignAtSeparatorPutsColonsAndPointsInOneColumn)
{
    TDotSeparator dot;
    TvbkStringList labels{"  Name: Ann", "  Company: Cold Works", "no separator"};
    AlignAtSeparator(labels, ":", ' ', false);
    EXPECT_EQ(labels[0], "  Name   : Ann");
    EXPECT_EQ(labels[1], "  Company: Cold Works");
    EXPECT_EQ(labels[2], "no separator");
    // Columns are characters, not bytes.
    TvbkStringList units{"  T1 [°C]: 18.3", "  DTsh [K]: 10.0"};
    // The part before the first colon has 9 characters but 10 bytes, the second has 10 of each.
    // Counted in bytes, the missing blank would not be added.
    AlignAtSeparator(units, ":", ' ', false);
    EXPECT_EQ(units[0], "  T1 [°C] : 18.3");
    EXPECT_EQ(units[1], "  DTsh [K]: 10.0");

    TvbkStringList numbers{"  Voltage [V]: 400.0", "  Phases: 3", "  Max current [A]: 12.25"};
    AlignAtSeparator(numbers, ":", ' ', true);
    const std::size_t colon = numbers[0].find(':');
    for (const std::string& line : numbers.Lines())
        EXPECT_EQ(line.find(':'), colon) << line;
    EXPECT_EQ(numbers[0].find('.'), numbers[2].find('.'));
    EXPECT_EQ(numbers[1].back(), '3');
    // 400 has the longest whole part, so 12.25 moves right by one blank and 3 by two. The 3 then
    // ends just before the point column, which makes the length of its line equal to the index of
    // the point.
    EXPECT_EQ(numbers[1].size(), numbers[0].find('.'));
}
