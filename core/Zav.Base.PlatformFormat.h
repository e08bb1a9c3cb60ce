// Stands in for the platform's number formatting of messages and reports:
// the general form of a floating-point number (up to 15 significant
// digits, trailing zeros dropped, scientific form "1.5E-7" only for very
// large or very small magnitudes) and the fixed-point form with a number of
// decimals. The decimal separator is passed in; the C library's locale is
// never consulted.
#pragma once

#include <string>

// The general form with up to 15 significant digits ("%g" of messages,
// the platform's float-to-text conversion). NaN gives "NAN", the infinities
// "INF" and "-INF".
std::string vbkFormatGeneral(double value, char decimalSeparator);

// Fixed-point with the given number of decimals ("%f" of messages uses 2).
std::string vbkFormatFixed(double value, int decimals, char decimalSeparator);
