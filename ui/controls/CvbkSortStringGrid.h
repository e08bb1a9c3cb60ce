// The string grid that the forms place for their tables: the body rows sort
// by one column on demand or by a click on a fixed-row cell of that column.
#pragma once

#include "CvbkGrids.h"
#include "vbkGridUtil.h"

#include <functional>

// SortType and SortDirection are the grid's own settings: a handler that
// changes them changes this and every later sort.
using TColumnSortEvent =
    std::function<void(QObject* Sender, int Col, TColSortType& SortType, TSortDirection& SortDirection)>;

class TvbkSortStringGrid : public TvbkStringGrid {
    Q_OBJECT
public:
    explicit TvbkSortStringGrid(QWidget* AOwner = nullptr) : TvbkStringGrid(AOwner) {}

    // Sorts the body rows on column ACol with the current settings.
    void Sort(int ACol);
    // The sum of the column widths, grid lines not counted.
    int GetTotalColWidth() const;
    int TotalColWidth() const { return GetTotalColWidth(); }

    bool SortOnColumnClick() const { return FSortOnColumnClick; }
    void SetSortOnColumnClick(bool Value) { FSortOnColumnClick = Value; }
    TColSortType SortType() const { return FSortType; }
    void SetSortType(TColSortType Value) { FSortType = Value; }
    bool SortOnFixedCol() const { return FSortOnFixedCol; }
    void SetSortOnFixedCol(bool Value) { FSortOnFixedCol = Value; }
    TSortDirection SortDirection() const { return FSortDirection; }
    void SetSortDirection(TSortDirection Value) { FSortDirection = Value; }

    TColumnSortEvent OnColumnSort;
    // The comparison of cstCustom; every pair is equal without one.
    TCustomCompareFunc CustomCompareFunc = nullptr;
    TNotifyEvent OnColumnSorted;

protected:
    void DoMouseDown(QMouseEvent* Event) override;

private:
    bool FSortOnColumnClick = false;
    TColSortType FSortType = cstText;
    bool FSortOnFixedCol = false;
    TSortDirection FSortDirection = sdAscending;
};
