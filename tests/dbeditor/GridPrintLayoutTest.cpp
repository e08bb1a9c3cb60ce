// The layout of a printed grid on a model page (widths and line heights in
// millimetres set by the test): the fit counts, the pieces across and down
// with their repeated fixed rows and columns, the page plan and where every
// line lands; the merged ranges of pieces and transposed sheets, the column
// measures, the cut of a long text and the shortened file name of the
// header.
#include "UvbkPlatformPathEllipsis.h"
#include "vbkGridPrintLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TvbkPrintSheet Sheet(int Cols, int Rows, int FixedCols = 1, int FixedRows = 1)
{
    TvbkPrintSheet s;
    s.Resize(Cols, Rows);
    s.FixedCols = FixedCols;
    s.FixedRows = FixedRows;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            s.Texts[s.Index(c, r)] = std::to_string(c) + "," + std::to_string(r);
    return s;
}

// A first column of 12 mm and data columns of 20 mm.
std::vector<double> Widths(int Cols)
{
    std::vector<double> w(static_cast<std::size_t>(Cols), 20.0);
    w[0] = 12.0;
    return w;
}

// 160 mm across, 240 mm of detail area, lines of 4 mm, a heading of 6 mm
// and two initial lines.
TvbkGridPageMetrics Page(int InitialLines = 2)
{
    TvbkGridPageMetrics p;
    p.PageWidth = 160;
    p.DetailHeight = 240;
    p.GridLine = 4;
    p.HeadingLine = 6;
    p.InitialLines = InitialLines;
    return p;
}

std::vector<int> Seq(int From, int To)
{
    std::vector<int> v;
    for (int i = From; i <= To; ++i)
        v.push_back(i);
    return v;
}

struct TPieceShape {
    int FirstCol, LastCol, FirstRow, LastRow;
};

}  // namespace

TEST(GridPrintLayout, FitCountsArePositiveCopiesOrNegativeOverflow)
{
    EXPECT_EQ(vbkFitCount(160, 77), 2);
    EXPECT_EQ(vbkFitCount(160, 160), 1);
    EXPECT_EQ(vbkFitCount(160, 161), -2);
    EXPECT_EQ(vbkFitCount(160, 500), -4);
    EXPECT_EQ(vbkGridWidth({12, 20, 20.4}), 57);  // 52.4 + 5, rounded
}

// The four shapes of a grid: one page, long and narrow, wide and short,
// large both ways.
TEST(GridPrintLayout, PlansThePiecesAndPlacesThemOnThePages)
{
    {
        SCOPED_TRACE("3 x 3 fits one page with the initial lines above");
        const TvbkPrintSheet s = Sheet(3, 3);
        const TvbkGridPagePlan plan = vbkPlanGridPages(s, Widths(3), Page());
        ASSERT_TRUE(plan.OnePage());
        ASSERT_EQ(plan.Pieces.size(), 1u);
        const TvbkGridPlacement placed = vbkPlaceGridPieces(s, plan, Page());
        EXPECT_EQ(placed.PageCount, 1);
        ASSERT_EQ(placed.InitialLines.size(), 2u);
        EXPECT_EQ(placed.InitialLines[0], (TvbkPlacedLine{0, 0}));
        EXPECT_EQ(placed.InitialLines[1], (TvbkPlacedLine{0, 6}));
        // Heading, one grid line, one empty line: the grid starts at 14 mm.
        ASSERT_EQ(placed.Pieces.size(), 1u);
        EXPECT_EQ(placed.Pieces[0].Rows, (std::vector<TvbkPlacedLine>{{0, 14}, {0, 18}, {0, 22}}));
    }
    {
        SCOPED_TRACE("200 x 4: row pieces side by side, two to a page");
        const TvbkPrintSheet s = Sheet(4, 200);
        const TvbkGridPagePlan plan = vbkPlanGridPages(s, Widths(4), Page());
        EXPECT_EQ(plan.Across, 2);  // 77 mm into 160
        EXPECT_LT(plan.Down, 0);
        EXPECT_TRUE(plan.SideBySide);
        // The first two pieces share the first page with the initial lines:
        // (1 + 54 + 1) x 4 + 14 = 238 < 240; the later ones have the whole
        // detail area: (1 + 57 + 1) x 4 = 236.
        const std::vector<TPieceShape> shapes{
            {1, 3, 1, 54}, {1, 3, 55, 108}, {1, 3, 109, 165}, {1, 3, 166, 199}};
        ASSERT_EQ(plan.Pieces.size(), shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const TvbkGridPiece& p = plan.Pieces[i];
            EXPECT_EQ(p.FirstRow, shapes[i].FirstRow) << i;
            EXPECT_EQ(p.LastRow, shapes[i].LastRow) << i;
            EXPECT_EQ(p.Cols, Seq(0, 3)) << i;
            ASSERT_FALSE(p.Rows.empty());
            EXPECT_EQ(p.Rows[0], 0) << "every piece repeats the fixed row";
            EXPECT_EQ(p.Rows.size(), static_cast<std::size_t>(shapes[i].LastRow - shapes[i].FirstRow + 2));
            EXPECT_EQ(p.CountsInitialLines, i < 2) << i;
        }
        EXPECT_EQ(plan.PageRows, (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
        const TvbkGridPlacement placed = vbkPlaceGridPieces(s, plan, Page());
        EXPECT_EQ(placed.PageCount, 2);
        ASSERT_EQ(placed.Pieces.size(), 4u);
        const double x[] = {0, 77, 0, 77};
        const TvbkPlacedLine first[] = {{0, 14}, {0, 14}, {1, 0}, {1, 0}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(placed.Pieces[i].X, x[i]) << i;
            EXPECT_EQ(placed.Pieces[i].Rows.front(), first[i]) << "starts where the page's first piece began";
            EXPECT_EQ(placed.Pieces[i].Rows.back().Page, first[i].Page) << "stays on its page";
            EXPECT_LE(placed.Pieces[i].Rows.back().Y + 4, 240) << i;
        }
    }
    {
        SCOPED_TRACE("4 x 60: column pieces one below the other");
        const TvbkPrintSheet s = Sheet(60, 4);
        const TvbkGridPagePlan plan = vbkPlanGridPages(s, Widths(60), Page());
        EXPECT_LT(plan.Across, 0);
        EXPECT_EQ(plan.Down, 7);  // 240 / (5 x 4 + 14)
        EXPECT_FALSE(plan.SideBySide);
        // 12 + 7 x 20 + 5 = 157 mm; an eighth column passes 160.
        ASSERT_EQ(plan.Pieces.size(), 9u);
        for (std::size_t i = 0; i < 9; ++i) {
            const TvbkGridPiece& p = plan.Pieces[i];
            const int first = 1 + 7 * static_cast<int>(i);
            EXPECT_EQ(p.FirstCol, first) << i;
            EXPECT_EQ(p.LastCol, std::min(first + 6, 59)) << i;
            ASSERT_FALSE(p.Cols.empty());
            EXPECT_EQ(p.Cols[0], 0) << "every piece repeats the fixed column";
            EXPECT_EQ(p.Rows, Seq(0, 3));
        }
        EXPECT_EQ(plan.PageRows, (std::vector<std::vector<int>>{Seq(0, 6), {7, 8}}));
        const TvbkGridPlacement placed = vbkPlaceGridPieces(s, plan, Page());
        EXPECT_EQ(placed.PageCount, 2);
        for (std::size_t i = 0; i < 7; ++i) {
            // Four rows and one empty line each, below the initial lines.
            EXPECT_EQ(placed.Pieces[i].Rows.front(), (TvbkPlacedLine{0, 14 + 20.0 * static_cast<double>(i)}))
                << i;
            EXPECT_EQ(placed.Pieces[i].X, 0);
        }
        EXPECT_EQ(placed.Pieces[7].Rows.front(), (TvbkPlacedLine{1, 0}));
        EXPECT_EQ(placed.Pieces[8].Rows.front(), (TvbkPlacedLine{1, 20}));
    }
    {
        SCOPED_TRACE("200 x 60: split across, each piece down, a page row per column of pieces");
        const TvbkPrintSheet s = Sheet(60, 200);
        const TvbkGridPagePlan plan = vbkPlanGridPages(s, Widths(60), Page());
        EXPECT_LT(plan.Across, 0);
        EXPECT_LT(plan.Down, 0);
        ASSERT_EQ(plan.PageRows.size(), 9u);
        for (std::size_t a = 0; a < 9; ++a) {
            const std::vector<int>& row = plan.PageRows[a];
            ASSERT_EQ(row.size(), 4u) << a;
            int next = 1;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const TvbkGridPiece& p = plan.Pieces[static_cast<std::size_t>(row[k])];
                EXPECT_EQ(p.FirstCol, 1 + 7 * static_cast<int>(a));
                EXPECT_EQ(p.Cols[0], 0);
                EXPECT_EQ(p.Rows[0], 0);
                EXPECT_EQ(p.FirstRow, next) << "the rows follow on";
                next = p.LastRow + 1;
                // Only the first piece of the first column counts the
                // initial lines.
                EXPECT_EQ(p.CountsInitialLines, a == 0 && k == 0);
            }
            EXPECT_EQ(next, 200);
        }
        const TvbkGridPlacement placed = vbkPlaceGridPieces(s, plan, Page());
        // Eight columns of four pages; the last column (12 + 3 x 20 + 5 =
        // 77 mm) fits twice across and goes two pieces to a page.
        EXPECT_EQ(placed.PageCount, 34);
        ASSERT_EQ(placed.Pieces.size(), 36u);
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(placed.Pieces[static_cast<std::size_t>(i)].Rows.front(),
                      (TvbkPlacedLine{i, i == 0 ? 14.0 : 0.0}))
                << "a piece of its own on a page: fewer lines left than the fixed row + 1";
        }
        EXPECT_EQ(placed.Pieces[32].Rows.front(), (TvbkPlacedLine{32, 0}));
        EXPECT_EQ(placed.Pieces[33].Rows.front(), (TvbkPlacedLine{32, 0}));
        EXPECT_EQ(placed.Pieces[33].X, 77);
        EXPECT_EQ(placed.Pieces[34].Rows.front(), (TvbkPlacedLine{33, 0}));
        EXPECT_EQ(placed.Pieces[34].X, 0) << "passing the right margin starts a new page";
    }
}

TEST(GridPrintLayout, PiecesOneBelowTheOtherBreakThePageWhenTooFewLinesAreLeft)
{
    // Three pieces of 4 rows (two fixed) in one page row of a 40 mm area:
    // the second starts after an empty line at 20 mm, the third would start
    // at 40 mm with no line left (fewer than 2 + 1) and goes to a new page.
    const TvbkPrintSheet s = Sheet(22, 4, 1, 2);
    TvbkGridPageMetrics page = Page(0);
    page.DetailHeight = 40;
    TvbkGridPagePlan plan;
    for (int i = 0; i < 3; ++i) {
        TvbkGridPiece p;
        p.FirstCol = 1 + 7 * i;
        p.LastCol = 7 + 7 * i;
        p.Cols = Seq(p.FirstCol, p.LastCol);
        p.Cols.insert(p.Cols.begin(), 0);
        p.Rows = Seq(0, 3);
        p.Width = 157;
        plan.Pieces.push_back(p);
    }
    plan.PageRows = {{0, 1, 2}};
    const TvbkGridPlacement placed = vbkPlaceGridPieces(s, plan, page);
    ASSERT_EQ(placed.Pieces.size(), 3u);
    EXPECT_EQ(placed.Pieces[0].Rows.front(), (TvbkPlacedLine{0, 0}));
    EXPECT_EQ(placed.Pieces[1].Rows.front(), (TvbkPlacedLine{0, 20}));
    EXPECT_EQ(placed.Pieces[2].Rows.front(), (TvbkPlacedLine{1, 0}));
    EXPECT_EQ(placed.PageCount, 2);

    // With 52 mm three lines are left at 40 mm: enough for the fixed rows
    // and one more; the piece starts there and its last row breaks the page
    // by itself.
    page.DetailHeight = 52;
    const TvbkGridPlacement more = vbkPlaceGridPieces(s, plan, page);
    EXPECT_EQ(more.Pieces[2].Rows.front(), (TvbkPlacedLine{0, 40}));
    EXPECT_EQ(more.Pieces[2].Rows[2], (TvbkPlacedLine{0, 48}));
    EXPECT_EQ(more.Pieces[2].Rows.back(), (TvbkPlacedLine{1, 0}));
}

TEST(GridPrintLayout, AColumnWiderThanThePageIsAPieceOfItsOwn)
{
    const TvbkPrintSheet s = Sheet(4, 3);
    const std::vector<double> w{12, 30, 400, 30};
    const TvbkGridPagePlan plan = vbkPlanGridPages(s, w, Page());
    ASSERT_EQ(plan.Pieces.size(), 3u);
    EXPECT_EQ(plan.Pieces[0].Cols, (std::vector<int>{0, 1}));
    EXPECT_EQ(plan.Pieces[1].Cols, (std::vector<int>{0, 2}));
    EXPECT_EQ(plan.Pieces[2].Cols, (std::vector<int>{0, 3}));
    // A single row taller than the page is a piece of its own too.
    TvbkGridPageMetrics tall = Page(0);
    tall.DetailHeight = 6;
    const TvbkGridPagePlan down = vbkPlanGridPages(Sheet(3, 4), Widths(3), tall);
    ASSERT_EQ(down.Pieces.size(), 3u);
    EXPECT_EQ(down.Pieces[2].FirstRow, 3);
    EXPECT_EQ(down.Pieces[2].LastRow, 3);
}

TEST(GridPrintLayout, MergedRangesFollowThePiecesAndTheTransposition)
{
    TvbkPrintSheet s = Sheet(10, 10);
    s.Merged = {{1, 0, 3, 0}, {5, 0, 8, 0}, {0, 4, 0, 7}, {2, 2, 2, 2}};
    s.CustomFixed[s.Index(6, 3)] = 1;
    s.Aligns[s.Index(6, 3)] = 1;

    // Columns 0 + 3..6: the range from column 1 starts outside and is
    // dropped, the one from 5 is moved and cut at the piece's last column.
    TvbkGridPiece across;
    across.Cols = {0, 3, 4, 5, 6};
    across.Rows = Seq(0, 9);
    EXPECT_EQ(vbkPieceMerges(s, across), (std::vector<TvbkPrintRange>{{3, 0, 4, 0}, {0, 4, 0, 7}}));
    // Rows 0 + 6..9: the rows of a range that starts before the piece are
    // not carried; a range from row 4 to 7 starting in rows 0 + 4..5 is cut.
    TvbkGridPiece down;
    down.Cols = Seq(0, 9);
    down.Rows = {0, 6, 7, 8, 9};
    EXPECT_EQ(vbkPieceMerges(s, down), (std::vector<TvbkPrintRange>{{1, 0, 3, 0}, {5, 0, 8, 0}}));
    down.Rows = {0, 4, 5};
    EXPECT_EQ(vbkPieceMerges(s, down),
              (std::vector<TvbkPrintRange>{{1, 0, 3, 0}, {5, 0, 8, 0}, {0, 1, 0, 2}}));

    s.FixedCols = 2;
    const TvbkPrintSheet t = vbkTransposedSheet(s);
    EXPECT_EQ(t.ColCount, 10);
    EXPECT_EQ(t.FixedCols, 1);
    EXPECT_EQ(t.FixedRows, 2);
    EXPECT_TRUE(t.Transposed);
    EXPECT_EQ(t.Text(3, 6), "6,3");
    EXPECT_TRUE(t.IsCustomFixed(3, 6));
    EXPECT_EQ(t.Align(3, 6), 1);
    EXPECT_EQ(t.Merged,
              (std::vector<TvbkPrintRange>{{0, 1, 0, 3}, {0, 5, 0, 8}, {4, 0, 7, 0}, {2, 2, 2, 2}}));
    TvbkPrintRange r;
    ASSERT_TRUE(t.MergedAt(0, 2, r));
    EXPECT_EQ(t.MergedText(0, 2), "1,0");
    // Back again: the sheet it came from.
    const TvbkPrintSheet back = vbkTransposedSheet(t);
    EXPECT_EQ(back.Texts, s.Texts);
    EXPECT_EQ(back.Merged, s.Merged);
    EXPECT_EQ(back.FixedCols, s.FixedCols);
    EXPECT_FALSE(back.Transposed);
}

TEST(GridPrintLayout, ColumnWidthsCountMergedTextsSharedAndNarrowTheFixedColumn)
{
    TvbkPrintSheet s = Sheet(3, 3);
    s.Texts[s.Index(0, 2)] = "longest first";  // 13 characters
    s.Texts[s.Index(1, 0)] = "a merged heading of 30 letters";
    s.Merged = {{1, 0, 2, 0}};
    const TvbkCellMeasure oneMmPerChar = [](int, int, const std::string& Text, bool) {
        return static_cast<double>(Text.size());
    };
    TvbkColumnMeasures m = vbkMeasureColumns(s, oneMmPerChar, 3, 1);
    // First column: 13 + 3, less 3, plus 2 x 1; merged: (30 + 2 x 3) / 2.
    EXPECT_EQ(m.Widths, (std::vector<double>{15, 18, 18}));
    EXPECT_EQ(m.WidestRows, (std::vector<int>{2, 0, 0}));
    // Measured again at half the size from the widest rows only.
    const TvbkCellMeasure half = [](int, int, const std::string& Text, bool) { return Text.size() / 2.0; };
    vbkRemeasureColumns(s, half, 3, 1, m);
    EXPECT_EQ(m.Widths, (std::vector<double>{8.5, 10.5, 10.5}));

    // A text too long for its column is cut at its end, a character at a
    // time (whole UTF-8 characters).
    const auto chars = [](const std::string& S) {
        double n = 0;
        for (unsigned char c : S)
            n += (c & 0xC0) != 0x80 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(vbkCutToWidth("12.345 °C", 10, 3, chars), "12.345 ");
    EXPECT_EQ(vbkCutToWidth("Tc °", 7, 3, chars), "Tc °");
    EXPECT_EQ(vbkCutToWidth("°°°", 3.5, 3, chars), "");
}

TEST(GridPrintLayout, AFileNameIsShortenedWithDotsToTheRoomLeft)
{
    const auto chars = [](const std::string& S) { return static_cast<double>(S.size()); };
    const std::string path = "/home/user/Databases/Compressors.ini";
    EXPECT_EQ(vbkCompactPath(path, 100, chars), path);
    EXPECT_EQ(vbkCompactPath(path, 30, chars), "/home/user/.../Compressors.ini");
    EXPECT_EQ(vbkCompactPath(path, 19, chars), ".../Compressors.ini");
    EXPECT_EQ(vbkCompactPath(path, 10, chars), "/home/u...");
    EXPECT_EQ(vbkCompactPath("Copeland ZB45 at -10 C", 12, chars), "Copeland ...");
    EXPECT_EQ(vbkCompactPath(path, 2, chars), "");
}
