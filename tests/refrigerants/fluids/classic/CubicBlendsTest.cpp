// The blends on the Peng-Robinson and Soave equations and methyl propionate:
// identity, transcribed constants, fitted correlations and the mixture
// model's saturation and flash results on real blends.
#include "CCAS_554_12_1.h"
#include "CRefrigR401A.h"
#include "CRefrigR401B.h"
#include "CRefrigR401C.h"
#include "CRefrigR402A.h"
#include "CRefrigR402B.h"
#include "CRefrigR407B.h"
#include "CRefrigR408A.h"
#include "CRefrigR409A.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

const std::string GwpCitation =
    "Mass-weighted. The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
    "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

// One row per fluid, filled by position. Neighbours of the same type, such as gwp and gwp20 or
// refTer and refFys, can be swapped without a compile error, so keep the order when adding a row.
// cls is a reference: the class object has to outlive the table.
struct IdentityCase {
    const TRefrigerantClass& cls;
    int number;
    const char* rnumber;
    const char* formula;
    const char* chemicalName;
    std::uint8_t category;
    double pmax, gwp, gwp20;
    std::uint16_t chemicalType;
    const char* refTer;
    const char* refFys;
    double pInitMax;
};

// The category is compared as raw bits: 38 = 32 + 4 + 2, one bit for each of the three properties.
// Methyl propionate's row has 3 instead.
const std::uint8_t Zeotropic = 38;  // Synthetic, Mixture, Zeotropic
// The chemical types are bit sums too: HcfcHfc is Hcfc + Hfc = 4 + 16 = 20, and HcfcHfcHc adds 256
// for the hydrocarbon share, the R290 in R402A and R402B.
const std::uint16_t HcfcHfc = 20, HcfcHfcHc = 276, Hfc = 16, Hcfc = 4;

// Each row is checked twice: first on the class object, which answers without an instance, then on
// a fluid made by its Create(). Number, name and formula must agree between the two.
TEST(CubicBlends, IdentityAndLimits)
{
    const char* mp39 = "Peng-Robinson-Stryjek-Vera equation and DuPont SUVA MP39";
    const char* forane = "Centre D'Application De Levallois. Thermodynamic Equations of Forane Refrigerants";
    const IdentityCase cases[] = {
        {RefrigerantClassOf<TRefrigR401A>(), 12, "R401A", "R22/152a/124 (53/13/34)", "R401A", Zeotropic, 6000000,
         1263, 3796, HcfcHfc, "DuPont SUVA MP39", "N/A", 50},
        {RefrigerantClassOf<TRefrigR401B>(), 13, "R401B", "R22/152a/124 (61/11/28)", "R401B", Zeotropic, 3000000,
         1380, 4115, HcfcHfc, mp39, "N/A", 30},
        {RefrigerantClassOf<TRefrigR401C>(), 14, "R401C", "R22/152a/124 (33/15/52)", "R401C", Zeotropic, 2500000, 982,
         3045, HcfcHfc, mp39, "N/A", 25},
        {RefrigerantClassOf<TRefrigR402A>(), 15, "R402A", "R125/290/22 (60/2/38)", "R402A", Zeotropic, 5000000, 2989,
         6206, HcfcHfcHc, "DuPont SUVA HP80", "N/A", 50},
        {RefrigerantClassOf<TRefrigR402B>(), 16, "R402B", "R125/290/22 (38/2/60)", "R402B", Zeotropic, 3500000, 2597,
         5975, HcfcHfcHc, "Peng-Robinson-Stryjek-Vera equation and DuPont SUVA HP80", "N/A", 35},
        {RefrigerantClassOf<TRefrigR407B>(), 19, "R407B", "R32/125/134a (10/70/20)", "R407B", Zeotropic, 3000000, 3001,
         5815, Hfc, "Peng-Robinson-Stryjek-Vera equation and DuPont SUVA AC9000", "ICI Chemicals & Polymers 1996",
         30},
        {RefrigerantClassOf<TRefrigR408A>(), 25, "R408A", "R22/143a/125 (47/46/7)", "R408A", Zeotropic, 5400000, 3856,
         6753, HcfcHfc, forane, "N/A", 50},
        {RefrigerantClassOf<TRefrigR409A>(), 26, "R409A", "R22/124/142b (60/25/15)", "R409A", Zeotropic, 3200000, 1670,
         4758, Hcfc, forane, "N/A", 30},
        {RefrigerantClassOf<TCAS_554_12_1>(), 47, "CAS_554_12_1", "-", "Methylester propanoic acid", 3, 2200000, 0, 0,
         0, "N/A", "N/A", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rnumber);
        EXPECT_EQ(c.cls.RNumber(), c.rnumber);
        EXPECT_EQ(c.cls.Formula(), c.formula);
        EXPECT_EQ(c.cls.ChemicalName(), c.chemicalName);
        EXPECT_EQ(c.cls.Category().Bits(), c.category);
        EXPECT_TRUE(c.cls.RNumberAliases().empty());
        // Create() hands over ownership, so each fluid is new and is destroyed at the end of its
        // turn. The composition checks below rely on an instance on which no saturation call has
        // run yet.
        const std::unique_ptr<TRefrigerant> r = c.cls.Create();
        EXPECT_EQ(r->InternalNumber(), c.number);
        EXPECT_EQ(r->RNumber(), c.rnumber);
        // The full name is number, formula and chemical name joined by ", ": "R401B, R22/152a/124
        // (61/11/28), R401B". The formula is kept even where it is just "-", as for methyl
        // propionate.
        EXPECT_EQ(r->FullName(), std::string(c.rnumber) + ", " + c.formula + ", " + c.chemicalName);
        EXPECT_EQ(r->PMax(), c.pmax);
        EXPECT_EQ(r->GWP100(), c.gwp);
        EXPECT_EQ(r->GWP20(), c.gwp20);
        EXPECT_EQ(r->AtmLifetimeYears(), 0.0);
        EXPECT_EQ(r->ChemicalType().Bits(), c.chemicalType);
        EXPECT_EQ(r->SafetyLevel(), TRefSafety::A1);
        EXPECT_EQ(r->RefTer(), c.refTer);
        EXPECT_EQ(r->RefFys(), c.refFys);
        // The citation goes with a GWP value: the blends, all above 0, carry it, while methyl
        // propionate with gwp 0 must give an empty text.
        EXPECT_EQ(r->RefGwp(), c.gwp > 0 ? GwpCitation : std::string());
        // 1273.15 K is 1000 °C, the same upper limit for every fluid in the table.
        EXPECT_EQ(r->TMax(), 1273.15);
        EXPECT_EQ(r->InitDiagramVals().PInitMin, 0.5);
        EXPECT_EQ(r->InitDiagramVals().PInitMax, c.pInitMax);
        EXPECT_EQ(r->InitDiagramVals().NumIsochorInit, 12);
        EXPECT_EQ(r->InitDiagramVals().XDistInit, 0.1);
        EXPECT_EQ(r->InitDiagramValsHs(), TInitDiagramValsHs{});
        // 47 is methyl propionate's internal number, the one pure fluid here; the others are
        // blends of three components.
        EXPECT_EQ(r->NumComponents(), c.number == 47 ? 1 : 3);
        // The blends whose liquid root misses their saturated liquid do not claim the liquid.
        const std::string noLiquid[] = {"R401A", "R402A", "R408A", "R409A", "CAS_554_12_1"};
        // find() returning the end means the name is not in the list, so SupportLiq() must be true
        // for R401B, R401C, R402B and R407B and false for the five listed.
        EXPECT_EQ(r->SupportLiq(), std::find(std::begin(noLiquid), std::end(noLiquid), c.rnumber) == std::end(noLiquid));
        // mole fractions sum to 1 and are copied into both phase compositions
        double sum = 0;
        // Component indices run from 1. All twelve slots are added, not just the three in use, so
        // a stray value in an unused slot would upset the sum.
        for (int i = 1; i <= 12; ++i)
            sum += r->Concentrations()[i];
        EXPECT_NEAR(sum, 1.0, 1e-10);
        // Holds for a fluid as created. TBubP, TDewP and the flashes write these two compositions,
        // so this check has to come before any such call.
        EXPECT_EQ(r->VapourComposition(), r->Concentrations());
        EXPECT_EQ(r->LiquidComposition(), r->Concentrations());
    }
}

// Mass fractions of each blend reproduce the shares of its formula text.
TEST(CubicBlends, CompositionsMatchTheirFormula)
{
    // w1 to w3 are mass fractions in the order of the formula text, and tol is the absolute
    // deviation allowed, set per blend because the stored mole fractions match the rounded shares
    // to different degrees.
    struct Case {
        std::function<std::unique_ptr<TRefrigerant>()> make;
        double w1, w2, w3, tol;
    };
    const Case cases[] = {
        {[] { return std::make_unique<TRefrigR401A>(); }, 0.53, 0.13, 0.34, 5e-4},
        {[] { return std::make_unique<TRefrigR401B>(); }, 0.61, 0.11, 0.28, 5e-4},
        {[] { return std::make_unique<TRefrigR401C>(); }, 0.33, 0.15, 0.52, 5e-4},
        {[] { return std::make_unique<TRefrigR402A>(); }, 0.60, 0.02, 0.38, 1e-3},
        {[] { return std::make_unique<TRefrigR402B>(); }, 0.38, 0.02, 0.60, 5e-4},
        {[] { return std::make_unique<TRefrigR407B>(); }, 0.10, 0.70, 0.20, 5e-4},
        {[] { return std::make_unique<TRefrigR408A>(); }, 0.47, 0.46, 0.07, 1e-6},
        {[] { return std::make_unique<TRefrigR409A>(); }, 0.60, 0.25, 0.15, 1e-6},
    };
    for (const auto& c : cases) {
        const auto r = c.make();
        SCOPED_TRACE(r->RNumber());
        // The fluid stores mole fractions and converts them here with the molar masses. For R124
        // in R401A: 0.23528 * 136.475 / 94.44 = 0.340, the 34 of the formula.
        const TConcentrationVector w = r->ConcentrationsWeight();
        EXPECT_NEAR(w[1], c.w1, c.tol);
        EXPECT_NEAR(w[2], c.w2, c.tol);
        EXPECT_NEAR(w[3], c.w3, c.tol);
    }
}

// Expected critical temperature (K), pressure (Pa), volume (m3/kg) and molar mass (kg/kmol). A vck
// of 0 means that no volume is checked.
struct PseudoCritical {
    std::function<std::unique_ptr<TRefrigerant>()> make;
    double tck, pck, vck, rmol;
};

TEST(CubicBlends, PseudoCriticalData)
{
    // Methyl propionate's volume is entered per kmol and divided by the molar mass: 0.282 / 88.106
    // = 0.0032 m3/kg.
    const PseudoCritical cases[] = {
        {[] { return std::make_unique<TRefrigR401A>(); }, 381.16, 4603800, 0.00196, 94.44},
        {[] { return std::make_unique<TRefrigR402A>(); }, 348.65, 4134700, 0.00184604, 101.55},
        {[] { return std::make_unique<TRefrigR401B>(); }, 376.83, 4.647e6, 0.0020079, 92.844},
        {[] { return std::make_unique<TRefrigR401C>(); }, 383.22, 4.348e6, 0.0020444, 101.038},
        {[] { return std::make_unique<TRefrigR402B>(); }, 360.20, 4.532e6, 0.0020013, 94.719},
        {[] { return std::make_unique<TRefrigR407B>(); }, 348.51, 4.130e6, 0.0019648, 102.940},
        {[] { return std::make_unique<TRefrigR408A>(); }, 356.83, 4341828, 0.0020837, 87.0204},
        {[] { return std::make_unique<TRefrigR409A>(); }, 379.95, 4621764, 0.0, 97.4425},
        {[] { return std::make_unique<TCAS_554_12_1>(); }, 530.6, 4003958.7, 0.282 / 88.106, 88.106},
    };
    for (const auto& c : cases) {
        const auto r = c.make();
        SCOPED_TRACE(r->RNumber());
        // The tolerances are relative: 2e-5 of 381.16 K is under 0.01 K, while 5e-4 of 4603800 Pa
        // allows about 2300 Pa.
        EXPECT_NEAR_REL(r->TCK(), c.tck, 2e-5);
        EXPECT_NEAR_REL(r->PCK(), c.pck, 5e-4);
        // Skips R409A, whose row has 0.0; a relative deviation from zero would have no meaning.
        if (c.vck > 0) {
            EXPECT_NEAR_REL(r->VCK(), c.vck, 5e-4);
        }
        EXPECT_NEAR_REL(r->RMOL(), c.rmol, 1e-5);
    }
}

// The protected constants, opened for the checks.
struct ProbeR401A : TRefrigR401A {
    using TRefrigR401A::BC;
    using TRefrigR401A::Cv0;
    using TRefrigR401A::Delta;
    using TRefrigR401A::Kappa1;
    using TRefrigR401A::RMolVek;
    using TRefrigR401A::Tc;
};
// A using-declaration in a struct makes the inherited member public without copying it, so a probe
// reads the very values that the fluid's constructor set up.
struct ProbeR407B : TRefrigR407B {
    using TRefrigR407B::Acentric;
    using TRefrigR407B::Cv0;
    using TRefrigR407B::HRefi;
    using TRefrigR407B::Kappa1;
};
struct ProbeR408A : TRefrigR408A {
    using TRefrigR408A::AC;
    using TRefrigR408A::Cv0;
    using TRefrigR408A::Delta;
    using TRefrigR408A::pi;
};
struct ProbeR409A : TRefrigR409A {
    using TRefrigR409A::Cv0;
    using TRefrigR409A::Tc;
};
struct ProbeCAS : TCAS_554_12_1 {
    using TCAS_554_12_1::Cv0;
};

// Constants stored as typed are compared exactly. Those that the fluid computes get a small
// relative tolerance, since another order of multiplication can change the last bits.
TEST(CubicBlends, TranscribedComponentConstants)
{
    ProbeR401A a;
    // Tc, RMolVek, Kappa1 and Delta count components from 1, so [3] is R124. The rows of Cv0 count
    // from 0: Cv0[2] below belongs to that same third component.
    EXPECT_EQ(a.Tc[3], 395.39);
    EXPECT_EQ(a.RMolVek[2], 66.05);
    EXPECT_EQ(a.Kappa1[2], -0.04);
    EXPECT_EQ(a.Delta[1][2], -0.02652);
    // Both halves of the interaction matrix are filled, so the pair 1-2 must read the same either
    // way round, and a component with itself gives 0.
    EXPECT_EQ(a.Delta[2][1], -0.02652);
    EXPECT_EQ(a.Delta[3][2], -0.01314);
    EXPECT_EQ(a.Delta[2][2], 0.0);
    EXPECT_NEAR_REL(a.BC[1], 369.16 * 646.8192828 / 4977000, 1e-15);
    // the heat capacity rows hold 4.184 times the stored kcal values
    EXPECT_DOUBLE_EQ(a.Cv0[0][5], -3.68814e-14 * 4.184);
    EXPECT_DOUBLE_EQ(a.Cv0[2][0], -41.3059 * 4.184);
    // Adding up the whole table also catches a stray value in an unused slot. The sum is about
    // -135.6, so 1e-12 of it is 1.4e-10; a coefficient as small as -3.68814e-14 cannot show there
    // and is compared by itself above.
    double sum = 0;
    for (const auto& row : a.Cv0)
        for (double c : row)
            sum += c;
    EXPECT_NEAR_REL(sum, 4.184 * (6.16437 + 0.0173407 + 5.57618e-5 - 1.40596e-7 + 1.20557e-10 - 3.68814e-14 + 2.072 +
                                  0.05722 - 3.48e-5 + 8.107e-9 - 41.3059 + 0.587312 - 0.00233021 + 5.17788e-6 -
                                  5.99647e-9 + 2.87937e-12),
                    1e-12);
    EXPECT_EQ(a.LiquidComposition()[3], 0.23528);
    EXPECT_EQ(a.InitDiagramValsTs(), TInitDiagramValsTs{});

    // R407B keeps its own set of R125 constants
    ProbeR407B b;
    EXPECT_EQ(b.Acentric[2], 0.3023);
    EXPECT_EQ(b.Kappa1[2], 0.031);
    // Row 1 of Cv0 is component 2, R125, the same one as Acentric[2] and Kappa1[2] above.
    EXPECT_DOUBLE_EQ(b.Cv0[1][3], -1.12776e-7 * 4.184);
    EXPECT_EQ(b.HRefi[1], 45896.452399997);

    // the Soave blends' heat capacities are per kilogram, turned per kmol by the molar mass
    ProbeR408A c;
    // Cv0 is a single row for the whole blend here, not one row per component as in R401A. With
    // RMOL() = 87.0204 the first coefficient becomes 1.004301e11 * 87.0204 = 8.739e12.
    EXPECT_NEAR_REL(c.Cv0[0], 1.004301e11 * c.RMOL(), 1e-14);
    EXPECT_NEAR_REL(c.Cv0[6], -8.46442e-6 * c.RMOL(), 1e-14);
    EXPECT_EQ(c.pi[2], 0.11382);
    EXPECT_EQ(c.Delta[1][3], 0.0504);
    EXPECT_EQ(c.Delta[3][1], 0.0504);
    EXPECT_NEAR_REL(c.AC[2], 346 * 29549968.541940298 * 346 / 3787000, 1e-15);
    // The reference enthalpy and entropy are per kmol as well: 87.0204 * 380.0887 is about
    // 33075.5.
    EXPECT_NEAR_REL(c.HRef(), c.RMOL() * 380.0887244661, 1e-15);
    EXPECT_NEAR_REL(c.SRef(), c.RMOL() * 2.9265235883, 1e-15);
    EXPECT_EQ(c.TRef(), 273.15);

    ProbeR409A d;
    EXPECT_EQ(d.Tc[3], 410.25);
    EXPECT_NEAR_REL(d.Cv0[8], 2.2916602e-10 * d.RMOL(), 1e-14);

    // methyl propionate's coefficients are already per kmol
    ProbeCAS m;
    EXPECT_EQ(m.Cv0[2], 6.4750206e9);
    EXPECT_EQ(m.Cv0[8], 1.46489366e-8);
    // Unlike its heat capacity coefficients, the reference enthalpy is a per-kilogram value times
    // the molar mass: 88.106 * 595.5759 = 52473.8.
    EXPECT_NEAR_REL(m.HRef(), 88.106 * 595.57590343, 1e-15);
    const TInitDiagramValsTs ts = m.InitDiagramValsTs();
    // This fluid sets its own T-s diagram start values, where R401A keeps the defaults.
    EXPECT_EQ(ts.TInitMin, 40);
    EXPECT_EQ(ts.SInitNumInt, 100);
    EXPECT_EQ(ts.NumIsobarInit, 2);
    EXPECT_EQ(m.InitDiagramVals().TInitMax, 300);
    EXPECT_EQ(m.TMIN(), 185.65);
}

// ---------------------------------------------------------------------------
// fitted correlations

TEST(CubicBlends, FittedSaturationCorrelations)
{
    TRefrigR401A a;
    // The references are given to 0.1 kPa, hence the 100 Pa tolerance. At one temperature the
    // bubble pressure lies above the dew pressure, 361.6 against 296.4 kPa, as expected of a
    // zeotropic blend.
    EXPECT_NEAR(a.PBubT(273.15), 361.6e3, 100);
    EXPECT_NEAR(a.PDewT(273.15), 296.4e3, 100);
    EXPECT_NEAR(a.VBubT(273.15), 0.000783, 5e-7);
    TRefrigR402A b;
    EXPECT_NEAR(b.PBubT(273.15), 659.1e3, 100);
    EXPECT_NEAR(b.PDewT(273.15), 634.0e3, 100);
    EXPECT_NEAR(b.VBubT(273.15), 0.000791, 5e-7);
    TRefrigR408A c;
    EXPECT_NEAR(c.PBubT(273.15), 560411, 1);
    EXPECT_NEAR(c.PDewT(273.15), 551675, 1);
    // The reference is a liquid density and VBubT gives a specific volume, so its reciprocal is
    // compared: 1 / 1156.03 = 0.000865 m3/kg.
    EXPECT_NEAR_REL(c.VBubT(273.15), 1 / 1156.03, 1e-5);
    TRefrigR409A d;
    EXPECT_NEAR_REL(d.VBubT(273.15), 1 / 1298.57, 1e-5);
    TCAS_554_12_1 m;
    // Near the normal boiling point, so the pressure is close to one atmosphere, 101325 Pa.
    EXPECT_NEAR(m.PDewT(352.8), 101957, 1);

    // at and above the volume correlations' temperature there is no liquid volume
    EXPECT_EQ(a.VBubT(381.16), NotDefValue);
    EXPECT_EQ(b.VBubT(400.0), NotDefValue);
    EXPECT_EQ(c.VBubT(c.TCK()), NotDefValue);
    // A temperature of zero or below must give NotDefValue, not a number from the correlation.
    EXPECT_EQ(a.PBubT(0.0), NotDefValue);
    EXPECT_EQ(m.PDewT(-5.0), NotDefValue);

    // the fugacity iterations still give the saturation temperatures of the fitted blends
    const double tb = a.TBubP(a.PBubT(273.15), -1);
    // PBubT is a fitted curve and TBubP iterates on the equation of state, so they are not exact
    // inverses. The window leaves about 8 K either side of 273.15 K.
    EXPECT_GT(tb, 265);
    EXPECT_LT(tb, 281);
}

TEST(CubicBlends, R407BTransport)
{
    TRefrigR407B r;
    const double T = 260.0;
    const double ps = r.PDewT(T);
    // The gas properties are checked at two pressures, 100000 Pa and the dew pressure. The dew
    // pressure has to be the higher one for the two to be the ends of a vapour range.
    ASSERT_GT(ps, 100000);
    // Expected viscosity at the low-pressure end; at 260 K it is 1.171e-5, against 1.201e-5 for
    // mus at the dew pressure.
    const double mu0 = T * (4.5476e-5 - 1.70142e-9 * T) / 1000;
    const double mus = (7.43034e-9 * T * T * T - 5.76314e-6 * T * T + 0.00154016 * T - 0.129443) / 1000;
    EXPECT_NEAR_REL(r.MuGasTP(T, ps), mus, 1e-12);
    EXPECT_NEAR_REL(r.MuGasTP(T, 100000), mu0, 1e-9);
    // The conductivity follows the same pattern: l0 = 0.01165 at 100000 Pa and ls = 0.01203 at the
    // dew pressure, both at 260 K.
    const double l0 = 5.30682e-8 * T * T + 4.8505e-5 * T - 0.004553;
    const double ls = 8.04722e-9 * T * T * T - 6.25783e-6 * T * T + 0.0017068 * T - 0.150144;
    EXPECT_NEAR_REL(r.CondGasTP(T, ps), ls, 1e-12);
    EXPECT_NEAR_REL(r.CondGasTP(T, 100000), l0, 1e-9);
    // above the pseudo-critical temperature the pressure does not count
    EXPECT_EQ(r.MuGasTP(400, 1e5), r.MuGasTP(400, 2e6));
    EXPECT_EQ(r.CondGasTP(400, 1e5), r.CondGasTP(400, 2e6));
    // liquid: a function of the mean of bubble and dew temperature
    const double mu = r.MuBubT(T);
    EXPECT_GT(mu, 1e-4);
    EXPECT_LT(mu, 5e-4);
    const double lambda = r.CondBubT(T);
    EXPECT_GT(lambda, 0.06);
    EXPECT_LT(lambda, 0.12);
    // without own transport, viscosity and conductivity are not defined
    TRefrigR401B b;
    EXPECT_EQ(b.MuGasTP(T, 1e5), NotDefValue);
    EXPECT_EQ(b.CondBubT(T), NotDefValue);
}

// ---------------------------------------------------------------------------
// the mixture model on R401A and R401B

TEST(CubicBlends, R401ASingleState)
{
    // Goes from T and P to the volume and back again, for vapour and liquid, at temperatures below
    // R401A's pseudo-critical 381.16 K. The phase argument picks the root: 1 for vapour, 0 for
    // liquid.
    TRefrigR401A r;
    for (double T : {250.0, 273.15, 320.0}) {
        // Half the dew pressure keeps the state clearly in the vapour; twice the bubble pressure
        // below does the same for the liquid.
        const double P = 0.5 * r.PDewT(T);
        const double V = r.VTP(T, P, 1, -1);
        EXPECT_NEAR_REL(r.PTV(T, V, 1), P, 1e-9) << T;
        const double pl = 2 * r.PBubT(T);
        const double VL = r.VLiqTP(T, pl, -1);
        // Looser than for the vapour, because a liquid is stiff: a tiny error in its volume turns
        // into a large one in pressure.
        EXPECT_NEAR_REL(r.PTV(T, VL, 0), pl, 1e-6) << T;
        // the cubic's liquid is within a few per cent of the fitted saturated liquid
        EXPECT_NEAR_REL(VL, r.VBubT(T), 0.08) << T;
        // TVHP has to recover temperature and volume from enthalpy and pressure, and writes both
        // to its reference arguments.
        double t = 0, v = 0;
        r.TVHP(r.HTV(T, V, 1), P, t, v, 1, -1, -1);
        EXPECT_NEAR(t, T, 0.02) << T;
        EXPECT_NEAR_REL(v, V, 1e-3) << T;
    }
}

TEST(CubicBlends, R401BPhaseEquilibria)
{
    TRefrigR401B r;
    for (double P : {150000.0, 500000.0, 1500000.0}) {
        SCOPED_TRACE(P);
        // TBubP leaves the composition of the first vapour bubble in the fluid, and TDewP that of
        // the first liquid drop. Each is copied straight after its call, before a later
        // calculation can overwrite it.
        const double tb = r.TBubP(P, -1);
        const TConcentrationVector y = r.VapourComposition();
        const double td = r.TDewP(P, -1);
        const TConcentrationVector x = r.LiquidComposition();
        ASSERT_GT(tb, 0);
        ASSERT_GT(td, 0);
        // A zeotropic blend boils over a range at constant pressure, so the bubble temperature
        // must be strictly below the dew temperature.
        EXPECT_LT(tb, td);
        EXPECT_NEAR(y[1] + y[2] + y[3], 1.0, 1e-12);
        EXPECT_NEAR(x[1] + x[2] + x[3], 1.0, 1e-12);
        // the incipient vapour is richer in the volatile R22, the incipient liquid in R124
        EXPECT_GT(y[1], r.Concentrations()[1]);
        EXPECT_GT(x[3], r.Concentrations()[3]);
        EXPECT_NEAR(r.PBubT(tb), P, 1000);

        // The saturated enthalpies bound the two-phase region, and the three flashes below are
        // placed by them: 40 % of the way in, 20000 J/kg beyond the dew point and 20000 J/kg short
        // of the bubble point.
        const double hb = r.HBubP(P, -1, -1), hd = r.HDewP(P, -1, -1);
        ASSERT_LT(hb, hd);
        double T = 0, q = 0;
        r.TXPH(P, hb + 0.4 * (hd - hb), T, q, -1);
        // No exact quality is expected: temperature and phase compositions shift along the way, so
        // 40 % of the enthalpy span need not mean q = 0.4.
        EXPECT_GT(q, 0.0);
        EXPECT_LT(q, 1.0);
        EXPECT_GT(T, tb);
        EXPECT_LT(T, td);
        // the phases of the flash differ and balance the blend
        const TConcentrationVector xl = r.LiquidComposition(), yv = r.VapourComposition();
        EXPECT_GT(yv[1], xl[1]);
        // Component balance for R22: the liquid share times its fraction plus the vapour share
        // times its fraction gives back the blend's own fraction.
        EXPECT_NEAR((1 - q) * xl[1] + q * yv[1], r.Concentrations()[1], 2e-3);

        r.TXPH(P, hd + 20000, T, q, -1);
        // Outside the two-phase region q is no longer a vapour share but tells the side: above 1
        // for superheated vapour, below 0 for subcooled liquid.
        EXPECT_GT(q, 1.0);
        EXPECT_GT(T, td);
        // With a single phase, the flash must set both compositions back to the blend's, replacing
        // the split ones left by the flash before.
        EXPECT_EQ(r.LiquidComposition(), r.Concentrations());
        EXPECT_EQ(r.VapourComposition(), r.Concentrations());
        // and back: the vapour state of that temperature has that enthalpy
        EXPECT_NEAR(r.HTP(T, P, 1, -1), hd + 20000, 50);

        r.TXPH(P, hb - 20000, T, q, -1);
        EXPECT_LT(q, 0.0);
        EXPECT_LT(T, tb);
    }
}

TEST(CubicBlends, R401BFlashesAgree)
{
    // One two-phase state at 400000 Pa, halfway between the saturated enthalpies, is found by TXPH
    // and then reached again from other pairs of inputs. The later checks depend on its T and q.
    TRefrigR401B r;
    const double P = 400000;
    const double hb = r.HBubP(P, -1, -1), hd = r.HDewP(P, -1, -1);
    const double H = (hb + hd) / 2;
    double T = 0, q = 0;
    r.TXPH(P, H, T, q, -1);
    ASSERT_GT(T, 0);
    // the temperature-enthalpy flash finds the same pressure, the temperature-pressure flash the same fraction
    double p = 0, q2 = 0;
    r.PXTH(T, H, p, q2);
    EXPECT_NEAR_REL(p, P, 2e-3);
    EXPECT_NEAR(q2, q, 0.01);
    EXPECT_NEAR(r.XTP(T, P), q, 0.01);
    // outside the two-phase range XTP is not defined
    EXPECT_EQ(r.XTP(T, 3 * P), NotDefValue);
    EXPECT_EQ(r.XTP(T, P / 3), NotDefValue);
    // entropy flash of the same state
    double Ts = 0, qs = 0;
    const double sb = r.SBubP(P, -1, -1), sd = r.SDewP(P, -1, -1);
    // The entropy is interpolated with the q of the enthalpy flash, which hits the same state just
    // roughly, so the result is merely required to lie between bubble and dew temperature.
    r.TXPS(P, sb + q * (sd - sb), Ts, qs, -1);
    EXPECT_GT(Ts, r.TBubP(P, -1));
    EXPECT_LT(Ts, r.TDewP(P, -1));
    // enthalpy from quality: the ends meet the saturated enthalpies
    EXPECT_NEAR(r.HPX(P, 0, -1), hb, 0.002 * (hd - hb));
    EXPECT_NEAR(r.HPX(P, 1, -1), hd, 0.002 * (hd - hb));
    // Feeding the flash's quality back must return the enthalpy it started from, within 0.2 % of
    // the span from bubble to dew.
    EXPECT_NEAR(r.HPX(P, q, -1), H, 0.002 * (hd - hb));
    // the two-phase volume lies between the saturated ones and leaves the composition alone
    const TConcentrationVector z = r.Concentrations();
    const double v = r.VPX(P, 0.5, -1);
    EXPECT_EQ(r.Concentrations(), z);
    EXPECT_GT(v, r.VBubP(P, -1));
    EXPECT_LT(v, r.VDewP(P, -1, -1));
    // latent heat: dew vapour minus bubble liquid
    EXPECT_GT(r.RT(273.15), 150000);
    EXPECT_LT(r.RT(273.15), 300000);
    // 15 % around 1200 J/(kg K) accepts 1020 to 1380, a check of magnitude rather than a reference
    // value.
    EXPECT_NEAR_REL(r.CpBubT(273.15, -1), 1200, 0.15);
}

// Every operation answers a number or NotDefValue for inputs far outside the
// fluids' range, and none raises.
TEST(CubicBlends, NoOperationRaises)
{
    const std::unique_ptr<TRefrigerant> fluids[] = {
        std::make_unique<TRefrigR401A>(), std::make_unique<TRefrigR402A>(), std::make_unique<TRefrigR407B>(),
        std::make_unique<TRefrigR408A>(), std::make_unique<TRefrigR409A>(), std::make_unique<TCAS_554_12_1>()};
    for (const auto& r : fluids) {
        SCOPED_TRACE(r->RNumber());
        // Zero, negative and almost zero, then 400 K, above the pseudo-critical temperature of the
        // five blends but below methyl propionate's 530.6 K, and 3000 K, far beyond TMax().
        for (double T : {0.0, -50.0, 1e-3, 400.0, 3000.0}) {
            // 1e8 Pa is more than ten times the highest PMax() in the identity table, 6000000 Pa.
            for (double P : {0.0, -1e5, 1e8}) {
                // A lambda lets EXPECT_NO_THROW below cover the whole group of calls. The same
                // instance serves all 15 pairs of T and P, so the calls also run on whatever state
                // the earlier ones left behind.
                const auto all = [&] {
                    double t = 0, x = 0, v = 0, p = 0;
                    for (double value :
                         {r->PDewT(T), r->PBubT(T), r->VBubT(T), r->MuBubT(T), r->CondBubT(T), r->MuGasTP(T, P),
                          r->CondGasTP(T, P), r->RT(T), r->HBubT(T, -1), r->CpBubT(T, -1), r->TBubP(P, -1),
                          r->TDewP(P, -1), r->VTP(T, P, 1, -1), r->HTP(T, P, 1, -1), r->XTP(T, P),
                          r->HPX(P, 0.5, -1), r->SPX(P, 0.5, -1), r->VPX(P, 0.5, -1), r->CpDewT(T),
                          r->TBubH(1e5, -1), r->IsentExpTV(T, 0.01), r->PMin()})
                        EXPECT_TRUE(value == NotDefValue || std::isfinite(value));
                    // The outputs of these four flashes are not inspected; they are called to show
                    // that they do not throw.
                    r->TXPH(P, 2e5, t, x, -1);
                    r->PXTH(T, 2e5, p, x);
                    r->TVHP(2e5, P, t, v, 1, -1, -1);
                    r->TPVDewS(1e3, t, p, v, -1);
                };
                // An exception ends the group for this pair of T and P and is reported as a
                // failure, and the loops go on with the next pair.
                EXPECT_NO_THROW(all());
            }
        }
    }
}

}  // namespace
