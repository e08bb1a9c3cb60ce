// The reusable forms of the fitted fluids, checked on R32's coefficient lists,
// on the lists of the members that show the other forms, and on the
// thermodynamic identities that tie each pressure form to its residual
// integrals and each heat capacity to its two integrals.
#include "CFittedFluidForms.h"
#include "CFittedFormConstants.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace R32 = FittedConstR32;
namespace Tell = FittedConstTelling;

// R32 member constants
constexpr double R32RGas = 159.81974892357374;
constexpr double R32Tc = 351.255;
constexpr double R32Pc = 5782000.0;
constexpr double R32Vc = 0.0023584905591936636;
constexpr double R32TTriple = 136.34;
constexpr double R32PTriple = 47.999829006728106;
// This is R32Tc less R32TTriple, 351.255 - 136.34 = 214.915. The tangent forms take it next to
// R32TTriple, so a change to either temperature has to be carried over here.
constexpr double R32Span = 214.915;

// The static object is built at the first call and lives until the program ends, so the returned
// reference can be held freely and the lambdas below can call this at each evaluation without
// copying the coefficient lists again.
const TPolyExp20Coeffs& R32Eos()
{
    static const TPolyExp20Coeffs c{R32::PolyExp20N, R32::PolyExp20Gamma};
    return c;
}

const TCv0LogQuartic& R32Cv0()
{
    static const TCv0LogQuartic c{R32::Cv0A, R32::Cv0Q};
    return c;
}

// The eleven constants go in by position, so the order of the R290Bwrs list must match the order
// in which TBwrsCoeffs takes them; a swap of two would still compile and would show only in the
// numbers.
TBwrsCoeffs R290Eos()
{
    const auto& b = Tell::R290Bwrs;
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]};
}
constexpr double R290RGas = 188.55529456213566;

// Binds the triple-point form to R32's anchors, leaving T as the only free argument. The curve
// starts at R32PTriple for T = R32TTriple and throws EMathError from R32Tc upward, as the domain
// test below checks.
double R32PDewT(double T)
{
    return TFittedCorrelation::VpTriple(R32::PDewTVpTriple, R32TTriple, R32PTriple, R32Tc, T);
}

}  // namespace

TEST(FittedFluidFormsTest, PolyExp20OfR32AtAVapourState)
{
    const auto& c = R32Eos();
    // V = 0.05 m3/kg is 20 kg/m3. The ideal gas would give 159.82 * 300 / 0.05 = 958.9e3 Pa, about
    // 105e3 Pa above the expected pressure, so the residual terms carry real weight at this state.
    const double T = 300.0, V = 0.05;
    const double P = TFittedEos::PolyExp20P(c, R32RGas, T, V);
    const double U = TFittedEos::PolyExp20Energy(c, T, V);
    const double S = TFittedEos::PolyExp20Entropy(c, T, V);
    EXPECT_NEAR(P, 854.06e3, 10.0);
    EXPECT_NEAR(U, -13.961e3, 1.0);
    EXPECT_NEAR(S, -28.753, 0.001);
    // Both integrals run from 273.15 K. They can be cross-checked by their mean heat capacity:
    // 18563 / 26.85 and 64.799 / ln(300 / 273.15) both give about 691 J/(kg K).
    EXPECT_NEAR(R32Cv0().IntT(T), 18.563e3, 1.0);
    EXPECT_NEAR(R32Cv0().IntDivT(T), 64.799, 0.001);

    // The caloric composition of the member on these parts.
    const double u = U + R32Cv0().IntT(T) + R32::Cu;
    EXPECT_NEAR(u, 231.82e3, 10.0);
    // P V adds 854.06e3 * 0.05 = 42.70e3 J/kg. R32::Ch is an offset of its own on top of R32::Cu,
    // which u already holds, so the two constants cannot be adjusted independently without moving
    // the enthalpy.
    EXPECT_NEAR(u + P * V + R32::Ch, 544.30e3, 10.0);
    // The residual entropy leaves out the ideal-gas volume term, so RGas ln V is added here. With
    // V in m3/kg it is 159.82 * ln(0.05) = -478.8 J/(kg K), and R32::Cs is tied to that unit of
    // volume.
    EXPECT_NEAR(S + R32Cv0().IntDivT(T) + R32RGas * std::log(V) + R32::Cs, 2248.6, 0.1);
}

TEST(FittedFluidFormsTest, PolyExp20TendsToTheIdealGas)
{
    const auto& c = R32Eos();
    // RGas T / V alone is 0.04794592468, about 2.7e-10 above the expected value. The tolerance of
    // 2e-11 is tighter than that gap, so a form that merely returned the ideal-gas pressure would
    // fail.
    EXPECT_NEAR(TFittedEos::PolyExp20P(c, R32RGas, 300.0, 1e6), 0.04794592441, 2e-11);
    // Both residuals vanish linearly in the density.
    EXPECT_NEAR(TFittedEos::PolyExp20Energy(c, 300.0, 1e6), 0.0, 1e-3);
    EXPECT_NEAR(TFittedEos::PolyExp20Entropy(c, 300.0, 1e6), 0.0, 1e-5);
    // Ten times the volume is a tenth of the density, so a residual linear in density must shrink
    // to 0.1 of its value. This catches a small constant left in the energy, which the absolute
    // check above could let through.
    EXPECT_NEAR(TFittedEos::PolyExp20Energy(c, 300.0, 1e6) / TFittedEos::PolyExp20Energy(c, 300.0, 1e5), 0.1,
                1e-6);
    EXPECT_THROW(TFittedEos::PolyExp20P(c, R32RGas, 300.0, 0.0), EMathError);
}

TEST(FittedFluidFormsTest, DensityIntegralsKeepTheirDigitsAtLowDensity)
{
    // Against the plain formula where it is still accurate, and against the
    // leading series term where it is not.
    const double g = 8e-7;
    // The exponents g rho^2 for these densities are 8e-5, 0.072, 0.0997 and 1.152, so the
    // comparison runs from a nearly linear exponential to one that has clearly decayed.
    for (double rho : {10.0, 300.0, 353.0, 1200.0}) {
        const double u = g * rho * rho;
        // For small u this integral tends to rho^2 / 2, so a tolerance scaled with rho^2 acts as a
        // relative one over the whole range of densities.
        EXPECT_NEAR(TFittedEos::DensityJ3(g, rho), (1 - std::exp(-u)) / (2 * g), 1e-9 * rho * rho);
        // This one tends to rho^4 / 4, hence the scale. The tolerance is looser because the plain
        // formula itself cancels: at rho = 10 its bracket is only u^2 / 2 = 3.2e-9, and rounding
        // near 1 already costs it about 3e-8 of its value.
        EXPECT_NEAR(TFittedEos::DensityJ5(g, rho), (1 - std::exp(-u) * (1 + u)) / (2 * g * g),
                    1e-7 * std::pow(rho, 4));
    }
    // u is 8e-13 here, so the bracket of the plain J5 formula would be u^2 / 2 = 3.2e-25, far
    // below the spacing of doubles near 1 (2.2e-16). Evaluated directly, it would hold nothing but
    // rounding.
    const double u = g * 1e-6;  // rho = 1e-3
    // The tolerance is narrow enough to see the second series term as well: 2.5e-13 * 2u/3 is
    // about 1.3e-25, over ten times the 1e-26 allowed.
    EXPECT_NEAR(TFittedEos::DensityJ5(g, 1e-3), 1e-12 / 4.0 * (1 - 2 * u / 3), 1e-26);
    EXPECT_NEAR(TFittedEos::DensityJ3(g, 1e-3), 1e-6 / 2.0 * (1 - u / 2), 1e-20);
}

TEST(FittedFluidFormsTest, BwrsOfR290)
{
    const TBwrsCoeffs c = R290Eos();
    // The equation takes specific volume, so densities are inverted. 369.89 K and 220.48 kg/m3 are
    // the critical temperature and density used by the R290 saturation fits below, whose critical
    // pressure is 4.2512e6 Pa; the equation lands slightly above it.
    EXPECT_NEAR(TFittedEos::BwrsP(c, R290RGas, 369.89, 1.0 / 220.48), 4.255e6, 1e3);
    EXPECT_NEAR(TFittedEos::BwrsP(c, R290RGas, 300.0, 1.0 / 21.6), 0.994e6, 1e3);
}

// The residual integrals against the pressure they come from:
// du/dV = T dP/dT - P and ds/dV = dP/dT - RGas/V for all three forms (the
// Martin-Hou entropy carries RGas ln((V - b)/V) for its co-volume).
TEST(FittedFluidFormsTest, ResidualIntegralsMatchTheirPressureForms)
{
    // P, U and S all take (T, V) in that order. R must be the same gas constant that the pressure
    // and entropy lambdas pass on, because the entropy identity subtracts R / V.
    struct Case {
        std::string Name;
        std::function<double(double, double)> P, U, S;
        double R, b;
    };
    const TBwrsCoeffs bw = R290Eos();
    TMartinHouFitCoeffs mh{};
    mh.b = 4e-4;
    mh.k = 5.475;
    mh.A = {-120.0, 0.08, -1.2e-4, 2e-8, 3.0};
    mh.B = {0.06, -5e-5, 1e-7, -1e-11, 0.004};
    mh.C = {-2500.0, 2.1, -3e-3, 4e-7, -40.0};
    // A positive Alpha keeps the sixth term in play. With the volumes below, Alpha V runs from
    // 0.36 to 30 and so stays under the cut-off at 40, where the term would drop out of the
    // comparison.
    mh.Alpha = 300.0;
    mh.CPrime = 0.5;
    const double Tc = 370.0;
    // The Bwrs and Martin-Hou lambdas capture bw, mh and Tc by reference, so those locals must
    // outlive this list. The Martin-Hou energy takes no gas constant because RGas T / (V - b)
    // cancels in T dP/dT - P.
    const std::vector<Case> cases{
        {"PolyExp20", [](double T, double V) { return TFittedEos::PolyExp20P(R32Eos(), R32RGas, T, V); },
         [](double T, double V) { return TFittedEos::PolyExp20Energy(R32Eos(), T, V); },
         [](double T, double V) { return TFittedEos::PolyExp20Entropy(R32Eos(), T, V); }, R32RGas, 0.0},
        {"Bwrs", [&](double T, double V) { return TFittedEos::BwrsP(bw, R290RGas, T, V); },
         [&](double T, double V) { return TFittedEos::BwrsEnergy(bw, R290RGas, T, V); },
         [&](double T, double V) { return TFittedEos::BwrsEntropy(bw, R290RGas, T, V); }, R290RGas, 0.0},
        {"MartinHouFit", [&](double T, double V) { return TFittedEos::MartinHouFitP(mh, 100.0, Tc, T, V); },
         [&](double T, double V) { return TFittedEos::MartinHouFitEnergy(mh, Tc, T, V); },
         [&](double T, double V) { return TFittedEos::MartinHouFitEntropy(mh, 100.0, Tc, T, V); }, 100.0,
         mh.b},
    };
    for (const auto& c : cases) {
        for (double T : {250.0, 320.0, 400.0}) {
            for (double V : {0.0012, 0.004, 0.03, 0.1}) {
                SCOPED_TRACE(c.Name + " T=" + std::to_string(T) + " V=" + std::to_string(V));
                // The volume step is relative because V spans nearly two decades. At V = 0.0012 it
                // is 1.2e-9, which keeps both sample points well above the Martin-Hou co-volume of
                // 4e-4.
                const double hT = 1e-3, hV = 1e-6 * V;
                const double dPdT = (c.P(T + hT, V) - c.P(T - hT, V)) / (2 * hT);
                const double dUdV = (c.U(T, V + hV) - c.U(T, V - hV)) / (2 * hV);
                const double dSdV = (c.S(T, V + hV) - c.S(T, V - hV)) / (2 * hV);
                // T dP/dT and P nearly cancel in a dilute gas, so their difference is no fair
                // measure of the error. The tolerance is scaled by the size of the two terms, and
                // by that size over T for the entropy.
                const double scale = std::fabs(T * dPdT) + std::fabs(c.P(T, V));
                EXPECT_NEAR(dUdV, T * dPdT - c.P(T, V), 1e-6 * scale);
                EXPECT_NEAR(dSdV, dPdT - c.R / V, 1e-6 * scale / T);
            }
        }
    }
}

TEST(FittedFluidFormsTest, MartinHouSixthTermOnlyForPositiveAlpha)
{
    TMartinHouFitCoeffs mh{};
    mh.b = 4e-4;
    mh.k = 5.0;
    mh.A = {-120.0, 0.08, 0.0, 0.0, 3.0};
    mh.B = {0.06, 0.0, 0.0, 0.0, 0.004};
    mh.C = {-2500.0, 0.0, 0.0, 0.0, -40.0};
    mh.CPrime = 0.5;
    mh.Alpha = -2.0;
    // The pressure with a negative Alpha is the reference for the rest of the test. Alpha = 0 must
    // reproduce it bit for bit, while 300 must move it, so the switch lies strictly above zero.
    const double pNeg = TFittedEos::MartinHouFitP(mh, 80.0, 370.0, 300.0, 0.01);
    for (double V : {0.001, 0.01, 1.0, 100.0})
        EXPECT_EQ(TFittedEos::MartinHouFitI6(mh, V), 0.0);
    mh.Alpha = 0.0;
    EXPECT_EQ(TFittedEos::MartinHouFitP(mh, 80.0, 370.0, 300.0, 0.01), pNeg);
    mh.Alpha = 300.0;
    EXPECT_NE(TFittedEos::MartinHouFitP(mh, 80.0, 370.0, 300.0, 0.01), pNeg);
    EXPECT_NE(TFittedEos::MartinHouFitI6(mh, 0.01), 0.0);
    // Past alpha V = 40 the term is dropped.
    EXPECT_EQ(TFittedEos::MartinHouFitI6(mh, 0.2), 0.0);
    // At V = b the first term divides by zero, so the form has to throw instead of returning an
    // infinity.
    EXPECT_THROW(TFittedEos::MartinHouFitP(mh, 80.0, 370.0, 300.0, mh.b), EMathError);
}

// The first Martin-Hou term RGas T/(V - b) leaves RGas ln((V - b)/V) in the
// residual entropy beside the RGas ln V of the ideal gas; like every residual
// part it vanishes as V grows without bound.
TEST(FittedFluidFormsTest, MartinHouEntropyCarriesItsCoVolume)
{
    TMartinHouFitCoeffs mh{};
    mh.b = 4e-4;
    mh.k = 5.475;
    mh.A = {-120.0, 0.08, -1.2e-4, 2e-8, 0.0};
    mh.B = {0.06, -5e-5, 1e-7, -1e-11, 0.0};
    mh.C = {-2500.0, 2.1, -3e-3, 4e-7, 0.0};
    // Alpha is negative to switch off the sixth term, and the last entry of A, B and C is 0, so
    // the coefficient part stays simple beside the logarithm under test.
    mh.Alpha = -1.0;
    for (double V : {0.0008, 0.01, 0.2}) {
        const double withR = TFittedEos::MartinHouFitEntropy(mh, 76.5, 370.0, 300.0, V);
        // With a gas constant of 0 only the coefficient terms remain, and they cancel in the
        // difference. At V = 0.0008 what is left is 76.5 * ln(0.0004 / 0.0008) = -53.03 J/(kg K).
        const double withoutR = TFittedEos::MartinHouFitEntropy(mh, 0.0, 370.0, 300.0, V);
        EXPECT_NEAR(withR - withoutR, 76.5 * std::log((V - mh.b) / V), 1e-12 * 76.5) << V;
    }
    EXPECT_NEAR(TFittedEos::MartinHouFitEntropy(mh, 76.5, 370.0, 300.0, 1e6), 0.0, 1e-5);
    EXPECT_NEAR(TFittedEos::MartinHouFitEnergy(mh, 370.0, 300.0, 1e6), 0.0, 1e-3);
    // 3e-4 lies below the co-volume of 4e-4, which would make the argument of the logarithm
    // negative.
    EXPECT_THROW(TFittedEos::MartinHouFitEntropy(mh, 76.5, 370.0, 300.0, 3e-4), EMathError);
}

// Each heat capacity against its two integrals, and both integrals exactly 0
// at 273.15 K.
TEST(FittedFluidFormsTest, IdealGasIntegralsMatchTheirHeatCapacity)
{
    struct Case {
        std::string Name;
        std::function<double(double)> Cv0, IntT, IntDivT;
    };
    const TCv0Symmetric<2> s2{Tell::R404ACv0Symmetric};
    // The coefficient list has 2N + 1 entries, seven for N = 3 and nine for N = 4; the larger list
    // here is the smaller one with an entry added at each end.
    const TCv0Symmetric<3> s3{{-3e11, -5.2e9, 1.6e8, 8.6e5, -1540.0, 1.5, -1e-4}};
    const TCv0Symmetric<4> s4{{2e13, -3e11, -5.2e9, 1.6e8, 8.6e5, -1540.0, 1.5, -1e-4, 1e-8}};
    const TCv0Einstein e1{{1e6, -2e4, 30.0, 400.0, 1.2, -1e-3, 2e-7}, 250.0, 900.0};
    const TCv0Einstein e2{{1e6, -2e4, 30.0, 400.0, 1.2, -1e-3, 2e-7}, 250.0, 1e-12};
    const TCv0Quintic q{{300.0, 2.1, -3e-3, 4e-6, -2e-9, 5e-13}};
    const TCv0CubicInvSquare ci{{300.0, 2.1, -3e-3, 4e-6, -2e6}};
    const auto& lq = R32Cv0();
// The three lambdas capture obj by reference, so the macro must be given a named object that lives
// as long as the cases, not a temporary.
#define FITTED_CV0_CASE(name, obj)                                                         \
    Case                                                                                   \
    {                                                                                      \
        name, [&](double T) { return obj.Cv0(T); }, [&](double T) { return obj.IntT(T); }, \
            [&](double T) { return obj.IntDivT(T); }                                       \
    }
    const std::vector<Case> cases{FITTED_CV0_CASE("LogQuartic", lq), FITTED_CV0_CASE("Symmetric2", s2),
                                  FITTED_CV0_CASE("Symmetric3", s3), FITTED_CV0_CASE("Symmetric4", s4),
                                  FITTED_CV0_CASE("Einstein", e1),   FITTED_CV0_CASE("EinsteinTiny", e2),
                                  FITTED_CV0_CASE("Quintic", q),     FITTED_CV0_CASE("CubicInvSquare", ci)};
#undef FITTED_CV0_CASE
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.IntT(273.15), 0.0);
        EXPECT_EQ(c.IntDivT(273.15), 0.0);
        // The temperatures lie on both sides of 273.15 K, so the integrals are checked where they
        // are negative as well as where they are positive.
        for (double T : {180.0, 260.0, 300.0, 420.0}) {
            const double h = 1e-3;
            const double cv = c.Cv0(T);
            EXPECT_NEAR((c.IntT(T + h) - c.IntT(T - h)) / (2 * h), cv, 1e-6 * std::fabs(cv) + 1e-6);
            EXPECT_NEAR((c.IntDivT(T + h) - c.IntDivT(T - h)) / (2 * h), cv / T,
                        1e-6 * std::fabs(cv / T) + 1e-8);
        }
    }
    EXPECT_NEAR(s2.Cv0(300.0), 789.18, 0.01);
    // The mean heat capacity this implies, 20540 / 26.85 = 765 J/(kg K), sits a little below the
    // 789.18 reached at 300 K, as it should for a heat capacity that rises with temperature.
    EXPECT_NEAR(s2.IntT(300.0), 20.540e3, 1.0);
}

TEST(FittedFluidFormsTest, EinsteinTermWithATinyCharacteristicTemperature)
{
    // With theta = 1e-12 K the term is the classical constant aE: its
    // integrals are aE (T - T0) and aE ln(T/T0), not 0.
    const TCv0Einstein e{{0, 0, 0, 0, 0, 0, 0}, 100.0, 1e-12};
    // The seven zeros leave the Einstein term alone. Theta / T is 3.6e-15, only about 16 spacings
    // of a double at 1, so a plain exp(x) - 1 would keep hardly a digit; the tolerances demand the
    // limit itself. The integrals come to 685 and 2.477.
    EXPECT_NEAR(e.Cv0(280.0), 100.0, 1e-9);
    EXPECT_NEAR(e.IntT(280.0), 100.0 * (280.0 - 273.15), 1e-6);
    EXPECT_NEAR(e.IntDivT(280.0), 100.0 * std::log(280.0 / 273.15), 1e-9);
}

TEST(FittedFluidFormsTest, R32SaturationFits)
{
    struct Row {
        double T, P, V, H, S;
    };
    // P is the dew pressure, while V, H and S belong to the saturated liquid. The row at 273.15 K
    // lies close to 200 kJ/kg and 1000 J/(kg K), the usual IIR reference values.
    const Row rows[] = {{233.15, 0.17756e6, 0.000847336, 133.22e3, 738.425},
                        {273.15, 0.81297e6, 0.000947684, 199.90e3, 999.880},
                        {313.15, 2.4784e6, 0.00111972, 275.81e3, 1251.71},
                        {343.15, 4.8767e6, 0.00146851, 351.56e3, 1473.47}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.T);
        // The pressure is compared as a ratio because it grows some 27-fold over the rows: 3e-5
        // means about 5 Pa in the first row and 146 Pa in the last.
        EXPECT_NEAR(R32PDewT(r.T) / r.P, 1.0, 3e-5);
        EXPECT_NEAR(TFittedCorrelation::RecipDensity(R32::VBubTRecipDensity, R32Tc, R32Vc, r.T), r.V, 5e-9);
        EXPECT_NEAR(TFittedCorrelation::TanPoly8(R32::HBubTTanPoly8, R32TTriple, R32Span, r.T), r.H, 10.0);
        EXPECT_NEAR(TFittedCorrelation::TanPoly8(R32::SBubTTanPoly8, R32TTriple, R32Span, r.T), r.S, 0.01);
    }
    // Only 1e-4 K below R32Tc the liquid volume is still 2.3 % under R32Vc, which shows how
    // steeply the fit climbs at its end.
    EXPECT_NEAR(TFittedCorrelation::RecipDensity(R32::VBubTRecipDensity, R32Tc, R32Vc, 351.2549), 0.0023048,
                1e-7);
    (void)R32Pc;
}

TEST(FittedFluidFormsTest, DomainsOfTheCorrelations)
{
    // The triple-point anchor is exact; the critical point is outside.
    EXPECT_EQ(R32PDewT(R32TTriple), R32PTriple);
    EXPECT_THROW(R32PDewT(R32Tc), EMathError);
    EXPECT_THROW(R32PDewT(R32Tc + 1.0), EMathError);
    EXPECT_THROW(TFittedCorrelation::RecipDensity(R32::VBubTRecipDensity, R32Tc, R32Vc, R32Tc), EMathError);
    EXPECT_THROW(TFittedCorrelation::RecipRootSqrt(R32::MuBubTRecipRootSqrt, R32Tc, R32Tc), EMathError);
    EXPECT_THROW(TFittedCorrelation::RecipRoot(R32::CondBubTRecipRoot, R32Tc, R32Tc), EMathError);
    EXPECT_THROW(TFittedCorrelation::CritRatioRoot(Tell::R290VBubTCritRatioRoot, 369.89, 0.0045, 369.89),
                 EMathError);
    EXPECT_THROW(TFittedCorrelation::RecipPower(Tell::R1234yfMuBubTRecipPower, 367.85, 367.85), EMathError);
    // The tangent variable must lie strictly between 0 and pi/2.
    EXPECT_THROW(TFittedCorrelation::TanPoly8(R32::HBubTTanPoly8, R32TTriple, R32Span, 136.34), EMathError);
    // The tangent variable is (T - R32TTriple) / R32Span in radians: 0 at 136.34 K, which is
    // refused above, and 0.66 / 214.915 = 0.0031 at 137 K.
    EXPECT_NO_THROW(TFittedCorrelation::TanPoly8(R32::HBubTTanPoly8, R32TTriple, R32Span, 137.0));
    // The upper limit is 136.34 + 214.915 * pi / 2 = 473.93 K, so 473.9 K still passes and 474.0 K
    // does not.
    EXPECT_NO_THROW(TFittedCorrelation::TanPoly6(R32::CondGasTTanPoly6, R32TTriple, R32Span, 473.9));
    EXPECT_THROW(TFittedCorrelation::TanPoly6(R32::CondGasTTanPoly6, R32TTriple, R32Span, 474.0), EMathError);
    // The gap form is defined below its gap temperature only.
    EXPECT_THROW(TFittedCorrelation::ExpLogGap(Tell::R455ACondDewTExpLogGap, Tell::R455ACondDewTTg, 357.8),
                 EMathError);
    // The critical-ratio pressures continue above Tc.
    EXPECT_GT(TFittedCorrelation::VpCritRatio(Tell::R513APDewTVpCritRatio, Tell::R513APDewTT0,
                                              368.06313386908266, 3647786.7820526524, 370.0),
              3647786.7820526524);
    // At the critical temperature itself the fitted correction has to vanish and leave the
    // critical pressure, to within the few last-place units that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(
        TFittedCorrelation::VpCritRatio(Tell::R513APDewTVpCritRatio, Tell::R513APDewTT0, 368.06313386908266,
                                        3647786.7820526524, 368.06313386908266),
        3647786.7820526524);
}

TEST(FittedFluidFormsTest, TellingSaturationAndTransportLists)
{
    const double T = 273.15;
    EXPECT_NEAR(TFittedCorrelation::VpCritRatio(Tell::R513APDewTVpCritRatio, Tell::R513APDewTT0,
                                                368.06313386908266, 3647786.7820526524, T),
                324.5e3, 100.0);
    EXPECT_NEAR(TFittedCorrelation::VpCritScaled(Tell::R290PDewTVpCritScaled, Tell::R290PDewTT0,
                                                 Tell::R290PDewTS, 369.89, 4251200.0, T),
                474.3e3, 100.0);
    EXPECT_NEAR(TFittedCorrelation::ExpPoly6(Tell::R452BPBubTExpPoly6, T), 767.7e3, 100.0);
    // The form returns a specific volume; its inverse is compared so that the expected value reads
    // as a liquid density in kg/m3.
    EXPECT_NEAR(1.0 / TFittedCorrelation::CritRatioRoot(Tell::R290VBubTCritRatioRoot, 369.89,
                                                        0.004535597866636188, T),
                528.6, 0.1);
    EXPECT_NEAR(TFittedCorrelation::ExpPoly4(Tell::R450AMuGasTExpPoly4, 300.0), 1.193e-05, 1e-8);
    EXPECT_NEAR(TFittedCorrelation::ExpLogGap(Tell::R455ACondDewTExpLogGap, Tell::R455ACondDewTTg, T),
                0.01210, 1e-5);
    EXPECT_NEAR(TFittedCorrelation::RecipPower(Tell::R1234yfMuBubTRecipPower, 367.85, T), 2.048e-4, 1e-7);
}

TEST(FittedFluidFormsTest, R32TransportFits)
{
    struct Row {
        double T, MuBub, MuDew, MuGas, CondBub, CondDew, CondGas, MuTP, CondTP;
    };
    // MuTP and CondTP are the values at 200000 Pa. In the first row the dew pressure is only
    // 177.56e3 Pa, so the line is carried beyond its dew end: 9.77411e-06 - 2.248e-08 * 100000 /
    // 77560 = 9.74513e-06.
    const Row rows[] = {{233.15, 0.000238268, 9.75163e-06, 9.77411e-06, 0.1777, 0.00909884, 0.00903141,
                         9.74512e-06, 0.00911835},
                        {273.15, 0.000150756, 1.15097e-05, 1.15304e-05, 0.145267, 0.0117049, 0.0109681,
                         1.15275e-05, 0.0110715},
                        {313.15, 9.49657e-05, 1.38311e-05, 1.32557e-05, 0.114613, 0.0187351, 0.0135728,
                         1.32799e-05, 0.0137899},
                        {343.15, 5.79649e-05, 1.81427e-05, 1.45221e-05, 0.0921278, 0.0450689, 0.0159623,
                         1.45979e-05, 0.0165717}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.T);
        const double muBub = TFittedCorrelation::RecipRootSqrt(R32::MuBubTRecipRootSqrt, R32Tc, r.T);
        const double muDew = TFittedCorrelation::RecipDensity(R32::MuDewTRecipDensity, R32Tc, R32Vc, r.T);
        const double muGas = TFittedCorrelation::TanPoly8(R32::MuGasTTanPoly8, R32TTriple, R32Span, r.T);
        const double kBub = TFittedCorrelation::RecipRoot(R32::CondBubTRecipRoot, R32Tc, r.T);
        const double kDew = TFittedCorrelation::RecipRootSqrt(R32::CondDewTRecipRootSqrt, R32Tc, r.T);
        const double kGas = TFittedCorrelation::TanPoly6(R32::CondGasTTanPoly6, R32TTriple, R32Span, r.T);
        // The dew pressure comes from the fit and not from a table column, so the two
        // pressure-line checks below also depend on R32PDewT.
        const double pd = R32PDewT(r.T);
        EXPECT_NEAR(muBub / r.MuBub, 1.0, 1e-5);
        EXPECT_NEAR(muDew / r.MuDew, 1.0, 1e-5);
        EXPECT_NEAR(muGas / r.MuGas, 1.0, 1e-5);
        EXPECT_NEAR(kBub / r.CondBub, 1.0, 1e-4);
        EXPECT_NEAR(kDew / r.CondDew, 1.0, 1e-5);
        EXPECT_NEAR(kGas / r.CondGas, 1.0, 1e-5);
        EXPECT_NEAR(TFittedCorrelation::LinearInPressure(muGas, muDew, pd, 200000.0) / r.MuTP, 1.0, 1e-5);
        EXPECT_NEAR(TFittedCorrelation::LinearInPressure(kGas, kDew, pd, 200000.0) / r.CondTP, 1.0, 1e-5);
        // The line passes through both ends.
        EXPECT_NEAR(TFittedCorrelation::LinearInPressure(muGas, muDew, pd, pd), muDew, 1e-18);
        // The low end of the line is fixed at 100000 Pa, the pressure at which the vapour fit
        // alone must come back.
        EXPECT_NEAR(TFittedCorrelation::LinearInPressure(muGas, muDew, pd, 100000.0), muGas, 1e-17);
    }
    // Past its data the vapour fit extrapolates freely.
    EXPECT_NEAR(TFittedCorrelation::TanPoly8(R32::MuGasTTanPoly8, R32TTriple, R32Span, 420.0), -0.0001686,
                1e-7);
}

TEST(FittedFluidFormsTest, PressureLineIsGuardedWhereTheDewPressureMeetsItsLowEnd)
{
    // With the dew pressure equal to the low end of 100000 Pa the slope would divide by zero; the
    // dew value is returned instead, whatever pressure is asked for.
    EXPECT_EQ(TFittedCorrelation::LinearInPressure(1.0, 2.0, 100000.0, 300000.0), 2.0);
    // The guard covers a narrow band and not just equality. With a gap of 0.5 Pa the line would
    // give 1 + 200000 / 0.5 = 400001.
    EXPECT_EQ(TFittedCorrelation::LinearInPressure(1.0, 2.0, 100000.5, 300000.0), 2.0);
    // Away from the guard the line is extended past the dew pressure without clamping: 1 + (2 - 1)
    // * 200000 / 100000 = 3.
    EXPECT_DOUBLE_EQ(TFittedCorrelation::LinearInPressure(1.0, 2.0, 200000.0, 300000.0), 3.0);
}
