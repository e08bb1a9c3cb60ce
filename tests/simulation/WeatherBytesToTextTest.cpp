// The text of an entry: a byte-order mark selects UTF-8 or UTF-16, else
// the bytes are Windows-1252.
#include "UvbkWeatherDecoding.h"

#include <gtest/gtest.h>

namespace {

TEST(WeatherBytesToText, ByteOrderMarks)
{
    using namespace std::string_literals;
    EXPECT_EQ(WeatherBytesToText("K\xF6ln 1,2"), "K\xC3\xB6ln 1,2");          // Windows-1252
    EXPECT_EQ(WeatherBytesToText("\xEF\xBB\xBFK\xC3\xB6ln"), "K\xC3\xB6ln");  // UTF-8
    EXPECT_EQ(WeatherBytesToText("\xFF\xFEK\0\xF6\0=\xD8\0\xDE"s), "K\xC3\xB6\xF0\x9F\x98\x80");  // UTF-16 LE
    EXPECT_EQ(WeatherBytesToText("\xFE\xFF\0K\0\xF6\xD8="s),
              "K\xC3\xB6\xEF\xBF\xBD");  // UTF-16 BE, lone surrogate
    EXPECT_EQ(WeatherBytesToText(""), "");
}

}  // namespace
