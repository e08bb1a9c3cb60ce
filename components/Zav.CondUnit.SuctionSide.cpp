/*
 * Sets up, copies and stores the suction-side settings of a low- or medium-temperature pack. The
 * stage given to the constructor selects the default supply temperature and the
 * evaporating-temperature profile, and Create passes the same stage on to a new object. Copying,
 * loading and saving each handle the base part first and then the fields added here, with the
 * profile and the evaporator design in ini subsections of their own.
 */
#include "Zav.CondUnit.SuctionSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

namespace {

// The compressor standard values of the evaporating temperatures at which
// low- and medium-temperature packs are dimensioned.
constexpr int StdDimTeLowStageIndex = 17;
// Both indexes are positions in the table behind GetStandardDimValue and must follow it if its
// order changes.
constexpr int StdDimTeMediumStageIndex = 18;

}  // namespace

// The standard values are read during construction, so they must be set up before a suction side
// is created.
TvbkSuctionSide::TvbkSuctionSide(bool IsLowStage)
    : DTCascade(StdValues().StdDTCascadeSI),
      TSupply(IsLowStage ? StdValues().StdEvapSupplyTempLTSI : StdValues().StdEvapSupplyTempSI),
      FIsLowStage(IsLowStage)
{
    const TvbkStdValues& s = StdValues();
    DTshNonUse.SetSIValue(s.StdDTshNonUseSI);
    // Starts from the same standard value as DTshNonUse, but is a separate setting from then on.
    DTshNonUsePc.SetSIValue(s.StdDTshNonUseSI);
    DTshTot.SetSIValue(s.StdDTshTotSI);
    SpeedCtrlEvapFanPump = false;
    EvaporatorType = etAirEvaporator;
    SetupSuctionTemperatureProfile(
        FTeProfile, GetStandardDimValue(IsLowStage ? StdDimTeLowStageIndex : StdDimTeMediumStageIndex));
}

// Gives a new object with the defaults of this stage, not a copy of the current settings; Assign
// transfers those. The caller owns the result.
std::unique_ptr<TvbkBasicSuctionSide> TvbkSuctionSide::Create() const
{
    return std::make_unique<TvbkSuctionSide>(FIsLowStage);
}

// The stage flag is not assigned here, so the target keeps the stage it was built with even when
// the source has the other one. TSupply is copied and replaces the stage default.
void TvbkSuctionSide::Assign(const TvbkBasicSuctionSide& ASuctionSide)
{
    TvbkBasicSuctionSide::Assign(ASuctionSide);
    const auto& source = CastSource<TvbkSuctionSide>(ASuctionSide);
    FTeProfile.Assign(source.FTeProfile);
    DPSuc.Assign(source.DPSuc);
    DpSucV = source.DpSucV;
    RefPumpPower.Assign(source.RefPumpPower);
    CO2PumpPower.Assign(source.CO2PumpPower);
    SecPumpPower.Assign(source.SecPumpPower);
    Circulation = source.Circulation;
    DTCascade.Assign(source.DTCascade);
    Secondary = source.Secondary;
    TeKnown = source.TeKnown;
    TSupply.Assign(source.TSupply);
}

void TvbkSuctionSide::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicSuctionSide::LoadFromIni(AIni, Section);
    FTeProfile.LoadFromIni(AIni, Section + "_TeProfile");
    DPSuc.LoadFromIni(AIni, Section, "DPSuc");
    DpSucV = AIni.ReadBool(Section, "DpSucV", false);
    RefPumpPower.LoadFromIni(AIni, Section, "RefPumpPower");
    CO2PumpPower.LoadFromIni(AIni, Section, "CO2PumpPower");
    SecPumpPower.LoadFromIni(AIni, Section, "SecPumpPower");
    Circulation = ReadOrdinal(AIni, Section, "Circulation", cirForced, cirNatural);
    // TReceiverCst is stored under the key "PItermediate", and the spelling must match SaveToIni.
    // If the key is absent, the load is skipped and the field keeps its present value.
    if (AIni.ValueExists(Section, "PItermediate"))
        TReceiverCst.LoadFromIni(AIni, Section, "PItermediate");
    DTCascade.LoadFromIni(AIni, Section, "DTCascade");
    Secondary = AIni.ReadBool(Section, "Secondary", false);
    // Defaults to true when the key is missing, unlike the other flags read here, which default to
    // false.
    TeKnown = AIni.ReadBool(Section, "TeKnown", true);
    TSupply.LoadFromIni(AIni, Section, "TSupply");
    AirEvaporatorDesign().LoadFromIni(AIni, Section + "_EvapDesign");
    EvaporatorType = ReadOrdinal(AIni, Section, "EvaporatorType", etAirEvaporator, etAdvancedWaterEvaporator);
}

void TvbkSuctionSide::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicSuctionSide::SaveToIni(AIni, Section);
    FTeProfile.SaveToIni(AIni, Section + "_TeProfile");
    DPSuc.SaveToIni(AIni, Section, "DPSuc");
    AIni.WriteBool(Section, "DpSucV", DpSucV);
    RefPumpPower.SaveToIni(AIni, Section, "RefPumpPower");
    CO2PumpPower.SaveToIni(AIni, Section, "CO2PumpPower");
    SecPumpPower.SaveToIni(AIni, Section, "SecPumpPower");
    WriteOrdinal(AIni, Section, "Circulation", Circulation);
    // Written unconditionally, so the ValueExists check in LoadFromIni finds the key in sections
    // saved by this method.
    TReceiverCst.SaveToIni(AIni, Section, "PItermediate");
    DTCascade.SaveToIni(AIni, Section, "DTCascade");
    AIni.WriteBool(Section, "Secondary", Secondary);
    AIni.WriteBool(Section, "TeKnown", TeKnown);
    TSupply.SaveToIni(AIni, Section, "TSupply");
    AirEvaporatorDesign().SaveToIni(AIni, Section + "_EvapDesign");
}
