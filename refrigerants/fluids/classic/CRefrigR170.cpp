#include "CRefrigR170.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py to the ethane reference tables (R170/saturation.csv,
// single_phase.csv and ideal_gas.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant, TP and gamma held fixed:
//   fit_reynolds.py p2 TABLES/R170 305.88 5010200 0.004595799 276.7735 200 1.293618e-05 energy
//       tcut=ref supmax=0.5 liqweight=0.3 dewweight=100 nbp=184.6 lawson=25 passes=3 alfasteps=3
//       suptol=0.05 dewshare=0.7 plainsat tlow=170 lattop=277 liqtmin=200 liqtmax=280 stolfac=4
//       ttop=295 liqtol=0.06 liqhtol=0.25
// The vapour pressure and the liquid density are the plain least-squares fit; the eleven constants
// of the equation of state are its minimax refit (the largest error of the checked quantities, each
// divided by its tolerance). The saturated liquid comes from the liquid-density equation and the
// latent heat from the vapour pressure's slope. Measured over the whole tables from 150 K to 303.3 K
// (2 K below their critical point): the superheated vapour's density is within 0.61 %, its enthalpy
// along the isotherms within 0.80 and from the first state within 0.80 times the tolerance
// (1 % + 200 J/kg), its entropy within 0.29 times (1 % + 0.5 J/(kg K)); the dew and bubble pressure
// within 0.5 % up to 302.5 K (0.70 % high at 303.3 K: the series has to end at the fluid's critical
// point, 0.56 K and 2.8 % above the tables'), the saturated-liquid density within 0.31 %, the dew
// density within 1 % up to 301.3 K (+3.2 % at 303.3 K); the latent heat within 1 % from 152 K to
// 277.4 K only (see RT). The normal boiling point is 0.02 K low. The eleven constants cannot follow
// the subcooled liquid as well while the vapour meets the tables: at the table's liquid states from
// 150 K to 275 K its density is within 8.5 % and its enthalpy from the saturated vapour within 20 %
// of the latent heat, at 300 K 24 % and 21 %.
// A0, B0, C0, D0, E0, a, b, c, d, Alfa.
constexpr TReynoldsP2Constants Fit = {
    4.1187719562e+02, 1.7716172154e-03, 3.3793029330e+07, 4.1910649944e+09, 2.3215038407e+11,
    4.9942558974e-02, 1.1137882930e-05, 7.6434614203e+04, 2.0089650029e+02, 1.1058386191e-08};
constexpr double FitFS[8] = {
    -5.9289637924e+00, 1.1045418353e-02, -1.0605925183e+00, -2.6768945092e+00,
    -1.9119046856e+01, 6.1246017657e+01, 1.7693315022e+02, -5.2328943870e+02};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    6.6095868756e+01, 1.6207911677e+03, -3.3746169551e+03, 3.5491644951e+03, -1.3677944915e+03};
constexpr double FitG[6] = {
    -7.8670035701e+04, 2.4943164797e+03, -1.2859582020e+01, 5.3506359211e-02,
    -7.5069414114e-05, 3.8630251715e-08};
}  // namespace

TRefrigR170::TRefrigR170()
{
    // The liquid root of its equation of state lies up to a fifth of the latent heat off the
    // tables (see above), so the subcooled liquid comes from the saturated liquid at every
    // temperature below the critical one: it meets the bubble line and rises with the temperature.
    FLiquidEos = false;
    StoreFluidRecords(40, K::R170_Critical, K::R170_Environment, K::R170_Diagram);

    StoreFittedP2Equation(K::R170_R, K::R170_Gamma, K::R170_TP, Fit, FitFS, FitDL);
    StoreIdealGas(FitG);
}

double TRefrigR170::PDewT(double T)
{
    if (!(T >= 150.0))
        return NotDefValue;
    return TReynoldsFluid<TReynoldsEquationPTV2>::PDewT(T);
}

double TRefrigR170::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR170::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR170::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR170::CondBubT(double)
{
    return NotDefValue;
}

// The vapour pressure's slope, which the series bends towards the fluid's own critical point, departs
// from the tables by more than 1 % above 277.4 K (up to +8 % at 302 K) and below 152 K (-1.6 % at
// 150 K): the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given there
// (tools/classicfit/fit_reynolds.py, the check of the fit).
double TRefrigR170::RT(double T)
{
    if (T > 277.4 || T < 152.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
