/*
 * Keeps an ini file in memory as sections of named byte values and stores it in a binary form,
 * while an old text ini is left to the base class. The constructor tells the two apart by the
 * first four bytes, and FOldIni then steers the calls that serve both. Binary writes go through
 * Put and reads through Get or FindItem, with names folded for the lookup and a cursor that
 * remembers the last section and key found. Values carry no type, so a reader must ask for the
 * type that was written. UpdateFile, also called by the destructor, puts the content on disk.
 */
#include "CvbkIniFile.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.IniKeyForms.h"
#include "Zav.Base.StringList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>

namespace {

// Loading refuses a file with more sections than this, or with more keys than this in one section.
constexpr std::uint32_t kMaxIniCount = 100000;
// Four bytes of cipher number, then eight bytes that UpdateFile writes as zero and that loading
// skips.
constexpr size_t kHeaderSize = 12;

std::mutex gPasswordMutex;
// Hands out a reference to the one string shared by the whole process, so the caller must hold
// gPasswordMutex while using it. Being local to the function, the string is constructed on first
// use, whatever the order of static initialisation.
std::string& DefaultPasswordStore()
{
    static std::string value;
    return value;
}

// UTF-8 to UTF-16 code units; bytes that are not valid UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s)
{
    // The lead byte gives the length and the continuation bytes add six bits each: C3 A9 gives (3
    // << 6) | 0x29 = U+00E9. A sequence that fails any check consumes one byte only, so decoding
    // picks up again at the very next byte.
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 || (c & 0xF0) == 0xE0 || (c & 0xF8) == 0xF0) {
            len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
            char32_t v = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            // Tested before the loop so that a sequence cut off by the end of the text is not read
            // past it.
            bool ok = i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char n = static_cast<unsigned char>(s[i + k]);
                ok = (n & 0xC0) == 0x80;
                v = (v << 6) | (n & 0x3F);
            }
            // Smallest code point that needs each length, indexed by len. It rejects overlong
            // forms: C0 80 decodes to 0, below 0x80, and becomes two U+FFFD, one for each byte.
            static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                cp = v;
            else
                len = 1;
        }
        i += len;
        // Code points beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // whose upper ten bits give D83D and lower ten bits DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Appends one code point in one to four bytes; U+20AC, for example, becomes E2 82 AC. Nothing is
// checked here: the caller has to replace surrogates beforehand, as Utf16BytesToUtf8 does.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 code units (little-endian bytes, count units) to UTF-8; unpaired
// surrogates become U+FFFD.
std::string Utf16BytesToUtf8(const std::uint8_t* p, size_t units)
{
    std::string out;
    for (size_t i = 0; i < units; ++i) {
        // Put together from single bytes, so p may point to any address, even an odd one inside
        // the file's bytes.
        char32_t u = static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            char32_t l = static_cast<char32_t>(p[2 * i + 2] | (p[2 * i + 3] << 8));
            if (l >= 0xDC00 && l <= 0xDFFF) {
                // Reverses the split of Utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // U+1F600. The extra ++i skips the low half. When no low half follows, only the
                // high one is replaced and the next unit is decoded on its own.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

// The text of a value: UTF-16 code units up to the first zero unit, within
// the value's bytes.
std::string TextOfValue(const std::vector<std::uint8_t>& v)
{
    // Rounds down, so an odd last byte is ignored and a one-byte value has an empty text.
    size_t units = v.size() / 2;
    size_t n = 0;
    while (n < units && (v[2 * n] | v[2 * n + 1]) != 0)
        ++n;
    return Utf16BytesToUtf8(v.data(), n);
}

// The stored form of a string: UTF-16 little-endian with a closing zero unit, which comes from the
// extra two zero bytes of the vector. "A" takes four bytes, 41 00 00 00, and an empty string two.
std::vector<std::uint8_t> ValueOfText(const std::string& utf8)
{
    std::u16string u = Utf8ToUtf16(utf8);
    std::vector<std::uint8_t> v((u.size() + 1) * 2, 0);
    for (size_t i = 0; i < u.size(); ++i) {
        v[2 * i] = static_cast<std::uint8_t>(u[i] & 0xFF);
        v[2 * i + 1] = static_cast<std::uint8_t>(u[i] >> 8);
    }
    return v;
}

// Lowest byte first: 0x0102 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A name is its length in UTF-16 units, a zero where Name expects the high half of that length,
// and the units without a closing zero. "Ab" thus takes 4 + 4 + 4 = 12 bytes.
void PutName(std::string& out, const std::string& utf8)
{
    std::u16string u = Utf8ToUtf16(utf8);
    PutU32(out, static_cast<std::uint32_t>(u.size()));
    PutU32(out, 0);
    for (char16_t c : u) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
}

// Reads the body of a file with every length checked against the bytes
// that remain.
class TBodyReader {
public:
    // Keeps a reference, so bytes must outlive the reader. pos must not exceed the size, or
    // Remaining would wrap round to a huge number; LoadBinary tests the size first for this
    // reason.
    TBodyReader(const std::string& bytes, size_t pos) : FBytes(bytes), FPos(pos) {}
    size_t Remaining() const { return FBytes.size() - FPos; }
    bool U32(std::uint32_t& v)
    {
        if (Remaining() < 4)
            return false;
        // Copied rather than read through a pointer, since names and values of any length leave
        // FPos unaligned.
        std::memcpy(&v, FBytes.data() + FPos, 4);  // little-endian host
        FPos += 4;
        return true;
    }
    bool Name(std::string& name)
    {
        std::uint32_t low, high;
        // Halving the remainder instead of doubling low keeps the comparison free of overflow. The
        // two numbers are already consumed when this fails, so a caller has to give up on the file
        // rather than try again.
        if (!U32(low) || !U32(high) || high != 0 || low > Remaining() / 2)
            return false;
        name = Utf16BytesToUtf8(reinterpret_cast<const std::uint8_t*>(FBytes.data()) + FPos, low);
        FPos += 2 * static_cast<size_t>(low);
        return true;
    }
    bool Block(std::vector<std::uint8_t>& v, std::uint32_t size)
    {
        // Compared before the assignment, so a wrong size in the file cannot cause a large
        // allocation.
        if (size > Remaining())
            return false;
        v.assign(FBytes.begin() + static_cast<std::ptrdiff_t>(FPos),
                 FBytes.begin() + static_cast<std::ptrdiff_t>(FPos + size));
        FPos += size;
        return true;
    }

private:
    const std::string& FBytes;
    size_t FPos;
};

// Spaces, control characters and the empty text count as blank. The cast makes UTF-8 bytes from
// 0x80 up compare as large numbers; as a signed char they would be negative and pass for blank.
bool IsBlank(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

}  // namespace

// Numbers are copied between memory and file in the host's byte order, in the constructor, in
// TBodyReader and in the typed reads and writes, so another byte order would need conversions
// there.
static_assert(std::endian::native == std::endian::little, "the ini files are little-endian");

// Returns a copy made under the lock, so the caller's string is not affected by a later
// SetDefaultPassword.
std::string TvbkIniFile::DefaultPassword()
{
    std::lock_guard<std::mutex> lock(gPasswordMutex);
    return DefaultPasswordStore();
}

void TvbkIniFile::SetDefaultPassword(const std::string& Value)
{
    std::lock_guard<std::mutex> lock(gPasswordMutex);
    DefaultPasswordStore() = Value;
}

// Rebuilds the map from folded name to position, which is needed after an erase has moved the
// later items down. emplace does not overwrite, so of two keys with the same folded name the first
// is the one found, just as after loading.
void TvbkIniFile::TSection::Reindex()
{
    FIndex.clear();
    for (size_t i = 0; i < FItems.size(); ++i)
        FIndex.emplace(vbkIniFoldName(FItems[i].first), i);
}

TvbkIniFile::TvbkIniFile(const std::string& FileName) : TvbkSafeIniFile(FileName), FPassword(DefaultPassword())
{
    std::error_code ec;
    // A missing or empty file is no error: the object starts without sections.
    if (FileName.empty() || !std::filesystem::exists(FileName, ec))
        return;
    std::string bytes = vbkReadFileBytes(FileName);
    if (bytes.empty())
        return;
    if (bytes.size() < 4) {
        // too short for a header: an old text file
        Error = true;
    } else {
        std::int32_t cipher;
        std::memcpy(&cipher, bytes.data(), 4);
        // The signed reading separates the forms. A text starting with "[Sec" gives 0x6365535B,
        // far above 0xFFFF, while the 0xFFFFFFFF written by UpdateFile gives -1 and goes on to
        // LoadBinary.
        if (cipher > 0xFFFF) {
            // printable text in the first four bytes: an old text ini
            Error = true;
        } else if (cipher > 0) {
            // an enciphered body: no cipher is built in to read it
            Error = true;
            // Marks the content as neither binary nor text, so that FOldIni stays false below and
            // the base class is not asked to serve it.
            FUnreadable = true;
        } else {
            FCryptation = false;
            if (!LoadBinary(bytes)) {
                // A failed load may already have added sections, which are dropped so that a
                // damaged file shows either its whole content or none.
                FSections.clear();
                FSectionIndex.clear();
                Error = true;
                FUnreadable = true;
            }
        }
    }
    // Error alone covers both cases; only an error without FUnreadable means a text ini.
    FOldIni = Error && !FUnreadable;
    ForgetCurrent();
}

// Saves without being asked, whether or not anything changed, except for a read-only object or one
// whose load set Error. That exception keeps a file that could not be read from being overwritten
// with empty content here.
TvbkIniFile::~TvbkIniFile()
{
    if (FReadOnly || Error)
        return;
    // An exception leaving a destructor would end the program. This also swallows the one
    // UpdateFile raises for an empty file name.
    try {
        UpdateFile();
    } catch (...) {
        // the previous file stays as it was
    }
}

// Reads what Body writes and returns false at the first length that does not fit, leaving the
// sections read so far for the constructor to discard. Bytes after the last section are ignored.
bool TvbkIniFile::LoadBinary(const std::string& bytes)
{
    if (bytes.size() < kHeaderSize)
        return false;
    TBodyReader r(bytes, kHeaderSize);
    std::uint32_t count;
    // A section takes at least 12 bytes: 8 for the length of its name and 4 for its key count.
    // With 30 bytes left, a count above 2 is therefore refused before anything is created.
    if (!r.U32(count) || count > kMaxIniCount || count > r.Remaining() / 12)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::uint32_t items;
        // The same bound holds for keys: 8 bytes for the name's length and 4 for the value's size.
        if (!r.Name(name) || !r.U32(items) || items > kMaxIniCount || items > r.Remaining() / 12)
            return false;
        FSections.emplace_back(name, std::make_unique<TSection>());
        // With a repeated name, emplace keeps the first position. The later section stays in
        // FSections and is written back, but lookups do not find it.
        FSectionIndex.emplace(vbkIniFoldName(name), FSections.size() - 1);
        TSection& sec = *FSections.back().second;
        for (std::uint32_t k = 0; k < items; ++k) {
            std::string key;
            std::uint32_t size;
            TBytes value;
            if (!r.Name(key) || !r.U32(size) || !r.Block(value, size))
                return false;
            sec.FItems.emplace_back(key, std::move(value));
            sec.FIndex.emplace(vbkIniFoldName(key), sec.FItems.size() - 1);
        }
    }
    return true;
}

// Resets the cursor. It holds positions in the vectors, so any erase has to call this, or the next
// lookup of the same name would return a neighbour. The const reads move the cursor too, so
// threads sharing one object need a lock of their own.
void TvbkIniFile::ForgetCurrent() const
{
    FSectionIndexCur = -1;
    FCurrentSectionName.clear();
    FItemIndex = -1;
    FCurrentItemName.clear();
}

// Tries the cursor first, then the index, and moves the cursor on a hit. A miss returns nullptr
// and leaves the cursor on the section found before, which is still valid.
const TvbkIniFile::TSection* TvbkIniFile::FindSection(const std::string& Section) const
{
    std::string folded = vbkIniFoldName(Section);
    if (FSectionIndexCur >= 0 && folded == FCurrentSectionName)
        return FSections[static_cast<size_t>(FSectionIndexCur)].second.get();
    auto it = FSectionIndex.find(folded);
    if (it == FSectionIndex.end())
        return nullptr;
    FSectionIndexCur = static_cast<std::int32_t>(it->second);
    FCurrentSectionName = std::move(folded);
    // The item position counts within the section just left, so it must not be carried over to the
    // new one.
    FItemIndex = -1;
    FCurrentItemName.clear();
    return FSections[it->second].second.get();
}

// Looks the key up within its section, again with the cursor first. FindSection has to run before
// the cursor is compared, because it clears the item position when the section changes. The
// returned pointer lasts only until a key is added to or erased from that section.
const TvbkIniFile::TBytes* TvbkIniFile::FindItem(const std::string& Section, const std::string& Ident) const
{
    const TSection* sec = FindSection(Section);
    if (!sec)
        return nullptr;
    std::string folded = vbkIniFoldName(Ident);
    if (FItemIndex >= 0 && folded == FCurrentItemName)
        return &sec->FItems[static_cast<size_t>(FItemIndex)].second;
    auto it = sec->FIndex.find(folded);
    if (it == sec->FIndex.end())
        return nullptr;
    FItemIndex = static_cast<std::int32_t>(it->second);
    FCurrentItemName = std::move(folded);
    return &sec->FItems[it->second].second;
}

// Stores a copy of the bytes and creates the section and the key where they are missing, at the
// end of their lists. An existing value is replaced whole, even by one of another size, and its
// names keep the spelling they were first written with.
void TvbkIniFile::Put(const std::string& Section, const std::string& Ident, const void* Bytes, size_t Size)
{
    if (!FindSection(Section)) {
        FSections.emplace_back(Section, std::make_unique<TSection>());
        FSectionIndex.emplace(vbkIniFoldName(Section), FSections.size() - 1);
        FSectionIndexCur = static_cast<std::int32_t>(FSections.size() - 1);
        FCurrentSectionName = vbkIniFoldName(Section);
        FItemIndex = -1;
        FCurrentItemName.clear();
    }
    // Valid on both paths: FindSection has set the position on a hit, and the block above has set
    // it for a new section.
    TSection& sec = *FSections[static_cast<size_t>(FSectionIndexCur)].second;
    // FindItem is const for the sake of the reads; this object is not, so its value may be
    // changed.
    TBytes* item = const_cast<TBytes*>(FindItem(Section, Ident));
    if (!item) {
        sec.FItems.emplace_back(Ident, TBytes{});
        sec.FIndex.emplace(vbkIniFoldName(Ident), sec.FItems.size() - 1);
        FItemIndex = static_cast<std::int32_t>(sec.FItems.size() - 1);
        FCurrentItemName = vbkIniFoldName(Ident);
        item = &sec.FItems.back().second;
    }
    const auto* p = static_cast<const std::uint8_t*>(Bytes);
    item->assign(p, p + Size);
}

// Copies the first sizeof(T) bytes and fails on a shorter value, leaving Value unset. Longer
// values are accepted: an integer read of a stored double 1.0 gets its low four bytes and returns
// 0, while a double read of a stored integer fails and gives the default.
template <class T>
bool TvbkIniFile::Get(const std::string& Section, const std::string& Ident, T& Value) const
{
    const TBytes* item = FindItem(Section, Ident);
    if (!item || item->size() < sizeof(T))
        return false;
    std::memcpy(&Value, item->data(), sizeof(T));
    return true;
}

// ---- the store's reads ----

std::string TvbkIniFile::StoreReadString(const std::string& Section, const std::string& Ident,
                                         const std::string& Default) const
{
    const TBytes* item = FindItem(Section, Ident);
    return item ? TextOfValue(*item) : Default;
}

std::int32_t TvbkIniFile::StoreReadInteger(const std::string& Section, const std::string& Ident,
                                           std::int32_t Default) const
{
    std::int32_t v;
    return Get(Section, Ident, v) ? v : Default;
}

// Looks at the first byte only, so an integer 256, stored as 00 01 00 00, reads as false.
bool TvbkIniFile::StoreReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
    std::uint8_t v;
    return Get(Section, Ident, v) ? v != 0 : Default;
}

// Lists the keys in stored order. The list is cleared first, so an unknown section yields an empty
// one.
void TvbkIniFile::StoreReadSection(const std::string& Section, TvbkStringList& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    if (const TSection* sec = FindSection(Section))
        for (const auto& item : sec->FItems)
            Strings.Add(item.first);
    Strings.EndUpdate();
}

// ---- typed access ----

std::string TvbkIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const
{
    return FOldIni ? TvbkSafeIniFile::ReadString(Section, Ident, Default)
                   : StoreReadString(Section, Ident, Default);
}

void TvbkIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (FOldIni) {
        TvbkSafeIniFile::WriteString(Section, Ident, Value);
        return;
    }
    TBytes v = ValueOfText(Value);
    Put(Section, Ident, v.data(), v.size());
}

std::int32_t TvbkIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                      std::int32_t Default) const
{
    return FOldIni ? TvbkSafeIniFile::ReadInteger(Section, Ident, Default)
                   : StoreReadInteger(Section, Ident, Default);
}

void TvbkIniFile::WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value)
{
    if (FOldIni)
        TvbkSafeIniFile::WriteInteger(Section, Ident, Value);
    else
        Put(Section, Ident, &Value, 4);
}

bool TvbkIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
    return FOldIni ? TvbkSafeIniFile::ReadBool(Section, Ident, Default) : StoreReadBool(Section, Ident, Default);
}

void TvbkIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    if (FOldIni) {
        TvbkSafeIniFile::WriteBool(Section, Ident, Value);
        return;
    }
    std::uint8_t b = Value ? 1 : 0;
    Put(Section, Ident, &b, 1);
}

double TvbkIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) const
{
    if (FOldIni)
        return TvbkSafeIniFile::ReadFloat(Section, Ident, Default);
    double v;
    return Get(Section, Ident, v) ? v : Default;
}

void TvbkIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
    if (FOldIni)
        TvbkSafeIniFile::WriteFloat(Section, Ident, Value);
    else
        Put(Section, Ident, &Value, 8);
}

// Dates and times go through the double accessors in both forms.
TDateTime TvbkIniFile::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) const
{
    return ReadFloat(Section, Ident, Default);
}

TDateTime TvbkIniFile::ReadDateTime(const std::string& Section, const std::string& Ident,
                                    TDateTime Default) const
{
    return ReadFloat(Section, Ident, Default);
}

TDateTime TvbkIniFile::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) const
{
    return ReadFloat(Section, Ident, Default);
}

void TvbkIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteFloat(Section, Ident, Value);
}

void TvbkIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteFloat(Section, Ident, Value);
}

void TvbkIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteFloat(Section, Ident, Value);
}

// In the binary form this is the same eight bytes as WriteFloat stores, so either pair reads the
// other's values.
double TvbkIniFile::ReadExtended(const std::string& Section, const std::string& Ident, double Default) const
{
    double v;
    return Get(Section, Ident, v) ? v : Default;
}

void TvbkIniFile::WriteExtended(const std::string& Section, const std::string& Ident, double Value)
{
    Put(Section, Ident, &Value, 8);
}

float TvbkIniFile::ReadSingle(const std::string& Section, const std::string& Ident, float Default) const
{
    float v;
    return Get(Section, Ident, v) ? v : Default;
}

void TvbkIniFile::WriteSingle(const std::string& Section, const std::string& Ident, float Value)
{
    Put(Section, Ident, &Value, 4);
}

// Returns the number of bytes. Zero can mean two things: a missing key, which leaves Value as it
// was, or an empty value, which empties it.
std::int32_t TvbkIniFile::ReadBinaryStream(const std::string& Section, const std::string& Ident,
                                           std::vector<std::uint8_t>& Value) const
{
    const TBytes* item = FindItem(Section, Ident);
    if (!item)
        return 0;
    Value = *item;
    return static_cast<std::int32_t>(Value.size());
}

void TvbkIniFile::WriteBinaryStream(const std::string& Section, const std::string& Ident,
                                    const std::vector<std::uint8_t>& Value)
{
    Put(Section, Ident, Value.data(), Value.size());
}

// Copies at most BufferSize bytes and returns how many were copied, not the size of the value: a
// value of 10 bytes read into a buffer of 4 returns 4.
std::int32_t TvbkIniFile::ReadData(const std::string& Section, const std::string& Ident, void* Buffer,
                                   std::int32_t BufferSize) const
{
    const TBytes* item = FindItem(Section, Ident);
    if (!item || BufferSize <= 0)
        return 0;
    size_t n = std::min(item->size(), static_cast<size_t>(BufferSize));
    if (n > 0)
        std::memcpy(Buffer, item->data(), n);
    return static_cast<std::int32_t>(n);
}

std::int32_t TvbkIniFile::WriteData(const std::string& Section, const std::string& Ident, const void* Buffer,
                                    std::int32_t Count)
{
    // A negative count would turn into a huge size in the cast below; it stores an empty value
    // instead.
    if (Count < 0)
        Count = 0;
    Put(Section, Ident, Buffer, static_cast<size_t>(Count));
    return Count;
}

void TvbkIniFile::ReadStringList(const std::string& ASection, const std::string& aKey, TvbkStringList& AList) const
{
    if (FOldIni) {
        TvbkSafeIniFile::ReadStringList(ASection, aKey, AList);
        return;
    }
    const TBytes* item = FindItem(ASection, aKey);
    // A missing or empty value leaves the caller's list untouched, so what it held before serves
    // as the default.
    if (!item || item->empty())
        return;
    AList.BeginUpdate();
    AList.SetText(AnsiToUtf8(std::string(item->begin(), item->end())));
    AList.EndUpdate();
}

void TvbkIniFile::WriteStringList(const std::string& ASection, const std::string& aKey, const TvbkStringList& AList)
{
    if (FOldIni) {
        TvbkSafeIniFile::WriteStringList(ASection, aKey, AList);
        return;
    }
    // Lists are kept as text in the ANSI code page without a closing zero, unlike the UTF-16 of
    // WriteString, so a list has to be read back with ReadStringList.
    std::string ansi = Utf8ToAnsi(AList.Text());
    Put(ASection, aKey, ansi.data(), ansi.size());
}

// A font is spread over ten keys made of aKey and a suffix, such as Title_FB for bold. The
// arguments serve as the defaults, so a missing key leaves its field alone. In a text ini the
// charset, height and pitch are not read and stay as passed.
void TvbkIniFile::ReadFont(const std::string& aSection, const std::string& aKey, std::string& AName,
                           std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle, std::uint8_t& ACharset,
                           std::int32_t& AHeight, TFontPitch& APitch) const
{
    if (FOldIni) {
        TvbkSafeIniFile::ReadFont(aSection, aKey, AName, ASize, AColor, AStyle);
        return;
    }
    ACharset = static_cast<std::uint8_t>(ReadInteger(aSection, aKey + "_FCH", ACharset));
    AColor = ReadInteger(aSection, aKey + "_FCO", AColor);
    AHeight = ReadInteger(aSection, aKey + "_FH", AHeight);
    AName = ReadString(aSection, aKey + "_FN", AName);
    APitch = static_cast<TFontPitch>(ReadInteger(aSection, aKey + "_FP", static_cast<std::int32_t>(APitch)));
    ASize = ReadInteger(aSection, aKey + "_FS", ASize);
    // Reads one style flag with its present state as the default, then sets or clears only that
    // bit, so the four calls do not disturb each other.
    auto bit = [&](const char* suffix, TFontStyles b) {
        bool set = ReadBool(aSection, aKey + suffix, (AStyle & b) != 0);
        AStyle = set ? static_cast<TFontStyles>(AStyle | b) : static_cast<TFontStyles>(AStyle & ~b);
    };
    bit("_FB", fsBold);
    bit("_FI", fsItalic);
    bit("_FU", fsUnderline);
    bit("_FO", fsStrikeOut);
}

void TvbkIniFile::WriteFont(const std::string& aSection, const std::string& aKey, const std::string& AName,
                            std::int32_t ASize, TColor AColor, TFontStyles AStyle, std::uint8_t ACharset,
                            std::int32_t AHeight, TFontPitch APitch)
{
    if (FOldIni) {
        TvbkSafeIniFile::WriteFont(aSection, aKey, AName, ASize, AColor, AStyle);
        return;
    }
    WriteInteger(aSection, aKey + "_FCH", ACharset);
    WriteInteger(aSection, aKey + "_FCO", AColor);
    WriteInteger(aSection, aKey + "_FH", AHeight);
    WriteString(aSection, aKey + "_FN", AName);
    WriteInteger(aSection, aKey + "_FP", static_cast<std::int32_t>(APitch));
    WriteInteger(aSection, aKey + "_FS", ASize);
    WriteBool(aSection, aKey + "_FB", (AStyle & fsBold) != 0);
    WriteBool(aSection, aKey + "_FI", (AStyle & fsItalic) != 0);
    WriteBool(aSection, aKey + "_FU", (AStyle & fsUnderline) != 0);
    WriteBool(aSection, aKey + "_FO", (AStyle & fsStrikeOut) != 0);
}

void TvbkIniFile::ReadFont(const std::string& aSection, const std::string& aKey, TvbkFontData& AFont) const
{
    ReadFont(aSection, aKey, AFont.Name, AFont.Size, AFont.Color, AFont.Style, AFont.Charset, AFont.Height,
             AFont.Pitch);
}

void TvbkIniFile::WriteFont(const std::string& aSection, const std::string& aKey, const TvbkFontData& AFont)
{
    WriteFont(aSection, aKey, AFont.Name, AFont.Size, AFont.Color, AFont.Style, AFont.Charset, AFont.Height,
              AFont.Pitch);
}

// ---- structure ----

bool TvbkIniFile::SectionExists(const std::string& Section) const
{
    if (FOldIni)
        return TvbkSafeIniFile::SectionExists(Section);
    return FindSection(Section) != nullptr;
}

bool TvbkIniFile::ValueExists(const std::string& Section, const std::string& Ident) const
{
    return FindItem(Section, Ident) != nullptr;
}

void TvbkIniFile::ReadSection(const std::string& Section, TvbkStringList& Strings) const
{
    if (FOldIni)
        TvbkSafeIniFile::ReadSection(Section, Strings);
    else
        StoreReadSection(Section, Strings);
}

void TvbkIniFile::ReadSections(TvbkStringList& Strings) const
{
    if (FOldIni) {
        TvbkSafeIniFile::ReadSections(Strings);
        return;
    }
    Strings.BeginUpdate();
    Strings.Clear();
    for (const auto& s : FSections)
        Strings.Add(s.first);
    Strings.EndUpdate();
}

// Erases by position and then indexes the names afresh, because the sections behind move down:
// after erasing position 1, the section at 2 sits at 1. If the erased name was repeated, the next
// section of that name is now the one found.
void TvbkIniFile::EraseSection(const std::string& Section)
{
    if (FOldIni) {
        TvbkSafeIniFile::EraseSection(Section);
        return;
    }
    auto it = FSectionIndex.find(vbkIniFoldName(Section));
    if (it == FSectionIndex.end())
        return;
    FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(it->second));
    FSectionIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.emplace(vbkIniFoldName(FSections[i].first), i);
    ForgetCurrent();
}

// Removes one key and does nothing if it or its section is missing. A section that loses its last
// key remains, empty.
void TvbkIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    if (FOldIni) {
        TvbkSafeIniFile::DeleteKey(Section, Ident);
        return;
    }
    auto it = FSectionIndex.find(vbkIniFoldName(Section));
    if (it == FSectionIndex.end())
        return;
    TSection& sec = *FSections[it->second].second;
    auto k = sec.FIndex.find(vbkIniFoldName(Ident));
    if (k == sec.FIndex.end())
        return;
    sec.FItems.erase(sec.FItems.begin() + static_cast<std::ptrdiff_t>(k->second));
    sec.Reindex();
    ForgetCurrent();
}

// ---- saving ----

std::string TvbkIniFile::Body() const
{
    // Must match LoadBinary field by field. One section "A" with one integer key "B" takes 4 + 10
    // + 4 + 10 + 4 + 4 = 36 bytes: section count, name, key count, key name, size, value.
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(FSections.size()));
    for (const auto& [name, sec] : FSections) {
        PutName(out, name);
        PutU32(out, static_cast<std::uint32_t>(sec->FItems.size()));
        for (const auto& [key, value] : sec->FItems) {
            PutName(out, key);
            PutU32(out, static_cast<std::uint32_t>(value.size()));
            out.append(reinterpret_cast<const char*>(value.data()), value.size());
        }
    }
    return out;
}

void TvbkIniFile::UpdateFile()
{
    if (FOldIni) {
        TvbkSafeIniFile::UpdateFile();
        return;
    }
    if (FileName().empty())
        throw EIniFileError("An ini file without a file name cannot be written");
    // No cipher is built in, so the body is always written plain, with
    // Cryptation set or not.
    std::string file;
    // Reads back as -1 in the constructor, which takes a number of zero or less for a plain body.
    PutU32(file, 0xFFFFFFFFu);
    file.append(8, '\0');
    file += Body();
    vbkReplaceFileContents(FileName(), file);
}

// Exports the binary content as a text ini. Since values have no type, the size decides the main
// entry, and other possible readings are added under suffixed keys. The string "A" has four bytes,
// so it appears as the integer 65, with its text under "_str".
void TvbkIniFile::SaveToTextIni(const std::string& FileName)
{
    ForgetCurrent();
    TvbkMemIniFile ini(FileName);
    // Drops whatever an existing file of that name held, so that no old keys survive in the
    // export.
    ini.Clear();
    for (const auto& [section, sec] : FSections) {
        for (const auto& [key, v] : sec->FItems) {
            std::string text = TextOfValue(v);
            if (v.size() == 1) {
                ini.WriteBool(section, key, v[0] != 0);
                if (!IsBlank(text))
                    ini.WriteString(section, key + "_str", text);
            } else if (v.size() == 4) {
                std::int32_t i;
                float f;
                std::memcpy(&i, v.data(), 4);
                std::memcpy(&f, v.data(), 4);
                ini.WriteInteger(section, key, i);
                // The limit lies far below the smallest float, about 1.4e-45, so only zero,
                // infinities and NaN are left out.
                if (std::isfinite(f) && std::fabs(f) > 1e-300)
                    ini.WriteFloat(section, key + "_float", static_cast<double>(f));
                if (!IsBlank(text))
                    ini.WriteString(section, key + "_str", text);
            } else if (v.size() == 8) {
                double d;
                std::memcpy(&d, v.data(), 8);
                ini.WriteFloat(section, key, d);
                if (!IsBlank(text))
                    ini.WriteString(section, key + "_str", text);
            } else {
                TvbkStringList list;
                list.SetText(AnsiToUtf8(std::string(v.begin(), v.end())));
                // Two or more lines are taken for a string list and written as separate keys;
                // anything else is written as UTF-16 text.
                if (list.Count() >= 2)
                    vbkIniWriteStringListKeys(ini, section, key, list);
                else
                    ini.WriteString(section, key, text);
            }
        }
    }
    ini.UpdateFile();
}
