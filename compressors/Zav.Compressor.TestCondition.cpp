/*
 * Builds, converts, checks, stores and looks up the rating conditions of compressors. A built-in
 * table supplies the standard conditions, singly or as sets of three for LBP, MBP and HBP, and a
 * temperature below -273 stands for a value not given. Conversions move a condition between its
 * subcritical reading (condensing temperature, subcooling) and its transcritical one (gas-cooler
 * pressure, outlet temperature), which share the same two fields. The list puts the standard sets
 * first and the user's sets behind them; loading rebuilds that order and saving relies on it,
 * because it picks the user's sets by position.
 */
#include "Zav.Compressor.TestCondition.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.SameValue.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <cstdio>

namespace {

// One cell of the table, in °C and K, with -300 for a value the condition does not fix; an entry
// gives either DTsh or T1. When Transcritical is set, Tc is the gas-cooler pressure in bar and
// DTsc the outlet temperature in °C, as in 90 and 35. Application can differ from the slot the
// entry sits in: the HBP slot of tcEN12900CO2Comm holds taMBP.
struct TStandardEntry {
    TTestApplication Application;
    double Te, DTsh, T1, Tc, DTsc;
    bool Transcritical;
};

// Standard, slot LBP/MBP/HBP: application, Te, DTsh, T1, Tc, DTsc, transcritical.
const TStandardEntry kStandardTable[14][3] = {
    {
        {taLBP, -35, -300, 20, 40, 0, false},  // tcCustom LBP
        {taMBP, -10, -300, 20, 45, 0, false},  // tcCustom MBP
        {taHBP, 5, 10, -300, 50, 0, false},  // tcCustom HBP
    },
    {
        {taLBP, -35, 10, -300, 40, 0, false},  // tcISO LBP
        {taMBP, -10, 10, -300, 45, 0, false},  // tcISO MBP
        {taHBP, 5, 10, -300, 50, 0, false},  // tcISO HBP
    },
    {
        {taLBP, -35, 10, -300, 40, 0, false},  // tcASERCOM LBP
        {taMBP, -10, 10, -300, 45, 0, false},  // tcASERCOM MBP
        {taHBP, 5, 10, -300, 50, 0, false},  // tcASERCOM HBP
    },
    {
        {taLBP, -25, -300, 32, 55, 0, false},  // tcCECOMAF LBP
        {taMBP, -10, -300, 32, 55, 0, false},  // tcCECOMAF MBP
        {taHBP, 5, -300, 32, 55, 0, false},  // tcCECOMAF HBP
    },
    {
        {taLBP, -31.66666667, -300, 18.33333333, 40.55555556, 0, false},  // tcARI LBP
        {taMBP, -6.66666667, -300, 18.33333333, 48.88888889, 0, false},  // tcARI MBP
        {taHBP, 7.22222222, 11.111112, -300, 54.44444444, 8.333334, false},  // tcARI HBP
    },
    {
        {taLBP, -23.33333333, -300, 32.22222222, 54.44444444, 22.222224, false},  // tcASHRAE LBP
        {taMBP, -6.66666667, -300, 35, 54.44444444, 8.333334, false},  // tcASHRAE MBP
        {taHBP, 7.22222222, -300, 35, 54.44444444, 8.333334, false},  // tcASHRAE HBP
    },
    {
        {taLBP, -25, 57, -300, 45, 0, false},  // tcCOMMERCIAL LBP
        {taMBP, -10, 10, -300, 45, 0, false},  // tcCOMMERCIAL MBP
        {taHBP, 5, 27, -300, 45, 0, false},  // tcCOMMERCIAL HBP
    },
    {
        {taLBP, -35, -300, 20, 40, 0, false},  // tcEN12900 LBP
        {taMBP, -10, -300, 20, 45, 0, false},  // tcEN12900 MBP
        {taHBP, 5, 10, -300, 50, 0, false},  // tcEN12900 HBP
    },
    {
        {taLBP, -25, -300, 32, 55, 0, false},  // tcEN12900hh LBP
        {taMBP, -25, -300, 32, 55, 0, false},  // tcEN12900hh MBP
        {taHBP, -25, -300, 32, 55, 0, false},  // tcEN12900hh HBP
    },
    {
        {taLBP, -35, 10, -300, 90, 35, true},  // tcEN12900CO2Transcritical LBP
        {taMBP, -10, 10, -300, 90, 35, true},  // tcEN12900CO2Transcritical MBP
        {taHBP, 5, 10, -300, 100, 40, true},  // tcEN12900CO2Transcritical HBP
    },
    {
        {taLBP, -35, -300, 25, 40, 0, false},  // tcDIN8928 LBP
        {taMBP, -10, -300, 25, 45, 0, false},  // tcDIN8928 MBP
        {taHBP, 5, 10, -300, 50, 0, false},  // tcDIN8928 HBP
    },
    {
        {taLBP, -35, 10, -300, 15, 0, false},  // tcEN12900CO2Subcritical LBP
        {taMBP, -10, 10, -300, 15, 0, false},  // tcEN12900CO2Subcritical MBP
        {taHBP, -5, 10, -300, 15, 0, false},  // tcEN12900CO2Subcritical HBP
    },
    {
        {taLBP, -50, 10, -300, -5, 0, false},  // tcEN12900CO2Comm LBP
        {taMBP, -35, 10, -300, -5, 0, false},  // tcEN12900CO2Comm MBP
        {taMBP, -35, 10, -300, -5, 0, false},  // tcEN12900CO2Comm HBP
    },
    {
        {taLBP, -50, 10, -300, 5, 0, false},  // tcEN12900CO2Ind LBP
        {taMBP, -35, 10, -300, 5, 0, false},  // tcEN12900CO2Ind MBP
        {taMBP, -35, 10, -300, 5, 0, false},  // tcEN12900CO2Ind HBP
    },
};
// Indexed by the condition type, so the order must match the rows of the table above. The texts
// also serve as search keys of the standard sets, so changing one changes which names are found.
const char* const kTypeNames[14] = {"Custom", "ISO", "ASERCOM", "CECOMAF", "ARI", "ASHRAE", "COMMERCIAL", "EN12900", "EN12900 Household", "EN12900 CO2 Transcrit.", "DIN 8928", "EN12900 CO2 Subcrit.", "EN12900 CO2 Commercial", "EN12900 CO2 Industrial"};

const char* const kApplicationNames[3] = {"LBP", "MBP", "HBP"};
// Appended to a set's section name to form the section of each slot, such as TestCondSet_0_LBP.
// These are part of the file format: with other suffixes, files already saved would lose their
// conditions.
const char* const kSlotSuffix[3] = {"_LBP", "_MBP", "_HBP"};

// Cuts spaces and control characters from both ends. The cast to unsigned keeps the bytes of UTF-8
// letters, which would be negative as signed char and count as blanks. A text of blanks only gives
// an empty string.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

// Neither index is checked here, so callers must pass a type and a slot inside the table. The
// condition takes its application from the entry, not from the slot asked for.
TTestCondition FromTable(TTestConditionType type, TTestApplication slot)
{
    const TStandardEntry& e = kStandardTable[type][slot];
    TTestCondition c;
    c.Name = kTypeNames[type];
    c.TestConditionType = type;
    c.TestApplication = e.Application;
    c.Te = e.Te;
    c.DTsh = e.DTsh;
    c.T1 = e.T1;
    c.Tc = e.Tc;
    c.DTsc = e.DTsc;
    c.Transcritical = e.Transcritical;
    return c;
}

// Common base of the default conditions below: 10 K superheat and no fixed suction temperature.
// For a transcritical condition, tc is a pressure in bar and dtsc an outlet temperature in °C.
TTestCondition Custom(TTestApplication appl, double te, double tc, double dtsc, bool trans)
{
    TTestCondition c;
    c.Name = "Custom";
    c.TestConditionType = tcCustom;
    c.TestApplication = appl;
    c.Te = te;
    c.DTsh = 10;
    c.T1 = -300;
    c.Tc = tc;
    c.DTsc = dtsc;
    c.Transcritical = trans;
    return c;
}

// Right-aligned to ten characters with two decimals, so -10 becomes four blanks and "-10.00". The
// point is then replaced by the user's decimal separator, so the text is meant for display in that
// format.
std::string Fixed2(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%10.2f", value);
    std::string s(buf);
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    for (char& ch : s)
        if (ch == '.')
            ch = sep;
    return s;
}

}  // namespace

// A type beyond the table reads as Custom instead of indexing past the names.
std::string TestConditionTypeName(TTestConditionType Type)
{
    return Type < TestConditionTypeCount ? kTypeNames[Type] : kTypeNames[tcCustom];
}

// Gives texts such as "Custom, MBP"; an application outside the three slots is shown as MBP, the
// same fallback the lookups in the list use.
std::string TestConditionCaption(const TTestCondition& Condition)
{
    const int appl = Condition.TestApplication <= taHBP ? Condition.TestApplication : taMBP;
    return Condition.Name + ", " + kApplicationNames[appl];
}

// The name is left out of the comparison, so two conditions that differ only in name are the same.
// With CompareTeTc false, Te and Tc may differ too, which leaves the type, the application, the
// mode, superheat, suction temperature and subcooling to decide.
bool SameTestCondition(const TTestCondition& A, const TTestCondition& B, bool CompareTeTc)
{
    if (A.TestConditionType != B.TestConditionType || A.TestApplication != B.TestApplication ||
        A.Transcritical != B.Transcritical)
        return false;
    if (!SameValue(A.DTsh, B.DTsh) || !SameValue(A.T1, B.T1) || !SameValue(A.DTsc, B.DTsc))
        return false;
    if (CompareTeTc && (!SameValue(A.Te, B.Te) || !SameValue(A.Tc, B.Tc)))
        return false;
    return true;
}

// Compares only the labels, not the temperatures. A custom choice is refused even when the rating
// is custom as well, since that label fixes no values and two custom conditions may have nothing
// in common.
bool NamesRatingCondition(const TTestCondition& Rating, const TTestCondition& Chosen)
{
    return Chosen.TestConditionType != tcCustom && Chosen.TestConditionType == Rating.TestConditionType &&
           Chosen.TestApplication == Rating.TestApplication && Chosen.Transcritical == Rating.Transcritical;
}

// The key names must match those in LoadTestCondition. Values are written as they are held, so the
// -300 marks go into the file and come back as not given.
void SaveTestCondition(const TTestCondition& Condition, TvbkBinaryIniFile& Ini, const std::string& Section)
{
    Ini.WriteString(Section, "TestName", Condition.Name);
    Ini.WriteInteger(Section, "TestConditionType", Condition.TestConditionType);
    Ini.WriteInteger(Section, "TestApplication", Condition.TestApplication);
    Ini.WriteFloat(Section, "TestTe", Condition.Te);
    Ini.WriteFloat(Section, "TestDTsh", Condition.DTsh);
    Ini.WriteFloat(Section, "TestT1", Condition.T1);
    Ini.WriteFloat(Section, "TestTc", Condition.Tc);
    Ini.WriteFloat(Section, "TestDTsc", Condition.DTsc);
    Ini.WriteBool(Section, "TestTrans", Condition.Transcritical);
}

// A key that is missing takes its value from Default. The condition is put together in a local
// copy and assigned last, so Condition keeps its old content if a read throws.
void LoadTestCondition(TTestCondition& Condition, TvbkBinaryIniFile& Ini, const std::string& Section,
                       const TTestCondition& Default)
{
    TTestCondition c;
    c.Name = Ini.ReadString(Section, "TestName", Default.Name);
    // A type or an application outside its table (a damaged or foreign
    // file) must not index the name tables: the type becomes custom, the
    // application that of the default.
    const std::int32_t type = Ini.ReadInteger(Section, "TestConditionType", Default.TestConditionType);
    c.TestConditionType = type >= 0 && type < TestConditionTypeCount ? static_cast<TTestConditionType>(type) : tcCustom;
    const std::int32_t appl = Ini.ReadInteger(Section, "TestApplication", Default.TestApplication);
    c.TestApplication = appl >= 0 && appl <= taHBP ? static_cast<TTestApplication>(appl) : Default.TestApplication;
    c.Te = Ini.ReadFloat(Section, "TestTe", Default.Te);
    c.DTsh = Ini.ReadFloat(Section, "TestDTsh", Default.DTsh);
    c.T1 = Ini.ReadFloat(Section, "TestT1", Default.T1);
    c.Tc = Ini.ReadFloat(Section, "TestTc", Default.Tc);
    c.DTsc = Ini.ReadFloat(Section, "TestDTsc", Default.DTsc);
    c.Transcritical = Ini.ReadBool(Section, "TestTrans", Default.Transcritical);
    if (c.Name.empty())
        c.Name = TestConditionTypeName(c.TestConditionType);
    Condition = c;
}

// The set's name goes into the section itself and the three conditions into sections with the slot
// suffixes, four sections for one set.
void SaveTestConditionSet(const TTestConditionSet& Set, TvbkBinaryIniFile& Ini, const std::string& Section)
{
    Ini.WriteString(Section, "Name", Trim(Set.Name));
    for (int a = 0; a < 3; ++a)
        SaveTestCondition(Set.Appl[a], Ini, Section + kSlotSuffix[a]);
}

// Values missing from the file are filled from the ARI entry of the same slot. A set without a
// name takes the type name of its LBP condition, so one that has only its MBP section ends up
// named "ARI".
void LoadTestConditionSet(TTestConditionSet& Set, TvbkBinaryIniFile& Ini, const std::string& Section)
{
    TTestConditionSet s;
    s.Name = Ini.ReadString(Section, "Name", "");
    for (int a = 0; a < 3; ++a)
        LoadTestCondition(s.Appl[a], Ini, Section + kSlotSuffix[a], FromTable(tcARI, static_cast<TTestApplication>(a)));
    if (s.Name.empty())
        s.Name = TestConditionTypeName(s.Appl[taLBP].TestConditionType);
    Set = s;
}

// Returns an empty string for a set that passes, otherwise a message on the first value refused,
// in the order LBP, MBP, HBP. The limits are in °C, K and bar, so the set must not be converted to
// SI units before.
std::string CheckTestConditionSet(const TTestConditionSet& Set)
{
    static const char* const applications[3] = {"LBP", "MBP", "HBP"};
    for (size_t a = 0; a < 3; ++a) {
        const TTestCondition& c = Set.Appl[a];
        const auto refuse = [&](const char* Field, double Value, const char* Unit) {
            std::ostringstream text;
            text << "The condition set \"" << Set.Name << "\" (" << applications[a] << ") has " << Field << " = "
                 << Value << " " << Unit << ", outside its range.";
            return text.str();
        };
        // A value not given is stored as -300 (any value below -273 reads
        // as not given); else it lies inside its range.
        const auto valid = [](double Value, double Low, double High) {
            // NaN and infinity are refused first; the comparisons below would let none of them
            // through either, but infinity must not depend on the limits chosen.
            if (!std::isfinite(Value))
                return false;
            // The floor of -10000 still admits -300 but stops absurd numbers from passing as not
            // given. For Te, -300 is accepted, -200 is refused as below -150, and -20000 is
            // refused as well.
            if (Value < -273.0)
                return Value >= -10000.0;
            return Value >= Low && Value <= High;
        };
        // The degree sign is spelled as its two UTF-8 bytes, and the literal is split before the
        // C: in one literal the C would be read as a further hex digit of the escape.
        if (!valid(c.Te, -150.0, 250.0))
            return refuse("Te", c.Te, "\xC2\xB0" "C");
        if (!valid(c.T1, -150.0, 250.0))
            return refuse("T1", c.T1, "\xC2\xB0" "C");
        if (!valid(c.DTsh, 0.0, 200.0))
            return refuse("DTsh", c.DTsh, "K");
        // The mode decides what Tc and DTsc mean, so it also decides their limits. A Tc of 300
        // passes as a pressure in bar but fails as a condensing temperature, and a DTsc of -5
        // passes as an outlet temperature but not as a subcooling.
        if (c.Transcritical) {
            if (!valid(c.Tc, 1e-3, 500.0))
                return refuse("the gas cooler pressure", c.Tc, "bar");
            if (!valid(c.DTsc, -150.0, 250.0))
                return refuse("the gas cooler outlet temperature", c.DTsc, "\xC2\xB0" "C");
        } else {
            if (!valid(c.Tc, -150.0, 250.0))
                return refuse("Tc", c.Tc, "\xC2\xB0" "C");
            if (!valid(c.DTsc, 0.0, 200.0))
                return refuse("DTsc", c.DTsc, "K");
        }
    }
    return {};
}

// Writes one "prefix.field = value" line for each field, with the enumerations as numbers and the
// mode as -1 or 0. The numbers pass through Fixed2 and so carry two decimals, padding and the
// user's separator; SaveTestCondition is the one that keeps the values for reading back.
void TestConditionToStrings(const TTestCondition& Condition, const std::string& Prefix, TvbkStringList& List)
{
    List.Add(Prefix + ".Name = " + Condition.Name);
    List.Add(Prefix + ".TestConditionType = " + std::to_string(static_cast<int>(Condition.TestConditionType)));
    List.Add(Prefix + ".TestApplication = " + std::to_string(static_cast<int>(Condition.TestApplication)));
    List.Add(Prefix + ".TestTe = " + Fixed2(Condition.Te));
    List.Add(Prefix + ".TestDTsh = " + Fixed2(Condition.DTsh));
    List.Add(Prefix + ".TestT1 = " + Fixed2(Condition.T1));
    List.Add(Prefix + ".TestTc = " + Fixed2(Condition.Tc));
    List.Add(Prefix + ".TestDTsc = " + Fixed2(Condition.DTsc));
    List.Add(Prefix + ".TestTrans = " + std::string(Condition.Transcritical ? "-1" : "0"));
}

// The texts equal the names of the standard sets, so an entry chosen from this array can be handed
// to FindTestConditionSet.
void TestConditionTypeNames(TTestConditionTypeNameArray& Names)
{
    for (int i = 0; i < TestConditionTypeCount; ++i)
        Names[static_cast<size_t>(i)] = kTypeNames[i];
}

void TestApplicationNames(TTestApplicationNameArray& Names)
{
    for (int i = 0; i < 3; ++i)
        Names[static_cast<size_t>(i)] = kApplicationNames[i];
}

// Fills the set straight from the table for any type; one beyond the table gives the custom row,
// which does carry temperatures.
void StandardTableSet(TTestConditionSet& Set, TTestConditionType Type)
{
    if (Type >= TestConditionTypeCount)
        Type = tcCustom;
    Set.Name = kTypeNames[Type];
    for (int a = 0; a < 3; ++a)
        Set.Appl[static_cast<size_t>(a)] = FromTable(Type, static_cast<TTestApplication>(a));
}

// Goes through MakeTestCondition with no value given. A custom set therefore comes out with -300
// in its fields, unlike the custom row StandardTableSet copies. Name is passed on as received, so
// an empty one becomes the type name in the conditions too.
TTestConditionSet StandardTestConditionSet(const std::string& Name, TTestConditionType Type)
{
    TTestConditionSet s;
    s.Name = Name.empty() ? TestConditionTypeName(Type) : Name;
    for (int a = 0; a < 3; ++a)
        MakeTestCondition(s.Appl[static_cast<size_t>(a)], Name, Type, static_cast<TTestApplication>(a), -300, -300,
                          -300, -300, -300, false);
    return s;
}

// The values passed in count fully only for types outside the range from tcISO to tcDIN8928. For a
// type inside it the table entry replaces them all, including the name.
void MakeTestCondition(TTestCondition& Result, const std::string& Name, TTestConditionType Type,
                       TTestApplication Application, double Te, double DTsh, double T1, double Tc, double DTsc,
                       bool Transcritical)
{
    TTestCondition c;
    c.TestConditionType = Type;
    c.TestApplication = Application;
    c.Te = Te;
    c.DTsh = DTsh;
    c.T1 = T1;
    c.Tc = Tc;
    c.DTsc = DTsc;
    c.Transcritical = Transcritical;
    c.Name = Name.empty() ? TestConditionTypeName(Type) : Name;
    if (Type >= tcISO && Type <= tcDIN8928 && Application <= taHBP)
        c = FromTable(Type, Application);
    // EN12900 leaves the caller the choice between superheat and suction temperature, and exactly
    // one of them may stay given. For LBP the table has T1 = 20; a DTsh of 10 passed in gives DTsh
    // = 10 and T1 = -300. If both are passed, the superheat wins; if neither is, the table's
    // choice stands.
    if (Type == tcEN12900) {
        if (DTsh > -273) {
            c.DTsh = DTsh;
            c.T1 = -300;
        } else if (T1 > -273) {
            c.DTsh = -300;
            c.T1 = T1;
        }
    }
    Result = c;
}

// A Given without an evaporating temperature counts as not given at all and yields Default.
// Otherwise Given is used, converted where needed so that the result has the mode of Default.
void ResolveCondition(TTestCondition& Result, const TTestCondition& Default, const TTestCondition& Given)
{
    if (Given.Te < -273) {
        Result = Default;
        return;
    }
    if (Given.Transcritical == Default.Transcritical) {
        Result = Given;
        return;
    }
    if (Default.Transcritical)
        ToTranscriticalCondition(Result, Given);
    else
        ToSubcriticalCondition(Result, Given);
}

// Default is brought to the requested mode first because ResolveCondition takes the mode from it.
// In this order the result has the requested mode whichever of the two conditions is used in the
// end.
void ResolveConditionTrans(TTestCondition& Result, const TTestCondition& Default, const TTestCondition& Given,
                           bool Transcritical)
{
    TTestCondition d = Default;
    if (Transcritical && !Default.Transcritical)
        ToTranscriticalCondition(d, Default);
    else if (!Transcritical && Default.Transcritical)
        ToSubcriticalCondition(d, Default);
    ResolveCondition(Result, d, Given);
}

// Te, the superheat or suction temperature and the labels stay; only Tc and DTsc change their
// meaning. The sums read from Condition, not from the copy, because c.Tc is already a pressure
// when the outlet temperature is formed.
void ToTranscriticalCondition(TTestCondition& Result, const TTestCondition& Condition)
{
    TTestCondition c = Condition;
    // Below this limit the condensing temperature has a saturation pressure, and the outlet is the
    // subcooled liquid: 15 °C with 2 K of subcooling gives about 50.8 bar and 13 °C.
    if (Condition.Tc < 31.06) {
        c.Tc = CO2SaturationPressure(Condition.Tc);
        c.DTsc = Condition.Tc - Condition.DTsc;
    } else {
        // Above it the outlet is set 10 K below Tc, but at least 35 °C, and the pressure follows
        // from the outlet and Te. For Tc = 40 and Te = -10 the outlet is raised from 30 to 35 °C,
        // and (2.778 + 0.157) * 35 - 3.81 - 9.34 gives about 89.6 bar. The negated test also turns
        // NaN into 35.
        double tgo = Condition.Tc - 10;
        if (!(tgo > 35))
            tgo = 35;
        c.DTsc = tgo;
        c.Tc = (2.778 - 0.0157 * Condition.Te) * tgo + 0.381 * Condition.Te - 9.34;
    }
    c.Transcritical = true;
    Result = c;
}

// Takes the condensing temperature as 10 K above the gas-cooler outlet and drops the pressure, so
// an outlet of 37 °C gives Tc = 47 °C without subcooling. It does not undo the other conversion in
// general: 40 °C becomes an outlet of 35 °C and comes back as 45 °C.
void ToSubcriticalCondition(TTestCondition& Result, const TTestCondition& Condition)
{
    TTestCondition c = Condition;
    c.Tc = Condition.DTsc + 10;
    c.DTsc = 0;
    c.Transcritical = false;
    Result = c;
}

// Pressure in bar from t in °C, as a quotient of two polynomials; at 0 °C the denominator is 1 and
// the result is 34.86 bar. ToTranscriticalCondition calls it only below 31.06 °C.
double CO2SaturationPressure(double t)
{
    const double n = 34.85674590618196 - 0.4588087049570521 * t - 0.0011545945676778562 * t * t +
                     0.00015565672055943154 * t * t * t + 9.555762000246282e-07 * t * t * t * t;
    const double d = -0.03959049394111938 + 0.0007554512687649676 * t - 6.470429895692765e-06 * t * t +
                     4.6010903930102e-08 * t * t * t - 3.058663609038159e-10 * t * t * t * t;
    return n / (1 + t * d);
}

// The default conditions are all of type tcCustom, so NamesRatingCondition does not accept them as
// a named standard condition. FindTestConditionSet also takes its fallback name from the type of
// this one.
TTestCondition DefaultConditionMT() { return Custom(taMBP, -10, 40, 0, false); }
TTestCondition DefaultConditionLT() { return Custom(taLBP, -35, 40, 0, false); }
TTestCondition DefaultConditionLTCascade() { return Custom(taLBP, -35, 0, 0, false); }
TTestCondition DefaultConditionLTTwoStage() { return Custom(taLBP, -35, -10, 0, false); }
// Here 95 is the gas-cooler pressure in bar and 37 the outlet temperature in °C.
TTestCondition DefaultConditionMTTrans() { return Custom(taMBP, -10, 95, 37, true); }
TTestCondition DefaultConditionHP() { return Custom(taHBP, 5, 40, 0, false); }
TTestCondition DefaultConditionHPCascade() { return Custom(taHBP, 5, 25, 0, false); }
TTestCondition DefaultConditionHPHighTe() { return Custom(taHBP, 20, 40, 0, false); }
TTestCondition DefaultConditionITTrans()
{
    TTestCondition c = Custom(taMBP, -4, 95, 37, true);
    // Replaces the 10 K set by Custom. Zero is a given value, saturated suction gas, and not the
    // mark for a missing one.
    c.DTsh = 0;
    return c;
}

// ---- sets -------------------------------------------------------------------

void TvbkTestConditionSetClass::SetName(const std::string& Value)
{
    FTestConditionSet.Name = Value;
    for (auto& c : FTestConditionSet.Appl)
        c.Name = Value;
}

// Changes the label only; the temperatures keep their values and are not taken from the table of
// the new type.
void TvbkTestConditionSetClass::SetTestConditionType(TTestConditionType Value)
{
    for (auto& c : FTestConditionSet.Appl)
        c.TestConditionType = Value;
}

TvbkTestConditionSetList::TvbkTestConditionSetList()
{
    AddStandardSets();
    FOwnsTestCondSets = true;
}

TvbkTestConditionSetList::~TvbkTestConditionSetList() = default;

// Adds the types in ascending order, so in a list just filled the index of a standard set equals
// its type number and the user's sets start at TestConditionTypeCount.
void TvbkTestConditionSetList::AddStandardSets()
{
    for (int t = 0; t < TestConditionTypeCount; ++t) {
        TTestConditionSet s;
        StandardTableSet(s, static_cast<TTestConditionType>(t));
        Add(s);
    }
}

void TvbkTestConditionSetList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TvbkTestConditionSetList::Strings(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)].first;
}

// The name is copied beside the set as the key that Strings and IndexOf work with. Names are not
// checked for duplicates. The return value is the index of the new set, the last one.
int TvbkTestConditionSetList::Add(const TTestConditionSet& ATestConditionSet)
{
    FItems.emplace_back(ATestConditionSet.Name, std::make_unique<TvbkTestConditionSetClass>(ATestConditionSet));
    return Count() - 1;
}

void TvbkTestConditionSetList::Clear()
{
    FItems.clear();
}

// Sets behind the deleted one move down by one. SaveToFile counts from TestConditionTypeCount, so
// the standard sets must stay in place for it to find the user's sets.
void TvbkTestConditionSetList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

void TvbkTestConditionSetList::Assign(const TvbkTestConditionSetList& AList)
{
    // Without this test, assigning a list to itself would clear the sets before they could be
    // copied.
    if (&AList == this)
        return;
    Clear();
    FOwnsTestCondSets = AList.FOwnsTestCondSets;
    // Each set is copied into an object of its own, so the two lists share nothing afterwards.
    for (const auto& item : AList.FItems)
        Add(item.second->TestConditionSet());
}

// Compares names in the folded form of the ini files and ignores blanks around AName. The first
// match wins, so a user's set that bears a standard name is hidden behind the standard one.
int TvbkTestConditionSetList::IndexOf(const std::string& AName) const
{
    const std::string key = vbkIniFoldName(Trim(AName));
    for (size_t i = 0; i < FItems.size(); ++i)
        if (vbkIniFoldName(FItems[i].first) == key)
            return static_cast<int>(i);
    return -1;
}

int TvbkTestConditionSetList::IndexOf(const TTestConditionSet& ATestConditionSet) const
{
    return IndexOf(ATestConditionSet.Name);
}

bool TvbkTestConditionSetList::ConditionExists(const std::string& AName) const
{
    return IndexOf(AName) >= 0;
}

// Asks the built-in names, not the list, so the answer does not change when sets are added or
// deleted.
bool TvbkTestConditionSetList::StandardCondition(const std::string& AName)
{
    const std::string key = vbkIniFoldName(Trim(AName));
    for (const char* name : kTypeNames)
        if (vbkIniFoldName(name) == key)
            return true;
    return false;
}

// An unknown name gives the list's "Custom" set, and a list without one, as after Clear, gives the
// custom row of the table. The caller cannot see from the result that the name was not found;
// ConditionExists tells.
TTestConditionSet TvbkTestConditionSetList::FindTestConditionSet(const std::string& AName) const
{
    int i = IndexOf(Trim(AName));
    if (i < 0)
        i = IndexOf(TestConditionTypeName(DefaultConditionMT().TestConditionType));
    if (i >= 0)
        return GetTestConditionSet(i);
    TTestConditionSet s;
    StandardTableSet(s, tcCustom);
    return s;
}

// Looks only at the slot of the condition's application and compares Te and Tc as well, so a
// standard condition with a changed temperature does not match. In that case the result is a
// custom set that holds the condition in its slot and values not given in the other two.
TTestConditionSet TvbkTestConditionSetList::FindTestConditionSet(const TTestCondition& ATestCond) const
{
    const size_t slot = ATestCond.TestApplication <= taHBP ? ATestCond.TestApplication : taMBP;
    for (const auto& item : FItems) {
        const TTestConditionSet& s = item.second->TestConditionSet();
        if (SameTestCondition(ATestCond, s.Appl[slot], true))
            return s;
    }
    TTestConditionSet s = StandardTestConditionSet("", tcCustom);
    s.Appl[slot] = ATestCond;
    return s;
}

TTestCondition TvbkTestConditionSetList::FindTestCondition(const std::string& AName, TTestApplication AAppl) const
{
    return FindTestConditionSet(AName).Appl[AAppl <= taHBP ? AAppl : taMBP];
}

TTestConditionSet TvbkTestConditionSetList::GetTestConditionSet(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)].second->TestConditionSet();
}

void TvbkTestConditionSetList::SetTestConditionSet(int Index, const TTestConditionSet& ATestConditionSet)
{
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)].second->SetTestConditionSet(ATestConditionSet);
}

// The list keeps ownership. The pointer survives further calls of Add, since the objects are held
// by pointer, but ends when its set is deleted or the list is cleared, assigned or loaded again.
TvbkTestConditionSetClass* TvbkTestConditionSetList::GetTestConditionSetClass(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)].second.get();
}

void TvbkTestConditionSetList::SetTestConditionSetClass(int Index, const TvbkTestConditionSetClass& Value)
{
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)].second->Assign(Value);
}

// Replaces the whole list. The standard sets are put in before the file is opened, so each early
// return leaves a usable list with these sets alone.
void TvbkTestConditionSetList::LoadFromFile(const std::string& FileName)
{
    Clear();
    AddStandardSets();
    FLoadErrors.clear();
    try {
        TvbkBinaryIniFile ini(FileName, false);
        try {
            if (!ini.LoadFromFile(FileName, TvbkInputFormat::Settings))
                return;
        } catch (const EIniFileError& e) {
            // The reason is kept for the caller, and the list stays with the standard sets.
            FLoadErrors.push_back(e.what());
            return;
        }
        const std::int32_t n = ini.ReadInteger("General", "Count", 0);
        // Files come from other users too: a count beyond the sets the file
        // holds reads the sets present, never more, and a set whose sections
        // are all missing is skipped rather than made up from defaults. The
        // scan ends after as many indices as the file has sections, so a
        // huge count costs nothing.
        TvbkStringList sections;
        ini.ReadSections(sections);
        const std::int32_t last = std::min<std::int32_t>(n, static_cast<std::int32_t>(sections.Count()));
        // The sets are collected here first and added after the scan, so an error in the middle of
        // the file does not leave half of its sets in the list.
        std::vector<TTestConditionSet> sets;
        for (std::int32_t i = 0; i < last; ++i) {
            const std::string section = "TestCondSet_" + std::to_string(i);
            bool present = ini.SectionExists(section);
            for (const char* suffix : kSlotSuffix)
                present = present || ini.SectionExists(section + suffix);
            if (!present)
                continue;
            TTestConditionSet s;
            LoadTestConditionSet(s, ini, section);
            const std::string refusal = CheckTestConditionSet(s);
            // A refused set is left out and its message kept; the rest of the file is still read.
            if (!refusal.empty()) {
                FLoadErrors.push_back(refusal);
                continue;
            }
            sets.push_back(std::move(s));
        }
        for (const auto& s : sets)
            Add(s);
    } catch (...) {
        // An unreadable file counts as a damaged one.
        Clear();
        // Built up anew because the error may have come while sets were being added. Messages
        // collected up to then remain in FLoadErrors.
        AddStandardSets();
    }
}

// Writes the user's sets only, numbered from 0 whatever their place in the list: with 14 standard
// sets, indices 14 and 15 become TestCondSet_0 and TestCondSet_1, and Count is 2. The count goes
// in last, once the loop has settled it. Errors are reported as false, not thrown.
bool TvbkTestConditionSetList::SaveToFile(const std::string& FileName) const
{
    try {
        TvbkBinaryIniFile ini(FileName, true);
        bool written = true;
        try {
            std::int32_t n = 0;
            for (int i = TestConditionTypeCount; i < Count(); ++i)
                SaveTestConditionSet(GetTestConditionSet(i), ini, "TestCondSet_" + std::to_string(n++));
            ini.WriteInteger("General", "Count", n);
        } catch (...) {
            // Must come before UpdateFile, which runs after a failure too; the ini then holds only
            // part of the sets.
            ini.PreventOverwrite();
            written = false;
        }
        ini.UpdateFile();
        return written;
    } catch (...) {
        return false;
    }
}
