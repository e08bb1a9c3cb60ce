// An hour whose operating point cannot be calculated at all: a model that
// fails outside the solver's searches ends the solve with wNotCalculated,
// the warning handler turns that into a shown warning and marks the hour
// as not calculated, and the results store books it as an unmet hour
// without energy, for a refrigeration pack and for a heat pump. A failure
// that is a programming error passes out of the solve.
#include "../cycles/CycleTestPacks.h"

#include "CvbkCalcWarningHandler.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.StdConvs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives one solver through hours that succeed, fail and succeed again, and follows each outcome
// to the place where it is booked. A fault switch on the solver decides whether storing a result
// raises. Solve returns the warning flags and leaves the figures in WeightCalc, and Book hands
// both first to the warning handler and then to a results store that goes into the year's list.
// This order matters, because the handler marks the same WeightCalc that the store is filled from.
// A base fixture sets up units, number format and date, and two derived fixtures add a
// refrigeration pack and a heat pump.
constexpr double K0 = 273.15;

// The failures a model can raise.
enum class TFault { None, MathError, PlatformError, ProgrammingError };

// The subcritical solver with a model that fails when it stores a result
// (the hybrid cooler's saturation efficiency and the exchangers' secondary
// temperatures are read there): the first rung the bracket search
// evaluates raises, outside every search.
class TFailingModelSolver : public TvbkCompressorQuelvor {
public:
    using TvbkCompressorQuelvor::TvbkCompressorQuelvor;

    // Read at each StorePackResults call, so a test can switch one solver between failing and
    // working without building it again.
    TFault Fault = TFault::None;

    // The inherited work is done first and the fault raised after it, so a failure strikes when
    // figures have already been written to the results. The zeros the tests expect afterwards
    // therefore show that the solve clears them.
    void StorePackResults(TvbkPackResults& APackResults) override
    {
        TvbkCompressorQuelvor::StorePackResults(APackResults);
        // The first two failures must come back from a solve as wNotCalculated. The
        // std::out_of_range stands for a coding mistake and must reach the caller.
        switch (Fault) {
            case TFault::None:
                return;
            case TFault::MathError:
                throw EMathError(TMathErrorKind::ZeroDivide, "condenser model: division by zero");
            case TFault::PlatformError:
                throw EArgumentOutOfRangeException("condenser model: argument out of range");
            case TFault::ProgrammingError:
                throw std::out_of_range("vector index");
        }
    }
};

std::vector<std::string> LinesOf(const TvbkCalcWarning& W)
{
    return W.WarnStringsL().Lines();
}

class NotCalculatedHour : public ::testing::Test {
protected:
    // Fixes everything the expected warning texts depend on: units, decimal separator, system name
    // and date. Derived fixtures call this first, before they build their packs.
    void SetUp() override
    {
        InitUnitSystem();
        SetSIUnits();
        SetCurrentUnit(TUnitQuantity::Temperature, tuDegreeCelsius);
        // The expected lines contain numbers such as 25.0 and 12000.0, which match only with a
        // point as the separator.
        vbkSetUserDecimalSeparator('.');
        InitStdValues();
        InitStandardDimValues();
        System.SetSystemName("S");
        Handler = std::make_unique<TvbkCalcWarningHandler>(System);
        TvbkCalcTimeHandler& time = Handler->TimeHandler();
        time.InitTime(1, 12);
        time.SetCurMonth(2);
        time.SetCurDay(3);
        // With the two calls above this puts the clock at month 2, day 3, hour 14, the date the
        // warning must carry.
        time.UpdateDateTime(14);
    }
    void TearDown() override
    {
        // The separator and the unit system are not members of the fixture, so they would outlast
        // the test if they were not set again here.
        vbkSetUserDecimalSeparator('\0');
        SetEuropeanUnits();
    }

    // Declared before Handler, which is built from it. Members are destroyed in reverse order, so
    // System outlives the handler.
    TvbkPackSystem System;
    std::unique_ptr<TvbkCalcWarningHandler> Handler;
};

// ---- a refrigeration pack ---------------------------------------------------------------------

class NotCalculatedRefrigerationHour : public NotCalculatedHour {
protected:
    void SetUp() override
    {
        NotCalculatedHour::SetUp();
        // The duties add up to 24000, twice the 12000 the tests ask for, so a good solve can meet
        // the request.
        for (double duty : {6000.0, 8000.0, 10000.0})
            cycletest::AddMain(Pack, cycletest::Generated(duty));
        Pack.SetDesignCondition(DefaultConditionMT());
        Pack.StandardCondenser(0.0);
        // Built last, once the pack has its compressors, design condition and condenser, so that
        // InitCalc meets a complete pack.
        Solver = std::make_unique<TFailingModelSolver>(&Pack);
        Solver->InitCalc(ctSequential);
    }

    // Only the requested capacity can vary; all other inputs are fixed. Two calls with the same
    // QeCst differ only through Fault and whatever an earlier solve left in the solver.
    TWarnings Solve(double QeCst)
    {
        return Solver->Find_CompCap_CondCap_Given_Qe_Te_Tc(
            &Pack, -10.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0, 2.0, 20.0, 0.0, 0.0, 0.0, QeCst, 400.0, 0.0,
            0.0, 0.0, 0.0, cycletest::Ambient(25.0), -273.15, true, false);
    }

    // The hour through the warning handler into a results list.
    void Book(TWarnings Flags, double QeReq, TvbkSystemResultsStoreList& List)
    {
        // Must run before AddResults. For a failed hour it sets Qe in the solver's WeightCalc to
        // -1.0, and the store below is filled from that same solver.
        Handler->HandleRefrigerationWarnings(Solver->WeightCalc(), Pack, SucSide, Flags, QeReq, false);
        auto store = std::make_unique<TvbkSystemResultsStore>(0.0);
        store->AddResults(*Solver, nullptr, nullptr, QeReq, QeReq, 0.0, 0.0, 0.0, 0.0, 0.0, ssOn, psOn);
        // The list takes over the store and adds the hour to its year totals, which the tests read
        // afterwards.
        List.Add(std::move(store));
    }

    // The solver keeps working on this pack through a pointer, so Pack stands before Solver and is
    // destroyed after it.
    TvbkCompressorPackModel Pack;
    TvbkSuctionSide SucSide{false};
    std::unique_ptr<TFailingModelSolver> Solver;
};

TEST_F(NotCalculatedRefrigerationHour, AFailingModelGivesAWarningAndAnUnmetHourWithoutEnergy)
{
    // Both kinds of failure must lead to the same outcome, so the whole sequence of good, failed
    // and good hour runs once for each.
    for (TFault fault : {TFault::MathError, TFault::PlatformError}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The handler lives through both passes while the results list is new in each, so old
        // warnings are dropped to keep the count below to this pass.
        Handler->CalcWarnings().Clear();
        TvbkSystemResultsStoreList list;

        // A calculated hour first, then one whose model fails.
        Solver->Fault = TFault::None;
        const TWarnings good = Solve(12000.0);
        EXPECT_FALSE(good.Contains(wNotCalculated));
        Book(good, 12000.0, list);
        ASSERT_EQ(list.HYearDQ, 0);
        // The totals after the good hour are the baseline. The failed hour must leave both of them
        // as they are.
        const double compressorEnergy = list.EYearComp;
        const double delivered = list.EYearQeDelMech;
        ASSERT_GT(compressorEnergy, 0.0);
        // One hour at 12000 W is 12000 * 3600 = 43.2 million J, and the check allows 1 % of that,
        // 432000 J.
        EXPECT_NEAR(delivered, 12000.0 * 3600.0, 0.01 * 12000.0 * 3600.0);

        Solver->Fault = fault;
        const TWarnings failed = Solve(12000.0);
        EXPECT_TRUE(failed.Contains(wNotCalculated));
        // A failed model is reported on its own, not also as a result of poor accuracy.
        EXPECT_FALSE(failed.Contains(wResultsAccuracy));
        // The good hour left a compressor power above zero here, so zero shows that no figure of
        // the earlier solve is carried into the failed hour.
        EXPECT_EQ(Solver->WeightCalc().WComp, 0.0);
        Book(failed, 12000.0, list);

        // The warning list says what happened ...
        ASSERT_EQ(Handler->CalcWarnings().Count(), 1);
        // Two hours have been booked but there is one entry, so the good hour raised no warning
        // and item 0 belongs to the failed one.
        const TvbkCalcWarning& w = *Handler->CalcWarnings().Items(0);
        EXPECT_EQ(w.CalcWarning, cwNotCalculated);
        EXPECT_EQ(w.Month, 2);
        EXPECT_EQ(w.Day, 3);
        EXPECT_EQ(w.Hour, 14);
        // The text gives a delivered capacity of 0.0 W although Qe holds -1.0 after booking, so
        // the mark never shows up as a capacity in the message.
        EXPECT_EQ(LinesOf(w),
                  (std::vector<std::string>{"Cannot calculate the operating point of S.MT", "TAmb = 25.0 °C",
                                            "Qe_delivered = 0.0 W", "Qe_required_mech = 12000.0 W",
                                            "Calculation is disregarded."}));
        // ... the hour is marked as not calculated ...
        EXPECT_EQ(Solver->WeightCalc().Qe, -1.0);
        // ... and the year counts it unmet, with its demand but no energy.
        EXPECT_EQ(list.HYearDQ, 1);
        EXPECT_EQ(list.HYearDQMT, 1);
        EXPECT_DOUBLE_EQ(list.EYearComp, compressorEnergy);
        // The mark must not be summed as a power: -1.0 W over 3600 s would lower this total by
        // 3600 J.
        EXPECT_DOUBLE_EQ(list.EYearQeDelMech, delivered);
        // The demand grows in the failed hour too: 2 * 12000 * 3600 = 86.4 million J for the two
        // hours.
        EXPECT_DOUBLE_EQ(list.EYearQeReqMech, 2.0 * 12000.0 * 3600.0);

        // The next hour is calculated again.
        Solver->Fault = TFault::None;
        // Same solver and no new InitCalc, so this also checks that a failed solve leaves nothing
        // behind that disturbs the next one.
        const TWarnings again = Solve(12000.0);
        EXPECT_FALSE(again.Contains(wNotCalculated));
        EXPECT_NEAR(Solver->WeightCalc().Qe, 12000.0, 1.0);
    }
}

// Each solving mode is a separate entry point with its own unknowns, so each has to turn the
// failure into the flag and clear its results by itself.
TEST_F(NotCalculatedRefrigerationHour, EveryModeReportsAFailingModel)
{
    Solver->Fault = TFault::MathError;
    const TvbkAmb amb = cycletest::Ambient(25.0);
    TvbkCompressorPackModel* p = &Pack;
    // The name in each entry is printed with a failed check, since all modes share one loop. The
    // lambdas capture p and amb by reference and run while both are still in scope.
    const std::vector<std::pair<const char*, std::function<TWarnings()>>> modes{
        {"Te Tc given", [&] { return Solve(12000.0); }},
        {"full capacity",
         [&] {
             return Solver->Find_Qe_CondCap_Given_Te_Tc_CompCap(p, -10.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0,
                                                                2.0, 20.0, 0.0, 0.0, 0.0, 12000.0, 400.0, 0.0,
                                                                0.0, 0.0, 0.0, amb, -273.15, true, false);
         }},
        {"Tc solved",
         [&] {
             return Solver->Find_CompCap_Tc_Given_Qe_Te_CondCap(p, -10.0, 10.0, 0.0, -999.0, 2.0, 20.0, 0.0,
                                                                0.0, 0.0, 12000.0, 400.0, 0.0, 0.0, 0.0, 0.0,
                                                                amb, -273.15, true, false);
         }},
        {"Te solved",
         [&] {
             return Solver->Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(
                 p, 2000.0, 0.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0, 2.0, 20.0, 0.0, 0.0, 0.0, 12000.0,
                 400.0, 0.0, 0.0, 0.0, 0.0, amb, -273.15, true, false);
         }},
        {"Te and Tc solved",
         [&] {
             return Solver->Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(
                 p, 2000.0, 0.0, 10.0, 0.0, -999.0, 2.0, 20.0, 0.0, 0.0, 0.0, 12000.0, 400.0, 0.0, 0.0, 0.0,
                 0.0, amb, -273.15, true, false);
         }},
    };
    for (const auto& [name, solve] : modes) {
        const TWarnings w = solve();
        EXPECT_TRUE(w.Contains(wNotCalculated)) << name;
        EXPECT_EQ(Solver->WeightCalc().WComp, 0.0) << name;
        // Zero, not -1.0, because nothing is booked here: the solve itself only clears the
        // figures, and the mark is added later by the warning handler.
        EXPECT_EQ(Solver->WeightCalc().Qe, 0.0) << name;
    }
}

TEST_F(NotCalculatedRefrigerationHour, AProgrammingErrorPassesOutOfTheSolve)
{
    Solver->Fault = TFault::ProgrammingError;
    // No flags are returned in this case, as the exception leaves Solve before it can hand any
    // back.
    EXPECT_THROW(Solve(12000.0), std::out_of_range);
    // The solver is usable afterwards.
    Solver->Fault = TFault::None;
    // The exception cut the previous solve short, so a correct result here shows that the solver
    // needs no new set-up after it.
    const TWarnings w = Solve(12000.0);
    EXPECT_FALSE(w.Contains(wNotCalculated));
    EXPECT_NEAR(Solver->WeightCalc().Qe, 12000.0, 1.0);
}

// ---- a heat pump ------------------------------------------------------------------------------

class NotCalculatedHeatPumpHour : public NotCalculatedHour {
protected:
    void SetUp() override
    {
        NotCalculatedHour::SetUp();
        Props = std::make_unique<TvbkPackProperties>(false);
        TvbkCompressorPackModel& pack = Props->Pack();
        // Two equal compressors named H0 and H1, rated at 5 and 40 °C, which K0 turns into 278.15
        // and 313.15 K.
        for (int i = 0; i < 2; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0 + 5.0,
                                     K0 + 40.0, 0.0, 12000.0, false);
            pack.AddCompressor(std::move(c));
        }
        TTestCondition design = DefaultConditionHP();
        design.DTsc = 5.0;
        pack.SetDesignCondition(design);
        // Condition and exchanger types are in place before the two standard exchangers are made,
        // and the solver comes last, as in the refrigeration fixture.
        Props->DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
        Props->SuctionSideHP().EvaporatorType = etAdvancedWaterEvaporator;
        Props->StandardCondenserHP(true);
        Props->StandardEvaporatorHP(true);
        Solver = std::make_unique<TFailingModelSolver>(&pack);
        Solver->InitCalc(ctSequential);
    }

    // The evaporator side is fixed at 12 and 9 °C and the condenser side at 30 and 35 °C. Only the
    // heating capacity QcCst is left to the caller.
    TWarnings Solve(double QcCst)
    {
        TvbkAmb evap;
        evap.SetConstTemp(12.0);
        evap.TSupply = 9.0;
        TvbkAmb cond;
        cond.SetConstTemp(30.0);
        cond.TSupply = 35.0;
        return Solver->Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(&Props->Pack(), 0.0, 2.0, 20.0, 5.0, 0.0,
                                                                 5.0, 3.0, 0.0, 0.0, QcCst, -1.0, 400.0,
                                                                 TQdotLimitType::None, evap, cond);
    }

    void Book(TWarnings Flags, double QcReq, TvbkSystemResultsStoreList& List)
    {
        // Runs before the store is filled, for the same reason as in the refrigeration fixture;
        // here the handler marks Qc as well as Qe.
        Handler->HandleHeatingWarnings(Solver->WeightCalc(), Props->Pack(), Props->SuctionSideHP(),
                                       Props->DischargeSideHP(), Flags, QcReq, 0.0, -1.0, false, true);
        auto store = std::make_unique<TvbkSystemResultsStore>(0.0);
        store->AddResultsHP(*Solver, QcReq, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, ssOn, psOn);
        List.AddHP(std::move(store));
    }

    // Owns the pack the solver points to, so it is declared first and destroyed last.
    std::unique_ptr<TvbkPackProperties> Props;
    std::unique_ptr<TFailingModelSolver> Solver;
};

TEST_F(NotCalculatedHeatPumpHour, AFailingModelGivesAWarningAndAnUnmetHourWithoutEnergy)
{
    TvbkSystemResultsStoreList list;
    const TWarnings good = Solve(15000.0);
    EXPECT_FALSE(good.Contains(wNotCalculated));
    Book(good, 15000.0, list);
    ASSERT_GT(list.EYearComp, 0.0);
    // Unlike the refrigeration test this one does not require the good hour to be met, so the
    // count is compared with its own earlier value.
    const int unmetBefore = list.HYearDQ;
    const double compressorEnergy = list.EYearComp;
    const double delivered = list.EYearQcDelMech;
    Handler->CalcWarnings().Clear();

    Solver->Fault = TFault::MathError;
    const TWarnings failed = Solve(15000.0);
    EXPECT_TRUE(failed.Contains(wNotCalculated));
    EXPECT_EQ(Solver->WeightCalc().WComp, 0.0);
    Book(failed, 15000.0, list);

    // One warning says so (beside those of the last cycle the pack ran).
    const TvbkCalcWarning* found = nullptr;
    // The list may hold other warnings for this hour, so the entry is searched for by kind instead
    // of being taken from index 0.
    for (int i = 0; i < Handler->CalcWarnings().Count(); ++i)
        if (Handler->CalcWarnings().Items(i)->CalcWarning == cwNotCalculated) {
            // Fails on a second match, because found is then already set.
            EXPECT_EQ(found, nullptr);
            found = Handler->CalcWarnings().Items(i);
        }
    ASSERT_NE(found, nullptr);
    const std::vector<std::string> lines = LinesOf(*found);
    // Stops the test here if the text is shorter, since the lines below are read by index.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Cannot calculate the operating point of S.MT");
    EXPECT_EQ(lines[2], "Qc_delivered = 0.0 W");
    EXPECT_EQ(lines[4], "Qc_required = 15000.0 W");
    EXPECT_EQ(lines[5], "Calculation is disregarded.");
    // Both capacities mark the hour as not calculated.
    EXPECT_EQ(Solver->WeightCalc().Qc, -1.0);
    EXPECT_EQ(Solver->WeightCalc().Qe, -1.0);
    EXPECT_EQ(list.HYearDQ, unmetBefore + 1);
    EXPECT_DOUBLE_EQ(list.EYearComp, compressorEnergy);
    // Neither the mark in Qc nor that in Qe may reach the energy totals.
    EXPECT_DOUBLE_EQ(list.EYearQcDelMech, delivered);
}

TEST_F(NotCalculatedHeatPumpHour, AProgrammingErrorPassesOutOfTheSolve)
{
    // The heat pump mode has to let this failure through just as the refrigeration mode does.
    Solver->Fault = TFault::ProgrammingError;
    EXPECT_THROW(Solve(15000.0), std::out_of_range);
}

}  // namespace
