/*
 * Confines the inherited equation of state to a temperature range and to vapour states. Direct
 * operations test InRange and then call the parent class, while the saturation inversions bisect
 * between the limits through RisingLineT. The other inversions mostly run the parent's iteration
 * from StartT or a volume guess and let KeepVapour discard what VapourSide rejects; TVHS has its
 * own iteration. StoreRange must run beforehand, since these steps read its two limits.
 */
#include "CMartinHouUKRanged.h"

#include "Zav.Base.CheckedMath.h"

#include <algorithm>
#include <cmath>

// The limits are stored unchecked. TLow must lie at least 0.1 K below THigh, because TVHS passes
// FTLow and FTHigh - 0.1 to std::clamp, which requires ordered bounds.
void TMartinHouUKRanged::StoreRange(double TLow, double THigh)
{
    FTLow = TLow;
    FTHigh = THigh;
}

double TMartinHouUKRanged::PDewT(double T)
{
    // The qualified call bypasses virtual dispatch; a plain PDewT(T) would call this override
    // again without end. A NaN temperature fails InRange and gives NotDefValue.
    return InRange(T) ? TMartinHouUK::PDewT(T) : NotDefValue;
}

double TMartinHouUKRanged::DPDewDT(double T)
{
    // The parent's DPDewDT calls the virtual PDewT, which lands in the override above and passes,
    // as T has already been tested.
    return InRange(T) ? TMartinHouUK::DPDewDT(T) : NotDefValue;
}

double TMartinHouUKRanged::PTV(double T, double V, std::uint8_t xLiqGas)
{
    return InRange(T) ? TMartinHouUK::PTV(T, V, xLiqGas) : NotDefValue;
}

double TMartinHouUKRanged::HTV(double T, double V, std::uint8_t xLiqGas)
{
    return InRange(T) ? TMartinHouUK::HTV(T, V, xLiqGas) : NotDefValue;
}

double TMartinHouUKRanged::STV(double T, double V, std::uint8_t xLiqGas)
{
    return InRange(T) ? TMartinHouUK::STV(T, V, xLiqGas) : NotDefValue;
}

// Bisection: the line rises with temperature, so its values at the ends of the range bound the
// targets it reaches. 60 halvings take the range below 1e-15 K.
double TMartinHouUKRanged::RisingLineT(const std::function<double(double)>& Line, double Target) const
{
    double Lo = FTLow, Hi = FTHigh;
    const double YLo = Line(Lo), YHi = Line(Hi);
    // Targets equal to an end value are accepted. The isfinite test is needed for NaN, which would
    // slip through both comparisons.
    if (IsNotDefValue(YLo) || IsNotDefValue(YHi) || IsNotDefValue(Target) || !std::isfinite(Target) ||
        Target < YLo || Target > YHi)
        return NotDefValue;
    // The width test normally ends the loop: a range of 100 K shrinks below 1e-10 K after 40
    // halvings.
    for (int i = 0; i < 60 && Hi - Lo > 1e-10; ++i) {
        const double Mid = 0.5 * (Lo + Hi);
        const double Y = Line(Mid);
        // Mid then replaces Hi where the line lies above Target and Lo otherwise, so the target
        // stays bracketed.
        if (IsNotDefValue(Y))
            return NotDefValue;
        (Y > Target ? Hi : Lo) = Mid;
    }
    return 0.5 * (Lo + Hi);
}

double TMartinHouUKRanged::TDewP(double P, double)
{
    return RisingLineT([this](double T) { return PDewT(T); }, P);
}

double TMartinHouUKRanged::TBubP(double P, double)
{
    return RisingLineT([this](double T) { return PBubT(T); }, P);
}

// The saturated vapour's volume falls with temperature: PDewT(T) - PTV(T, V) rises through 0 at
// the dew temperature of V.
double TMartinHouUKRanged::TDewV(double V, double)
{
    // A volume larger than the dew volume at FTLow makes the difference positive already at the
    // lower end, so the target 0 lies below YLo and the answer is NotDefValue.
    return RisingLineT(
        [this, V](double T) {
            const double PSat = PDewT(T), PEos = PTV(T, V, 1);
            return IsNotDefValue(PSat) || IsNotDefValue(PEos) ? NotDefValue : PSat - PEos;
        },
        0.0);
}

double TMartinHouUKRanged::TBubV(double V, double)
{
    // This relies on the liquid volume growing with temperature, as RisingLineT needs a rising
    // line.
    return RisingLineT([this](double T) { return VBubT(T); }, V);
}

double TMartinHouUKRanged::TBubH(double H, double)
{
    return RisingLineT([this](double T) { return HBubT(T, -1); }, H);
}

double TMartinHouUKRanged::TBubS(double S, double)
{
    return RisingLineT([this](double T) { return SBubT(T, -1); }, S);
}

void TMartinHouUKRanged::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
    // With a range of 250 to 350 K, a TGuess of -1 or 400 becomes 300, while 280 is passed on.
    TMartinHouUK::TPVDewS(S, T, P, V, StartT(TGuess));
}

bool TMartinHouUKRanged::VapourSide(double T, double V)
{
    // Writing the test as !(V > 0.0) also rejects NaN.
    if (!InRange(T) || !(V > 0.0))
        return false;
    const double P = TMartinHouUK::PTV(T, V, 1), PSat = PDewT(T);
    if (IsNotDefValue(P) || IsNotDefValue(PSat) || P > 1.01 * PSat)
        return false;
    // On the vapour branch: the equation's pressure at a liquid volume can meet it too.
    const double VDew = TMartinHouUK::VTP(T, PSat, 1, -1);
    // VDew comes from the parent's VTP because the override ends in KeepVapour, which calls this
    // method again and would recurse endlessly. With VDew = 0.1, volumes from 0.095 up pass.
    return !IsNotDefValue(VDew) && V >= 0.95 * VDew;
}

void TMartinHouUKRanged::KeepVapour(double& T, double& V)
{
    // Both values are cleared together. Callers that solve for only one of them pass a copy of the
    // known one and ignore it afterwards.
    if (IsNotDefValue(T) || IsNotDefValue(V) || !VapourSide(T, V))
        T = V = NotDefValue;
}

void TMartinHouUKRanged::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                              double VGuess)
{
    // The outputs are set first so that the early return for the liquid flag leaves them defined.
    T = V = NotDefValue;
    if (xLiqGas == 0)
        return;
    TMartinHouUK::TVSP(S, P, T, V, xLiqGas, StartT(TGuess), VGuess);
    KeepVapour(T, V);
}

void TMartinHouUKRanged::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                              double VGuess)
{
    T = V = NotDefValue;
    if (xLiqGas == 0)
        return;
    TMartinHouUK::TVHP(H, P, T, V, xLiqGas, StartT(TGuess), VGuess);
    KeepVapour(T, V);
}

// The base's Newton iteration in T and V, from the range's middle (the base takes its starting
// volume from the lowest pressure at TMIN, outside the range).
void TMartinHouUKRanged::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                              double VGuess)
{
    T = V = NotDefValue;
    if (xLiqGas == 0)
        return;
    double Ti = StartT(TGuess);
    const double PStart = PDewT(Ti);
    if (IsNotDefValue(PStart))
        return;
    // The vapour starts as the ideal gas at half the dew pressure of the starting temperature.
    double Vi = VGuess > 0.0 ? VGuess : Divide(Rs() * Ti, 0.5 * PStart);
    // The volume tolerance scales with the fluid: it is 1e-4 of an ideal-gas volume at FTCK and
    // the mean of FPCK and the lowest dew pressure.
    const double VTol = 1e-4 * Divide(Rs() * FTCK, 0.5 * (FPCK + PDewT(FTLow)));
    // T and V are written only on convergence, so running out of passes or meeting a missing
    // property leaves both at NotDefValue.
    for (int i = 0; i <= FMaxIter; ++i) {
        const double h = HTV(Ti, Vi, 1), s = STV(Ti, Vi, 1);
        const double hT = DHDT(Ti, Vi), hV = DHDV(Ti, Vi), sT = DSDT(Ti, Vi), sV = DSDV(Ti, Vi);
        if (IsNotDefValue(h) || IsNotDefValue(s) || IsNotDefValue(hT) || IsNotDefValue(hV) ||
            IsNotDefValue(sT) || IsNotDefValue(sV))
            return;
        const double rH = h - H, rS = s - S;
        // Cramer's rule for the two linearised equations in T and V. With hV = 0, rS = 0, hT =
        // 1000 and rH = 2000 the temperature step is -2 K.
        const double Det = CheckFinite(hT * sV - hV * sT, "determinant");
        const double Tn = Ti - Divide(rH * sV - rS * hV, Det);
        const double Vn = Vi - Divide(rS * hT - rH * sT, Det);
        // Small steps alone do not suffice; the residuals must also be within 100 J/kg and 1 J/(kg
        // K). Tn is not clamped here, so KeepVapour still has to check it against the range.
        if (std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol && std::fabs(rH) < 100.0 &&
            std::fabs(rS) < 1.0) {
            T = Tn;
            V = Vn;
            KeepVapour(T, V);
            return;
        }
        Ti = std::clamp(Tn, FTLow, FTHigh - 0.1);  // the slopes are taken up to 0.05 K above Ti
        // A step to a volume of zero or less restarts from half the critical volume.
        Vi = Vn > 0.0 ? Vn : 0.5 * FVCK;
    }
}

double TMartinHouUKRanged::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
    if (xLiqGas == 0)
        return NotDefValue;
    double T = TMartinHouUK::TVP(V, P, xLiqGas, StartT(TGuess)), VOut = V;
    KeepVapour(T, VOut);
    return T;
}

double TMartinHouUKRanged::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess)
{
    // The flag is not screened here but handed to the parent; KeepVapour alone decides whether the
    // result stands.
    double T = TMartinHouUK::TSV(S, V, xLiqGas, StartT(TGuess)), VOut = V;
    KeepVapour(T, VOut);
    return T;
}

double TMartinHouUKRanged::THV(double H, double V, std::uint8_t xLiqGas, double TGuess)
{
    double T = TMartinHouUK::THV(H, V, xLiqGas, StartT(TGuess)), VOut = V;
    KeepVapour(T, VOut);
    return T;
}

double TMartinHouUKRanged::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0 || !InRange(T))
        return NotDefValue;
    const double PSat = PDewT(T);
    // Pressures that VapourSide would reject are refused before the iteration starts.
    if (IsNotDefValue(PSat) || !(P > 0.0) || P > 1.01 * PSat)
        return NotDefValue;
    double V = TMartinHouUK::VTP(T, P, xLiqGas, VGuess), TOut = T;
    KeepVapour(TOut, V);
    return V;
}

double TMartinHouUKRanged::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0)
        return NotDefValue;
    // T is not tested beforehand; KeepVapour rejects a temperature outside the range through
    // VapourSide.
    double V = TMartinHouUK::VTS(T, S, xLiqGas, VGuess), TOut = T;
    KeepVapour(TOut, V);
    return V;
}

double TMartinHouUKRanged::VLiqTP(double, double, double)
{
    return NotDefValue;
}

void TMartinHouUKRanged::TVLiqSP(double, double, double& T, double& V, double, double)
{
    T = V = NotDefValue;
}
