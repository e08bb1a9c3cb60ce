// The classic fluids with fitted constants as callers reach them: through the wrapper by R-number,
// with the same values as the fluid classes, NotDefValue where the fluid has none, and their
// reference states.
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TWrappedOp {
    const char* Name;
    std::function<double(TRefrigerantWrapper&, double T, double P)> Wrapped;
    std::function<double(TRefrigerant&, double T, double P)> Direct;
};

const std::vector<TWrappedOp>& WrappedOps()
{
    using W = TRefrigerantWrapper;
    using R = TRefrigerant;
    static const std::vector<TWrappedOp> Ops = {
        {"PDewT", [](W& w, double T, double) { return w.PDewT(T); }, [](R& r, double T, double) { return r.PDewT(T); }},
        {"PBubT", [](W& w, double T, double) { return w.PBubT(T); }, [](R& r, double T, double) { return r.PBubT(T); }},
        {"VBubT", [](W& w, double T, double) { return w.VBubT(T, -1); }, [](R& r, double T, double) { return r.VBubT(T); }},
        {"RT", [](W& w, double T, double) { return w.RT(T); }, [](R& r, double T, double) { return r.RT(T); }},
        {"HBubT", [](W& w, double T, double) { return w.HBubT(T, -1); }, [](R& r, double T, double) { return r.HBubT(T, -1); }},
        {"SDewT", [](W& w, double T, double) { return w.SDewT(T, -1); }, [](R& r, double T, double) { return r.SDewT(T, -1); }},
        {"MuBubT", [](W& w, double T, double) { return w.MuBubT(T, -1); }, [](R& r, double T, double) { return r.MuBubT(T); }},
        {"TDewP", [](W& w, double, double P) { return w.TDewP(P, -1); }, [](R& r, double, double P) { return r.TDewP(P, -1); }},
        {"HBubP", [](W& w, double, double P) { return w.HBubP(P, -1, -1); }, [](R& r, double, double P) { return r.HBubP(P, -1, -1); }},
        {"VTP", [](W& w, double T, double P) { return w.VTP(T, P, 1, -1); }, [](R& r, double T, double P) { return r.VTP(T, P, 1, -1); }},
        {"HTP", [](W& w, double T, double P) { return w.HTP(T, P, 1, -1); }, [](R& r, double T, double P) { return r.HTP(T, P, 1, -1); }},
        {"STP", [](W& w, double T, double P) { return w.STP(T, P, 1, -1); }, [](R& r, double T, double P) { return r.STP(T, P, 1, -1); }},
        {"CpGasTP", [](W& w, double T, double P) { return w.CpGasTP(T, P, -1); }, [](R& r, double T, double P) { return r.CpGasTP(T, P, -1); }},
        {"MuGasTP", [](W& w, double T, double P) { return w.MuGasTP(T, P); }, [](R& r, double T, double P) { return r.MuGasTP(T, P); }},
        {"CondGasTP", [](W& w, double T, double P) { return w.CondGasTP(T, P); }, [](R& r, double T, double P) { return r.CondGasTP(T, P); }},
    };
    return Ops;
}

// Temperatures from below the fluid's lowest one to well above its critical one, each with a
// pressure for the operations that take one (below, near and above the dew pressure).
std::vector<std::pair<double, double>> WrapperStates(const TRefrigerant& F)
{
    std::vector<std::pair<double, double>> States;
    const double Tc = F.TCK(), Pc = F.PCK();
    for (const double T : {F.TMIN() - 20.0, F.TMIN(), 0.5 * (F.TMIN() + Tc), Tc - 2.0, Tc - 0.01, Tc, Tc + 20.0})
        for (const double P : {1e3, 1e5, 0.5 * Pc, 0.99 * Pc, 2.0 * Pc})
            States.push_back({T, P});
    return States;
}

}  // namespace

TEST(ClassicFittedFluidsWrapper, SameValuesAsTheFluidClasses)
{
    // Where the class raises, the wrapper answers NotDefValue; it never passes NaN or infinity.
    for (const char* Name : {"R11", "R12", "R13", "R14", "R23", "R114", "R500", "RC318", "R406A", "R508A", "R508B",
                             "R728", "R732", "R740", "R1270", "R1150", "R50"}) {
        SCOPED_TRACE(Name);
        TRefrigerantWrapper W;
        W.SetRNumber(Name);
        ASSERT_FALSE(W.Error());
        const auto Own = RefrigerantRegistryClass(W.InternalNumber())->Create();
        int Defined = 0;
        for (const auto& [T, P] : WrapperStates(*Own)) {
            for (const auto& Op : WrappedOps()) {
                const double Wrapped = Op.Wrapped(W, T, P);
                double Direct = NotDefValue;
                try {
                    ClearFloatFaults();
                    Direct = Op.Direct(*Own, T, P);
                    if (FloatFaultsRaised() || !std::isfinite(Direct))
                        Direct = NotDefValue;
                } catch (const EMathError&) {
                    Direct = NotDefValue;
                }
                // The wrapper refuses what no fluid can answer: a saturation state above the critical
                // point, a saturation temperature below the fluid's range.
                const std::string Name = Op.Name;
                const bool ByPressure = Name == "TDewP" || Name == "HBubP";
                const bool Saturation = Name != "VTP" && Name != "HTP" && Name != "STP" && Name != "CpGasTP" &&
                                        !Name.ends_with("GasTP");
                if (Saturation && (ByPressure ? P > Own->PCK() : T > Own->TCK()))
                    Direct = NotDefValue;
                if (Name == "TDewP" && Direct != NotDefValue && Direct < Own->TMIN() - 1.0)
                    Direct = NotDefValue;
                if (Name == "RT" && Direct != NotDefValue && Direct <= 0.0)
                    Direct = NotDefValue;  // a latent heat that is not positive
                if ((Name.starts_with("Mu") || Name.starts_with("Cond")) && Direct != NotDefValue && Direct <= 0.0)
                    Direct = NotDefValue;  // a viscosity or conductivity that is not positive
                EXPECT_TRUE(std::isfinite(Wrapped)) << Op.Name << " at " << T << " K, " << P << " Pa";
                EXPECT_EQ(Wrapped, Direct) << Op.Name << " at " << T << " K, " << P << " Pa";
                Defined += Wrapped != NotDefValue;
            }
        }
        EXPECT_GT(Defined, 100);
    }
}

TEST(ClassicFittedFluidsWrapper, R21AndR113AnswerWithinTheirRangeOnly)
{
    // Their constants hold from TLow to THigh only: outside that range of temperatures, and for the
    // saturation temperature of pressures outside the range's pressures, NotDefValue; inside it the
    // values of the fluid class. They have no transport.
    struct TCase {
        const char* Name;
        double TLow, THigh;
    };
    for (const TCase& C : {TCase{"R21", 200.0, 313.15}, TCase{"R113", 238.15, 388.15}}) {
        SCOPED_TRACE(C.Name);
        TRefrigerantWrapper W;
        W.SetRNumber(C.Name);
        ASSERT_FALSE(W.Error());
        const auto Own = RefrigerantRegistryClass(W.InternalNumber())->Create();
        const double PLow = Own->PDewT(C.TLow), PHigh = Own->PDewT(C.THigh);
        int Defined = 0;
        for (const double T : {C.TLow - 20.0, C.TLow - 0.01, C.TLow, 0.5 * (C.TLow + C.THigh), C.THigh,
                               C.THigh + 0.01, Own->TCK(), Own->TCK() + 20.0}) {
            for (const double P :
                 {0.5 * PLow, PLow, 0.5 * (PLow + PHigh), PHigh, 1.01 * PHigh, 2.0 * Own->PCK()}) {
                const bool TIn = T >= C.TLow && T <= C.THigh, PIn = P >= PLow && P <= PHigh;
                for (const auto& Op : WrappedOps()) {
                    const std::string Name = Op.Name;
                    const double Wrapped = Op.Wrapped(W, T, P);
                    const bool ByPressure = Name == "TDewP" || Name == "HBubP";
                    const bool Transport = Name.starts_with("Mu") || Name.starts_with("Cond");
                    if (Transport || (ByPressure ? !PIn : !TIn)) {
                        EXPECT_EQ(Wrapped, NotDefValue) << Op.Name << " at " << T << " K, " << P << " Pa";
                        continue;
                    }
                    double Direct = NotDefValue;
                    try {
                        ClearFloatFaults();
                        Direct = Op.Direct(*Own, T, P);
                        if (FloatFaultsRaised() || !std::isfinite(Direct))
                            Direct = NotDefValue;
                    } catch (const EMathError&) {
                        Direct = NotDefValue;
                    }
                    EXPECT_EQ(Wrapped, Direct) << Op.Name << " at " << T << " K, " << P << " Pa";
                    Defined += Wrapped != NotDefValue;
                }
            }
        }
        EXPECT_GT(Defined, 60);
        EXPECT_EQ(W.HTV(C.THigh + 1.0, 0.1, 1), NotDefValue);
        EXPECT_NE(W.HTV(C.THigh, 0.1, 1), NotDefValue);
        EXPECT_EQ(W.CondBubT(C.THigh, -1), NotDefValue);
    }
}

TEST(ClassicFittedFluidsWrapper, ReferenceStates)
{
    // The fluids on the UK form: the saturated liquid at 0 degC has h = 200 kJ/kg and
    // s = 1 kJ/(kg K); R14, whose critical point lies below 0 degC, h = s = 0 at the normal boiling
    // point.
    for (const char* Name : {"R11", "R12", "R13", "R21", "R23", "R113", "R114", "R500", "RC318"}) {
        SCOPED_TRACE(Name);
        TRefrigerantWrapper W;
        W.SetRNumber(Name);
        EXPECT_NEAR(W.HBubT(273.15, -1), 200000.0, 20.0);
        EXPECT_NEAR(W.SBubT(273.15, -1), 1000.0, 0.05);
    }
    {
        TRefrigerantWrapper W;
        W.SetRNumber("R14");
        const double Tnbp = W.TDewP(101325.0, -1);
        EXPECT_NEAR(Tnbp, 145.1, 0.2);
        EXPECT_NEAR(W.HBubT(Tnbp, -1), 0.0, 50.0);
        EXPECT_NEAR(W.SBubT(Tnbp, -1), 0.0, 0.3);
    }
    // The Reynolds fluids keep their own reference constants: the dilute gas at TRef has
    // h = R TRef + HRef and s = SRef - R ln(rho), whatever the fitted constants.
    struct TReynoldsCase {
        const char* Name;
        double R, TRef, HRef, SRef;
    };
    const TReynoldsCase Cases[] = {
        {"R728", 296.790515164171, 63.15, 250762.5124769339, 2767.8241354904},
        {"R732", 259.820853437877, 54.34, 308716.2860355599, 2876.5110831401},
        {"R740", 208.128, 83.8, 300408.1852958421, 2801.5529295555},
        {"R1150", 296.367, 150.0, 316064.7282125723, 2636.6570840569},
        {"R1270", 197.578, 200.0, 462211.4629829715, 2559.3233072614},
        {"R50", 518.253475866, 90.68, 585711.9468550958, 5235.1113922821},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRefrigerantWrapper W;
        W.SetRNumber(C.Name);
        EXPECT_EQ(W.TRef(), C.TRef);
        EXPECT_EQ(W.HRef(), C.HRef);
        EXPECT_EQ(W.SRef(), C.SRef);
        const double P = 10.0;
        const double Rho = P / (C.R * C.TRef);
        EXPECT_NEAR(W.HTP(C.TRef, P, 1, -1), C.R * C.TRef + C.HRef, 1.0);
        EXPECT_NEAR(W.STP(C.TRef, P, 1, -1), C.SRef - C.R * std::log(Rho), 0.01);
    }
}
