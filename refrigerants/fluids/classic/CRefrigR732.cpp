#include "CRefrigR732.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py (p4) to the oxygen tables (R732/saturation.csv and
// single_phase.csv of the CoolProp 8.0.0 reference tables), with the fluid's own critical point, gas
// constant, alpha and gamma held fixed.
constexpr double FitA[32] = {
    -3.6112739015e-01, 3.1951619556e+01, -5.2413426073e+02, 1.7513120270e+04, -8.8640886162e+05,
    9.0320101952e-04, -6.9967418435e-01, 1.3198225719e+02, 1.5092806408e+04, -1.0738930558e-06,
    1.3009707394e-03, -1.6765198395e-01, -2.4673066306e-07, -2.6470501561e-07, -1.0838486537e-05,
    3.5032353457e-10, -1.0682636646e-13, 4.9966752103e-12, -1.2826417528e-15, -1.4729274082e+04,
    -8.3993916040e+05, -1.2017945742e-01, 4.9290168627e+02, -1.9921965530e-07, 7.4297886340e-06,
    -2.9954176124e-13, -2.3695819689e-09, -1.9584467700e-19, 2.9471197547e-17, -1.1805009225e-25,
    -3.2003452523e-23, 2.3136885778e-23};
constexpr double FitFS[9] = {
    -8.2917594656e+02, -3.0948328956e+01, -7.3332781445e-02, 1.0504947092e-03, 7.4851665791e-06,
    -7.9422230038e-08, 3.1228597716e-10, -4.7955518912e-13, 1.1855781478e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    6.7965525857e+02, 1.6123235116e+02, 7.6101263694e+02, -1.1882458051e+03, 6.8947565649e+02};
}  // namespace

TRefrigR732::TRefrigR732()
{
    StoreFluidRecords(43, K::R732_Critical, K::R732_Environment, K::R732_Diagram);

    StoreFittedEquation(K::R732_R, K::R732_Gamma, K::R732_Alpha, FitA, FitFS, FitDL);
    StoreIdealGas(K::R732_G, K::R732_Beta);
}

double TRefrigR732::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR732::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR732::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR732::CondBubT(double)
{
    return NotDefValue;
}
