// Helpers of the report tests: the memos and pictures of a page, fonts of
// the report styles, a report laid out with a footer reserve and a chart of
// a year's months.
#pragma once

#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "vbkReporting.CReportContent.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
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

// A grid of five systems with one fixed row and column; system 3's COP
// reads "=1+1".
inline void FillGrid(TvbkStringGrid& Grid)
{
    Grid.SetColCount(4);
    Grid.SetRowCount(6);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(1);
    const char* heads[] = {"System", "Cooling [kWh]", "Power [kWh]", "COP [-]"};
    for (int c = 0; c < 4; ++c) {
        Grid.SetCells(c, 0, heads[c]);
    }
    for (int r = 1; r < 6; ++r) {
        Grid.SetCells(0, r, "System " + std::to_string(r));
        Grid.SetCells(1, r, std::to_string(150000 + 1234 * r) + ".5");
        Grid.SetCells(2, r, std::to_string(50000 + 321 * r) + ".2");
        Grid.SetCells(3, r, r == 3 ? "=1+1" : "3.0" + std::to_string(r));
    }
}


inline QImage Logo()
{
    QImage logo(120, 48, QImage::Format_ARGB32);
    logo.fill(QColor(20, 70, 150));
    QPainter p(&logo);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("ZAV"));
    return logo;
}

// Title page, a portrait chapter with a table and a chart, a landscape
// chapter and a level-2 chapter: five pages.
inline void BuildFivePages(TReportContent& Content, TvbkStringGrid& Grid, TvbkChart& Chart)
{
    Content.TitlePage.Enabled = true;
    Content.TitlePage.Title = "Refrigeration plant Frankfurt";
    Content.TitlePage.TitleLine = true;
    Content.TitlePage.Subtitle.TextValueSeparator = tvsColon;
    Content.TitlePage.Subtitle.Add("Project", "Supermarket", "");
    Content.TitlePage.Subtitle.Add("Weather", "Frankfurt", "");
    Content.TitlePage.Subtitle.Add("Date", "17.12.2026", "");
    Content.TitlePage.TitleGraphic = tgChart;
    Content.TitlePage.Chart = &Chart;
    Content.Header.Enabled = true;
    Content.Header.AddText(1, "Refrigeration plant Frankfurt", taLeftJustify);
    Content.Header.Logo = Logo();
    Content.Header.DrawLine = true;
    Content.Footer.Enabled = true;
    Content.Footer.DrawLine = true;
    Content.Footer.PageNumber.Enabled = true;

    TReportChapter& results = Content.AddChapter(1, "Yearly results", porPortrait);
    results.AddParagraph("The table lists the energy of every system over the reference year.", 0);
    results.AddGrid(&Grid, taLeftJustify, false, "Table 1: yearly energy");
    results.AddChart(&Chart, "Figure 1: monthly energy");
    TReportChapter& hours = Content.AddChapter(1, "Hourly results", porLandscape);
    hours.AddChart(&Chart, "Figure 2: the hours of the year");
    TReportChapter& notes = Content.AddChapter(1, "Notes", porPortrait);
    notes.AddParagraph("Notes on the calculation.", 0);
    TReportChapter& more = Content.AddChapter(2, "Warnings", porCurrent);
    for (int i = 0; i < 40; ++i) {
        more.AddParagraph("Warning " + std::to_string(i + 1) + ": a load was not met in one hour.", 0);
    }
}

}  // namespace reporttest
