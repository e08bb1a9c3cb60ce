// The yearly summary of a calculation run written into a string grid: a
// caption column, then one column per system with its load fulfilment, its
// average performance ratio, the energies it delivered, its consumption by
// consumer, its water usage and its yearly savings against the reference
// system. Which rows exist depends on the features of the whole run (the
// flags), so that every column shares the one caption column; which figures
// a column shows depends on its system (heating figures for heat pumps,
// cooling figures for refrigeration systems). While it fills a column the
// builder collects an error line for every load fulfilment between 0 % and
// 99 %.
//
// One builder fills one column: the summary grid frame creates it, sets the
// flags, the grid, the reference and its index, calls FillSummary and reads
// ErrList. Nothing is kept between columns except what stands in the grid.
// Main thread only; nothing is raised: a figure that cannot be converted or
// formatted leaves its cell empty.
#pragma once

#include "Zav.Base.StringList.h"

#include <functional>
#include <string>
#include <vector>

class TvbkSortStringGrid;
class TvbkSystemResultsStoreList;
class TvbkYearCalculator;

class TvbkSummaryInfo {
public:
    TvbkSummaryInfo();
    ~TvbkSummaryInfo();
    TvbkSummaryInfo(const TvbkSummaryInfo&) = delete;
    TvbkSummaryInfo& operator=(const TvbkSummaryInfo&) = delete;

    // Fills the column of one system. Index 0 first clears the grid and
    // builds the caption column (with ShowSavings the savings rows); any
    // other index appends a column. The column filled is always the last,
    // so the systems are filled in index order. ErrList then holds this
    // column's error lines.
    void FillSummary(TvbkYearCalculator& SysCalc, int SysIdx, bool ShowSavings);

    // The target grid; not owned.
    TvbkSortStringGrid* SGSummary() const { return FSGSummary; }
    void SetSGSummary(TvbkSortStringGrid* Value) { FSGSummary = Value; }

    // The features of the run.
    bool HasFreeCoolingLT() const { return FHasFreeCoolingLT; }
    void SetHasFreeCoolingLT(bool Value) { FHasFreeCoolingLT = Value; }
    bool HasFreeCoolingMT() const { return FHasFreeCoolingMT; }
    void SetHasFreeCoolingMT(bool Value) { FHasFreeCoolingMT = Value; }
    bool HasGWCooling() const { return FHasGWCooling; }
    void SetHasGWCooling(bool Value) { FHasGWCooling = Value; }
    // Carried for the caller; no row depends on it.
    bool HasBackupBoilerLT() const { return FHasBackupBoilerLT; }
    void SetHasBackupBoilerLT(bool Value) { FHasBackupBoilerLT = Value; }
    bool HasBackupBoilerMT() const { return FHasBackupBoilerMT; }
    void SetHasBackupBoilerMT(bool Value) { FHasBackupBoilerMT = Value; }
    // Some system has two packs: the two-stage layout.
    bool HasTwoStage() const { return FHasTwoStage; }
    void SetHasTwoStage(bool Value) { FHasTwoStage = Value; }
    // Some system's LT discharge side has free cooling and heat recovery of
    // its own (stTwoOneStage, stTwoOneStageSubCool).
    bool HasTwoOneStage() const { return FHasTwoOneStage; }
    void SetHasTwoOneStage(bool Value) { FHasTwoOneStage = Value; }
    bool HasHeatRecovery() const { return FHasHeatRecovery; }
    void SetHasHeatRecovery(bool Value) { FHasHeatRecovery = Value; }
    bool HasWaterConsumption() const { return FHasWaterConsumption; }
    void SetHasWaterConsumption(bool Value) { FHasWaterConsumption = Value; }
    bool HasParallelComp() const { return FHasParallelComp; }
    void SetHasParallelComp(bool Value) { FHasParallelComp = Value; }

    // The error lines of the column just filled.
    const TvbkStringList& ErrList() const { return FErrList; }

    // The reference system's calculator (not owned) and its index.
    TvbkYearCalculator* RefSysCalc() const { return FRefSysCalc; }
    void SetRefSysCalc(TvbkYearCalculator* Value) { FRefSysCalc = Value; }
    int RefIdx() const { return FRefIdx; }
    void SetRefIdx(int Value) { FRefIdx = Value; }

private:
    // How a caption ends after its label.
    enum class TRowKind {
        Heading,        // the label alone, a custom fixed row; no value
        Bare,           // the label and ":" without indentation; no value
        Plain,          // ":"
        Perf,           // " [" performance-ratio unit "]:"
        Energy,         // " [" electric-energy unit "]:"
        Volume,         // " [" volume unit "]:"
        VolumePerYear,  // " [" volume unit "/" "year" "]:"
        Percent         // " [%]:"
    };
    // The text of a value cell; Error, when set, names the message of a
    // load fulfilment that falls short.
    using TCellRule = std::function<std::string(const char*& Error)>;
    struct TSummaryRow {
        std::string Label;  // the untranslated label
        TRowKind Kind;
        TCellRule Value;  // none for headings and bare rows
    };

    // A year total (J) and an hour count of the results store.
    using TTotal = double TvbkSystemResultsStoreList::*;
    using THours = int TvbkSystemResultsStoreList::*;
    // The share of the year's hours in which the demand was met (LT: only
    // for two-pack systems).
    TCellRule TimeFulfilment(bool LT, THours UnmetHours, const char* Error);
    // The share of the requirement delivered: heating for a heat pump,
    // cooling for a refrigeration system, each with its error message.
    TCellRule EnergyFulfilment(bool LT, TTotal QcDel, TTotal QcReq, const char* HeatingError, TTotal QeDel,
                               TTotal QeReq, const char* CoolingError);

    // The rows of the run's layout that are present, in grid order.
    std::vector<TSummaryRow> Layout(bool ShowSavings);
    void TwoStageLayout(std::vector<TSummaryRow>& Rows);
    void OneStageLayout(std::vector<TSummaryRow>& Rows);
    void WaterAndSavingsRows(std::vector<TSummaryRow>& Rows, bool ShowSavings);

    int NextRow();
    void SkipRow();
    void MarkHeaderRow();
    void BuildCaptions(bool ShowSavings);
    std::string Caption(const TSummaryRow& Row) const;

    std::string PctStr(double A, double B);
    std::string PctStrLT(double A, double B);
    void AddError(const char* Fmt);
    std::string PerfStr(double A, double B) const;
    std::string PerfStrLT(double A, double B) const;
    std::string EnergyStr(double X) const;
    std::string EnergyStrLT(double X) const;
    std::string VolumeStr(double X) const;

    // The column's system: two packs, a heating or a cooling requirement.
    bool TwoPack() const;
    bool IsHeatPump() const;
    bool IsRefrigeration() const;
    const TvbkSystemResultsStoreList& R() const;

    TvbkSortStringGrid* FSGSummary = nullptr;
    bool FHasFreeCoolingLT = false;
    bool FHasFreeCoolingMT = false;
    bool FHasGWCooling = false;
    bool FHasBackupBoilerLT = false;
    bool FHasBackupBoilerMT = false;
    bool FHasTwoStage = false;
    bool FHasTwoOneStage = false;
    bool FHasHeatRecovery = false;
    bool FHasWaterConsumption = false;
    bool FHasParallelComp = false;
    TvbkStringList FErrList;
    TvbkYearCalculator* FSysCalc = nullptr;
    TvbkYearCalculator* FRefSysCalc = nullptr;
    int FRefIdx = 0;
    int FSysIdx = 0;
    int FCurRow = 0;
    double FPctVal = -1.0;
    std::string FPctStr;
};
