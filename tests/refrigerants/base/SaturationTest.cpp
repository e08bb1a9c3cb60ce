// Saturation properties by temperature and by pressure, the saturated-line
// inversions and the dew-line state from entropy.
#include "TestFluids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace reftest;

TEST(Saturation, DewTemperatureFromPressureRoundTrips)
{
    TTestIdealFluid f;
    TTestVdWFluid w;
    for (double T : {180.0, 220.0, 273.15, 300.0, 340.0, 370.0}) {
        EXPECT_NEAR(f.TDewP(f.PDewT(T), -1), T, 0.01) << T;
        EXPECT_NEAR(f.TBubP(f.PBubT(T), -1), T, 0.01) << T;
        EXPECT_NEAR(f.TDewP(f.PDewT(T), T + 3.0), T, 0.01) << T;
    }
    for (double T : {220.0, 280.0, 330.0})
        EXPECT_NEAR(w.TDewP(w.PDewT(T), -1), T, 0.01) << T;
    // The pressure operations go through the dew temperature.
    const double P = f.PDewT(260.0);
    EXPECT_DOUBLE_EQ(f.HDewP(P, -1, -1), f.HTP(f.TDewP(P, -1), P, 1, -1));
    EXPECT_NEAR(f.HDewP(P, -1, -1), f.HDewT(f.TDewP(P, -1), -1), 1e-6);
    EXPECT_NEAR(f.VDewP(P, -1, -1), f.Rgas() * 260.0 / P, 1e-3 * f.Rgas() * 260.0 / P);
    EXPECT_EQ(f.VBubP(P, -1), TTestIdealFluid::VLiq);
    EXPECT_DOUBLE_EQ(f.SBubP(P, -1, -1), f.SBubT(f.TBubP(P, -1), -1));
}

TEST(Saturation, StartsAtSevenTenthsOfCriticalAndStepsOverAFlatCurve)
{
    TTestFaultyFluid f;
    f.FlatPDew = true;
    f.FlatBelow = 262.5;  // 0.7 * TCK = 261.8
    f.RecordPDew = true;
    const double T = f.TDewP(f.FlatP + 20000.0, -1);
    EXPECT_NEAR(T, 264.5, 0.01);
    // Calls alternate p(T), p(T + 0.05), p(T), ...: the first temperatures
    // are the start and then steps of 0.02 K while the curve is flat.
    ASSERT_GE(f.PDewCalls.size(), 9u);
    EXPECT_DOUBLE_EQ(f.PDewCalls[0], 0.7 * 374.0);
    EXPECT_NEAR(f.PDewCalls[2], 261.82, 1e-9);
    EXPECT_NEAR(f.PDewCalls[4], 261.84, 1e-9);
    EXPECT_NEAR(f.PDewCalls[8], 261.88, 1e-9);
}

TEST(Saturation, FlatCurveNeverPassesCriticalTemperature)
{
    TTestFaultyFluid f;
    f.FlatPDew = true;
    f.FlatBelow = 1000.0;  // flat everywhere below TMax
    f.RecordPDew = true;
    EXPECT_EQ(f.TDewP(3e5, 374.0 - 0.05), NotDefValue);
    // One start evaluation and two per iteration, MaxIter + 1 iterations.
    EXPECT_EQ(f.PDewCalls.size(), 1u + 2u * 101u);
    double maxT = 0.0;
    for (std::size_t i = 0; i < f.PDewCalls.size(); i += 2)
        maxT = std::max(maxT, f.PDewCalls[i]);
    EXPECT_LE(maxT, 374.0);
    EXPECT_NEAR(maxT, 374.0 - 0.01, 1e-9);
}

TEST(Saturation, IterationLimit)
{
    TTestIdealFluid f;
    const double P = f.PDewT(300.0);
    f.SetMaxIter(0);
    // A loop that runs while i <= MaxIter still performs one iteration.
    EXPECT_NEAR(f.TDewP(P, 300.0), 300.0, 0.01);
    EXPECT_EQ(f.TDewP(P, -1), NotDefValue);
    f.SetMaxIter(3);
    EXPECT_EQ(f.TDewP(P, -1), NotDefValue);  // damped steps need more
    f.SetMaxIter(100);
    EXPECT_NEAR(f.TDewP(P, -1), 300.0, 0.01);
}

TEST(Saturation, LatentHeatAndSaturatedLiquidByClapeyron)
{
    TTestIdealFluid f;
    for (double T : {230.0, 290.0, 350.0}) {
        const double P = f.PDewT(T);
        const double vd = f.VDewT(T, -1);
        EXPECT_NEAR(vd, f.Rgas() * T / P, 1e-4 * vd);
        const double r = f.DPDewDT(T) * T * (vd - TTestIdealFluid::VLiq);
        EXPECT_DOUBLE_EQ(f.RT(T), r);
        EXPECT_DOUBLE_EQ(f.HBubT(T, -1), f.HDewT(T, -1) - r);
        EXPECT_DOUBLE_EQ(f.SBubT(T, -1), f.SDewT(T, -1) - r / T);
        EXPECT_NEAR(f.CpBubT(T, -1), (f.HBubT(T, -1) - f.HBubT(T - 0.05, -1)) / 0.05, 1e-9);
        EXPECT_NEAR(f.CpDewT(T), TTestIdealFluid::Cp, 1e-3);
        EXPECT_DOUBLE_EQ(f.MuDewT(T), f.MuGasTP(T, P));
        EXPECT_DOUBLE_EQ(f.CondDewT(T), f.CondGasTP(T, P));
        EXPECT_DOUBLE_EQ(f.PBubT(T), P);
    }
}

TEST(Saturation, ZeotropicBlendWithoutOwnLiquidLineIsNotDefined)
{
    TTestZeotropicFluid z;
    EXPECT_EQ(z.RT(280.0), NotDefValue);
    EXPECT_EQ(z.HBubT(280.0, -1), NotDefValue);
    EXPECT_EQ(z.SBubT(280.0, -1), NotDefValue);
    // Computed on with the not-defined value this gave a plausible 0.
    EXPECT_EQ(z.CpBubT(280.0, -1), NotDefValue);
    EXPECT_EQ(z.HBubP(3e5, -1, -1), NotDefValue);
    EXPECT_EQ(z.TBubH(100000.0, -1), NotDefValue);
    EXPECT_EQ(z.TBubS(1000.0, -1), NotDefValue);
    EXPECT_EQ(z.HPX(3e5, 0.5, -1), NotDefValue);
    double T, X;
    z.TXPH(3e5, 300000.0, T, X, -1);
    EXPECT_NEAR(T, z.TDewP(3e5, -1), 1e-9);
    EXPECT_EQ(X, NotDefValue);
    double P;
    z.PXTH(280.0, 300000.0, P, X);
    EXPECT_DOUBLE_EQ(P, z.PDewT(280.0));
    EXPECT_EQ(X, NotDefValue);
    // The dew line itself is defined.
    EXPECT_NE(z.HDewT(280.0, -1), NotDefValue);
}

TEST(Saturation, NotDefinedInputPropagates)
{
    TTestFaultyFluid f;
    f.PDewNotDefAbove = 300.0;
    EXPECT_EQ(f.VDewT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.HDewT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.SDewT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.CpDewT(310.0), NotDefValue);
    EXPECT_EQ(f.MuDewT(310.0), NotDefValue);
    EXPECT_EQ(f.CondDewT(310.0), NotDefValue);
    EXPECT_EQ(f.RT(310.0), NotDefValue);
    EXPECT_EQ(f.HBubT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.SBubT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.CpBubT(310.0, -1), NotDefValue);
    EXPECT_EQ(f.CpBubT(300.02, -1), NotDefValue);
    EXPECT_NE(f.CpBubT(300.0, -1), NotDefValue);  // backward difference stays below 300 K
    // A pressure above the defined part of the curve.
    const double P = f.TTestIdealFluid::PDewT(320.0);
    EXPECT_EQ(f.TDewP(P, -1), NotDefValue);
    EXPECT_EQ(f.HDewP(P, -1, -1), NotDefValue);
    EXPECT_EQ(f.VBubP(P, -1), NotDefValue);
    EXPECT_EQ(f.SPX(P, 0.5, -1), NotDefValue);
    EXPECT_EQ(f.VPX(P, 0.5, -1), NotDefValue);
}

TEST(Saturation, TemperatureFromSaturatedLineProperty)
{
    TTestVdWFluid w;
    for (double T : {230.0, 280.0, 330.0}) {
        EXPECT_NEAR(w.TBubV(w.VBubT(T), -1), T, 0.05) << T;
        EXPECT_NEAR(w.TBubH(w.HBubT(T, -1), -1), T, 0.05) << T;
        EXPECT_NEAR(w.TBubS(w.SBubT(T, -1), -1), T, 0.05) << T;
        EXPECT_NEAR(w.TDewV(w.VDewT(T, -1), -1), T, 0.01) << T;
    }
    TTestIdealFluid f;
    for (double T : {200.0, 300.0})
        EXPECT_NEAR(f.TDewV(f.VDewT(T, -1), -1), T, 0.01) << T;
    // A negative liquid enthalpy (ASHRAE reference below -40 deg C) bisects
    // to the absolute tolerance.
    w.SetHSReferenceInfo({hsASHRAE, 0, 0, 0, 0});
    const double h = w.HBubT(215.0, -1);
    ASSERT_LT(h, 0.0);
    const double T = w.TBubH(h, -1);
    EXPECT_NEAR(T, 215.0, 1e-6);
    EXPECT_NEAR(w.HBubT(T, -1), h, 1e-4);
    // Bisection needs more than MaxIter halvings: not defined.
    w.SetMaxIter(5);
    EXPECT_EQ(w.TBubH(h, -1), NotDefValue);
    w.SetMaxIter(0);
    EXPECT_EQ(w.TBubV(w.VBubT(287.0), -1), NotDefValue);  // the first mid is 287 K
}

TEST(Saturation, DewStateFromEntropy)
{
    TTestIdealFluid f;
    for (double T0 : {240.0, 300.0, 350.0}) {
        const double S = f.SDewT(T0, -1);
        double T, P, V;
        f.TPVDewS(S, T, P, V, -1);
        EXPECT_NEAR(T, T0, 0.05) << T0;
        // P and V belong to the temperature before the last correction.
        const double TPrev = f.TDewP(P, T);
        EXPECT_NEAR(TPrev, T, 0.05);
        EXPECT_NEAR(V, f.VDewT(TPrev, -1), 1e-3 * V);
    }
    double T, P, V;
    f.SetMaxIter(0);
    f.TPVDewS(f.SDewT(300.0, -1), T, P, V, 300.0);
    EXPECT_EQ(T, NotDefValue);
    EXPECT_EQ(P, NotDefValue);
    EXPECT_EQ(V, NotDefValue);
}
