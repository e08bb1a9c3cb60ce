/*
 * Translates between three-letter country codes and names through one map, keyed by code and
 * filled from the included table at construction.
 */
#include "CzavCountryCodes.h"

namespace {

struct TCountryEntry {
    const char* Code;
    const char* Name;
};

constexpr TCountryEntry kCountries[] = {
#include "CzavCountryCodesTable.inc"
};

}  // namespace

TzavCountryCodes::TzavCountryCodes()
{
    // emplace keeps the first entry if a code occurs twice in the table.
    for (const TCountryEntry& e : kCountries)
        FCountries.emplace(e.Code, e.Name);
}

bool TzavCountryCodes::getCountryName(std::string& Code, std::string& Name) const
{
    updateIso3Code(Code);
    const auto it = FCountries.find(Code);
    if (it == FCountries.end()) {
        Name.clear();
        return false;
    }
    Name = it->second;
    return true;
}

bool TzavCountryCodes::getCountryIso3Code(const std::string& Name, std::string& Code) const
{
    // The map is keyed by code, so a search by name has to walk it.
    for (const auto& [code, name] : FCountries) {
        if (name == Name) {
            Code = code;
            return true;
        }
    }
    Code.clear();
    return false;
}

void TzavCountryCodes::updateIso3Code(std::string& Code)
{
    if (Code == "ROM")
        Code = "ROU";
}
