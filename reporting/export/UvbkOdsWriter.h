// Writes an OpenDocument spreadsheet: "mimetype" stored as the first entry,
// the manifest and the content with one table per sheet and the cell
// styles its cells need (bold, italic, a background fill), the pictures
// (PNG files of the package, each in a frame anchored at a cell) and the
// heights of rows that hold one. A cell is a
// float cell only when it says so; every other text is a string cell and
// never a formula. Plain C++; knows nothing of reports.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TvbkOdsCell {
    int Row = 1;  // from 1
    int Col = 1;  // from 1
    std::string Text;
    bool IsNumber = false;  // a float cell of Number, shown as Text
    double Number = 0;
    bool Bold = false;
    bool Italic = false;
    std::string Fill;  // "RRGGBB", empty without
};

// A picture anchored at a cell's top left corner.
struct TvbkOdsPicture {
    int Row = 1;  // from 1
    int Col = 1;  // from 1
    std::string Png;  // the bytes of a PNG file
    double WidthCm = 0;
    double HeightCm = 0;
};

struct TvbkOdsTable {
    std::string Name;
    std::vector<TvbkOdsCell> Cells;  // any order; a later cell at the same place wins
    std::vector<TvbkOdsPicture> Pictures;
    std::map<int, double> RowHeightsCm;  // rows (from 1) of their own height
};

// EPackageError when the file cannot be written.
void vbkWriteOds(const std::string& FileName, const std::vector<TvbkOdsTable>& Tables);
