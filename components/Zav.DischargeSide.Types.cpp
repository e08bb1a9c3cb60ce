/*
 * Implements the settings records for a pack's condensers, gas coolers and their control:
 * presetting standard values, copying, storing, and handing plain numbers to the condenser models.
 * In a derived class, Assign, LoadFromIni and SaveToIni run the parent's version first and then
 * treat the fields that class adds, so a record is handled from the base down. Loading and saving
 * use the same key names, which must change together. SetDesignValuesOf stands outside this chain:
 * it is not virtual, and each version passes the argument list of one model type.
 */
#include "Zav.DischargeSide.Types.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Condenser.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

namespace {

// 0 degC in kelvin. It applies to absolute temperatures only; a temperature difference has the
// same number in K and degC and must not be shifted.
constexpr double KelvinOffset = 273.15;

// For the few model arguments that are taken in degC although the record holds kelvin: a stored
// 293.15 K is passed as 20.0.
double Celsius(const TvbkTemperature& T)
{
    return T.GetSIValue() - KelvinOffset;
}

}  // namespace

// ---- TvbkBasicCondenserDesign ------------------------------------------------------

void TvbkBasicCondenserDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TBasicExchangerDesign::LoadFromIni(AIni, Section);
    // A section without this key reads as false, so a true set earlier in the record does not
    // survive loading.
    NonStandard = AIni.ReadBool(Section, "NonStandardCond", false);
    // The key is "QcNom" although the value is QNom; SaveToIni must keep the same spelling or
    // stored heat flows are no longer found.
    QNom().LoadFromIni(AIni, Section, "QcNom");
}

void TvbkBasicCondenserDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TBasicExchangerDesign::SaveToIni(AIni, Section);
    AIni.WriteBool(Section, "NonStandardCond", NonStandard);
    QNom().SaveToIni(AIni, Section, "QcNom");
}

// ---- TvbkAirCooledCondenserDesign and the dry and free coolers ------------------------

TvbkAirCooledCondenserDesign::TvbkAirCooledCondenserDesign() : FDT_0(StdValues().StdCondDTACSI)
{
    // The two differences start with the same number but not in the same way: FDT_0 has it as the
    // default from the initializer, DTNom only as an entered value. After loading a section that
    // lacks both keys, DT_0 is therefore still the standard value while DTNom is not.
    DTNom().SetSIValue(StdValues().StdCondDTACSI);
}

// Enters DT over what the parent constructor left, so the last call in a chain of constructors
// decides. The default FDT_0 was built with stays the air-cooled standard, and that is what a
// derived cooler gets for DT_0 when its section has no such key.
void TvbkAirCooledCondenserDesign::PresetDT(double DT)
{
    FDT_0.SetSIValue(DT);
    DTNom().SetSIValue(DT);
}

void TvbkAirCooledCondenserDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicCondenserDesign::Assign(ADesign);
    const auto& source = CastSource<TvbkAirCooledCondenserDesign>(ADesign);
    FDT_0.Assign(source.FDT_0);
    FQc_0.Assign(source.FQc_0);
}

void TvbkAirCooledCondenserDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserDesign::LoadFromIni(AIni, Section);
    FDT_0.LoadFromIni(AIni, Section, "DT_0");
    FQc_0.LoadFromIni(AIni, Section, "Qc_0");
}

void TvbkAirCooledCondenserDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserDesign::SaveToIni(AIni, Section);
    FDT_0.SaveToIni(AIni, Section, "DT_0");
    FQc_0.SaveToIni(AIni, Section, "Qc_0");
}

void TvbkAirCooledCondenserDesign::SetDesignValuesOf(TvbkAirCooledCondenser& AModel) const
{
    // The values lose their units here and become plain SI numbers, so the compiler cannot notice
    // two swapped arguments. DT_0 and DTNom are both in kelvin and easily confused: DT_0 is first,
    // DTNom third.
    AModel.SetCondenserDesignValues(FDT_0.GetSIValue(), FQc_0.GetSIValue(), DTNom().GetSIValue(),
                                    QNom().GetSIValue(), WFanNom().GetSIValue());
}

TvbkDryCoolerDesign::TvbkDryCoolerDesign()
{
    // The air-cooled constructor has already run and entered its own standard difference; this
    // replaces it in both DT_0 and DTNom.
    PresetDT(StdValues().StdCondDTDCSI);
}

// Hides the parent's method of the same name. The static type of the design decides which one is
// called, so a reference to the air-cooled parent finds only the version without the pump power.
void TvbkDryCoolerDesign::SetDesignValuesOf(TvbkDryCooler& AModel) const
{
    AModel.SetCondenserDesignValues(DT_0().GetSIValue(), Qc_0().GetSIValue(), DTNom().GetSIValue(),
                                    QNom().GetSIValue(), WFanNom().GetSIValue(), WPumpNom().GetSIValue());
}

TvbkFreeCoolerDesign::TvbkFreeCoolerDesign()
{
    PresetDT(StdValues().StdFreeCoolDTDCSI);
}

void TvbkFreeCoolerDesign::SetDesignValuesOf(TvbkFreeCooler& AModel) const
{
    AModel.SetCondenserDesignValues(DT_0().GetSIValue(), Qc_0().GetSIValue(), DTNom().GetSIValue(),
                                    QNom().GetSIValue(), WFanNom().GetSIValue(), WPumpNom().GetSIValue());
}

// ---- TvbkHybridCoolerDesign --------------------------------------------------------------

TvbkHybridCoolerDesign::TvbkHybridCoolerDesign()
    : FTempEff(StdValues().StdCondTempEffHC), FTambMin(StdValues().StdCondTambMinHCSI)
{
    // Replaces the difference entered by the air-cooled constructor. TempEff and TambMin take
    // their standards as defaults in the initializer list instead, so they return to these when a
    // section lacks their keys.
    PresetDT(StdValues().StdCondDTHCSI);
}

void TvbkHybridCoolerDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkAirCooledCondenserDesign::Assign(ADesign);
    const auto& source = CastSource<TvbkHybridCoolerDesign>(ADesign);
    FTempEff.Assign(source.FTempEff);
    FTambMin.Assign(source.FTambMin);
    FVairNom.Assign(source.FVairNom);
}

void TvbkHybridCoolerDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkAirCooledCondenserDesign::LoadFromIni(AIni, Section);
    FTempEff.LoadFromIni(AIni, Section, "TempEff");
    FTambMin.LoadFromIni(AIni, Section, "TambMin");
    // The default of this flow is 0.0, so a section without "VairNom" yields 0 m³/s rather than a
    // standard flow.
    FVairNom.LoadFromIni(AIni, Section, "VairNom");
}

void TvbkHybridCoolerDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkAirCooledCondenserDesign::SaveToIni(AIni, Section);
    FTempEff.SaveToIni(AIni, Section, "TempEff");
    FTambMin.SaveToIni(AIni, Section, "TambMin");
    FVairNom.SaveToIni(AIni, Section, "VairNom");
}

void TvbkHybridCoolerDesign::SetDesignValuesOf(TvbkHybridCooler& AModel) const
{
    // Of the nine arguments only TambMin is converted: a limit of 275.15 K arrives as 2.0. The
    // order must follow the model's parameter list, since all of them are bare numbers.
    AModel.SetCondenserDesignValues(DT_0().GetSIValue(), Qc_0().GetSIValue(), DTNom().GetSIValue(),
                                    QNom().GetSIValue(), WFanNom().GetSIValue(), WPumpNom().GetSIValue(),
                                    FTempEff.GetSIValue(), Celsius(FTambMin), FVairNom.GetSIValue());
}

// ---- TvbkEvaporativeCondenserDesign and TvbkCoolingTowerDesign ---------------------------

TvbkEvaporativeCondenserDesign::TvbkEvaporativeCondenserDesign() : FTcNom(StdValues().StdCondTcNomECSI)
{
    // Entered as a value, whereas FTcNom receives its standard as a default. Only FTcNom gets its
    // standard back after loading a section without its key.
    DTNom().SetSIValue(StdValues().StdCondDTNomECSI);
}

void TvbkEvaporativeCondenserDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicCondenserDesign::Assign(ADesign);
    FTcNom.Assign(CastSource<TvbkEvaporativeCondenserDesign>(ADesign).FTcNom);
}

void TvbkEvaporativeCondenserDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserDesign::LoadFromIni(AIni, Section);
    FTcNom.LoadFromIni(AIni, Section, "TcNom");
}

void TvbkEvaporativeCondenserDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserDesign::SaveToIni(AIni, Section);
    FTcNom.SaveToIni(AIni, Section, "TcNom");
}

void TvbkEvaporativeCondenserDesign::SetDesignValuesOf(TvbkEvaporativeCondenser& AModel) const
{
    // TcNom is an absolute temperature and is passed in degC, so 308.15 K becomes 35.0. DTNom is a
    // difference and goes through unchanged.
    AModel.SetCondenserDesignValues(Celsius(FTcNom), DTNom().GetSIValue(), QNom().GetSIValue(),
                                    WFanNom().GetSIValue(), WPumpNom().GetSIValue());
}

TvbkCoolingTowerDesign::TvbkCoolingTowerDesign() : FLGNom(StdValues().StdCondLG)
{
    // Both values overwrite what the evaporative constructor set up. TcNom keeps the evaporative
    // standard as its underlying default, which returns if a section has no "TcNom".
    TcNom().SetSIValue(StdValues().StdCondTcNomCTSI);
    DTNom().SetSIValue(StdValues().StdCondDTNomCTSI);
}

void TvbkCoolingTowerDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkEvaporativeCondenserDesign::Assign(ADesign);
    FLGNom.Assign(CastSource<TvbkCoolingTowerDesign>(ADesign).FLGNom);
}

void TvbkCoolingTowerDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkEvaporativeCondenserDesign::LoadFromIni(AIni, Section);
    FLGNom.LoadFromIni(AIni, Section, "LGNom");
}

void TvbkCoolingTowerDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkEvaporativeCondenserDesign::SaveToIni(AIni, Section);
    FLGNom.SaveToIni(AIni, Section, "LGNom");
}

void TvbkCoolingTowerDesign::SetDesignValuesOf(TvbkCoolingTower& AModel) const
{
    // The water-to-air ratio comes third, ahead of QNom, so this list is not the evaporative one
    // with a value appended.
    AModel.SetCondenserDesignValues(Celsius(TcNom()), DTNom().GetSIValue(), FLGNom.GetSIValue(),
                                    QNom().GetSIValue(), WFanNom().GetSIValue(), WPumpNom().GetSIValue());
}

// ---- TvbkWaterCooledCondenserDesign ------------------------------------------------------

TvbkWaterCooledCondenserDesign::TvbkWaterCooledCondenserDesign()
{
    DTNom().SetSIValue(StdValues().StdCondDTWaterSI);
    // Gives a new record a usable water temperature before anything is loaded: 293.15 K, which is
    // 20 degC.
    SetupDailyProfile(FProfile, false, 293.15, TemperatureUnitStr());
}

void TvbkWaterCooledCondenserDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicCondenserDesign::Assign(ADesign);
    FProfile.Assign(CastSource<TvbkWaterCooledCondenserDesign>(ADesign).FProfile);
}

void TvbkWaterCooledCondenserDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserDesign::LoadFromIni(AIni, Section);
    // The profile has a section of its own, so its keys cannot clash with those of the design: for
    // a section "Cond" it is read from "Cond_WaterProfile". Code that renames or copies a stored
    // section must take both.
    FProfile.LoadFromIni(AIni, Section + "_WaterProfile");
}

void TvbkWaterCooledCondenserDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserDesign::SaveToIni(AIni, Section);
    FProfile.SaveToIni(AIni, Section + "_WaterProfile");
}

void TvbkWaterCooledCondenserDesign::SetDesignValuesOf(TvbkWaterCooledCondenser& AModel) const
{
    AModel.SetCondenserDesignValues(DTNom().GetSIValue(), QNom().GetSIValue(), WPumpNom().GetSIValue());
}

// ---- TAdvancedWaterCooledCondenserDesign -------------------------------------------------

TAdvancedWaterCooledCondenserDesign::TAdvancedWaterCooledCondenserDesign()
    : FDToutNom(StdValues().StdCondDTWaterHPSI), FDTsecNom(StdValues().StdCondDTsecWaterHPSI)
{
    // DTNom is entered, while DToutNom and DTsecNom carry their standards as defaults. A section
    // lacking all three keys thus restores the last two but not DTNom.
    DTNom().SetSIValue(StdValues().StdCondDTWaterHPSI);
}

void TAdvancedWaterCooledCondenserDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicCondenserDesign::Assign(ADesign);
    const auto& source = CastSource<TAdvancedWaterCooledCondenserDesign>(ADesign);
    FDToutNom.Assign(source.FDToutNom);
    FDTsecNom.Assign(source.FDTsecNom);
}

void TAdvancedWaterCooledCondenserDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserDesign::LoadFromIni(AIni, Section);
    FDToutNom.LoadFromIni(AIni, Section, "DToutNom");
    FDTsecNom.LoadFromIni(AIni, Section, "DTsecNom");
}

void TAdvancedWaterCooledCondenserDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserDesign::SaveToIni(AIni, Section);
    FDToutNom.SaveToIni(AIni, Section, "DToutNom");
    FDTsecNom.SaveToIni(AIni, Section, "DTsecNom");
}

void TAdvancedWaterCooledCondenserDesign::SetDesignValuesOf(TAdvancedWaterCooledCondenser& AModel) const
{
    // Three temperature differences in kelvin stand side by side, and DTsecNom comes first, unlike
    // the order of the fields.
    AModel.SetCondenserDesignValues(FDTsecNom.GetSIValue(), DTNom().GetSIValue(), FDToutNom.GetSIValue(),
                                    QNom().GetSIValue(), WPumpNom().GetSIValue());
}

// ---- TvbkAirCooledCondenserDesignHP --------------------------------------------------------

TvbkAirCooledCondenserDesignHP::TvbkAirCooledCondenserDesignHP()
{
    // The class adds no fields, so copying and storing are left to the inherited methods.
    DTNom().SetSIValue(StdValues().StdCondDTWaterHPSI);
}

void TvbkAirCooledCondenserDesignHP::SetDesignValuesOf(TvbkAirCooledCondenser& AModel) const
{
    // Read once and passed twice, as first and third argument: a DTNom of 5 K gives 5, 0 and 5.
    const double DT = DTNom().GetSIValue();
    AModel.SetCondenserDesignValues(DT, 0.0, DT, QNom().GetSIValue(), WPumpNom().GetSIValue());
}

// ---- controls ----------------------------------------------------------------------------

TvbkBasicCondenserCtrl::TvbkBasicCondenserCtrl()
    : TvbkBasicCondenserCtrl(StdValues().StdTcTAmbAlphaSub, StdValues().StdDTcTAmbBetaSubSI,
                             StdValues().StdTcMinSubSI, StdValues().StdDTscSubSI)
{
}

// Shared by both kinds of control, which differ only in the four numbers they hand in. These
// become defaults, not entered values, so a missing key restores them. The speed flags start from
// the same standard for either kind.
TvbkBasicCondenserCtrl::TvbkBasicCondenserCtrl(double AlphaDefault, double BetaDefault, double TcMinDefault,
                                               double DTscDefault)
    : TcTAmbAlpha(AlphaDefault),
      TcTAmbBeta(BetaDefault),
      TcMin(TcMinDefault),
      DTsc(DTscDefault),
      SpeedCtrlFans(StdValues().StdSpeedCtrlFans),
      SpeedCtrlPump(StdValues().StdSpeedCtrlPump)
{
}

// Copy construction and assignment are deleted, so fields are copied here. This level needs no
// cast because the parameter already has the right type.
void TvbkBasicCondenserCtrl::Assign(const TvbkBasicCondenserCtrl& ACtrl)
{
    TcTAmbAlpha.Assign(ACtrl.TcTAmbAlpha);
    TcTAmbBeta.Assign(ACtrl.TcTAmbBeta);
    TcMin.Assign(ACtrl.TcMin);
    DTsc.Assign(ACtrl.DTsc);
    SpeedCtrlFans = ACtrl.SpeedCtrlFans;
    SpeedCtrlPump = ACtrl.SpeedCtrlPump;
}

void TvbkBasicCondenserCtrl::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TcTAmbAlpha.LoadFromIni(AIni, Section, "TcTAmbAlpha");
    TcTAmbBeta.LoadFromIni(AIni, Section, "TcTAmbBeta");
    TcMin.LoadFromIni(AIni, Section, "TcMin");
    DTsc.LoadFromIni(AIni, Section, "DTsc");
    // A plain bool has no unset state, so the fallback is supplied at the call. It comes from the
    // standard values at the time of loading, not from those in force when the record was
    // constructed.
    SpeedCtrlFans = AIni.ReadBool(Section, "SpeedCtrlFans", StdValues().StdSpeedCtrlFans);
    SpeedCtrlPump = AIni.ReadBool(Section, "SpeedCtrlPump", StdValues().StdSpeedCtrlPump);
}

void TvbkBasicCondenserCtrl::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TcTAmbAlpha.SaveToIni(AIni, Section, "TcTAmbAlpha");
    TcTAmbBeta.SaveToIni(AIni, Section, "TcTAmbBeta");
    TcMin.SaveToIni(AIni, Section, "TcMin");
    DTsc.SaveToIni(AIni, Section, "DTsc");
    AIni.WriteBool(Section, "SpeedCtrlFans", SpeedCtrlFans);
    AIni.WriteBool(Section, "SpeedCtrlPump", SpeedCtrlPump);
}

TvbkCondenserCtrl::TvbkCondenserCtrl() : TcCtrl(StdValues().StdTcCtrl), TcConst(StdValues().StdTcConstSI) {}

void TvbkCondenserCtrl::Assign(const TvbkBasicCondenserCtrl& ACtrl)
{
    TvbkBasicCondenserCtrl::Assign(ACtrl);
    const auto& source = CastSource<TvbkCondenserCtrl>(ACtrl);
    TcCtrl = source.TcCtrl;
    TcConst.Assign(source.TcConst);
}

void TvbkCondenserCtrl::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserCtrl::LoadFromIni(AIni, Section);
    // The method is stored as an ordinal between these two limits. Reordering the enumerators
    // would change the meaning of sections already stored.
    TcCtrl = ReadOrdinal(AIni, Section, "TcCtrl", cmCst, cmOptIntermT);
    TcConst.LoadFromIni(AIni, Section, "TcConst");
}

void TvbkCondenserCtrl::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserCtrl::SaveToIni(AIni, Section);
    WriteOrdinal(AIni, Section, "TcCtrl", TcCtrl);
    TcConst.SaveToIni(AIni, Section, "TcConst");
}

// Passes the transcritical defaults up, so the inherited fields differ from those of a subcritical
// control although they are stored under the same keys.
TvbkGasCoolerCtrl::TvbkGasCoolerCtrl()
    : TvbkBasicCondenserCtrl(StdValues().StdTcTAmbAlphaTrans, StdValues().StdDTcTAmbBetaTransSI,
                             StdValues().StdTcMinTransSI, StdValues().StdDTscTransSI),
      T_tc_min(StdValues().StdT_tc_minSI),
      T_sc_max(StdValues().StdT_sc_maxSI),
      TC_factor_1(StdValues().StdTC_factor_1),
      TC_factor_2(StdValues().StdTC_factor_2),
      DTgco_trans(StdValues().StdDTgco_transSI)
{
}

// The receiver keeps its own PMaxReceiver and PMaxGasCooler. PolyParams is copied here even though
// it is not stored, so a copy carries it along while a save and load does not.
void TvbkGasCoolerCtrl::Assign(const TvbkBasicCondenserCtrl& ACtrl)
{
    TvbkBasicCondenserCtrl::Assign(ACtrl);
    const auto& source = CastSource<TvbkGasCoolerCtrl>(ACtrl);
    T_tc_min.Assign(source.T_tc_min);
    T_sc_max.Assign(source.T_sc_max);
    TC_factor_1.Assign(source.TC_factor_1);
    TC_factor_2.Assign(source.TC_factor_2);
    DTgco_trans.Assign(source.DTgco_trans);
    TcCtrlSc = source.TcCtrlSc;
    TgoCtrlTc = source.TgoCtrlTc;
    PolyParams = source.PolyParams;
}

// PolyParams and the two pressure limits keep whatever they held before the call, so loading into
// a used record does not reset them.
void TvbkGasCoolerCtrl::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenserCtrl::LoadFromIni(AIni, Section);
    T_tc_min.LoadFromIni(AIni, Section, "T_tc_min");
    T_sc_max.LoadFromIni(AIni, Section, "T_sc_max");
    TC_factor_1.LoadFromIni(AIni, Section, "TC_factor_1");
    TC_factor_2.LoadFromIni(AIni, Section, "TC_factor_2");
    DTgco_trans.LoadFromIni(AIni, Section, "DTgco_trans");
    // The two methods have different lower limits, cmTAmb here and cmFanWithComp below, each equal
    // to the initial value of its member.
    TcCtrlSc = ReadOrdinal(AIni, Section, "TcCtrlSc", cmTAmb, cmOptIntermT);
    TgoCtrlTc = ReadOrdinal(AIni, Section, "TgoCtrlTc", cmFanWithComp, cmOptIntermT);
}

void TvbkGasCoolerCtrl::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenserCtrl::SaveToIni(AIni, Section);
    T_tc_min.SaveToIni(AIni, Section, "T_tc_min");
    T_sc_max.SaveToIni(AIni, Section, "T_sc_max");
    TC_factor_1.SaveToIni(AIni, Section, "TC_factor_1");
    TC_factor_2.SaveToIni(AIni, Section, "TC_factor_2");
    DTgco_trans.SaveToIni(AIni, Section, "DTgco_trans");
    WriteOrdinal(AIni, Section, "TcCtrlSc", TcCtrlSc);
    WriteOrdinal(AIni, Section, "TgoCtrlTc", TgoCtrlTc);
}

// ---- TvbkBaseDischargeSide -------------------------------------------------------------------

TvbkBaseDischargeSide::TvbkBaseDischargeSide() = default;

// Changes the selection only; the settings in FCondenserCtrl stay as they are when another type is
// chosen.
void TvbkBaseDischargeSide::SetCondenserType(TvbkCondenserType Value)
{
    if (Value != FCondenserType)
        FCondenserType = Value;
}

void TvbkBaseDischargeSide::Assign(const TvbkBaseDischargeSide& ADischargeSide)
{
    SetCondenserType(ADischargeSide.FCondenserType);
    // Both sides hold a TvbkCondenserCtrl, so the class check inside this call is met.
    FCondenserCtrl.Assign(ADischargeSide.FCondenserCtrl);
}

void TvbkBaseDischargeSide::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // ctAirCooled and ctWaterCooledAdvanced bound the accepted types; a type added outside them
    // needs a new limit here.
    SetCondenserType(ReadOrdinal(AIni, Section, "CondenserType", ctAirCooled, ctWaterCooledAdvanced));
    // For a section "Side" the control is read from "Side_CondenserCtrl". SaveToIni builds the
    // same name, and the suffix must stay equal in both.
    FCondenserCtrl.LoadFromIni(AIni, Section + "_CondenserCtrl");
}

void TvbkBaseDischargeSide::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    WriteOrdinal(AIni, Section, "CondenserType", FCondenserType);
    FCondenserCtrl.SaveToIni(AIni, Section + "_CondenserCtrl");
}
