/*
 * Builds a dialog from the current state of a chart and writes the entries back in one go. The
 * constructor reads the chart into controls, one entry of Axes per axis and one of SeriesRows per
 * series; from then on the edits live in those controls, and a picked colour in its row, until
 * Apply runs. Apply checks all ranges before it touches the chart, and both OK and the print
 * button go through it. The dialog keeps a reference to the chart and pointers to its axes, so the
 * chart must outlive it.
 */
#include "DvbkChartEditor.h"

#include "CvbkChart.h"
#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The one place where the installed chooser lives. It is returned by reference so that
// vbkSetChartColorChooser can replace it, and as a local static it exists from the first call on,
// whatever the order in which other statics are set up.
TvbkChartColorChooser& ColorChooser()
{
    static TvbkChartColorChooser chooser;
    return chooser;
}

bool SystemColorChooser(QWidget* Parent, TColor& Color)
{
    const QColor picked = QColorDialog::getColor(vbkToQColor(Color), Parent, vbkTranslate("Colour"));
    // A cancelled dialog returns an invalid colour; Color then keeps the value it came with.
    if (!picked.isValid()) {
        return false;
    }
    Color = vbkFromQColor(picked);
    return true;
}

QString NumberText(double Value)
{
    // Ten significant digits hide binary rounding: 0.1 + 0.2 reads 0.3, and 1/3 reads
    // 0.3333333333. The decimal separator is a point in every locale, which ReadNumber accepts.
    return QString::number(Value, 'g', 10);
}

// A number of the edit, with "." or "," as decimal separator.
bool ReadNumber(const QLineEdit* Edit, double& Value)
{
    QString text = Edit->text().trimmed();
    // With the comma turned into a point, "1,5" reads as 1.5 whatever the user's locale. There are
    // no thousands separators: "1,234" is 1.234, and "1,234.5" becomes "1.234.5" and is refused,
    // as is an empty field.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    Value = QLocale::c().toDouble(text, &ok);
    // The conversion also accepts words such as "inf" and "nan", which are no use as the end of an
    // axis.
    return ok && std::isfinite(Value);
}

}  // namespace

bool vbkChooseChartColor(QWidget* Parent, TColor& Color)
{
    const TvbkChartColorChooser& chooser = ColorChooser();
    return chooser ? chooser(Parent, Color) : SystemColorChooser(Parent, Color);
}

TvbkChartColorChooser vbkSetChartColorChooser(TvbkChartColorChooser Chooser)
{
    // The old chooser is moved out before the new one goes in, so a caller can keep the result and
    // install it again later.
    TvbkChartColorChooser before = std::move(ColorChooser());
    ColorChooser() = std::move(Chooser);
    return before;
}

TvbkChartEditor::TvbkChartEditor(TvbkChart& AChart, bool AShowPrint, QWidget* AOwner)
    : QDialog(AOwner), FChart(AChart)
{
    setObjectName(QStringLiteral("ChartEditor"));
    setWindowTitle(vbkTranslate("Format chart"));
    auto* layout = new QVBoxLayout(this);

    // Titles and ranges.
    auto* titles = new QGroupBox(vbkTranslate("Titles and axes"), this);
    auto* grid = new QGridLayout(titles);
    grid->addWidget(new QLabel(vbkTranslate("Chart title"), titles), 0, 0);
    EditTitle = new QLineEdit(AChart.Title(), titles);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    grid->addWidget(EditTitle, 0, 1, 1, 4);
    grid->addWidget(new QLabel(vbkTranslate("Title"), titles), 1, 1);
    grid->addWidget(new QLabel(vbkTranslate("Automatic"), titles), 1, 2);
    grid->addWidget(new QLabel(vbkTranslate("Minimum"), titles), 1, 3);
    grid->addWidget(new QLabel(vbkTranslate("Maximum"), titles), 1, 4);
    const struct {
        TvbkChartAxis* Axis;
        const char* Caption;
        const char* Name;
        const char* Side;
    } axes[] = {{&AChart.BottomAxis(), "Bottom axis", "Bottom", "bottom"},
                {&AChart.LeftAxis(), "Left axis", "Left", "left"},
                {&AChart.RightAxis(), "Right axis", "Right", "right"}};
    // Row 0 holds the chart title and row 1 the column headings, so the axes take rows 2 to 4.
    int row = 2;
    for (const auto& a : axes) {
        const QString name = QString::fromLatin1(a.Name);
        TAxisControls c{a.Axis, a.Side, new QLineEdit(a.Axis->Title(), titles), new QCheckBox(titles),
                        new QLineEdit(NumberText(a.Axis->Minimum()), titles),
                        new QLineEdit(NumberText(a.Axis->Maximum()), titles)};
        c.EditTitle->setObjectName(QStringLiteral("Edit%1Title").arg(name));
        c.CheckAutomatic->setObjectName(QStringLiteral("Check%1Automatic").arg(name));
        c.EditMinimum->setObjectName(QStringLiteral("Edit%1Minimum").arg(name));
        c.EditMaximum->setObjectName(QStringLiteral("Edit%1Maximum").arg(name));
        c.CheckAutomatic->setChecked(a.Axis->Automatic());
        // The toggled signal is connected only further down, after setChecked, so the initial
        // enabled state has to be set by hand here.
        c.EditMinimum->setEnabled(!a.Axis->Automatic());
        c.EditMaximum->setEnabled(!a.Axis->Automatic());
        // The lambda gets copies of the two pointers because c is local to this pass of the loop;
        // a reference to it would dangle when the box is toggled.
        QLineEdit* minimum = c.EditMinimum;
        QLineEdit* maximum = c.EditMaximum;
        connect(c.CheckAutomatic, &QCheckBox::toggled, this, vbkGuarded(this, [minimum, maximum](bool On) {
                    minimum->setEnabled(!On);
                    maximum->setEnabled(!On);
                }));
        grid->addWidget(new QLabel(vbkTranslate(a.Caption), titles), row, 0);
        grid->addWidget(c.EditTitle, row, 1);
        grid->addWidget(c.CheckAutomatic, row, 2, Qt::AlignCenter);
        grid->addWidget(c.EditMinimum, row, 3);
        grid->addWidget(c.EditMaximum, row, 4);
        Axes.push_back(c);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(titles);

    // The series.
    auto* seriesBox = new QGroupBox(vbkTranslate("Series"), this);
    auto* seriesLayout = new QVBoxLayout(seriesBox);
    auto* scroll = new QScrollArea(seriesBox);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* listGrid = new QGridLayout(list);
    listGrid->setContentsMargins(0, 0, 0, 0);
    listGrid->addWidget(new QLabel(vbkTranslate("Shown"), list), 0, 0);
    listGrid->addWidget(new QLabel(vbkTranslate("Colour"), list), 0, 1);
    listGrid->addWidget(new QLabel(vbkTranslate("Width"), list), 0, 2);
    for (int i = 0; i < AChart.SeriesCount(); ++i) {
        TvbkChartSeries* series = AChart.Series(i);
        // The colour is copied into the row, as the button has no value of its own to read back;
        // ColorClick changes this copy and Apply hands it to the series.
        TSeriesControls c{new QCheckBox(series->Title(), list), new QPushButton(list), new QSpinBox(list),
                          series->Color()};
        c.CheckActive->setObjectName(QStringLiteral("CheckSeries%1").arg(i));
        c.CheckActive->setChecked(series->Active());
        c.BtnColor->setObjectName(QStringLiteral("BtnColor%1").arg(i));
        c.BtnColor->setFixedSize(40, 20);
        c.EditWidth->setObjectName(QStringLiteral("EditWidth%1").arg(i));
        // The box clamps what it is given: a series of width 12 shows 10, and Apply then writes
        // 10.
        c.EditWidth->setRange(1, 10);
        c.EditWidth->setValue(series->PenWidth());
        // The width of a bar series cannot be edited, yet Apply writes the box's value back for it
        // like for the others.
        c.EditWidth->setEnabled(series->Kind() != cskBar);
        listGrid->addWidget(c.CheckActive, i + 1, 0);
        listGrid->addWidget(c.BtnColor, i + 1, 1);
        listGrid->addWidget(c.EditWidth, i + 1, 2);
        SeriesRows.push_back(c);
        // The handler keeps the index, not a reference to the row, since later push_back calls may
        // move the vector's elements. The row must already be in SeriesRows when ShowColor looks
        // it up.
        const std::size_t index = SeriesRows.size() - 1;
        connect(c.BtnColor, &QPushButton::clicked, this, vbkGuarded(this, [this, index](bool) { ColorClick(index); }));
        ShowColor(index);
    }
    listGrid->setColumnStretch(0, 1);
    // The empty row below the last series takes up the spare height, so that few series stay
    // together at the top. With 3 series in rows 1 to 3 it is row 4.
    listGrid->setRowStretch(AChart.SeriesCount() + 1, 1);
    scroll->setWidget(list);
    seriesLayout->addWidget(scroll);
    layout->addWidget(seriesBox, 1);

    CheckLegend = new QCheckBox(vbkTranslate("Show legend"), this);
    CheckLegend->setObjectName(QStringLiteral("CheckLegend"));
    CheckLegend->setChecked(AChart.LegendVisible());
    layout->addWidget(CheckLegend);

    auto* buttons = new QHBoxLayout;
    // Without the print button BtnPrint stays nullptr, so code that uses it has to test it first.
    if (AShowPrint) {
        BtnPrint = new QPushButton(vbkTranslate("Print..."), this);
        BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
        buttons->addWidget(BtnPrint);
        connect(BtnPrint, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { PrintClick(); }));
    }
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // When Apply refuses an entry the dialog stays open, with the focus in the field to correct.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) {
                if (Apply()) {
                    accept();
                }
            }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    resize(560, 480);
}

// Paints the row's current colour as a small icon on its button. Call it after each change of the
// row's Color, since the icon does not follow by itself.
void TvbkChartEditor::ShowColor(std::size_t Index)
{
    QPixmap swatch(28, 12);
    swatch.fill(vbkToQColor(SeriesRows[Index].Color));
    SeriesRows[Index].BtnColor->setIcon(QIcon(swatch));
    SeriesRows[Index].BtnColor->setIconSize(swatch.size());
}

void TvbkChartEditor::ColorClick(std::size_t Index)
{
    // The chooser works on a copy, so the row is changed only when a colour was really picked.
    TColor color = SeriesRows[Index].Color;
    if (vbkChooseChartColor(this, color)) {
        SeriesRows[Index].Color = color;
        ShowColor(Index);
    }
}

bool TvbkChartEditor::Apply()
{
    // Every range first, so that a wrong entry changes nothing.
    struct TRange {
        double Min = 0.0;
        double Max = 0.0;
    };
    // One entry per axis, at the same index as in Axes. The entry of an automatic axis stays at 0
    // and 0 and is not used below.
    std::vector<TRange> ranges(Axes.size());
    for (std::size_t i = 0; i < Axes.size(); ++i) {
        const TAxisControls& c = Axes[i];
        // The disabled fields of an automatic axis are not read, so leftover text in them cannot
        // keep the dialog from closing.
        if (c.CheckAutomatic->isChecked()) {
            continue;
        }
        // Side was stored untranslated and is translated here, to be put into the message in place
        // of %1.
        const QString axis = vbkTranslate(c.Side);
        if (!ReadNumber(c.EditMinimum, ranges[i].Min)) {
            vbkShowError(this, vbkTranslate("The minimum of the %1 axis is no number").arg(axis));
            c.EditMinimum->setFocus();
            return false;
        }
        if (!ReadNumber(c.EditMaximum, ranges[i].Max)) {
            vbkShowError(this, vbkTranslate("The maximum of the %1 axis is no number").arg(axis));
            c.EditMaximum->setFocus();
            return false;
        }
        // Equal ends pass: 5 and 5 is accepted, 6 and 5 is refused.
        if (ranges[i].Min > ranges[i].Max) {
            vbkShowError(this,
                         vbkTranslate("The minimum of the %1 axis lies above its maximum").arg(axis));
            c.EditMinimum->setFocus();
            return false;
        }
    }
    // From here on nothing is refused, so the chart gets the settings of all its parts. A new
    // check belongs above this line, or a refusal would leave the chart half changed.
    FChart.SetTitle(EditTitle->text());
    for (std::size_t i = 0; i < Axes.size(); ++i) {
        const TAxisControls& c = Axes[i];
        c.Axis->SetTitle(c.EditTitle->text());
        if (c.CheckAutomatic->isChecked()) {
            c.Axis->SetAutomatic(true);
        } else {
            c.Axis->SetMinMax(ranges[i].Min, ranges[i].Max);
        }
    }
    // Rows and series are matched by position. The rows date from the constructor, so the second
    // condition guards against a chart that has fewer series by now: with 4 rows and 3 series the
    // loop ends after index 2.
    for (std::size_t i = 0; i < SeriesRows.size() && static_cast<int>(i) < FChart.SeriesCount(); ++i) {
        TvbkChartSeries* series = FChart.Series(static_cast<int>(i));
        const TSeriesControls& c = SeriesRows[i];
        series->SetActive(c.CheckActive->isChecked());
        series->SetColor(c.Color);
        series->SetPenWidth(c.EditWidth->value());
    }
    FChart.SetLegendVisible(CheckLegend->isChecked());
    return true;
}

void TvbkChartEditor::PrintClick()
{
    // Apply comes first, so the settings reach the chart even when no OnPrint is set, and a
    // refused range prints nothing. Cancel afterwards does not take them back, as it only closes
    // the dialog.
    if (Apply() && OnPrint) {
        OnPrint(FChart);
    }
}
