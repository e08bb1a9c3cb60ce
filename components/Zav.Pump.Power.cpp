/*
 * Copies, stores and evaluates a pump power that is either constant or scaled by the ratio of
 * current to dimensioning load.
 */
#include "Zav.Pump.Power.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"

TvbkPumpPower::TvbkPumpPower(double SIDefault) : TvbkPower(SIDefault) {}

void TvbkPumpPower::Assign(const TvbkValueWithUnit& AValue)
{
    TvbkPower::Assign(AValue);
    if (const auto* source = dynamic_cast<const TvbkPumpPower*>(&AValue)) {
        PumpCtrl = source->PumpCtrl;
        FDimLoad.Assign(source->FDimLoad);
    }
}

void TvbkPumpPower::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key)
{
    TvbkPower::LoadFromIni(AIni, Section, Key);
    const std::int32_t ctrl = AIni.ReadInteger(Section, Key + "_Ctrl", static_cast<std::int32_t>(pcProp));
    PumpCtrl = ctrl == static_cast<std::int32_t>(pcCst) ? pcCst : pcProp;
}

void TvbkPumpPower::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key) const
{
    TvbkPower::SaveToIni(AIni, Section, Key);
    AIni.WriteInteger(Section, Key + "_Ctrl", static_cast<std::int32_t>(PumpCtrl));
}

double TvbkPumpPower::WPumpSI(double CurLoadSI) const
{
    const double dimLoad = FDimLoad.GetSIValue();
    // Tested before the control, so pcCst gives 0 here as well, and the division below has a
    // usable divisor.
    if (IsZero(dimLoad))
        return 0.0;
    const double W = GetSIValue();
    // A load within the tolerance below zero still scales, to practically nothing. With 100 W
    // nominal and 10000 W dimensioning load, 4000 W gives 40 W.
    if (PumpCtrl == pcCst || CurLoadSI < -1e-5)
        return W;
    return W * CurLoadSI / dimLoad;
}
