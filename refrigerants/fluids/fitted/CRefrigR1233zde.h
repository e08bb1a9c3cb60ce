// TRefrigR1233zde: R1233zd(E) (Trans-1-chloro-3,3,3-trifluoropropene) on fitted explicit equations.
// Internal number 59.
// Its saturation line, latent heat and volumes meet the Clapeyron relation within 2 % up to
// 420 K and within 4.5 % up to 5 K below its critical temperature (measured, worst at 432 K,
// where its vapour volume departs from the reference tables by 3 %).
// Viscosity and thermal conductivity are not defined (NotDefValue):
// the source of its fitted correlations has no transport model for this fluid.
#pragma once

#include "CFittedMember.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR1233zde : public TRefrigerantClassIdentity<TRefrigR1233zde> {
public:
    TRefrigR1233zde();

    static std::string ClassRNumber() { return "R1233zd(E)"; }
    static TRefrigNameAliases ClassRNumberAliases() { return {"R1233zdE", "R1233ZD(E)", "R1233zd"}; }
    static std::string ClassFormula() { return "(E)-CF3CH=CHCl"; }
    static std::string ClassChemicalName() { return "Trans-1-chloro-3,3,3-trifluoropropene"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Pure, TCategories::Synthetic, TCategories::CalcAsFit};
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
