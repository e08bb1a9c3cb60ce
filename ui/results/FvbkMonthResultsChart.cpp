/*
 * Feeds a bar chart that fills up month by month while a run is still calculating. The year
 * calculators draw the bars through FBarChart into MonthChart, while the frame adds the ambient
 * temperature line, the axis titles and the warning annotation. The line is created by
 * SetLastRun(true), gets one point per month through AddMonthTAmb, and reaches the chart only in
 * DoneSimulation. Since the run occupies the main thread, the MonthResult overload taking a
 * calculator also pumps the event loop between months, with user input held back. Clear has to
 * come before a new run, because it drops the old series together with the pointer to the line.
 */
#include "FvbkMonthResultsChart.h"

#include "CvbkChart.h"
#include "CvbkPanel.h"
#include "CvbkYearCalculator.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkChartUtils.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// The chart's texts in Verdana.
void SetVerdana(TvbkChartFont& Font)
{
    QFont font = Font.Font();
    font.setFamily(QStringLiteral("Verdana"));
    Font.SetFont(font);
}

// Decides which events TInputHold takes aside. Whatever is not listed, such as paint, timer and
// resize events, falls to the default and is delivered as usual.
bool IsUserInput(QEvent::Type Type)
{
    switch (Type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
    }
}

// Holds back the user's input while pending messages are processed inside
// a calculation: input from the window system stays queued by the event
// loop, input already posted to a widget is taken aside and posted again
// afterwards, in its order, so it arrives once the calculation lets the
// main loop run.
class TInputHold : public QObject {
public:
    // A filter on the application object sees events before their receivers do, so one filter
    // covers the widgets of all windows.
    TInputHold() { QApplication::instance()->installEventFilter(this); }
    ~TInputHold() override
    {
        QApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : FHeld) {
            // The receiver may have been destroyed while messages were processed; its QPointer is
            // then null and the copy must be deleted here. Otherwise postEvent takes over
            // ownership of the copy.
            if (receiver) {
                QCoreApplication::postEvent(receiver.data(), event);
            } else {
                delete event;
            }
        }
    }
    // A copy would hold the same raw event pointers, and both destructors would post or delete
    // them.
    TInputHold(const TInputHold&) = delete;
    TInputHold& operator=(const TInputHold&) = delete;

protected:
    bool eventFilter(QObject* Receiver, QEvent* Event) override
    {
        if (!IsUserInput(Event->type()) || !Receiver->isWidgetType()) {
            return false;
        }
        // The event belongs to its sender and ends with this delivery, so a clone is kept.
        // Returning true stops the original from reaching the widget.
        FHeld.emplace_back(Receiver, Event->clone());
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, QEvent*>> FHeld;
};

}  // namespace

TFrameMonthResultsChart::TFrameMonthResultsChart(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrameMonthResultsChart"));
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    PanelChartWarn = new TvbkPanel(this);
    PanelChartWarn->setObjectName(QStringLiteral("PanelChartWarn"));
    PanelChartWarn->SetBevelOuter(TBevelCut::bvNone);
    PanelChartWarn->setFixedHeight(31);
    BtnChartWarn = new QPushButton(PanelChartWarn);
    BtnChartWarn->setObjectName(QStringLiteral("BtnChartWarn"));
    BtnChartWarn->setFixedSize(136, 25);
    BtnChartWarn->move(5, 3);
    PanelChartWarn->hide();
    frameLayout->addWidget(PanelChartWarn);

    PanelChart = new TvbkPanel(this);
    PanelChart->setObjectName(QStringLiteral("PanelChart"));
    PanelChart->SetBevelOuter(TBevelCut::bvNone);
    auto* chartLayout = new QVBoxLayout(PanelChart);
    chartLayout->setContentsMargins(5, 5, 5, 5);
    MonthChart = new TvbkChart(PanelChart);
    MonthChart->setObjectName(QStringLiteral("MonthChart"));
    chartLayout->addWidget(MonthChart);
    frameLayout->addWidget(PanelChart, 1);

    MonthChart->SetLegendVisible(true);
    MonthChart->SetLegendCheckBoxes(true);
    MonthChart->LeftAxis().SetTitle(Tr("Energy Consumption"));
    MonthChart->RightAxis().SetTitle(Tr("Mean ambient temperature"));
    // The right axis starts with a fixed range of 0 to 50, so it has a scale before any
    // temperature point exists. DoneSimulation fits it to the line.
    MonthChart->RightAxis().SetAutomatic(false);
    MonthChart->RightAxis().SetMinMax(0.0, 50.0);
    MonthChart->RightAxis().SetMinimumOffset(1);
    for (TvbkChartAxis* axis : {&MonthChart->BottomAxis(), &MonthChart->LeftAxis(), &MonthChart->RightAxis()}) {
        axis->SetGridVisible(false);
        SetVerdana(axis->LabelsFont());
        SetVerdana(axis->TitleFont());
    }
    for (TvbkChartFont* font : {&MonthChart->TitleFont(), &MonthChart->SubTitleFont(), &MonthChart->FootFont(),
                                &MonthChart->SubFootFont(), &MonthChart->LegendFont(),
                                &MonthChart->LegendTitleFont()}) {
        SetVerdana(*font);
    }
    ChartTool1 = MonthChart->AddAnnotation();
    ChartTool1->SetActive(false);
    SetVerdana(ChartTool1->Font());
    FBarChart = std::make_unique<TvbkChartMonthBarChart>(*MonthChart);

    connect(BtnChartWarn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnChartWarnClick(); }));
    MonthChart->OnDblClick = [this](TvbkChart*) { MonthChartDblClick(); };
    Loaded();
}

TFrameMonthResultsChart::~TFrameMonthResultsChart() = default;

void TFrameMonthResultsChart::Loaded()
{
    BtnChartWarn->setText(Tr("Hide warnings"));
}

void TFrameMonthResultsChart::Clear()
{
    ChartTool1->SetActive(false);
    PanelChartWarn->hide();
    FBarChart->Clear();
    MonthChart->ClearSeries();
    // The line went with the other series. A pointer left standing would make the next CreateTAmb
    // remove a series that no longer exists.
    FTAmbSeries = nullptr;
    // The units are read again on each Clear, so a unit changed since the last run shows up in
    // both axis titles.
    MonthChart->LeftAxis().SetTitle(Tr("Energy Consumption") + " [" +
                                    QString::fromStdString(ElectricEnergyUnitStr()) + "]");
    TvbkChartAxis& bottom = MonthChart->BottomAxis();
    bottom.SetMinimumOffset(0);
    bottom.SetMaximumOffset(0);
    MonthChart->SetTitle(QString());
    MonthChart->SetLegendVisible(true);
    MonthChart->RightAxis().SetGridVisible(false);
    MonthChart->RightAxis().SetTitle(Tr("Mean ambient temperature") + " [" +
                                     QString::fromStdString(TemperatureUnitStr()) + "]");
    ResetOtherColorIndex();
}

void TFrameMonthResultsChart::InitSimulation()
{
    ChartTool1->SetActive(false);
    // The text goes too, so that a warning of an earlier run cannot come back with the annotation.
    ChartTool1->SetText(QString());
    PanelChartWarn->hide();
}

// Must be called before the system's year run, as months reported while the flag is false add no
// point. Setting false leaves an existing line as it is.
void TFrameMonthResultsChart::SetLastRun(bool Value)
{
    FLastRun = Value;
    if (Value) {
        CreateTAmb();
    }
}

void TFrameMonthResultsChart::CreateTAmb()
{
    if (!FShowTAmb) {
        return;
    }
    // Setting the last run twice without a Clear in between replaces the line instead of adding a
    // second one to the legend.
    if (FTAmbSeries != nullptr) {
        MonthChart->RemoveSeries(FTAmbSeries);
    }
    // Off the chart until the run is done.
    FTAmbSeries = MonthChart->AddSeries(cskLine, Tr("Mean ambient temperature"));
    FTAmbSeries->SetOnChart(false);
    FTAmbSeries->SetColor(clBlack);
    FTAmbSeries->SetVertAxis(cvaRight);
    FTAmbSeries->SetShowInLegend(true);
    FTAmbSeries->SetPenWidth(3);
}

void TFrameMonthResultsChart::MonthResult(TvbkYearCalculator* Sender)
{
    // Without a sender no point is added, but pending messages are still processed.
    if (Sender != nullptr) {
        const TvbkSystemResultsStoreList& results = Sender->SysResults();
        const int month = results.CurMonth();
        AddMonthTAmb(month, results.MonthResult().TAmb[month]);
    }
    // Paints and timers go on; clicks and keys wait until the run is over,
    // so that no command reaches the frames the run uses.
    {
        // The inner block ends the hold right after the event processing. The destructor only
        // posts the held input, so nothing of it is handled before this method returns to the
        // calculation.
        TInputHold hold;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    MonthChart->BottomAxis().SetMinimumOffset(0);
    MonthChart->BottomAxis().SetMaximumOffset(0);
}

void TFrameMonthResultsChart::MonthResult(int Month, double TAmb)
{
    AddMonthTAmb(Month, TAmb);
    MonthChart->BottomAxis().SetMinimumOffset(0);
    MonthChart->BottomAxis().SetMaximumOffset(0);
}

void TFrameMonthResultsChart::AddMonthTAmb(int Month, double TAmb)
{
    // The x value is the running number of the point, not the month: a run starting in October
    // puts October at 0 and November at 1, and the label carries the month's name. TAmb arrives in
    // kelvin and is converted here.
    if (FShowTAmb && FLastRun && FTAmbSeries != nullptr)
        FTAmbSeries->AddXY(FTAmbSeries->Count(), TemperatureFromSI(TAmb), QString::fromStdString(ShortMonthName(Month)));
}

void TFrameMonthResultsChart::DoneSimulation()
{
    if (FShowTAmb && FTAmbSeries != nullptr) {
        FTAmbSeries->SetOnChart(true);
    }
    // Scaled once the line is on the chart, so that its values can count for the right axis.
    ScaleAxisToSeries(*MonthChart, false);
}

void TFrameMonthResultsChart::AddWarning(const std::string& WarnText)
{
    PanelChartWarn->show();
    // The annotation is switched on below, so the caption must offer hiding whatever the last
    // click left on the button.
    BtnChartWarn->setText(Tr("Hide warnings"));
    ChartTool1->SetText(QString::fromStdString(WarnText));
    ChartTool1->SetActive(true);
}

void TFrameMonthResultsChart::BtnChartWarnClick()
{
    ChartTool1->SetActive(!ChartTool1->Active());
    // Reads the state just toggled, so the caption names what the next click will do.
    BtnChartWarn->setText(ChartTool1->Active() ? Tr("Hide warnings") : Tr("Show warnings"));
}

void TFrameMonthResultsChart::MonthChartDblClick()
{
    ShowChartEditor(*MonthChart, true);
}
