// The vocabulary of compressor data and of every calculation that runs
// compressors: kinds, motor configurations, mains frequencies, speed
// corrections, capacity combinations, comparison results and the
// calculation warning flags.
#pragma once

#include "Zav.Base.EnumSet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TFrequency : std::uint8_t { f50, f60 };

enum TCompressorType : std::uint8_t {
    ctReciprocating,
    ctScroll,
    ctScrew,
    ctCentrifugal,
    ctRollingPiston,
    ctUndefined
};

enum TMotorConfiguration : std::uint8_t { mcHermetic, mcSemiHermetic, mcOpen };

enum TEfficiencyCorrelation : std::uint8_t { ecDefault, ecConstant, ecRecip, ecScroll };

enum TvbkCombinationType : std::uint8_t { ctSequential, ctMix };

enum TElementCompareResult : std::uint8_t {
    ecrCoefDiff,
    ecrMoreCoefInOriginal,
    ecrMoreCoefInNew,
    ecrDefinedDiff,
    ecrMoreDefinedInOriginal,
    ecrMoreDefinedInNew,
    ecrPolyDefinedDifferent,
    ecrCapStepsDifferent,
    ecrElementError
};

enum TPolyCompareResult : std::uint8_t {
    pcrComp,
    pcrQeElement,
    pcrmElement,
    pcrWElement,
    pcrQcElement,
    pcrIElement,
    pcrEnvelope,
    pcrCapacities,
    pcrDispCat,
    pcrSpeed,
    pcrReference,
    pcrCapSteps,
    pcrTestCond,
    pcrRefrigerant,
    pcrFrequency,
    pcrQFactor,
    pcrVoltage,
    pcrPhases,
    pcrQFacDefined,
    pcrCompressorType,
    pcrMotorConfiguration,
    pcrAsercomCertified,
    pcrFirstStepCap,
    pcrContinuousStep,
    pcrUserComp,
    pcrMasterComp,
    pcrElementError,
    pcrDiscontinued  // the discontinued flags differ
};

// Calculation warnings; every calculation returns the union of its own
// flags and those of the calculations it ran.
enum TWarning : std::uint8_t {
    wCapTooLow,
    wTcNotFound,
    wTeNotFound,
    wFlashGas,
    wEtaTCorrected,
    wOutOfEnvelope,
    wSuperheatTooLow,
    wPackOnOff,
    wInjPressureLimited,
    wResultsAccuracy,
    wParallelCap,
    wParallelOutOfenvelope,
    wItPackOnOff,
    wLtResultsAccuracy,
    wItResultsAccuracy,
    wEjectorNotSolved,
    wEjectorTLigNotSolved,
    wEjectorLTflowIntoEjecSuc,
    wDTscNotSolved,
    wInnerPinchNotSolved,
    wInnerPinchTooLow,
    wTcAndCapNotFound,
    wTeAndDriveNotFound,
    // A model failed outside the searches of an operating-point solver:
    // the hour has no operating point at all.
    wNotCalculated
};
constexpr int WarningCount = 24;

using TWarnings = TEnumSet<TWarning, std::uint32_t>;
using TElementCompareResults = TEnumSet<TElementCompareResult, std::uint16_t>;
using TPolyCompareResults = TEnumSet<TPolyCompareResult, std::uint32_t>;
using TFrequencySet = TEnumSet<TFrequency, std::uint8_t>;
using TCompressorTypes = TEnumSet<TCompressorType, std::uint8_t>;

// The EN 12900 coefficients C1..C10 of one capacity step.
using TCoeffArray = std::array<double, 10>;

// Possible capacities (%) of one compressor, and of every compressor of a pack.
using TvbkCompressorCaps = std::vector<double>;
using TvbkPossibleCaps = std::vector<TvbkCompressorCaps>;
// The capacity (%) of each compressor of a pack in pack order, the step index
// of each compressor, and a list of combinations.
using TvbkCapCombination = std::vector<double>;
using TvbkCapCombinationIdx = std::vector<int>;
using TvbkCapCombinations = std::vector<TvbkCapCombination>;

// Asks the owner whether a refrigerant is allowed and, if not, why.
using TCheckRefrigerantEvent =
    std::function<void(const void* Sender, const std::string& RNumber, bool& IsValid, std::string& Text)>;

// "50Hz" or "60Hz".
std::string FrequencyToStr(TFrequency Frequency);
// f50 for 50, f60 for every other value.
TFrequency HzToFrequency(int Hz);
int FrequencyToHz(TFrequency Frequency);

// Position among "Reciprocating", "Scroll", "Screw", "Centrifugal",
// "Rolling piston" (exact, case-sensitive), or -1.
int StrToCompressorType(const std::string& Text);
// Position among "Hermetic", "Semihermetic", "Open", or -1.
int StrToMotorConfiguration(const std::string& Text);
// The texts above; ctUndefined leaves Text unchanged.
void CompressorTypeToStr(TCompressorType Type, std::string& Text);
void MotorConfigurationToStr(TMotorConfiguration Config, std::string& Text);

// Compares the coefficients of two elements, each multiplied by its data
// factor, step by step.
TElementCompareResults CompareCoefArrays(const std::vector<TCoeffArray>& Coef1,
                                         const std::vector<TCoeffArray>& Coef2, int Factor1, int Factor2);
// Same lengths and every pair equal.
bool CompareCapArrays(const std::vector<double>& Cap1, const std::vector<double>& Cap2);
TElementCompareResults CompareDefArrays(const std::vector<bool>& Def1, const std::vector<bool>& Def2);

// The efficiency correlation a drive evaluation uses: the default becomes
// the one of the compressor's kind where there is one (reciprocating,
// scroll), else stays the default.
TEfficiencyCorrelation DriveCorrelation(TEfficiencyCorrelation Correlation, TCompressorType Type);
// Capacity and power factors of a compressor driven at Ratio times its mains
// frequency (Te, Tc in degrees Celsius).
void SpeedCorrectionFactors(TEfficiencyCorrelation Correlation, double Te, double Tc, double Ratio,
                            TFrequency Frequency, double& CapacityFactor, double& PowerFactor);
