// TRefrigR406A: the blend R406A (R22/142b/600a) on the standard form of the Martin-Hou equations.
// Its equation-of-state constants are fitted to reference tables whose blend model uses estimated
// interaction parameters for the pairs R22/isobutane and isobutane/R142b (a linear mixing rule, no
// mixture data): the vapour properties are estimates, not of reference quality. Against those tables
// the vapour density keeps within 0.1 % from 183.15 K to 385.6 K. Its own saturation correlations
// are not fitted and depart from them: the dew pressure by up to 24 % at 184 K (6.6 % from 230 K),
// the liquid density and the latent heat by up to 11 % and 6.6 % up to 370 K (20 % and 26 % at
// 385 K).
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR406A : public TRefrigerantClassIdentity<TRefrigR406A, TMartinHou> {
public:
    TRefrigR406A();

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
    double HBubT(double T, double VGuess) override;
    double SBubT(double T, double VGuess) override;
    double TBubP(double P, double TGuess) override;
};
