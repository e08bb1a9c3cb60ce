// The closed forms shared by the fluids on fitted equations: three pressure
// equations with their residual energy and entropy, five ideal-gas heat
// capacities with their two integrals from 273.15 K, and thirteen correlations
// in temperature for saturation and transport properties.
//
// Every evaluator is a pure function of its arguments and of the coefficient
// list handed to it. Outside a form's domain the checked arithmetic of
// Zav.Base.CheckedMath.h raises EMathError; nothing is clamped.
#pragma once

#include <array>
#include <cstddef>

// ---------------------------------------------------------------------------
// Equations of state. All in SI: T in K, V in m3/kg, P in Pa, u in J/kg,
// s in J/(kg K). RGas is the specific gas constant in J/(kg K).

// Twenty-term polynomial with two density-exponential groups; n[0..18] are
// n_1 .. n_19, Gamma the density exponent in m6/kg2.
struct TPolyExp20Coeffs {
    std::array<double, 19> n;
    double Gamma;
};

// Benedict-Webb-Rubin-Starling parameters.
struct TBwrsCoeffs {
    double B0, A0, C0, D0, E0, b, a, d, Alpha, c, Gamma;
};

// Martin-Hou equation; A, B, C hold the coefficients of the terms 2 .. 6.
struct TMartinHouFitCoeffs {
    double b;  // co-volume, m3/kg
    double k;
    std::array<double, 5> A, B, C;
    double Alpha, CPrime;
};

struct TFittedEos {
    static double PolyExp20P(const TPolyExp20Coeffs& c, double RGas, double T, double V);
    static double PolyExp20Energy(const TPolyExp20Coeffs& c, double T, double V);
    static double PolyExp20Entropy(const TPolyExp20Coeffs& c, double T, double V);

    static double BwrsP(const TBwrsCoeffs& c, double RGas, double T, double V);
    static double BwrsEnergy(const TBwrsCoeffs& c, double RGas, double T, double V);
    static double BwrsEntropy(const TBwrsCoeffs& c, double RGas, double T, double V);

    static double MartinHouFitP(const TMartinHouFitCoeffs& c, double RGas, double TCK, double T, double V);
    static double MartinHouFitEnergy(const TMartinHouFitCoeffs& c, double TCK, double T, double V);
    // The residual entropy includes RGas ln((V - b)/V), the part of the
    // first term that the ideal gas RGas ln V of the entropy does not carry.
    static double MartinHouFitEntropy(const TMartinHouFitCoeffs& c, double RGas, double TCK, double T,
                                      double V);
    // The integral of the sixth Martin-Hou term; 0 unless Alpha > 0 and
    // Alpha * V < 40.
    static double MartinHouFitI6(const TMartinHouFitCoeffs& c, double V);

    // The density integrals of the exponential groups, both 0 at zero density:
    // J3 = (1 - F)/(2 Gamma) and J5 = (1 - F (1 + Gamma rho2))/(2 Gamma2),
    // F = exp(-Gamma rho2); written so that small Gamma rho2 keeps its digits.
    static double DensityJ3(double Gamma, double Rho);
    static double DensityJ5(double Gamma, double Rho);
};

// ---------------------------------------------------------------------------
// Ideal-gas isochoric heat capacity cv0 in J/(kg K), its integral from T0 to T
// (J/kg) and the integral of cv0/T from T0 to T (J/(kg K)); both integrals are
// exactly 0 at T = T0.

inline constexpr double FittedIdealGasT0 = 273.15;

// cv0 = A/T + q0 + q1 T + q2 T2 + q3 T3 + q4 T4.
struct TCv0LogQuartic {
    double A;
    std::array<double, 5> q;
    double Cv0(double T) const;
    double IntT(double T) const;
    double IntDivT(double T) const;
};

// Coefficients of the integrated form, d(-N) .. d(-1), d0, d1 .. dN.
template <std::size_t N>
struct TCv0Symmetric {
    std::array<double, 2 * N + 1> d;
    double Cv0(double T) const;
    double IntT(double T) const;
    double IntDivT(double T) const;
};

// a(-3) .. a3 in a, the Einstein amplitude aE and its characteristic
// temperature Theta (K).
struct TCv0Einstein {
    std::array<double, 7> a;
    double aE;
    double Theta;
    double Cv0(double T) const;
    double IntT(double T) const;
    double IntDivT(double T) const;
};

// cv0 = a0 + a1 T + ... + a5 T5.
struct TCv0Quintic {
    std::array<double, 6> a;
    double Cv0(double T) const;
    double IntT(double T) const;
    double IntDivT(double T) const;
};

// cv0 = a0 + a1 T + a2 T2 + a3 T3 + am2/T2; held as a0, a1, a2, a3, a(-2).
struct TCv0CubicInvSquare {
    std::array<double, 5> a;
    double Cv0(double T) const;
    double IntT(double T) const;
    double IntDivT(double T) const;
};

extern template struct TCv0Symmetric<2>;
extern template struct TCv0Symmetric<3>;
extern template struct TCv0Symmetric<4>;

// ---------------------------------------------------------------------------
// Correlations in temperature for the saturation line and the transport
// properties. Non-integral powers, the cube root t = tau^(1/3) and the powers
// y^2 .. y^8 of the tangent forms go through Power = exp(Y ln X), so a zero or
// negative base raises instead of giving a value.

struct TFittedCorrelation {
    // Vapour pressure through the triple point; a = a0, a1, a2, a3, e.
    static double VpTriple(const std::array<double, 5>& a, double TTriple, double PTriple, double Tc,
                           double T);
    // Vapour pressure through the critical point, d = T/T0 - 1.
    static double VpCritRatio(const std::array<double, 8>& c, double T0, double Tc, double Pc, double T);
    // As VpCritRatio with d = s (T - T0).
    static double VpCritScaled(const std::array<double, 8>& c, double T0, double s, double Tc, double Pc,
                               double T);
    // exp(c0 + c1/T + c2 ln T + c3 T + c4 T2 + c5 T3).
    static double ExpPoly6(const std::array<double, 6>& c, double T);
    // exp(c0 + c1/T + c2 T + c3 T2).
    static double ExpPoly4(const std::array<double, 4>& c, double T);
    // exp(c0 + c1/T + c2 ln T + c3 T + c4 ((Tg - T)/T) ln(Tg - T)), for T < Tg.
    static double ExpLogGap(const std::array<double, 5>& c, double Tg, double T);
    // 1/(1/Vc + A tau^beta + tau (B0 + B1 t + ... + B5 t5)); held as A, beta, B0 .. B5.
    static double RecipDensity(const std::array<double, 8>& c, double Tc, double Vc, double T);
    // Vc/(1 + t (c0 + c1 t + ... + c7 t7)).
    static double CritRatioRoot(const std::array<double, 8>& c, double Tc, double Vc, double T);
    // 1/(c0 + c1 t + ... + c4 t4 + c5 sqrt(tau) + c6 tau2).
    static double RecipRootSqrt(const std::array<double, 7>& c, double Tc, double T);
    // 1/(c0 + c1 t + ... + c5 t5).
    static double RecipRoot(const std::array<double, 6>& c, double Tc, double T);
    // 1/(c0 + c1 tau + c2 tau2 + b tau^beta); held as c0, c1, c2, b, beta.
    static double RecipPower(const std::array<double, 5>& c, double Tc, double T);
    // c0 + c1 y + ... + c8 y8 with y = tan((T - TTriple)/Span), Span = Tc - TTriple.
    static double TanPoly8(const std::array<double, 9>& c, double TTriple, double Span, double T);
    // c0 + c1 y + ... + c6 y6.
    static double TanPoly6(const std::array<double, 7>& c, double TTriple, double Span, double T);

    // The vapour transport value at pressure P on the straight line through
    // (100000 Pa, LowPressure) and (PDew, Dew). Where the dew pressure lies
    // within 1 Pa of 100000 Pa the line is undefined and the dew value is
    // returned.
    static double LinearInPressure(double LowPressure, double Dew, double PDew, double P);
    static constexpr double LowPressureEnd = 100000.0;
};
