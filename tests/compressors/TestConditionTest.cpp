/*
 * Checks compressor rating conditions from the single record up to the file of user sets.
 * Conditions are first built from a standard or from given values, then resolved against defaults
 * and converted between subcritical and transcritical form. The list tests put such conditions
 * into sets, one per application, behind 14 built-in sets, and look them up by name or by value.
 * The file tests save a list, at times alter the file, and load it again, expecting the built-in
 * sets to survive whatever the file holds. Throughout, -300 marks a value that is not given.
 */
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.TestCondition.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using testsupport::TempDir;

// Compares the name, the numbers and the transcritical flag, but neither the type nor the
// application; tests that care about those check them separately. In a transcritical condition tc
// carries the gas cooler pressure and dtsc the gas cooler outlet temperature.
void ExpectCondition(const TTestCondition& c, const std::string& name, double te, double dtsh, double t1, double tc,
                     double dtsc, bool trans = false)
{
    EXPECT_EQ(c.Name, name);
    EXPECT_DOUBLE_EQ(c.Te, te);
    EXPECT_DOUBLE_EQ(c.DTsh, dtsh);
    EXPECT_DOUBLE_EQ(c.T1, t1);
    EXPECT_DOUBLE_EQ(c.Tc, tc);
    EXPECT_DOUBLE_EQ(c.DTsc, dtsc);
    EXPECT_EQ(c.Transcritical, trans);
}

TEST(TestCondition, MakeTestConditionAppliesTheStandards)
{
    TTestCondition c;
    // ISO takes nothing from the caller here: name, Te 0, superheat 5, Tc 30 and subcooling 2 all
    // give way to the table's values.
    MakeTestCondition(c, "Any", tcISO, taMBP, 0, 5, -300, 30, 2, false);
    ExpectCondition(c, "ISO", -10, 10, -300, 45, 0);
    EXPECT_EQ(c.TestConditionType, tcISO);
    EXPECT_EQ(c.TestApplication, taMBP);

    // EN12900 fixes Te, Tc and subcooling but leaves the suction state to the caller, either as
    // superheat (8) or as suction temperature (25 in the next call). The one not used stays at
    // -300.
    MakeTestCondition(c, "", tcEN12900, taLBP, 0, 8, -300, 0, 0, false);
    ExpectCondition(c, "EN12900", -35, 8, -300, 40, 0);
    MakeTestCondition(c, "", tcEN12900, taLBP, 0, -300, 25, 0, 0, false);
    ExpectCondition(c, "EN12900", -35, -300, 25, 40, 0);
    MakeTestCondition(c, "", tcEN12900, taHBP, 0, -300, -300, 0, 0, false);
    ExpectCondition(c, "EN12900", 5, 10, -300, 50, 0);  // neither given: the table's

    // The subcritical CO2 type keeps the caller's temperatures and replaces just the name.
    MakeTestCondition(c, "", tcEN12900CO2Subcritical, taLBP, -40, 7, -300, 12, 1, false);
    ExpectCondition(c, "EN12900 CO2 Subcrit.", -40, 7, -300, 12, 1);
    MakeTestCondition(c, "Mine", tcCustom, taHBP, 1, 2, 3, 4, 5, true);
    ExpectCondition(c, "Mine", 1, 2, 3, 4, 5, true);
    // The table wins over the zeros and also over the false passed for the flag: 100 is a pressure
    // and 40 an outlet temperature, so the condition has to come out transcritical.
    MakeTestCondition(c, "", tcEN12900CO2Transcritical, taHBP, 0, 0, 0, 0, 0, false);
    ExpectCondition(c, "EN12900 CO2 Transcrit.", 5, 10, -300, 100, 40, true);
}

TEST(TestCondition, StandardSets)
{
    // An empty name makes the set take the name of its type. ASHRAE states the suction
    // temperature, hence the undefined superheat.
    TTestConditionSet s = StandardTestConditionSet("", tcASHRAE);
    EXPECT_EQ(s.Name, "ASHRAE");
    ExpectCondition(s.Appl[taLBP], "ASHRAE", -23.33333333, -300, 32.22222222, 54.44444444, 22.222224);
    ExpectCondition(s.Appl[taHBP], "ASHRAE", 7.22222222, -300, 35, 54.44444444, 8.333334);
    // These two types have no table values, so their conditions carry the type's name and -300 in
    // each number.
    for (auto type : {tcCustom, tcEN12900CO2Comm}) {
        s = StandardTestConditionSet("", type);
        for (const auto& c : s.Appl)
            ExpectCondition(c, TestConditionTypeName(type), -300, -300, -300, -300, -300);
    }
    StandardTableSet(s, tcEN12900CO2Ind);
    EXPECT_EQ(s.Appl[taHBP].TestApplication, taMBP);  // copy of the MBP entry
    ExpectCondition(s.Appl[taHBP], "EN12900 CO2 Industrial", -35, 10, -300, 5, 0);
    StandardTableSet(s, tcARI);
    ExpectCondition(s.Appl[taHBP], "ARI", 7.22222222, 11.111112, -300, 54.44444444, 8.333334);

    // The array is indexed by the condition type, so a type inserted in the middle would shift the
    // names behind it.
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    EXPECT_EQ(names[0], "Custom");
    EXPECT_EQ(names[9], "EN12900 CO2 Transcrit.");
    EXPECT_EQ(names[13], "EN12900 CO2 Industrial");
    EXPECT_EQ(TestConditionCaption(s.Appl[taMBP]), "ARI, MBP");
}

TEST(TestCondition, ResolveAndConvert)
{
    // Pressures are in bar; the second point lies right at the critical point of CO2, about 31 °C
    // and 73.8 bar.
    EXPECT_NEAR(CO2SaturationPressure(0), 34.857, 5e-4);
    EXPECT_NEAR(CO2SaturationPressure(31.06), 73.83, 5e-3);

    TTestCondition undefined;
    // An undefined Te is enough to have the default taken as a whole, its transcritical flag
    // included.
    undefined.Te = -300;
    TTestCondition r;
    ResolveCondition(r, DefaultConditionMTTrans(), undefined);
    EXPECT_TRUE(SameTestCondition(r, DefaultConditionMTTrans(), true));
    ExpectCondition(r, "Custom", -10, 10, -300, 95, 37, true);

    // A subcritical condition resolved against a transcritical default is converted to the
    // default's form. The outlet temperature becomes 40 - 5 = 35. CO2 has no saturation pressure
    // at a Tc of 40, so the expected 89.575 cannot be one.
    TTestCondition given = DefaultConditionMT();
    given.Te = -10;
    given.Tc = 40;
    given.DTsc = 5;
    ResolveCondition(r, DefaultConditionMTTrans(), given);
    EXPECT_DOUBLE_EQ(r.DTsc, 35);
    EXPECT_NEAR(r.Tc, 89.575, 1e-9);
    EXPECT_TRUE(r.Transcritical);

    // With condensation at 20, below the critical temperature, the pressure is the saturation
    // pressure at Tc, not at the outlet temperature of 20 - 2 = 18.
    TTestCondition sub = DefaultConditionMT();
    sub.Tc = 20;
    sub.DTsc = 2;
    ToTranscriticalCondition(r, sub);
    EXPECT_DOUBLE_EQ(r.DTsc, 18);
    EXPECT_NEAR(r.Tc, 57.24, 0.01);
    EXPECT_DOUBLE_EQ(r.Tc, CO2SaturationPressure(20));

    // On the way back the outlet temperature of 37 becomes a Tc of 47 with no subcooling; the
    // pressure of 95 is not carried over.
    ToSubcriticalCondition(r, DefaultConditionMTTrans());
    EXPECT_DOUBLE_EQ(r.Tc, 47);
    EXPECT_DOUBLE_EQ(r.DTsc, 0);
    EXPECT_FALSE(r.Transcritical);

    // ResolveConditionTrans brings the default to the compressor's form first.
    ResolveConditionTrans(r, DefaultConditionMTTrans(), undefined, false);
    // The default of 95 bar and 37 degrees arrives here as Tc 47 and subcooling 0, as in the
    // conversion above.
    ExpectCondition(r, "Custom", -10, 10, -300, 47, 0, false);
    // Default and given condition are both subcritical already, so the given values come through
    // unchanged.
    ResolveConditionTrans(r, DefaultConditionMT(), given, false);
    EXPECT_TRUE(SameTestCondition(r, given, true));

    // The two differ in name and in Tc. With false as the last argument neither difference counts.
    TTestCondition a = DefaultConditionLT(), b = DefaultConditionLT();
    b.Name = "Other";
    b.Tc = 41;
    EXPECT_FALSE(SameTestCondition(a, b, true));
    EXPECT_TRUE(SameTestCondition(a, b, false));
    EXPECT_DOUBLE_EQ(DefaultConditionITTrans().DTsh, 0);
    EXPECT_EQ(DefaultConditionHPHighTe().TestApplication, taHBP);
}

TEST(TestCondition, DebugListing)
{
    TvbkStringList list;
    TestConditionToStrings(DefaultConditionMTTrans(), "Design", list);
    ASSERT_EQ(list.Count(), 9);
    EXPECT_EQ(list[0], "Design.Name = Custom");
    EXPECT_EQ(list[2], "Design.TestApplication = 1");
    // The last three characters are copied from the output itself, so the decimal separator is
    // left open. Three blanks, "-300" and those three characters make up the width of 10 checked
    // next.
    EXPECT_EQ(list[5], "Design.TestT1 = " + std::string("   -300") + list[5].substr(list[5].size() - 3));
    EXPECT_EQ(list[5].size(), std::string("Design.TestT1 = ").size() + 10);
    // A true flag is written as -1, not as 1.
    EXPECT_EQ(list[8], "Design.TestTrans = -1");
}

TEST(TestConditionSetList, NamesAndLookups)
{
    TvbkTestConditionSetList list;
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list.Strings(9), "EN12900 CO2 Transcrit.");
    // Names are compared without regard to case or outer blanks, but as a whole: "ISO plus" is no
    // match for "ISO".
    EXPECT_TRUE(TvbkTestConditionSetList::StandardCondition("  iso  "));
    EXPECT_FALSE(TvbkTestConditionSetList::StandardCondition("ISO plus"));
    EXPECT_EQ(list.IndexOf(" asercom "), 2);

    TTestConditionSet mine = StandardTestConditionSet("Shop", tcCustom);
    MakeTestCondition(mine.Appl[taMBP], "Shop", tcCustom, taMBP, -8, 8, -300, 42, 1, false);
    // Add returns the index of the new set, the first one behind the built-in sets 0 to 13.
    EXPECT_EQ(list.Add(mine), 14);
    EXPECT_TRUE(list.ConditionExists("SHOP"));
    EXPECT_DOUBLE_EQ(list.FindTestCondition("shop", taMBP).Te, -8);
    // Unknown names give the Custom set.
    EXPECT_EQ(list.FindTestConditionSet("nothing").Name, "Custom");
    // This removes the list's own Custom set, so the fallback can no longer come from the list.
    list.Delete(0);
    EXPECT_EQ(list.FindTestConditionSet("nothing").Name, "Custom");  // the built-in one
    // The fallback differs from the Custom set made by StandardTestConditionSet, whose values are
    // all undefined: its LBP condition has a suction temperature of 20.
    EXPECT_DOUBLE_EQ(list.FindTestConditionSet("nothing").Appl[taLBP].T1, 20);

    // A fresh list is needed because the other one has lost its first set.
    TvbkTestConditionSetList full;
    TTestConditionSet iso;
    StandardTableSet(iso, tcISO);
    EXPECT_EQ(full.FindTestConditionSet(iso.Appl[taHBP]).Name, "ISO");
    // No set holds a condition with Te 7, so the answer is a Custom set with this condition under
    // its own application and the others undefined.
    TTestCondition odd = DefaultConditionHP();
    odd.Te = 7;
    TTestConditionSet found = full.FindTestConditionSet(odd);
    EXPECT_EQ(found.Name, "Custom");
    EXPECT_DOUBLE_EQ(found.Appl[taHBP].Te, 7);
    EXPECT_DOUBLE_EQ(found.Appl[taLBP].Te, -300);

    // Name and type set on the class must reach the conditions inside it, since lookups hand out
    // those conditions by themselves.
    TvbkTestConditionSetClass* cls = full.GetTestConditionSetClass(1);
    cls->SetName("Renamed");
    EXPECT_EQ(cls->GetTestCondition(taHBP).Name, "Renamed");
    cls->SetTestConditionType(tcARI);
    EXPECT_EQ(full.GetTestConditionSet(1).Appl[taMBP].TestConditionType, tcARI);

    TvbkTestConditionSetList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), list.Count());
    // Shop was added at index 14 and moved down to 13 when the first set was deleted.
    EXPECT_EQ(copy.Strings(13), "Shop");
}

TEST(TestConditionSetList, FileHoldsOnlyUserSets)
{
    TempDir dir;
    const std::string file = (dir / "TestConds.ini").string();
    TvbkTestConditionSetList list;
    ASSERT_TRUE(list.SaveToFile(file));
    {
        TvbkBinaryIniFile ini(file, false);
        ASSERT_TRUE(ini.LoadFromFile(file));
        // The built-in sets are not written, so a list without user sets leaves a count of 0 and
        // no set sections.
        EXPECT_EQ(ini.ReadInteger("General", "Count", -1), 0);
        TvbkStringList sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Lines(), std::vector<std::string>{"General"});
    }

    TTestConditionSet a = StandardTestConditionSet("Cold store", tcCustom);
    MakeTestCondition(a.Appl[taLBP], "Cold store", tcCustom, taLBP, -30, -300, 5, 38, 3, false);
    TTestConditionSet b = StandardTestConditionSet("  CO2 shop ", tcEN12900CO2Transcritical);
    MakeTestCondition(b.Appl[taMBP], "CO2 shop", tcEN12900CO2Transcritical, taMBP, -8, 10, -300, 85, 33, true);
    list.Add(a);
    list.Add(b);
    ASSERT_TRUE(list.SaveToFile(file));

    TvbkTestConditionSetList loaded;
    loaded.LoadFromFile(file);
    // 14 built-in sets and the two from the file, in the order in which they were added.
    ASSERT_EQ(loaded.Count(), 16);
    EXPECT_EQ(loaded.Strings(14), "Cold store");
    EXPECT_EQ(loaded.Strings(15), "CO2 shop");  // stored trimmed
    EXPECT_TRUE(SameTestCondition(loaded.GetTestConditionSet(14).Appl[taLBP], a.Appl[taLBP], true));
    EXPECT_TRUE(SameTestCondition(loaded.GetTestConditionSet(15).Appl[taMBP], b.Appl[taMBP], true));
    EXPECT_EQ(loaded.GetTestConditionSet(15).Appl[taMBP].Name, "EN12900 CO2 Transcrit.");  // the standard's entry

    // A set without "Name" takes the name of its LBP condition's standard,
    // and a type outside the table becomes custom.
    {
        TvbkBinaryIniFile ini(file, true);
        ASSERT_TRUE(ini.LoadFromFile(file));
        ini.DeleteKey("TestCondSet_1", "Name");
        ini.WriteInteger("TestCondSet_0_LBP", "TestConditionType", 77);
        ini.UpdateFile();
    }
    loaded.LoadFromFile(file);
    // The list already held 16 sets before this load. The count stays the same because loading
    // replaces the user sets and does not append to them.
    ASSERT_EQ(loaded.Count(), 16);
    EXPECT_EQ(loaded.Strings(15), "EN12900 CO2 Transcrit.");
    EXPECT_EQ(loaded.GetTestConditionSet(14).Appl[taLBP].TestConditionType, tcCustom);
}

TEST(TestConditionSetList, DamagedFilesLeaveTheStandardSets)
{
    TempDir dir;
    const std::string file = (dir / "TestConds.ini").string();
    // The set added before loading makes 15, so a result of 14 shows that a failed load also drops
    // the user sets the list held earlier.
    auto countAfterLoading = [&] {
        TvbkTestConditionSetList list;
        list.Add(StandardTestConditionSet("Before", tcCustom));
        EXPECT_NO_THROW(list.LoadFromFile(file));
        return list.Count();
    };
    EXPECT_EQ(countAfterLoading(), 14);  // missing
    testsupport::WriteText(file, "");
    EXPECT_EQ(countAfterLoading(), 14);  // empty
    testsupport::WriteBytes(file, {0x05, 0x00, 0x00, 0x00, 0x10});
    EXPECT_EQ(countAfterLoading(), 14);  // truncated
    // The file does contain a set, but a count of zero or less means that none is read.
    for (std::int32_t count : {-1, 0}) {
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("General", "Count", count);
        SaveTestConditionSet(StandardTestConditionSet("One", tcCustom), ini, "TestCondSet_0");
        ini.UpdateFile();
        EXPECT_EQ(countAfterLoading(), 14) << count;
    }
}

TEST(TestConditionSetList, CountBeyondTheFileReadsTheSetsPresent)
{
    TempDir dir;
    const std::string file = (dir / "TestConds.ini").string();
    const auto write = [&](std::int32_t Count, const std::vector<int>& Stored) {
        // Sections of the previous case must not survive: the last case expects set 1 to be
        // absent, and the case before it has stored one.
        std::filesystem::remove(file);
        TvbkBinaryIniFile ini(file, true);
        ini.WriteInteger("General", "Count", Count);
        for (const int i : Stored) {
            TTestConditionSet s = StandardTestConditionSet("Set " + std::to_string(i), tcCustom);
            // Te encodes the section number, -12 for set 2, so that a set can be traced back to
            // the section it came from.
            MakeTestCondition(s.Appl[taMBP], "", tcCustom, taMBP, -10.0 - i, 10, -300, 40, 2, false);
            SaveTestConditionSet(s, ini, "TestCondSet_" + std::to_string(i));
        }
        ini.UpdateFile();
    };
    struct Case {
        std::int32_t Count;
        std::vector<int> Stored;
        std::vector<std::string> Read;
    };
    // The huge counts must neither throw nor produce sets that are not stored.
    const Case cases[] = {
        {1000000, {0, 1}, {"Set 0", "Set 1"}},
        {2000000000, {0}, {"Set 0"}},
        {5, {0, 1}, {"Set 0", "Set 1"}},
        {1, {0, 1}, {"Set 0"}},            // the count still bounds what is read
        {3, {0, 2}, {"Set 0", "Set 2"}},   // a missing set is skipped, not invented
    };
    for (const Case& c : cases) {
        write(c.Count, c.Stored);
        TvbkTestConditionSetList list;
        EXPECT_NO_THROW(list.LoadFromFile(file));
        std::vector<std::string> read;
        // The index starts behind the built-in sets, so only what came from the file is compared.
        for (int i = TestConditionTypeCount; i < list.Count(); ++i)
            read.push_back(list.Strings(i));
        EXPECT_EQ(read, c.Read) << c.Count;
        for (int i = TestConditionTypeCount; i < list.Count(); ++i) {
            // Skips the four characters of "Set " to get the number: "Set 2" gives 2 and an
            // expected Te of -12. Name and values must stem from the same section even when a gap
            // shifts the list index.
            const int stored = std::stoi(list.Strings(i).substr(4));
            EXPECT_NEAR(list.GetTestConditionSet(i).Appl[taMBP].Te, -10.0 - stored, 1e-12) << c.Count;
        }
    }
}

}  // namespace

// A set with a value no condition can have (not finite, or outside the
// ranges of the condition editor) is refused with the set's name and the
// value; the other sets of the file load.
TEST(TestConditionSetList, NonFiniteOrAbsurdTemperaturesAreRefusedByTheSetsName)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row has one bad value, and Field is the text the error must contain. The T1 row leaves
    // the superheat undefined so that the suction temperature is the value in use. In the
    // transcritical rows the message speaks of gas cooler pressure and outlet temperature instead
    // of Tc and DTsc.
    struct {
        double Te, DTsh, T1, Tc, DTsc;
        bool Trans;
        const char* Field;
    } cases[] = {
        {nan, 10, -300, 40, 3, false, "Te = nan"},
        {-inf, 10, -300, 40, 3, false, "Te = -inf"},
        {1e300, 10, -300, 40, 3, false, "Te = 1e+300"},
        {-1e300, 10, -300, 40, 3, false, "Te = -1e+300"},
        {-10, nan, -300, 40, 3, false, "DTsh = nan"},
        {-10, -300, 1e6, 40, 3, false, "T1 = 1e+06"},
        {-10, 10, -300, inf, 3, false, "Tc = inf"},
        {-10, 10, -300, 40, -50, false, "DTsc = -50"},
        {-10, 10, -300, 0, 35, true, "the gas cooler pressure = 0"},
        {-10, 10, -300, 90, nan, true, "the gas cooler outlet temperature = nan"},
    };
    TempDir dir;
    const std::string file = (dir / "nan-condition.cdc").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        TvbkTestConditionSetList list;
        TTestConditionSet good = StandardTestConditionSet("Good", tcCustom);
        TTestConditionSet bad = StandardTestConditionSet("Bad set", tcCustom);
        // Just the MBP condition is spoilt, which is why the error must name that application.
        MakeTestCondition(bad.Appl[taMBP], "Bad set", tcCustom, taMBP, c.Te, c.DTsh, c.T1, c.Tc, c.DTsc, c.Trans);
        // An empty text means accepted. All values of this set are -300, so undefined values pass
        // the range check.
        EXPECT_EQ(CheckTestConditionSet(good), "");
        EXPECT_NE(CheckTestConditionSet(bad), "");
        list.Add(good);
        list.Add(bad);
        // Saving does not refuse the bad set; the check takes effect on loading.
        ASSERT_TRUE(list.SaveToFile(file));
        TvbkTestConditionSetList loaded;
        loaded.LoadFromFile(file);
        ASSERT_EQ(loaded.Count(), 15);
        EXPECT_EQ(loaded.Strings(14), "Good");
        ASSERT_EQ(loaded.LoadErrors().size(), 1u);
        const std::string& error = loaded.LoadErrors()[0];
        EXPECT_NE(error.find("\"Bad set\" (MBP)"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Field), std::string::npos) << error;
    }
}

TEST(TestConditionSetList, AFileThatIsNoFileLeavesTheStandardSetsAndSaysWhy)
{
    TempDir dir;
    // Every kind of input must give exactly one error, holding both the path and the reason
    // expected for that kind.
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "TestConds", ".ini")) {
        SCOPED_TRACE(input.Kind);
        TvbkTestConditionSetList list;
        list.LoadFromFile(input.Path.string());
        EXPECT_EQ(list.Count(), 14);
        ASSERT_EQ(list.LoadErrors().size(), 1u);
        EXPECT_NE(list.LoadErrors()[0].find(input.Path.string()), std::string::npos) << list.LoadErrors()[0];
        EXPECT_NE(list.LoadErrors()[0].find(input.Expected), std::string::npos) << list.LoadErrors()[0];
    }
}
