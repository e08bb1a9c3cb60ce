// Text and number helpers of the database editor's tables and dialogs:
// replacing the first occurrence of a text, tolerant number reading,
// counting significant fraction digits, significant-digit and "NA" number
// formatting, and aligning text lines at a separator. Numbers are read and
// written with the user's decimal separator (vbkUserFormatSettings).
#pragma once

#include "Zav.Base.StringList.h"

#include <string>

// Replaces the first occurrence of Old in S by New; false, S unchanged,
// when Old does not occur (or is empty).
bool ReplaceFirst(std::string& S, const std::string& Old, const std::string& New);

// The number in Text; a text that does not read has every character other
// than "+", "-", digits, "E" and "e" replaced by the decimal separator and
// is read again. Default for an empty text and for one that still does not
// read (a one-character text is not retried).
double StrToFloatTolerant(const std::string& Text, double Default);

// The digits after the decimal separator without their leading zeros (the
// whole text when it has no separator): "12.345" 3, "0.00120" 3, "12.0" 0,
// "120" 3.
int CountFractionDigits(const std::string& Text);

// Exponent form ("1.23E-5") outside 10^MinExp .. 10^MaxExp, else fixed with
// as many decimals (at most MaxDecimals) as give SigDigits significant
// fraction digits; runs of trailing zeros shortened to one.
std::string FormatFloatSignificant(double Value, int SigDigits, int MinExp, int MaxExp, int MaxDecimals);

// "NA" below -1e30, otherwise fixed with decimals by magnitude (exponent
// form with 3 significant digits below 0.001).
std::string FormatFloatNA(double Value);

// The fixed form with the given decimals and the exponent form with the
// given significant digits and the shortest exponent ("1.23E-5", "5E+3"),
// both with the user's decimal separator.
std::string FormatFixedUser(double Value, int Decimals);
std::string FormatExponentUser(double Value, int Precision);

// Aligns the lines holding Separator so that it stands in one column,
// padding with PadChar before it; with AlignNumbers the numbers after it
// are first moved right by blanks so that their integer parts end in one
// column. Lines without the separator stay as they are.
void AlignAtSeparator(TvbkStringList& Lines, const std::string& Separator, char PadChar, bool AlignNumbers);
