// The decoding file of the shipped archive: read into the shipped
// configuration, and refused (naming the key, never its value) when a key
// is missing or malformed.
#include "UvbkWeatherDecodingFile.h"

#include "CvbkWeatherDataHolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

// Both keys are always written, so an empty argument gives a key with no value rather than an
// absent key. The file name is fixed: a second call with the same Dir replaces the first file.
std::string File(const TempDir& Dir, const std::string& Table, const std::string& Key)
{
    const auto file = Dir / "WeatherDecoding.ini";
    testsupport::WriteText(file, "[Decoding]\r\nZidareTable=" + Table + "\r\nXTEAKey=" + Key + "\r\n");
    return file.string();
}

TEST(WeatherDecodingFile, ConfiguresTheHolder)
{
    TempDir dir;
    TvbkWeatherDataHolder holder;
    // The blanks around the numbers belong to the test: "-1, 2,3 ,2147483647" must read as four
    // integers, the last being the largest signed 32-bit value. The key has 18 characters.
    ConfigureShippedWeather(holder, File(dir, "-1, 2,3 ,2147483647", "abcdefghijklmnopqr"));
    EXPECT_EQ(holder.ZidareTable(), (TvbkZidareTable{-1, 2, 3, 2147483647}));
    EXPECT_EQ(holder.XTEAKey(), "abcdefghijklmnopqr");
    EXPECT_TRUE(holder.EncryptedData());
    EXPECT_TRUE(holder.IncludesGround());
    EXPECT_EQ(holder.EncryptionType(), TvbkEncryptionType::etZidare);
}

TEST(WeatherDecodingFile, MalformedKeysAreRefusedByName)
{
    TempDir dir;
    struct {
        const char* Table;
        const char* Key;
        const char* Refused;
        // Text that must not occur in the message. The rows with an empty value have nothing of
        // their own to look for, so they search for the other key's value or the section heading.
        // The row with \xC3\xA4 is 18 bytes long, so it is not its byte length that gets it
        // refused.
        const char* Secret;
    } cases[] = {{"1,2,3", "abcdefghijklmnopqr", "ZidareTable", "1,2,3"},
                 {"1,2,3,4,5", "abcdefghijklmnopqr", "ZidareTable", "4,5"},
                 {"1,2,x3,4", "abcdefghijklmnopqr", "ZidareTable", "x3"},
                 {"1,2,3,2147483648", "abcdefghijklmnopqr", "ZidareTable", "2147483648"},
                 {"", "abcdefghijklmnopqr", "ZidareTable", "abcdefghijklmnopqr"},
                 {"1,2,3,4", "SecretValue17char", "XTEAKey", "SecretValue17char"},
                 {"1,2,3,4", "SecretValue19charsX", "XTEAKey", "SecretValue19charsX"},
                 {"1,2,3,4", "Secret\xC3\xA4Value16chr", "XTEAKey", "Secret"},
                 {"1,2,3,4", "", "XTEAKey", "[Decoding]"}};
    for (const auto& c : cases) {
        // A new holder for each row, so that the checks after the catch see what this refusal left
        // and nothing from an earlier row.
        TvbkWeatherDataHolder holder;
        try {
            ConfigureShippedWeather(holder, File(dir, c.Table, c.Key));
            ADD_FAILURE() << c.Table << " / " << c.Key << " was taken";
        } catch (const EWeatherDecodingFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + c.Refused + "\""), std::string::npos) << message;
            EXPECT_EQ(message.find(c.Secret), std::string::npos) << message;
        }
        // A refusal leaves the holder unconfigured, even in the rows where the table is well
        // formed and just the key is bad.
        EXPECT_FALSE(holder.EncryptedData());
        EXPECT_EQ(holder.XTEAKey(), "");
    }
    EXPECT_THROW(ReadWeatherDecodingFile((dir / "none.ini").string()), EWeatherDecodingFileError);
}

}  // namespace
