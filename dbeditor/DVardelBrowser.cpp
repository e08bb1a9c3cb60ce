/*
 * Shows a compressor database as a tree and reports the compressor selected in it. AManList points
 * to the database on show, which is either the dialog's own FOwnList or one that belongs to the
 * caller. OpenFile and BrowseExisting switch between the two and both end in FillTree, which also
 * renews the file panel. Tree nodes refer to records of the database, so the tree is cleared
 * before a database is replaced or freed.
 */
#include "DVardelBrowser.h"

#include "UVardelProcs.h"
#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Colours compressor nodes while they are painted, by asking the dialog. The items store no
// colour, so a change to the dialog's colour fields shows at the next repaint.
class TBrowserTreeDelegate : public QStyledItemDelegate {
public:
    explicit TBrowserTreeDelegate(TVardelBrowserDlg& Dialog) : QStyledItemDelegate(&Dialog), FDialog(Dialog) {}

    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const auto* tree = qobject_cast<const QTreeWidget*>(Option->widget);
        if (tree == nullptr)
            return;
        const TvbkCompressorPolynomial* comp = VardelNodeCompressor(tree->itemFromIndex(Index));
        if (comp == nullptr)
            return;
        // A selected row takes the highlight's text colour, to stay readable on the highlight
        // background.
        if (Option->state & QStyle::State_Selected)
            Option->palette.setColor(QPalette::Text, Option->palette.color(QPalette::HighlightedText));
        else
            Option->palette.setColor(QPalette::Text, vbkToQColor(FDialog.CompressorTextColor(*comp)));
    }

private:
    TVardelBrowserDlg& FDialog;
};

}  // namespace

TVardelBrowserDlg::TVardelBrowserDlg(QWidget* Owner)
    : QDialog(Owner), FOwnList(std::make_unique<TvbkManufacturerList>())
{
    setObjectName("VardelBrowserDlg");
    setWindowTitle(vbkTranslate("Compressor Database Browser"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Set from the start, so Database() gives an empty list rather than nullptr before a file is
    // opened.
    AManList = FOwnList.get();
    auto* layout = new QVBoxLayout(this);
    Panel2 = new QLabel(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setMinimumWidth(50);
    // With the width ignored, a long file name cannot force the dialog to grow; UpdateFilePanel
    // fits the text to the width instead.
    Panel2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(Panel2);
    TVComps = new QTreeWidget(this);
    TVComps->setObjectName("TVComps");
    TVComps->setHeaderHidden(true);
    TVComps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVComps->setIndentation(35);
    TVComps->setIconSize(QSize(32, 16));
    TVComps->setItemDelegate(new TBrowserTreeDelegate(*this));
    SetVardelTreeImages(*TVComps, MakeVardelTreeImages(this));
    layout->addWidget(TVComps, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* Name, const char* Caption) {
        auto* b = new QPushButton(vbkTranslate(Caption), this);
        b->setObjectName(Name);
        return b;
    };
    BtnOpen = button("BtnOpen", "Open DB");
    BtnClose = button("BtnClose", "Close");
    BtnCancel = button("BtnCancel", "Cancel");
    BtnOK = button("BtnOK", "OK");
    BtnOK->setDefault(true);
    // OK and Cancel stay hidden until BrowseExisting swaps them for the other two buttons.
    BtnCancel->setVisible(false);
    BtnOK->setVisible(false);
    buttons->addWidget(BtnOpen);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    resize(460, 560);
    connect(BtnOpen, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnOpenClick(); }));
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    UpdateFilePanel();
}

TVardelBrowserDlg::~TVardelBrowserDlg()
{
    // The tree holds the records of the database: empty it first.
    TVComps->clear();
}

// The later test wins: a user compressor that is also discontinued gets UserCompColor.
TColor TVardelBrowserDlg::CompressorTextColor(const TvbkCompressorPolynomial& Comp) const
{
    TColor color = clBlack;
    if (Comp.Discontinued())
        color = DiscontinuedCompColor;
    if (Comp.UserComp())
        color = UserCompColor;
    return color;
}

void TVardelBrowserDlg::OpenFile(const std::string& FileName)
{
    FFileName = FileName;
    TVComps->clear();
    // The own list is gone after BrowseExisting and has to be made again before loading.
    if (!FOwnList)
        FOwnList = std::make_unique<TvbkManufacturerList>();
    AManList = FOwnList.get();
    // A file that cannot be loaded leaves the database as the loader left it.
    AManList->LoadFromFile(FileName);
    FillTree();
}

// The dialog keeps a pointer to List, so List must outlive it or be replaced through OpenFile
// first.
void TVardelBrowserDlg::BrowseExisting(TvbkManufacturerList& List)
{
    BtnOpen->setVisible(false);
    BtnClose->setVisible(false);
    BtnOK->setVisible(true);
    BtnCancel->setVisible(true);
    TVComps->clear();
    // Freed only now that the tree no longer holds nodes for its records.
    FOwnList.reset();
    AManList = &List;
    FillTree();
}

void TVardelBrowserDlg::FillTree()
{
    FillVardelTree(*TVComps, *AManList, nullptr, true, true, "", -1, -1, 31, 7, nullptr, true, false);
    UpdateFilePanel();
}

// A node without a parent is a manufacturer and is ruled out before its compressor is asked for.
// After OpenFile the result belongs to the dialog's own database, so use it while the dialog
// exists.
TvbkCompressorPolynomial* TVardelBrowserDlg::SelectedComp() const
{
    const QTreeWidgetItem* item = TVComps->currentItem();
    if (item == nullptr || item->parent() == nullptr)
        return nullptr;
    return VardelNodeCompressor(item);
}

void TVardelBrowserDlg::UpdateFilePanel()
{
    const QString caption = "  " + vbkTranslate("Database") + ": ";
    const QFontMetrics metrics(Panel2->font());
    // The pixels left for the name: a panel of 400 with a caption of 80 leaves 400 - 80 - 5 = 315.
    // A panel narrower than its caption gives a negative number, which is raised to 0 below.
    const int room = Panel2->width() - metrics.horizontalAdvance(caption) - 5;
    Panel2->setText("  " + vbkTranslate("Database") + ": " +
                    metrics.elidedText(QString::fromStdString(FFileName), Qt::ElideMiddle, std::max(room, 0)));
}

void TVardelBrowserDlg::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    // The shortened name depends on the panel's width, so it is worked out again after a resize.
    vbkEventBoundary(this, [this] { UpdateFilePanel(); });
}

void TVardelBrowserDlg::BtnOpenClick()
{
    TvbkOpenDialog dialog(this);
    dialog.DefaultExt = "vrd";
    dialog.Filter = vbkTranslate("Compressor database (*.vrd)|*.vrd|All files (*.*)|*.*").toStdString();
    dialog.FileMustExist = true;
    // Cancelling the file dialog leaves the present database and tree as they are.
    if (dialog.Execute())
        OpenFile(dialog.FileName);
}
