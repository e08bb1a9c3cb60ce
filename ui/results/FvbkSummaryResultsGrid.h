// The "Summary" page of the results: the yearly summary grid on the left
// (one column per system, built by TvbkSummaryInfo), a splitter, and beside
// it a read-only red memo with the load-fulfilment error lines of every
// system and the advice on warnings; below them the "Export" button, which
// exports the grid into a new spreadsheet workbook.
//
// The main window drives one instance through a run: Clear before it,
// InitSimulation with the systems to calculate, SetReferenceSystem once the
// reference has run, FillSummary per system in run order, then
// DoneSimulation and ProcessWarnings. The report reads HasWarnings and
// WarnList afterwards. Main thread only.
#pragma once

#include "Zav.Base.StringList.h"

#include <QWidget>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TvbkPackSystem;
class TvbkPanel;
class TvbkSortStringGrid;
class TvbkYearCalculator;

class TFrameSummaryResultsGrid : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSummaryResultsGrid(QWidget* AOwner = nullptr);
    ~TFrameSummaryResultsGrid() override;

    // The run's feature flags from the systems about to be calculated; the
    // reference stays as it was.
    void InitSimulation(const std::vector<TvbkPackSystem*>& SysList);
    // The reference system's calculator (kept alive by the caller until the
    // run ends) and its index in the run.
    void SetReferenceSystem(TvbkYearCalculator* SysCalc, int SysIdx);
    // Fills the system's column (fitted and aligned as DoneSimulation does)
    // and adds its error lines to the memo: four spaces and the system's
    // name, each line behind eight spaces, then an empty line.
    void FillSummary(TvbkYearCalculator& SysCalc, int SysIdx, bool ShowSavings);
    // Fits the columns to their texts, aligns captions left and values
    // right and makes the grid as wide as its columns, so the memo takes
    // the rest.
    void DoneSimulation();
    // Completes the memo. With error lines: "Warnings:" first and the advice
    // to increase capacity last; WarnText becomes the memo's text (each line
    // followed by "\n") and the result is true; then, when HasWarn (the run
    // gave calculation warnings), the pointer to the "Warnings" tab. Without
    // error lines only that pointer is added (when HasWarn), WarnText stays
    // and the result is false.
    bool ProcessWarnings(bool HasWarn, std::string& WarnText);
    // True when the memo holds warning lines other than the pointers to the
    // "Warnings" tab; WarnList then holds the memo's lines without them.
    bool HasWarnings();
    const TvbkStringList& WarnList() const { return FWarnList; }
    // Empties memo and grid.
    void Clear();

    // The memo's lines.
    std::vector<std::string> MemoLines() const;

    TvbkPanel* Panel11;
    TvbkSortStringGrid* SGSummary;
    QSplitter* Splitter5;
    TvbkPanel* PanelWarnings;
    QPlainTextEdit* MemoWarnings;
    TvbkPanel* Panel14;
    QPushButton* BtnExportSummary;

private:
    // The translation, the result-table colours and the memo's font.
    void Loaded();
    // What DoneSimulation does, after every filled column too.
    void FitColumns();
    void BtnExportSummaryClick();
    void SetMemoLines(const std::vector<std::string>& Lines);
    void AddMemoLine(const std::string& Line);

    bool FHasTwoStage = false;
    bool FHasTwoOneStage = false;
    bool FHasHeatRecovery = false;
    bool FHasFreeCoolingMT = false;
    bool FHasFreeCoolingLT = false;
    bool FHasBackupBoilerMT = false;
    bool FHasBackupBoilerLT = false;
    bool FHasGWCooling = false;
    bool FHasParallelComp = false;
    bool FHasWaterConsumption = false;
    int FRefIdx = 0;
    TvbkYearCalculator* FRefSysCalc = nullptr;
    TvbkStringList FWarnList;
};
