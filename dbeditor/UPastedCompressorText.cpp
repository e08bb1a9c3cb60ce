/*
 * Turns pasted or exported text into ten polynomial coefficients or a rectangular table of cells.
 * ReadPastedTextFile yields UTF-8 text and TextLines cuts text into lines; ParsePolyLine finds the
 * delimiter, splits one line, reads its last ten fields, converts the units and checks the range.
 * CheckPolyLines sends several lines through the same parser to name the first fault.
 * SplitPastedTable splits at tabs alone, so spaces stay inside its cells. No state is shared
 * between calls, and coefficients and table are handed over after the last check has passed.
 */
#include "UPastedCompressorText.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.StringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The cast matters where char is signed: bytes of UTF-8 letters above 0x7F would be negative there
// and count as blanks.
bool IsSpace(char C)
{
    return static_cast<unsigned char>(C) <= ' ';
}

// Spaces alone count here, so a line of tabs is not blank and survives DeleteBlankLines. An empty
// text is blank.
bool Blank(const std::string& Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char c) { return c == ' '; });
}

bool BlankTrimmed(const std::string& Text)
{
    return std::all_of(Text.begin(), Text.end(), IsSpace);
}

// The field as a finite number with the decimal separator; false when it
// is none (empty, text, "inf", "nan", the other separator, out of range).
bool FieldValue(const std::string& Text, char Separator, double& Value)
{
    // Only a number: the converter would also read "inf" and "nan".
    if (Text.empty())
        return false;
    // The other decimal separator is refused here: "1,5" fails when Separator is a point. Spaces
    // pass and are left to the converter.
    for (char c : Text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == 'e' || c == 'E' ||
              c == Separator || c == ' '))
            return false;
    double value = 0.0;
    if (!vbkTextToFloat(Text, Separator, value) || !std::isfinite(value))
        return false;
    Value = value;
    return true;
}

}  // namespace

bool AcceptablePolyCoefficient(double Value)
{
    return std::isfinite(Value) && std::fabs(Value) <= MaxPolyCoefficient;
}

void DeleteBlankLines(std::vector<std::string>& Lines)
{
    // Without this guard begin() + 1 would lie past the end of an empty list.
    if (Lines.size() < 2)
        return;
    Lines.erase(std::remove_if(Lines.begin() + 1, Lines.end(), Blank), Lines.end());
}

char PolyLineDelimiter(const std::vector<std::string>& Lines, std::size_t Index)
{
    // A tab counts for its own line, but one semicolon anywhere settles the delimiter of every
    // line without tabs. An Index past the end is tolerated and goes on to the semicolon search.
    if (Index < Lines.size() && Lines[Index].find('\t') != std::string::npos)
        return '\t';
    for (const std::string& line : Lines)
        if (line.find(';') != std::string::npos)
            return ';';
    return ',';
}

// Each pass of the main loop takes one field and then at most one delimiter. "a;;b" with ";" gives
// "a", an empty field and "b": the second pass starts on the second semicolon, takes no characters
// and stores the empty text.
std::vector<std::string> SplitPolyLine(const std::string& Line, char Delimiter)
{
    std::vector<std::string> fields;
    const std::size_t n = Line.size();
    std::size_t p = 0;
    while (p < n && IsSpace(Line[p]))
        ++p;
    while (p < n) {
        std::string field;
        // A quote opens a quoted field at the field's start alone; further on it is ordinary text.
        // A missing closing quote lets the field run to the end of the line.
        if (Line[p] == '"') {
            ++p;
            while (p < n) {
                if (Line[p] == '"') {
                    ++p;
                    if (p < n && Line[p] == '"') {
                        field += '"';
                        ++p;
                    } else {
                        break;
                    }
                } else {
                    field += Line[p++];
                }
            }
        } else {
            const std::size_t start = p;
            while (p < n && !IsSpace(Line[p]) && Line[p] != Delimiter)
                ++p;
            field = Line.substr(start, p - start);
        }
        fields.push_back(std::move(field));
        // A tab is a blank too, so with a tab delimiter this loop has already passed it and the
        // delimiter branch below is not entered. That is why several tabs in a row separate once.
        while (p < n && IsSpace(Line[p]))
            ++p;
        if (p < n && Line[p] == Delimiter) {
            // The main loop ends after a final delimiter, so the empty last field has to be added
            // here.
            if (p + 1 == n)
                fields.emplace_back();
            do {
                ++p;
            } while (p < n && IsSpace(Line[p]));
        }
    }
    return fields;
}

void ConvertPastedCoefficients(TPolyCoefficients& C, bool DegF, bool BTU)
{
    if (DegF) {
        // T[°F] = 1.8 T[°C] + 32 substituted into the cubic.
        const double c1 = C[0], c2 = C[1], c3 = C[2], c4 = C[3], c5 = C[4], c6 = C[5], c7 = C[6], c8 = C[7],
                     c9 = C[8], c10 = C[9];
        const double a = 32.0;
        // With Te = Tc = 0 °C both Fahrenheit values are 32, which gives the new constant term. If
        // c2 = 1 is the sole coefficient, the result is C1 = 32 and C2 = 1.8, so 10 °C yields 50.
        C[0] = c1 + a * (c2 + c3) + a * a * (c4 + c5 + c6) + a * a * a * (c7 + c8 + c9 + c10);
        C[1] = 1.8 * (c2 + a * (2 * c4 + c5) + a * a * (3 * c7 + 2 * c8 + c9));
        C[2] = 1.8 * (c3 + a * (2 * c6 + c5) + a * a * (3 * c10 + 2 * c9 + c8));
        C[3] = 3.24 * (c4 + a * (3 * c7 + c8));
        C[4] = 3.24 * (c5 + a * (2 * c8 + 2 * c9));
        C[5] = 3.24 * (c6 + a * (3 * c10 + c9));
        // The pure third-order terms scale by 1.8 cubed, which is 5.832; the second-order ones
        // above by 1.8 squared, 3.24.
        for (int i = 6; i < 10; ++i)
            C[static_cast<std::size_t>(i)] *= 5.832;
    }
    if (BTU)
        for (double& c : C)
            c *= 0.2930711;
}

TPolyLineResult ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF, bool BTU,
                              TPolyCoefficients& Coefficients)
{
    std::size_t badField = 0;
    return ParsePolyLine(Lines, Index, DegF, BTU, Coefficients, badField);
}

TPolyLineResult ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF, bool BTU,
                              TPolyCoefficients& Coefficients, std::size_t& BadField)
{
    if (Index >= Lines.size())
        return TPolyLineResult::plrNoLine;
    const std::vector<std::string> fields = SplitPolyLine(Lines[Index], PolyLineDelimiter(Lines, Index));
    if (fields.size() < 10)
        return TPolyLineResult::plrTooFewFields;
    // Leading fields such as a model name are skipped: with 13 fields, first is 3.
    const std::size_t first = fields.size() - 10;
    const std::string& c1 = fields[first];
    const auto comma = c1.find(',');
    const auto point = c1.find('.');
    // C1 decides for all ten fields. "1200,5" selects the comma; a plain "1200" selects the point,
    // and a later "0,5" then refuses the line.
    const char separator =
        comma != std::string::npos && (point == std::string::npos || comma > point) ? ',' : '.';
    TPolyCoefficients c{};
    for (std::size_t i = 0; i < 10; ++i)
        if (!FieldValue(fields[first + i], separator, c[i])) {
            BadField = i;
            return TPolyLineResult::plrBadField;
        }
    ConvertPastedCoefficients(c, DegF, BTU);
    // Checked after the conversion because the Fahrenheit rewrite can raise a coefficient above
    // the limit.
    for (std::size_t i = 0; i < 10; ++i)
        if (!AcceptablePolyCoefficient(c[i])) {
            BadField = i;
            return TPolyLineResult::plrBadField;
        }
    Coefficients = c;
    return TPolyLineResult::plrRead;
}

TPolyTextFault CheckPolyLines(const std::vector<std::string>& Lines, const std::vector<std::size_t>& Indexes)
{
    // Missing lines first: a text too short is told as such even when an
    // earlier line is short too.
    for (const std::size_t index : Indexes)
        if (index >= Lines.size())
            return {TPolyLineResult::plrNoLine, index, 0};
    for (const std::size_t index : Indexes) {
        TPolyCoefficients c{};
        std::size_t field = 0;
        // Parsed without conversion, so the range check applies to the numbers as they stand in
        // the text.
        const TPolyLineResult result = ParsePolyLine(Lines, index, false, false, c, field);
        if (result != TPolyLineResult::plrRead)
            return {result, index, field};
    }
    return {};
}

// "a\n" gives one line and "a\n\nb" three: a line end closes the current line, and text after the
// last one is added if there is any.
std::vector<std::string> TextLines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            line.clear();
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

bool SplitPastedTable(const std::string& Text, TPastedTable& Table)
{
    const std::vector<std::string> lines = TextLines(Text);
    if (lines.size() > MaxPastedTableSize)
        return false;
    std::vector<std::vector<std::string>> rows;
    std::size_t cols = 1;
    if (lines.size() > 1) {
        // At least two columns, so that column 1 exists even when no line holds a tab.
        cols = 2;
        for (const std::string& line : lines) {
            std::vector<std::string> fields;
            std::string field;
            for (char c : line) {
                if (c == '\t') {
                    fields.push_back(std::move(field));
                    field.clear();
                    // Tested during the split, so an overlong line stops early and does not build
                    // all its fields first.
                    if (fields.size() > MaxPastedTableSize)
                        return false;
                } else {
                    field += c;
                }
            }
            fields.push_back(std::move(field));
            if (fields.size() > MaxPastedTableSize)
                return false;
            cols = std::max(cols, fields.size());
            rows.push_back(std::move(fields));
        }
    } else {
        rows.emplace_back();
    }
    // Short rows are padded with empty cells; the column pass below indexes every row up to cols.
    for (auto& row : rows)
        row.resize(cols);

    // Rows, then columns, without values (row 0 and column 0 do not count).
    for (std::size_t r = rows.size(); r-- > 1;) {
        // Running from the last row upwards keeps the indexes of the rows still to be tested valid
        // after an erase.
        const auto& row = rows[r];
        if (std::all_of(row.begin() + 1, row.end(), BlankTrimmed))
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
    }
    // Uses the rows that are left. If row 0 alone remains, every column from 1 on counts as empty
    // and the table shrinks to one cell.
    for (std::size_t c = cols; c-- > 1;) {
        bool empty = true;
        for (std::size_t r = 1; r < rows.size() && empty; ++r)
            empty = BlankTrimmed(rows[r][c]);
        if (empty) {
            for (auto& row : rows)
                row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
            --cols;
        }
    }
    Table.Cells = std::move(rows);
    return true;
}

std::string ReadPastedTextFile(const std::string& FileName)
{
    const std::string bytes = vbkReadFileBytes(FileName, TvbkInputFormat::TextTable);
    const std::string_view b = bytes;
    if (b.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(b.substr(3));
    if (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF") {
        const bool bigEndian = b[0] == '\xFE';
        std::u16string units;
        // An odd byte at the end is dropped. The bytes 41 00 in little-endian order give lo = 0x41
        // and hi = 0, the letter A.
        for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(b[bigEndian ? i + 1 : i]);
            const auto hi = static_cast<unsigned char>(b[bigEndian ? i : i + 1]);
            units += static_cast<char16_t>(lo | (hi << 8));
        }
        return Utf16ToUtf8(units);
    }
    // UTF-8 without a byte-order mark also takes this path.
    return AnsiToUtf8(b);
}
