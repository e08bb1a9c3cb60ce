// The subcritical solver mode a pack is solved in and the arguments it is
// handed, seen through the recording calculator.
#include "SystemCalculatorFixture.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.Model.h"

#include <cmath>

using namespace calctest;

namespace {

// A one-stage R404A system: Te -10 degC, superheat 8 K of which 3 K
// useless, constant condensing at 40 degC, desuperheater 0.
class SubcriticalChoice : public ::testing::Test {
protected:
    // Tests that need another system type call Build again. This replaces the system, the
    // calculator and the quelvor together, so references taken from the earlier ones must not be
    // used afterwards.
    void SetUp() override { Build(stOneStage); }

    void Build(TvbkSystemType Type)
    {
        Sys = MakeSystem(Type);
        Calc = std::make_unique<TRecordingRefrigeration>(Sys.get());
        Quelvor = Calc->CreateQuelvor(Sys->Properties());
        TvbkSuctionSide& Suc = Calc->SucSideMT();
        // The solver is handed the useful part of the superheat, total less useless: 8 - 3 = 5 K.
        Suc.DTshTot.SetSIValue(8.0);
        Suc.DTshNonUse.SetSIValue(3.0);
        // This value differs from the other superheats, so it can be recognised when it turns up
        // as DTshSuction for a liquid-injection system.
        Suc.DTshLiqInj.SetSIValue(6.0);
        Suc.DTshIhx.SetSIValue(1.5);
        Suc.EtaT.SetSIValue(0.3);
        // Non-zero on purpose: a 0 in the recorded arguments then shows that the value was
        // dropped, not that it was never set.
        Suc.EtaSucAccum.SetSIValue(0.4);
        // Reaches the solver as TSec, converted to -2 degC.
        Suc.TSupply.SetSIValue(273.15 - 2.0);
        // With the 8 K below, the nominal UA is 10000 / 8 = 1250 W/K.
        Suc.AirEvaporatorDesign().QNom().SetSIValue(10000.0);
        Suc.AirEvaporatorDesign().DTNom().SetSIValue(8.0);
        Suc.SpeedCtrlEvapFanPump = false;
        TvbkDischargeSide& Disc = Calc->DiscSideMT();
        Disc.CondenserCtrl().TcCtrl = cmCst;
        Disc.CondenserCtrl().DTsc.SetSIValue(2.0);
        Disc.DtDesup.SetSIValue(0.0);
        Calc->SubcriticalCalls.clear();
    }

    // The inputs that the tests vary; Run fixes the rest. QeTot defaults to half the nominal
    // evaporator load, and 0 for TdSatVal or TbLiqAccum means that the value is not given.
    struct TOptions {
        bool Flooded = false;
        bool ForceSuctionSuperheat = false;
        bool TcKnown = true;
        bool FullCompCap = false;
        double QeTot = 5000.0;
        double TdSatVal = 0.0;
        double TbLiqAccum = 0.0;
    };

    // Performs one solve on the MT suction side and returns the recorded call. The reference
    // points into SubcriticalCalls, which the next Run clears and Build destroys, so a test that
    // needs the arguments for longer copies Args.
    const TSubcriticalCall& Run(const TOptions& O)
    {
        Calc->SubcriticalCalls.clear();
        // W starts with a flag that the recorded solver does not answer, so the comparison after
        // the call tells replacing the flags from adding to them.
        TWarnings W;
        W.Include(wPackOnOff);
        Calc->Answer = TWarnings{wFlashGas};
        // Temperatures go in as kelvin and are expected in degC: 263.15 becomes Te -10 and 293.15
        // becomes TcMin 20. The values 11, 22 and 0.25 are all different, so a mix-up between
        // QsubcCommonLiq, hDiscLT and ltLoadPercent would show.
        Calc->CalculateSubcritical(*Quelvor, Sys->Properties().Pack(), Calc->SucSideMT(), Calc->DiscSideMT(),
                                   263.15, 293.15, 313.15, 400.0, O.Flooded, O.ForceSuctionSuperheat, O.TcKnown,
                                   true, false, false, O.FullCompCap, 11.0, 22.0, 0.25, Amb(25.0, 18.0), W, O.QeTot,
                                   O.TdSatVal, O.TbLiqAccum);
        EXPECT_EQ(W, TWarnings{wFlashGas});  // the solver's flags replace the old ones
        EXPECT_EQ(Calc->SubcriticalCalls.size(), 1u);
        return Calc->SubcriticalCalls.back();
    }

    // Calc is built on a raw pointer to Sys. Members are destroyed in reverse order of
    // declaration, so Sys must stay first to outlive the other two.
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
    // The rows cover all eight combinations of the three flags. FullCompCap changes the mode only
    // when both Te and Tc are known: the load is then the unknown instead of the compressor
    // capacity. In the other six rows it makes no difference.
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
        // TeKnown is read from the suction side, whereas TcKnown and FullCompCap are passed as
        // arguments, so it has to be set on the fixture before Run.
        Calc->SucSideMT().TeKnown = R.TeKnown;
        TOptions O;
        O.TcKnown = R.TcKnown;
        O.FullCompCap = R.FullCompCap;
        const TSubcriticalCall& C = Run(O);
        EXPECT_EQ(C.Mode, R.Mode);
        const TSubcriticalSolveArgs& A = C.Args;
        // Compares addresses: the solver must work on the system's own pack and not on a copy.
        EXPECT_EQ(A.Pack, &Sys->Properties().Pack());
        EXPECT_DOUBLE_EQ(A.Te, -10.0);
        EXPECT_DOUBLE_EQ(A.TSec, -2.0);
        EXPECT_DOUBLE_EQ(A.TcMin, 20.0);
        EXPECT_DOUBLE_EQ(A.DTsh, 5.0);
        EXPECT_DOUBLE_EQ(A.DTshNonUse, 3.0);
        // -999 is what the solver gets when no suction superheat is imposed. A forced one can be
        // 0, so 0 could not carry that meaning.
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
        // With an unknown Te, the heat-exchanger superheat and the desuperheater are left out of
        // the solve, although the fixture sets 1.5 K for the former.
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
    // GetTc is called with the condensing temperatures of Run in degC, 40 for 313.15 K and 20 for
    // 293.15 K. The expectations come from the discharge side itself, so this test checks that its
    // results are handed on, not how they are calculated.
    Calc->DiscSideMT().GetTc(Amb(25.0, 18.0), 40.0, 20.0, false, false, false, Tc, DTsc, TEndHR);
    // Copies Args, because the later calls of Run clear the recorded calls.
    const TSubcriticalSolveArgs A = Run({}).Args;
    EXPECT_DOUBLE_EQ(A.Tc, Tc);
    EXPECT_DOUBLE_EQ(A.DTsc, DTsc);
    EXPECT_DOUBLE_EQ(A.TEndHR, TEndHR);
    // Pins the subcooling to the fixture's 2 K, so the comparison with GetTc cannot pass with both
    // sides at 0.
    EXPECT_DOUBLE_EQ(A.DTsc, 2.0);
    // TdSatVal 0 and TbLiqAccum up to 1 K are not given.
    EXPECT_DOUBLE_EQ(A.TdSat, Tc);
    // With neither temperature given, both fall back to the condensing temperature.
    EXPECT_DOUBLE_EQ(A.TbLiq, Tc);
    TOptions O;
    O.TbLiqAccum = 0.5;
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, Tc);
    // 268.15 K is -5 degC. TbLiqAccum is put exactly on the 1 K limit, which still counts as not
    // given, so TbLiq follows TdSat and no longer Tc.
    O.TdSatVal = 268.15;
    O.TbLiqAccum = 1.0;
    EXPECT_DOUBLE_EQ(Run(O).Args.TdSat, -5.0);
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, -5.0);  // falls back to TdSat
    // Well above the limit, so it is now used itself: 278.15 K gives 5 degC.
    O.TbLiqAccum = 278.15;
    EXPECT_DOUBLE_EQ(Run(O).Args.TbLiq, 5.0);
    // A desuperheater of 0.1 K or more is not calculated.
    Calc->DiscSideMT().DtDesup.SetSIValue(0.1);
    // The limit is exclusive: exactly 0.1 K already switches the calculation off, and the entered
    // difference is passed on unchanged.
    EXPECT_FALSE(Run({}).Args.CalcQDesup);
    EXPECT_DOUBLE_EQ(Run({}).Args.DTrefDesup, 0.1);
}

// The load ratio r = QeTot / QNom scales the nominal UA by r^0.8 * 0.95 + 0.05, held between
// 0.3^0.8 and 1.
TEST_F(SubcriticalChoice, SpeedControlledEvaporatorLowersItsUaWithTheLoad)
{
    Calc->SucSideMT().SpeedCtrlEvapFanPump = true;
    const double UANom = 10000.0 / 8.0;
    struct Row {
        double QeTot, Factor;
    };
    // At 2000 W, 0.2^0.8 * 0.95 + 0.05 is about 0.312, below the floor of 0.382, so the floor
    // applies. At 5000 W the factor is about 0.596, which gives some 745 W/K. A negative load is
    // treated like none, and a load above nominal does not raise the UA beyond its nominal value.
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
    // Checks the floor as a plain number, since the table above calculates it with the same
    // expression that it expects.
    EXPECT_NEAR(std::pow(0.3, 0.8), 0.3817, 1e-4);
    // The exponent is the standard value's.
    SetStandardDimValue(14, 1.0);
    // With exponent 1, half load gives 0.5 * 0.95 + 0.05 = 0.525, or 656.25 W/K.
    TOptions O;
    O.QeTot = 5000.0;
    EXPECT_NEAR(Run(O).Args.UAEvap, (0.5 * 0.95 + 0.05) * UANom, 1e-9);
    // No nominal temperature difference: no UA.
    Calc->SucSideMT().AirEvaporatorDesign().DTNom().SetSIValue(0.0);
    // The nominal UA is a quotient with DTNom below the line, so a zero difference must give 0 and
    // not infinity.
    EXPECT_EQ(Run(O).Args.UAEvap, 0.0);
}

TEST_F(SubcriticalChoice, SuperheatsOfFloodedForcedAndLiquidInjectionPacks)
{
    TOptions O;
    // In a flooded evaporator both superheats vanish, whatever the suction side has entered.
    O.Flooded = true;
    TSubcriticalSolveArgs A = Run(O).Args;
    EXPECT_EQ(A.DTsh, 0.0);
    EXPECT_EQ(A.DTshNonUse, 0.0);

    // Resets the options so that flooding no longer hides the effect of the forced superheat.
    O = {};
    O.ForceSuctionSuperheat = true;
    A = Run(O).Args;
    // Forcing replaces the -999 marker by a real 0 K and leaves the useless superheat as entered.
    EXPECT_EQ(A.DTshSuction, 0.0);
    EXPECT_DOUBLE_EQ(A.DTshNonUse, 3.0);

    // A low stage's suction superheat is never forced.
    A = {};
    {
        // Run always takes the MT side, so the LT side needs a direct call. The force flag is set
        // in it, yet the marker -999 must come through.
        TvbkSuctionSide& LT = Calc->SucSideLT();
        TWarnings W;
        Calc->CalculateSubcritical(*Quelvor, Sys->Properties().Pack(), LT, Calc->DiscSideMT(), 243.15, 293.15,
                                   313.15, 400.0, false, true, true, true, false, false, false, 0.0, 0.0, 0.0,
                                   Amb(25.0, 18.0), W, 1000.0, 0.0, 0.0);
        EXPECT_EQ(Calc->SubcriticalCalls.back().Args.DTshSuction, -999.0);
    }

    // O still forces the suction superheat, but the liquid-injection value of 6 K takes the place
    // of the forced 0. The useless superheat is passed as 0, while DTsh is still reduced by it: 8
    // - 3 = 5 K.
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
        // The entered 0.4 gets through only here; flooding sets it back to 0 even in these
        // systems.
        EXPECT_DOUBLE_EQ(Run({}).Args.EtaSucAccum, 0.4) << T;
        TOptions O;
        O.Flooded = true;
        EXPECT_EQ(Run(O).Args.EtaSucAccum, 0.0) << T;
    }
    // A transcritical two-stage system without an open intercooler shows that being transcritical
    // is not enough.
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
        // The open intercooler is the one type in the list that does not force subcooling; it
        // serves as the counter-example.
        const bool Forced = T != stTwoStageOpenIntercooler;
        double Tc = 40.0, DTsc = 0.0, TEndHR = 0.0;
        // Repeats the solve's inputs: its lower limit of 0 K is -273.15 degC here, and only the
        // last flag depends on the system type.
        Calc->DiscSideMT().GetTc(Amb(25.0, 18.0), 40.0, -273.15, true, false, Forced, Tc, DTsc, TEndHR);
        EXPECT_DOUBLE_EQ(Calc->SubcriticalCalls.back().Args.DTsc, DTsc) << T;
        // Without this check the comparison above would also pass if the subcooling were 0 for
        // every type.
        EXPECT_EQ(DTsc > 0.0, Forced) << T;
    }
}

// ---- transcritical ----------------------------------------------------------------

namespace {

// An R744 booster: MT Te -8 degC with 6 K superheat of which 2 K useless,
// the receiver at 0 degC; the transcritical solver is recorded.
class TranscriticalChoice : public ::testing::Test {
protected:
    void SetUp() override { Build(stTwoStageTrans); }

    // Builds two quelvors, one from the LT properties and one transcritical from the main ones.
    // Both go into each solve; the ejector test fills in the results of the LT one beforehand.
    void Build(TvbkSystemType Type)
    {
        Sys = MakeSystem(Type);
        Calc = std::make_unique<TRecordingRefrigeration>(Sys.get());
        QuelvorLT = Calc->CreateQuelvor(Sys->LTProperties());
        Quelvor = Calc->CreateQuelvorTrans(Sys->Properties());
        TvbkSuctionSide& Suc = Calc->SucSideMT();
        // The useful MT superheat is 6 - 2 = 4 K. The AC side below gives 9 - 3 = 6 K, so the two
        // cannot be confused in the arguments.
        Suc.DTshTot.SetSIValue(6.0);
        Suc.DTshNonUse.SetSIValue(2.0);
        Suc.EtaT.SetSIValue(0.2);
        Suc.EjectorPmin.SetSIValue(150000.0);
        TvbkSuctionSide& AC = Calc->SucSideAC();
        AC.DTshTot.SetSIValue(9.0);
        AC.DTshNonUse.SetSIValue(3.0);
    }

    // TInterm and T_sc_min are in kelvin and PgcPa in pascal, but TAmb is in degC. A QeReqMT below
    // -0.1 W asks for the full pack instead of a load.
    struct TOptions {
        double PgcPa = 0.0;
        double TAmb = 30.0;
        double QeReqMT = 8000.0;
        double TInterm = 273.15;
        double T_sc_min = 290.15;
        bool Flooded = false;
        double hDiscLT = 123.0;
        TIntermediateLoad Load = TIntermediateLoad::None;
        bool Ejector = false;
    };

    // Returns the warnings and not the call, because some requests are refused without any solve.
    // Tests that expect one read it through Last.
    TWarnings Run(const TOptions& O)
    {
        Calc->TranscriticalCalls.clear();
        Calc->Answer = TWarnings{wParallelCap};
        TvbkAmb A = Amb(O.TAmb, O.TAmb - 5.0);
        // Set directly, so that the TAmb checked later does not depend on what the helper does
        // with its dry bulb.
        A.TAmb = O.TAmb;
        TWarnings W{wPackOnOff};
        const TTransPolyParams Poly{1, 2, 3, 4, 5, 6, 7};
        Calc->CalculateTranscritical(*QuelvorLT, *Quelvor, Sys->Properties().Pack(), Calc->SucSideMT(),
                                     Calc->SucSideAC(), Calc->DiscSideMT(), 265.15, 275.15, O.TInterm, O.PgcPa,
                                     283.15, 298.15, O.T_sc_min, 4.0, 3.0, 2.0, 1.5e5, 2.5e5, 3.5e6, 12e6, 400.0,
                                     Poly, true, O.Flooded, true, false, true, false, 7.0, 8.0, O.hDiscLT, 0.3, A, W,
                                     12000.0, 500.0, O.QeReqMT, O.Load, O.Ejector);
        return W;
    }

    // Needs a preceding Run that reached the solver. The reference is valid only until the next
    // Run or Build.
    const TTranscriticalSolveArgs& Last() const { return Calc->TranscriticalCalls.back().Args; }

    std::unique_ptr<TvbkPackSystem> Sys;
    std::unique_ptr<TRecordingRefrigeration> Calc;
    std::unique_ptr<TvbkCompressorQuelvor> QuelvorLT;
    std::unique_ptr<TvbkCompressorQuelvorTrans> Quelvor;
};

}  // namespace

TEST_F(TranscriticalChoice, ModeFollowsTheRequestThePressureAndTheAmbient)
{
    using M = TTranscriticalSolveMode;
    struct Row {
        const char* Name;
        double QeReqMT, PgcPa, TAmb;
        bool Solved;
        M Mode;
    };
    // The rows sit on both sides of each limit. A pressure counts as fixed only above 10 bar:
    // 1000000 Pa does not, 1000001 Pa does. The ambient is open at -100 degC or below, and then
    // only without a fixed pressure. A full pack needs a fixed pressure, otherwise nothing is
    // solved.
    const Row Rows[] = {
        {"full pack without a pressure", -1.0, 0.0, 30.0, false, M::Find_Qe_Given_Te_Pgc},
        {"full pack at 10 bar", -0.11, 1000000.0, 30.0, false, M::Find_Qe_Given_Te_Pgc},
        {"full pack at a fixed pressure", -1.0, 1000001.0, 30.0, true, M::Find_Qe_Given_Te_Pgc},
        {"demand -0.1 W is a demand", -0.1, 9e6, 30.0, true, M::Find_CompCap_CondCap_Given_Qe_Te_Tc},
        {"open ambient", 8000.0, 0.0, -300.0, true, M::Find_TambMax_Given_Qe_CompCap100},
        {"open ambient at -100 degC", 8000.0, 1000000.0, -100.0, true, M::Find_TambMax_Given_Qe_CompCap100},
        {"ambient above -100 degC", 8000.0, 0.0, -99.9, true, M::Find_CompCap_CondCap_Given_Qe_Te_Tc},
        {"open ambient with a fixed pressure", 8000.0, 9e6, -300.0, true, M::Find_CompCap_CondCap_Given_Qe_Te_Tc},
        {"an hour", 8000.0, 0.0, 30.0, true, M::Find_CompCap_CondCap_Given_Qe_Te_Tc},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TOptions O;
        O.QeReqMT = R.QeReqMT;
        O.PgcPa = R.PgcPa;
        O.TAmb = R.TAmb;
        const TWarnings W = Run(O);
        // A refused request leaves wTcNotFound as the only warning and never reaches the solver,
        // so the Mode in these rows is not compared.
        if (!R.Solved) {
            EXPECT_TRUE(Calc->TranscriticalCalls.empty());
            EXPECT_EQ(W, TWarnings{wTcNotFound});
            continue;
        }
        // Stops the test here on failure, since the next lines index the first call.
        ASSERT_EQ(Calc->TranscriticalCalls.size(), 1u);
        EXPECT_EQ(Calc->TranscriticalCalls[0].Mode, R.Mode);
        EXPECT_EQ(W, TWarnings{wParallelCap});
        // The pressure is passed on in bar even when it is too low to count as fixed: 1000000 Pa
        // arrives as 10.
        EXPECT_DOUBLE_EQ(Last().PgcFixed, R.PgcPa / 1e5);
    }
}

TEST_F(TranscriticalChoice, ArgumentsInTheSolversUnits)
{
    TOptions O;
    O.PgcPa = 9e6;
    Run(O);
    const TTranscriticalSolveArgs& A = Last();
    EXPECT_EQ(A.Pack, &Sys->Properties().Pack());
    EXPECT_EQ(A.HeatRecovery, &Calc->DiscSideMT().HeatRecovery());
    EXPECT_TRUE(A.HrActive);
    EXPECT_DOUBLE_EQ(A.Te, -8.0);
    EXPECT_DOUBLE_EQ(A.DTsh, 4.0);
    EXPECT_DOUBLE_EQ(A.DTshNonUse, 2.0);
    EXPECT_DOUBLE_EQ(A.TeAC, 2.0);
    // Without an intermediate load the AC superheats stay out, although the fixture enters 9 and 3
    // K.
    EXPECT_EQ(A.DTshIT, 0.0);
    EXPECT_EQ(A.DTshNonUseIT, 0.0);
    EXPECT_DOUBLE_EQ(A.TInterm, 0.0);
    EXPECT_DOUBLE_EQ(A.EtaT, 0.2);
    EXPECT_EQ(A.QeCst, 12000.0);
    EXPECT_EQ(A.QeAc, 500.0);
    EXPECT_EQ(A.QsubcCommonLiq, 7.0);
    EXPECT_EQ(A.QeSucAccum, 8.0);
    EXPECT_EQ(A.hDiscLT, 123.0);  // a booster's LT discharge is passed on
    EXPECT_EQ(A.ltLoadPercent, 0.3);
    EXPECT_DOUBLE_EQ(A.PgcFixed, 90.0);
    EXPECT_EQ(A.CondAmb.TAmb, 30.0);
    EXPECT_DOUBLE_EQ(A.T_tc_min, 10.0);
    EXPECT_DOUBLE_EQ(A.T_sc_max, 25.0);
    // 290.15 K is well above the receiver at 0 degC, so the lower limit does not act here.
    EXPECT_DOUBLE_EQ(A.T_sc_min, 17.0);
    EXPECT_EQ(A.DT_cond_sc, 4.0);
    EXPECT_EQ(A.DT_sc, 3.0);
    EXPECT_EQ(A.DTgco_trans, 2.0);
    EXPECT_EQ(A.TC_factor_1, 1.5e5);
    EXPECT_EQ(A.TC_factor_2, 2.5e5);
    // The pressure limits are converted from Pa to bar, 3.5e6 to 35, while the two factors above
    // and EjectorPmin below pass through unscaled.
    EXPECT_DOUBLE_EQ(A.PMaxReceiver, 35.0);
    EXPECT_DOUBLE_EQ(A.PMaxGasCooler, 120.0);
    EXPECT_TRUE(A.CalcGasCooler);
    EXPECT_FALSE(A.HasIntercooler);
    EXPECT_TRUE(A.TcKnownSc);
    EXPECT_FALSE(A.TgoKnownTc);
    EXPECT_EQ(A.polyParams, (TTransPolyParams{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(A.IntermLoad, TIntermediateLoad::None);
    EXPECT_EQ(A.EjectorPmin, 150000.0);  // Pa
    EXPECT_FALSE(A.Ejector);
    EXPECT_EQ(A.HdiscLT_a, 0.0);
    EXPECT_EQ(A.HdiscLT_b, 0.0);

    // The intermediate superheats of an AC load.
    O.Load = TIntermediateLoad::AC;
    // Run clears the record that A refers to, so the checks from here on fetch the arguments
    // through Last.
    Run(O);
    EXPECT_DOUBLE_EQ(Last().DTshIT, 6.0);
    EXPECT_DOUBLE_EQ(Last().DTshNonUseIT, 3.0);
    EXPECT_EQ(Last().IntermLoad, TIntermediateLoad::AC);

    Build(stTwoStageTransOpenIntercooler);
    Run(O);
    EXPECT_TRUE(Last().HasIntercooler);
}

TEST_F(TranscriticalChoice, SubcooledOutletStaysAboveTheReceiver)
{
    struct Row {
        double TInterm, T_sc_min;
        bool Flooded;
        double Expected;  // degC
    };
    // The expected value is the larger of T_sc_min and the receiver temperature plus 0.1 K. 273.20
    // K is only 0.05 K above the receiver and is therefore raised to 0.1 degC. When flooded, the
    // receiver takes Te = -8 degC, which gives -7.9.
    const Row Rows[] = {
        {273.15, 290.15, false, 17.0},
        {273.15, 273.15, false, 0.1},
        {273.15, 273.20, false, 0.1},
        {273.15, 260.0, false, 0.1},
        // Flooded: the receiver is at the evaporating temperature.
        {273.15, 260.0, true, -7.9},
    };
    for (const Row& R : Rows) {
        TOptions O;
        O.TInterm = R.TInterm;
        O.T_sc_min = R.T_sc_min;
        O.Flooded = R.Flooded;
        Run(O);
        EXPECT_NEAR(Last().T_sc_min, R.Expected, 1e-9) << R.T_sc_min;
        if (R.Flooded) {
            EXPECT_DOUBLE_EQ(Last().TInterm, -8.0);
            EXPECT_EQ(Last().DTsh, 0.0);
            EXPECT_EQ(Last().DTshNonUse, 0.0);
        }
    }
}

TEST_F(TranscriticalChoice, LtDischargeOfCascadeAndEjectorSystems)
{
    // The cascade's LT heat arrives as MT suction vapour.
    Build(stTwoStageCascadeTrans);
    Run({});
    TRefrigerantWrapper& R = Sys->Properties().Pack().Refrig();
    // The vapour is taken at the evaporating dew pressure with the full superheat of 6 K, not the
    // useful 4 K.
    EXPECT_DOUBLE_EQ(Last().hDiscLT, R.HTP(265.15 + 6.0, R.PDewT(265.15), 1, -1.0));
    // Rules out the 123 that Run passes as hDiscLT, which is ignored for a cascade.
    EXPECT_GT(Last().hDiscLT, 400000.0);

    // Ejector systems: the line through the LT result's first two points.
    Build(stTwoStageTransEjector);
    // Refers into the current QuelvorLT, so it may be used only until the next Build.
    TvbkPackResults& LT = QuelvorLT->WeightCalc();
    LT.Qe = 1000.0;
    LT.H[1] = 400000.0;
    LT.P[1] = 1.2e6;
    LT.H[2] = 460000.0;
    LT.P[2] = 2.7e6;
    TOptions O;
    O.Ejector = true;
    Run(O);
    // a = 0.04 J/kg per Pa and b = 460000 - 108000 = 352000. The first point confirms it: 0.04 *
    // 1.2e6 + 352000 = 400000.
    const double a = 60000.0 / 1.5e6;
    EXPECT_DOUBLE_EQ(Last().HdiscLT_a, a);
    EXPECT_DOUBLE_EQ(Last().HdiscLT_b, 460000.0 - a * 2.7e6);
    EXPECT_TRUE(Last().Ejector);
    EXPECT_EQ(Last().hDiscLT, 123.0);
    // Without LT cooling no line.
    LT.Qe = 0.0;
    // The two points are still filled in; the missing load alone suppresses the line.
    Run(O);
    EXPECT_EQ(Last().HdiscLT_a, 0.0);
    EXPECT_EQ(Last().HdiscLT_b, 0.0);
    // Nor for the one-stage ejector system.
    Build(stOneStageTransEjector);
    // Load and pressures are set again on the new quelvor, so only the system type can be the
    // reason for the missing line.
    QuelvorLT->WeightCalc().Qe = 1000.0;
    QuelvorLT->WeightCalc().P[1] = 1.0e6;
    QuelvorLT->WeightCalc().P[2] = 2.0e6;
    Run(O);
    EXPECT_EQ(Last().HdiscLT_a, 0.0);
}
