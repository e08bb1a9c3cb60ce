/*
 * Supplies the decimal separator, date separator and currency symbol for the process, and converts
 * doubles to and from text. A value set by the program is kept in a global and wins; while none is
 * set, the environment's locale answers, read once on first use and then held in a function-local
 * static. The separators are atomics, whereas the currency string needs a mutex. The two
 * conversions take their separator as an argument and touch none of this shared state.
 */
#include "Zav.Base.LocaleFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <locale>
#include <mutex>
#include <optional>
#include <system_error>

namespace {

// The null character means that the program has set nothing, so the environment's separator
// applies.
std::atomic<char> gUserDecimalSeparator{'\0'};

char EnvironmentDecimalSeparator()
{
    static char separator = [] {
        try {
            // Throws when the environment names a locale the system does not have; the catch below
            // then settles for '.'.
            std::locale user("");
            char c = std::use_facet<std::numpunct<char>>(user).decimal_point();
            return (c == ',' || c == '.') ? c : (c == '\0' ? '.' : c);
        } catch (...) {
            return '.';
        }
    }();
    return separator;
}

std::atomic<char> gUserDateSeparator{'\0'};

// The first character between the fields of the locale's date format
// ("%d.%m.%Y" gives "."), without touching the process's current locale.
char EnvironmentDateSeparator()
{
    static char separator = [] {
        char c = '/';
        locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (loc == static_cast<locale_t>(nullptr))
            return c;
        const char* format = nl_langinfo_l(D_FMT, loc);
        for (const char* p = format ? format : ""; *p != '\0'; ++p) {
            if (*p == '%') {
                // A lone '%' at the end must stop the scan: stepping over a missing conversion
                // letter would carry p past the terminator.
                if (p[1] == '\0')
                    break;
                ++p;
                continue;
            }
            // Unsigned, because a plain char can be negative for bytes from 0x80 up. Those bytes
            // and blanks are passed over, so "%d. %m. %Y" gives '.'.
            const unsigned char u = static_cast<unsigned char>(*p);
            if (u < 0x80 && u > ' ') {
                c = *p;
                break;
            }
        }
        // The format text belongs to loc, so the locale is freed only after the scan.
        freelocale(loc);
        return c;
    }();
    return separator;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::mutex gCurrencyMutex;
std::optional<std::string> gUserCurrency;

const std::string& EnvironmentCurrencyString()
{
    static const std::string currency = [] {
        try {
            std::locale user("");
            std::string s = std::use_facet<std::moneypunct<char>>(user).curr_symbol();
            size_t b = 0, e = s.size();
            // The cast keeps UTF-8 symbols whole: a byte such as 0xE2 is negative as a signed char
            // and would be trimmed like a blank.
            while (b < e && static_cast<unsigned char>(s[b]) <= 32)
                ++b;
            while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
                --e;
            return s.substr(b, e - b);
        } catch (...) {
            return std::string();
        }
    }();
    return currency;
}

}  // namespace

std::string vbkUserCurrencyString()
{
    std::string symbol;
    {
        std::lock_guard<std::mutex> lock(gCurrencyMutex);
        // An empty string set by the program still counts as set: it hides the locale's symbol and
        // ends as "EUR" below.
        symbol = gUserCurrency ? *gUserCurrency : EnvironmentCurrencyString();
    }
    // Without a symbol the cost units would read "[]" and "/kWh": the
    // standard currency's code stands for itself.
    return symbol.empty() ? std::string(cvbkStandardCurrencyCode) : symbol;
}

void vbkSetUserCurrencyString(const char* currency)
{
    std::lock_guard<std::mutex> lock(gCurrencyMutex);
    if (currency)
        gUserCurrency = std::string(currency);
    else
        gUserCurrency.reset();
}

TvbkFormatSettings vbkUserFormatSettings()
{
    TvbkFormatSettings fs;
    char c = gUserDecimalSeparator.load();
    fs.DecimalSeparator = c != '\0' ? c : EnvironmentDecimalSeparator();
    fs.ThousandSeparator = fs.DecimalSeparator == ',' ? '.' : ',';
    const char d = gUserDateSeparator.load();
    fs.DateSeparator = d != '\0' ? d : EnvironmentDateSeparator();
    return fs;
}

void vbkSetUserDecimalSeparator(char separator)
{
    gUserDecimalSeparator.store(separator);
}

void vbkSetUserDateSeparator(char separator)
{
    gUserDateSeparator.store(separator);
}

bool vbkTextToFloat(std::string_view text, char decimalSeparator, double& value)
{
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    // Rebuilds the text in the form from_chars reads: " +2,5E-1 " with ',' becomes "2.5e-1" and
    // gives 0.25.
    std::string norm;
    norm.reserve(e - b);
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            norm += '-';
        ++i;
    }
    int digits = 0;
    bool separatorSeen = false;
    for (; i < e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            norm += c;
            ++digits;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            norm += '.';
        } else {
            // A second separator also ends the digits: "1,2,3" stops at the second comma and fails
            // the end check below.
            break;
        }
    }
    // Digits on either side of the separator count, so ",5" and "5," pass while "," alone fails.
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        norm += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            norm += text[i++];
        int expDigits = 0;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits)
            norm += text[i];
        // Refuses "1e", where an exponent is announced but has no digits.
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    double result = 0;
    const char* first = norm.data();
    const char* last = norm.data() + norm.size();
    // from_chars rejects a leading '+' only; the sign is already normalised.
    auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(result))
        return false;
    // The only write to value, reached after every check has passed.
    value = result;
    return true;
}

std::string vbkFloatToText(double value, char decimalSeparator)
{
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // The shortest form of a double needs at most 24 characters, so buf has room to spare; an
    // error would give an empty string.
    std::string s(buf, ec == std::errc() ? ptr : buf);
    for (char& c : s)
        if (c == '.')
            c = decimalSeparator;
    return s;
}
