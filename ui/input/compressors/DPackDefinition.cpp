/*
 * Runs the dialog that puts compressor packs together, with a filtered compressor tree on the left
 * and one page per pack on the right. SetPack loads the main or the parallel compressors of a pack
 * into a page, and GetPack writes the first page back into the same set. Changes of frequency,
 * refrigerant or capacity range lead to UpdateCompressorTree, which can itself change the
 * refrigerant and therefore guards against re-entry. A new design condition goes to the capacity
 * line and to the open pages. The default frequency, the next pack ID and the last window position
 * are statics shared by all dialogs of the run.
 */
#include "DPackDefinition.h"

#include "CPackCompsSheet.h"
#include "CPackFrame.h"
#include "CRefrigWrapper.h"
#include "CompRefrig.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkPageControl.h"
#include "DCompressorInfo.h"
#include "FvbkDesignCondition.h"
#include "UVardelProcs.h"
#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// A result the evaluation marked as not available.
constexpr double NotAvailable = -300.0;

TFrequency& DefaultFrequencyValue()
{
    static TFrequency value = f50;
    return value;
}

int& NextPackIDValue()
{
    static int value = 0;
    return value;
}

// The window position of the last dialog of the run; a left-panel width of
// -10 means that none was stored.
struct TStoredPosition {
    int LeftWidth = -10;
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
};

TStoredPosition& StoredPosition()
{
    static TStoredPosition position;
    return position;
}

QString Q(const std::string& S)
{
    return QString::fromStdString(S);
}

std::string Fixed2(double X)
{
    return vbkFormatFixed(X, 2, vbkUserFormatSettings().DecimalSeparator);
}

// Turns the mark into 0 before any unit conversion, so a missing result shows as zero: -300 gives
// 0, while -5 stays -5.
double Available(double X)
{
    return X <= NotAvailable ? 0.0 : X;
}

// The bounds are close to the largest double, about 1.8e308, so in effect they set no range limit.
TvbkNumInp* CapacityEdit(QWidget* Parent, const char* Name, double Value)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    edit->SetDecimals(2);
    edit->SetDigits(12);
    edit->SetMin(-1.1e308);
    edit->SetMax(1.1e308);
    edit->SetNumericType(ntFixed);
    edit->SetValidate(vaMessage);
    edit->SetValue(Value);
    edit->setFixedWidth(70);
    return edit;
}

// Draws discontinued compressors red and user compressors green.
void ColourNodes(QTreeWidget& Tree)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it) {
        // Nodes without a compressor are skipped and keep their colour.
        const TvbkCompressorPolynomial* c = VardelNodeCompressor(*it);
        if (!c)
            continue;
        QColor colour = Qt::black;
        if (c->Discontinued())
            colour = Qt::red;
        // Tested after the discontinued flag and overrides it, so a discontinued user compressor
        // ends up green.
        if (c->UserComp())
            colour = QColor(0, 128, 0);
        (*it)->setForeground(0, colour);
    }
}

}  // namespace

TFrequency DefaultFrequency()
{
    return DefaultFrequencyValue();
}

// A dialog reads this value once, in its constructor, so a change affects dialogs created later
// and not one already open.
void SetDefaultFrequency(TFrequency Value)
{
    DefaultFrequencyValue() = Value;
}

// Reading does not use the number up: NewPage advances the counter, so two calls in a row give the
// same ID.
int NextPackID()
{
    return NextPackIDValue();
}

TPackDefinitionDlg::TPackDefinitionDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QDialog(AOwner), FProductVersionHandler(AProductVersionHandler)
{
    setObjectName(QStringLiteral("PackDefinitionDlg"));
    setWindowTitle(vbkTranslate("Pack Definition"));
    resize(1024, 599);
    FRefrig = new TRefrig(this);
    FRefrig->setObjectName(QStringLiteral("Refrig"));
    FRefrig->Refrigerant().SetRNumber("R404A");
    CreateControls();
    // The data sheet has no parent and is not owned by this dialog, which hides it on closing but
    // does not delete it.
    EnsureCompressorInfoDlg();
    // The start condition is set before ConnectControls installs the change handler, so it
    // triggers no capacity update during construction.
    FFrameDesignCondition->SetDesignCondition(DefaultConditionMT());
    // Replaces the "kW" that CreateControls put there with the unit in use.
    CBCapRangeUnit->setText(Q(CoolingCapacityUnitStr()));
    RB50Hz->setChecked(DefaultFrequency() == f50);
    RB60Hz->setChecked(DefaultFrequency() == f60);
    SetPackStr(vbkTranslate("pack").toStdString());
    ConnectControls();
    // Centred on the screen.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TPackDefinitionDlg::~TPackDefinitionDlg()
{
    // The pages point at the tree: they go first.
    PCPacks->ClearPages();
    // In the one-pack layout SetPack has made the pack panel a child of this holder, so a panel
    // still in it is deleted along with it.
    delete FSinglePackHolder;
    FSinglePackHolder = nullptr;
}

void TPackDefinitionDlg::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(5);
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter);

    PanelLeft = new QWidget(Splitter);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setMinimumWidth(326);
    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(6, 6, 4, 6);
    Label1 = new QLabel(vbkTranslate("Installed compressors:"), PanelLeft);
    Label1->setObjectName(QStringLiteral("Label1"));
    left->addWidget(Label1);
    auto* frequencies = new QHBoxLayout();
    RB50Hz = new QRadioButton(vbkTranslate("50 Hz compressors"), PanelLeft);
    RB50Hz->setObjectName(QStringLiteral("RB50Hz"));
    RB60Hz = new QRadioButton(vbkTranslate("60 Hz compressors"), PanelLeft);
    RB60Hz->setObjectName(QStringLiteral("RB60Hz"));
    frequencies->addWidget(RB50Hz);
    frequencies->addWidget(RB60Hz);
    frequencies->addStretch(1);
    left->addLayout(frequencies);
    auto* refrigerant = new QHBoxLayout();
    Label2 = new QLabel(vbkTranslate("Refrigerant:"), PanelLeft);
    Label2->setObjectName(QStringLiteral("Label2"));
    CBRefrigerants = new TRefrigCombo(PanelLeft);
    CBRefrigerants->setObjectName(QStringLiteral("CBRefrigerants"));
    CBRefrigerants->setMinimumWidth(120);
    refrigerant->addWidget(Label2);
    refrigerant->addWidget(CBRefrigerants);
    refrigerant->addStretch(1);
    left->addLayout(refrigerant);

    CBCapRangeCap = new TvbkCheckGroupBox(vbkTranslate("Show only compressors with capacity in range:"), PanelLeft);
    CBCapRangeCap->setObjectName(QStringLiteral("CBCapRangeCap"));
    CBCapRangeCap->SetFlat(true);
    CBCapRangeCap->SetCollapsable(false);
    auto* range = new QHBoxLayout(CBCapRangeCap);
    range->setContentsMargins(8, 22, 8, 6);
    LblFrom = new QLabel(vbkTranslate("from:"), CBCapRangeCap);
    LblFrom->setObjectName(QStringLiteral("LblFrom"));
    EditFromCap = CapacityEdit(CBCapRangeCap, "EditFromCap", 0);
    LblTo = new QLabel(vbkTranslate("to"), CBCapRangeCap);
    LblTo->setObjectName(QStringLiteral("LblTo"));
    EditToCap = CapacityEdit(CBCapRangeCap, "EditToCap", 100);
    CBCapRangeUnit = new QLabel(QStringLiteral("kW"), CBCapRangeCap);
    CBCapRangeUnit->setObjectName(QStringLiteral("CBCapRangeUnit"));
    UpdateBtn = new QPushButton(vbkTranslate("Update"), CBCapRangeCap);
    UpdateBtn->setObjectName(QStringLiteral("UpdateBtn"));
    range->addWidget(LblFrom);
    range->addWidget(EditFromCap);
    range->addWidget(LblTo);
    range->addWidget(EditToCap);
    range->addWidget(CBCapRangeUnit);
    range->addStretch(1);
    range->addWidget(UpdateBtn);
    // The filter starts unticked, so the limits 0 and 100 above do not apply until the user ticks
    // the box and presses Update.
    CBCapRangeCap->SetChecked(false);
    left->addWidget(CBCapRangeCap);

    GBDesignCond = new QGroupBox(vbkTranslate("Design condition:"), PanelLeft);
    GBDesignCond->setObjectName(QStringLiteral("GBDesignCond"));
    auto* condition = new QVBoxLayout(GBDesignCond);
    condition->setContentsMargins(2, 15, 2, 2);
    FFrameDesignCondition = new TFrameVbkDesignCondition(GBDesignCond, FProductVersionHandler);
    condition->addWidget(FFrameDesignCondition);
    left->addWidget(GBDesignCond);

    TVComps = new QTreeWidget(PanelLeft);
    TVComps->setObjectName(QStringLiteral("TVComps"));
    TVComps->setHeaderHidden(true);
    TVComps->setColumnCount(1);
    TVComps->setIndentation(35);
    TVComps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ImageListComps = MakeVardelTreeImages(this);
    ImageListComps->setObjectName(QStringLiteral("ImageListComps"));
    SetVardelTreeImages(*TVComps, ImageListComps);
    left->addWidget(TVComps, 1);
    auto* capacity = new QHBoxLayout();
    LblCap = new QLabel(vbkTranslate("Capacity ="), PanelLeft);
    LblCap->setObjectName(QStringLiteral("LblCap"));
    LblCap->setWordWrap(true);
    BtnInfo = new QPushButton(vbkTranslate("Info"), PanelLeft);
    BtnInfo->setObjectName(QStringLiteral("BtnInfo"));
    capacity->addWidget(LblCap, 1);
    capacity->addWidget(BtnInfo);
    left->addLayout(capacity);

    PanelRight = new QWidget(Splitter);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(4, 6, 6, 6);
    PCPacks = new TvbkPageControl(PanelRight);
    PCPacks->setObjectName(QStringLiteral("PCPacks"));
    right->addWidget(PCPacks, 1);
    auto* buttons = new QHBoxLayout();
    // Both pack buttons are created without text; SetPackStr supplies it, as it contains the word
    // for a pack.
    AddPackBtn = new QPushButton(PanelRight);
    AddPackBtn->setObjectName(QStringLiteral("AddPackBtn"));
    DeletePackBtn = new QPushButton(PanelRight);
    DeletePackBtn->setObjectName(QStringLiteral("DeletePackBtn"));
    OKBtn = new QPushButton(vbkTranslate("OK"), PanelRight);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), PanelRight);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(AddPackBtn);
    buttons->addSpacing(10);
    buttons->addWidget(DeletePackBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    right->addLayout(buttons);

    Splitter->addWidget(PanelLeft);
    Splitter->addWidget(PanelRight);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    // The right side gets 1024 - 326 - 5 = 693 pixels, 5 being the handle. With the stretch
    // factors above, extra window width goes to the right side.
    Splitter->setSizes({326, 1024 - 326 - 5});
    // There is no page yet, so the delete button starts disabled.
    UpdateDeleteEnabled();
}

void TPackDefinitionDlg::ConnectControls()
{
    FFrameDesignCondition->OnConditionChanged = [this](QObject*) { DesignConditionChanged(); };
    // Clicked comes from the user and not from setChecked in the constructor. It also fires for
    // one button per switch, where toggled would fire for both and fill the tree twice.
    connect(RB50Hz, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { UpdateCompressorTree(); }));
    connect(RB60Hz, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { UpdateCompressorTree(); }));
    CBRefrigerants->OnClick = [this](QObject*) { RefrigerantChange(); };
    CBCapRangeCap->OnCheck = [this](QObject*) {
        // Unticking shows every capacity at once; ticking waits for "Update".
        if (!CBCapRangeCap->Checked())
            UpdateCompressorTree();
    };
    connect(UpdateBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { UpdateCompressorTree(); }));
    // The current item can be a node without a compressor; ShowCompressorCapacity then returns and
    // leaves the line as it was.
    connect(TVComps, &QTreeWidget::currentItemChanged, this,
            vbkGuarded(this, [this](QTreeWidgetItem*, QTreeWidgetItem*) { ShowCompressorCapacity(); }));
    connect(TVComps, &QTreeWidget::itemDoubleClicked, this,
            vbkGuarded(this, [this](QTreeWidgetItem*, int) { TVCompsDblClick(); }));
    connect(BtnInfo, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnInfoClick(); }));
    connect(AddPackBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { AddPackPage(); }));
    connect(DeletePackBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { DeletePackBtnClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
}

// Works on a QString so that a first letter outside ASCII is raised as one character, not as
// single UTF-8 bytes. "pack" becomes "Pack"; an empty word stays empty.
std::string TPackDefinitionDlg::CapitalPackStr() const
{
    std::string s = FPackStr;
    if (!s.empty())
        s = Q(s).left(1).toUpper().toStdString() + Q(s).mid(1).toStdString();
    return s;
}

// Also sets the word handed to pages created from now on; pages already open were given the
// earlier one in NewPage.
void TPackDefinitionDlg::SetPackStr(const std::string& Value)
{
    FPackStr = Value;
    const QString word = Q(CapitalPackStr());
    AddPackBtn->setText(vbkTranslate("Add") + " " + word);
    DeletePackBtn->setText(vbkTranslate("Delete") + " " + word);
    setWindowTitle(word + " " + vbkTranslate("Definition"));
    // The width is measured on the delete text and given to both buttons as their minimum, so that
    // they line up.
    const int needed = QFontMetrics(DeletePackBtn->font()).horizontalAdvance(DeletePackBtn->text()) + 20;
    const int width = std::max(needed, DeletePackBtn->sizeHint().width());
    DeletePackBtn->setMinimumWidth(width);
    AddPackBtn->setMinimumWidth(width);
}

bool TPackDefinitionDlg::EditPackCaption() const
{
    return PCPacks->EditTabCaption();
}

void TPackDefinitionDlg::SetEditPackCaption(bool Value)
{
    PCPacks->SetEditTabCaption(Value);
}

// Hides the buttons at once, but the layout without a tab is built in SetPack, so this has to be
// set before that call.
void TPackDefinitionDlg::SetOnlyOnePack(bool Value)
{
    FOnlyOnePack = Value;
    AddPackBtn->setVisible(!Value);
    DeletePackBtn->setVisible(!Value);
}

bool TPackDefinitionDlg::DisableRNumberSelection() const
{
    return !CBRefrigerants->isEnabled();
}

void TPackDefinitionDlg::SetDisableRNumberSelection(bool Value)
{
    CBRefrigerants->setEnabled(!Value);
}

int TPackDefinitionDlg::PageCount() const
{
    return PCPacks->PageCount();
}

// Gives nullptr both for an index out of range and for a page of another class, so callers test
// the result.
TPackCompsSheet* TPackDefinitionDlg::Page(int Index) const
{
    if (Index < 0 || Index >= PCPacks->PageCount())
        return nullptr;
    return qobject_cast<TPackCompsSheet*>(PCPacks->Pages(Index));
}

TPackCompsSheet* TPackDefinitionDlg::NewPage(const QString& Caption, int PackID)
{
    auto* page = new TPackCompsSheet(this);
    PCPacks->addTab(page, Caption);
    page->SetCaption(Caption);
    page->CreateControls(FPackStr);
    page->SetTVComps(TVComps);
    page->SetPackID(PackID);
    // Keeps the next ID above each ID used so far: loading a pack with ID 7 makes the next one 8,
    // and loading ID 2 after that leaves it at 8.
    NextPackIDValue() = std::max(NextPackIDValue(), PackID + 1);
    return page;
}

void TPackDefinitionDlg::UpdateDeleteEnabled()
{
    DeletePackBtn->setEnabled(PCPacks->PageCount() > 0);
}

// Replaces all open pages by one page for the given pack. Set the only-one-pack flag beforehand,
// since the layout is chosen at the end of this method.
void TPackDefinitionDlg::SetPack(TvbkCompressorPackModel& APack, bool MainCompressors)
{
    PCPacks->ClearPages();
    delete FSinglePackHolder;
    FSinglePackHolder = nullptr;
    // An earlier call in the one-pack layout may have hidden the tab control.
    PCPacks->show();
    // Remembered so that GetPack writes back to the same set of compressors that was loaded here.
    FMainCompressors = MainCompressors;

    TPackCompsSheet* page = NewPage(Q(APack.PackName()), APack.PackID());
    const int count = MainCompressors ? APack.NComp() : APack.NComp_it();
    for (int i = 0; i < count; ++i) {
        TvbkCompressorModel& model = MainCompressors ? APack.Compressor(i) : APack.Compressor_it(i);
        // Auto-hidden compressors do not enter the grid. GetPack clears the set and rebuilds it
        // from the grid, so it does not write them back.
        if (!model.CompressorPoly().AutoHidden())
            page->AddCompressor(model);
    }
    FFrameDesignCondition->SetDesignCondition(MainCompressors ? APack.DesignCondition() : APack.DesignCondition_it());
    // The page takes the condition as the frame now holds it, hence the frame is set first.
    // Renumber follows once rows and condition are both in place.
    page->UpdateDesignCond(FFrameDesignCondition->DesignCondition());
    page->Renumber();
    PCPacks->SetActivePageIndex(0);

    // Must come before the refill, because the tree is filtered by this refrigerant.
    FRefrig->Refrigerant().SetRNumber(APack.RNumber());
    UpdateCompressorTree();
    UpdateDeleteEnabled();

    if (FOnlyOnePack && PCPacks->PageCount() == 1) {
        // The grid without a tab.
        PCPacks->hide();
        FSinglePackHolder = new QWidget(PanelRight);
        FSinglePackHolder->setObjectName(QStringLiteral("PanelSinglePack"));
        auto* holder = new QVBoxLayout(FSinglePackHolder);
        holder->setContentsMargins(0, 0, 0, 0);
        // Only the panel moves. The page itself stays in the hidden tab control, so Page(0),
        // GetPack and DesignConditionChanged keep working on it.
        page->PackPanel()->setParent(FSinglePackHolder);
        holder->addWidget(page->PackPanel());
        // Qt hides a widget when its parent changes, so the panel has to be shown again.
        page->PackPanel()->show();
        static_cast<QVBoxLayout*>(PanelRight->layout())->insertWidget(0, FSinglePackHolder, 1);
    }
}

// Reads the first page only and leaves the pack untouched when there is none. For the main
// compressors it also writes ID, name and refrigerant; for the parallel ones just the modified
// flag and the condition besides the compressors.
void TPackDefinitionDlg::GetPack(TvbkCompressorPackModel& APack)
{
    TPackCompsSheet* page = Page(0);
    if (!page)
        return;
    const TTestCondition condition = FFrameDesignCondition->DesignCondition();
    if (FMainCompressors) {
        APack.ClearMain();
        APack.SetPackID(page->PackID());
        APack.SetModified(page->Modified());
        APack.SetPackName(page->Caption().toStdString());
        APack.SetRNumber(FRefrig->Refrigerant().RNumber());
        APack.SetBooster(false);
        APack.SetCascadePackType(TCascadePackType::None);
        APack.SetDesignCondition(condition);
    } else {
        APack.ClearParallel();
        APack.SetModified(page->Modified());
        APack.SetDesignCondition_it(condition);
    }
    // Row 0 is the header, so compressors start at row 1 and the count is the last row.
    for (int row = 1; row <= page->CompressorCount(); ++row) {
        TvbkCompressorModel* source = page->GetCompressorModel(row);
        if (!source)
            continue;
        // The pack receives a model of its own, whose ownership moves to it below, while the page
        // keeps the source.
        auto model = std::make_unique<TvbkCompressorModel>();
        model->Assign(*source);
        // Comes after Assign so that the values now in the grid replace the copied settings.
        page->GetSettings(*model, row);
        // Taken before the move, after which the pointer is empty.
        const std::string rNumber = model->CompressorPoly().RNumber();
        if (FMainCompressors) {
            APack.AddCompressor(std::move(model));
            // Repeated for each compressor, so the last one decides the pack's refrigerant. The
            // dialog's choice set above remains only for a pack without compressors.
            APack.SetRNumber(rNumber);
        } else {
            APack.AddParallelCompressor(std::move(model));
        }
    }
}

// Neither closeEvent nor done calls this; the position is kept only if the code using the dialog
// asks for it while the widgets still exist.
void TPackDefinitionDlg::StorePosition()
{
    TStoredPosition& p = StoredPosition();
    p.LeftWidth = PanelLeft->width();
    p.Left = x();
    p.Top = y();
    p.Height = height();
    p.Width = width();
}

// Reads each filter afresh from its control, so it can follow any change. One pass fills the tree,
// then the refrigerant list; if the current refrigerant is not in the list, the first entry is
// taken and another pass follows.
void TPackDefinitionDlg::UpdateCompressorTree()
{
    if (FTreeDrawing) {
        // Asked for while a refill runs (the refrigerant fell back to the
        // first listed one): once more when this refill ends.
        FTreeRefillPending = true;
        return;
    }
    FTreeDrawing = true;
    // The destructor clears the flag even when filling throws. A flag left set would turn all
    // later calls into mere requests and the tree would never be filled again.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FTreeDrawing};
    // Limits the work to three passes, so a refrigerant that keeps falling back cannot loop
    // forever.
    int rounds = 0;
    do {
        FTreeRefillPending = false;
        // Both limits stay at -1 while the range box is unticked.
        double from = -1;
        double to = -1;
        if (CBCapRangeCap->Checked()) {
            // The entry goes from the display unit to W and then to kW: 5 kW becomes 5000 and is
            // passed as 5.
            from = CoolingCapacityToSI(EditFromCap->Value()) / 1000.0;
            to = CoolingCapacityToSI(EditToCap->Value()) / 1000.0;
        }
        TRefrigerantWrapper& wrapper = FRefrig->Refrigerant();
        // The aliases are included so that compressors listed under another name of the same
        // refrigerant match too.
        TvbkStringList rNumbers;
        rNumbers.Add(wrapper.RNumber());
        if (wrapper.Refrigerant)
            for (const std::string& alias : wrapper.Refrigerant->RNumberAliases())
                rNumbers.Add(alias);
        TvbkManufacturerList& database = GetManufacturerList(FProductVersionHandler);
        // An empty manufacturer list is passed as nullptr, not as a list that allows nobody.
        FillVardelTree(*TVComps, database, &rNumbers, RB50Hz->isChecked(), RB60Hz->isChecked(), "", from, to, 31, 7,
                       FAllowedManufacturers.Count() > 0 ? &FAllowedManufacturers : nullptr, FAllowUserComp,
                       FOnlyTranscritical);
        ColourNodes(*TVComps);
        for (int i = 0; i < TVComps->topLevelItemCount(); ++i)
            TVComps->topLevelItem(i)->setExpanded(true);

        CBRefrigerants->Populate(database.RefrigList(), wrapper, FShowOnlyRNumber);
        const QString rNumber = Q(wrapper.RNumber());
        // Case is ignored, and as the loop does not stop at a match, the last matching entry wins.
        int found = -1;
        for (int i = 0; i < CBRefrigerants->count(); ++i)
            if (CBRefrigerants->itemText(i).compare(rNumber, Qt::CaseInsensitive) == 0)
                found = i;
        if (found >= 0) {
            CBRefrigerants->setCurrentIndex(found);
        } else if (CBRefrigerants->count() > 0) {
            CBRefrigerants->setCurrentIndex(0);
            // Makes the first entry the current refrigerant, unless a change is already being
            // handled. Its own call of UpdateCompressorTree only records a request, which the loop
            // condition then picks up.
            RefrigerantChange();
        }
    } while (FTreeRefillPending && ++rounds < 3);
    FTreeRefillPending = false;
}

void TPackDefinitionDlg::RefrigerantChange()
{
    if (FInternalCall)
        return;
    const QString text = CBRefrigerants->currentText();
    if (text.isEmpty())
        return;
    // Filling the list during the refill can report a selection again; the flag makes such nested
    // calls return at once. It is cleared by a destructor, so an exception cannot leave the combo
    // dead.
    FInternalCall = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FInternalCall};
    FRefrig->Refrigerant().SetRNumber(text.toStdString());
    UpdateCompressorTree();
}

// Works out the capacity of the tree's current compressor at the design condition and refreshes
// the data sheet if it is open.
void TPackDefinitionDlg::ShowCompressorCapacity()
{
    TvbkCompressorPolynomial* compressor = VardelNodeCompressor(TVComps->currentItem());
    if (!compressor)
        return;
    // Off during the calculation so that a point outside the envelope still yields a capacity; the
    // text warns instead. The record belongs to the tree's data, not to this method, so the check
    // is switched on again on both the normal and the failing path.
    compressor->SetCheckEnvelope(false);
    TTestCondition resolved;
    ResolveConditionTrans(resolved, compressor->TestCondition(), FFrameDesignCondition->DesignCondition(),
                          compressor->Transcritical());
    // The envelope is tested separately here, because the calculation below runs with its own
    // check off.
    const bool inside = compressor->Envelope().PointInEnvelope(resolved.Te, resolved.Tc);
    double qe = 0;
    double qc = 0;
    try {
        TvbkCompressorModel model;
        model.SetCompressorPoly(*compressor);
        qe = Available(model.CapacityAtCondition(100.0, resolved));
        // Qc takes no condition of its own, so it is read after the evaluation at the resolved
        // one.
        qc = Available(model.Qc());
    } catch (...) {
        compressor->SetCheckEnvelope(true);
        throw;
    }
    compressor->SetCheckEnvelope(true);

    QString text = vbkTranslate("Capacity Qe/Qc") + " = " + Q(Fixed2(CoolingCapacityFromSI(qe))) + " " +
                   Q(CoolingCapacityUnitStr()) + " / " + Q(Fixed2(HeatingCapacityFromSI(qc))) + " " +
                   Q(HeatingCapacityUnitStr());
    if (!inside) {
        text += ". " + vbkTranslate("Warning: Outside envelope");
        // Starts from the parent's font, as the other branch does, so repeated warnings do not
        // build on each other and the normal look comes back.
        QFont bold = LblCap->parentWidget()->font();
        bold.setBold(true);
        LblCap->setFont(bold);
        LblCap->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    } else {
        LblCap->setFont(LblCap->parentWidget()->font());
        LblCap->setStyleSheet(QString());
    }
    LblCap->setText(text);
    // A hidden sheet is not refilled here; BtnInfoClick fills it before showing it.
    if (TCompressorInfoDlg* info = CompressorInfoDlg(); info && info->isVisible())
        FillInfo(*compressor, resolved);
}

// SetCompPoly has to come first, since it clears the plot and would remove the cross. The
// conversions match those of the envelope, so cross and outline share one scale: -10 °C goes in as
// 263.15 K.
void TPackDefinitionDlg::FillInfo(TvbkCompressorPolynomial& Compressor, const TTestCondition& Resolved)
{
    TCompressorInfoDlg& info = EnsureCompressorInfoDlg();
    info.SetCompPoly(Compressor);
    const double te = TemperatureFromSI(Resolved.Te + 273.15);
    const double tc = Compressor.Transcritical() ? PressureFromSI(Resolved.Tc * 100000.0)
                                                 : TemperatureFromSI(Resolved.Tc + 273.15);
    info.SetCondition(te, tc);
}

// Updates every page, not just the active one, so that a page opened later already shows the
// capacity for this condition.
void TPackDefinitionDlg::DesignConditionChanged()
{
    ShowCompressorCapacity();
    const TTestCondition condition = FFrameDesignCondition->DesignCondition();
    for (int i = 0; i < PCPacks->PageCount(); ++i)
        if (TPackCompsSheet* page = Page(i))
            page->UpdateDesignCond(condition);
}

void TPackDefinitionDlg::BtnInfoClick()
{
    TvbkCompressorPolynomial* compressor = VardelNodeCompressor(TVComps->currentItem());
    if (!compressor)
        return;
    // Resolved again here because ShowCompressorCapacity keeps no result.
    TTestCondition resolved;
    ResolveConditionTrans(resolved, compressor->TestCondition(), FFrameDesignCondition->DesignCondition(),
                          compressor->Transcritical());
    FillInfo(*compressor, resolved);
    TCompressorInfoDlg& info = EnsureCompressorInfoDlg();
    info.show();
    // Brings the sheet forward when it was already open but covered.
    info.raise();
}

void TPackDefinitionDlg::TVCompsDblClick()
{
    if (!VardelNodeCompressor(TVComps->currentItem()))
        return;
    // Without a page one is created first. If the user cancels the name prompt, the double click
    // has no effect.
    if (PCPacks->PageCount() == 0 && !AddPackPage())
        return;
    if (auto* page = qobject_cast<TPackCompsSheet*>(PCPacks->ActivePage()))
        page->AddSelectedCompressor();
}

// Gives false only when the user cancels the name prompt, in which case no page has been created.
bool TPackDefinitionDlg::AddPackPage()
{
    const QString word = Q(CapitalPackStr());
    // The letter follows the number of open pages: none gives "A" (65), two give "C". With
    // editable captions this is just the suggestion in the prompt.
    QString name = word + " " + QChar(static_cast<char16_t>(65 + PCPacks->PageCount()));
    if (EditPackCaption()) {
        if (!vbkInputQuery(this, vbkTranslate("New") + " " + word, word + " " + vbkTranslate("name"), name))
            return false;
    }
    TPackCompsSheet* page = NewPage(name, NextPackIDValue());
    page->UpdateDesignCond(FFrameDesignCondition->DesignCondition());
    PCPacks->SetActivePage(page);
    UpdateDeleteEnabled();
    return true;
}

void TPackDefinitionDlg::DeletePackBtnClick()
{
    if (PCPacks->PageCount() < 1)
        return;
    const int index = PCPacks->ActivePageIndex();
    auto* page = qobject_cast<TPackCompsSheet*>(PCPacks->ActivePage());
    // A page of another class has no caption of its own to read, so the tab text stands in for the
    // question.
    const QString caption = page ? page->Caption() : PCPacks->tabText(index);
    if (vbkAskYesNo(this, vbkTranslate("Delete") + " " + Q(CapitalPackStr()) + ":" + "\n" + caption))
        PCPacks->DeletePage(index);
    UpdateDeleteEnabled();
}

void TPackDefinitionDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [&] {
        CBCapRangeCap->update();
        // The constructor leaves the tree empty, so this first fills it; later shows fill it again
        // with the current filters.
        UpdateCompressorTree();
        const TStoredPosition& p = StoredPosition();
        if (FDoLoadPos && p.LeftWidth > 0) {
            // The window's own position (as StorePosition read it) and its
            // client size.
            resize(p.Width, p.Height);
            move(p.Left, p.Top);
            // The right side gets what remains beside the left panel and the 5 pixel handle, but
            // at least 100 pixels.
            Splitter->setSizes({p.LeftWidth, std::max(100, p.Width - p.LeftWidth - 5)});
        }
    });
}

void TPackDefinitionDlg::CloseInfo()
{
    if (TCompressorInfoDlg* info = CompressorInfoDlg(); info && info->isVisible())
        info->hide();
}

// Closing by the window frame also ends in done through QDialog's reject, so CloseInfo can run
// twice; the second run finds the sheet hidden and does nothing.
void TPackDefinitionDlg::closeEvent(QCloseEvent* Event)
{
    vbkEventBoundary(this, [&] { CloseInfo(); });
    QDialog::closeEvent(Event);
}

// Accept and reject both pass through here, so OK, Cancel and Escape hide the data sheet as well.
void TPackDefinitionDlg::done(int Result)
{
    vbkEventBoundary(this, [&] { CloseInfo(); });
    QDialog::done(Result);
}
