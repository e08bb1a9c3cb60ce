// Carbon dioxide: identity and constants, saturation, liquid, vapour and
// supercritical states with their inversions, transport properties and the
// gas-cooler functions.
#include "CRefrigR744.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TState {
    double T, P;
    // Chooses the side on which a state is solved: 1 for the vapour and gas rows, 0 for those
    // asked as liquid. Above the critical point both values occur, since a gas-cooler outlet may
    // be requested either way.
    std::uint8_t xLiqGas;
    // Used only as the trace label, so that a failure names the row it came from.
    const char* Region;
};

// States in every region a transcritical cycle passes through.
const TState States[] = {
    {263.15, 2.0e6, 1, "superheated vapour"},
    {300.0, 3.0e6, 1, "superheated vapour, warm"},
    {400.0, 4.0e6, 1, "discharge gas"},
    {313.15, 10.0e6, 1, "supercritical near the pseudo-critical line"},
    {310.0, 8.0e6, 1, "supercritical, just above the critical pressure"},
    {306.0, 8.0e6, 1, "supercritical, at the sharp heat-capacity peak"},
    {350.0, 12.0e6, 1, "supercritical gas-cooler inlet"},
    {300.0, 9.0e6, 1, "dense supercritical"},
    {305.0, 7.5e6, 1, "just above the critical point"},
    {304.5, 7.4e6, 1, "closest to the critical point"},
    {220.0, 5.0e5, 1, "vapour near the triple point"},
    {600.0, 2.0e5, 1, "hot dilute gas"},
    {250.0, 5.0e6, 0, "subcooled liquid"},
    {303.0, 7.3e6, 0, "liquid just below the critical point"},
    {300.0, 8.0e6, 0, "liquid above the critical pressure"},
    {220.0, 10.0e6, 0, "compressed liquid"},
    {290.0, 10.0e6, 0, "compressed liquid at gas-cooler pressure"},
    {304.1, 8.0e6, 0, "compressed liquid 0.03 K below the critical temperature"},
    {305.0, 8.1e6, 0, "gas-cooler outlet asked as liquid"},
    {320.0, 9.0e6, 0, "warm gas-cooler outlet asked as liquid"},
    {400.0, 10.0e6, 0, "gas-cooler inlet asked as liquid"},
};

}  // namespace

TEST(CRefrigR744, IdentityAndConstants)
{
    TRefrigR744 F;
    EXPECT_EQ(F.RNumber(), "R744");
    EXPECT_EQ(F.FullName(), "R744, CO2, Carbon dioxide");
    EXPECT_EQ(F.Category(), (TCategorySet{TCategories::Pure, TCategories::Natural}));
    // The two flags together give 9, that is 1 + 8, so this also fixes the numeric bit positions
    // and not just the set of names.
    EXPECT_EQ(F.Category().Bits(), 9);
    EXPECT_TRUE(F.RNumberAliases().empty());
    const TRefrigerantClass& C = RefrigerantClassOf<TRefrigR744>();
    EXPECT_EQ(C.ChemicalName(), "Carbon dioxide");
    EXPECT_EQ(C.Create()->InternalNumber(), 11);
    EXPECT_EQ(F.InternalNumber(), 11);
    // EXPECT_EQ on doubles demands exact equality, which suits constants that are handed back
    // without arithmetic.
    EXPECT_EQ(F.TCK(), 304.21);
    EXPECT_EQ(F.PCK(), 7383400.0);
    EXPECT_EQ(F.VCK(), 0.002155172);
    EXPECT_EQ(F.TMIN(), 216.58);
    EXPECT_EQ(F.TMax(), 1273.15);
    EXPECT_EQ(F.PMax(), 20000000.0);
    EXPECT_EQ(F.RMOL(), 44.01);
    EXPECT_EQ(F.HRef(), 400115.1058844);
    EXPECT_EQ(F.SRef(), 2653.2646875);
    EXPECT_EQ(F.TRef(), 216.54);
    EXPECT_TRUE(F.SupportLiq());
    EXPECT_EQ(F.GWP100(), 1.0);
    EXPECT_EQ(F.GWP20(), 1.0);
    EXPECT_EQ(F.AtmLifetimeYears(), 0.0);
    EXPECT_TRUE(F.ChemicalType().Empty());
    EXPECT_EQ(F.SafetyLevel(), TRefSafety::A1);
    EXPECT_EQ(F.RefFys(), "Thermophysical Properties of Refrigerants. ASHRAE 1976.");
    // The escape is a typographic apostrophe; a plain one in the stored text would make the prefix
    // differ.
    EXPECT_EQ(F.RefGwp().rfind("The Earth\u2019s Energy Budget", 0), 0u);
    EXPECT_FALSE(F.RefTer().empty());
    EXPECT_EQ(F.InitDiagramVals().PInitMax, 150.0);
    EXPECT_EQ(F.InitDiagramVals().NumIsochorInit, 12);
    EXPECT_EQ(F.InitDiagramValsTs().TInitMin, -20.0);
    EXPECT_EQ(F.InitDiagramValsTs().NumIsobarInit, 10);
    EXPECT_EQ(F.InitDiagramValsHs().PInitMin, 5.5);
    EXPECT_TRUE(F.InitDiagramValsHs().InitFocusSupHeat);
    EXPECT_EQ(F.InitDiagramValsHs().InitHSReference, THSReferenceInfo{});
}

TEST(CRefrigR744, SaturationLine)
{
    TRefrigR744 F;
    EXPECT_NEAR_REL(F.PDewT(273.15), 3.4857e6, 1e-3);
    EXPECT_NEAR_REL(F.PDewT(263.15), 2650365.0, 1e-6);
    EXPECT_NEAR_REL(F.VBubT(263.15), 0.00101671, 1e-5);
    EXPECT_EQ(F.PDewT(F.TCK()), 7383400.0);
    // The expected value is the reciprocal of the liquid density at the critical point,
    // 0.002155171996 m3/kg. VCK is the rounded 0.002155172, so an exact comparison with VCK would
    // fail.
    EXPECT_EQ(F.VBubT(F.TCK()), 1.0 / 464.00009);
    EXPECT_NEAR_REL(F.PMin(), 5.18e5, 2e-3);
    // The slope is the derivative of the pressure curve.
    for (double T : {220.0, 263.15, 300.0})
        EXPECT_NEAR_REL(F.DPDewDT(T), (F.PDewT(T + 0.01) - F.PDewT(T - 0.01)) / 0.02, 1e-6);
    // The saturated liquid at 0 degC sits at the 200 kJ/kg, 1 kJ/(kg K) convention.
    EXPECT_NEAR(F.HBubT(273.15, -1), 200000.0, 50.0);
    EXPECT_NEAR(F.SBubT(273.15, -1), 1000.0, 0.2);
    EXPECT_NEAR_REL(F.RT(273.15), 231000.0, 5e-3);
    // The liquid volume of the equation of state at the dew pressure matches the liquid series.
    EXPECT_NEAR_REL(F.VLiqTP(263.15, F.PDewT(263.15), -1), F.VBubT(263.15), 5e-3);
    for (double T : {220.0, 263.15, 300.0}) {
        // Round trip through the curve: TDewP must undo PDewT to 0.01 K.
        EXPECT_NEAR(F.TDewP(F.PDewT(T), -1), T, 0.01);
        // The enthalpy asked by pressure must agree with the one asked by temperature after
        // converting the pressure to its dew temperature.
        EXPECT_NEAR(F.HDewP(F.PDewT(T), -1, -1), F.HDewT(F.TDewP(F.PDewT(T), -1), -1), 0.5);
    }
}

TEST(CRefrigR744, SaturatedLiquidTransportAndSurfaceTension)
{
    TRefrigR744 F;
    EXPECT_NEAR_REL(F.MuBubT(263.15), 1.0971e-04, 1e-4);
    EXPECT_NEAR_REL(F.CondBubT(263.15), 0.124039, 1e-5);
    EXPECT_NEAR_REL(F.SigmaBubT(263.15), 0.0061304, 1e-4);
}

TEST(CRefrigR744, VapourTransport)
{
    TRefrigR744 F;
    EXPECT_NEAR_REL(F.CondGasTP(300.0, 1e5), 0.016612, 1e-4);
    // Above TCK the dilute-gas value, whatever the pressure.
    EXPECT_EQ(F.CondGasTP(320.0, 1e5), F.CondGasTP(320.0, 1e7));
    EXPECT_EQ(F.MuGasTP(320.0, 1e5), F.MuGasTP(320.0, 1e7));
    // Below TCK: the dilute gas at 100000 Pa, the saturated vapour at the dew pressure.
    const double T = 263.15, Ps = F.PDewT(T);
    // These are the values at the 100000 Pa end of the interpolation; the saturated end follows
    // from Ps.
    const double Mu0 = F.MuGasTP(T, 1e5), Lambda0 = F.CondGasTP(T, 1e5);
    // At 263.15 K the bracket comes to 0.0142986, so the saturated vapour has about 1.43e-5 Pa s.
    const double MuS = (0.00691154 * T - 2.81036e-05 * T * T + 3.83723e-08 * T * T * T - 0.5576) * 0.001;
    EXPECT_NEAR_REL(F.MuGasTP(T, Ps), MuS, 1e-12);
    EXPECT_NEAR_REL(F.MuDewT(T), MuS, 1e-12);
    // Linear interpolation gives the plain mean of its ends at the middle pressure, here (100000 +
    // 2650365) / 2 = 1375182.5 Pa. A curved law would miss it.
    EXPECT_NEAR_REL(F.MuGasTP(T, (1e5 + Ps) / 2), (Mu0 + MuS) / 2, 1e-12);
    EXPECT_NEAR_REL(F.CondGasTP(T, (1e5 + Ps) / 2), (Lambda0 + F.CondDewT(T)) / 2, 1e-12);
    // The three branches of the dilute-gas conductivity meet their neighbours closely.
    for (double Theta : {100.0, 500.0}) {
        // Converts the branch limits to kelvin: 100 gives 309.82 K and 500 gives 532.04 K. Both
        // exceed the critical temperature, so the dilute-gas formula is tested alone.
        const double Tb = (Theta + 457.67) / 1.8;
        EXPECT_NEAR_REL(F.CondGasTP(Tb - 1e-6, 1e5), F.CondGasTP(Tb + 1e-6, 1e5), 2e-2) << Theta;
    }
    // The viscosity changes its formula at 500 K; a step of up to 2 % between the two is accepted.
    EXPECT_NEAR_REL(F.MuGasTP(500.0, 1e5), F.MuGasTP(500.0 + 1e-6, 1e5), 2e-2);
    // Plausible magnitudes in the vapour and the supercritical gas (Pa s, W/(m K)).
    EXPECT_GT(F.MuGasTP(350.0, 1e7), 1.2e-5);
    EXPECT_LT(F.MuGasTP(350.0, 1e7), 2.5e-5);
}

TEST(CRefrigR744, IdealGasHeatCapacity)
{
    TRefrigR744 F;
    // Both integrals start at 216.54 K, the fluid's TRef(), and must vanish there exactly.
    EXPECT_EQ(F.c0Integral(216.54, 1), 0.0);
    EXPECT_EQ(F.c0Integral(216.54, 2), 0.0);
    // The heat capacity in J/(kg K), written out independently of the fluid. At 300 K the terms
    // add up to 655.90.
    const auto Cv0 = [](double T) {
        return 8726.361 / T + 184.004 + 1.914025 * T - 0.001667825 * T * T + 7.30595e-07 * T * T * T -
               1.25529e-10 * T * T * T * T;
    };
    for (double T : {250.0, 300.0, 600.0, 1200.0}) {
        const double h = 0.01;
        // Kind 1 integrates Cv0 over T, so its slope is the heat capacity itself.
        EXPECT_NEAR_REL((F.c0Integral(T + h, 1) - F.c0Integral(T - h, 1)) / (2 * h), Cv0(T), 1e-7);
        // Kind 2 integrates Cv0 / T, the entropy part, so the slope is multiplied by T before the
        // comparison.
        EXPECT_NEAR_REL(T * (F.c0Integral(T + h, 2) - F.c0Integral(T - h, 2)) / (2 * h), Cv0(T), 1e-7);
    }
    EXPECT_NEAR(Cv0(300.0), 656.0, 0.5);
    // At zero kelvin the 1/T term has no finite value; the call must raise EMathError instead of
    // returning infinity.
    EXPECT_THROW(F.c0Integral(0.0, 1), EMathError);
}

TEST(CRefrigR744, StateInversionsInEveryRegion)
{
    TRefrigR744 F;
    for (const TState& S : States) {
        SCOPED_TRACE(S.Region);
        const double V = F.VTP(S.T, S.P, S.xLiqGas, -1);
        // Stops at once on the sentinel, which would otherwise enter the equation of state as if
        // it were a volume.
        ASSERT_NE(V, NotDefValue);
        // PTV is called with 1 even for rows solved as liquid, so the pressure must come back from
        // T and V.
        EXPECT_NEAR_REL(F.PTV(S.T, V, 1), S.P, 1e-4);
        const double H = F.HTP(S.T, S.P, S.xLiqGas, -1);
        const double Sv = F.STP(S.T, S.P, S.xLiqGas, -1);
        double T1, V1, T2, V2;
        // The enthalpy computed from T and P is turned back into T and V. The two -1 arguments
        // stand where the later call passes its temperature and volume guesses, so the solver
        // starts without any.
        F.TVHP(H, S.P, T1, V1, S.xLiqGas, -1, -1);
        EXPECT_NEAR(T1, S.T, 0.01);
        EXPECT_NEAR_REL(V1, V, 1e-3);
        F.TVSP(Sv, S.P, T2, V2, S.xLiqGas, -1, -1);
        EXPECT_NEAR(T2, S.T, 0.01);
        EXPECT_NEAR_REL(V2, V, 1e-3);
        // With the state's own guesses, as a cycle iteration passes them.
        F.TVHP(H, S.P, T1, V1, S.xLiqGas, S.T + 2.0, V * 1.02);
        // Guesses that are 2 K and 2 % off must still lead to the same temperature.
        EXPECT_NEAR(T1, S.T, 0.01);
    }
}

TEST(CRefrigR744, TwoPhaseStates)
{
    TRefrigR744 F;
    const double P = 3.0e6, Ts = F.TDewP(P, -1);
    // Includes both ends, saturated liquid at 0 and saturated vapour at 1, where a small rounding
    // error could push the state out of the two-phase region.
    for (double X : {0.0, 0.3, 1.0}) {
        double T, Xh, Xs;
        F.TXPH(P, F.HPX(P, X, -1), T, Xh, -1);
        EXPECT_NEAR(T, Ts, 1e-9);
        EXPECT_NEAR(Xh, X, 1e-4);
        F.TXPS(P, F.SPX(P, X, -1), T, Xs, -1);
        EXPECT_NEAR(Xs, X, 1e-4);
    }
    double T, P1, V;
    // Searches the dew line for the given entropy and fills in temperature, pressure and volume;
    // the next two lines put the result back into the forward functions.
    F.TPVDewS(1800.0, T, P1, V, -1);
    EXPECT_NEAR(F.SDewT(T, -1), 1800.0, 1.0);
    EXPECT_NEAR_REL(P1, F.PDewT(T), 1e-3);
    // The state from enthalpy and entropy, and the pressure from enthalpy and temperature.
    const double H = F.HTP(320.0, 9e6, 1, -1), S = F.STP(320.0, 9e6, 1, -1);
    double T2, V2;
    // Neither temperature nor pressure is supplied here, both must follow from the enthalpy and
    // entropy pair.
    F.TVHS(H, S, T2, V2, 1, -1, -1);
    EXPECT_NEAR(T2, 320.0, 0.01);
    EXPECT_NEAR_REL(F.PHT(H, 320.0, 1, -1), 9e6, 1e-4);
}

TEST(CRefrigR744, HeatCapacityPeaksAtThePseudoCriticalTemperature)
{
    TRefrigR744 F;
    // About 318.10 K at 10 MPa. The samples 6 K away check that the peak is pronounced, those 1 K
    // away that it lies where the correlation says.
    const double Tpc = F.GetGasCoolerPseudoTc(1e7);
    const double CpPeak = F.CpGasTP(Tpc, 1e7, -1);
    EXPECT_GT(CpPeak, 1.3 * F.CpGasTP(Tpc - 6.0, 1e7, -1));
    EXPECT_GT(CpPeak, 1.3 * F.CpGasTP(Tpc + 6.0, 1e7, -1));
    EXPECT_GT(CpPeak, F.CpGasTP(Tpc - 1.0, 1e7, -1));
    EXPECT_GT(CpPeak, F.CpGasTP(Tpc + 1.0, 1e7, -1));
    // The 100 bar isobar reaches dT/dh = 0.0004 K kg/J (cp = 2500 J/(kg K)) near 339.5 K.
    EXPECT_NEAR_REL(F.CpGasTP(339.5, 1e7, -1), 2500.0, 0.03);
    // Dilute gas: speed of sound near 269 m/s at 300 K.
    const double V = F.VTP(300.0, 1e5, 1, -1);
    EXPECT_NEAR_REL(F.SoundVelocityTVP(300.0, V, 1e5), 269.0, 0.01);
}

TEST(CRefrigR744, GasCoolerFunctions)
{
    TRefrigR744 F;
    EXPECT_NEAR(F.GetGasCoolerPseudoTc(1e7), 318.1011, 1e-4);
    // The return path gives 9.99883 MPa for the temperature found at 10 MPa. The two correlations
    // are not exact inverses, hence the 0.5 % tolerance below.
    EXPECT_NEAR_REL(F.GetGasCoolerPseudoPc(318.1011), 9.99883e6, 1e-6);
    for (double P : {8e6, 1e7, 1.2e7})
        EXPECT_NEAR_REL(F.GetGasCoolerPseudoPc(F.GetGasCoolerPseudoTc(P)), P, 5e-3) << P;
    EXPECT_NEAR(F.GetGasCoolerPinch_DTDH_P(0.0004, 1e7), 338.585, 1e-3);
    // This slope corresponds to a heat capacity of 1 / 2.13075e-5, about 46900 J/(kg K), on an
    // isobar only slightly above the critical 7.3834 MPa.
    EXPECT_NEAR(F.GetGasCoolerPinch_DTDH_P(2.130753167032398e-05, 7.4e6), 305.48, 1e-2);
    // Outside the bounds the polynomial extrapolates without an error.
    EXPECT_NO_THROW(F.GetGasCoolerPinch_DTDH_P(1e-6, 2.5e7));
    // A negative slope and a pressure below critical have no physical meaning here, so only a
    // finite result is required.
    EXPECT_TRUE(std::isfinite(F.GetGasCoolerPinch_DTDH_P(-1e-3, 5e6)));
}
