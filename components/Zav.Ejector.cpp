/*
 * Fits an ejector efficiency curve through one nominal operating point and evaluates it at other
 * volume-flow ratios. Sizing derives the entrainment ratio from the pack's loads and picks the
 * curve shape, then Init turns the nominal state into an efficiency and a fit constant.
 * CalculateEjector scales the curve by that constant and runs Init itself if no fit exists yet.
 * The refrigerant must be set before any fit can succeed. The facade forwards to its model and
 * replaces that model when the ejector type changes.
 */
#include "Zav.Ejector.h"

#include "CRefrigWrapper.h"
#include "Refrig.CommonTypes.h"
#include "Zav.Base.SameValue.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr std::uint8_t Vapour = 1;
constexpr std::uint8_t Liquid = 0;

// Rm and rv are "above zero" only beyond this.
constexpr double RatioEpsilon = 1e-5;

// True when every value is a defined, finite property.
bool AllDefined(std::initializer_list<double> Values)
{
    // Both tests are needed: the undefined marker is a value of its own, while a NaN or infinity
    // can come out of arithmetic.
    for (double x : Values)
        if (IsNotDefValue(x) || !std::isfinite(x))
            return false;
    return true;
}

// The suction inlet (pe, vs, hs), the motive inlet (vm, hm) and the
// receiver's saturated vapour and liquid at the nominal point.
struct TNominalStates {
    double pe = 0.0;
    double vs = 0.0;
    double hs = 0.0;
    double vm = 0.0;
    double hm = 0.0;
    double hVapInt = 0.0;
    double hLiqInt = 0.0;
    // Stays false until all seven properties have been checked; the enthalpies must not enter a
    // balance before this is true.
    bool Defined = false;
};

// Order matters: pe feeds vs, which feeds hs, and vm feeds hm. With Te 263.15 K and 10 K
// superheat, the suction gas is evaluated at 273.15 K but at the dew pressure of 263.15 K.
TNominalStates NominalStates(TRefrigerantWrapper& R, double TeNom, double DTshNom, double TintNom,
                             double PgcNom, double TgoNom)
{
    TNominalStates n;
    n.pe = R.PDewT(TeNom);
    n.vs = R.VTP(TeNom + DTshNom, n.pe, Vapour, -1.0);
    n.hs = R.HTV(TeNom + DTshNom, n.vs, Vapour);
    n.vm = R.VTP(TgoNom, PgcNom, Vapour, -1.0);
    n.hm = R.HTV(TgoNom, n.vm, Vapour);
    n.hVapInt = R.HDewT(TintNom, -1.0);
    n.hLiqInt = R.HBubT(TintNom, -1.0);
    n.Defined = AllDefined({n.pe, n.vs, n.hs, n.vm, n.hm, n.hVapInt, n.hLiqInt});
    return n;
}

// Init and CalculateEjector must see the same exponent, or the power curve no longer passes
// through the nominal point.
double PowerLawExponent()
{
    return StdValues().StdEjectorPowerLawExponent;
}

}  // namespace

// ---- TZavBasicEjector --------------------------------------------------------------

void TZavBasicEjector::Assign(const TZavBasicEjector& ABaseModel)
{
    // FInitialized is not touched: a model already fitted keeps its old curve until Init runs,
    // while an unfitted one is fitted from these values at its first calculation.
    FTeNom = ABaseModel.FTeNom;
    FDTshNom = ABaseModel.FDTshNom;
    FTintNom = ABaseModel.FTintNom;
    FPgcNom = ABaseModel.FPgcNom;
    FTgoNom = ABaseModel.FTgoNom;
    FEntrainmentNom = ABaseModel.FEntrainmentNom;
}

// ---- TZavVapourEjector ---------------------------------------------------------------

void TZavVapourEjector::Init()
{
    const double Rm = FEntrainmentNom;
    if (CompareValue(Rm, 0.0, RatioEpsilon) <= 0 || FRefrig == nullptr)
        return;
    TRefrigerantWrapper& r = *FRefrig;

    const TNominalStates n = NominalStates(r, FTeNom, FDTshNom, FTintNom, FPgcNom, FTgoNom);
    const double pe = n.pe;
    const double vs = n.vs;
    const double hs = n.hs;
    const double vm = n.vm;
    const double hm = n.hm;
    const double hVapInt = n.hVapInt;
    const double hLiqInt = n.hLiqInt;
    const double sm = n.Defined ? r.STV(FTgoNom, vm, Vapour) : NotDefValue;
    // Saturation at the suction.
    const double sVapE = r.SDewT(FTeNom, -1.0);
    const double sLiqE = r.SBubT(FTeNom, -1.0);
    // From here on, each early return leaves the model unfitted.
    FInitialized = false;
    if (!n.Defined || !AllDefined({sm, sVapE, sLiqE}) || IsZero(sVapE - sLiqE) || IsZero(hVapInt - hLiqInt) ||
        IsZero(vm))
        return;

    // Isentropic expansion of the motive flow to the suction pressure.
    double hmIs;
    // Between the saturation entropies the expanded flow is two-phase, and its quality follows by
    // interpolation: sLiqE 1000, sVapE 2000 and sm 1600 give 0.6. Outside that range temperature
    // and volume are solved from entropy and pressure first.
    if (sLiqE < sm && sm < sVapE) {
        hmIs = r.HPX(pe, (sm - sLiqE) / (sVapE - sLiqE), -1.0);
    } else {
        double T = 0.0;
        double v = 0.0;
        r.TVSP(sm, pe, T, v, Liquid, -1.0, -1.0);
        hmIs = AllDefined({T, v}) ? r.HTV(T, v, Vapour) : NotDefValue;
    }
    // Mixing (diffuser outlet), receiver inlet quality and entropy.
    const double hd = (hm + Rm * hs) / (Rm + 1.0);
    const double xd = (hd - hLiqInt) / (hVapInt - hLiqInt);
    const double pint = r.PDewT(FTintNom);
    const double sd = AllDefined({pint}) ? r.SPX(pint, xd, -1.0) : NotDefValue;
    const double hdIs = AllDefined({sd}) ? r.HPX(pe, (sd - sLiqE) / (sVapE - sLiqE), -1.0) : NotDefValue;
    if (!AllDefined({hmIs, hdIs}) || IsZero(hm - hmIs))
        return;

    // Isentropic work to lift the entrained flow over the isentropic work the motive flow could
    // give, both per kilogram of motive flow. A negative result is raised to zero.
    double effNom = Rm * (hd - hdIs) / (hm - hmIs);
    if (effNom < 0.0)
        effNom = 0.0;
    const double rvNom = Rm * vs / vm;

    double fit = 1.0;
    if (!IsZero(effNom, 1e-12)) {
        if (FFitCurve == TZavEjectorFitCurve::Polynomial) {
            // Solves the curve for its constant: rvNom 2 gives 0.104 - 0.016 = 0.088, and with
            // effNom 0.22 the constant is 0.4, so evaluating at 2 returns 0.22 again.
            fit = (0.052 * rvNom - 0.004 * rvNom * rvNom) / effNom;
        } else {
            // This n hides the nominal states of the same name. With exponent 0.5, rvNom 4 and
            // effNom 0.2 the constant is (2 / 0.2) squared = 100, and (4 / 100) to the power 0.5
            // gives back 0.2.
            const double n = PowerLawExponent();
            fit = std::pow(std::pow(rvNom, n) / effNom, 1.0 / n);
        }
    }
    // A curve that cannot pass through the nominal point (the polynomial
    // vanishes there) is no fit.
    if (!std::isfinite(fit) || IsZero(fit, 1e-12))
        return;
    // Stored only after every check has passed, so a failed fit leaves the previous efficiency and
    // constant in place.
    FEffNom = effNom;
    FFitConstant = fit;
    FInitialized = true;
}

void TZavVapourEjector::StandardEjector(double NominalQe, double NominalQcLt, double NominalQeIt,
                                        double NominalTe, double NominalDTsh, double NominalTint,
                                        double NominalPgc, double NominalTgo)
{
    FTeNom = NominalTe;
    FDTshNom = NominalDTsh;
    FTintNom = NominalTint;
    FPgcNom = NominalPgc;
    FTgoNom = NominalTgo;
    const bool noParallel = IsZero(NominalQeIt, 1e-12);
    FFitCurve = noParallel ? TZavEjectorFitCurve::Power : TZavEjectorFitCurve::Polynomial;
    // Cleared here because Init returns early on a zero ratio without clearing it, which would
    // keep the fit of the former design alive.
    FInitialized = false;
    if (FRefrig == nullptr)
        return;
    const TNominalStates n = NominalStates(*FRefrig, FTeNom, FDTshNom, FTintNom, FPgcNom, FTgoNom);
    const double hs = n.hs;
    const double hm = n.hm;
    const double hVapInt = n.hVapInt;
    const double hLiqInt = n.hLiqInt;

    // The ratio stays 0 (no fit) when the nominal point has no defined
    // properties or no flow.
    FEntrainmentNom = 0.0;
    if (n.Defined && !IsZero(hs - hLiqInt) && !IsZero(hVapInt - hm) && !IsZero(hs - hm)) {
        // Follows from setting the receiver inlet quality to 1 / (1 + A), the motive share of the
        // mixture. With hVapInt 430, hm 315, hs 440 and hLiqInt 210 (kJ/kg), A is 115 / 230 = 0.5.
        const double A = (hVapInt - hm) / (hs - hLiqInt);
        double B;
        double C;
        // The enthalpy difference cancels in B / C, leaving (Qe - QcLt) / Qe: loads of 100 and 20
        // kW scale the ratio by 0.8.
        if (noParallel) {
            B = (NominalQe - NominalQcLt) / (hVapInt - hm);
            C = NominalQe / (hVapInt - hm);
        } else {
            B = (NominalQe - NominalQcLt) / (hs - hm);
            C = NominalQe / (hs - hm) + NominalQeIt / (hVapInt - hm);
        }
        if (!IsZero(C, 1e-12) && std::isfinite(A * B / C))
            FEntrainmentNom = A * B / C;
    }
    Init();
}

double TZavVapourEjector::CalculateEjector(double rv)
{
    if (!FInitialized)
        Init();
    if (!FInitialized) {
        FEff = 0.0;
        return FEff;
    }
    if (CompareValue(rv, 0.0, RatioEpsilon) <= 0)
        rv = 0.0;
    double eta;
    // Inverts the two fits in Init. The polynomial's numerator peaks at rv 6.5 and turns negative
    // above 13.
    if (FFitCurve == TZavEjectorFitCurve::Polynomial)
        eta = (0.052 * rv - 0.004 * rv * rv) / FFitConstant;
    else
        eta = rv == 0.0 ? 0.0 : std::pow(rv / FFitConstant, PowerLawExponent());
    FEff = eta;
    return eta;
}

void TZavVapourEjector::SetDesignValues(double ATeNom, double ADTshNom, double ATintNom, double APgcNom,
                                        double ATgoNom, double AEntrainmentNom)
{
    FTeNom = ATeNom;
    FDTshNom = ADTshNom;
    FTintNom = ATintNom;
    FPgcNom = APgcNom;
    FTgoNom = ATgoNom;
    FEntrainmentNom = AEntrainmentNom;
    Init();
}

// ---- TZavEjector -------------------------------------------------------------------

TZavEjector::TZavEjector() : FEjector(std::make_unique<TZavVapourEjector>()) {}

TZavEjector::~TZavEjector() = default;

void TZavEjector::SetEjectorType(TZavEjectorType Value)
{
    if (Value == FEjectorType)
        return;
    // The old model is destroyed, so references obtained from Ejector() become invalid and
    // SetRefrig must be called again before a fit is possible.
    FEjectorType = Value;
    // There is no model of its own for a liquid ejector.
    FEjector = std::make_unique<TZavVapourEjector>();
    FEjector->FInitialized = false;
}

void TZavEjector::Assign(const TZavEjector& AEjector)
{
    // The type goes first, since changing it replaces the model and would discard values copied
    // earlier.
    SetEjectorType(AEjector.FEjectorType);
    FEjector->Assign(*AEjector.FEjector);
}

void TZavEjector::StandardEjector(double NominalQe, double NominalQcLt, double NominalQeIt, double NominalTe,
                                  double NominalDTsh, double NominalTint, double NominalPgc,
                                  double NominalTgo)
{
    FEjector->StandardEjector(NominalQe, NominalQcLt, NominalQeIt, NominalTe, NominalDTsh, NominalTint,
                              NominalPgc, NominalTgo);
}

double TZavEjector::CalculateEjector(double rv)
{
    return FEjector->CalculateEjector(rv);
}
