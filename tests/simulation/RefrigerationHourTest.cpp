// One hour of a refrigeration system: its passes over the LT and MT packs,
// their repetition, what is reported and what is stored. The solver modes
// are answered by a fake that records each call and leaves a simple
// operating point (Qc = 1.25 Qe, Tc as asked, the liquid subcooled by the
// asked subcooling plus an offset) in the solver's records.
#include "SystemCalculatorFixture.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace calctest;

namespace {

// One subcritical solve as it was asked for. The arguments are kept by value, so later passes
// cannot alter them. CtrlMT is noted at the moment of the call because an hour with a shared
// condenser changes the MT control while it runs and puts it back afterwards.
struct THourCall {
    bool MT;
    TSubcriticalSolveMode Mode;
    TSubcriticalSolveArgs Args;
    TvbkTcCtrlMethod CtrlMT;
};

struct TTransHourCall {
    TTranscriticalSolveMode Mode;
    TTranscriticalSolveArgs Args;
};

// Replaces both solver entry points and leaves the rest of the hour's logic as it is. The settings
// below are read on each solve, so a test can change them between Build and Hour. Calls and
// TransCalls grow until a test clears them or builds a new calculator.
class TFakeHour : public TSystemTwoStageTransRefrigeration {
public:
    using TSystemTwoStageTransRefrigeration::TSystemTwoStageTransRefrigeration;

    std::vector<THourCall> Calls;
    // The liquid leaves the MT pack this much (K) below Tc - DTsc on its
    // n-th solve (0-based).
    std::function<double(int)> LiquidOffset = [](int) { return 0.0; };
    // The solve that raises (1-based count of all solves), 0 for none.
    std::size_t ThrowOnCall = 0;
    // The LT pack rejects this much (W) more on its n-th solve.
    std::function<double(int)> LTQcExtra = [](int) { return 0.0; };
    // The transcritical MT solves, their receiver temperature (K) and the
    // ejector's pressure lift (Pa).
    std::vector<TTransHourCall> TransCalls;
    // 268.15 K is -5 degC, which is above the -10 degC MT evaporation the hours use.
    double TransTInterm = 268.15;
    double TransPLift = 200000.0;

    // Counts the MT solves recorded so far. SolveSubcritical calls it before it records its own
    // call and so gets a number starting at 0.
    int MTCalls() const
    {
        int n = 0;
        for (const THourCall& C : Calls)
            n += C.MT ? 1 : 0;
        return n;
    }

protected:
    TWarnings SolveSubcritical(TvbkCompressorQuelvor& Q, TSubcriticalSolveMode Mode,
                               const TSubcriticalSolveArgs& A) override
    {
        // The stage is told by which solver object is passed in, since the arguments do not name
        // it.
        const bool MT = &Q == &QuelvorMT();
        const int n = MTCalls();
        // Recorded before the possible throw, so a failing solve is counted too.
        Calls.push_back({MT, Mode, A, DiscSideMT().CondenserCtrl().TcCtrl});
        // The size now includes this call, so it is the 1-based number of the solve. Equality
        // makes just that one solve fail: with 5, the sixth succeeds again. A setting of 0 can
        // never match.
        if (Calls.size() == ThrowOnCall)
            throw std::runtime_error("the solver failed");
        // In these modes the condensing temperature is an input and goes straight into the
        // records. In the others the fake condenses 10 K above the ambient, for instance at 35
        // degC with 25 degC outside.
        const bool TcGiven = Mode == TSubcriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc ||
                             Mode == TSubcriticalSolveMode::Find_Qe_CondCap_Given_Te_Tc_CompCap ||
                             Mode == TSubcriticalSolveMode::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc;
        // All three records get the same point, so it makes no difference which of them the hour
        // reads.
        for (TvbkPackResults* R : {&Q.MinCalc(), &Q.MaxCalc(), &Q.WeightCalc()}) {
            R->Qe = A.QeCst;
            R->Qc = 1.25 * A.QeCst;
            R->TeCalc = A.Te + 273.15;
            R->TcCalc = (TcGiven ? A.Tc : A.CondAmb.TAmb + 10.0) + 273.15;
            // With Tc at 40 degC, 2 K of subcooling and an offset of 0.3 K, the liquid is at
            // 313.15 - 2 - 0.3 = 310.85 K. The hour can thus find 2.3 K where 2 K was asked.
            R->TLiquid = R->TcCalc - A.DTsc - (MT ? LiquidOffset(n) : 0.0);
            // 3000 W gives 0.02 kg/s. The flow must not be zero, or the LT share of the MT suction
            // could not be tested.
            R->mDotComp = A.QeCst / 150000.0;
            // The value the booster test expects to find again as hDiscLT of the MT solve.
            R->H[10] = 450000.0;
            // All calls so far, less this one and less the MT calls, leaves the number of earlier
            // LT solves. In the order LT, MT, LT the third call has size 3 and n = 1, which gives
            // 1.
            if (!MT)
                R->Qc += LTQcExtra(static_cast<int>(Calls.size()) - 1 - n);
        }
        // Each stage answers with a warning of its own, so a report carrying the other stage's set
        // is noticed.
        return MT ? TWarnings{wPackOnOff} : TWarnings{wFlashGas};
    }

    TWarnings SolveTranscritical(TvbkCompressorQuelvorTrans& Q, TTranscriticalSolveMode Mode,
                                 const TTranscriticalSolveArgs& A) override
    {
        TransCalls.push_back({Mode, A});
        // Leaves the asked limit in the solver's input data, next to the lift that the records
        // below carry.
        Q.InputData().EjectorPmin = A.EjectorPmin;
        for (TvbkPackResults* R : {&Q.MinCalc(), &Q.MaxCalc(), &Q.WeightCalc()}) {
            R->Qe = A.QeCst;
            // A factor other than the 1.25 of the subcritical solve, so the two kinds of result
            // can be told apart.
            R->Qc = 1.3 * A.QeCst;
            R->TInterm = TransTInterm;
            R->PLift = TransPLift;
        }
        return TWarnings{wOutOfEnvelope};
    }
};

// What one report passed on. The addresses are kept instead of copies so that a test can check
// which solver record, pack and suction side were handed over. They point into Sys and Calc and
// are stale once Build replaces these.
struct TReported {
    const TvbkPackResults* Results;
    const TvbkCompressorPackModel* Pack;
    const TvbkSuctionSide* SucSide;
    TWarnings Warnings;
    double QeMech;
    bool IsLT;
};

class RefrigerationHour : public ::testing::Test {
protected:
    // Makes a new system and a new calculator, so the recorded calls start from nothing. Both
    // stages get the same control: constant condensing at 313.15 K (40 degC), a minimum of 293.15
    // K, 2 K of subcooling and a 20000 W condenser at 10 K.
    void Build(TvbkSystemType Type)
    {
        Sys = MakeSystem(Type);
        for (TvbkPackProperties* P : {&Sys->Properties(), &Sys->LTProperties()}) {
            TvbkDischargeSide& D = P->DischargeSide();
            D.CondenserCtrl().TcCtrl = cmCst;
            D.CondenserCtrl().TcConst.SetSIValue(313.15);
            D.CondenserCtrl().TcMin.SetSIValue(293.15);
            D.CondenserCtrl().DTsc.SetSIValue(2.0);
            D.AirCooledCondenserDesign().QNom().SetSIValue(20000.0);
            D.AirCooledCondenserDesign().DTNom().SetSIValue(10.0);
            D.AirCooledCondenserDesign().WFanNom().SetSIValue(400.0);
        }
        // The controls are set before this, as the constructor reads them and overrides some for
        // certain system types.
        Calc = std::make_unique<TFakeHour>(Sys.get());
        Reported.clear();
    }

    // Runs one hour at -35 degC LT and -10 degC MT evaporation into a new store. Calls and
    // Reported are not cleared, so a test that runs several hours on one system and counts them
    // has to clear them itself.
    void Hour(double QeReqLT, double QeReqMT, TvbkSystemState State = ssOn)
    {
        Store = std::make_unique<TvbkSystemResultsStore>(0.0);
        Calc->Calculate(AmbLT, AmbMT, -35.0, -10.0, 0.0, 0.0, QeReqLT, QeReqMT, 0.0, true, false, false, false,
                        State,
                        [this](const TvbkPackResults& R, const TvbkCompressorPackModel& P, const TvbkSuctionSide& S,
                               TWarnings W, double QeMech, bool IsLT) {
                            Reported.push_back({&R, &P, &S, W, QeMech, IsLT});
                        },
                        *Store);
    }

    // Declared before Calc, so it is destroyed after it: the calculator works on this system.
    std::unique_ptr<TvbkPackSystem> Sys;
    std::unique_ptr<TFakeHour> Calc;
    std::unique_ptr<TvbkSystemResultsStore> Store;
    std::vector<TReported> Reported;
    // The stages differ in each figure, so a solve that takes the other stage's ambient gives a
    // visibly different temperature.
    TvbkAmb AmbMT = Amb(25.0, 18.0, 12.0);
    TvbkAmb AmbLT = Amb(24.0, 16.0, 11.0);
};

}  // namespace

TEST_F(RefrigerationHour, AOneStageHourSolvesTheMtPackOnlyAndStoresNoLtResults)
{
    Build(stOneStage);
    // The LT demand of 3000 W is there to be ignored: a one-stage system has no LT pack to meet
    // it.
    Hour(3000.0, 10000.0);
    ASSERT_EQ(Calc->Calls.size(), 1u);
    EXPECT_TRUE(Calc->Calls[0].MT);
    EXPECT_EQ(Calc->Calls[0].Args.QeCst, 10000.0);
    EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.Tc, 40.0);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_FALSE(Reported[0].IsLT);
    EXPECT_EQ(Reported[0].Warnings, TWarnings{wPackOnOff});
    // Same address, not just same figures: the report hands out the solver's own weighted record.
    EXPECT_EQ(Reported[0].Results, &Calc->QuelvorMT().WeightCalc());
    EXPECT_EQ(Reported[0].Pack, &Sys->Properties().Pack());
    EXPECT_EQ(Reported[0].QeMech, 10000.0);
    EXPECT_FALSE(Store->HasLT());
    EXPECT_EQ(Store->PackState(), psOn);
    EXPECT_EQ(Store->QeReqTot(), 10000.0);
    EXPECT_EQ(Store->WeightCalc().Qe, 10000.0);
    // The LT solver stands still at the MT condenser's ambient.
    EXPECT_DOUBLE_EQ(Calc->QuelvorLT().WeightCalc().TAmbCalc, 25.0 + 273.15);
    // The LT record is put to zero even though the pack was not solved, so no earlier figure can
    // stay in it.
    EXPECT_EQ(Calc->QuelvorLT().WeightCalc().Qe, 0.0);
}

TEST_F(RefrigerationHour, ATwoStageMtPackCarriesTheLtHeat)
{
    Build(stTwoStageCascade);
    // Set after construction, so the hour has to read the cascade difference when it runs.
    Calc->SucSideMT().DTCascade.SetSIValue(5.0);
    Hour(3000.0, 10000.0);
    ASSERT_EQ(Calc->Calls.size(), 2u);
    const THourCall& LT = Calc->Calls[0];
    const THourCall& MT = Calc->Calls[1];
    EXPECT_FALSE(LT.MT);
    EXPECT_EQ(LT.Args.QeCst, 3000.0);
    EXPECT_DOUBLE_EQ(LT.Args.Te, -35.0);
    EXPECT_DOUBLE_EQ(LT.Args.Tc, -5.0);  // the cascade: MT Te + 5 K
    // The LT pack rejects 1.25 * 3000 = 3750 W, which makes 13750 W for the MT pack. That is why
    // the LT pack has to be solved first.
    EXPECT_EQ(MT.Args.QeCst, 10000.0 + 1.25 * 3000.0);
    EXPECT_EQ(MT.Args.hDiscLT, 0.0);  // a cascade's LT pack is no booster
    // Strictly between the limits: both the LT flow and the MT pack's own demand contribute to the
    // suction.
    EXPECT_GT(MT.Args.ltLoadPercent, 0.0);
    EXPECT_LT(MT.Args.ltLoadPercent, 1.0);
    EXPECT_EQ(Store->QeCondLT(), 1.25 * 3000.0);
    EXPECT_EQ(Store->QeReqTot(), 10000.0 + 1.25 * 3000.0);
    EXPECT_TRUE(Store->HasLT());
    EXPECT_EQ(Store->QeReqTotLT(), 3000.0);
    EXPECT_EQ(Store->PackStateLT(), psOn);
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_TRUE(Reported[0].IsLT);
    EXPECT_EQ(Reported[0].Warnings, TWarnings{wFlashGas});
    EXPECT_EQ(Reported[0].Pack, &Sys->LTProperties().Pack());
    EXPECT_EQ(Reported[0].SucSide, &Sys->LTProperties().SuctionSide());
    EXPECT_EQ(Reported[0].QeMech, 3000.0);
    EXPECT_FALSE(Reported[1].IsLT);
    EXPECT_EQ(Reported[1].QeMech, 10000.0 + 1.25 * 3000.0);
}

// A demand of 0.009 W counts as none. The LT pack is then neither solved nor reported, and since
// there is no coupling left to settle, one MT solve is enough even for the types that otherwise
// repeat.
TEST_F(RefrigerationHour, ATwoStageHourWithoutLtDemandRunsOnePass)
{
    for (TvbkSystemType T : {stTwoStageClosedIntercooler, stTwoStageLiquidInjection, stTwoStageCascade}) {
        SCOPED_TRACE(static_cast<int>(T));
        Build(T);
        Calc->LiquidOffset = [](int n) { return 0.5 * n; };  // would never settle
        Hour(0.009, 10000.0);
        ASSERT_EQ(Calc->Calls.size(), 1u);
        EXPECT_TRUE(Calc->Calls[0].MT);
        EXPECT_EQ(Store->QeCondLT(), 0.0);
        EXPECT_EQ(Store->PackStateLT(), psNoLoad);
        ASSERT_EQ(Reported.size(), 1u);
        EXPECT_FALSE(Reported[0].IsLT);
        EXPECT_FALSE(Reported[0].Warnings.Contains(wTcNotFound));
    }
}

// Each pass solves the LT pack and then the MT pack, whose liquid temperature feeds the LT
// subcooling of the next pass. The hour repeats until that temperature agrees with the assumed
// one, or stops after five passes.
TEST_F(RefrigerationHour, IntercoolerAndInjectionCouplingsRepeatUntilTheLiquidSettles)
{
    struct Row {
        const char* Name;
        std::function<double(int)> Offset;
        int Passes;
        bool Unsettled;
    };
    // With 0.3 K the first pass finds 2.3 K against the assumed 2 K, and the second finds 2.3 K
    // again and stops. Steps of 0.05 K are too large to stop early but pass without a warning
    // after the fifth pass; steps of 0.5 K bring the warning.
    const Row Rows[] = {
        {"settled at once", [](int) { return 0.0; }, 1, false},
        {"settled on the second pass", [](int) { return 0.3; }, 2, false},
        {"close enough after five", [](int n) { return 0.05 * (n + 1); }, 5, false},
        {"never settles", [](int n) { return 0.5 * (n + 1); }, 5, true},
    };
    for (TvbkSystemType T : {stTwoStageClosedIntercooler, stTwoStageLiquidInjection}) {
        for (const Row& R : Rows) {
            SCOPED_TRACE(::testing::Message() << T << " " << R.Name);
            Build(T);
            Calc->LiquidOffset = R.Offset;
            Hour(3000.0, 10000.0);
            EXPECT_EQ(Calc->MTCalls(), R.Passes);
            // Two solves to a pass: the LT pack is solved again each time and not just once at the
            // start.
            EXPECT_EQ(static_cast<int>(Calc->Calls.size()), 2 * R.Passes);
            ASSERT_EQ(Reported.size(), 2u);
            // The warning belongs to the MT report alone; the LT report stays as its solver left
            // it.
            EXPECT_EQ(Reported[1].Warnings.Contains(wTcNotFound), R.Unsettled);
            EXPECT_FALSE(Reported[0].Warnings.Contains(wTcNotFound));
            // The LT pack condenses at the MT result's Tc after the first pass.
            EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.Tc, 40.0);
            // The LT gas is discharged at the MT evaporation, -10 degC, although its liquid comes
            // from the 40 degC condensing.
            EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.TdSat, -10.0);
        }
    }
}

TEST_F(RefrigerationHour, TheIntercoolerSubcoolsTheLtLiquidInjectionTakesTheMtSubcooling)
{
    Build(stTwoStageLiquidInjection);
    Calc->LiquidOffset = [](int) { return 0.3; };
    Hour(3000.0, 10000.0);
    // The 2 K asked for plus the 0.3 K the MT solve added. The found value is written into the LT
    // control, where the next LT solve picks it up.
    EXPECT_NEAR(Calc->DiscSideLT().CondenserCtrl().DTsc.GetSIValue(), 2.3, 1e-9);

    Build(stTwoStageClosedIntercooler);
    // A real refrigerant is needed here, as the intercooler's effect is worked out from its
    // properties.
    Sys->Properties().Pack().SetRNumber("R134a");
    Calc->SucSideMT().EtaInterm.SetSIValue(0.5);
    Hour(3000.0, 10000.0);
    const double Expected =
        Calc->GetDTscAfterIntercooler(263.15, Calc->SucSideMT(), Calc->DiscSideMT(), 313.15, 2.0);
    // Makes sure the intercooler adds subcooling at all; otherwise the next check would also pass
    // with the plain 2 K.
    EXPECT_GT(Expected, 2.0);
    EXPECT_DOUBLE_EQ(Calc->DiscSideLT().CondenserCtrl().DTsc.GetSIValue(), Expected);
}

TEST_F(RefrigerationHour, AScheduledOffHourSolvesNothingReportsNothingAndStoresZeros)
{
    Build(stTwoOneStage);
    // An evaporative condenser works against the wet bulb, so the LT pack's standstill temperature
    // must be 16 degC and not 24 degC.
    Calc->DiscSideLT().SetCondenserType(ctEvaporative);
    // A calculated hour first, so that there is something to forget.
    Hour(3000.0, 10000.0);
    ASSERT_FALSE(Calc->Calls.empty());
    for (TvbkSystemState S : {ssScheduledOff, ssScheduledOffTamb}) {
        SCOPED_TRACE(static_cast<int>(S));
        // Hour only adds to the records, so the calls and reports of the calculated hour have to
        // go before emptiness can be checked.
        Calc->Calls.clear();
        Reported.clear();
        Hour(3000.0, 10000.0, S);
        EXPECT_TRUE(Calc->Calls.empty());
        EXPECT_TRUE(Reported.empty());
        EXPECT_EQ(Store->SystemState(), S);
        EXPECT_EQ(Store->PackState(), psNoLoad);
        EXPECT_EQ(Store->PackStateLT(), psNoLoad);
        // Every stored demand, free-cooling and ground figure of both stages must be zero, and so
        // must the weighted results, which still held the calculated hour before.
        for (double V : {Store->QeReqTot(), Store->QeReqMech(), Store->QeFree(), Store->QeGround(),
                         Store->WFreeCool(), Store->WGroundwater(), Store->QeCondLT(), Store->QeReqTotLT(),
                         Store->QeReqMechLT(), Store->QeFreeLT(), Store->QeGroundLT(), Store->WFreeCoolLT(),
                         Store->WGroundwaterLT(), Store->WeightCalc().Qe, Store->WeightCalcLT()->Qe})
            EXPECT_EQ(V, 0.0);
        // Each solver stands still at its own condenser's ambient.
        EXPECT_DOUBLE_EQ(Store->WeightCalc().TAmbCalc, 25.0 + 273.15);
        EXPECT_DOUBLE_EQ(Store->WeightCalcLT()->TAmbCalc, 16.0 + 273.15);
    }
}

TEST_F(RefrigerationHour, FreeCoolingNeverTakesTheLtHeat)
{
    Build(stTwoStageCascade);
    // Free cooling begins at 283.15 K (10 degC) and is complete at 278.15 K (5 degC). The ambient
    // of 0 degC set below is past both, so the whole of the pack's own demand can be met.
    TvbkFreeCooling& FC = Calc->DiscSideMT().FreeCooling();
    FC.FreeCooling = true;
    FC.FreeCoolType = fcContinuous;
    FC.FreeCoolOnCont.SetSIValue(283.15);
    FC.FreeCool100Cont.SetSIValue(278.15);
    AmbMT = Amb(0.0, -2.0);
    Hour(3000.0, 10000.0);
    // Only partly, although the 10000 W are met in full: the 3750 W from the LT pack remain for
    // the compressors.
    EXPECT_EQ(Store->PackState(), psFreeCoolPartly);
    EXPECT_EQ(Store->QeFree(), 10000.0);
    EXPECT_EQ(Store->QeReqMech(), 1.25 * 3000.0);
    ASSERT_EQ(Calc->Calls.size(), 2u);
    EXPECT_EQ(Calc->Calls[1].Args.QeCst, 1.25 * 3000.0);
}

// ---- common condenser -------------------------------------------------------------

TEST_F(RefrigerationHour, ASharedCondenserUnderFanControlRunsAtAmbientPlus9KThenAtFullCapacity)
{
    Build(stTwoOneStageCommon);
    TvbkCondenserCtrl& Ctrl = Calc->DiscSideMT().CondenserCtrl();
    // The user's settings are chosen to differ from what the hour puts in their place, so that a
    // control that is not put back shows at the end.
    Ctrl.TcCtrl = cmFanAllTime;
    Ctrl.TcTAmbAlpha.SetSIValue(1.3);
    Ctrl.TcTAmbBeta.SetSIValue(4.0);
    Ctrl.TcConst.SetSIValue(308.15);
    Hour(3000.0, 10000.0);

    // Two solves for the first pass and at least two for the search. The indexes used below depend
    // on it.
    ASSERT_GE(Calc->Calls.size(), 4u);
    // The first pass at ambient + 9 K, both packs on the MT control.
    EXPECT_FALSE(Calc->Calls[0].MT);
    EXPECT_EQ(Calc->Calls[0].CtrlMT, cmTAmb);
    // 25 + 9 = 34 degC. The user's own 1.3 and 4 K would give another temperature.
    EXPECT_DOUBLE_EQ(Calc->Calls[1].Args.Tc, 34.0);
    EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.Tc, 33.0);  // the LT pack's own ambient
    // Neither pack may calculate the condenser by itself, because its load is the heat of both and
    // is known only after both solves.
    EXPECT_FALSE(Calc->Calls[0].Args.CalcCondenser);
    EXPECT_FALSE(Calc->Calls[1].Args.CalcCondenser);
    // Then the search at constant temperatures.
    EXPECT_EQ(Calc->Calls.back().CtrlMT, cmCst);
    const double TcLast = Calc->Calls.back().Args.Tc;
    // The last pair of solves belongs together. If the packs ended at different temperatures, the
    // summed heat would not fit one condenser.
    EXPECT_DOUBLE_EQ(Calc->Calls[Calc->Calls.size() - 2].Args.Tc, TcLast);  // both packs at it

    // The condenser rejects both packs' heat at exactly full capacity, and
    // its figures are in all three MT records.
    const TvbkCondenser& Cond = Sys->Properties().Pack().Condenser();
    // The search stops within a tolerance, so the capacity is near 1 and not exactly 1.
    EXPECT_NEAR(Cond.Capacity(), 1.0, 0.011);
    // The stored record is checked along with the solver's three, because condenser figures
    // entered after storing would never reach it.
    const std::vector<const TvbkPackResults*> Records{&Calc->QuelvorMT().MinCalc(), &Calc->QuelvorMT().MaxCalc(),
                                                      &Calc->QuelvorMT().WeightCalc(), &Store->WeightCalc()};
    for (const TvbkPackResults* R : Records) {
        EXPECT_EQ(R->CondCap, Cond.Capacity());
        EXPECT_EQ(R->WCondFan, Cond.WFan());
        EXPECT_EQ(R->WCondPump, Cond.WPump());
        EXPECT_EQ(R->WCondTot, Cond.WCond());
    }
    EXPECT_GT(Store->WeightCalc().WCondFan, 0.0);

    // The user's control afterwards.
    EXPECT_EQ(Ctrl.TcCtrl, cmFanAllTime);
    EXPECT_DOUBLE_EQ(Ctrl.TcTAmbAlpha.GetSIValue(), 1.3);
    EXPECT_DOUBLE_EQ(Ctrl.TcTAmbBeta.GetSIValue(), 4.0);
    EXPECT_DOUBLE_EQ(Ctrl.TcConst.GetSIValue(), 308.15);
}

TEST_F(RefrigerationHour, ASharedCondenserAtConstantCondensingSearchesOnlyWhenOverloaded)
{
    Build(stTwoOneStageSubCoolCommon);
    Hour(1000.0, 4000.0);  // 6250 W at 40 degC: well within the condenser
    // One pass of both packs was enough; a search would have added further solves.
    EXPECT_EQ(Calc->Calls.size(), 2u);
    EXPECT_LT(Sys->Properties().Pack().Condenser().Capacity(), 1.0);

    // The recorded calls are cleared so that the count below is that of the overloaded hour alone.
    Calc->Calls.clear();
    Hour(10000.0, 24000.0);  // 58125 W: too much at 40 degC
    EXPECT_GT(Calc->Calls.size(), 2u);
    EXPECT_GT(Calc->Calls.back().Args.Tc, 40.0);
    EXPECT_NEAR(Sys->Properties().Pack().Condenser().Capacity(), 1.0, 0.011);
    // The search works by changing TcConst, yet the user's 40 degC must be there again although
    // the hour ended higher.
    EXPECT_DOUBLE_EQ(Calc->DiscSideMT().CondenserCtrl().TcConst.GetSIValue(), 313.15);
    EXPECT_EQ(Calc->DiscSideMT().CondenserCtrl().TcCtrl, cmCst);
}

TEST_F(RefrigerationHour, ASharedCondenserWithOnePackRunningIsCalculatedForThatPack)
{
    Build(stTwoOneStageCommon);
    // An independent condenser of the same design.
    TvbkCondenser Ref;
    // Takes its design from the same discharge side but is not touched by the hour, so its figures
    // are an independent check.
    Calc->DiscSideMT().DesignToCond(Ref, false);
    struct Row {
        double QeReqLT, QeReqMT;
    };
    // Both packs, the MT pack alone and the LT pack alone, on one calculator. Condenser figures
    // left from the row before would miss the reference of the next.
    for (const Row& R : {Row{6000.0, 16000.0}, Row{0.0, 4000.0}, Row{2000.0, 0.0}}) {
        SCOPED_TRACE(::testing::Message() << R.QeReqLT << " " << R.QeReqMT);
        Hour(R.QeReqLT, R.QeReqMT);
        // The heat of whichever packs run: 27500 W, 5000 W and 2500 W for the three rows.
        const double Qc = 1.25 * (R.QeReqLT + R.QeReqMT);
        const TvbkCondenser& Cond = Sys->Properties().Pack().Condenser();
        // Recalculated at the temperature of the last solve and at the MT ambient, even when only
        // the LT pack runs: the shared condenser stands on the MT side.
        Ref.CalcCondenser(Calc->Calls.back().Args.Tc, Qc, AmbMT, true);
        EXPECT_NEAR(Store->WeightCalc().CondCap, Ref.Capacity(), 1e-12);
        EXPECT_NEAR(Store->WeightCalc().WCondFan, Ref.WFan(), 1e-9);
        EXPECT_EQ(Store->WeightCalc().CondCap, Cond.Capacity());
        EXPECT_GT(Store->WeightCalc().CondCap, 0.0);
    }
}

TEST_F(RefrigerationHour, ASharedCondenserTooSmallEverywhereRunsAtTheHighestTemperature)
{
    Build(stTwoOneStageCommon);
    // Its critical temperature is about 101 degC, so condensing at 80 degC is still below it.
    Sys->Properties().Pack().SetRNumber("R134a");
    // The packs reject 1.25 * 130000 = 162500 W into a condenser sized for 20000 W at 10 K, more
    // than it can take at any temperature searched.
    Hour(30000.0, 100000.0);
    EXPECT_DOUBLE_EQ(Calc->Calls.back().Args.Tc, 353.15 - 273.15);
    EXPECT_NEAR(Sys->Properties().Pack().Condenser().Capacity(), 1.0, 1e-9);
    ASSERT_EQ(Reported.size(), 2u);
    // Both packs run at the shared temperature, so both reports carry the warning, unlike the
    // liquid-settling case, where only the MT report does.
    EXPECT_TRUE(Reported[0].Warnings.Contains(wTcNotFound));
    EXPECT_TRUE(Reported[1].Warnings.Contains(wTcNotFound));
}

TEST_F(RefrigerationHour, ASharedCondenserKeepsTheUsersControlAfterAnOffHourAndAFailure)
{
    Build(stTwoOneStageCommon);
    TvbkCondenserCtrl& Ctrl = Calc->DiscSideMT().CondenserCtrl();
    Ctrl.TcCtrl = cmOptIntermT;
    Ctrl.TcTAmbAlpha.SetSIValue(1.1);
    Ctrl.TcTAmbBeta.SetSIValue(6.0);
    Ctrl.TcConst.SetSIValue(311.15);
    // Called after each way an hour can end: switched off, thrown out of, and finished after a
    // failed search.
    auto Check = [&] {
        EXPECT_EQ(Ctrl.TcCtrl, cmOptIntermT);
        EXPECT_DOUBLE_EQ(Ctrl.TcTAmbAlpha.GetSIValue(), 1.1);
        EXPECT_DOUBLE_EQ(Ctrl.TcTAmbBeta.GetSIValue(), 6.0);
        EXPECT_DOUBLE_EQ(Ctrl.TcConst.GetSIValue(), 311.15);
    };
    Hour(3000.0, 10000.0, ssScheduledOff);
    Check();
    // A solver that fails in the first pass: the hour ends with it.
    for (std::size_t Failing : {1u, 2u}) {
        SCOPED_TRACE(Failing);
        // The failing number counts recorded calls, so they have to start from zero for each hour.
        Calc->Calls.clear();
        // 1 is the LT solve and 2 the MT solve of the first pass. In both cases the temporary
        // control is already in place.
        Calc->ThrowOnCall = Failing;
        // The exception reaches the caller, so putting the control back must not depend on the
        // hour running to its end.
        EXPECT_THROW(Hour(3000.0, 10000.0), std::runtime_error);
        Check();
    }
    // A failure inside the search ends the search only: the hour is
    // calculated at the highest temperature and reported.
    Calc->Calls.clear();
    // The first pass takes solves 1 and 2, so the fifth falls into the search. The later solves
    // work again, which lets the hour finish.
    Calc->ThrowOnCall = 5;
    Reported.clear();
    EXPECT_NO_THROW(Hour(3000.0, 10000.0));
    Check();
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_TRUE(Reported[1].Warnings.Contains(wTcNotFound));
}

// ---- construction -----------------------------------------------------------------

TEST(RefrigerationHourConstruction, SetsTheStageOptionsOfTheSystemType)
{
    // The expected state after construction for each type. LTDTscZero and LTCtrlCst say whether
    // the constructor overrides the LT subcooling and control; where they are false, the values
    // set beforehand must survive.
    struct Row {
        TvbkSystemType Type;
        bool LTBooster;
        bool ForceSuperheatMT;
        bool LTDTscZero;
        bool LTCtrlCst;
        bool FloodedMT;
        TIntermediateLoad Load;
    };
    using IL = TIntermediateLoad;
    // Both stages flooded before construction; LT control cmTAmb, LT subcooling 3 K.
    const Row Rows[] = {
        {stOneStage, false, false, false, false, true, IL::None},
        {stTwoOneStage, false, false, false, false, true, IL::None},
        {stTwoStageCascade, false, false, false, true, true, IL::None},
        {stTwoStageCascadeCO2, false, false, false, true, true, IL::None},
        {stTwoStageOpenIntercooler, true, true, true, true, true, IL::None},
        {stTwoStageClosedIntercooler, true, true, false, true, true, IL::None},
        {stTwoStageLiquidInjection, true, true, true, true, false, IL::None},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(static_cast<int>(R.Type));
        auto Sys = MakeSystem(R.Type);
        // Both stages are made flooded so that a type which overrides this can be seen to do so;
        // in the table only the liquid injection does, for the MT stage.
        Sys->Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
        Sys->LTProperties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
        Sys->Properties().Pack().SetIsHeatPump(true);
        // Set to the opposite of what is expected, so a constructor that leaves the flag alone
        // fails.
        Sys->LTProperties().Pack().SetBooster(!R.LTBooster);
        TvbkCondenserCtrl& LTCtrl = Sys->LTProperties().DischargeSide().CondenserCtrl();
        LTCtrl.TcCtrl = cmTAmb;
        LTCtrl.DTsc.SetSIValue(3.0);
        Sys->Properties().SuctionSide().Secondary = true;
        TSystemTwoStageTransRefrigeration Calc(Sys.get());
        const bool TwoStage = TwoStageSystemTypes.Contains(R.Type);
        // For the other types the flag is not checked, since they have no LT stage discharging
        // into the MT pack.
        if (TwoStage) {
            EXPECT_EQ(Sys->LTProperties().Pack().Booster(), R.LTBooster);
        }
        EXPECT_EQ(Calc.ForceSuctionSuperheatMT, R.ForceSuperheatMT);
        EXPECT_DOUBLE_EQ(LTCtrl.DTsc.GetSIValue(), R.LTDTscZero ? 0.0 : 3.0);
        EXPECT_EQ(LTCtrl.TcCtrl, R.LTCtrlCst ? cmCst : cmTAmb);
        EXPECT_EQ(Calc.FloodedMT, R.FloodedMT);
        EXPECT_TRUE(Calc.FloodedLT);
        EXPECT_EQ(Calc.IntermediateLoad, R.Load);
        EXPECT_FALSE(Sys->Properties().Pack().IsHeatPump());
        EXPECT_TRUE(Sys->LTProperties().Pack().IgnoreTranscritical());
        // Pumps: the flooded stage's refrigerant pump, the secondary pump
        // of the indirect MT stage (the CO2 pump of the CO2 cascade).
        EXPECT_EQ(Calc.RefPumpPowLT, &Sys->LTProperties().SuctionSide().RefPumpPower);
        // (the pump stays with a stage whose flooding the type overrides)
        EXPECT_EQ(Calc.RefPumpPowMT, &Sys->Properties().SuctionSide().RefPumpPower);
        EXPECT_EQ(Calc.SecPumpPowMT, R.Type == stTwoStageCascadeCO2 ? &Sys->Properties().SuctionSide().CO2PumpPower
                                                                     : &Sys->Properties().SuctionSide().SecPumpPower);
        // Secondary was switched on for the MT stage only, and a stage without a secondary circuit
        // has no pump to point to.
        EXPECT_EQ(Calc.SecPumpPowLT, nullptr);
        // The gas-cooler fields stay 0 for subcritical systems.
        EXPECT_EQ(Calc.TInterm, 0.0);
        EXPECT_EQ(Calc.T_tc_min, 0.0);
    }
}

TEST(RefrigerationHourConstruction, PushesTheDesignsIntoThePackModels)
{
    auto Sys = MakeSystem(stTwoOneStage);
    // The stages get different types, so designs pushed into the wrong pack model are noticed.
    Sys->Properties().DischargeSide().SetCondenserType(ctEvaporative);
    Sys->LTProperties().DischargeSide().SetCondenserType(ctDryCooler);
    Sys->Properties().SuctionSide().EvaporatorType = etGroundEvaporator;
    Sys->LTProperties().SuctionSide().EvaporatorType = etCascade;
    TSystemTwoStageTransRefrigeration Calc(Sys.get());
    EXPECT_EQ(Sys->Properties().Pack().Condenser().CondenserType(), ctEvaporative);
    EXPECT_EQ(Sys->LTProperties().Pack().Condenser().CondenserType(), ctDryCooler);
    EXPECT_EQ(Sys->Properties().Pack().Evaporator().EvaporatorType(), etGroundEvaporator);
    EXPECT_EQ(Sys->LTProperties().Pack().Evaporator().EvaporatorType(), etCascade);

    // A shared condenser leaves the LT pack's own condenser alone.
    auto Common = MakeSystem(stTwoOneStageCommon);
    Common->LTProperties().DischargeSide().SetCondenserType(ctDryCooler);
    TSystemTwoStageTransRefrigeration CalcCommon(Common.get());
    // Air-cooled is what the model had before: the dry cooler chosen on the LT discharge side is
    // not passed on when the MT condenser serves both packs.
    EXPECT_EQ(Common->LTProperties().Pack().Condenser().CondenserType(), ctAirCooled);
}

// ---- LT mass-flow share -----------------------------------------------------------

TEST(RefrigerationLtShare, IsTheLtFlowInTheFlowThroughTheMtSuction)
{
    auto Sys = MakeSystem(stTwoStageOpenIntercooler);
    Sys->Properties().Pack().SetRNumber("R404A");
    TSystemTwoStageTransRefrigeration Calc(Sys.get());
    TvbkSuctionSide& Suc = Calc.SucSideMT();
    // Of the 10 K in total 4 K are gained outside the evaporator, which leaves 6 K of useful
    // superheat. The expected vapour enthalpy below is taken at that point.
    Suc.DTshTot.SetSIValue(10.0);
    Suc.DTshNonUse.SetSIValue(4.0);
    TvbkPackResults LT;
    LT.mDotComp = 0.02;
    const double TeMTK = 263.15;

    TRefrigerantWrapper R;
    R.SetRNumber("R404A");
    struct Row {
        double QeReq, TInterm;
    };
    // The second row has a receiver temperature above the evaporation. The last two sit at the
    // edge: at 0 W the share is 0.02 / 0.02 = 1, and at -0.1 W the formula still applies and gives
    // slightly more than 1.
    for (const Row& C : {Row{10000.0, 0.0}, Row{10000.0, 268.15}, Row{0.0, 0.0}, Row{-0.1, 0.0}}) {
        // The liquid comes at the higher of the two temperatures. An intermediate temperature of 0
        // K stands for none and falls back to the evaporation.
        const double hLiq = R.HBubT(std::max(TeMTK, C.TInterm), -1.0);
        // 269.15 K at the dew pressure for 263.15 K, the state in which the gas leaves the
        // evaporator.
        const double hVap = R.HTP(TeMTK + 6.0, R.PDewT(TeMTK), 1, -1.0);
        const double Expected = 0.02 / (0.02 + C.QeReq / (hVap - hLiq));
        EXPECT_NEAR(Calc.GetLtMassFlowShare(TeMTK, C.QeReq, Suc, C.TInterm, LT), Expected, 1e-12) << C.QeReq;
    }
    // The vapour is taken at the evaporating pressure: a realistic MT flow.
    const double Share = Calc.GetLtMassFlowShare(TeMTK, 10000.0, Suc, 0.0, LT);
    // With 0.02 kg/s from the LT pack, a share between 0.2 and 0.5 means an MT flow between 0.08
    // and 0.02 kg/s.
    EXPECT_GT(Share, 0.2);
    EXPECT_LT(Share, 0.5);
    // A demand below -0.1 W asks for the whole pack.
    EXPECT_EQ(Calc.GetLtMassFlowShare(TeMTK, -0.11, Suc, 0.0, LT), 1.0);
    EXPECT_EQ(Calc.GetLtMassFlowShare(TeMTK, -1.0, Suc, 0.0, LT), 1.0);
}

// ---- transcritical hours --------------------------------------------------------------

TEST_F(RefrigerationHour, ABoosterHourHandsTheLtDischargeToTheTranscriticalPack)
{
    Build(stTwoStageTrans);
    Hour(3000.0, 10000.0);
    // One LT solve and one transcritical solve: the receiver temperature is fixed beforehand, so
    // nothing has to be repeated.
    ASSERT_EQ(Calc->Calls.size(), 1u);
    ASSERT_EQ(Calc->TransCalls.size(), 1u);
    const TSubcriticalSolveArgs& LT = Calc->Calls[0].Args;
    EXPECT_FALSE(Calc->Calls[0].MT);
    // The LT pack discharges at the receiver, its liquid from the receiver.
    const double Ti = Sys->Properties().SuctionSide().TReceiverCst.GetSIValue();
    EXPECT_DOUBLE_EQ(Calc->TInterm, Ti);
    EXPECT_DOUBLE_EQ(LT.Tc, Ti - 273.15);
    // The gas goes to the MT suction, so its saturation is the MT evaporation of -10 degC, while
    // Tc and the liquid are at the receiver temperature.
    EXPECT_DOUBLE_EQ(LT.TdSat, -10.0);
    EXPECT_DOUBLE_EQ(LT.TbLiq, Ti - 273.15);
    const TTranscriticalSolveArgs& MT = Calc->TransCalls[0].Args;
    EXPECT_EQ(Calc->TransCalls[0].Mode, TTranscriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc);
    // 10000 W of its own and 3750 W from the LT pack.
    EXPECT_EQ(MT.QeCst, 10000.0 + 1.25 * 3000.0);
    EXPECT_EQ(MT.hDiscLT, 450000.0);  // the booster's LT discharge
    EXPECT_GT(MT.ltLoadPercent, 0.0);
    EXPECT_LT(MT.ltLoadPercent, 1.0);
    EXPECT_DOUBLE_EQ(MT.Te, -10.0);
    EXPECT_FALSE(MT.Ejector);
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_EQ(Reported[1].Warnings, TWarnings{wOutOfEnvelope});
    EXPECT_EQ(Store->WeightCalc().Qe, 10000.0 + 1.25 * 3000.0);
}

TEST_F(RefrigerationHour, TheTwoStageEjectorSystemRunsAtLeastTwoPasses)
{
    struct Row {
        const char* Name;
        std::function<double(int)> Extra;
        int Passes;
        bool Unsettled;
    };
    // Steady heat still needs a second pass, as the first one had to guess the receiver
    // temperature. With 3000 W more on each pass, from 3750 W to 6750 W and on, it never settles
    // and ends at the fifth pass.
    const Row Rows[] = {
        {"steady LT heat", [](int) { return 0.0; }, 2, false},
        {"LT heat that keeps moving", [](int n) { return 3000.0 * n; }, 5, true},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Build(stTwoStageTransEjector);
        Calc->LTQcExtra = R.Extra;
        Hour(3000.0, 10000.0);
        EXPECT_EQ(static_cast<int>(Calc->TransCalls.size()), R.Passes);
        EXPECT_EQ(static_cast<int>(Calc->Calls.size()), R.Passes);
        // The first pass starts 3 K above the MT evaporation.
        EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.Tc, -7.0);
        EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.TdSat, -7.0);
        EXPECT_DOUBLE_EQ(Calc->Calls[0].Args.TbLiq, -7.0);
        EXPECT_TRUE(Calc->TransCalls[0].Args.Ejector);
        ASSERT_EQ(Reported.size(), 2u);
        // An ejector system has its own warning for this; wTcNotFound stays for the condensing
        // temperature.
        EXPECT_EQ(Reported[1].Warnings.Contains(wEjectorTLigNotSolved), R.Unsettled);
        EXPECT_FALSE(Reported[1].Warnings.Contains(wTcNotFound));
    }
}

TEST_F(RefrigerationHour, TheEjectorsLiftDecidesWhereTheLtPackDischarges)
{
    // One lift on either side of the 150000 Pa set as EjectorPmin below.
    for (double Lift : {200000.0, 100000.0}) {
        SCOPED_TRACE(Lift);
        Build(stTwoStageTransEjector);
        Calc->SucSideMT().EjectorPmin.SetSIValue(150000.0);
        Calc->TransPLift = Lift;
        // Noted before the hour, since a sufficient lift overwrites it.
        const double TiStart = Calc->TInterm;
        Hour(3000.0, 10000.0);
        ASSERT_GE(Calc->Calls.size(), 2u);
        const TSubcriticalSolveArgs& Second = Calc->Calls[1].Args;
        // 268.15 K, the receiver temperature the first MT solve left behind, is -5 degC. The
        // liquid comes from the receiver whether or not the lift suffices.
        EXPECT_DOUBLE_EQ(Second.Tc, 268.15 - 273.15);
        EXPECT_DOUBLE_EQ(Second.TbLiq, 268.15 - 273.15);
        // With enough lift the LT gas is discharged to the receiver, and its temperature becomes
        // the new TInterm. Otherwise the gas goes to the MT suction at -10 degC and TInterm keeps
        // its starting value.
        if (Lift > 150000.0) {
            EXPECT_DOUBLE_EQ(Second.TdSat, 268.15 - 273.15);
            EXPECT_DOUBLE_EQ(Calc->TInterm, 268.15);
        } else {
            EXPECT_DOUBLE_EQ(Second.TdSat, -10.0);
            EXPECT_DOUBLE_EQ(Calc->TInterm, TiStart);
        }
    }
}

TEST_F(RefrigerationHour, AnEjectorHourWithoutLtDemandRunsOnce)
{
    Build(stTwoStageTransEjector);
    Hour(0.0, 10000.0);
    // The minimum of two passes serves the coupling to the LT pack and falls away with its demand.
    EXPECT_EQ(Calc->TransCalls.size(), 1u);
    EXPECT_TRUE(Calc->Calls.empty());
}

TEST(RefrigerationHourConstruction, TranscriticalSystemsCopyTheirGasCoolerControl)
{
    auto Sys = MakeSystem(stTwoStageTransEjectorParallel);
    Sys->Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
    TvbkGasCoolerCtrl& G = Sys->Properties().DischargeSide().GasCoolerCtrl();
    // Each setting gets a number of its own, so two fields copied crosswise cannot go unnoticed.
    G.T_tc_min.SetSIValue(284.15);
    G.T_sc_max.SetSIValue(299.15);
    G.TcMin.SetSIValue(281.15);
    G.TcTAmbBeta.SetSIValue(3.5);
    G.DTsc.SetSIValue(1.5);
    G.DTgco_trans.SetSIValue(2.5);
    G.PMaxGasCooler.SetSIValue(12e6);
    G.PMaxReceiver.SetSIValue(4e6);
    // Of the two controls only the second fixes its temperature from the ambient alone, which is
    // why TcKnownSc is expected false and TgoKnownTc true.
    G.TcCtrlSc = cmFanWithComp;
    G.TgoCtrlTc = cmTAmb;
    G.PolyParams = {1, 2, 3, 4, 5, 6, 7};
    Sys->Properties().SuctionSide().TReceiverCst.SetSIValue(270.15);
    TSystemTwoStageTransRefrigeration Calc(Sys.get());
    EXPECT_EQ(Calc.TInterm, 270.15);
    EXPECT_EQ(Calc.T_tc_min, 284.15);
    EXPECT_EQ(Calc.T_sc_max, 299.15);
    // The minimum and the ambient difference change names on the way: TcMin becomes T_sc_min and
    // TcTAmbBeta becomes DT_cond_sc.
    EXPECT_EQ(Calc.T_sc_min, 281.15);
    EXPECT_EQ(Calc.DT_cond_sc, 3.5);
    EXPECT_EQ(Calc.DT_sc, 1.5);
    EXPECT_EQ(Calc.DTgco_trans, 2.5);
    // Not set above, so it is compared with whatever the control holds by default.
    EXPECT_EQ(Calc.TC_factor_1, G.TC_factor_1.GetSIValue());
    EXPECT_EQ(Calc.PMaxGasCooler, 12e6);
    EXPECT_EQ(Calc.PMaxReceiver, 4e6);
    EXPECT_FALSE(Calc.TcKnownSc);
    EXPECT_TRUE(Calc.TgoKnownTc);
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(Calc.PolyParams, (TTransPolyParams{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Calc.IntermediateLoad, TIntermediateLoad::Parallel);
    EXPECT_FALSE(Calc.FloodedMT);  // ejector and parallel systems
    // A transcritical system must get the solver class for it on the MT side; the subcritical one
    // would make this cast null.
    EXPECT_NE(dynamic_cast<TvbkCompressorQuelvorTrans*>(&Calc.QuelvorMT()), nullptr);
    EXPECT_TRUE(Sys->LTProperties().Pack().Booster());
    EXPECT_EQ(Sys->Properties().Pack().Ejector().EjectorType(), Sys->Properties().SuctionSide().EjectorType);

    // The open intercooler: LT subcooling 0.
    auto Oi = MakeSystem(stTwoStageTransOpenIntercooler);
    // Not zero, so that the override to 0 can be seen.
    Oi->LTProperties().DischargeSide().CondenserCtrl().DTsc.SetSIValue(3.0);
    TSystemTwoStageTransRefrigeration CalcOi(Oi.get());
    EXPECT_EQ(Oi->LTProperties().DischargeSide().CondenserCtrl().DTsc.GetSIValue(), 0.0);
    // Here it differs from the subcritical open intercooler, for which the table of stage options
    // expects the flag to be set.
    EXPECT_FALSE(CalcOi.ForceSuctionSuperheatMT);
}
