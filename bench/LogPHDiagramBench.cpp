// The log p-h diagram: the four line generators of one fluid (goal: under
// 0.25 s a fluid on one core), and one paint of the R744 diagram of 900 x
// 600 pixels into a picture (goal: under 50 ms).
#ifdef QUELVOR_BENCH_RATING

#include "CLogPHCalculations.h"
#include "CRatingpoints.h"
#include "CRefrigWrapper.h"
#include "CvbkPlot.h"
#include "CvbkQPainterCanvas.h"
#include "FLogPHFrame.h"
#include "Zav.Pack.Properties.h"

#include "BenchQtApplication.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <string>

namespace {

// Only the four generators are timed; the refrigerant, the axis limits and the enthalpy range are
// set up once before the loop.
void BM_LogPHLines(benchmark::State& state, const std::string& RNumber)
{
    TRefrigerantWrapper w;
    TLogPH l(&w);
    // w receives its refrigerant only by way of l here, so this must precede InitDiagramVals and
    // the enthalpy calls on w.
    l.setRefrigerant(RNumber);
    const TInitDiagramVals vals = w.InitDiagramVals();
    // The right edge is vapour at the highest temperature and lowest pressure, the left edge
    // boiling liquid at that same pressure; degC, bar and kJ/kg are converted to and from SI, so 2
    // bar goes in as 2e5 Pa.
    double hmax = w.HTP(vals.TInitMax + 273.15, vals.PInitMin * 1e5, 1, -1) / 1000;
    double hmin = w.HBubP(vals.PInitMin * 1e5, -1, -1) / 1000;
    LogPHEnthalpyRange(hmin, hmax, vals.HInitStep);
    l.setPlotLimits(vals.PInitMin, vals.PInitMax, hmin, hmax, vals);
    std::size_t lines = 0;
    for (auto _ : state) {
        // Fresh lists on each pass keep the lines from piling up, so the counter reports one pass;
        // their allocation and release are timed too.
        TRecordList x, t, v, s;
        l.PlotEnvelope(x);
        l.PlotIsotherms(t);
        l.PlotIsochors(v);
        l.PlotIsentrops(s);
        lines = x.size() + t.size() + v.size() + s.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK_CAPTURE(BM_LogPHLines, R744, std::string("R744"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LogPHLines, R134a, std::string("R134a"))->Unit(benchmark::kMillisecond);

void BM_LogPHPaintR744(benchmark::State& state)
{
    // Qt needs its application object before the first widget, here the frame, is constructed.
    EnsureBenchApplication();
    // Declared before the frame, which is given its address, so it is destroyed after it.
    TRPResultList list;
    list.SystemType = stOneStageTrans;
    list.Properties().Pack().SetRNumber("R744");
    TLogPHFrame frame;
    frame.resize(900, 700);
    frame.show();
    TvbkPlotSurface& surface = *frame.Chart1->PlotSurface();
    frame.PlotDiagram(&list, 0);
    // Matches the surface to the image, since the frame itself is 100 pixels taller.
    surface.resize(900, 600);
    QImage image(900, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new QImage holds uninitialised pixels, and later passes would paint over the previous
        // picture; the fill counts in the time.
        image.fill(Qt::white);
        TvbkQPainterCanvas canvas(image);
        surface.PaintTo(canvas, dtFile);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LogPHPaintR744)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
