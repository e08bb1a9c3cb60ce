// The result page of one system's rating points: a grid whose column 0
// holds the row captions with their units and whose column k (k >= 1)
// holds the results of rating point k - 1. Row 0 carries the caption of the
// update buttons; the sections follow, each a header row (a custom fixed
// row, drawn like a fixed cell) and its value rows. Which rows a page has
// follows the system's layout (two-stage or single-stage) and the flags of
// its result list.
//
// BuildResultPage writes the captions and DoFillResults the values; both
// walk the one row list of the layout, so a caption and its value always
// share a row. Values are shown in the current display units (the thread's
// unit system) in the table number form; a value that does not convert or
// format leaves its cell empty. DoFillResults also stores each rating
// point's saving against the reference (DE) in the result.
//
// The builder writes a grid it is given and keeps its own row cursor; it
// neither owns the grid nor the list. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TRPResult;
class TRPResultList;
class TvbkSortStringGrid;

// The title of a system's page: the system's name, for the reference
// system followed by " (reference)".
std::string RPPageTitle(const TRPResultList& List);

// A page's rows as BuildResultPage and DoFillResults walk them, taken
// without a grid and without working out a value.
struct TRPPageShape {
    // The grid's row count after BuildResultPage (row 0 included).
    std::int32_t RowCount = 0;
    // Row by row from row 1: the caption, untranslated and without its
    // unit, and whether the row is a header (a custom fixed row).
    std::vector<const char*> Captions;
    std::vector<bool> Headers;
    // For each rating point, the rows its values go to, in order.
    std::vector<std::vector<std::int32_t>> ValueRows;
};

class TRPResultPage {
public:
    // RefTotList: the reference system's total power per rating point.
    // ShowSavings: the savings rows are filled.
    TRPResultPage(TvbkSortStringGrid& Grid, TRPResultList& List, const std::vector<double>& RefTotList,
                  bool ShowSavings);

    // The page's title (RPPageTitle).
    std::string PageTitle() const { return RPPageTitle(FRPResultList); }
    // Clears the grid and writes row 0 and the caption column; the grid
    // gets one column per rating point besides the captions and as many
    // rows as written.
    void BuildResultPage();
    // Writes the values of every rating point.
    void DoFillResults();

    // The row cursor: NextRow gives the current row and moves on,
    // MarkFixedRow registers the row just given as a custom fixed row,
    // SkipRow moves on without writing.
    std::int32_t NextRow();
    void MarkFixedRow();
    void SkipRow();
    std::int32_t CurRow() const { return FCurRow; }
    // How many value cells DoFillResults wrote into each column (index 0:
    // the first rating point).
    const std::vector<std::int32_t>& WrittenCells() const { return FWritten; }
    // The rows the two walks would write for the list as it is now; the
    // grid and the results are left alone. Into keeps its capacity, so a
    // caller that walks many flag settings allocates once.
    void Shape(TRPPageShape& Into) const;
    TRPPageShape Shape() const
    {
        TRPPageShape shape;
        Shape(shape);
        return shape;
    }

    // The cell texts: x in SI converted into the display unit, in the
    // table number form; empty when the conversion fails or the value is no
    // finite number.
    std::string FormatCoolingCapacity(double X, std::int32_t Digits) const;
    std::string FormatHeatingCapacity(double X) const;
    std::string FormatHeatingCapacity(double X, std::int32_t Digits) const;
    std::string FormatPower(double X, std::int32_t Digits) const;
    std::string FormatTemperature(double X) const;
    std::string FormatTemperatureDiff(double X) const;
    std::string FormatPressure(double X) const;
    std::string FormatMassFlow(double X) const;
    // Unconverted, 2 decimals.
    std::string FormatNumber(double X) const;
    // A / C in per cent with 1 decimal and "%"; "-" for a denominator of
    // zero.
    std::string FormatPct(double A, double C) const;
    // The performance ratio A / C in the COP or EER choice of the unit
    // system: above 50 (COP) or 170 (EER) "> " and the limit; "-" for 0 / 0.
    std::string FormatCOP(double A, double C) const;
    // The LT forms: empty for a system without an LT pack.
    std::string FormatCoolingCapacityLT(double X, std::int32_t Digits) const;
    std::string FormatHeatingCapacityLT(double X) const;
    std::string FormatPowerLT(double X, std::int32_t Digits) const;
    std::string FormatTemperatureLT(double X) const;
    std::string FormatNumberLT(double X) const;
    std::string FormatPctLT(double A, double C) const;
    std::string FormatCOPLT(double A, double C) const;

private:
    // How a caption reads: a header alone; a value with the unit label
    // Unit; a percentage; a dimensionless value; a fulfilment (its caption
    // ends in " [%]" itself).
    enum class TForm : std::uint8_t { Header, Unit, Percent, Dimensionless, Fulfilment };
    // The value of rating point Index (its result R).
    using TValue = std::function<std::string(TRPResult& R, std::int32_t Index)>;
    // The label of a row's unit, asked when the caption is written.
    using TUnit = std::string (*)();
    struct TRow {
        const char* Caption;  // untranslated
        TForm Form;
        TUnit Unit;
        TValue Value;
    };
    class TRows;

    // The rows of the list's layout, in page order; ShapeOnly leaves out
    // the units and the values.
    std::vector<TRow> Layout(bool ShapeOnly = false) const;
    void Layout(std::vector<TRow>& Into, bool ShapeOnly) const;
    // The two walks: the caption walk gives every row of the layout its
    // row; the value walk skips the headers and gives each value row its
    // row. Both start at row 1 and leave the cursor after the last row.
    template <class TVisit>
    void WalkCaptions(const std::vector<TRow>& Rows, TVisit&& Visit);
    template <class TVisit>
    void WalkValues(const std::vector<TRow>& Rows, TVisit&& Visit);
    void TwoStageLayout(TRows& Rows) const;
    void SingleStageLayout(TRows& Rows) const;
    void SavingsRows(TRows& Rows) const;
    // The ejector's rows and the pinch of an advanced condenser or gas
    // cooler, last on both layouts.
    void EjectorAndPinchRows(TRows& Rows) const;
    std::string Caption(const TRow& Row) const;
    bool TwoPack() const;
    // The text of a savings row (the power saved, or its share of the
    // reference's power); stores the saving in R.
    std::string SavingsText(TRPResult& R, std::int32_t Index, bool Percent) const;
    // The heat-pump set (with the boiler): the system serves a heating load.
    bool Heating() const;

    TvbkSortStringGrid& FSGResultGrid;
    TRPResultList& FRPResultList;
    const std::vector<double>& FRefTotList;
    bool FShowSavings;
    std::int32_t FCurRow = 1;
    std::vector<std::int32_t> FWritten;
    // The rows of the last Shape, kept for their capacity.
    mutable std::vector<TRow> FShapeRows;
};
