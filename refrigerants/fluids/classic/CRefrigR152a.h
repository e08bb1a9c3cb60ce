// R152a (1,1-difluoroethane) on its own truncated Martin-Hou-type equation
// of state, written in molar units (m3/kmol, MPa, kJ/kmol). The fluid has
// saturated-liquid transport properties but no vapour transport properties
// (MuGasTP and CondGasTP are not defined). Everything else comes from the
// base algorithms of TRefrigerant.
#pragma once

#include "CRefrigerant.h"

#include <string>

class TRefrigR152a : public TRefrigerantClassIdentity<TRefrigR152a> {
public:
    TRefrigR152a();

    static std::string ClassRNumber() { return "R152a"; }
    static std::string ClassFormula() { return "CH3CHF2"; }
    static std::string ClassChemicalName() { return "1,1-difluoroethane"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Synthetic}; }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    // Any fault of the evaluation gives NotDefValue instead of an error.
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasTP(double T, double P) override;    // NotDefValue
    double CondGasTP(double T, double P) override;  // NotDefValue
    double VBubT(double T) override;                // NotDefValue above 371.15 K
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----
    // clang-format off
    // R in MPa m3/(kmol K) and in kJ/(kmol K)
    static constexpr double EosR[2] = {0.00831412155, 8.31412155};
    // A_2, A_3
    static constexpr double EosA[2] = {-2.492595, 0.350458857};
    // B_2, B_3
    static constexpr double EosB[2] = {0.0044688403331, -0.0007874096667};
    // C_2, C_3
    static constexpr double EosC[2] = {0.0, 0.0};
    // cv0 = c2 T + c3 T^2 + c4 T^3 + c6 T^4, kJ/(kmol K)
    static constexpr double Cv0[4] = {0.3616072883, -0.001114680668, 2.606119688e-06, -2.235961702e-09};
    // P / MPa = 10^(p0 - p1 / T)
    static constexpr double Psat[2] = {3.6034174691, 1140.95};
    // no liquid volume above this temperature, K
    static constexpr double VLiqTMax[1] = {371.15};
    // rho_r = r0 x1 - r1 x1^6 + r2 x1^8 - r3 x1^9 + r4 x1^10 + r5 x2 + r6 x2^12 - r7 x2^13
    static constexpr double RhoLiq[8] = {0.216819303, 0.001246643944, 0.0004507340845, 0.0001603503399, 1.666665442e-05, 3.464116238, 1.880454859, 1.80065728};
    // critical molar volume, m3/kmol
    static constexpr double VcMolar[1] = {0.18096};
    // exp(m0 / T - m1) / 1000
    static constexpr double MuLiq[2] = {753.013, 4.28224};
    // k0 - k1 (T - 273.15)
    static constexpr double CondLiq[2] = {0.1165, 0.000497};
    // clang-format on
    // ---- end of generated constants ----
};
