/*
 * Turns user input into a volume flow in m3/h by one of two routes, chosen by which group box is
 * ticked. The constructor links the two boxes so that a change in one sets the other to the
 * opposite. OKBtnClick reads the edits of the ticked group through EditValue, which reports a bad
 * text itself, and computes in local variables. The public results are written and the dialog
 * accepted only after each value has been read.
 */
#include "DCalcDisplacement.h"

#include "CvbkCheckGroupBox.h"
#include "CvbkMathLabel.h"
#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QLineEdit* NewEdit(QWidget* Owner, const char* Name, const QString& Text)
{
    auto* e = new QLineEdit(Text, Owner);
    e->setObjectName(Name);
    e->setFixedWidth(90);
    return e;
}

TvbkMathLabel* NewMathLabel(QWidget* Owner, const char* Name, const QString& Caption)
{
    auto* l = new TvbkMathLabel(Caption, Owner);
    l->setObjectName(Name);
    l->SetIsMath(true);
    l->SetTransparent(true);
    return l;
}

// The number of an edit in the program's format; false, with the message
// shown and the focus on the edit, when the text is none.
bool EditValue(QWidget* Dialog, QLineEdit* Edit, double& Value)
{
    const std::string text = Edit->text().trimmed().toStdString();
    // The decimal separator comes from the user's settings, so the same text can be valid for one
    // user and not for another. The finite test also turns away infinity and NaN, should the
    // conversion yield them, as they would spread through the flow formula.
    if (vbkTextToFloat(text, vbkUserFormatSettings().DecimalSeparator, Value) && std::isfinite(Value))
        return true;
    // The faulty text is selected before the message appears, so the user can type over it once
    // the message is closed.
    Edit->setFocus();
    Edit->selectAll();
    vbkShowError(Dialog, "'" + Edit->text() + "' " + Tr("is not a valid floating point value"));
    return false;
}

}  // namespace

TCalcDisplacementDlg::TCalcDisplacementDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("CalcDisplacementDlg");
    setWindowTitle(Tr("Calculate displacement rate"));
    auto* layout = new QVBoxLayout(this);

    GBGeometric = new TvbkCheckGroupBox(Tr("From geometric data"), this);
    GBGeometric->setObjectName("GBGeometric");
    GBGeometric->SetCollapsable(false);
    auto* geo = new QGridLayout(GBGeometric);
    geo->setContentsMargins(12, 24, 12, 10);
    EditBore = NewEdit(GBGeometric, "EditBore", "");
    EditStroke = NewEdit(GBGeometric, "EditStroke", "");
    EditNumCyl = new QSpinBox(GBGeometric);
    EditNumCyl->setObjectName("EditNumCyl");
    // The range keeps the count at one or more, so it needs no check when OK is clicked.
    EditNumCyl->setRange(1, 24);
    EditNumCyl->setValue(1);
    EditNumCyl->setFixedWidth(90);
    LblRev2 = NewMathLabel(GBGeometric, "LblRev2", Tr("Nominal speed [min;^;-1;_;]:"));
    EditRev2 = NewEdit(GBGeometric, "EditRev2", "2900");
    geo->addWidget(new QLabel(Tr("Bore [mm]:"), GBGeometric), 0, 0);
    geo->addWidget(EditBore, 0, 1);
    geo->addWidget(new QLabel(Tr("Stroke [mm]:"), GBGeometric), 1, 0);
    geo->addWidget(EditStroke, 1, 1);
    geo->addWidget(new QLabel(Tr("Number of cylinders:"), GBGeometric), 2, 0);
    geo->addWidget(EditNumCyl, 2, 1);
    geo->addWidget(LblRev2, 3, 0);
    geo->addWidget(EditRev2, 3, 1);
    layout->addWidget(GBGeometric);

    GBDisplacement = new TvbkCheckGroupBox(Tr("From displacement per revolution"), this);
    GBDisplacement->setObjectName("GBDisplacement");
    GBDisplacement->SetCollapsable(false);
    auto* disp = new QGridLayout(GBDisplacement);
    disp->setContentsMargins(12, 24, 12, 10);
    LblDisp = NewMathLabel(GBDisplacement, "LblDisp", Tr("Diaplacement [cm;^;3;_;/rev]:"));
    EditDisp = NewEdit(GBDisplacement, "EditDisp", "");
    LblRev = NewMathLabel(GBDisplacement, "LblRev", Tr("Nominal speed [min;^;-1;_;]:"));
    EditRev = NewEdit(GBDisplacement, "EditRev", "2900");
    disp->addWidget(LblDisp, 0, 0);
    disp->addWidget(EditDisp, 0, 1);
    disp->addWidget(LblRev, 1, 0);
    disp->addWidget(EditRev, 1, 1);
    layout->addWidget(GBDisplacement);

    // Both ticks are set by hand because the OnCheck handlers that keep the boxes opposite are
    // assigned only afterwards. The dialog thus starts on displacement per revolution.
    GBGeometric->SetChecked(false);
    GBDisplacement->SetChecked(true);
    GBGeometric->OnCheck = [this](auto&&...) { GBDisplacement->SetChecked(!GBGeometric->Checked()); };
    GBDisplacement->OnCheck = [this](auto&&...) { GBGeometric->SetChecked(!GBDisplacement->Checked()); };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(Tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Tr("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TCalcDisplacementDlg::~TCalcDisplacementDlg() = default;

void TCalcDisplacementDlg::OKBtnClick()
{
    double speed = 0.0;
    double flow = 0.0;
    if (GBDisplacement->Checked()) {
        double disp = 0.0;
        // The || stops at the first bad edit, so one click shows at most one message, with the
        // speed checked first. Returning here leaves the dialog open.
        if (!EditValue(this, EditRev, speed) || !EditValue(this, EditDisp, disp))
            return;
        // Revolutions per second times m3 per revolution gives m3/s, and 3600 makes that m3/h. For
        // 2900 1/min and 100 cm3 per revolution: 2900 / 60 * 0.0001 * 3600 = 17.4 m3/h.
        flow = speed / 60.0 * disp / 1000000.0 * 3600.0;
    } else {
        double bore = 0.0, stroke = 0.0;
        if (!EditValue(this, EditRev2, speed) || !EditValue(this, EditBore, bore) ||
            !EditValue(this, EditStroke, stroke))
            return;
        // Swept volume per revolution in m3: the piston area pi/4 * bore², times the stroke, times
        // the number of cylinders, with both lengths turned from mm into m. Two cylinders of 50 mm
        // bore and 40 mm stroke give about 0.000157 m3, which at 2900 1/min is about 27.3 m3/h.
        const double perRev = EditNumCyl->value() * std::numbers::pi / 4.0 * (bore / 1000.0) * (bore / 1000.0) *
                              stroke / 1000.0;
        flow = speed / 60.0 * perRev * 3600.0;
    }
    // Reached only when each needed edit held a number, so speed and flow in the public fields
    // belong to the same calculation.
    n_rev = speed;
    VDisp = flow;
    accept();
}
