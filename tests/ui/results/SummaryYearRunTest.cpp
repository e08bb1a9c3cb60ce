// The summary and the month chart of real years: the two example systems
// of the headless year run on the build's shipped data in its default
// weather, calculated by the year calculator into the month chart and
// shown by the summary grid frame, against the month and year lines the
// headless program prints for the same systems.
#include "CvbkChart.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "SummaryTestHelpers.h"
#include "YearRun.h"

#include "Zav.Base.MonthNames.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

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
};

PrintedYear Printed(const std::string& System)
{
    std::ostringstream out, err;
    const int rc = RunYearProgram({"--system", System, "--data", kData}, "", out, err);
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

}  // namespace
