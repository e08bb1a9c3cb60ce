#include "Zav.Base.PlatformFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value > 0 ? "INF" : "-INF";
}

// A finite, non-zero value rounded to Precision significant digits: its
// sign, the digits without trailing zeros and the decimal exponent of the
// first digit.
struct TSignificant {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

TSignificant Significant(double value, int precision)
{
    // d.ddd...e<exp> with precision digits
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    std::string text(buf);
    TSignificant s;
    s.Negative = text[0] == '-';
    if (s.Negative)
        text.erase(0, 1);
    const size_t ePos = text.find('e');
    s.Exponent = std::atoi(text.c_str() + ePos + 1);
    s.Digits = ePos > 1 ? text.substr(0, 1) + text.substr(2, ePos - 2) : text.substr(0, 1);
    while (s.Digits.size() > 1 && s.Digits.back() == '0')
        s.Digits.pop_back();
    return s;
}

// "d.dddE<exp>": the first digit, the others after the separator, "E" and
// the exponent without "+" or leading zeros.
std::string ExponentForm(const TSignificant& s, char decimalSeparator)
{
    std::string result = s.Negative ? "-" : "";
    result += s.Digits[0];
    if (s.Digits.size() > 1) {
        result += decimalSeparator;
        result += s.Digits.substr(1);
    }
    result += 'E';
    result += std::to_string(s.Exponent);
    return result;
}

}  // namespace

std::string vbkFormatGeneral(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0)
        return "0";

    const TSignificant s = Significant(value, 15);
    const std::string& digits = s.Digits;
    const int exponent = s.Exponent;
    std::string result = s.Negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            result += '0';
            result += decimalSeparator;
            result.append(static_cast<size_t>(-exponent - 1), '0');
            result += digits;
        } else {
            const size_t intDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                result += digits;
                result.append(intDigits - digits.size(), '0');
            } else {
                result += digits.substr(0, intDigits);
                result += decimalSeparator;
                result += digits.substr(intDigits);
            }
        }
        return result;
    }
    return ExponentForm(s, decimalSeparator);
}

std::string vbkFormatFixed(double value, int decimals, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    // The correctly rounded fixed form with that many decimals, digit for
    // digit what the C library's "%.*f" writes, without its format parsing
    // and locale. 400 characters hold the 309 integer digits of the largest
    // double, its sign and 18 decimals.
    char buf[400];
    const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, end.ptr);
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.,", 1) == std::string::npos)
        text.erase(0, 1);  // no "-0.00"
    return text;
}

std::string vbkFormatNumber(double value, int decimals, char decimalSeparator, char thousandSeparator)
{
    constexpr int kPrecision = 10;
    std::string fixed = vbkFormatFixed(value, decimals, '.');
    if (!std::isfinite(value))
        return fixed;
    const bool negative = fixed[0] == '-';
    if (negative)
        fixed.erase(0, 1);
    const size_t point = fixed.find('.');
    const size_t intDigits = point == std::string::npos ? fixed.size() : point;
    if (intDigits > static_cast<size_t>(kPrecision))
        return ExponentForm(Significant(value, kPrecision), decimalSeparator);

    std::string result = negative ? "-" : "";
    for (size_t i = 0; i < intDigits; ++i) {
        if (i > 0 && (intDigits - i) % 3 == 0)
            result += thousandSeparator;
        result += fixed[i];
    }
    if (point != std::string::npos) {
        result += decimalSeparator;
        result += fixed.substr(point + 1);
    }
    return result;
}

std::string vbkFormatNumber(double value, int decimals)
{
    const TvbkFormatSettings fs = vbkUserFormatSettings();
    return vbkFormatNumber(value, decimals, fs.DecimalSeparator, fs.ThousandSeparator);
}
