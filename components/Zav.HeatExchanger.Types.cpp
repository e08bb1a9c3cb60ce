/*
 * Holds the nominal data of an outside exchanger and applies the part-load law to it. A derived
 * model puts a UA fraction into FCapacity and then calls CalcAuxPower or CalcWaterPumpPower, which
 * write FWFan and FWPump. In speed-controlled branches these also replace FCapacity by a speed
 * fraction, so the UA fraction has to be read before the call. The secondary-side helpers relate
 * heat flow and temperature difference through FCdotSec_Nom, and the design record only copies and
 * stores user input.
 */
#include "Zav.HeatExchanger.Types.h"

#include "Zav.Base.SameValue.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// ---- TBasicExchangerDesign ------------------------------------------------------

TBasicExchangerDesign::TBasicExchangerDesign() = default;

void TBasicExchangerDesign::Assign(const TBasicExchangerDesign& ABasicExchangerDesign)
{
    NonStandard = ABasicExchangerDesign.NonStandard;
    FQNom.Assign(ABasicExchangerDesign.FQNom);
    FDTNom.Assign(ABasicExchangerDesign.FDTNom);
    FWFanNom.Assign(ABasicExchangerDesign.FWFanNom);
    FWPumpNom.Assign(ABasicExchangerDesign.FWPumpNom);
}

void TBasicExchangerDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FDTNom.LoadFromIni(AIni, Section, "DTNom");
    FWFanNom.LoadFromIni(AIni, Section, "WFanNom");
    FWPumpNom.LoadFromIni(AIni, Section, "WPumpNom");
}

void TBasicExchangerDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    FDTNom.SaveToIni(AIni, Section, "DTNom");
    FWFanNom.SaveToIni(AIni, Section, "WFanNom");
    FWPumpNom.SaveToIni(AIni, Section, "WPumpNom");
}

// ---- TBaseExternalHeatExchanger ---------------------------------------------------

void TBaseExternalHeatExchanger::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    FSpeedControlledFan = ABaseExchanger.FSpeedControlledFan;
    FWFanNom = ABaseExchanger.FWFanNom;
    FHasFan = ABaseExchanger.FHasFan;
    FHasPump = ABaseExchanger.FHasPump;
    FPumpPowerFraction = ABaseExchanger.FPumpPowerFraction;
    FSpeedControlledPump = ABaseExchanger.FSpeedControlledPump;
    FWPumpNom = ABaseExchanger.FWPumpNom;
    FDriveLossPct = ABaseExchanger.FDriveLossPct;
    FQNom = ABaseExchanger.FQNom;
    // The total is rebuilt from the two parts, so a different total given to the source through
    // SetWTotNom is not carried over.
    FWTotNom = ABaseExchanger.FWFanNom + ABaseExchanger.FWPumpNom;
}

void TBaseExternalHeatExchanger::ClearResults()
{
    FWFan = 0.0;
    FWPump = 0.0;
    FCapacity = 0.0;
}

void TBaseExternalHeatExchanger::SetFullCapacity()
{
    FCapacity = 1.0;
    FWFan = FWFanNom;
    FWPump = FHasPump ? FWPumpNom : 0.0;
}

double TBaseExternalHeatExchanger::SpeedControlledPower(double WNom) const
{
    // Example with a speed exponent of 3: speed 0.25, 10000 W nominal and 4 percent drive loss
    // give 1.04 x 10000 x 0.015625 = 162.5 W.
    return (1.0 + FDriveLossPct / 100.0) * WNom * std::pow(std::min(FCapacity, 1.0), StdValues().StdCondFanPowerSpeed);
}

double TBaseExternalHeatExchanger::ProportionalPower(double WNom) const
{
    return WNom * std::min(FCapacity, 1.0);
}

void TBaseExternalHeatExchanger::ConvertCapacityToSpeed()
{
    // Overwrites FCapacity, so it may run only once per computed capacity; a second call would
    // apply the exponent again.
    FCapacity = std::pow(FCapacity, 1.0 / StdValues().StdCondUAPowerSpeed);
}

void TBaseExternalHeatExchanger::CalcAuxPower(bool AllowCapAbove100)
{
    // Clamped before any branch, because std::pow of a negative base with a fractional exponent
    // gives NaN.
    if (FCapacity < 0.0)
        FCapacity = 0.0;
    if (!AllowCapAbove100 && FCapacity > 1.0)
        FCapacity = 1.0;

    if (FHasPump) {
        if (FSpeedControlledFan && FSpeedControlledPump) {
            ConvertCapacityToSpeed();
            const double WNom = FWFanNom + FWPumpNom;
            const double W = SpeedControlledPower(WNom);
            // The joint power is split by nominal share: 3000 W fan and 1000 W pump with W = 2000
            // give 500 W pump and 1500 W fan. The zero test avoids 0 / 0.
            FWPump = IsZero(WNom) ? 0.0 : FWPumpNom / WNom * W;
            FWFan = W - FWPump;
        } else if (FSpeedControlledFan) {
            ConvertCapacityToSpeed();
            FWFan = SpeedControlledPower(FWFanNom);
            FWPump = FWPumpNom;
        } else if (FSpeedControlledPump) {
            // The fan must be computed before the conversion, since its power is proportional to
            // the UA fraction and not to the pump speed that FCapacity holds afterwards.
            FWFan = ProportionalPower(FWFanNom);
            ConvertCapacityToSpeed();
            FWPump = SpeedControlledPower(FWPumpNom);
        } else {
            FWFan = ProportionalPower(FWFanNom);
            FWPump = FWPumpNom;
        }
    } else {
        FWPump = 0.0;
        if (FSpeedControlledFan) {
            ConvertCapacityToSpeed();
            FWFan = SpeedControlledPower(FWFanNom);
        } else {
            FWFan = ProportionalPower(FWFanNom);
        }
    }
}

void TBaseExternalHeatExchanger::CalcWaterPumpPower()
{
    FWFan = 0.0;
    if (FSpeedControlledPump) {
        ConvertCapacityToSpeed();
        FWPump = SpeedControlledPower(FWPumpNom);
    } else {
        FWPump = ProportionalPower(FWPumpNom);
    }
}

double TBaseExternalHeatExchanger::CdotSec(double Qdot, double DTsec) const
{
    if (IsZero(DTsec))
        return FCdotSec_Nom;
    return Qdot / DTsec;
}

double TBaseExternalHeatExchanger::CdotSec(double Qdot, const TvbkAmb& Amb) const
{
    return CdotSec(Qdot, Amb.TSupply - Amb.TReturn);
}

double TBaseExternalHeatExchanger::DTsecCap100(double Qdot) const
{
    if (IsZero(Qdot) || IsZero(FCdotSec_Nom))
        return FDTsecNom;
    // Inverse of CdotSec at nominal flow: 30000 W over 10000 W/K gives 3 K.
    return Qdot / FCdotSec_Nom;
}

double TBaseExternalHeatExchanger::Smooth(double x, double xa, double xb)
{
    if (x < xa)
        return 0.0;
    if (x > xb)
        return 1.0;
    // Reached with equal limits only when x lies on them, where the formula below would divide 0
    // by 0.
    if (!(xb > xa))
        return 0.5;  // xa = xb = x: a step without width
    const double pi = std::numbers::pi;
    // The tangent stretches the interval to plus and minus infinity and tanh squeezes it into 0 to
    // 1, so the curve is flat at both ends. For xa = 0, xb = 10 and x = 7.5 the tangent is 1 and
    // the result about 0.88.
    return (std::tanh(std::tan(pi * (x - xa) / (xb - xa) - pi / 2.0)) + 1.0) / 2.0;
}
