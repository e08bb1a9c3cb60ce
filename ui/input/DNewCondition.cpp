/*
 * Edits named sets of design conditions, each with values for three applications. Add, Delete and
 * Import change FTestCondSets, the dialog's own list, and SaveButtonClick hands it to the
 * program's list and has that saved. FModified marks edits in the fields that are not yet in the
 * list, FDBModified marks list changes that are not yet saved, and FormCloseQuery looks at both.
 * FInternalCall is raised while code fills the controls, so that their change events do not count
 * as the user's. Sets keep Celsius, kelvin differences and bar, while the fields show the units of
 * the unit system.
 */
#include "DNewCondition.h"

#include "CvbkEnabledPanel.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "DExportConditionSets.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

constexpr double CelsiusOffset = 273.15;
constexpr double PaPerBar = 100000.0;
// Marks a value that is not given. Readers compare with UnsetLimit instead of testing for
// equality, so anything below -273 counts as unset.
constexpr double Unset = -300.0;
constexpr double UnsetLimit = -273.0;
// Both arrays are indexed by the value of TTestApplication, as are FTestCondEdits and the Appl
// array of a set. The short names also end the object names, as in EditTeLBP.
const char* const ApplicationNames[3] = {"LBP", "MBP", "HBP"};
const char* const ApplicationCaptions[3] = {"Low Back Pressure", "Medium Back Pressure", "High Back Pressure"};

// One kind of field serves temperatures, differences and pressures, so the limits lie near the
// ends of the double range and no physical range is enforced here.
TvbkNumInp* ConditionField(QWidget* Parent, const QString& Name)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(Name);
    edit->SetDataType(dtDouble);
    edit->SetDigits(15);
    edit->SetDecimals(2);
    edit->SetMax(1.1e308);
    edit->SetMin(-1.1e308);
    edit->SetNumericType(ntFixed);
    edit->SetValidate(vaMessage);
    edit->setFixedWidth(72);
    return edit;
}

// The caption "Te" with the unit "K" gives "Te [K]". The unit is read as UTF-8, so a degree sign
// in it comes through.
QString Bracketed(const char* ACaption, const std::string& AUnit)
{
    return QString::fromLatin1(ACaption) + QStringLiteral(" [") + QString::fromStdString(AUnit) +
           QStringLiteral("]");
}

// A set value shown as a temperature (an unset one as 0 degrees Celsius).
double CelsiusShown(double ACelsius)
{
    // The stored Celsius value becomes kelvin first, which is what TemperatureFromSI starts from:
    // 10 is passed as 283.15, and an unset -300 as 273.15.
    return TemperatureFromSI((ACelsius < UnsetLimit ? 0.0 : ACelsius) + CelsiusOffset);
}

double DifferenceShown(double AKelvin)
{
    // A difference has no zero point to shift, so 10 K is passed on as 10 without the offset.
    return TemperatureDiffFromSI(AKelvin < UnsetLimit ? 0.0 : AKelvin);
}

double CelsiusRead(double AShown)
{
    // Reverses CelsiusShown: a field that stands for 283.15 K gives 10.
    return TemperatureToSI(AShown) - CelsiusOffset;
}

const std::string FilterText()
{
    // Pairs of text and pattern separated by '|', shared by the open and the save dialog.
    return vbkTranslate("Design condition files").toStdString() + " (*.cdc)|*.cdc|" +
           vbkTranslate("All files").toStdString() + " (*.*)|*.*";
}

}  // namespace

TNewConditionDlg::TNewConditionDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QDialog(AOwner),
      FProductVersionHandler(AProductVersionHandler),
      FTestCondSets(std::make_unique<TvbkTestConditionSetList>()),
      FOpenDialog(std::make_unique<TvbkOpenDialog>(this)),
      FSaveDialog(std::make_unique<TvbkSaveDialog>(this))
{
    setObjectName(QStringLiteral("NewConditionDlg"));
    setWindowTitle(vbkTranslate("Define design condition set"));
    // Has to come before the captions and the first set shown, which ask the unit system for names
    // and conversions.
    if (!UnitSystemInitialized()) {
        InitUnitSystem();
    }
    CreateControls();
    ConnectControls();
    FOpenDialog->Filter = FilterText();
    FOpenDialog->DefaultExt = "cdc";
    FOpenDialog->FileMustExist = true;
    FOpenDialog->PathMustExist = true;
    FSaveDialog->Filter = FilterText();
    FSaveDialog->DefaultExt = "cdc";
    FSaveDialog->OverwritePrompt = true;
    ApplyDTshT1Choice();
    // From here on the commands work on the dialog's own list, so leaving with Cancel does not
    // touch the program's list unless Save was used before.
    FTestCondSets->Assign(GetTestConditionSets(FProductVersionHandler));
    FillList();
    // The row captions are not translated.
    const std::string temperature = TemperatureUnitStr();
    const std::string difference = TemperatureDiffUnitStr();
    LblTe->setText(Bracketed("Te", temperature) + QLatin1Char(':'));
    LblTc->setText(Bracketed("Tc", temperature) + QLatin1Char(':'));
    LblT1->setText(Bracketed("T1", temperature) + QLatin1Char(':'));
    LblDTsc->setText(Bracketed("DTsc", difference) + QLatin1Char(':'));
    LblDTsh->setText(Bracketed("DTsh", difference) + QLatin1Char(':'));
    DeleteBtn->setEnabled(false);
    // Changes made while setting up are not the user's edits; this also turns Add off.
    SetModified(false);
}

TNewConditionDlg::~TNewConditionDlg() = default;

void TNewConditionDlg::CreateControls()
{
    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    body->setSpacing(10);
    main->addLayout(body, 1);

    // Left: the known sets and their commands.
    auto* left = new QVBoxLayout();
    LblKnown = new QLabel(vbkTranslate("Known design condition sets:"), this);
    LBTestConds = new QListWidget(this);
    LBTestConds->setObjectName(QStringLiteral("LBTestConds"));
    LBTestConds->setMinimumWidth(200);
    LblKnown->setBuddy(LBTestConds);
    left->addWidget(LblKnown);
    left->addWidget(LBTestConds, 1);
    auto* commands = new QGridLayout();
    const auto button = [this](const char* Name, const char* Caption) {
        auto* b = new QPushButton(vbkTranslate(Caption), this);
        b->setObjectName(QString::fromLatin1(Name));
        // Qt makes the push buttons of a dialog autoDefault, so Enter in a field would press one
        // of them. With this off, Enter in a field neither stores nor closes.
        b->setAutoDefault(false);
        return b;
    };
    DeleteBtn = button("DeleteBtn", "Delete");
    SaveButton = button("SaveButton", "Save");
    ExportBtn = button("ExportBtn", "Export");
    ImportBtn = button("ImportBtn", "Import");
    commands->addWidget(DeleteBtn, 0, 0);
    commands->addWidget(SaveButton, 0, 1);
    commands->addWidget(ExportBtn, 1, 0);
    commands->addWidget(ImportBtn, 1, 1);
    left->addLayout(commands);
    body->addLayout(left);

    // Right: the edit area.
    PanelTestCond = new TvbkEnabledPanel(this);
    PanelTestCond->setObjectName(QStringLiteral("PanelTestCond"));
    PanelTestCond->SetBevelOuter(TBevelCut::bvNone);
    // Grid rows: 0 the name, 1 the check box, 2 and 3 the column headings, 4 Te, 5 DTsh, 6 T1, 7
    // Tc, 8 DTsc. The row captions stand in column 0 and application a in column a + 1.
    auto* grid = new QGridLayout(PanelTestCond);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    LblName = new QLabel(vbkTranslate("Name:"), PanelTestCond);
    EditName = new QLineEdit(PanelTestCond);
    EditName->setObjectName(QStringLiteral("EditName"));
    LblName->setBuddy(EditName);
    CBTranscritical = new QCheckBox(vbkTranslate("Transcritical"), PanelTestCond);
    CBTranscritical->setObjectName(QStringLiteral("CBTranscritical"));
    grid->addWidget(LblName, 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 3);
    grid->addWidget(CBTranscritical, 1, 1, 1, 3);

    const auto rowCaption = [this](const char* Name) {
        auto* label = new QLabel(PanelTestCond);
        label->setObjectName(QString::fromLatin1(Name));
        return label;
    };
    LblTe = rowCaption("LblTe");
    LblDTsh = rowCaption("LblDTsh");
    LblT1 = rowCaption("LblT1");
    LblTc = rowCaption("LblTc");
    LblDTsc = rowCaption("LblDTsc");
    grid->addWidget(LblTe, 4, 0);
    grid->addWidget(LblDTsh, 5, 0);
    grid->addWidget(LblT1, 6, 0);
    grid->addWidget(LblTc, 7, 0);
    grid->addWidget(LblDTsc, 8, 0);

    for (int a = 0; a < 3; ++a) {
        const QString suffix = QString::fromLatin1(ApplicationNames[a]);
        LblColumns[static_cast<size_t>(a)] = new QLabel(suffix, PanelTestCond);
        LblColumns[static_cast<size_t>(a)]->setObjectName(QStringLiteral("LblColumn") + suffix);
        LblColumns[static_cast<size_t>(a)]->setAlignment(Qt::AlignCenter);
        QFont bold = LblColumns[static_cast<size_t>(a)]->font();
        bold.setBold(true);
        LblColumns[static_cast<size_t>(a)]->setFont(bold);
        LblColumnCaptions[static_cast<size_t>(a)] =
            new QLabel(vbkTranslate(ApplicationCaptions[a]), PanelTestCond);
        LblColumnCaptions[static_cast<size_t>(a)]->setAlignment(Qt::AlignCenter);
        grid->addWidget(LblColumns[static_cast<size_t>(a)], 2, a + 1);
        grid->addWidget(LblColumnCaptions[static_cast<size_t>(a)], 3, a + 1);

        TTestCondEdit& edits = FTestCondEdits[static_cast<size_t>(a)];
        edits.EditTe = ConditionField(PanelTestCond, QStringLiteral("EditTe") + suffix);
        grid->addWidget(edits.EditTe, 4, a + 1, Qt::AlignRight);
        // Each column chooses DTsh or T1 on its own.
        auto* choice = new QWidget(PanelTestCond);
        // Radio buttons exclude one another among the children of one parent, so each column needs
        // a widget of its own; placed directly in the panel, all six would form a single group.
        choice->setObjectName(QStringLiteral("PanelRB") + suffix);
        auto* rows = new QGridLayout(choice);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setHorizontalSpacing(2);
        // The widget spans grid rows 5 and 6; the same spacing helps to keep its two lines level
        // with the captions DTsh and T1.
        rows->setVerticalSpacing(grid->verticalSpacing());
        edits.RBDTsh = new QRadioButton(choice);
        edits.RBDTsh->setObjectName(QStringLiteral("RBDTsh") + suffix);
        edits.RBDTsh->setChecked(true);
        edits.EditDTsh = ConditionField(choice, QStringLiteral("EditDTsh") + suffix);
        edits.RBT1 = new QRadioButton(choice);
        edits.RBT1->setObjectName(QStringLiteral("RBT1") + suffix);
        edits.EditT1 = ConditionField(choice, QStringLiteral("EditT1") + suffix);
        rows->addWidget(edits.RBDTsh, 0, 0);
        rows->addWidget(edits.EditDTsh, 0, 1);
        rows->addWidget(edits.RBT1, 1, 0);
        rows->addWidget(edits.EditT1, 1, 1);
        grid->addWidget(choice, 5, a + 1, 2, 1, Qt::AlignRight);
        edits.EditTc = ConditionField(PanelTestCond, QStringLiteral("EditTc") + suffix);
        grid->addWidget(edits.EditTc, 7, a + 1, Qt::AlignRight);
        edits.EditDTsc = ConditionField(PanelTestCond, QStringLiteral("EditDTsc") + suffix);
        grid->addWidget(edits.EditDTsc, 8, a + 1, Qt::AlignRight);
    }
    // The empty row below takes the spare height, so the fields stay together at the top.
    grid->setRowStretch(9, 1);
    body->addWidget(PanelTestCond);

    auto* bottom = new QHBoxLayout();
    NewButton = button("NewButton", "New");
    AddBtn = button("AddBtn", "<- Add");
    OKBtn = button("OKBtn", "OK");
    CancelBtn = button("CancelBtn", "Cancel");
    bottom->addWidget(NewButton);
    bottom->addWidget(AddBtn);
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    main->addLayout(bottom);
}

void TNewConditionDlg::ConnectControls()
{
    connect(AddBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { AddBtnClick(); }));
    connect(DeleteBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { DeleteBtnClick(); }));
    connect(NewButton, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { NewButtonClick(); }));
    connect(SaveButton, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { SaveButtonClick(); }));
    connect(ImportBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { ImportBtnClick(); }));
    connect(ExportBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { ExportBtnClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) {
                // Set before reject, because closing passes through FormCloseQuery, which lets a
                // cancelled dialog go without a question. The window's own close button reaches
                // reject without this mark, so there the question is asked.
                FCancelled = true;
                reject();
            }));
    connect(LBTestConds, &QListWidget::itemClicked, this,
            vbkGuarded(this, [this](QListWidgetItem*) { LBTestCondsClick(); }));
    // Rows also change when code refills the list or selects in it, hence the test of
    // FInternalCall; the focus test leaves out changes made while the user is elsewhere.
    connect(LBTestConds, &QListWidget::currentRowChanged, this, vbkGuarded(this, [this](int) {
                // Keys move the selection as clicks do.
                if (!FInternalCall && LBTestConds->hasFocus()) {
                    LBTestCondsClick();
                }
            }));
    // clicked comes from the user and not from setChecked, which is why SetTestConditionSet calls
    // UpdateCaptions itself.
    connect(CBTranscritical, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) {
                UpdateCaptions();
                if (!FInternalCall) {
                    SetModified(true);
                }
            }));
    // textChanged also fires for setText and clear, so without the flag loading a set or clearing
    // the name would count as an edit.
    connect(EditName, &QLineEdit::textChanged, this, vbkGuarded(this, [this](const QString&) {
                if (!FInternalCall) {
                    SetModified(true);
                }
            }));
    for (int a = 0; a < 3; ++a) {
        TTestCondEdit& edits = FTestCondEdits[static_cast<size_t>(a)];
        // The lambdas capture this by value, since they run long after the loop has ended.
        const auto column = static_cast<TTestApplication>(a);
        for (QRadioButton* radio : {edits.RBDTsh, edits.RBT1}) {
            connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this, column](bool) { RBClick(column); }));
        }
        for (TvbkNumInp* edit : {edits.EditTe, edits.EditDTsh, edits.EditT1, edits.EditTc, edits.EditDTsc}) {
            edit->OnChange = [this](QObject*) {
                vbkEventBoundary(this, [this] {
                    if (!FInternalCall) {
                        SetModified(true);
                    }
                });
            };
        }
    }
}

void TNewConditionDlg::SetModified(bool Value)
{
    // Add follows the mark: it is available while the fields hold edits that the list does not
    // have yet.
    FModified = Value;
    AddBtn->setEnabled(Value);
}

// ---------------------------------------------------------------------------
// List and captions

void TNewConditionDlg::FillList()
{
    // The former state is put back at the end instead of false, so a caller that has raised the
    // flag itself does not find it lowered.
    const bool internal = FInternalCall;
    FInternalCall = true;
    LBTestConds->clear();
    // Index 0 is left out, so row 0 shows set 1. Each item carries its set index in UserRole,
    // where SelectedIndex reads it.
    for (int i = 1; i < FTestCondSets->Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(FTestCondSets->Strings(i)), LBTestConds);
        item->setData(Qt::UserRole, i);
    }
    FInternalCall = internal;
}

int TNewConditionDlg::SelectedIndex() const
{
    QListWidgetItem* item = LBTestConds->currentItem();
    // Qt can have a current item that is not selected; that counts as no selection. The result is
    // an index into FTestCondSets, not a row.
    if (item == nullptr || !item->isSelected()) {
        return -1;
    }
    return item->data(Qt::UserRole).toInt();
}

// Selects a set by name and loads it through LBTestCondsClick. FillList must have run since the
// last change of the sets, because the row is computed from the index: set 5 is in row 4. An index
// below 1 has no row and leaves nothing selected and the fields as they are.
void TNewConditionDlg::SelectSet(const std::string& AName)
{
    const int index = FTestCondSets->IndexOf(AName);
    const bool internal = FInternalCall;
    FInternalCall = true;
    LBTestConds->clearSelection();
    LBTestConds->setCurrentRow(-1);
    FInternalCall = internal;
    if (index < 1) {
        return;
    }
    FInternalCall = true;
    LBTestConds->setCurrentRow(index - 1);
    LBTestConds->currentItem()->setSelected(true);
    FInternalCall = internal;
    // Returns at once if the flag was already up on entry. That ends the circle from
    // LBTestCondsClick through SetTestConditionSet and SelectSet back to LBTestCondsClick.
    LBTestCondsClick();
}

void TNewConditionDlg::UpdateCaptions()
{
    // In the transcritical case the same two fields take other quantities: a pressure in place of
    // Tc and a temperature in place of the difference DTsc. SetTestConditionSet and
    // TestConditionSet convert them accordingly.
    if (CBTranscritical->isChecked()) {
        LblTc->setText(Bracketed("Pgc", PressureUnitStr()));
        LblDTsc->setText(Bracketed("Tgo", TemperatureUnitStr()));
    } else {
        LblTc->setText(Bracketed("Tc", TemperatureUnitStr()));
        LblDTsc->setText(Bracketed("DTsc", TemperatureDiffUnitStr()));
    }
}

void TNewConditionDlg::ApplyDTshT1Choice()
{
    // setChecked does not emit clicked, so RBClick does not run when code changes the choice; the
    // fields are then brought into line here.
    for (const TTestCondEdit& edits : FTestCondEdits) {
        edits.EditDTsh->setEnabled(edits.RBDTsh->isChecked());
        edits.EditT1->setEnabled(!edits.RBDTsh->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The set

void TNewConditionDlg::SetTestConditionSet(const TTestConditionSet& Value)
{
    const bool internal = FInternalCall;
    FInternalCall = true;
    EditName->setText(QString::fromStdString(Value.Name));
    for (int a = 0; a < 3; ++a) {
        const TTestCondition& condition = Value.Appl[static_cast<size_t>(a)];
        const TTestCondEdit& edits = FTestCondEdits[static_cast<size_t>(a)];
        edits.EditTe->SetValue(CelsiusShown(condition.Te));
        // A transcritical condition keeps a pressure in bar in Tc: 90 becomes 9000000 Pa before
        // PressureFromSI converts it. DTsc then is a temperature in Celsius and needs the offset
        // that a difference must not get.
        if (condition.Transcritical) {
            edits.EditTc->SetValue(PressureFromSI((condition.Tc < UnsetLimit ? 0.0 : condition.Tc) * PaPerBar));
            edits.EditDTsc->SetValue(CelsiusShown(condition.DTsc));
        } else {
            edits.EditTc->SetValue(CelsiusShown(condition.Tc));
            edits.EditDTsc->SetValue(DifferenceShown(condition.DTsc));
        }
        // T1 decides: at -273 or above it counts as set and its button is chosen, otherwise DTsh.
        // Both fields are filled, an unset value showing as zero.
        if (condition.T1 >= UnsetLimit) {
            edits.RBT1->setChecked(true);
        } else {
            edits.RBDTsh->setChecked(true);
        }
        edits.EditDTsh->SetValue(DifferenceShown(condition.DTsh));
        edits.EditT1->SetValue(CelsiusShown(condition.T1));
    }
    // One check box stands for all three columns. TestConditionSet writes the same flag to each,
    // so the first can answer for the set.
    CBTranscritical->setChecked(Value.Appl[taLBP].Transcritical);
    FInternalCall = internal;
    const int index = FTestCondSets->IndexOf(Value.Name);
    // A known name is selected in the list as well. If the flag was down on entry, SelectSet then
    // loads the listed set, whose values replace the ones passed in. For an unknown name the
    // selection goes and the passed values stay.
    if (index >= 1) {
        SelectSet(Value.Name);
    } else {
        FInternalCall = true;
        LBTestConds->clearSelection();
        LBTestConds->setCurrentRow(-1);
        FInternalCall = internal;
    }
    UpdateCaptions();
}

TTestConditionSet TNewConditionDlg::TestConditionSet()
{
    const std::string name = EditName->text().trimmed().toStdString();
    // The name of a standard gives the listed set whatever the fields contain, so a standard
    // cannot be altered through them.
    if (TvbkTestConditionSetList::StandardCondition(name)) {
        return FTestCondSets->GetTestConditionSet(FTestCondSets->IndexOf(name));
    }
    TTestConditionSet set;
    set.Name = name;
    const bool transcritical = CBTranscritical->isChecked();
    for (int a = 0; a < 3; ++a) {
        const TTestCondEdit& edits = FTestCondEdits[static_cast<size_t>(a)];
        TTestCondition& condition = set.Appl[static_cast<size_t>(a)];
        condition.TestConditionType = tcCustom;
        condition.TestApplication = static_cast<TTestApplication>(a);
        condition.Name = name;
        condition.Transcritical = transcritical;
        condition.Te = CelsiusRead(edits.EditTe->Value());
        // One of DTsh and T1 is stored and the other marked Unset; SetTestConditionSet picks the
        // radio button from that.
        if (edits.RBDTsh->isChecked()) {
            condition.DTsh = TemperatureDiffToSI(edits.EditDTsh->Value());
            condition.T1 = Unset;
        } else {
            condition.DTsh = Unset;
            condition.T1 = CelsiusRead(edits.EditT1->Value());
        }
        if (transcritical) {
            // The way back from the display: 9000000 Pa divided by 100000 gives 90 bar.
            condition.Tc = PressureToSI(edits.EditTc->Value()) / PaPerBar;
            condition.DTsc = CelsiusRead(edits.EditDTsc->Value());
        } else {
            condition.Tc = CelsiusRead(edits.EditTc->Value());
            condition.DTsc = TemperatureDiffToSI(edits.EditDTsc->Value());
        }
    }
    return set;
}

// ---------------------------------------------------------------------------
// Commands

void TNewConditionDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Runs after the base class on showing, so a set loaded beforehand keeps its values in the
    // fields while the name is emptied.
    vbkEventBoundary(this, [this] { FormShow(); });
}

void TNewConditionDlg::FormShow()
{
    // The proposed name is not kept; its values are.
    NewButtonClick();
}

// Begins a new set from the values already in the fields. Clearing the name under the flag does
// not count as an edit, so Add waits for the user's first change.
void TNewConditionDlg::NewButtonClick()
{
    const bool internal = FInternalCall;
    FInternalCall = true;
    EditName->clear();
    FInternalCall = internal;
    // Showing a standard disables the panel, so it is opened again here. Delete may be enabled
    // without a fitting selection, since DeleteBtnClick checks that itself.
    PanelTestCond->setEnabled(true);
    DeleteBtn->setEnabled(true);
    ApplyDTshT1Choice();
    EditName->setFocus();
    SetModified(false);
}

void TNewConditionDlg::LBTestCondsClick()
{
    if (FInternalCall) {
        return;
    }
    const int index = SelectedIndex();
    if (index < 1) {
        return;
    }
    // Stays up during the whole load, so filling the fields is not taken for editing. It was down
    // on entry, so it can simply be lowered at the end.
    FInternalCall = true;
    SetTestConditionSet(FTestCondSets->GetTestConditionSet(index));
    if (FTestCondSets->GetTestConditionSetClass(index)->TestConditionType() != tcCustom) {
        // A rating standard is shown read-only.
        PanelTestCond->setEnabled(false);
        DeleteBtn->setEnabled(false);
        AddBtn->setEnabled(false);
    } else {
        // The panel comes first; ApplyDTshT1Choice then disables the field of the option not
        // chosen in each column.
        PanelTestCond->setEnabled(true);
        DeleteBtn->setEnabled(true);
        ApplyDTshT1Choice();
    }
    FInternalCall = false;
    // The fields now equal the listed set, so there is nothing to add.
    SetModified(false);
}

void TNewConditionDlg::RBClick(TTestApplication AColumn)
{
    if (FInternalCall) {
        return;
    }
    // Only the clicked column changes; the other two keep their choice.
    const TTestCondEdit& edits = FTestCondEdits[AColumn];
    edits.EditDTsh->setEnabled(edits.RBDTsh->isChecked());
    edits.EditT1->setEnabled(!edits.RBDTsh->isChecked());
    SetModified(true);
}

// Returns false when the name is refused, which makes FormCloseQuery keep the window open.
// Declining to overwrite still returns true: the listed set is selected and loaded again, and the
// mark for edits is cleared.
bool TNewConditionDlg::AddBtnClick()
{
    const QString trimmed = EditName->text().trimmed();
    if (trimmed.isEmpty()) {
        vbkShowError(this, vbkTranslate("Design condition name cannot be empty"));
        EditName->setFocus();
        EditName->selectAll();
        return false;
    }
    const TTestConditionSet set = TestConditionSet();
    bool stored = false;
    if (TvbkTestConditionSetList::StandardCondition(set.Name)) {
        // For a reserved name TestConditionSet has returned the listed set, so its type tells
        // "Custom" from the rating standards.
        if (set.Appl[taLBP].TestConditionType == tcCustom) {
            vbkShowError(this, vbkTranslate("You cannot add a condition with name \"Custom\""));
            EditName->setFocus();
            EditName->selectAll();
            return false;
        }
        // A standard stays as it is; it is only selected.
    } else if (FTestCondSets->ConditionExists(set.Name)) {
        if (vbkAskYesNo(this, vbkTranslate("Overwrite existing design condition") + QLatin1Char('?'))) {
            // The set is stored under the index it already has, so the other sets keep theirs.
            FTestCondSets->SetTestConditionSet(FTestCondSets->IndexOf(set.Name), set);
            stored = true;
        }
    } else {
        FTestCondSets->Add(set);
        stored = true;
    }
    FillList();
    SelectSet(set.Name);
    // Selecting a standard or declining to overwrite leaves the list unchanged, so there is
    // nothing new to save.
    if (stored) {
        FDBModified = true;
    }
    SetModified(false);
    return true;
}

void TNewConditionDlg::DeleteBtnClick()
{
    const int index = SelectedIndex();
    // Checked here because NewButtonClick enables the button whatever is selected; standards stay
    // in the list.
    if (index < 1 || FTestCondSets->GetTestConditionSetClass(index)->TestConditionType() != tcCustom) {
        return;
    }
    const QString name = QString::fromStdString(FTestCondSets->Strings(index));
    if (!vbkAskYesNo(this, vbkTranslate("Are you sure you want to delete the following file?") +
                               QStringLiteral("\n\r") + name)) {
        return;
    }
    // Sets behind the deleted one move up, so set 7 becomes set 6, and FillList writes the new
    // indexes into the items. The program's list changes only with Save.
    FTestCondSets->Delete(index);
    FillList();
    FDBModified = true;
    NewButtonClick();
    // Has to follow NewButtonClick, which enables the button, while the refilled list has no
    // selection.
    DeleteBtn->setEnabled(false);
}

void TNewConditionDlg::SaveButtonClick()
{
    TvbkTestConditionSetList& program = GetTestConditionSets(FProductVersionHandler);
    // The program's list takes the sets before they are written, so it has them even if writing
    // fails.
    program.Assign(*FTestCondSets);
    // On failure FDBModified stays as it was, and FormCloseQuery learns from it that the changes
    // are still unsaved.
    if (!SaveTestConditionSets(FProductVersionHandler)) {
        // The previous file stays; the sets are kept for another try.
        vbkShowError(this, vbkTranslate("The design condition sets could not be saved to \"%1\".")
                               .arg(QString::fromStdString(FProductVersionHandler.GetSettingsFile("TestConds.ini"))));
        return;
    }
    FDBModified = false;
    // FillList drops the selection, so the name is remembered in order to find the set again.
    const std::string shown = SelectedIndex() >= 1 ? FTestCondSets->Strings(SelectedIndex()) : std::string();
    FillList();
    if (!shown.empty()) {
        // SelectSet ends with the mark cleared, so it is read before and put back after.
        const bool modified = FModified;
        SelectSet(shown);
        SetModified(modified);
    }
}

void TNewConditionDlg::ImportBtnClick()
{
    if (!FOpenDialog->Execute() || FOpenDialog->FileName.empty()) {
        return;
    }
    // Sets of other users load into a list of their own: a damaged file
    // gives only the standards.
    TvbkTestConditionSetList imported;
    imported.LoadFromFile(FOpenDialog->FileName);
    // Errors are reported but do not stop the import: the sets that could be read are still
    // merged.
    if (!imported.LoadErrors().empty()) {
        QString text;
        for (const std::string& error : imported.LoadErrors()) {
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(error);
        }
        vbkShowError(this, text);
    }
    bool added = false;
    for (int i = 0; i < imported.Count(); ++i) {
        // A known name keeps its present set, so an import overwrites nothing, and standards in
        // the imported list are passed over.
        if (!FTestCondSets->ConditionExists(imported.Strings(i))) {
            FTestCondSets->Add(imported.GetTestConditionSet(i));
            added = true;
        }
    }
    FillList();
    if (added) {
        FDBModified = true;
    }
}

void TNewConditionDlg::ExportBtnClick()
{
    if (!FSaveDialog->Execute() || FSaveDialog->FileName.empty()) {
        return;
    }
    TExportConditionSetsDlg selection(this);
    std::vector<std::string> names;
    // Sets are offered from index 0, unlike in LBTestConds, so a ticked position is the set index
    // without a shift.
    for (int i = 0; i < FTestCondSets->Count(); ++i) {
        names.push_back(FTestCondSets->Strings(i));
    }
    selection.SetNames(names);
    if (selection.exec() != QDialog::Accepted) {
        return;
    }
    // Every list holds the standards already: only the user's sets are
    // written.
    TvbkTestConditionSetList exported;
    for (const int index : selection.Ticked()) {
        // Indexes below TestConditionTypeCount belong to the standards. If that count were 5,
        // ticks at 2, 5 and 8 would export sets 5 and 8.
        if (index >= TestConditionTypeCount) {
            exported.Add(FTestCondSets->GetTestConditionSet(index));
        }
    }
    // Reached even if no set of the user was ticked; the file is written all the same.
    if (!exported.SaveToFile(FSaveDialog->FileName)) {
        vbkShowError(this, vbkTranslate("The design condition sets could not be saved to \"%1\".")
                               .arg(QString::fromStdString(FSaveDialog->FileName)));
    }
}

// ---------------------------------------------------------------------------
// Closing

bool TNewConditionDlg::FormCloseQuery()
{
    // True lets the window close. After Cancel or without changes no question is asked; answering
    // No closes and leaves the changes unsaved.
    if (FCancelled || (!FModified && !FDBModified)) {
        return true;
    }
    const TvbkMsgAnswer answer = vbkAskYesNoCancel(this, vbkTranslate("Save changes") + QLatin1Char('?'));
    if (answer == TvbkMsgAnswer::maCancel) {
        return false;
    }
    if (answer == TvbkMsgAnswer::maNo) {
        return true;
    }
    // Edits go into the list first, because storing them is what sets FDBModified for the save
    // below. A refused name keeps the window open for another entry.
    if (FModified && !AddBtnClick()) {
        return false;
    }
    if (FDBModified) {
        SaveButtonClick();
        // A failed save keeps the window open with the sets.
        return !FDBModified;
    }
    return true;
}

void TNewConditionDlg::done(int Result)
{
    // OK, Cancel, Escape and the window's close button all come through here, so one check covers
    // them.
    const bool close = vbkEventBoundary(this, [this] { return FormCloseQuery(); });
    if (!close) {
        // The mark must not outlast a refused close, or the next attempt would pass without a
        // question.
        FCancelled = false;
        return;
    }
    QDialog::done(Result);
}

void TNewConditionDlg::keyPressEvent(QKeyEvent* Event)
{
    // QDialog would also call reject on Escape, but without the mark, and the question about
    // saving would appear.
    if (Event->key() == Qt::Key_Escape) {
        // Escape is the Cancel button.
        Event->accept();
        vbkEventBoundary(this, [this] {
            FCancelled = true;
            reject();
        });
        return;
    }
    QDialog::keyPressEvent(Event);
}
