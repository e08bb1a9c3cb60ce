// The hours of a heat-pump year against the Carnot heat pump between the
// source and the heating water: an air-source heat pump's Carnot COP is
// taken at each hour's air temperature, a water-source one's at the
// temperature of its water, so it rises as the source warms, and the
// efficiency against it stays a fraction below 1; the energies of the year
// do not depend on it. And a heat pump run outside its compressors' data
// is warned of in its heating hours.
#include "CvbkCalcWarnings.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "CvbkYearCalculator.h"
#include "SyntheticWeatherYear.h"
#include "TestSupport.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double K0 = 273.15;

// Checks every hour of Hours that the pack ran and solved (an hour whose Te
// was not found is marked with Qc -1) against the Carnot heat pump between
// the source at Source(h) (K, h the 0-based hour) and the heating water: the
// hour's source temperature, its Carnot COP, an efficiency against it
// between 0 and 1, and a Carnot COP that rises with the source, over the
// hours by a factor above MinRise. Gives the number of such hours.
std::size_t ExpectCarnotFollowsTheSource(const TvbkSystemResultsStoreList& Hours,
                                         const std::function<double(int)>& Source, double MinRise)
{
    // (source, Carnot COP) of each hour.
    std::vector<std::pair<double, double>> running;
    for (int h = 0; h < Hours.Count(); ++h) {
        const TvbkPackResults& r = Hours.GetItem(h)->WeightCalc();
        if (r.WComp <= 0.0 || r.Qc <= 0.0)
            continue;
        const double source = Source(h);
        EXPECT_NEAR(r.TAmbCalc, source, 1e-9) << h;
        EXPECT_NEAR(r.COPCarnot, r.TCondSupply / (r.TCondSupply - source), 1e-9) << h;
        EXPECT_GT(r.EtaHP, 0.0) << h;
        EXPECT_LT(r.EtaHP, 1.0) << h;
        running.emplace_back(source, r.COPCarnot);
    }
    if (running.empty())
        return 0;
    std::sort(running.begin(), running.end());
    for (std::size_t i = 1; i < running.size(); ++i)
        EXPECT_GE(running[i].second, running[i - 1].second) << running[i].first - K0;
    EXPECT_GT(running.back().second, MinRise * running.front().second);
    return running.size();
}

// January of a mild year: -4 to +9 degC.
void FillMildYear(TvbkWeatherDataHolder& Weather)
{
    TSyntheticWeatherYear{5.0, 10.0, 1.0, 6, 5}.Fill(Weather);
}

// Two generated R134a scrolls of 6 kW heating at 0/40 degC, an air source
// evaporating 8 K below the air, water heated to 35 degC.
void MakeAirSourceHeatPump(TvbkPackSystem& System)
{
    System.SetSystemName("Air-source heat pump");
    System.SetSystemType(stOneStageHP);
    TvbkPackProperties& p = System.Properties();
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
}

}  // namespace

TEST(HeatPumpYearCarnot, AnAirSourceHeatPumpsCarnotCopFollowsTheAmbient)
{
    InitUnitSystem();
    InitStandardDimValues();
    TvbkWeatherDataHolder weather;
    FillMildYear(weather);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    TvbkPackSystem system;
    MakeAirSourceHeatPump(system);

    TvbkYearCalculator calc(system, schedule, 1, 1);
    // Every hour is read below: the year keeps its records.
    calc.SetKeepHourRecords(true);
    calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
    const TvbkSystemResultsStoreList& hours = calc.SysResults();
    ASSERT_EQ(hours.Count(), 31 * 24);

    // Over January's range of the air the Carnot COP changes by more than a
    // fifth; the source's supply is the air as well.
    const auto air = [&](int H) { return weather.Temperature(H + 1) + K0; };
    EXPECT_GT(ExpectCarnotFollowsTheSource(hours, air, 1.2), 300u);
    for (int h = 0; h < hours.Count(); ++h) {
        if (hours.GetItem(h)->WeightCalc().WComp > 0.0) {
            EXPECT_NEAR(hours.GetItem(h)->WeightCalc().TEvapSupply, air(h), 1e-9) << h;
        }
    }
}

namespace {

// The source water's temperature in hour Idx (0-based) of the run, degC: a
// day profile from 9.5 to 13 degC, inside the range in which the zone-model
// water evaporator solves its hours.
double SourceWater(int Idx)
{
    return 11.25 + 1.75 * std::sin(2.0 * M_PI * (Idx % 24) / 24.0);
}

// A heat pump on a zone-model water source heating water to 35 degC from
// 30 (two generated R134a scrolls of 12 kW at 5/40 degC) or, transcritical,
// to 60 degC from 30 (three R744 reciprocating compressors at a constant Te
// of 0 degC), 15 kW of heating load.
void MakeWaterSourceHeatPump(TvbkPackSystem& System, bool Transcritical)
{
    System.SetSystemName(Transcritical ? "R744 water-source heat pump" : "R134a water-source heat pump");
    System.SetSystemType(Transcritical ? stOneStageTransHP : stOneStageHP);
    TvbkPackProperties& p = System.Properties();
    TvbkSuctionSideHP& suc = p.SuctionSideHP();
    suc.EvaporatorType = etAdvancedWaterEvaporator;
    suc.TeCtrl = cmCst;
    suc.TeConst.SetSIValue(K0);
    suc.TeMax.SetSIValue(K0 + 20.0);
    TvbkDischargeSideHP& disc = p.DischargeSideHP();
    disc.SetCondenserType(ctWaterCooledAdvanced);
    disc.TReturnWater.SetSIValue(K0 + 30.0);
    if (Transcritical) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModel("T" + std::to_string(i), ctReciprocating, false, "R744", true, K0 - 5.0,
                                   K0 + 40.0, 9e6, 8000.0, false);
            p.Pack().AddCompressor(std::move(c));
        }
        suc.TReceiverCtrl = cmCst;
        suc.TReceiverCst.SetSIValue(K0 + 15.0);
        disc.TSupplyWater.SetSIValue(K0 + 60.0);
    } else {
        for (int i = 0; i < 2; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0 + 5.0,
                                     K0 + 40.0, 0.0, 12000.0, false);
            p.Pack().AddCompressor(std::move(c));
        }
        TTestCondition design = DefaultConditionHP();
        design.Te = 5.0;
        design.Tc = 40.0;
        design.DTsc = 5.0;
        p.Pack().SetDesignCondition(design);
        disc.TSupplyWater.SetSIValue(K0 + 35.0);
    }
    disc.QcProfile().DimValue().SetSIValue(15000.0);
    for (int k = 0; k < 24; ++k)
        suc.AdvancedWaterEvaporatorDesign().Profile().SetSIValueIdx(k, K0 + SourceWater(k));
    p.StandardCondenserHP(true);
    p.StandardEvaporatorHP(true);
}

}  // namespace

TEST(HeatPumpYearCarnot, AWaterSourceHeatPumpsCarnotCopFollowsItsWaterAndTheEnergiesStay)
{
    struct Case {
        const char* Name;
        bool Transcritical;
        // The run's figures as they were before the Carnot COP was taken at
        // the source water's temperature: energies (J) of the compressors,
        // of fans and pumps, in all and the heat the heat pump delivered,
        // and the hours' heat taken from the source added up (W).
        double EComp, EAdd, ETot, EQcDel, SumQe;
    };
    InitUnitSystem();
    InitStandardDimValues();
    TvbkWeatherDataHolder weather;
    FillMildYear(weather);
    // January's Mondays only: 120 hours.
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    schedule.HasWeekSchedule = true;
    for (int d = 2; d <= 7; ++d)
        schedule.WeekSchedule[d].Running = false;
    for (const Case& c :
         {Case{"R134a", false, 774173474.65788639, 499802862.56432068, 1273976337.2222071, 4254903639.5072937,
               966604.40434385312},
          Case{"R744", true, 1285834866.7662132, 233883861.97388077, 1519718728.7400939, 4439899449.9206543,
               881177.30076367152}}) {
        SCOPED_TRACE(c.Name);
        TvbkPackSystem system;
        MakeWaterSourceHeatPump(system, c.Transcritical);
        TvbkYearCalculator calc(system, schedule, 1, 1);
        // Every hour is read below: the year keeps its records.
        calc.SetKeepHourRecords(true);
        calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
        const TvbkSystemResultsStoreList& hours = calc.SysResults();
        ASSERT_EQ(hours.Count(), 31 * 24);

        EXPECT_GT(ExpectCarnotFollowsTheSource(hours, [](int H) { return SourceWater(H) + K0; }, 1.05), 100u);
        double sumQe = 0.0;
        for (int h = 0; h < hours.Count(); ++h)
            sumQe += hours.GetItem(h)->WeightCalc().Qe;

        // The temperature the Carnot COP reads is nothing the hours solve
        // with: the energies are those of before, to twelve digits.
        EXPECT_NEAR_REL(hours.EYearComp, c.EComp, 1e-12);
        EXPECT_NEAR_REL(hours.EYearAdd, c.EAdd, 1e-12);
        EXPECT_NEAR_REL(hours.EYearTot, c.ETot, 1e-12);
        EXPECT_NEAR_REL(hours.EYearQcDelMech, c.EQcDel, 1e-12);
        EXPECT_NEAR_REL(sumQe, c.SumQe, 1e-12);
    }
}

TEST(HeatPumpYearEnvelope, AHeatPumpRunBelowItsCompressorsEnvelopeIsWarnedOfInEachSuchHour)
{
    // The scrolls' data are published for Te -5 to 15 degC (condensing 20
    // to 60 degC); the air source evaporates 8 K below January's -4 to +9
    // degC, down to -12 degC. Every hour the pack ran below -5 degC carries
    // the envelope warning, each at a point below -5 degC; with data down to
    // -20 degC no hour is warned of.
    InitUnitSystem();
    InitStandardDimValues();
    TvbkWeatherDataHolder weather;
    FillMildYear(weather);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    for (const double teMin : {-5.0, -20.0}) {
        SCOPED_TRACE(teMin);
        TvbkPackSystem system;
        MakeAirSourceHeatPump(system);
        TvbkCompressorPackModel& pack = system.Properties().Pack();
        for (int i = 0; i < pack.NComp(); ++i) {
            TvbkCompressorEnvelope& envelope = pack.GetCompressor(i).CompressorPoly().Envelope();
            envelope.Clear();
            for (const auto& [te, tc] : {std::pair{teMin, 20.0}, {teMin, 60.0}, {15.0, 60.0}, {15.0, 20.0}})
                envelope.AddPoint(te, tc);
        }
        TvbkYearCalculator calc(system, schedule, 1, 1);
        // Every hour is read below: the year keeps its records.
        calc.SetKeepHourRecords(true);
        calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
        const TvbkSystemResultsStoreList& hours = calc.SysResults();
        ASSERT_EQ(hours.Count(), 31 * 24);

        // The hours (0-based) of January warned of, with the Te of each.
        std::map<int, std::vector<double>> warned;
        const TvbkCalcWarningList& warnings = calc.CalcWarnings();
        for (int i = 0; i < warnings.Count(); ++i) {
            const TvbkCalcWarning& w = *warnings.Items(i);
            if (w.CalcWarning != cwOutsideEnvelope)
                continue;
            EXPECT_EQ(w.Month, 1);
            warned[24 * (w.Day - 1) + w.Hour].push_back(w.Te);
        }
        for (const auto& [hour, tes] : warned)
            for (const double te : tes)
                EXPECT_LT(te, teMin) << "hour " << hour;
        int below = 0;
        for (int h = 0; h < hours.Count(); ++h) {
            const TvbkPackResults& r = hours.GetItem(h)->WeightCalc();
            const double te = r.TeCalc - K0;
            if (r.WComp <= 0.0 || te >= teMin)
                continue;
            ++below;
            EXPECT_TRUE(warned.count(h) > 0) << "hour " << h << " Te " << te;
        }
        if (teMin == -5.0) {
            EXPECT_GT(below, 50);
        } else {
            EXPECT_EQ(below, 0);
            EXPECT_TRUE(warned.empty());
        }
    }
}

TEST(HeatPumpYearEnvelope, AnHourInWhichACompressorWasNotEvaluatedCarriesNoEnvelopeWarningForIt)
{
    // The same heat pump with an envelope for its second scroll only. The
    // second scroll is needed in the cold hours alone; each hour's search
    // for its capacity steps starts from the steps of the hour before. An
    // hour in which neither the hour's steps nor those it started from run
    // the second scroll never evaluates it and so carries no warning for
    // it, whatever an earlier hour found; an hour whose steps run it, each
    // below -5 degC, carries exactly one.
    InitUnitSystem();
    InitStandardDimValues();
    TvbkWeatherDataHolder weather;
    FillMildYear(weather);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    TvbkPackSystem system;
    MakeAirSourceHeatPump(system);
    TvbkCompressorEnvelope& envelope = system.Properties().Pack().GetCompressor(1).CompressorPoly().Envelope();
    envelope.Clear();
    for (const auto& [te, tc] : {std::pair{-5.0, 20.0}, {-5.0, 60.0}, {15.0, 60.0}, {15.0, 20.0}})
        envelope.AddPoint(te, tc);
    TvbkYearCalculator calc(system, schedule, 1, 1);
    calc.SetKeepHourRecords(true);
    calc.CalcSystem(weather, 0.0, nullptr, nullptr, nullptr);
    const TvbkSystemResultsStoreList& hours = calc.SysResults();
    ASSERT_EQ(hours.Count(), 31 * 24);

    std::map<int, double> warned;  // hour (0-based) -> Te warned of
    const TvbkCalcWarningList& warnings = calc.CalcWarnings();
    for (int i = 0; i < warnings.Count(); ++i) {
        const TvbkCalcWarning& w = *warnings.Items(i);
        if (w.CalcWarning != cwOutsideEnvelope)
            continue;
        ASSERT_GE(w.WarnStringsL().Count(), 1);
        EXPECT_NE(w.WarnStringsL()[0].find("compressor 2:"), std::string::npos) << w.WarnStringsL()[0];
        const int hour = 24 * (w.Day - 1) + w.Hour;
        EXPECT_EQ(warned.count(hour), 0U) << "hour " << hour << " warned of twice";
        EXPECT_LT(w.Te, -5.0) << "hour " << hour;
        warned[hour] = w.Te;
    }
    const auto runs = [](const TvbkPackResults& R) { return R.CompCap.size() > 1 && R.CompCap[1] > 0.0; };
    const auto stepsRun = [&](int H) {
        const TvbkSystemResultsStore& store = *hours.GetItem(H);
        return runs(store.MinCalc()) || runs(store.MaxCalc());
    };
    int ranBelow = 0;
    int notEvaluatedAfterWarned = 0;
    for (int h = 0; h < hours.Count(); ++h) {
        const TvbkSystemResultsStore& store = *hours.GetItem(h);
        const double te = store.WeightCalc().TeCalc - K0;
        if (h > 0 && !stepsRun(h) && !stepsRun(h - 1)) {
            EXPECT_EQ(warned.count(h), 0U) << "hour " << h << " Te " << te;
            int before = h - 1;
            while (before >= 0 && warned.count(before) == 0)
                --before;
            if (before >= 0)
                ++notEvaluatedAfterWarned;
        }
        // A step that delivers heat with the second scroll on, every such
        // step below the envelope.
        bool below = false;
        bool inside = false;
        for (const TvbkPackResults* step : {&store.MinCalc(), &store.MaxCalc()}) {
            if (!runs(*step) || step->Qc <= 0.0)
                continue;
            (step->TeCalc - K0 < -5.0 ? below : inside) = true;
        }
        if (below && !inside) {
            ++ranBelow;
            EXPECT_EQ(warned.count(h), 1U) << "hour " << h << " Te " << te;
        }
    }
    // The fixture shows both kinds of hour.
    EXPECT_GT(ranBelow, 50);
    EXPECT_GT(notEvaluatedAfterWarned, 50);
}
