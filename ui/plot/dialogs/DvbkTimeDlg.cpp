/*
 * Builds a dialog whose masked duration text drives a seconds box. Data flows one way: a text
 * change reaches EditTimeChange, which parses it, holds the result within EditSec's bounds and
 * stores it there; the text is not rewritten from EditSec. SetTime has to put bounds and mask in
 * place before the text, because the handler clamps against the bounds and the mask limits the day
 * digits.
 */
#include "DvbkTimeDlg.h"

#include "CvbkNumInp.h"
#include "UvbkDurationText.h"
#include "UvbkEventBoundary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TvbkTimeDlg::TvbkTimeDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkTimeDlg"));
    setWindowTitle(QStringLiteral("Time "));
    Label1 = new QLabel(QStringLiteral("Input time in days, hours, minutes, seconds,"), this);
    Label2 = new QLabel(QStringLiteral("and milliseconds:"), this);
    EditTime = new QLineEdit(this);
    EditTime->setObjectName(QStringLiteral("EditTime"));
    // Wide enough for a duration of three day digits.
    EditTime->setMinimumWidth(
        EditTime->fontMetrics().horizontalAdvance(QStringLiteral("000 days. 00:00:00.000")) + 12);
    LabelEq = new QLabel(QStringLiteral("="), this);
    EditSec = new TvbkNumInp(this);
    EditSec->setObjectName(QStringLiteral("EditSec"));
    EditSec->SetDataType(dtDouble);
    EditSec->SetDigits(23);
    EditSec->SetDecimals(3);
    EditSec->SetNumericType(ntFixed);
    EditSec->setMinimumWidth(80);
    LabelSec = new QLabel(QStringLiteral("seconds"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(Label2);
    auto* row = new QHBoxLayout();
    row->addWidget(EditTime, 1);
    row->addWidget(LabelEq);
    row->addWidget(EditSec);
    row->addWidget(LabelSec);
    main->addLayout(row);
    main->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    main->addLayout(buttons);
    resize(283, 117);

    // FormCreate: seconds from 0, the mask of a two-digit day count.
    EditSec->SetMin(0);
    EditTime->setInputMask(DurationMask(2));
    // Connected before the first setText, so the start text already passes through EditTimeChange;
    // 11 days and 11:11:11.111 parse to 990671.111 s before clamping.
    connect(EditTime, &QLineEdit::textChanged, this,
            vbkGuarded(this, [this](const QString&) { EditTimeChange(); }));
    EditTime->setText(QStringLiteral("11 days. 11:11:11.111"));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
}

void TvbkTimeDlg::SetTime(double ASec, double Min, double Max)
{
    EditSec->SetMin(Min);
    EditSec->SetMax(Max);
    // A day count of more digits widens the day field, so that the text
    // holds it whole.
    const QString mask = DurationMask(DurationDayDigits(ASec));
    // An unchanged mask is left alone; 100 days (8640000 s) needs three day digits and so replaces
    // the two-digit mask.
    if (EditTime->inputMask() != mask) {
        EditTime->setInputMask(mask);
    }
    EditTime->setText(QString::fromStdString(DurationText(ASec)));
    // textChanged is not emitted when the new text equals the old one, so this call applies
    // changed bounds even then.
    EditTimeChange();
}

void TvbkTimeDlg::EditTimeChange()
{
    double seconds = 0;
    if (!ParseDurationText(EditTime->text().toStdString(), seconds)) {
        EditSec->SetValue(EditSec->Min());
        return;
    }
    // The lower bound is applied last and wins if the bounds cross: 10 s with Min 5 and Max 3
    // becomes 3, then 5.
    seconds = std::min(seconds, EditSec->Max());
    seconds = std::max(seconds, EditSec->Min());
    EditSec->SetValue(seconds);
}
