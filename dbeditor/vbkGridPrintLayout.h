// The layout of a printed grid, computed in millimetres before anything is
// printed: the work copy of the grid as plain cells (texts, alignments,
// custom fixed marks, merged ranges; transposed on request), its column
// widths from measured texts, the fit counts against the page, the pieces
// of a grid larger than a page (pieces down repeat the fixed rows, pieces
// across the fixed columns), the page plan that places the pieces side by
// side or one below the other, and the placement of every printed line on
// its page. The grid printer (CvbkGridPrinter.h) measures with the printer
// and prints what the placement says; nothing here prints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The most columns one piece may have: the page printer's column table.
inline constexpr int MaxGridPrintColumns = 40;

// An inclusive cell range (columns Left..Right, rows Top..Bottom).
struct TvbkPrintRange {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int ACol, int ARow) const
    {
        return Left <= ACol && ACol <= Right && Top <= ARow && ARow <= Bottom;
    }
    bool operator==(const TvbkPrintRange&) const = default;
};

// The work copy of a grid. Cells are kept row by row; Align holds the
// ordinal of the cell's alignment (0 left, 1 right, 2 centre).
struct TvbkPrintSheet {
    int ColCount = 0;
    int RowCount = 0;
    int FixedCols = 0;
    int FixedRows = 0;
    std::vector<std::string> Texts;
    std::vector<std::uint8_t> Aligns;
    std::vector<std::uint8_t> CustomFixed;
    std::vector<TvbkPrintRange> Merged;
    // Rows and columns exchanged against the grid it was copied from.
    bool Transposed = false;

    // An empty sheet of that size.
    void Resize(int ACols, int ARows);
    std::size_t Index(int ACol, int ARow) const
    {
        return static_cast<std::size_t>(ARow) * static_cast<std::size_t>(ColCount) +
               static_cast<std::size_t>(ACol);
    }
    const std::string& Text(int ACol, int ARow) const { return Texts[Index(ACol, ARow)]; }
    std::uint8_t Align(int ACol, int ARow) const { return Aligns[Index(ACol, ARow)]; }
    bool IsCustomFixed(int ACol, int ARow) const { return CustomFixed[Index(ACol, ARow)] != 0; }
    // The merged range holding the cell; false when there is none.
    bool MergedAt(int ACol, int ARow, TvbkPrintRange& Range) const;
    // The text of the range holding the cell (its first cell's), else the
    // cell's own text.
    const std::string& MergedText(int ACol, int ARow) const;
};

// The sheet with rows and columns exchanged: the cells, their marks, the
// merged ranges and the fixed counts.
TvbkPrintSheet vbkTransposedSheet(const TvbkPrintSheet& Sheet);

// A piece of the sheet: its fixed columns and rows and the data columns
// FirstCol..LastCol and rows FirstRow..LastRow (an empty data range when
// Last < First). Cols and Rows list the sheet's columns and rows in the
// order the piece prints them.
struct TvbkGridPiece {
    int FirstCol = 0;
    int LastCol = -1;
    int FirstRow = 0;
    int LastRow = -1;
    bool CountsInitialLines = false;
    std::vector<int> Cols;
    std::vector<int> Rows;
    // Sum of its column widths + 5, rounded (mm).
    double Width = 0;
};

// The piece's merged ranges in its own numbering: a range is carried when
// its first cell is printed by the piece, and it ends where the piece's
// consecutive columns (rows) of it end; a range that shrinks to one cell is
// no range.
std::vector<TvbkPrintRange> vbkPieceMerges(const TvbkPrintSheet& Sheet, const TvbkGridPiece& Piece);

// The width of a text in the font the cell prints in (mm).
using TvbkCellMeasure = std::function<double(int ACol, int ARow, const std::string& Text, bool IsMerged)>;

struct TvbkColumnMeasures {
    std::vector<double> Widths;   // mm
    std::vector<int> WidestRows;  // the row of each column's widest cell
};

// Every column's width: the largest of text width + ColumnSpace over its
// rows; a cell of a merged range of n columns counts (the range's text width
// + n x ColumnSpace) / n. With fixed columns the first column is narrowed by
// ColumnSpace and widened by 2 x CellSpace.
TvbkColumnMeasures vbkMeasureColumns(const TvbkPrintSheet& Sheet, const TvbkCellMeasure& Measure,
                                     double ColumnSpace, double CellSpace);
// The same from each column's remembered widest row only.
void vbkRemeasureColumns(const TvbkPrintSheet& Sheet, const TvbkCellMeasure& Measure, double ColumnSpace,
                         double CellSpace, TvbkColumnMeasures& Columns);

// Sum of the widths + 5, rounded.
double vbkGridWidth(const std::vector<double>& Widths);
// How often Size fits into Room: the truncated quotient when it fits,
// else -(truncated Size / Room) - 1 (negative: it does not fit).
int vbkFitCount(double Room, double Size);

// What the page offers and the lines measure (mm).
struct TvbkGridPageMetrics {
    double PageWidth = 0;     // printable width between the margins
    double DetailHeight = 0;  // height of the detail area
    double Position = 0;      // where the next line starts, below the detail top
    double GridLine = 0;      // line height of the grid font
    double HeadingLine = 0;   // line height of the heading font
    int InitialLines = 0;     // lines printed above the grid on its first page
    // The initial lines with the empty line after them: one heading line
    // and one grid line per initial line; 0 without initial lines.
    double InitialHeight() const;
};

struct TvbkGridPagePlan {
    int Across = 0;
    int Down = 0;
    std::vector<TvbkGridPiece> Pieces;
    // Page rows: the pieces printed from one page on, in order.
    std::vector<std::vector<int>> PageRows;
    bool SideBySide = false;
    // The whole grid fits one page (one piece).
    bool OnePage() const { return Across > 0 && Down > 0; }
};

// The fit counts of the whole sheet, the pieces and the page plan. A sheet
// of more columns than MaxGridPrintColumns never fits across.
TvbkGridPagePlan vbkPlanGridPages(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths,
                                  const TvbkGridPageMetrics& Page);
// A plan of the whole sheet as one piece (printed on one page, lines that
// pass the bottom going on to the next).
TvbkGridPagePlan vbkOnePiecePlan(const TvbkPrintSheet& Sheet, const std::vector<double>& Widths);

// Where a line is printed: its page (0: the page the print starts on) and
// the top of the line below the detail top (mm).
struct TvbkPlacedLine {
    int Page = 0;
    double Y = 0;
    bool operator==(const TvbkPlacedLine&) const = default;
};

struct TvbkPlacedPiece {
    int Piece = 0;
    double X = 0;                      // left edge, mm right of the left margin
    std::vector<TvbkPlacedLine> Rows;  // one per piece row, in print order
};

struct TvbkGridPlacement {
    std::vector<TvbkPlacedLine> InitialLines;
    std::vector<TvbkPlacedPiece> Pieces;  // in print order
    int PageCount = 1;
};

// Places the plan's pieces: page rows in order, each on a new page after
// the first; side by side, every piece after the first of a page starts
// where the first began (below the initial lines on the first page) and a
// piece that would pass the right margin starts a new page at the left
// margin; one below the other, pieces are separated by an empty line and a
// piece starts a new page when fewer lines are left than its fixed rows + 1.
// The last page row is laid side by side when it holds several pieces and
// its first piece fits at least twice across. A line that would pass the
// bottom of the detail area goes to the top of the next page.
TvbkGridPlacement vbkPlaceGridPieces(const TvbkPrintSheet& Sheet, const TvbkGridPagePlan& Plan,
                                     const TvbkGridPageMetrics& Page);

// Text cut at its end, one character at a time, until Measure(text) + Space
// fits Width (empty at the least).
std::string vbkCutToWidth(const std::string& Text, double Width, double Space,
                          const std::function<double(const std::string&)>& Measure);
