/*
 * Edits one quantity of a compressor record, either as ten polynomial coefficients per capacity
 * step in SGPoly or as one table page per step in PCData. SetPolyElement copies the record into
 * the controls and GetPolyElement copies them back. Row s of SGPoly, page s - 1 of PCData and
 * FCapacities[s] belong to the same step; StepChange and ResetPolyGrid keep the three in line.
 * Pasted text passes through MemoPaste and MemoLines to ParsePolyLine, which fills row FCurRow and
 * moves on with NextStep. InitFrame should run before a record is loaded, since the kind picks the
 * element, units and line numbers.
 */
#include "FCompressorData.h"

#include "CDataTabSheet.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DPasteLineSelect.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Polynomial.h"
#include "vbkGridUtil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Writes the number with the user's decimal separator, as the cells are meant to be read and
// edited by the user.
std::string Shortest(double Value)
{
    return vbkFloatToText(Value, vbkUserFormatSettings().DecimalSeparator);
}

// Strips blanks and tabs at both ends; a text of nothing else becomes empty, which the grid
// readers take as "no value". For " 1.5 " first is 1 and the last kept position 3, so three
// characters remain.
std::string TrimBlanks(const std::string& Text)
{
    const auto first = Text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TCompressorDataFrame::TCompressorDataFrame(QWidget* Owner) : QWidget(Owner)
{
    setObjectName("CompressorDataFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    PanelQc = new QWidget(this);
    PanelQc->setObjectName("PanelQc");
    auto* qc = new QHBoxLayout(PanelQc);
    qc->setContentsMargins(0, 0, 0, 0);
    CBData = new QCheckBox(Tr("Data for condenser capacity available"), PanelQc);
    CBData->setObjectName("CBData");
    CBData->setChecked(true);
    LblFq = new QLabel(Tr("Heat rejection from compressor in percent of power:"), PanelQc);
    LblFq->setObjectName("LblFq");
    EditFq = new TvbkNumInp(PanelQc);
    EditFq->setObjectName("EditFq");
    EditFq->SetDecimals(2);
    EditFq->SetValue(5);
    EditFq->setFixedWidth(70);
    qc->addWidget(CBData);
    qc->addSpacing(20);
    qc->addWidget(LblFq);
    qc->addWidget(EditFq);
    qc->addStretch(1);
    // Stays hidden until InitFrame is called with fkQc, the one kind that uses the heat-rejection
    // share.
    PanelQc->setVisible(false);
    layout->addWidget(PanelQc);

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    auto* kind = new QHBoxLayout(Panel2);
    kind->setContentsMargins(0, 0, 0, 0);
    RBPoly = new QRadioButton(Panel2);
    RBPoly->setObjectName("RBPoly");
    // RBPoly and RBTable share the parent Panel2, so Qt treats them as one exclusive pair. That is
    // why connecting the toggled signal of RBPoly is enough to notice a change in either
    // direction.
    RBPoly->setChecked(true);
    RBTable = new QRadioButton(Panel2);
    RBTable->setObjectName("RBTable");
    LblUnit = new QLabel(Tr("Units:"), Panel2);
    LblUnit->setObjectName("LblUnit");
    CBUnit = new QComboBox(Panel2);
    CBUnit->setObjectName("CBUnit");
    // "kg/h" of a mass-flow frame as well as "W".
    CBUnit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kind->addWidget(RBPoly);
    kind->addSpacing(16);
    kind->addWidget(RBTable);
    kind->addStretch(1);
    kind->addWidget(LblUnit);
    kind->addWidget(CBUnit);
    layout->addWidget(Panel2);

    PanelPoly = new QWidget(this);
    PanelPoly->setObjectName("PanelPoly");
    auto* poly = new QVBoxLayout(PanelPoly);
    poly->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    PastePolyBtn = new QToolButton(PanelPoly);
    PastePolyBtn->setObjectName("PastePolyBtn");
    PastePolyBtn->setPopupMode(QToolButton::MenuButtonPopup);
    PasteMenu = new QMenu(PastePolyBtn);
    PasteMenu->setObjectName("PasteMenu");
    PasteFromBitzerItem = PasteMenu->addAction(Tr("Paste from Bitzer"));
    PasteFromBitzerItem->setObjectName("PasteFromBitzerItem");
    LoadFromCopelandItem = PasteMenu->addAction(Tr("Load Copeland exported xls file"));
    LoadFromCopelandItem->setObjectName("LoadFromCopelandItem");
    PastePolyBtn->setMenu(PasteMenu);
    PastePolyBtn->setMinimumWidth(110);
    NoDataPolyBtn = new QPushButton(PanelPoly);
    NoDataPolyBtn->setObjectName("NoDataPolyBtn");
    NoDataPolyBtn->setMinimumWidth(110);
    ClearPolyBtn = new QPushButton(Tr("Clear"), PanelPoly);
    ClearPolyBtn->setObjectName("ClearPolyBtn");
    buttons->addWidget(PastePolyBtn);
    buttons->addWidget(NoDataPolyBtn);
    buttons->addWidget(ClearPolyBtn);
    buttons->addStretch(1);
    poly->addLayout(buttons);
    SGPoly = new TvbkSortStringGrid(PanelPoly);
    SGPoly->setObjectName("SGPoly");
    // One caption column and ten coefficients; one heading row and, to begin with, one step.
    SGPoly->SetColCount(11);
    SGPoly->SetRowCount(2);
    SGPoly->SetFixedCols(1);
    SGPoly->SetFixedRows(1);
    TvbkGridOptions options = SGPoly->Options();
    options.Include(goEditing);
    options.Include(goColSizing);
    options.Include(goTabs);
    SGPoly->SetOptions(options);
    // The row number is the capacity step, so sorting the rows would assign coefficients to the
    // wrong step.
    SGPoly->SetSortOnColumnClick(false);
    poly->addWidget(SGPoly, 1);
    layout->addWidget(PanelPoly, 1);

    PCData = new QTabWidget(this);
    PCData->setObjectName("PCData");
    PCData->setVisible(false);
    layout->addWidget(PCData, 1);

    MemoPaste = new QPlainTextEdit(this);
    MemoPaste->setObjectName("MemoPaste");
    MemoPaste->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoPaste->setVisible(false);

    // Ctrl+V anywhere in the frame (a cell being edited keeps its own).
    auto* paste = new QAction(this);
    paste->setObjectName("PasteAction");
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(paste);
    // The shortcut is active for the whole frame, so it checks that the coefficient grid is
    // showing; with the tables in view it does nothing.
    connect(paste, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) {
                if (PanelPoly->isVisible())
                    PastePolyBtnClick();
            }));
    connect(PastePolyBtn, &QToolButton::clicked, this, vbkGuarded(this, [this](auto&&...) { PastePolyBtnClick(); }));
    connect(PasteFromBitzerItem, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { PasteFromBitzerClick(); }));
    connect(LoadFromCopelandItem, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { LoadFromCopelandClick(); }));
    connect(NoDataPolyBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { NextStep(); }));
    connect(ClearPolyBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { ResetPolyGrid(FNSteps, FMinCap); }));
    connect(RBPoly, &QRadioButton::toggled, this, vbkGuarded(this, [this](auto&&...) { RBPolyClick(); }));
    connect(CBData, &QCheckBox::toggled, this, vbkGuarded(this, [this](auto&&...) { CBDataClick(); }));

    // The initial state is set once all controls exist, because these calls reach into the grid,
    // the tabs and the buttons. CBDataClick comes last, as it settles what is enabled and which
    // panel shows.
    FillUnits();
    UpdateRadioCaptions();
    ResetPolyGrid(1, 100.0);
    CBDataClick();
}

TCompressorDataFrame::~TCompressorDataFrame() = default;

// ---------------------------------------------------------------------------
// Kind, captions and units

void TCompressorDataFrame::SetFrameKind(TFrameKind Value)
{
    FFrameKind = Value;
    switch (Value) {
    case fkQe:
    case fkQc:
        FLineNum = 1;
        break;
    case fkW:
        FLineNum = 2;
        break;
    case fkI:
        FLineNum = 4;
        break;
    }
}

void TCompressorDataFrame::InitFrame(TFrameKind Kind, const std::string& BaseCaption)
{
    SetFrameKind(Kind);
    FBaseCaption = BaseCaption;
    FillUnits();
    PanelQc->setVisible(Kind == fkQc);
    UpdateRadioCaptions();
    FCurRow = 1;
    UpdateCapacities();
    // Must follow FillUnits, which enables the unit box by kind alone; this call also takes CBData
    // into account and shows the right panel.
    CBDataClick();
}

void TCompressorDataFrame::SetBaseCaption(const std::string& Value)
{
    FBaseCaption = Value;
    UpdateRadioCaptions();
}

void TCompressorDataFrame::UpdateRadioCaptions()
{
    const QString base = QString::fromStdString(FBaseCaption);
    RBPoly->setText(base + " " + Tr("available as polynomial (ISO 9309:1989)"));
    RBTable->setText(base + " " + Tr("available as capacity table"));
}

// The first unit is the base unit and the second the larger one; DataFactor relies on that order.
// Refilling the list puts the choice back to the first unit.
void TCompressorDataFrame::FillUnits()
{
    CBUnit->clear();
    if (FFrameKind == fkI) {
        CBUnit->addItem("A");
        CBUnit->setEnabled(false);
    } else if (FFrameKind == fkQe && FTranscritical) {
        CBUnit->addItems({"kg/h", "kg/s"});
        CBUnit->setEnabled(true);
    } else {
        CBUnit->addItems({"W", "kW"});
        CBUnit->setEnabled(true);
    }
    CBUnit->setCurrentIndex(0);
}

int TCompressorDataFrame::DataFactor() const
{
    if (FFrameKind == fkI || CBUnit->currentIndex() != 1)
        return 1;
    return FFrameKind == fkQe && FTranscritical ? 3600 : 1000;
}

void TCompressorDataFrame::SetTranscritical(bool Value)
{
    FTranscritical = Value;
    // Just the Qe frame changes its quantity, from a capacity to a mass flow, and this replaces
    // the caption given to InitFrame. The table pages below are switched for frames of all kinds;
    // pages added later get the flag in SyncDataPages.
    if (FFrameKind == fkQe) {
        FBaseCaption = Value ? "m" : "Qe";
        FillUnits();
        UpdateRadioCaptions();
        UpdateStepCaptions();
    }
    for (int i = 0; i < PCData->count(); ++i) {
        TDataTabSheet* sheet = DataSheet(i);
        sheet->SetTranscritical(Value);
        AutoSizeGridColumns(*sheet->SGData(), false);
    }
}

// ---------------------------------------------------------------------------
// Steps

QString TCompressorDataFrame::StepText(int Step) const
{
    // A step outside FCapacities reads as 0, so a caption can be asked for at any time.
    const double cap = Step >= 0 && Step < static_cast<int>(FCapacities.size()) ? FCapacities[Step] : 0.0;
    return QString::fromStdString(FormatFixedUser(cap, 1)) + "%";
}

// Changes the number of steps without clearing the cells, unlike ResetPolyGrid. A count below 1
// becomes 1, and FCurRow is pulled back to the last row if its own is gone. The capacities must be
// spread before UpdateCapacities, which builds the captions from them.
void TCompressorDataFrame::StepChange(int N, double FirstStepCap)
{
    FNSteps = std::max(1, N);
    FMinCap = FirstStepCap;
    SGPoly->SetRowCount(FNSteps + 1);
    if (FCurRow > FNSteps)
        FCurRow = FNSteps;
    SpreadCapacities();
    UpdateCapacities();
}

// Fills FCapacities with even steps from FMinCap up to 100; index 0 is the unused step 0. Four
// steps from 25 give x = 25 and the capacities 25, 50, 75 and 100. A single step is 100 whatever
// FMinCap says.
void TCompressorDataFrame::SpreadCapacities()
{
    const int n = FNSteps;
    // Capacities that already fit in count and first step are kept, even if uneven. PolyToGrid
    // depends on this: 25, 60 and 100 from a record would otherwise turn into 25, 62.5 and 100.
    if (static_cast<int>(FCapacities.size()) == n + 1 && std::fabs(FCapacities[1] - FMinCap) <= 0.001)
        return;
    FCapacities.assign(static_cast<std::size_t>(n) + 1, 0.0);
    const double x = n == 1 ? 0.0 : (100.0 - FMinCap) / (n - 1);
    // The last step is set to 100 directly, so no rounding error of the sum shows up there.
    for (int i = 1; i <= n; ++i)
        FCapacities[static_cast<std::size_t>(i)] = i == n ? 100.0 : FMinCap + (i - 1) * x;
}

// SyncDataPages comes before UpdateStepCaptions, as new pages are added without a title and get it
// there.
void TCompressorDataFrame::UpdateCapacities()
{
    UpdateStepButtons();
    SyncDataPages();
    UpdateStepCaptions();
}

void TCompressorDataFrame::UpdateStepButtons()
{
    const QString c = StepText(FCurRow);
    PastePolyBtn->setText(Tr("Paste") + " " + c);
    NoDataPolyBtn->setText(Tr("No data") + " " + c);
}

void TCompressorDataFrame::UpdateStepCaptions()
{
    for (int i = 1; i <= FNSteps; ++i) {
        SGPoly->SetCells(0, i, FBaseCaption + "_" + StepText(i).toStdString());
        if (i - 1 < PCData->count())
            PCData->setTabText(i - 1, StepText(i));
    }
}

// Pages are added and removed at the end, so the remaining ones keep their step and their entries.
void TCompressorDataFrame::SyncDataPages()
{
    while (PCData->count() > FNSteps) {
        QWidget* page = PCData->widget(PCData->count() - 1);
        PCData->removeTab(PCData->count() - 1);
        // removeTab takes the page out of the tabs but does not destroy it.
        delete page;
    }
    while (PCData->count() < FNSteps) {
        auto* sheet = new TDataTabSheet(PCData);
        sheet->CreateControls(FTranscritical);
        PCData->addTab(sheet, QString());
    }
}

// Index counts from 0, one less than the step. The result is null when there is no such page.
TDataTabSheet* TCompressorDataFrame::DataSheet(int Index) const
{
    return qobject_cast<TDataTabSheet*>(PCData->widget(Index));
}

// Moves the target of the next paste one row down and stops at the last row, so a further paste
// goes to that row again. Nothing is written to the row it leaves: a row that is still blank is
// stored by GridToPoly as an undefined step.
void TCompressorDataFrame::NextStep()
{
    ++FCurRow;
    if (FCurRow > FNSteps)
        FCurRow = FNSteps;
    else
        UpdateStepButtons();
    UpdateStepCaptions();
    WidenPolyColumns();
}

// Moves forward only: from row 1 to 3 takes two calls of NextStep, while a Value at or below
// FCurRow changes nothing.
void TCompressorDataFrame::SetCurRow(int Value)
{
    for (int i = FCurRow; i < Value; ++i)
        NextStep();
}

void TCompressorDataFrame::WidenPolyColumns()
{
    AutoSizeGridColumns(*SGPoly, true);
}

// Empties the grid and starts again at row 1 with N steps. The old cells are cleared before the
// row count changes, headings included, so C1 to C10 are written anew here and the step captions
// by UpdateCapacities. With an unchanged count and first step, as from ClearPolyBtn, the
// capacities stay as they are.
void TCompressorDataFrame::ResetPolyGrid(int N, double FirstStepCap)
{
    for (int c = 0; c < SGPoly->ColCount(); ++c)
        for (int r = 0; r < SGPoly->RowCount(); ++r)
            SGPoly->SetCells(c, r, "");
    for (int c = 1; c <= 10; ++c)
        SGPoly->SetCells(c, 0, "C" + std::to_string(c));
    FNSteps = std::max(1, N);
    SGPoly->SetRowCount(FNSteps + 1);
    FCurRow = 1;
    FMinCap = FirstStepCap;
    SpreadCapacities();
    UpdateCapacities();
    WidenPolyColumns();
}

// ---------------------------------------------------------------------------
// Input kind and the heat-rejection share

bool TCompressorDataFrame::PolyAvailable() const
{
    return RBPoly->isChecked();
}

void TCompressorDataFrame::SetPolyAvailable(bool Value)
{
    if (Value)
        RBPoly->setChecked(true);
    else
        RBTable->setChecked(true);
    // toggled is not sent when the button already had that state, so the panels are updated here
    // in any case.
    RBPolyClick();
}

// Shows the coefficient grid or the tables, never both. A Qc frame without its own data shows
// neither, since its capacity then comes from the heat-rejection share.
void TCompressorDataFrame::RBPolyClick()
{
    const bool data = FFrameKind != fkQc || CBData->isChecked();
    PanelPoly->setVisible(data && RBPoly->isChecked());
    PCData->setVisible(data && !RBPoly->isChecked());
}

// The share and the data exclude each other, so EditFq is enabled exactly when the input controls
// are not. The unit box stays off for currents, which have one unit.
void TCompressorDataFrame::CBDataClick()
{
    const bool data = FFrameKind != fkQc || CBData->isChecked();
    RBPoly->setEnabled(data);
    RBTable->setEnabled(data);
    CBUnit->setEnabled(data && FFrameKind != fkI);
    LblUnit->setEnabled(data);
    LblFq->setEnabled(!data);
    EditFq->setEnabled(!data);
    RBPolyClick();
}

// ---------------------------------------------------------------------------
// Pasting

std::vector<std::string> TCompressorDataFrame::MemoLines()
{
    std::vector<std::string> lines = TextLines(MemoPaste->toPlainText().toStdString());
    DeleteBlankLines(lines);
    return lines;
}

// Reads line Index, counted from 0, into row FCurRow. Both error cases return early and leave
// FCurRow where it is, so the user can paste again for the same step. An empty text is not
// reported: nothing is written and the frame moves to the next step.
void TCompressorDataFrame::ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF,
                                         bool BTU)
{
    TPolyCoefficients c{};
    std::size_t badField = 0;
    // The :: is needed to reach the free function, which the method of the same name hides.
    const TPolyLineResult result = ::ParsePolyLine(Lines, Index, DegF, BTU, c, badField);
    if (result == TPolyLineResult::plrNoLine && !Lines.empty()) {
        vbkShowError(this, Tr("The text holds no line %1").arg(static_cast<qulonglong>(Index) + 1));
        return;
    }
    // badField counts from 0 and the headings from 1, so a value of 2 is reported as C3.
    if (result == TPolyLineResult::plrBadField) {
        // Nothing of the line is taken: the grid keeps what it held.
        vbkShowError(this, Tr("Line %1: the coefficient C%2 is not a number a polynomial can hold; nothing was "
                              "pasted.")
                               .arg(static_cast<qulonglong>(Index) + 1)
                               .arg(static_cast<qulonglong>(badField) + 1));
        return;
    }
    if (result == TPolyLineResult::plrRead) {
        FPastedPolyVals = c;
        for (int i = 0; i < 10; ++i)
            SGPoly->SetCells(i + 1, FCurRow, Shortest(c[static_cast<std::size_t>(i)]));
    }
    NextStep();
}

void TCompressorDataFrame::PastePolyBtnClick()
{
    MemoPaste->setPlainText(QApplication::clipboard()->text());
    const std::vector<std::string> lines = MemoLines();
    // A dialog supplied in PasteDlg is preferred; otherwise the frame makes its own on first use,
    // keeps it for later pastes and owns it as its parent.
    TPasteLineSelectDlg* dialog = PasteDlg;
    if (dialog == nullptr) {
        if (FOwnPasteDlg == nullptr)
            FOwnPasteDlg = new TPasteLineSelectDlg(this);
        dialog = FOwnPasteDlg;
    }
    dialog->AddLines(lines);
    // RunModal, when set, replaces exec and must return the same kind of answer.
    const int answer = RunModal ? RunModal(*dialog) : dialog->exec();
    if (answer != QDialog::Accepted || dialog->SelectedLine() < 0)
        return;
    // The selected index counts in the very list given to AddLines, so that list must not be read
    // anew in between.
    ParsePolyLine(lines, static_cast<std::size_t>(dialog->SelectedLine()), dialog->CBDegF->isChecked(),
                  dialog->CBBTU->isChecked());
}

// A handler in OnPasteFromBitzer takes over completely; the built-in paste runs just when none is
// set.
void TCompressorDataFrame::PasteFromBitzerClick()
{
    if (OnPasteFromBitzer)
        OnPasteFromBitzer(this);
    else
        PasteFromBitzer();
}

void TCompressorDataFrame::PasteFromBitzer()
{
    MemoPaste->setPlainText(QApplication::clipboard()->text());
    ParsePolyLine(MemoLines(), static_cast<std::size_t>(FLineNum), false, false);
}

void TCompressorDataFrame::LoadFromCopelandClick()
{
    if (OnLoadFromCopeland) {
        OnLoadFromCopeland(this);
        return;
    }
    TvbkOpenDialog dialog(this);
    dialog.Filter = Tr("Copeland polynomial files (*.xls)|*.xls").toStdString();
    dialog.DefaultExt = "xls";
    dialog.FileMustExist = true;
    if (dialog.Execute())
        LoadFromCopeland(dialog.FileName, true);
}

void TCompressorDataFrame::LoadFromCopeland(const std::string& FileName, bool /*NewVersion*/)
{
    // The file takes the same way as the clipboard, through MemoPaste, so both follow the same
    // rules for blank lines and errors.
    MemoPaste->setPlainText(QString::fromStdString(ReadPastedTextFile(FileName)));
    ParsePolyLine(MemoLines(), static_cast<std::size_t>(CopelandLineNum()), false, false);
}

// Indexes from 0 as well: 7 for Qe is the eighth line that is not blank, with power and current on
// the two lines after it.
int TCompressorDataFrame::CopelandLineNum() const
{
    switch (FFrameKind) {
    case fkQe:
        return 7;
    case fkW:
        return 8;
    case fkI:
        return 9;
    case fkQc:
        break;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The record

TvbkCompressorPolyElement& TCompressorDataFrame::Element(TvbkCompressorPolynomial& Comp) const
{
    switch (FFrameKind) {
    case fkW:
        return Comp.WElement();
    case fkI:
        return Comp.IElement();
    case fkQc:
        return Comp.QcElement();
    case fkQe:
        break;
    }
    return Comp.QeElement();
}

// Loads the record into the controls. The polynomial view is chosen if polynomials are defined,
// and also if the last step has no table, so that an empty record opens on the grid.
void TCompressorDataFrame::SetPolyElement(TvbkCompressorPolynomial& Comp)
{
    TvbkCompressorPolyElement& element = Element(Comp);
    const int n = element.CapacitySteps();
    const bool noTable = n < 1 || element.GetRawNumTe(n) <= 0;
    FInternalCall = true;
    RBPoly->setChecked(element.PolyDefined() || noTable);
    // Needed besides the line above: Qt does not let setChecked(false) clear the checked button of
    // an exclusive pair. Checking RBTable is what clears RBPoly.
    RBTable->setChecked(!(element.PolyDefined() || noTable));
    FInternalCall = false;
    if (FFrameKind == fkQc) {
        EditFq->SetValue(Comp.GetQFactor());
        CBData->setChecked(!Comp.GetQFacDefined());
        // Called directly because toggled stays silent if CBData already had this state.
        CBDataClick();
    }
    if (FFrameKind != fkI)
        CBUnit->setCurrentIndex(element.DataFactor() != 1 ? 1 : 0);
    // Runs for table data too, since it sets the step count and so creates the pages that
    // RawDataToPages fills.
    PolyToGrid(Comp);
    if (!PolyAvailable())
        RawDataToPages(element);
    RBPolyClick();
}

void TCompressorDataFrame::PolyToGrid(TvbkCompressorPolynomial& Comp)
{
    TvbkCompressorPolyElement& element = Element(Comp);
    const int n = std::max(1, Comp.CapacitySteps());
    // The record's capacities go in before ResetPolyGrid, so that SpreadCapacities finds a fitting
    // count and first step and leaves them alone.
    FCapacities.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int s = 0; s <= n; ++s)
        FCapacities[static_cast<std::size_t>(s)] = s == 0 ? 0.0 : Comp.GetCapacity(s);
    ResetPolyGrid(n, FCapacities.size() > 1 ? FCapacities[1] : 100.0);
    // The element can have fewer steps than the record; the rows beyond them, and those of
    // undefined steps, stay blank.
    for (int s = 1; s <= n && s <= element.CapacitySteps(); ++s) {
        if (!element.GetDefined(s))
            continue;
        for (int i = 1; i <= 10; ++i)
            SGPoly->SetCells(i, s, Shortest(element.GetCoeffVal(s, i)));
    }
    WidenPolyColumns();
}

void TCompressorDataFrame::RawDataToPages(TvbkCompressorPolyElement& Element)
{
    for (int i = 1; i <= FNSteps && i <= Element.CapacitySteps(); ++i) {
        TDataTabSheet* sheet = DataSheet(i - 1);
        if (sheet == nullptr)
            continue;
        TvbkSortStringGrid& grid = *sheet->SGData();
        for (int c = 0; c < grid.ColCount(); ++c)
            for (int r = 0; r < grid.RowCount(); ++r)
                grid.SetCells(c, r, "");
        const int nTe = std::max(0, Element.GetRawNumTe(i));
        const int nTc = std::max(0, Element.GetRawNumTc(i));
        {
            // The spin boxes must not signal while they are set, because the grid is sized and
            // filled right below.
            const QSignalBlocker te(sheet->EditNTe());
            const QSignalBlocker tc(sheet->EditNTc());
            sheet->EditNTe()->setValue(nTe);
            sheet->EditNTc()->setValue(nTc);
        }
        // One column and one row more than the points, for the headings: 3 Te and 2 Tc values make
        // 4 columns and 3 rows, with Te along the top and Tc down the left.
        grid.SetColCount(nTe + 1);
        grid.SetRowCount(nTc + 1);
        grid.SetCells(0, 0, FTranscritical ? "Pgc/Te" : "Tc/Te");
        for (int j = 1; j <= nTe; ++j)
            grid.SetCells(j, 0, Shortest(Element.GetRawTe(i, j)));
        for (int k = 1; k <= nTc; ++k) {
            grid.SetCells(0, k, Shortest(Element.GetRawTc(i, k)));
            for (int j = 1; j <= nTe; ++j) {
                const double value = Element.GetRawData(i, j, k);
                // A value of -273 or below marks a point without data; its cell stays blank, and
                // PagesToRawData turns a blank cell back into the empty mark.
                if (value > -273)
                    grid.SetCells(j, k, Shortest(value));
            }
        }
        AutoSizeGridColumns(grid, false);
    }
}

void TCompressorDataFrame::GetPolyElement(TvbkCompressorPolynomial& Comp)
{
    TvbkCompressorPolyElement& element = Element(Comp);
    // Cleared for all kinds, so when several frames write to one record, the Qc frame has to come
    // after the others for its setting to last.
    Comp.SetQFacDefined(false);
    if (FFrameKind == fkQc && !CBData->isChecked()) {
        Comp.SetQFacDefined(true);
        Comp.SetQFactor(EditFq->Value());
        // The share replaces the data, so the element is left as it was.
        return;
    }
    element.SetPolyDefined(PolyAvailable());
    // Set before the values, so that the factor is in place when PagesToRawData ends with
    // PolyFromData.
    element.SetDataFactor(DataFactor());
    if (PolyAvailable())
        GridToPoly(element);
    else
        PagesToRawData(element);
}

void TCompressorDataFrame::GridToPoly(TvbkCompressorPolyElement& Element)
{
    for (int s = 1; s <= FNSteps && s <= Element.CapacitySteps(); ++s) {
        TCoeffArray coeff{};
        int present = 0;
        for (int i = 1; i <= 10; ++i) {
            const std::string text = TrimBlanks(SGPoly->GetCells(i, s));
            // Counting stops at the first blank cell, and anything short of ten makes the step
            // undefined: with C1 to C9 filled and C10 blank, present is 9 and the coefficients are
            // not stored. A typed 0 counts as present.
            if (text.empty())
                break;
            coeff[static_cast<std::size_t>(i - 1)] = StrToFloatTolerant(text, 0.0);
            ++present;
        }
        if (present == 10)
            Element.DefineCoeff(s, coeff);
        else
            Element.SetDefined(s, false);
    }
}

void TCompressorDataFrame::PagesToRawData(TvbkCompressorPolyElement& Element)
{
    for (int s = 1; s <= PCData->count() && s <= Element.CapacitySteps(); ++s) {
        TDataTabSheet* sheet = DataSheet(s - 1);
        const TvbkSortStringGrid& grid = *sheet->SGData();
        // The smaller of the entered count and the grid's real size is used, less the heading, so
        // no cell outside the grid is read.
        const int nTe = std::min(sheet->EditNTe()->value(), grid.ColCount() - 1);
        const int nTc = std::min(sheet->EditNTc()->value(), grid.RowCount() - 1);
        // The counts come first, because the values that follow are addressed within them.
        Element.SetRawNumTeTc(s, nTe, nTc);
        for (int j = 1; j <= nTe; ++j)
            Element.SetRawTe(s, j, StrToFloatTolerant(TrimBlanks(grid.GetCells(j, 0)), 0.0));
        for (int k = 1; k <= nTc; ++k) {
            Element.SetRawTc(s, k, StrToFloatTolerant(TrimBlanks(grid.GetCells(0, k)), 0.0));
            for (int j = 1; j <= nTe; ++j) {
                const std::string text = TrimBlanks(grid.GetCells(j, k));
                // A blank point is stored as missing, not as 0, which would pull the fitted
                // polynomial towards a false value.
                Element.SetRawData(s, j, k, text.empty() ? RawDataEmptyValue : StrToFloatTolerant(text, 0.0));
            }
        }
        // The tables are the data: the polynomials follow from them anew.
        Element.SetDefined(s, false);
    }
    // Runs once after the loop, when the tables of all steps are in the element.
    Element.PolyFromData();
}
