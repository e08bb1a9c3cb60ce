/*
 * Trims and compares byte strings, and moves text between UTF-8 in memory and a counted block of
 * UTF-16 units in a stream. Writing decodes the UTF-8 one code point at a time into units and
 * sends them low byte first; reading checks the count, collects the units and encodes them back.
 * Malformed text turns into U+FFFD on either path, whereas a failing stream raises EInOutError.
 */
#include "Zav.Base.StringUtils.h"

#include <algorithm>
#include <cstdint>

#include "Zav.Base.PlatformExceptions.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next code point of a UTF-8 text; malformed, overlong and surrogate
// sequences give U+FFFD and consume one byte.
char32_t NextCodePoint(const std::string& s, size_t& i)
{
    // The caller must pass i below s.size(). Every path moves i on by at least one, which is what
    // ends the loop in Utf8ToUtf16.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text costs only its lead byte; the bytes after it are
    // then looked at afresh.
    if (i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts with 0x2, grows to 0x82 and ends
        // as 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, so
    // it is refused as overlong.
    const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(len);
    return cp;
}

std::u16string Utf8ToUtf16(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const char32_t cp = NextCodePoint(s, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two halves: U+1F600 gives v = 0xF600 and the
            // pair D83D DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void WriteBytes(std::ostream& F, const unsigned char* bytes, std::streamsize n)
{
    F.write(reinterpret_cast<const char*>(bytes), n);
    if (!F)
        throw EInOutError("I/O error: the string block could not be written");
}

void ReadBytes(std::istream& F, unsigned char* bytes, std::streamsize n)
{
    F.read(reinterpret_cast<char*>(bytes), n);
    if (!F || F.gcount() != n)
        throw EInOutError("I/O error: read beyond the end of the file or failed in a string block");
}

}  // namespace

std::string Utf16ToUtf8(const std::u16string& u)
{
    std::string out;
    for (size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00));
            // The low half was used up with the high one; without this step it would come round
            // again as an unpaired surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string TrimLeadingBlanks(std::string& S)
{
    // For a string of blanks only the search gives npos, which min turns into the full length, so
    // the string becomes empty.
    S.erase(0, std::min(S.find_first_not_of(' '), S.size()));
    return S;
}

std::string TrimTrailingBlanks(std::string& S)
{
    const size_t last = S.find_last_not_of(' ');
    // With no other character than blanks last is npos and everything goes; otherwise the cut
    // starts just behind the last character kept.
    S.erase(last == std::string::npos ? 0 : last + 1);
    return S;
}

std::string RemoveBlanks(std::string& S)
{
    S.erase(std::remove(S.begin(), S.end(), ' '), S.end());
    return S;
}

void BlockWriteString(std::ostream& F, const std::string& S)
{
    const std::u16string units = Utf8ToUtf16(S);
    // The count is in UTF-16 units, neither bytes nor characters: U+00E9 is two bytes in S but
    // counts 1, and U+1F600 counts 2.
    const std::uint32_t n = static_cast<std::uint32_t>(units.size());
    const unsigned char count[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                    static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    WriteBytes(F, count, 4);
    for (char16_t u : units) {
        const unsigned char unit[2] = {static_cast<unsigned char>(u & 0xFF),
                                       static_cast<unsigned char>(u >> 8)};
        WriteBytes(F, unit, 2);
    }
}

void BlockReadString(std::istream& F, std::string& S)
{
    unsigned char count[4];
    ReadBytes(F, count, 4);
    // Put together unsigned, so that the shift by 24 stays defined, and only then read as signed:
    // FF FF FF FF becomes -1, and both the check and the loop below are skipped.
    const std::int32_t n = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(count[0]) | (static_cast<std::uint32_t>(count[1]) << 8) |
        (static_cast<std::uint32_t>(count[2]) << 16) | (static_cast<std::uint32_t>(count[3]) << 24));
    S.clear();
    // A count larger than the bytes left is refused before anything is
    // read or kept for it (a stream that cannot seek reads up to its end).
    if (n > 0) {
        const std::istream::pos_type here = F.tellg();
        if (here != std::istream::pos_type(-1)) {
            F.seekg(0, std::ios::end);
            const std::istream::pos_type end = F.tellg();
            // Flags left by the trip to the end are cleared first, because a stream in a failed
            // state would refuse to seek back.
            F.clear();
            F.seekg(here);
            // A unit takes two bytes, so with 7 bytes left a count of 3 passes and 4 is refused.
            if (end != std::istream::pos_type(-1) && static_cast<std::int64_t>(n) > (end - here) / 2)
                throw EInOutError("I/O error: read beyond the end of the file or failed in a string block");
        }
    }
    std::u16string units;
    for (std::int32_t i = 0; i < n; ++i) {
        unsigned char unit[2];
        ReadBytes(F, unit, 2);
        units.push_back(static_cast<char16_t>(unit[0] | (unit[1] << 8)));
    }
    S = Utf16ToUtf8(units);
}

bool SameTextAscii(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    // Folds by hand, so the result does not depend on the locale and the bytes of multi-byte UTF-8
    // characters stay untouched.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < A.size(); ++i)
        if (lower(A[i]) != lower(B[i]))
            return false;
    return true;
}
