/*
 * Exercises the binary INI container through its saved bytes, its files and its callbacks. Some
 * helpers build container bytes by hand and others walk saved bytes back, so the layout is checked
 * independently of the container's own reader. That layout is a section count, then for each
 * section its name, its item count and its items. File tests often hold the container in an inner
 * scope, because its destructor may save and the checks must come after that. The last tests cover
 * old text files, which are read in text mode and saved as binary, and the export to text.
 */
#include "Zav.Base.BinaryIniFile.h"

#include "Zav.Base.LocaleFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <streambuf>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

// Little-endian builders for hand-made container streams.
std::string U32(std::uint32_t v)
{
    std::string s;
    // The lowest byte goes first: 300 is 0x012C and becomes 2C 01 00 00. Shifting rather than
    // copying memory gives this order on any host.
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Name(const std::string& n)
{
    // The length field is 64 bits wide, low half first, and the name has no terminator, so "S"
    // takes 8 + 1 = 9 bytes. The damaged-stream cases write this field by hand to get a non-zero
    // upper half.
    return U32(static_cast<std::uint32_t>(n.size())) + U32(0) + n;
}

std::string Item(const std::string& key, TItemType type, const std::string& value)
{
    // The size stands before the type byte and counts the value alone. An integer under the key
    // "Count" takes 8 + 5 + 4 + 1 + 4 = 22 bytes.
    return Name(key) + U32(static_cast<std::uint32_t>(value.size())) + static_cast<char>(type) + value;
}

std::string Saved(TvbkBinaryIniFile& ini)
{
    std::ostringstream out;
    ini.SaveToStream(out);
    return out.str();
}

bool LoadBytes(TvbkBinaryIniFile& ini, const std::string& bytes)
{
    // A string stream can seek and tell its length; TForwardOnlyBuf is the counterpart for loading
    // without either.
    std::istringstream in(bytes);
    return ini.LoadFromStream(in);
}

// The type byte and value of one key, read from the saved bytes of a
// container with a single section.
struct TStoredItem {
    // Stored types are read as unsigned bytes, so -1 marks a key that was not found and cannot be
    // mistaken for a stored type.
    int Type = -1;
    std::string Value;
};

// Walks the saved bytes because the typed reads reveal neither the stored type nor the exact size.
// Only the first section is searched, so a container with more sections works if the key is in the
// first one. The key must be given in its stored spelling, including case.
TStoredItem StoredItem(TvbkBinaryIniFile& ini, const std::string& key)
{
    std::string b = Saved(ini);
    size_t pos = 4;
    auto u32 = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    pos += 8 + u32(pos);  // section name
    std::uint32_t items = u32(pos);
    pos += 4;
    for (std::uint32_t i = 0; i < items; ++i) {
        std::uint32_t len = u32(pos);
        // The key text starts 8 bytes in, behind both halves of its length. Only the low half is
        // used, which is enough for the short names in these tests.
        std::string k = b.substr(pos + 8, len);
        pos += 8 + len;
        std::uint32_t size = u32(pos);
        // Without the cast, a type byte of 0x80 or above would turn negative where char is signed.
        int type = static_cast<unsigned char>(b[pos + 4]);
        std::string value = b.substr(pos + 5, size);
        pos += 5 + size;
        if (k == key)
            return {type, value};
    }
    return {};
}

// A stream that cannot tell its length or seek.
class TForwardOnlyBuf : public std::streambuf {
public:
    explicit TForwardOnlyBuf(std::string data) : FData(std::move(data))
    {
        // The read area must point into FData, since the parameter's content has been moved away.
        // No refill is overridden, so the stream ends once this area is used up.
        setg(FData.data(), FData.data(), FData.data() + FData.size());
    }

protected:
    // -1 is how a stream buffer reports a failed seek, so a loader gets no length from this stream
    // and can notice missing data only by reading.
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return -1; }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return -1; }

private:
    std::string FData;
};

// Sets the decimal separator for the enclosing scope. The destructor passes '\0' even when an
// ASSERT leaves the test early, so the chosen character does not leak into later tests. It does
// not bring back a previous character, so scopes should not be nested.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char c) { vbkSetUserDecimalSeparator(c); }
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('\0'); }
};

// Writes one value of each type, all into one section because StoredItem looks at the first
// section only. The values are picked to show losses: a third has no exact binary form, the raw
// bytes include 0 and 255, and the list has an empty line in the middle.
void FillAllTypes(TvbkBinaryIniFile& ini)
{
    ini.WriteString("Project", "Name", "K\xC3\xBChlstelle \xE2\x82\xAC");
    ini.WriteInteger("Project", "Count", -123456);
    ini.WriteBool("Project", "Active", true);
    const std::uint8_t raw[] = {0, 1, 2, 255};
    ini.WriteData("Project", "Raw", raw, 4);
    ini.WriteDate("Project", "Date", 46006.0);
    ini.WriteTime("Project", "Time", 0.75);
    ini.WriteDateTime("Project", "Stamp", 46006.5);
    ini.WriteExtended("Project", "Ext", 1.0 / 3.0);
    ini.WriteDouble("Project", "Dbl", -2.5e-300);
    ini.WriteSingle("Project", "Sgl", 0.1f);
    ini.WriteStringList("Project", "Lines", TvbkStringList{"first", "", "\xC3\xA4 third"});
    TvbkFontData font{"Arial", 12, 0x00FF8040, fsBold | fsStrikeOut, 238, -16, TFontPitch::fpVariable};
    ini.WriteFont("Project", "Font", font);
}

TEST(BinaryIniFile, AllTwelveTypesRoundTripThroughAFile)
{
    TempDir dir;
    const std::string file = (dir / "doc.qvrprj").string();
    {
        // The second argument makes the destructor save, so the file exists only once this scope
        // has ended.
        TvbkBinaryIniFile ini(file, true);
        FillAllTypes(ini);
    }
    ASSERT_TRUE(fs::exists(file));
    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    EXPECT_FALSE(ini.IsTextIni());
    EXPECT_EQ(ini.ReadString("project", "name", ""), "K\xC3\xBChlstelle \xE2\x82\xAC");
    EXPECT_EQ(ini.ReadInteger("Project", "Count", 0), -123456);
    EXPECT_TRUE(ini.ReadBool("Project", "Active", false));
    std::uint8_t raw[8] = {};
    // The buffer is larger than the value; the result is the number of bytes stored, not the room
    // offered.
    EXPECT_EQ(ini.ReadData("Project", "Raw", raw, 8), 4);
    EXPECT_EQ(raw[3], 255);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ini.ReadBinaryStream("Project", "Raw", bytes), 4);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(ini.ReadDate("Project", "Date", 0), 46006.0);
    EXPECT_EQ(ini.ReadTime("Project", "Time", 0), 0.75);
    EXPECT_EQ(ini.ReadDateTime("Project", "Stamp", 0), 46006.5);
    EXPECT_EQ(ini.ReadExtended("Project", "Ext", 0), 1.0 / 3.0);
    EXPECT_EQ(ini.ReadDouble("Project", "Dbl", 0), -2.5e-300);
    EXPECT_EQ(ini.ReadSingle("Project", "Sgl", 0), 0.1f);
    // The old entry must be gone after the read: a stored list with lines replaces the caller's
    // list instead of adding to it.
    TvbkStringList lines{"old"};
    ini.ReadStringList("Project", "Lines", lines);
    EXPECT_EQ(lines, (TvbkStringList{"first", "", "\xC3\xA4 third"}));
    TvbkFontData font;
    font.Size = 99;  // the binary record holds no point size
    ini.ReadFont("Project", "Font", font);
    EXPECT_EQ(font, (TvbkFontData{"Arial", 99, 0x00FF8040, fsBold | fsStrikeOut, 238, -16, TFontPitch::fpVariable}));

    struct Expect {
        const char* key;
        TItemType type;
        size_t size;
    };
    // Sizes follow from the layout. Name is 12 ANSI characters plus a NUL, 13 bytes, though its
    // UTF-8 form is longer. Lines is 7 + 2 + 9 = 18 with CR LF after each line and no NUL.
    const Expect types[] = {
        {"Name", TItemType::itString, 13}, {"Count", TItemType::itInteger, 4}, {"Active", TItemType::itBoolean, 1},
        {"Raw", TItemType::itBinary, 4},   {"Date", TItemType::itDate, 8},     {"Time", TItemType::itTime, 8},
        {"Stamp", TItemType::itDateTime, 8}, {"Ext", TItemType::itExtended, 8}, {"Dbl", TItemType::itDouble, 8},
        {"Sgl", TItemType::itSingle, 4},   {"Lines", TItemType::itStrList, 18}, {"Font", TItemType::itFont, 24},
    };
    for (const auto& e : types) {
        TStoredItem item = StoredItem(ini, e.key);
        EXPECT_EQ(item.Type, static_cast<int>(e.type)) << e.key;
        EXPECT_EQ(item.Value.size(), e.size) << e.key;
    }
    // text in the ANSI code page with its NUL; the list's lines end in CR LF
    EXPECT_EQ(StoredItem(ini, "Name").Value, std::string("K\xFChlstelle \x80", 12) + '\0');
    EXPECT_EQ(StoredItem(ini, "Lines").Value, "first\r\n\r\n\xE4 third\r\n");
    // The record is the height (4 bytes), one byte each for pitch, style and character set, the
    // colour (4) and the name with its 8-byte length: 4 + 3 + 4 + 8 + 5 = 24. Style 0x09 is bold
    // and strike-out combined, and 0xEE is character set 238.
    EXPECT_EQ(StoredItem(ini, "Font").Value,
              U32(static_cast<std::uint32_t>(-16)) + "\x01\x09\xEE" + U32(0x00FF8040) + Name("Arial"));
}

TEST(BinaryIniFile, ByteLayoutOfSmallContainers)
{
    TvbkBinaryIniFile empty(false);
    // An empty container is just a section count of zero, four bytes long.
    EXPECT_EQ(Saved(empty), std::string(4, '\0'));
    TvbkBinaryIniFile reloaded(false);
    EXPECT_TRUE(LoadBytes(reloaded, std::string(4, '\0')));
    TvbkStringList names;
    reloaded.ReadSections(names);
    EXPECT_EQ(names.Count(), 0);

    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("General", "Count", 7);
    ini.WriteString("General", "Empty", "");
    ini.WriteInteger("Second", "A", 1);
    // Sections and keys are saved in the order of their first write, and an empty string still
    // stores its NUL. The sum is 4 + 15 + 4 + 22 + 19 for the count and the first section, then 14
    // + 4 + 18 for the second, 100 bytes in all.
    EXPECT_EQ(Saved(ini), U32(2) + Name("General") + U32(2) + Item("Count", TItemType::itInteger, U32(7)) +
                              Item("Empty", TItemType::itString, std::string(1, '\0')) + Name("Second") + U32(1) +
                              Item("A", TItemType::itInteger, U32(1)));
}

TEST(BinaryIniFile, AppendSectionsGivesTheContainerOfTheSameWritesInOne)
{
    // The writes split over three containers, then appended in order, give
    // the bytes of the same writes into one: new sections behind the
    // present ones, keys of a present section (of any case) written into it
    // with its first type kept.
    const auto first = [](TvbkBinaryIniFile& Ini) {
        Ini.WriteInteger("General", "Count", 7);
        Ini.WriteString("S_0", "Name", "one");
    };
    const auto second = [](TvbkBinaryIniFile& Ini) {
        Ini.WriteString("S_1", "Name", "two");
        Ini.WriteFloat("S_1", "Value", 2.5);
    };
    const auto third = [](TvbkBinaryIniFile& Ini) {
        // This hits the key that the first step wrote as an integer. The append has to act like a
        // write and keep that type, rather than take over the boolean type stored in the source
        // container.
        Ini.WriteBool("general", "COUNT", true);
        Ini.WriteString("General", "Currency", "CHF");
        Ini.WriteString("Last", "Key", "end");
    };
    TvbkBinaryIniFile whole(false);
    first(whole);
    second(whole);
    third(whole);
    TvbkBinaryIniFile joined(false), b(false), c(false);
    first(joined);
    second(b);
    third(c);
    joined.AppendSections(std::move(b));
    joined.AppendSections(std::move(c));
    EXPECT_EQ(Saved(joined), Saved(whole));
    // Appending empties the source, which stays usable and saves as an empty container.
    EXPECT_EQ(Saved(b), std::string(4, '\0'));
    EXPECT_EQ(joined.ReadString("s_1", "name", ""), "two");
    EXPECT_TRUE(joined.ReadBool("General", "Count", false));
    // StoredItem can be used on this container of several sections because General comes first.
    EXPECT_EQ(StoredItem(joined, "Count").Type, static_cast<int>(TItemType::itInteger));
}

TEST(BinaryIniFile, EmptyContainerFileLoadsAsTrueAndZeroLengthAsFalse)
{
    TempDir dir;
    const std::string file = (dir / "empty.ini").string();
    { TvbkBinaryIniFile ini(file, true); }
    // The container was freed without a single write, yet the destructor saved it: the file holds
    // the zero section count.
    EXPECT_EQ(ReadText(file), std::string(4, '\0'));
    TvbkBinaryIniFile ini(false);
    EXPECT_TRUE(ini.LoadFromFile(file));
    WriteText(file, "");
    EXPECT_FALSE(ini.LoadFromFile(file));
    EXPECT_FALSE(ini.LoadFromFile((dir / "missing.ini").string()));
    // The name of the last attempted load is kept even though that load failed.
    EXPECT_EQ(ini.FileName(), (dir / "missing.ini").string());
    // a file that exists but cannot be read raises
    fs::create_directory(dir / "folder.ini");
    EXPECT_THROW(ini.LoadFromFile((dir / "folder.ini").string()), EIniFileError);
}

TEST(BinaryIniFile, TypeAndCaseRules)
{
    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("General", "Count", 300);
    ini.WriteBool("GENERAL", "count", true);  // keeps the key's first type and spelling
    TStoredItem item = StoredItem(ini, "Count");
    EXPECT_EQ(item.Type, static_cast<int>(TItemType::itInteger));
    // The boolean replaced the four bytes of 300 by a single byte, while the type still says
    // integer. That is why ReadInteger, which needs four bytes, falls back to its default below,
    // and ReadDouble, which needs eight, does too.
    EXPECT_EQ(item.Value, "\x01");
    EXPECT_TRUE(ini.ReadBool("general", "COUNT", false));
    // a read wider than the stored value gives the default
    EXPECT_EQ(ini.ReadInteger("general", "COUNT", -1), -1);
    EXPECT_EQ(ini.ReadDouble("general", "COUNT", 2.5), 2.5);

    EXPECT_TRUE(ini.SectionExists("gEnErAl"));
    EXPECT_TRUE(ini.ValueExists("general", "COUNT"));
    EXPECT_FALSE(ini.ValueExists("general", "Other"));
    EXPECT_EQ(ini.ReadString("Missing", "Key", "dflt"), "dflt");

    // Latin-1 letters fold too
    ini.WriteInteger("\xC3\x84nderung", "Gr\xC3\xB6\xC3\x9F" "e", 5);
    // The stored section starts with a capital umlaut and is looked up with the small one, and the
    // key the other way round. The sharp s is the same in both spellings.
    EXPECT_EQ(ini.ReadInteger("\xC3\xA4NDERUNG", "GR\xC3\x96\xC3\x9F" "E", 0), 5);

    TvbkStringList keys{"kept"};
    ini.ReadSection("GENERAL", keys);
    EXPECT_EQ(keys, (TvbkStringList{"kept", "Count"}));  // appends, no clearing
    ini.WriteString("General", "B", "x");
    ini.WriteString("General", "A", "y");
    keys.Clear();
    ini.ReadSection("General", keys);
    // Keys come in the order they were written, not sorted.
    EXPECT_EQ(keys, (TvbkStringList{"Count", "B", "A"}));

    ini.DeleteKey("general", "b");
    ini.DeleteKey("general", "nothing");
    // Deleting a missing key or erasing a missing section is silently accepted.
    ini.EraseSection("nothing");
    keys.Clear();
    ini.ReadSection("General", keys);
    EXPECT_EQ(keys, (TvbkStringList{"Count", "A"}));
    EXPECT_EQ(ini.ReadString("General", "A", ""), "y");  // index still right after the delete
    ini.EraseSection("GENERAL");
    EXPECT_FALSE(ini.SectionExists("General"));
    TvbkStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (TvbkStringList{"\xC3\x84nderung"}));
    // The section moved to the front when General was erased, so this lookup shows that the
    // section index was kept in step.
    EXPECT_EQ(ini.ReadInteger("\xC3\x84nderung", "Gr\xC3\xB6\xC3\x9F" "e", 0), 5);
}

TEST(BinaryIniFile, ReadsKeepTheCallersValuesForMissingOrEmptyValues)
{
    TvbkBinaryIniFile ini(false);
    // An empty list is stored as a value without lines, and a read treats it like a missing key:
    // the caller's list stays.
    ini.WriteStringList("S", "Empty", TvbkStringList{});
    ini.WriteData("S", "NoFont", nullptr, 0);
    TvbkStringList list{"a", "b"};
    ini.ReadStringList("S", "Empty", list);
    ini.ReadStringList("S", "Missing", list);
    EXPECT_EQ(list, (TvbkStringList{"a", "b"}));
    TvbkFontData font{"Tahoma", 8, 1, fsItalic, 0, -11, TFontPitch::fpFixed};
    TvbkFontData before = font;
    ini.ReadFont("S", "NoFont", font);
    ini.ReadFont("S", "Missing", font);
    EXPECT_EQ(font, before);
    std::vector<std::uint8_t> stream{9};
    EXPECT_EQ(ini.ReadBinaryStream("S", "Missing", stream), 0);
    EXPECT_EQ(stream, std::vector<std::uint8_t>{9});
    // a font record whose name runs past its value is not taken
    ini.WriteBinaryStream("S", "Bad", std::vector<std::uint8_t>(19, 0xFF), TItemType::itFont);
    ini.ReadFont("S", "Bad", font);
    EXPECT_EQ(font, before);
}

TEST(BinaryIniFile, CountLimits)
{
    auto sections = [](std::uint32_t n) {
        std::string s = U32(n);
        for (std::uint32_t i = 0; i < n; ++i)
            s += Name("S" + std::to_string(i)) + U32(0);
        return s;
    };
    TvbkBinaryIniFile ok(false);
    EXPECT_TRUE(LoadBytes(ok, sections(100000)));
    EXPECT_TRUE(ok.SectionExists("S99999"));
    TvbkBinaryIniFile tooMany(false);
    std::string bytes = sections(100000);
    // The bytes stay consistent: the count is raised to 100001 and one real section is added. The
    // load can therefore fail only because of the limit, not for lack of data.
    bytes.replace(0, 4, U32(100001));
    bytes += Name("S100000") + U32(0);
    EXPECT_FALSE(LoadBytes(tooMany, bytes));
    TvbkStringList names;
    tooMany.ReadSections(names);
    // The refused load leaves no sections behind.
    EXPECT_EQ(names.Count(), 0);

    std::string items = U32(1) + Name("S") + U32(100000);
    for (int i = 0; i < 100000; ++i)
        items += Item("K" + std::to_string(i), TItemType::itBoolean, "\x01");
    TvbkBinaryIniFile manyItems(false);
    EXPECT_TRUE(LoadBytes(manyItems, items));
    EXPECT_TRUE(manyItems.ReadBool("S", "K99999", false));
    // The item count lies at offset 13, behind the section count (4), the name length (8) and the
    // one-letter name "S" (1).
    items.replace(4 + 8 + 1, 4, U32(100001));
    items += Item("K100000", TItemType::itBoolean, "\x01");
    TvbkBinaryIniFile tooManyItems(false);
    EXPECT_FALSE(LoadBytes(tooManyItems, items));
}

TEST(BinaryIniFile, DamagedStreamsLoadAsFalse)
{
    TvbkBinaryIniFile source(false);
    FillAllTypes(source);
    // With a second section, one of the truncations falls exactly between two sections. The
    // leading count still says 2, so that one has to fail as well.
    source.WriteInteger("Second", "X", 1);
    const std::string good = Saved(source);

    // every truncation
    for (size_t n = 0; n < good.size(); ++n) {
        TvbkBinaryIniFile ini(false);
        EXPECT_FALSE(LoadBytes(ini, good.substr(0, n))) << "length " << n;
    }
    TvbkBinaryIniFile whole(false);
    EXPECT_TRUE(LoadBytes(whole, good));

    const std::string huge = U32(0xFFFFFFF0u);
    // The counts of 90000 are below the accepted limit of 100000, so these cases must fail by
    // running out of data and not by the count check. The sizes near the top of the 32-bit range
    // would overflow a careless end-of-data sum.
    const std::string cases[] = {
        U32(1) + U32(0x7FFFFFFF) + U32(0) + "abc",                               // name past the end
        U32(1) + U32(3) + U32(1) + "abc" + U32(0),                               // 64-bit name length
        U32(1) + U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + "abc" + U32(0),             // negative name length
        U32(1) + Name("S") + U32(1) + Name("K") + huge + "\x03" + "xyz",         // value past the end
        U32(1) + Name("S") + U32(90000) + Item("K", TItemType::itBoolean, "1"),  // items past the end
        U32(90000) + Name("S") + U32(0),                                         // sections past the end
    };
    for (const auto& bytes : cases) {
        TvbkBinaryIniFile ini(false);
        EXPECT_FALSE(LoadBytes(ini, bytes));
        // a stream that cannot tell its length fails as well, reading in chunks
        TForwardOnlyBuf buf(bytes);
        std::istream in(&buf);
        TvbkBinaryIniFile forward(false);
        EXPECT_FALSE(forward.LoadFromStream(in));
    }
}

TEST(BinaryIniFile, DamagedFileLoadsAsFalseAndStaysUnchanged)
{
    TempDir dir;
    const std::string file = (dir / "Compressors.ini").string();
    // The item claims a value of 1000 bytes and the header a second section, but only a few bytes
    // follow.
    const std::string damaged = U32(2) + Name("S") + U32(1) + Name("K") + U32(1000) + "\x00" + "short";
    WriteText(file, damaged);
    {
        TvbkBinaryIniFile ini(false);
        // The container is created without saving on close, so nothing but the load itself could
        // change the file.
        EXPECT_FALSE(ini.LoadFromFile(file));
    }
    EXPECT_EQ(ReadText(file), damaged);
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "Compressors.ini");
}

TEST(BinaryIniFile, LoadAddsToPresentSectionsAndReportsProgress)
{
    TvbkBinaryIniFile source(false);
    source.WriteInteger("A", "X", 1);
    source.WriteInteger("B", "Y", 2);
    const std::string bytes = Saved(source);

    std::vector<std::int32_t> calls;
    // The first callback gets the total before loading and the second a running count. Storing the
    // total negated tells the two apart in one list: two sections give -2, 1, 2. The total covers
    // the stream only, not section Z, which is already present.
    TvbkBinaryIniFile ini(
        false, [&](const void*, std::int32_t total) { calls.push_back(-total); },
        [&](const void*, std::int32_t count) { calls.push_back(count); });
    ini.WriteInteger("Z", "Z", 3);
    ASSERT_TRUE(LoadBytes(ini, bytes));
    EXPECT_EQ(calls, (std::vector<std::int32_t>{-2, 1, 2}));
    TvbkStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, (TvbkStringList{"Z", "A", "B"}));

    TvbkBinaryIniFile throwing(false, nullptr, [](const void*, std::int32_t) { throw std::runtime_error("stop"); });
    // An exception from a progress callback does not reach the caller of the load; it ends the
    // load with false.
    EXPECT_FALSE(LoadBytes(throwing, bytes));

    std::vector<std::int32_t> saveCalls;
    source.OnInitShowSaveProgress = [&](const void*, std::int32_t total) { saveCalls.push_back(-total); };
    source.OnShowSaveProgress = [&](const void*, std::int32_t count) { saveCalls.push_back(count); };
    Saved(source);
    // Saving reports in the same pattern, here through callbacks assigned after construction.
    EXPECT_EQ(saveCalls, (std::vector<std::int32_t>{-2, 1, 2}));
}

TEST(BinaryIniFile, KeepBackupKeepsThePreviousDocumentAsBak)
{
    TempDir dir;
    const std::string file = (dir / "db.ini").string();
    // The first save has nothing to keep.
    {
        TvbkBinaryIniFile ini(file, false);
        ini.KeepBackup();
        ini.WriteInteger("S", "K", 1);
        ini.UpdateFile();
    }
    EXPECT_FALSE(fs::exists(file + ".bak"));
    const std::string first = ReadText(file);
    // Each round saves over the file of the round before, so the backup must equal what was read
    // just beforehand. After k = 3 the document holds 3 and the backup 2.
    for (int k = 2; k <= 3; ++k) {
        const std::string before = ReadText(file);
        TvbkBinaryIniFile ini(file, false);
        ini.KeepBackup();
        ini.WriteInteger("S", "K", k);
        ini.UpdateFile();
        EXPECT_EQ(ReadText(file + ".bak"), before) << k;
        TvbkBinaryIniFile back(false);
        ASSERT_TRUE(back.LoadFromFile(file));
        EXPECT_EQ(back.ReadInteger("S", "K", 0), k);
    }
    // Only one generation is kept: the second backup has replaced the first document.
    EXPECT_NE(ReadText(file + ".bak"), first);
    // A backup that cannot be written fails the save; the document stays.
    const std::string before = ReadText(file);
    fs::remove(file + ".bak");
    fs::create_directory(file + ".bak");
    // A directory with something in it can be neither removed as a plain file nor replaced by one,
    // which forces the backup step to fail.
    fs::create_directory(file + ".bak/blocker");
    {
        TvbkBinaryIniFile ini(file, false);
        ini.KeepBackup();
        ini.WriteInteger("S", "K", 9);
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    }
    EXPECT_EQ(ReadText(file), before);
}

TEST(BinaryIniFile, SaveSequence)
{
    TempDir dir;
    const std::string file = (dir / "doc.qvrprj").string();
    WriteText(file + ".bak", "stale backup");
    WriteText(file + ".part", "stale part");
    WriteText(file, "old document");
    {
        // Nothing is loaded here, so the save replaces the old document whole and also clears away
        // both leftovers.
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("S", "K", 1);
    }
    EXPECT_FALSE(fs::exists(file + ".bak"));
    EXPECT_FALSE(fs::exists(file + ".part"));
    {
        TvbkBinaryIniFile ini(false);
        ASSERT_TRUE(ini.LoadFromFile(file));
        EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    }

    // PreventOverwrite keeps the document; the new content is in the part file
    const std::string before = ReadText(file);
    {
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("S", "K", 2);
        ini.PreventOverwrite();
    }
    EXPECT_EQ(ReadText(file), before);
    TvbkBinaryIniFile part(false);
    ASSERT_TRUE(part.LoadFromFile(file + ".part"));
    EXPECT_EQ(part.ReadInteger("S", "K", 0), 2);

    // an explicit save reports a failed write; the document stays and the
    // destructor does not throw
    fs::remove(file + ".part");
    fs::create_directory(file + ".part");
    // As with the backup, a non-empty directory under the part file's name makes the write fail.
    fs::create_directory(file + ".part/blocker");
    {
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("S", "K", 3);
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    }
    EXPECT_EQ(ReadText(file), before);
    // The failed save must not leave a backup either.
    EXPECT_FALSE(fs::exists(file + ".bak"));

    // without UpdateOnClose nothing is written
    fs::remove_all(file + ".part");
    {
        TvbkBinaryIniFile ini(file, false);
        ini.WriteInteger("S", "K", 4);
    }
    EXPECT_EQ(ReadText(file), before);
    EXPECT_FALSE(fs::exists(file + ".part"));

    // an explicit successful save is not repeated by the destructor
    {
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("S", "K", 5);
        ini.UpdateFile();
        // With the document removed, a second save by the destructor would show up as a new file.
        fs::remove(file);
    }
    EXPECT_FALSE(fs::exists(file));
}

// ---- legacy text files ----

TEST(BinaryIniFile, DetectsLegacyTextFiles)
{
    struct Case {
        const char* content;
        bool text;
    };
    // The first line that is neither blank nor a comment decides, after an optional byte order
    // mark, and it must be a bracketed section header. A semicolon cuts the line before the
    // bracket is looked for: "[General]  ; note" still passes, but "[;]" loses its closing
    // bracket. An empty name is accepted.
    const Case cases[] = {
        {"[General]\r\nCount=3\r\n", true},
        {"\r\n   \r\n; comment\r\n  [General]  ; note\r\nCount=3\r\n", true},
        {"\xEF\xBB\xBF[General]\nCount=3\n", true},
        {"; only a comment\r\n\r\n", false},
        {"[General\r\nCount=3\r\n", false},
        {"Count=3\r\n[General]\r\n", false},
        {"[]\r\n", true},
        {"[;]\r\n", false},
    };
    TempDir dir;
    const std::string file = (dir / "legacy.ini").string();
    for (const auto& c : cases) {
        WriteText(file, c.content);
        TvbkBinaryIniFile ini(false);
        bool loaded = ini.LoadFromFile(file);
        EXPECT_EQ(ini.IsTextIni(), c.text) << c.content;
        // A rejected text is tried as binary, where its first four characters become the section
        // count. "Coun" reads as 0x6E756F43, far above the limit of 100000.
        EXPECT_EQ(loaded, c.text) << c.content;  // the others are no valid binary files either
        EXPECT_EQ(ReadText(file), c.content);
    }
}

TEST(BinaryIniFile, TextModeReadsCopyIntoTheStoreAndLeaveTheFileAlone)
{
    TempDir dir;
    const std::string file = (dir / "legacy.ini").string();
    const std::string content =
        "[General]\r\nCount=3\r\nName=Pack \xE4\r\nFactor=2,75\r\nSmall=0.5\r\nWord=abc\r\nOn=1\r\n"
        "NumLines=2\r\nLines1=one\r\nLines2=two\r\n"
        "F_Name=Arial\r\nF_Size=10\r\nF_Bold=1\r\nF_Color=255\r\n"
        "[Other]\r\nX=1\r\n";
    WriteText(file, content);
    {
        // The separator is a point while the file has both "2,75" and "0.5"; both must be read
        // correctly.
        ScopedDecimalSeparator locale('.');
        TvbkBinaryIniFile ini(file, true);
        ASSERT_TRUE(ini.LoadFromFile(file));
        ASSERT_TRUE(ini.IsTextIni());
        EXPECT_TRUE(ini.SectionExists("general"));
        EXPECT_FALSE(ini.ValueExists("General", "Count"));  // the binary store only
        // The read itself copies the value into the binary store, which is why ValueExists changes
        // its answer on the next line.
        EXPECT_EQ(ini.ReadInteger("general", "count", 0), 3);
        EXPECT_TRUE(ini.ValueExists("General", "Count"));
        EXPECT_EQ(ini.ReadString("General", "Name", ""), "Pack \xC3\xA4");
        EXPECT_EQ(ini.ReadFloat("General", "Factor", 0), 2.75);
        // Text that is no number gives the default, and that default is copied into the store like
        // a real value; the reloaded file has -1 for this key.
        EXPECT_EQ(ini.ReadFloat("General", "Word", -1), -1);
        EXPECT_EQ(ini.ReadSingle("General", "Small", 0), 0.5f);
        EXPECT_TRUE(ini.ReadBool("General", "On", false));
        // The default of a missing key is stored too, so 42 is in the file after the save.
        EXPECT_EQ(ini.ReadInteger("General", "Missing", 42), 42);
        TvbkStringList lines;
        // In text form a list is a count under "Num" plus the key, then numbered lines starting at
        // 1.
        ini.ReadStringList("General", "Lines", lines);
        EXPECT_EQ(lines, (TvbkStringList{"one", "two"}));
        TvbkFontData font{"Tahoma", 8, 0, fsItalic, 1, -13, TFontPitch::fpFixed};
        ini.ReadFont("General", "F", font);
        // Parts without a text key keep the caller's values: italic, character set, height and
        // pitch. Bold, name, size and colour come from the file.
        EXPECT_EQ(font, (TvbkFontData{"Arial", 10, 255, fsBold | fsItalic, 1, -13, TFontPitch::fpFixed}));
        TvbkStringList keys;
        ini.ReadSection("Other", keys);
        EXPECT_EQ(keys, (TvbkStringList{"X"}));
        // The section has to go from the text as well as from the store, since SectionExists also
        // finds sections that exist only in the text.
        ini.EraseSection("Other");
        EXPECT_FALSE(ini.SectionExists("Other"));
        // nothing reaches the disk before the save
        EXPECT_EQ(ReadText(file), content);
    }
    // the save wrote the binary form with every key that was read
    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    EXPECT_FALSE(ini.IsTextIni());
    EXPECT_EQ(ini.ReadInteger("General", "Count", 0), 3);
    EXPECT_EQ(ini.ReadInteger("General", "Missing", 0), 42);
    // The stored type follows the method used for reading, as the text has none: ReadFloat leaves
    // a double, ReadSingle a single.
    EXPECT_EQ(StoredItem(ini, "Factor").Type, static_cast<int>(TItemType::itDouble));
    EXPECT_EQ(ini.ReadDouble("General", "Factor", 0), 2.75);
    EXPECT_EQ(ini.ReadDouble("General", "Word", 0), -1);
    EXPECT_EQ(StoredItem(ini, "Small").Type, static_cast<int>(TItemType::itSingle));
    EXPECT_EQ(ini.ReadSingle("General", "Small", 0), 0.5f);
    EXPECT_FALSE(ini.ValueExists("General", "Unread"));
    EXPECT_FALSE(ini.SectionExists("Other"));
    TvbkFontData font;
    ini.ReadFont("General", "F", font);
    EXPECT_EQ(font.Name, "Arial");
    // The height came from the caller's font during the text read and was saved with the rest of
    // the record.
    EXPECT_EQ(font.Height, -13);
}

TEST(BinaryIniFile, TextExport)
{
    TempDir dir;
    const std::string file = (dir / "export.ini").string();
    // The export goes into an existing file, whose section must survive in front of the new ones.
    WriteText(file, "[Keep]\r\nA=1\r\n");
    ScopedDecimalSeparator locale(',');
    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("General", "Count", 3);
    ini.WriteString("General", "Name", "R744");
    ini.WriteBool("General", "On", true);
    // Raw data has no text form: the expected text has neither a line nor a type note for this
    // key.
    ini.WriteData("General", "Blob", "xyz", 3);
    ini.WriteDouble("General", "D", 2.5);
    ini.WriteSingle("General", "S", 0.5f);
    ini.WriteExtended("General", "E", -1e-7);
    ini.WriteDate("Dates", "D", 46006.0);
    ini.WriteTime("Dates", "T", 0.5);
    ini.WriteDateTime("Dates", "DT", 46006.25);
    ini.WriteStringList("Lists", "L", TvbkStringList{"a", "b"});
    // The size is 0 here, so the exported 12 has to come from the height: 16 pixels at 96 per inch
    // are 16 * 72 / 96 = 12 points. Height, character set and pitch are not written.
    ini.WriteFont("Lists", "F", TvbkFontData{"Arial", 0, 255, fsBold | fsUnderline, 0, -16, TFontPitch::fpDefault});
    ini.SaveToTextIni(file);
    // Numbers use the comma set above, while dates do not depend on it. Day 46006 counts from 30
    // December 1899 and gives 2025-12-15; the fraction .25 is 06:00. The type notes at the end
    // start with a semicolon, so they read as comments.
    EXPECT_EQ(ReadText(file),
              "[Keep]\r\nA=1\r\n"
              "[General]\r\nCount=3\r\nName=R744\r\nOn=1\r\nD=2,5\r\nS=0,5\r\nE=-1e-07\r\n"
              "[Dates]\r\nD=2025-12-15\r\nT=12:00:00\r\nDT=2025-12-15 06:00:00\r\n"
              "[Lists]\r\nNumL=2\r\nL1=a\r\nL2=b\r\n"
              "F_Name=Arial\r\nF_Size=12\r\nF_Bold=1\r\nF_Italic=0\r\nF_UnderLine=1\r\nF_StrikeOut=0\r\n"
              "F_Color=255\r\n"
              ";General=Count=Integer\r\n;General=Name=String\r\n;General=On=Boolean\r\n"
              ";General=D=Double\r\n;General=S=Single\r\n;General=E=Extended\r\n"
              ";Dates=D=Date\r\n;Dates=T=Time\r\n;Dates=DT=DateTime\r\n"
              ";Lists=L=StringList\r\n;Lists=F=Font\r\n");
    // the export reads back through the text mode
    TvbkBinaryIniFile back(false);
    // The file starts with [Keep], so it is recognised as text and read with the same separator
    // still in force.
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.ReadFloat("General", "D", 0), 2.5);
    EXPECT_EQ(back.ReadDate("Dates", "D", 0), 46006.0);
    EXPECT_EQ(back.ReadDateTime("Dates", "DT", 0), 46006.25);
}

}  // namespace
