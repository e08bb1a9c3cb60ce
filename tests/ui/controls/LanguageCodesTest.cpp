/*
 * Checks the table of language codes and its lookups from code to name and back. One test walks
 * all rows for unique codes and matching lookups, then tries chosen pairs, including near misses
 * that must give an empty text.
 */
#include "UvbkLanguageCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(LanguageCodes, TableAndExactLookupsBothWays)
{
    ASSERT_EQ(LanguageCodeCount(), 194u);
    EXPECT_EQ(LanguageCodeRow(0).Code, "aa");
    EXPECT_EQ(LanguageCodeRow(193).Name, "Zulu");
    std::set<std::string_view> codes;
    for (std::size_t i = 0; i < LanguageCodeCount(); ++i) {
        const TvbkLanguageCode& row = LanguageCodeRow(i);
        // insert reports false for a code that is already in the set, so a duplicate fails here.
        EXPECT_TRUE(codes.insert(row.Code).second) << row.Code;
        // Every code maps to its row's name; every name but the second
        // "Walloon" maps back to its own code.
        EXPECT_EQ(LanguageCodeToName(row.Code), row.Name);
        if (row.Code != "wa") {
            EXPECT_EQ(LanguageNameToCode(row.Name), row.Code);
        }
    }

    struct Case {
        const char* Code;
        const char* Name;
    };
    // Case, spaces and region must match exactly: "de" is found, "DE", "de " and "de_DE" are not.
    for (const Case& c :
         {Case{"wa", "Walloon"}, Case{"fr_BE", "Walloon"}, Case{"de", "German"},
          Case{"de_AT", "Austrian German"}, Case{"mo", "Moldavian"}, Case{"gl", "Gallegan"},
          Case{"nb", "Norwegian Bokmaal"}, Case{"zh_Hans", "Chinese (Simplified)"}, Case{"de_DE", ""},
          Case{"DE", ""}, Case{"de ", ""}, Case{"zh_Hant", ""}, Case{"cu", ""}, Case{"", ""}}) {
        EXPECT_EQ(LanguageCodeToName(c.Code), c.Name) << c.Code;
    }
    // "Walloon" stands for two codes, and the search by name gives "fr_BE", not "wa".
    for (const Case& c : {Case{"fr_BE", "Walloon"}, Case{"de", "German"},
                          Case{"zh_Hans", "Chinese (Simplified)"}, Case{"", "german"}, Case{"", " German"},
                          Case{"", "German "}, Case{"", "Chinese (Traditional)"}, Case{"", ""}}) {
        EXPECT_EQ(LanguageNameToCode(c.Name), c.Code) << c.Name;
    }
}
