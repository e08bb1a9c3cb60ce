// The evaporator facade, the model interface and the air, water and
// cascade evaporators.
#include "Zav.Evaporator.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.HeatExchanger.Counterflow.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Compressor standard values of the evaporators.
constexpr int DriveLossIndex = 12;   // drive loss (%) at full load of speed-controlled fans and pumps
constexpr int UAToSpeedIndex = 14;   // exponent u of Capacity ^ (1 / u)

// The duty Qe over the temperature difference DT as a share of the
// nominal UA; 0 when the difference is zero.
double UAShare(double Qe, double DT, double UA)
{
    if (IsZero(DT))
        return 0.0;
    // The sign of DT carries through: a source colder than Te turns a positive duty into a
    // negative share, which the callers clamp to 0. A duty of 6000 W over 6 K needs 1000 W/K, so a
    // UA of 2000 W/K gives 0.5. With a UA of zero any positive need counts as 1.
    return CapacityFraction(Qe / DT, UA);
}

// The reference temperature minus the difference that the duty needs at
// the full UA; minus the nominal difference without duty or without UA.
double GuessBelow(double TRef, double Qe, double UA, double DTNom)
{
    // The negated comparison also catches a NaN UA, which would otherwise spread into the start
    // value. For 10 degC, 6000 W and 1000 W/K the result is 10 - 6 = 4 degC.
    if (IsZero(Qe) || !(UA > 0.0))
        return TRef - DTNom;
    return TRef - Qe / UA;
}

}  // namespace

// ---- TvbkBasicEvaporator ----------------------------------------------------------

void TvbkBasicEvaporator::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TBaseExternalHeatExchanger::Assign(ABaseExchanger);
    // The pointer form of the cast yields null for an exchanger that is not an evaporator; such a
    // source passes on only what the base Assign copies.
    if (const auto* source = dynamic_cast<const TvbkBasicEvaporator*>(&ABaseExchanger)) {
        FIsHeatPump = source->FIsHeatPump;
        // The nominal difference is a stored key of every model: a copy
        // without it could not size itself.
        FDTNom = source->FDTNom;
    }
}

void TvbkBasicEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FWFanNom = AIni.ReadFloat(Section, "Evap_WFanNom", 0.0);
    FWPumpNom = AIni.ReadFloat(Section, "Evap_WPumpNom", 0.0);
    FQNom = AIni.ReadFloat(Section, "Evap_QeNom", 0.0);
}

void TvbkBasicEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteFloat(Section, "Evap_WFanNom", FWFanNom);
    AIni.WriteFloat(Section, "Evap_WPumpNom", FWPumpNom);
    AIni.WriteFloat(Section, "Evap_QeNom", FQNom);
}

void TvbkBasicEvaporator::ClampCapacity(bool AllowCapAbove100)
{
    if (FCapacity < 0.0)
        FCapacity = 0.0;
    if (!AllowCapAbove100 && FCapacity > 1.0)
        FCapacity = 1.0;
}

void TvbkBasicEvaporator::ConvertEvapCapacityToSpeed()
{
    // Overwrites the UA fraction with the speed fraction, so it may run only once per calculation
    // and only after ClampCapacity: a negative base with a fractional exponent would give NaN.
    // With u = 3, for example, a capacity of 0.125 becomes a speed of 0.5.
    FCapacity = std::pow(FCapacity, 1.0 / GetStandardDimValue(UAToSpeedIndex));
}

void TvbkBasicEvaporator::CalcEvapPumpPower()
{
    FWFan = 0.0;
    if (FSpeedControlledPump) {
        // The power call takes only the nominal power, so the speed has to be in FCapacity before
        // it. Capacity then reports the speed, not the UA fraction.
        ConvertEvapCapacityToSpeed();
        FWPump = SpeedControlledPower(FWPumpNom);
    } else {
        FWPump = ProportionalPower(FWPumpNom);
    }
}

double TvbkBasicEvaporator::FullLoadPower(double WNom, bool SpeedControlled)
{
    // With a drive loss of 5 % and a nominal power of 1000 W, a speed-controlled machine draws
    // 1050 W at full load.
    if (SpeedControlled)
        return (1.0 + GetStandardDimValue(DriveLossIndex) / 100.0) * WNom;
    return WNom;
}

// ---- TvbkAirEvaporator ------------------------------------------------------------

TvbkAirEvaporator::TvbkAirEvaporator()
{
    FHasFan = true;
    FHasPump = false;
}

void TvbkAirEvaporator::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkBasicEvaporator::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TvbkAirEvaporator*>(&ABaseExchanger)) {
        FDT_0 = source->FDT_0;
        FQe_0 = source->FQe_0;
    }
}

void TvbkAirEvaporator::InitExchanger()
{
    // Without two positive differences the earlier UAs and FInitialized stay as they are, and a
    // model not yet initialised tries again at its next calculation. Example: 1000 W at 10 K gives
    // UA_0 = 100 W/K, and 10000 W at 10 K gives UA_100 = 1000 W/K.
    if (FDT_0 > 0.0 && FDTNom > 0.0) {
        FUA_0 = FQe_0 / FDT_0;
        FUA_100 = FQNom / FDTNom;
        FInitialized = true;
    }
}

void TvbkAirEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // The base keys come first because InitExchanger below needs the nominal duty they set.
    TvbkBasicEvaporator::Load(AIni, Section);
    FDT_0 = AIni.ReadFloat(Section, "EvapAir_DT_0", StdValues().StdEvapDTAirHPSI);
    FQe_0 = AIni.ReadFloat(Section, "EvapAir_Qe_0", 0.0);
    FDTNom = AIni.ReadFloat(Section, "EvapAir_DTNom", StdValues().StdEvapDTAirHPSI);
    InitExchanger();
}

void TvbkAirEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporator::Save(AIni, Section);
    AIni.WriteFloat(Section, "EvapAir_DT_0", FDT_0);
    AIni.WriteFloat(Section, "EvapAir_Qe_0", FQe_0);
    AIni.WriteFloat(Section, "EvapAir_DTNom", FDTNom);
}

void TvbkAirEvaporator::SetEvaporatorDesignValues(double ADT_0, double AQe_0, double ADTNom, double AQeNom,
                                                  double AWFanNom)
{
    FDT_0 = ADT_0;
    FQe_0 = AQe_0;
    FDTNom = ADTNom;
    FQNom = AQeNom;
    FWFanNom = AWFanNom;
    InitExchanger();
}

void TvbkAirEvaporator::StandardEvaporator(double NominalQe, double, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    // The flag must be set before this call, as it selects the sizing. The heat pump gets a
    // fans-off duty and fan power as percentages of the nominal duty; otherwise both are 0 and the
    // capacity is the plain share of UA_100.
    if (FIsHeatPump) {
        FDT_0 = s.StdEvapDTAirHPSI;
        FQe_0 = s.StdEvapQePctFanOffAC / 100.0 * NominalQe;
        FWFanNom = s.StdEvapWNomPctHP / 100.0 * NominalQe;
    } else {
        FDT_0 = s.StdEvapDTACSI;
        FQe_0 = 0.0;
        FWFanNom = 0.0;
    }
    // One difference serves both points, so UA_0 / UA_100 equals Qe_0 / QNom: a fans-off duty of
    // 10 % gives a UA_0 of 10 % of UA_100.
    FDTNom = FDT_0;
    FWPumpNom = 0.0;
    FQNom = NominalQe;
    InitExchanger();
}

TvbkAmb TvbkAirEvaporator::CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    // The UA needed is placed between UA_0 and UA_100. With 100 and 1000 W/K, 4400 W over 8 K
    // needs 550 W/K, and (550 - 100) / 900 gives a capacity of 0.5.
    const double DT = EvapAmb.Tdry - Te;
    if (IsZero(DT))
        FCapacity = 0.0;
    else if (SameValue(FUA_100, FUA_0))
        // No fan-controlled range (a model never sized): 0 while the fans-off
        // duty carries the load, else full capacity.
        FCapacity = Qe / DT <= FUA_0 ? 0.0 : 1.0;
    else
        FCapacity = (Qe / DT - FUA_0) / (FUA_100 - FUA_0);
    // A need below UA_0, or air colder than Te under a positive duty, arrives here as a negative
    // capacity and becomes 0: the fans stay off. This has to come before the conversion to speed.
    ClampCapacity(AllowCapAbove100);
    FWPump = 0.0;
    if (FSpeedControlledFan) {
        ConvertEvapCapacityToSpeed();
        FWFan = SpeedControlledPower(FWFanNom);
    } else {
        FWFan = ProportionalPower(FWFanNom);
    }
    return EvapAmb;
}

double TvbkAirEvaporator::QeCap100(double Te, TvbkAmb EvapAmb)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = 1.0;
    // Turns negative when the air is colder than Te; the result is not clamped.
    const double result = FUA_100 * (EvapAmb.Tdry - Te);
    FullEvapCapacity();
    return result;
}

double TvbkAirEvaporator::TeGuess(double Qe, const TvbkAmb& EvapAmb)
{
    // Does not call InitExchanger: while UA_100 is still 0, the guess is Tdry minus the nominal
    // difference.
    return GuessBelow(EvapAmb.Tdry, Qe, FUA_100, FDTNom);
}

void TvbkAirEvaporator::FullEvapCapacity()
{
    FWFan = FullLoadPower(FWFanNom, FSpeedControlledFan);
    FCapacity = 1.0;
}

// ---- TvbkWaterEvaporator ----------------------------------------------------------

TvbkWaterEvaporator::TvbkWaterEvaporator()
{
    FHasFan = false;
    FHasPump = true;
}

void TvbkWaterEvaporator::InitExchanger()
{
    // Set even when DTNom is zero, unlike in the air model, so a UA given through SetUANom then
    // stays in use.
    FInitialized = true;
    if (!IsZero(FDTNom))
        FUANom = FQNom / FDTNom;
}

void TvbkWaterEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporator::Load(AIni, Section);
    FDTNom = AIni.ReadFloat(Section, "EvapWater_DTNom", StdValues().StdEvapDTWaterHPSI);
    // The working constants follow the loaded values at the next calculation.
    FInitialized = false;
}

void TvbkWaterEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporator::Save(AIni, Section);
    AIni.WriteFloat(Section, "EvapWater_DTNom", FDTNom);
}

void TvbkWaterEvaporator::SetEvaporatorDesignValues(double ADTNom, double AQeNom, double AWPumpNom)
{
    FDTNom = ADTNom;
    FQNom = AQeNom;
    FWPumpNom = AWPumpNom;
    InitExchanger();
}

void TvbkWaterEvaporator::StandardEvaporator(double NominalQe, double, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    FDTNom = s.StdEvapDTWaterHPSI;
    FWFanNom = 0.0;
    // The heat-pump percentage applies whatever FIsHeatPump says; at 3 %, a duty of 10000 W gives
    // a pump of 300 W.
    FWPumpNom = s.StdEvapWNomPctHP / 100.0 * NominalQe;
    FQNom = NominalQe;
    InitExchanger();
}

TvbkAmb TvbkWaterEvaporator::CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = UAShare(Qe, EvapAmb.TReturn - Te, FUANom);
    ClampCapacity(AllowCapAbove100);
    // Must follow the clamp, since a speed-controlled pump raises the capacity to a power here.
    CalcEvapPumpPower();
    return EvapAmb;
}

double TvbkWaterEvaporator::QeCap100(double Te, TvbkAmb EvapAmb)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = 1.0;
    const double result = FUANom * (EvapAmb.TReturn - Te);
    FullEvapCapacity();
    return result;
}

double TvbkWaterEvaporator::TeGuess(double Qe, const TvbkAmb& EvapAmb)
{
    // Uses FUANom as it stands, without InitExchanger; a UA of 0 leads to TReturn minus the
    // nominal difference.
    return GuessBelow(EvapAmb.TReturn, Qe, FUANom, FDTNom);
}

void TvbkWaterEvaporator::FullEvapCapacity()
{
    FWPump = FullLoadPower(FWPumpNom, FSpeedControlledPump);
    FCapacity = 1.0;
}

// ---- TvbkCascadeEvaporator --------------------------------------------------------

TvbkCascadeEvaporator::TvbkCascadeEvaporator()
{
    FHasFan = false;
    FHasPump = false;
}

void TvbkCascadeEvaporator::InitExchanger()
{
    FInitialized = true;
    if (!IsZero(FDTNom))
        FUANom = FQNom / FDTNom;
}

void TvbkCascadeEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicEvaporator::Load(AIni, Section);
    FDTNom = AIni.ReadFloat(Section, "EvapCascade_DTNom", StdValues().StdDTCascadeSI);
    FInitialized = false;
}

void TvbkCascadeEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicEvaporator::Save(AIni, Section);
    AIni.WriteFloat(Section, "EvapCascade_DTNom", FDTNom);
}

void TvbkCascadeEvaporator::SetEvaporatorDesignValues(double ADTNom, double AQeNom, double AWPumpNom)
{
    FDTNom = ADTNom;
    FQNom = AQeNom;
    // Kept as a nominal value only: the calculations of this model set the pump power to 0
    // regardless.
    FWPumpNom = AWPumpNom;
    InitExchanger();
}

void TvbkCascadeEvaporator::StandardEvaporator(double NominalQe, double, double, double, double)
{
    FDTNom = StdValues().StdDTCascadeSI;
    FWFanNom = 0.0;
    FWPumpNom = 0.0;
    FQNom = NominalQe;
    InitExchanger();
}

TvbkAmb TvbkCascadeEvaporator::CalculateEvaporator(double Te, double Qe, TvbkAmb EvapAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    // TAmb stands for the temperature of the feeding stage here. With 2000 W/K, -5 degC against a
    // Te of -10 degC and 5000 W, the need is 1000 W/K and the capacity 0.5.
    FCapacity = UAShare(Qe, EvapAmb.TAmb - Te, FUANom);
    ClampCapacity(AllowCapAbove100);
    FWFan = 0.0;
    FWPump = 0.0;
    return EvapAmb;
}

double TvbkCascadeEvaporator::QeCap100(double Te, TvbkAmb EvapAmb)
{
    if (!FInitialized)
        InitExchanger();
    // Needed here because FullEvapCapacity of this model clears only the powers; without this line
    // the capacity of the previous calculation would remain.
    FCapacity = 1.0;
    const double result = FUANom * (EvapAmb.TAmb - Te);
    FullEvapCapacity();
    return result;
}

double TvbkCascadeEvaporator::TeGuess(double Qe, const TvbkAmb& EvapAmb)
{
    return GuessBelow(EvapAmb.TAmb, Qe, FUANom, FDTNom);
}

void TvbkCascadeEvaporator::FullEvapCapacity()
{
    FWFan = 0.0;
    FWPump = 0.0;
}

// ---- TvbkEvaporator ---------------------------------------------------------------

std::unique_ptr<TvbkBasicEvaporator> CreateEvaporatorModel(TvbkEvaporatorType AType)
{
    switch (AType) {
    case etGroundEvaporator:
        return std::make_unique<TvbkWaterEvaporator>();
    case etAirEvaporator:
        return std::make_unique<TvbkAirEvaporator>();
    case etCascade:
        return std::make_unique<TvbkCascadeEvaporator>();
    case etAdvancedWaterEvaporator:
        return std::make_unique<TAdvancedWaterEvaporator>();
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    throw std::invalid_argument("No evaporator model for evaporator type " + std::to_string(static_cast<int>(AType)));
}

// The model built here must match the default of FEvaporatorType, because SetEvaporatorType trusts
// that field to decide whether a new model is needed.
TvbkEvaporator::TvbkEvaporator() : FEvaporator(CreateEvaporatorModel(etAirEvaporator)) {}

TvbkEvaporator::~TvbkEvaporator() = default;

void TvbkEvaporator::SetEvaporatorType(TvbkEvaporatorType Value)
{
    // The same type keeps the present model with its data; it is not reset to defaults.
    if (Value == FEvaporatorType && FEvaporator)
        return;
    // The model is created before the type changes, so a throw leaves the old pair intact.
    // Replacing it destroys the old model, and references obtained from Evaporator() become
    // invalid.
    FEvaporator = CreateEvaporatorModel(Value);
    FEvaporatorType = Value;
}

void TvbkEvaporator::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // Checked as a signed 32-bit value before the cast, because the enum holds only 8 bits: a
    // stored 257 would otherwise wrap to 1 and pass as an air evaporator.
    const std::int32_t stored =
        AIni.ReadInteger(Section, "EvaporatorType", static_cast<std::int32_t>(etAirEvaporator));
    // A type this program does not know loads as the key's default.
    const TvbkEvaporatorType type = stored >= static_cast<std::int32_t>(etGroundEvaporator) &&
                                            stored <= static_cast<std::int32_t>(etAdvancedWaterEvaporator)
                                        ? static_cast<TvbkEvaporatorType>(stored)
                                        : etAirEvaporator;
    // Must precede the model's Load, as a change of type replaces the object that reads the keys.
    SetEvaporatorType(type);
    FEvaporator->Load(AIni, Section);
}

void TvbkEvaporator::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteInteger(Section, "EvaporatorType", static_cast<std::int32_t>(FEvaporatorType));
    FEvaporator->Save(AIni, Section);
}

void TvbkEvaporator::Assign(const TvbkEvaporator& AEvaporator)
{
    // Gives both sides the same model class, so the casts in the models' Assign succeed and the
    // model-specific values are copied too.
    SetEvaporatorType(AEvaporator.FEvaporatorType);
    FEvaporator->Assign(*AEvaporator.FEvaporator);
}

void TvbkEvaporator::StandardEvaporator(double NominalQe, double NominalTe, double NominalTLiq, double NominalDTsup,
                                        double NominalQSupRatio, bool IsHeatPump)
{
    // Must come first: the air model chooses its sizing by this flag.
    FEvaporator->SetIsHeatPump(IsHeatPump);
    FEvaporator->StandardEvaporator(NominalQe, NominalTe, NominalTLiq, NominalDTsup, NominalQSupRatio);
}

TvbkAmb TvbkEvaporator::CalculateEvaporator(double Te, double Qe, const TvbkAmb& EvapAmb, bool AllowCapAbove100)
{
    return FEvaporator->CalculateEvaporator(Te, Qe, EvapAmb, AllowCapAbove100);
}

double TvbkEvaporator::QeCap100(double Te, const TvbkAmb& EvapAmb)
{
    // Not a plain query: it leaves the model in its full-load state, so part-load results such as
    // EvapCap and WFan have to be read before this call.
    return FEvaporator->QeCap100(Te, EvapAmb);
}

void TvbkEvaporator::ClearResults()
{
    FEvaporator->ClearResults();
}
