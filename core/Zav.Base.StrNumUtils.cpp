/*
 * Reads, formats and aligns numbers as text, fetching the decimal separator from the user's
 * settings at each use rather than keeping it. FormatFloatSignificant and FormatFloatNA pick a
 * form by magnitude and leave the text to FormatFixedUser or FormatExponentUser.
 * FormatFloatSignificant also measures its own output with CountFractionDigits, so both must see
 * the same separator. AlignAtSeparator makes two passes over the lines, measuring first and
 * padding second.
 */
#include "Zav.Base.StrNumUtils.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

char Separator()
{
    return vbkUserFormatSettings().DecimalSeparator;
}

}  // namespace

bool ReplaceFirst(std::string& S, const std::string& Old, const std::string& New)
{
    // find would report an empty Old at position 0, and New would be put in front of S.
    if (Old.empty())
        return false;
    const std::size_t p = S.find(Old);
    if (p == std::string::npos)
        return false;
    S.replace(p, Old.size(), New);
    return true;
}

double StrToFloatTolerant(const std::string& Text, double Default)
{
    if (Text.empty())
        return Default;
    const char sep = Separator();
    double value = 0.0;
    if (vbkTextToFloat(Text, sep, value))
        return value;
    // A single character that did not read cannot become a number: replacement could only give a
    // lone separator.
    if (Text.size() <= 1)
        return Default;
    std::string retry = Text;
    for (char& c : retry)
        if (!(c == '+' || c == '-' || (c >= '0' && c <= '9') || c == 'E' || c == 'e'))
            c = sep;
    if (vbkTextToFloat(retry, sep, value))
        return value;
    return Default;
}

int CountFractionDigits(const std::string& Text)
{
    std::string rest = Text;
    const std::size_t p = rest.find(Separator());
    if (p != std::string::npos)
        rest.erase(0, p + 1);
    const std::size_t first = rest.find_first_not_of('0');
    rest.erase(0, first == std::string::npos ? rest.size() : first);
    return static_cast<int>(rest.size());
}

std::string FormatFixedUser(double Value, int Decimals)
{
    return vbkFormatFixed(Value, Decimals, Separator());
}

std::string FormatExponentUser(double Value, int Precision)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", std::max(0, Precision - 1), Value);
    std::string text = buf;
    // The shortest exponent: "E-05" -> "E-5", "E+00" -> "E+0".
    const std::size_t e = text.find('E');
    if (e != std::string::npos && e + 2 < text.size()) {
        // Starts after "E" and the sign; the loop stops before the last digit, so a zero exponent
        // keeps one "0".
        std::size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0')
            text.erase(digits, 1);
    }
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = Separator();
    return text;
}

std::string FormatFloatSignificant(double Value, int SigDigits, int MinExp, int MaxExp, int MaxDecimals)
{
    const double magnitude = std::fabs(Value);
    if (magnitude < std::pow(10.0, MinExp) || magnitude > std::pow(10.0, MaxExp)) {
        // One digit before the separator and SigDigits after it. With SigDigits 3, an out-of-range
        // 2e7 gives "2.000E+7", and the loop below cuts the zeros down to "2.0E+7".
        std::string text = FormatExponentUser(Value, SigDigits + 1);
        const std::size_t e = text.find('E');
        if (e != std::string::npos && e > 0 && text[e - 1] == '0') {
            std::size_t start = e - 1;
            while (start > 0 && text[start - 1] == '0')
                --start;
            text.erase(start, e - 1 - start);
        }
        return text;
    }
    int decimals = 1;
    std::string text = FormatFixedUser(Value, decimals);
    // Adds decimals until enough digits follow the leading zeros: 0.0123 with SigDigits 3 goes
    // through "0.0", "0.01" and "0.012" to "0.0123". A whole number runs on to MaxDecimals and
    // then loses its fraction.
    while (CountFractionDigits(text) < SigDigits && decimals < MaxDecimals) {
        ++decimals;
        text = FormatFixedUser(Value, decimals);
    }
    if (CountFractionDigits(text) == 0)
        return FormatFixedUser(Value, 0);
    const std::size_t sep = text.find(Separator());
    if (sep != std::string::npos) {
        std::size_t end = text.size();
        // Keeps at least one digit after the separator and one zero of a run: "2.500" becomes
        // "2.50".
        while (end > sep + 2 && text[end - 1] == '0' && text[end - 2] == '0')
            --end;
        text.erase(end);
    }
    return text;
}

std::string FormatFloatNA(double Value)
{
    if (Value < -1e30)
        return "NA";
    const double a = std::fabs(Value);
    // Zero is caught first, or it would fall through to the exponent form. The steps from 100 down
    // to 0.001 show at least four significant digits: 123.4, 12.34, 0.001234.
    if (a <= 1e-12)
        return FormatFixedUser(Value, 3);
    if (a >= 100)
        return FormatFixedUser(Value, 1);
    if (a >= 10)
        return FormatFixedUser(Value, 2);
    if (a >= 1)
        return FormatFixedUser(Value, 3);
    if (a >= 0.1)
        return FormatFixedUser(Value, 4);
    if (a >= 0.01)
        return FormatFixedUser(Value, 5);
    if (a >= 0.001)
        return FormatFixedUser(Value, 6);
    return FormatExponentUser(Value, 3);
}

namespace {

// The columns a UTF-8 text takes in a fixed-pitch font (one per character).
std::size_t Columns(const std::string& Text, std::size_t Bytes)
{
    std::size_t columns = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is two bytes but one
    // column.
    for (std::size_t i = 0; i < Bytes && i < Text.size(); ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80)
            ++columns;
    return columns;
}

}  // namespace

void AlignAtSeparator(TvbkStringList& Lines, const std::string& Separator, char PadChar, bool AlignNumbers)
{
    if (Separator.empty())
        return;
    const char decimal = ::Separator();
    std::size_t maxPos = 0;
    std::size_t maxInt = 0;
    const auto integerPart = [decimal](const std::string& After) {
        const std::size_t d = After.find(decimal);
        return Columns(After, d == std::string::npos ? After.size() : d);
    };
    for (const std::string& line : Lines.Lines()) {
        const std::size_t p = line.find(Separator);
        if (p == std::string::npos)
            continue;
        maxPos = std::max(maxPos, Columns(line, p));
        if (AlignNumbers)
            maxInt = std::max(maxInt, integerPart(line.substr(p + Separator.size())));
    }
    for (std::string& line : Lines.Lines()) {
        const std::size_t p = line.find(Separator);
        if (p == std::string::npos)
            continue;
        // The text after the separator is padded first, so p and the columns before it stay valid.
        // Neither subtraction goes below zero, since the maxima come from the same lines. For
        // "a=1" beside "abc=10", with "." as PadChar, the line becomes "a= 1" and then "a..= 1".
        if (AlignNumbers) {
            const std::size_t len = integerPart(line.substr(p + Separator.size()));
            line.insert(p + Separator.size(), maxInt - len, ' ');
        }
        line.insert(p, maxPos - Columns(line, p), PadChar);
    }
}
