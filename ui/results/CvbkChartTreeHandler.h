// Ties a check-box tree of categories and series entries to a chart: a
// series entry's check box shows or hides its series, a colour legend of
// its series (one short line each, 3 pixels apart) stands before its
// caption, and a double click on an entry of one series picks that series'
// colour (the chart colour chooser of the chart editor). Whole-tree
// operations: tick all or none, tick by names, list the ticked names,
// remove entries by tag, copy and format the chart, export every series to
// a tab-separated text file, and add smoothed copies of the series.
//
// The tree is a QTreeView over the handler's QStandardItemModel: series
// entries are user-checkable, categories tri-state (a category follows its
// children, ticking it ticks them). Neither the tree nor the chart is
// owned; the chart owns the series. Main thread only.
#pragma once

#include "CvbkChart.h"
#include "CvbkNodeAndSeries.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <QPixmap>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;

// The tag of the smoothed copies.
constexpr int vbkSmoothTag = 2147483647;

class TvbkChartTreeHandler : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TvbkChartTreeHandler* Sender)>;
    // The title a series gets in the export (ExportTitle starts as its Title).
    using TGetSeriesTitleForExportEvent =
        std::function<void(TvbkChartTreeHandler* Sender, TvbkChartSeries* ASeries, QString& ExportTitle)>;

    TvbkChartTreeHandler();
    ~TvbkChartTreeHandler() override;

    // Binds the tree (it gets the handler's model) and the chart.
    void SetTreeAndChart(QTreeView* ATree, TvbkChart* AChart);
    QTreeView* TreeView() const { return FTreeView; }
    TvbkChart* Chart() const { return FChart; }
    QStandardItemModel* Model() const { return FModel.get(); }

    // A top-level category; the next series go under it.
    QStandardItem* AddCategory(const QString& ACategory);
    // A category under PNode; the next series go under it.
    QStandardItem* AddSubCategory(QStandardItem* PNode, const QString& ACategory);
    // One entry of the series (ticked when the first is active), captioned
    // with the first series' title, under the current category. The series
    // must be the chart's own.
    QStandardItem* AddSeries(TvbkChartSeries* ASeries);
    QStandardItem* AddSeries(const std::vector<TvbkChartSeries*>& ASeries);

    // Every entry ticked after its first series; its other series follow.
    void UpdateCheckState();
    void SelectAll();
    void DeSelectAll();
    // Ticks the entries whose first series is titled one of ANames (ASCII
    // case ignored) and unticks the others.
    void SelectNodesEqual(const QStringList& ANames);
    // Ticks the entries whose first series' title contains one of ANames
    // (ASCII case ignored; an empty name matches nothing), unticks the
    // others.
    void SelectNodesContaining(const QStringList& ANames);
    // Appends the titles of the ticked entries' first series.
    void GetSelectedNodes(QStringList& ANames) const;

    // Every entry and node gone, every series of the chart freed.
    void Clear();
    // The entries whose first series carries ATag go, with every series of
    // the chart that carries it (freed) and the categories left empty.
    void ClearWithTag(int ATag);

    // The chart copied at page size, its legend listing the ticked
    // entries' first series.
    void CopyChart(bool ScaleFonts);
    // The chart's "Format chart" dialog; the tree follows it afterwards.
    void FormatChart(bool Translate, bool ShowPrint);

    // Writes "Time" and the export titles, then one row per point of the
    // chart's first series (at most SkipRowsAfter when that is above 1):
    // the time of the first exported series that has the point
    // ("yyyy-MM-dd HH:mm:ss", the date alone at midnight) and each exported
    // series' value (up to 15 digits, "."; empty where a series has no such
    // point), tab-separated. Every series of the chart is exported but,
    // with DoSkipCurvesWithTag, those tagged SkipCurvesWithTag. A title
    // beginning with "=", "+", "-" or "@" gets a leading apostrophe.
    // Nothing is written without a chart or series; a file that cannot be
    // written raises EInOutError.
    void ExportCurves(const std::string& FileName, bool DoSkipCurvesWithTag, int SkipCurvesWithTag,
                      int SkipRowsAfter);

    // A "Smooth" category with a smoothed copy (SmoothValue points wide,
    // "_smooth" after the title, inactive, tagged vbkSmoothTag) of every
    // series of the entries there were.
    void SmoothCurves(double SmoothValue);
    void ClearSmooth() { ClearWithTag(vbkSmoothTag); }

    int EntryCount() const { return static_cast<int>(FNodeList.size()); }
    TvbkNodeAndSeries& Entry(int Index) const { return *FNodeList.at(static_cast<std::size_t>(Index)); }
    // The entry of a node (nullptr for none).
    TvbkNodeAndSeries* EntryOf(const QStandardItem* Node) const;

    // Raised after every change of the shown series made through the tree.
    TNotifyEvent OnSelectionChanged;
    // Added series are put on the chart (they always are here: the chart
    // owns them).
    bool AutoParentChart = true;
    TGetSeriesTitleForExportEvent OnGetSeriesTitleForExport;
    // The caption of a series' node, raised as the node is added with the
    // series' title (which stays the node's tooltip and the name the
    // selection, the report plots and the export use); unset, the title is
    // the caption.
    TGetSeriesTitleForExportEvent OnGetSeriesCaption;

    // The colour legend before a series entry's caption: 24 x 16, one
    // 2-pixel line per series, 3 pixels apart, centred.
    static QImage LegendImage(const TChartSeriesList& Series);

private:
    QStandardItem* AddNode(QStandardItem* Parent, const QString& Caption, bool IsCategory);
    void ItemChanged(QStandardItem* Item);
    void TreeDoubleClicked(const QModelIndex& Index);
    // The node's check box without raising the handler's reaction.
    void SetChecked(QStandardItem* Node, bool Checked);
    // Categories from their children, bottom up.
    void UpdateCategoryStates();
    // The tick of one category from its children's ticks.
    static void UpdateCategoryState(QStandardItem* Category);
    void UpdateLegend(TvbkNodeAndSeries& Entry);
    void Changed();
    // Every entry shown or hidden as Shown says of its first series.
    void ShowEntries(const std::function<bool(const TvbkChartSeries& Master)>& Shown);
    void RemoveEntry(std::size_t Index);

    std::unique_ptr<QStandardItemModel> FModel;
    std::vector<std::unique_ptr<TvbkNodeAndSeries>> FNodeList;
    QPointer<QTreeView> FTreeView;
    QPointer<TvbkChart> FChart;
    // The legends made so far, by their colours (a run's thousands of
    // curves share a few dozen colours).
    std::map<std::vector<TColor>, QPixmap> FLegends;
    QStandardItem* FCurCat = nullptr;
    int FUpdating = 0;
};
