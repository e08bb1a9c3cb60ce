// The "Warnings" page of the results (and of the rating points): the
// calculation warnings of every system as a tree, one node per system,
// under it one node per kind of warning and, for a yearly calculation, one
// node per month with a leaf per warned hour ("Monday 01/01 7:00"); for
// rating points the leaves are the points ("Rating point: 1"). Kind and
// month nodes count their children in brackets. A leaf shows the warning's
// text lines in the memo beside the tree; for an operating point outside a
// compressor's application envelope a plot below the memo shows the
// envelope (red) and the point (a blue cross).
//
// The leaves hold the frame's own copies of the warnings, so they stay
// valid after the calculators are freed. Main thread only.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseSystemCalculator;
class TvbkCalcWarning;
class TvbkPanel;
class TvbkPlot;

class TFrameWarningResultsTree : public QWidget {
    Q_OBJECT
public:
    explicit TFrameWarningResultsTree(QWidget* AOwner = nullptr);
    ~TFrameWarningResultsTree() override;

    // Clear.
    void InitSimulation();
    // Adds the system's warnings (sorted in the calculator's list by kind
    // and time) to the tree; true when it had any. SysIdx is not used.
    bool AddWarnings(TBaseSystemCalculator& SysCalc, int SysIdx, bool RatingPoints);
    // Nothing to do after a run.
    void DoneSimulation() {}
    // Empties the tree and the copies.
    void Clear();

    // The warning of a node (nullptr for system, kind and month nodes) and
    // the number of children added under it.
    static const TvbkCalcWarning* NodeWarning(const QTreeWidgetItem* Node);
    static int NodeCount(const QTreeWidgetItem* Node);
    int WarningCopyCount() const { return static_cast<int>(FWarningCopy.size()); }

    TvbkPanel* Panel4;
    TvbkPanel* Panel15;
    QLabel* Label7;
    QTreeWidget* TVWarnings;
    QSplitter* Splitter2;
    TvbkPanel* PanelInfo;
    QPlainTextEdit* MemoInfo;
    TvbkPlot* Plot;

private:
    void Loaded();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* Parent, const QString& Text, const TvbkCalcWarning* Warning);
    void TVWarningsChange(QTreeWidgetItem* Node);
    void DrawEnvelope(const TvbkCalcWarning& Warning);

    std::vector<std::unique_ptr<TvbkCalcWarning>> FWarningCopy;
};
