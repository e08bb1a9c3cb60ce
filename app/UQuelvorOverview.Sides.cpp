// The suction- and discharge-side groups of the systems overview, each a
// table of its rows: the label, the unit, the decimals, when the row exists
// (the same for every column) and the value of one column, "-" where the
// system lacks what the row shows. The builders walk a table and write
// every row that exists.
#include "UQuelvorOverview.h"

#include "CvbkGrids.h"
#include "UvbkTranslate.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <cmath>
#include <iterator>

namespace {

// Being a std::string and not a literal matters: the row lambdas that return this from one branch
// and a formatted text from another need one deduced return type to convert to the function
// pointer in TRow.
const std::string Dash = "-";

// The unit of a row: a quantity of the unit system, the two composed
// labels of the transcritical control factors, or, for heat recovery, a
// pressure or a temperature by system type.
enum class TUnit {
    None,
    Temperature,
    TemperatureDiff,
    Pressure,
    PressureDiff,
    Power,
    CoolingCapacity,
    HeatingCapacity,
    VolumeFlow,
    // The two factors have a label of their own but no conversion, so Num prints the display value
    // that the value itself reports. Label and number therefore agree only as far as GetValue()
    // follows the same unit choice.
    TCFactor1,
    TCFactor2,
    // Must stay the last enumerator, because the size check of UnitWays counts up to it. The label
    // comes from the caller of WriteRows, and a row with this unit has to convert its value itself
    // with Num and a definite quantity; TRow::Of would find no conversion here and print the raw
    // display value.
    PressureOrTemperature,
};

// The label and the conversion from SI of each TUnit, in its order; a
// unit without conversion shows the value's own display value, one without
// label "-".
struct TUnitWay {
    // A function and not a stored text, so the label is asked for each time a row is written and
    // follows the unit setting in force at that moment.
    std::string (*Label)();
    double (*FromSI)(double);
};
// Indexed directly with the numeric value of TUnit, so a new unit needs its entry at the same
// position here as in the enum.
constexpr TUnitWay UnitWays[] = {
    {nullptr, nullptr},  // None
    {TemperatureUnitStr, TemperatureFromSI},
    {TemperatureDiffUnitStr, TemperatureDiffFromSI},
    {PressureUnitStr, PressureFromSI},
    {PressureDiffUnitStr, PressureDiffFromSI},
    {PowerUnitStr, PowerFromSI},
    {CoolingCapacityUnitStr, CoolingCapacityFromSI},
    {HeatingCapacityUnitStr, HeatingCapacityFromSI},
    {VolumeFlowUnitStr, VolumeFlowFromSI},
    {PressureDiffPerTemperatureDiffUnitStr, nullptr},     // TCFactor1
    {PressureDiffPerTemperatureDiffSqrUnitStr, nullptr},  // TCFactor2
    {nullptr, nullptr},                                   // PressureOrTemperature
};
// Catches a missing or surplus entry, but not two entries in the wrong order: swapping Power and
// CoolingCapacity would still compile and would show wrong labels and numbers.
static_assert(std::size(UnitWays) == static_cast<std::size_t>(TUnit::PressureOrTemperature) + 1);

// Gives "-" for None and also for PressureOrTemperature, which is why WriteRows handles the latter
// before it asks here.
std::string UnitLabel(TUnit Unit)
{
    const TUnitWay& way = UnitWays[static_cast<std::size_t>(Unit)];
    return way.Label ? way.Label() : "-";
}

// A value with unit in the display unit of the row's quantity (converted
// from SI, so that value and label always agree); the own display value
// for the rows without a quantity.
std::string Num(const TvbkValueWithUnit& V, TUnit Unit, int Digits)
{
    const TUnitWay& way = UnitWays[static_cast<std::size_t>(Unit)];
    // The SI value is used only together with a conversion. A Temperature row runs GetSIValue()
    // through TemperatureFromSI, while a None row such as an efficiency takes GetValue()
    // unchanged, since an SI number without conversion could differ from what the user entered.
    const double x = way.FromSI ? way.FromSI(V.GetSIValue()) : V.GetValue();
    return TvbkSystemsOverview::FormatOverviewValue(x, Digits);
}

// For cell values, which travel as std::string. WriteRows translates the row labels itself and
// keeps them as QString.
std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// Gives the fixed English words, untranslated; rows that want the words in the user's language use
// TrueFalseTranslated or Tr instead. The choice is visible in the table, so exchanging one for the
// other changes what non-English users see.
std::string TrueFalse(bool Value)
{
    return Value ? "True" : "False";
}

std::string TrueFalseTranslated(bool Value)
{
    return Tr(Value ? "True" : "False");
}

// Any control mode other than pcProp reads as constant, so a further mode would need its own text
// here. The power of the same pump is shown by a separate row through TRow::Of.
std::string PumpMode(const TvbkPumpPower& Pump)
{
    return Tr(Pump.PumpCtrl == pcProp ? "Proportional to capacity" : "Constant");
}

// One row of a group table. Sub rows are subheadings; Month, when set,
// makes the label "Run in" and the month's short name.
template <class TCtx>
struct TRow {
    // The untranslated key, looked up when the row is written and not when the table is built, so
    // the static tables do not depend on the language.
    const char* Label;
    bool Sub;
    TUnit Unit;
    int Digits;
    // Null means the row exists in all cases. The test may look only at facts shared by all
    // columns of the group, such as the Any flags and the stage: WriteRows closes the gap of a
    // missing row, so a test on this column's own system would shift its later values against the
    // labels of the other columns.
    bool (*Present)(const TCtx&);
    // Receives the row as well as the context, so a lambda without captures can still use the
    // unit, digits and month of its own row. It is null for subheadings, which WriteRows finishes
    // before it would call this.
    std::string (*Value)(const TCtx&, const TRow&);
    // 1 to 12 for a month row; 0 means a plain label. The default lets the other rows leave this
    // last member out of their initializer.
    int Month = 0;

    // The usual way for a row to print a value, with its own unit and decimals. A row whose text
    // mixes quantities calls Num with an explicit unit instead.
    std::string Of(const TvbkValueWithUnit& V) const { return Num(V, Unit, Digits); }
};

// Builds a subheading entry with a null Value. The context type has to be written out at each
// call, because it cannot be deduced from a lambda or from the null default.
template <class TCtx>
constexpr TRow<TCtx> Sub(const char* Label, bool (*Present)(const TCtx&) = nullptr)
{
    return TRow<TCtx>{Label, true, TUnit::None, 0, Present, nullptr};
}

}  // namespace

// Writes the rows of Table that exist into column ACol from Row on; the
// unit of the pressure-or-temperature rows is PressureOrTemperatureUnit.
template <class TCtx, std::size_t N>
static int WriteRows(TvbkSystemsOverview& Overview, const TRow<TCtx> (&Table)[N], const TCtx& Ctx,
                     int ACol, int Row, const std::string& PressureOrTemperatureUnit = "-")
{
    for (const TRow<TCtx>& r : Table) {
        // A missing row does not use up a row number. If the suction table starts at row 10 and no
        // system has dry expansion, the first six entries take rows 10 to 15, the three
        // dry-expansion entries are skipped, and the next existing entry gets row 16.
        if (r.Present && !r.Present(Ctx))
            continue;
        const int row = Row++;
        // The subheading call takes no column, so each column that is filled writes the same
        // heading into the same row again. The early continue also keeps the null Value of these
        // entries from being called.
        if (r.Sub) {
            Overview.AddOverviewSubHeader(row, vbkTranslate(r.Label));
            continue;
        }
        // An entry with Month 3 gets the translated "Run in", a blank and the short name of the
        // third month, so twelve entries share one translated text.
        const QString label = r.Month > 0 ? vbkTranslate(r.Label) + " " + QString::fromStdString(ShortMonthName(r.Month))
                                          : vbkTranslate(r.Label);
        // The replacement applies to the label only; the number was already chosen as pressure or
        // temperature by the row's own Value function.
        const std::string unit =
            r.Unit == TUnit::PressureOrTemperature ? PressureOrTemperatureUnit : UnitLabel(r.Unit);
        Overview.SetOverviewRowText(ACol, row, label, r.Value(Ctx, r), unit);
    }
    // One past the last row written, which is where the next group can start. If no entry exists,
    // the start row comes back unchanged.
    return Row;
}

namespace {

// ---- refrigeration suction side ---------------------------------------------------

struct TSuctionCtx {
    // The context holds references to the caller's objects and is meant to live for one WriteRows
    // call; it must not be kept beyond that.
    const TvbkPackSystem& System;
    // The properties of the stage being shown, upper or LT, while System stays the whole system.
    // Code that needs both stages, such as DimensioningCapacity, has to go through System.
    const TvbkPackProperties& Props;
    const TvbkSuctionSide& S;
    bool IsLT;
    // These say whether some system in the overview needs the rows, and so decide that the rows
    // exist. Whether this column has a value or "-" is decided by DX(), Flooded() and the
    // secondary flag of its own suction side.
    bool AnyDX, AnyFlooded, AnySecondary;
    // Existence flags of the rows under "Additional", by position: 0 internal heat exchanger, 1
    // CO2 pump power and mode, 2 intermediate pressure, 3 cascade difference, 4 intermediate heat
    // exchanger, 5 ejector lift. Only position 0 also applies to the LT group; the rows of the
    // others test for the upper stage too. The code that fills the array must keep this order.
    std::array<bool, 6> Additional;

    TvbkSystemType Type() const { return System.SystemType(); }
    const TvbkGenericProfile& P() const { return S.QeProfile(); }
    // Dry expansion is not an option of its own but the absence of all options, so any option
    // added to the set makes this false and turns the superheat rows of the column into "-".
    bool DX() const { return Props.SystemOptions().Empty(); }
    bool Flooded() const { return Props.SystemOptions().Contains(soFloodedEvap); }
    // Both pump rows of the flooded evaporator hang on this, because the circulation setting
    // counts only while the flooded option is set.
    bool Forced() const { return Flooded() && S.Circulation == cirForced; }
};

// System types whose upper stage shows the load of its own pack unchanged. A type left out of this
// set gets the heat of the LT pack subtracted in DimensioningCapacity, so a new type without a
// lower pack feeding into the upper one belongs here.
constexpr TvbkSystemTypes OwnCapacityTypes{stOneStage,
                                           stOneStageTrans,
                                           stTwoOneStage,
                                           stTwoOneStageCommon,
                                           stTwoOneStageSubCool,
                                           stTwoOneStageSubCoolCommon,
                                           stOneStageHP,
                                           stOneStageTransParallel,
                                           stOneStageTransEjector,
                                           stOneStageTransHP,
                                           stOneStageTransEjectorParallel};

// The stage's own cooling load: an upper stage that also takes the heat of
// the lower pack shows its capacity less that heat. In the display unit,
// rounded to 1 decimal, then scaled by the relative size.
std::string DimensioningCapacity(const TSuctionCtx& C, const TRow<TSuctionCtx>& R)
{
    // Starting value for the LT stage and for the types in OwnCapacityTypes; the branch below
    // replaces it for the other upper stages.
    double base = C.Props.Pack().DimensioningQe();
    // With an upper pack dimensioned for 100 and an LT pack that rejects 30, the upper stage shows
    // 70. The LT figure is its Qc and not its Qe, because what reaches the upper stage is the heat
    // the lower pack gives off.
    if (!C.IsLT && !OwnCapacityTypes.Contains(C.Type()))
        base = C.System.Properties().Pack().DimensioningQe() - C.System.LTProperties().Pack().DimensioningQc();
    // The rounding happens before the scaling, so the shares of several suction sides are taken
    // from the rounded figure. A capacity of 70.26 becomes 70.3, and a relative size of 50 percent
    // then shows 35.15, where scaling first would give 35.13.
    const double shown = std::nearbyint(CoolingCapacityFromSI(base) * 10.0) / 10.0;
    return TvbkSystemsOverview::FormatOverviewValue(shown * C.S.RelSize / 100.0, R.Digits);
}

using TSuctionRow = TRow<TSuctionCtx>;
using TS = const TSuctionCtx&;
using TSR = const TSuctionRow&;

// The order of the entries is the order on screen. Two blocks complement each other through
// TeKnown: when it is set, the evaporation temperature rows carry values, and when it is not, Qe,
// DT and the supply temperature do, with "-" in the opposite rows. "Known evaporator size" is
// therefore the negation of TeKnown.
const TSuctionRow SuctionRows[] = {
    Sub<TSuctionCtx>("Cooling capacity"),
    {"Profile", false, TUnit::None, 0, nullptr, [](TS c, TSR) { return c.P().ProfileName(); }},
    {"Dimensioning capacity", false, TUnit::CoolingCapacity, 2, nullptr, DimensioningCapacity},
    {"Tamb at dim", false, TUnit::Temperature, 1, nullptr, [](TS c, TSR r) { return r.Of(c.P().TambAtDim()); }},
    {"Profile change", false, TUnit::None, 1, nullptr, [](TS c, TSR r) { return r.Of(c.P().ChangeByTamb()); }},
    {"Profile const below Tamb", false, TUnit::Temperature, 1, nullptr,
     [](TS c, TSR r) { return r.Of(c.P().TambLimit()); }},
    Sub<TSuctionCtx>("Dry Expansion Evaporators", [](TS c) { return c.AnyDX; }),
    {"Total superheat", false, TUnit::TemperatureDiff, 1, [](TS c) { return c.AnyDX; },
     [](TS c, TSR r) { return c.DX() ? r.Of(c.S.DTshTot) : Dash; }},
    {"Non-useful superheat", false, TUnit::TemperatureDiff, 1, [](TS c) { return c.AnyDX; },
     [](TS c, TSR r) { return c.DX() ? r.Of(c.S.DTshNonUse) : Dash; }},
    Sub<TSuctionCtx>("Flooded evaporators", [](TS c) { return c.AnyFlooded; }),
    {"Forced circulation", false, TUnit::None, 0, [](TS c) { return c.AnyFlooded; },
     [](TS c, TSR) { return c.Flooded() ? Tr(c.S.Circulation == cirForced ? "Yes" : "No") : Dash; }},
    {"Nominal pump power", false, TUnit::Power, 3, [](TS c) { return c.AnyFlooded; },
     [](TS c, TSR r) { return c.Forced() ? r.Of(c.S.RefPumpPower) : Dash; }},
    {"Pump power", false, TUnit::None, 0, [](TS c) { return c.AnyFlooded; },
     [](TS c, TSR) { return c.Forced() ? PumpMode(c.S.RefPumpPower) : Dash; }},
    Sub<TSuctionCtx>("Secondary circuit", [](TS c) { return c.AnySecondary; }),
    {"Secondary pump power", false, TUnit::Power, 3, [](TS c) { return c.AnySecondary; },
     [](TS c, TSR r) { return c.S.Secondary ? r.Of(c.S.SecPumpPower) : Dash; }},
    {"Pump power", false, TUnit::None, 0, [](TS c) { return c.AnySecondary; },
     [](TS c, TSR) { return c.S.Secondary ? PumpMode(c.S.SecPumpPower) : Dash; }},
    Sub<TSuctionCtx>("Evaporator def."),
    {"Known evaporator size", false, TUnit::None, 0, nullptr,
     [](TS c, TSR) { return std::string(c.S.TeKnown ? "False" : "True"); }},
    {"Qe", false, TUnit::HeatingCapacity, 1, nullptr,
     [](TS c, TSR r) { return c.S.TeKnown ? Dash : r.Of(c.S.AirEvaporatorDesign().QNom()); }},
    {"DT", false, TUnit::TemperatureDiff, 1, nullptr,
     [](TS c, TSR r) { return c.S.TeKnown ? Dash : r.Of(c.S.AirEvaporatorDesign().DTNom()); }},
    Sub<TSuctionCtx>("Evaporation temperature"),
    {"Evaporation temp profile", false, TUnit::None, 0, nullptr,
     [](TS c, TSR) {
         // Without a known evaporation temperature its profile does not take part, so neither its
         // name nor its value may appear.
         if (!c.S.TeKnown)
             return Dash;
         // A constant profile shows the word and not its name; the next row then supplies the
         // temperature that goes with it, from DimValue().
         return c.S.TeProfile().ConstantProfile() ? Tr("Constant") : c.S.TeProfile().ProfileName();
     }},
    {"Temp for const profile", false, TUnit::Temperature, 1, nullptr,
     [](TS c, TSR r) { return c.S.TeKnown ? r.Of(c.S.TeProfile().DimValue()) : Dash; }},
    {"Supply temperature", false, TUnit::Temperature, 1, nullptr,
     [](TS c, TSR r) { return c.S.TeKnown ? Dash : r.Of(c.S.TSupply); }},
    Sub<TSuctionCtx>("Additional"),
    {"Internal hx eff.", false, TUnit::None, 1, [](TS c) { return c.Additional[0]; },
     [](TS c, TSR r) { return r.Of(c.S.EtaT); }},
    {"CO2 pump power", false, TUnit::Power, 3, [](TS c) { return !c.IsLT && c.Additional[1]; },
     [](TS c, TSR r) { return c.Type() == stTwoStageCascadeCO2 ? r.Of(c.S.CO2PumpPower) : Dash; }},
    {"Pump power", false, TUnit::None, 0, [](TS c) { return !c.IsLT && c.Additional[1]; },
     [](TS c, TSR) { return c.Type() == stTwoStageCascadeCO2 ? PumpMode(c.S.CO2PumpPower) : Dash; }},
    {"Interm. pressure", false, TUnit::Temperature, 1, [](TS c) { return !c.IsLT && c.Additional[2]; },
     [](TS c, TSR r) {
         // Ejector systems are taken out even where they count as transcritical; they show their
         // minimum pressure lift in the last row of the table instead.
         const bool shown =
             TranscriticalSystemTypes.Contains(c.Type()) && !OverviewEjectorSystemTypes.Contains(c.Type());
         return shown ? r.Of(c.S.TReceiverCst) : Dash;
     }},
    {"Cascade temp. diff.", false, TUnit::TemperatureDiff, 1, [](TS c) { return !c.IsLT && c.Additional[3]; },
     [](TS c, TSR r) { return CascadeSystemTypes.Contains(c.Type()) ? r.Of(c.S.DTCascade) : Dash; }},
    {"Intermediate hx eff.", false, TUnit::None, 1, [](TS c) { return !c.IsLT && c.Additional[4]; },
     [](TS c, TSR r) { return c.Type() == stTwoStageClosedIntercooler ? r.Of(c.S.EtaInterm) : Dash; }},
    {"Minimum ejector pressure lift.", false, TUnit::PressureDiff, 1,
     [](TS c) { return !c.IsLT && c.Additional[5]; },
     [](TS c, TSR r) { return OverviewEjectorSystemTypes.Contains(c.Type()) ? r.Of(c.S.EjectorPmin) : Dash; }},
};

}  // namespace

int TvbkSystemsOverview::AddOverviewSuctionSide(bool HasLT, bool AnyDX, bool AnyFlooded, bool AnySecondary,
                                                int ACol, int ARow, const TvbkPackSystem& System,
                                                const TvbkPackProperties& Props, bool IsLT,
                                                const std::array<bool, 6>& Additional)
{
    // An LT pass in an overview without an LT group must leave no trace: no heading is written and
    // the start row is returned, so the following group moves up.
    if (IsLT && !HasLT)
        return ARow;
    int row = ARow;
    // The stage is named in the heading only when both stages have a group; with one group the
    // plain title is enough.
    if (!HasLT)
        AddOverviewGroupHeader(row++, vbkTranslate("Suction side"));
    else
        AddOverviewGroupHeader(row++, vbkTranslate(IsLT ? "Suction side LT" : "Suction side MT"));
    // Filled by position, so the order must match the members of TSuctionCtx. The neighbouring
    // flags are all bool, and the compiler would not notice two of them being swapped.
    const TSuctionCtx ctx{System, Props, Props.SuctionSide(), IsLT, AnyDX, AnyFlooded, AnySecondary, Additional};
    row = WriteRows(*this, SuctionRows, ctx, ACol, row);
    // Called after the writing, because only then is it known how many of the conditional rows
    // exist.
    GrowRowCount(row);
    return row;
}

namespace {

// ---- refrigeration discharge side -------------------------------------------------

struct TDischargeCtx {
    const TvbkPackSystem& System;
    // Belongs to the stage being shown, as chosen by the caller through its Props argument.
    const TvbkDischargeSide& D;
    bool IsLT;
    bool AnyTrans, AnyFreeCooling, AnyHeatRecovery;
    // The kinds that occur in this group over the systems compared. Used for the existence of
    // rows; the kind of this column's own condenser is K().
    const TvbkCondenserKinds& Kinds;

    TvbkSystemType Type() const { return System.SystemType(); }
    TvbkCondenserType K() const { return D.CondenserType(); }
    bool Has(TvbkCondenserType Kind) const { return Kinds[Kind]; }
    // The gas cooler's control applies to the upper stage of a
    // transcritical system, the condenser's everywhere else.
    bool TransForm() const { return !IsLT && TranscriticalSystemTypes.Contains(Type()); }
    // Gives access to the settings that gas cooler and condenser control have in common, such as
    // TcMin, DTsc and the speed control flags, so those rows need no case of their own. What only
    // one of the two has must be read from it directly, after a check of TransForm().
    const TvbkBasicCondenserCtrl& X() const
    {
        if (TransForm())
            return D.GasCoolerCtrl();
        return D.CondenserCtrl();
    }
    // The method has a different field name in the two control types, so it cannot be read through
    // X(). Rows that test the method and then print from X() stay consistent because both choose
    // by TransForm().
    TvbkTcCtrlMethod M() const { return TransForm() ? D.GasCoolerCtrl().TcCtrlSc : D.CondenserCtrl().TcCtrl; }
    // The design of the condenser kind; none for the zone-model condenser.
    const TBasicExchangerDesign* E() const
    {
        // Has no default branch, so a compiler can point out a newly added kind. Row functions
        // must test the result for null before using it, as the zone-model kind ends in the null
        // return.
        switch (K()) {
        case ctAirCooled:
            return &D.AirCooledCondenserDesign();
        case ctDryCooler:
            return &D.DryCoolerDesign();
        case ctEvaporative:
            return &D.EvaporativeCondenserDesign();
        case ctCoolingTower:
            return &D.CoolingTowerDesign();
        case ctWaterCooled:
            return &D.WaterCooledCondenserDesign();
        case ctHybridCooler:
            return &D.HybridCoolerDesign();
        case ctWaterCooledAdvanced:
            break;
        }
        return nullptr;
    }
    // The designs with a zero-load coil.
    const TvbkAirCooledCondenserDesign* Air() const
    {
        // A narrower choice than E(): evaporative, cooling tower and both water-cooled kinds give
        // null, and their columns then show "-" in the DT_0, Qc_0 and DT_100 rows.
        switch (K()) {
        case ctAirCooled:
            return &D.AirCooledCondenserDesign();
        case ctDryCooler:
            return &D.DryCoolerDesign();
        case ctHybridCooler:
            return &D.HybridCoolerDesign();
        default:
            return nullptr;
        }
    }
    // Decides whether the rows filled from Air() exist, so it has to list the same kinds as the
    // switch there.
    bool AnyAirKind() const { return Has(ctAirCooled) || Has(ctDryCooler) || Has(ctHybridCooler); }
    // Some system has a condenser kind with a design (the zone-model
    // condenser has none).
    bool AnyDesign() const
    {
        // Relies on the order of the enum: the kinds with a design must lie from ctAirCooled up
        // to, but not including, ctWaterCooledAdvanced. A kind added after that one would not be
        // counted.
        for (int k = ctAirCooled; k < ctWaterCooledAdvanced; ++k)
            if (Kinds[static_cast<std::size_t>(k)])
                return true;
        return false;
    }
    const TvbkFreeCooling& F() const { return D.FreeCooling(); }
    bool FC() const { return F().FreeCooling; }
    const TvbkHeatRecovery& H() const { return D.HeatRecovery(); }
    bool HR() const { return H().HeatRecovery; }
    // Both tests include HR(), since the stored recovery type has no meaning for the display while
    // recovery is switched off.
    bool HRAmbient() const { return HR() && H().HeatRecoveryType == hrAmbient; }
    bool HRConstant() const { return HR() && H().HeatRecoveryType == hrConstant; }
    bool HRPressure() const { return TranscriticalSystemTypes.Contains(Type()); }
};

// The zone-model kind has no text in this table and gives "-", in line with E(), which has no
// design for it.
std::string CondenserTypeText(TvbkCondenserType Kind)
{
    switch (Kind) {
    case ctAirCooled:
        return Tr("Air cooled");
    case ctDryCooler:
        return Tr("Dry cooler");
    case ctEvaporative:
        return Tr("Evaporative condenser");
    case ctCoolingTower:
        return Tr("Cooling tower");
    case ctWaterCooled:
        return Tr("Water cooled");
    case ctHybridCooler:
        return Tr("Hybrid cooler");
    case ctWaterCooledAdvanced:
        break;
    }
    return Dash;
}

using TDischargeRow = TRow<TDischargeCtx>;
using TD = const TDischargeCtx&;
using TDR = const TDischargeRow&;

// Named functions and not lambdas, because several rows share each condition and must appear and
// vanish together with their subheading. They read only group-wide flags, kinds and the stage, so
// all columns get the same rows.
bool DischargeDesign(TD c) { return c.AnyDesign(); }
bool DischargeAirKind(TD c) { return c.AnyAirKind(); }
bool DischargeHybrid(TD c) { return c.Has(ctHybridCooler); }
bool DischargeEvaporative(TD c) { return c.Has(ctEvaporative); }
bool DischargeTower(TD c) { return c.Has(ctCoolingTower); }
// The gas cooler blocks belong to the upper stage, so the LT group leaves them out even if
// transcritical systems are present.
bool DischargeTrans(TD c) { return !c.IsLT && c.AnyTrans; }
bool DischargeFreeCooling(TD c) { return c.AnyFreeCooling; }
bool DischargeHeatRecovery(TD c) { return c.AnyHeatRecovery; }

// A heat-recovery month row.
constexpr TDischargeRow RunIn(int Month)
{
    // The month cannot be captured, because a lambda with captures does not convert to the plain
    // function pointer in TRow. It is stored in the row instead and read back as r.Month, which
    // also gives WriteRows the month for the label.
    return TDischargeRow{"Run in", false, TUnit::None, 0, DischargeHeatRecovery,
                         [](TD c, TDR r) { return c.HR() ? TrueFalse(c.H().GetHR_Month(r.Month)) : Dash; }, Month};
}

// Labels may repeat: "Tc" and "DT" appear once for the evaporative condenser and once for the
// cooling tower, each pair with its own existence test. An overview holding both kinds shows both
// pairs, and a column fills at most one of them.
const TDischargeRow DischargeRows[] = {
    {"Condenser type", false, TUnit::None, 0, DischargeDesign, [](TD c, TDR) { return CondenserTypeText(c.K()); }},
    Sub<TDischargeCtx>("Cond. cap. ctrl."),
    {"Tc profile", false, TUnit::None, 0, nullptr,
     [](TD c, TDR) {
         // Only the water-cooled condenser takes its condensing temperature from a profile; the
         // control methods in the rows below serve the others.
         return c.K() == ctWaterCooled ? c.D.WaterCooledCondenserDesign().Profile().ProfileName() : Dash;
     }},
    {"Temp for const profile", false, TUnit::Temperature, 1, nullptr,
     [](TD c, TDR r) {
         return c.K() == ctWaterCooled ? r.Of(c.D.WaterCooledCondenserDesign().Profile().DimValue()) : Dash;
     }},
    {"Const Tc", false, TUnit::Temperature, 1, nullptr,
     [](TD c, TDR r) { return !c.TransForm() && c.M() == cmCst ? r.Of(c.D.CondenserCtrl().TcConst) : Dash; }},
    {"Tc = A*Tamb+DT", false, TUnit::Temperature, 1, nullptr,
     [](TD c, TDR r) {
         // Tested through M(), so the row serves both the condenser and the gas cooler in
         // subcritical operation.
         if (c.M() != cmTAmb)
             return Dash;
         // A factor of 1.2 and an offset of 8.5 read as "1.2*Tamb+8.5". The offset is converted as
         // a temperature difference although the row's unit is a temperature, because a conversion
         // with a shifted zero point would change it. The factor has no unit and keeps its own
         // value.
         return Num(c.X().TcTAmbAlpha, TUnit::None, 1) + "*Tamb+" + Num(c.X().TcTAmbBeta, TUnit::TemperatureDiff, r.Digits);
     }},
    {"Fan with compressor", false, TUnit::None, 0, nullptr,
     [](TD c, TDR) {
         if (c.M() != cmFanWithComp)
             return Dash;
         // The gas cooler form goes through the translation, the condenser form keeps the English
         // word.
         return c.TransForm() ? Tr("True") : std::string("True");
     }},
    {"Minimum Tc", false, TUnit::Temperature, 1, nullptr, [](TD c, TDR r) { return r.Of(c.X().TcMin); }},
    {"Subcooling", false, TUnit::TemperatureDiff, 1, nullptr, [](TD c, TDR r) { return r.Of(c.X().DTsc); }},
    {"Speed ctrl. fans", false, TUnit::None, 0, nullptr, [](TD c, TDR) { return TrueFalse(c.X().SpeedCtrlFans); }},
    {"Speed ctrl. pump", false, TUnit::None, 0, nullptr,
     [](TD c, TDR) { return c.K() == ctAirCooled ? Dash : TrueFalse(c.X().SpeedCtrlPump); }},
    Sub<TDischargeCtx>("Condenser def."),
    {"Qc_100", false, TUnit::HeatingCapacity, 1, DischargeDesign,
     [](TD c, TDR r) { return c.E() ? r.Of(c.E()->QNom()) : Dash; }},
    {"W_fan", false, TUnit::Power, 1, DischargeDesign, [](TD c, TDR r) { return c.E() ? r.Of(c.E()->WFanNom()) : Dash; }},
    {"W_pump", false, TUnit::Power, 1, DischargeDesign,
     [](TD c, TDR r) { return c.E() && c.K() != ctAirCooled ? r.Of(c.E()->WPumpNom()) : Dash; }},
    {"DT_0", false, TUnit::TemperatureDiff, 1, DischargeAirKind,
     [](TD c, TDR r) { return c.Air() ? r.Of(c.Air()->DT_0()) : Dash; }},
    {"Qc_0", false, TUnit::HeatingCapacity, 1, DischargeAirKind,
     [](TD c, TDR r) { return c.Air() ? r.Of(c.Air()->Qc_0()) : Dash; }},
    {"DT_100", false, TUnit::TemperatureDiff, 1, DischargeAirKind,
     [](TD c, TDR r) { return c.Air() ? r.Of(c.Air()->DTNom()) : Dash; }},
    {"Efficiency", false, TUnit::None, 2, DischargeHybrid,
     [](TD c, TDR r) { return c.K() == ctHybridCooler ? r.Of(c.D.HybridCoolerDesign().TempEff()) : Dash; }},
    {"Tamb min", false, TUnit::Temperature, 1, DischargeHybrid,
     [](TD c, TDR r) { return c.K() == ctHybridCooler ? r.Of(c.D.HybridCoolerDesign().TambMin()) : Dash; }},
    {"Vair nom", false, TUnit::VolumeFlow, 1, DischargeHybrid,
     [](TD c, TDR r) { return c.K() == ctHybridCooler ? r.Of(c.D.HybridCoolerDesign().VairNom()) : Dash; }},
    {"Tc", false, TUnit::Temperature, 1, DischargeEvaporative,
     [](TD c, TDR r) { return c.K() == ctEvaporative ? r.Of(c.D.EvaporativeCondenserDesign().TcNom()) : Dash; }},
    {"DT", false, TUnit::TemperatureDiff, 1, DischargeEvaporative,
     [](TD c, TDR r) { return c.K() == ctEvaporative ? r.Of(c.D.EvaporativeCondenserDesign().DTNom()) : Dash; }},
    {"Tc", false, TUnit::Temperature, 1, DischargeTower,
     [](TD c, TDR r) { return c.K() == ctCoolingTower ? r.Of(c.D.CoolingTowerDesign().TcNom()) : Dash; }},
    {"DT", false, TUnit::TemperatureDiff, 1, DischargeTower,
     [](TD c, TDR r) { return c.K() == ctCoolingTower ? r.Of(c.D.CoolingTowerDesign().DTNom()) : Dash; }},
    Sub<TDischargeCtx>("Transcrit. ctrl", DischargeTrans),
    {"Tgo = A*Tamb+DT", false, TUnit::Temperature, 1, DischargeTrans,
     [](TD c, TDR r) {
         // TransForm() comes first, so the gas cooler settings are looked at only where they
         // apply. This is the transcritical method, TgoCtrlTc, separate from the TcCtrlSc that M()
         // returns.
         if (!c.TransForm() || c.D.GasCoolerCtrl().TgoCtrlTc != cmTAmb)
             return Dash;
         // The slope is fixed at 1 here and printed with the same formatter as the adjustable
         // factor of the Tc row, so both formulas look alike. The offset is the same DTgco_trans
         // that the controller parameters list in a row of their own.
         return TvbkSystemsOverview::FormatOverviewValue(1.0, 1) + "*Tamb+" +
                Num(c.D.GasCoolerCtrl().DTgco_trans, TUnit::TemperatureDiff, r.Digits);
     }},
    {"Fan with compressor", false, TUnit::None, 0, DischargeTrans,
     [](TD c, TDR) { return c.TransForm() && c.D.GasCoolerCtrl().TgoCtrlTc == cmFanWithComp ? Tr("True") : Dash; }},
    Sub<TDischargeCtx>("Controller params", DischargeTrans),
    {"Min transcrit. Tgo.", false, TUnit::Temperature, 1, DischargeTrans,
     [](TD c, TDR r) { return c.TransForm() ? r.Of(c.D.GasCoolerCtrl().T_tc_min) : Dash; }},
    {"Max subcrit. Tgo.", false, TUnit::Temperature, 1, DischargeTrans,
     [](TD c, TDR r) { return c.TransForm() ? r.Of(c.D.GasCoolerCtrl().T_sc_max) : Dash; }},
    {"DT gascooler out, transcrit.", false, TUnit::TemperatureDiff, 1, DischargeTrans,
     [](TD c, TDR r) { return c.TransForm() ? r.Of(c.D.GasCoolerCtrl().DTgco_trans) : Dash; }},
    {"TC factor 1", false, TUnit::TCFactor1, 1, DischargeTrans,
     [](TD c, TDR r) { return c.TransForm() ? r.Of(c.D.GasCoolerCtrl().TC_factor_1) : Dash; }},
    {"TC factor 2", false, TUnit::TCFactor2, 1, DischargeTrans,
     [](TD c, TDR r) { return c.TransForm() ? r.Of(c.D.GasCoolerCtrl().TC_factor_2) : Dash; }},
    Sub<TDischargeCtx>("Free cooling", DischargeFreeCooling),
    {"Control", false, TUnit::None, 0, DischargeFreeCooling,
     [](TD c, TDR) { return c.FC() ? std::string(c.F().FreeCoolType == fcOnOff ? "On/Off" : "Continuous") : Dash; }},
    {"Start when Tamb <=", false, TUnit::Temperature, 1, DischargeFreeCooling,
     [](TD c, TDR r) {
         if (!c.FC())
             return Dash;
         // On/off control has one threshold, continuous control has two. With on/off at 5 degrees
         // this row and the next both show 5; with continuous control starting at 10 and reaching
         // full load at 2, they show 10 and 2.
         return r.Of(c.F().FreeCoolType == fcOnOff ? c.F().FreeCoolOn : c.F().FreeCoolOnCont);
     }},
    {"100% when Tamb <=", false, TUnit::Temperature, 1, DischargeFreeCooling,
     [](TD c, TDR r) {
         if (!c.FC())
             return Dash;
         // On/off free cooling runs fully as soon as it starts, so its start temperature is also
         // its 100% temperature.
         return r.Of(c.F().FreeCoolType == fcOnOff ? c.F().FreeCoolOn : c.F().FreeCool100Cont);
     }},
    {"Speed ctrl. fans", false, TUnit::None, 0, DischargeFreeCooling,
     [](TD c, TDR) { return c.FC() ? TrueFalse(c.F().SpeedCtrlFans) : Dash; }},
    {"Speed ctrl. pump", false, TUnit::None, 0, DischargeFreeCooling,
     [](TD c, TDR) { return c.FC() ? TrueFalse(c.F().SpeedCtrlPump) : Dash; }},
    {"Supply temp.", false, TUnit::Temperature, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().TSupply) : Dash; }},
    Sub<TDischargeCtx>("Free cooler def.", DischargeFreeCooling),
    {"Q_100", false, TUnit::HeatingCapacity, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().QNom()) : Dash; }},
    {"DT_100", false, TUnit::TemperatureDiff, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().DTNom()) : Dash; }},
    {"W_fan", false, TUnit::Power, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().WFanNom()) : Dash; }},
    {"W_pump", false, TUnit::Power, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().WPumpNom()) : Dash; }},
    {"Q_0", false, TUnit::HeatingCapacity, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().Qc_0()) : Dash; }},
    {"DT_0", false, TUnit::TemperatureDiff, 1, DischargeFreeCooling,
     [](TD c, TDR r) { return c.FC() ? r.Of(c.F().FreeCoolerDesign().DT_0()) : Dash; }},
    Sub<TDischargeCtx>("Heat recovery", DischargeHeatRecovery),
    {"Ref. temp.", false, TUnit::Temperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) { return c.HR() ? r.Of(c.H().HR_TRefrigOut) : Dash; }},
    {"Func of TAmb", false, TUnit::None, 0, DischargeHeatRecovery,
     [](TD c, TDR) { return c.HR() ? TrueFalse(c.H().HeatRecoveryType == hrAmbient) : Dash; }},
    {"Start TAmb", false, TUnit::Temperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) { return c.HRAmbient() ? r.Of(c.H().HR_TAmbStart) : Dash; }},
    {"Start PHigh", false, TUnit::PressureOrTemperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) {
         if (!c.HRAmbient())
             return Dash;
         // The unit is named explicitly because the row's own unit carries no conversion. The
         // start limit is stored twice, as a pressure and as a temperature, and the system type
         // decides which one counts.
         return c.HRPressure() ? Num(c.H().HR_PStart, TUnit::Pressure, r.Digits)
                               : Num(c.H().HR_TStart, TUnit::Temperature, r.Digits);
     }},
    {"Max TAmb", false, TUnit::Temperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) { return c.HRAmbient() ? r.Of(c.H().HR_TAmbMax) : Dash; }},
    {"Max PHigh", false, TUnit::PressureOrTemperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) {
         if (!c.HRAmbient())
             return Dash;
         // Same choice as for the start limit, so that the start and the maximum of one column are
         // of the same quantity.
         return c.HRPressure() ? Num(c.H().HR_PMax, TUnit::Pressure, r.Digits)
                               : Num(c.H().HR_TMax, TUnit::Temperature, r.Digits);
     }},
    {"PHigh constant", false, TUnit::PressureOrTemperature, 1, DischargeHeatRecovery,
     [](TD c, TDR r) {
         // The counterpart of the two limits above: a column has either the ambient-controlled
         // values or this constant one, and without heat recovery it has neither.
         if (!c.HRConstant())
             return Dash;
         return c.HRPressure() ? Num(c.H().HR_PHighConst, TUnit::Pressure, r.Digits)
                               : Num(c.H().HR_THighConst, TUnit::Temperature, r.Digits);
     }},
    RunIn(1), RunIn(2), RunIn(3), RunIn(4), RunIn(5), RunIn(6),
    RunIn(7), RunIn(8), RunIn(9), RunIn(10), RunIn(11), RunIn(12),
};

}  // namespace

// Row is both input and output: it is moved on past the group, so a second call with the same
// variable continues below the first. The new value is returned as well. GrowRowCount is left to
// AddOverviewDischargeSides, which calls it once after both stages.
int TvbkSystemsOverview::AddOverviewDischargeSide(bool HasLT, bool AnyTrans, bool AnyFreeCooling,
                                                  bool AnyHeatRecovery, int ACol, int& Row,
                                                  const TvbkPackSystem& System, const TvbkPackProperties& Props,
                                                  bool IsLT, const TvbkCondenserKinds& Kinds)
{
    if (!HasLT)
        AddOverviewGroupHeader(Row++, vbkTranslate("Discharge side"));
    else
        AddOverviewGroupHeader(Row++, vbkTranslate(IsLT ? "Discharge side LT" : "Discharge side MT"));
    const TDischargeCtx ctx{System, Props.DischargeSide(), IsLT, AnyTrans, AnyFreeCooling, AnyHeatRecovery, Kinds};
    // The upper stages of transcritical systems show pressures, the others
    // temperatures; a group that holds both says so in its label.
    std::string unit = TemperatureUnitStr();
    // The middle text closes one square bracket and opens another, so a unit that is set in
    // brackets reads as pressure and temperature, each in its own pair. The LT group keeps the
    // plain temperature label.
    if (!IsLT && FHeatRecoveryPressure)
        unit = FHeatRecoveryTemperature ? PressureUnitStr() + "] / [" + TemperatureUnitStr() : PressureUnitStr();
    // This is the only group that passes a unit for the pressure-or-temperature rows; the other
    // tables have no such rows and leave the default "-".
    Row = WriteRows(*this, DischargeRows, ctx, ACol, Row, unit);
    return Row;
}

int TvbkSystemsOverview::AddOverviewDischargeSides(bool HasLT, bool AnyTrans, bool AnyMTFreeCooling,
                                                   bool AnyLTFreeCooling, bool AnyMTHeatRecovery,
                                                   bool AnyLTHeatRecovery, int ACol, int ARow,
                                                   const TvbkPackSystem& System, const TvbkCondenserKinds& MTKinds,
                                                   const TvbkCondenserKinds& LTKinds)
{
    // A local copy, because AddOverviewDischargeSide advances the variable it is given while ARow
    // comes in by value for the caller.
    int row = ARow;
    AddOverviewDischargeSide(HasLT, AnyTrans, AnyMTFreeCooling, AnyMTHeatRecovery, ACol, row, System,
                             System.Properties(), false, MTKinds);
    // Depends on this column's own system, not on HasLT: a system without a condenser of its own
    // on the LT stage gets only the upper group, and its returned row then lies above that of a
    // system with both.
    if (SeparateCondenserSystemTypes.Contains(System.SystemType()))
        AddOverviewDischargeSide(HasLT, AnyTrans, AnyLTFreeCooling, AnyLTHeatRecovery, ACol, row, System,
                                 System.LTProperties(), true, LTKinds);
    GrowRowCount(row);
    return row;
}

namespace {

// ---- heat-pump suction side -------------------------------------------------------

struct TSuctionHPCtx {
    const TvbkPackSystem& System;
    const TvbkSuctionSideHP& V;
    bool IsLT;
    bool AnyQeLimit, AnyTrans;
    const TvbkEvaporatorKinds& Kinds;

    // A boiler goes through the same table as the heat pumps, so almost each Value function has to
    // exclude it first; it has no heat source and its column is filled with "-".
    TvbkSystemType Type() const { return System.SystemType(); }
    bool Boiler() const { return Type() == stBoiler; }
    // The heat source exists: not the boiler, and the stage exists.
    bool SourceShown() const { return !Boiler() && (TwoPackSystemTypes.Contains(Type()) || !IsLT); }
    // For settings shown on the upper stage only, such as superheat and the ambient-controlled
    // evaporation temperature; the LT group keeps those rows but leaves them at "-".
    bool MTSide() const { return !Boiler() && !IsLT; }
    bool Trans() const { return TranscriticalSystemTypes.Contains(Type()); }
    bool Limit() const { return V.QeLimit != TQdotLimitType::None; }
    const TvbkGenericProfile& P() const { return V.QeProfile(); }
    // Returns a reference, unlike the discharge versions, so there is no null to report a missing
    // source. Callers check SourceShown() first.
    const TBasicExchangerDesign& E() const
    {
        switch (V.EvaporatorType) {
        case etGroundEvaporator:
            return V.GroundEvaporatorDesign();
        case etAirEvaporator:
            return V.AirEvaporatorDesign();
        case etCascade:
            return V.CascadeEvaporatorDesign();
        case etAdvancedWaterEvaporator:
            break;
        }
        // Reached by the water evaporator through the break, and also by a value outside the
        // enumerators, so the function has a result on all paths.
        return V.AdvancedWaterEvaporatorDesign();
    }
};

// The closing "-" covers a value outside the listed kinds. Whether the system has a source at all
// is the caller's test, as this function sees nothing but the kind.
std::string EvaporatorTypeText(TvbkEvaporatorType Kind)
{
    switch (Kind) {
    case etGroundEvaporator:
        return Tr("Ground source heat pump");
    case etAirEvaporator:
        return Tr("Air source heat pump");
    case etCascade:
        return Tr("Cascade heat exchanger");
    case etAdvancedWaterEvaporator:
        return Tr("Water source heat pump");
    }
    return Dash;
}

using TSuctionHPRow = TRow<TSuctionHPCtx>;
using TH = const TSuctionHPCtx&;
using THR = const TSuctionHPRow&;

bool HPAnyTrans(TH c) { return c.AnyTrans; }
bool HPAnyLimit(TH c) { return c.AnyQeLimit; }

// Most rows here have no existence test, so they stay in the table even if each column shows "-".
// Conditional are the receiver rows, the capacity limit block and the zero-load and source-side
// design rows.
const TSuctionHPRow SuctionHPRows[] = {
    {"Evaporator type", false, TUnit::None, 0, nullptr,
     [](TH c, THR) { return c.SourceShown() ? EvaporatorTypeText(c.V.EvaporatorType) : Dash; }},
    Sub<TSuctionHPCtx>("Suction ctrl."),
    {"Const Te", false, TUnit::Temperature, 1, nullptr,
     [](TH c, THR r) { return !c.Boiler() && c.V.TeCtrl == cmCst ? r.Of(c.V.TeConst) : Dash; }},
    {"Te = Tamb-DT", false, TUnit::Temperature, 1, nullptr,
     [](TH c, THR r) {
         // Both conditions must hold; a stage controlled by another method shows its setting in
         // one of the neighbouring rows.
         if (!c.MTSide() || c.V.TeCtrl != cmTAmb)
             return Dash;
         // The offset is stored as the amount to subtract, so 8.5 reads as "Tamb-8.5". It is a
         // difference, and converting it with the row's temperature unit would add the zero shift
         // of the scale.
         return "Tamb-" + Num(c.V.TeTAmbBeta, TUnit::TemperatureDiff, r.Digits);
     }},
    {"Fan with compressor", false, TUnit::None, 0, nullptr,
     [](TH c, THR) { return !c.Boiler() && c.V.TeCtrl == cmFanWithComp ? std::string("True") : Dash; }},
    {"Equal pressure ratio", false, TUnit::None, 0, nullptr,
     [](TH c, THR) { return !c.Boiler() && c.V.TeCtrl == cmOptIntermP ? std::string("True") : Dash; }},
    {"Maximum Te", false, TUnit::Temperature, 1, nullptr, [](TH c, THR r) { return c.Boiler() ? Dash : r.Of(c.V.TeMax); }},
    {"Total superheat", false, TUnit::TemperatureDiff, 1, nullptr,
     [](TH c, THR r) { return c.MTSide() ? r.Of(c.V.DTshTot) : Dash; }},
    {"Non-useful superheat", false, TUnit::TemperatureDiff, 1, nullptr,
     [](TH c, THR r) { return c.MTSide() ? r.Of(c.V.DTshNonUse) : Dash; }},
    {"Speed ctrl. fans/pump", false, TUnit::None, 0, nullptr,
     [](TH c, THR) { return c.MTSide() ? TrueFalseTranslated(c.V.SpeedCtrlEvapFanPump) : Dash; }},
    Sub<TSuctionHPCtx>("Additional"),
    {"Internal hx eff.", false, TUnit::None, 1, nullptr, [](TH c, THR r) { return c.Boiler() ? Dash : r.Of(c.V.EtaT); }},
    {"Tint = Te + delta", false, TUnit::TemperatureDiff, 1, HPAnyTrans,
     [](TH c, THR r) { return c.Trans() && c.V.TReceiverCtrl == 2 ? r.Of(c.V.DTReceiver) : Dash; }},
    {"Const Tint", false, TUnit::Temperature, 1, HPAnyTrans,
     [](TH c, THR r) { return c.Trans() && c.V.TReceiverCtrl != 2 ? r.Of(c.V.TReceiverCst) : Dash; }},
    Sub<TSuctionHPCtx>("Cooling capacity limit", HPAnyLimit),
    {"Definition", false, TUnit::None, 0, HPAnyLimit,
     [](TH c, THR) {
         // Needed before the choice below, which knows just two outcomes and would label a missing
         // limit as a required capacity.
         if (!c.Limit())
             return Dash;
         return Tr(c.V.QeLimit == TQdotLimitType::Maximum ? "Available cooling capacity" : "Required cooling capacity");
     }},
    {"Profile", false, TUnit::None, 0, HPAnyLimit, [](TH c, THR) { return c.Limit() ? c.P().ProfileName() : Dash; }},
    {"Dimensioning capacity", false, TUnit::CoolingCapacity, 2, HPAnyLimit,
     [](TH c, THR r) { return c.Limit() ? r.Of(c.P().DimValue()) : Dash; }},
    Sub<TSuctionHPCtx>("Evaporator def."),
    {"Qe_100", false, TUnit::HeatingCapacity, 1, nullptr,
     [](TH c, THR r) { return c.SourceShown() ? r.Of(c.E().QNom()) : Dash; }},
    {"DT_100", false, TUnit::TemperatureDiff, 1, nullptr,
     [](TH c, THR r) { return c.SourceShown() ? r.Of(c.E().DTNom()) : Dash; }},
    {"W_fan", false, TUnit::Power, 2, nullptr,
     [](TH c, THR r) {
         // The design type is common to all evaporators and offers a fan power for each, so the
         // kind has to be checked here to keep a fan figure off the others.
         return c.SourceShown() && c.V.EvaporatorType == etAirEvaporator ? r.Of(c.E().WFanNom()) : Dash;
     }},
    {"W_pump", false, TUnit::Power, 2, nullptr,
     [](TH c, THR r) {
         // Air and cascade evaporators have no pump on the source side. The kind is tested
         // separately from SourceShown(), because a kind is stored even for a stage that is not
         // shown.
         const bool pumped =
             c.V.EvaporatorType == etGroundEvaporator || c.V.EvaporatorType == etAdvancedWaterEvaporator;
         return c.SourceShown() && pumped ? r.Of(c.E().WPumpNom()) : Dash;
     }},
    {"DT_0", false, TUnit::TemperatureDiff, 1, [](TH c) { return c.Kinds[etAirEvaporator]; },
     [](TH c, THR r) {
         // Asks the air design directly, since E() returns only the common exchanger type. The
         // kind must be checked first so that the zero-load values of an unused design do not
         // appear.
         return c.SourceShown() && c.V.EvaporatorType == etAirEvaporator ? r.Of(c.V.AirEvaporatorDesign().DT_0())
                                                                         : Dash;
     }},
    {"Qe_0", false, TUnit::HeatingCapacity, 1, [](TH c) { return c.Kinds[etAirEvaporator]; },
     [](TH c, THR r) {
         return c.SourceShown() && c.V.EvaporatorType == etAirEvaporator ? r.Of(c.V.AirEvaporatorDesign().Qe_0())
                                                                         : Dash;
     }},
    {"DTSec", false, TUnit::TemperatureDiff, 1, [](TH c) { return c.Kinds[etAdvancedWaterEvaporator]; },
     [](TH c, THR r) {
         // The row exists as soon as one system has this evaporator, while the value needs this
         // column's own source to exist and to be of the kind.
         return c.SourceShown() && c.V.EvaporatorType == etAdvancedWaterEvaporator
                    ? r.Of(c.V.AdvancedWaterEvaporatorDesign().DTSourceNom())
                    : Dash;
     }},
};

// ---- heat-pump discharge side -----------------------------------------------------

struct TDischargeHPCtx {
    const TvbkPackSystem& System;
    const TvbkDischargeSideHP& H;
    // Group-wide like AnyCondenserRows and Kinds below: these three decide which rows exist, and
    // the functions that follow decide what the column shows.
    bool AnyTrans;
    bool AnyCondenserRows;
    const TvbkCondenserKinds& Kinds;

    TvbkSystemType Type() const { return System.SystemType(); }
    bool Boiler() const { return Type() == stBoiler; }
    bool Trans() const { return TranscriticalSystemTypes.Contains(Type()); }
    TvbkCondenserType K() const { return H.CondenserType(); }
    bool Advanced() const { return K() == ctWaterCooledAdvanced; }
    const TvbkGenericProfile& Q() const { return H.QcProfile(); }
    // The design of the kind; none for the boiler and for kinds a heat
    // pump does not use.
    const TBasicExchangerDesign* E() const
    {
        // Must come first: a condenser type can still be stored for a boiler, and testing the type
        // alone would show a design the boiler does not use.
        if (Boiler())
            return nullptr;
        if (K() == ctAirCooled)
            return &H.AirCooledCondenserDesignHP();
        if (Advanced())
            return &H.AdvancedWaterCooledCondenserDesign();
        // A plain ctWaterCooled also ends here, so its column shows "-" in the condenser block
        // although its pump speed control is still displayed.
        return nullptr;
    }
};

using TDischargeHPRow = TRow<TDischargeHPCtx>;
using TQ = const TDischargeHPCtx&;
using TQR = const TDischargeHPRow&;

bool HPAnyTransQ(TQ c) { return c.AnyTrans; }
bool HPCondenserRows(TQ c) { return c.AnyCondenserRows; }
// Needs both flags, so the two extra rows of the advanced condenser cannot appear when the rest of
// the condenser block is left out.
bool HPAdvanced(TQ c) { return c.AnyCondenserRows && c.Kinds[ctWaterCooledAdvanced]; }

// The supply side has two exclusive forms: with IsDayNight set, the day and night temperatures
// carry values, and otherwise the supply temperature does, joined by the return temperature for
// the advanced condenser.
const TDischargeHPRow DischargeHPRows[] = {
    Sub<TDischargeHPCtx>("Heating capacity"),
    {"Profile", false, TUnit::None, 0, nullptr, [](TQ c, TQR) { return c.Q().ProfileName(); }},
    {"Dimensioning capacity", false, TUnit::HeatingCapacity, 2, nullptr,
     [](TQ c, TQR r) { return r.Of(c.Q().DimValue()); }},
    {"Tamb reference", false, TUnit::Temperature, 0, nullptr,
     [](TQ c, TQR) { return Tr(c.H.UseDayMeanTamb ? "Day mean ambient temperature" : "Hourly ambient temperature"); }},
    {"Tamb at dim", false, TUnit::Temperature, 1, nullptr, [](TQ c, TQR r) { return r.Of(c.Q().TambAtDim()); }},
    {"Profile change", false, TUnit::None, 1, nullptr, [](TQ c, TQR r) { return r.Of(c.Q().ChangeByTamb()); }},
    {"Profile const above Tamb", false, TUnit::Temperature, 1, nullptr,
     [](TQ c, TQR r) { return r.Of(c.Q().TambLimit()); }},
    Sub<TDischargeHPCtx>("Control parameters"),
    {"Supply temperature", false, TUnit::Temperature, 1, nullptr,
     [](TQ c, TQR r) {
         // A day and night schedule replaces the single supply temperature, and its two values
         // have rows of their own further down.
         if (c.H.IsDayNight)
             return Dash;
         // The advanced condenser keeps its water supply temperature in a separate field, so the
         // field must be picked by the condenser type and not by which one is filled.
         return r.Of(c.Advanced() ? c.H.TSupplyWater : c.H.TSupply);
     }},
    {"Return temperature", false, TUnit::Temperature, 1, nullptr,
     [](TQ c, TQR r) { return c.H.IsDayNight || !c.Advanced() ? Dash : r.Of(c.H.TReturnWater); }},
    {"Day temperature", false, TUnit::Temperature, 1, nullptr,
     [](TQ c, TQR r) { return c.H.IsDayNight ? r.Of(c.H.TSupplyDay) : Dash; }},
    {"Night temperature", false, TUnit::Temperature, 1, nullptr,
     [](TQ c, TQR r) { return c.H.IsDayNight ? r.Of(c.H.TSupplyNight) : Dash; }},
    {"Min. gas cooler pressure", false, TUnit::Pressure, 1, HPAnyTransQ,
     [](TQ c, TQR r) { return c.Trans() ? r.Of(c.H.PgcMin) : Dash; }},
    {"Tgo = Treturn + delta", false, TUnit::TemperatureDiff, 1, HPAnyTransQ,
     [](TQ c, TQR r) { return c.Trans() ? r.Of(c.H.DTgo) : Dash; }},
    {"Subcooling", false, TUnit::TemperatureDiff, 1, HPAnyTransQ,
     [](TQ c, TQR r) { return c.Trans() || c.Boiler() ? Dash : r.Of(c.H.CondenserCtrl().DTsc); }},
    {"Speed ctrl. fans", false, TUnit::None, 0, nullptr,
     [](TQ c, TQR) { return c.K() == ctAirCooled ? TrueFalse(c.H.CondenserCtrl().SpeedCtrlFans) : Dash; }},
    {"Speed ctrl. pump", false, TUnit::None, 0, nullptr,
     [](TQ c, TQR) {
         // Shown for both water-cooled kinds, unlike the design rows, because the setting comes
         // from the condenser control and needs no design.
         return c.K() == ctWaterCooled || c.Advanced() ? TrueFalse(c.H.CondenserCtrl().SpeedCtrlPump) : Dash;
     }},
    Sub<TDischargeHPCtx>("Condenser def."),
    {"Condenser type", false, TUnit::None, 0, HPCondenserRows,
     [](TQ c, TQR) {
         // Covers the boiler and the kinds without a heat-pump design in one test. After it only
         // the air-cooled and the advanced kind are left, so the two-way choice of the text below
         // is complete.
         if (!c.E())
             return Dash;
         return Tr(c.K() == ctAirCooled ? "Air cooled" : "Water cooled");
     }},
    {"Qc", false, TUnit::HeatingCapacity, 1, HPCondenserRows, [](TQ c, TQR r) { return c.E() ? r.Of(c.E()->QNom()) : Dash; }},
    {"DT", false, TUnit::TemperatureDiff, 1, HPCondenserRows, [](TQ c, TQR r) { return c.E() ? r.Of(c.E()->DTNom()) : Dash; }},
    {"W_fan", false, TUnit::Power, 2, HPCondenserRows,
     [](TQ c, TQR r) { return c.E() && c.K() == ctAirCooled ? r.Of(c.E()->WFanNom()) : Dash; }},
    {"W_pump", false, TUnit::Power, 2, HPCondenserRows,
     [](TQ c, TQR r) { return c.E() && c.K() != ctAirCooled ? r.Of(c.E()->WPumpNom()) : Dash; }},
    {"DTco", false, TUnit::TemperatureDiff, 1, HPAdvanced,
     [](TQ c, TQR r) {
         // E() is tested as well as the kind in order to exclude a boiler that has the advanced
         // type stored. The outlet difference is read from the specific design, as E() offers just
         // the common values.
         return c.E() && c.Advanced() ? r.Of(c.H.AdvancedWaterCooledCondenserDesign().DToutNom()) : Dash;
     }},
    {"DTSec", false, TUnit::TemperatureDiff, 1, HPAdvanced,
     [](TQ c, TQR r) {
         return c.E() && c.Advanced() ? r.Of(c.H.AdvancedWaterCooledCondenserDesign().DTsecNom()) : Dash;
     }},
};

}  // namespace

int TvbkSystemsOverview::AddOverviewSuctionSideHP(bool HasLT, bool AnyQeLimit, bool AnyTrans, int ACol, int ARow,
                                                  const TvbkPackSystem& System, const TvbkEvaporatorKinds& EvapKinds,
                                                  const TvbkPackProperties& Props, bool IsLT)
{
    // Same rule as on the refrigeration side: without an LT group the LT call writes nothing and
    // hands back its start row.
    if (IsLT && !HasLT)
        return ARow;
    int row = ARow;
    if (!HasLT)
        AddOverviewGroupHeader(row++, vbkTranslate("Suction side"));
    else
        AddOverviewGroupHeader(row++, vbkTranslate(IsLT ? "Suction side LT" : "Suction side MT"));
    // The order again follows the members; AnyQeLimit and AnyTrans are neighbouring flags and easy
    // to swap unnoticed.
    const TSuctionHPCtx ctx{System, Props.SuctionSideHP(), IsLT, AnyQeLimit, AnyTrans, EvapKinds};
    row = WriteRows(*this, SuctionHPRows, ctx, ACol, row);
    GrowRowCount(row);
    return row;
}

// There is one discharge group for a heat pump whatever the number of stages, so the first
// argument is ignored and the heading names no stage.
int TvbkSystemsOverview::AddOverviewDischargeSideHP(bool /*HasLT*/, bool AnyTrans, int ACol, int ARow,
                                                    const TvbkPackSystem& System,
                                                    const TvbkCondenserKinds& CondKinds,
                                                    const TvbkPackProperties& Props)
{
    int row = ARow;
    AddOverviewGroupHeader(row++, vbkTranslate("Discharge side"));
    // FHPCondenserRows is read from the object and not passed in, so it must be settled before the
    // first column is written and stay the same for all of them; otherwise the condenser rows
    // would exist in some columns and be missing in others.
    const TDischargeHPCtx ctx{System, Props.DischargeSideHP(), AnyTrans, FHPCondenserRows, CondKinds};
    row = WriteRows(*this, DischargeHPRows, ctx, ACol, row);
    GrowRowCount(row);
    return row;
}
