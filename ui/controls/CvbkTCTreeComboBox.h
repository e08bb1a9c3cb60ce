// The tree combo box: a drop-down edit whose drop-down is a tree. The user
// opens the tree, moves through it, and the node accepted there becomes the
// selected item, whose text (or whole path) the edit shows. Keys step
// through all nodes by absolute index, typed text is completed against the
// node texts, a handler may veto nodes, and closing without accepting
// restores the choice made before.
#pragma once

#include "CvbkTCComCtrls.h"
#include "CvbkTCEdit.h"

class QTimer;
class TvbkTCCustomTreeComboBox;

// The drop-down: a top-level tool window, kept on top, that never takes
// the keyboard focus from the combo box and draws its selection in the
// focused colours.
class TvbkTCPopupTreeView : public TvbkTCTreeView {
    Q_OBJECT

public:
    explicit TvbkTCPopupTreeView(TvbkTCCustomTreeComboBox* Combo);

    TvbkTCCustomTreeComboBox* Combo() const { return FCombo; }

protected:
    bool event(QEvent* Event) override;
    void DoDelete(TTreeNode* Node) override;
    void DoItemChanged(TTreeNode* Node) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Whether the point lies on a node's icon, label or state icon (with
    // MouseTrack also right of the label).
    bool OnNodeItem(const QPoint& Pos) const;

    TvbkTCCustomTreeComboBox* FCombo;
};

class TvbkTCTreeViewOptions : public TvbkTCPersistent {
public:
    explicit TvbkTCTreeViewOptions(TvbkTCCustomTreeComboBox* Combo);

    bool AutoExpand() const;
    void SetAutoExpand(bool Value);
    bool MouseTrack() const;
    void SetMouseTrack(bool Value);
    bool RowSelect() const;
    void SetRowSelect(bool Value);
    bool ShowButtons() const;
    void SetShowButtons(bool Value);
    bool ShowLines() const;
    void SetShowLines(bool Value);
    bool ShowRoot() const;
    void SetShowRoot(bool Value);
    bool Tooltips() const;
    void SetTooltips(bool Value);
    // Used at each drop-down: the whole tree, or the top-level nodes one
    // level, expanded.
    bool FullExpand() const { return FFullExpand; }
    void SetFullExpand(bool Value) { FFullExpand = Value; }
    bool ExpandTopLevelNodes() const { return FExpandTopLevelNodes; }
    void SetExpandTopLevelNodes(bool Value) { FExpandTopLevelNodes = Value; }

private:
    TvbkTCPopupTreeView* Tree() const;
    TvbkTCCustomTreeComboBox* FCombo;
    bool FFullExpand = false;
    bool FExpandTopLevelNodes = false;
};

using TvbkTCTreeComboBoxCanSelectNodeEvent = std::function<void(QObject* Sender, TTreeNode* Node, bool& AllowSelect)>;

class TvbkTCCustomTreeComboBox : public TvbkTCCustomDropDownEdit {
    Q_OBJECT

public:
    explicit TvbkTCCustomTreeComboBox(QWidget* Parent = nullptr);
    ~TvbkTCCustomTreeComboBox() override;

    bool AcceptOnDblClick() const { return FAcceptOnDblClick; }
    void SetAcceptOnDblClick(bool Value) { FAcceptOnDblClick = Value; }
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value);
    int AutoCompleteDelay() const { return FAutoCompleteDelay; }
    void SetAutoCompleteDelay(int Value);
    bool AutoCompleteIgnoreCase() const { return FAutoCompleteIgnoreCase; }
    void SetAutoCompleteIgnoreCase(bool Value) { FAutoCompleteIgnoreCase = Value; }
    TvbkTCTreeViewOptions* TreeOptions() const { return FTreeOptions.get(); }
    bool ShowTreePathInEdit() const { return FShowTreePathInEdit; }
    void SetShowTreePathInEdit(bool Value);
    QChar TreePathSeparator() const { return FTreePathSeparator; }
    void SetTreePathSeparator(QChar Value);

    TvbkTCPopupTreeView* TreeView() const { return FTreeView; }
    // The popup tree's nodes; writing copies the source's.
    QTreeWidget* Items() const { return FTreeView; }
    void SetItems(QTreeWidget* Source);
    TvbkImageList* StateImages() const;
    void SetStateImages(TvbkImageList* Value);

    TTreeNode* SelectedNode() const;
    // Selects the node (none: no selection), then UpdateSelectionText.
    void SetSelectedNode(TTreeNode* Node);
    int ItemIndex() const;
    void SetItemIndex(int Value);

    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;
    TTreeNode* AddPath(TTreeNode* Node, const QString& Path, const QString& PathSeparator);
    TTreeNode* FindNode(const QString& Text, bool IgnoreCase, bool WholeText) const;
    TTreeNode* FindNodeByAbsoluteIndex(int AbsoluteIndex) const;
    int FindAbsoluteIndexByNode(const TTreeNode* Node) const;
    void ImportFromTreeNodes(QTreeWidget* SourceTreeNodes, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);
    void ExportToTreeNodes(QTreeWidget* TargetTreeNodes, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);
    void ImportFromTreeView(QTreeWidget* SourceTreeView, TTreeNode* SourceRootNode, TTreeNode* TargetRootNode);

    // Selects the node whose whole text is Text in the popup tree (no
    // match: no selection), leaving the edit's text alone; while the text
    // follows the selection, only gives the selected node.
    TTreeNode* SelectNodeByText(const QString& Text, bool IgnoreCase);
    virtual bool CanSelectNode(TTreeNode* Node);
    // Accepts the popup tree's selected node when CanSelectNode allows it.
    void AcceptSelection();
    // The edit shows the selected node's text (or path).
    void UpdateSelectionText();
    void UpdateTimer();
    void AutoCompleteText();
    bool TimerActive() const;

    void SetText(const QString& Value) override;
    bool HasSelection() const override;
    QWidget* GetDropDownControl() const override;
    int GetDropDownItemHeight() const override;
    void DoDropDown() override;
    void DoCloseUp(bool Accept) override;
    void Loaded() override;

    TvbkTCTreeComboBoxCanSelectNodeEvent OnCanSelectNode;
    // A click on a node of the drop-down tree, after the node was accepted
    // when it can be.
    std::function<void(QObject* Sender)> OnClick;

protected:
    void ImagesChanged() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void focusOutEvent(QFocusEvent* Event) override;

    // Whether Node lies in the subtree of Root (Root itself included).
    static bool InSubtree(const TTreeNode* Node, const TTreeNode* Root);

private:
    friend class TvbkTCPopupTreeView;
    void NodeDeleting(TTreeNode* Node);
    void SetTimerEnabled(bool Value);

    bool FAcceptOnDblClick = false;
    bool FAutoComplete = true;
    int FAutoCompleteDelay = 100;
    bool FAutoCompleteIgnoreCase = true;
    std::unique_ptr<TvbkTCTreeViewOptions> FTreeOptions;
    bool FShowTreePathInEdit = false;
    QChar FTreePathSeparator = QLatin1Char('\\');
    bool FTimerEnabled = false;
    bool FInSelectedNodeChanged = false;
    TTreeNode* FPrevSelectedNode = nullptr;
    TvbkTCPopupTreeView* FTreeView;
    QTimer* FTimer;
};
