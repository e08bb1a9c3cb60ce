// The strip under the hourly charts that picks their time window: four
// radio buttons choose one day, week, month or the whole year, a track bar
// (one position per hour of 2007, 0 .. 8759) slides the window through the
// year, and two labels show its start and end. The window goes onto the
// bottom axis of up to two target charts, whose plot areas the strip can
// line up. The year is 2007: 39083 is 2007-01-01 00:00, 39448 2008-01-01
// (day serials). A target chart destroyed before the strip is dropped.
// Main thread only.
#pragma once

#include "CvbkChart.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QRadioButton;
class QSlider;

class TvbkYearChartAxisControl : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TvbkYearChartAxisControl* Sender)>;

    explicit TvbkYearChartAxisControl(QWidget* Owner = nullptr);
    ~TvbkYearChartAxisControl() override;

    // The window's width in days: 1, 7, 31 or 365. Setting another width
    // checks its button (none for other values) and applies the window.
    int PlotTimeSpan();
    void SetPlotTimeSpan(int Value);
    TDateTime StartTime();
    TDateTime EndTime();
    // (StartTime - 39083) x 24 + 1, at least 1; (EndTime - 39083) x 24,
    // 1 .. 8760; both rounded.
    int StartTimeAsHourOfYear();
    int EndTimeAsHourOfYear();

    TvbkChart* TargetChart1() const { return FTargetChart1; }
    void SetTargetChart1(TvbkChart* Value) { FTargetChart1 = Value; }
    TvbkChart* TargetChart2() const { return FTargetChart2; }
    void SetTargetChart2(TvbkChart* Value) { FTargetChart2 = Value; }

    bool SyncronizeChartMargins = false;
    bool ShowStartAndEndDates() const { return FShowStartAndEndDates; }
    void SetShowStartAndEndDates(bool Value);
    // The format of the two dates (Qt date-time format; after creation the
    // day, month and year with the user's date separator).
    QString TimeFormat;

    // The text before the buttons ("Horizontal axis time span:").
    QString Caption() const;
    void SetCaption(const QString& Value);

    // Advances the window: 12 hours for a day, 24 for a week, 168 for a
    // month; the year stays.
    void Move();
    // Lines up the plot areas of both target charts (only with both): the
    // same left and right edges, the smaller margin on each side 5 pixels.
    void UpdateChartMargins();
    // The window applied again, as a move of the track bar does.
    void ApplyWindow() { TrackBar1Change(); }

    // After every application of the window.
    TNotifyEvent OnChange;
    // After a radio button changed the width.
    TNotifyEvent OnPeriodChange;

    QSlider* TrackBar1;
    QLabel* Label1;
    QRadioButton* DayRadioButton;
    QRadioButton* WeekRadioButton;
    QRadioButton* MonthRadioButton;
    QRadioButton* YearRadioButton;
    QLabel* StartLabel;
    QLabel* EndLabel;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Initialise();
    void DayRadioButtonClick();
    void TrackBar1Change();
    void Arrange();
    void ApplyToChart(TvbkChart& Chart);

    int FPlotTimeSpan = 0;
    TDateTime FStartTime = 0.0;
    TDateTime FEndTime = 0.0;
    bool FShowStartAndEndDates = true;
    QString FStartTimeCaption;
    QString FEndTimeCaption;
    bool FIsInitialized = false;
    QPointer<TvbkChart> FTargetChart1;
    QPointer<TvbkChart> FTargetChart2;
};
