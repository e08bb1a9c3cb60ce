// The monthly results table through the run protocol on replayed runs: the
// column groups by system (heater, boiler), the month, total and average
// rows, systems arriving out of order, a year from July to June, a run
// without any month, the export pressed with the mouse, and the table as a
// user sees it.
#include "CvbkSortStringGrid.h"
#include "FvbkMonthResultsTable.h"
#include "QtTestSupport.h"
#include "SummaryTestHelpers.h"
#include "TestSupport.h"
#include "UvbkSpreadsheetAutomation.h"
#include "XlsxReadBack.h"
#include "YearResultsFixture.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using summarytest::Column;
using testsupport::ReplayedYear;

// Factor from kWh to joules. The month sums are stored in J and the grid shows kWh, so a series
// value of 1001 * kWh reads "1,001.0".
constexpr double kWh = 3.6e6;  // J

// Month sums that tell their month: compressors 1000 + m kWh (10 of them
// parallel ones), fans and pumps 100 + m, the heater Aux; every month
// closed.
void Months(ReplayedYear& Y, double Aux)
{
    // Month arrays are indexed 1 to 12. Each pass fills the sums of month m first and closes the
    // month afterwards.
    for (int m = 1; m <= 12; ++m) {
        TvbkMonthResult& mt = Y.Months();
        mt.EMonthComp[m] = (990.0 + m) * kWh;
        mt.EMonthComp_pc[m] = 10.0 * kWh;
        mt.EMonthCondFan[m] = (60.0 + m) * kWh;
        mt.EWMonthEvap[m] = 40.0 * kWh;
        mt.EWMonthBoiler[m] = Aux * kWh;
        // The LT stage counts only for a system with one.
        Y.MonthsLT().EMonthComp[m] = 5000.0 * kWh;
        // Closing the month is what makes it count as completed. A year that never gets this call
        // shows no month rows, only Total and Average.
        Y.Results().IncMonth();
    }
}

// The heat pump and the boiler both go through here before a run, and theirs are the groups
// expected to carry an "Auxiliary heater" column.
void Heater(ReplayedYear& Y)
{
    Y.System().BackupHeaterInfo().SetEnabled(true);
    Y.System().BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
}

// Takes a value already in kWh, not J, and formats it with one decimal, so expected sums can be
// written as arithmetic instead of literal text.
std::string kWhText(double Value)
{
    return vbkFormatNumber(Value, 1);
}

// Fixture around one results frame. It replaces two global settings, the long month names and the
// document opener, for the length of a test, and keeps the files an export opens in Opened.
class MonthTable : public summarytest::SummaryTest {
protected:
    void SetUp() override
    {
        summarytest::SummaryTest::SetUp();
        // Fixed names keep the row labels the same on every machine. They are lower case on
        // purpose: the tests expect "January", so the capital has to come from the table.
        vbkSetLongMonthNames({"january", "february", "march", "april", "may", "june", "july", "august",
                              "september", "october", "november", "december"});
        // The export hands its file to this opener, which only records the path and reports
        // success. The lambda captures the fixture, so it must not stay installed after the test.
        previousOpener_ = vbkSetDocumentOpener([this](const fs::path& File) {
            Opened.push_back(File);
            return true;
        });
    }
    void TearDown() override
    {
        vbkSetDocumentOpener(previousOpener_);
        vbkSetLongMonthNames({});
        summarytest::SummaryTest::TearDown();
    }

    // The main window's run: Clear, InitSimulation, FillTable per system
    // with the given indices, DoneSimulation.
    void Run(const std::vector<std::pair<ReplayedYear*, int>>& Years)
    {
        // A test may call Run twice on the same Frame. The places filled by the first run have to
        // be empty again before the second one fills its own.
        Frame.Clear();
        Frame.InitSimulation();
        // The index is the system's place in the table; the order of the vector is only the order
        // of arrival.
        for (const auto& [year, index] : Years)
            Frame.FillTable(year->Calc(), index);
        Frame.DoneSimulation();
    }

    // Declared before Frame, so it is in place when the frame is built and is destroyed after it.
    testsupport::ScopedXdgHome home_;
    std::vector<fs::path> Opened;
    TFrameMonthResultsTable Frame;

private:
    TvbkDocumentOpener previousOpener_;
};

TEST_F(MonthTable, ColumnGroupsFollowTheSystems)
{
    ReplayedYear pack(stOneStage, "Pack");
    ReplayedYear hp(stOneStageHP, "Heat pump");
    ReplayedYear boiler(stBoiler, "Boiler");
    Heater(hp);
    Heater(boiler);
    Months(pack, 0.0);
    Months(hp, 50.0);
    Months(boiler, 50.0);
    Run({{&pack, 0}, {&hp, 1}, {&boiler, 2}});
    TvbkSortStringGrid& g = *Frame.SGMonth;
    // One month column, then three for the pack (no heater), four for the heat pump, and three for
    // the boiler, which has no compressor column although Months gave it compressor sums. The
    // groups therefore start at columns 1, 4 and 8.
    ASSERT_EQ(g.ColCount(), 1 + 3 + 4 + 3);
    const std::vector<std::string> headings = {
        "Month",           "Compressor [kWh]",       "Fans and Pumps [kWh]", "Total [kWh]",
        "Compressor [kWh]", "Auxiliary heater [kWh]", "Fans and Pumps [kWh]", "Total [kWh]",
        "Auxiliary heater [kWh]", "Fans and Pumps [kWh]", "Total [kWh]"};
    for (int c = 0; c < g.ColCount(); ++c)
        EXPECT_EQ(g.GetCells(c, 1), headings[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(g.GetCells(1, 0), "Pack");
    EXPECT_EQ(g.GetCells(4, 0), "Heat pump");
    EXPECT_EQ(g.GetCells(8, 0), "Boiler");
    // One merged name cell per system.
    EXPECT_EQ(g.NumMerged(), 3);
    // Column 0: the months with a capital, Total, Average.
    const std::vector<std::string> rows = {"",       "Month",   "January",  "February",  "March",
                                           "April",  "May",     "June",     "July",      "August",
                                           "September", "October", "November", "December", "Total",
                                           "Average"};
    EXPECT_EQ(Column(g, 0), rows);
    // Two heading rows, twelve months, Total and Average. Month m of a calendar year is in row m +
    // 1.
    EXPECT_EQ(g.RowCount(), 16);
    // January: compressors 991 + 10, fans and pumps 61 + 40, the total.
    EXPECT_EQ(g.GetCells(1, 2), "1,001.0");
    EXPECT_EQ(g.GetCells(2, 2), "101.0");
    EXPECT_EQ(g.GetCells(3, 2), "1,102.0");
    EXPECT_EQ(g.GetCells(5, 2), "50.0");
    // The heat pump's total includes its heater: 1001 + 50 + 101 = 1152.
    EXPECT_EQ(g.GetCells(7, 2), "1,152.0");
    EXPECT_EQ(g.GetCells(8, 2), "50.0");
    // Row 13 is December: fans 60 + 12 plus the constant 40.
    EXPECT_EQ(g.GetCells(9, 13), "112.0");
    // Total: the sums over the year, the grand total a fixed cell; the
    // average over the twelve months shown.
    const double comp = 12 * 1000.0 + 78.0;
    // 78 is 1 + 2 + ... + 12, the part of the sums that varies by month. This gives 1278 here and
    // 12078 for the compressors.
    const double add = 12 * 100.0 + 78.0;
    EXPECT_EQ(g.GetCells(1, 14), kWhText(comp));
    EXPECT_EQ(g.GetCells(2, 14), kWhText(add));
    EXPECT_EQ(g.GetCells(3, 14), kWhText(comp + add));
    // 600 is the heater's 50 kWh over twelve months, making 12078 + 1278 + 600 = 13956.
    EXPECT_EQ(g.GetCells(7, 14), kWhText(comp + add + 600.0));
    EXPECT_TRUE(g.IsFixed(3, 14));
    EXPECT_TRUE(g.IsFixed(7, 14));
    EXPECT_FALSE(g.IsFixed(2, 14));
    EXPECT_EQ(g.GetCells(1, 15), kWhText(comp / 12));
    EXPECT_EQ(g.GetCells(7, 15), kWhText((comp + add + 600.0) / 12));
    // The counts are asserted first because the loop below indexes both lists by column.
    ASSERT_EQ(g.ColumnAlign().Count(), g.ColCount());
    ASSERT_EQ(g.FixedColumnAlign().Count(), g.ColCount());
    for (int c = 0; c < g.ColCount(); ++c) {
        EXPECT_EQ(g.ColumnAlign().Lines()[static_cast<std::size_t>(c)], c == 0 ? "0" : "1");
        EXPECT_EQ(g.FixedColumnAlign().Lines()[static_cast<std::size_t>(c)], c == 0 ? "0" : "1");
    }
}

TEST_F(MonthTable, SystemsOutOfOrderTakeTheirPlaces)
{
    ReplayedYear a(stOneStage, "A");
    ReplayedYear b(stOneStage, "B");
    ReplayedYear c(stOneStage, "C");
    Months(a, 0.0);
    Months(b, 0.0);
    Months(c, 0.0);
    // B arrives while place 0 is still empty, yet A must end up in the first group.
    Run({{&b, 1}, {&a, 0}});
    EXPECT_EQ(Frame.SGMonth->GetCells(1, 0), "A");
    EXPECT_EQ(Frame.SGMonth->GetCells(4, 0), "B");
    // A place left empty is skipped.
    Run({{&c, 2}, {&a, 0}});
    // The count covers places, not systems: index 2 makes it 3 although only two are filled, and
    // the gap reads as null.
    EXPECT_EQ(Frame.TableDataCount(), 3);
    EXPECT_EQ(Frame.TableData(1), nullptr);
    // The gap takes no columns: 1 + 3 + 3, so C's group moves up to column 4.
    EXPECT_EQ(Frame.SGMonth->ColCount(), 7);
    EXPECT_EQ(Frame.SGMonth->GetCells(4, 0), "C");
    EXPECT_EQ(Frame.SGMonth->GetCells(0, Frame.SGMonth->RowCount() - 1), "Average");
}

TEST_F(MonthTable, AYearFromJulyAndARunWithoutMonths)
{
    ReplayedYear y(stOneStage, "Wrapped");
    auto data = std::make_unique<TSystemMonthResultsData>(y.System());
    data->FirstMonth = 7;
    // The last month counts on past December, so 18 is June of the next year. The series are still
    // indexed by calendar month, 1 to 12.
    data->LastMonth = 18;
    for (std::size_t m = 1; m <= 12; ++m)
        data->WCompSeries[m] = 100.0 * static_cast<double>(m) * kWh;
    Frame.InitSimulation();
    // The frame takes ownership; data is null from here on.
    Frame.SetTableData(0, std::move(data));
    Frame.DoneSimulation();
    TvbkSortStringGrid& g = *Frame.SGMonth;
    EXPECT_EQ(g.GetCells(0, 2), "July");
    EXPECT_EQ(g.GetCells(0, 7), "December");
    EXPECT_EQ(g.GetCells(0, 8), "January");
    EXPECT_EQ(g.GetCells(0, 13), "June");
    // The first row reads series entry 7 and the last one entry 6, so the rows wrap while the data
    // stays in calendar order.
    EXPECT_EQ(g.GetCells(1, 2), "700.0");
    EXPECT_EQ(g.GetCells(1, 13), "600.0");
    EXPECT_EQ(g.GetCells(0, 15), "Average");

    // A calculation that completed no month.
    ReplayedYear none(stOneStage, "None");
    // Months is not called for this system, so no month is closed. The reference g is used again
    // after the run and relies on the grid object staying the same.
    Run({{&none, 0}});
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "Month", "Total", "Average"}));
    // An empty year still sums to 0.0, but with no month to divide by the average is a dash.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(g.GetCells(c, 2), "0.0") << c;
        EXPECT_EQ(g.GetCells(c, 3), "-") << c;
    }
}

TEST_F(MonthTable, TheLTStageAddsItsCompressorsButNotItsParallelOnes)
{
    // A booster whose first hour carries an LT stage.
    ReplayedYear booster(stTwoStageTrans, "Booster");
    TvbkCompressorPackModel ltPack;
    TvbkBasicCompressorQuelvor ltStage(&ltPack);
    // A single stored hour with LT results is enough for HasLT to become true; the month sums
    // alone do not decide it.
    auto hour = std::make_unique<TvbkSystemResultsStore>(39083.0);
    hour->AddResultsLT(ltStage, nullptr, nullptr, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, psNoLoad);
    booster.Results().Add(std::move(hour));
    ASSERT_TRUE(booster.Results().HasLT());
    // The pack gets exactly the same sums as the booster, LT ones included, but no LT hour, so any
    // difference between the two comes from HasLT.
    ReplayedYear pack(stOneStage, "Pack");
    for (ReplayedYear* y : {&booster, &pack}) {
        for (int m = 1; m <= 12; ++m) {
            y->Months().EMonthComp[m] = 1000.0 * kWh;
            y->Months().EMonthComp_pc[m] = 100.0 * kWh;
            y->Months().EMonthCondFan[m] = 10.0 * kWh;
            y->Months().EWMonthBoiler[m] = 0.0;
            y->MonthsLT().EMonthComp[m] = 500.0 * kWh;
            y->MonthsLT().EMonthComp_pc[m] = 50.0 * kWh;
            y->MonthsLT().EMonthCondFan[m] = 5.0 * kWh;
            y->MonthsLT().EWMonthEvap[m] = 2.0 * kWh;
            y->MonthsLT().EWMonthBoiler[m] = 3.0 * kWh;
            y->Results().IncMonth();
        }
    }
    Run({{&booster, 0}, {&pack, 1}});
    const TSystemMonthResultsData& b = *Frame.TableData(0);
    // The LT stage's 50 kWh of parallel compressors are left out; with them this would be 1650.
    EXPECT_DOUBLE_EQ(b.WCompSeries[4], (1000.0 + 100.0 + 500.0) * kWh);
    EXPECT_DOUBLE_EQ(b.WAddSeries[4], (10.0 + 5.0 + 2.0) * kWh);
    EXPECT_DOUBLE_EQ(b.WAuxSeries[4], 3.0 * kWh);
    // Without an LT stage its month sums are not read.
    const TSystemMonthResultsData& p = *Frame.TableData(1);
    EXPECT_DOUBLE_EQ(p.WCompSeries[4], 1100.0 * kWh);
    EXPECT_DOUBLE_EQ(p.WAddSeries[4], 10.0 * kWh);
    EXPECT_DOUBLE_EQ(p.WAuxSeries[4], 0.0);
    const TvbkSortStringGrid& g = *Frame.SGMonth;
    EXPECT_EQ(g.GetCells(1, 5), "1,600.0");
    // 1600 + 17 + 3: the heater energy is in the total although this group has no heater column.
    // Row 5 is April.
    EXPECT_EQ(g.GetCells(3, 5), "1,620.0");
    EXPECT_EQ(g.GetCells(4, 5), "1,100.0");
    EXPECT_EQ(g.GetCells(6, 5), "1,110.0");
    EXPECT_EQ(g.GetCells(3, 14), kWhText(12 * 1620.0));
}

TEST_F(MonthTable, AResultsListFromJulyFillsJulyToJune)
{
    ReplayedYear y(stOneStage, "Wrapped");
    TvbkSystemResultsStoreList results(7);
    for (int k = 7; k <= 18; ++k) {
        // Counts 13 to 18 fold back to calendar months 1 to 6, which index the arrays and are what
        // CurMonth returns.
        const int m = k > 12 ? k - 12 : k;
        ASSERT_EQ(results.CurMonth(), m);
        results.MonthResult().EMonthComp[m] = 100.0 * m * kWh;
        results.MonthResult().EMonthCondPump[m] = m * kWh;
        results.IncMonth();
    }
    ASSERT_EQ(results.FirstMonth(), 7);
    ASSERT_EQ(results.LastMonth(), 18);
    Frame.Clear();
    Frame.InitSimulation();
    // This overload takes the system and a results list separately, so y supplies only the system
    // and its own results are not used.
    Frame.FillTable(y.System(), results, 0);
    Frame.DoneSimulation();
    const TvbkSortStringGrid& g = *Frame.SGMonth;
    const std::vector<std::string> rows = {"",        "Month",    "July",     "August", "September", "October",
                                           "November", "December", "January",  "February", "March", "April",
                                           "May",      "June",     "Total",    "Average"};
    EXPECT_EQ(Column(g, 0), rows);
    for (int row = 2; row <= 13; ++row) {
        // Rows 2 to 7 are July to December, rows 8 to 13 January to June: row 7 gives 12, row 8
        // gives 1.
        const int m = row <= 7 ? row + 5 : row - 7;
        EXPECT_EQ(g.GetCells(1, row), kWhText(100.0 * m)) << row;
        EXPECT_EQ(g.GetCells(2, row), kWhText(m)) << row;
        EXPECT_EQ(g.GetCells(3, row), kWhText(101.0 * m)) << row;
    }
    // 100 m + m per month over all twelve: 101 * 78 = 7878, and 656.5 on average.
    EXPECT_EQ(g.GetCells(3, 14), kWhText(101.0 * 78));
    EXPECT_EQ(g.GetCells(3, 15), kWhText(101.0 * 78 / 12));
}

TEST_F(MonthTable, ExportWritesTheTableToAWorkbook)
{
    Frame.resize(900, 500);
    Frame.show();
    // The frame has to be on screen before the screenshot and the real mouse click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    ReplayedYear pack(stOneStage, "Pack");
    ReplayedYear hp(stOneStageHP, "Heat pump");
    Heater(hp);
    Months(pack, 0.0);
    Months(hp, 50.0);
    Run({{&pack, 0}, {&hp, 1}});
    QApplication::processEvents();
    testsupport::SaveScreenshot(Frame, "two-systems");
    QTest::mouseClick(Frame.BtnExportTable, Qt::LeftButton);
    // Exactly one file must have reached the opener; the assertion also guards the front() that
    // follows.
    ASSERT_EQ(Opened.size(), 1u);
    const xlsxtest::Workbook book = xlsxtest::Read(Opened.front());
    ASSERT_EQ(book.Sheets.size(), 1u);
    const xlsxtest::Sheet& sheet = book.Sheets[0];
    // Sheet addresses count from A1, so grid column 1, row 0 is B1 and the heat pump's group at
    // column 4 starts at E1.
    EXPECT_EQ(sheet.Cells.at("B1").Text, "Pack");
    EXPECT_EQ(sheet.Cells.at("E1").Text, "Heat pump");
    // The names merged over their groups.
    EXPECT_NE(sheet.Xml.find("<mergeCell ref=\"B1:D1\""), std::string::npos) << sheet.Xml;
    // Four columns wide, one more than the pack, because of the heater column.
    EXPECT_NE(sheet.Xml.find("<mergeCell ref=\"E1:H1\""), std::string::npos);
    EXPECT_EQ(sheet.Cells.at("A16").Text, "Average");
    EXPECT_EQ(sheet.Cells.at("A15").Text, "Total");
}

}  // namespace
