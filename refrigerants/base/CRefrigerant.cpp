#include "CRefrigerant.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>

ERefrigerantAbstractError::ERefrigerantAbstractError(const std::string& operation)
    : std::logic_error("Abstract error: " + operation + " is not implemented by this refrigerant")
{
}

namespace {

double SignOf(double X)
{
    return X > 0.0 ? 1.0 : (X < 0.0 ? -1.0 : 0.0);
}

bool AnyNotDef(double A)
{
    return IsNotDefValue(A);
}

template <class... TRest>
bool AnyNotDef(double A, TRest... Rest)
{
    return IsNotDefValue(A) || AnyNotDef(Rest...);
}

// Saturation temperature from pressure on the saturation curve p(T): damped
// secant-Newton with 0.05 K forward differences; a flat curve moves T up by
// 0.02 K, never beyond TCK - 0.01 K.
template <class TCurve>
double SaturationTFromP(TCurve p, double P, double TGuess, double TCK, int MaxIter)
{
    double T = TGuess > 0.0 ? TGuess : 0.7 * TCK;
    double pT = p(T);
    if (IsNotDefValue(pT))
        return NotDefValue;
    double f = pT - P;
    for (int i = 0; i <= MaxIter; ++i) {
        const double p2 = p(T + 0.05);
        if (IsNotDefValue(p2))
            return NotDefValue;
        const double d = (p2 - P - f) / 0.05;
        double step;
        if (d != 0.0) {
            const double q = Divide(f, d);
            step = std::fabs(q);
            const double c = i < 5 ? 0.2 : 1.0;
            T = T - c * q;
        } else {
            T = T + 0.02;
            if (T > TCK)
                T = TCK - 0.01;
            step = 0.02;
        }
        pT = p(T);
        if (IsNotDefValue(pT))
            return NotDefValue;
        f = pT - P;
        if (step < 0.01 && std::fabs(Divide(f, P)) < 0.001)
            return T;
    }
    return NotDefValue;
}

// The temperature in (Lo, Hi) at which a saturated-line property that rises
// with temperature is Target within Tolerance. The bracket of the
// temperatures seen below and above Target shrinks with every evaluation;
// the next temperature is the secant through the last two where it falls
// within the bracket, else (and after a secant step that did not halve the
// distance to Target, or reached a point where the line is not defined) the
// middle of the bracket, which is also the first one. The ends themselves
// are never evaluated; a middle where the line is not defined ends the
// search without an answer. The iteration in which the count passes
// MaxIter fails even if it converged; the answer is refined by one more
// secant step.
template <class TLine>
double FindOnRisingLine(TLine Line, double Target, double Tolerance, double Lo, double Hi, int MaxIter)
{
    double T = (Lo + Hi) / 2.0;
    double TPrev = 0.0, FPrev = 0.0;
    bool HasPrev = false, Secant = false;
    int i = 0;
    // An answer within Tolerance of Target may still lie anywhere in that
    // band: one more secant step, where the count allows it and it falls
    // within the bracket, lands much closer, and is taken when the line is
    // closer to Target there.
    auto Refined = [&](double Tc, double Fc, double Tp, double Fp, bool HasP) {
        if (!HasP || Fc == Fp || i + 1 > MaxIter)
            return Tc;
        const double S = Tc - Fc * (Tc - Tp) / (Fc - Fp);
        if (!(S > Lo && S < Hi) || S == Tc)
            return Tc;
        const double Value = Line(S);
        return (!IsNotDefValue(Value) && std::fabs(Value - Target) <= std::fabs(Fc)) ? S : Tc;
    };
    for (;;) {
        const double Value = Line(T);
        ++i;
        if (IsNotDefValue(Value)) {
            // where the line is not defined at a secant's point, on from the
            // middle of the bracket; not defined there, no answer
            if (!Secant || i > MaxIter)
                return NotDefValue;
            Secant = false;
            HasPrev = false;
            T = (Lo + Hi) / 2.0;
            continue;
        }
        if (Value > Target)
            Hi = T;
        else
            Lo = T;
        if (i > MaxIter)
            return NotDefValue;
        const double F = Value - Target;
        if (std::fabs(F) < Tolerance)
            return Refined(T, F, TPrev, FPrev, HasPrev);
        double Next = (Lo + Hi) / 2.0;
        const bool SecantFailed = Secant && !(std::fabs(F) < 0.5 * std::fabs(FPrev));
        Secant = false;
        if (HasPrev && F != FPrev && !SecantFailed) {
            const double S = T - F * (T - TPrev) / (F - FPrev);
            if (S > Lo && S < Hi) {
                Next = S;
                Secant = true;
            }
        }
        TPrev = T;
        FPrev = F;
        HasPrev = true;
        T = Next;
    }
}

}  // namespace

// ---- construction, accessors, identity --------------------------------------

namespace {

// The last state stamp handed out in the process.
std::atomic<std::uint64_t> LastStateStamp{0};

}  // namespace

void TRefrigerant::StateChanged()
{
    FStateStamp = ++LastStateStamp;
}

TRefrigerant::TRefrigerant()
{
    StateChanged();
    FMaxIter = 100;
    FSupportLiq = false;
    CheckVals = true;
    FVapourComposition = TConcentrationVector{};
    FLiquidComposition = TConcentrationVector{};
    FConcentrations = TConcentrationVector{};
    FNumComponents = 1;
    FConcentrations[1] = 1.0;
    FTRef = 273.15;
}

std::string TRefrigerant::FullName() const
{
    return RNumber() + ", " + Formula() + ", " + ChemicalName();
}

void TRefrigerant::SetHRef(double Value)
{
    FHRef = Value;
    StateChanged();
}
void TRefrigerant::SetSRef(double Value)
{
    FSRef = Value;
    StateChanged();
}
void TRefrigerant::SetTRef(double Value)
{
    FTRef = Value;
    StateChanged();
}
double TRefrigerant::HRef() const { return FHRef; }
double TRefrigerant::SRef() const { return FSRef; }
double TRefrigerant::TRef() const { return FTRef; }
void TRefrigerant::SetH0(double Value)
{
    FH0 = Value;
    StateChanged();
}
void TRefrigerant::SetS0(double Value)
{
    FS0 = Value;
    StateChanged();
}
double TRefrigerant::H0() const { return FH0; }
double TRefrigerant::S0() const { return FS0; }

void TRefrigerant::SetHSReferenceInfo(const THSReferenceInfo& Value)
{
    FHSReferenceInfo = Value;
    FH0 = 0.0;
    FS0 = 0.0;
    // The offsets stay 0 while the reference state is evaluated, so the
    // evaluations see the fluid's unshifted values.
    double H0 = 0.0;
    double S0 = 0.0;
    try {
        switch (Value.HSReference) {
        case hsDefault:
        case hsNBP:
            break;
        case hsASHRAE:
            if (FTCK > 233.15) {
                H0 = 0.0 - HBubT(233.15, -1);
                S0 = 0.0 - SBubT(233.15, -1);
            }
            break;
        case hsIIR:
            H0 = 200000.0 - HBubT(273.15, -1);
            S0 = 1000.0 - SBubT(273.15, -1);
            break;
        case hsSatLiq:
            if (Value.T < FTCK) {
                H0 = Value.H - HBubT(Value.T, -1);
                S0 = Value.S - SBubT(Value.T, -1);
            }
            break;
        case hsTP:
            H0 = Value.H - HTP(Value.T, Value.P, 1, -1);
            S0 = Value.S - STP(Value.T, Value.P, 1, -1);
            break;
        }
    } catch (...) {
        // Applying a reference state never fails: an offset already
        // computed is kept, the other stays 0.
    }
    // An offset computed from a not-defined (or non-finite) value is dropped.
    FH0 = (std::isfinite(H0) && std::fabs(H0) <= 1e20) ? H0 : 0.0;
    FS0 = (std::isfinite(S0) && std::fabs(S0) <= 1e20) ? S0 : 0.0;
    StateChanged();
}

TRefrigNameAliases TRefrigerant::RNumberAliases() const
{
    return {};
}

TConcentrationVector TRefrigerant::ConcentrationsWeight()
{
    return FConcentrations;
}

double TRefrigerant::PMin()
{
    return PDewT(FTMIN);
}

double TRefrigerant::HCK()
{
    return HTV(FTCK, FVCK, 1);
}

double TRefrigerant::SCK()
{
    return STV(FTCK, FVCK, 1);
}

// ---- operations the base does not provide -------------------------------------

bool TRefrigerant::StateDerivativesTV(double, double, bool, double&, double&, double&, double&, double&, double&)
{
    return false;
}

double TRefrigerant::MuGasT(double) { return NotDefValue; }
double TRefrigerant::CondGasT(double) { return NotDefValue; }
double TRefrigerant::c0IntT_T(double, std::uint8_t) { return NotDefValue; }
double TRefrigerant::c0IntDivT_T(double, std::uint8_t) { return NotDefValue; }
double TRefrigerant::Energy_Antiderivative(double, double, std::uint8_t) { return NotDefValue; }
double TRefrigerant::Entropy_Antiderivative(double, double, std::uint8_t) { return NotDefValue; }

double TRefrigerant::GetGasCoolerPinch_DTDH_P(double, double)
{
    throw ERefrigerantAbstractError("GetGasCoolerPinch_DTDH_P");
}

double TRefrigerant::GetGasCoolerPseudoTc(double)
{
    throw ERefrigerantAbstractError("GetGasCoolerPseudoTc");
}

double TRefrigerant::GetGasCoolerPseudoPc(double)
{
    throw ERefrigerantAbstractError("GetGasCoolerPseudoPc");
}

// ---- saturation by temperature -------------------------------------------------

double TRefrigerant::PBubT(double T)
{
    return PDewT(T);
}

namespace {

// The saturated-liquid lines of the base (HBubT, SBubT) take the dew line's
// value and the latent heat, and both search the saturated vapour's volume
// at the same temperature: the first search is kept for the second one
// while such an evaluation runs. The fluid is not changed in between, so
// the kept volume is the one the second search would find.
struct TDewVolumeMemo {
    const TRefrigerant* Fluid;
    bool Kept = false;
    double T = 0.0, V = 0.0;
};

thread_local TDewVolumeMemo* ActiveDewVolumeMemo = nullptr;

// Keeps the dew volumes of fluid F while it lives (nested evaluations keep
// their own).
class TDewVolumeScope {
public:
    explicit TDewVolumeScope(const TRefrigerant& F) : FMemo{&F}, FOuter(ActiveDewVolumeMemo)
    {
        ActiveDewVolumeMemo = &FMemo;
    }
    ~TDewVolumeScope() { ActiveDewVolumeMemo = FOuter; }
    TDewVolumeScope(const TDewVolumeScope&) = delete;
    TDewVolumeScope& operator=(const TDewVolumeScope&) = delete;

private:
    TDewVolumeMemo FMemo;
    TDewVolumeMemo* FOuter;
};

}  // namespace

double TRefrigerant::DewVolume(double T, double VGuess)
{
    // Only a search without a start value is kept: every VGuess <= 0 starts
    // the same way.
    TDewVolumeMemo* Memo = ActiveDewVolumeMemo;
    if (Memo && (Memo->Fluid != this || VGuess > 0.0))
        Memo = nullptr;
    if (Memo && Memo->Kept && Memo->T == T)
        return Memo->V;
    const double P = PDewT(T);
    double V = NotDefValue;
    if (!IsNotDefValue(P)) {
        V = VTP(T, P, 1, VGuess);
        // A saturation line that reaches the critical pressure below the
        // equation's critical temperature leaves the vapour no root of its
        // own there: a saturated vapour denser than the critical density is
        // none.
        if (!IsNotDefValue(V) && T < 0.99 * FTCK && V < FVCK)
            V = NotDefValue;
    }
    if (Memo) {
        Memo->Kept = true;
        Memo->T = T;
        Memo->V = V;
    }
    return V;
}

double TRefrigerant::VDewT(double T, double VGuess)
{
    return DewVolume(T, VGuess);
}

double TRefrigerant::HDewT(double T, double VGuess)
{
    const double V = DewVolume(T, VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return HTV(T, V, 1);
}

double TRefrigerant::SDewT(double T, double VGuess)
{
    const double V = DewVolume(T, VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return STV(T, V, 1);
}

double TRefrigerant::CpDewT(double T)
{
    const double P = PDewT(T);
    if (IsNotDefValue(P))
        return NotDefValue;
    return CpGasTP(T, P, -1);
}

double TRefrigerant::MuDewT(double T)
{
    const double P = PDewT(T);
    if (IsNotDefValue(P))
        return NotDefValue;
    return MuGasTP(T, P);
}

double TRefrigerant::CondDewT(double T)
{
    const double P = PDewT(T);
    if (IsNotDefValue(P))
        return NotDefValue;
    return CondGasTP(T, P);
}

double TRefrigerant::RT(double T)
{
    if (IsZeotropic())
        return NotDefValue;
    const double Slope = DPDewDT(T);
    const double VDew = VDewT(T, -1);
    const double VBub = VBubT(T);
    if (AnyNotDef(Slope, VDew, VBub))
        return NotDefValue;
    const double L = CheckFinite(Slope * T * (VDew - VBub), "latent heat");
    return PositiveLatentHeat(T, L);
}

double TRefrigerant::HBubT(double T, double VGuess)
{
    if (IsZeotropic())
        return NotDefValue;
    const TDewVolumeScope KeepDewVolume(*this);
    const double HDew = HDewT(T, VGuess);
    if (IsNotDefValue(HDew))
        return NotDefValue;
    const double R = RT(T);
    if (IsNotDefValue(R))
        return NotDefValue;
    return HDew - R;
}

double TRefrigerant::SBubT(double T, double VGuess)
{
    if (IsZeotropic())
        return NotDefValue;
    const TDewVolumeScope KeepDewVolume(*this);
    const double SDew = SDewT(T, VGuess);
    if (IsNotDefValue(SDew))
        return NotDefValue;
    const double R = RT(T);
    if (IsNotDefValue(R))
        return NotDefValue;
    return SDew - Divide(R, T);
}

double TRefrigerant::CpBubT(double T, double VGuess)
{
    const double H1 = HBubT(T, VGuess);
    if (IsNotDefValue(H1))
        return NotDefValue;
    const double H2 = HBubT(T - 0.05, VGuess);
    if (IsNotDefValue(H2))
        return NotDefValue;
    return (H1 - H2) / 0.05;
}

// ---- saturation by pressure ------------------------------------------------------

double TRefrigerant::KeptSaturationT(TKeptSaturationT& Kept, bool Dew, double P, double TGuess)
{
    // The same pressure and start in the same state: the same search.
    if (Kept.Stamp == FStateStamp && Kept.P == P && Kept.TGuess == TGuess)
        return Kept.T;
    const double T = Dew ? SaturationTFromP([this](double X) { return PDewT(X); }, P, TGuess, FTCK, FMaxIter)
                         : SaturationTFromP([this](double X) { return PBubT(X); }, P, TGuess, FTCK, FMaxIter);
    if (!IsNotDefValue(T))
        Kept = TKeptSaturationT{FStateStamp, P, TGuess, T};
    return T;
}

double TRefrigerant::TDewP(double P, double TGuess)
{
    return KeptSaturationT(FKeptTDewP, true, P, TGuess);
}

double TRefrigerant::TBubP(double P, double TGuess)
{
    return KeptSaturationT(FKeptTBubP, false, P, TGuess);
}

double TRefrigerant::VDewP(double P, double TGuess, double VGuess)
{
    const double T = TDewP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return VTP(T, P, 1, VGuess);
}

double TRefrigerant::HDewP(double P, double TGuess, double VGuess)
{
    const double T = TDewP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return HTP(T, P, 1, VGuess);
}

double TRefrigerant::SDewP(double P, double TGuess, double VGuess)
{
    const double T = TDewP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return STP(T, P, 1, VGuess);
}

double TRefrigerant::VBubP(double P, double TGuess)
{
    const double T = TBubP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return VBubT(T);
}

double TRefrigerant::HBubP(double P, double TGuess, double VGuess)
{
    const double T = TBubP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return HBubT(T, VGuess);
}

double TRefrigerant::SBubP(double P, double TGuess, double VGuess)
{
    const double T = TBubP(P, TGuess);
    if (IsNotDefValue(T))
        return NotDefValue;
    return SBubT(T, VGuess);
}

// ---- saturation temperature from a saturated-line property -------------------------

double TRefrigerant::TDewV(double V, double /*TGuess*/)
{
    double Lo = FTMIN;
    double Hi = FTCK;
    auto g = [this, V](double T) {
        const double PSat = PDewT(T);
        const double PEos = PTV(T, V, 1);
        return AnyNotDef(PSat, PEos) ? NotDefValue : PSat - PEos;
    };
    int i = 0;
    for (;;) {
        const double Mid = (Lo + Hi) / 2.0;
        const double GMid = g(Mid);
        const double GLo = g(Lo);
        if (AnyNotDef(GMid, GLo))
            return NotDefValue;
        if (SignOf(GMid) * SignOf(GLo) <= 0.0)
            Hi = Mid;
        else
            Lo = Mid;
        ++i;
        if (i > FMaxIter)
            return NotDefValue;
        if (std::fabs(GMid) < 0.1)
            return Mid;
    }
}

double TRefrigerant::TBubV(double V, double /*TGuess*/)
{
    return FindOnRisingLine([this](double T) { return VBubT(T); }, V, std::fabs(V) / 100000.0, FTMIN, FTCK,
                            FMaxIter);
}

double TRefrigerant::TBubH(double H, double /*TGuess*/)
{
    const double Tolerance = H < 0.1 ? 1e-5 : std::fabs(H) / 10000.0;
    return FindOnRisingLine([this](double T) { return HBubT(T, -1); }, H, Tolerance, FTMIN, FTCK, FMaxIter);
}

double TRefrigerant::TBubS(double S, double /*TGuess*/)
{
    const double Tolerance = S < 0.01 ? 1e-6 : std::fabs(S) / 10000.0;
    return FindOnRisingLine([this](double T) { return SBubT(T, -1); }, S, Tolerance, FTMIN, FTCK, FMaxIter);
}

// ---- dew-line state from entropy -------------------------------------------------

void TRefrigerant::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
    double TIt = TGuess > 0.0 ? TGuess : 0.8 * FTCK;
    double PIt = NotDefValue;
    double VIt = NotDefValue;
    double Step = 0.1;
    double Err = 2.0;
    int i = 0;
    while ((Step > 0.05 || Err > 1.0) && i < FMaxIter) {
        PIt = PDewT(TIt);
        VIt = VDewT(TIt, -1);
        const double S1 = SDewT(TIt, -1);
        const double S2 = SDewT(TIt + 0.1, -1);
        if (AnyNotDef(PIt, VIt, S1, S2)) {
            T = P = V = NotDefValue;
            return;
        }
        const double Slope = (S2 - S1) / 0.1;
        const double Delta = Divide(S - S1, Slope);
        const double c = i < 5 ? 0.2 : 1.0;
        TIt = TIt + c * Delta;
        Step = std::fabs(Delta);
        Err = std::fabs(S - S1);
        ++i;
    }
    if (i < FMaxIter) {
        T = TIt;
        P = PIt;
        V = VIt;
    } else {
        T = P = V = NotDefValue;
    }
}

// ---- volume from temperature and pressure ------------------------------------------

namespace {

// How a volume search begins and how far it may step.
struct TVolumeSearch {
    double V0;     // start volume
    double VRef;   // a converged step is below 1e-4 of it
    double Eps;    // relative step of the difference quotient
    double Nudge;  // relative move off a flat isotherm
    double VLow;   // a volume below it restarts at twice it
    // Damped: the first DampingLimit + 1 steps go Damping of the way, the
    // later ones all of it. Otherwise the steps are kept within the volumes
    // seen on either side of the root and above VMin.
    bool Damped;
    double Damping;
    int DampingLimit;
    double VMin;
    // A safeguarded step shrinks the volume at most to this share of it
    // (0: no limit), so that it cannot jump over the vapour's root into the
    // dense roots of the equation.
    double MinShare = 0.0;
};

// The volume at which the pressure PTV(V) of the isotherm is P, by Newton's
// method with a forward difference quotient; NotDefValue when the pressure
// is not defined or after MaxIter steps. Damped, the search is converged
// when a step is below 1e-4 of VRef and the pressure within 1e-4 of P, and
// answers the volume the step started from. Safeguarded, a Newton step
// that leaves the bracket of the largest volume seen whose pressure is
// above P and the smallest one whose pressure is below it (or goes below
// VMin) halves that bracket, or, while one side only is known, goes a fifth
// of the way; converged as above, it answers the volume the Newton step
// reaches.
template <class TPressure>
double VolumeRoot(TPressure PTV, double P, const TVolumeSearch& S, int MaxIter)
{
    constexpr double Unseen = std::numeric_limits<double>::infinity();
    double V = S.V0;
    double VAbove = -Unseen;  // a volume seen with a pressure above P
    double VBelow = Unseen;   // ... and one with a pressure below it
    for (int i = 0; i <= MaxIter; ++i) {
        const double P1 = PTV(V);
        const double P2 = PTV(V * (1.0 + S.Eps));
        if (AnyNotDef(P1, P2))
            return NotDefValue;
        const double f = P1 - P;
        const double d = Divide(P2 - P - f, S.Eps * V);
        if (f > 0.0)
            VAbove = std::max(VAbove, V);
        else
            VBelow = std::min(VBelow, V);
        if (std::fabs(d) < 1e-6) {
            if (std::fabs(Divide(f, P)) < 1e-4)
                return V;
            V = V * (1.0 + S.Nudge * SignOf(d));
        } else {
            double Vn;
            bool Newton = false;
            if (S.Damped) {
                Vn = V - (i > S.DampingLimit ? 1.0 : S.Damping) * Divide(f, d);
            } else {
                const double Step = Divide(f, d);
                Vn = V - Step;
                Newton = Vn > std::max(VAbove, S.VMin) && Vn < VBelow && Vn >= S.MinShare * V;
                if (!Newton)
                    Vn = (VAbove > 0.0 && VBelow < Unseen && VAbove < VBelow)
                             ? 0.5 * (VAbove + VBelow)
                             : std::max(V - 0.2 * Step, S.MinShare * V);
            }
            if (std::fabs(Divide(Vn - V, S.VRef)) < 1e-4 && std::fabs(Divide(f, P)) < 1e-4)
                return Newton ? Vn : V;
            V = Vn;
        }
        if (V < S.VLow)
            V = 2.0 * S.VLow;
    }
    return NotDefValue;
}

}  // namespace

double TRefrigerant::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0)
        return VLiqTP(T, P, VGuess);
    const double V0 = VGuess > 0.0 ? VGuess : Divide(Rs() * T, P);
    TVolumeSearch S{V0, V0, 0.001 * FVCK, 0.0005 * FVCK, 0.1 * FVCK, false, 1.0, -1, 0.0};
    if (T < 0.99 * FTCK && P < FPCK) {
        // The subcritical vapour: a root denser than the critical density
        // is none, the search stays on the lighter side.
        S.VMin = FVCK;
    } else if (P > 1.05 * FPCK && T < 1.1 * FTCK) {
        // The dense supercritical fluid from half the critical volume.
        S.V0 = S.VRef = 0.5 * FVCK;
    } else {
        // Within 1 % of TCK and in the remaining vapour region the equations
        // have spurious dense roots: from the ideal gas, a step shrinks the
        // volume at most by half.
        S.MinShare = 0.5;
    }
    const double V = VolumeRoot([&](double v) { return PTV(T, v, 1); }, P, S, FMaxIter);
    return IsNotDefValue(V) ? NotDefValue : VapourRoot(T, P, V);
}

double TRefrigerant::VLiqTP(double T, double P, double VGuess)
{
    if (LiquidFromSaturation(T))
        return VBubT(T);
    return LiquidRootTP(T, P, VGuess);
}

double TRefrigerant::LiquidRootTP(double T, double P, double VGuess)
{
    if (!FSupportLiq && T > FTCK)
        return NotDefValue;
    const double Vs = T > FTCK ? FVCK : VBubT(T);
    if (IsNotDefValue(Vs))
        return NotDefValue;
    const double VRef = VGuess > 0.0 ? VGuess : Vs;
    // From the saturated liquid; damped within 1 % of TCK and above it
    // (from the critical volume), where the equations have spurious dense
    // roots.
    const bool NearCritical = T > 0.99 * FTCK;
    const TVolumeSearch S{Vs, VRef, 0.001 * Vs, 0.0001 * Vs, 0.1 * VRef, NearCritical, 0.2, 10, 0.0};
    const double V = VolumeRoot([&](double v) { return PTV(T, v, 1); }, P, S, FMaxIter);
    return IsNotDefValue(V) ? NotDefValue : LiquidRoot(T, V);
}

// ---- the liquid from the saturated liquid ------------------------------------------------

double TRefrigerant::SaturationLiquidH(double T, double P)
{
    const double V = VLiqTP(T, P, -1);
    if (IsNotDefValue(V))
        return NotDefValue;
    const double HBub = HBubT(T, -1);
    if (IsNotDefValue(HBub))
        return NotDefValue;
    const double PBub = PBubT(T);
    if (IsNotDefValue(PBub))
        return NotDefValue;
    return HBub + V * (P - PBub);
}

double TRefrigerant::SaturationLiquidS(double T, double P)
{
    const double V = VLiqTP(T, P, -1);
    if (IsNotDefValue(V))
        return NotDefValue;
    return SBubT(T, -1);
}

namespace {

// True when the liquid property at TTop is defined and below Target; a
// property that is not defined or fails there tells nothing.
template <class TLiquid>
bool LiquidShortAtTop(TLiquid& Liquid, double Target, double TTop)
{
    try {
        const double Y = Liquid(TTop);
        return !IsNotDefValue(Y) && Y < Target;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

template <class TLiquid>
double TRefrigerant::LiquidTemperature(TLiquid Liquid, double Target, double P, double TGuess)
{
    const double Lo = FTMIN - 1.0;
    const double Hi = FTCK;
    double T = TGuess;
    if (!(T > Lo && T < Hi)) {
        T = P < FPCK ? TBubP(P, -1) : NotDefValue;
        if (IsNotDefValue(T) || !(T > Lo && T < Hi))
            T = 0.5 * (FTMIN + FTCK);
    }
    constexpr double Dt = 0.05;  // K
    // The temperatures seen below and above Target bracket the answer: a
    // liquid line with a step (the mixing rule's switch at a component's
    // reduced temperature 0.7 makes the enthalpy of such blends jump down by
    // a few hundred J/kg) is crossed by halving the bracket where the slope
    // is not positive.
    double TBelow = NotDefValue, TAbove = NotDefValue, LastSlope = 0.0;
    bool FromBubble = !(TGuess > Lo && TGuess < Hi);
    bool TopSeen = false;
    for (int i = 0; i <= FMaxIter; ++i) {
        const double Y = Liquid(T);
        if (IsNotDefValue(Y) && FromBubble) {
            // Near TCK the liquid may not be defined at the bubble
            // temperature itself: start half a kelvin below it.
            FromBubble = false;
            T -= 0.5;
            continue;
        }
        FromBubble = false;
        if (IsNotDefValue(Y))
            return NotDefValue;
        if (Y < Target)
            TBelow = IsNotDefValue(TBelow) ? T : std::max(TBelow, T);
        else
            TAbove = IsNotDefValue(TAbove) ? T : std::min(TAbove, T);
        const double T2 = T + Dt < Hi ? T + Dt : T - Dt;
        const double Y2 = Liquid(T2);
        if (IsNotDefValue(Y2))
            return NotDefValue;
        double Slope = (Y2 - Y) / (T2 - T);
        if (!(Slope > 0.0)) {
            // the liquid property must rise with temperature, but for a step
            if (!IsNotDefValue(TBelow) && !IsNotDefValue(TAbove) && TBelow < TAbove) {
                if (TAbove - TBelow < 2e-3)
                    return TBelow < FTMIN ? NotDefValue : 0.5 * (TBelow + TAbove);
                T = 0.5 * (TBelow + TAbove);
                continue;
            }
            // one side seen only: on with the slope of the last step
            if (!(LastSlope > 0.0))
                return NotDefValue;
            Slope = LastSlope;
        }
        LastSlope = Slope;
        const double Step = (Target - Y) / Slope;
        double Tn = T + Step;
        if (Tn >= Hi) {
            // At a supercritical pressure, where the liquid a micro-kelvin
            // below TCK still falls short of Target (the fluid above TCK),
            // halving towards TCK would only creep up to it: no liquid below
            // TCK has Target.
            if (!TopSeen && P >= FPCK) {
                TopSeen = true;
                if (LiquidShortAtTop(Liquid, Target, Hi - 1e-6))
                    return NotDefValue;
            }
            Tn = 0.5 * (T + Hi);
        } else if (Tn <= Lo)
            Tn = 0.5 * (T + Lo);
        // The saturated-liquid lines are iterated themselves: their noise
        // limits the step to about a thousandth of a kelvin.
        if (std::fabs(Step) < 2e-3)
            return Tn < FTMIN ? NotDefValue : Tn;
        T = Tn;
    }
    return NotDefValue;
}

void TRefrigerant::LiquidTV(bool Entropy, double Y, double P, double& T, double& V, double TGuess)
{
    T = V = NotDefValue;
    const double Tl = Entropy ? LiquidTemperature([&](double t) { return STP(t, P, 0, -1); }, Y, P, TGuess)
                              : LiquidTemperature([&](double t) { return HTP(t, P, 0, -1); }, Y, P, TGuess);
    if (IsNotDefValue(Tl))
        return;
    const double Vl = VLiqTP(Tl, P, -1);
    if (IsNotDefValue(Vl))
        return;
    T = Tl;
    V = Vl;
}

// ---- single-variable inversions -------------------------------------------------------

double TRefrigerant::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0 && LiquidFromSaturation(T)) {
        // The liquid's entropy depends on its temperature alone.
        const double SBub = SBubT(T, -1);
        if (IsNotDefValue(SBub) || std::fabs(S - SBub) > 0.1)
            return NotDefValue;
        return VBubT(T);
    }
    const double Tol = 0.001 * FVCK;
    double V;
    if (VGuess > 0.0)
        V = VGuess;
    else if (xLiqGas == 0)
        V = VBubT(T);
    else
        V = T < 0.95 * FTCK ? VDewT(T, -1) : FVCK;
    if (IsNotDefValue(V))
        return NotDefValue;
    double Delta = 10.0 * Tol;
    double e = 1.0;
    int i = 0;
    while (std::fabs(Delta) > Tol && std::fabs(e) > 0.1 && i <= FMaxIter) {
        const double S1 = STV(T, V, 1);
        const double S2 = STV(T, V + Tol, 1);
        if (AnyNotDef(S1, S2))
            return NotDefValue;
        e = S - S1;
        const double Slope = ((S - S2) - e) / Tol;
        Delta = std::fabs(Slope) > 1e-8 ? -Divide(e, Slope) : 5.0 * Tol;
        const double c = i < 5 ? 0.1 : 1.0;
        V = V + c * Delta;
        ++i;
    }
    return i > FMaxIter ? NotDefValue : V;
}

double TRefrigerant::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
    if (xLiqGas == 0 && (!FLiquidEos || FLiquidEosTMin > 0.0)) {
        // The liquid's volume from the saturated liquid depends on its
        // temperature alone.
        const double T = TBubV(V, -1);
        if (!IsNotDefValue(T) && LiquidFromSaturation(T))
            return T;
    }
    double T;
    if (TGuess > 0.0)
        T = TGuess;
    else if (xLiqGas == 0)
        T = TBubV(V, -1);
    else
        T = V < 1.5 * FVCK ? FTCK : Divide(P * V, Rs());
    if (IsNotDefValue(T))
        return NotDefValue;
    for (int i = 0; i <= FMaxIter; ++i) {
        const double p = PTV(T, V, 1);
        const double p2 = PTV(T + 0.1, V, 1);
        if (AnyNotDef(p, p2))
            return NotDefValue;
        const double d = (p2 - p) / 0.1;
        const double Tn = std::fabs(d) < 1e-6 ? T + 0.1 * SignOf(d) : T - Divide(p - P, d);
        if (std::fabs(Divide(p - P, P)) < 1e-4 && std::fabs(Tn - T) < 0.1)
            return Tn;
        T = Tn;
    }
    return NotDefValue;
}

double TRefrigerant::TSV(double S, double V, std::uint8_t /*xLiqGas*/, double TGuess)
{
    double T = TGuess > 0.0 ? TGuess : 0.95 * FTCK;
    double Delta = 0.1;
    int i = 0;
    while (std::fabs(Delta) > 0.01 && i <= FMaxIter) {
        const double S1 = STV(T, V, 1);
        const double S2 = STV(T + 0.001, V, 1);
        if (AnyNotDef(S1, S2))
            return NotDefValue;
        const double e = S - S1;
        const double Slope = ((S - S2) - e) / 0.001;
        Delta = std::fabs(Slope) > 1e-8 ? -Divide(e, Slope) : 0.02;
        const double c = i < 5 ? 0.1 : 1.0;
        T = T + c * Delta;
        ++i;
    }
    return i > FMaxIter ? NotDefValue : T;
}

double TRefrigerant::THV(double H, double V, std::uint8_t /*xLiqGas*/, double TGuess)
{
    double T = TGuess > 0.0 ? TGuess : 0.95 * FTCK;
    double Delta = 0.1;
    int i = 0;
    while (std::fabs(Delta) > 0.01 && i <= FMaxIter) {
        const double H1 = HTV(T, V, 1);
        const double H2 = HTV(T + 0.001, V, 1);
        if (AnyNotDef(H1, H2))
            return NotDefValue;
        const double e = H - H1;
        const double Slope = ((H - H2) - e) / 0.001;
        Delta = std::fabs(Slope) > 1e-8 ? -Divide(e, Slope) : 0.02;
        const double c = i < 5 ? 0.1 : 1.0;
        T = T + c * Delta;
        ++i;
    }
    return i > FMaxIter ? NotDefValue : T;
}

double TRefrigerant::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess)
{
    if (xLiqGas == 0 && LiquidFromSaturation(T)) {
        const double V = VBubT(T), HBub = HBubT(T, -1), PBub = PBubT(T);
        if (AnyNotDef(V, HBub, PBub))
            return NotDefValue;
        return PBub + Divide(H - HBub, V);
    }
    double P = PGuess > 0.0 ? PGuess : 0.9 * FPCK;
    double e = 1.0;
    int i = 0;
    while (std::fabs(e) > 0.1 && i < FMaxIter) {
        const double H1 = HTP(T, P, xLiqGas, -1);
        const double H2 = HTP(T, P + 0.1, xLiqGas, -1);
        if (AnyNotDef(H1, H2))
            return NotDefValue;
        e = H1 - H;
        const double Slope = (H2 - H1) / 0.1;
        P = P - Divide(e, Slope);
        ++i;
    }
    return i >= FMaxIter ? NotDefValue : P;
}

// ---- two-variable inversions ---------------------------------------------------------

namespace {

// Forward differences of f at (T, V) from its value F0 there: 0.05 K in T,
// a thousandth of V in V.
template <class TF>
double DiffTFrom(TF f, double T, double V, double F0)
{
    const double F1 = f(T + 0.05, V);
    if (AnyNotDef(F0, F1))
        return NotDefValue;
    return (F1 - F0) / 0.05;
}

template <class TF>
double DiffVFrom(TF f, double T, double V, double F0)
{
    const double Dv = 0.001 * V;
    const double F1 = f(T, V + Dv);
    if (AnyNotDef(F0, F1))
        return NotDefValue;
    return Divide(F1 - F0, Dv);
}

// The values of two state functions at (T, V) and their derivatives by T and
// by V, from which a Newton step in T and V is taken.
struct TTVJacobian {
    double a, b, aT, aV, bT, bV;
};

// How the derivative by volume of Fa is taken: by its forward difference,
// or, where Fb is the pressure and Fa the enthalpy or the entropy, from the
// pressure's: (dh/dv)_T = T (dp/dT)_v + v (dp/dv)_T, (ds/dv)_T = (dp/dT)_v.
enum class TVolumeSlope { Difference, Enthalpy, Entropy };

// The Jacobian of Fa and Fb by the forward differences of DSDT, DSDV, DPDT,
// DPDV, DHDT and DHDV, taken from the base point evaluated once; false when
// an evaluation is not defined.
template <class TFa, class TFb>
bool DifferenceJacobian(TFa Fa, TFb Fb, double T, double V, TTVJacobian& J,
                        TVolumeSlope ASlope = TVolumeSlope::Difference)
{
    J.a = Fa(T, V);
    J.b = Fb(T, V);
    if (AnyNotDef(J.a, J.b))
        return false;
    J.aT = DiffTFrom(Fa, T, V, J.a);
    J.aV = ASlope == TVolumeSlope::Difference ? DiffVFrom(Fa, T, V, J.a) : 0.0;
    J.bT = DiffTFrom(Fb, T, V, J.b);
    J.bV = DiffVFrom(Fb, T, V, J.b);
    if (AnyNotDef(J.aT, J.aV, J.bT, J.bV))
        return false;
    if (ASlope == TVolumeSlope::Enthalpy)
        J.aV = T * J.bT + V * J.bV;
    else if (ASlope == TVolumeSlope::Entropy)
        J.aV = J.bT;
    return true;
}

// Targets (A, B) of the state functions whose values and derivatives
// Jacobian(T, V, J) gives: Newton in T and V. Step(i, T, V, dT, dV, Tn, Vn)
// turns the Newton step (the point is T - dT, V - dV) into the next point;
// the search is converged when Converged(T, V, Tn, Vn, rA, rB) holds and
// answers the next point; otherwise AfterFail(Tn, Vn) may move it before
// the next step. NotDefValue outputs when an evaluation is not defined or
// the limit is reached.
template <class TJacobian, class TStep, class TConverged, class TAfterFail>
void SolveTV(TJacobian Jacobian, double A, double B, TStep Step, TConverged Converged, TAfterFail AfterFail,
             int MaxIter, double T, double V, double& TOut, double& VOut)
{
    for (int i = 0; i <= MaxIter; ++i) {
        TTVJacobian J;
        if (!Jacobian(T, V, J))
            break;
        const double rA = J.a - A, rB = J.b - B;
        const double Det = CheckFinite(J.aT * J.bV - J.aV * J.bT, "determinant");
        const double dT = Divide(rA * J.bV - rB * J.aV, Det);
        const double dV = Divide(rB * J.aT - rA * J.bT, Det);
        double Tn, Vn;
        Step(i, T, V, dT, dV, Tn, Vn);
        if (Converged(T, V, Tn, Vn, rA, rB)) {
            TOut = Tn;
            VOut = Vn;
            return;
        }
        T = Tn;
        V = Vn;
        AfterFail(T, V);
    }
    TOut = NotDefValue;
    VOut = NotDefValue;
}

// The Newton step, the first five of them a fifth of the way when Damped.
auto NewtonStep(bool Damped)
{
    return [Damped](int i, double T, double V, double dT, double dV, double& Tn, double& Vn) {
        const double c = (Damped && i < 5) ? 0.2 : 1.0;
        Tn = T - c * dT;
        Vn = V - c * dV;
    };
}

void NoRestart(double&, double&) {}

}  // namespace

namespace {

// The vapour below the critical pressure lies at volumes above the critical
// volume (lighter than the critical density, also above TCK) and above TMIN
// (the enthalpy's search up to TMax). A Newton step that leaves that range
// is halved until it stays within it, so the search cannot reach the
// spurious dense roots of the equations. The derivatives come from the
// equation where the fluid gives them (StateDerivativesTV); otherwise those
// by volume of the enthalpy and the entropy follow from the pressure's.
void VapourTV(TRefrigerant& R, bool Entropy, double Y, double P, double& T, double& V, double TGuess, double VGuess)
{
    const double TMin = R.TMIN(), TMax = R.TMax(), VCK = R.VCK(), Rs = RefrigGasConstant / R.RMOL();
    double T0 = TGuess > 0.0 ? TGuess : R.TCK();
    double V0 = VGuess > 0.0 ? VGuess : Divide(Rs * T0, P);
    // The enthalpy's search has always restarted outside [TMIN, TMax]; the
    // entropy's answers down to a kelvin below TMIN (below that the wrapper
    // refuses a temperature), and above TMax.
    const double TLow = Entropy ? TMin - 1.0 : TMin;
    const double THigh = Entropy ? std::numeric_limits<double>::infinity() : TMax;
    auto Inside = [&](double Ti, double Vi) { return Ti > TLow && Ti <= THigh && Vi > VCK; };
    if (!Inside(T0, V0)) {
        T0 = Inside(T0, 2.0 * VCK) ? T0 : R.TCK();
        V0 = std::max(V0, Divide(Rs * T0, P));
    }
    auto Fy = [&R, Entropy](double Ti, double Vi) { return Entropy ? R.STV(Ti, Vi, 1) : R.HTV(Ti, Vi, 1); };
    auto Fp = [&R](double Ti, double Vi) { return R.PTV(Ti, Vi, 1); };
    const TVolumeSlope Slope = Entropy ? TVolumeSlope::Entropy : TVolumeSlope::Enthalpy;
    auto Jacobian = [&](double Ti, double Vi, TTVJacobian& J) {
        if (R.StateDerivativesTV(Ti, Vi, Entropy, J.b, J.bT, J.bV, J.a, J.aT, J.aV))
            return !AnyNotDef(J.a, J.b);
        return DifferenceJacobian(Fy, Fp, Ti, Vi, J, Slope);
    };
    auto Step = [&](int, double Ti, double Vi, double dT, double dV, double& Tn, double& Vn) {
        Tn = Ti - dT;
        Vn = Vi - dV;
        for (int k = 0; k < 60 && !Inside(Tn, Vn); ++k) {
            dT *= 0.5;
            dV *= 0.5;
            Tn = Ti - dT;
            Vn = Vi - dV;
        }
    };
    const double VTol = 1e-4 * Divide(Rs * R.TCK(), P);
    const double YTol = Entropy ? 1.0 : 100.0;
    SolveTV(
        Jacobian, Y, P, Step,
        [&](double Ti, double Vi, double Tn, double Vn, double rA, double rB) {
            return std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol && std::fabs(rA) < YTol &&
                   std::fabs(rB) / std::fabs(P) < 1e-4;
        },
        NoRestart, R.MaxIter(), T0, V0, T, V);
}

// The Jacobian of the enthalpy (Entropy false) or the entropy and the
// pressure of the general searches: from the equation itself where the
// fluid gives the derivatives, otherwise by forward differences of both.
auto EquationJacobian(TRefrigerant& R, bool Entropy)
{
    return [&R, Entropy](double Ti, double Vi, TTVJacobian& J) {
        if (R.StateDerivativesTV(Ti, Vi, Entropy, J.b, J.bT, J.bV, J.a, J.aT, J.aV))
            return !AnyNotDef(J.a, J.b);
        return DifferenceJacobian([&R, Entropy](double t, double v) { return Entropy ? R.STV(t, v, 1) : R.HTV(t, v, 1); },
                                  [&R](double t, double v) { return R.PTV(t, v, 1); }, Ti, Vi, J);
    };
}

// A temperature outside [TMIN, TMax] restarts in the middle of the range, a
// negative volume at half the critical volume.
auto RestartInRange(const TRefrigerant& R)
{
    return [&R](double& T, double& V) {
        if (T < R.TMIN() || T > R.TMax())
            T = (R.TMIN() + R.TMax()) / 2.0;
        if (V < 0.0)
            V = 0.5 * R.VCK();
    };
}

}  // namespace

void TRefrigerant::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
    if (xLiqGas == 0) {
        // The liquid below TCK: a search along the isobar of the liquid; the
        // Newton iteration below serves the states beyond it.
        LiquidTV(true, S, P, T, V, TGuess);
        if (!IsNotDefValue(T) || !(FLiquidEos || FSupportLiq))
            return;
    } else if (P < FPCK) {
        VapourTV(*this, true, S, P, T, V, TGuess, VGuess);
        return;
    }
    double T0 = TGuess > 0.0 ? TGuess : FTCK;
    double V0;
    if (VGuess > 0.0)
        V0 = VGuess;
    else if (P < FPCK && xLiqGas == 0)
        V0 = VBubP(P, -1);
    else
        V0 = Divide(Rs() * T0, P);
    if (IsNotDefValue(V0)) {
        T = V = NotDefValue;
        return;
    }
    const double VTol = 1e-4 * Divide(Rs() * FTCK, P);
    SolveTV(
        EquationJacobian(*this, true), S, P, NewtonStep(true),
        [&](double Ti, double Vi, double Tn, double Vn, double rA, double rB) {
            return std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol && std::fabs(rB) / std::fabs(P) < 1e-4 &&
                   std::fabs(rA) < 1.0;
        },
        NoRestart, FMaxIter, T0, V0, T, V);
}

void TRefrigerant::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
    if (xLiqGas == 0) {
        // The liquid below TCK: a search along the isobar of the liquid; the
        // Newton iteration below serves the states beyond it.
        LiquidTV(false, H, P, T, V, TGuess);
        if (!IsNotDefValue(T) || !(FLiquidEos || FSupportLiq))
            return;
    } else if (P < FPCK) {
        VapourTV(*this, false, H, P, T, V, TGuess, VGuess);
        return;
    }
    double T0 = TGuess > 0.0 ? TGuess : FTCK;
    double V0;
    if (VGuess > 0.0) {
        V0 = VGuess;
    } else if (P < FPCK && xLiqGas == 0) {
        V0 = VBubP(P, -1);
        if (V0 < 0.0)
            V0 = Divide(Rs() * T0, P);
    } else {
        V0 = Divide(Rs() * T0, P);
    }
    const double VTol = 1e-4 * Divide(Rs() * FTCK, P);
    SolveTV(
        EquationJacobian(*this, false), H, P, NewtonStep(false),
        [&](double Ti, double Vi, double Tn, double Vn, double rA, double rB) {
            return std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol && std::fabs(rA) < 100.0 &&
                   std::fabs(rB) / std::fabs(P) < 1e-4;
        },
        RestartInRange(*this), FMaxIter, T0, V0, T, V);
}

void TRefrigerant::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
    double T0 = TGuess > 0.0 ? TGuess : FTCK;
    const double PLow = PMin();
    if (IsNotDefValue(PLow)) {
        T = V = NotDefValue;
        return;
    }
    const double Pm = (FPCK + PLow) / 2.0;
    double V0;
    if (VGuess > 0.0)
        V0 = VGuess;
    else if (xLiqGas == 0)
        V0 = VBubP(Pm, -1);
    else
        V0 = Divide(Rs() * T0, Pm);
    if (IsNotDefValue(V0)) {
        T = V = NotDefValue;
        return;
    }
    const double VTol = 1e-4 * Divide(Rs() * FTCK, Pm);
    SolveTV(
        [this](double Ti, double Vi, TTVJacobian& J) {
            return DifferenceJacobian([this](double t, double v) { return HTV(t, v, 1); },
                                      [this](double t, double v) { return STV(t, v, 1); }, Ti, Vi, J);
        },
        H, S, NewtonStep(false),
        [&](double Ti, double Vi, double Tn, double Vn, double rA, double rB) {
            return std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol && std::fabs(rA) < 100.0 &&
                   std::fabs(rB) < 1.0;
        },
        RestartInRange(*this), FMaxIter, T0, V0, T, V);
}

void TRefrigerant::TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess)
{
    try {
        LiquidTV(true, S, P, T, V, TGuess);
        if (!IsNotDefValue(T) || !(FLiquidEos || FSupportLiq))
            return;
        const double T0 = TGuess > 0.0 ? TGuess : FTCK - 2.0;
        const double V0 = VGuess > 0.0 ? VGuess : VBubT(T0);
        if (IsNotDefValue(V0)) {
            T = V = NotDefValue;
            return;
        }
        const double VTol = 1e-4 * std::fabs(V0);
        SolveTV(
            EquationJacobian(*this, true), S, P, NewtonStep(true),
            [&](double Ti, double Vi, double Tn, double Vn, double rA, double rB) {
                return std::fabs(Tn - Ti) < 0.01 && std::fabs(Vn - Vi) < VTol &&
                       std::fabs(rB) / std::fabs(P) < 1e-4 && std::fabs(rA) < 1.0;
            },
            NoRestart, FMaxIter, T0, V0, T, V);
    } catch (const std::exception&) {
        T = V = NotDefValue;
    }
}

// ---- composite single-phase properties ---------------------------------------------------

double TRefrigerant::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0 && LiquidFromSaturation(T))
        return SaturationLiquidH(T, P);
    const double V = xLiqGas == 0 ? VLiqTP(T, P, VGuess) : VTP(T, P, xLiqGas, VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return HTV(T, V, 1);
}

double TRefrigerant::STP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    if (xLiqGas == 0 && LiquidFromSaturation(T))
        return SaturationLiquidS(T, P);
    const double V = xLiqGas == 0 ? VLiqTP(T, P, VGuess) : VTP(T, P, xLiqGas, VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return STV(T, V, 1);
}

double TRefrigerant::CpGasTP(double T, double P, double VGuess)
{
    const double V1 = VTP(T, P, 1, VGuess);
    const double V2 = VTP(T + 0.05, P, 1, VGuess);
    if (AnyNotDef(V1, V2))
        return NotDefValue;
    const double H2 = HTV(T + 0.05, V2, 1);
    const double H1 = HTV(T, V1, 1);
    if (AnyNotDef(H1, H2))
        return NotDefValue;
    return (H2 - H1) / 0.05;
}

double TRefrigerant::CvGasTV(double T, double V)
{
    const double dHdT = DHDT(T, V);
    const double dPdT = DPDT(T, V);
    if (AnyNotDef(dHdT, dPdT))
        return NotDefValue;
    return dHdT - V * dPdT;
}

double TRefrigerant::SoundVelocityTVP(double T, double V, double P)
{
    const double Cp = CpGasTP(T, P, -1);
    const double Cv = CvGasTV(T, V);
    const double dPdV = DPDV(T, V);
    if (AnyNotDef(Cp, Cv, dPdV))
        return NotDefValue;
    return Sqrt(CheckFinite(-V * V * Divide(Cp, Cv) * dPdV, "speed of sound"));
}

double TRefrigerant::IsentExpTV(double T, double V)
{
    const double P = PTV(T, V, 1);
    if (IsNotDefValue(P))
        return NotDefValue;
    const double Cp = CpGasTP(T, P, -1);
    const double Cv = CvGasTV(T, V);
    const double dPdV = DPDV(T, V);
    if (AnyNotDef(Cp, Cv, dPdV))
        return NotDefValue;
    return CheckFinite(-Divide(Cp, Cv) * Divide(V, P) * dPdV, "isentropic exponent");
}

// ---- partial derivatives -------------------------------------------------------------------

namespace {

template <class TF>
double DiffT(TF f, double T, double V)
{
    return DiffTFrom(f, T, V, f(T, V));
}

template <class TF>
double DiffV(TF f, double T, double V)
{
    return DiffVFrom(f, T, V, f(T, V));
}

}  // namespace

double TRefrigerant::DSDT(double T, double V)
{
    return DiffT([this](double t, double v) { return STV(t, v, 1); }, T, V);
}

double TRefrigerant::DSDV(double T, double V)
{
    return DiffV([this](double t, double v) { return STV(t, v, 1); }, T, V);
}

double TRefrigerant::DPDT(double T, double V)
{
    return DiffT([this](double t, double v) { return PTV(t, v, 1); }, T, V);
}

double TRefrigerant::DPDV(double T, double V)
{
    return DiffV([this](double t, double v) { return PTV(t, v, 1); }, T, V);
}

double TRefrigerant::DHDT(double T, double V)
{
    return DiffT([this](double t, double v) { return HTV(t, v, 1); }, T, V);
}

double TRefrigerant::DHDV(double T, double V)
{
    return DiffV([this](double t, double v) { return HTV(t, v, 1); }, T, V);
}

// ---- two-phase operations -------------------------------------------------------------------

namespace {

// A fitted fluid's two-phase state at pressure P whose enthalpy or entropy
// is Y: the vapour fraction X between the saturated-liquid value BubValue(Tb)
// at the bubble temperature and the vapour value DewValue(Td) at the dew
// temperature, and T between Tb and Td by X.
template <class TDewValue, class TBubValue>
void FittedTwoPhaseTX(TRefrigerant& R, double P, double Y, double& T, double& X, double TGuess,
                      TDewValue DewValue, TBubValue BubValue)
{
    const double Td = R.TDewP(P, TGuess);
    const double Tb = R.TBubP(P, TGuess);
    if (AnyNotDef(Td, Tb)) {
        T = X = NotDefValue;
        return;
    }
    const double Yd = DewValue(Td);
    const double Yb = BubValue(Tb);
    if (AnyNotDef(Yd, Yb)) {
        T = X = NotDefValue;
        return;
    }
    X = Divide(Y - Yb, Yd - Yb);
    T = Tb + X * (Td - Tb);
}

// The vapour fraction at saturation temperature T from the saturated-liquid
// value Yb = BubValue(T) and the latent heat L = RT(T) as Quality(Yb, L);
// NotDefValue when either is not defined or an operation fails.
template <class TBubValue, class TQuality>
double LatentQuality(TRefrigerant& R, double T, TBubValue BubValue, TQuality Quality)
{
    try {
        const double Yb = BubValue(T);
        const double L = AnyNotDef(Yb) ? NotDefValue : R.RT(T);
        return AnyNotDef(Yb, L) ? NotDefValue : Quality(Yb, L);
    } catch (const std::exception&) {
        return NotDefValue;
    }
}

// The vapour fraction of enthalpy H at saturation temperature T.
double EnthalpyQuality(TRefrigerant& R, double T, double H)
{
    return LatentQuality(
        R, T, [&](double t) { return R.HBubT(t, -1); },
        [&](double Hb, double L) { return Divide(H - Hb, L); });
}

}  // namespace

void TRefrigerant::TXPH(double P, double H, double& T, double& X, double TGuess)
{
    if (IsFitted()) {
        FittedTwoPhaseTX(
            *this, P, H, T, X, TGuess, [&](double Td) { return HTP(Td, P, 1, -1); },
            [&](double Tb) { return HBubT(Tb, -1); });
        return;
    }
    T = TDewP(P, TGuess);
    if (IsNotDefValue(T)) {
        X = NotDefValue;
        return;
    }
    X = EnthalpyQuality(*this, T, H);
}

void TRefrigerant::TXPS(double P, double S, double& T, double& X, double TGuess)
{
    if (IsFitted()) {
        FittedTwoPhaseTX(
            *this, P, S, T, X, TGuess, [&](double Td) { return STP(Td, P, 1, -1); },
            [&](double Tb) { return SBubT(Tb, -1); });
        return;
    }
    T = TDewP(P, TGuess);
    if (IsNotDefValue(T)) {
        X = NotDefValue;
        return;
    }
    X = LatentQuality(
        *this, T, [&](double t) { return SBubT(t, -1); },
        [&](double Sb, double L) { return Divide((S - Sb) * T, L); });
}

void TRefrigerant::PXTH(double T, double H, double& P, double& X)
{
    if (IsFitted()) {
        if (IsMixture()) {
            P = X = NotDefValue;
            return;
        }
        P = PDewT(T);
        if (IsNotDefValue(P)) {
            X = NotDefValue;
            return;
        }
        const double Hd = HDewP(P, -1, -1);
        const double Hb = HBubP(P, -1, -1);
        X = AnyNotDef(Hd, Hb) ? NotDefValue : Divide(H - Hb, Hd - Hb);
        return;
    }
    P = PDewT(T);
    if (IsNotDefValue(P)) {
        X = NotDefValue;
        return;
    }
    X = EnthalpyQuality(*this, T, H);
}

double TRefrigerant::XTP(double T, double P)
{
    if (!(IsFitted() && IsMixture()))
        return NotDefValue;
    const double Td = TDewP(P, T);
    const double Tb = TBubP(P, T);
    if (AnyNotDef(Td, Tb))
        return NotDefValue;
    return Divide(T - Tb, Td - Tb);
}

double TRefrigerant::HPX(double P, double X, double /*HGuess*/)
{
    const double Hd = HDewP(P, -1, -1);
    const double Hb = HBubP(P, -1, -1);
    if (AnyNotDef(Hd, Hb))
        return NotDefValue;
    return X * Hd + (1.0 - X) * Hb;
}

double TRefrigerant::SPX(double P, double X, double /*SGuess*/)
{
    const double Sd = SDewP(P, -1, -1);
    const double Sb = SBubP(P, -1, -1);
    if (AnyNotDef(Sd, Sb))
        return NotDefValue;
    return X * Sd + (1.0 - X) * Sb;
}

double TRefrigerant::VPX(double P, double X, double /*VGuess*/)
{
    const double Vd = VDewP(P, -1, -1);
    const double Vb = VBubP(P, -1);
    if (AnyNotDef(Vd, Vb))
        return NotDefValue;
    return X * Vd + (1.0 - X) * Vb;
}
