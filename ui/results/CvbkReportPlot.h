// The report plot definitions: one view of the hourly results chart for the
// printed report (the curves shown and the range and step of the time
// axis). Curves are remembered by their titles, because every calculation
// makes the chart's curves anew; after a calculation and after loading a
// project the definitions are bound again to the chart's curves by title.
// Stored in the project's binary ini container: "NumPlots" in the list's
// section, each definition in section + "_" + i ("CurveNames", "XMin",
// "XMax", "XIncr"); the curve references never. Main thread only.
#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkChart;
class TvbkChartSeries;

// The series of a chart by title, compared without regard to case; of two
// series with the same title only the first in chart order is listed.
using TvbkSeriesByTitle = std::map<QString, TvbkChartSeries*>;
TvbkSeriesByTitle SeriesByTitle(const TvbkChart& Chart);

class TvbkReportPlot {
public:
    TvbkReportPlot() = default;
    TvbkReportPlot(const TvbkReportPlot&) = delete;
    TvbkReportPlot& operator=(const TvbkReportPlot&) = delete;

    // The curves, titles and axis values of the other definition.
    void Assign(const TvbkReportPlot& AReportPlot);
    // The titles and axis values (missing keys: none, 0); the curves are
    // bound by UpdateCurves.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    // Appends the series and its title; the first form sets the axis values.
    void AddCurve(TvbkChartSeries* ASeries, double AXMin, double AXMax, double AXIncr);
    void AddCurve(TvbkChartSeries* ASeries);
    // The curves of SeriesList with the definition's titles, in its order;
    // titles without a series are dropped, the axis values stay.
    void UpdateCurves(const TvbkSeriesByTitle& SeriesList);

    int Count() const { return static_cast<int>(FCurves.size()); }
    const std::vector<TvbkChartSeries*>& Curves() const { return FCurves; }
    const std::vector<std::string>& CurveNames() const { return FCurveNames; }
    double XMin() const { return FXMin; }
    double XMax() const { return FXMax; }
    double XIncr() const { return FXIncr; }

private:
    std::vector<TvbkChartSeries*> FCurves;
    std::vector<std::string> FCurveNames;  // UTF-8
    double FXMin = 0.0;
    double FXMax = 0.0;
    double FXIncr = 0.0;
};

class TvbkReportPlotList {
public:
    TvbkReportPlotList() = default;
    TvbkReportPlotList(const TvbkReportPlotList&) = delete;
    TvbkReportPlotList& operator=(const TvbkReportPlotList&) = delete;

    // Copies of the other list's definitions.
    void Assign(const TvbkReportPlotList& AReportPlotList);
    // The definitions of the section: "NumPlots" of them (a negative count
    // none), stopping at the first missing section.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    // Binds every definition to the chart's curves.
    void UpdateCurves(const TvbkChart& AChart);

    int Add(std::unique_ptr<TvbkReportPlot> APlot);
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Index errors raise EListError.
    TvbkReportPlot& Items(int Index) const;

private:
    std::vector<std::unique_ptr<TvbkReportPlot>> FItems;
};
