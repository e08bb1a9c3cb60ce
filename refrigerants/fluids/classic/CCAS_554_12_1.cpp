/*
 * Sets up one Soave-Redlich-Kwong fluid from its table record and gives it a fitted dew pressure,
 * with both saturation methods run through Guarded.
 */
#include "CCAS_554_12_1.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

TCAS_554_12_1::TCAS_554_12_1()
{
    FSupportLiq = false;
    StoreFluid(CubicBlendTables::CAS_554_12_1);
    FInitDiagramValsTs = CubicBlendTables::CASDiagramTs();
}

double TCAS_554_12_1::PDewT(double T)
{
    return Guarded([&] {
        const auto& k = CubicBlendTables::CASPDewT;  // exp(k0 + k1/T + k2 ln T + k3 T^k4)
        return Exp(k[0] + Divide(k[1], T) + k[2] * Ln(T) + k[3] * Power(T, k[4]));
    });
}

double TCAS_554_12_1::TDewP(double P, double TGuess)
{
    // The qualified call goes straight to TRefrigerant, past any TDewP of the classes between.
    return Guarded([&] { return TRefrigerant::TDewP(P, TGuess); });
}
