/*
 * Keeps a time window, held as day serials, and passes each change on to the charts, the labels
 * and the listeners. A slider move, a radio button click, a new width and a step forward all end
 * in TrackBar1Change, which works out the window from the slider position and the width and then
 * hands it out. A width of zero means not yet set and makes the getters fall back to the whole
 * year through Initialise. Setting a target chart only stores it; the chart receives the window at
 * the next application.
 */
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include "CvbkChart.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr TDateTime YearStart = 39083.0;  // 2007-01-01 00:00
constexpr TDateTime YearEnd = 39448.0;    // 2008-01-01 00:00
constexpr int HoursOfYear = 8760;
constexpr int RowTop = 23;
constexpr int Gap = 10;

// A day serial as a date and time (to the second).
QDateTime FromDaySerial(TDateTime Value)
{
    // Whole days and the time of day are converted apart. Rounding to seconds removes the error of
    // hours stored as fractions: 39083.5 gives 43200 seconds, so 2007-01-01 12:00.
    const double days = std::floor(Value);
    const qint64 seconds = std::llround((Value - days) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addSecs(seconds);
}

int TextWidth(const QLabel& Label)
{
    return QFontMetrics(Label.font()).horizontalAdvance(Label.text());
}

}  // namespace

TvbkYearChartAxisControl::TvbkYearChartAxisControl(QWidget* Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("YearChartAxisControl"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, HoursOfYear - 1);
    TrackBar1->setPageStep(24);
    TrackBar1->setFixedHeight(21);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    const auto radio = [this](const char* Name) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QString::fromLatin1(Name));
        // The clicked signal comes from the user's click and not from setChecked, so
        // SetPlotTimeSpan can change the buttons without raising OnPeriodChange.
        connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { DayRadioButtonClick(); }));
        return button;
    };
    DayRadioButton = radio("DayRadioButton");
    WeekRadioButton = radio("WeekRadioButton");
    MonthRadioButton = radio("MonthRadioButton");
    YearRadioButton = radio("YearRadioButton");
    StartLabel = new QLabel(this);
    StartLabel->setObjectName(QStringLiteral("StartLabel"));
    EndLabel = new QLabel(this);
    EndLabel->setObjectName(QStringLiteral("EndLabel"));
    connect(TrackBar1, &QSlider::valueChanged, this, vbkGuarded(this, [this](int) { TrackBar1Change(); }));

    Label1->setText(vbkTranslate("Horizontal axis time span:"));
    DayRadioButton->setText(vbkTranslate("1 Day"));
    WeekRadioButton->setText(vbkTranslate("1 Week"));
    MonthRadioButton->setText(vbkTranslate("1 Month"));
    YearRadioButton->setText(vbkTranslate("1 Year"));
    YearRadioButton->setChecked(true);
    FStartTimeCaption = vbkTranslate("Start time: ");
    FEndTimeCaption = vbkTranslate("End time: ");
    const QString sep(QChar::fromLatin1(vbkUserFormatSettings().DateSeparator));
    TimeFormat = "dd" + sep + "MM" + sep + "yyyy";
    setMinimumHeight(RowTop + 24);
    // Comes last because Arrange measures the labels and formats the dates, so the widgets,
    // captions and TimeFormat must exist by now.
    Initialise();
}

TvbkYearChartAxisControl::~TvbkYearChartAxisControl() = default;

void TvbkYearChartAxisControl::Initialise()
{
    FPlotTimeSpan = 365;
    FStartTime = YearStart;
    FEndTime = YearEnd;
    Arrange();
    Label1->update();
    FIsInitialized = true;
}

int TvbkYearChartAxisControl::PlotTimeSpan()
{
    if (FPlotTimeSpan == 0)
        Initialise();
    return FPlotTimeSpan;
}

void TvbkYearChartAxisControl::SetPlotTimeSpan(int Value)
{
    if (Value == FPlotTimeSpan)
        return;
    FPlotTimeSpan = Value;
    QRadioButton* match = Value == 1     ? DayRadioButton
                          : Value == 7   ? WeekRadioButton
                          : Value == 31  ? MonthRadioButton
                          : Value == 365 ? YearRadioButton
                                         : nullptr;
    // An auto-exclusive group refuses to uncheck its checked button. Exclusivity is lifted for the
    // change, so that a width without a button of its own, such as 14, can leave all four
    // unchecked.
    for (QRadioButton* b : {DayRadioButton, WeekRadioButton, MonthRadioButton, YearRadioButton}) {
        b->setAutoExclusive(false);
        b->setChecked(b == match);
        b->setAutoExclusive(true);
    }
    TrackBar1Change();
}

TDateTime TvbkYearChartAxisControl::StartTime()
{
    if (FPlotTimeSpan == 0)
        Initialise();
    return FStartTime;
}

TDateTime TvbkYearChartAxisControl::EndTime()
{
    if (FPlotTimeSpan == 0)
        Initialise();
    return FEndTime;
}

int TvbkYearChartAxisControl::StartTimeAsHourOfYear()
{
    // Hours count from 1 and both ends are included: the day starting at slider position 24 covers
    // hours 25 to 48, the whole year 1 to 8760.
    return std::max(1, static_cast<int>(std::lround((StartTime() - YearStart) * 24.0 + 1.0)));
}

int TvbkYearChartAxisControl::EndTimeAsHourOfYear()
{
    return std::clamp(static_cast<int>(std::lround((EndTime() - YearStart) * 24.0)), 1, HoursOfYear);
}

void TvbkYearChartAxisControl::SetShowStartAndEndDates(bool Value)
{
    FShowStartAndEndDates = Value;
    Arrange();
}

QString TvbkYearChartAxisControl::Caption() const
{
    return Label1->text();
}

void TvbkYearChartAxisControl::SetCaption(const QString& Value)
{
    Label1->setText(Value);
    Arrange();
}

void TvbkYearChartAxisControl::Move()
{
    const int span = PlotTimeSpan();
    const int step = span == 1 ? 12 : span == 7 ? 24 : span == 31 ? 168 : 0;
    {
        // The slider's signal would already run TrackBar1Change, and the call below would then
        // notify OnChange a second time. That explicit call also covers a step that leaves the
        // value unchanged, where the slider sends no signal.
        const QSignalBlocker block(TrackBar1);
        TrackBar1->setValue(TrackBar1->value() + step);
    }
    TrackBar1Change();
}

void TvbkYearChartAxisControl::DayRadioButtonClick()
{
    if (FPlotTimeSpan == 0)
        Initialise();
    FPlotTimeSpan = DayRadioButton->isChecked()     ? 1
                    : WeekRadioButton->isChecked()  ? 7
                    : MonthRadioButton->isChecked() ? 31
                                                    : 365;
    TrackBar1Change();
    if (OnPeriodChange)
        OnPeriodChange(this);
}

void TvbkYearChartAxisControl::ApplyToChart(TvbkChart& Chart)
{
    TvbkChartAxis& axis = Chart.BottomAxis();
    const double current = axis.Minimum();
    axis.SetAutomaticMinimum(false);
    axis.SetAutomaticMaximum(false);
    // Never a minimum above the maximum on the way.
    if (FStartTime > current) {
        axis.SetMaximum(FEndTime);
        axis.SetMinimum(FStartTime);
    } else {
        axis.SetMinimum(FStartTime);
        axis.SetMaximum(FEndTime);
    }
    Chart.update();
}

void TvbkYearChartAxisControl::TrackBar1Change()
{
    if (FPlotTimeSpan == 0)
        Initialise();
    // Holds the window inside the year without moving the slider: for a week the last start is
    // 8760 - 168 = 8592, so position 8759 still shows 39441 to 39448. For the whole year the start
    // is always 0.
    const int p = std::min(TrackBar1->value(), HoursOfYear - 24 * FPlotTimeSpan);
    FStartTime = YearStart + p / 24.0;
    FEndTime = YearStart + p / 24.0 + FPlotTimeSpan;
    for (TvbkChart* chart : {FTargetChart1.data(), FTargetChart2.data()})
        if (chart != nullptr)
            ApplyToChart(*chart);
    if (SyncronizeChartMargins)
        UpdateChartMargins();
    Arrange();
    // Called last, so a handler finds the window, the charts and the labels already up to date.
    if (OnChange)
        OnChange(this);
}

void TvbkYearChartAxisControl::Arrange()
{
    // The width follows the text, so a new caption needs another Arrange, which also shifts
    // everything to its right.
    Label1->setFixedWidth(TextWidth(*Label1) + 2);
    const int rowHeight = 21;
    Label1->setGeometry(0, RowTop, Label1->width(), rowHeight);
    // QRect's right() is left + width - 1; adding 1 gives the first free pixel.
    int x = Label1->geometry().right() + 1;
    for (QRadioButton* b : {DayRadioButton, WeekRadioButton, MonthRadioButton, YearRadioButton}) {
        const QSize hint = b->sizeHint();
        b->setGeometry(x + Gap, RowTop, hint.width(), rowHeight);
        x = b->geometry().right() + 1;
    }
    StartLabel->setVisible(FShowStartAndEndDates);
    EndLabel->setVisible(FShowStartAndEndDates);
    if (FShowStartAndEndDates) {
        StartLabel->setText(FStartTimeCaption + FromDaySerial(FStartTime).toString(TimeFormat));
        EndLabel->setText(FEndTimeCaption + FromDaySerial(FEndTime).toString(TimeFormat));
        StartLabel->setGeometry(x + Gap, RowTop, TextWidth(*StartLabel) + 2, rowHeight);
        x = StartLabel->geometry().right() + 1;
        EndLabel->setGeometry(x + Gap, RowTop, TextWidth(*EndLabel) + 2, rowHeight);
    }
}

void TvbkYearChartAxisControl::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::resizeEvent(Event);
        // Only the slider follows the strip's width; the row below is placed from the left by text
        // and button sizes.
        TrackBar1->setGeometry(0, 0, width(), TrackBar1->height());
    });
}

void TvbkYearChartAxisControl::UpdateChartMargins()
{
    TvbkChart* c1 = FTargetChart1.data();
    TvbkChart* c2 = FTargetChart2.data();
    if (c1 == nullptr || c2 == nullptr)
        return;
    int ml1 = c1->MarginLeft(), mr1 = c1->MarginRight();
    int ml2 = c2->MarginLeft(), mr2 = c2->MarginRight();
    // Both rectangles are read before any margin changes. Edges are in each chart's own
    // coordinates, so the plots line up on screen when the charts share left edge and width.
    const QRect r1 = c1->PlotRect();
    const QRect r2 = c2->PlotRect();
    const int l1 = r1.left(), l2 = r2.left();
    const int e1 = r1.right(), e2 = r2.right();
    // The plot starting further left gets the difference as extra margin: with left edges 40 and
    // 55 and margins of 8, the first chart's margin becomes 23.
    if (l2 < l1)
        ml2 += l1 - l2;
    if (l1 < l2)
        ml1 += l2 - l1;
    // A plot area that reaches further right gets the larger right margin.
    if (e2 < e1)
        mr1 += e1 - e2;
    if (e1 < e2)
        mr2 += e2 - e1;
    // One shift for both charts keeps their edges aligned and stops margins growing over repeated
    // calls: 23 and 8 shift by -3 to 20 and 5.
    const int shiftLeft = 5 - std::min(ml1, ml2);
    const int shiftRight = 5 - std::min(mr1, mr2);
    c1->SetMarginLeft(ml1 + shiftLeft);
    c2->SetMarginLeft(ml2 + shiftLeft);
    c1->SetMarginRight(mr1 + shiftRight);
    c2->SetMarginRight(mr2 + shiftRight);
    c1->update();
    c2->update();
}
