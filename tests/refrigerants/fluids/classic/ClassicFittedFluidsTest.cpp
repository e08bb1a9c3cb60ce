// The fitted classic fluids against the thinned reference tables in tests/data/fluids/.
#include "CRefrigR1150.h"
#include "CRefrigR1270.h"
#include "CRefrigR170.h"
#include "CRefrigR50.h"
#include "CRefrigR600a.h"
#include "CRefrigR702.h"
#include "CRefrigR728.h"
#include "CRefrigR732.h"
#include "CRefrigR740.h"

#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FittedTableDir(const std::string& Folder)
{
    return testsupport::Fixture("fluids/" + Folder + "/").string();
}

// Rows of a table, as column name -> value.
std::vector<std::map<std::string, double>> ReadFittedTable(const std::string& Path)
{
    return testsupport::ReadCsvTable(Path).NamedRows();
}

double Num(const std::map<std::string, double>& Row, const std::string& Name)
{
    return Row.at(Name);
}

double RelDev(double Value, double Ref)
{
    return std::fabs(Value / Ref - 1.0);
}

// Saturation, latent heat, monotonicity, boiling point and superheated vapour of one fitted fluid,
// from TLow to TTop (2 K below the lower of the fluid's and the table's critical temperature, or
// lower where the fluid's form does not reach the tolerances there). The latent heat is given from
// TLatentLow to TLatentTop and answers NotDefValue elsewhere in the range, where the fit misses it.
void CheckFittedFluid(TRefrigerant& F, const std::string& Folder, double TLow, double TTop, double TNbp,
                      double TLatentLow, double TLatentTop)
{
    const auto Sat = ReadFittedTable(FittedTableDir(Folder) + "saturation.csv");
    ASSERT_GT(Sat.size(), 10u) << Folder;
    int Checked = 0;
    for (const auto& Row : Sat) {
        const double T = Num(Row, "T_K");
        if (T < TLow || T > TTop)
            continue;
        ++Checked;
        EXPECT_LT(RelDev(F.PDewT(T), Num(Row, "p_dew_Pa")), 0.005) << Folder << " dew pressure at " << T;
        EXPECT_LT(RelDev(F.PBubT(T), Num(Row, "p_bubble_Pa")), 0.005) << Folder << " bubble pressure at " << T;
        EXPECT_LT(RelDev(1.0 / F.VBubT(T), Num(Row, "rho_liq_kg_m3")), 0.005) << Folder << " liquid density at " << T;
        const double R = Num(Row, "h_vap_J_kg") - Num(Row, "h_liq_J_kg");
        if (T < TLatentLow || T > TLatentTop) {
            EXPECT_EQ(F.RT(T), NotDefValue) << Folder << " latent heat at " << T;
            EXPECT_EQ(F.HBubT(T, -1.0), NotDefValue) << Folder << " liquid enthalpy at " << T;
            continue;
        }
        const double L = F.HDewT(T, -1.0) - F.HBubT(T, -1.0);
        EXPECT_LT(RelDev(L, R), 0.01) << Folder << " latent heat at " << T;
    }
    EXPECT_GT(Checked, 5) << Folder;

    double PPrev = 0.0, VPrev = 0.0;
    for (double T = TLow; T < TTop; T += 0.5) {
        const double P = F.PDewT(T), V = F.VBubT(T);
        EXPECT_GT(P, PPrev) << Folder << " dew pressure not rising at " << T;
        EXPECT_GT(F.PBubT(T), PPrev) << Folder << " bubble pressure not rising at " << T;
        EXPECT_GT(V, VPrev) << Folder << " liquid volume not rising at " << T;
        PPrev = P;
        VPrev = V;
    }
    EXPECT_NEAR(F.TDewP(101325.0, -1.0), TNbp, 0.2) << Folder;

    // Superheated vapour: density at the table's (T, p), and h and s differences from the first
    // row of each isotherm.
    const auto Vap = ReadFittedTable(FittedTableDir(Folder) + "single_phase_vapour.csv");
    ASSERT_GT(Vap.size(), 10u) << Folder;
    double TPrev = -1.0, HBase = 0.0, SBase = 0.0, HRefBase = 0.0, SRefBase = 0.0;
    double HFirst = 0.0, SFirst = 0.0, HRefFirst = 0.0, SRefFirst = 0.0;
    bool HaveFirst = false;
    for (const auto& Row : Vap) {
        const double T = Num(Row, "T_K"), P = Num(Row, "p_Pa");
        if (T < TLow || T > TTop)
            continue;
        const double V = F.VTP(T, P, 1, -1.0);
        EXPECT_LT(RelDev(1.0 / V, Num(Row, "rho_kg_m3")), 0.01) << Folder << " vapour density at " << T << " K, " << P << " Pa";
        const double H = F.HTV(T, V, 1), S = F.STV(T, V, 1);
        if (!HaveFirst) {
            HFirst = H, SFirst = S, HRefFirst = Num(Row, "h_J_kg"), SRefFirst = Num(Row, "s_J_kgK");
            HaveFirst = true;
        }
        if (T != TPrev) {
            TPrev = T;
            HBase = H, SBase = S, HRefBase = Num(Row, "h_J_kg"), SRefBase = Num(Row, "s_J_kgK");
        }
        // Along the isotherm (pressure dependence) and against the table's first state (temperature dependence).
        const double DhIso = HRefBase - Num(Row, "h_J_kg");
        EXPECT_LT(std::fabs((HBase - H) - DhIso), 0.01 * std::fabs(DhIso) + 200.0) << Folder << " h along " << T;
        const double DsIso = SRefBase - Num(Row, "s_J_kgK");
        EXPECT_LT(std::fabs((SBase - S) - DsIso), 0.01 * std::fabs(DsIso) + 0.5) << Folder << " s along " << T;
        const double Dh = Num(Row, "h_J_kg") - HRefFirst, Ds = Num(Row, "s_J_kgK") - SRefFirst;
        EXPECT_LT(std::fabs((H - HFirst) - Dh), 0.01 * std::fabs(Dh) + 200.0) << Folder << " h at " << T << ", " << P;
        EXPECT_LT(std::fabs((S - SFirst) - Ds), 0.01 * std::fabs(Ds) + 0.5) << Folder << " s at " << T << ", " << P;
    }
}


struct TFittedFluidCase {
    const char* Folder;
    std::function<std::unique_ptr<TRefrigerant>()> Make;
    double TLow, TTop, TNbp, TLatentLow, TLatentTop;
};

// The subcooled liquid of an equation of state whose eleven constants follow the vapour first: the
// temperatures checked and the tolerances reached while the vapour meets the tables (see the
// fluid's .cpp): density, and enthalpy from the saturated vapour as a share of the latent heat.
struct TSubcooledLiquidCase {
    const char* Folder;
    std::function<std::unique_ptr<TRefrigerant>()> Make;
    double TLow, TTop, RhoTol, HTol;
};

template <class T>
std::unique_ptr<TRefrigerant> MakeFitted()
{
    return std::make_unique<T>();
}

}  // namespace

TEST(ClassicFittedFluids, MatchReferenceTables)
{
    const TFittedFluidCase Cases[] = {
        {"R728", MakeFitted<TRefrigR728>, 63.15, 124.192, 77.35, 63.15, 124.192},
        {"R732", MakeFitted<TRefrigR732>, 54.36, 152.581, 90.19, 54.36, 152.581},
        {"R740", MakeFitted<TRefrigR740>, 83.81, 148.687, 87.3, 83.81, 148.687},
        {"R1270", MakeFitted<TRefrigR1270>, 213.15, 362.211, 225.5, 213.15, 359.5},
        // Isobutane: from 400 K the latent heat (the vapour pressure's slope) and the vapour next to
        // the dew line are further off.
        {"R600a", MakeFitted<TRefrigR600a>, 213.15, 399.0, 261.4, 213.15, 399.0},
        // Ethene: the densest vapour of the 280 K isotherm is 400 J/kg off in enthalpy from the first
        // state at 150 K, 1.7 times the tolerance there.
        {"R1150", MakeFitted<TRefrigR1150>, 150.0, 279.0, 169.4, 150.0, 279.0},
        // Ethane: from 301.5 K the dew density is more than 1 % off; the latent heat is given from
        // 152 K to 277.4 K.
        {"R170", MakeFitted<TRefrigR170>, 150.0, 301.0, 184.6, 152.0, 277.4},
        // Methane: the fitted equation of state on its own saturation and ideal-gas forms; its own
        // vapour pressure is up to 0.59 % high from the triple point (90.69 K) to 94 K.
        {"R50", MakeFitted<TRefrigR50>, 95.0, 188.555, 111.67, 95.0, 187.0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Folder);
        const auto F = Case.Make();
        CheckFittedFluid(*F, Case.Folder, Case.TLow, Case.TTop, Case.TNbp, Case.TLatentLow, Case.TLatentTop);
    }
}

TEST(ClassicFittedFluids, HydrogenEquationOfStateMatchesReferenceTables)
{
    // Hydrogen offers the equation of state alone: the vapour and supercritical densities from
    // 20 K to 500 K.
    TRefrigR702 F;
    const auto Rows = ReadFittedTable(FittedTableDir("R702") + "single_phase_vapour.csv");
    ASSERT_GT(Rows.size(), 100u);
    for (const auto& Row : Rows) {
        const double T = Num(Row, "T_K"), P = Num(Row, "p_Pa");
        EXPECT_LT(RelDev(1.0 / F.VTP(T, P, 1, -1.0), Num(Row, "rho_kg_m3")), 0.01) << T << " K, " << P << " Pa";
    }
    EXPECT_EQ(F.HTV(300.0, 10.0, 1), NotDefValue);
}

TEST(ClassicFittedFluids, SubcooledLiquidMatchesReferenceTable)
{
    // The subcooled liquid at the table's liquid states, as the liquid branch gives it: from the
    // saturated liquid (the liquid roots of their equations of state lie up to a fifth and a third
    // of the latent heat off), where the fluid gives it (ethane's from 152 K). Its density, which
    // leaves out the liquid's compression (most near the critical point), and its enthalpy from the
    // saturated vapour of the same temperature as a share of the latent heat; both worst in the
    // compressed liquid near the critical point (isobutane at 375 K and 66 bar).
    const TSubcooledLiquidCase Cases[] = {
        {"R600a", MakeFitted<TRefrigR600a>, 250.0, 375.0, 0.09, 0.10},
        {"R170", MakeFitted<TRefrigR170>, 152.0, 275.0, 0.09, 0.10},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Folder);
        const auto F = Case.Make();
        std::map<double, std::pair<double, double>> Sat;  // T -> (h_vap, latent heat)
        for (const auto& Row : ReadFittedTable(FittedTableDir(Case.Folder) + "saturation.csv"))
            Sat[Num(Row, "T_K")] = {Num(Row, "h_vap_J_kg"), Num(Row, "h_vap_J_kg") - Num(Row, "h_liq_J_kg")};
        int Checked = 0;
        double worstRho = 0.0, worstH = 0.0;
        for (const auto& Row : ReadFittedTable(FittedTableDir(Case.Folder) + "single_phase_liquid.csv")) {
            const double T = Num(Row, "T_K"), P = Num(Row, "p_Pa");
            if (T < Case.TLow || T > Case.TTop)
                continue;
            ++Checked;
            const double V = F->VTP(T, P, 0, -1.0);
            const double rhoDev = RelDev(1.0 / V, Num(Row, "rho_kg_m3"));
            EXPECT_LT(rhoDev, Case.RhoTol) << T << " K, " << P << " Pa";
            const auto& [HVap, Latent] = Sat.at(T);
            const double Dh = (F->HTP(T, P, 0, -1.0) - F->HDewT(T, -1.0)) - (Num(Row, "h_J_kg") - HVap);
            EXPECT_LT(std::fabs(Dh), Case.HTol * Latent) << T << " K, " << P << " Pa";
            worstRho = std::max(worstRho, rhoDev);
            worstH = std::max(worstH, std::fabs(Dh) / Latent);
        }
        std::printf("%s: liquid density within %.4f, enthalpy within %.4f of the latent heat\n", Case.Folder,
                    worstRho, worstH);
        EXPECT_GT(Checked, 20);
    }
}

TEST(ClassicFittedFluids, LatentHeatNotGivenWhereTheFitMissesIt)
{
    // Isobutane above 399 K and ethane above 277.4 K and below 152 K: the latent heat and the
    // saturated-liquid enthalpy built on it answer NotDefValue, the dew line stays.
    TRefrigR600a Isobutane;
    EXPECT_GT(Isobutane.RT(399.0), 0.0);
    EXPECT_EQ(Isobutane.RT(399.5), NotDefValue);
    EXPECT_EQ(Isobutane.HBubT(402.0, -1.0), NotDefValue);
    EXPECT_EQ(Isobutane.SBubT(402.0, -1.0), NotDefValue);
    EXPECT_GT(Isobutane.PDewT(402.0), Isobutane.PDewT(399.0));
    TRefrigR170 Ethane;
    EXPECT_GT(Ethane.RT(277.4), 0.0);
    EXPECT_EQ(Ethane.RT(277.5), NotDefValue);
    EXPECT_EQ(Ethane.HBubT(285.0, -1.0), NotDefValue);
    EXPECT_GT(Ethane.PDewT(285.0), Ethane.PDewT(277.4));
    EXPECT_GT(Ethane.RT(152.0), 0.0);
    EXPECT_EQ(Ethane.RT(151.5), NotDefValue);
    EXPECT_EQ(Ethane.SBubT(151.5, -1.0), NotDefValue);
}
