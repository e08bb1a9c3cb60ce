/*
 * Computes the properties of water from temperature and density: EvalQ supplies the residual
 * function Q with its two derivatives, and IdealU and IdealS the ideal-gas part. PTV, HTV and STV
 * combine them by exact thermodynamic relations, so they agree with each other as long as the
 * derivatives match Q. Vapour pressure, saturated liquid and transport properties are separate
 * fits split by temperature range. Energies are in J throughout, unlike the kJ inside the ammonia
 * equations.
 */
#include "CRefrigR718.h"

#include "CRefrigDiluteGasInterpolation.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

// The row of a branch table whose upper temperature (last column) lies above T.
template <std::size_t Rows, std::size_t Cols>
const double* R718Branch(const double (&table)[Rows][Cols], double T)
{
    // Rows must be sorted by rising upper temperature. A T equal to a limit belongs to the next
    // row, and the last row also serves whatever lies above it, so callers check the range
    // themselves.
    for (std::size_t r = 0; r + 1 < Rows; ++r)
        if (T < table[r][Cols - 1])
            return table[r];
    return table[Rows - 1];
}

}  // namespace

TRefrigR718::TRefrigR718()
{
    FInternalNumber = 23;
    FTCK = 647.286;
    FTMIN = 273.15;
    FTMax = 2273.15;
    FPCK = 22089000.0;
    FPMax = 120000000.0;
    FVCK = 0.003155;
    FRMOL = 18.016;
    // These constants belong to FTRef: IdealU and IdealS are zero there, so moving FTRef alone
    // would shift enthalpy and entropy.
    FHRef = 2375147.5102473004;  // J/kg
    FSRef = 6697.1034711;        // J/(kg K)
    FTRef = 273.16;
    FSupportLiq = true;
    FGWP = 0.0;
    FGWP_20 = 0.0;
    FAtmLifetimeYr = 0.01;
    FChemicalType = TRefCompositionSet{};
    FSafetyLevel = TRefSafety::A1;
    FRefTer = "Thermodynamic properties of water and steam in SI units (compilation)";
    FRefFys = "N/A";
    FRefGwp = "Unavailable, very short lifetime. Need to consider indirect effects.";

    // One reference state is copied into all three diagram settings below, so it has to be filled
    // in first.
    THSReferenceInfo ref;
    ref.HSReference = hsSatLiq;
    ref.H = 0.0;
    ref.S = 0.0;
    ref.T = 0.01;
    ref.P = 0.0;

    TInitDiagramVals& ph = FInitDiagramVals;
    ph.PInitMin = 0.0065;
    ph.PInitMax = 5;
    ph.TInitMax = 300;
    ph.TInitStep = 20;
    ph.TInitNumInt = 50;
    ph.SInitStep = 300;
    ph.HInitStep = 200;
    ph.HInitNumInt = 200;
    ph.HInitNul = 0;
    ph.NumIsochorInit = 4;
    ph.XDistInit = 0.1;
    ph.OnlySupHeatInit = false;
    ph.InitHSReference = ref;

    TInitDiagramValsTs& ts = FInitDiagramValsTs;
    ts.PInitMax = 300;
    ts.TInitMin = 0;
    ts.TInitMax = 400;
    ts.TInitNumInt = 20;
    ts.VInitMinFac = 1;
    ts.HInitStep = 200;
    ts.SInitStep = 600;
    ts.SInitNumInt = 600;
    ts.SInitNul = 0;
    ts.NumIsochorInit = 2;
    ts.NumIsobarInit = 2;
    ts.XDistInit = 0.1;
    ts.InitHSReference = ref;

    TInitDiagramValsHs& hs = FInitDiagramValsHs;
    hs.HInitStep = 100;
    hs.HInitNumInt = 200;
    hs.PInitMax = 1000;
    hs.PInitMin = 0.01;
    hs.TInitMax = 800;
    hs.TInitNumInt = 50;
    hs.VInitMinFac = 10;
    hs.SInitStep = 200;
    hs.SInitNumInt = 1000;
    hs.SInitNul = 0;
    hs.NumIsochorInit = 2;
    hs.NumIsobarInit = 2;
    hs.XDistInit = 0.1;
    hs.XMaxInit = 90;
    hs.InitFocusSupHeat = true;
    hs.InitHSReference = ref;
}

TRefrigR718::TQ TRefrigR718::EvalQ(double T, double Rho) const
{
    // Q is written in theta = 1000 / T, so T = 500 K gives theta = 2.
    const double theta = Divide(1000.0, T);
    const double thetaC = 1000.0 / FTCK;
    const double dA = theta - ThetaA[0];
    const double dC = theta - thetaC;
    const double e = Exp(-ExpE[0] * Rho);
    TQ q{0.0, 0.0, 0.0};
    double dQdTheta = 0.0;
    for (int j = 1; j <= 7; ++j) {
        const double* a = A[j - 1];
        // The first bracket is expanded around its own density RhoA[0], the other six around
        // RhoA[1].
        const double x = Rho - (j == 1 ? RhoA[0] : RhoA[1]);
        // bracket_j and its derivative by density (integral powers of x).
        double bracket = 0.0;
        double bracketRho = 0.0;
        double xp = 1.0;      // x^(i - 1)
        double xpPrev = 0.0;  // x^(i - 2)
        for (int i = 1; i <= 8; ++i) {
            bracket += a[i - 1] * xp;
            if (i >= 2)
                bracketRho += (i - 1) * a[i - 1] * xpPrev;
            // Saved before xp is multiplied, so the next pass finds x^(i - 2) here. Running
            // products also give the right result at x = 0, where the bracket's polynomial reduces
            // to a[0] and its derivative to a[1].
            xpPrev = xp;
            xp *= x;
        }
        bracket += e * (a[8] + a[9] * Rho);
        bracketRho += e * (a[9] - ExpE[0] * (a[8] + a[9] * Rho));

        // The first bracket has weight 1 and no theta dependence, hence the zero derivative.
        double w = 1.0;
        double dw = 0.0;
        if (j >= 2) {
            // w_j = (theta - theta_c) (theta - theta_a)^(j - 2) and its derivative.
            double pa = 1.0;  // (theta - theta_a)^(j - 2)
            for (int k = 0; k < j - 2; ++k)
                pa *= dA;
            double paPrev = 1.0;  // (theta - theta_a)^(j - 3)
            for (int k = 0; k < j - 3; ++k)
                paPrev *= dA;
            w = dC * pa;
            // For j = 2 the weight is just dC and its derivative 1; the guard drops the second
            // term, which belongs to j = 3 and up. At T = FTCK dC is zero, so the brackets from j
            // = 2 on add nothing to Q but still count in QT through pa.
            dw = pa + (j >= 3 ? (j - 2) * dC * paPrev : 0.0);
        }
        q.Q += w * bracket;
        q.QRho += w * bracketRho;
        dQdTheta += dw * bracket;
    }
    // Chain rule from theta to T: d(theta)/dT = -1000 / T^2.
    q.QT = (-1000.0 / (T * T)) * dQdTheta;
    return q;
}

double TRefrigR718::IdealU(double T) const
{
    const double Tr = FTRef;
    // Integral from Tr to T of the heat capacity cv = G[0] / T + G[1] + G[2] T + ... + G[5] T^4;
    // the 1 / T term gives the logarithm.
    double u = G[0] * Ln(Divide(T, Tr));
    for (int i = 2; i <= 6; ++i)
        u += G[i - 1] / (i - 1) * (std::pow(T, i - 1) - std::pow(Tr, i - 1));
    return u;
}

double TRefrigR718::IdealS(double T) const
{
    const double Tr = FTRef;
    // Integral of the same cv divided by T, so here G[1] gives the logarithm and G[0] the
    // reciprocal.
    double s = -G[0] * (Divide(1.0, T) - 1.0 / Tr) + G[1] * Ln(Divide(T, Tr));
    for (int i = 3; i <= 6; ++i)
        s += G[i - 1] / (i - 2) * (std::pow(T, i - 2) - std::pow(Tr, i - 2));
    return s;
}

double TRefrigR718::PTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double rho = Divide(1.0, V);
    const double Rs = RefrigGasConstant / FRMOL;
    const TQ q = EvalQ(T, rho);
    // At low density the bracket tends to 1 and the ideal gas remains.
    return CheckFinite(rho * Rs * T * (1.0 + rho * q.Q + rho * rho * q.QRho), "water pressure");
}

double TRefrigR718::HTV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double rho = Divide(1.0, V);
    const double Rs = RefrigGasConstant / FRMOL;
    const TQ q = EvalQ(T, rho);
    const double P = PTV(T, V, 1);
    // In the internal energy the Q terms cancel and only the QT term is left; P V makes it an
    // enthalpy. PTV evaluates Q a second time for the same state.
    return IdealU(T) - rho * Rs * T * T * q.QT + HRef() + P * V + H0();
}

double TRefrigR718::STV(double T, double V, std::uint8_t /*xLiqGas*/)
{
    const double rho = Divide(1.0, V);
    const double Rs = RefrigGasConstant / FRMOL;
    const TQ q = EvalQ(T, rho);
    // Minus the temperature derivative of the Helmholtz energy, whose residual part is R T rho Q;
    // the product rule yields both the Q and the QT term.
    return IdealS(T) - Rs * Ln(rho) - rho * Rs * q.Q - rho * Rs * T * q.QT + SRef() + S0();
}

double TRefrigR718::PDewT(double T)
{
    // DPDewDT switches at the same 273.16 K; the two limits must stay equal, or the slope would
    // belong to the other curve.
    if (T < 273.16) {
        // Over ice.
        const double* c = PsatIce;
        return Exp(-Divide(c[0], T) + c[1] - c[2] * T + c[3] * T * T + c[4] * T * T * T -
                   c[5] * T * T * T * T + c[6] * Ln(T));
    }
    const double x = PsatX[0] * (PsatX[1] - T);
    double sum = 0.0;
    double xp = 1.0;
    for (int i = 1; i <= 8; ++i) {
        sum += PsatF[i - 1] * xp;
        xp *= x;
    }
    // At T = FTCK the factor before the sum is zero, so the result is exactly FPCK.
    return FPCK * Exp((Divide(FTCK, T) - 1.0) * sum);
}

double TRefrigR718::DPDewDT(double T)
{
    if (T < 273.16) {
        const double* c = DPsatIce;
        // Term by term the derivative of the ice exponent in PDewT. It has its own coefficient
        // table, which must change together with PsatIce.
        return PDewT(T) *
               (Divide(c[0], T * T) - c[1] + c[2] * T + c[3] * T * T - c[4] * T * T * T + c[5] / T);
    }
    const double x = PsatX[0] * (PsatX[1] - T);
    double S = 0.0;
    double dS = 0.0;
    double xp = 1.0;
    double xpPrev = 0.0;
    for (int i = 1; i <= 8; ++i) {
        S += PsatF[i - 1] * xp;
        if (i >= 2)
            dS += (i - 1) * PsatF[i - 1] * xpPrev;
        xpPrev = xp;
        xp *= x;
    }
    // Product rule on (Tc / T - 1) S(x); the second minus sign comes from dx/dT = -PsatX[0].
    return PDewT(T) * (-(Divide(FTCK, T * T)) * S - (FTCK / T - 1.0) * PsatX[0] * dS);
}

double TRefrigR718::VBubT(double T)
{
    // At Tc itself y is zero and has no logarithm, so a band of 0.01 K on each side answers Vc:
    // 647.28 K is 0.006 K away and falls in it. Higher temperatures make y negative and are
    // outside the formula.
    if (std::fabs(T - FTCK) < 0.01)
        return FVCK;
    const double y = 1.0 - T / FTCK;
    const double lnY = Ln(y);
    double sum = 0.0;
    for (int i = 1; i <= 8; ++i)
        sum += DLiq[i - 1] * PowerOfLn(lnY, i / 3.0);
    // The series gives density relative to the critical density 1 / Vc, hence the reciprocal.
    return Divide(1.0, (1.0 / FVCK) * (1.0 + sum));
}

double TRefrigR718::MuBubT(double T)
{
    if (T < 273.0 || T > FTCK)
        return NotDefValue;
    // From the upper limit of the third row on, a cubic replaces the exponential form, so this
    // test must precede the row lookup.
    if (T >= MuLiq[2][3]) {
        const double* c = MuLiqTop;
        return (c[0] - c[1] * T + c[2] * T * T - c[3] * T * T * T) / 1000.0;
    }
    const double* c = R718Branch(MuLiq, T);
    return Exp(c[0] + (c[1] + c[2] / T) / T) / 1000.0;
}

double TRefrigR718::CondBubT(double T)
{
    if (T < 273.0 || T > FTCK)
        return NotDefValue;
    const double* c = R718Branch(CondLiq, T);
    return c[0] + c[1] * T + c[2] * T * T + c[3] * T * T * T;
}

double TRefrigR718::MuGasTP(double T, double P)
{
    if (T < 175.0 || T > 1000.0)
        return NotDefValue;
    // The cold fit takes degrees Celsius and bar: 263.15 K and 200000 Pa become t = -10 and p = 2.
    if (T < 280.0) {
        const double t = T - 273.15;
        const double p = P / 100000.0;
        const double* n = MuGasLowNum;
        const double* d = MuGasLowDen;
        return Divide(n[0] + n[1] * t + n[2] * t * t + n[3] * t * t * t - n[4] * p,
                      1.0 + d[0] * t + d[1] * t * t + d[2] * t * t * t - d[3] * p);
    }
    const double* c = R718Branch(MuGas0, T);
    const double mu0 = 1e-6 * Divide(Sqrt(T), c[0] + (c[1] + c[2] / T) / T);
    // Between 280 K and 373 K, and from Tc up, pressure is ignored. Water's saturation pressure
    // passes 100000 Pa just below 373 K, so from there on Ps lies above the lower end of the
    // logarithmic interpolation.
    if (T < 373.0 || T >= FTCK)
        return mu0;
    const double Ps = PDewT(T);
    const double* d = R718Branch(MuGasSat, T);
    const double muS = 1e-6 * (d[0] + d[1] * T + d[2] * T * T + d[3] * T * T * T);
    // Linear in the logarithm of pressure between 100000 Pa and Ps.
    return DiluteGasInterpolation::Logarithmic(muS, mu0, Ps, P);
}

double TRefrigR718::CondGasTP(double T, double P)
{
    if (T < 173.0)
        return NotDefValue;
    if (T < 273.0) {
        const double t = T - 273.15;
        const double p = P / 100000.0;
        const double* n = CondGasLowNum;
        const double* d = CondGasLowDen;
        return Divide(n[0] + n[1] * t + n[2] * t * t + n[3] * t * t * t + n[4] * p,
                      1.0 + d[0] * t + d[1] * t * t + d[2] * p + d[3] * p * p);
    }
    const double* c = R718Branch(CondGas0, T);
    const double lambda0 = Divide(Sqrt(T), c[0] + (c[1] + c[2] / T) / T);
    if (T >= FTCK)
        return lambda0;
    const double* e = R718Branch(CondGasSat, T);
    const double lambdaS = e[0] + e[1] * T + e[2] * T * T + e[3] * T * T * T;
    // Below 373 K the saturated-vapour value is returned at any pressure, whereas MuGasTP returns
    // its dilute-gas value there.
    if (T < 373.0)
        return lambdaS;
    const double Ps = PDewT(T);
    return DiluteGasInterpolation::Linear(lambdaS, lambda0, Ps, P);
}
