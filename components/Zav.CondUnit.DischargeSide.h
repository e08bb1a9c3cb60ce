// The discharge side of a refrigeration pack and its settings.
//
// TvbkHeatRecovery: heat recovery from the condenser or gas cooler, the
// months in which it is active and how far it raises the condensing
// temperature (subcritical, GetTc) or the gas-cooler pressure
// (transcritical, read by the high-pressure control of the compressor
// model) as the ambient gets colder. Temperatures are TvbkTemperature (K),
// pressures TvbkPressure (Pa). It has no virtual operations and its fields
// and month switches are inline, so the high-pressure control reads it
// without linking the heat exchangers.
//
// TvbkFreeCooling: a free cooler that takes over part or all of the
// cooling load in cold weather; it owns the free-cooler design and the
// free-cooler model that gives its fan and pump power.
//
// TvbkDischargeSide: the heat-rejection end of a refrigeration pack: the
// design of every condenser type side by side (switching the type keeps
// what was entered for the others), the controls of the condensing
// temperature and of the gas cooler, free cooling, heat recovery and the
// heating settings. DesignToCond puts the selected design into the pack's
// condenser model before a run; GetTc gives the condensing temperature,
// the subcooling and the heat-recovery outlet temperature of an hour.
#pragma once

#include "Zav.DischargeSide.Types.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <array>
#include <memory>
#include <string>

class TvbkBinaryIniFile;
class TvbkCondenser;
class TvbkFreeCooler;

class TvbkHeatRecovery {
public:
    // Every field; the months through HR_Month.
    void Assign(const TvbkHeatRecovery& AHeatRecovery);
    // "HeatRecovery", "HeatRecoveryType", the nine values and
    // "HR_Month_1" .. "HR_Month_12" (read default true).
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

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

class TvbkFreeCooling {
public:
    TvbkFreeCooling();
    ~TvbkFreeCooling();
    TvbkFreeCooling(const TvbkFreeCooling&) = delete;
    TvbkFreeCooling& operator=(const TvbkFreeCooling&) = delete;

    // Every setting and the design; not the model, which Update fills.
    void Assign(const TvbkFreeCooling& AFreeCooling);
    // The keys in the order of the fields, the design in the subsection
    // "_FreeCoolDesign" and the model in "_FreeCooler".
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // Writes the design and the speed-control flags into the model.
    void Update();
    // The fan and pump power (W) the free cooler needs to reject QFree (W)
    // at the hour's ambient, cooling the secondary fluid to TSupply;
    // capacity above nominal is allowed.
    double PowerConsumptionSI(double QFree, const TvbkAmb& CondAmb);

    bool FreeCooling = false;
    TvbkFreeCoolingType FreeCoolType = fcOnOff;
    // On/off type: at or below this dry-bulb temperature free cooling
    // takes the whole load.
    TvbkTemperature FreeCoolOn;
    // Continuous type: free cooling starts at or below FreeCoolOnCont and
    // takes the whole load at or below FreeCool100Cont.
    TvbkTemperature FreeCoolOnCont;
    TvbkTemperature FreeCool100Cont;
    // The secondary fluid that the free cooler cools.
    TvbkTemperature TSupply;
    bool SpeedCtrlFans = false;
    bool SpeedCtrlPump = false;

    TvbkFreeCoolerDesign& FreeCoolerDesign() { return FFreeCoolerDesign; }
    const TvbkFreeCoolerDesign& FreeCoolerDesign() const { return FFreeCoolerDesign; }
    TvbkFreeCooler& FreeCooler() { return *FFreeCooler; }
    const TvbkFreeCooler& FreeCooler() const { return *FFreeCooler; }

private:
    TvbkFreeCoolerDesign FFreeCoolerDesign;
    std::unique_ptr<TvbkFreeCooler> FFreeCooler;
};

class TvbkDischargeSide : public TvbkBaseDischargeSide {
public:
    TvbkDischargeSide();
    ~TvbkDischargeSide() override;

    // The base part, then (the source must be a TvbkDischargeSide,
    // EInvalidCast otherwise) the designs, the gas-cooler control, free
    // cooling, heat recovery, TcHeating and UseQcForHeating.
    void Assign(const TvbkBaseDischargeSide& ADischargeSide) override;
    // The base part, the six designs (the water-cooled one only while the
    // condenser type is ctWaterCooled), the gas-cooler control, free
    // cooling, heat recovery, "TcHeating" and "UseQcForHeating".
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // Sets the condenser type of the facade, writes the design of that
    // type into its model (none for ctWaterCooledAdvanced) and the speed
    // control: ctWaterCooled has no fan and takes the pump flag of
    // CondenserCtrl; every other type takes both flags from GasCoolerCtrl
    // when TransCrit, else from CondenserCtrl.
    void DesignToCond(TvbkCondenser& ACondenser, bool TransCrit) const;

    // The condensing temperature Tc (degC; in and out: the intermediate-
    // pressure controls keep the value passed in), the subcooling DTsc (K)
    // and the refrigerant temperature at the end of heat recovery TEndHR
    // (degC, -273.15 when heat recovery does not apply) of an hour with the
    // condenser ambient CondAmb. TcCst is the temperature of cmCst, TcMin
    // the lowest condensing temperature. The low-temperature pack of a
    // two-stage system (LTInTwoStage) is neither limited nor raised and is
    // subcooled only with ForceSubcooling; HRActive says whether heat
    // recovery is switched on this month.
    void GetTc(const TvbkAmb& CondAmb, double TcCst, double TcMin, bool LTInTwoStage, bool HRActive,
               bool ForceSubcooling, double& Tc, double& DTsc, double& TEndHR) const;

    TvbkAirCooledCondenserDesign& AirCooledCondenserDesign() { return FAirCooledCondenserDesign; }
    const TvbkAirCooledCondenserDesign& AirCooledCondenserDesign() const { return FAirCooledCondenserDesign; }
    TvbkDryCoolerDesign& DryCoolerDesign() { return FDryCoolerDesign; }
    const TvbkDryCoolerDesign& DryCoolerDesign() const { return FDryCoolerDesign; }
    TvbkEvaporativeCondenserDesign& EvaporativeCondenserDesign() { return FEvaporativeCondenserDesign; }
    const TvbkEvaporativeCondenserDesign& EvaporativeCondenserDesign() const
    {
        return FEvaporativeCondenserDesign;
    }
    TvbkCoolingTowerDesign& CoolingTowerDesign() { return FCoolingTowerDesign; }
    const TvbkCoolingTowerDesign& CoolingTowerDesign() const { return FCoolingTowerDesign; }
    TvbkWaterCooledCondenserDesign& WaterCooledCondenserDesign() { return FWaterCooledCondenserDesign; }
    const TvbkWaterCooledCondenserDesign& WaterCooledCondenserDesign() const
    {
        return FWaterCooledCondenserDesign;
    }
    TvbkHybridCoolerDesign& HybridCoolerDesign() { return FHybridCoolerDesign; }
    const TvbkHybridCoolerDesign& HybridCoolerDesign() const { return FHybridCoolerDesign; }
    TvbkGasCoolerCtrl& GasCoolerCtrl() { return FGasCoolerCtrl; }
    const TvbkGasCoolerCtrl& GasCoolerCtrl() const { return FGasCoolerCtrl; }
    TvbkFreeCooling& FreeCooling() { return FFreeCooling; }
    const TvbkFreeCooling& FreeCooling() const { return FFreeCooling; }
    TvbkHeatRecovery& HeatRecovery() { return FHeatRecovery; }
    const TvbkHeatRecovery& HeatRecovery() const { return FHeatRecovery; }

    // A heating condensing temperature; stored and copied.
    TvbkTemperature TcHeating{303.15};
    // An economiser temperature difference; neither stored nor copied.
    TvbkTemperatureDiff DtEcon{5.0};
    // The refrigerant-side difference of a desuperheater; the desuperheating
    // heat is calculated when it is below 0.1 K. Neither stored nor copied.
    TvbkTemperatureDiff DtDesup{0.0};
    bool UseQcForHeating = false;

private:
    TvbkAirCooledCondenserDesign FAirCooledCondenserDesign;
    TvbkDryCoolerDesign FDryCoolerDesign;
    TvbkEvaporativeCondenserDesign FEvaporativeCondenserDesign;
    TvbkCoolingTowerDesign FCoolingTowerDesign;
    TvbkWaterCooledCondenserDesign FWaterCooledCondenserDesign;
    TvbkHybridCoolerDesign FHybridCoolerDesign;
    TvbkGasCoolerCtrl FGasCoolerCtrl;
    TvbkFreeCooling FFreeCooling;
    TvbkHeatRecovery FHeatRecovery;
};
