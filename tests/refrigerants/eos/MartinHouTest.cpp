// The three Martin-Hou families, on small test fluids built in this file.
//
// Most checks are thermodynamic identities that any correct equation of
// state satisfies whatever its coefficients: the Maxwell relation
// (ds/dv)_T = (dP/dT)_v, (dh/dv)_T = T (dP/dT)_v + v (dP/dv)_T and
// cv = (dh/dT)_v - v (dP/dT)_v = T (ds/dT)_v. They catch a wrong departure
// integral, a wrong exponential-term integral or a wrong heat-capacity
// integral without restating the equations.
#include "CMartinHou.h"
#include "CMartinHouDuPont.h"
#include "CMartinHouUK.h"
#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Chlorodifluoromethane's coefficients on the UK form.
TMartinHouUKCoefficients UKCoefficients()
{
    return {
        .AP = {-4.353547, -0.017464, 0.002310142, -3.724044e-05, 136338700},
        .BP = {0.002407252, 7.62789e-05, -3.605723e-06, 5.355465e-08, -167261.2},
        .CP = {-44.066868, 1.483763, 0, -0.0001845051, 0},
        .R = 0.124098,
        .b = 0.002,
        .K = 4.2,
        .Alpha = 548.2,
        .CDot = 0,
        .CPg = {0.02812836, 0.0002255408, -6.509607e-08, 0, 257.341},
        .RF = 459.69,
        .TCKR = 664.5,
        .DL = {32.76, 54.634409, 36.74892, -22.2925657, 20.4732886, 0, 0},
        .SP = {29.35754453, -3845.193152, -7.86103122, 0.002190939, 0.445746703, 686.1},
        .HRef = -300.7027573886,
        .SRef = -0.0871418666,
    };
}

class TUKTestFluid : public TRefrigerantClassIdentity<TUKTestFluid, TMartinHouUK> {
public:
    explicit TUKTestFluid(const TMartinHouUKCoefficients& C = UKCoefficients())
    {
        FTCK = 369.15;
        FPCK = 4977400;
        FVCK = 0.001906;
        FRMOL = 86.48;
        FTMIN = 123.15;
        FTMax = 1273.15;
        StoreCoefficients(C);
    }
    static std::string ClassRNumber() { return "UK test"; }
    static std::string ClassFormula() { return "-"; }
    static std::string ClassChemicalName() { return "-"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }
    double MuGasTP(double, double) override { return NotDefValue; }
    double CondGasTP(double, double) override { return NotDefValue; }
    double MuBubT(double) override { return NotDefValue; }
    double CondBubT(double) override { return NotDefValue; }
    double TPrimeOf(double T) const { return TPrime(T); }
};

// An SI fluid with an active exponential term (test coefficients, chosen
// only to make every term count at liquid-like volumes).
TMartinHouCoefficients SICoefficients(double CDot)
{
    return {
        .AP = {-177.0068, 0.557942, -9.077682e-04, 4.174049e-07, 2.0e7},
        .BP = {0.2384783, -1.030148e-03, 1.955524e-06, -1.035972e-09, -1.0e4},
        .CP = {-1145981, -4535.924, -600.12, 1.110889, 1.0e6},
        .R = 54.4,
        .b = 0.00046281,
        .K = 17.5,
        .Alpha = 3000.0,
        .CDot = CDot,
        .CPg = {-5343.3, 32.7557, -6.35809e-02, 4.340077e-05, 1e-9, 20.0, 66221450.0, 1e5, 1e7},
        .HRef = 1232609.0,
        .SRef = 25560.0,
    };
}

class TSITestFluid : public TRefrigerantClassIdentity<TSITestFluid, TMartinHou> {
public:
    explicit TSITestFluid(const TMartinHouCoefficients& C)
    {
        FTCK = 456.83;
        FPCK = 3668000;
        FVCK = 0.00182;
        FRMOL = 152.93;
        StoreCoefficients(C);
    }
    static std::string ClassRNumber() { return "SI test"; }
    static std::string ClassFormula() { return "-"; }
    static std::string ClassChemicalName() { return "-"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }
    double PDewT(double) override { return NotDefValue; }
    double DPDewDT(double) override { return NotDefValue; }
    double VBubT(double) override { return NotDefValue; }
    double MuGasTP(double, double) override { return NotDefValue; }
    double CondGasTP(double, double) override { return NotDefValue; }
    double MuBubT(double) override { return NotDefValue; }
    double CondBubT(double) override { return NotDefValue; }
};

// The blend R32/125 (50/50) on the DuPont form.
TMartinHouDuPontCoefficients DuPontCoefficients()
{
    return {
        .R = 0.11455,
        .BV = 0.0004355134,
        .K = 5.75,
        .AP = {-0.1721781, 0.0002381558, -4.329207e-07, -6.241072e-10},
        .BP = {0.0001646288, -1.462803e-08, 0, 1.380469e-12},
        .CP = {-6.293665, 0.01532461, 0, 1.604125e-07},
        .CPg = {0.2676084, 0.002115353, -9.848184e-07, 6.493781e-11},
        .DL = {1.0, 1.984734, -0.1767593, 1.819972, -0.7171684},
        .PF = {-1.4376, -6.8715, -0.53623, -3.82642, -4.06875, -1.2333},
        .XPF = 0.2086902,
        .PG = {-1.440004, -6.865265, -0.5354309, -3.749023, -3.521484, -7.75},
        .XPG = 0.2086902,
        .HL = {221.1749, -514.9668, -631.625, -262.2749, 1052, 1596},
        .XHL = 0.5541498,
        .HRef = 298.7192,
        .SRef = 0.846399,
    };
}

class TDuPontTestFluid : public TRefrigerantClassIdentity<TDuPontTestFluid, TMartinHouDuPont> {
public:
    explicit TDuPontTestFluid(const TMartinHouDuPontCoefficients& C = DuPontCoefficients())
    {
        FTCK = 345.28;
        FPCK = 4926100;
        FVCK = 1.0 / 488.9;
        FRMOL = 72.58;
        FTMIN = 173.15;
        FTMax = 1273.15;
        StoreCoefficients(C);
    }
    static std::string ClassRNumber() { return "DuPont test"; }
    static std::string ClassFormula() { return "-"; }
    static std::string ClassChemicalName() { return "-"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic,
                TCategories::CalcAsAzeotropic};
    }
    double MuGasTP(double, double) override { return NotDefValue; }
    double CondGasTP(double, double) override { return NotDefValue; }
    double MuBubT(double) override { return NotDefValue; }
    double CondBubT(double) override { return NotDefValue; }
};

// The identities at (T, v) with central differences; Tol is relative to the
// larger side of each identity.
void ExpectConsistent(TRefrigerant& f, double T, double v, double Tol)
{
    SCOPED_TRACE("T = " + std::to_string(T) + " K, v = " + std::to_string(v) + " m3/kg");
    const double dT = 1e-3, dv = v * 1e-5;
    auto P = [&](double t, double w) { return f.PTV(t, w, 1); };
    auto H = [&](double t, double w) { return f.HTV(t, w, 1); };
    auto S = [&](double t, double w) { return f.STV(t, w, 1); };
    const double dPdT = (P(T + dT, v) - P(T - dT, v)) / (2 * dT);
    const double dPdv = (P(T, v + dv) - P(T, v - dv)) / (2 * dv);
    const double dsdv = (S(T, v + dv) - S(T, v - dv)) / (2 * dv);
    const double dhdv = (H(T, v + dv) - H(T, v - dv)) / (2 * dv);
    const double dhdT = (H(T + dT, v) - H(T - dT, v)) / (2 * dT);
    const double dsdT = (S(T + dT, v) - S(T - dT, v)) / (2 * dT);
    EXPECT_NEAR_REL(dsdv, dPdT, Tol);
    const double rhs = T * dPdT + v * dPdv;
    EXPECT_NEAR(dhdv, rhs, Tol * std::max(std::fabs(T * dPdT), std::fabs(v * dPdv)));
    EXPECT_NEAR_REL(dhdT - v * dPdT, T * dsdT, Tol);
}

}  // namespace

TEST(MartinHouUK, EquationIsThermodynamicallyConsistent)
{
    // The UK form's unit factors (psia ft3 into Btu, degR, ft3/lb) agree with
    // one another only to about 1e-4.
    TMartinHouUKCoefficients withCDot = UKCoefficients();
    withCDot.CDot = 0.7;
    TMartinHouUKCoefficients noExp = UKCoefficients();
    noExp.Alpha = 0;
    for (const auto& C : {UKCoefficients(), withCDot, noExp}) {
        TUKTestFluid f(C);
        ExpectConsistent(f, 273.15, 0.047, 1e-3);   // vapour
        ExpectConsistent(f, 400.0, 0.003, 1e-3);    // dense gas
        ExpectConsistent(f, 273.15, 0.0008, 1e-3);  // liquid, where the exponential term counts
        ExpectConsistent(f, 330.0, 0.0009, 1e-3);
    }
}

TEST(MartinHou, EquationIsThermodynamicallyConsistent)
{
    for (double CDot : {0.0, 0.3}) {
        TSITestFluid f(SICoefficients(CDot));
        TMartinHouCoefficients off = SICoefficients(CDot);
        off.Alpha = 0;
        TSITestFluid without(off);
        // the exponential term counts at 0.0012 m3/kg
        ASSERT_GT(std::fabs(f.PTV(500.0, 0.0012, 1) - without.PTV(500.0, 0.0012, 1)), 1e4);
        ExpectConsistent(f, 500.0, 0.0012, 1e-6);
        ExpectConsistent(f, 350.0, 0.05, 1e-6);
        ExpectConsistent(f, 600.0, 0.3, 1e-6);
    }
}

TEST(MartinHouDuPont, EquationIsThermodynamicallyConsistent)
{
    TDuPontTestFluid f;
    ExpectConsistent(f, 273.15, 0.0326, 1e-6);
    ExpectConsistent(f, 360.0, 0.003, 1e-6);
    ExpectConsistent(f, 250.0, 0.1, 1e-6);
}

TEST(MartinHouFamilies, IdealGasHeatCapacity)
{
    // At a very large volume cv is the ideal-gas value: cv0 of the CPg
    // polynomial on the UK form, cp0 - R on the standard and DuPont forms.
    const double T = 300.0, v = 1e4;
    auto cv = [&](TRefrigerant& f) {
        const double dT = 1e-3;
        return T * (f.STV(T + dT, v, 1) - f.STV(T - dT, v, 1)) / (2 * dT);
    };
    TUKTestFluid uk;
    const double t = uk.TPrimeOf(T);
    const double cv0UK = (0.02812836 + 0.0002255408 * t - 6.509607e-08 * t * t + 257.341 / (t * t)) * 4186.8;
    EXPECT_NEAR_REL(cv(uk), cv0UK, 1e-4);  // T' is 1.8 T + 0.02 here

    TSITestFluid si(SICoefficients(0));
    const auto C = SICoefficients(0).CPg;
    double cp0 = 0;
    for (int j = 0; j < 5; ++j)
        cp0 += C[j] * std::pow(T, j);
    for (int j = 1; j <= 4; ++j)
        cp0 += C[4 + j] / std::pow(T, j);
    EXPECT_NEAR_REL(cv(si), cp0 - 54.4, 1e-5);

    TDuPontTestFluid dp;
    const double cp0DP =
        (0.2676084 + 0.002115353 * T - 9.848184e-07 * T * T + 6.493781e-11 * T * T * T) * 1000;
    EXPECT_NEAR_REL(cv(dp), cp0DP - 114.55, 1e-5);
}

TEST(MartinHouUK, ExponentialTermSwitch)
{
    TMartinHouUKCoefficients off = UKCoefficients();
    off.Alpha = 0;
    TUKTestFluid on, without(off);
    // Alpha v' >= 40 (v' in ft3/lb) drops the term: the fluid behaves as
    // without it.
    const double vEdge = 40.0 / 548.2 * TMartinHouUK::FtLbPerM3Kg;
    for (double v : {vEdge * 1.0001, 0.01, 0.047}) {
        EXPECT_EQ(on.PTV(300, v, 1), without.PTV(300, v, 1));
        EXPECT_EQ(on.HTV(300, v, 1), without.HTV(300, v, 1));
        EXPECT_EQ(on.STV(300, v, 1), without.STV(300, v, 1));
    }
    // Just inside the edge the term counts.
    EXPECT_NE(on.PTV(300, vEdge * 0.9999, 1), without.PTV(300, vEdge * 0.9999, 1));
    // In the liquid it is large.
    EXPECT_GT(std::fabs(on.PTV(273.15, 0.0008, 1) - without.PTV(273.15, 0.0008, 1)), 1e6);
}

TEST(MartinHouUK, EnthalpyAndEntropyShift)
{
    // The form adds 1e6 J/kg and 1000 J/(kg K) on top of the offsets: with
    // the fluid's reference constants its saturated liquid at 0 degC lies at
    // about 200 kJ/kg and 1 kJ/(kg K) without any reference state.
    TUKTestFluid f;
    EXPECT_NEAR(f.HBubT(273.15, -1), 200000.0, 50.0);
    EXPECT_NEAR(f.SBubT(273.15, -1), 1000.0, 0.2);
    const double h = f.HTV(300, 0.05, 1), s = f.STV(300, 0.05, 1);
    f.SetH0(-1e6);
    f.SetS0(-1000);
    EXPECT_NEAR(f.HTV(300, 0.05, 1), h - 1e6, 1e-6);
    EXPECT_NEAR(f.STV(300, 0.05, 1), s - 1000, 1e-9);
}

TEST(MartinHouUK, VapourPressureAndSlope)
{
    TMartinHouUKCoefficients noF = UKCoefficients();
    noF.SP[4] = NotDefValue;  // E is not used when F = 0
    noF.SP[5] = 0;
    TUKTestFluid withF, withoutF(noF);
    EXPECT_NEAR(withF.PDewT(273.15), 497.6e3, 100.0);
    for (TUKTestFluid* f : {&withF, &withoutF}) {
        for (double T : {200.0, 273.15, 340.0}) {
            const double slope = (f->PDewT(T + 1e-3) - f->PDewT(T - 1e-3)) / 2e-3;
            EXPECT_NEAR_REL(f->DPDewDT(T), slope, 1e-7);
        }
    }
    // Without the last term the curve is a different one.
    EXPECT_GT(std::fabs(withoutF.PDewT(273.15) - withF.PDewT(273.15)), 1e3);
}

TEST(MartinHouUK, LiquidVolumeNearAndAboveCriticalTemperature)
{
    TUKTestFluid f;
    // The form's critical temperature in K, from TCKR = 664.5 degR.
    const double TcForm = (664.5 - 459.69 - 32.0) / 1.8 + 273.15;
    // Within a millionth of it the critical volume VCK.
    const double vCritical = 0.001906;
    EXPECT_NEAR_REL(f.VBubT(TcForm - 1e-7 * TcForm), vCritical, 1e-12);
    EXPECT_NEAR_REL(f.VBubT(TcForm), vCritical, 1e-12);
    EXPECT_LT(f.VBubT(TcForm - 1e-5 * TcForm), vCritical);
    EXPECT_EQ(f.VBubT(TcForm + 0.01), NotDefValue);
    EXPECT_EQ(f.VBubT(500.0), NotDefValue);
    // Far below, the density equation: 1284.8 kg/m3 at 0 degC, and the
    // fallback is not used.
    EXPECT_NEAR(1.0 / f.VBubT(273.15), 1284.8, 0.1);
    EXPECT_GT(1.0 / f.VBubT(123.15), 1600.0);
}

TEST(MartinHouFamilies, MissingCoefficientsGiveNotDefValue)
{
    TMartinHouUKCoefficients noPressure = UKCoefficients();
    noPressure.AP[1] = NotDefValue;
    TUKTestFluid a(noPressure);
    EXPECT_EQ(a.PTV(300, 0.05, 1), NotDefValue);
    EXPECT_EQ(a.HTV(300, 0.05, 1), NotDefValue);
    EXPECT_EQ(a.STV(300, 0.05, 1), NotDefValue);
    EXPECT_EQ(a.VTP(300, 1e5, 1, -1), NotDefValue);
    EXPECT_GT(a.PDewT(300), 0.0);  // the vapour pressure has all it needs

    TMartinHouUKCoefficients noHeat = UKCoefficients();
    noHeat.CPg[4] = NotDefValue;
    TUKTestFluid b(noHeat);
    EXPECT_GT(b.PTV(300, 0.05, 1), 0.0);
    EXPECT_EQ(b.HTV(300, 0.05, 1), NotDefValue);
    EXPECT_EQ(b.STV(300, 0.05, 1), NotDefValue);

    TMartinHouUKCoefficients noSaturation = UKCoefficients();
    noSaturation.SP[0] = NotDefValue;
    noSaturation.DL[3] = NotDefValue;
    TUKTestFluid c(noSaturation);
    EXPECT_EQ(c.PDewT(300), NotDefValue);
    EXPECT_EQ(c.DPDewDT(300), NotDefValue);
    EXPECT_EQ(c.VBubT(300), NotDefValue);

    // Without the exponential term its coefficients are not needed.
    TMartinHouUKCoefficients noExp = UKCoefficients();
    noExp.Alpha = 0;
    noExp.AP[4] = noExp.BP[4] = noExp.CP[4] = NotDefValue;
    TUKTestFluid d(noExp);
    EXPECT_GT(d.PTV(300, 0.003, 1), 0.0);

    TMartinHouCoefficients si = SICoefficients(0);
    si.CP[2] = NotDefValue;
    TSITestFluid e(si);
    EXPECT_EQ(e.PTV(400, 0.05, 1), NotDefValue);
    EXPECT_EQ(e.HTV(400, 0.05, 1), NotDefValue);

    TMartinHouDuPontCoefficients dp = DuPontCoefficients();
    dp.HL[5] = NotDefValue;
    dp.PG[2] = NotDefValue;
    TDuPontTestFluid g(dp);
    EXPECT_EQ(g.HBubT(273.15, -1), NotDefValue);
    EXPECT_EQ(g.PDewT(273.15), NotDefValue);
    EXPECT_EQ(g.RT(273.15), NotDefValue);
    EXPECT_GT(g.PBubT(273.15), 0.0);
}

TEST(MartinHouFamilies, VolumeAtOrBelowCoVolumeRaises)
{
    TUKTestFluid uk;
    const double b = 0.002 * TMartinHouUK::FtLbPerM3Kg;
    EXPECT_THROW(uk.PTV(300, b, 1), EMathError);
    EXPECT_THROW(uk.HTV(300, b, 1), EMathError);
    EXPECT_THROW(uk.STV(300, b * 0.9, 1), EMathError);
    TDuPontTestFluid dp;
    EXPECT_THROW(dp.PTV(300, 0.0004355134, 1), EMathError);
    EXPECT_THROW(dp.STV(300, 0.0004, 1), EMathError);
}

TEST(MartinHouDuPont, SaturationLines)
{
    TDuPontTestFluid f;
    EXPECT_NEAR(f.PBubT(273.15), 798.9e3, 100.0);
    EXPECT_NEAR(f.PDewT(273.15), 796.5e3, 100.0);
    EXPECT_EQ(f.DPDewDT(273.15), NotDefValue);

    // Without a shift, the lines end at Pc exp(PF[0]) and Pc exp(PG[0]).
    TMartinHouDuPontCoefficients C = DuPontCoefficients();
    C.XPF = C.XPG = 0;
    TDuPontTestFluid unshifted(C);
    EXPECT_NEAR_REL(unshifted.PBubT(345.28), 4926100 * std::exp(-1.4376), 1e-14);
    EXPECT_NEAR_REL(unshifted.PDewT(345.28), 4926100 * std::exp(-1.440004), 1e-14);

    // The bubble temperature is the base's iteration on this form's bubble
    // line.
    for (double T : {200.0, 273.15, 330.0}) {
        const double P = f.PBubT(T);
        EXPECT_EQ(f.TBubP(P, -1), f.TRefrigerant::TBubP(P, -1));
        EXPECT_NEAR(f.TBubP(P, -1), T, 0.01);
        EXPECT_NEAR(f.TBubP(P, T + 3), T, 0.01);
    }
    f.SetMaxIter(0);
    EXPECT_EQ(f.TBubP(f.PBubT(273.15), -1), NotDefValue);
}

TEST(MartinHouDuPont, LiquidVolumeAndEnthalpy)
{
    TDuPontTestFluid f;
    EXPECT_NEAR(1.0 / f.VBubT(273.15), 1176.6, 0.1);
    EXPECT_EQ(f.VBubT(345.28), 1.0 / 488.9);
    EXPECT_EQ(f.VBubT(345.28 * (1 - 5e-7)), 1.0 / 488.9);
    EXPECT_EQ(f.VBubT(346.0), NotDefValue);

    // The liquid enthalpy carries the reference offset (not FHRef).
    const double h = f.HBubT(273.15, -1);
    EXPECT_NEAR(h, 200001.3, 1.0);
    f.SetH0(1234);
    EXPECT_NEAR(f.HBubT(273.15, -1), h + 1234, 1e-6);
}

TEST(MartinHouDuPont, LatentHeatAcrossTheGlide)
{
    // The vapour is taken at T and its dew pressure, the liquid at the bubble
    // temperature of that pressure, which lies below T.
    TDuPontTestFluid f;
    const double T = 273.15;
    const double Pd = f.PDewT(T);
    const double Tb = f.TBubP(Pd, -1);
    EXPECT_LT(Tb, T - 0.05);
    EXPECT_NEAR(f.RT(T), f.HTP(T, Pd, 1, -1) - f.HBubT(Tb, -1), 1e-6);
    EXPECT_GT(f.RT(T) - (f.HTP(T, Pd, 1, -1) - f.HBubT(T, -1)), 0.0);
    EXPECT_NEAR(f.RT(T), 222.5e3, 500.0);
    // The base's zeotropic rule stays for the liquid entropy.
    EXPECT_EQ(f.SBubT(T, -1), NotDefValue);
}

TEST(MartinHouUK, SaturatedVapourInterpolation)
{
    const double mu0 = 1.0e-5, muS = 1.3e-5;
    for (bool lnP : {false, true}) {
        // The two ends of the interval, and extrapolation beyond them.
        EXPECT_NEAR(TMartinHouUK::SaturatedVapourValue(mu0, muS, 5e5, 5e5, lnP), muS, 1e-18);
        EXPECT_NEAR(TMartinHouUK::SaturatedVapourValue(mu0, muS, 1e5, 5e5, lnP), mu0, 1e-18);
        EXPECT_LT(TMartinHouUK::SaturatedVapourValue(mu0, muS, 5e4, 5e5, lnP), mu0);
        // Within 1 % of Ps around 100000 Pa the saturated value, whatever P.
        for (double Ps : {100000.0, 100900.0, 99100.0})
            for (double P : {2e4, 99999.0, 3e5})
                EXPECT_EQ(TMartinHouUK::SaturatedVapourValue(mu0, muS, P, Ps, lnP), muS);
        // Just outside the band the interpolation applies and stays finite.
        const double v = TMartinHouUK::SaturatedVapourValue(mu0, muS, 2e4, 101100.0, lnP);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_LT(v, mu0);
        EXPECT_EQ(TMartinHouUK::SaturatedVapourValue(NotDefValue, muS, 2e4, 3e5, lnP), NotDefValue);
    }
    // Linear in P against linear in ln P, midway.
    EXPECT_NEAR(TMartinHouUK::SaturatedVapourValue(mu0, muS, 3e5, 5e5, false), mu0 + 0.5 * (muS - mu0),
                1e-18);
    EXPECT_NEAR(TMartinHouUK::SaturatedVapourValue(mu0, muS, std::sqrt(5e10), 5e5, true),
                mu0 + 0.5 * (muS - mu0), 1e-18);
}
