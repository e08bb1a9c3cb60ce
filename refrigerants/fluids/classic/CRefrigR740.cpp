#include "CRefrigR740.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py (p3) to the argon tables (R740/saturation.csv,
// single_phase.csv of the CoolProp 8.0.0 reference tables), with the fluid's own
// critical point, gas constant, Tp and gamma held fixed.
constexpr double FitA[19] = {
    2.4457456035e-01, -1.1181740456e+02, 7.5252802959e+03, -1.2092400434e+06, 3.8528724268e+07,
    2.4909564029e-05, 3.9515927951e-02, 1.0112572531e+00, 2.8586106277e-07, -8.3868216230e-05,
    -7.8086549114e-11, 3.0275854935e-08, 1.7121086159e-11, -1.1384641702e+03, 4.4700802943e+05,
    -4.2561183721e+07, -2.4802742933e-03, 2.8712851938e-01, 7.2580681205e+01};
constexpr double FitFS[8] = {
    -5.3447665417e+00, -2.3339245107e-01, -9.3603872719e-01, 3.3529801649e-01, -1.9990760754e+00,
    -1.9092467921e+00, 2.3934698024e+01, -4.4201926104e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    1.0543715090e+03, -7.1307750122e+02, 2.6376177407e+03, -2.9819915558e+03, 1.3680336772e+03};
}  // namespace

TRefrigR740::TRefrigR740()
{
    StoreFluidRecords(41, K::R740_Critical, K::R740_Environment, K::R740_Diagram);

    StoreFittedEquation(K::R740_R, K::R740_Gamma, K::R740_Tp, FitA, FitFS, FitDL);
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = true;
    FHasIdealGas = true;  // the constant cv0 of c0Integral
}

double TRefrigR740::c0Integral(double T, std::uint8_t Mode)
{
    if (Mode == 1)
        return K::R740_Cv * (T - FTRef);
    return K::R740_Cv * Ln(Divide(T, FTRef));
}

double TRefrigR740::c0HeatCapacity(double)
{
    return K::R740_Cv;
}

double TRefrigR740::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR740::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR740::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR740::CondBubT(double)
{
    return NotDefValue;
}
