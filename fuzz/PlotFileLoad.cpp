// Fuzzes the readers of plot files (".plt" records and ".pls" settings
// files): any byte sequence either loads or is refused, never crashes,
// hangs or allocates beyond its input. What loads is painted on a recording
// canvas, saved, and read back to the same bytes. The readers build a
// content object of their own, which a plot takes over only when the whole
// file was read (the plot file tests hold a plot to that): a refused input
// gives no object here.
#include "CvbkPlotContent.h"
#include "PlotTestTarget.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string PlotBytes(const TvbkPlotContent& C, bool Settings, const std::vector<double>& Extra)
{
    std::ostringstream out(std::ios::binary);
    if (Settings) {
        C.WriteSettingsFile(out, 1, Extra);
    } else {
        C.WritePlotFile(out, 1);
    }
    return out.str();
}

// The surface's painting order on the test target, whose geometry the
// loaded settings and axes give (its size and conversion factor its own, as
// a surface measures them).
void Paint(plottest::TTestTarget& T, TvbkPlotContent& C)
{
    T.Settings.Assign(C.PlotSettings);
    T.XAx.Assign(C.FXAxis);
    T.YAx.Assign(C.FYAxis);
    T.SetConvFactor({4, 4});
    T.Settings.SetDrawArea(MakeDrawArea(T.H, T.W));
    T.LimitsFromAxes();
    try {
        T.Settings.DrawPlotBackGround(T.Recorder);
        T.XAx.DrawAxis(T.Recorder, T, T.Settings);
        T.YAx.DrawAxis(T.Recorder, T, T.Settings);
        T.LimitsFromAxes();
        C.Curves().DrawCurves(T, T.Recorder, T.Scale());
        C.Curves().WriteLabels(T, false);
        C.Curves().DisplayCurveNames(T, T.Recorder);
        C.FLogoLines.DrawLogo(T, T.Recorder);
        C.FTitleLines.DrawTitle(T, T.Recorder);
        C.TheTexts.WriteText(T.Recorder, T.Scale());
    } catch (const std::exception&) {
        // A plot that cannot be drawn (a range no pixel holds) reports it.
    }
    T.Recorder.Calls.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    plottest::TTestTarget target(400, 300);

    for (bool settings : {false, true}) {
        std::istringstream in(input, std::ios::binary);
        std::vector<double> extra(settings ? 3 : 0, 0.0);
        std::unique_ptr<TvbkPlotContent> loaded;
        try {
            loaded = settings ? TvbkPlotContent::ReadSettingsFile(&target, in, 1, extra)
                              : TvbkPlotContent::ReadPlotFile(&target, in, 1);
        } catch (const std::exception&) {
            // Too short for header and identifier: the caller's error.
        }
        if (!loaded) {
            continue;
        }
        Paint(target, *loaded);
        const std::string saved = PlotBytes(*loaded, settings, extra);
        std::istringstream again(saved, std::ios::binary);
        std::vector<double> extraAgain(extra.size(), 0.0);
        std::unique_ptr<TvbkPlotContent> reloaded = settings
                                                        ? TvbkPlotContent::ReadSettingsFile(&target, again, 1, extraAgain)
                                                        : TvbkPlotContent::ReadPlotFile(&target, again, 1);
        if (!reloaded || PlotBytes(*reloaded, settings, extraAgain) != saved) {
            std::abort();
        }
    }
    return 0;
}
