/*
 * Checks a converter from text to number that accepts a comma or a point and remembers which of
 * the two it uses. Each test first fixes the locale's separator with a scope guard, then makes a
 * converter and feeds it texts in a set order. Error() speaks of the latest Convert, so it is read
 * before the next call.
 */
#include "Zav.Convert.StrToFloat.h"

#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

namespace {

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char c) { vbkSetUserDecimalSeparator(c); }
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('\0'); }
};

struct Step {
    const char* text;
    double value;
    bool error;
};

// All steps share one converter, whose separator carries over from step to step, so their order is
// part of the test. The expected values, such as 2.25 and -1500, are exact in binary and can be
// compared without a tolerance.
void RunSteps(TvbkStrToFloatConverter& conv, std::initializer_list<Step> steps)
{
    for (const auto& s : steps) {
        EXPECT_EQ(conv.Convert(s.text), s.value) << s.text;
        EXPECT_EQ(conv.Error(), s.error) << s.text;
    }
}

TEST(StrToFloatConverter, SwitchesSeparatorAndKeepsIt)
{
    for (char locale : {',', '.'}) {
        ScopedDecimalSeparator sep(locale);
        TvbkStrToFloatConverter conv;
        RunSteps(conv, {
                           {"3,5", 3.5, false},
                           {"3.5", 3.5, false},
                           {"2.25", 2.25, false},
                           {"2,25", 2.25, false},
                           {"-1,5e3", -1500, false},
                           {"abc", 0, true},
                           {"", 0, true},
                           {"7", 7, false},
                       });
    }
}

TEST(StrToFloatConverter, DefaultValueAndSeparatorState)
{
    ScopedDecimalSeparator sep(',');
    TvbkStrToFloatConverter conv;
    conv.SetDefaultValue(-99);
    EXPECT_EQ(conv.Convert("letters"), -99);
    EXPECT_TRUE(conv.Error());
    // the failure flipped the separator to "."
    EXPECT_EQ(conv.Convert("1.5"), 1.5);
    EXPECT_FALSE(conv.Error());
    // texts that use neither separator convert under both
    EXPECT_EQ(conv.Convert("12"), 12);
    // at most one separator, no thousands separators
    EXPECT_EQ(conv.Convert("1.000,5"), -99);
    EXPECT_TRUE(conv.Error());
    // 1e999 is beyond the range of a double; it gives the default value and an error, not
    // infinity.
    EXPECT_EQ(conv.Convert("1e999"), -99);
    EXPECT_TRUE(conv.Error());
}

TEST(StrToFloatConverter, DoneConvertKeepsTheSeparatorItHas)
{
    ScopedDecimalSeparator sep('.');
    TvbkStrToFloatConverter conv;
    conv.DoneConvert();
    // the separator was never taken from the locale; it starts at "."
    EXPECT_EQ(conv.Convert("0.5"), 0.5);
    EXPECT_FALSE(conv.Error());
}

}  // namespace
