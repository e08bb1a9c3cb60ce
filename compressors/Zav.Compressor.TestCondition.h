// Rating and design conditions: the condition record, the named set of one
// condition per application, the 14 rating standards with their built-in
// conditions, the default design conditions of the pack types, and the
// named list of condition sets kept in "TestConds.ini".
#pragma once

#include "Zav.Base.StringList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TvbkBinaryIniFile;

enum TTestConditionType : std::uint8_t {
    tcCustom,
    tcISO,
    tcASERCOM,
    tcCECOMAF,
    tcARI,
    tcASHRAE,
    tcCOMMERCIAL,
    tcEN12900,
    tcEN12900hh,
    tcEN12900CO2Transcritical,
    tcDIN8928,
    tcEN12900CO2Subcritical,
    tcEN12900CO2Comm,
    tcEN12900CO2Ind
};
constexpr int TestConditionTypeCount = 14;

enum TTestApplication : std::uint8_t { taLBP, taMBP, taHBP };

// Te, T1 and Tc in degrees Celsius, DTsh and DTsc in K; -300 marks DTsh or
// T1 as absent, and Te below -273 the whole condition as undefined. When
// Transcritical, Tc is the gas-cooler pressure in bar and DTsc the
// gas-cooler outlet temperature in degrees Celsius.
struct TTestCondition {
    std::string Name;
    TTestConditionType TestConditionType = tcCustom;
    TTestApplication TestApplication = taLBP;
    double Te = 0.0;
    double DTsh = 0.0;
    double T1 = 0.0;
    double Tc = 0.0;
    double DTsc = 0.0;
    bool Transcritical = false;
};

struct TTestConditionSet {
    std::string Name;
    std::array<TTestCondition, 3> Appl;  // indexed by TTestApplication
};

using TTestConditionTypeNameArray = std::array<std::string, TestConditionTypeCount>;
using TTestApplicationNameArray = std::array<std::string, 3>;

// Name + ", " + "LBP", "MBP" or "HBP".
std::string TestConditionCaption(const TTestCondition& Condition);
// Type, application and Transcritical equal, DTsh, T1 and DTsc (and with
// CompareTeTc Te and Tc) equal within the default tolerance; names are not
// compared.
bool SameTestCondition(const TTestCondition& A, const TTestCondition& B, bool CompareTeTc);
// True when the chosen condition names a record's own rating: a rating
// standard (not "Custom") with the rating's standard, application and
// transcritical flag. A record is rated to a standard at what it stores (its
// own superheat or suction-gas temperature, subcooling or gas-cooler
// outlet), so choosing that standard for it means the stored rating.
bool NamesRatingCondition(const TTestCondition& Rating, const TTestCondition& Chosen);

void SaveTestCondition(const TTestCondition& Condition, TvbkBinaryIniFile& Ini, const std::string& Section);
void LoadTestCondition(TTestCondition& Condition, TvbkBinaryIniFile& Ini, const std::string& Section,
                       const TTestCondition& Default);
void SaveTestConditionSet(const TTestConditionSet& Set, TvbkBinaryIniFile& Ini, const std::string& Section);
// Empty for a set whose values are all finite and physical, else the
// message naming the set, the application and the value: Te and T1 from
// -150 to 250 degrees Celsius, a superheat from 0 to 200 K, a condensing
// temperature (subcritical) from -150 to 250 degrees Celsius or a gas
// cooler pressure (transcritical) above 0 up to 500 bar, a subcooling from
// 0 to 200 K or a gas cooler outlet temperature from -150 to 250 degrees
// Celsius. A value not given is stored as -300: any finite value from
// -10000 to below -273 is one.
std::string CheckTestConditionSet(const TTestConditionSet& Set);
void LoadTestConditionSet(TTestConditionSet& Set, TvbkBinaryIniFile& Ini, const std::string& Section);

// Appends the nine lines of a debug listing.
void TestConditionToStrings(const TTestCondition& Condition, const std::string& Prefix, TvbkStringList& List);
void TestConditionTypeNames(TTestConditionTypeNameArray& Names);
void TestApplicationNames(TTestApplicationNameArray& Names);
// The display name of a type ("Custom" for a value outside the table).
std::string TestConditionTypeName(TTestConditionType Type);

void StandardTableSet(TTestConditionSet& Set, TTestConditionType Type);
// A set named Name (or the standard's display name) whose three slots hold
// MakeTestCondition of the slot's application with every value -300.
TTestConditionSet StandardTestConditionSet(const std::string& Name, TTestConditionType Type);
void MakeTestCondition(TTestCondition& Result, const std::string& Name, TTestConditionType Type,
                       TTestApplication Application, double Te, double DTsh, double T1, double Tc, double DTsc,
                       bool Transcritical);
void ResolveCondition(TTestCondition& Result, const TTestCondition& Default, const TTestCondition& Given);
void ResolveConditionTrans(TTestCondition& Result, const TTestCondition& Default, const TTestCondition& Given,
                           bool Transcritical);
void ToTranscriticalCondition(TTestCondition& Result, const TTestCondition& Condition);
void ToSubcriticalCondition(TTestCondition& Result, const TTestCondition& Condition);
// Saturation pressure of carbon dioxide in bar at t degrees Celsius.
double CO2SaturationPressure(double t);

TTestCondition DefaultConditionMT();
TTestCondition DefaultConditionLT();
TTestCondition DefaultConditionLTCascade();
TTestCondition DefaultConditionLTTwoStage();
TTestCondition DefaultConditionMTTrans();
TTestCondition DefaultConditionHP();
TTestCondition DefaultConditionHPCascade();
TTestCondition DefaultConditionHPHighTe();
TTestCondition DefaultConditionITTrans();

class TvbkTestConditionSetClass {
public:
    TvbkTestConditionSetClass() = default;
    explicit TvbkTestConditionSetClass(const TTestConditionSet& ATestConditionSet)
        : FTestConditionSet(ATestConditionSet)
    {
    }

    const TTestConditionSet& TestConditionSet() const { return FTestConditionSet; }
    void SetTestConditionSet(const TTestConditionSet& Value) { FTestConditionSet = Value; }
    const std::string& Name() const { return FTestConditionSet.Name; }
    // The set's name and the Name of its three conditions.
    void SetName(const std::string& Value);
    TTestConditionType TestConditionType() const { return FTestConditionSet.Appl[taLBP].TestConditionType; }
    // The type of all three conditions.
    void SetTestConditionType(TTestConditionType Value);
    TTestCondition GetTestCondition(TTestApplication Index) const { return FTestConditionSet.Appl[Index]; }
    void SetTestCondition(TTestApplication Index, const TTestCondition& Value)
    {
        FTestConditionSet.Appl[Index] = Value;
    }
    void Assign(const TvbkTestConditionSetClass& ATestConditionSetClass)
    {
        FTestConditionSet = ATestConditionSetClass.FTestConditionSet;
    }

private:
    TTestConditionSet FTestConditionSet;
};

// The named condition sets: positions 0..13 hold the 14 standard sets in
// type order, user sets follow. Names are found case-insensitively after
// trimming; the first of equal names wins.
class TvbkTestConditionSetList {
public:
    TvbkTestConditionSetList();
    ~TvbkTestConditionSetList();
    TvbkTestConditionSetList(const TvbkTestConditionSetList&) = delete;
    TvbkTestConditionSetList& operator=(const TvbkTestConditionSetList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int Index) const;
    // The list creates its set objects itself and always frees them; the
    // flag is kept and copied by Assign.
    bool OwnsTestCondSets() const { return FOwnsTestCondSets; }
    void SetOwnsTestCondSets(bool Value) { FOwnsTestCondSets = Value; }

    int Add(const TTestConditionSet& ATestConditionSet);
    void Clear();
    void Delete(int Index);
    void Assign(const TvbkTestConditionSetList& AList);
    int IndexOf(const std::string& AName) const;
    int IndexOf(const TTestConditionSet& ATestConditionSet) const;
    bool ConditionExists(const std::string& AName) const;
    // The trimmed name equals one of the 14 display names, ignoring case.
    static bool StandardCondition(const std::string& AName);
    TTestConditionSet FindTestConditionSet(const std::string& AName) const;
    TTestConditionSet FindTestConditionSet(const TTestCondition& ATestCond) const;
    TTestCondition FindTestCondition(const std::string& AName, TTestApplication AAppl) const;

    TTestConditionSet GetTestConditionSet(int Index) const;
    void SetTestConditionSet(int Index, const TTestConditionSet& ATestConditionSet);
    TvbkTestConditionSetClass* GetTestConditionSetClass(int Index) const;
    void SetTestConditionSetClass(int Index, const TvbkTestConditionSetClass& Value);

    // A missing, empty or damaged file leaves the 14 standard sets; nothing
    // is raised. A "Count" beyond the sets present reads the sets present.
    // A set with a value CheckTestConditionSet refuses is left out, and
    // its message goes into LoadErrors(), as does the refusal of a file
    // that is no regular file or above its bound.
    void LoadFromFile(const std::string& FileName);
    // The refusals of the last LoadFromFile, each naming the set or file.
    const std::vector<std::string>& LoadErrors() const { return FLoadErrors; }
    // Writes the user sets. A failure keeps the previous file and gives
    // false; nothing is raised.
    bool SaveToFile(const std::string& FileName) const;

private:
    void AddStandardSets();
    void CheckIndex(int Index) const;

    std::vector<std::pair<std::string, std::unique_ptr<TvbkTestConditionSetClass>>> FItems;
    bool FOwnsTestCondSets = true;
    std::vector<std::string> FLoadErrors;
};
