// Settings of the refrigeration discharge side.
//
// TvbkHeatRecovery: heat recovery from the condenser or gas cooler, the
// months in which it is active and how far it raises the condensing
// temperature (subcritical) or the gas-cooler pressure (transcritical, read
// by the high-pressure control of the compressor model) as the ambient gets
// colder. Temperatures are TvbkTemperature (K), pressures TvbkPressure (Pa).
//
// Header only for now: the high-pressure control reads these fields
// without linking the heat exchangers.
#pragma once

#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <array>

class TvbkHeatRecovery {
public:
    bool HeatRecovery = false;
    TvbkHeatRecoveryType HeatRecoveryType = hrAmbient;
    TvbkTemperature HR_TRefrigOut{297.15};  // refrigerant leaving the heat-recovery exchanger
    TvbkTemperature HR_TAmbStart{285.15};   // dry-bulb ambient at which heat recovery starts
    TvbkPressure HR_PStart{6000000.0};      // transcritical: gas-cooler pressure at HR_TAmbStart
    TvbkTemperature HR_TStart{295.15};      // subcritical: condensing temperature at HR_TAmbStart
    TvbkTemperature HR_TAmbMax{268.15};     // ambient at and below which the maximum applies
    TvbkPressure HR_PMax{9000000.0};        // transcritical: maximum gas-cooler pressure
    TvbkTemperature HR_TMax{313.15};        // subcritical: maximum condensing temperature

private:
    std::array<bool, 12> FHR_Months{true, true, true, true, true, true, true, true, true, true, true, true};

public:
    TvbkPressure HR_PHighConst{9000000.0};  // transcritical, hrConstant: gas-cooler pressure
    TvbkTemperature HR_THighConst{313.15};  // subcritical, hrConstant: condensing temperature

    // The switch of month Index, 1..12.
    bool GetHR_Month(int Index) const { return FHR_Months[static_cast<size_t>(Index - 1)]; }
    void SetHR_Month(int Index, bool Value) { FHR_Months[static_cast<size_t>(Index - 1)] = Value; }
    bool HR_Month(int Index) const { return GetHR_Month(Index); }
};
