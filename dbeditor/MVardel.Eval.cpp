// The evaluation side of the main window: which commands a selected
// compressor enables, the single operating point of "Polynomial point", the
// nine performance tables of "Tables" (evaporation temperature across,
// condensing temperature or gas-cooler pressure down) at the design
// condition of the floating design-condition window, their export, and the
// options box that the table, plot and part-load pages share.
#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkNumInp.h"
#include "CRefrigWrapper.h"
#include "CvbkSortStringGrid.h"
#include "DDeleteCurve.h"
#include "DDesignCondition.h"
#include "FvbkDesignCondition.h"
#include "MVardel.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "vbkGridUtil.h"
#include "UvbkFontStandIns.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Formats with a fixed number of decimals through the user-format routine, unlike FormatFloatNA,
// which is used for the quantities that are given without a decimal count.
std::string Fixed(double Value, int Decimals)
{
    return FormatFixedUser(Value, Decimals);
}

// The table values of one axis never exceed this many; a range the edits
// would not give cannot freeze the window.
constexpr std::size_t MaxTableValues = 10000;

// A number edit of the evaluation pages.
TvbkNumInp* NewEdit(QWidget* Owner, const char* Name, double Value, double Min, double Max, int Width)
{
    // The edit belongs to Owner through Qt's parent relation. The value is set last, when both
    // limits already stand.
    auto* e = new TvbkNumInp(Owner);
    e->setObjectName(Name);
    e->SetMax(Max);
    e->SetMin(Min);
    e->SetValue(Value);
    e->setFixedWidth(Width);
    return e;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TMainVardel::CreateEvaluationPages()
{
    LblComp = new QLabel(Tr("Evaluate compressor") + ": ", PCMain);
    LblComp->setObjectName("LblComp");
    QFont bold = LblComp->font();
    bold.setBold(true);
    LblComp->setFont(bold);
    LblComp->setContentsMargins(8, 0, 8, 0);
    PCMain->setCornerWidget(LblComp, Qt::TopRightCorner);

    // The options box with its three panels; placed on a page by
    // PlaceOptionsPanel.
    CCOptions = new TvbkCheckCollapse(TSTables);
    CCOptions->setObjectName("CCOptions");
    CCOptions->SetCaption(Tr("Options"));
    CCOptions->SetHasCheckBox(false);
    PanelPlotOptions = new QWidget(CCOptions);
    PanelPlotOptions->setObjectName("PanelPlotOptions");
    new QHBoxLayout(PanelPlotOptions);
    PanelPartLoadOptions = CreatePartLoadOptions(CCOptions);
    PanelTableOptions = new QWidget(CCOptions);
    PanelTableOptions->setObjectName("PanelTableOptions");
    CreateTableOptions(PanelTableOptions);
    // Opening or closing the box changes its height, and the host has a fixed height of its own,
    // so it must follow. The extra 4 pixels are the same margin that SizeOptionsBox uses.
    CCOptions->OnCollapseExpand = [this](QObject*) {
        vbkEventBoundary(this, [this] {
            if (auto* host = CCOptions->parentWidget())
                host->setFixedHeight(CCOptions->height() + 4);
        });
    };

    // "Tables": the options above the nine result pages.
    auto* tables = new QVBoxLayout(TSTables);
    // The host of the options box: as high as the box, which keeps its own
    // width.
    auto* host = new QWidget(TSTables);
    // PlaceOptionsPanel finds the host by the ending "OptionsHost" of its object name. A renamed
    // host would no longer be found, and the box would be put straight on the page.
    host->setObjectName("TablesOptionsHost");
    tables->addWidget(host);
    PCTables = new QTabWidget(TSTables);
    PCTables->setObjectName("PCTables");
    const char* const captions[] = {"Qe [kW]",    "W [kW]", "Qc [kW]", "eta_vol [-]", "eta_is [-]",
                                    "mDot [g/s]", "COP*",   "I [A]",   "Cos-phi"};
    const char* const names[] = {"SGQe", "SGW", "SGQc", "SGnVol", "SGnIs", "SGmDot", "SGCOP", "SGI", "SGCosPhi"};
    // Captions, object names and grid members are matched by index, and TableGrid and
    // UpdateBtnClick repeat the same order. A new or moved page has to be changed in all of these
    // places.
    TvbkSortStringGrid** grids[] = {&SGQe, &SGW, &SGQc, &SGnVol, &SGnIs, &SGmDot, &SGCOP, &SGI, &SGCosPhi};
    for (int i = 0; i < 9; ++i) {
        auto* grid = new TvbkSortStringGrid(PCTables);
        grid->setObjectName(names[i]);
        // Sorting on a header click is off, because each row belongs to the condensing temperature
        // or pressure in its first column and the rows follow the order entered.
        grid->SetSortOnColumnClick(false);
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        SetGridColors(*grid);
        *grids[i] = grid;
        PCTables->addTab(grid, Tr(captions[i]));
    }
    tables->addWidget(PCTables, 1);

    CreatePointPage();
    CreatePlotPages();

    // Created after the pages, so moveEvent and resizeEvent can run before it exists; this is why
    // they test the pointer.
    DesignConditionDlg = new TDDesignConditionDlg(this, *FProductVersionHandler);
    DeleteCurveDlg = new TDeleteCurveDlg(this);

    connect(UpdateBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { UpdateBtnClick(); }));
    connect(BtnExportTable, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnExportTableClick(); }));
    connect(DesignCondBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { DesignCondBtnClick(); }));
    connect(BtnCalcPoly, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnCalcPolyClick(); }));
    connect(PCMain, &QTabWidget::currentChanged, this, vbkGuarded(this, [this](auto&&...) { PCMainChange(); }));

    // Moves the box from TSTables, its first parent, into the host made above and shows only the
    // table panel.
    PlaceOptionsPanel(TSTables, false, false, true);
}

// Lays the inputs out in a grid: row 1 holds the evaporation range, row 2 the condensing range,
// row 3 the capacity and the buttons. The design condition stands beside them over four rows, and
// the empty stretching column 6 keeps everything to the left.
void TMainVardel::CreateTableOptions(QWidget* Parent)
{
    auto* grid = new QGridLayout(Parent);
    grid->setContentsMargins(4, 2, 4, 4);
    const auto edit = [Parent](const char* Name, double Value, double Min, double Max) {
        return NewEdit(Parent, Name, Value, Min, Max, 64);
    };
    grid->addWidget(new QLabel(Tr("From"), Parent), 0, 1);
    grid->addWidget(new QLabel(Tr("To"), Parent), 0, 2);
    grid->addWidget(new QLabel(Tr("Step"), Parent), 0, 3);
    grid->addWidget(new QLabel(Tr("Evap. temp. [°C]:"), Parent), 1, 0);
    EditTe1 = edit("EditTe1", -40, -273, 300);
    EditTe2 = edit("EditTe2", -10, -273, 300);
    // The lower limit of 1 keeps the step positive, which TableValues needs to get from one end to
    // the other. With the preset values -40 to -10 in steps of 2 a table has 16 value columns.
    EditDTe = edit("EditDTe", 2, 1, 100);
    grid->addWidget(EditTe1, 1, 1);
    grid->addWidget(EditTe2, 1, 2);
    grid->addWidget(EditDTe, 1, 3);
    LblTcTable = new QLabel(Tr("Cond. temp. [°C]:"), Parent);
    LblTcTable->setObjectName("LblTcTable");
    grid->addWidget(LblTcTable, 2, 0);
    // For a transcritical compressor the same two edits hold the gas-cooler pressure in bar, as
    // MakeTableCondition reads them. With the preset 20 to 40 in steps of 2 there are 11 value
    // rows.
    EditTc1 = edit("EditTc1", 20, -273, 1000);
    EditTc2 = edit("EditTc2", 40, -273, 1000);
    EditDTc = edit("EditDTc", 2, 1, 100);
    grid->addWidget(EditTc1, 2, 1);
    grid->addWidget(EditTc2, 2, 2);
    grid->addWidget(EditDTc, 2, 3);
    grid->addWidget(new QLabel(Tr("Capacity [%]:"), Parent), 3, 0);
    EditCap = edit("EditCap", 100, 0, 100);
    grid->addWidget(EditCap, 3, 1);
    CBKeep = new QCheckBox(Tr("Keep selection"), Parent);
    CBKeep->setObjectName("CBKeep");
    CBIgnore = new QCheckBox(Tr("Ignore envelope"), Parent);
    CBIgnore->setObjectName("CBIgnore");
    grid->addWidget(CBKeep, 1, 4);
    grid->addWidget(CBIgnore, 2, 4);
    UpdateBtn = new QPushButton(Tr("Update tables"), Parent);
    UpdateBtn->setObjectName("UpdateBtn");
    BtnExportTable = new QPushButton(Tr("Export table"), Parent);
    BtnExportTable->setObjectName("BtnExportTable");
    grid->addWidget(UpdateBtn, 3, 2, 1, 2);
    grid->addWidget(BtnExportTable, 3, 4);
    GBDesignCond = new QGroupBox(Tr("Design condition"), Parent);
    GBDesignCond->setObjectName("GBDesignCond");
    auto* condition = new QVBoxLayout(GBDesignCond);
    LblDesignCond = new QLabel(GBDesignCond);
    LblDesignCond->setObjectName("LblDesignCond");
    LblDesignCond->setMinimumWidth(180);
    condition->addWidget(LblDesignCond);
    DesignCondBtn = new QPushButton(Tr("Change..."), GBDesignCond);
    DesignCondBtn->setObjectName("DesignCondBtn");
    condition->addWidget(DesignCondBtn, 0, Qt::AlignLeft);
    condition->addStretch(1);
    grid->addWidget(GBDesignCond, 0, 5, 4, 1);
    grid->setColumnStretch(6, 1);
}

QWidget* TMainVardel::CreatePartLoadOptions(QWidget* Parent)
{
    auto* panel = new QWidget(Parent);
    panel->setObjectName("PanelPartLoadOptions");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 4);
    const auto edit = [](QWidget* Owner, const char* Name, double Value, double Min, double Max) {
        return NewEdit(Owner, Name, Value, Min, Max, 56);
    };

    auto* left = new QVBoxLayout;
    CBSpeed = new TvbkCheckGroupBox(Tr("Speed controlled"), panel);
    CBSpeed->setObjectName("CBSpeed");
    CBSpeed->SetCollapsable(false);
    auto* speed = new QGridLayout(CBSpeed);
    speed->setContentsMargins(8, 20, 8, 6);
    speed->addWidget(new QLabel(Tr("Min"), CBSpeed), 0, 0);
    EditSpeedMin = edit(CBSpeed, "EditSpeedMin", 30, 0, 500);
    speed->addWidget(EditSpeedMin, 0, 1);
    speed->addWidget(new QLabel(Tr("Max"), CBSpeed), 0, 2);
    EditSpeedMax = edit(CBSpeed, "EditSpeedMax", 90, 0, 500);
    speed->addWidget(EditSpeedMax, 0, 3);
    speed->addWidget(new QLabel(Tr("Hz"), CBSpeed), 0, 4);
    speed->addWidget(new QLabel(Tr("Drive loss %"), CBSpeed), 1, 0, 1, 2);
    // Starts with the model's own loss percentage; UpdateSelectionState sets it again whenever a
    // compressor that uses the frequency is selected.
    EditDriveLossPct = edit(CBSpeed, "EditDriveLossPct", FDefModel->ExternalDriveLossPercent(), 0, 100);
    speed->addWidget(EditDriveLossPct, 1, 3);
    speed->addWidget(new QLabel(Tr("Efficiency correlation:"), CBSpeed), 2, 0, 1, 3);
    CBEffCorr = new QComboBox(CBSpeed);
    CBEffCorr->setObjectName("CBEffCorr");
    for (const char* item : {"Default", "Constant efficiency", "Reciprocating AC motor", "Scroll AC motor"})
        CBEffCorr->addItem(Tr(item));
    CBEffCorr->setCurrentIndex(0);
    speed->addWidget(CBEffCorr, 3, 0, 1, 5);
    // Going through true makes the following false a real change whatever state the box was
    // created in, so what depends on the check mark follows it. The box ends unchecked;
    // GBCustomDesignCap below is treated the same way.
    CBSpeed->SetChecked(true);
    CBSpeed->SetChecked(false);
    left->addWidget(CBSpeed);

    auto* vary = new QGroupBox(Tr("Vary capacity: "), panel);
    vary->setObjectName("GBVaryCapacity");
    auto* varyLayout = new QHBoxLayout(vary);
    varyLayout->addWidget(new QLabel(Tr("From:"), vary));
    EditCapFrom = edit(vary, "EditCapFrom", 0, 0, 100);
    varyLayout->addWidget(EditCapFrom);
    varyLayout->addWidget(new QLabel(Tr("to"), vary));
    EditCapTo = edit(vary, "EditCapTo", 100, 0, 100);
    varyLayout->addWidget(EditCapTo);
    varyLayout->addWidget(new QLabel(Tr("%"), vary));
    varyLayout->addStretch(1);
    left->addWidget(vary);
    left->addStretch(1);
    layout->addLayout(left);

    // A design condition for the part-load page alone, held in a frame of its own and separate
    // from the floating window that the tables use.
    GBCustomDesignCap = new TvbkCheckGroupBox(Tr("Custom design condition"), panel);
    GBCustomDesignCap->setObjectName("GBCustomDesignCap");
    GBCustomDesignCap->SetCollapsable(false);
    auto* custom = new QVBoxLayout(GBCustomDesignCap);
    custom->setContentsMargins(8, 20, 8, 6);
    FrameDesignConditionCap = new TFrameVbkDesignCondition(GBCustomDesignCap, *FProductVersionHandler);
    FrameDesignConditionCap->setObjectName("FrameDesignConditionCap");
    FrameDesignConditionCap->SetEditVisible(false);
    custom->addWidget(FrameDesignConditionCap);
    GBCustomDesignCap->SetChecked(true);
    GBCustomDesignCap->SetChecked(false);
    layout->addWidget(GBCustomDesignCap);
    layout->addStretch(1);
    return panel;
}

void TMainVardel::CreatePointPage()
{
    auto* page = new QHBoxLayout(TSPolyPoint);
    auto* inputs = new QGridLayout;
    const auto edit = [this](const char* Name, double Value, double Min, double Max) {
        return NewEdit(TSPolyPoint, Name, Value, Min, Max, 80);
    };
    // Puts one label and its field in a row; a null label is replaced by an empty one so that the
    // first column stays filled.
    const auto row = [this, inputs](int Row, QLabel* Label, QWidget* Field) {
        inputs->addWidget(Label != nullptr ? Label : new QLabel(TSPolyPoint), Row, 0);
        inputs->addWidget(Field, Row, 1);
    };
    EditPolyTe = edit("EditPolyTe", -10, -273, 300);
    row(0, new QLabel(Tr("Evaporation temperature [°C]:"), TSPolyPoint), EditPolyTe);
    EditPolyDTsh = edit("EditPolyDTsh", 10, 0, 200);
    row(1, new QLabel(Tr("Superheat [K]:"), TSPolyPoint), EditPolyDTsh);
    LabelTCond = new QLabel(Tr("Condensation temperature [°C]:"), TSPolyPoint);
    LabelTCond->setObjectName("LabelTCond");
    EditPolyTc = edit("EditPolyTc", 40, -273, 1000);
    row(2, LabelTCond, EditPolyTc);
    // Takes negative values too, because for a transcritical compressor this number is the
    // gas-cooler outlet temperature in °C and not a subcooling.
    EditPolyDTsc = edit("EditPolyDTsc", 0, -200, 200);
    LabelPolyDTsc = new QLabel(Tr("Subcooling [K]:"), TSPolyPoint);
    LabelPolyDTsc->setObjectName("LabelPolyDTsc");
    row(3, LabelPolyDTsc, EditPolyDTsc);
    EditPolyCap = edit("EditPolyCap", 100, 0, 100);
    row(4, new QLabel(Tr("Capacity [%]:"), TSPolyPoint), EditPolyCap);
    EditNumComp = new QSpinBox(TSPolyPoint);
    EditNumComp->setObjectName("EditNumComp");
    EditNumComp->setRange(1, 100);
    EditNumComp->setValue(1);
    EditNumComp->setFixedWidth(80);
    row(5, new QLabel(Tr("Number of compressors:"), TSPolyPoint), EditNumComp);
    BtnCalcPoly = new QPushButton(Tr("Calculate Point"), TSPolyPoint);
    BtnCalcPoly->setObjectName("BtnCalcPoly");
    inputs->addWidget(BtnCalcPoly, 6, 1);
    inputs->setRowStretch(7, 1);
    page->addLayout(inputs);
    MemoPolyPoint = new QPlainTextEdit(TSPolyPoint);
    MemoPolyPoint->setObjectName("MemoPolyPoint");
    MemoPolyPoint->setReadOnly(true);
    MemoPolyPoint->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-pitch font is needed because the result lines are aligned at the equals sign by
    // padding with blanks.
    MemoPolyPoint->setFont(vbkFixedPitchFont(9));
    page->addWidget(MemoPolyPoint, 1);
}

// Sets the evaluation side to its starting state on showing the form: plots, table options,
// condition label, default efficiency correlation. The change callback is attached only here, so
// changes of the condition before this point do not start a calculation. The box is collapsed
// last, after it has been sized.
void TMainVardel::EvaluationFormShow()
{
    InitCapacityPlots();
    InitPartLoadPlots();
    PlaceOptionsPanel(TSTables, false, false, true);
    ShowDesignConditionLabel();
    DesignConditionDlg->OnCondChanged = [this](QObject*) {
        vbkEventBoundary(this, [this] { DesignConditionChanged(); });
    };
    CBEffCorr->setCurrentIndex(0);
    CCOptions->Collapse();
}

// ---------------------------------------------------------------------------
// The options box

void TMainVardel::SizeOptionsBox()
{
    int y = CCOptions->HeaderHeight() + 2;
    int width = 0;
    for (QWidget* panel : {PanelPlotOptions, PanelPartLoadOptions, PanelTableOptions}) {
        // isHidden tells whether the panel itself was switched off. isVisible would also be false
        // while the page is not on screen, and the box would then be sized as if it were empty.
        if (panel->isHidden())
            continue;
        const QSize size = panel->sizeHint();
        panel->setGeometry(4, y, size.width(), size.height());
        y += size.height();
        width = std::max(width, size.width());
    }
    // A collapsed box is opened for the moment of sizing, so that the bounds are those of the open
    // box and not of its header, and is then closed again.
    const bool collapsed = !CCOptions->Expanded();
    if (collapsed)
        CCOptions->Expand();
    CCOptions->SetBounds(0, 0, width + 8, y + 4);
    if (collapsed)
        CCOptions->Collapse();
    // Set at the end from the height the box really has, so a collapsed box takes only the room of
    // its header plus 4 pixels.
    if (auto* host = CCOptions->parentWidget())
        host->setFixedHeight(CCOptions->height() + 4);
}

void TMainVardel::PlaceOptionsPanel(QWidget* Sheet, bool ShowPlotOptions, bool ShowPartLoadOptions,
                                    bool ShowTableOptions)
{
    QWidget* host = Sheet;
    // Only direct children are searched, so a host nested deeper is not found. Without a host the
    // box is placed on the sheet itself.
    for (auto* child : Sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->objectName().endsWith("OptionsHost"))
            host = child;
    if (CCOptions->parentWidget() != host) {
        // The host left behind shrinks to nothing, or an empty strip would remain on its page. The
        // test of the name spares a parent that is a page and not a host, as on the first call.
        if (QWidget* old = CCOptions->parentWidget(); old != nullptr && old->objectName().endsWith("OptionsHost"))
            old->setFixedHeight(0);
        CCOptions->setParent(host);
    }
    // The visibility has to be set before the sizing, which counts only the panels that are not
    // hidden.
    PanelPlotOptions->setVisible(ShowPlotOptions);
    PanelPartLoadOptions->setVisible(ShowPartLoadOptions);
    PanelTableOptions->setVisible(ShowTableOptions);
    SizeOptionsBox();
    // Qt hides a widget when setParent gives it a new parent, so it must be shown again.
    CCOptions->show();
}

// The floating window belongs to the table options, so it closes on every change of page. Pages
// other than the tables and the plots leave the options box where it is.
void TMainVardel::PCMainChange()
{
    HideDesignConditionDlg();
    if (PCMain->currentWidget() == TSTables) {
        UpdateBtn->setVisible(true);
        BtnExportTable->setVisible(true);
        PlaceOptionsPanel(TSTables, false, false, true);
    } else if (PCMain->currentWidget() == TSPlots) {
        UpdateBtn->setVisible(false);
        BtnExportTable->setVisible(false);
        PCPlotTypesChange();
    }
}

// ---------------------------------------------------------------------------
// The selection

bool TMainVardel::UpdateSelectionState()
{
    // Deleting needs only some node, because manufacturers and series can be deleted as a whole;
    // the commands in the list further down need a compressor.
    EditDeleteCmd->setEnabled(TVComps->currentItem() != nullptr);
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    const bool selected = comp != nullptr;
    if (selected) {
        LblComp->setText(Tr("Evaluate compressor") + ": " + Q(comp->Manufacturer()) + " " + Q(comp->GetIDName()));
        // A record that ignores the frequency cannot be speed controlled, so the option is cleared
        // as well as disabled. Otherwise a check mark from the compressor selected before would
        // stay in force.
        if (comp->IgnoreFrequency()) {
            CBSpeed->SetChecked(false);
            CBSpeed->setEnabled(false);
        } else {
            CBSpeed->setEnabled(true);
            EditDriveLossPct->SetValue(FDefModel->ExternalDriveLossPercent());
        }
    } else {
        LblComp->setText(Tr("Evaluate compressor") + ": ");
        CBSpeed->setEnabled(false);
    }
    UpdateBtn->setEnabled(selected);
    BtnExportTable->setEnabled(selected);
    for (QAction* action : {FileExportCompCmd, EditMakeMasterCmd, EditMakeUserCmd, EditDigitalCmd, EditScaleSizeCmd,
                            EditShiftOptimumCmd, EditChangeFrequencyCmd, EditScaleEfficiencyCmd, EditTwoStepCmd,
                            EditTwoStepDigitalCmd, EditTwoStepSpeedFixedCmd, EditTwoStepSpeedVariableCmd,
                            EditSpeedCtrlCmd})
        action->setEnabled(selected);
    return selected;
}

void TMainVardel::BtnCapRangeClick()
{
    FillCompressorTree("");
}

// ---------------------------------------------------------------------------
// The point

void TMainVardel::BtnCalcPolyClick()
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    MemoPolyPoint->clear();
    const double te = EditPolyTe->Value();
    const double dtsh = EditPolyDTsh->Value();
    const double tc = EditPolyTc->Value();
    const double dtsc = EditPolyDTsc->Value();
    const double cap = EditPolyCap->Value();

    FDefModel->SetCompressorPoly(*comp);
    TvbkCompressorPolynomial& copy = FDefModel->CompressorPoly();
    const bool check = copy.CheckEnvelope();
    // The envelope check is switched off for this calculation, so a point outside still gives
    // values and only adds a warning below. The former setting is put back on both ways out, and
    // the exception is passed on to the guard around the click.
    copy.SetCheckEnvelope(false);
    try {
        FDefModel->CapacityAtCondition(cap, te, dtsh, 0, tc, tc, dtsc, 400, 0);
    } catch (...) {
        copy.SetCheckEnvelope(check);
        throw;
    }
    copy.SetCheckEnvelope(check);

    // The catalogue's values hold at its rating state only: at another
    // superheat or subcooling (gas-cooler outlet) every line is the model's
    // value at the entered state, as the yearly calculation computes it, so
    // that Qe, W, Qc, the mass flow and the discharge temperature belong to
    // one state.
    const TTestCondition& rated = comp->TestCondition();
    const auto same = [](double A, double B) { return std::fabs(A - B) <= 1e-9; };
    // The rating gives either a superheat or a suction gas temperature T1; a value of -273 or less
    // means not stated. With T1 = 20 °C and te = -10 °C a superheat of 30 K matches and 10 K,
    // which is 0 °C, does not. If neither is stated, any superheat passes.
    const bool superheatAsRated = rated.DTsh > -273   ? same(dtsh, rated.DTsh)
                                  : rated.T1 > -273 ? same(te + dtsh, rated.T1)
                                                    : true;
    const bool atRating = superheatAsRated && same(dtsc, rated.DTsc);
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    // Both calls fill the same variables, but only the first gives the catalogue's values.
    if (atRating)
        FDefModel->GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    else
        FDefModel->GetEssential(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    const double mDot = FDefModel->GetmDot();
    TvbkStringList lines;
    // A power of zero or less means that there is no result, and the lines are then written with a
    // dash.
    if (w > 0) {
        // If no capacity came back although there is power, the model's own capacity is taken when
        // it is positive, so that Qc and COP rest on a usable value.
        if (qe <= 0 && FDefModel->Qe() > 0)
            qe = FDefModel->Qe();
        // The heat rejected is the capacity plus the power, less the share fq in percent that does
        // not reach the refrigerant. With 10000 W, 3000 W and fq = 10 this is 12700 W, shown in
        // kW.
        const double qc = qe + w * (1 - fq / 100);
        lines.Add("Qe [kW] = " + FormatFloatNA(qe / 1000));
        // The mass flow is in kg/s: 0.05 becomes 180 kg/h here and 50 g/s in the next line.
        lines.Add("mDot [kg/h] = " + FormatFloatNA(mDot * 3600));
        lines.Add("mDot [g/s] = " + FormatFloatNA(mDot * 1000));
        lines.Add("W [kW] = " + FormatFloatNA(w / 1000));
        lines.Add("Qc [kW] = " + FormatFloatNA(qc / 1000));
        lines.Add("COP [-] = " + Fixed(qe / w, 2));
        lines.Add("Eta_is [-] = " + Fixed(etaIs, 2));
        lines.Add("Eta_vol [-] = " + Fixed(etaVol, 2));
        // The model gives kelvin, the display is in °C.
        lines.Add("Tdisc [degC] = " + FormatFloatNA(FDefModel->TDisc() - 273.15));
        if (copy.OutsideEnvelope())
            lines.Add("Warning: Point outside envelope!");
        if (!atRating) {
            const std::string superheat = rated.DTsh > -273 ? "superheat " + Fixed(rated.DTsh, 1) + " K"
                                          : rated.T1 > -273 ? "suction gas " + Fixed(rated.T1, 1) + " degC"
                                                            : "superheat not stated";
            // DTsc has two meanings: the gas-cooler outlet temperature in °C for a transcritical
            // record, a subcooling in K for the others. The text and the unit follow the record.
            const std::string outlet = comp->Transcritical() ? "gas cooler outlet " + Fixed(rated.DTsc, 1) + " degC"
                                                             : "subcooling " + Fixed(rated.DTsc, 1) + " K";
            lines.Add("Note: values at the entered state;");
            lines.Add("the catalogue rates at " + superheat + ", " + outlet);
        }
    } else {
        for (const char* line : {"Qe [kW] = -", "mDot [kg/h] = -", "W [kW] = -", "Qc [kW] = -", "COP [-] = -",
                                 "Eta_is [-] = -", "Eta_vol [-] = -"})
            lines.Add(line);
    }
    // Done after all lines are collected, since the place of the separator depends on the longest
    // name.
    AlignAtSeparator(lines, "=", ' ', true);
    for (const std::string& line : lines.Lines())
        MemoPolyPoint->appendPlainText(Q(line));
}

// ---------------------------------------------------------------------------
// The tables

std::vector<double> TMainVardel::TableValues(double From, double To, double Step)
{
    const double lo = std::min(From, To);
    const double hi = std::max(From, To);
    std::vector<double> values;
    // A step of zero or less would never reach the end, and !(Step > 0) also catches a NaN. The
    // axis then has the lower value alone.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(Step > 0) || !std::isfinite(Step)) {
        values.push_back(lo);
        return values;
    }
    for (double v = lo; v <= hi && values.size() < MaxTableValues; v += Step)
        values.push_back(v);
    if (From > To)
        std::reverse(values.begin(), values.end());
    return values;
}

// If the shown condition names the record's rating condition, the record's own values are used in
// its place, so that the comparison in DesignIsRatingCondition works on them and not on what the
// window shows.
TTestCondition TMainVardel::RecordDesignCondition(const TvbkCompressorPolynomial& Comp, const TTestCondition& Shown)
{
    return NamesRatingCondition(Comp.TestCondition(), Shown) ? Comp.TestCondition() : Shown;
}

// Does two things: it fills TransCondition, on which the cells above the critical pressure depend,
// and it returns whether the design condition is the rating condition. The comparison uses the
// condition as given, not the converted one.
bool TMainVardel::DesignIsRatingCondition(TvbkCompressorPolynomial& Comp, const TTestCondition& Condition,
                                          TTestCondition& TransCondition)
{
    // Only a transcritical record with a subcritical design condition needs the conversion; in the
    // other cases the condition is copied unchanged, so TransCondition is always filled.
    if (Comp.Transcritical() && !Condition.Transcritical)
        ToTranscriticalCondition(TransCondition, Condition);
    else
        TransCondition = Condition;
    return SameTestCondition(Condition, Comp.TestCondition(), false);
}

// Makes the condition of one cell from the design condition, with the cell's own temperatures. The
// main work is DTsc, which must have the meaning that the Transcritical flag of the cell gives it.
void TMainVardel::MakeTableCondition(TTestCondition& Cell, TvbkCompressorPolynomial& Comp,
                                     const TTestCondition& Design, const TTestCondition& DesignTrans, double Te,
                                     double Tc)
{
    Cell = Design;
    Cell.Te = Te;
    Cell.Tc = Tc;
    if (Comp.Transcritical()) {
        // Tc is the gas-cooler pressure in bar; below the critical pressure
        // the gas cooler works as a condenser, whose outlet is the
        // bubble-point temperature less the design subcooling (a
        // transcritical design condition holds none).
        const double p = Tc * 100000;
        TRefrigerantWrapper& refrigerant = Comp.GetRefrigerant();
        const bool subcritical = p < refrigerant.PCK();
        if (!Design.Transcritical) {
            // With a bubble point of 295.15 K and a design subcooling of 2 K the outlet is 20 °C.
            // At or above the critical pressure there is no bubble point, so the outlet
            // temperature comes from the converted condition.
            if (subcritical)
                Cell.DTsc = refrigerant.TBubP(p, -1) - Design.DTsc - 273.15;
            else
                Cell.DTsc = DesignTrans.DTsc;
            // Set together with DTsc, which now holds an outlet temperature; with the flag left
            // false it would be taken for a subcooling in kelvin.
            Cell.Transcritical = true;
        } else if (subcritical) {
            // Here the outlet is the bubble point itself. At or above the critical pressure the
            // cell keeps the outlet temperature of the design condition that was copied at the
            // start.
            Cell.DTsc = refrigerant.TBubP(p, -1) - 273.15;
        }
    } else if (Design.Transcritical) {
        // The design value is a gas-cooler outlet temperature, which has no meaning as a
        // subcooling for a subcritical record, so the cell is calculated without subcooling.
        Cell.DTsc = 0;
        Cell.Transcritical = false;
    }
}

// The compressor must already have been given to FDefModel by SetCompressorPoly; Comp serves only
// for the voltage and for the cell's condition. The model stays at this point afterwards, and
// UpdateBtnClick relies on that for the mass flow.
TMainVardel::TCellValues TMainVardel::EvaluateCell(TvbkCompressorPolynomial& Comp, bool Rating,
                                                   const TTestCondition& Design, const TTestCondition& DesignTrans,
                                                   double Te, double Tc, double Cap)
{
    TCellValues v;
    // At the rating condition the catalogue's values can be used directly; at another one the
    // model calculates the cell from its own condition.
    if (Rating) {
        FDefModel->CompEfficiency(Te, Tc, Cap, Comp.Voltage());
        FDefModel->GetEssentialCat(v.Qe, v.W, v.FQ, v.Current, v.CosPhi, v.EtaIs, v.EtaVol, v.VDisp, v.Pf);
    } else {
        TTestCondition cell;
        MakeTableCondition(cell, Comp, Design, DesignTrans, Te, Tc);
        FDefModel->CapacityAtCondition(Cap, cell);
        FDefModel->GetEssential(v.Qe, v.W, v.FQ, v.Current, v.CosPhi, v.EtaIs, v.EtaVol, v.VDisp, v.Pf);
    }
    return v;
}

TvbkSortStringGrid* TMainVardel::TableGrid(int Page) const
{
    TvbkSortStringGrid* const grids[] = {SGQe, SGW, SGQc, SGnVol, SGnIs, SGmDot, SGCOP, SGI, SGCosPhi};
    // A page outside 0 to 8, such as the -1 of a tab widget without a current page, gives null.
    return Page >= 0 && Page < 9 ? grids[Page] : nullptr;
}

// Fills all nine tables in one run, because each evaluated point supplies a value for every one of
// them. Without a selected compressor the old tables stay as they are.
void TMainVardel::UpdateBtnClick()
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    TvbkSortStringGrid* const grids[] = {SGQe, SGW, SGQc, SGnVol, SGnIs, SGmDot, SGCOP, SGI, SGCosPhi};
    const std::string corner = comp->Transcritical() ? "Pgc/Te" : "Tc/Te";
    const std::vector<double> te = TableValues(EditTe1->Value(), EditTe2->Value(), EditDTe->Value());
    const std::vector<double> tc = TableValues(EditTc1->Value(), EditTc2->Value(), EditDTc->Value());
    // One more than the values, for the column or row that carries the axis. The number of
    // evaluations is the product of both axes: the preset ranges give 16 times 11, or 176.
    const int cols = static_cast<int>(te.size()) + 1;
    const int rows = static_cast<int>(tc.size()) + 1;
    for (TvbkSortStringGrid* grid : grids) {
        grid->Clear();
        grid->SetColCount(std::max(cols, 2));
        grid->SetRowCount(std::max(rows, 2));
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->SetCells(0, 0, corner);
    }

    // Settled once before the loops, as neither the design condition nor the choice between
    // catalogue and model values depends on the cell.
    const TTestCondition design = RecordDesignCondition(*comp, DesignConditionDlg->GetDesignCondition());
    TTestCondition designTrans;
    const bool rating = DesignIsRatingCondition(*comp, design, designTrans);
    // The setting is made on the record before the record goes to the model, so that the model
    // works with it. Unlike the single point, the tables keep the envelope check unless "Ignore
    // envelope" is ticked.
    comp->SetCheckEnvelope(!CBIgnore->isChecked());
    FDefModel->SetCompressorPoly(*comp);
    const double cap = EditCap->Value();

    for (std::size_t c = 0; c < te.size(); ++c) {
        // Column and row 0 carry the axis values, so every index moves up by one: with -40 to -10
        // in steps of 2, -36 has c = 2 and stands in column 3.
        const int col = static_cast<int>(c) + 1;
        for (std::size_t r = 0; r < tc.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            const TCellValues v = EvaluateCell(*comp, rating, design, designTrans, te[c], tc[r], cap);
            const double qe = v.Qe, w = v.W, fq = v.FQ, current = v.Current, cosPhi = v.CosPhi;
            const double etaIs = v.EtaIs, etaVol = v.EtaVol;
            if (w > 0) {
                // Power without a capacity leaves Qe, Qc and COP as dashes, since they are built
                // on the capacity, while power, efficiencies and mass flow are still shown.
                if (qe > 0) {
                    SGQe->SetCells(col, row, FormatFloatNA(qe / 1000));
                    SGQc->SetCells(col, row, FormatFloatNA((qe + w * (1 - fq / 100)) / 1000));
                    SGCOP->SetCells(col, row, Fixed(qe / w, 2));
                } else {
                    for (TvbkSortStringGrid* grid : {SGQe, SGQc, SGCOP})
                        grid->SetCells(col, row, "-");
                }
                SGnVol->SetCells(col, row, Fixed(etaVol, 2));
                SGnIs->SetCells(col, row, Fixed(etaIs, 2));
                SGW->SetCells(col, row, FormatFloatNA(w / 1000));
                // The mass flow is not among the cell values and is read from the model, so this
                // must happen before the next cell is evaluated.
                SGmDot->SetCells(col, row, FormatFloatNA(FDefModel->GetmDot() * 1000));
            } else {
                for (TvbkSortStringGrid* grid : {SGQe, SGW, SGQc, SGnVol, SGnIs, SGCOP, SGmDot})
                    grid->SetCells(col, row, "-");
            }
            // The record evaluates a current it has no data for as 0, and a
            // single-phase power factor as not available.
            const bool hasCurrent = current > 0;
            // The two electrical tables are filled apart from the test of the power: a dash stands
            // for a current of zero or less, and the power factor is shown only together with a
            // current.
            SGI->SetCells(col, row, hasCurrent ? Fixed(current, 2) : "-");
            SGCosPhi->SetCells(col, row, hasCurrent && cosPhi > -273 ? Fixed(cosPhi, 2) : "-");
        }
    }
    for (TvbkSortStringGrid* grid : grids) {
        for (std::size_t c = 0; c < te.size(); ++c)
            grid->SetCells(static_cast<int>(c) + 1, 0, Fixed(te[c], 1));
        for (std::size_t r = 0; r < tc.size(); ++r)
            grid->SetCells(0, static_cast<int>(r) + 1, Fixed(tc[r], 1));
        // The widths are fitted last, when the axis values and all cells are in the grid.
        AutoSizeGridColumns(*grid, false);
    }
}

// Exports the grid of the current page as it was last filled, without calculating again, and puts
// the compressor and the page title above it.
void TMainVardel::BtnExportTableClick()
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    const int page = PCTables->currentIndex();
    TvbkStringList headings;
    headings.Add(comp->Manufacturer() + " " + comp->GetIDName());
    headings.Add(PCTables->tabText(page).toStdString());
    ExportGridToExcel(*TableGrid(page), true, &headings);
}

// ---------------------------------------------------------------------------
// The design-condition window

void TMainVardel::DesignCondBtnClick()
{
    if (DesignConditionDlg->isVisible()) {
        DesignCondBtn->setText(Tr("Change..."));
        DesignConditionDlg->hide();
        return;
    }
    DesignCondBtn->setText(Tr("Hide"));
    // Placed before it is shown, so that it does not appear at its old position first.
    PlaceDesignConditionDlg();
    DesignConditionDlg->show();
}

void TMainVardel::PlaceDesignConditionDlg()
{
    // The window is a top-level one and needs screen coordinates, so the lower left corner of the
    // group box is converted to them.
    DesignConditionDlg->move(GBDesignCond->mapToGlobal(QPoint(0, GBDesignCond->height())));
}

void TMainVardel::HideDesignConditionDlg()
{
    // Resizing can come before CreateEvaluationPages has made the window, and in most calls it is
    // not open, so both cases return at once.
    if (DesignConditionDlg == nullptr || !DesignConditionDlg->isVisible())
        return;
    DesignCondBtn->setText(Tr("Change..."));
    DesignConditionDlg->hide();
}

// The label follows every change, but the tables are recalculated only while their page is in
// front. On another page they keep their values until the next update.
void TMainVardel::DesignConditionChanged()
{
    ShowDesignConditionLabel();
    if (PCMain->currentWidget() == TSTables)
        UpdateBtnClick();
}

void TMainVardel::moveEvent(QMoveEvent* Event)
{
    QMainWindow::moveEvent(Event);
    // An open design-condition window moves along with the main window and stays below its group
    // box. The base class handles the event first, and the boundary keeps exceptions from passing
    // into Qt's event handling.
    vbkEventBoundary(this, [this] {
        if (DesignConditionDlg != nullptr && DesignConditionDlg->isVisible())
            PlaceDesignConditionDlg();
    });
}

void TMainVardel::resizeEvent(QResizeEvent* Event)
{
    QMainWindow::resizeEvent(Event);
    // On a change of size the window is closed and not moved along, unlike in moveEvent, because
    // the layout may shift the group box it is attached to.
    vbkEventBoundary(this, [this] { HideDesignConditionDlg(); });
}
