// The heat-pump runs of the year and the rating-point calculator with a
// recording heat-pump hour: what each hour or point is handed (the source
// temperature by the kind of source, weather plus offset, the heating
// demand and the evaporator demand from their profiles, the heating water,
// the running state), the stores, no rain-water pass, the yearly and the
// backup energy, the warnings, and a run that an exception ends.
#include "CvbkYearCalculator.h"

#include "CRatingpoints.h"
#include "CvbkCalcWarnings.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "SyntheticWeatherYear.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.Pack.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.PackSystem.h"
#include "Zav.Props.HumAirIdeal.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The design values and the heating water are in kelvin, while the ambient record and the weather
// year are in degC, so the expectations convert with this offset.
constexpr double K0 = 273.15;

// The weather year of these tests: mean dry bulb, its yearly swing, the wet
// bulb depression and the ground base and spread.
constexpr TSyntheticWeatherYear Weather{5.0, 10.0, 1.0, 6, 5};

void FillWeather(TvbkWeatherDataHolder& W)
{
    Weather.Fill(W);
}

// The arguments of one Calculate call, copied so that they can be checked after the run. EvapAmb
// carries degC, TSupply and TReturn kelvin; a QeReq of -1 means that no evaporator demand is set.
struct THeatingCall {
    TvbkAmb EvapAmb;
    double TSupply, TReturn, QeReq, QcReq;
    TvbkSystemState State;
    TDateTime Date;
};

// Records every hour, stores a compressor power of 100 W and a backup
// heater power of 40 W while running, and reports the tenth hour as short
// of capacity.
class TRecordingHeatingHour : public TSystemTwoStageHeating {
public:
    // ACalls is held by reference and belongs to the calculator, so the records do not depend on
    // the lifetime of this object. AThrowAt counts calls from 1; -1 matches no call.
    TRecordingHeatingHour(TvbkPackSystem* ASystem, std::vector<THeatingCall>& ACalls, int AThrowAt)
        : TSystemTwoStageHeating(ASystem), FCalls(ACalls), FThrowAt(AThrowAt)
    {
    }
    void Calculate(const TvbkAmb& EvapAmb, double TSupply, double TReturn, double QeReq, double QcReqMT,
                   TvbkSystemState SystemState, const THandleHeatingModeWarnings& HandleWarnings,
                   TvbkSystemResultsStore& ResStore) override
    {
        // Recorded before the throw, so a refused hour is in the calls but not in the results:
        // with AThrowAt = 800 there are 800 calls and 799 stored hours.
        FCalls.push_back({EvapAmb, TSupply, TReturn, QeReq, QcReqMT, SystemState, ResStore.DateTime()});
        if (static_cast<int>(FCalls.size()) == FThrowAt)
            throw std::runtime_error("hour refused");
        // The hour is called in the scheduled-off states too; it then stores zero power and the
        // no-load state, which keeps one result per hour.
        const bool on = SystemState == ssOn;
        // A reference into the medium-temperature pack: the values set here reach the store
        // through QuelvorMT() below.
        TvbkPackResults& r = QuelvorMT().WeightCalc();
        r.WComp = on ? 100.0 : 0.0;
        r.Qc = on ? QcReqMT : 0.0;
        // The size already includes this call, so the tenth call is hour 10 of the year, which
        // starts at 9 o'clock. The warning is therefore expected with Hour 9.
        const TWarnings w = FCalls.size() == 10 ? TWarnings{wCapTooLow} : TWarnings{};
        HandleWarnings(r, PackMT(), SucSideMT(), DiscSideMT(), w, QcReqMT, 0.0, QeReq, false, on);
        ResStore.AddResultsHP(QuelvorMT(), QcReqMT, 0.0, 0.0, on ? 400.0 : 0.0, 0.1, on ? 40.0 : 0.0, QeReq,
                              SystemState, on ? psOn : psNoLoad);
    }

private:
    std::vector<THeatingCall>& FCalls;
    int FThrowAt;
};

// Replaces the hour objects through the two factory methods, so the real year loop runs with
// recording hours. The refrigeration factory keeps its base behaviour and just notes that it was
// used, which a heating run must not do.
class TTestYearCalculator : public TvbkYearCalculator {
public:
    using TvbkYearCalculator::TvbkYearCalculator;
    std::vector<THeatingCall> Calls;
    // Read when the heating hour is created, so it has to be set before CalcSystem.
    int ThrowAt = -1;
    bool RefrigerationHourMade = false;

protected:
    std::unique_ptr<TSystemTwoStageHeating> CreateHeatingHour() override
    {
        return std::make_unique<TRecordingHeatingHour>(&System(), Calls, ThrowAt);
    }
    std::unique_ptr<TBaseSystemTwoStageRefrigeration> CreateRefrigerationHour() override
    {
        RefrigerationHourMade = true;
        return TvbkYearCalculator::CreateRefrigerationHour();
    }
};

class TTestRatingCalculator : public TRatingPointsCalculator {
public:
    using TRatingPointsCalculator::TRatingPointsCalculator;
    std::vector<THeatingCall> Calls;

protected:
    std::unique_ptr<TSystemTwoStageHeating> CreateHeatingHour() override
    {
        return std::make_unique<TRecordingHeatingHour>(&System(), Calls, -1);
    }
};

// The 1-based hour of the year for a day counted from 1 and an hour from 0 to 23. 1 April, 0
// o'clock: 90 days before it give 2160 hours, so the result is 2161.
int HourOfYear(int Month, int Day, int Hour)
{
    int h = 0;
    for (int m = 1; m < Month; ++m)
        h += 24 * TvbkCalcTimeHandler::MonthDays(m);
    return h + 24 * (Day - 1) + Hour + 1;
}

class YearCalculatorHeating : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        FillWeather(weather);
        schedule.DefaultSchedule();
        system.SetSystemName("HP");
        system.SetSystemType(stOneStageHP);
        // The heating load: 10 kW at -10 degC, 2 % less per kelvin warmer,
        // none above 20 degC.
        TvbkGenericProfile& qc = system.Properties().DischargeSideHP().QcProfile();
        // Load() below repeats this profile as a formula; a change to either needs the same change
        // in the other.
        qc.DimValue().SetSIValue(10000.0);
        qc.SetChangeByTambSign(-1);
        qc.ChangeByTamb().SetSIValue(2.0);
        qc.TambAtDim().SetSIValue(K0 - 10.0);
        qc.TambLimit().SetSIValue(K0 + 20.0);
    }
    // At 10 degC the load is 10000 * (1 - 0.02 * 20) = 6000 W. At exactly 20 degC it is still 4000
    // W and drops to 0 only above that.
    static double Load(double TDegC) { return TDegC > 20.0 ? 0.0 : 10000.0 * (1.0 - 0.02 * (TDegC + 10.0)); }
    // Days count from 1 and hours 1 to 24 belong to day 1: hour 24 gives 23 / 24 + 1 = 1, hour 25
    // gives 2. The weather offset is not included, so callers add it.
    double DayMean(int HourOfYear) const
    {
        return weather.TemperatureArray().GetDayMeanValue((HourOfYear - 1) / 24 + 1);
    }

    TvbkWeatherDataHolder weather;
    TvbkRunSchedule schedule;
    TvbkPackSystem system;
};

}  // namespace

TEST_F(YearCalculatorHeating, HeatPumpsAndTheBoilerRunTheHeatingLoopWithoutRainWater)
{
    for (TvbkSystemType type : {stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP, stBoiler}) {
        SCOPED_TRACE(type);
        system.SetSystemType(type);
        // Values set by hand as markers: a rain-water pass that wrote its own results would change
        // them, and the checks after the run would show it.
        system.RainwaterInfo().SetmCirc(3.0);
        system.RainwaterInfo().SetEvaporation(5, 0.25);
        TTestYearCalculator calc(system, schedule, 1, 12);
        int months = 0;
        calc.SetOnMonthReady([&](TvbkYearCalculator* Sender) {
            EXPECT_EQ(Sender, &calc);
            ++months;
        });
        calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
        EXPECT_TRUE(calc.Done());
        EXPECT_FALSE(calc.RefrigerationHourMade);
        ASSERT_EQ(calc.Calls.size(), 8760u);
        EXPECT_EQ(calc.SysResults().HourCount(), 8760);
        EXPECT_EQ(months, 12);
        // The rain water stays as it was.
        EXPECT_DOUBLE_EQ(system.RainwaterInfo().mCirc(), 3.0);
        EXPECT_DOUBLE_EQ(system.RainwaterInfo().Evaporation(5), 0.25);
        // The backup heater's energy is booked apart from the rest.
        const TvbkSystemResultsStoreList& res = calc.SysResults();
        // 40 W over 8760 hours of 3600 s are 1.26144e9 J. The tolerance is relative because the
        // sum is built from 8760 additions.
        EXPECT_NEAR(res.EYearBoiler, 8760 * 40.0 * 3600.0, 1e-6 * res.EYearBoiler);
        EXPECT_DOUBLE_EQ(system.EYearly(), res.EYearTot - res.EYearBoiler);
        EXPECT_DOUBLE_EQ(system.EYearlyBackup(), res.EYearBoiler);
        EXPECT_GT(system.EYearly(), 0.0);
        // The hour's warnings reach the warning list, dated by the calendar.
        ASSERT_EQ(calc.CalcWarnings().Count(), 1);
        // One warning for the whole year, since the recording hour reports a shortage in its tenth
        // call alone. Its text carries the system name from SetUp and the stage.
        const TvbkCalcWarning& w = *calc.CalcWarnings().GetItem(0);
        EXPECT_EQ(w.CalcWarning, cwCapToLow);
        EXPECT_EQ(w.Hour, 9);
        EXPECT_NE(w.WarnStringsL().Lines().at(0).find("HP.MT"), std::string::npos);
    }
}

TEST_F(YearCalculatorHeating, TheSourceTemperatureFollowsTheKindOfSource)
{
    struct Case {
        TvbkSystemType Type;
        TvbkEvaporatorType SourceEvap;
        bool LowStage;  // the source is the LT stage's
    };
    // Not zero, so that it shows which quantities take the offset: dry bulb, wet bulb and day mean
    // do, the humidity and the ground temperature do not.
    const double offset = 2.0;
    for (const Case c : {Case{stOneStageHP, etAirEvaporator, false}, Case{stOneStageHP, etGroundEvaporator, false},
                         Case{stOneStageHP, etAdvancedWaterEvaporator, false},
                         Case{stTwoStageCascadeHP, etGroundEvaporator, true},
                         Case{stTwoStageCascadeHP, etAdvancedWaterEvaporator, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " evaporator " << c.SourceEvap);
        TvbkPackSystem s;
        s.SetSystemType(c.Type);
        TvbkSuctionSideHP& source = c.LowStage ? s.LTProperties().SuctionSideHP() : s.Properties().SuctionSideHP();
        TvbkSuctionSideHP& other = c.LowStage ? s.Properties().SuctionSideHP() : s.LTProperties().SuctionSideHP();
        source.EvaporatorType = c.SourceEvap;
        // The stage that is not the source gets a different evaporator type, so a calculator that
        // looked at the wrong stage would deliver other temperatures.
        other.EvaporatorType = c.LowStage ? etCascade : etGroundEvaporator;
        // The source water warms by half a kelvin per hour of the day from
        // 8 degC; the other stage's profile would give 30 degC.
        for (int k = 0; k < 24; ++k)
            source.AdvancedWaterEvaporatorDesign().Profile().SetSIValueIdx(k, K0 + 8.0 + 0.5 * k);
        other.AdvancedWaterEvaporatorDesign().Profile().DimValue().SetSIValue(K0 + 30.0);
        TTestYearCalculator calc(s, schedule, 1, 12);
        calc.CalcSystem(weather, offset, nullptr, nullptr, nullptr);
        ASSERT_EQ(calc.Calls.size(), 8760u);
        // Hours 1, 2 and 24 cover the start and the end of a day, 8760 the end of the year.
        for (int h : {1, 2, 24, 300, 5000, 8760}) {
            const TvbkAmb& a = calc.Calls[static_cast<std::size_t>(h - 1)].EvapAmb;
            EXPECT_DOUBLE_EQ(a.Tdry, weather.Temperature(h) + offset) << h;
            EXPECT_DOUBLE_EQ(a.Twb, weather.WetBulb(h) + offset) << h;
            EXPECT_DOUBLE_EQ(a.RH, weather.RH(h)) << h;
            EXPECT_NEAR(a.TDayMean, DayMean(h) + offset, 1e-9) << h;
            // The source supplies at its own temperature: the air, the
            // ground; the zone-model water evaporator sets its outlet itself.
            switch (c.SourceEvap) {
                case etGroundEvaporator:
                    EXPECT_DOUBLE_EQ(a.TReturn, weather.Ground(h)) << h;  // without the offset
                    EXPECT_DOUBLE_EQ(a.TSupply, weather.Ground(h)) << h;
                    break;
                case etAdvancedWaterEvaporator:
                    // The profile index is the hour of the day from 0: hour 24 has index 23 and 8
                    // + 11.5 = 19.5 degC, and hour 300 has index 11 and 13.5 degC.
                    EXPECT_NEAR(a.TReturn, 8.0 + 0.5 * ((h - 1) % 24), 1e-9) << h;
                    EXPECT_EQ(a.TSupply, 0.0);
                    break;
                default:
                    EXPECT_EQ(a.TReturn, 0.0) << h;
                    EXPECT_DOUBLE_EQ(a.TSupply, a.Tdry) << h;
                    break;
            }
        }
    }
}

TEST_F(YearCalculatorHeating, TheDemandsFollowTheirProfiles)
{
    struct Case {
        bool UseDayMean;
        TQdotLimitType Limit;
    };
    for (const Case c : {Case{true, TQdotLimitType::None}, Case{false, TQdotLimitType::Maximum}}) {
        SCOPED_TRACE(testing::Message() << "day mean " << c.UseDayMean << " limit " << static_cast<int>(c.Limit));
        system.Properties().DischargeSideHP().UseDayMeanTamb = c.UseDayMean;
        TvbkSuctionSideHP& suc = system.Properties().SuctionSideHP();
        suc.QeLimit = c.Limit;
        // Set in both cases, so the -1 expected without a limit shows that the limit type decides
        // and not the presence of a profile value.
        suc.QeProfile().DimValue().SetSIValue(6000.0);
        TTestYearCalculator calc(system, schedule, 1, 12);
        calc.CalcSystem(weather, 1.0, nullptr, nullptr, nullptr);
        for (int h : {1, 13, 2000, 4000, 8000}) {
            const THeatingCall& call = calc.Calls[static_cast<std::size_t>(h - 1)];
            // The load follows either the mean of the day or the hour's own dry bulb, and the
            // offset of 1 K is added in both cases.
            const double t = c.UseDayMean ? DayMean(h) + 1.0 : weather.Temperature(h) + 1.0;
            EXPECT_NEAR(call.QcReq, Load(t), 1e-6) << h;
            EXPECT_DOUBLE_EQ(call.QeReq, c.Limit == TQdotLimitType::None ? -1.0 : 6000.0) << h;
        }
    }
}

TEST_F(YearCalculatorHeating, TheHeatingWaterByDayAndNightOrFromTheWaterCondenser)
{
    TvbkDischargeSideHP& disc = system.Properties().DischargeSideHP();
    // Five different temperatures, so that each expected value can come from one setting only.
    disc.TSupply.SetSIValue(K0 + 40.0);
    disc.TSupplyDay.SetSIValue(K0 + 45.0);
    disc.TSupplyNight.SetSIValue(K0 + 35.0);
    disc.TSupplyWater.SetSIValue(K0 + 50.0);
    disc.TReturnWater.SetSIValue(K0 + 42.0);
    struct Case {
        TvbkCondenserType Cond;
        bool DayNight;
    };
    // The last case leaves day/night on although the condenser is water-cooled: the water
    // temperatures must win over the day and night ones.
    for (const Case c : {Case{ctAirCooled, false}, Case{ctAirCooled, true}, Case{ctWaterCooledAdvanced, true}}) {
        SCOPED_TRACE(testing::Message() << "condenser " << c.Cond << " day/night " << c.DayNight);
        disc.SetCondenserType(c.Cond);
        disc.IsDayNight = c.DayNight;
        // Months 1 to 1 run January alone, which is 31 * 24 = 744 hours.
        TTestYearCalculator calc(system, schedule, 1, 1);
        calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
        ASSERT_EQ(calc.Calls.size(), 744u);
        for (int hour = 0; hour < 24; ++hour) {
            // Skips four whole days, so the index is the given hour of 5 January.
            const THeatingCall& call = calc.Calls[static_cast<std::size_t>(24 * 4 + hour)];
            double supply = 40.0;
            double ret = 40.0;
            if (c.Cond == ctWaterCooledAdvanced) {
                supply = 50.0;
                ret = 42.0;
            } else if (c.DayNight) {
                // Day is from hour 7 up to and including hour 22, which makes 16 day hours and 8
                // night hours. Without a water condenser the return equals the supply.
                supply = hour >= 7 && hour <= 22 ? 45.0 : 35.0;
                ret = supply;
            }
            EXPECT_NEAR(call.TSupply, K0 + supply, 1e-9) << hour;
            EXPECT_NEAR(call.TReturn, K0 + ret, 1e-9) << hour;
        }
    }
}

TEST_F(YearCalculatorHeating, HeatPumpsRunBelowTheScheduledAmbient)
{
    // The month schedule is indexed from 1.
    schedule.MonthSchedule[4] = false;  // April
    schedule.HasTAmbSchedule = true;
    // For a heat pump this limit works as an upper one: the hours warmer than 8 degC are switched
    // off. With the offset of 1 K that means a weather temperature above 7 degC.
    schedule.RunAbove.SetSIValue(K0 + 8.0);
    TTestYearCalculator calc(system, schedule, 1, 12);
    calc.CalcSystem(weather, 1.0, nullptr, nullptr, nullptr);
    int off = 0, offTamb = 0;
    for (int h = 1; h <= 8760; ++h) {
        const THeatingCall& c = calc.Calls[static_cast<std::size_t>(h - 1)];
        TvbkSystemState expected = ssOn;
        // The month is tested first, so a warm April hour counts as scheduled off and not as off
        // by ambient. April covers the hours 2161 to 2880.
        if (h >= HourOfYear(4, 1, 0) && h < HourOfYear(5, 1, 0))
            expected = ssScheduledOff;
        else if (weather.Temperature(h) + 1.0 > 8.0)  // the offset counts
            expected = ssScheduledOffTamb;
        ASSERT_EQ(c.State, expected) << h;
        off += c.State == ssScheduledOff;
        offTamb += c.State == ssScheduledOffTamb;
        // The stored hours count from 0, the weather hours from 1.
        EXPECT_EQ(calc.SysResults().Hours().SystemState(h - 1), c.State);
    }
    // The 30 days of April have 720 hours. The two bounds on the other count make sure that the
    // ambient limit stopped some of the remaining hours and let others run.
    EXPECT_EQ(off, 720);
    EXPECT_GT(offTamb, 0);
    EXPECT_LT(offTamb, 8760 - 720);
}

TEST_F(YearCalculatorHeating, AnExceptionEndsTheRunWithTheHoursSoFar)
{
    TTestYearCalculator calc(system, schedule, 1, 12);
    // January ends with hour 744, so the run breaks off in the 56th hour of February: one month
    // has been reported, and the 799 hours before the exception stay in the results.
    calc.ThrowAt = 800;
    int months = 0;
    calc.SetOnMonthReady([&](TvbkYearCalculator*) { ++months; });
    EXPECT_THROW(calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr), std::runtime_error);
    EXPECT_FALSE(calc.Done());
    EXPECT_EQ(calc.SysResults().HourCount(), 799);
    EXPECT_EQ(months, 1);
    // The yearly energies are not written by a run that ends early, although the stored hours
    // already hold backup heat.
    EXPECT_DOUBLE_EQ(system.EYearlyBackup(), 0.0);
}

TEST_F(YearCalculatorHeating, AHeatPumpRatingPointIsTakenAtFiftyPercentWithTheSourceAtTheAmbient)
{
    struct TProgress : TvbkProgressStep {
        int Steps = 0;
        void StepIt() override { ++Steps; }
    };
    TRatingPointsInfoList points;
    // Both lists are cleared first, so their sizes depend on the points added here alone. They
    // differ, three against two, so the number of calls tells which list was used.
    points.Clear();
    for (int i = 0; i < 3; ++i)
        points.Add(std::make_unique<TRatingPointsInfo>());
    TRatingPointsInfoListHP pointsHP;
    pointsHP.Clear();
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<TRatingPointsInfoHP>();
        // 261.15 K is -12 degC, and the second point lies 10 K higher at -2 degC.
        p->Tamb().SetSIValue(261.15 + 10.0 * i);
        p->TSupply().SetSIValue(K0 + 35.0 + i);
        p->TReturn().SetSIValue(K0 + 30.0 + i);
        p->CapLoad().SetSIValue(8000.0 + 1000.0 * i);
        pointsHP.Add(std::move(p));
    }
    TvbkHumAirIdeal air;
    // The boiler takes its points from the heat-pump list too.
    for (TvbkSystemType type : {stOneStageHP, stBoiler}) {
        SCOPED_TRACE(type);
        system.SetSystemType(type);
        TTestRatingCalculator calc(system);
        TProgress progress;
        calc.CalcSystem(nullptr, &progress, points, pointsHP, true);
        EXPECT_TRUE(calc.Done());
        ASSERT_EQ(calc.Calls.size(), 2u);
        ASSERT_EQ(calc.SysResults().Count(), 2);
        EXPECT_EQ(progress.Steps, 2);
        for (int i = 0; i < 2; ++i) {
            const THeatingCall& c = calc.Calls[static_cast<std::size_t>(i)];
            const double t = -12.0 + 10.0 * i;
            EXPECT_NEAR(c.EvapAmb.Tdry, t, 1e-9);
            EXPECT_DOUBLE_EQ(c.EvapAmb.RH, 50.0);
            EXPECT_NEAR(c.EvapAmb.TReturn, t, 1e-9);
            EXPECT_NEAR(c.EvapAmb.TSupply, t, 1e-9);
            EXPECT_NEAR(c.EvapAmb.TDayMean, t, 1e-9);
            // TwbTRH takes kelvin and the humidity as a fraction, while the ambient record holds
            // degC and percent: 0.5 here is the 50.0 checked above.
            EXPECT_NEAR(c.EvapAmb.Twb, air.TwbTRH(261.15 + 10.0 * i, 0.5) - K0, 1e-9);
            EXPECT_LT(c.EvapAmb.Twb, c.EvapAmb.Tdry);
            EXPECT_DOUBLE_EQ(c.TSupply, K0 + 35.0 + i);
            EXPECT_DOUBLE_EQ(c.TReturn, K0 + 30.0 + i);
            EXPECT_DOUBLE_EQ(c.QeReq, -1.0);
            EXPECT_DOUBLE_EQ(c.QcReq, 8000.0 + 1000.0 * i);
            EXPECT_EQ(c.State, ssOn);
            // A rating point has no date of its own; its index serves as the hour of 1 January
            // 2007, so the two points are stored at 0 and 1 o'clock.
            EXPECT_NEAR(calc.SysResults().GetItem(i)->DateTime(), EncodeDateTime(2007, 1, 1, i, 0, 0, 0), 1e-9);
        }
    }
}
