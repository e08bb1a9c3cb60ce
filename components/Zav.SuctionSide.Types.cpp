/*
 * Gives the suction side and its evaporator designs their standard values, copies them, moves them
 * to and from an ini file, and hands the selected design to the calculation models. Each class
 * lets its base copy, load or save first and then treats its own fields. One section name fans out
 * on storing: single values lie in the section itself, profiles and designs in sections whose
 * names get a suffix. DesignToEvap and DesignToEjec run one way, from the stored design to the
 * model behind a facade, and select the type before they touch the model.
 */
#include "Zav.SuctionSide.Types.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Ejector.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

// ---- evaporator designs
// ------------------------------------------------------------

void TvbkBasicEvaporatorDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TBasicExchangerDesign::LoadFromIni(AIni, Section);
    // A section without this key makes the design a standard one, whatever the flag held before.
    NonStandard = AIni.ReadBool(Section, "NonStandardEvap", false);
    QNom().LoadFromIni(AIni, Section, "QeNom");
}

void TvbkBasicEvaporatorDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TBasicExchangerDesign::SaveToIni(AIni, Section);
    AIni.WriteBool(Section, "NonStandardEvap", NonStandard);
    QNom().SaveToIni(AIni, Section, "QeNom");
}

TvbkAirEvaporatorDesign::TvbkAirEvaporatorDesign() : FDT_0(StdValues().StdEvapDTACSI)
{
    // DTNom belongs to the base, so it can only be preset here, while FDT_0 gets the same number
    // as its constructor default. The difference matters on loading: a missing key drops a preset,
    // but not a default.
    DTNom().SetSIValue(StdValues().StdEvapDTACSI);
}

void TvbkAirEvaporatorDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicEvaporatorDesign::Assign(ADesign);
    const auto& source = CastSource<TvbkAirEvaporatorDesign>(ADesign);
    FDT_0.Assign(source.FDT_0);
    FQe_0.Assign(source.FQe_0);
}

void TvbkAirEvaporatorDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporatorDesign::LoadFromIni(AIni, Section);
    // Runs after the base load, so a fan power under this key wins over what the base has read.
    // The test for the key is needed because loading a missing key would unset the value and lose
    // the one from the base load.
    if (AIni.ValueExists(Section, "WFanPumpNom"))
        WFanNom().LoadFromIni(AIni, Section, "WFanPumpNom");
    FDT_0.LoadFromIni(AIni, Section, "DT_0");
    FQe_0.LoadFromIni(AIni, Section, "Qe_0");
}

void TvbkAirEvaporatorDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporatorDesign::SaveToIni(AIni, Section);
    FDT_0.SaveToIni(AIni, Section, "DT_0");
    FQe_0.SaveToIni(AIni, Section, "Qe_0");
}

TvbkGroundEvaporatorDesign::TvbkGroundEvaporatorDesign()
{
    // A preset, as for the air design, but with the standard difference for water.
    DTNom().SetSIValue(StdValues().StdEvapDTWaterSI);
}

void TvbkGroundEvaporatorDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporatorDesign::LoadFromIni(AIni, Section);
    // The key is the one the air design uses for its fan power; here it holds a pump power. The
    // two do not collide, since the suction side gives each design a section of its own. As there,
    // the test keeps a missing key from unsetting the loaded value.
    if (AIni.ValueExists(Section, "WFanPumpNom"))
        WPumpNom().LoadFromIni(AIni, Section, "WFanPumpNom");
}

TvbkAdvancedWaterEvaporatorDesign::TvbkAdvancedWaterEvaporatorDesign()
    : FDTSourceNom(StdValues().StdEvapDTWaterSI)
{
    DTNom().SetSIValue(StdValues().StdEvapDTWaterSI);
    // The source temperature starts from one standard value. SetProfileAmbient is not called, so
    // this profile gets none of the ambient settings that SetupSuctionTemperatureProfile makes.
    SetupDailyProfile(FProfile, false, StdValues().StdEvapSupplyTempSI, TemperatureUnitStr());
}

void TvbkAdvancedWaterEvaporatorDesign::Assign(const TBasicExchangerDesign& ADesign)
{
    TvbkBasicEvaporatorDesign::Assign(ADesign);
    // The cast comes after the base copy: a source of another class ends the method here with the
    // base values already taken over and the source drop and profile unchanged.
    const auto& source = CastSource<TvbkAdvancedWaterEvaporatorDesign>(ADesign);
    FDTSourceNom.Assign(source.FDTSourceNom);
    FProfile.Assign(source.FProfile);
}

void TvbkAdvancedWaterEvaporatorDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporatorDesign::LoadFromIni(AIni, Section);
    FDTSourceNom.LoadFromIni(AIni, Section, "DTSourceNom");
    // Suffixes add up. A suction side stored in section "S" passes
    // "S_AdvancedWaterEvaporatorDesign" to this method, so the profile lies in
    // "S_AdvancedWaterEvaporatorDesign_WaterProfile". Loading and saving must build the same name.
    FProfile.LoadFromIni(AIni, Section + "_WaterProfile");
}

void TvbkAdvancedWaterEvaporatorDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporatorDesign::SaveToIni(AIni, Section);
    FDTSourceNom.SaveToIni(AIni, Section, "DTSourceNom");
    FProfile.SaveToIni(AIni, Section + "_WaterProfile");
}

TvbkCascadeEvaporatorDesign::TvbkCascadeEvaporatorDesign()
{
    // The only thing special to this design is the preset; copying and storing are those of the
    // base classes.
    DTNom().SetSIValue(StdValues().StdDTCascadeSI);
}

// ---- TvbkBasicSuctionSide
// ------------------------------------------------------------

void SetupSuctionTemperatureProfile(TvbkGenericProfile& AProfile, double DimValueSI)
{
    const TvbkStdValues& s = StdValues();
    SetupDailyProfile(AProfile, false, DimValueSI, TemperatureUnitStr());
    // The same three ambient values go into the load profile in the suction side's constructor, so
    // temperature and load follow the ambient by the same settings. A change to one call belongs
    // in the other too.
    SetProfileAmbient(AProfile, s.StdTAmbAtDimQeSI, s.StdChangeByTambPctSI, s.StdTambLimitSI);
}

TvbkBasicSuctionSide::TvbkBasicSuctionSide()
    : DTshNonUse(StdValues().StdDTshNonUseSI),
      DTshTot(StdValues().StdDTshTotSI),
      DTshNonUsePc(StdValues().StdDTshNonUseSI),
      DTshLiqInj(StdValues().StdDTshLiquidInjection),
      EtaT(StdValues().StdEtaT),
      EtaInterm(StdValues().StdEtaInterm),
      EjectorPmin(StdValues().StdEjectorPLiftMinSI),
      DTReceiver(StdValues().StdDTReceiverTeSI),
      TReceiverCst(StdValues().StdPIntermediateSI),
      SpeedCtrlEvapFanPump(StdValues().StdSpeedCtrlFans)
{
    // The members above take their defaults from StdValues() when the object is built. Those
    // missing in the list, such as DTshIhx and EtaSucAccum, have their initial values in the class
    // definition.
    const TvbkStdValues& s = StdValues();
    SetupDailyProfile(FQeProfile, true, 100.0, CoolingCapacityUnitStr());
    SetProfileAmbient(FQeProfile, s.StdTAmbAtDimQeSI, s.StdChangeByTambPctSI, s.StdTambLimitSI);
}

TvbkBasicSuctionSide::~TvbkBasicSuctionSide() = default;

std::unique_ptr<TvbkBasicSuctionSide> TvbkBasicSuctionSide::Create() const
{
    // Copy construction is deleted, so a duplicate is made by Create followed by Assign. A derived
    // side has to override this, or it would get a plain base object.
    return std::make_unique<TvbkBasicSuctionSide>();
}

void TvbkBasicSuctionSide::Assign(const TvbkBasicSuctionSide& ASuctionSide)
{
    // The fields are listed by hand here, in LoadFromIni and in SaveToIni; a new field needs a
    // line in all three. Unlike loading, this copy includes EvaporatorType.
    const TvbkBasicSuctionSide& s = ASuctionSide;
    FQeProfile.Assign(s.FQeProfile);
    RelSize = s.RelSize;
    DTshNonUse.Assign(s.DTshNonUse);
    DTshTot.Assign(s.DTshTot);
    DTshNonUsePc.Assign(s.DTshNonUsePc);
    DTshEviTot.Assign(s.DTshEviTot);
    DTshIhx.Assign(s.DTshIhx);
    DTshLiqInj.Assign(s.DTshLiqInj);
    EtaT.Assign(s.EtaT);
    EtaInterm.Assign(s.EtaInterm);
    EtaSucAccum.Assign(s.EtaSucAccum);
    EjectorPmin.Assign(s.EjectorPmin);
    TReceiverCtrl = s.TReceiverCtrl;
    DTReceiver.Assign(s.DTReceiver);
    TReceiverCst.Assign(s.TReceiverCst);
    FAirEvaporatorDesign.Assign(s.FAirEvaporatorDesign);
    FGroundEvaporatorDesign.Assign(s.FGroundEvaporatorDesign);
    FCascadeEvaporatorDesign.Assign(s.FCascadeEvaporatorDesign);
    FAdvancedWaterEvaporatorDesign.Assign(s.FAdvancedWaterEvaporatorDesign);
    EvaporatorType = s.EvaporatorType;
    FVapourEjectorDesign.Assign(s.FVapourEjectorDesign);
    EjectorType = s.EjectorType;
    SpeedCtrlEvapFanPump = s.SpeedCtrlEvapFanPump;
}

void TvbkBasicSuctionSide::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FQeProfile.LoadFromIni(AIni, Section + "_QeProfile");
    // A missing key sets 100 percent and does not keep the current size.
    RelSize = AIni.ReadFloat(Section, "RelSize", 100.0);
    DTshNonUse.LoadFromIni(AIni, Section, "DTshNonUse");
    DTshNonUsePc.LoadFromIni(AIni, Section, "DTshNonUsePc");
    DTshTot.LoadFromIni(AIni, Section, "DTshTot");
    DTshEviTot.LoadFromIni(AIni, Section, "DTshEviTot");
    DTshIhx.LoadFromIni(AIni, Section, "DTshIhx");
    // The fallback needs DTshTot and DTshNonUse, so both must be loaded before this step. With a
    // total of 15 K and 5 K without useful cooling, the liquid-injection superheat becomes 10 K.
    if (AIni.ValueExists(Section, "DTshLiqInj"))
        DTshLiqInj.LoadFromIni(AIni, Section, "DTshLiqInj");
    else
        DTshLiqInj.SetSIValue(DTshTot.GetSIValue() - DTshNonUse.GetSIValue());
    EtaT.LoadFromIni(AIni, Section, "EtaT");
    EtaInterm.LoadFromIni(AIni, Section, "EtaInterm");
    EtaSucAccum.LoadFromIni(AIni, Section, "EtaSucAccum");
    EjectorPmin.LoadFromIni(AIni, Section, "EjectorPmin");
    TReceiverCtrl = ReadOrdinal(AIni, Section, "TReceiverCtrl", TReceiverCtrl, cmOptIntermT);
    DTReceiver.LoadFromIni(AIni, Section, "DTReceiver");
    TReceiverCst.LoadFromIni(AIni, Section, "TReceiverCst");
    FAirEvaporatorDesign.LoadFromIni(AIni, Section + "_AirEvaporatorDesign");
    FGroundEvaporatorDesign.LoadFromIni(AIni, Section + "_GroundEvaporatorDesign");
    FCascadeEvaporatorDesign.LoadFromIni(AIni, Section + "_CascadeEvaporatorDesign");
    FAdvancedWaterEvaporatorDesign.LoadFromIni(AIni, Section + "_AdvancedWaterEvaporatorDesign");
    FVapourEjectorDesign.LoadFromIni(AIni, Section + "_VapourEjectorDesign");
    EjectorType = ReadOrdinal(AIni, Section, "EjectorType", EjectorType, LiquidEjector);
    // Falls back to the standard setting, not to the value the object held before loading.
    SpeedCtrlEvapFanPump = AIni.ReadBool(Section, "SpeedCtrlEvapFanPump", StdValues().StdSpeedCtrlFans);
}

void TvbkBasicSuctionSide::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    FQeProfile.SaveToIni(AIni, Section + "_QeProfile");
    AIni.WriteFloat(Section, "RelSize", RelSize);
    DTshNonUse.SaveToIni(AIni, Section, "DTshNonUse");
    DTshNonUsePc.SaveToIni(AIni, Section, "DTshNonUsePc");
    DTshTot.SaveToIni(AIni, Section, "DTshTot");
    DTshEviTot.SaveToIni(AIni, Section, "DTshEviTot");
    DTshIhx.SaveToIni(AIni, Section, "DTshIhx");
    // Once this key is in the file, the next load takes it as it is and no longer derives it from
    // the other two superheats.
    DTshLiqInj.SaveToIni(AIni, Section, "DTshLiqInj");
    EtaT.SaveToIni(AIni, Section, "EtaT");
    EtaInterm.SaveToIni(AIni, Section, "EtaInterm");
    EtaSucAccum.SaveToIni(AIni, Section, "EtaSucAccum");
    EjectorPmin.SaveToIni(AIni, Section, "EjectorPmin");
    WriteOrdinal(AIni, Section, "TReceiverCtrl", TReceiverCtrl);
    DTReceiver.SaveToIni(AIni, Section, "DTReceiver");
    TReceiverCst.SaveToIni(AIni, Section, "TReceiverCst");
    FAirEvaporatorDesign.SaveToIni(AIni, Section + "_AirEvaporatorDesign");
    FGroundEvaporatorDesign.SaveToIni(AIni, Section + "_GroundEvaporatorDesign");
    FCascadeEvaporatorDesign.SaveToIni(AIni, Section + "_CascadeEvaporatorDesign");
    FAdvancedWaterEvaporatorDesign.SaveToIni(AIni, Section + "_AdvancedWaterEvaporatorDesign");
    // Written here for all sides, although LoadFromIni of this class leaves it alone: a plain base
    // object keeps its current type when it is loaded.
    WriteOrdinal(AIni, Section, "EvaporatorType", EvaporatorType);
    FVapourEjectorDesign.SaveToIni(AIni, Section + "_VapourEjectorDesign");
    WriteOrdinal(AIni, Section, "EjectorType", EjectorType);
    AIni.WriteBool(Section, "SpeedCtrlEvapFanPump", SpeedCtrlEvapFanPump);
}

void TvbkBasicSuctionSide::DesignToEvap(TvbkEvaporator& AEvaporator) const
{
    // The type is set before the model is fetched, because the casts below expect the model class
    // that belongs to the selected type.
    AEvaporator.SetEvaporatorType(EvaporatorType);
    TvbkBasicEvaporator& model = AEvaporator.Evaporator();
    switch (AEvaporator.EvaporatorType()) {
        case etGroundEvaporator: {
            const TvbkGroundEvaporatorDesign& d = FGroundEvaporatorDesign;
            // The values go over as bare SI numbers, told apart only by their position. A swapped
            // pair would still compile, so the order has to be checked against the model's
            // declaration.
            CastModel<TvbkWaterEvaporator>(model).SetEvaporatorDesignValues(
                d.DTNom().GetSIValue(), d.QNom().GetSIValue(), d.WPumpNom().GetSIValue());
            break;
        }
        case etAirEvaporator: {
            const TvbkAirEvaporatorDesign& d = FAirEvaporatorDesign;
            // Two operating points go over: first difference and duty with the fans off, then the
            // nominal pair, and last the fan power.
            CastModel<TvbkAirEvaporator>(model).SetEvaporatorDesignValues(
                d.DT_0().GetSIValue(), d.Qe_0().GetSIValue(), d.DTNom().GetSIValue(), d.QNom().GetSIValue(),
                d.WFanNom().GetSIValue());
            break;
        }
        case etCascade: {
            const TvbkCascadeEvaporatorDesign& d = FCascadeEvaporatorDesign;
            CastModel<TvbkCascadeEvaporator>(model).SetEvaporatorDesignValues(d.DTNom().GetSIValue(),
                                                                              d.QNom().GetSIValue(), 0.0);
            break;
        }
        case etAdvancedWaterEvaporator: {
            const TvbkAdvancedWaterEvaporatorDesign& d = FAdvancedWaterEvaporatorDesign;
            // The nominal drop of the source fluid stands before the pump power. The yearly source
            // profile is not passed on here; a caller has to fetch it through Profile().
            CastModel<TAdvancedWaterEvaporator>(model).SetEvaporatorDesignValues(
                d.DTNom().GetSIValue(), d.QNom().GetSIValue(), d.DTSourceNom().GetSIValue(),
                d.WPumpNom().GetSIValue());
            break;
        }
    }
    // One flag drives both settings for each evaporator type. A type without a case above would
    // get only these two, with the design values of its model left as they were.
    model.SetSpeedControlledFan(SpeedCtrlEvapFanPump);
    model.SetSpeedControlledPump(SpeedCtrlEvapFanPump);
}

void TvbkBasicSuctionSide::DesignToEjec(TZavEjector& AEjector) const
{
    AEjector.SetEjectorType(EjectorType);
    // Other ejector types take no nominal values from this class, so for them the selected type is
    // all that is handed over.
    if (AEjector.EjectorType() != VapourEjector)
        return;
    const TZavVapourEjectorDesign& d = FVapourEjectorDesign;
    // The cast relies on the type set above, as in DesignToEvap, and the six numbers are likewise
    // told apart only by position.
    CastModel<TZavVapourEjector>(AEjector.Ejector())
        .SetDesignValues(d.TeNom().GetSIValue(), d.DTshNom().GetSIValue(), d.TintNom().GetSIValue(),
                         d.PgcNom().GetSIValue(), d.TgoNom().GetSIValue(), d.EntrainmentNom().GetSIValue());
}
