// The equations of state and ideal-gas heat capacities of the 21 fitted
// members other than R32 against a thinned copy of the fluid reference tables
// (tests/data/fluids/fitted/<member>/vapour.csv and ideal_gas.csv, see
// PROVENANCE.md there): vapour density at the tables' temperature and
// pressure, enthalpy differences in the superheated vapour, and the ideal-gas
// heat capacity, enthalpy and entropy.
#include "FittedMemberTable.h"
#include "FittedMemberTableFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One member with the tolerances its equation meets. The targets are 1 %
// in density and 1 % + 200 J/kg in the enthalpy differences; HFactor > 1
// widens the enthalpy tolerance of a member whose form does not reach it.
struct TEosCase {
    const char* RNumber;
    double HFactor;
};

// R290 keeps its given Bwrs constants; along the 265 K isotherm near the dew
// point they give a residual enthalpy about 520 J/kg (5 %) off the tables.
// R404A keeps its given ideal-gas constants, whose cp0 lies up to 2 % off the
// tables' near 210 K: enthalpy differences from the coldest states are up to
// 1.4 % off. R601's Bwrs equation reaches 1.04 times the tolerance near
// 445 K and 2.3 MPa.
const std::vector<TEosCase>& EosCases()
{
    static const std::vector<TEosCase> c = {
        {"R290", 1.7},       {"R600", 1.0},  {"R601", 1.1},  {"R1234yf", 1.0}, {"R1234ze(E)", 1.0},
        {"R1233zd(E)", 1.0}, {"R404A", 1.2}, {"R407A", 1.0}, {"R407C", 1.0},   {"R407F", 1.0},
        {"R448A", 1.0},      {"R449A", 1.0}, {"R450A", 1.0}, {"R452B", 1.0},   {"R454B", 1.0},
        {"R454C", 1.0},      {"R455A", 1.0}, {"R502", 1.0},  {"R507A", 1.0},   {"R513A", 1.0},
        {"R515B", 1.0},
    };
    return c;
}

const fittedtable::TExpectedMember& EosExpected(const std::string& RNumber)
{
    static const auto members = fittedtable::Members();
    for (const auto& m : members)
        if (RNumber == m.RNumber)
            return m;
    throw std::runtime_error("no member " + RNumber);
}

class FittedMemberEos : public ::testing::TestWithParam<TEosCase> {};

}  // namespace

// Density at the tables' (T, p) on the vapour root, and enthalpy differences
// along each isotherm (from its lowest pressure) and against the first state
// of the table (the lowest temperature and pressure).
TEST_P(FittedMemberEos, SuperheatedVapourMatchesTables)
{
    const TEosCase& c = GetParam();
    const auto& m = EosExpected(c.RNumber);
    const auto fluid = m.Class().Create();
    const testsupport::CsvTable t = ReadFittedMemberTable(c.RNumber, "vapour.csv");
    ASSERT_GT(t.Rows.size(), 50u) << c.RNumber;
    const double T0 = t.At(0, "T_K");
    EXPECT_LE(T0, m.TMIN + 10.0 + 1e-9) << c.RNumber << ": the table starts too warm";
    double tPrev = -1.0, hIso = 0.0, hIsoRef = 0.0, hFirst = 0.0, hFirstRef = 0.0;
    double tMax = 0.0;
    for (std::size_t i = 0; i < t.Rows.size(); ++i) {
        const double T = t.At(i, "T_K"), P = t.At(i, "p_Pa"), h = t.At(i, "h_J_kg");
        tMax = std::max(tMax, T);
        const double V = fluid->VTP(T, P, 1, -1.0);
        ASSERT_GT(V, 0.0) << c.RNumber << " no vapour root at " << T << " K, " << P << " Pa";
        EXPECT_NEAR(1.0 / V, t.At(i, "rho_kg_m3"), 0.01 * t.At(i, "rho_kg_m3"))
            << c.RNumber << " vapour density at " << T << " K, " << P << " Pa";
        const double H = fluid->HTV(T, V, 1);
        if (i == 0)
            hFirst = H, hFirstRef = h;
        if (T != tPrev)
            tPrev = T, hIso = H, hIsoRef = h;
        const double dIso = h - hIsoRef, dFirst = h - hFirstRef;
        EXPECT_NEAR(H - hIso, dIso, c.HFactor * (0.01 * std::fabs(dIso) + 200.0))
            << c.RNumber << " enthalpy along the isotherm " << T << " K at " << P << " Pa";
        EXPECT_NEAR(H - hFirst, dFirst, c.HFactor * (0.01 * std::fabs(dFirst) + 200.0))
            << c.RNumber << " enthalpy at " << T << " K, " << P << " Pa against the first state";
    }
    EXPECT_GT(tMax, m.TCK - 10.0) << c.RNumber << ": the table ends too far below Tc";
}

// cp0 = cv0 + RGas within 0.1 %, the ideal-gas enthalpy and entropy (at
// 1 m3/kg) within 0.05 % + 5 J/kg and 0.05 J/(kg K) against the first row.
TEST_P(FittedMemberEos, IdealGasMatchesTables)
{
    const TEosCase& c = GetParam();
    const auto& m = EosExpected(c.RNumber);
    const auto fluid = m.Class().Create();
    const testsupport::CsvTable t = ReadFittedMemberTable(c.RNumber, "ideal_gas.csv");
    ASSERT_GT(t.Rows.size(), 10u) << c.RNumber;
    // R404A keeps its given ideal-gas constants, whose cp0 lies up to 2 % off
    // the tables' (1.1 % at 280 K, 2 % at 210 K); its ideal-gas enthalpy from
    // 210 K differs by up to about 600 J/kg, 1.4 % at 220 K.
    const bool given = std::string(c.RNumber) == "R404A";
    const double cpTol = given ? 0.025 : 0.001;
    const double hTol = given ? 0.02 : 0.0005;
    const double sTol = given ? 3.0 : 0.05;
    const double T1 = t.At(0, "T_K");
    const double u1 = fluid->c0IntT_T(T1, 1), s1 = fluid->c0IntDivT_T(T1, 1);
    for (std::size_t i = 0; i < t.Rows.size(); ++i) {
        const double T = t.At(i, "T_K");
        const double cv0 = (fluid->c0IntT_T(T + 0.01, 1) - fluid->c0IntT_T(T - 0.01, 1)) / 0.02;
        EXPECT_NEAR(cv0 + m.RGas, t.At(i, "cp0_J_kgK"), cpTol * t.At(i, "cp0_J_kgK"))
            << c.RNumber << " at " << T;
        const double dh = t.At(i, "h0_J_kg") - t.At(0, "h0_J_kg");
        EXPECT_NEAR(fluid->c0IntT_T(T, 1) - u1 + m.RGas * (T - T1), dh, hTol * std::fabs(dh) + 5.0)
            << c.RNumber << " at " << T;
        EXPECT_NEAR(fluid->c0IntDivT_T(T, 1) - s1, t.At(i, "s0_J_kgK") - t.At(0, "s0_J_kgK"), sTol)
            << c.RNumber << " at " << T;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, FittedMemberEos, ::testing::ValuesIn(EosCases()),
                         [](const ::testing::TestParamInfo<TEosCase>& i) {
                             return FittedMemberTableFolder(i.param.RNumber);
                         });

// The two sides of the saturation line share one reference: at 233.15,
// 273.15 and 313.15 K the saturated vapour of the equation of state (the
// vapour root at PDewT) less the latent heat T DPDewDT (V - VBubT) agrees with
// HBubT within 3 kJ/kg. For a zeotropic blend this latent heat is not
// h_vap - h_liq at one temperature (the dew curve's slope belongs to the
// incipient liquid of another composition); the tables' own value of the same
// expression (up to 16 kJ/kg for R455A) is taken off first. The latent heat
// HTV - HBubT itself agrees with the tables' h_vap - h_liq within 3 kJ/kg.
// R407C's dew-pressure slope at 313.15 K leaves 3.8 kJ/kg in the first check.
TEST_P(FittedMemberEos, SaturatedSidesShareOneReference)
{
    const TEosCase& c = GetParam();
    const auto& m = EosExpected(c.RNumber);
    const auto fluid = m.Class().Create();
    if (IsNotDefValue(fluid->HBubT(273.15, -1.0)) || IsNotDefValue(fluid->PDewT(273.15)))
        GTEST_SKIP() << c.RNumber << " has no saturation fits yet";
    const testsupport::CsvTable t = ReadFittedMemberTable(c.RNumber, "dew.csv");
    ASSERT_FALSE(t.Rows.empty()) << c.RNumber;
    for (std::size_t i = 0; i < t.Rows.size(); ++i) {
        const double T = t.At(i, "T_K");
        const double rhoV = t.At(i, "rho_vap_kg_m3"), rhoL = t.At(i, "rho_liq_kg_m3");
        const double hV = t.At(i, "h_vap_J_kg"), hL = t.At(i, "h_liq_J_kg");
        const double gap = hV - T * t.At(i, "dpdew_dT_Pa_K") * (1.0 / rhoV - 1.0 / rhoL) - hL;
        const double P = fluid->PDewT(T);
        const double V = fluid->VTP(T, P, 1, 1.0 / rhoV);
        ASSERT_GT(V, 0.0) << c.RNumber << " at " << T;
        const double H = fluid->HTV(T, V, 1), HBub = fluid->HBubT(T, -1.0);
        const double HLiq = H - T * fluid->DPDewDT(T) * (V - fluid->VBubT(T));
        const double tol = std::string(c.RNumber) == "R407C" ? 4000.0 : 3000.0;
        EXPECT_NEAR(HLiq - HBub, gap, tol) << c.RNumber << " at " << T;
        EXPECT_NEAR(H - HBub, hV - hL, 3000.0) << c.RNumber << " latent heat at " << T;
    }
}
