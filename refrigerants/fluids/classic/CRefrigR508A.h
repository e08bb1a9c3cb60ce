// TRefrigR508A: the azeotrope R508A (R23/116) on the standard form of the Martin-Hou equations.
//
// Its equation-of-state constants are fitted to the R508A reference tables (a real mixture of R23
// and R116, critical point 283.6 K against its own 296.15 K): from 173.15 K to 281.6 K the vapour
// density keeps within 0.1 %. Its own saturation correlations are not fitted and depart from the
// tables: dew and bubble pressures by up to 11 % (9 % at 200 K), the liquid density by 9 % up to
// 270 K and the latent heat by up to 7.4 %. Together they meet the Clapeyron relation within 2 %
// from 185 K to 270 K and within 5.5 % from 173.15 K to 5 K below its own critical temperature
// (measured, worst at 174 K). Its equation of state has no saturated vapour lighter than the
// critical density above about 283 K: the dew-line states answer NotDefValue from there.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR508A : public TRefrigerantClassIdentity<TRefrigR508A, TMartinHou> {
public:
    TRefrigR508A();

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
    double TDewP(double P, double TGuess) override;
    double TBubP(double P, double TGuess) override;
};
