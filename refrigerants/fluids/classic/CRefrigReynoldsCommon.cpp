/*
 * Turns two known points of a vapour transport property, the dilute gas and the saturated vapour,
 * into its value at pressure P, along a line in P or in ln P. Both interpolations first pass on
 * undefined inputs, then step aside when the two points nearly coincide in pressure. Separately,
 * positional tables of diagram defaults are unpacked into named fields.
 */
#include "CRefrigReynoldsCommon.h"

#include <cmath>
#include <cstdint>

namespace ReynoldsFluids {

namespace {

bool NearDiluteGasPressure(double Ps)
{
    // The band is relative to Ps, so it spans about 99010 to 101010 Pa.
    return std::fabs(Ps - DiluteGasPressure) <= DiluteGasBand * std::fabs(Ps);
}

std::uint8_t ByteOf(double X)
{
    // Drops the fraction; the result must fit 0 to 255, since other conversions from double are
    // undefined.
    return static_cast<std::uint8_t>(X);
}

}  // namespace

double SatVapourLinear(double Y0, double Ys, double P, double Ps)
{
    if (IsNotDefValue(Y0) || IsNotDefValue(Ys) || IsNotDefValue(Ps))
        return NotDefValue;
    if (NearDiluteGasPressure(Ps))
        return Ys;
    // With Y0 = 10, Ys = 12, Ps = 300000 and P = 200000 this gives 12 - 1 = 11.
    return Ys + Divide(Ys - Y0, Ps - DiluteGasPressure) * (P - Ps);
}

double SatVapourLogarithmic(double Y0, double Ys, double P, double Ps)
{
    if (IsNotDefValue(Y0) || IsNotDefValue(Ys) || IsNotDefValue(Ps))
        return NotDefValue;
    if (NearDiluteGasPressure(Ps))
        return Ys;
    return Ys + (Ys - Y0) * Divide(Ln(Divide(P, Ps)), Ln(Divide(Ps, DiluteGasPressure)));
}

void ApplyDiagramDefaults(const ReynoldsConstants::TReynoldsDiagramDefaults& D, TInitDiagramVals& Ph,
                          TInitDiagramValsTs& Ts, TInitDiagramValsHs& Hs)
{
    // Each flag guards its own record; the indices are a fixed layout the tables must follow.
    if (D.phSet) {
        Ph.PInitMin = D.ph[0];
        Ph.PInitMax = D.ph[1];
        Ph.TInitMax = D.ph[2];
        Ph.TInitStep = D.ph[3];
        Ph.TInitNumInt = D.ph[4];
        Ph.SInitStep = D.ph[5];
        Ph.HInitStep = D.ph[6];
        Ph.HInitNumInt = D.ph[7];
        Ph.HInitNul = D.ph[8];
        Ph.NumIsochorInit = ByteOf(D.ph[9]);
        Ph.XDistInit = D.ph[10];
        Ph.OnlySupHeatInit = D.ph_OnlySupHeatInit;
    }
    if (D.TsSet) {
        Ts.PInitMax = D.Ts[0];
        Ts.TInitMin = D.Ts[1];
        Ts.TInitMax = D.Ts[2];
        Ts.TInitNumInt = D.Ts[3];
        Ts.VInitMinFac = D.Ts[4];
        Ts.HInitStep = D.Ts[5];
        Ts.SInitStep = D.Ts[6];
        Ts.SInitNumInt = D.Ts[7];
        Ts.SInitNul = D.Ts[8];
        Ts.NumIsochorInit = ByteOf(D.Ts[9]);
        Ts.NumIsobarInit = ByteOf(D.Ts[10]);
        Ts.XDistInit = D.Ts[11];
    }
    if (D.HsSet) {
        Hs.HInitStep = D.Hs[0];
        Hs.HInitNumInt = D.Hs[1];
        Hs.PInitMax = D.Hs[2];
        Hs.PInitMin = D.Hs[3];
        Hs.TInitMax = D.Hs[4];
        Hs.TInitNumInt = D.Hs[5];
        Hs.VInitMinFac = D.Hs[6];
        Hs.SInitStep = D.Hs[7];
        Hs.SInitNumInt = D.Hs[8];
        Hs.SInitNul = D.Hs[9];
        Hs.NumIsochorInit = ByteOf(D.Hs[10]);
        Hs.NumIsobarInit = ByteOf(D.Hs[11]);
        Hs.XDistInit = D.Hs[12];
        Hs.XMaxInit = D.Hs[13];
        Hs.InitFocusSupHeat = D.Hs_InitFocusSupHeat;
    }
}

}  // namespace ReynoldsFluids
