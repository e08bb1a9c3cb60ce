// Every registered fluid (hydrogen aside, which offers its equation of state
// alone) through the wrapper in SI, checked against what physics demands,
// with no reference data: the saturation lines, the latent heat, the
// Clapeyron relation, and the subcooled liquid and superheated vapour along
// isobars with their round trips.
#include "AnsweringFluids.h"
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

bool Defined(double X)
{
    return X != NotDefValue && std::isfinite(X);
}

// Where a fluid's own equations hold less than the checks ask, as its class
// comment states: the temperatures (K) from which its subcooled liquid is
// checked, the highest temperature below the critical one of the round
// trips, and the Clapeyron deviation its equations give.
struct TFluidLimits {
    double LiquidFrom = 0.0;   // K
    double TopMargin = 5.0;    // K below TCK
    double Clapeyron = 0.02;   // relative
    double From = 0.0;         // K: the lowest temperature of the checks
    double RoundTrip = 0.01;   // K
    double SatTop = 0.0;       // K below 0.99 TCK: the top of the saturation checks
    double LiquidDev = 0.01;   // the subcooled liquid's enthalpy from HBubT, share of the latent heat
    bool LiquidEntropy = true;     // the fluid gives SBubT
    bool BubbleLine = true;        // the bubble line of a pure fluid is its vapour pressure
};

// Builds a limits record field by field.
TFluidLimits Lim(std::initializer_list<std::pair<const char*, double>> Fields)
{
    TFluidLimits L;
    for (const auto& [Name, X] : Fields) {
        const std::string N = Name;
        if (N == "LiquidFrom") L.LiquidFrom = X;
        else if (N == "TopMargin") L.TopMargin = X;
        else if (N == "Clapeyron") L.Clapeyron = X;
        else if (N == "From") L.From = X;
        else if (N == "RoundTrip") L.RoundTrip = X;
        else if (N == "SatTop") L.SatTop = X;
        else if (N == "LiquidDev") L.LiquidDev = X;
        else if (N == "LiquidEntropy") L.LiquidEntropy = X != 0.0;
        else if (N == "BubbleLine") L.BubbleLine = X != 0.0;
        else ADD_FAILURE() << "no limit " << N;
    }
    return L;
}

const std::map<std::string, TFluidLimits>& Limits()
{
    static const std::map<std::string, TFluidLimits> L = {
        // Their two-term equation of state has no liquid at all, and answers from 200 K to
        // 313.15 K and from 238.15 K to 388.15 K.
        {"R21", Lim({{"LiquidFrom", 1e9}, {"TopMargin", 451.6 - 290.0}})},
        {"R113", Lim({{"LiquidFrom", 1e9}, {"TopMargin", 487.2 - 360.0}})},
        // Their saturation lines, latent heats and volumes meet the Clapeyron relation within
        // these shares only, as their class comments state (measured).
        {"R502", Lim({{"Clapeyron", 0.025}})},
        {"R290", Lim({{"Clapeyron", 0.16}})},
        {"R508B", Lim({{"Clapeyron", 0.085}})},
        {"R513A", Lim({{"Clapeyron", 0.56}})},
        {"R1233zd(E)", Lim({{"Clapeyron", 0.045}})},
        {"R515B", Lim({{"Clapeyron", 0.05}})},
        // Methyl propionate's bubble line is its equation's phase equilibrium, not its vapour pressure.
        {"CAS_554_12_1", Lim({{"Clapeyron", 0.04}, {"From", 240.0}, {"BubbleLine", 0.0}})},
        {"R508A", Lim({{"Clapeyron", 0.055}})},
        // Their liquid comes from the saturated liquid; ethane's saturation lines begin at 150 K.
        {"R170", Lim({{"LiquidFrom", 155.0}})},
        {"R600a", Lim({{"LiquidFrom", 130.0}})},
        // Their saturated-liquid enthalpy does not rise with temperature at the lowest temperatures.
        {"R1270", Lim({{"LiquidFrom", 150.0}})},
        {"R1150", Lim({{"LiquidFrom", 145.0}})},
        // No saturated-liquid entropy of their own.
        {"R410A", Lim({{"LiquidEntropy", 0.0}})},
        {"R410B", Lim({{"LiquidEntropy", 0.0}})},
        // The Newton iteration of T(p, s) stops within 0.012 K.
        {"R718", Lim({{"RoundTrip", 0.012}})},
    };
    return L;
}

TFluidLimits LimitsOf(const std::string& R)
{
    const auto It = Limits().find(R);
    return It == Limits().end() ? TFluidLimits{} : It->second;
}

// A sequence of values at rising temperatures: NotDefValue only at its ends.
void ExpectDefinedWithoutGaps(const std::vector<double>& Values, const std::vector<double>& Ts, const char* What)
{
    std::size_t First = Values.size(), Last = 0;
    for (std::size_t I = 0; I < Values.size(); ++I)
        if (Defined(Values[I])) {
            First = std::min(First, I);
            Last = I;
        }
    for (std::size_t I = First; I < Last; ++I)
        EXPECT_TRUE(Defined(Values[I])) << What << " not defined at " << Ts[I] << " K between defined values";
}

class FluidConsistency : public ::testing::TestWithParam<int> {};

TEST_P(FluidConsistency, SaturationLines)
{
    TRefrigerantWrapper W;
    W.SetInternalNumber(GetParam());
    ASSERT_FALSE(W.Error());
    const std::string R = W.RNumber();
    const TFluidLimits Lim = LimitsOf(R);
    const bool Zeotropic = W.Category().Contains(TCategories::Zeotropic);
    const double Tc = W.TCK(), Vc = W.VCK();
    std::vector<double> Ts, Pd, Pb, Vl, Vv, L;
    // Within 1 % of TCK the stored critical constants need not be the equations' own.
    for (double T = 5.0 * std::ceil(std::max(W.TMin(), Lim.From) / 5.0); T < 0.99 * Tc - Lim.SatTop; T += 5.0) {
        Ts.push_back(T);
        Pd.push_back(W.PDewT(T));
        Pb.push_back(W.PBubT(T));
        Vl.push_back(W.VBubT(T, -1));
        Vv.push_back(W.VDewT(T, -1));
        const double Hd = W.HDewT(T, -1), Hb = W.HBubT(T, -1);
        L.push_back(Defined(Hd) && Defined(Hb) ? Hd - Hb : NotDefValue);
    }
    ASSERT_GT(Ts.size(), 5u);
    for (const auto& [Values, What] : {std::pair{&Pd, "PDewT"}, std::pair{&Pb, "PBubT"}, std::pair{&Vl, "VBubT"},
                                       std::pair{&Vv, "VDewT"}, std::pair{&L, "latent heat"}})
        ExpectDefinedWithoutGaps(*Values, Ts, What);
    int Checked = 0;
    for (std::size_t I = 0; I < Ts.size(); ++I) {
        const double T = Ts[I];
        SCOPED_TRACE(T);
        if (I > 0 && Defined(Pd[I]) && Defined(Pd[I - 1])) {
            EXPECT_GT(Pd[I], Pd[I - 1]);
        }
        if (I > 0 && Defined(Pb[I]) && Defined(Pb[I - 1])) {
            EXPECT_GT(Pb[I], Pb[I - 1]);
        }
        // The saturation temperatures return the temperature of their pressures up to 20 K below
        // TCK (the cubic blends iterate their phase equilibrium, and find it within 0.25 K); a
        // pure fluid boils and condenses at one pressure.
        const double SatTol = Zeotropic ? 0.25 : 0.01;
        if (Defined(Pd[I]) && T <= Tc - 20.0) {
            EXPECT_NEAR(W.TDewP(Pd[I], -1), T, SatTol) << "TDewP(PDewT)";
        }
        if (Defined(Pb[I]) && T <= Tc - 20.0 && Lim.BubbleLine) {
            EXPECT_NEAR(W.TBubP(Pb[I], -1), T, SatTol) << "TBubP(PBubT)";
        }
        if (W.Category().Contains(TCategories::Pure) && Lim.BubbleLine && Defined(Pd[I]) && Defined(Pb[I])) {
            EXPECT_NEAR(Pb[I] / Pd[I], 1.0, 1e-6) << "bubble and dew pressure of a pure fluid";
        }
        if (Defined(Vl[I])) {
            EXPECT_LT(Vl[I], Vc) << "saturated liquid lighter than the critical density";
        }
        if (Defined(Vv[I])) {
            EXPECT_GT(Vv[I], Vc) << "saturated vapour denser than the critical density";
        }
        if (!Defined(L[I]))
            continue;
        EXPECT_GT(L[I], 0.0);
        if (I > 0 && Defined(L[I - 1]) && T >= 0.8 * Tc) {
            EXPECT_LT(L[I], L[I - 1]) << "the latent heat falls toward the critical point";
        }
        // Clapeyron: dp/dT = L / (T (v_vap - v_liq)).
        if (!Zeotropic && T <= Tc - 5.0 && Defined(Vl[I]) && Defined(Vv[I])) {
            const double P1 = W.PDewT(T - 0.01), P2 = W.PDewT(T + 0.01);
            if (Defined(P1) && Defined(P2)) {
                const double Slope = (P2 - P1) / 0.02;
                EXPECT_NEAR(Slope * T * (Vv[I] - Vl[I]) / L[I], 1.0, Lim.Clapeyron) << "Clapeyron";
                ++Checked;
            }
        }
        ++Checked;
    }
    EXPECT_GT(Checked, 3);
}

TEST_P(FluidConsistency, SubcooledLiquidAndSuperheatedVapour)
{
    TRefrigerantWrapper W;
    W.SetInternalNumber(GetParam());
    ASSERT_FALSE(W.Error());
    const std::string R = W.RNumber();
    const TFluidLimits Lim = LimitsOf(R);
    const double Tc = W.TCK(), TMin = W.TMin();
    int Checked = 0;
    for (double Ts = 5.0 * std::ceil(std::max(TMin, Lim.From) / 5.0); Ts < Tc - Lim.TopMargin; Ts += 5.0) {
        const double Hb = W.HBubT(Ts, -1), Hd = W.HDewT(Ts, -1);
        if (!Defined(Hb) || !Defined(Hd))
            continue;
        const double L = Hd - Hb;
        for (const double Dt : {5.0, 20.0}) {
            // The liquid on the bubble isobar of Ts, Dt below it.
            const double P = W.PBubT(Ts), Tl = Ts - Dt;
            if (Defined(P) && Tl >= std::max(TMin, Lim.LiquidFrom)) {
                SCOPED_TRACE("liquid " + std::to_string(Tl) + " K, " + std::to_string(P) + " Pa");
                const double H = W.HTP(Tl, P, 0, -1);
                const double S = Lim.LiquidEntropy ? W.STP(Tl, P, 0, -1) : 0.0;
                EXPECT_TRUE(Defined(H) && Defined(S));
                if (!Defined(H) || !Defined(S))
                    continue;
                // The volume with the liquid flag is the liquid's (the cubic blends answered the
                // vapour root).
                const double Vl = W.VTP(Tl, P, 0, -1);
                EXPECT_TRUE(Defined(Vl) && Vl < W.VCK()) << "VTP of the liquid: " << Vl;
                EXPECT_GT(W.HTP(Tl + 0.1, P, 0, -1), H);
                if (Lim.LiquidEntropy) {
                    EXPECT_GT(W.STP(Tl + 0.1, P, 0, -1), S);
                }
                if (Dt == 5.0 && Ts <= 0.9 * Tc) {
                    EXPECT_LT(std::fabs(H - W.HBubT(Tl, -1)), Lim.LiquidDev * L) << "5 K below the bubble line";
                }
                for (const double Guess : {-1.0, Tl + 3.0}) {
                    double T = 0, V = 0;
                    W.TVHP(H, P, T, V, 0, Guess, -1);
                    EXPECT_NEAR(T, Tl, Lim.RoundTrip) << "T(p, h), guess " << Guess;
                    if (!Lim.LiquidEntropy)
                        continue;
                    W.TVSP(S, P, T, V, 0, Guess, -1);
                    EXPECT_NEAR(T, Tl, Lim.RoundTrip) << "T(p, s), guess " << Guess;
                }
                ++Checked;
            }
            // The vapour on the dew isobar of Ts, Dt above it.
            const double Pv = W.PDewT(Ts), Tv = Ts + Dt;
            if (Defined(Pv)) {
                SCOPED_TRACE("vapour " + std::to_string(Tv) + " K, " + std::to_string(Pv) + " Pa");
                const double H = W.HTP(Tv, Pv, 1, -1), S = W.STP(Tv, Pv, 1, -1);
                EXPECT_TRUE(Defined(H) && Defined(S));
                if (!Defined(H) || !Defined(S))
                    continue;
                EXPECT_GT(W.HTP(Tv + 0.1, Pv, 1, -1), H);
                EXPECT_GT(W.STP(Tv + 0.1, Pv, 1, -1), S);
                const double Cp = W.CpGasTP(Tv, Pv, -1);
                if (Defined(Cp)) {
                    EXPECT_GT(Cp, 0.0);
                }
                for (const double Guess : {-1.0, Tv + 3.0}) {
                    double T = 0, V = 0;
                    W.TVHP(H, Pv, T, V, 1, Guess, -1);
                    EXPECT_NEAR(T, Tv, Lim.RoundTrip) << "T(p, h), guess " << Guess;
                    W.TVSP(S, Pv, T, V, 1, Guess, -1);
                    EXPECT_NEAR(T, Tv, Lim.RoundTrip) << "T(p, s), guess " << Guess;
                }
                ++Checked;
            }
        }
    }
    // R21 and R113 have no liquid at all; every other fluid answers both phases.
    EXPECT_GT(Checked, 5);
}

TEST(FittedMemberTransport, PositiveAndPhysicallyShaped)
{
    // Every fitted member from its lowest temperature to its critical one: the saturated
    // liquid's and vapour's viscosity and conductivity are positive or NotDefValue, and the
    // liquid's viscosity falls as it warms.
    int Members = 0, WithTransport = 0;
    for (int N = 1; N <= RefrigWrapperBuiltInCount; ++N) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        if (!W.Category().Contains(TCategories::CalcAsFit))
            continue;
        ++Members;
        SCOPED_TRACE(W.RNumber());
        double MuPrev = NotDefValue;
        int Defined_ = 0;
        for (double T = W.TMin(); T < W.TCK(); T += 1.0) {
            const double Values[] = {W.MuBubT(T, -1), W.CondBubT(T, -1), W.MuDewT(T, -1), W.CondDewT(T, -1)};
            for (const double X : Values) {
                EXPECT_TRUE(X == NotDefValue || X > 0.0) << T << " K: " << X;
                Defined_ += Defined(X);
            }
            const double Mu = Values[0];
            // R601's fit is flat within 0.1 % per kelvin at its lowest temperatures.
            if (Defined(Mu) && Defined(MuPrev)) {
                EXPECT_LT(Mu, 1.001 * MuPrev) << "liquid viscosity at " << T << " K";
            }
            MuPrev = Mu;
        }
        WithTransport += Defined_ > 100;
    }
    EXPECT_EQ(Members, 22);
    EXPECT_GE(WithTransport, 19);  // R502, R1233zd(E) and R32's vapour have no transport fits of their own
}

TEST(FluidTransport, VapourTransportInPressureIsPositiveOrNotDefined)
{
    // Every fluid over its whole temperature and pressure range: the vapour viscosity and
    // conductivity at (T, P) are positive or NotDefValue, never a negative number from a fit
    // extrapolated beyond the dew pressure (R32's conductivity at 221.2 K and 300 kPa was
    // -0.2221 W/(m K), R134a's viscosity at 170 K and 1 kPa negative).
    int WithTransport = 0;
    for (int N = 1; N <= RefrigWrapperBuiltInCount; ++N) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        SCOPED_TRACE(W.RNumber());
        int Defined_ = 0;
        for (double T = W.TMin(); T <= W.TMax(); T += 5.0)
            for (double P = 1e3; P <= W.PMax(); P *= 1.5) {
                const double Mu = W.MuGasTP(T, P), K = W.CondGasTP(T, P);
                EXPECT_TRUE(Mu == NotDefValue || Mu > 0.0) << T << " K, " << P << " Pa: " << Mu;
                EXPECT_TRUE(K == NotDefValue || K > 0.0) << T << " K, " << P << " Pa: " << K;
                Defined_ += Defined(Mu) + Defined(K);
            }
        WithTransport += Defined_ > 20;
    }
    // Many classic fluids have no vapour transport of their own; the fitted members and the
    // classic fluids with it answer most of the grid.
    EXPECT_GT(WithTransport, 20);
}

INSTANTIATE_TEST_SUITE_P(Fluids, FluidConsistency, ::testing::ValuesIn(AnsweringFluids()),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             std::string Name = RefrigerantRegistryClass(Info.param)->RNumber();
                             for (char& C : Name)
                                 if (!std::isalnum(static_cast<unsigned char>(C)))
                                     C = '_';
                             return Name;
                         });

}  // namespace
