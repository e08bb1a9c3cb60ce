// The condenser of a pack: the facade TvbkCondenser, which holds one model
// chosen by the condenser type, the model interface (TvbkBasicCondenser for
// every condenser, gas cooler and cooler, TvbkAdvancedCondenser for the
// zone models with refrigerant properties) and the models: air-cooled
// condenser, dry cooler, free cooler, evaporative condenser, cooling tower,
// water-cooled condenser, hybrid cooler and the zone model of a
// water-cooled condenser or gas cooler.
//
// Units: temperatures in degC, temperature differences in K, heat flows and
// powers in W, capacity as a fraction of nominal. Every model owns its
// humid-air object. Main thread only.
#pragma once

#include "Zav.HeatExchanger.Types.h"
#include "Zav.Props.HumAirIdeal.h"

#include <memory>
#include <string>

class TRefrigerantWrapper;

// The interface of every condenser, gas-cooler and cooler model.
class TvbkBasicCondenser : public TBaseExternalHeatExchanger {
public:
    // Drive loss and pump share from the standard values.
    TvbkBasicCondenser();

    // The keys every model stores: fan and pump settings, "QcNom" and
    // "WCondNom"; the derived models read and write theirs after these.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    // Sizes the model from the standard dimensioning values for a nominal
    // heat rejection and nominal condensing, discharge and liquid
    // temperatures.
    virtual void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc,
                                   double NominalTliq) = 0;
    // Part load at the condensing (or gas-cooler reference) temperature Tc
    // for the heat flow Qc: sets Capacity, WFan, WPump and mWater and
    // returns the ambient as the exchanger sees it.
    virtual TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) = 0;
    // The heat rejected at full capacity at Tc; leaves the full-load state.
    virtual double QcCap100(double Tc, TvbkAmb CondAmb) = 0;
    // A start value of the condensing temperature for the heat flow Qc; Te
    // is the evaporating temperature, -1e100 when the caller has none.
    virtual double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) = 0;

    // Water evaporated in the last calculation (kg/s); 0 for dry models.
    double mWater() const { return FmWater; }
    const TvbkHumAirIdeal& HumAir() const { return FHumAir; }

protected:
    TvbkHumAirIdeal FHumAir;
    double FmWater = 0.0;
};

// A zone model that works with refrigerant properties.
class TvbkAdvancedCondenser : public TvbkBasicCondenser {
public:
    TvbkAdvancedCondenser();

    // A start value of the subcooling (K) for the solvers.
    virtual double DTscGuess(double Tc, double Qc, const TvbkAmb& CondAmb) = 0;

    // The pack's refrigerant; not owned.
    void SetRefrig(TRefrigerantWrapper* Value) { FRefrig = Value; }
    // Refrigerant minus water temperature where condensation begins (at
    // the pinch of a gas cooler), and the outlet approach.
    double DTNom() const { return FDTNom; }
    void SetDTNom(double Value) { FDTNom = Value; }
    double DToutNom() const { return FDToutNom; }
    void SetDToutNom(double Value) { FDToutNom = Value; }

    double TcNom = 0.0;
    double TdiscNom = 0.0;
    double TliqNom = 0.0;
    double UANom = 0.0;
    double UA_L_Nom = 0.0;   // liquid (subcooling) zone
    double UA_2P_Nom = 0.0;  // two-phase zone
    double UA_G_Nom = 0.0;   // gas (desuperheating) zone

protected:
    TRefrigerantWrapper* FRefrig = nullptr;
    double FDTNom = 0.0;
    double FDToutNom = 0.0;
};

// A refrigerant condenser or gas cooler with fans: heat = UA x (Tc - Tdry),
// the fans move UA linearly from UA_0 (all off) to UA_100 (all on).
class TvbkAirCooledCondenser : public TvbkBasicCondenser {
public:
    TvbkAirCooledCondenser();

    // The base values and DT_0, Qc_0, DTNom.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // UA_0 = Qc_0 / DT_0 and UA_100 = QNom / DTNom when both differences
    // are positive; otherwise nothing changes.
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    double QcCap100(double Tc, TvbkAmb CondAmb) override;
    double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) override;

    void SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom, double AWFanNom);

    double DT_0() const { return FDT_0; }
    void SetDT_0(double Value) { FDT_0 = Value; }
    double Qc_0() const { return FQc_0; }
    void SetQc_0(double Value) { FQc_0 = Value; }
    double DTNom() const { return FDTNom; }
    void SetDTNom(double Value) { FDTNom = Value; }
    double UA_0() const { return FUA_0; }
    double UA_100() const { return FUA_100; }

protected:
    // The share of the fan-controlled UA range that the transfer
    // coefficient UA needs. When the range is empty (a model that never
    // initialised): 0 while natural convection carries the load, else 1.
    double FanCapacity(double UA) const;
    void LoadAirKeys(TvbkBinaryIniFile& AIni, const std::string& Section, const char* KeyDT_0,
                     const char* KeyDTNom, double DefaultDT);
    // W = Pct percent of NominalQc split into pump (PumpPowerFraction) and
    // fan power.
    void SplitAuxPower(double NominalQc, double Pct);
    // The sizing and the design values of a coil in a water or brine loop
    // (with a pump): dry and free coolers.
    void SizeLoopCooler(double NominalQc, double DT, double QcPctFanOff, double WPct);
    void SetLoopCoolerDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom, double AWFanNom,
                                   double AWPumpNom);

    double FDT_0 = 0.0;
    double FQc_0 = 0.0;
    double FDTNom = 0.0;
    double FUA_0 = 0.0;
    double FUA_100 = 0.0;
};

// The air-cooled coil in a closed water or brine loop, with a pump.
class TvbkDryCooler : public TvbkAirCooledCondenser {
public:
    TvbkDryCooler();
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    void SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom, double AWFanNom,
                                  double AWPumpNom);
};

// A dry cooler used for free cooling, sized from its own standard values.
class TvbkFreeCooler : public TvbkAirCooledCondenser {
public:
    TvbkFreeCooler();
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    void SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom, double AWFanNom,
                                  double AWPumpNom);
};

// A coil sprayed with water: its nominal capacity scaled by the capacity
// factor of condensing and wet-bulb temperature. TwbNom is derived only by
// SetCondenserDesignValues and StandardCondenser.
class TvbkEvaporativeCondenser : public TvbkBasicCondenser {
public:
    TvbkEvaporativeCondenser();
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    double QcCap100(double Tc, TvbkAmb CondAmb) override;
    double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) override;

    void SetCondenserDesignValues(double ATcNom, double ADTNom, double AQcNom, double AWFanNom,
                                  double AWPumpNom);

    double TcNom = 0.0;
    double TwbNom = 0.0;
    double DTNom = 0.0;
};

// An open tower that cools the condenser water, its fill described by the
// Merkel number Me = CDesign x (L/G) ^ MFillNom. The specific heat of
// water is 4200 J/(kg K).
class TvbkCoolingTower : public TvbkBasicCondenser {
public:
    TvbkCoolingTower();
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    double QcCap100(double Tc, TvbkAmb CondAmb) override;
    double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) override;

    void SetCondenserDesignValues(double ATcNom, double ADTNom, double ALGNom, double AQcNom, double AWFanNom,
                                  double AWpumpNom);

    // The Merkel number of a counterflow tower with inlet air saturated at
    // Twb, hot water Twi, cold water Two and the ratio LG; 0 when the water
    // is not cooled.
    double MerkelNumber(double Twb, double Twi, double Two, double LG) const;
    // The fill's Merkel number at LG minus the one the duty needs; updates
    // T_wo and LG_max.
    double MerkelResidual(double LG);
    // The L/G at which the fill delivers the duty's Merkel number; LGNom
    // when no root is found.
    double LG_Merkel(double Twb, double Twi, double Two);

    double TcNom = 0.0;
    double LGNom = 0.0;
    double DTNom = 0.0;
    double MFillNom = 0.0;
    double DTApproachNom = 0.0;
    double DTwNom = 0.0;

    double T_wb() const { return FT_wb; }
    double T_wi() const { return FT_wi; }
    double T_wo() const { return FT_wo; }
    double LG_max() const { return FLG_max; }
    double CDesign() const { return FCDesign; }
    double maDesign() const { return FmaDesign; }
    double mwDesign() const { return FmwDesign; }
    double LG_new() const { return FLG_new; }
    double I_in() const { return FI_in; }
    double I_out() const { return FI_out; }
    double w_in() const { return Fw_in; }
    double w_out() const { return Fw_out; }
    double Ta_out() const { return FTa_out; }
    double VAir() const { return FVAir; }

private:
    // Saturated-air enthalpy at T (degC).
    double HSat(double T) const;

    double FT_wb = 0.0;
    double FT_wi = 0.0;
    double FT_wo = 0.0;
    double FLG_max = 0.0;
    double FCDesign = 0.0;
    double FmaDesign = 0.0;
    double FmwDesign = 0.0;
    double FLG_new = 0.0;
    double FI_in = 0.0;
    double FI_out = 0.0;
    double Fw_in = 0.0;
    double Fw_out = 0.0;
    double FTa_out = 0.0;
    double FVAir = 0.0;
};

// An air-cooled coil or dry cooler with adiabatic pads: above TambMin the
// pump wets the pads, which cool the entering air towards its wet bulb,
// the more the slower the air flows.
class TvbkHybridCooler : public TvbkAirCooledCondenser {
public:
    TvbkHybridCooler();
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    double QcCap100(double Tc, TvbkAmb CondAmb) override;

    void SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom, double AWFanNom,
                                  double AWPumpNom, double ASatEff, double ATambMin, double AVairNom);

    // The saturation efficiency an ambient returned by CalcCondenser
    // implies; 0 when Tdry equals Twb.
    double SatEff(const TvbkAmb& CondAmb) const;
    // The saturation efficiency of the last calculation.
    double SatEff() const { return FSatEff; }
    // The heat-capacity flow (W/K) of the air volume flow V of an ambient.
    double AirCapacityRate(const TvbkAmb& Amb, double V) const;

    double SatEffNom() const { return FSatEffNom; }
    void SetSatEffNom(double Value) { FSatEffNom = Value; }
    double TambMin() const { return FTambMin; }
    void SetTambMin(double Value) { FTambMin = Value; }
    double VairNom() const { return FVairNom; }
    void SetVairNom(double Value) { FVairNom = Value; }
    double Vair() const { return FVair; }
    double UA_100_water() const { return FUA_100_water; }
    double TcNom() const { return FTcNom; }
    void SetTcNom(double Value) { FTcNom = Value; }

private:
    // The pads' saturation efficiency at the air-flow fraction Capacity,
    // and the air temperature after them in CondAmb.TAmb.
    void UpdateTamb(double Capacity, TvbkAmb& CondAmb);
    double WetCapacityResidual(double c, double Tc, double Qc, TvbkAmb& Work, bool PumpOn,
                               bool AllowCapAbove100);
    void SolveWetCapacity(double Tc, double Qc, TvbkAmb& CondAmb, bool AllowCapAbove100);
    // The pads saturate the air at every flow.
    bool PadsSaturate() const;

    double FSatEffNom = 0.0;
    double FTambMin = 0.0;
    double FSatEff = 0.0;
    double FVairNom = 0.0;
    double FVair = 0.0;
    double FUA_100_water = 0.0;
    double FTcNom = 0.0;
};

// A condenser cooled by a water loop: heat = UANom x (Tc - TSupply), with
// a circulation pump.
class TvbkWaterCooledCondenser : public TvbkBasicCondenser {
public:
    TvbkWaterCooledCondenser();

    // The base values and DTNom.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // UANom = QNom / DTNom, 0 when DTNom is zero.
    void InitExchanger() override;
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    double QcCap100(double Tc, TvbkAmb CondAmb) override;
    double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) override;

    void SetCondenserDesignValues(double ADTNom, double AQcNom, double AWPumpNom);

    // Condensing minus water supply temperature at QNom.
    double DTNom() const { return FDTNom; }
    void SetDTNom(double Value) { FDTNom = Value; }
    double UANom() const { return FUANom; }
    void SetUANom(double Value) { FUANom = Value; }

private:
    double FDTNom = 0.0;
    double FUANom = 0.0;
};

// The counterflow zone model of the water-heating condenser or gas cooler
// of a heat pump. The water enters at TReturn and leaves at TSupply. The
// refrigerant passes a gas (desuperheating), a two-phase and a liquid
// (subcooling) zone, or in a transcritical cycle three gas-cooler zones
// split at the pinch point and the pseudo-critical temperature. Each
// zone's nominal UA is sized once from the nominal point (StandardCondenser
// gives TcNom, TdiscNom and TliqNom, the pack the refrigerant); in
// operation the model computes no part-load state itself: it offers the UA
// residuals that the heat-pump solvers drive to zero and start values of
// the condensing temperature and the subcooling.
class TAdvancedWaterCooledCondenser : public TvbkAdvancedCondenser {
public:
    TAdvancedWaterCooledCondenser();

    // The base values, DTNom and DToutNom.
    void Assign(const TBaseExternalHeatExchanger& ABaseExchanger) override;
    // The nominal zone UAs from the refrigerant's nominal states. Without a
    // refrigerant, with a property that is not defined or on a
    // floating-point failure the UAs are 0 and the model stays
    // uninitialised (the next residual call tries again); nothing raises.
    void InitExchanger() override;
    // Does not initialise; TcNom, TdiscNom, TliqNom and DTsecNom are not stored.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq) override;
    // The ambient unchanged; the solvers use the residuals instead.
    TvbkAmb CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100) override;
    // 0; the solvers use the residuals instead.
    double QcCap100(double Tc, TvbkAmb CondAmb) override;
    // Subcritical: the condensing temperature of the nominal UA at the
    // water flow of the ambient. Transcritical: the pseudo-critical
    // temperature whose pinch meets DTNom (Te gives the compressor inlet).
    double TcGuess(double Qc, const TvbkAmb& CondAmb, double Te) override;
    double DTscGuess(double Tc, double Qc, const TvbkAmb& CondAmb) override;

    // ADTSecNom is the nominal water temperature rise (DTsecNom).
    void SetCondenserDesignValues(double ADTSecNom, double ADTNom, double ADToutNom, double AQcNom,
                                  double AWPumpNom);

    // The relative UA residual of the gas and two-phase zones (subcritical)
    // for the heat Qc at the condensing temperature Tc (degC), the gas
    // entering at Tdisc and condensing from TcDew, the heat QDesup of the
    // gas zone and QSubCool of the liquid zone. Sets DTPP, Capacity (the
    // water-flow fraction) and the pump power.
    double ResUA_2P_G(double Tc, double Qc, const TvbkAmb& CondAmb, double Tdisc, double TcDew, double QSubCool,
                      double QDesup);
    // The relative UA residual of the liquid zone: QSubCool of the liquid
    // from Tc to Tsc at the mass flow mdotRef (kg/s). Sets DTPPout only.
    double ResUA_L(double Tc, double Qc, double QSubCool, double Tsc, double mdotRef, const TvbkAmb& CondAmb);
    // The relative UA residual of the whole gas cooler (transcritical):
    // TcPseudo the pseudo-critical temperature, TgcPP the refrigerant at
    // the pinch point, Tgo the gas leaving; QDesup the heat above TgcPP,
    // QSubCool the heat below TcPseudo. Sets DTPP, Capacity and the pump power.
    double ResUA_Trans(double TcPseudo, double Qc, const TvbkAmb& CondAmb, double Tdisc, double Tgo, double TgcPP,
                       double QSubCool, double QDesup);

    // The UAs the zones need: gas zone, two-phase zone (or the middle
    // gas-cooler zone from TcDew down to Tc) and the gas-cooler zone below
    // the pseudo-critical temperature at the water rate Cw.
    double CalcUA_G(double Qc, const TvbkAmb& Amb, double Tdisc, double TcDew, double QDesup) const;
    double CalcUA_2P(double Tc, double Qc, const TvbkAmb& Amb, double TcDew, double QSubCool, double QDesup) const;
    double CalcUA_TransL(double TcPseudo, double Cw, const TvbkAmb& Amb, double Tgo, double QSubCool) const;

    // Refrigerant minus water temperature at the boundary of the gas zone
    // in the last ResUA_2P_G or ResUA_Trans.
    double DTPP() const { return FDTPP; }
    // Liquid leaving minus water entering in the last ResUA_L.
    double DTPPout() const { return FDTPPout; }
    bool Initialized() const { return FInitialized; }

private:
    // (UAsum + the pinch penalty - N) / N; 1 without a nominal UA.
    static double ScaledResidual(double UAsum, double DTPP, double N);
    // The water-flow fraction of the water rate Cw and its pump power.
    void SetFlowCapacity(double Cw);

    double FDTPP = 0.0;
    double FDTPPout = 0.0;
};

// The condenser of a pack: one model, chosen by the condenser type.
class TvbkCondenser {
public:
    // An air-cooled condenser.
    TvbkCondenser();
    ~TvbkCondenser();
    TvbkCondenser(const TvbkCondenser&) = delete;
    TvbkCondenser& operator=(const TvbkCondenser&) = delete;

    TvbkBasicCondenser& Condenser() { return *FCondenser; }
    const TvbkBasicCondenser& Condenser() const { return *FCondenser; }
    TvbkCondenserType CondenserType() const { return FCondenserType; }
    // A new model of the type with its constructor defaults; nothing when
    // the type is the current one.
    void SetCondenserType(TvbkCondenserType Value);

    // "CondenserType" (missing or outside 0..6: air-cooled), then the
    // model's keys in the same section.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    void Assign(const TvbkCondenser& ACondenser);

    void StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq,
                           bool IsTranscriticalCycle, bool IsDesignedTranscritical);
    TvbkAmb CalcCondenser(double Tc, double Qc, const TvbkAmb& CondAmb, bool AllowCapAbove100);
    double QcCap100(double Tc, const TvbkAmb& CondAmb);
    void FullCapacity();
    void ClearResults();

    double Capacity() const { return FCondenser->Capacity(); }
    double WFan() const { return FCondenser->WFan(); }
    double WPump() const { return FCondenser->WPump(); }
    double WCond() const { return FCondenser->WTot(); }
    double mWater() const { return FCondenser->mWater(); }

private:
    TvbkCondenserType FCondenserType = ctAirCooled;
    std::unique_ptr<TvbkBasicCondenser> FCondenser;
};

// A new model of the type; throws std::invalid_argument for a type
// without a model.
std::unique_ptr<TvbkBasicCondenser> CreateCondenserModel(TvbkCondenserType AType);
