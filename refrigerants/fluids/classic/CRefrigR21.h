// TRefrigR21: dichlorofluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open are fitted to the R21 reference tables (saturation.csv,
// single_phase.csv, ideal_gas.csv; tests/data/fluids/PROVENANCE.md) from 200 K to 313.15 K only:
//     fit_martinhou.py R21 TABLES tmin=200 tmax=313.15 lawson=60 --write
// (the two-term equation of state refitted toward the smallest largest error of the checked
// quantities). Over that range, against the whole tables: dew and bubble pressure within 0.21 %,
// saturated-liquid density 0.06 %, latent heat 0.74 % (at 200 K), saturated-vapour density 0.42 %;
// along the superheated vapour's isotherms density within 0.41 %, enthalpy differences within 0.87
// and entropy differences within 0.25 times the tolerance (1 % + 200 J/kg, 1 % + 0.5 J/(kg K)).
// The two terms and the quadratic liquid density cannot follow the tables further: fitted up to
// 333 K the vapour's enthalpy misses them by 1.3 times that tolerance, up to 373 K 2.5 times, and
// above 313.15 K the vapour of this fit misses them by up to 6 times even below the dew pressure
// at 313.15 K. So it answers from 200 K to 313.15 K only (RangeLow, RangeHigh; TMIN and TMax stay the fluid's
// own), NotDefValue outside that range, and within it the single phase is the vapour only: the two terms have
// no liquid branch (see TMartinHouUKRanged). The tables have no transport for it: NotDefValue.
#pragma once

#include "CMartinHouUKRanged.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR21 : public TRefrigerantClassIdentity<TRefrigR21, TMartinHouUKRanged> {
public:
    TRefrigR21();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
