/*
 * Checks conversion between the single-byte ANSI code page and UTF-8 in both directions: a table
 * of pairs, a round trip of byte values, and input that cannot be converted.
 */
#include "Zav.Base.AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, ConvertsBothWays)
{
    struct Case {
        std::string ansi;
        std::string utf8;
    };
    const Case cases[] = {
        {"R404A", "R404A"},
        {"\xB0" "C", "\xC2\xB0" "C"},                         // degree sign
        {"m\xB3/h", "m\xC2\xB3/h"},                           // superscript three
        {"\x80", "\xE2\x82\xAC"},                             // euro sign
        {"K\xF6ltemittel \x96 \xDC", "K\xC3\xB6ltemittel \xE2\x80\x93 \xC3\x9C"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    }
}

TEST(AnsiCodePage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Starts at 1, so NUL is left out; bytes with no assigned character still have to come back
    // unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiCodePage, UnmappableAndInvalidBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToAnsi("\xE2\x86\x92"), "?");        // arrow, not in the code page
    EXPECT_EQ(Utf8ToAnsi("a\xF0\x9F\x98\x80z"), "a?z");  // emoji
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");              // truncated sequence
    // Each byte of the overlong form gives its own mark, while the complete four-byte emoji above
    // gives just one.
    EXPECT_EQ(Utf8ToAnsi("\xC0\xB0"), "??");           // overlong form
    EXPECT_EQ(Utf8ToAnsi("\xFF" "b"), "?b");
}

}  // namespace
