/*
 * Computes R410B from an equation of state explicit in T and V, with separate fitted curves for
 * the saturated liquid and both saturation pressures. PTV, HTV and STV draw on the same EosRbk,
 * EosA, EosB and EosC, so these constants must change as one set to keep pressure, enthalpy and
 * entropy consistent. The caloric fits work in kJ while results leave in J, hence the factors of
 * 1000.
 */
#include "CRefrigR410B.h"

#include "CRefrigMartinHouKpa.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

using MartinHouKpa::DepartureSum;

TRefrigR410B::TRefrigR410B()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 22;
    FTCK = 344.18;
    FTMIN = 173.15;
    FTMax = 1273.15;
    FPCK = 4779500.0;
    FPMax = 4000000.0;
    FVCK = 0.002018204;
    FRMOL = 75.57;
    FHRef = 288.4621;  // kJ/kg
    FSRef = 0.8235;    // kJ/(kg K)
    FSupportLiq = false;
    FGWP = 2404;
    FGWP_20 = 4918;
    FChemicalType = TRefCompositionSet{TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;
    FRefTer = "DuPont SUVA 9100";
    FRefFys = "N/A";
    FRefGwp =
        "Mass-weighted. The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity "
        "Supplementary Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    TInitDiagramVals& ph = FInitDiagramVals;
    ph.PInitMin = 0.5;
    ph.PInitMax = 40;
    ph.TInitMax = 150;
    ph.TInitStep = 10;
    ph.TInitNumInt = 20;
    ph.SInitStep = 50;
    ph.HInitStep = 20;
    ph.HInitNumInt = 20;
    ph.HInitNul = 0;
    ph.NumIsochorInit = 12;
    ph.XDistInit = 0.1;
    ph.OnlySupHeatInit = false;

    TInitDiagramValsTs& ts = FInitDiagramValsTs;
    ts.PInitMax = 40;
    ts.TInitMin = -20;
    ts.TInitMax = 150;
    ts.TInitNumInt = 20;
    ts.VInitMinFac = 1;
    ts.HInitStep = 20;
    ts.SInitStep = 100;
    ts.SInitNumInt = 100;
    ts.SInitNul = 0;
    ts.NumIsochorInit = 2;
    ts.NumIsobarInit = 2;
    ts.XDistInit = 0.1;
    // The h-s diagram record stays all zero.
}

// The phase flag is ignored here and in HTV and STV: the volume passed in alone decides which
// state is computed.
double TRefrigR410B::PTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    return MartinHouKpa::Pressure(EosRbk, EosA, EosB, EosC, FTCK, T, V);
}

double TRefrigR410B::HTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double k = EosRbk[2];
    const double w = V - EosRbk[1];
    const double e = Exp(-k * T / FTCK);
    // PTV gives Pa; in kPa, p * V comes out in kJ/kg like the other terms: 1000 kPa at 0.03 m3/kg
    // adds 30.
    const double p = PTV(T, V, 1) / 1000.0;
    const double* g = Cp0;
    // Taking RIdeal off the leading heat-capacity term integrates at constant volume; p * V then
    // turns internal energy into enthalpy.
    const double h = (g[0] - RIdeal[0]) * T + p * V + g[1] * T * T / 2.0 + g[2] * std::pow(T, 3) / 3.0 +
                     g[3] * std::pow(T, 4) / 4.0 + DepartureSum(EosA, w) +
                     e * (1.0 + k * T / FTCK) * DepartureSum(EosC, w) + HRef();
    return 1000.0 * h + H0();
}

double TRefrigR410B::STV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double k = EosRbk[2];
    const double w = V - EosRbk[1];
    const double e = Exp(-k * T / FTCK);
    const double* g = Cp0;
    // The same constant-volume heat capacity, here divided by T before integrating. V must exceed
    // EosRbk[1], or Ln(w) has no real value.
    const double s = (g[0] - RIdeal[0]) * Ln(T) + RIdeal[0] * Ln(w) + g[1] * T + g[2] * T * T / 2.0 +
                     g[3] * std::pow(T, 3) / 3.0 - DepartureSum(EosB, w) +
                     (k / FTCK) * e * DepartureSum(EosC, w) + SRef();
    return 1000.0 * s + S0();
}

namespace {

double R410BSatPressure(const double (&a)[6], double Pc, double Tr, double x0)
{
    // Reduced distance below the critical temperature, shifted by x0: Tr = 0.8 with x0 = 0 would
    // give x = 0.2 and the powers 1, 0.2, 0.04 and so on.
    const double x = 1.0 - (Tr + x0);
    double sum = 0.0;
    double xp = 1.0;
    for (int i = 0; i <= 5; ++i) {
        sum += a[i] * xp;
        xp *= x;
    }
    return Pc * Exp(Divide(sum, Tr));
}

}  // namespace

double TRefrigR410B::PDewT(double T)
{
    return R410BSatPressure(PDew, FPCK, T / FTCK, PsatX[0]);
}

double TRefrigR410B::PBubT(double T)
{
    return R410BSatPressure(PBub, FPCK, T / FTCK, PsatX[0]);
}

double TRefrigR410B::DPDewDT(double /*T*/)
{
    return NotDefValue;
}

double TRefrigR410B::RT(double T)
{
    const double Pd = PDewT(T);
    // The liquid is taken at the bubble temperature of Pd, not at T, so the latent heat holds at
    // constant pressure and includes the temperature glide.
    return HTP(T, Pd, 1, -1) - HBubT(TBubP(Pd, -1), -1);
}

double TRefrigR410B::HBubT(double T, double /*VGuess*/)
{
    const double x = Power(1.0 - T / FTCK, 1.0 / 3.0);
    const double y = x - HLiqX[0];
    double h = 0.0;
    double yp = 1.0;
    for (int i = 0; i <= 5; ++i) {
        h += HLiq[i] * yp;
        yp *= y;
    }
    // HRef() is not added as in HTV, so the HLiq polynomial has to carry its own reference level.
    return 1000.0 * h + H0();
}

double TRefrigR410B::VBubT(double T)
{
    const double x = Power(1.0 - T / FTCK, 1.0 / 3.0);
    const double* v = VLiq;
    // The cubic term is subtracted, so VLiq[2] is stored with the opposite sign. At 301.1575 K, 1
    // - T / FTCK is 0.125 and x is 0.5; at FTCK x is 0 and the volume is FVCK.
    return Divide(FVCK, 1.0 + v[0] * x + v[1] * x * x - v[2] * x * x * x + v[3] * x * x * x * x);
}

double TRefrigR410B::MuBubT(double /*T*/)
{
    return NotDefValue;
}

double TRefrigR410B::CondBubT(double /*T*/)
{
    return NotDefValue;
}

double TRefrigR410B::MuGasTP(double /*T*/, double /*P*/)
{
    return NotDefValue;
}

double TRefrigR410B::CondGasTP(double /*T*/, double /*P*/)
{
    return NotDefValue;
}
