// The "Table" page of the results: the monthly electric energy of every
// system of a run, one group of columns per system (compressor, auxiliary
// heater, fans and pumps, total; the system's name merged over them), one
// row per month, then a "Total" and an "Average" row. The main window hands
// each system's year calculator over after its year (FillTable), which
// copies the month figures; DoneSimulation lays the table out. "Export"
// writes the grid into a new spreadsheet workbook. Main thread only.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QPushButton;
class TvbkPackSystem;
class TvbkPanel;
class TvbkSortStringGrid;
class TvbkSystemResultsStoreList;
class TvbkYearCalculator;

// One system's month figures (J), months 1..12 at index 1..12.
class TSystemMonthResultsData {
public:
    explicit TSystemMonthResultsData(const TvbkPackSystem& ASystem) : FSystem(ASystem) {}

    const TvbkPackSystem& System() const { return FSystem; }
    std::array<double, 13> WCompSeries{};
    std::array<double, 13> WAddSeries{};
    std::array<double, 13> WAuxSeries{};
    int FirstMonth = 1;
    // Above 12 when the calculation went on into the next year; below
    // FirstMonth when it completed no month.
    int LastMonth = 0;

private:
    const TvbkPackSystem& FSystem;
};

class TFrameMonthResultsTable : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMonthResultsTable(QWidget* AOwner = nullptr);
    ~TFrameMonthResultsTable() override;

    // Forgets the figures of the last run.
    void InitSimulation();
    // Copies the month figures of one system into place SysIdx (the list
    // grows as far as needed, whatever order the systems come in).
    void FillTable(TvbkYearCalculator& SysCalc, int SysIdx);
    // The same from a system and its results (a run from any first month).
    void FillTable(const TvbkPackSystem& System, const TvbkSystemResultsStoreList& Results, int SysIdx);
    // Puts figures into place SysIdx the same way.
    void SetTableData(int SysIdx, std::unique_ptr<TSystemMonthResultsData> Data);
    // Builds the table from the figures, in index order; empty places are
    // skipped.
    void DoneSimulation();
    // Empties the grid: no texts, no merged cells, 2 columns, "Month" in
    // cell (0, 1).
    void Clear();

    // The figures of place Index; nullptr for an empty place.
    const TSystemMonthResultsData* TableData(int Index) const;
    int TableDataCount() const { return static_cast<int>(FTableData.size()); }

    TvbkSortStringGrid* SGMonth;
    TvbkPanel* Panel5;
    QPushButton* BtnExportTable;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Loaded();
    void BtnExportTableClick();

    std::vector<std::unique_ptr<TSystemMonthResultsData>> FTableData;
};
