// The compressor database in memory and its files: the compressor list of
// one manufacturer with its identity cache, the manufacturer list, the
// readers and writers of the database container.
#include "Zav.Compressor.Polynomial.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

namespace {

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 sequences stay intact, and letters such
// as umlauts still compare with regard to case.
char CompDbLower(char C)
{
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Equal ignoring the case of ASCII letters.
bool CompDbSameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (CompDbLower(A[i]) != CompDbLower(B[i]))
            return false;
    return true;
}

// Three-way comparison ignoring the case of ASCII letters.
int CompDbCompareText(std::string_view A, std::string_view B)
{
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 upwards sort after the ASCII characters whether
        // or not the platform's char is signed.
        const unsigned char a = static_cast<unsigned char>(CompDbLower(A[i]));
        const unsigned char b = static_cast<unsigned char>(CompDbLower(B[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (A.size() == B.size())
        return 0;
    // When one text is the start of the other, the shorter comes first: "R22" sorts before "R22a".
    return A.size() < B.size() ? -1 : 1;
}

// Removes the space character everywhere in the text, not just at its ends; tabs stay. It brings a
// model name given by a caller into the blank-free form of the records' identities.
std::string CompDbWithoutBlanks(std::string S)
{
    S.erase(std::remove(S.begin(), S.end(), ' '), S.end());
    return S;
}

const char* const CompDbManufacturersSection = "Manufacturers";

std::string CompDbManSection(int I)
{
    return "Man_" + std::to_string(I);
}

// The fourth compressor of the first manufacturer is in "Man_0_3".
std::string CompDbCompSection(int I, int J)
{
    return "Man_" + std::to_string(I) + "_" + std::to_string(J);
}

// The counts of a database container, checked before anything is read.
struct TCompDbLayout {
    int NumManufac = 0;
    // One entry per manufacturer, in the order of the sections.
    std::vector<int> NCompressor;
    // Sum of the counts above; it is handed to the progress event as the number of records to
    // expect.
    int Total = 0;
};

// Reads "NumManufac" and every "NCompressor". A file written by the
// database holds one section per manufacturer and per compressor, and a
// record section holds at least one key per capacity step, so a count
// beyond the sections present, or a record's "CapacitySteps" beyond the
// keys of its section, is damage: false, and nothing may be read.
bool CompDbReadLayout(TvbkBinaryIniFile& AIni, TCompDbLayout& Layout)
{
    TvbkStringList sections;
    AIni.ReadSections(sections);
    const std::int64_t sectionCount = sections.Count();
    const std::int32_t m = AIni.ReadInteger(CompDbManufacturersSection, "NumManufac", 0);
    // The upper limit is tested before the count sizes the vector, so a damaged number cannot
    // cause a huge allocation.
    if (m < 0 || m > sectionCount)
        return false;
    Layout.NumManufac = m;
    Layout.NCompressor.assign(static_cast<std::size_t>(m), 0);
    std::int64_t total = 0;
    for (int i = 0; i < m; ++i) {
        const std::int32_t n = AIni.ReadInteger(CompDbManSection(i), "NCompressor", 0);
        if (n < 0 || n > sectionCount)
            return false;
        total += n;
        // Each count can pass on its own while the sum does not: with 20 sections, 12 and 15
        // compressors are both accepted singly, but 27 together are refused.
        if (total > sectionCount)
            return false;
        Layout.NCompressor[static_cast<std::size_t>(i)] = n;
    }
    Layout.Total = static_cast<int>(total);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < Layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            const std::string section = CompDbCompSection(i, j);
            // A record without the key counts as having one step. For 0 or 1 the section's keys
            // need not be listed, which spares that work for simple records.
            const std::int32_t steps = AIni.ReadInteger(section, "CapacitySteps", 1);
            if (steps < 0)
                return false;
            if (steps > 1) {
                TvbkStringList keys;
                AIni.ReadSection(section, keys);
                if (steps > keys.Count())
                    return false;
            }
        }
    return true;
}

// The list holds a record of the same identity (blank-free, ignoring ASCII
// letter case) and the same UserComp. The cached hit is tried first; when
// it has the other UserComp, a master and a user record of that identity
// may stand side by side, so the rest of the list is looked at too.
bool CompDbHasTwin(TvbkCompressorPolynomialList& List, const TvbkCompressorPolynomial& Poly)
{
    const std::string id = Poly.IDName_trimmed();
    const int k = List.IndexOfNameID(id, false);
    if (k < 0)
        return false;
    // The item can be used without a null test, because IndexOfNameID returns filled slots only.
    if (List.GetItem(k)->UserComp() == Poly.UserComp())
        return true;
    for (int i = 0; i < List.Count(); ++i) {
        const TvbkCompressorPolynomial* p = List.GetItem(i);
        if (p && p->UserComp() == Poly.UserComp() && CompDbSameText(p->IDName_trimmed(), id))
            return true;
    }
    return false;
}

// Loads a database container from a file; false where the file is missing,
// empty, unreadable or damaged.
bool CompDbLoadContainer(TvbkBinaryIniFile& AIni, const std::string& FileName)
{
    try {
        return AIni.LoadFromFile(FileName);
    } catch (const EInOutError&) {
        // Only this exception type becomes false; anything else that loading raises goes on to the
        // caller.
        return false;
    }
}


// ---- delimited files ----

// The header of a metadata file.
// The first compressor row of a manufacturer data file (lines 0 to 9 are
// its header block).
constexpr int CompDbFirstDataLine = 10;

// The first name also serves as the mark by which ImportFromFile tells a metadata file from a data
// file, so it has to stay "Manufacturer".
const char* const CompDbMetadataHeader =
    "Manufacturer;CompressorName;Series;RefrigerantName;Frequency;CompressorStatus;NumAliases;Alias1;Alias2;"
    "Alias3;Alias4;Alias5;Alias6;Alias7;Alias8;Alias9;Alias10";
// Must equal the number of names in the header: seven leading columns plus ten aliases. The export
// pads shorter rows to this width.
constexpr std::size_t CompDbMetadataFields = 17;

// Writes one to four bytes depending on the size of the code point. U+20AC, for example, takes the
// three-byte branch and becomes E2 82 AC.
void CompDbAppendUtf8(std::string& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// UTF-16 text (without its byte-order mark) to UTF-8; unpaired surrogates
// and a last odd byte become U+FFFD.
std::string CompDbUtf16ToUtf8(std::string_view Bytes, bool BigEndian)
{
    std::string out;
    out.reserve(Bytes.size());
    // Reads the two bytes at i and i + 1, so the caller must make sure that both exist.
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(Bytes[i]);
        const auto b = static_cast<unsigned char>(Bytes[i + 1]);
        return static_cast<char32_t>(BigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t i = 0;
    for (; i + 1 < Bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A high surrogate needs two more bytes behind it. D83D followed by DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < Bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                CompDbAppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // Skips the low surrogate; the loop's own step then moves past the high one.
                i += 2;
                continue;
            }
        }
        // Only the unpaired unit is replaced. The unit after it is read again as a character of
        // its own, so one damaged pair does not swallow good text.
        CompDbAppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u);
    }
    if (i < Bytes.size())
        CompDbAppendUtf8(out, 0xFFFD);
    return out;
}

// The lines of a text file: a byte-order mark selects UTF-8 or UTF-16,
// otherwise the text is in the ANSI code page.
void CompDbReadTextLines(const std::string& FileName, TvbkStringList& Lines)
{
    const std::string bytes = vbkReadFileBytes(FileName, TvbkInputFormat::Database);
    std::string_view b = bytes;
    std::string text;
    // substr shortens its length at the end of the text, so files of fewer than three bytes, even
    // empty ones, fall through the tests to the ANSI branch.
    if (b.substr(0, 3) == "\xEF\xBB\xBF")
        text = std::string(b.substr(3));
    else if (b.substr(0, 2) == "\xFF\xFE")
        text = CompDbUtf16ToUtf8(b.substr(2), false);
    else if (b.substr(0, 2) == "\xFE\xFF")
        text = CompDbUtf16ToUtf8(b.substr(2), true);
    else
        text = AnsiToUtf8(b);
    Lines.SetText(text);
}

// The fields of a line as a list.
TvbkStringList CompDbSplit(const std::string& Line, char Delimiter, char QuoteChar)
{
    TvbkStringList fields;
    fields.Lines() = SplitDelimitedLine(Line, Delimiter, QuoteChar);
    return fields;
}

// Field Index of a header line; a line that does not have it raises the
// list's index error.
const std::string& CompDbHeaderField(const TvbkStringList& Fields, int Index)
{
    // The result refers into Fields. A caller that passes a temporary list must copy the string
    // within the same statement, as ImportFromFile does.
    if (Index < 0 || Index >= Fields.Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
    return Fields[Index];
}

// A whole decimal integer, blanks around it allowed; otherwise an error.
int CompDbHeaderInteger(const std::string& Text)
{
    std::size_t b = 0;
    std::size_t e = Text.size();
    while (b < e && Text[b] == ' ')
        ++b;
    while (e > b && Text[e - 1] == ' ')
        --e;
    // from_chars does not accept a plus sign, so one is skipped by hand: " +12 " yields 12.
    if (b < e && Text[b] == '+')
        ++b;
    int value = 0;
    const char* last = Text.data() + e;
    const auto [ptr, ec] = std::from_chars(Text.data() + b, last, value);
    // The three tests catch an empty text, a value outside the range of int or without digits, and
    // characters left over, as in "12.5" or "12 x".
    if (b == e || ec != std::errc() || ptr != last)
        throw Exception("'" + vbkQuoteExcerpt(Text) + "' is not a valid integer value");
    return value;
}

// The data factor a header code stands for: 2 means 1000.
int CompDbDataFactor(int Code)
{
    // Any other code is used as the factor itself, so 1 stays 1 and a written 1000 stays 1000.
    return Code == 2 ? 1000 : Code;
}

std::string CompDbTrim(const std::string& S)
{
    std::size_t b = 0;
    std::size_t e = S.size();
    // Everything up to the space character is trimmed, which includes tabs and carriage returns.
    // Without the cast, bytes from 0x80 upwards would be negative where char is signed, and UTF-8
    // letters at the ends would be cut off.
    while (b < e && static_cast<unsigned char>(S[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ')
        --e;
    return S.substr(b, e - b);
}

// One field of a metadata line: enclosed in double quotes (each inner one
// doubled) when it holds a blank, a control character, a semicolon or a
// double quote.
std::string CompDbMetadataField(const std::string& Field)
{
    const bool quote = std::any_of(Field.begin(), Field.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7F || c == ';' || c == '"';
    });
    // An empty field needs no quotes and is returned empty.
    if (!quote)
        return Field;
    std::string out = "\"";
    for (char c : Field) {
        // The quote is written once here and once more by the next statement, so a"b becomes
        // "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}
}  // namespace

// ---- TvbkCompressorPolynomialList ------------------------------------------------------

void TvbkCompressorPolynomialList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
}

// The cache maps an identity to a position and is only a hint. Whoever changes or removes a record
// through the list drops its old identity here where that is cheap; leftovers are caught by the
// test in IndexOfNameID.
void TvbkCompressorPolynomialList::ForgetID(const std::string& ID)
{
    FNameIDCache.erase(ID);
}

int TvbkCompressorPolynomialList::Add(TItemPtr ACompPoly)
{
    const int index = Count();
    // The identity must be read before the pointer is moved away below. An empty pointer still
    // takes a slot but gets no cache entry, and a second record of the same identity takes over
    // the entry of the first.
    if (ACompPoly)
        FNameIDCache[ACompPoly->IDName_trimmed()] = index;
    FItems.push_back(std::move(ACompPoly));
    return index;
}

void TvbkCompressorPolynomialList::Insert(int Index, TItemPtr ACompPoly)
{
    // Index may equal Count, which appends. Records behind the new one move up by one, so their
    // cached positions go stale until a lookup rejects them.
    if (Index < 0 || Index > Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
    if (ACompPoly)
        FNameIDCache[ACompPoly->IDName_trimmed()] = Index;
    FItems.insert(FItems.begin() + Index, std::move(ACompPoly));
}

// Copies the certification and discontinued flags, the name, the series and the aliases. All else
// in the target, its performance data included, stays as it was.
void TvbkCompressorPolynomialList::Update(int Index, const TvbkCompressorPolynomial& ACompPoly)
{
    TvbkCompressorPolynomial* target = GetItem(Index);
    if (!target)
        return;
    // Must run before the setters: they may change the identity, and the old cache key could then
    // no longer be formed. The new key is entered at the end.
    ForgetID(target->IDName_trimmed());
    target->SetAsercomCertified(ACompPoly.AsercomCertified());
    target->SetDiscontinued(ACompPoly.Discontinued());
    target->SetName(ACompPoly.Name());
    // The stored series, not the "Former types" that a discontinued record
    // shows in its place.
    target->SetCategory(ACompPoly.StoredCategory());
    // Guards against assigning the alias lines to themselves when a record is updated from itself.
    if (target != &ACompPoly)
        target->NameAliases().Lines() = ACompPoly.NameAliases().Lines();
    FNameIDCache[target->IDName_trimmed()] = Index;
}

// Hands the record to the caller, who then owns it; Remove destroys it instead. A record that is
// not in the list gives an empty pointer.
TvbkCompressorPolynomialList::TItemPtr TvbkCompressorPolynomialList::Extract(
    const TvbkCompressorPolynomial* ACompPoly)
{
    const int index = IndexOf(ACompPoly);
    // IndexOf finds an empty slot when asked for a null pointer, so null has to be refused
    // separately.
    if (index < 0 || !ACompPoly)
        return nullptr;
    TItemPtr item = std::move(FItems[static_cast<std::size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    ForgetID(item->IDName_trimmed());
    return item;
}

int TvbkCompressorPolynomialList::Remove(const TvbkCompressorPolynomial* ACompPoly)
{
    const int index = IndexOf(ACompPoly);
    if (index < 0 || !ACompPoly)
        return -1;
    // Erasing the slot destroys the record ACompPoly points to, so its identity is copied first.
    const std::string id = ACompPoly->IDName_trimmed();
    FItems.erase(FItems.begin() + index);
    ForgetID(id);
    return index;
}

int TvbkCompressorPolynomialList::IndexOf(const TvbkCompressorPolynomial* ACompPoly) const
{
    // Compares addresses, not contents: another record with the same identity is not found.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == ACompPoly)
            return i;
    return -1;
}

// Tries the cached position first and scans the list when that fails. ANameID must already be
// blank-free, since it is compared with the trimmed identities. The result of a scan is not
// written back to the cache.
int TvbkCompressorPolynomialList::IndexOfNameID(const std::string& ANameID, bool LoopAliases)
{
    const auto hit = FNameIDCache.find(ANameID);
    // Insert, Delete, Sort, Exchange and Clear leave old positions in the cache. A hit therefore
    // counts only if it lies inside the list and the record there still has this identity.
    if (hit != FNameIDCache.end() && hit->second >= 0 && hit->second < Count()) {
        const TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(hit->second)].get();
        if (p && CompDbSameText(p->IDName_trimmed(), ANameID))
            return hit->second;
    }
    for (int i = 0; i < Count(); ++i) {
        TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(i)].get();
        if (!p)
            continue;
        if (CompDbSameText(p->IDName_trimmed(), ANameID))
            return i;
        // In the scan the first record that fits by identity or by alias wins.
        if (LoopAliases)
            for (const std::string& alias : p->GetIDAliases())
                if (CompDbSameText(alias, ANameID))
                    return i;
    }
    return -1;
}

// Matches the name as it is displayed, blanks included, and looks at neither identities nor
// aliases.
int TvbkCompressorPolynomialList::IndexOfName(const std::string& AName) const
{
    for (int i = 0; i < Count(); ++i) {
        const TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(i)].get();
        if (p && CompDbSameText(p->Name(), AName))
            return i;
    }
    return -1;
}

TvbkCompressorPolynomial* TvbkCompressorPolynomialList::First() const
{
    // An empty list raises the index error here, and so does Last, which then asks for index -1.
    // Neither returns null for it.
    return GetItem(0);
}

TvbkCompressorPolynomial* TvbkCompressorPolynomialList::Last() const
{
    return GetItem(Count() - 1);
}

// The list keeps ownership. The result is null for an empty slot, so callers that walk the list
// have to test it.
TvbkCompressorPolynomial* TvbkCompressorPolynomialList::GetItem(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TvbkCompressorPolynomialList::SetItem(int Index, TItemPtr ACompPoly)
{
    CheckIndex(Index);
    TItemPtr& slot = FItems[static_cast<std::size_t>(Index)];
    // Also covers replacing an empty slot by an empty pointer.
    if (slot == ACompPoly)
        return;
    // The old identity has to be read now, as the assignment below destroys the record.
    if (slot)
        ForgetID(slot->IDName_trimmed());
    slot = std::move(ACompPoly);
    if (slot)
        FNameIDCache[slot->IDName_trimmed()] = Index;
}

void TvbkCompressorPolynomialList::SetAllToMaster()
{
    for (auto& p : FItems)
        if (p)
            p->SetUserComp(false);
}

void TvbkCompressorPolynomialList::DiscontinueAll()
{
    for (auto& p : FItems)
        if (p)
            p->SetDiscontinued(true);
}

void TvbkCompressorPolynomialList::Delete(int Index)
{
    CheckIndex(Index);
    // Cached positions behind Index are now one too high. They are not corrected, because the
    // lookup checks each hit against the record it finds.
    FItems.erase(FItems.begin() + Index);
}

void TvbkCompressorPolynomialList::Clear()
{
    // The cache keeps its entries; in an empty list they all fail the range test of the lookup.
    FItems.clear();
}

void TvbkCompressorPolynomialList::Exchange(int Index1, int Index2)
{
    // Both indices are tested before anything moves, so a wrong one leaves the list unchanged.
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
}

void TvbkCompressorPolynomialList::Sort(
    const std::function<bool(const TvbkCompressorPolynomial&, const TvbkCompressorPolynomial&)>& Less)
{
    // Empty slots go to the end.
    std::stable_sort(FItems.begin(), FItems.end(), [&Less](const TItemPtr& A, const TItemPtr& B) {
        // A filled slot comes before an empty one, and two empty ones are equal. Less itself must
        // be a strict ordering, as the standard sort demands; records it regards as equal keep
        // their order.
        if (!A || !B)
            return A && !B;
        return Less(*A, *B);
    });
}

// ---- TvbkManufacturerList ---------------------------------------------------------------

TvbkManufacturerList::TvbkManufacturerList() = default;

// The entries hold plain pointers, so their lists have to be freed explicitly.
TvbkManufacturerList::~TvbkManufacturerList()
{
    Clear();
}

void TvbkManufacturerList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
}

// The reference belongs to the entry and is valid only until entries are added or removed.
const std::string& TvbkManufacturerList::Strings(int Index) const
{
    CheckIndex(Index);
    return FEntries[static_cast<std::size_t>(Index)].Name;
}

int TvbkManufacturerList::IndexOf(const std::string& S) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompDbSameText(FEntries[static_cast<std::size_t>(i)].Name, S))
            return i;
    return -1;
}

// A list is deleted when this object created it or when it owns all compressors; otherwise it
// belongs to the caller who passed it in and is merely forgotten.
void TvbkManufacturerList::FreeEntryList(TEntry& Entry)
{
    if (Entry.CreatedHere || FOwnsCompressors)
        delete Entry.List;
    Entry.List = nullptr;
}

void TvbkManufacturerList::Swap(TvbkManufacturerList& Other) noexcept
{
    FEntries.swap(Other.FEntries);
    std::swap(FRefrigList, Other.FRefrigList);
    // The ownership flag travels with the entries, because it decides who deletes their lists.
    std::swap(FOwnsCompressors, Other.FOwnsCompressors);
    FImportMessages.swap(Other.FImportMessages);
}

void TvbkManufacturerList::Clear()
{
    FRefrigList.Clear();
    for (TEntry& e : FEntries)
        FreeEntryList(e);
    FEntries.clear();
}

void TvbkManufacturerList::Delete(int Index)
{
    CheckIndex(Index);
    // The list is freed while the entry still exists; erasing the entry alone would not delete it.
    // Later entries move down by one index.
    FreeEntryList(FEntries[static_cast<std::size_t>(Index)]);
    FEntries.erase(FEntries.begin() + Index);
}

int TvbkManufacturerList::AddObject(const std::string& S, TvbkCompressorPolynomialList* AObject)
{
    // The list counts as foreign: it is deleted here only if this object owns its compressors. A
    // name that is already present is not looked for.
    FEntries.push_back(TEntry{S, AObject, false});
    return Count() - 1;
}

int TvbkManufacturerList::AddCreatedEntry(const std::string& S)
{
    auto list = std::make_unique<TvbkCompressorPolynomialList>();
    // The unique_ptr keeps the list until the entry is stored, so it is not lost if push_back
    // throws. Only then is it released to the entry.
    FEntries.push_back(TEntry{S, list.get(), true});
    list.release();
    return Count() - 1;
}

TvbkCompressorPolynomialList* TvbkManufacturerList::GetCompressors(int Index) const
{
    CheckIndex(Index);
    return FEntries[static_cast<std::size_t>(Index)].List;
}

void TvbkManufacturerList::SetCompressors(int Index, TvbkCompressorPolynomialList* Value)
{
    CheckIndex(Index);
    TEntry& e = FEntries[static_cast<std::size_t>(Index)];
    e.List = Value;
    e.CreatedHere = false;
}

// Keeps the refrigerants sorted and free of duplicates, ignoring case. The binary search relies on
// this order, so nothing may be appended to the list in another way.
void TvbkManufacturerList::AddRefrig(const std::string& RNumber)
{
    std::vector<std::string>& lines = FRefrigList.Lines();
    const auto pos = std::lower_bound(lines.begin(), lines.end(), RNumber,
                                      [](const std::string& A, const std::string& B) {
                                          return CompDbCompareText(A, B) < 0;
                                      });
    // lower_bound gives the first line not less than RNumber. With R134a, R22 and R404A present,
    // "r22" stops at R22 and is dropped, while "R290" stops at R404A and goes in before it.
    if (pos != lines.end() && CompDbSameText(*pos, RNumber))
        return;
    lines.insert(pos, RNumber);
}

void TvbkManufacturerList::AddCompressor(TvbkCompressorPolynomialList::TItemPtr NewPoly)
{
    if (!NewPoly)
        return;
    int index = IndexOf(NewPoly->Manufacturer());
    // The manufacturer's name is used before NewPoly is moved into the list.
    if (index < 0)
        index = AddCreatedEntry(NewPoly->Manufacturer());
    // The reference is taken after the entry may have been added, since growing the vector would
    // leave an earlier one dangling.
    TEntry& e = FEntries[static_cast<std::size_t>(index)];
    if (!e.List) {
        e.List = new TvbkCompressorPolynomialList;
        e.CreatedHere = true;
    }
    e.List->Add(std::move(NewPoly));
}

TvbkCompressorPolynomial* TvbkManufacturerList::FindCompPolyID(const std::string& Manufac,
                                                               const std::string& ModelID, bool LoopAliases)
{
    int listIdx = -1;
    int compIdx = -1;
    return FindCompPolyID(Manufac, ModelID, LoopAliases, listIdx, compIdx);
}

TvbkCompressorPolynomial* TvbkManufacturerList::FindCompPolyID(const std::string& Manufac,
                                                               const std::string& ModelID, bool LoopAliases,
                                                               int& ListIdx, int& CompIdx)
{
    // For an unknown manufacturer CompIdx is left as it was passed in, so callers preset it to -1.
    ListIdx = IndexOf(Manufac);
    if (ListIdx < 0)
        return nullptr;
    TvbkCompressorPolynomialList* list = FEntries[static_cast<std::size_t>(ListIdx)].List;
    if (!list) {
        CompIdx = -1;
        return nullptr;
    }
    // Blanks are taken out of the wanted name, so "AB 12 C" finds the identity "AB12C".
    CompIdx = list->IndexOfNameID(CompDbWithoutBlanks(ModelID), LoopAliases);
    return CompIdx < 0 ? nullptr : list->GetItem(CompIdx);
}

bool TvbkManufacturerList::DeleteCompressor(const std::string& ManStr, const std::string& IDStr)
{
    // Deleting would destroy records that belong to somebody else, so it is refused for a list
    // that merely refers to them.
    if (!FOwnsCompressors)
        return false;
    int listIdx = -1;
    int compIdx = -1;
    if (!FindCompPolyID(ManStr, IDStr, false, listIdx, compIdx))
        return false;
    TvbkCompressorPolynomialList* list = FEntries[static_cast<std::size_t>(listIdx)].List;
    list->Delete(compIdx);
    // A manufacturer that loses its last record disappears too. This frees the list as well, so
    // the local pointer is not to be used after it.
    if (list->Count() == 0)
        Delete(listIdx);
    return true;
}

// One record that is not a user record is enough; a manufacturer without a list has none.
bool TvbkManufacturerList::MasterAmong(int Idx) const
{
    const TvbkCompressorPolynomialList* list = GetCompressors(Idx);
    if (!list)
        return false;
    for (int i = 0; i < list->Count(); ++i) {
        const TvbkCompressorPolynomial* p = list->GetItem(i);
        if (p && !p->UserComp())
            return true;
    }
    return false;
}

void TvbkManufacturerList::SetAllToMaster()
{
    for (TEntry& e : FEntries)
        if (e.List)
            e.List->SetAllToMaster();
}

// ---- reading ------------------------------------------------------------------------------

bool TvbkManufacturerList::ReadReplacing(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInit,
                                         const TOnShowProgressEvent& OnShow)
{
    TCompDbLayout layout;
    // The counts are verified before Clear, so a container refused here leaves the present
    // database untouched.
    if (!CompDbReadLayout(AIni, layout))
        return false;
    Clear();
    if (OnInit)
        OnInit(this, layout.Total);
    for (int i = 0; i < layout.NumManufac; ++i) {
        auto list = std::make_unique<TvbkCompressorPolynomialList>();
        const std::string name = AIni.ReadString(CompDbManSection(i), "Manufacturer", "");
        for (int j = 0; j < layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            auto poly = std::make_unique<TvbkCompressorPolynomial>();
            poly->Load(AIni, CompDbCompSection(i, j));
            // The refrigerant is noted before the record is moved into the list.
            AddRefrig(poly->RNumber());
            list->Add(std::move(poly));
            // Fires once per compressor, in keeping with the announced total, but carries the
            // index of the manufacturer.
            if (OnShow)
                OnShow(this, i);
        }
        FEntries.push_back(TEntry{name, list.get(), true});
        list.release();
    }
    return true;
}

// Merges the container into the present entries. Records of a known manufacturer join its list,
// whose name is matched without regard to case; others get a new entry. With CheckExists a record
// that already has a twin is skipped, and its refrigerant is then not noted either.
bool TvbkManufacturerList::ReadAdding(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInit,
                                      const TOnShowProgressEvent& OnShow, bool CheckExists)
{
    TCompDbLayout layout;
    if (!CompDbReadLayout(AIni, layout))
        return false;
    if (OnInit)
        OnInit(this, layout.Total);
    for (int i = 0; i < layout.NumManufac; ++i) {
        const std::string name = AIni.ReadString(CompDbManSection(i), "Manufacturer", "");
        const int existing = IndexOf(name);
        std::unique_ptr<TvbkCompressorPolynomialList> created;
        TvbkCompressorPolynomialList* target = nullptr;
        if (existing >= 0) {
            TEntry& e = FEntries[static_cast<std::size_t>(existing)];
            if (!e.List) {
                e.List = new TvbkCompressorPolynomialList;
                e.CreatedHere = true;
            }
            target = e.List;
        } else {
            // The new list stays outside FEntries while it is filled, so an exception in between
            // frees it and leaves no half-read manufacturer behind.
            created = std::make_unique<TvbkCompressorPolynomialList>();
            target = created.get();
        }
        for (int j = 0; j < layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            auto poly = std::make_unique<TvbkCompressorPolynomial>();
            poly->Load(AIni, CompDbCompSection(i, j));
            // The target grows as the loop runs, so twins inside the container itself are found as
            // well.
            if (!CheckExists || !CompDbHasTwin(*target, *poly)) {
                AddRefrig(poly->RNumber());
                target->Add(std::move(poly));
            }
            if (OnShow)
                OnShow(this, i);
        }
        // The entry is added even if the manufacturer has no compressors in the container.
        if (created) {
            FEntries.push_back(TEntry{name, created.get(), true});
            created.release();
        }
    }
    return true;
}

bool TvbkManufacturerList::LoadFromFile(const std::string& FileName,
                                        const TInitShowProgressEvent& OnInitShowLoadProgress,
                                        const TOnShowProgressEvent& OnShowLoadProgress)
{
    // The slash is part of the search so that a dot in a directory name is not taken for an
    // extension: in "old.csv/base" the search stops at the slash. The comparison is exact, so
    // ".CSV" is read as a container.
    const std::size_t dot = FileName.find_last_of("./");
    if (dot != std::string::npos && FileName.compare(dot, std::string::npos, ".csv") == 0) {
        int imported = 0, updated = 0, failed = 0;
        try {
            // A delimited file is merged into the present data, whereas a container replaces it.
            // The three counts are not passed on; reasons for rejected rows stay in
            // FImportMessages.
            return ImportFromFile(FileName, imported, updated, failed);
        } catch (const Exception&) {
            return false;
        }
    }
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!CompDbLoadContainer(ini, FileName))
        return false;
    return ReadReplacing(ini, OnInitShowLoadProgress, OnShowLoadProgress);
}

bool TvbkManufacturerList::LoadFromStream(std::istream& AStream,
                                          const TInitShowProgressEvent& OnInitShowLoadProgress,
                                          const TOnShowProgressEvent& OnShowLoadProgress)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!ini.LoadFromStream(AStream))
        return false;
    return ReadReplacing(ini, OnInitShowLoadProgress, OnShowLoadProgress);
}

bool TvbkManufacturerList::AddFromFile(const std::string& FileName,
                                       const TInitShowProgressEvent& OnInitShowLoadProgress,
                                       const TOnShowProgressEvent& OnShowLoadProgress, bool CheckExists)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!CompDbLoadContainer(ini, FileName))
        return false;
    return ReadAdding(ini, OnInitShowLoadProgress, OnShowLoadProgress, CheckExists);
}

bool TvbkManufacturerList::AddFromStream(std::istream& AStream,
                                         const TInitShowProgressEvent& OnInitShowLoadProgress,
                                         const TOnShowProgressEvent& OnShowLoadProgress)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!ini.LoadFromStream(AStream))
        return false;
    // Reading from a stream has no CheckExists parameter; twins are skipped here in any case.
    return ReadAdding(ini, OnInitShowLoadProgress, OnShowLoadProgress, true);
}

// ---- writing ------------------------------------------------------------------------------

void TvbkManufacturerList::WriteList(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInitShowProgress,
                                     const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                     const TOnShowProgressEvent& OnShowProgress,
                                     const TDetailShowProgressEvent& OnDetailShowProgress)
{
    AIni.WriteInteger(CompDbManufacturersSection, "NumManufac", Count());
    if (OnInitShowProgress)
        OnInitShowProgress(this, Count());
    for (int i = 0; i < Count(); ++i) {
        const TEntry& e = FEntries[static_cast<std::size_t>(i)];
        // An entry without a list is stored as a manufacturer with no compressors.
        const int n = e.List ? e.List->Count() : 0;
        const std::string section = CompDbManSection(i);
        AIni.WriteString(section, "Manufacturer", e.Name);
        AIni.WriteInteger(section, "NCompressor", n);
        if (OnInitDetailShowProgress)
            OnInitDetailShowProgress(this, n, e.Name);
        for (int j = 0; j < n; ++j) {
            const TvbkCompressorPolynomial* p = e.List->GetItem(j);
            if (p)
                p->Save(AIni, CompDbCompSection(i, j));
            if (OnDetailShowProgress)
                OnDetailShowProgress(this, j, e.Name + " " + (p ? p->IDName() : std::string()));
        }
        if (OnShowProgress)
            OnShowProgress(this, i);
    }
}

void TvbkManufacturerList::WriteMode(TvbkBinaryIniFile& AIni, TVardelSaveMode SaveMode,
                                     const TInitShowProgressEvent& OnInitShowProgress,
                                     const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                     const TOnShowProgressEvent& OnShowProgress,
                                     const TDetailShowProgressEvent& OnDetailShowProgress)
{
    if (SaveMode == csSaveAll) {
        WriteList(AIni, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress, OnDetailShowProgress);
        return;
    }
    // Any mode other than csSaveAll and csSaveUser selects the master records.
    const bool wantUser = SaveMode == csSaveUser;
    // The chosen records are written through a temporary list so that their section numbers run
    // without gaps and manufacturers without a matching record are left out. The progress events
    // then receive this temporary list as sender, valid only during the call.
    TvbkManufacturerList selection;
    for (const TEntry& e : FEntries) {
        if (!e.List)
            continue;
        for (int j = 0; j < e.List->Count(); ++j) {
            const TvbkCompressorPolynomial* p = e.List->GetItem(j);
            if (!p || p->UserComp() != wantUser)
                continue;
            // Copies are needed because the temporary list deletes its records when it goes out of
            // scope.
            auto copy = std::make_unique<TvbkCompressorPolynomial>();
            copy->Assign(*p);
            // Groups the copy by the manufacturer named in the record, not by the name of the
            // entry it was found under.
            selection.AddCompressor(std::move(copy));
        }
    }
    selection.WriteList(AIni, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                        OnDetailShowProgress);
}

bool TvbkManufacturerList::SaveToFile(const std::string& FileName, TVardelSaveMode SaveMode,
                                      const TInitShowProgressEvent& OnInitShowProgress,
                                      const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                      const TOnShowProgressEvent& OnShowProgress,
                                      const TDetailShowProgressEvent& OnDetailShowProgress)
{
    return SaveFile(FileName, SaveMode, false, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                    OnDetailShowProgress);
}

bool TvbkManufacturerList::SaveKeepingBackup(const std::string& FileName, TVardelSaveMode SaveMode,
                                             const TInitShowProgressEvent& OnInitShowProgress,
                                             const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                             const TOnShowProgressEvent& OnShowProgress,
                                             const TDetailShowProgressEvent& OnDetailShowProgress)
{
    return SaveFile(FileName, SaveMode, true, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                    OnDetailShowProgress);
}

bool TvbkManufacturerList::SaveFile(const std::string& FileName, TVardelSaveMode SaveMode, bool KeepBackup,
                                    const TInitShowProgressEvent& OnInitShowProgress,
                                    const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                    const TOnShowProgressEvent& OnShowProgress,
                                    const TDetailShowProgressEvent& OnDetailShowProgress)
{
    // The container writes only when told to, so nothing reaches the disk
    // before the content is complete.
    TvbkBinaryIniFile ini(FileName, false);
    // Has to be requested before UpdateFile, which does the writing.
    if (KeepBackup)
        ini.KeepBackup();
    try {
        WriteMode(ini, SaveMode, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                  OnDetailShowProgress);
    } catch (const Exception&) {
        // What was written goes to the ".part" file only; the previous file
        // stays.
        ini.PreventOverwrite();
        // A second failure while writing the partial file must not hide the first one; the caller
        // gets false in both cases.
        try {
            ini.UpdateFile();
        } catch (const Exception&) {
        }
        return false;
    }
    try {
        ini.UpdateFile();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

void TvbkManufacturerList::SaveToStream(std::ostream& AStream, TVardelSaveMode SaveMode,
                                        const TInitShowProgressEvent& OnInitShowProgress,
                                        const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                        const TOnShowProgressEvent& OnShowProgress,
                                        const TDetailShowProgressEvent& OnDetailShowProgress)
{
    TvbkBinaryIniFile ini(false);
    WriteMode(ini, SaveMode, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
              OnDetailShowProgress);
    // Reached only when the whole content has been built. Errors go to the caller here, whereas
    // SaveToFile turns them into false.
    ini.SaveToStream(AStream);
}

// ---- manufacturer data and metadata files -------------------------------------------------

bool TvbkManufacturerList::ImportFromFile(const std::string& FileName, int& numImported, int& numUpdated,
                                          int& numFailed)
{
    TvbkStringList lines;
    CompDbReadTextLines(FileName, lines);
    numImported = 0;
    numUpdated = 0;
    numFailed = 0;
    FImportMessages.clear();
    if (lines.Empty())
        return false;
    const char delimiter = DetectDelimiter(lines[0]);
    if (delimiter == '\0')
        return false;
    const char quote = DetectQuoteChar(lines[0]);
    auto fields = [&](int Line) {
        // A missing header line raises the same kind of error as a missing field, so a truncated
        // header is not read as empty values.
        if (Line >= lines.Count())
            throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Line) + ")");
        return CompDbSplit(lines[Line], delimiter, quote);
    };

    const TvbkStringList first = fields(0);
    if (first.Count() > 0 && first[0] == "Manufacturer") {
        // The arguments are in the order updated, merged, failed, so for metadata numImported
        // reports the merged records.
        UpdateMetadata(lines, numUpdated, numImported, numFailed);
        return numUpdated + numImported > 0;
    }

    // A file that ends in or right after its header block, or has only blank
    // lines below it, holds nothing to import: say so rather than which
    // header line is missing.
    bool anyRow = false;
    // The search stops at the first line that has more than spaces, tabs and carriage returns.
    for (int i = CompDbFirstDataLine; i < lines.Count() && !anyRow; ++i)
        anyRow = lines[i].find_first_not_of(" \t\r") != std::string::npos;
    if (!anyRow)
        throw Exception("No compressor data found in " + FileName);

    // The header block, read whole before the database changes.
    const std::string userName = CompDbHeaderField(first, 1);
    // The split line is a temporary that lives to the end of this statement; the string is copied
    // out of it in time.
    const std::string company = CompDbHeaderField(fields(1), 1);
    TvbkStringList contact;
    {
        const TvbkStringList line = fields(2);
        // Called for its check alone: the contact line must have a second field, though that field
        // may be blank.
        CompDbHeaderField(line, 1);
        for (int i = 1; i < line.Count(); ++i) {
            std::string c = CompDbTrim(line[i]);
            if (!c.empty())
                contact.Add(std::move(c));
        }
    }
    const std::string reference = CompDbHeaderField(fields(3), 1);
    const std::string manufacturer = CompDbHeaderField(fields(4), 1);
    const int qeFactor = CompDbDataFactor(CompDbHeaderInteger(CompDbHeaderField(fields(5), 1)));
    const int powerFactor = CompDbDataFactor(CompDbHeaderInteger(CompDbHeaderField(fields(6), 1)));
    int mDotFactor = qeFactor == 1000 ? 1 : 3600;
    {
        const TvbkStringList line = fields(7);
        if (CompDbHeaderField(line, 0) == "mDotFactor")
            mDotFactor = CompDbHeaderInteger(CompDbHeaderField(line, 1));
    }

    int entry = IndexOf(manufacturer);
    if (entry < 0)
        entry = AddCreatedEntry(manufacturer);
    // Taken after AddCreatedEntry, which can move the entries. The references stay good through
    // the loop because no entry is added or removed before the end.
    TEntry& e = FEntries[static_cast<std::size_t>(entry)];
    if (!e.List) {
        e.List = new TvbkCompressorPolynomialList;
        e.CreatedHere = true;
    }
    TvbkCompressorPolynomialList& list = *e.List;
    const int countBefore = list.Count();
    for (int i = CompDbFirstDataLine; i < lines.Count(); ++i) {
        auto poly = std::make_unique<TvbkCompressorPolynomial>();
        // The header's factors and texts go into the record before its row is read, so an added
        // record is complete.
        poly->QeElement().SetDataFactor(qeFactor);
        poly->WElement().SetDataFactor(powerFactor);
        poly->SetUserName(userName);
        poly->SetCompany(company);
        poly->Contact().Lines() = contact.Lines();
        poly->SetReference(reference);
        std::string reason;
        const bool usable =
            poly->ImportPoly(CompDbSplit(lines[i], delimiter, quote), manufacturer, mDotFactor, &reason);
        if (!usable) {
            // A rejected row is no evidence about the compressor it names.
            ++numFailed;
            FImportMessages.push_back("Line " + std::to_string(i + 1) + ": " + reason);
            continue;
        }
        // The list grows with the file: a compressor named in two rows is added by the first and
        // updated by the second.
        const int k = list.IndexOfNameID(poly->IDName_trimmed(), false);
        if (k >= 0) {
            list.Update(k, *poly);
            ++numUpdated;
        } else {
            list.Add(std::move(poly));
        }
    }
    // With 4 records before and a file of one known and two new compressors this gives 6 - 4 = 2
    // imported, besides 1 updated.
    numImported = list.Count() - countBefore;
    // Removes the entry again when every row was rejected and the manufacturer has no records.
    if (list.Count() == 0)
        Delete(entry);
    return numImported + numUpdated > 0;
}

// Applies name, series, status and aliases to records already in the database and merges records
// that a row lists as aliases of another. It creates neither manufacturers nor compressors. The
// early returns do not touch the counts, which ImportFromFile has set to zero beforehand.
void TvbkManufacturerList::UpdateMetadata(const TvbkStringList& AList, int& numUpdated, int& numMerged,
                                          int& numFailed)
{
    if (AList.Empty())
        return;
    const char delimiter = DetectDelimiter(AList[0]);
    if (delimiter == '\0')
        return;
    // The export quotes with double quotes while its header holds none, so
    // without a quote character in line 0 the double quote is taken.
    char quote = DetectQuoteChar(AList[0]);
    if (quote == '\0')
        quote = '"';
    if (AList.Count() < 2)
        return;
    const TvbkStringList second = CompDbSplit(AList[1], delimiter, quote);
    if (second.Count() == 0)
        return;
    // The first field of the first data row picks the manufacturer whose list is used for all
    // rows.
    const int entry = IndexOf(second[0]);
    if (entry < 0 || !FEntries[static_cast<std::size_t>(entry)].List)
        return;
    TvbkCompressorPolynomialList& list = *FEntries[static_cast<std::size_t>(entry)].List;
    numUpdated = 0;
    numMerged = 0;
    numFailed = 0;
    for (int i = 1; i < AList.Count(); ++i) {
        TvbkCompressorPolynomial record;
        if (!record.UpdatePolyMetadata(CompDbSplit(AList[i], delimiter, quote))) {
            // A row that stops early would set flags it never read.
            ++numFailed;
            continue;
        }
        const std::vector<std::string> aliases = record.IDAliases();
        // Aliases are left out of both lookups. The updated record carries the row's aliases
        // itself, so an alias search could return it instead of the separate record that is to be
        // merged.
        int j = list.IndexOfNameID(record.IDName_trimmed(), false);
        if (j >= 0) {
            list.Update(j, record);
            ++numUpdated;
        }
        for (const std::string& alias : aliases) {
            const int k = list.IndexOfNameID(alias, false);
            if (k < 0)
                continue;
            // The row's own identity is unknown, so the first record found under an alias takes
            // over the row's name and becomes the one to keep.
            if (j < 0) {
                list.Update(k, record);
                ++numUpdated;
                j = k;
            }
            // The record to keep can turn up here itself, either just renamed or because an alias
            // equals its identity, and must not be deleted.
            if (k != j) {
                list.Delete(k);
                ++numMerged;
                // Deleting a record in front of the kept one moves it down: with j = 5 and k = 2
                // it is now at 4.
                if (k < j)
                    --j;
            }
        }
        // Neither the identity nor an alias of the row is in the list.
        if (j < 0)
            ++numFailed;
    }
}

void TvbkManufacturerList::ExportMetadataToFile(const std::string& FileName, TVardelSaveMode /*SaveMode*/)
{
    // The byte-order mark is what makes CompDbReadTextLines take the file as UTF-8 when it is
    // imported again; without it the text would be read in the ANSI code page.
    std::string text = "\xEF\xBB\xBF";
    text += CompDbMetadataHeader;
    text += "\r\n";
    for (const TEntry& e : FEntries) {
        if (!e.List)
            continue;
        for (int j = 0; j < e.List->Count(); ++j) {
            const TvbkCompressorPolynomial* p = e.List->GetItem(j);
            if (!p)
                continue;
            const std::unique_ptr<TvbkStringList> fields = p->ExportMetadata();
            if (!fields)
                continue;
            std::vector<std::string> row = fields->Lines();
            // Short rows are filled with empty fields so that every line has the header's columns;
            // a longer row is written in full.
            if (row.size() < CompDbMetadataFields)
                row.resize(CompDbMetadataFields);
            for (std::size_t k = 0; k < row.size(); ++k) {
                if (k > 0)
                    text += TvbkCompressorPolynomial::MetadataDelimiter;
                text += CompDbMetadataField(row[k]);
            }
            text += "\r\n";
        }
    }
    // The text is complete before the file is touched, so an error while collecting the records
    // leaves an existing file as it is.
    vbkReplaceFileContents(FileName, text);
}
