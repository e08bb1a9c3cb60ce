// TMartinHouUKRanged: a fluid on the UK form whose constants hold over a temperature range only,
// from RangeLow to RangeHigh (StoreRange), within its TMIN to TMax and well below its critical
// temperature, and whose equation of state has no liquid branch (R21 and R113: with two terms its
// pressure at the saturated-liquid volume is of the order of 1e9 Pa, and the base's liquid
// iteration would end on the vapour root or on a spurious one).
//
// Outside that range every operation answers NotDefValue: the saturation lines and the liquid
// density (PDewT, DPDewDT, PBubT; the fluid's VBubT checks InRange) and with them the latent heat
// and the saturated states, the equation of state itself (PTV, HTV, STV), and the inverse
// saturation operations for pressures below PDewT(RangeLow) or above PDewT(RangeHigh).
//
// Within the range the single phase is the vapour up to 1 % above the dew pressure (VapourSide):
// VTP, HTP and STP of a denser state, every liquid operation (VLiqTP, TVLiqSP, the liquid flag of
// VTP, VTS, TVP, TVSP, TVHP and TVHS) and a state that the inversions find on the liquid side of
// the dew line answer NotDefValue. The saturated liquid comes from the fluid's own VBubT and the
// latent heat, as for the other fluids of the form.
//
// The iterations that search a temperature (TDewP, TBubP, TDewV, TBubV, TBubH, TBubS) search it
// within the range, and those that start from the critical temperature (TVHP, TVSP, TVHS, TVP, THV,
// TSV, TPVDewS) start from the middle of the range instead when they are given no starting
// temperature within it; TVHS starts from the ideal gas at half the dew pressure of that
// temperature.
#pragma once

#include "CMartinHouUK.h"

#include <cstdint>
#include <functional>

class TMartinHouUKRanged : public TMartinHouUK {
public:
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;

    double TDewP(double P, double TGuess) override;
    double TBubP(double P, double TGuess) override;
    double TDewV(double V, double TGuess) override;
    double TBubV(double V, double TGuess) override;
    double TBubH(double H, double TGuess) override;
    double TBubS(double S, double TGuess) override;
    void TPVDewS(double S, double& T, double& P, double& V, double TGuess) override;
    void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess) override;
    double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess) override;
    double THV(double H, double V, std::uint8_t xLiqGas, double TGuess) override;
    double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
    double VLiqTP(double T, double P, double VGuess) override;
    void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess) override;

    double RangeLow() const { return FTLow; }
    double RangeHigh() const { return FTHigh; }

protected:
    TMartinHouUKRanged() = default;

    // The range of the constants, K.
    void StoreRange(double TLow, double THigh);
    bool InRange(double T) const { return T >= FTLow && T <= FTHigh; }

    // The state (T, V) lies within the range on the vapour side of the dew line: its pressure is at
    // most 1 % above the dew pressure and its volume at least 0.95 times the dew volume.
    bool VapourSide(double T, double V);

private:
    // T, V of an inversion, or NotDefValue for both when they are not a vapour state of the range.
    void KeepVapour(double& T, double& V);
    // The starting temperature of an iteration: TGuess within the range, the middle of the range
    // otherwise (the iterations take their slopes a little above the temperature, which at the top
    // of the range is outside it).
    double StartT(double TGuess) const
    {
        return TGuess > 0.0 && InRange(TGuess) ? TGuess : 0.5 * (FTLow + FTHigh);
    }
    // The temperature within the range where the rising line reaches Target, NotDefValue where it
    // stays below or above it there.
    double RisingLineT(const std::function<double(double)>& Line, double Target) const;

    double FTLow = NotDefValue;
    double FTHigh = NotDefValue;
};
