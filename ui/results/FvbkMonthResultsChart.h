// The "Monthly energy consumption" page of the results: the chart of the
// monthly electric energy of every system of a run, which grows while the
// run goes on. Each system's year calculator draws its monthly bars into
// the chart (BarChart) and raises its month-ready event, bound to
// MonthResult, which adds the month's mean ambient temperature to a black
// line on the right axis (for the last system of the run only) and lets
// the window repaint. After the run a warning annotation can be shown
// above the bars, switched off and on by the button over the chart.
//
// The main window drives it: Clear, InitSimulation, per system LastRun and
// the system's year run, DoneSimulation, then AddWarning with the summary's
// warning text. Main thread only.
#pragma once

#include "UvbkChartMonthBars.h"

#include <QWidget>

#include <memory>
#include <string>

class QPushButton;
class TvbkChart;
class TvbkChartAnnotation;
class TvbkChartSeries;
class TvbkPanel;
class TvbkYearCalculator;

class TFrameMonthResultsChart : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMonthResultsChart(QWidget* AOwner = nullptr);
    ~TFrameMonthResultsChart() override;

    // Resets the chart before a run: no series, the axis titles in the
    // display units, the palette's further colours from the first again.
    void Clear();
    // Hides the warning.
    void InitSimulation();
    // The system now calculated is the run's last: true creates the
    // temperature line.
    bool LastRun() const { return FLastRun; }
    void SetLastRun(bool Value);
    bool ShowTAmb() const { return FShowTAmb; }
    void SetShowTAmb(bool Value) { FShowTAmb = Value; }
    // The handler of a year calculator's month-ready event.
    void MonthResult(TvbkYearCalculator* Sender);
    // The same for a month handed over after it ended: Month (1..12) with
    // its mean ambient temperature TAmb (K); the window is not repainted
    // here (the caller's event loop does that).
    void MonthResult(int Month, double TAmb);
    // Puts the temperature line on the chart and fits the right axis.
    void DoneSimulation();
    // Shows the warning annotation with WarnText.
    void AddWarning(const std::string& WarnText);

    // The chart the year calculators draw their bars into.
    TvbkMonthBarChart& BarChart() { return *FBarChart; }
    // The temperature line while it exists.
    TvbkChartSeries* TAmbSeries() const { return FTAmbSeries; }

    TvbkPanel* PanelChartWarn;
    QPushButton* BtnChartWarn;
    TvbkPanel* PanelChart;
    TvbkChart* MonthChart;
    TvbkChartAnnotation* ChartTool1;

private:
    void Loaded();
    void CreateTAmb();
    // The temperature line's point of Month (TAmb in K) in the last run.
    void AddMonthTAmb(int Month, double TAmb);
    void BtnChartWarnClick();
    void MonthChartDblClick();

    bool FShowTAmb = true;
    bool FLastRun = false;
    TvbkChartSeries* FTAmbSeries = nullptr;
    std::unique_ptr<TvbkChartMonthBarChart> FBarChart;
};
