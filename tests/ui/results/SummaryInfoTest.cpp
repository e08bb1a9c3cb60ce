// The yearly summary builder on replayed runs: its formatters, its two
// layouts and their captions, the columns of systems of every type, the
// load-fulfilment error lines and the savings against the reference.
#include "CvbkSortStringGrid.h"
#include "CvbkSummaryInfo.h"
#include "SummaryTestHelpers.h"
#include "YearResultsFixture.h"

#include "Zav.Pack.Types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using summarytest::Cell;
using summarytest::Column;
using summarytest::HasRow;
using summarytest::HeadingRows;
using summarytest::RowOf;
using testsupport::ReplayedYear;

// The results store takes energies in joules, while the grid shows them in the display unit. 400 *
// kWh is 1.44e9 J and appears as "400" under a [kWh] caption.
constexpr double kWh = 3.6e6;  // J
// The European volume unit's label.
const std::string M3 = "m^3";

// The run-wide switches that choose which layout and which rows the grid gets; all false gives the
// plain one-stage layout. The order of the fields matters, because one test below fills the struct
// by position. A field inserted in the middle would shift the values there without a compile
// error.
struct Flags {
    bool TwoStage = false, TwoOneStage = false, HeatRecovery = false, FreeCoolingMT = false,
         FreeCoolingLT = false, BackupBoilerMT = false, GWCooling = false, ParallelComp = false,
         WaterConsumption = false;
};

// GoogleTest builds a new fixture for each test, so a test starts with an untouched grid. Within
// one test, repeated calls of Fill go to the same grid, and the later call has to replace what the
// earlier one left.
class SummaryInfo : public summarytest::SummaryTest {
protected:
    // Fills the columns of Runs in order, the reference at RefIdx; the
    // error lines of each column.
    std::vector<std::vector<std::string>> Fill(const std::vector<ReplayedYear*>& Runs, const Flags& F,
                                               bool ShowSavings = false, int RefIdx = 0)
    {
        std::vector<std::vector<std::string>> errors;
        // Columns must be filled in ascending order: the first one rebuilds the grid, so filling
        // it later would wipe the columns already there.
        for (int i = 0; i < static_cast<int>(Runs.size()); ++i) {
            // A new builder per column keeps the error lines of one system apart from those of the
            // next. The only thing the columns share is the grid.
            TvbkSummaryInfo info;
            info.SetSGSummary(&Grid);
            info.SetHasTwoStage(F.TwoStage);
            info.SetHasTwoOneStage(F.TwoOneStage);
            info.SetHasHeatRecovery(F.HeatRecovery);
            info.SetHasFreeCoolingMT(F.FreeCoolingMT);
            info.SetHasFreeCoolingLT(F.FreeCoolingLT);
            info.SetHasBackupBoilerMT(F.BackupBoilerMT);
            info.SetHasGWCooling(F.GWCooling);
            info.SetHasParallelComp(F.ParallelComp);
            info.SetHasWaterConsumption(F.WaterConsumption);
            info.SetRefIdx(RefIdx);
            // The reference is handed over for its own column too. RefIdx must be a valid index
            // into Runs, as the access is unchecked.
            info.SetRefSysCalc(&Runs[static_cast<size_t>(RefIdx)]->Calc());
            // Run i lands in grid column i + 1, since column 0 holds the captions.
            info.FillSummary(Runs[static_cast<size_t>(i)]->Calc(), i, ShowSavings);
            // The lines have to be stored here, because the builder and its list end with this
            // pass of the loop.
            errors.push_back(info.ErrList().Lines());
        }
        return errors;
    }

    // A refrigeration year that meets its loads: 1000 kWh required and
    // delivered on each stage, 400 kWh of electric energy.
    static void Refrigeration(ReplayedYear& Y)
    {
        // The total is the sum of both stages, 1000 + 1000 kWh, so the figures agree in either
        // layout. The COP is 2000 / 400 = 5.00 for the system and 1000 / 200 = 5.00 per stage.
        // Hours of unmet load are not touched, so a test that has set them must reset them itself.
        TvbkSystemResultsStoreList& r = Y.Results();
        r.EYearQeReqTot = r.EYearQeDelTot = r.EYearQeDelUseful = 2000 * kWh;
        r.EYearQeReqTotLT = r.EYearQeDelTotLT = 1000 * kWh;
        r.EYearQeReqTotMT = r.EYearQeDelTotMT = r.EYearQeDelUsefulMT = 1000 * kWh;
        r.EYearTot = 400 * kWh;
        r.EYearTotLT = r.EYearTotMT = 200 * kWh;
    }

    // The builders write into this grid through a pointer, and it outlives them, so the cells can
    // be read after Fill has returned.
    TvbkSortStringGrid Grid;
};

TEST_F(SummaryInfo, OneStageCaptionsAreTheLayoutWithHeadingsAsFixedRows)
{
    ReplayedYear y(stOneStage);
    Refrigeration(y);
    y.System().SetReferenceSystem(true);
    // ShowSavings is what brings in the last block; without it the layout would end with the
    // energy consumption.
    Fill({&y}, Flags{}, true);
    const std::vector<std::string> expected = {
        "",
        "Load fulfilment",
        "    % of time:",
        "    % of energy:",
        "COP",
        "    Average System COP (COSP) [-]:",
        "Energy delivered:",
        "    Total [kWh]:",
        "Energy consumption",
        "    Pumps and fans [kWh]:",
        "    Compressor [kWh]:",
        "    Total [kWh]:",
        "Savings",
        "    Yearly energy savings [kWh]:",
        "    Yearly energy savings [%]:",
    };
    EXPECT_EQ(Column(Grid, 0), expected);
    EXPECT_EQ(Grid.RowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(Grid.ColCount(), 2);
    // Row 6, "Energy delivered:", looks like a heading but is not a fixed row; it merely stays
    // without a value. That is why it is absent here yet listed among the empty rows below.
    EXPECT_EQ(HeadingRows(Grid), (std::vector<int>{1, 4, 8, 12}));
    // A heading and the bare row take no value.
    for (int r : {1, 4, 6, 8, 12})
        EXPECT_EQ(Grid.GetCells(1, r), "") << r;
    EXPECT_EQ(Grid.GetCells(1, 0), "S1 (reference)");
    EXPECT_EQ(Grid.GetCells(1, 2), "100.0%");
    // 2000 kWh of useful cooling over 400 kWh of electric energy.
    EXPECT_EQ(Grid.GetCells(1, 5), "5.00");
    EXPECT_EQ(Grid.GetCells(1, 7), "2,000");
    EXPECT_EQ(Grid.GetCells(1, 11), "400");
    // The only column is the reference itself, which has nothing to be compared with and so reads
    // "-" in both savings rows.
    EXPECT_EQ(Grid.GetCells(1, 13), "-");
    EXPECT_EQ(Grid.GetCells(1, 14), "-");
}

// The two-stage layout repeats one pattern: a heading followed by an LT, an MT and a total row.
// The headings therefore sit four rows apart, from row 1 to row 25. Savings are not asked for, so
// no such block follows.
TEST_F(SummaryInfo, TwoStageCaptionsAreTheLayoutWithHeadingsAsFixedRows)
{
    ReplayedYear y(stTwoStageTrans);
    Refrigeration(y);
    Flags f;
    f.TwoStage = true;
    Fill({&y}, f);
    const std::vector<std::string> expected = {
        "",
        "Load fulfilment in % of time",
        "    LT:",
        "    MT:",
        "    Total:",
        "Load fulfilment in % of energy",
        "    LT:",
        "    MT:",
        "    Total:",
        "Average System COP (COSP)",
        "    LT [-]:",
        "    MT [-]:",
        "    Total [-]:",
        "Energy delivered",
        "    LT [kWh]:",
        "    MT [kWh]:",
        "    Total [kWh]:",
        "Pumps and fans energy consumption",
        "    LT [kWh]:",
        "    MT [kWh]:",
        "    Total [kWh]:",
        "Compressor energy consumption",
        "    LT [kWh]:",
        "    MT [kWh]:",
        "    Total [kWh]:",
        "Total energy consumption",
        "    LT [kWh]:",
        "    MT [kWh]:",
        "    Total [kWh]:",
    };
    EXPECT_EQ(Column(Grid, 0), expected);
    EXPECT_EQ(HeadingRows(Grid), (std::vector<int>{1, 5, 9, 13, 17, 21, 25}));
    EXPECT_EQ(Cell(Grid, 1, "Average System COP (COSP)", "    LT [-]:"), "5.00");
    EXPECT_EQ(Cell(Grid, 1, "Energy delivered", "    Total [kWh]:"), "2,000");
}

// The flags act on the whole grid, while the setting in a system decides whether its own column
// has figures. One system with groundwater cooling and one without, under the same flags, show
// both effects.
TEST_F(SummaryInfo, FeatureFlagsAddTheirRows)
{
    ReplayedYear with(stOneStageTransParallel, "with");
    ReplayedYear without(stOneStage, "without");
    for (ReplayedYear* y : {&with, &without})
        Refrigeration(*y);
    // Enabled for the first system alone; the second still gets the rows, because the flag adds
    // them for the run.
    with.System().GWCooling().SetEnabled(true);
    TvbkSystemResultsStoreList& r = with.Results();
    r.EYearGround = 10 * kWh;
    r.EYearQeReqGround = 50 * kWh;
    r.EYearBalance = 20 * kWh;
    r.EYearPumpBalance = 1 * kWh;
    r.EYearFanBalance = 2 * kWh;
    r.VYearGround = 100;
    r.VYearBalance = 30;
    r.EYearComp = 300 * kWh;
    r.EYearCompMT_pc = 40 * kWh;
    Flags f;
    f.ParallelComp = true;
    f.GWCooling = true;
    Fill({&with, &without}, f);

    // The compressor row leaves out the parallel compressor, which has its own row: 300 - 40 =
    // 260. Together the two rows give the full 300 again.
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Compressor [kWh]:"), "260");
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Parallel comp. [kWh]:"), "40");
    // Cooling from the ground over its pump energy, 50 / 10.
    EXPECT_EQ(Cell(Grid, 1, "COP", "    Groundwater cooling only [-]:"), "5.00");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater", "    Pump when cooling [kWh]:"), "10");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater", "    Thermal balancing energy [kWh]:"), "20");
    // One row for two figures: 1 kWh of pump and 2 kWh of fan.
    EXPECT_EQ(Cell(Grid, 1, "Groundwater", "    Pump and fan for balancing [kWh]:"), "3");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater usage", "    Cooling [" + M3 + "/year]:"), "100");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater usage", "    Balancing [" + M3 + "/year]:"), "30");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater usage", "    Total [" + M3 + "/year]:"), "130");
    // A column without ground-water cooling reads "-" in the whole block.
    for (const char* caption : {"    Pump when cooling [kWh]:", "    Thermal balancing energy [kWh]:",
                                "    Pump and fan for balancing [kWh]:"})
        EXPECT_EQ(Cell(Grid, 2, "Groundwater", caption), "-") << caption;
    for (const std::string& caption : {"    Cooling [" + M3 + "/year]:", "    Balancing [" + M3 + "/year]:",
                                       "    Total [" + M3 + "/year]:"})
        EXPECT_EQ(Cell(Grid, 2, "Groundwater usage", caption), "-") << caption;
    EXPECT_EQ(Cell(Grid, 2, "COP", "    Groundwater cooling only [-]:"), "-");
    // The five are load fulfilment, COP, energy consumption, groundwater and groundwater usage.
    EXPECT_EQ(HeadingRows(Grid).size(), 5u);
    EXPECT_FALSE(HasRow(Grid, "Savings"));
}

TEST_F(SummaryInfo, FormattersFollowTheUnitSystemAndTheNumberFormat)
{
    struct Case {
        double Delivered, Electric;
        bool COP;
        const char* Text;
    };
    // Each case is delivered over electric energy. Nothing over nothing reads "-", and something
    // over nothing reads as above the upper limit. 3.2 becomes 3.2 * 3.412 = 10.92 as EER. 49.996
    // is shown as "50.00" and not "> 50", so the limit applies to the value before rounding.
    const Case cases[] = {
        {0, 0, true, "-"},        {5, 0, true, "> 50"},   {5, 0, false, "> 170"},     {63.2, 1, true, "> 50"},
        {3.2, 1, false, "10.92"}, {3.2, 1, true, "3.20"}, {49.996, 1, true, "50.00"}, {60, 1, false, "> 170"},
    };
    for (const Case& c : cases) {
        // This switch changes the heading and the caption as well as the number, so the lookup
        // below has to follow it.
        SetUseCOP(c.COP);
        ReplayedYear y(stOneStage);
        y.Results().EYearQeReqTot = 1;
        y.Results().EYearQeDelUseful = c.Delivered;
        y.Results().EYearTot = c.Electric;
        Fill({&y}, Flags{});
        const std::string caption =
            c.COP ? "    Average System COP (COSP) [-]:" : "    Average System EER (EERS) [BTU/(W\u00B7h)]:";
        EXPECT_EQ(Cell(Grid, 1, c.COP ? "COP" : "EER", caption), c.Text) << c.Delivered << " " << c.Electric;
    }
    // The last case leaves EER switched on, and the lookups further down use the COP captions.
    SetUseCOP(true);

    // Energies in the display unit without decimals, with thousands separators.
    ReplayedYear y(stOneStage);
    Refrigeration(y);
    // 3.6e9 J is 1,000 kWh. With 2000 kWh delivered, the COP becomes 2.00, which the comma format
    // below shows as "2,00".
    y.Results().EYearTot = 3.6e9;
    y.Results().EYearAdd = 1234567.891 * kWh;
    Fill({&y}, Flags{});
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Total [kWh]:"), "1,000");
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Pumps and fans [kWh]:"), "1,234,568");
    // With a comma as the decimal separator, the thousands separator turns into a point. The grid
    // holds finished text, so it must be filled again before the change can be seen.
    vbkSetUserDecimalSeparator(',');
    Fill({&y}, Flags{});
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Pumps and fans [kWh]:"), "1.234.568");
    EXPECT_EQ(Cell(Grid, 1, "COP", "    Average System COP (COSP) [-]:"), "2,00");
    vbkSetUserDecimalSeparator('.');
    // Over ten integer digits in the exponent form.
    SetSIUnits();
    // 3.6e10 has eleven integer digits. In SI units the stored joules are shown unscaled, so the
    // mantissa and exponent can be read straight from the input.
    y.Results().EYearTot = 3.6e10;
    Fill({&y}, Flags{});
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Total [" + ElectricEnergyUnitStr() + "]:"), "3.6E10");
}

TEST_F(SummaryInfo, WaterUsageFollowsTheVolumeUnit)
{
    ReplayedYear y(stOneStage);
    Refrigeration(y);
    // 2.5e6 kg evaporated in the year.
    y.System().RainwaterInfo().SetEvaporation(1, 2.5e6 / 3600.0);
    // The same 2,500 is used for the load and for both volumes. Only the volumes may change when
    // the volume unit does.
    y.Results().EYearQcDelTot = 2500 * kWh;
    y.Results().VYearGround = 2500;
    y.System().GWCooling().SetEnabled(true);
    Flags f;
    f.WaterConsumption = true;
    f.GWCooling = true;
    Fill({&y}, f);
    // 2.5e6 kg of water is 2,500 cubic metres at 1000 kg each.
    EXPECT_EQ(Cell(Grid, 1, "Yearly water usage", "    Condenser [" + M3 + "]:"), "2,500");
    EXPECT_EQ(Cell(Grid, 1, "Yearly water usage", "    Condenser load [kWh]:"), "2,500");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater usage", "    Cooling [" + M3 + "/year]:"), "2,500");
    SetAmericanUnits();
    Fill({&y}, f);
    // Read after the switch of units, so that it holds the new label for the captions below.
    const std::string gal = VolumeUnitStr();
    // If the label had stayed the same, the lookups below would not prove that the captions follow
    // the unit.
    EXPECT_NE(gal, M3);
    // 2500 cubic metres at 264.172 gallons each.
    EXPECT_EQ(Cell(Grid, 1, "Yearly water usage", "    Condenser [" + gal + "]:"), "660,430");
    EXPECT_EQ(Cell(Grid, 1, "Groundwater usage", "    Cooling [" + gal + "/year]:"), "660,430");
    // Nothing here asks for EER; the American units bring it with them.
    EXPECT_TRUE(HasRow(Grid, "    Average System EER (EERS) [BTU/(W\u00B7h)]:"));
}

TEST_F(SummaryInfo, LoadFulfilmentBelow99PercentGivesAnErrorLine)
{
    // 8669 of 8760 hours is 98.96 %, shown and reported as 99.0 %.
    ReplayedYear one(stOneStage);
    Refrigeration(one);
    // The one-stage layout takes its share of time from the MT hours, here 91 unmet ones.
    one.Results().HYearDQMT = 8760 - 8669;
    std::vector<std::vector<std::string>> errors = Fill({&one}, Flags{});
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment", "    % of time:"), "99.0%");
    // The limit is checked on the exact 98.96 %, which is below 99, and the text is rounded
    // afterwards. That is how a line can complain about "99.0%".
    EXPECT_EQ(errors[0], std::vector<std::string>{"Load is only fulfilled 99.0% of the time"});

    ReplayedYear two(stTwoStageTrans);
    Refrigeration(two);
    two.Results().HYearDQMT = 8760 - 8669;
    // 99 of 100 and a zero requirement: no line; none of the total
    // delivered is the plainest shortfall of all and has its line.
    two.Results().EYearQeDelTotMT = 99;
    // Exactly 99 % is still accepted, since a line needs a value below the limit. The unit does
    // not matter here, as only the ratio of the two figures counts.
    two.Results().EYearQeReqTotMT = 100;
    two.Results().EYearQeDelTotLT = 0;
    // The total requirement is still the 2000 kWh set by Refrigeration, so this is 0 of 2000 and
    // not a missing requirement.
    two.Results().EYearQeDelTot = 0;
    two.Results().EYearQeReqTotLT = 0;
    Flags f;
    f.TwoStage = true;
    errors = Fill({&two}, f);
    EXPECT_EQ(errors[0], (std::vector<std::string>{"MT load is only fulfilled 99.0% of the time",
                                                   "Only 0.0% of the total cooling requirement is fulfilled"}));
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment in % of energy", "    MT:"), "99.0%");
    // Zero required gives no ratio, so the cell stays empty, unlike the "0.0%" of the total, where
    // something was required.
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment in % of energy", "    LT:"), "");
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment in % of energy", "    Total:"), "0.0%");

    // Each short figure gives its own line, in row order.
    two.Results().EYearQeReqTotLT = 1000 * kWh;
    // 950 of 1000 is 95.0 %. The unmet hours below give 8660 / 8760 = 98.9 % for LT and 8560 /
    // 8760 = 97.7 % for the total. The MT energy stays at 99 of 100 and remains without a line.
    two.Results().EYearQeDelTotLT = 950 * kWh;
    two.Results().HYearDQLT = 100;
    two.Results().HYearDQ = 200;
    errors = Fill({&two}, f);
    EXPECT_EQ(errors[0], (std::vector<std::string>{"LT load is only fulfilled 98.9% of the time",
                                                   "MT load is only fulfilled 99.0% of the time",
                                                   "Total load is only fulfilled 97.7% of the time",
                                                   "Only 95.0% of the LT cooling requirement is fulfilled",
                                                   "Only 0.0% of the total cooling requirement is fulfilled"}));

    // Heat pumps report their heating requirement.
    ReplayedYear hp(stOneStageHP);
    // The condenser side figures are the ones that count for this type, 90 of 100. The cooling
    // figures are left unset and must not produce a line.
    hp.Results().EYearQcReqTot = 100;
    hp.Results().EYearQcDelTot = 90;
    errors = Fill({&hp}, Flags{});
    EXPECT_EQ(errors[0],
              std::vector<std::string>{"Only 90.0% of the total heating requirement is fulfilled"});
}

TEST_F(SummaryInfo, ASinglePackColumnInATwoStageRunLeavesItsLTCellsEmpty)
{
    ReplayedYear booster(stTwoStageTrans, "Booster");
    ReplayedYear pack(stOneStage, "Pack");
    Refrigeration(booster);
    Refrigeration(pack);
    Flags f;
    f.TwoStage = true;
    Fill({&booster, &pack}, f);
    ASSERT_EQ(Grid.ColCount(), 3);
    int lt = 0;
    for (int r = 1; r < Grid.RowCount(); ++r) {
        const std::string caption = Grid.GetCells(0, r);
        // rfind with position 0 tests for a prefix. The leading spaces are part of the caption,
        // and the unit behind the stage name differs from block to block.
        if (caption.rfind("    LT", 0) == 0) {
            ++lt;
            EXPECT_NE(Grid.GetCells(1, r), "") << caption << " " << r;
            EXPECT_EQ(Grid.GetCells(2, r), "") << caption << " " << r;
        } else if (caption.rfind("    MT", 0) == 0 || caption.rfind("    Total", 0) == 0) {
            EXPECT_NE(Grid.GetCells(2, r), "") << caption << " " << r;
        }
    }
    // One LT row in each of the seven blocks. Without this count, the loop would also pass if no
    // caption matched.
    EXPECT_EQ(lt, 7);
}

TEST_F(SummaryInfo, EveryColumnKeepsOneCellPerCaptionRowForEverySystemType)
{
    for (const bool twoStage : {true, false}) {
        SCOPED_TRACE(twoStage ? "two-stage" : "one-stage");
        std::vector<std::unique_ptr<ReplayedYear>> years;
        std::vector<ReplayedYear*> runs;
        // Runs through the types by number, which relies on their values being consecutive from 0.
        for (int t = 0; t < SystemTypeCount; ++t) {
            const auto type = static_cast<TvbkSystemType>(t);
            // Each year lives on the heap, so the plain pointers collected in runs stay valid
            // while this vector grows.
            years.push_back(std::make_unique<ReplayedYear>(type, "S" + std::to_string(t)));
            ReplayedYear& y = *years.back();
            TvbkPackSystem& s = y.System();
            // Free cooling on both stages and groundwater cooling are switched on everywhere, so
            // that their optional rows are exercised with figures.
            s.Properties().DischargeSide().FreeCooling().FreeCooling = true;
            s.LTProperties().DischargeSide().FreeCooling().FreeCooling = true;
            s.GWCooling().SetEnabled(true);
            TvbkSystemResultsStoreList& r = y.Results();
            // Heating systems are measured against what the condenser delivers, the others against
            // their cooling. The delivered figures below are set for both sides, so only the
            // requirement has to differ.
            if (HeatingSystemTypes.Contains(type))
                r.EYearQcReqTot = r.EYearQcReqTotLT = r.EYearQcReqTotMT = 1000 * kWh;
            else
                r.EYearQeReqTot = r.EYearQeReqTotLT = r.EYearQeReqTotMT = 1000 * kWh;
            // Every figure present, the total distinct per system.
            for (double* e : {&r.EYearQeDelTot,      &r.EYearQeDelTotLT,    &r.EYearQeDelTotMT,
                              &r.EYearQeDelUseful,   &r.EYearQeDelUsefulMT, &r.EYearQcDelTot,
                              &r.EYearQcDelTotLT,    &r.EYearQcDelTotMT,    &r.EYearQcDelUseful,
                              &r.EYearQcDelUsefulMT, &r.EYearQcDelBackup,   &r.EYearAdd,
                              &r.EYearAddLT,         &r.EYearAddMT,         &r.EYearComp,
                              &r.EYearCompLT,        &r.EYearCompMT,        &r.EYearHR,
                              &r.EYearHRLT,          &r.EYearHRMT,          &r.EYearTotLT,
                              &r.EYearTotMT})
                *e = 900 * kWh;
            // A different total per type, such as 104 for type 4, shows at once when a column is
            // shifted by a row or holds the figures of another system.
            r.EYearTot = (100 + t) * kWh;
            runs.push_back(&y);
        }
        // Filled by position: the first value picks the layout and the eight others switch on
        // every optional block.
        const Flags f{twoStage, true, true, true, true, true, true, true, true};
        // The reference is the fourth system, so a builder that took the first column for the
        // reference would not go unnoticed in this setup.
        Fill(runs, f, true, 3);
        ASSERT_EQ(Grid.ColCount(), SystemTypeCount + 1);
        const int totalRow = twoStage ? RowOf(Grid, "Total energy consumption", "    Total [kWh]:")
                                      : RowOf(Grid, "Energy consumption", "    Total [kWh]:");
        const std::vector<int> headings = HeadingRows(Grid);
        for (int t = 0; t < SystemTypeCount; ++t) {
            SCOPED_TRACE("type " + std::to_string(t));
            const int col = t + 1;
            for (int r : headings)
                EXPECT_EQ(Grid.GetCells(col, r), "") << r;
            // Nothing below the last caption row, the last row filled.
            for (int r = Grid.RowCount(); r < Grid.RowCount() + 5; ++r)
                EXPECT_EQ(Grid.GetCells(col, r), "") << r;
            // Together with the empty cells beneath, this pins the length of the column: a skipped
            // row would leave the last one empty, and an extra one would spill below the captions.
            EXPECT_NE(Grid.GetCells(col, Grid.RowCount() - 1), "");
            EXPECT_EQ(Grid.GetCells(col, totalRow), std::to_string(100 + t));
            // A system with one pack has no LT stage, even though this test gave it LT figures;
            // the type decides, not the data.
            if (twoStage && !TwoPackSystemTypes.Contains(static_cast<TvbkSystemType>(t))) {
                for (int r = 1; r < Grid.RowCount(); ++r) {
                    if (Grid.GetCells(0, r).rfind("    LT", 0) == 0) {
                        EXPECT_EQ(Grid.GetCells(col, r), "") << r;
                    }
                }
            }
        }
    }
}

TEST_F(SummaryInfo, FreeCoolingOnBothStagesGivesEachStageItsRows)
{
    ReplayedYear both(stTwoOneStage, "Both");
    ReplayedYear none(stTwoOneStage, "None");
    both.System().Properties().DischargeSide().FreeCooling().FreeCooling = true;
    both.System().LTProperties().DischargeSide().FreeCooling().FreeCooling = true;
    // Both systems carry the same figures and differ only in the free cooling setting. A "-" in
    // the second column therefore comes from the setting and not from missing data.
    for (ReplayedYear* y : {&both, &none}) {
        Refrigeration(*y);
        TvbkSystemResultsStoreList& r = y->Results();
        r.EYearQeDelMechLT = 200;
        r.EYearMechLT = 100;
        r.EYearQeReqFreeLT = 1000;
        r.EYearFreeLT = 100;
        r.EYearQeDelMechMT = 300;
        r.EYearMechMT = 100;
        r.EYearQeReqFreeMT = 2000;
        r.EYearFreeMT = 100;
        // The figures give a different quotient for each row: 200 / 100 = 2, 1000 / 100 = 10, 300
        // / 100 = 3 and 2000 / 100 = 20 for the stages, and 7 / 1 and 40 / 10 for the whole
        // system. A mix-up of stages would show.
        r.EYearQeDelMech = 7;
        r.EYearMech = 1;
        r.EYearQeReqFree = 40;
        r.EYearFree = 10;
    }
    Flags f;
    f.TwoStage = true;
    f.FreeCoolingLT = true;
    f.FreeCoolingMT = true;
    Fill({&both, &none}, f);
    const std::string heading = "Average System COP (COSP)";
    // The rows are then read by offset from this one, which checks their order and that the next
    // block follows directly.
    const int first = RowOf(Grid, heading, "    Mechanical LT [-]:");
    EXPECT_EQ(Grid.GetCells(0, first + 1), "    When free cooling LT [-]:");
    EXPECT_EQ(Grid.GetCells(0, first + 2), "    Mechanical MT [-]:");
    EXPECT_EQ(Grid.GetCells(0, first + 3), "    When free cooling MT [-]:");
    EXPECT_EQ(Grid.GetCells(0, first + 4), "Energy delivered");
    EXPECT_EQ(Grid.GetCells(1, first), "2.00");
    EXPECT_EQ(Grid.GetCells(1, first + 1), "10.00");
    EXPECT_EQ(Grid.GetCells(1, first + 2), "3.00");
    EXPECT_EQ(Grid.GetCells(1, first + 3), "20.00");
    EXPECT_EQ(Grid.GetCells(2, first), "2.00");
    EXPECT_EQ(Grid.GetCells(2, first + 1), "-");
    EXPECT_EQ(Grid.GetCells(2, first + 2), "3.00");
    EXPECT_EQ(Grid.GetCells(2, first + 3), "-");

    // MT free cooling alone: the whole system's mechanical figure.
    f.FreeCoolingLT = false;
    Fill({&both, &none}, f);
    EXPECT_EQ(Cell(Grid, 1, heading, "    Mechanical [-]:"), "7.00");
    EXPECT_EQ(Cell(Grid, 1, heading, "    When free cooling [-]:"), "4.00");
    EXPECT_EQ(Cell(Grid, 2, heading, "    When free cooling [-]:"), "-");
    // The rows per stage must be gone, not merely empty, when only one of the two flags is set.
    EXPECT_FALSE(HasRow(Grid, "    Mechanical LT [-]:"));
}

TEST_F(SummaryInfo, SavingsAreAgainstTheReferenceTotal)
{
    ReplayedYear ref(stOneStage, "Ref");
    ReplayedYear other(stOneStage, "Other");
    Refrigeration(ref);
    Refrigeration(other);
    ref.System().SetReferenceSystem(true);
    ref.Results().EYearTot = 1000 * kWh;
    other.Results().EYearTot = 750 * kWh;
    Fill({&ref, &other}, Flags{}, true, 0);
    EXPECT_EQ(Grid.GetCells(1, 0), "Ref (reference)");
    EXPECT_EQ(Grid.GetCells(2, 0), "Other");
    EXPECT_EQ(Cell(Grid, 1, "Savings", "    Yearly energy savings [kWh]:"), "-");
    EXPECT_EQ(Cell(Grid, 1, "Savings", "    Yearly energy savings [%]:"), "-");
    // 1000 - 750 = 250 kWh, which is 25.0 % of the reference's 1000.
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [kWh]:"), "250");
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [%]:"), "25.0%");

    // A reference without consumption: the energy and no percentage.
    ref.Results().EYearTot = 0;
    Fill({&ref, &other}, Flags{}, true, 0);
    // 0 - 750: using more than the reference gives a negative saving. A share of zero cannot be
    // formed, so the percentage cell is empty and not "-".
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [kWh]:"), "-750");
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [%]:"), "");
}

TEST_F(SummaryInfo, ALoadNotMetShowsNoSavings)
{
    // The other system delivers nothing (all its energy spared, as it
    // seems), then only the reference falls short: no savings either way,
    // and the column that fell short names it.
    ReplayedYear ref(stOneStage, "Ref");
    ReplayedYear other(stOneStage, "Other");
    Refrigeration(ref);
    Refrigeration(other);
    ref.System().SetReferenceSystem(true);
    ref.Results().EYearTot = 1000 * kWh;
    other.Results().EYearTot = 0;
    other.Results().EYearQeDelTot = other.Results().EYearQeDelUseful = 0;
    // All 8760 hours of the year are unmet. Without the check on the load, this system would show
    // the full 1000 kWh as saved.
    other.Results().HYearDQ = other.Results().HYearDQMT = 8760;
    std::vector<std::vector<std::string>> errors = Fill({&ref, &other}, Flags{}, true, 0);
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [kWh]:"), "-");
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [%]:"), "-");
    ASSERT_EQ(errors.size(), 2u);
    // The reference meets its load, so the shortfall is reported by the other column alone.
    EXPECT_TRUE(errors[0].empty());
    EXPECT_EQ(errors[1], (std::vector<std::string>{"Load is only fulfilled 0.0% of the time",
                                                   "Only 0.0% of the total cooling requirement is fulfilled"}));

    // This brings back the delivered energy and the 400 kWh of consumption, but not the hours,
    // which the next line has to clear.
    Refrigeration(other);
    other.Results().HYearDQ = other.Results().HYearDQMT = 0;
    ref.Results().EYearQeDelTot = 1500 * kWh;  // 75 %
    Fill({&ref, &other}, Flags{}, true, 0);
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [kWh]:"), "-");

    // Both met: the savings.
    ref.Results().EYearQeDelTot = 2000 * kWh;
    Fill({&ref, &other}, Flags{}, true, 0);
    // 1000 - 400, now that neither column falls short.
    EXPECT_EQ(Cell(Grid, 2, "Savings", "    Yearly energy savings [kWh]:"), "600");
}

TEST_F(SummaryInfo, MissingRequirementsAndFailedConversionsLeaveCellsEmpty)
{
    ReplayedYear y(stOneStage);
    y.Results().EYearAdd = 10 * kWh;
    // One figure that is not a number and one that is infinite must each end in an empty cell,
    // without an exception and without harming the finite figure beside them.
    y.Results().EYearTot = std::numeric_limits<double>::quiet_NaN();
    y.Results().EYearComp = std::numeric_limits<double>::infinity();
    // Energy delivered although no requirement was set: there is nothing to measure it against, so
    // no share and no error line may come of it.
    y.Results().EYearQeDelTot = 5 * kWh;
    std::vector<std::vector<std::string>> errors;
    ASSERT_NO_THROW(errors = Fill({&y}, Flags{}));
    EXPECT_TRUE(errors[0].empty());
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment", "    % of energy:"), "");
    EXPECT_EQ(Cell(Grid, 1, "COP", "    Average System COP (COSP) [-]:"), "");
    // The empty heading makes the search start at the top, which finds the total of the energy
    // delivered before that of the consumption.
    EXPECT_EQ(Cell(Grid, 1, "", "    Total [kWh]:"), "");
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Pumps and fans [kWh]:"), "10");
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Compressor [kWh]:"), "");
    EXPECT_EQ(Cell(Grid, 1, "Energy consumption", "    Total [kWh]:"), "");
    // The share of time depends on the unmet hours alone, so it is shown even without a
    // requirement.
    EXPECT_EQ(Cell(Grid, 1, "Load fulfilment", "    % of time:"), "100.0%");
}

TEST_F(SummaryInfo, TheFirstColumnRebuildsTheGrid)
{
    ReplayedYear a(stOneStage, "A");
    ReplayedYear b(stOneStage, "B");
    Refrigeration(a);
    Refrigeration(b);
    // Leftovers of every kind an earlier use could leave: surplus columns, a text, a merged area,
    // a fixed cell and a column alignment. The text sits in column 5, outside the three columns
    // the new run needs.
    Grid.SetColCount(7);
    Grid.SetCells(5, 3, "stale");
    Grid.MergeCells(GridRect(2, 2, 4, 2));
    Grid.AddFixedCell(3, 3);
    Grid.ColumnAlign().Add("2");
    Fill({&a, &b}, Flags{});
    EXPECT_EQ(Grid.ColCount(), 3);
    EXPECT_EQ(Grid.GetCells(5, 3), "");
    EXPECT_EQ(Grid.NumMerged(), 0);
    EXPECT_FALSE(Grid.IsFixed(3, 3));
    EXPECT_TRUE(Grid.ColumnAlign().Empty());
    // The first system's name is still there after the second was filled, so the rebuild happens
    // for the first column only.
    EXPECT_EQ(Grid.GetCells(1, 0), "A");
    EXPECT_EQ(Grid.GetCells(2, 0), "B");
}

}  // namespace
