// The compressor tree: manufacturer, series and compressor nodes built from
// the compressor database under the filters of the selection dialog (and
// the database editor). BuildVardelTree makes the nodes without any widget;
// FillVardelTree puts them into a tree view. A compressor node holds the
// database's own record (not a copy). TVardelHelper::SortVardelTree is the
// order of the nodes: manufacturers by name, "Former types" last under its
// manufacturer, compressors of a series by type, cylinders, displacement,
// name, R-number and speed. Main thread only.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Polynomial.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TvbkImageList;

// The text of the series node that holds the discontinued compressors.
inline constexpr const char* FormerTypesSeries = "Former types";

struct TVardelTreeNode {
    int Level = 0;  // 0 manufacturer, 1 series (or compressor without series), 2 compressor
    std::string Text;
    int ImageIndex = 0;
    TvbkCompressorPolynomial* Compressor = nullptr;  // the database's record, compressor nodes only
    std::vector<TVardelTreeNode> Children;
};

// What FillVardelTree shows; the arguments of FillVardelTree after the tree
// and the database, in their order.
struct TVardelTreeFilter {
    const TvbkStringList* RNumbers = nullptr;  // none: every refrigerant
    bool Show50Hz = true;
    bool Show60Hz = true;
    std::string NameToSelect;
    double CapacityFrom = -1;  // kW; both above -0.01 switch the capacity filter on
    double CapacityTo = -1;
    std::uint8_t TypeMask = 0xFF;
    std::uint8_t MotorMask = 0xFF;
    const TvbkStringList* Manufacturers = nullptr;  // none: all
    bool AllowUserCompressors = true;
    bool OnlyTranscritical = false;
};

struct TVardelTreeModel {
    std::vector<TVardelTreeNode> Roots;
    // The preorder index of the compressor node named like NameToSelect,
    // -1 when none.
    int SelectedIndex = -1;
    int NodeCount() const;
    // The node at a preorder index, nullptr outside.
    const TVardelTreeNode* NodeAt(int Index) const;
};

// Whether the compressor passes the filter (in the order of the tests; the
// capacity test evaluates it with the envelope check off and switches the
// check on again).
bool VardelTreeShows(TvbkCompressorPolynomial& Compressor, const TVardelTreeFilter& Filter);
// The image of a compressor node: 2 + 5 * motor + type.
int VardelCompressorImage(const TvbkCompressorPolynomial& Compressor);
// The nodes of the compressors shown, sorted by SortVardelTree.
TVardelTreeModel BuildVardelTree(TvbkManufacturerList& Database, const TVardelTreeFilter& Filter);

// The image list a tree's nodes take their pictures from (none: no
// pictures). The tree does not own it.
void SetVardelTreeImages(QTreeWidget& Tree, TvbkImageList* Images);
TvbkImageList* VardelTreeImages(const QTreeWidget& Tree);
// The 17 pictures of the tree, 32 x 16 pixels: manufacturer, series, then
// the five compressor kinds (reciprocating, scroll, screw, centrifugal,
// rolling piston) with a hermetic motor, the five with a semi-hermetic one
// and the five with an open one.
TvbkImageList* MakeVardelTreeImages(QObject* Parent);

// The record of a compressor node, nullptr for any other.
TvbkCompressorPolynomial* VardelNodeCompressor(const QTreeWidgetItem* Item);

// Rebuilds the tree: remembers the preorder index of the selected node,
// fills the filtered and sorted nodes, then selects the compressor named
// NameToSelect (ignoring case) or else the node at the remembered index
// when there still is one.
void FillVardelTree(QTreeWidget& Tree, TvbkManufacturerList& Database, const TvbkStringList* RNumbers, bool Show50Hz,
                    bool Show60Hz, const std::string& NameToSelect, double CapacityFrom, double CapacityTo,
                    std::uint8_t TypeMask, std::uint8_t MotorMask, const TvbkStringList* Manufacturers,
                    bool AllowUserCompressors, bool OnlyTranscritical);
void FillVardelTree(QTreeWidget& Tree, TvbkManufacturerList& Database, const TVardelTreeFilter& Filter);

class TVardelHelper {
public:
    TVardelHelper() = delete;
    // The compare event of the tree: Compare < 0 when Node1 comes first.
    static void SortVardelTree(QObject* Sender, const TVardelTreeNode& Node1, const TVardelTreeNode& Node2, int Data,
                               int& Compare);
    // The same for two items of a tree view (the level is the item's depth).
    static void SortVardelTree(QObject* Sender, const QTreeWidgetItem* Node1, const QTreeWidgetItem* Node2, int Data,
                               int& Compare);
    // The comparison itself.
    static int Compare(int Level, const std::string& Text1, const std::string& Text2,
                       const TvbkCompressorPolynomial* A, const TvbkCompressorPolynomial* B);
};
