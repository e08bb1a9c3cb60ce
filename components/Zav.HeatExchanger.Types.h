// What every outside heat exchanger of a pack shares: the ambient record
// handed to each condenser and evaporator calculation and returned as the
// conditions the exchanger worked against, the condenser types, the base
// of the design records the user edits and the base of the exchanger
// models with the part-load law of fans and pumps.
//
// TvbkAmb is header only: the compressor model's solver records hold
// ambients without linking the heat exchangers.
//
// Units inside the models: temperatures in degrees Celsius, temperature
// differences in K, heat flows and powers in W, relative humidity in
// percent, capacity as a fraction of nominal (1 = 100 %).
#pragma once

#include "Zav.Units.ValueWithUnit.h"

#include <cstdint>
#include <string>

class TvbkBinaryIniFile;

// Temperatures in degrees Celsius, relative humidity in percent.
struct TvbkAmb {
    double TAmb = 0.0;      // the medium the exchanger actually works against, set by each model
    double Tdry = 0.0;      // dry-bulb air temperature
    double Twb = 0.0;       // wet-bulb air temperature
    double RH = 0.0;        // relative humidity
    double TDayMean = 0.0;  // daily mean air temperature
    double TSupply = 0.0;   // supply temperature of the secondary-fluid loop
    double TReturn = 0.0;   // return temperature of that loop

    // An ambient without humidity information: every temperature T, RH 50.
    void SetConstTemp(double T)
    {
        TAmb = T;
        Tdry = T;
        Twb = T;
        TDayMean = T;
        TSupply = T;
        TReturn = T;
        RH = 50.0;
    }
};

// Stored as its ordinal.
enum TvbkCondenserType : std::uint8_t {
    ctAirCooled,
    ctDryCooler,
    ctEvaporative,
    ctCoolingTower,
    ctWaterCooled,
    ctHybridCooler,
    ctWaterCooledAdvanced
};

// The nominal values a user enters for one exchanger (SI: W and K). The
// base stores "DTNom", "WFanNom" and "WPumpNom"; QNom and NonStandard are
// the derived designs' to store.
class TBasicExchangerDesign {
public:
    TBasicExchangerDesign();
    virtual ~TBasicExchangerDesign() = default;
    TBasicExchangerDesign(const TBasicExchangerDesign&) = delete;
    TBasicExchangerDesign& operator=(const TBasicExchangerDesign&) = delete;

    // Copies all five values.
    virtual void Assign(const TBasicExchangerDesign& ABasicExchangerDesign);
    // A missing key leaves its value unset, so its default applies.
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // The user overrides the standard dimensioning.
    bool NonStandard = false;
    TvbkHeatFlowRate& QNom() { return FQNom; }
    const TvbkHeatFlowRate& QNom() const { return FQNom; }
    TvbkTemperatureDiff& DTNom() { return FDTNom; }
    const TvbkTemperatureDiff& DTNom() const { return FDTNom; }
    TvbkPower& WFanNom() { return FWFanNom; }
    const TvbkPower& WFanNom() const { return FWFanNom; }
    TvbkPower& WPumpNom() { return FWPumpNom; }
    const TvbkPower& WPumpNom() const { return FWPumpNom; }

private:
    TvbkHeatFlowRate FQNom{0.0};
    TvbkTemperatureDiff FDTNom{0.0};
    TvbkPower FWFanNom{0.0};
    TvbkPower FWPumpNom{0.0};
};

// The common state of every condenser, gas-cooler, cooler and evaporator
// model: nominal fan and pump power, the part-load law that turns a
// computed capacity into fan and pump power, the results of the last
// calculation and the nominal secondary-fluid side.
class TBaseExternalHeatExchanger {
public:
    TBaseExternalHeatExchanger() = default;
    virtual ~TBaseExternalHeatExchanger() = default;
    TBaseExternalHeatExchanger(const TBaseExternalHeatExchanger&) = delete;
    TBaseExternalHeatExchanger& operator=(const TBaseExternalHeatExchanger&) = delete;

    // Copies the nominal values (fan and pump settings, drive loss, QNom)
    // and sets WTotNom to the source's WFanNom + WPumpNom; neither the
    // initialisation, the transcritical flags, the results nor the
    // secondary side.
    virtual void Assign(const TBaseExternalHeatExchanger& ABaseExchanger);
    virtual void Load(TvbkBinaryIniFile& AIni, const std::string& Section) = 0;
    virtual void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const = 0;
    // Turns the nominal data into the model's working constants.
    virtual void InitExchanger() = 0;

    // WFan, WPump and Capacity to 0.
    void ClearResults();
    // Capacity 1, nominal fan power, nominal pump power when the exchanger
    // has a pump; no drive loss.
    void SetFullCapacity();
    // Turns the Capacity just computed into fan and pump power. A negative
    // capacity becomes 0; without AllowCapAbove100 a capacity above 1
    // becomes 1 (with it, it stays, but the powers use at most 1). Where a
    // power is speed controlled the capacity (a UA fraction) is first
    // turned into the speed fraction Capacity ^ (1 / "StdCondUAPowerSpeed"),
    // which Capacity holds afterwards.
    void CalcAuxPower(bool AllowCapAbove100);
    // (1 + DriveLossPct / 100) x WNom x min(Capacity, 1) ^ "StdCondFanPowerSpeed".
    double SpeedControlledPower(double WNom) const;
    // WNom x min(Capacity, 1).
    double ProportionalPower(double WNom) const;
    // The secondary heat-capacity flow of a heat flow: CdotSec_Nom when
    // DTsec is zero, else Qdot / DTsec.
    double CdotSec(double Qdot, double DTsec) const;
    // The same with DTsec = TSupply - TReturn.
    double CdotSec(double Qdot, const TvbkAmb& Amb) const;
    // The secondary temperature difference a heat flow produces at the
    // nominal secondary flow: DTsecNom when Qdot is zero or the nominal
    // flow is not known yet (0), else Qdot / CdotSec_Nom.
    double DTsecCap100(double Qdot) const;
    // A smooth step from 0 below xa to 1 above xb, 0.5 halfway.
    static double Smooth(double x, double xa, double xb);

    // ---- nominal values ------------------------------------------------------
    bool SpeedControlledFan() const { return FSpeedControlledFan; }
    void SetSpeedControlledFan(bool Value) { FSpeedControlledFan = Value; }
    double WFanNom() const { return FWFanNom; }
    void SetWFanNom(double Value) { FWFanNom = Value; }
    bool HasFan() const { return FHasFan; }
    void SetHasFan(bool Value) { FHasFan = Value; }
    bool HasPump() const { return FHasPump; }
    void SetHasPump(bool Value) { FHasPump = Value; }
    double PumpPowerFraction() const { return FPumpPowerFraction; }
    void SetPumpPowerFraction(double Value) { FPumpPowerFraction = Value; }
    bool SpeedControlledPump() const { return FSpeedControlledPump; }
    void SetSpeedControlledPump(bool Value) { FSpeedControlledPump = Value; }
    double WPumpNom() const { return FWPumpNom; }
    void SetWPumpNom(double Value) { FWPumpNom = Value; }
    bool IsAdvanced() const { return FIsAdvanced; }
    bool IsTranscriticalCycle() const { return FIsTranscriticalCycle; }
    void SetIsTranscriticalCycle(bool Value) { FIsTranscriticalCycle = Value; }
    bool IsDesignedTranscritical() const { return FIsDesignedTranscritical; }
    void SetIsDesignedTranscritical(bool Value) { FIsDesignedTranscritical = Value; }
    double DriveLossPct() const { return FDriveLossPct; }
    void SetDriveLossPct(double Value) { FDriveLossPct = Value; }
    double QNom() const { return FQNom; }
    void SetQNom(double Value) { FQNom = Value; }
    // WFanNom + WPumpNom; the stored nominal total is StoredWTotNom.
    double WTotNom() const { return FWFanNom + FWPumpNom; }
    void SetWTotNom(double Value) { FWTotNom = Value; }
    double StoredWTotNom() const { return FWTotNom; }
    double DTsecNom() const { return FDTsecNom; }
    void SetDTsecNom(double Value) { FDTsecNom = Value; }

    // ---- results of the last calculation -------------------------------------
    double WFan() const { return FWFan; }
    double WPump() const { return FWPump; }
    double WTot() const { return FWFan + FWPump; }
    // After CalcAuxPower: the fan or pump speed fraction where speed controlled.
    double Capacity() const { return FCapacity; }

protected:
    // The pump of a water loop, without fan: a speed-controlled pump runs
    // at the speed Capacity ^ (1 / "StdCondUAPowerSpeed") (which Capacity
    // holds afterwards), another pump draws power in proportion to the
    // capacity, unlike the shared law.
    void CalcWaterPumpPower();

    bool FInitialized = false;
    bool FSpeedControlledFan = false;
    double FWFanNom = 0.0;
    bool FHasFan = false;
    bool FHasPump = false;
    double FPumpPowerFraction = 0.0;
    bool FSpeedControlledPump = false;
    double FWPumpNom = 0.0;
    bool FIsAdvanced = false;
    bool FIsTranscriticalCycle = false;
    bool FIsDesignedTranscritical = false;
    double FDriveLossPct = 0.0;
    double FQNom = 0.0;
    double FWTotNom = 0.0;
    double FWFan = 0.0;
    double FWPump = 0.0;
    double FCapacity = 0.0;
    double FDTsecNom = 0.0;
    double FCdotSec_Nom = 0.0;

private:
    // Capacity ^ (1 / "StdCondUAPowerSpeed").
    void ConvertCapacityToSpeed();
};
