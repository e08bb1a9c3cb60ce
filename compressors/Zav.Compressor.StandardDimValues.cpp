#include "Zav.Compressor.StandardDimValues.h"

#include "Zav.Base.PlatformExceptions.h"

#include <string>

namespace {

thread_local TStandardDimValues tValues{};

constexpr TStandardDimValues kDefaults = {
    3,       // 0 loss of an external variable-speed drive, %
    70,      // 1 maximum drive frequency, Hz
    30,      // 2 minimum drive frequency, Hz
    0.92,    // 3 motor efficiency of open compressors
    353.15,  // 4 maximum condensing temperature, air-cooled, K
    283.15,  // 5 minimum condensing temperature, air-cooled, K
    2e7,     // 6 maximum gas-cooler pressure, air-cooled, Pa
    5e6,     // 7 minimum gas-cooler pressure, air-cooled, Pa
    2,       // 8 subcooling at the subcritical dimensioning of a transcritical pack, K
    298.15,  // 9 condensing temperature of the transcritical gas-cooler dimensioning, K
    283.15,  // 10 maximum evaporating temperature without envelope, K
    223.15,  // 11 minimum evaporating temperature, K
    3,       // 12 extra power of a speed-controlled evaporator fan at full capacity, %
    0.15,    // 13 (not read)
    0.8,     // 14 exponent of a speed-controlled evaporator fan
    2.8,     // 15 (not read)
    258.15,  // 16 evaporating temperature below which an auto-generated compressor is LBP, K
    243.15,  // 17 default evaporating temperature of low-temperature suction sides, K
    263.15,  // 18 default evaporating temperature of medium-temperature suction sides, K
    303.15,  // 19 (not read)
    303.15,  // 20 (not read)
    7e6,     // 21 (not read)
    7e6,     // 22 (not read)
    6e6,     // 23 (not read)
    0.6,     // 24 isentropic efficiency of the simple compressor model
    0.85,    // 25 volumetric efficiency of the simple compressor model
    353.15,  // 26 maximum condensing temperature, water-cooled, K
    283.15,  // 27 minimum condensing temperature, water-cooled, K
    2e7,     // 28 maximum gas-cooler pressure, water-cooled, Pa
    5e6,     // 29 minimum gas-cooler pressure, water-cooled, Pa
};

void CheckIndex(int Index)
{
    if (Index < 0 || Index >= StandardDimValueCount)
        throw EArgumentOutOfRangeException("Standard dimensioning value index " + std::to_string(Index) +
                                           " out of range");
}

}  // namespace

double GetStandardDimValue(int Index)
{
    CheckIndex(Index);
    return tValues[static_cast<size_t>(Index)];
}

void SetStandardDimValue(int Index, double Value)
{
    CheckIndex(Index);
    tValues[static_cast<size_t>(Index)] = Value;
}

void InitStandardDimValues()
{
    tValues = kDefaults;
}

const TStandardDimValues& DefaultStandardDimValues()
{
    return kDefaults;
}

TStandardDimValues StandardDimValues()
{
    return tValues;
}

void SetStandardDimValues(const TStandardDimValues& Values)
{
    tValues = Values;
}
