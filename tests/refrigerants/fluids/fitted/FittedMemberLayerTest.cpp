// The shared member layer: the coefficient lists known for members other than
// R32 work through those members (and the wrapper), every operation without a
// list answers NotDefValue, and the bubble pressure follows the category.
#include "CFittedMember.h"
#include "CRefrigR1234yf.h"
#include "CRefrigR290.h"
#include "CRefrigR32.h"
#include "CRefrigR404A.h"
#include "CRefrigR450A.h"
#include "CRefrigR452B.h"
#include "CRefrigR455A.h"
#include "CRefrigR513A.h"
#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(FittedMemberLayer, TellingListsThroughTheirMembers)
{
    TRefrigR290 R290;
    EXPECT_NEAR(R290.PTV(369.89, 1.0 / 220.48, 1), 4.255e6, 1e3);
    EXPECT_NEAR(R290.PTV(300.0, 1.0 / 21.6, 1), 0.994e6, 1e3);
    EXPECT_NEAR(R290.PDewT(273.15), 474.3e3, 100.0);
    EXPECT_NEAR(1.0 / R290.VBubT(273.15), 528.6, 0.1);
    EXPECT_EQ(R290.PBubT(273.15), R290.PDewT(273.15));
    EXPECT_GT(R290.Energy_Antiderivative(300.0, 1.0 / 21.6, 1), NotDefValue);

    TRefrigR404A R404A;
    const double h = 1e-3;
    const double cv0 = (R404A.c0IntT_T(300.0 + h, 1) - R404A.c0IntT_T(300.0 - h, 1)) / (2 * h);
    EXPECT_NEAR(cv0, 789.18, 0.01);
    EXPECT_NEAR(R404A.c0IntT_T(300.0, 1), 20.540e3, 1.0);
    EXPECT_EQ(R404A.c0IntT_T(273.15, 1), 0.0);
    EXPECT_EQ(R404A.c0IntDivT_T(273.15, 1), 0.0);

    EXPECT_NEAR(TRefrigR513A().PDewT(273.15), 324.5e3, 100.0);
    EXPECT_NEAR(TRefrigR452B().PBubT(273.15), 767.7e3, 100.0);
    EXPECT_NEAR(TRefrigR450A().MuGasT(300.0), 1.193e-05, 1e-8);
    TRefrigR455A R455A;
    EXPECT_NEAR(R455A.CondDewT(273.15), 0.01210, 1e-5);
    EXPECT_THROW(R455A.CondDewT(357.8), EMathError);  // past its gap temperature, below its Tc
    EXPECT_NEAR(TRefrigR1234yf().MuBubT(273.15), 2.048e-04, 1e-7);

    TRefrigerantWrapper W;
    W.SetRNumber("R290");
    EXPECT_NEAR(W.PDewT(273.15), 474.3e3, 100.0);
    EXPECT_NEAR(W.PTV(300.0, 1.0 / 21.6, 1), 0.994e6, 1e3);
    W.SetRNumber("R455A");
    EXPECT_NEAR(W.CondDewT(273.15, -1), 0.01210, 1e-5);
    EXPECT_EQ(W.CondDewT(357.8, -1), NotDefValue);
}

// A member of this test on the layer, with whatever data a case gives it.
class TLayerTestMember : public TRefrigerantClassIdentity<TLayerTestMember> {
public:
    static std::string ClassRNumber() { return "RLayer"; }
    static std::string ClassFormula() { return "L"; }
    static std::string ClassChemicalName() { return "Layer test fluid"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Mixture, TCategories::Zeotropic, TCategories::CalcAsFit};
    }

    explicit TLayerTestMember(const TFittedMemberData& D) : Data(D)
    {
        FTCK = 350.0;
        FPCK = 4e6;
        FVCK = 0.002;
        FTMIN = 180.0;
        FTMax = 450.0;
        FPMax = 1.2e7;
        FRMOL = 80.0;
    }
    const TFittedMemberData& Data;
    TFittedMember Fitted() { return {Data, {100.0, FTCK, FPCK, FVCK, 140.0, 10.0}, *this}; }

    double PDewT(double T) override { return Fitted().PDewT(T); }
    double DPDewDT(double T) override { return Fitted().DPDewDT(T); }
    double PTV(double T, double V, std::uint8_t) override { return Fitted().PTV(T, V); }
    double HTV(double T, double V, std::uint8_t) override { return Fitted().HTV(T, V); }
    double STV(double T, double V, std::uint8_t) override { return Fitted().STV(T, V); }
    double MuGasT(double T) override { return Fitted().MuGasT(T); }
    double MuGasTP(double T, double P) override { return Fitted().MuGasTP(T, P); }
    double CondGasT(double T) override { return Fitted().CondGasT(T); }
    double CondGasTP(double T, double P) override { return Fitted().CondGasTP(T, P); }
    double c0IntT_T(double T, std::uint8_t) override { return Fitted().c0IntT_T(T); }
    double c0IntDivT_T(double T, std::uint8_t) override { return Fitted().c0IntDivT_T(T); }
    double Energy_Antiderivative(double T, double V, std::uint8_t) override
    {
        return Fitted().Energy_Antiderivative(T, V);
    }
    double Entropy_Antiderivative(double T, double V, std::uint8_t) override
    {
        return Fitted().Entropy_Antiderivative(T, V);
    }
    double PBubT(double T) override { return Fitted().PBubT(T); }
    double VBubT(double T) override { return Fitted().VBubT(T); }
    double MuBubT(double T) override { return Fitted().MuBubT(T); }
    double CondBubT(double T) override { return Fitted().CondBubT(T); }
    double MuDewT(double T) override { return Fitted().MuDewT(T); }
    double CondDewT(double T) override { return Fitted().CondDewT(T); }
    double HBubT(double T, double) override { return Fitted().HBubT(T); }
    double SBubT(double T, double) override { return Fitted().SBubT(T); }
};

// A member without coefficient lists answers NotDefValue from every operation,
// and so do the operations built on a missing list.
TEST(FittedMemberLayer, MissingListsAnswerNotDefValue)
{
    const TFittedMemberData none{};
    TLayerTestMember M(none);
    TRefrigerant& f = M;
    const std::vector<std::pair<std::string, std::function<double()>>> ops{
        {"PDewT", [&] { return f.PDewT(250.0); }},
        {"DPDewDT", [&] { return f.DPDewDT(250.0); }},
        {"PBubT", [&] { return f.PBubT(250.0); }},
        {"VBubT", [&] { return f.VBubT(250.0); }},
        {"HBubT", [&] { return f.HBubT(250.0, -1); }},
        {"SBubT", [&] { return f.SBubT(250.0, -1); }},
        {"PTV", [&] { return f.PTV(300.0, 0.05, 1); }},
        {"HTV", [&] { return f.HTV(300.0, 0.05, 1); }},
        {"STV", [&] { return f.STV(300.0, 0.05, 1); }},
        {"UTV", [&] { return M.Fitted().UTV(300.0, 0.05); }},
        {"Extract_ideal_gas_h", [&] { return M.Fitted().Extract_ideal_gas_h(300.0, 0.05, 4e5); }},
        {"c0IntT_T", [&] { return f.c0IntT_T(300.0, 1); }},
        {"c0IntDivT_T", [&] { return f.c0IntDivT_T(300.0, 1); }},
        {"Energy_Antiderivative", [&] { return f.Energy_Antiderivative(300.0, 0.05, 1); }},
        {"Entropy_Antiderivative", [&] { return f.Entropy_Antiderivative(300.0, 0.05, 1); }},
        {"MuBubT", [&] { return f.MuBubT(250.0); }},
        {"MuDewT", [&] { return f.MuDewT(250.0); }},
        {"MuGasT", [&] { return f.MuGasT(250.0); }},
        {"MuGasTP", [&] { return f.MuGasTP(250.0, 2e5); }},
        {"CondBubT", [&] { return f.CondBubT(250.0); }},
        {"CondDewT", [&] { return f.CondDewT(250.0); }},
        {"CondGasT", [&] { return f.CondGasT(250.0); }},
        {"CondGasTP", [&] { return f.CondGasTP(250.0, 2e5); }},
        {"TDewP", [&] { return f.TDewP(2e5, -1); }},
        {"HTP", [&] { return f.HTP(300.0, 2e5, 1, -1); }},
    };
    for (const auto& [name, op] : ops)
        EXPECT_EQ(op(), NotDefValue) << name;

    // Partly supplied: what rests on a missing list is not defined.
    const TFittedMemberData part{
        .Pressure =
            TBwrsCoeffs{0.0023708890826264492, 390.5851318660085, 24154669.456172, 469125577.1303604,
                        1747068500.45287, -3.898971265159882e-05, -8.581419211805386, 2968.17101350561,
                        -1.5172330115507636e-09, 400962.08599522756, 3.3222157411861134e-06},
        .MuGasT = TFittedExpPoly4{{-10.145583064262432, -329.43046760819044, -0.0006838056709903654,
                                   1.2468084954478397e-06}},
        .CondDewT = TFittedExpPoly4{{-4.5, 0.0, 0.0, 0.0}},
        .CondGasT = TFittedExpPoly4{{-4.6, 0.0, 0.0, 0.0}},
    };
    TLayerTestMember P(part);
    EXPECT_NE(P.PTV(300.0, 0.05, 1), NotDefValue);
    EXPECT_NE(P.Energy_Antiderivative(300.0, 0.05, 1), NotDefValue);
    EXPECT_EQ(P.HTV(300.0, 0.05, 1), NotDefValue);  // no ideal-gas form
    EXPECT_EQ(P.STV(300.0, 0.05, 1), NotDefValue);
    EXPECT_EQ(P.Fitted().UTV(300.0, 0.05), NotDefValue);
    EXPECT_NE(P.Fitted().Extract_ideal_gas_h(300.0, 0.05, 4e5), NotDefValue);
    EXPECT_EQ(P.MuGasTP(300.0, 2e5), NotDefValue);      // no dew fits below Tc
    EXPECT_EQ(P.MuGasTP(400.0, 2e5), P.MuGasT(400.0));  // above Tc they are not needed
    EXPECT_EQ(P.CondGasTP(300.0, 2e5), NotDefValue);    // no dew pressure
}

// The bubble curve of a zeotropic blend is its own; every other member's
// bubble pressure is its dew pressure, asked through the member's PDewT.
TEST(FittedMemberLayer, BubblePressureFollowsTheCategory)
{
    const TFittedMemberData data{
        .PDewT = TFittedExpPoly6{{20.0, -2500.0, 0.0, 0.0, 0.0, 0.0}},
        .PBubT = TFittedExpPoly6{{20.1, -2500.0, 0.0, 0.0, 0.0, 0.0}},
    };
    const TFittedMemberData none{};
    TLayerTestMember Zeotropic(none);  // Mixture, Zeotropic
    TRefrigR32 Pure;
    const TFittedMemberConsts k{100.0, 350.0, 4e6, 0.002, 140.0, 10.0};
    const TFittedMember z(data, k, Zeotropic), p(data, k, Pure);
    EXPECT_NEAR(z.PBubT(280.0), std::exp(20.1 - 2500.0 / 280.0), 1e-6);
    EXPECT_GT(z.PBubT(280.0), z.PDewT(280.0));
    // The pure member's bubble pressure is its own virtual PDewT.
    EXPECT_EQ(p.PBubT(280.0), Pure.PDewT(280.0));
    // The dew slope goes through the member's virtual PDewT as well.
    EXPECT_EQ(p.DPDewDT(280.0), Pure.DPDewDT(280.0));
    // The blend's own PDewT has no list: the slope through it is not defined.
    EXPECT_EQ(z.DPDewDT(280.0), NotDefValue);
}

}  // namespace
