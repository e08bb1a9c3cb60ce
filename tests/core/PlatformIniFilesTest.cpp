/*
 * Checks the text INI engine at two levels: the document, which parses and edits lines in memory,
 * and the file classes, which add typed values and the encoding on disk. A TvbkTextIniFile saves
 * with each change unless it was opened InMemory, whereas a TvbkMemIniFile needs UpdateFile before
 * anything reaches the disk. The file tests work in a temporary folder and compare raw bytes,
 * since line ends and encoding are part of the format.
 */
#include "Zav.Base.PlatformIniFiles.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

TEST(TextIniEngine, KeepsOrderCommentsAndFirstOccurrence)
{
    TvbkIniDocument doc;
    // [B] and [b] are the same section, so the keys of the second block join the first. A line is
    // split at its first equals sign, which leaves "v=w" as the value of k.
    doc.Parse("; head\n[B]\nx = 1\n; note\ny=2\n\n[a]\nk=v=w\n[b]\nx=3\nz=4\nno equals\n");
    EXPECT_EQ(*doc.Find("b", "X"), "1");  // first of two equal keys
    EXPECT_EQ(*doc.Find("A", "K"), "v=w");
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(doc.KeyNames("B"), (std::vector<std::string>{"x", "y", "x", "z"}));
    doc.Set("B", "new", "5");
    doc.Set("C", "line\nbreak", "a\r\nb");  // a break cannot add keys or sections
    EXPECT_TRUE(doc.DeleteKey("b", "Y"));
    EXPECT_FALSE(doc.DeleteKey("b", "missing"));
    // The new key goes behind the last key of its section, ahead of the trailing line without an
    // equals sign. Comments and blank lines keep their places, line ends become CR LF, and each
    // break character in a name or value turns into a space.
    EXPECT_EQ(doc.Text(),
              "; head\r\n[B]\r\nx=1\r\n; note\r\n\r\nx=3\r\nz=4\r\nnew=5\r\nno equals\r\n"
              "[a]\r\nk=v=w\r\n[C]\r\nline break=a  b\r\n");
    EXPECT_TRUE(doc.EraseSection("A"));
    EXPECT_FALSE(doc.HasSection("a"));
    EXPECT_TRUE(doc.HasSection("c"));
}

TEST(TextIniEngine, WriteThroughAndInMemory)
{
    TempDir dir;
    const std::string file = (dir / "Install.txt").string();
    {
        TvbkTextIniFile ini(file);
        ini.WriteString("Quelvor", "Package", "Quelvor");
        // Read while ini is still open: the change must be on disk already, not just after the
        // destructor.
        EXPECT_EQ(ReadText(file), "[Quelvor]\r\nPackage=Quelvor\r\n");
        ini.EraseSection("Quelvor");
        EXPECT_EQ(ReadText(file), "");
        ini.WriteInteger("Vardel", "A", 1);
    }
    EXPECT_EQ(ReadText(file), "[Vardel]\r\nA=1\r\n");
    {
        TvbkTextIniFile ini(file, TIniWriteMode::InMemory);
        ini.WriteInteger("Vardel", "A", 2);
        EXPECT_EQ(ini.ReadInteger("vardel", "a", 0), 2);
    }
    // The InMemory object is gone by now and its change with it, so the destructor must not save.
    EXPECT_EQ(ReadText(file), "[Vardel]\r\nA=1\r\n");
    // nothing but the file itself is left behind
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(TextIniEngine, EncodingOnDisk)
{
    TempDir dir;
    const std::string file = (dir / "a.ini").string();
    {
        TvbkMemIniFile ini(file);
        ini.WriteString("S", "K", "\xC3\xA4\xE2\x82\xAC");  // both in Windows-1252
        ini.UpdateFile();
    }
    // The euro sign takes three bytes in UTF-8 and the single byte 80 in Windows-1252.
    EXPECT_EQ(ReadText(file), "[S]\r\nK=\xE4\x80\r\n");
    {
        TvbkMemIniFile ini(file);
        EXPECT_EQ(ini.ReadString("S", "K", ""), "\xC3\xA4\xE2\x82\xAC");
        ini.WriteString("S", "Greek", "\xCE\xB1");  // not in Windows-1252: the file becomes UTF-8
        ini.UpdateFile();
    }
    // Switching to UTF-8 adds the byte order mark and rewrites the older value too, as one file
    // cannot mix encodings.
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\xE2\x82\xAC\r\nGreek=\xCE\xB1\r\n");
    TvbkMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString("S", "Greek", ""), "\xCE\xB1");
}

TEST(TextIniEngine, TypedValues)
{
    TempDir dir;
    TvbkMemIniFile ini((dir / "a.ini").string());
    struct IntCase {
        const char* text;
        std::int32_t value;
    };
    // The default -1 marks a text that is no 32-bit integer: 2147483648 is one too large, while
    // -2147483648 still fits. Spaces around the number are ignored, and $ or 0x introduce
    // hexadecimal.
    const IntCase ints[] = {{"12", 12},   {" -7 ", -7}, {"$FF", 255},      {"0x10", 16},
                            {"2147483648", -1}, {"1.5", -1}, {"", -1}, {"-2147483648", INT32_MIN}};
    for (const auto& c : ints) {
        ini.WriteString("I", "K", c.text);
        EXPECT_EQ(ini.ReadInteger("I", "K", -1), c.value) << c.text;
    }
    ini.WriteString("B", "Two", "2");
    ini.WriteString("B", "Word", "yes");
    EXPECT_TRUE(ini.ReadBool("B", "Two", false));
    EXPECT_TRUE(ini.ReadBool("B", "Word", true));
    EXPECT_FALSE(ini.ReadBool("B", "Missing", false));

    // Days as a floating number, with 46006 being 2025-12-15. The last value is one second before
    // midnight, where careless rounding would change the day. The tolerance of 1e-8 days is just
    // under a millisecond.
    const double stamps[] = {0.0, 46006.0, 46006.5, 2.75, -1.25, 36525.999988425925};
    for (double d : stamps) {
        ini.WriteDateTime("D", "K", d);
        EXPECT_NEAR(ini.ReadDateTime("D", "K", -9), d, 1e-8) << ini.ReadString("D", "K", "");
    }
    ini.WriteDate("D", "Day", 46006.75);
    EXPECT_EQ(ini.ReadString("D", "Day", ""), "2025-12-15");
    EXPECT_EQ(ini.ReadDate("D", "Day", 0), 46006.0);
    // A day has 86400000 milliseconds, so this is noon plus 5 ms.
    ini.WriteTime("D", "T", 0.5 + 1.0 / 86400000.0 * 5);
    EXPECT_EQ(ini.ReadString("D", "T", ""), "12:00:00.005");
    ini.WriteString("D", "Bad", "2025-02-30");
    EXPECT_EQ(ini.ReadDate("D", "Bad", -1), -1);
}

TEST(TextIniEngine, UnreadableFileRaises)
{
    TempDir dir;
    // A folder under the file's name exists but cannot be read as a file. The constructor has to
    // raise, since an empty document would look like a file without settings.
    fs::create_directory(dir / "folder.ini");
    EXPECT_THROW(TvbkMemIniFile((dir / "folder.ini").string()), EIniFileError);
    TvbkMemIniFile noName("");
    EXPECT_THROW(noName.UpdateFile(), EIniFileError);
}

}  // namespace
