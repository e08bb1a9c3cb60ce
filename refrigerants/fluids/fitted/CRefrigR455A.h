// TRefrigR455A: R455A (Difluoromethane, 2,3,3,3-Tetrafluoropropene, Carbondioxide) on fitted explicit
// equations. Internal number 62.
// Its viscosity and thermal conductivity are fitted to an approximate source: the
// components' own transport models combined by a simple mixing rule, not a transport
// model of the blend; the fits follow it within 10 % in the vapour and 20 % in the liquid.
// The data of the liquid's viscosity start at 288.0 K, of its conductivity at 232.0 K, of the saturated
// vapour's viscosity at 150.0 K and conductivity at 218.0 K: below these the transport answers NotDefValue.
#pragma once

#include "CFittedMember.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR455A : public TRefrigerantClassIdentity<TRefrigR455A> {
public:
    TRefrigR455A();

    static std::string ClassRNumber() { return "R455A"; }
    static std::string ClassFormula() { return "R32/1234yf/744 (21.5/75.5/3)"; }
    static std::string ClassChemicalName()
    {
        return "Difluoromethane, 2,3,3,3-Tetrafluoropropene, Carbondioxide";
    }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic, TCategories::CalcAsFit};
    }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasT(double T) override;
    double CondGasTP(double T, double P) override;
    double c0IntT_T(double T, std::uint8_t xLiqGas) override;
    double c0IntDivT_T(double T, std::uint8_t xLiqGas) override;
    double Energy_Antiderivative(double T, double V, std::uint8_t xLiqGas) override;
    double Entropy_Antiderivative(double T, double V, std::uint8_t xLiqGas) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double MuDewT(double T) override;
    double CondDewT(double T) override;
    double HBubT(double T, double VGuess) override;
    double SBubT(double T, double VGuess) override;

    // Specific internal energy, J/kg.
    double UTV(double T, double V, std::uint8_t xLiqGas);
    // Ideal-gas part of the enthalpy H at (T, V), J/kg.
    double Extract_ideal_gas_h(double T, double V, double H, std::uint8_t xLiqGas);

    double RGas;     // specific gas constant, J/(kg K)
    double TTriple;  // triple-point temperature, K
    double PTriple;  // triple-point pressure, Pa
    double VTriple;  // liquid specific volume at the triple point, m3/kg (NaN: not given)

private:
    // The evaluator of this member's forms and coefficient lists.
    TFittedMember Fitted();
};
