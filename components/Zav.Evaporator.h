// The evaporator of a pack: the facade TvbkEvaporator, which holds one
// model chosen by the evaporator type, the model interface
// TvbkBasicEvaporator and the models: an air cooler, a water or brine
// evaporator (ground or water source), the cascade heat exchanger fed by
// another stage, and the zone model of a water evaporator with a
// superheating zone for heat pumps.
//
// Units: temperatures in degC, temperature differences in K, heat flows and
// powers in W, capacity as a fraction of nominal. The air evaporator works
// against Tdry, the water evaporator against TReturn and the cascade
// evaporator against TAmb of the ambient; the zone model takes the source
// fluid entering at TAmb and leaving at TSupply, its flow given by
// TReturn - TSupply. Main thread only.
#pragma once

#include "Zav.HeatExchanger.Types.h"

#include <cstdint>
#include <memory>
#include <string>

class TRefrigerantWrapper;

// Stored as its ordinal.
enum TvbkEvaporatorType : std::uint8_t {
    etGroundEvaporator,
    etAirEvaporator,
    etCascade,
    etAdvancedWaterEvaporator
};

// The interface of every evaporator model. The evaporators take two
// compressor standard values: index 14 as the exponent u that turns a UA
// fraction into a fan or pump speed fraction (Capacity ^ (1 / u)) and index
// 12 as the drive loss in percent at full load. Their DriveLossPct stays 0.
class TvbkBasicEvaporator : public TBaseExternalHeatExchanger {
public:
    TvbkBasicEvaporator() = default;

    // The base values, IsHeatPump and DTNom.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // "Evap_WFanNom", "Evap_WPumpNom", "Evap_QeNom" (each default 0); the
    // models read and write theirs after these.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    // Sizes the model from the standard dimensioning values for a nominal
    // duty, evaporating and liquid temperatures (degC), superheat (K) and
    // superheating share of the duty.
    virtual void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                                    double NominalQSupRatio) = 0;
    // Part load at the evaporating temperature Te for the duty Qe: sets
    // Capacity, WFan and WPump and returns the ambient as the exchanger
    // sees it.
    virtual TvbkAmb CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100) = 0;
    // The duty at full capacity at Te; leaves the full-load state.
    virtual double QeCap100(double Te, TvbkAmb EvapAmb) = 0;
    // A start value of the evaporating temperature for the duty Qe.
    virtual double TeGuess(double Qe, const TvbkAmb& EvapAmb) = 0;
    // The full-load state: Capacity and auxiliary power.
    virtual void FullEvapCapacity() = 0;

    // Nominal difference between the source and the evaporating temperature.
    double DTNom() const { return FDTNom; }
    void SetDTNom(double Value) { FDTNom = Value; }
    bool IsHeatPump() const { return FIsHeatPump; }
    void SetIsHeatPump(bool Value) { FIsHeatPump = Value; }
    bool Initialized() const { return FInitialized; }

protected:
    // A negative capacity becomes 0, one above 1 becomes 1 unless
    // AllowCapAbove100.
    void ClampCapacity(bool AllowCapAbove100);
    // Capacity ^ (1 / u) with u the compressor standard value 14.
    void ConvertEvapCapacityToSpeed();
    // No fan; a speed-controlled pump runs at the speed of the converted
    // capacity, another pump in proportion to the capacity.
    void CalcEvapPumpPower();
    // (1 + value 12 / 100) x WNom for a speed-controlled machine, else WNom.
    static double FullLoadPower(double WNom, bool SpeedControlled);

    double FDTNom = 0.0;
    bool FIsHeatPump = false;
};

// An air cooler with fans: duty = UA x (Tdry - Te), the fans move UA
// linearly from UA_0 (all off) to UA_100 (all on).
class TvbkAirEvaporator : public TvbkBasicEvaporator {
public:
    TvbkAirEvaporator();

    // The base values, DT_0 and Qe_0.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // UA_0 = Qe_0 / DT_0 and UA_100 = QNom / DTNom when both differences
    // are positive; otherwise nothing changes.
    void InitExchanger() override;
    // Ends with InitExchanger.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                            double NominalQSupRatio) override;
    TvbkAmb CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100) override;
    double QeCap100(double Te, TvbkAmb EvapAmb) override;
    double TeGuess(double Qe, const TvbkAmb& EvapAmb) override;
    void FullEvapCapacity() override;

    void SetEvaporatorDesignValues(double ADT_0, double AQe_0, double ADTNom, double AQeNom, double AWFanNom);

    double DT_0() const { return FDT_0; }
    void SetDT_0(double Value) { FDT_0 = Value; }
    double Qe_0() const { return FQe_0; }
    void SetQe_0(double Value) { FQe_0 = Value; }
    double UA_0() const { return FUA_0; }
    double UA_100() const { return FUA_100; }

private:
    double FDT_0 = 0.0;
    double FQe_0 = 0.0;
    double FUA_0 = 0.0;
    double FUA_100 = 0.0;
};

// A water or brine evaporator with a pump: duty = UANom x (TReturn - Te).
class TvbkWaterEvaporator : public TvbkBasicEvaporator {
public:
    TvbkWaterEvaporator();

    // UANom = QNom / DTNom (kept when DTNom is zero).
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                            double NominalQSupRatio) override;
    TvbkAmb CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100) override;
    double QeCap100(double Te, TvbkAmb EvapAmb) override;
    double TeGuess(double Qe, const TvbkAmb& EvapAmb) override;
    void FullEvapCapacity() override;

    void SetEvaporatorDesignValues(double ADTNom, double AQeNom, double AWPumpNom);

    double UANom() const { return FUANom; }
    void SetUANom(double Value) { FUANom = Value; }

private:
    double FUANom = 0.0;
};

// The cascade heat exchanger fed by another stage: duty = UANom x (TAmb -
// Te); it draws no fan or pump power.
class TvbkCascadeEvaporator : public TvbkBasicEvaporator {
public:
    TvbkCascadeEvaporator();

    // UANom = QNom / DTNom (kept when DTNom is zero).
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                            double NominalQSupRatio) override;
    TvbkAmb CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100) override;
    double QeCap100(double Te, TvbkAmb EvapAmb) override;
    double TeGuess(double Qe, const TvbkAmb& EvapAmb) override;
    void FullEvapCapacity() override;

    void SetEvaporatorDesignValues(double ADTNom, double AQeNom, double AWPumpNom);

    double UANom() const { return FUANom; }
    void SetUANom(double Value) { FUANom = Value; }

private:
    double FUANom = 0.0;
};

// The zone model of a water evaporator of a heat pump: a two-phase zone and
// a superheating zone in counterflow with the source water, their nominal
// UAs sized from the log-mean temperature differences of the nominal point.
// It offers the UA residual that the heat-pump solvers drive to zero and a
// part-load calculation that needs the superheat, the superheating heat and
// the refrigerant mass flow; the plain part-load and full-load slots raise.
class TAdvancedWaterEvaporator : public TvbkBasicEvaporator {
public:
    TAdvancedWaterEvaporator();

    // The base values and the nominal source difference DTsecNom.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // The nominal zone UAs. Any calculation error leaves the model
    // uninitialised with zero UAs; the next calculation tries again.
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                            double NominalQSupRatio) override;
    // Raise Exception: the zone model needs the superheating zone's
    // data (CalculateAdvancedEvaporator, ResUA, UACap100).
    TvbkAmb CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100) override;
    double QeCap100(double Te, TvbkAmb EvapAmb) override;
    double TeGuess(double Qe, const TvbkAmb& EvapAmb) override;
    void FullEvapCapacity() override;

    // ADTSourceNom is the nominal cooling of the source water (DTsecNom).
    void SetEvaporatorDesignValues(double ADTNom, double AQeNom, double ADTSourceNom, double AWPumpNom);

    // Part load with the superheat DTsh (K), the superheating heat QSup (W)
    // and the refrigerant mass flow mdot (kg/s). Returns the ambient with
    // the entering water in TReturn and the leaving water in TSupply.
    TvbkAmb CalculateAdvancedEvaporator(double Te, double DTsh, double Qe, double QSup, double mdot, TvbkAmb EvapAmb,
                                        bool AllowCapAbove100);
    // The relative UA residual (UA needed - nominal UA) / nominal UA of the
    // duty at the source flow the ambient gives (TReturn - TSupply).
    double ResUA(double Te, double DTsh, double Qe, double QSup, double mdotSup, const TvbkAmb& EvapAmb);
    // ResUA at the nominal source flow.
    double UACap100(double Te, double DTsh, double Qe, double QSup, double mdotSup, const TvbkAmb& EvapAmb);

    // The pack's refrigerant; not owned.
    void SetRefrig(TRefrigerantWrapper* Value) { FRefrig = Value; }
    double TWaterOut() const { return FTWaterOut; }

    double UA_G_Nom = 0.0;   // superheating zone
    double UA_2P_Nom = 0.0;  // two-phase zone
    double UANom = 0.0;
    double TeNom = 0.0;
    double TLiq = 0.0;
    double DTsup = 0.0;
    double QSupNomRatio = 0.0;

private:
    // The capacity rate of the refrigerant in the superheating zone: below
    // a superheat of 1 K the mass flow times the vapour's specific heat,
    // else QSup / DTsh; 0 where it would need properties that are missing.
    double CrefSuperheat(double Te, double DTsh, double QSup, double mdot) const;
    // UA of the superheating zone and of the two-phase zone for the water
    // capacity rate Cw and the water temperature Tw1 after the superheating zone.
    double ZoneUA(double Te, double Qe, double QSup, double Cref, double Cw, double TAmb, double Tw1) const;

    TRefrigerantWrapper* FRefrig = nullptr;
    double FTWaterOut = 0.0;
};

// The evaporator of a pack: one model, chosen by the evaporator type.
class TvbkEvaporator {
public:
    // An air evaporator.
    TvbkEvaporator();
    ~TvbkEvaporator();
    TvbkEvaporator(const TvbkEvaporator&) = delete;
    TvbkEvaporator& operator=(const TvbkEvaporator&) = delete;

    TvbkBasicEvaporator& Evaporator() { return *FEvaporator; }
    const TvbkBasicEvaporator& Evaporator() const { return *FEvaporator; }
    TvbkEvaporatorType EvaporatorType() const { return FEvaporatorType; }
    // A new model of the type with its constructor defaults; nothing when
    // the type is the current one.
    void SetEvaporatorType(TvbkEvaporatorType Value);

    // "EvaporatorType" (missing or outside 0..3: air), then the model's
    // keys in the same section.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    void Assign(const TvbkEvaporator& AEvaporator);

    void StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                            double NominalQSupRatio, bool IsHeatPump);
    TvbkAmb CalculateEvaporator(double Te, double Qe, const TvbkAmb& EvapAmb, bool AllowCapAbove100);
    double QeCap100(double Te, const TvbkAmb& EvapAmb);
    void ClearResults();

    double EvapCap() const { return FEvaporator->Capacity(); }
    double WFan() const { return FEvaporator->WFan(); }
    double WPump() const { return FEvaporator->WPump(); }
    double WEvap() const { return FEvaporator->WTot(); }

private:
    TvbkEvaporatorType FEvaporatorType = etAirEvaporator;
    std::unique_ptr<TvbkBasicEvaporator> FEvaporator;
};

// A new model of the type; throws std::invalid_argument for a type
// without a model.
std::unique_ptr<TvbkBasicEvaporator> CreateEvaporatorModel(TvbkEvaporatorType AType);
