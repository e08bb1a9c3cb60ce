// The live month chart of a yearly run on a chart control: the bar series
// a year calculator asks for become bar series of the chart (marks hidden,
// on the left axis, stacked in their stack group, in the legend as asked),
// and each month's bar is the next category of its series, labelled with
// the month's name. The chart owns the series; the objects the calculator
// holds stand for them until Clear.
#pragma once

#include "Zav.Platform.MonthBarChart.h"

#include <memory>
#include <vector>

class TvbkChart;
class TvbkChartSeries;

class TvbkChartBarSeries : public TvbkBarSeries {
public:
    explicit TvbkChartBarSeries(TvbkChartSeries& ASeries) : Series(ASeries) {}
    // The next category's bar: x is the number of bars before it.
    void AddBar(double Value, const std::string& Label) override;

    TvbkChartSeries& Series;
};

class TvbkChartMonthBarChart : public TvbkMonthBarChart {
public:
    explicit TvbkChartMonthBarChart(TvbkChart& AChart) : Chart(AChart) {}

    TvbkBarSeries* AddBarSeries(const TvbkBarSeriesStyle& Style) override;
    // Forgets the series objects; the chart's series themselves are the
    // chart's (cleared with it).
    void Clear() { FSeries.clear(); }
    int Count() const { return static_cast<int>(FSeries.size()); }

    TvbkChart& Chart;

private:
    std::vector<std::unique_ptr<TvbkChartBarSeries>> FSeries;
};
