// Writes an OpenDocument spreadsheet: "mimetype" stored as the first entry,
// the manifest and the content with one table per sheet and the cell
// styles its cells need (bold, italic, a background fill). A cell is a
// float cell only when it says so; every other text is a string cell and
// never a formula. Plain C++; knows nothing of reports.
#pragma once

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

struct TvbkOdsTable {
    std::string Name;
    std::vector<TvbkOdsCell> Cells;  // any order; a later cell at the same place wins
};

// EPackageError when the file cannot be written.
void vbkWriteOds(const std::string& FileName, const std::vector<TvbkOdsTable>& Tables);
