/*
 * Keeps a copy of each system's monthly energies and turns the copies into one grid when the run
 * is over. InitSimulation empties the list, FillTable or SetTableData puts one entry at each
 * system's index, and DoneSimulation clears and rebuilds the grid from the list. The figures stay
 * in joules until a cell is written, so the display unit is the one in force at layout time. An
 * entry refers to its system rather than copying it, so the systems must still exist when
 * DoneSimulation reads their names and equipment.
 */
#include "FvbkMonthResultsTable.h"

#include "CvbkGrids.h"
#include "CvbkPanel.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// An energy (J) in the display unit with one decimal; empty when it does
// not convert.
std::string EnergyText(double Joule)
{
    const double value = ElectricEnergyFromSI(Joule);
    if (value == UnitConvFailValue || !std::isfinite(value))
        return {};
    return vbkFormatNumber(value, 1);
}

// The month of the year of month k of a run (k above 12 in the next year).
int MonthOf(int K)
{
    // Month 14 gives 2. Only one year is taken off, so 25 would give 13, which the callers catch
    // with their own range checks.
    return K > 12 ? K - 12 : K;
}

}  // namespace

TFrameMonthResultsTable::TFrameMonthResultsTable(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrameMonthResultsTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SGMonth = new TvbkSortStringGrid(this);
    SGMonth->setObjectName(QStringLiteral("SGMonth"));
    SGMonth->SetBorderStyle(bsNone);
    SGMonth->SetFlat(true);
    SGMonth->SetGradientEndColor(clBtnFace);
    SGMonth->SetSortType(cstText);
    SGMonth->SetSortOnColumnClick(false);
    SGMonth->SetSortOnFixedCol(false);
    SGMonth->SetSortDirection(sdAscending);
    SGMonth->SetColCount(2);
    // Row 0 holds the system names and row 1 the column captions; months start at row 2.
    SGMonth->SetFixedRows(2);
    layout->addWidget(SGMonth, 1);
    Panel5 = new TvbkPanel(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedHeight(32);
    BtnExportTable = new QPushButton(Panel5);
    BtnExportTable->setObjectName(QStringLiteral("BtnExportTable"));
    BtnExportTable->setFixedSize(121, 25);
    layout->addWidget(Panel5);
    connect(BtnExportTable, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnExportTableClick(); }));
    Loaded();
}

TFrameMonthResultsTable::~TFrameMonthResultsTable() = default;

void TFrameMonthResultsTable::Loaded()
{
    SetGridColors(*SGMonth);
    BtnExportTable->setText(vbkTranslate("Export"));
    // Sets up the empty grid with its "Month" caption, so the page is presentable before the first
    // run.
    Clear();
}

void TFrameMonthResultsTable::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::resizeEvent(Event);
        // Anchored to the top right of its panel.
        BtnExportTable->move(Panel5->width() - BtnExportTable->width() - 5, 4);
    });
}

const TSystemMonthResultsData* TFrameMonthResultsTable::TableData(int Index) const
{
    if (Index < 0 || Index >= TableDataCount())
        return nullptr;
    return FTableData[static_cast<std::size_t>(Index)].get();
}

void TFrameMonthResultsTable::InitSimulation()
{
    FTableData.clear();
}

void TFrameMonthResultsTable::FillTable(TvbkYearCalculator& SysCalc, int SysIdx)
{
    FillTable(SysCalc.System(), SysCalc.SysResults(), SysIdx);
}

void TFrameMonthResultsTable::FillTable(const TvbkPackSystem& System, const TvbkSystemResultsStoreList& Results,
                                        int SysIdx)
{
    auto d = std::make_unique<TSystemMonthResultsData>(System);
    d->FirstMonth = Results.FirstMonth();
    d->LastMonth = Results.LastMonth();
    // The LT stage counts only for a system with one (its parallel
    // compressors never).
    const TvbkMonthResult noStage;
    // A default-constructed result stands in for the missing LT stage, so MonthEnergies is called
    // the same way for systems with and without one.
    const TvbkMonthResult& lt = Results.HasLT() ? Results.MonthResultLT() : noStage;
    // A run over months 10 to 15 fills the indexes 10, 11, 12, 1, 2 and 3. When LastMonth lies
    // below FirstMonth nothing is copied and the arrays stay zero.
    for (int k = d->FirstMonth; k <= d->LastMonth; ++k) {
        const int m = MonthOf(k);
        if (m < 1 || m > 12)
            continue;
        const auto i = static_cast<std::size_t>(m);
        const TvbkMonthEnergies e = MonthEnergies(Results.MonthResult(), lt, m);
        d->WCompSeries[i] = e.Compressor;
        d->WAddSeries[i] = e.FansAndPumps;
        d->WAuxSeries[i] = e.AuxiliaryHeater;
    }
    // An entry is stored even when no month was completed; DoneSimulation then shows the system
    // with dashes as averages.
    SetTableData(SysIdx, std::move(d));
}

void TFrameMonthResultsTable::SetTableData(int SysIdx, std::unique_ptr<TSystemMonthResultsData> Data)
{
    // A negative index is ignored, and the figures handed over are freed.
    if (SysIdx < 0)
        return;
    // Growing the list leaves null entries in between: index 2 in an empty list gives three
    // places, the first two empty until their systems arrive.
    if (static_cast<std::size_t>(SysIdx) >= FTableData.size())
        FTableData.resize(static_cast<std::size_t>(SysIdx) + 1);
    FTableData[static_cast<std::size_t>(SysIdx)] = std::move(Data);
}

void TFrameMonthResultsTable::Clear()
{
    SGMonth->Clear();
    SGMonth->ClearMerged();
    SGMonth->ClearAlign();
    SGMonth->ClearFixed();
    SGMonth->SetColCount(2);
    SGMonth->SetCells(0, 1, Tr("Month"));
    SGMonth->InvalidateGrid();
}

// Lays the systems out from left to right. col is the first column of the current group and moves
// on by the group's width w, while the rows below the two captions are the months followed by the
// total and the average.
void TFrameMonthResultsTable::DoneSimulation()
{
    Clear();
    TvbkSortStringGrid& grid = *SGMonth;
    const std::string unit = " [" + ElectricEnergyUnitStr() + "]";
    int col = 1;
    int averageRow = 3;
    // Makes room before any cell is written; two caption rows, twelve months and two summary rows
    // need 16. The surplus is cut off at the end.
    grid.SetRowCount(std::max(grid.RowCount(), 40));
    for (const auto& entry : FTableData) {
        if (!entry)
            continue;
        const TSystemMonthResultsData& d = *entry;
        const TvbkPackSystem& system = d.System();
        grid.SetCells(col, 0, system.SystemName());
        const bool hasAux = system.BackupHeaterInfo().Enabled();
        const bool hasComp = system.SystemType() != stBoiler;
        // With compressor and auxiliary heater a group starting at column 5 uses 5 for the
        // compressor, 6 for the heater, 7 for fans and pumps and 8 for the total, and the next
        // group starts at 9. A column number of -1 marks a part the system does not have.
        const int w = hasComp && hasAux ? 4 : 3;
        const int compCol = hasComp ? col : -1;
        const int auxCol = hasAux ? (hasComp ? col + 1 : col) : -1;
        const int addCol = col + w - 2;
        const int totCol = col + w - 1;
        grid.SetColCount(std::max(grid.ColCount(), col + w));
        grid.MergeCells(GridRect(col, 0, col + w - 1, 0));
        if (compCol >= 0)
            grid.SetCells(compCol, 1, Tr("Compressor") + unit);
        if (auxCol >= 0)
            grid.SetCells(auxCol, 1, Tr("Auxiliary heater") + unit);
        grid.SetCells(addCol, 1, Tr("Fans and Pumps") + unit);
        grid.SetCells(totCol, 1, Tr("Total") + unit);

        int row = 2;
        for (int k = d.FirstMonth; k <= d.LastMonth; ++k, ++row) {
            const int m = MonthOf(k);
            // Index 0 is the spare slot that FillTable never fills, so a month outside 1 to 12
            // reads zero instead of running past the array.
            const auto i = static_cast<std::size_t>(m >= 1 && m <= 12 ? m : 0);
            grid.SetCells(0, row, UpperFirstChar(LongMonthName(m)));
            if (compCol >= 0)
                grid.SetCells(compCol, row, EnergyText(d.WCompSeries[i]));
            if (auxCol >= 0)
                grid.SetCells(auxCol, row, EnergyText(d.WAuxSeries[i]));
            grid.SetCells(addCol, row, EnergyText(d.WAddSeries[i]));
            grid.SetCells(totCol, row, EnergyText(d.WCompSeries[i] + d.WAddSeries[i] + d.WAuxSeries[i]));
        }
        // The number of month rows written: months 10 to 15 end with row at 8, which gives 6.
        const int n = row - 2;
        double comp = 0.0, aux = 0.0, add = 0.0;
        // Adds up the unrounded joules rather than the cell texts, so the total can differ in the
        // last digit from the sum of the rounded months. Months outside the run add zero.
        for (std::size_t m = 1; m <= 12; ++m) {
            comp += d.WCompSeries[m];
            aux += d.WAuxSeries[m];
            add += d.WAddSeries[m];
        }
        grid.SetCells(0, row, Tr("Total"));
        if (compCol >= 0)
            grid.SetCells(compCol, row, EnergyText(comp));
        if (auxCol >= 0)
            grid.SetCells(auxCol, row, EnergyText(aux));
        grid.SetCells(addCol, row, EnergyText(add));
        grid.SetCells(totCol, row, EnergyText(comp + aux + add));
        grid.AddFixedCell(totCol, row);
        ++row;
        grid.SetCells(0, row, Tr("Average"));
        // No month was completed, so an average would divide by zero.
        if (n == 0) {
            for (int c = col; c < col + w; ++c)
                grid.SetCells(c, row, "-");
        } else {
            if (compCol >= 0)
                grid.SetCells(compCol, row, EnergyText(comp / n));
            if (auxCol >= 0)
                grid.SetCells(auxCol, row, EnergyText(aux / n));
            grid.SetCells(addCol, row, EnergyText(add / n));
            grid.SetCells(totCol, row, EnergyText((comp + aux + add) / n));
        }
        averageRow = row;
        col += w;
    }
    // Not a single system was laid out. The grid then keeps three rows, the two fixed ones and an
    // empty one below them.
    if (col == 1)
        averageRow = 1;
    grid.SetRowCount(std::max(averageRow + 1, 3));
    grid.SetFixedRows(2);
    for (int c = 0; c < grid.ColCount(); ++c) {
        grid.ColumnAlign().Add(c == 0 ? "0" : "1");
        grid.FixedColumnAlign().Add(c == 0 ? "0" : "1");
    }
    // Comes last because the widths depend on the texts written above.
    AutoSizeGridColumns(grid, false);
    grid.InvalidateGrid();
}

void TFrameMonthResultsTable::BtnExportTableClick()
{
    ExportGridToExcel(*SGMonth, true, nullptr);
}
