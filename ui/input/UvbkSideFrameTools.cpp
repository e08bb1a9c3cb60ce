/*
 * Supplies the side frames with unit conversions, ready-made controls and a simple layout by fixed
 * positions. Model values reach the edits and return from them through SI, with the quantity
 * choosing the conversion. Layout runs from the inside out: FrameGroupTop gives the start for
 * PlaceFrameRows, whose returned bottom goes to FitFrameGroup, and StackFrameColumn then stacks
 * the groups. That order matters because stacking reads the heights the groups have at that
 * moment. Controls hidden by the program take no space.
 */
#include "UvbkSideFrameTools.h"

#include "CvbkCheckCollapse.h"
#include "CvbkNumInp.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

double FrameFromSI(TvbkFrameQuantity Q, double x)
{
    switch (Q) {
        case TvbkFrameQuantity::Temperature:
            return TemperatureFromSI(x);
        case TvbkFrameQuantity::TemperatureDiff:
            return TemperatureDiffFromSI(x);
        case TvbkFrameQuantity::Pressure:
            return PressureFromSI(x);
        case TvbkFrameQuantity::Power:
            return PowerFromSI(x);
        case TvbkFrameQuantity::CoolingCapacity:
            return CoolingCapacityFromSI(x);
        case TvbkFrameQuantity::HeatingCapacity:
            return HeatingCapacityFromSI(x);
        case TvbkFrameQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffFromSI(x);
        case TvbkFrameQuantity::None:
            break;
    }
    return x;
}

// Counterpart of FrameFromSI and used by WriteFrameEdit. Both must treat a quantity alike, or a
// value shown and written back unchanged would alter the model.
double FrameToSI(TvbkFrameQuantity Q, double x)
{
    switch (Q) {
        case TvbkFrameQuantity::Temperature:
            return TemperatureToSI(x);
        case TvbkFrameQuantity::TemperatureDiff:
            return TemperatureDiffToSI(x);
        case TvbkFrameQuantity::Pressure:
            return PressureToSI(x);
        case TvbkFrameQuantity::Power:
            return PowerToSI(x);
        case TvbkFrameQuantity::CoolingCapacity:
            return CoolingCapacityToSI(x);
        case TvbkFrameQuantity::HeatingCapacity:
            return HeatingCapacityToSI(x);
        case TvbkFrameQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffToSI(x);
        case TvbkFrameQuantity::None:
            break;
    }
    return x;
}

double FrameFromPrevUnit(TvbkFrameQuantity Q, double x)
{
    switch (Q) {
        case TvbkFrameQuantity::Temperature:
            return TemperatureFromPrevUnit(x);
        case TvbkFrameQuantity::TemperatureDiff:
            return TemperatureDiffFromPrevUnit(x);
        case TvbkFrameQuantity::Pressure:
            return PressureFromPrevUnit(x);
        case TvbkFrameQuantity::Power:
            return PowerFromPrevUnit(x);
        case TvbkFrameQuantity::CoolingCapacity:
            return CoolingCapacityFromPrevUnit(x);
        case TvbkFrameQuantity::HeatingCapacity:
            return HeatingCapacityFromPrevUnit(x);
        case TvbkFrameQuantity::PctPerTemperatureDiff:
            return PctPerTemperatureDiffFromPrevUnit(x);
        case TvbkFrameQuantity::None:
            break;
    }
    return x;
}

QString FrameUnitStr(TvbkFrameQuantity Q)
{
    switch (Q) {
        case TvbkFrameQuantity::Temperature:
            return QString::fromStdString(TemperatureUnitStr());
        case TvbkFrameQuantity::TemperatureDiff:
            return QString::fromStdString(TemperatureDiffUnitStr());
        case TvbkFrameQuantity::Pressure:
            return QString::fromStdString(PressureUnitStr());
        case TvbkFrameQuantity::Power:
            return QString::fromStdString(PowerUnitStr());
        case TvbkFrameQuantity::CoolingCapacity:
            return QString::fromStdString(CoolingCapacityUnitStr());
        case TvbkFrameQuantity::HeatingCapacity:
            return QString::fromStdString(HeatingCapacityUnitStr());
        case TvbkFrameQuantity::PctPerTemperatureDiff:
            return QString::fromStdString(PctPerTemperatureDiffUnitStr());
        case TvbkFrameQuantity::None:
            break;
    }
    return QString();
}

TvbkNumInp* NewFrameEdit(QWidget* Parent, const char* Name, int Decimals)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    // Fifteen significant decimal digits are what a double holds reliably.
    edit->SetDigits(15);
    edit->SetDecimals(static_cast<std::uint16_t>(Decimals));
    // These bounds lie just inside the range of a double (about 1.8e308), so in practice the edit
    // is unlimited until narrower ones are set.
    edit->SetMax(1.1e308);
    edit->SetMin(-1.1e308);
    edit->SetNumericType(ntFixed);
    edit->SetValidate(vaMessage);
    edit->setFixedSize(60, 21);
    return edit;
}

QLabel* NewFrameLabel(QWidget* Parent, const char* Name, const QString& Caption)
{
    auto* label = new QLabel(Caption, Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

// Lets the templates in the header read an edit while knowing TvbkNumInp only by its forward
// declaration; SetFrameEditValue does the same for writing.
double FrameEditValue(TvbkNumInp& Edit)
{
    return Edit.Value();
}

void SetFrameEditValue(TvbkNumInp& Edit, double Value)
{
    Edit.SetValue(Value);
}

TvbkCheckCollapse* NewFrameGroup(QWidget* Parent, const char* Name, const QString& Caption, bool CheckBox,
                                 bool Collapsible, int Width)
{
    auto* group = new TvbkCheckCollapse(Parent);
    group->setObjectName(QString::fromLatin1(Name));
    group->SetCaption(Caption);
    group->SetHasCheckBox(CheckBox);
    group->SetCanCollapse(Collapsible);
    group->SetHeaderPastelColor(TPastelColor::clPastelGrey);
    // Only the width is meant to last; FitFrameGroup sets the height from the rows.
    group->resize(Width, 60);
    return group;
}

QRadioButton* NewFrameRadio(QWidget* Parent, const char* Name, const QString& Caption)
{
    auto* radio = new QRadioButton(Caption, Parent);
    radio->setObjectName(QString::fromLatin1(Name));
    // Sized once, to the present text. A caption changed later needs another adjustSize, or it may
    // be cut off.
    radio->adjustSize();
    return radio;
}

QLabel* NewFrameCaption(QWidget* Parent, const char* Name, const QString& Caption)
{
    QLabel* label = NewFrameLabel(Parent, Name, Caption);
    label->adjustSize();
    return label;
}

QLabel* NewFrameUnit(QWidget* Parent, const char* Name, int Width)
{
    QLabel* label = NewFrameLabel(Parent, Name);
    // The label is still empty here, so it cannot be sized to its text and takes a fixed width.
    // The height equals that of the edits from NewFrameEdit, so both sit level in a row.
    label->resize(Width, 21);
    return label;
}

QPushButton* NewFrameButton(QWidget* Parent, const char* Name, const QString& Caption, int Width)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    // In a QDialog push buttons are auto-default, and Enter typed in an edit could press one of
    // them.
    button->setAutoDefault(false);
    button->resize(Width, 23);
    return button;
}

QWidget* NewFramePanel(QWidget* Parent, const char* Name)
{
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    return panel;
}

// The tolerance grows with the larger value but never drops below Tolerance itself. With the
// default, values near 1000 may differ by 1e-9, while 0 and 5e-13 still count as equal through the
// absolute part. NaN equals nothing, not even another NaN.
bool FrameSameValue(double a, double b, double Tolerance)
{
    return std::abs(a - b) <= std::max(Tolerance, Tolerance * std::max(std::abs(a), std::abs(b)));
}

double RoundToOneDecimal(double x)
{
    // In the default rounding mode ties go to the even digit: 0.25 gives 2.5, then 2 and 0.2,
    // while 0.75 gives 7.5, then 8 and 0.8.
    return std::nearbyint(x * 10.0) / 10.0;
}

// isVisible() would be false for each control while the window is closed, and a layout done then
// would skip them all. Qt also marks a new child as hidden before its first show, so the hidden
// flag counts only together with the explicit one. Null counts as not shown.
bool FrameShown(const QWidget* Widget)
{
    // Hidden by the program, not merely because its window is not shown.
    return Widget != nullptr && !(Widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                  Widget->testAttribute(Qt::WA_WState_Hidden));
}

int PlaceFrameRows(int Top, const std::vector<TvbkFrameRow>& Rows)
{
    int y = Top;
    for (const TvbkFrameRow& row : Rows) {
        // The test for an empty row must come first, since front() needs an element. A skipped row
        // does not advance y, so the rows below close up.
        if (row.Items.empty() || !FrameShown(row.Items.front().first)) {
            continue;
        }
        int pitch = row.Height;
        if (pitch <= 0) {
            pitch = row.Items.front().first->height();
        }
        for (const auto& [widget, left] : row.Items) {
            // With Top 20, a pitch of 25 and an edit 21 high, the edit goes to 20 + (25 - 21) / 2
            // = 22 and the next row starts at 45. Capping h at the pitch keeps the offset from
            // going negative, so a taller widget starts at the row's top and not above it.
            const int h = row.Height <= 0 ? widget->height() : std::min(widget->height(), pitch);
            const int top = row.Height <= 0 ? y : y + (pitch - h) / 2;
            if (auto* group = dynamic_cast<TvbkCustomCheckCollapse*>(widget)) {
                group->SetBounds(left, top, group->width(), group->height());
            } else {
                widget->move(left, top);
            }
        }
        y += pitch;
    }
    // This is the end of the last pitch, not the lower edge of a widget; without shown rows it is
    // Top.
    return y;
}

int FrameGroupTop(const TvbkCustomCheckCollapse& Group)
{
    return Group.HeaderHeight() + 4;
}

void FitFrameGroup(TvbkCustomCheckCollapse& Group, int Bottom, int Margin)
{
    // Rows ending at 74 with the default margin of 6 give a height of 80.
    const int height = Bottom + Margin;
    if (Group.Expanded()) {
        Group.SetHeight(height);
        return;
    }
    // Unfold quietly, size, fold again.
    TNotifyEvent handler = std::exchange(Group.OnCollapseExpand, nullptr);
    // The height has to be set while the group is open, so that it becomes the expanded height and
    // not the folded one. The handler is taken out first, because it would otherwise hear of an
    // unfolding the user did not make.
    Group.Expand();
    Group.SetHeight(height);
    Group.Collapse();
    // Put back only after Collapse(), or the folding would be reported.
    Group.OnCollapseExpand = std::move(handler);
}

int StackFrameColumn(const std::vector<QWidget*>& Items, int Left, int Top, int Width, int Gap,
                     QWidget* Padding)
{
    // y is where the next widget goes and bottom is where the last one ended; keeping both leaves
    // the final gap out of the result. From Top 0 with Gap 6, heights of 60 and 80 put the second
    // widget at 66 and give 146, not 152.
    int y = Top;
    int bottom = Top;
    for (QWidget* widget : Items) {
        if (!FrameShown(widget)) {
            continue;
        }
        const int w = Width > 0 ? Width : widget->width();
        if (auto* group = dynamic_cast<TvbkCustomCheckCollapse*>(widget)) {
            group->SetBounds(Left, y, w, group->height());
        } else {
            widget->setGeometry(Left, y, w, widget->height());
        }
        // Read after placing, because setGeometry holds a widget to its minimum and maximum size
        // and the height may differ from the one asked for.
        bottom = y + widget->height();
        y = bottom + Gap;
    }
    if (Padding != nullptr) {
        // A strip one pixel high directly under the last widget, without the gap; with nothing
        // shown it lies at Top.
        Padding->setGeometry(Left, bottom, Width > 0 ? Width : Padding->width(), 1);
    }
    return bottom;
}
