// The systems overview grid built from projects in code: the row
// conventions, the two layouts, the configuration rows of every kind of
// pack and compressor, and the unit switch.
#include "OverviewSupport.h"

#include "CvbkGrids.h"
#include "UvbkPlatformCanvas.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

namespace {

using namespace overviewtest;

using Overview = TOverviewTest;

// Te and Tc are in °C, unlike the compressor helpers, which size in kelvin. For a transcritical
// cycle Tc holds the gas cooler pressure in bar instead: Condition(-10.0, 90.0, true) is shown as
// "-10.0 °C / 90.0 bar".
TTestCondition Condition(double Te, double Tc, bool Transcritical = false)
{
    TTestCondition c;
    c.Name = "Custom";
    c.TestConditionType = tcCustom;
    c.TestApplication = taMBP;
    c.Te = Te;
    c.Tc = Tc;
    c.DTsh = 10.0;
    c.T1 = -300.0;
    c.Transcritical = Transcritical;
    return c;
}

struct TFontSeen {
    bool Bold, Italic;
};

// Bold, italic and underline all start switched on, so a plain result proves that GetCellFont
// cleared them and did not just leave them alone. Underline must be off for every cell, which is
// why it is checked here and not returned.
TFontSeen FontOf(int Col, int Row, const std::string& Text)
{
    TFont font;
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    TvbkSystemsOverview::GetCellFont(Col, Row, Text, font);
    EXPECT_FALSE(font.underline());
    return {font.bold(), font.italic()};
}

// Pins the basic grid that the other tests build on: two fixed rows with system name and type,
// then a header row with its data rows. The pack is the project's first system, so TProject::Add
// has made it the reference without a call here.
TEST_F(Overview, ConventionsOfOneSystem)
{
    TProject p;
    TvbkPackSystem& s = p.Add("Pack A", stOneStage);
    AddCompressors(s.Properties().Pack(), 2, "Scroll");
    // Build returns the project's own Grid, so g stays valid and shows the new contents after each
    // later Build of the same project.
    TvbkStringGrid& g = p.Build();
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.GetCells(1, 0), "Pack A");
    EXPECT_EQ(g.GetCells(1, 1), "One stage");
    EXPECT_EQ(g.GetCells(0, 0), "");
    EXPECT_EQ(g.GetCells(0, 1), "");
    // No two-pack system: plain header, no LT group, the reference mark.
    EXPECT_EQ(g.GetCells(0, 2), "Configuration");
    EXPECT_EQ(g.GetCells(1, 2), "Reference system");
    // Column 1 is fixed in header rows and nowhere else below the top two rows. IsHeader goes by
    // the label alone, a first character that is not a blank, so a data or subheading label must
    // keep its leading blanks.
    for (int r = 2; r < g.RowCount(); ++r)
        EXPECT_EQ(g.IsFixed(1, r), IsHeader(g.GetCells(0, r))) << r;
    EXPECT_EQ(g.CustomFixedColor(), static_cast<TColor>(0xEBEBFF));
    EXPECT_EQ(g.FixedColor(), static_cast<TColor>(0xEBF0F0));
    const std::vector<std::string> labels = {"Configuration",
                                             DataLabel("Refrigerant"),
                                             DataLabel("Design condition"),
                                             DataLabel("Capacity"),
                                             DataLabel("Comp 1"),
                                             DataLabel("Comp 2")};
    EXPECT_EQ(Group(g, "Configuration"), labels);
    EXPECT_EQ(g.GetCells(1, 3), "R404A");
    // The capacities are the defaults of AddCompressors, 40000 W and 52000 W, converted to kW by
    // the European units that the fixture sets.
    EXPECT_EQ(g.GetCells(1, 5), "40.0 kW / 52.0 kW");
    EXPECT_EQ(g.GetCells(1, 6), "Scroll 1, R404A, 50Hz");

    // Fonts: headers bold, data regular, subheadings italic; only column 0
    // below row 0.
    const struct {
        int Col, Row;
        std::string Text;
        bool Bold, Italic;
    } fonts[] = {
        {0, 2, "Configuration", true, false},   {0, 3, "     Refrigerant [-]", false, false},
        {0, 4, "  Compressors", false, true},   {0, 5, "", true, false},
        {0, 0, "Configuration", false, false},  {1, 2, "Reference system", false, false},
        {1, 4, "  Compressors", false, false},
    };
    // GetCellFont is static and judges by column, row and text alone, so these rows need not match
    // the grid built above. An empty label in column 0 comes out bold, although IsHeader does not
    // count it as a header; the same "Configuration" text is regular in row 0.
    for (const auto& f : fonts) {
        const TFontSeen seen = FontOf(f.Col, f.Row, f.Text);
        EXPECT_EQ(seen.Bold, f.Bold) << f.Col << "," << f.Row << " " << f.Text;
        EXPECT_EQ(seen.Italic, f.Italic) << f.Col << "," << f.Row << " " << f.Text;
    }
    // Every column is as wide as its widest text and a bit.
    EXPECT_GT(g.GetColWidths(1), 60);
}

// With no system marked, Reference() hands a null pointer to UpdateOverview, which must then leave
// the grid as it was instead of clearing or resizing it.
TEST_F(Overview, WithoutReferenceTheGridKeepsItsContents)
{
    TProject p;
    TvbkPackSystem& s = p.Add("Pack A", stOneStage);
    AddCompressors(s.Properties().Pack(), 1, "Scroll");
    p.Build();
    const std::vector<std::string> before = Labels(p.Grid);
    s.SetReferenceSystem(false);
    // The second system makes the check sharper: a rebuild would give three columns, one for
    // labels and two for systems, while the kept grid still has two.
    p.Add("Pack B", stOneStage).SetReferenceSystem(false);
    p.Build();
    EXPECT_EQ(p.Grid.ColCount(), 2);
    EXPECT_EQ(Labels(p.Grid), before);
    EXPECT_EQ(p.Grid.GetCells(1, 0), "Pack A");
}

TEST_F(Overview, HeatingReferenceGivesTheHeatPumpLayout)
{
    // Without a two-pack system row 2 stays empty and the MT group starts
    // at row 3, with the auxiliary-heater rows in it.
    TProject p;
    TvbkPackSystem& hp = p.Add("Heat pump", stOneStageHP);
    AddCompressors(hp.Properties().Pack(), 1, "HP", 20000.0, 26000.0);
    hp.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Gas);
    hp.BackupHeaterInfo().SetEnabled(true);
    // The capacity is set in SI units, so 12000 W has to appear as "12.0" in the kW row.
    hp.BackupHeaterInfo().BoilerQcCap().SetSIValue(12000.0);
    p.Add("Boiler", stBoiler);
    TvbkStringGrid& g = p.Build();
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.GetCells(0, 2), "");
    EXPECT_EQ(g.GetCells(0, 3), "Configuration");
    EXPECT_EQ(g.GetCells(2, 1), "Boiler system");
    const int type = RowOf(g, DataLabel("Auxiliary heater type"));
    // Stops the test when the label is missing, since RowOf would return -1 and the cell reads
    // that follow count on from this row.
    ASSERT_GT(type, 3);
    EXPECT_EQ(g.GetCells(1, type), "Gas boiler");
    // The expected text is formatted from the system's own efficiency with two decimals, so this
    // pins the row's place and format, not the default efficiency.
    EXPECT_EQ(g.GetCells(1, type + 1), TvbkSystemsOverview::FormatOverviewValue(
                                            hp.BackupHeaterInfo().BoilerEfficiencyGas(), 2));
    EXPECT_EQ(g.GetCells(0, type + 2), DataLabel("Auxiliary heater capacity", "kW"));
    EXPECT_EQ(g.GetCells(1, type + 2), "12.0");
    // The three heater rows exist because the heat pump needs them; a system whose heater was not
    // set up here fills them with dashes.
    EXPECT_EQ(Cells(g, 2, type, type + 2), (std::vector<std::string>{"-", "-", "-"}));
    // The boiler has no compressors.
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Refrigerant"))), "-");
}

// The reference is a two-pack heat pump, which puts LT above MT. With the stTwoStageTrans
// reference in TwoPackProjectsGetMtAndLtGroups the order is the other way round.
TEST_F(Overview, HeatPumpTwoPackCarriesTheHeaterInBothGroups)
{
    TProject p;
    TvbkPackSystem& cascade = p.Add("Cascade", stTwoStageCascadeHP);
    AddCompressors(cascade.Properties().Pack(), 2, "Upper");
    AddCompressors(cascade.LTProperties().Pack(), 1, "Lower");
    TvbkPackSystem& single = p.Add("Single", stOneStageHP);
    AddCompressors(single.Properties().Pack(), 1, "HP");
    AddCompressors(single.LTProperties().Pack(), 1, "Unused");
    single.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
    single.BackupHeaterInfo().SetEnabled(true);
    TvbkStringGrid& g = p.Build();
    // LT first, then MT.
    EXPECT_EQ(g.GetCells(0, 2), "Configuration LT");
    // Both groups repeat the same data labels. RowOf without a start row finds the LT one, as that
    // group comes first; passing mt as the start row finds the MT one.
    const int mt = RowOf(g, "Configuration MT");
    ASSERT_GT(mt, 2);
    const std::string heater = DataLabel("Auxiliary heater type");
    const int ltHeater = RowOf(g, heater);
    EXPECT_GT(ltHeater, 2);
    EXPECT_LT(ltHeater, mt);
    EXPECT_GT(RowOf(g, heater, mt), mt);
    EXPECT_EQ(g.GetCells(2, ltHeater), "Electric boiler");
    EXPECT_EQ(g.GetCells(2, RowOf(g, heater, mt)), "Electric boiler");
    // The single-stage system's LT pack is not shown, whatever it holds.
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Comp 1"))), "-");
    EXPECT_EQ(g.GetCells(1, RowOf(g, DataLabel("Comp 1"))), "Lower 1, R404A, 50Hz");
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Comp 1"), mt)), "HP 1, R404A, 50Hz");
}

// The largest pack sets the number of Comp rows for all columns, here four, and shorter packs are
// padded with "-". The Drives pack covers the capacity control suffixes.
TEST_F(Overview, ConfigurationRowsOfMixedProjects)
{
    TProject p;
    TvbkPackSystem& two = p.Add("Two", stOneStage);
    AddCompressors(two.Properties().Pack(), 2, "Small");
    TvbkPackSystem& four = p.Add("Four", stOneStage);
    AddCompressors(four.Properties().Pack(), 4, "Big");
    TvbkPackSystem& empty = p.Add("Empty", stOneStage);
    empty.Properties().Pack().Clear();
    TvbkPackSystem& drives = p.Add("Drives", stOneStage);
    TvbkCompressorPackModel& pack = drives.Properties().Pack();
    pack.AddCompressor(GenericCompressor(0.65, 0.80));
    pack.GetCompressor(0).SetExternalDrive(true);
    pack.AddCompressor(Compressor("Both"));
    pack.GetCompressor(1).SetExternalDrive(true);
    // This compressor has both kinds of control, and the external drive wins: it reads "(SC)",
    // while built-in control alone, as on the next one, reads "(CC)".
    pack.GetCompressor(1).SetBuildInCapacityControlled(true);
    pack.AddCompressor(Compressor("Steps"));
    pack.GetCompressor(2).SetBuildInCapacityControlled(true);
    pack.SetDesignCondition(Condition(-10.0, 40.0));
    TvbkStringGrid& g = p.Build();
    EXPECT_EQ(g.ColCount(), 5);

    const int comp1 = RowOf(g, DataLabel("Comp 1"));
    ASSERT_GT(comp1, 0);
    EXPECT_EQ(g.GetCells(0, comp1 + 3), DataLabel("Comp 4"));
    EXPECT_TRUE(IsHeader(g.GetCells(0, comp1 + 4)));  // the group ends
    EXPECT_EQ(Cells(g, 1, comp1, comp1 + 3),
              (std::vector<std::string>{"Small 1, R404A, 50Hz", "Small 2, R404A, 50Hz", "-", "-"}));
    EXPECT_EQ(g.GetCells(2, comp1 + 3), "Big 4, R404A, 50Hz");
    // A pack without compressors: "-" from the refrigerant on.
    EXPECT_EQ(Cells(g, 3, 3, comp1 + 3), std::vector<std::string>(static_cast<size_t>(comp1) + 1, "-"));
    EXPECT_EQ(Cells(g, 4, comp1, comp1 + 3),
              (std::vector<std::string>{"Generic compressor, etaIs: 0.65, etaVol: 0.80 (SC)",
                                        "Both, R404A, 50Hz (SC)", "Steps, R404A, 50Hz (CC)", "-"}));
    EXPECT_EQ(g.GetCells(4, RowOf(g, DataLabel("Design condition"))), "Custom, MBP (Te/Tc = -10.0 / 40.0 °C)");
    // Without parallel compressors no subheadings.
    EXPECT_EQ(RowOf(g, "  Compressors"), -1);
    EXPECT_EQ(RowOf(g, "  Parallel compressors"), -1);
    // The decimal separator of the user.
    vbkSetUserDecimalSeparator(',');
    p.Build();
    // The separator is set outside the fixture, whose TearDown restores only the units, so it has
    // to be put back here. That can happen before the check because the cells already hold
    // finished text.
    vbkSetUserDecimalSeparator('.');
    EXPECT_EQ(g.GetCells(4, comp1), "Generic compressor, etaIs: 0,65, etaVol: 0,80 (SC)");
}

TEST_F(Overview, ParallelCompressorsAndTranscriticalConditions)
{
    TProject p;
    TvbkPackSystem& pack = p.Add("Pack", stOneStage);
    AddCompressors(pack.Properties().Pack(), 1, "Scroll");
    TvbkPackSystem& par = p.Add("Parallel", stOneStageTransParallel);
    TvbkCompressorPackModel& mt = par.Properties().Pack();
    mt.SetDesignCondition(Condition(-10.0, 90.0, true));
    AddCompressors(mt, 2, "Main", 60000.0, 90000.0, true);
    mt.SetDesignCondition_it(Condition(-5.0, 90.0, false));
    for (int i = 1; i <= 3; ++i)
        mt.AddParallelCompressor(Compressor("Par " + std::to_string(i), true));
    mt.AddParallelCompressor(GenericCompressor(0.6, 0.85, "R404A"));
    // Indices start at 0, so 3 is the generated compressor added just above, after Par 1 to Par 3.
    // Once it is deleted no fourth Comp row may remain.
    mt.DeleteParallelCompressor(3);
    mt.SetDimensioningQe_it(15000.0);
    mt.SetDimensioningQc_it(20000.0);
    TvbkStringGrid& g = p.Build();

    // One system with parallel compressors is enough to give the whole group its subheadings, also
    // for the column that has none.
    EXPECT_EQ(g.GetCells(0, 3), "  Compressors");
    const int parallel = RowOf(g, "  Parallel compressors");
    ASSERT_GT(parallel, 3);
    const std::vector<std::string> labels = {"  Parallel compressors", DataLabel("Design condition"),
                                             DataLabel("Capacity"), DataLabel("Comp 1"), DataLabel("Comp 2"),
                                             DataLabel("Comp 3")};
    EXPECT_EQ(Cells(g, 0, parallel, parallel + 5), labels);
    EXPECT_TRUE(IsHeader(g.GetCells(0, parallel + 6)));  // the group ends
    EXPECT_EQ(Cells(g, 1, parallel + 1, parallel + 5), std::vector<std::string>(5, "-"));
    // The parallel condition is written in the transcritical form even
    // when the condition itself is subcritical.
    EXPECT_EQ(g.GetCells(2, parallel + 1), "Custom, MBP (Te/Pgc = -5.0 °C / 90.0 bar)");
    EXPECT_EQ(g.GetCells(2, parallel + 2), "15.0 kW / 20.0 kW");
    EXPECT_EQ(Cells(g, 2, parallel + 3, parallel + 5),
              (std::vector<std::string>{"Par 1, R744, 50Hz", "Par 2, R744, 50Hz", "Par 3, R744, 50Hz"}));
    // "Design condition" and "Capacity" now occur twice in the group. The search from the top
    // finds the main compressors' rows, which stand above the parallel block.
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Design condition"))), "Custom, MBP (Te/Pgc = -10.0 °C / 90.0 bar)");
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Refrigerant"))), "R744");
    EXPECT_EQ(g.GetCells(2, RowOf(g, DataLabel("Capacity"))), "60.0 kW / 90.0 kW");
    // A generated parallel compressor reads "Fixed efficiency".
    mt.AddParallelCompressor(GenericCompressor(0.6, 0.85, "R744"));
    p.Build();
    // The fourth parallel compressor adds a row at parallel + 6, after subheading, condition,
    // capacity and three Comp rows. The old value of parallel still holds because nothing above it
    // has changed.
    EXPECT_EQ(g.GetCells(2, parallel + 6), "Fixed efficiency, etaIs: 0.60, etaVol: 0.85");
}

TEST_F(Overview, TwoPackProjectsGetMtAndLtGroups)
{
    TProject p;
    TvbkPackSystem& single = p.Add("Single", stOneStage);
    AddCompressors(single.Properties().Pack(), 1, "S");
    AddCompressors(single.LTProperties().Pack(), 2, "Hidden LT");
    TvbkPackSystem& booster = p.Add("Booster", stTwoStageTrans);
    AddCompressors(booster.Properties().Pack(), 3, "MT", 45000.0, 70000.0, true);
    AddCompressors(booster.LTProperties().Pack(), 2, "LT", 18000.0, 22000.0, true);
    booster.SetReferenceSystem(true);
    // Add marked this system as the reference because it came first. Reference() returns the first
    // marked system, so without clearing this flag it would still pick Single and not Booster.
    single.SetReferenceSystem(false);
    booster.GWCooling().SetEnabled(true);
    booster.GWCooling().T_gw_cool_out().SetSIValue(285.15);
    TvbkStringGrid& g = p.Build();

    EXPECT_EQ(g.GetCells(0, 2), "Configuration MT");
    EXPECT_EQ(g.GetCells(2, 2), "Reference system");
    EXPECT_EQ(g.GetCells(1, 2), "");
    const int lt = RowOf(g, "Configuration LT");
    ASSERT_GT(lt, 2);
    EXPECT_EQ(g.GetCells(2, lt), "Reference system");
    for (int r = 2; r < g.RowCount(); ++r)
        EXPECT_EQ(g.IsFixed(1, r), IsHeader(g.GetCells(0, r))) << r;
    // The ground-water rows close the MT group only.
    const int gw = RowOf(g, "  Groundwater cooling");
    ASSERT_GT(gw, 2);
    EXPECT_LT(gw, lt);
    // The subheading and its seven data rows take eight rows, so the LT header follows directly.
    EXPECT_EQ(gw + 8, lt);
    EXPECT_EQ(g.GetCells(0, gw + 2), DataLabel("Temp into hot well", "°C"));
    EXPECT_EQ(g.GetCells(2, gw + 2), "12.0");
    EXPECT_EQ(Cells(g, 1, gw + 1, gw + 7), std::vector<std::string>(7, "-"));
    // LT: the single-stage column is "-" throughout, whatever its LT pack holds.
    const std::vector<std::string> ltLabels = {"Configuration LT",       DataLabel("Refrigerant"),
                                               DataLabel("Design condition"), DataLabel("Capacity"),
                                               DataLabel("Comp 1"),      DataLabel("Comp 2")};
    // Two Comp rows here against three in the MT group: each group takes its row count from its
    // own packs.
    EXPECT_EQ(Group(g, "Configuration LT"), ltLabels);
    EXPECT_EQ(Cells(g, 1, lt + 1, lt + 5), std::vector<std::string>(5, "-"));
    EXPECT_EQ(g.GetCells(2, lt + 3), "18.0 kW / 22.0 kW");
    EXPECT_EQ(g.GetCells(2, lt + 5), "LT 2, R744, 50Hz");
    // MT: Comp 1..3 in both columns.
    EXPECT_EQ(g.GetCells(1, RowOf(g, DataLabel("Comp 3"))), "-");
}

TEST_F(Overview, SwitchingUnitsChangesValuesAndLabels)
{
    TProject p;
    TvbkPackSystem& s = p.Add("Pack", stOneStage);
    s.Properties().Pack().SetDesignCondition(Condition(-10.0, 40.0));
    AddCompressors(s.Properties().Pack(), 1, "Scroll");
    s.GWCooling().SetEnabled(true);
    s.GWCooling().T_gw_cool_out().SetSIValue(285.15);
    TvbkStringGrid& g = p.Build();
    const int condition = RowOf(g, DataLabel("Design condition"));
    EXPECT_EQ(g.GetCells(1, condition + 1), "40.0 kW / 52.0 kW");
    // Changing units does not touch cells already written; each switch needs a new Build before
    // the grid is read. The fixture's TearDown returns to European units for the next test.
    SetSIUnits();
    p.Build();
    // The condition keeps its row because its label carries "[-]" and the unit stands in the cell.
    // -10 °C is 263.15 K and prints as 263.1, so the last 5 is not rounded up.
    EXPECT_EQ(g.GetCells(1, condition), "Custom, MBP (Te/Tc = 263.1 / 313.1 K)");
    EXPECT_EQ(g.GetCells(1, condition + 1), "40000.0 W / 52000.0 W");
    // Here the unit is part of the label, so the row has to be looked up again with the new unit
    // after each switch.
    const int well = RowOf(g, DataLabel("Temp into hot well", "K"));
    ASSERT_GT(well, 0);
    EXPECT_EQ(g.GetCells(1, well), "285.1");
    EXPECT_EQ(RowOf(g, DataLabel("QeDim", "W")), well - 1);
    SetAmericanUnits();
    p.Build();
    EXPECT_EQ(g.GetCells(1, condition), "Custom, MBP (Te/Tc = 14.0 / 104.0 °F)");
    // 285.15 K is 12 °C, and 12 * 1.8 + 32 gives 53.6 °F.
    EXPECT_EQ(g.GetCells(1, RowOf(g, DataLabel("Temp into hot well", "°F"))), "53.6");
}

TEST_F(Overview, FormatOverviewValue)
{
    // Ten digits before the point still print in fixed form, eleven switch to an exponent. There
    // Digits no longer counts: 12345678901.0 with one digit keeps "1.23456789E10". A negative
    // value that rounds to zero loses its sign, so -0.04 gives "0.0".
    const struct {
        double X;
        int Digits;
        const char* Text;
    } cases[] = {{1.26, 1, "1.3"}, {-0.04, 1, "0.0"}, {12345.678, 2, "12345.68"}, {9999999999.4, 0, "9999999999"},
                 {12345678901.0, 1, "1.23456789E10"}, {-2e307, 1, "-2E307"}, {0.8, 2, "0.80"}};
    for (const auto& c : cases)
        EXPECT_EQ(TvbkSystemsOverview::FormatOverviewValue(c.X, c.Digits), c.Text) << c.X;
}

}  // namespace
