/*
 * Shows the candidates of an import as a tick list and records the user's choice in each
 * candidate's DoMerge. SetMerges fills the list and the refrigerant filter, ApplyFilter rebuilds
 * the list from the same candidates, and Select or a tick by hand sets the choice. Tick and
 * DoMerge have to agree at every moment, so code that rebuilds or ticks in bulk writes both itself
 * and raises FInternalCall to keep the change handlers out. The dialog holds plain pointers to the
 * candidates, which therefore have to stay in place while it is in use.
 */
#include "DMergeDB.h"

#include "CvbkCheckComboBox.h"
#include "DCompDiff.h"
#include "UCompMerge.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "vbkListUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Item data slot for the candidate's address, stored as quintptr because a QVariant takes an
// integer without any registration of the type.
constexpr int MergeRole = Qt::UserRole + 1;

// Lowers the ASCII letters and leaves other bytes alone, so "R404A" and "r404a" compare equal in
// the refrigerant filter.
std::string Lower(std::string S)
{
    for (char& c : S)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return S;
}

}  // namespace

TMergeDBDlg::TMergeDBDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("MergeDBDlg");
    setWindowTitle(vbkTranslate("Import Database"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(vbkTranslate("The following differences between existing and imported database was found:"),
                        this);
    Label2 = new QLabel(vbkTranslate("Select compressors to import:"), this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    CLBMerge = new QListWidget(this);
    CLBMerge->setObjectName("CLBMerge");
    // Sorting makes a row number differ from the candidate's index in the merge list, which is why
    // code here goes from item to candidate through ItemMerge and not by row.
    CLBMerge->setSortingEnabled(true);
    CLBMerge->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CLBMerge->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(CLBMerge, 1);
    LblNComp = new QLabel(this);
    LblNComp->setObjectName("LblNComp");
    layout->addWidget(LblNComp);

    auto* controls = new QGridLayout;
    const auto button = [this](const char* Name, const char* Caption) {
        auto* b = new QPushButton(vbkTranslate(Caption), this);
        b->setObjectName(Name);
        return b;
    };
    SelAllBtn = button("SelAllBtn", "Select all");
    SelNoneBtn = button("SelNoneBtn", "Select none");
    BtnSelNew = button("BtnSelNew", "Select new");
    BtnSelUpdates = button("BtnSelUpdates", "Select updates");
    BtnDiff = button("BtnDiff", "Diff");
    OKBtn = button("OKBtn", "OK");
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", "Cancel");
    CBIncUserComps = new QCheckBox(vbkTranslate("Include user comps"), this);
    CBIncUserComps->setObjectName("CBIncUserComps");
    // Toggling this box changes no tick by itself; MaySelect reads it when one of the selection
    // buttons is pressed.
    CBIncUserComps->setChecked(true);
    controls->addWidget(SelAllBtn, 0, 0);
    controls->addWidget(SelNoneBtn, 0, 1);
    controls->addWidget(BtnSelNew, 0, 2);
    controls->addWidget(BtnSelUpdates, 0, 3);
    controls->addWidget(BtnDiff, 0, 4);
    controls->addWidget(CBIncUserComps, 0, 5);
    LblFreq = new QLabel(vbkTranslate("Show frequency:"), this);
    CBFreqCompare = new QComboBox(this);
    CBFreqCompare->setObjectName("CBFreqCompare");
    CBFreqCompare->addItems({vbkTranslate("All"), vbkTranslate("50 Hz"), vbkTranslate("60 Hz")});
    LblRefrig = new QLabel(vbkTranslate("Show refrigerants:"), this);
    CCBRefrigFilter = new TvbkCheckComboBox(this);
    CCBRefrigFilter->setObjectName("CCBRefrigFilter");
    CCBRefrigFilter->setMinimumWidth(180);
    controls->addWidget(LblFreq, 1, 0);
    controls->addWidget(CBFreqCompare, 1, 1);
    controls->addWidget(LblRefrig, 1, 2);
    controls->addWidget(CCBRefrigFilter, 1, 3, 1, 2);
    controls->addWidget(OKBtn, 1, 5);
    controls->addWidget(CancelBtn, 1, 6);
    layout->addLayout(controls);

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { reject(); }));
    connect(SelAllBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { Select(TSelect::All); }));
    connect(SelNoneBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { Select(TSelect::None); }));
    connect(BtnSelNew, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { Select(TSelect::New); }));
    connect(BtnSelUpdates, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { Select(TSelect::Updates); }));
    connect(BtnDiff, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnDiffClick(); }));
    // SetMerges also changes this index; the flag keeps that from rebuilding a list that is still
    // being filled.
    connect(CBFreqCompare, &QComboBox::currentIndexChanged, this, vbkGuarded(this, [this](auto&&...) {
                if (!FInternalCall)
                    ApplyFilter();
            }));
    CCBRefrigFilter->OnChange = [this](QObject*) {
        if (!FInternalCall)
            ApplyFilter();
    };
    // Qt sends itemChanged for ticks set by code as well as by hand. Without the flag a bulk
    // selection would recount the whole list once per row.
    connect(CLBMerge, &QListWidget::itemChanged, this, vbkGuarded(this, [this](QListWidgetItem* Item) {
                if (FInternalCall)
                    return;
                // A tick by hand chooses the candidate, user compressor or not.
                if (TCompMerge* merge = ItemMerge(Item))
                    merge->DoMerge = Item->checkState() == Qt::Checked;
                UpdateCountLabel();
            }));
}

// A null item, or one without the role set (its value reads as 0), gives nullptr.
TCompMerge* TMergeDBDlg::ItemMerge(const QListWidgetItem* Item)
{
    return Item ? reinterpret_cast<TCompMerge*>(Item->data(MergeRole).value<quintptr>()) : nullptr;
}

// The item gets its text, tick and candidate before it joins the list, so it is sorted in complete
// and its setup sends no itemChanged. It starts unticked; both callers have cleared DoMerge just
// before to match.
void TMergeDBDlg::AddShown(TCompMerge& Merge)
{
    auto* item = new QListWidgetItem(QString::fromStdString(MergeItemText(Merge)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(MergeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&Merge)));
    CLBMerge->addItem(item);
}

void TMergeDBDlg::FitExtent()
{
    FitListBoxHorzExtent(*CLBMerge, true);
}

// Starts over with a new set of candidates: earlier ticks and filter settings are dropped. The
// address of List is kept for ApplyFilter, so List has to outlive the use of the dialog.
void TMergeDBDlg::SetMerges(TCompMergeList& List)
{
    FCompMergeList = &List;
    FInternalCall = true;
    CLBMerge->clear();
    CCBRefrigFilter->ClearItems();
    std::vector<std::string> refrigerants;
    for (int i = 0; i < List.Count(); ++i) {
        TCompMerge& merge = List.Items(i);
        merge.DoMerge = false;
        AddShown(merge);
        // Numbers that differ only in case give one filter entry, spelt as first met: "R404A"
        // followed by "r404a" adds just "R404A".
        const std::string r = merge.FromComp->RNumber();
        if (std::none_of(refrigerants.begin(), refrigerants.end(),
                         [&](const std::string& Known) { return Lower(Known) == Lower(r); }))
            refrigerants.push_back(r);
    }
    // Plain text order, not numeric: "R1234yf" comes before "R22".
    std::sort(refrigerants.begin(), refrigerants.end());
    for (const std::string& r : refrigerants)
        CCBRefrigFilter->AddItem(QString::fromStdString(r), true);
    CCBRefrigFilter->SetDropDownCount(static_cast<int>(refrigerants.size()));
    CBFreqCompare->setCurrentIndex(0);
    FInternalCall = false;
    FitExtent();
    UpdateCountLabel();
}

// Rebuilds the list from the merge list and the two filters. Every earlier tick is lost, including
// those of candidates that stay visible.
void TMergeDBDlg::ApplyFilter()
{
    if (FCompMergeList == nullptr)
        return;
    std::vector<std::string> refrigerants;
    for (const QString& r : CCBRefrigFilter->CheckedTexts())
        refrigerants.push_back(Lower(r.toStdString()));
    FInternalCall = true;
    CLBMerge->clear();
    const int frequency = CBFreqCompare->currentIndex();
    for (int i = 0; i < FCompMergeList->Count(); ++i) {
        TCompMerge& merge = FCompMergeList->Items(i);
        // Cleared before the filter test, so a candidate that drops out of view cannot stay chosen
        // for the import unseen.
        merge.DoMerge = false;
        const TvbkCompressorPolynomial& comp = *merge.FromComp;
        // Index 0 is "All", 1 is 50 Hz and 2 is 60 Hz; -1, a box without a current entry, also
        // lets everything through.
        const bool freqOk = frequency <= 0 || (frequency == 1 && comp.Frequency() == f50) ||
                            (frequency == 2 && comp.Frequency() == f60);
        // With no refrigerant ticked the list of wanted numbers is empty, nothing matches and no
        // row is shown.
        const bool refOk = std::find(refrigerants.begin(), refrigerants.end(), Lower(comp.RNumber())) !=
                           refrigerants.end();
        if (freqOk && refOk)
            AddShown(merge);
    }
    FInternalCall = false;
    FitExtent();
    UpdateCountLabel();
}

void TMergeDBDlg::UpdateCountLabel()
{
    // Adds each comparison as 0 or 1. Both numbers of the label cover the rows in the list, not
    // candidates hidden by a filter.
    int checked = 0;
    for (int i = 0; i < CLBMerge->count(); ++i)
        checked += CLBMerge->item(i)->checkState() == Qt::Checked;
    LblNComp->setText(vbkTranslate("Number of new/changed compressors = ") + QString::number(CLBMerge->count()) +
                      vbkTranslate(". Number selected = ") + QString::number(checked));
}

bool TMergeDBDlg::MaySelect(const TCompMerge& Merge) const
{
    return CBIncUserComps->isChecked() || !Merge.FromComp->UserComp();
}

// Replaces the selection among the shown rows: a row that does not fit Kind is unticked, not left
// as it was. "Select new" after "Select updates" thus leaves just the new ones ticked.
void TMergeDBDlg::Select(TSelect Kind)
{
    FInternalCall = true;
    for (int i = 0; i < CLBMerge->count(); ++i) {
        QListWidgetItem* item = CLBMerge->item(i);
        TCompMerge* merge = ItemMerge(item);
        bool tick = false;
        switch (Kind) {
        case TSelect::All:
            tick = MaySelect(*merge);
            break;
        case TSelect::None:
            break;
        case TSelect::New:
            tick = merge->MergeResult == mrNew && MaySelect(*merge);
            break;
        case TSelect::Updates:
            tick = merge->MergeResult == mrDifferent && MaySelect(*merge);
            break;
        }
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
        // Written here because the itemChanged handler, which otherwise copies the tick, returns
        // at once while FInternalCall is set.
        merge->DoMerge = tick;
    }
    FInternalCall = false;
    UpdateCountLabel();
}

void TMergeDBDlg::BtnDiffClick()
{
    // Hands over the shown candidates, ticked or not, in list order. The dialog lives on the
    // stack, so a replacement in OnShowDiff must be finished with it when it returns.
    TCompDiffDlg dialog(this);
    for (int i = 0; i < CLBMerge->count(); ++i)
        if (TCompMerge* merge = ItemMerge(CLBMerge->item(i)))
            dialog.AddCandidate(*merge);
    if (OnShowDiff)
        OnShowDiff(dialog);
    else
        dialog.exec();
}
