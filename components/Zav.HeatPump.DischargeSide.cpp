/*
 * Keeps the heat-sink settings of a heat pump and transfers them to the condenser model. The
 * settings start from the standard values, are replaced by Assign or LoadFromIni, and reach the
 * model only when DesignToCondHP is called, so a later change needs another call. Assign,
 * LoadFromIni and SaveToIni each handle the base part first and then the same set of fields; a new
 * field has to be added to all three or it is lost on copying or storing.
 */
#include "Zav.HeatPump.DischargeSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Condenser.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

TvbkDischargeSideHP::TvbkDischargeSideHP()
    : TSupply(StdValues().StdCondSupplyTempHPSI),
      TSupplyDay(StdValues().StdCondSupplyTempHPDaySI),
      TSupplyNight(StdValues().StdCondSupplyTempHPNightSI),
      DTgo(StdValues().StdDTgoHPSI),
      TSupplyWater(StdValues().StdCondSupplyTempWaterHPSI),
      TReturnWater(StdValues().StdCondReturnTempWaterHPSI),
      PgcMin(StdValues().StdPgcMinTransHPSI)
{
    const TvbkStdValues& s = StdValues();
    // The profile's own nominal value and unit are passed back in, so the call sets the daily
    // shape and the relative mode without changing the size of the load.
    SetupDailyProfile(FQcProfile, true, FQcProfile.DimValue().GetSIValue(), FQcProfile.NonRelativeUnit());
    FQcProfile.SetChangeByTambSign(-1);
    SetProfileAmbient(FQcProfile, s.StdTAmbMeanAtDimQcHPSI, s.StdChangeByTambMeanPctHPSI,
                      s.StdTambMeanLimitHPSI);
}

void TvbkDischargeSideHP::Assign(const TvbkBaseDischargeSide& ADischargeSide)
{
    TvbkBaseDischargeSide::Assign(ADischargeSide);
    // The class check follows the base copy, so when it raises EInvalidCast the base part has
    // already been taken over while the fields below keep their old values.
    const auto& source = CastSource<TvbkDischargeSideHP>(ADischargeSide);
    FQcProfile.Assign(source.FQcProfile);
    RelSize = source.RelSize;
    TSupply.Assign(source.TSupply);
    TSupplyDay.Assign(source.TSupplyDay);
    TSupplyNight.Assign(source.TSupplyNight);
    IsDayNight = source.IsDayNight;
    UseDayMeanTamb = source.UseDayMeanTamb;
    DTgo.Assign(source.DTgo);
    TSupplyWater.Assign(source.TSupplyWater);
    TReturnWater.Assign(source.TReturnWater);
    PgcMin.Assign(source.PgcMin);
    FAirCooledCondenserDesignHP.Assign(source.FAirCooledCondenserDesignHP);
    FAdvancedWaterCooledCondenserDesign.Assign(source.FAdvancedWaterCooledCondenserDesign);
}

void TvbkDischargeSideHP::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBaseDischargeSide::LoadFromIni(AIni, Section);
    // Nested records live in sections of their own, named by a suffix: for Section "HP" the
    // profile is in "HP_QcProfile". SaveToIni uses the same suffixes and keys, so a name has to
    // change in both places, and changing it cuts off the values in existing files.
    FQcProfile.LoadFromIni(AIni, Section + "_QcProfile");
    // The defaults of RelSize, UseDayMeanTamb and IsDayNight equal the member initialisers, so a
    // missing key resets the field to its initial state instead of keeping the current value.
    RelSize = AIni.ReadFloat(Section, "RelSize", 100.0);
    UseDayMeanTamb = AIni.ReadBool(Section, "UseDayMeanTamb", true);
    TSupply.LoadFromIni(AIni, Section, "TSupply");
    TSupplyDay.LoadFromIni(AIni, Section, "TSupplyDay");
    TSupplyNight.LoadFromIni(AIni, Section, "TSupplyNight");
    IsDayNight = AIni.ReadBool(Section, "IsDayNight", false);
    FAirCooledCondenserDesignHP.LoadFromIni(AIni, Section + "_CondenserDesign");
    FAdvancedWaterCooledCondenserDesign.LoadFromIni(AIni, Section + "_AdvancedWaterCooledCondenserDesignHP");
    DTgo.LoadFromIni(AIni, Section, "DTgo");
    TSupplyWater.LoadFromIni(AIni, Section, "TSupplyWater");
    TReturnWater.LoadFromIni(AIni, Section, "TReturnWater");
    PgcMin.LoadFromIni(AIni, Section, "PgcMin");
}

void TvbkDischargeSideHP::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBaseDischargeSide::SaveToIni(AIni, Section);
    FQcProfile.SaveToIni(AIni, Section + "_QcProfile");
    AIni.WriteFloat(Section, "RelSize", RelSize);
    AIni.WriteBool(Section, "UseDayMeanTamb", UseDayMeanTamb);
    TSupply.SaveToIni(AIni, Section, "TSupply");
    TSupplyDay.SaveToIni(AIni, Section, "TSupplyDay");
    TSupplyNight.SaveToIni(AIni, Section, "TSupplyNight");
    AIni.WriteBool(Section, "IsDayNight", IsDayNight);
    FAirCooledCondenserDesignHP.SaveToIni(AIni, Section + "_CondenserDesign");
    FAdvancedWaterCooledCondenserDesign.SaveToIni(AIni, Section + "_AdvancedWaterCooledCondenserDesignHP");
    DTgo.SaveToIni(AIni, Section, "DTgo");
    TSupplyWater.SaveToIni(AIni, Section, "TSupplyWater");
    TReturnWater.SaveToIni(AIni, Section, "TReturnWater");
    PgcMin.SaveToIni(AIni, Section, "PgcMin");
}

void TvbkDischargeSideHP::DesignToCondHP(TvbkCondenser& ACondenser) const
{
    // The type is set before the model is fetched, because the casts below expect the model class
    // that belongs to that type. A model of another class raises EInvalidCast before its design or
    // its control flags are written.
    ACondenser.SetCondenserType(CondenserType());
    TvbkBasicCondenser& model = ACondenser.Condenser();
    switch (ACondenser.CondenserType()) {
        case ctAirCooled:
            FAirCooledCondenserDesignHP.SetDesignValuesOf(CastModel<TvbkAirCooledCondenser>(model));
            break;
        case ctWaterCooledAdvanced:
            FAdvancedWaterCooledCondenserDesign.SetDesignValuesOf(
                CastModel<TAdvancedWaterCooledCondenser>(model));
            break;
        default:
            break;
    }
    const TvbkCondenserCtrl& ctrl = CondenserCtrl();
    const bool waterCooled =
        ACondenser.CondenserType() == ctWaterCooled || ACondenser.CondenserType() == ctWaterCooledAdvanced;
    // Both flags are written after the design, so they override whatever the design may have put
    // there. For the simple condenser the model's fan power is the heating-water pump, hence
    // SpeedCtrlFans selects the law that CalcAuxPower applies to that pump.
    model.SetSpeedControlledFan(waterCooled ? false : ctrl.SpeedCtrlFans);
    model.SetSpeedControlledPump(ctrl.SpeedCtrlPump);
}
