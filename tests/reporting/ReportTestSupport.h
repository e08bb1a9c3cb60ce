// Helpers of the report tests: the memos and pictures of a page, fonts of
// the report styles, a report laid out with a footer reserve and a chart of
// a year's months.
#pragma once

#include "CvbkChart.h"
#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportPageHandler.h"

#include <cmath>
#include <string>
#include <vector>

namespace reporttest {

inline TFont StyleFont(int Index)
{
    TFont font;
    ApplyReportFontStyle(font, Index);
    return font;
}

inline std::vector<const TvbkMemoView*> Memos(const TvbkReportPage& Page)
{
    std::vector<const TvbkMemoView*> memos;
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* memo = dynamic_cast<const TvbkMemoView*>(&Page.Objects(i))) {
            memos.push_back(memo);
        }
    }
    return memos;
}

inline std::vector<const TvbkPictureView*> Pictures(const TvbkReportPage& Page)
{
    std::vector<const TvbkPictureView*> pictures;
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* picture = dynamic_cast<const TvbkPictureView*>(&Page.Objects(i))) {
            pictures.push_back(picture);
        }
    }
    return pictures;
}

// The lines of a memo's text (its line breaks).
inline std::vector<std::string> MemoLines(const TvbkMemoView& Memo)
{
    TvbkStringList lines;
    lines.SetText(Memo.Text);
    return lines.Lines();
}

// A footer reserve on every page, as the report document makes one: the
// bottom moves up by a line and 10 mm.
inline void ReserveFooter(TReportPageHandler& Handler)
{
    Handler.OnNewPage = [](TReportPageHandler&, bool, double&, double& YBottom) {
        YBottom -= LineHeight() + MmToUnits(10);
    };
}

// Cooling load and power input over the twelve months, with axis titles
// and the legend.
inline void FillMonthChart(TvbkChart& Chart)
{
    TvbkChartSeries* load = Chart.AddSeries(cskLine, "Cooling load");
    TvbkChartSeries* power = Chart.AddSeries(cskStepLine, "Power input");
    std::vector<double> x, y1, y2;
    for (int i = 1; i <= 12; ++i) {
        x.push_back(i);
        y1.push_back(80 + 40 * std::sin((i - 4) / 2.0));
        y2.push_back(25 + 12 * std::sin((i - 4) / 2.0));
    }
    load->SetPoints(x, y1);
    power->SetPoints(x, y2);
    Chart.BottomAxis().SetTitle("Month");
    Chart.LeftAxis().SetTitle("Energy [MWh]");
    Chart.SetLegendVisible(true);
}

}  // namespace reporttest
