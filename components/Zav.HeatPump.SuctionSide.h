// The source side of a heat pump: the common suction side with the control
// of the evaporating temperature, its maximum, the temperature drop of the
// source fluid and the limit on the heat taken from the source. GetTe gives
// the evaporating temperature of an hour.
#pragma once

#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"
#include "Zav.SuctionSide.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>

class TvbkSuctionSideHP : public TvbkBasicSuctionSide {
public:
    // The common suction side with the heat-pump superheats, efficiency,
    // receiver settings and fan speed control, and a load profile that
    // does not follow the ambient temperature.
    TvbkSuctionSideHP();

    std::unique_ptr<TvbkBasicSuctionSide> Create() const override;
    // The common part, then (from a TvbkSuctionSideHP only, EInvalidCast
    // otherwise) the six fields of this class.
    void Assign(const TvbkBasicSuctionSide& ASuctionSide) override;
    // The common part and this class's keys, then what older files hold:
    // "EvaporatorType" (missing: a ground source), the cascade design in
    // "NonStandardCascadeHx", "DTCascade" and "QeCascadeNom", and the
    // source as "HeatPumpSource" (0 ground, 1 air) with its design in the
    // subsection "_EvapDesign", taken over when it is non-standard. None of
    // these legacy keys is written.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const override;

    // The evaporating temperature (degC) for the source AmbData (its TAmb,
    // degC): by TeCtrl (cmTAmb: TAmb - TeTAmbBeta; the fan controls: TAmb -
    // 10 K; otherwise TeCst), at most TeMax and TAmb - 0.01 K, and for a
    // transcritical heat pump with a constant receiver temperature at most
    // TRecCst (degC; -300 when it does not apply). MTInTwoStage is not used.
    double GetTe(const TvbkAmb& AmbData, double TeCst, double TeMax, bool MTInTwoStage, double TRecCst,
                 bool Transcritical) const;

    TvbkTcCtrlMethod TeCtrl = cmCst;
    // The evaporating temperature of cmCst.
    TvbkTemperature TeConst;
    // Distance of the evaporating temperature below the source for cmTAmb.
    TvbkTemperatureDiff TeTAmbBeta;
    TvbkTemperature TeMax;
    // Temperature difference of the source fluid; stored only.
    TvbkTemperatureDiff DTsec;
    TQdotLimitType QeLimit = TQdotLimitType::None;
};
