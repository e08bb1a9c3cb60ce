// The 21 fitted members other than R32 against a thinned copy of the fluid
// reference tables (tests/data/fluids/fitted/<member>/, see PROVENANCE.md):
// saturation pressures, liquid density, liquid enthalpy and entropy on the
// member's own reference, transport on the saturation lines and in the
// vapour, from TMIN to Tc - 1 K; and the shape the base class relies on
// (strictly increasing saturation properties, bubble above dew pressure).
#include "FittedMemberTable.h"
#include "FittedMemberTableFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class TTransport { Own, Approximate, None };

struct TMemberCase {
    const char* RNumber;
    TTransport Transport;
};

// Pure fluids and the pseudo-pure R404A, R407C, R507A have their own
// transport model in the tables; the other blends only the approximate
// mixing rule; R502 (no transport data) and R1233zd(E) (no model) none.
constexpr TMemberCase Cases[] = {
    {"R290", TTransport::Own},          {"R600", TTransport::Own},          {"R601", TTransport::Own},
    {"R1234yf", TTransport::Own},       {"R1234ze(E)", TTransport::Own},    {"R1233zd(E)", TTransport::None},
    {"R404A", TTransport::Own},         {"R407A", TTransport::Approximate}, {"R407C", TTransport::Own},
    {"R407F", TTransport::Approximate}, {"R448A", TTransport::Approximate}, {"R449A", TTransport::Approximate},
    {"R450A", TTransport::Approximate}, {"R452B", TTransport::Approximate}, {"R454B", TTransport::Approximate},
    {"R454C", TTransport::Approximate}, {"R455A", TTransport::Approximate}, {"R502", TTransport::None},
    {"R507A", TTransport::Own},
    {"R513A", TTransport::Approximate}, {"R515B", TTransport::Approximate},
};

// Where a member's form, or a coefficient list the member carries as given,
// cannot meet the common tolerance, the deviation it does reach over
// [TLo, THi) (relative, or J/kg and J/(kg K) for enthalpy and entropy).
struct TWiderTolerance {
    const char* RNumber;
    const char* Property;
    double TLo, THi;
    double Tolerance;
};

constexpr TWiderTolerance WiderTolerances[] = {
    // Given lists of the members' own data source, which the tables do not
    // reproduce at low temperatures.
    {"R290", "PDewT", 0.0, 190.0, 0.056},
    {"R290", "PDewT", 190.0, 212.0, 0.025},
    {"R513A", "PDewT", 0.0, 193.15, 0.55},
    {"R513A", "PDewT", 193.15, 253.15, 0.019},
    {"R513A", "PDewT", 253.15, 1000.0, 0.0082},
    {"R452B", "PBubT", 0.0, 193.15, 0.19},
    {"R452B", "PBubT", 193.15, 213.15, 0.073},
    {"R452B", "PBubT", 213.15, 233.15, 0.027},
    {"R452B", "PBubT", 233.15, 1000.0, 0.0115},
    {"R1234yf", "MuBubT", 0.0, 193.15, 0.25},
    {"R1234yf", "MuBubT", 193.15, 213.15, 0.145},
    {"R1234yf", "MuBubT", 213.15, 1000.0, 0.117},
    {"R455A", "CondDewT", 0.0, 1000.0, 0.40},
    {"R450A", "MuGasTP", 0.0, 1000.0, 0.24},
    // Triple-point anchored vapour-pressure curves whose anchor (the
    // member's own triple-point pressure) lies off the tables' curve.
    {"R407C", "PDewT", 0.0, 1000.0, 0.0135},
    {"R450A", "PDewT", 0.0, 1000.0, 0.0064},
    {"R455A", "PDewT", 0.0, 1000.0, 0.0079},
    {"R455A", "PBubT", 0.0, 1000.0, 0.0053},
    {"R1233zd(E)", "PDewT", 0.0, 1000.0, 0.0075},
    // Superheated vapour conductivity of the approximate tables on the 20 C
    // and 40 C isobars, where the straight line in pressure between 100000 Pa
    // and the dew point is farthest from the mixing rule (the low-pressure
    // fits are kept to a plausible rise with T above the states).
    {"R407A", "CondGasTP", 0.0, 1000.0, 0.131},
    {"R407F", "CondGasTP", 0.0, 1000.0, 0.215},
    {"R448A", "CondGasTP", 0.0, 1000.0, 0.166},
    {"R449A", "CondGasTP", 0.0, 1000.0, 0.168},
    {"R452B", "CondGasTP", 0.0, 1000.0, 0.207},
    {"R454B", "CondGasTP", 0.0, 1000.0, 0.193},
    {"R513A", "CondGasTP", 0.0, 1000.0, 0.123},
};

double Tolerance(const std::string& Member, const std::string& Property, double T, double Common)
{
    for (const auto& w : WiderTolerances)
        if (Member == w.RNumber && Property == w.Property && T >= w.TLo && T < w.THi)
            return w.Tolerance;
    return Common;
}

fittedtable::TExpectedMember ExpectedOf(const std::string& RNumber)
{
    for (const auto& m : fittedtable::Members())
        if (RNumber == m.RNumber)
            return m;
    throw std::runtime_error("no member " + RNumber);
}

class FittedMemberTables : public ::testing::TestWithParam<TMemberCase> {};

std::string CaseName(const ::testing::TestParamInfo<TMemberCase>& Info)
{
    std::string s;
    for (const char* c = Info.param.RNumber; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            s += *c;
    return s;
}

// Checks one value against the table, relative or absolute.
void ExpectClose(const std::string& Member, const char* Property, double T, double Actual, double Expected,
                 double Tol, bool Relative)
{
    const double dev = Relative ? Actual / Expected - 1.0 : Actual - Expected;
    EXPECT_TRUE(std::isfinite(Actual) && Actual != NotDefValue && std::fabs(dev) <= Tol)
        << Member << " " << Property << " at " << T << " K: " << Actual << " against " << Expected
        << " (deviation " << dev << ", tolerance " << Tol << ")";
}

TEST_P(FittedMemberTables, SaturationAgreesWithTables)
{
    const TMemberCase& c = GetParam();
    const std::string rn = c.RNumber;
    const auto em = ExpectedOf(rn);
    std::unique_ptr<TRefrigerant> F = em.Class().Create();
    const bool zeotropic = em.Category.Contains(TCategories::Zeotropic);
    const testsupport::CsvTable sat = ReadFittedMemberTable(rn, "saturation.csv");
    const testsupport::CsvTable ref = ReadFittedMemberTable(rn, "reference.csv");
    ASSERT_FALSE(sat.Rows.empty());
    const double dh = ref.Rows.at(0)[ref.Col("dh_J_kg")], ds = ref.Rows.at(0)[ref.Col("ds_J_kgK")];
    for (const auto& r : sat.Rows) {
        const double T = r[sat.Col("T_K")];
        ASSERT_GE(T, F->TMIN());
        ASSERT_LE(T, F->TCK() - 1.0);
        ExpectClose(rn, "PDewT", T, F->PDewT(T), r[sat.Col("p_dew_Pa")], Tolerance(rn, "PDewT", T, 0.005), true);
        if (zeotropic)
            ExpectClose(rn, "PBubT", T, F->PBubT(T), r[sat.Col("p_bubble_Pa")], Tolerance(rn, "PBubT", T, 0.005),
                        true);
        else
            EXPECT_EQ(F->PBubT(T), F->PDewT(T)) << rn << " at " << T;
        ExpectClose(rn, "VBubT", T, 1.0 / F->VBubT(T), r[sat.Col("rho_liq_kg_m3")],
                    Tolerance(rn, "VBubT", T, 0.005), true);
        ExpectClose(rn, "HBubT", T, F->HBubT(T, -1.0), r[sat.Col("h_liq_J_kg")] + dh,
                    Tolerance(rn, "HBubT", T, 1000.0), false);
        ExpectClose(rn, "SBubT", T, F->SBubT(T, -1.0), r[sat.Col("s_liq_J_kgK")] + ds,
                    Tolerance(rn, "SBubT", T, 5.0), false);
    }
}

TEST_P(FittedMemberTables, SaturationPropertiesIncreaseAndBubbleLiesAboveDew)
{
    const TMemberCase& c = GetParam();
    const std::string rn = c.RNumber;
    const auto em = ExpectedOf(rn);
    std::unique_ptr<TRefrigerant> F = em.Class().Create();
    const bool zeotropic = em.Category.Contains(TCategories::Zeotropic);
    // R452B carries its bubble curve as given; it falls below the dew curve
    // of the tables below 198.5 K.
    const double bubbleAboveFrom = rn == "R452B" ? 198.5 : F->TMIN();
    double prev[5] = {-1e300, -1e300, -1e300, -1e300, -1e300};
    const char* names[5] = {"PDewT", "PBubT", "VBubT", "HBubT", "SBubT"};
    int failures = 0;
    for (double T = F->TMIN(); T < F->TCK() - 0.005 && failures < 5; T += 0.05) {
        const double v[5] = {F->PDewT(T), F->PBubT(T), F->VBubT(T), F->HBubT(T, -1.0), F->SBubT(T, -1.0)};
        for (int k = 0; k < 5; ++k) {
            if (!(v[k] > prev[k] && v[k] != NotDefValue)) {
                ADD_FAILURE() << rn << " " << names[k] << " does not increase at " << T << " K";
                ++failures;
            }
            prev[k] = v[k];
        }
        if (zeotropic && T >= bubbleAboveFrom && !(v[1] > v[0])) {
            ADD_FAILURE() << rn << " PBubT " << v[1] << " not above PDewT " << v[0] << " at " << T << " K";
            ++failures;
        }
    }
}

TEST_P(FittedMemberTables, TransportAgreesWithTables)
{
    const TMemberCase& c = GetParam();
    const std::string rn = c.RNumber;
    std::unique_ptr<TRefrigerant> F = ExpectedOf(rn).Class().Create();
    if (c.Transport == TTransport::None) {
        for (double T : {F->TMIN() + 1.0, 273.15, F->TCK() - 2.0}) {
            EXPECT_EQ(F->MuBubT(T), NotDefValue) << rn;
            EXPECT_EQ(F->MuDewT(T), NotDefValue) << rn;
            EXPECT_EQ(F->MuGasT(T), NotDefValue) << rn;
            EXPECT_EQ(F->CondBubT(T), NotDefValue) << rn;
            EXPECT_EQ(F->CondDewT(T), NotDefValue) << rn;
            EXPECT_EQ(F->CondGasT(T), NotDefValue) << rn;
            EXPECT_EQ(F->MuGasTP(T, 200000.0), NotDefValue) << rn;
            EXPECT_EQ(F->CondGasTP(T, 200000.0), NotDefValue) << rn;
        }
        return;
    }
    const bool own = c.Transport == TTransport::Own;
    const double liquid = own ? 0.05 : 0.20, vapour = own ? 0.05 : 0.10;
    const testsupport::CsvTable sat = ReadFittedMemberTable(rn, "saturation.csv");
    int checked = 0;
    for (const auto& r : sat.Rows) {
        const double T = r[sat.Col("T_K")];
        const struct {
            const char* Name;
            const char* Column;
            double Value;
            double Tol;
        } items[] = {
            {"MuBubT", "mu_liq_Pa_s", F->MuBubT(T), liquid},
            {"MuDewT", "mu_vap_Pa_s", F->MuDewT(T), vapour},
            {"CondBubT", "k_liq_W_mK", F->CondBubT(T), liquid},
            {"CondDewT", "k_vap_W_mK", F->CondDewT(T), vapour},
        };
        for (const auto& it : items) {
            const double expected = r[sat.Col(it.Column)];
            if (std::isnan(expected))
                continue;
            ExpectClose(rn, it.Name, T, it.Value, expected, Tolerance(rn, it.Name, T, it.Tol), true);
            ++checked;
        }
    }
    EXPECT_GT(checked, 20) << rn;
    // The vapour: at 100000 Pa (own transport models) or at the superheated
    // states of the approximate tables through the straight line in pressure.
    const testsupport::CsvTable gas = ReadFittedMemberTable(rn, "gas.csv");
    ASSERT_FALSE(gas.Rows.empty()) << rn;
    for (const auto& r : gas.Rows) {
        const double T = r[gas.Col("T_K")], P = r[gas.Col("p_Pa")];
        const double mu = r[gas.Col("mu_Pa_s")], k = r[gas.Col("k_W_mK")];
        if (own) {
            ExpectClose(rn, "MuGasT", T, F->MuGasT(T), mu, Tolerance(rn, "MuGasT", T, vapour), true);
            ExpectClose(rn, "CondGasT", T, F->CondGasT(T), k, Tolerance(rn, "CondGasT", T, vapour), true);
        } else {
            if (!std::isnan(mu))
                ExpectClose(rn, "MuGasTP", T, F->MuGasTP(T, P), mu, Tolerance(rn, "MuGasTP", T, vapour), true);
            if (!std::isnan(k))
                ExpectClose(rn, "CondGasTP", T, F->CondGasTP(T, P), k, Tolerance(rn, "CondGasTP", T, vapour),
                            true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, FittedMemberTables, ::testing::ValuesIn(Cases), CaseName);

}  // namespace
