// The summary, the month chart, the month table and the warnings tree of
// real years: the two example systems of the headless year run on the
// build's shipped data in its default weather (and the pack once more 8 K
// warmer, which warns), calculated by the year calculator into the month
// chart and shown by the summary grid frame, the month table and the
// warnings tree, against the month and year lines and the warnings per
// kind the headless program prints for the same systems.
#include "CvbkChart.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "CvbkCalcWarnings.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkSummaryResultsGrid.h"
#include "FvbkWarningResultsTree.h"
#include "SummaryTestHelpers.h"
#include "YearRun.h"
#include "YearTable.h"

#include "Zav.Base.MonthNames.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using summarytest::Cell;

const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;

// A month or the "Year" line of the program's table (kWh and hours).
struct PrintedLine {
    double Compressor = 0, FansAndPumps = 0, AuxiliaryHeater = 0, Total = 0, Cooling = 0;
    int UnmetHours = 0;
};

struct PrintedYear : PrintedLine {
    std::vector<PrintedLine> Months;
    // The warnings per kind, in the program's order and words.
    std::vector<std::pair<std::string, int>> Warnings;
};

// The program's lines "  <count>  <kind>" after "Warnings" (none for
// "Warnings    none").
std::vector<std::pair<std::string, int>> PrintedWarnings(std::istringstream& Lines)
{
    std::vector<std::pair<std::string, int>> kinds;
    std::string line;
    while (std::getline(Lines, line)) {
        if (line.rfind("Warnings", 0) != 0)
            continue;
        while (std::getline(Lines, line) && !line.empty()) {
            std::istringstream words(line);
            int count = 0;
            words >> count >> std::ws;
            std::string kind;
            std::getline(words, kind);
            EXPECT_FALSE(kind.empty()) << line;
            kinds.emplace_back(kind, count);
        }
        break;
    }
    return kinds;
}

PrintedYear Printed(const std::string& System, double Offset = 0.0)
{
    std::ostringstream out, err;
    const int rc = RunYearProgram({"--system", System, "--data", kData, "--offset", std::to_string(Offset)}, "",
                                  out, err);
    EXPECT_EQ(rc, 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    PrintedYear y;
    const auto read = [&](std::istringstream& Words, PrintedLine& L) {
        Words >> L.Compressor >> L.FansAndPumps >> L.AuxiliaryHeater >> L.Total >> L.Cooling >> L.UnmetHours;
        EXPECT_FALSE(Words.fail()) << line;
    };
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (y.Months.size() < 12 && first == ShortMonthName(static_cast<int>(y.Months.size()) + 1)) {
            read(words, y.Months.emplace_back());
            continue;
        }
        if (first != "Year")
            continue;
        read(words, y);
        EXPECT_EQ(y.Months.size(), 12u) << out.str();
        y.Warnings = PrintedWarnings(lines);
        return y;
    }
    ADD_FAILURE() << "no year line in\n" << out.str();
    return {};
}

// A summary figure as a number: the thousands separators dropped.
double Number(const std::string& Text)
{
    std::string digits;
    for (char c : Text)
        if (c != ',')
            digits += c;
    EXPECT_FALSE(digits.empty());
    return digits.empty() ? -1 : std::stod(digits);
}

struct Year {
    std::unique_ptr<TvbkPackSystem> System;
    std::unique_ptr<TvbkYearCalculator> Calc;
    PrintedYear Printed;
};

class SummaryOfShippedYears : public summarytest::SummaryTest {
protected:
    static void SetUpTestSuite()
    {
        InitUnitSystem();
        InitStandardDimValues();
        data = new TYearRunData;
        LoadYearRunData(kData, *data);
        SelectYearRunWeather(data->Weather, DefaultYearRunWeather);
        schedule = new TvbkRunSchedule;
        schedule->DefaultSchedule();
        years = new std::map<std::string, Year>;
        // One run of both into the month chart, as the main window runs them.
        chart = new TFrameMonthResultsChart;
        chart->Clear();
        chart->InitSimulation();
        const char* const names[] = {"r744-booster", "r404a-mt"};
        for (const char* name : names) {
            Year& y = (*years)[name];
            y.System = MakeExampleSystem(name, data->Compressors);
            y.Calc = std::make_unique<TvbkYearCalculator>(*y.System, *schedule, 1, 12);
            chart->SetLastRun(name == names[1]);
            y.Calc->SetOnMonthReady([](TvbkYearCalculator* Sender) { chart->MonthResult(Sender); });
            y.Calc->CalcSystem(data->Weather, 0.0, &chart->BarChart(), nullptr, nullptr);
            y.Printed = Printed(name);
        }
        chart->DoneSimulation();
        // The pack 8 K warmer, outside the chart.
        Year& warm = (*years)[kWarm];
        warm.System = MakeExampleSystem("r404a-mt", data->Compressors);
        warm.System->SetSystemName("R404A warm");
        warm.Calc = std::make_unique<TvbkYearCalculator>(*warm.System, *schedule, 1, 12);
        warm.Calc->CalcSystem(data->Weather, 8.0, nullptr, nullptr, nullptr);
        warm.Printed = Printed("r404a-mt", 8.0);
    }
    static void TearDownTestSuite()
    {
        delete chart;
        delete years;
        delete schedule;
        delete data;
    }

    // The frame after a run of these systems, the first the reference.
    void Summarise(const std::vector<std::string>& Names)
    {
        std::vector<TvbkPackSystem*> systems;
        for (const std::string& n : Names)
            systems.push_back(years->at(n).System.get());
        Frame.Clear();
        Frame.InitSimulation(systems);
        Frame.SetReferenceSystem(years->at(Names[0]).Calc.get(), 0);
        for (int i = 0; i < static_cast<int>(Names.size()); ++i)
            Frame.FillSummary(*years->at(Names[static_cast<size_t>(i)]).Calc, i, true);
        Frame.DoneSimulation();
    }

    static constexpr const char* kWarm = "r404a-mt +8 K";
    static TYearRunData* data;
    static TvbkRunSchedule* schedule;
    static std::map<std::string, Year>* years;
    static TFrameMonthResultsChart* chart;
    TFrameSummaryResultsGrid Frame;
};

TYearRunData* SummaryOfShippedYears::data = nullptr;
TvbkRunSchedule* SummaryOfShippedYears::schedule = nullptr;
std::map<std::string, Year>* SummaryOfShippedYears::years = nullptr;
TFrameMonthResultsChart* SummaryOfShippedYears::chart = nullptr;

TEST_F(SummaryOfShippedYears, TheBoosterAndThePackShowThePrintedYear)
{
    for (const std::string& name : {std::string("r744-booster"), std::string("r404a-mt")})
        ASSERT_TRUE(years->at(name).Calc->Done()) << name;
    // Both in one run: the two-stage layout.
    Summarise({"r744-booster", "r404a-mt"});
    const TvbkStringGrid& g = *Frame.SGSummary;
    for (int col = 1; col <= 2; ++col) {
        const PrintedYear& p = years->at(col == 1 ? "r744-booster" : "r404a-mt").Printed;
        SCOPED_TRACE(g.GetCells(col, 0));
        EXPECT_NEAR(Number(Cell(g, col, "Total energy consumption", "    Total [kWh]:")), p.Total, 1.0);
        EXPECT_NEAR(Number(Cell(g, col, "Compressor energy consumption", "    Total [kWh]:")), p.Compressor,
                    1.0);
        EXPECT_NEAR(Number(Cell(g, col, "Pumps and fans energy consumption", "    Total [kWh]:")),
                    p.FansAndPumps, 1.0);
        EXPECT_NEAR(Number(Cell(g, col, "Energy delivered", "    Total [kWh]:")), p.Cooling, 1.0);
    }
    const PrintedYear& booster = years->at("r744-booster").Printed;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f%%", 100.0 * (8760 - booster.UnmetHours) / 8760.0);
    EXPECT_EQ(Cell(g, 1, "Load fulfilment in % of time", "    Total:"), time);
    // The booster's stages add up to its totals.
    EXPECT_NEAR(Number(Cell(g, 1, "Total energy consumption", "    LT [kWh]:")) +
                    Number(Cell(g, 1, "Total energy consumption", "    MT [kWh]:")),
                booster.Total, 2.0);
    // The pack has no LT stage; the reference reads "-" in its savings.
    EXPECT_EQ(Cell(g, 2, "Total energy consumption", "    LT [kWh]:"), "");
    EXPECT_EQ(Cell(g, 1, "Savings", "    Yearly energy savings [kWh]:"), "-");
    const PrintedYear& pack = years->at("r404a-mt").Printed;
    EXPECT_NEAR(Number(Cell(g, 2, "Savings", "    Yearly energy savings [kWh]:")), booster.Total - pack.Total,
                1.0);

    // The pack alone: the one-stage layout.
    Summarise({"r404a-mt"});
    EXPECT_NEAR(Number(Cell(g, 1, "Energy consumption", "    Total [kWh]:")), pack.Total, 1.0);
    EXPECT_NEAR(Number(Cell(g, 1, "Energy consumption", "    Compressor [kWh]:")), pack.Compressor, 1.0);
    EXPECT_NEAR(Number(Cell(g, 1, "Energy consumption", "    Pumps and fans [kWh]:")), pack.FansAndPumps,
                1.0);
    char packTime[32];
    std::snprintf(packTime, sizeof packTime, "%.1f%%", 100.0 * (8760 - pack.UnmetHours) / 8760.0);
    EXPECT_EQ(Cell(g, 1, "Load fulfilment", "    % of time:"), packTime);
}

TEST_F(SummaryOfShippedYears, TheMonthChartShowsThePrintedMonths)
{
    TvbkChart& c = *chart->MonthChart;
    // Booster: compressor and fans and pumps; the pack the same; no heater.
    ASSERT_EQ(c.SeriesCount(), 5);
    for (const auto& [system, name] : {std::pair<std::string, std::string>{"r744-booster", "R744 booster"},
                                       {"r404a-mt", "R404A"}}) {
        const PrintedYear& p = years->at(system).Printed;
        ASSERT_EQ(p.Months.size(), 12u);
        std::vector<TvbkChartSeries*> own;
        for (int i = 0; i < c.SeriesCount(); ++i) {
            if (c.Series(i)->Title().startsWith(QString::fromStdString(years->at(system).System->SystemName())))
                own.push_back(c.Series(i));
        }
        ASSERT_EQ(own.size(), 2u) << name;
        ASSERT_TRUE(own[0]->Title().endsWith("Compressor"));
        ASSERT_TRUE(own[1]->Title().endsWith("Fans and pumps"));
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(system + " month " + std::to_string(m + 1));
            ASSERT_EQ(own[0]->Count(), 12);
            EXPECT_NEAR(own[0]->YValue(m), p.Months[static_cast<size_t>(m)].Compressor, 0.05);
            EXPECT_NEAR(own[1]->YValue(m), p.Months[static_cast<size_t>(m)].FansAndPumps, 0.05);
            EXPECT_EQ(own[0]->Label(m).toStdString(), ShortMonthName(m + 1));
        }
    }
    // The temperature line is the pack's, the last of the run.
    ASSERT_NE(chart->TAmbSeries(), nullptr);
    EXPECT_EQ(chart->TAmbSeries()->Count(), 12);
    EXPECT_TRUE(chart->TAmbSeries()->OnChart());
}

TEST_F(SummaryOfShippedYears, TheMonthTableShowsThePrintedMonths)
{
    const std::vector<std::string> names = {"r744-booster", "r404a-mt", kWarm};
    TFrameMonthResultsTable table;
    table.Clear();
    table.InitSimulation();
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        table.FillTable(*years->at(names[static_cast<size_t>(i)]).Calc, i);
    table.DoneSimulation();
    const TvbkSortStringGrid& g = *table.SGMonth;
    // No heater anywhere: compressor, fans and pumps, total per system.
    ASSERT_EQ(g.ColCount(), 1 + 3 * 3);
    ASSERT_EQ(g.RowCount(), 16);
    for (int s = 0; s < 3; ++s) {
        const Year& y = years->at(names[static_cast<size_t>(s)]);
        const int col = 1 + 3 * s;
        SCOPED_TRACE(names[static_cast<size_t>(s)]);
        EXPECT_EQ(g.GetCells(col, 0), y.System->SystemName());
        for (int m = 1; m <= 12; ++m) {
            const PrintedLine& p = y.Printed.Months[static_cast<size_t>(m - 1)];
            SCOPED_TRACE("month " + std::to_string(m));
            EXPECT_NEAR(Number(g.GetCells(col, m + 1)), p.Compressor, 0.05);
            EXPECT_NEAR(Number(g.GetCells(col + 1, m + 1)), p.FansAndPumps, 0.05);
            EXPECT_NEAR(Number(g.GetCells(col + 2, m + 1)), p.Total, 0.05);
        }
        EXPECT_NEAR(Number(g.GetCells(col, 14)), y.Printed.Compressor, 0.05);
        EXPECT_NEAR(Number(g.GetCells(col + 1, 14)), y.Printed.FansAndPumps, 0.05);
        EXPECT_NEAR(Number(g.GetCells(col + 2, 14)), y.Printed.Total, 0.05);
        EXPECT_NEAR(Number(g.GetCells(col + 2, 15)), y.Printed.Total / 12, 0.05);
    }
}

// The program's words for a kind of warning.
std::string PrintedKind(TvbkCalculateWarning Kind)
{
    TvbkCalcWarningList one;
    one.Add(std::make_unique<TvbkCalcWarning>(Kind, 2007, 1, 1, 1, false));
    const auto named = WarningsPerKind(one);
    return named.size() == 1 ? named.front().first : std::string();
}

TEST_F(SummaryOfShippedYears, TheWarningsTreeCountsThePrintedWarnings)
{
    TFrameWarningResultsTree tree;
    tree.InitSimulation();
    // A system adds a node exactly when the program printed warnings for it.
    EXPECT_EQ(tree.AddWarnings(*years->at("r744-booster").Calc, 0, false),
              !years->at("r744-booster").Printed.Warnings.empty());
    EXPECT_EQ(tree.AddWarnings(*years->at("r404a-mt").Calc, 1, false),
              !years->at("r404a-mt").Printed.Warnings.empty());
    const Year& warm = years->at(kWarm);
    ASSERT_FALSE(warm.Printed.Warnings.empty());
    ASSERT_TRUE(tree.AddWarnings(*warm.Calc, 2, false));
    // The warm pack is the last system node; the ones before it are those
    // with printed warnings.
    const int before = (years->at("r744-booster").Printed.Warnings.empty() ? 0 : 1) +
                       (years->at("r404a-mt").Printed.Warnings.empty() ? 0 : 1);
    ASSERT_EQ(tree.TVWarnings->topLevelItemCount(), before + 1);
    const QTreeWidgetItem* system = tree.TVWarnings->topLevelItem(before);
    EXPECT_EQ(system->text(0).toStdString(), "R404A warm");

    // Per kind node: its leaves (the warned hours) and the month nodes.
    std::vector<std::pair<std::string, int>> shown;
    int leaves = 0;
    for (int k = 0; k < system->childCount(); ++k) {
        const QTreeWidgetItem* kind = system->child(k);
        ASSERT_GT(kind->childCount(), 0);
        EXPECT_EQ(TFrameWarningResultsTree::NodeCount(kind), kind->childCount());
        int hours = 0;
        for (int m = 0; m < kind->childCount(); ++m) {
            const QTreeWidgetItem* month = kind->child(m);
            EXPECT_EQ(TFrameWarningResultsTree::NodeCount(month), month->childCount());
            EXPECT_TRUE(month->text(0).endsWith(QString(" (%1)").arg(month->childCount())));
            hours += month->childCount();
        }
        EXPECT_TRUE(kind->text(0).endsWith(QString(" (%1)").arg(kind->childCount()))) << kind->text(0).toStdString();
        const TvbkCalcWarning* first = TFrameWarningResultsTree::NodeWarning(kind->child(0)->child(0));
        ASSERT_NE(first, nullptr);
        shown.emplace_back(PrintedKind(first->CalcWarning), hours);
        leaves += hours;
    }
    EXPECT_EQ(shown, warm.Printed.Warnings);
    // Every printed warning has its copy.
    int printed = 0;
    for (const auto& [name, y] : *years)
        for (const auto& [kind, count] : y.Printed.Warnings)
            printed += count;
    EXPECT_EQ(tree.WarningCopyCount(), printed);
    EXPECT_LE(leaves, printed);
}

}  // namespace
