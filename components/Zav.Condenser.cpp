/*
 * Creates the condenser model that belongs to a condenser type and passes the pack's calls on to
 * it, and stores the settings common to all models. TvbkCondenser owns exactly one model and keeps
 * its type beside it; the two change together in SetCondenserType. Load and Assign settle the type
 * first and then let the model take over its own values. Sizing and calculation are forwarded, and
 * their results stay in the model, where the accessors read them.
 */
#include "Zav.Condenser.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <stdexcept>
#include <string>

// ---- TvbkBasicCondenser -----------------------------------------------------------

TvbkBasicCondenser::TvbkBasicCondenser()
{
    // StandardCondenser of the wet models splits its auxiliary power with the pump fraction, so a
    // value must be there before any Load.
    FDriveLossPct = StdValues().StdCondFanDriveLossPct;
    FPumpPowerFraction = StdValues().StdCondPumpPowerFraction;
}

// A missing key sets its field to the default given here; the present value is not kept.
void TvbkBasicCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FSpeedControlledFan = AIni.ReadBool(Section, "SpeedControlledFan", false);
    FWFanNom = AIni.ReadFloat(Section, "WFanNom", 0.0);
    FPumpPowerFraction = AIni.ReadFloat(Section, "PumpPowerFraction", StdValues().StdCondPumpPowerFraction);
    FSpeedControlledPump = AIni.ReadBool(Section, "SpeedControlledPump", false);
    FWPumpNom = AIni.ReadFloat(Section, "WPumpNom", 0.0);
    FDriveLossPct = AIni.ReadFloat(Section, "DriveLossPct", StdValues().StdCondFanDriveLossPct);
    FQNom = AIni.ReadFloat(Section, "QcNom", 0.0);
    FWTotNom = AIni.ReadFloat(Section, "WCondNom", 0.0);
}

void TvbkBasicCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteBool(Section, "SpeedControlledFan", FSpeedControlledFan);
    AIni.WriteFloat(Section, "WFanNom", FWFanNom);
    AIni.WriteFloat(Section, "PumpPowerFraction", FPumpPowerFraction);
    AIni.WriteBool(Section, "SpeedControlledPump", FSpeedControlledPump);
    AIni.WriteFloat(Section, "WPumpNom", FWPumpNom);
    AIni.WriteFloat(Section, "DriveLossPct", FDriveLossPct);
    AIni.WriteFloat(Section, "QcNom", FQNom);
    // Written through WTotNom(), whereas Load fills FWTotNom directly.
    AIni.WriteFloat(Section, "WCondNom", WTotNom());
}

// ---- TvbkAdvancedCondenser --------------------------------------------------------

TvbkAdvancedCondenser::TvbkAdvancedCondenser()
{
    FIsAdvanced = true;
}

// ---- TvbkCondenser ----------------------------------------------------------------

std::unique_ptr<TvbkBasicCondenser> CreateCondenserModel(TvbkCondenserType AType)
{
    switch (AType) {
    case ctAirCooled:
        return std::make_unique<TvbkAirCooledCondenser>();
    case ctDryCooler:
        return std::make_unique<TvbkDryCooler>();
    case ctEvaporative:
        return std::make_unique<TvbkEvaporativeCondenser>();
    case ctCoolingTower:
        return std::make_unique<TvbkCoolingTower>();
    case ctWaterCooled:
        return std::make_unique<TvbkWaterCooledCondenser>();
    case ctHybridCooler:
        return std::make_unique<TvbkHybridCooler>();
    case ctWaterCooledAdvanced:
        return std::make_unique<TAdvancedWaterCooledCondenser>();
    default:
        // Also reached by a number cast to the enumeration that matches no case; the message
        // carries that number.
        throw std::invalid_argument("No condenser model for condenser type " +
                                    std::to_string(static_cast<int>(AType)));
    }
}

// The type given here must match the initial value of FCondenserType, or the early return in
// SetCondenserType would keep a model of the wrong type.
TvbkCondenser::TvbkCondenser() : FCondenser(CreateCondenserModel(ctAirCooled)) {}

TvbkCondenser::~TvbkCondenser() = default;

// With the type unchanged the model and its settings stay. A change destroys the old model, so
// references obtained from Condenser() become invalid, and nothing is carried over to the new one.
void TvbkCondenser::SetCondenserType(TvbkCondenserType Value)
{
    if (Value == FCondenserType && FCondenser)
        return;
    // Created before anything is replaced: if the type has no model the exception leaves the old
    // model and type in step.
    std::unique_ptr<TvbkBasicCondenser> model = CreateCondenserModel(Value);
    FCondenser = std::move(model);
    FCondenserType = Value;
}

void TvbkCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // Checked as an integer before the cast; a type added after ctWaterCooledAdvanced needs the
    // upper bound moved.
    const std::int32_t stored = AIni.ReadInteger(Section, "CondenserType", static_cast<std::int32_t>(ctAirCooled));
    // A type this program does not know loads as the key's default.
    const TvbkCondenserType type = stored >= static_cast<std::int32_t>(ctAirCooled) &&
                                           stored <= static_cast<std::int32_t>(ctWaterCooledAdvanced)
                                       ? static_cast<TvbkCondenserType>(stored)
                                       : ctAirCooled;
    // Must come before the model's Load, because the type decides which keys are read.
    SetCondenserType(type);
    FCondenser->Load(AIni, Section);
}

void TvbkCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteInteger(Section, "CondenserType", static_cast<std::int32_t>(FCondenserType));
    FCondenser->Save(AIni, Section);
}

void TvbkCondenser::Assign(const TvbkCondenser& ACondenser)
{
    // Gives both sides the same model class first, so that the model's Assign finds a source of
    // its own type and copies more than the base values.
    SetCondenserType(ACondenser.FCondenserType);
    FCondenser->Assign(*ACondenser.FCondenser);
}

void TvbkCondenser::StandardCondenser(double NominalQc, double NominalTc, double NominalTdisc, double NominalTliq,
                                      bool IsTranscriticalCycle, bool IsDesignedTranscritical)
{
    // The model's StandardCondenser has no parameters for the two cycle flags, so they must be set
    // before it runs.
    FCondenser->SetIsTranscriticalCycle(IsTranscriticalCycle);
    FCondenser->SetIsDesignedTranscritical(IsDesignedTranscritical);
    FCondenser->StandardCondenser(NominalQc, NominalTc, NominalTdisc, NominalTliq);
}

TvbkAmb TvbkCondenser::CalcCondenser(double Tc, double Qc, const TvbkAmb& CondAmb, bool AllowCapAbove100)
{
    // The model works on its own copy of the ambient; the ambient seen by the exchanger comes back
    // only as the return value.
    return FCondenser->CalcCondenser(Tc, Qc, CondAmb, AllowCapAbove100);
}

// Not a pure query: the model is left in its full-load state, so part-load results must be read
// before this call.
double TvbkCondenser::QcCap100(double Tc, const TvbkAmb& CondAmb)
{
    return FCondenser->QcCap100(Tc, CondAmb);
}

void TvbkCondenser::FullCapacity()
{
    FCondenser->SetFullCapacity();
}

void TvbkCondenser::ClearResults()
{
    // No result is held outside the model, so clearing it there is enough.
    FCondenser->ClearResults();
}
