// Water (R718) on its own equations: a Helmholtz-type steam equation with a
// 7 x 10 coefficient table, its saturation curves over liquid water and over
// ice, the saturated-liquid volume and transport correlations. Everything
// else comes from the base algorithms of TRefrigerant. The equation of state
// also holds in the compressed liquid above the critical temperature.
#pragma once

#include "CRefrigerant.h"

#include <string>

class TRefrigR718 : public TRefrigerantClassIdentity<TRefrigR718> {
public:
    TRefrigR718();

    static std::string ClassRNumber() { return "R718"; }
    static std::string ClassFormula() { return "H2O"; }
    static std::string ClassChemicalName() { return "Water"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----
    // clang-format off
    // theta_a
    static constexpr double ThetaA[1] = {2.5};
    // E, per kg/m3
    static constexpr double ExpE[1] = {0.0048};
    // rho_a of column 1 and of the others, kg/m3
    static constexpr double RhoA[2] = {634.0, 1000.0};
    // A[j - 1][i - 1], j = 1..7, i = 1..10
    static constexpr double A[7][10] = {
        {0.029492937, -0.00013213917, 2.7464632e-07, -3.6093828e-10, 3.4218431e-13, -2.4450042e-16, 1.5518535e-19, 5.9728487e-24, -0.41030848, -0.0004160586},
        {-0.005198586, 7.7779182e-06, -3.3301902e-08, -1.6254622e-11, -1.7731074e-13, 1.2748742e-16, 1.3746153e-19, 1.5597836e-22, 0.3373118, -0.00020988866},
        {0.0068335354, -2.6149751e-05, 6.5326396e-08, -2.6181978e-11, 0.0, 0.0, 0.0, 0.0, -0.13746618, -0.00073396848},
        {-0.0001564104, -7.2546108e-07, -9.2734289e-09, 4.312584e-12, 0.0, 0.0, 0.0, 0.0, 0.0067874983, 1.0401717e-05},
        {-0.0063972405, 2.6409282e-05, -4.7740374e-08, 5.632313e-11, 0.0, 0.0, 0.0, 0.0, 0.13687317, 0.0006458188},
        {-0.0039661401, 1.5453061e-05, -2.914247e-08, 2.9568796e-11, 0.0, 0.0, 0.0, 0.0, 0.07984797, 0.0003991757},
        {-0.00069048554, 2.7407416e-06, -5.102807e-09, 3.9636085e-12, 0.0, 0.0, 0.0, 0.0, 0.013041253, 7.1531353e-05},
    };
    // cv0 = G1 / T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4, J/(kg K)
    static constexpr double G[6] = {46000.0, 1011.249, 0.83893, -0.000219989, 2.46619e-07, -9.7047e-11};
    // over ice: exp(-i0 / T + i1 - i2 T + i3 T^2 + i4 T^3 - i5 T^4 + i6 ln T)
    static constexpr double PsatIce[7] = {5674.5359, 6.3925247, 0.009677843, 6.2215701e-07, 2.0747825e-09, 9.484024e-13, 4.1635019};
    // x = x0 (x1 - T)
    static constexpr double PsatX[2] = {0.01, 338.15};
    // F1 .. F8
    static constexpr double PsatF[8] = {-7.419242, -0.29721, -0.1155286, -0.008685635, 0.001094098, 0.00439993, 0.002520658, 0.0005218684};
    // derivative over ice
    static constexpr double DPsatIce[6] = {5674.5359, 0.009677843, 1.24431402e-06, 6.2243475e-09, 3.7936096e-12, 4.1635019};
    // D1 .. D8
    static constexpr double DLiq[8] = {3.6711257, -28.512396, 222.6524, -882.43852, 2000.2765, -2612.2557, 1829.7674, -533.5052};
    // exp(a + (b + c / T) / T) / 1000 below the temperature in column 4
    static constexpr double MuLiq[3][4] = {
        {0.030185, -2191.6, 638605.0, 350.0},
        {-3.2295, 13.18574, 265531.0, 500.0},
        {-8.77361, 5875.87, -1282750.0, 620.0},
    };
    // from 620 K on
    static constexpr double MuLiqTop[4] = {51.616887, 0.25235392, 0.00041242857, 2.25e-07};
    // k0 + k1 T + k2 T^2 + k3 T^3 below the temperature in column 5
    static constexpr double CondLiq[3][5] = {
        {-0.61694, 0.00717851, -1.167e-05, 4.70358e-09, 400.0},
        {-0.14532, 0.00402217, -4.64993e-06, -4.89256e-10, 600.0},
        {190.40348, -0.941305, 0.0015584704, -8.6195286e-07, 1e300},
    };
    // 175 .. 280 K: numerator n0 + n1 t + n2 t^2 + n3 t^3 - n4 p
    static constexpr double MuGasLowNum[5] = {9.217616257965651e-06, 1.095029244021369e-07, 4.397578601066565e-10, 6.005009796453013e-13, 7.666389623566592e-07};
    // denominator 1 + d0 t + d1 t^2 + d2 t^3 - d3 p
    static constexpr double MuGasLowDen[4] = {0.009339838259584211, 9.806288676869753e-06, 5.453771325246152e-09, 0.053326101739125};
    // dilute gas 1e-6 sqrt(T) / (a + (b + c / T) / T) below column 4
    static constexpr double MuGas0[3][4] = {
        {0.500699, 365.423, 16018.0, 500.0},
        {0.368683, 490.099, -13608.0, 750.0},
        {0.309818, 575.159, -443383.0, 1e300},
    };
    // saturated vapour 1e-6 (d0 + d1 T + d2 T^2 + d3 T^3) below column 5
    static constexpr double MuGasSat[3][5] = {
        {-27.79084, 0.21142, -0.000384498, 2.7822e-07, 500.0},
        {-580.0762, 3.35383, -0.00634324, 4.04429e-06, 600.0},
        {-14155.30286, 70.53207, -0.117171429, 6.5e-05, 1e300},
    };
    // 173 .. 273 K: numerator n0 + n1 t + n2 t^2 + n3 t^3 + n4 p
    static constexpr double CondGasLowNum[5] = {0.01704314322555732, 0.0002096511171271812, 8.938790745260754e-07, 1.398003655468018e-09, 0.0103778003493493};
    // denominator 1 + d0 t + d1 t^2 + d2 p + d3 p^2
    static constexpr double CondGasLowDen[4] = {0.009328662330579737, 9.207339226342488e-06, 0.3468743527074768, 2.166108153787764};
    // dilute gas sqrt(T) / (a + (b + c / T) / T) below column 4
    static constexpr double CondGas0[3][4] = {
        {-138.818, 480327.0, -48863100.0, 500.0},
        {-3.40306, 330796.0, -7284290.0, 750.0},
        {98.308, 172643.0, 54312800.0, 1e300},
    };
    // saturated vapour e0 + e1 T + e2 T^2 + e3 T^3 below column 5
    static constexpr double CondGasSat[3][5] = {
        {-0.039991, 0.000448666, -1.24255e-06, 1.35385e-09, 500.0},
        {-4.30376, 0.025038, -4.85793e-05, 3.17793e-08, 600.0},
        {-148.0836, 0.735872, -0.001220443, 6.759907e-07, 1e300},
    };
    // clang-format on
    // ---- end of generated constants ----

private:
    // The function Q(T, rho) of the equation of state and its partial
    // derivatives by density and by temperature.
    struct TQ {
        double Q, QRho, QT;
    };
    TQ EvalQ(double T, double Rho) const;
    double IdealU(double T) const;
    double IdealS(double T) const;
};
