// The grid utilities: the spreadsheet cell rule, column letters and sheet
// names, column fitting, the result-table colours and the row sort.
#include "GridTestHelpers.h"
#include "vbkGridUtil.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the grid utilities by calling them directly, or by filling a grid that is not shown and
// reading back its widths, colours and cells. Most of the rules are written as tables of input and
// expected result, and CellCase is one row of the table for the spreadsheet rule. FillRows builds
// the grid for the row sort and tags its rows, so that a row torn apart by the sort can be
// recognised. The tests share no state, but steps within a test build on each other: taken names
// pile up, column widths carry over and the descending sort starts from the ascending result.
struct CellCase {
    char Separator;
    std::string Text;
    bool IsNumber;
    double Number;
    std::string Format;
};

TEST(GridUtilCellRule, NumbersPercentagesIntegersAndTexts)
{
    // For a text row only Text is compared, so its Number and Format are fillers. A percentage is
    // stored as a fraction with a matching format: "12.5%" becomes 12.5 / 100 = 0.125 with "0.0%".
    // Whatever starts like a formula stays text, and so does "1.5e400", which is beyond the range
    // of a double.
    const std::vector<CellCase> cases = {
        {'.', "1,234.5", true, 1234.5, ""},
        {'.', "12.5%", true, 0.125, "0.0%"},
        {'.', "7", true, 7, ""},
        {'.', "0", true, 0, ""},
        {'.', "-123456.7", true, -123456.7, ""},  // below -99999 is a number too
        {'.', "-99999.0", true, -99999, ""},
        {'.', "n/a", false, 0, ""},
        {'.', "007", false, 0, ""},
        {'.', "-0", false, 0, ""},
        {'.', "1,234", false, 0, ""},     // no decimal separator, no plain integer
        {'.', "1.2.3", false, 0, ""},     // two separators
        {'.', "1234567890123456", false, 0, ""},  // 16 digits would lose the last
        {'.', "=1+2", false, 0, ""},
        {'.', "+A1", false, 0, ""},
        {'.', "-3+4", false, 0, ""},
        {'.', "@SUM(A1)", false, 0, ""},
        {'.', "=1.5", false, 0, ""},
        {'.', "1.5e400", false, 0, ""},
        {',', "3,5", true, 3.5, ""},
        {',', "1.234", false, 0, ""},
        {',', "1.234,5", true, 1234.5, ""},
        {',', "12,5%", true, 0.125, "0.0%"},
    };
    for (const CellCase& c : cases) {
        // The checks below do not print their case, so the trace adds the separator and the text
        // to each failure.
        SCOPED_TRACE(std::string(1, c.Separator) + " " + c.Text);
        TvbkFormatSettings fs;
        fs.DecimalSeparator = c.Separator;
        // The two separators swap roles, so the same characters read differently: "1,234.5" is
        // 1234.5 with a decimal point, while "1.234" with a decimal comma has only a thousands
        // separator and stays text.
        fs.ThousandSeparator = c.Separator == '.' ? ',' : '.';
        const TvbkSheetValue v = vbkSpreadsheetCellValue(c.Text, fs);
        EXPECT_EQ(v.IsNumber, c.IsNumber);
        if (c.IsNumber) {
            EXPECT_DOUBLE_EQ(v.Number, c.Number);
            EXPECT_EQ(v.NumberFormat, c.Format);
        } else {
            // A text must come back unchanged, with its leading zeros, signs and separators.
            EXPECT_EQ(v.Text, c.Text);
        }
    }
}

TEST(GridUtilNames, ColumnLettersUpToTheLastColumn)
{
    // The index counts from 0, and the cases sit on both sides of each change of length. There are
    // 26 one-letter and 26 * 26 = 676 two-letter names, so 701 is the last of these, "ZZ", and 702
    // starts the three-letter ones.
    const std::vector<std::pair<int, std::string>> cases = {{0, "A"},     {25, "Z"},   {26, "AA"},
                                                            {51, "AZ"},   {52, "BA"},  {701, "ZZ"},
                                                            {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(vbkColumnLetters(n), letters) << n;
    // Here the column counts from 1, unlike in vbkColumnLetters, where "C" is index 2.
    EXPECT_EQ(vbkCellReference(3, 3), "C3");
    // The references parse back to the cell they name.
    for (int col : {1, 26, 27, 703, 16384}) {
        // The order turns round: vbkCellReference takes the column first, ParseReference returns
        // the row first.
        const auto [row, c] = TvbkWorksheet::ParseReference(vbkCellReference(col, 1048576));
        EXPECT_EQ(row, 1048576);
        EXPECT_EQ(c, col);
    }
    // Each text breaks one rule: a missing part, row 0, one column past XFD, one row past 1048576,
    // a small letter, or a letter after the digits.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "a1", "A1B"})
        EXPECT_THROW(TvbkWorksheet::ParseReference(bad), EvbkSpreadsheetError) << bad;
}

TEST(GridUtilNames, SheetNamesAreCleanedCutAndMadeUnique)
{
    // The test adds nothing to this list itself; vbkUniqueSheetName records each name it hands
    // out, which is why the second "Cap" gets a suffix. Names are compared without regard to case,
    // so "cap" clashes with "Cap", finds _1 in use as well and becomes "cap_2", keeping its own
    // spelling.
    std::vector<std::string> taken;
    EXPECT_EQ(vbkUniqueSheetName(vbkCleanSheetName("Cap"), taken), "Cap");
    EXPECT_EQ(vbkUniqueSheetName(vbkCleanSheetName("Cap"), taken), "Cap_1");
    EXPECT_EQ(vbkUniqueSheetName(vbkCleanSheetName("cap"), taken), "cap_2");

    const std::string forty(40, 'x');
    // Cutting at 29 leaves two characters for a suffix such as "_1" within the limit of 31.
    EXPECT_EQ(vbkCleanSheetName(forty), std::string(29, 'x'));
    // Each forbidden character is replaced by one underscore, so "]:" gives two and the length
    // stays the same.
    EXPECT_EQ(vbkCleanSheetName("[a]:b/c"), "_a__b_c");
    EXPECT_EQ(vbkCleanSheetName("a?b*c\\d"), "a_b_c_d");
    EXPECT_EQ(vbkCleanSheetName("'quoted'"), "_quoted_");
    EXPECT_EQ(vbkCleanSheetName(""), "Sheet");
    // Whole characters are cut, never half of one.
    std::string umlauts;
    // Each of these characters takes two bytes in UTF-8. A cut after 29 bytes would leave 14 whole
    // ones and half of the next, whereas the size checked below counts characters.
    for (int i = 0; i < 35; ++i)
        umlauts += "\xC3\xA4";
    EXPECT_EQ(QString::fromStdString(vbkCleanSheetName(umlauts)).size(), 29);

    // Eleven equal long captions: every name valid and distinct.
    std::vector<std::string> names;
    std::vector<std::string> taken11;
    for (int i = 0; i < 11; ++i)
        names.push_back(vbkUniqueSheetName(vbkCleanSheetName(std::string(35, 'L')), taken11));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_LE(QString::fromStdString(names[i]).size(), 31) << names[i];
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(QString::fromStdString(names[i]).toLower(), QString::fromStdString(names[j]).toLower());
    }
    // The first name has no suffix and the next nine get "_1" to "_9", 29 + 2 = 31 characters.
    // "_10" is one longer, so the base shrinks to 28 to stay at 31.
    EXPECT_EQ(names[10], std::string(28, 'L') + "_10");
    // The name the spreadsheet program keeps for itself.
    std::vector<std::string> none;
    // The list is empty, so the suffix comes from the reserved name alone and not from a clash.
    EXPECT_EQ(vbkUniqueSheetName("history", none), "history_1");
}

TEST(GridUtilAutoSize, OnlyGrowKeepsWideColumnsAndMergedRangesShareTheirWidth)
{
    TvbkStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetCells(1, 1, "Fifty");
    grid.SetColWidths(1, 200);
    // The expected width is measured with the grid's own font, because a fixed pixel number would
    // depend on the fonts installed.
    const int w = QFontMetrics(grid.Font()).horizontalAdvance(QStringLiteral("Fifty"));

    // With true a column may grow but not shrink, so 200 stays. With false the same column drops
    // to its text width plus a margin of 6, and that margin is all an empty column gets.
    AutoSizeGridColumns(grid, true);
    EXPECT_EQ(grid.GetColWidths(1), 200);
    AutoSizeGridColumns(grid, false);
    EXPECT_EQ(grid.GetColWidths(1), w + 6);
    EXPECT_EQ(grid.GetColWidths(0), 6);  // empty column

    // The hook's font is measured, and its change stays for later cells.
    grid.SetCells(2, 0, "Header");
    grid.SetCells(2, 1, "Header");
    // Font is passed by reference and changed in row 0 alone. Both rows of column 2 hold the same
    // text, so the 30-point size decides the width.
    grid.OnGetCellFont = [](QObject*, int, int ARow, const std::string&, bool, TFont& Font) {
        if (ARow == 0)
            Font.setPointSize(30);
    };
    AutoSizeGridColumns(grid, false);
    QFont big = grid.Font();
    big.setPointSize(30);
    EXPECT_EQ(grid.GetColWidths(2), QFontMetrics(big).horizontalAdvance(QStringLiteral("Header")) + 6);
    grid.OnGetCellFont = nullptr;

    // A merged range over columns 2..3: both columns get the larger of the
    // widest unmerged text + 6 and the mean width (halves to even).
    TvbkStringGrid merged;
    merged.SetColCount(4);
    merged.SetRowCount(3);
    merged.SetCells(2, 0, "A very long merged heading text");
    merged.SetCells(2, 1, "ab");
    merged.SetCells(3, 2, "abc");
    merged.MergeCells(GridRect(2, 0, 3, 0));
    AutoSizeGridColumns(merged, false);
    // The first pass gave column 2 the width of the long origin text.
    const QFontMetrics fm(merged.Font());
    const int heading = fm.horizontalAdvance(QStringLiteral("A very long merged heading text")) + 6;
    const int abc = fm.horizontalAdvance(QStringLiteral("abc")) + 6;
    // The mean is taken over both columns of the range, margins included, and nearbyint rounds a
    // half to the even number: widths of 200 and 29 give 114.5 and so 114, while 201 and 30 give
    // 115.5 and so 116.
    const int share = static_cast<int>(std::nearbyint((heading + abc) / 2.0));
    // Without this the maximum below could be the width of "abc" itself, and the checks would pass
    // without any sharing.
    ASSERT_GT(share, abc);
    EXPECT_EQ(merged.GetColWidths(2), std::max(abc, share));
    EXPECT_EQ(merged.GetColWidths(3), std::max(abc, share));
}

TEST(GridUtilColors, ResultTableColours)
{
    TvbkDrawGrid grid;
    SetGridColors(grid);
    EXPECT_EQ(grid.FixedColor(), 15462640);
    EXPECT_EQ(grid.FixedLineColor(), 10070188);
    EXPECT_EQ(grid.GridLineColor(), 14215660);
}

TEST(GridUtilSort, ComparisonsByKind)
{
    struct Case {
        TColSortType Type;
        std::string A, B;
        int Sign;
    };
    // Several pairs would come out the other way as plain text: "10" sorts before "9.5" and
    // "12:30" before "9:45". An unreadable date or time compares equal to its valid partner,
    // unlike a non-number.
    const std::vector<Case> cases = {
        {cstText, "abc", "ABD", -1},
        {cstText, "Pack", "pack", 0},
        {cstNumber, "n/a", "-5", -1},  // a non-number ranks below every number
        {cstNumber, "10", "9.5", 1},
        {cstNumber, "x", "y", 0},
        {cstDate, "2007-01-02", "2007-01-10", -1},
        {cstDate, "2007-01-02", "soon", 0},
        {cstTime, "1-00:30", "23:59", 1},
        {cstTime, "12:30", "9:45", 1},
        {cstTime, "bad", "0:00", 0},
        {cstComboIndex, "a", "b", 0},
        {cstChecked, "1", "0", 0},
        {cstCustom, "a", "b", 0},  // no function: equal
    };
    for (const Case& c : cases) {
        const double d = vbkCompareCellTexts(c.A, c.B, c.Type, nullptr);
        // The size of the result is not fixed, so it is reduced to -1, 0 or 1 first.
        EXPECT_EQ((d > 0) - (d < 0), c.Sign) << static_cast<int>(c.Type) << " " << c.A << " / " << c.B;
    }
    // The sizes are unsigned, so they are converted before subtracting; 2 - 3 would otherwise wrap
    // to a huge positive value. As text "zz" ranks above "aaa", so a negative result shows that
    // the function was used.
    const TCustomCompareFunc byLength = [](const std::string& A, const std::string& B) {
        return static_cast<double>(A.size()) - static_cast<double>(B.size());
    };
    EXPECT_LT(vbkCompareCellTexts("zz", "aaa", cstCustom, byLength), 0);
}

// Rows of a two-column grid: the key in column 1, a row tag in column 0
// and as object; the sort must keep each row together.
void FillRows(TvbkStringGrid& Grid, const std::vector<std::string>& Keys)
{
    Grid.SetColCount(2);
    // Row 0 is the header and stays empty, so five keys give six rows with the data in 1 to 5.
    Grid.SetRowCount(static_cast<int>(Keys.size()) + 1);
    for (size_t i = 0; i < Keys.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        Grid.SetCells(0, r, "row" + std::to_string(i));
        // The pointer only carries a number and is not dereferenced. It starts at 1, so that no
        // row has a null object.
        Grid.SetObjects(0, r, reinterpret_cast<void*>(i + 1));
        Grid.SetCells(1, r, Keys[i]);
    }
}

TEST(GridUtilSort, RowsTravelWholeAndOrderFollowsTheKind)
{
    TvbkStringGrid grid;
    FillRows(grid, {"3", "n/a", "-5", "10", "2.5"});
    // Both row bounds are inclusive, and starting at 1 keeps the header out.
    SortGridRows(grid, 1, grid.RowCount() - 1, 1, cstNumber, sdAscending, nullptr);
    std::vector<std::string> keys;
    for (int r = 1; r < grid.RowCount(); ++r) {
        keys.push_back(grid.GetCells(1, r));
        const std::string tag = grid.GetCells(0, r);
        // Dropping "row" leaves the number from FillRows, so "row4" must still have object 5
        // beside it.
        EXPECT_EQ(reinterpret_cast<size_t>(grid.GetObjects(0, r)), std::stoul(tag.substr(3)) + 1);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"n/a", "-5", "2.5", "3", "10"}));

    SortGridRows(grid, 1, grid.RowCount() - 1, 1, cstNumber, sdDescending, nullptr);
    keys.clear();
    for (int r = 1; r < grid.RowCount(); ++r)
        keys.push_back(grid.GetCells(1, r));
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "3", "2.5", "-5", "n/a"}));

    // FirstRow >= LastRow does nothing; the header row never moves.
    grid.SetCells(1, 0, "zzz");
    // Row 2 holds "3" from the descending sort above.
    SortGridRows(grid, 2, 2, 1, cstText, sdAscending, nullptr);
    EXPECT_EQ(grid.GetCells(1, 2), "3");
    EXPECT_EQ(grid.GetCells(1, 0), "zzz");
}

TEST(GridUtilSort, QuicksortOrdersRandomSortedAndReversedInputs)
{
    // The fixed seed yields the same values in each run, so a failure can be repeated.
    std::mt19937 random(54);
    for (int n : {2, 3, 17, 200}) {
        std::vector<int> values(static_cast<size_t>(n));
        for (int& v : values)
            v = static_cast<int>(random() % 10);  // many equal keys
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // The sort sees row numbers and no values. Both callbacks work on the current contents, so
        // a comparison after a swap already sees the moved rows.
        vbkQuickSortRows(
            0, n - 1, [&](int A, int B) { return values[static_cast<size_t>(A)] - values[static_cast<size_t>(B)]; },
            [&](int A, int B) { std::swap(values[static_cast<size_t>(A)], values[static_cast<size_t>(B)]); });
        // Equal integers cannot be told apart, so this says nothing about the order among equal
        // keys.
        EXPECT_EQ(values, sorted) << n;
    }
    // Sorted and reversed inputs, where the first row is the worst pivot.
    for (bool reversed : {false, true}) {
        // A pivot that splits off one row at a time would need about 3000 * 2999 / 2, or 4.5
        // million, comparisons.
        std::vector<int> rows(3000);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = reversed ? -static_cast<int>(i) : static_cast<int>(i);
        vbkQuickSortRows(
            0, static_cast<int>(rows.size()) - 1,
            [&](int A, int B) { return rows[static_cast<size_t>(A)] - rows[static_cast<size_t>(B)]; },
            [&](int A, int B) { std::swap(rows[static_cast<size_t>(A)], rows[static_cast<size_t>(B)]); });
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << reversed;
    }
}

}  // namespace
