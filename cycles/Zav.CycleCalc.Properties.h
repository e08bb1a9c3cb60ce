// Small helpers the cycle calculations share: units, the phase arguments of
// the property calls, a property value that must be defined, a capacity
// entry of a compressor and the temperature and volume from enthalpy and
// pressure.
#pragma once

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>
#include <cstdint>
#include <vector>

inline constexpr double CycleKelvin = 273.15;
inline constexpr double CyclePaPerBar = 100000.0;
inline constexpr std::uint8_t CycleLiquid = 0;
inline constexpr std::uint8_t CycleVapour = 1;

// A refrigerant property the wrapper computed; one it could not compute
// (the not-defined value, an infinity or NaN) ends the calculation as a
// floating-point fault does.
inline double CycleProp(double X)
{
    if (!std::isfinite(X) || X <= NotDefValue / 2.0)
        throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
    return X;
}

// The capacity asked of compressor I; a compressor without an entry is off.
inline double CycleCap(const std::vector<double>& Cap, int I)
{
    return static_cast<std::size_t>(I) < Cap.size() ? Cap[static_cast<std::size_t>(I)] : 0.0;
}

// Temperature and specific volume from enthalpy and pressure.
inline void CycleTVHP(TRefrigerantWrapper& Refrig, double H, double P, double& T, double& V, std::uint8_t Branch,
                      double TGuess = -1.0, double VGuess = -1.0)
{
    Refrig.TVHP(H, P, T, V, Branch, TGuess, VGuess);
    CycleProp(T);
    CycleProp(V);
}

// The same from the wrapper's fluid object itself (SI, without the
// wrapper's refusals). The cycles ask many of these states again with the
// very same arguments (the receiver's liquid in every trial of a search over
// the gas cooler): the thread's latest answers for the same fluid object in
// the same state are handed out again, as the fluid gave them.
void CycleFluidTVHP(TRefrigerantWrapper& Refrig, double H, double P, double& T, double& V, std::uint8_t Branch,
                    double TGuess = -1.0, double VGuess = -1.0);
