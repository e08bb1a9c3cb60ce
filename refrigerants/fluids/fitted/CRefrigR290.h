// TRefrigR290: R290 (Propane) on fitted explicit equations.
// Internal number 7.
// Its dew pressure, on the given constants of its fit, departs from the reference tables below
// 215 K (5.5 % at 174 K, -2.3 % at 194 K): there the slope of its saturation line, its latent
// heat and its volumes meet the Clapeyron relation within 16 % only (measured, worst at 174 K);
// within 2 % from 206 K to 5 K below its critical temperature.
#pragma once

#include "CFittedMember.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR290 : public TRefrigerantClassIdentity<TRefrigR290> {
public:
    TRefrigR290();

    static std::string ClassRNumber() { return "R290"; }
    static std::string ClassFormula() { return "CH3CH2CH3"; }
    static std::string ClassChemicalName() { return "Propane"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Pure, TCategories::Natural, TCategories::CalcAsFit};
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
