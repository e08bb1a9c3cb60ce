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

}  // namespace

std::string vbkFormatGeneral(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0)
        return "0";

    // 15 significant digits: d.dddddddddddddde<exp>
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string text(buf);
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const size_t ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string result = negative ? "-" : "";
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
    } else {
        result += digits[0];
        if (digits.size() > 1) {
            result += decimalSeparator;
            result += digits.substr(1);
        }
        result += 'E';
        result += std::to_string(exponent);
    }
    return result;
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
