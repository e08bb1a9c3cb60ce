// Stands in for the platform's locale number format: the user's decimal
// separator and currency symbol, and text-to-number and number-to-text conversion under a
// chosen separator. The conversions never depend on the C library's
// current locale.
#pragma once

#include <string>
#include <string_view>

// The number format of the user's locale. Each call gives a fresh copy.
struct TvbkFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    // Between hours, minutes and seconds of a time text.
    char TimeSeparator = ':';
    // Between day, month and year of a date text.
    char DateSeparator = '/';
};

// The user's format: taken once from the environment's locale (LC_ALL,
// LC_NUMERIC, LANG), unless the program (or a test) has set a separator.
TvbkFormatSettings vbkUserFormatSettings();

// Sets the user's decimal separator for the whole process ('\0' returns to
// the environment's choice). The thousands separator becomes the other of
// "," and ".".
void vbkSetUserDecimalSeparator(char separator);

// Sets the user's date separator for the whole process ('\0' returns to
// the environment's choice: the first separator of the locale's date
// format, "/" where it names none).
void vbkSetUserDateSeparator(char separator);

// The code of the standard currency, which projects store for the user's
// own currency symbol.
inline constexpr const char* cvbkStandardCurrencyCode = "EUR";

// The currency symbol of the user's locale: taken once from the
// environment's monetary locale (LC_ALL, LC_MONETARY, LANG), without the
// blanks around it, unless the program (or a test) has set one. Where that
// gives no symbol (the "C" locale names none) it is the standard currency's
// code, "EUR".
std::string vbkUserCurrencyString();
// Sets the user's currency symbol for the whole process (nullptr returns to
// the environment's choice).
void vbkSetUserCurrencyString(const char* currency);

// Converts a decimal number written with the given separator: optional
// blanks around it, an optional sign, digits with at most one separator
// (at least one digit), and an optional exponent ("E" or "e", optional
// sign, digits). No thousands separators. Results that are not finite
// (overflow) do not convert. Returns false and leaves value alone when the
// text does not convert.
bool vbkTextToFloat(std::string_view text, char decimalSeparator, double& value);

// The shortest text that converts back to the same double, with the given
// decimal separator ("2,5", "1e-07", "-0").
std::string vbkFloatToText(double value, char decimalSeparator);
