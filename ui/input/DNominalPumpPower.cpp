/*
 * Calculates the power a liquid refrigerant pump needs from evaporating temperature, cooling
 * capacity, circulation, bypass, pressure rise and efficiency. SetInfo supplies the operating
 * point and refrigerant before the dialog is shown; showing it runs CalculatePower, and the
 * Calculate button runs it again. Circulation ratio and outlet quality are two forms of one
 * quantity, each the reciprocal of the other, so editing one rewrites the other under the shared
 * FLinking flag. The fields hold display units, and the calculation converts to SI on the way in
 * and back on the way out.
 */
#include "DNominalPumpPower.h"

#include "CRefrigWrapper.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "Refrig.CommonTypes.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ValueWithUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <cmath>

namespace {

// The parent owns the field through Qt's object tree, so the returned pointer is not deleted here.
// Limits are in the field's own display unit.
TvbkNumInp* NewEdit(QWidget* Parent, const char* Name, double Min, double Max, double Value)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetNumericType(ntFixed);
    edit->SetDecimals(1);
    edit->SetValidate(vaMessage);
    edit->SetMax(Max);
    edit->SetMin(Min);
    edit->SetValue(Value);
    edit->setFixedWidth(80);
    return edit;
}

QLabel* NewLabel(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

// Two tests are needed: one for the program's "not defined" marker, one for NaN and infinities,
// which a property calculation can also give.
bool Defined(double x)
{
    return !IsNotDefValue(x) && std::isfinite(x);
}

}  // namespace

// The starting values let CalculatePower run even without SetInfo.
TNominalPumpPowerDlg::TNominalPumpPowerDlg(QWidget* AOwner)
    : QDialog(AOwner),
      FTe(std::make_unique<TvbkTemperature>(263.15)),
      FQeNom(std::make_unique<TvbkCoolingCapacity>(10000.0)),
      FRefrig(std::make_unique<TRefrigerantWrapper>())
{
    setObjectName(QStringLiteral("NominalPumpPowerDlg"));
    setWindowTitle(vbkTranslate("Nominal Pump Power"));
    FRefrig->SetRNumber("R744");

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    RBCirculationNumber = new QRadioButton(vbkTranslate("Circulation ratio:"), this);
    RBCirculationNumber->setObjectName(QStringLiteral("RBCirculationNumber"));
    RBCirculationNumber->setChecked(true);
    EditCirculationNumber = NewEdit(this, "EditCirculationNumber", 1.0, 50.0, 2.0);
    grid->addWidget(RBCirculationNumber, 0, 0);
    grid->addWidget(EditCirculationNumber, 0, 1);
    RBOutletQuality = new QRadioButton(vbkTranslate("Outlet quality:"), this);
    RBOutletQuality->setObjectName(QStringLiteral("RBOutletQuality"));
    EditOutletQuality = NewEdit(this, "EditOutletQuality", 0.01, 1.0, 0.5);
    // Set by hand to match the checked ratio button, because ChooseClick runs on user clicks only:
    // setChecked does not emit clicked.
    EditOutletQuality->setEnabled(false);
    grid->addWidget(RBOutletQuality, 1, 0);
    grid->addWidget(EditOutletQuality, 1, 1);
    LblFBypass = NewLabel(this, "LblFBypass", vbkTranslate("Bypass percentage:"));
    EditFBypass = NewEdit(this, "EditFBypass", 0.0, 100.0, 15.0);
    grid->addWidget(LblFBypass, 2, 0);
    grid->addWidget(EditFBypass, 2, 1);
    grid->addWidget(NewLabel(this, "LblFBypassUnit", QStringLiteral("%")), 2, 2);
    LblDPPump = NewLabel(this, "LblDPPump", vbkTranslate("Pressure increase in pump:"));
    EditDPPump = NewEdit(this, "EditDPPump", 0.01, 50.0, 2.5);
    LblDPPumpUnit = NewLabel(this, "LblDPPumpUnit", QString::fromStdString(PressureDiffUnitStr()));
    grid->addWidget(LblDPPump, 3, 0);
    grid->addWidget(EditDPPump, 3, 1);
    grid->addWidget(LblDPPumpUnit, 3, 2);
    LblEtaPump = NewLabel(this, "LblEtaPump", vbkTranslate("Pump hydraulic efficiency:"));
    EditEtaPump = NewEdit(this, "EditEtaPump", 0.01, 1.0, 0.3);
    LblEtaPumpUnit = NewLabel(this, "LblEtaPumpUnit", QStringLiteral("[0 - 1]"));
    grid->addWidget(LblEtaPump, 4, 0);
    grid->addWidget(EditEtaPump, 4, 1);
    grid->addWidget(LblEtaPumpUnit, 4, 2);
    BtnWPump = new QPushButton(vbkTranslate("Calculate ->"), this);
    BtnWPump->setObjectName(QStringLiteral("BtnWPump"));
    EditWPump = NewEdit(this, "EditWPump", -1e10, 1e10, 1.0);
    EditWPump->setReadOnly(true);
    LblWPumpUnit = NewLabel(this, "LblWPumpUnit", QString::fromStdString(PowerUnitStr()));
    grid->addWidget(BtnWPump, 5, 0, Qt::AlignRight);
    grid->addWidget(EditWPump, 5, 1);
    grid->addWidget(LblWPumpUnit, 5, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 6, 0, 1, 3);
    grid->setColumnMinimumWidth(2, 40);

    connect(RBCirculationNumber, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { ChooseClick(); }));
    connect(RBOutletQuality, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { ChooseClick(); }));
    // The handlers are attached after the fields have their starting values, so filling them does
    // not start the linking. The starting pair 2.0 and 0.5 already agrees.
    EditCirculationNumber->OnChange = [this](QObject*) { vbkEventBoundary(this, [this] { RatioChange(); }); };
    EditOutletQuality->OnChange = [this](QObject*) { vbkEventBoundary(this, [this] { QualityChange(); }); };
    connect(BtnWPump, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { CalculatePower(); }));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
}

TNominalPumpPowerDlg::~TNominalPumpPowerDlg() = default;

// Call this before the dialog is shown, since showing it calculates at once. DPDefault is in the
// display unit for pressure differences; a negative value means that the caller has no default.
void TNominalPumpPowerDlg::SetInfo(const std::string& ARNumber, double ATe, double AQeNom, double DPDefault)
{
    FTe->SetValue(ATe);
    FQeNom->SetValue(AQeNom);
    FRefrig->SetRNumber(ARNumber);
    if (DPDefault >= 0.0) {
        EditDPPump->SetValue(DPDefault);
    } else {
        // The fallback is in Pa and is converted for the field: 100000 Pa shows as 1.0 in bar for
        // R744, 10000 Pa as 0.1 for other refrigerants.
        EditDPPump->SetValue(PressureDiffFromSI(ARNumber == "R744" ? 100000.0 : 10000.0));
    }
}

void TNominalPumpPowerDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] { CalculatePower(); });
}

// Checks the inputs in turn; the first that cannot be used gives a message and returns false,
// leaving the power field unchanged.
bool TNominalPumpPowerDlg::CalculatePower()
{
    // Cleared first, so that each early return leaves it false.
    FCalculated = false;
    // Reads the field of the chosen button and not its linked partner. A quality of 0.5 gives a
    // ratio of 2; a quality of 0 gives 0 instead of a division by zero.
    const double n = RBOutletQuality->isChecked()
                         ? (EditOutletQuality->Value() != 0.0 ? 1.0 / EditOutletQuality->Value() : 0.0)
                         : EditCirculationNumber->Value();
    const double f = EditFBypass->Value() / 100.0;
    const double eta = EditEtaPump->Value();
    const double te = FTe->GetSIValue();
    const QString fluid = QString::fromStdString(FRefrig->RNumber());
    const QString at = QString::number(FTe->GetValue(), 'f', 1) + QLatin1Char(' ') +
                       QString::fromStdString(TemperatureUnitStr());
    // Written as a negation so that NaN is refused too. At f = 1 the flow formula below would
    // divide by zero.
    if (!(f < 1.0)) {
        vbkShowError(this, vbkTranslate("A bypass of 100 % leaves no flow through the evaporators: "
                                        "no pump power can be calculated."));
        return false;
    }
    if (!(eta > 0.0)) {
        vbkShowError(this, vbkTranslate("The pump efficiency must be larger than 0."));
        return false;
    }
    // With the refrigerant in error, RT is not asked and the marker value leads to the message
    // below.
    const double r = FRefrig->Error() ? NotDefValue : FRefrig->RT(te);
    if (!Defined(r) || !(r > 0.0)) {
        vbkShowError(this, vbkTranslate("The latent heat of %1 is not defined at %2: no pump power can be "
                                        "calculated.")
                               .arg(fluid, at));
        return false;
    }
    const double vLiquid = FRefrig->VBubT(te, -1.0);
    if (!Defined(vLiquid) || !(vLiquid > 0.0)) {
        vbkShowError(this, vbkTranslate("The liquid volume of %1 is not defined at %2: no pump power can be "
                                        "calculated.")
                               .arg(fluid, at));
        return false;
    }
    // Capacity over latent heat is the evaporated mass flow; the ratio scales it to the circulated
    // flow, 1 - f adds the bypassed share, and the liquid volume turns it into m³/s. With 10000 W,
    // n = 2, r = 250000 J/kg, f = 0.15 and 0.001 m³/kg the flow is about 0.0000941 m³/s; 250000 Pa
    // at an efficiency of 0.3 then needs about 78 W.
    const double flow = n * FQeNom->GetSIValue() / r / (1.0 - f) * vLiquid;
    const double power = flow * PressureDiffToSI(EditDPPump->Value()) / eta;
    EditWPump->SetValue(PowerFromSI(power));
    FCalculated = true;
    return true;
}

void TNominalPumpPowerDlg::ChooseClick()
{
    EditCirculationNumber->setEnabled(RBCirculationNumber->isChecked());
    EditOutletQuality->setEnabled(RBOutletQuality->isChecked());
}

// Validation is off during the write because a derived value can leave the partner's range: a
// quality of 0.01 gives a ratio of 100, above the limit of 50. The previous mode is put back
// afterwards.
void TNominalPumpPowerDlg::SetLinked(TvbkNumInp& Edit, double Value)
{
    const TValidate validate = Edit.Validate();
    Edit.SetValidate(vaNone);
    Edit.SetValue(Value);
    Edit.SetValidate(validate);
}

void TNominalPumpPowerDlg::RatioChange()
{
    // Stops the echo: a change written by QualityChange must not be converted back, which could
    // overwrite the text being typed.
    if (FLinking) {
        return;
    }
    FLinking = true;
    const double ratio = EditCirculationNumber->Value();
    // A ratio of 4 gives a quality of 0.25; a ratio of 0 gives 0.
    SetLinked(*EditOutletQuality, ratio != 0.0 ? 1.0 / ratio : 0.0);
    FLinking = false;
}

void TNominalPumpPowerDlg::QualityChange()
{
    if (FLinking) {
        return;
    }
    FLinking = true;
    // A quality of 0 (also what is being typed, "0" before "0.5") leaves
    // the ratio alone and the text as typed.
    const double quality = EditOutletQuality->Value();
    if (quality != 0.0) {
        SetLinked(*EditCirculationNumber, 1.0 / quality);
    }
    FLinking = false;
}
