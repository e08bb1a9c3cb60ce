// The suction side of a refrigeration pack: the common part of the suction
// sides and what refrigeration packs add, the evaporating-temperature
// profile, the pumps of flooded, pumped-CO2 and secondary-fluid systems,
// the cascade temperature difference and the secondary supply
// temperature. The suction side of a low-temperature pack (IsLowStage)
// starts from the low-temperature supply and evaporating temperatures.
#pragma once

#include "Zav.Base.GenericProfile.h"
#include "Zav.Pack.Types.h"
#include "Zav.Pump.Power.h"
#include "Zav.SuctionSide.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>

class TvbkSuctionSide : public TvbkBasicSuctionSide {
public:
    explicit TvbkSuctionSide(bool IsLowStage);

    // A new suction side of the same stage.
    std::unique_ptr<TvbkBasicSuctionSide> Create() const override;
    // The common part, then (from a TvbkSuctionSide only, EInvalidCast
    // otherwise) the fields of this class; IsLowStage stays.
    void Assign(const TvbkBasicSuctionSide& ASuctionSide) override;
    // The common part, then this class's keys. "PItermediate", when
    // present, is the receiver temperature, and the subsection "_EvapDesign"
    // the air-evaporator design: older files hold them there, and both are
    // written again, so they win over the common part's. Without
    // "EvaporatorType" the evaporator is an air evaporator.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    TvbkGenericProfile& TeProfile() { return FTeProfile; }
    const TvbkGenericProfile& TeProfile() const { return FTeProfile; }
    // Suction pressure drop as a saturation temperature difference, and its
    // flag; stored only.
    TvbkTemperatureDiff DPSuc{0.0};
    bool DpSucV = false;
    // The refrigerant pump of flooded evaporators, the CO2 pump of
    // pumped-CO2 cascade systems and the secondary-fluid pump of indirect
    // systems.
    TvbkPumpPower RefPumpPower{100.0};
    TvbkPumpPower CO2PumpPower{100.0};
    TvbkPumpPower SecPumpPower{1000.0};
    TvbkCirculation Circulation = cirForced;
    // In cascade systems the low stage condenses this much above this
    // stage's evaporating temperature.
    TvbkTemperatureDiff DTCascade;
    // Indirect system with a secondary fluid.
    bool Secondary = false;
    // The evaporating temperature is given (else it follows from the
    // evaporator and TSupply).
    bool TeKnown = true;
    // Supply temperature of the secondary fluid or air.
    TvbkTemperature TSupply;
    bool IsLowStage() const { return FIsLowStage; }

private:
    TvbkGenericProfile FTeProfile{TProfileKind::pkTemperature};
    bool FIsLowStage;
};
