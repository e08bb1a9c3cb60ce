// The transcritical solver for CO2 heat pumps that heat water in a
// water-cooled gas cooler: both modes meet the heating demand on and off
// and with a speed-controlled lead, the pressure is held at its minimum,
// the evaporating temperature at its maximum, a cooling limit and a pinch
// too low are reported. Packs of generated transcritical R744 compressors
// sized at -5 degC and 90 bar with the gas cooler and the evaporator sized
// by the pack; water heated from 30 to 60 degC, source water at 10 degC.
#include "../cycles/CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.Evaporator.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace cycletest;

namespace {

constexpr double K = 273.15;

// One set of arguments for both solve modes, with temperatures in degC and capacities in W.
// SolveUA does not pass Te, so changing Te affects SolveTe alone. PgcMin is in Pa, while the
// solver's PgcCalc is compared in bar.
struct THpArgs {
    double Te = -5.0;
    double TeMax = 5.0;
    double DTsh = 5.0;
    double DTgo = 3.0;
    double DTreceiver = 5.0;
    double TReceiver = 15.0;
    double EtaT = 0.0;
    double QcCst = 30000.0;
    double QeCst = -1.0;
    double PgcMin = 7.5e6;
    TvbkTcCtrlMethod ReceiverCtrl = cmCst;
    TQdotLimitType Limit = TQdotLimitType::None;
    double TSource = 10.0;
    double TWaterIn = 30.0;
    double TWaterOut = 60.0;
};

// A test calls MakePack before it solves, because FSolver is null until then. FPack.Clear() has to
// come first when a pack is built again in the same test, since MakePack only adds compressors.
class CalculationTransHeatPumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
    }

    void MakePack(bool Speed = false, TvbkEvaporatorType Evap = etGroundEvaporator)
    {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            // With Speed only the first of the three compressors gets the speed-controlled
            // variant. 268.15 K and 9e6 Pa are the -5 degC and 90 bar that StandardCondenser takes
            // below in other units, so a change of the design point has to be made in both places.
            c->AutoCompressorModel("T" + std::to_string(i), ctReciprocating, Speed && i == 0, "R744", true,
                                   268.15, 313.15, 9e6, 8000.0, false);
            FPack.AddCompressor(std::move(c));
        }
        FPack.SetIsHeatPump(true);
        FPack.Condenser().SetCondenserType(ctWaterCooledAdvanced);
        // The cast to a reference throws if the condenser is of another type, so the type has to
        // be set first.
        dynamic_cast<TvbkAdvancedCondenser&>(FPack.Condenser().Condenser()).SetRefrig(&FPack.Refrig());
        FPack.Evaporator().SetEvaporatorType(Evap);
        // The cast to a pointer gives null for an evaporator of another type, which then simply
        // gets no refrigerant.
        if (auto* adv = dynamic_cast<TAdvancedWaterEvaporator*>(&FPack.Evaporator().Evaporator()))
            adv->SetRefrig(&FPack.Refrig());
        FPack.StandardCondenser(-5.0, 90.0, 0.0);
        FSolver = std::make_unique<TvbkCompressorQuelvorTrans>(&FPack);
        FSolver->InitCalc(ctSequential);
    }

    // The inlet temperature goes in twice, as the constant ambient and as the return; TOut is the
    // supply temperature to be reached.
    static TvbkAmb Water(double TIn, double TOut)
    {
        TvbkAmb a;
        a.SetConstTemp(TIn);
        a.TReturn = TIn;
        a.TSupply = TOut;
        return a;
    }

    // Solves with the evaporating temperature given as A.Te.
    TWarnings SolveTe(const THpArgs& A)
    {
        TvbkAmb source;
        source.SetConstTemp(A.TSource);
        return FSolver->Find_CompCap_UAevap_Tc_Given_QcOrQe_Te_UAcond(
            &FPack, A.Te, A.TeMax, A.DTsh, 0.0, A.DTgo, A.DTreceiver, A.TReceiver, A.EtaT, 0.0, A.QcCst,
            A.QeCst, 400.0, A.PgcMin, A.ReceiverCtrl, A.Limit, source, Water(A.TWaterIn, A.TWaterOut));
    }

    // Solves without a given evaporating temperature: the solver finds it, with A.TeMax as its
    // upper bound.
    TWarnings SolveUA(const THpArgs& A)
    {
        TvbkAmb source;
        source.SetConstTemp(A.TSource);
        return FSolver->Find_CompCap_Te_Tc_Given_QcOrQe_UAevap_UAcond(
            &FPack, A.TeMax, A.DTsh, 0.0, A.DTgo, A.DTreceiver, A.TReceiver, A.EtaT, 0.0, A.QcCst, A.QeCst,
            400.0, A.PgcMin, A.ReceiverCtrl, A.Limit, source, Water(A.TWaterIn, A.TWaterOut));
    }

    // Declared before FSolver, which is built on a pointer to it: members are destroyed in reverse
    // order, so the solver goes first.
    TvbkCompressorPackModel FPack;
    std::unique_ptr<TvbkCompressorQuelvorTrans> FSolver;
};

}  // namespace

// Heating capacity of the full pack (the mode asked for more than it has).
TEST_F(CalculationTransHeatPumpTest, BothModesMeetTheHeatingDemandOnAndOffAndWithASpeedLead)
{
    for (bool speed : {false, true}) {
        FPack.Clear();
        MakePack(speed);
        for (bool solveTe : {false, true}) {
            THpArgs a;
            a.QcCst = 1e9;
            // solveTe says that the evaporating temperature is an unknown, so true runs SolveUA
            // and false runs SolveTe.
            solveTe ? SolveUA(a) : SolveTe(a);
            // Measured anew for each mode and pack, so that the shares below refer to the capacity
            // under the same conditions.
            const double full = FSolver->MaxCalc().Qc;
            ASSERT_GT(full, 20000.0);
            // With three equal compressors of about a third each, 0.2 lies below the first, 0.5
            // between one and two, and 0.85 between two and three.
            for (double share : {0.2, 0.5, 0.85}) {
                SCOPED_TRACE(testing::Message()
                             << "speed " << speed << " solveTe " << solveTe << " share " << share);
                a.QcCst = share * full;
                const TWarnings w = solveTe ? SolveUA(a) : SolveTe(a);
                EXPECT_FALSE(w.Contains(wCapTooLow));
                EXPECT_FALSE(w.Contains(wTcNotFound));
                EXPECT_FALSE(w.Contains(wTeNotFound));
                EXPECT_FALSE(w.Contains(wTcAndCapNotFound));
                EXPECT_FALSE(w.Contains(wTeAndDriveNotFound));
                const TvbkPackResults& r = FSolver->WeightCalc();
                EXPECT_NEAR(r.Qc, a.QcCst, 0.01 * a.QcCst);
                // The heat pump's balance: heating = cooling + power - losses.
                EXPECT_NEAR(r.Qc, r.Qe + r.WComp - r.QComp, 2e-3 * r.Qc);
                const TInputData& d = FSolver->InputData();
                EXPECT_GE(d.TeCalc, -50.0);
                EXPECT_LE(d.TeCalc, a.TeMax + 1e-9);
                // Only SolveTe is bound to the given temperature; in the other mode just the range
                // above applies.
                if (!solveTe) {
                    EXPECT_NEAR(d.TeCalc, a.Te, 1e-9);
                }
                // PCK() is divided by 1e5 to compare it in bar. A pressure above it shows that the
                // point is transcritical.
                EXPECT_GT(d.PgcCalc, FPack.Refrig().PCK() / 1e5);
            }
        }
    }
}

TEST_F(CalculationTransHeatPumpTest, HeatingDemandAboveTheFullPackTakesTheFullPack)
{
    MakePack();
    THpArgs a;
    a.QcCst = 1e7;
    const TWarnings w = SolveTe(a);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    // The last rung of the ladder is the full pack, hence Count() - 1.
    EXPECT_EQ(FSolver->MaxCap(), FSolver->PackComb().Count() - 1);
    EXPECT_DOUBLE_EQ(FSolver->WeightCalc().Qc, FSolver->MaxCalc().Qc);
    EXPECT_DOUBLE_EQ(FSolver->Weight(), 1.0);
    EXPECT_DOUBLE_EQ(FSolver->PropWeight(), 1.0);
}

TEST_F(CalculationTransHeatPumpTest, PressureIsHeldAtItsMinimumAndTheOutletTemperatureFollows)
{
    MakePack();
    THpArgs a;
    a.PgcMin = 1.3e7;  // above what the gas cooler needs
    TRefrigerantWrapper& co2 = FPack.Refrig();
    // The expected pressure takes the same way through the pseudo temperature and back, so the
    // tight tolerance does not depend on the round trip returning exactly 130 bar.
    const double held = co2.GetGasCoolerPseudoPc(co2.GetGasCoolerPseudoTc(a.PgcMin)) / 1e5;
    for (bool solveTe : {false, true}) {
        SCOPED_TRACE(solveTe);
        const TWarnings w = solveTe ? SolveUA(a) : SolveTe(a);
        EXPECT_FALSE(w.Contains(wTcNotFound));
        const TInputData& d = FSolver->InputData();
        EXPECT_NEAR(d.PgcCalc, held, 1e-6);
        // With water entering at 30 degC the outlet may lie between 30.1 and 60 degC. Only this
        // range is checked, as the pressure is what is held.
        EXPECT_GE(d.TgoCalc, a.TWaterIn + 0.1 - 1e-9);
        EXPECT_LE(d.TgoCalc, a.TWaterIn + 30.0 + 1e-9);
        EXPECT_NEAR(FSolver->WeightCalc().Qc, a.QcCst, 0.01 * a.QcCst);
    }
}

TEST_F(CalculationTransHeatPumpTest, WarmSourceHoldsTheEvaporatingTemperatureAtItsMaximum)
{
    for (bool speed : {false, true}) {
        FPack.Clear();
        MakePack(speed);
        THpArgs a;
        // The source is at 15 degC, 10 K above the highest evaporating temperature allowed, so the
        // limit decides and not the source.
        a.TSource = a.TeMax + 10.0;
        a.QcCst = 15000.0;
        SolveUA(a);
        EXPECT_NEAR(FSolver->InputData().TeCalc, a.TeMax, 1e-9) << speed;
        const TCalcType t = FSolver->CalcType();
        // Three results are accepted, because the limit can be reached with different ways of
        // running the compressors.
        EXPECT_TRUE(t == TCalcType::TeMax || t == TCalcType::TeMaxAndMinDrive ||
                    t == TCalcType::TeMaxAndDrive)
            << speed;
        EXPECT_NEAR(FSolver->WeightCalc().Qc, a.QcCst, 0.01 * a.QcCst) << speed;
    }
}

TEST_F(CalculationTransHeatPumpTest, CoolingLimitsThePackCannotKeepRaiseCapTooLow)
{
    MakePack();
    THpArgs a;
    a.QcCst = 1e9;
    SolveUA(a);
    const double fullQe = FSolver->MaxCalc().Qe;
    const double fullQc = FSolver->MaxCalc().Qc;
    // Cooling demanded beyond the full pack.
    a.Limit = TQdotLimitType::Minimum;
    // Half the full heating capacity is within reach, so the warning expected here has to come
    // from the cooling demand.
    a.QcCst = 0.5 * fullQc;
    a.QeCst = 2.0 * fullQe;
    EXPECT_TRUE(SolveUA(a).Contains(wCapTooLow));
    // The source may give little: the heating falls short of the demand.
    a.Limit = TQdotLimitType::Maximum;
    a.QcCst = 0.8 * fullQc;
    // Heating at 80 % of the full pack would need far more than 30 % of its cooling, so both
    // cannot hold and the cooling limit has to win.
    a.QeCst = 0.3 * fullQe;
    const TWarnings w = SolveTe(a);
    EXPECT_TRUE(w.Contains(wCapTooLow));
    // The margin of 10 W keeps a mere rounding difference from passing as a shortfall.
    EXPECT_LT(FSolver->WeightCalc().Qc, a.QcCst - 10.0);
    EXPECT_LE(FSolver->WeightCalc().Qe, a.QeCst * 1.01);
}

TEST_F(CalculationTransHeatPumpTest, InnerPinchOfTheGasCoolerIsStored)
{
    MakePack();
    THpArgs a;
    // A demand out of reach makes the result the full pack's own point instead of a weighting of
    // two rungs, so it can be compared with the state left in the gas cooler.
    a.QcCst = 1e9;
    const TWarnings w = SolveTe(a);
    // The full pack's point: the pinch of its last gas-cooler residual.
    const auto& gc = dynamic_cast<const TAdvancedWaterCooledCondenser&>(FPack.Condenser().Condenser());
    EXPECT_NEAR(FSolver->WeightCalc().dTinnerPP, gc.DTPP(), 1e-9);
    EXPECT_GT(gc.DTPP(), 0.1);
    EXPECT_FALSE(w.Contains(wInnerPinchTooLow));
}
