// TRedlichKwongSoave: the Soave-Redlich-Kwong member of the cubic mixture
// family (c = 0, attractive term a/(v (v + b))), with the polar extension of
// the temperature function and one ideal-gas heat capacity polynomial for
// the whole blend.
//
// A fluid's constructor sets, per component i (Tc in K, Pc in Pa):
//   AC[i] = Tc * 29549968.541940298 * Tc / Pc   (0.42747 * 8314.3^2)
//   BC[i] = Tc * 720.3509519999999 / Pc         (0.08664 * 8314.3)
//   CC[i] = 0
// and Acentric, pi, Cv0; FHRef (kJ/kmol), FSRef (kJ/(kmol K)) and FTRef are
// the constants of the ideal-gas integrals.
#pragma once

#include "CMixture.h"

#include <array>

// The constants of one component as a fluid stores them.
struct TRedlichKwongSoaveComponent {
    double Tc, Pc, Vc, RMol;  // K, Pa, m3/kg, kg/kmol
    double Acentric, Pi;
};

class TRedlichKwongSoave : public TMixture {
public:
    void CalcMixParams(double T, TConcentrationVector X, int N) override;
    double IdealGasEnergy(double T, TConcentrationVector X, int N) override;
    double AlphaT(double T, int I) override;
    double DAlphaDT(double T, int I) override;
    double AMixT(double T, TConcentrationVector X, int N) override;
    double DAMixDT(double T, TConcentrationVector X, int N) override;
    double IdealGasEntropy(double T, TConcentrationVector X, int N) override;

    // The rules of the component constants.
    static double ACOf(double Tc, double Pc) { return Tc * 29549968.541940298 * Tc / Pc; }
    static double BCOf(double Tc, double Pc) { return Tc * 720.3509519999999 / Pc; }

protected:
    TRedlichKwongSoave() = default;

    // Stores component I (from 1): Tc, Pc, Vc, RMolVek, Acentric, pi, then
    // AC, BC and CC by the rules above.
    void StoreComponent(int I, const TRedlichKwongSoaveComponent& C);

    // Steps of a fluid's construction after its identity and limits: the
    // composition X[0..N-1] (copied into both phase compositions), the
    // interaction coefficients (zero diagonal, then the pairs (1,2), (1,3),
    // ..., (2,3), ... in Deltas, each mirrored), Cv0 as given, the components.
    void StoreFluidConstants(const double* X, int N, const double* Deltas, const double (&Cv0Coefficients)[11],
                             const TRedlichKwongSoaveComponent* C);

    TConcentrationVector Acentric{};  // acentric factor of each component
    TConcentrationVector pi{};        // polar parameter of each component (0: plain Soave)
    // Ideal-gas isochoric heat capacity of the blend, cv0(T) = sum Cv0[k] T^(k-5),
    // kJ/(kmol K), k = 0 to 10.
    std::array<double, 11> Cv0{};
};
