// The left side of the main window: the filter box and the compressor tree,
// its text colours, and what a change of the selected node does.
#include "CvbkCheckCollapse.h"
#include "CvbkCheckComboBox.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "DDesignCondition.h"
#include "FvbkDesignCondition.h"
#include "MVardel.h"
#include "UVardelProcs.h"
#include "UvbkImageList.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <cmath>

namespace {

// Gives the translated text as a QString for the widgets of this unit. The key is the English
// caption itself, so changing a caption here also changes what is looked up.
QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Draws compressor nodes in their colour: black, the discontinued colour,
// the user colour (which wins), the highlight text colour when selected.
class TCompressorTreeDelegate : public QStyledItemDelegate {
public:
    // The window is also the QObject parent and deletes the delegate. This matters because a view
    // does not take ownership of the delegate set on it.
    explicit TCompressorTreeDelegate(TMainVardel& Window) : QStyledItemDelegate(&Window), FWindow(Window) {}

    // Qt calls this while preparing an item for painting or measuring. The colour is therefore
    // looked up each time, and a changed colour setting shows at the next repaint without
    // refilling the tree.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override
    {
        // The base call must come first: it fills the option from the model, and would otherwise
        // overwrite the palette entry set below.
        QStyledItemDelegate::initStyleOption(Option, Index);
        const auto* tree = qobject_cast<const QTreeWidget*>(Option->widget);
        if (tree == nullptr)
            return;
        // Null for a node that carries no compressor; such a node keeps the colours from the base
        // call.
        const TvbkCompressorPolynomial* comp = VardelNodeCompressor(tree->itemFromIndex(Index));
        if (comp == nullptr)
            return;
        if (Option->state & QStyle::State_Selected)
            Option->palette.setColor(QPalette::Text, Option->palette.color(QPalette::HighlightedText));
        else
            Option->palette.setColor(QPalette::Text, vbkToQColor(FWindow.CompressorTextColor(*comp)));
    }

private:
    TMainVardel& FWindow;
};

double RoundHalfEven(double Value)
{
    // Ties go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The result follows the
    // thread's rounding mode, so changing that mode would shift the limits computed below.
    return std::nearbyint(Value);  // the default rounding mode: halves to even
}

}  // namespace

// Builds the filter controls from top to bottom, with y as the running position. The controls are
// children of CCFilter, which deletes them. Changing a filter control does not refill the tree by
// itself; only the Update button is connected to that here.
QWidget* TMainVardel::CreateFilterBox(QWidget* Parent)
{
    CCFilter = new TvbkCheckCollapse(Parent);
    CCFilter->setObjectName("CCFilter");
    CCFilter->SetCaption(Tr("Filter"));
    CCFilter->SetHasCheckBox(false);

    // Content starts below the header, which stays visible when the box is collapsed.
    const int top = CCFilter->HeaderHeight() + 4;
    const auto label = [this](const char* Name, const char* Caption, int Y) {
        auto* l = new QLabel(Tr(Caption), CCFilter);
        l->setObjectName(Name);
        l->move(8, Y);
        l->adjustSize();
        return l;
    };
    const auto combo = [this](const char* Name, int Y) {
        auto* c = new TvbkCheckComboBox(CCFilter);
        c->setObjectName(Name);
        c->setGeometry(8, Y, 260, 24);
        return c;
    };
    int y = top;
    LblCompressorsFilter = label("LblCompressorsFilter", "Show compressor types:", y);
    // The combo sits 18 below its label and is 24 high, so the step of 46 to the next label leaves
    // a gap of 4.
    CCBCompressorsFilter = combo("CCBCompressorsFilter", y + 18);
    // Keep the order of these entries: the filter reaches FillVardelTree as a mask of checked
    // items, not as texts. The same holds for the motor entries.
    for (const char* text : {"Reciprocating", "Scroll", "Screw", "Centrifugal", "Rolling Piston"})
        CCBCompressorsFilter->AddItem(Tr(text), true);
    y += 46;
    LblRefrigFilter = label("LblRefrigFilter", "Show refrigerants:", y);
    CCBRefrigFilter = combo("CCBRefrigFilter", y + 18);
    y += 46;
    LblMotorFilter = label("LblMotorFilter", "Show motor configuration:", y);
    CCBMotorFilter = combo("CCBMotorFilter", y + 18);
    for (const char* text : {"Hermetic", "Semihermetic", "Open"})
        CCBMotorFilter->AddItem(Tr(text), true);
    y += 48;
    const auto check = [this](const char* Name, const char* Caption, int X, int Y, bool Checked) {
        auto* b = new QCheckBox(Tr(Caption), CCFilter);
        b->setObjectName(Name);
        b->setChecked(Checked);
        b->move(X, Y);
        b->adjustSize();
        return b;
    };
    CB50Hz = check("CB50Hz", "Show 50 Hz compressors", 8, y, true);
    y += 22;
    CB60Hz = check("CB60Hz", "Show 60 Hz compressors", 8, y, true);
    y += 22;
    CBCapRange = check("CBCapRange", "Capacity range [kW]:", 8, y, false);
    y += 22;
    auto* from = label("LblFromCap", "from:", y + 3);
    // The helper places labels at x = 8; this one is indented under its check box. The fields
    // after it are placed from the measured label widths, so longer translations push them right
    // instead of overlapping.
    from->move(26, y + 3);
    EditFromCap = new TvbkNumInp(CCFilter);
    EditFromCap->setObjectName("EditFromCap");
    EditFromCap->setGeometry(from->x() + from->width() + 6, y, 60, 22);
    EditFromCap->SetValue(0);
    auto* to = label("LblToCap", "to", y + 3);
    to->move(EditFromCap->x() + EditFromCap->width() + 6, y + 3);
    EditToCap = new TvbkNumInp(CCFilter);
    EditToCap->setObjectName("EditToCap");
    EditToCap->setGeometry(to->x() + to->width() + 6, y, 60, 22);
    EditToCap->SetValue(100);
    y += 28;
    CBTranscriticalFilter = check("CBTranscriticalFilter", "Only transcritical compressors", 8, y, false);
    y += 26;
    BtnCapRange = new QPushButton(Tr("Update"), CCFilter);
    BtnCapRange->setObjectName("BtnCapRange");
    BtnCapRange->setGeometry(8, y, 90, 26);
    y += 34;
    // By now y includes every row, so it serves as the height of the whole box.
    CCFilter->SetBounds(0, 0, 280, y);
    connect(BtnCapRange, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { FillCompressorTree(""); }));
    CCFilter->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [this] { CCFilterCollapseExpand(); }); };
    CCFilter->SetChecked(true);
    CCFilter->SetExpanded(false);
    return CCFilter;
}

// ---------------------------------------------------------------------------

TColor TMainVardel::CompressorTextColor(const TvbkCompressorPolynomial& Comp) const
{
    // The tests run from weakest to strongest and the last match stays: a user compressor that is
    // also discontinued gets the user colour.
    TColor color = clBlack;
    if (Comp.Discontinued())
        color = FDiscontinuedCompColor;
    if (Comp.UserComp())
        color = FUserCompColor;
    return color;
}

TvbkCompressorPolynomial* TMainVardel::SelectedCompressor() const
{
    // Read from the tree on each call, so there is no stored selection to keep in step. Callers
    // must expect null, as the print command does.
    return VardelNodeCompressor(TVComps->currentItem());
}

// Refills the tree from the current filter settings, then runs the selection handler once by hand.
// IDName is handed on to the fill; the Update button passes an empty one. Without a manufacturer
// list nothing is touched.
void TMainVardel::FillCompressorTree(const std::string& IDName)
{
    if (FManList == nullptr)
        return;
    TvbkStringList refrigerants;
    for (const QString& text : CCBRefrigFilter->CheckedTexts())
        refrigerants.Add(text.toStdString());
    // Both limits stay at -1 while the capacity box is unchecked, so the numbers in the fields
    // count only when it is checked.
    double capFrom = -1;
    double capTo = -1;
    if (CBCapRange->isChecked()) {
        capFrom = EditFromCap->Value();
        capTo = EditToCap->Value();
    }
    {
        // Filling changes the current item repeatedly. Blocked signals keep TVCompsChange from
        // running on a half-filled tree; the block ends with this scope, before the explicit call
        // below.
        const QSignalBlocker block(TVComps);
        FillVardelTree(*TVComps, *FManList, &refrigerants, CB50Hz->isChecked(), CB60Hz->isChecked(), IDName, capFrom,
                       capTo, static_cast<std::uint8_t>(CCBCompressorsFilter->CheckedMask()),
                       static_cast<std::uint8_t>(CCBMotorFilter->CheckedMask()), nullptr, true,
                       CBTranscriticalFilter->isChecked());
    }
    EditDeleteCmd->setEnabled(TVComps->currentItem() != nullptr);
    TVCompsChange();
    InitCompareFilters();
}

void TMainVardel::FillRefrigerantFilter()
{
    // Clearing first prevents duplicates on a repeated call, but also resets the user's earlier
    // choice, since each refrigerant is added anew.
    CCBRefrigFilter->ClearItems();
    if (FManList != nullptr)
        for (const std::string& r : FManList->RefrigList().Lines())
            CCBRefrigFilter->AddItem(QString::fromStdString(r), true);
    CCBRefrigFilter->SetDropDownCount(CCBRefrigFilter->ItemCount());
}

void TMainVardel::SetTcLabels(bool Transcritical)
{
    // Above the critical point there is no condensing temperature, so the high side is given by
    // pressure and gas cooler outlet temperature. Only the captions change here; numbers already
    // in the fields are not converted.
    const QString text = Transcritical ? Tr("Gas cool pres. [bar]:") : Tr("Cond. temp. [°C]:");
    LblTcTable->setText(text);
    LabelTCond->setText(text);
    LabelPolyDTsc->setText(Transcritical ? Tr("Gas cooler outlet [°C]:") : Tr("Subcooling [K]:"));
}

// Gives an even start value below the compressor's limit, moving out by one before rounding. For
// -23.3: 24.3 rounds to 24, giving -24. For -24: 25 is odd and becomes 26, giving -26. For 10: 9
// becomes 8. Zero stays 0.
double TMainVardel::RoundLowerLimit(double Value)
{
    if (Value < 0) {
        double n = RoundHalfEven(std::fabs(Value) + 1);
        if (n > 0 && std::fmod(n, 2.0) != 0)
            n += 1;
        return -n;
    }
    double n = RoundHalfEven(std::fabs(Value) - 1);
    if (n > 0 && std::fmod(n, 2.0) != 0)
        n -= 1;
    return Value > 0 ? n : 0.0;
}

// The counterpart for the upper end, with the directions swapped. For 54: 55 is odd and becomes
// 56. For -12.4: 11.4 rounds to 11, then drops to 10, giving -10. Zero stays 0.
double TMainVardel::RoundUpperLimit(double Value)
{
    if (Value < 0) {
        double n = RoundHalfEven(std::fabs(Value) - 1);
        if (n > 0 && std::fmod(n, 2.0) != 0)
            n -= 1;
        return -n;
    }
    double n = RoundHalfEven(std::fabs(Value) + 1);
    if (n > 0 && std::fmod(n, 2.0) != 0)
        n += 1;
    return Value > 0 ? n : 0.0;
}

void TMainVardel::ShowDesignConditionLabel()
{
    const TTestCondition condition = DesignConditionDlg->GetDesignCondition();
    const std::string standard = TestConditionTypeName(condition.TestConditionType);
    static const char* const applications[] = {"LBP", "MBP", "HBP"};
    // The number indexes the names above, so 1 gives MBP. A value outside 0 to 2 leaves the part
    // after the comma empty. The report's table title reuses this label text.
    const int app = static_cast<int>(condition.TestApplication);
    LblDesignCond->setText(QString::fromStdString(standard) + ", " + (app >= 0 && app < 3 ? applications[app] : ""));
}

void TMainVardel::TVCompsChange()
{
    // Cleared before the selection is tested, so a node without a compressor does not keep the
    // previous one's text and curves.
    MemoInfo->clear();
    PlotInfo->ClearCurves();
    EditDeleteCmd->setEnabled(TVComps->currentItem() != nullptr);
    if (!UpdateSelectionState())
        return;
    // Dereferenced without a test: this relies on UpdateSelectionState returning true only when a
    // compressor is selected.
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    SetTcLabels(comp->Transcritical());
    // The record's own standard means its stored rating condition in both
    // frames, as the tables and plots evaluate it.
    DesignConditionDlg->SetRatingCondition(comp->TestCondition());
    FrameDesignConditionCap->SetRatingCondition(comp->TestCondition());
    // With Keep checked, the ranges and design condition stay as entered, so several compressors
    // can be viewed under the same conditions.
    if (!CBKeep->isChecked()) {
        EditTe1->SetValue(RoundLowerLimit(comp->GetTeMin()));
        EditTe2->SetValue(RoundUpperLimit(comp->GetTeMax()));
        EditTc1->SetValue(RoundLowerLimit(comp->GetTcMin()));
        EditTc2->SetValue(RoundUpperLimit(comp->GetTcMax()));
        DesignConditionDlg->SetDesignCondition(comp->TestCondition());
    }
    ShowDesignConditionLabel();
    // A custom part-load condition survives the change of compressor; otherwise the frame follows
    // the new one.
    if (!GBCustomDesignCap->Checked())
        FrameDesignConditionCap->SetDesignCondition(comp->TestCondition());
    // Runs after the ranges and conditions are set, so that the update works with the new
    // compressor's values.
    UpdateBtnClick();
    BuildInfoText(*comp);
}

void TMainVardel::CCFilterCollapseExpand()
{
    // The panel has a fixed height and does not follow the box by itself, so it is refitted on
    // each collapse or expansion, with a margin of 10.
    PanelFilter->setFixedHeight(CCFilter->y() + CCFilter->height() + 10);
}

void TMainVardel::InstallTreeHandlers()
{
    TVComps->setItemDelegate(new TCompressorTreeDelegate(*this));
    SetVardelTreeImages(*TVComps, MakeVardelTreeImages(this));
    TVComps->setIconSize(QSize(32, 16));
    connect(TVComps, &QTreeWidget::currentItemChanged, this,
            vbkGuarded(this, [this](auto&&...) { TVCompsChange(); }));
    connect(BtnInfoCopy, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { InfoCopyBtnClick(); }));
    connect(BtnInfoPrint, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { InfoPrintBtnClick(); }));
    connect(BtnInfoSave, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { InfoSaveBtnClick(); }));
    connect(OptionsPreferencesCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { OptionsPreferencesCmdExecute(); }));
    // Fits the panel once at the start, before the user has collapsed or expanded anything.
    CCFilterCollapseExpand();
}
