// One entry of the series tree: a category (a heading that groups entries)
// or a group of chart series shown and hidden together, with its tree
// node. The first series is the entry's master: its Active and Title stand
// for the entry. The entry lists its series without owning them (the chart
// owns them).
#pragma once

#include <vector>

class QStandardItem;
class TvbkChartSeries;

using TChartSeriesList = std::vector<TvbkChartSeries*>;

class TvbkNodeAndSeries {
public:
    TvbkNodeAndSeries(QStandardItem* ANode, bool AIsCategory) : FNode(ANode), FIsCategory(AIsCategory) {}

    QStandardItem* Node() const { return FNode; }
    bool IsCategory() const { return FIsCategory; }
    TChartSeriesList& Series() { return FSeries; }
    const TChartSeriesList& Series() const { return FSeries; }
    TvbkChartSeries* Master() const { return FSeries.empty() ? nullptr : FSeries.front(); }

private:
    QStandardItem* FNode;
    bool FIsCategory;
    TChartSeriesList FSeries;
};
