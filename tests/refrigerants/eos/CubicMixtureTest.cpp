// The cubic mixture model and its two forms, on small blends built here
// (constants of R22, R152a and R124 on the Peng-Robinson form, and of R22,
// R143a and R125 on the Soave form).
#include "CPengRobinson.h"
#include "CRedlichKwongSoave.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Fields in order: critical temperature in K, critical pressure in Pa, critical volume in m3/kg,
// molar mass in kg/kmol, acentric factor, the Stryjek-Vera kappa1, cp0 coefficients by rising
// power of T in kcal/(kmol K), then the ideal-gas energy in kJ/kmol and entropy in kJ/(kmol K) at
// 273.15 K.
const TPengRobinsonComponent PRR22 = {"R22", 369.16, 4977000, 0.001904, 86.48, 0.2214, 0.036,
                                      {6.16437, 0.0173407, 5.57618e-5, -1.40596e-7, 1.20557e-10, -3.68814e-14},
                                      36622.7566061033, 264.6350463324};
// A negative kappa1 is valid input. The two trailing zeros make cp0 a cubic in T, where R22 and
// R124 use all six coefficients.
const TPengRobinsonComponent PRR152a = {"R152a", 386.44, 4519800, 0.002741, 66.05, 0.2752, -0.04,
                                        {2.072, 0.05722, -3.48e-5, 8.107e-9, 0, 0}, 36621.94, 264.6492};
const TPengRobinsonComponent PRR124 = {"R124", 395.39, 3616000, 0.0017699, 136.47, 0.2859, 0.049,
                                       {-41.3059, 0.587312, -0.00233021, 5.17788e-6, -5.99647e-9, 2.87937e-12},
                                       36621.94, 264.6492};

// A Peng-Robinson blend of up to three of the components above, with the
// protected parts opened for the tests.
class TTestPRBlend : public TRefrigerantClassIdentity<TTestPRBlend, TPengRobinson> {
public:
    // X holds mole fractions and must match C in length and order, because the count is taken from
    // X alone. Deltas holds one interaction coefficient per pair: none for one component, one for
    // two, three for three.
    TTestPRBlend(std::initializer_list<double> X, std::initializer_list<TPengRobinsonComponent> C,
                 std::initializer_list<double> Deltas = {})
    {
        FInternalNumber = 900;
        // Set before StoreBlendConstants, which receives it as an argument and gets bare pointers
        // that carry no length of their own.
        FNumComponents = static_cast<int>(X.size());
        FTMIN = 173.15;
        FTMax = 1273.15;
        // The last argument is the reference temperature: at 273.15 K the ideal-gas parts must
        // reduce to the stored reference constants, as MixingRulesAndIdealGasParts checks.
        StoreBlendConstants(X.begin(), FNumComponents, Deltas.begin(), C.begin(), 273.15);
        CalculateConsts();
    }
    // Pure R22 is a blend of one component at mole fraction 1, so single-fluid checks run through
    // the same mixture code.
    TTestPRBlend() : TTestPRBlend({1.0}, {PRR22}) {}

    static std::string ClassRNumber() { return "TestPR"; }
    static std::string ClassFormula() { return "test"; }
    static std::string ClassChemicalName() { return "test"; }
    static TCategorySet ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

    using TPengRobinson::AC;
    using TPengRobinson::AP;
    using TPengRobinson::APTV;
    using TPengRobinson::BC;
    using TPengRobinson::BP;
    using TPengRobinson::Cv0;
    using TPengRobinson::CP;
    using TPengRobinson::DKappaDT;
    using TPengRobinson::KappaT;
    using TPengRobinson::Tc;

    double Kappa0(int I)
    {
        // above Tr = 0.7 the Stryjek-Vera term vanishes
        return KappaT(Tc[I] * 1.5, I);
    }
    // Returns a copy, so a test can scale or edit the composition without touching the fluid.
    TConcentrationVector X() const { return FConcentrations; }
    // Works per kmol: v is in m3/kmol and the result in J/(kmol K), unlike the public STV, which
    // works per kg.
    double EntropyMolar(double T, double v) { return EntropyTVX(T, v, FConcentrations, FNumComponents); }
};

// The first five fields are as in the Peng-Robinson records and the last is the polar factor.
// There are no heat-capacity data per component, since this form takes one cv0 polynomial for the
// whole blend.
const TRedlichKwongSoaveComponent SRKR22 = {369.16, 4977000, 0.001904, 86.48, 0.22141, 0.03409};
const TRedlichKwongSoaveComponent SRKR143a = {346, 3787000, 0.002287, 84.04, 0.26084, 0.11382};
const TRedlichKwongSoaveComponent SRKR125 = {339.4, 3630000, 0.00185, 120.03, 0.29935, 0.06131};

class TTestSRKBlend : public TRefrigerantClassIdentity<TTestSRKBlend, TRedlichKwongSoave> {
public:
    TTestSRKBlend(std::initializer_list<double> X, std::initializer_list<TRedlichKwongSoaveComponent> C,
                  std::initializer_list<double> Deltas = {})
    {
        FInternalNumber = 901;
        FNumComponents = static_cast<int>(X.size());
        FTMIN = 173.15;
        FTMax = 1273.15;
        // Coefficient k belongs to T^(k-5), so the row runs from T^-5 to T^5. The values are per
        // kg: at 300 K they sum to about 0.699 kJ/(kg K).
        const double cv0[11] = {1.004301e11, -1.716188e9, 6511156, 47498.98, -491.8933, 1.742472, -8.46442e-6,
                                0, 0, 0, 0};
        StoreFluidConstants(X.begin(), FNumComponents, Deltas.begin(), cv0, C.begin());
        CalculateConsts();
        // The reference values and the cv0 row are given per kg, and multiplying by the molar mass
        // makes them molar. This constructor does not set FRMOL itself, so the scaling has to stay
        // after the two calls above.
        FHRef = FRMOL * 380.0887244661;
        FSRef = FRMOL * 2.9265235883;
        for (double& k : Cv0)
            k *= FRMOL;
    }
    TTestSRKBlend() : TTestSRKBlend({1.0}, {SRKR22}) {}

    static std::string ClassRNumber() { return "TestSRK"; }
    static std::string ClassFormula() { return "test"; }
    static std::string ClassChemicalName() { return "test"; }
    static TCategorySet ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

    using TRedlichKwongSoave::AC;
    using TRedlichKwongSoave::Acentric;
    using TRedlichKwongSoave::AP;
    using TRedlichKwongSoave::APTV;
    using TRedlichKwongSoave::BC;
    using TRedlichKwongSoave::BP;
    using TRedlichKwongSoave::CP;
    using TRedlichKwongSoave::pi;
    using TRedlichKwongSoave::Tc;
    TConcentrationVector X() const { return FConcentrations; }
};

// The mole fractions correspond to about 53/13/34 percent by weight, which ConstantsAndComposition
// confirms. The second delta, 0.00052, belongs to the pair of components 1 and 3.
TTestPRBlend R401Like()
{
    return TTestPRBlend({0.57885, 0.18587, 0.23528}, {PRR22, PRR152a, PRR124}, {-0.02652, 0.00052, -0.01314});
}

// ---------------------------------------------------------------------------
// Peng-Robinson form

TEST(PengRobinson, TemperatureFunction)
{
    TTestPRBlend pure;
    // omega = 0 gives kappa0 = 0.378893
    TTestPRBlend zero({1.0}, {{"w0", 369.16, 4977000, 0.001904, 86.48, 0.0, 0.036, {}, 0, 0}});
    // The acentric factor is zero, so only the constant term of the kappa0 polynomial is left.
    // Keeping kappa1 at 0.036 also shows that it has no influence above Tr = 0.7.
    EXPECT_DOUBLE_EQ(zero.Kappa0(1), 0.378893);

    const double tc = pure.Tc[1];
    // At Tr = 1 the factor 1 - sqrt(Tr) is zero, so alpha is 1 whatever kappa is.
    EXPECT_DOUBLE_EQ(pure.AlphaT(tc, 1), 1.0);
    EXPECT_DOUBLE_EQ(pure.KappaT(tc, 1), pure.Kappa0(1));

    // kappa is continuous at Tr = 0.7, its slope jumps from -kappa1 (sqrt 0.7 + 1)/Tc to 0
    const double t07 = 0.7 * tc;
    // The switch lies at 0.7 * 369.16 = 258.412 K. A relative offset of 1e-12 moves T by about
    // 2.6e-10 K, enough to land on either side while kappa itself hardly changes.
    EXPECT_NEAR(pure.KappaT(t07 * (1 - 1e-12), 1), pure.KappaT(t07 * (1 + 1e-12), 1), 1e-10);
    // With these constants the slope just below the switch is -0.036 * 1.83666 / 369.16, about
    // -1.79e-4 per K.
    EXPECT_NEAR(pure.DKappaDT(t07 * (1 - 1e-12), 1), -0.036 * (std::sqrt(0.7) + 1.0) / tc, 1e-12);
    EXPECT_EQ(pure.DKappaDT(t07 * (1 + 1e-12), 1), 0.0);

    // dalpha/dT is the derivative of alpha, below and above Tr = 0.7
    for (double t : {200.0, 250.0, 300.0, 340.0}) {
        // 200 and 250 K lie below the switch at 258.412 K, 300 and 340 K above it. No central
        // difference spans the kink, where it would average two different slopes.
        const double numeric = (pure.AlphaT(t + 0.001, 1) - pure.AlphaT(t - 0.001, 1)) / 0.002;
        EXPECT_NEAR_REL(pure.DAlphaDT(t, 1), numeric, 1e-6);
    }
}

TEST(PengRobinson, MixingRulesAndIdealGasParts)
{
    TTestPRBlend pure;
    // CalcMixParams stores its results in the fields that the next lines read, so it has to run
    // first and at the same temperature.
    pure.CalcMixParams(250.0, pure.X(), 1);
    EXPECT_DOUBLE_EQ(pure.AP, pure.AC[1] * pure.AlphaT(250.0, 1));
    EXPECT_DOUBLE_EQ(pure.BP, pure.BC[1]);
    EXPECT_DOUBLE_EQ(pure.CP, pure.BC[1]);
    EXPECT_DOUBLE_EQ(pure.AMixT(250.0, pure.X(), 1), pure.AP);
    // The expected value is 0.457235 R^2 Tc^2 / Pc with R = 8314.3 J/(kmol K), about 8.65e5 for
    // R22. The next line gives about 0.04798 m3/kmol.
    EXPECT_NEAR_REL(pure.AC[1], 369.16 * 369.16 * 0.457235 * 8314.3 * 8314.3 / 4977000, 1e-12);
    EXPECT_NEAR_REL(pure.BC[1], 369.16 * 0.077796 * 8314.3 / 4977000, 1e-9);

    // Cv0 counts components from 0, so row 2 is the third component, R124, and column 1 its factor
    // of T. Tc, AC, BC and APTV count from 1, which is easy to mix up.
    TTestPRBlend blend = R401Like();
    // Cv0 rows hold 4.184 times the stored kcal coefficients
    EXPECT_DOUBLE_EQ(blend.Cv0[2][1], 0.587312 * 4.184);
    // the a-matrix is symmetric with the interaction coefficient off the diagonal
    blend.CalcMixParams(260.0, blend.X(), 3);
    EXPECT_DOUBLE_EQ(blend.APTV[1][2], blend.APTV[2][1]);
    // The cross term is the geometric mean of the two diagonal terms times 1 - delta. This pins
    // the second delta to the pair 1-3.
    EXPECT_NEAR_REL(blend.APTV[1][3], std::sqrt(blend.APTV[1][1] * blend.APTV[3][3]) * (1 - 0.00052), 1e-14);
    // Saved to show that AMixT only returns its value. If it wrote the fields, evaluating another
    // temperature would silently change the state left by CalcMixParams.
    const double ap = blend.AP;
    // AMixT at another temperature leaves the fields alone
    EXPECT_NE(blend.AMixT(300.0, blend.X(), 3), ap);
    EXPECT_EQ(blend.AP, ap);

    // DAMixDT against a central difference of AMixT over +-0.01 K
    for (double t : {220.0, 270.0, 330.0}) {
        const double numeric = (blend.AMixT(t + 0.01, blend.X(), 3) - blend.AMixT(t - 0.01, blend.X(), 3)) / 0.02;
        EXPECT_NEAR_REL(blend.DAMixDT(t, blend.X(), 3), numeric, 1e-5) << t;
    }

    // at the reference temperature only the reference constants remain
    const TConcentrationVector x = blend.X();
    // The stored constants are in kJ/kmol, hence the factor 1000 to J/kmol. The integral from
    // 273.15 K to itself is zero, so just the mole-fraction average remains.
    EXPECT_NEAR_REL(blend.IdealGasEnergy(273.15, x, 3),
                    1000 * (x[1] * 36622.7566061033 + x[2] * 36621.94 + x[3] * 36621.94), 1e-14);
    EXPECT_NEAR_REL(blend.IdealGasEntropy(273.15, x, 3),
                    1000 * (x[1] * 264.6350463324 + x[2] * 264.6492 + x[3] * 264.6492), 1e-14);
    // cv0 = cp0 - R: the energy integral rises by (cp0 - R) dT
    const double cp0 = 4.184 * (6.16437 + 0.0173407 * 273.15 + 5.57618e-5 * 273.15 * 273.15 -
                                1.40596e-7 * std::pow(273.15, 3) + 1.20557e-10 * std::pow(273.15, 4) -
                                3.68814e-14 * std::pow(273.15, 5));
    // A central difference over 0.02 K around 273.15 K. Here cp0 is about 53.60 kJ/(kmol K), so
    // the slope should be about 45.29 kJ/(kmol K), or 45290 J/(kmol K).
    EXPECT_NEAR_REL((pure.IdealGasEnergy(273.16, pure.X(), 1) - pure.IdealGasEnergy(273.14, pure.X(), 1)) / 0.02,
                    1000 * (cp0 - 8.3143), 1e-6);
}

// ---------------------------------------------------------------------------
// Soave form

TEST(RedlichKwongSoave, TemperatureFunction)
{
    TTestSRKBlend pure;
    const double tc = pure.Tc[1];
    const double w = pure.Acentric[1], p = pure.pi[1];
    // For R22, with w = 0.22141, m is about 0.8210. The slope expected at Tr = 1 is then -(0.8210
    // + 0.0205) / 369.16, about -0.00228 per K.
    const double m = 0.48508 + 1.55191 * w - 0.15613 * w * w;
    EXPECT_DOUBLE_EQ(pure.AlphaT(tc, 1), 1.0);
    // the exact derivative of alpha at Tr = 1: 2 (-m/2 - 0.3 p) / Tc
    EXPECT_NEAR_REL(pure.DAlphaDT(tc, 1), (-m - 0.6 * p) / tc, 1e-12);
    // 400 and 500 K lie above the critical temperature of 369.16 K, so the derivative has to match
    // alpha on the supercritical side too.
    for (double t : {180.0, 250.0, 300.0, 400.0, 500.0}) {
        const double numeric = (pure.AlphaT(t + 0.001, 1) - pure.AlphaT(t - 0.001, 1)) / 0.002;
        EXPECT_NEAR_REL(pure.DAlphaDT(t, 1), numeric, 1e-6) << t;
    }
    // without the polar term the function is the plain Soave one
    TTestSRKBlend plain({1.0}, {{369.16, 4977000, 0.001904, 86.48, 0.22141, 0.0}});
    // At 250 K, sqrt(250 / 369.16) is about 0.8229, so s is about 1.1454 and alpha about 1.3119.
    const double s = 1 + m * (1 - std::sqrt(250.0 / tc));
    EXPECT_NEAR_REL(plain.AlphaT(250.0, 1), s * s, 1e-14);
}

TEST(RedlichKwongSoave, MixingRulesAndIdealGasParts)
{
    TTestSRKBlend pure;
    pure.CalcMixParams(250.0, pure.X(), 1);
    EXPECT_DOUBLE_EQ(pure.AP, pure.AC[1] * pure.AlphaT(250.0, 1));
    EXPECT_DOUBLE_EQ(pure.BP, pure.BC[1]);
    // Exactly zero in this form, where the Peng-Robinson test expects the value of BC. Code shared
    // by the two forms must cope with zero here.
    EXPECT_EQ(pure.CP, 0.0);
    EXPECT_NEAR_REL(pure.AC[1], 369.16 * 369.16 * 0.42747 * 8314.3 * 8314.3 / 4977000, 1e-12);
    EXPECT_NEAR_REL(pure.BC[1], 369.16 * 0.08664 * 8314.3 / 4977000, 1e-12);

    TTestSRKBlend blend({0.47293712725, 0.47631364173, 0.05074923102}, {SRKR22, SRKR143a, SRKR125},
                        {-0.0186, 0.0504, -0.0124});
    blend.CalcMixParams(260.0, blend.X(), 3);
    const double ap = blend.AP;
    const double a12 = blend.APTV[1][2];
    EXPECT_NEAR_REL(blend.AMixT(260.0, blend.X(), 3), ap, 1e-14);
    // The result is dropped on purpose: the call is made at 320 K only to see whether the fields
    // computed for 260 K survive it.
    blend.AMixT(320.0, blend.X(), 3);
    EXPECT_EQ(blend.AP, ap);
    EXPECT_EQ(blend.APTV[1][2], a12);
    for (double t : {200.0, 280.0, 400.0}) {
        const double numeric = (blend.AMixT(t + 0.01, blend.X(), 3) - blend.AMixT(t - 0.01, blend.X(), 3)) / 0.02;
        EXPECT_NEAR_REL(blend.DAMixDT(t, blend.X(), 3), numeric, 1e-6) << t;
    }

    // at FTRef only the reference constants remain; a composition summing to s scales both by s
    TConcentrationVector x = blend.X();
    // HRef() is already molar because the constructor scaled it, so only the step from kJ to J is
    // left.
    EXPECT_NEAR_REL(blend.IdealGasEnergy(273.15, x, 3), 1000 * blend.HRef(), 1e-12);
    EXPECT_NEAR_REL(blend.IdealGasEntropy(273.15, x, 3), 1000 * blend.SRef(), 1e-12);
    // The fractions now sum to 0.5. Exact halving shows that the ideal-gas parts neither normalise
    // the composition nor contain an x ln x term, which would not scale linearly; the mixing
    // entropy has to be added elsewhere.
    TConcentrationVector half = x;
    for (int i = 1; i <= 3; ++i)
        half[i] *= 0.5;
    EXPECT_NEAR_REL(blend.IdealGasEnergy(300.0, half, 3), 0.5 * blend.IdealGasEnergy(300.0, x, 3), 1e-12);
    EXPECT_NEAR_REL(blend.IdealGasEntropy(300.0, half, 3), 0.5 * blend.IdealGasEntropy(300.0, x, 3), 1e-12);
    // the energy integral is that of cv0
    double cv0 = 0;
    // Rebuilds the polynomial from the per-kg coefficients passed to the constructor, so the
    // comparison below multiplies by RMOL() to become molar.
    for (int k = 0; k <= 10; ++k)
        cv0 += std::array<double, 11>{1.004301e11, -1.716188e9, 6511156, 47498.98, -491.8933, 1.742472,
                                      -8.46442e-6, 0, 0, 0, 0}[static_cast<std::size_t>(k)] *
               std::pow(300.0, k - 5);
    EXPECT_NEAR_REL((blend.IdealGasEnergy(300.01, x, 3) - blend.IdealGasEnergy(299.99, x, 3)) / 0.02,
                    1000 * cv0 * blend.RMOL(), 1e-6);
}

// ---------------------------------------------------------------------------
// mixture model, single phase

TEST(CubicMixture, ConstantsAndComposition)
{
    TTestPRBlend pure;
    EXPECT_DOUBLE_EQ(pure.TCK(), 369.16);
    EXPECT_DOUBLE_EQ(pure.PCK(), 4977000);
    EXPECT_DOUBLE_EQ(pure.VCK(), 0.001904);
    EXPECT_DOUBLE_EQ(pure.RMOL(), 86.48);
    EXPECT_TRUE(pure.SupportLiq());

    TTestPRBlend blend = R401Like();
    EXPECT_NEAR(blend.RMOL(), 0.57885 * 86.48 + 0.18587 * 66.05 + 0.23528 * 136.47, 1e-12);
    // Weight fraction is x M over the mean molar mass: for R22, 0.57885 * 86.48 / 94.444 is about
    // 0.530. Slots beyond the last component must stay zero.
    const TConcentrationVector w = blend.ConcentrationsWeight();
    EXPECT_NEAR(w[1], 0.530, 5e-4);
    EXPECT_NEAR(w[2], 0.130, 5e-4);
    EXPECT_NEAR(w[3], 0.340, 5e-4);
    EXPECT_EQ(w[4], 0.0);
    EXPECT_EQ(blend.VapourComposition(), blend.Concentrations());
    EXPECT_EQ(blend.LiquidComposition(), blend.Concentrations());

    // Transport properties are not supplied by the cubic model. They have to report NotDefValue,
    // not a number that could pass for a result.
    for (auto op : {&TRefrigerant::MuGasTP, &TRefrigerant::CondGasTP})
        EXPECT_EQ((blend.*op)(300.0, 1e5), NotDefValue);
    EXPECT_EQ(blend.MuBubT(260.0), NotDefValue);
    EXPECT_EQ(blend.CondBubT(260.0), NotDefValue);
    EXPECT_EQ(blend.DPDewDT(260.0), NotDefValue);
}

TEST(CubicMixture, VolumesAndPressures)
{
    TTestPRBlend blend = R401Like();
    // vapour and liquid roots give back the pressure
    const double vV = blend.VTP(273.15, 200000, 1, -1);
    const double vL = blend.VLiqTP(273.15, 1000000, -1);
    // The liquid check below is looser because liquid pressure is very steep in volume, so a tiny
    // rounding error in v becomes a much larger one in P.
    EXPECT_NEAR_REL(blend.PTV(273.15, vV, 1), 200000, 1e-9);
    EXPECT_NEAR_REL(blend.PTV(273.15, vL, 0), 1000000, 1e-6);
    // Bounds in m3/kg that tell the roots apart. An ideal gas at 273.15 K and 200 kPa would take
    // 8314.3 * 273.15 / (94.444 * 200000), about 0.120.
    EXPECT_LT(vL, 0.001);
    EXPECT_GT(vV, 0.05);
    // VTP with the liquid flag gives the liquid root, as VLiqTP does (it used to give the
    // largest root, the vapour's, whatever the flag)
    EXPECT_EQ(blend.VTP(273.15, 1000000, 0, -1), vL);
    // At the same T and P the vapour flag gave more than 0.05 m3/kg, so the flag alone selects the
    // root.
    EXPECT_LT(blend.VTP(273.15, 200000, 0, -1), 0.001);
    // above the critical temperature the cubic has one real root: both volumes agree
    EXPECT_EQ(blend.VTP(500.0, 3e6, 1, -1), blend.VLiqTP(500.0, 3e6, -1));
}

TEST(CubicMixture, EntropyMixingTerm)
{
    // a component at a fraction of 1e-5 or less adds nothing to the mixing term; one component adds 0
    TTestPRBlend pure;
    // The second fraction, 1e-6, lies below the 1e-5 cut-off, so the blend must behave like pure
    // R22.
    TTestPRBlend trace({1.0 - 1e-6, 1e-6}, {PRR22, PRR152a}, {0.0});
    TTestPRBlend pair({0.5, 0.5}, {PRR22, PRR152a}, {0.0});
    const double v = 10.0;  // m3/kmol, a dilute gas
    // Ideal mixing entropy is -R times the sum of x ln x. For two equal halves that is 8314.3 * ln
    // 2, about 5763 J/(kmol K).
    const double sMixIdeal = -8314.3 * 2 * 0.5 * std::log(0.5);
    EXPECT_NEAR(trace.EntropyMolar(300.0, v) - pure.EntropyMolar(300.0, v), 0.0, 2.0);
    const double sPair = pair.EntropyMolar(300.0, v);
    TTestPRBlend r152a({1.0}, {PRR152a});
    const double sLinear = 0.5 * pure.EntropyMolar(300.0, v) + 0.5 * r152a.EntropyMolar(300.0, v);
    // The mole-fraction average removes what is linear in composition and leaves the mixing term.
    // The 1 percent margin, about 58 J/(kmol K), takes up the remaining interaction at this low
    // density.
    EXPECT_NEAR(sPair - sLinear, sMixIdeal, 0.01 * sMixIdeal);
}

TEST(CubicMixture, StateInversions)
{
    TTestPRBlend blend = R401Like();
    const double T = 300.0, P = 300000.0;
    const double V = blend.VTP(T, P, 1, -1);
    double t = 0, v = 0;
    // Round trip: enthalpy and pressure are computed from a known (T, V), and the solver has to
    // find that state again from them.
    blend.TVHP(blend.HTV(T, V, 1), blend.PTV(T, V, 1), t, v, 1, -1, -1);
    EXPECT_NEAR(t, T, 0.02);
    EXPECT_NEAR_REL(v, V, 1e-3);
    blend.TVSP(blend.STV(T, V, 1), P, t, v, 1, -1, -1);
    EXPECT_NEAR(t, T, 0.02);
    EXPECT_NEAR_REL(v, V, 1e-3);
    // an enthalpy far beyond any state cannot be reached
    blend.TVHP(1e12, P, t, v, 1, -1, -1);
    // t and v still hold the solution of the previous call, so these checks also prove that a
    // failed search overwrites both outputs.
    EXPECT_EQ(t, NotDefValue);
    EXPECT_EQ(v, NotDefValue);
}

TEST(CubicMixture, HeatCapacitiesAndSpeedOfSound)
{
    TTestPRBlend blend = R401Like();
    // The pressure is kept at 10 kPa so that ideal-gas relations hold within 1 percent. The
    // specific gas constant of this blend is about 88.0 J/(kg K).
    const double T = 300.0, P = 10000.0;
    const double V = blend.VTP(T, P, 1, -1);
    const double cp = blend.CpGasTP(T, P, -1);
    const double cv = blend.CvGasTV(T, V);
    // a nearly ideal gas: cp - cv close to the specific gas constant
    EXPECT_NEAR_REL(cp - cv, 8314.3 / blend.RMOL(), 0.01);
    const double w = blend.SoundVelocityTVP(T, V, P);
    // The ideal-gas speed of sound, sqrt(cp/cv * R/M * T), with R/M in J/(kg K) so that the result
    // is in m/s.
    EXPECT_NEAR_REL(w, std::sqrt(cp / cv * 8314.3 / blend.RMOL() * T), 0.01);
}

// ---------------------------------------------------------------------------
// phase equilibria and flashes

TEST(CubicMixturePhases, NearAzeotropicBlendTakesTheMeanTemperature)
{
    // two nearly equal components: bubble and dew temperatures differ by far less than 0.1 K
    TPengRobinsonComponent twin = PRR22;
    // A shift of 0.01 K keeps this a genuine two-component blend while both phases have almost the
    // same composition.
    twin.Tc += 0.01;
    TTestPRBlend blend({0.5, 0.5}, {PRR22, twin}, {0.0});
    const double P = 300000;
    const double tb = blend.TBubP(P, -1), td = blend.TDewP(P, -1);
    // ASSERT is used so that the test stops here and does not feed a failed temperature into the
    // enthalpies and the flash below.
    ASSERT_GT(tb, 0);
    ASSERT_GT(td, 0);
    ASSERT_LT(std::fabs(td - tb), 0.1);
    const double hb = blend.HBubP(P, -1, -1), hd = blend.HDewP(P, -1, -1);
    double T = 0, X = 0;
    // The mixture enthalpy is built with 75 percent of the dew value, so the lever rule must
    // return a vapour fraction of 0.75.
    blend.TXPH(P, 0.25 * hb + 0.75 * hd, T, X, -1);
    EXPECT_NEAR(T, (tb + td) / 2, 0.05);
    EXPECT_NEAR(X, 0.75, 0.01);
}

TEST(CubicMixturePhases, SingleComponentWindowAndDewLine)
{
    TTestPRBlend pure;
    const double T = 260.0;
    const double p = pure.PBubT(T);
    const double pd = pure.PDewT(T);
    ASSERT_GT(p, 0);
    ASSERT_GT(pd, 0);
    // one component: the fugacity iterations meet within their tolerances
    EXPECT_NEAR(p, pd, 1500);
    // For one component the bubble and dew pressures should coincide, and any gap between them
    // comes from the iterations. The check runs only if that gap leaves a pressure strictly inside
    // the window.
    if (pd < p) {
        EXPECT_EQ(pure.XTP(T, (p + pd) / 2), 0.5);
    }
    EXPECT_EQ(pure.XTP(T, 2 * p), NotDefValue);

    // between the lowest component Tc - 1 K and FTCK the dew line is straight to the pseudo-critical point
    TTestPRBlend blend = R401Like();
    // R22 has the lowest critical temperature of the three, 369.16 K against 386.44 and 395.39 K,
    // so the straight part starts at 368.16 K.
    const double tLow = 369.16 - 1.0;
    const double pLow = blend.PDewT(tLow);
    ASSERT_GT(pLow, 0);
    const double t = (tLow + blend.TCK()) / 2;
    // On a straight line the pressure at the middle temperature is the mean of the two end
    // pressures.
    EXPECT_NEAR_REL(blend.PDewT(t), (pLow + blend.PCK()) / 2, 1e-9);
    EXPECT_EQ(blend.PDewT(blend.TCK() + 1), NotDefValue);
}

TEST(CubicMixturePhases, NothingRaisesOrRunsAway)
{
    TTestPRBlend blend = R401Like();
    TTestSRKBlend soave({0.47293712725, 0.47631364173, 0.05074923102}, {SRKR22, SRKR143a, SRKR125},
                        {-0.0186, 0.0504, -0.0124});
    const double nan = std::nan("");
    // Both forms are called through the base class, so the same list of calls exercises each
    // form's own overrides.
    for (TRefrigerant* r : {static_cast<TRefrigerant*>(&blend), static_cast<TRefrigerant*>(&soave)}) {
        for (double T : {0.0, -10.0, 1e-3, 5000.0, nan}) {
            for (double P : {0.0, -1e5, 1.0, 1e9, nan}) {
                // Declared outside EXPECT_NO_THROW because the preprocessor would take these
                // commas as macro argument separators. The long list below may stay inside, since
                // the parentheses of its for statement shield its commas.
                double t = 0, x = 0, v = 0, p = 0;
                // Numeric results may be NotDefValue or finite, so a NaN or infinity fails the
                // test. The flashes and inversions at the end are checked just for not throwing.
                EXPECT_NO_THROW({
                    for (double value : {r->PTV(T, 0.0, 1), r->PTV(T, -1.0, 1), r->HTV(T, 1e-9, 1), r->STV(T, 0.0, 1),
                                         r->VTP(T, P, 1, -1), r->VLiqTP(T, P, -1), r->PBubT(T), r->PDewT(T),
                                         r->TBubP(P, -1), r->TDewP(P, -1), r->HBubT(T, -1), r->SBubT(T, -1),
                                         r->CpBubT(T, -1), r->VBubT(T), r->RT(T), r->XTP(T, P),
                                         r->CpGasTP(T, P, -1), r->SoundVelocityTVP(T, 0, P), r->HTP(T, P, 1, -1),
                                         r->HPX(P, 0.5, -1), r->VPX(P, 0.5, -1)})
                        EXPECT_TRUE(value == NotDefValue || std::isfinite(value));
                    r->TXPH(P, 2e5, t, x, -1);
                    r->TXPS(P, 1e3, t, x, -1);
                    r->PXTH(T, 2e5, p, x);
                    r->TVHP(2e5, P, t, v, 1, -1, -1);
                    r->TVSP(1e3, P, t, v, 1, -1, -1);
                    r->TVHS(2e5, 1e3, t, v, 1, -1, -1);
                });
            }
        }
    }
}

}  // namespace
