// The table item: cells of a string grid with the fixed rows and columns
// shaded and aligned, the suggested and selected rows, transposition, the
// font shrinking to fit and the page turning to landscape, rows never
// split, the table's place between the margins, and texts shown literally.
#include "CvbkGrids.h"
#include "CvbkSortStringGrid.h"
#include "ReportTestSupport.h"
#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportGridItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using reporttest::Memos;

namespace {

constexpr TColor Shaded = 0xF2F2F2;
constexpr TColor Selected = 0xEACAB6;
constexpr TColor Suggested = 0x62CA7C;

// A grid of Cols x Rows with one fixed row and column; cell texts "c,r".
void FillGrid(TvbkStringGrid& Grid, int Cols, int Rows, int CellChars = 3)
{
    Grid.SetColCount(Cols);
    Grid.SetRowCount(Rows);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(1);
    for (int c = 0; c < Cols; ++c) {
        for (int r = 0; r < Rows; ++r) {
            std::string text = std::to_string(c) + "," + std::to_string(r);
            while (static_cast<int>(text.size()) < CellChars) {
                text += '0';
            }
            Grid.SetCells(c, r, text);
        }
    }
}

double Total(const TColWidths& Widths)
{
    return std::accumulate(Widths.begin(), Widths.end(), 0.0);
}

// The width of the grid's table in a font of Points.
double WidthAt(TReportGridItem& Item, int Points)
{
    const TFont kept = Item.Font;
    Item.Font.setPointSize(Points);
    std::unique_ptr<TTable> table;
    TColWidths widths;
    Item.BuildTable(table, widths);
    Item.Font = kept;
    return Total(widths);
}

// The largest size from Start down to 6 at which the table fits Room.
int FittingSize(TReportGridItem& Item, int Start, double Room)
{
    int size = Start;
    while (size > 6 && WidthAt(Item, size) > Room) {
        --size;
    }
    return size;
}

// A grid whose table at 10 pt is Factor times the room of a portrait page.
void FillWideGrid(TvbkStringGrid& Grid, int Cols, int Rows, double Factor, double Room)
{
    int chars = 3;
    TReportGridItem probe;
    do {
        FillGrid(Grid, Cols, Rows, ++chars);
        probe.SetGrid(&Grid);
    } while (WidthAt(probe, 10) < Factor * Room);
}

}  // namespace

TEST(ReportGridItem, FixedCellsAreShadedAndAlignedAndTheRestIsPlain)
{
    TvbkStringGrid grid;
    FillGrid(grid, 3, 4);
    TReportGridItem item;
    item.SetGrid(&grid);
    EXPECT_EQ(item.LastCol, 2);
    EXPECT_EQ(item.LastRow, 3);
    EXPECT_EQ(item.FixedRows, 1);
    EXPECT_EQ(item.FixedCols, 1);
    std::unique_ptr<TTable> table;
    TColWidths widths;
    item.BuildTable(table, widths);
    ASSERT_EQ(table->ColCount(), 3);
    ASSERT_EQ(table->RowCount(), 4);

    struct Case {
        int Col, Row;
        TAlignment Align;
        TColor Fill;
    };
    for (const Case c : {Case{0, 0, taLeftJustify, Shaded}, Case{1, 0, taRightJustify, Shaded},
                         Case{2, 0, taRightJustify, Shaded}, Case{0, 1, taLeftJustify, Shaded},
                         Case{0, 3, taLeftJustify, Shaded}, Case{1, 1, taRightJustify, clNone},
                         Case{2, 3, taRightJustify, clNone}}) {
        SCOPED_TRACE(std::to_string(c.Col) + "," + std::to_string(c.Row));
        EXPECT_EQ(table->GetCellAlignment(c.Col, c.Row), c.Align);
        EXPECT_EQ(table->GetCellColor(c.Col, c.Row), c.Fill);
        EXPECT_EQ(table->GetCellText(c.Col, c.Row), grid.GetCells(c.Col, c.Row));
    }
    // Each column as wide as its widest text plus the margin.
    for (int c = 0; c < 3; ++c) {
        double widest = 0;
        for (int r = 0; r < 4; ++r) {
            widest = std::max(widest, TextWidth(grid.GetCells(c, r), item.Font));
        }
        EXPECT_DOUBLE_EQ(widths[static_cast<std::size_t>(c)], widest + 4.0);
    }
    EXPECT_THROW(table->GetCell(3, 0), EListError);
    EXPECT_THROW(table->GetCell(0, 4), EListError);

    // Laid out: one framed memo per cell with the cell's fill and alignment.
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    item.AddToPage(handler);
    const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(0));
    ASSERT_EQ(memos.size(), 12u);
    const double rh = LineHeight(item.Font);
    for (int r = 0; r < 4; ++r) {
        double x = MmToUnits(1);
        for (int c = 0; c < 3; ++c) {
            const TvbkMemoView& memo = *memos[static_cast<std::size_t>(r * 3 + c)];
            EXPECT_DOUBLE_EQ(memo.Left, x);
            EXPECT_DOUBLE_EQ(memo.Top, r * rh);
            EXPECT_DOUBLE_EQ(memo.Height, rh);
            EXPECT_EQ(memo.Frame, ftAll);
            EXPECT_EQ(memo.FillColor, table->GetCellColor(c, r));
            EXPECT_EQ(memo.HAlign, table->GetCellAlignment(c, r));
            EXPECT_EQ(memo.VAlign, vaCenter);
            EXPECT_TRUE(memo.WordWrap);
            EXPECT_FALSE(memo.AllowExpressions);
            x += widths[static_cast<std::size_t>(c)];
        }
    }
    EXPECT_DOUBLE_EQ(handler.YPos(), 4 * rh);
}

TEST(ReportGridItem, SuggestedAndSelectedRowsAndTransposition)
{
    TvbkSortStringGrid grid;
    FillGrid(grid, 3, 4);
    TReportGridItem item;
    item.SetSortGrid(&grid);
    item.SuggestedRow = 2;
    item.SelectedRow = 2;
    std::unique_ptr<TTable> table;
    TColWidths widths;
    item.BuildTable(table, widths);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(table->GetCellColor(c, 2), Selected) << c;  // the selected colour wins
    }
    item.SuggestedRow = 1;
    item.BuildTable(table, widths);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(table->GetCellColor(c, 1), Suggested) << c;
        EXPECT_EQ(table->GetCellColor(c, 2), Selected) << c;
    }
    EXPECT_EQ(table->GetCellColor(1, 3), clNone);

    // Transposed: grid rows become table columns; the fixed column of the
    // grid is the table's fixed row.
    item.TransposeGrid = true;
    item.SuggestedRow = -1;
    item.BuildTable(table, widths);
    ASSERT_EQ(table->ColCount(), 4);
    ASSERT_EQ(table->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table->GetCellColor(2, r), Selected) << r;
        EXPECT_EQ(table->GetCellText(2, r), grid.GetCells(r, 2));
    }
    EXPECT_EQ(table->GetCellAlignment(0, 0), taLeftJustify);
    EXPECT_EQ(table->GetCellAlignment(1, 0), taRightJustify);  // grid column 0: a fixed row now
    EXPECT_EQ(table->GetCellColor(1, 0), Shaded);
    EXPECT_EQ(table->GetCellAlignment(0, 1), taLeftJustify);  // grid row 0: a fixed column now
    EXPECT_EQ(table->GetCellColor(0, 1), Shaded);
    EXPECT_EQ(table->GetCellColor(1, 1), clNone);

    // A grid set anew takes its whole size and clears the rows.
    item.SetGrid(&grid);
    EXPECT_EQ(item.SelectedRow, -1);
    EXPECT_EQ(item.SuggestedRow, -1);
}

TEST(ReportGridItem, ATableTooWideShrinksItsFontPointByPointDownToSix)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    const double room = handler.PageMeasures().MaxWidth;
    struct Case {
        double Factor;
        bool AutoFit;
    };
    for (const Case c : {Case{1.2, true}, Case{3.0, true}, Case{1.2, false}}) {
        SCOPED_TRACE(c.Factor);
        TvbkStringGrid grid;
        FillWideGrid(grid, 8, 5, c.Factor, room);
        TReportGridItem item;
        item.SetGrid(&grid);
        item.AutoFit = c.AutoFit;
        const int expected = c.AutoFit ? FittingSize(item, 10, room) : 10;
        std::unique_ptr<TTable> table;
        TColWidths widths;
        double diff = 0;
        item.FitTable(handler, table, widths, diff);
        EXPECT_EQ(item.Font.pointSize(), expected);
        EXPECT_DOUBLE_EQ(diff, room - Total(widths));
        if (c.Factor == 1.2 && c.AutoFit) {
            EXPECT_LT(expected, 10);
            EXPECT_GT(expected, 6);
            EXPECT_GE(diff, 0);
            EXPECT_GT(WidthAt(item, expected + 1), room);
        }
        if (c.Factor == 3.0) {
            EXPECT_EQ(expected, 6);
            EXPECT_LT(diff, 0);
        }
    }
}

// Too wide at 6 pt: every column but the first gives the same, none below
// the margin; what a narrow one cannot give, the wider ones give.
TEST(ReportGridItem, ShrinkingColumnsNeverGoesBelowTheMargin)
{
    struct Case {
        TColWidths Widths;
        double Excess;
        TColWidths Expected;
    };
    const std::vector<Case> cases = {
        // (35 + 1) / 4 = 9 from each of three columns.
        {{100, 50, 50, 50}, 35, {100, 41, 41, 41}},
        // 151 / 4 * 3 = 113.25: the narrow ones stop at 4 (6 each), the
        // wide one gives the remaining 101.25.
        {{100, 10, 10, 200}, 150, {100, 4, 4, 98.75}},
        // More than all can give: all at the margin, the first kept.
        {{100, 10, 20}, 500, {100, 4, 4}},
        // A single column is kept.
        {{300}, 50, {300}},
    };
    for (const Case& c : cases) {
        TColWidths widths = c.Widths;
        TReportGridItem::ShrinkColumns(widths, c.Excess, 4.0);
        ASSERT_EQ(widths.size(), c.Expected.size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.Expected[i], 1e-9) << i;
        }
    }
}

TEST(ReportGridItem, AutoLandscapeTurnsThePageAndTheNextPageIsPortraitAgain)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    reporttest::ReserveFooter(handler);
    handler.InitFirstPage();
    const double portraitRoom = handler.PageMeasures().MaxWidth;
    handler.IncY(50);

    TvbkStringGrid grid;
    TReportGridItem probe;
    // Too wide for portrait at 6 pt, fitting landscape at some size.
    int chars = 3;
    do {
        FillGrid(grid, 12, 30, ++chars);
        probe.SetGrid(&grid);
    } while (WidthAt(probe, 6) < portraitRoom * 1.05);
    TReportGridItem item;
    item.SetGrid(&grid);
    item.AutoLandscape = true;
    item.Font.setPointSize(9);
    item.Caption.Text = "Table 1: systems overview";
    item.AddToPage(handler);

    const TvbkReportPage& first = report.Pages(0);
    EXPECT_EQ(first.Orientation(), poLandscape);
    const double landscapeRoom = first.ClientWidth() - MmToUnits(2);
    EXPECT_EQ(item.Font.pointSize(), FittingSize(item, 9, landscapeRoom));
    EXPECT_GT(item.Font.pointSize(), 6);
    // Content stays above the footer's reserve on the turned page.
    const double reserve = LineHeight() + MmToUnits(10);
    for (int p = 0; p < report.PageCount(); ++p) {
        const double bottom = report.Pages(p).ClientHeight() - reserve;
        for (const TvbkMemoView* memo : Memos(report.Pages(p))) {
            EXPECT_LE(memo->Top + memo->Height, bottom + 1e-6) << p << " " << memo->Text;
        }
    }
    // Every row whole on one page.
    int cells = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        cells += static_cast<int>(Memos(report.Pages(p)).size());
    }
    EXPECT_EQ(cells, 12 * 30 + 1);
    // The next page is portrait again.
    handler.AddPage(false, porCurrent);
    EXPECT_EQ(report.Pages(report.PageCount() - 1).Orientation(), poPortrait);
}

TEST(ReportGridItem, RowsNeverSplitAcrossPages)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    reporttest::ReserveFooter(handler);
    handler.InitFirstPage();
    TvbkStringGrid grid;
    FillGrid(grid, 4, 120);
    TReportGridItem item;
    item.SetGrid(&grid);
    handler.IncY(33.3);
    item.AddToPage(handler);
    ASSERT_GE(report.PageCount(), 3);
    const double rh = LineHeight(item.Font);
    int rows = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(p));
        ASSERT_EQ(memos.size() % 4, 0u);
        const double bottom = report.Pages(p).ClientHeight() - LineHeight() - MmToUnits(10);
        for (std::size_t i = 0; i < memos.size(); i += 4) {
            for (std::size_t k = 1; k < 4; ++k) {
                EXPECT_DOUBLE_EQ(memos[i + k]->Top, memos[i]->Top);
            }
            EXPECT_LE(memos[i]->Top + rh, bottom + 1e-6);
        }
        // A page is full: the next row would not have fitted.
        if (p + 1 < report.PageCount()) {
            EXPECT_GT(memos.back()->Top + 2 * rh, bottom);
        }
        rows += static_cast<int>(memos.size() / 4);
    }
    EXPECT_EQ(rows, 120);
}

TEST(ReportGridItem, PlaceBetweenTheMarginsAndASecondLayoutFromTheReducedSize)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    const TPageMeasures& m = handler.PageMeasures();
    TvbkStringGrid grid;
    FillGrid(grid, 3, 2);
    struct Case {
        TAlignment Align;
        double Left, Right;  // of the table
    };
    TReportGridItem probe;
    probe.SetGrid(&grid);
    const double tw = WidthAt(probe, 10);
    for (const Case c : {Case{taLeftJustify, MmToUnits(1), MmToUnits(1) + tw},
                         Case{taRightJustify, m.FarRight - tw, m.FarRight},
                         Case{taCenter, handler.XCenter() - tw / 2, handler.XCenter() + tw / 2}}) {
        TReportGridItem item;
        item.SetGrid(&grid);
        item.GridAlignment = c.Align;
        handler.AddPage(false, porCurrent);
        item.AddToPage(handler);
        double left = 1e9, right = -1e9;
        for (const TvbkMemoView* memo : Memos(handler.Page())) {
            left = std::min(left, memo->Left);
            right = std::max(right, memo->Left + memo->Width);
        }
        EXPECT_NEAR(left, c.Left, 1e-9) << c.Align;
        EXPECT_NEAR(right, c.Right, 1e-9) << c.Align;
    }

    // A table shrunk once starts its next layout from the shrunk size.
    TvbkStringGrid wide;
    FillWideGrid(wide, 8, 3, 1.3, m.MaxWidth);
    TReportGridItem item;
    item.SetGrid(&wide);
    handler.AddPage(false, porCurrent);
    item.AddToPage(handler);
    const int shrunk = item.Font.pointSize();
    EXPECT_LT(shrunk, 10);
    // Made wider still: the second layout shrinks further from there.
    for (int r = 0; r < 3; ++r) {
        wide.SetCells(3, r, wide.GetCells(3, r) + "wider text");
    }
    handler.AddPage(false, porCurrent);
    item.AddToPage(handler);
    EXPECT_EQ(item.Font.pointSize(), FittingSize(item, shrunk, m.MaxWidth));
    EXPECT_LE(item.Font.pointSize(), shrunk);
}

TEST(ReportGridItem, CellTextsAreShownLiterally)
{
    TvbkStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(0, 0, "[Page#]");
    grid.SetCells(1, 0, "=1+1");
    grid.SetCells(0, 1, "[TotalPages#]");
    grid.SetCells(1, 1, "=HYPERLINK(\"x\")");
    TReportGridItem item;
    item.SetGrid(&grid);
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    item.AddToPage(handler);
    const std::vector<TvbkPlacedObject> placed = report.PlacedObjects(0);
    ASSERT_EQ(placed.size(), 4u);
    const std::vector<std::string> texts = {"[Page#]", "=1+1", "[TotalPages#]", "=HYPERLINK(\"x\")"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(placed[i].Text, texts[i]);
    }
}
