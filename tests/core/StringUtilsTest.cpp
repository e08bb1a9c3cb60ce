/*
 * Checks the trimming of blanks, a comparison that ignores ASCII case, and the string blocks
 * written to and read from streams. Strings are UTF-8 in memory, while a block holds a four-byte
 * little-endian count of UTF-16 units followed by the units. The block tests fix the exact bytes,
 * the way back, and where the stream stands after a refused read.
 */
#include "Zav.Base.StringUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Zav.Base.PlatformExceptions.h"

namespace {

TEST(StringUtils, BlankTrimmingAndRemoval)
{
    struct Case {
        std::string in, leading, trailing, removed;
    };
    const Case cases[] = {
        {"  a b  ", "a b  ", "  a b", "ab"},
        {"\t a \t", "\t a \t", "\t a \t", "\ta\t"},  // tabs are no blanks
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"x", "x", "x", "x"},
        {" \n x", "\n x", " \n x", "\nx"},
    };
    // Each function changes its argument and also returns the result, so both are compared, and s
    // is filled afresh before every call.
    for (const Case& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(TrimLeadingBlanks(s), c.leading);
        EXPECT_EQ(s, c.leading);
        s = c.in;
        EXPECT_EQ(TrimTrailingBlanks(s), c.trailing);
        EXPECT_EQ(s, c.trailing);
        s = c.in;
        EXPECT_EQ(RemoveBlanks(s), c.removed);
        EXPECT_EQ(s, c.removed);
    }
}

// Plain char may be signed, and 0xAC would then compare as a negative number; as unsigned char it
// matches the tables.
std::vector<unsigned char> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

TEST(StringUtils, StringBlockLayout)
{
    struct Case {
        std::string text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"abc", {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}},
        {"\xE2\x82\xAC", {1, 0, 0, 0, 0xAC, 0x20}},                  // U+20AC, one unit
        {"\xF0\x9D\x84\x9E", {2, 0, 0, 0, 0x34, 0xD8, 0x1E, 0xDD}},  // U+1D11E, a surrogate pair
        {"\xC3\xA4x", {2, 0, 0, 0, 0xE4, 0x00, 'x', 0}},             // U+00E4
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        BlockWriteString(out, c.text);
        EXPECT_EQ(Bytes(out.str()), c.bytes) << c.text;
        // The extra "tail" shows that a read stops at the end of its block. "old" must be replaced
        // even when the block is empty.
        std::istringstream in(out.str() + "tail");
        std::string back = "old";
        BlockReadString(in, back);
        EXPECT_EQ(back, c.text);
        EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(c.bytes.size()));
    }
    // Invalid UTF-8 goes out as U+FFFD.
    std::ostringstream out;
    // The bad byte becomes one unit, so the count is 2 and U+FFFD is stored low byte first as FD
    // FF.
    BlockWriteString(out, "a\xFF");
    EXPECT_EQ(Bytes(out.str()), (std::vector<unsigned char>{2, 0, 0, 0, 'a', 0, 0xFD, 0xFF}));
}

TEST(StringUtils, StringBlockReadErrors)
{
    // A negative count reads nothing more.
    std::istringstream negative(
        std::string("\xFF\xFF\xFF\xFF"
                    "ab",
                    6));
    std::string s = "old";
    BlockReadString(negative, s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(negative.tellg(), 4);

    // Units missing at the end of the file, and a count cut short.
    std::istringstream shortUnits(
        std::string("\x03\x00\x00\x00"
                    "a\x00",
                    6));
    // Three units need 6 bytes, but only 2 follow the count.
    EXPECT_THROW(BlockReadString(shortUnits, s), EInOutError);
    std::istringstream shortCount(std::string("\x03\x00", 2));
    EXPECT_THROW(BlockReadString(shortCount, s), EInOutError);
    // A count larger than the bytes left is refused before a unit is read.
    std::istringstream huge(
        std::string("\xFF\xFF\xFF\x7F"
                    "ab",
                    6));
    // The count is 2147483647, and twice that no longer fits a signed 32-bit number, so a byte
    // length worked out in that type would overflow.
    EXPECT_THROW(BlockReadString(huge, s), EInOutError);
    EXPECT_EQ(huge.tellg(), 4);
    // Two units need 4 bytes and 3 are left. The length 7 keeps the embedded zeros, and the split
    // literal stops the letter a from being read as another hex digit.
    std::istringstream oneTooMany(std::string("\x02\x00\x00\x00" "a\x00b", 7));
    EXPECT_THROW(BlockReadString(oneTooMany, s), EInOutError);
    EXPECT_EQ(oneTooMany.tellg(), 4);

    std::ostringstream broken;
    // A stream does not throw by itself here; the write has to turn the failed state into
    // EInOutError.
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(BlockWriteString(broken, "x"), EInOutError);
}

}  // namespace

TEST(StringUtils, SameTextAsciiFoldsOnlyTheAsciiLetters)
{
    struct TCase {
        const char* A;
        const char* B;
        bool Same;
    };
    // "@" and "`" differ by 0x20 just as "Z" and "z" do, so setting that bit without checking for
    // a letter would wrongly make them equal.
    const TCase cases[] = {
        {"R404A", "r404a", true},   {"", "", true},          {"R404A", "R404", false},
        {"[Ab]", "[aB]", true},     {"@", "`", false},       {"Z", "z", true},
        {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä differ: only ASCII letters fold
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SameTextAscii(c.A, c.B), c.Same) << c.A << " / " << c.B;
}
