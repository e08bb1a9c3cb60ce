// The evaporating end of a pack as the user configures it, the part that
// refrigeration packs and heat pumps share: the cooling (for heat pumps:
// source) load profile, the superheats and small efficiencies of the cycle
// calculation, the control of the receiver (intermediate) temperature, the
// design of each evaporator type with the selected type, and the design of
// the vapour ejector with the selected ejector type.
//
// Values with units are SI (K, W, Pa) and store their raw entered value: a
// key missing on loading leaves the value unset and its default applies; a
// preset made by a constructor then falls back to the default.
#pragma once

#include "Zav.Base.GenericProfile.h"
#include "Zav.Ejector.Types.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>

class TZavEjector;

// ---- evaporator designs
// ------------------------------------------------------------

// Stores NonStandard as "NonStandardEvap" and QNom as "QeNom" after the
// base keys.
class TvbkBasicEvaporatorDesign : public TBasicExchangerDesign {
public:
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;
};

// An air cooler: DT_0 and Qe_0 are its temperature difference and duty
// with all fans off. Older files hold its fan power as "WFanPumpNom",
// which is read but never written.
class TvbkAirEvaporatorDesign : public TvbkBasicEvaporatorDesign {
public:
    TvbkAirEvaporatorDesign();

    // The base values, then DT_0 and Qe_0 from an air design (EInvalidCast
    // for another class, after the base values).
    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    TvbkTemperatureDiff& DT_0() { return FDT_0; }
    const TvbkTemperatureDiff& DT_0() const { return FDT_0; }
    TvbkHeatFlowRate& Qe_0() { return FQe_0; }
    const TvbkHeatFlowRate& Qe_0() const { return FQe_0; }

private:
    TvbkTemperatureDiff FDT_0;
    TvbkHeatFlowRate FQe_0{0.0};
};

// A brine or water evaporator of a ground or water source. Older files hold
// its pump power as "WFanPumpNom", read but never written.
class TvbkGroundEvaporatorDesign : public TvbkBasicEvaporatorDesign {
public:
    TvbkGroundEvaporatorDesign();
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
};

// The zone-model water evaporator: DTSourceNom is the nominal temperature
// drop of the source fluid, Profile its yearly temperature (subsection
// "_WaterProfile").
class TvbkAdvancedWaterEvaporatorDesign : public TvbkBasicEvaporatorDesign {
public:
    TvbkAdvancedWaterEvaporatorDesign();

    void Assign(const TBasicExchangerDesign& ADesign) override;
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    TvbkTemperatureDiff& DTSourceNom() { return FDTSourceNom; }
    const TvbkTemperatureDiff& DTSourceNom() const { return FDTSourceNom; }
    TvbkGenericProfile& Profile() { return FProfile; }
    const TvbkGenericProfile& Profile() const { return FProfile; }

private:
    TvbkTemperatureDiff FDTSourceNom;
    TvbkGenericProfile FProfile{TProfileKind::pkTemperature};
};

// The evaporator of a cascade heat exchanger.
class TvbkCascadeEvaporatorDesign : public TvbkBasicEvaporatorDesign {
public:
    TvbkCascadeEvaporatorDesign();
};

// The design of the suction side's vapour ejector.
class TZavVapourEjectorDesign : public TBasicEjectorDesign {};

// ---- the common suction side
// ---------------------------------------------------------

class TvbkBasicSuctionSide {
public:
    TvbkBasicSuctionSide();
    virtual ~TvbkBasicSuctionSide();
    TvbkBasicSuctionSide(const TvbkBasicSuctionSide&) = delete;
    TvbkBasicSuctionSide& operator=(const TvbkBasicSuctionSide&) = delete;

    // A new side of the same kind with its construction values.
    virtual std::unique_ptr<TvbkBasicSuctionSide> Create() const;
    // Every field of this part; the derived sides then require a source of
    // their own class (EInvalidCast otherwise, after this part).
    virtual void Assign(const TvbkBasicSuctionSide& ASuctionSide);
    // This part without "EvaporatorType", which each derived side reads
    // with its own default. Without "DTshLiqInj" the liquid-injection
    // superheat is DTshTot - DTshNonUse as just loaded.
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // Sets the evaporator type of the facade, writes the design of that
    // type into its model (a cascade evaporator gets no pump power) and
    // sets its fan and pump speed control to SpeedCtrlEvapFanPump.
    void DesignToEvap(TvbkEvaporator& AEvaporator) const;
    // Sets the ejector type of the facade; a vapour ejector receives the
    // nominal values of VapourEjectorDesign.
    void DesignToEjec(TZavEjector& AEjector) const;

    TvbkGenericProfile& QeProfile() { return FQeProfile; }
    const TvbkGenericProfile& QeProfile() const { return FQeProfile; }
    // Relative size, percent.
    double RelSize = 100.0;
    // Superheat that does no useful cooling (suction line).
    TvbkTemperatureDiff DTshNonUse;
    // Total superheat at the compressor inlet.
    TvbkTemperatureDiff DTshTot;
    // Stored only.
    TvbkTemperatureDiff DTshNonUsePc;
    // Total superheat of vapour-injection operation; stored only.
    TvbkTemperatureDiff DTshEviTot{0.0};
    // Superheat gained in an internal heat exchanger.
    TvbkTemperatureDiff DTshIhx{0.0};
    // Suction superheat of systems with liquid injection.
    TvbkTemperatureDiff DTshLiqInj;
    TvbkNoUnit EtaT;
    // Efficiency of the intermediate stage.
    TvbkNoUnit EtaInterm;
    // Efficiency of heat exchange in the suction accumulator.
    TvbkNoUnit EtaSucAccum{0.0};
    // Smallest pressure lift of the ejector.
    TvbkPressureDiff EjectorPmin;
    TvbkTcCtrlMethod TReceiverCtrl = cmCst;
    // Receiver temperature difference to the evaporating temperature.
    TvbkTemperatureDiff DTReceiver;
    // Constant receiver (intermediate saturation) temperature.
    TvbkTemperature TReceiverCst;
    TvbkAirEvaporatorDesign& AirEvaporatorDesign() { return FAirEvaporatorDesign; }
    const TvbkAirEvaporatorDesign& AirEvaporatorDesign() const { return FAirEvaporatorDesign; }
    TvbkGroundEvaporatorDesign& GroundEvaporatorDesign() { return FGroundEvaporatorDesign; }
    const TvbkGroundEvaporatorDesign& GroundEvaporatorDesign() const { return FGroundEvaporatorDesign; }
    TvbkCascadeEvaporatorDesign& CascadeEvaporatorDesign() { return FCascadeEvaporatorDesign; }
    const TvbkCascadeEvaporatorDesign& CascadeEvaporatorDesign() const { return FCascadeEvaporatorDesign; }
    TvbkAdvancedWaterEvaporatorDesign& AdvancedWaterEvaporatorDesign()
    {
        return FAdvancedWaterEvaporatorDesign;
    }
    const TvbkAdvancedWaterEvaporatorDesign& AdvancedWaterEvaporatorDesign() const
    {
        return FAdvancedWaterEvaporatorDesign;
    }
    TvbkEvaporatorType EvaporatorType = etAirEvaporator;
    TZavVapourEjectorDesign& VapourEjectorDesign() { return FVapourEjectorDesign; }
    const TZavVapourEjectorDesign& VapourEjectorDesign() const { return FVapourEjectorDesign; }
    TZavEjectorType EjectorType = VapourEjector;
    // Evaporator fans and pump are speed controlled.
    bool SpeedCtrlEvapFanPump;

private:
    TvbkGenericProfile FQeProfile{TProfileKind::pkCoolingCapacity};
    TvbkAirEvaporatorDesign FAirEvaporatorDesign;
    TvbkGroundEvaporatorDesign FGroundEvaporatorDesign;
    TvbkCascadeEvaporatorDesign FCascadeEvaporatorDesign;
    TvbkAdvancedWaterEvaporatorDesign FAdvancedWaterEvaporatorDesign;
    TZavVapourEjectorDesign FVapourEjectorDesign;
};

// The evaporating-temperature profiles of the suction sides: one day of
// hourly absolute temperatures, constant, with the ambient dependence of
// the cooling-load profile and the given dimensioning value.
void SetupSuctionTemperatureProfile(TvbkGenericProfile& AProfile, double DimValueSI);
