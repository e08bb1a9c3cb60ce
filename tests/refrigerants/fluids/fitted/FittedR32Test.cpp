// R32 on its fitted equations, through the member and through the wrapper:
// the state equations and caloric properties, the saturation and transport
// fits, the vapour root the base finds on the dew line, and the edges of the
// domains.
#include "CRefrigR32.h"
#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// A value as a table prints it: the number and one unit of its last digit.
struct TShown {
    double Value;
    double Unit;
};

TShown Shown(const char* Text)
{
    const char* e = std::strpbrk(Text, "eE");
    const char* dot = std::strchr(Text, '.');
    const std::size_t end = e ? static_cast<std::size_t>(e - Text) : std::strlen(Text);
    const int decimals = dot && static_cast<std::size_t>(dot - Text) < end
                             ? static_cast<int>(end - static_cast<std::size_t>(dot - Text) - 1)
                             : 0;
    const int exponent = e ? std::atoi(e + 1) : 0;
    return {std::strtod(Text, nullptr), std::pow(10.0, exponent - decimals)};
}

#define EXPECT_SHOWN(actual, text, scale)                                       \
    do {                                                                        \
        const TShown s_ = Shown(text);                                          \
        EXPECT_NEAR((actual) / (scale), s_.Value, s_.Unit) << "shown " << text; \
    } while (0)

// The wrapper asks its transport and liquid-volume operations with a dummy
// start value; the fluid without.
double VBub(TRefrigerant& F, double T)
{
    return F.VBubT(T);
}
double VBub(TRefrigerantWrapper& W, double T)
{
    return W.VBubT(T, -1);
}
double MuBub(TRefrigerant& F, double T)
{
    return F.MuBubT(T);
}
double MuBub(TRefrigerantWrapper& W, double T)
{
    return W.MuBubT(T, -1);
}
double MuDew(TRefrigerant& F, double T)
{
    return F.MuDewT(T);
}
double MuDew(TRefrigerantWrapper& W, double T)
{
    return W.MuDewT(T, -1);
}
double CondBub(TRefrigerant& F, double T)
{
    return F.CondBubT(T);
}
double CondBub(TRefrigerantWrapper& W, double T)
{
    return W.CondBubT(T, -1);
}
double CondDew(TRefrigerant& F, double T)
{
    return F.CondDewT(T);
}
double CondDew(TRefrigerantWrapper& W, double T)
{
    return W.CondDewT(T, -1);
}

template <class F>
void ExpectStateEquations(F& f)
{
    struct Case {
        double T, V;
        const char *P, *H, *S;  // kPa, kJ/kg, kJ/(kg K)
    };
    for (const Case& c : {Case{300.0, 0.05, "854.06", "544.30", "2.2486"},
                          Case{273.15, 0.05, "750.45", "518.39", "2.1763"}}) {
        SCOPED_TRACE(c.T);
        EXPECT_SHOWN(f.PTV(c.T, c.V, 1), c.P, 1e3);
        EXPECT_SHOWN(f.HTV(c.T, c.V, 1), c.H, 1e3);
        EXPECT_SHOWN(f.STV(c.T, c.V, 1), c.S, 1e3);
    }
    EXPECT_SHOWN(f.Energy_Antiderivative(300.0, 0.05, 1), "-13.961", 1e3);
    EXPECT_SHOWN(f.Entropy_Antiderivative(300.0, 0.05, 1), "-28.753", 1.0);
    EXPECT_SHOWN(f.c0IntT_T(300.0, 1), "18.563", 1e3);
    EXPECT_SHOWN(f.c0IntDivT_T(300.0, 1), "64.799", 1.0);
    EXPECT_EQ(f.c0IntT_T(273.15, 1), 0.0);
    EXPECT_EQ(f.c0IntDivT_T(273.15, 1), 0.0);
    // The ideal-gas limit
    EXPECT_NEAR(f.PTV(300.0, 1e6, 1), 0.04794592441, 5e-12);
    EXPECT_NEAR(159.81974892357374 * 300.0 / 1e6, 0.04794592468, 5e-12);
    EXPECT_NEAR(f.Energy_Antiderivative(300.0, 1e6, 1), 0.0, 1e-3);
    EXPECT_NEAR(f.Entropy_Antiderivative(300.0, 1e6, 1), 0.0, 1e-5);
}

template <class F>
void ExpectSaturation(F& f)
{
    struct Case {
        double T;
        const char *P, *dPdT, *VBub, *HBub, *SBub;  // MPa, kPa/K, m3/kg, kJ/kg, kJ/(kg K)
    };
    for (const Case& c : {Case{233.15, "0.17756", "8.0406", "0.000847336", "133.22", "0.738425"},
                          Case{273.15, "0.81297", "26.044", "0.000947684", "199.90", "0.999880"},
                          Case{313.15, "2.4784", "60.434", "0.00111972", "275.81", "1.25171"},
                          Case{343.15, "4.8767", "103.02", "0.00146851", "351.56", "1.47347"}}) {
        SCOPED_TRACE(c.T);
        EXPECT_SHOWN(f.PDewT(c.T), c.P, 1e6);
        EXPECT_SHOWN(f.DPDewDT(c.T), c.dPdT, 1e3);
        EXPECT_SHOWN(VBub(f, c.T), c.VBub, 1.0);
        EXPECT_SHOWN(f.HBubT(c.T, -1), c.HBub, 1e3);
        EXPECT_SHOWN(f.SBubT(c.T, -1), c.SBub, 1e3);
        EXPECT_EQ(f.PBubT(c.T), f.PDewT(c.T));
        EXPECT_EQ(f.HBubT(c.T, 0.5), f.HBubT(c.T, -1));
        EXPECT_EQ(f.SBubT(c.T, 1e-3), f.SBubT(c.T, -1));
    }
    // The slope is the central difference over 273.1499 K and 273.1501 K.
    EXPECT_EQ(f.DPDewDT(273.15), (f.PDewT(273.15 + 0.0001) - f.PDewT(273.15 - 0.0001)) / 0.0002);
}

template <class F>
void ExpectTransport(F& f)
{
    struct Case {
        double T;
        const char *MuBub, *MuDew, *MuGas, *CondBub, *CondDew, *CondGas, *MuGasTP, *CondGasTP;
    };
    for (const Case& c : {Case{233.15, "0.000238268", "9.75163e-06", "9.77411e-06", "0.1777", "0.00909884",
                               "0.00903141", "9.74512e-06", "0.00911835"},
                          Case{273.15, "0.000150756", "1.15097e-05", "1.15304e-05", "0.145267", "0.0117049",
                               "0.0109681", "1.15275e-05", "0.0110715"},
                          Case{313.15, "9.49657e-05", "1.38311e-05", "1.32557e-05", "0.114613", "0.0187351",
                               "0.0135728", "1.32799e-05", "0.0137899"},
                          Case{343.15, "5.79649e-05", "1.81427e-05", "1.45221e-05", "0.0921278", "0.0450689",
                               "0.0159623", "1.45979e-05", "0.0165717"}}) {
        SCOPED_TRACE(c.T);
        EXPECT_SHOWN(MuBub(f, c.T), c.MuBub, 1.0);
        EXPECT_SHOWN(MuDew(f, c.T), c.MuDew, 1.0);
        EXPECT_SHOWN(f.MuGasT(c.T), c.MuGas, 1.0);
        EXPECT_SHOWN(CondBub(f, c.T), c.CondBub, 1.0);
        EXPECT_SHOWN(CondDew(f, c.T), c.CondDew, 1.0);
        EXPECT_SHOWN(f.CondGasT(c.T), c.CondGas, 1.0);
        EXPECT_SHOWN(f.MuGasTP(c.T, 200000.0), c.MuGasTP, 1.0);
        EXPECT_SHOWN(f.CondGasTP(c.T, 200000.0), c.CondGasTP, 1.0);
        // The line runs through the low-pressure value and the dew value.
        const double pd = f.PDewT(c.T);
        EXPECT_NEAR(f.MuGasTP(c.T, pd), MuDew(f, c.T), 1e-18);
        EXPECT_NEAR(f.MuGasTP(c.T, 100000.0), f.MuGasT(c.T), 1e-18);
        EXPECT_NEAR(f.CondGasTP(c.T, pd), CondDew(f, c.T), 1e-15);
        EXPECT_NEAR(f.CondGasTP(c.T, 100000.0), f.CondGasT(c.T), 1e-15);
    }
    // At and above Tc the low-pressure value, whatever the pressure.
    EXPECT_SHOWN(f.MuGasTP(400.0, 100000.0), "1.39544e-05", 1.0);
    EXPECT_EQ(f.MuGasTP(400.0, 2000000.0), f.MuGasT(400.0));
    EXPECT_EQ(f.CondGasTP(351.255, 2000000.0), f.CondGasT(351.255));
    // Free extrapolation of the vapour viscosity fit in the member; the wrapper
    // answers no viscosity that is not positive.
    if constexpr (std::is_same_v<F, TRefrigerantWrapper>) {
        EXPECT_EQ(f.MuGasT(420.0), NotDefValue);
    } else {
        EXPECT_SHOWN(f.MuGasT(420.0), "-0.0001686", 1.0);
    }
}

TEST(FittedR32, StateEquationsThroughTheMember)
{
    TRefrigR32 R32;
    ExpectStateEquations<TRefrigerant>(R32);
    EXPECT_SHOWN(R32.UTV(300.0, 0.05, 1), "231.82", 1e3);
    EXPECT_SHOWN(R32.UTV(273.15, 0.05, 1), "211.10", 1e3);
    // At T0 the energy is the residual energy and C_u alone.
    EXPECT_EQ(R32.UTV(273.15, 0.03, 1), R32.Energy_Antiderivative(273.15, 0.03, 1) + 227221.7752469452);
    // xLiqGas has no effect
    EXPECT_EQ(R32.PTV(300.0, 0.05, 0), R32.PTV(300.0, 0.05, 1));
    EXPECT_EQ(R32.HTV(300.0, 0.05, 0), R32.HTV(300.0, 0.05, 1));
    EXPECT_EQ(R32.STV(300.0, 0.05, 0), R32.STV(300.0, 0.05, 1));
    // The ideal-gas part of an enthalpy
    const double H = R32.HTV(300.0, 0.05, 1);
    EXPECT_NEAR(R32.Extract_ideal_gas_h(300.0, 0.05, H, 1),
                R32.c0IntT_T(300.0, 1) + 2.0 * R32.PTV(300.0, 0.05, 1) * 0.05, 1e-8);
}

TEST(FittedR32, StateEquationsThroughTheWrapper)
{
    TRefrigerantWrapper W;
    W.SetRNumber("R32");
    ASSERT_NE(dynamic_cast<TRefrigR32*>(W.Refrigerant.get()), nullptr);
    ExpectStateEquations(W);
    EXPECT_SHOWN(dynamic_cast<TRefrigR32&>(*W.Refrigerant).UTV(300.0, 0.05, 1), "231.82", 1e3);
}

TEST(FittedR32, SaturationThroughTheMemberAndTheWrapper)
{
    TRefrigR32 R32;
    ExpectSaturation<TRefrigerant>(R32);
    TRefrigerantWrapper W;
    W.SetRNumber("R32");
    ExpectSaturation(W);
}

TEST(FittedR32, TransportThroughTheMemberAndTheWrapper)
{
    TRefrigR32 R32;
    ExpectTransport<TRefrigerant>(R32);
    TRefrigerantWrapper W;
    W.SetRNumber("R32");
    ExpectTransport(W);
}

// The base finds the vapour root on the dew line; less the latent heat its
// enthalpy and entropy meet the liquid fits on one reference.
TEST(FittedR32, DewStateThroughTheBaseSharesTheLiquidReference)
{
    TRefrigR32 R32;
    const double T = 273.15;
    const double p = R32.PDewT(T);
    const double V = R32.VTP(T, p, 1, -1);
    EXPECT_SHOWN(V, "0.045412", 1.0);
    EXPECT_NEAR(R32.VDewT(T, -1), V, 1e-9);
    const double H = R32.HTV(T, V, 1), S = R32.STV(T, V, 1);
    EXPECT_SHOWN(H, "516.11", 1e3);
    EXPECT_SHOWN(S, "2.1570", 1e3);
    const double latent = T * R32.DPDewDT(T) * (V - R32.VBubT(T));
    EXPECT_SHOWN(H - latent, "199.80", 1e3);
    EXPECT_SHOWN(S - latent / T, "0.99899", 1e3);
    EXPECT_NEAR(R32.RT(T), latent, 1e-3 * latent);
    EXPECT_NEAR(H - latent, R32.HBubT(T, -1), 200.0);
    EXPECT_NEAR(S - latent / T, R32.SBubT(T, -1), 1.0);

    TRefrigerantWrapper W;
    W.SetRNumber("R32");
    EXPECT_NEAR(W.VTP(T, p, 1, -1), V, 1e-9);
    EXPECT_NEAR(W.HDewT(T, -1), H, 1e-3);
}

// Outside a form's domain the member raises; the wrapper answers NotDefValue.
TEST(FittedR32, DomainLimits)
{
    TRefrigR32 R32;
    EXPECT_EQ(R32.PDewT(136.34), 47.999829006728106);
    EXPECT_EQ(R32.PDewT(136.34), R32.PTriple);
    EXPECT_THROW(R32.PDewT(351.255), EMathError);
    EXPECT_THROW(R32.PDewT(360.0), EMathError);
    EXPECT_THROW(R32.DPDewDT(351.255 - 0.00005), EMathError);
    EXPECT_THROW(R32.VBubT(351.255), EMathError);
    EXPECT_SHOWN(R32.VBubT(351.2549), "0.0023048", 1.0);
    EXPECT_THROW(R32.MuBubT(351.255), EMathError);
    EXPECT_THROW(R32.CondBubT(351.255), EMathError);
    EXPECT_THROW(R32.HBubT(136.34, -1), EMathError);
    EXPECT_THROW(R32.SBubT(136.34, -1), EMathError);
    EXPECT_NO_THROW(R32.HBubT(137.0, -1));
    EXPECT_THROW(R32.MuGasT(136.34), EMathError);
    EXPECT_NO_THROW(R32.MuGasT(137.0));
    EXPECT_THROW(R32.HBubT(474.0, -1), EMathError);  // past Ttriple + (pi/2)(Tc - Ttriple)
    EXPECT_THROW(R32.PTV(300.0, 0.0, 1), EMathError);
    EXPECT_THROW(R32.c0IntT_T(0.0, 1), EMathError);
    // A VpTriple member never asks its dew pressure at and above Tc.
    EXPECT_NO_THROW(R32.MuGasTP(351.255, 1e6));

    TRefrigerantWrapper W;
    W.SetRNumber("R32");
    EXPECT_EQ(W.PDewT(136.34), 47.999829006728106);
    EXPECT_EQ(W.PDewT(351.255), NotDefValue);
    EXPECT_EQ(W.PDewT(400.0), NotDefValue);
    EXPECT_EQ(W.VBubT(351.255, -1), NotDefValue);
    EXPECT_EQ(W.HBubT(136.34, -1), NotDefValue);
    EXPECT_EQ(W.PMin(), R32.PDewT(173.14999999999998));
}

// Where the dew pressure meets the low end of the line (about 221.2 K) the
// line is not defined: the dew value is the answer there, instead of a
// division by the vanishing difference.
TEST(FittedR32, VapourLineWhereTheDewPressureMeetsItsLowEnd)
{
    TRefrigR32 R32;
    double lo = 215.0, hi = 225.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (R32.PDewT(mid) < 100000.0 ? lo : hi) = mid;
    }
    const double T = 0.5 * (lo + hi);
    ASSERT_LT(std::fabs(R32.PDewT(T) - 100000.0), 1.0);
    EXPECT_EQ(R32.MuGasTP(T, 300000.0), R32.MuDewT(T));
    EXPECT_EQ(R32.CondGasTP(T, 300000.0), R32.CondDewT(T));
    // Away from it the straight line holds, however steep, as long as it
    // stays positive; where it falls to zero or below there is no value.
    const double Pd = R32.PDewT(221.2), Kd = R32.CondDewT(221.2), Kg = R32.CondGasT(221.2);
    const double Between = 0.5 * (Pd + 100000.0);
    const double Line = Kd + (Kd - Kg) / (Pd - 100000.0) * (Between - Pd);
    ASSERT_GT(Line, 0.0);
    EXPECT_DOUBLE_EQ(R32.CondGasTP(221.2, Between), Line);
    EXPECT_EQ(R32.CondGasTP(221.2, 300000.0), NotDefValue);  // the line gives -0.2221 there
    for (const double P : {1e5, 3e5, 1e6, 5e6})
        for (const double T : {180.0, 221.2, 260.0, 300.0, 340.0}) {
            const double Mu = R32.MuGasTP(T, P), K = R32.CondGasTP(T, P);
            EXPECT_TRUE(Mu == NotDefValue || Mu > 0.0) << T << " K, " << P << " Pa: " << Mu;
            EXPECT_TRUE(K == NotDefValue || K > 0.0) << T << " K, " << P << " Pa: " << K;
        }
}

// The reference-state settings of the base leave the built-in reference alone.
TEST(FittedR32, ReferenceSettingsLeaveTheResultsUnchanged)
{
    TRefrigR32 R32;
    const double H = R32.HTV(300.0, 0.05, 1), S = R32.STV(300.0, 0.05, 1);
    const double U = R32.UTV(300.0, 0.05, 1), HB = R32.HBubT(273.15, -1), SB = R32.SBubT(273.15, -1);
    R32.SetHRef(1e5);
    R32.SetSRef(500.0);
    R32.SetTRef(250.0);
    THSReferenceInfo info = R32.HSReferenceInfo();
    info.HSReference = hsASHRAE;
    R32.SetHSReferenceInfo(info);
    EXPECT_EQ(R32.HTV(300.0, 0.05, 1), H);
    EXPECT_EQ(R32.STV(300.0, 0.05, 1), S);
    EXPECT_EQ(R32.UTV(300.0, 0.05, 1), U);
    EXPECT_EQ(R32.HBubT(273.15, -1), HB);
    EXPECT_EQ(R32.SBubT(273.15, -1), SB);
    EXPECT_EQ(R32.c0IntT_T(300.0, 1), R32.c0IntT_T(300.0, 0));
}

}  // namespace
