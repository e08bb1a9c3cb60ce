/*
 * Converts refrigerant property values between display units and SI, and hands out the matching
 * function pair for a unit. The type of the enumeration picks the ConversionPairOf overload; ToSI
 * then serves inputs and FromSI results. The functions hold no state and do not test for
 * NotDefValue, so that test belongs before a conversion: -1.1e38 divided by 1000 is -1.1e35, which
 * IsNotDefValue no longer recognizes.
 */
#include "vbkUnitConv.h"

double ConvIdentity(double x) { return x; }

// The offset makes the Celsius and Fahrenheit functions fit for temperature levels only; a
// difference of 10 degrees sent through ConvCToK would become 283.15.
double ConvCToK(double x) { return x + 273.15; }
double ConvKToC(double x) { return x - 273.15; }
// 212 F gives 180 * 5 / 9 + 273.15 = 373.15 K; ConvKToF undoes the steps in reverse order.
double ConvFToK(double x) { return (x - 32.0) * 5.0 / 9.0 + 273.15; }
double ConvKToF(double x) { return (x - 273.15) * 9.0 / 5.0 + 32.0; }
double ConvRToK(double x) { return x * 5.0 / 9.0; }
double ConvKToR(double x) { return x * 9.0 / 5.0; }

double ConvKPaToPa(double x) { return x * 1000.0; }
double ConvPaToKPa(double x) { return x / 1000.0; }
double ConvBarToPa(double x) { return x * 100000.0; }
double ConvPaToBar(double x) { return x / 100000.0; }
double ConvPsiaToPa(double x) { return x * 6894.76; }
double ConvPaToPsia(double x) { return x / 6894.76; }

double ConvLKgToM3Kg(double x) { return x / 1000.0; }
double ConvM3KgToLKg(double x) { return x * 1000.0; }
// The factor is a density, 1 lb/ft3 = 16.0185 kg/m3, so a specific volume is divided by it on the
// way into SI.
double ConvFt3LbToM3Kg(double x) { return x / 16.0185; }
double ConvM3KgToFt3Lb(double x) { return x * 16.0185; }

double ConvKJKgToJKg(double x) { return x * 1000.0; }
double ConvJKgToKJKg(double x) { return x / 1000.0; }
double ConvBtuLbToJKg(double x) { return x * 2326.009; }
double ConvJKgToBtuLb(double x) { return x / 2326.009; }

double ConvKJKgKToJKgK(double x) { return x * 1000.0; }
double ConvJKgKToKJKgK(double x) { return x / 1000.0; }
// A Rankine degree is 5/9 K, so this factor is 2326.009 * 9 / 5, rounded; the two constants must
// change together.
double ConvBtuLbRToJKgK(double x) { return x * 4186.816; }
double ConvJKgKToBtuLbR(double x) { return x / 4186.816; }

double ConvCPToPaS(double x) { return x / 1000.0; }
double ConvPaSToCP(double x) { return x * 1000.0; }
double ConvLbFtSToPaS(double x) { return x * 1.48816; }
double ConvPaSToLbFtS(double x) { return x / 1.48816; }
// The divisor is 3600 / 1.48816, the per-second factor of ConvLbFtSToPaS turned into a per-hour
// one.
double ConvLbFtHrToPaS(double x) { return x / 2419.0947; }
double ConvPaSToLbFtHr(double x) { return x * 2419.0947; }

double ConvBtuHrFtRToWmK(double x) { return x * 1.730742; }
double ConvWmKToBtuHrFtR(double x) { return x / 1.730742; }

double ConvFtSToMS(double x) { return x / 3.28084; }
double ConvMSToFtS(double x) { return x * 3.28084; }

namespace {
// Both pointers are set, so the pair of an SI unit is called like any other, without a null test.
constexpr TConversionPair IdentityPair{&ConvIdentity, &ConvIdentity};
}

TConversionPair ConversionPairOf(TTemperatureUnit Unit)
{
    switch (Unit) {
    case tuC: return {&ConvCToK, &ConvKToC};
    case tuF: return {&ConvFToK, &ConvKToF};
    case tuR: return {&ConvRToK, &ConvKToR};
    // With no default label, the SI case and a value outside the enumeration both leave the switch
    // and get the identity.
    case tuK: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TPressureUnit Unit)
{
    switch (Unit) {
    case TPressureUnit::puKPa: return {&ConvKPaToPa, &ConvPaToKPa};
    case TPressureUnit::puBar: return {&ConvBarToPa, &ConvPaToBar};
    case TPressureUnit::puPsia: return {&ConvPsiaToPa, &ConvPaToPsia};
    case TPressureUnit::puPa: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TVolumeUnit Unit)
{
    switch (Unit) {
    case vuLKg: return {&ConvLKgToM3Kg, &ConvM3KgToLKg};
    case vuFtLb: return {&ConvFt3LbToM3Kg, &ConvM3KgToFt3Lb};
    case vuMKg: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TEnthalpyUnit Unit)
{
    switch (Unit) {
    case euKJKg: return {&ConvKJKgToJKg, &ConvJKgToKJKg};
    case euBtuLb: return {&ConvBtuLbToJKg, &ConvJKgToBtuLb};
    case euJKg: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TEntropyUnit Unit)
{
    switch (Unit) {
    case euKJKgK: return {&ConvKJKgKToJKgK, &ConvJKgKToKJKgK};
    case euBtuLbR: return {&ConvBtuLbRToJKgK, &ConvJKgKToBtuLbR};
    case euJKgK: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TSpecificHeatUnit Unit)
{
    switch (Unit) {
    case suKJKgK: return {&ConvKJKgKToJKgK, &ConvJKgKToKJKgK};
    case suBtuLbR: return {&ConvBtuLbRToJKgK, &ConvJKgKToBtuLbR};
    case suJKgK: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TViscosityUnit Unit)
{
    switch (Unit) {
    case vuCP: return {&ConvCPToPaS, &ConvPaSToCP};
    case vuLbFtS: return {&ConvLbFtSToPaS, &ConvPaSToLbFtS};
    case vuLbFtHr: return {&ConvLbFtHrToPaS, &ConvPaSToLbFtHr};
    case vuPaS: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TConductivityUnit Unit)
{
    switch (Unit) {
    case cuBtuHrFtR: return {&ConvBtuHrFtRToWmK, &ConvWmKToBtuHrFtR};
    case cuWmK: break;
    }
    return IdentityPair;
}

TConversionPair ConversionPairOf(TVelocityUnit Unit)
{
    switch (Unit) {
    case vuFtS: return {&ConvFtSToMS, &ConvMSToFtS};
    case vuMS: break;
    }
    return IdentityPair;
}
