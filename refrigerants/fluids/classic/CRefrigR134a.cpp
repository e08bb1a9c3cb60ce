/*
 * Works out the pressure, enthalpy and entropy of the vapour from temperature and specific volume
 * with one shared set of equation-of-state constants, and the saturation and transport values from
 * separately fitted curves. HTV takes its pressure from PTV, and STV uses the same constants, so a
 * changed constant moves all three together. PDewT also feeds DPDewDT and both vapour transport
 * methods. The caloric sums run in kJ and are scaled by 1000 on return.
 */
#include "CRefrigR134a.h"

#include "CRefrigDiluteGasInterpolation.h"
#include "CRefrigMartinHouKpa.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

using MartinHouKpa::DepartureSum;

TRefrigR134a::TRefrigR134a()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 4;
    FTCK = 374.25;
    FTMIN = 169.85;
    FTMax = 1273.15;
    FPCK = 4067000.0;
    FPMax = 7500000.0;
    FVCK = 0.0019523;
    FRMOL = 102.03;
    // These two offsets set the zero level of enthalpy and entropy. They belong to the present
    // equation-of-state and Cp0 constants: a change there shifts the reference state unless the
    // offsets follow.
    FHRef = 209.0882461;  // kJ/kg
    FSRef = 1.0944129;    // kJ/(kg K)
    FSupportLiq = false;
    FGWP = 1530;
    FGWP_20 = 4140;
    FAtmLifetimeYr = 14;
    FChemicalType = TRefCompositionSet{TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;
    FRefTer =
        "Wilson, D.P., Basu, R.S.: Thermodynamic properties of a new stratospherically safe working fluid - "
        "refrigerant 134a. ASHRAE Transactions 94 (2), 1988";
    FRefFys = "Physical Property Data KLEA 134a SI Units, ICI November 1996";
    FRefGwp =
        "The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. "
        "In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    TInitDiagramVals& ph = FInitDiagramVals;
    ph.PInitMin = 0.5;
    ph.PInitMax = 50;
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
    ts.PInitMax = 50;
    ts.TInitMin = -40;
    ts.TInitMax = 140;
    ts.TInitNumInt = 20;
    ts.VInitMinFac = 1;
    ts.HInitStep = 20;
    ts.SInitStep = 100;
    ts.SInitNumInt = 100;
    ts.SInitNul = 0;
    ts.NumIsochorInit = 2;
    ts.NumIsobarInit = 2;
    ts.XDistInit = 0.1;

    TInitDiagramValsHs& hs = FInitDiagramValsHs;
    hs.HInitStep = 50;
    hs.HInitNumInt = 50;
    hs.PInitMax = 45;
    hs.PInitMin = 0.01;
    hs.TInitMax = 200;
    hs.TInitNumInt = 20;
    hs.VInitMinFac = 15;
    hs.SInitStep = 100;
    hs.SInitNumInt = 200;
    hs.SInitNul = 0;
    hs.NumIsochorInit = 2;
    hs.NumIsobarInit = 2;
    hs.XDistInit = 0.1;
    hs.XMaxInit = 90;
    hs.InitFocusSupHeat = true;
}

double TRefrigR134a::PTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    return MartinHouKpa::Pressure(EosRbk, EosA, EosB, EosC, FTCK, T, V);
}

double TRefrigR134a::HTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double R = EosRbk[0];
    const double k = EosRbk[2];
    // The series run in the volume less the co-volume, so V must stay above 0.0003455467 m3/kg.
    const double w = V - EosRbk[1];
    const double e = Exp(-k * T / FTCK);
    // PTV answers in Pa; in kPa the product p * V comes out in kJ/kg like the other terms.
    const double p = PTV(T, V, 1) / 1000.0;
    double ideal = Cp0[4] * Ln(T);
    double Ti = 1.0;  // T^i
    for (int i = 1; i <= 4; ++i) {
        Ti *= T;
        ideal += Cp0[i - 1] * Ti / i;
    }
    // The C terms of the pressure carry exp(-k T / Tc). Integrating T dP/dT - P over the volume
    // therefore leaves the extra factor 1 + k T / Tc, which the A terms lack.
    const double h = p * V - R * T + ideal + DepartureSum(EosA, w) +
                     e * (1.0 + k * T / FTCK) * DepartureSum(EosC, w) + HRef();
    return 1000.0 * h + H0();
}

double TRefrigR134a::STV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double R = EosRbk[0];
    const double k = EosRbk[2];
    const double w = V - EosRbk[1];
    const double e = Exp(-k * T / FTCK);
    // Integral of cp0 / T: the constant term of cp0 gives the logarithm and its 1 / T term gives
    // -a5 / T.
    double ideal = Cp0[0] * Ln(T) - Divide(Cp0[4], T);
    double Ti = 1.0;  // T^(i - 1)
    for (int i = 2; i <= 4; ++i) {
        Ti *= T;
        ideal += Cp0[i - 1] * Ti / (i - 1);
    }
    // Only the temperature derivative of the pressure enters the entropy, so the A terms drop out
    // and the C terms gain the factor k / Tc.
    const double s = ideal + R * Ln(Divide(w * SIdeal[0], SIdeal[1] * T)) - DepartureSum(EosB, w) +
                     (k / FTCK) * e * DepartureSum(EosC, w) + SRef();
    return 1000.0 * s + S0();
}

double TRefrigR134a::PDewT(double T)
{
    // The logarithm needs T below 374.8473 K, slightly above the critical temperature.
    const double* c = Psat;
    return 1000.0 *
           Exp(c[0] - Divide(c[1], T) - c[2] * T + c[3] * T * T + c[4] * (c[5] - T) / T * Ln(c[6] - T));
}

double TRefrigR134a::DPDewDT(double T)
{
    // The bracket has this short form only because c[5] and c[6] of Psat are equal. DPsat repeats
    // the Psat constants, with d[1] twice c[3], so both tables must change together.
    const double* d = DPsat;
    return PDewT(T) *
           (Divide(d[0], T * T) + d[1] * T - d[2] - (d[3] / T) * ((d[4] / T) * Ln(d[5] - T) + 1.0));
}

double TRefrigR134a::VBubT(double T)
{
    const double Tr = T / FTCK;
    // From just below the critical point upwards the critical volume is returned, which also keeps
    // the cube root from a negative argument. The constant term of the density, 512.216 kg/m3, is
    // 1 / FVCK.
    if (Tr > VLiqTr[0])
        return FVCK;
    const double x = Power(1.0 - Tr, 1.0 / 3.0);
    const double* r = RhoLiq;
    const double rho = r[0] + r[1] * x + r[2] * x * x - r[3] * x * x * x + r[4] * x * x * x * x;
    return Divide(1.0, rho);
}

double TRefrigR134a::MuBubT(double T)
{
    // The exponential is in mPa s: at 300 K the exponent is -1.640, giving 0.194 mPa s, or
    // 0.000194 Pa s.
    return Exp(-MuLiq[0] + Divide(MuLiq[1], T) - MuLiq[2] / (T * T)) / 1000.0;
}

double TRefrigR134a::MuGasTP(double T, double P)
{
    const double mu0 = (MuGas0[0] + MuGas0[1] * T) / 1000.0;
    // There is no dew pressure to interpolate towards from the critical temperature up, so the
    // dilute-gas value holds at every pressure.
    if (T >= FTCK)
        return mu0;
    const double Ps = PDewT(T);
    const double* s = MuGasSat;
    const double muS = (-s[0] + s[1] * T - s[2] * T * T + s[3] * T * T * T) / 1000.0;
    return DiluteGasInterpolation::Logarithmic(muS, mu0, Ps, P);
}

double TRefrigR134a::CondBubT(double T)
{
    const double x = Power(1.0 - T / FTCK, 1.0 / 3.0);
    return CondLiq[0] - CondLiq[1] * x + CondLiq[2] * x * x;
}

double TRefrigR134a::CondGasTP(double T, double P)
{
    const double lambda0 = CondGas0[0] * T - CondGas0[1];
    if (T >= FTCK)
        return lambda0;
    // Same scheme as MuGasTP, but the interpolation between dilute gas and saturated vapour is
    // linear instead of logarithmic.
    const double Ps = PDewT(T);
    const double* s = CondGasSat;
    const double lambdaS = -s[0] + s[1] * T - s[2] * T * T + s[3] * T * T * T;
    return DiluteGasInterpolation::Linear(lambdaS, lambda0, Ps, P);
}
