/*
 * Copies the holder's node tree into the popup tree and keeps the two selections in step. Each
 * popup node carries the address of the holder node it was made from, and both lookups, popup to
 * holder and back, rest on that address. A change in the popup runs through TreeChange into the
 * holder, while ShowHolderSelection goes the other way. FFollowingHolder is set while code moves
 * the popup's selection, so that such a move is not reported back as a choice of the user.
 */
#include "CvbkTCWeatherTreeComboBox.h"

#include "CvbkWeatherDataHolder.h"
#include "UvbkEventBoundary.h"


TvbkTCWeatherTreeComboBox::TvbkTCWeatherTreeComboBox(QWidget* Parent) : TvbkTCCustomTreeComboBox(Parent)
{
    TreeView()->OnChange = [this](QObject* Sender, TTreeNode* Node) { TreeChange(Sender, Node); };
    setReadOnly(true);
}

void TvbkTCWeatherTreeComboBox::MirrorNode(const TvbkTreeNode& Source, TTreeNode* Parent)
{
    TTreeNode* node = TreeView()->AddChild(Parent, QString::fromStdString(Source.Text()));
    vbkSetNodeImageIndex(node, Source.ImageIndex);
    vbkSetNodeSelectedIndex(node, Source.SelectedIndex);
    // Only the address is kept, not a copy, so the mark goes stale once the holder rebuilds its
    // tree.
    vbkSetNodeData(node, &Source);
    for (int i = 0; i < Source.Count(); ++i)
        MirrorNode(*Source.Item(i), node);
}

void TvbkTCWeatherTreeComboBox::SetDataHolder(TvbkWeatherDataHolder* AHolder)
{
    FDataHolder = AHolder;
    TvbkTCPopupTreeView* tree = TreeView();
    tree->setUpdatesEnabled(false);
    // The popup's nodes stand for the previous tree's: they go first.
    FFollowingHolder = true;
    tree->clear();
    FFollowingHolder = false;
    if (AHolder != nullptr) {
        AHolder->FillTree({}, true);
        const TvbkTreeNodes& items = AHolder->Items();
        for (int i = 0; i < items.RootCount(); ++i)
            MirrorNode(*items.Root(i), nullptr);
    }
    tree->collapseAll();
    tree->setUpdatesEnabled(true);
    UpdateSelectionText();
}

void TvbkTCWeatherTreeComboBox::ShowHolderSelection()
{
    // The destructor resets the flag even when SetSelectedNode throws; left set, it would make
    // TreeChange ignore every later choice.
    struct TFollow {
        bool& Flag;
        explicit TFollow(bool& AFlag) : Flag(AFlag) { Flag = true; }
        ~TFollow() { Flag = false; }
    } follow(FFollowingHolder);
    SetSelectedNode(FDataHolder != nullptr ? PopupNodeOf(FDataHolder->Items().Selected()) : nullptr);
}

TvbkTreeNode* TvbkTCWeatherTreeComboBox::HolderNode(const TTreeNode* Node) const
{
    if (FDataHolder == nullptr || Node == nullptr)
        return nullptr;
    auto* wanted = static_cast<TvbkTreeNode*>(const_cast<void*>(vbkNodeData(Node)));
    if (wanted == nullptr)
        return nullptr;
    // The stored address is compared, never dereferenced, because its node may be gone; an address
    // not found in the current tree gives nullptr.
    for (TvbkTreeNode* node : FDataHolder->Items().InOrder()) {
        if (node == wanted)
            return node;
    }
    return nullptr;
}

TTreeNode* TvbkTCWeatherTreeComboBox::PopupNodeOf(const TvbkTreeNode* Node) const
{
    if (Node == nullptr)
        return nullptr;
    for (QTreeWidgetItemIterator it(TreeView()); *it != nullptr; ++it) {
        if (vbkNodeData(*it) == Node)
            return *it;
    }
    return nullptr;
}

void TvbkTCWeatherTreeComboBox::TreeChange(QObject* Sender, TTreeNode* Node)
{
    if (FFollowingHolder)
        return;
    vbkEventBoundary(this, [&] {
        if (FDataHolder != nullptr) {
            // TreeChanged takes no argument, so the new selection has to be in the holder's tree
            // before the call.
            FDataHolder->Items().Select(HolderNode(Node));
            try {
                FDataHolder->TreeChanged();
            } catch (...) {
                // The holder kept its previous location; the tree shows it
                // again.
                FFollowingHolder = true;
                TreeView()->SetSelected(PopupNodeOf(FDataHolder->Items().Selected()));
                FFollowingHolder = false;
                throw;
            }
        }
        if (OnTreeChange)
            OnTreeChange(Sender, Node);
    });
}

bool TvbkTCWeatherTreeComboBox::CanSelectNode(TTreeNode* Node)
{
    if (FDataHolder == nullptr)
        return false;
    // The answer comes from the holder's selection, not from Node, so TreeChange must have passed
    // the selection on before.
    bool allowSelect = FDataHolder->ValidSelection();
    if (OnCanSelectNode)
        OnCanSelectNode(this, Node, allowSelect);
    return allowSelect;
}
