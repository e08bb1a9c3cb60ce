#include "CRefrigR728.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py (p4) to the nitrogen tables (R728/saturation.csv and
// single_phase.csv of the CoolProp 8.0.0 reference tables), with the fluid's own critical point, gas
// constant, alpha and gamma held fixed.
constexpr double FitA[32] = {
    -6.2664360923e-01, 4.8599952809e+01, -7.2167491425e+02, 2.2565116028e+04, -9.7063062744e+05,
    1.6766498092e-03, -9.1352963296e-01, 1.0932745314e+02, -1.0937985414e+05, -3.3504525740e-06,
    2.9918910952e-03, -3.1020129222e-01, -7.4999383568e-07, -1.2521318437e-06, 2.7834190649e-04,
    2.7869194749e-09, -1.4759926564e-12, -3.2192114406e-10, 1.4462276630e-13, 1.1753232520e+05,
    -1.0567280188e+06, 7.2826473747e-01, 7.2039401678e+02, 2.4413874215e-06, -3.5535974730e-05,
    4.4352711644e-12, -6.5466576820e-09, 2.6099882017e-18, 2.8813781418e-16, 5.8238139084e-24,
    -1.7925670885e-22, 2.7544374558e-21};
constexpr double FitFS[9] = {
    -5.1569311291e+02, -8.4510056630e+01, -5.4989205533e-02, 2.7554529356e-03, 1.3772716115e-05,
    -2.1799747018e-07, 1.0920605641e-09, -2.0966680435e-12, 2.3088687789e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    4.7462919170e+02, 2.3305407667e+02, 1.8531635008e+02, -3.6514254191e+02, 2.6090672872e+02};
}  // namespace

TRefrigR728::TRefrigR728()
{
    StoreFluidRecords(42, K::R728_Critical, K::R728_Environment, K::R728_Diagram);

    StoreFittedEquation(K::R728_R, K::R728_Gamma, K::R728_Alpha, FitA, FitFS, FitDL);
    StoreIdealGas(K::R728_G, K::R728_Beta);
}

double TRefrigR728::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR728::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR728::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR728::CondBubT(double)
{
    return NotDefValue;
}
