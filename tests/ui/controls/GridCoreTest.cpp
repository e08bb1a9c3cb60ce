// The grid core: defaults, index errors, resizing, drawing styles and real
// keyboard and mouse input.
#include "GridTestHelpers.h"

#include <QClipboard>
#include <QLineEdit>
#include <QWheelEvent>

#include <memory>
#include <vector>

using namespace gridtest;

namespace {

// Puts string grids through calls in code and through simulated keys, mouse and wheel, then checks
// counts, selection, cell texts, geometry and painted pixels. Options and counts are set first,
// the grid is shown at a fixed size where input or painting needs it, and click points come from
// CellRect, which is empty for cells scrolled out of view. The pixel numbers rest on the default
// sizes: columns of 64 and rows of 19 with a line of 1, so cells repeat every 65 and 20 pixels.
// Keys go to the grid or its in-place editor, mouse and wheel events to the viewport.
void Wheel(TvbkCustomGrid& Grid, int Delta)
{
    const QPointF pos(10, 10);
    QWheelEvent event(pos, Grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, Delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid.viewport(), &event);
}

// Adds half the size to the corner, rounding down: a cell at (65, 20) of 64 by 19 gives (97, 29),
// well away from the border lines.
QPoint Centre(const QRect& R)
{
    return QPoint(R.x() + R.width() / 2, R.y() + R.height() / 2);
}

}  // namespace

TEST(GridCore, NewGridHasTheStatedDefaults)
{
    TvbkStringGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 19);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    // The outer size is five cells of 64 by 19, so 320 by 95, without counting the lines between
    // them.
    EXPECT_EQ(grid.width(), 320);
    EXPECT_EQ(grid.height(), 95);
    EXPECT_EQ(grid.DrawingStyle(), gdsGradient);
    EXPECT_EQ(grid.EffectiveDrawingStyle(), gdsGradient);
    EXPECT_EQ(grid.GradientStartColor(), clWhite);
    EXPECT_EQ(grid.GradientEndColor(), clBtnFace);
    EXPECT_TRUE(grid.IsGradientEndColorStored());
    EXPECT_EQ(grid.FixedColor(), clBtnFace);
    EXPECT_EQ(grid.Color(), clWindow);
    EXPECT_EQ(grid.GridLineColor(), clSilver);
    EXPECT_EQ(grid.FixedLineColor(), clBlack);
    EXPECT_FALSE(grid.Flat());
    EXPECT_TRUE(grid.DefaultDrawing());
    EXPECT_EQ(grid.ScrollBars(), ssBoth);
    EXPECT_EQ(grid.BorderStyle(), bsSingle);
    EXPECT_EQ(grid.Options(),
              (TvbkGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    // The order is left, top, right, bottom. A single cell has equal ends, and the starting cell
    // lies just past the fixed column and row.
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{1, 1, 1, 1}));
    EXPECT_EQ(grid.BlankColor(), clWindow);
    EXPECT_EQ(grid.CustomFixedColor(), clBtnFace);
    EXPECT_FALSE(grid.ColorBlanks());
    EXPECT_EQ(grid.GetColWidths(2), 64);
    EXPECT_EQ(grid.GetRowHeights(2), 19);
    EXPECT_TRUE(grid.GetTabStops(2));
}

TEST(GridCore, FixedCellsArePaintedWhiteToButtonFace)
{
    TvbkStringGrid grid;
    Show(grid, 400, 140);
    const QImage image = Paint(grid);
    // Cell (0, 0) is 64 x 19 at the corner, the fixed row and column follow.
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 64, 19));
    EXPECT_EQ(grid.CellRect(2, 0), QRect(130, 0, 64, 19));
    // Each of these cells has its own gradient from top to bottom, so its first pixel row is
    // compared with the start colour and its last with the end colour.
    for (const QRect& cell : {grid.CellRect(0, 0), grid.CellRect(2, 0), grid.CellRect(0, 3)}) {
        const int x = cell.x() + cell.width() / 2;
        EXPECT_TRUE(Near(Pixel(image, x, cell.top()), clWhite)) << Describe(Pixel(image, x, cell.top()));
        EXPECT_TRUE(Near(Pixel(image, x, cell.bottom()), clBtnFace)) << Describe(Pixel(image, x, cell.bottom()));
    }
    // A body cell in the window colour, the lines of each area in the
    // gradient style's colours.
    const QRect body = grid.CellRect(3, 3);
    EXPECT_TRUE(Near(Pixel(image, body.x() + 5, body.y() + 5), clWindow));
    // x + width is the first pixel past the cell, which is the grid line: 195 + 64 = 259. The
    // gradient style paints it in a colour of its own, not in the clSilver of GridLineColor.
    EXPECT_TRUE(Near(Pixel(image, body.x() + body.width(), body.y() + 5), 0xF0F0F0));
    const QRect fixed = grid.CellRect(3, 0);
    EXPECT_TRUE(Near(Pixel(image, fixed.x() + fixed.width(), fixed.y() + 5), GetShadowColor(0xF0F0F0, -45)));
    EXPECT_TRUE(Near(Pixel(image, fixed.x() + 5, fixed.y() + fixed.height()), GetShadowColor(0xF0F0F0, -45)));
}

TEST(GridCore, CountAndIndexErrors)
{
    TvbkStringGrid grid;
    // Zero rows are raised to one, and the fixed rows drop from 1 to 0 because they must stay
    // below the row count. Asking for one fixed row next is an error for the same reason.
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    ExpectError<EvbkInvalidGridOperation>([&] { grid.SetFixedRows(1); },
                                          "Fixed row count must be less than row count");
    ExpectError<EvbkInvalidGridOperation>([&] { grid.SetFixedCols(5); },
                                          "Fixed column count must be less than column count");
    ExpectError<EvbkInvalidGridOperation>([&] { grid.SetFixedCols(-1); }, "Grid index out of range");

    TvbkStringGrid widths;
    ExpectError<EvbkInvalidGridOperation>([&] { widths.SetColWidths(widths.ColCount(), 10); },
                                          "Grid index out of range");
    ExpectError<EvbkInvalidGridOperation>([&] { widths.SetRowHeights(-1, 10); }, "Grid index out of range");
    ExpectError<EvbkInvalidGridOperation>([&] { widths.SetTabStops(5, false); }, "Grid index out of range");
    // Reading a width past the last column gives the default, while writing one throws.
    EXPECT_EQ(widths.GetColWidths(widths.ColCount() + 3), 64);
    widths.SetColWidths(4, 90);
    EXPECT_EQ(widths.GetColWidths(4), 90);
    EXPECT_EQ(widths.GetColWidths(widths.ColCount() + 3), 64);
    // A wider grid gives its new columns the default width.
    widths.SetColCount(7);
    EXPECT_EQ(widths.GetColWidths(4), 90);
    EXPECT_EQ(widths.GetColWidths(6), 64);
    widths.SetColWidths(6, 20);
    // A new default width replaces the per-column ones.
    widths.SetDefaultColWidth(50);
    EXPECT_EQ(widths.GetColWidths(4), 50);
    // With seven columns the valid indexes are 0 to 6.
    ExpectError<EvbkInvalidGridOperation>([&] { widths.SetCol(9); }, "Grid index out of range");
}

TEST(GridCore, FailedResizePutsTheCountsBack)
{
    TvbkStringGrid grid;
    // These two calls matter: once sizes are kept per column and per row, a resize has to make
    // room for 134,217,726 entries and fails. Both counts and the sizes set here must survive
    // that.
    grid.SetColWidths(1, 80);
    grid.SetRowHeights(2, 30);
    ExpectError<EvbkInvalidGridOperation>([&] { grid.SetColCount(0x7FFFFFE); }, "Grid too large for operation");
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    ExpectError<EvbkInvalidGridOperation>([&] { grid.SetRowCount(0x7FFFFFE); }, "Grid too large for operation");
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.GetColWidths(1), 80);
    EXPECT_EQ(grid.GetRowHeights(2), 30);
    // Without per-index lists a large grid costs nothing per column.
    TvbkStringGrid wide;
    wide.SetColCount(0x7FFFFFE);
    EXPECT_EQ(wide.ColCount(), 0x7FFFFFE);
    EXPECT_EQ(wide.GetColWidths(0x7FFFFF0), 64);
}

TEST(GridCore, ShrinkingCutsFixedCountsAndKeepsTheCurrentCellInside)
{
    TvbkStringGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.SetFixedCols(3);
    grid.SetFixedRows(2);
    // The fixed area of 3 columns and 2 rows pushes the current cell from (1, 1) to (3, 2), the
    // first cell outside it.
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    grid.SetRow(9);
    grid.SetColCount(2);
    // Fixed columns must stay below the column count, so with two columns 3 is cut to 1, and
    // column 1 is the one left for the current cell. Five rows still have room for two fixed ones;
    // there just the current row moves, from 9 to 4.
    EXPECT_EQ(grid.FixedCols(), 1);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.FixedRows(), 2);
}

TEST(GridCore, DrawingStylesAndFlat)
{
    // Each call draws a fresh grid at the same size, so whole images can be compared. The grid is
    // gone on return and the image remains.
    auto render = [](TvbkGridDrawingStyle Style, bool Flat) {
        auto grid = std::make_unique<TvbkStringGrid>();
        grid->SetDrawingStyle(Style);
        grid->SetFlat(Flat);
        Show(*grid, 330, 110);
        return Paint(*grid);
    };
    // Flat changes nothing with the gradient style, and takes the raised
    // edges off the fixed cells of the classic one.
    EXPECT_EQ(render(gdsGradient, false), render(gdsGradient, true));
    const QImage classic = render(gdsClassic, false);
    const QImage classicFlat = render(gdsClassic, true);
    EXPECT_NE(classic, classicFlat);
    // Classic: fixed cells plain button face with a light top edge, black
    // lines around fixed cells, silver lines in the body.
    EXPECT_TRUE(Near(Pixel(classic, 30, 9), clBtnFace));
    EXPECT_TRUE(Near(Pixel(classic, 30, 0), clBtnHighlight));
    EXPECT_TRUE(Near(Pixel(classicFlat, 30, 0), clBtnFace));
    // Column 0 covers x 0 to 63, so x 64 is the line behind a fixed cell. In the next check x 129
    // is the line behind column 1, and y 30 lies in the first body row.
    EXPECT_TRUE(Near(Pixel(classic, 64, 9), clBlack));
    EXPECT_TRUE(Near(Pixel(classic, 129, 30), clSilver));

    TvbkStringGrid themed;
    themed.SetDrawingStyle(gdsThemed);
    // The chosen style is kept as it was set; the effective one falls back to classic.
    EXPECT_EQ(themed.DrawingStyle(), gdsThemed);
    EXPECT_EQ(themed.EffectiveDrawingStyle(), gdsClassic);
}

TEST(GridCore, MouseCoordAndBoxRect)
{
    TvbkStringGrid grid;
    grid.SetColCount(20);
    grid.SetRowCount(30);
    Show(grid, 300, 150);
    EXPECT_EQ(grid.MouseCoord(10, 10), (TvbkGridCoord{0, 0}));
    EXPECT_EQ(grid.MouseCoord(64, 10), (TvbkGridCoord{0, 0}));  // the line belongs to the cell before
    EXPECT_EQ(grid.MouseCoord(65, 25), (TvbkGridCoord{1, 1}));
    EXPECT_EQ(grid.MouseCoord(-1, 10), (TvbkGridCoord{-1, -1}));
    // One coordinate outside the cells is enough to make both parts -1, although x 10 lies in
    // column 0.
    EXPECT_EQ(grid.MouseCoord(10, 5000), (TvbkGridCoord{-1, -1}));
    int col = 0, row = 0;
    // Column 2 starts at 2 * 65 = 130 and row 2 at 2 * 20 = 40, so (140, 50) is inside cell (2,
    // 2).
    grid.MouseToCell(140, 50, col, row);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    // After scrolling the fixed column stays and the next cell is the left
    // column.
    grid.SetLeftCol(5);
    grid.SetTopRow(10);
    EXPECT_EQ(grid.MouseCoord(10, 10), (TvbkGridCoord{0, 0}));
    EXPECT_EQ(grid.MouseCoord(70, 25), (TvbkGridCoord{5, 10}));
    EXPECT_TRUE(grid.CellRect(2, 2).isEmpty());
    EXPECT_EQ(grid.CellRect(5, 10), QRect(65, 20, 64, 19));
    // A range from a fixed column into the view joins on screen.
    EXPECT_EQ(grid.BoxRect(0, 0, 6, 0), QRect(0, 0, 64 + 1 + 64 + 1 + 64, 19));
    EXPECT_TRUE(grid.BoxRect(2, 2, 3, 3).isEmpty());
}

TEST(GridCore, ArrowKeysPageDownAndClicksMoveTheCurrentCell)
{
    TvbkStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(40);
    Show(grid, 330, 150, true);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{3, 2, 3, 2}));
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    // Shift keeps the anchor at (2, 2) while the current cell goes to the opposite corner, (3, 3).
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{2, 2, 3, 3}));
    // Without Shift the selection shrinks to the current cell, which moves up from (3, 3) to (3,
    // 2).
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{3, 2, 3, 2}));

    // The page length depends on how many rows fit the view, so it is read from the grid, and
    // before the key scrolls it.
    const int page = grid.VisibleRowCount();
    ASSERT_GT(page, 2);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.Row(), 2 + page);
    EXPECT_GT(grid.TopRow(), 1);
    // The current cell stays in view.
    EXPECT_FALSE(grid.CellRect(grid.Col(), grid.Row()).isEmpty());
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 39);
    EXPECT_EQ(grid.Col(), 5);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 1);  // never into the fixed row

    // Ctrl+Home has scrolled back to the top, so row 4 has a rectangle to click on. It is read
    // only now because scrolling changes it.
    const QRect target = grid.CellRect(2, 4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(target));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(grid.CellRect(3, 5)));
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{2, 4, 3, 5}));
    // A click on a fixed cell moves nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid.CellRect(2, 0)));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 5);
}

TEST(GridCore, MouseDragSelectsARange)
{
    TvbkStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(8);
    Show(grid, 420, 200);
    // The press sets the anchor at (1, 2), the move stretches the range to (3, 4), and the release
    // must bring the state back to normal.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid.CellRect(1, 2)));
    QTest::mouseMove(grid.viewport(), Centre(grid.CellRect(3, 4)));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid.CellRect(3, 4)));
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{1, 2, 3, 4}));
    EXPECT_EQ(grid.GridState(), gsNormal);
}

TEST(GridCore, WheelMovesTheCurrentRowWithinTheBody)
{
    TvbkStringGrid grid;
    grid.SetRowCount(4);
    Show(grid, 330, 120);
    // A delta of 120 moves the current cell by one row, downwards when negative. Four rows less
    // the fixed one leave rows 1 to 3, and further steps stop at either end.
    Wheel(grid, -120);
    EXPECT_EQ(grid.Row(), 2);
    Wheel(grid, -120);
    Wheel(grid, -120);
    EXPECT_EQ(grid.Row(), 3);  // the last row
    Wheel(grid, -120);
    EXPECT_EQ(grid.Row(), 3);
    Wheel(grid, 120);
    Wheel(grid, 120);
    EXPECT_EQ(grid.Row(), 1);
    Wheel(grid, 120);
    EXPECT_EQ(grid.Row(), 1);  // not into the fixed row
}

TEST(GridCore, OnSelectCellCanRefuseACell)
{
    TvbkStringGrid grid;
    // The handler is asked about the target cell and refuses (2, 1) alone. The first Right
    // therefore stays in column 1; one row lower the same key works, since (2, 2) is allowed.
    grid.OnSelectCell = [](QObject*, int ACol, int ARow, bool& CanSelect) {
        if (ACol == 2 && ARow == 1)
            CanSelect = false;
    };
    Show(grid, 330, 120);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(GridCore, OnCanEditCellKeepsTheEditorOffOneCell)
{
    TvbkStringGrid grid;
    grid.SetColCount(6);
    TvbkGridOptions options = grid.Options();
    options.Include(goEditing);
    options.Include(goAlwaysShowEditor);
    grid.SetOptions(options);
    // A cell refused here can still become the current one; just the editor hides there. It comes
    // back on the next column, placed over that cell.
    grid.OnCanEditCell = [](QObject*, int ACol, int ARow) { return !(ACol == 3 && ARow == 1); };
    grid.SetCells(2, 1, "two");
    Show(grid, 420, 120);
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.InplaceEditor()->geometry(), grid.CellRect(1, 1));
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.InplaceEditor()->text().toStdString(), "two");
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_FALSE(grid.InplaceEditor()->isVisible());
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.InplaceEditor()->geometry(), grid.CellRect(4, 1));
}

TEST(GridCore, TypingEnterF2AndEscapeEditTheCell)
{
    TvbkStringGrid grid;
    TvbkGridOptions options = grid.Options();
    options.Include(goEditing);
    grid.SetOptions(options);
    std::vector<std::string> reported;
    // These expectations hold for the whole test: the edits are made in (1, 1), and moving down at
    // the end must not report a change for (1, 2).
    grid.OnSetEditText = [&](QObject*, int ACol, int ARow, const std::string& Value) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        reported.push_back(Value);
    };
    Show(grid, 330, 120, true);
    // The keys are sent to the grid, not to an editor: the typing itself opens the editor, and the
    // first character must not be lost on the way.
    QTest::keyClicks(&grid, "abc");
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.GetCells(1, 1), "abc");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), "abc");

    // F2 opens the editor on the text; Escape takes the typing back.
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_TRUE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.InplaceEditor()->text().toStdString(), "abc");
    QTest::keyClicks(grid.InplaceEditor(), "de");
    // Typing reaches the cell at once, before the editor closes. Escape therefore has to write the
    // old text back, and the last reported value must agree with it.
    EXPECT_EQ(grid.GetCells(1, 1), "abcde");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.GetCells(1, 1), "abc");
    EXPECT_EQ(reported.back(), "abc");

    // Typing replaces the text; moving away writes it back.
    QTest::keyClicks(&grid, "x");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(grid.GetCells(1, 1), "x");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(grid.InplaceEditor()->isVisible());
}

TEST(GridCore, DraggingAFixedCellMovesTheColumn)
{
    TvbkStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    // Without fixed columns, column 0 can be a drop target too; row 0 stays fixed and serves as
    // the header to drag.
    grid.SetFixedCols(0);
    TvbkGridOptions options = grid.Options();
    options.Include(goColMoving);
    grid.SetOptions(options);
    for (int c = 0; c < 4; ++c)
        grid.SetCells(c, 1, "c" + std::to_string(c));
    grid.SetColWidths(2, 80);
    grid.MergeCells(GridRect(1, 2, 2, 2));
    std::vector<std::pair<int, int>> moved;
    grid.OnColumnMoved = [&](QObject*, int From, int To) { moved.emplace_back(From, To); };
    Show(grid, 330, 100);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid.CellRect(2, 0)));
    EXPECT_EQ(grid.GridState(), gsColMoving);
    QTest::mouseMove(grid.viewport(), Centre(grid.CellRect(1, 0)));
    QTest::mouseMove(grid.viewport(), Centre(grid.CellRect(0, 0)));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid.CellRect(0, 0)));
    // Passing over column 1 raises no event of its own; one move from 2 to 0 is reported. Columns
    // 0 and 1 shift right by one, giving c2, c0, c1, c3.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(2, 0));
    EXPECT_EQ(grid.GetCells(0, 1), "c2");
    EXPECT_EQ(grid.GetCells(1, 1), "c0");
    EXPECT_EQ(grid.GetCells(2, 1), "c1");
    EXPECT_EQ(grid.GetCells(3, 1), "c3");
    EXPECT_EQ(grid.GetColWidths(0), 80);  // the width travels with the column
    // Merged areas belong to positions, not to columns: columns 1 to 2 of row 2 stay merged
    // although the old column 2 has moved away.
    EXPECT_EQ(grid.GetMergedRect(0), GridRect(1, 2, 2, 2));
    EXPECT_EQ(grid.GridState(), gsNormal);
}

TEST(GridCore, DraggingAColumnBorderSizesTheColumn)
{
    TvbkStringGrid grid;
    TvbkGridOptions options = grid.Options();
    options.Include(goColSizing);
    grid.SetOptions(options);
    Show(grid, 330, 120);
    const QRect header = grid.CellRect(1, 0);
    // The border is the line pixel just past column 1, at 65 + 64 = 129. Dragging it 30 pixels to
    // the right makes the width 64 + 30 = 94 and leaves column 2 as it was.
    const QPoint border(header.x() + header.width(), header.y() + 8);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, border);
    EXPECT_EQ(grid.GridState(), gsColSizing);
    QTest::mouseMove(grid.viewport(), border + QPoint(30, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
    EXPECT_EQ(grid.GetColWidths(1), 94);
    EXPECT_EQ(grid.GetColWidths(2), 64);
}

TEST(GridCore, RowMovingMovesTheRowsTexts)
{
    TvbkStringGrid grid;
    for (int r = 0; r < 5; ++r)
        grid.SetCells(1, r, "r" + std::to_string(r));
    std::vector<std::pair<int, int>> moved;
    grid.OnRowMoved = [&](QObject*, int From, int To) { moved.emplace_back(From, To); };
    // The second argument is the row's final place: rows 2 and 3 move up by one and r1 ends in row
    // 3. A move made in code raises the event as well.
    grid.MoveRow(1, 3);
    EXPECT_EQ(grid.GetCells(1, 1), "r2");
    EXPECT_EQ(grid.GetCells(1, 2), "r3");
    EXPECT_EQ(grid.GetCells(1, 3), "r1");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
}

TEST(GridCore, RowSelectSelectsWholeRowsAndDropsAlwaysShowEditor)
{
    TvbkStringGrid grid;
    TvbkGridOptions options = grid.Options();
    options.Include(goRowSelect);
    options.Include(goAlwaysShowEditor);
    grid.SetOptions(options);
    // Row selection wins when both options are asked for: the request for a permanently shown
    // editor is dropped from the set.
    EXPECT_FALSE(grid.Options().Contains(goAlwaysShowEditor));
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{1, 1, 4, 1}));
    // The selected row spans the body columns, so its right end must grow from 4 to 6 with the
    // column count.
    grid.SetColCount(7);
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{1, 1, 6, 1}));
    Show(grid, 330, 120);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Selection(), (TvbkGridRect{1, 2, 6, 2}));
}

TEST(GridCore, TabMovesThroughTheTabStops)
{
    TvbkStringGrid grid;
    grid.SetRowCount(3);
    TvbkGridOptions options = grid.Options();
    options.Include(goTabs);
    grid.SetOptions(options);
    grid.SetTabStops(2, false);
    Show(grid, 330, 100, true);
    // The stops are columns 1, 3 and 4, so three tabs go to 3, to 4 and then round to column 1 of
    // row 2. Shift+Tab takes the last step back, to column 4 of row 1.
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 3);  // column 2 is no tab stop
    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 1);  // on to the next row
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 1);
    // The grid has to use up Tab itself; otherwise Qt would take the key for moving the focus
    // between widgets.
    EXPECT_TRUE(grid.hasFocus());
}
