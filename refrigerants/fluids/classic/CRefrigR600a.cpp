#include "CRefrigR600a.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py to the isobutane reference tables (R600a/saturation.csv,
// single_phase.csv and ideal_gas.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant, TP and gamma held fixed:
//   fit_reynolds.py p2 TABLES/R600a 409.07 3684547 0.0051412 143.0797 300 8.208362e-06 energy
//       tcut=ref dewweight=30 supmax=0.5 liqweight=0.3 tlow=213.15 nbp=261.4 lawson=25 passes=3
//       alfasteps=3 ptol=0.0045 slopetol=0.005 suptol=0.05 ttop=398 lattop=398 dewshare=0.7
//       liqtol=0.07 liqtmin=250 liqtmax=375 stolfac=4 liqhtol=0.45
// (a minimax fit: each checked quantity divided by its tolerance, the largest made smallest).
// The saturated liquid comes from the liquid-density equation and the latent heat from the vapour
// pressure's slope. From 213.15 K to 399 K the tables are met within the tolerances of the fluid
// tests: dew pressure within 0.39 %, liquid density 0.17 %, latent heat 0.88 % (at 399 K), vapour
// density 0.94 % and enthalpy 0.97 times its tolerance (1 % + 200 J/kg), normal boiling point
// 0.02 K low. Above 399 K the latent heat is 1.0 % to 1.4 % low from 399.75 K to 403.5 K, within 1 %
// again to 404.9 K and 4.7 % high at 405.8 K (2 K below the tables' critical point; the dew density
// 3.5 % low there), and the vapour next to the dew line 1.6 % dense at 400 K and 2.1 % at 405 K (its
// enthalpy 0.96 and 1.9 times the tolerance off); the dew pressure stays within 0.41 %.
// The eleven constants cannot follow the vapour and the liquid at once: the equation of state gives
// up part of the liquid's enthalpy for the vapour. Its liquid root (the subcooled liquid) is off in
// density by at most 9 % at 225 K, 5.7 % at 250 K, 2.7 % at 275 K, 0.3 % at 300 K, 3.1 % at 325 K,
// 5.5 % at 350 K, 6.4 % at 375 K and 15 % at 400 K, and its enthalpy (from the saturated vapour of
// the same temperature) by 21 %, 8 %, 3 %, 11 %, 17 %, 22 %, 25 % and 32 % of the latent heat at
// those temperatures; from 205 K to 245 K the liquid root's enthalpy hardly changes with temperature
// (within 1.7 kJ/kg at 1.5 times the dew pressure of 215 K), so an inversion of a liquid state there
// (TVHP with the liquid flag) can end at another temperature. The saturated liquid's enthalpy
// (HBubT, from the latent heat) is the one to use for the liquid, and the liquid branch uses it.
// A0, B0, C0, D0, E0, a, b, c, d, Alfa.
constexpr TReynoldsP2Constants Fit = {
    -5.3016280941e+01, -9.6439142103e-04, 9.2799640795e+07, 1.9641250852e+10, 1.4412123790e+12,
    -3.4933537073e-01, 6.5755643180e-06, 1.1702296697e+05, 3.3069355183e+02, 6.4393171598e-09};
constexpr double FitFS[8] = {
    -6.3301431905e+00, -5.0793979931e-03, -1.6668670178e+00, -2.0809847500e-02,
    -1.1515891448e+01, -6.0014349852e+00, 7.0473927915e+01, 9.5573600501e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    4.0983828562e+02, 8.9666352364e+02, -2.5780128580e+03, 3.2137738571e+03, -1.3232586595e+03};
constexpr double FitG[6] = {
    -1.2742418082e+05, 2.7942393859e+03, -1.4146734271e+01, 5.9393536968e-02,
    -8.5187527632e-05, 4.4138130099e-08};
}  // namespace

TRefrigR600a::TRefrigR600a()
{
    // The liquid root of its equation of state lies up to a third of the latent heat below the
    // saturated liquid (see above), so the subcooled liquid comes from the saturated liquid at
    // every temperature below the critical one: it meets the bubble line and rises with the
    // temperature.
    FLiquidEos = false;
    StoreFluidRecords(9, K::R600a_Critical, K::R600a_Environment, K::R600a_Diagram);

    StoreFittedP2Equation(K::R600a_R, K::R600a_Gamma, K::R600a_TP, Fit, FitFS, FitDL);
    StoreIdealGas(FitG);
}

double TRefrigR600a::MuBubT(double T)
{
    if (T < 320.0)
        return Exp(Divide(801.1, T) - 4.50689) / 1000.0;
    return (1.45668 - (0.00984075 * T - 2.59535e-05 * T * T + 2.53367e-08 * T * T * T)) / 1000.0;
}

double TRefrigR600a::MuGasTP(double T, double P)
{
    const double Mu0 = Divide(Sqrt(T), Divide(490.637, T) - Divide(26977.0, T * T) + 0.942511) * 1e-06;
    if (T >= FTCK)
        return Mu0;
    const double MuS = (0.00135278 * T - 4.35798e-06 * T * T + 4.76981e-09 * T * T * T - 0.13451) * 0.001;
    return ReynoldsFluids::SatVapourLinear(Mu0, MuS, P, PDewT(T));
}

double TRefrigR600a::CondBubT(double T)
{
    if (T <= 350.0)
        return 0.21544 - (0.000401145 * T - 2.32906e-07 * T * T + 3.74087e-10 * T * T * T);
    return 9.55429 - (0.076224 * T - 0.00020526 * T * T + 1.85018e-07 * T * T * T);
}

double TRefrigR600a::CondGasTP(double T, double P)
{
    const double Lambda0 = Divide(
        Sqrt(T), 783.601 - (Divide(575705.0, T) - Divide(2.98347e8, T * T) + Divide(3.02838e10, T * T * T)));
    if (T >= FTCK)
        return Lambda0;
    const double F = (T - 273.15) * 1.8 + 32.0;
    const double LambdaS =
        F <= 215.0 ? (3.47492e-05 * F - 4.37063e-09 * F * F + 4.07925e-10 * F * F * F + 0.00695455) * 1.72958
                   : (0.129 - (0.00105 * F - 2.5e-06 * F * F)) * 1.72958;
    return ReynoldsFluids::SatVapourLinear(Lambda0, LambdaS, P, PDewT(T));
}

// Near the critical point the vapour pressure's slope cannot follow the tables together with the
// pressure (the fluid's own critical point lies 1.3 K above theirs): from 400 K up the Clapeyron
// latent heat departs from them by more than 1 % (-1.1 % at 400 K, -1.4 % at 402 K, +4.7 % at
// 405.8 K), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not
// given above 399.0 K (tools/classicfit/fit_reynolds.py, the check of the fit).
double TRefrigR600a::RT(double T)
{
    if (T > 399.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
