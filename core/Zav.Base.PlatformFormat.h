// Stands in for the platform's number formatting of messages and reports:
// the general form of a floating-point number (up to 15 significant
// digits, trailing zeros dropped, scientific form "1.5E-7" only for very
// large or very small magnitudes) and the fixed-point form with a number of
// decimals, and the number form of tables (the fixed form with thousands
// separators). The separators are passed in, or taken from the user's
// format; the C library's locale is never consulted.
#pragma once

#include "Zav.Base.LocaleFormat.h"

#include <string>

// The general form with up to 15 significant digits ("%g" of messages,
// the platform's float-to-text conversion). NaN gives "NAN", the infinities
// "INF" and "-INF".
std::string vbkFormatGeneral(double value, char decimalSeparator);

// Fixed-point with the given number of decimals ("%f" of messages uses 2).
std::string vbkFormatFixed(double value, int decimals, char decimalSeparator);

// The number form of tables and summaries: the digits of vbkFormatFixed
// with the thousands separator between groups of three integer digits
// ("-1,234,567.9"). A value whose rounded integer part has more than 10
// digits takes the exponent form of vbkFormatGeneral with 10 significant
// digits instead ("1E10", "-1.234567891E12"). No "-" on a value that
// rounds to zero; NaN and the infinities as vbkFormatFixed writes them.
std::string vbkFormatNumber(double value, int decimals, char decimalSeparator, char thousandSeparator);
// The same with the separators of the user's format (vbkUserFormatSettings).
std::string vbkFormatNumber(double value, int decimals);
