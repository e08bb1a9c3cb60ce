// The records a user edits for the heat-rejection end of a pack: one
// design per condenser type (the nominal data of that equipment), the
// controls of the condensing temperature of subcritical condensers and of
// transcritical gas coolers, and the base of the refrigeration and
// heat-pump discharge sides with the selected condenser type and its
// control.
//
// The records hold settings only, as values with units in SI (K, W, Pa,
// m³/s); a value with unit stores its raw entered value, so a key missing
// on loading leaves it unset and its default applies. A constructor that
// presets a value enters it explicitly, so the preset is lost when a
// section lacks its key and the value falls back to its default (for
// DTNom: 0 K). Standard dimensioning values are read from the calling
// thread's block at construction.
//
// Each design hands its values to its condenser model (SetDesignValuesOf);
// the discharge sides decide which design and which control apply.
#pragma once

#include "Zav.Base.GenericProfile.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <string>

class TvbkAirCooledCondenser;
class TvbkDryCooler;
class TvbkFreeCooler;
class TvbkEvaporativeCondenser;
class TvbkCoolingTower;
class TvbkWaterCooledCondenser;
class TvbkHybridCooler;
class TAdvancedWaterCooledCondenser;

// ---- designs ---------------------------------------------------------------------

// Stores NonStandard as "NonStandardCond" and QNom as "QcNom" after the
// base keys.
class TvbkBasicCondenserDesign : public TBasicExchangerDesign {
public:
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
};

// An air-cooled condenser or gas cooler: DT_0 and Qc_0 are the temperature
// difference and heat rejection of the coil with all fans off.
class TvbkAirCooledCondenserDesign : public TvbkBasicCondenserDesign {
public:
    TvbkAirCooledCondenserDesign();

    // The base values, then DT_0 and Qc_0; the source must be an
    // air-cooled design (EInvalidCast otherwise, after the base values).
    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // DT_0, Qc_0, DTNom, QNom, WFanNom.
    void SetDesignValuesOf(TvbkAirCooledCondenser& AModel) const;

    TvbkTemperatureDiff& DT_0() { return FDT_0; }
    const TvbkTemperatureDiff& DT_0() const { return FDT_0; }
    TvbkHeatFlowRate& Qc_0() { return FQc_0; }
    const TvbkHeatFlowRate& Qc_0() const { return FQc_0; }

protected:
    // DT_0 and DTNom both DT.
    void PresetDT(double DT);

private:
    TvbkTemperatureDiff FDT_0;
    TvbkHeatFlowRate FQc_0{0.0};
};

class TvbkDryCoolerDesign : public TvbkAirCooledCondenserDesign {
public:
    TvbkDryCoolerDesign();
    // DT_0, Qc_0, DTNom, QNom, WFanNom, WPumpNom.
    void SetDesignValuesOf(TvbkDryCooler& AModel) const;
};

class TvbkFreeCoolerDesign : public TvbkAirCooledCondenserDesign {
public:
    TvbkFreeCoolerDesign();
    // DT_0, Qc_0, DTNom, QNom, WFanNom, WPumpNom.
    void SetDesignValuesOf(TvbkFreeCooler& AModel) const;
};

// An air-cooled coil or dry cooler with adiabatic pads: TempEff is the
// pads' saturation efficiency, TambMin the dry-bulb temperature below which
// they stay dry, VairNom the nominal air volume flow.
class TvbkHybridCoolerDesign : public TvbkAirCooledCondenserDesign {
public:
    TvbkHybridCoolerDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // DT_0, Qc_0, DTNom, QNom, WFanNom, WPumpNom, TempEff, TambMin (degC),
    // VairNom.
    void SetDesignValuesOf(TvbkHybridCooler& AModel) const;

    TvbkNoUnit& TempEff() { return FTempEff; }
    const TvbkNoUnit& TempEff() const { return FTempEff; }
    TvbkTemperature& TambMin() { return FTambMin; }
    const TvbkTemperature& TambMin() const { return FTambMin; }
    TvbkVolumeFlow& VairNom() { return FVairNom; }
    const TvbkVolumeFlow& VairNom() const { return FVairNom; }

private:
    TvbkNoUnit FTempEff;
    TvbkTemperature FTambMin;
    TvbkVolumeFlow FVairNom{0.0};
};

// An evaporative condenser: TcNom is its nominal condensing temperature.
class TvbkEvaporativeCondenserDesign : public TvbkBasicCondenserDesign {
public:
    TvbkEvaporativeCondenserDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // TcNom (degC), DTNom, QNom, WFanNom, WPumpNom.
    void SetDesignValuesOf(TvbkEvaporativeCondenser& AModel) const;

    TvbkTemperature& TcNom() { return FTcNom; }
    const TvbkTemperature& TcNom() const { return FTcNom; }

private:
    TvbkTemperature FTcNom;
};

// A cooling tower: LGNom is the nominal water-to-air mass ratio.
class TvbkCoolingTowerDesign : public TvbkEvaporativeCondenserDesign {
public:
    TvbkCoolingTowerDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // TcNom (degC), DTNom, LGNom, QNom, WFanNom, WPumpNom.
    void SetDesignValuesOf(TvbkCoolingTower& AModel) const;

    TvbkNoUnit& LGNom() { return FLGNom; }
    const TvbkNoUnit& LGNom() const { return FLGNom; }

private:
    TvbkNoUnit FLGNom;
};

// A water-cooled condenser with the yearly temperature profile of its
// cooling water (stored in the subsection "_WaterProfile").
class TvbkWaterCooledCondenserDesign : public TvbkBasicCondenserDesign {
public:
    TvbkWaterCooledCondenserDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // DTNom, QNom, WPumpNom; the profile is not passed.
    void SetDesignValuesOf(TvbkWaterCooledCondenser& AModel) const;

    TvbkGenericProfile& Profile() { return FProfile; }
    const TvbkGenericProfile& Profile() const { return FProfile; }

private:
    TvbkGenericProfile FProfile{TProfileKind::pkTemperature};
};

// The zone-model water condenser or gas cooler of a heat pump: DToutNom is
// the nominal outlet temperature difference, DTsecNom the nominal
// temperature rise of the heated water.
class TAdvancedWaterCooledCondenserDesign : public TvbkBasicCondenserDesign {
public:
    TAdvancedWaterCooledCondenserDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // DTsecNom, DTNom, DToutNom, QNom, WPumpNom.
    void SetDesignValuesOf(TAdvancedWaterCooledCondenser& AModel) const;

    TvbkTemperatureDiff& DToutNom() { return FDToutNom; }
    const TvbkTemperatureDiff& DToutNom() const { return FDToutNom; }
    TvbkTemperatureDiff& DTsecNom() { return FDTsecNom; }
    const TvbkTemperatureDiff& DTsecNom() const { return FDTsecNom; }

private:
    TvbkTemperatureDiff FDToutNom;
    TvbkTemperatureDiff FDTsecNom;
};

// The simple condenser of a heat pump. Its only auxiliary power is the
// pump of the heating water, held in WPumpNom, which the air-cooled model
// takes as its fan power.
class TvbkAirCooledCondenserDesignHP : public TvbkBasicCondenserDesign {
public:
    TvbkAirCooledCondenserDesignHP();

    // DT_0 = DTNom, Qc_0 = 0, DTNom, QNom and WPumpNom as the fan power.
    void SetDesignValuesOf(TvbkAirCooledCondenser& AModel) const;
};

// ---- controls --------------------------------------------------------------------

// The floating condensing temperature Tc = TcTAmbAlpha x TAmb + TcTAmbBeta,
// its lower limit, the subcooling and the speed control of fans and pump.
class TvbkBasicCondenserCtrl {
public:
    // The subcritical defaults.
    TvbkBasicCondenserCtrl();
    virtual ~TvbkBasicCondenserCtrl() = default;
    TvbkBasicCondenserCtrl(const TvbkBasicCondenserCtrl&) = delete;
    TvbkBasicCondenserCtrl& operator=(const TvbkBasicCondenserCtrl&) = delete;

    // The source must be of the receiving class (EInvalidCast otherwise,
    // after the fields of the parent classes).
    virtual void Assign(const TvbkBasicCondenserCtrl& ACtrl);
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    TvbkNoUnit TcTAmbAlpha;
    TvbkTemperatureDiff TcTAmbBeta;
    TvbkTemperature TcMin;
    TvbkTemperatureDiff DTsc;
    bool SpeedCtrlFans;
    bool SpeedCtrlPump;

protected:
    // The given defaults of the four values.
    TvbkBasicCondenserCtrl(double AlphaDefault, double BetaDefault, double TcMinDefault, double DTscDefault);
};

// The control of a subcritical condenser.
class TvbkCondenserCtrl : public TvbkBasicCondenserCtrl {
public:
    TvbkCondenserCtrl();

    void Assign(const TvbkBasicCondenserCtrl& ACtrl) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    TvbkTcCtrlMethod TcCtrl;
    // The condensing temperature of cmCst.
    TvbkTemperature TcConst;
};

// The control of a transcritical gas cooler: the settings of the
// high-pressure control, and how the condensing temperature (subcritical
// operation) and the gas-cooler outlet temperature (transcritical
// operation) are controlled: cmTAmb or cmFanWithComp.
class TvbkGasCoolerCtrl : public TvbkBasicCondenserCtrl {
public:
    TvbkGasCoolerCtrl();

    // Everything but the two pressure limits.
    void Assign(const TvbkBasicCondenserCtrl& ACtrl) override;
    // The pressure limits and PolyParams are not stored.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    TvbkTemperature T_tc_min;
    TvbkTemperature T_sc_max;
    TzavPressureDiffPerTemperatureDiff TC_factor_1;
    TzavPressureDiffPerTemperatureDiff TC_factor_2;
    // Approach of the gas-cooler outlet temperature to the ambient.
    TvbkTemperatureDiff DTgco_trans;
    TvbkPressure PMaxReceiver{0.0};
    TvbkPressure PMaxGasCooler{0.0};
    TTransPolyParams PolyParams{29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017};
    TvbkTcCtrlMethod TcCtrlSc = cmTAmb;
    TvbkTcCtrlMethod TgoCtrlTc = cmFanWithComp;
};

// ---- the base of both discharge sides ------------------------------------------------

// The selected condenser type ("CondenserType") and the control of the
// condensing temperature (subsection "_CondenserCtrl").
class TvbkBaseDischargeSide {
public:
    TvbkBaseDischargeSide();
    virtual ~TvbkBaseDischargeSide() = default;
    TvbkBaseDischargeSide(const TvbkBaseDischargeSide&) = delete;
    TvbkBaseDischargeSide& operator=(const TvbkBaseDischargeSide&) = delete;

    // The condenser type and its control; the derived sides require a
    // source of their own class (EInvalidCast otherwise, after this part).
    virtual void Assign(const TvbkBaseDischargeSide& ADischargeSide);
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    TvbkCondenserType CondenserType() const { return FCondenserType; }
    void SetCondenserType(TvbkCondenserType Value);
    TvbkCondenserCtrl& CondenserCtrl() { return FCondenserCtrl; }
    const TvbkCondenserCtrl& CondenserCtrl() const { return FCondenserCtrl; }

private:
    TvbkCondenserType FCondenserType = ctAirCooled;
    TvbkCondenserCtrl FCondenserCtrl;
};
