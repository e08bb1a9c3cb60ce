// Stands in for the live month chart of a yearly run: a chart that owns bar
// series and shows them stacked by group, one bar per month. The run asks it
// for new series and adds one bar per month to each; the series stay in the
// chart after the run.
#pragma once

#include "Zav.Base.FontData.h"

#include <string>

// How a new bar series looks: one colour for all its bars, marks hidden,
// on the left axis, stacked with the other series of its stack group, and
// shown in the legend.
struct TvbkBarSeriesStyle {
    std::string Title;
    TColor Color = 0;
    int StackGroup = 0;
    bool MarksVisible = false;
    bool Stacked = true;
    bool ShowInLegend = true;
};

class TvbkBarSeries {
public:
    virtual ~TvbkBarSeries() = default;
    // Appends one bar with its axis label in the series' own colour.
    virtual void AddBar(double Value, const std::string& Label) = 0;
};

class TvbkMonthBarChart {
public:
    virtual ~TvbkMonthBarChart() = default;
    // A new series owned by the chart and shown in it.
    virtual TvbkBarSeries* AddBarSeries(const TvbkBarSeriesStyle& Style) = 0;
};
