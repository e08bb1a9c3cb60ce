#include "Zav.Props.HumAirIdeal.h"

#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHumAirP = 101350.0;      // total pressure, Pa
constexpr double kHumAirMw = 0.62198;      // molar mass of water / dry air
constexpr double kHumAirRAir = 287.1;      // gas constant of dry air, J/(kg K)
constexpr double kHumAirRVap = 461.5;      // gas constant of water vapour, J/(kg K)
constexpr double kHumAirCpAir = 1006.0;    // dry air, J/(kg K)
constexpr double kHumAirCpVap = 1860.0;    // water vapour, J/(kg K)
constexpr double kHumAirR0 = 2500000.0;    // enthalpy of evaporation at 0 °C, J/kg
constexpr double kHumAirCWater = 4200.0;   // liquid water (fog), J/(kg K)
constexpr double kHumAirCIce = 2100.0;     // ice, J/(kg K)
constexpr double kHumAirHMelt = 333400.0;  // enthalpy of melting, J/kg
constexpr double kHumAirT0 = 273.15;

// Saturation-pressure correlation ps(T) = exp(A - B / (T - C)).
constexpr double kHumAirPsA = 23.5771;
constexpr double kHumAirPsB = 4042.9;
constexpr double kHumAirPsC = 37.58;

// ps(T) without any fallback: faults raise.
double HumAirPsRaw(double T)
{
    return Exp(kHumAirPsA - Divide(kHumAirPsB, T - kHumAirPsC));
}

// Inverse of the saturation correlation: the temperature at which the
// saturation pressure is pw.
double HumAirTsatOfPw(double pw)
{
    const double lnPw = Ln(pw);
    return Divide(4928.927418 - kHumAirPsC * lnPw, kHumAirPsA - lnPw);
}

// dI/dT on the fog branches of ITW, used by the Newton iteration of TIW.
double HumAirFogSlope(double T, double W, bool ice)
{
    const double ps = HumAirPsRaw(T);
    const double ws = Divide(kHumAirMw * ps, kHumAirP - ps);
    const double dT = T - kHumAirPsC;
    const double dWs = Divide(2514.602942 * kHumAirP * ps, dT * dT * (kHumAirP - ps) * (kHumAirP - ps));
    const double t = T - kHumAirT0;
    double d = kHumAirCpAir + (kHumAirCpVap * t + kHumAirR0) * dWs + kHumAirCpVap * ws;
    if (ice)
        d += -(kHumAirCIce * t - kHumAirHMelt) * dWs + kHumAirCIce * (W - ws);
    else
        d -= kHumAirCWater * dWs;
    return d;
}

}  // namespace

double TvbkHumAirIdeal::PgW(double W) const
{
    return Divide(W * kHumAirP, W + kHumAirMw);
}

double TvbkHumAirIdeal::PgSatT(double T) const
{
    try {
        return HumAirPsRaw(T);
    } catch (const std::exception&) {
        // The value of the same correlation at 273.15 K.
        return std::exp(6.4148976822176);
    }
}

double TvbkHumAirIdeal::RhoDryTW(double T, double W) const
{
    return Divide(kHumAirP - PgW(W), kHumAirRAir * T);
}

double TvbkHumAirIdeal::RhoWetTW(double T, double W) const
{
    return Divide(W + 1.0, W + kHumAirMw) * Divide(kHumAirP, kHumAirRVap * T);
}

double TvbkHumAirIdeal::CpWetW(double W) const
{
    return kHumAirCpAir + kHumAirCpVap * W;
}

double TvbkHumAirIdeal::WSatT(double T) const
{
    const double ps = PgSatT(T);
    return Divide(kHumAirMw * ps, kHumAirP - ps);
}

namespace {

// The polynomial fit of the saturated humidity ratio meets the exact
// saturated air at this enthalpy (about -4.66 °C). Below it the fit drifts
// away fast (twice the humidity ratio at -30 °C, which puts wet bulbs above
// the dry bulb), so there the enthalpy of saturated air is inverted directly.
constexpr double kWSatIFitLowest = 1948.859657;  // J/kg
constexpr double kWSatIExactTLow = 100.0;        // K, practically dry air
constexpr double kWSatIExactTHigh = 268.491853;  // K, the temperature of kWSatIFitLowest

// Saturated humidity ratio of saturated air of enthalpy I below the fit's
// range: safeguarded Newton on the temperature of saturated air.
double HumAirWSatIExact(const TvbkHumAirIdeal& air, double I)
{
    const auto enthalpy = [&](double T, double& slope) {
        const double ps = HumAirPsRaw(T);
        const double ws = Divide(kHumAirMw * ps, kHumAirP - ps);
        const double dT = T - kHumAirPsC;
        const double dps = Divide(ps * kHumAirPsB, dT * dT);
        const double dws = Divide(kHumAirMw * kHumAirP * dps, (kHumAirP - ps) * (kHumAirP - ps));
        const double t = T - kHumAirT0;
        slope = kHumAirCpAir + kHumAirCpVap * ws + (kHumAirCpVap * t + kHumAirR0) * dws;
        return (kHumAirCpAir + kHumAirCpVap * ws) * t + kHumAirR0 * ws;
    };
    double lo = kWSatIExactTLow;
    double hi = kWSatIExactTHigh;
    double slope = 0.0;
    if (I <= enthalpy(lo, slope))
        return air.WSatT(lo);
    double T = std::clamp(kHumAirT0 + I / kHumAirCpAir, lo, hi);
    for (int i = 0; i < 100; ++i) {
        const double f = enthalpy(T, slope) - I;
        if (f > 0.0)
            hi = T;
        else
            lo = T;
        double next = T - f / slope;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - T) < 1e-10;
        T = next;
        if (settled || hi - lo < 1e-10)
            break;
    }
    return air.WSatT(T);
}

}  // namespace

double TvbkHumAirIdeal::WSatI(double I) const
{
    if (I < kWSatIFitLowest)
        return HumAirWSatIExact(*this, I);
    return 0.002405253944527655 +
           I * (1.284901669205785e-7 + I * (2.00840630465091e-12 + I * (-1.078444326520863e-17 +
                                                                        I * (3.114836926567182e-23 +
                                                                             I * (-3.622002641986831e-29)))));
}

double TvbkHumAirIdeal::ISatW(double W) const
{
    const double tSat = HumAirTsatOfPw(PgW(W));
    return (kHumAirCpAir + kHumAirCpVap * W) * (tSat - kHumAirT0) + kHumAirR0 * W;
}

double TvbkHumAirIdeal::TSatW(double W) const
{
    return HumAirTsatOfPw(PgW(W));
}

double TvbkHumAirIdeal::TdewW(double W) const
{
    return kHumAirPsC - Divide(kHumAirPsB, Ln(PgW(W)) - kHumAirPsA);
}

double TvbkHumAirIdeal::WTDew(double TDew) const
{
    const double ps = HumAirPsRaw(TDew);
    return Divide(kHumAirMw * ps, kHumAirP - ps);
}

double TvbkHumAirIdeal::RHTW(double T, double W) const
{
    return Divide(PgW(W), PgSatT(T));
}

double TvbkHumAirIdeal::TRHW(double RH, double W) const
{
    return kHumAirPsC - Divide(kHumAirPsB, Ln(Divide(PgW(W), RH)) - kHumAirPsA);
}

double TvbkHumAirIdeal::WTRH(double T, double RH) const
{
    const double ps = PgSatT(T);
    return Divide(kHumAirMw * RH * ps, kHumAirP - RH * ps);
}

double TvbkHumAirIdeal::ITW(double T, double W) const
{
    const double ws = WSatT(T);
    const double t = T - kHumAirT0;
    if (W <= ws)
        return (kHumAirCpAir + kHumAirCpVap * W) * t + kHumAirR0 * W;
    // Supersaturated: the excess is condensed, as ice fog below 0 °C and as
    // water fog from 0 °C on.
    const double e = t < 0.0 ? kHumAirCIce * t - kHumAirHMelt : kHumAirCWater;
    return kHumAirCpAir * t + ws * (kHumAirCpVap * t + kHumAirR0) + (W - ws) * e;
}

double TvbkHumAirIdeal::ITRH(double T, double RH) const
{
    return ITW(T, WTRH(T, RH));
}

double TvbkHumAirIdeal::TIW(double I, double W) const
{
    const double iSat = ITW(TSatW(W), W);
    if (iSat <= I)
        return Divide(I - kHumAirR0 * W, kHumAirCpAir + kHumAirCpVap * W) + kHumAirT0;

    // Fog: Newton iteration on ITW, with the slope of the fog branch that the
    // enthalpy falls on. Gives up silently after 50 steps with the last iterate.
    const bool ice = I < ITW(273.15001, W);
    double T = 293.15;
    double iCalc = ITW(T, W);
    for (int i = 0;; ++i) {
        if (std::fabs(iCalc - I) <= 0.001 || i == 50)
            break;
        const double f = i < 5 ? 0.2 : 1.0;
        T += f * Divide(I - iCalc, HumAirFogSlope(T, W, ice));
        iCalc = ITW(T, W);
    }
    return T;
}

double TvbkHumAirIdeal::WTI(double T, double I) const
{
    const double ws = WSatT(T);
    const double t = T - kHumAirT0;
    const double iSat = ITW(T, ws);
    if (I <= iSat)
        return Divide(I - kHumAirCpAir * t, kHumAirCpVap * t + kHumAirR0);
    const double ps = PgSatT(T);
    const double wsF = Divide(kHumAirMw * ps, kHumAirP - ps);
    const double e = kHumAirCpAir * t + wsF * (kHumAirCpVap * t + kHumAirR0) - I;
    if (t < 0.0)
        return wsF + Divide(e, kHumAirHMelt - kHumAirCIce * t);
    return wsF - e / kHumAirCWater;
}

double TvbkHumAirIdeal::RHTI(double T, double I) const
{
    return RHTW(T, WTI(T, I));
}

void TvbkHumAirIdeal::IWTRH(double T, double RH, double& I, double& w) const
{
    w = WTRH(T, RH);
    I = ITW(T, w);
}

void TvbkHumAirIdeal::IWsatT(double T, double& I, double& w) const
{
    w = WSatT(T);
    I = ISatW(w);
}

double TvbkHumAirIdeal::hWater(double T) const
{
    if (T < kHumAirT0)
        return T * (3.8936886 * T - 4.52650525) - 622233.897;  // ice
    return T * (4221.47026 - 0.0616181594 * T) - 1148315.24;   // liquid
}

double TvbkHumAirIdeal::TwbIW(double I, double W) const
{
    // Successive substitution on the enthalpy balance of adiabatic
    // saturation, starting from saturated air of the same enthalpy.
    double t = TSatW(WSatI(I)) - kHumAirT0;
    for (int count = 1; count <= 50; ++count) {
        const double ws = WSatT(t + kHumAirT0);
        const double iWb = I + kHumAirCWater * t * (ws - W);
        const double tn = TSatW(WSatI(iWb)) - kHumAirT0;
        if (std::fabs(t - tn) < 1e-6)
            return tn + kHumAirT0;
        t = tn;
    }
    // Not settled within 50 passes: one more pass, then the failure.
    const double ws = WSatT(t + kHumAirT0);
    (void)TSatW(WSatI(I + kHumAirCWater * t * (ws - W)));
    throw Exception("Error Message");
}

double TvbkHumAirIdeal::TwbTRH(double T, double RH) const
{
    double I = 0.0;
    double w = 0.0;
    IWTRH(T, RH, I, w);
    return TwbIW(I, w);
}

double TvbkHumAirIdeal::RHTdryTwb(double Tdry, double Twb) const
{
    // Psychrometer formula with the Magnus saturation pressure in hPa.
    const auto es = [](double x) { return 6.112 * Exp(Divide(17.502 * x, x + 240.97)); };
    const double td = Tdry - kHumAirT0;
    const double tw = Twb - kHumAirT0;
    const double e = es(tw) - 0.6687451584 * (1.0 + 0.00115 * tw) * (Tdry - Twb);
    return 100.0 * Divide(e, es(td));
}
