/*
 * Reads, changes and saves text ini files, and converts typed values to and from the texts stored
 * in them. A typed read fetches the text through ReadString and parses it with the strict helpers
 * at the top, falling back to the caller's default; a typed write formats the value and passes it
 * to WriteString. TvbkMemIniFile forwards this to its TvbkIniDocument, which keeps the lines in
 * file order and finds them through indexes of folded names. Those indexes hold positions, so they
 * have to be rebuilt after lines or sections move. Saving turns the document back into text, picks
 * the encoding and replaces the file as a whole.
 */
#include "Zav.Base.PlatformIniFiles.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Base.StringList.h"
#include "Zav.Platform.CivilDays.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

bool IsTrimmed(char c)
{
    // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as negative
    // and trim letters such as "ä" away.
    return static_cast<unsigned char>(c) <= ' ';
}

// The result is a view into the caller's characters, so it must not outlive them. Text of nothing
// but blanks gives an empty view.
std::string_view TrimView(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Line breaks inside a name or value would change the structure of the
// file: they become blanks.
std::string OneLine(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c == '\r' || c == '\n')
            c = ' ';
    return r;
}

// Accepts an optional sign, then decimal digits or hexadecimal ones after "$" or "0x", with blanks
// around the whole. On failure value keeps its old content. A sign or "$" without digits is
// refused.
bool ParseInt32(std::string_view text, std::int32_t& value)
{
    text = TrimView(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // The size test above leaves a bare "0x" to the decimal branch, where parsing stops at the
        // "x" and the text is refused.
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // Both tests are needed: ec reports missing digits or a number beyond 64 bits, ptr reports
    // characters left over, as in "12a".
    if (ec != std::errc() || ptr != text.data() + text.size())
        return false;
    if (base == 16 && !negative && v <= 0xFFFFFFFFull) {
        // hexadecimal texts cover the whole 32-bit pattern (colours)
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    if (negative) {
        // The negative range reaches one further than the positive one, so "-2147483648" is valid.
        // The negation is done in 64 bits because 2147483648 does not fit in 32.
        if (v > 2147483648ull)
            return false;
        value = static_cast<std::int32_t>(-static_cast<std::int64_t>(v));
    } else {
        if (v > 2147483647ull)
            return false;
        value = static_cast<std::int32_t>(v);
    }
    return true;
}

using CivilDays::CivilFromDays;
using CivilDays::DaysFromCivil;
// Shift between the day numbers of TDateTime and those of the CivilDays functions: subtracted
// before CivilFromDays, added after DaysFromCivil.
constexpr std::int64_t kDaysTo1970 = CivilDays::DaysTo1970;

bool IsLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table directly; ParseDatePart tests the month before it
// calls this.
unsigned DaysInMonth(std::int64_t y, unsigned m)
{
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Splits a date-time into its day number and milliseconds of the day; the
// fraction counts from the day's start whatever the sign of the day.
void SplitDateTime(TDateTime value, std::int64_t& day, std::int64_t& ms)
{
    // Converting a NaN, an infinity or a number too large for the integer type would be undefined,
    // so such values become day 0 at midnight.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        day = 0;
        ms = 0;
        return;
    }
    // Truncation goes toward zero, which suits negative days: -1.25 splits into day -1 and 0.25 of
    // a day, 21600000 ms or 06:00.
    double whole = std::trunc(value);
    day = static_cast<std::int64_t>(whole);
    ms = static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * 86400000.0));
    // Rounding can fill the whole day: 1.999999999999 gives 86400000 ms, which would be formatted
    // as 24:00:00. The carry turns it into day 2 at midnight.
    if (ms >= 86400000) {
        ms = 0;
        day += value < 0 ? -1 : 1;
    }
}

// The counterpart of SplitDateTime: on negative days the fraction is subtracted, so day -1 at
// 06:00 becomes -1.25 and not -0.75.
TDateTime JoinDateTime(std::int64_t day, std::int64_t ms)
{
    double frac = static_cast<double>(ms) / 86400000.0;
    return day < 0 ? static_cast<double>(day) - frac : static_cast<double>(day) + frac;
}

std::string FormatDate(std::int64_t day)
{
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(day - kDaysTo1970, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    return buf;
}

// Expects less than one day, as SplitDateTime delivers it. 45296007 gives "12:34:56.007", and
// 45296000 gives "12:34:56".
std::string FormatTime(std::int64_t ms)
{
    char buf[32];
    long long h = ms / 3600000, mi = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
    if (z != 0)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", h, mi, s, z);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, mi, s);
    return buf;
}

// Takes exactly count digits from the front of s. On failure s is not advanced, but value may
// already hold a partial number, so callers must not use it then.
bool ReadDigits(std::string_view& s, size_t count, unsigned& value)
{
    if (s.size() < count)
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
    }
    s.remove_prefix(count);
    return true;
}

bool Expect(std::string_view& s, char c)
{
    if (s.empty() || s[0] != c)
        return false;
    s.remove_prefix(1);
    return true;
}

// Consumes the date from the front of s and leaves the rest to the caller, which decides whether
// more text may follow.
bool ParseDatePart(std::string_view& s, std::int64_t& day)
{
    unsigned y, m, d;
    if (!ReadDigits(s, 4, y) || !Expect(s, '-') || !ReadDigits(s, 2, m) || !Expect(s, '-') ||
        !ReadDigits(s, 2, d))
        return false;
    // The order matters: the month is checked before DaysInMonth uses it as an index. "2024-02-29"
    // passes, "2023-02-29" does not.
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    day = DaysFromCivil(y, m, d) + kDaysTo1970;
    return true;
}

bool ParseTimePart(std::string_view& s, std::int64_t& ms)
{
    unsigned h, mi, sec, z = 0;
    if (!ReadDigits(s, 2, h) || !Expect(s, ':') || !ReadDigits(s, 2, mi) || !Expect(s, ':') ||
        !ReadDigits(s, 2, sec))
        return false;
    // A point must be followed by three digits, so "12:00:00.5" is refused. Without a point z
    // stays 0.
    if (!s.empty() && s[0] == '.') {
        s.remove_prefix(1);
        if (!ReadDigits(s, 3, z))
            return false;
    }
    if (h > 23 || mi > 59 || sec > 59)
        return false;
    // The 64-bit cast comes first so that the whole sum is computed in that type. "01:02:03.004"
    // gives 3723 * 1000 + 4 = 3723004.
    ms = ((static_cast<std::int64_t>(h) * 60 + mi) * 60 + sec) * 1000 + z;
    return true;
}

}  // namespace

// Works on UTF-8 bytes and keeps the length. Index entries and lookups must both go through this
// function, or a stored name would not be found again.
std::string vbkIniFoldName(std::string_view name)
{
    std::string r(name);
    for (size_t i = 0; i < r.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(r[i]);
        if (c >= 'A' && c <= 'Z') {
            r[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < r.size()) {
            // U+00C0..U+00DE except U+00D7 (multiplication sign)
            unsigned char n = static_cast<unsigned char>(r[i + 1]);
            // In UTF-8 these letters are 0xC3 and a second byte, and the lower-case form lies 0x20
            // higher: "Ä" is C3 84 and becomes C3 A4, "ä".
            if (n >= 0x80 && n <= 0x9E && n != 0x97)
                r[i + 1] = static_cast<char>(n + 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return r;
}

std::string vbkReadFileBytes(const std::filesystem::path& file, TvbkInputFormat Format)
{
    try {
        return vbkReadInputFile(file, Format);
    } catch (const EInputFileError& e) {
        // Translated so that callers of the ini classes have a single exception type to catch for
        // file errors.
        throw EIniFileError(e.what());
    }
}

void vbkReplaceFileContents(const std::filesystem::path& file, std::string_view bytes)
{
    try {
        vbkWriteReplacing(file, bytes);
    } catch (const EReplacingWriteError& e) {
        // The failed step selects the message: the new file could not be created, or a later step
        // of the replacement failed.
        if (e.Step() == EReplacingWriteError::TStep::Create)
            throw EIniFileError("Cannot create file \"" + file.string() + "\": " + e.Reason());
        throw EIniFileError("Cannot write file \"" + file.string() + "\": " + e.Reason());
    }
}

// The time of day is dropped after the split, so a value that rounds up to midnight already shows
// the next date.
std::string vbkDateToText(TDateTime value)
{
    std::int64_t day, ms;
    SplitDateTime(value, day, ms);
    return FormatDate(day);
}

std::string vbkTimeToText(TDateTime value)
{
    std::int64_t day, ms;
    SplitDateTime(value, day, ms);
    return FormatTime(ms);
}

std::string vbkDateTimeToText(TDateTime value)
{
    std::int64_t day, ms;
    SplitDateTime(value, day, ms);
    return FormatDate(day) + " " + FormatTime(ms);
}

bool vbkTextToDate(std::string_view text, TDateTime& value)
{
    text = TrimView(text);
    std::int64_t day;
    // Text left after the date makes the conversion fail, so a date with a time is refused here.
    // value is not touched on failure.
    if (!ParseDatePart(text, day) || !text.empty())
        return false;
    value = static_cast<double>(day);
    return true;
}

bool vbkTextToTime(std::string_view text, TDateTime& value)
{
    text = TrimView(text);
    std::int64_t ms;
    if (!ParseTimePart(text, ms) || !text.empty())
        return false;
    // Day 0 makes the result a pure fraction, from 0 up to but not including 1.
    value = JoinDateTime(0, ms);
    return true;
}

bool vbkTextToDateTime(std::string_view text, TDateTime& value)
{
    text = TrimView(text);
    // ms starts at 0 because a date without a time is accepted and means midnight.
    std::int64_t day, ms = 0;
    if (!ParseDatePart(text, day))
        return false;
    if (!text.empty()) {
        // One blank separates the parts. A second one fails in ReadDigits, which expects the first
        // digit of the hour there.
        if (!Expect(text, ' ') || !ParseTimePart(text, ms) || !text.empty())
            return false;
    }
    value = JoinDateTime(day, ms);
    return true;
}

// ---- TvbkCustomIniFile ----

std::int32_t TvbkCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                            std::int32_t Default) const
{
    std::int32_t v;
    // A text that ParseInt32 refuses, such as "abc" or a number beyond 32 bits, gives Default and
    // raises no error.
    return ParseInt32(ReadString(Section, Ident, ""), v) ? v : Default;
}

void TvbkCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value)
{
    WriteString(Section, Ident, std::to_string(Value));
}

bool TvbkCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
    // The default passes through as 1 or 0, so a text that is no number, such as "true", returns
    // Default unchanged. "-1" and "$1" count as true.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TvbkCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

double TvbkCustomIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) const
{
    double v;
    // Reading and writing both ask for the user's separator at the time of the call, so the stored
    // text follows the setting in force when it was written.
    return vbkTextToFloat(ReadString(Section, Ident, ""), vbkUserFormatSettings().DecimalSeparator, v) ? v
                                                                                                       : Default;
}

void TvbkCustomIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
    WriteString(Section, Ident, vbkFloatToText(Value, vbkUserFormatSettings().DecimalSeparator));
}

TDateTime TvbkCustomIniFile::ReadDate(const std::string& Section, const std::string& Ident,
                                      TDateTime Default) const
{
    TDateTime v;
    // A stored text with a time part is refused here and gives Default, while ReadDateTime also
    // accepts a date alone.
    return vbkTextToDate(ReadString(Section, Ident, ""), v) ? v : Default;
}

TDateTime TvbkCustomIniFile::ReadDateTime(const std::string& Section, const std::string& Ident,
                                          TDateTime Default) const
{
    TDateTime v;
    return vbkTextToDateTime(ReadString(Section, Ident, ""), v) ? v : Default;
}

TDateTime TvbkCustomIniFile::ReadTime(const std::string& Section, const std::string& Ident,
                                      TDateTime Default) const
{
    TDateTime v;
    return vbkTextToTime(ReadString(Section, Ident, ""), v) ? v : Default;
}

void TvbkCustomIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, vbkDateToText(Value));
}

void TvbkCustomIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, vbkDateTimeToText(Value));
}

void TvbkCustomIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, vbkTimeToText(Value));
}

// This general version knows a section by its keys, so a section without any counts as missing.
// TvbkMemIniFile overrides it with a lookup that also finds a section without keys.
bool TvbkCustomIniFile::SectionExists(const std::string& Section) const
{
    TvbkStringList keys;
    ReadSection(Section, keys);
    return keys.Count() > 0;
}

bool TvbkCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) const
{
    TvbkStringList keys;
    ReadSection(Section, keys);
    std::string folded = vbkIniFoldName(Ident);
    for (const auto& k : keys.Lines())
        if (vbkIniFoldName(k) == folded)
            return true;
    return false;
}

// ---- TvbkIniDocument ----

void TvbkIniDocument::TSection::Reindex()
{
    // Positions in Lines shift when a line is inserted or removed, so the index is rebuilt from
    // scratch.
    Index.clear();
    // emplace leaves an existing entry alone, which makes the first of several equal keys the one
    // that is found.
    for (size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i].IsKey)
            Index.emplace(vbkIniFoldName(Lines[i].Key), i);
}

// Needed after a section is removed, because the positions of the sections behind it drop by one.
void TvbkIniDocument::ReindexSections()
{
    FIndex.clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FIndex.emplace(vbkIniFoldName(FSections[i].Name), i);
}

void TvbkIniDocument::Clear()
{
    FPreamble.clear();
    FSections.clear();
    FIndex.clear();
}

void TvbkIniDocument::Parse(std::string_view text)
{
    Clear();
    // Points into FSections, whose elements may move when a section is added; it is therefore set
    // again right after push_back below.
    TSection* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            pos = end + 1;
            // CR LF counts as one break, so it does not produce an empty line in between. A lone
            // CR or a lone LF also ends a line.
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
        }
        std::string_view line = TrimView(raw);
        // A header needs its closing bracket; otherwise the line is treated like other text. What
        // follows the first "]" is dropped, so "[Main] x" opens section "Main".
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos) {
            std::string name(TrimView(line.substr(1, line.find(']') - 1)));
            auto it = FIndex.find(vbkIniFoldName(name));
            if (it != FIndex.end()) {
                // A repeated header continues the section already present, so its lines are
                // appended there and a later save writes them under one header.
                current = &FSections[it->second];
            } else {
                FSections.push_back(TSection{name, {}, {}});
                FIndex.emplace(vbkIniFoldName(name), FSections.size() - 1);
                current = &FSections.back();
            }
            continue;
        }
        // The first "=" divides the line: "a=b=c" has the key "a" and the value "b=c". A line such
        // as "=x" has no key and is kept as plain text.
        size_t eq = line.find('=');
        bool isKey = current && !line.empty() && line.front() != ';' && line.front() != '#' &&
                     eq != std::string_view::npos && !TrimView(line.substr(0, eq)).empty();
        // Before the first header even "a=b" is kept as plain text and cannot be found by a
        // lookup.
        if (!current) {
            FPreamble.emplace_back(raw);
        } else if (isKey) {
            TLine l{true, std::string(TrimView(line.substr(0, eq))), std::string(TrimView(line.substr(eq + 1)))};
            // The index entry comes before push_back, while the size still equals the position the
            // new line will get. A repeated key adds its line but leaves the entry of the first.
            current->Index.emplace(vbkIniFoldName(l.Key), current->Lines.size());
            current->Lines.push_back(std::move(l));
        } else {
            current->Lines.push_back(TLine{false, std::string(raw), {}});
        }
    }
}

// Key lines are rebuilt from the trimmed parts, so " a = 1 " comes back as "a=1"; other lines are
// written as they were read.
std::string TvbkIniDocument::Text() const
{
    std::string s;
    for (const auto& l : FPreamble)
        s += l + "\r\n";
    for (const auto& sec : FSections) {
        s += "[" + sec.Name + "]\r\n";
        for (const auto& l : sec.Lines)
            s += l.IsKey ? l.Key + "=" + l.Value + "\r\n" : l.Key + "\r\n";
    }
    return s;
}

TvbkIniDocument::TSection* TvbkIniDocument::FindSection(std::string_view Section)
{
    auto it = FIndex.find(vbkIniFoldName(Section));
    return it == FIndex.end() ? nullptr : &FSections[it->second];
}

const TvbkIniDocument::TSection* TvbkIniDocument::FindSection(std::string_view Section) const
{
    auto it = FIndex.find(vbkIniFoldName(Section));
    return it == FIndex.end() ? nullptr : &FSections[it->second];
}

// Returns nullptr when the section or the key is absent. The pointer leads into the document, so
// use or copy the value before the next change.
const std::string* TvbkIniDocument::Find(std::string_view Section, std::string_view Key) const
{
    const TSection* sec = FindSection(Section);
    if (!sec)
        return nullptr;
    auto it = sec->Index.find(vbkIniFoldName(Key));
    return it == sec->Index.end() ? nullptr : &sec->Lines[it->second].Value;
}

void TvbkIniDocument::Set(const std::string& Section, const std::string& Key, const std::string& Value)
{
    // TrimView returns a view into the temporary from OneLine, so it has to be copied into a
    // string within the same statement.
    std::string name = std::string(TrimView(OneLine(Section)));
    std::string key = std::string(TrimView(OneLine(Key)));
    std::string value = std::string(TrimView(OneLine(Value)));
    TSection* sec = FindSection(name);
    if (!sec) {
        FSections.push_back(TSection{name, {}, {}});
        FIndex.emplace(vbkIniFoldName(name), FSections.size() - 1);
        // Taken after push_back, because adding a section may move all the others.
        sec = &FSections.back();
    }
    auto it = sec->Index.find(vbkIniFoldName(key));
    if (it != sec->Index.end()) {
        // An existing key keeps its position and the spelling it had in the file; just the value
        // changes.
        sec->Lines[it->second].Value = value;
        return;
    }
    // New keys go after the section's last key, before trailing blank or
    // comment lines that separate it from the next section.
    size_t at = sec->Lines.size();
    // With the lines "a=1", "; note" and a blank one, at goes from 3 down to 1, and the new key
    // lands directly below "a=1".
    while (at > 0 && !sec->Lines[at - 1].IsKey)
        --at;
    // A section without keys takes the new one at its end, below its comments.
    if (at == 0)
        at = sec->Lines.size();
    sec->Lines.insert(sec->Lines.begin() + static_cast<std::ptrdiff_t>(at), TLine{true, key, value});
    sec->Reindex();
}

bool TvbkIniDocument::HasSection(std::string_view Section) const
{
    return FindSection(Section) != nullptr;
}

// Removes the header together with all lines of the section, comments included. Returns false when
// there was nothing to remove.
bool TvbkIniDocument::EraseSection(std::string_view Section)
{
    auto it = FIndex.find(vbkIniFoldName(Section));
    if (it == FIndex.end())
        return false;
    FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(it->second));
    ReindexSections();
    return true;
}

bool TvbkIniDocument::DeleteKey(std::string_view Section, std::string_view Key)
{
    TSection* sec = FindSection(Section);
    if (!sec)
        return false;
    auto it = sec->Index.find(vbkIniFoldName(Key));
    if (it == sec->Index.end())
        return false;
    sec->Lines.erase(sec->Lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Where the section holds a second line with the same key, the rebuilt index now finds that
    // one.
    sec->Reindex();
    return true;
}

std::vector<std::string> TvbkIniDocument::SectionNames() const
{
    std::vector<std::string> r;
    for (const auto& s : FSections)
        r.push_back(s.Name);
    return r;
}

// An unknown section gives an empty list. Repeated keys are listed as often as they occur.
std::vector<std::string> TvbkIniDocument::KeyNames(std::string_view Section) const
{
    std::vector<std::string> r;
    if (const TSection* sec = FindSection(Section))
        for (const auto& l : sec->Lines)
            if (l.IsKey)
                r.push_back(l.Key);
    return r;
}

// ---- TvbkMemIniFile ----

TvbkMemIniFile::TvbkMemIniFile(const std::string& FileName, TIniWriteMode Mode)
    : TvbkCustomIniFile(FileName), FMode(Mode)
{
    if (FileName.empty())
        return;
    // With the error code, exists does not throw; a failed query returns false and is treated like
    // a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec))
        return;
    std::string bytes = vbkReadFileBytes(FileName);
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        FUtf8 = true;
        // The mark is cut off first, since its bytes would otherwise stand before a "[" on the
        // first line and hide that header.
        FDoc.Parse(std::string_view(bytes).substr(3));
    } else {
        // The document works in UTF-8 throughout, so other files are converted before parsing.
        FDoc.Parse(AnsiToUtf8(bytes));
    }
}

std::string TvbkMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                       const std::string& Default) const
{
    const std::string* v = FDoc.Find(Section, Ident);
    return v ? *v : Default;
}

void TvbkMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    FDoc.Set(Section, Ident, Value);
    Changed();
}

bool TvbkMemIniFile::SectionExists(const std::string& Section) const
{
    return FDoc.HasSection(Section);
}

bool TvbkMemIniFile::ValueExists(const std::string& Section, const std::string& Ident) const
{
    return FDoc.Find(Section, Ident) != nullptr;
}

void TvbkMemIniFile::ReadSection(const std::string& Section, TvbkStringList& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    // KeyNames returns its own vector, so its strings can be moved into the list without touching
    // the document.
    for (auto& k : FDoc.KeyNames(Section))
        Strings.Add(std::move(k));
    Strings.EndUpdate();
}

void TvbkMemIniFile::ReadSections(TvbkStringList& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    for (auto& s : FDoc.SectionNames())
        Strings.Add(std::move(s));
    Strings.EndUpdate();
}

void TvbkMemIniFile::EraseSection(const std::string& Section)
{
    // Removing a section that does not exist causes no write in WriteThrough mode; DeleteKey
    // follows the same rule.
    if (FDoc.EraseSection(Section))
        Changed();
}

void TvbkMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    if (FDoc.DeleteKey(Section, Ident))
        Changed();
}

void TvbkMemIniFile::Clear()
{
    // FUtf8 is left as it is, so a file read as UTF-8 is still saved that way.
    FDoc.Clear();
}

// Called after the document has changed. If the write throws, the exception reaches the caller and
// the change remains in memory.
void TvbkMemIniFile::Changed()
{
    if (FMode == TIniWriteMode::WriteThrough)
        UpdateFile();
}

void TvbkMemIniFile::UpdateFile()
{
    if (FileName().empty())
        throw EIniFileError("An ini file without a file name cannot be written");
    std::string text = FDoc.Text();
    if (!FUtf8) {
        std::string ansi = Utf8ToAnsi(text);
        // Converting back shows whether the code page could hold the text: a character it lacks
        // would not return the same, and the UTF-8 branch is taken.
        if (AnsiToUtf8(ansi) == text) {
            vbkReplaceFileContents(FileName(), ansi);
            return;
        }
        // Remembered for later saves, which then stay in UTF-8 even if the special characters are
        // removed again.
        FUtf8 = true;
    }
    vbkReplaceFileContents(FileName(), "\xEF\xBB\xBF" + text);
}
