// The sortable string grid: sorting by real clicks on the header row, the
// settings a sort handler changes, and the total column width.
#include "CvbkSortStringGrid.h"
#include "GridTestHelpers.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace {

QPoint Centre(const QRect& R)
{
    return R.center();
}

// A 4 x 5 grid with one fixed row and column; column c of body row r holds
// the text of Keys[c][r - 1].
void Fill(TvbkSortStringGrid& Grid)
{
    Grid.SetColCount(4);
    Grid.SetRowCount(5);
    const std::vector<std::vector<std::string>> keys = {
        {"r1", "r2", "r3", "r4"}, {"b", "d", "a", "c"}, {"30", "4", "100", "-2"}, {"x", "y", "z", "w"}};
    // Column 0 is already in order, so sorting by it moves nothing. Column 2 orders differently as
    // text and as numbers.
    for (int c = 0; c < 4; ++c) {
        Grid.SetCells(c, 0, "H" + std::to_string(c));
        for (int r = 1; r < 5; ++r)
            Grid.SetCells(c, r, keys[static_cast<size_t>(c)][static_cast<size_t>(r - 1)]);
    }
}

std::vector<std::string> Column(TvbkSortStringGrid& Grid, int Col)
{
    std::vector<std::string> texts;
    // Starts below the fixed rows; with none, row 0 and its "H" text count as data.
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r)
        texts.push_back(Grid.GetCells(Col, r));
    return texts;
}

TEST(SortStringGrid, NewGridTotalWidth)
{
    TvbkSortStringGrid grid;
    // Five default columns of 64 pixels, without the lines between them. Widening one to 100 gives
    // 320 - 64 + 100 = 356.
    EXPECT_EQ(grid.TotalColWidth(), 320);
    grid.SetColWidths(2, 100);
    EXPECT_EQ(grid.TotalColWidth(), 356);
    EXPECT_FALSE(grid.SortOnColumnClick());
    EXPECT_EQ(grid.SortType(), cstText);
    EXPECT_FALSE(grid.SortOnFixedCol());
    EXPECT_EQ(grid.SortDirection(), sdAscending);
}

TEST(SortStringGrid, RealClicksSortOnlyOnHeaderCells)
{
    struct Case {
        const char* What;
        int FixedRows;
        bool SortOnFixedCol;
        int Col, Row;
        Qt::MouseButton Button;
        bool Sorts;
    };
    // A click sorts when it hits a fixed row, with the right button as well as the left. Column 0
    // is a fixed column and needs SortOnFixedCol too. Without fixed rows there is no header, so
    // the click on row 0 hits a plain cell.
    const std::vector<Case> cases = {
        {"header of column 1", 1, false, 1, 0, Qt::LeftButton, true},
        {"header of column 0", 1, false, 0, 0, Qt::LeftButton, false},
        {"header of column 0 with SortOnFixedCol", 1, true, 0, 0, Qt::LeftButton, true},
        {"body cell", 1, true, 1, 2, Qt::LeftButton, false},
        {"right button on a header", 1, false, 1, 0, Qt::RightButton, true},
        {"no fixed rows", 0, true, 1, 0, Qt::LeftButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TvbkSortStringGrid grid;
        Fill(grid);
        // Set after Fill, so with 0 the "H" row stays in the grid as an ordinary row.
        grid.SetFixedRows(c.FixedRows);
        grid.SetSortOnColumnClick(true);
        grid.SetSortOnFixedCol(c.SortOnFixedCol);
        // The texts alone cannot prove a sort of column 0, whose keys are already in order; the
        // event count can.
        int sorted = 0;
        grid.OnColumnSorted = [&](QObject* Sender) {
            EXPECT_EQ(Sender, &grid);
            ++sorted;
        };
        // Shown before the click, because CellRect has to name a place where the viewport really
        // receives the mouse.
        gridtest::Show(grid, 400, 200);
        const std::vector<std::string> before = Column(grid, c.Col);
        QTest::mouseClick(grid.viewport(), c.Button, Qt::NoModifier, Centre(grid.CellRect(c.Col, c.Row)));
        EXPECT_EQ(sorted, c.Sorts ? 1 : 0);
        std::vector<std::string> expected = before;
        if (c.Sorts)
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Column(grid, c.Col), expected);
        // The header text stays in row 0 whatever the body does. With no fixed rows, before starts
        // at row 0 and its front is that same text.
        EXPECT_EQ(grid.GetCells(c.Col, 0), c.FixedRows > 0 ? "H" + std::to_string(c.Col) : before.front());
    }
}

TEST(SortStringGrid, DirectionStaysAndAHandlerSetsTheKind)
{
    TvbkSortStringGrid grid;
    Fill(grid);
    grid.SetSortOnColumnClick(true);
    gridtest::Show(grid, 400, 200);
    const QPoint header = Centre(grid.CellRect(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, header);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The delay of 1000 ms keeps Qt from joining the two clicks into a double click. The order
    // stays ascending: a second click does not toggle the direction.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, header, 1000);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(grid.SortDirection(), sdAscending);

    // Texts "100" < "30" < "4"; numbers -2 < 4 < 30 < 100.
    int calls = 0;
    // Kind and direction come by reference and before the comparison, so a change here already
    // governs the running sort and stays in the grid's settings.
    grid.OnColumnSort = [&](QObject*, int Col, TColSortType& Type, TSortDirection&) {
        EXPECT_EQ(Col, 2);
        if (++calls == 1)
            Type = cstNumber;
    };
    grid.Sort(2);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"-2", "4", "30", "100"}));
    EXPECT_EQ(grid.SortType(), cstNumber);
    // Replaces "-2", now the top row. By number the column becomes 4, 30, 100, 1000; by text "100"
    // and "1000" would come first.
    grid.SetCells(2, 1, "1000");
    grid.Sort(2);  // the handler leaves the kind alone now: still numeric
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"4", "30", "100", "1000"}));

    // A handler that toggles the direction itself.
    grid.OnColumnSort = [](QObject*, int, TColSortType&, TSortDirection& Direction) {
        Direction = Direction == sdAscending ? sdDescending : sdAscending;
    };
    // The kind is still numeric, hence 1000, 100, 30, 4; descending text order would start with
    // "4".
    grid.Sort(2);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"1000", "100", "30", "4"}));
}

TEST(SortStringGrid, MergesFixedRowsAndAlignmentKeepTheirPlaces)
{
    TvbkSortStringGrid grid;
    Fill(grid);
    grid.MergeCells(GridRect(1, 1, 2, 1));
    // Row 2 is now a custom fixed row, yet its cells are sorted with the rest. Merged ranges,
    // custom fixed rows and alignment belong to positions in the grid, not to the rows that move
    // through them.
    grid.AddFixedRow(2);
    grid.ColumnAlign().Add("0");
    grid.ColumnAlign().Add("1");
    grid.Sort(1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Rows moved whole: "a" came with its tag "r3" and its key "100".
    EXPECT_EQ(grid.GetCells(0, 1), "r3");
    EXPECT_EQ(grid.GetCells(2, 1), "100");
    ASSERT_EQ(grid.NumMerged(), 1);
    EXPECT_EQ(grid.MergedRect(0), GridRect(1, 1, 2, 1));
    EXPECT_EQ(grid.CustomFixedRows(), std::vector<int>{2});
    EXPECT_EQ(grid.ColumnAlign().Count(), 2);
    EXPECT_EQ(grid.ColumnAlign()[1], "1");
}

TEST(SortStringGrid, CustomCompare)
{
    TvbkSortStringGrid grid;
    Fill(grid);
    grid.SetSortType(cstCustom);
    grid.Sort(1);  // no function: every pair equal, the quicksort's order
    // The order of equal rows is left open; the check is merely that no row got lost.
    const std::vector<std::string> unsorted = Column(grid, 1);
    EXPECT_EQ(unsorted.size(), 4u);
    // A negative result puts A first, a positive one B. For "b" and "a" it gives -1, so "b" comes
    // first although the direction is ascending.
    grid.CustomCompareFunc = [](const std::string& A, const std::string& B) {
        return A == B ? 0.0 : (A > B ? -1.0 : 1.0);  // reversed text order
    };
    grid.Sort(1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"d", "c", "b", "a"}));
}

}  // namespace

TEST(SortStringGrid, ScreenshotAfterAHeaderClick)
{
    // A month table sorted by a click on its "E [MWh]" header: the numbers
    // in ascending order, the month names travelling with their rows.
    TvbkSortStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(7);
    grid.SetDefaultColWidth(80);
    const std::vector<std::vector<std::string>> rows = {
        {"Month", "Q0 [kW]", "E [MWh]", "COP"},  {"January", "182.4", "48.0", "2.99"},
        {"February", "175.9", "41.8", "3.02"},   {"March", "190.3", "50.7", "2.98"},
        {"April", "201.2", "55.1", "2.91"},      {"May", "214.8", "61.3", "2.83"},
        {"June", "230.5", "68.9", "2.74"}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    grid.SetColumnAlign(TvbkStringList{"0", "1", "1", "1"});
    grid.SetSortOnColumnClick(true);
    grid.SetSortType(cstNumber);
    // The click keeps this direction, so the highest energy ends up on top: 68.9 down to 41.8.
    grid.SetSortDirection(sdDescending);
    // Each column takes 80 pixels plus a line of 1, so the table fits without scrolling and the
    // header is in reach of the click.
    gridtest::Show(grid, 4 * 81 + 3, 7 * 20 + 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid.CellRect(2, 0)));
    QApplication::processEvents();
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"68.9", "61.3", "55.1", "50.7", "48.0", "41.8"}));
    // January stands before February because 48.0 is above 41.8: the names follow their row, not
    // their own order.
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"June", "May", "April", "March", "January", "February"}));
    // Paints at once, so the picture shows the sorted rows.
    grid.viewport()->repaint();
    testsupport::SaveScreenshot(grid, "sorted-by-energy");
}
