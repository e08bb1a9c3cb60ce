/*
 * Evaluates pressure, enthalpy and entropy from temperature and volume, plus saturation
 * properties, out of coefficients that StoreCoefficients must copy in first. PressureGiven and
 * CaloricGiven gate the equation of state, while the saturation methods test just their own
 * series. HTV builds on PTV, and RT chains PDewT, TBubP, HTP and HBubT.
 */
#include "CMartinHouDuPont.h"

#include "CMartinHou.h"
#include "Zav.Base.CheckedMath.h"

void TMartinHouDuPont::StoreCoefficients(const TMartinHouDuPontCoefficients& C)
{
    R = C.R;
    BV = C.BV;
    K = C.K;
    AP = C.AP;
    BP = C.BP;
    CP = C.CP;
    CPg = C.CPg;
    DL = C.DL;
    PF = C.PF;
    XPF = C.XPF;
    PG = C.PG;
    XPG = C.XPG;
    HL = C.HL;
    XHL = C.XHL;
    // FHRef and FSRef stay in kJ units: HTV and STV add them before the factor 1000, and FH0 and
    // FS0 after it.
    FHRef = C.HRef;
    FSRef = C.SRef;
}

bool TMartinHouDuPont::PressureGiven() const
{
    return MartinHouGiven({R, BV, K}) && MartinHouGiven(AP) && MartinHouGiven(BP) && MartinHouGiven(CP);
}

bool TMartinHouDuPont::CaloricGiven() const
{
    return PressureGiven() && MartinHouGiven(CPg) && MartinHouGiven({FHRef, FSRef});
}

double TMartinHouDuPont::ReducedSaturationPressure(double T, const std::array<double, 6>& C,
                                                   double Shift) const
{
    if (!MartinHouGiven(C) || IsNotDefValue(Shift))
        return NotDefValue;
    const double Tr = T / FTCK;
    const double x = 1.0 - Tr - Shift;
    const double y = C[0] + x * (C[1] + x * (C[2] + x * (C[3] + x * (C[4] + x * C[5]))));
    return FPCK * Exp(Divide(y, Tr));
}

double TMartinHouDuPont::PBubT(double T)
{
    return ReducedSaturationPressure(T, PF, XPF);
}

double TMartinHouDuPont::PDewT(double T)
{
    return ReducedSaturationPressure(T, PG, XPG);
}

double TMartinHouDuPont::DPDewDT(double)
{
    return NotDefValue;
}

double TMartinHouDuPont::PTV(double T, double V, std::uint8_t)
{
    if (!PressureGiven())
        return NotDefValue;
    const double vb = V - BV;
    const double e = Exp(-K * T / FTCK);
    double p = Divide(R * T, vb);
    // den is multiplied before use, so i = 2 pairs index 0 with vb^2 and i = 5 pairs index 3 with
    // vb^5.
    double den = vb;
    for (int i = 2; i <= 5; ++i) {
        den *= vb;
        p += Divide(AP[i - 2] + BP[i - 2] * T + CP[i - 2] * e, den);
    }
    return CheckFinite(p * 1000.0, "Martin-Hou pressure");
}

namespace {

// Departure integrals of the four terms: sum X[i-2] / ((i - 1)(v - BV)^(i-1)).
double DuPontIntegral(const std::array<double, 4>& X, double vb)
{
    double S = 0.0;
    double pw = 1.0;
    for (int i = 2; i <= 5; ++i) {
        pw *= vb;
        S += Divide(X[i - 2], (i - 1) * pw);
    }
    return S;
}

}  // namespace

double TMartinHouDuPont::HTV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const double P = PTV(T, V, 1);
    if (IsNotDefValue(P))
        return NotDefValue;
    const double Tc = FTCK;
    const double vb = V - BV;
    const double SA = DuPontIntegral(AP, vb);
    const double SC = DuPontIntegral(CP, vb);
    const double e = Exp(-K * T / Tc);
    // cp0 less R is the ideal-gas cv0, whose integral gives internal energy; adding P V, with P
    // back in kPa, makes it enthalpy. BP is absent because terms linear in T cancel in T dP/dT -
    // P.
    const double h = (CPg[0] - R) * T + (P / 1000.0) * V + CPg[1] * T * T / 2.0 + CPg[2] * T * T * T / 3.0 +
                     CPg[3] * T * T * T * T / 4.0 + SA + SC * e * (1.0 + K * T / Tc) + FHRef;
    return CheckFinite(h * 1000.0 + FH0, "Martin-Hou enthalpy");
}

double TMartinHouDuPont::STV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const double Tc = FTCK;
    const double vb = V - BV;
    const double SB = DuPontIntegral(BP, vb);
    const double SC = DuPontIntegral(CP, vb);
    const double e = Exp(-K * T / Tc);
    // The volume part integrates dP/dT at constant volume, so AP, which does not vary with T,
    // drops out and the exponential brings down K / Tc.
    const double s = (CPg[0] - R) * Ln(T) + R * Ln(vb) + CPg[1] * T + CPg[2] * T * T / 2.0 +
                     CPg[3] * T * T * T / 3.0 - SB + SC * (K / Tc) * e + FSRef;
    return CheckFinite(s * 1000.0 + FS0, "Martin-Hou entropy");
}

double TMartinHouDuPont::VBubT(double T)
{
    if (!MartinHouGiven(DL))
        return NotDefValue;
    const double x = 1.0 - T / FTCK;
    if (x < 0.0)
        return NotDefValue;  // above the critical temperature there is no liquid
    if (x < 1e-6)
        return FVCK;
    // At T = 0.875 FTCK, x is 0.125 and u is 0.5. The series gives density relative to critical,
    // so a rhor of 2 means half of FVCK.
    const double u = Power(x, 1.0 / 3.0);
    const double rhor = DL[0] + u * (DL[1] + u * (DL[2] + u * (DL[3] + u * DL[4])));
    return Divide(FVCK, rhor);
}

double TMartinHouDuPont::HBubT(double T, double)
{
    if (!MartinHouGiven(HL) || IsNotDefValue(XHL))
        return NotDefValue;
    const double x = 1.0 - T / FTCK;
    const double z = Power(x, 1.0 / 3.0) - XHL;
    const double h = HL[0] + z * (HL[1] + z * (HL[2] + z * (HL[3] + z * (HL[4] + z * HL[5]))));
    // FH0 is added as in HTV, but FHRef is not, so HL has to share the level that FHRef gives the
    // vapour.
    return h * 1000.0 + FH0;
}

double TMartinHouDuPont::TBubP(double P, double TGuess)
{
    return TRefrigerant::TBubP(P, TGuess);
}

double TMartinHouDuPont::RT(double T)
{
    const double Pd = PDewT(T);
    if (IsNotDefValue(Pd))
        return NotDefValue;
    // The dew and bubble lines differ, so the liquid at T would be at another pressure; Tb keeps
    // both enthalpies at Pd.
    const double Tb = TBubP(Pd, -1);
    if (IsNotDefValue(Tb))
        return NotDefValue;
    const double Hv = HTP(T, Pd, 1, -1);
    const double Hl = HBubT(Tb, -1);
    if (IsNotDefValue(Hv) || IsNotDefValue(Hl))
        return NotDefValue;
    return Hv - Hl;
}
