// The sixteen fluids on the Martin-Hou equations: their stored constants and
// the properties they answer.
#include "CMartinHouFluidData.h"
#include "CRefrigR11.h"
#include "CRefrigR113.h"
#include "CRefrigR114.h"
#include "CRefrigR12.h"
#include "CRefrigR123.h"
#include "CRefrigR13.h"
#include "CRefrigR14.h"
#include "CRefrigR21.h"
#include "CRefrigR22.h"
#include "CRefrigR23.h"
#include "CRefrigR406A.h"
#include "CRefrigR410A.h"
#include "CRefrigR500.h"
#include "CRefrigR508A.h"
#include "CRefrigR508B.h"
#include "CRefrigRC318.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Expected identity and constants of one fluid, in K, Pa, m3/kg and kg/kmol. Class gives the data
// that can be read without an instance and also creates the fluid, so both routes are held against
// one row.
struct TFluidRow {
    const TRefrigerantClass* Class;
    int InternalNumber;
    const char* RNumber;
    const char* Formula;
    const char* ChemicalName;
    // Compared with the raw bits of a flag set, so a combined value is a sum of bits: 22 is 16 + 4
    // + 2, and 102 is 64 + 32 + 4 + 2.
    unsigned Category;
    // The rows below are initialised by position. Swapping two of these doubles here or in a row
    // still compiles and shows up only as failing comparisons.
    double TCK, TMIN, PCK, PMax, VCK, RMOL, GWP, GWP20, Lifetime;
    // Also a sum of bits: R508A's 1040 is 1024 + 16, where R14 carries 1024 alone and R23 carries
    // 16 alone.
    unsigned ChemicalType;
    TRefSafety Safety;
};

// The fluids' identity and scalar constants as the fluid tables give them.
const std::vector<TFluidRow>& Rows()
{
    using S = TRefSafety;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The numbers are compared exactly: R410A's critical volume is therefore written as the
    // quotient 1.0 / 488.9, because a rounded decimal would not be the same double. The lifetime
    // of the five blends is 0.
    static const std::vector<TFluidRow> rows{
        {&RefrigerantClassOf<TRefrigR11>(), 6, "R11", "CCl3F", "Trichlorofluoromethane", 3, 471.16, 203.15,
         4402600, 7500000, 0.001824, 137.381222, 6230, 8320, 52, 1, S::A1},
        {&RefrigerantClassOf<TRefrigR12>(), 1, "R12", "CCl2F2", "Dichlorodifluoromethane", 3, 385.15, 183.15,
         4157600, 7500000, 0.001792, 120.92, 12500, 12700, 102, 1, S::A1},
        {&RefrigerantClassOf<TRefrigR13>(), 29, "R13", "CClF3", "Chlorotrifluoromethane", 3, 301.95, 92.15,
         3865000, 20000000, 0.001729, 104.47, 16200, 16200, 640, 1, S::A1},
        {&RefrigerantClassOf<TRefrigR14>(), 30, "R14", "CF4", "Tetrafluoromethane", 3, 227.45, 88.25, 3741000,
         20000000, 0.001598, 88.01, 6630, 6630, 50000, 1024, S::A1},
        {&RefrigerantClassOf<TRefrigR21>(), 31, "R21", "CHCl2F", "Dichlorofluoromethane", 3, 451.65, 138.15,
         5168000, 2500000, 0.001917, 102.93, 160, 575, 1.7, 4, S::B1},
        {&RefrigerantClassOf<TRefrigR22>(), 2, "R22", "CHClF2", "Chlorodifluoromethane", 3, 369.15, 123.15,
         4977400, 30000000, 0.001906, 86.48, 1960, 5690, 11.9, 4, S::A1},
        {&RefrigerantClassOf<TRefrigR23>(), 24, "R23", "CHF3", "Trifluoromethane", 3, 299.05, 173.15, 4830000,
         10000000, 0.001905, 70.01, 14600, 14600, 228, 16, S::A1},
        {&RefrigerantClassOf<TRefrigR113>(), 32, "R113", "CCl2FCClF2", "Trichlorotrifluoroethane", 3, 487.25,
         238.15, 3437000, 20000000, 0.001736, 187.39, 6520, 6860, 93, 1, S::A1},
        {&RefrigerantClassOf<TRefrigR114>(), 33, "R114", "CClF2CClF2", "Dichlorotetrafluoroethane", 3, 418.85,
         179.15, 3259000, 20000000, 0.001717, 170.94, 9430, 9430, 189, 1, S::A1},
        {&RefrigerantClassOf<TRefrigR500>(), 34, "R500", "R12/152a (73.8/26.2)", "R500", 22, 378.65, 114.15,
         4423000, 20000000, 0.002016, 99.31, 9268, 9527, 0, 17, S::A1},
        {&RefrigerantClassOf<TRefrigRC318>(), 35, "RC318", "C4F8", "Octafluorocyclobutane", 3, 388.45, 231.75,
         2781000, 20000000, 0.001611, 200.04, 10200, 10200, 3200, 1024, S::A1},
        {&RefrigerantClassOf<TRefrigR123>(), 37, "R123", "CHCl2CF3", "Dichlorotrifluoroethane", 3, 456.83,
         213.15, 3668000, 3000000, 0.00182, 152.93, 90.4, 325, 1.3, 4, S::B1},
        {&RefrigerantClassOf<TRefrigR406A>(), 28, "R406A", "R22/142b/600a (55/41/4)", "R406A", 102, 387.64,
         183.15, 4581000, 3000000, 0.002195, 89.86, 2021, 5389, 0, 260, S::A2},
        {&RefrigerantClassOf<TRefrigR508A>(), 27, "R508A", "R23/116 (39/61)", "R508A", 22, 296.15, 173.15,
         4060000, 2000000, 0.001769912, 100.0964319, 13258, 13258, 0, 1040, S::A1},
        {&RefrigerantClassOf<TRefrigR508B>(), 46, "R508B", "R23/116 (46/54)", "R508B", 22, 287.15, 163.15,
         3926000, 7500000, 0.00171, 95.39, 13412, 13412, 0, 1040, S::A1},
        {&RefrigerantClassOf<TRefrigR410A>(), 21, "R410A", "R32/125 (50/50)", "R410A", 102, 345.28, 173.15,
         4926100, 10000000, 1.0 / 488.9, 72.58, 2256, 4715, 0, 16, S::A1},
    };
    return rows;
}

// Shared by the pure fluids' citation and by the blends', which put "Mass-weighted. " in front.
// The apostrophe is U+2019, and the comparison is exact down to that character.
const std::string IpccAr6 =
    "The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
    "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

// Exposes the standard form's coefficients after the constructor's
// conversion.
struct TR123Peer : TRefrigR123 {
    using TMartinHou::AP;
    using TMartinHou::CPg;
    using TMartinHou::R;
};
// The using-declarations make inherited members public without copying them, so the test reads the
// very coefficients the constructor left behind. This one also needs b, since R508A's co-volume is
// scaled by the conversion too.
struct TR508APeer : TRefrigR508A {
    using TMartinHou::AP;
    using TMartinHou::b;
    using TMartinHou::R;
    using TMartinHou::CPg;
};

}  // namespace

// Each row is checked twice: first through the class object, then on an instance made by Create().
// The checks are non-fatal, so one wrong constant does not hide the others.
TEST(MartinHouFluids, IdentityAndConstants)
{
    // Collects the internal numbers to prove them distinct: a repeated number is dropped by the
    // set, and the size at the end falls below 16.
    std::set<int> numbers;
    for (const TFluidRow& row : Rows()) {
        SCOPED_TRACE(row.RNumber);
        const TRefrigerantClass& c = *row.Class;
        EXPECT_EQ(c.RNumber(), row.RNumber);
        EXPECT_EQ(c.Formula(), row.Formula);
        EXPECT_EQ(c.ChemicalName(), row.ChemicalName);
        EXPECT_EQ(c.Category().Bits(), row.Category);
        EXPECT_TRUE(c.RNumberAliases().empty());
        const std::unique_ptr<TRefrigerant> f = c.Create();
        EXPECT_EQ(f->RNumber(), row.RNumber);
        // The full name is put together from three parts, for example "R22, CHClF2,
        // Chlorodifluoromethane". A blend's name appears twice, as its chemical name repeats the R
        // number.
        EXPECT_EQ(f->FullName(), std::string(row.RNumber) + ", " + row.Formula + ", " + row.ChemicalName);
        EXPECT_EQ(f->InternalNumber(), row.InternalNumber);
        numbers.insert(f->InternalNumber());
        // Exact equality is right for these constants: they are stored values handed back, not
        // results of a calculation, so a tolerance would only hide a mistyped digit.
        EXPECT_EQ(f->TCK(), row.TCK);
        EXPECT_EQ(f->TMIN(), row.TMIN);
        // One limit of 1000 degC for all sixteen fluids. It does not mark where the constants
        // hold: R21 and R113 stop answering at the top of their fitted range, 313.15 K and 388.15
        // K.
        EXPECT_EQ(f->TMax(), 1273.15);
        EXPECT_EQ(f->PCK(), row.PCK);
        EXPECT_EQ(f->PMax(), row.PMax);
        EXPECT_EQ(f->VCK(), row.VCK);
        EXPECT_EQ(f->RMOL(), row.RMOL);
        EXPECT_EQ(f->GWP100(), row.GWP);
        EXPECT_EQ(f->GWP20(), row.GWP20);  // the larger of the two values
        EXPECT_EQ(f->AtmLifetimeYears(), row.Lifetime);
        EXPECT_EQ(f->ChemicalType().Bits(), row.ChemicalType);
        EXPECT_EQ(f->SafetyLevel(), row.Safety);
        // Base defaults stay.
        EXPECT_EQ(f->MaxIter(), 100);
        // Blends count as one component too: R406A and the others are described by a single set of
        // constants, not by mixing their parts.
        EXPECT_EQ(f->NumComponents(), 1);
        EXPECT_EQ(f->TRef(), 273.15);
        EXPECT_FALSE(f->SupportLiq());
        // A new instance carries no enthalpy offset. The R406A and R508B tests rely on this when
        // they compare values before and after SetH0.
        EXPECT_EQ(f->H0(), 0.0);
        // Every diagram record that is set shares these values.
        EXPECT_EQ(f->InitDiagramVals().TInitStep, 10);
        EXPECT_EQ(f->InitDiagramVals().NumIsochorInit, 12);
        EXPECT_EQ(f->InitDiagramValsTs().SInitStep, 100);
        EXPECT_EQ(f->InitDiagramValsTs().XDistInit, 0.1);
    }
    EXPECT_EQ(numbers.size(), 16u);
}

TEST(MartinHouFluids, CitationsAndDiagramDefaults)
{
    TRefrigR11 r11;
    TRefrigR22 r22;
    TRefrigR23 r23;
    TRefrigR500 r500;
    TRefrigR21 r21;
    TRefrigRC318 rc318;
    TRefrigR508A r508a;
    TRefrigR508B r508b;
    TRefrigR410A r410a;
    // Only a fragment of this citation is pinned, so the wording around it may change without
    // failing the test.
    EXPECT_NE(r22.RefTer().find("Paper No. 2313"), std::string::npos);
    EXPECT_EQ(r22.RefFys(), "Thermophysical Properties of Refrigerants. ASHRAE 1976.");
    EXPECT_EQ(r23.RefFys(), "N/A");
    EXPECT_EQ(r22.RefGwp(), IpccAr6);
    // R11's text has an acute accent (U+00B4) where the shared string has U+2019, so it can't be
    // compared with IpccAr6 and is matched by its beginning.
    EXPECT_TRUE(r11.RefGwp().starts_with("The Earth\u00b4s Energy Budget"));
    EXPECT_EQ(r500.RefGwp(), "Mass-weighted. " + IpccAr6);
    EXPECT_EQ(r508a.RefTer(), "ICI Chemicals & Polymers 1996");
    EXPECT_EQ(r508b.RefFys(), "Dupont SUVA 95");
    EXPECT_EQ(r410a.RefTer(), "DuPont Suva 410A");
    EXPECT_EQ(r410a.RefGwp(), "Mass-weighted. " + IpccAr6);

    EXPECT_EQ(r22.InitDiagramVals().PInitMax, 80);
    EXPECT_EQ(r22.InitDiagramValsHs().SInitNul, 1);
    EXPECT_EQ(r22.InitDiagramValsHs().PInitMax, 200);
    EXPECT_TRUE(r22.InitDiagramValsHs().InitFocusSupHeat);
    EXPECT_EQ(r11.InitDiagramValsTs().HInitStep, 25);
    EXPECT_EQ(r11.InitDiagramValsHs().TInitMax, 500);
    EXPECT_EQ(rc318.InitDiagramVals().HInitStep, 50);
    // Equality with a value-initialised record: R21, RC318 and R410A keep the defaults of the h-s
    // diagram, so changing those defaults changes these fluids as well.
    EXPECT_EQ(r21.InitDiagramValsHs(), TInitDiagramValsHs{});
    EXPECT_EQ(rc318.InitDiagramValsHs(), TInitDiagramValsHs{});
    EXPECT_EQ(r410a.InitDiagramValsHs(), TInitDiagramValsHs{});
    EXPECT_EQ(r508b.InitDiagramValsTs().NumIsobarInit, 4);
    EXPECT_EQ(r508b.InitDiagramValsHs().XMaxInit, 90);
    EXPECT_EQ(r508a.InitDiagramValsTs().TInitMin, -50);
}

// The peers are read straight after construction, before any property call, so the checks see the
// result of the constructor's conversion alone.
TEST(MartinHouFluids, StandardFormConversionAtConstruction)
{
    TR123Peer r123;
    EXPECT_NEAR(r123.AP[0], -177.0068, 1e-10);
    EXPECT_NEAR(r123.R, 54.4, 1e-12);
    // cp = cv + R, here with R taken as 8314.3 / 152.93 = 54.367 J/(kg K), not the 54.4 of the
    // equation of state. The two differ by 0.033, so the tolerance of 1e-9 tells them apart and
    // the constants must not be interchanged.
    EXPECT_NEAR(r123.CPg[0], -5397.695 + 8314.3 / 152.93, 1e-9);  // isochoric made isobaric
    EXPECT_NEAR(r123.CPg[6], 66221450.0, 1e-6);
    EXPECT_EQ(r123.CPg[7], 0.0);
    EXPECT_EQ(r123.HRef(), 1232609.02667067);
    EXPECT_EQ(r123.SRef(), 25560.0719547067);
    // R508A's coefficient of 1/T stays as stored; its other coefficients are
    // converted from the reduced form.
    TR508APeer r508a;
    EXPECT_EQ(r508a.CPg[5], -22.533);
    // The factor 1000 turns kJ into J. Index 5 above is compared without it, so a loop that scaled
    // the whole array alike would break R508A's heat capacity.
    EXPECT_NEAR_REL(r508a.CPg[0], MartinHouCoefficientsR508A.CPg[0] * 1000.0, 1e-12);
    EXPECT_NEAR_REL(r508a.b, MartinHouCoefficientsR508A.b * 0.001769912, 1e-12);
    // A reduced coefficient regains the units of its term: pressure times volume squared here, so
    // the factor is 4060000 * 0.001769912^2 = 12.718. For b it is the critical volume alone, and
    // for R below it is PCK * VCK / TCK = 24.264.
    EXPECT_NEAR_REL(r508a.AP[0], MartinHouCoefficientsR508A.AP[0] * 4060000 * 0.001769912 * 0.001769912, 1e-12);
    EXPECT_NEAR_REL(r508a.R, MartinHouCoefficientsR508A.R * 4060000 * 0.001769912 / 296.15, 1e-12);
}

// ---- R22 ----------------------------------------------------------------------

TEST(MartinHouFluids, R22Saturation)
{
    TRefrigR22 f;
    EXPECT_NEAR(f.PDewT(273.15), 497.6e3, 0.1e3);
    EXPECT_NEAR(f.PDewT(233.15), 104.9e3, 0.1e3);
    // The -1 passes no starting temperature, so the inversion has to find its own way to 253.15 K.
    EXPECT_NEAR(f.TDewP(f.PDewT(253.15), -1), 253.15, 0.01);
    // A pure fluid has one saturation line, so both methods must agree to the last bit. The blends
    // further down have two.
    EXPECT_EQ(f.PBubT(273.15), f.PDewT(273.15));
    // Saturated vapour and liquid at 0 degC on the fluid's own reference:
    // about 405.4 and 200 kJ/kg, 1.7519 and 1 kJ/(kg K).
    EXPECT_NEAR(f.HDewT(273.15, -1), 405.37e3, 0.1e3);
    // These values hang together: 405.4 - 200 = 205.4 kJ/kg of latent heat, and 205400 / 273.15 =
    // 752 J/(kg K), which takes 1751.9 down to the liquid's 1000.
    EXPECT_NEAR(f.SDewT(273.15, -1), 1751.9, 0.5);
    EXPECT_NEAR(f.HBubT(273.15, -1), 200.0e3, 0.1e3);
    EXPECT_NEAR(f.SBubT(273.15, -1), 1000.0, 0.5);
    EXPECT_NEAR(f.RT(273.15), 205.4e3, 0.2e3);
    EXPECT_NEAR(1.0 / f.VBubT(273.15), 1284.8, 0.1);
    // Moves the offsets so that the liquid at 0 degC sits exactly on 200 kJ/kg and 1 kJ/(kg K),
    // hence the far tighter tolerances below. It must come last: the checks above are on the
    // fluid's own, unshifted reference.
    f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_NEAR(f.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(f.SBubT(273.15, -1), 1000.0, 1e-9);
}

TEST(MartinHouFluids, R22LiquidTransport)
{
    TRefrigR22 f;
    EXPECT_NEAR(f.CondBubT(273.15), 0.1001, 1e-15);
    // The conductivity falls by 0.0099 over 20 K, which is 0.000495 W/(m K) per kelvin.
    EXPECT_NEAR(f.CondBubT(293.15), 0.1001 - 0.0099, 1e-15);
    // The exponential branch up to 310 K, the polynomial above.
    EXPECT_NEAR_REL(f.MuBubT(310.0), 1.869988329e-4, 1e-9);
    // Half a kelvin past the switch, on the polynomial. The two values differ by about 0.56 %, so
    // a switch placed at the wrong temperature would be noticed at a tolerance of 1e-9.
    EXPECT_NEAR_REL(f.MuBubT(310.5), 1.859527918e-4, 1e-9);
    // The exponential gives mPa s: exp(2.13142 - 3.39554) = 0.2825, divided by 1000 for Pa s.
    EXPECT_NEAR_REL(f.MuBubT(250.0), std::exp(532.855 / 250.0 - 3.39554) / 1000.0, 1e-12);
}

TEST(MartinHouFluids, R22VapourTransport)
{
    TRefrigR22 f;
    const double T = 300.0;
    const double Ps = f.PDewT(T);
    // The two ends of the interpolation at 300 K: the dilute gas at 100000 Pa and the saturated
    // vapour at the dew pressure.
    const double mu0 = 1.2989486947e-5, muS = 1.345412e-5;
    EXPECT_NEAR_REL(f.MuGasTP(T, Ps), muS, 1e-9);
    EXPECT_NEAR_REL(f.MuGasTP(T, 1e5), mu0, 1e-9);
    EXPECT_NEAR_REL(f.MuDewT(T), muS, 1e-9);
    // Interpolated in ln P for the viscosity, linearly in P for the
    // conductivity.
    const double Pm = std::sqrt(Ps * 1e5);
    // The geometric mean of two pressures lies midway in ln P, so the result must be the plain
    // average of the ends, 1.3222e-5 Pa s. Interpolating linearly in P would miss it.
    EXPECT_NEAR_REL(f.MuGasTP(T, Pm), (mu0 + muS) / 2, 1e-9);
    // At 300 K these are 0.011 and 0.0110868 W/(m K). The arithmetic mean of the pressures must
    // then give 0.0110434.
    const double l0 = 6e-05 * T - 0.007, lS = 6.2306e-05 * T - 0.007605;
    EXPECT_NEAR_REL(f.CondGasTP(T, (Ps + 1e5) / 2), (l0 + lS) / 2, 1e-9);
    EXPECT_NEAR_REL(f.CondGasTP(T, Ps), lS, 1e-9);
    // Above the critical temperature only the dilute gas counts.
    EXPECT_EQ(f.MuGasTP(400.0, 1e5), f.MuGasTP(400.0, 5e6));
    // 400 K is above R22's critical 369.15 K, where there is no dew pressure to interpolate
    // towards. The dilute line alone gives 0.024 - 0.007 = 0.017, even at 3 MPa.
    EXPECT_NEAR(f.CondGasTP(400.0, 3e6), 6e-05 * 400 - 0.007, 1e-15);
}

TEST(MartinHouFluids, R22VapourTransportNearNormalBoilingPoint)
{
    // Where the dew pressure is 100000 Pa the interpolation has no width:
    // within 1 % of it the vapour values are the saturated ones.
    TRefrigR22 f;
    // Solved from the fluid's own vapour-pressure curve, so the interval between 100000 Pa and the
    // dew pressure really shrinks to nothing here. The steps of 0.02 K below approach that point
    // from both sides.
    const double Tb = f.TDewP(1e5, -1);
    for (double T : {Tb - 0.02, Tb, Tb + 0.02}) {
        SCOPED_TRACE(T);
        // A precondition of the loop below: the equalities hold only inside the 1 % band, so the
        // test stops here if a changed curve moves these temperatures out of it.
        ASSERT_LT(std::fabs(f.PDewT(T) - 1e5), 0.01 * f.PDewT(T));
        for (double P : {2e4, 5e4, 99000.0}) {
            EXPECT_EQ(f.MuGasTP(T, P), f.MuDewT(T));
            EXPECT_EQ(f.CondGasTP(T, P), f.CondDewT(T));
        }
        EXPECT_GT(f.MuDewT(T), 5e-6);
        EXPECT_LT(f.MuDewT(T), 2e-5);
    }
    // A little further away the pressure dependence is back, and bounded.
    const double T = Tb + 1.0;
    EXPECT_NE(f.MuGasTP(T, 5e4), f.MuDewT(T));
    EXPECT_GT(f.MuGasTP(T, 5e4), 5e-6);
    EXPECT_LT(f.MuGasTP(T, 5e4), 2e-5);
}

// ---- the other fluids of the UK form ------------------------------------------

TEST(MartinHouFluids, UKFormFluidsWithoutFittedConstantsAnswerNotDefValue)
{
    // R21 and R113: 0.8 TCK lies above the range their two-term equation of state is fitted over,
    // where they answer nothing; R114 and R500 have no transport constants (no table to fit them
    // to), R14 no liquid viscosity.
    const std::vector<std::unique_ptr<TRefrigerant>> fluids = [] {
        // unique_ptr can't be copied out of an initialiser list, so the vector is filled inside a
        // lambda and can still be const outside.
        std::vector<std::unique_ptr<TRefrigerant>> v;
        v.push_back(std::make_unique<TRefrigR21>());
        v.push_back(std::make_unique<TRefrigR113>());
        v.push_back(std::make_unique<TRefrigR114>());
        v.push_back(std::make_unique<TRefrigR500>());
        return v;
    }();
    for (const auto& f : fluids) {
        SCOPED_TRACE(f->RNumber());
        // For R21 this is 361.3 K against a range ending at 313.15 K, and for R113 it is 389.8 K
        // against 388.15 K. R113 clears its limit by just 1.65 K, so a smaller factor would put it
        // back inside the range.
        const double T = 0.8 * f->TCK();
        const bool Fitted = f->RNumber() != "R21" && f->RNumber() != "R113";
        // Comparing two booleans checks both directions: the fitted fluids must answer, and the
        // two ranged ones must not.
        EXPECT_EQ(f->PDewT(T) != NotDefValue, Fitted);
        EXPECT_EQ(f->HDewT(T, -1) != NotDefValue, Fitted);
        EXPECT_EQ(f->VBubT(T) != NotDefValue, Fitted);
        EXPECT_EQ(f->MuBubT(T), NotDefValue);
        EXPECT_EQ(f->MuGasTP(T, 1e5), NotDefValue);
        // Also above the critical temperature, where other fluids answer with the dilute gas,
        // there must be no value.
        EXPECT_EQ(f->MuGasTP(1.2 * f->TCK(), 1e5), NotDefValue);
        EXPECT_EQ(f->CondBubT(T), NotDefValue);
        EXPECT_EQ(f->CondGasTP(T, 1e5), NotDefValue);
    }
    TRefrigR14 r14;
    EXPECT_EQ(r14.MuBubT(200.0), NotDefValue);
    EXPECT_EQ(r14.MuGasTP(200.0, 1e5), r14.MuGasTP(200.0, 5e5));  // the dilute gas alone
}

TEST(MartinHouFluids, RC318VapourConductivity)
{
    // A cubic in T independent of pressure, in W/(m K).
    TRefrigRC318 f;
    EXPECT_NEAR(f.CondGasTP(300.0, 1e5), 0.0124541846, 1e-10);
    EXPECT_EQ(f.CondGasTP(300.0, 1e5), f.CondGasTP(300.0, 2e6));
    EXPECT_GT(f.CondGasTP(400.0, 1e5), f.CondGasTP(300.0, 1e5));
    // 400 K is already above RC318's critical 388.45 K. The bound guards against the cubic running
    // away there.
    EXPECT_LT(f.CondGasTP(400.0, 1e5), 0.03);
}

// ---- R123 -------------------------------------------------------------------------

TEST(MartinHouFluids, R123Saturation)
{
    TRefrigR123 f;
    EXPECT_NEAR(f.PDewT(300.97), 101.63e3, 0.05e3);
    EXPECT_NEAR(f.PDewT(273.15), 32.90e3, 0.05e3);
    // The slope is a central difference of +-1e-5 K, whose rounding noise is
    // some 1e-5 of the slope.
    for (double T : {230.0, 300.0, 420.0}) {
        // The step of 0.01 K is a thousand times the method's own, so rounding hardly touches this
        // reference slope. The tolerance is there for the noise in DPDewDT.
        const double slope = (f.PDewT(T + 0.01) - f.PDewT(T - 0.01)) / 0.02;
        EXPECT_NEAR_REL(f.DPDewDT(T), slope, 3e-5);
    }
    EXPECT_NEAR(1.0 / f.VBubT(273.15), 1523.707, 0.001);
    EXPECT_NEAR(f.TDewP(f.PDewT(280.0), -1), 280.0, 0.01);
    // Latent heat from the Clapeyron equation with the fluid's own slope.
    EXPECT_GT(f.RT(273.15), 170e3);
    // By Clapeyron the latent heat is T * dP/dT * (vapour volume - liquid volume), so an error in
    // the slope carries over in proportion. The bracket checks the size only.
    EXPECT_LT(f.RT(273.15), 190e3);
    EXPECT_EQ(f.MuBubT(273.15), NotDefValue);
    EXPECT_EQ(f.CondBubT(273.15), NotDefValue);
    EXPECT_EQ(f.MuGasTP(300, 1e5), NotDefValue);
    EXPECT_EQ(f.CondGasTP(300, 1e5), NotDefValue);
}

TEST(MartinHouFluids, R123VolumeFromTemperatureAndEntropy)
{
    TRefrigR123 f;
    for (double P : {5e4, 2e5}) {
        const double T = 350.0;
        const double v = f.VTP(T, P, 1, -1);
        const double s = f.STV(T, v, 1);
        const double found = f.VTS(T, s, 1, -1);
        // Fatal, because the marker value would otherwise go into STV as if it were a volume.
        ASSERT_NE(found, NotDefValue);
        EXPECT_NEAR(f.STV(T, found, 1), s, 1e-6);
        EXPECT_NEAR_REL(found, v, 1e-8);
    }
    // An entropy no volume of the bracket reaches: NotDefValue after the
    // halvings.
    EXPECT_EQ(f.VTS(350.0, 1e5, 1, -1), NotDefValue);
    // The first call asks for far too high an entropy, this one for far too low, so both ends of
    // the bracket are tried.
    EXPECT_EQ(f.VTS(350.0, -1e5, 1, -1), NotDefValue);
}

// ---- R406A ------------------------------------------------------------------------

TEST(MartinHouFluids, R406ASaturation)
{
    TRefrigR406A f;
    EXPECT_NEAR_REL(f.PBubT(273.15), 342976.1778, 1e-9);
    EXPECT_NEAR_REL(f.PDewT(273.15), 252654.5263, 1e-9);
    for (double T : {200.0, 273.15, 350.0}) {
        EXPECT_GT(f.PBubT(T), f.PDewT(T));
        EXPECT_NEAR(f.TBubP(f.PBubT(T), -1), T, 1e-9);
        EXPECT_NEAR(f.TDewP(f.PDewT(T), -1), T, 1e-9);
    }
    EXPECT_NEAR_REL(f.VBubT(273.15), 0.00082389855, 1e-8);
    EXPECT_NEAR_REL(f.HBubT(273.15, -1), 199594.1117, 1e-9);
    EXPECT_NEAR_REL(f.SBubT(273.15, -1), 1000.334010, 1e-9);
    // The offsets are simply added: 199594.1117 + 500 and 1000.334010 + 2. They stay set for the
    // rest of the test, including the latent heat, where both enthalpies come from this same
    // shifted instance.
    f.SetH0(500);
    f.SetS0(2);
    EXPECT_NEAR_REL(f.HBubT(273.15, -1), 200094.1117, 1e-9);
    EXPECT_NEAR_REL(f.SBubT(273.15, -1), 1002.334010, 1e-9);
    // The latent heat: the vapour at T and its dew pressure less the liquid at
    // the bubble temperature of that pressure.
    const double Pd = f.PDewT(273.15);
    // At 273.15 K the bubble pressure is 343 kPa but the dew pressure 253 kPa, so liquid boiling
    // at the dew pressure is colder than 273.15 K. Taking the liquid at T itself would give
    // another latent heat.
    EXPECT_NEAR_REL(f.RT(273.15), f.HTP(273.15, Pd, 1, -1) - f.HBubT(f.TBubP(Pd, -1), -1), 1e-12);
    EXPECT_EQ(f.DPDewDT(273.15), NotDefValue);
    EXPECT_EQ(f.MuBubT(273.15), NotDefValue);
}

// ---- R508A ------------------------------------------------------------------------

TEST(MartinHouFluids, R508ASaturation)
{
    TRefrigR508A f;
    // At 1 bar the two lines lie only 0.0124 K apart. For this fluid the temperatures come from
    // pressure directly, and PBubT and PDewT are the iterated inverses.
    EXPECT_NEAR(f.TBubP(1e5, -1), 187.2326, 1e-12);
    EXPECT_NEAR(f.TDewP(1e5, -1), 187.245, 1e-12);
    for (double P : {2e4, 1e5, 1e6, 3.5e6}) {
        EXPECT_NEAR(f.PBubT(f.TBubP(P, -1)), P, 1.0);  // 1e-5 bar
        EXPECT_NEAR(f.PDewT(f.TDewP(P, -1)), P, 1.0);
    }
    EXPECT_NEAR_REL(f.PBubT(200.0), 199382.319, 1e-8);
    EXPECT_NEAR_REL(f.PDewT(200.0), 199163.378, 1e-8);
    // The inversion answers NotDefValue where it does not converge: after its
    // 51 steps, or when it runs away.
    EXPECT_EQ(f.PBubT(1e5), NotDefValue);
    // Like the other two failing inputs, 100 K lies outside the fluid's 173.15 to 296.15 K. The
    // caller gets the marker, not the last iterate.
    EXPECT_EQ(f.PBubT(100.0), NotDefValue);
    EXPECT_EQ(f.PDewT(50.0), NotDefValue);

    EXPECT_NEAR_REL(f.VBubT(200.0), 0.00066602071, 1e-8);
    EXPECT_NEAR_REL(f.RT(200.0), 156092.7311, 1e-9);
    EXPECT_EQ(f.DPDewDT(200.0), NotDefValue);
    // The liquid entropy follows from the fluid's own latent heat.
    EXPECT_NEAR_REL(f.SBubT(200.0, -1), f.SDewT(200.0, -1) - f.RT(200.0) / 200.0, 1e-12);
}

TEST(MartinHouFluids, R508ATransport)
{
    TRefrigR508A f;
    const double T = 200.0;
    EXPECT_NEAR_REL(f.MuBubT(T),
                    (3.777924 - 0.0399992 * T + 0.000148327 * T * T - 1.885509e-07 * T * T * T) / 1000,
                    1e-12);
    EXPECT_NEAR_REL(f.CondBubT(T), 0.09560115, 1e-6);
    // 1 MPa is well above the dew pressure of about 199 kPa at 200 K, yet the answer is unchanged:
    // pressure plays no part in R508A's vapour transport.
    EXPECT_EQ(f.MuGasTP(T, 1e5), f.MuGasTP(T, 1e6));
    EXPECT_EQ(f.CondGasTP(T, 1e5), f.CondGasTP(T, 1e6));
    EXPECT_NEAR_REL(f.CondGasTP(T, 1e5), 0.006956163 - 0.664503 / T + 1.03923e-07 * T * T, 1e-12);
}

// ---- R508B ------------------------------------------------------------------------

TEST(MartinHouFluids, R508BSaturation)
{
    TRefrigR508B f;
    EXPECT_NEAR_REL(f.PDewT(200.0), 219527.1424, 1e-9);
    EXPECT_NEAR_REL(f.PBubT(200.0), 221758.4214, 1e-9);
    EXPECT_NEAR_REL(f.VBubT(200.0), 0.00068070094, 1e-8);
    EXPECT_NEAR_REL(f.HBubT(200.0, -1), 103232.3605, 1e-9);
    f.SetH0(1000);
    EXPECT_NEAR_REL(f.HBubT(200.0, -1), 104232.3605, 1e-9);
    EXPECT_EQ(f.DPDewDT(200.0), NotDefValue);
    // Both enthalpies are taken at the same temperature, unlike R406A's, which share a pressure.
    // The offset of 1000 set above cancels in the difference.
    EXPECT_NEAR_REL(f.RT(200.0), f.HDewT(200.0, -1) - f.HBubT(200.0, -1), 1e-12);
    // The bisection finds the vapour volume of an entropy on the isotherm.
    const double V = f.VTP(250.0, 5e5, 1, -1);
    EXPECT_NEAR_REL(f.VTS(250.0, f.STV(250.0, V, 1), 1, -1), V, 1e-6);
    EXPECT_EQ(f.MuGasTP(200.0, 1e5), NotDefValue);
}

// ---- R410A ------------------------------------------------------------------------

TEST(MartinHouFluids, R410ASaturation)
{
    TRefrigR410A f;
    EXPECT_NEAR(f.PBubT(273.15), 798.9e3, 0.1e3);
    EXPECT_NEAR(f.PDewT(273.15), 796.5e3, 0.1e3);
    EXPECT_GT(f.PBubT(273.15), f.PDewT(273.15));
    for (double T : {220.0, 273.15, 320.0}) {
        const double P = f.PBubT(T);
        // The qualified name skips virtual dispatch and runs the base class's iteration. Exact
        // equality shows that R410A gives the same answer as the base, bit for bit.
        EXPECT_EQ(f.TBubP(P, -1), f.TRefrigerant::TBubP(P, -1));
        EXPECT_NEAR(f.TBubP(P, -1), T, 0.01);
        EXPECT_NEAR(f.TDewP(f.PDewT(T), -1), T, 0.01);
    }
    // The liquid entropy is not available although the liquid enthalpy is, so callers must test
    // each property by itself.
    EXPECT_EQ(f.SBubT(273.15, -1), NotDefValue);
    EXPECT_NEAR(f.HBubT(273.15, -1), 200.0e3, 0.01e3);
    EXPECT_NEAR(f.HDewT(273.15, -1), 422.5e3, 0.1e3);
}

TEST(MartinHouFluids, R410ATransport)
{
    TRefrigR410A f;
    EXPECT_NEAR_REL(f.MuBubT(273.15), 1.68336e-4, 1e-4);
    EXPECT_NEAR_REL(f.CondBubT(273.15), 0.104573, 1e-4);
    // One polynomial in T and density for both phases: the vapour at the
    // liquid's density has the liquid's viscosity only there.
    const double muV = f.MuGasTP(273.15, 5e5);
    EXPECT_GT(muV, 1e-5);
    EXPECT_LT(muV, 1.5e-5);
    // The dew pressure, 796.5 kPa, is above 500 kPa: the denser vapour on the same isotherm must
    // be the more viscous one.
    EXPECT_GT(f.MuGasTP(273.15, f.PDewT(273.15)), muV);
    const double lV = f.CondGasTP(273.15, 5e5);
    EXPECT_GT(lV, 0.008);
    EXPECT_LT(lV, 0.015);
}

// ---- the fluids under the base's iterations -----------------------------------------

// The equation describes the vapour; liquid states come from the saturation
// relations (the pressure equation has no root near the liquid density).
TEST(MartinHouFluids, StatesFromPressureAndEnthalpyOrEntropy)
{
    TRefrigR22 r22;
    TRefrigR410A r410a;
    for (TRefrigerant* f : std::initializer_list<TRefrigerant*>{&r22, &r410a}) {
        SCOPED_TRACE(f->RNumber());
        // Superheated vapour.
        const double P = 5e5, T = 300.0;
        double Tf, Vf;
        // A round trip: the enthalpy is computed from T and P, then T is recovered from it. Tf and
        // Vf are outputs, 1 selects the vapour, and the last two arguments give no starting
        // values.
        f->TVHP(f->HTP(T, P, 1, -1), P, Tf, Vf, 1, -1, -1);
        EXPECT_NEAR(Tf, T, 0.01);
        f->TVSP(f->STP(T, P, 1, -1), P, Tf, Vf, 1, -1, -1);
        EXPECT_NEAR(Tf, T, 0.01);
        // Vf now holds the volume from the entropy inversion, which has overwritten the one from
        // TVHP.
        EXPECT_NEAR_REL(Vf, f->VTP(T, P, 1, -1), 1e-4);
        // Wet vapour from pressure and enthalpy.
        double Tx, X;
        const double Psat = f->PDewT(263.15);
        // Builds the enthalpy of a mixture with 40 % vapour and lets TXPH split it again into
        // temperature and quality.
        f->TXPH(Psat, f->HPX(Psat, 0.4, -1), Tx, X, -1);
        EXPECT_NEAR(Tx, 263.15, 0.01);
        // The quality is compared for R22, whose bubble and dew lines coincide. For R410A the
        // temperature check is the whole test.
        if (f == &r22) {
            EXPECT_NEAR(X, 0.4, 1e-3);
        }
    }
}
