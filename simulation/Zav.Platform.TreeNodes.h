// Stands in for the node collection of the platform's tree view, without
// any widget: nodes with a text, a level, image indices, a data pointer and
// children, one selected node, and sorting at every level. A tree widget
// shows such a tree by mirroring it (OnChange tells it when to look again).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TvbkTreeNodes;

class TvbkTreeNode {
public:
    const std::string& Text() const { return FText; }
    // 0 for a root, one more for each level below.
    int Level() const { return FParent == nullptr ? 0 : FParent->Level() + 1; }
    TvbkTreeNode* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FChildren.size()); }
    TvbkTreeNode* Item(int Index) const { return FChildren.at(static_cast<size_t>(Index)).get(); }
    // -1 until set.
    int ImageIndex = -1;
    int SelectedIndex = -1;
    // What the node stands for; none by default.
    const void* Data = nullptr;

private:
    friend class TvbkTreeNodes;
    std::string FText;
    TvbkTreeNode* FParent = nullptr;
    std::vector<std::unique_ptr<TvbkTreeNode>> FChildren;
};

// Orders two node texts: negative, zero or positive.
using TvbkTreeCompare = std::function<int(const std::string& A, const std::string& B)>;

// The default order of node texts: letters without regard to case or
// accents first (the Latin letters of the Latin-1 range fold to their base
// letter), then accents, then case, then the bytes.
int TreeTextCompare(const std::string& A, const std::string& B);

class TvbkTreeNodes {
public:
    // Removes every node; nothing is selected afterwards.
    void Clear();
    // A new last child of Parent (a new last root when Parent is none).
    TvbkTreeNode* Add(TvbkTreeNode* Parent, std::string Text);
    // Sorts the roots and the children of every node; with an empty
    // comparison, by TreeTextCompare. Equal texts keep their order.
    void AlphaSort(const TvbkTreeCompare& Compare = {});

    int RootCount() const { return static_cast<int>(FRoots.size()); }
    TvbkTreeNode* Root(int Index) const { return FRoots.at(static_cast<size_t>(Index)).get(); }
    // Every node in the tree's order: top to bottom, depth first.
    std::vector<TvbkTreeNode*> InOrder() const;
    int Count() const { return static_cast<int>(InOrder().size()); }

    TvbkTreeNode* Selected() const { return FSelected; }
    // Selects Node (none: no selection) and raises OnChange when the
    // selection changed.
    void Select(TvbkTreeNode* Node);

    // Raised after the nodes were rebuilt or sorted and after the selection
    // changed.
    std::function<void()> OnChange;
    void Changed() const;

private:
    std::vector<std::unique_ptr<TvbkTreeNode>> FRoots;
    TvbkTreeNode* FSelected = nullptr;
};
