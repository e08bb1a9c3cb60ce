// The heat sink of a heat pump: the heating-load profile, the supply
// temperatures of the heating system, the water temperatures and the
// lowest gas-cooler pressure of transcritical heat pumps, and two condenser
// designs: the simple condenser (ctAirCooled) and the zone-model water
// condenser or gas cooler (ctWaterCooledAdvanced). DesignToCondHP puts the
// selected design into the pack's condenser model before a run.
//
// The simple condenser's only auxiliary power is the heating-water pump,
// held in WPumpNom of its design; DesignToCondHP hands it to the model as
// the model's fan power, so whatever enters that pump power writes WPumpNom.
#pragma once

#include "Zav.Base.GenericProfile.h"
#include "Zav.DischargeSide.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <string>

class TvbkCondenser;

class TvbkDischargeSideHP : public TvbkBaseDischargeSide {
public:
    TvbkDischargeSideHP();

    // The base part, then (from a TvbkDischargeSideHP only, EInvalidCast
    // otherwise) every field of this class.
    void Assign(const TvbkBaseDischargeSide& ADischargeSide) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // Sets the condenser type of the facade and writes the design of the
    // simple or the zone-model condenser into its model (other types get no
    // design); water-cooled types have no fan speed control, every type
    // takes the pump flag and any other type the fan flag of CondenserCtrl.
    void DesignToCondHP(TvbkCondenser& ACondenser) const;

    TvbkGenericProfile& QcProfile() { return FQcProfile; }
    const TvbkGenericProfile& QcProfile() const { return FQcProfile; }
    // Relative size, percent.
    double RelSize = 100.0;
    TvbkTemperature TSupply;
    TvbkTemperature TSupplyDay;
    TvbkTemperature TSupplyNight;
    // The supply temperature follows TSupplyDay and TSupplyNight instead of
    // TSupply.
    bool IsDayNight = false;
    // The heating-load profile is evaluated at the daily mean ambient
    // temperature instead of the hour's dry-bulb temperature.
    bool UseDayMeanTamb = true;
    // Approach of the gas-cooler outlet temperature of transcritical heat
    // pumps.
    TvbkTemperatureDiff DTgo;
    TvbkTemperature TSupplyWater;
    TvbkTemperature TReturnWater;
    // Lowest gas-cooler pressure of transcritical heat pumps.
    TvbkPressure PgcMin;
    TvbkAirCooledCondenserDesignHP& AirCooledCondenserDesignHP() { return FAirCooledCondenserDesignHP; }
    const TvbkAirCooledCondenserDesignHP& AirCooledCondenserDesignHP() const
    {
        return FAirCooledCondenserDesignHP;
    }
    TAdvancedWaterCooledCondenserDesign& AdvancedWaterCooledCondenserDesign()
    {
        return FAdvancedWaterCooledCondenserDesign;
    }
    const TAdvancedWaterCooledCondenserDesign& AdvancedWaterCooledCondenserDesign() const
    {
        return FAdvancedWaterCooledCondenserDesign;
    }

private:
    TvbkGenericProfile FQcProfile{TProfileKind::pkHeatingCapacity};
    TvbkAirCooledCondenserDesignHP FAirCooledCondenserDesignHP;
    TAdvancedWaterCooledCondenserDesign FAdvancedWaterCooledCondenserDesign;
};
