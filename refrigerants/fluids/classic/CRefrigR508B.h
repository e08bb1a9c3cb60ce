// TRefrigR508B: the azeotrope R508B (R23/116) on the standard form of the Martin-Hou equations.
//
// Its equation-of-state constants are fitted to the R508B reference tables (a real mixture of R23
// and R116, critical point 284.5 K against its own 287.15 K): from 163.15 K to 282.5 K the vapour
// density keeps within 0.1 %. Its own saturation correlations are not fitted and depart from the
// tables: from 200 K to 270 K the pressures by up to 1.8 %, the liquid density by 4 % and the latent
// heat by 1.3 % (the bubble pressure 10 % at 164 K, the latent heat 19 % near 282 K). Together
// they meet the Clapeyron relation within 2 % from 184 K to 280 K and within 8.5 % from 163.15 K to
// 5 K below its critical temperature (measured, worst at 164 K).
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR508B : public TRefrigerantClassIdentity<TRefrigR508B, TMartinHou> {
public:
    TRefrigR508B();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double RT(double T) override;
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
    double HBubT(double T, double VGuess) override;
};
