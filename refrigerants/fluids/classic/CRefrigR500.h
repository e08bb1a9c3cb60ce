// TRefrigR500: the azeotrope R500 (R12/152a) on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets) are fitted to the R500 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py), which compute it as a real mixture of R12 and R152a: its bubble
// and dew lines part below about 250 K. From 245 K to 372.6 K (2 K below the tables' critical point)
// the fluid meets them within 0.5 % in dew and bubble pressure and saturated-liquid density and
// 0.3 % in vapour density, and the latent heat within 0.9 % up to 366 K (not given above, see RT).
// Below 245 K it follows the dew line (within 0.45 % down to 150 K), not the blend's bubble line
// (3.6 % off at 214 K, so the latent heat is 2.7 % off there). Its own critical temperature lies 4 K
// above the tables'; from 376.9 K the liquid volume is the critical volume. Reference: IIR. No
// transport (the tables have none for this blend).
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR500 : public TRefrigerantClassIdentity<TRefrigR500, TMartinHouUK> {
public:
    TRefrigR500();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // Latent heat: the base's Clapeyron form, NotDefValue above the temperature to which the
    // fitted constants reach the accuracy of the reference tables (1 %).
    double RT(double T) override;
};
