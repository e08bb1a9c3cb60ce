// Whole years of the two example systems on the shipped data in Frankfurt:
// every hour stored, each running hour's energy balance and delivered
// demand, the months and the year as the sums of the hours; and the program
// itself: its table, its CSV, and a failure as one line without a table;
// what a year that frees its hours' records keeps of them.
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "ShippedYearRunData.h"
#include "YearRun.h"
#include "YearTable.h"

#include "CvbkCalcWarnings.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Rainwater.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>
#include <sstream>

namespace {

const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;

class ShippedYear : public TShippedYearRunData<true> {
protected:

    // Runs the system's year and checks every hour; Year takes the year line.
    void RunAndCheck(TvbkPackSystem& System, int HoursWithoutWarnings, TYearTableLine* Year = nullptr)
    {
        TvbkRunSchedule schedule;
        schedule.DefaultSchedule();
        TvbkYearCalculator calc(System, schedule, 1, 12);
        // Every hour is checked on the solver's records.
        calc.SetKeepHourRecords(true);
        TYearTableCollector table;
        calc.SetOnMonthReady([&](TvbkYearCalculator* Sender) { table.MonthReady(Sender->SysResults()); });
        calc.CalcSystem(data->Weather, 0.0, nullptr, nullptr, nullptr);
        ASSERT_TRUE(calc.Done());
        if (Year)
            *Year = table.Year();
        const TvbkSystemResultsStoreList& r = calc.SysResults();
        ASSERT_EQ(r.Count(), 8760);

        // The hours that carry a warning (their date-times).
        std::set<std::tuple<int, int, int>> warned;
        for (int i = 0; i < calc.CalcWarnings().Count(); ++i) {
            const TvbkCalcWarning& w = *calc.CalcWarnings().Items(i);
            warned.insert({w.Month, w.Day, w.Hour});
        }
        std::array<double, 13> comp{}, fans{}, cooling{};
        int running = 0, checkedDemand = 0;
        for (int i = 0; i < r.Count(); ++i) {
            const TvbkSystemResultsStore& s = *r.GetItem(i);
            ASSERT_EQ(s.SystemState(), ssOn);
            int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
            DecodeDateTime(s.DateTime(), year, month, day, hour, min, sec, msec);
            const TvbkPackResults& mt = s.WeightCalc();
            const TvbkPackResults* lt = s.HasLT() ? s.WeightCalcLT() : nullptr;
            comp[static_cast<std::size_t>(month)] += 3600.0 * (mt.WComp + mt.WComp_it + (lt ? lt->WComp : 0.0));
            fans[static_cast<std::size_t>(month)] +=
                3600.0 * (mt.WCondFan + mt.WCondPump + mt.WEvapTot + s.WRefPump() + s.WSecPump() + s.WFreeCool() +
                          s.WGroundwater() +
                          (lt ? lt->WCondFan + lt->WCondPump + lt->WEvapTot + s.WRefPumpLT() + s.WSecPumpLT() +
                                    s.WFreeCoolLT() + s.WGroundwaterLT()
                              : 0.0));
            // Every hour finds its operating point and delivers no negative
            // cooling, also to the MT loads beside the LT stage's heat.
            ASSERT_GE(mt.Qe, 0.0) << i;
            EXPECT_GE(s.QeDelMTOnly(), 0.0) << i;
            EXPECT_NEAR(s.QeDelMTOnly(), mt.Qe - s.QeCondLT(), 1e-9 * mt.Qe) << i;
            cooling[static_cast<std::size_t>(month)] +=
                3600.0 * (s.QeDelMTOnly() + s.QeFree() + s.QeGround() +
                          (lt ? lt->Qe + s.QeFreeLT() + s.QeGroundLT() : 0.0));
            if (s.PackState() == psNoLoad)
                continue;
            ++running;
            // The heat rejected: what the evaporators took in plus the
            // compressor power less the compressors' heat losses; the LT
            // heat arrives in the MT evaporator load and counts once.
            const double in = mt.QeStar + mt.WComp + mt.WComp_it - mt.QComp;
            EXPECT_NEAR(mt.Qc + mt.QHeatRecovery, in, 0.005 * in) << i;
            if (warned.count({month, day, hour}) == 0) {
                ++checkedDemand;
                EXPECT_NEAR(mt.Qe, s.QeReqMech(), 0.005 * s.QeReqMech()) << i;
                if (lt) {
                    EXPECT_NEAR(lt->Qe, s.QeReqMechLT(), 0.005 * s.QeReqMechLT()) << i;
                }
            }
        }
        EXPECT_GT(running, 8000);
        EXPECT_GE(checkedDemand, HoursWithoutWarnings);
        // The month lines are the sums of the hours, the year line the sum
        // of the month lines.
        ASSERT_EQ(table.Months().size(), 12u);
        for (const TYearTableLine& m : table.Months()) {
            const std::size_t k = static_cast<std::size_t>(m.Month);
            EXPECT_NEAR(m.Compressor * 3.6e6, comp[k], 1e-9 * std::abs(comp[k])) << m.Month;
            EXPECT_NEAR(m.Cooling * 3.6e6, cooling[k], 1e-9 * std::abs(cooling[k]) + 1e-3) << m.Month;
            EXPECT_NEAR(m.FansAndPumps * 3.6e6, fans[k], 1e-9 * fans[k]) << m.Month;
            EXPECT_GT(m.Compressor, 0.0);
            EXPECT_GT(m.FansAndPumps, 0.0);
            EXPECT_GT(m.Cooling, 0.0);
        }
        double yearComp = 0.0;
        for (const double c : comp)
            yearComp += c;
        EXPECT_NEAR(table.Year().Compressor * 3.6e6, yearComp, 1e-9 * yearComp);
        EXPECT_NEAR(r.EYearComp, yearComp, 1e-9 * yearComp);
        EXPECT_DOUBLE_EQ(System.EYearly(), r.EYearTot - r.EYearBoiler);
    }
};

bool SameBits(double A, double B)
{
    return std::memcmp(&A, &B, sizeof A) == 0;
}

#define HOUR_POINT_FIELDS(X)                                                                                     \
    X(mDotComp) X(pSuc) X(pDisc) X(pRatio) X(PEvap) X(WComp) X(QComp) X(WCondTot) X(WEvapTot) X(Qe) X(Qc)     \
        X(QHeatRecovery) X(TDisc) X(TeCalc) X(TsucCalc) X(PgcCalc) X(TgoCalc) X(TcCalc) X(TdSatCalc)           \
            X(dTinnerPP) X(TLiquid) X(pLiq) X(TEndHrK) X(TAmbCalc) X(TCondSupply) X(TCondReturn)             \
                X(TEvapSupply) X(TEvapReturn) X(mWater) X(mwDesign) X(VAir) X(EtaSat) X(EtaIs) X(EtaVol)      \
                    X(EtaE) X(EtaE2021) X(r) X(PLift) X(COP) X(COSP) X(COPCarnot) X(EtaHP) X(EER) X(EERS)     \
                        X(PackCompCap) X(CondCap) X(EvapCap) X(x_int) X(mDotComp_it) X(WComp_it)             \
                            X(QComp_it) X(EtaIs_it) X(EtaVol_it) X(COP_it) X(PackCompCap_it)

// Every value of the kept point P against the record R.
void ExpectPoint(const TvbkHourlyResults& Hours, std::uint32_t Index, const TvbkPackResults& R, int Hour,
                 const char* What)
{
    const TvbkHourPoint& p = Hours.Point(Index);
#define EXPECT_FIELD(F) EXPECT_TRUE(SameBits(p.F, R.F)) << What << " " #F " at hour " << Hour;
    HOUR_POINT_FIELDS(EXPECT_FIELD)
#undef EXPECT_FIELD
    if (R.CompSpeed.empty())
        EXPECT_TRUE(std::isnan(p.CompSpeed1)) << What << " at hour " << Hour;
    else
        EXPECT_TRUE(SameBits(p.CompSpeed1, R.CompSpeed.front())) << What << " at hour " << Hour;
    ASSERT_EQ(p.CompCapN, R.CompCap.size()) << What << " at hour " << Hour;
    ASSERT_EQ(p.CompCapItN, R.CompCap_it.size()) << What << " at hour " << Hour;
    for (std::size_t k = 0; k < R.CompCap.size(); ++k)
        EXPECT_TRUE(SameBits(Hours.CompCap(p, k), R.CompCap[k])) << What << " CompCap " << k << " at " << Hour;
    for (std::size_t k = 0; k < R.CompCap_it.size(); ++k)
        EXPECT_TRUE(SameBits(Hours.CompCap_it(p, k), R.CompCap_it[k])) << What << " CompCap_it " << k;
    // Past the point's compressors: nothing.
    EXPECT_TRUE(std::isnan(Hours.CompCap(p, R.CompCap.size())));
}

// What a year keeps of its hours: a run that frees each hour's records once
// the hour is added keeps, hour by hour and stage by stage, the very bits of
// the records a run that keeps them stores (the weighted point and the two
// capacity states, every compressor's capacity, the loads, weights and
// extra powers), the same month sums, year totals and rain water, and holds
// no step.
TEST_F(ShippedYear, AYearThatFreesItsRecordsKeepsTheirBits)
{
    // January and July, weekdays only, 8 K warmer: hours scheduled off,
    // hours short of capacity, hours with warnings.
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    for (int month = 1; month <= 12; ++month)
        schedule.MonthSchedule[month] = month == 1 || month == 7;
    schedule.HasWeekSchedule = true;
    for (int d = 1; d <= 7; ++d) {
        schedule.WeekSchedule[d].Running = d <= 5;
        schedule.WeekSchedule[d].AllDay = true;
    }
    for (const char* name : {"r744-booster", "r404a-mt"}) {
        SCOPED_TRACE(name);
        auto keptSystem = MakeExampleSystem(name, data->Compressors);
        auto leanSystem = MakeExampleSystem(name, data->Compressors);
        TvbkYearCalculator kept(*keptSystem, schedule, 1, 12);
        kept.SetKeepHourRecords(true);
        TvbkYearCalculator lean(*leanSystem, schedule, 1, 12);
        kept.CalcSystem(data->Weather, 8.0, nullptr, nullptr, nullptr);
        lean.CalcSystem(data->Weather, 8.0, nullptr, nullptr, nullptr);

        const TvbkSystemResultsStoreList& k = kept.SysResults();
        const TvbkSystemResultsStoreList& l = lean.SysResults();
        ASSERT_EQ(k.Count(), 8760);
        EXPECT_EQ(l.Count(), 0);
        ASSERT_EQ(l.HourCount(), 8760);
        EXPECT_EQ(l.HasLT(), k.HasLT());
        EXPECT_EQ(l.IsAdvancedCondenser(), k.IsAdvancedCondenser());
        EXPECT_EQ(l.IsAdvancedEvaporator(), k.IsAdvancedEvaporator());
        const TvbkHourlyResults& hours = l.Hours();
        // A year repeats its points: far fewer are held than its hours have.
        EXPECT_LT(hours.PointCount(), 3u * 8760u);
        int withLT = 0, off = 0;
        for (int i = 0; i < 8760; ++i) {
            const TvbkSystemResultsStore& s = *k.GetItem(i);
            ASSERT_EQ(hours.DateTime(i), s.DateTime());
            ASSERT_EQ(hours.SystemState(i), s.SystemState());
            off += s.SystemState() != ssOn;
            const TvbkStageHour& mt = hours.MT(i);
            ExpectPoint(hours, mt.W, s.WeightCalc(), i, "MT weighted");
            ExpectPoint(hours, mt.Mn, s.MinCalc(), i, "MT lower");
            ExpectPoint(hours, mt.Mx, s.MaxCalc(), i, "MT upper");
            EXPECT_TRUE(SameBits(mt.Weight, s.Weight()) && SameBits(mt.PropWeight, s.PropWeight()) &&
                        SameBits(mt.WAdditional, s.WAdditional()) && SameBits(mt.WBackup, s.WBackupHeater()) &&
                        SameBits(mt.QeReqTot, s.QeReqTot()) && SameBits(mt.QeReqMech, s.QeReqMech()) &&
                        SameBits(mt.QeDelMTOnly, s.QeDelMTOnly()) && mt.State == s.PackState() &&
                        mt.Continuous == s.Continuous())
                << i;
            ASSERT_EQ(hours.LT(i) != nullptr, s.HasLT()) << i;
            if (const TvbkStageHour* lt = hours.LT(i)) {
                ++withLT;
                ExpectPoint(hours, lt->W, *s.WeightCalcLT(), i, "LT weighted");
                ExpectPoint(hours, lt->Mn, *s.MinCalcLT(), i, "LT lower");
                ExpectPoint(hours, lt->Mx, *s.MaxCalcLT(), i, "LT upper");
                EXPECT_TRUE(SameBits(lt->Weight, s.WeightLT()) && SameBits(lt->PropWeight, s.PropWeightLT()) &&
                            SameBits(lt->WAdditional, s.WAdditionalLT()) && SameBits(lt->QeReqTot, s.QeReqTotLT()) &&
                            SameBits(lt->QeReqMech, s.QeReqMechLT()) && lt->State == s.PackStateLT() &&
                            lt->Continuous == s.ContinuousLT())
                    << i;
            }
            if (::testing::Test::HasFailure())
                return;
        }
        EXPECT_GT(off, 0);
        EXPECT_EQ(withLT, k.HasLT() ? 8760 : 0);

        // The sums, the rain water and the warnings are those of the run
        // that kept its records.
        EXPECT_EQ(std::memcmp(&l.MonthResult(), &k.MonthResult(), sizeof(TvbkMonthResult)), 0);
        EXPECT_EQ(std::memcmp(&l.MonthResultLT(), &k.MonthResultLT(), sizeof(TvbkMonthResult)), 0);
        EXPECT_TRUE(SameBits(l.EYearTot, k.EYearTot));
        EXPECT_TRUE(SameBits(l.EYearQeDelTot, k.EYearQeDelTot));
        EXPECT_EQ(l.HYearDQ, k.HYearDQ);
        EXPECT_TRUE(SameBits(leanSystem->EYearly(), keptSystem->EYearly()));
        EXPECT_EQ(std::memcmp(leanSystem->RainwaterInfo().EvaporationArray().data(),
                              keptSystem->RainwaterInfo().EvaporationArray().data(),
                              sizeof(TvbkRainwaterArray)),
                  0);
        EXPECT_TRUE(SameBits(leanSystem->RainwaterInfo().mCirc(), keptSystem->RainwaterInfo().mCirc()));
        EXPECT_EQ(lean.CalcWarnings().Count(), kept.CalcWarnings().Count());
    }
}

}  // namespace

TEST_F(ShippedYear, TheR404APackRunsTheYearInFrankfurt)
{
    // No hour carries a warning.
    auto s = MakeR404APack(data->Compressors);
    RunAndCheck(*s, 8760);
}

// The sample's conventional system carries the booster's loads on 50 Hz
// compressors of the database, both packs R404A: no hour carries a warning,
// none leaves its load unmet.
TEST_F(ShippedYear, TheR404APacksRunTheBoostersDutyInFrankfurt)
{
    auto s = MakeR404APacks(data->Compressors);
    ASSERT_EQ(s->SystemType(), stTwoOneStage);
    EXPECT_DOUBLE_EQ(s->Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), kBoosterLoadMT);
    EXPECT_DOUBLE_EQ(s->LTProperties().SuctionSide().QeProfile().DimValue().GetSIValue(), kBoosterLoadLT);
    for (const TvbkPackProperties* p : {&s->Properties(), &s->LTProperties()}) {
        EXPECT_EQ(p->Pack().RNumber(), "R404A");
        ASSERT_GT(p->Pack().NComp(), 0);
        for (int i = 0; i < p->Pack().NComp(); ++i) {
            const TvbkCompressorPolynomial& poly = p->Pack().Compressor(i).CompressorPoly();
            EXPECT_FALSE(poly.IgnoreFrequency()) << poly.IDName();
            EXPECT_EQ(poly.Frequency(), f50) << poly.IDName();
        }
    }
    TYearTableLine year;
    RunAndCheck(*s, 8760, &year);
    EXPECT_EQ(year.UnmetHours, 0);
}

TEST_F(ShippedYear, TheR744BoosterRunsTheYearInFrankfurt)
{
    // It runs every hour, subcritically in winter, with compressors whose
    // data cover both regimes and whose capacity covers the summer: no hour
    // carries a warning, none leaves its load unmet.
    auto s = MakeR744Booster(data->Compressors);
    TYearTableLine year;
    RunAndCheck(*s, 8760, &year);
    EXPECT_EQ(year.UnmetHours, 0);
}

// The R744 pack and the R404A pack carry the same medium-temperature load
// (25 kW at the dimensioning ambient, no low stage). Where the year is cool
// the CO2 pack runs subcritically most of the time and uses less energy;
// in a hot climate its transcritical hours cost more than the R404A pack's.
TEST(YearRunComparison, TheR744PackWinsInCoolClimatesAndLosesInAHotOne)
{
    InitUnitSystem();
    InitStandardDimValues();
    TYearRunData data;
    LoadYearRunData(kData, data);
    struct TPlace {
        const char* Location;
        bool R744Better;
    };
    for (const TPlace& place : {TPlace{"SWE/Stockholm TMYx", true}, TPlace{"DEU/Frankfurt TMYx", true},
                                TPlace{"USA/Phoenix TMY3", false}}) {
        SCOPED_TRACE(place.Location);
        SelectYearRunWeather(data.Weather, place.Location);
        double total[2] = {0.0, 0.0};
        int unmet[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            auto s = k == 0 ? MakeR744Booster(data.Compressors, kPackLoadMT, 0.0) : MakeR404APack(data.Compressors);
            TvbkRunSchedule schedule;
            schedule.DefaultSchedule();
            TvbkYearCalculator calc(*s, schedule, 1, 12);
            TYearTableCollector table;
            calc.SetOnMonthReady([&](TvbkYearCalculator* Sender) { table.MonthReady(Sender->SysResults()); });
            calc.CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
            ASSERT_TRUE(calc.Done());
            total[k] = table.Year().Total;
            unmet[k] = table.Year().UnmetHours;
        }
        const double ratio = total[0] / total[1];
        std::printf("%s: R744 pack %.1f kWh, R404A pack %.1f kWh, ratio %.3f\n", place.Location, total[0],
                    total[1], ratio);
        EXPECT_EQ(unmet[0], 0);
        if (place.R744Better) {
            EXPECT_LT(ratio, 1.0);
        } else {
            EXPECT_GT(ratio, 1.0);
        }
    }
}

TEST(YearRunProgram, PrintsTwelveMonthsAndTheirSum)
{
    std::ostringstream out, err;
    ASSERT_EQ(RunYearProgram({"--system", "r404a-mt", "--data", kData, "--csv"}, "", out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("system,location,month,", 0), 0u) << line;
    std::vector<std::vector<double>> months;
    std::vector<double> year;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::string field;
        std::istringstream fields(line);
        while (std::getline(fields, field, ','))
            f.push_back(field);
        ASSERT_EQ(f.size(), 12u) << line;
        EXPECT_EQ(f[0], "\"R404A pack\"");
        EXPECT_EQ(f[1], "\"DEU/Frankfurt TMYx\"");
        std::vector<double> v;
        for (std::size_t k = 3; k < 9; ++k)
            v.push_back(std::stod(f[k]));
        if (f[2] == "year")
            year = v;
        else
            months.push_back(v);
    }
    ASSERT_EQ(months.size(), 12u);
    ASSERT_EQ(year.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        double sum = 0.0;
        for (const auto& m : months)
            sum += m[k];
        EXPECT_NEAR(year[k], sum, 0.002 * 12) << k;  // three decimals per line
    }
    EXPECT_GT(year[0], 0.0);
}

TEST(YearRunProgram, AFailureIsOneLineAndNoTable)
{
    struct {
        std::vector<std::string> Args;
        std::string Names;
    } cases[] = {
        {{"--weather", "XXX/None"}, "XXX/None"},
        {{"--data", "/nonexistent-folder"}, "/nonexistent-folder"},
        {{"--system", "r22"}, "r22"},
        {{"--project", "/nonexistent.qvp"}, "/nonexistent.qvp"},
        // Ambient offsets that would leave the weather's physical range.
        {{"--offset", "1000"}, "from -30 to +30 K"},
        {{"--offset", "-1000"}, "from -30 to +30 K"},
        {{"--offset", "1e308"}, "from -30 to +30 K"},
        {{"--offset", "30.01"}, "--offset 30.01"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Args;
        if (c.Args[0] != "--data")
            args.insert(args.end(), {"--data", kData});
        std::ostringstream out, err;
        EXPECT_NE(RunYearProgram(args, "", out, err), 0);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        EXPECT_EQ(e.rfind("quelvor_year: ", 0), 0u) << e;
        EXPECT_NE(e.find(c.Names), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}
