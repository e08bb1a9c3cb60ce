/*
 * Copies a chosen part of a string grid into a table of cells, fits that table to the page width
 * and draws it row by row as framed memos with an optional caption below. Setting a grid resets
 * the item's range, which BuildTable reads to fill the cells and measure the columns. FitTable
 * repeats that build with smaller fonts while the table is too wide, and AddToPage may then turn
 * the page and narrow the columns before it draws. The fitting steps share the item's Font, so a
 * change of its size needs a rebuild before the widths are valid again.
 */
#include "vbkReporting.CReportGridItem.h"

#include "CvbkSortStringGrid.h"
#include "UvbkPlatformReport.h"

#include <algorithm>
#include <numeric>

namespace {

// The smallest size the table's font shrinks to, in points.
constexpr int SmallestTableFontSize = 6;

double TotalWidth(const TColWidths& Widths)
{
    // The start value 0.0 makes the sum a double; an int 0 would cut off the fraction at each
    // addition.
    return std::accumulate(Widths.begin(), Widths.end(), 0.0);
}

}  // namespace

// ------------------------------------------------------------ the table

TTableColumn::TTableColumn(int ARowCount)
{
    for (int i = 0; i < ARowCount; ++i) {
        FCells.push_back(std::make_unique<TTableCell>());
    }
}

const TTableCell& TTableColumn::Cells(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FCells[static_cast<std::size_t>(Index)];
}

TTableCell& TTableColumn::Cells(int Index)
{
    // The const overload does the range check, and the cast only removes the const added here for
    // the call.
    return const_cast<TTableCell&>(std::as_const(*this).Cells(Index));
}

double TTableColumn::GetColWidth(const TFont& Font, double ColumnMargin) const
{
    double widest = 0;
    for (const std::unique_ptr<TTableCell>& cell : FCells) {
        widest = std::max(widest, TextWidth(cell->Text, Font));
    }
    return widest + ColumnMargin;
}

TTable::TTable(int AColCount, int ARowCount) : FRowCount(ARowCount)
{
    for (int i = 0; i < AColCount; ++i) {
        FColumns.push_back(std::make_unique<TTableColumn>(ARowCount));
    }
}

const TTableColumn& TTable::Columns(int Index) const
{
    if (Index < 0 || Index >= ColCount()) {
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    }
    return *FColumns[static_cast<std::size_t>(Index)];
}

TTableColumn& TTable::Columns(int Index)
{
    return const_cast<TTableColumn&>(std::as_const(*this).Columns(Index));
}

const TTableCell& TTable::GetCell(int ACol, int ARow) const
{
    // The row is checked against the cells the column holds, not against RowCount, so a row gained
    // only through SetRowCount throws EListError.
    return Columns(ACol).Cells(ARow);
}

TTableCell& TTable::GetCell(int ACol, int ARow)
{
    return Columns(ACol).Cells(ARow);
}

std::string TTable::GetCellText(int ACol, int ARow) const
{
    return GetCell(ACol, ARow).Text;
}

void TTable::SetCellText(int ACol, int ARow, const std::string& Value)
{
    GetCell(ACol, ARow).Text = Value;
}

TColor TTable::GetCellColor(int ACol, int ARow) const
{
    return GetCell(ACol, ARow).FillColor;
}

void TTable::SetCellColor(int ACol, int ARow, TColor Value)
{
    GetCell(ACol, ARow).FillColor = Value;
}

TAlignment TTable::GetCellAlignment(int ACol, int ARow) const
{
    return GetCell(ACol, ARow).Alignment;
}

void TTable::SetCellAlignment(int ACol, int ARow, TAlignment Value)
{
    GetCell(ACol, ARow).Alignment = Value;
}

// ------------------------------------------------------------- the item

TReportGridItem::TReportGridItem()
{
    Caption.Alignment = taCenter;
}

void TReportGridItem::TakeGrid(TvbkStringGrid* Value)
{
    // Without a grid the range and the marked rows stay as they were.
    if (Value == nullptr) {
        return;
    }
    FirstRow = 0;
    // A grid without rows gives -1 here, which BuildTable counts as zero rows.
    LastRow = Value->RowCount() - 1;
    FirstCol = 0;
    LastCol = Value->ColCount() - 1;
    FixedRows = Value->FixedRows();
    FixedCols = Value->FixedCols();
    SelectedRow = -1;
    SuggestedRow = -1;
}

void TReportGridItem::SetGrid(TvbkStringGrid* Value)
{
    FGrid = Value;
    TakeGrid(Value);
}

void TReportGridItem::SetSortGrid(TvbkSortStringGrid* Value)
{
    FSortGrid = Value;
    TakeGrid(Value);
}

TvbkStringGrid* TReportGridItem::Source() const
{
    return FGrid != nullptr ? FGrid : FSortGrid;
}

void TReportGridItem::BuildTable(std::unique_ptr<TTable>& Table, TColWidths& Widths) const
{
    const TvbkStringGrid* grid = Source();
    // Both ends of the range are included: columns 1 to 3 make 3 table columns, and a last column
    // before the first makes none.
    const int cols = grid != nullptr ? std::max(0, LastCol - FirstCol + 1) : 0;
    const int rows = grid != nullptr ? std::max(0, LastRow - FirstRow + 1) : 0;
    Table = TransposeGrid ? std::make_unique<TTable>(rows, cols) : std::make_unique<TTable>(cols, rows);
    if (cols > 0 && rows > 0) {
        const int fixedRows = grid->FixedRows();
        const int fixedCols = grid->FixedCols();
        for (int i = FirstCol; i <= LastCol; ++i) {
            for (int j = FirstRow; j <= LastRow; ++j) {
                // Table indices start at 0 wherever the range starts. With FirstCol 2 and FirstRow
                // 1, grid cell (3, 5) goes to table cell (1, 4), or to (4, 1) when transposed.
                TTableCell& cell = TransposeGrid ? Table->GetCell(j - FirstRow, i - FirstCol)
                                                 : Table->GetCell(i - FirstCol, j - FirstRow);
                cell.Text = grid->GetCells(i, j);
                cell.Alignment = ValueAlign;
                cell.FillColor = clNone;
                // Fixed rows, then fixed columns: the corner takes the
                // alignment of the fixed columns. Transposed, the grid's
                // fixed columns are the table's fixed rows.
                const bool inFixedRow = TransposeGrid ? i < fixedCols : j < fixedRows;
                const bool inFixedCol = TransposeGrid ? j < fixedRows : i < fixedCols;
                if (inFixedRow) {
                    cell.Alignment = FixedRowAlign;
                    cell.FillColor = FixedColor;
                }
                if (inFixedCol) {
                    cell.Alignment = FixedColAlign;
                    cell.FillColor = FixedColor;
                }
                // The marks come after the fixed fill and replace it but leave the alignment
                // alone; a row both suggested and selected ends in SelectedColor. As j is a grid
                // row, a transposed table shows the mark as a column.
                if (j == SuggestedRow) {
                    cell.FillColor = SuggestedColor;
                }
                if (j == SelectedRow) {
                    cell.FillColor = SelectedColor;
                }
            }
        }
    }
    Widths.assign(static_cast<std::size_t>(Table->ColCount()), 0.0);
    for (int c = 0; c < Table->ColCount(); ++c) {
        Widths[static_cast<std::size_t>(c)] = Table->Columns(c).GetColWidth(Font, ColumnMargin);
    }
}

void TReportGridItem::FitTable(const TReportPageHandler& ReportHandler, std::unique_ptr<TTable>& Table,
                               TColWidths& Widths, double& Diff)
{
    while (true) {
        BuildTable(Table, Widths);
        Diff = ReportHandler.PageMeasures().MaxWidth - TotalWidth(Widths);
        // Each pass takes one point off, so the loop ends at 6 points at the latest: a 10 point
        // font is measured at most five times, at 10, 9, 8, 7 and 6. Diff can still be negative on
        // return, and a font that starts at 6 or less is not shrunk.
        if (Diff < 0 && AutoFit && Font.pointSize() > SmallestTableFontSize) {
            Table.reset();
            Font.setPointSize(Font.pointSize() - 1);
            continue;
        }
        return;
    }
}

void TReportGridItem::ShrinkColumns(TColWidths& Widths, double Excess, double MinWidth)
{
    const std::size_t count = Widths.size();
    if (count < 2) {
        return;
    }
    // What the columns after the first give together.
    double remaining = (Excess + 1) / static_cast<double>(count) * static_cast<double>(count - 1);
    constexpr double Tolerance = 1e-9;
    // Each round shares the remainder equally among the columns still above MinWidth. Widths 50,
    // 30, 10, 6 with Excess 11 and MinWidth 4 start with 12 / 4 * 3 = 9, a share of 3: they become
    // 50, 27, 7, 4, the last giving only 2. The 1 left over is split into 0.5 each, ending at 50,
    // 26.5, 6.5, 4. The tolerance keeps rounding residue from prolonging the loop.
    while (remaining > Tolerance) {
        std::size_t wider = 0;
        for (std::size_t c = 1; c < count; ++c) {
            if (Widths[c] > MinWidth + Tolerance) {
                ++wider;
            }
        }
        if (wider == 0) {
            return;
        }
        const double share = remaining / static_cast<double>(wider);
        for (std::size_t c = 1; c < count; ++c) {
            if (Widths[c] > MinWidth + Tolerance) {
                const double give = std::min(share, Widths[c] - MinWidth);
                Widths[c] -= give;
                remaining -= give;
            }
        }
    }
}

void TReportGridItem::AddToPage(TReportPageHandler& ReportHandler)
{
    const int rememberedSize = Font.pointSize();
    std::unique_ptr<TTable> table;
    TColWidths widths;
    double diff = 0;
    FitTable(ReportHandler, table, widths, diff);
    bool turned = false;
    if (diff < 0 && AutoLandscape && ReportHandler.Page().Orientation() == poPortrait) {
        table.reset();
        ReportHandler.SetOrientation(porLandscape);
        // The first fit may have shrunk the font for the portrait width, so the landscape fit
        // starts again from the size before it.
        Font.setPointSize(rememberedSize);
        FitTable(ReportHandler, table, widths, diff);
        turned = true;
    }
    // Taken before the columns are narrowed, so a table that was too wide is placed as if it
    // filled MaxWidth.
    const double fittedTotal = TotalWidth(widths);
    if (diff < 0) {
        ShrinkColumns(widths, -diff, ColumnMargin);
    }

    const double rh = LineHeight(Font);
    const TPageMeasures& m = ReportHandler.PageMeasures();
    const double tw = std::min(m.MaxWidth, fittedTotal);
    double left = MmToUnits(1);
    if (GridAlignment == taRightJustify) {
        left = m.FarRight - tw;
    } else if (GridAlignment == taCenter) {
        left = ReportHandler.XCenter() - tw / 2;
    }
    // A table can have rows but no columns; without this test each such row would still move the
    // position down.
    if (table->ColCount() > 0) {
        for (int row = 0; row < table->RowCount(); ++row) {
            // A row moves to the next page whole; at the top of a page it
            // stays, however high it is.
            if (ReportHandler.PassesPageEnd(rh) && !ReportHandler.TopOfPage()) {
                ReportHandler.AddPage(false, porCurrent);
            }
            double x = left;
            for (int col = 0; col < table->ColCount(); ++col) {
                const TTableCell& cell = table->GetCell(col, row);
                const double width = widths[static_cast<std::size_t>(col)];
                TvbkMemoView& memo = ReportHandler.Page().AddMemo();
                memo.SetBounds(x, ReportHandler.YPos(), width, rh);
                memo.AllowExpressions = false;
                memo.Text = cell.Text;
                memo.Font = Font;
                memo.HAlign = cell.Alignment;
                memo.VAlign = vaCenter;
                memo.FillColor = cell.FillColor;
                memo.Frame = ftAll;
                x += width;
            }
            // The cells of a row read the same YPos, so it moves only once the whole row is
            // placed.
            ReportHandler.IncY(rh);
        }
    }
    table.reset();
    if (HasCaption()) {
        ReportHandler.NextItem();
        Caption.AddToPage(ReportHandler);
    }
    // Only a page turned here is followed by portrait; a table that met a landscape page leaves
    // the orientation alone.
    if (turned) {
        ReportHandler.SetOrientationOnNextPage(porPortrait);
    }
}
