// The hours of a heat-pump year against the Carnot heat pump between the
// source and the heating water: an air-source heat pump's Carnot COP is
// taken at each hour's air temperature, so it rises as the air warms, and
// the efficiency against it stays a fraction below 1.
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "CvbkYearCalculator.h"
#include "SyntheticWeatherYear.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double K0 = 273.15;

}  // namespace

TEST(HeatPumpYearCarnot, AnAirSourceHeatPumpsCarnotCopFollowsTheAmbient)
{
    InitUnitSystem();
    InitStandardDimValues();
    // January of a mild year: -4 to +9 degC.
    TvbkWeatherDataHolder weather;
    TSyntheticWeatherYear{5.0, 10.0, 1.0, 6, 5}.Fill(weather);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();

    // Two generated R134a scrolls of 6 kW heating at 0/40 degC, an air
    // source evaporating 8 K below the air, water heated to 35 degC.
    TvbkPackSystem system;
    system.SetSystemName("Air-source heat pump");
    system.SetSystemType(stOneStageHP);
    TvbkPackProperties& p = system.Properties();
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0, K0 + 40.0, 0.0,
                                 6000.0, false);
        p.Pack().AddCompressor(std::move(c));
    }
    TTestCondition design = DefaultConditionHP();
    design.Te = 0.0;
    design.Tc = 40.0;
    p.Pack().SetDesignCondition(design);
    p.DischargeSideHP().SetCondenserType(ctAirCooled);
    p.DischargeSideHP().TSupply.SetSIValue(K0 + 35.0);
    TvbkGenericProfile& qc = p.DischargeSideHP().QcProfile();
    qc.DimValue().SetSIValue(6000.0);
    TvbkSuctionSideHP& suc = p.SuctionSideHP();
    suc.EvaporatorType = etAirEvaporator;
    suc.TeCtrl = cmTAmb;
    suc.TeTAmbBeta.SetSIValue(8.0);
    suc.TeMax.SetSIValue(K0 + 30.0);
    p.StandardCondenserHP(true);
    p.StandardEvaporatorHP(true);

    TvbkYearCalculator calc(system, schedule, 1, 1);
    calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
    const TvbkHourlyResults& hours = calc.SysResults().Hours();
    ASSERT_EQ(hours.Count(), 31 * 24);

    // (air temperature, Carnot COP) of every hour the pack ran.
    std::vector<std::pair<double, double>> running;
    for (int h = 0; h < hours.Count(); ++h) {
        const TvbkHourPoint& r = hours.Point(hours.MT(h).W);
        if (r.WComp <= 0.0)
            continue;
        const double air = weather.Temperature(h + 1) + K0;
        EXPECT_NEAR(r.TEvapSupply, air, 1e-9) << h;
        EXPECT_NEAR(r.COPCarnot, r.TCondSupply / (r.TCondSupply - air), 1e-9) << h;
        EXPECT_GT(r.EtaHP, 0.0) << h;
        EXPECT_LT(r.EtaHP, 1.0) << h;
        running.emplace_back(air, r.COPCarnot);
    }
    ASSERT_GT(running.size(), 300u);
    std::sort(running.begin(), running.end());
    // Warmer air, a higher Carnot COP; over January's range it changes by
    // more than a fifth.
    for (std::size_t i = 1; i < running.size(); ++i)
        EXPECT_GE(running[i].second, running[i - 1].second) << running[i].first - K0;
    EXPECT_GT(running.back().second, 1.2 * running.front().second);
}
