// The three Reynolds equation-of-state families on fixture fluids: ideal-gas
// limits, thermodynamic consistency of the closed-form residual integrals,
// the ideal-gas integrals, the saturation guards and the coefficient groups
// a fluid has not stored.
#include "CReynoldsEquationPTV2.h"
#include "CReynoldsEquationPTV3.h"
#include "CReynoldsEquationPTV4.h"
#include "ReynoldsEquationSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Identity and transport operations shared by the fixture fluids.
template <class TSelf, class TFamily>
class TFixture : public TRefrigerantClassIdentity<TSelf, TFamily> {
public:
    // The three fixtures share one identity, since these tests look at the equations and not at
    // which fluid is asked.
    static std::string ClassRNumber() { return "RFixture"; }
    static std::string ClassFormula() { return "F"; }
    static std::string ClassChemicalName() { return "Fixture"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }
    // No test in this group asks for transport properties, so the four overrides answer the
    // not-defined marker instead of carrying made-up curves.
    double MuGasTP(double, double) override { return NotDefValue; }
    double CondGasTP(double, double) override { return NotDefValue; }
    double MuBubT(double) override { return NotDefValue; }
    double CondBubT(double) override { return NotDefValue; }
};

// Coefficient so that C * Rho^n * T^m is about Size at the probe state
// (Rho = 40 kg/m3, T = 300 K): every term of an equation then weighs in.
double Scaled(double Size, int n, int m)
{
    // For Size 3e5, n = 2 and m = 0 this gives 3e5 / 1600 = 187.5, and the term is 3e5 Pa again at
    // the probe state. The ideal-gas pressure there is about 2.27e6 Pa for a molar mass of 44, so
    // a wrong term shows in the sum without swamping it.
    return Size / (std::pow(40.0, n) * std::pow(300.0, m));
}

class TFixtureP2 : public TFixture<TFixtureP2, TReynoldsEquationPTV2> {
public:
    // With Full false the constructor stops after the critical data, the limits and the gas
    // constant. No coefficient group is then flagged as stored, which is the state the NotDefValue
    // test needs and the starting point for OnlyGasConstant.
    explicit TFixtureP2(bool Full = true)
    {
        FTCK = 350.0;
        FPCK = 4.0e6;
        FVCK = 1.0 / 300.0;
        FRMOL = 44.0;
        FTMIN = 150.0;
        FTMax = 600.0;
        FTRef = 250.0;
        RGAS = 8314.3 / 44.0;
        if (!Full)
            return;
        // B0 and b are divided by RGAS as well, because their terms carry the gas constant as a
        // further factor next to T.
        B0 = Scaled(2e5, 2, 1) / RGAS;
        A0 = Scaled(3e5, 2, 0);
        C0 = Scaled(1e5, 2, -2);
        D0 = Scaled(1e5, 2, -3);
        E0 = Scaled(5e4, 2, -4);
        b = Scaled(5e4, 3, 1) / RGAS;
        a = Scaled(8e4, 3, 0);
        d = Scaled(4e4, 3, -1);
        Alfa = 1e-6;
        c = Scaled(7e4, 3, -2);
        // Gamma * Rho^2 is 1/3 at the probe density of 40, so the exponential is neither close to
        // 1 nor negligible there.
        Gamma = 1.0 / (40.0 * 40.0 * 3.0);
        FS = {-6.5, -0.3, -3.5, -3.4, -19.0, 130.0, -270.0, -7000.0};
        TP = 250.0;
        DL = {300.0, 600.0, 1400.0, -3000.0, 3500.0, -1300.0};
        // G starts with the 1/T term: Cv0 = G[0]/T + G[1] + G[2]*T and so on up to T^4. The
        // expected Cv0 in the ideal-gas integral test repeats these numbers by hand, so change
        // both together.
        G = {8700.0, 180.0, 1.9, -0.0016, 7.3e-07, -1.25e-10};
        // Each flag announces one coefficient group as stored. A group that is filled but not
        // flagged would still be answered with NotDefValue.
        FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;
    }
    double R() const { return RGAS; }
    // Meant for a fixture built with Full false: the equation is switched on while its
    // coefficients stay unset, which leaves P = Rho * R * T. The non-zero reference values make it
    // visible that they are added to enthalpy and entropy.
    void OnlyGasConstant()
    {
        FHasEquation = FHasIdealGas = true;
        FHRef = 1234.0;
        FSRef = 56.0;
    }
    // These offsets come on top of FHRef and FSRef, so the expected enthalpy carries 1234 + 100
    // and the expected entropy 56 + 2.
    void SetOffsets(double H0, double S0)
    {
        FH0 = H0;
        FS0 = S0;
    }
};

class TFixtureP3 : public TFixture<TFixtureP3, TReynoldsEquationPTV3> {
public:
    explicit TFixtureP3(bool Full = true)
    {
        FTCK = 350.0;
        FPCK = 4.0e6;
        FVCK = 1.0 / 300.0;
        FRMOL = 44.0;
        FTMIN = 150.0;
        FTMax = 600.0;
        FTRef = 250.0;
        RGas = 8314.3 / 44.0;
        if (!Full)
            return;
        // rho^n T^m of every coefficient, in order A1 ... A19.
        const int N[19] = {2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 3, 3, 3, 5, 5, 5};
        // N and M are read in pairs by index: A[0] belongs to Rho^2 * T and becomes -6e4 / (1600 *
        // 300) = -0.125. Moving an entry in one table alone would scale that coefficient for the
        // wrong power.
        const int M[19] = {1, 0, -1, -2, -3, 1, 0, -1, 1, 0, 1, 0, 0, -2, -3, -4, -2, -3, -4};
        for (int i = 0; i < 19; ++i)
            A[i] = Scaled(i % 2 ? 4e4 : -6e4, N[i], M[i]);
        Gamma = 1.0 / (40.0 * 40.0 * 3.0);
        FS = {-6.5, -0.3, -3.5, -3.4, -19.0, 130.0, -270.0, -7000.0};
        Tp = 250.0;
        DL = {300.0, 600.0, 1400.0, -3000.0, 3500.0, -1300.0};
        G = {500.0, 1.2, -3e-3, 4e-6, -2e-9, 5e-13, -1e-16, 3e-20};
        FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;
    }
    double R() const { return RGas; }
    void OnlyGasConstant()
    {
        FHasEquation = FHasIdealGas = true;
        FHRef = 1234.0;
        FSRef = 56.0;
    }
    // Works out the heat capacity directly from G, apart from c0Integral, so that the derivative
    // of the integral has something independent to be compared with.
    double Cv0(double T) const
    {
        double Cv = 0.0;
        // Horner's scheme from the highest power down: G[7] is multiplied by T seven times and
        // G[0] not at all.
        for (int i = 7; i >= 0; --i)
            Cv = Cv * T + G[i];
        return Cv;
    }
};

class TFixtureP4 : public TFixture<TFixtureP4, TReynoldsEquationPTV4> {
public:
    explicit TFixtureP4(bool Full = true)
    {
        FTCK = 350.0;
        FPCK = 4.0e6;
        FVCK = 1.0 / 300.0;
        FRMOL = 28.0;
        FTMIN = 150.0;
        FTMax = 600.0;
        FTRef = 250.0;
        RGas = 8314.3 / 28.0;
        if (!Full)
            return;
        // rho^n and T^m of A1 ... A32 (the square root of A2 as m = 0.5 is handled apart).
        const int N[32] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,  5,  6,  6,  7,
                           8, 8, 9, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 13};
        const int M[32] = {1,  0,  0,  -1, -2, 1,  0,  -1, -2, 1,  0,  -1, 0,  -1, -2, -1,
                           -1, -2, -2, -2, -3, -2, -4, -2, -3, -2, -4, -2, -3, -2, -3, -4};
        for (int i = 0; i < 32; ++i)
            A[i] = Scaled(i % 3 ? 3e4 : -5e4, N[i], M[i]);
        // The loop scaled A[1] with m = 0, giving 3e4 / 1600 = 18.75. Dividing by sqrt(300) makes
        // it about 1.083, and the factor sqrt(T) in its term brings the size back to 3e4 at 300 K.
        A[1] /= std::sqrt(300.0);
        Gamma = 1.0 / (40.0 * 40.0 * 4.0);
        FS = {-1000.0, 20.0, -0.01, 0.001, 1e-8, -1e-11, 1e-14, -1e-17, -0.5};
        Alpha = 1.9;
        DL = {300.0, 600.0, 1400.0, -3000.0, 3500.0, -1300.0};
        G = {-2.0e5, 1.0e4, -160.0, 740.0, -5e-3, 5e-6, -1e-9, 300.0};
        Beta = 3300.0;
        FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;
    }
    double R() const { return RGas; }
    void OnlyGasConstant()
    {
        FHasEquation = FHasIdealGas = true;
        // Clearing G removes the ideal-gas heat capacity coefficients, whatever they held before.
        G = {};
        FHRef = 1234.0;
        FSRef = 56.0;
    }
    // The expected value comes from the support function and not from a sum written out here, so
    // for this family the test ties c0Integral to IdealGasHeatCapacity.
    double Cv0(double T) const { return IdealGasHeatCapacity(G, Beta, T); }
};

// Five-point central difference of F at X with step H.
template <class TF>
double Derivative(TF F, double X, double H)
{
    // The error falls with H^4, and polynomials up to the fourth degree come out exact apart from
    // rounding: x^3 at X = 1 with H = 1 gives (-27 + 64 - 0 - 1) / 12 = 3. F must be defined out
    // to X - 2H and X + 2H.
    return (-F(X + 2 * H) + 8 * F(X + H) - 8 * F(X - H) + F(X - 2 * H)) / (12 * H);
}

// The residual integrals are consistent with the pressure: the Maxwell
// relation (ds/dV)_T = (dP/dT)_V, the energy equation (du/dV)_T = T (dP/dT)_V - P
// and T (ds/dT)_V = (du/dT)_V, by central differences.
template <class TFluid>
void ExpectConsistent(TFluid& F, double T, double V)
{
    // Steps in proportion to the state suit volumes from 1/900 to 2 m3/kg alike. At one
    // thousandth, both the truncation error and the rounding error stay well below the 1e-8 asked
    // for.
    const double hT = 1e-3 * T, hV = 1e-3 * V;
    // Internal energy is u = h - P * v, with both parts taken at the same state, so an error in
    // either HTV or PTV reaches the checks on U.
    const auto U = [&](double t, double v) { return F.HTV(t, v, 1) - F.PTV(t, v, 1) * v; };
    const double P = F.PTV(T, V, 1);
    const double dPdT = Derivative([&](double t) { return F.PTV(t, V, 1); }, T, hT);
    const double dSdV = Derivative([&](double v) { return F.STV(T, v, 1); }, V, hV);
    const double dUdV = Derivative([&](double v) { return U(T, v); }, V, hV);
    const double dSdT = Derivative([&](double t) { return F.STV(t, V, 1); }, T, hT);
    const double dUdT = Derivative([&](double t) { return U(t, V); }, T, hT);
    EXPECT_NEAR_REL(dSdV, dPdT, 1e-8) << "T " << T << " V " << V;
    // The tolerance is absolute and scaled by the two terms, because they cancel in a thin gas:
    // for an ideal gas T * dP/dT equals P and the right side is zero. A relative check would then
    // compare little but rounding noise.
    EXPECT_NEAR(dUdV, T * dPdT - P, 1e-8 * (std::fabs(P) + std::fabs(T * dPdT))) << "T " << T << " V " << V;
    EXPECT_NEAR_REL(T * dSdT, dUdT, 1e-8) << "T " << T << " V " << V;
}

}  // namespace

TEST(ReynoldsEquation, ResidualIntegralsAreConsistentWithThePressure)
{
    TFixtureP2 P2;
    TFixtureP3 P3;
    TFixtureP4 P4;
    // Gas, dense gas and liquid-like densities (where the exponential terms matter).
    for (double Rho : {0.5, 40.0, 400.0, 900.0}) {
        // The temperatures lie on both sides of the critical 350 K. For P2 and P3, Gamma * Rho^2
        // is about 5e-5 at density 0.5, 0.33 at 40, 33 at 400 and 169 at 900, so the exponential
        // factor runs from nearly 1 to nearly 0.
        for (double T : {200.0, 300.0, 450.0}) {
            SCOPED_TRACE(testing::Message() << "rho " << Rho << " T " << T);
            ExpectConsistent(P2, T, 1.0 / Rho);
            ExpectConsistent(P3, T, 1.0 / Rho);
            ExpectConsistent(P4, T, 1.0 / Rho);
        }
    }
}

TEST(ReynoldsEquation, OnlyTheGasConstantGivesTheIdealGas)
{
    TFixtureP2 P2(false);
    TFixtureP3 P3(false);
    TFixtureP4 P4(false);
    P2.OnlyGasConstant();
    P3.OnlyGasConstant();
    P4.OnlyGasConstant();
    P2.SetOffsets(100.0, 2.0);
    const double T = 250.0;  // FTRef: the ideal-gas integrals vanish
    // At V = 0.1 the density is 10 and P2 gives 10 * 188.96 * 250, about 4.72e5 Pa.
    for (double V : {0.001, 0.1, 10.0}) {
        const double Rho = 1.0 / V;
        EXPECT_DOUBLE_EQ(P2.PTV(T, V, 1), Rho * P2.R() * T);
        EXPECT_DOUBLE_EQ(P3.PTV(T, V, 1), Rho * P3.R() * T);
        EXPECT_DOUBLE_EQ(P4.PTV(T, V, 1), Rho * P4.R() * T);
        // P * V contributes R * T, and with the integral zero at 250 K only the reference values
        // remain to be added. P2 alone has the extra offset of 100.
        EXPECT_NEAR_REL(P2.HTV(T, V, 1), P2.R() * T + 1234.0 + 100.0, 1e-14);
        EXPECT_NEAR_REL(P3.HTV(T, V, 1), P3.R() * T + 1234.0, 1e-14);
        EXPECT_NEAR_REL(P4.HTV(T, V, 1), P4.R() * T + 1234.0, 1e-14);
        // Only the density term and the offsets are left: at V = 0.1, -188.96 * ln(10) + 58 is
        // about -377.1. The tolerance is absolute because the logarithm changes sign between the
        // volumes.
        EXPECT_NEAR(P2.STV(T, V, 1), -P2.R() * std::log(Rho) + 56.0 + 2.0, 1e-10);
        EXPECT_NEAR(P3.STV(T, V, 1), -P3.R() * std::log(Rho) + 56.0, 1e-10);
        EXPECT_NEAR(P4.STV(T, V, 1), -P4.R() * std::log(Rho) + 56.0, 1e-10);
    }
}

// The third argument must not reach the calculation, so the results are compared for exact
// equality, at a dense state (500 kg/m3) and a thin one (20 kg/m3).
TEST(ReynoldsEquation, PhaseFlagHasNoEffect)
{
    TFixtureP3 P3;
    TFixtureP4 P4;
    for (double V : {0.002, 0.05}) {
        EXPECT_EQ(P3.PTV(300, V, 0), P3.PTV(300, V, 1));
        EXPECT_EQ(P3.HTV(300, V, 0), P3.HTV(300, V, 1));
        EXPECT_EQ(P4.STV(300, V, 0), P4.STV(300, V, 1));
    }
}

TEST(ReynoldsEquation, IdealGasIntegralsVanishAtTheReferenceAndDifferentiateToCv0)
{
    TFixtureP2 P2;
    TFixtureP3 P3;
    TFixtureP4 P4;
    EXPECT_EQ(P3.c0Integral(250.0, 1), 0.0);
    EXPECT_EQ(P3.c0Integral(250.0, 2), 0.0);
    EXPECT_EQ(P4.c0Integral(250.0, 1), 0.0);
    // Mode 2 is allowed a rounding remainder for this family, where the three checks above demand
    // an exact zero.
    EXPECT_NEAR(P4.c0Integral(250.0, 2), 0.0, 1e-12);
    // 120 K and 900 K lie outside FTMIN and FTMax (150 to 600 K), so the integrals must go on
    // following the heat capacity there and not stop at the limits.
    for (double T : {120.0, 250.0, 400.0, 900.0}) {
        const double h = 1e-3 * T;
        const auto D = [&](auto& F, std::uint8_t Mode) {
            return Derivative([&](double t) { return F.c0Integral(t, Mode); }, T, h);
        };
        EXPECT_NEAR_REL(D(P3, 1), P3.Cv0(T), 1e-9) << T;
        // Mode 1 integrates Cv0 and mode 2 integrates Cv0 / T, so the derivative of mode 2 is
        // multiplied by T before the comparison.
        EXPECT_NEAR_REL(T * D(P3, 2), P3.Cv0(T), 1e-9) << T;
        EXPECT_NEAR_REL(D(P4, 1), P4.Cv0(T), 1e-9) << T;
        EXPECT_NEAR_REL(T * D(P4, 2), P4.Cv0(T), 1e-9) << T;
    }
    // P-2: the ideal-gas part of h - Pv at vanishing density is I1, zero at FTRef.
    const double V = 1e9;
    EXPECT_NEAR(P2.HTV(250.0, V, 1) - P2.PTV(250.0, V, 1) * V, 0.0, 1e-4);
    // At 300 K the terms are 29 + 180 + 570 - 144 + 19.71 - 1.0125, about 653.70.
    const double Cv0 =
        8700.0 / 300.0 + 180.0 + 1.9 * 300.0 - 0.0016 * 9e4 + 7.3e-07 * 2.7e7 - 1.25e-10 * 8.1e9;
    const auto U = [&](double t) { return P2.HTV(t, V, 1) - P2.PTV(t, V, 1) * V; };
    EXPECT_NEAR_REL(Derivative(U, 300.0, 0.3), Cv0, 1e-8);
    // Adding R * ln(Rho) takes out the density part of the entropy, about 3916 at this volume, and
    // leaves the temperature integral, which is zero at 250 K.
    const auto S = [&](double t) { return P2.STV(t, V, 1) + P2.R() * std::log(1.0 / V); };
    EXPECT_NEAR(S(250.0), 0.0, 1e-6);
    EXPECT_NEAR_REL(300.0 * Derivative(S, 300.0, 0.3), Cv0, 1e-8);
}

TEST(ReynoldsEquation, SaturationGuardsAtTheCriticalPoint)
{
    TFixtureP2 P2;
    TFixtureP3 P3;
    TFixtureP4 P4;
    EXPECT_EQ(P2.PDewT(350.0), 4.0e6);
    EXPECT_EQ(P3.PDewT(350.0), 4.0e6);
    EXPECT_EQ(P3.PDewT(351.0), 4.0e6);
    // The first temperature is 0.000175 K below critical and must already count as critical: the
    // slope is zero and the liquid volume is FVCK exactly.
    for (double T : {350.0 * 0.9999995, 350.0, 400.0}) {
        EXPECT_EQ(P2.DPDewDT(T), 0.0);
        EXPECT_EQ(P3.DPDewDT(T), 0.0);
        EXPECT_EQ(P2.VBubT(T), 1.0 / 300.0);
        EXPECT_EQ(P3.VBubT(T), 1.0 / 300.0);
        EXPECT_EQ(P4.VBubT(T), 1.0 / 300.0);
    }
    // P-4 has no guard: (Tc - T)^Alpha fails at and above Tc.
    EXPECT_THROW(P4.PDewT(350.0), EMathError);
    EXPECT_THROW(P4.DPDewDT(360.0), EMathError);
    // The slope is the derivative of the pressure curve.
    for (double T : {200.0, 300.0}) {
        // The analytical slope is checked below the critical point, where the stencil of 0.01 K to
        // each side stays on the curve.
        EXPECT_NEAR_REL(P2.DPDewDT(T), (P2.PDewT(T + 0.01) - P2.PDewT(T - 0.01)) / 0.02, 1e-6);
        EXPECT_NEAR_REL(P3.DPDewDT(T), (P3.PDewT(T + 0.01) - P3.PDewT(T - 0.01)) / 0.02, 1e-6);
        EXPECT_NEAR_REL(P4.DPDewDT(T), (P4.PDewT(T + 0.01) - P4.PDewT(T - 0.01)) / 0.02, 1e-6);
    }
}

TEST(ReynoldsEquation, DomainFaultsRaise)
{
    TFixtureP3 P3;
    // A negative volume gives a negative density, whose logarithm does not exist. At T = 0 the
    // terms with negative powers of T cannot be formed. Both must end in an exception and not in a
    // NaN passed on to the caller.
    EXPECT_THROW(P3.STV(300.0, -0.01, 1), EMathError);
    EXPECT_THROW(P3.PTV(0.0, 0.01, 1), EMathError);
}

// The pressure keeps its terms of the temperature alone from one call to
// the next: one object asked over changing states, back and forth, and
// through a fault, answers what a new object answers, to the bit.
TEST(ReynoldsEquation, OneObjectOverChangingStatesAnswersAsANewOne)
{
    TFixtureP3 kept;
    // 300 K comes back after other temperatures, and nextafter gives the next double above it.
    // Stored terms matched with a tolerance would be reused for that neighbour and fail the exact
    // comparison.
    const double Ts[] = {300.0, 250.0, 300.0, std::nextafter(300.0, 400.0), 300.0, 420.0};
    const double Vs[] = {0.02, 0.004, 0.02, 0.1};
    for (int round = 0; round < 2; ++round) {
        for (const double T : Ts)
            for (const double V : Vs) {
                // Built anew for each state, so it cannot carry terms over from another
                // temperature.
                TFixtureP3 fresh;
                EXPECT_EQ(kept.PTV(T, V, 1), fresh.PTV(T, V, 1)) << T << " K, " << V << " m3/kg";
                EXPECT_EQ(kept.HTV(T, V, 1), fresh.HTV(T, V, 1)) << T << " K, " << V << " m3/kg";
            }
        // The fault falls between the rounds: the object last answered at 420 K, fails at 0 K and
        // is then asked at 300 K. Terms left half renewed by the failed call would show up in the
        // second round.
        EXPECT_THROW(kept.PTV(0.0, 0.02, 1), EMathError);
    }
}

TEST(ReynoldsEquation, CoefficientGroupsNotStoredAnswerNotDefValue)
{
    TFixtureP2 P2(false);
    TFixtureP3 P3(false);
    TFixtureP4 P4(false);
    // A missing group is reported by the marker value and not by an exception, so the comparison
    // is exact.
    for (double X : {P2.PTV(300, 0.1, 1),   P2.HTV(300, 0.1, 1), P2.STV(300, 0.1, 1), P2.PDewT(300),
                     P2.DPDewDT(300),       P2.VBubT(300),       P3.PTV(300, 0.1, 1), P3.HTV(300, 0.1, 1),
                     P3.STV(300, 0.1, 1),   P3.PDewT(300),       P3.DPDewDT(300),     P3.VBubT(300),
                     P3.c0Integral(300, 1), P4.PTV(300, 0.1, 1), P4.HTV(300, 0.1, 1), P4.STV(300, 0.1, 1),
                     P4.PDewT(300),         P4.DPDewDT(300),     P4.VBubT(300),       P4.c0Integral(300, 2)})
        EXPECT_EQ(X, NotDefValue);
    // An equation whose ideal gas is missing has no enthalpy or entropy either.
    P3.OnlyGasConstant();
    EXPECT_NE(P3.HTV(300, 0.1, 1), NotDefValue);
    TFixtureP3 NoIdealGas(false);
    NoIdealGas.OnlyGasConstant();
    EXPECT_NE(NoIdealGas.PTV(300, 0.1, 1), NotDefValue);
}

TEST(ReynoldsEquation, FamiliesHoldInTheCompressedLiquid)
{
    EXPECT_TRUE(TFixtureP2().SupportLiq());
    EXPECT_TRUE(TFixtureP3().SupportLiq());
    EXPECT_TRUE(TFixtureP4().SupportLiq());
}

TEST(ReynoldsEquation, ExponentialTermIntegralsMatchTheClosedForms)
{
    // Gamma * Rho^2 goes from 5e-6 to 1440 over these pairs. At the upper end E underflows to
    // zero, at the lower end it is nearly 1.
    for (double Gamma : {5e-6, 1e-3}) {
        for (double Rho : {1.0, 30.0, 300.0, 1200.0}) {
            const double E = std::exp(-Gamma * Rho * Rho);
            double J[6];
            // J[k - 1] receives the integral of r^(2k-1) * exp(-Gamma * r^2) from 0 to Rho. E has
            // to belong to the same Rho and Gamma, and J needs room for the six values asked for.
            ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 6, J);
            // Closed forms in long double, where they still hold enough digits.
            long double Jc = (1.0L - E) / (2.0L * Gamma);
            for (int k = 1; k <= 6; ++k) {
                // Integration by parts leads from one integral to the next, so Jc has to be
                // carried through each k even where it is not compared.
                if (k > 1)
                    Jc = ((k - 1) / (long double)Gamma) * Jc -
                         std::pow((long double)Rho, 2 * k - 2) * E / (2.0L * Gamma);
                // Direct quadrature (Simpson) as the reference.
                const int n = 4000;
                // Simpson's rule needs an even number of intervals. With 4000 of them the widest
                // step is 0.3, against a decay length of about 32 for Gamma = 1e-3.
                double Q = 0.0;
                for (int i = 0; i <= n; ++i) {
                    const double r = Rho * i / n;
                    const double f = std::pow(r, 2 * k - 1) * std::exp(-Gamma * r * r);
                    // The weights are 1, 4, 2, 4, ..., 4, 1, and the factor step / 3 follows after
                    // the loop.
                    Q += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
                }
                Q *= Rho / n / 3.0;
                EXPECT_NEAR_REL(J[k - 1], Q, 1e-9) << "k " << k << " rho " << Rho << " gamma " << Gamma;
                // For small Gamma * Rho^2 the two parts of the recursion nearly cancel and lose
                // their digits. Gamma = 1e-3 with Rho = 30 gives 0.9, so there the quadrature
                // alone decides.
                if (Gamma * Rho * Rho > 1.0) {
                    EXPECT_NEAR_REL(J[k - 1], (double)Jc, 1e-9) << "k " << k << " rho " << Rho;
                }
            }
        }
    }
    double J[2];
    // With Gamma = 0 the closed form would divide by zero. The integrals become Rho^(2k) / (2k),
    // here 100 / 2 and 1e4 / 4.
    ReynoldsSupport::ExpTermIntegrals(10.0, 0.0, 1.0, 2, J);
    EXPECT_DOUBLE_EQ(J[0], 100.0 / 2.0);
    EXPECT_DOUBLE_EQ(J[1], 1e4 / 4.0);
}
