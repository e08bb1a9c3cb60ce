// The pack's section of a project file and its generated compressors.

#include "Zav.Pack.Model.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The suffixes are appended to the pack's section name, so a section "Pack1" has "Pack1_AutoPack",
// "Pack1_CompModel_0" and "Pack1_PCCompModel_0". Save and Load share them; with a changed suffix,
// files written before would no longer be found.
const std::string AutoPackSuffix = "_AutoPack";
const std::string CompModelSuffix = "_CompModel_";
const std::string PCCompModelSuffix = "_PCCompModel_";

// The suffix keeps two conditions apart in one section: empty for the main compressors, "_pc" for
// the parallel ones. The condition's name is not written, since loading derives it from the type.
void SaveDesignCondition(TvbkBinaryIniFile& Ini, const std::string& Section, const TTestCondition& C,
                         const std::string& Suffix)
{
    // The enumerators are stored as numbers, so reordering them would change the meaning of
    // existing project files.
    Ini.WriteInteger(Section, "DesignConditionType" + Suffix, static_cast<std::int32_t>(C.TestConditionType));
    Ini.WriteInteger(Section, "DesignApplication" + Suffix, static_cast<std::int32_t>(C.TestApplication));
    Ini.WriteFloat(Section, "DesignTe" + Suffix, C.Te);
    Ini.WriteFloat(Section, "DesignDTsh" + Suffix, C.DTsh);
    Ini.WriteFloat(Section, "DesignT1" + Suffix, C.T1);
    Ini.WriteFloat(Section, "DesignTc" + Suffix, C.Tc);
    Ini.WriteFloat(Section, "DesignDTsc" + Suffix, C.DTsc);
    Ini.WriteBool(Section, "DesignTrans" + Suffix, C.Transcritical);
}

// Missing keys give the EN 12900 medium-temperature rating condition; a
// stored type outside the table loads as the custom type, an application
// outside the three as MBP. The name is that of the type.
TTestCondition LoadDesignCondition(TvbkBinaryIniFile& Ini, const std::string& Section,
                                   const std::string& Suffix)
{
    TTestCondition c;
    const std::int32_t type = Ini.ReadInteger(Section, "DesignConditionType" + Suffix, tcEN12900);
    // The range is tested before the cast, so a number from a damaged or foreign file never
    // becomes an enumerator that does not exist.
    c.TestConditionType =
        type >= 0 && type < TestConditionTypeCount ? static_cast<TTestConditionType>(type) : tcCustom;
    const std::int32_t appl = Ini.ReadInteger(Section, "DesignApplication" + Suffix, taMBP);
    c.TestApplication = appl >= taLBP && appl <= taHBP ? static_cast<TTestApplication>(appl) : taMBP;
    c.Te = Ini.ReadFloat(Section, "DesignTe" + Suffix, -10.0);
    c.DTsh = Ini.ReadFloat(Section, "DesignDTsh" + Suffix, -300.0);
    c.T1 = Ini.ReadFloat(Section, "DesignT1" + Suffix, 20.0);
    c.Tc = Ini.ReadFloat(Section, "DesignTc" + Suffix, 45.0);
    c.DTsc = Ini.ReadFloat(Section, "DesignDTsc" + Suffix, 0.0);
    c.Transcritical = Ini.ReadBool(Section, "DesignTrans" + Suffix, false);
    c.Name = TestConditionTypeName(c.TestConditionType);
    return c;
}

TCompressorType ReadCompressorType(TvbkBinaryIniFile& Ini, const std::string& Section, const std::string& Key)
{
    const std::int32_t v = Ini.ReadInteger(Section, Key, ctUndefined);
    // The test relies on ctReciprocating being the lowest and ctUndefined the highest enumerator;
    // a type added after ctUndefined would be read back as undefined.
    return v >= ctReciprocating && v <= ctUndefined ? static_cast<TCompressorType>(v) : ctUndefined;
}

// The number of entries to read: the stored count, at least 0 and at most
// one above the highest index whose subsection Prefix + index is present.
int PresentCount(TvbkBinaryIniFile& Ini, const std::string& Prefix, std::int32_t Stored)
{
    // A count of zero, as Save writes it for a hidden pack, needs no search through the sections.
    if (Stored <= 0)
        return 0;
    TvbkStringList sections;
    Ini.ReadSections(sections);
    long long highest = -1;
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& name = sections[i];
        // The prefix contains the full section name, so compressors of other packs do not match. A
        // name equal to the prefix has no index and is passed over as well.
        if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0)
            continue;
        const std::string digits = name.substr(Prefix.size());
        // The limit of ten digits keeps the number within the range of stoll, which would
        // otherwise throw on a long run of digits.
        if (digits.size() > 10 ||
            !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        const long long index = std::stoll(digits);
        // Only the decimal form the writer makes counts ("0", "12", not "012").
        if (std::to_string(index) == digits)
            highest = std::max(highest, index);
    }
    // A stored count of 5 with only the indices 0 and 2 present gives 3: the missing tail is cut,
    // but a gap is still counted. With no match the highest index stays -1 and the result is 0.
    // The minimum is taken in long long, because a ten-digit index may not fit an int; the stored
    // count brings it back into range.
    return static_cast<int>(std::min<long long>(Stored, highest + 1));
}

char AsciiLower(char ch)
{
    // Only A to Z are changed, independent of the locale.
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameTextAscii(const std::string& A, const std::string& B)
{
    // The sizes are compared first because std::equal is given no end for B and would read past a
    // shorter one.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

bool AmongRNumbers(const std::string& RNumber, std::initializer_list<const char*> List)
{
    for (const char* r : List)
        if (SameTextAscii(RNumber, r))
            return true;
    return false;
}

}  // namespace

// Writes the pack's own keys, the generation settings and one subsection per compressor. It is not
// a pure write, since it can also switch on the speed-drive settings of the pack.
void TvbkCompressorPackModel::Save(TvbkBinaryIniFile& AProjFile, const std::string& Section)
{
    // A hidden generated list is stored as a count of 0 without compressor subsections, while its
    // generation settings are still written. The main and the parallel list are judged separately.
    const bool hidden = GetAutoHidden();
    const bool hiddenIt = GetAutoHidden_it();

    AProjFile.WriteString(Section, "PackName", FPackName);
    AProjFile.WriteInteger(Section, "PackID", FPackID);
    AProjFile.WriteBool(Section, "Booster", FBooster);
    AProjFile.WriteInteger(Section, "NCompressors", hidden ? 0 : GetNComp());
    AProjFile.WriteBool(Section, "HotGasByPass", FHotgasByPass);
    AProjFile.WriteFloat(Section, "HotgasByPassMinCap", FHotgasByPassMinCap);
    SaveDesignCondition(AProjFile, Section, FDesignCondition, "");
    SaveDesignCondition(AProjFile, Section, FDesignCondition_it, "_pc");

    // The condenser and the evaporator write into the pack's own section, so their keys share one
    // name space with the pack keys here.
    FCondenser->Save(AProjFile, Section);
    FEvaporator->Save(AProjFile, Section);

    // A pack whose lead compressor runs continuously is generated with a speed drive again.
    if (!FCompressors.empty()) {
        // Only the first compressor is looked at because Generate gives the drive to the first one
        // alone. The settings are only ever switched on here, and this must come before they are
        // written below. Those of the parallel compressors are left as they are.
        const bool continuous = FCompressors.front()->ContinuousOrSpeed();
        FAutoSpeedComp = FAutoSpeedComp || continuous;
        FAutoSpeedCompHP = FAutoSpeedCompHP || continuous;
    }

    const std::string autoSection = Section + AutoPackSuffix;
    FAutoQeDim->SaveToIni(AProjFile, autoSection, "AutoQeDim");
    FAutoQePct->SaveToIni(AProjFile, autoSection, "AutoQePct");
    FAutoQePctAux->SaveToIni(AProjFile, autoSection, "AutoQePctAux");
    FAutoTeDim->SaveToIni(AProjFile, autoSection, "AutoTeDim");
    FAutoTintermDim->SaveToIni(AProjFile, autoSection, "AutoTintermDim");
    FAutoPcDim->SaveToIni(AProjFile, autoSection, "AutoPcDim");
    FAutoTcDim->SaveToIni(AProjFile, autoSection, "AutoTcDim");
    FAutoTAmbCondDim->SaveToIni(AProjFile, autoSection, "AutoTAmbCondDim");
    AProjFile.WriteInteger(autoSection, "AutoCompType", static_cast<std::int32_t>(FAutoCompType));
    AProjFile.WriteBool(autoSection, "AutoSpeedComp", FAutoSpeedComp);
    AProjFile.WriteBool(autoSection, "AutoSpeedComp_it", FAutoSpeedComp_it);
    AProjFile.WriteString(autoSection, "AutoRefrig", FAutoRefrig);
    AProjFile.WriteBool(autoSection, "AutoTransCritical", FAutoTransCritical);
    FAutoQcDimHP->SaveToIni(AProjFile, autoSection, "AutoQcDimHP");
    FAutoQcPctHP->SaveToIni(AProjFile, autoSection, "AutoQcPctHP");
    FAutoQcPctAuxHP->SaveToIni(AProjFile, autoSection, "AutoQcPctAuxHP");
    FAutoTeDimHP->SaveToIni(AProjFile, autoSection, "AutoTeDimHP");
    FAutoTcDimHP->SaveToIni(AProjFile, autoSection, "AutoTcDimHP");
    FAutoPcDimHP->SaveToIni(AProjFile, autoSection, "AutoPcDimHP");
    FAutoTintermDimHP->SaveToIni(AProjFile, autoSection, "AutoTintermDimHP");
    FAutoTAmbEvapDimHP->SaveToIni(AProjFile, autoSection, "AutoTAmbEvapDimHP");
    AProjFile.WriteInteger(autoSection, "AutoCompTypeHP", static_cast<std::int32_t>(FAutoCompTypeHP));
    AProjFile.WriteBool(autoSection, "AutoSpeedCompHP", FAutoSpeedCompHP);
    AProjFile.WriteBool(autoSection, "AutoSpeedCompHP_it", FAutoSpeedCompHP_it);
    AProjFile.WriteString(autoSection, "AutoRefrigHP", FAutoRefrigHP);
    AProjFile.WriteBool(autoSection, "AutoHP", FAutoHP);
    // These two limits go into the pack's section, not the generation section, and Load reads them
    // from there.
    AProjFile.WriteFloat(Section, "MinParallelCap", FMinParallelCap);
    AProjFile.WriteFloat(Section, "MinFlashBypassCap", FMinFlashBypassCap);

    // The subsections are numbered from 0 in list order; Load relies on this together with the
    // count in NCompressors.
    if (!hidden)
        for (size_t i = 0; i < FCompressors.size(); ++i)
            FCompressors[i]->Save(AProjFile, Section + CompModelSuffix + std::to_string(i));
    if (hiddenIt) {
        AProjFile.WriteInteger(Section, "NPCCompressors", 0);
    } else {
        AProjFile.WriteInteger(Section, "NPCCompressors", GetNComp_it());
        for (size_t j = 0; j < FCompressors_it.size(); ++j)
            FCompressors_it[j]->Save(AProjFile, Section + PCCompModelSuffix + std::to_string(j));
    }
}

// Replaces the whole pack by the stored one. Compressors that cannot be loaded do not stop the
// process: they are reported in FLoadErrors or, when generated, made again from the generation
// settings.
void TvbkCompressorPackModel::Load(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile,
                                   const std::string& Section)
{
    // The compressors are appended further down, so the old lists have to be emptied first.
    Clear();
    // Generate hands this flag to the compressors it makes, so it is reset before a main list may
    // be generated again below.
    FAutoHidden = false;

    FPackName = AProjFile.ReadString(Section, "PackName", "");
    FPackID = AProjFile.ReadInteger(Section, "PackID", -1);
    FBooster = AProjFile.ReadBool(Section, "Booster", false);
    // The count is only kept here; the compressors are read after the generation settings, which
    // are needed if the list has to be generated.
    const std::int32_t nComp = AProjFile.ReadInteger(Section, "NCompressors", 0);
    FHotgasByPass = AProjFile.ReadBool(Section, "HotGasByPass", false);
    FHotgasByPassMinCap = AProjFile.ReadFloat(Section, "HotgasByPassMinCap", 20.0);
    FDesignCondition = LoadDesignCondition(AProjFile, Section, "");
    FDesignCondition_it = LoadDesignCondition(AProjFile, Section, "_pc");

    const std::string autoSection = Section + AutoPackSuffix;
    // These settings have to be complete before the compressors are loaded, since
    // AutoDimensionPack takes capacity, type, refrigerant and temperatures from them.
    FAutoQeDim->LoadFromIni(AProjFile, autoSection, "AutoQeDim");
    FAutoQePct->LoadFromIni(AProjFile, autoSection, "AutoQePct");
    FAutoQePctAux->LoadFromIni(AProjFile, autoSection, "AutoQePctAux");
    FAutoTeDim->LoadFromIni(AProjFile, autoSection, "AutoTeDim");
    FAutoTintermDim->LoadFromIni(AProjFile, autoSection, "AutoTintermDim");
    FAutoPcDim->LoadFromIni(AProjFile, autoSection, "AutoPcDim");
    FAutoTcDim->LoadFromIni(AProjFile, autoSection, "AutoTcDim");
    FAutoTAmbCondDim->LoadFromIni(AProjFile, autoSection, "AutoTAmbCondDim");
    FAutoCompType = ReadCompressorType(AProjFile, autoSection, "AutoCompType");
    FAutoSpeedComp = AProjFile.ReadBool(autoSection, "AutoSpeedComp", false);
    FAutoSpeedComp_it = AProjFile.ReadBool(autoSection, "AutoSpeedComp_it", false);
    FAutoRefrig = AProjFile.ReadString(autoSection, "AutoRefrig", "R134a");
    FAutoTransCritical = AProjFile.ReadBool(autoSection, "AutoTransCritical", false);
    FAutoQcDimHP->LoadFromIni(AProjFile, autoSection, "AutoQcDimHP");
    FAutoQcPctHP->LoadFromIni(AProjFile, autoSection, "AutoQcPctHP");
    FAutoQcPctAuxHP->LoadFromIni(AProjFile, autoSection, "AutoQcPctAuxHP");
    FAutoTeDimHP->LoadFromIni(AProjFile, autoSection, "AutoTeDimHP");
    FAutoTcDimHP->LoadFromIni(AProjFile, autoSection, "AutoTcDimHP");
    FAutoPcDimHP->LoadFromIni(AProjFile, autoSection, "AutoPcDimHP");
    FAutoTintermDimHP->LoadFromIni(AProjFile, autoSection, "AutoTintermDimHP");
    FAutoTAmbEvapDimHP->LoadFromIni(AProjFile, autoSection, "AutoTAmbEvapDimHP");
    FAutoCompTypeHP = ReadCompressorType(AProjFile, autoSection, "AutoCompTypeHP");
    FAutoSpeedCompHP = AProjFile.ReadBool(autoSection, "AutoSpeedCompHP", false);
    FAutoSpeedCompHP_it = AProjFile.ReadBool(autoSection, "AutoSpeedCompHP_it", false);
    FAutoRefrigHP = AProjFile.ReadString(autoSection, "AutoRefrigHP", "R134a");
    FAutoHP = AProjFile.ReadBool(autoSection, "AutoHP", false);
    FMinParallelCap = AProjFile.ReadFloat(Section, "MinParallelCap", StdValues().StdParallelMinRunTime);
    FMinFlashBypassCap = AProjFile.ReadFloat(Section, "MinFlashBypassCap", 0.0);

    FCondenser->Load(AProjFile, Section);
    FEvaporator->Load(AProjFile, Section);

    // The stored count is limited to the subsections found, so a wrong large number does not
    // create a long row of failed compressors.
    const int mainCount = PresentCount(AProjFile, Section + CompModelSuffix, nComp);
    if (LoadCompressors(ManList, AProjFile, Section + CompModelSuffix, mainCount, false)) {
        // A generated compressor is not kept in a database file: the whole
        // main list is generated again.
        try {
            // One missing generated compressor replaces the entire list, including those already
            // loaded: with a count of 4 all four are made anew with equal shares. If an argument
            // is refused halfway, the ones made before it stay in the list, the message is
            // recorded and loading goes on.
            AutoDimensionPack(mainCount, ManList);
        } catch (const EArgumentException& e) {
            FLoadErrors->Add(std::string(AutoGeneratedManufacturer) + ": " + e.what());
        }
    }
    // The parallel list comes after a possible regeneration, which touches only the main list. The
    // return value is not needed, because it can only become true for main compressors.
    const std::int32_t nParallel = AProjFile.ReadInteger(Section, "NPCCompressors", 0);
    LoadCompressors(ManList, AProjFile, Section + PCCompModelSuffix,
                    PresentCount(AProjFile, Section + PCCompModelSuffix, nParallel), true);

    // The flag is cleared after the lists are filled, so a change marked during the filling does
    // not remain. The refrigerant follows last, from the final lists, also when a failed
    // generation never reached its own update.
    FModified = false;
    UpdateRefrigerant();
}

// Reads the subsections Prefix + 0 to Prefix + (Count - 1) and appends what loads. One that fails
// is dropped and the later ones move up, so a list index can differ from the number of the
// subsection. The result tells whether a main compressor marked as generated could not be loaded.
bool TvbkCompressorPackModel::LoadCompressors(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile,
                                              const std::string& Prefix, int Count, bool Parallel)
{
    bool generatedMissing = false;
    for (int i = 0; i < Count; ++i) {
        auto comp = std::make_unique<TvbkCompressorModel>();
        if (comp->Load(AProjFile, ManList, Prefix + std::to_string(i))) {
            if (Parallel)
                AddParallelCompressor(std::move(comp));
            else
                AddCompressor(std::move(comp));
        } else if (!Parallel && comp->AutoComp()) {
            // No error is recorded here, because the caller makes the list again. A parallel
            // compressor in the same situation is reported as a load error.
            generatedMissing = true;
        } else {
            FLoadErrors->Add(comp->LoadError());
        }
    }
    return generatedMissing;
}

// ---- generated compressors ------------------------------------------------------------

void TvbkCompressorPackModel::AutoDimensionPack(int NComp, TvbkManufacturerList& ManList)
{
    // The list is emptied even if Generate then makes nothing, as with a count below 1 or almost
    // no capacity; the pack is left without main compressors.
    ClearMain();
    Generate(NComp, ManList, false);
}

void TvbkCompressorPackModel::AutoDimensionAuxiliaryPack(int NComp_it, TvbkManufacturerList& ManList)
{
    // Only the parallel list is replaced; the main compressors stay.
    ClearParallel();
    Generate(NComp_it, ManList, true);
}

// Makes Count compressors of equal capacity from the heat-pump settings or the refrigeration
// settings, as FAutoHP tells, and appends them to the chosen list. The caller has to empty that
// list first.
void TvbkCompressorPackModel::Generate(int Count, TvbkManufacturerList& ManList, bool Parallel)
{
    if (Count < 1)
        return;
    // Only one of the two capacities is set and the other stays 0. For example, 100 % of 40000 W
    // on 4 compressors gives 10000 W each.
    double Qc = 0.0;
    double Qe = 0.0;
    if (FAutoHP)
        Qc = (Parallel ? FAutoQcPctAuxHP : FAutoQcPctHP)->GetSIValue() / 100.0 * FAutoQcDimHP->GetSIValue() /
             Count;
    else
        Qe = (Parallel ? FAutoQePctAux : FAutoQePct)->GetSIValue() / 100.0 * FAutoQeDim->GetSIValue() / Count;
    // The sum is simply the capacity in use, since the other one is 0. The limit applies to the
    // main list alone.
    if (!Parallel && Qc + Qe < 0.1)
        return;

    for (int i = 1; i <= Count; ++i) {
        auto comp = std::make_unique<TvbkCompressorModel>();
        if (FAutoHP) {
            // Only the first compressor of a list can get the speed drive; the others have the
            // same inputs without it.
            const bool speed = (Parallel ? FAutoSpeedCompHP_it : FAutoSpeedCompHP) && i == 1;
            // Parallel compressors draw from the intermediate pressure, so their evaporating
            // temperature is the intermediate one.
            const double te = (Parallel ? FAutoTintermDimHP : FAutoTeDimHP)->GetSIValue();
            comp->AutoCompressorModelHP("Compressor", FAutoCompTypeHP, speed, FAutoRefrigHP,
                                        FAutoTransCritical, te, FAutoTcDimHP->GetSIValue(),
                                        FAutoPcDimHP->GetSIValue(), Qc, FAutoHidden);
        } else {
            const bool speed = (Parallel ? FAutoSpeedComp_it : FAutoSpeedComp) && i == 1;
            const double te = (Parallel ? FAutoTintermDim : FAutoTeDim)->GetSIValue();
            comp->AutoCompressorModel("Compressor", FAutoCompType, speed, FAutoRefrig, FAutoTransCritical, te,
                                      FAutoTcDim->GetSIValue(), FAutoPcDim->GetSIValue(), Qe, FAutoHidden);
        }
        // The name comes from the displacement times 360000, rounded: 0.005 gives
        // "Compressor_1800". It is set before the lookup and the copy below, so the stored record
        // carries it too.
        TvbkCompressorPolynomial& poly = comp->CompressorPoly();
        // The first compressor sets the design condition for its whole list.
        if (i == 1)
            (Parallel ? FDesignCondition_it : FDesignCondition) = poly.TestCondition();
        // Named after its own catalogue displacement, so that each record in
        // the database stands for one displacement.
        poly.SetName("Compressor_" + std::to_string(std::llround(poly.V_disp_cat() * 360000.0)));
        // Compressors of equal size share one record, so the list is asked first and gets no
        // duplicate. What it receives is a copy of its own, handed over with ownership, while the
        // compressor keeps its polynomial.
        if (ManList.FindCompPolyID(AutoGeneratedManufacturer, poly.IDName(), false) == nullptr) {
            auto record = std::make_unique<TvbkCompressorPolynomial>();
            record->Assign(poly);
            ManList.AddCompressor(std::move(record));
        }
        if (Parallel)
            AddParallelCompressor(std::move(comp));
        else
            AddCompressor(std::move(comp));
    }
    // Done once after the loop, when the list is complete.
    UpdateRefrigerant();
}

// Tells whether a compressor type may be generated for a refrigerant. The transcritical flag
// matters for reciprocating compressors only.
bool TvbkCompressorPackModel::AllowedAutoCompType(TCompressorType CompType, const std::string& TargetRNumber,
                                                  bool TargetTranscrit)
{
    switch (CompType) {
        case ctReciprocating:
            // A transcritical cycle is accepted whatever the refrigerant: R744 passes with the
            // flag set and is refused without it, as it is not in the list.
            return TargetTranscrit ||
                   AmongRNumbers(TargetRNumber, {"R1270", "R134a", "R22", "R410A", "R717", "R600a"});
        case ctScroll:
            return AmongRNumbers(TargetRNumber, {"R134a", "R22", "R410A"});
        case ctScrew:
            return AmongRNumbers(TargetRNumber, {"R717"});
        // An undefined type sets no restriction.
        case ctUndefined:
            return true;
        case ctCentrifugal:
        case ctRollingPiston:
            return false;
    }
    // Reached only with a value that is none of the enumerators above.
    return false;
}
