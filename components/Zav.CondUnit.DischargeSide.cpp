/*
 * Copies and stores the settings of a pack's heat-rejection end, puts the selected design into a
 * condenser model and works out the condensing temperature of an hour. The discharge side holds
 * the free-cooling and heat-recovery parts by value and passes its copy, load and save calls on to
 * them, each part with its own ini section name. Settings are held in SI units, so temperatures
 * pass through Celsius before they meet ambient values. A model takes on changed settings only
 * when they are pushed into it, by DesignToCond for the condenser and Update for the free cooler,
 * so those calls come before a calculation.
 */
#include "Zav.CondUnit.DischargeSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Condenser.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>

namespace {

// Its negative, -273.15 degC, also serves in GetTc as the mark that heat recovery does not apply.
constexpr double KelvinOffset = 273.15;
// Two temperatures this close count as equal in the heat-recovery rule.
constexpr double HRTemperatureEps = 0.01;

// Settings are kept in kelvin while the ambient data and GetTc work in degC. The default HR_TMax
// of 313.15 K becomes 40.0 here.
double Celsius(const TvbkTemperature& T)
{
    return T.GetSIValue() - KelvinOffset;
}

// Load and save both build the key here, so the names cannot drift apart. Month counts from 1 and
// is not padded: January is "HR_Month_1", December "HR_Month_12".
std::string MonthKey(int Month)
{
    return "HR_Month_" + std::to_string(Month);
}

}  // namespace

// ---- TvbkHeatRecovery ----------------------------------------------------------------

void TvbkHeatRecovery::Assign(const TvbkHeatRecovery& AHeatRecovery)
{
    HeatRecovery = AHeatRecovery.HeatRecovery;
    HeatRecoveryType = AHeatRecovery.HeatRecoveryType;
    HR_TRefrigOut.Assign(AHeatRecovery.HR_TRefrigOut);
    HR_TAmbStart.Assign(AHeatRecovery.HR_TAmbStart);
    HR_PStart.Assign(AHeatRecovery.HR_PStart);
    HR_TStart.Assign(AHeatRecovery.HR_TStart);
    HR_TAmbMax.Assign(AHeatRecovery.HR_TAmbMax);
    HR_PMax.Assign(AHeatRecovery.HR_PMax);
    HR_TMax.Assign(AHeatRecovery.HR_TMax);
    // The accessors take months 1..12 and subtract one to index the 12-element array, so a loop
    // from 0 would reach outside it.
    for (int m = 1; m <= 12; ++m)
        SetHR_Month(m, AHeatRecovery.HR_Month(m));
    HR_PHighConst.Assign(AHeatRecovery.HR_PHighConst);
    HR_THighConst.Assign(AHeatRecovery.HR_THighConst);
}

// The key strings are the stored format: each must stay the same as its partner in SaveToIni, or
// values already saved are no longer found.
void TvbkHeatRecovery::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    HeatRecovery = AIni.ReadBool(Section, "HeatRecovery", false);
    HeatRecoveryType = ReadOrdinal(AIni, Section, "HeatRecoveryType", hrAmbient, hrConstant);
    HR_TRefrigOut.LoadFromIni(AIni, Section, "HR_TRefrigOut");
    HR_TAmbStart.LoadFromIni(AIni, Section, "HR_TAmbStart");
    HR_PStart.LoadFromIni(AIni, Section, "HR_PStart");
    HR_TStart.LoadFromIni(AIni, Section, "HR_TStart");
    HR_TAmbMax.LoadFromIni(AIni, Section, "HR_TAmbMax");
    HR_PMax.LoadFromIni(AIni, Section, "HR_PMax");
    HR_TMax.LoadFromIni(AIni, Section, "HR_TMax");
    HR_PHighConst.LoadFromIni(AIni, Section, "HR_PHighConst");
    HR_THighConst.LoadFromIni(AIni, Section, "HR_THighConst");
    // A section without month keys gives heat recovery in all twelve months; the HeatRecovery
    // flag, which reads as false when missing, still keeps it off.
    for (int m = 1; m <= 12; ++m)
        SetHR_Month(m, AIni.ReadBool(Section, MonthKey(m), true));
}

void TvbkHeatRecovery::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteBool(Section, "HeatRecovery", HeatRecovery);
    WriteOrdinal(AIni, Section, "HeatRecoveryType", HeatRecoveryType);
    HR_TRefrigOut.SaveToIni(AIni, Section, "HR_TRefrigOut");
    HR_TAmbStart.SaveToIni(AIni, Section, "HR_TAmbStart");
    HR_PStart.SaveToIni(AIni, Section, "HR_PStart");
    HR_TStart.SaveToIni(AIni, Section, "HR_TStart");
    HR_TAmbMax.SaveToIni(AIni, Section, "HR_TAmbMax");
    HR_PMax.SaveToIni(AIni, Section, "HR_PMax");
    HR_TMax.SaveToIni(AIni, Section, "HR_TMax");
    HR_PHighConst.SaveToIni(AIni, Section, "HR_PHighConst");
    HR_THighConst.SaveToIni(AIni, Section, "HR_THighConst");
    for (int m = 1; m <= 12; ++m)
        AIni.WriteBool(Section, MonthKey(m), HR_Month(m));
}

// ---- TvbkFreeCooling -------------------------------------------------------------------

TvbkFreeCooling::TvbkFreeCooling()
    : FreeCoolOn(StdValues().StdFreeCoolOnSI),
      FreeCoolOnCont(StdValues().StdFreeCoolOnContSI),
      FreeCool100Cont(StdValues().StdFreeCool100ContSI),
      TSupply(StdValues().StdEvapSupplyTempSI),
      FFreeCooler(std::make_unique<TvbkFreeCooler>())
{
}

// Defined here because the header only forward-declares TvbkFreeCooler, and the unique_ptr needs
// the complete type to delete it.
TvbkFreeCooling::~TvbkFreeCooling() = default;

// The free-cooler model of this object is left as it was, so Update has to follow before
// PowerConsumptionSI reflects the copied design and flags.
void TvbkFreeCooling::Assign(const TvbkFreeCooling& AFreeCooling)
{
    FreeCooling = AFreeCooling.FreeCooling;
    FreeCoolType = AFreeCooling.FreeCoolType;
    FreeCoolOn.Assign(AFreeCooling.FreeCoolOn);
    FreeCoolOnCont.Assign(AFreeCooling.FreeCoolOnCont);
    FreeCool100Cont.Assign(AFreeCooling.FreeCool100Cont);
    // Stored settings like the others: a copy of a system without them
    // would calculate free cooling differently.
    TSupply.Assign(AFreeCooling.TSupply);
    SpeedCtrlFans = AFreeCooling.SpeedCtrlFans;
    SpeedCtrlPump = AFreeCooling.SpeedCtrlPump;
    FFreeCoolerDesign.Assign(AFreeCooling.FFreeCoolerDesign);
}

// The on/off flag is stored as "FreeCool", not under its field name. The design and the model have
// subsections of their own: called with "Pack_FreeCool", they are read from
// "Pack_FreeCool_FreeCoolDesign" and "Pack_FreeCool_FreeCooler".
void TvbkFreeCooling::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FreeCooling = AIni.ReadBool(Section, "FreeCool", false);
    FreeCoolType = ReadOrdinal(AIni, Section, "FreeCoolType", fcOnOff, fcContinuous);
    FreeCoolOn.LoadFromIni(AIni, Section, "FreeCoolOn");
    FreeCoolOnCont.LoadFromIni(AIni, Section, "FreeCoolOnCont");
    FreeCool100Cont.LoadFromIni(AIni, Section, "FreeCool100Cont");
    TSupply.LoadFromIni(AIni, Section, "TSupply");
    SpeedCtrlFans = AIni.ReadBool(Section, "SpeedCtrlFans", false);
    SpeedCtrlPump = AIni.ReadBool(Section, "SpeedCtrlPump", false);
    FFreeCoolerDesign.LoadFromIni(AIni, Section + "_FreeCoolDesign");
    FFreeCooler->Load(AIni, Section + "_FreeCooler");
}

void TvbkFreeCooling::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteBool(Section, "FreeCool", FreeCooling);
    WriteOrdinal(AIni, Section, "FreeCoolType", FreeCoolType);
    FreeCoolOn.SaveToIni(AIni, Section, "FreeCoolOn");
    FreeCoolOnCont.SaveToIni(AIni, Section, "FreeCoolOnCont");
    FreeCool100Cont.SaveToIni(AIni, Section, "FreeCool100Cont");
    TSupply.SaveToIni(AIni, Section, "TSupply");
    AIni.WriteBool(Section, "SpeedCtrlFans", SpeedCtrlFans);
    AIni.WriteBool(Section, "SpeedCtrlPump", SpeedCtrlPump);
    FFreeCoolerDesign.SaveToIni(AIni, Section + "_FreeCoolDesign");
    FFreeCooler->Save(AIni, Section + "_FreeCooler");
}

// Data goes one way, from the settings to the model. A later change to the design or to
// SpeedCtrlFans or SpeedCtrlPump does not reach the model until this runs again.
void TvbkFreeCooling::Update()
{
    FFreeCoolerDesign.SetDesignValuesOf(*FFreeCooler);
    FFreeCooler->SetSpeedControlledFan(SpeedCtrlFans);
    FFreeCooler->SetSpeedControlledPump(SpeedCtrlPump);
}

// Runs the free-cooler model with TSupply converted to degC, then adds its fan and pump power. The
// two powers are read after CalcCondenser because they belong to the operating point it has just
// calculated. Update is not called from here, so the model must already hold the current design.
double TvbkFreeCooling::PowerConsumptionSI(double QFree, const TvbkAmb& CondAmb)
{
    FFreeCooler->CalcCondenser(Celsius(TSupply), QFree, CondAmb, true);
    return FFreeCooler->WFan() + FFreeCooler->WPump();
}

// ---- TvbkDischargeSide -----------------------------------------------------------------

TvbkDischargeSide::TvbkDischargeSide() = default;
TvbkDischargeSide::~TvbkDischargeSide() = default;

void TvbkDischargeSide::Assign(const TvbkBaseDischargeSide& ADischargeSide)
{
    TvbkBaseDischargeSide::Assign(ADischargeSide);
    const auto& source = CastSource<TvbkDischargeSide>(ADischargeSide);
    FAirCooledCondenserDesign.Assign(source.FAirCooledCondenserDesign);
    FDryCoolerDesign.Assign(source.FDryCoolerDesign);
    FEvaporativeCondenserDesign.Assign(source.FEvaporativeCondenserDesign);
    FCoolingTowerDesign.Assign(source.FCoolingTowerDesign);
    // Copied whatever the condenser type is, unlike the ini methods, which handle this design only
    // for ctWaterCooled.
    FWaterCooledCondenserDesign.Assign(source.FWaterCooledCondenserDesign);
    FHybridCoolerDesign.Assign(source.FHybridCoolerDesign);
    FGasCoolerCtrl.Assign(source.FGasCoolerCtrl);
    FFreeCooling.Assign(source.FFreeCooling);
    FHeatRecovery.Assign(source.FHeatRecovery);
    TcHeating.Assign(source.TcHeating);
    UseQcForHeating = source.UseQcForHeating;
}

void TvbkDischargeSide::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // The base part comes first because the CondenserType() test further down depends on
    // base-class state.
    TvbkBaseDischargeSide::LoadFromIni(AIni, Section);
    FAirCooledCondenserDesign.LoadFromIni(AIni, Section + "_AirCooledCondenserDesign");
    FDryCoolerDesign.LoadFromIni(AIni, Section + "_DryCoolerDesign");
    FEvaporativeCondenserDesign.LoadFromIni(AIni, Section + "_EvaporativeCondenserDesign");
    FCoolingTowerDesign.LoadFromIni(AIni, Section + "_CoolingTowerDesign");
    // For other condenser types the section is not read and the design in memory stays as it is.
    // SaveToIni uses the same condition.
    if (CondenserType() == ctWaterCooled)
        FWaterCooledCondenserDesign.LoadFromIni(AIni, Section + "_WaterCooledCondenserDesign");
    FHybridCoolerDesign.LoadFromIni(AIni, Section + "_HybridCoolerDesign");
    FGasCoolerCtrl.LoadFromIni(AIni, Section + "_GasCoolerCtrl");
    FFreeCooling.LoadFromIni(AIni, Section + "_FreeCool");
    FHeatRecovery.LoadFromIni(AIni, Section + "_HeatRecovery");
    TcHeating.LoadFromIni(AIni, Section, "TcHeating");
    UseQcForHeating = AIni.ReadBool(Section, "UseQcForHeating", false);
}

void TvbkDischargeSide::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBaseDischargeSide::SaveToIni(AIni, Section);
    FAirCooledCondenserDesign.SaveToIni(AIni, Section + "_AirCooledCondenserDesign");
    FDryCoolerDesign.SaveToIni(AIni, Section + "_DryCoolerDesign");
    FEvaporativeCondenserDesign.SaveToIni(AIni, Section + "_EvaporativeCondenserDesign");
    FCoolingTowerDesign.SaveToIni(AIni, Section + "_CoolingTowerDesign");
    if (CondenserType() == ctWaterCooled)
        FWaterCooledCondenserDesign.SaveToIni(AIni, Section + "_WaterCooledCondenserDesign");
    FHybridCoolerDesign.SaveToIni(AIni, Section + "_HybridCoolerDesign");
    FGasCoolerCtrl.SaveToIni(AIni, Section + "_GasCoolerCtrl");
    FFreeCooling.SaveToIni(AIni, Section + "_FreeCool");
    FHeatRecovery.SaveToIni(AIni, Section + "_HeatRecovery");
    TcHeating.SaveToIni(AIni, Section, "TcHeating");
    AIni.WriteBool(Section, "UseQcForHeating", UseQcForHeating);
}

// Only the condenser passed in is changed. The type is set first, then the model is fetched, then
// the design and the speed flags are written into it.
void TvbkDischargeSide::DesignToCond(TvbkCondenser& ACondenser, bool TransCrit) const
{
    ACondenser.SetCondenserType(CondenserType());
    // Fetched after SetCondenserType so that the model belongs to the selected type; the casts in
    // the switch rely on that match.
    TvbkBasicCondenser& model = ACondenser.Condenser();
    switch (CondenserType()) {
        case ctAirCooled:
            FAirCooledCondenserDesign.SetDesignValuesOf(CastModel<TvbkAirCooledCondenser>(model));
            break;
        case ctDryCooler:
            FDryCoolerDesign.SetDesignValuesOf(CastModel<TvbkDryCooler>(model));
            break;
        case ctEvaporative:
            FEvaporativeCondenserDesign.SetDesignValuesOf(CastModel<TvbkEvaporativeCondenser>(model));
            break;
        case ctCoolingTower:
            FCoolingTowerDesign.SetDesignValuesOf(CastModel<TvbkCoolingTower>(model));
            break;
        case ctWaterCooled:
            FWaterCooledCondenserDesign.SetDesignValuesOf(CastModel<TvbkWaterCooledCondenser>(model));
            break;
        case ctHybridCooler:
            FHybridCoolerDesign.SetDesignValuesOf(CastModel<TvbkHybridCooler>(model));
            break;
        // No design is written for this type, but it still receives the speed-control flags at the
        // end of the method.
        case ctWaterCooledAdvanced:
            break;
    }
    // The fan flag is cleared explicitly, so the model does not keep an earlier setting. The early
    // return also means TransCrit has no influence on this type.
    if (CondenserType() == ctWaterCooled) {
        model.SetSpeedControlledFan(false);
        model.SetSpeedControlledPump(CondenserCtrl().SpeedCtrlPump);
        return;
    }
    // The cast gives both branches the common base type, which the conditional operator needs for
    // two different control classes. The result is a reference to the stored control, not a copy.
    const TvbkBasicCondenserCtrl& ctrl =
        TransCrit ? static_cast<const TvbkBasicCondenserCtrl&>(FGasCoolerCtrl) : CondenserCtrl();
    model.SetSpeedControlledFan(ctrl.SpeedCtrlFans);
    model.SetSpeedControlledPump(ctrl.SpeedCtrlPump);
}

// Works in three steps: a base Tc from the control mode, then the lower limits, then the raise for
// heat recovery. The low-temperature pack of a two-stage system leaves after the first step.
void TvbkDischargeSide::GetTc(const TvbkAmb& CondAmb, double TcCst, double TcMin, bool LTInTwoStage,
                              bool HRActive, bool ForceSubcooling, double& Tc, double& DTsc,
                              double& TEndHR) const
{
    const TvbkCondenserCtrl& ctrl = CondenserCtrl();
    const TvbkHeatRecovery& hr = FHeatRecovery;
    // Set before any return, so each early exit reports that heat recovery does not apply.
    TEndHR = -KelvinOffset;

    switch (ctrl.TcCtrl) {
        case cmCst:
            Tc = TcCst;
            break;
        // These three modes share one rule, 10 K above ambient: 20 degC outside gives a Tc of 30
        // degC.
        case cmProfile:
        case cmFanAllTime:
        case cmFanWithComp:
            Tc = CondAmb.TAmb + 10.0;
            break;
        case cmTAmb:
            Tc = ctrl.TcTAmbAlpha.GetSIValue() * CondAmb.TAmb + ctrl.TcTAmbBeta.GetSIValue();
            break;
        // Tc is not written here, so the caller must have set it. The limits and the heat-recovery
        // raise below still act on that value.
        case cmOptIntermP:
        case cmOptIntermT:
            break;
    }

    DTsc = 0.0;
    if (ForceSubcooling || !LTInTwoStage)
        DTsc = ctrl.DTsc.GetSIValue();

    // Only the constant type gives this pack an outlet temperature; with the ambient type TEndHR
    // keeps -273.15.
    if (LTInTwoStage) {
        if (HRActive && hr.HeatRecovery && hr.HeatRecoveryType == hrConstant)
            TEndHR = Celsius(hr.HR_TRefrigOut);
        return;
    }

    Tc = std::max(Tc, TcMin);
    // Keeps condensation just above the ambient. With TAmb 30, TcMin 20 and a control value of 25
    // degC, Tc becomes 30.01.
    Tc = std::max(Tc, CondAmb.TAmb + 0.01);
    // Taken after the limits, so that only the raise by heat recovery is added to the subcooling
    // at the end.
    const double Tc0 = Tc;

    if (!(HRActive && hr.HeatRecovery))
        return;

    if (hr.HeatRecoveryType == hrConstant) {
        // Heat recovery can raise Tc but never lower it; the maximum in each branch below keeps
        // the same rule.
        Tc = std::max(Tc, Celsius(hr.HR_THighConst));
    } else {
        const double TAmbStart = Celsius(hr.HR_TAmbStart);
        const double TAmbMax = Celsius(hr.HR_TAmbMax);
        const double TMax = Celsius(hr.HR_TMax);
        // Too warm for heat recovery: Tc, DTsc and TEndHR stay as they are. A dry bulb within 0.01
        // K of the start temperature still counts as started.
        if (CompareValue(CondAmb.Tdry, TAmbStart, HRTemperatureEps) > 0)
            return;
        if (CompareValue(CondAmb.Tdry, TAmbMax, HRTemperatureEps) > 0) {
            const double span = TAmbStart - TAmbMax;
            // Guards the division for the slope; without a range to interpolate over, the maximum
            // applies.
            if (IsZero(span)) {
                Tc = std::max(Tc, TMax);
            } else {
                const double slope = (Celsius(hr.HR_TStart) - TMax) / span;
                // Straight line from HR_TStart at HR_TAmbStart up to HR_TMax at HR_TAmbMax. With
                // the defaults (22 degC at 12, 40 degC at -5) the slope is -18/17, so an ambient
                // of 3.5 degC gives 40 - 9 = 31 degC.
                Tc = std::max(Tc, TMax + slope * (CondAmb.TAmb - TAmbMax));
            }
        } else {
            Tc = std::max(Tc, TMax);
        }
    }
    // The raise is added to the subcooling, so Tc - DTsc stays the same. If Tc goes from 20 to 31
    // with 2 K of subcooling, DTsc becomes 13 and the difference is 18 degC before and after.
    DTsc += Tc - Tc0;
    // Reported whenever heat recovery applies, even if Tc was already high enough and was not
    // raised.
    TEndHR = Celsius(hr.HR_TRefrigOut);
}
