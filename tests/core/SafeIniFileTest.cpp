/*
 * Runs an ini class against real files in a temporary folder. The tests cover numbers with comma
 * or point, string lists stored as a count plus numbered keys, fonts spread over suffixed keys,
 * and edits that stay in memory until UpdateFile. Several tests write through one object, then
 * compare the file's exact text or read it back through a second object. The decimal separator
 * lives outside the ini objects, so tests that depend on it set it through a scope guard.
 */
#include "Zav.Base.SafeIniFile.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

// The destructor sets '\0' instead of the previous separator, so guards must follow one another
// and not nest: the end of an inner one would also drop the outer one's setting.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char c) { vbkSetUserDecimalSeparator(c); }
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('\0'); }
};

TEST(SafeIniFile, FloatsReadWithEitherSeparatorUnderEitherLocale)
{
    TempDir dir;
    const std::string file = (dir / "Quelvor.ini").string();
    WriteText(file,
              "[StdValues]\r\nComma=2,5\r\nPoint=2.5\r\nExp=-1,5E-3\r\nLetters=abc\r\nEmpty=\r\n"
              "Thousands=1.000,5\r\nUnit=2,5 K\r\nBlank= 2.5 \r\n");
    for (char sep : {',', '.'}) {
        ScopedDecimalSeparator locale(sep);
        TvbkSafeIniFile ini(file);
        EXPECT_EQ(ini.ReadFloat("StdValues", "Comma", 0), 2.5) << sep;
        EXPECT_EQ(ini.ReadFloat("stdvalues", "POINT", 0), 2.5) << sep;
        EXPECT_EQ(ini.ReadFloat("StdValues", "Exp", 0), -1.5e-3) << sep;
        EXPECT_EQ(ini.ReadFloat("StdValues", "Blank", 0), 2.5) << sep;  // the value is trimmed
        // The whole value has to be a number: "2,5 K" does not yield 2.5, and "1.000,5" with both
        // separators is refused. No key holds -7, so that result can only be the caller's default.
        for (const char* key : {"Letters", "Empty", "Thousands", "Unit", "Missing"})
            EXPECT_EQ(ini.ReadFloat("StdValues", key, -7), -7) << key << " " << sep;
    }
}

TEST(SafeIniFile, FloatsWrittenInTheUsersFormatReadBack)
{
    TempDir dir;
    const std::string file = (dir / "Quelvor.ini").string();
    {
        ScopedDecimalSeparator locale(',');
        TvbkSafeIniFile ini(file);
        ini.WriteFloat("S", "F", 0.1);
        ini.WriteFloat("S", "G", -1234.5e10);
        ini.UpdateFile();
    }
    // The user's comma reaches the file, also in exponent form: -1234.5e10 is stored as
    // -1,2345e+13.
    EXPECT_EQ(ReadText(file), "[S]\r\nF=0,1\r\nG=-1,2345e+13\r\n");
    // The comma guard ended with its block, so the same file is now read under the other
    // separator.
    ScopedDecimalSeparator locale('.');
    TvbkSafeIniFile ini(file);
    EXPECT_EQ(ini.ReadFloat("S", "F", 0), 0.1);
    EXPECT_EQ(ini.ReadFloat("S", "G", 0), -1234.5e10);
}

TEST(SafeIniFile, StringLists)
{
    TempDir dir;
    const std::string file = (dir / "Quelvor.ini").string();
    {
        TvbkSafeIniFile ini(file);
        ini.WriteStringList("General", "DefaultCreatedBy", TvbkStringList{"a", "b", "c"});
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadText(file),
              "[General]\r\nNumDefaultCreatedBy=3\r\nDefaultCreatedBy1=a\r\nDefaultCreatedBy2=b\r\n"
              "DefaultCreatedBy3=c\r\n");
    TvbkSafeIniFile ini(file);
    // Longer than the stored list on purpose: the stored count of 3 must shorten it, leaving no
    // "4" or "5" behind.
    TvbkStringList five{"1", "2", "3", "4", "5"};
    ini.ReadStringList("General", "DefaultCreatedBy", five);
    EXPECT_EQ(five, (TvbkStringList{"a", "b", "c"}));

    // Without a count key the caller's list stays as it is, which lets callers pass their defaults
    // in.
    TvbkStringList kept{"x", "y"};
    ini.ReadStringList("General", "Missing", kept);
    EXPECT_EQ(kept, (TvbkStringList{"x", "y"}));

    // a count larger than the keys present is completed from the caller's lines
    ini.WriteInteger("General", "NumShort", 4);
    ini.WriteString("General", "Short2", "two");
    TvbkStringList partial{"p1", "p2", "p3"};
    ini.ReadStringList("General", "Short", partial);
    EXPECT_EQ(partial, (TvbkStringList{"p1", "two", "p3", ""}));

    // a damaged count beyond the section's keys is cut to them (and to the
    // caller's lines, when there are more of those)
    ini.WriteInteger("Damaged", "NumL", 2000000000);
    ini.WriteString("Damaged", "L2", "second");
    TvbkStringList none;
    ini.ReadStringList("Damaged", "L", none);
    // The section holds two keys, NumL and L2, so the count is cut to 2; L1 has no value and stays
    // empty.
    EXPECT_EQ(none, (TvbkStringList{"", "second"}));
    TvbkStringList more{"c1", "c2", "c3"};
    ini.ReadStringList("Damaged", "L", more);
    // Three caller lines exceed the two keys, so here the cut stops at 3.
    EXPECT_EQ(more, (TvbkStringList{"c1", "second", "c3"}));

    // a shorter list written later leaves the old keys, the count rules
    ini.WriteStringList("General", "DefaultCreatedBy", TvbkStringList{"z"});
    TvbkStringList again;
    ini.ReadStringList("General", "DefaultCreatedBy", again);
    EXPECT_EQ(again, (TvbkStringList{"z"}));
    EXPECT_EQ(ini.ReadString("General", "DefaultCreatedBy3", ""), "c");
}

TEST(SafeIniFile, FontsAndStyles)
{
    TempDir dir;
    const std::string file = (dir / "Quelvor.ini").string();
    TvbkSafeIniFile ini(file);
    TvbkFontData font{"Segoe UI", 9, 0x00112233, fsItalic | fsUnderline, 0, 0, TFontPitch::fpDefault};
    ini.WriteFont("Fonts", "Grid", font);
    TvbkStringList keys;
    ini.ReadSection("Fonts", keys);
    EXPECT_EQ(keys, (TvbkStringList{"Grid_Name", "Grid_Size", "Grid_Bold", "Grid_Italic", "Grid_UnderLine",
                                    "Grid_StrikeOut", "Grid_Color"}));
    // Name, size, colour and three style bits differ from the saved font, so a key left unread
    // would show. Bold must be cleared by its stored value. The last three fields have no key and
    // therefore match from the start.
    TvbkFontData read{"Other", 1, 2, fsBold, 0, 0, TFontPitch::fpDefault};
    ini.ReadFont("Fonts", "Grid", read);
    EXPECT_EQ(read, font);

    TvbkFontData incoming{"Tahoma", 8, 5, fsBold | fsStrikeOut, 0, 0, TFontPitch::fpDefault};
    TvbkFontData copy = incoming;
    ini.ReadFont("Fonts", "Missing", copy);
    EXPECT_EQ(copy, incoming);

    ini.WriteString("Fonts", "Title_Bold", "0");
    // Each style falls back on its own: the stored 0 clears bold, while italic has no key and
    // keeps the caller's bit.
    EXPECT_EQ(ini.ReadFontStyle("Fonts", "Title", fsBold | fsItalic), fsItalic);
    ini.WriteFontStyle("Fonts", "Head", fsBold | fsStrikeOut);
    EXPECT_EQ(ini.ReadFontStyle("Fonts", "Head", 0), fsBold | fsStrikeOut);
    // A style that is off is written as 0, not left out; otherwise a later read would take that
    // bit from its default.
    EXPECT_EQ(ini.ReadString("Fonts", "Head_Underline", ""), "0");
}

TEST(SafeIniFile, ChangesReachTheDiskOnlyThroughUpdateFile)
{
    TempDir dir;
    const std::string file = (dir / "Quelvor.ini").string();
    const std::string content = "; settings\r\n[Global]\r\nLanguageID=de\r\n\r\n[General]\r\nA=1\r\n";
    WriteText(file, content);
    {
        TvbkSafeIniFile ini(file);
        ini.WriteString("GLOBAL", "languageid", "en");
        ini.WriteInteger("Global", "New", -5);
        ini.WriteBool("General", "Flag", true);
    }
    // The first object went out of scope without UpdateFile, so its destructor must not have saved
    // anything.
    EXPECT_EQ(ReadText(file), content);
    TvbkSafeIniFile ini(file);
    ini.WriteString("GLOBAL", "languageid", "en");
    ini.WriteInteger("Global", "New", -5);
    ini.WriteBool("General", "Flag", true);
    ini.EraseSection("Missing");
    ini.UpdateFile();
    // A changed key keeps its place and its spelling in the file, although it was addressed in
    // another case. A new key goes after the last key of its section, before the blank line, and
    // the comment line survives.
    EXPECT_EQ(ReadText(file), "; settings\r\n[Global]\r\nLanguageID=en\r\nNew=-5\r\n\r\n[General]\r\nA=1\r\nFlag=1\r\n");
    TvbkSafeIniFile back(file);
    EXPECT_EQ(back.ReadInteger("global", "NEW", 0), -5);
    EXPECT_TRUE(back.ReadBool("General", "Flag", false));
    EXPECT_EQ(back.ReadString("General", "missing", "d"), "d");
}

}  // namespace
