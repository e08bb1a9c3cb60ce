// The report plot definitions: a project without them, a save and load
// through the binary ini container, binding to a chart's curves by title
// (twice, case, vanished titles) and counts from project files that do
// not fit.
#include "CvbkChart.h"
#include "CvbkReportPlot.h"
#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Titles(const TvbkReportPlot& Plot)
{
    std::vector<std::string> t;
    for (const TvbkChartSeries* s : Plot.Curves())
        t.push_back(s->Title().toStdString());
    return t;
}

TEST(ReportPlot, SavedDefinitionsLoadAndBindAgainByTitle)
{
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "project.ini").string();
    TvbkChart chart;
    TvbkChartSeries* tdry = chart.AddSeries(cskLine, "Weather data.Tdry");
    TvbkChartSeries* wcomp = chart.AddSeries(cskLine, "Pack.WComp [kW]");
    chart.AddSeries(cskLine, "Pack.Qe [kW]");

    {
        TvbkBinaryIniFile ini(file, false);
        TvbkReportPlotList none;
        none.Load(ini, "RepPlots");
        EXPECT_EQ(none.Count(), 0);

        TvbkReportPlotList list;
        auto plot = std::make_unique<TvbkReportPlot>();
        plot->AddCurve(wcomp, 39090.0, 39097.0, 1.0);
        plot->AddCurve(tdry);
        EXPECT_EQ(plot->XMin(), 39090.0);
        EXPECT_EQ(plot->Count(), 2);
        list.Add(std::move(plot));
        auto empty = std::make_unique<TvbkReportPlot>();
        empty->AddCurve(tdry, 39083.0, 39448.0, 30.0);
        list.Add(std::move(empty));
        list.Save(ini, "RepPlots");
        ini.UpdateFile();
    }

    TvbkBinaryIniFile ini(file, false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    EXPECT_EQ(ini.ReadInteger("RepPlots", "NumPlots", -1), 2);
    TvbkReportPlotList list;
    list.Load(ini, "RepPlots");
    ASSERT_EQ(list.Count(), 2);
    TvbkReportPlot& p = list.Items(0);
    EXPECT_EQ(p.CurveNames(), (std::vector<std::string>{"Pack.WComp [kW]", "Weather data.Tdry"}));
    EXPECT_EQ(p.XMin(), 39090.0);
    EXPECT_EQ(p.XMax(), 39097.0);
    EXPECT_EQ(p.XIncr(), 1.0);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(list.Items(1).XIncr(), 30.0);

    // A new calculation: the curves made anew, bound by title twice.
    chart.ClearSeries();
    chart.AddSeries(cskLine, "Pack.Qe [kW]");
    TvbkChartSeries* wcomp2 = chart.AddSeries(cskLine, "Pack.WComp [kW]");
    TvbkChartSeries* tdry2 = chart.AddSeries(cskLine, "Weather data.Tdry");
    list.UpdateCurves(chart);
    list.UpdateCurves(chart);
    EXPECT_EQ(p.Curves(), (std::vector<TvbkChartSeries*>{wcomp2, tdry2}));
    EXPECT_EQ(p.CurveNames().size(), 2u);

    // A copy keeps titles, curves and axis values.
    TvbkReportPlotList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0).Curves(), p.Curves());
    EXPECT_EQ(copy.Items(1).XMax(), 39448.0);
    EXPECT_THROW(copy.Items(2), EListError);
}

TEST(ReportPlot, CaseVanishedTitlesAndCountsThatDoNotFit)
{
    TvbkChart chart;
    TvbkChartSeries* first = chart.AddSeries(cskLine, "Pack.TAMB");
    chart.AddSeries(cskLine, "pack.tamb");
    TvbkReportPlot plot;
    plot.AddCurve(chart.AddSeries(cskLine, "PACK.Tamb"), 1.0, 2.0, 0.5);
    plot.AddCurve(chart.AddSeries(cskLine, "Gone"));
    chart.ClearSeries();
    first = chart.AddSeries(cskLine, "Pack.TAMB");
    chart.AddSeries(cskLine, "pack.tamb");
    plot.UpdateCurves(SeriesByTitle(chart));
    // Only the first of two titles equal but for case binds; the vanished
    // one is dropped and the axis values stay.
    ASSERT_EQ(plot.Count(), 1);
    EXPECT_EQ(plot.Curves().front(), first);
    EXPECT_EQ(Titles(plot), (std::vector<std::string>{"Pack.TAMB"}));
    chart.ClearSeries();
    plot.UpdateCurves(SeriesByTitle(chart));
    EXPECT_EQ(plot.Count(), 0);
    EXPECT_EQ(plot.XMin(), 1.0);
    EXPECT_EQ(plot.XMax(), 2.0);
    EXPECT_EQ(plot.XIncr(), 0.5);

    // Counts from a project file: negative loads none; a missing section
    // ends the list.
    testsupport::TempDir dir;
    TvbkBinaryIniFile ini((dir.path() / "p.ini").string(), false);
    ini.WriteInteger("RepPlots", "NumPlots", -3);
    TvbkReportPlotList list;
    list.Load(ini, "RepPlots");
    EXPECT_EQ(list.Count(), 0);
    ini.WriteInteger("RepPlots", "NumPlots", 1000000000);
    TvbkStringList names;
    names.Add("A");
    ini.WriteStringList("RepPlots_0", "CurveNames", names);
    ini.WriteFloat("RepPlots_1", "XMin", 4.0);
    ini.WriteFloat("RepPlots_3", "XMin", 5.0);
    list.Load(ini, "RepPlots");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).CurveNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(list.Items(1).XMin(), 4.0);
    EXPECT_TRUE(list.Items(1).CurveNames().empty());
}

}  // namespace
