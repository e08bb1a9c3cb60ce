// The subcritical solver mode a pack is solved in and the arguments it is
// handed, seen through the recording calculator.
#include "SystemCalculatorFixture.h"

#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"

#include <cmath>

using namespace calctest;

namespace {

// A one-stage R404A system: Te -10 degC, superheat 8 K of which 3 K
// useless, constant condensing at 40 degC, desuperheater 0.
class SubcriticalChoice : public ::testing::Test {
protected:
    void SetUp() override { Build(stOneStage); }

    void Build(TvbkSystemType Type)
    {
        Sys = MakeSystem(Type);
        Calc = std::make_unique<TRecordingRefrigeration>(Sys.get());
        Quelvor = Calc->CreateQuelvor(Sys->Properties());
        TvbkSuctionSide& Suc = Calc->SucSideMT();
        Suc.DTshTot.SetSIValue(8.0);
        Suc.DTshNonUse.SetSIValue(3.0);
        Suc.DTshLiqInj.SetSIValue(6.0);
        Suc.DTshIhx.SetSIValue(1.5);
        Suc.EtaT.SetSIValue(0.3);
        Suc.EtaSucAccum.SetSIValue(0.4);
        Suc.TSupply.SetSIValue(273.15 - 2.0);
        Suc.AirEvaporatorDesign().QNom().SetSIValue(10000.0);
        Suc.AirEvaporatorDesign().DTNom().SetSIValue(8.0);
        Suc.SpeedCtrlEvapFanPump = false;
        TvbkDischargeSide& Disc = Calc->DiscSideMT();
        Disc.CondenserCtrl().TcCtrl = cmCst;
        Disc.CondenserCtrl().DTsc.SetSIValue(2.0);
        Disc.DtDesup.SetSIValue(0.0);
        Calc->SubcriticalCalls.clear();
    }

    struct TOptions {
        bool Flooded = false;
        bool ForceSuctionSuperheat = false;
        bool TcKnown = true;
        bool FullCompCap = false;
        double QeTot = 5000.0;
        double TdSatVal = 0.0;
        double TbLiqAccum = 0.0;
    };

    const TSubcriticalCall& Run(const TOptions& O)
    {
        Calc->SubcriticalCalls.clear();
        TWarnings W;
        W.Include(wPackOnOff);
        Calc->Answer = TWarnings{wFlashGas};
        Calc->CalculateSubcritical(*Quelvor, Sys->Properties().Pack(), Calc->SucSideMT(), Calc->DiscSideMT(),
                                   263.15, 293.15, 313.15, 400.0, O.Flooded, O.ForceSuctionSuperheat, O.TcKnown,
                                   true, false, false, O.FullCompCap, 11.0, 22.0, 0.25, Amb(25.0, 18.0), W, O.QeTot,
                                   O.TdSatVal, O.TbLiqAccum);
        EXPECT_EQ(W, TWarnings{wFlashGas});  // the solver's flags replace the old ones
        EXPECT_EQ(Calc->SubcriticalCalls.size(), 1u);
        return Calc->SubcriticalCalls.back();
    }

    std::unique_ptr<TvbkPackSystem> Sys;
    std::unique_ptr<TRecordingRefrigeration> Calc;
    std::unique_ptr<TvbkCompressorQuelvor> Quelvor;
};

}  // namespace

TEST_F(SubcriticalChoice, ModeFollowsWhatIsKnown)
{
    struct Row {
        bool TeKnown, TcKnown, FullCompCap;
        TSubcriticalSolveMode Mode;
    };
    using M = TSubcriticalSolveMode;
    const Row Rows[] = {
        {true, false, false, M::Find_CompCap_Tc_Given_Qe_Te_CondCap},
        {true, false, true, M::Find_CompCap_Tc_Given_Qe_Te_CondCap},
        {true, true, true, M::Find_Qe_CondCap_Given_Te_Tc_CompCap},
        {true, true, false, M::Find_CompCap_CondCap_Given_Qe_Te_Tc},
        {false, true, false, M::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc},
        {false, true, true, M::Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc},
        {false, false, false, M::Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap},
        {false, false, true, M::Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(::testing::Message() << R.TeKnown << R.TcKnown << R.FullCompCap);
        Calc->SubcriticalCalls.clear();
        Calc->SucSideMT().TeKnown = R.TeKnown;
        TOptions O;
        O.TcKnown = R.TcKnown;
        O.FullCompCap = R.FullCompCap;
        const TSubcriticalCall& C = Run(O);
        EXPECT_EQ(C.Mode, R.Mode);
        const TSubcriticalSolveArgs& A = C.Args;
        EXPECT_EQ(A.Pack, &Sys->Properties().Pack());
        EXPECT_DOUBLE_EQ(A.Te, -10.0);
        EXPECT_DOUBLE_EQ(A.TSec, -2.0);
        EXPECT_DOUBLE_EQ(A.TcMin, 20.0);
        EXPECT_DOUBLE_EQ(A.DTsh, 5.0);
        EXPECT_DOUBLE_EQ(A.DTshNonUse, 3.0);
        EXPECT_EQ(A.DTshSuction, -999.0);
        EXPECT_DOUBLE_EQ(A.EtaT, 0.3);
        EXPECT_EQ(A.EtaSucAccum, 0.0);  // only for open-intercooler transcritical systems
        EXPECT_EQ(A.QeCst, 5000.0);
        EXPECT_EQ(A.Volt, 400.0);
        EXPECT_EQ(A.QsubcCommonLiq, 11.0);
        EXPECT_EQ(A.hDiscLT, 22.0);
        EXPECT_EQ(A.ltLoadPercent, 0.25);
        EXPECT_EQ(A.CondAmb.Tdry, 25.0);
        EXPECT_TRUE(A.CalcCondenser);
        // No speed control: the nominal UA.
        EXPECT_DOUBLE_EQ(A.UAEvap, 10000.0 / 8.0);
        if (R.TeKnown) {
            EXPECT_DOUBLE_EQ(A.DTshIhx, 1.5);
            EXPECT_TRUE(A.CalcQDesup);  // a desuperheater difference below 0.1 K
        } else {
            EXPECT_EQ(A.DTshIhx, 0.0);
            EXPECT_EQ(A.DTrefDesup, 0.0);
            EXPECT_FALSE(A.CalcQDesup);
        }
    }
}

TEST_F(SubcriticalChoice, CondensingSideComesFromTheDischargeSide)
{
    // Tc, subcooling and heat-recovery end as the discharge side gives them.
    double Tc = 40.0, DTsc = 0.0, TEndHR = 0.0;
    Calc->DiscSideMT().GetTc(Amb(25.0, 18.0), 40.0, 20.0, false, false, false, Tc, DTsc, TEndHR);
    const TSubcriticalSolveArgs A = Run({}).Args;
    EXPECT_DOUBLE_EQ(A.Tc, Tc);
    EXPECT_DOUBLE_EQ(A.DTsc, DTsc);
    EXPECT_DOUBLE_EQ(A.TEndHR, TEndHR);
    EXPECT_DOUBLE_EQ(A.DTsc, 2.0);
    // TdSatVal 0 and TbLiqAccum up to 1 K are not given.
    EXPECT_DOUBLE_EQ(A.TdSat, Tc);
    EXPECT_DOUBLE_EQ(A.TbLiq, Tc);
    TOptions O;
    O.TbLiqAccum = 0.5;
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, Tc);
    O.TdSatVal = 268.15;
    O.TbLiqAccum = 1.0;
    EXPECT_DOUBLE_EQ(Run(O).Args.TdSat, -5.0);
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, -5.0);  // falls back to TdSat
    O.TbLiqAccum = 278.15;
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, 5.0);
    // A desuperheater of 0.1 K or more is not calculated.
    Calc->DiscSideMT().DtDesup.SetSIValue(0.1);
    EXPECT_FALSE(Run({}).Args.CalcQDesup);
    EXPECT_DOUBLE_EQ(Run({}).Args.DTrefDesup, 0.1);
}

TEST_F(SubcriticalChoice, SpeedControlledEvaporatorLowersItsUaWithTheLoad)
{
    Calc->SucSideMT().SpeedCtrlEvapFanPump = true;
    const double UANom = 10000.0 / 8.0;
    struct Row {
        double QeTot, Factor;
    };
    const Row Rows[] = {
        {0.0, std::pow(0.3, 0.8)},  // not 0.05: the floor is 0.3^n
        {-500.0, std::pow(0.3, 0.8)},
        {2000.0, std::max(std::pow(0.2, 0.8) * 0.95 + 0.05, std::pow(0.3, 0.8))},
        {5000.0, std::pow(0.5, 0.8) * 0.95 + 0.05},
        {10000.0, 1.0},
        {15000.0, 1.0},
    };
    for (const Row& R : Rows) {
        TOptions O;
        O.QeTot = R.QeTot;
        EXPECT_NEAR(Run(O).Args.UAEvap, R.Factor * UANom, 1e-9) << R.QeTot;
    }
    EXPECT_NEAR(std::pow(0.3, 0.8), 0.3817, 1e-4);
    // The exponent is the standard value's.
    SetStandardDimValue(14, 1.0);
    TOptions O;
    O.QeTot = 5000.0;
    EXPECT_NEAR(Run(O).Args.UAEvap, (0.5 * 0.95 + 0.05) * UANom, 1e-9);
    // No nominal temperature difference: no UA.
    Calc->SucSideMT().AirEvaporatorDesign().DTNom().SetSIValue(0.0);
    EXPECT_EQ(Run(O).Args.UAEvap, 0.0);
}

TEST_F(SubcriticalChoice, SuperheatsOfFloodedForcedAndLiquidInjectionPacks)
{
    TOptions O;
    O.Flooded = true;
    TSubcriticalSolveArgs A = Run(O).Args;
    EXPECT_EQ(A.DTsh, 0.0);
    EXPECT_EQ(A.DTshNonUse, 0.0);

    O = {};
    O.ForceSuctionSuperheat = true;
    A = Run(O).Args;
    EXPECT_EQ(A.DTshSuction, 0.0);
    EXPECT_DOUBLE_EQ(A.DTshNonUse, 3.0);

    // A low stage's suction superheat is never forced.
    A = {};
    {
        TvbkSuctionSide& LT = Calc->SucSideLT();
        TWarnings W;
        Calc->CalculateSubcritical(*Quelvor, Sys->Properties().Pack(), LT, Calc->DiscSideMT(), 243.15, 293.15,
                                   313.15, 400.0, false, true, true, true, false, false, false, 0.0, 0.0, 0.0,
                                   Amb(25.0, 18.0), W, 1000.0, 0.0, 0.0);
        EXPECT_EQ(Calc->SubcriticalCalls.back().Args.DTshSuction, -999.0);
    }

    Build(stTwoStageLiquidInjection);
    A = Run(O).Args;
    EXPECT_DOUBLE_EQ(A.DTshSuction, 6.0);
    EXPECT_EQ(A.DTshNonUse, 0.0);
    EXPECT_DOUBLE_EQ(A.DTsh, 5.0);
}

TEST_F(SubcriticalChoice, SuctionAccumulatorOnlyInOpenIntercoolerTranscriticalSystems)
{
    for (TvbkSystemType T : {stTwoStageTransOpenIntercooler, stTwoStageTransOpenIntercoolerParallel}) {
        Build(T);
        EXPECT_DOUBLE_EQ(Run({}).Args.EtaSucAccum, 0.4) << T;
        TOptions O;
        O.Flooded = true;
        EXPECT_EQ(Run(O).Args.EtaSucAccum, 0.0) << T;
    }
    Build(stTwoStageTrans);
    EXPECT_EQ(Run({}).Args.EtaSucAccum, 0.0);
}

TEST_F(SubcriticalChoice, SubcoolingIsForcedForIntercoolerInjectionAndCascadeSystems)
{
    // The LT pack of a two-stage system is subcooled only when forced.
    for (TvbkSystemType T : {stTwoStageOpenIntercooler, stTwoStageClosedIntercooler, stTwoStageLiquidInjection,
                             stTwoStageCascade, stTwoStageCascadeCO2}) {
        Build(T);
        TWarnings W;
        Calc->CalculateSubcritical(*Quelvor, Sys->Properties().Pack(), Calc->SucSideMT(), Calc->DiscSideMT(),
                                   263.15, 0.0, 313.15, 400.0, false, false, true, false, true, false, false, 0.0,
                                   0.0, 0.0, Amb(25.0, 18.0), W, 1000.0, 0.0, 0.0);
        const bool Forced = T != stTwoStageOpenIntercooler;
        double Tc = 40.0, DTsc = 0.0, TEndHR = 0.0;
        Calc->DiscSideMT().GetTc(Amb(25.0, 18.0), 40.0, -273.15, true, false, Forced, Tc, DTsc, TEndHR);
        EXPECT_DOUBLE_EQ(Calc->SubcriticalCalls.back().Args.DTsc, DTsc) << T;
        EXPECT_EQ(DTsc > 0.0, Forced) << T;
    }
}
