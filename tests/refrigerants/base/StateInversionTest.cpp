// Single-phase states from any pair of properties, heat capacities, speed
// of sound, partial derivatives and the two-phase operations.
#include "TestFluids.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace reftest;

namespace {

// Records the volumes at which the equation of state is evaluated.
class TTestSpyFluid : public TRefrigerantClassIdentity<TTestSpyFluid, TTestVdWFluid> {
public:
    std::vector<double> PtvVolumes;
    double PTV(double T, double V, std::uint8_t x) override
    {
        PtvVolumes.push_back(V);
        return TTestVdWFluid::PTV(T, V, x);
    }
};

}  // namespace

TEST(StateInversion, VolumeFromTemperatureAndPressure)
{
    TTestIdealFluid f;
    EXPECT_NEAR(f.VTP(300.0, 2e5, 1, -1), f.Rgas() * 300.0 / 2e5, 1e-9);

    TTestVdWFluid w;
    const struct {
        double T, P;
        std::uint8_t x;
    } cases[] = {{300.0, 5e5, 1}, {250.0, 1e5, 1}, {400.0, 8e6, 1}, {300.0, 5e6, 0}, {250.0, 1e6, 0}};
    for (const auto& c : cases) {
        const double V = w.VTP(c.T, c.P, c.x, -1);
        ASSERT_NE(V, NotDefValue) << c.T << " " << c.P;
        EXPECT_NEAR(w.PTV(c.T, V, 1), c.P, 1e-4 * c.P) << c.T << " " << c.P;
        if (c.x == 0) {
            EXPECT_LT(V, w.VCK());
            EXPECT_EQ(V, w.VLiqTP(c.T, c.P, -1));
            EXPECT_EQ(w.VTP(c.T, c.P, 0, 0.9 * V), w.VLiqTP(c.T, c.P, 0.9 * V));
        } else if (c.P < w.PCK()) {
            EXPECT_GT(V, w.VCK());
        }
    }
    // Vapour and liquid roots of one state in the two-phase region differ.
    const double P = 0.5 * w.PDewT(300.0);
    EXPECT_GT(w.VTP(300.0, 2.0 * P, 1, -1), 5.0 * w.VTP(300.0, 2.0 * P, 0, -1));
}

TEST(StateInversion, LiquidVolumeAboveCriticalTemperature)
{
    TTestIdealFluid f;  // no compressed-liquid support
    EXPECT_EQ(f.VLiqTP(380.0, 5e6, -1), NotDefValue);
    EXPECT_EQ(f.VTP(380.0, 5e6, 0, -1), NotDefValue);
    TTestVdWFluid w;  // supports it: starts at VCK
    const double V = w.VLiqTP(380.0, 8e6, -1);
    ASSERT_NE(V, NotDefValue);
    EXPECT_NEAR(w.PTV(380.0, V, 1), 8e6, 800.0);
}

TEST(StateInversion, NearCriticalPressureIgnoresTheGuess)
{
    TTestSpyFluid w;
    const double P = 1.2 * w.PCK();
    const double V1 = w.VTP(390.0, P, 1, 0.05);
    ASSERT_FALSE(w.PtvVolumes.empty());
    EXPECT_DOUBLE_EQ(w.PtvVolumes.front(), 0.5 * w.VCK());
    w.PtvVolumes.clear();
    const double V2 = w.VTP(390.0, P, 1, 0.0004);
    EXPECT_DOUBLE_EQ(w.PtvVolumes.front(), 0.5 * w.VCK());
    EXPECT_EQ(V1, V2);
    // Away from it the guess is the start value.
    w.PtvVolumes.clear();
    w.VTP(300.0, 2e5, 1, 0.1);
    EXPECT_DOUBLE_EQ(w.PtvVolumes.front(), 0.1);
}

TEST(StateInversion, TemperatureFromPressureAndEnthalpyOrEntropy)
{
    TTestIdealFluid f;
    TTestVdWFluid w;
    // Vapour on both fluids, liquid on the van der Waals fluid.
    const struct {
        TRefrigerant* fluid;
        double T, P;
        std::uint8_t x;
    } cases[] = {
        {&f, 300.0, 2e5, 1},  {&f, 250.0, 5e4, 1}, {&f, 420.0, 3e6, 1}, {&w, 320.0, 4e5, 1},
        {&w, 400.0, 3e6, 1},  {&w, 250.0, 2e6, 0}, {&w, 300.0, 4e6, 0},
    };
    for (const auto& c : cases) {
        TRefrigerant& r = *c.fluid;
        const double V = r.VTP(c.T, c.P, c.x, -1);
        const double H = r.HTP(c.T, c.P, c.x, -1);
        const double S = r.STP(c.T, c.P, c.x, -1);
        EXPECT_DOUBLE_EQ(H, r.HTV(c.T, V, 1));
        double T, Vo;
        SCOPED_TRACE(r.RNumber() + " " + std::to_string(c.T) + " " + std::to_string(c.P));
        EXPECT_NO_THROW(r.TVHP(H, c.P, T, Vo, c.x, -1, -1));
        EXPECT_NEAR(T, c.T, 0.01) << r.RNumber() << " h " << c.T << " " << c.P;
        EXPECT_NEAR(Vo, V, 1e-3 * V) << r.RNumber() << " h " << c.T << " " << c.P;
        EXPECT_NO_THROW(r.TVSP(S, c.P, T, Vo, c.x, -1, -1));
        EXPECT_NEAR(T, c.T, 0.01) << r.RNumber() << " s " << c.T << " " << c.P;
        EXPECT_NEAR(Vo, V, 1e-3 * V) << r.RNumber() << " s " << c.T << " " << c.P;
        // From its default start the undamped Newton step overshoots a stiff
        // liquid below the co-volume (and raises); in the liquid the caller
        // passes a nearby state.
        EXPECT_NO_THROW(r.TVHS(H, S, T, Vo, c.x, c.x == 0 ? c.T + 2.0 : -1, c.x == 0 ? 1.05 * V : -1));
        EXPECT_NEAR(T, c.T, 0.01) << r.RNumber() << " hs " << c.T << " " << c.P;
        EXPECT_NEAR(Vo, V, 1e-3 * V) << r.RNumber() << " hs " << c.T << " " << c.P;
        if (c.x == 0) {
            r.TVLiqSP(S, c.P, T, Vo, -1, -1);
            EXPECT_NEAR(T, c.T, 0.01) << "liq " << c.T << " " << c.P;
            EXPECT_NEAR(Vo, V, 1e-3 * V) << "liq " << c.T << " " << c.P;
        }
    }
}

TEST(StateInversion, SingleVariableInversions)
{
    TTestVdWFluid w;
    TTestIdealFluid f;
    for (TRefrigerant* r : {static_cast<TRefrigerant*>(&w), static_cast<TRefrigerant*>(&f)}) {
        const double T = 330.0, V = 0.05;
        const double P = r->PTV(T, V, 1), H = r->HTV(T, V, 1), S = r->STV(T, V, 1);
        EXPECT_NEAR(r->TVP(V, P, 1, -1), T, 0.1) << r->RNumber();
        EXPECT_NEAR(r->TSV(S, V, 1, -1), T, 0.01) << r->RNumber();
        EXPECT_NEAR(r->THV(H, V, 1, -1), T, 0.01) << r->RNumber();
        EXPECT_NEAR(r->VTS(T, S, 1, -1), V, 0.001 * r->VCK()) << r->RNumber();
    }
    // Liquid: temperature from volume starts on the saturated-liquid line.
    const double TL = 260.0, VL = w.VTP(TL, 3e6, 0, -1);
    EXPECT_NEAR(w.TVP(VL, 3e6, 0, -1), TL, 0.1);
    EXPECT_NEAR(w.VTS(TL, w.STV(TL, VL, 1), 0, -1), VL, 0.001 * w.VCK());
    // Pressure from enthalpy and temperature.
    const double HV = w.HTP(330.0, 5e5, 1, -1);
    EXPECT_NEAR(w.PHT(HV, 330.0, 1, 4e5), 5e5, 500.0);
}

TEST(StateInversion, IterationLimitAndFaults)
{
    TTestVdWFluid w;
    const double H = w.HTP(330.0, 5e5, 1, -1);
    w.SetMaxIter(0);
    // PHT runs while i < MaxIter: nothing runs, not defined whatever the input.
    EXPECT_EQ(w.PHT(H, 330.0, 1, 5e5), NotDefValue);
    double T, V;
    w.SetMaxIter(1);
    w.TVHP(H, 5e5, T, V, 1, -1, -1);
    EXPECT_EQ(T, NotDefValue);
    EXPECT_EQ(V, NotDefValue);
    w.SetMaxIter(100);

    // The ideal gas enthalpy does not depend on pressure: the zero slope of
    // PHT is raised, not hidden.
    TTestIdealFluid f;
    EXPECT_THROW(f.PHT(100000.0, 330.0, 1, -1), EMathError);

    // TVLiqSP answers not defined instead of raising.
    TTestFaultyFluid g;
    g.ThrowInSTV = true;
    EXPECT_NO_THROW(g.TVLiqSP(1000.0, 1e6, T, V, -1, -1));
    EXPECT_EQ(T, NotDefValue);
    EXPECT_EQ(V, NotDefValue);
    EXPECT_THROW(g.TVSP(1000.0, 1e6, T, V, 1, -1, -1), EMathError);
}

TEST(StateInversion, HeatCapacitiesSoundAndDerivatives)
{
    TTestIdealFluid f;
    const double T = 320.0, P = 3e5, V = f.VTP(T, P, 1, -1);
    const double cv = TTestIdealFluid::Cp - f.Rgas();
    EXPECT_NEAR(f.CpGasTP(T, P, -1), TTestIdealFluid::Cp, 1e-6);
    EXPECT_NEAR(f.CvGasTV(T, V), cv, 1e-6);
    EXPECT_NEAR(f.DHDT(T, V), TTestIdealFluid::Cp, 1e-6);
    EXPECT_NEAR(f.DHDV(T, V), 0.0, 1e-6);
    EXPECT_NEAR(f.DPDT(T, V), f.Rgas() / V, 1e-6 * f.Rgas() / V);
    EXPECT_NEAR(f.DPDV(T, V), -P / V, 2e-3 * P / V);
    EXPECT_NEAR(f.DSDT(T, V), cv / T, 1e-3 * cv / T);
    EXPECT_NEAR(f.DSDV(T, V), f.Rgas() / V, 1e-3 * f.Rgas() / V);
    const double gamma = TTestIdealFluid::Cp / cv;
    EXPECT_NEAR(f.SoundVelocityTVP(T, V, P), std::sqrt(gamma * f.Rgas() * T), 1e-3 * std::sqrt(gamma * f.Rgas() * T));
    EXPECT_NEAR(f.IsentExpTV(T, V), gamma, 1e-3 * gamma);

    // Inside the spinodal of the van der Waals fluid dP/dV > 0: the square
    // root of a negative number raises.
    TTestVdWFluid w;
    ASSERT_GT(w.DPDV(300.0, 0.002), 0.0);
    EXPECT_THROW(w.SoundVelocityTVP(300.0, 0.002, w.PTV(300.0, 0.002, 1)), EMathError);
}

TEST(TwoPhase, QualityRoundTrips)
{
    TTestIdealFluid f;
    const double P = f.PDewT(280.0);
    EXPECT_DOUBLE_EQ(f.HPX(P, 0.0, -1), f.HBubP(P, -1, -1));
    EXPECT_DOUBLE_EQ(f.HPX(P, 1.0, -1), f.HDewP(P, -1, -1));
    EXPECT_DOUBLE_EQ(f.SPX(P, 0.0, -1), f.SBubP(P, -1, -1));
    EXPECT_DOUBLE_EQ(f.SPX(P, 1.0, -1), f.SDewP(P, -1, -1));
    EXPECT_DOUBLE_EQ(f.VPX(P, 0.0, -1), f.VBubP(P, -1));
    EXPECT_DOUBLE_EQ(f.VPX(P, 1.0, -1), f.VDewP(P, -1, -1));
    for (double X : {0.0, 0.25, 0.6, 1.0}) {
        double T, Xo;
        f.TXPH(P, f.HPX(P, X, -1), T, Xo, -1);
        EXPECT_NEAR(T, 280.0, 0.01);
        EXPECT_NEAR(Xo, X, 2e-3) << X;
        f.TXPS(P, f.SPX(P, X, -1), T, Xo, -1);
        EXPECT_NEAR(Xo, X, 2e-3) << X;
        double Po;
        f.PXTH(280.0, f.HBubT(280.0, -1) + X * f.RT(280.0), Po, Xo);
        EXPECT_DOUBLE_EQ(Po, P);
        EXPECT_NEAR(Xo, X, 1e-9) << X;
    }
    EXPECT_EQ(f.XTP(280.0, P), NotDefValue);  // pure fluid

    // The classic branch guards its quality: a raised fault gives not defined.
    TTestFaultyFluid g;
    const double PG = g.PDewT(280.0);
    g.ThrowInHTV = true;
    double T, X;
    EXPECT_NO_THROW(g.TXPH(PG, 300000.0, T, X, -1));
    EXPECT_NEAR(T, 280.0, 0.01);
    EXPECT_EQ(X, NotDefValue);
    double Po;
    EXPECT_NO_THROW(g.PXTH(280.0, 300000.0, Po, X));
    EXPECT_EQ(X, NotDefValue);
    g.ThrowInHTV = false;
    g.ThrowInSTV = true;
    EXPECT_NO_THROW(g.TXPS(PG, 1000.0, T, X, -1));
    EXPECT_EQ(X, NotDefValue);
}

TEST(TwoPhase, FittedBlendGlidesWithQuality)
{
    TTestFittedBlend b;
    const double P = 3e5;
    const double Td = b.TDewP(P, -1), Tb = b.TBubP(P, -1);
    EXPECT_NEAR(Td - Tb, TTestFittedBlend::Glide, 0.02);
    const double Hd = b.HTP(Td, P, 1, -1), Hb = b.HBubT(Tb, -1);
    double T, X;
    b.TXPH(P, Hb + 0.4 * (Hd - Hb), T, X, -1);
    EXPECT_NEAR(X, 0.4, 1e-9);
    EXPECT_NEAR(T, Tb + 0.4 * (Td - Tb), 1e-9);
    const double Sd = b.STP(Td, P, 1, -1), Sb = b.SBubT(Tb, -1);
    b.TXPS(P, Sb + 0.7 * (Sd - Sb), T, X, -1);
    EXPECT_NEAR(X, 0.7, 1e-9);
    EXPECT_NEAR(T, Tb + 0.7 * (Td - Tb), 1e-9);
    EXPECT_NEAR(b.XTP(Tb + 0.3 * (Td - Tb), P), 0.3, 1e-3);
    double Po;
    b.PXTH(280.0, 100000.0, Po, X);
    EXPECT_EQ(Po, NotDefValue);
    EXPECT_EQ(X, NotDefValue);

    // A fitted pure fluid: pressure from the dew line, quality between the
    // saturated enthalpies at that pressure.
    TTestFittedPure p;
    const double PP = p.PDewT(280.0);
    const double HdP = p.HDewP(PP, -1, -1), HbP = p.HBubP(PP, -1, -1);
    p.PXTH(280.0, HbP + 0.5 * (HdP - HbP), Po, X);
    EXPECT_DOUBLE_EQ(Po, PP);
    EXPECT_NEAR(X, 0.5, 1e-9);
    EXPECT_EQ(p.XTP(280.0, PP), NotDefValue);
}

namespace {

// The van der Waals fluid with a steep extra term in its enthalpy, so that a
// Newton step from a low temperature overshoots far above TMax.
class TTestHtvSpy : public TRefrigerantClassIdentity<TTestHtvSpy, TTestVdWFluid> {
public:
    std::vector<double> HtvTemperatures;
    double HTV(double T, double V, std::uint8_t x) override
    {
        HtvTemperatures.push_back(T);
        return TTestVdWFluid::HTV(T, V, x) + 2.3e-10 * std::pow(T, 6.0);
    }
};

}  // namespace

TEST(StateInversion, WanderingTemperatureIsPulledBackIntoTheRange)
{
    TTestHtvSpy w;
    const double H = w.HTP(330.0, 8e5, 1, -1);
    const double V = w.VTP(330.0, 8e5, 1, -1);
    double T, Vo;
    // Below the critical pressure a step that leaves [TMIN, TMax] is
    // halved until it stays within it: the first step (two evaluations at
    // the guess) overshoots above TMax, and every later evaluation lies
    // in the range (plus the 0.05 K difference step).
    ASSERT_LT(8e5, w.PCK());
    const double Guess = w.TMIN() + 5.0;
    w.HtvTemperatures.clear();
    w.TVHP(H, 8e5, T, Vo, 1, Guess, -1);
    EXPECT_NEAR(T, 330.0, 0.01);
    EXPECT_NEAR(Vo, V, 1e-3 * V);
    ASSERT_GT(w.HtvTemperatures.size(), 4u);
    EXPECT_EQ(w.HtvTemperatures[0], Guess);
    for (std::size_t i = 2; i < w.HtvTemperatures.size(); ++i) {
        EXPECT_GT(w.HtvTemperatures[i], w.TMIN());
        EXPECT_LE(w.HtvTemperatures[i], w.TMax() + 0.05);
    }
}
