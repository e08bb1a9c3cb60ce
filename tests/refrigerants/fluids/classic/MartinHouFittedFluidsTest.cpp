// The Martin-Hou fluids whose constants were fitted to reference tables, against the thinned
// copies of those tables in tests/data/fluids/ (see PROVENANCE.md there).
#include "CMartinHouUKRanged.h"
#include "CRefrigR11.h"
#include "CRefrigR113.h"
#include "CRefrigR114.h"
#include "CRefrigR12.h"
#include "CRefrigR13.h"
#include "CRefrigR14.h"
#include "CRefrigR21.h"
#include "CRefrigR23.h"
#include "CRefrigR406A.h"
#include "CRefrigR500.h"
#include "CRefrigR508A.h"
#include "CRefrigR508B.h"
#include "CRefrigRC318.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TTableRow = std::map<std::string, double>;

std::vector<TTableRow> ReadMartinHouTable(const std::string& Folder, const std::string& Name)
{
    return testsupport::ReadCsvTable(testsupport::Fixture("fluids/" + Folder + "/" + Name)).NamedRows();
}

double Dev(double Value, double Ref)
{
    return std::fabs(Value / Ref - 1.0);
}

// One fitted fluid: the range its constants hold to, from its lowest temperature to 2 K below
// the critical one, and the top of the range where the latent heat keeps within 1 % (the fluid's
// vapour-pressure form cannot follow the slope of the table up to the critical point).
struct TFittedCase {
    const char* Folder;
    std::unique_ptr<TRefrigerant> (*Make)();
    double TLow;
    double TTop;
    double TLatentTop;
    double TBubbleLow;  // R500: below it the table's blend has a glide the azeotrope does not follow
    double HFloor;  // J/kg: absolute floor of the enthalpy tolerance
    bool OwnSaturation;  // the fitted constants include the saturation lines and the liquid density
    bool Iir;  // reference: IIR (else h = s = 0 for the liquid at the normal boiling point)
};

template <class T>
std::unique_ptr<TRefrigerant> MakeFluid()
{
    return std::make_unique<T>();
}

void CheckAgainstTables(TRefrigerant& F, const TFittedCase& C)
{
    const auto Sat = ReadMartinHouTable(C.Folder, "saturation.csv");
    ASSERT_GT(Sat.size(), 10u);
    int Checked = 0;
    for (const auto& Row : Sat) {
        const double T = Row.at("T_K");
        if (T < C.TLow || T > C.TTop)
            continue;
        ++Checked;
        if (C.OwnSaturation) {
            EXPECT_LT(Dev(F.PDewT(T), Row.at("p_dew_Pa")), 0.005) << "dew pressure at " << T;
            if (T >= C.TBubbleLow) {
                EXPECT_LT(Dev(F.PBubT(T), Row.at("p_bubble_Pa")), 0.005) << "bubble pressure at " << T;
            }
            EXPECT_LT(Dev(1.0 / F.VBubT(T), Row.at("rho_liq_kg_m3")), 0.005) << "liquid density at " << T;
        }
        if (T <= C.TLatentTop && T >= C.TBubbleLow) {
            EXPECT_LT(Dev(1.0 / F.VDewT(T, -1), Row.at("rho_vap_kg_m3")), 0.01) << "vapour density at " << T;
            EXPECT_LT(Dev(F.RT(T), Row.at("h_vap_J_kg") - Row.at("h_liq_J_kg")), 0.01) << "latent heat at " << T;
        } else if (C.OwnSaturation && T > C.TLatentTop) {
            // Beyond the accurate range the latent heat and the saturated liquid are not given.
            EXPECT_EQ(F.RT(T), NotDefValue) << "latent heat at " << T;
            EXPECT_EQ(F.HBubT(T, -1), NotDefValue) << "liquid enthalpy at " << T;
            EXPECT_NE(F.HDewT(T, -1), NotDefValue) << "vapour enthalpy at " << T;
        }
    }
    EXPECT_GT(Checked, 5);

    // Up to 2 K below the critical point, or to the top of the range of a fluid fitted over part of
    // its range only.
    const auto* Ranged = dynamic_cast<const TMartinHouUKRanged*>(&F);
    const double TEnd = Ranged ? Ranged->RangeHigh() + 0.25 : F.TCK() - 2.0;
    double PPrev = 0.0, VPrev = 0.0;
    for (double T = C.TLow; T < TEnd; T += 0.5) {
        const double P = F.PDewT(T), V = F.VBubT(T);
        EXPECT_GT(P, PPrev) << "dew pressure not rising at " << T;
        EXPECT_GT(F.PBubT(T), PPrev) << "bubble pressure not rising at " << T;
        EXPECT_GT(V, VPrev) << "liquid volume not rising at " << T;
        PPrev = P;
        VPrev = V;
    }

    // Superheated vapour: density at the table's (T, p); h and s differences along each
    // isotherm and against the table's first state.
    const auto Vap = ReadMartinHouTable(C.Folder, "single_phase_vapour.csv");
    ASSERT_GT(Vap.size(), 10u);
    bool HaveFirst = false;
    double TPrev = -1.0;
    double HFirst = 0, SFirst = 0, HRefFirst = 0, SRefFirst = 0, HBase = 0, SBase = 0, HRefBase = 0, SRefBase = 0;
    for (const auto& Row : Vap) {
        const double T = Row.at("T_K"), P = Row.at("p_Pa");
        if (T < C.TLow || T > C.TTop)
            continue;
        const double V = F.VTP(T, P, 1, -1.0);
        EXPECT_LT(Dev(1.0 / V, Row.at("rho_kg_m3")), 0.01) << "vapour density at " << T << " K, " << P << " Pa";
        const double H = F.HTV(T, V, 1), S = F.STV(T, V, 1);
        if (!HaveFirst) {
            HFirst = H, SFirst = S, HRefFirst = Row.at("h_J_kg"), SRefFirst = Row.at("s_J_kgK");
            HaveFirst = true;
        }
        if (T != TPrev) {
            TPrev = T;
            HBase = H, SBase = S, HRefBase = Row.at("h_J_kg"), SRefBase = Row.at("s_J_kgK");
        }
        const double DhIso = HRefBase - Row.at("h_J_kg"), DsIso = SRefBase - Row.at("s_J_kgK");
        EXPECT_LT(std::fabs((HBase - H) - DhIso), 0.01 * std::fabs(DhIso) + C.HFloor) << "h along " << T << ", " << P;
        EXPECT_LT(std::fabs((SBase - S) - DsIso), 0.01 * std::fabs(DsIso) + 0.5) << "s along " << T << ", " << P;
        const double Dh = Row.at("h_J_kg") - HRefFirst, Ds = Row.at("s_J_kgK") - SRefFirst;
        EXPECT_LT(std::fabs((H - HFirst) - Dh), 0.01 * std::fabs(Dh) + C.HFloor) << "h at " << T << ", " << P;
        EXPECT_LT(std::fabs((S - SFirst) - Ds), 0.01 * std::fabs(Ds) + 0.5) << "s at " << T << ", " << P;
    }

    // The fluid's own reference state, without any shift of the offsets.
    if (!C.OwnSaturation) {
        // The blends' saturated-liquid enthalpies are their own correlations.
    } else if (C.Iir) {
        EXPECT_NEAR(F.HBubT(273.15, -1), 200000.0, 20.0);
        EXPECT_NEAR(F.SBubT(273.15, -1), 1000.0, 0.05);
    } else {
        const double Tnbp = F.TDewP(101325.0, -1);
        EXPECT_NEAR(F.HBubT(Tnbp, -1), 0.0, 50.0);
        EXPECT_NEAR(F.SBubT(Tnbp, -1), 0.0, 0.3);
    }
}

const std::vector<TFittedCase>& FittedCases()
{
    static const std::vector<TFittedCase> Cases = [] {
        std::vector<TFittedCase> v;
        v.push_back({"R12", &MakeFluid<TRefrigR12>, 183.15, 383.15, 366.0, 0.0, 200.0, true, true});
        v.push_back({"R11", &MakeFluid<TRefrigR11>, 203.15, 469.16, 465.0, 0.0, 200.0, true, true});
        v.push_back({"R23", &MakeFluid<TRefrigR23>, 173.15, 297.05, 296.0, 0.0, 450.0, true, true});
        v.push_back({"R13", &MakeFluid<TRefrigR13>, 150.0, 299.95, 299.95, 0.0, 200.0, true, true});
        v.push_back({"R14", &MakeFluid<TRefrigR14>, 120.0, 225.45, 224.5, 0.0, 200.0, true, false});
        v.push_back({"R114", &MakeFluid<TRefrigR114>, 273.15, 416.85, 416.85, 0.0, 200.0, true, true});
        v.push_back({"R500", &MakeFluid<TRefrigR500>, 150.0, 372.64, 366.0, 245.0, 200.0, true, true});
        v.push_back({"RC318", &MakeFluid<TRefrigRC318>, 233.35, 386.37, 385.5, 0.0, 200.0, true, true});
        // Fitted over part of their range only (their TMIN to TMax).
        v.push_back({"R21", &MakeFluid<TRefrigR21>, 200.0, 313.15, 313.15, 0.0, 200.0, true, true});
        v.push_back({"R113", &MakeFluid<TRefrigR113>, 238.15, 388.15, 388.15, 0.0, 200.0, true, true});
        // The blends on the standard form: the fitted equation of state only. Their own saturation
        // lines and liquid densities are not fitted and depart from these tables by up to 24 % (see
        // the class comments; R406A's table rests on estimated interaction parameters), so they and
        // the latent heat are not checked.
        v.push_back({"R508B", &MakeFluid<TRefrigR508B>, 163.15, 282.54, 0.0, 0.0, 200.0, false, true});
        v.push_back({"R508A", &MakeFluid<TRefrigR508A>, 173.15, 281.59, 0.0, 0.0, 200.0, false, true});
        v.push_back({"R406A", &MakeFluid<TRefrigR406A>, 183.15, 385.64, 0.0, 0.0, 200.0, false, true});
        return v;
    }();
    return Cases;
}

}  // namespace

TEST(MartinHouFittedFluids, MatchReferenceTables)
{
    for (const auto& C : FittedCases()) {
        SCOPED_TRACE(C.Folder);
        const auto F = C.Make();
        CheckAgainstTables(*F, C);
    }
}

namespace {

// Transport of a fitted fluid against the table, up to TTop: the largest relative deviation of
// each correlation must stay below its limit (the accuracy its form reaches on the table). A
// limit of 0 means the fluid does not offer the property: it answers NotDefValue.
struct TTransportCase {
    const char* Folder;
    std::unique_ptr<TRefrigerant> (*Make)();
    double TLow, TTop;
    double MuLiq, MuVap, KLiq, KVap, MuDilute, KDilute;
};

double WorstDeviation(const std::vector<TTableRow>& Rows, const char* Column, double TLow, double TTop, double Limit,
                      const std::function<double(double, const TTableRow&)>& Value)
{
    double Worst = 0.0;
    for (const auto& Row : Rows) {
        const double T = Row.at("T_K");
        if (T < TLow || T > TTop || !Row.count(Column))
            continue;
        const double V = Value(T, Row);
        if (Limit == 0.0) {
            EXPECT_EQ(V, NotDefValue) << Column << " at " << T;
            continue;
        }
        Worst = std::max(Worst, Dev(V, Row.at(Column)));
    }
    if (Limit > 0.0) {
        EXPECT_LT(Worst, Limit) << Column;
    }
    return Worst;
}

}  // namespace

TEST(MartinHouFittedFluids, TransportMatchesReferenceTables)
{
    const std::vector<TTransportCase> Cases = {
        {"R12", &MakeFluid<TRefrigR12>, 183.15, 375.0, 0.16, 0.08, 0.04, 0.16, 0.035, 0.08},
        {"R11", &MakeFluid<TRefrigR11>, 215.0, 460.0, 0.25, 0.08, 0.025, 0.11, 0.05, 0.05},
        {"R13", &MakeFluid<TRefrigR13>, 161.0, 290.0, 0.12, 0.05, 0.025, 0.30, 0.025, 0.045},
        // R14: the vapour viscosity is the dilute gas's at every pressure.
        {"R14", &MakeFluid<TRefrigR14>, 125.0, 220.0, 0.0, 0.30, 0.02, 0.14, 0.005, 0.07},
        // RC318: the vapour conductivity is the fluid's own cubic in T, not fitted.
        {"RC318", &MakeFluid<TRefrigRC318>, 296.0, 380.0, 0.07, 0.05, 0.03, 0.45, 0.01, 0.035},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Folder);
        const auto F = C.Make();
        const auto Sat = ReadMartinHouTable(C.Folder, "transport_saturation.csv");
        const auto Dil = ReadMartinHouTable(C.Folder, "transport_dilute_gas.csv");
        ASSERT_GT(Sat.size(), 5u);
        ASSERT_GT(Dil.size(), 5u);
        auto& f = *F;
        const double W1 = WorstDeviation(Sat, "mu_liq_Pa_s", C.TLow, C.TTop, C.MuLiq,
                                         [&](double T, const TTableRow&) { return f.MuBubT(T); });
        const double W2 = WorstDeviation(Sat, "mu_vap_Pa_s", C.TLow, C.TTop, C.MuVap,
                                         [&](double T, const TTableRow&) { return f.MuGasTP(T, f.PDewT(T)); });
        const double W3 = WorstDeviation(Sat, "k_liq_W_mK", C.TLow, C.TTop, C.KLiq,
                                         [&](double T, const TTableRow&) { return f.CondBubT(T); });
        const double W4 = WorstDeviation(Sat, "k_vap_W_mK", C.TLow, C.TTop, C.KVap,
                                         [&](double T, const TTableRow&) { return f.CondGasTP(T, f.PDewT(T)); });
        const double W5 = WorstDeviation(Dil, "mu_Pa_s", C.TLow, 1e9, C.MuDilute,
                                         [&](double T, const TTableRow& R) { return f.MuGasTP(T, R.at("p_Pa")); });
        const double W6 = WorstDeviation(Dil, "k_W_mK", C.TLow, 1e9, C.KDilute,
                                         [&](double T, const TTableRow& R) { return f.CondGasTP(T, R.at("p_Pa")); });
        std::printf("%s transport worst: mu_liq %.4f mu_vap %.4f k_liq %.4f k_vap %.4f mu_1bar %.4f k_1bar %.4f\n",
                    C.Folder, W1, W2, W3, W4, W5, W6);
    }
}

namespace {

// R21 and R113 answer from the low to the high end of their range only.
struct TRangedCase {
    std::unique_ptr<TMartinHouUKRanged> (*Make)();
    double TLow, THigh;
};

template <class T>
std::unique_ptr<TMartinHouUKRanged> MakeRangedFluid()
{
    return std::make_unique<T>();
}

const TRangedCase RangedCases[] = {
    {&MakeRangedFluid<TRefrigR21>, 200.0, 313.15},
    {&MakeRangedFluid<TRefrigR113>, 238.15, 388.15},
};

}  // namespace

TEST(MartinHouFittedFluids, RangedFluidsAnswerWithinTheirRangeOnly)
{
    for (const auto& C : RangedCases) {
        const auto F = C.Make();
        SCOPED_TRACE(F->RNumber());
        EXPECT_EQ(F->RangeLow(), C.TLow);
        EXPECT_EQ(F->RangeHigh(), C.THigh);
        // The operations of temperature at the ends of the range and just beyond them.
        struct TAt {
            double T;
            bool Defined;
        };
        const TAt Temperatures[] = {{C.TLow - 20.0, false},  {C.TLow - 1e-6, false},  {C.TLow, true},
                                    {C.THigh, true},         {C.THigh + 1e-6, false}, {F->TCK() - 1.0, false},
                                    {F->TCK() + 20.0, false}};
        for (const auto& [T, Defined] : Temperatures) {
            const double PLow = 0.5 * F->PDewT(C.TLow);  // a vapour state at every temperature of the range
            const struct {
                const char* Name;
                double Value;
            } Ops[] = {
                {"PDewT", F->PDewT(T)},
                {"PBubT", F->PBubT(T)},
                {"DPDewDT", F->DPDewDT(T)},
                {"VBubT", F->VBubT(T)},
                {"RT", F->RT(T)},
                {"VDewT", F->VDewT(T, -1)},
                {"HDewT", F->HDewT(T, -1)},
                {"SDewT", F->SDewT(T, -1)},
                {"HBubT", F->HBubT(T, -1)},
                {"SBubT", F->SBubT(T, -1)},
                {"VTP", F->VTP(T, PLow, 1, -1)},
                {"HTP", F->HTP(T, PLow, 1, -1)},
                {"STP", F->STP(T, PLow, 1, -1)},
                {"PTV", F->PTV(T, 1.0, 1)},
                {"HTV", F->HTV(T, 1.0, 1)},
                {"STV", F->STV(T, 1.0, 1)},
            };
            for (const auto& Op : Ops) {
                EXPECT_EQ(Op.Value != NotDefValue, Defined) << Op.Name << " at " << T << " K: " << Op.Value;
                if (Defined) {
                    EXPECT_TRUE(std::isfinite(Op.Value)) << Op.Name << " at " << T;
                }
            }
            EXPECT_EQ(F->MuBubT(T), NotDefValue);
            EXPECT_EQ(F->MuGasTP(T, PLow), NotDefValue);
            EXPECT_EQ(F->CondBubT(T), NotDefValue);
            EXPECT_EQ(F->CondGasTP(T, PLow), NotDefValue);
        }

        // The inverse saturation operations: the pressures of the range's ends and just beyond.
        const double P0 = F->PDewT(C.TLow), P1 = F->PDewT(C.THigh);
        struct TPAt {
            double P;
            double T;  // expected saturation temperature, 0: NotDefValue
        };
        const TPAt Pressures[] = {
            {0.999 * P0, 0.0}, {P0, C.TLow}, {P1, C.THigh}, {1.001 * P1, 0.0}, {F->PCK(), 0.0}};
        for (const auto& [P, TExp] : Pressures) {
            for (const double Guess : {-1.0, 0.7 * F->TCK(), F->TCK()}) {
                const double Td = F->TDewP(P, Guess), Tb = F->TBubP(P, Guess);
                if (TExp == 0.0) {
                    EXPECT_EQ(Td, NotDefValue) << P;
                    EXPECT_EQ(Tb, NotDefValue) << P;
                    EXPECT_EQ(F->HBubP(P, Guess, -1), NotDefValue) << P;
                    EXPECT_EQ(F->SDewP(P, Guess, -1), NotDefValue) << P;
                } else {
                    EXPECT_NEAR(Td, TExp, 1e-6) << P;
                    EXPECT_NEAR(Tb, TExp, 1e-6) << P;
                }
            }
            double T = 0, X = 0;
            F->TXPH(P, 300000.0, T, X, -1);
            EXPECT_EQ(T != NotDefValue, TExp != 0.0) << "TXPH at " << P;
        }

        // Within the range the inversions find the state back, from no starting value.
        for (const double T : {C.TLow + 5.0, 0.5 * (C.TLow + C.THigh), C.THigh - 10.0}) {
            SCOPED_TRACE(T);
            const double P = F->PDewT(T);
            EXPECT_NEAR(F->TDewP(P, -1), T, 1e-6);
            EXPECT_NEAR(F->TBubV(F->VBubT(T), -1), T, 1e-6);
            EXPECT_NEAR(F->TBubH(F->HBubT(T, -1), -1), T, 1e-6);
            EXPECT_NEAR(F->TBubS(F->SBubT(T, -1), -1), T, 1e-6);
            EXPECT_NEAR(F->TDewV(F->VDewT(T, -1), -1), T, 0.01);  // VDewT holds the pressure to 1e-4
            double Ts = 0, Ps = 0, Vs = 0;
            // (R113's dew-line entropy has a minimum within the range: its states are found from
            // a nearby start.)
            F->TPVDewS(F->SDewT(T, -1), Ts, Ps, Vs, T + 2.0);
            EXPECT_NEAR(Ts, T, 0.1);
            // A superheated vapour state, 3 K warmer than T at 0.8 of its dew pressure.
            const double Tv = T + 3.0, Pv = 0.8 * P;
            const double V = F->VTP(Tv, Pv, 1, -1), H = F->HTV(Tv, V, 1), S = F->STV(Tv, V, 1);
            double Tr = 0, Vr = 0;
            F->TVHP(H, Pv, Tr, Vr, 1, -1, -1);
            EXPECT_NEAR(Tr, Tv, 0.05) << "TVHP";
            F->TVSP(S, Pv, Tr, Vr, 1, -1, -1);
            EXPECT_NEAR(Tr, Tv, 0.05) << "TVSP";
            // (h and s meet again at a denser state of the equation: TVHS is given a start.)
            F->TVHS(H, S, Tr, Vr, 1, Tv + 1.0, -1);
            EXPECT_NEAR(Tr, Tv, 0.05) << "TVHS";
            EXPECT_NEAR(Vr / V, 1.0, 1e-3) << "TVHS";
            EXPECT_NEAR(F->THV(H, V, 1, -1), Tv, 0.05);
            EXPECT_NEAR(F->TSV(S, V, 1, -1), Tv, 0.05);
            EXPECT_NEAR(F->TVP(V, Pv, 1, -1), Tv, 0.05);
            F->TXPH(P, 0.5 * (F->HBubT(T, -1) + F->HDewT(T, -1)), Tr, Vr, -1);
            EXPECT_NEAR(Tr, T, 1e-6);
            EXPECT_NEAR(Vr, 0.5, 1e-6);
        }
        // The equation of state has no liquid: only the vapour, up to 1 % above the dew pressure.
        for (const double T : {C.TLow + 1.0, 0.5 * (C.TLow + C.THigh), C.THigh - 1.0}) {
            SCOPED_TRACE(T);
            const double P = F->PDewT(T);
            EXPECT_NE(F->VTP(T, 1.005 * P, 1, -1), NotDefValue);
            EXPECT_LT(F->VTP(T, 1.005 * P, 1, -1), F->VDewT(T, -1));
            EXPECT_EQ(F->VTP(T, 1.02 * P, 1, -1), NotDefValue);
            EXPECT_EQ(F->HTP(T, 2.0 * P, 1, -1), NotDefValue);
            EXPECT_EQ(F->VLiqTP(T, 2.0 * P, -1), NotDefValue);
            EXPECT_EQ(F->VTP(T, 2.0 * P, 0, -1), NotDefValue);
            EXPECT_EQ(F->STP(T, 2.0 * P, 0, -1), NotDefValue);
            EXPECT_EQ(F->VTS(T, F->SBubT(T, -1), 0, -1), NotDefValue);
            const double Hl = F->HBubT(T, -1), Sl = F->SBubT(T, -1), Vl = F->VBubT(T);
            double Tr = 0, Vr = 0;
            for (const std::uint8_t Flag : {std::uint8_t{0}, std::uint8_t{1}}) {
                F->TVHP(Hl - 5000.0, 2.0 * P, Tr, Vr, Flag, -1, -1);
                EXPECT_EQ(Tr, NotDefValue) << "TVHP " << int(Flag);
                F->TVSP(Sl - 20.0, 2.0 * P, Tr, Vr, Flag, -1, -1);
                EXPECT_EQ(Tr, NotDefValue) << "TVSP " << int(Flag);
                F->TVHS(Hl, Sl, Tr, Vr, Flag, -1, -1);
                EXPECT_EQ(Tr, NotDefValue) << "TVHS " << int(Flag);
            }
            F->TVLiqSP(Sl, 2.0 * P, Tr, Vr, -1, -1);
            EXPECT_EQ(Tr, NotDefValue);
            EXPECT_EQ(F->THV(Hl, Vl, 0, -1), NotDefValue);
            EXPECT_EQ(F->TSV(Sl, Vl, 0, -1), NotDefValue);
            EXPECT_EQ(F->TVP(Vl, 2.0 * P, 0, -1), NotDefValue);
            EXPECT_EQ(F->TVP(Vl, 2.0 * P, 1, -1), NotDefValue);
        }

        // A state the vapour reaches only above the range: NotDefValue, not a wrong temperature.
        const double P1v = 0.5 * P1;
        const double HHot = F->HTP(C.THigh, P1v, 1, -1) + 50000.0;
        double Tr = 0, Vr = 0;
        F->TVHP(HHot, P1v, Tr, Vr, 1, -1, -1);
        EXPECT_EQ(Tr, NotDefValue);
    }
}
