// Display units of refrigerant properties and their conversions into and
// out of SI. The refrigerant wrapper keeps one pair per quantity, converts
// every input of a property call into SI and every result back. Ordinal 0 of
// each enumeration is the SI unit, converted by the identity both ways.
//
// Each function performs its operations in the order written below, in
// double precision; x * 9 / 5 is not x * 1.8.
#pragma once

#include <cstdint>

using TConversionFunc = double (*)(double);

enum TTemperatureUnit : std::uint8_t { tuK, tuC, tuF, tuR };
// Scoped: the program's unit system has a unit variable puBar of its own,
// and a calculation includes both.
enum class TPressureUnit : std::uint8_t { puPa, puKPa, puBar, puPsia };
enum TVolumeUnit : std::uint8_t { vuMKg, vuLKg, vuFtLb };                     // specific volume
enum TEnthalpyUnit : std::uint8_t { euJKg, euKJKg, euBtuLb };                 // specific enthalpy
enum TEntropyUnit : std::uint8_t { euJKgK, euKJKgK, euBtuLbR };               // specific entropy
enum TSpecificHeatUnit : std::uint8_t { suJKgK, suKJKgK, suBtuLbR };
enum TViscosityUnit : std::uint8_t { vuPaS, vuCP, vuLbFtS, vuLbFtHr };        // dynamic viscosity
enum TConductivityUnit : std::uint8_t { cuWmK, cuBtuHrFtR };                  // thermal conductivity
enum TVelocityUnit : std::uint8_t { vuMS, vuFtS };

// The identity, used in both directions for every SI unit.
double ConvIdentity(double x);

double ConvCToK(double x);      // x + 273.15
double ConvKToC(double x);      // x - 273.15
double ConvFToK(double x);      // (x - 32) * 5 / 9 + 273.15
double ConvKToF(double x);      // (x - 273.15) * 9 / 5 + 32
double ConvRToK(double x);      // x * 5 / 9
double ConvKToR(double x);      // x * 9 / 5

double ConvKPaToPa(double x);   // x * 1000
double ConvPaToKPa(double x);   // x / 1000
double ConvBarToPa(double x);   // x * 100000
double ConvPaToBar(double x);   // x / 100000
double ConvPsiaToPa(double x);  // x * 6894.76
double ConvPaToPsia(double x);  // x / 6894.76

double ConvLKgToM3Kg(double x);   // x / 1000
double ConvM3KgToLKg(double x);   // x * 1000
double ConvFt3LbToM3Kg(double x); // x / 16.0185
double ConvM3KgToFt3Lb(double x); // x * 16.0185

double ConvKJKgToJKg(double x);   // x * 1000
double ConvJKgToKJKg(double x);   // x / 1000
double ConvBtuLbToJKg(double x);  // x * 2326.009
double ConvJKgToBtuLb(double x);  // x / 2326.009

// Specific entropy and specific heat share these pairs.
double ConvKJKgKToJKgK(double x);   // x * 1000
double ConvJKgKToKJKgK(double x);   // x / 1000
double ConvBtuLbRToJKgK(double x);  // x * 4186.816
double ConvJKgKToBtuLbR(double x);  // x / 4186.816

double ConvCPToPaS(double x);       // x / 1000
double ConvPaSToCP(double x);       // x * 1000
double ConvLbFtSToPaS(double x);    // x * 1.48816
double ConvPaSToLbFtS(double x);    // x / 1.48816
double ConvLbFtHrToPaS(double x);   // x / 2419.0947
double ConvPaSToLbFtHr(double x);   // x * 2419.0947

double ConvBtuHrFtRToWmK(double x); // x * 1.730742
double ConvWmKToBtuHrFtR(double x); // x / 1.730742

double ConvFtSToMS(double x);       // x / 3.28084
double ConvMSToFtS(double x);       // x * 3.28084

// The pair of one unit: ToSI converts a value in that unit into SI, FromSI
// back. Ordinal 0 gives the identity both ways.
struct TConversionPair {
    TConversionFunc ToSI;
    TConversionFunc FromSI;
};

TConversionPair ConversionPairOf(TTemperatureUnit Unit);
TConversionPair ConversionPairOf(TPressureUnit Unit);
TConversionPair ConversionPairOf(TVolumeUnit Unit);
TConversionPair ConversionPairOf(TEnthalpyUnit Unit);
TConversionPair ConversionPairOf(TEntropyUnit Unit);
TConversionPair ConversionPairOf(TSpecificHeatUnit Unit);
TConversionPair ConversionPairOf(TViscosityUnit Unit);
TConversionPair ConversionPairOf(TConductivityUnit Unit);
TConversionPair ConversionPairOf(TVelocityUnit Unit);
