// R134a (1,1,1,2-tetrafluoroethane) on its own Martin-Hou-type equation of
// state in kPa and kJ, with its own saturation curve, saturated-liquid
// density and four transport correlations. Everything else comes from the
// base algorithms of TRefrigerant.
#pragma once

#include "CRefrigerant.h"

#include <string>

class TRefrigR134a : public TRefrigerantClassIdentity<TRefrigR134a> {
public:
    TRefrigR134a();

    static std::string ClassRNumber() { return "R134a"; }
    static std::string ClassFormula() { return "CH2FCF3"; }
    static std::string ClassChemicalName() { return "1,1,1,2-tetrafluoroethane"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Synthetic}; }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----
    // clang-format off
    // R in kJ/(kg K), co-volume b in m3/kg, exponent k
    static constexpr double EosRbk[3] = {0.0814881629, 0.0003455467, 5.475};
    // A_2 .. A_5
    static constexpr double EosA[4] = {-0.1195051, 0.0001447797, -1.049005e-07, -6.953904e-12};
    // B_2 .. B_5
    static constexpr double EosB[4] = {0.000113759, -8.942552e-08, 0.0, 1.269806e-13};
    // C_2 .. C_5
    static constexpr double EosC[4] = {-3.531592, 0.006469248, 0.0, -2.051369e-09};
    // cp0 = a1 + a2 T + a3 T^2 + a4 T^3 + a5 / T, kJ/(kg K)
    static constexpr double Cp0[5] = {-0.005257455, 0.00329657, -2.017321e-06, 0.0, 15.8217};
    // ln(w p0 / (1000 R T))
    static constexpr double SIdeal[2] = {101325.0, 81.4881629};
    // P / kPa = exp(p0 - p1 / T - p2 T + p3 T^2 + p4 (p5 - T) / T ln(p6 - T))
    static constexpr double Psat[7] = {24.8033988, 3980.408, 0.02405332, 2.245211e-05, 0.1995548, 374.8473, 374.8473};
    // derivative: d0 / T^2 + d1 T - d2 - (d3 / T) ((d4 / T) ln(d5 - T) + 1)
    static constexpr double DPsat[6] = {3980.408, 4.490422e-05, 0.02405332, 0.1995548, 374.8473, 374.8473};
    // reduced temperature above which the liquid volume is Vc
    static constexpr double VLiqTr[1] = {0.999999};
    // rho = r0 + r1 x + r2 x^2 - r3 x^3 + r4 x^4, kg/m3
    static constexpr double RhoLiq[5] = {512.216360191, 819.6183, 1023.582, 1156.757, 789.7191};
    // exp(-m0 + m1 / T - m2 / T^2) / 1000
    static constexpr double MuLiq[3] = {8.52527, 2984.6992, 275736.0};
    // (m0 + m1 T) / 1000
    static constexpr double MuGas0[2] = {0.000720275, 3.7581e-05};
    // (-s0 + s1 T - s2 T^2 + s3 T^3) / 1000
    static constexpr double MuGasSat[4] = {0.32671694, 0.003456914, 1.1836e-05, 1.3599e-08};
    // k0 - k1 x + k2 x^2
    static constexpr double CondLiq[3] = {0.078573, 0.146406, 0.265347};
    // l0 T - l1
    static constexpr double CondGas0[2] = {8.3646e-05, 0.011484};
    // -s0 + s1 T - s2 T^2 + s3 T^3
    static constexpr double CondGasSat[4] = {0.52938315, 0.005516987, 1.8908e-05, 2.1859e-08};
    // clang-format on
    // ---- end of generated constants ----
};
