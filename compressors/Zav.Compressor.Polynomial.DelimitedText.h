// Reading delimited text of the compressor unit: the one rule that finds the
// delimiter and the quote character of a delimited file from its first
// line, the splitting of a line into fields, and the tolerant number
// reading of manufacturer data fields. Used by the manufacturer data import
// and the metadata update of the compressor database, and by the
// compressor record's row import.
#pragma once

#include <string>
#include <vector>

// Number of occurrences of Ch in Text.
int CountChar(const std::string& Text, char Ch);

// The delimiter of a delimited file, found from its first line: "," when
// the line holds at least 5 commas, else ";" when it holds at least 5
// semicolons, else the tab character when it holds at least 5 tabs, else
// '\0' (no delimiter: the text is not delimited).
char DetectDelimiter(const std::string& Line);

// The quote character: the double quote when the line holds at least 2 of
// them, else the apostrophe when it holds at least 2, else '\0' (none).
char DetectQuoteChar(const std::string& Line);

// Splits one line into fields at Delimiter only; blanks belong to the
// fields. A field that starts with QuoteChar (when it is not '\0') is
// quoted: it runs to the matching quote, delimiters inside it are text, a
// doubled quote character inside it stands for one, and the enclosing pair
// is dropped (characters after the closing quote up to the next delimiter
// are kept as they are; a quote that is never closed runs to the end of the
// line). An empty line gives no field; a delimiter at the end gives a last,
// empty field.
std::vector<std::string> SplitDelimitedLine(const std::string& Line, char Delimiter, char QuoteChar);

// The tolerant number reading of manufacturer data: both "." and "," are
// taken as the decimal separator (the first of the other one in Text is
// replaced by the user locale's decimal separator, read anew on every call),
// so "1,5" and "1.5" both read 1.5; a text with a thousands mark as well,
// such as "1.234,5", is not a number. A text that is not a number gives
// Default; when Default is -300 (the mark of a mandatory number) it raises
// Exception with the message "Unexpected value" instead.
double ImportFloat(const std::string& Text, double Default);
// The same tolerant reading: true with Value when Text is a finite number.
bool ImportNumber(const std::string& Text, double& Value);
