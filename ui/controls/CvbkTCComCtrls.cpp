/*
 * Extends QTreeWidget with node attributes kept in item roles, text import and export, copying
 * between trees, and a number for each node in display order. An index list holds one entry per
 * node, and the tree's row notifications create and release these entries. Changes only mark the
 * numbers stale; the next lookup renumbers the whole tree. Ownership runs both ways: destroying an
 * entry destroys its node, so when the tree destroys a node itself, the entry must be cut loose
 * from it first.
 */
#include "CvbkTCComCtrls.h"

#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <filesystem>
#include <fstream>
#include <sstream>

// ---------------------------------------------------------------------------
// Node attributes

namespace {

int IntRole(const TTreeNode* Node, int Role)
{
    // A role that was never set reads as -1, the same as an index stored as "none".
    const QVariant value = Node->data(0, Role);
    return value.isValid() ? value.toInt() : -1;
}

void SetRole(TTreeNode* Node, int Role, const QVariant& Value)
{
    // setData makes the tree emit itemChanged, so writing an equal value is skipped to spare the
    // change handlers.
    if (Node->data(0, Role) != Value)
        Node->setData(0, Role, Value);
}

}  // namespace

int vbkNodeImageIndex(const TTreeNode* Node)
{
    return IntRole(Node, nrImageIndex);
}

void vbkSetNodeImageIndex(TTreeNode* Node, int Value)
{
    SetRole(Node, nrImageIndex, Value);
}

int vbkNodeSelectedIndex(const TTreeNode* Node)
{
    return IntRole(Node, nrSelectedIndex);
}

void vbkSetNodeSelectedIndex(TTreeNode* Node, int Value)
{
    SetRole(Node, nrSelectedIndex, Value);
}

int vbkNodeStateIndex(const TTreeNode* Node)
{
    return IntRole(Node, nrStateIndex);
}

void vbkSetNodeStateIndex(TTreeNode* Node, int Value)
{
    SetRole(Node, nrStateIndex, Value);
}

int vbkNodeOverlayIndex(const TTreeNode* Node)
{
    return IntRole(Node, nrOverlayIndex);
}

void vbkSetNodeOverlayIndex(TTreeNode* Node, int Value)
{
    SetRole(Node, nrOverlayIndex, Value);
}

const void* vbkNodeData(const TTreeNode* Node)
{
    // The pointer is kept as a plain number, so the node neither owns nor frees what it points to;
    // a node without data gives null.
    return reinterpret_cast<const void*>(Node->data(0, nrData).value<quintptr>());
}

void vbkSetNodeData(TTreeNode* Node, const void* Value)
{
    SetRole(Node, nrData, QVariant::fromValue(reinterpret_cast<quintptr>(Value)));
}

bool vbkNodeCut(const TTreeNode* Node)
{
    return Node->data(0, nrCut).toBool();
}

void vbkSetNodeCut(TTreeNode* Node, bool Value)
{
    SetRole(Node, nrCut, Value);
}

int vbkNodeLevel(const TTreeNode* Node)
{
    // Counts the ancestors: a top-level node has level 0, its child 1.
    int level = 0;
    for (const TTreeNode* p = Node->parent(); p != nullptr; p = p->parent())
        ++level;
    return level;
}

// ---------------------------------------------------------------------------
// Cursors

void TvbkTCTreeViewCursors::SetBorder(Qt::CursorShape Value)
{
    FBorder = Value;
    FTree->ApplyCursors();
}

void TvbkTCTreeViewCursors::SetScrollHorz(Qt::CursorShape Value)
{
    FScrollHorz = Value;
    FTree->ApplyCursors();
}

void TvbkTCTreeViewCursors::SetScrollVert(Qt::CursorShape Value)
{
    FScrollVert = Value;
    FTree->ApplyCursors();
}

// ---------------------------------------------------------------------------
// The node index

TvbkTCTreeIndex::~TvbkTCTreeIndex()
{
    // The node leaves the tree as it is destroyed; the tree then releases
    // the entries of its descendants, never this one again.
    TTreeNode* node = Node;
    Node = nullptr;
    delete node;
}

int TvbkTCTreeIndex::Index() const
{
    // Numbers are brought up to date only when somebody asks, so a long run of insertions costs
    // one renumbering, not one for each node.
    if (FOwner != nullptr && FOwner->NeedReindex)
        FOwner->Reindex();
    return FIndex;
}

TvbkTCTreeIndexList::TvbkTCTreeIndexList(QTreeWidget* Tree) : TvbkTCObjectList(true, Tree), FTree(Tree) {}

TvbkTCTreeIndexList::~TvbkTCTreeIndexList()
{
    // Has to happen here, while FByNode still exists. The base destructor would run the base
    // Clear, which knows nothing of the lookups of this class.
    Clear();
}

void TvbkTCTreeIndexList::Put(int Index, TvbkTCTreeIndex* Item)
{
    // The old mapping goes before the new one is written; in the other order, two entries for the
    // same node would lose the new mapping.
    TvbkTCTreeIndex* old = Items(Index);
    if (old != nullptr)
        FByNode.erase(old->Node);
    TvbkTCUniqueList::Put(Index, Item);
    if (Item != nullptr)
        FByNode[Item->Node] = Item;
    NeedReindex = true;
}

// Creates the entry of a node; null and nodes that already have one are ignored. Entries are
// appended, so the list is in the order of insertion, which need not be the order in the tree.
void TvbkTCTreeIndexList::AddNode(TTreeNode* Node)
{
    if (Node == nullptr || FByNode.count(Node) > 0)
        return;
    auto* entry = new TvbkTCTreeIndex(this, Node);
    if (Add(entry) < 0)
        return;  // refused entries are destroyed by the list
    FByNode[Node] = entry;
    NeedReindex = true;
}

// Releases the entry of a node that the tree is about to remove. Nothing happens when the node has
// no entry, which is also the case while Clear destroys that very entry.
void TvbkTCTreeIndexList::DeleteItemByNode(TTreeNode* Node)
{
    const auto it = FByNode.find(Node);
    if (it == FByNode.end())
        return;
    TvbkTCTreeIndex* entry = it->second;
    FByNode.erase(it);
    const int index = IndexOf(entry);
    // Calls the base version by name, because the override of this class would look up and erase
    // the mapping a second time.
    if (index >= 0)
        static_cast<void>(TvbkTCObjectList::Delete(index));
    entry->Node = nullptr;  // the tree destroys the node itself
    delete entry;
    NeedReindex = true;
}

// Hands the entry out alive along with its node: whoever destroys the entry later destroys the
// node too. The mapping is erased so that the node can no longer be found here.
TvbkTCListObject* TvbkTCTreeIndexList::Delete(int Index, bool ReleaseInstance)
{
    auto* entry = static_cast<TvbkTCTreeIndex*>(TvbkTCObjectList::Delete(Index, ReleaseInstance));
    if (entry != nullptr)
        FByNode.erase(entry->Node);
    NeedReindex = true;
    return entry;
}

void TvbkTCTreeIndexList::Clear()
{
    // Destroying an entry destroys its node; the tree then releases the
    // entries of the node's descendants through DeleteItemByNode.
    while (!FItems.empty()) {
        auto* entry = static_cast<TvbkTCTreeIndex*>(FItems.back());
        FItems.pop_back();
        // Erased before the entry is destroyed: deleting the node makes the tree call
        // DeleteItemByNode for it, which must find nothing, or the entry would be deleted twice.
        if (entry != nullptr)
            FByNode.erase(entry->Node);
        delete entry;
    }
    FByNode.clear();
    FByIndex.clear();
    // Set last because the calls to DeleteItemByNode during the loop have raised the flag; an
    // empty list is up to date.
    NeedReindex = false;
}

// Empties the list but leaves the nodes alive, for the case where the tree destroys them itself.
// Clearing Node first keeps the entry's destructor from deleting it.
void TvbkTCTreeIndexList::Forget()
{
    while (!FItems.empty()) {
        auto* entry = static_cast<TvbkTCTreeIndex*>(FItems.back());
        FItems.pop_back();
        if (entry != nullptr)
            entry->Node = nullptr;
        delete entry;
    }
    FByNode.clear();
    FByIndex.clear();
    NeedReindex = false;
}

// Numbers all nodes from 0 in the order a fully expanded tree shows them, parents before their
// children. It uses its own stack instead of recursion, so deep trees do not use up the call
// stack.
void TvbkTCTreeIndexList::Reindex()
{
    NeedReindex = false;
    FByIndex.clear();
    int index = 0;
    std::vector<TTreeNode*> stack;
    // Pushed from last to first so that the first is popped first. With A holding B and C,
    // followed by D, the stack gives A 0, then B 1 and C 2, then D 3.
    for (int i = FTree->topLevelItemCount() - 1; i >= 0; --i)
        stack.push_back(FTree->topLevelItem(i));
    while (!stack.empty()) {
        TTreeNode* node = stack.back();
        stack.pop_back();
        if (TvbkTCTreeIndex* entry = FindItemByNode(node))
            entry->FIndex = index;
        // Nodes without an entry are numbered as well, so the numbers always match the position in
        // the tree.
        FByIndex.emplace(index, node);
        ++index;
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.push_back(node->child(i));
    }
}

// Accepts the numbers already written into the entries and rebuilds the lookup from them without
// walking the tree. They hold until the next insertion or removal marks the list stale.
void TvbkTCTreeIndexList::IndexesCopied()
{
    NeedReindex = false;
    FByIndex.clear();
    for (void* item : FItems) {
        auto* entry = static_cast<TvbkTCTreeIndex*>(item);
        if (entry != nullptr && entry->Node != nullptr)
            FByIndex.emplace(entry->FIndex, entry->Node);
    }
}

TTreeNode* TvbkTCTreeIndexList::FindNodeByIndex(int Index)
{
    // Needed before the lookup: after a removal FByIndex can still hold pointers to destroyed
    // nodes until it is rebuilt.
    if (NeedReindex)
        Reindex();
    const auto it = FByIndex.find(Index);
    return it == FByIndex.end() ? nullptr : it->second;
}

int TvbkTCTreeIndexList::FindIndexByNode(const TTreeNode* Node)
{
    // Null and nodes without an entry give -1.
    TvbkTCTreeIndex* entry = Node == nullptr ? nullptr : FindItemByNode(Node);
    return entry == nullptr ? -1 : entry->Index();
}

TvbkTCTreeIndex* TvbkTCTreeIndexList::FindItemByNode(const TTreeNode* Node) const
{
    const auto it = FByNode.find(Node);
    return it == FByNode.end() ? nullptr : it->second;
}

// Searches the nodes in the order they were added. WholeText returns the first equal text;
// otherwise Text has to be the beginning, and the shortest such text wins, the earlier one on a
// tie. Searching "Ab" among "Abcdef", "Abc" and "Abd" finds "Abc". An empty Text without WholeText
// matches each node, so the shortest text of all is returned.
TTreeNode* TvbkTCTreeIndexList::FindNodeByText(const QString& Text, bool IgnoreCase, bool WholeText) const
{
    // The locale's comparison; ignoring case compares the case-folded texts.
    const QString wanted = IgnoreCase ? Text.toCaseFolded() : Text;
    auto same = [&](const QString& A) {
        return (IgnoreCase ? A.toCaseFolded() : A).localeAwareCompare(wanted) == 0;
    };
    TTreeNode* best = nullptr;
    qsizetype bestLength = 0;
    for (void* item : FItems) {
        auto* entry = static_cast<TvbkTCTreeIndex*>(item);
        if (entry == nullptr || entry->Node == nullptr)
            continue;
        const QString text = entry->Node->text(0);
        if (WholeText) {
            if (same(text))
                return entry->Node;
            continue;
        }
        if (text.size() < Text.size() || !same(text.left(Text.size())))
            continue;
        if (best == nullptr || text.size() < bestLength) {
            best = entry->Node;
            bestLength = text.size();
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Drawing of the nodes: images from the image list, the row height

namespace {

// Gives the rows the tree's own height and takes their icons from its image list. The view asks
// sizeHint during layout and initStyleOption for painting, so changed node attributes show up at
// the next repaint.
class TvbkTreeNodeDelegate : public QStyledItemDelegate {
public:
    explicit TvbkTreeNodeDelegate(TvbkTCTreeView* Tree) : QStyledItemDelegate(Tree), FTree(Tree) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        size.setHeight(FTree->ItemHeight());
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        TvbkImageList* images = FTree->Images();
        const TTreeNode* node = FTree->NodeOfIndex(Index);
        if (images == nullptr || node == nullptr)
            return;
        const int image = vbkNodeImageIndex(node);
        int selected = vbkNodeSelectedIndex(node);
        // A node without a selected image shows its normal one in both states.
        if (selected < 0)
            selected = image;
        const QPixmap normal = images->Image(image);
        // With neither image available the row gets no decoration, and the text starts where the
        // icon would have been.
        if (normal.isNull() && images->Image(selected).isNull())
            return;
        QIcon icon;
        icon.addPixmap(normal.isNull() ? QPixmap(images->Width(), images->Height()) : normal, QIcon::Normal);
        if (!images->Image(selected).isNull())
            icon.addPixmap(images->Image(selected), QIcon::Selected);
        Option->icon = icon;
        Option->features |= QStyleOptionViewItem::HasDecoration;
        Option->decorationSize = QSize(images->Width(), images->Height());
    }

private:
    TvbkTCTreeView* FTree;
};

}  // namespace

// ---------------------------------------------------------------------------
// TvbkTCTreeView

TvbkTCTreeView::TvbkTCTreeView(QWidget* Parent)
    : QTreeWidget(Parent),
      FCursors(std::make_unique<TvbkTCTreeViewCursors>(this)),
      FIndexList(std::make_unique<TvbkTCTreeIndexList>(this))
{
    setColumnCount(1);
    header()->hide();
    setItemDelegate(new TvbkTreeNodeDelegate(this));
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    // The destructor addresses these connections by position, 3 for the selection and 4 for the
    // item change, so the order must stay and new ones belong at the end.
    FConnections = {
        connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
                [this] {
                    // A reset, as by clear(), announces no row removals, so the nodes are run
                    // through DoDelete here while they still exist. Forget then drops whatever
                    // entries remain and leaves the nodes to the tree.
                    for (int i = 0; i < topLevelItemCount(); ++i)
                        DoDelete(topLevelItem(i));
                    FIndexList->Forget();
                }),
        connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { FIndexList->NeedReindex = true; }),
        connect(model(), &QAbstractItemModel::rowsMoved, this, [this] { FIndexList->NeedReindex = true; }),
        connect(this, &QTreeWidget::itemSelectionChanged, this, vbkGuarded(this, [this] { DoChange(Selected()); })),
        connect(this, &QTreeWidget::itemChanged, this,
                vbkGuarded(this, [this](QTreeWidgetItem* Item, int) { DoItemChanged(Item); })),
    };
}

TvbkTCTreeView::~TvbkTCTreeView()
{
    // No selection change is reported while the tree goes. The index goes
    // first, and with each entry its node; what the platform tree does
    // afterwards no longer reaches this class.
    disconnect(FConnections[3]);
    // The reset and layout connections stay until the index is empty, because their handlers use
    // FIndexList. They must be gone before the base destructor runs, when that list no longer
    // exists.
    disconnect(FConnections[4]);
    FIndexList->Clear();
    for (const QMetaObject::Connection& connection : FConnections)
        disconnect(connection);
}

void TvbkTCTreeView::SetMouseTrack(bool Value)
{
    FMouseTrack = Value;
    setMouseTracking(Value);
    // Mouse moves over the nodes arrive at the viewport; without tracking there, they come only
    // while a button is held.
    viewport()->setMouseTracking(Value);
}

int TvbkTCTreeView::ItemHeight() const
{
    // A positive height set by the caller wins; 0 or less returns to the computed one.
    if (FItemHeight > 0)
        return FItemHeight;
    // Room for the text or the image, whichever needs more: a font 15 high gives 18, and images 24
    // high raise that to 26.
    int height = fontMetrics().height() + 3;
    if (FImages != nullptr)
        height = std::max(height, FImages->Height() + 2);
    return height;
}

void TvbkTCTreeView::UpdateItemSizes()
{
    // Uniform rows are measured once; a new height needs a new layout.
    scheduleDelayedItemsLayout();
    doItemsLayout();
}

void TvbkTCTreeView::SetItemHeight(int Value)
{
    FItemHeight = Value;
    UpdateItemSizes();
}

void TvbkTCTreeView::SetImages(TvbkImageList* Value)
{
    // The previous list must no longer trigger repaints of this tree once it is replaced.
    if (FImages != nullptr)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = Value;
    if (Value != nullptr) {
        // Taken once, when the list is assigned; the change handler below only repaints.
        setIconSize(QSize(Value->Width(), Value->Height()));
        connect(Value, &TvbkImageList::OnChange, this, [this] { viewport()->update(); });
    }
    UpdateItemSizes();
    viewport()->update();
}

void TvbkTCTreeView::SetRowSelect(bool Value)
{
    FRowSelect = Value;
    setAllColumnsShowFocus(Value);
    viewport()->update();
}

void TvbkTCTreeView::SetShowButtons(bool Value)
{
    FShowButtons = Value;
    viewport()->update();
}

void TvbkTCTreeView::SetShowLines(bool Value)
{
    FShowLines = Value;
    viewport()->update();
}

void TvbkTCTreeView::SetShowRoot(bool Value)
{
    FShowRoot = Value;
    setRootIsDecorated(Value);
}

void TvbkTCTreeView::SetReadOnly(bool Value)
{
    setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                          : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TvbkTCTreeView::ApplyCursors()
{
    setCursor(FCursors->Border());
    // Set explicitly because the viewport would otherwise inherit the tree's cursor, and the
    // border cursor would appear over the nodes as well.
    viewport()->setCursor(Qt::ArrowCursor);
    horizontalScrollBar()->setCursor(FCursors->ScrollHorz());
    verticalScrollBar()->setCursor(FCursors->ScrollVert());
}

TTreeNode* TvbkTCTreeView::Selected() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TvbkTCTreeView::SetSelected(TTreeNode* Node)
{
    // Clearing is skipped only when there is no current node either: a node can be current without
    // being selected, and that state has to be cleared too.
    if (Node == Selected() && (Node != nullptr || !currentIndex().isValid()))
        return;
    if (Node == nullptr) {
        // No current node either, so that the platform tree does not
        // select another one when this one is deleted.
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        setCurrentItem(Node);
    }
}

int TvbkTCTreeView::SelectedAbsoluteIndex() const
{
    const TTreeNode* selected = Selected();
    if (selected == nullptr)
        return -1;
    int index = 0;
    // Walks the tree in the order Reindex uses, collapsed branches included, so the count gives
    // the node's position without touching the index list.
    for (QTreeWidgetItemIterator it(const_cast<TvbkTCTreeView*>(this)); *it != nullptr; ++it, ++index) {
        if (*it == selected)
            return index;
    }
    return -1;
}

void TvbkTCTreeView::SetSelectedAbsoluteIndex(int Value)
{
    // An index that belongs to no node finds null, which clears the selection.
    SetSelected(FindNodeByAbsoluteIndex(Value));
}

QString TvbkTCTreeView::Text(int Index)
{
    // An index outside the tree gives an empty text instead of an error; SetText ignores it in the
    // same way.
    if (Index < 0 || Index >= NodeCount())
        return {};
    const TTreeNode* node = FindNodeByAbsoluteIndex(Index);
    return node == nullptr ? QString() : node->text(0);
}

void TvbkTCTreeView::SetText(int Index, const QString& Value)
{
    if (Index < 0 || Index >= NodeCount())
        return;
    if (TTreeNode* node = FindNodeByAbsoluteIndex(Index))
        node->setText(0, Value);
}

TTreeNode* TvbkTCTreeView::FindNode(const QString& Text, bool IgnoreCase, bool WholeText) const
{
    return FIndexList->FindNodeByText(Text, IgnoreCase, WholeText);
}

TTreeNode* TvbkTCTreeView::FindNodeByAbsoluteIndex(int AbsoluteIndex)
{
    return FIndexList->FindNodeByIndex(AbsoluteIndex);
}

int TvbkTCTreeView::FindAbsoluteIndexByNode(const TTreeNode* Node)
{
    return FIndexList->FindIndexByNode(Node);
}

TTreeNode* TvbkTCTreeView::AddChild(TTreeNode* Parent, const QString& Text)
{
    auto* node = new QTreeWidgetItem(QStringList{Text});
    // Adding the node makes the tree call rowsInserted, which creates its index entry, so nothing
    // has to be registered here.
    if (Parent != nullptr)
        Parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

// Adds one node per piece, each below the one before, and returns the deepest. Existing nodes with
// the same text are not reused. With "/" as separator, "a//b" gives a, an empty node and b; an
// empty separator makes the whole path a single node.
TTreeNode* TvbkTCTreeView::AddPath(TTreeNode* Node, const QString& Path, const QString& PathSeparator)
{
    const QStringList pieces =
        PathSeparator.isEmpty() ? QStringList{Path} : Path.split(PathSeparator, Qt::KeepEmptyParts);
    TTreeNode* parent = Node;
    for (const QString& piece : pieces)
        parent = AddChild(parent, piece);
    return parent;
}

namespace {

// The file's text: UTF-8 after a byte-order mark, else Windows-1252.
bool ReadTreeText(const std::string& FileName, QString& Text)
{
    std::string content;
    try {
        content = vbkReadInputFile(FileName, TvbkInputFormat::TextTable);
    } catch (const EInputFileError&) {
        return false;
    }
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the mark; substr then drops its three bytes.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0)
        Text = QString::fromUtf8(content.substr(3));
    else
        Text = QString::fromStdString(AnsiToUtf8(content));
    return true;
}

}  // namespace

// Builds nodes from a text file with one node per line, its depth given by the indentation. They
// replace the children of RootNode, or the whole tree when it is null. The file is read before
// anything is removed, so an unreadable one returns false and leaves the tree as it was.
bool TvbkTCTreeView::ImportFromTXT(const std::string& FileName, TTreeNode* RootNode, int FirstLevelImageIndex,
                                   int SecondLevelImageIndex, int ThirdLevelImageIndex)
{
    QString content;
    if (!ReadTreeText(FileName, content))
        return false;
    setUpdatesEnabled(false);
    int baseLevel = 0;
    if (RootNode != nullptr) {
        // takeChildren first detaches the nodes, which releases their index entries; they then
        // belong to this code and have to be deleted.
        qDeleteAll(RootNode->takeChildren());
        // Levels count from the top of the tree, so lines without indentation belong one level
        // below RootNode.
        baseLevel = vbkNodeLevel(RootNode) + 1;
    } else {
        clear();
    }
    // Picks the image by depth below the starting point. With images 5, 6 and 7, depth 0 gets 5,
    // depth 1 gets 6, and depth 2 and deeper get 7; at depth 1 a missing second image (-1) falls
    // back to the first.
    auto imageFor = [&](int r) {
        if (r == 0 || (r == 1 && SecondLevelImageIndex == -1) || (r == 2 && ThirdLevelImageIndex == -1))
            return FirstLevelImageIndex;
        if (r == 1 || ThirdLevelImageIndex == -1)
            return SecondLevelImageIndex;
        return ThirdLevelImageIndex;
    };
    const QStringList lines = content.split(QLatin1Char('\n'));
    TTreeNode* last = nullptr;
    int lastLevel = 0;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first empty line ends the import, which also covers the empty piece after a final
        // line break.
        if (line.isEmpty())
            break;
        int indent = 0;
        // Each tab or space counts as one level, so two spaces mean two levels.
        while (indent < line.size() && (line[indent] == QLatin1Char('\t') || line[indent] == QLatin1Char(' ')))
            ++indent;
        const int level = baseLevel + indent;
        const QString text = line.trimmed();
        if (last == nullptr) {
            // The first line goes directly below RootNode whatever its indentation, so its level
            // is taken from the node and not from the text.
            last = AddChild(RootNode, text);
            lastLevel = vbkNodeLevel(last);
        } else if (level == lastLevel) {
            last = AddChild(last->parent() != nullptr ? last->parent() : RootNode, text);
        } else if (level == lastLevel + 1) {
            last = AddChild(last, text);
            ++lastLevel;
        } else if (level < lastLevel) {
            // Climbs to the ancestor on the wanted level and adds the new node beside it. After A,
            // B below A and C below B, a line with one tab climbs from C to B and lands below A.
            TTreeNode* ancestor = last->parent();
            while (ancestor != nullptr && vbkNodeLevel(ancestor) > level)
                ancestor = ancestor->parent();
            TTreeNode* parent = ancestor != nullptr ? ancestor->parent() : RootNode;
            last = AddChild(parent, text);
            lastLevel = vbkNodeLevel(last);
        }
        // A line more than one level deeper adds nothing; the node added
        // last takes its image again.
        const int image = imageFor(lastLevel - baseLevel);
        vbkSetNodeImageIndex(last, image);
        vbkSetNodeSelectedIndex(last, image);
    }
    setUpdatesEnabled(true);
    return true;
}

// Copies the text of column 0, the listed attributes and all descendants; other item properties,
// such as the expanded state, are not carried over. A data pointer is copied as it is, so both
// nodes then refer to the same object.
TTreeNode* TvbkTCTreeView::CopyNode(const TTreeNode* Source, QTreeWidget* Target, TTreeNode* TargetParent)
{
    auto* node = new QTreeWidgetItem(QStringList{Source->text(0)});
    for (int role : {int(nrImageIndex), int(nrSelectedIndex), int(nrStateIndex), int(nrOverlayIndex),
                     int(nrData), int(nrCut)}) {
        const QVariant value = Source->data(0, role);
        if (value.isValid())
            node->setData(0, role, value);
    }
    // The node joins the target before its children are copied, so a target of this class creates
    // its index entries parents first.
    if (TargetParent != nullptr)
        TargetParent->addChild(node);
    else
        Target->addTopLevelItem(node);
    for (int i = 0; i < Source->childCount(); ++i)
        CopyNode(Source->child(i), Target, node);
    return node;
}

void TvbkTCTreeView::CopyTree(QTreeWidget* Source, TTreeNode* SourceRootNode, QTreeWidget* Target,
                              TTreeNode* TargetRootNode)
{
    // An empty source leaves the target untouched instead of clearing it.
    if (Source == nullptr || Target == nullptr || Source->topLevelItemCount() == 0)
        return;
    // Copy from a snapshot of the source, which may be the target itself.
    std::vector<TTreeNode*> sources;
    if (SourceRootNode != nullptr) {
        // A given root is copied itself, together with its branch. The clone stands outside any
        // tree, so clearing the target cannot destroy it, and it is deleted once copied.
        sources.push_back(SourceRootNode->clone());
    } else {
        for (int i = 0; i < Source->topLevelItemCount(); ++i)
            sources.push_back(Source->topLevelItem(i)->clone());
    }
    Target->setUpdatesEnabled(false);
    if (TargetRootNode != nullptr)
        qDeleteAll(TargetRootNode->takeChildren());
    else
        Target->clear();
    for (TTreeNode* source : sources) {
        CopyNode(source, Target, TargetRootNode);
        delete source;
    }
    Target->setUpdatesEnabled(true);
}

void TvbkTCTreeView::ImportFromTreeNodes(QTreeWidget* SourceTreeNodes, TTreeNode* SourceRootNode,
                                         TTreeNode* TargetRootNode)
{
    CopyTree(SourceTreeNodes, SourceRootNode, this, TargetRootNode);
}

void TvbkTCTreeView::ExportToTreeNodes(QTreeWidget* TargetTreeNodes, TTreeNode* SourceRootNode,
                                       TTreeNode* TargetRootNode)
{
    CopyTree(this, SourceRootNode, TargetTreeNodes, TargetRootNode);
}

void TvbkTCTreeView::ImportFromTreeView(QTreeWidget* SourceTreeView, TTreeNode* SourceRootNode,
                                        TTreeNode* TargetRootNode)
{
    ImportFromTreeNodes(SourceTreeView, SourceRootNode, TargetRootNode);
    auto* source = dynamic_cast<TvbkTCTreeView*>(SourceTreeView);
    // A source that is a plain QTreeWidget has no index to take over; the entries here are then
    // numbered on demand.
    if (source == nullptr || source->IndexList()->Count() == 0)
        return;
    TvbkTCTreeIndexList* from = source->IndexList();
    // The numbers are read straight from the entries below, without the check Index() makes, so
    // they have to be current first.
    from->Reindex();
    for (int i = 0; i < from->Count(); ++i) {
        if (i >= FIndexList->Count() || FIndexList->Items(i) == nullptr || from->Items(i) == nullptr)
            break;
        FIndexList->Items(i)->SetIndex(from->Items(i)->FIndex);
    }
    FIndexList->IndexesCopied();
}

void TvbkTCTreeView::ExpandTopLevelNodes()
{
    setUpdatesEnabled(false);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
    setUpdatesEnabled(true);
}

// Writes each node on its own line with one tab per level, parents before children, in the layout
// ImportFromTXT reads. A level 2 node "C" becomes two tabs, "C" and a line break.
void TvbkTCTreeView::SaveToFile(const std::string& FileName) const
{
    std::string text;
    for (QTreeWidgetItemIterator it(const_cast<TvbkTCTreeView*>(this)); *it != nullptr; ++it) {
        text += std::string(static_cast<size_t>(vbkNodeLevel(*it)), '\t');
        text += Utf8ToAnsi((*it)->text(0).toStdString());
        text += "\r\n";
    }
    // Opened only once the whole text is ready, so an error while building it leaves an existing
    // file alone. Binary mode keeps the line breaks exactly as written.
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    out << text;
    // One test covers a failed open as well, because a stream that did not open stays in its
    // failed state.
    if (!out)
        throw EInOutError("Cannot create file \"" + FileName + "\"");
}

void TvbkTCTreeView::LoadFromFile(const std::string& FileName)
{
    if (!ImportFromTXT(FileName, nullptr, -1, -1, -1))
        throw EInOutError("Cannot open file \"" + FileName + "\"");
}

// Indexes a node and everything below it. The tree reports only the topmost row when a ready-made
// branch is added, so the descendants have to be visited here.
void TvbkTCTreeView::IndexSubtree(TTreeNode* Node)
{
    FIndexList->AddNode(Node);
    for (int i = 0; i < Node->childCount(); ++i)
        IndexSubtree(Node->child(i));
}

// Counterpart of IndexSubtree: a removal also reports only the topmost row, and entries left
// behind would keep pointers to destroyed nodes.
void TvbkTCTreeView::ReleaseSubtree(TTreeNode* Node)
{
    for (int i = 0; i < Node->childCount(); ++i)
        ReleaseSubtree(Node->child(i));
    FIndexList->DeleteItemByNode(Node);
}

void TvbkTCTreeView::DoDelete(TTreeNode* Node)
{
    if (Node == FPrevSelected)
        FPrevSelected = nullptr;
    ReleaseSubtree(Node);
}

void TvbkTCTreeView::DoChange(TTreeNode* Node)
{
    if (FAutoExpand && Node != nullptr) {
        if (FPrevSelected != nullptr) {
            bool ancestor = false;
            // The previous node stays open when the new one lies below it, or the selection would
            // vanish from view. Going from A to its child A1 keeps A open; going on to B closes
            // only A1.
            for (TTreeNode* p = Node->parent(); p != nullptr; p = p->parent())
                ancestor = ancestor || p == FPrevSelected;
            if (!ancestor)
                FPrevSelected->setExpanded(false);
        }
        Node->setExpanded(true);
    }
    // Stored before OnChange, so a handler that selects another node finds the current one as the
    // previous. After a cleared selection this is null, and the next node closes nothing.
    FPrevSelected = Node;
    if (OnChange)
        OnChange(this, Node);
}

void TvbkTCTreeView::rowsInserted(const QModelIndex& Parent, int Start, int End)
{
    // Entries are made before the base class reacts to the new rows, so they exist for whatever it
    // triggers.
    for (int row = Start; row <= End; ++row) {
        if (TTreeNode* node = itemFromIndex(model()->index(row, 0, Parent)))
            IndexSubtree(node);
    }
    QTreeWidget::rowsInserted(Parent, Start, End);
}

void TvbkTCTreeView::rowsAboutToBeRemoved(const QModelIndex& Parent, int Start, int End)
{
    // The nodes are still in the tree at this moment; afterwards they could no longer be reached
    // through the model.
    vbkEventBoundary(this, [&] {
        for (int row = Start; row <= End; ++row) {
            if (TTreeNode* node = itemFromIndex(model()->index(row, 0, Parent)))
                DoDelete(node);
        }
    });
    QTreeWidget::rowsAboutToBeRemoved(Parent, Start, End);
}

void TvbkTCTreeView::drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const
{
    const TTreeNode* node = itemFromIndex(Index);
    if (node == nullptr)
        return;
    const int indent = indentation();
    // The number of indentation columns left of the label. Top-level nodes have one only with
    // ShowRoot; with none there is nothing to draw.
    const int level = vbkNodeLevel(node) + (FShowRoot ? 1 : 0);
    if (level == 0)
        return;
    const int midY = Rect.top() + Rect.height() / 2;
    // Middle of a column: with an indentation of 19 and the row starting at 0, column 0 gives 9
    // and column 1 gives 28.
    auto columnX = [&](int Column) { return Rect.left() + Column * indent + indent / 2; };
    auto hasNextSibling = [](const TTreeNode* Item) {
        const TTreeNode* parent = Item->parent();
        const QTreeWidget* tree = Item->treeWidget();
        if (parent != nullptr)
            return parent->indexOfChild(const_cast<TTreeNode*>(Item)) < parent->childCount() - 1;
        return tree->indexOfTopLevelItem(const_cast<TTreeNode*>(Item)) < tree->topLevelItemCount() - 1;
    };
    Painter->save();
    if (FShowLines) {
        QPen pen(palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        Painter->setPen(pen);
        // The node's own column: up to the parent, right to the label, and
        // down when a sibling follows.
        const int x = columnX(level - 1);
        // Nothing lies above the very first node, so its line starts at the middle of the row.
        const bool first = node->parent() == nullptr && indexOfTopLevelItem(const_cast<TTreeNode*>(node)) == 0;
        Painter->drawLine(x, first ? midY : Rect.top(), x, hasNextSibling(node) ? Rect.bottom() : midY);
        Painter->drawLine(x, midY, x + indent / 2, midY);
        // The columns of the ancestors that still have siblings below.
        int column = level - 2;
        // Walks up the parents while moving one column left each time, so the line of each
        // ancestor stays below its own button.
        for (const TTreeNode* a = node->parent(); a != nullptr && column >= 0; a = a->parent(), --column) {
            if (hasNextSibling(a))
                Painter->drawLine(columnX(column), Rect.top(), columnX(column), Rect.bottom());
        }
    }
    // Drawn after the lines, so that the filled box covers them. The horizontal stroke alone is a
    // minus for an open node; the vertical one turns it into a plus for a closed node.
    if (FShowButtons && node->childCount() > 0) {
        const int x = columnX(level - 1);
        const QRect box(x - 4, midY - 4, 8, 8);
        Painter->setPen(palette().color(QPalette::Dark));
        Painter->fillRect(box, palette().color(QPalette::Base));
        Painter->drawRect(box);
        Painter->setPen(palette().color(QPalette::Text));
        Painter->drawLine(x - 2, midY, x + 2, midY);
        if (!node->isExpanded())
            Painter->drawLine(x, midY - 2, x, midY + 2);
    }
    Painter->restore();
}

QRect TvbkTCTreeView::NodeHitRect(const TTreeNode* Node, bool ToRight) const
{
    const QModelIndex index = indexFromItem(Node);
    QRect rect = visualRect(index);
    // With ToRight the whole row counts. An empty rectangle means the node is not laid out, for
    // instance inside a closed branch, and is returned as it is.
    if (ToRight || rect.isEmpty())
        return rect;
    // Estimates the label from its parts: a text 50 wide with an image 16 wide gives 50 + 6 + 16 +
    // 4 = 76. The result is capped at the width of the row.
    int width = fontMetrics().horizontalAdvance(Node->text(0)) + 6;
    if (FImages != nullptr && vbkNodeImageIndex(Node) >= 0)
        width += FImages->Width() + 4;
    if (FStateImages != nullptr && vbkNodeStateIndex(Node) >= 0)
        width += FStateImages->Width();
    rect.setWidth(std::min(rect.width(), width));
    return rect;
}

void TvbkTCTreeView::mouseMoveEvent(QMouseEvent* Event)
{
    QTreeWidget::mouseMoveEvent(Event);
    if (!FMouseTrack)
        return;
    vbkEventBoundary(this, [&] {
        // Empty space keeps the selection, and SetSelected ignores the node already selected, so
        // moving within one row reports no change.
        if (TTreeNode* node = itemAt(Event->position().toPoint()))
            SetSelected(node);
    });
}

void TvbkTCTreeView::mousePressEvent(QMouseEvent* Event)
{
    QTreeWidget::mousePressEvent(Event);
    if (Event->button() != Qt::RightButton || !OnCustomPopupMenu)
        return;
    vbkEventBoundary(this, [&] {
        const QPoint screen = Event->globalPosition().toPoint();
        // Called after the base class has handled the press, so the handler sees the resulting
        // selection. It gets screen coordinates and the node under the pointer, null over empty
        // space.
        OnCustomPopupMenu(this, screen.x(), screen.y(), itemAt(Event->position().toPoint()));
    });
}

void TvbkTCTreeView::enterEvent(QEnterEvent* Event)
{
    QTreeWidget::enterEvent(Event);
    if (OnMouseEnter)
        vbkEventBoundary(this, [&] { OnMouseEnter(this); });
}

void TvbkTCTreeView::leaveEvent(QEvent* Event)
{
    QTreeWidget::leaveEvent(Event);
    if (OnMouseLeave)
        vbkEventBoundary(this, [&] { OnMouseLeave(this); });
}

bool TvbkTCTreeView::viewportEvent(QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip) {
        // A label cut off by the window's edge is shown whole in a tip.
        const auto* help = static_cast<QHelpEvent*>(Event);
        const TTreeNode* node = itemAt(help->pos());
        if (FTooltips && node != nullptr) {
            const QRect needed = NodeHitRect(node, false);
            if (needed.right() > viewport()->width())
                QToolTip::showText(help->globalPos(), node->text(0), viewport());
            else
                QToolTip::hideText();
        } else {
            QToolTip::hideText();
        }
        // Ends the handling of tip events here, so the base class does not show a tip of its own.
        return true;
    }
    return QTreeWidget::viewportEvent(Event);
}
