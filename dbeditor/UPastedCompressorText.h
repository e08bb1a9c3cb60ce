// The text side of the compressor data frame: polynomial lines pasted from
// the clipboard or read from a selection program's export file (fields,
// delimiter and decimal separator found in the text, the last ten fields
// the coefficients C1 .. C10, converted from degrees Fahrenheit and BTU/h
// on request), the blank-line rule of pasted texts, and tab-separated
// tables of rated values with their empty rows and columns removed. Plain
// C++; pasted texts are outside input and never read past their ends.
#pragma once

#include <array>
#include <string>
#include <vector>

// C1 .. C10 of an EN 12900 polynomial, index 0 .. 9.
using TPolyCoefficients = std::array<double, 10>;

// The largest magnitude a polynomial coefficient may have (capacities and
// powers in W, currents in A): far above any compressor's, and far enough
// below the double range that the polynomial stays finite at any
// temperature of an envelope.
inline constexpr double MaxPolyCoefficient = 1e12;

// A coefficient entered or pasted: finite and not above MaxPolyCoefficient.
bool AcceptablePolyCoefficient(double Value);

// Deletes the lines that hold nothing but blanks, the first line excepted.
void DeleteBlankLines(std::vector<std::string>& Lines);

// The delimiter of line Index: a tab when that line holds one, else ";"
// when any line does, else ",".
char PolyLineDelimiter(const std::vector<std::string>& Lines, std::size_t Index);

// The fields of a line: fields end at the delimiter and at blanks and
// control characters; runs of those separate once and are skipped at the
// start; two delimiters (other than tabs) with nothing between enclose an
// empty field, a delimiter at the end adds an empty last field; a field
// that starts with a double quote runs to the closing one (two quotes
// inside stand for one) and loses its quotes.
std::vector<std::string> SplitPolyLine(const std::string& Line, char Delimiter);

// Rewrites the polynomial for Te and Tc in degrees Celsius (DegF: the
// coefficients were for degrees Fahrenheit) and in W (BTU: the result was
// in BTU/h).
void ConvertPastedCoefficients(TPolyCoefficients& C, bool DegF, bool BTU);

enum class TPolyLineResult {
    plrRead,           // Coefficients hold C1 .. C10
    plrTooFewFields,   // the line has fewer than ten fields: nothing read
    plrNoLine,         // the text has no line Index
    plrBadField,       // a coefficient field is not a finite number: nothing read
};

// Reads the coefficients of line Index of the lines: the last ten fields;
// the decimal separator is "," when C1's first comma stands after its first
// point or C1 has a comma and no point, else ".". A field that does not
// convert to a finite number under that separator (text, "nan", "inf", a
// value beyond the double range, a number with the other separator), or a
// coefficient that is not acceptable after the conversion, refuses the line:
// plrBadField with BadField the coefficient's index (0 for C1) and
// Coefficients untouched. Then converted as asked.
TPolyLineResult ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF, bool BTU,
                              TPolyCoefficients& Coefficients);
TPolyLineResult ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF, bool BTU,
                              TPolyCoefficients& Coefficients, std::size_t& BadField);

// The first fault of a text whose coefficient lines (indexes into the
// lines after the blank-line rule) must each read: none, too few lines
// (Line the first index missing), a line of fewer than ten fields, or a
// field that is not a coefficient (Field its index, 0 for C1).
struct TPolyTextFault {
    TPolyLineResult Result = TPolyLineResult::plrRead;
    std::size_t Line = 0;
    std::size_t Field = 0;
};
TPolyTextFault CheckPolyLines(const std::vector<std::string>& Lines, const std::vector<std::size_t>& Indexes);

// A table pasted as tab-separated lines: row 0 the Te values from column 1,
// column 0 the Tc values from row 1, the rated values inside.
struct TPastedTable {
    // Rows of equal length (the longest line's field count, at least 2).
    std::vector<std::vector<std::string>> Cells;
    std::size_t RowCount() const { return Cells.size(); }
    std::size_t ColCount() const { return Cells.empty() ? 0 : Cells.front().size(); }
};

// The largest number of rows or columns a pasted table may have.
inline constexpr std::size_t MaxPastedTableSize = 1000;

// Splits the text (lines ended by LF or CR LF; more than one line needed,
// else one empty cell) at tabs, then removes, from the last up to row 1,
// the rows whose cells from column 1 on are all blank, and likewise, from
// the last down to column 1, the columns whose cells from row 1 on are all
// blank. Row 0 and column 0 stay. False (Table untouched) when the text has
// more than MaxPastedTableSize lines or fields in a line.
bool SplitPastedTable(const std::string& Text, TPastedTable& Table);

// The text's lines (LF, CR LF or CR ended), without line ends.
std::vector<std::string> TextLines(const std::string& Text);

// The text of a selection program's export file: UTF-8 or UTF-16 by its
// byte-order mark, else Windows-1252. A file that cannot be read raises the
// reader's error.
std::string ReadPastedTextFile(const std::string& FileName);
