/*
 * Keeps the data of the backup boiler and turns a remaining heat demand into the energy the boiler
 * uses. Load and Save move the data to and from one ini section, and Assign copies it by value
 * between two objects. CalcConsumption is the working step: it limits the demand to the capacity,
 * takes the efficiency that Efficiency picks for the boiler's type, and lowers the caller's demand
 * by the heat delivered. Efficiencies fall back to the shared standard values, which are read when
 * needed and then held as copies.
 */
#include "Zav.BackupHeater.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>

namespace {

// A stored efficiency of 0 or below (or not a number) keeps Current.
double ReadEfficiency(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key,
                      double Current)
{
    const double value = AIni.ReadFloat(Section, Key, Current);
    return value > 0.0 ? value : Current;
}

}  // namespace

TBackupHeaterInfo::TBackupHeaterInfo()
    : FBoilerQcCap(std::make_unique<TvbkHeatingCapacity>(0.0)),
      FTambSwitchoverBivalent(std::make_unique<TvbkTemperature>(258.15))
{
    SetStandardEfficiencies();
}

TBackupHeaterInfo::~TBackupHeaterInfo() = default;

// Copies the values as they are at this moment. A later change of the standard values reaches this
// object only through another call or a Load that falls back to them.
void TBackupHeaterInfo::SetStandardEfficiencies()
{
    const TvbkStdValues& sv = StdValues();
    FElectricBoilerEfficiency = sv.StdEfficiencyElectricBoiler;
    FGasBoilerEfficiency = sv.StdEfficiencyGasBoiler;
    FOilBoilerEfficiency = sv.StdEfficiencyOilBoiler;
    FSolidBoilerEfficiency = sv.StdEfficiencySolidBoiler;
}

void TBackupHeaterInfo::SetNonStandardEfficiency(bool Value)
{
    // True only sets the flag and leaves the four numbers alone. False overwrites all four, so
    // individually set values are lost and do not return when the flag is set again.
    FNonStandardEfficiency = Value;
    if (!Value)
        SetStandardEfficiencies();
}

void TBackupHeaterInfo::Assign(const TBackupHeaterInfo& ABackupHeaterInfo)
{
    // Not only a shortcut: copying onto itself would run the FEnabled line below and clear the
    // switch of a boiler whose type is None.
    if (&ABackupHeaterInfo == this)
        return;
    FInstallationCosts = ABackupHeaterInfo.FInstallationCosts;
    FEquipmentCosts = ABackupHeaterInfo.FEquipmentCosts;
    FMaintenanceCosts = ABackupHeaterInfo.FMaintenanceCosts;
    FBoilerType = ABackupHeaterInfo.FBoilerType;
    // The number is copied into the existing object, not the pointer. References handed out by
    // BoilerQcCap() stay valid and the two heaters never share one value.
    FBoilerQcCap->SetSIValue(ABackupHeaterInfo.FBoilerQcCap->GetSIValue());
    FTambSwitchoverBivalent->SetSIValue(ABackupHeaterInfo.FTambSwitchoverBivalent->GetSIValue());
    FParallelMode = ABackupHeaterInfo.FParallelMode;
    // Enabled() also looks at the type, so a source that is switched on with type None arrives
    // switched off. Giving the copy a type later does not turn it on.
    FEnabled = ABackupHeaterInfo.Enabled();
    FNonStandardEfficiency = ABackupHeaterInfo.FNonStandardEfficiency;
    FElectricBoilerEfficiency = ABackupHeaterInfo.FElectricBoilerEfficiency;
    FGasBoilerEfficiency = ABackupHeaterInfo.FGasBoilerEfficiency;
    FOilBoilerEfficiency = ABackupHeaterInfo.FOilBoilerEfficiency;
    FSolidBoilerEfficiency = ABackupHeaterInfo.FSolidBoilerEfficiency;
}

void TBackupHeaterInfo::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FInstallationCosts = AIni.ReadFloat(Section, "InstallationCosts", 0.0);
    FEquipmentCosts = AIni.ReadFloat(Section, "EquipmentCosts", 0.0);
    FMaintenanceCosts = AIni.ReadFloat(Section, "MaintenanceCosts", 0.0);
    // Must be read before the enabled state, which is derived from the type when its key is
    // absent.
    FBoilerType =
        ReadOrdinal(AIni, Section, "BoilerType", TBackupBoilerType::None, TBackupBoilerType::Solid);
    FBoilerQcCap->LoadFromIni(AIni, Section, "BoilerQcCap");
    if (AIni.ValueExists(Section, "BoilerEnabled"))
        FEnabled = AIni.ReadBool(Section, "BoilerEnabled", false);
    else
        FEnabled = FBoilerType != TBackupBoilerType::None;
    FParallelMode = AIni.ReadBool(Section, "BivalentParallel", true);
    FTambSwitchoverBivalent->LoadFromIni(AIni, Section, "TambSwitchBivalent");
    // Set directly and not through SetNonStandardEfficiency, so a false flag does not keep the
    // stored efficiencies below from being taken.
    FNonStandardEfficiency = AIni.ReadBool(Section, "NonStandardEfficiency", false);
    // The fallback is the standard value and not the object's present one, so loading into a
    // heater already in use leaves no old efficiency behind.
    const TvbkStdValues& sv = StdValues();
    FElectricBoilerEfficiency =
        ReadEfficiency(AIni, Section, "BoilerEfficiencyElectric", sv.StdEfficiencyElectricBoiler);
    FGasBoilerEfficiency = ReadEfficiency(AIni, Section, "BoilerEfficiencyGas", sv.StdEfficiencyGasBoiler);
    FOilBoilerEfficiency = ReadEfficiency(AIni, Section, "BoilerEfficiencyOil", sv.StdEfficiencyOilBoiler);
    FSolidBoilerEfficiency =
        ReadEfficiency(AIni, Section, "BoilerEfficiencySolid", sv.StdEfficiencySolidBoiler);
}

void TBackupHeaterInfo::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteFloat(Section, "InstallationCosts", FInstallationCosts);
    AIni.WriteFloat(Section, "EquipmentCosts", FEquipmentCosts);
    AIni.WriteFloat(Section, "MaintenanceCosts", FMaintenanceCosts);
    WriteOrdinal(AIni, Section, "BoilerType", FBoilerType);
    FBoilerQcCap->SaveToIni(AIni, Section, "BoilerQcCap");
    // Writes the bare switch, not Enabled(): a boiler switched on with type None keeps its switch
    // through a save and load.
    AIni.WriteBool(Section, "BoilerEnabled", FEnabled);
    AIni.WriteBool(Section, "NonStandardEfficiency", FNonStandardEfficiency);
    AIni.WriteBool(Section, "BivalentParallel", FParallelMode);
    FTambSwitchoverBivalent->SaveToIni(AIni, Section, "TambSwitchBivalent");
    AIni.WriteFloat(Section, "BoilerEfficiencyElectric", FElectricBoilerEfficiency);
    AIni.WriteFloat(Section, "BoilerEfficiencyGas", FGasBoilerEfficiency);
    AIni.WriteFloat(Section, "BoilerEfficiencyOil", FOilBoilerEfficiency);
    AIni.WriteFloat(Section, "BoilerEfficiencySolid", FSolidBoilerEfficiency);
}

double TBackupHeaterInfo::Efficiency() const
{
    switch (FBoilerType) {
    case TBackupBoilerType::Electric:
        return FElectricBoilerEfficiency;
    case TBackupBoilerType::Gas:
        return FGasBoilerEfficiency;
    case TBackupBoilerType::Liquid:
        return FOilBoilerEfficiency;
    case TBackupBoilerType::Solid:
        return FSolidBoilerEfficiency;
    case TBackupBoilerType::None:
        break;
    }
    // Reached for None and for a value outside the enumeration. CalcConsumption takes 0 as "no
    // usable boiler".
    return 0.0;
}

double TBackupHeaterInfo::CalcConsumption(double& QRest) const
{
    // The outer limit handles a negative QRest: -200 W gives Q = 0, so the demand is not changed
    // and the input is 0.
    const double Q = std::max(std::min(FBoilerQcCap->GetSIValue(), QRest), 0.0);
    if (!FEnabled || FBoilerType == TBackupBoilerType::None)
        return 0.0;
    // The exits before and after this line come ahead of the subtraction, which is what leaves
    // QRest untouched for them. The negated test below also catches an efficiency that is not a
    // number, and keeps 0 out of the division.
    const double efficiency = Efficiency();
    if (!(efficiency > 0.0))
        return 0.0;
    // QRest falls by the heat delivered, not by the energy used. With 5000 W capacity, 8000 W
    // demand and efficiency 0.8, QRest becomes 3000 and the result is 5000 / 0.8 = 6250 W.
    QRest -= Q;
    return Q / efficiency;
}
