// TMixture: blends of up to 12 components on a generalised cubic equation of
// state
//
//     P = R T / (v - b) - a / (v (v + b) + c (v - b)),
//
// v the molar volume in m3/kmol, R = 8314.3 J/(kmol K), a, b, c the blend's
// parameters at the temperature and composition in hand (c = b: Peng-
// Robinson, c = 0: Soave-Redlich-Kwong). Inside the class everything is
// molar; the public operations of TRefrigerant are per kilogram and convert
// with the blend's molar mass FRMOL.
//
// The forms (TPengRobinson, TRedlichKwongSoave) fill the seven abstract
// operations; a blend derives from one form and stores its constants in its
// constructor, then calls CalculateConsts.
//
// Failures: every iteration is bounded by a fixed limit and gives
// NotDefValue when it does not converge. No operation of a blend raises: a
// floating-point fault inside an operation (a volume at or below b, a
// logarithm of a non-positive argument) ends that operation with NotDefValue
// in every result. An object is used by one thread at a time: every
// evaluation writes the scratch fields and the phase compositions.
#pragma once

#include "CRefrigerant.h"

#include <cmath>
#include <cstdint>
#include <exception>

class TMixture : public TRefrigerant {
public:
    // Per-component constants of the ideal-gas integrals (Peng-Robinson
    // form): energy constant in kJ/kmol, entropy constant in kJ/(kmol K),
    // lower bound of the integrals in K.
    TConcentrationVector HRefi{};
    TConcentrationVector SRefi{};
    TConcentrationVector TRefi{};

    // FRMOL, FTCK, FPCK, FVCK := mole-fraction-weighted sums of the
    // component values over the NumComponents components.
    void CalculateConsts();

    // ---- single phase, per kilogram ------------------------------------------
    // Mass fractions of the components (elements above N are 0).
    TConcentrationVector ConcentrationsWeight() override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    // The largest root of the cubic; with the liquid flag the liquid's, as VLiqTP.
    double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    // Always the smallest root of the cubic.
    double VLiqTP(double T, double P, double VGuess) override;
    double CpGasTP(double T, double P, double VGuess) override;
    double CvGasTV(double T, double V) override;
    double SoundVelocityTVP(double T, double V, double P) override;
    // With the liquid flag: the liquid root's state below TCK where there is
    // one, else (and with the vapour flag) the flash of the blend.
    void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess) override;
    void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess) override;
    // The mixture model has no transport properties: NotDefValue.
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // ---- saturation and two phase --------------------------------------------
    double PDewT(double T) override;
    double DPDewDT(double T) override;  // NotDefValue
    double PBubT(double T) override;
    double VBubT(double T) override;
    double RT(double T) override;
    double TDewP(double P, double TGuess) override;
    double HBubT(double T, double VGuess) override;
    double SBubT(double T, double VGuess) override;
    double TBubP(double P, double TGuess) override;
    double CpBubT(double T, double VGuess) override;
    // X is the molar vapour fraction: below 0 in the liquid, above 1 in the
    // vapour (lever rule on the saturated enthalpies or entropies).
    void TXPH(double P, double H, double& T, double& X, double TGuess) override;
    void TXPS(double P, double S, double& T, double& X, double TGuess) override;
    void PXTH(double T, double H, double& P, double& X) override;
    double XTP(double T, double P) override;
    double HPX(double P, double X, double HGuess) override;
    double SPX(double P, double X, double SGuess) override;
    double VPX(double P, double X, double VGuess) override;

    // ---- inherited operations, guarded so that no blend operation raises -----
    double VDewT(double T, double VGuess) override;
    double VDewP(double P, double TGuess, double VGuess) override;
    double HDewT(double T, double VGuess) override;
    double HDewP(double P, double TGuess, double VGuess) override;
    double SDewT(double T, double VGuess) override;
    double SDewP(double P, double TGuess, double VGuess) override;
    double TDewV(double V, double TGuess) override;
    double CpDewT(double T) override;
    double MuDewT(double T) override;
    double CondDewT(double T) override;
    void TPVDewS(double S, double& T, double& P, double& V, double TGuess) override;
    void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess) override;
    double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess) override;
    double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess) override;
    double THV(double H, double V, std::uint8_t xLiqGas, double TGuess) override;
    double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess) override;
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
    double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double STP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double IsentExpTV(double T, double V) override;
    double HBubP(double P, double TGuess, double VGuess) override;
    double SBubP(double P, double TGuess, double VGuess) override;
    double VBubP(double P, double TGuess) override;
    double TBubV(double V, double TGuess) override;
    double TBubH(double H, double TGuess) override;
    double TBubS(double S, double TGuess) override;
    void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess) override;
    double DSDT(double T, double V) override;
    double DSDV(double T, double V) override;
    double DPDT(double T, double V) override;
    double DPDV(double T, double V) override;
    double DHDT(double T, double V) override;
    double DHDV(double T, double V) override;

    // ---- the form's operations (molar; X by value, N components count) -------
    // Sets APTV[i][j] (i, j <= N, symmetric), AP = sum APTV[i][j] x_i x_j, BP, CP.
    virtual void CalcMixParams(double T, TConcentrationVector X, int N) = 0;
    // Ideal-gas molar internal energy of the blend, J/kmol.
    virtual double IdealGasEnergy(double T, TConcentrationVector X, int N) = 0;
    // Temperature function of component I (from 1) and its T-derivative, 1/K.
    virtual double AlphaT(double T, int I) = 0;
    virtual double DAlphaDT(double T, int I) = 0;
    // a of the blend at T (as AP), changing no field; and da/dT.
    virtual double AMixT(double T, TConcentrationVector X, int N) = 0;
    virtual double DAMixDT(double T, TConcentrationVector X, int N) = 0;
    // Temperature part of the ideal-gas molar entropy, J/(kmol K).
    virtual double IdealGasEntropy(double T, TConcentrationVector X, int N) = 0;

protected:
    // Runs the base's construction and sets FSupportLiq.
    TMixture();

    // The liquid below TCK from the liquid root, guarded; false (both
    // outputs NotDefValue) when there is none.
    bool GuardedLiquidTV(bool Entropy, double Y, double P, double& T, double& V, double TGuess);

    // f() with every error and every non-finite result turned into
    // NotDefValue.
    template <class TFunc>
    static double Guarded(TFunc&& Func) noexcept
    {
        try {
            const double Result = Func();
            return std::isfinite(Result) ? Result : NotDefValue;
        } catch (const std::exception&) {
            return NotDefValue;
        }
    }

    // FConcentrations[1..N] := X[0..N-1], the rest 0; the whole vector is
    // copied into FVapourComposition and FLiquidComposition.
    void StoreComposition(const double* X, int N);
    // Delta[I][I] := 0 for I = 1 to N.
    void ClearInteractionDiagonal(int N);
    // Delta[I][J] := Delta[J][I] := D.
    void StoreInteraction(int I, int J, double D);
    // ClearInteractionDiagonal(N), then the pairs (1,2), (1,3), ..., (1,N),
    // (2,3), ... from Deltas by StoreInteraction.
    void StoreInteractions(int N, const double* Deltas);

    // ---- mixing rules of the forms -------------------------------------------------
    // The quadratic rule: A[i][i] = AC[i] AlphaT(T, i), A[i][j] = A[j][i] =
    // sqrt(A[i][i] A[j][j]) (1 - Delta[i][j]); answers sum A[i][j] x_i x_j.
    double QuadraticMixA(double T, const TConcentrationVector& X, int N, TMatrix& A);
    // d/dT of the quadratic rule.
    double QuadraticMixDADT(double T, const TConcentrationVector& X, int N);
    // The linear rule sum BC[i] x_i.
    double LinearMixB(const TConcentrationVector& X, int N) const;

    // ---- molar internals ---------------------------------------------------------
    double PressureTVX(double T, double v, TConcentrationVector X, int N);
    void CalcZCoefficients(double T, double P, TConcentrationVector X, int N);
    double VapourVolumeTPX(double T, double P, TConcentrationVector X, int N);
    double LiquidVolumeTPX(double T, double P, TConcentrationVector X, int N);
    // True when a bubble point at (T, P) with the vapour Y converged on the
    // trivial root: Y the feed's composition and the liquid and vapour roots
    // of the feed one phase (near the blend's critical point the iteration
    // falls onto it, and its pressure or temperature is no saturation state).
    bool TrivialEquilibrium(double T, double P, const TConcentrationVector& Y);
    double Fugacity(double T, double v, TConcentrationVector X, int I, int N);
    double EnthalpyTVX(double T, double v, TConcentrationVector X, int N);
    double EntropyTVX(double T, double v, TConcentrationVector X, int N);
    double CpGasTPX(double T, double P, TConcentrationVector X);
    double CvTVX(double T, double v, TConcentrationVector X);
    double SoundVelocityTPX(double T, double P, TConcentrationVector X, int N);
    void TVFromSP(double S, double P, TConcentrationVector X, int N, double& T, double& v);
    void TVFromHP(double H, double P, TConcentrationVector X, int N, double& T, double& v);

    // ---- phase equilibria (molar, without the offsets FH0 and FS0) -----------------
    void CalcTBubP(double P, TConcentrationVector X, int N, double& T, TConcentrationVector& Y);
    void CalcTDewP(double P, TConcentrationVector Y, int N, double& T, TConcentrationVector& X);
    void CalcPBubT(double T, TConcentrationVector X, int N, double& P, TConcentrationVector& Y);
    void CalcPDewT(double T, TConcentrationVector Y, int N, double& P, TConcentrationVector& X);
    void FlashPH(double P, double H, TConcentrationVector Z, int N, double& T, double& Q, TConcentrationVector& X,
                 TConcentrationVector& Y);
    void FlashPS(double P, double S, TConcentrationVector Z, int N, double& T, double& Q, TConcentrationVector& X,
                 TConcentrationVector& Y);
    void FlashTH(double T, double H, TConcentrationVector Z, int N, double& P, double& Q, TConcentrationVector& X,
                 TConcentrationVector& Y);
    void FlashTP(double T, double P, TConcentrationVector Z, int N, double& Q, TConcentrationVector& X,
                 TConcentrationVector& Y);
    double CpBubTX(double T, TConcentrationVector Z, int N);

    TConcentrationVector Tc{};       // critical temperature of each component, K
    TConcentrationVector Pc{};       // critical pressure, Pa
    TConcentrationVector Vc{};       // critical specific volume, m3/kg
    TConcentrationVector AC{};       // a-constant, Pa (m3/kmol)^2
    TConcentrationVector BC{};       // b-constant, m3/kmol
    TConcentrationVector CC{};       // c-constant, m3/kmol
    TConcentrationVector RMolVek{};  // molar mass, kg/kmol
    TMatrix Delta{};                 // binary interaction coefficients, symmetric, zero diagonal
    TMatrix APTV{};                  // a_ij at the temperature of the last CalcMixParams
    double AP = 0.0;                 // a, b, c of the blend from the last CalcMixParams
    double BP = 0.0;
    double CP = 0.0;
    double AZ = 0.0;  // Z^3 + AZ Z^2 + BZ Z + CZ = 0 from the last evaluation
    double BZ = 0.0;
    double CZ = 0.0;

private:
    // Kinds of saturation point of SaturationPoint.
    enum class TSatKind { TBubP, TDewP, PBubT, PDewT };
    // One fugacity Newton for a bubble or dew point: Given is P (TBubP,
    // TDewP) or T; Known the given phase's composition. Never raises.
    void SaturationPoint(TSatKind Kind, double Given, TConcentrationVector Known, int N, double& Result,
                         TConcentrationVector& Incipient);
    // Volume, property (enthalpy or entropy, when WithProperty) and fugacities
    // of one phase at (T, P).
    struct TPhaseEval {
        double V = 0.0;
        double Prop = 0.0;
        double F[12] = {};
    };
    TPhaseEval EvalPhase(double T, double P, const TConcentrationVector& X, int N, bool Liquid, int PropKind);
    // Two-phase Newton behind FlashPH, FlashPS (pressure given) and FlashTH
    // (temperature given).
    bool TwoPhaseNewton(bool PressureGiven, double Given, double Prop, int PropKind, const TConcentrationVector& Z,
                        int N, double Start, double& Var, double& Q, TConcentrationVector& X,
                        TConcentrationVector& Y);
    // Single-phase iteration of the flashes on T (pressure given) or on P.
    bool SinglePhaseIteration(bool PressureGiven, double Given, double Prop, int PropKind,
                              const TConcentrationVector& Z, int N, bool Liquid, int DampedSteps, double& Var);
    // The flash behind FlashPH and FlashPS: Entropy selects the property.
    void FlashPProperty(double P, double H, TConcentrationVector Z, int N, bool Entropy, double& T, double& Q,
                        TConcentrationVector& X, TConcentrationVector& Y);
    // The end of FlashPProperty and FlashTH once the bubble point Bub and the
    // dew point Dew (temperatures when PressureGiven, else pressures), the
    // property at both (PropL, PropV) and the incipient compositions yb, xd
    // are known: Var and Q of the state whose property is Prop.
    void FlashFromSaturation(bool PressureGiven, double Given, double Prop, int PropKind,
                             const TConcentrationVector& Z, int N, double Bub, double Dew, double PropL,
                             double PropV, const TConcentrationVector& xd, const TConcentrationVector& yb,
                             double& Var, double& Q, TConcentrationVector& X, TConcentrationVector& Y);
    double PropertyTVX(bool Entropy, double T, double v, TConcentrationVector X, int N);
    // The Newton on T and v behind TVFromSP (Entropy) and TVFromHP: Y is the
    // molar entropy or enthalpy.
    void TVFromPropertyP(bool Entropy, double Y, double P, const TConcentrationVector& X, int N, double& T,
                         double& v);
    double HSPX(double P, double X, bool Entropy);
};
