/*
 * Keeps typed values under section and key names in memory and loads and saves them as one
 * length-prefixed binary stream. LoadFromFile judges by the start of the file whether it is a text
 * ini. If so, FTextIni answers the typed reads, and each of these also stores its value as a
 * binary item, so that a later save includes it. Names are looked up folded, through one index for
 * the sections and one per section for its items. The last section and item found are cached by
 * position, so code that removes entries must call ForgetCurrent.
 */
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.ReplacingWriter.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.IniKeyForms.h"
#include "Zav.Base.LocaleFormat.h"


#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kMaxCount = 100000;
constexpr size_t kReadChunk = 1 << 20;
// The bytes at the start of a file that decide whether it is a text ini.
constexpr size_t kTextIniProbeBytes = 64 * 1024;

// Reads the fields of a container stream. When the stream can tell its
// length, every length is checked against the bytes that remain before
// anything is allocated; values are read in chunks in any case, so a size
// field that lies cannot make the reader allocate more than the stream
// holds.
class TContainerReader {
public:
    // Measures the stream by seeking to its end and back. If it cannot seek, FRemaining stays
    // empty and the end shows up as a short read in Bytes. The final clear removes the error state
    // a failed probe leaves, which would otherwise make every later read fail.
    explicit TContainerReader(std::istream& s) : FStream(s)
    {
        std::istream::pos_type here = s.tellg();
        if (here != std::istream::pos_type(-1)) {
            s.seekg(0, std::ios::end);
            std::istream::pos_type end = s.tellg();
            s.seekg(here);
            if (end != std::istream::pos_type(-1) && s && end >= here)
                FRemaining = static_cast<std::uint64_t>(end - here);
        }
        s.clear();
    }

    bool Fits(std::uint64_t n) const { return !FRemaining || n <= *FRemaining; }
    // Nothing left behind the bytes read (a stream of unknown length: true
    // when it ends here).
    bool AtEnd()
    {
        if (FRemaining)
            return *FRemaining == 0;
        return FStream.peek() == std::char_traits<char>::eof();
    }

    bool Bytes(void* p, size_t n)
    {
        if (!Fits(n))
            return false;
        FStream.read(static_cast<char*>(p), static_cast<std::streamsize>(n));
        // A short read counts as failure, and FRemaining is reduced only after a full one.
        if (static_cast<size_t>(FStream.gcount()) != n)
            return false;
        if (FRemaining)
            *FRemaining -= n;
        return true;
    }

    bool U32(std::uint32_t& v)
    {
        unsigned char b[4];
        if (!Bytes(b, 4))
            return false;
        // Built from single bytes, low byte first, so the result does not depend on the machine's
        // byte order: 10 01 00 00 is 272. The widening casts keep the shift by 24 out of the sign
        // bit of an int.
        v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        return true;
    }

    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }

    template <class Container>
    bool Block(Container& out, std::uint64_t n)
    {
        if (!Fits(n))
            return false;
        out.clear();
        // Grows the target by one chunk at a time and stops at the first short read. 2.5 MB take
        // two steps of 1 MB and one of 0.5 MB. On failure out holds a partial block, which the
        // callers discard.
        while (out.size() < n) {
            size_t step = static_cast<size_t>(std::min<std::uint64_t>(kReadChunk, n - out.size()));
            size_t old = out.size();
            out.resize(old + step);
            if (!Bytes(out.data() + old, step))
                return false;
        }
        return true;
    }

    // int64 length (the writer widens a 32-bit length: the upper half is
    // zero), then the ANSI bytes.
    bool Name(std::string& name)
    {
        std::uint32_t low, high;
        if (!U32(low) || !U32(high))
            return false;
        if (high != 0 || low > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        std::string ansi;
        if (!Block(ansi, low))
            return false;
        name = AnsiToUtf8(ansi);
        return true;
    }

private:
    std::istream& FStream;
    std::optional<std::uint64_t> FRemaining;
};

void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutI32(std::string& out, std::int32_t v)
{
    PutU32(out, static_cast<std::uint32_t>(v));
}

// Writes what TContainerReader::Name reads. The length is taken after the conversion, because the
// UTF-8 text in memory can be longer than its ANSI form: "Äb" is three bytes in memory but is
// stored with the length 2, four zero bytes, and then C4 62.
void PutName(std::string& out, const std::string& utf8)
{
    std::string ansi = Utf8ToAnsi(utf8);
    PutU32(out, static_cast<std::uint32_t>(ansi.size()));
    PutU32(out, 0);
    out += ansi;
}

// Reads four bytes without a check of its own; callers test the size of the value first.
std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IsLineTrim(char c)
{
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // accented letters would be trimmed like blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimLine(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsLineTrim(s[b]))
        ++b;
    while (e > b && IsLineTrim(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// A text ini starts, after blank lines and ";" comments, with a line
// "[name]" (a comment after it allowed).
bool LooksLikeTextIni(std::istream& whole)
{
    // Only the first bytes decide: a file without line breaks (a file of
    // zeros) is never read as one line.
    std::string head(kTextIniProbeBytes, '\0');
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(whole.gcount()));
    whole.clear();
    std::istringstream in(std::move(head));
    std::string line;
    std::string_view examined;
    bool first = true;
    // A UTF-8 byte-order mark in front of the first line is not part of it.
    char bom[3];
    in.read(bom, 3);
    // Anything but a complete byte-order mark belongs to the text, so the stream goes back to the
    // start. The clear comes first because a text shorter than three bytes has already set the
    // fail state.
    if (!(in.gcount() == 3 && std::memcmp(bom, "\xEF\xBB\xBF", 3) == 0)) {
        in.clear();
        in.seekg(0);
    }
    while (true) {
        if (!std::getline(in, line)) {
            if (first)
                return false;
            break;
        }
        first = false;
        // a lone CR also ends a line
        size_t cr = line.find('\r');
        // getline splits at line feeds only, so one line here may hold several that end in a lone
        // CR. Blank lines and comments are dropped from the front until a deciding line is found:
        // ";x\r[A]\rk=1" becomes "[A]\rk=1" and is then cut to "[A]". A CR at the very end belongs
        // to a CR LF pair and is left to TrimLine.
        while (cr != std::string::npos && cr + 1 < line.size()) {
            std::string_view part = TrimLine(std::string_view(line).substr(0, cr));
            if (!part.empty() && part.front() != ';') {
                line.resize(cr);
                break;
            }
            line.erase(0, cr + 1);
            cr = line.find('\r');
        }
        examined = TrimLine(line);
        if (!examined.empty() && examined.front() != ';')
            break;
    }
    if (examined.empty() || examined.front() != '[')
        return false;
    // "[Main] ; note" is cut to "[Main]" and accepted, while "[Main]x" is refused because it does
    // not end in "]".
    size_t semi = examined.find(';');
    if (semi != std::string_view::npos)
        examined = TrimLine(examined.substr(0, semi));
    return !examined.empty() && examined.back() == ']';
}

const char* TypeSuffix(TItemType t)
{
    // A null result tells SaveToTextIni to leave the item out; this covers binary data and type
    // numbers that are not listed.
    switch (t) {
        case TItemType::itString: return "=String";
        case TItemType::itInteger: return "=Integer";
        case TItemType::itBoolean: return "=Boolean";
        case TItemType::itDate: return "=Date";
        case TItemType::itTime: return "=Time";
        case TItemType::itDateTime: return "=DateTime";
        case TItemType::itExtended: return "=Extended";
        case TItemType::itDouble: return "=Double";
        case TItemType::itSingle: return "=Single";
        case TItemType::itStrList: return "=StringList";
        case TItemType::itFont: return "=Font";
        default: return nullptr;
    }
}

// The point size of a font from its pixel height at 96 pixels per inch.
std::int32_t PointSizeFromHeight(std::int32_t height)
{
    // The sign of the height is dropped before scaling by 72/96: -16 gives 12 points, and -13
    // gives 9.75, rounded to 10.
    return static_cast<std::int32_t>(std::llround(std::fabs(static_cast<double>(height)) * 72.0 / 96.0));
}

}  // namespace

// ---- TvbkTextIniFile ----

double TvbkTextIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) const
{
    std::string text = ReadString(Section, Ident, "");
    if (text.empty())
        return Default;
    // Whatever is neither a digit, a sign nor an exponent letter is taken for the decimal
    // separator, so "1,5" reads as 1.5 whatever the locale that wrote it. Text that still does not
    // parse, such as "1.2.3", gives the default.
    for (char& c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e'))
            c = '.';
    double v;
    return vbkTextToFloat(text, '.', v) ? v : Default;
}

void TvbkTextIniFile::ReadFont(const std::string& Section, const std::string& Key, std::string& AName,
                               std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle) const
{
    vbkIniReadFontKeys(*this, Section, Key, AName, ASize, AColor, AStyle);
}

void TvbkTextIniFile::WriteFont(const std::string& Section, const std::string& Key, const std::string& AName,
                                std::int32_t ASize, TColor AColor, TFontStyles AStyle)
{
    vbkIniWriteFontKeys(*this, Section, Key, AName, ASize, AColor, AStyle);
}

void TvbkTextIniFile::ReadStringList(const std::string& Section, const std::string& Key,
                                     TvbkStringList& AList) const
{
    vbkIniReadStringListKeys(*this, Section, Key, AList);
}

void TvbkTextIniFile::WriteStringList(const std::string& Section, const std::string& Key,
                                      const TvbkStringList& AList)
{
    vbkIniWriteStringListKeys(*this, Section, Key, AList);
}

// ---- TvbkBinaryIniFile ----

void TvbkBinaryIniFile::TSection::Reindex()
{
    // Erasing an item moves all later ones down by one, so the positions are rebuilt as a whole.
    // With A, B and C at 0, 1 and 2, erasing A leaves B at 0 and C at 1.
    FIndex.clear();
    for (size_t i = 0; i < FItems.size(); ++i)
        FIndex.emplace(vbkIniFoldName(FItems[i].first), i);
}

// Leaves the file name empty. Until LoadFromFile sets one, UpdateFile returns without writing,
// also when the destructor calls it.
TvbkBinaryIniFile::TvbkBinaryIniFile(bool UpdateOnClose, TInitShowProgressEvent OnInitShowLoadProgress,
                                     TOnShowProgressEvent OnShowLoadProgress)
    : FUpdateOnClose(UpdateOnClose),
      FAllowOverwrite(true),
      FInitShowLoadProgress(std::move(OnInitShowLoadProgress)),
      FShowLoadProgress(std::move(OnShowLoadProgress))
{
}

TvbkBinaryIniFile::TvbkBinaryIniFile(const std::string& FileName, bool UpdateOnClose,
                                     TInitShowProgressEvent OnInitShowLoadProgress,
                                     TOnShowProgressEvent OnShowLoadProgress)
    : TvbkBinaryIniFile(UpdateOnClose, std::move(OnInitShowLoadProgress), std::move(OnShowLoadProgress))
{
    // The name is just stored; reading the file takes a separate call of LoadFromFile.
    FFileName = FileName;
}

TvbkBinaryIniFile::~TvbkBinaryIniFile()
{
    if (FUpdateOnClose && !FSavedClean) {
        // An exception that left a destructor would end the program, so a failed save is swallowed
        // here.
        try {
            UpdateFile();
        } catch (...) {
            // The previous document stays; the caller that needs to know
            // saves with UpdateFile before.
        }
    }
}

// The cache holds positions in the section and item vectors. After a removal they would point at a
// different entry or past the end, so both levels are reset together.
void TvbkBinaryIniFile::ForgetCurrent()
{
    FSectionIndexCur = -1;
    FCurrentSectionName.clear();
    FItemIndex = -1;
    FCurrentItemName.clear();
}

void TvbkBinaryIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
    ForgetCurrent();
    Modified();
}

// Repeated access to one section is answered from the cache without an index lookup. Moving to
// another section also drops the cached item, since its position counts within the old section:
// the same key name in the new section would otherwise return the item at the old position. A name
// that is not found leaves the cache as it was.
TvbkBinaryIniFile::TSection* TvbkBinaryIniFile::FindSection(const std::string& Section)
{
    std::string folded = vbkIniFoldName(Section);
    if (FSectionIndexCur >= 0 && folded == FCurrentSectionName)
        return FSections[static_cast<size_t>(FSectionIndexCur)].second.get();
    auto it = FSectionIndex.find(folded);
    if (it == FSectionIndex.end())
        return nullptr;
    FSectionIndexCur = static_cast<std::int32_t>(it->second);
    FCurrentSectionName = std::move(folded);
    FItemIndex = -1;
    FCurrentItemName.clear();
    return FSections[it->second].second.get();
}

// FindSection has to run first, because it drops the cached item when the section changes; only
// then does comparing the key name alone suffice. The pointer returned goes into the item vector
// and holds until an item is added to or removed from that section.
TvbkBinaryIniFile::TItem* TvbkBinaryIniFile::FindItem(const std::string& Section, const std::string& Ident)
{
    TSection* sec = FindSection(Section);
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

// Finds or creates the section and the item, and returns the item with Size zero bytes for the
// caller to fill. All typed writes come through here, which is why the document is marked as
// modified at this point. Fill the item before the next write: adding a key may move the vector
// the reference points into.
TvbkBinaryIniFile::TItem& TvbkBinaryIniFile::PrepareWrite(const std::string& Section, const std::string& Ident,
                                                          TItemType Type, size_t Size)
{
    Modified();
    TSection* sec = FindSection(Section);
    if (!sec) {
        FSections.emplace_back(Section, std::make_unique<TSection>());
        FSectionIndex.emplace(vbkIniFoldName(Section), FSections.size() - 1);
        // The cache is pointed at the new section by hand, so that the FindItem call below finds
        // it at once and later writes to it are quick.
        FSectionIndexCur = static_cast<std::int32_t>(FSections.size() - 1);
        FCurrentSectionName = vbkIniFoldName(Section);
        FItemIndex = -1;
        FCurrentItemName.clear();
        sec = FSections.back().second.get();
    }
    if (TItem* item = FindItem(Section, Ident)) {
        // A rewritten key keeps its first type.
        item->FValue.assign(Size, 0);
        return *item;
    }
    sec->FItems.emplace_back(Ident, TItem{Type, std::vector<std::uint8_t>(Size, 0)});
    sec->FIndex.emplace(vbkIniFoldName(Ident), sec->FItems.size() - 1);
    FItemIndex = static_cast<std::int32_t>(sec->FItems.size() - 1);
    FCurrentItemName = vbkIniFoldName(Ident);
    return sec->FItems.back().second;
}

void TvbkBinaryIniFile::WriteBytes(const std::string& Section, const std::string& Ident, TItemType Type,
                                   const void* Bytes, size_t Size)
{
    TItem& item = PrepareWrite(Section, Ident, Type, Size);
    // An empty source may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (Size > 0)
        std::memcpy(item.FValue.data(), Bytes, Size);
}

// ---- loading ----

bool TvbkBinaryIniFile::LoadFromFile(const std::string& AFile, TvbkInputFormat Format)
{
    // Set before anything is read, so that a document whose file is missing, empty or damaged is
    // still saved under this name.
    FFileName = AFile;
    std::string bytes;
    try {
        bytes = vbkReadInputFile(AFile, Format);
    } catch (const EInputFileError& e) {
        // A missing file is a normal first start and returns false, as does an empty one; any
        // other read error is raised as EIniFileError.
        if (e.Kind() == EInputFileError::TKind::Missing)
            return false;
        throw EIniFileError(e.what());
    }
    if (bytes.empty())
        return false;
    std::istringstream in(std::move(bytes));
    if (LooksLikeTextIni(in)) {
        FIsTextIni = true;
        // The text ini gets the file name, not the bytes read above, which served just to decide
        // the format.
        FTextIni = std::make_unique<TvbkTextIniFile>(AFile, TIniWriteMode::InMemory);
        return true;
    }
    FIsTextIni = false;
    FTextIni.reset();
    // The probe has moved the stream and may have reached its end, so state and position are both
    // reset before the container is read from its first byte.
    in.clear();
    in.seekg(0);
    return LoadFromStream(in);
}

// Adds the sections of the stream to those already present; call Clear first for a fresh document.
// Exceptions of all kinds, running out of memory included, become a false result. After a failure
// the sections read up to that point remain, so the result must be checked before the content is
// used.
bool TvbkBinaryIniFile::LoadFromStream(std::istream& AStream)
{
    Modified();
    bool ok = false;
    try {
        ok = LoadStreamBody(AStream);
    } catch (...) {
        ok = false;
    }
    ForgetCurrent();
    return ok;
}

// The stream holds a 32-bit section count, then for each section its name, a 32-bit item count and
// the items. An item is its name, a 32-bit size, one type byte and the value. A name has an
// eight-byte length in front, so a section takes at least 8 + 4 = 12 bytes and an item 8 + 4 + 1 =
// 13. A count of 1000 sections is thus refused at once when fewer than 12000 bytes remain.
bool TvbkBinaryIniFile::LoadStreamBody(std::istream& AStream)
{
    TContainerReader r(AStream);
    std::uint32_t count;
    if (!r.U32(count) || count > kMaxCount)
        return false;
    // every section takes at least its name length and item count
    if (!r.Fits(static_cast<std::uint64_t>(count) * 12))
        return false;
    // The handler gets the total before the first section; the other one then gets the number of
    // sections done, from 1 up to that total.
    if (FInitShowLoadProgress)
        FInitShowLoadProgress(this, static_cast<std::int32_t>(count));
    for (std::uint32_t i = 1; i <= count; ++i) {
        std::string name;
        if (!r.Name(name))
            return false;
        FSections.emplace_back(name, std::make_unique<TSection>());
        FSectionIndex.emplace(vbkIniFoldName(name), FSections.size() - 1);
        TSection& sec = *FSections.back().second;
        std::uint32_t items;
        if (!r.U32(items) || items > kMaxCount)
            return false;
        // every item takes at least its name length, size and type
        if (!r.Fits(static_cast<std::uint64_t>(items) * 13))
            return false;
        for (std::uint32_t k = 0; k < items; ++k) {
            std::string key;
            if (!r.Name(key))
                return false;
            std::uint32_t size;
            std::uint8_t type;
            if (!r.U32(size) || !r.U8(type))
                return false;
            // The type byte is taken over unchecked. An unknown type keeps its bytes and is
            // written back the same by SaveToStream.
            TItem item{static_cast<TItemType>(type), {}};
            if (!r.Block(item.FValue, size))
                return false;
            sec.FItems.emplace_back(key, std::move(item));
            sec.FIndex.emplace(vbkIniFoldName(key), sec.FItems.size() - 1);
        }
        if (FShowLoadProgress)
            FShowLoadProgress(this, static_cast<std::int32_t>(i));
    }
    // Bytes after the last section are no part of a container: damaged.
    return r.AtEnd();
}

// ---- saving ----

void TvbkBinaryIniFile::SaveToStream(std::ostream& AStream)
{
    // Writes the layout that LoadStreamBody reads, with sections and items in the order of their
    // vectors; a change to one of the two needs the same change in the other.
    ForgetCurrent();
    std::string buf;
    PutU32(buf, static_cast<std::uint32_t>(FSections.size()));
    AStream.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    if (OnInitShowSaveProgress)
        OnInitShowSaveProgress(this, static_cast<std::int32_t>(FSections.size()));
    std::int32_t n = 0;
    for (const auto& [name, sec] : FSections) {
        buf.clear();
        PutName(buf, name);
        PutU32(buf, static_cast<std::uint32_t>(sec->FItems.size()));
        for (const auto& [key, item] : sec->FItems) {
            PutName(buf, key);
            PutU32(buf, static_cast<std::uint32_t>(item.FValue.size()));
            buf += static_cast<char>(item.FItemType);
            buf.append(reinterpret_cast<const char*>(item.FValue.data()), item.FValue.size());
            // Tested after each item, so the buffer holds at most one chunk plus one item, and a
            // section of any size is written without building it whole in memory.
            if (buf.size() >= kReadChunk) {
                AStream.write(buf.data(), static_cast<std::streamsize>(buf.size()));
                buf.clear();
            }
        }
        AStream.write(buf.data(), static_cast<std::streamsize>(buf.size()));
        // A stream keeps its error state, so one test per section also catches a write that failed
        // inside the item loop.
        if (!AStream)
            throw EIniFileError("Cannot write the document");
        if (OnShowSaveProgress)
            OnShowSaveProgress(this, ++n);
    }
    // Buffered bytes may fail just when they are pushed out, so the state is tested once more
    // after the flush.
    AStream.flush();
    if (!AStream)
        throw EIniFileError("Cannot write the document");
}

// Without a file name nothing is saved and no error is raised. Otherwise the order matters: the
// old part file goes first, then the backup is taken while the document still has its previous
// content, then the new content is written, and an outdated backup is deleted after that has
// succeeded. For "a.dat" the side files are "a.dat.part" and "a.dat.bak".
void TvbkBinaryIniFile::UpdateFile()
{
    if (FFileName.empty())
        return;
    const fs::path doc = FFileName;
    const fs::path part = FFileName + ".part";
    const fs::path bak = FFileName + ".bak";
    std::error_code ec;
    // The part file of an earlier save that was told not to replace the
    // document is this document's own; the new save supersedes it.
    fs::remove(part, ec);
    // Below something that is no folder there is no part file to delete;
    // the write below says why the document cannot be made there.
    if (ec && ec != std::errc::not_a_directory)
        throw EIniFileError("Cannot delete file \"" + part.string() + "\": " + ec.message());
    // The content goes through a temporary file of its own beside the
    // document, which replaces the document in one step; a save that fails
    // (a full disk) leaves the previous document and nothing else. Told
    // not to replace the document, the save leaves the new content in the
    // part file instead.
    const fs::path target = FAllowOverwrite ? doc : part;
    const bool backup = FAllowOverwrite && FKeepBackup && fs::exists(doc, ec);
    if (backup) {
        try {
            vbkWriteReplacing(bak, vbkReadFileBytes(doc));
        } catch (const EReplacingWriteError& e) {
            // (an unreadable document raises the reader's EIniFileError)
            throw EIniFileError("Cannot write file \"" + bak.string() + "\": " + e.Reason());
        }
    }
    try {
        vbkWriteReplacing(target, [this](std::ostream& Out) { SaveToStream(Out); });
    } catch (const EReplacingWriteError& e) {
        // The step that failed selects the message; the two cases that break share the "Cannot
        // replace" text below the switch.
        switch (e.Step()) {
        case EReplacingWriteError::TStep::Create:
            throw EIniFileError("Cannot create file \"" + target.string() + "\": " + e.Reason());
        case EReplacingWriteError::TStep::Write:
            throw EIniFileError("Cannot write file \"" + target.string() + "\": " + e.Reason());
        case EReplacingWriteError::TStep::Replace:
        case EReplacingWriteError::TStep::Exists:
            break;
        }
        throw EIniFileError("Cannot replace file \"" + target.string() + "\": " + e.Reason());
    }
    // A backup from an earlier save would no longer be the direct predecessor of the document, so
    // a save that makes none removes it. A failure to delete it is ignored, as the document itself
    // is already saved.
    if (FAllowOverwrite && !backup)
        fs::remove(bak, ec);
    // Reached only when nothing above has thrown, so after a failed save the destructor still
    // tries again.
    FSavedClean = true;
}

// Writes the values as a text ini and then appends one comment line per value with its type, which
// the text form alone does not show: a Double "Width" in section "Main" adds ";Main=Width=Double".
// The comments are collected during the loop and appended to the finished file, because the ini
// object writes the values itself.
void TvbkBinaryIniFile::SaveToTextIni(const std::string& FileName)
{
    ForgetCurrent();
    std::vector<std::string> comments;
    {
        // The inner block ends the life of the ini object before the file is read back and
        // replaced below.
        TvbkTextIniFile ini(FileName, TIniWriteMode::InMemory);
        for (const auto& [section, sec] : FSections) {
            for (const auto& [key, item] : sec->FItems) {
                const char* suffix = TypeSuffix(item.FItemType);
                if (!suffix)
                    continue;
                const auto& v = item.FValue;
                // Reads the first eight bytes as a double; a shorter, damaged value counts as 0
                // and does not stop the export.
                auto dbl = [&v]() {
                    double d = 0;
                    if (v.size() >= 8)
                        std::memcpy(&d, v.data(), 8);
                    return d;
                };
                switch (item.FItemType) {
                    case TItemType::itString: {
                        std::string s(v.begin(), v.end());
                        // WriteString stores a terminating zero, which must not reach the text
                        // file; the text is cut at the first one.
                        size_t nul = s.find('\0');
                        if (nul != std::string::npos)
                            s.resize(nul);
                        ini.WriteString(section, key, AnsiToUtf8(s));
                        break;
                    }
                    case TItemType::itInteger: {
                        std::int32_t i = 0;
                        if (v.size() >= 4)
                            i = static_cast<std::int32_t>(GetU32(v.data()));
                        ini.WriteInteger(section, key, i);
                        break;
                    }
                    case TItemType::itBoolean: ini.WriteBool(section, key, !v.empty() && v[0] != 0); break;
                    case TItemType::itDate: ini.WriteDate(section, key, dbl()); break;
                    case TItemType::itTime: ini.WriteTime(section, key, dbl()); break;
                    case TItemType::itDateTime: ini.WriteDateTime(section, key, dbl()); break;
                    // Both types share a case because WriteExtended also stores an eight-byte
                    // double.
                    case TItemType::itExtended:
                    case TItemType::itDouble: ini.WriteFloat(section, key, dbl()); break;
                    case TItemType::itSingle: {
                        float f = 0;
                        if (v.size() >= 4)
                            std::memcpy(&f, v.data(), 4);
                        ini.WriteFloat(section, key, static_cast<double>(f));
                        break;
                    }
                    case TItemType::itStrList: {
                        TvbkStringList list;
                        ReadStringList(section, key, list);
                        ini.WriteStringList(section, key, list);
                        break;
                    }
                    case TItemType::itFont: {
                        TvbkFontData font;
                        ReadFont(section, key, font);
                        // The binary font record has the pixel height but no point size, while the
                        // text form takes a size, so it is worked out from the height.
                        font.Size = PointSizeFromHeight(font.Height);
                        ini.WriteFont(section, key, font.Name, font.Size, font.Color, font.Style);
                        break;
                    }
                    default: break;
                }
                comments.push_back(";" + section + "=" + key + suffix);
            }
        }
        ini.UpdateFile();
    }
    ForgetCurrent();
    std::string bytes = vbkReadFileBytes(FileName);
    // The comments follow the encoding the file already has, UTF-8 behind a byte-order mark and
    // Windows-1252 otherwise, so that the file does not end up in two encodings.
    bool utf8 = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // A last value line without a line end would otherwise run into the first comment.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += "\r\n";
    for (const auto& c : comments)
        bytes += (utf8 ? c : Utf8ToAnsi(c)) + "\r\n";
    vbkReplaceFileContents(FileName, bytes);
}

// ---- typed access ----

std::string TvbkBinaryIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                          const std::string& Default)
{
    // The pattern of the typed reads for a text ini: the value is taken from the text and stored
    // as a binary item too. Reading a document through once thus carries its values over to the
    // binary form, defaults of absent keys included.
    if (FIsTextIni) {
        std::string v = FTextIni->ReadString(Section, Ident, Default);
        WriteString(Section, Ident, v);
        return v;
    }
    const TItem* item = FindItem(Section, Ident);
    if (!item)
        return Default;
    const auto& v = item->FValue;
    std::string s(v.begin(), v.end());
    size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return AnsiToUtf8(s);
}

void TvbkBinaryIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    std::string ansi = Utf8ToAnsi(Value);
    // One byte more than the text: PrepareWrite fills the value with zeros, so the last byte is
    // the terminator. "abc" is stored as 61 62 63 00.
    TItem& item = PrepareWrite(Section, Ident, TItemType::itString, ansi.size() + 1);
    std::memcpy(item.FValue.data(), ansi.data(), ansi.size());
}

namespace {

// The stored bytes by the width of the read; a value shorter than that
// width gives the default.
template <class T>
bool FromBytes(const std::vector<std::uint8_t>& v, T& out)
{
    // The item's type is not looked at, just its size. A longer value is accepted and its first
    // bytes are used, so reading a stored double as an integer gives its first four bytes and not
    // its rounded value.
    if (v.size() < sizeof(T))
        return false;
    std::memcpy(&out, v.data(), sizeof(T));
    return true;
}

}  // namespace

std::int32_t TvbkBinaryIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                            std::int32_t Default)
{
    if (FIsTextIni) {
        std::int32_t v = FTextIni->ReadInteger(Section, Ident, Default);
        WriteInteger(Section, Ident, v);
        return v;
    }
    const TItem* item = FindItem(Section, Ident);
    std::int32_t v;
    // v has no value until FromBytes succeeds, and the condition makes sure it is not read before
    // that.
    return item && FromBytes(item->FValue, v) ? v : Default;
}

void TvbkBinaryIniFile::WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value)
{
    std::uint8_t b[4];
    // Low byte first, as in the rest of the container: 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(Value) >> (8 * i)) & 0xFF);
    WriteBytes(Section, Ident, TItemType::itInteger, b, 4);
}

bool TvbkBinaryIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    if (FIsTextIni) {
        bool v = FTextIni->ReadBool(Section, Ident, Default);
        WriteBool(Section, Ident, v);
        return v;
    }
    const TItem* item = FindItem(Section, Ident);
    if (!item || item->FValue.empty())
        return Default;
    return item->FValue[0] != 0;
}

void TvbkBinaryIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    std::uint8_t b = Value ? 1 : 0;
    WriteBytes(Section, Ident, TItemType::itBoolean, &b, 1);
}

// Defines the read and write pair for one date type. The pairs differ in the reader of the text
// ini and in the type stored with the value. The value is copied as eight raw bytes and read back
// as a double, so TDateTime has to stay an eight-byte floating-point type.
#define QVR_DATE_ACCESSORS(Name, TextRead, Type)                                                           \
    TDateTime TvbkBinaryIniFile::Read##Name(const std::string& Section, const std::string& Ident,          \
                                            TDateTime Default)                                            \
    {                                                                                                      \
        if (FIsTextIni) {                                                                                  \
            TDateTime v = FTextIni->TextRead(Section, Ident, Default);                                     \
            Write##Name(Section, Ident, v);                                                                \
            return v;                                                                                      \
        }                                                                                                  \
        const TItem* item = FindItem(Section, Ident);                                                      \
        double v;                                                                                          \
        return item && FromBytes(item->FValue, v) ? v : Default;                                           \
    }                                                                                                      \
    void TvbkBinaryIniFile::Write##Name(const std::string& Section, const std::string& Ident,             \
                                        TDateTime Value)                                                   \
    {                                                                                                      \
        WriteBytes(Section, Ident, Type, &Value, 8);                                                       \
    }

// The bytes are the same for all three; the stored type is what later makes SaveToTextIni write a
// date, a time or both.
QVR_DATE_ACCESSORS(Date, ReadDate, TItemType::itDate)
QVR_DATE_ACCESSORS(Time, ReadTime, TItemType::itTime)
QVR_DATE_ACCESSORS(DateTime, ReadDateTime, TItemType::itDateTime)
#undef QVR_DATE_ACCESSORS

double TvbkBinaryIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default)
{
    if (FIsTextIni) {
        double v = FTextIni->ReadFloat(Section, Ident, Default);
        WriteFloat(Section, Ident, v);
        return v;
    }
    const TItem* item = FindItem(Section, Ident);
    double v;
    return item && FromBytes(item->FValue, v) ? v : Default;
}

void TvbkBinaryIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
    WriteBytes(Section, Ident, TItemType::itDouble, &Value, 8);
}

double TvbkBinaryIniFile::ReadDouble(const std::string& Section, const std::string& Ident, double Default)
{
    return ReadFloat(Section, Ident, Default);
}

void TvbkBinaryIniFile::WriteDouble(const std::string& Section, const std::string& Ident, double Value)
{
    WriteBytes(Section, Ident, TItemType::itDouble, &Value, 8);
}

double TvbkBinaryIniFile::ReadExtended(const std::string& Section, const std::string& Ident, double Default)
{
    // An extended value is stored in eight bytes like a double, so the same reader serves both.
    return ReadFloat(Section, Ident, Default);
}

void TvbkBinaryIniFile::WriteExtended(const std::string& Section, const std::string& Ident, double Value)
{
    WriteBytes(Section, Ident, TItemType::itExtended, &Value, 8);
}

float TvbkBinaryIniFile::ReadSingle(const std::string& Section, const std::string& Ident, float Default)
{
    if (FIsTextIni) {
        // The text ini has no reader of its own for this width, so the number is read as a double
        // and narrowed before it is stored.
        float v = static_cast<float>(FTextIni->ReadFloat(Section, Ident, Default));
        WriteSingle(Section, Ident, v);
        return v;
    }
    const TItem* item = FindItem(Section, Ident);
    float v;
    return item && FromBytes(item->FValue, v) ? v : Default;
}

void TvbkBinaryIniFile::WriteSingle(const std::string& Section, const std::string& Ident, float Value)
{
    WriteBytes(Section, Ident, TItemType::itSingle, &Value, 4);
}

void TvbkBinaryIniFile::ReadStringList(const std::string& Section, const std::string& Ident,
                                       TvbkStringList& AList)
{
    if (FIsTextIni) {
        FTextIni->ReadStringList(Section, Ident, AList);
        WriteStringList(Section, Ident, AList);
        return;
    }
    const TItem* item = FindItem(Section, Ident);
    // An absent or empty value leaves AList untouched, so the lines the caller put there serve as
    // the default.
    if (!item || item->FValue.empty())
        return;
    AList.BeginUpdate();
    AList.SetText(AnsiToUtf8(std::string(item->FValue.begin(), item->FValue.end())));
    AList.EndUpdate();
}

void TvbkBinaryIniFile::WriteStringList(const std::string& Section, const std::string& Ident,
                                        const TvbkStringList& AList)
{
    // The whole list is stored as one text. Unlike WriteString this adds no terminating zero, and
    // ReadStringList accordingly uses all the bytes.
    std::string ansi = Utf8ToAnsi(AList.Text());
    WriteBytes(Section, Ident, TItemType::itStrList, ansi.data(), ansi.size());
}

void TvbkBinaryIniFile::ReadFont(const std::string& Section, const std::string& Ident, std::string& AName,
                                 std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle, std::uint8_t& ACharset,
                                 std::int32_t& AHeight, TFontPitch& APitch)
{
    if (FIsTextIni) {
        FTextIni->ReadFont(Section, Ident, AName, ASize, AColor, AStyle);
        // The text form yields name, size, colour and style only; charset, height and pitch are
        // stored as the caller passed them in.
        WriteFont(Section, Ident, AName, ASize, AColor, AStyle, ACharset, AHeight, APitch);
        return;
    }
    const TItem* item = FindItem(Section, Ident);
    if (!item || item->FValue.empty())
        return;
    const auto& v = item->FValue;
    // height, pitch, style, charset, colour, then the counted name
    if (v.size() < 19)
        return;
    // Offsets in the record: height 0, pitch 4, style 5, charset 6, colour 7, name length 11 with
    // its upper half at 15, name from 19. The size test above keeps the subtraction from wrapping
    // around. Nothing has been assigned up to here, so a damaged record leaves the caller's font
    // whole.
    std::uint32_t lenLow = GetU32(v.data() + 11), lenHigh = GetU32(v.data() + 15);
    if (lenHigh != 0 || lenLow > v.size() - 19)
        return;
    AHeight = static_cast<std::int32_t>(GetU32(v.data()));
    APitch = static_cast<TFontPitch>(v[4]);
    AStyle = v[5];
    ACharset = v[6];
    AColor = static_cast<TColor>(GetU32(v.data() + 7));
    AName = AnsiToUtf8(std::string(reinterpret_cast<const char*>(v.data()) + 19, lenLow));
}

void TvbkBinaryIniFile::WriteFont(const std::string& Section, const std::string& Ident, const std::string& AName,
                                  std::int32_t /*ASize*/, TColor AColor, TFontStyles AStyle,
                                  std::uint8_t ACharset, std::int32_t AHeight, TFontPitch APitch)
{
    // Builds the record ReadFont takes apart: 4 + 1 + 1 + 1 + 4 bytes, the eight-byte length, then
    // the name, which makes 24 bytes for "Arial". The point size is not stored, so reading a
    // binary item leaves the caller's size as it was.
    std::string rec;
    PutI32(rec, AHeight);
    rec += static_cast<char>(APitch);
    rec += static_cast<char>(AStyle);
    rec += static_cast<char>(ACharset);
    PutI32(rec, AColor);
    PutName(rec, AName);
    WriteBytes(Section, Ident, TItemType::itFont, rec.data(), rec.size());
}

void TvbkBinaryIniFile::ReadFont(const std::string& Section, const std::string& Ident, TvbkFontData& AFont)
{
    ReadFont(Section, Ident, AFont.Name, AFont.Size, AFont.Color, AFont.Style, AFont.Charset, AFont.Height,
             AFont.Pitch);
}

void TvbkBinaryIniFile::WriteFont(const std::string& Section, const std::string& Ident, const TvbkFontData& AFont)
{
    WriteFont(Section, Ident, AFont.Name, AFont.Size, AFont.Color, AFont.Style, AFont.Charset, AFont.Height,
              AFont.Pitch);
}

std::int32_t TvbkBinaryIniFile::ReadBinaryStream(const std::string& Section, const std::string& Ident,
                                                 std::vector<std::uint8_t>& Value)
{
    // Looks at the binary items alone. The result 0 stands for an absent key as well as an empty
    // value; in the first case Value keeps its content, in the second it is emptied.
    const TItem* item = FindItem(Section, Ident);
    if (!item)
        return 0;
    Value = item->FValue;
    return static_cast<std::int32_t>(Value.size());
}

void TvbkBinaryIniFile::WriteBinaryStream(const std::string& Section, const std::string& Ident,
                                          const std::vector<std::uint8_t>& Value, TItemType ItemType)
{
    WriteBytes(Section, Ident, ItemType, Value.data(), Value.size());
}

std::int32_t TvbkBinaryIniFile::ReadData(const std::string& Section, const std::string& Ident, void* Buffer,
                                         std::int32_t BufferSize)
{
    const TItem* item = FindItem(Section, Ident);
    if (!item || BufferSize <= 0)
        return 0;
    // Copies what fits and returns that number: an item of 10 bytes read into a buffer of 4 gives
    // 4. The rest is dropped without notice, so the buffer has to be large enough for the largest
    // value expected.
    size_t n = std::min(item->FValue.size(), static_cast<size_t>(BufferSize));
    if (n > 0)
        std::memcpy(Buffer, item->FValue.data(), n);
    return static_cast<std::int32_t>(n);
}

std::int32_t TvbkBinaryIniFile::WriteData(const std::string& Section, const std::string& Ident,
                                          const void* Buffer, std::int32_t Count)
{
    // A negative count cast to size_t would become an enormous size, so it is treated as 0; the
    // key is then stored with an empty value.
    if (Count < 0)
        Count = 0;
    WriteBytes(Section, Ident, TItemType::itBinary, Buffer, static_cast<size_t>(Count));
    return Count;
}

// ---- structure ----

void TvbkBinaryIniFile::AppendSections(TvbkBinaryIniFile&& Other)
{
    // Appending a document to itself would end in the Clear below and lose everything.
    if (&Other == this)
        return;
    Modified();
    for (auto& [name, sec] : Other.FSections) {
        const std::string folded = vbkIniFoldName(name);
        // A section not present here is taken over whole, together with its item index, which
        // stays right because it counts within the section.
        if (FSectionIndex.find(folded) == FSectionIndex.end()) {
            FSections.emplace_back(name, std::move(sec));
            FSectionIndex.emplace(folded, FSections.size() - 1);
            continue;
        }
        // For a section present in both, the items are merged one by one: the value of Other wins,
        // but a key that already exists here keeps its type and place.
        for (auto& [key, item] : sec->FItems)
            PrepareWrite(name, key, item.FItemType, 0).FValue = std::move(item.FValue);
    }
    ForgetCurrent();
    // Other is left with null section pointers and emptied values, which its lookups would run
    // into, so it is cleared at once.
    Other.Clear();
}

bool TvbkBinaryIniFile::SectionExists(const std::string& Section)
{
    if (FIsTextIni)
        return FTextIni->SectionExists(Section);
    return FindSection(Section) != nullptr;
}

bool TvbkBinaryIniFile::ValueExists(const std::string& Section, const std::string& Ident)
{
    return FindItem(Section, Ident) != nullptr;
}

void TvbkBinaryIniFile::ReadSection(const std::string& Section, TvbkStringList& Strings)
{
    Strings.BeginUpdate();
    if (FIsTextIni) {
        // The text ini fills a list of its own, and the names are then added one by one. Both
        // branches thus append to what Strings already holds.
        TvbkStringList keys;
        FTextIni->ReadSection(Section, keys);
        for (const auto& k : keys.Lines())
            Strings.Add(k);
    } else if (const TSection* sec = FindSection(Section)) {
        for (const auto& item : sec->FItems)
            Strings.Add(item.first);
    }
    Strings.EndUpdate();
}

void TvbkBinaryIniFile::ReadSections(TvbkStringList& Strings)
{
    Strings.BeginUpdate();
    if (FIsTextIni) {
        TvbkStringList names;
        FTextIni->ReadSections(names);
        for (const auto& n : names.Lines())
            Strings.Add(n);
    } else {
        for (const auto& s : FSections)
            Strings.Add(s.first);
    }
    Strings.EndUpdate();
}

void TvbkBinaryIniFile::EraseSection(const std::string& Section)
{
    // For a text ini the section goes from both places: from the text, so that later reads do not
    // find it, and from the items already copied, so that it is not saved.
    if (FIsTextIni)
        FTextIni->EraseSection(Section);
    auto it = FSectionIndex.find(vbkIniFoldName(Section));
    if (it == FSectionIndex.end())
        return;
    FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The sections behind the erased one have moved down by one, so the index is rebuilt from the
    // vector.
    FSectionIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.emplace(vbkIniFoldName(FSections[i].first), i);
    ForgetCurrent();
    Modified();
}

void TvbkBinaryIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    // As in EraseSection, the key is removed from the text and from the copied items.
    if (FIsTextIni)
        FTextIni->DeleteKey(Section, Ident);
    TSection* sec = FindSection(Section);
    if (!sec)
        return;
    auto it = sec->FIndex.find(vbkIniFoldName(Ident));
    if (it == sec->FIndex.end())
        return;
    sec->FItems.erase(sec->FItems.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The index must be rebuilt and the cache dropped before the next lookup, as both still hold
    // the positions from before the removal.
    sec->Reindex();
    ForgetCurrent();
    Modified();
}
