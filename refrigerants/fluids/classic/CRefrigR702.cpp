#include "CRefrigR702.h"

#include "CReynoldsFluid.h"

namespace {
namespace K = ReynoldsConstants;

constexpr const char* HydrogenGwpCitation =
    "Sand, M., Skeie, R. B., Sandstad, M. et al.: A multi-model assessment of the Global Warming Potential "
    "of "
    "hydrogen. Communications Earth & Environment 4, 203 (2023).";

// A1 ... A32, fitted by tools/classicfit/fit_reynolds.py to the hydrogen reference tables
// (R702/saturation.csv and single_phase.csv, 13.96 K to 500 K; see tests/data/fluids/PROVENANCE.md),
// with the fluid's own critical point, gas constant and gamma held fixed (only A is used):
//   fit_reynolds.py p4 TABLES/R702 32.938 1283800 0.03188775510204082 4124.299539 1.5 0.001008854772
//       energy tcut=ref dewweight=10 tmaxfit=16
// The vapour and supercritical densities of the tables are met within 0.8 %.
constexpr double FitA[32] = {
    1.0642832268e+01, 1.0010350749e+03, -1.1512243469e+04, 3.0091288528e+04, -2.9088870473e+05,
    3.9662224215e-01, -5.8639893582e+01, 4.5280947432e+03, -1.4425163741e+06, -1.4769772969e-03,
    2.3657324144e+00, -1.0672273243e+02, -4.6364661920e-03, -1.6046088883e-02, 8.6292242770e+00,
    4.1914577379e-04, -2.0930644378e-06, -1.8876101523e-03, 1.1801099617e-05, 1.4695239955e+06,
    -1.8790272108e+06, 1.3447129133e+03, 2.9211078694e+04, 4.1327251436e-01, 6.7151572753e-01,
    1.1774179092e-04, -4.2003884571e-03, 1.4150992146e-08, -1.5594749631e-07, 1.1521051234e-12,
    1.8546347193e-11, 3.7836164440e-11};
}  // namespace

TRefrigR702::TRefrigR702()
{
    StoreFluidRecords(50, K::R702_Critical, K::R702_Environment);
    FRefGwp = HydrogenGwpCitation;

    RGas = K::R702_R;
    Gamma = K::R702_Gamma;
    for (int i = 0; i < 32; ++i)
        A[i] = FitA[i];
    FHasEquation = true;
}

double TRefrigR702::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR702::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR702::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR702::c0Integral(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR702::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR702::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR702::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR702::CondBubT(double)
{
    return NotDefValue;
}
