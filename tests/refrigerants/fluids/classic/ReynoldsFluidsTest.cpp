// The other fluids on the Reynolds equations: identity and constants, the
// operations they do not offer, methane's own forms, isobutane's and air's
// transport, argon's and air's ideal gas, and air's dew and bubble lines.
#include "CRefrigR1150.h"
#include "CRefrigR1270.h"
#include "CRefrigR170.h"
#include "CRefrigR50.h"
#include "CRefrigR600a.h"
#include "CRefrigR702.h"
#include "CRefrigR728.h"
#include "CRefrigR729.h"
#include "CRefrigR732.h"
#include "CRefrigR740.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of expected identity data. Class points to the descriptor object, which the row does not
// own; the test compares its answers with the row and then creates a fluid from it.
struct TIdentityCase {
    const TRefrigerantClass* Class;
    const char* RNumber;
    const char* Formula;
    const char* ChemicalName;
    int InternalNumber;
    int CategoryBits;
    int Family;  // 2, 3 or 4
};

// Bits 0 and 3 give the value 9. Air's row spells out its own mask, bits 2, 3, 5 and 6, which is 4
// + 8 + 32 + 64 = 108.
constexpr int PureNatural = (1 << 0) | (1 << 3);

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its rows hold addresses of what RefrigerantClassOf returns, so those objects must
// live as long.
const std::vector<TIdentityCase>& IdentityCases()
{
    static const std::vector<TIdentityCase> Cases = {
        {&RefrigerantClassOf<TRefrigR50>(), "R50", "CH4", "Methane", 45, PureNatural, 4},
        {&RefrigerantClassOf<TRefrigR170>(), "R170", "CH3CH3", "Ethane", 40, PureNatural, 2},
        {&RefrigerantClassOf<TRefrigR600a>(), "R600a", "CH(CH3)3", "2-methyl propane (isobutane)", 9,
         PureNatural, 2},
        {&RefrigerantClassOf<TRefrigR702>(), "R702", "H2", "Hydrogen", 50, PureNatural, 4},
        {&RefrigerantClassOf<TRefrigR728>(), "R728", "N2", "Nitrogen", 42, PureNatural, 4},
        {&RefrigerantClassOf<TRefrigR729>(), "R729", "N2/O2/A (76/23/1)", "Air", 44,
         (1 << 2) | (1 << 3) | (1 << 5) | (1 << 6), 4},
        {&RefrigerantClassOf<TRefrigR732>(), "R732", "O2", "Oxygen", 43, PureNatural, 4},
        {&RefrigerantClassOf<TRefrigR740>(), "R740", "A", "Argon", 41, PureNatural, 3},
        {&RefrigerantClassOf<TRefrigR1150>(), "R1150", "CH2=CH2", "Ethene (ethylene)", 39, PureNatural, 3},
        {&RefrigerantClassOf<TRefrigR1270>(), "R1270", "CH3CH=CH2", "Propene (propylene)", 38, PureNatural,
         3},
    };
    return Cases;
}

// A pointer dynamic_cast gives null when the type does not match, so the tests fall through in the
// order 2, 3, 4. The result 0 means none of the three bases and fails against every row of the
// table.
int FamilyOf(TRefrigerant& F)
{
    if (dynamic_cast<TReynoldsEquationPTV2*>(&F))
        return 2;
    if (dynamic_cast<TReynoldsEquationPTV3*>(&F))
        return 3;
    if (dynamic_cast<TReynoldsEquationPTV4*>(&F))
        return 4;
    return 0;
}

// Counts the bubble-pressure evaluations of air's bubble-temperature iteration.
class TCountingAir : public TRefrigR729 {
public:
    int Calls = 0;
    double Flat = 0.0;  // > 0: a flat bubble line at this pressure
    double PBubT(double T) override
    {
        // Counted before the choice below, so evaluations on the flat line count as well.
        ++Calls;
        // The qualified name is needed: a plain PBubT(T) would call this override again without
        // end.
        return Flat > 0.0 ? Flat : TRefrigR729::PBubT(T);
    }
};

}  // namespace

TEST(ReynoldsFluids, IdentityFamilyAndInternalNumber)
{
    for (const TIdentityCase& C : IdentityCases()) {
        SCOPED_TRACE(C.RNumber);
        EXPECT_EQ(C.Class->RNumber(), C.RNumber);
        EXPECT_EQ(C.Class->Formula(), C.Formula);
        EXPECT_EQ(C.Class->ChemicalName(), C.ChemicalName);
        EXPECT_EQ(C.Class->Category().Bits(), C.CategoryBits);
        EXPECT_TRUE(C.Class->RNumberAliases().empty());
        std::unique_ptr<TRefrigerant> F = C.Class->Create();
        EXPECT_EQ(F->InternalNumber(), C.InternalNumber);
        EXPECT_EQ(F->RNumber(), C.RNumber);
        EXPECT_EQ(FamilyOf(*F), C.Family);
        // Air answers 1 as well: although its formula lists three gases, it is handled as a single
        // fluid with its own equation.
        EXPECT_EQ(F->NumComponents(), 1);
        EXPECT_EQ(F->MaxIter(), 100);
    }
}

TEST(ReynoldsFluids, ConstantsAndCitations)
{
    TRefrigR50 Methane;
    EXPECT_EQ(Methane.TCK(), 190.555);
    EXPECT_EQ(Methane.PCK(), 4598800.0);
    EXPECT_EQ(Methane.TRef(), 90.68);
    EXPECT_EQ(Methane.HRef(), 585711.9468550958);
    EXPECT_EQ(Methane.GWP100(), 27.9);
    EXPECT_EQ(Methane.GWP20(), 81.2);
    EXPECT_EQ(Methane.AtmLifetimeYears(), 11.8);
    EXPECT_EQ(Methane.ChemicalType(), TRefCompositionSet{TRefComposition::HC});
    EXPECT_EQ(Methane.SafetyLevel(), TRefSafety::A3);
    EXPECT_EQ(Methane.RefFys(), "Thermophysical Properties of Refrigerants. ASHRAE 1976.");
    TRefrigR702 Hydrogen;
    EXPECT_EQ(Hydrogen.VCK(), 1.0 / 31.36);
    EXPECT_EQ(Hydrogen.TMIN(), -270.0 + 273.15);
    EXPECT_EQ(Hydrogen.HRef(), 0.0);
    EXPECT_EQ(Hydrogen.GWP20(), 37.3);
    EXPECT_FALSE(Hydrogen.RefGwp().empty());
    // Hydrogen brings no diagram settings of its own, so it must answer the value-initialised
    // structures, member for member.
    EXPECT_EQ(Hydrogen.InitDiagramVals(), TInitDiagramVals{});
    EXPECT_EQ(Hydrogen.InitDiagramValsHs(), TInitDiagramValsHs{});
    TRefrigR600a Isobutane;
    // A search with rfind from position 0 can only match at the very start, so this tests the
    // prefix and leaves the rest of the long citation open.
    EXPECT_EQ(Isobutane.RefGwp().rfind("NOTE: n-butane values. The Earth", 0), 0u);
    EXPECT_EQ(Isobutane.PMax(), 5000000.0);
    TRefrigR728 Nitrogen;
    EXPECT_EQ(Nitrogen.RefGwp(), "Irrelevant, 78% of atmosphere is N2");
    EXPECT_EQ(Nitrogen.GWP20(), 0.0);
    EXPECT_EQ(Nitrogen.AtmLifetimeYears(), 150.0);
    EXPECT_TRUE(Nitrogen.SupportLiq());
    TRefrigR729 Air;
    EXPECT_FALSE(Air.SupportLiq());
    EXPECT_EQ(Air.AtmLifetimeYears(), -1.0);
    EXPECT_TRUE(Air.RefGwp().empty());
    EXPECT_EQ(Air.InitDiagramValsHs(), TInitDiagramValsHs{});
    EXPECT_EQ(Air.InitDiagramValsTs().NumIsobarInit, 4);
    EXPECT_EQ(Air.InitDiagramVals().TInitMax, -60.0);
    TRefrigR1150 Ethene;
    EXPECT_TRUE(Ethene.RefTer().empty());
    EXPECT_EQ(Ethene.RefGwp(), "Unavailable, very short lifetime. Need to consider indirect effects.");
    EXPECT_EQ(Ethene.InitDiagramValsHs().VInitMinFac, 2.0);
    TRefrigR1270 Propene;
    EXPECT_FALSE(Propene.SupportLiq());
    EXPECT_FALSE(Propene.RefTer().empty());
    EXPECT_EQ(Propene.ChemicalType(), TRefCompositionSet{TRefComposition::HO});
    TRefrigR740 Argon;
    EXPECT_EQ(Argon.InitDiagramValsHs().NumIsochorInit, 4);
    EXPECT_EQ(Argon.SafetyLevel(), TRefSafety::A1);
    TRefrigR732 Oxygen;
    EXPECT_EQ(Oxygen.TRef(), 54.34);
    EXPECT_TRUE(Oxygen.RefGwp().empty());
}

TEST(ReynoldsFluids, OperationsNotOfferedAnswerNotDefValue)
{
    TRefrigR170 Ethane;
    TRefrigR728 Nitrogen;
    TRefrigR732 Oxygen;
    TRefrigR740 Argon;
    TRefrigR1150 Ethene;
    TRefrigR1270 Propene;
    TRefrigR702 Hydrogen;
    // The vector holds plain pointers to the fluids above, which live on the stack until the test
    // ends; nothing is to be deleted through it.
    std::vector<TRefrigerant*> NoTransport = {&Ethane, &Nitrogen, &Oxygen,  &Argon,
                                              &Ethene, &Propene,  &Hydrogen};
    for (TRefrigerant* F : NoTransport) {
        SCOPED_TRACE(F->RNumber());
        // At 0.8 TCK the temperature is below the critical point, so NotDefValue cannot be put
        // down to a supercritical temperature; the operation itself is not offered.
        const double T = 0.8 * F->TCK();
        EXPECT_EQ(F->MuGasTP(T, 1e5), NotDefValue);
        EXPECT_EQ(F->CondGasTP(T, 1e5), NotDefValue);
        EXPECT_EQ(F->MuBubT(T), NotDefValue);
        EXPECT_EQ(F->CondBubT(T), NotDefValue);
        EXPECT_EQ(F->MuDewT(T), NotDefValue);
        EXPECT_EQ(F->CondDewT(T), NotDefValue);
    }
    // Hydrogen has neither a saturation line nor an ideal-gas integral here. Enthalpy and entropy
    // are undefined too, even at 300 K and 10 m3/kg, an ordinary thin gas.
    EXPECT_EQ(Hydrogen.PDewT(20.0), NotDefValue);
    EXPECT_EQ(Hydrogen.DPDewDT(20.0), NotDefValue);
    EXPECT_EQ(Hydrogen.VBubT(20.0), NotDefValue);
    EXPECT_EQ(Hydrogen.c0Integral(20.0, 1), NotDefValue);
    EXPECT_EQ(Hydrogen.c0Integral(20.0, 2), NotDefValue);
    EXPECT_EQ(Hydrogen.HTV(300.0, 10.0, 1), NotDefValue);
    EXPECT_EQ(Hydrogen.STV(300.0, 10.0, 1), NotDefValue);
}

TEST(ReynoldsFluids, IsobutaneVapourTransportFollowsTheDewPressure)
{
    // The vapour transport interpolates between 100000 Pa and the fitted dew pressure.
    TRefrigR600a F;
    const double T = 300.0, Ps = F.PDewT(T);
    // The two anchors, 100000 Pa and Ps, must lie well apart for the interpolation to be
    // meaningful. The assertion stops the test if the dew pressure ever comes near the lower one.
    ASSERT_GT(Ps, 3e5);
    // The factor 0.001 turns mPa s into Pa s. At 300 K the cubic gives about 0.00789, so MuS is
    // 7.89e-6 Pa s, against about 7.60e-6 for the dilute gas below.
    const double MuS = (0.00135278 * T - 4.35798e-06 * T * T + 4.76981e-09 * T * T * T - 0.13451) * 0.001;
    EXPECT_NEAR_REL(F.MuGasTP(T, Ps), MuS, 1e-9);
    const double Mu0 = std::sqrt(T) / (490.637 / T - 26977 / (T * T) + 0.942511) * 1e-06;
    EXPECT_NEAR_REL(F.MuGasTP(T, 1e5), Mu0, 1e-9);
    EXPECT_GT(F.CondGasTP(T, 2e5), 0.0);
}

TEST(ReynoldsFluids, MethaneSaturation)
{
    TRefrigR50 M;
    // 90.68 K is methane's TRef. The curve must return its starting pressure there exactly, hence
    // EXPECT_EQ rather than a tolerance.
    EXPECT_EQ(M.PDewT(90.68), 11743.5675);
    EXPECT_DOUBLE_EQ(M.VBubT(90.68), 1.0 / 451.562);
    EXPECT_NEAR_REL(M.PDewT(111.67), 101644.0, 1e-5);
    // The volume is taken 1e-9 K below TCK, on the valid side of the limit, and must run into the
    // critical volume within 1 %.
    EXPECT_NEAR_REL(M.VBubT(M.TCK() - 1e-9), M.VCK(), 1e-2);
    // The analytic slope is compared with a central difference over 0.002 K, whose error falls
    // with the square of the step. PDewT and DPDewDT therefore have to be changed together.
    for (double T : {100.0, 150.0, 185.0})
        EXPECT_NEAR_REL(M.DPDewDT(T), (M.PDewT(T + 0.001) - M.PDewT(T - 0.001)) / 0.002, 1e-6) << T;
    EXPECT_NEAR(M.TDewP(101325.0, -1), 111.6, 0.1);
    // Methane's own saturation forms throw instead of answering NotDefValue, and PDewT does so at
    // TCK itself. Callers have to keep T below 190.555 K or catch EMathError.
    EXPECT_THROW(M.PDewT(M.TCK()), EMathError);
    EXPECT_THROW(M.VBubT(200.0), EMathError);
    EXPECT_THROW(M.DPDewDT(200.0), EMathError);
}

TEST(ReynoldsFluids, MethaneIdealGas)
{
    TRefrigR50 M;
    EXPECT_EQ(M.c0Integral(90.68, 1), 0.0);
    EXPECT_EQ(M.c0Integral(90.68, 2), 0.0);
    // The expected cv0: a polynomial in the cube root of T plus a vibration term in U. At 300 K, U
    // is about 6.70 and the vibration term adds about 136 of the total 1712 J/(kg K).
    const auto Cv0 = [](double T) {
        const double U = 2009.152 / T;
        return 1347.4061 + 135.51206 * std::cbrt(T) - 29.3910458 * std::cbrt(T * T) + 2.127746 * T +
               2446.566 * U * U * std::exp(U) / ((std::exp(U) - 1) * (std::exp(U) - 1));
    };
    for (double T : {100.0, 300.0, 800.0}) {
        const double h = 0.01;
        // Mode 1 integrates cv0 dT, so its slope is cv0 itself. Mode 2 integrates cv0/T dT, so its
        // slope has to be multiplied by T first. Both start at 90.68 K, but that constant drops
        // out of the difference.
        EXPECT_NEAR_REL((M.c0Integral(T + h, 1) - M.c0Integral(T - h, 1)) / (2 * h), Cv0(T), 1e-7) << T;
        EXPECT_NEAR_REL(T * (M.c0Integral(T + h, 2) - M.c0Integral(T - h, 2)) / (2 * h), Cv0(T), 1e-7) << T;
    }
    // Ideal-gas methane near room temperature: cv0 about 1.7 kJ/(kg K).
    EXPECT_NEAR(Cv0(300.0), 1.72e3, 30.0);
}

TEST(ReynoldsFluids, MethaneTransport)
{
    TRefrigR50 M;
    EXPECT_NEAR_REL(M.MuBubT(140.0), 7.1554e-05, 1e-4);
    // Above 140 K the fit to the reference table takes over, meeting the correlation at 140 K and
    // falling to the critical point; no liquid above it.
    EXPECT_NEAR_REL(M.MuBubT(140.0 + 1e-9), M.MuBubT(140.0), 1e-7);
    std::ifstream Table(testsupport::Fixture("fluids/R50/liquid_viscosity.csv"));
    std::string Line;
    // The first line holds the column titles and is read only to be dropped; std::stod would throw
    // on it.
    std::getline(Table, Line);
    int Rows = 0;
    while (std::getline(Table, Line)) {
        const auto Comma = Line.find(',');
        const double T = std::stod(Line.substr(0, Comma)), Mu = std::stod(Line.substr(Comma + 1));
        // The wider 6 % applies below 150 K, near the join where the fit has to meet the
        // correlation; from 150 K on it must follow the table within 0.6 %.
        EXPECT_NEAR_REL(M.MuBubT(T), Mu, T < 150.0 ? 0.06 : 0.006) << T;
        ++Rows;
    }
    // A missing or empty table would leave the loop without a pass and the test green; the row
    // count rules that out.
    EXPECT_GT(Rows, 5);
    // Starting from the correlation's last value at 140 K, each 1 K step must bring a strictly
    // lower, positive viscosity, so a bump at the join or in the fit fails.
    double Prev = M.MuBubT(140.0);
    for (double T = 141.0; T < M.TCK(); T += 1.0) {
        EXPECT_LT(M.MuBubT(T), Prev) << T;
        EXPECT_GT(M.MuBubT(T), 0.0) << T;
        Prev = M.MuBubT(T);
    }
    // TCK itself still belongs to the liquid range; 0.01 K above it the answer is NotDefValue.
    EXPECT_GT(M.MuBubT(M.TCK()), 0.0);
    EXPECT_EQ(M.MuBubT(M.TCK() + 0.01), NotDefValue);
    EXPECT_LT(std::fabs(M.CondBubT(160.0) - M.CondBubT(160.0 + 1e-9)), 0.0002);
    // Liquid conductivity ends earlier than liquid viscosity: 185.0 K is the last valid
    // temperature, about 5.5 K below TCK.
    EXPECT_EQ(M.CondBubT(185.1), NotDefValue);
    EXPECT_GT(M.CondBubT(185.0), 0.0);
    // The gas correlations hold up to and including 1000 K.
    EXPECT_EQ(M.MuGasTP(1000.1, 1e5), NotDefValue);
    EXPECT_EQ(M.CondGasTP(1000.1, 1e5), NotDefValue);
    EXPECT_GT(M.MuGasTP(1000.0, 1e5), 0.0);
    // Above TCK the dilute gas whatever P; below, the line through the dilute
    // gas at 100000 Pa and the saturated vapour at Ps.
    EXPECT_EQ(M.MuGasTP(300.0, 1e5), M.MuGasTP(300.0, 4e6));
    EXPECT_NEAR_REL(M.MuGasTP(300.0, 1e5), 11.1e-6, 0.03);
    const double T = 150.0, Ps = M.PDewT(T);
    EXPECT_NEAR_REL(M.CondGasTP(T, Ps), M.CondBubT(T), 1e-12);
    const double T1 = 170.0;
    EXPECT_NEAR_REL(M.CondGasTP(T1, M.PDewT(T1)),
                    ((5.92593e-08 * T1 - 2.09524e-05) * T1 + 0.00236995) * T1 - 0.0655016, 1e-12);
    // The dilute-gas conductivity is sqrt(T) over a polynomial in 1/T. At 150 K, D is about 758.6
    // and the result about 0.0161 W/(m K).
    const double D = ((6.4046e8 / T - 15771300) / T + 184028) / T + 42.9248;
    EXPECT_NEAR_REL(M.CondGasTP(T, 1e5), std::sqrt(T) / D, 1e-12);
    const double MuS = (((5.63115e-08 * T - 2.62316e-05) * T + 0.00414532) * T - 0.215583) * 0.001;
    EXPECT_NEAR_REL(M.MuGasTP(T, Ps), MuS, 1e-12);
}

TEST(ReynoldsFluids, VapourInterpolationNearTheDiluteGasPressure)
{
    // Where the saturation pressure is 100000 Pa (methane near 111.5 K, air
    // near 81.7 K) the interpolation's denominator vanishes: within 1 % of Ps
    // the answer is the saturated-vapour value.
    TRefrigR50 M;
    const double Tm = M.TDewP(100000.0, -1);
    ASSERT_NEAR(M.PDewT(Tm), 1e5, 100.0);
    const double MuS = M.MuGasTP(Tm, M.PDewT(Tm));
    EXPECT_TRUE(std::isfinite(MuS));
    EXPECT_GT(MuS, 0.0);
    // The band is judged by Ps, not by the pressure asked for: 5e4 Pa is far from Ps and still
    // gets the saturated-vapour value, because P no longer enters.
    EXPECT_EQ(M.MuGasTP(Tm, 5e4), MuS);
    EXPECT_EQ(M.CondGasTP(Tm, 5e4), M.CondGasTP(Tm, 1e5));
    // Outside the band the straight line holds again.
    const double Tout = M.TDewP(103000.0, -1);
    // Ps is 3 % above 100000 Pa here. At 1e5 the line gives the dilute gas and at Ps the saturated
    // vapour, so the two must differ; inside the band they would be equal.
    const double Mu0 = M.MuGasTP(Tout, 1e5);
    EXPECT_NE(Mu0, M.MuGasTP(Tout, M.PDewT(Tout)));

    TRefrigR729 Air;
    const double Ta = Air.TDewP(100000.0, -1);
    ASSERT_NEAR(Air.PDewT(Ta), 1e5, 100.0);
    const double AirMuS = Air.MuGasTP(Ta, Air.PDewT(Ta));
    EXPECT_GT(AirMuS, 0.0);
    EXPECT_EQ(Air.MuGasTP(Ta, 5e4), AirMuS);
    EXPECT_GT(Air.CondGasTP(Ta, 5e4), 0.0);
}

TEST(ReynoldsFluids, IsobutaneTransport)
{
    TRefrigR600a F;
    EXPECT_NEAR_REL(F.MuBubT(300.0), std::exp(801.1 / 300.0 - 4.50689) / 1000.0, 1e-12);
    // The two branches of the liquid viscosity and conductivity meet closely.
    EXPECT_NEAR_REL(F.MuBubT(320.0 - 1e-9), F.MuBubT(320.0), 2e-3);
    // The conductivity branches change at 350 K and may differ by 5 % there, while the viscosity
    // branches at 320 K must agree within 0.2 %.
    EXPECT_NEAR_REL(F.CondBubT(350.0), F.CondBubT(350.0 + 1e-9), 0.05);
    EXPECT_NEAR_REL(F.CondBubT(300.0),
                    0.21544 - (0.000401145 * 300 - 2.32906e-07 * 9e4 + 3.74087e-10 * 2.7e7), 1e-12);
    // Above TCK: the dilute gas whatever the pressure.
    const double T = 450.0;
    const double Mu0 = std::sqrt(T) / (490.637 / T - 26977 / (T * T) + 0.942511) * 1e-06;
    EXPECT_NEAR_REL(F.MuGasTP(T, 1e5), Mu0, 1e-12);
    EXPECT_EQ(F.MuGasTP(T, 3e6), F.MuGasTP(T, 1e5));
    const double L0 =
        std::sqrt(T) / (783.601 - (575705 / T - 2.98347e8 / (T * T) + 3.02838e10 / (T * T * T)));
    // The minus sign in L0 applies to the whole bracket. At 450 K the bracket is about 138.4, the
    // denominator about 645.2 and L0 about 0.0329 W/(m K).
    EXPECT_NEAR_REL(F.CondGasTP(T, 1e5), L0, 1e-12);
}

TEST(ReynoldsFluids, ArgonIdealGas)
{
    TRefrigR740 F;
    // Argon is monatomic, so cv0 is the constant 3/2 R, 312.192 J/(kg K). From the start at 83.8 K
    // to 183.8 K is 100 K, giving 31219.2 J/kg; the entropy integral is the same constant times
    // the logarithm of the temperature ratio.
    EXPECT_NEAR_REL(F.c0Integral(183.8, 1), 31219.2, 1e-12);
    EXPECT_NEAR_REL(F.c0Integral(183.8, 2), 312.192 * std::log(183.8 / 83.8), 1e-12);
    EXPECT_EQ(F.c0Integral(83.8, 1), 0.0);
}

TEST(ReynoldsFluids, NitrogenAndOxygenIdealGas)
{
    TRefrigR728 N;
    TRefrigR732 O;
    EXPECT_EQ(N.c0Integral(63.15, 1), 0.0);
    EXPECT_NEAR(O.c0Integral(54.34, 2), 0.0, 1e-12);
    // Diatomic ideal gases near room temperature: cv0 about 5/2 R.
    const double h = 0.01;
    // The expected values are about 742 J/(kg K) for nitrogen and 650 for oxygen. Oxygen gets the
    // wider tolerance because its molecular vibration already adds a little over 1 % at 300 K.
    EXPECT_NEAR_REL((N.c0Integral(300 + h, 1) - N.c0Integral(300 - h, 1)) / (2 * h), 2.5 * 8314.3 / 28.0134,
                    0.01);
    EXPECT_NEAR_REL((O.c0Integral(300 + h, 1) - O.c0Integral(300 - h, 1)) / (2 * h), 2.5 * 8314.3 / 31.9994,
                    0.015);
}

TEST(ReynoldsFluids, AirIdealGasAndStates)
{
    TRefrigR729 Air;
    EXPECT_EQ(Air.c0Integral(100.0, 1), 0.0);
    EXPECT_NEAR(Air.c0Integral(100.0, 2), 0.0, 1e-12);
    TRefrigR728 N;
    TRefrigR732 O;
    TRefrigR740 Ar;
    for (double T : {150.0, 300.0}) {
        for (std::uint8_t Mode : {1, 2}) {
            // The components' own integrals start at their own FTRef: compare the differences from 100 K.
            const auto Mix = [&](double t) {
                return 0.7809 * (N.c0Integral(t, Mode) - N.c0Integral(100.0, Mode)) +
                       0.2095 * (O.c0Integral(t, Mode) - O.c0Integral(100.0, Mode)) +
                       0.0096 * (Ar.c0Integral(t, Mode) - Ar.c0Integral(100.0, Mode));
            };
            EXPECT_NEAR_REL(Air.c0Integral(T, Mode), Mix(T), 1e-9) << T << " " << int(Mode);
        }
    }
    // Air as a gas: cp near 1005 J/(kg K) at 300 K and 1 bar, and the state inversions.
    EXPECT_NEAR_REL(Air.CpGasTP(300.0, 1e5, -1), 1005.0, 0.01);
    // Only the first entry names std::pair; the element type is deduced from it and the bare
    // braces convert to it. The states cover a thin gas, a dense one above TCK, a vapour below TCK
    // and a hot compressed gas.
    for (auto [T, P] : {std::pair{300.0, 1e5}, {150.0, 5e6}, {120.0, 5e5}, {600.0, 5e6}}) {
        SCOPED_TRACE(T);
        const double H = Air.HTP(T, P, 1, -1), S = Air.STP(T, P, 1, -1);
        // T1 and V1 carry no starting value: they are pure outputs, written by the inversions
        // before they are read.
        double T1, V1;
        Air.TVHP(H, P, T1, V1, 1, -1, -1);
        EXPECT_NEAR(T1, T, 0.01);
        Air.TVSP(S, P, T1, V1, 1, -1, -1);
        EXPECT_NEAR(T1, T, 0.01);
    }
}

TEST(ReynoldsFluids, AirDewAndBubbleLines)
{
    TRefrigR729 Air;
    // Air boils over a range, so it has two saturation lines: at 80 K the bubble pressure is about
    // 1.4 times the dew pressure. Swapping the two functions would give a plausible but wrong
    // pressure.
    EXPECT_NEAR_REL(Air.PDewT(80.0), 81472.0, 1e-5);
    EXPECT_NEAR_REL(Air.PBubT(80.0), 114959.0, 1e-5);
    for (double T : {70.0, 100.0, 125.0})
        EXPECT_NEAR_REL(Air.DPDewDT(T), (Air.PDewT(T + 0.001) - Air.PDewT(T - 0.001)) / 0.002, 1e-6) << T;
    EXPECT_NEAR(Air.TDewP(Air.PDewT(90.0), -1), 90.0, 0.01);
    // The liquid root at the bubble pressure is close to the liquid density series (within 5 %).
    for (double T : {80.0, 100.0, 110.0}) {
        const double V = Air.VLiqTP(T, Air.PBubT(T), -1);
        EXPECT_NEAR_REL(V, Air.VBubT(T), 0.05) << T;
        // Air's saturated-liquid enthalpy and entropy come from the equation of state at the
        // liquid root for the bubble pressure, not from the density series, which may lie up to 5
        // % away.
        EXPECT_DOUBLE_EQ(Air.HBubT(T, -1), Air.HTV(T, V, 1));
        EXPECT_DOUBLE_EQ(Air.SBubT(T, -1), Air.STV(T, V, 1));
    }
    // Latent heat: saturated vapour minus the saturated liquid at the same pressure.
    const double Pd = Air.PDewT(90.0);
    // At a common pressure the bubble temperature lies below the 90 K dew temperature, so the
    // liquid is taken at TBubP(Pd). Using HBubT(90) would compare states at two different
    // pressures.
    EXPECT_DOUBLE_EQ(Air.RT(90.0), Air.HTP(90.0, Pd, 1, -1) - Air.HBubT(Air.TBubP(Pd, -1), -1));
    EXPECT_NEAR_REL(Air.RT(90.0), 195e3, 0.05);
    EXPECT_NEAR(Air.HBubP(Pd, -1, -1), Air.HBubT(Air.TBubP(Pd, -1), -1), 1e-6);
    // Above TCK there is no liquid root: FSupportLiq is false.
    EXPECT_EQ(Air.HBubT(140.0, -1), NotDefValue);
}

TEST(ReynoldsFluids, AirBubbleTemperatureIteration)
{
    TCountingAir Air;
    const double P = Air.PBubT(100.0);
    // Computing P above went through the counter too, so it is set back before the iteration is
    // measured.
    Air.Calls = 0;
    EXPECT_NEAR(Air.TBubP(P, 50.0), 100.0, 0.01);  // the guess is ignored
    // The iteration makes one evaluation before its loop and two in each pass, 17 in total here. A
    // change of method or tolerance shows up in this count even when the temperature stays right.
    EXPECT_EQ(Air.Calls, 1 + 2 * 8);               // eight passes
    // A flat line never converges: 51 passes, then NotDefValue.
    Air.Flat = 5e5;
    Air.Calls = 0;
    EXPECT_EQ(Air.TBubP(1e5, -1), NotDefValue);
    // The loop gives up after 51 passes, which makes 1 + 102 = 103 evaluations.
    EXPECT_EQ(Air.Calls, 1 + 2 * 51);
    // The limit does not follow MaxIter.
    TCountingAir Limited;
    // The solution takes eight passes, so a limit of 3 would end in NotDefValue if the iteration
    // obeyed it.
    Limited.SetMaxIter(3);
    EXPECT_NEAR(Limited.TBubP(P, -1), 100.0, 0.01);
}

TEST(ReynoldsFluids, AirTransport)
{
    TRefrigR729 Air;
    EXPECT_NEAR_REL(Air.MuBubT(110.0), 9.3746e-05, 1e-4);
    // Each transport property has its own range: liquid viscosity starts at 110 K, gas viscosity
    // at 80 K and gas conductivity at 60 K. Outside it the answer is NotDefValue, not an
    // extrapolated number.
    EXPECT_EQ(Air.MuBubT(109.9), NotDefValue);
    EXPECT_EQ(Air.MuBubT(132.6), NotDefValue);
    EXPECT_EQ(Air.MuGasTP(79.9, 1e5), NotDefValue);
    EXPECT_EQ(Air.CondGasTP(59.9, 1e5), NotDefValue);
    EXPECT_EQ(Air.CondGasTP(1000.1, 1e5), NotDefValue);
    EXPECT_GT(Air.CondGasTP(1000.0, 1e5), 0.0);
    // Below 80 K the saturated-vapour conductivity, whatever P.
    const double L70 = ((4.80186e-08 * 70 - 1.0975e-05) * 70 + 0.000934024) * 70 - 0.021605;
    EXPECT_NEAR_REL(Air.CondGasTP(70.0, 1e5), L70, 1e-12);
    EXPECT_EQ(Air.CondGasTP(70.0, 3e4), Air.CondGasTP(70.0, 1e5));
    // Liquid conductivity: the correlation below 120 K, from 120 K to the critical point the shape of
    // its components, joined at 120 K and above the saturated vapour's; none below TMIN or above TCK.
    EXPECT_NEAR_REL(Air.CondBubT(100.0), 100.0 * (-0.001736 - 1.998e-06 * 100.0) + 0.28425, 1e-12);
    // The correlation gives about 0.0907 W/(m K) at 100 K and 0.0472 at 120 K; the upper branch
    // must start from that second value.
    EXPECT_NEAR_REL(Air.CondBubT(120.0), Air.CondBubT(120.0 - 1e-9), 1e-6);
    for (double T = 120.0; T <= Air.TCK(); T += 0.5) {
        EXPECT_GT(Air.CondBubT(T), 0.03) << T;
        EXPECT_LT(Air.CondBubT(T), 0.08) << T;
        // Liquid and vapour conductivity draw together towards the critical point, so the order of
        // the two is required only up to the 130.5 K step.
        if (T < 131.0) {
            EXPECT_GT(Air.CondBubT(T), Air.CondGasTP(T, Air.PDewT(T))) << T;
        }
    }
    EXPECT_EQ(Air.CondBubT(132.6), NotDefValue);
    EXPECT_EQ(Air.CondBubT(66.0), NotDefValue);
    // Gas at room temperature: about 18.5 uPa s and 0.026 W/(m K).
    EXPECT_NEAR_REL(Air.MuGasTP(300.0, 1e5), 18.5e-6, 0.03);
    EXPECT_NEAR_REL(Air.CondGasTP(300.0, 1e5), 0.0263, 0.05);
    // Vapour viscosity below TCK: the line in ln P through the dilute gas and the saturated vapour.
    const double T = 110.0, Ps = Air.PDewT(T);
    const double MuS = ((2.19199e-05 * T - 0.00485119) * T + 0.27642) * 0.001;
    EXPECT_NEAR_REL(Air.MuGasTP(T, Ps), MuS, 1e-12);
    const double Mu0 = Air.MuGasTP(T, 1e5);
    // The geometric mean of the two pressures is the midpoint in ln P, so the viscosity there must
    // be the plain average of the two ends. A line in P itself would miss it.
    EXPECT_NEAR_REL(Air.MuGasTP(T, std::sqrt(Ps * 1e5)), (Mu0 + MuS) / 2, 1e-9);
}
