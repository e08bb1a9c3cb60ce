// Helpers of the profile editor tests: events settled and a table value
// typed like a user.
#pragma once

#include "CvbkItemGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace profiletest {

inline void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Types a number into a table cell: a click opens the cell's editor, the
// keys type over it and Enter commits it.
inline void TypeIntoCell(TvbkItemGrid* Grid, int ACol, int ARow, const QString& Text)
{
    QTest::mouseClick(Grid->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, Grid->CellRect(ACol, ARow).center());
    Settle();
    ASSERT_EQ(Grid->OpenEditor(), Grid->FloatEdit());
    Grid->FloatEdit()->selectAll();
    QTest::keyClicks(Grid->FloatEdit(), Text);
    QTest::keyClick(Grid->FloatEdit(), Qt::Key_Return);
    Settle();
}

}  // namespace profiletest
