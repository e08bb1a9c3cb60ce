// Ammonia (R717) on its own equations: a reduced Benedict-Webb-Rubin-type
// equation of state with an ideal-gas heat capacity in temperature, its own
// saturation curve, saturated-liquid volume and transport correlations.
// Everything else comes from the base algorithms of TRefrigerant.
//
// The equation of state and its energy and entropy work in kJ; HTV and STV
// answer in J/kg and J/(kg K) like every fluid.
#pragma once

#include "CRefrigerant.h"

#include <string>

class TRefrigR717 : public TRefrigerantClassIdentity<TRefrigR717> {
public:
    TRefrigR717();

    static std::string ClassRNumber() { return "R717"; }
    static std::string ClassFormula() { return "NH3"; }
    static std::string ClassChemicalName() { return "Ammonia"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    bool StateDerivativesTV(double T, double V, bool Entropy, double& P, double& PT, double& PV, double& Y,
                            double& YT, double& YV) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // Coefficient k of the top branch of the saturated-vapour conductivity,
    // chosen so that the branch joins the middle one at its upper end.
    static double CondSatTopK();

    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----
    // clang-format off
    // ln(P / Pc) = c0 - c1 tau - c2 / tau + c3 tau^2 - c4 tau^3 + c5 (1 - tau)^1.5 / tau
    static constexpr double PsatC[6] = {19.667984, 15.54993, 11.079219, 9.114107, 2.152941, 1.81269};
    // its derivative: -c0 + c1 / tau^2 + c2 tau - c3 tau^2 + c4 (...) / tau^2
    static constexpr double DPsatC[5] = {15.54993, 11.079219, 18.228214, 6.458823, 1.81269};
    // saturated liquid: Vc / (1 + sum c_i (1 - tau)^(i/3))
    static constexpr double VLiqC[5] = {1.615217, 1.807593, -1.401165, 0.991976, -0.03569048};
    // below Tc - band[0] the correlation; up to Tc - band[1] a straight line; then Vc
    static constexpr double VLiqBand[2] = {0.35, 0.02};
    // straight line in l/kg: ((Vc 1000 - l0) / l1 (T - l2) + l3) / 1000
    static constexpr double VLiqLine[4] = {3.6555, 0.35, 405.5, 3.6555};
    // 1 / Zc
    static constexpr double EosZcInv[1] = {4.080162};
    // exponent of the density term
    static constexpr double EosGamma[2] = {1.1, 1.1};
    // B0 .. B3
    static constexpr double EosB[4] = {-5.0420969, 2.1518441, -2.0263398, -1.0331007};
    // C0 .. C2
    static constexpr double EosC[3] = {-0.98753174, 1.2179486, 1.9041669};
    // D2, D4
    static constexpr double EosD[2] = {-1.1754653, 2.207015};
    // E
    static constexpr double EosE[1] = {0.013864372};
    // cp0 = a + b T + c T^2, kJ/(kg K)
    static constexpr double Cp0[3] = {1.86926, 0.000115645, 2.19428e-06};
    // exp(c0 / T - c1 / T^2 - c2) / 1000
    static constexpr double MuLiqC[3] = {2614.41, 243288.0, 7.9732};
    // c0 - c1 T
    static constexpr double CondLiqC[2] = {1.1713, 0.002315};
    // dilute gas up to x[4] K: X = x0 / T - x1 / T^2 + x2 / T^3 + x3
    static constexpr double MuGasLow[5] = {492.273, 34532.0, 273559.0, 0.41986, 500.0};
    // above: X = x0 / T - x1 / T^2 + x2
    static constexpr double MuGasHigh[3] = {481.745, 31700.0, 0.43106};
    // saturated vapour up to m[4] K: 0.001 (m0 T - m1 T^2 + m2 T^3 - m3)
    static constexpr double MuSatLow[5] = {0.00011418, 3.35825e-07, 4.72675e-10, 0.00534835, 350.0};
    // above
    static constexpr double MuSatHigh[4] = {0.00687245, 1.93571e-05, 1.83333e-08, 0.8064};
    // dilute gas below l[4] K: sqrt(T) / (l0 / T + l1 / T^2 - l2 / T^3 + l3)
    static constexpr double CondGasLow[5] = {162117.0, 30639400.0, 5925790000.0, 44.1058, 600.0};
    // from there on: sqrt(T) / (l0 - l1 / T + l2 / T^2 - l3 / T^3)
    static constexpr double CondGasHigh[4] = {140.701, 37150.1, 181028000.0, 45013500000.0};
    // t = f0 T - f1
    static constexpr double CondSatT[2] = {1.8, 457.67};
    // saturated vapour up to t = s[4]: s0 (s1 + s2 t + s3 t^2)
    static constexpr double CondSatLow[5] = {1.72958, 0.0115774, 2.94643e-05, 3.42262e-07, 120.0};
    // up to t = s[4]: s0 (s1 - s2 t + s3 t^2)
    static constexpr double CondSatMid[5] = {1.72958, 0.0182143, 8.39286e-05, 8.03571e-07, 240.0};
    // above: 1.72958 (s0 - s1 t + k t^2), k from the join with the middle branch
    static constexpr double CondSatTop[2] = {2.3434, 0.01918};
    // clang-format on
    // ---- end of generated constants ----
};
