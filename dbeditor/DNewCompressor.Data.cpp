// The wizard's "Compressor data" and "Model data": every field of the record
// in its control, the record into the controls and back, the rules of the
// test condition, the capacity steps shared by the four data frames, the
// transcritical switch and the checks of a close after "OK".
#include "DNewCompressor.h"

#include "CRefrigWrapper.h"
#include "CompRefrig.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkEnabledGroupBox.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DCalcDisplacement.h"
#include "DDefCapSteps.h"
#include "DPasteLineSelect.h"
#include "FCompressorData.h"
#include "FSimpleModel.h"
#include "UPastedCompressorText.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <limits>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Returns the widget in its own type, so that it can be created, named and assigned to its member
// in one expression.
template <class T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(Name);
    return Widget;
}

TvbkNumInp* NumEdit(QWidget* Owner, const char* Name, int Decimals, double Value)
{
    auto* e = Named(new TvbkNumInp(Owner), Name);
    e->SetNumericType(ntFixed);
    e->SetDecimals(static_cast<std::uint16_t>(Decimals));
    e->SetValue(Value);
    e->setFixedWidth(80);
    return e;
}

// The lower bound of 1 matters for the capacity steps: CapStepsCountChange divides 100 by the
// count. The cylinder field lowers its own minimum to 0 afterwards.
QSpinBox* SpinEdit(QWidget* Owner, const char* Name)
{
    auto* e = Named(new QSpinBox(Owner), Name);
    e->setRange(1, 100);
    e->setValue(1);
    e->setFixedWidth(60);
    return e;
}

// A memo's lines: none for an empty memo.
void MemoToList(const QPlainTextEdit& Memo, TvbkStringList& List)
{
    // The list is emptied first, so an empty memo also removes lines from before. Splitting an
    // empty text would give one empty line, hence the early return. A line break at the end
    // counts: "a" with a break after it gives "a" and an empty line.
    List.Clear();
    const QString text = Memo.toPlainText();
    if (text.isEmpty())
        return;
    for (const QString& line : text.split('\n'))
        List.Add(line.toStdString());
}

// The inverse of MemoToList, except that a list with one empty line becomes an empty memo and
// comes back as no lines.
void ListToMemo(const TvbkStringList& List, QPlainTextEdit& Memo)
{
    QStringList lines;
    for (const std::string& line : List.Lines())
        lines << Q(line);
    Memo.setPlainText(lines.join('\n'));
}

// The record's date numbers count days from 30 December 1899.
const QDate DateZero(1899, 12, 30);

// Small drawn pictures of the compressor types and motor configurations.
QIcon TypeIcon(int Index)
{
    // The same 28 by 20 as the icon size set on the combo boxes, so the pictures need no scaling
    // there.
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 90), 1.4));
    p.setBrush(QColor(170, 190, 225));
    switch (Index) {
    case 0:  // a cylinder with its piston and rod
        p.drawRect(QRectF(8, 2, 12, 10));
        p.setBrush(QColor(90, 90, 110));
        p.drawRect(QRectF(9, 8, 10, 3));
        p.drawLine(QPointF(14, 11), QPointF(14, 18));
        break;
    case 1: {  // a spiral
        QPainterPath path;
        path.moveTo(14, 10);
        // The radius grows with the angle: the last step reaches 13.2 radians, a little over two
        // turns, at a radius of 7.26, which still fits the 10 pixels between centre and edge.
        for (int i = 1; i <= 60; ++i) {
            const double a = i * 0.22;
            const double r = 0.55 * a;
            path.lineTo(14 + r * std::cos(a), 10 + r * std::sin(a));
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        break;
    }
    case 2:  // two meshing rotors
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawEllipse(QRectF(13, 5, 10, 10));
        break;
    case 3:  // an impeller
        p.drawEllipse(QRectF(5, 1, 18, 18));
        for (int i = 0; i < 6; ++i) {
            // Steps of 60 degrees give six blades, 8 long from the centre (14, 10), inside the
            // circle of radius 9.
            const double a = i * 3.14159265358979 / 3;
            p.drawLine(QPointF(14, 10), QPointF(14 + 8 * std::cos(a), 10 + 8 * std::sin(a)));
        }
        break;
    default:  // a rolling piston in its cylinder
        p.drawEllipse(QRectF(5, 1, 18, 18));
        p.setBrush(QColor(90, 90, 110));
        p.drawEllipse(QRectF(9, 6, 11, 11));
        break;
    }
    return QIcon(pixmap);
}

// The index is that of the entry in CBMotorConfig, so the cases have to keep the order of its
// captions: 0 hermetic, 1 semihermetic, and the default draws the open type.
QIcon MotorIcon(int Index)
{
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 90), 1.4));
    switch (Index) {
    case 0:  // one welded shell
        p.setBrush(QColor(170, 190, 225));
        p.drawRoundedRect(QRectF(4, 2, 20, 16), 7, 7);
        break;
    case 1:  // a bolted shell: motor and compressor parts
        p.setBrush(QColor(170, 190, 225));
        p.drawRect(QRectF(3, 4, 10, 12));
        p.drawRect(QRectF(15, 3, 10, 14));
        p.drawLine(QPointF(14, 2), QPointF(14, 18));
        break;
    default:  // motor and compressor apart on a shaft
        p.setBrush(QColor(225, 200, 150));
        p.drawRect(QRectF(2, 5, 8, 10));
        p.drawLine(QPointF(10, 10), QPointF(17, 10));
        p.setBrush(QColor(170, 190, 225));
        p.drawRect(QRectF(17, 3, 9, 14));
        break;
    }
    return QIcon(pixmap);
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TNewCompressorDlg::BuildCompDataTab()
{
    // Builds the tab in three columns: the compressor itself; who added it and the test condition;
    // then power supply, refrigerant, displacement and capacity control. The handlers are
    // connected at the very end, when every control they touch exists and has its starting value.
    auto* tab = new QHBoxLayout(TSCompData);
    auto* column1 = new QVBoxLayout;
    auto* column2 = new QVBoxLayout;
    auto* column3 = new QVBoxLayout;
    tab->addLayout(column1, 1);
    tab->addLayout(column2, 1);
    tab->addLayout(column3, 1);

    // The compressor itself.
    auto* gbComp = Named(new QGroupBox(Tr("Compressor: "), TSCompData), "GBCompressor");
    auto* comp = new QGridLayout(gbComp);
    int row = 0;
    // Puts a caption and its control into the next grid row and moves the row counter on, which is
    // passed by reference; the groups of this tab reuse one counter and reset it to 0. The label
    // is returned for callers that have to enable or rename it later.
    const auto line = [&](QGridLayout* Grid, int& Row, const QString& Caption, QWidget* Control) {
        auto* l = new QLabel(Caption, Control->parentWidget());
        l->setBuddy(Control);
        Grid->addWidget(l, Row, 0);
        Grid->addWidget(Control, Row, 1);
        ++Row;
        return l;
    };
    EditCompName = Named(new QLineEdit(gbComp), "EditCompName");
    line(comp, row, Tr("Compressor name:"), EditCompName);
    CBManufacturer = Named(new QComboBox(gbComp), "CBManufacturer");
    CBManufacturer->setEditable(true);
    // Pressing Enter on a typed name does not add it to the list. GetCompPoly does that through
    // SetManufacturers, which keeps the list sorted.
    CBManufacturer->setInsertPolicy(QComboBox::NoInsert);
    line(comp, row, Tr("Manufacturer:"), CBManufacturer);
    CBCompType = Named(new QComboBox(gbComp), "CBCompType");
    // The entries have to stay in the order of TCompressorType: SetCompPoly and GetCompPoly cast
    // between index and enum, and CBCompTypeChange takes index 0 as reciprocating.
    for (int i = 0; i < 5; ++i)
        CBCompType->addItem(TypeIcon(i), Tr(std::array<const char*, 5>{"Reciprocating", "Scroll", "Screw",
                                                                         "Centrifugal", "Rolling Piston"}[i]));
    CBCompType->setIconSize(QSize(28, 20));
    line(comp, row, Tr("Type:"), CBCompType);
    CBMotorConfig = Named(new QComboBox(gbComp), "CBMotorConfig");
    for (int i = 0; i < 3; ++i)
        CBMotorConfig->addItem(MotorIcon(i), Tr(std::array<const char*, 3>{"Hermetic", "Semihermetic", "Open"}[i]));
    CBMotorConfig->setIconSize(QSize(28, 20));
    CBMotorConfig->setCurrentIndex(1);
    line(comp, row, Tr("Motor configuration:"), CBMotorConfig);
    EditNCyl = SpinEdit(gbComp, "EditNCyl");
    // 0: the data state no cylinder count.
    EditNCyl->setMinimum(0);
    // Qt shows this text in place of the number at the minimum, so a count of 0 appears as "-".
    EditNCyl->setSpecialValueText("-");
    LblNCyl = Named(line(comp, row, Tr("Number of cylinders:"), EditNCyl), "LblNCyl");
    CBAsercom = Named(new QCheckBox(Tr("Asercom certified"), gbComp), "CBAsercom");
    comp->addWidget(CBAsercom, row++, 0, 1, 2);
    CBTranscritical = Named(new QCheckBox(Tr("Transcritical"), gbComp), "CBTranscritical");
    comp->addWidget(CBTranscritical, row++, 0, 1, 2);
    EditCompCategory = Named(new QLineEdit(gbComp), "EditCompCategory");
    line(comp, row, Tr("Compressor category:"), EditCompCategory);
    cbDiscontinuedModel = Named(new QCheckBox(Tr("Discontinued (old model)"), gbComp), "cbDiscontinuedModel");
    comp->addWidget(cbDiscontinuedModel, row++, 0, 1, 2);
    comp->addWidget(new QLabel(Tr("Old compressor names:"), gbComp), row++, 0, 1, 2);
    MemoNameAliases = Named(new QPlainTextEdit(gbComp), "MemoNameAliases");
    MemoNameAliases->setMinimumHeight(60);
    comp->addWidget(MemoNameAliases, row++, 0, 1, 2);
    column1->addWidget(gbComp, 1);

    // Who added the data.
    auto* gbAdded = Named(new QGroupBox(Tr("Compressor data added by:"), TSCompData), "GBAddedBy");
    auto* added = new QGridLayout(gbAdded);
    row = 0;
    EditUserName = Named(new QLineEdit(gbAdded), "EditUserName");
    line(added, row, Tr("Name:"), EditUserName);
    EditCompany = Named(new QLineEdit(gbAdded), "EditCompany");
    line(added, row, Tr("Company:"), EditCompany);
    EditReference = Named(new QLineEdit(gbAdded), "EditReference");
    line(added, row, Tr("Reference:"), EditReference);
    MemoContact = Named(new QPlainTextEdit(gbAdded), "MemoContact");
    MemoContact->setFixedHeight(54);
    added->addWidget(new QLabel(Tr("Contact:"), gbAdded), row, 0, Qt::AlignTop);
    added->addWidget(MemoContact, row++, 1);
    DateTimePicker = Named(new QDateEdit(QDate::currentDate(), gbAdded), "DateTimePicker");
    DateTimePicker->setCalendarPopup(true);
    line(added, row, Tr("Compressor added:"), DateTimePicker);
    column2->addWidget(gbAdded);

    // The rating condition of the data.
    auto* gbTest = Named(new QGroupBox(Tr("Test condition: "), TSCompData), "GBTestCondition");
    auto* test = new QGridLayout(gbTest);
    row = 0;
    CBTestCond = Named(new QComboBox(gbTest), "CBTestCond");
    line(test, row, Tr("Test condition:"), CBTestCond);
    CBTestAppl = Named(new QComboBox(gbTest), "CBTestAppl");
    TTestApplicationNameArray applications;
    // The index in the box is cast to TTestApplication and back, so the names go in exactly as the
    // array holds them.
    TestApplicationNames(applications);
    for (const std::string& a : applications)
        CBTestAppl->addItem(Q(a));
    line(test, row, Tr("Application:"), CBTestAppl);
    GBCustom = Named(new TvbkEnabledGroupBox(Tr("Custom: "), gbTest), "GBCustom");
    auto* custom = new QGridLayout(GBCustom);
    RBT1 = Named(new QRadioButton(Tr("Fixed T1 [°C]:"), GBCustom), "RBT1");
    EditT1 = NumEdit(GBCustom, "EditT1", 1, 0);
    RBDTsh = Named(new QRadioButton(Tr("Fixed DTsh [K]"), GBCustom), "RBDTsh");
    RBDTsh->setChecked(true);
    EditDTsh = NumEdit(GBCustom, "EditDTsh", 1, 10);
    LblCondTe = Named(new QLabel(Tr("Te [°C]"), GBCustom), "LblCondTe");
    EditTe = NumEdit(GBCustom, "EditTe", 1, -10);
    LblCondTc = Named(new QLabel(Tr("Tc [°C]"), GBCustom), "LblCondTc");
    EditTc = NumEdit(GBCustom, "EditTc", 1, 45);
    LblCondDTsc = Named(new QLabel(Tr("DTsc [K]"), GBCustom), "LblCondDTsc");
    EditDTsc = NumEdit(GBCustom, "EditDTsc", 1, 0);
    custom->addWidget(RBT1, 0, 0);
    custom->addWidget(EditT1, 0, 1);
    custom->addWidget(RBDTsh, 1, 0);
    custom->addWidget(EditDTsh, 1, 1);
    custom->addWidget(LblCondTe, 2, 0);
    custom->addWidget(EditTe, 2, 1);
    custom->addWidget(LblCondTc, 3, 0);
    custom->addWidget(EditTc, 3, 1);
    custom->addWidget(LblCondDTsc, 4, 0);
    custom->addWidget(EditDTsc, 4, 1);
    custom->setColumnStretch(2, 1);
    test->addWidget(GBCustom, row++, 0, 1, 2);
    column2->addWidget(gbTest);
    column2->addStretch(1);

    // The power supply.
    auto* gbPower = Named(new QGroupBox(Tr("Power supply: "), TSCompData), "GBPowerSupply");
    auto* power = new QGridLayout(gbPower);
    row = 0;
    EditU = NumEdit(gbPower, "EditU", 2, 400);
    EditU->SetMin(1);
    EditU->SetMax(32767);
    line(power, row, Tr("Voltage [V]:"), EditU);
    EditMOC = NumEdit(gbPower, "EditMOC", 2, 0);
    line(power, row, Tr("Max operating current [A]:"), EditMOC);
    // Qt makes radio buttons exclusive among those with the same parent. AC/DC and 50/60 Hz each
    // get a widget of their own; directly in the group box the four would form one group and
    // choosing 60 Hz would uncheck AC.
    auto* acdc = new QWidget(gbPower);
    auto* acdcLayout = new QHBoxLayout(acdc);
    acdcLayout->setContentsMargins(0, 0, 0, 0);
    RBAC = Named(new QRadioButton(Tr("AC"), acdc), "RBAC");
    RBDC = Named(new QRadioButton(Tr("DC"), acdc), "RBDC");
    RBAC->setChecked(true);
    acdcLayout->addWidget(RBAC);
    acdcLayout->addWidget(RBDC);
    acdcLayout->addStretch(1);
    power->addWidget(acdc, row++, 0, 1, 2);
    auto* hz = new QWidget(gbPower);
    auto* hzLayout = new QHBoxLayout(hz);
    hzLayout->setContentsMargins(0, 0, 0, 0);
    RB50Hz = Named(new QRadioButton(Tr("50 Hz"), hz), "RB50Hz");
    RB60Hz = Named(new QRadioButton(Tr("60 Hz"), hz), "RB60Hz");
    RB50Hz->setChecked(true);
    hzLayout->addWidget(RB50Hz);
    hzLayout->addWidget(RB60Hz);
    hzLayout->addStretch(1);
    power->addWidget(hz, row++, 0, 1, 2);
    CBPhases = Named(new QComboBox(gbPower), "CBPhases");
    CBPhases->addItems({"1", "3"});
    CBPhases->setCurrentIndex(1);
    LblPhases = Named(line(power, row, Tr("Phases:"), CBPhases), "LblPhases");
    CBIgnoreFrequency = Named(
        new TvbkCheckGroupBox(Tr("Ignore frequency (compressor has build-in frequency converter)"), gbPower),
        "CBIgnoreFrequency");
    CBIgnoreFrequency->SetCollapsable(false);
    auto* freq = new QGridLayout(CBIgnoreFrequency);
    freq->setContentsMargins(8, 22, 8, 6);
    EditMinCapFrequency = NumEdit(CBIgnoreFrequency, "EditMinCapFrequency", 2, 30);
    EditMaxCapFrequency = NumEdit(CBIgnoreFrequency, "EditMaxCapFrequency", 2, 90);
    int frow = 0;
    line(freq, frow, Tr("Minimum frequency [Hz]:"), EditMinCapFrequency);
    line(freq, frow, Tr("Maximum frequency [Hz]:"), EditMaxCapFrequency);
    // Both calls come before OnCheck is assigned below, so neither reaches CBIgnoreFrequencyCheck.
    // The box ends up unchecked.
    CBIgnoreFrequency->SetChecked(true);
    CBIgnoreFrequency->SetChecked(false);
    power->addWidget(CBIgnoreFrequency, row++, 0, 1, 2);
    column3->addWidget(gbPower);

    // The refrigerant.
    auto* gbRefrig = Named(new QGroupBox(Tr("Refrigerant: "), TSCompData), "GBRefrigerant");
    auto* refrig = new QHBoxLayout(gbRefrig);
    CBRefrig = Named(new TRefrigCombo(gbRefrig), "CBRefrig");
    refrig->addWidget(CBRefrig, 1);
    // The chosen refrigerant is read and set through this object, not through the combo box:
    // SetCompPoly writes its RNumber and GetCompPoly reads it back.
    Refrig = Named(new TRefrig(this), "Refrig");
    Refrig->Refrigerant().SetRNumber("R404A");
    Refrig->SetRefrigCombo(CBRefrig);
    column3->addWidget(gbRefrig);

    // Displacement and speed at full load.
    auto* gbDisp = Named(new QGroupBox(Tr("Displacement: "), TSCompData), "GBDisplacement");
    auto* disp = new QGridLayout(gbDisp);
    row = 0;
    EditVDisp = NumEdit(gbDisp, "EditVDisp", 2, 0);
    line(disp, row, Tr("Displacement at 100% capacity [m^3/h]:"), EditVDisp);
    CalcDispBtn = Named(new QPushButton("...", gbDisp), "CalcDispBtn");
    CalcDispBtn->setFixedWidth(28);
    disp->addWidget(CalcDispBtn, 0, 2);
    EditSpeed = NumEdit(gbDisp, "EditSpeed", 2, 2900);
    line(disp, row, Tr("Speed at 100% capacity [rpm]:"), EditSpeed);
    column3->addWidget(gbDisp);

    // The capacity control.
    auto* gbCap = Named(new QGroupBox(Tr("Capacity control: "), TSCompData), "GBCapacityControl");
    auto* cap = new QGridLayout(gbCap);
    RBContinuous = Named(new QRadioButton(Tr("Continuous (i.e. speed, slide, ...)"), gbCap), "RBContinuous");
    LblContinuousCapSteps = Named(new QLabel(Tr("Number of steps you have data for:"), gbCap), "LblContinuousCapSteps");
    // Each kind of control has its own step count. SelectedCapSteps picks the one that belongs to
    // the checked radio button, and the other is ignored.
    EditContinuousCapSteps = SpinEdit(gbCap, "EditContinuousCapSteps");
    RBDiscrete = Named(new QRadioButton(Tr("Discrete (i.e. cylinder unloading, ...)"), gbCap), "RBDiscrete");
    RBDiscrete->setChecked(true);
    LblDiscreteCapSteps = Named(new QLabel(Tr("Possible capacity steps:"), gbCap), "LblDiscreteCapSteps");
    EditDiscreteCapSteps = SpinEdit(gbCap, "EditDiscreteCapSteps");
    // Starts at 100 to match the starting count of one step: 100 / 1.
    EditFirstStepCapacity = NumEdit(gbCap, "EditFirstStepCapacity", 2, 100);
    BtnDefineCapSteps = Named(new QPushButton(Tr("Define capacity steps..."), gbCap), "BtnDefineCapSteps");
    cap->addWidget(RBContinuous, 0, 0, 1, 3);
    cap->addWidget(LblContinuousCapSteps, 1, 0);
    cap->addWidget(EditContinuousCapSteps, 1, 1);
    cap->addWidget(RBDiscrete, 2, 0, 1, 3);
    cap->addWidget(LblDiscreteCapSteps, 3, 0);
    cap->addWidget(EditDiscreteCapSteps, 3, 1);
    cap->addWidget(new QLabel(Tr("First step corresponds to:"), gbCap), 4, 0);
    cap->addWidget(EditFirstStepCapacity, 4, 1);
    cap->addWidget(new QLabel(Tr("% capacity"), gbCap), 4, 2);
    cap->addWidget(BtnDefineCapSteps, 5, 0, 1, 3, Qt::AlignLeft);
    column3->addWidget(gbCap);
    column3->addStretch(1);

    // The test conditions in their type order.
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    for (const std::string& n : names)
        CBTestCond->addItem(Q(n));
    CBTestCond->setCurrentIndex(0);

    // Makes a slot from a member function without parameters: the arguments of the signal are
    // dropped, and the call runs through vbkGuarded like the other handlers of the dialog.
    const auto guarded = [this](auto Handler) { return vbkGuarded(this, [this, Handler](auto&&...) { (this->*Handler)(); }); };
    // The signals clicked and activated come from the user alone, not from setChecked or
    // setCurrentIndex. SetCompPoly can therefore fill the controls without side effects, but has
    // to call the handlers itself afterwards.
    connect(CBTranscritical, &QCheckBox::clicked, this, guarded(&TNewCompressorDlg::CBTranscriticalClick));
    connect(CBTestCond, &QComboBox::activated, this, guarded(&TNewCompressorDlg::CBTestCondChange));
    connect(CBTestAppl, &QComboBox::activated, this, guarded(&TNewCompressorDlg::CBTestCondChange));
    connect(RBT1, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDTshClick));
    connect(RBDTsh, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDTshClick));
    connect(CBCompType, &QComboBox::activated, this, guarded(&TNewCompressorDlg::CBCompTypeChange));
    connect(RBAC, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDCClick));
    connect(RBDC, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDCClick));
    CBIgnoreFrequency->OnCheck = [this](QObject*) { vbkEventBoundary(this, [this] { CBIgnoreFrequencyCheck(); }); };
    connect(CalcDispBtn, &QPushButton::clicked, this, guarded(&TNewCompressorDlg::CalcDispBtnClick));
    connect(RBContinuous, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDiscreteClick));
    connect(RBDiscrete, &QRadioButton::clicked, this, guarded(&TNewCompressorDlg::RBDiscreteClick));
    // Unlike clicked, valueChanged and the textChanged below also fire when code sets the value.
    // FInternalCall exists for these: whoever writes the fields raises it to keep the frames from
    // being restepped halfway.
    for (QSpinBox* spin : {EditContinuousCapSteps, EditDiscreteCapSteps})
        connect(spin, &QSpinBox::valueChanged, this, guarded(&TNewCompressorDlg::CapStepsCountChange));
    connect(EditFirstStepCapacity, &QLineEdit::textChanged, this,
            guarded(&TNewCompressorDlg::FirstStepCapacityChange));
    connect(BtnDefineCapSteps, &QPushButton::clicked, this, guarded(&TNewCompressorDlg::BtnDefineCapStepsClick));
}

void TNewCompressorDlg::BuildModelDataTab()
{
    auto* tab = new QVBoxLayout(TSModelData);
    auto* choice = new QHBoxLayout;
    RBReal = Named(new QRadioButton(Tr("Real compressor"), TSModelData), "RBReal");
    RBSimple = Named(new QRadioButton(Tr("Theoretical compressor"), TSModelData), "RBSimple");
    RBReal->setChecked(true);
    choice->addWidget(RBReal);
    choice->addWidget(RBSimple);
    choice->addStretch(1);
    tab->addLayout(choice);
    PCModel = Named(new QTabWidget(TSModelData), "PCModel");
    PasteLineSelectDlg = new TPasteLineSelectDlg(this);
    // Creates one tab page with its data frame and stores the frame in the member passed by
    // reference. The frame has to remain a direct child of the page, because FormCloseQuery opens
    // the page of a faulty frame through parentWidget().
    const auto page = [this](const char* Name, const QString& Caption, TCompressorDataFrame*& Frame) {
        auto* sheet = Named(new QWidget(PCModel), Name);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        Frame = new TCompressorDataFrame(sheet);
        layout->addWidget(Frame);
        PCModel->addTab(sheet, Caption);
        // A Bitzer text or a Copeland file holds the coefficients of several frames, so a frame
        // passes the request up to the dialog, which fills them together and uses Sender just for
        // its current row.
        Frame->OnPasteFromBitzer = [this](TCompressorDataFrame* Sender) { PasteFromBitzerAll(Sender); };
        Frame->OnLoadFromCopeland = [this](TCompressorDataFrame* Sender) { LoadFromCopelandAll(Sender); };
        Frame->RunModal = [this](QDialog& Dialog) { return Modal(Dialog); };
        // The four frames share one "Paste polynomial": the units ticked for
        // one element stay ticked for the next.
        Frame->PasteDlg = PasteLineSelectDlg;
        return sheet;
    };
    TSQe = page("TSQe", Tr("Cooling capacity"), FQeData);
    TSW = page("TSW", Tr("Compressor power"), FWData);
    TSI = page("TSI", Tr("Current"), FIData);
    TSQc = page("TSQc", Tr("Condenser capacity"), FQcData);
    FQeData->setObjectName("FQeData");
    FWData->setObjectName("FWData");
    FIData->setObjectName("FIData");
    FQcData->setObjectName("FQcData");
    FQeData->InitFrame(fkQe, "Qe");
    FWData->InitFrame(fkW, "W");
    FIData->InitFrame(fkI, "I");
    FQcData->InitFrame(fkQc, "Qc");
    tab->addWidget(PCModel, 1);
    PanelSimple = Named(new QWidget(TSModelData), "PanelSimple");
    auto* simple = new QVBoxLayout(PanelSimple);
    simple->setContentsMargins(0, 0, 0, 0);
    FSimpleCompModel = TSimpleCompModelFrame::CreateVersion(PanelSimple, FHandler);
    FSimpleCompModel->setObjectName("FSimpleCompModel");
    // Dialogs opened inside the frame go through the same Modal as those of the wizard itself.
    FSimpleCompModel->RunModal = [this](QDialog& Dialog) { return Modal(Dialog); };
    simple->addWidget(FSimpleCompModel);
    tab->addWidget(PanelSimple, 1);
    // Both buttons share one handler, which looks at the checked state and not at which of them
    // was clicked.
    connect(RBReal, &QRadioButton::clicked, this, vbkGuarded(this, [this](auto&&...) { RBRealClick(); }));
    connect(RBSimple, &QRadioButton::clicked, this, vbkGuarded(this, [this](auto&&...) { RBRealClick(); }));
}

// In tab order, so FormCloseQuery reports the leftmost faulty page first. The Bitzer and Copeland
// functions do not use this list, since their texts fill three of the four frames.
QList<TCompressorDataFrame*> TNewCompressorDlg::Frames() const
{
    return {FQeData, FWData, FIData, FQcData};
}

void TNewCompressorDlg::showEvent(QShowEvent* Event)
{
    // A spontaneous show comes from the window system, for example when a minimised window
    // returns. The user is then in the middle of the work, so page and OKPressed stay as they are.
    if (!Event->spontaneous()) {
        OKPressed = false;
        PCMain->setCurrentIndex(0);
        PCModel->setCurrentIndex(0);
        PageChange();
    }
    QDialog::showEvent(Event);
}

// When a check fails, QDialog::done is not reached and the dialog stays open with its contents for
// correction. FormCloseQuery has already shown the reason.
void TNewCompressorDlg::done(int Result)
{
    // Only a close after "OK" is checked; any other close is a Cancel.
    if (Result == QDialog::Accepted && OKPressed && !FormCloseQuery())
        return;
    if (Result != QDialog::Accepted)
        OKPressed = false;
    QDialog::done(Result);
}

// ---------------------------------------------------------------------------
// The manufacturer list

void TNewCompressorDlg::SetManufacturers(const QStringList& Names)
{
    // Clearing the box also loses the text in its edit field, and filling an empty box selects its
    // first entry. The text is therefore saved, the selection removed and the text put back last.
    const QString text = CBManufacturer->currentText();
    CBManufacturer->clear();
    QStringList sorted = Names;
    sorted.sort(Qt::CaseInsensitive);
    CBManufacturer->addItems(sorted);
    CBManufacturer->setCurrentIndex(-1);
    CBManufacturer->setEditText(text);
}

QStringList TNewCompressorDlg::Manufacturers() const
{
    QStringList names;
    for (int i = 0; i < CBManufacturer->count(); ++i)
        names << CBManufacturer->itemText(i);
    return names;
}

// ---------------------------------------------------------------------------
// The record into the controls and back

void TNewCompressorDlg::SetCompPoly(const TvbkCompressorPolynomial& Comp)
{
    // The dialog works on its own copy from here on. FCurPoly also serves later: GetCompPoly
    // compares the drive data with it and passes the edited envelope through it.
    FCurPoly->Assign(Comp);
    TvbkCompressorPolynomial& cur = *FCurPoly;
    EnvelopeToGrid(cur.Envelope());

    EditUserName->setText(Q(cur.UserName()));
    EditCompany->setText(Q(cur.Company()));
    EditReference->setText(Q(cur.Reference()));
    ListToMemo(cur.Contact(), *MemoContact);
    // The unrounded number is kept next to the picker, which shows whole days. 45000.75 shows as
    // 15 March 2023 while the three quarters of a day wait in FShownDate for GetCompPoly.
    FShownDate = cur.DataDate();
    DateTimePicker->setDate(DateZero.addDays(static_cast<qint64>(std::floor(FShownDate))));
    ListToMemo(cur.NameAliases(), *MemoNameAliases);
    EditCompName->setText(Q(cur.Name()));
    EditCompCategory->setText(Q(cur.Category()));
    // Long texts show their beginning.
    for (QLineEdit* edit : {EditUserName, EditCompany, EditReference, EditCompName, EditCompCategory})
        edit->setCursorPosition(0);

    // A manufacturer missing from the list appears as typed text and leaves the list unchanged;
    // GetCompPoly adds it when the record is read back.
    const int man = CBManufacturer->findText(Q(cur.Manufacturer()), Qt::MatchExactly);
    if (man >= 0)
        CBManufacturer->setCurrentIndex(man);
    else
        CBManufacturer->setEditText(Q(cur.Manufacturer()));

    CBCompType->setCurrentIndex(static_cast<int>(cur.CompressorType()));
    CBMotorConfig->setCurrentIndex(static_cast<int>(cur.MotorConfiguration()));
    CBAsercom->setChecked(cur.AsercomCertified());
    cbDiscontinuedModel->setChecked(cur.Discontinued());
    EditNCyl->setValue(cur.NCylinders());
    CBTranscritical->setChecked(cur.Transcritical());
    // Called by hand, since setChecked does not send clicked. It sets the captions of the
    // condition fields and tells the four frames.
    CBTranscriticalClick();

    // The record holds the volume flow per second, the field per hour: 0.01 shows as 36 m^3/h.
    EditVDisp->SetValue(cur.V_disp_cat() * 3600.0);
    EditSpeed->SetValue(cur.Speed());

    // Capacity control: the kind, then the count and the first step, then
    // every frame learns both.
    FInternalCall = true;
    RBContinuous->setChecked(cur.ContinuousStep());
    RBDiscrete->setChecked(!cur.ContinuousStep());
    FInternalCall = false;
    // This enables the matching spin box and, with the flag down, also runs CapStepsCountChange on
    // the counts still in the fields. The lines below replace that interim result with the
    // record's values.
    RBDiscreteClick();
    // Without the flag, setting the count would reset the first step to an even division: a record
    // with 3 steps starting at 50 % would turn into 33.33 %.
    FInternalCall = true;
    EditFirstStepCapacity->SetValue(cur.FirstStepCap());
    QSpinBox* chosen = cur.ContinuousStep() ? EditContinuousCapSteps : EditDiscreteCapSteps;
    QSpinBox* other = cur.ContinuousStep() ? EditDiscreteCapSteps : EditContinuousCapSteps;
    chosen->setValue(cur.CapacitySteps());
    other->setValue(1);
    FInternalCall = false;
    // Now that count and first step both come from the record, the frames get them in a single
    // StepChange.
    FirstStepCapacityChange();

    // Test condition.
    const TTestCondition& cond = cur.TestCondition();
    CBTestCond->setCurrentIndex(static_cast<int>(cond.TestConditionType));
    CBTestAppl->setCurrentIndex(static_cast<int>(cond.TestApplication));
    // For a type above 0 this fills the fields with the values of that type. It has to come before
    // the assignments below, which put the record's own values on top.
    CBTestCondChange();
    // Values at or below -273 mean "not given"; this code passes -300 for that. If the record
    // gives both DTsh and T1, T1 wins, because its button is checked last and the two exclude each
    // other.
    if (cond.DTsh > -273)
        RBDTsh->setChecked(true);
    if (cond.T1 > -273)
        RBT1->setChecked(true);
    // The field that is not in use shows 0 and not the marker for a missing value.
    EditDTsh->SetValue(RBDTsh->isChecked() ? cond.DTsh : 0.0);
    EditT1->SetValue(RBT1->isChecked() ? cond.T1 : 0.0);
    EditDTsc->SetValue(cond.DTsc);
    EditTe->SetValue(cond.Te);
    EditTc->SetValue(cond.Tc);
    // Comes after the radio buttons are set, because it enables the field of the checked one.
    RBDTshClick();

    Refrig->Refrigerant().SetRNumber(cur.RNumber());

    RBAC->setChecked(cur.ACPower());
    RBDC->setChecked(!cur.ACPower());
    // The box offers 1 and 3, so a phase count other than 1 shows as 3.
    CBPhases->setCurrentIndex(cur.Phases() == 1 ? 0 : 1);
    EditMOC->SetValue(cur.MaxOpCurrent());
    // Any frequency other than f50 shows as 60 Hz. Both buttons are set because Qt ignores
    // unchecking the checked button of an exclusive group; one button has to be checked to release
    // the other.
    RB60Hz->setChecked(cur.Frequency() != f50);
    RB50Hz->setChecked(cur.Frequency() == f50);
    CBIgnoreFrequency->SetChecked(cur.IgnoreFrequency());
    EditMinCapFrequency->SetValue(cur.MinCapFrequency());
    EditMaxCapFrequency->SetValue(cur.MaxCapFrequency());
    CBIgnoreFrequencyCheck();
    EditU->SetValue(cur.Voltage());

    // The frames receive their coefficients after StepChange above has given them the number of
    // steps and the first capacity.
    FQeData->SetPolyElement(cur);
    FWData->SetPolyElement(cur);
    FQcData->SetPolyElement(cur);
    FIData->SetPolyElement(cur);

    RBReal->setChecked(!cur.SimpleModel());
    RBSimple->setChecked(cur.SimpleModel());
    FSimpleCompModel->SetValues(cur);
    // A fit for the theoretical model is derived from a real compressor with valid data. A record
    // that already is a simple model brings its own values through SetValues.
    if (!cur.SimpleModel() && cur.Valid())
        FSimpleCompModel->CreateFitFromComp(&cur);

    // The remaining handlers run once all the buttons and lists they read are set, to bring
    // visibility and enabled states in line with the record.
    RBRealClick();
    CBCompTypeChange();
    RBDCClick();
    PCModel->setCurrentIndex(0);
    PCMain->setCurrentIndex(0);
}

// Reads the controls into Comp, the counterpart of SetCompPoly. It is not a pure read: a new
// manufacturer joins the list, and the envelope grid is written into FCurPoly. FormCloseQuery
// relies on it for a trial record, so it has to work while the input is still incomplete.
void TNewCompressorDlg::GetCompPoly(TvbkCompressorPolynomial& Comp)
{
    Comp.SetUserName(EditUserName->text().toStdString());
    Comp.SetCompany(EditCompany->text().toStdString());
    Comp.SetReference(EditReference->text().toStdString());
    MemoToList(*MemoContact, Comp.Contact());
    const QDate picked = DateTimePicker->date();
    // A date left as shown keeps its time of day.
    const double shownDay = std::floor(FShownDate);
    const double day = static_cast<double>(DateZero.daysTo(picked));
    // A shown date of 45000.75 comes back unchanged while the picker stays on that day. Picking
    // the next day gives 45001, without a time.
    Comp.SetDataDate(day == shownDay ? FShownDate : day);
    MemoToList(*MemoNameAliases, Comp.NameAliases());

    Comp.SetV_disp_cat(EditVDisp->Value() / 3600.0);
    Comp.SetSpeed(EditSpeed->Value());
    Comp.SetName(EditCompName->text().toStdString());
    Comp.SetCategory(EditCompCategory->text().toStdString());
    const QString manufacturer = CBManufacturer->currentText();
    Comp.SetManufacturer(manufacturer.toStdString());
    // An empty selection has index -1, which max turns into the first enum value instead of an
    // invalid cast. The same holds for the other boxes read this way.
    Comp.SetCompressorType(static_cast<TCompressorType>(std::max(0, CBCompType->currentIndex())));
    Comp.SetMotorConfiguration(static_cast<TMotorConfiguration>(std::max(0, CBMotorConfig->currentIndex())));
    Comp.SetAsercomCertified(CBAsercom->isChecked());
    Comp.SetDiscontinued(cbDiscontinuedModel->isChecked());
    Comp.SetNCylinders(EditNCyl->value());
    Comp.SetTranscritical(CBTranscritical->isChecked());
    // Goes with the transcritical switch, like the caption of the first model page, which then
    // reads "Massflow" instead of "Cooling capacity".
    Comp.SetQeContainsM(CBTranscritical->isChecked());

    // Looks for the exact name first, so that repeated calls do not add it twice.
    if (!manufacturer.isEmpty() && CBManufacturer->findText(manufacturer, Qt::MatchExactly) < 0) {
        QStringList names = Manufacturers();
        names << manufacturer;
        SetManufacturers(names);
    }

    // This sets the number of steps from the count and the first step up to 100 %. The loop after
    // it then writes the capacities of the Qe frame over them, which may be uneven after "Define
    // capacity steps...". The order matters: the loop runs up to the CapacitySteps set here, and
    // the size test keeps it within the frame's vector.
    Comp.DefineCapacitySteps(SelectedCapSteps(), EditFirstStepCapacity->Value(), 100.0);
    Comp.SetContinuousStep(RBContinuous->isChecked());
    for (int i = 0; i <= Comp.CapacitySteps(); ++i)
        if (static_cast<std::size_t>(i) < FQeData->FCapacities.size())
            Comp.SetCapacity(i, FQeData->FCapacities[static_cast<std::size_t>(i)]);

    const std::string rNumber = Refrig->Refrigerant().RNumber();
    if (Comp.RNumber() != rNumber)
        Comp.SetRNumber(rNumber);

    Comp.SetACPower(RBAC->isChecked());
    Comp.SetPhases(CBPhases->currentText().toInt());
    Comp.SetMaxOpCurrent(EditMOC->Value());
    // Read even while the buttons are disabled for DC or an ignored frequency; the record then
    // keeps the last choice.
    Comp.SetFrequency(RB50Hz->isChecked() ? f50 : f60);
    Comp.SetIgnoreFrequency(CBIgnoreFrequency->Checked());
    Comp.SetMinCapFrequency(EditMinCapFrequency->Value());
    Comp.SetMaxCapFrequency(EditMaxCapFrequency->Value());
    // An unknown drive stays unknown until the user sets one.
    const TvbkCompressorPolynomial& shown = *FCurPoly;
    // FCurPoly is the record as loaded. If its drive is unknown with limits 30 and 90, leaving the
    // fields alone keeps it unknown, while changing 90 to 87 makes it known.
    Comp.SetDriveKnown(shown.DriveKnown() || CBIgnoreFrequency->Checked() != shown.IgnoreFrequency() ||
                       EditMinCapFrequency->Value() != shown.MinCapFrequency() ||
                       EditMaxCapFrequency->Value() != shown.MaxCapFrequency());
    // The field takes two decimals but the record gets whole volts: 399.6 is stored as 400.
    Comp.SetVoltage(std::round(EditU->Value()));

    TTestCondition cond;
    const int type = std::max(0, CBTestCond->currentIndex());
    const auto application = static_cast<TTestApplication>(std::max(0, CBTestAppl->currentIndex()));
    // The arguments after the application are Te, DTsh, T1, Tc and DTsc. A fixed type gets -300
    // for all five, so that its values come from type and application and not from fields the user
    // cannot edit.
    if (type != tcCustom && type != tcEN12900) {
        MakeTestCondition(cond, "", static_cast<TTestConditionType>(type), application, -300, -300, -300, -300, -300,
                          false);
    } else {
        // Just one of DTsh and T1 is handed over. The other gets -300, below the limit of -273
        // that SetCompPoly uses to decide which radio button to check.
        const bool fixedDTsh = RBDTsh->isChecked();
        MakeTestCondition(cond, "", static_cast<TTestConditionType>(type), application, EditTe->Value(),
                          fixedDTsh ? EditDTsh->Value() : -300.0, fixedDTsh ? -300.0 : EditT1->Value(),
                          EditTc->Value(), EditDTsc->Value(), false);
    }
    // Taken from Comp, so it needs SetTranscritical to have run earlier in this function.
    cond.Transcritical = Comp.Transcritical();
    Comp.SetTestCondition(cond);

    Comp.SetSimpleModel(RBSimple->isChecked());
    // The simple model and the four frames are all read, whichever radio button is checked, so
    // switching between real and theoretical does not by itself skip the other's data.
    FSimpleCompModel->GetValues(Comp);
    FQeData->GetPolyElement(Comp);
    FWData->GetPolyElement(Comp);
    FIData->GetPolyElement(Comp);
    FQcData->GetPolyElement(Comp);

    // The grid goes into the dialog's own envelope first and from there to Comp, so FCurPoly holds
    // the edited points afterwards as well.
    GridToEnvelope(FCurPoly->Envelope());
    Comp.SetEnvelope(FCurPoly->Envelope());
}

// ---------------------------------------------------------------------------
// The checks of a close after "OK"

bool TNewCompressorDlg::FormCloseQuery()
{
    // Opens the page before setting the focus, because a control on a hidden page cannot take it,
    // and before the message, so the user sees the place behind the box. It returns false for the
    // caller to pass straight on.
    const auto refuse = [this](QWidget* Page, QWidget* Control, const char* Message) {
        PCMain->setCurrentWidget(Page);
        if (Control != nullptr)
            Control->setFocus(Qt::OtherFocusReason);
        vbkShowError(this, Tr(Message));
        return false;
    };
    // Trimming is for the test: a name of blanks counts as empty, but GetCompPoly stores the text
    // as typed.
    if (EditCompName->text().trimmed().isEmpty())
        return refuse(TSCompData, EditCompName, "Compressor name undefined");
    if (CBManufacturer->currentText().trimmed().isEmpty())
        return refuse(TSCompData, CBManufacturer, "Manufacturer name undefined");
    // Compared with a tiny tolerance instead of exactly 0, since the value is a floating-point
    // number.
    if (std::fabs(EditVDisp->Value()) <= 1e-12)
        return refuse(TSCompData, EditVDisp, "Displacment cannot be 0");
    if (std::fabs(EditSpeed->Value()) <= 1e-12)
        return refuse(TSCompData, EditSpeed, "Speed cannot be 0");
    // A coefficient that does not read, or that no compressor's polynomial
    // can hold, is refused where it stands instead of becoming 0.
    if (RBReal->isChecked())
        for (TCompressorDataFrame* frame : Frames()) {
            // Frames that report no polynomial available are passed over, so leftovers in their
            // grid do not block the close.
            if (!frame->PolyAvailable())
                continue;
            const TvbkSortStringGrid& grid = *frame->SGPoly;
            // Row 0 and column 0 hold headings; columns 1 to 10 are C1 to C10. The heading in
            // column 0 names the row in the message.
            for (int r = 1; r < grid.RowCount(); ++r)
                for (int c = 1; c <= 10 && c < grid.ColCount(); ++c) {
                    // An empty cell is accepted here. Whether the model as a whole has enough data
                    // is decided by Valid() at the end.
                    const QString text = QString::fromStdString(grid.GetCells(c, r)).trimmed();
                    if (text.isEmpty())
                        continue;
                    // NaN as the fallback marks a text that does not read. A fallback of 0 would
                    // look like a coefficient the user had entered.
                    const double value =
                        StrToFloatTolerant(text.toStdString(), std::numeric_limits<double>::quiet_NaN());
                    if (AcceptablePolyCoefficient(value))
                        continue;
                    PCMain->setCurrentWidget(TSModelData);
                    // The parent of the frame is the tab page made in BuildModelDataTab, so this
                    // opens the page with the faulty cell.
                    PCModel->setCurrentWidget(frame->parentWidget());
                    vbkShowError(this, Tr("%1, C%2: \"%3\" is not a coefficient a polynomial can hold (a finite "
                                          "number of at most %4).")
                                           .arg(QString::fromStdString(grid.GetCells(0, r)))
                                           .arg(c)
                                           .arg(text)
                                           .arg(MaxPolyCoefficient, 0, 'g', 3));
                    return false;
                }
        }
    // An empty message means there is no crossing to report.
    const QString crossing = EnvelopeCrossingMessage();
    if (!crossing.isEmpty()) {
        PCMain->setCurrentWidget(TSCompLimits);
        vbkShowError(this, crossing);
        return false;
    }
    // The whole record is tested last and on a temporary object. By then the checks above have
    // named any single faulty field, so the general message is left for data that is merely
    // missing.
    TvbkCompressorPolynomial fresh;
    GetCompPoly(fresh);
    if (!fresh.Valid())
        return refuse(TSModelData, nullptr, "Not enough data for model");
    return true;
}

// ---------------------------------------------------------------------------
// Handlers

void TNewCompressorDlg::CBTranscriticalClick()
{
    // The two condition fields change their meaning with the switch: Tc [°C] becomes Pgc [bar] and
    // DTsc [K] becomes Tgc out [°C]. Their numbers are not converted here, just the captions
    // change.
    const bool transcritical = CBTranscritical->isChecked();
    LblCondTc->setText(transcritical ? Tr("Pgc") + " [bar]" : Tr("Tc [°C]"));
    LblCondDTsc->setText(transcritical ? Tr("Tgc out") + " [°C]" : Tr("DTsc [K]"));
    SetTranscriticalLabels(transcritical);
    DrawEnvelopePlot();
    PCModel->setTabText(PCModel->indexOf(TSQe), transcritical ? Tr("Massflow") : Tr("Cooling capacity"));
    for (TCompressorDataFrame* frame : Frames())
        frame->SetTranscritical(transcritical);
}

void TNewCompressorDlg::CBTestCondChange()
{
    const int type = std::max(0, CBTestCond->currentIndex());
    // Type 0 has no values to fill in and leaves the fields as they are. For the others, five
    // times -300 lets MakeTestCondition supply them from type and application.
    if (type > 0) {
        TTestCondition cond;
        MakeTestCondition(cond, "", static_cast<TTestConditionType>(type),
                          static_cast<TTestApplication>(std::max(0, CBTestAppl->currentIndex())), -300, -300, -300,
                          -300, -300, false);
        // A T1 below -273 is the "not given" marker, so the condition is defined by DTsh. With a
        // real T1 the other button is checked.
        if (cond.T1 < -273) {
            RBDTsh->setChecked(true);
            EditDTsh->SetValue(cond.DTsh);
        } else {
            RBT1->setChecked(true);
            EditT1->SetValue(cond.T1);
        }
        EditDTsc->SetValue(cond.DTsc);
        EditTe->SetValue(cond.Te);
        EditTc->SetValue(cond.Tc);
    }
    // Three levels: a custom condition opens all fields, tcEN12900 opens the choice between T1 and
    // DTsh alone, and any other type closes the whole group.
    const bool custom = type == tcCustom || type == tcEN12900;
    // Has to precede RBDTshClick, which reads the enabled state of the group.
    GBCustom->setEnabled(custom);
    if (custom)
        RBDTshClick();
    for (QWidget* w : std::initializer_list<QWidget*>{EditDTsc, EditTe, EditTc, LblCondDTsc, LblCondTe, LblCondTc})
        w->setEnabled(type == tcCustom);
}

void TNewCompressorDlg::RBDTshClick()
{
    EditDTsh->setEnabled(GBCustom->isEnabled() && RBDTsh->isChecked());
    EditT1->setEnabled(GBCustom->isEnabled() && RBT1->isChecked());
}

// Only the access changes: the number stays in the disabled field, and GetCompPoly still stores
// it.
void TNewCompressorDlg::CBCompTypeChange()
{
    const bool reciprocating = CBCompType->currentIndex() == 0;
    EditNCyl->setEnabled(reciprocating);
    LblNCyl->setEnabled(reciprocating);
}

// The phases depend on AC alone, the mains frequency on AC and the converter box together, so the
// second rule is left to CBIgnoreFrequencyCheck.
void TNewCompressorDlg::RBDCClick()
{
    const bool ac = RBAC->isChecked();
    LblPhases->setEnabled(ac);
    CBPhases->setEnabled(ac);
    CBIgnoreFrequencyCheck();
}

void TNewCompressorDlg::CBIgnoreFrequencyCheck()
{
    // A mains frequency only for AC and without a built-in converter.
    const bool mains = RBAC->isChecked() && !CBIgnoreFrequency->Checked();
    RB50Hz->setEnabled(mains);
    RB60Hz->setEnabled(mains);
}

// Exactly one of the two model views is visible. The graphs of the simple model are brought up to
// date when it comes into view.
void TNewCompressorDlg::RBRealClick()
{
    const bool real = RBReal->isChecked();
    PCModel->setVisible(real);
    PanelSimple->setVisible(!real);
    if (!real)
        FSimpleCompModel->UpdateGraphs();
}

void TNewCompressorDlg::CalcDispBtnClick()
{
    // Any answer but "OK" leaves displacement and speed untouched. On acceptance both change
    // together, as the dialog works out the one with the other at hand.
    if (Modal(*CalcDisplacementDlg) != QDialog::Accepted)
        return;
    EditVDisp->SetValue(CalcDisplacementDlg->VDisp);
    EditSpeed->SetValue(CalcDisplacementDlg->n_rev);
}

// At least 1, since both spin boxes start their range there; CapStepsCountChange divides by it.
int TNewCompressorDlg::SelectedCapSteps() const
{
    return RBContinuous->isChecked() ? EditContinuousCapSteps->value() : EditDiscreteCapSteps->value();
}

void TNewCompressorDlg::CapStepsCountChange()
{
    // A new count spreads the steps evenly: 4 steps start at 25 %. Any first step typed before is
    // replaced.
    if (FInternalCall)
        return;
    const int n = SelectedCapSteps();
    // Writing the field would trigger FirstStepCapacityChange and restep the frames a second time.
    // The call below does it once, with the value read back from the field, the same source
    // GetCompPoly uses.
    FInternalCall = true;
    EditFirstStepCapacity->SetValue(100.0 / n);
    FInternalCall = false;
    for (TCompressorDataFrame* frame : Frames())
        frame->StepChange(n, EditFirstStepCapacity->Value());
}

// Keeps the count and takes the first step as typed, so 3 steps may start at 50 %. It is tied to
// textChanged and so runs with each edit of the text, not just when the field is left.
void TNewCompressorDlg::FirstStepCapacityChange()
{
    if (FInternalCall)
        return;
    const int n = SelectedCapSteps();
    const double first = EditFirstStepCapacity->Value();
    for (TCompressorDataFrame* frame : Frames())
        frame->StepChange(n, first);
}

void TNewCompressorDlg::RBDiscreteClick()
{
    // The checked kind decides which count is open for input. The two spin boxes may hold
    // different counts, so the switch is handled like a change of the count, unless FInternalCall
    // is set.
    const bool continuous = RBContinuous->isChecked();
    LblContinuousCapSteps->setEnabled(continuous);
    EditContinuousCapSteps->setEnabled(continuous);
    LblDiscreteCapSteps->setEnabled(!continuous);
    EditDiscreteCapSteps->setEnabled(!continuous);
    if (!FInternalCall)
        CapStepsCountChange();
}

void TNewCompressorDlg::BtnDefineCapStepsClick()
{
    TDefCapStepsDlg dialog(this);
    // The member points to a dialog on the stack and is therefore cleared as soon as Modal
    // returns, before the answer is looked at.
    DefCapStepsDlg = &dialog;
    // The Qe frame stands for all four: its capacities are offered for editing, and the result
    // goes to every frame, so their steps stay the same.
    dialog.SetCapSteps(FQeData->FCapacities);
    const int answer = Modal(dialog);
    DefCapStepsDlg = nullptr;
    if (answer != QDialog::Accepted)
        return;
    for (TCompressorDataFrame* frame : Frames()) {
        dialog.GetCapSteps(frame->FCapacities);
        frame->UpdateCapacities();
    }
    // The first step is the first row's: the record written keeps both
    // equal, and the steps stay until the first step is changed.
    if (FQeData->FCapacities.size() > 1) {
        // The flag keeps this write from reaching FirstStepCapacityChange, whose StepChange would
        // set the frames anew over the capacities just defined. With 40, 70 and 100 the field
        // takes 40, the entry at index 1.
        FInternalCall = true;
        EditFirstStepCapacity->SetValue(FQeData->FCapacities[1]);
        FInternalCall = false;
    }
}

namespace {

// The lines of a text as the frames read them (the blank-line rule).
std::vector<std::string> PolyTextLines(const std::string& Text)
{
    // With blank lines gone, a position in the result counts filled lines, which is how the
    // messages below number them for the user.
    std::vector<std::string> lines = TextLines(Text);
    DeleteBlankLines(lines);
    return lines;
}

// What is wrong with a text the three frames read, the sentence before the
// layout they need: Source names the text ("the pasted text", "the file
// ..."), NoLine is the sentence of a text too short.
QString PolyTextFaultText(const TPolyTextFault& Fault, const QString& Source, const QString& NoLine)
{
    switch (Fault.Result) {
    case TPolyLineResult::plrNoLine:
        return NoLine;
    case TPolyLineResult::plrTooFewFields:
        return Tr("Line %1 of %2 holds fewer than ten coefficients.")
            .arg(QString::number(Fault.Line + 1), Source);
    case TPolyLineResult::plrBadField:
        return Tr("Line %1 of %2: the coefficient C%3 is not a number a polynomial can hold.")
            .arg(QString::number(Fault.Line + 1), Source, QString::number(Fault.Field + 1));
    case TPolyLineResult::plrRead:
        break;
    }
    return QString();
}

}  // namespace

// Fills cooling capacity, power and current from one clipboard text. The condenser capacity has no
// part in it and keeps its data.
void TNewCompressorDlg::PasteFromBitzerAll(TCompressorDataFrame* Sender)
{
    // A text the three frames cannot all read is refused at once, with the
    // layout they read, before any frame moves.
    const std::vector<std::string> lines = PolyTextLines(QApplication::clipboard()->text().toStdString());
    // The line each frame will read is asked from the frame itself, so check and paste use the
    // same positions. They count from 0, hence the + 1 in the message.
    const TPolyTextFault fault = CheckPolyLines(
        lines, {static_cast<std::size_t>(FQeData->LineNum()), static_cast<std::size_t>(FWData->LineNum()),
                static_cast<std::size_t>(FIData->LineNum())});
    if (fault.Result != TPolyLineResult::plrRead) {
        vbkShowError(this, PolyTextFaultText(fault, Tr("the pasted text"),
                                             Tr("The pasted text holds %1 line(s).").arg(QString::number(lines.size()))) +
                               " " +
                               Tr("A text copied from Bitzer's program holds the model in line 1, the cooling "
                                  "capacity coefficients in line %1, the power coefficients in line %2 and the "
                                  "current coefficients in line %3, each ending in its ten coefficients C1 .. "
                                  "C10 (blank lines not counted); nothing was pasted.")
                                   .arg(FQeData->LineNum() + 1)
                                   .arg(FWData->LineNum() + 1)
                                   .arg(FIData->LineNum() + 1));
        return;
    }
    // Takes over the row the user is on in the calling frame, so the other two follow to the same
    // capacity step. Without a sender it is row 1, the first below the headings.
    const int step = Sender != nullptr ? Sender->CurRow() : 1;
    for (TCompressorDataFrame* frame : {FQeData, FWData, FIData})
        frame->SetCurRow(step);
    for (TCompressorDataFrame* frame : {FQeData, FWData, FIData})
        frame->PasteFromBitzer();
}

// The same course as PasteFromBitzerAll, with a file as the source and the Copeland line numbers
// of the frames. Cancelling the file dialog ends it before anything is read or asked.
void TNewCompressorDlg::LoadFromCopelandAll(TCompressorDataFrame* Sender)
{
    TvbkOpenDialog dialog(this);
    dialog.Filter = Tr("Copeland polynomial files (*.xls)|*.xls").toStdString();
    dialog.DefaultExt = "xls";
    dialog.FileMustExist = true;
    if (!dialog.Execute())
        return;
    // Both versions' exports hold the lines the frames read.
    const bool newVersion = vbkAskYesNo(this, Tr("Are you using Copeland Select version 7.0 or greater?"));
    // This reading serves the check alone. The frames get the file name further down and load
    // their own line from it.
    const std::vector<std::string> lines = PolyTextLines(ReadPastedTextFile(dialog.FileName));
    const TPolyTextFault fault =
        CheckPolyLines(lines, {static_cast<std::size_t>(FQeData->CopelandLineNum()),
                               static_cast<std::size_t>(FWData->CopelandLineNum()),
                               static_cast<std::size_t>(FIData->CopelandLineNum())});
    if (fault.Result != TPolyLineResult::plrRead) {
        const QString file = QString::fromStdString(dialog.FileName);
        vbkShowError(this, PolyTextFaultText(fault, Tr("the file %1").arg(file),
                                             Tr("The file %1 holds %2 line(s).")
                                                 .arg(file, QString::number(lines.size()))) +
                               " " +
                               Tr("An export of Copeland's program holds the cooling capacity coefficients in "
                                  "line %1, the power coefficients in line %2 and the current coefficients in "
                                  "line %3, each ending in its ten coefficients C1 .. C10 (blank lines not "
                                  "counted); nothing was loaded.")
                                   .arg(FQeData->CopelandLineNum() + 1)
                                   .arg(FWData->CopelandLineNum() + 1)
                                   .arg(FIData->CopelandLineNum() + 1));
        return;
    }
    // As with the Bitzer text, all three frames stand on the sender's row before the first of them
    // loads. The version answer is passed on to them and plays no part in the check.
    const int step = Sender != nullptr ? Sender->CurRow() : 1;
    for (TCompressorDataFrame* frame : {FQeData, FWData, FIData})
        frame->SetCurRow(step);
    for (TCompressorDataFrame* frame : {FQeData, FWData, FIData})
        frame->LoadFromCopeland(dialog.FileName, newVersion);
}
