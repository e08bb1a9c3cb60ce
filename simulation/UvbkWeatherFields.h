// The field and number rules of the text tables read by the simulation
// (weather years, building-simulation files). The decimal separator is
// always "."; the locale plays no part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of one line. Fields are separated by commas; outside double
// quotes every run of characters with a code of 32 or less also ends a
// field and is skipped, so blanks around a comma make no extra fields and a
// line's leading blanks are skipped. Two commas with nothing but blanks
// between them enclose an empty field, a comma at the start gives an empty
// first field and one at the very end an empty last field. A field that
// starts with a double quote runs to the closing quote (a doubled quote
// inside stands for one); the quotes are not part of it.
class TvbkWeatherFields {
public:
    explicit TvbkWeatherFields(std::string_view Line);

    int Count() const { return static_cast<int>(FFields.size()); }
    // Field Index, 1-based. A field beyond the last raises EListError.
    const std::string& Field(int Index) const;

private:
    std::vector<std::string> FFields;
};

// The number at the start of S: leading blanks skipped, an optional sign,
// digits, optionally "." and digits (".5" reads 0.5), optionally an
// exponent ("e" or "E", optional sign, digits); the value of the longest
// such prefix. A text without such a prefix reads 0; no error is raised.
double WeatherStrToFloat(std::string_view S);

// Whether S, after leading blanks and an optional sign, spells a value
// that is no finite number ("nan", "inf" or "infinity", in any case), as
// other programs' number writers put them. WeatherStrToFloat reads such a
// text as 0.
bool WeatherStrNamesNonFinite(std::string_view S);

// A whole field as a 32-bit integer: optional leading blanks, an optional
// sign and digits, nothing else. Anything else raises EConvertError.
std::int32_t WeatherStrToInt(std::string_view S);
