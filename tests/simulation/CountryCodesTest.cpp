// The country-code table: both directions, the withdrawn code "ROM", exact
// comparison, and the shape of the table (247 entries, names unique).
#include "CzavCountryCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Looks countries up by three-letter code and by name, and checks what a lookup leaves in its
// output argument after a hit and after a miss. The last test sends the names it finds by code
// back through the name lookup, so both directions have to agree over the whole table.
TEST(CountryCodes, CodeToName)
{
    const TzavCountryCodes codes;
    // The code is an in-out argument: "ROM" goes in and comes back as "ROU", so a caller is left
    // holding the current code.
    std::string code = "ROM", name;
    EXPECT_TRUE(codes.getCountryName(code, name));
    EXPECT_EQ(name, "Romania");
    EXPECT_EQ(code, "ROU");

    struct {
        const char* Code;
        bool Found;
        const char* Name;
    } cases[] = {{"DEU", true, "Germany"},
                 {"ANT", true, "Netherlands Antilles"},
                 {"USA", true, "United States"},
                 {"ALA", true, "\xC3\x85land Islands"},
                 {"CIV", true, "C\xC3\xB4te d'Ivoire"},
                 {"TUR", true, "Turkey"},
                 {"CZE", true, "Czech Republic"},
                 {"dnk", false, ""},
                 {"CUW", false, ""},
                 {"BES", false, ""},
                 {"SXM", false, ""},
                 {" DEU", false, ""}};
    for (const auto& c : cases) {
        // The name starts non-empty so that a miss has to clear it: "dnk" leaves n empty but k as
        // it was.
        std::string k = c.Code, n = "previous";
        EXPECT_EQ(codes.getCountryName(k, n), c.Found) << c.Code;
        EXPECT_EQ(n, c.Name) << c.Code;
        EXPECT_EQ(k, c.Code);
    }
}

TEST(CountryCodes, NameToCode)
{
    const TzavCountryCodes codes;
    struct {
        const char* Name;
        bool Found;
        const char* Code;
    } cases[] = {{"United States", true, "USA"},
                 {"Germany", true, "DEU"},
                 {"Bosnia and Herzegovina", true, "BIH"},
                 {"Korea, Democratic People's Republic of", true, "PRK"},
                 {"USA", false, ""},
                 {"Bosnia and Herzegowina", false, ""},
                 {"germany", false, ""}};
    for (const auto& c : cases) {
        std::string code = "previous";
        EXPECT_EQ(codes.getCountryIso3Code(c.Name, code), c.Found) << c.Name;
        EXPECT_EQ(code, c.Code) << c.Name;
    }
}

TEST(CountryCodes, TableShape)
{
    const TzavCountryCodes codes;
    EXPECT_EQ(codes.Count(), 247);
    // Every name leads back to its code, so names are unique.
    std::set<std::string> names;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c) {
                std::string code{a, b, c}, name, back;
                // "ROM" also yields Romania, so letting it through would fail the insert as a
                // duplicate of "ROU".
                if (code == "ROM" || !codes.getCountryName(code, name))
                    continue;
                EXPECT_TRUE(names.insert(name).second) << name;
                EXPECT_TRUE(codes.getCountryIso3Code(name, back));
                EXPECT_EQ(back, code);
            }
    // Matching Count() shows that the entries are all reachable by a code of three capital
    // letters.
    EXPECT_EQ(names.size(), 247u);
}

}  // namespace
