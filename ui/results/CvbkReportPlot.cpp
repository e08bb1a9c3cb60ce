/*
 * Keeps report plot definitions usable across recalculations by holding each curve as a series
 * pointer and as a title. Load fills the titles alone, AddCurve appends to both lists, and
 * UpdateCurves rebuilds both by looking the titles up in the index made by SeriesByTitle. Save
 * writes titles, so a definition can be stored before it is bound. The pointers must be bound
 * again once the chart's series are replaced.
 */
#include "CvbkReportPlot.h"

#include "CvbkChart.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"

TvbkSeriesByTitle SeriesByTitle(const TvbkChart& Chart)
{
    TvbkSeriesByTitle list;
    for (int i = 0; i < Chart.SeriesCount(); ++i) {
        TvbkChartSeries* s = Chart.Series(i);
        // emplace leaves an existing key untouched, which lets the first of two equal titles win;
        // assigning by key would keep the last.
        list.emplace(s->Title().toCaseFolded(), s);
    }
    return list;
}

// ---------------------------------------------------------------------------

void TvbkReportPlot::Assign(const TvbkReportPlot& AReportPlot)
{
    if (&AReportPlot == this)
        return;
    FCurves = AReportPlot.FCurves;
    FCurveNames = AReportPlot.FCurveNames;
    FXMin = AReportPlot.FXMin;
    FXMax = AReportPlot.FXMax;
    FXIncr = AReportPlot.FXIncr;
}

void TvbkReportPlot::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkStringList names;
    AIni.ReadStringList(Section, "CurveNames", names);
    // FCurves is left alone, so Count() of a freshly loaded plot is 0 until UpdateCurves binds the
    // titles.
    FCurveNames = names.Lines();
    FXMin = AIni.ReadFloat(Section, "XMin", 0.0);
    FXMax = AIni.ReadFloat(Section, "XMax", 0.0);
    FXIncr = AIni.ReadFloat(Section, "XIncr", 0.0);
}

void TvbkReportPlot::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkStringList names;
    names.Lines() = FCurveNames;
    AIni.WriteStringList(Section, "CurveNames", names);
    AIni.WriteFloat(Section, "XMin", FXMin);
    AIni.WriteFloat(Section, "XMax", FXMax);
    AIni.WriteFloat(Section, "XIncr", FXIncr);
}

void TvbkReportPlot::AddCurve(TvbkChartSeries* ASeries, double AXMin, double AXMax, double AXIncr)
{
    AddCurve(ASeries);
    FXMin = AXMin;
    FXMax = AXMax;
    FXIncr = AXIncr;
}

void TvbkReportPlot::AddCurve(TvbkChartSeries* ASeries)
{
    FCurves.push_back(ASeries);
    // A null series adds an empty title, so each call still adds one element to both lists.
    FCurveNames.push_back(ASeries ? ASeries->Title().toStdString() : std::string());
}

void TvbkReportPlot::UpdateCurves(const TvbkSeriesByTitle& SeriesList)
{
    // Moved out first because AddCurve appends to FCurveNames while the loop runs. It stores the
    // series' own spelling: a saved "supply" that finds "Supply" becomes "Supply".
    const std::vector<std::string> titles = std::move(FCurveNames);
    FCurveNames.clear();
    FCurves.clear();
    for (const std::string& title : titles) {
        const auto found = SeriesList.find(QString::fromStdString(title).toCaseFolded());
        if (found != SeriesList.end())
            AddCurve(found->second);
    }
}

// ---------------------------------------------------------------------------

void TvbkReportPlotList::Assign(const TvbkReportPlotList& AReportPlotList)
{
    // Without this test a self-assignment would clear the very items it is about to copy.
    if (&AReportPlotList == this)
        return;
    FItems.clear();
    for (const auto& plot : AReportPlotList.FItems) {
        auto copy = std::make_unique<TvbkReportPlot>();
        copy->Assign(*plot);
        FItems.push_back(std::move(copy));
    }
}

void TvbkReportPlotList::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FItems.clear();
    const int count = AIni.ReadInteger(Section, "NumPlots", 0);
    for (int i = 0; i < count; ++i) {
        const std::string section = Section + "_" + std::to_string(i);
        // Numbering must have no gaps: with NumPlots 3 but only _0 and _2 present, one definition
        // is loaded.
        if (!AIni.SectionExists(section))
            break;
        auto plot = std::make_unique<TvbkReportPlot>();
        plot->Load(AIni, section);
        FItems.push_back(std::move(plot));
    }
}

void TvbkReportPlotList::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteInteger(Section, "NumPlots", Count());
    for (int i = 0; i < Count(); ++i)
        FItems[static_cast<std::size_t>(i)]->Save(AIni, Section + "_" + std::to_string(i));
}

void TvbkReportPlotList::UpdateCurves(const TvbkChart& AChart)
{
    const TvbkSeriesByTitle list = SeriesByTitle(AChart);
    for (int i = Count() - 1; i >= 0; --i)
        FItems[static_cast<std::size_t>(i)]->UpdateCurves(list);
}

int TvbkReportPlotList::Add(std::unique_ptr<TvbkReportPlot> APlot)
{
    FItems.push_back(std::move(APlot));
    return Count() - 1;
}

void TvbkReportPlotList::Delete(int Index)
{
    // Called just for its range check, so that a bad index raises EListError before the erase.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
}

TvbkReportPlot& TvbkReportPlotList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[static_cast<std::size_t>(Index)];
}
