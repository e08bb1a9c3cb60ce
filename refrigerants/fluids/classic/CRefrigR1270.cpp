#include "CRefrigR1270.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py (p3, with energy rows) to the propene tables (R1270/saturation.csv,
// single_phase.csv and ideal_gas.csv of the CoolProp 8.0.0 reference tables), with the fluid's own
// critical point, gas constant, Tp and gamma held fixed.
constexpr double FitA[19] = {
    6.6186374931e-01, -7.7425569405e+02, 2.0539897827e+05, -6.5317350785e+07, 3.6938658859e+09,
    3.6309921864e-04, -2.5389006578e-01, 1.5069631809e+02, 8.7397778762e-06, -2.9934697343e-03,
    -7.6078758947e-09, 1.6960456174e-06, 4.5386970346e-09, 1.6896388823e+05, -3.1682205112e+07,
    -4.5757754260e+09, -3.6119938907e+00, 1.8116431416e+03, -3.8953332935e+04};
constexpr double FitFS[8] = {
    -6.2462207031e+00, 6.8706931196e-01, -1.3111624004e+00, 5.7873356232e-01, -6.4564043069e-01,
    -8.7041051201e-01, 4.3083145623e+00, -4.2352834031e+00};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    2.6572795308e+02, 9.6894535358e+02, -1.8727568437e+03, 1.8882608014e+03, -6.3502681900e+02};
// G1 ... G5; the rest are 0.
constexpr double FitG[5] = {
    6.5866103352e+02, -2.2506525534e-01, 1.2294025506e-02, -1.4443805752e-05, 3.9825372562e-09};
}  // namespace

TRefrigR1270::TRefrigR1270()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidRecords(38, K::R1270_Critical, K::R1270_Environment, K::R1270_Diagram);

    StoreFittedEquation(K::R1270_R, K::R1270_Gamma, K::R1270_Tp, FitA, FitFS, FitDL);
    StoreIdealGas(FitG);
}

double TRefrigR1270::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1270::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1270::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1270::CondBubT(double)
{
    return NotDefValue;
}

// Near the critical point the fitted constants cannot follow the tables: from 360.0 K up the latent
// heat departs from them by more than 1 % (up to 1.35 % low at 361.6 K), so the latent heat, and with
// it the saturated-liquid enthalpy and entropy, are not given above 359.5 K.
double TRefrigR1270::RT(double T)
{
    if (T > 359.5)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
