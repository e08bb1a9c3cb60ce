/*
 * Splits a line of a text table into fields and turns field texts into numbers without using the
 * locale. TvbkWeatherFields does all its splitting in the constructor and afterwards only hands
 * out the stored strings. The number functions work on any text and differ in strictness:
 * WeatherStrToFloat takes what it can from the start of the text, while WeatherStrToInt throws
 * unless the whole field fits.
 */
#include "UvbkWeatherFields.h"

#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c)
{
    // Without the cast, bytes from 128 up would be negative where char is signed and would count
    // as blanks, cutting UTF-8 text apart.
    return static_cast<unsigned char>(c) <= 32;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

TvbkWeatherFields::TvbkWeatherFields(std::string_view Line)
{
    size_t p = 0;
    const size_t n = Line.size();
    auto skipBlanks = [&] {
        while (p < n && IsBlank(Line[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string field;
        if (Line[p] == '"') {
            ++p;
            // A quote that is never closed takes the rest of the line. Text directly after a
            // closing quote starts a field of its own, so "a"b gives a and b.
            while (p < n) {
                if (Line[p] == '"') {
                    if (p + 1 < n && Line[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += Line[p++];
            }
        } else {
            const size_t start = p;
            while (p < n && !IsBlank(Line[p]) && Line[p] != ',')
                ++p;
            field.assign(Line.substr(start, p - start));
        }
        FFields.push_back(std::move(field));
        skipBlanks();
        if (p < n && Line[p] == ',') {
            // The loop ends once the line is used up, so the empty field after a final comma must
            // be added here. With blanks after that comma the test fails and no field is added.
            if (p + 1 == n)
                FFields.emplace_back();
            ++p;
            skipBlanks();
        }
    }
}

const std::string& TvbkWeatherFields::Field(int Index) const
{
    if (Index < 1 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index - 1) + ")");
    return FFields[static_cast<size_t>(Index - 1)];
}

double WeatherStrToFloat(std::string_view S)
{
    // The prefix is measured by hand first, because from_chars takes no leading plus sign and
    // would also accept words such as "inf".
    size_t p = 0;
    while (p < S.size() && IsBlank(S[p]))
        ++p;
    bool negative = false;
    if (p < S.size() && (S[p] == '+' || S[p] == '-')) {
        negative = S[p] == '-';
        ++p;
    }
    const size_t start = p;
    size_t digits = 0;
    while (p < S.size() && IsDigit(S[p])) {
        ++p;
        ++digits;
    }
    if (p < S.size() && S[p] == '.') {
        size_t q = p + 1;
        size_t fraction = 0;
        while (q < S.size() && IsDigit(S[q])) {
            ++q;
            ++fraction;
        }
        // A point counts only with a digit on at least one side: "5." reads 5, while "." alone
        // leaves digits at 0 and reads 0.
        if (digits + fraction > 0) {
            p = q;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0.0;
    const size_t mantissaEnd = p;
    if (p < S.size() && (S[p] == 'e' || S[p] == 'E')) {
        size_t q = p + 1;
        if (q < S.size() && (S[q] == '+' || S[q] == '-'))
            ++q;
        // An "e" without digits after it is left out of the number, so "12e+" reads 12.
        if (q < S.size() && IsDigit(S[q])) {
            while (q < S.size() && IsDigit(S[q]))
                ++q;
            p = q;
        }
    }
    double value = 0.0;
    const char* first = S.data() + start;
    const char* last = S.data() + p;
    std::string text;
    if (*first == '.') {  // from_chars wants a digit before the point
        text.assign(1, '0');
        text.append(first, last);
        first = text.data();
        last = text.data() + text.size();
    }
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: overflow when the exponent
        // is positive, else underflow to zero.
        bool zeroMantissa = true;
        for (size_t i = start; i < mantissaEnd; ++i)
            if (IsDigit(S[i]) && S[i] != '0')
                zeroMantissa = false;
        // The character after the "e" decides: "1e400" becomes infinity and "1e-400" becomes 0.
        const bool positiveExponent = p > mantissaEnd && S[mantissaEnd + 1] != '-';
        value = zeroMantissa || !positiveExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

bool WeatherStrNamesNonFinite(std::string_view S)
{
    size_t p = 0;
    while (p < S.size() && IsBlank(S[p]))
        ++p;
    if (p < S.size() && (S[p] == '+' || S[p] == '-'))
        ++p;
    // Word must be in lower case. Only the start is compared, so "inf" also covers "infinity".
    const auto startsWith = [&](std::string_view Word) {
        if (S.size() - p < Word.size())
            return false;
        for (size_t i = 0; i < Word.size(); ++i) {
            char c = S[p + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != Word[i])
                return false;
        }
        return true;
    };
    return startsWith("nan") || startsWith("inf");
}

std::int32_t WeatherStrToInt(std::string_view S)
{
    size_t p = 0;
    while (p < S.size() && IsBlank(S[p]))
        ++p;
    std::string_view rest = S.substr(p);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    std::int64_t value = 0;
    // Ten digits cannot overflow the 64-bit sum below. Leading zeros count towards the limit, and
    // a trailing blank fails the digit test.
    bool ok = !rest.empty() && rest.size() <= 10;
    for (char c : rest)
        if (!IsDigit(c))
            ok = false;
    if (ok) {
        for (char c : rest)
            value = value * 10 + (c - '0');
        if (negative)
            value = -value;
        ok = value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max();
    }
    if (!ok)
        throw EConvertError("'" + vbkQuoteExcerpt(std::string(S)) + "' is not a valid integer value");
    return static_cast<std::int32_t>(value);
}
