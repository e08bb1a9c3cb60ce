// The systems overview grid: the row conventions, the presence tests of the
// two layouts, the group order with its shared start rows, and the
// configuration group. The suction- and discharge-side groups are written
// from their row tables (UQuelvorOverview.Sides.cpp).
#include "UQuelvorOverview.h"

#include "CvbkGrids.h"
#include "MQuelvor.h"
#include "UvbkPlatformCanvas.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <algorithm>

namespace {

std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// The short label of the current display unit of a quantity.
TConvType UnitOf(TUnitQuantity Quantity)
{
    return CurrentUnit(Quantity);
}

// None, like a value outside the enumerators, leaves the switch and yields the dash that the grid
// uses for a value that does not apply.
std::string BoilerTypeText(TBackupBoilerType Type)
{
    switch (Type) {
    case TBackupBoilerType::Electric:
        return Tr("Electric boiler");
    case TBackupBoilerType::Gas:
        return Tr("Gas boiler");
    case TBackupBoilerType::Liquid:
        return Tr("Liquid fuel/oil boiler");
    case TBackupBoilerType::Solid:
        return Tr("Solid fuel/wood boiler");
    case TBackupBoilerType::None:
        break;
    }
    return "-";
}

// The test decides whether a system's LT pack counts. A system that fails it still gets its LT
// cells when the LT group is drawn, but the compressor rows of that group then show dashes.
bool IsTwoPack(const TvbkPackSystem& System)
{
    return TwoPackSystemTypes.Contains(System.SystemType());
}

}  // namespace

TvbkSystemsOverview::TvbkSystemsOverview(TvbkStringGrid& AGrid) : FGrid(AGrid) {}

// The number is formatted twice at most. The first pass only tells whether the table form chose an
// exponent. If it did, that text is the result; otherwise the value is formatted again in fixed
// form, because the first text may hold the blank passed as thousands separator.
std::string TvbkSystemsOverview::FormatOverviewValue(double X, int Digits)
{
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    // The table form switches to the exponent form past 10 integer digits;
    // the overview has no thousands separators.
    const std::string number = vbkFormatNumber(X, Digits, separator, ' ');
    if (number.find('E') != std::string::npos)
        return number;
    return vbkFormatFixed(X, Digits, separator);
}

// The caption is written without indent, and GetCellFont turns that into bold. The call is
// repeated for each system column with the same row, so it rewrites the same caption.
void TvbkSystemsOverview::AddOverviewGroupHeader(int ARow, const QString& Caption)
{
    FGrid.AddFixedRow(ARow);
    FGrid.SetCells(0, ARow, Caption.toStdString());
}

// The two leading blanks are what GetCellFont reads as a subheading, so changing their number
// changes the font of the row.
void TvbkSystemsOverview::AddOverviewSubHeader(int ARow, const QString& Caption)
{
    FGrid.SetCells(0, ARow, "  " + Caption.toStdString());
}

// Five leading blanks mark a plain value row for GetCellFont. The caption in column 0 is rewritten
// by each system column, so a given row must get the same caption and unit from all of them; the
// last column drawn would otherwise relabel the row for the others.
void TvbkSystemsOverview::SetOverviewRowText(int ACol, int ARow, const QString& Caption, const std::string& Value,
                                             const std::string& UnitText)
{
    FGrid.SetCells(0, ARow, "     " + Caption.toStdString() + " [" + UnitText + "]");
    FGrid.SetCells(ACol, ARow, Value);
}

void TvbkSystemsOverview::SetOverviewRow(int ACol, int ARow, const QString& Caption, const std::string& Value,
                                         TConvType UnitId)
{
    SetOverviewRowText(ACol, ARow, Caption, Value, ConvTypeToUnitStr(UnitId, false));
}

// The style of a caption is derived from its indent alone, with no separate record of row kinds:
// "Configuration" becomes bold, "  Compressors" italic, and "     Comp 1 [...]" stays plain. Cells
// outside column 0 and the whole of row 0 stay plain too.
void TvbkSystemsOverview::GetCellFont(int ACol, int ARow, const std::string& Value, TFont& CellFont)
{
    // The styles are reset first because the font comes in by reference and may still carry the
    // style of another cell.
    CellFont.setBold(false);
    CellFont.setItalic(false);
    CellFont.setUnderline(false);
    CellFont.setStrikeOut(false);
    if (ACol != 0 || ARow <= 0)
        return;
    // The test for empty must come before the look at the first character. An empty caption takes
    // the bold branch as well.
    if (Value.empty() || Value[0] != ' ')
        CellFont.setBold(true);
    else if (Value.compare(0, 5, "     ") == 0)
        return;
    else
        CellFont.setItalic(true);
}

// NextRow is the index just past the last row of a group, so it equals the row count needed: a
// group ending in row 8 passes 9. Taking the maximum keeps a shorter group from cutting off rows
// that are already there.
void TvbkSystemsOverview::GrowRowCount(int NextRow)
{
    FGrid.SetRowCount(std::max(FGrid.RowCount(), NextRow));
}

// Te is held in degrees Celsius and is shifted to kelvin before the conversion to the display
// unit, so -10 goes in as 263.15. The meaning of Tc depends on the flag: a temperature in Celsius,
// or for the transcritical text a pressure in bar.
std::string TvbkSystemsOverview::DesignConditionText(const TTestCondition& Condition, bool AsTranscritical)
{
    std::string text = TestConditionCaption(Condition);
    const std::string te = FormatOverviewValue(TemperatureFromSI(Condition.Te + 273.15), 1);
    if (AsTranscritical) {
        // Tc is scaled from bar to pascal here, so 90 becomes 9,000,000 before PressureFromSI. The
        // two values have different units, so each carries its own, whereas the other branch names
        // the shared temperature unit once.
        text += " (Te/Pgc = " + te + " " + TemperatureUnitStr() + " / " +
                FormatOverviewValue(PressureFromSI(Condition.Tc * 100000.0), 1) + " " + PressureUnitStr() + ")";
    } else {
        text += " (Te/Tc = " + te + " / " + FormatOverviewValue(TemperatureFromSI(Condition.Tc + 273.15), 1) +
                " " + TemperatureUnitStr() + ")";
    }
    return text;
}

// Index counts from 0 within the list that Parallel selects, so callers must keep it below NComp
// or NComp_it respectively.
std::string TvbkSystemsOverview::CompressorText(const TvbkCompressorPackModel& Pack, int Index, bool Parallel)
{
    const TvbkCompressorModel& model = Parallel ? Pack.GetCompressor_it(Index) : Pack.GetCompressor(Index);
    const TvbkCompressorPolynomial& poly = model.CompressorPoly();
    std::string text = poly.IDName();
    // For such a polynomial the name is replaced by a description with its two efficiencies, which
    // are what sets one apart from another in the grid.
    if (poly.AutoHidden()) {
        text = Tr(Parallel ? "Fixed efficiency" : "Generic compressor") + ", etaIs: " +
               FormatOverviewValue(poly.EtaIsSimple(), 2) + ", etaVol: " + FormatOverviewValue(poly.EtaVolSimple(), 2);
    }
    // Only one suffix is added, and the external drive takes precedence when both properties hold.
    if (model.ExternalDrive())
        text += " (SC)";
    else if (model.BuildInCapacityControlled())
        text += " (CC)";
    return text;
}

// The set of rows depends only on the flags and the two maxima, not on the system being drawn.
// Where the system lacks something, a dash is written in its row instead of leaving the row out;
// that keeps the columns aligned. The result is the first row after the group. Any new row must
// therefore be added to both branches of a choice.
int TvbkSystemsOverview::AddOverviewConfiguration(bool HasLT, bool WithAuxHeater, bool WithGroundWater, int ACol,
                                                  int ARow, int MaxComp, int MaxParallel,
                                                  const TvbkPackSystem& System,
                                                  const TvbkCompressorPackModel& Pack, bool IsLT)
{
    // The group takes no rows when there is no two-pack system in the list. The unchanged start
    // row is returned, and the row count is left alone, so the next group starts at the same
    // place.
    if (IsLT && !HasLT)
        return ARow;
    int row = ARow;
    // Each call hands out the current row and moves on, so it must be called exactly once per row
    // written.
    const auto NextRow = [&row] { return row++; };
    const auto tr = [](const char* Text) { return vbkTranslate(Text); };

    // Rows 0 and 1 hold the column heading, which is why the first group starts at row 2. The LT
    // and MT calls write the same two texts.
    FGrid.SetCells(ACol, 0, System.SystemName());
    FGrid.SetCells(ACol, 1, GetSystemTypeName(System.SystemType()));

    const int header = NextRow();
    if (!HasLT)
        AddOverviewGroupHeader(header, tr("Configuration"));
    else
        AddOverviewGroupHeader(header, tr(IsLT ? "Configuration LT" : "Configuration MT"));
    if (System.ReferenceSystem())
        FGrid.SetCells(ACol, header, Tr("Reference system"));

    // Both units are put into the text because the cell combines a cooling and a heating quantity,
    // and the caption has room for one unit only. The rows using it pass OverviewNoUnit for that
    // reason.
    const auto capacityText = [](double Qe, double Qc) {
        return FormatOverviewValue(CoolingCapacityFromSI(Qe), 1) + " " + CoolingCapacityUnitStr() + " / " +
               FormatOverviewValue(HeatingCapacityFromSI(Qc), 1) + " " + HeatingCapacityUnitStr();
    };
    // Max fixes the number of rows and Count the number that are filled. With Count 2 and Max 4,
    // Comp 1 and 2 read indexes 0 and 1, while Comp 3 and 4 get dashes without touching the pack.
    const auto compRows = [&](int Count, int Max, bool Parallel) {
        for (int k = 1; k <= Max; ++k) {
            const std::string value = k <= Count ? CompressorText(Pack, k - 1, Parallel) : "-";
            SetOverviewRow(ACol, NextRow(), tr("Comp") + " " + QString::number(k), value, OverviewNoUnit);
        }
    };

    // The subheading is needed only to tell these compressors from the parallel ones below, so it
    // appears only if that second block does.
    if (MaxParallel > 0)
        AddOverviewSubHeader(NextRow(), tr("Compressors"));
    // An LT pack is read only for a two-pack system, and either pack needs at least one
    // compressor. The other branch writes the same captions in the same order.
    if ((!IsLT || IsTwoPack(System)) && Pack.NComp() > 0) {
        const TTestCondition& condition = Pack.DesignCondition();
        SetOverviewRow(ACol, NextRow(), tr("Refrigerant"), Pack.RNumber(), OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Design condition"),
                       DesignConditionText(condition, condition.Transcritical), OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Capacity"), capacityText(Pack.DimensioningQe(), Pack.DimensioningQc()),
                       OverviewNoUnit);
        compRows(Pack.NComp(), MaxComp, false);
    } else {
        SetOverviewRow(ACol, NextRow(), tr("Refrigerant"), "-", OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Design condition"), "-", OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Capacity"), "-", OverviewNoUnit);
        compRows(0, MaxComp, false);
    }

    if (MaxParallel > 0) {
        AddOverviewSubHeader(NextRow(), tr("Parallel compressors"));
        // The system type decides here, not the number of parallel compressors. A parallel type
        // with none still shows its design condition and capacity above a run of dashes.
        if (ParallelSystemTypes.Contains(System.SystemType())) {
            // The flag is fixed to true, so Tc of the parallel condition is read as a pressure in
            // bar, unlike the main condition, which brings its own flag.
            SetOverviewRow(ACol, NextRow(), tr("Design condition"), DesignConditionText(Pack.DesignCondition_it(), true),
                           OverviewNoUnit);
            SetOverviewRow(ACol, NextRow(), tr("Capacity"),
                           capacityText(Pack.DimensioningQe_it(), Pack.DimensioningQc_it()), OverviewNoUnit);
            compRows(Pack.NComp_it(), MaxParallel, true);
        } else {
            SetOverviewRow(ACol, NextRow(), tr("Design condition"), "-", OverviewNoUnit);
            SetOverviewRow(ACol, NextRow(), tr("Capacity"), "-", OverviewNoUnit);
            compRows(0, MaxParallel, true);
        }
    }

    // The rows exist if any system in the list has the heater enabled; the check of this system's
    // own heater then chooses between value and dash. The capacity unit is passed in both cases,
    // since the caption is shared by all columns.
    if (WithAuxHeater) {
        const TBackupHeaterInfo& heater = System.BackupHeaterInfo();
        const bool on = heater.Enabled();
        SetOverviewRow(ACol, NextRow(), tr("Auxiliary heater type"), on ? BoilerTypeText(heater.BoilerType()) : "-",
                       OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Auxiliary heater efficiency"),
                       on ? FormatOverviewValue(heater.Efficiency(), 2) : "-", OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Auxiliary heater capacity"),
                       on ? FormatOverviewValue(HeatingCapacityFromSI(heater.BoilerQcCap().GetSIValue()), 1) : "-",
                       UnitOf(TUnitQuantity::HeatingCapacity));
    }

    if (WithGroundWater) {
        AddOverviewSubHeader(NextRow(), tr("Groundwater cooling"));
        const TvbkGroundWaterCooling& gw = System.GWCooling();
        const bool on = gw.Enabled();
        // Only the formatting depends on the switch. The arguments are evaluated before the call,
        // so the getters below run even when the cooling is disabled.
        const auto value = [on](double X, int Digits) { return on ? FormatOverviewValue(X, Digits) : "-"; };
        SetOverviewRow(ACol, NextRow(), tr("QeDim"), value(CoolingCapacityFromSI(gw.QeDim().GetSIValue()), 1),
                       UnitOf(TUnitQuantity::CoolingCapacity));
        SetOverviewRow(ACol, NextRow(), tr("Temp into hot well"),
                       value(TemperatureFromSI(gw.T_gw_cool_out().GetSIValue()), 1),
                       UnitOf(TUnitQuantity::Temperature));
        // A difference needs its own conversion without the offset of the temperature scale: 5 K
        // apart is 5 degrees Celsius apart, while a temperature of 5 K is -268.15.
        SetOverviewRow(ACol, NextRow(), tr("DT groundwater"),
                       value(TemperatureDiffFromSI(gw.DT_gw_hot_out().GetSIValue()), 1),
                       UnitOf(TUnitQuantity::TemperatureDiff));
        SetOverviewRow(ACol, NextRow(), tr("Capacity/fan power"), value(gw.COP_balance_cooler().GetValue(), 1),
                       OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Storage eff."), value(gw.eta_storage().GetValue(), 2), OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("DP total"), value(gw.DP_gw_flow().GetValue(), 2), OverviewNoUnit);
        SetOverviewRow(ACol, NextRow(), tr("Pump eff."), value(gw.eta_pump().GetValue(), 2), OverviewNoUnit);
    }

    // The grid must be grown before returning, because in the first column the next group's start
    // is taken from the row count.
    GrowRowCount(row);
    return row;
}

namespace {

// The start rows of the groups, taken in the first column and shared by
// every later one.
class TGroupStarts {
public:
    // The grid and the start list are held by reference and must outlive the object. One object
    // serves one column, while the list lives across all of them, so later columns must ask for
    // their starts in the same order and number as the first.
    TGroupStarts(TvbkStringGrid& Grid, bool FirstColumn, std::vector<int>& Starts)
        : FGrid(Grid), FFirst(FirstColumn), FStarts(Starts)
    {
    }
    // The start of the next group: Fixed when given, else the grid's row
    // count as it stands after the previous group of the first column.
    int Next(int Fixed = -1)
    {
        // The first column appends a start and reads it back at once. Later columns skip this,
        // Fixed included, because the grid has its full height by then. Example: one pack, three
        // compressors, no extra rows. The group starts at 2, uses rows 2 to 8 and grows the count
        // to 9. The empty LT group then records 9, and so does the suction group.
        if (FFirst)
            FStarts.push_back(Fixed >= 0 ? Fixed : FGrid.RowCount());
        return FStarts[FIndex++];
    }

private:
    TvbkStringGrid& FGrid;
    bool FFirst;
    std::vector<int>& FStarts;
    std::size_t FIndex = 0;
};

}  // namespace

// The reference system picks one layout for all columns. Without a reference the grid keeps its
// previous content, since the return comes before the clearing.
void TvbkSystemsOverview::UpdateOverview(const TvbkPackSystemList& Systems,
                                         const std::vector<TvbkPackSystem*>& Columns,
                                         const TvbkPackSystem* Reference)
{
    if (!Reference)
        return;
    FGrid.Clear();
    SetGridColors(FGrid);
    FGrid.SetCustomFixedColor(static_cast<TColor>(OverviewHeaderColor));
    FGrid.ClearFixed();
    // One column is for the captions and one for each system, so three systems give 4. The minimum
    // of 2 leaves a column beside the fixed one when there are no systems to show.
    FGrid.SetColCount(std::max(2, static_cast<int>(Columns.size()) + 1));
    // Two heading rows and one more. Since the count already stands at 3, the first group has to
    // be given its start row 2 explicitly.
    FGrid.SetRowCount(3);
    FGrid.SetFixedRows(2);
    FGrid.SetFixedCols(1);
    if (HeatingSystemTypes.Contains(Reference->SystemType()))
        UpdateOverviewHP(Systems, Columns);
    else
        UpdateOverviewRefrigeration(Systems, Columns);
    // The widths depend on the cell texts, so this has to come after the groups are written.
    AutoSizeGridColumns(FGrid, false);
}

// Works in two passes. The first goes over the whole system list and collects what occurs in it;
// the second draws the given columns with those results. The first pass must be complete before
// any column is drawn, because a flag changing between columns would shift their rows against each
// other.
void TvbkSystemsOverview::UpdateOverviewRefrigeration(const TvbkPackSystemList& Systems,
                                                      const std::vector<TvbkPackSystem*>& Columns)
{
    bool anyTwoPack = false, anyGroundWater = false, anyTrans = false;
    int maxMTComp = 0, maxMTParallel = 0, maxLTComp = 0;
    bool anyMTFlooded = false, anyLTFlooded = false, anyMTDX = false, anyLTDX = false;
    bool anyMTSecondary = false, anyLTSecondary = false;
    bool anyMTFreeCooling = false, anyLTFreeCooling = false, anyMTHeatRecovery = false, anyLTHeatRecovery = false;
    TvbkCondenserKinds mtKinds{}, ltKinds{};
    // One presence flag per additional row block on the suction side. Slot 0 is on for any list,
    // and the others are switched on by system type in the loop below.
    std::array<bool, 6> additional{true, false, false, false, false, false};
    // These two are members and keep their values between updates, so they must be reset before
    // collecting. A list with both transcritical and other systems sets both.
    FHeatRecoveryPressure = false;
    FHeatRecoveryTemperature = false;
    for (int i = 0; i < Systems.Count(); ++i) {
        const TvbkPackSystem& s = Systems.Items(i);
        const TvbkSystemType type = s.SystemType();
        const TvbkPackProperties& mt = s.Properties();
        const TvbkPackProperties& lt = s.LTProperties();
        const bool twoPack = IsTwoPack(s);
        const bool trans = TranscriticalSystemTypes.Contains(type);
        anyTwoPack = anyTwoPack || twoPack;
        anyTrans = anyTrans || trans;
        FHeatRecoveryPressure = FHeatRecoveryPressure || trans;
        FHeatRecoveryTemperature = FHeatRecoveryTemperature || !trans;
        maxMTComp = std::max(maxMTComp, mt.Pack().NComp());
        maxMTParallel = std::max(maxMTParallel, mt.Pack().NComp_it());
        anyGroundWater = anyGroundWater || s.GWCooling().Enabled();
        anyMTFlooded = anyMTFlooded || mt.SystemOptions().Contains(soFloodedEvap);
        // An empty option set is what counts as DX. A pack with options other than soFloodedEvap
        // sets neither this flag nor the flooded one.
        anyMTDX = anyMTDX || mt.SystemOptions().Empty();
        anyMTSecondary = anyMTSecondary || mt.SuctionSide().Secondary;
        anyMTFreeCooling = anyMTFreeCooling || mt.DischargeSide().FreeCooling().FreeCooling;
        anyMTHeatRecovery = anyMTHeatRecovery || mt.DischargeSide().HeatRecovery().HeatRecovery;
        mtKinds[mt.DischargeSide().CondenserType()] = true;
        // The LT properties can be read for a single-pack system too, but must not count there, or
        // they would add rows that no system fills.
        if (twoPack) {
            maxLTComp = std::max(maxLTComp, lt.Pack().NComp());
            anyLTFlooded = anyLTFlooded || lt.SystemOptions().Contains(soFloodedEvap);
            anyLTDX = anyLTDX || lt.SystemOptions().Empty();
            anyLTSecondary = anyLTSecondary || lt.SuctionSide().Secondary;
            anyLTFreeCooling = anyLTFreeCooling || lt.DischargeSide().FreeCooling().FreeCooling;
            anyLTHeatRecovery = anyLTHeatRecovery || lt.DischargeSide().HeatRecovery().HeatRecovery;
        }
        // The LT condenser kinds follow a type set of their own rather than the two-pack test, so
        // the two conditions should not be merged.
        if (SeparateCondenserSystemTypes.Contains(type))
            ltKinds[lt.DischargeSide().CondenserType()] = true;
        additional[1] = additional[1] || type == stTwoStageCascadeCO2;
        // Ejector types are kept out of this slot and set slot 5 instead.
        additional[2] = additional[2] || (trans && !OverviewEjectorSystemTypes.Contains(type));
        additional[3] = additional[3] || CascadeSystemTypes.Contains(type);
        additional[4] = additional[4] || type == stTwoStageClosedIntercooler;
        additional[5] = additional[5] || OverviewEjectorSystemTypes.Contains(type);
    }
    const std::array<bool, 6> ltAdditional{true, false, false, false, false, false};

    // The list must be declared outside the loop, as the first column fills it and the later ones
    // read it.
    std::vector<int> starts;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const TvbkPackSystem& s = *Columns[i];
        const int col = static_cast<int>(i) + 1;
        TGroupStarts start(FGrid, i == 0, starts);
        AddOverviewConfiguration(anyTwoPack, false, anyGroundWater, col, start.Next(2), maxMTComp, maxMTParallel, s,
                                 s.Properties().Pack(), false);
        // Next is called even if this group turns out empty. Skipping the call would shift the
        // index for the groups after it. The 0 leaves out the parallel block, which is shown for
        // the MT pack only.
        AddOverviewConfiguration(anyTwoPack, false, false, col, start.Next(), maxLTComp, 0, s,
                                 s.LTProperties().Pack(), true);
        AddOverviewSuctionSide(anyTwoPack, anyMTDX, anyMTFlooded, anyMTSecondary, col, start.Next(), s,
                               s.Properties(), false, additional);
        AddOverviewSuctionSide(anyTwoPack, anyLTDX, anyLTFlooded, anyLTSecondary, col, start.Next(), s,
                               s.LTProperties(), true, ltAdditional);
        AddOverviewDischargeSides(anyTwoPack, anyTrans, anyMTFreeCooling, anyLTFreeCooling, anyMTHeatRecovery,
                                  anyLTHeatRecovery, col, start.Next(), s, mtKinds, ltKinds);
    }
}

// The heat pump layout uses the same two passes, but puts the LT groups before the MT ones and has
// a single discharge group, drawn from the MT properties.
void TvbkSystemsOverview::UpdateOverviewHP(const TvbkPackSystemList& Systems,
                                           const std::vector<TvbkPackSystem*>& Columns)
{
    bool anyTwoPack = false, anyAuxHeater = false, anyTrans = false, anyMTLimit = false, anyLTLimit = false;
    int maxMTComp = 0, maxLTComp = 0;
    TvbkEvaporatorKinds mtEvaporators{}, ltEvaporators{};
    TvbkCondenserKinds condensers{};
    // Also a member that outlasts the update, hence the reset. One boiler system, or one with
    // either of the two condenser types tested below, is enough to set it for all columns.
    FHPCondenserRows = false;
    for (int i = 0; i < Systems.Count(); ++i) {
        const TvbkPackSystem& s = Systems.Items(i);
        const bool twoPack = IsTwoPack(s);
        const TvbkPackProperties& mt = s.Properties();
        const TvbkPackProperties& lt = s.LTProperties();
        anyTwoPack = anyTwoPack || twoPack;
        anyTrans = anyTrans || TranscriticalSystemTypes.Contains(s.SystemType());
        maxMTComp = std::max(maxMTComp, mt.Pack().NComp());
        maxLTComp = std::max(maxLTComp, lt.Pack().NComp());
        anyAuxHeater = anyAuxHeater || s.BackupHeaterInfo().Enabled();
        anyMTLimit = anyMTLimit || mt.SuctionSideHP().QeLimit != TQdotLimitType::None;
        if (twoPack)
            anyLTLimit = anyLTLimit || lt.SuctionSideHP().QeLimit != TQdotLimitType::None;
        mtEvaporators[mt.SuctionSideHP().EvaporatorType] = true;
        ltEvaporators[lt.SuctionSideHP().EvaporatorType] = true;
        const TvbkCondenserType kind = mt.DischargeSideHP().CondenserType();
        condensers[kind] = true;
        FHPCondenserRows = FHPCondenserRows || s.SystemType() == stBoiler || kind == ctAirCooled ||
                           kind == ctWaterCooledAdvanced;
    }

    std::vector<int> starts;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const TvbkPackSystem& s = *Columns[i];
        const int col = static_cast<int>(i) + 1;
        TGroupStarts start(FGrid, i == 0, starts);
        // The LT group comes first, so it receives the fixed row 2. Without a two-pack system it
        // stays empty, the row count remains 3 and the MT group would start at that row.
        AddOverviewConfiguration(anyTwoPack, anyAuxHeater, false, col, start.Next(2), maxLTComp, 0, s,
                                 s.LTProperties().Pack(), true);
        AddOverviewConfiguration(anyTwoPack, anyAuxHeater, false, col, start.Next(), maxMTComp, 0, s,
                                 s.Properties().Pack(), false);
        AddOverviewSuctionSideHP(anyTwoPack, anyLTLimit, anyTrans, col, start.Next(), s, ltEvaporators,
                                 s.LTProperties(), true);
        AddOverviewSuctionSideHP(anyTwoPack, anyMTLimit, anyTrans, col, start.Next(), s, mtEvaporators,
                                 s.Properties(), false);
        AddOverviewDischargeSideHP(anyTwoPack, anyTrans, col, start.Next(), s, condensers, s.Properties());
    }
}
