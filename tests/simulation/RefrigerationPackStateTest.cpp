// The refrigeration layer of the hourly calculators: the system-type groups,
// the share of a pack's demand taken by free cooling and ground water, the
// condenser ambient, the subcooling behind a closed intercooler and the
// search of a shared condenser's condensing temperature.
#include "SystemCalculatorFixture.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.Model.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace calctest;

namespace {

// One row per system type: transcritical, two-pack, two-stage, cascade,
// separate condensers, common condenser, parallel, ejector, open-intercooler
// transcritical, transcritical booster.
struct TTypeRow {
    TvbkSystemType Type;
    // One character per group, in the column order given above the struct; 'x' means the type is a
    // member, any other character means it is not.
    const char* Marks;
};

// The rows stand in the order of the enum's ordinals, because the test reads row i as the type
// with ordinal i. A new system type needs its row at the matching position, not just at the end.
const TTypeRow TypeRows[] = {
    {stOneStage, ".........."},
    {stOneStageTrans, "x........."},
    {stTwoOneStage, ".x..x....."},
    {stTwoOneStageCommon, ".x...x...."},
    {stTwoStageTrans, "xxx......x"},
    {stTwoStageCascade, ".xxx......"},
    {stTwoStageCascadeTrans, "xxxx......"},
    {stTwoStageCascadeCO2, ".xxx......"},
    {stTwoStageOpenIntercooler, ".xx......."},
    {stTwoStageClosedIntercooler, ".xx......."},
    {stTwoStageLiquidInjection, ".xx......."},
    {stTwoOneStageSubCool, ".x..x....."},
    {stTwoOneStageSubCoolCommon, ".x...x...."},
    {stOneStageHP, ".........."},
    {stOneStageTransParallel, "x.....x..."},
    {stTwoStageTransParallel, "xxx...x..x"},
    {stOneStageTransEjector, "x......x.."},
    {stTwoStageCascadeHP, ".xxx......"},
    {stTwoStageTransEjector, "xxx....x.x"},
    {stTwoStageTransEjectorParallel, "xxx...xx.x"},
    {stOneStageTransHP, "x........."},
    {stOneStageTransEjectorParallel, "x.....xx.."},
    {stBoiler, ".........."},
    {stTwoStageTransOpenIntercooler, "xxx.....xx"},
    {stTwoStageTransOpenIntercoolerParallel, "xxx...x.xx"},
    {stTwoStageTransInjectEcon, "xxx......x"},
    {stTwoStageTransInjectFlash, "xxx......x"},
    {stTwoStageTransParallelInjectEcon, "x.....x..x"},
    {stTwoStageTransParallelInjectFlash, "x.....x..x"},
};

}  // namespace

// Checks membership in both directions: a missing 'x' fails just as a surplus one does, so
// widening a group by mistake is noticed too.
TEST(SystemTypeGroups, EveryTypeBelongsToTheGroupsOfItsRow)
{
    // The order must match the columns of Marks, since Groups[g] is compared with Marks[g].
    // Swapping two entries here would check types against the wrong group.
    const TvbkSystemTypes Groups[] = {TranscriticalSystemTypes,        TwoPackSystemTypes,
                                      TwoStageSystemTypes,             CascadeSystemTypes,
                                      SeparateCondenserSystemTypes,    CommonCondenserSystemTypes,
                                      ParallelSystemTypes,             EjectorSystemTypes,
                                      OpenIntercoolerTransSystemTypes, TransBoosterSystemTypes};
    // Has to stop the test on a mismatch: the loop below indexes TypeRows up to SystemTypeCount
    // and would read past a shorter table.
    ASSERT_EQ(std::size(TypeRows), static_cast<std::size_t>(SystemTypeCount));
    for (int i = 0; i < SystemTypeCount; ++i) {
        const TTypeRow& Row = TypeRows[i];
        // A row out of place ends the test here, before its marks produce a string of misleading
        // group failures.
        ASSERT_EQ(static_cast<int>(Row.Type), i);
        // The 10 is both the number of entries in Groups and the length of a Marks string; a new
        // group needs all three changed together.
        for (int g = 0; g < 10; ++g)
            EXPECT_EQ(Groups[g].Contains(Row.Type), Row.Marks[g] == 'x') << "type " << i << " group " << g;
        // The calculator answers from the same group.
        auto Sys = MakeSystem(Row.Type);
        TRecordingRefrigeration Calc(Sys.get());
        EXPECT_EQ(Calc.Transcritical(), Row.Marks[0] == 'x') << "type " << i;
    }
    // An ordinal beyond the mask's bits is in no group.
    for (const TvbkSystemTypes& G : Groups)
        EXPECT_FALSE(G.Contains(static_cast<TvbkSystemType>(32)));
}

// Compares addresses rather than values, so an accessor that returned a copy or the equivalent
// part of another stage would fail even with identical contents.
TEST(SystemCalculatorBase, ReachesTheStagesOfItsSystemAndTheirVoltage)
{
    auto Sys = MakeSystem(stTwoOneStage);
    TRecordingRefrigeration Calc(Sys.get());
    EXPECT_EQ(Calc.System(), Sys.get());
    EXPECT_EQ(&Calc.PackMT(), &Sys->Properties().Pack());
    EXPECT_EQ(&Calc.PackLT(), &Sys->LTProperties().Pack());
    EXPECT_EQ(&Calc.PackAC(), &Sys->ACProperties().Pack());
    EXPECT_EQ(&Calc.SucSideLT(), &Sys->LTProperties().SuctionSide());
    EXPECT_EQ(&Calc.DiscSideMT(), &Sys->Properties().DischargeSide());
    EXPECT_EQ(&Calc.DiscSideAC(), &Sys->ACProperties().DischargeSide());
    // No compressors: no voltage.
    EXPECT_EQ(Calc.VoltMT(), 0.0);
    EXPECT_EQ(Calc.VoltLT(), 0.0);

    std::unique_ptr<TvbkCompressorQuelvor> Q;
    TvbkCompressorPackModel* Pack = nullptr;
    TvbkSuctionSide* Suc = nullptr;
    TvbkDischargeSide* Disc = nullptr;
    // Starts at a value no valid result has, so the 0.0 expected below proves that the call wrote
    // it.
    double Volt = -1.0;
    // Uses the LT stage, so that a call which ignored its argument and took the MT stage would
    // show up in the pointers. Q receives ownership of the new object; the three plain pointers
    // refer to parts that Sys still owns.
    Calc.CreateQuelvor(Sys->LTProperties(), Q, Pack, Suc, Disc, Volt);
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Pack, &Sys->LTProperties().Pack());
    EXPECT_EQ(Suc, &Sys->LTProperties().SuctionSide());
    EXPECT_EQ(Disc, &Sys->LTProperties().DischargeSide());
    EXPECT_EQ(Volt, 0.0);
}

// ---- pack state ---------------------------------------------------------------------

namespace {

// Off is mapped to a cleared FreeCooling flag with the continuous type still set, so the flag
// alone has to switch free cooling off.
enum class TFc { Off, OnOff, Continuous };

// Name to QeRequired are the inputs and the rest are the expected results. Temperatures are in
// degC and heat flows in W. In a valid row QeMech, QeFree and QeGround add up to QeRequired, which
// the test checks as well.
struct TStateCase {
    const char* Name;
    TFc FreeCool;
    double Tdry;
    // Ground water needs both flags: this one is the system's own setting, while GwOn is passed
    // with the call. Two rows clear one of them at a time and expect the compressors to take the
    // whole load.
    bool GwEnabled;
    bool GwOn;
    // Turns the idle state of a tiny demand into psOn; the 0.009 W stays with the compressors in
    // either case.
    bool FullCompCap;
    // The part of the demand that free cooling and ground water must leave to the compressors.
    // With 6000 W of 8000 W reserved, ground water gets 2000 W although it could deliver 5000 W.
    double QeCondLT;
    double QeRequired;
    TvbkPackState State;
    double QeMech;
    double QeFree;
    double QeGround;
};

// Free cooling: on/off at 5 degC; continuous from 10 degC, whole load at
// 0 degC. Ground water: 5 kW.
const TStateCase StateCases[] = {
    {"tiny demand idles", TFc::Off, 20.0, false, false, false, 0.0, 0.009, psNoLoad, 0.009, 0.0, 0.0},
    {"tiny demand at full capacity runs", TFc::Off, 20.0, false, false, true, 0.0, 0.009, psOn, 0.009, 0.0, 0.0},
    {"tiny demand is not free-cooled", TFc::Continuous, -5.0, false, false, false, 0.0, 0.009, psNoLoad, 0.009,
     0.0, 0.0},
    {"continuous at its start temperature", TFc::Continuous, 10.0, false, false, false, 0.0, 10000.0, psOn,
     10000.0, 0.0, 0.0},
    {"continuous halfway", TFc::Continuous, 5.0, false, false, false, 0.0, 10000.0, psFreeCoolPartly, 5000.0,
     5000.0, 0.0},
    {"continuous at its full-load temperature", TFc::Continuous, 0.0, false, false, false, 0.0, 10000.0,
     psFreeCoolOnly, 0.0, 10000.0, 0.0},
    {"continuous leaves the LT heat", TFc::Continuous, -5.0, false, false, false, 2000.0, 10000.0,
     psFreeCoolPartly, 2000.0, 8000.0, 0.0},
    {"LT heat up to 0.01 W counts as load", TFc::Continuous, -5.0, false, false, false, 0.01, 10000.0,
     psFreeCoolOnly, 0.0, 10000.0, 0.0},
    {"on/off at its temperature", TFc::OnOff, 5.0, false, false, false, 0.0, 10000.0, psFreeCoolOnly, 0.0,
     10000.0, 0.0},
    {"on/off above it", TFc::OnOff, 5.1, false, false, false, 0.0, 10000.0, psOn, 10000.0, 0.0, 0.0},
    {"ground water above its capacity", TFc::Off, 20.0, true, true, false, 0.0, 8000.0, psGroundWaterPartly,
     3000.0, 0.0, 5000.0},
    {"ground water within its capacity", TFc::Off, 20.0, true, true, false, 0.0, 3000.0, psGroundWaterOnly, 0.0,
     0.0, 3000.0},
    {"ground water leaves the LT heat", TFc::Off, 20.0, true, true, false, 6000.0, 8000.0, psGroundWaterPartly,
     6000.0, 0.0, 2000.0},
    {"ground water off this month", TFc::Off, 20.0, true, false, false, 0.0, 8000.0, psOn, 8000.0, 0.0, 0.0},
    {"ground water not enabled", TFc::Off, 20.0, false, true, false, 0.0, 8000.0, psOn, 8000.0, 0.0, 0.0},
    {"ground water only without free cooling", TFc::Continuous, 20.0, true, true, false, 0.0, 8000.0, psOn,
     8000.0, 0.0, 0.0},
};

}  // namespace

// Runs each row on a newly made system, so no setting carries over. The continuous share is linear
// between the two temperatures: at 5 degC it is (10 - 5) / (10 - 0) = 0.5, so 10000 W splits into
// 5000 W free and 5000 W mechanical.
TEST(RefrigerationPackState, SplitsTheDemandBetweenFreeCoolingGroundWaterAndCompressors)
{
    for (const TStateCase& C : StateCases) {
        SCOPED_TRACE(C.Name);
        auto Sys = MakeSystem(stOneStage);
        TRecordingRefrigeration Calc(Sys.get());
        TvbkDischargeSide& Disc = Calc.DiscSideMT();
        TvbkFreeCooling& FC = Disc.FreeCooling();
        FC.FreeCooling = C.FreeCool != TFc::Off;
        FC.FreeCoolType = C.FreeCool == TFc::OnOff ? fcOnOff : fcContinuous;
        // In kelvin, the thresholds the table quotes: 5 degC for on/off, then 10 degC for the
        // start and 0 degC for the full load of the continuous type.
        FC.FreeCoolOn.SetSIValue(278.15);
        FC.FreeCoolOnCont.SetSIValue(283.15);
        FC.FreeCool100Cont.SetSIValue(273.15);
        FC.TSupply.SetSIValue(283.15);
        FC.FreeCoolerDesign().QNom().SetSIValue(20000.0);
        FC.FreeCoolerDesign().DTNom().SetSIValue(10.0);
        FC.FreeCoolerDesign().WFanNom().SetSIValue(500.0);
        FC.FreeCoolerDesign().WPumpNom().SetSIValue(200.0);
        // Comes after the fields and design values above are set and before GetPackState uses the
        // cooler; keep new settings above this call.
        FC.Update();
        Sys->GWCooling().SetEnabled(C.GwEnabled);
        Sys->GWCooling().QeDim().SetSIValue(5000.0);
        Sys->GWCooling().InitGw(283.15);

        const TvbkAmb A = Amb(C.Tdry, C.Tdry - 3.0);
        // No expected result is negative, so an output that GetPackState leaves unwritten fails
        // its check.
        double QeMech = -1, QeFree = -1, QeGround = -1, WFree = -1, WGround = -1;
        const TvbkPackState S = Calc.GetPackState(nullptr, nullptr, &Disc, A, C.GwOn, C.FullCompCap, C.QeCondLT,
                                                  C.QeRequired, QeMech, QeFree, QeGround, WFree, WGround);
        EXPECT_EQ(S, C.State);
        EXPECT_NEAR(QeMech, C.QeMech, 1e-9);
        EXPECT_NEAR(QeFree, C.QeFree, 1e-9);
        EXPECT_NEAR(QeGround, C.QeGround, 1e-9);
        // The auxiliary powers belong to what free cooling and ground water
        // took, and only to that.
        if (C.QeFree > 0.0) {
            // Needed beside the comparison below, which would also pass if both sides were zero.
            EXPECT_GT(WFree, 0.0);
            EXPECT_DOUBLE_EQ(WFree, FC.PowerConsumptionSI(C.QeFree, A));
        } else {
            EXPECT_EQ(WFree, 0.0);
        }
        if (C.QeGround > 0.0) {
            EXPECT_GT(WGround, 0.0);
            EXPECT_DOUBLE_EQ(WGround, Sys->GWCooling().PowerConsumptionSI(C.QeGround));
        } else {
            EXPECT_EQ(WGround, 0.0);
        }
        // The energy balance: whatever the state, the three shares must cover the demand without
        // loss or double counting.
        EXPECT_NEAR(QeMech + QeFree + QeGround, C.QeRequired, 1e-9);
    }
}

// The conditions favour both alternatives: it is -20 degC outside, and the enabled 5000 W of
// ground water could cover the 4000 W demand. Only the null discharge side keeps them from taking
// a share.
TEST(RefrigerationPackState, WithoutADischargeSideTheCompressorsTakeEverything)
{
    auto Sys = MakeSystem(stOneStage);
    Sys->GWCooling().SetEnabled(true);
    Sys->GWCooling().QeDim().SetSIValue(5000.0);
    TRecordingRefrigeration Calc(Sys.get());
    double QeMech = -1, QeFree = -1, QeGround = -1, WFree = -1, WGround = -1;
    EXPECT_EQ(Calc.GetPackState(nullptr, nullptr, nullptr, Amb(-20.0, -21.0), true, false, 0.0, 4000.0, QeMech,
                                QeFree, QeGround, WFree, WGround),
              psOn);
    EXPECT_EQ(QeMech, 4000.0);
    EXPECT_EQ(QeFree + QeGround + WFree + WGround, 0.0);
}

// ---- condenser ambient -----------------------------------------------------------

TEST(RefrigerationCondenserAmbient, FollowsTheCondenserType)
{
    struct Row {
        TvbkCondenserType Type;
        double TambMinC;  // hybrid cooler only
        // In degC. The hybrid cooler runs wet once Tdry reaches TambMinC, the limit included: 30 -
        // 0.6 * (30 - 20) = 24. With the limit at 30.1 it stays dry and sees 30.
        double Expected;
    };
    // Tdry 30, Twb 20, TSupply 15; the hybrid cooler's wet efficiency 0.6.
    const Row Rows[] = {
        {ctAirCooled, 0.0, 30.0},        {ctDryCooler, 0.0, 30.0},
        {ctHybridCooler, 30.1, 30.0},    {ctHybridCooler, 30.0, 24.0},
        {ctHybridCooler, 10.0, 24.0},    {ctWaterCooled, 0.0, 15.0},
        {ctEvaporative, 0.0, 20.0},      {ctCoolingTower, 0.0, 20.0},
        {ctWaterCooledAdvanced, 0.0, 20.0},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(static_cast<int>(R.Type));
        SCOPED_TRACE(R.TambMinC);
        auto Sys = MakeSystem(stOneStage);
        TRecordingRefrigeration Calc(Sys.get());
        TvbkDischargeSide& Disc = Calc.DiscSideMT();
        Disc.SetCondenserType(R.Type);
        // Set for the other types too. Their limit of 0 degC lies below Tdry, so if the hybrid
        // rule were applied to them they would give 24 and fail.
        Disc.HybridCoolerDesign().TambMin().SetSIValue(R.TambMinC + 273.15);
        Disc.HybridCoolerDesign().TempEff().SetSIValue(0.6);
        TvbkAmb A = Amb(30.0, 20.0, 15.0);
        // An impossible ambient, so a type that UpdateCondAmb does not handle cannot pass by
        // keeping an old value.
        A.TAmb = -99.0;
        Calc.UpdateCondAmb(Disc, A);
        EXPECT_NEAR(A.TAmb, R.Expected, 1e-12);
        // The dry and wet bulb temperatures are inputs and must survive the update; only TAmb is
        // expected to change.
        EXPECT_EQ(A.Tdry, 30.0);
        EXPECT_EQ(A.Twb, 20.0);
    }
}

// ---- closed intercooler ---------------------------------------------------------------

TEST(RefrigerationIntercooler, SubcoolingGrowsWithTheIntercoolerEfficiency)
{
    auto Sys = MakeSystem(stTwoStageClosedIntercooler);
    Sys->Properties().Pack().SetRNumber("R134a");
    TRecordingRefrigeration Calc(Sys.get());
    TvbkSuctionSide& Suc = Calc.SucSideMT();
    // Evaporation at -10 degC, condensation at 40 degC and 2 K of subcooling before the
    // intercooler.
    const double Te = 263.15, TcCst = 313.15, DTsc = 2.0;

    // The two ends of the range. Efficiency 0 leaves the 2 K as they were; efficiency 1 cools the
    // liquid down to the evaporating temperature, which is 313.15 - 263.15 = 50 K of subcooling.
    Suc.EtaInterm.SetSIValue(0.0);
    EXPECT_NEAR(Calc.GetDTscAfterIntercooler(Te, Suc, Calc.DiscSideMT(), TcCst, DTsc), DTsc, 0.01);
    Suc.EtaInterm.SetSIValue(1.0);
    EXPECT_NEAR(Calc.GetDTscAfterIntercooler(Te, Suc, Calc.DiscSideMT(), TcCst, DTsc), TcCst - Te, 0.01);

    // Starts slightly below DTsc, matching the 0.01 K tolerance above. From then on each
    // efficiency must give strictly more subcooling than the one before.
    double Prev = DTsc - 0.01;
    for (double Eta : {0.25, 0.5, 0.75}) {
        Suc.EtaInterm.SetSIValue(Eta);
        const double D = Calc.GetDTscAfterIntercooler(Te, Suc, Calc.DiscSideMT(), TcCst, DTsc);
        EXPECT_GT(D, Prev) << Eta;
        EXPECT_LT(D, TcCst - Te) << Eta;
        Prev = D;
    }
    // The liquid's enthalpy is the mix of the two the efficiency weighs.
    Suc.EtaInterm.SetSIValue(0.5);
    TRefrigerantWrapper& R = Sys->Properties().Pack().Refrig();
    // Liquid enthalpy at 38 degC and at -10 degC, weighted by the efficiency of 0.5. The mix is
    // made in enthalpy, not temperature, so the subcooling need not be exactly the 26 K midway
    // between 2 K and 50 K.
    const double hMix = 0.5 * (R.HBubT(TcCst - DTsc, -1.0) + R.HBubT(Te, -1.0));
    EXPECT_NEAR(R.HBubT(TcCst - Calc.GetDTscAfterIntercooler(Te, Suc, Calc.DiscSideMT(), TcCst, DTsc), -1.0),
                hMix, 20.0);
}

// ---- common condenser ---------------------------------------------------------------

namespace {

// Prepares an air-cooled common condenser at 25 degC ambient and records the temperatures the
// search tries. The residual is positive where the condenser is too small and negative where it
// has capacity to spare.
class CommonCondenserSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sys = MakeSystem(stTwoOneStageCommon);
        Sys->Properties().Pack().SetRNumber("R134a");
        Calc = std::make_unique<TRecordingRefrigeration>(Sys.get());
        TvbkDischargeSide& Disc = Calc->DiscSideMT();
        // Deliberately not cmCst, so that finding cmCst after a search shows that the search
        // changed it.
        Disc.CondenserCtrl().TcCtrl = cmFanAllTime;
        Disc.CondenserCtrl().DTsc.SetSIValue(2.0);
        Disc.CondenserCtrl().TcTAmbBeta.SetSIValue(9.0);
        Disc.AirCooledCondenserDesign().QNom().SetSIValue(20000.0);
        Disc.AirCooledCondenserDesign().DTNom().SetSIValue(10.0);
        // Carries the design data over to the pack's condenser, so it must follow the design
        // settings above.
        Disc.DesignToCond(Sys->Properties().Pack().Condenser(), false);
        A = Amb(25.0, 18.0);
        // Set by hand, because the fixture does not call UpdateCondAmb to derive it.
        A.TAmb = 25.0;
    }

    // Resets both bounds first. The start of 290 K lies below the ambient bound and gets raised,
    // and TcHigh is purely an output, so its 0 must be overwritten. Calls is not cleared, so a
    // second search in the same test appends to it.
    bool Search(const T1DResEq& ResEq)
    {
        TcLow = 290.0;
        TcHigh = 0.0;
        return Calc->SolveCommonCondenserTc(
            [&](double X) {
                Calls.push_back(X);
                return ResEq(X);
            },
            TcLow, A, TcHigh);
    }

    // Declared before Calc so that it is destroyed after it; Calc was built on a raw pointer to
    // this system.
    std::unique_ptr<TvbkPackSystem> Sys;
    std::unique_ptr<TRecordingRefrigeration> Calc;
    TvbkAmb A;
    double TcLow = 0.0;
    double TcHigh = 0.0;
    // Trial temperatures in the order they were run. The last entry matters most, since that pass
    // determines the state left behind.
    std::vector<double> Calls;
};

}  // namespace

TEST_F(CommonCondenserSearch, FindsTheTemperatureOfFullCapacityWithinItsBounds)
{
    // Falls through zero at 320 K, between the bounds of 300.25 K and 353.15 K, so there is
    // exactly one root to find.
    EXPECT_TRUE(Search([](double Tc) { return (320.0 - Tc) / 10.0; }));
    EXPECT_EQ(Calc->DiscSideMT().CondenserCtrl().TcCtrl, cmCst);
    // Ambient is 298.15 K, so the expected bound of 300.25 K lies 2.1 K above it.
    EXPECT_DOUBLE_EQ(TcLow, 25.0 + 2.0 + 273.25);
    EXPECT_DOUBLE_EQ(TcHigh, 353.15);  // below R134a's critical temperature - 2 K
    // The last pass ran at the root.
    ASSERT_FALSE(Calls.empty());
    EXPECT_NEAR(Calls.back(), 320.0, 0.01);
}

TEST_F(CommonCondenserSearch, BoundsFollowTheCondenserKindAndTheCriticalTemperature)
{
    struct Row {
        TvbkCondenserType Type;
        const char* Refrig;
        double Expected;  // with value 4 at 350 K and value 26 at 340 K
    };
    // The two dimension values differ so that the result tells which one was used. Both lie below
    // R134a's critical limit, so they pass unchanged; R404A's critical temperature less 2 K is
    // below 350 K and takes over. The -1 marks that row, whose limit is computed from the
    // refrigerant.
    const Row Rows[] = {{ctAirCooled, "R134a", 350.0},
                        {ctEvaporative, "R134a", 350.0},
                        {ctDryCooler, "R134a", 340.0},
                        {ctWaterCooled, "R134a", 340.0},
                        {ctWaterCooledAdvanced, "R134a", 340.0},
                        {ctAirCooled, "R404A", -1.0}};
    for (const Row& R : Rows) {
        SCOPED_TRACE(static_cast<int>(R.Type));
        SetStandardDimValue(4, 350.0);
        SetStandardDimValue(26, 340.0);
        Sys->Properties().Pack().SetRNumber(R.Refrig);
        Calc->DiscSideMT().SetCondenserType(R.Type);
        // TcLow is both input and output, so the value raised by the previous row has to be put
        // back.
        TcLow = 290.0;
        TcHigh = 0.0;
        Calc->SolveCommonCondenserTc([](double Tc) { return (320.0 - Tc) / 10.0; }, TcLow, A, TcHigh);
        const double Expected = R.Expected > 0 ? R.Expected : Sys->Properties().Pack().Refrig().TCK() - 2.0;
        EXPECT_DOUBLE_EQ(TcHigh, Expected);
    }
    // A start above the ambient bound stays.
    TcLow = 310.0;
    Calc->SolveCommonCondenserTc([](double Tc) { return (320.0 - Tc) / 10.0; }, TcLow, A, TcHigh);
    EXPECT_EQ(TcLow, 310.0);
}

// With no root the search still succeeds, because a condenser that is too large everywhere can
// simply run at its lowest temperature. Both the return value and the pass it ends on are checked.
TEST_F(CommonCondenserSearch, SpareCapacityEverywhereEndsAtFullCapacityAtTheLowerBound)
{
    TvbkCondenser& Cond = Sys->Properties().Pack().Condenser();
    Cond.CalcCondenser(40.0, 5000.0, A, false);
    // Makes sure the condenser starts below full capacity; otherwise the 1.0 at the end would
    // prove nothing about the search.
    ASSERT_LT(Cond.Capacity(), 1.0);
    EXPECT_TRUE(Search([](double) { return -0.5; }));
    ASSERT_FALSE(Calls.empty());
    EXPECT_DOUBLE_EQ(Calls.back(), TcLow);  // the last pass at the lower bound
    EXPECT_DOUBLE_EQ(Cond.Capacity(), 1.0);
}

TEST_F(CommonCondenserSearch, FailuresEndInFalseAndNothingEscapes)
{
    // "NaN inside" is finite at both bounds and brackets a root, with 19.75 at 300.25 K and -33.15
    // at 353.15 K, so it fails only once the search is under way. The plain NaN case fails at the
    // first evaluation.
    const std::pair<const char*, T1DResEq> Cases[] = {
        {"too small everywhere", [](double) { return 0.5; }},
        {"NaN", [](double) { return std::numeric_limits<double>::quiet_NaN(); }},
        {"NaN inside", [](double Tc) { return (Tc > 305.0 && Tc < 345.0) ? std::nan("") : (320.0 - Tc); }},
        {"throws", [](double) -> double { throw std::runtime_error("pass failed"); }},
        {"throws at the lower bound after not bracketing",
         [n = 0](double Tc) mutable -> double {
             // The first visit to the lower bound returns normally and a later one throws, which
             // hits the final pass made after no bracket was found. The comparison is exact: if
             // the bound's formula changes, this never throws and the search returns true.
             if (Tc == 25.0 + 2.0 + 273.25 && ++n > 1)
                 throw std::runtime_error("pass failed");
             return -0.5;
         }},
    };
    for (const auto& [Name, ResEq] : Cases) {
        SCOPED_TRACE(Name);
        // Starts as true, so the check for false also fails if the search throws before assigning
        // a result.
        bool Result = true;
        EXPECT_NO_THROW(Result = Search(ResEq));
        EXPECT_FALSE(Result);
    }
}
