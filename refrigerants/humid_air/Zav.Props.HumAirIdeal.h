// Psychrometric properties of moist air as an ideal mixture of dry air and
// water vapour at one fixed total pressure (101350 Pa).
//
// Units: temperature T in K; humidity ratio W in kg water per kg dry air;
// enthalpy I in J per kg dry air (zero for dry air at 0 °C); pressures in Pa;
// relative humidity as a fraction 0..1, except the result of RHTdryTwb, which
// is in percent.
//
// The object has no state: one instance serves any number of calls from any
// thread. No operation checks its range; outside the physical range the
// formulas are evaluated as they stand and floating-point faults raise
// EMathError (only PgSatT absorbs them).
#pragma once

class TvbkHumAirIdeal {
public:
    // Partial pressure of the water vapour of air with humidity ratio W.
    double PgW(double W) const;
    // Saturation pressure of water at T; an evaluation fault gives the value at 273.15 K.
    double PgSatT(double T) const;
    // Density of the dry air and of the moist air, kg/m³.
    double RhoDryTW(double T, double W) const;
    double RhoWetTW(double T, double W) const;
    // Heat capacity of moist air per kg of dry air.
    double CpWetW(double W) const;
    // Saturation humidity ratio at T, and of saturated air of enthalpy I
    // (a polynomial fit from about -4.7 °C up, the exact inversion below).
    double WSatT(double T) const;
    double WSatI(double I) const;
    // Enthalpy and temperature of saturated air of humidity ratio W.
    double ISatW(double W) const;
    double TSatW(double W) const;
    // Dew point of air of humidity ratio W, and humidity ratio of a dew point.
    double TdewW(double W) const;
    double WTDew(double TDew) const;
    // Relative humidity (fraction) and its inversions.
    double RHTW(double T, double W) const;
    double TRHW(double RH, double W) const;
    double WTRH(double T, double RH) const;
    // Enthalpy and its inversions.
    double ITW(double T, double W) const;
    double ITRH(double T, double RH) const;
    double TIW(double I, double W) const;
    double WTI(double T, double I) const;
    double RHTI(double T, double I) const;
    void IWTRH(double T, double RH, double& I, double& w) const;
    void IWsatT(double T, double& I, double& w) const;
    // Specific enthalpy of condensed water (ice below 273.15 K), J/kg.
    double hWater(double T) const;
    // Wet-bulb temperature from enthalpy and humidity ratio, and from T and RH.
    double TwbIW(double I, double W) const;
    double TwbTRH(double T, double RH) const;
    // Relative humidity in percent from a psychrometer reading.
    double RHTdryTwb(double Tdry, double Twb) const;
};
