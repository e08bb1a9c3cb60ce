// Shared types of the refrigerant property engine.
//
// Everything in the engine is SI: T in K, P in Pa, V in m3/kg, h in J/kg,
// s, cp and cv in J/(kg K). NotDefValue is the engine's not-defined double.
//
// TConcentrationVector and TMatrix are indexed from 1 (component 1 is the
// first component), so compositions read the same way as the formulas that
// use them: X[1] .. X[N], A[i][j] with 1 <= i, j <= 12. An index outside 1..12
// throws std::out_of_range. The raw storage (Items, Rows) is 0-based.
#pragma once

#include "Zav.Base.EnumSet.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// The not-defined double of the refrigerant engine.
inline constexpr double NotDefValue = -1.1e38;
// The not-defined integer of the refrigerant engine.
inline constexpr int NotDefInt = -32768;

// True for NotDefValue (and for anything at or below it, such as a
// not-defined value that went through a unit factor).
inline constexpr bool IsNotDefValue(double X) { return X <= NotDefValue; }

// Universal gas constant of the engine, J/(kmol K) (this value).
inline constexpr double RefrigGasConstant = 8314.3;

// The largest number of components of a blend.
inline constexpr int MaxRefrigComponents = 12;

// One double per component, index 1 to 12.
struct TConcentrationVector {
    std::array<double, MaxRefrigComponents> Items{};

    double& operator[](int I) { return Items[CheckedIndex(I)]; }
    const double& operator[](int I) const { return Items[CheckedIndex(I)]; }
    bool operator==(const TConcentrationVector&) const = default;

    static std::size_t CheckedIndex(int I)
    {
        if (I < 1 || I > MaxRefrigComponents)
            throw std::out_of_range("component index " + std::to_string(I) + " outside 1..12");
        return static_cast<std::size_t>(I - 1);
    }
};

// 12 x 12 doubles, element [i][j] in row i and column j, both from 1.
struct TMatrix {
    std::array<TConcentrationVector, MaxRefrigComponents> Rows{};

    TConcentrationVector& operator[](int I) { return Rows[TConcentrationVector::CheckedIndex(I)]; }
    const TConcentrationVector& operator[](int I) const { return Rows[TConcentrationVector::CheckedIndex(I)]; }
    bool operator==(const TMatrix&) const = default;
};

// Enthalpy/entropy reference conventions (ordinals 0 to 5).
enum THSReference : std::uint8_t { hsDefault, hsASHRAE, hsIIR, hsSatLiq, hsTP, hsNBP };

struct THSReferenceInfo {
    THSReference HSReference = hsDefault;
    double H = 0.0;  // reference enthalpy, J/kg (hsSatLiq, hsTP)
    double S = 0.0;  // reference entropy, J/(kg K) (hsSatLiq, hsTP)
    double T = 0.0;  // reference temperature, K (hsSatLiq, hsTP)
    double P = 0.0;  // reference pressure, Pa (hsTP)
    bool operator==(const THSReferenceInfo&) const = default;
};

// Start-up settings of the fluid's diagrams. The engine only carries them;
// the values are in the display units of the diagram views (bar, deg C).
struct TInitDiagramVals {
    double PInitMin = 0.0;
    double PInitMax = 0.0;
    double TInitMax = 0.0;
    double TInitStep = 0.0;
    double TInitNumInt = 0.0;
    double SInitStep = 0.0;
    double HInitStep = 0.0;
    double HInitNumInt = 0.0;
    double HInitNul = 0.0;
    std::uint8_t NumIsochorInit = 0;
    double XDistInit = 0.0;
    bool OnlySupHeatInit = false;
    THSReferenceInfo InitHSReference;
    bool operator==(const TInitDiagramVals&) const = default;
};

struct TInitDiagramValsTs {
    double PInitMax = 0.0;
    double TInitMin = 0.0;
    double TInitMax = 0.0;
    double TInitNumInt = 0.0;
    double VInitMinFac = 0.0;
    double HInitStep = 0.0;
    double SInitStep = 0.0;
    double SInitNumInt = 0.0;
    double SInitNul = 0.0;
    std::uint8_t NumIsochorInit = 0;
    std::uint8_t NumIsobarInit = 0;
    double XDistInit = 0.0;
    THSReferenceInfo InitHSReference;
    bool operator==(const TInitDiagramValsTs&) const = default;
};

struct TInitDiagramValsHs {
    double HInitStep = 0.0;
    double HInitNumInt = 0.0;
    double PInitMax = 0.0;
    double PInitMin = 0.0;
    double TInitMax = 0.0;
    double TInitNumInt = 0.0;
    double VInitMinFac = 0.0;
    double SInitStep = 0.0;
    double SInitNumInt = 0.0;
    double SInitNul = 0.0;
    std::uint8_t NumIsochorInit = 0;
    std::uint8_t NumIsobarInit = 0;
    double XDistInit = 0.0;
    double XMaxInit = 0.0;
    bool InitFocusSupHeat = false;
    THSReferenceInfo InitHSReference;
    bool operator==(const TInitDiagramValsHs&) const = default;
};

// A set of a small enumeration, stored with bit n for ordinal n.
template <class TEnum, class TStorage>
using TRefrigEnumSet = TEnumSet<TEnum, TStorage>;

// Fluid categories (ordinals 0 to 7); the set is one byte.
enum class TCategories : std::uint8_t {
    Pure,
    Synthetic,
    Mixture,
    Natural,
    Azeotropic,
    Zeotropic,
    CalcAsAzeotropic,
    CalcAsFit
};
using TCategorySet = TRefrigEnumSet<TCategories, std::uint8_t>;

// Chemical classes (ordinals 0 to 14); the set is a 16-bit word.
enum class TRefComposition : std::uint8_t { CFC, CFO, HCFC, HCFO, HFC, HFO, HCC, HCO, HC, HO, PFC, PFO, PCC, PCO, H };
using TRefCompositionSet = TRefrigEnumSet<TRefComposition, std::uint16_t>;

// Safety classes (ordinals 0 to 7).
enum class TRefSafety : std::uint8_t { A1, A2L, A2, A3, B1, B2L, B2, B3 };

// Further R-numbers or names under which a fluid is also known.
using TRefrigNameAliases = std::vector<std::string>;

// The wrapper's alias table: entry 0 for internal number 1, ..., entry 62
// for internal number 63.
using TRNumberAliases = std::array<TRefrigNameAliases, 63>;
