// A yearly profile of one-minute intervals in a chart: its 525 600 points set
// in one call, and the chart drawn with them.
#ifdef QUELVOR_BENCH_GUI

#include "CvbkChart.h"

#include "BenchQtApplication.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Times two steps on a chart with one step-line series: replacing its 525600 points, and drawing
// it to an 800 by 500 image with the points already set. Both benchmarks build the arrays and the
// chart before their loop, so neither cost is counted.
struct YearOfMinutes {
    YearOfMinutes() : x(Count), y(Count)
    {
        for (int i = 0; i < Count; ++i) {
            x[static_cast<std::size_t>(i)] = i * 60.0;
            // Swings between 10 and 90; one period takes 2 pi / 0.0002, about 31416 samples or
            // 21.8 days.
            y[static_cast<std::size_t>(i)] = 50.0 + 40.0 * std::sin(i * 2.0e-4);
        }
    }
    static constexpr int Count = 525600;
    std::vector<double> x;
    std::vector<double> y;
};

void BM_ChartSetYearOfMinutes(benchmark::State& state)
{
    EnsureBenchApplication();
    const YearOfMinutes year;
    TvbkChart chart;
    TvbkChartSeries* series = chart.AddSeries(cskStepLine, "Profile value");
    for (auto _ : state) {
        series->SetPoints(year.x, year.y);
        benchmark::DoNotOptimize(series->Count());
    }
    state.SetItemsProcessed(state.iterations() * YearOfMinutes::Count);
}
BENCHMARK(BM_ChartSetYearOfMinutes)->Unit(benchmark::kMillisecond);

void BM_ChartRenderYearOfMinutes(benchmark::State& state)
{
    EnsureBenchApplication();
    const YearOfMinutes year;
    TvbkChart chart;
    chart.AddSeries(cskStepLine, "Profile value")->SetPoints(year.x, year.y);
    // 525600 minutes times 60 give 31536000, so the fixed range covers the whole profile, whose
    // last point lies at 31535940.
    chart.BottomAxis().SetMinMax(0.0, 31536000.0);
    for (auto _ : state) {
        const QImage image = chart.ToImage(QSize(800, 500));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChartRenderYearOfMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
