/*
 * Computes pressure, enthalpy and entropy from a short virial-like series in the molar volume, and
 * the saturated-liquid and vapour-pressure values from explicit curves. Callers pass and receive
 * mass-based SI values, so each equation-of-state method first multiplies V by the molar mass, and
 * HTV and STV divide by it at the end. HTV depends on PTV for its p v term, and DPDewDT is the
 * analytic slope of PDewT.
 */
#include "CRefrigR152a.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

TRefrigR152a::TRefrigR152a()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 10;
    FTCK = 386.65;
    FTMIN = 154.56;
    FTMax = 1273.15;
    FPCK = 4495000.0;
    FPMax = 3400000.0;
    FVCK = 0.0027397;
    FRMOL = 66.05;
    // Molar offsets: they are added inside the sums of HTV and STV, before the division by FRMOL.
    FHRef = 22684.9059154;  // kJ/kmol
    FSRef = 51.3594851;     // kJ/(kmol K)
    FSupportLiq = false;
    FGWP = 164;
    FGWP_20 = 591;
    FAtmLifetimeYr = 1.6;
    FChemicalType = TRefCompositionSet{TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A2;
    FRefTer = "ASHRAE Thermodynamic properties of Refrigerants 1986";
    FRefFys = "Thermophysical Properties of Refrigerants. ASHRAE 1976.";
    FRefGwp =
        "The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. "
        "In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    TInitDiagramVals& ph = FInitDiagramVals;
    ph.PInitMin = 0.5;
    ph.PInitMax = 30;
    ph.TInitMax = 200;
    ph.TInitStep = 10;
    ph.TInitNumInt = 20;
    ph.SInitStep = 100;
    ph.HInitStep = 25;
    ph.HInitNumInt = 25;
    ph.HInitNul = 0;
    ph.NumIsochorInit = 12;
    ph.XDistInit = 0.1;
    ph.OnlySupHeatInit = false;

    TInitDiagramValsTs& ts = FInitDiagramValsTs;
    ts.PInitMax = 30;
    ts.TInitMin = -40;
    ts.TInitMax = 200;
    ts.TInitNumInt = 20;
    ts.VInitMinFac = 1;
    ts.HInitStep = 20;
    ts.SInitStep = 200;
    ts.SInitNumInt = 200;
    ts.SInitNul = 0;
    ts.NumIsochorInit = 2;
    ts.NumIsobarInit = 2;
    ts.XDistInit = 0.1;
    // The h-s diagram record stays all zero.
}

double TRefrigR152a::PTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    try {
        const double v = V * FRMOL;  // m3/kmol
        // The C coefficients stand here without a temperature factor, so they act just like A; HTV
        // accordingly treats both alike.
        const double p = Divide(EosR[0] * T, v) + Divide(EosA[0] + EosB[0] * T + EosC[0], v * v) +
                         Divide(EosA[1] + EosB[1] * T + EosC[1], v * v * v);
        return CheckFinite(1e6 * p, "R152a pressure");
    } catch (const EMathError&) {
        return NotDefValue;
    }
}

double TRefrigR152a::HTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double v = V * FRMOL;
    const double* c = Cv0;
    // Integral of cv0 over T, an internal energy; the p v term below turns it into an enthalpy.
    const double u0 = c[0] * T * T / 2.0 + c[1] * std::pow(T, 3) / 3.0 + c[2] * std::pow(T, 4) / 4.0 +
                      c[3] * std::pow(T, 5) / 5.0;
    const double pv = PTV(T, V, 1) / 1e6 * 1000.0 * v;  // kJ/kmol
    // Sums over i = 2..5; the coefficients of i = 4 and 5 are zero.
    double residual = 0.0;
    // Each A / v^i term of the pressure integrates to A / ((i - 1) v^(i - 1)); the factor 1000
    // turns MPa m3 into kJ.
    for (int i = 2; i <= 3; ++i)
        residual += 1000.0 * Divide(EosA[i - 2], (i - 1) * std::pow(v, i - 1)) +
                    1000.0 * Divide(EosC[i - 2], (i - 1) * std::pow(v, i - 1));
    return 1000.0 * (u0 + pv + residual + HRef()) / FRMOL + H0();
}

double TRefrigR152a::STV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double v = V * FRMOL;
    const double* c = Cv0;
    const double s0 =
        c[0] * T + c[1] * T * T / 2.0 + c[2] * std::pow(T, 3) / 3.0 + c[3] * std::pow(T, 4) / 4.0;
    double residual = 0.0;
    for (int i = 2; i <= 3; ++i)
        residual -= 1000.0 * Divide(EosB[i - 2], (i - 1) * std::pow(v, i - 1));
    // The ideal part starts from cv0, so the volume enters as R ln(v), with R in kJ/(kmol K), the
    // second element of EosR.
    return 1000.0 * (s0 + EosR[1] * Ln(v) + residual + SRef()) / FRMOL + S0();
}

double TRefrigR152a::PDewT(double T)
{
    // At 248.15 K the exponent is 3.6034 - 4.5978 = -0.9944, which gives 0.1013 MPa.
    return 1e6 * Power(10.0, Psat[0] - Divide(Psat[1], T));
}

double TRefrigR152a::DPDewDT(double T)
{
    // The factor ln(10) comes from differentiating a power of ten.
    return PDewT(T) * std::log(10.0) * Divide(Psat[1], T * T);
}

double TRefrigR152a::VBubT(double T)
{
    if (T > VLiqTMax[0])
        return NotDefValue;
    const double y = 1.0 - T / FTCK;
    // This negative power grows without limit towards the critical temperature, and the density
    // series raises it up to the tenth power.
    const double x1 = Power(y, -1.0 / 3.0);
    const double x2 = Power(y, 1.0 / 3.0);
    const double* r = RhoLiq;
    const double rhoR = r[0] * x1 - r[1] * std::pow(x1, 6) + r[2] * std::pow(x1, 8) - r[3] * std::pow(x1, 9) +
                        r[4] * std::pow(x1, 10) + r[5] * x2 + r[6] * std::pow(x2, 12) -
                        r[7] * std::pow(x2, 13);
    // The series gives density relative to the critical one, so the critical volume per kg is
    // divided by it. At 300 K, y is 0.224 and rhoR about 2.45, giving 0.00112 m3/kg.
    return Divide(VcMolar[0] / FRMOL, rhoR);
}

double TRefrigR152a::MuBubT(double T)
{
    return Exp(Divide(MuLiq[0], T) - MuLiq[1]) / 1000.0;
}

double TRefrigR152a::CondBubT(double T)
{
    // Linear in degC: 0.1165 W/(m K) at 0 degC, about 0.1041 at 25 degC.
    return CondLiq[0] - CondLiq[1] * (T - 273.15);
}

double TRefrigR152a::MuGasTP(double /*T*/, double /*P*/)
{
    return NotDefValue;
}

double TRefrigR152a::CondGasTP(double /*T*/, double /*P*/)
{
    return NotDefValue;
}
