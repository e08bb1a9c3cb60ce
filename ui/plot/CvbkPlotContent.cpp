/*
 * Keeps FCurves on the collection in use; FOwnCurves holds it too when it is the content's own,
 * else is null.
 */
#include "CvbkPlotContent.h"

TvbkPlotContent::TvbkPlotContent(TvbkPlotTarget* AParent)
    : PlotSettings(AParent), FOwnCurves(std::make_unique<TvbkCurves>()), FCurves(FOwnCurves.get())
{
}

void TvbkPlotContent::SetCurves(TvbkCurves* ACurves)
{
    // Without this check, passing the own collection would free it below and leave FCurves
    // dangling.
    if (ACurves == FCurves) {
        return;
    }
    if (ACurves == nullptr) {
        FOwnCurves = std::make_unique<TvbkCurves>();
        FCurves = FOwnCurves.get();
        return;
    }
    FOwnCurves.reset();
    FCurves = ACurves;
}
