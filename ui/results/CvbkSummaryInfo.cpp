/*
 * Fills a grid with yearly result figures, captions in column 0 and one further column per
 * calculated system. Layout describes the table as a list of rows, each with a label, a kind and
 * an optional value rule; BuildCaptions walks the list for the captions and FillSummary walks a
 * fresh one for the values. The two walks line up only while the FHas flags and ShowSavings stay
 * the same from column to column, and the column with index 0 must come first because it resets
 * the grid. Value rules read the system in FSysCalc, and the fulfilment rules leave their
 * percentage in FPctVal and FPctStr, from which AddError makes the lines in FErrList that the
 * savings rows consult later.
 */
#include "CvbkSummaryInfo.h"

#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkResultTexts.h"

#include <cmath>
#include <exception>

namespace {

// Magnitudes up to this count as zero: a divisor this small gives no percentage, and a requirement
// must exceed it to count as a load.
constexpr double kZero = 1e-12;
constexpr double kHoursPerYear = 8760.0;

bool IsZero(double X)
{
    return std::fabs(X) <= kZero;
}

std::string Tr(const std::string& Text)
{
    return vbkTranslate(Text).toStdString();
}

bool ConversionFailed(double X)
{
    return vbkConversionFailed(X);
}

// The summary's own rule for a load that was not met: less than 99 % of
// the hours, or of the heating (else the cooling) requirement.
bool LoadNotMet(const TvbkSystemResultsStoreList& R)
{
    // 1 % of 8760 hours is 87.6, so 87 unmet hours still pass (99.007 %) and 88 do not (98.995 %).
    if ((kHoursPerYear - R.HYearDQ) / kHoursPerYear * 100.0 < 99.0)
        return true;
    // A system with both requirements is judged by heating alone, the same precedence that
    // IsHeatPump gives the rows.
    const bool heating = R.EYearQcReqTot > kZero;
    const double req = heating ? R.EYearQcReqTot : R.EYearQeReqTot;
    const double del = heating ? R.EYearQcDelTot : R.EYearQeDelTot;
    // No requirement counts as met. The comparison is negated so that a delivered value that is
    // not a number counts as not met instead of slipping through.
    return req > kZero && !(del / req * 100.0 >= 99.0);
}

}  // namespace

TvbkSummaryInfo::TvbkSummaryInfo() = default;
TvbkSummaryInfo::~TvbkSummaryInfo() = default;

// The results of the column being filled. FSysCalc must be set first, which FillSummary does
// before it builds or evaluates a row.
const TvbkSystemResultsStoreList& TvbkSummaryInfo::R() const
{
    return FSysCalc->SysResults();
}

// Decided per column, while FHasTwoStage chooses the layout of the whole table. A system of
// another type in a two-stage table therefore gets blank LT cells through the LT formatters.
bool TvbkSummaryInfo::TwoPack() const
{
    return TwoPackSystemTypes.Contains(FSysCalc->System().SystemType());
}

// Judged from the calculated requirement and not from a setting of the system. Heating wins when
// both requirements exist; with neither, this and IsRefrigeration are both false and the rows that
// depend on them stay blank.
bool TvbkSummaryInfo::IsHeatPump() const
{
    return R().EYearQcReqTot > kZero;
}

bool TvbkSummaryInfo::IsRefrigeration() const
{
    return !IsHeatPump() && R().EYearQeReqTot > kZero;
}

// ---------------------------------------------------------------------------
// Formatters

std::string TvbkSummaryInfo::PctStr(double A, double B)
{
    std::string text;
    if (IsZero(B)) {
        // -1 stands for "no percentage" and lies outside the range AddError reports. A quotient
        // that is not finite is stored as it is, but it fails that range test too and its text
        // stays empty.
        FPctVal = -1.0;
    } else {
        FPctVal = A / B * 100.0;
        if (std::isfinite(FPctVal))
            text = vbkFormatNumber(FPctVal, 1) + "%";
    }
    // Kept beside FPctVal for AddError, which tests the unrounded number but prints this text.
    FPctStr = text;
    return text;
}

std::string TvbkSummaryInfo::PctStrLT(double A, double B)
{
    // Reset before the TwoPack test because the time rule hands over its error text even for a
    // blank LT cell; otherwise AddError would report the percentage of an earlier row under the LT
    // text.
    FPctVal = -1.0;
    FPctStr.clear();
    return TwoPack() ? PctStr(A, B) : std::string();
}

// Turns the last percentage computed into an error line if it is from 0 up to but not including
// 99. It relies on FPctVal and FPctStr still belonging to the row just evaluated, so it has to run
// before the next rule.
void TvbkSummaryInfo::AddError(const char* Fmt)
{
    // A pack that delivered nothing (0 %) is the plainest case of all.
    if (!(FPctVal >= 0.0 && FPctVal < 99.0))
        return;
    // Translated before the figure goes in, so the lookup sees the fixed text and the translation
    // decides where the percentage stands. Only the first %s is replaced; a text without one is
    // added as it is.
    std::string line = Tr(Fmt);
    const std::size_t at = line.find("%s");
    if (at != std::string::npos)
        line.replace(at, 2, FPctStr);
    FErrList.Add(line);
}

std::string TvbkSummaryInfo::PerfStr(double A, double B) const
{
    return vbkPerformanceRatioText(A, B);
}

std::string TvbkSummaryInfo::PerfStrLT(double A, double B) const
{
    return TwoPack() ? PerfStr(A, B) : std::string();
}

// Converts from SI to the electric energy unit whose name Caption prints. A failed conversion
// gives an empty cell, not a number in the wrong unit.
std::string TvbkSummaryInfo::EnergyStr(double X) const
{
    const double value = ElectricEnergyFromSI(X);
    return ConversionFailed(value) ? std::string() : vbkFormatNumber(value, 0);
}

std::string TvbkSummaryInfo::EnergyStrLT(double X) const
{
    return TwoPack() ? EnergyStr(X) : std::string();
}

std::string TvbkSummaryInfo::VolumeStr(double X) const
{
    const double value = VolumeFromSI(X);
    return ConversionFailed(value) ? std::string() : vbkFormatNumber(value, 0);
}

// ---------------------------------------------------------------------------
// The load-fulfilment rules

TvbkSummaryInfo::TCellRule TvbkSummaryInfo::TimeFulfilment(bool LT, THours UnmetHours, const char* Error)
{
    // The rule runs after this method has returned, so it holds copies of its arguments, with the
    // results field as a member pointer that is read from the current column at that time. Error
    // is kept as a bare pointer and must outlive the rows, as the string literals passed in do.
    return [this, LT, UnmetHours, Error](const char*& RowError) {
        // Set whatever the result, since AddError decides whether the figure is low enough. With
        // 876 unmet hours, 7884 of 8760 are met: 90 %, which is reported.
        RowError = Error;
        const double met = kHoursPerYear - R().*UnmetHours;
        return LT ? PctStrLT(met, kHoursPerYear) : PctStr(met, kHoursPerYear);
    };
}

// Makes the rule for delivered against required energy, choosing the heating or the cooling pair
// of fields and its matching error text when the cell is evaluated. One table can thus hold heat
// pumps and refrigeration systems side by side.
TvbkSummaryInfo::TCellRule TvbkSummaryInfo::EnergyFulfilment(bool LT, TTotal QcDel, TTotal QcReq,
                                                             const char* HeatingError, TTotal QeDel,
                                                             TTotal QeReq, const char* CoolingError)
{
    return [=, this](const char*& Error) -> std::string {
        const auto pct = [&](TTotal Del, TTotal Req) {
            return LT ? PctStrLT(R().*Del, R().*Req) : PctStr(R().*Del, R().*Req);
        };
        if (IsHeatPump()) {
            Error = HeatingError;
            return pct(QcDel, QcReq);
        }
        if (IsRefrigeration()) {
            Error = CoolingError;
            return pct(QeDel, QeReq);
        }
        // Error stays null here. PctStr was not called, so FPctVal still belongs to an earlier row
        // and must not be reported.
        return {};
    };
}

// ---------------------------------------------------------------------------
// The layouts

std::vector<TvbkSummaryInfo::TSummaryRow> TvbkSummaryInfo::Layout(bool ShowSavings)
{
    // Nothing is calculated while the list is built: the rules only capture this and run when
    // FillSummary reaches their row. Any condition that adds or drops a row must therefore give
    // the same answer for every column, or the values would slide against the captions.
    std::vector<TSummaryRow> rows;
    if (FHasTwoStage)
        TwoStageLayout(rows);
    else
        OneStageLayout(rows);
    // Has to stay last: the savings rules look at FErrList, which the fulfilment rows fill as the
    // column is walked from top to bottom.
    WaterAndSavingsRows(rows, ShowSavings);
    return rows;
}

// Rows for tables with an LT and an MT stage. Most blocks are a heading followed by LT, MT and
// Total, where the LT rules use the formatters that go blank for a system without two packs.
void TvbkSummaryInfo::TwoStageLayout(std::vector<TSummaryRow>& Rows)
{
    using K = TRowKind;
    using L = TvbkSystemResultsStoreList;
    // The figure of a heat pump, else of a refrigeration system, else none.
    const auto byKind = [this](std::function<std::string()> HP,
                               std::function<std::string()> Refrig) -> TCellRule {
        // Copies both functions into the rule, because the parameters of byKind are gone when the
        // cell is evaluated. It leaves the error pointer null, so these rows never add an error
        // line.
        return [this, HP, Refrig](const char*&) {
            if (IsHeatPump())
                return HP();
            return IsRefrigeration() ? Refrig() : std::string();
        };
    };
    const bool cop = UseCOP();

    Rows.push_back({"Load fulfilment in % of time", K::Heading, nullptr});
    Rows.push_back(
        {"LT", K::Plain, TimeFulfilment(true, &L::HYearDQLT, "LT load is only fulfilled %s of the time")});
    Rows.push_back(
        {"MT", K::Plain, TimeFulfilment(false, &L::HYearDQMT, "MT load is only fulfilled %s of the time")});
    Rows.push_back({"Total", K::Plain,
                    TimeFulfilment(false, &L::HYearDQ, "Total load is only fulfilled %s of the time")});

    Rows.push_back({"Load fulfilment in % of energy", K::Heading, nullptr});
    Rows.push_back(
        {"LT", K::Plain,
         EnergyFulfilment(true, &L::EYearQcDelTotLT, &L::EYearQcReqTotLT,
                          "Only %s of the LT heating requirement is fulfilled", &L::EYearQeDelTotLT,
                          &L::EYearQeReqTotLT, "Only %s of the LT cooling requirement is fulfilled")});
    Rows.push_back(
        {"MT", K::Plain,
         EnergyFulfilment(false, &L::EYearQcDelTotMT, &L::EYearQcReqTotMT,
                          "Only %s of the MT heating requirement is fulfilled", &L::EYearQeDelTotMT,
                          &L::EYearQeReqTotMT, "Only %s of the MT cooling requirement is fulfilled")});
    Rows.push_back(
        {"Total", K::Plain,
         EnergyFulfilment(false, &L::EYearQcDelTot, &L::EYearQcReqTot,
                          "Only %s of the total heating requirement is fulfilled", &L::EYearQeDelTot,
                          &L::EYearQeReqTot, "Only %s of the total cooling requirement is fulfilled")});

    Rows.push_back({cop ? "Average System COP (COSP)" : "Average System EER (EERS)", K::Heading, nullptr});
    Rows.push_back({"LT", K::Perf,
                    byKind([this] { return PerfStrLT(R().EYearQcDelTotLT, R().EYearTotLT); },
                           [this] { return PerfStrLT(R().EYearQeDelTotLT, R().EYearTotLT); })});
    Rows.push_back({"MT", K::Perf,
                    byKind([this] { return PerfStr(R().EYearQcDelTotMT, R().EYearTotMT); },
                           [this] { return PerfStr(R().EYearQeDelTotMT, R().EYearTotMT); })});
    // The total is based on the useful delivered energy, whereas the stage rows above and the
    // fulfilment total use the delivered totals. The ratios of the three rows therefore need not
    // combine into each other.
    Rows.push_back({"Total", K::Perf,
                    byKind([this] { return PerfStr(R().EYearQcDelUseful, R().EYearTot); },
                           [this] { return PerfStr(R().EYearQeDelUseful, R().EYearTot); })});
    // The flag FHasFreeCoolingLT brings the row into the table, but each system's own setting
    // decides its cell: "-" marks a system without LT free cooling.
    const auto freeLT = [this](const char*&) {
        return FSysCalc->System().LTProperties().DischargeSide().FreeCooling().FreeCooling
                   ? PerfStr(R().EYearQeReqFreeLT, R().EYearFreeLT)
                   : std::string("-");
    };
    // Takes the two figures as arguments so that the MT row and the row for the whole system can
    // share the check of the setting. The callers read them from R() inside their own rules, hence
    // for the right column.
    const auto freeMT = [this](double Delivered, double Energy) {
        return FSysCalc->System().Properties().DischargeSide().FreeCooling().FreeCooling
                   ? PerfStr(Delivered, Energy)
                   : std::string("-");
    };
    if (FHasFreeCoolingLT) {
        Rows.push_back({"Mechanical LT", K::Perf,
                        [this](const char*&) { return PerfStr(R().EYearQeDelMechLT, R().EYearMechLT); }});
        Rows.push_back({"When free cooling LT", K::Perf, freeLT});
        // With free cooling on both stages each stage has its pair of rows,
        // so that every figure stands beside its own caption.
        if (FHasFreeCoolingMT) {
            Rows.push_back({"Mechanical MT", K::Perf,
                            [this](const char*&) { return PerfStr(R().EYearQeDelMechMT, R().EYearMechMT); }});
            Rows.push_back({"When free cooling MT", K::Perf, [this, freeMT](const char*&) {
                                return freeMT(R().EYearQeReqFreeMT, R().EYearFreeMT);
                            }});
        }
    } else if (FHasFreeCoolingMT) {
        // With free cooling on the MT side alone the captions name no stage, and the figures are
        // those of the whole system and not the MT fields.
        Rows.push_back({"Mechanical", K::Perf,
                        [this](const char*&) { return PerfStr(R().EYearQeDelMech, R().EYearMech); }});
        Rows.push_back({"When free cooling", K::Perf,
                        [this, freeMT](const char*&) { return freeMT(R().EYearQeReqFree, R().EYearFree); }});
    }

    Rows.push_back({"Energy delivered", K::Heading, nullptr});
    Rows.push_back({"LT", K::Energy,
                    byKind([this] { return EnergyStrLT(R().EYearQcDelTotLT); },
                           [this] { return EnergyStrLT(R().EYearQeDelTotLT); })});
    Rows.push_back({"MT", K::Energy,
                    byKind([this] { return EnergyStr(R().EYearQcDelUsefulMT); },
                           [this] { return EnergyStr(R().EYearQeDelUsefulMT); })});
    Rows.push_back({"Total", K::Energy,
                    byKind([this] { return EnergyStr(R().EYearQcDelUseful); },
                           [this] { return EnergyStr(R().EYearQeDelUseful); })});
    if (FHasBackupBoilerMT) {
        Rows.push_back({"Auxiliary heater", K::Energy,
                        [this](const char*&) { return EnergyStr(R().EYearQcDelBackup); }});
        // The same heater as a share of the useful delivered energy. PctStr overwrites FPctVal
        // here too, but the rule sets no error text, so a small share is not reported as an unmet
        // load.
        Rows.push_back({"Auxiliary heater", K::Percent,
                        [this](const char*&) { return PctStr(R().EYearQcDelBackup, R().EYearQcDelUseful); }});
    }

    if (FHasHeatRecovery) {
        Rows.push_back({"Heat recovery", K::Heading, nullptr});
        // The split by stage appears only with FHasTwoOneStage; otherwise the heat recovery block
        // is the heading and its total.
        if (FHasTwoOneStage) {
            Rows.push_back({"LT", K::Energy, [this](const char*&) { return EnergyStrLT(R().EYearHRLT); }});
            Rows.push_back({"MT", K::Energy, [this](const char*&) { return EnergyStr(R().EYearHRMT); }});
        }
        Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearHR); }});
    }

    Rows.push_back({"Pumps and fans energy consumption", K::Heading, nullptr});
    Rows.push_back({"LT", K::Energy, [this](const char*&) { return EnergyStrLT(R().EYearAddLT); }});
    Rows.push_back({"MT", K::Energy, [this](const char*&) { return EnergyStr(R().EYearAddMT); }});
    Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearAdd); }});

    Rows.push_back({"Compressor energy consumption", K::Heading, nullptr});
    Rows.push_back({"LT", K::Energy, [this](const char*&) { return EnergyStrLT(R().EYearCompLT); }});
    Rows.push_back({"MT", K::Energy, [this](const char*&) { return EnergyStr(R().EYearCompMT); }});
    if (FHasParallelComp)
        Rows.push_back(
            {"Parallel", K::Energy, [this](const char*&) { return EnergyStr(R().EYearCompMT_pc); }});
    Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearComp); }});

    Rows.push_back({"Total energy consumption", K::Heading, nullptr});
    Rows.push_back({"LT", K::Energy, [this](const char*&) { return EnergyStrLT(R().EYearTotLT); }});
    Rows.push_back({"MT", K::Energy, [this](const char*&) { return EnergyStr(R().EYearTotMT); }});
    Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearTot); }});
}

// Rows for tables without a two-stage system. The captions name no stage, the figures are mainly
// the totals, and blocks for groundwater, auxiliary heater, heat recovery and parallel compressor
// appear only when their flags are set.
void TvbkSummaryInfo::OneStageLayout(std::vector<TSummaryRow>& Rows)
{
    using K = TRowKind;
    const bool cop = UseCOP();
    // Wraps a figure so that a system with groundwater cooling switched off shows "-" in rows that
    // the table has because of FHasGWCooling. The figure is not evaluated in that case.
    const auto groundWater = [this](std::function<std::string()> Figure) -> TCellRule {
        return [this, Figure](const char*&) {
            return FSysCalc->System().GWCooling().Enabled() ? Figure() : std::string("-");
        };
    };

    Rows.push_back({"Load fulfilment", K::Heading, nullptr});
    using L = TvbkSystemResultsStoreList;
    Rows.push_back({"% of time", K::Plain,
                    TimeFulfilment(false, &L::HYearDQMT, "Load is only fulfilled %s of the time")});
    Rows.push_back(
        {"% of energy", K::Plain,
         EnergyFulfilment(false, &L::EYearQcDelTot, &L::EYearQcReqTot,
                          "Only %s of the total heating requirement is fulfilled", &L::EYearQeDelTot,
                          &L::EYearQeReqTot, "Only %s of the total cooling requirement is fulfilled")});

    Rows.push_back({cop ? "COP" : "EER", K::Heading, nullptr});
    Rows.push_back({cop ? "Average System COP (COSP)" : "Average System EER (EERS)", K::Perf,
                    [this](const char*&) -> std::string {
                        if (IsHeatPump())
                            return PerfStr(R().EYearQcDelUseful, R().EYearTot);
                        return IsRefrigeration() ? PerfStr(R().EYearQeDelUseful, R().EYearTot)
                                                 : std::string();
                    }});
    // Three flags can bring in this row, but each kind of system answers only to its own: a heat
    // pump needs the auxiliary heater flag, a refrigeration system the free cooling or groundwater
    // flag. A refrigeration system in a table that has the row just for the heater gets a blank
    // cell.
    if (FHasFreeCoolingMT || FHasGWCooling || FHasBackupBoilerMT)
        Rows.push_back({"Mechanical", K::Perf, [this](const char*&) -> std::string {
                            if (IsHeatPump())
                                return FHasBackupBoilerMT ? PerfStr(R().EYearQcDelMech, R().EYearMech)
                                                          : std::string();
                            if (IsRefrigeration() && (FHasFreeCoolingMT || FHasGWCooling))
                                return PerfStr(R().EYearQeDelMech, R().EYearMech);
                            return {};
                        }});
    if (FHasFreeCoolingMT)
        Rows.push_back({"Free cooling only", K::Perf, [this](const char*&) {
                            return FSysCalc->System().Properties().DischargeSide().FreeCooling().FreeCooling
                                       ? PerfStr(R().EYearQeReqFree, R().EYearFree)
                                       : std::string("-");
                        }});
    if (FHasGWCooling) {
        Rows.push_back({"Groundwater cooling only", K::Perf,
                        groundWater([this] { return PerfStr(R().EYearQeReqGround, R().EYearGround); })});
        Rows.push_back({"Groundwater", K::Heading, nullptr});
        Rows.push_back(
            {"Pump when cooling", K::Energy, groundWater([this] { return EnergyStr(R().EYearGround); })});
        Rows.push_back({"Thermal balancing energy", K::Energy,
                        groundWater([this] { return EnergyStr(R().EYearBalance); })});
        // Pump and fan energy are added in SI before the conversion, so the sum is rounded once.
        Rows.push_back({"Pump and fan for balancing", K::Energy, groundWater([this] {
                            return EnergyStr(R().EYearPumpBalance + R().EYearFanBalance);
                        })});
        Rows.push_back({"Groundwater usage", K::Heading, nullptr});
        Rows.push_back(
            {"Cooling", K::VolumePerYear, groundWater([this] { return VolumeStr(R().VYearGround); })});
        Rows.push_back(
            {"Balancing", K::VolumePerYear, groundWater([this] { return VolumeStr(R().VYearBalance); })});
        Rows.push_back({"Total", K::VolumePerYear,
                        groundWater([this] { return VolumeStr(R().VYearGround + R().VYearBalance); })});
    }
    // Heat delivered by the heater over the energy it used; a system with the heater disabled
    // shows "-".
    if (FHasBackupBoilerMT)
        Rows.push_back({"Auxiliary heater", K::Perf, [this](const char*&) {
                            return FSysCalc->System().BackupHeaterInfo().Enabled()
                                       ? PerfStr(R().EYearQcDelBackup, R().EYearBoilerMT)
                                       : std::string("-");
                        }});

    // Bare gives a caption with a colon but no fixed heading row. Having no value rule, it is
    // passed over by FillSummary like a heading.
    Rows.push_back({"Energy delivered", K::Bare, nullptr});
    Rows.push_back({"Total", K::Energy, [this](const char*&) -> std::string {
                        if (IsHeatPump())
                            return EnergyStr(R().EYearQcDelTot);
                        return IsRefrigeration() ? EnergyStr(R().EYearQeDelTot) : std::string();
                    }});
    if (FHasBackupBoilerMT) {
        Rows.push_back({"Auxiliary heater", K::Energy, [this](const char*&) {
                            return IsHeatPump() ? EnergyStr(R().EYearQcDelBackup) : std::string();
                        }});
        // The share is taken of EYearQcDelTot, the figure in the Total row above, while the
        // two-stage layout divides by the useful energy.
        Rows.push_back({"Auxiliary heater", K::Percent, [this](const char*&) {
                            return IsHeatPump() ? PctStr(R().EYearQcDelBackup, R().EYearQcDelTot)
                                                : std::string();
                        }});
    }

    if (FHasHeatRecovery) {
        Rows.push_back({"Heat recovery", K::Heading, nullptr});
        Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearHR); }});
    }

    Rows.push_back({"Energy consumption", K::Heading, nullptr});
    Rows.push_back({"Pumps and fans", K::Energy, [this](const char*&) { return EnergyStr(R().EYearAdd); }});
    // The parallel compressor is taken out because it has its own row: with 100 in all and 30 for
    // the parallel one, the rows show 70 and 30.
    Rows.push_back({"Compressor", K::Energy,
                    [this](const char*&) { return EnergyStr(R().EYearComp - R().EYearCompMT_pc); }});
    if (FHasParallelComp)
        Rows.push_back(
            {"Parallel comp.", K::Energy, [this](const char*&) { return EnergyStr(R().EYearCompMT_pc); }});
    if (FHasBackupBoilerMT)
        Rows.push_back(
            {"Auxiliary heater", K::Energy, [this](const char*&) { return EnergyStr(R().EYearBoilerMT); }});
    Rows.push_back({"Total", K::Energy, [this](const char*&) { return EnergyStr(R().EYearTot); }});
}

// Appends the blocks that both layouts share at their end. ShowSavings must be the same for the
// first column, which writes the captions, and for those after it.
void TvbkSummaryInfo::WaterAndSavingsRows(std::vector<TSummaryRow>& Rows, bool ShowSavings)
{
    using K = TRowKind;
    if (FHasWaterConsumption) {
        Rows.push_back({"Yearly water usage", K::Heading, nullptr});
        // The evaporated water in kg, as m3 before the unit conversion.
        Rows.push_back({"Condenser", K::Volume, [this](const char*&) {
                            return VolumeStr(FSysCalc->System().RainwaterInfo().YearlyEvaporation() / 1000.0);
                        }});
        Rows.push_back(
            {"Condenser load", K::Energy, [this](const char*&) { return EnergyStr(R().EYearQcDelTot); }});
    }
    if (ShowSavings) {
        // D: the reference's total minus the column's own, positive when the
        // system uses less electric energy.
        Rows.push_back({"Savings", K::Heading, nullptr});
        // No savings against a load that was not met, the column's own (its
        // fulfilment rows, above, found it) or the reference's.
        const auto noSavings = [this] {
            // Evaluated with the cell, when FErrList already holds the errors of this column's
            // fulfilment rows. The first test catches the reference's own column, where the saving
            // would be zero by definition.
            return FSysIdx == FRefIdx || !FErrList.Empty() || LoadNotMet(R()) ||
                   (FRefSysCalc && LoadNotMet(FRefSysCalc->SysResults()));
        };
        Rows.push_back({"Yearly energy savings", K::Energy, [this, noSavings](const char*&) -> std::string {
                            if (noSavings())
                                return "-";
                            // Without a reference calculation the cell stays blank, as distinct
                            // from the "-" of a comparison that is ruled out.
                            if (!FRefSysCalc)
                                return {};
                            return EnergyStr(FRefSysCalc->SysResults().EYearTot - R().EYearTot);
                        }});
        Rows.push_back({"Yearly energy savings", K::Percent, [this, noSavings](const char*&) -> std::string {
                            if (noSavings())
                                return "-";
                            if (!FRefSysCalc)
                                return {};
                            const double ref = FRefSysCalc->SysResults().EYearTot;
                            // With a reference of 50000 and 40000 for the system, the row above
                            // converts a saving of 10000 and this one shows 20 %. Higher use than
                            // the reference gives negative figures; a reference of zero gives a
                            // blank.
                            return PctStr(ref - R().EYearTot, ref);
                        }});
    }
}

// ---------------------------------------------------------------------------
// The walks

int TvbkSummaryInfo::NextRow()
{
    // Returns the current row and moves on, so after a call FCurRow is the first unused row. Both
    // walks start at 1, as row 0 holds the system names.
    return FCurRow++;
}

// Rows without a value must still be counted, or the figures below a heading would land one row
// above their captions.
void TvbkSummaryInfo::SkipRow()
{
    ++FCurRow;
}

// Call it right after NextRow, which has already moved on: a heading written to row 5 leaves
// FCurRow at 6, and row 5 is marked.
void TvbkSummaryInfo::MarkHeaderRow()
{
    FSGSummary->AddFixedRow(FCurRow - 1);
}

std::string TvbkSummaryInfo::Caption(const TSummaryRow& Row) const
{
    const std::string label = Tr(Row.Label);
    // Rows with a unit are indented under their heading, giving for example "    Total [%]:". The
    // unit names are asked for at each call, so captions follow the units in force when the grid
    // is built.
    const auto unit = [&](const std::string& Unit) { return "    " + label + " [" + Unit + "]:"; };
    switch (Row.Kind) {
        case TRowKind::Heading:
            return label;
        case TRowKind::Bare:
            return label + ":";
        case TRowKind::Plain:
            return "    " + label + ":";
        case TRowKind::Perf:
            return unit(COPUnitStr());
        case TRowKind::Energy:
            return unit(ElectricEnergyUnitStr());
        case TRowKind::Volume:
            return unit(VolumeUnitStr());
        case TRowKind::VolumePerYear:
            return unit(VolumeUnitStr() + "/" + Tr("year"));
        case TRowKind::Percent:
            return unit("%");
    }
    return label;
}

// Resets the grid and writes column 0. It needs the same layout that FillSummary then walks, and
// it leaves FCurRow behind the last row, so FillSummary sets it back to 1.
void TvbkSummaryInfo::BuildCaptions(bool ShowSavings)
{
    TvbkSortStringGrid& grid = *FSGSummary;
    grid.Clear();
    grid.ClearMerged();
    grid.ClearAlign();
    grid.ClearFixed();
    FCurRow = 1;
    // Working size until the number of rows is known. The longest layout has 45 rows, which with
    // the name row makes 46; one grown beyond 49 rows would write past this size.
    grid.SetRowCount(50);
    for (const TSummaryRow& row : Layout(ShowSavings)) {
        grid.SetCells(0, NextRow(), Caption(row));
        if (row.Kind == TRowKind::Heading)
            MarkHeaderRow();
    }
    grid.SetColCount(2);
    // FCurRow is one past the last caption, which equals the row count including row 0: 20
    // captions end with 21.
    grid.SetRowCount(FCurRow);
}

// Adds the column of one system, at the right-hand end whatever SysIdx is, so the order of the
// calls is the order of the columns. SysCalc is kept by address and has to stay alive while the
// rules can still be run.
void TvbkSummaryInfo::FillSummary(TvbkYearCalculator& SysCalc, int SysIdx, bool ShowSavings)
{
    FSysCalc = &SysCalc;
    FSysIdx = SysIdx;
    TvbkSortStringGrid& grid = *FSGSummary;
    if (SysIdx == 0)
        BuildCaptions(ShowSavings);
    else
        grid.SetColCount(grid.ColCount() + 1);
    const int col = grid.ColCount() - 1;

    const TvbkPackSystem& system = SysCalc.System();
    std::string name = system.SystemName();
    if (system.ReferenceSystem())
        name += " (" + Tr("reference") + ")";
    grid.SetCells(col, 0, name);

    // Errors belong to one column: a caller that wants them must read FErrList before the next
    // call, and the savings rules must not see those of another system.
    FErrList.Clear();
    FCurRow = 1;
    for (const TSummaryRow& row : Layout(ShowSavings)) {
        if (!row.Value) {
            SkipRow();
            continue;
        }
        const int r = NextRow();
        const char* error = nullptr;
        std::string text;
        try {
            text = row.Value(error);
        } catch (const std::exception&) {
            // A failing rule costs just its own cell. The error text is dropped as well, because a
            // rule sets it before calculating and FPctVal may still hold an earlier row's
            // percentage.
            text.clear();
            error = nullptr;
        }
        grid.SetCells(col, r, text);
        if (error)
            AddError(error);
    }
}
