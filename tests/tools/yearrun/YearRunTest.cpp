// Whole years of the two example systems on the shipped data in Frankfurt:
// every hour stored, each running hour's energy balance and delivered
// demand, the months and the year as the sums of the hours; and the program
// itself: its table, its CSV, and a failure as one line without a table.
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
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
