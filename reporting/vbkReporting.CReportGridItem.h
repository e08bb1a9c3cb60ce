// The table item: a string grid of the forms (a plain string grid or the
// sortable one) copied into a table of cell texts, fills and alignments,
// measured column by column, its font shrunk point by point (down to 6 pt)
// until it fits the page's width, optionally on a page turned to landscape,
// and laid out row by row as framed memos, pages breaking between rows.
// Cell texts are shown literally. Main thread only.
#pragma once

#include "CvbkGrids.h"
#include "vbkReporting.CReportItems.h"

#include <memory>
#include <string>
#include <vector>

class TvbkSortStringGrid;
class TvbkStringGrid;

// One cell of a table. The layout frames every cell on all four sides and
// does not look at the border flags or the grid colour.
class TTableCell {
public:
    std::string Text;
    TColor FillColor = clNone;  // clNone: no fill
    TAlignment Alignment = taRightJustify;
    bool LBorder = true;
    bool RBorder = true;
    bool TBorder = true;
    bool BBorder = true;
    TColor GridColor = 0x808080;  // RGB 128, 128, 128
};

// One column of a table: its cells, one per row, owned.
class TTableColumn {
public:
    explicit TTableColumn(int ARowCount);

    int Count() const { return static_cast<int>(FCells.size()); }
    // EListError for an index outside the column.
    TTableCell& Cells(int Index);
    const TTableCell& Cells(int Index) const;
    // The widest TextWidth of the cells' texts in Font (0 without cells)
    // plus ColumnMargin.
    double GetColWidth(const TFont& Font, double ColumnMargin) const;

private:
    std::vector<std::unique_ptr<TTableCell>> FCells;
};

class TTable {
public:
    TTable(int AColCount, int ARowCount);

    int ColCount() const { return static_cast<int>(FColumns.size()); }
    int RowCount() const { return FRowCount; }
    // Adds and removes no cells.
    void SetRowCount(int Value) { FRowCount = Value; }
    // EListError for an index outside the table.
    TTableColumn& Columns(int Index);
    const TTableColumn& Columns(int Index) const;

    TTableCell& GetCell(int ACol, int ARow);
    const TTableCell& GetCell(int ACol, int ARow) const;
    std::string GetCellText(int ACol, int ARow) const;
    void SetCellText(int ACol, int ARow, const std::string& Value);
    TColor GetCellColor(int ACol, int ARow) const;
    void SetCellColor(int ACol, int ARow, TColor Value);
    TAlignment GetCellAlignment(int ACol, int ARow) const;
    void SetCellAlignment(int ACol, int ARow, TAlignment Value);

private:
    std::vector<std::unique_ptr<TTableColumn>> FColumns;
    int FRowCount;
};

// One width per table column, report units.
using TColWidths = std::vector<double>;

class TReportGridItem : public TReportItem {
public:
    TReportGridItem();

    TParagraph Caption;  // centred, below the table
    TAlignment GridAlignment = taLeftJustify;

    // The source: Grid when it is set, else SortGrid; neither is owned.
    // Setting one takes the whole grid (rows, columns, fixed rows and
    // columns) and clears the selected and suggested rows.
    TvbkStringGrid* Grid() const { return FGrid; }
    void SetGrid(TvbkStringGrid* Value);
    TvbkSortStringGrid* SortGrid() const { return FSortGrid; }
    void SetSortGrid(TvbkSortStringGrid* Value);

    bool TransposeGrid = false;  // grid columns become table rows
    int FirstRow = 0;
    int LastRow = -1;
    int FirstCol = 0;
    int LastCol = -1;
    int FixedRows = 0;
    int FixedCols = 0;
    int SelectedRow = -1;
    int SuggestedRow = -1;
    TAlignment ValueAlign = taRightJustify;
    TAlignment FixedColAlign = taLeftJustify;
    TAlignment FixedRowAlign = taRightJustify;
    TColor FixedColor = 0xF2F2F2;      // RGB 242, 242, 242
    TColor SelectedColor = 0xEACAB6;   // RGB 182, 202, 234
    TColor SuggestedColor = 0x62CA7C;  // RGB 124, 202, 98
    double ColumnMargin = 4.0;
    bool AutoFit = true;
    bool AutoLandscape = false;

    bool HasCaption() const { return !Caption.Text.empty(); }

    // Builds, fits and lays the table out; the font keeps the size it was
    // shrunk to, so a second layout starts from there.
    void AddToPage(TReportPageHandler& ReportHandler) override;
    // A new table of the grid's part in the item's font, with its widths.
    void BuildTable(std::unique_ptr<TTable>& Table, TColWidths& Widths) const;
    // Builds the table, shrinking the font while the table is wider than
    // the page and above 6 points (with AutoFit). Diff: MaxWidth less the
    // table's width.
    void FitTable(const TReportPageHandler& ReportHandler, std::unique_ptr<TTable>& Table, TColWidths& Widths,
                  double& Diff);

    // Narrows every column but the first so that the table loses
    // (Excess + 1) / count of the columns for each of them, none below
    // MinWidth: what a column at MinWidth cannot give, the wider ones give.
    static void ShrinkColumns(TColWidths& Widths, double Excess, double MinWidth);

private:
    // The source grid, Grid before SortGrid.
    TvbkStringGrid* Source() const;
    void TakeGrid(TvbkStringGrid* Value);

    TvbkStringGrid* FGrid = nullptr;
    TvbkSortStringGrid* FSortGrid = nullptr;
};
