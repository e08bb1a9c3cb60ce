/*
 * Runs the modal settings form from which a compressor pack is generated, for either the main or
 * the LT pack of a system. SetSystem comes first: it remembers the system, decides whether the
 * cycle is transcritical and fills the controls in the user's units. While the dialog is open, the
 * compressor type and the condensing temperature are checked against the pack's refrigerant, and
 * OK closes it only when the temperature passes. GetSystem then writes the controls into the pack
 * and has it dimensioned. The transcritical flag set while loading decides throughout whether the
 * second dimensioning edit holds a pressure or a temperature.
 */
#include "DvbkAutoCompPack.h"

#include "CRefrigWrapper.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr double CelsiusOffset = 273.15;
constexpr double PaPerBar = 100000.0;

// The kinds of the combo box: "Generic" first.
constexpr TCompressorType ComboKinds[] = {ctUndefined, ctReciprocating, ctScroll, ctScrew};

// Adding one leaves index 0 for "Generic", which also takes kinds beyond ctScrew. The way back
// through KindOf depends on the enum numbering the three real kinds from zero in the order of
// ComboKinds.
int ComboIndexOf(TCompressorType Kind)
{
    return Kind > ctScrew ? 0 : static_cast<int>(Kind) + 1;
}

// A combo box without a selection reports -1, so indexes outside 1 to 3 fall back to ctUndefined
// rather than reading past the table. Index 2, for example, gives ctScroll.
TCompressorType KindOf(int Index)
{
    return Index <= 0 || Index > 3 ? ctUndefined : ComboKinds[Index];
}

// Both dimensioning edits share this setup. The limits span nearly the whole range of a double, so
// they put no physical bound on the input; the limit at the critical temperature comes from
// CheckDimTc.
TvbkNumInp* DimEdit(QWidget* Parent, const char* Name)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    edit->SetNumericType(ntFixed);
    edit->SetDecimals(1);
    edit->SetDigits(12);
    edit->SetMin(-1.1e308);
    edit->SetMax(1.1e308);
    edit->SetValidate(vaMessage);
    edit->setFixedWidth(70);
    return edit;
}

}  // namespace

TvbkAutoCompPackDlg::TvbkAutoCompPackDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QDialog(AOwner), FProductVersionHandler(AProductVersionHandler)
{
    setObjectName(QStringLiteral("AutoCompPackDlg"));
    setWindowTitle(vbkTranslate("Auto-generated compressor settings"));
    setFixedSize(317, 249);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    GBSystemType = new QGroupBox(vbkTranslate("Compressor pack:"), this);
    GBSystemType->setObjectName(QStringLiteral("GBSystemType"));
    auto* type = new QGridLayout(GBSystemType);
    Label3 = new QLabel(vbkTranslate("Refrigerant:"), GBSystemType);
    Label3->setObjectName(QStringLiteral("Label3"));
    LblRefrigerant = new QLabel(GBSystemType);
    LblRefrigerant->setObjectName(QStringLiteral("LblRefrigerant"));
    Label2 = new QLabel(vbkTranslate("Compressor type:"), GBSystemType);
    Label2->setObjectName(QStringLiteral("Label2"));
    CBCompressorType = new QComboBox(GBSystemType);
    CBCompressorType->setObjectName(QStringLiteral("CBCompressorType"));
    CBCompressorType->addItems({vbkTranslate("Generic"), vbkTranslate("Reciprocating"), vbkTranslate("Scroll"),
                                vbkTranslate("Screw")});
    type->addWidget(Label3, 0, 0);
    type->addWidget(LblRefrigerant, 0, 1);
    type->addWidget(Label2, 1, 0);
    type->addWidget(CBCompressorType, 1, 1);
    layout->addWidget(GBSystemType);

    GBCompressorPack = new QGroupBox(vbkTranslate("Compressor pack:"), this);
    GBCompressorPack->setObjectName(QStringLiteral("GBCompressorPack"));
    auto* pack = new QGridLayout(GBCompressorPack);
    Label1 = new QLabel(vbkTranslate("Number of compressors:"), GBCompressorPack);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditNComp = new QSpinBox(GBCompressorPack);
    EditNComp->setObjectName(QStringLiteral("EditNComp"));
    // The lower bound of 1 means AutoDimensionPack is never asked for an empty pack.
    EditNComp->setRange(1, 100);
    EditNComp->setValue(1);
    CBSpeedCtrlComp = new QCheckBox(vbkTranslate("Speed controlled compressor"), GBCompressorPack);
    CBSpeedCtrlComp->setObjectName(QStringLiteral("CBSpeedCtrlComp"));
    LblDimTe = new QLabel(vbkTranslate("Dimensioning evaporation temp.:"), GBCompressorPack);
    LblDimTe->setObjectName(QStringLiteral("LblDimTe"));
    EditDimTe = DimEdit(GBCompressorPack, "EditDimTe");
    LblDimTeUnit = new QLabel(GBCompressorPack);
    LblDimTeUnit->setObjectName(QStringLiteral("LblDimTeUnit"));
    LblDimTc = new QLabel(vbkTranslate("Dimensioning condensing temp.:"), GBCompressorPack);
    LblDimTc->setObjectName(QStringLiteral("LblDimTc"));
    EditDimTc = DimEdit(GBCompressorPack, "EditDimTc");
    LblDimTcUnit = new QLabel(GBCompressorPack);
    LblDimTcUnit->setObjectName(QStringLiteral("LblDimTcUnit"));
    pack->addWidget(Label1, 0, 0);
    pack->addWidget(EditNComp, 0, 1);
    pack->addWidget(CBSpeedCtrlComp, 1, 0, 1, 3);
    pack->addWidget(LblDimTe, 2, 0);
    pack->addWidget(EditDimTe, 2, 1);
    pack->addWidget(LblDimTeUnit, 2, 2);
    pack->addWidget(LblDimTc, 3, 0);
    pack->addWidget(EditDimTc, 3, 1);
    pack->addWidget(LblDimTcUnit, 3, 2);
    layout->addWidget(GBCompressorPack);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // The activated signal fires on a choice by the user and not on setCurrentIndex, so filling
    // the box in SetSystem does not set off the check and its message.
    connect(CBCompressorType, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBCompressorTypeChange(); }));
    // The condensing temperature is checked when the edit is left (and at
    // OK), not at every keystroke.
    EditDimTc->OnExit = [this](QObject*) {
        vbkEventBoundary(this, [this] { CheckDimTc(); });
    };
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    UpdateUnits();
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TvbkAutoCompPackDlg::~TvbkAutoCompPackDlg() = default;

// Loading, checking and writing back all find their pack through this choice, so FIsLTPack must be
// set before any of them runs.
TvbkCompressorPackModel& TvbkAutoCompPackDlg::EditedPack(TvbkPackSystem& ASystem) const
{
    return FIsLTPack ? ASystem.LTProperties().Pack() : ASystem.Properties().Pack();
}

// Decides which of the pack's two sets of auto settings, the HP one or the plain one, the dialog
// reads and writes.
bool TvbkAutoCompPackDlg::HeatPump(const TvbkPackSystem& ASystem) const
{
    const TvbkSystemType type = ASystem.SystemType();
    return type == stOneStageHP || type == stTwoStageCascadeHP || type == stOneStageTransHP;
}

// The result is in SI, ready to compare with TemperatureToSI values. Without a system it is 0,
// which would rule out every real temperature, so CheckDimTc tests FSystem before it asks.
double TvbkAutoCompPackDlg::CriticalTemperature() const
{
    if (!FSystem)
        return 0;
    TRefrigerantWrapper& refrig = EditedPack(*FSystem).Refrig();
    return refrig.TToSI()(refrig.TCK());
}

// Keeps a pointer to the system, which must therefore outlive the dialog's use of it. FSystem and
// FIsLTPack are set first because EditedPack and CriticalTemperature depend on them.
void TvbkAutoCompPackDlg::SetSystem(TvbkPackSystem& ASystem, bool IsLTPack)
{
    FSystem = &ASystem;
    FIsLTPack = IsLTPack;
    TvbkCompressorPackModel& pack = EditedPack(ASystem);
    // The LT pack counts as subcritical even in a transcritical system type.
    FTransCrit = !IsLTPack && TranscriticalSystemTypes.Contains(ASystem.SystemType());
    const std::string rNumber = pack.RNumber();
    // Both kinds are tested, whichever set the system uses. The reset changes the pack itself at
    // loading time, so it stays in place even if the user cancels.
    if (!TvbkCompressorPackModel::AllowedAutoCompType(pack.AutoCompType(), rNumber, FTransCrit))
        pack.SetAutoCompType(ctUndefined);
    if (!TvbkCompressorPackModel::AllowedAutoCompType(pack.AutoCompTypeHP(), rNumber, FTransCrit))
        pack.SetAutoCompTypeHP(ctUndefined);

    LblDimTc->setText(FTransCrit ? vbkTranslate("Dimensioning gas cooler pressure:")
                                 : vbkTranslate("Dimensioning condensing temp.:"));
    LblRefrigerant->setText(QString::fromStdString(rNumber));
    const TTestCondition& condition = pack.DesignCondition();
    EditDimTe->SetValue(TemperatureFromSI(condition.Te + CelsiusOffset));
    // In a transcritical cycle condition.Tc carries a pressure in bar instead of a temperature: 90
    // becomes 9,000,000 Pa before the conversion to the user's unit.
    if (FTransCrit) {
        EditDimTc->SetValue(PressureFromSI(condition.Tc * PaPerBar));
    } else {
        const double tcK = condition.Tc + CelsiusOffset;
        const double critical = CriticalTemperature();
        // A stored temperature at or too near the critical point is replaced by one 5 K below it,
        // so the dialog opens with a value CheckDimTc accepts. With a critical temperature of
        // 304.1 K, a stored 40 °C (313.15 K) is not below 304.0 K, so 299.1 K is shown.
        EditDimTc->SetValue(TemperatureFromSI(tcK < critical - 0.1 ? tcK : critical - 5.0));
    }
    const bool hp = HeatPump(ASystem);
    // A pack without compressors has no settings worth showing, so it starts from one generic
    // compressor without speed control.
    if (pack.NComp() > 0) {
        EditNComp->setValue(pack.NComp());
        CBCompressorType->setCurrentIndex(ComboIndexOf(hp ? pack.AutoCompTypeHP() : pack.AutoCompType()));
        CBSpeedCtrlComp->setChecked(hp ? pack.AutoSpeedCompHP() : pack.AutoSpeedComp());
    } else {
        EditNComp->setValue(1);
        CBCompressorType->setCurrentIndex(0);
        CBSpeedCtrlComp->setChecked(false);
    }
    UpdateUnits();
}

// Until showEvent has set FUnitsShown only the labels change. After that the numbers in the edits
// are also converted from the previous unit, so each change of units needs exactly one call; a
// second one would convert them again.
void TvbkAutoCompPackDlg::UpdateUnits()
{
    const bool converting = FUnitsShown;
    LblDimTeUnit->setText(QString::fromStdString(TemperatureUnitStr()));
    LblDimTcUnit->setText(QString::fromStdString(FTransCrit ? PressureUnitStr() : TemperatureUnitStr()));
    if (converting) {
        EditDimTe->SetValue(TemperatureFromPrevUnit(EditDimTe->Value()));
        EditDimTc->SetValue(FTransCrit ? PressureFromPrevUnit(EditDimTc->Value())
                                       : TemperatureFromPrevUnit(EditDimTc->Value()));
    }
}

void TvbkAutoCompPackDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // The values were filled in the current units: only the labels follow.
    vbkEventBoundary(this, [this] {
        LblDimTeUnit->setText(QString::fromStdString(TemperatureUnitStr()));
        LblDimTcUnit->setText(QString::fromStdString(FTransCrit ? PressureUnitStr() : TemperatureUnitStr()));
        FUnitsShown = true;
    });
}

void TvbkAutoCompPackDlg::CBCompressorTypeChange()
{
    if (FInternalCall || !FSystem)
        return;
    const int index = CBCompressorType->currentIndex();
    // "Generic" is accepted with any refrigerant, and -1 means nothing is selected.
    if (index <= 0)
        return;
    const std::string rNumber = EditedPack(*FSystem).RNumber();
    if (TvbkCompressorPackModel::AllowedAutoCompType(KindOf(index), rNumber, FTransCrit))
        return;
    FInternalCall = true;
    // Clears the flag on every way out, including an exception from the message. Until then a
    // nested call during the message returns at once, so the error cannot stack up.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FInternalCall};
    vbkShowError(this, vbkTranslate("Auto-generating \"%1\" compressor type not available with refrigerant \"%2\".")
                           .arg(CBCompressorType->itemText(index), QString::fromStdString(rNumber)));
    CBCompressorType->setCurrentIndex(0);
}

// A gas cooler pressure has no such limit and passes. The margin of 0.1 K matches the one in
// SetSystem: with a critical temperature of 304.1 K, 30.8 °C (303.95 K) passes, while 30.9 °C
// (304.05 K) is refused. The message quotes the critical temperature itself, without the margin.
bool TvbkAutoCompPackDlg::CheckDimTc()
{
    if (FTransCrit || !FSystem)
        return true;
    const double critical = CriticalTemperature();
    if (TemperatureToSI(EditDimTc->Value()) < critical - 0.1)
        return true;
    const std::string shown = vbkFormatFixed(TemperatureFromSI(critical), 2, vbkUserFormatSettings().DecimalSeparator);
    vbkShowError(this, vbkTranslate("Dimensioning condensing temperature cannot be above critical temperature %1 %2 "
                                    "for subcritical cycle.")
                           .arg(QString::fromStdString(shown), QString::fromStdString(TemperatureUnitStr())));
    return false;
}

void TvbkAutoCompPackDlg::OKBtnClick()
{
    // A condensing temperature beyond the critical one would size a
    // subcritical pack that cannot work: OK waits for a lower one.
    if (!CheckDimTc()) {
        EditDimTc->setFocus();
        EditDimTc->selectAll();
        return;
    }
    accept();
}

// Meant for use after OK, with the system given to SetSystem: FTransCrit and FIsLTPack still date
// from that call and are not worked out again here.
void TvbkAutoCompPackDlg::GetSystem(TvbkPackSystem& ASystem)
{
    FSystem = &ASystem;
    TvbkCompressorPackModel& pack = EditedPack(ASystem);
    const TCompressorType kind = KindOf(CBCompressorType->currentIndex());
    if (HeatPump(ASystem)) {
        // The number goes over as it stands in the edit, without a conversion to SI here.
        pack.AutoTeDimHP().SetValue(EditDimTe->Value());
        // Only the quantity that fits the cycle is written; the other one keeps its earlier value.
        if (FTransCrit)
            pack.AutoPcDimHP().SetValue(EditDimTc->Value());
        else
            pack.AutoTcDimHP().SetValue(EditDimTc->Value());
        pack.SetAutoCompTypeHP(kind);
        pack.SetAutoSpeedCompHP(CBSpeedCtrlComp->isChecked());
        pack.SetAutoTransCritical(FTransCrit);
        pack.SetAutoRefrigHP(pack.RNumber());
        pack.SetAutoHP(true);
    } else {
        pack.AutoTeDim().SetValue(EditDimTe->Value());
        if (FTransCrit)
            pack.AutoPcDim().SetValue(EditDimTc->Value());
        else
            pack.AutoTcDim().SetValue(EditDimTc->Value());
        pack.SetAutoCompType(kind);
        pack.SetAutoSpeedComp(CBSpeedCtrlComp->isChecked());
        pack.SetAutoTransCritical(FTransCrit);
        pack.SetAutoRefrig(pack.RNumber());
        pack.SetAutoHP(false);
    }
    pack.SetAutoHidden(false);
    // The call receives just the count and the manufacturers, so the temperatures, type and flags
    // above must already be in the pack.
    pack.AutoDimensionPack(EditNComp->value(), GetManufacturerList(FProductVersionHandler));
    // This is the main pack even when the LT pack was edited. Its condenser and evaporator are set
    // up last, after the dimensioning.
    TvbkCompressorPackModel& mt = ASystem.Properties().Pack();
    mt.StandardCondenser(0.0);
    mt.StandardEvaporator();
}
