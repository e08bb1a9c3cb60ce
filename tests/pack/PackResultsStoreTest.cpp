// The hourly results store and its list: energies per hour as power x
// 3600 s into the month and the year, unmet hours by the 1 % rule, the mean
// ambient of a month and its event, the ground-water balance, the
// efficiencies of the stored records, and the hourly values every added
// step leaves (each distinct point once), also in a list that frees its
// steps.
#include "TestSupport.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.Pump.Power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr double Hour = 3600.0;

// A solver whose records the tests fill by hand.
class ResultsStoreTest : public ::testing::Test {
protected:
    TvbkCompressorPackModel FPack;
    TvbkCompressorPackModel FPackLT;
    TvbkBasicCompressorQuelvor FMT{&FPack};
    TvbkBasicCompressorQuelvor FLT{&FPackLT};

    // A refrigeration step of the MT solver with the hour's record WComp,
    // Qe and TAmbCalc (K).
    std::unique_ptr<TvbkSystemResultsStore> Step(double WComp, double Qe, double QeReqMech,
                                                 TvbkSystemState State = ssOn, double TAmb = 290.0)
    {
        TvbkPackResults& wc = FMT.WeightCalc();
        wc.WComp = WComp;
        wc.Qe = Qe;
        wc.Qc = Qe + WComp;
        wc.TAmbCalc = TAmb;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.5);
        s->AddResults(FMT, nullptr, nullptr, QeReqMech, QeReqMech, 0.0, 0.0, 0.0, 0.0, 0.0, State, psOn);
        return s;
    }

    // The same with an LT stage delivering QeLT of QeReqMechLT.
    std::unique_ptr<TvbkSystemResultsStore> StepLT(double Qe, double QeReqMech, double QeLT, double QeReqMechLT)
    {
        auto s = Step(1000.0, Qe, QeReqMech);
        TvbkPackResults& wl = FLT.WeightCalc();
        wl.WComp = 500.0;
        wl.Qe = QeLT;
        wl.Qc = QeLT + 500.0;
        s->AddResultsLT(FLT, nullptr, nullptr, QeReqMechLT, QeReqMechLT, 0.0, 0.0, 0.0, 0.0, psOn);
        return s;
    }

    // A heat-pump step delivering Qc.
    std::unique_ptr<TvbkSystemResultsStore> StepHP(double WComp, double Qc, double QcReq, TvbkSystemState State)
    {
        TvbkPackResults& wc = FMT.WeightCalc();
        wc.WComp = WComp;
        wc.Qc = Qc;
        wc.Qe = Qc - WComp;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.5);
        s->AddResultsHP(FMT, QcReq, 0.0, 0.0, 0.0, 0.0, 0.0, wc.Qe, State, psOn);
        return s;
    }
};

}  // namespace

TEST_F(ResultsStoreTest, AnHourAddsPowerTimesOneHourToTheMonthAndTheYear)
{
    TvbkSystemResultsStoreList list(3);
    FMT.WeightCalc().WCondFan = 100.0;
    FMT.WeightCalc().WEvapTot = 50.0;
    FMT.WeightCalc().WComp_it = 200.0;
    EXPECT_EQ(list.Add(Step(1000.0, 4000.0, 4000.0)), 0);
    const TvbkMonthResult& m = list.MonthResult();
    EXPECT_DOUBLE_EQ(m.EMonthComp[3], 1000.0 * Hour);
    EXPECT_DOUBLE_EQ(m.EMonthComp_pc[3], 200.0 * Hour);
    EXPECT_DOUBLE_EQ(m.EMonthCondFan[3], 100.0 * Hour);
    EXPECT_DOUBLE_EQ(m.EMonthComp[4], 0.0);
    EXPECT_DOUBLE_EQ(list.EYearCompMT, 1000.0 * Hour);
    EXPECT_DOUBLE_EQ(list.EYearComp, 1200.0 * Hour);
    EXPECT_DOUBLE_EQ(list.EYearAdd, 150.0 * Hour);
    EXPECT_DOUBLE_EQ(list.EYearTot, list.EYearComp + list.EYearAdd);
    EXPECT_DOUBLE_EQ(list.EYearTotMT, list.EYearCompMT + list.EYearCompMT_pc + list.EYearAddMT);
    EXPECT_DOUBLE_EQ(list.EYearMech, (1000.0 + 200.0 + 100.0 + 50.0) * Hour);
    EXPECT_DOUBLE_EQ(list.EYearQeDelMech, 4000.0 * Hour);
    EXPECT_DOUBLE_EQ(list.EYearQeReqMech, 4000.0 * Hour);
    EXPECT_DOUBLE_EQ(list.EYearQcDelTot, 5000.0 * Hour);
    EXPECT_EQ(list.HYearDQ, 0);
}

TEST_F(ResultsStoreTest, AmbientOffHourCountsOnlyInTheMeanForRefrigerationButAccumulatesForHeatPumps)
{
    TvbkSystemResultsStoreList cold;
    cold.Add(Step(1000.0, 4000.0, 4000.0, ssScheduledOffTamb, 280.0));
    cold.Add(Step(1000.0, 4000.0, 4000.0, ssScheduledOff, 300.0));
    EXPECT_DOUBLE_EQ(cold.EYearComp, 0.0);
    EXPECT_DOUBLE_EQ(cold.EYearTot, 0.0);
    EXPECT_DOUBLE_EQ(cold.EYearQeReqTot, 0.0);
    EXPECT_DOUBLE_EQ(cold.MonthResult().TAmb[1], 580.0);

    TvbkSystemResultsStoreList heat;
    heat.AddHP(StepHP(1000.0, 4000.0, 4000.0, ssScheduledOffTamb));
    EXPECT_DOUBLE_EQ(heat.EYearComp, 1000.0 * Hour);
    EXPECT_DOUBLE_EQ(heat.EYearQcDelMech, 4000.0 * Hour);
    EXPECT_DOUBLE_EQ(heat.EYearQcReqTot, 4000.0 * Hour);
    EXPECT_DOUBLE_EQ(heat.EYearQeDelTot, 0.0);
    heat.AddHP(StepHP(1000.0, 4000.0, 4000.0, ssScheduledOff));
    EXPECT_DOUBLE_EQ(heat.EYearComp, 1000.0 * Hour);
}

TEST_F(ResultsStoreTest, UnmetHoursFollowTheOnePercentRule)
{
    struct Case {
        double Asked, Delivered;
        int Unmet;
    };
    for (const Case c : {Case{10000.0, 9905.0, 0}, Case{10000.0, 9890.0, 1}, Case{10000.0, 10110.0, 1},
                         Case{0.0, 500.0, 0}, Case{10000.0, 10000.0, 0}}) {
        TvbkSystemResultsStoreList list;
        list.Add(Step(1000.0, c.Delivered, c.Asked));
        EXPECT_EQ(list.HYearDQMT, c.Unmet) << c.Asked << " " << c.Delivered;
        EXPECT_EQ(list.HYearDQ, c.Unmet) << c.Asked << " " << c.Delivered;
        EXPECT_DOUBLE_EQ(list.EYearQeDelMech, c.Delivered * Hour);
    }

    // No operating point (a negative delivery): unmet for every stage, no energy.
    TvbkSystemResultsStoreList failed;
    failed.Add(StepLT(-0.01, 10000.0, 2000.0, 2000.0));
    EXPECT_EQ(failed.HYearDQMT, 1);
    EXPECT_EQ(failed.HYearDQLT, 1);
    EXPECT_EQ(failed.HYearDQ, 1);
    EXPECT_DOUBLE_EQ(failed.EYearComp, 0.0);
    EXPECT_DOUBLE_EQ(failed.EYearQeDelTot, 0.0);
    EXPECT_DOUBLE_EQ(failed.EYearQeReqTot, 12000.0 * Hour);

    // Both stages short in the same hour: one system hour.
    TvbkSystemResultsStoreList both;
    both.Add(StepLT(9000.0, 10000.0, 1000.0, 2000.0));
    EXPECT_EQ(both.HYearDQMT, 1);
    EXPECT_EQ(both.HYearDQLT, 1);
    EXPECT_EQ(both.HYearDQ, 1);
    // Only the LT stage short: a system hour too.
    both.Add(StepLT(10000.0, 10000.0, 1000.0, 2000.0));
    EXPECT_EQ(both.HYearDQMT, 1);
    EXPECT_EQ(both.HYearDQLT, 2);
    EXPECT_EQ(both.HYearDQ, 2);
    EXPECT_TRUE(both.HasLT());
    EXPECT_DOUBLE_EQ(both.EYearCompLT, 2 * 500.0 * Hour);
    EXPECT_DOUBLE_EQ(both.EYearComp, 2 * 1500.0 * Hour);
    EXPECT_DOUBLE_EQ(both.EYearTot, both.EYearComp + both.EYearAdd);
    EXPECT_DOUBLE_EQ(both.MonthResultLT().EMonthComp[1], 2 * 500.0 * Hour);
}

TEST_F(ResultsStoreTest, UsefulCoolingOfABoosterHourIsNeverNegative)
{
    // The MT stage takes in the LT stage's heat (QeCondLT) besides its own
    // load: what it delivers to its own loads is the rest, and nothing when
    // it took in less than the LT heat.
    struct Case {
        double QeMT, QeCondLT, MTOnly;
    };
    for (const Case c : {Case{9000.0, 2500.0, 6500.0}, Case{2500.0, 2500.0, 0.0}, Case{1000.0, 2500.0, 0.0},
                         Case{0.0, 2500.0, 0.0}}) {
        TvbkPackResults& wc = FMT.WeightCalc();
        wc.WComp = 3000.0;
        wc.Qe = c.QeMT;
        wc.Qc = c.QeMT + 3000.0;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.5);
        s->AddResults(FMT, nullptr, nullptr, 9000.0, 9000.0, 0.0, 0.0, c.QeCondLT, 0.0, 0.0, ssOn, psOn);
        TvbkPackResults& wl = FLT.WeightCalc();
        wl.WComp = 500.0;
        wl.Qe = 2000.0;
        wl.Qc = 2500.0;
        s->AddResultsLT(FLT, nullptr, nullptr, 2000.0, 2000.0, 0.0, 0.0, 0.0, 0.0, psOn);
        EXPECT_DOUBLE_EQ(s->QeDelMTOnly(), c.MTOnly) << c.QeMT;
        TvbkSystemResultsStoreList list;
        list.Add(std::move(s));
        EXPECT_DOUBLE_EQ(list.EYearQeDelUsefulMT, c.MTOnly * Hour) << c.QeMT;
        EXPECT_DOUBLE_EQ(list.EYearQeDelUseful, (c.MTOnly + 2000.0) * Hour) << c.QeMT;
    }
}

TEST_F(ResultsStoreTest, IncMonthClosesTheMonthBeforeMovingOn)
{
    TvbkSystemResultsStoreList list(12);
    std::vector<int> seen;
    std::vector<double> means;
    list.SetOnMonthReady([&](TvbkSystemResultsStoreList* Sender) {
        seen.push_back(Sender->CurMonth());
        means.push_back(Sender->MonthResult().TAmb[Sender->CurMonth()]);
    });
    list.Add(Step(1000.0, 4000.0, 4000.0, ssOn, 270.0));
    list.Add(Step(1000.0, 4000.0, 4000.0, ssOn, 280.0));
    EXPECT_EQ(list.LastMonth(), 11);
    list.IncMonth();
    EXPECT_EQ(seen, std::vector<int>{12});
    EXPECT_DOUBLE_EQ(means[0], 275.0);
    EXPECT_EQ(list.CurMonth(), 1);
    EXPECT_EQ(list.LastMonth(), 12);
    EXPECT_EQ(list.FirstMonth(), 12);

    // January takes the next hour; a month without hours keeps a mean of 0.
    list.Add(Step(2000.0, 4000.0, 4000.0, ssOn, 260.0));
    EXPECT_DOUBLE_EQ(list.MonthResult().EMonthComp[1], 2000.0 * Hour);
    EXPECT_DOUBLE_EQ(list.MonthResult().EMonthComp[12], 2000.0 * Hour);
    list.IncMonth();
    list.IncMonth();
    EXPECT_DOUBLE_EQ(list.MonthResult().TAmb[1], 260.0);
    EXPECT_DOUBLE_EQ(list.MonthResult().TAmb[2], 0.0);
    EXPECT_EQ(seen, (std::vector<int>{12, 1, 2}));
}

TEST_F(ResultsStoreTest, BalanceAddsItsEnergiesEachTimeAndKeepsTheLastValues)
{
    TvbkSystemResultsStoreList list;
    list.Add(Step(1000.0, 4000.0, 4000.0));
    const double tot = list.EYearTot;
    list.AddBalance(1.0, 10.0, 20.0, 3.0, 4.0);
    list.AddBalance(2.0, 100.0, 200.0, 5.0, 6.0);
    EXPECT_DOUBLE_EQ(list.EYearTot, tot + 330.0);
    EXPECT_DOUBLE_EQ(list.EYearAdd, 330.0);
    EXPECT_DOUBLE_EQ(list.EYearAddMT, 330.0);
    EXPECT_DOUBLE_EQ(list.EYearBalance, 2.0);
    EXPECT_DOUBLE_EQ(list.EYearPumpBalance, 100.0);
    EXPECT_DOUBLE_EQ(list.EYearFanBalance, 200.0);
    EXPECT_DOUBLE_EQ(list.VYearGround, 5.0);
    EXPECT_DOUBLE_EQ(list.VYearBalance, 6.0);
}

TEST_F(ResultsStoreTest, StoredRecordsCarryTheirEfficienciesAndPumpPowers)
{
    TvbkPackResults& wc = FMT.WeightCalc();
    wc.Qe = 8000.0;
    wc.QeStar = 8500.0;
    wc.Qc = 10500.0;
    wc.WComp = 2000.0;
    wc.WCondTot = 300.0;
    wc.WEvapTot = 200.0;
    wc.TCondSupply = 308.15;
    wc.TEvapSupply = 268.15;
    FMT.MinCalc().WComp = 0.0;
    FMT.MinCalc().Qe = 100.0;
    TvbkPumpPower pump(150.0);
    pump.DimLoad().SetSIValue(6000.0);
    TvbkSystemResultsStore s(46000.5);
    s.AddResults(FMT, &pump, nullptr, 9000.0, 9000.0, 1000.0, 0.0, 2000.0, 40.0, 10.0, ssOn, psOn);
    const TvbkPackResults& r = s.WeightCalc();
    EXPECT_DOUBLE_EQ(r.EER, (8000.0 - 2000.0) / 2000.0);
    EXPECT_DOUBLE_EQ(r.EERStar, (8500.0 - 2000.0) / 2000.0);
    EXPECT_DOUBLE_EQ(r.COP, 10500.0 / 2000.0);
    EXPECT_DOUBLE_EQ(r.COPCarnot, 308.15 / 40.0);
    EXPECT_DOUBLE_EQ(r.EERS, (8000.0 + 1000.0 - 2000.0) / (2000.0 + 300.0 + 40.0 + 10.0 + 200.0));
    EXPECT_DOUBLE_EQ(r.COSP, 10500.0 / 2500.0);
    EXPECT_DOUBLE_EQ(r.EtaHP, r.COSP / r.COPCarnot);
    // No compressor power: no ratios.
    EXPECT_DOUBLE_EQ(s.MinCalc().EER, 0.0);
    EXPECT_DOUBLE_EQ(s.MinCalc().COP, 0.0);
    EXPECT_DOUBLE_EQ(s.MinCalc().COPStar, 0.0);
    EXPECT_DOUBLE_EQ(s.QeDelMTOnly(), 6000.0);
    EXPECT_DOUBLE_EQ(s.WRefPump(), 150.0);
    EXPECT_DOUBLE_EQ(s.WSecPump(), 0.0);
    EXPECT_DOUBLE_EQ(s.WAdditional(), 150.0 + 40.0 + 10.0);
    EXPECT_FALSE(s.HasLT());
    EXPECT_EQ(s.WeightCalcLT(), nullptr);
}

TEST_F(ResultsStoreTest, AHeatPumpsCarnotCopIsTakenAtItsSourceTemperature)
{
    // The source water comes at 10 C (the record's ambient) and leaves the
    // zone-model evaporator at 4 C (its secondary supply); the heating water
    // is supplied at 35 C. The heat pump's Carnot COP is the one between the
    // source and the heating water; the refrigeration record's stays the one
    // between the secondary supplies.
    TvbkPackResults& wc = FMT.WeightCalc();
    wc.Qc = 10000.0;
    wc.WComp = 2500.0;
    wc.TCondSupply = 308.15;
    wc.TAmbCalc = 283.15;
    wc.TEvapSupply = 277.15;
    TvbkSystemResultsStore hp(46000.5);
    hp.AddResultsHP(FMT, 10000.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, ssOn, psOn);
    EXPECT_DOUBLE_EQ(hp.WeightCalc().COPCarnot, 308.15 / 25.0);
    EXPECT_DOUBLE_EQ(hp.WeightCalc().EtaHP, 4.0 / (308.15 / 25.0));
    TvbkSystemResultsStore cooling(46000.5);
    cooling.AddResults(FMT, nullptr, nullptr, 9000.0, 9000.0, 0.0, 0.0, 0.0, 0.0, 0.0, ssOn, psOn);
    EXPECT_DOUBLE_EQ(cooling.WeightCalc().COPCarnot, 308.15 / 31.0);

    // An hour the heat pump stood still: the source temperature stays, the
    // heating water is none, and so is the Carnot COP (0, not -0).
    FMT.InitResults(283.15);
    TvbkSystemResultsStore idle(46000.5);
    idle.AddResultsHP(FMT, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, ssScheduledOff, psNoLoad);
    EXPECT_EQ(idle.WeightCalc().TAmbCalc, 283.15);
    EXPECT_EQ(idle.WeightCalc().COPCarnot, 0.0);
    EXPECT_FALSE(std::signbit(idle.WeightCalc().COPCarnot));
    EXPECT_EQ(idle.WeightCalc().EtaHP, 0.0);
}

TEST_F(ResultsStoreTest, AnEmptyListHasNoStageFlags)
{
    TvbkSystemResultsStoreList list;
    EXPECT_FALSE(list.HasLT());
    EXPECT_FALSE(list.IsAdvancedCondenser());
    EXPECT_FALSE(list.IsAdvancedEvaporator());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.First(), EListError);
}

TEST_F(ResultsStoreTest, StepsWithRecordsOfTheSameBitsShareOneCopy)
{
    TvbkSystemResultsStoreList list;
    list.Add(StepLT(4000.0, 4000.0, 2000.0, 2000.0));
    list.Add(StepLT(4000.0, 4000.0, 2000.0, 2000.0));
    list.Add(StepLT(4100.0, 4100.0, 2000.0, 2000.0));
    const TvbkSystemResultsStore& a = *list[0];
    const TvbkSystemResultsStore& b = *list[1];
    const TvbkSystemResultsStore& c = *list[2];
    EXPECT_EQ(&a.WeightCalc(), &b.WeightCalc());
    EXPECT_EQ(a.WeightCalcLT(), b.WeightCalcLT());
    EXPECT_EQ(a.WeightCalcLT(), c.WeightCalcLT()) << "the LT stage's record did not change";
    EXPECT_NE(&a.WeightCalc(), &c.WeightCalc());
    EXPECT_EQ(c.WeightCalc().Qe, 4100.0);
    EXPECT_EQ(a.WeightCalc().Qe, 4000.0);
    // Equal records of one step are one copy too: the solver's untouched
    // lower and upper records.
    EXPECT_EQ(&a.MinCalc(), &a.MaxCalc());
    EXPECT_EQ(a.MinCalc().nIter, 0);

    // A year's thousands of distinct records: the first ones are still
    // found after the list's table of them has grown.
    TvbkSystemResultsStoreList many;
    for (int i = 0; i < 6000; ++i)
        many.Add(Step(1000.0, 3000.0 + i, 3000.0 + i));
    many.Add(Step(1000.0, 3000.0, 3000.0));
    many.Add(Step(1000.0, 8999.0, 8999.0));
    EXPECT_EQ(&many[0]->WeightCalc(), &many[6000]->WeightCalc());
    EXPECT_EQ(&many[5999]->WeightCalc(), &many[6001]->WeightCalc());
    EXPECT_NE(&many[0]->WeightCalc(), &many[1]->WeightCalc());

    // Steps made by a list store their copies through its table at once;
    // a step made by another list is shared into the list it joins.
    TvbkSystemResultsStoreList made;
    TvbkSystemResultsStoreList elsewhere;
    const auto madeStep = [&](const TvbkSystemResultsStoreList& By, double Qe) {
        TvbkPackResults& wc = FMT.WeightCalc();
        wc.WComp = 1000.0;
        wc.Qe = Qe;
        wc.Qc = Qe + 1000.0;
        auto s = By.NewStep(46000.5);
        s->AddResults(FMT, nullptr, nullptr, Qe, Qe, 0.0, 0.0, 0.0, 0.0, 0.0, ssOn, psOn);
        return s;
    };
    made.Add(madeStep(made, 5000.0));
    made.Add(madeStep(made, 5100.0));
    made.Add(madeStep(made, 5000.0));
    made.Add(madeStep(elsewhere, 5100.0));
    made.Add(Step(1000.0, 5000.0, 5000.0));
    EXPECT_EQ(&made[0]->WeightCalc(), &made[2]->WeightCalc());
    EXPECT_EQ(&made[1]->WeightCalc(), &made[3]->WeightCalc()) << "a step of another list";
    EXPECT_EQ(&made[0]->WeightCalc(), &made[4]->WeightCalc()) << "a step made on its own";
    EXPECT_NE(&made[0]->WeightCalc(), &made[1]->WeightCalc());
    EXPECT_EQ(made[3]->WeightCalc().Qe, 5100.0);
    EXPECT_EQ(made[2]->WeightCalc().Qe, 5000.0);

    // A step taken out of the list keeps its records after the list is gone.
    auto list2 = std::make_unique<TvbkSystemResultsStoreList>();
    list2->Add(Step(1000.0, 3000.0, 3000.0));
    list2->Add(Step(1000.0, 3000.0, 3000.0));
    std::unique_ptr<TvbkSystemResultsStore> kept = list2->Extract(list2->First());
    list2.reset();
    EXPECT_EQ(kept->WeightCalc().Qe, 3000.0);
    EXPECT_EQ(kept->WeightCalc().WComp, 1000.0);
}

// A list that does not keep its steps: the sums and the hourly values as a
// keeping list has them, no step held, the stage flags from the first hour,
// Add's index the hour's.
TEST_F(ResultsStoreTest, AListThatFreesItsStepsKeepsTheSumsAndTheHourlyValues)
{
    TvbkSystemResultsStoreList kept, lean;
    lean.SetKeepSteps(false);
    for (TvbkSystemResultsStoreList* list : {&kept, &lean}) {
        FMT.WeightCalc().CompCap = {100.0, 50.0};
        FMT.MaxCalc().CompCap = {100.0, 100.0};
        EXPECT_EQ(list->Add(StepLT(4000.0, 4000.0, 1500.0, 1500.0)), 0);
        FMT.WeightCalc().CompCap = {100.0};
        EXPECT_EQ(list->Add(Step(800.0, 3000.0, 3000.0, ssScheduledOff)), 1);
        list->Compact();
    }
    EXPECT_EQ(kept.Count(), 2);
    EXPECT_EQ(lean.Count(), 0);
    EXPECT_THROW(lean.GetItem(0), EListError);
    for (const TvbkSystemResultsStoreList* list : {&kept, &lean}) {
        EXPECT_TRUE(list->HasLT());
        EXPECT_DOUBLE_EQ(list->EYearCompMT, 1000.0 * Hour);
        EXPECT_DOUBLE_EQ(list->EYearCompLT, 500.0 * Hour);
        const TvbkHourlyResults& h = list->Hours();
        ASSERT_EQ(h.Count(), 2);
        EXPECT_EQ(h.DateTime(1), 46000.5);
        EXPECT_EQ(h.SystemState(1), ssScheduledOff);
        ASSERT_NE(h.LT(0), nullptr);
        EXPECT_EQ(h.LT(1), nullptr);
        EXPECT_DOUBLE_EQ(h.Point(h.LT(0)->W).Qe, 1500.0);
        const TvbkHourPoint& w0 = h.Point(h.MT(0).W);
        EXPECT_DOUBLE_EQ(w0.WComp, 1000.0);
        ASSERT_EQ(w0.CompCapN, 2);
        EXPECT_DOUBLE_EQ(h.CompCap(w0, 1), 50.0);
        EXPECT_TRUE(std::isnan(h.CompCap(w0, 2)));
        EXPECT_TRUE(std::isnan(h.CompCap_it(w0, 0)));
        EXPECT_TRUE(std::isnan(w0.CompSpeed1));
        EXPECT_DOUBLE_EQ(h.Point(h.MT(1).W).WComp, 800.0);
        EXPECT_EQ(h.Point(h.MT(1).W).CompCapN, 1);
        EXPECT_DOUBLE_EQ(h.MT(0).QeReqTot, 4000.0);
        EXPECT_DOUBLE_EQ(h.LT(0)->QeReqMech, 1500.0);
        EXPECT_THROW(h.MT(2), EListError);
        EXPECT_THROW(h.Point(static_cast<std::uint32_t>(h.PointCount())), EListError);
    }
}

// Points of the same bits are held once, also after the list was
// compacted; a point whose bits differ (a negative zero, a capacity) is a
// point of its own.
TEST_F(ResultsStoreTest, HourlyPointsOfTheSameBitsAreHeldOnce)
{
    TvbkSystemResultsStoreList list;
    list.SetKeepSteps(false);
    FMT.MinCalc().WComp = 300.0;
    FMT.MaxCalc().WComp = 1000.0;
    list.Add(Step(1000.0, 4000.0, 4000.0));
    // The weighted point and the two capacity states.
    EXPECT_EQ(list.Hours().PointCount(), 3u);
    list.Add(Step(1000.0, 4000.0, 4000.0));
    EXPECT_EQ(list.Hours().PointCount(), 3u);
    list.Compact();
    list.Add(Step(1000.0, 4000.0, 4000.0));
    EXPECT_EQ(list.Hours().PointCount(), 3u);
    EXPECT_EQ(list.Hours().MT(2).W, list.Hours().MT(0).W);
    EXPECT_EQ(list.Hours().MT(2).Mn, list.Hours().MT(0).Mn);
    FMT.MinCalc().QComp = -0.0;
    list.Add(Step(1000.0, 4000.0, 4000.0));
    EXPECT_EQ(list.Hours().PointCount(), 4u);
    EXPECT_NE(list.Hours().MT(3).Mn, list.Hours().MT(0).Mn);
    EXPECT_EQ(list.Hours().MT(3).Mx, list.Hours().MT(0).Mx);
    FMT.MaxCalc().CompCap = {100.0, 25.0};
    list.Add(Step(1000.0, 4000.0, 4000.0));
    EXPECT_EQ(list.Hours().PointCount(), 5u);
    EXPECT_EQ(list.HourCount(), 5);
}
