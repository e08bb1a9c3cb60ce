/*
 * Passes a year calculator's bar series requests on to a live chart, which owns the resulting
 * series.
 */
#include "UvbkChartMonthBars.h"

#include "CvbkChart.h"

void TvbkChartBarSeries::AddBar(double Value, const std::string& Label)
{
    Series.AddXY(Series.Count(), Value, QString::fromStdString(Label));
}

TvbkBarSeries* TvbkChartMonthBarChart::AddBarSeries(const TvbkBarSeriesStyle& Style)
{
    TvbkChartSeries* series = Chart.AddSeries(cskBar, QString::fromStdString(Style.Title));
    series->SetColor(Style.Color);
    series->SetStackGroup(Style.StackGroup);
    series->SetStacked(Style.Stacked);
    series->SetShowInLegend(Style.ShowInLegend);
    series->SetVertAxis(cvaLeft);
    // Held by unique_ptr, so the returned pointer survives growth of FSeries.
    FSeries.push_back(std::make_unique<TvbkChartBarSeries>(*series));
    return FSeries.back().get();
}
