// The table export: workbooks read back from their XML, the progress and
// selection windows driven with real clicks, and the failures.
#include "DvbkTableProgress.h"
#include "DvbkTablesExport.h"
#include "GridTestHelpers.h"
#include "QtTestSupport.h"
#include "ScopedFullDisk.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "XlsxReadBack.h"
#include "Zav.Base.ReplacingWriter.h"
#include "vbkGridUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Finds the progress window among the application's top-level widgets, because the export
// functions do not hand it out. Null means that none exists.
TTableProgressDlg* FindProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<TTableProgressDlg*>(w))
            return dlg;
    return nullptr;
}

// Each test exports into a data folder of its own. Finished files go to a recording opener instead
// of a real program, so a test can count and read what would have been opened.
class TableExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener captures this fixture, so it must be replaced again before the fixture is
        // destroyed; the one it displaces is kept for that.
        previous_ = vbkSetDocumentOpener([this](const fs::path& File) {
            Opened.push_back(File);
            return OpenerResult;
        });
    }
    void TearDown() override
    {
        vbkSetDocumentOpener(previous_);
        // The decimal separator is shared by the whole process; a test that sets a comma must not
        // change how later ones read numbers.
        vbkSetUserDecimalSeparator('.');
        EXPECT_EQ(FindProgress(), nullptr) << "a progress window stayed";
    }

    fs::path Folder() const { return home_.data() / "Zav" / "Export"; }
    // Lists the regular files in the whole data home, not just the export folder, so that
    // leftovers in other places are counted too. A missing folder gives an empty list.
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        if (fs::exists(home_.data()))
            for (const auto& e : fs::recursive_directory_iterator(home_.data(), ec))
                if (e.is_regular_file())
                    files.push_back(e.path());
        return files;
    }
    // Reads back the workbook of a test that has exported exactly once since Opened and the folder
    // were last empty.
    xlsxtest::Workbook Only()
    {
        EXPECT_EQ(Opened.size(), 1u);
        EXPECT_EQ(Files().size(), 1u);
        // The expectations above do not stop the function, and an ASSERT cannot be used where a
        // value is returned. The exception keeps back() from being called on an empty vector.
        if (Opened.empty())
            throw std::runtime_error("nothing opened");
        EXPECT_EQ(Opened.back().parent_path(), Folder());
        EXPECT_EQ(Opened.back().extension(), ".xlsx");
        return xlsxtest::Read(Opened.back());
    }

    testsupport::ScopedXdgHome home_;
    std::vector<fs::path> Opened;
    // What the opener reports back; false plays a document that could not be opened.
    bool OpenerResult = true;

private:
    TvbkDocumentOpener previous_;
};

// A grid of one column (and an empty second one) without fixed cells.
void Column(TvbkStringGrid& Grid, const std::vector<std::string>& Texts)
{
    Grid.SetColCount(2);
    Grid.SetRowCount(static_cast<int>(Texts.size()));
    // A new grid has one fixed row and one fixed column. Without them, text i is an ordinary body
    // cell and lands in A(i + 1).
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(0);
    for (size_t i = 0; i < Texts.size(); ++i)
        Grid.SetCells(0, static_cast<int>(i), Texts[i]);
}

// One cell of column A: the text put into the grid and what the workbook must hold for it. For
// numbers Value is written with a decimal point, whatever separator the grid text uses.
struct Expected {
    std::string Text;
    bool IsString;
    std::string Value;
};

void ExpectCells(const xlsxtest::Workbook& Book, const std::vector<Expected>& Cells)
{
    const xlsxtest::Sheet& sheet = Book.Sheets.at(0);
    for (size_t i = 0; i < Cells.size(); ++i) {
        const std::string ref = "A" + std::to_string(i + 1);
        SCOPED_TRACE(ref + " " + Cells[i].Text);
        // Ends this function only, so that at() below is not reached for a missing cell; the
        // calling test goes on.
        ASSERT_TRUE(sheet.Cells.count(ref));
        const xlsxtest::Cell& cell = sheet.Cells.at(ref);
        EXPECT_EQ(cell.IsString, Cells[i].IsString);
        EXPECT_FALSE(cell.HasFormula);
        if (Cells[i].IsString)
            EXPECT_EQ(cell.Text, Cells[i].Value);
        else
            EXPECT_DOUBLE_EQ(std::stod(cell.Text), std::stod(Cells[i].Value));
    }
    // The raw XML is searched as well, for the formula element with and without attributes, so the
    // check does not rest on the reader alone.
    EXPECT_EQ(sheet.Xml.find("<f>"), std::string::npos);
    EXPECT_EQ(sheet.Xml.find("<f "), std::string::npos);
}

// A text becomes a number only if nothing is lost by it: "1,234.5" is stored as 1234.5, but "007"
// stays text because its zeros would go. Texts that start like a formula stay plain strings, so
// Excel does not calculate them.
TEST_F(TableExport, CellsAreNumbersOrStringsNeverFormulas)
{
    // Longer than the 32767 characters that Excel allows in a cell.
    const std::string longText(40000, 'L');
    const std::vector<Expected> cells = {
        {"1,234.5", false, "1234.5"},   {"12.5%", false, "0.125"},     {"7", false, "7"},
        {"-123456.7", false, "-123456.7"}, {"n/a", true, "n/a"},       {"007", true, "007"},
        {"=1+2", true, "=1+2"},         {"+A1", true, "+A1"},          {"-3+4", true, "-3+4"},
        {"@SUM(A1)", true, "@SUM(A1)"}, {"a\tb\nc", true, "a\tb\nc"}, {longText, true, std::string(32767, 'L')},
        {"Grüße", true, "Grüße"},       {"after", true, "after"},
    };
    TvbkStringGrid grid;
    std::vector<std::string> texts;
    for (const Expected& e : cells)
        texts.push_back(e.Text);
    Column(grid, texts);
    ExportGridToExcel(grid, false, nullptr);
    const xlsxtest::Workbook book = Only();
    ExpectCells(book, cells);
    // The percentage keeps its look.
    EXPECT_EQ(book.StyleOf(book.Sheets[0].Cells.at("A2")).NumberFormat, "0.0%");
    // The 40 000 characters are cut, not dropped: the export went on.
    EXPECT_EQ(book.Sheets[0].Cells.at("A14").Text, "after");
}

TEST_F(TableExport, ANetworkFolderWithoutTheNoReplaceRenameStillExports)
{
    // A file system whose rename knows no "no replace" (and that has no
    // hard links): every export still arrives under a name of its own.
    TvbkReplacingWriterCalls calls;
    // EINVAL is what Linux returns when a file system does not support the flag of the rename
    // call.
    calls.RenameNoReplace = [](const char*, const char*) {
        errno = EINVAL;
        return -1;
    };
    // With hard links refused too, the writer has to reach a unique name in a third way.
    calls.Link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    // The calls are replaced for the whole process. They are put back before the ASSERT below,
    // which would otherwise leave the test with the failing calls still in place.
    const TvbkReplacingWriterCalls before = vbkSetReplacingWriterCalls(calls);
    TvbkStringGrid grid;
    Column(grid, {"first"});
    ExportGridToExcel(grid, false, nullptr);
    Column(grid, {"second"});
    ExportGridToExcel(grid, false, nullptr);
    vbkSetReplacingWriterCalls(before);
    ASSERT_EQ(Opened.size(), 2u);
    // The second export must neither overwrite the first file nor take its name.
    EXPECT_NE(Opened[0], Opened[1]);
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(xlsxtest::Read(Opened[0]).Sheets.at(0).Cells.at("A1").Text, "first");
    EXPECT_EQ(xlsxtest::Read(Opened[1]).Sheets.at(0).Cells.at("A1").Text, "second");
}

// With a comma as decimal sign the point groups thousands: "2.000,25" is 2000.25. "1.234" on its
// own stays text and becomes neither 1234 nor 1.234.
TEST_F(TableExport, CommaSeparatorNumbers)
{
    vbkSetUserDecimalSeparator(',');
    TvbkStringGrid grid;
    Column(grid, {"3,5", "1.234", "2.000,25"});
    ExportGridToExcel(grid, false, nullptr);
    ExpectCells(Only(), {{"3,5", false, "3.5"}, {"1.234", true, "1.234"}, {"2.000,25", false, "2000.25"}});
}

TEST_F(TableExport, PanesHeadingsMergesColoursAndTheFontHook)
{
    // One fixed row and column: frozen at B2, the first body cell selected.
    {
        TvbkStringGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(3);
        ExportGridToExcel(grid, false, nullptr);
        const xlsxtest::Workbook book = Only();
        EXPECT_EQ(book.Sheets[0].PaneTopLeft, "B2");
        EXPECT_NE(book.Sheets[0].Xml.find("sqref=\"B2\""), std::string::npos);
        // Only() expects a single opened file and a single file on disk, so both are cleared
        // before the next export.
        Opened.clear();
        fs::remove_all(Folder());
    }
    // No fixed cells: "A1" and nothing frozen.
    {
        TvbkStringGrid grid;
        Column(grid, {"x"});
        ExportGridToExcel(grid, false, nullptr);
        const xlsxtest::Workbook book = Only();
        EXPECT_EQ(book.Sheets[0].PaneTopLeft, "");
        EXPECT_TRUE(book.Sheets[0].Selection.empty() || book.Sheets[0].Selection == "A1");
        Opened.clear();
        fs::remove_all(Folder());
    }
    // Headings, a merged range, the colours and a hook that bolds (1, 1).
    TvbkStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    SetGridColors(grid);
    // The lowest byte of the grid's colour value is red, while the workbook writes red first:
    // 0x0000FF has to arrive as FF0000.
    grid.SetCustomFixedColor(0x0000FF);  // red
    grid.SetBlankColor(0x00FF00);        // green
    grid.SetColorBlanks(true);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            grid.SetCells(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    // The text of a merged range stands in its first cell.
    grid.SetCells(0, 0, "Compressor");
    grid.MergeCells(GridRect(0, 0, 2, 0));
    grid.AddFixedCell(2, 2);
    grid.SetCells(3, 3, "");
    std::vector<std::pair<int, int>> hooked;
    // The hook gets a font for each cell and may change it. Font must start afresh each time, or
    // the bold of (1, 1) would carry over to the cells after it.
    grid.OnGetCellFont = [&](QObject*, int ACol, int ARow, const std::string&, bool IsMerged, TFont& Font) {
        EXPECT_FALSE(Font.bold()) << "the font of (" << ACol << ", " << ARow << ") starts bold";
        // The merged flag holds for the first cell of the range as well as for those it covers,
        // here columns 0 to 2 of row 0.
        EXPECT_EQ(IsMerged, ARow == 0 && ACol <= 2);
        if (ACol == 1 && ARow == 1)
            Font.setBold(true);
        if (ACol == 2 && ARow == 3)
            Font.setItalic(true);
        hooked.push_back({ACol, ARow});
    };
    // Two heading lines move the grid down by two rows: grid cell (column, row) stands in sheet
    // row row + 3. So (0, 0) is A3, (1, 1) is B4 and (3, 3) is D6.
    const TvbkStringList headings{"Yearly summary", "System 1"};
    ExportGridToExcel(grid, true, &headings);
    // The hook is called for all 4 x 4 cells, including those covered by the merged range.
    EXPECT_EQ(hooked.size(), 16u);
    const xlsxtest::Workbook book = Only();
    const xlsxtest::Sheet& sheet = book.Sheets[0];
    EXPECT_EQ(sheet.Cells.at("A1").Text, "Yearly summary");
    EXPECT_EQ(sheet.Cells.at("A2").Text, "System 1");
    EXPECT_EQ(sheet.Merges, std::vector<std::string>{"A3:C3"});
    EXPECT_EQ(sheet.Cells.at("A3").Text, "Compressor");
    EXPECT_TRUE(book.StyleOf(sheet.Cells.at("A3")).Centered);
    // The headings are frozen together with the fixed row: three rows and one column stay in view.
    EXPECT_EQ(sheet.PaneTopLeft, "B4");
    auto style = [&](const char* Ref) { return book.StyleOf(sheet.Cells.at(Ref)); };
    EXPECT_EQ(style("A4").Fill, "F0F0EB");  // fixed column
    EXPECT_EQ(style("D3").Fill, "F0F0EB");  // fixed row
    EXPECT_EQ(style("C5").Fill, "FF0000");  // custom fixed (2, 2)
    EXPECT_EQ(style("D6").Fill, "00FF00");  // blank body cell
    EXPECT_EQ(style("B5").Fill, "");        // body cell
    EXPECT_TRUE(style("B4").Bold);          // (1, 1)
    EXPECT_FALSE(style("B5").Bold);         // (1, 2): the bold did not leak
    EXPECT_FALSE(style("C4").Bold);
    EXPECT_TRUE(style("C6").Italic);
    EXPECT_FALSE(style("D6").Italic);
    // Columns fitted from their texts (the merged heading not counted).
    ASSERT_TRUE(sheet.Widths.count(2));
    // "c1r1", one of them bold: about six characters (the writer rounds to
    // whole pixels).
    EXPECT_NEAR(sheet.Widths.at(2), 6.7, 1.0);
    EXPECT_GT(sheet.Widths.at(1), sheet.Widths.at(2));  // "Yearly summary"
    // The grid is as it was.
    EXPECT_EQ(grid.GetCells(0, 0), "Compressor");
    EXPECT_EQ(grid.FixedColor(), vbkResultFixedColor);
}

TEST_F(TableExport, StopClickedWhileTheThirdColumnIsWritten)
{
    TvbkStringGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(3);
    // The text tells the position: column 2, row 2 holds "22", which is C3 in the sheet.
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 3; ++r)
            grid.SetCells(c, r, std::to_string(c * 10 + r));
    // The range starts in a column that is written and ends in one that no longer is.
    grid.MergeCells(GridRect(1, 0, 4, 0));
    TvbkStringGrid second;
    Column(second, {"second"});
    bool clicked = false;
    // The font event is raised from inside the running export, which makes it the place to press
    // Stop at a known cell. The flag keeps the click to a single one.
    grid.OnGetCellFont = [&](QObject*, int ACol, int ARow, const std::string&, bool, TFont&) {
        if (ACol == 2 && ARow == 1 && !clicked) {
            clicked = true;
            TTableProgressDlg* dlg = FindProgress();
            // In a lambda this returns from the lambda alone; the check of clicked after the
            // export still runs.
            ASSERT_NE(dlg, nullptr);
            ASSERT_TRUE(dlg->StopBtn->isVisible());
            QTest::mouseClick(dlg->StopBtn, Qt::LeftButton);
            EXPECT_TRUE(ExportStopped);
            // An export started from the running one's events writes nothing.
            ExportGridToExcel(second, true, nullptr);
            // A new progress window would clear the flag, and the outer export would then go on to
            // the last column. The inner one must therefore leave the flag as it is.
            EXPECT_TRUE(ExportStopped);
            EXPECT_TRUE(Opened.empty());
        }
    };
    ExportGridToExcel(grid, true, nullptr);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(ExportStopped);  // the progress window is gone
    const xlsxtest::Workbook book = Only();
    const xlsxtest::Sheet& sheet = book.Sheets[0];
    int lastColumn = 0;
    // ParseReference gives row and column in this order, both counted from 1, so E1 has column 5.
    for (const auto& [ref, cell] : sheet.Cells)
        lastColumn = std::max(lastColumn, TvbkWorksheet::ParseReference(ref).second);
    EXPECT_EQ(lastColumn, 5);  // three written, the merged range reaching to E
    // Stop was pressed at row 1, but row 2 of the same column is still there: the export finishes
    // the current column and ends before the next.
    EXPECT_EQ(sheet.Cells.at("C3").Text, "22");
    EXPECT_FALSE(sheet.Cells.count("D2"));
    EXPECT_EQ(sheet.Merges, std::vector<std::string>{"B1:E1"});
    // Widths are set for the written columns, not for D and E, which belong to the merged range
    // alone.
    EXPECT_EQ(sheet.Widths.size(), 3u);
}

TEST(TableProgress, LayoutStopAndTheStopFlag)
{
    // With true the window shows the overall bar alone, with false a detail bar as well. The
    // caller owns the returned window.
    std::unique_ptr<TTableProgressDlg> one(ShowTableProgress(true, 5, QStringLiteral("Export to Excel")));
    EXPECT_EQ(one->objectName(), QStringLiteral("TableProgressDlg"));
    EXPECT_EQ(one->windowTitle(), QStringLiteral("Export to Excel"));
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(one->isModal());
    EXPECT_FALSE(one->PBDetail->isVisible());
    EXPECT_FALSE(one->LblDetail->isVisible());
    EXPECT_EQ(one->StopBtn->geometry(), QRect(154, 55, 75, 25));
    EXPECT_EQ(one->height(), 91);
    EXPECT_EQ(one->PBOverall->maximum(), 5);
    one->SetAllowStop(false);
    // Without the Stop button the window is 37 pixels lower, 91 to 54.
    EXPECT_EQ(one->height(), 54);
    EXPECT_FALSE(one->StopBtn->isVisible());
    one.reset();

    std::unique_ptr<TTableProgressDlg> two(ShowTableProgress(false, 3, QStringLiteral("Export")));
    EXPECT_EQ(two->size(), QSize(384, 134));
    EXPECT_TRUE(two->PBDetail->isVisible());
    EXPECT_FALSE(two->LblHint->isVisible());
    EXPECT_EQ(two->PBOverall->geometry(), QRect(10, 30, 361, 17));
    EXPECT_EQ(two->PBDetail->geometry(), QRect(10, 75, 361, 17));
    EXPECT_EQ(two->StopBtn->geometry(), QRect(154, 100, 75, 25));
    two->SetAllowStop(false);
    // SetAllowStop sets the height anew on each call: 99 without the button and 130 with it, not
    // the 134 the window opens with.
    EXPECT_EQ(two->height(), 99);
    two->SetAllowStop(true);
    EXPECT_EQ(two->height(), 130);
    EXPECT_TRUE(two->StopBtn->isVisible());

    std::vector<std::string> order;
    // OnStop runs before the flag is raised, with the window as the sender. OnStopSimple follows
    // it.
    two->OnStop = [&](QObject* Sender) {
        EXPECT_EQ(Sender, two.get());
        EXPECT_FALSE(ExportStopped);
        order.push_back("OnStop");
    };
    two->OnStopSimple = [&] { order.push_back("OnStopSimple"); };
    QTest::mouseClick(two->StopBtn, Qt::LeftButton);
    EXPECT_EQ(order, (std::vector<std::string>{"OnStop", "OnStopSimple"}));
    EXPECT_TRUE(ExportStopped);
    EXPECT_TRUE(two->isVisible());  // stays open after Stop
    two->SetDetailMax(4);
    two->DetailStepIt();
    two->DetailStepIt();
    two->DetailDeStepIt();
    // Two steps forward and one back from 0.
    EXPECT_EQ(two->PBDetail->value(), 1);
    two->SetDetailPosition(3);
    EXPECT_EQ(two->PBDetail->value(), 3);
    two->InitProgress();
    EXPECT_EQ(two->PBDetail->value(), 0);
    // A new progress window clears the flag, and so does closing one.
    std::unique_ptr<TTableProgressDlg> three(ShowTableProgress(true, 1, QStringLiteral("x")));
    // The second window is still open with its stop request standing; opening a third one
    // withdraws it.
    EXPECT_FALSE(ExportStopped);
    // Set by hand, without a click, to show that closing the window alone clears the flag.
    ExportStopped = true;
    three->close();
    EXPECT_FALSE(ExportStopped);
}

// Three pages ("Summary", "Month" with grids, "Notes" without one).
struct Pages {
    // The tab widget owns the pages and through them the grids. The two grid pointers below are
    // therefore valid as long as this object lives.
    QTabWidget Tabs;
    TvbkStringGrid* Summary;
    TvbkStringGrid* Month;
    Pages()
    {
        // Builds one page and returns its grid, or null for a page without one.
        auto page = [this](const QString& Caption, bool WithGrid) -> TvbkStringGrid* {
            auto* w = new QWidget;
            auto* layout = new QVBoxLayout(w);
            TvbkStringGrid* grid = nullptr;
            if (WithGrid) {
                // A label comes before the grid, so the export has to search the page for its grid
                // and cannot take the first child.
                layout->addWidget(new QLabel(QStringLiteral("Table")));
                grid = new TvbkStringGrid(w);
                layout->addWidget(grid);
            } else {
                layout->addWidget(new QLabel(QStringLiteral("Notes only")));
            }
            Tabs.addTab(w, Caption);
            return grid;
        };
        Summary = page(QStringLiteral("Summary"), true);
        Month = page(QStringLiteral("Month"), true);
        page(QStringLiteral("Notes"), false);
        // Colours are set on this grid so that their absence in the exported sheets means
        // something.
        SetGridColors(*Summary);
        Summary->SetColCount(3);
        Summary->SetRowCount(2);
        Summary->SetCells(1, 0, "Energy");
        Summary->SetCells(1, 1, "12.5");
        Month->SetColCount(13);
        Month->SetRowCount(3);
        // Row 0 reads "Month", 1, 2 and so on up to 12.
        for (int c = 0; c < 13; ++c)
            Month->SetCells(c, 0, c == 0 ? "Month" : std::to_string(c));
        Month->MergeCells(GridRect(1, 1, 3, 1));
    }
};

// The extra grid comes first, then the pages with a grid in tab order; "Notes" has none and gets
// no sheet. The list at the end holds one heading pointer per table of the pages, null for none.
TEST_F(TableExport, TablesInPageOrderBehindTheExtraSheet)
{
    Pages pages;
    TvbkStringGrid extra;
    extra.SetCells(1, 1, "3.5");
    const TvbkStringList monthHeadings{"Months of 2007"};
    ExportTablesToExcel(&extra, "Rating points input", nullptr, pages.Tabs, true, true,
                        {nullptr, &monthHeadings});
    const xlsxtest::Workbook book = Only();
    std::vector<std::string> names;
    for (const auto& s : book.Sheets)
        names.push_back(s.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rating points input", "Summary", "Month"}));
    // Unlike the export of a single grid, this one writes neither frozen panes nor fills, although
    // the grids have fixed cells and Summary has colours.
    for (const auto& s : book.Sheets) {
        EXPECT_EQ(s.PaneTopLeft, "") << s.Name;
        for (const auto& [ref, cell] : s.Cells)
            EXPECT_EQ(book.StyleOf(cell).Fill, "") << s.Name << " " << ref;
    }
    const xlsxtest::Sheet& month = book.ByName("Month");
    EXPECT_EQ(month.Cells.at("A1").Text, "Months of 2007");
    EXPECT_EQ(month.Cells.at("A2").Text, "Month");
    // The heading takes row 1, so the grid's row 0 is row 2 of the sheet, and column 12 is M.
    EXPECT_EQ(month.Cells.at("M2").Text, "12");
    EXPECT_FALSE(month.Cells.at("M2").IsString);
    // The grid merges columns 1 to 3 of row 1; one heading line moves that from row 2 to row 3.
    EXPECT_EQ(month.Merges, std::vector<std::string>{"B3:D3"});
    // Summary has no headings, so its cell (1, 1) stays at B2.
    EXPECT_EQ(book.ByName("Summary").Cells.at("B2").Text, "12.5");
    EXPECT_EQ(book.ByName("Rating points input").Cells.at("B2").Text, "3.5");
}

// Excel compares sheet names without regard to case, so "extra" and "Extra" collide. The page
// keeps its name and the extra sheet gets the suffix.
TEST_F(TableExport, ExtraSheetNameTakenByAPageIsSuffixed)
{
    Pages pages;
    pages.Tabs.setTabText(0, QStringLiteral("Extra"));
    TvbkStringGrid extra;
    ExportTablesToExcel(&extra, "extra", nullptr, pages.Tabs, true, false, {});
    const xlsxtest::Workbook book = Only();
    ASSERT_EQ(book.Sheets.size(), 3u);
    EXPECT_EQ(book.Sheets[0].Name, "extra_1");
    EXPECT_EQ(book.Sheets[1].Name, "Extra");
}

// Asks the style where it draws the check box of a row, since a click elsewhere on the row does
// not tick it. The list must be laid out already, because the row's rectangle comes from the view.
QRect CheckIndicator(QListWidget* List, int Row)
{
    QStyleOptionViewItem option;
    option.initFrom(List->viewport());
    option.rect = List->visualItemRect(List->item(Row));
    // The style places the box according to these features; without the check indicator it would
    // have none to place.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = List->item(Row)->text();
    option.font = List->font();
    option.fontMetrics = QFontMetrics(List->font());
    return List->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, List);
}

TEST_F(TableExport, SelectionDialogCancelWritesNothingAndOkExportsTheTicked)
{
    Pages pages;
    // Page 2 is "Notes", now hidden and without a grid, so the dialog offers the two others.
    pages.Tabs.setTabVisible(2, false);
    std::vector<std::string> entries;
    // The export blocks in the modal dialog until it is closed. The timer must be started before
    // the call, and it fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TTablesExportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Export to Excel"));
        EXPECT_EQ(dlg->IDText(), QStringLiteral("Select tables to export:"));
        for (int i = 0; i < dlg->LBTables->count(); ++i)
            entries.push_back(dlg->LBTables->item(i)->text().toStdString());
        QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
    });
    ExportTablesToExcel(nullptr, "", nullptr, pages.Tabs, false, true, {});
    // The entries are compared after the export has returned, when the timer has filled them.
    EXPECT_EQ(entries, (std::vector<std::string>{"Summary", "Month"}));
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Files().empty());

    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TTablesExportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Ticks the second entry, Month. Summary is left alone, and the single sheet below shows
        // that entries start without a tick.
        QTest::mouseClick(dlg->LBTables->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CheckIndicator(dlg->LBTables, 1).center());
        EXPECT_EQ(dlg->LBTables->item(1)->checkState(), Qt::Checked);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    ExportTablesToExcel(nullptr, "", nullptr, pages.Tabs, false, false, {});
    const xlsxtest::Workbook book = Only();
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].Name, "Month");
}

// With the only-one mode on, ticking an entry takes the tick from the others, and the entry just
// clicked is the one that stays.
TEST(TablesExportDialog, OnlyOneKeepsTheEntryJustTicked)
{
    TTablesExportDlg dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("TablesExportDlg"));
    EXPECT_EQ(dlg.size(), QSize(384, 320));
    EXPECT_EQ(dlg.LBTables->geometry(), QRect(10, 25, 281, 286));
    EXPECT_EQ(dlg.OKBtn->geometry(), QRect(300, 25, 75, 25));
    EXPECT_EQ(dlg.CancelBtn->geometry(), QRect(300, 55, 75, 25));
    EXPECT_EQ(dlg.AllBtn->geometry(), QRect(300, 100, 75, 25));
    EXPECT_EQ(dlg.NoneBtn->geometry(), QRect(300, 130, 75, 25));
    for (const char* name : {"Summary", "Month", "Overview"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name), dlg.LBTables);
        // An item shows a check box only when it is checkable and has a check state, so both are
        // set.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    dlg.show();
    // Clicks by position need a window that is really on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.AllBtn, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg.LBTables->item(i)->checkState(), Qt::Checked);
    QTest::mouseClick(dlg.NoneBtn, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg.LBTables->item(i)->checkState(), Qt::Unchecked);

    // Ticked before the mode is switched on, so that there is an older tick to remove.
    dlg.LBTables->item(0)->setCheckState(Qt::Checked);
    dlg.SetOnlyOne(true);
    // The All and None buttons disappear in this mode, as ticking all entries would contradict it.
    EXPECT_FALSE(dlg.AllBtn->isVisible());
    EXPECT_FALSE(dlg.NoneBtn->isVisible());
    QTest::mouseClick(dlg.LBTables->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CheckIndicator(dlg.LBTables, 2).center());
    EXPECT_EQ(dlg.LBTables->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.LBTables->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.LBTables->item(2)->checkState(), Qt::Checked);
    dlg.SetOnlyOne(false);
    EXPECT_TRUE(dlg.AllBtn->isVisible());
}

TEST_F(TableExport, FailuresShowOneBoxAndLeaveNoFile)
{
    // The export folder cannot be made: a file stands where it would be.
    fs::create_directories(home_.data());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the export starts.
    std::ofstream(home_.data() / "Zav") << "in the way";
    TvbkStringGrid grid;
    grid.SetCells(1, 1, "kept");
    {
        // The recorder must exist before the export so that it receives the message boxes. A new
        // one per export keeps the counts apart.
        testsupport::TestMessageRecorder recorder;
        ExportGridToExcel(grid, true, nullptr);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Error exporting to Excel"});
        EXPECT_EQ(recorder.Messages.size(), 1u);
    }
    EXPECT_EQ(FindProgress(), nullptr);
    // A failed export leaves the grid's contents and its size of five rows alone.
    EXPECT_EQ(grid.GetCells(1, 1), "kept");
    EXPECT_EQ(grid.RowCount(), 5);
    {
        Pages pages;
        testsupport::TestMessageRecorder recorder;
        ExportTablesToExcel(&grid, "Extra", nullptr, pages.Tabs, true, true, {});
        const std::vector<std::string> errors = recorder.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u);
        // This export adds the reason to its message, the one of a single grid does not. rfind
        // with position 0 tests the start of the text.
        EXPECT_EQ(errors[0].rfind("Error exporting to Excel: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("Zav"), std::string::npos) << errors[0];
    }
    // The blocking file itself is the only one left: no workbook and no partly written file.
    EXPECT_EQ(Files(), std::vector<fs::path>{home_.data() / "Zav"});
    EXPECT_TRUE(Opened.empty());
}

TEST_F(TableExport, FullDiskLeavesNoPartFile)
{
    testsupport::ScopedFullDisk disk("64k");
    // Mounting a small disk is not possible everywhere; the test is then skipped with the reason,
    // not failed.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    // Sends the export to the small disk instead of the fixture's own folder.
    testsupport::ScopedEnv data("XDG_DATA_HOME", disk.path().string());
    TvbkStringGrid grid;
    grid.SetColCount(20);
    grid.SetRowCount(2000);
    // A fixed seed repeats the same texts on each run. Random numbers hardly compress: 40,000
    // cells of 32 random bits are about 160,000 bytes, well over the 64k of the disk.
    std::mt19937 random(7);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 2000; ++r)
            grid.SetCells(c, r, "t" + std::to_string(random()));
    testsupport::TestMessageRecorder recorder;
    ExportGridToExcel(grid, false, nullptr);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Error exporting to Excel"});
    EXPECT_TRUE(Opened.empty());
    // The small disk is searched directly for files, whatever their names, since a partly written
    // one could be called anything.
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(disk.path()))
        if (e.is_regular_file())
            left.push_back(e.path().filename().string());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(left.empty()) << left.front();
}

// The export itself has succeeded, so the file stays and an information box, not an error, tells
// the user where it is.
TEST_F(TableExport, AnOpenerThatFailsNamesTheWrittenFile)
{
    OpenerResult = false;
    TvbkStringGrid grid;
    testsupport::TestMessageRecorder recorder;
    ExportGridToExcel(grid, false, nullptr);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(Opened[0]));
    const std::vector<std::string> infos = recorder.Texts(TvbkMsgKind::mkInformation);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find(Opened[0].string()), std::string::npos) << infos[0];
    // Two exports in the same second get two files.
    ExportGridToExcel(grid, false, nullptr);
    ASSERT_EQ(Opened.size(), 2u);
    // The names must differ even when the exports follow each other this closely.
    EXPECT_NE(Opened[0], Opened[1]);
    EXPECT_EQ(Files().size(), 2u);
    // The export folder is open to its owner alone, mode 0700.
    EXPECT_EQ((fs::status(Folder()).permissions() & fs::perms::all), fs::perms::owner_all);
}

TEST_F(TableExport, ScreenshotProgressHalfwayAndSelectionDialog)
{
    Pages pages;
    const QString path = QStringLiteral(
        "/home/engineer/.local/share/Zav/Export/Rating points of the transcritical booster system with "
        "parallel compression.xlsx");
    bool grabbed = false;
    QTimer timer;
    // An interval of 0 fires whenever events are processed, so the handler gets its turns while
    // the export is running.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TTableProgressDlg* dlg = FindProgress();
        // Waits for the second table, when one is finished, and for at least half of its steps.
        // The doubled value avoids the rounding of a division: with a maximum of 13, step 7 is the
        // first to pass.
        if (grabbed || !dlg || dlg->PBOverall->value() != 1 ||
            dlg->PBDetail->value() * 2 < dlg->PBDetail->maximum())
            return;
        // Later ticks return at once, so there is a single screenshot.
        grabbed = true;
        dlg->SetOverAllCaption(path);
        const QString shown = dlg->LblOverAll->text();
        // The path is too long for the window and is shortened in the middle: an ellipsis stands
        // there, while its start and the file extension stay readable.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/home"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(".xlsx"))) << shown.toStdString();
        // 361 pixels is the width of the progress bars, which the caption must not exceed.
        EXPECT_LE(QFontMetrics(dlg->LblOverAll->font()).horizontalAdvance(shown), 361);
        EXPECT_EQ(dlg->LblDetail->text(), QStringLiteral("Exporting Month"));
        testsupport::SaveScreenshot(*dlg, "progress-halfway");
    });
    timer.start();
    ExportTablesToExcel(nullptr, "", nullptr, pages.Tabs, true, true, {});
    timer.stop();
    // The checks above sit in the timer's handler. If the halfway point were never met, they would
    // not run at all, and this line notices it.
    EXPECT_TRUE(grabbed);

    TTablesExportDlg dlg;
    dlg.setWindowTitle(QStringLiteral("Export to Excel"));
    for (const char* name : {"Summary", "Month", "Overview"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name), dlg.LBTables);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The conversion to std::string compares the characters; comparing the two pointers would
        // not.
        item->setCheckState(std::string(name) == "Month" ? Qt::Unchecked : Qt::Checked);
    }
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    testsupport::SaveScreenshot(dlg, "selection");
}

}  // namespace
