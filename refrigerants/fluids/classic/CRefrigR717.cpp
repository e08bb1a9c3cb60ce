/*
 * Computes the properties of ammonia from closed formulas, the equation of state in the reduced
 * variables tau = T / Tc and delta = Vc / V. PTV is the base: HTV and STV use integrals of its
 * terms and StateDerivativesTV differentiates them, so a change to one equation has to be carried
 * into the others. The saturation curve, liquid volume and transport properties are separate fits.
 * The gas transport methods take the saturation pressure from PDewT, which works below Tc, and
 * therefore return their dilute-gas value from Tc upward before calling it.
 */
#include "CRefrigR717.h"

#include "CRefrigDiluteGasInterpolation.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

// (1 - tau)^e as exp(e ln(1 - tau)): fails at and above the critical temperature.
double R717RootPower(double oneMinusTau, double e)
{
    // A base of zero or less has no logarithm, so callers must keep T below FTCK. With T = 0.9 Tc
    // and e = 1.5 the result is 0.1^1.5 = 0.0316.
    return Exp(e * Ln(oneMinusTau));
}

// F(delta) of the energy and entropy equations.
double R717F(double delta)
{
    // This is g times the integral of delta (1 + g delta^2) exp(-g delta^2) from 0 to delta, which
    // is why the callers divide by EosGamma[0]. It is 0 at delta = 0. The closed form needs the
    // same g in the factor and in the exponent, so the two entries of EosGamma, both 1.1, must
    // stay equal.
    const double g = TRefrigR717::EosGamma[0];
    const double d2 = delta * delta;
    return 1.0 - Exp(-g * d2) * (1.0 + g * d2 / 2.0);
}

}  // namespace

TRefrigR717::TRefrigR717()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 5;
    // The fitted coefficients belong to these critical constants: EosZcInv matches R Tc / (Pc Vc),
    // about 488.2 * 405.5 / (11353000 * 0.0042735) = 4.080, and VLiqLine repeats 405.5. Changing
    // one alone upsets the ideal-gas limit of PTV or the liquid-volume line.
    FTCK = 405.5;
    FTMIN = 195.49;
    FTMax = 1273.15;
    FPCK = 11353000.0;
    FPMax = 20000000.0;
    FVCK = 0.0042735;
    FRMOL = 17.032;
    // Both reference values are in kJ because HTV and STV add them before the factor 1000 that
    // converts the sums to J.
    FHRef = 971.0311397;  // kJ/kg
    FSRef = -1.5610734;   // kJ/(kg K)
    FSupportLiq = false;
    FGWP = 0.0;
    FGWP_20 = 0.0;
    FAtmLifetimeYr = 0.001;
    FChemicalType = TRefCompositionSet{};
    FSafetyLevel = TRefSafety::B2L;
    FRefTer = "Thermodynamic properties of ammonia: equation of state (engineering-journal supplement, 1978)";
    FRefFys = "Thermophysical properties of Refrigerants. ASHRAE 1976";
    FRefGwp = "Unavailable, very short lifetime. Need to consider indirect effects.";

    // The property methods below do not read the three blocks of diagram settings.
    TInitDiagramVals& ph = FInitDiagramVals;
    ph.PInitMin = 0.5;
    ph.PInitMax = 200;
    ph.TInitMax = 200;
    ph.TInitStep = 10;
    ph.TInitNumInt = 20;
    ph.SInitStep = 250;
    ph.HInitStep = 100;
    ph.HInitNumInt = 100;
    ph.HInitNul = 0;
    ph.NumIsochorInit = 12;
    ph.XDistInit = 0.1;
    ph.OnlySupHeatInit = false;

    TInitDiagramValsTs& ts = FInitDiagramValsTs;
    ts.PInitMax = 200;
    ts.TInitMin = -40;
    ts.TInitMax = 200;
    ts.TInitNumInt = 20;
    ts.VInitMinFac = 1;
    ts.HInitStep = 100;
    ts.SInitStep = 500;
    ts.SInitNumInt = 500;
    ts.SInitNul = 0;
    ts.NumIsochorInit = 2;
    ts.NumIsobarInit = 2;
    ts.XDistInit = 0.1;

    TInitDiagramValsHs& hs = FInitDiagramValsHs;
    hs.HInitStep = 50;
    hs.HInitNumInt = 100;
    hs.PInitMax = 200;
    hs.PInitMin = 0.1;
    hs.TInitMax = 250;
    hs.TInitNumInt = 25;
    hs.VInitMinFac = 15;
    hs.SInitStep = 100;
    hs.SInitNumInt = 500;
    hs.SInitNul = 0;
    hs.NumIsochorInit = 2;
    hs.NumIsobarInit = 2;
    hs.XDistInit = 0.1;
    hs.XMaxInit = 90;
    hs.InitFocusSupHeat = true;
}

double TRefrigR717::CondSatTopK()
{
    // The top branch 1.72958 (s0 - s1 t + k t^2) must equal the middle branch
    // at its upper end t = 240; k follows from that join condition. The
    // resulting branch rises towards the critical point (t about 272 at Tc).
    const double t = CondSatMid[4];
    // At t = 240 the middle branch gives 0.044357, so k = (0.044357 - 2.3434 + 4.6032) / 57600,
    // about 4.0003e-05. The factor 1.72958 is left out on both sides, so the join needs both
    // branches scaled by the same CondSatMid[0].
    const double mid = CondSatMid[1] - CondSatMid[2] * t + CondSatMid[3] * t * t;
    return (mid - CondSatTop[0] + CondSatTop[1] * t) / (t * t);
}

double TRefrigR717::PDewT(double T)
{
    const double tau = T / FTCK;
    const double c15 = R717RootPower(1.0 - tau, 1.5);
    // As tau approaches 1 the five polynomial terms add up to 0.000001 and the root term goes to
    // zero, so the curve ends at FPCK.
    return FPCK * Exp(PsatC[0] - PsatC[1] * tau - PsatC[2] / tau + PsatC[3] * tau * tau -
                      PsatC[4] * tau * tau * tau + PsatC[5] * c15 / tau);
}

double TRefrigR717::DPDewDT(double T)
{
    const double tau = T / FTCK;
    const double c15 = R717RootPower(1.0 - tau, 1.5);
    // Derivative of PDewT's exponent by tau. The factors 2 and 3 are already in the table (2 *
    // 9.114107 = 18.228214, 3 * 2.152941 = 6.458823), so DPsatC must change together with PsatC.
    const double bracket = -DPsatC[0] + DPsatC[1] / (tau * tau) + DPsatC[2] * tau - DPsatC[3] * tau * tau +
                           DPsatC[4] * (-1.5 * Sqrt(1.0 - tau) * tau - c15) / (tau * tau);
    return PDewT(T) * bracket / FTCK;
}

double TRefrigR717::VBubT(double T)
{
    const double below = FTCK - T;
    if (below >= VLiqBand[0]) {
        const double y = 1.0 - T / FTCK;
        // Each term y^(i/3) as R717RootPower takes it, exp((i/3) ln y), with
        // the one logarithm.
        const double lnY = Ln(y);
        double sum = 0.0;
        for (int i = 1; i <= 5; ++i)
            sum += VLiqC[i - 1] * Exp(i / 3.0 * lnY);
        return Divide(FVCK, 1.0 + sum);
    }
    // Above Tc the difference is negative and ends here too, so Ln is not reached with a negative
    // argument.
    if (below < VLiqBand[1])
        return FVCK;
    // A straight line in l/kg from the correlation's value (3.6555 l/kg) at
    // Tc - 0.35 K up to Vc at Tc. The line is anchored at its lower end, so it
    // continues the correlation without a step.
    const double tStart = VLiqLine[2] - VLiqLine[1];
    // The slope is (4.2735 - 3.6555) / 0.35 = 1.766 l/kg per K, starting at 405.15 K. At 405.3 K
    // this gives 3.9204 l/kg, returned as 0.0039204 m3/kg.
    return ((FVCK * 1000.0 - VLiqLine[0]) / VLiqLine[1] * (T - tStart) + VLiqLine[3]) / 1000.0;
}

double TRefrigR717::PTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double tau = T / FTCK;
    const double delta = Divide(FVCK, V);
    const double t2 = tau * tau;
    const double t4 = t2 * t2;
    const double d2 = delta * delta;
    const double d3 = d2 * delta;
    const double d6 = d3 * d3;
    const double g = EosGamma[0];
    // Pressure divided by Pc. The first term is the ideal gas; the others carry higher powers of
    // delta and fade as V grows. The phase flag has no influence.
    const double p =
        EosZcInv[0] * tau * delta + (EosB[0] + EosB[1] * tau + EosB[2] / t2 + EosB[3] / t4) * d2 +
        (EosC[0] + EosC[1] * tau + EosC[2] / t2) * d3 +
        (EosD[0] / t2 + EosD[1] / t4) * d3 * (1.0 + g * d2) * Exp(-EosGamma[1] * d2) + EosE[0] * d6;
    return FPCK * p;
}

double TRefrigR717::HTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double R = (RefrigGasConstant / FRMOL) / 1000.0;  // kJ/(kg K)
    const double tau = T / FTCK;
    const double delta = Divide(FVCK, V);
    const double t2 = tau * tau;
    const double t4 = t2 * t2;
    const double zi = EosZcInv[0];
    const double p = PTV(T, V, 1) / FPCK;
    // Each term is its share of p - tau dp/dtau, divided by delta^2 and integrated over delta. A
    // term in 1 / tau^2 gets the factor 1 + 2 = 3, one in 1 / tau^4 gets 5, and the terms linear
    // in tau (EosB[1], EosC[1]) cancel.
    const double residual = (EosB[0] + 3.0 * EosB[2] / t2 + 5.0 * EosB[3] / t4) * delta +
                            (EosC[0] + 3.0 * EosC[2] / t2) * delta * delta / 2.0 +
                            (3.0 * EosD[0] / t2 + 5.0 * EosD[1] / t4) * R717F(delta) / EosGamma[0] +
                            (EosE[0] / 5.0) * (delta * delta) * (delta * delta) * delta;
    // Integrating cp0 - R gives the ideal-gas internal energy; R Tc p / (zi delta) is P V, which
    // turns the energy into an enthalpy.
    const double h = (Cp0[0] - R) * T + (Cp0[1] / 2.0) * T * T + (Cp0[2] / 3.0) * T * T * T +
                     R * FTCK * (Divide(p, zi * delta) + residual / zi) + HRef();
    // H0() is added after the conversion, so it has to be in J/kg.
    return 1000.0 * h + H0();
}

double TRefrigR717::STV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double R = (RefrigGasConstant / FRMOL) / 1000.0;  // kJ/(kg K)
    const double tau = T / FTCK;
    const double delta = Divide(FVCK, V);
    const double t3 = tau * tau * tau;
    const double t5 = t3 * tau * tau;
    // Entropy takes -dp/dtau of each term: parts without tau (EosB[0], EosC[0], EosE) drop out and
    // the linear ones enter with a minus sign.
    const double residual = (2.0 * EosB[2] / t3 + 4.0 * EosB[3] / t5 - EosB[1]) * delta +
                            (2.0 * EosC[2] / t3 - EosC[1]) * delta * delta / 2.0 +
                            2.0 * (EosD[0] / t3 + 2.0 * EosD[1] / t5) * R717F(delta) / EosGamma[0];
    const double s = R * (((Cp0[0] - R) / R) * Ln(T) + (Cp0[1] / R) * T + (Cp0[2] / (2.0 * R)) * T * T +
                          Ln(V) + residual / EosZcInv[0]) +
                     SRef();
    return 1000.0 * s + S0();
}

// The pressure's derivatives in closed form; those of the enthalpy and the
// entropy through the heat capacity at constant volume of the same terms.
bool TRefrigR717::StateDerivativesTV(double T, double V, bool Entropy, double& P, double& PT, double& PV,
                                     double& Y, double& YT, double& YV)
{
    const double tau = T / FTCK;
    const double delta = Divide(FVCK, V);
    const double t2 = tau * tau, t3 = t2 * tau, t4 = t2 * t2, t5 = t4 * tau;
    const double d2 = delta * delta, d3 = d2 * delta;
    const double g = EosGamma[0], e = Exp(-EosGamma[1] * d2);
    const double b = EosB[0] + EosB[1] * tau + EosB[2] / t2 + EosB[3] / t4;
    const double c = EosC[0] + EosC[1] * tau + EosC[2] / t2;
    const double d = EosD[0] / t2 + EosD[1] / t4;
    const double w = d3 * (1.0 + g * d2) * e;  // the exponential term's density factor
    // the reduced pressure's derivatives by tau and delta
    const double pTau = EosZcInv[0] * delta + (EosB[1] - 2.0 * EosB[2] / t3 - 4.0 * EosB[3] / t5) * d2 +
                        (EosC[1] - 2.0 * EosC[2] / t3) * d3 + (-2.0 * EosD[0] / t3 - 4.0 * EosD[1] / t5) * w;
    const double dw = (3.0 * d2 * (1.0 + g * d2) + 2.0 * g * d3 * delta - 2.0 * EosGamma[1] * delta * d3 * (1.0 + g * d2)) * e;
    const double pDelta = EosZcInv[0] * tau + 2.0 * b * delta + 3.0 * c * d2 + d * dw + 6.0 * EosE[0] * d3 * d2;
    P = PTV(T, V, 1);
    PT = FPCK * pTau / FTCK;
    // The minus sign and delta / V come from d(delta)/dV = -delta / V.
    PV = -FPCK * pDelta * delta / V;
    // cv = cv0 + R / zc^-1 d(residual)/d(tau), kJ/(kg K)
    const double R = (RefrigGasConstant / FRMOL) / 1000.0;
    // Derivative by tau of the residual in HTV: 3 / tau^2 becomes -6 / tau^3 and 5 / tau^4 becomes
    // -20 / tau^5. The EosE term has no tau and drops out.
    const double dResidual = (-6.0 * EosB[2] / t3 - 20.0 * EosB[3] / t5) * delta - 3.0 * EosC[2] / t3 * d2 +
                             (-6.0 * EosD[0] / t3 - 20.0 * EosD[1] / t5) * R717F(delta) / EosGamma[0];
    const double Cv = 1000.0 * ((Cp0[0] - R) + Cp0[1] * T + Cp0[2] * T * T + R * dResidual / EosZcInv[0]);
    if (Entropy) {
        Y = STV(T, V, 1);
        YT = Divide(Cv, T);
        // Maxwell relation: ds/dV at constant T equals dP/dT at constant V.
        YV = PT;
    } else {
        Y = HTV(T, V, 1);
        YT = Cv + V * PT;
        // From h = u + P V with du/dV = T dP/dT - P; the two P terms cancel.
        YV = T * PT + V * PV;
    }
    return true;
}

double TRefrigR717::MuBubT(double T)
{
    // At 300 K the exponent is 8.7147 - 2.7032 - 7.9732 = -1.9617, which gives 1.406e-04 Pa s.
    return Exp(Divide(MuLiqC[0], T) - MuLiqC[1] / (T * T) - MuLiqC[2]) / 1000.0;
}

double TRefrigR717::CondBubT(double T)
{
    return CondLiqC[0] - CondLiqC[1] * T;
}

double TRefrigR717::MuGasTP(double T, double P)
{
    const double X = T <= MuGasLow[4] ? Divide(MuGasLow[0], T) - MuGasLow[1] / (T * T) +
                                            MuGasLow[2] / (T * T * T) + MuGasLow[3]
                                      : Divide(MuGasHigh[0], T) - MuGasHigh[1] / (T * T) + MuGasHigh[2];
    // At 300 K X is 1.6872, so mu0 = 1e-6 * 17.3205 / 1.6872 = 1.027e-05 Pa s.
    const double mu0 = 1e-6 * Divide(Sqrt(T), X);
    if (T >= FTCK)
        return mu0;
    const double Ps = PDewT(T);
    const double muS =
        T <= MuSatLow[4]
            ? 0.001 * (MuSatLow[0] * T - MuSatLow[1] * T * T + MuSatLow[2] * T * T * T - MuSatLow[3])
            : 0.001 * (MuSatHigh[0] * T - MuSatHigh[1] * T * T + MuSatHigh[2] * T * T * T - MuSatHigh[3]);
    return DiluteGasInterpolation::Linear(muS, mu0, Ps, P);
}

double TRefrigR717::CondGasTP(double T, double P)
{
    const double den = T < CondGasLow[4] ? Divide(CondGasLow[0], T) + CondGasLow[1] / (T * T) -
                                               CondGasLow[2] / (T * T * T) + CondGasLow[3]
                                         : CondGasHigh[0] - Divide(CondGasHigh[1], T) +
                                               CondGasHigh[2] / (T * T) - CondGasHigh[3] / (T * T * T);
    const double lambda0 = Divide(Sqrt(T), den);
    // Must come before PDewT, which has no value from Tc upward; pressure has no effect here.
    if (T >= FTCK)
        return lambda0;
    const double Ps = PDewT(T);
    // The branch limits apply to t, not to T: t = 120 is 320.93 K and t = 240 is 387.59 K. 300 K
    // gives t = 82.33 and takes the low branch.
    const double t = CondSatT[0] * T - CondSatT[1];
    double lambdaS;
    if (t <= CondSatLow[4])
        lambdaS = CondSatLow[0] * (CondSatLow[1] + CondSatLow[2] * t + CondSatLow[3] * t * t);
    else if (t <= CondSatMid[4])
        lambdaS = CondSatMid[0] * (CondSatMid[1] - CondSatMid[2] * t + CondSatMid[3] * t * t);
    else
        lambdaS = CondSatMid[0] * (CondSatTop[0] - CondSatTop[1] * t + CondSatTopK() * t * t);
    return DiluteGasInterpolation::Linear(lambdaS, lambda0, Ps, P);
}
