// TRefrigR113: trichlorotrifluoroethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open are fitted to the R113 reference tables (saturation.csv,
// single_phase.csv, ideal_gas.csv; tests/data/fluids/PROVENANCE.md) from 238.15 K to 388.15 K only:
//     fit_martinhou.py R113 TABLES tmin=238.15 tmax=388.15 lawson=60 --write
// (the two-term equation of state refitted toward the smallest largest error of the checked
// quantities). Over that range, against the whole tables: dew and bubble pressure within 0.04 %,
// saturated-liquid density 0.18 %, latent heat 0.53 %, saturated-vapour density 0.47 %; along the
// superheated vapour's isotherms density within 0.45 %, enthalpy differences within 0.93 and entropy
// differences within 0.39 times the tolerance (1 % + 200 J/kg, 1 % + 0.5 J/(kg K)). The two terms
// and the quadratic liquid density cannot follow the tables further: fitted up to 413 K the vapour's
// enthalpy misses them by 1.3 times that tolerance, up to 433 K 1.7 times (and the liquid density
// by 0.8 %), and above 388.15 K the vapour of this fit misses them by up to 4.3 times even below the
// dew pressure at 388.15 K. So it answers from 238.15 K to 388.15 K only (RangeLow, RangeHigh; TMIN and TMax
// stay the fluid's own), NotDefValue outside that range, and within it the single phase is the vapour only:
// the two terms have no liquid branch (see TMartinHouUKRanged). The tables have no transport for it:
// NotDefValue.
#pragma once

#include "CMartinHouUKRanged.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR113 : public TRefrigerantClassIdentity<TRefrigR113, TMartinHouUKRanged> {
public:
    TRefrigR113();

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
