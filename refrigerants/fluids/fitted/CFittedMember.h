// The shared member layer of the fluids on fitted equations.
//
// How a member supplies its data
// ------------------------------
// Each member holds one TFittedMemberData record as constant data in its own
// .cpp (anonymous namespace), and every property override of the member is a
// one-liner through TFittedMember:
//
//     namespace {
//     constexpr TFittedMemberData R32Data{
//         .Cu = 227221.7752469452, .Ch = 269777.19789596274, .Cs = 2691.3721905334296,
//         .Pressure = TPolyExp20Coeffs{{n_1, ..., n_19}, gamma},
//         .IdealGas = TCv0LogQuartic{A, {q0, q1, q2, q3, q4}},
//         .TanTTriple = 136.34, .TanSpan = 214.915,
//         .PDewT = TFittedVpTriple{{a0, a1, a2, a3, e}},
//         .VBubT = TFittedRecipDensity{{A, beta, B0, B1, B2, B3, B4, B5}},
//         .HBubT = TFittedTanPoly8{{c0, ..., c8}},
//         ...
//     };
//     }  // namespace
//
//     TFittedMember TRefrigR32::Fitted()
//     {
//         return {R32Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
//     }
//     double TRefrigR32::PDewT(double T)
//     {
//         return Fitted().PDewT(T);
//     }
//
// All 22 members are wired this way already (Fitted() is declared in each
// member's header): supplying a member's data means filling the fields of
// its record in CRefrig<member>.cpp, nothing else. Each empty field carries
// the form that the member uses there as a comment.
//
// A field left out (std::monostate, the default) means the member has no
// coefficient list for that operation: the operation answers NotDefValue, and
// so do the operations built on it (DPDewDT on PDewT; UTV, HTV, STV and
// Extract_ideal_gas_h on the pressure and the ideal-gas forms; MuGasTP and
// CondGasTP on their three fits). Fill a field with the coefficient record of
// the member's form, in the order of that form:
//   pressure   TPolyExp20Coeffs{{n_1 .. n_19}, gamma}
//              TBwrsCoeffs{B0, A0, C0, D0, E0, b, a, d, alpha, c, gamma}
//              TMartinHouFitCoeffs{b, k, {A2..A6}, {B2..B6}, {C2..C6}, alpha, C'}
//   ideal gas  TCv0LogQuartic{A, {q0..q4}}
//              TCv0Symmetric<N>{{d(-N) .. d(-1), d0, d1 .. dN}}  (N = 2, 3, 4)
//              TCv0Einstein{{a(-3) .. a3}, aE, theta}
//              TCv0Quintic{{a0..a5}}
//              TCv0CubicInvSquare{{a0, a1, a2, a3, a(-2)}}
//   correlations (any of the eleven saturation and transport fields)
//              TFittedVpTriple{{a0, a1, a2, a3, e}}
//              TFittedVpCritRatio{{c0..c7}, T0}
//              TFittedVpCritScaled{{c0..c7}, T0, s}
//              TFittedExpPoly6{{c0..c5}}        TFittedExpPoly4{{c0..c3}}
//              TFittedExpLogGap{{c0..c4}, Tg}
//              TFittedRecipDensity{{A, beta, B0..B5}}
//              TFittedCritRatioRoot{{c0..c7}}
//              TFittedRecipRootSqrt{{c0..c6}}   TFittedRecipRoot{{c0..c5}}
//              TFittedRecipPower{{c0, c1, c2, b, beta}}
//              TFittedTanPoly8{{c0..c8}}        TFittedTanPoly6{{c0..c6}}
// The forms read the member's Tc, Pc, Vc, Ttriple and Ptriple from the
// constants the member hands to TFittedMember; the tangent forms read
// TanTTriple and TanSpan (Ttriple and Tc - Ttriple as the member writes them),
// which a member with a tangent form must fill. PBubT is read only for a
// member whose category holds both Mixture and Zeotropic; every other member
// answers PBubT with its PDewT.
#pragma once

#include "CFittedFluidForms.h"
#include "Refrig.CommonTypes.h"

#include <array>
#include <cstdint>
#include <variant>

class TRefrigerant;

// ---------------------------------------------------------------------------
// Coefficient records of the thirteen correlations in temperature.

struct TFittedVpTriple {
    std::array<double, 5> a;  // a0, a1, a2, a3, e
};
struct TFittedVpCritRatio {
    std::array<double, 8> c;
    double T0;
};
struct TFittedVpCritScaled {
    std::array<double, 8> c;
    double T0;
    double s;  // 1/K
};
struct TFittedExpPoly6 {
    std::array<double, 6> c;
};
struct TFittedExpPoly4 {
    std::array<double, 4> c;
};
struct TFittedExpLogGap {
    std::array<double, 5> c;
    double Tg;  // gap temperature, K
};
struct TFittedRecipDensity {
    std::array<double, 8> c;  // A, beta, B0 .. B5
};
struct TFittedCritRatioRoot {
    std::array<double, 8> c;
};
struct TFittedRecipRootSqrt {
    std::array<double, 7> c;
};
struct TFittedRecipRoot {
    std::array<double, 6> c;
};
struct TFittedRecipPower {
    std::array<double, 5> c;  // c0, c1, c2, b, beta
};
struct TFittedTanPoly8 {
    std::array<double, 9> c;
};
struct TFittedTanPoly6 {
    std::array<double, 7> c;
};

using TFittedPressureForm = std::variant<std::monostate, TPolyExp20Coeffs, TBwrsCoeffs, TMartinHouFitCoeffs>;
using TFittedIdealGasForm = std::variant<std::monostate, TCv0LogQuartic, TCv0Symmetric<2>, TCv0Symmetric<3>,
                                         TCv0Symmetric<4>, TCv0Einstein, TCv0Quintic, TCv0CubicInvSquare>;
using TFittedCorrelationForm =
    std::variant<std::monostate, TFittedVpTriple, TFittedVpCritRatio, TFittedVpCritScaled, TFittedExpPoly6,
                 TFittedExpPoly4, TFittedExpLogGap, TFittedRecipDensity, TFittedCritRatioRoot,
                 TFittedRecipRootSqrt, TFittedRecipRoot, TFittedRecipPower, TFittedTanPoly8, TFittedTanPoly6>;

// The constant data of one member: its choice of forms per operation and
// their coefficient lists.
struct TFittedMemberData {
    // Reference constants of the caloric equations: C_u (J/kg) of UTV, C_h
    // (J/kg) of HTV, C_s (J/(kg K)) of STV.
    double Cu = 0.0;
    double Ch = 0.0;
    double Cs = 0.0;
    TFittedPressureForm Pressure{};
    TFittedIdealGasForm IdealGas{};
    // Ttriple and Tc - Ttriple of the tangent forms, K.
    double TanTTriple = 0.0;
    double TanSpan = 0.0;
    // Saturation
    TFittedCorrelationForm PDewT{};
    TFittedCorrelationForm PBubT{};  // own bubble curve of a zeotropic blend
    TFittedCorrelationForm VBubT{};
    TFittedCorrelationForm HBubT{};
    TFittedCorrelationForm SBubT{};
    // Transport
    TFittedCorrelationForm MuBubT{};
    TFittedCorrelationForm MuDewT{};
    TFittedCorrelationForm MuGasT{};
    TFittedCorrelationForm CondBubT{};
    TFittedCorrelationForm CondDewT{};
    TFittedCorrelationForm CondGasT{};
    // The lowest temperatures (K) of the transport data that the liquid and
    // the saturated-vapour fits were made from: below them a fit leaves the
    // shape of the data (a viscosity that falls as the liquid cools, values
    // below 0) and answers NotDefValue. 0: the fit holds over the member's
    // whole range.
    double MuBubTMin = 0.0;
    double CondBubTMin = 0.0;
    double MuDewTMin = 0.0;
    double CondDewTMin = 0.0;
};

// The member constants the forms read.
struct TFittedMemberConsts {
    double RGas;     // specific gas constant, J/(kg K)
    double Tc;       // critical temperature, K
    double Pc;       // critical pressure, Pa
    double Vc;       // critical specific volume, m3/kg
    double TTriple;  // triple-point temperature, K
    double PTriple;  // triple-point pressure, Pa
};

// Evaluates the operations of one member from its data. DPDewDT, PBubT,
// MuGasTP and CondGasTP call the member's own virtual operations through
// Fluid, so an overridden PDewT, MuGasT, MuDewT, ... is always the one used.
class TFittedMember {
public:
    TFittedMember(const TFittedMemberData& Data, const TFittedMemberConsts& Consts, TRefrigerant& Fluid)
        : FData(Data), FConsts(Consts), FFluid(Fluid)
    {
    }

    // Equation of state and caloric properties; xLiqGas has no effect.
    double PTV(double T, double V) const;
    double Energy_Antiderivative(double T, double V) const;
    double Entropy_Antiderivative(double T, double V) const;
    double c0IntT_T(double T) const;
    double c0IntDivT_T(double T) const;
    double UTV(double T, double V) const;
    double HTV(double T, double V) const;
    double STV(double T, double V) const;
    double Extract_ideal_gas_h(double T, double V, double H) const;

    // Saturation
    double PDewT(double T) const;
    double DPDewDT(double T) const;  // central difference of the virtual PDewT over +-0.0001 K
    double PBubT(double T) const;
    double VBubT(double T) const;
    double HBubT(double T) const;
    double SBubT(double T) const;

    // Transport
    double MuBubT(double T) const;
    double MuDewT(double T) const;
    double MuGasT(double T) const;
    double CondBubT(double T) const;
    double CondDewT(double T) const;
    double CondGasT(double T) const;
    double MuGasTP(double T, double P) const;
    double CondGasTP(double T, double P) const;

    // One correlation of this member at T; NotDefValue for std::monostate.
    double Correlation(const TFittedCorrelationForm& Form, double T) const;

    static constexpr double DewSlopeStep = 0.0001;  // K

private:
    const TFittedMemberData& FData;
    TFittedMemberConsts FConsts;
    TRefrigerant& FFluid;
};

// The log p-h diagram defaults of a member: its top pressure (bar) and top
// temperature (deg C); the steps, intervals and isochors are the same for
// every member.
TInitDiagramVals FittedMemberDiagram(double PInitMax, double TInitMax);
