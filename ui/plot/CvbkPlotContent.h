// What a plot stores, apart from the widget that shows it: the curve
// collection, the free texts, the logo block and the title row, the plot
// and print settings and the two axes. A plot surface owns one content
// object; a load can fill a fresh one and swap it in whole, so that a
// failed load leaves the plot as it was.
//
// The collection is the content's own unless another one was handed in
// (ExternalSet): that one belongs to its giver and is never freed here.
#pragma once

#include "CvbkCurves.h"
#include "CvbkLogLinAxis.h"
#include "CvbkLogolist.h"
#include "CvbkPlotSettings.h"
#include "CvbkPrintSettings.h"
#include "CvbkTextList.h"

#include <memory>

class TvbkPlotContent {
public:
    // AParent: the surface the settings belong to.
    explicit TvbkPlotContent(TvbkPlotTarget* AParent);
    TvbkPlotContent(const TvbkPlotContent&) = delete;
    TvbkPlotContent& operator=(const TvbkPlotContent&) = delete;

    TvbkCurves& Curves() { return *FCurves; }
    const TvbkCurves& Curves() const { return *FCurves; }
    // Adopts ACurves without owning it (nullptr: a fresh own collection);
    // an own collection before it is freed.
    void SetCurves(TvbkCurves* ACurves);
    bool ExternalSet() const { return FOwnCurves == nullptr; }

    TvbkTextList TheTexts;
    TvbkLogoList FLogoLines;
    TvbkLogoList FTitleLines;
    TvbkPrintSettings FPrintSettings;
    TvbkPlotSettings PlotSettings;
    TvbkLogLinAxis FXAxis{0};
    TvbkLogLinAxis FYAxis{1};

private:
    std::unique_ptr<TvbkCurves> FOwnCurves;
    TvbkCurves* FCurves = nullptr;
};
