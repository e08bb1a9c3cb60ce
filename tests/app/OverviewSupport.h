// Helpers of the systems-overview tests: systems built in code with
// simple-model compressors of known names, a project of them, the overview
// built on a grid of its own, and the rows of a grid read back by label.
#pragma once

#include "CvbkSortStringGrid.h"
#include "UQuelvorOverview.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace overviewtest {

// A test in European units with the standard values of packs and
// compressors set up.
class TOverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStdValues();
        InitStandardDimValues();
    }
    void TearDown() override { SetEuropeanUnits(); }
};

// A compressor named Name ("<Name>, <R-number>, 50Hz" in the tables):
// R404A sized at -10/40 degC, or R744 at -10 degC and 90 bar.
inline std::unique_ptr<TvbkCompressorModel> Compressor(const std::string& Name, bool Transcritical = false)
{
    TvbkCompressorPolynomial poly;
    if (Transcritical)
        poly.AutoCompressor(Name, ctReciprocating, "R744", true, 263.15, 0.0, 90e5, 10000.0, 50.0, false);
    else
        poly.AutoCompressor(Name, ctScroll, "R404A", false, 263.15, 313.15, 0.0, 10000.0, 50.0, false);
    poly.SetManufacturer("Testmaker");
    auto model = std::make_unique<TvbkCompressorModel>();
    model->SetCompressorPoly(poly);
    return model;
}

// A hidden generated compressor with the simple model's two efficiencies.
inline std::unique_ptr<TvbkCompressorModel> GenericCompressor(double EtaIs, double EtaVol,
                                                              const std::string& RNumber = "R404A")
{
    TvbkCompressorPolynomial poly;
    poly.AutoCompressor("Generic", ctReciprocating, RNumber, false, 263.15, 313.15, 0.0, 10000.0, 50.0, true);
    poly.SetEtaIsSimple(EtaIs);
    poly.SetEtaVolSimple(EtaVol);
    auto model = std::make_unique<TvbkCompressorModel>();
    model->SetCompressorPoly(poly);
    return model;
}

// Adds N compressors "<Prefix> 1" .. "<Prefix> N" and sets the pack's
// dimensioning capacities (W).
inline void AddCompressors(TvbkCompressorPackModel& Pack, int N, const std::string& Prefix, double Qe = 40000.0,
                           double Qc = 52000.0, bool Transcritical = false)
{
    for (int i = 1; i <= N; ++i)
        Pack.AddCompressor(Compressor(Prefix + " " + std::to_string(i), Transcritical));
    Pack.SetDimensioningQe(Qe);
    Pack.SetDimensioningQc(Qc);
}

// The systems of a project, every one a column in list order.
struct TProject {
    TvbkPackSystemList Systems;
    TvbkSortStringGrid Grid;

    TvbkPackSystem& Add(const std::string& Name, TvbkSystemType Type)
    {
        auto system = std::make_unique<TvbkPackSystem>();
        system->SetSystemName(Name);
        system->SetSystemType(Type);
        if (Systems.Count() == 0)
            system->SetReferenceSystem(true);
        return Systems.Items(Systems.Add(std::move(system)));
    }
    std::vector<TvbkPackSystem*> Columns() const
    {
        std::vector<TvbkPackSystem*> columns;
        for (int i = 0; i < Systems.Count(); ++i)
            columns.push_back(&Systems.Items(i));
        return columns;
    }
    const TvbkPackSystem* Reference() const
    {
        for (int i = 0; i < Systems.Count(); ++i)
            if (Systems.Items(i).ReferenceSystem())
                return &Systems.Items(i);
        return nullptr;
    }
    TvbkStringGrid& Build()
    {
        TvbkSystemsOverview(Grid).UpdateOverview(Systems, Columns(), Reference());
        return Grid;
    }
};

// Column 0 of every row below the fixed rows.
inline std::vector<std::string> Labels(const TvbkStringGrid& G)
{
    std::vector<std::string> labels;
    for (int r = 2; r < G.RowCount(); ++r)
        labels.push_back(G.GetCells(0, r));
    return labels;
}

// The first row at or after From whose label is Label; -1 when none.
inline int RowOf(const TvbkStringGrid& G, const std::string& Label, int From = 0)
{
    for (int r = From; r < G.RowCount(); ++r)
        if (G.GetCells(0, r) == Label)
            return r;
    return -1;
}

// A group header: a label without leading blank below the fixed rows.
inline bool IsHeader(const std::string& Label)
{
    return !Label.empty() && Label[0] != ' ';
}

// The labels of the group headed Header, header included.
inline std::vector<std::string> Group(const TvbkStringGrid& G, const std::string& Header)
{
    std::vector<std::string> rows;
    const int header = RowOf(G, Header);
    if (header < 0)
        return rows;
    rows.push_back(Header);
    for (int r = header + 1; r < G.RowCount() && !IsHeader(G.GetCells(0, r)); ++r)
        rows.push_back(G.GetCells(0, r));
    return rows;
}

// The data row label as the overview writes it.
inline std::string DataLabel(const std::string& Caption, const std::string& Unit = "-")
{
    return "     " + Caption + " [" + Unit + "]";
}

// The cells of column Col in the rows from First to Last (inclusive).
inline std::vector<std::string> Cells(const TvbkStringGrid& G, int Col, int First, int Last)
{
    std::vector<std::string> cells;
    for (int r = First; r <= Last; ++r)
        cells.push_back(G.GetCells(Col, r));
    return cells;
}

}  // namespace overviewtest
