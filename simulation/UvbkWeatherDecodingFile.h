// The decoding settings of the shipped weather archive, kept beside it in
// "WeatherDecoding.ini": section "Decoding", key "ZidareTable" (the four
// integers of the etZidare scramble table, separated by commas) and key
// "XTEAKey" (the 18-character etXTEA key string, printable ASCII without
// blanks). The values are never shown: a malformed file is refused with a
// message that names the key only.
#pragma once

#include "UvbkWeatherDecoding.h"
#include "Zav.Base.PlatformExceptions.h"

#include <string>

class TvbkWeatherDataHolder;

inline constexpr const char* WeatherDecodingFileName = "WeatherDecoding.ini";
inline constexpr const char* WeatherDecodingSection = "Decoding";
inline constexpr const char* WeatherDecodingTableKey = "ZidareTable";
inline constexpr const char* WeatherDecodingKeyKey = "XTEAKey";
inline constexpr std::size_t WeatherXTEAKeyLength = 18;

// A missing or malformed decoding file; the message names the file and the
// key, never a value.
class EWeatherDecodingFileError : public Exception {
public:
    explicit EWeatherDecodingFileError(const std::string& message) : Exception(message) {}
};

struct TvbkWeatherDecodingKeys {
    TvbkZidareTable ZidareTable{};
    std::string XTEAKey;
};

// Reads and checks both keys; raises EWeatherDecodingFileError.
TvbkWeatherDecodingKeys ReadWeatherDecodingFile(const std::string& FileName);

// The shipped configuration: both keys from FileName, EncryptedData true,
// EncryptionType etZidare, IncludesGround true. Nothing is changed when the
// file is refused.
void ConfigureShippedWeather(TvbkWeatherDataHolder& Holder, const std::string& FileName);
