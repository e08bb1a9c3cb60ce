/*
 * Shows the hourly curves of a run in a chart, with a tree beside it for choosing which of them
 * are visible. AddWeatherCurves, FillSysCurves and CreateBSimCurves create hidden series and enter
 * them under categories in the tree; a selection there leads to SelectionChanged, which rescales
 * both vertical axes and sets the time axis for the chosen period. A curve's tag carries its kind
 * of value and supplies the unit for captions and export. The visible curves and the time window
 * can be stored in a report plot and brought back from it, and the chart can be lent to another
 * parent widget for a while. Loaded creates the tree handler that nearly everything here relies
 * on, so it has to run before any other use.
 */
#include "FvbkPlotResultsChart.h"

#include "CvbkBSimFile.h"
#include "CvbkChart.h"
#include "CvbkChartTreeHandler.h"
#include "CvbkMessageService.h"
#include "CvbkPanel.h"
#include "CvbkProfileStore.h"
#include "CvbkReportPlot.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "CvbkYearCalculator.h"
#include "DvbkPlotHelp.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkSystemCurves.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ConvUtils.h"
#include "vbkChartUtils.h"
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include <QEvent>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <QStandardItem>

#include <algorithm>
#include <filesystem>

namespace {

// The start of the weather curves' time axis, counted in days.
constexpr double Jan1 = 39083.0;

// A hidden curve of the frame: left axis, width 2, the next colour.
TvbkChartSeries* NewCurve(TvbkChart& Chart, const QString& Title, int Tag, TvbkChartVertAxis Axis = cvaLeft)
{
    TvbkChartSeries* s = Chart.AddSeries(cskLine, Title);
    s->SetVertAxis(Axis);
    s->SetShowInLegend(true);
    s->SetPenWidth(2);
    // The colour comes from a running palette, so the order in which curves are created decides
    // their colours.
    s->SetColor(GetNextColor());
    // Curves start hidden and appear when they are ticked in the tree.
    s->SetActive(false);
    s->SetTag(Tag);
    return s;
}

// The unit of a curve's values by its tag, in brackets; empty for the
// weather curves and the columns of load files.
QString UnitOfCurve(const TvbkChartSeries& S)
{
    // The two special tags are tested first, because the general case below reads any positive tag
    // as a TConvType.
    if (S.Tag() == vbkTagDimensionless)
        return QStringLiteral("[-]");
    if (S.Tag() == vbkTagPerformance)
        return "[" + QString::fromStdString(COPUnitStr()) + "]";
    if (S.Tag() > 0)
        return QString::fromStdString(ConvTypeToUnitStr(static_cast<TConvType>(S.Tag()), true));
    return {};
}

}  // namespace

TFramePlotResultsChart::TFramePlotResultsChart(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FramePlotResultsChart"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(11);
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    PanelPlotCurves = new TvbkPanel(Splitter1);
    PanelPlotCurves->setObjectName(QStringLiteral("PanelPlotCurves"));
    auto* left = new QVBoxLayout(PanelPlotCurves);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    Panel9 = new TvbkPanel(PanelPlotCurves);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(36);
    auto* top = new QHBoxLayout(Panel9);
    top->setContentsMargins(4, 4, 4, 4);
    BtnSelAllCurves = new QPushButton(Panel9);
    BtnSelAllCurves->setObjectName(QStringLiteral("BtnSelAllCurves"));
    BtnDeSelAllCurves = new QPushButton(Panel9);
    BtnDeSelAllCurves->setObjectName(QStringLiteral("BtnDeSelAllCurves"));
    top->addWidget(BtnSelAllCurves);
    top->addWidget(BtnDeSelAllCurves);
    top->addStretch(1);
    left->addWidget(Panel9);
    VSTCurves = new QTreeView(PanelPlotCurves);
    VSTCurves->setObjectName(QStringLiteral("VSTCurves"));
    left->addWidget(VSTCurves, 1);
    PanelAddToRep = new TvbkPanel(PanelPlotCurves);
    PanelAddToRep->setObjectName(QStringLiteral("PanelAddToRep"));
    PanelAddToRep->setFixedHeight(33);
    auto* bottom = new QHBoxLayout(PanelAddToRep);
    bottom->setContentsMargins(4, 4, 4, 4);
    BtnHelp = new QPushButton(PanelAddToRep);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnAddPlotToReport = new QPushButton(PanelAddToRep);
    BtnAddPlotToReport->setObjectName(QStringLiteral("BtnAddPlotToReport"));
    bottom->addWidget(BtnHelp);
    bottom->addWidget(BtnAddPlotToReport, 1);
    left->addWidget(PanelAddToRep);

    PanelPlots = new TvbkPanel(Splitter1);
    PanelPlots->setObjectName(QStringLiteral("PanelPlots"));
    auto* right = new QVBoxLayout(PanelPlots);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    ChartCurves = new TvbkChart(PanelPlots);
    ChartCurves->setObjectName(QStringLiteral("ChartCurves"));
    right->addWidget(ChartCurves, 1);
    YCACPlot = new TvbkYearChartAxisControl(PanelPlots);
    YCACPlot->setObjectName(QStringLiteral("YCACPlot"));
    YCACPlot->setFixedHeight(50);
    right->addWidget(YCACPlot);
    BtnExportResults = new QPushButton(YCACPlot);
    BtnExportResults->setObjectName(QStringLiteral("BtnExportResults"));
    // The export button lies on the strip without a layout, so eventFilter has to move it whenever
    // the strip changes its width.
    YCACPlot->installEventFilter(this);
    Splitter1->addWidget(PanelPlotCurves);
    Splitter1->addWidget(PanelPlots);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({261, 600});

    ChartCurves->BottomAxis().SetDateTime(true);
    ChartCurves->BottomAxis().SetTitle(vbkTranslate("Time"));
    // Steps on a date axis are in days, so this is one label every two hours.
    ChartCurves->BottomAxis().SetIncrement(1.0 / 12.0);
    ChartCurves->SetLegendVisible(false);

    // The handler is looked up at the click and not here, as Loaded creates it only at the end of
    // the constructor.
    connect(BtnSelAllCurves, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { FChartTreeHandler->SelectAll(); }));
    connect(BtnDeSelAllCurves, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { FChartTreeHandler->DeSelectAll(); }));
    connect(BtnAddPlotToReport, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) {
                if (FOnAddPlotToReport)
                    FOnAddPlotToReport(this);
            }));
    connect(BtnHelp, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnHelpClick(); }));
    connect(BtnExportResults, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnExportResultsClick(); }));
    Loaded();
}

TFramePlotResultsChart::~TFramePlotResultsChart()
{
    // A chart still lent out would stay behind with its other parent. Taking it back first lets it
    // be destroyed with this frame's own panels.
    ResetPlotParent();
}

void TFramePlotResultsChart::Loaded()
{
    BtnSelAllCurves->setText(vbkTranslate("Select all"));
    BtnDeSelAllCurves->setText(vbkTranslate("Deselect all"));
    BtnHelp->setText(vbkTranslate("Help..."));
    BtnAddPlotToReport->setText(vbkTranslate("Add current plot to report"));
    BtnExportResults->setText(vbkTranslate("Export results..."));
    // PlaceExportButton works from the button's width, which must fit the translated text first.
    BtnExportResults->adjustSize();
    FChartTreeHandler = std::make_unique<TvbkChartTreeHandler>();
    FChartTreeHandler->SetTreeAndChart(VSTCurves, ChartCurves);
    // The curve names in full: the column is as wide as the longest, and
    // the tree scrolls sideways where the panel is narrower.
    VSTCurves->setTextElideMode(Qt::ElideNone);
    VSTCurves->header()->setStretchLastSection(false);
    VSTCurves->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    VSTCurves->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FChartTreeHandler->OnSelectionChanged = [this](TvbkChartTreeHandler*) { SelectionChanged(); };
    // Exported columns get the unit appended to the series title; curves without a unit keep the
    // bare title.
    FChartTreeHandler->OnGetSeriesTitleForExport = [](TvbkChartTreeHandler*, TvbkChartSeries* S, QString& Title) {
        const QString unit = UnitOfCurve(*S);
        if (!unit.isEmpty())
            Title += " " + unit;
    };
    // The tree shows the glossary's long name instead of the series title, which itself stays
    // unchanged.
    FChartTreeHandler->OnGetSeriesCaption = [](TvbkChartTreeHandler*, TvbkChartSeries* S, QString& Caption) {
        Caption = PlotCurveCaption(S->Title(), UnitOfCurve(*S));
    };
    YCACPlot->SetTargetChart1(ChartCurves);
    YCACPlot->SyncronizeChartMargins = false;
    YCACPlot->SetCaption(vbkTranslate("Horizontal axis time span:"));
    YCACPlot->SetShowStartAndEndDates(true);
    YCACPlot->TimeFormat = QStringLiteral("dd/MM");
    // Bound before the click below, so that a period change raised by the click already reaches
    // PeriodChange.
    YCACPlot->OnPeriodChange = [this](TvbkYearChartAxisControl*) { PeriodChange(); };
    YCACPlot->YearRadioButton->click();
    Clear();
}

bool TFramePlotResultsChart::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == YCACPlot && Event->type() == QEvent::Resize)
        vbkEventBoundary(this, [this] { PlaceExportButton(); });
    // The event is passed on, so the strip still handles its own resizing.
    return QWidget::eventFilter(Watched, Event);
}

void TFramePlotResultsChart::PlaceExportButton()
{
    // Anchored to the top right of the strip, in its row of buttons.
    BtnExportResults->move(YCACPlot->width() - BtnExportResults->width() - 4, 23);
}

void TFramePlotResultsChart::SetOnAddPlotToReport(TNotifyEvent Value)
{
    FOnAddPlotToReport = std::move(Value);
    // Without a handler the whole bottom panel disappears, and the Help button with it.
    PanelAddToRep->setVisible(static_cast<bool>(FOnAddPlotToReport));
}

void TFramePlotResultsChart::Clear()
{
    FChartTreeHandler->Clear();
    TvbkChart& c = *ChartCurves;
    c.BottomAxis().SetDateTimeFormat(QStringLiteral("dd-MM"));
    c.SetTitle(QString());
    c.RightAxis().SetMaximumOffset(10);
    c.RightAxis().SetMinimumOffset(10);
    c.RightAxis().SetGridVisible(false);
    c.LeftAxis().SetTitle(vbkTranslate("Q,W,T,P..."));
    c.RightAxis().SetTitle(vbkTranslate("eta_is, eta_vol, COP, COSP, EER, EERS"));
}

// Adds the five weather curves for the 8760 hours of a year. DTAmb shifts the four temperature
// curves alike, but not the relative humidity.
void TFramePlotResultsChart::AddWeatherCurves(double DTAmb, const TvbkWeatherDataHolder& WeatherDataHolder)
{
    FChartTreeHandler->AddCategory(vbkTranslate("Weather data"));
    const QString prefix = vbkTranslate("Weather data") + ".";
    // The order has to match the indexes of y filled below.
    const char* const names[] = {"Tdry", "Twb", "RH", "TDayMean", "Tground"};
    std::vector<double> x(8760);
    std::vector<std::vector<double>> y(5, std::vector<double>(8760));
    // Degrees Celsius become kelvin before the unit conversion: 10 with a shift of 2 gives 285.15
    // K.
    const auto temperature = [DTAmb](double C) { return TemperatureFromSI(C + DTAmb + 273.15); };
    const TWeatherDataProperty& dry = WeatherDataHolder.TemperatureArray();
    for (int i = 1; i <= 8760; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // Each value sits in the middle of its hour, 1/48 of a day after the start: hour 1 at
        // 00:30 of the first day, hour 25 at 00:30 of the second.
        x[k] = Jan1 + (i - 1) / 24.0 + 1.0 / 48.0;
        y[0][k] = temperature(WeatherDataHolder.Temperature(i));
        y[1][k] = temperature(WeatherDataHolder.WetBulb(i));
        y[2][k] = WeatherDataHolder.RH(i);
        // Integer division turns the hour into a day number from 1: hours 1 to 24 give day 1, hour
        // 25 gives day 2 and hour 8760 gives day 365. The curve is therefore a staircase with 24
        // equal values per day.
        y[3][k] = temperature(dry.GetDayMeanValue((i - 1) / 24 + 1));
        y[4][k] = temperature(WeatherDataHolder.Ground(i));
    }
    for (std::size_t n = 0; n < 5; ++n) {
        TvbkChartSeries* s = NewCurve(*ChartCurves, prefix + names[n], vbkTagWeather);
        s->SetPoints(x, y[n]);
        FChartTreeHandler->AddSeries(s);
    }
}

void TFramePlotResultsChart::FillSysCurves(int SysIdx, const TvbkYearCalculator& SysCalc, bool PlotStairs,
                                           bool IncludeScheduledOffHours)
{
    FillSysCurves(SysIdx, SysCalc.System().SystemName(),
                  SystemCurves(SysCalc, PlotStairs, IncludeScheduledOffHours));
}

void TFramePlotResultsChart::FillSysCurves(int SysIdx, const std::string& SystemName, TvbkSysCurves&& curves)
{
    // Without MT curves the system gets no category at all, and the hour count of an earlier
    // system stays in place.
    if (curves.MT.empty())
        return;
    const auto add = [&](std::vector<TvbkSysCurve>& Stage) {
        // Runs once per stage, ahead of the colours that NewCurve takes for its curves.
        UpdateColorIndex(SysIdx);
        for (TvbkSysCurve& c : Stage) {
            TvbkChartSeries* s = NewCurve(*ChartCurves, c.Title, c.Tag, c.Axis);
            // The points are moved out, so the caller's curves are used up afterwards.
            s->SetPoints(std::move(c.Points));
            FChartTreeHandler->AddSeries(s);
        }
    };
    QStandardItem* system =
        FChartTreeHandler->AddCategory(QString::fromStdString(SystemName));
    // AddSeries is given no parent, so the curves belong to the heading added last. Each
    // subcategory must therefore be added directly before its own curves. A system without an LT
    // stage has its curves straight under its name.
    if (curves.HasLT) {
        FChartTreeHandler->AddSubCategory(system, QStringLiteral("LT"));
        add(curves.LT);
        FChartTreeHandler->AddSubCategory(system, QStringLiteral("MT"));
    }
    add(curves.MT);
    // Kept for the export. With several systems the last one filled decides.
    FNumHourResults = curves.NumHours;
}

void TFramePlotResultsChart::CreateBSimCurves(const TvbkRunSchedule& Schedule, bool IncludeScheduledOffHours,
                                              TvbkProfileStore& ProfileStore, const std::string& FileName)
{
    TvbkBSimFile& file = ProfileStore.BSimFile();
    // Columns already held by the profile store are used again without reading the file; FileName
    // then only supplies the category's name.
    if (file.Count() == 0) {
        // Only a regular file: a folder, a device or nothing adds nothing.
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing.
        if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec))
            return;
        file.Load(FileName);
    }
    // Loading can still yield no columns, and an empty category is not wanted in the tree.
    if (file.Count() == 0)
        return;
    // The file name without folder and extension: "loads/shop.txt" gives "shop".
    const QString category = QString::fromStdString(std::filesystem::path(FileName).stem().string());
    FChartTreeHandler->AddCategory(category);
    for (int c = 0; c < file.Count(); ++c) {
        const TvbkBSimValue& column = *file.GetItem(c);
        // Tag 0 means no unit is known, so the caption and the export show none.
        TvbkChartSeries* s = NewCurve(*ChartCurves, category + "." + QString::fromStdString(column.ValueName), 0);
        std::vector<double> x, y;
        // Stops at the shorter of the column and the common time list, so neither is read past its
        // end.
        for (int j = 0; j < column.NumValues() && j < static_cast<int>(file.BSimTime.size()); ++j) {
            const TDateTime t = file.BSimTime[static_cast<std::size_t>(j)];
            // Hours in which the schedule is off are left out altogether rather than set to zero,
            // so the curve has fewer points than the column.
            if (!IncludeScheduledOffHours && !Schedule.IsRunning(t))
                continue;
            x.push_back(t);
            y.push_back(column.GetValues(j));
        }
        s->SetPoints(x, y);
        FChartTreeHandler->AddSeries(s);
    }
}

// Runs after a change of the ticked curves. The axes are fitted first, then PeriodChange sets the
// label step again.
void TFramePlotResultsChart::SelectionChanged()
{
    ScaleAxisToSeries(*ChartCurves, true);
    ScaleAxisToSeries(*ChartCurves, false);
    PeriodChange();
}

void TFramePlotResultsChart::PeriodChange()
{
    TvbkChartAxis& axis = ChartCurves->BottomAxis();
    // The format for the long periods; the spans of 1 and 7 days replace it below to show the time
    // of day as well.
    axis.SetDateTimeFormat(QStringLiteral("dd-MM"));
    // The steps are in days: two hours for a day, one day for a week, three days for a month and
    // thirty for longer spans.
    switch (YCACPlot->PlotTimeSpan()) {
    case 1:
        axis.SetIncrement(1.0 / 12.0);
        axis.SetDateTimeFormat(QStringLiteral("dd-MM hh:nn"));
        break;
    case 7:
        axis.SetIncrement(1.0);
        axis.SetDateTimeFormat(QStringLiteral("dd-MM hh"));
        break;
    case 31: axis.SetIncrement(3.0); break;
    default: axis.SetIncrement(30.0); break;
    }
}

void TFramePlotResultsChart::BtnExportResultsClick()
{
    if (ChartCurves->SeriesCount() == 0)
        return;
    TvbkSaveDialog dialog(this);
    dialog.Filter = vbkTranslate("Comma-separated text file").toStdString() + " (*.csv)|*.csv";
    dialog.DefaultExt = "csv";
    dialog.OverwritePrompt = true;
    if (!dialog.Execute())
        return;
    try {
        FChartTreeHandler->ExportCurves(dialog.FileName, true, vbkTagWeather, FNumHourResults);
    } catch (const EInOutError&) {
        vbkShowWarning(this, vbkTranslate("The file could not be opened, it may be locked by another program"));
    }
}

void TFramePlotResultsChart::BtnHelpClick()
{
    TPlotHelpDlg* help = PlotHelpDlg();
    // The button works as a switch: a second click hides the help again.
    help->setVisible(!help->isVisible());
}

// Stores each visible curve together with the time window and label step the chart shows now. The
// curves are stored as pointers to the chart's own series, which RepPlotToChart later looks for.
void TFramePlotResultsChart::FillReportPlot(TvbkReportPlot& AReportPlot)
{
    const TvbkChartAxis& axis = ChartCurves->BottomAxis();
    for (int i = 0; i < ChartCurves->SeriesCount(); ++i) {
        TvbkChartSeries* s = ChartCurves->Series(i);
        if (s->Active())
            AReportPlot.AddCurve(s, axis.Minimum(), axis.Maximum(), axis.Increment());
    }
}

void TFramePlotResultsChart::RepPlotToChart(const TvbkReportPlot& AReportPlot)
{
    const std::vector<TvbkChartSeries*>& shown = AReportPlot.Curves();
    for (int i = 0; i < ChartCurves->SeriesCount(); ++i) {
        TvbkChartSeries* s = ChartCurves->Series(i);
        // Curves are compared by pointer, so a stored plot finds its curves only while the chart
        // still holds the same series objects. Those not in the plot are hidden.
        s->SetActive(std::find(shown.begin(), shown.end(), s) != shown.end());
    }
    ScaleAxisToSeries(*ChartCurves, true);
    ScaleAxisToSeries(*ChartCurves, false);
    TvbkChartAxis& axis = ChartCurves->BottomAxis();
    // An empty or reversed window is ignored and the axis keeps its present range.
    if (AReportPlot.XMin() < AReportPlot.XMax()) {
        axis.SetAutomatic(false);
        // The limit that widens the range is set first, so the minimum never passes the maximum in
        // between. Going from 10..20 to 30..40 the maximum moves first, giving 10..40; going to
        // 0..5 the minimum moves first, giving 0..20.
        if (AReportPlot.XMin() > axis.Minimum()) {
            axis.SetMaximum(AReportPlot.XMax());
            axis.SetMinimum(AReportPlot.XMin());
        } else {
            axis.SetMinimum(AReportPlot.XMin());
            axis.SetMaximum(AReportPlot.XMax());
        }
    }
    if (AReportPlot.XIncr() >= 0.0)
        axis.SetIncrement(AReportPlot.XIncr());
    FChartTreeHandler->UpdateCheckState();
    // The step as the definition has it (the tree's update set it from the
    // period choice).
    if (AReportPlot.XIncr() >= 0.0)
        axis.SetIncrement(AReportPlot.XIncr());
}

// Lends the chart to another widget, for which ResetPlotParent is the way back. A parent with a
// layout takes the chart into it; otherwise the chart is sized once to the parent's present area
// and does not follow later changes.
void TFramePlotResultsChart::ChangePlotParent(QWidget* NewParent)
{
    if (NewParent == nullptr)
        return;
    ChartCurves->setParent(NewParent);
    if (NewParent->layout() != nullptr)
        NewParent->layout()->addWidget(ChartCurves);
    else
        ChartCurves->setGeometry(NewParent->rect());
    // Qt hides a widget when its parent changes, so it has to be shown again.
    ChartCurves->show();
}

void TFramePlotResultsChart::ResetPlotParent()
{
    // Nothing to do when the chart is at home, which makes repeated calls harmless, the one in the
    // destructor included.
    if (ChartCurves->parentWidget() == PanelPlots)
        return;
    ChartCurves->setParent(PanelPlots);
    // Position 0 puts the chart back above the period strip, with the same stretch as in the
    // constructor.
    static_cast<QVBoxLayout*>(PanelPlots->layout())->insertWidget(0, ChartCurves, 1);
    ChartCurves->show();
}

void TFramePlotResultsChart::UpdateTrackBar()
{
    YCACPlot->ApplyWindow();
}

void TFramePlotResultsChart::CopyChart(bool ScaleFonts)
{
    static_cast<void>(ScaleFonts);
    FChartTreeHandler->CopyChart(true);
}

QString PlotCurveCaption(const QString& Title, const QString& UnitOfValues)
{
    // Keeps the part after the last dot. Without a dot lastIndexOf gives -1, so the copy starts at
    // 0 and takes the whole title.
    QString symbol = Title.mid(Title.lastIndexOf(QLatin1Char('.')) + 1);
    if (symbol.endsWith(QLatin1String("_LT")) || symbol.endsWith(QLatin1String("_MT")))
        symbol.chop(3);
    QString marks;
    static const QRegularExpression numbered(QStringLiteral("^CompCap_(it_)?(\\d+)$"));
    // Numbered compressors share one glossary line, and their number goes into the marks:
    // "CompCap_it_2" looks up "CompCap_i" and adds " (IT) 2", while "CompCap_3" adds just " 3".
    if (const QRegularExpressionMatch m = numbered.match(symbol); m.hasMatch()) {
        symbol = QStringLiteral("CompCap_i");
        if (!m.captured(1).isEmpty())
            marks += QStringLiteral(" (IT)");
        marks += " " + m.captured(2);
    } else if (symbol.endsWith(QLatin1String("_it"))) {
        // A symbol such as "X_it" is looked up as "X" and marked with " (IT)".
        symbol.chop(3);
        marks += QStringLiteral(" (IT)");
    }
    // The curves named apart from their glossary line.
    static const std::pair<const char*, const char*> aliases[] = {
        {"Qe_del_only", "Qe_del_only_MT"}, {"PLift_VEJ", "PLift_ge"}, {"Entrain_VEJ", "r_ge"}};
    // No replacement is itself a name in the list, so at most one applies. "Qe_del_only" gets back
    // the "_MT" ending that was cut off above, because its glossary line has it.
    for (const auto& [curve, glossary] : aliases)
        if (symbol == QLatin1String(curve))
            symbol = QLatin1String(glossary);
    QString longName, unit;
    if (!PlotGlossaryEntry(symbol, longName, unit)) {
        // A symbol the glossary does not know shows the full title. The marks are dropped, since
        // the title still contains what they were taken from.
        longName = Title;
        marks.clear();
    }
    // The glossary's unit has priority; the unit derived from the tag only fills a gap.
    if (unit.isEmpty())
        unit = UnitOfValues;
    QString caption = longName + marks;
    if (!unit.isEmpty())
        caption += " " + unit;
    return caption;
}

