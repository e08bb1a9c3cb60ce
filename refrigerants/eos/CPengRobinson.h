// TPengRobinson: the Peng-Robinson member of the cubic mixture family, with
// the Stryjek-Vera temperature function (a second parameter Kappa1 below a
// reduced temperature of 0.7), one-parameter mixing rules with binary
// interaction coefficients and a polynomial ideal-gas heat capacity per
// component. With c = b the cubic is P = R T/(v - b) - a/(v^2 + 2 b v - b^2).
//
// A blend's constructor sets, per component i (Tc in K, Pc in Pa):
//   AC[i] = Tc * 31607551.094285145 * Tc / Pc   (0.457235 * 8314.3^2)
//   BC[i] = Tc * 646.8192828 / Pc               (0.077796 * 8314.3)
//   CC[i] = BC[i]
// and Acentric, Kappa1, its row of Cv0, HRefi, SRefi, TRefi. The ideal-gas
// parts cover at most six components.
#pragma once

#include "CMixture.h"

#include <array>

// The constants of one component as a blend stores them.
struct TPengRobinsonComponent {
    const char* Name;
    double Tc, Pc, Vc, RMol;  // K, Pa, m3/kg, kg/kmol
    double Acentric, Kappa1;
    double Cv0[6];            // kcal/(kmol K), before the factor 4.184
    double HRef, SRef;        // kJ/kmol, kJ/(kmol K)
};

class TPengRobinson : public TMixture {
public:
    void CalcMixParams(double T, TConcentrationVector X, int N) override;
    double IdealGasEnergy(double T, TConcentrationVector X, int N) override;
    double AlphaT(double T, int I) override;
    double DAlphaDT(double T, int I) override;
    double AMixT(double T, TConcentrationVector X, int N) override;
    double DAMixDT(double T, TConcentrationVector X, int N) override;
    double IdealGasEntropy(double T, TConcentrationVector X, int N) override;

    // The rules of the component constants.
    static double ACOf(double Tc, double Pc) { return Tc * 31607551.094285145 * Tc / Pc; }
    static double BCOf(double Tc, double Pc) { return Tc * 646.8192828 / Pc; }

    // The largest number of components of the ideal-gas parts.
    static constexpr int MaxIdealGasComponents = 6;

protected:
    TPengRobinson() = default;

    // Stores component I (from 1): Tc, Pc, Vc, RMolVek, Acentric, Kappa1,
    // AC, BC and CC by the rules above, the Cv0 row as given (kcal), HRefi,
    // SRefi and TRefi.
    void StoreComponent(int I, const TPengRobinsonComponent& C, double TRef);
    // Steps of a blend's construction after its identity and limits: the
    // composition X[0..N-1] (copied into both phase compositions), the
    // interaction coefficients (zero diagonal, then the pairs (1,2), (1,3),
    // ..., (1,N), (2,3), ... in Deltas, each mirrored), the components, and
    // the Cv0 rows converted to kJ.
    void StoreBlendConstants(const double* X, int N, const double* Deltas, const TPengRobinsonComponent* C,
                             double TRef);
    // Multiplies the Cv0 rows of components 1 to N by 4.184 (kcal to kJ).
    void ConvertCv0ToKJ(int N);

    double KappaT(double T, int I);
    double DKappaDT(double T, int I);

    TConcentrationVector Acentric{};  // acentric factor of each component
    TConcentrationVector Kappa1{};    // Stryjek-Vera parameter of each component
    // Cv0[i - 1][j - 1]: coefficient c_j of component i's ideal-gas isobaric
    // heat capacity c1 + c2 T + ... + c6 T^5, kJ/(kmol K), T in K.
    std::array<std::array<double, 6>, MaxIdealGasComponents> Cv0{};
};
