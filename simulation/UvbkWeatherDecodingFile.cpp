/*
 * Loads the decoding settings of the weather archive from an ini file, checks them and hands them
 * to the data holder. ConfigureShippedWeather calls ReadWeatherDecodingFile, which parses the
 * table numbers with ParseInt32 and then tests the key string. A failed check ends in an
 * exception, so the caller gets either a complete set of keys or none.
 */
#include "UvbkWeatherDecodingFile.h"

#include "CvbkWeatherDataHolder.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.SafeIniFile.h"

#include <filesystem>
#include <limits>

namespace {

[[noreturn]] void Refuse(const std::string& FileName, const char* Key)
{
    throw EWeatherDecodingFileError("The weather decoding file \"" + FileName + "\" has no valid key \"" +
                                    Key + "\" in section \"" + WeatherDecodingSection + "\".");
}

// The limit of ten digits keeps v well inside 64 bits, so the range test at the end works on the
// exact number: "2147483648" parses and is then turned down. Value is written only on success.
bool ParseInt32(std::string Text, std::int32_t& Value)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.erase(Text.begin());
    while (!Text.empty() && Text.back() == ' ')
        Text.pop_back();
    size_t p = 0;
    bool negative = false;
    if (p < Text.size() && (Text[p] == '+' || Text[p] == '-'))
        negative = Text[p++] == '-';
    if (p == Text.size() || Text.size() - p > 10)
        return false;
    std::int64_t v = 0;
    for (; p < Text.size(); ++p) {
        if (Text[p] < '0' || Text[p] > '9')
            return false;
        v = v * 10 + (Text[p] - '0');
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    Value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

TvbkWeatherDecodingKeys ReadWeatherDecodingFile(const std::string& FileName)
{
    try {
        // Called for its errors alone; the settings are read by the ini object further down.
        vbkOpenInputFile(FileName, TvbkInputFormat::DecodingFile);
    } catch (const EInputFileError& e) {
        if (e.Kind() == EInputFileError::TKind::Missing)
            throw EWeatherDecodingFileError("The weather decoding file \"" + FileName + "\" does not exist.");
        throw EWeatherDecodingFileError(std::string("The weather decoding file cannot be read: ") + e.what() + ".");
    }
    const TvbkSafeIniFile ini(FileName);
    TvbkWeatherDecodingKeys keys;

    const std::string table = ini.ReadString(WeatherDecodingSection, WeatherDecodingTableKey, "");
    size_t start = 0;
    for (size_t i = 0; i < keys.ZidareTable.size(); ++i) {
        const size_t comma = table.find(',', start);
        const bool last = i + 1 == keys.ZidareTable.size();
        // A comma must follow each of the first three numbers and must not follow the fourth:
        // "1,2,3" fails at i = 2 and "1,2,3,4,5" at i = 3.
        if ((comma == std::string::npos) != last)
            Refuse(FileName, WeatherDecodingTableKey);
        const std::string part = table.substr(start, last ? std::string::npos : comma - start);
        if (!ParseInt32(part, keys.ZidareTable[i]))
            Refuse(FileName, WeatherDecodingTableKey);
        start = comma + 1;
    }

    keys.XTEAKey = ini.ReadString(WeatherDecodingSection, WeatherDecodingKeyKey, "");
    if (keys.XTEAKey.size() != WeatherXTEAKeyLength)
        Refuse(FileName, WeatherDecodingKeyKey);
    // Bytes from 128 up are negative where char is signed and fail the first test; where it is
    // unsigned they fail the second.
    for (char c : keys.XTEAKey)
        if (c < 33 || c > 126)
            Refuse(FileName, WeatherDecodingKeyKey);
    return keys;
}

void ConfigureShippedWeather(TvbkWeatherDataHolder& Holder, const std::string& FileName)
{
    // This has to stay ahead of the setters, since it may throw.
    const TvbkWeatherDecodingKeys keys = ReadWeatherDecodingFile(FileName);
    Holder.SetZidareTable(keys.ZidareTable);
    Holder.SetXTEAKey(keys.XTEAKey);
    Holder.SetEncryptedData(true);
    Holder.SetEncryptionType(TvbkEncryptionType::etZidare);
    Holder.SetIncludesGround(true);
}
