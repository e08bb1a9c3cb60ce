/*
 * Turns a chosen condition set and application, or values typed by the user, into one test
 * condition, and shows such a condition in display units. The list index decides the direction: at
 * index 0 the fields are the source that DesignCondition reads, at a higher index they merely
 * display what SetCondition returns. FSets runs parallel to the items of CBTestCond, so one index
 * serves both. FInternalCall is set while code writes to the controls, which keeps their signals
 * from being taken for user input. ShowCondition returns at once while that flag is set, so a
 * method that wants a display must clear it first.
 */
#include "FvbkDesignCondition.h"

#include "CvbkNumInp.h"
#include "DNewCondition.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

namespace {

constexpr double CelsiusOffset = 273.15;
constexpr double PaPerBar = 100000.0;
// Marks whichever of T1 and DTsh is not the fixed one. It lies below absolute zero, so no real
// temperature collides with it, and tests compare against UnsetLimit instead of this exact number.
constexpr double Unset = -300.0;
// Values below this are not set.
constexpr double UnsetLimit = -273.0;

// The parent owns the field. OnChange is attached later in ConnectControls, once all five fields
// exist.
TvbkNumInp* ConditionField(QWidget* Parent, const char* Name)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    edit->SetDigits(15);
    edit->SetDecimals(1);
    edit->SetMax(1.1e308);
    edit->SetMin(-1.1e308);
    edit->SetNumericType(ntFixed);
    edit->SetValidate(vaMessage);
    // Two columns of captions, edits and units fit the compressor selection
    // dialog's 326 px panel.
    edit->setFixedWidth(54);
    return edit;
}

QLabel* UnitLabel(QWidget* Parent, const char* Name)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setMinimumWidth(22);
    return label;
}

QString Unit(const std::string& AUnit)
{
    return QString::fromStdString(AUnit);
}

// The converters work from kelvin while the condition record holds degrees Celsius, so the offset
// goes on first: a stored -10 is passed on as 263.15. Use this for temperature levels only; a
// difference such as DTsh must go through TemperatureDiffFromSI, where an offset would be wrong.
double CelsiusShown(double ACelsius)
{
    return TemperatureFromSI(ACelsius + CelsiusOffset);
}

// Inverse of CelsiusShown: a field that converts to 263.15 K yields -10 for the record.
double CelsiusRead(double AShown)
{
    return TemperatureToSI(AShown) - CelsiusOffset;
}

}  // namespace

// The order matters. Filling the sets shows a condition, which needs the unit system and the
// controls, and the handlers can be connected only to controls that exist.
TFrameVbkDesignCondition::TFrameVbkDesignCondition(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QWidget(AOwner), FProductVersionHandler(AProductVersionHandler)
{
    setObjectName(QStringLiteral("FrameVbkDesignCondition"));
    // The frame converts in the main thread's unit system.
    if (!UnitSystemInitialized()) {
        InitUnitSystem();
    }
    CreateControls();
    ConnectControls();
    FillConditionSets();
}

TFrameVbkDesignCondition::~TFrameVbkDesignCondition() = default;

void TFrameVbkDesignCondition::CreateControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(6);

    auto* top = new QHBoxLayout();
    top->setSpacing(6);
    CBTestCond = new QComboBox(this);
    CBTestCond->setObjectName(QStringLiteral("CBTestCond"));
    CBTestCond->setMinimumWidth(150);
    CBTestAppl = new QComboBox(this);
    CBTestAppl->setObjectName(QStringLiteral("CBTestAppl"));
    TTestApplicationNameArray applications;
    TestApplicationNames(applications);
    // The item position is later cast to TTestApplication, so the names must be added in the order
    // of that enumeration.
    for (const std::string& name : applications) {
        CBTestAppl->addItem(QString::fromStdString(name));
    }
    EditDesignCondBtn = new QPushButton(vbkTranslate("Edit..."), this);
    EditDesignCondBtn->setObjectName(QStringLiteral("EditDesignCondBtn"));
    // Inside a dialog a push button is auto-default, and Enter in one of the fields could then
    // open the editor.
    EditDesignCondBtn->setAutoDefault(false);
    top->addWidget(CBTestCond, 1);
    top->addWidget(CBTestAppl);
    top->addWidget(EditDesignCondBtn);
    main->addLayout(top);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(4);
    LblTeCap = new QLabel(vbkTranslate("Te:"), this);
    LblTeCap->setObjectName(QStringLiteral("LblTeCap"));
    EditTe = ConditionField(this, "EditTe");
    LblTeUnit = UnitLabel(this, "LblTeUnit");
    RBDTshCap = new QRadioButton(vbkTranslate("Fixed DTsh:"), this);
    RBDTshCap->setObjectName(QStringLiteral("RBDTshCap"));
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other.
    // With one checked from the start, the code can read RBDTshCap alone and take "not checked" to
    // mean fixed T1.
    RBDTshCap->setChecked(true);
    EditDTsh = ConditionField(this, "EditDTsh");
    RBDTshUnit = UnitLabel(this, "RBDTshUnit");
    RBT1Cap = new QRadioButton(vbkTranslate("Fixed T1:"), this);
    RBT1Cap->setObjectName(QStringLiteral("RBT1Cap"));
    EditT1 = ConditionField(this, "EditT1");
    RBT1Unit = UnitLabel(this, "RBT1Unit");
    LblTcCap = new QLabel(vbkTranslate("Tc:"), this);
    LblTcCap->setObjectName(QStringLiteral("LblTcCap"));
    EditTc = ConditionField(this, "EditTc");
    LblTcUnit = UnitLabel(this, "LblTcUnit");
    LblDTscCap = new QLabel(vbkTranslate("DTsc:"), this);
    LblDTscCap->setObjectName(QStringLiteral("LblDTscCap"));
    EditDTsc = ConditionField(this, "EditDTsc");
    LblDTscUnit = UnitLabel(this, "LblDTscUnit");
    CBTranscritical = new QCheckBox(vbkTranslate("Transcritical"), this);
    CBTranscritical->setObjectName(QStringLiteral("CBTranscritical"));
    LblTeCap->setBuddy(EditTe);
    LblTcCap->setBuddy(EditTc);
    LblDTscCap->setBuddy(EditDTsc);

    grid->addWidget(LblTeCap, 0, 0);
    grid->addWidget(EditTe, 0, 1);
    grid->addWidget(LblTeUnit, 0, 2);
    grid->addWidget(RBDTshCap, 1, 0);
    grid->addWidget(EditDTsh, 1, 1);
    grid->addWidget(RBDTshUnit, 1, 2);
    grid->addWidget(RBT1Cap, 2, 0);
    grid->addWidget(EditT1, 2, 1);
    grid->addWidget(RBT1Unit, 2, 2);
    grid->addWidget(LblTcCap, 0, 4);
    grid->addWidget(EditTc, 0, 5);
    grid->addWidget(LblTcUnit, 0, 6);
    grid->addWidget(LblDTscCap, 1, 4);
    grid->addWidget(EditDTsc, 1, 5);
    grid->addWidget(LblDTscUnit, 1, 6);
    grid->addWidget(CBTranscritical, 2, 4, 1, 3);
    // Column 3 holds no widget and separates the two groups; the empty column 7 takes up spare
    // width so that the fields stay together at the left.
    grid->setColumnMinimumWidth(3, 6);
    grid->setColumnStretch(7, 1);
    main->addLayout(grid);
    main->addStretch(1);
}

// Combo boxes and the check box also signal when code changes them, hence the FInternalCall tests.
// Each of these handlers refreshes the display before it notifies, so a listener finds the
// controls already matching the new choice.
void TFrameVbkDesignCondition::ConnectControls()
{
    connect(CBTestCond, &QComboBox::currentIndexChanged, this, vbkGuarded(this, [this](int) {
                if (!FInternalCall) {
                    ShowCondition();
                    ConditionChanged();
                }
            }));
    connect(CBTestAppl, &QComboBox::currentIndexChanged, this, vbkGuarded(this, [this](int) {
                if (!FInternalCall) {
                    ShowCondition();
                    ConditionChanged();
                }
            }));
    // In the editable entry a toggle changes captions, units and the way the fields are read, but
    // not the numbers: a 40 typed as Tc is afterwards read as a pressure of 40 in the display
    // unit.
    connect(CBTranscritical, &QCheckBox::toggled, this, vbkGuarded(this, [this](bool) {
                if (!FInternalCall) {
                    ShowCondition();
                    ConditionChanged();
                }
            }));
    for (QRadioButton* radio : {RBDTshCap, RBT1Cap}) {
        // clicked comes from user action and not from setChecked, and it arrives once per click,
        // whereas toggled would arrive from both buttons of the pair.
        connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) {
                    if (!FInternalCall) {
                        ApplyDTshT1Choice();
                        ConditionChanged();
                    }
                }));
    }
    // Typing needs no refresh: DesignCondition reads the fields when it is called, so a
    // notification is enough.
    for (TvbkNumInp* edit : {EditTe, EditDTsh, EditT1, EditTc, EditDTsc}) {
        edit->OnChange = [this](QObject*) { vbkEventBoundary(this, [this] { UserChange(); }); };
    }
    connect(EditDesignCondBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { EditDesignCondBtnClick(); }));
}

void TFrameVbkDesignCondition::UserChange()
{
    if (!FInternalCall) {
        ConditionChanged();
    }
}

void TFrameVbkDesignCondition::ConditionChanged()
{
    if (OnConditionChanged) {
        OnConditionChanged(this);
    }
}

// ---------------------------------------------------------------------------
// Properties

void TFrameVbkDesignCondition::SetEditVisible(bool Value)
{
    FEditVisible = Value;
    EditDesignCondBtn->setVisible(Value);
}

void TFrameVbkDesignCondition::SetTranscriticalEnabled(bool Value)
{
    FTranscriticalEnabled = Value;
    CBTranscritical->setEnabled(Value);
}

bool TFrameVbkDesignCondition::TranscriticalVisible() const
{
    // isHidden reports an explicit hide of the box itself. isVisible would also be false while the
    // frame or its window is not yet on screen.
    return !CBTranscritical->isHidden();
}

void TFrameVbkDesignCondition::SetTranscriticalVisible(bool Value)
{
    CBTranscritical->setVisible(Value);
}

TTestApplication TFrameVbkDesignCondition::SelectedApplication() const
{
    const int index = CBTestAppl->currentIndex();
    // Without a selection the index is -1, and the result falls back to taMBP so that it can be
    // used as an index into a set's conditions.
    return index < 0 || index > 2 ? taMBP : static_cast<TTestApplication>(index);
}

// ---------------------------------------------------------------------------
// Showing

void TFrameVbkDesignCondition::FillConditionSets()
{
    const TvbkTestConditionSetList& list = GetTestConditionSets(FProductVersionHandler);
    const TTestCondition standard = DefaultConditionMT();
    // Clearing the list and adding the first item to an empty combo box both change the current
    // index, which would otherwise report a user change with the list half filled.
    FInternalCall = true;
    CBTestCond->clear();
    FSets.clear();
    int selected = -1;
    for (int i = 0; i < list.Count(); ++i) {
        // The set is copied and its item added in the same pass, which keeps positions in FSets
        // and in the combo box equal.
        FSets.push_back(list.GetTestConditionSet(i));
        CBTestCond->addItem(QString::fromStdString(list.Strings(i)));
        // Names are compared trimmed and without regard to case, and the first match wins.
        if (selected < 0 && QString::fromStdString(list.Strings(i)).trimmed().compare(
                                QString::fromStdString(standard.Name).trimmed(), Qt::CaseInsensitive) == 0) {
            selected = i;
        }
    }
    // If the default's name is not found, the first item is selected; an empty list gets -1, on
    // which ShowCondition does nothing.
    CBTestCond->setCurrentIndex(selected >= 0 ? selected : (CBTestCond->count() > 0 ? 0 : -1));
    CBTestAppl->setCurrentIndex(static_cast<int>(standard.TestApplication));
    FInternalCall = false;
    ShowCondition();
}

// The Tc and DTsc slots change meaning with the transcritical flag. A transcritical 90 in Tc is
// bar and goes to the converter as 9,000,000 Pa, and a 35 in DTsc is a temperature level, so it
// takes the Celsius offset; otherwise DTsc is a difference and takes none. Captions are not
// touched here, so callers follow up with UpdateLabels.
void TFrameVbkDesignCondition::ShowTeTcDTsc(const TTestCondition& ACondition)
{
    EditTe->SetValue(CelsiusShown(ACondition.Te));
    if (ACondition.Transcritical) {
        EditTc->SetValue(PressureFromSI(ACondition.Tc * PaPerBar));
        EditDTsc->SetValue(CelsiusShown(ACondition.DTsc));
    } else {
        EditTc->SetValue(CelsiusShown(ACondition.Tc));
        EditDTsc->SetValue(TemperatureDiffFromSI(ACondition.DTsc));
    }
}

void TFrameVbkDesignCondition::ShowCondition()
{
    const int index = CBTestCond->currentIndex();
    if (FInternalCall || index < 0 || index >= static_cast<int>(FSets.size())) {
        return;
    }
    FInternalCall = true;
    if (index == 0) {
        EnableControls(true);
        // Must come after EnableControls, which has just enabled both the DTsh and the T1 field.
        ApplyDTshT1Choice();
    } else {
        const TTestCondition condition = SetCondition(index, SelectedApplication());
        // A stored T1 of -300 means that the superheat is fixed, while 20 means a fixed suction
        // temperature. The field of the other choice keeps its former number.
        if (condition.T1 < UnsetLimit) {
            RBDTshCap->setChecked(true);
            EditDTsh->SetValue(TemperatureDiffFromSI(condition.DTsh));
        } else {
            RBT1Cap->setChecked(true);
            EditT1->SetValue(CelsiusShown(condition.T1));
        }
        CBTranscritical->setChecked(condition.Transcritical);
        ShowTeTcDTsc(condition);
        EnableControls(false);
    }
    // Reads the transcritical check box, so it has to run after the box has been set.
    UpdateLabels();
    FInternalCall = false;
}

// Te and Tc need FTeTcEnabled as well. Its setter only stores the value, so a change takes effect
// with the next call of this method.
void TFrameVbkDesignCondition::EnableControls(bool On)
{
    const bool teTc = On && FTeTcEnabled;
    for (QWidget* w : std::initializer_list<QWidget*>{LblTeCap, LblTeUnit, EditTe, LblTcCap, LblTcUnit, EditTc}) {
        w->setEnabled(teTc);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{RBDTshCap, RBDTshUnit, EditDTsh, RBT1Cap, RBT1Unit, EditT1,
                                                      LblDTscCap, LblDTscUnit, EditDTsc}) {
        w->setEnabled(On);
    }
    CBTranscritical->setEnabled(On && FTranscriticalEnabled);
}

// Does not look at which set is selected, so it may run alone only while the editable entry is
// chosen; otherwise a ShowCondition must follow to disable the fields again.
void TFrameVbkDesignCondition::ApplyDTshT1Choice()
{
    EditDTsh->setEnabled(RBDTshCap->isChecked());
    EditT1->setEnabled(RBT1Cap->isChecked());
}

void TFrameVbkDesignCondition::UpdateLabels()
{
    // The unit labels are not translated.
    LblTeUnit->setText(Unit(TemperatureUnitStr()));
    RBT1Unit->setText(Unit(TemperatureUnitStr()));
    RBDTshUnit->setText(Unit(TemperatureDiffUnitStr()));
    if (CBTranscritical->isChecked()) {
        LblTcCap->setText(vbkTranslate("Pgc:"));
        LblTcUnit->setText(Unit(PressureUnitStr()));
        LblDTscCap->setText(vbkTranslate("Tgco:"));
        LblDTscUnit->setText(Unit(TemperatureUnitStr()));
    } else {
        LblTcCap->setText(vbkTranslate("Tc:"));
        LblTcUnit->setText(Unit(TemperatureUnitStr()));
        LblDTscCap->setText(vbkTranslate("DTsc:"));
        LblDTscUnit->setText(Unit(TemperatureDiffUnitStr()));
    }
}

// ---------------------------------------------------------------------------
// The condition

TTestCondition TFrameVbkDesignCondition::DesignCondition()
{
    const int index = CBTestCond->currentIndex();
    const TTestApplication application = SelectedApplication();
    TTestCondition condition;
    // For index 0 the set's record is the starting point, so members without a control on the
    // frame keep their values from it. With nothing selected the default medium-temperature
    // condition is returned unchanged.
    if (index >= 0 && index < static_cast<int>(FSets.size())) {
        condition = SetCondition(index, application);
    } else {
        condition = DefaultConditionMT();
    }
    if (index != 0) {
        return condition;
    }
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    condition.TestConditionType = tcCustom;
    condition.TestApplication = application;
    condition.Transcritical = CBTranscritical->isChecked();
    // EditDesignCondBtnClick recognises a typed condition by this name.
    condition.Name = names[0];
    condition.Te = CelsiusRead(EditTe->Value());
    if (condition.Transcritical) {
        // Reverses ShowTeTcDTsc: a field worth 9,000,000 Pa is stored as 90 bar.
        condition.Tc = PressureToSI(EditTc->Value()) / PaPerBar;
        condition.DTsc = CelsiusRead(EditDTsc->Value());
    } else {
        condition.Tc = CelsiusRead(EditTc->Value());
        condition.DTsc = TemperatureDiffToSI(EditDTsc->Value());
    }
    // One of the pair carries a value and the other is marked unset, which is how ShowCondition
    // and SetDesignCondition tell which one is fixed.
    if (RBDTshCap->isChecked()) {
        condition.DTsh = TemperatureDiffToSI(EditDTsh->Value());
        condition.T1 = Unset;
    } else {
        condition.DTsh = Unset;
        condition.T1 = CelsiusRead(EditT1->Value());
    }
    return condition;
}

// Writes the given values first and lets ShowCondition decide at the end: at index 0 they stay in
// the fields, at any other index the values of the selected set, or of the rating condition,
// replace them.
void TFrameVbkDesignCondition::SetDesignCondition(const TTestCondition& Value)
{
    FInternalCall = true;
    // The standard sets lead the list in type order: a condition of a
    // user's set shows as the standard set of its type.
    const int type = static_cast<int>(Value.TestConditionType);
    // A type beyond the end of the list leaves the current selection alone.
    if (type < CBTestCond->count()) {
        CBTestCond->setCurrentIndex(type);
    }
    if (Value.TestApplication <= taHBP) {
        CBTestAppl->setCurrentIndex(static_cast<int>(Value.TestApplication));
    }
    if (Value.DTsh > UnsetLimit) {
        RBDTshCap->setChecked(true);
    }
    // Checked second, so T1 wins when both are set: with DTsh 10 and T1 20 the frame ends on fixed
    // T1.
    if (Value.T1 > UnsetLimit) {
        RBT1Cap->setChecked(true);
    }
    CBTranscritical->setChecked(Value.Transcritical);
    // The field that is not fixed shows a converted zero, so the -300 marker does not appear as if
    // it were a value.
    EditDTsh->SetValue(RBDTshCap->isChecked() ? TemperatureDiffFromSI(Value.DTsh) : TemperatureDiffFromSI(0));
    EditT1->SetValue(RBT1Cap->isChecked() ? CelsiusShown(Value.T1) : CelsiusShown(0));
    ShowTeTcDTsc(Value);
    UpdateLabels();
    ApplyDTshT1Choice();
    FInternalCall = false;
    // Has to follow the reset of the flag, since ShowCondition would return without doing anything
    // before it.
    ShowCondition();
}

// The rating stays in force until another call replaces it. SetCondition consults it on each
// lookup, so it reappears when the user picks another set and then comes back.
void TFrameVbkDesignCondition::SetRatingCondition(const TTestCondition& Value)
{
    FRatingCondition = Value;
    ShowCondition();
}

// Index must lie within FSets; both callers check this first. The result is a copy, so
// DesignCondition can overwrite it without altering the stored set.
TTestCondition TFrameVbkDesignCondition::SetCondition(int Index, TTestApplication Application) const
{
    const TTestCondition& condition = FSets[static_cast<size_t>(Index)].Appl[Application];
    // The standard sets lead the list in type order: only the standard of
    // the rating's own type stands for the rating, not a user's set.
    if (FRatingCondition && Index == static_cast<int>(FRatingCondition->TestConditionType) &&
        NamesRatingCondition(*FRatingCondition, condition))
        return *FRatingCondition;
    return condition;
}

// ---------------------------------------------------------------------------
// Editing the sets

void TFrameVbkDesignCondition::EditDesignCondBtnClick()
{
    TNewConditionDlg editor(nullptr, FProductVersionHandler);
    TTestCondition condition = DesignCondition();
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    // A typed condition carries the name of the editable entry, so the proposal gets its own:
    // "Custom" becomes "Custom_new" where "new" has no translation.
    if (condition.Name == names[0]) {
        condition.Name = names[0] + "_" + vbkTranslate("new").toStdString();
    }
    TTestConditionSet proposal = StandardTestConditionSet(condition.Name, condition.TestConditionType);
    // Only the slot of the current application receives the shown condition; the others keep what
    // the standard set supplied.
    proposal.Appl[condition.TestApplication] = condition;
    editor.SetTestConditionSet(proposal);
    if (editor.exec() != QDialog::Accepted) {
        return;
    }
    const TTestConditionSet chosen = editor.TestConditionSet();
    // Rebuilds the list so that it can include what the editor stored. This also selects the
    // default set again, which is why the chosen set is then looked up by name.
    FillConditionSets();
    int index = -1;
    for (size_t i = 0; i < FSets.size() && index < 0; ++i) {
        if (QString::fromStdString(FSets[i].Name).trimmed().compare(QString::fromStdString(chosen.Name).trimmed(),
                                                                     Qt::CaseInsensitive) == 0) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        // The type serves as a list index here, which relies on the standard sets leading the list
        // in type order.
        index = static_cast<int>(DefaultConditionMT().TestConditionType);
    }
    // Both selections change under the flag, so listeners get the single notification at the end
    // instead of one for each combo box. Cancelling returns earlier and notifies nobody.
    FInternalCall = true;
    CBTestCond->setCurrentIndex(index);
    CBTestAppl->setCurrentIndex(static_cast<int>(condition.TestApplication));
    FInternalCall = false;
    ShowCondition();
    ConditionChanged();
}
