/*
 * Adds sorting to the string grid: a click in the fixed rows or a direct call leads to Sort, which
 * lets OnColumnSort adjust the settings before the rows are compared.
 */
#include "CvbkSortStringGrid.h"

#include <QMouseEvent>

void TvbkSortStringGrid::Sort(int ACol)
{
    if (OnColumnSort)
        OnColumnSort(this, ACol, FSortType, FSortDirection);
    SortGridRows(*this, FixedRows(), RowCount() - 1, ACol, FSortType, FSortDirection, CustomCompareFunc);
    if (OnColumnSorted)
        OnColumnSorted(this);
}

int TvbkSortStringGrid::GetTotalColWidth() const
{
    int total = 0;
    for (int c = 0; c < ColCount(); ++c)
        total += GetColWidths(c);
    return total;
}

void TvbkSortStringGrid::DoMouseDown(QMouseEvent* Event)
{
    // With one fixed column, a click in column 0 sorts only when FSortOnFixedCol is set.
    if (FSortOnColumnClick && FixedRows() > 0) {
        const QPoint pos = Event->position().toPoint();
        const TvbkGridCoord cell = MouseCoord(pos.x(), pos.y());
        if (cell.X >= 0 && cell.Y >= 0 && cell.X < ColCount() && cell.Y <= FixedRows() - 1 &&
            (cell.X > FixedCols() - 1 || FSortOnFixedCol))
            Sort(cell.X);
    }
    TvbkStringGrid::DoMouseDown(Event);
}
