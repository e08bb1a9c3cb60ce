// Hours of heat pumps and of the boiler through the heat-pump hourly
// calculator and the operating-point solvers: one-stage R134a heat pumps
// (generated scrolls of 12 kW heating at 5/40 degC) on an air, a water and a
// ground source heating water from 30 to 35 degC, a cascade of two R134a
// stages, a transcritical R744 heat pump, the backup heater in parallel and
// in alternative operation, and the boiler.
#include "TestSupport.h"
#include "Zav.BackupHeater.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.Pack.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a small heat-pump or boiler system in memory, solves single hours of it and compares the
// stored record with the demand, the energy balance and the warnings raised. The system's
// properties are filled first and the calculator is then built on them; Hour() runs it and hands
// back the results store. During the solve a callback logs the warning calls, which the tests read
// alongside the store. Source temperatures are given in degC but the heating water and the results
// are in K, hence the K0 offset throughout.
constexpr double K0 = 273.15;

// The arguments of one warnings callback, copied by value so that they can be checked after the
// hour is done. Duties are in W; a QeReq of -1 stands for no limit on the source, and IsLT tells
// the low stage's call from the heating stage's.
struct TWarningCall {
    TWarnings Warnings;
    double QcReq;
    double QcBackupDel;
    double QeReq;
    bool IsLT;
    bool PackRunning;
};

// The heating balance of a pack record: the heat given to the water is the
// heat taken up by the refrigerant on the source side (useful cooling and
// the superheat that is of no use) and the compressors' power less their
// losses.
void ExpectBalanceCloses(const TvbkPackResults& R)
{
    // Checked first because a pack standing still has zeros on both sides and would pass the
    // balance below.
    EXPECT_GT(R.Qc, 0.0);
    EXPECT_NEAR_REL(R.Qc, R.QeStar + R.WComp - R.QComp, 1e-3);
    // QeStar includes the superheat that does no useful cooling and Qe leaves it out, so Qe may
    // equal it but not exceed it.
    EXPECT_LE(R.Qe, R.QeStar);
}

// GoogleTest makes a new fixture for each test, so changed water or source temperatures do not
// leak into the next one. Within a test, System and Calc belong together: after a new system is
// made the calculator has to be built again before Hour() is called.
class HeatPumpHourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
        // Air 7 degC, the source water entering at 12 and leaving at 9 degC.
        Source.SetConstTemp(7.0);
        // These are plain degC, unlike the TSupply and TReturn members of the fixture, which are
        // in K and belong to the heating water.
        Source.TReturn = 12.0;
        Source.TSupply = 9.0;
    }

    // R134a scrolls of the given heating duties (W) generated at TeDim/TcDim
    // (degC) with the stage's condenser and evaporator sized by the pack.
    static void MakeStage(TvbkPackProperties& Props, const std::vector<double>& Duties, TvbkEvaporatorType Evap,
                          TvbkCondenserType Cond, double TeDim, double TcDim, double TeConst)
    {
        // Fills the stage in dependency order: compressors, design condition, condenser and
        // evaporator types, Te control, and last the sizing of both heat exchangers, which needs
        // the rest in place.
        TvbkCompressorPackModel& pack = Props.Pack();
        for (std::size_t i = 0; i < Duties.size(); ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            // The generator takes its temperatures in K, so 5/40 degC is passed as 278.15/313.15,
            // while the design condition below is filled in degC.
            c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0 + TeDim,
                                     K0 + TcDim, 0.0, Duties[i], false);
            // The pack takes over ownership; c is empty after this line.
            pack.AddCompressor(std::move(c));
        }
        TTestCondition design = DefaultConditionHP();
        design.Te = TeDim;
        design.Tc = TcDim;
        design.DTsc = 5.0;  // so that the water condenser has a liquid zone
        pack.SetDesignCondition(design);
        Props.DischargeSideHP().SetCondenserType(Cond);
        TvbkSuctionSideHP& suc = Props.SuctionSideHP();
        suc.EvaporatorType = Evap;
        // Constant Te is the starting point here; a caller that wants another control overwrites
        // it after the stage has been sized.
        suc.TeCtrl = cmCst;
        suc.TeConst.SetSIValue(K0 + TeConst);
        suc.TeMax.SetSIValue(K0 + 30.0);
        // Sizing comes last: a type or design condition changed after these calls would not be
        // reflected in the sized condenser and evaporator.
        Props.StandardCondenserHP(true);
        Props.StandardEvaporatorHP(true);
    }

    // Destroys the system of an earlier call, so references into it, and a calculator built on it,
    // must not be used afterwards.
    TvbkPackSystem& NewSystem(TvbkSystemType Type)
    {
        System = std::make_unique<TvbkPackSystem>();
        System->SetSystemType(Type);
        return *System;
    }

    // Two scrolls heating water; Te 2 degC when it is given.
    void MakeOneStage(TvbkEvaporatorType Evap, TvbkTcCtrlMethod TeCtrl = cmCst)
    {
        MakeStage(NewSystem(stOneStageHP).Properties(), {12000.0, 12000.0}, Evap, ctWaterCooledAdvanced, 5.0,
                  40.0, 2.0);
        // Replaces the constant control set by MakeStage before the calculator is built, so that
        // the calculator starts from the final settings.
        System->Properties().SuctionSideHP().TeCtrl = TeCtrl;
        Calc = std::make_unique<TSystemTwoStageHeating>(System.get());
    }

    // A ground-source low stage evaporating at -5 degC into the cascade
    // evaporator of a heating stage that heats water to 55 degC.
    void MakeCascade()
    {
        // Both stages live in one system: LTProperties() is the ground-source low stage and
        // Properties() the heating stage. The low stage is designed to condense at 25 degC and the
        // heating stage to evaporate at 15 degC, which leaves 10 K to drive the heat across the
        // cascade evaporator.
        TvbkPackSystem& s = NewSystem(stTwoStageCascadeHP);
        MakeStage(s.LTProperties(), {8000.0, 8000.0}, etGroundEvaporator, ctAirCooled, -5.0, 25.0, -5.0);
        MakeStage(s.Properties(), {12000.0, 12000.0}, etCascade, ctWaterCooledAdvanced, 15.0, 60.0, 15.0);
        Calc = std::make_unique<TSystemTwoStageHeating>(System.get());
        // The cascade has its own boundary temperatures: 5 degC source return instead of 12, and
        // water heated from 50 to 55 degC instead of 30 to 35.
        Source.TReturn = 5.0;
        TSupply = K0 + 55.0;
        TReturn = K0 + 50.0;
    }

    // Capacity is in W and the switch-over in degC, converted to K here. The switch-over matters
    // in alternative operation; in parallel operation the pack state does not depend on it. It may
    // be called after the calculator has been built, as the heater is read when an hour is solved.
    void SetBackupHeater(bool Parallel, double Capacity, double SwitchOverDegC = -15.0)
    {
        TBackupHeaterInfo& h = System->BackupHeaterInfo();
        h.SetBoilerType(TBackupBoilerType::Gas);
        h.SetEnabled(true);
        h.SetParallelMode(Parallel);
        h.BoilerQcCap().SetSIValue(Capacity);
        h.TambSwitchBivalent().SetSIValue(K0 + SwitchOverDegC);
    }

    // Solves one hour and returns its store. The caller has to keep the store as long as it uses a
    // reference from WeightCalc(), MinCalc() or MaxCalc(). The default QeReq of -1 means no limit
    // on the source side.
    std::unique_ptr<TvbkSystemResultsStore> Hour(double QcReq, double QeReq = -1.0, TvbkSystemState State = ssOn)
    {
        auto store = std::make_unique<TvbkSystemResultsStore>(0.0);
        // Calls then holds this hour's calls alone, so the tests can count them: one for a single
        // stage, two for a cascade.
        Calls.clear();
        // Calculate takes the source duty before the heating duty, the reverse of Hour's own
        // parameters; both are doubles, so a swap would compile unnoticed.
        Calc->Calculate(Source, TSupply, TReturn, QeReq, QcReq, State,
                        [this](TvbkPackResults& R, const TvbkCompressorPackModel&, const TvbkSuctionSideHP&,
                               const TvbkDischargeSideHP&, TWarnings W, double Qc, double QcBackup, double Qe,
                               bool IsLT, bool Running) {
                            Calls.push_back({W, Qc, QcBackup, Qe, IsLT, Running});
                            // The hook gets the record by non-const reference and may change it
                            // before it is stored; the log entry above has already been made by
                            // then.
                            if (OnWarnings)
                                OnWarnings(R, IsLT);
                        },
                        *store);
        return store;
    }

    // Gives access to the low stage's solver, whose input data can still be read after the hour.
    TvbkCompressorQuelvor& SolverLT() { return Calc->QuelvorLT(); }

    TvbkAmb Source;
    double TSupply = K0 + 35.0;
    double TReturn = K0 + 30.0;
    std::unique_ptr<TvbkPackSystem> System;
    // Declared after System so that it is destroyed first, since it is built on a raw pointer to
    // that system.
    std::unique_ptr<TSystemTwoStageHeating> Calc;
    std::vector<TWarningCall> Calls;
    std::function<void(TvbkPackResults&, bool)> OnWarnings;
};

}  // namespace

// Runs the same 15 kW hour over different source types and Te controls. Each case gets a new
// system, so no case starts from the figures of the one before.
TEST_F(HeatPumpHourTest, AOneStageHeatPumpDeliversItsHeatingDemandFromEachSource)
{
    struct Case {
        TvbkEvaporatorType Evap;
        TvbkTcCtrlMethod TeCtrl;
        double SourceDegC;  // air: the dry bulb, else the source's return
    };
    for (const Case c : {Case{etAirEvaporator, cmCst, 7.0}, Case{etAdvancedWaterEvaporator, cmCst, 12.0},
                         Case{etGroundEvaporator, cmCst, 12.0}, Case{etAdvancedWaterEvaporator, cmFanWithComp, 12.0},
                         Case{etAirEvaporator, cmFanWithComp, 7.0}}) {
        SCOPED_TRACE(testing::Message() << "evaporator " << c.Evap << " Te control " << c.TeCtrl);
        MakeOneStage(c.Evap, c.TeCtrl);
        const double demand = 15000.0;
        // A limit demand without a limit on the source side is ignored.
        const auto s = Hour(demand, 9000.0);
        const TvbkPackResults& r = s->WeightCalc();
        // One percent of 15 kW allows the solver 150 W either way.
        EXPECT_NEAR_REL(r.Qc, demand, 1e-2);
        ExpectBalanceCloses(r);
        EXPECT_NEAR(r.TAmbCalc - K0, c.SourceDegC, 1e-9);
        EXPECT_EQ(s->PackState(), psOn);
        EXPECT_DOUBLE_EQ(s->QcReqTot(), demand);
        // The 9000 W passed in is dropped, and the store shows -1, the mark for no limit, instead.
        EXPECT_DOUBLE_EQ(s->QeReqTot(), -1.0);
        EXPECT_DOUBLE_EQ(s->QcCondLT(), 0.0);
        EXPECT_DOUBLE_EQ(s->QcDelBackup(), 0.0);
        EXPECT_DOUBLE_EQ(s->WBackupHeater(), 0.0);
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_TRUE(Calls[0].Warnings.Empty()) << Calls[0].Warnings.Bits();
        EXPECT_FALSE(Calls[0].IsLT);
        EXPECT_TRUE(Calls[0].PackRunning);
        EXPECT_DOUBLE_EQ(Calls[0].QcReq, demand);
        EXPECT_DOUBLE_EQ(Calls[0].QeReq, -1.0);
        // One compressor is too small, two are too large: the hour lies
        // between them.
        EXPECT_LT(s->MinCalc().Qc, demand);
        EXPECT_GT(s->MaxCalc().Qc, demand);
        if (c.Evap != etAirEvaporator && c.TeCtrl == cmCst) {
            // The water and ground evaporators hold the given Te.
            EXPECT_NEAR(s->MinCalc().TeCalc - K0, 2.0, 1e-9);
            EXPECT_NEAR(s->MaxCalc().TeCalc - K0, 2.0, 1e-9);
        }
        if (c.TeCtrl != cmCst) {
            // Te solved against the evaporator: more compressors draw it
            // lower.
            EXPECT_LT(s->MaxCalc().TeCalc, s->MinCalc().TeCalc);
            EXPECT_LT(s->MinCalc().TeCalc - K0, c.SourceDegC);
        }
    }
}

// First runs the hour without a limit to learn what the pack draws from the source, then allows 70
// % of that, so the limit is certain to bind whatever the exact figures of the compressors are.
TEST_F(HeatPumpHourTest, ADemandLimitOnTheSourceHoldsTheHeatTakenFromIt)
{
    MakeOneStage(etAdvancedWaterEvaporator);
    const double demand = 15000.0;
    // Copies the number out of a temporary store, which is gone at the end of this statement; a
    // reference kept here would dangle.
    const double unlimited = Hour(demand)->WeightCalc().Qe;
    ASSERT_GT(unlimited, 10000.0);

    // Set on the system after the calculator was built, and it still has to take effect in the
    // next hour.
    System->Properties().SuctionSideHP().QeLimit = TQdotLimitType::Maximum;
    const double limit = 0.7 * unlimited;
    const auto s = Hour(demand, limit);
    EXPECT_NEAR_REL(s->WeightCalc().Qe, limit, 1e-2);
    // With the source held back the heating demand cannot be met, so the duty has to fall by more
    // than 1 kW and the capacity warning is due.
    EXPECT_LT(s->WeightCalc().Qc, demand - 1000.0);
    ExpectBalanceCloses(s->WeightCalc());
    EXPECT_DOUBLE_EQ(s->QeReqTot(), limit);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_DOUBLE_EQ(Calls[0].QeReq, limit);
    EXPECT_TRUE(Calls[0].Warnings.Contains(wCapTooLow));

    // A negative demand on a limited source is no limit.
    const auto free = Hour(demand, -1.0);
    // Getting the first hour's figure back to one part in a million also shows that the limited
    // hour in between left nothing behind in the solver.
    EXPECT_NEAR(free->WeightCalc().Qe, unlimited, 1e-6 * unlimited);
    EXPECT_DOUBLE_EQ(free->QeReqTot(), -1.0);
}

TEST_F(HeatPumpHourTest, HoursWithoutLoadOrScheduledOffStandStill)
{
    struct Case {
        double Demand;
        TvbkSystemState State;
    };
    MakeOneStage(etAdvancedWaterEvaporator);
    // A running hour first, so that the solver holds figures of its own.
    ASSERT_GT(Hour(15000.0)->WeightCalc().Qc, 0.0);
    // Without a demand limit -1 W is added to the heating demand: 1 W is
    // no load.
    for (const Case c : {Case{1.0, ssOn}, Case{0.0, ssOn}, Case{-500.0, ssOn}, Case{15000.0, ssScheduledOff}, Case{15000.0, ssScheduledOffTamb}}) {
        SCOPED_TRACE(testing::Message() << "demand " << c.Demand << " state " << c.State);
        const auto s = Hour(c.Demand, -1.0, c.State);
        const TvbkPackResults& r = s->WeightCalc();
        // A scheduled stop with 15 kW of demand is also stored as no load; SystemState is what
        // tells it from an hour without demand.
        EXPECT_EQ(s->PackState(), psNoLoad);
        EXPECT_EQ(s->SystemState(), c.State);
        EXPECT_DOUBLE_EQ(r.Qc, 0.0);
        EXPECT_DOUBLE_EQ(r.WComp, 0.0);
        EXPECT_DOUBLE_EQ(r.TAmbCalc, K0 + 12.0);  // zeroed at the source temperature
        // The demand is stored even when the pack is off: 15000 W stays 15000 W under a scheduled
        // stop, while -500 W is stored as 0.
        EXPECT_DOUBLE_EQ(s->QcReqTot(), std::max(c.Demand, 0.0));
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_TRUE(Calls[0].Warnings.Empty());
        EXPECT_FALSE(Calls[0].PackRunning);
    }
}

// Calls the state decision directly, without solving an hour, so that its thresholds can be tested
// closely. A null heater is a valid argument and means that there is none.
TEST_F(HeatPumpHourTest, PackStateFollowsTheDemandAndTheBackupHeater)
{
    MakeOneStage(etAirEvaporator);
    TBackupHeaterInfo heater;
    heater.SetBoilerType(TBackupBoilerType::Electric);
    heater.TambSwitchBivalent().SetSIValue(K0 - 5.0);
    // Enabled but without a boiler type, which counts as no heater: at -20 degC the pack still has
    // to run.
    TBackupHeaterInfo noType;
    noType.SetEnabled(true);
    struct Case {
        const TBackupHeaterInfo* Heater;
        bool Enabled;
        bool Parallel;
        double SourceDegC;
        double Q;
        TvbkPackState Expected;
    };
    // Loads start at 0.01 W: 0.005 W is no load. In alternative operation with the switch-over at
    // -5 degC, -5.05 degC still leaves the pack on and -5.2 degC hands over to the boiler, so
    // there is a small dead band below the switch-over. In parallel operation the source
    // temperature makes no difference. Without load the state is no load even where the boiler
    // would take over.
    for (const Case c : {Case{nullptr, false, false, -20.0, 0.005, psNoLoad},
                         Case{nullptr, false, false, -20.0, 0.01, psOn},
                         Case{&noType, true, false, -20.0, 1000.0, psOn},
                         Case{&heater, false, false, -20.0, 1000.0, psOn},
                         Case{&heater, true, true, -20.0, 1000.0, psAuxBoilerPartly},
                         Case{&heater, true, true, 10.0, 1000.0, psAuxBoilerPartly},
                         Case{&heater, true, false, -5.2, 1000.0, psAuxBoilerOnly},
                         Case{&heater, true, false, -5.05, 1000.0, psOn},
                         Case{&heater, true, false, -5.2, 0.0, psNoLoad}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.Enabled << " parallel " << c.Parallel << " source "
                                        << c.SourceDegC << " Q " << c.Q);
        // The cases share one heater object, so its two flags are set anew each time; the heater
        // without a type is left alone.
        if (c.Heater == &heater) {
            heater.SetEnabled(c.Enabled);
            heater.SetParallelMode(c.Parallel);
        }
        TvbkAmb a;
        a.SetConstTemp(c.SourceDegC);
        EXPECT_EQ(Calc->GetHeatingPackState(Calc->DiscSideMT(), c.Heater, a, c.Q), c.Expected);
    }
}

TEST_F(HeatPumpHourTest, BelowTheSwitchOverTheBackupHeaterTakesTheWholeDemand)
{
    struct Case {
        double Capacity;
        bool CapTooLow;
    };
    const double demand = 15000.0;
    // A 20 kW heater covers the 15 kW and runs at 15000 / 20000 = 0.75 of its capacity. A 6 kW
    // heater delivers 6 kW at a fraction of 1, and the missing 9 kW raises the capacity warning.
    for (const Case c : {Case{20000.0, false}, Case{6000.0, true}}) {
        SCOPED_TRACE(c.Capacity);
        MakeOneStage(etAirEvaporator);
        SetBackupHeater(false, c.Capacity, -5.0);
        Source.SetConstTemp(-5.2);
        const auto s = Hour(demand);
        const double delivered = std::min(c.Capacity, demand);
        EXPECT_EQ(s->PackState(), psAuxBoilerOnly);
        EXPECT_DOUBLE_EQ(s->WeightCalc().Qc, 0.0);
        EXPECT_DOUBLE_EQ(s->WeightCalc().WComp, 0.0);
        // The request is the full demand, not cut to what the heater can give; the cut shows in
        // the delivered heat.
        EXPECT_DOUBLE_EQ(s->QcReqBackup(), demand);
        EXPECT_DOUBLE_EQ(s->QcDelBackup(), delivered);
        EXPECT_DOUBLE_EQ(s->BackupHeaterCap(), delivered / c.Capacity);
        EXPECT_DOUBLE_EQ(s->WBackupHeater(), delivered / System->BackupHeaterInfo().Efficiency());
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_EQ(Calls[0].Warnings.Contains(wCapTooLow), c.CapTooLow);
        EXPECT_DOUBLE_EQ(Calls[0].QcBackupDel, delivered);
        EXPECT_FALSE(Calls[0].PackRunning);
    }
    // A little warmer the heat pump runs alone.
    Source.SetConstTemp(-5.05);
    // This still uses the system from the last pass, with the 6 kW heater. The 8 kW asked for is
    // more than that heater could give, so the heat has to come from the pack.
    const auto s = Hour(8000.0);
    EXPECT_EQ(s->PackState(), psOn);
    EXPECT_NEAR_REL(s->WeightCalc().Qc, 8000.0, 1e-2);
    EXPECT_DOUBLE_EQ(s->QcDelBackup(), 0.0);
    EXPECT_DOUBLE_EQ(s->WBackupHeater(), 0.0);
}

TEST_F(HeatPumpHourTest, InParallelTheBackupHeaterCoversWhatThePackMisses)
{
    struct Case {
        double Demand;
        double Capacity;
    };
    // Two scrolls give nominally 24 kW. So 15 kW needs no heater, 30 kW leaves a gap the 10 kW
    // heater can fill, and 40 kW leaves more than the 5 kW heater can give.
    for (const Case c : {Case{15000.0, 10000.0}, Case{30000.0, 10000.0}, Case{40000.0, 5000.0}}) {
        SCOPED_TRACE(testing::Message() << "demand " << c.Demand << " heater " << c.Capacity);
        MakeOneStage(etAdvancedWaterEvaporator);
        SetBackupHeater(true, c.Capacity);
        const auto s = Hour(c.Demand);
        const TvbkPackResults& r = s->WeightCalc();
        EXPECT_EQ(s->PackState(), psAuxBoilerPartly);
        ExpectBalanceCloses(r);
        // The gap is taken from the duty the pack reached in this hour, not from its nominal size,
        // as the capacity shifts with the operating temperatures.
        const double missing = std::max(c.Demand - r.Qc, 0.0);
        const double delivered = std::min(missing, c.Capacity);
        if (missing < 1.0) {
            EXPECT_NEAR_REL(r.Qc, c.Demand, 1e-2);
            EXPECT_DOUBLE_EQ(s->QcDelBackup(), 0.0);
            EXPECT_DOUBLE_EQ(s->WBackupHeater(), 0.0);
        } else {
            // The pack runs at full capacity.
            EXPECT_DOUBLE_EQ(r.Qc, s->MaxCalc().Qc);
            EXPECT_DOUBLE_EQ(s->QcReqBackup(), missing);
            EXPECT_NEAR(s->QcDelBackup(), delivered, 1e-6);
            EXPECT_NEAR(s->BackupHeaterCap(), delivered / c.Capacity, 1e-12);
            EXPECT_NEAR(s->WBackupHeater(), delivered / System->BackupHeaterInfo().Efficiency(), 1e-6);
        }
        ASSERT_EQ(Calls.size(), 1u);
        // Falling short of the demand is no reason for a warning while the heater fills the gap;
        // it is raised once the gap is larger than the heater.
        EXPECT_EQ(Calls[0].Warnings.Contains(wCapTooLow), missing > c.Capacity);
        EXPECT_NEAR(Calls[0].QcBackupDel, delivered, 1e-6);
        EXPECT_TRUE(Calls[0].PackRunning);
    }
}

TEST_F(HeatPumpHourTest, TheBoilerHeatsThroughItsHeater)
{
    TvbkPackSystem& s = NewSystem(stBoiler);
    // No design reaches the boiler's pack models.
    s.Properties().DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    const TvbkCondenserType before = s.Properties().Pack().Condenser().CondenserType();
    // If the pack model already had this type, the comparison after building the calculator would
    // prove nothing.
    ASSERT_NE(before, ctWaterCooledAdvanced);
    SetBackupHeater(true, 20000.0);
    Calc = std::make_unique<TSystemTwoStageHeating>(System.get());
    EXPECT_EQ(s.Properties().Pack().Condenser().CondenserType(), before);
    // The pack model still counts as a heat pump although the system is a boiler and no design was
    // applied to it.
    EXPECT_TRUE(s.Properties().Pack().IsHeatPump());

    const auto store = Hour(15000.0);
    EXPECT_DOUBLE_EQ(store->WeightCalc().Qc, 0.0);
    EXPECT_DOUBLE_EQ(store->QcDelBackup(), 15000.0);
    EXPECT_DOUBLE_EQ(store->BackupHeaterCap(), 0.75);
    EXPECT_DOUBLE_EQ(store->WBackupHeater(), 15000.0 / s.BackupHeaterInfo().Efficiency());
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_TRUE(Calls[0].Warnings.Empty());
}

// Looks at the system right after the calculator has been built, before an hour is solved: the low
// stage was given a condenser type but its final design has to come from the heating stage's
// cascade evaporator.
TEST_F(HeatPumpHourTest, ACascadeIsBuiltAsTwoStagesOverTheCascadeEvaporator)
{
    MakeCascade();
    const TvbkPackProperties& lt = System->LTProperties();
    const TvbkPackProperties& mt = System->Properties();
    EXPECT_EQ(lt.Pack().CascadePackType(), TCascadePackType::Bottom);
    EXPECT_EQ(mt.Pack().CascadePackType(), TCascadePackType::Top);
    EXPECT_TRUE(lt.Pack().IsHeatPump());
    EXPECT_TRUE(mt.Pack().IsHeatPump());
    EXPECT_EQ(Calc->QuelvorMT().RNumberLT(), "R134a");
    // The low stage condenses in a standard condenser of the cascade
    // evaporator's size, without fans and without subcooling.
    const TvbkDischargeSideHP& disc = lt.DischargeSideHP();
    EXPECT_EQ(disc.CondenserType(), ctAirCooled);
    const TvbkAirCooledCondenserDesignHP& design = disc.AirCooledCondenserDesignHP();
    const auto& cascade = mt.SuctionSideHP().CascadeEvaporatorDesign();
    EXPECT_FALSE(design.NonStandard);
    // Guards the comparison below, which two unsized designs with zero duty would pass as well.
    EXPECT_GT(cascade.QNom().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(design.DTNom().GetSIValue(), cascade.DTNom().GetSIValue());
    EXPECT_DOUBLE_EQ(design.QNom().GetSIValue(), cascade.QNom().GetSIValue());
    EXPECT_DOUBLE_EQ(design.WFanNom().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(disc.CondenserCtrl().DTsc.GetSIValue(), 0.0);
    EXPECT_EQ(lt.Pack().Condenser().CondenserType(), ctAirCooled);
    EXPECT_EQ(mt.Pack().Evaporator().EvaporatorType(), etCascade);
}

TEST_F(HeatPumpHourTest, ACascadeLowStageDeliversTheHeatingStagesSourceLoad)
{
    MakeCascade();
    const double demand = 15000.0;
    const auto s = Hour(demand);
    const TvbkPackResults& mt = s->WeightCalc();
    // The low-stage record is a pointer and can be null, so the test stops here before it is
    // dereferenced.
    ASSERT_NE(s->WeightCalcLT(), nullptr);
    const TvbkPackResults& lt = *s->WeightCalcLT();
    EXPECT_NEAR_REL(mt.Qc, demand, 1e-2);
    ExpectBalanceCloses(mt);
    ExpectBalanceCloses(lt);
    // The low stage's heating demand is the heating stage's evaporator
    // load, and it delivers it into the heating stage's evaporating
    // temperature.
    EXPECT_DOUBLE_EQ(s->QcCondLT(), mt.Qe);
    EXPECT_DOUBLE_EQ(s->QcReqTotLT(), mt.Qe);
    // The heat the low stage rejects is the heat the upper stage takes up; the low-stage solver is
    // allowed one percent around that demand.
    EXPECT_NEAR_REL(lt.Qc, mt.Qe, 1e-2);
    // The low stage's condenser sees the heating stage's evaporating temperature as its ambient,
    // in degC, so the heating stage has to be solved first.
    EXPECT_DOUBLE_EQ(SolverLT().InputData().CondAmb.TAmb, mt.TeCalc - K0);
    // Heat passes from the condensing low stage to the evaporating heating stage only if the
    // former is warmer.
    EXPECT_GT(lt.TcCalc, mt.TeCalc);
    EXPECT_NEAR(lt.TeCalc - K0, -5.0, 1e-9);
    EXPECT_NEAR(lt.TAmbCalc - K0, 5.0, 1e-9);  // the ground source's return
    EXPECT_EQ(s->PackState(), psOn);
    EXPECT_EQ(s->PackStateLT(), psOn);
    // The heating stage's warnings, then the low stage's.
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_FALSE(Calls[0].IsLT);
    EXPECT_DOUBLE_EQ(Calls[0].QcReq, demand);
    EXPECT_TRUE(Calls[1].IsLT);
    EXPECT_DOUBLE_EQ(Calls[1].QcReq, mt.Qe);
    // The backup heater works on the heating water, so the low stage's call reports no backup
    // heat.
    EXPECT_DOUBLE_EQ(Calls[1].QcBackupDel, 0.0);
    EXPECT_TRUE(Calls[1].PackRunning);
    for (const TWarningCall& call : Calls)
        EXPECT_TRUE(call.Warnings.Empty()) << call.Warnings.Bits();

    // Without a heating demand neither stage runs.
    const auto off = Hour(0.0);
    EXPECT_EQ(off->PackState(), psNoLoad);
    EXPECT_EQ(off->PackStateLT(), psNoLoad);
    EXPECT_DOUBLE_EQ(off->WeightCalcLT()->WComp, 0.0);
    // Both stages still report when they stand still, so a handler gets two calls for a cascade
    // hour with or without load.
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_FALSE(Calls[1].PackRunning);
}

TEST_F(HeatPumpHourTest, AnHourTheHandlerDisregardsIsStoredAsDisregarded)
{
    MakeCascade();
    for (bool lowStage : {false, true}) {
        SCOPED_TRACE(lowStage);
        // The handler marks one stage by writing -1 into its duties. lowStage is captured by value
        // and the hook replaced on each pass, so the stages are marked one at a time.
        OnWarnings = [lowStage](TvbkPackResults& R, bool IsLT) {
            if (IsLT == lowStage) {
                R.Qc = -1;
                R.Qe = -1;
            }
        };
        const auto s = Hour(15000.0);
        const TvbkPackResults& marked = lowStage ? *s->WeightCalcLT() : s->WeightCalc();
        const TvbkPackResults& other = lowStage ? s->WeightCalc() : *s->WeightCalcLT();
        EXPECT_DOUBLE_EQ(marked.Qc, -1.0);
        EXPECT_DOUBLE_EQ(marked.Qe, -1.0);
        // The mark must stay with its own stage. If the low stage took the heating stage's -1 as
        // its demand, it would have no load and deliver nothing.
        EXPECT_GT(other.Qc, 0.0);
    }
}

// Builds its stage by hand rather than through MakeStage, because it needs R744 compressors from
// the other generator, a receiver temperature and no separate design condition.
TEST_F(HeatPumpHourTest, ATranscriticalHeatPumpHeatsWaterInItsGasCooler)
{
    TvbkPackSystem& s = NewSystem(stOneStageTransHP);
    TvbkPackProperties& p = s.Properties();
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("T" + std::to_string(i), ctReciprocating, false, "R744", true, K0 - 5.0, K0 + 40.0,
                               9e6, 8000.0, false);
        p.Pack().AddCompressor(std::move(c));
    }
    p.DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    TvbkSuctionSideHP& suc = p.SuctionSideHP();
    suc.EvaporatorType = etGroundEvaporator;
    suc.TeCtrl = cmCst;
    suc.TeConst.SetSIValue(K0 - 5.0);
    suc.TeMax.SetSIValue(K0 + 5.0);
    suc.TReceiverCtrl = cmCst;
    suc.TReceiverCst.SetSIValue(K0 + 15.0);
    // As in MakeStage, sizing follows the compressors and the exchanger types it depends on.
    p.StandardCondenserHP(true);
    p.StandardEvaporatorHP(true);
    Calc = std::make_unique<TSystemTwoStageHeating>(System.get());
    Source.TReturn = 10.0;
    TSupply = K0 + 60.0;
    TReturn = K0 + 30.0;
    // Read after sizing, so it is the lower limit on the gas cooler pressure that applies to the
    // hours below.
    const double pgcMin = p.DischargeSideHP().PgcMin.GetSIValue();
    // The same calculator solves both demands in turn, so the second hour starts from a solver
    // that has already run at another load.
    for (double demand : {12000.0, 20000.0}) {
        SCOPED_TRACE(demand);
        const auto store = Hour(demand);
        const TvbkPackResults& r = store->WeightCalc();
        EXPECT_NEAR_REL(r.Qc, demand, 1e-2);
        ExpectBalanceCloses(r);
        EXPECT_NEAR(r.TeCalc - K0, -5.0, 1e-9);
        // The pressure may rest on its lower limit; the factor just below 1 absorbs rounding when
        // it does.
        EXPECT_GE(r.PgcCalc, pgcMin * (1.0 - 1e-9));
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_TRUE(Calls[0].Warnings.Empty()) << Calls[0].Warnings.Bits();
    }
}
