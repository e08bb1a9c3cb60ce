/*
 * Checks how TvbkIniFile stores, reloads and exports settings, down to single bytes. The helpers
 * build the expected binary image by hand, and the tests compare it with what an instance leaves
 * on disk when it goes out of scope, because the destructor does the saving. That is why writers
 * sit in inner blocks: the file can be compared or reopened once the block has closed. Instances
 * that must not save call SetReadOnly(true), which still allows reads and changes in memory. Text
 * files and damaged files take other paths, told apart by Error and Unreadable().
 */
#include "CvbkIniFile.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

// Puts the lowest byte first whatever the byte order of the host: 100001 (0x186A1) becomes A1 86
// 01 00.
std::string U32(std::uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A stored name is its length in characters as a 64-bit number, low half first, then two bytes per
// character without a terminator. "Plt" takes 8 + 6 = 14 bytes. The zero high byte is right for
// ASCII only.
std::string Utf16Name(const std::string& ascii)
{
    std::string s = U32(static_cast<std::uint32_t>(ascii.size())) + U32(0);
    for (char c : ascii) {
        s += c;
        s += '\0';
    }
    return s;
}

// The twelve bytes before the section count. The first four are the slot where an enciphered file
// has its cipher id.
const std::string kPlainHeader = U32(0xFFFFFFFFu) + std::string(8, '\0');

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char c) { vbkSetUserDecimalSeparator(c); }
    // Runs on every way out of the scope, also when a failed ASSERT returns early, so the chosen
    // separator does not carry over into later tests.
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('\0'); }
};

TEST(SectionedIniFile, FileLayout)
{
    TempDir dir;
    const std::string file = (dir / "plot.ini").string();
    {
        // A path without a file is no error, and closing the untouched instance still creates an
        // empty store: the header and a section count of 0. The file is plain although CipherID()
        // reports 5.
        TvbkIniFile ini(file);
        EXPECT_TRUE(ini.Cryptation());
        EXPECT_EQ(ini.CipherID(), 5);
        EXPECT_FALSE(ini.Error);
    }
    EXPECT_EQ(ReadText(file), kPlainHeader + U32(0));  // 16 bytes
    {
        TvbkIniFile ini(file);
        ini.WriteInteger("Plt", "Abc", 7);
        ini.WriteString("Plt", "T", "\xC3\xA4");
    }
    // One section with two keys in the order they were written, each as name, value size in bytes,
    // value. The UTF-8 bytes C3 A4 are stored as the UTF-16 unit E4 00 plus a two-byte terminator,
    // hence size 4.
    EXPECT_EQ(ReadText(file), kPlainHeader + U32(1) + Utf16Name("Plt") + U32(2) + Utf16Name("Abc") + U32(4) +
                                  U32(7) + Utf16Name("T") + U32(4) + std::string("\xE4\0\0\0", 4));
    // nothing else is left in the folder
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SectionedIniFile, ValuesRoundTrip)
{
    TempDir dir;
    const std::string file = (dir / "plot.ini").string();
    TvbkFontData font{"Courier New", 10, 0x123456, fsBold | fsUnderline, 204, -13, TFontPitch::fpFixed};
    {
        TvbkIniFile ini(file);
        ini.WriteString("A", "S", "x \xF0\x9F\x98\x80 y");  // outside the basic plane
        ini.WriteInteger("A", "I", -9);
        ini.WriteBool("A", "B", true);
        ini.WriteFloat("A", "F", 1.0 / 3.0);
        ini.WriteDateTime("A", "DT", 46006.5);
        ini.WriteExtended("A", "E", 2.5);
        ini.WriteSingle("A", "Sg", 0.25f);
        ini.WriteData("A", "Raw", "\x01\x02", 2);
        ini.WriteStringList("A", "L", TvbkStringList{"one", "two"});
        ini.WriteFont("B", "Font", font);
    }
    TvbkIniFile ini(file);
    ini.SetReadOnly(true);
    // Names are matched without regard to case: written under A and S, found under a and s.
    EXPECT_EQ(ini.ReadString("a", "s", ""), "x \xF0\x9F\x98\x80 y");
    EXPECT_EQ(ini.ReadInteger("A", "I", 0), -9);
    EXPECT_TRUE(ini.ReadBool("A", "B", false));
    EXPECT_EQ(ini.ReadFloat("A", "F", 0), 1.0 / 3.0);
    EXPECT_EQ(ini.ReadDouble("A", "F", 0), 1.0 / 3.0);
    EXPECT_EQ(ini.ReadDateTime("A", "DT", 0), 46006.5);
    EXPECT_EQ(ini.ReadExtended("A", "E", 0), 2.5);
    EXPECT_EQ(ini.ReadSingle("A", "Sg", 0), 0.25f);
    char raw[4] = {};
    // The result is the stored size, 2, not the 4 bytes the buffer could take.
    EXPECT_EQ(ini.ReadData("A", "Raw", raw, 4), 2);
    TvbkStringList list{"x", "y", "z"};
    // Reading replaces the list: three entries go in, the two stored ones come out.
    ini.ReadStringList("A", "L", list);
    EXPECT_EQ(list, (TvbkStringList{"one", "two"}));
    TvbkFontData read;
    ini.ReadFont("B", "Font", read);
    EXPECT_EQ(read, font);
    TvbkFontData incoming{"Arial", 8, 1, fsItalic, 0, -11, TFontPitch::fpVariable};
    TvbkFontData copy = incoming;
    // Without stored keys the font stays as passed in, so a caller can fill it with defaults
    // first.
    ini.ReadFont("B", "Missing", copy);
    EXPECT_EQ(copy, incoming);
    TvbkStringList keys;
    ini.ReadSection("B", keys);
    EXPECT_EQ(keys, (TvbkStringList{"Font_FCH", "Font_FCO", "Font_FH", "Font_FN", "Font_FP", "Font_FS", "Font_FB",
                                    "Font_FI", "Font_FU", "Font_FO"}));
    // a wider read than the stored value gives the default
    EXPECT_EQ(ini.ReadFloat("A", "I", -1), -1);
    EXPECT_EQ(ini.ReadInteger("A", "Missing", 3), 3);
    ini.DeleteKey("a", "I");
    EXPECT_FALSE(ini.ValueExists("A", "I"));
    ini.EraseSection("b");
    TvbkStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (TvbkStringList{"A"}));
}

TEST(SectionedIniFile, OlderTextFileIsUsedAsTextAndNeverSavedOnDestruction)
{
    TempDir dir;
    const std::string file = (dir / "plot.ini").string();
    const std::string content = "[Plot]\r\nWidth=2,5\r\nOn=1\r\nF_Name=Arial\r\nF_Bold=1\r\n";
    WriteText(file, content);
    ScopedDecimalSeparator locale('.');
    {
        TvbkIniFile ini(file);
        // Error here says only that the content is not the binary format. Unreadable() stays false
        // because the text itself can be used.
        EXPECT_TRUE(ini.Error);
        EXPECT_FALSE(ini.Unreadable());
        // The comma in 2,5 is accepted although the user separator is a point.
        EXPECT_EQ(ini.ReadFloat("plot", "width", 0), 2.5);
        EXPECT_TRUE(ini.ReadBool("Plot", "On", false));
        TvbkFontData font{"Tahoma", 8, 0, 0, 1, -11, TFontPitch::fpFixed};
        // Only F_Name and F_Bold are in the file, so the name and the style change while the other
        // fields keep what the caller passed.
        ini.ReadFont("Plot", "F", font);
        EXPECT_EQ(font, (TvbkFontData{"Arial", 8, 0, fsBold, 1, -11, TFontPitch::fpFixed}));
        EXPECT_FALSE(ini.ValueExists("Plot", "On"));  // the store only
        ini.WriteInteger("Plot", "New", 1);
    }
    EXPECT_EQ(ReadText(file), content);
    {
        TvbkIniFile ini(file);
        ini.WriteInteger("Plot", "New", 1);
        ini.UpdateFile();  // only when the owner asks
    }
    // The new key goes to the end of its section, and the other lines keep their bytes, including
    // the comma in Width=2,5.
    EXPECT_EQ(ReadText(file), content + "New=1\r\n");
}

TEST(SectionedIniFile, EncipheredAndDamagedFilesAreUnreadableAndLeftAlone)
{
    TempDir dir;
    const std::string file = (dir / "plot.ini").string();
    const std::string good = kPlainHeader + U32(1) + Utf16Name("S") + U32(1) + Utf16Name("K") + U32(4) + U32(42);
    // Each case breaks one thing. In the 64-bit length case, a reader that dropped the high half
    // would see length 1, one character and no keys, and accept the file. In the case of too many
    // sections, an empty section needs 8 + 4 = 12 bytes, so the data is long enough and only the
    // count itself can be refused.
    const std::string cases[] = {
        U32(5) + std::string(8, '\x11') + "enciphered body",         // a cipher id
        kPlainHeader.substr(0, 8),                                    // shorter than the header
        good.substr(0, good.size() - 1),                              // cut short
        kPlainHeader + U32(1) + U32(0x7FFFFFFF) + U32(0) + "ab",     // name past the end
        kPlainHeader + U32(1) + U32(1) + U32(1) + "ab" + U32(0),     // 64-bit name length
        kPlainHeader + U32(100001) + std::string(100001 * 12, '\0'),  // too many sections
        kPlainHeader + U32(1) + Utf16Name("S") + U32(1) + Utf16Name("K") + U32(0xFFFFFFF0u),  // value too big
    };
    for (const auto& bytes : cases) {
        WriteText(file, bytes);
        {
            TvbkIniFile ini(file);
            EXPECT_TRUE(ini.Error);
            EXPECT_TRUE(ini.Unreadable());
            EXPECT_EQ(ini.ReadInteger("S", "K", -1), -1);
            // This change has to be lost: saving it would overwrite content that could not be
            // read.
            ini.WriteInteger("S", "K", 1);
        }
        EXPECT_EQ(ReadText(file), bytes);
    }
    // The undamaged image loads, so the cases above fail because of their damage and not because
    // of how the image is built.
    WriteText(file, good);
    TvbkIniFile ini(file);
    EXPECT_FALSE(ini.Error);
    EXPECT_EQ(ini.ReadInteger("S", "K", -1), 42);
}

TEST(SectionedIniFile, FuzzFindingOfAStringListCountBeyondItsKeysReadsOnlyTheKeys)
{
    // 314 bytes of a damaged text ini whose "Numname" claims 744444 lines.
    TempDir dir;
    const auto file = dir / "damaged.ini";
    // Works on a copy, so the shared fixture stays out of reach of the instance.
    fs::copy_file(testsupport::Fixture("fuzz-findings/sectioned-ini-string-list-hang.bin"), file);
    TvbkIniFile ini(file.string());
    ini.SetReadOnly(true);
    ASSERT_TRUE(ini.Error);  // a text file
    TvbkStringList sections;
    ini.ReadSections(sections);
    bool claimed = false;
    for (const auto& section : sections.Lines()) {
        TvbkStringList keys;
        ini.ReadSection(section, keys);
        // Proves that the fixture still holds the huge count. Without it the loop could pass
        // without testing anything.
        claimed = claimed || ini.ReadInteger(section, "Numname", 0) == 744444;
        for (const auto& key : keys.Lines()) {
            TvbkStringList list;
            // A list L keeps its count under NumL, so each key is tried as a list name in case its
            // count is the damaged one. The result may not outgrow the keys present.
            ini.ReadStringList(section, key, list);
            EXPECT_LE(list.Count(), keys.Count()) << section << " " << key;
        }
    }
    EXPECT_TRUE(claimed);
}

TEST(SectionedIniFile, PasswordIsASettingWithAnEmptyDefault)
{
    TempDir dir;
    {
        TvbkIniFile ini((dir / "a.ini").string());
        EXPECT_EQ(ini.Password(), "");
        ini.SetReadOnly(true);
    }
    // The default is static and so shared by the whole process. It is picked up by instances made
    // afterwards and has to be put back before other tests run.
    TvbkIniFile::SetDefaultPassword("from settings");
    TvbkIniFile ini((dir / "b.ini").string());
    EXPECT_EQ(ini.Password(), "from settings");
    TvbkIniFile::SetDefaultPassword("");
    ini.SetReadOnly(true);
    // Read-only suppressed the save that would otherwise have created the file.
    EXPECT_FALSE(fs::exists(dir / "a.ini"));
}

TEST(SectionedIniFile, TextExportBySize)
{
    TempDir dir;
    const std::string file = (dir / "plot.ini").string();
    const std::string out = (dir / "export.ini").string();
    WriteText(out, "[Old]\r\nGone=1\r\n");
    ScopedDecimalSeparator locale('.');
    TvbkIniFile ini(file);
    ini.SetReadOnly(true);
    ini.WriteBool("S", "B", true);
    ini.WriteInteger("S", "I", 5);
    ini.WriteSingle("S", "Sg", 1.5f);
    ini.WriteFloat("S", "F", 0.5);
    ini.WriteString("S", "Txt", "ab");  // 6 bytes
    ini.WriteString("S", "Word", "abc");  // 8 bytes: a float and its text
    ini.WriteStringList("S", "L", TvbkStringList{"x", "y"});
    // Replaces the old export file as a whole, so [Old] is gone. Read-only does not stop this
    // call, as it writes to another path.
    ini.SaveToTextIni(out);
    // The export goes by value size, with a second line where another reading gives something.
    // 1.5f has the bits 0x3FC00000, which is 1069547520 as an integer. "abc" with its terminator
    // fills 8 bytes and so also reads as a tiny double, while the 6 bytes of "ab" can only be
    // text.
    EXPECT_EQ(ReadText(out),
              // the integer 5 read as a single is the denormal 7e-45; its text is a
              // control character, which counts as blank
              "[S]\r\nB=1\r\nI=5\r\nI_float=7.006492321624085e-45\r\nSg=1069547520\r\nSg_float=1.5\r\n"
              "F=0.5\r\nTxt=ab\r\nWord=2.10080756504e-312\r\nWord_str=abc\r\nNumL=2\r\nL1=x\r\nL2=y\r\n");
}

}  // namespace
