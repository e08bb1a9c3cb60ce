// Shared by the summary tests: reading the summary grid by its captions and
// the unit system and number format every test starts from.
#pragma once

#include "CvbkGrids.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace summarytest {

// European units, COP and "." for the whole test; back to them afterwards.
class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        vbkSetUserDecimalSeparator('.');
    }
    void TearDown() override
    {
        SetEuropeanUnits();
        vbkSetUserDecimalSeparator('.');
    }
};

inline std::vector<std::string> Column(const TvbkStringGrid& Grid, int Col)
{
    std::vector<std::string> texts;
    for (int r = 0; r < Grid.RowCount(); ++r)
        texts.push_back(Grid.GetCells(Col, r));
    return texts;
}

// The first row captioned Caption below the first row captioned Heading
// (from the top when Heading is empty); raises when there is none.
inline int RowOf(const TvbkStringGrid& Grid, const std::string& Heading, const std::string& Caption)
{
    int r = 1;
    if (!Heading.empty()) {
        while (r < Grid.RowCount() && Grid.GetCells(0, r) != Heading)
            ++r;
        ++r;
    }
    for (; r < Grid.RowCount(); ++r)
        if (Grid.GetCells(0, r) == Caption)
            return r;
    throw std::runtime_error("no row \"" + Caption + "\" below \"" + Heading + "\"");
}

inline bool HasRow(const TvbkStringGrid& Grid, const std::string& Caption)
{
    for (int r = 1; r < Grid.RowCount(); ++r)
        if (Grid.GetCells(0, r) == Caption)
            return true;
    return false;
}

inline std::string Cell(const TvbkStringGrid& Grid, int Col, const std::string& Heading,
                        const std::string& Caption)
{
    return Grid.GetCells(Col, RowOf(Grid, Heading, Caption));
}

// The rows the grid draws as custom fixed rows, ascending.
inline std::vector<int> HeadingRows(const TvbkStringGrid& Grid)
{
    std::vector<int> rows;
    for (int r = 0; r < Grid.RowCount(); ++r)
        if (Grid.IsFixed(1, r))
            rows.push_back(r);
    return rows;
}

}  // namespace summarytest
