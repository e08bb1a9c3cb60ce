/*
 * Turns four axis limits into editable text and back, either as plain numbers or as durations.
 * SetValues stores the limits and writes them as numbers; SetXTime and SetYTime then rewrite a
 * pair of edits from the stored limits and set a flag for that axis. GetValues uses these flags to
 * choose the parser for each edit, so the flag and the text format must change together. The radio
 * buttons are independent of the edits and are read by ShowResult alone.
 */
#include "DvbkMouseselectDlg.h"

#include "UvbkDurationText.h"
#include "UvbkEventBoundary.h"
#include "Zav.Base.LocaleFormat.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeEdit(QWidget* Parent, const char* Name)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    return edit;
}

// Writes with the user's decimal separator, the one GetValues also parses with. If the two
// differed, a limit the user never touched could fail to read back.
QString PlainNumber(double Value)
{
    return QString::fromStdString(vbkFloatToText(Value, vbkUserFormatSettings().DecimalSeparator));
}

}  // namespace

TvbkMouseselectDlg::TvbkMouseselectDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkMouseselectDlg"));
    setWindowTitle(QStringLiteral("Mouse select"));
    GroupOption = new QGroupBox(QStringLiteral("Select option"), this);
    GroupOption->setObjectName(QStringLiteral("GroupOption"));
    RadioXAxis = new QRadioButton(QStringLiteral("New max-min values for x-axis"), GroupOption);
    RadioXAxis->setObjectName(QStringLiteral("RadioXAxis"));
    RadioYAxis = new QRadioButton(QStringLiteral("New max-min values for y-axis"), GroupOption);
    RadioYAxis->setObjectName(QStringLiteral("RadioYAxis"));
    RadioZoom = new QRadioButton(QStringLiteral("New max-min values for both x- and y-axis"), GroupOption);
    RadioZoom->setObjectName(QStringLiteral("RadioZoom"));
    auto* options = new QVBoxLayout(GroupOption);
    options->addWidget(RadioXAxis);
    options->addWidget(RadioYAxis);
    options->addWidget(RadioZoom);

    GroupValues = new QGroupBox(QStringLiteral("Values"), this);
    GroupValues->setObjectName(QStringLiteral("GroupValues"));
    EditXMax = MakeEdit(GroupValues, "EditXMax");
    EditXMin = MakeEdit(GroupValues, "EditXMin");
    EditYMax = MakeEdit(GroupValues, "EditYMax");
    EditYMin = MakeEdit(GroupValues, "EditYMin");
    auto* values = new QFormLayout(GroupValues);
    values->addRow(QStringLiteral("XMax="), EditXMax);
    values->addRow(QStringLiteral("XMin="), EditXMin);
    values->addRow(QStringLiteral("YMax="), EditYMax);
    values->addRow(QStringLiteral("YMin="), EditYMin);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupOption);
    main->addWidget(GroupValues);
    main->addStretch(1);
    main->addLayout(buttons);
    resize(362, 217);

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
}

// The numbers are kept beside the text because SetXTime and SetYTime format from them and not from
// the edits. Called before this method, those two would show the initial zeros.
void TvbkMouseselectDlg::SetValues(double XMax, double XMin, double YMax, double YMin)
{
    FXMax = XMax;
    FXMin = XMin;
    FYMax = YMax;
    FYMin = YMin;
    EditXMax->setText(PlainNumber(XMax));
    EditXMin->setText(PlainNumber(XMin));
    EditYMax->setText(PlainNumber(YMax));
    EditYMin->setText(PlainNumber(YMin));
}

void TvbkMouseselectDlg::SetCheck(char AType)
{
    // Unchecking one of an exclusive group needs the group's exclusiveness
    // off for a moment.
    for (QRadioButton* radio : {RadioXAxis, RadioYAxis, RadioZoom}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        // Exclusiveness is on again before the switch below, so later clicks by the user keep a
        // single choice.
        radio->setAutoExclusive(true);
    }
    switch (AType) {
        case 'x':
            RadioXAxis->setChecked(true);
            break;
        case 'y':
            RadioYAxis->setChecked(true);
            break;
        case 'z':
            RadioZoom->setChecked(true);
            break;
        default:
            break;
    }
}

void TvbkMouseselectDlg::SetTime(QLineEdit* Edit, double Seconds)
{
    // An input mask is applied to text already in the edit, so the plain number is removed before
    // it can be squeezed into the duration pattern.
    Edit->clear();
    // The day field as wide as the count, so that 100 days and more show.
    Edit->setInputMask(DurationMask(DurationDayDigits(Seconds)));
    // Set after the mask, so that the text is fitted into the mask's fields.
    Edit->setText(QString::fromStdString(DurationText(Seconds)));
}

// Each edit gets a mask for its own value, so the maximum and the minimum can have day fields of
// different width.
void TvbkMouseselectDlg::SetXTime()
{
    SetTime(EditXMax, FXMax);
    SetTime(EditXMin, FXMin);
    FXTime = true;
}

void TvbkMouseselectDlg::SetYTime()
{
    SetTime(EditYMax, FYMax);
    SetTime(EditYMin, FYMin);
    FYTime = true;
}

// All four results are gathered in a local array first, so the early return below leaves the
// caller's variables as they were, even when earlier edits were read successfully.
void TvbkMouseselectDlg::GetValues(double& XMax, double& XMin, double& YMax, double& YMin) const
{
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    double read[4] = {0, 0, 0, 0};
    const QLineEdit* edits[4] = {EditXMax, EditXMin, EditYMax, EditYMin};
    for (int i = 0; i < 4; ++i) {
        // The array order is XMax, XMin, YMax, YMin: indexes 0 and 1 follow the X flag, 2 and 3
        // the Y flag.
        const bool time = i < 2 ? FXTime : FYTime;
        const std::string text = edits[i]->text().toStdString();
        if (time) {
            if (!ParseDurationText(text, read[i])) {
                // Set again after the failure, so the result does not depend on what the parser
                // left in the variable. The loop goes on to the next edit.
                read[i] = 0;
            }
        } else if (!vbkTextToFloat(text, separator, read[i])) {
            return;
        }
    }
    XMax = read[0];
    XMin = read[1];
    YMax = read[2];
    YMin = read[3];
}

// The last return also covers the state with nothing checked, which SetCheck leaves after an
// unknown character.
int TvbkMouseselectDlg::ShowResult() const
{
    if (RadioXAxis->isChecked()) {
        return 1;
    }
    if (RadioYAxis->isChecked()) {
        return 2;
    }
    return 3;
}
