// The year loop of one system on a weather year made for the test, with a
// recording hourly calculator in place of the refrigeration hour: what each
// hour is handed (weather plus offset, profiles, water temperatures,
// running state, heat-recovery and ground-water switches), the stores and
// month events, the rain-water pass, the ground-water reference, the yearly
// energy, and a run that an exception ends.
#include "CvbkYearCalculator.h"

#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "SyntheticWeatherYear.h"
#include "Zav.CondUnit.Pack.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The weather year of these tests: mean dry bulb, its yearly swing, the wet
// bulb depression and the ground base and spread.
constexpr TSyntheticWeatherYear Weather{10.0, 12.0, 1.5, 5, 7};

void FillWeather(TvbkWeatherDataHolder& W)
{
    Weather.Fill(W);
}

struct THourCall {
    TvbkAmb CondAmbLT, CondAmbMT;
    double TeLT, TeMT, QeReqLT, QeReqMT;
    bool HrActiveLT, HrActiveMT, GwCoolingOn;
    TvbkSystemState State;
    TDateTime Date;
};

// Records every hour and stores a figure of its own: a compressor power of
// one watt per kelvin of dry bulb above -50 degC and a water flow that
// grows with the hour.
class TRecordingHour : public TBaseSystemTwoStageRefrigeration {
public:
    TRecordingHour(TvbkPackSystem* ASystem, std::vector<THourCall>& ACalls, int AThrowAt)
        : TBaseSystemTwoStageRefrigeration(ASystem), FCalls(ACalls), FThrowAt(AThrowAt),
          FQuelvor(CreateQuelvor(PackPropertiesMT()))
    {
    }
    void Calculate(const TvbkAmb& CondAmbLT, const TvbkAmb& CondAmbMT, double TeLT, double TeMT, double,
                   double, double QeReqLT, double QeReqMT, double, bool, bool HrActiveLT, bool HrActiveMT,
                   bool GwCoolingOn, TvbkSystemState SystemState, const THandleCondUnitWarnings&,
                   TvbkSystemResultsStore& ResStore) override
    {
        FCalls.push_back({CondAmbLT, CondAmbMT, TeLT, TeMT, QeReqLT, QeReqMT, HrActiveLT, HrActiveMT,
                          GwCoolingOn, SystemState, ResStore.DateTime()});
        if (static_cast<int>(FCalls.size()) == FThrowAt)
            throw std::runtime_error("hour refused");
        TvbkPackResults& r = FQuelvor->WeightCalc();
        r.WComp = SystemState == ssOn ? CondAmbMT.Tdry + 50.0 : 0.0;
        r.Qe = QeReqMT;
        r.mWater = 1e-3 * static_cast<double>(FCalls.size() % 100);
        r.mwDesign = FCalls.size() == 5000 ? 0.5 : 0.0;
        ResStore.AddResults(*FQuelvor, nullptr, nullptr, QeReqMT, QeReqMT, 0.0, 0.0, 0.0, 0.0, 0.0, SystemState,
                            psOn);
    }

private:
    std::vector<THourCall>& FCalls;
    int FThrowAt;
    std::unique_ptr<TvbkCompressorQuelvor> FQuelvor;
};

class TTestYearCalculator : public TvbkYearCalculator {
public:
    using TvbkYearCalculator::TvbkYearCalculator;
    std::vector<THourCall> Calls;
    int ThrowAt = -1;

protected:
    std::unique_ptr<TBaseSystemTwoStageRefrigeration> CreateRefrigerationHour() override
    {
        return std::make_unique<TRecordingHour>(&System(), Calls, ThrowAt);
    }
};

class YearCalculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        FillWeather(weather);
        schedule.DefaultSchedule();
        system.SetSystemName("S");
        system.SetSystemType(stOneStage);
        system.Properties().SuctionSide().QeProfile().DimValue().SetSIValue(10000.0);
    }
    TvbkWeatherDataHolder weather;
    TvbkRunSchedule schedule;
    TvbkPackSystem system;
};

}  // namespace

TEST_F(YearCalculator, AYearStoresEveryHourClosesTwelveMonthsAndBooksTheYear)
{
    struct TProgress : TvbkProgressStep {
        int Steps = 0;
        void StepIt() override { ++Steps; }
    } progress;
    struct TChart : TvbkMonthBarChart {
        struct TSeries : TvbkBarSeries {
            int Bars = 0;
            void AddBar(double, const std::string&) override { ++Bars; }
        };
        std::vector<std::unique_ptr<TSeries>> Series;
        TvbkBarSeries* AddBarSeries(const TvbkBarSeriesStyle&) override
        {
            Series.push_back(std::make_unique<TSeries>());
            return Series.back().get();
        }
    } chart;

    // With the chart the run keeps every hour's records; without, only the
    // hourly values, each hour's records freed once it is added.
    for (bool withChart : {true, false}) {
        TTestYearCalculator calc(system, schedule, 1, 12);
        calc.SetKeepHourRecords(withChart);
        std::vector<int> months;
        calc.SetOnMonthReady([&](TvbkYearCalculator* Sender) {
            EXPECT_EQ(Sender, &calc);
            EXPECT_FALSE(Sender->Done());
            months.push_back(Sender->SysResults().CurMonth());
        });
        EXPECT_THROW(calc.LastResult(), EListError);
        progress.Steps = 0;
        calc.CalcSystem(weather, 0.0, withChart ? &chart : nullptr, nullptr, &progress);
        EXPECT_TRUE(calc.Done());
        ASSERT_EQ(calc.SysResults().HourCount(), 8760);
        EXPECT_EQ(calc.SysResults().Count(), withChart ? 8760 : 0);
        EXPECT_EQ(calc.Calls.size(), 8760u);
        EXPECT_EQ(months, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(progress.Steps, 8760);
        const TvbkHourlyResults& hours = calc.SysResults().Hours();
        EXPECT_EQ(hours.DateTime(0), EncodeDate(2007, 1, 1));
        EXPECT_NEAR(hours.DateTime(8759), EncodeDateTime(2007, 12, 31, 23, 0, 0, 0), 1e-9);
        if (withChart) {
            EXPECT_EQ(calc.SysResults().First()->DateTime(), EncodeDate(2007, 1, 1));
            EXPECT_NEAR(calc.LastResult().DateTime(), EncodeDateTime(2007, 12, 31, 23, 0, 0, 0), 1e-9);
            EXPECT_EQ(&calc.LastResult(), calc.SysResults().Last());
        } else {
            EXPECT_THROW(calc.LastResult(), EListError);
        }

        // Each hour reads its own weather hour; the profiles' LT and MT
        // demands at the hour's dry bulb.
        for (int h : {1, 2, 25, 4000, 8760}) {
            const THourCall& c = calc.Calls[static_cast<std::size_t>(h - 1)];
            EXPECT_DOUBLE_EQ(c.CondAmbMT.Tdry, weather.Temperature(h)) << h;
            EXPECT_DOUBLE_EQ(c.CondAmbMT.Twb, weather.WetBulb(h)) << h;
            EXPECT_DOUBLE_EQ(c.CondAmbMT.RH, weather.RH(h)) << h;
            EXPECT_DOUBLE_EQ(c.CondAmbLT.Tdry, c.CondAmbMT.Tdry);
            EXPECT_EQ(c.State, ssOn);
            EXPECT_DOUBLE_EQ(c.QeReqMT,
                             system.Properties().SuctionSide().QeProfile().GetSIValueTambIdx(h - 1, c.CondAmbMT.Tdry + 273.15));
            EXPECT_DOUBLE_EQ(c.TeMT, system.Properties().SuctionSide().TeProfile().DimValue().GetSIValue() - 273.15);
        }

        // The year's energy into the system; the month sums add up to it.
        const TvbkSystemResultsStoreList& r = calc.SysResults();
        EXPECT_GT(r.EYearTot, 0.0);
        EXPECT_DOUBLE_EQ(system.EYearly(), r.EYearTot - r.EYearBoiler);
        EXPECT_DOUBLE_EQ(system.EYearlyBackup(), r.EYearBoiler);
        double sum = 0.0;
        for (int m = 1; m <= 12; ++m)
            sum += r.MonthResult().EMonthComp[m];
        EXPECT_NEAR(sum, r.EYearComp, 1e-9 * r.EYearComp);

        // The rain-water pass: every step's evaporated water, and the
        // largest design or evaporated flow as the circulating flow.
        const TvbkRainwaterInfo& rain = system.RainwaterInfo();
        for (int i : {0, 1, 98, 99, 4999, 8759})
            EXPECT_DOUBLE_EQ(rain.Evaporation(i + 1), 1e-3 * ((i + 1) % 100)) << i;
        EXPECT_DOUBLE_EQ(rain.mCirc(), 0.5);
    }
    ASSERT_EQ(chart.Series.size(), 2u);  // compressor, fans and pumps
    for (const auto& s : chart.Series)
        EXPECT_EQ(s->Bars, 12);
}

TEST_F(YearCalculator, AnOffsetRaisesTheTemperaturesButNotHumidityOrGround)
{
    TTestYearCalculator calc(system, schedule, 1, 12);
    calc.CalcSystem(weather, 2.0, nullptr, nullptr, nullptr);
    for (int h : {1, 300, 5000}) {
        const THourCall& c = calc.Calls[static_cast<std::size_t>(h - 1)];
        EXPECT_DOUBLE_EQ(c.CondAmbMT.Tdry, weather.Temperature(h) + 2.0) << h;
        EXPECT_DOUBLE_EQ(c.CondAmbMT.Twb, weather.WetBulb(h) + 2.0) << h;
        EXPECT_DOUBLE_EQ(c.CondAmbMT.RH, weather.RH(h)) << h;
        // The fields the year loop does not fill start each run at zero;
        // an air-cooled condenser gets no water temperatures.
        EXPECT_EQ(c.CondAmbMT.TDayMean, 0.0);
        EXPECT_EQ(c.CondAmbMT.TSupply, 0.0);
        EXPECT_EQ(c.CondAmbMT.TReturn, 0.0);
    }
    // The ground water's reference: the weather year's own mean.
    EXPECT_NEAR(system.GWCooling().T_gw_reference().GetSIValue(),
                weather.TemperatureArray().MeanValue() + 273.15, 1e-4);
}

TEST_F(YearCalculator, AWaterCooledCondenserTakesItsWaterFromItsProfile)
{
    TvbkDischargeSide& disc = system.Properties().DischargeSide();
    disc.SetCondenserType(ctWaterCooled);
    // The water warms by one kelvin per hour of the day from 17 degC.
    for (int k = 0; k < 24; ++k)
        disc.WaterCooledCondenserDesign().Profile().SetSIValueIdx(k, 290.15 + k);
    TTestYearCalculator calc(system, schedule, 1, 12);
    calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
    for (int h : {1, 2, 24, 4000}) {
        const THourCall& c = calc.Calls[static_cast<std::size_t>(h - 1)];
        EXPECT_NEAR(c.CondAmbMT.TSupply, 17.0 + (h - 1) % 24, 1e-9) << h;
        EXPECT_NEAR(c.CondAmbMT.TReturn, 17.0 + (h - 1) % 24, 1e-9) << h;
        EXPECT_EQ(c.CondAmbLT.TSupply, 0.0);  // the LT side keeps its air-cooled condenser
    }
}

TEST_F(YearCalculator, TheScheduleAndTheMonthSwitchesDecideEachHour)
{
    schedule.MonthSchedule[2] = false;
    schedule.HasTAmbSchedule = true;
    schedule.RunAbove.SetSIValue(283.15);  // 10 degC
    system.Properties().DischargeSide().HeatRecovery().SetHR_Month(5, false);
    system.GWCooling().SetGW_Month(7, false);
    TTestYearCalculator calc(system, schedule, 1, 12);
    calc.CalcSystem(weather, 1.0, nullptr, nullptr, nullptr);
    int off = 0, offTamb = 0;
    for (int h = 1; h <= 8760; ++h) {
        const THourCall& c = calc.Calls[static_cast<std::size_t>(h - 1)];
        const int month = h <= 744 ? 1 : h <= 1416 ? 2 : 3;
        TvbkSystemState expected = ssOn;
        if (month == 2)
            expected = ssScheduledOff;
        else if (weather.Temperature(h) + 1.0 < 10.0)  // the offset counts
            expected = ssScheduledOffTamb;
        ASSERT_EQ(c.State, expected) << h;
        off += c.State == ssScheduledOff;
        offTamb += c.State == ssScheduledOffTamb;
        EXPECT_EQ(calc.SysResults().Hours().SystemState(h - 1), c.State);
    }
    EXPECT_EQ(off, 672);
    EXPECT_GT(offTamb, 0);
    // Heat recovery and ground water follow their month switches.
    const auto hourIn = [&](int Month) -> const THourCall& {
        int h = 0;
        for (int m = 1; m < Month; ++m)
            h += 24 * TvbkCalcTimeHandler::MonthDays(m);
        return calc.Calls[static_cast<std::size_t>(h)];
    };
    EXPECT_FALSE(hourIn(5).HrActiveMT);
    EXPECT_TRUE(hourIn(6).HrActiveMT);
    EXPECT_FALSE(hourIn(7).GwCoolingOn);
    EXPECT_TRUE(hourIn(8).GwCoolingOn);
}

TEST_F(YearCalculator, AnExceptionEndsTheRunWithTheHoursSoFar)
{
    TTestYearCalculator calc(system, schedule, 1, 12);
    calc.ThrowAt = 800;
    int months = 0;
    calc.SetOnMonthReady([&](TvbkYearCalculator*) { ++months; });
    EXPECT_THROW(calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr), std::runtime_error);
    EXPECT_FALSE(calc.Done());
    EXPECT_EQ(calc.SysResults().HourCount(), 799);
    EXPECT_EQ(months, 1);
    EXPECT_DOUBLE_EQ(system.EYearly(), 0.0);
}
