// The field and number rules of the weather years.
#include "UvbkWeatherFields.h"

#include "Zav.Base.PlatformExceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Collects the fields through the 1-based Field(i) up to Count(), so the split tests compare the
// number of fields as well as their text.
std::vector<std::string> Fields(const std::string& Line)
{
    const TvbkWeatherFields f(Line);
    std::vector<std::string> out;
    for (int i = 1; i <= f.Count(); ++i)
        out.push_back(f.Field(i));
    return out;
}

using V = std::vector<std::string>;

TEST(WeatherFields, SplitRule)
{
    EXPECT_EQ(Fields("1.5,2,3"), (V{"1.5", "2", "3"}));
    EXPECT_EQ(Fields("1.5, 2 ,\t3"), (V{"1.5", "2", "3"}));  // blanks after commas change nothing
    EXPECT_EQ(Fields("   1,2"), (V{"1", "2"}));
    EXPECT_EQ(Fields("a b,c"), (V{"a", "b", "c"}));  // a blank ends a field
    EXPECT_EQ(Fields("1,,2"), (V{"1", "", "2"}));
    // A blank between two commas still leaves one empty field, so the fields behind it keep their
    // numbers.
    EXPECT_EQ(Fields("1, ,2"), (V{"1", "", "2"}));
    EXPECT_EQ(Fields(",1"), (V{"", "1"}));
    EXPECT_EQ(Fields("1,"), (V{"1", ""}));
    // Inside quotes the comma and the blank belong to the field, and a doubled quote stands for
    // one.
    EXPECT_EQ(Fields("\"a, \"\"b\"\"\",c"), (V{"a, \"b\"", "c"}));
    // The blank in the heading makes two fields of it, so the number of depths is field 3 and not
    // field 2.
    EXPECT_EQ(Fields("GROUND TEMPERATURES,3,.5"), (V{"GROUND", "TEMPERATURES", "3", ".5"}));
    EXPECT_EQ(Fields("1,5;2,5"), (V{"1", "5;2", "5"}));  // a decimal comma splits the number
    EXPECT_TRUE(Fields("").empty());
    EXPECT_TRUE(Fields("  \t").empty());
}

TEST(WeatherFields, FieldBeyondTheLastIsAListError)
{
    const TvbkWeatherFields f("1,2,3,4");
    EXPECT_EQ(f.Field(4), "4");
    EXPECT_THROW(f.Field(5), EListError);
    EXPECT_THROW(f.Field(0), EListError);
}

TEST(WeatherFields, NumberRule)
{
    // The longest leading part that forms a number counts and the rest is dropped: "1e+" has no
    // exponent digits and reads 1, "0.5.6" stops at the second point. Text without such a part
    // reads 0, and a value beyond the double range becomes infinity or 0.
    struct {
        const char* Text;
        double Value;
    } cases[] = {{"12.5", 12.5},  {"-8.0", -8.0}, {"+3", 3.0},      {".5", 0.5},     {"5.", 5.0},
                 {"  7", 7.0},    {"1e3", 1000},  {"2.5E-1", 0.25}, {"1e", 1.0},     {"1e+", 1.0},
                 {"12abc", 12.0}, {"abc", 0.0},   {"", 0.0},        {"-", 0.0},      {".", 0.0},
                 {"99.9x", 99.9}, {"1,5", 1.0},   {"0.5.6", 0.5},   {"-.25", -0.25}, {"1e400", INFINITY},
                 {"1e-400", 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(WeatherStrToFloat(c.Text), c.Value) << c.Text;
}

TEST(WeatherFields, StrictInteger)
{
    EXPECT_EQ(WeatherStrToInt("3"), 3);
    EXPECT_EQ(WeatherStrToInt("-12"), -12);
    EXPECT_EQ(WeatherStrToInt(" 4"), 4);
    EXPECT_EQ(WeatherStrToInt("2147483647"), 2147483647);
    // Unlike the number rule, the whole text must be an integer. A leading blank is accepted, a
    // trailing one is not, and 2147483648 is one above the largest 32-bit value.
    for (const char* bad : {"x", "", "3.0", "3 ", "1e2", "2147483648", "99999999999", "+"})
        EXPECT_THROW(WeatherStrToInt(bad), EConvertError) << bad;
}

}  // namespace
