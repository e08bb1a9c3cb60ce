// Ammonia and water answer every property of the refrigerant contract in the
// vapour, in the two-phase region and in the liquid: the base algorithms run
// on their own equations, and their inversions return the states they were
// built from.
#include "CRefrigR717.h"
#include "CRefrigR718.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ContractCase {
    std::string name;
    std::unique_ptr<TRefrigerant> (*create)();
    double T;          // saturation temperature of the case, K
    double latentRef;  // latent heat there, J/kg (tables), checked within 1 %
    // The equation of state's liquid root is usable at T. Ammonia's equation is
    // a vapour equation: below about 280 K its liquid root lies several per cent
    // from the saturated-liquid volume and its liquid enthalpy is far off, so
    // only the saturated-liquid properties (Clapeyron) are checked there.
    bool liquidEos;
};

std::ostream& operator<<(std::ostream& os, const ContractCase& c)
{
    return os << c.name;
}

class OwnFluidContract : public ::testing::TestWithParam<ContractCase> {
protected:
    void SetUp() override { fluid = GetParam().create(); }
    std::unique_ptr<TRefrigerant> fluid;
};

bool Defined(double v)
{
    return v != NotDefValue;
}

TEST_P(OwnFluidContract, Vapour)
{
    TRefrigerant& r = *fluid;
    const double T = GetParam().T;
    const double P = 0.5 * r.PDewT(T);  // superheated vapour
    const double V = r.VTP(T, P, 1, -1);
    ASSERT_TRUE(Defined(V));
    EXPECT_NEAR_REL(r.PTV(T, V, 1), P, 1e-4);
    const double H = r.HTP(T, P, 1, -1);
    const double S = r.STP(T, P, 1, -1);
    EXPECT_NEAR(H, r.HTV(T, V, 1), 1.0);

    double Tx = 0.0, Vx = 0.0;
    r.TVHP(H, P, Tx, Vx, 1, -1, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    EXPECT_NEAR_REL(Vx, V, 1e-3);
    r.TVSP(S, P, Tx, Vx, 1, -1, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    r.TVHS(H, S, Tx, Vx, 1, -1, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    EXPECT_NEAR_REL(Vx, V, 1e-3);
    EXPECT_NEAR(r.TVP(V, P, 1, -1), T, 0.1);
    EXPECT_NEAR(r.TSV(S, V, 1, -1), T, 0.02);
    EXPECT_NEAR(r.THV(H, V, 1, -1), T, 0.02);
    EXPECT_NEAR_REL(r.VTS(T, S, 1, -1), V, 1e-3);
    EXPECT_NEAR_REL(r.PHT(H, T, 1, 0.9 * P), P, 1e-3);

    const double cp = r.CpGasTP(T, P, -1);
    const double cv = r.CvGasTV(T, V);
    EXPECT_GT(cp, cv);
    EXPECT_GT(cv, 1000.0);
    const double w = r.SoundVelocityTVP(T, V, P);
    EXPECT_GT(w, 350.0);
    EXPECT_LT(w, 500.0);
    const double k = r.IsentExpTV(T, V);
    EXPECT_GT(k, 1.2);
    EXPECT_LT(k, 1.4);
}

TEST_P(OwnFluidContract, Saturation)
{
    TRefrigerant& r = *fluid;
    const double T = GetParam().T;
    const double P = r.PDewT(T);
    EXPECT_NEAR(r.TDewP(P, -1), T, 0.01);
    EXPECT_NEAR(r.TBubP(P, -1), T, 0.01);
    EXPECT_NEAR_REL(r.HDewP(P, -1, -1), r.HDewT(r.TDewP(P, -1), -1), 1e-9);
    EXPECT_NEAR_REL(r.VDewP(P, -1, -1), r.VDewT(T, -1), 1e-3);
    EXPECT_NEAR_REL(r.SDewP(P, -1, -1), r.SDewT(T, -1), 1e-4);
    EXPECT_NEAR(r.TDewV(r.VDewT(T, -1), -1), T, 0.01);
    double Ts = 0.0, Ps = 0.0, Vs = 0.0;
    r.TPVDewS(r.SDewT(T, -1), Ts, Ps, Vs, -1);
    EXPECT_NEAR(Ts, T, 0.05);
    EXPECT_NEAR_REL(Ps, P, 1e-3);

    EXPECT_NEAR_REL(r.RT(T), GetParam().latentRef, 0.01);
    EXPECT_NEAR(r.HDewT(T, -1) - r.HBubT(T, -1), r.RT(T), 1e-6);
    EXPECT_NEAR(r.SDewT(T, -1) - r.SBubT(T, -1), r.RT(T) / T, 1e-9);
    EXPECT_GT(r.CpDewT(T), 1500.0);
    EXPECT_GT(r.MuDewT(T), 5e-6);
    EXPECT_GT(r.CondDewT(T), 0.01);
    EXPECT_GT(r.PMin(), 0.0);
    EXPECT_TRUE(Defined(r.HCK()));
    EXPECT_TRUE(Defined(r.SCK()));
}

TEST_P(OwnFluidContract, TwoPhase)
{
    TRefrigerant& r = *fluid;
    const double T = GetParam().T;
    const double P = r.PDewT(T);
    EXPECT_NEAR(r.HPX(P, 0.0, -1), r.HBubP(P, -1, -1), 1e-6);
    EXPECT_NEAR(r.HPX(P, 1.0, -1), r.HDewP(P, -1, -1), 1e-6);
    const double H = r.HPX(P, 0.4, -1);
    const double S = r.SPX(P, 0.4, -1);
    const double V = r.VPX(P, 0.4, -1);
    EXPECT_NEAR_REL(V, 0.4 * r.VDewP(P, -1, -1) + 0.6 * r.VBubP(P, -1), 1e-9);
    double Tx = 0.0, X = 0.0;
    r.TXPH(P, H, Tx, X, -1);
    EXPECT_NEAR(Tx, T, 0.01);
    EXPECT_NEAR(X, 0.4, 1e-4);
    r.TXPS(P, S, Tx, X, -1);
    EXPECT_NEAR(X, 0.4, 1e-4);
    double Px = 0.0;
    r.PXTH(T, H, Px, X);
    EXPECT_NEAR_REL(Px, P, 1e-9);
    EXPECT_NEAR(X, 0.4, 1e-4);
    EXPECT_EQ(r.XTP(T, P), NotDefValue);  // pure fluid
}

TEST_P(OwnFluidContract, Liquid)
{
    TRefrigerant& r = *fluid;
    const double T = GetParam().T;
    const double Ps = r.PDewT(T);
    // Saturated liquid, and the saturation temperature of its properties.
    EXPECT_NEAR(r.TBubV(r.VBubT(T), -1), T, 0.01);
    EXPECT_NEAR(r.TBubH(r.HBubT(T, -1), -1), T, 0.01);
    EXPECT_NEAR(r.TBubS(r.SBubT(T, -1), -1), T, 0.01);
    EXPECT_NEAR_REL(r.VBubP(Ps, -1), r.VBubT(T), 1e-4);
    EXPECT_NEAR_REL(r.HBubP(Ps, -1, -1), r.HBubT(T, -1), 1e-4);
    EXPECT_NEAR_REL(r.SBubP(Ps, -1, -1), r.SBubT(T, -1), 1e-4);
    const double cpl = r.CpBubT(T, -1);
    EXPECT_GT(cpl, 4000.0);
    EXPECT_LT(cpl, 5000.0);
    EXPECT_GT(r.MuBubT(T), 1e-4);
    EXPECT_GT(r.CondBubT(T), 0.4);

    // Compressed liquid at twice the saturation pressure.
    const double P = 2.0 * Ps;
    const double V = r.VLiqTP(T, P, -1);
    ASSERT_TRUE(Defined(V));
    EXPECT_DOUBLE_EQ(r.VTP(T, P, 0, -1), V);
    if (!GetParam().liquidEos)
        return;
    EXPECT_NEAR_REL(V, r.VBubT(T), 0.01);
    const double H = r.HTP(T, P, 0, -1);
    const double S = r.STP(T, P, 0, -1);
    double Tx = 0.0, Vx = 0.0;
    r.TVHP(H, P, Tx, Vx, 0, -1, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    EXPECT_NEAR_REL(Vx, V, 1e-3);
    r.TVSP(S, P, Tx, Vx, 0, -1, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    r.TVLiqSP(S, P, Tx, Vx, T + 5.0, -1);
    EXPECT_NEAR(Tx, T, 0.02);
    EXPECT_NEAR_REL(r.VTS(T, S, 0, -1), V, 1e-3);
    EXPECT_NEAR(r.TVP(V, P, 0, -1), T, 0.1);
}

std::unique_ptr<TRefrigerant> MakeAmmonia()
{
    return std::make_unique<TRefrigR717>();
}
std::unique_ptr<TRefrigerant> MakeWater()
{
    return std::make_unique<TRefrigR718>();
}

INSTANTIATE_TEST_SUITE_P(AmmoniaAndWater, OwnFluidContract,
                         ::testing::Values(ContractCase{"Ammonia300K", &MakeAmmonia, 300.0, 1166e3, true},
                                           ContractCase{"Ammonia250K", &MakeAmmonia, 250.0, 1341e3, false},
                                           ContractCase{"Water373K", &MakeWater, 373.15, 2256.5e3, true},
                                           ContractCase{"Water320K", &MakeWater, 320.0, 2390e3, true}),
                         [](const ::testing::TestParamInfo<ContractCase>& info) { return info.param.name; });

}  // namespace
