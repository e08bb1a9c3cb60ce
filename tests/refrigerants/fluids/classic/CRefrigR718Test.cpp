#include "CRefrigR718.h"

#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RefrigR718, IdentityAndConstants)
{
    const TRefrigerantClass& cls = RefrigerantClassOf<TRefrigR718>();
    EXPECT_EQ(cls.RNumber(), "R718");
    EXPECT_EQ(cls.Formula(), "H2O");
    EXPECT_EQ(cls.ChemicalName(), "Water");
    EXPECT_EQ(cls.Category().Bits(), 9);

    const auto fluid = cls.Create();
    EXPECT_EQ(fluid->FullName(), "R718, H2O, Water");
    EXPECT_EQ(fluid->InternalNumber(), 23);
    EXPECT_DOUBLE_EQ(fluid->TCK(), 647.286);
    EXPECT_DOUBLE_EQ(fluid->TMIN(), 273.15);
    EXPECT_DOUBLE_EQ(fluid->TMax(), 2273.15);
    EXPECT_DOUBLE_EQ(fluid->PCK(), 22089000.0);
    EXPECT_DOUBLE_EQ(fluid->PMax(), 120000000.0);
    EXPECT_DOUBLE_EQ(fluid->VCK(), 0.003155);
    EXPECT_DOUBLE_EQ(fluid->RMOL(), 18.016);
    EXPECT_DOUBLE_EQ(fluid->HRef(), 2375147.5102473004);
    EXPECT_DOUBLE_EQ(fluid->SRef(), 6697.1034711);
    EXPECT_DOUBLE_EQ(fluid->TRef(), 273.16);
    EXPECT_TRUE(fluid->SupportLiq());
    EXPECT_DOUBLE_EQ(fluid->AtmLifetimeYears(), 0.01);
    EXPECT_EQ(fluid->SafetyLevel(), TRefSafety::A1);
    EXPECT_TRUE(fluid->ChemicalType().Empty());
    EXPECT_EQ(fluid->RefFys(), "N/A");

    const TInitDiagramVals ph = fluid->InitDiagramVals();
    EXPECT_DOUBLE_EQ(ph.PInitMin, 0.0065);
    EXPECT_DOUBLE_EQ(ph.TInitNumInt, 50);
    EXPECT_EQ(ph.NumIsochorInit, 4);
    EXPECT_EQ(ph.InitHSReference.HSReference, hsSatLiq);
    EXPECT_DOUBLE_EQ(ph.InitHSReference.T, 0.01);
    EXPECT_EQ(fluid->InitDiagramValsTs().InitHSReference.HSReference, hsSatLiq);
    const TInitDiagramValsHs hs = fluid->InitDiagramValsHs();
    EXPECT_DOUBLE_EQ(hs.PInitMax, 1000);
    EXPECT_DOUBLE_EQ(hs.SInitNumInt, 1000);
    EXPECT_EQ(hs.InitHSReference.HSReference, hsSatLiq);
}

TEST(RefrigR718, TranscribedCoefficientTable)
{
    using F = TRefrigR718;
    double sumAbs = 0.0;
    int zeros = 0;
    double column9 = 0.0;
    for (const auto& row : F::A) {
        for (double a : row) {
            sumAbs += std::fabs(a);
            zeros += a == 0.0 ? 1 : 0;
        }
        column9 += row[8];
    }
    EXPECT_EQ(sizeof(F::A) / sizeof(double), 70u);
    EXPECT_NEAR_REL(sumAbs, 1.1770703899666406, 1e-14);
    EXPECT_EQ(zeros, 20);
    EXPECT_NEAR_REL(column9, 0.0260870313, 1e-9);
    EXPECT_DOUBLE_EQ(F::A[0][0], 0.029492937);
    EXPECT_DOUBLE_EQ(F::A[0][7], 5.9728487e-24);
    EXPECT_DOUBLE_EQ(F::A[1][8], 0.3373118);
    EXPECT_DOUBLE_EQ(F::A[6][9], 7.1531353e-05);
    EXPECT_DOUBLE_EQ(F::PsatF[7], 0.0005218684);
    EXPECT_DOUBLE_EQ(F::DLiq[7], -533.5052);
    EXPECT_DOUBLE_EQ(F::G[5], -9.7047e-11);
    // The ice-curve derivative constants follow from the ice curve.
    EXPECT_NEAR_REL(F::DPsatIce[2], 2.0 * F::PsatIce[3], 1e-9);
    EXPECT_NEAR_REL(F::DPsatIce[3], 3.0 * F::PsatIce[4], 1e-9);
    EXPECT_NEAR_REL(F::DPsatIce[4], 4.0 * F::PsatIce[5], 1e-9);
}

TEST(RefrigR718, SaturationOverLiquidAndIce)
{
    TRefrigR718 water;
    EXPECT_NEAR(water.PDewT(373.15), 101348.0, 1.0);
    EXPECT_NEAR(water.PDewT(273.16), 611.3, 0.1);  // liquid form
    // Just below 273.16 K the ice form applies.
    const double T = 273.1599;
    const double ice =
        std::exp(-5674.5359 / T + 6.3925247 - 0.009677843 * T + 6.2215701e-07 * T * T +
                 2.0747825e-09 * T * T * T - 9.484024e-13 * T * T * T * T + 4.1635019 * std::log(T));
    EXPECT_NEAR_REL(water.PDewT(T), ice, 1e-12);
    EXPECT_NEAR(water.PDewT(T), 611.65, 0.05);
    EXPECT_NEAR(water.PDewT(263.15), 259.9, 0.5);
    for (double t : {250.0, 270.0, 280.0, 373.15, 500.0, 640.0}) {
        SCOPED_TRACE(t);
        const double numeric = (water.PDewT(t + 0.001) - water.PDewT(t - 0.001)) / 0.002;
        EXPECT_NEAR_REL(water.DPDewDT(t), numeric, 1e-6);
    }
}

TEST(RefrigR718, SaturatedLiquid)
{
    TRefrigR718 water;
    EXPECT_NEAR(water.VBubT(373.15), 0.0010435, 0.000001);
    EXPECT_NEAR(water.VBubT(300.0), 0.0010035, 0.000001);
    EXPECT_DOUBLE_EQ(water.VBubT(647.29), water.VCK());
    // Latent heat at the normal boiling point, about 2256.5 kJ/kg.
    EXPECT_NEAR_REL(water.RT(373.15), 2256.5e3, 0.001);

    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    water.SetHSReferenceInfo(iir);
    EXPECT_NEAR(water.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(water.SBubT(273.15, -1), 1000.0, 1e-9);
    // Liquid heat capacity at 300 K, about 4.18 kJ/(kg K).
    EXPECT_NEAR_REL(water.CpBubT(300.0, -1), 4180.0, 0.01);
}

TEST(RefrigR718, TransportRanges)
{
    TRefrigR718 water;
    EXPECT_EQ(water.MuBubT(272.9), NotDefValue);
    EXPECT_EQ(water.MuBubT(647.3), NotDefValue);
    EXPECT_EQ(water.CondBubT(272.9), NotDefValue);
    EXPECT_EQ(water.CondBubT(647.3), NotDefValue);
    EXPECT_EQ(water.MuGasTP(174.9, 1000.0), NotDefValue);
    EXPECT_EQ(water.MuGasTP(1000.1, 1e5), NotDefValue);
    EXPECT_EQ(water.CondGasTP(172.9, 100.0), NotDefValue);
    // Liquid values at 300 K: about 0.85 mPa s and 0.61 W/(m K).
    EXPECT_NEAR_REL(water.MuBubT(300.0), 0.85e-3, 0.03);
    EXPECT_NEAR_REL(water.CondBubT(300.0), 0.61, 0.02);
    // The branches of the liquid viscosity join.
    for (double T : {350.0, 500.0, 620.0})
        EXPECT_NEAR_REL(water.MuBubT(T - 1e-6), water.MuBubT(T), 0.015) << T;
    // Below 373 K the vapour viscosity ignores the pressure from 280 K on
    // and the conductivity is the saturated value whatever the pressure.
    EXPECT_DOUBLE_EQ(water.MuGasTP(300.0, 1000.0), water.MuGasTP(300.0, 3000.0));
    EXPECT_DOUBLE_EQ(water.CondGasTP(300.0, 1000.0), water.CondGasTP(300.0, 3000.0));
    // The low-temperature conductivity (t in °C, p in bar) meets the next branch.
    EXPECT_NEAR_REL(water.CondGasTP(272.999, water.PDewT(272.999)),
                    water.CondGasTP(273.0, water.PDewT(273.0)), 0.03);
    // Above 373 K both interpolate towards the saturated vapour.
    EXPECT_NEAR_REL(water.MuGasTP(450.0, water.PDewT(450.0)), water.MuDewT(450.0), 1e-12);
    EXPECT_NE(water.MuGasTP(450.0, 1e5), water.MuDewT(450.0));
    EXPECT_NE(water.CondGasTP(450.0, 1e5), water.CondDewT(450.0));
}

TEST(RefrigR718, TransportNearTheNormalBoilingPoint)
{
    TRefrigR718 water;
    // At 373 K the dew pressure (100807 Pa) is within 1 % of 100000 Pa: the
    // saturated-vapour value is answered at any pressure.
    ASSERT_LE(std::fabs(water.PDewT(373.0) - 1e5), 1000.0);
    for (double P : {50000.0, 100000.0, 150000.0}) {
        EXPECT_DOUBLE_EQ(water.MuGasTP(373.0, P), water.MuDewT(373.0));
        EXPECT_DOUBLE_EQ(water.CondGasTP(373.0, P), water.CondDewT(373.0));
    }
    EXPECT_NEAR_REL(water.MuDewT(373.0), 1.2e-5, 0.02);
    EXPECT_NEAR_REL(water.CondDewT(373.0), 0.0248, 0.02);
}

TEST(RefrigR718, EquationOfStateAndTheSaturatedStates)
{
    TRefrigR718 water;
    // The equation of state holds in the liquid: its liquid state at the
    // saturation pressure has the saturated-liquid volume and enthalpy.
    const double T = 373.15;
    const double Ps = water.PDewT(T);
    const double Vl = water.VLiqTP(T, Ps, -1);
    EXPECT_NEAR_REL(Vl, water.VBubT(T), 2e-4);
    EXPECT_NEAR_REL(water.HTV(T, Vl, 0), water.HBubT(T, -1), 0.003);
    EXPECT_NEAR_REL(water.STV(T, Vl, 0), water.SBubT(T, -1), 0.003);
    // Equal Gibbs energies of the two phases at saturation.
    const double Vv = water.VDewT(T, -1);
    const double gv = water.HTV(T, Vv, 1) - T * water.STV(T, Vv, 1);
    const double gl = water.HTV(T, Vl, 0) - T * water.STV(T, Vl, 0);
    EXPECT_NEAR(gv, gl, 1000.0);
    // Thermodynamic consistency of the three functions: dh = T ds + v dp.
    for (double V : {Vl, Vv, 0.01}) {
        SCOPED_TRACE(V);
        const double dV = V * 1e-6;
        const double dh = water.HTV(T, V + dV, 1) - water.HTV(T, V, 1);
        const double ds = water.STV(T, V + dV, 1) - water.STV(T, V, 1);
        const double dp = water.PTV(T, V + dV, 1) - water.PTV(T, V, 1);
        EXPECT_NEAR(dh - T * ds - V * dp, 0.0, 1e-4 * std::fabs(dh) + 1e-9);
    }
    // 400 K (theta = theta_a) is an ordinary point of the equation.
    EXPECT_NEAR_REL(water.PTV(400.0, water.VDewT(400.0, -1), 1), water.PDewT(400.0), 1e-4);
}

}  // namespace
