/*
 * Keeps the settings of one pack system, with its compressor packs and side data, and an ordered
 * list that owns such systems and stores them in an ini file. The system type steers most of the
 * behaviour: setting it decides which packs may change refrigerant and, when it changes, fills
 * empty or hidden packs with a matching refrigerant and design condition. Pack generation reads
 * those values later, so the type and design conditions must be in place before it runs. Loading
 * follows the same order: name and type first, then the stored pack contents on top of the
 * defaults.
 */
#include "Zav.PackSystem.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>
#include <set>

namespace {

// Upper limit for the system count read from a file, so a damaged count cannot drive the load loop
// without bound.
constexpr int MaxSystems = 100000;

// Gives the section name shared by loading and saving, so both must keep using it: section "Sys"
// and index 2 give "Sys_2".
std::string SystemSection(const std::string& Section, int Index)
{
    return Section + "_" + std::to_string(Index);
}

// A pack may be overwritten with defaults when it has no compressors or when its compressors are
// marked as automatically hidden. A pack with visible compressors keeps its refrigerant in the
// steps that ask this.
bool HasNoOrHiddenCompressors(const TvbkCompressorPackModel& Pack)
{
    return Pack.NComp() == 0 || Pack.AutoHidden();
}

}  // namespace

// ---- TvbkPackSystemLCCInfo ----------------------------------------------------------

void TvbkPackSystemLCCInfo::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // A missing key reads as 0.0, so files without the LT keys still load. The keys without a
    // suffix belong to the MT fields; renaming them would lose the values in existing files.
    FEquipmentCost = AIni.ReadFloat(Section, "EquipmentCost", 0.0);
    FInstallationCost = AIni.ReadFloat(Section, "InstallationCost", 0.0);
    FMaintenanceCost = AIni.ReadFloat(Section, "MaintenanceCost", 0.0);
    FChargeMT = AIni.ReadFloat(Section, "Charge", 0.0);
    FLeakageRateMT = AIni.ReadFloat(Section, "LeakageRate", 0.0);
    FRecycleRateMT = AIni.ReadFloat(Section, "RecycleRate", 0.0);
    FChargeLT = AIni.ReadFloat(Section, "ChargeLT", 0.0);
    FLeakageRateLT = AIni.ReadFloat(Section, "LeakageRateLT", 0.0);
    FRecycleRateLT = AIni.ReadFloat(Section, "RecycleRateLT", 0.0);
}

// Writes the same keys that Load reads, with charges as stored in SI units rather than display
// units.
void TvbkPackSystemLCCInfo::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteFloat(Section, "EquipmentCost", FEquipmentCost);
    AIni.WriteFloat(Section, "InstallationCost", FInstallationCost);
    AIni.WriteFloat(Section, "MaintenanceCost", FMaintenanceCost);
    AIni.WriteFloat(Section, "Charge", FChargeMT);
    AIni.WriteFloat(Section, "LeakageRate", FLeakageRateMT);
    AIni.WriteFloat(Section, "RecycleRate", FRecycleRateMT);
    AIni.WriteFloat(Section, "ChargeLT", FChargeLT);
    AIni.WriteFloat(Section, "LeakageRateLT", FLeakageRateLT);
    AIni.WriteFloat(Section, "RecycleRateLT", FRecycleRateLT);
}

// The field always holds SI mass; conversion to the display unit happens only in this getter and
// its setter, so a change of display unit leaves the stored charge alone.
double TvbkPackSystemLCCInfo::DispChargeMT() const
{
    return MassFromSI(FChargeMT);
}

void TvbkPackSystemLCCInfo::SetDispChargeMT(double Value)
{
    FChargeMT = MassToSI(Value);
}

double TvbkPackSystemLCCInfo::DispChargeLT() const
{
    return MassFromSI(FChargeLT);
}

void TvbkPackSystemLCCInfo::SetDispChargeLT(double Value)
{
    FChargeLT = MassToSI(Value);
}

// ---- TvbkPackSystem ------------------------------------------------------------------

TvbkPackSystem::TvbkPackSystem()
    : FLTProperties(std::make_unique<TvbkPackProperties>(true)),
      FProperties(std::make_unique<TvbkPackProperties>(false)),
      FACProperties(std::make_unique<TvbkPackProperties>(false)),
      FLCCInfo(std::make_unique<TvbkPackSystemLCCInfo>()),
      FGWCooling(std::make_unique<TvbkGroundWaterCooling>()),
      FBackupHeaterInfo(std::make_unique<TBackupHeaterInfo>()),
      FRainwaterInfo(std::make_unique<TvbkRainwaterInfo>())
{
}

TvbkPackSystem::~TvbkPackSystem() = default;

// Renames the main and LT packs along with the system, which drops any suffix given earlier
// through SetPackNameSuffix.
void TvbkPackSystem::SetSystemName(const std::string& Value)
{
    FSystemName = Value;
    FProperties->Pack().SetPackName(Value);
    FLTProperties->Pack().SetPackName(Value);
}

// Builds both names from the current system name, so call it after SetSystemName. A system "A"
// with suffixes "-1" and "-2" gets packs "A-1" and "A-2", while the system name stays "A".
void TvbkPackSystem::SetPackNameSuffix(const std::string& MTSuffix, const std::string& LTSuffix)
{
    FProperties->Pack().SetPackName(FSystemName + MTSuffix);
    FLTProperties->Pack().SetPackName(FSystemName + LTSuffix);
}

void TvbkPackSystem::SetSystemType(TvbkSystemType Value)
{
    const TvbkSystemType old = FSystemType;
    FSystemType = Value;
    // All three locks are released first, because a previous type may have set them; the checks
    // below then lock only what the new type fixes.
    FLTProperties->SetAllowRNumberChange(true);
    FProperties->SetAllowRNumberChange(true);
    FACProperties->SetAllowRNumberChange(true);
    if (FixedLTRefrigSystemTypes.Contains(Value))
        FLTProperties->SetAllowRNumberChange(false);
    if (TranscriticalSystemTypes.Contains(Value)) {
        FProperties->SetAllowRNumberChange(false);
        FACProperties->SetAllowRNumberChange(false);
    }
    // Setting the same type again refreshes the locks but leaves the design conditions as they
    // are.
    if (Value != old)
        DefaultDesignConditions();
}

// Works in two passes. The first removes contents that contradict the new type, and the second
// fills packs that are empty or hidden. Visible compressors that fit the type survive both.
void TvbkPackSystem::DefaultDesignConditions()
{
    TvbkCompressorPackModel& mt = FProperties->Pack();
    TvbkCompressorPackModel& lt = FLTProperties->Pack();
    const TvbkStdValues& sv = StdValues();
    const TvbkSystemType type = FSystemType;

    if (type == stBoiler) {
        mt.Clear();
        lt.Clear();
    }

    // A transcritical type accepts only R744 in the main pack, so a pack on another refrigerant is
    // cleared. In the other direction the compressors stay and only a transcritical design
    // condition is replaced.
    if (TranscriticalSystemTypes.Contains(type)) {
        if (mt.RNumber() != "R744")
            mt.Clear();
    } else if (mt.DesignCondition().Transcritical) {
        mt.SetDesignCondition(DefaultConditionMT());
    }

    // The same rule for the LT pack, but decided by the set of types whose LT side runs on R744,
    // which is separate from the transcritical set.
    if (LTR744SystemTypes.Contains(type)) {
        if (lt.RNumber() != "R744")
            lt.Clear();
    } else if (lt.DesignCondition().Transcritical) {
        lt.SetDesignCondition(DefaultConditionLT());
    }

    // The order of the tests matters: a type that is in both the transcritical and the heat pump
    // set gets the R744 defaults.
    if (HasNoOrHiddenCompressors(mt)) {
        if (TranscriticalSystemTypes.Contains(type)) {
            mt.SetRNumber("R744");
            mt.SetDesignCondition(DefaultConditionMTTrans());
        } else if (HeatPumpSystemTypes.Contains(type)) {
            mt.SetRNumber(sv.DefaultHPRNumber);
            TvbkTemperature& teConst = FProperties->SuctionSideHP().TeConst;
            if (TwoStageSystemTypes.Contains(type)) {
                mt.SetDesignCondition(DefaultConditionHPHighTe());
                // The constant temperature is moved only while it still matches the standard value
                // of the other heat pump kind. A value the user entered matches neither standard
                // and is kept when switching between one and two stages.
                if (TvbkValueWithUnit::SameValue3(teConst.GetSIValue(), sv.StdTeConstHPSI))
                    teConst.SetSIValue(sv.StdMTTeConstHPSI);
            } else {
                mt.SetDesignCondition(DefaultConditionHP());
                if (TvbkValueWithUnit::SameValue3(teConst.GetSIValue(), sv.StdMTTeConstHPSI))
                    teConst.SetSIValue(sv.StdTeConstHPSI);
            }
        } else {
            mt.SetRNumber(sv.DefaultRNumber);
            mt.SetDesignCondition(DefaultConditionMT());
        }
    }

    // Types without a second pack skip this block, so their LT pack keeps whatever the first pass
    // left.
    if (HasNoOrHiddenCompressors(lt) && TwoPackSystemTypes.Contains(type)) {
        switch (type) {
        case stTwoOneStage:
        case stTwoOneStageCommon:
        case stTwoOneStageSubCool:
        case stTwoOneStageSubCoolCommon:
            lt.SetRNumber(sv.DefaultRNumber);
            lt.SetDesignCondition(DefaultConditionLT());
            break;
        case stTwoStageTrans:
        case stTwoStageTransParallel:
        case stTwoStageTransEjector:
        case stTwoStageTransEjectorParallel:
        case stTwoStageTransOpenIntercooler:
        case stTwoStageTransOpenIntercoolerParallel:
            lt.SetRNumber("R744");
            lt.SetDesignCondition(DefaultConditionLTTwoStage());
            break;
        case stTwoStageCascade:
            lt.SetRNumber(sv.DefaultRNumber);
            lt.SetDesignCondition(DefaultConditionLTCascade());
            break;
        // In these cascades only the LT pack is put on R744 here; the main pack got its
        // refrigerant from the branch above.
        case stTwoStageCascadeTrans:
        case stTwoStageCascadeCO2:
            lt.SetRNumber("R744");
            lt.SetDesignCondition(DefaultConditionLTCascade());
            break;
        case stTwoStageOpenIntercooler:
        case stTwoStageClosedIntercooler:
        case stTwoStageLiquidInjection:
            lt.SetRNumber(sv.DefaultRNumber);
            lt.SetDesignCondition(DefaultConditionLTTwoStage());
            break;
        case stTwoStageCascadeHP:
            lt.SetRNumber(sv.DefaultHPRNumber);
            lt.SetDesignCondition(DefaultConditionHPCascade());
            break;
        default:
            // The injection types keep their low-temperature pack.
            break;
        }
    }
}

// Dimensions compressors for one pack from its design condition and capacity targets. It does
// nothing for a boiler or when the pack already has visible compressors and no parallel set is
// due.
void TvbkPackSystem::AutoGeneratePack(bool IsLtPack, bool HidePack, int NComp, int NComp_it,
                                      TvbkManufacturerList& ManList)
{
    TvbkPackProperties& P = IsLtPack ? *FLTProperties : *FProperties;
    TvbkCompressorPackModel& M = P.Pack();
    const TvbkSystemType type = FSystemType;
    if (type == stBoiler)
        return;

    // Main and parallel compressors are judged separately. A main pack with three visible
    // compressors and an empty parallel set in a parallel type leaves genMain false and
    // genParallel true, so only the parallel set is made. The LT pack never gets one.
    bool genMain = M.NComp() == 0 || M.AutoHidden();
    bool genParallel = !IsLtPack && ParallelSystemTypes.Contains(type) && (M.NComp_it() == 0 || M.AutoHidden_it());
    if (!genMain && !genParallel)
        return;

    // Must come before the compressor type checks below, which take this flag as an argument. The
    // LT pack counts as subcritical even in a transcritical system.
    M.SetAutoTransCritical(TranscriticalSystemTypes.Contains(type) && !IsLtPack);
    double dimCapacity;
    if (HeatPumpSystemTypes.Contains(type)) {
        M.SetAutoHP(true);
        M.SetAutoRefrigHP(M.RNumber());
        dimCapacity = M.AutoQcDimHP().GetSIValue();
        // A compressor type chosen earlier may not be allowed for the current refrigerant; it is
        // then reset to undefined before dimensioning.
        if (!TvbkCompressorPackModel::AllowedAutoCompType(M.AutoCompTypeHP(), M.RNumber(), M.AutoTransCritical()))
            M.SetAutoCompTypeHP(ctUndefined);
    } else {
        M.SetAutoHP(false);
        M.SetAutoRefrig(M.RNumber());
        dimCapacity = M.AutoQeDim().GetSIValue();
        if (!TvbkCompressorPackModel::AllowedAutoCompType(M.AutoCompType(), M.RNumber(), M.AutoTransCritical()))
            M.SetAutoCompType(ctUndefined);
    }
    // The negated test also catches NaN, which a plain "less than 1" would let through. Without a
    // usable capacity, the parts due for generation are cleared so that no outdated automatic
    // result remains; a part not due is untouched.
    if (!(dimCapacity >= 1.0)) {
        if (genMain)
            M.ClearMain();
        if (genParallel)
            M.ClearParallel();
        return;
    }

    const TTestCondition& design = M.DesignCondition();
    const TTestCondition& design_it = M.DesignCondition_it();
    // Design conditions are in Celsius and the targets in kelvin, so -10 becomes 263.15. Plain and
    // HP targets get the same values, and the Tinterm targets come from the parallel set's own
    // condition.
    M.AutoTeDim().SetSIValue(design.Te + 273.15);
    M.AutoTeDimHP().SetSIValue(design.Te + 273.15);
    M.AutoTcDim().SetSIValue(design.Tc + 273.15);
    M.AutoTcDimHP().SetSIValue(design.Tc + 273.15);
    M.AutoTintermDim().SetSIValue(design_it.Te + 273.15);
    M.AutoTintermDimHP().SetSIValue(design_it.Te + 273.15);
    M.SetAutoHidden(HidePack);

    if (genMain) {
        M.AutoDimensionPack(NComp, ManList);
        // AutoHP was set from the system type above, so the evaporator and condenser defaults
        // match the mode used for dimensioning.
        if (M.AutoHP()) {
            P.StandardEvaporatorHP(false);
            P.StandardCondenserHP(false);
        } else {
            P.StandardEvaporator();
            P.StandardCondenser(0.0);
        }
    }
    if (genParallel) {
        M.SetAutoSpeedComp_it(true);
        M.SetAutoSpeedCompHP_it(true);
        M.AutoQePctAux().SetSIValue(10.0);
        M.AutoQcPctAuxHP().SetSIValue(10.0);
        M.AutoDimensionAuxiliaryPack(NComp_it, ManList);
    }
}

// Copies into the sub-objects this system already owns, so the two systems share nothing and
// references to this system's packs stay valid. The type is copied directly, not through
// SetSystemType, so no defaults are applied over the copied data.
void TvbkPackSystem::Assign(const TvbkPackSystem& APackSystem)
{
    if (&APackSystem == this)
        return;
    FSystemName = APackSystem.FSystemName;
    FSystemType = APackSystem.FSystemType;
    FProperties->Assign(*APackSystem.FProperties);
    FLTProperties->Assign(*APackSystem.FLTProperties);
    FACProperties->Assign(*APackSystem.FACProperties);
    FLCCInfo->Assign(*APackSystem.FLCCInfo);
    FRainwaterInfo->Assign(*APackSystem.FRainwaterInfo);
    FGWCooling->Assign(*APackSystem.FGWCooling);
    FBackupHeaterInfo->Assign(*APackSystem.FBackupHeaterInfo);
}

void TvbkPackSystem::Load(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile, const std::string& Section)
{
    // Name and type go through their setters before the packs are read. The type setter may apply
    // default conditions, and doing so after the packs were loaded could overwrite stored data. A
    // missing type reads as stOneStage.
    SetSystemName(AProjFile.ReadString(Section, "SystemName", ""));
    SetSystemType(static_cast<TvbkSystemType>(
        ReadOrdinalValue(AProjFile, Section, "SystemType", stOneStage, SystemTypeCount - 1)));
    FReferenceSystem = AProjFile.ReadBool(Section, "ReferenceSystem", false);
    FProperties->LoadFromIni(ManList, AProjFile, Section + "_PackProps");
    FLTProperties->LoadFromIni(ManList, AProjFile, Section + "_LTPackProps");
    FACProperties->LoadFromIni(ManList, AProjFile, Section + "_ACPackProps");
    FLCCInfo->Load(AProjFile, Section + "_LCC");
    FRainwaterInfo->Load(AProjFile, Section + "_Rain");
    FGWCooling->LoadFromIni(AProjFile, Section + "_GroundWater");
    FBackupHeaterInfo->Load(AProjFile, Section + "_BackupHeater");
}

// Each part goes to its own section, such as "Sys_0_PackProps" for "Sys_0"; the suffixes must
// match those in Load. The type is stored as its number, so reordering the enumerators would
// change the meaning of existing files.
void TvbkPackSystem::Save(TvbkBinaryIniFile& AProjFile, const std::string& Section)
{
    AProjFile.WriteString(Section, "SystemName", FSystemName);
    AProjFile.WriteInteger(Section, "SystemType", static_cast<std::int32_t>(FSystemType));
    AProjFile.WriteBool(Section, "ReferenceSystem", FReferenceSystem);
    FProperties->SaveToIni(AProjFile, Section + "_PackProps");
    FLTProperties->SaveToIni(AProjFile, Section + "_LTPackProps");
    FACProperties->SaveToIni(AProjFile, Section + "_ACPackProps");
    FLCCInfo->Save(AProjFile, Section + "_LCC");
    FRainwaterInfo->Save(AProjFile, Section + "_Rain");
    FGWCooling->SaveToIni(AProjFile, Section + "_GroundWater");
    FBackupHeaterInfo->Save(AProjFile, Section + "_BackupHeater");
}

// ---- TvbkPackSystemList --------------------------------------------------------------

TvbkPackSystemList::TvbkPackSystemList() = default;

TvbkPackSystemList::~TvbkPackSystemList() = default;

// Takes ownership and returns the new index. The pointer must not be null, since GetItem and
// Assign dereference entries without a check.
int TvbkPackSystemList::Add(std::unique_ptr<TvbkPackSystem> APackSystem)
{
    FItems.push_back(std::move(APackSystem));
    return static_cast<int>(FItems.size()) - 1;
}

// Compares addresses, not names or contents, so a copy of a listed system gives -1.
int TvbkPackSystemList::IndexOf(const TvbkPackSystem* APackSystem) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == APackSystem)
            return static_cast<int>(i);
    return -1;
}

// The list keeps ownership. The reference survives later additions, because only the pointers move
// when the vector grows, but not removal of the system.
TvbkPackSystem& TvbkPackSystemList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[static_cast<size_t>(Index)];
}

// Destroys the system, and those behind it move down: after deleting index 1 of three, the former
// index 2 is 1. Indexes and pointers held elsewhere must be renewed.
void TvbkPackSystemList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FItems.erase(FItems.begin() + Index);
}

void TvbkPackSystemList::Clear()
{
    FItems.clear();
}

void TvbkPackSystemList::Assign(const TvbkPackSystemList& APackSystemList)
{
    // Without this check, Clear would empty the source as well.
    if (&APackSystemList == this)
        return;
    Clear();
    for (const auto& source : APackSystemList.FItems) {
        auto system = std::make_unique<TvbkPackSystem>();
        system->Assign(*source);
        Add(std::move(system));
    }
}

void TvbkPackSystemList::Load(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile,
                              const std::string& Section)
{
    Clear();
    // A missing or negative count gives an empty list.
    const std::int32_t count = std::min(AProjFile.ReadInteger(Section, "NumSystems", 0), MaxSystems);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string section = SystemSection(Section, i);
        // Sections must be numbered without gaps. With a count of 5 and sections 0, 1 and 3
        // present, only the first two systems are loaded.
        if (!AProjFile.SectionExists(section))
            break;
        auto system = std::make_unique<TvbkPackSystem>();
        // The system joins the list only after it is loaded, so an exception here leaves no
        // half-read entry behind.
        system->Load(ManList, AProjFile, section);
        Add(std::move(system));
    }
}

void TvbkPackSystemList::Save(TvbkBinaryIniFile& AProjFile, const std::string& Section,
                              const std::vector<TvbkPackSystem*>& SysOrder, const TSystemsWriter& WriteSystems)
{
    // The caller's order when it names every system of the list once.
    bool permutation = SysOrder.size() == FItems.size();
    if (permutation) {
        std::set<const TvbkPackSystem*> seen;
        // As the sizes are equal, finding each entry in the list with no repeats proves that every
        // system is named once. For a list A, B, C, the order A, A, C fails at the second A and
        // the list's own order is used, so no system is lost from the file.
        for (const TvbkPackSystem* system : SysOrder)
            if (IndexOf(system) < 0 || !seen.insert(system).second) {
                permutation = false;
                break;
            }
    }
    std::vector<TvbkPackSystem*> order;
    if (permutation) {
        order = SysOrder;
    } else {
        for (const auto& system : FItems)
            order.push_back(system.get());
    }
    // Positions in the file follow the chosen order, while the list in memory is not rearranged; a
    // later load brings the systems back in the saved order.
    AProjFile.WriteInteger(Section, "NumSystems", static_cast<std::int32_t>(order.size()));
    // A given writer replaces the loop below entirely and must write every system under the
    // section name paired with it, or Load will stop at the gap.
    if (WriteSystems) {
        std::vector<std::pair<TvbkPackSystem*, std::string>> systems;
        for (size_t i = 0; i < order.size(); ++i)
            systems.emplace_back(order[i], SystemSection(Section, static_cast<int>(i)));
        WriteSystems(AProjFile, systems);
        return;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->Save(AProjFile, SystemSection(Section, static_cast<int>(i)));
}
