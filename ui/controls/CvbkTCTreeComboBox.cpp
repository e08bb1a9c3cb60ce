/*
 * Keeps a drop-down edit and a popup tree in step, with the tree's selected node as the state they
 * share. A choice travels from tree to edit: clicks, Enter and the stepping keys settle on a node,
 * and UpdateSelectionText writes its text. Typed text travels the other way through
 * SelectNodeByText, on drop-down, Enter, focus loss or completion, and FInSelectedNodeChanged
 * stops the two directions from feeding each other. The popup reports deleted nodes and changed
 * texts back to the combo box, whose destructor therefore clears its tree pointer before deleting
 * the tree.
 */
#include "CvbkTCTreeComboBox.h"

#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

// ---------------------------------------------------------------------------
// TvbkTCPopupTreeView

TvbkTCPopupTreeView::TvbkTCPopupTreeView(TvbkTCCustomTreeComboBox* Combo) : TvbkTCTreeView(Combo), FCombo(Combo)
{
    // The popup must stay inactive so that typing keeps going to the combo box; the window flag,
    // the show attribute and the focus policy each block a different way of gaining focus.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The selection is drawn as in a focused tree.
    QPalette pal = palette();
    // Since the popup is not the active window, Qt paints it with the Inactive colour group;
    // copying the two Active highlight colours there keeps the selection clearly visible.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);
    SetReadOnly(true);
    hide();
    // A null Combo is tolerated here and in event() only; the other handlers use FCombo unchecked,
    // so a tree that holds nodes or takes input needs its combo box.
    setGeometry(0, 0, Combo != nullptr ? Combo->width() : 150, 200);
}

bool TvbkTCPopupTreeView::event(QEvent* Event)
{
    // Should the window become active in spite of its flags, focus is handed straight back to the
    // combo box.
    if (Event->type() == QEvent::WindowActivate && FCombo != nullptr)
        vbkEventBoundary(this, [&] { FCombo->ReturnFocus(); });
    return TvbkTCTreeView::event(Event);
}

void TvbkTCPopupTreeView::DoDelete(TTreeNode* Node)
{
    // The combo box must drop its pointers to the node while the node and its parent chain are
    // still intact, so this comes before the inherited deletion.
    FCombo->NodeDeleting(Node);
    TvbkTCTreeView::DoDelete(Node);
}

void TvbkTCPopupTreeView::DoItemChanged(TTreeNode* Node)
{
    // Only the selected node's text is on show in the edit, so changes to other nodes need no
    // refresh.
    if (Node != nullptr && Node == Selected())
        FCombo->UpdateSelectionText();
}

bool TvbkTCPopupTreeView::OnNodeItem(const QPoint& Pos) const
{
    const TTreeNode* node = itemAt(Pos);
    return node != nullptr && NodeHitRect(node, MouseTrack()).contains(Pos);
}

void TvbkTCPopupTreeView::mouseReleaseEvent(QMouseEvent* Event)
{
    // The inherited handler runs first, because AcceptSelection takes the tree's selected node and
    // not the node under the mouse.
    TvbkTCTreeView::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton || FCombo->AcceptOnDblClick())
        return;
    vbkEventBoundary(this, [&] {
        // The hit test keeps releases on blank space or on expand buttons from closing the
        // drop-down. OnClick follows even when CanSelectNode refused the node.
        if (OnNodeItem(Event->position().toPoint())) {
            FCombo->AcceptSelection();
            if (FCombo->OnClick)
                FCombo->OnClick(FCombo);
        }
    });
}

void TvbkTCPopupTreeView::mouseDoubleClickEvent(QMouseEvent* Event)
{
    TvbkTCTreeView::mouseDoubleClickEvent(Event);
    // The exact counterpart of the test in mouseReleaseEvent: AcceptOnDblClick decides which of
    // the two handlers accepts, so one gesture never accepts through both.
    if (Event->button() != Qt::LeftButton || !FCombo->AcceptOnDblClick())
        return;
    vbkEventBoundary(this, [&] {
        if (OnNodeItem(Event->position().toPoint()))
            FCombo->AcceptSelection();
    });
}

void TvbkTCPopupTreeView::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        vbkEventBoundary(this, [&] { FCombo->AcceptSelection(); });
        // Enter ends here even if the node was refused, so the inherited tree never acts on it.
        return;
    }
    TvbkTCTreeView::keyPressEvent(Event);
}

// ---------------------------------------------------------------------------
// TvbkTCTreeViewOptions

TvbkTCTreeViewOptions::TvbkTCTreeViewOptions(TvbkTCCustomTreeComboBox* Combo) : TvbkTCPersistent(Combo), FCombo(Combo)
{
    // This already writes through to the popup tree, so the combo box must have created its tree
    // before it creates the options.
    SetMouseTrack(true);
}

// The tree is looked up on each call and the options forwarded through it are stored there alone,
// so a change made directly on the tree shows up here too.
TvbkTCPopupTreeView* TvbkTCTreeViewOptions::Tree() const
{
    return FCombo->TreeView();
}

bool TvbkTCTreeViewOptions::AutoExpand() const
{
    return Tree()->AutoExpand();
}

void TvbkTCTreeViewOptions::SetAutoExpand(bool Value)
{
    Tree()->SetAutoExpand(Value);
}

bool TvbkTCTreeViewOptions::MouseTrack() const
{
    return Tree()->MouseTrack();
}

void TvbkTCTreeViewOptions::SetMouseTrack(bool Value)
{
    Tree()->SetMouseTrack(Value);
}

bool TvbkTCTreeViewOptions::RowSelect() const
{
    return Tree()->RowSelect();
}

void TvbkTCTreeViewOptions::SetRowSelect(bool Value)
{
    Tree()->SetRowSelect(Value);
}

bool TvbkTCTreeViewOptions::ShowButtons() const
{
    return Tree()->ShowButtons();
}

void TvbkTCTreeViewOptions::SetShowButtons(bool Value)
{
    Tree()->SetShowButtons(Value);
}

bool TvbkTCTreeViewOptions::ShowLines() const
{
    return Tree()->ShowLines();
}

void TvbkTCTreeViewOptions::SetShowLines(bool Value)
{
    Tree()->SetShowLines(Value);
}

bool TvbkTCTreeViewOptions::ShowRoot() const
{
    return Tree()->ShowRoot();
}

void TvbkTCTreeViewOptions::SetShowRoot(bool Value)
{
    Tree()->SetShowRoot(Value);
}

bool TvbkTCTreeViewOptions::Tooltips() const
{
    return Tree()->Tooltips();
}

void TvbkTCTreeViewOptions::SetTooltips(bool Value)
{
    Tree()->SetTooltips(Value);
}

// ---------------------------------------------------------------------------
// TvbkTCCustomTreeComboBox

TvbkTCCustomTreeComboBox::TvbkTCCustomTreeComboBox(QWidget* Parent)
    : TvbkTCCustomDropDownEdit(Parent), FTreeView(new TvbkTCPopupTreeView(this)), FTimer(new QTimer(this))
{
    // Needs FTreeView, set in the initializer list, because the options' constructor calls into
    // the tree.
    FTreeOptions = std::make_unique<TvbkTCTreeViewOptions>(this);
    SetShowEditor(false);
    setReadOnly(true);
    Button()->SetKind(TvbkTCEditButtonKind::bkDropDown);
    // The button of a styled look.
    Button()->SetWidth(18);
    // An exception must not escape from a slot into Qt's event loop, so the handler catches
    // everything itself.
    connect(FTimer, &QTimer::timeout, this, [this] {
        try {
            AutoCompleteText();
        } catch (...) {
            // Completion started by the timer fails quietly; the typed text stays.
        }
    });
}

TvbkTCCustomTreeComboBox::~TvbkTCCustomTreeComboBox()
{
    FTimer->stop();
    TvbkTCPopupTreeView* tree = FTreeView;
    // Cleared before the delete so that calls arriving while the tree goes down, such as
    // NodeDeleting or SelectedNode, find null and return early instead of using a half-destroyed
    // tree.
    FTreeView = nullptr;
    FPrevSelectedNode = nullptr;
    delete tree;
}

void TvbkTCCustomTreeComboBox::SetAutoComplete(bool Value)
{
    if (Value == FAutoComplete)
        return;
    FAutoComplete = Value;
    UpdateTimer();
}

void TvbkTCCustomTreeComboBox::SetAutoCompleteDelay(int Value)
{
    if (Value == FAutoCompleteDelay)
        return;
    FAutoCompleteDelay = Value;
    // A completion that is already pending starts its wait again with the new delay, or is
    // cancelled when the delay is zero or less.
    UpdateTimer();
}

void TvbkTCCustomTreeComboBox::SetShowTreePathInEdit(bool Value)
{
    if (Value == FShowTreePathInEdit)
        return;
    FShowTreePathInEdit = Value;
    UpdateSelectionText();
}

void TvbkTCCustomTreeComboBox::SetTreePathSeparator(QChar Value)
{
    if (Value == FTreePathSeparator)
        return;
    FTreePathSeparator = Value;
    UpdateSelectionText();
}

void TvbkTCCustomTreeComboBox::SetItems(QTreeWidget* Source)
{
    FTreeView->ImportFromTreeNodes(Source, nullptr, nullptr);
}

TvbkImageList* TvbkTCCustomTreeComboBox::StateImages() const
{
    return FTreeView->StateImages();
}

void TvbkTCCustomTreeComboBox::SetStateImages(TvbkImageList* Value)
{
    FTreeView->SetStateImages(Value);
}

TTreeNode* TvbkTCCustomTreeComboBox::SelectedNode() const
{
    // The null test matters during destruction, when the tree pointer is already cleared;
    // HasSelection relies on it as well.
    return FTreeView != nullptr ? FTreeView->Selected() : nullptr;
}

void TvbkTCCustomTreeComboBox::SetSelectedNode(TTreeNode* Node)
{
    FTreeView->SetSelected(Node);
    UpdateSelectionText();
}

int TvbkTCCustomTreeComboBox::ItemIndex() const
{
    return FTreeView->SelectedAbsoluteIndex();
}

void TvbkTCCustomTreeComboBox::SetItemIndex(int Value)
{
    // Setting the current index again does nothing, not even a text refresh, whereas
    // SetSelectedNode refreshes every time.
    if (Value == ItemIndex())
        return;
    FTreeView->SetSelectedAbsoluteIndex(Value);
    UpdateSelectionText();
}

void TvbkTCCustomTreeComboBox::LoadFromFile(const std::string& FileName)
{
    FTreeView->LoadFromFile(FileName);
}

void TvbkTCCustomTreeComboBox::SaveToFile(const std::string& FileName) const
{
    FTreeView->SaveToFile(FileName);
}

TTreeNode* TvbkTCCustomTreeComboBox::AddPath(TTreeNode* Node, const QString& Path, const QString& PathSeparator)
{
    return FTreeView->AddPath(Node, Path, PathSeparator);
}

TTreeNode* TvbkTCCustomTreeComboBox::FindNode(const QString& Text, bool IgnoreCase, bool WholeText) const
{
    return FTreeView->FindNode(Text, IgnoreCase, WholeText);
}

TTreeNode* TvbkTCCustomTreeComboBox::FindNodeByAbsoluteIndex(int AbsoluteIndex) const
{
    return FTreeView->FindNodeByAbsoluteIndex(AbsoluteIndex);
}

int TvbkTCCustomTreeComboBox::FindAbsoluteIndexByNode(const TTreeNode* Node) const
{
    return FTreeView->FindAbsoluteIndexByNode(Node);
}

void TvbkTCCustomTreeComboBox::ImportFromTreeNodes(QTreeWidget* SourceTreeNodes, TTreeNode* SourceRootNode,
                                                   TTreeNode* TargetRootNode)
{
    FTreeView->ImportFromTreeNodes(SourceTreeNodes, SourceRootNode, TargetRootNode);
}

void TvbkTCCustomTreeComboBox::ExportToTreeNodes(QTreeWidget* TargetTreeNodes, TTreeNode* SourceRootNode,
                                                 TTreeNode* TargetRootNode)
{
    FTreeView->ExportToTreeNodes(TargetTreeNodes, SourceRootNode, TargetRootNode);
}

void TvbkTCCustomTreeComboBox::ImportFromTreeView(QTreeWidget* SourceTreeView, TTreeNode* SourceRootNode,
                                                  TTreeNode* TargetRootNode)
{
    FTreeView->ImportFromTreeView(SourceTreeView, SourceRootNode, TargetRootNode);
}

TTreeNode* TvbkTCCustomTreeComboBox::SelectNodeByText(const QString& Text, bool IgnoreCase)
{
    // Without this stop, a displayed path such as A\B would be searched as a node text, match
    // nothing and clear the very selection it was built from.
    if (FInSelectedNodeChanged)
        return FTreeView->Selected();
    TTreeNode* node = FTreeView->FindNode(Text, IgnoreCase, true);
    FTreeView->SetSelected(node);
    return node;
}

bool TvbkTCCustomTreeComboBox::CanSelectNode(TTreeNode* Node)
{
    // Nodes are allowed unless the handler sets the flag to false, so no handler means no veto.
    bool allowSelect = true;
    if (OnCanSelectNode)
        OnCanSelectNode(this, Node, allowSelect);
    return allowSelect;
}

void TvbkTCCustomTreeComboBox::AcceptSelection()
{
    TTreeNode* node = FTreeView->Selected();
    // With no node or a refused one the drop-down simply stays open.
    if (node == nullptr || !CanSelectNode(node))
        return;
    // The node is fetched before closing and selected again afterwards, so the final selection and
    // text do not depend on what closing does to the tree.
    CloseUp(true);
    SetSelectedNode(node);
}

void TvbkTCCustomTreeComboBox::UpdateSelectionText()
{
    // Holds FInSelectedNodeChanged for the whole update and clears it on every way out, exceptions
    // included; a flag left set would disable SelectNodeByText for good.
    struct TGuard {
        bool& Flag;
        explicit TGuard(bool& F) : Flag(F) { Flag = true; }
        ~TGuard() { Flag = false; }
    };
    const TGuard guard(FInSelectedNodeChanged);
    const TTreeNode* node = SelectedNode();
    QString newText;
    if (node != nullptr) {
        newText = node->text(0);
        // Paths appear only without an editor, because editable text is compared with a node's own
        // text. Walking up the parents puts each in front: for C below B below A the text grows
        // from C to B\C to A\B\C.
        if (FShowTreePathInEdit && !ShowEditor()) {
            for (const TTreeNode* p = node->parent(); p != nullptr; p = p->parent())
                newText = p->text(0) + FTreePathSeparator + newText;
        }
    }
    // Two nodes can carry the same text, so the selection may have changed although the text did
    // not; DoChange is then called directly to report it.
    if (text() != newText) {
        setText(newText);
        selectAll();
    } else {
        DoChange();
    }
    repaint();
}

void TvbkTCCustomTreeComboBox::SetTimerEnabled(bool Value)
{
    // A key pressed while the timer is already enabled does not restart it: with a delay of 100 ms
    // and keys at 0 and 60 ms, completion runs at about 100 ms, not 160.
    if (Value == FTimerEnabled)
        return;
    FTimerEnabled = Value;
    UpdateTimer();
}

void TvbkTCCustomTreeComboBox::UpdateTimer()
{
    // A QTimer is always available, so there is no "Not enough timers
    // available" failure to report.
    FTimer->stop();
    // All three conditions are needed; a delay of zero or less means KeyDown completes directly,
    // without the timer.
    if (FAutoComplete && FTimerEnabled && FAutoCompleteDelay > 0)
        FTimer->start(FAutoCompleteDelay);
}

bool TvbkTCCustomTreeComboBox::TimerActive() const
{
    return FTimer->isActive();
}

void TvbkTCCustomTreeComboBox::AutoCompleteText()
{
    // The QTimer repeats by default, so switching it off here makes each completion run once until
    // another key enables it again.
    FTimerEnabled = false;
    UpdateTimer();
    const QString typed = text();
    if (typed.isEmpty() || FTreeView->NodeCount() == 0)
        return;
    const qsizetype n = typed.size();
    const TTreeNode* node = FTreeView->FindNode(typed, FAutoCompleteIgnoreCase, false);
    if (node == nullptr)
        return;
    // Keeps the letters as typed and adds only the rest of the node's text: "ap" matched to
    // "Apple" gives "apple", with n = 2 and the last three characters selected, so the next key
    // typed replaces the suggestion.
    const QString completed = typed + node->text(0).mid(n);
    SetText(completed);
    setSelection(static_cast<int>(n), static_cast<int>(completed.size() - n));
}

void TvbkTCCustomTreeComboBox::SetText(const QString& Value)
{
    TvbkTCCustomDropDownEdit::SetText(Value);
    // While loading, the text is set without touching the tree's selection.
    if (!Loading())
        SelectNodeByText(Value, FAutoCompleteIgnoreCase);
}

bool TvbkTCCustomTreeComboBox::HasSelection() const
{
    return SelectedNode() != nullptr;
}

QWidget* TvbkTCCustomTreeComboBox::GetDropDownControl() const
{
    return FTreeView;
}

int TvbkTCCustomTreeComboBox::GetDropDownItemHeight() const
{
    // Reports 0 once the destructor has cleared the tree pointer.
    return FTreeView != nullptr ? FTreeView->ItemHeight() : 0;
}

void TvbkTCCustomTreeComboBox::DoDropDown()
{
    TvbkTCCustomDropDownEdit::DoDropDown();
    const TTreeNode* selected = FTreeView->Selected();
    // Typed text may have moved away from the selected node, so the tree is matched to it before
    // the popup's starting position is fixed.
    if (ShowEditor() && (selected == nullptr || selected->text(0) != text()))
        SelectNodeByText(text(), FAutoCompleteIgnoreCase);
    // Taken after the matching above; DoCloseUp goes back to this node when the drop-down is
    // cancelled.
    FPrevSelectedNode = FTreeView->Selected();
    // FullExpand wins when both options are set.
    if (FTreeOptions->FullExpand())
        FTreeView->expandAll();
    else if (FTreeOptions->ExpandTopLevelNodes())
        FTreeView->ExpandTopLevelNodes();
    if (TTreeNode* node = FTreeView->Selected()) {
        FTreeView->scrollToItem(node);
    } else if (FTreeView->topLevelItemCount() > 0) {
        TTreeNode* first = FTreeView->topLevelItem(0);
        // NoUpdate makes the first node current without selecting it, so keyboard movement has a
        // starting point while the combo box still has no choice.
        FTreeView->selectionModel()->setCurrentIndex(FTreeView->IndexOfNode(first), QItemSelectionModel::NoUpdate);
        FTreeView->scrollToItem(first);
    }
}

void TvbkTCCustomTreeComboBox::DoCloseUp(bool Accept)
{
    // With an editor the typed text counts, so a cancelled drop-down restores nothing there.
    if (!Accept && !ShowEditor())
        SetSelectedNode(FPrevSelectedNode);
    TvbkTCCustomDropDownEdit::DoCloseUp(Accept);
}

void TvbkTCCustomTreeComboBox::Loaded()
{
    TvbkTCCustomDropDownEdit::Loaded();
    UpdateTimer();
}

void TvbkTCCustomTreeComboBox::ImagesChanged()
{
    FTreeView->SetImages(Images());
}

void TvbkTCCustomTreeComboBox::KeyDown(int& Key, TShiftState Shift)
{
    TvbkTCCustomDropDownEdit::KeyDown(Key, Shift);
    // A key of 0 means the inherited handler has used it up.
    if (Key == 0)
        return;
    const bool hasNodes = FTreeView->NodeCount() > 0;
    // Enter in the open drop-down accepts its node, as Enter in the tree.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && DroppedDown()) {
        // The key is consumed even when the node is refused, which leaves the drop-down open.
        AcceptSelection();
        Key = 0;
        return;
    }
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (!hasNodes)
            break;
        const int index = ItemIndex();
        const int last = FTreeView->LastAbsoluteIndex();
        // A negative index means no selection, so any of the four keys first lands on node 0.
        // Paging moves by DropDownCount and stops at the ends: with a count of 8, PageUp goes from
        // 10 to 2 and from 5 to 0, and PageDown from 10 goes to 12 if that is the last index.
        if (index < 0)
            SetItemIndex(0);
        else if (Key == Qt::Key_Up && index != 0)
            SetItemIndex(index - 1);
        else if (Key == Qt::Key_Down && index != last)
            SetItemIndex(index + 1);
        else if (Key == Qt::Key_PageUp)
            SetItemIndex(index > DropDownCount() ? index - DropDownCount() : 0);
        else if (Key == Qt::Key_PageDown)
            SetItemIndex(std::min(index + DropDownCount(), last));
        break;
    }
    default:
        break;
    }
    if (ShowEditor()) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            SelectNodeByText(text(), FAutoCompleteIgnoreCase);
        if (FAutoComplete) {
            if (FAutoCompleteDelay <= 0) {
                AutoCompleteText();
            } else {
                switch (Key) {
                case Qt::Key_Backspace:
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Delete:
                case Qt::Key_Shift:
                case Qt::Key_Control:
                case Qt::Key_Home:
                case Qt::Key_Insert:
                    // Deleting or moving the caret cancels a pending completion; otherwise the
                    // text just removed would be filled in again.
                    SetTimerEnabled(false);
                    break;
                default:
                    SetTimerEnabled(true);
                    break;
                }
            }
        }
    } else if (hasNodes) {
        // Home and End pick nodes only without an editor, since in an editor they belong to the
        // caret.
        if (Key == Qt::Key_End)
            SetItemIndex(FTreeView->LastAbsoluteIndex());
        else if (Key == Qt::Key_Home)
            SetItemIndex(0);
    }
}

void TvbkTCCustomTreeComboBox::focusOutEvent(QFocusEvent* Event)
{
    TvbkTCCustomDropDownEdit::focusOutEvent(Event);
    vbkEventBoundary(this, [&] {
        const TTreeNode* selected = FTreeView->Selected();
        // Leaving the edit matches the tree to the typed text; a text that fits no node leaves
        // nothing selected but stays in the edit.
        if (ShowEditor() && (selected == nullptr || selected->text(0) != text()))
            SelectNodeByText(text(), FAutoCompleteIgnoreCase);
    });
}

bool TvbkTCCustomTreeComboBox::InSubtree(const TTreeNode* Node, const TTreeNode* Root)
{
    // Climbs from Node to the top, so the cost follows the depth and not the size of the tree; a
    // null Node or Root gives false.
    for (const TTreeNode* p = Node; p != nullptr; p = p->parent()) {
        if (p == Root)
            return true;
    }
    return false;
}

void TvbkTCCustomTreeComboBox::NodeDeleting(TTreeNode* Node)
{
    if (FTreeView == nullptr)
        return;
    // Deleting a node takes its descendants along, so a remembered node anywhere below it would be
    // left dangling.
    if (FPrevSelectedNode != nullptr && InSubtree(FPrevSelectedNode, Node))
        FPrevSelectedNode = nullptr;
    const TTreeNode* selected = FTreeView->Selected();
    if (selected != nullptr && InSubtree(selected, Node)) {
        // The selection is cleared first so that UpdateSelectionText finds no node and empties the
        // edit rather than reading one that is going away.
        FTreeView->SetSelected(nullptr);
        UpdateSelectionText();
    }
}
