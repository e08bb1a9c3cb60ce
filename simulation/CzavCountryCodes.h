// Three-letter country codes (ISO 3166-1 alpha-3) and the English country
// names the weather archive's country folders stand for, in both
// directions. The table (CzavCountryCodesTable.inc) holds 247 entries, every
// name once; codes are upper case and every lookup compares exactly.
#pragma once

#include <map>
#include <string>

class TzavCountryCodes {
public:
    TzavCountryCodes();

    // Applies updateIso3Code to Code (the caller's variable keeps the new
    // code), then looks it up: true with its name, false with an empty Name.
    bool getCountryName(std::string& Code, std::string& Name) const;
    // True with the code of the entry named Name, false with an empty Code.
    bool getCountryIso3Code(const std::string& Name, std::string& Code) const;
    // Replaces the withdrawn code "ROM" by "ROU"; every other code stays.
    static void updateIso3Code(std::string& Code);

    int Count() const { return static_cast<int>(FCountries.size()); }

private:
    std::map<std::string, std::string> FCountries;
};
