// R410B, the near-azeotropic blend R32/R125 (45/55), computed as a pure
// fluid on its own Martin-Hou-type equation of state in kPa and kJ, with
// separate bubble and dew pressure curves (a glide), its own latent heat and
// saturated-liquid enthalpy. It has no transport properties and no slope of
// the dew curve (NotDefValue). Being zeotropic, its saturated-liquid entropy
// stays not defined in the base.
#pragma once

#include "CRefrigerant.h"

#include <string>

class TRefrigR410B : public TRefrigerantClassIdentity<TRefrigR410B> {
public:
    TRefrigR410B();

    static std::string ClassRNumber() { return "R410B"; }
    static std::string ClassFormula() { return "R32/125 (45/55)"; }
    static std::string ClassChemicalName() { return "R410B"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic,
                TCategories::CalcAsAzeotropic};
    }

    double PDewT(double T) override;
    double PBubT(double T) override;
    double DPDewDT(double T) override;  // NotDefValue
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasTP(double T, double P) override;    // NotDefValue
    double CondGasTP(double T, double P) override;  // NotDefValue
    double VBubT(double T) override;
    double MuBubT(double T) override;    // NotDefValue
    double CondBubT(double T) override;  // NotDefValue
    // Enthalpy difference between the saturated vapour at T and the
    // saturated liquid at the same pressure (includes the glide).
    double RT(double T) override;
    // Saturated-liquid enthalpy from its own correlation (the guess is ignored).
    double HBubT(double T, double VGuess) override;

    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----
    // clang-format off
    // R in kJ/(kg K), co-volume b in m3/kg, exponent k
    static constexpr double EosRbk[3] = {0.110022, 0.0004482622, 4.4};
    // A_2 .. A_5
    static constexpr double EosA[4] = {-0.1349489, 0.000273075, -4.026524e-07, -1.056043e-10};
    // B_2 .. B_5
    static constexpr double EosB[4] = {9.647504e-05, -1.407458e-07, 0.0, 2.654888e-12};
    // C_2 .. C_5
    static constexpr double EosC[4] = {-2.268511, 0.004745174, 0.0, -4.534062e-08};
    // cp0 = g0 + g1 T + g2 T^2 + g3 T^3, kJ/(kg K)
    static constexpr double Cp0[4] = {0.2552746, 0.002182053, -1.119279e-06, 1.313189e-10};
    // gas constant of the energy and entropy equations
    static constexpr double RIdeal[1] = {0.110023};
    // x = 1 - (Tr + x0)
    static constexpr double PsatX[1] = {0.2091543};
    // bubble line: ln(P / Pc) = sum a_i x^i / Tr
    static constexpr double PBub[6] = {-1.443437, -6.890285, -0.5182417, -3.914321, -6.066162, -1.497563};
    // dew line
    static constexpr double PDew[6] = {-1.446592, -6.884918, -0.5839844, -3.773438, -3.532227, -9.652};
    // h = 1000 sum h_i (x - x0)^i
    static constexpr double HLiqX[1] = {0.5615892};
    // h_0 .. h_5, kJ/kg
    static constexpr double HLiq[6] = {215.6073, -512.9453, -624.1875, -196.3125, 1017.0, 1330.0};
    // Vc / (1 + v0 x + v1 x^2 - v2 x^3 + v3 x^4)
    static constexpr double VLiq[4] = {1.600138, 2.164267, 2.587872, 1.920352};
    // clang-format on
    // ---- end of generated constants ----
};
