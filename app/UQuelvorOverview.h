// The systems overview: one table that sets the inputs of all systems of a
// project side by side, one column per system (after the label column),
// one row per input, in groups: configuration, suction side and discharge
// side of the medium- and low-temperature packs, or, in a heating project,
// of the heat-pump stages.
//
// Rows 0 and 1 (the grid's fixed rows) hold each system's name and type.
// A group starts with a header row (no indent, bold, a custom fixed row in
// the custom fixed colour), then subheadings (two blanks, italic) and data
// rows (five blanks, the label, " [unit]", regular) whose cells hold the
// value of that system or "-". Every column writes every row of a group,
// so the columns stay aligned: which rows exist is decided once for the
// whole project by the presence tests, and each group starts, in every
// column, where it started in the first one.
//
// The builder writes texts only; the grid is the main window's (shown, the
// report's table and the spreadsheet export). Main thread only.
#pragma once

#include "Zav.Pack.Types.h"
#include "Zav.Units.ConvUtils.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class QObject;
class TFont;
class TvbkCompressorPackModel;
class TvbkPackProperties;
class TvbkPackSystem;
class TvbkPackSystemList;
class TvbkStringGrid;
struct TTestCondition;

// Which condenser kinds (by TvbkCondenserType) or evaporator kinds (by
// TvbkEvaporatorType) some system has.
using TvbkCondenserKinds = std::array<bool, 7>;
using TvbkEvaporatorKinds = std::array<bool, 4>;

// The ejector types of the overview's rows (without the parallel ones).
inline constexpr TvbkSystemTypes OverviewEjectorSystemTypes{stOneStageTransEjector, stTwoStageTransEjector};
// The low-temperature pack has a discharge side of its own.
inline constexpr TvbkSystemTypes SeparateCondenserSystemTypes{stTwoOneStage, stTwoOneStageSubCool};

// The unit id of a row without unit ("-").
inline constexpr TConvType OverviewNoUnit = 0xFFFF;
// The custom fixed colour of the group headers (0x00BBGGRR).
inline constexpr unsigned OverviewHeaderColor = 0xEBEBFF;

class TvbkSystemsOverview {
public:
    explicit TvbkSystemsOverview(TvbkStringGrid& AGrid);

    // Rebuilds the grid: Columns are the systems of the system pages in tab
    // order, Systems the project's list (the presence tests walk it),
    // Reference the reference system. Without a reference system nothing
    // changes. The caller has copied the inputs into the project.
    void UpdateOverview(const TvbkPackSystemList& Systems, const std::vector<TvbkPackSystem*>& Columns,
                        const TvbkPackSystem* Reference);

    // The row operations. Captions are translated by the callers.
    void AddOverviewGroupHeader(int ARow, const QString& Caption);
    void AddOverviewSubHeader(int ARow, const QString& Caption);
    void SetOverviewRowText(int ACol, int ARow, const QString& Caption, const std::string& Value,
                            const std::string& UnitText);
    // UnitId: a display unit id; OverviewNoUnit gives "-".
    void SetOverviewRow(int ACol, int ARow, const QString& Caption, const std::string& Value, TConvType UnitId);
    // X in fixed notation with Digits decimals and the user's decimal
    // separator; more than 10 integer digits give the exponent form with 10
    // significant digits.
    static std::string FormatOverviewValue(double X, int Digits);

    // The configuration group of one pack of one system (the name and type
    // cells of its column too). Writes nothing for an LT pack when no
    // system has one. Returns the row after the group.
    int AddOverviewConfiguration(bool HasLT, bool WithAuxHeater, bool WithGroundWater, int ACol, int ARow,
                                 int MaxComp, int MaxParallel, const TvbkPackSystem& System,
                                 const TvbkCompressorPackModel& Pack, bool IsLT);

    // The suction-side group of a refrigeration pack (MT or LT; nothing
    // for an LT pack when no system has one). The Any flags and Additional
    // are the project's presence tests of the stage; Additional[0] is
    // always true.
    int AddOverviewSuctionSide(bool HasLT, bool AnyDX, bool AnyFlooded, bool AnySecondary, int ACol, int ARow,
                               const TvbkPackSystem& System, const TvbkPackProperties& Props, bool IsLT,
                               const std::array<bool, 6>& Additional);
    // The discharge-side groups of a refrigeration system: MT, and LT below
    // it for the types whose LT pack has a condenser of its own.
    int AddOverviewDischargeSides(bool HasLT, bool AnyTrans, bool AnyMTFreeCooling, bool AnyLTFreeCooling,
                                  bool AnyMTHeatRecovery, bool AnyLTHeatRecovery, int ACol, int ARow,
                                  const TvbkPackSystem& System, const TvbkCondenserKinds& MTKinds,
                                  const TvbkCondenserKinds& LTKinds);
    int AddOverviewDischargeSide(bool HasLT, bool AnyTrans, bool AnyFreeCooling, bool AnyHeatRecovery, int ACol,
                                 int& Row, const TvbkPackSystem& System, const TvbkPackProperties& Props, bool IsLT,
                                 const TvbkCondenserKinds& Kinds);
    // The heat source of one heat-pump stage and the heat sink of a system.
    int AddOverviewSuctionSideHP(bool HasLT, bool AnyQeLimit, bool AnyTrans, int ACol, int ARow,
                                 const TvbkPackSystem& System, const TvbkEvaporatorKinds& EvapKinds,
                                 const TvbkPackProperties& Props, bool IsLT);
    int AddOverviewDischargeSideHP(bool HasLT, bool AnyTrans, int ACol, int ARow, const TvbkPackSystem& System,
                                   const TvbkCondenserKinds& CondKinds, const TvbkPackProperties& Props);

    // The design-condition text: the caption of the condition and, in the
    // display units, " (Te/Tc = ...)" or, transcritical (or AsTranscritical),
    // " (Te/Pgc = ...)".
    static std::string DesignConditionText(const TTestCondition& Condition, bool AsTranscritical);
    // The text of compressor Index of the main (or parallel) list.
    static std::string CompressorText(const TvbkCompressorPackModel& Pack, int Index, bool Parallel);

    // The font of a cell: column 0 below row 0 bold for a header (empty or
    // no leading blank), regular for a data row (five leading blanks),
    // italic for a subheading (another leading blank); every other cell
    // regular.
    static void GetCellFont(int ACol, int ARow, const std::string& Value, TFont& CellFont);

    TvbkStringGrid& Grid() const { return FGrid; }

private:
    void UpdateOverviewRefrigeration(const TvbkPackSystemList& Systems, const std::vector<TvbkPackSystem*>& Columns);
    void UpdateOverviewHP(const TvbkPackSystemList& Systems, const std::vector<TvbkPackSystem*>& Columns);
    void GrowRowCount(int NextRow);

    TvbkStringGrid& FGrid;
    // Project-wide tests of the layout that the builders read: some system
    // is transcritical (its heat recovery is set by pressures), some is not
    // (by temperatures); some heat-pump system has a condenser kind with a
    // design, or is the boiler.
    bool FHeatRecoveryPressure = false;
    bool FHeatRecoveryTemperature = false;
    bool FHPCondenserRows = false;
};
