/*
 * Keeps the heat-source settings of a heat pump and derives the evaporating temperature of an hour
 * from them. Loading runs in layers: the common part, this class's keys, then the keys of older
 * files, which may replace the evaporator type and design set before. GetTe changes nothing; it
 * reads TeCtrl, TeTAmbBeta and TReceiverCtrl from the object, while the constant temperature and
 * the upper limits come from the caller.
 */
#include "Zav.HeatPump.SuctionSide.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>

TvbkSuctionSideHP::TvbkSuctionSideHP()
    : TeConst(StdValues().StdTeConstHPSI),
      TeTAmbBeta(StdValues().StdDTeTAmbBetaHPSI),
      TeMax(StdValues().StdTeMaxHPSI),
      DTsec(StdValues().StdEvapDTWaterSI)
{
    const TvbkStdValues& s = StdValues();
    // These members belong to the base class and cannot stand in the initialiser list, so the
    // heat-pump values replace the base's own defaults here.
    TReceiverCtrl = cmTAmb;
    DTshTot.SetSIValue(s.StdDTshTotHPSI);
    DTshNonUse.SetSIValue(s.StdDTshNonUseHPSI);
    EtaT.SetSIValue(s.StdEtaTHP);
    DTReceiver.SetSIValue(s.StdDTReceiverTeSI);
    TReceiverCst.SetSIValue(s.StdTReceiverCstHPSI);
    SpeedCtrlEvapFanPump = s.StdSpeedCtrlFansHP;
    // A change of 0 percent per K switches the ambient dependence off; 293.15 K (20 degC) merely
    // fills the reference and the limit with the same value.
    SetProfileAmbient(QeProfile(), 293.15, 0.0, 293.15);
}

std::unique_ptr<TvbkBasicSuctionSide> TvbkSuctionSideHP::Create() const
{
    // A new side with standard values, not a copy of this one; the caller needs Assign to transfer
    // the contents.
    return std::make_unique<TvbkSuctionSideHP>();
}

void TvbkSuctionSideHP::Assign(const TvbkBasicSuctionSide& ASuctionSide)
{
    TvbkBasicSuctionSide::Assign(ASuctionSide);
    const auto& source = CastSource<TvbkSuctionSideHP>(ASuctionSide);
    TeCtrl = source.TeCtrl;
    TeConst.Assign(source.TeConst);
    TeTAmbBeta.Assign(source.TeTAmbBeta);
    TeMax.Assign(source.TeMax);
    DTsec.Assign(source.DTsec);
    QeLimit = source.QeLimit;
}

void TvbkSuctionSideHP::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicSuctionSide::LoadFromIni(AIni, Section);
    TeCtrl = ReadOrdinal(AIni, Section, "TeCtrl", cmCst, cmOptIntermT);
    TeConst.LoadFromIni(AIni, Section, "TeConst");
    TeTAmbBeta.LoadFromIni(AIni, Section, "TeTAmbBeta");
    TeMax.LoadFromIni(AIni, Section, "TeMax");
    QeLimit = ReadOrdinal(AIni, Section, "QeLimit", TQdotLimitType::None, TQdotLimitType::Maximum);
    DTsec.LoadFromIni(AIni, Section, "DTsec");
    EvaporatorType =
        ReadOrdinal(AIni, Section, "EvaporatorType", etGroundEvaporator, etAdvancedWaterEvaporator);

    TvbkCascadeEvaporatorDesign& cascade = CascadeEvaporatorDesign();
    // The current values serve as defaults, so a file without these keys keeps the cascade design
    // as it stood after the common part was loaded.
    cascade.NonStandard = AIni.ReadBool(Section, "NonStandardCascadeHx", cascade.NonStandard);
    cascade.DTNom().SetSIValue(AIni.ReadFloat(Section, "DTCascade", cascade.DTNom().GetSIValue()));
    cascade.QNom().SetSIValue(AIni.ReadFloat(Section, "QeCascadeNom", cascade.QNom().GetSIValue()));

    // A scratch design is read first so that its NonStandard flag can be tested; a standard design
    // then leaves the side's own evaporator design untouched.
    const auto evapDesign = std::make_unique<TvbkAirEvaporatorDesign>();
    evapDesign->LoadFromIni(AIni, Section + "_EvapDesign");
    // Without the key the type read above is used as the source. A value other than 0 or 1 changes
    // neither type nor design.
    switch (AIni.ReadInteger(Section, "HeatPumpSource", static_cast<std::int32_t>(EvaporatorType))) {
        case 0:
            EvaporatorType = etGroundEvaporator;
            // The ground design's own loader: the older files' combined
            // "WFanPumpNom" of a ground source is its pump power, which
            // the air design would have taken as fan power and lost.
            if (evapDesign->NonStandard)
                GroundEvaporatorDesign().LoadFromIni(AIni, Section + "_EvapDesign");
            break;
        case 1:
            EvaporatorType = etAirEvaporator;
            if (evapDesign->NonStandard)
                AirEvaporatorDesign().Assign(*evapDesign);
            break;
        default:
            break;
    }
}

void TvbkSuctionSideHP::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicSuctionSide::SaveToIni(AIni, Section);
    WriteOrdinal(AIni, Section, "TeCtrl", TeCtrl);
    TeConst.SaveToIni(AIni, Section, "TeConst");
    TeTAmbBeta.SaveToIni(AIni, Section, "TeTAmbBeta");
    TeMax.SaveToIni(AIni, Section, "TeMax");
    WriteOrdinal(AIni, Section, "QeLimit", QeLimit);
    DTsec.SaveToIni(AIni, Section, "DTsec");
}

// The parameter TeMax hides the member of the same name, and TeCst is used instead of TeConst, so
// the caller decides which values apply.
double TvbkSuctionSideHP::GetTe(const TvbkAmb& AmbData, double TeCst, double TeMax, bool, double TRecCst,
                                bool Transcritical) const
{
    double Te = TeCst;
    switch (TeCtrl) {
        case cmTAmb:
            Te = AmbData.TAmb - TeTAmbBeta.GetSIValue();
            break;
        case cmFanAllTime:
        case cmFanWithComp:
            Te = AmbData.TAmb - 10.0;
            break;
        case cmCst:
        case cmProfile:
        case cmOptIntermP:
        case cmOptIntermT:
            break;
    }
    Te = std::min(Te, TeMax);
    // Keeps Te below the source even for a constant setting: TeCst 9, TeMax 12 and TAmb 8 give
    // 7.99.
    Te = std::min(Te, AmbData.TAmb - 0.01);
    // Both conditions are needed, as a TRecCst of -300, passed when it does not apply, would
    // otherwise win the minimum.
    if (Transcritical && TReceiverCtrl == cmCst)
        Te = std::min(Te, TRecCst);
    return Te;
}
