// The month bars of a yearly run: the series each system gets (titles,
// shades of one palette colour, its own stack group), which series a boiler
// or a system without backup heater lacks, and the three month energies of
// both stages in the display unit of electric energy.
#include "CvbkYearCalculator.h"

#include "UvbkColorValues.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for a real chart series and keeps the value and label of each bar in the order they
// were added.
struct TRecordedSeries : TvbkBarSeries {
    TvbkBarSeriesStyle Style;
    std::vector<std::pair<double, std::string>> Bars;
    void AddBar(double Value, const std::string& Label) override { Bars.emplace_back(Value, Label); }
};

// A chart that draws nothing and records the series it is asked for, in order. It owns them, so it
// must outlive the results object that keeps the returned pointers.
struct TRecordingChart : TvbkMonthBarChart {
    std::vector<std::unique_ptr<TRecordedSeries>> Series;
    TvbkBarSeries* AddBarSeries(const TvbkBarSeriesStyle& Style) override
    {
        // Each series is allocated separately, so the pointer handed out stays valid when the
        // vector grows with later series.
        Series.push_back(std::make_unique<TRecordedSeries>());
        Series.back()->Style = Style;
        return Series.back().get();
    }
    const TRecordedSeries& Named(const std::string& Title) const
    {
        for (const auto& s : Series)
            if (s->Style.Title == Title)
                return *s;
        // A missing title ends the test with an exception that names it, instead of returning a
        // reference to nothing.
        throw std::runtime_error("no series " + Title);
    }
};

std::unique_ptr<TvbkPackSystem> NamedSystem(const std::string& Name, TvbkSystemType Type, bool Backup)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemName(Name);
    s->SetSystemType(Type);
    // Type and enabled flag are set together, so a system either has a gas heater that is switched
    // on or none at all.
    s->BackupHeaterInfo().SetBoilerType(Backup ? TBackupBoilerType::Gas : TBackupBoilerType::None);
    s->BackupHeaterInfo().SetEnabled(Backup);
    return s;
}

}  // namespace

TEST(ChartResults, ThreeSystemsStackInSuccessiveGroups)
{
    InitUnitSystem();
    ResetOtherColorIndex();
    std::vector<TColor> palette;
    // The colour index is shared by the whole program. The first three colours are read ahead and
    // the index is set back, so the three systems below draw the same colours again.
    for (int i = 0; i < 3; ++i)
        palette.push_back(NextOtherColor());
    ResetOtherColorIndex();

    auto pack = NamedSystem("Pack", stOneStage, false);
    auto heatPump = NamedSystem("HP", stOneStageHP, true);
    auto boiler = NamedSystem("Boiler", stBoiler, true);
    TRecordingChart chart;
    // Construction adds the series and takes the next colour and stack group, so the order of
    // these declarations decides which system gets which.
    TvbkChartResults a(chart, *pack), b(chart, *heatPump), c(chart, *boiler);
    // Groups are compared with the first one and not with fixed numbers, since results objects
    // made earlier in the program may have used some already.
    EXPECT_EQ(b.StackGroup(), a.StackGroup() + 1);
    EXPECT_EQ(c.StackGroup(), a.StackGroup() + 2);
    EXPECT_GE(a.StackGroup(), 1);

    // A system without an enabled backup heater has no auxiliary series, a
    // boiler no compressor series.
    EXPECT_NE(a.WCompSeries, nullptr);
    EXPECT_EQ(a.WAuxSeries, nullptr);
    EXPECT_NE(b.WAuxSeries, nullptr);
    EXPECT_EQ(c.WCompSeries, nullptr);
    EXPECT_NE(c.WAuxSeries, nullptr);
    std::vector<std::string> titles;
    for (const auto& s : chart.Series)
        titles.push_back(s->Style.Title);
    // Three series for the heat pump and two each for the others make seven, always in the order
    // compressor, auxiliary heater, fans and pumps.
    EXPECT_EQ(titles, (std::vector<std::string>{"Pack Compressor", "Pack Fans and pumps", "HP Compressor",
                                                "HP Auxiliary heater", "HP Fans and pumps", "Boiler Auxiliary heater",
                                                "Boiler Fans and pumps"}));

    EXPECT_EQ(chart.Named("Pack Compressor").Style.Color, palette[0]);
    // The compressor bar has the palette colour itself; the auxiliary heater is the same colour at
    // lightness 180, and fans and pumps at 220.
    EXPECT_EQ(chart.Named("Pack Fans and pumps").Style.Color, SetColorLightness(palette[0], 220));
    EXPECT_EQ(chart.Named("HP Compressor").Style.Color, palette[1]);
    EXPECT_EQ(chart.Named("HP Auxiliary heater").Style.Color, SetColorLightness(palette[1], 180));
    EXPECT_EQ(chart.Named("Boiler Fans and pumps").Style.Color, SetColorLightness(palette[2], 220));
    // Makes sure the shade really differs from the base colour; otherwise the comparisons above
    // could not tell the two apart.
    EXPECT_NE(palette[0], SetColorLightness(palette[0], 220));
    for (const auto& s : chart.Series) {
        EXPECT_FALSE(s->Style.MarksVisible);
        EXPECT_TRUE(s->Style.Stacked);
        EXPECT_TRUE(s->Style.ShowInLegend);
    }
    EXPECT_EQ(chart.Named("HP Fans and pumps").Style.StackGroup, b.StackGroup());
    EXPECT_EQ(chart.Named("Boiler Auxiliary heater").Style.StackGroup, c.StackGroup());
}

TEST(ChartResults, MonthBarsSumBothStages)
{
    InitUnitSystem();
    TvbkMonthResult mt, lt;
    // Every field of both stages gets its own power of two (in kWh), so a
    // field summed twice or left out shows in the total.
    double bit = 1.0;
    // Hands out 1, 2, 4 and so on in kWh, converted to joules with 3.6e6. Sums of different powers
    // of two are unique, so a total shows exactly which fields went into it.
    auto next = [&bit]() {
        const double v = bit * 3.6e6;
        bit *= 2.0;
        return v;
    };
    const int m = 7;
    mt.EMonthComp[m] = next();       // 1
    mt.EMonthComp_pc[m] = next();    // 2
    lt.EMonthComp[m] = next();       // 4
    // A huge value in a field that must not be counted: if it were added, the compressor total
    // would be far from the expected 1 + 2 + 4 = 7 kWh.
    lt.EMonthComp_pc[m] = 1e12;      // the LT stage has no parallel compressors
    double fans = 0.0;
    // Seven fields in each of two stages take the powers from 8 to 65536 kWh. Their sum is kept
    // alongside as the expected total for fans and pumps.
    for (TvbkMonthResult* r : {&mt, &lt}) {
        for (TvbkMonthArray* a : {&r->EMonthCondFan, &r->EMonthCondPump, &r->EMonthRefPump, &r->EMonthSecPump,
                                  &r->EWMonthFreeCool, &r->EWMonthGroundwater, &r->EWMonthEvap}) {
            (*a)[m] = next();
            fans += (*a)[m];
        }
        r->EHeatRecov[m] = 1e12;  // heat, not electric energy
        r->EQMonthBoiler[m] = 1e12;
    }
    // The auxiliary heater is the sum of both stages, 5 + 3 = 8 kWh. The heat in EQMonthBoiler,
    // set to 1e12 above, must stay out of it.
    mt.EWMonthBoiler[m] = 5.0 * 3.6e6;
    lt.EWMonthBoiler[m] = 3.0 * 3.6e6;
    mt.EMonthComp[m + 1] = 1e12;  // another month

    const TvbkMonthEnergies e = MonthEnergies(mt, lt, m);
    EXPECT_DOUBLE_EQ(e.Compressor, 7.0 * 3.6e6);
    EXPECT_DOUBLE_EQ(e.FansAndPumps, fans);
    EXPECT_DOUBLE_EQ(e.AuxiliaryHeater, 8.0 * 3.6e6);

    auto hp = NamedSystem("HP", stOneStageHP, true);
    TRecordingChart chart;
    TvbkChartResults r(chart, *hp);
    // Adds one bar to each of the three series, from the same sums that MonthEnergies gave above
    // but converted to the display unit.
    r.AddMonth(m, mt, lt);
    const std::string label = ShortMonthName(m);
    ASSERT_EQ(chart.Named("HP Compressor").Bars.size(), 1u);
    EXPECT_EQ(chart.Named("HP Compressor").Bars[0].second, label);
    EXPECT_DOUBLE_EQ(chart.Named("HP Compressor").Bars[0].first, ElectricEnergyFromSI(7.0 * 3.6e6));
    EXPECT_DOUBLE_EQ(chart.Named("HP Fans and pumps").Bars[0].first, ElectricEnergyFromSI(fans));
    EXPECT_DOUBLE_EQ(chart.Named("HP Auxiliary heater").Bars[0].first, ElectricEnergyFromSI(8.0 * 3.6e6));
    EXPECT_EQ(ElectricEnergyUnitStr(), "kWh");
    // Anchors the conversion itself: 7 * 3.6e6 J must read 7 kWh. The bar checks use the same
    // function on both sides and would not notice a wrong factor.
    EXPECT_NEAR(ElectricEnergyFromSI(7.0 * 3.6e6), 7.0, 1e-12);
}
