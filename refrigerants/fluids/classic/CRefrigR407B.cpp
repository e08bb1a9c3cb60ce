/*
 * Adds fitted transport properties to a Peng-Robinson blend whose saturation states come from the
 * base class. Both liquid fits are evaluated at the mean of the bubble and dew temperatures at one
 * pressure. Both vapour fits run from a low-pressure value to the saturated vapour at the dew
 * pressure. An undefined saturation state gives NotDefValue.
 */
#include "CRefrigR407B.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR407B::ClassRNumber() { return CubicBlendTables::R407B.RNumber; }
std::string TRefrigR407B::ClassFormula() { return CubicBlendTables::R407B.Formula; }
std::string TRefrigR407B::ClassChemicalName() { return CubicBlendTables::R407B.RNumber; }
TCategorySet TRefrigR407B::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR407B::TRefrigR407B()
{
    StoreBlend(CubicBlendTables::R407B, {TRefComposition::HFC});
}

namespace {

// The mean of the bubble temperature T and the dew temperature at the same
// pressure, into Tm; false when either saturation state is not defined.
bool MeanBubbleDewTemperature(TRefrigerant& Fluid, double T, double& Tm)
{
    const double p = Fluid.PBubT(T);
    if (IsNotDefValue(p))
        return false;
    // A zeotropic blend's dew temperature at this pressure lies above T: 250 K with a dew
    // temperature of 254 K gives Tm = 252 K.
    const double tDew = Fluid.TDewP(p, -1.0);
    if (IsNotDefValue(tDew))
        return false;
    Tm = (T + tDew) / 2.0;
    return true;
}

}  // namespace

double TRefrigR407B::MuBubT(double T)
{
    return Guarded([&] {
        double tm = 0.0;
        if (!MeanBubbleDewTemperature(*this, T, tm))
            return NotDefValue;
        const auto& c = CubicBlendTables::R407BMuBubT;
        return Exp(c[0] + Divide(c[1], tm) + c[2] * tm) / c[3];
    });
}

double TRefrigR407B::CondBubT(double T)
{
    return Guarded([&] {
        double tm = 0.0;
        if (!MeanBubbleDewTemperature(*this, T, tm))
            return NotDefValue;
        // The mean temperature, not T, enters the cube root, so tau reaches 0 and leaves only c[2]
        // when tm equals FTCK.
        const double tau = Power(1.0 - tm / FTCK, 0.3333333333333333);
        const auto& c = CubicBlendTables::R407BCondBubT;
        return c[0] * tau * tau + c[1] * tau + c[2];
    });
}

double TRefrigR407B::MuGasTP(double T, double P)
{
    return Guarded([&] {
        const auto& c0 = CubicBlendTables::R407BMuGas0;
        const double mu0 = T * (c0[0] + c0[1] * T) / c0[2];  // dilute gas
        // From FTCK up there is no dew pressure to interpolate to, so P has no effect.
        if (T >= FTCK)
            return mu0;
        const double ps = PDewT(T);
        if (IsNotDefValue(ps))
            return NotDefValue;
        const auto& c = CubicBlendTables::R407BMuGasSat;
        // With ps = 1000000 Pa and P = 316228 Pa the ratio of logarithms is -0.5, halfway between
        // mu0 and mus.
        const double mus = (((c[0] * T + c[1]) * T + c[2]) * T + c[3]) / c[4];  // saturated vapour
        // logarithmic in pressure between mu0 at 100000 Pa and mus at ps
        return mus + (mus - mu0) * Divide(Ln(Divide(P, ps)), Ln(ps / 100000.0));
    });
}

double TRefrigR407B::CondGasTP(double T, double P)
{
    return Guarded([&] {
        const auto& c0 = CubicBlendTables::R407BCondGas0;
        const double l0 = c0[0] * T * T + c0[1] * T + c0[2];
        if (T >= FTCK)
            return l0;
        const double ps = PDewT(T);
        if (IsNotDefValue(ps))
            return NotDefValue;
        const auto& c = CubicBlendTables::R407BCondGasSat;
        // With ps = 1100000 Pa and P = 600000 Pa the factor is -0.5, halfway between l0 and ls.
        const double ls = ((c[0] * T + c[1]) * T + c[2]) * T + c[3];
        // linear in pressure between l0 at 100000 Pa and ls at ps
        return ls + (ls - l0) * Divide(P - ps, ps - 100000.0);
    });
}
