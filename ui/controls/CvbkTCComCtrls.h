// The tree view with a node index (TvbkTCTreeView): the node of an absolute
// index (its place among all nodes in pre-order, collapsed ones included)
// and the node whose text is, or starts with, a text are found through the
// index instead of walking the tree. It also imports trees from indented
// text files, inserts paths, copies whole trees between trees, tracks the
// mouse (the node under the pointer becomes selected) and reports right
// clicks with the node under the pointer.
//
// A node is a QTreeWidgetItem of the one column; its image indexes, state
// and overlay index, data reference and cut mark are item data (the roles
// below), its images come from the tree's Images.
#pragma once

#include "CvbkTCClasses.h"
#include "UvbkControlEvents.h"

#include <QPointer>
#include <QTreeWidget>

#include <string>
#include <unordered_map>
#include <vector>

#include "UvbkImageList.h"
class TvbkTCTreeView;

using TTreeNode = QTreeWidgetItem;

enum TvbkTCTreeNodeRole : int {
    nrImageIndex = Qt::UserRole + 100,
    nrSelectedIndex,
    nrStateIndex,
    nrOverlayIndex,
    nrData,
    nrCut,
};

// The node attributes kept in the roles above (-1 and none until set).
int vbkNodeImageIndex(const TTreeNode* Node);
void vbkSetNodeImageIndex(TTreeNode* Node, int Value);
int vbkNodeSelectedIndex(const TTreeNode* Node);
void vbkSetNodeSelectedIndex(TTreeNode* Node, int Value);
int vbkNodeStateIndex(const TTreeNode* Node);
void vbkSetNodeStateIndex(TTreeNode* Node, int Value);
int vbkNodeOverlayIndex(const TTreeNode* Node);
void vbkSetNodeOverlayIndex(TTreeNode* Node, int Value);
const void* vbkNodeData(const TTreeNode* Node);
void vbkSetNodeData(TTreeNode* Node, const void* Value);
bool vbkNodeCut(const TTreeNode* Node);
void vbkSetNodeCut(TTreeNode* Node, bool Value);
// 0 for a top-level node, one more for each level below.
int vbkNodeLevel(const TTreeNode* Node);

class TvbkTCTreeViewCursors {
public:
    explicit TvbkTCTreeViewCursors(TvbkTCTreeView* Tree) : FTree(Tree) {}
    Qt::CursorShape Border() const { return FBorder; }
    void SetBorder(Qt::CursorShape Value);
    Qt::CursorShape ScrollHorz() const { return FScrollHorz; }
    void SetScrollHorz(Qt::CursorShape Value);
    Qt::CursorShape ScrollVert() const { return FScrollVert; }
    void SetScrollVert(Qt::CursorShape Value);

private:
    TvbkTCTreeView* FTree;
    Qt::CursorShape FBorder = Qt::ArrowCursor;
    Qt::CursorShape FScrollHorz = Qt::ArrowCursor;
    Qt::CursorShape FScrollVert = Qt::ArrowCursor;
};

class TvbkTCTreeIndexList;

// One entry of the node index.
class TvbkTCTreeIndex : public TvbkTCListObject {
public:
    TvbkTCTreeIndex(TvbkTCTreeIndexList* AOwner, TTreeNode* ANode) : FOwner(AOwner), Node(ANode) {}
    // Destroys its node (when the node is still its own).
    ~TvbkTCTreeIndex() override;

    TvbkTCTreeIndexList* Owner() const { return FOwner; }
    // The node's absolute index; brings the whole list up to date first
    // when it is stale.
    int Index() const;
    void SetIndex(int Value) { FIndex = Value; }

    TvbkTCTreeIndexList* const FOwner;
    int FIndex = -1;
    TTreeNode* Node;
};

// The node index: entries in the order their nodes were created, owned.
class TvbkTCTreeIndexList : public TvbkTCObjectList {
public:
    explicit TvbkTCTreeIndexList(QTreeWidget* Tree);
    ~TvbkTCTreeIndexList() override;

    bool NeedReindex = false;

    TvbkTCTreeIndex* Items(int Index) const { return static_cast<TvbkTCTreeIndex*>(Get(Index)); }
    void Put(int Index, TvbkTCTreeIndex* Item);

    // Appends an entry (index -1) for a new node; the list turns stale.
    void AddNode(TTreeNode* Node);
    // Takes the entry of a node the tree deletes out of the list and
    // releases it (never its node); the list turns stale.
    void DeleteItemByNode(TTreeNode* Node);
    // Every entry takes its node's current absolute index.
    void Reindex();
    TTreeNode* FindNodeByIndex(int Index);
    // -1 for no node, a node without an entry, or an empty list.
    int FindIndexByNode(const TTreeNode* Node);
    TvbkTCTreeIndex* FindItemByNode(const TTreeNode* Node) const;
    // The first node whose whole text equals Text (WholeText), or the
    // shortest one starting with it, by the locale's comparison.
    TTreeNode* FindNodeByText(const QString& Text, bool IgnoreCase, bool WholeText) const;

    TvbkTCListObject* Delete(int Index, bool ReleaseInstance = false) override;
    // Destroys every entry and with it its node.
    void Clear() override;
    // Forgets every entry without touching the nodes (the tree has dropped
    // them all).
    void Forget();
    // The lookup of nodes by index follows the entries' indexes.
    void IndexesCopied();

private:
    QTreeWidget* FTree;
    std::unordered_map<const TTreeNode*, TvbkTCTreeIndex*> FByNode;
    std::unordered_map<int, TTreeNode*> FByIndex;
};

using TvbkTCTreeViewCustomPopupMenuEvent =
    std::function<void(QObject* Sender, int ScreenX, int ScreenY, TTreeNode* ClickedNode)>;
// The tree's change event: the selected node changed (Node: the new one).
using TTVChangedEvent = std::function<void(QObject* Sender, TTreeNode* Node)>;

class TvbkTCTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TvbkTCTreeView(QWidget* Parent = nullptr);
    ~TvbkTCTreeView() override;

    TvbkTCTreeViewCursors* Cursors() const { return FCursors.get(); }
    bool MouseTrack() const { return FMouseTrack; }
    void SetMouseTrack(bool Value);
    TvbkTCTreeIndexList* IndexList() const { return FIndexList.get(); }

    // The row height in pixels; 0 written returns to the height the font
    // and the images ask for.
    int ItemHeight() const;
    void SetItemHeight(int Value);
    TvbkImageList* Images() const { return FImages; }
    void SetImages(TvbkImageList* Value);
    TvbkImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TvbkImageList* Value) { FStateImages = Value; }

    // The platform tree's options.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);
    bool Tooltips() const { return FTooltips; }
    void SetTooltips(bool Value) { FTooltips = Value; }
    bool ReadOnly() const { return editTriggers() == QAbstractItemView::NoEditTriggers; }
    void SetReadOnly(bool Value);

    // The selected node, none when nothing is selected.
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* Node);
    int SelectedAbsoluteIndex() const;
    void SetSelectedAbsoluteIndex(int Value);
    // Number of nodes - 1.
    int LastAbsoluteIndex() const { return FIndexList->Count() - 1; }
    int NodeCount() const { return FIndexList->Count(); }
    // The text of the node at an absolute index; empty outside.
    QString Text(int Index);
    void SetText(int Index, const QString& Value);

    TTreeNode* FindNode(const QString& Text, bool IgnoreCase, bool WholeText) const;
    TTreeNode* FindNodeByAbsoluteIndex(int AbsoluteIndex);
    int FindAbsoluteIndexByNode(const TTreeNode* Node);

    // Each piece of Path between separators becomes a new last child of the
    // piece before it, the first under Node (none: top level); the last node
    // added.
    TTreeNode* AddPath(TTreeNode* Node, const QString& Path, const QString& PathSeparator);
    // A new last child of Parent (none: a new top-level node).
    TTreeNode* AddChild(TTreeNode* Parent, const QString& Text);
    // Builds the tree (or RootNode's children) from an indented text file
    // (Windows-1252, UTF-8 when it starts with a byte-order mark): a line's
    // level is the number of its leading tabs and blanks; the import ends at
    // the first empty line. False, and nothing changed, for a missing file.
    bool ImportFromTXT(const std::string& FileName, TTreeNode* RootNode, int FirstLevelImageIndex,
                       int SecondLevelImageIndex, int ThirdLevelImageIndex);
    // Copy whole trees into or out of this tree: nothing when the source
    // has no nodes; else the target root's children (or the whole target)
    // are deleted and SourceRootNode with its subtree, or every top-level
    // source node with its own, copied below TargetRootNode.
    void ImportFromTreeNodes(QTreeWidget* SourceTreeNodes, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);
    void ExportToTreeNodes(QTreeWidget* TargetTreeNodes, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);
    // ImportFromTreeNodes; from another indexed tree also its entries'
    // indexes, position by position.
    void ImportFromTreeView(QTreeWidget* SourceTreeView, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);
    // Expands every top-level node one level.
    void ExpandTopLevelNodes();
    // The tree in the text format of its files: one node per line, one tab
    // per level.
    void SaveToFile(const std::string& FileName) const;
    // Replaces the tree by the file's (ImportFromTXT without images); a
    // missing file raises EInOutError.
    void LoadFromFile(const std::string& FileName);

    // Where the node's icon, label and state icon lie (not its indentation
    // or expand button), in viewport coordinates; with ToRight also the
    // room right of the label.
    QRect NodeHitRect(const TTreeNode* Node, bool ToRight) const;
    QModelIndex IndexOfNode(const TTreeNode* Node) const { return indexFromItem(Node); }
    TTreeNode* NodeOfIndex(const QModelIndex& Index) const { return itemFromIndex(Index); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TvbkTCTreeViewCustomPopupMenuEvent OnCustomPopupMenu;
    TTVChangedEvent OnChange;

    void ApplyCursors();

protected:
    // A node and its subtree leave the tree (deleted or taken out): their
    // entries are released.
    virtual void DoDelete(TTreeNode* Node);
    // The selected node changed.
    virtual void DoChange(TTreeNode* Node);
    // A node's text or images changed.
    virtual void DoItemChanged(TTreeNode*) {}

    void rowsInserted(const QModelIndex& Parent, int Start, int End) override;
    void rowsAboutToBeRemoved(const QModelIndex& Parent, int Start, int End) override;
    void drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    void IndexSubtree(TTreeNode* Node);
    void ReleaseSubtree(TTreeNode* Node);
    void UpdateItemSizes();
    static TTreeNode* CopyNode(const TTreeNode* Source, QTreeWidget* Target, TTreeNode* TargetParent);
    static void CopyTree(QTreeWidget* Source, TTreeNode* SourceRootNode, QTreeWidget* Target,
                         TTreeNode* TargetRootNode);

    std::unique_ptr<TvbkTCTreeViewCursors> FCursors;
    bool FMouseTrack = false;
    std::unique_ptr<TvbkTCTreeIndexList> FIndexList;
    QPointer<TvbkImageList> FImages;
    QPointer<TvbkImageList> FStateImages;
    int FItemHeight = 0;
    bool FAutoExpand = false;
    bool FRowSelect = false;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
    bool FTooltips = true;
    TTreeNode* FPrevSelected = nullptr;
    std::vector<QMetaObject::Connection> FConnections;
};
