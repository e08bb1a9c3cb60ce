// The string grid: cells and views, merged ranges, alignment, custom fixed
// cells, blank colouring, bad input and the rendered result table.
#include "GridTestHelpers.h"

#include "QtTestSupport.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace gridtest;

namespace {

void AllowEditing(TvbkStringGrid& Grid)
{
    // Changes a copy and writes it back, so the other options keep their state. Without goEditing
    // the F2 key in the tests below would open no editor.
    TvbkGridOptions options = Grid.Options();
    options.Include(goEditing);
    Grid.SetOptions(options);
}

}  // namespace

TEST(StringGrid, CellsIntAndViews)
{
    TvbkStringGrid grid;
    struct TCase {
        std::string Text;
        int Value;
    };
    // The text has to be a whole number to its end: a leading blank is accepted, a trailing one or
    // a fraction gives 0. So does a value beyond the int range, while 2147483647, the largest
    // 32-bit int, still reads as itself.
    for (const TCase& c : {TCase{"12", 12}, TCase{"-7", -7}, TCase{" 42", 42}, TCase{"12.5", 0}, TCase{"", 0},
                           TCase{"abc", 0}, TCase{"99999999999", 0}, TCase{"12 ", 0}, TCase{"2147483647", 2147483647}}) {
        grid.SetCells(1, 1, c.Text);
        EXPECT_EQ(grid.GetInt(1, 1), c.Value) << c.Text;
    }
    grid.SetInt(0, 0, -7);
    EXPECT_EQ(grid.GetCells(0, 0), "-7");

    ExpectError<EListError>([&] { grid.GetCells(0, -1); }, "List index out of bounds (-1)");
    ExpectError<EListError>([&] { grid.SetCells(-2, 1, "x"); }, "List index out of bounds (-2)");
    // Row 1 holds data, so the column index is looked at and rejected. The same column in row 3,
    // which holds none, reads as empty below.
    ExpectError<EListError>([&] { grid.GetCells(-1, 1); }, "List index out of bounds (-1)");
    EXPECT_EQ(grid.GetCells(-1, 3), "");  // a row without data reads empty
    // Beyond the counts cells read empty and are written like any other.
    EXPECT_EQ(grid.GetCells(50, 2000000000), "");
    // Neither count is raised first. Storage must therefore not grow with the highest index, or
    // this one write would ask for two billion rows.
    grid.SetCells(50, 2000000000, "far");
    EXPECT_EQ(grid.GetCells(50, 2000000000), "far");

    // Only the address matters: the grid hands back the pointer it was given.
    int tag = 0;
    grid.SetObjects(2, 2, &tag);
    EXPECT_EQ(grid.GetObjects(2, 2), &tag);
    EXPECT_EQ(grid.GetObjects(3, 2), nullptr);

    // A view, not a copy: what is written through it lands in row 1 of the grid, and its Count
    // follows the number of columns.
    TvbkStringGridStrings& row = grid.Rows(1);
    EXPECT_EQ(row.Count(), grid.ColCount());
    EXPECT_EQ(grid.Cols(1).Count(), grid.RowCount());
    // The length of a view is tied to the grid, so lines can be changed but not inserted or
    // removed.
    ExpectError<EvbkInvalidGridOperation>([&] { row.Insert(0, "x"); }, "Cannot insert or delete rows from grid");
    ExpectError<EvbkInvalidGridOperation>([&] { grid.Cols(0).Delete(0); },
                                          "Cannot insert or delete rows from grid");
    // After Clear, Add starts again at the first place and returns the index it wrote to.
    row.Clear();
    EXPECT_EQ(row.Add("first"), 0);
    EXPECT_EQ(row.Add(""), 1);
    EXPECT_EQ(grid.GetCells(1, 1), " ");  // an empty string is added as a blank
    // Fills columns 2 to 4, so the next Add finds no free place and returns -1 instead of widening
    // the grid.
    for (int i = 2; i < row.Count(); ++i)
        row.Put(i, "v");
    EXPECT_EQ(row.Add("none"), -1);

    // Assign copies texts and objects up to the smaller count.
    grid.Rows(2).Assign(grid.Rows(1));
    EXPECT_EQ(grid.GetCells(0, 2), "first");
    // The object stored at (2, 2) further up is overwritten by the empty one of row 1, column 2.
    EXPECT_EQ(grid.GetObjects(2, 2), nullptr);
    // Seven texts meet five columns: "f" and "g" are dropped and the grid does not grow.
    grid.Rows(3).Assign(TvbkStringList{"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(grid.Rows(3).Strings(), (TvbkStringList{"a", "b", "c", "d", "e"}));
    // Copies a whole column, so "a" from (0, 3) arrives in (4, 3).
    grid.SetCols(4, grid.Cols(0));
    EXPECT_EQ(grid.GetCells(4, 3), "a");
}

TEST(StringGrid, ClearEmptiesEveryCellAndKeepsTheRest)
{
    TvbkStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    int tag = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            grid.SetCells(c, r, std::to_string(c * 10 + r));
    grid.SetObjects(2, 3, &tag);
    grid.MergeCells(GridRect(0, 0, 1, 0));
    grid.AddFixedRow(2);
    grid.AddFixedCol(1);
    grid.AddFixedCell(2, 3);
    grid.ColumnAlign().Add("1");
    // Empties texts and objects only. Merged ranges, custom fixed marks, alignment and the counts
    // survive, as the checks below show.
    grid.Clear();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(grid.GetCells(c, r), "") << c << "," << r;
            EXPECT_EQ(grid.GetObjects(c, r), nullptr);
        }
    EXPECT_EQ(grid.NumMerged(), 1);
    EXPECT_TRUE(grid.IsFixed(0, 2));
    EXPECT_TRUE(grid.IsFixed(1, 0));
    EXPECT_TRUE(grid.IsFixed(2, 3));
    // Column 0 is the ordinary fixed column, yet the answer is false: IsFixed knows the custom
    // marks alone. (0, 2) is true above because of row 2.
    EXPECT_FALSE(grid.IsFixed(0, 3));
    EXPECT_EQ(grid.ColumnAlign().Count(), 1);
    EXPECT_EQ(grid.RowCount(), 4);

    // The reset of a result table.
    grid.ClearMerged();
    grid.ClearAlign();
    grid.ClearFixed();
    EXPECT_FALSE(grid.HasMerged());
    EXPECT_EQ(grid.ColumnAlign().Count(), 0);
    EXPECT_FALSE(grid.IsFixed(2, 3));

    TvbkStringGrid copy;
    grid.AddFixedCell(4, 4);
    copy.AddFixedRow(1);
    // Replaces the marks instead of adding to them: the copy gains (4, 4) and loses its own row 1.
    copy.CopyCustomFixed(grid);
    EXPECT_TRUE(copy.IsFixed(4, 4));
    EXPECT_FALSE(copy.IsFixed(0, 1));
}

TEST(StringGrid, MergedLookups)
{
    TvbkStringGrid grid;
    grid.SetRowCount(3);
    grid.SetCells(1, 0, "Compressor");
    grid.SetCells(2, 0, "hidden 2");
    grid.SetCells(3, 0, "hidden 3");
    grid.SetCells(0, 2, "own");
    EXPECT_TRUE(grid.DefaultDrawing());
    // The corners are given right to left; the stored range runs from column 1 to 3. Merging also
    // switches DefaultDrawing off, as the grid has to paint the box itself.
    grid.MergeCells(GridRect(3, 0, 1, 0));
    EXPECT_EQ(grid.GetMergedRect(0), (TvbkGridRect{1, 0, 3, 0}));
    EXPECT_FALSE(grid.DefaultDrawing());

    // Any column of the range gives the text of its first cell. The lookup also leaves its outcome
    // behind in MergeFound and NumMergedColumns.
    EXPECT_EQ(grid.GetMergedCells(3, 0), "Compressor");
    EXPECT_TRUE(grid.MergeFound());
    EXPECT_EQ(grid.NumMergedColumns(), 3);
    EXPECT_EQ(grid.GetMergedCells(0, 2), "own");
    EXPECT_FALSE(grid.MergeFound());
    // A miss does not reset the column count; the 3 is left from the lookup before. Ask MergeFound
    // first.
    EXPECT_EQ(grid.NumMergedColumns(), 3);
    // Written through column 2, the text lands in the first cell of the range, and the hidden text
    // of column 2 stays as it was.
    grid.SetMergedCells(2, 0, "Pack");
    EXPECT_EQ(grid.GetCells(1, 0), "Pack");
    EXPECT_EQ(grid.GetCells(2, 0), "hidden 2");

    // Both start with the opposite of the expected result, so the checks prove that the call
    // writes them.
    bool corner = true, lastCol = false;
    TvbkGridRect range;
    EXPECT_TRUE(grid.CellInMerged(3, 0, corner, lastCol, range));
    EXPECT_FALSE(corner);
    EXPECT_TRUE(lastCol);
    EXPECT_EQ(range, (TvbkGridRect{1, 0, 3, 0}));
    EXPECT_TRUE(grid.CellInMerged(1, 0, corner, lastCol, range));
    EXPECT_TRUE(corner);
    EXPECT_FALSE(lastCol);
    // A miss writes the flags too: corner was true after the call before and has to come back as
    // false.
    EXPECT_FALSE(grid.CellInMerged(0, 0, corner, lastCol, range));
    EXPECT_FALSE(corner);
    EXPECT_FALSE(lastCol);

    TvbkStringGrid tall;
    tall.MergeCells(GridRect(1, 0, 3, 1));
    tall.MergeCells(GridRect(2, 1, 4, 2));  // overlaps: the first one wins
    tall.SetCells(1, 0, "first");
    tall.SetCells(2, 1, "second");
    EXPECT_TRUE(tall.CellInMerged(2, 1, corner, lastCol, range));
    EXPECT_FALSE(corner);
    EXPECT_FALSE(lastCol);
    EXPECT_EQ(range, (TvbkGridRect{1, 0, 3, 1}));
    // (2, 1) is the first cell of the second range but lies in the first one as well, so its own
    // text "second" shows only through (4, 2).
    EXPECT_EQ(tall.GetMergedCells(2, 1), "first");
    EXPECT_EQ(tall.GetMergedCells(4, 2), "second");
    EXPECT_EQ(tall.NumMerged(), 2);
    // Moves the second range away, so (4, 2) is a plain cell again and reads its own empty text.
    tall.SetMergedRect(1, GridRect(4, 4, 4, 4));
    EXPECT_EQ(tall.GetMergedCells(4, 2), "");
    ExpectError<EListError>([&] { tall.GetMergedRect(2); }, "List index out of bounds (2)");

    grid.ClearMerged();
    EXPECT_TRUE(grid.DefaultDrawing());
    // Merging merely hid this text; taking the range away brings it back.
    EXPECT_EQ(grid.GetMergedCells(3, 0), "hidden 3");

    TvbkStringGrid custom;
    // ClearMerged gives back the state from before the merge, not simply true: drawing that was
    // already off stays off.
    custom.SetDefaultDrawing(false);
    custom.MergeCells(GridRect(0, 0, 1, 0));
    custom.ClearMerged();
    EXPECT_FALSE(custom.DefaultDrawing());
}

TEST(StringGrid, MergedRangeShowsOneCentredBox)
{
    TvbkStringGrid grid;
    grid.SetRowCount(3);
    // Both lists ask for right alignment, so a centred text can come only from the merge.
    grid.SetFixedColumnAlign(TvbkStringList{"1", "1", "1", "1", "1"});
    grid.SetColumnAlign(TvbkStringList{"1", "1", "1", "1", "1"});
    grid.SetCells(1, 0, "Compressor");
    grid.SetCells(2, 0, "X");
    grid.SetCells(3, 0, "Y");
    grid.MergeCells(GridRect(1, 0, 3, 0));
    Show(grid, 400, 90);
    const QImage image = Paint(grid);
    const QRect box = grid.BoxRect(1, 0, 3, 0);
    EXPECT_EQ(box, QRect(65, 0, 3 * 64 + 2, 19));
    const QRect ink = InkBounds(image, box);
    ASSERT_FALSE(ink.isEmpty());
    // right() is the last pixel inside, hence the 1: ink from 10 to 19 covers 10 pixels and has
    // its centre at 15.
    const double inkCentre = (ink.left() + ink.right() + 1) / 2.0;
    const double boxCentre = box.x() + box.width() / 2.0;
    EXPECT_NEAR(inkCentre, boxCentre, 2.0);
    // One box: no line between its columns, the hidden texts not drawn.
    const int lineX = grid.CellRect(1, 0).x() + 64;
    // Compared with a neighbour at the same height, because the background changes from top to
    // bottom. A leftover line would differ from it.
    EXPECT_EQ(Pixel(image, lineX, 2), Pixel(image, lineX - 3, 2));
    EXPECT_EQ(Pixel(image, lineX, 17), Pixel(image, lineX - 3, 17));
    const QFontMetrics metrics(grid.font());
    // "X" or "Y", if drawn, would stretch the ink far beyond the width of "Compressor".
    EXPECT_NEAR(ink.width(), metrics.horizontalAdvance("Compressor"), 3);
    // The hidden texts come back after ClearMerged.
    grid.ClearMerged();
    grid.viewport()->repaint();
    const QImage plain = Paint(grid);
    EXPECT_FALSE(InkBounds(plain, grid.CellRect(3, 0)).isEmpty());
}

TEST(StringGrid, AlignmentPositions)
{
    TvbkStringGrid grid;
    // Without a fixed column, column 0 is a body column and can take part in the check.
    grid.SetFixedCols(0);
    grid.SetRowCount(4);
    // "0" is left, "1" right and "2" centred. Columns 3 and 4 have no line and fall back to left.
    grid.SetColumnAlign(TvbkStringList{"0", "1", "2"});
    grid.SetFixedColumnAlign(TvbkStringList{"2"});
    for (int c = 0; c < 5; ++c) {
        grid.SetCells(c, 0, "88");
        grid.SetCells(c, 1, "88");
    }
    grid.AddFixedCell(1, 2);
    grid.SetCells(1, 2, "88");
    EXPECT_EQ(grid.ColAlign(0, 1), taLeftJustify);
    EXPECT_EQ(grid.ColAlign(1, 1), taRightJustify);
    EXPECT_EQ(grid.ColAlign(2, 1), taCenter);
    EXPECT_EQ(grid.ColAlign(3, 1), taLeftJustify);
    EXPECT_EQ(grid.ColAlign(0, 0), taCenter);        // fixed row: FixedColumnAlign
    EXPECT_EQ(grid.ColAlign(1, 0), taLeftJustify);   // no line
    EXPECT_EQ(grid.ColAlign(1, 2), taRightJustify);  // custom fixed cell: ColumnAlign

    Show(grid, 400, 110);
    grid.SetRow(3);  // the highlighted current cell away from the texts
    grid.SetCol(4);
    const QImage image = Paint(grid);
    const QFontMetrics metrics(grid.font());
    const int textWidth = metrics.horizontalAdvance("88");
    struct TCase {
        int Col, Row, X;  // expected start of the text
    };
    const auto cell = [&](int c, int r) { return grid.CellRect(c, r); };
    const auto right = [](const QRect& R) { return R.x() + R.width(); };
    // Left and right keep a margin of 2 pixels. For a text 14 wide in a 64 pixel cell at x = 0,
    // the starts are 2 on the left, 64 - 14 - 2 = 48 on the right and (0 + 64 - 14) / 2 = 25
    // centred.
    for (const TCase& t : {TCase{0, 1, cell(0, 1).x() + 2}, TCase{1, 1, right(cell(1, 1)) - textWidth - 2},
                           TCase{2, 1, (cell(2, 1).x() + right(cell(2, 1)) - textWidth) / 2},
                           TCase{3, 1, cell(3, 1).x() + 2},
                           TCase{0, 0, (cell(0, 0).x() + right(cell(0, 0)) - textWidth) / 2},
                           TCase{1, 0, cell(1, 0).x() + 2}, TCase{1, 2, right(cell(1, 2)) - textWidth - 2}}) {
        const QRect r = cell(t.Col, t.Row);
        const QPoint pos = grid.CellTextPos(r, "88", grid.ColAlign(t.Col, t.Row));
        EXPECT_EQ(pos.x(), t.X) << t.Col << "," << t.Row;
        // Halved once, after adding up, so that odd sums round as in the grid: y = 20, height 19
        // and a line of 14 give 45 / 2 = 22.
        EXPECT_EQ(pos.y(), (r.y() + r.y() + r.height() - metrics.height()) / 2);
        // The painted digits start where the grid put them (a pixel of side
        // bearing at most) and sit in the middle of the cell.
        const QRect ink = InkBounds(image, r);
        ASSERT_FALSE(ink.isEmpty()) << t.Col << "," << t.Row;
        EXPECT_GE(ink.left(), t.X) << t.Col << "," << t.Row;
        EXPECT_LE(ink.left(), t.X + 1) << t.Col << "," << t.Row;
        // The digits stand on the baseline of the vertically centred line.
        EXPECT_NEAR(ink.bottom(), pos.y() + metrics.ascent() - 1, 1);
    }
}

TEST(StringGrid, BadAlignmentLinesDrawLeft)
{
    TvbkStringGrid grid;
    // Columns 1 to 4 get a word, a number too large for an int, an empty line and a fraction. Each
    // has to fall back to left without an error.
    grid.SetColumnAlign(TvbkStringList{"x", "x", "99999999999", "", "1.5"});
    for (int c = 1; c < 5; ++c) {
        grid.SetCells(c, 1, "88");
        EXPECT_EQ(grid.ColAlign(c, 1), taLeftJustify) << c;
    }
    Show(grid, 330, 110);
    const QImage image = Paint(grid);
    const QRect r = grid.CellRect(1, 1);
    const QRect ink = InkBounds(image, r);
    ASSERT_FALSE(ink.isEmpty());
    // The margin of 2 pixels plus at most one of side bearing.
    EXPECT_LE(ink.left(), r.x() + 3);
}

TEST(StringGrid, CustomFixedRowIsPaintedInItsColourWithoutHighlight)
{
    // A TColor holds blue, green and red from the high byte down: 0x40C0FF is red FF, green C0,
    // blue 40.
    const TColor custom = 0x40C0FF;  // orange
    TvbkStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(7);
    grid.SetCustomFixedColor(custom);
    grid.AddFixedRow(5);
    grid.SetCells(2, 5, "");
    std::set<std::pair<int, int>> drawn;
    grid.OnDrawCell = [&](QObject*, int ACol, int ARow, const QRect&, TvbkGridDrawState) {
        drawn.emplace(ACol, ARow);
    };
    Show(grid, 300, 170);
    // Makes a cell of the custom fixed row the current one, which would show as a highlight if
    // that row were drawn like the body.
    grid.SetRow(5);
    grid.SetCol(2);
    QImage image = Paint(grid);
    for (int c = 1; c < 4; ++c) {
        const QRect r = grid.CellRect(c, 5);
        const int x = r.x() + r.width() / 2;
        // The gradient runs from the window colour at the top to the custom colour at the bottom,
        // so both ends are sampled, with a tolerance of 8 for the blending.
        EXPECT_TRUE(Near(Pixel(image, x, r.top()), clWindow, 8)) << c << " " << Describe(Pixel(image, x, r.top()));
        EXPECT_TRUE(Near(Pixel(image, x, r.bottom()), custom, 8)) << c << " " << Describe(Pixel(image, x, r.bottom()));
        // Custom fixed cells do not reach OnDrawCell; the body cell in row 4 and the ordinary
        // fixed column do.
        EXPECT_EQ(drawn.count({c, 5}), 0u);
    }
    EXPECT_EQ(drawn.count({2, 4}), 1u);
    EXPECT_EQ(drawn.count({0, 5}), 1u);  // the fixed column keeps its own drawing
    const QRect fixedCol = grid.CellRect(0, 5);
    EXPECT_TRUE(Near(Pixel(image, 30, fixedCol.bottom()), clBtnFace));
    // The same cell in a plain row is highlighted when current.
    grid.SetRow(4);
    image = Paint(grid);
    const QRect plain = grid.CellRect(2, 4);
    EXPECT_FALSE(Near(Pixel(image, plain.x() + 30, plain.y() + 9), clWindow, 8));

    // The classic style fills flatly, so top and bottom show the same colour.
    grid.SetDrawingStyle(gdsClassic);
    image = Paint(grid);
    const QRect r = grid.CellRect(3, 5);
    EXPECT_TRUE(Near(Pixel(image, r.x() + 30, r.top()), custom));
    EXPECT_TRUE(Near(Pixel(image, r.x() + 30, r.bottom()), custom));
}

TEST(StringGrid, ColorBlanksFillsEmptyBodyCells)
{
    // Merging switches DefaultDrawing off, so the two passes take different drawing paths, and
    // both have to colour the blanks.
    for (bool withMerge : {false, true}) {
        SCOPED_TRACE(withMerge ? "merged drawing" : "default drawing");
        TvbkStringGrid grid;
        grid.SetColCount(5);
        grid.SetRowCount(5);
        grid.SetBlankColor(clYellow);
        grid.SetColorBlanks(true);
        grid.SetCells(1, 2, "full");
        grid.SetCells(3, 3, "x");  // hidden under the empty origin of the range
        if (withMerge)
            grid.MergeCells(GridRect(2, 3, 3, 3));
        Show(grid, 340, 120);
        // Moves the current cell to (4, 4), where its highlight covers none of the sampled cells.
        grid.SetCol(4);
        grid.SetRow(4);
        const QImage image = Paint(grid);
        const QRect empty = grid.CellRect(2, 2);
        EXPECT_TRUE(Near(Pixel(image, empty.x() + 30, empty.y() + 9), clYellow));
        const QRect full = grid.CellRect(1, 2);
        // Sampled near the right edge and the top, clear of the left-aligned text.
        EXPECT_TRUE(Near(Pixel(image, full.x() + 50, full.y() + 2), clWindow));
        const QRect fixed = grid.CellRect(2, 0);
        // An empty fixed cell keeps its own look; blank colouring is for body cells.
        EXPECT_FALSE(Near(Pixel(image, fixed.x() + 30, fixed.y() + 9), clYellow));
        if (withMerge) {
            // The whole box, the line between its cells too.
            const QRect box = grid.BoxRect(2, 3, 3, 3);
            for (int x = box.left(); x <= box.right(); x += 5)
                EXPECT_TRUE(Near(Pixel(image, x, box.y() + 9), clYellow)) << x;
            // The loop steps by 5 and passes from 60 to 65, so the line at 64 needs a check of its
            // own.
            EXPECT_TRUE(Near(Pixel(image, box.x() + 64, box.y() + 9), clYellow));
        }
    }
}

TEST(StringGrid, CellFontHookChangesTheFontOfOneCell)
{
    TvbkStringGrid grid;
    grid.SetCells(2, 2, "88");
    grid.SetCells(3, 2, "88");
    std::map<std::pair<int, int>, bool> merged;
    // Called while a cell is painted, with the font by reference: what is changed here applies to
    // the text about to be drawn.
    grid.OnGetCellFont = [&](QObject*, int ACol, int ARow, const std::string&, bool IsMerged, TFont& Font) {
        merged[{ACol, ARow}] = IsMerged;
        if (ACol == 2 && ARow == 2)
            Font.Color = clRed;
    };
    Show(grid, 330, 110);
    QImage image = Paint(grid);
    const QRect red = InkBounds(image, grid.CellRect(2, 2), 250);
    ASSERT_FALSE(red.isEmpty());
    // Smoothing blends the edges of the digits with the background, so one clearly red pixel is
    // enough.
    bool anyRed = false;
    for (int y = red.top(); y <= red.bottom(); ++y)
        for (int x = red.left(); x <= red.right(); ++x) {
            const QColor c = Pixel(image, x, y);
            anyRed = anyRed || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
        }
    EXPECT_TRUE(anyRed);
    const QRect black = InkBounds(image, grid.CellRect(3, 2));
    EXPECT_FALSE(black.isEmpty());
    EXPECT_FALSE(merged[std::make_pair(2, 2)]);
    grid.MergeCells(GridRect(2, 2, 3, 2));
    // Drops the records of the first paint, so the answers below come from the merged state.
    merged.clear();
    Paint(grid);
    // The covered second cell of the range is reported as merged too, not just the first one.
    EXPECT_TRUE(merged[std::make_pair(3, 2)]);
    EXPECT_FALSE(merged[std::make_pair(1, 1)]);
}

TEST(StringGrid, PastedControlCharactersStayInTheCell)
{
    TvbkStringGrid grid;
    AllowEditing(grid);
    Show(grid, 330, 110, true);
    QApplication::clipboard()->setText(QStringLiteral("a\tb\nc"));
    QTest::keyClick(&grid, Qt::Key_F2);
    // Fatal, because the key clicks below go to this editor. Return then commits its text to the
    // cell.
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    // The tab does not start a new column nor the line break a new row, so both neighbours stay
    // empty.
    EXPECT_EQ(grid.GetCells(1, 1), "a\tb\nc");
    EXPECT_EQ(grid.GetCells(2, 1), "");
    EXPECT_EQ(grid.GetCells(1, 2), "");
    // Moves the current cell away, so its highlight is not taken for ink.
    grid.SetRow(2);
    const QImage image = Paint(grid);
    const QRect ink = InkBounds(image, grid.CellRect(1, 1));
    ASSERT_FALSE(ink.isEmpty());
    // Ink no higher than one text line shows that the line break does not start a second one.
    EXPECT_LE(ink.height(), QFontMetrics(grid.font()).height());
}

TEST(StringGrid, AHugePasteIsStoredWholeAndTheGridStillWorks)
{
    TvbkStringGrid grid;
    AllowEditing(grid);
    grid.SetRowCount(30);
    // Columns 1 and 2 become right-aligned and centred. There the start of the text is worked out
    // from its width, which for 100000 digits lies far left of the cell.
    grid.SetColumnAlign(TvbkStringList{"0", "1", "2"});
    Show(grid, 330, 110, true);
    const QString huge(100000, QLatin1Char('7'));
    QApplication::clipboard()->setText(huge);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    // The whole paste is kept; neither the editor nor the cell cuts it.
    EXPECT_EQ(grid.GetCells(1, 1).size(), 100000u);
    grid.SetCells(2, 1, huge.toStdString());
    grid.SetCells(1, 2, huge.toStdString());
    const QImage image = Paint(grid);
    EXPECT_FALSE(InkBounds(image, grid.CellRect(1, 1)).isEmpty());
    EXPECT_FALSE(InkBounds(image, grid.CellRect(2, 1)).isEmpty());
    // 25 steps from row 1 end at row 26, short of the last row 29, so a lost or doubled key would
    // show. The low window has to scroll on the way.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 26);
    EXPECT_GT(grid.TopRow(), 1);
    Paint(grid);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.GetCells(1, 1).size(), 100000u);
}

TEST(StringGrid, ScrollingWithAMergedRangeRepaintsTheBox)
{
    TvbkStringGrid grid;
    grid.SetColCount(12);
    grid.SetCells(2, 0, "Heading");
    grid.MergeCells(GridRect(2, 0, 5, 0));
    int topLeftChanges = 0;
    grid.OnTopLeftChanged = [&](QObject*) { ++topLeftChanges; };
    Show(grid, 330, 110);
    // Scrolls column 2, the first of the range, out of view. The box then begins at column 3 and
    // the heading is centred in what is left of it.
    grid.SetLeftCol(3);
    EXPECT_EQ(topLeftChanges, 1);
    const QImage image = Paint(grid);
    const QRect box = grid.BoxRect(2, 0, 5, 0);
    EXPECT_EQ(box.x(), grid.CellRect(3, 0).x());
    const QRect ink = InkBounds(image, box);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, box.x() + box.width() / 2.0, 2.0);
}

TEST(StringGrid, ResultTableScreenshot)
{
    // A result table: two heading rows, a merged heading over the compressor
    // columns, numbers right-aligned, a total row in its own colour and two
    // empty body cells filled as blanks.
    TvbkStringGrid grid;
    grid.SetColCount(8);
    grid.SetRowCount(6);
    grid.SetFixedRows(2);
    grid.SetDefaultColWidth(72);
    const TvbkStringList headings[2] = {
        {"", "Compressor", "", "", "Condenser", "Pump", "Total", "COP"},
        {"Month", "Q0 [kW]", "P [kW]", "Hours", "P [kW]", "P [kW]", "E [MWh]", "[-]"}};
    const TvbkStringList rows[4] = {{"January", "182.4", "61.0", "744", "4.1", "0.8", "48.0", "2.99"},
                                    {"February", "175.9", "", "672", "4.0", "0.8", "41.8", "3.02"},
                                    {"March", "190.3", "63.7", "744", "", "0.9", "50.7", "2.98"},
                                    {"Year", "548.6", "183.3", "2160", "12.3", "2.5", "140.5", "2.99"}};
    for (int r = 0; r < 2; ++r)
        grid.Rows(r).Assign(headings[r]);
    // The two heading rows come first, so January goes to row 2 and "Year" to row 5, the row
    // marked as fixed below.
    for (int r = 0; r < 4; ++r)
        grid.Rows(r + 2).Assign(rows[r]);
    grid.MergeCells(GridRect(1, 0, 3, 0));
    TvbkStringList align{"0"};
    for (int c = 1; c < 8; ++c)
        align.Add("1");
    grid.SetColumnAlign(align);
    grid.SetFixedColumnAlign(TvbkStringList{"0", "2", "2", "2", "2", "2", "2", "2"});
    grid.AddFixedRow(5);
    grid.SetCustomFixedColor(0xB0E0FF);
    grid.SetBlankColor(0xD0D0FF);
    grid.SetColorBlanks(true);
    // Sets bold either way, so the total row and the merged heading become bold and the other
    // cells plain.
    grid.OnGetCellFont = [](QObject*, int, int ARow, const std::string&, bool IsMerged, TFont& Font) {
        Font.setBold(ARow == 5 || IsMerged);
    };
    // 72 pixels and a line of 1 for each of the eight columns, 20 for each of the six rows: the
    // picture shows the whole table.
    Show(grid, 8 * 73 + 3, 6 * 20 + 3);
    // The current cell (6, 3) stays clear of the blanks at (2, 3) and (4, 4), which have to show
    // their own colour.
    grid.SetCol(6);
    grid.SetRow(3);
    const QImage image = Paint(grid);

    // What the picture must show, checked on its pixels too.
    const QRect box = grid.BoxRect(1, 0, 3, 0);
    const QRect ink = InkBounds(image, box);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, box.x() + box.width() / 2.0, 2.0);
    const QRect fixed = grid.CellRect(4, 1);
    EXPECT_TRUE(Near(Pixel(image, fixed.x() + 3, fixed.top()), clWindow));
    EXPECT_TRUE(Near(Pixel(image, fixed.x() + 3, fixed.bottom()), clBtnFace));
    const QRect total = grid.CellRect(3, 5);
    EXPECT_TRUE(Near(Pixel(image, total.x() + 3, total.bottom()), 0xB0E0FF, 8));
    const QRect totalHeading = grid.CellRect(0, 5);  // a fixed column keeps the fixed look
    EXPECT_TRUE(Near(Pixel(image, totalHeading.x() + 50, totalHeading.bottom()), clBtnFace))
        << Describe(Pixel(image, totalHeading.x() + 50, totalHeading.bottom()));
    for (const QRect& blank : {grid.CellRect(2, 3), grid.CellRect(4, 4)})
        EXPECT_TRUE(Near(Pixel(image, blank.x() + 30, blank.y() + 9), 0xD0D0FF));
    const QRect selected = grid.CellRect(6, 3);
    EXPECT_TRUE(Near(Pixel(image, selected.x() + 3, selected.bottom()), clHighlight, 8));
    const QRect number = grid.CellRect(1, 2);
    const QRect numberInk = InkBounds(image, number);
    // The text ends 2 pixels before the edge, so its last pixel is 3 before it; one more is
    // allowed for the side bearing.
    EXPECT_GE(numberInk.right(), number.x() + number.width() - 4);
    testsupport::SaveScreenshot(grid, "result-table");
}

namespace {

// Relative luminance: the channels are made linear first and then weighted. The weights add up to
// 1, so white gives 1 and black 0.
double Luminance(const QColor& C)
{
    const auto channel = [](int V) {
        const double c = V / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(C.red()) + 0.7152 * channel(C.green()) + 0.0722 * channel(C.blue());
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white 1.05 / 0.05 = 21.
double Contrast(const QColor& A, const QColor& B)
{
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

TEST(StringGrid, TheTextOfASelectedCellReadsOnEveryPartOfItsBackground)
{
    // Rendered with and without the text: the pixels that differ are the
    // text's; the one furthest from its background is the text colour,
    // which must keep 4.5:1 against every background pixel of the rows the
    // text covers.
    const struct {
        const char* Name;
        TvbkGridDrawingStyle Style;
        bool Merged;
    } cases[] = {{"gradient", gdsGradient, false},
                 {"classic", gdsClassic, false},
                 {"gradient-merged", gdsGradient, true},
                 {"classic-merged", gdsClassic, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TvbkStringGrid grid;
        grid.SetDrawingStyle(c.Style);
        grid.SetDefaultRowHeight(24);
        // The range lies away from the tested cell (2, 2); it is there to switch the grid to its
        // merged drawing.
        if (c.Merged)
            grid.MergeCells(GridRect(3, 3, 4, 3));
        grid.SetCol(2);
        grid.SetRow(2);
        grid.SetCells(2, 2, "41.8");
        Show(grid, 330, 125);
        const QImage with = Paint(grid);
        if (!c.Merged)
            testsupport::SaveScreenshot(grid, std::string("selected-") + c.Name);
        // The cell stays selected, so the second picture differs from the first in the text alone
        // and shows the background behind it.
        grid.SetCells(2, 2, "");
        grid.viewport()->repaint();
        const QImage without = Paint(grid);
        const QRect cell = grid.CellRect(2, 2);
        QColor text;
        double furthest = 0;
        // Start crossed over: if no pixel differs, top stays below bottom and the assertion after
        // the loop stops the case.
        int top = cell.bottom(), bottom = cell.top();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
                if (a == b)
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                const double contrast = Contrast(a, b);
                // Smoothed edge pixels are mixtures and lie nearer to the background, so the
                // strongest contrast picks the full text colour.
                if (contrast > furthest) {
                    furthest = contrast;
                    text = a;
                }
            }
        ASSERT_LT(top, bottom) << "no text drawn";
        // The background really is a selection: the highlight at the bottom
        // (inside the frame of the grid's own gradient, the gradient's end).
        const bool framed = c.Style == gdsGradient && !c.Merged;
        const QColor end = without.pixelColor(cell.left() + 1, framed ? cell.bottom() - 1 : cell.bottom());
        EXPECT_TRUE(Near(end, framed ? GetHighLightColor(clHighlight, 10) : clHighlight, 8)) << Describe(end);
        // 21 is the highest contrast possible, so the first pixel compared can lower it.
        double worst = 21;
        for (int y = top; y <= bottom; ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                worst = std::min(worst, Contrast(text, without.pixelColor(x, y)));
        EXPECT_GE(worst, 4.5) << "text " << Describe(text);
    }
}

TEST(StringGrid, WritesInsideAViewUpdateRepaintOnceAtTheEnd)
{
    struct TPaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                ++Paints;
            // Returning false passes the event on, so the viewport still paints while the paints
            // are counted.
            return false;
        }
    } counter;
    TvbkStringGrid grid;
    Show(grid, 330, 110);
    grid.viewport()->installEventFilter(&counter);
    // Delivers the paints left over from Show before the counter is set to zero.
    QApplication::processEvents();
    counter.Paints = 0;
    TvbkStringGridStrings& row = grid.Rows(2);
    row.BeginUpdate();
    for (int c = 0; c < 5; ++c) {
        row.Put(c, "v" + std::to_string(c));
        // Gives a pending repaint its chance after each write; the count of 0 therefore shows that
        // BeginUpdate holds it back.
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.Paints, 0);
    // Has to match the BeginUpdate above: the five writes held back until now come out as one
    // paint.
    row.EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 1);
    // Outside an update every write repaints.
    counter.Paints = 0;
    for (int c = 0; c < 3; ++c) {
        grid.SetCells(c, 3, "w");
        // Needed inside the loop, because Qt merges update requests that wait together and three
        // writes could end in a single paint.
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.Paints, 3);
    grid.viewport()->removeEventFilter(&counter);
}
