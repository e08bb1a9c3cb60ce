/*
 * Turns one member's coefficient record and constants into property values by dispatching on the
 * form that each field holds. The pressure form decides P, the residual energy and the residual
 * entropy together, and the ideal-gas form supplies the temperature integrals; UTV, HTV and STV
 * add these parts and the record's reference constants. Saturation and transport values come from
 * Correlation, while values derived from several curves call back into the fluid so that its
 * overrides take part. An empty field yields NotDefValue, which has to be tested before a result
 * goes into further arithmetic.
 */
#include "CFittedMember.h"

#include "CRefrigerant.h"

namespace {

// Merges several lambdas into one callable by inheriting their call operators, so that std::visit
// picks the branch by the type held. Where no branch is generic, a new alternative in the variant
// fails to compile until it gets its own lambda.
template <class... F>
struct TFittedOverload : F... {
    using F::operator()...;
};
// Lets the braces deduce F from the lambdas, whose types cannot be written out.
template <class... F>
TFittedOverload(F...) -> TFittedOverload<F...>;

}  // namespace

// ---------------------------------------------------------------------------
// Equation of state and caloric properties

double TFittedMember::PTV(double T, double V) const
{
    const auto& K = FConsts;
    // std::visit needs the same return type from every branch, so an empty field answers with the
    // double NotDefValue.
    return std::visit(
        TFittedOverload{
            [](std::monostate) { return NotDefValue; },
            [&](const TPolyExp20Coeffs& c) { return TFittedEos::PolyExp20P(c, K.RGas, T, V); },
            [&](const TBwrsCoeffs& c) { return TFittedEos::BwrsP(c, K.RGas, T, V); },
            [&](const TMartinHouFitCoeffs& c) { return TFittedEos::MartinHouFitP(c, K.RGas, K.Tc, T, V); },
        },
        FData.Pressure);
}

// Gives only the residual part of u, from the same coefficients as PTV. The part that depends on
// temperature alone comes from c0IntT_T, and UTV joins the two.
double TFittedMember::Energy_Antiderivative(double T, double V) const
{
    const auto& K = FConsts;
    return std::visit(
        TFittedOverload{
            [](std::monostate) { return NotDefValue; },
            [&](const TPolyExp20Coeffs& c) { return TFittedEos::PolyExp20Energy(c, T, V); },
            [&](const TBwrsCoeffs& c) { return TFittedEos::BwrsEnergy(c, K.RGas, T, V); },
            [&](const TMartinHouFitCoeffs& c) { return TFittedEos::MartinHouFitEnergy(c, K.Tc, T, V); },
        },
        FData.Pressure);
}

double TFittedMember::Entropy_Antiderivative(double T, double V) const
{
    const auto& K = FConsts;
    return std::visit(TFittedOverload{
                          [](std::monostate) { return NotDefValue; },
                          [&](const TPolyExp20Coeffs& c) { return TFittedEos::PolyExp20Entropy(c, T, V); },
                          [&](const TBwrsCoeffs& c) { return TFittedEos::BwrsEntropy(c, K.RGas, T, V); },
                          [&](const TMartinHouFitCoeffs& c) {
                              // Together with the RGas ln V that STV adds, the RGas ln((V - b)/V)
                              // in this term becomes RGas ln(V - b), so V must exceed the
                              // co-volume b.
                              return TFittedEos::MartinHouFitEntropy(c, K.RGas, K.Tc, T, V);
                          },
                      },
                      FData.Pressure);
}

double TFittedMember::c0IntT_T(double T) const
{
    // On an empty field both lambdas match equally well, and the monostate one wins because it is
    // not a template. The generic one serves every ideal-gas record through its IntT.
    return std::visit(TFittedOverload{
                          [](std::monostate) { return NotDefValue; },
                          [&](const auto& f) { return f.IntT(T); },
                      },
                      FData.IdealGas);
}

// Exactly 0 at T = 273.15 K, where STV is left with the residual part, RGas ln V and Cs.
double TFittedMember::c0IntDivT_T(double T) const
{
    return std::visit(TFittedOverload{
                          [](std::monostate) { return NotDefValue; },
                          [&](const auto& f) { return f.IntDivT(T); },
                      },
                      FData.IdealGas);
}

double TFittedMember::UTV(double T, double V) const
{
    const double e = Energy_Antiderivative(T, V);
    const double i = c0IntT_T(T);
    // Either part may be undefined by itself, since pressure and ideal gas are separate fields.
    // The test comes before the sum because a sum need not be recognised as NotDefValue any more.
    if (IsNotDefValue(e) || IsNotDefValue(i))
        return NotDefValue;
    return e + i + FData.Cu;
}

double TFittedMember::HTV(double T, double V) const
{
    const double u = UTV(T, V);
    if (IsNotDefValue(u))
        return NotDefValue;
    // PTV needs no test of its own: it reads the same Pressure field as the energy in u, so an
    // empty one has already ended the call. With u = 400000, P = 1000000 and V = 0.02 the result
    // is 420000 + Ch; Cu is already inside u.
    return u + PTV(T, V) * V + FData.Ch;
}

double TFittedMember::STV(double T, double V) const
{
    const double e = Entropy_Antiderivative(T, V);
    const double i = c0IntDivT_T(T);
    if (IsNotDefValue(e) || IsNotDefValue(i))
        return NotDefValue;
    // V must be positive for the logarithm, which is the ideal-gas volume term that
    // Entropy_Antiderivative leaves out.
    return e + i + FConsts.RGas * Ln(V) + FData.Cs;
}

double TFittedMember::Extract_ideal_gas_h(double T, double V, double H) const
{
    const double e = Energy_Antiderivative(T, V);
    if (IsNotDefValue(e))
        return NotDefValue;
    return H - FData.Ch - FData.Cu + PTV(T, V) * V - e;
}

// ---------------------------------------------------------------------------
// Correlations

double TFittedMember::Correlation(const TFittedCorrelationForm& Form, double T) const
{
    const auto& K = FConsts;
    using C = TFittedCorrelation;
    // A record carries only what is particular to its fit, and the critical and triple-point
    // constants come from FConsts. The tangent forms instead read TanTTriple and TanSpan, and a
    // span left at its default 0 would be a zero divisor.
    return std::visit(
        TFittedOverload{
            [](std::monostate) { return NotDefValue; },
            [&](const TFittedVpTriple& f) { return C::VpTriple(f.a, K.TTriple, K.PTriple, K.Tc, T); },
            [&](const TFittedVpCritRatio& f) { return C::VpCritRatio(f.c, f.T0, K.Tc, K.Pc, T); },
            [&](const TFittedVpCritScaled& f) { return C::VpCritScaled(f.c, f.T0, f.s, K.Tc, K.Pc, T); },
            [&](const TFittedExpPoly6& f) { return C::ExpPoly6(f.c, T); },
            [&](const TFittedExpPoly4& f) { return C::ExpPoly4(f.c, T); },
            [&](const TFittedExpLogGap& f) { return C::ExpLogGap(f.c, f.Tg, T); },
            [&](const TFittedRecipDensity& f) { return C::RecipDensity(f.c, K.Tc, K.Vc, T); },
            [&](const TFittedCritRatioRoot& f) { return C::CritRatioRoot(f.c, K.Tc, K.Vc, T); },
            [&](const TFittedRecipRootSqrt& f) { return C::RecipRootSqrt(f.c, K.Tc, T); },
            [&](const TFittedRecipRoot& f) { return C::RecipRoot(f.c, K.Tc, T); },
            [&](const TFittedRecipPower& f) { return C::RecipPower(f.c, K.Tc, T); },
            [&](const TFittedTanPoly8& f) { return C::TanPoly8(f.c, FData.TanTTriple, FData.TanSpan, T); },
            [&](const TFittedTanPoly6& f) { return C::TanPoly6(f.c, FData.TanTTriple, FData.TanSpan, T); },
        },
        Form);
}

// ---------------------------------------------------------------------------
// Saturation

double TFittedMember::PDewT(double T) const
{
    return Correlation(FData.PDewT, T);
}

double TFittedMember::DPDewDT(double T) const
{
    // Both T + 0.0001 and T - 0.0001 must lie in the domain of PDewT, not just T. Pressures of
    // 100000.6 and 100000.0 Pa give 0.6 / 0.0002 = 3000 Pa/K.
    const double hi = FFluid.PDewT(T + DewSlopeStep);
    const double lo = FFluid.PDewT(T - DewSlopeStep);
    if (IsNotDefValue(hi) || IsNotDefValue(lo))
        return NotDefValue;
    return (hi - lo) / (2.0 * DewSlopeStep);
}

double TFittedMember::PBubT(double T) const
{
    const TCategorySet cat = FFluid.Category();
    if (cat.Contains(TCategories::Mixture) && cat.Contains(TCategories::Zeotropic))
        return Correlation(FData.PBubT, T);
    // Goes through the fluid and not through PDewT of this class, so an overridden dew curve moves
    // the bubble curve with it.
    return FFluid.PDewT(T);
}

double TFittedMember::VBubT(double T) const
{
    return Correlation(FData.VBubT, T);
}

double TFittedMember::HBubT(double T) const
{
    return Correlation(FData.HBubT, T);
}

double TFittedMember::SBubT(double T) const
{
    return Correlation(FData.SBubT, T);
}

// ---------------------------------------------------------------------------
// Transport

namespace {

// A viscosity or conductivity that is not positive is no value of a fluid.
double PositiveTransport(double X)
{
    // NaN also fails X > 0.0 and becomes NotDefValue, and an undefined X comes out as NotDefValue
    // on either branch.
    return X > 0.0 ? X : NotDefValue;
}

}  // namespace

double TFittedMember::MuBubT(double T) const
{
    // The limit is tested first, so the fit is not evaluated below it; T equal to the limit still
    // is.
    return T < FData.MuBubTMin ? NotDefValue : PositiveTransport(Correlation(FData.MuBubT, T));
}

double TFittedMember::MuDewT(double T) const
{
    return T < FData.MuDewTMin ? NotDefValue : PositiveTransport(Correlation(FData.MuDewT, T));
}

double TFittedMember::MuGasT(double T) const
{
    // Serves as the 100000 Pa end of the line in MuGasTP; neither a lower limit nor a sign test
    // applies here.
    return Correlation(FData.MuGasT, T);
}

double TFittedMember::CondBubT(double T) const
{
    return T < FData.CondBubTMin ? NotDefValue : PositiveTransport(Correlation(FData.CondBubT, T));
}

double TFittedMember::CondDewT(double T) const
{
    return T < FData.CondDewTMin ? NotDefValue : PositiveTransport(Correlation(FData.CondDewT, T));
}

double TFittedMember::CondGasT(double T) const
{
    return Correlation(FData.CondGasT, T);
}

namespace {

// The vapour value at (T, P): the low-pressure value at and above Tc, else
// the straight line in pressure through it and the dew value. Where that line
// reaches zero or below (far beyond the dew pressure, where no vapour exists)
// there is no value: NotDefValue.
template <class TLow, class TDew>
double FittedVapourInPressure(TRefrigerant& Fluid, double Tc, double T, double P, TLow Low, TDew Dew)
{
    const double g = Low();
    if (IsNotDefValue(g))
        return NotDefValue;
    // From Tc upwards P has no effect, and neither PDewT nor Dew is called. This is why the fits
    // arrive as callables and not as values computed beforehand.
    if (T >= Tc)
        return g;
    const double pd = Fluid.PDewT(T);
    const double d = Dew();
    if (IsNotDefValue(pd) || IsNotDefValue(d))
        return NotDefValue;
    // With g = 1.0e-5, d = 1.2e-5 and pd = 500000, P = 300000 lies halfway from 100000 to pd and
    // gives 1.1e-5.
    const double x = TFittedCorrelation::LinearInPressure(g, d, pd, P);
    return x > 0.0 ? x : NotDefValue;
}

}  // namespace

double TFittedMember::MuGasTP(double T, double P) const
{
    return FittedVapourInPressure(
        FFluid, FConsts.Tc, T, P, [&] { return FFluid.MuGasT(T); }, [&] { return FFluid.MuDewT(T); });
}

double TFittedMember::CondGasTP(double T, double P) const
{
    return FittedVapourInPressure(
        FFluid, FConsts.Tc, T, P, [&] { return FFluid.CondGasT(T); }, [&] { return FFluid.CondDewT(T); });
}

// The values are assigned by position, so their order must follow the fields of TInitDiagramVals.
TInitDiagramVals FittedMemberDiagram(double PInitMax, double TInitMax)
{
    // PInitMin, PInitMax, TInitMax, TInitStep, TInitNumInt, SInitStep, HInitStep, HInitNumInt, HInitNul,
    // NumIsochorInit, XDistInit, OnlySupHeatInit, InitHSReference
    return {0.5, PInitMax, TInitMax, 10.0, 20.0, 50.0, 20.0, 20.0, 0.0, 12, 0.1, false, {}};
}
