// The suction-side, discharge-side and heat-pump groups of the systems
// overview: the rows that exist for a project, the "-" of the systems that
// lack them and the values in display units; and two whole projects cell
// by cell against their reviewed tables in tests/data/overview/.
#include "OverviewSupport.h"

#include "CvbkGrids.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using namespace overviewtest;

// The short month names are global and end up in the "Run in ..." labels of the grid, so they are
// fixed for the tests of this fixture. Cleanup runs in the reverse order of the setup, with the
// names cleared before the base class is torn down.
class OverviewSides : public TOverviewTest {
protected:
    void SetUp() override
    {
        TOverviewTest::SetUp();
        vbkSetShortMonthNames(
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    }
    void TearDown() override
    {
        // Also drops names a test has put in place itself, as DischargeSideRows does.
        vbkSetShortMonthNames({});
        TOverviewTest::TearDown();
    }
};

// The row of Label inside the group headed Header (the first such group
// at or after From); -1 when the group or the row is missing.
int RowIn(const TvbkStringGrid& G, const std::string& Header, const std::string& Label, int From = 2)
{
    // The scan starts below the heading and stops at the next one, because the same label can
    // occur in several groups, such as "Profile" or "DT" under both MT and LT. Sub-headings with
    // two leading blanks do not end a group and can be looked up like a label. Labels are compared
    // whole, unit included.
    const int header = RowOf(G, Header, From);
    if (header < 0)
        return -1;
    for (int r = header + 1; r < G.RowCount() && !IsHeader(G.GetCells(0, r)); ++r)
        if (G.GetCells(0, r) == Label)
            return r;
    return -1;
}

// The cells of a row in columns 1 .. ColCount-1.
std::vector<std::string> RowValues(const TvbkStringGrid& G, int Row)
{
    // Column 0 holds the labels, so column c lands at index c-1: index 0 is the system added first
    // to the project.
    std::vector<std::string> values;
    for (int c = 1; c < G.ColCount(); ++c)
        values.push_back(G.GetCells(c, Row));
    return values;
}

// A missing row is reported here and gives an empty vector, so a comparison with a full list fails
// as well. Callers that index the result directly depend on the row being present.
std::vector<std::string> Values(const TvbkStringGrid& G, const std::string& Header, const std::string& Label)
{
    const int row = RowIn(G, Header, Label);
    EXPECT_GE(row, 0) << Header << " / " << Label;
    return row < 0 ? std::vector<std::string>{} : RowValues(G, row);
}

using TStrings = std::vector<std::string>;

TEST_F(OverviewSides, SuctionSideRows)
{
    // The systems take their columns in the order they are added: index 0 is Half, 1 is Booster
    // and 2 is TwoOne. The references returned by Add are used after further systems have been
    // added, so TProject has to keep its systems in place.
    TProject p;
    TvbkPackSystem& half = p.Add("Half", stOneStage);
    half.Properties().Pack().SetDimensioningQe(40000.0);
    half.Properties().SuctionSide().RelSize = 50.0;
    half.Properties().SuctionSide().QeProfile().SetProfileName("Shop");
    TvbkPackSystem& booster = p.Add("Booster", stTwoStageTrans);
    booster.Properties().Pack().SetDimensioningQe(45000.0);
    booster.LTProperties().Pack().SetDimensioningQc(22000.0);
    booster.Properties().SetSystemOptions({soIndirect});
    TvbkPackSystem& two = p.Add("TwoOne", stTwoOneStage);
    two.Properties().Pack().SetDimensioningQe(40000.0);
    two.LTProperties().Pack().SetDimensioningQc(15000.0);
    two.Properties().SetSystemOptions({soFloodedEvap});
    two.Properties().SuctionSide().Circulation = cirNatural;
    TvbkSuctionSide& sized = two.LTProperties().SuctionSide();
    // The overview prints the opposite of this flag, as "Known evaporator size": false here gives
    // "True" for TwoOne, while Half, which keeps the default, gives "False".
    sized.TeKnown = false;
    sized.AirEvaporatorDesign().QNom().SetSIValue(12000.0);
    sized.AirEvaporatorDesign().DTNom().SetSIValue(8.0);
    // Values are stored in SI units and shown in display units: 253.15 K becomes -20.0 °C. The DT
    // of 8.0 above is a difference, so it stays 8.0 without the offset of 273.15.
    sized.TSupply.SetSIValue(253.15);
    TvbkSuctionSide& known = half.Properties().SuctionSide();
    // A constant profile is shown by the word "Constant" and its temperature in a row of its own,
    // here 265.15 - 273.15 = -8.0 °C.
    known.TeProfile().SetConstantProfile(true);
    known.TeProfile().DimValue().SetSIValue(265.15);
    TvbkStringGrid& g = p.Build();

    const std::string mt = "Suction side MT", lt = "Suction side LT";
    // Half gets 50 % of its 40 kW, so 20.00. Booster shows 45 kW less the 22 kW set for its LT
    // pack, so 23.00. TwoOne keeps its full 40.00, since its LT pack's 15 kW is not taken off.
    EXPECT_EQ(Values(g, mt, DataLabel("Dimensioning capacity", "kW")), (TStrings{"20.00", "23.00", "40.00"}));
    EXPECT_EQ(Values(g, mt, DataLabel("Profile"))[0], "Shop");
    EXPECT_EQ(RowIn(g, mt, DataLabel("Tamb at dim", "°C")) > 0, true);
    // Direct expansion, indirect only, flooded with natural circulation.
    EXPECT_EQ(Values(g, mt, DataLabel("Total superheat", "K"))[1], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Non-useful superheat", "K"))[1], "-");
    EXPECT_NE(Values(g, mt, DataLabel("Total superheat", "K"))[0], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Forced circulation")), (TStrings{"-", "-", "No"}));
    EXPECT_EQ(Values(g, mt, DataLabel("Nominal pump power", "kW"))[2], "-");
    // No secondary circuit anywhere: no group.
    EXPECT_EQ(RowIn(g, mt, "  Secondary circuit"), -1);
    // A known evaporating temperature against a known evaporator size.
    EXPECT_EQ(Values(g, mt, DataLabel("Known evaporator size"))[0], "False");
    // The two ways of describing an evaporator exclude each other. Half knows its evaporating
    // temperature, so the size rows show "-" and the profile rows are filled; the LT side of
    // TwoOne below is the reverse.
    EXPECT_EQ(Values(g, mt, DataLabel("Qe", "kW"))[0], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("DT", "K"))[0], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Evaporation temp profile"))[0], "Constant");
    EXPECT_EQ(Values(g, mt, DataLabel("Temp for const profile", "°C"))[0], "-8.0");
    EXPECT_EQ(Values(g, mt, DataLabel("Supply temperature", "°C"))[0], "-");
    EXPECT_EQ(Values(g, lt, DataLabel("Known evaporator size"))[2], "True");
    EXPECT_EQ(Values(g, lt, DataLabel("Qe", "kW"))[2], "12.0");
    EXPECT_EQ(Values(g, lt, DataLabel("DT", "K"))[2], "8.0");
    EXPECT_EQ(Values(g, lt, DataLabel("Evaporation temp profile"))[2], "-");
    EXPECT_EQ(Values(g, lt, DataLabel("Supply temperature", "°C"))[2], "-20.0");
    // The single-stage system's LT column shows what its LT side holds.
    EXPECT_NE(Values(g, lt, DataLabel("Tamb at dim", "°C"))[0], "-");
    // Additional: transcritical and not an ejector type gives the
    // intermediate pressure; the LT group has the internal exchanger only.
    const TStrings additionalMT = {"  Additional", DataLabel("Internal hx eff."), DataLabel("Interm. pressure", "°C")};
    const TStrings mtGroup = Group(g, mt);
    // Comparing the tail of the group fixes the order of these rows and also that nothing follows
    // them.
    EXPECT_EQ(TStrings(mtGroup.end() - 3, mtGroup.end()), additionalMT);
    EXPECT_EQ(Values(g, mt, DataLabel("Interm. pressure", "°C"))[0], "-");
    EXPECT_NE(Values(g, mt, DataLabel("Interm. pressure", "°C"))[1], "-");
    const TStrings ltGroup = Group(g, lt);
    EXPECT_EQ(TStrings(ltGroup.end() - 2, ltGroup.end()), (TStrings{"  Additional", DataLabel("Internal hx eff.")}));
}

TEST_F(OverviewSides, AdditionalRowsFollowTheSystemTypes)
{
    // Rows lists what the whole project must show after the common exchanger row, in grid order.
    // One system that needs a row is enough for it to appear: the plain one-stage pack in the
    // second case adds nothing, but the ejector beside it brings in the lift.
    const struct {
        std::vector<TvbkSystemType> Types;
        TStrings Rows;  // after "Internal hx eff."
    } cases[] = {
        {{stOneStage}, {}},
        {{stOneStageTransEjector, stOneStage}, {DataLabel("Minimum ejector pressure lift.", "bar")}},
        {{stTwoStageCascadeCO2},
         {DataLabel("CO2 pump power", "kW"), DataLabel("Pump power"), DataLabel("Cascade temp. diff.", "K")}},
        {{stTwoStageClosedIntercooler, stOneStageTrans},
         {DataLabel("Interm. pressure", "°C"), DataLabel("Intermediate hx eff.")}},
    };
    for (const auto& c : cases) {
        TProject p;
        for (TvbkSystemType type : c.Types)
            p.Add("S", type);
        TvbkStringGrid& g = p.Build();
        // The heading carries "MT" when the project has a two-stage system and is plain "Suction
        // side" when it has single-stage ones alone. The cases hold both kinds, so the heading is
        // taken from the grid.
        const std::string header = RowOf(g, "Suction side MT") >= 0 ? "Suction side MT" : "Suction side";
        const TStrings group = Group(g, header);
        const auto at = std::find(group.begin(), group.end(), DataLabel("Internal hx eff."));
        // The next line steps one past the row found, which is valid only if it was found.
        ASSERT_NE(at, group.end());
        EXPECT_EQ(TStrings(at + 1, group.end()), c.Rows) << c.Types.size() << " " << int(c.Types[0]);
    }
    // The ejector column shows its lift, the other "-".
    TProject p;
    // 500000 Pa is shown as 5.0 bar.
    p.Add("Ejector", stOneStageTransEjector).Properties().SuctionSide().EjectorPmin.SetSIValue(500000.0);
    p.Add("Pack", stOneStage);
    EXPECT_EQ(Values(p.Build(), "Suction side", DataLabel("Minimum ejector pressure lift.", "bar")),
              (TStrings{"5.0", "-"}));
}

TEST_F(OverviewSides, DischargeSideRows)
{
    // Column order: index 0 is Trans, 1 is Air, 2 is Water and 3 is TwoOne. Direct calls to
    // GetCells below use grid columns, which are one higher.
    TProject p;
    TvbkPackSystem& trans = p.Add("Trans", stOneStageTrans);
    TvbkPackSystem& air = p.Add("Air", stOneStage);
    TvbkPackSystem& water = p.Add("Water", stOneStage);
    TvbkPackSystem& two = p.Add("TwoOne", stTwoOneStage);
    air.Properties().DischargeSide().CondenserCtrl().TcCtrl = cmCst;
    // 308.15 K gives the 35.0 °C expected for Air; the 30.0 expected for TwoOne is a default, as
    // nothing is set there.
    air.Properties().DischargeSide().CondenserCtrl().TcConst.SetSIValue(308.15);
    TvbkDischargeSide& w = water.Properties().DischargeSide();
    w.SetCondenserType(ctWaterCooled);
    w.WaterCooledCondenserDesign().Profile().SetProfileName("Well water");
    // Moves Water off the constant control, so its "Const Tc" becomes "-" and its formula row is
    // filled instead.
    w.CondenserCtrl().TcCtrl = cmTAmb;
    TvbkFreeCooling& fc = air.Properties().DischargeSide().FreeCooling();
    fc.FreeCooling = true;
    // On/off control has a single threshold. The 276.15 K set below must therefore appear as 3.0
    // °C in both the start row and the 100% row.
    fc.FreeCoolType = fcOnOff;
    fc.FreeCoolOn.SetSIValue(276.15);
    TvbkHeatRecovery& hrTrans = trans.Properties().DischargeSide().HeatRecovery();
    hrTrans.HeatRecovery = true;
    // The same "Start PHigh" row takes a pressure here, 7000000 Pa or 70.0 bar, and a temperature
    // for the subcritical Air, 298.15 K or 25.0 °C.
    hrTrans.HR_PStart.SetSIValue(7000000.0);
    TvbkHeatRecovery& hrAir = air.Properties().DischargeSide().HeatRecovery();
    hrAir.HeatRecovery = true;
    hrAir.HR_TStart.SetSIValue(298.15);
    // Months count from 1, so 7 is July: Air alone must show "False" in "Run in jul".
    hrAir.SetHR_Month(7, false);
    two.LTProperties().DischargeSide().SetCondenserType(ctDryCooler);
    // Replaces the names from SetUp before the grid is built. Spellings such as "mai" and "des"
    // differ from the English ones, so the labels can match only if they are made from the names
    // in force.
    vbkSetShortMonthNames({"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "des"});
    TvbkStringGrid& g = p.Build();
    const std::string mt = "Discharge side MT";

    // The transcritical rows in every MT column, "-" in the subcritical ones.
    const TStrings transRows = {"  Transcrit. ctrl",
                                DataLabel("Tgo = A*Tamb+DT", "°C"),
                                DataLabel("Fan with compressor"),
                                "  Controller params",
                                DataLabel("Min transcrit. Tgo.", "°C"),
                                DataLabel("Max subcrit. Tgo.", "°C"),
                                DataLabel("DT gascooler out, transcrit.", "K"),
                                DataLabel("TC factor 1", "bar/K"),
                                DataLabel("TC factor 2", "bar/K²")};
    // Only the first of these rows is searched for. The others are read at fixed offsets from it,
    // so a missing, extra or moved row fails as well.
    const int transRow = RowIn(g, mt, transRows[0]);
    ASSERT_GT(transRow, 0);
    for (std::size_t i = 0; i < transRows.size(); ++i) {
        const int row = transRow + static_cast<int>(i);
        EXPECT_EQ(g.GetCells(0, row), transRows[i]);
        // Entries 0 and 3 are sub-headings, checked by their label alone.
        if (i == 0 || i == 3)
            continue;
        EXPECT_EQ(g.GetCells(2, row), "-") << transRows[i];
        EXPECT_EQ(g.GetCells(4, row), "-") << transRows[i];
    }
    // Offset 4 is "Min transcrit. Tgo.", which the transcritical system in column 1 has to fill.
    EXPECT_NE(g.GetCells(1, transRow + 4), "-");
    // Only subcritical condensers in cmCst (the default) show a constant
    // Tc; the gas cooler never does.
    EXPECT_EQ(Values(g, mt, DataLabel("Const Tc", "°C")), (TStrings{"-", "35.0", "-", "30.0"}));
    // Looks for the middle of the formula text, so the coefficients of Water's default control are
    // left open.
    EXPECT_NE(Values(g, mt, DataLabel("Tc = A*Tamb+DT", "°C"))[2].find("*Tamb+"), std::string::npos);
    // Air-cooled: no pump; the water-cooled condenser has no zero-load coil
    // but its profile.
    EXPECT_EQ(Values(g, mt, DataLabel("W_pump", "kW"))[1], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Speed ctrl. pump"))[1], "-");
    EXPECT_NE(Values(g, mt, DataLabel("Speed ctrl. pump"))[2], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Condenser type")), (TStrings{"Air cooled", "Air cooled", "Water cooled", "Air cooled"}));
    for (const char* label : {"DT_0", "DT_100"})
        EXPECT_EQ(Values(g, mt, DataLabel(label, "K"))[2], "-") << label;
    EXPECT_EQ(Values(g, mt, DataLabel("Qc_0", "kW"))[2], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Tc profile")), (TStrings{"-", "-", "Well water", "-"}));
    // No hybrid, evaporative or cooling-tower condenser: none of their rows.
    for (const char* label : {"Efficiency", "Tamb min", "Tc"})
        EXPECT_EQ(RowIn(g, mt, DataLabel(label, std::string(label) == "Efficiency" ? "-" : "°C")), -1) << label;
    // On/off free cooling: one temperature in both thresholds.
    EXPECT_EQ(Values(g, mt, DataLabel("Start when Tamb <=", "°C")), (TStrings{"-", "3.0", "-", "-"}));
    EXPECT_EQ(Values(g, mt, DataLabel("100% when Tamb <=", "°C")), (TStrings{"-", "3.0", "-", "-"}));
    EXPECT_EQ(Values(g, mt, DataLabel("Control")), (TStrings{"-", "On/Off", "-", "-"}));
    // Heat recovery: pressures for the transcritical system, temperatures
    // for the others, and a label that names both.
    EXPECT_EQ(Values(g, mt, DataLabel("Start PHigh", "bar] / [°C")), (TStrings{"70.0", "25.0", "-", "-"}));
    // The unit text closes one bracket and opens another, so that the label ends up naming both
    // units.
    EXPECT_GT(RowIn(g, mt, DataLabel("PHigh constant", "bar] / [°C")), 0);
    // Twelve months by their short names.
    for (const char* month : {"jan", "mai", "des"})
        EXPECT_EQ(Values(g, mt, DataLabel(std::string("Run in ") + month)), (TStrings{"True", "True", "-", "-"}));
    // Trans keeps its default of running in all months, which shows that the switch for July
    // belongs to Air and not to the row.
    EXPECT_EQ(Values(g, mt, DataLabel("Run in jul")), (TStrings{"True", "False", "-", "-"}));
    // The separate LT condenser of the two single-stage packs ends its own
    // column; its heat recovery reads temperatures.
    const int ltHeader = RowOf(g, "Discharge side LT");
    // A fatal check, because the row number is used as an index below and would be -1 without the
    // group.
    ASSERT_GT(ltHeader, 0);
    EXPECT_EQ(RowValues(g, ltHeader), (TStrings{"", "", "", ""}));
    // In this group the systems without a separate LT condenser have blank cells, not the "-" used
    // in the MT group. Column 4 is TwoOne, the one system given an LT condenser here.
    EXPECT_EQ(g.GetCells(4, ltHeader + 1), "Dry cooler");
    EXPECT_EQ(g.GetCells(1, ltHeader + 1), "");
    // The grid ends with a data row, still indented, and not with a heading. With the two checks
    // below this shows that the last row of the grid belongs to TwoOne's LT condenser.
    EXPECT_EQ(g.GetCells(0, g.RowCount() - 1).substr(0, 5), "     ");
    EXPECT_NE(g.GetCells(4, g.RowCount() - 1), "");
    EXPECT_EQ(g.GetCells(1, g.RowCount() - 1), "");
}

TEST_F(OverviewSides, HeatRecoveryLabelsOfOneKindOfSystems)
{
    // Without a mix the label carries the one unit.
    const struct {
        TvbkSystemType Type;
        const char* Unit;
    } cases[] = {{stOneStageTrans, "bar"}, {stOneStage, "°C"}};
    for (const auto& c : cases) {
        TProject p;
        // One system with heat recovery is enough to bring in the rows; B has none and shows "-".
        // Both systems are of the same type, so there is no mix of pressures and temperatures and
        // the label names a single unit. The start temperature is not set, so the 12.0 checked
        // below is a default.
        p.Add("A", c.Type).Properties().DischargeSide().HeatRecovery().HeatRecovery = true;
        p.Add("B", c.Type);
        TvbkStringGrid& g = p.Build();
        EXPECT_GT(RowIn(g, "Discharge side", DataLabel("Max PHigh", c.Unit)), 0) << c.Unit;
        EXPECT_EQ(Values(g, "Discharge side", DataLabel("Start TAmb", "°C")), (TStrings{"12.0", "-"}));
    }
}

TEST_F(OverviewSides, HeatPumpRows)
{
    // Column order: index 0 is Cascade, 1 is Air, 2 is Ground and 3 is Boiler.
    TProject p;
    p.Add("Cascade", stTwoStageCascadeHP);
    TvbkPackSystem& air = p.Add("Air", stOneStageHP);
    TvbkPackSystem& ground = p.Add("Ground", stOneStageHP);
    p.Add("Boiler", stBoiler);
    TvbkSuctionSideHP& a = air.Properties().SuctionSideHP();
    a.EvaporatorType = etAirEvaporator;
    // Powers are set in watts and shown in kW with two decimals: 1234 W becomes 1.23, and the 456
    // W of the ground pump below is rounded up to 0.46.
    a.AirEvaporatorDesign().WFanNom().SetSIValue(1234.0);
    a.TeCtrl = cmTAmb;
    // The offset is printed inside the formula text, giving "Tamb-8.0".
    a.TeTAmbBeta.SetSIValue(8.0);
    TvbkSuctionSideHP& airLT = air.LTProperties().SuctionSideHP();
    // The LT side gets the same control as the MT side, yet its formula row must show "-". That
    // proves the row is left out because the system is single-stage and not because another
    // control is selected.
    airLT.TeCtrl = cmTAmb;
    // 283.15 K is the 10.0 °C expected under "Maximum Te", a row that a single stage does show on
    // its LT side.
    airLT.TeMax.SetSIValue(283.15);
    TvbkSuctionSideHP& gr = ground.Properties().SuctionSideHP();
    gr.EvaporatorType = etGroundEvaporator;
    gr.GroundEvaporatorDesign().WPumpNom().SetSIValue(456.0);
    TvbkDischargeSideHP& dn = ground.Properties().DischargeSideHP();
    // Switches Ground from one supply temperature to two. The plain supply and return rows then
    // show "-", and the day and night rows show 318.15 K as 45.0 °C and 308.15 K as 35.0 °C.
    dn.IsDayNight = true;
    dn.TSupplyDay.SetSIValue(318.15);
    dn.TSupplyNight.SetSIValue(308.15);
    TvbkStringGrid& g = p.Build();
    const std::string lt = "Suction side LT", mt = "Suction side MT", hs = "Discharge side";

    // The single stages have no LT source, but their LT control values.
    EXPECT_EQ(Values(g, lt, DataLabel("Evaporator type"))[1], "-");
    EXPECT_EQ(Values(g, lt, DataLabel("Qe_100", "kW"))[1], "-");
    EXPECT_NE(Values(g, lt, DataLabel("Evaporator type"))[0], "-");
    EXPECT_EQ(Values(g, lt, DataLabel("Maximum Te", "°C"))[1], "10.0");
    EXPECT_EQ(Values(g, lt, DataLabel("Te = Tamb-DT", "°C"))[1], "-");
    EXPECT_EQ(Values(g, lt, DataLabel("Total superheat", "K"))[1], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("Te = Tamb-DT", "°C"))[1], "Tamb-8.0");
    // The boiler has no source, no control and no condenser.
    for (const std::string& label :
         {DataLabel("Evaporator type"), DataLabel("Const Te", "°C"), DataLabel("Maximum Te", "°C"),
          DataLabel("Internal hx eff."), DataLabel("Qe_100", "kW"), DataLabel("Speed ctrl. fans/pump")})
        EXPECT_EQ(Values(g, mt, label)[3], "-") << label;
    for (const std::string& label :
         {DataLabel("Condenser type"), DataLabel("Qc", "kW"), DataLabel("DT", "K"), DataLabel("W_fan", "kW")})
        EXPECT_EQ(Values(g, hs, label)[3], "-") << label;
    // Fan power of the air source, pump power of the ground source, both
    // with 2 decimals.
    EXPECT_EQ(Values(g, mt, DataLabel("Evaporator type"))[1], "Air source heat pump");
    EXPECT_EQ(Values(g, mt, DataLabel("Evaporator type"))[2], "Ground source heat pump");
    EXPECT_EQ(Values(g, mt, DataLabel("W_fan", "kW"))[1], "1.23");
    EXPECT_EQ(Values(g, mt, DataLabel("W_pump", "kW"))[1], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("W_fan", "kW"))[2], "-");
    EXPECT_EQ(Values(g, mt, DataLabel("W_pump", "kW"))[2], "0.46");
    // An absent row and a "-" are different results: -1 means that no system in the project calls
    // for the row, while "-" means the row is there for another system. DT_0 exists here, DTSec
    // does not.
    EXPECT_GT(RowIn(g, mt, DataLabel("DT_0", "K")), 0);
    EXPECT_EQ(RowIn(g, mt, DataLabel("DTSec", "K")), -1);
    // Day and night supply.
    EXPECT_EQ(Values(g, hs, DataLabel("Supply temperature", "°C"))[2], "-");
    EXPECT_EQ(Values(g, hs, DataLabel("Return temperature", "°C"))[2], "-");
    EXPECT_EQ(Values(g, hs, DataLabel("Day temperature", "°C"))[2], "45.0");
    EXPECT_EQ(Values(g, hs, DataLabel("Night temperature", "°C"))[2], "35.0");
    EXPECT_EQ(Values(g, hs, DataLabel("Day temperature", "°C"))[1], "-");
    // Without a transcritical system none of its rows.
    for (const std::string& label : {DataLabel("Subcooling", "K"), DataLabel("Min. gas cooler pressure", "bar"),
                                     DataLabel("Tgo = Treturn + delta", "K")})
        EXPECT_EQ(RowIn(g, hs, label), -1) << label;
    for (const std::string& label : {DataLabel("Tint = Te + delta", "K"), DataLabel("Const Tint", "°C")})
        EXPECT_EQ(RowIn(g, mt, label), -1) << label;
    // No capacity limit anywhere: no group.
    EXPECT_EQ(RowIn(g, mt, "  Cooling capacity limit"), -1);
}

// ---- the two reviewed projects -----------------------------------------------------

// Refrigeration: every condenser kind, free cooling of both kinds, heat
// recovery of both kinds on sub- and transcritical systems, flooded,
// secondary and direct-expansion suction sides, a separate LT condenser.
void RefrigerationProject(TProject& P)
{
    // Each setting here, and each default left alone, can show up in refrigeration.csv, and the
    // order of the Add calls sets the columns. A change to this function therefore needs a new
    // table, written as described at ExpectTable and read through again.
    TvbkPackSystem& air = P.Add("Air", stOneStage);
    AddCompressors(air.Properties().Pack(), 2, "Scroll");
    TvbkDischargeSide& a = air.Properties().DischargeSide();
    a.FreeCooling().FreeCooling = true;
    a.FreeCooling().FreeCoolType = fcOnOff;
    a.HeatRecovery().HeatRecovery = true;
    // June is switched off, so that the month rows of the table hold a "False" among the "True"
    // values.
    a.HeatRecovery().SetHR_Month(6, false);
    a.CondenserCtrl().TcCtrl = cmCst;

    TvbkPackSystem& dry = P.Add("Dry", stTwoOneStage);
    AddCompressors(dry.Properties().Pack(), 1, "MT");
    AddCompressors(dry.LTProperties().Pack(), 1, "LT", 15000.0, 20000.0);
    dry.Properties().DischargeSide().SetCondenserType(ctDryCooler);
    dry.Properties().SetSystemOptions({soFloodedEvap});
    // A condenser on the LT side of this system gives the project its "Discharge side LT" group;
    // the MT side keeps a dry cooler of its own.
    dry.LTProperties().DischargeSide().SetCondenserType(ctHybridCooler);
    dry.LTProperties().DischargeSide().HeatRecovery().HeatRecovery = true;
    dry.LTProperties().DischargeSide().HeatRecovery().HeatRecoveryType = hrConstant;

    TvbkPackSystem& evap = P.Add("Evaporative", stTwoStageCascadeCO2);
    AddCompressors(evap.Properties().Pack(), 1, "Upper");
    evap.Properties().DischargeSide().SetCondenserType(ctEvaporative);
    // Brings in the secondary circuit rows, which SuctionSideRows checks to be absent when no
    // system has such a circuit.
    evap.Properties().SuctionSide().Secondary = true;
    evap.Properties().SuctionSide().TeKnown = false;

    // No compressors are added here, nor to Water and Ejector, so the table also covers systems
    // with an empty pack.
    TvbkPackSystem& tower = P.Add("Tower", stTwoStageClosedIntercooler);
    tower.Properties().DischargeSide().SetCondenserType(ctCoolingTower);
    tower.Properties().DischargeSide().CondenserCtrl().TcCtrl = cmFanWithComp;

    TvbkPackSystem& water = P.Add("Water", stOneStage);
    water.Properties().DischargeSide().SetCondenserType(ctWaterCooled);
    water.Properties().DischargeSide().WaterCooledCondenserDesign().Profile().SetProfileName("Well water");
    // The constant profile is switched off before the name is set, so the table can show "Te by
    // season" where a constant one reads "Constant".
    water.Properties().SuctionSide().TeProfile().SetConstantProfile(false);
    water.Properties().SuctionSide().TeProfile().SetProfileName("Te by season");

    TvbkPackSystem& booster = P.Add("Booster", stTwoStageTrans);
    AddCompressors(booster.Properties().Pack(), 3, "MT", 45000.0, 70000.0, true);
    AddCompressors(booster.LTProperties().Pack(), 2, "LT", 18000.0, 22000.0, true);
    // The transcritical counterpart of Air: continuous free cooling against on/off, and heat
    // recovery that works with pressures. Having both in one project gives the heat recovery
    // labels that name two units.
    TvbkDischargeSide& b = booster.Properties().DischargeSide();
    b.FreeCooling().FreeCooling = true;
    b.FreeCooling().FreeCoolType = fcContinuous;
    b.HeatRecovery().HeatRecovery = true;
    b.HeatRecovery().HeatRecoveryType = hrConstant;
    b.GasCoolerCtrl().TgoCtrlTc = cmTAmb;

    // The ejector type adds the row for the minimum pressure lift, which the other systems show as
    // "-".
    TvbkPackSystem& ejector = P.Add("Ejector", stOneStageTransEjector);
    ejector.Properties().DischargeSide().GasCoolerCtrl().TcCtrlSc = cmFanWithComp;
}

// Heat pumps: every evaporator kind, both condenser kinds, a transcritical
// heat pump, an auxiliary heater, a capacity limit, day and night supply
// temperatures and the boiler.
void HeatPumpProject(TProject& P)
{
    // As with the refrigeration project, these settings, the defaults and the order of the systems
    // are mirrored in heat-pumps.csv and must change together with it.
    TvbkPackSystem& ground = P.Add("Ground", stOneStageHP);
    AddCompressors(ground.Properties().Pack(), 2, "HP", 20000.0, 26000.0);
    ground.Properties().SuctionSideHP().EvaporatorType = etGroundEvaporator;
    // The auxiliary heater needs a type, the enabled flag and a capacity; 8000 W is 8 kW in
    // display units.
    ground.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
    ground.BackupHeaterInfo().SetEnabled(true);
    ground.BackupHeaterInfo().BoilerQcCap().SetSIValue(8000.0);
    ground.Properties().DischargeSideHP().QcProfile().SetProfileName("Heating demand");

    TvbkPackSystem& air = P.Add("Air", stOneStageHP);
    TvbkSuctionSideHP& a = air.Properties().SuctionSideHP();
    a.EvaporatorType = etAirEvaporator;
    a.TeCtrl = cmTAmb;
    // A maximum limit with a named profile here and a minimum limit without one on Water below, so
    // both kinds of limit appear in the group that HeatPumpRows checks to be absent.
    a.QeLimit = TQdotLimitType::Maximum;
    a.QeProfile().SetProfileName("Source limit");
    air.Properties().DischargeSideHP().IsDayNight = true;

    TvbkPackSystem& cascade = P.Add("Cascade", stTwoStageCascadeHP);
    AddCompressors(cascade.LTProperties().Pack(), 1, "Lower");
    // The upper stage takes its heat from the cascade exchanger, so the outside source, an air
    // evaporator, is set on the LT side.
    cascade.Properties().SuctionSideHP().EvaporatorType = etCascade;
    cascade.LTProperties().SuctionSideHP().EvaporatorType = etAirEvaporator;
    cascade.Properties().SuctionSideHP().TeCtrl = cmOptIntermP;

    // A transcritical type brings in the rows for subcooling, gas cooler pressure and intermediate
    // temperature, whose absence HeatPumpRows checks.
    TvbkPackSystem& water = P.Add("Water", stOneStageTransHP);
    water.Properties().SuctionSideHP().EvaporatorType = etAdvancedWaterEvaporator;
    water.Properties().DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    water.Properties().SuctionSideHP().TReceiverCtrl = cmTAmb;
    water.Properties().SuctionSideHP().QeLimit = TQdotLimitType::Minimum;

    // Added without settings: a boiler has neither a heat source nor a condenser, so its column is
    // where the "-" cells are tested.
    P.Add("Boiler", stBoiler);
}

// The grid as CSV: one line per row, cells separated by ",", a cell with
// ",", a quote or a leading or trailing blank in quotes (quotes doubled).
std::string ToCsv(const TvbkStringGrid& G)
{
    std::string csv;
    for (int r = 0; r < G.RowCount(); ++r) {
        for (int c = 0; c < G.ColCount(); ++c) {
            // GetCells takes the column first and the row second, the reverse of the loop order
            // here.
            const std::string cell = G.GetCells(c, r);
            if (c > 0)
                csv += ',';
            // Indented labels are quoted as well, which keeps their leading blanks visible in the
            // table. A cell holding a "b", c is written as "a ""b"", c". Cells are taken to be
            // single lines, since ExpectTable compares line by line.
            if (cell.find_first_of(",\"") != std::string::npos || (!cell.empty() && (cell[0] == ' ' || cell.back() == ' '))) {
                csv += '"';
                for (char ch : cell)
                    csv += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                csv += '"';
            } else {
                csv += cell;
            }
        }
        csv += '\n';
    }
    return csv;
}

// Compares the grid with the reviewed table, line by line; with
// QUELVOR_WRITE_OVERVIEW_TABLES set the table is written instead (for a
// review before it is committed).
void ExpectTable(const TvbkStringGrid& G, const std::string& Name)
{
    const fs::path file = testsupport::Fixture("overview/" + Name);
    const std::string csv = ToCsv(G);
    // Setting the variable is enough, whatever its value, even an empty one. Nothing is compared
    // in that mode. GTEST_SKIP marks the test as skipped but returns from this function alone, so
    // the caller goes on with its next statement.
    if (std::getenv("QUELVOR_WRITE_OVERVIEW_TABLES")) {
        testsupport::WriteText(file, csv);
        GTEST_SKIP() << "written " << file;
    }
    std::istringstream actual(csv), expected(testsupport::ReadText(file));
    std::string a, e;
    int line = 1;
    // The reviewed table drives the loop. A grid that ends early stops it with a fatal failure,
    // since there is nothing left to compare, while a differing line is only noted, so one run
    // reports all differences. As getline drops the line end, a missing newline at the end of the
    // table does no harm.
    while (std::getline(expected, e)) {
        ASSERT_TRUE(std::getline(actual, a)) << Name << ": the grid ends before line " << line;
        EXPECT_EQ(a, e) << Name << " line " << line;
        ++line;
    }
    // The loop ends with the table, so rows the grid has beyond it would go unnoticed without this
    // last read.
    EXPECT_FALSE(std::getline(actual, a)) << Name << ": the grid has more rows than the table, from line " << line;
}

TEST_F(OverviewSides, RefrigerationProjectMatchesItsTable)
{
    TProject p;
    RefrigerationProject(p);
    ExpectTable(p.Build(), "refrigeration.csv");
}

TEST_F(OverviewSides, HeatPumpProjectMatchesItsTable)
{
    TProject p;
    HeatPumpProject(p);
    TvbkStringGrid& g = p.Build();
    // A fatal failure in ExpectTable leaves that function only, so the picture below is still
    // saved when the table does not match, which is when it helps most.
    ExpectTable(g, "heat-pumps.csv");
    // A look at the whole heat-pump overview: the grid sized to its cells.
    int width = 0, height = 0;
    // Adds up the column widths with one pixel extra per column: three columns of 80 would give
    // 243, and 267 with the margin added below. The heights are summed in the same way.
    for (int c = 0; c < g.ColCount(); ++c)
        width += g.GetColWidths(c) + 1;
    for (int r = 0; r < g.RowCount(); ++r)
        height += g.GetRowHeights(r) + 1;
    // Has to come before the screenshot, so that the cells fit into the widget and are not
    // scrolled out of view.
    g.resize(width + 24, height + 24);  // room for the scroll bars
    testsupport::SaveScreenshot(g, "heat-pumps");
}

}  // namespace
