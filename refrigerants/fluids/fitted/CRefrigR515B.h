// TRefrigR515B: R515B (Trans-1,3,3,3-Tetrafluoropropene, 1,1,1,2,3,3,3-Heptafluoropropane) on fitted explicit
// equations. Internal number 63.
// Its saturation line, latent heat and volumes meet the Clapeyron relation within 2 % from 175 K
// to 356 K and within 5 % up to 5 K below its critical temperature (measured, worst at 377 K).
// Its viscosity and thermal conductivity are fitted to an approximate source: the
// components' own transport models combined by a simple mixing rule, not a transport
// model of the blend; the fits follow it within 10 % in the vapour and 20 % in the liquid.
#pragma once

#include "CFittedMember.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR515B : public TRefrigerantClassIdentity<TRefrigR515B> {
public:
    TRefrigR515B();

    static std::string ClassRNumber() { return "R515B"; }
    static std::string ClassFormula() { return "R1234ze(E)/227EA (91.1/8.9)"; }
    static std::string ClassChemicalName()
    {
        return "Trans-1,3,3,3-Tetrafluoropropene, 1,1,1,2,3,3,3-Heptafluoropropane";
    }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Synthetic, TCategories::Mixture, TCategories::Azeotropic,
                TCategories::CalcAsFit};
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
