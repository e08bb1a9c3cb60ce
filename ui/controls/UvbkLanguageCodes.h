// Language codes of the translation catalogues (the names of the folders in
// the locale folder) and the English language names shown for them. One
// fixed table: the two-letter codes (the withdrawn "mo" Moldavian among them,
// "cu" not), and a few regional and script variants ("de_AT", "zh_Hans").
// Two rows carry the name "Walloon" ("fr_BE" and "wa").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TvbkLanguageCode {
    std::string_view Code;
    std::string_view Name;
};

// The number of rows of the table and one row (Index below the count).
std::size_t LanguageCodeCount();
const TvbkLanguageCode& LanguageCodeRow(std::size_t Index);

// The code of the first row whose name equals Name exactly (same letters and
// case, no trimming); the empty string when none does.
std::string LanguageNameToCode(std::string_view Name);
// The name of the first row whose code equals Code exactly; the empty string
// when none does.
std::string LanguageCodeToName(std::string_view Code);
