// The "Plots" tab: the hourly curves of a yearly run over 2007 (five
// weather curves, every system's hourly states, the columns of
// building-simulation load files) in a check-box tree beside the chart,
// the time window under it, the export of the shown system curves to a
// tab-separated file, the view added to the report as a report plot
// definition, and the curve glossary. The report page borrows the chart
// (ChangePlotParent, ResetPlotParent). Main thread only.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QSplitter;
class QTreeView;
class TvbkChart;
class TvbkChartTreeHandler;
class TvbkPanel;
class TvbkProfileStore;
class TvbkReportPlot;
class TvbkRunSchedule;
class TvbkWeatherDataHolder;
class TvbkYearCalculator;
class TvbkYearChartAxisControl;
struct TvbkSysCurves;

class TFramePlotResultsChart : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TFramePlotResultsChart* Sender)>;

    explicit TFramePlotResultsChart(QWidget* AOwner = nullptr);
    ~TFramePlotResultsChart() override;

    // Every curve and node gone; the axes titled for a new run.
    void Clear();
    // "Weather data": Tdry, Twb, RH, TDayMean, Tground of the holder's year,
    // the temperatures raised by DTAmb (K), at the middle of each hour.
    void AddWeatherCurves(double DTAmb, const TvbkWeatherDataHolder& WeatherDataHolder);
    // One system's curves under its name (nothing for an empty store).
    void FillSysCurves(int SysIdx, const TvbkYearCalculator& SysCalc, bool PlotStairs, bool IncludeScheduledOffHours);
    // The same from the curves SystemCurves made of the system's year (on
    // any thread), under the system's name; their points are taken over.
    void FillSysCurves(int SysIdx, const std::string& SystemName, TvbkSysCurves&& Curves);
    // The columns of the store's building-simulation file (loaded from
    // FileName when it holds none and FileName is a regular file), hours
    // outside the schedule left out unless included.
    void CreateBSimCurves(const TvbkRunSchedule& Schedule, bool IncludeScheduledOffHours, TvbkProfileStore& ProfileStore,
                          const std::string& FileName);

    // The bottom axis' range and step and the shown curves into a
    // definition, and a definition back onto the chart.
    void FillReportPlot(TvbkReportPlot& AReportPlot);
    void RepPlotToChart(const TvbkReportPlot& AReportPlot);
    // Moves ChartCurves into NewParent and back.
    void ChangePlotParent(QWidget* NewParent);
    void ResetPlotParent();
    // The time window applied again.
    void UpdateTrackBar();
    void CopyChart(bool ScaleFonts);

    // "Add current plot to report"; none hides both buttons of its panel.
    const TNotifyEvent& OnAddPlotToReport() const { return FOnAddPlotToReport; }
    void SetOnAddPlotToReport(TNotifyEvent Value);

    int NumHourResults() const { return FNumHourResults; }
    TvbkChartTreeHandler& ChartTreeHandler() const { return *FChartTreeHandler; }

    TvbkPanel* PanelPlotCurves;
    TvbkPanel* Panel9;
    QPushButton* BtnSelAllCurves;
    QPushButton* BtnDeSelAllCurves;
    QTreeView* VSTCurves;
    TvbkPanel* PanelAddToRep;
    QPushButton* BtnHelp;
    QPushButton* BtnAddPlotToReport;
    QSplitter* Splitter1;
    TvbkPanel* PanelPlots;
    TvbkChart* ChartCurves;
    TvbkYearChartAxisControl* YCACPlot;
    QPushButton* BtnExportResults;

private:
    void Loaded();
    void SelectionChanged();
    void PeriodChange();
    void BtnExportResultsClick();
    void BtnHelpClick();
    void PlaceExportButton();

    std::unique_ptr<TvbkChartTreeHandler> FChartTreeHandler;
    TNotifyEvent FOnAddPlotToReport;
    int FNumHourResults = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The caption of a curve in the tree: the glossary's explanation of the
// curve's symbol (the title after its last "."; a stage's "_LT" or "_MT",
// a parallel pack's "_it" and a compressor's number are marked after it)
// and its unit, the glossary's or else UnitOfValues ("[kW]", may be
// empty). A curve whose symbol the glossary does not list keeps its title.
QString PlotCurveCaption(const QString& Title, const QString& UnitOfValues);

