// The summary grid frame through the run protocol on replayed runs: the
// flags it takes from the systems, the memo of error lines and its warning
// digest, the grid's width after the run, the "Export" button pressed with
// the mouse, and the frame as a user sees it.
#include "CvbkPanel.h"
#include "CvbkSortStringGrid.h"
#include "FvbkSummaryResultsGrid.h"
#include "QtTestSupport.h"
#include "SummaryTestHelpers.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlotUtils.h"
#include "UvbkSpreadsheetAutomation.h"
#include "XlsxReadBack.h"
#include "YearResultsFixture.h"
#include "vbkGridUtil.h"

#include "Zav.Pack.Types.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using summarytest::Cell;
using summarytest::Column;
using summarytest::HasRow;
using summarytest::RowOf;
using testsupport::ReplayedYear;

// The result fields hold joules, so the tests write their figures in kWh and multiply by this. An
// Electric of 5000 is stored as 1.8e10 J and shows as "5,000" in the grid's Total [kWh] row.
constexpr double kWh = 3.6e6;  // J

// A refrigeration year of Fulfilled percent of its cooling (one stage, or
// split evenly over two).
void Cooling(ReplayedYear& Y, double Fulfilled, double Electric)
{
    // The required cooling is fixed at 20000 kWh, so the factor 200 turns a percentage straight
    // into delivered kWh: 95 gives 19000 of 20000. Each stage has half of that, 9500 of 10000. The
    // electric shares add up both ways: LT 0.25 + 0.05 = 0.3, MT 0.55 + 0.15 = 0.7, compressors
    // 0.8 and additional 0.2. Hours of unmet load are not set here; tests that need them write
    // them afterwards.
    TvbkSystemResultsStoreList& r = Y.Results();
    r.EYearQeReqTot = 20000 * kWh;
    r.EYearQeDelTot = r.EYearQeDelUseful = 200 * Fulfilled * kWh;
    r.EYearQeReqTotLT = r.EYearQeReqTotMT = 10000 * kWh;
    r.EYearQeDelTotLT = r.EYearQeDelTotMT = r.EYearQeDelUsefulMT = 100 * Fulfilled * kWh;
    r.EYearTot = Electric * kWh;
    r.EYearTotLT = 0.3 * Electric * kWh;
    r.EYearTotMT = 0.7 * Electric * kWh;
    r.EYearComp = 0.8 * Electric * kWh;
    r.EYearCompLT = 0.25 * Electric * kWh;
    r.EYearCompMT = 0.55 * Electric * kWh;
    r.EYearAdd = 0.2 * Electric * kWh;
    r.EYearAddLT = 0.05 * Electric * kWh;
    r.EYearAddMT = 0.15 * Electric * kWh;
}

// Fixture that owns one frame and stands in for the program that would open an exported workbook.
// Tests drive the frame through Run, or step by step where the end of the run must be left out,
// then read the grid, the memo and the recorded files.
class SummaryFrame : public summarytest::SummaryTest {
protected:
    void SetUp() override
    {
        summarytest::SummaryTest::SetUp();
        // The setter hands back the opener it replaces, which is kept for TearDown. The new one
        // only records the path and answers true, so no export in these tests starts a spreadsheet
        // program.
        previousOpener_ = vbkSetDocumentOpener([this](const fs::path& File) {
            Opened.push_back(File);
            return true;
        });
    }
    void TearDown() override
    {
        // The lambda captures this fixture, so it has to be taken out before the fixture is
        // destroyed; a later export would otherwise call into a dead object.
        vbkSetDocumentOpener(previousOpener_);
        summarytest::SummaryTest::TearDown();
    }

    // The run protocol of the main window for the runs in order, the
    // reference at RefIdx: columns wait until the reference has run.
    void Run(const std::vector<ReplayedYear*>& Runs, int RefIdx, bool HasWarn, std::string& WarnText,
             bool& Processed)
    {
        // The frame and its systems are reused from run to run, so each run starts by clearing the
        // grid and memo of the one before.
        Frame.Clear();
        std::vector<TvbkPackSystem*> systems;
        for (ReplayedYear* y : Runs) {
            systems.push_back(&y->System());
            // The system has already been pushed, so the size is its index plus one: with RefIdx 1
            // the second system matches as 2 == 2. The flag is written for each system, not just
            // the reference, because a system may have been the reference of an earlier run.
            y->System().SetReferenceSystem(systems.size() == static_cast<size_t>(RefIdx) + 1);
        }
        // The whole list is passed before any column is filled, since the rows of the grid depend
        // on the features of all the systems together.
        Frame.InitSimulation(systems);
        // Index of the next column to fill. With RefIdx 1 and three runs, i = 0 fills nothing, i =
        // 1 sets the reference and then fills columns 0 and 1, and i = 2 fills its own. No column
        // is filled twice.
        int filled = 0;
        for (int i = 0; i < static_cast<int>(Runs.size()); ++i) {
            if (i == RefIdx)
                Frame.SetReferenceSystem(&Runs[static_cast<size_t>(i)]->Calc(), i);
            if (i >= RefIdx)
                for (; filled <= i; ++filled)
                    Frame.FillSummary(Runs[static_cast<size_t>(filled)]->Calc(), filled, true);
        }
        // The warnings are processed last, when the error lines of each system are known. HasWarn
        // is the caller's word and is not derived from the runs here.
        Frame.DoneSimulation();
        Processed = Frame.ProcessWarnings(HasWarn, WarnText);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The events are
    // processed so that the layout has settled before a test measures widths or clicks.
    void Show(int Width, int Height)
    {
        Frame.resize(Width, Height);
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
        QApplication::processEvents();
    }

    std::vector<fs::path> Files() const
    {
        // Collects the regular files at any depth, so a test can tell that exactly one workbook,
        // or none, was written. A folder that does not exist yet gives an empty list.
        std::vector<fs::path> files;
        std::error_code ec;
        if (fs::exists(home_.data()))
            for (const auto& e : fs::recursive_directory_iterator(home_.data(), ec))
                if (e.is_regular_file())
                    files.push_back(e.path());
        return files;
    }

    // Declared before Frame, so it is in place when the frame is built and goes away only after
    // the frame is destroyed.
    testsupport::ScopedXdgHome home_;
    std::vector<fs::path> Opened;
    TFrameSummaryResultsGrid Frame;

private:
    TvbkDocumentOpener previousOpener_;
};

TEST_F(SummaryFrame, KeepsTheObjectNamesAndLooks)
{
    // The widgets are looked up by object name, at any depth. The name is added to the message
    // because a failed lookup would otherwise not tell which of the seven is missing.
    for (const char* name : {"Panel11", "SGSummary", "Splitter5", "PanelWarnings", "MemoWarnings", "Panel14",
                             "BtnExportSummary"})
        EXPECT_NE(Frame.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(Frame.BtnExportSummary->text(), QStringLiteral("Export"));
    EXPECT_EQ(Frame.BtnExportSummary->size(), QSize(120, 25));
    EXPECT_EQ(Frame.Panel14->height(), 32);
    EXPECT_TRUE(Frame.MemoWarnings->isReadOnly());
    EXPECT_EQ(Frame.MemoWarnings->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(Frame.MemoWarnings->font().pointSize(), 10);
    EXPECT_EQ(Frame.SGSummary->FixedColor(), vbkResultFixedColor);
    EXPECT_EQ(Frame.SGSummary->GridLineColor(), vbkResultGridLineColor);
    // The rows belong to sections under headings, and sorting by a column would tear them apart.
    EXPECT_FALSE(Frame.SGSummary->SortOnColumnClick());
    EXPECT_EQ(Frame.SGSummary->BorderStyle(), bsNone);
}

TEST_F(SummaryFrame, InitSimulationTakesTheFeaturesOfEverySystem)
{
    struct Case {
        const char* Name;
        // Null where the system type alone brings the feature, as with the two packs and the
        // parallel compressors.
        std::function<void(TvbkPackSystem&)> Setup;
        TvbkSystemType Type;
        const char* Row;  // present only with the feature
    };
    // Each case turns on a single feature and names a row that appears with it. Captions are
    // matched with their leading spaces. Heat recovery and water usage are each expected twice,
    // because either side, or either of two condenser types, must be enough.
    const Case cases[] = {
        {"two packs", nullptr, stTwoStageTrans, "Load fulfilment in % of time"},
        {"LT free cooling",
         [](TvbkPackSystem& S) { S.LTProperties().DischargeSide().FreeCooling().FreeCooling = true; },
         stTwoOneStage, "    Mechanical LT [-]:"},
        {"MT free cooling",
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().FreeCooling().FreeCooling = true; },
         stOneStage, "    Free cooling only [-]:"},
        {"LT heat recovery of its own",
         [](TvbkPackSystem& S) { S.LTProperties().DischargeSide().HeatRecovery().HeatRecovery = true; },
         stTwoOneStageSubCool, "Heat recovery"},
        {"MT heat recovery",
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().HeatRecovery().HeatRecovery = true; },
         stOneStage, "Heat recovery"},
        {"ground water", [](TvbkPackSystem& S) { S.GWCooling().SetEnabled(true); }, stOneStage,
         "Groundwater"},
        {"parallel compressors", nullptr, stTwoStageTransParallelInjectFlash, "    Parallel comp. [kWh]:"},
        {"auxiliary heater",
         [](TvbkPackSystem& S) {
             // Both settings are needed: the heater without a type, among the cases below, leaves
             // the row out.
             S.BackupHeaterInfo().SetEnabled(true);
             S.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
         },
         stOneStageHP, "    Auxiliary heater [%]:"},
        {"cooling tower",
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().SetCondenserType(ctCoolingTower); },
         stOneStage, "Yearly water usage"},
        {"hybrid cooler",
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().SetCondenserType(ctHybridCooler); },
         stOneStage, "Yearly water usage"},
    };
    // What does not count: the LT side of a common-condenser type, an
    // auxiliary heater without a boiler type.
    const Case without[] = {
        {"LT free cooling, common",
         [](TvbkPackSystem& S) { S.LTProperties().DischargeSide().FreeCooling().FreeCooling = true; },
         stTwoOneStageCommon, "    Mechanical LT [-]:"},
        {"LT heat recovery, common",
         [](TvbkPackSystem& S) { S.LTProperties().DischargeSide().HeatRecovery().HeatRecovery = true; },
         stTwoOneStageSubCoolCommon, "Heat recovery"},
        {"heater without type", [](TvbkPackSystem& S) { S.BackupHeaterInfo().SetEnabled(true); },
         stOneStageHP, "    Auxiliary heater [%]:"},
        {"dry cooler",
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().SetCondenserType(ctDryCooler); }, stOneStage,
         "Yearly water usage"},
    };
    // The plain system comes first and is the reference, so a frame that looked only at the first
    // system or at the reference would miss the feature.
    const auto rowsWith = [this](const Case& C) {
        // The featured system beside a plain one.
        ReplayedYear plain(stOneStage, "Plain");
        ReplayedYear featured(C.Type, "Featured");
        if (C.Setup)
            C.Setup(featured.System());
        std::string text;
        bool processed = false;
        Run({&plain, &featured}, 0, false, text, processed);
        return HasRow(*Frame.SGSummary, C.Row);
    };
    for (const Case& c : cases)
        EXPECT_TRUE(rowsWith(c)) << c.Name;
    // These runs use the same frame as the cases above, which did show these rows, so they also
    // prove that no feature survives from an earlier run.
    for (const Case& c : without)
        EXPECT_FALSE(rowsWith(c)) << c.Name;
    // A run of plain systems has none of them.
    ReplayedYear a(stOneStage, "A");
    ReplayedYear b(stOneStageTrans, "B");
    std::string text;
    bool processed = false;
    Run({&a, &b}, 0, false, text, processed);
    for (const Case& c : cases)
        EXPECT_FALSE(HasRow(*Frame.SGSummary, c.Row)) << c.Name;
}

TEST_F(SummaryFrame, ErrorLinesAndWarningsGiveTheDigest)
{
    ReplayedYear s1(stOneStage, "S1");
    // 19000 of 20000 kWh gives the 95.0% of the error line. The warning added next is a separate
    // matter: it only makes HasWarn true, which brings the closing line about the tab.
    Cooling(s1, 95.0, 5000);
    s1.AddWarning(cwCapToLow, 7, 14, 15, {"Capacity too low"});
    // A marker that shows whether the frame wrote the text. Here it must be replaced; in the test
    // without error lines it must survive.
    std::string text = "untouched";
    bool processed = false;
    Run({&s1}, 0, s1.Calc().CalcWarnings().Count() > 0, text, processed);
    const std::vector<std::string> memo = {
        "Warnings:",
        "    S1",
        "        Only 95.0% of the total cooling requirement is fulfilled",
        "",
        "Increase compressor capacity or decrease load.",
        "See \"Warnings\" tab for additional warnings",
    };
    EXPECT_EQ(Frame.MemoLines(), memo);
    EXPECT_TRUE(processed);
    // The text is the memo without its last line, each line ended by a line break. The pointer to
    // the tab is for the memo only.
    EXPECT_EQ(text,
              "Warnings:\n    S1\n        Only 95.0% of the total cooling requirement is fulfilled\n\n"
              "Increase compressor capacity or decrease load.\n");
    EXPECT_TRUE(Frame.HasWarnings());
    // The list behind the digest also leaves out the pointer line, hence the end minus one.
    EXPECT_EQ(Frame.WarnList().Lines(), std::vector<std::string>(memo.begin(), memo.end() - 1));

    // Two systems with error lines: a block each; no calculation warnings.
    ReplayedYear s2(stOneStage, "S2");
    Cooling(s2, 90.0, 5000);
    // 876 of the year's 8760 hours are 10%, so the load is met 90.0% of the time. With the 18000
    // of 20000 kWh from Cooling this gives S2 two error lines, the one on time first.
    s2.Results().HYearDQMT = 876;
    // S2 is the reference, so S1 is filled late, yet the blocks keep the order of the systems. S1
    // still carries its calculation warning, but HasWarn is false and so the pointer line is
    // absent: the memo and the list have the same nine lines.
    Run({&s1, &s2}, 1, false, text, processed);
    EXPECT_EQ(Frame.MemoLines(), (std::vector<std::string>{
                                     "Warnings:",
                                     "    S1",
                                     "        Only 95.0% of the total cooling requirement is fulfilled",
                                     "",
                                     "    S2",
                                     "        Load is only fulfilled 90.0% of the time",
                                     "        Only 90.0% of the total cooling requirement is fulfilled",
                                     "",
                                     "Increase compressor capacity or decrease load.",
                                 }));
    EXPECT_TRUE(processed);
    EXPECT_TRUE(Frame.HasWarnings());
    EXPECT_EQ(Frame.WarnList().Count(), 9);
}

TEST_F(SummaryFrame, WarningsAloneOnlyPointToTheWarningsTab)
{
    ReplayedYear s1(stOneStage, "S1");
    Cooling(s1, 100.0, 5000);
    std::string text = "untouched";
    // Starts as true so that the false expected below must come from the frame.
    bool processed = true;
    Run({&s1}, 0, true, text, processed);
    EXPECT_EQ(Frame.MemoLines(), std::vector<std::string>{"See \"Warnings\" tab for warnings"});
    EXPECT_FALSE(processed);
    EXPECT_EQ(text, "untouched");
    // This answers for error lines only. HasWarn was true and the memo has a line, but the digest
    // is empty.
    EXPECT_FALSE(Frame.HasWarnings());
    EXPECT_TRUE(Frame.WarnList().Empty());

    // Nothing at all: an empty memo.
    Run({&s1}, 0, false, text, processed);
    EXPECT_TRUE(Frame.MemoLines().empty());
    EXPECT_FALSE(processed);
    EXPECT_FALSE(Frame.HasWarnings());

    // Clearing must also drop the marked heading rows and the column alignment, or they would
    // apply to the rows of the next run.
    Frame.Clear();
    EXPECT_TRUE(Frame.MemoLines().empty());
    EXPECT_EQ(Frame.SGSummary->GetCells(0, 1), "");
    EXPECT_TRUE(Frame.SGSummary->CustomFixedRows().empty());
    EXPECT_TRUE(Frame.SGSummary->ColumnAlign().Empty());
}

TEST_F(SummaryFrame, AfterTheRunTheGridIsAsWideAsItsColumns)
{
    // Shown before the run, so that the widths are fitted inside a splitter that already has its
    // real size.
    Show(1000, 500);
    ReplayedYear a(stTwoStageTrans, "Booster with a long name");
    ReplayedYear b(stOneStage, "Pack");
    // A long name and a long figure both widen the first system's column. The reference's header
    // gets a suffix, but "Pack (reference)" is still the shorter text, so the comparison of the
    // two columns holds.
    Cooling(a, 100.0, 12345678);
    Cooling(b, 100.0, 5000);
    std::string text;
    bool processed = false;
    Run({&a, &b}, 1, false, text, processed);
    QApplication::processEvents();
    TvbkSortStringGrid& grid = *Frame.SGSummary;
    ASSERT_EQ(grid.ColCount(), 3);
    int columns = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        columns += grid.GetColWidths(c);
    // Fitted to the texts: the captions' column is the widest, the long
    // name widens its column.
    EXPECT_GT(grid.GetColWidths(0), grid.GetColWidths(1));
    EXPECT_GT(grid.GetColWidths(1), grid.GetColWidths(2));
    // Beyond the columns themselves the grid takes one pixel per column, the vertical scroll bar
    // and four more pixels, so nothing has to scroll sideways.
    EXPECT_EQ(grid.width(), columns + grid.ColCount() + VScrollBarWidth() + 4);
    // The warnings panel gets what is left of the splitter beside the grid and the handle.
    EXPECT_EQ(Frame.PanelWarnings->width(),
              Frame.Splitter5->width() - grid.width() - Frame.Splitter5->handleWidth());
    // One entry per column, "0" for left and "1" for right, as the two cell checks below confirm.
    EXPECT_EQ(grid.ColumnAlign().Lines(), (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_EQ(grid.ColAlign(0, 3), taLeftJustify);
    EXPECT_EQ(grid.ColAlign(2, 3), taRightJustify);
    // The grid keeps its width when the frame grows.
    const int width = grid.width();
    Frame.resize(1200, 500);
    QApplication::processEvents();
    EXPECT_EQ(grid.width(), width);
}

// A run of two systems, one of twelve, and one of twelve that ends before
// its end (cancelled): after each every value stands right-aligned under
// its header, and every header is as wide as its text.
TEST_F(SummaryFrame, EveryRunAlignsTheValuesAndFitsTheHeaders)
{
    Show(1600, 700);
    // Held by pointer so that the years stay at the same address while the vector grows; the runs
    // below work on raw pointers to them.
    std::vector<std::unique_ptr<ReplayedYear>> years;
    for (int i = 0; i < 12; ++i) {
        years.push_back(std::make_unique<ReplayedYear>(i == 0 ? stOneStage : stTwoStageTrans,
                                                       i == 0 ? "R404A pack" : "R744 booster " + std::to_string(i)));
        Cooling(*years.back(), 100.0, 5000 + 100 * i);
    }
    // The order matters: the grid first grows from two systems to twelve, and the cancelled run
    // follows a complete one in the same frame, so it must not rely on what that run left behind.
    const struct {
        int Systems;
        bool Ended;
    } runs[] = {{2, true}, {12, true}, {12, false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.Systems) + (run.Ended ? " ended" : " cancelled"));
        std::vector<ReplayedYear*> shown;
        for (int i = 0; i < run.Systems; ++i)
            shown.push_back(years[static_cast<std::size_t>(i)].get());
        if (run.Ended) {
            std::string text;
            bool processed = false;
            Run(shown, 0, false, text, processed);
        } else {
            // The steps of Run without DoneSimulation and ProcessWarnings. Alignment and widths
            // must therefore already be right once the columns are filled. The reference flags
            // still stand from the run before, which also had its reference at 0, and with that
            // index no column has to wait.
            Frame.Clear();
            std::vector<TvbkPackSystem*> systems;
            for (ReplayedYear* y : shown)
                systems.push_back(&y->System());
            Frame.InitSimulation(systems);
            Frame.SetReferenceSystem(&shown[0]->Calc(), 0);
            for (int i = 0; i < run.Systems; ++i)
                Frame.FillSummary(shown[static_cast<std::size_t>(i)]->Calc(), i, true);
        }
        QApplication::processEvents();
        TvbkSortStringGrid& grid = *Frame.SGSummary;
        // One column per system, and the captions in column 0, which the loop below leaves out.
        ASSERT_EQ(grid.ColCount(), run.Systems + 1);
        const QFontMetrics metrics(grid.font());
        for (int c = 1; c < grid.ColCount(); ++c) {
            const QString header = QString::fromStdString(grid.GetCells(c, 0));
            // The width is measured with the grid's own font, plus four pixels, so the check holds
            // whatever font the test machine has.
            EXPECT_GE(grid.GetColWidths(c), metrics.horizontalAdvance(header) + 4) << header.toStdString();
            // Empty cells are passed over, as the rows that only carry a heading have no value to
            // align.
            for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
                if (!grid.GetCells(c, r).empty()) {
                    EXPECT_EQ(grid.ColAlign(c, r), taRightJustify) << c << " " << r;
                }
        }
        EXPECT_EQ(grid.ColumnAlign().Count(), grid.ColCount());
        testsupport::SaveScreenshot(Frame, "run-of-" + std::to_string(run.Systems) + (run.Ended ? "" : "-cancelled"));
    }
}

TEST_F(SummaryFrame, ExportWritesOneWorkbookOfTheGrid)
{
    Show(900, 500);
    ReplayedYear a(stOneStage, "S1");
    Cooling(a, 100.0, 5000);
    std::string text;
    bool processed = false;
    Run({&a}, 0, false, text, processed);
    // Copied before the click, to show at the end that the export leaves the grid as it was.
    const std::vector<std::string> before = Column(*Frame.SGSummary, 1);
    QTest::mouseClick(Frame.BtnExportSummary, Qt::LeftButton);
    // Must hold before the workbook is read, since the first recorded path is used for that.
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Files().size(), 1u);
    const xlsxtest::Workbook book = xlsxtest::Read(Opened.front());
    ASSERT_EQ(book.Sheets.size(), 1u);
    const xlsxtest::Sheet& sheet = book.Sheets[0];
    const TvbkStringGrid& grid = *Frame.SGSummary;
    // Headings are looked up with an empty section, other rows within their section, so that a
    // caption used in more than one section finds the right row.
    const int heading = RowOf(grid, "", "Energy consumption");
    const int total = RowOf(grid, "Energy consumption", "    Total [kWh]:");
    // Grid rows count from 0 and sheet rows from 1: grid row 4 is "A5".
    const std::string headingRef = "A" + std::to_string(heading + 1);
    const std::string totalRef = "A" + std::to_string(total + 1);
    ASSERT_TRUE(sheet.Cells.count(headingRef));
    ASSERT_TRUE(sheet.Cells.count(totalRef));
    EXPECT_EQ(sheet.Cells.at(headingRef).Text, "Energy consumption");
    // A heading is filled across both columns and an ordinary row is not, so the sheet keeps the
    // division the grid shows.
    EXPECT_NE(book.StyleOf(sheet.Cells.at(headingRef)).Fill, "");
    EXPECT_NE(book.StyleOf(sheet.Cells.at("B" + std::to_string(heading + 1))).Fill, "");
    EXPECT_EQ(sheet.Cells.at(totalRef).Text, "    Total [kWh]:");
    EXPECT_EQ(book.StyleOf(sheet.Cells.at("B" + std::to_string(total + 1))).Fill, "");
    // 5000 kWh, with the thousands separator as in the grid.
    EXPECT_EQ(sheet.Cells.at("B" + std::to_string(total + 1)).Text, "5,000");
    EXPECT_EQ(Column(*Frame.SGSummary, 1), before);
}

TEST_F(SummaryFrame, AnUnwritableExportFolderShowsTheErrorAndKeepsTheGrid)
{
    Show(900, 500);
    ReplayedYear a(stOneStage, "S1");
    Cooling(a, 100.0, 5000);
    std::string text;
    bool processed = false;
    Run({&a}, 0, false, text, processed);
    const std::vector<std::string> captions = Column(*Frame.SGSummary, 0);
    const std::vector<std::string> values = Column(*Frame.SGSummary, 1);
    // A file stands where the export folder would be.
    fs::create_directories(home_.data());
    // With a plain file of that name in place, the folder cannot be created and the export has to
    // fail. The temporary stream is closed at the end of this statement, so the file is complete
    // before the click.
    std::ofstream(home_.data() / "Zav") << "in the way";
    {
        // In place before the click so that the error is caught. The total count as well as the
        // error text is checked, which rules out a second message of another kind.
        testsupport::TestMessageRecorder recorder;
        QTest::mouseClick(Frame.BtnExportSummary, Qt::LeftButton);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Error exporting to Excel"});
        EXPECT_EQ(recorder.Messages.size(), 1u);
    }
    EXPECT_TRUE(Opened.empty());
    // Only the blocking file may remain, so a failed export leaves no partial workbook.
    EXPECT_EQ(Files(), std::vector<fs::path>{home_.data() / "Zav"});
    EXPECT_EQ(Column(*Frame.SGSummary, 0), captions);
    EXPECT_EQ(Column(*Frame.SGSummary, 1), values);
}

TEST_F(SummaryFrame, Screenshot)
{
    Show(980, 760);
    ReplayedYear booster(stTwoStageTrans, "R744 booster");
    ReplayedYear pack(stTwoOneStage, "R404A packs");
    Cooling(booster, 100.0, 6100);
    Cooling(pack, 100.0, 8200);
    // One figure short: the LT cooling.
    booster.Results().EYearQeDelTotLT = 9870 * kWh;
    // The LT side delivers 9870 of 10000 kWh, the 98.7% of the memo line. MT stays at 10000, so
    // the total has to be 19870 to agree with its parts.
    booster.Results().EYearQeDelTot = booster.Results().EYearQeDelUseful = 19870 * kWh;
    booster.Results().HYearDQ = booster.Results().HYearDQLT = 12;
    std::string text;
    bool processed = false;
    // The pack is the reference, and HasWarn adds the pointer line. That makes six lines: the
    // title, the booster's name, its one error line, a blank, the advice and the pointer.
    Run({&booster, &pack}, 1, true, text, processed);
    QApplication::processEvents();
    ASSERT_EQ(Frame.MemoLines().size(), 6u);
    EXPECT_EQ(Frame.MemoLines()[2], "        Only 98.7% of the LT cooling requirement is fulfilled");
    EXPECT_EQ(Frame.SGSummary->GetCells(2, 0), "R404A packs (reference)");
    // The booster did not meet its load: its savings are no result.
    EXPECT_EQ(Cell(*Frame.SGSummary, 1, "Savings", "    Yearly energy savings [kWh]:"), "-");
    // By the electric figures alone, 6100 against 8200 kWh would be a saving of 2100 kWh or 25.6%.
    // Both rows must show the dash instead of a figure earned by cooling too little.
    EXPECT_EQ(Cell(*Frame.SGSummary, 1, "Savings", "    Yearly energy savings [%]:"), "-");
    testsupport::SaveScreenshot(Frame, "two-stage-run");
}

}  // namespace
