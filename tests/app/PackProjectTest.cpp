// The project document and its file: round trips, the defaults of a file
// that lacks keys, the emission factors in display units, failed saves and
// files that must be refused.
#include "CvbkPackProject.h"

#include "CvbkReportPlot.h"

#include "CvbkWeatherDataHolder.h"
#include "ExampleSystems.h"
#include "ScopedReadOnlyFolder.h"
#include "TestSupport.h"
#include "YearRun.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// The lambda runs on the first call only, when the static pointer is initialised; later calls
// return the same list, which lives until the process ends. The reference is mutable and shared
// between tests, so a test that edited the database would change what later ones see. If the load
// throws, the static counts as uninitialised and the next call tries again.
TvbkManufacturerList& Database()
{
    static TvbkManufacturerList* db = [] {
        auto* list = new TvbkManufacturerList();
        // An exception instead of ASSERT_TRUE, because a fatal gtest assertion returns without a
        // value and so cannot be used in a lambda that returns a pointer.
        if (!list->LoadFromFile(std::string(QUELVOR_DEFAULT_DATA_FOLDER) + "/Compressors.ini"))
            throw std::runtime_error("no default compressor database");
        return list;
    }();
    return *db;
}

// Built once, like Database, and shared in the same way. Its Weather member carries a selected
// location from one use to the next, so a test that reads the selection has to set a known one
// first.
TYearRunData& ShippedData()
{
    static TYearRunData* data = [] {
        auto* d = new TYearRunData();
        LoadYearRunData(QUELVOR_DEFAULT_DATA_FOLDER, *d);
        return d;
    }();
    return *data;
}

// Every value of A equals the value of the same key in B (byte by byte),
// and B has no other sections or keys.
void ExpectSameContainers(const std::string& FileA, const std::string& FileB)
{
    // Two plain readers of the files, with no project in between, so the comparison sees what was
    // stored and not what a project would make of it.
    TvbkBinaryIniFile a(false), b(false);
    ASSERT_TRUE(a.LoadFromFile(FileA));
    ASSERT_TRUE(b.LoadFromFile(FileB));
    TvbkStringList sectionsA, sectionsB;
    a.ReadSections(sectionsA);
    b.ReadSections(sectionsB);
    EXPECT_EQ(sectionsA, sectionsB);
    // Walking the sections of A is enough: a section or key that exists only in B has already
    // failed the comparison of the name lists.
    for (const std::string& section : sectionsA.Lines()) {
        TvbkStringList keysA, keysB;
        a.ReadSection(section, keysA);
        b.ReadSection(section, keysB);
        EXPECT_EQ(keysA, keysB) << section;
        for (const std::string& key : keysA.Lines()) {
            // Raw bytes are stricter than the field checks of ExpectSameOwnFields: a double that
            // differs in its last bit fails here, while EXPECT_DOUBLE_EQ lets it pass. The message
            // names the section and key.
            std::vector<std::uint8_t> va, vb;
            a.ReadBinaryStream(section, key, va);
            b.ReadBinaryStream(section, key, vb);
            EXPECT_EQ(va, vb) << section << "/" << key;
        }
    }
}

class PackProjectTest : public ::testing::Test {
protected:
    // Units and standard values are global, and tests below change them. They are set again here
    // because a new project takes its currency, costs and emission factors from the standard
    // values, and the SetDisp functions convert by the unit system in force.
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStdValues();
    }
    // DisplayedEmissionFactorsRoundTripInEveryUnitSystem ends in SI units; this keeps that from
    // reaching tests of other fixtures in the same program.
    void TearDown() override { SetEuropeanUnits(); }

    // A project with every kind of content set away from its defaults.
    void FillProject(TvbkPackProject& P)
    {
        P.Systems().Add(MakeR744Booster(Database()));
        P.Systems().Add(MakeR404APack(Database()));
        P.Currency = "CHF";
        P.PowerCosts = 0.21;
        P.EnergyCostsGas = 0.07;
        P.EnergyCostsOil = 0.09;
        P.EnergyCostsSolid = 0.05;
        P.LifeTime = 15;
        P.InvestRate = 4.5;
        P.Inflation = 1.5;
        // The SetDisp functions take a number in the displayed unit. Under the European units of
        // SetUp that is kg per kWh, so 0.53 is stored as 0.53 / 3600000, about 1.47e-7 kg per J.
        // Called under other units, the same line would store another value.
        P.SetDispCO2Release(0.53);
        P.SetDispCO2ReleaseGas(0.2);
        P.SetDispCO2ReleaseOil(0.28);
        P.SetDispCO2ReleaseSolid(0.4);
        P.ProjectName = "Market hall";
        P.Customer = "Fresh & Co";
        P.CreatedBy() = TvbkStringList{"A. Engineer", "Plant design"};
        // The blank line in the middle has to survive the file as a line of its own.
        P.Comments() = TvbkStringList{"first line", "", "third line"};
        // Neighbouring flags get opposite values, so two keys taken for each other would show.
        // IncMonthTable, IncCO2, Use100YearGwp and Use20YearGwp also differ from what a file
        // without these keys gives, so for those four a lost key shows as well.
        P.IncMonthDiagram = true;
        P.IncMonthTable = false;
        P.IncLCC = true;
        P.IncCO2 = false;
        P.Use100YearGwp = false;
        P.Use20YearGwp = true;
        P.IncOverview = true;
        P.DLLProject = true;
        // The default schedule comes first, and the single month and day are switched off on top
        // of it. Week days count from 1 to 7, so index 7 is the last one.
        P.RunSchedule().DefaultSchedule();
        P.RunSchedule().MonthSchedule[8] = false;
        P.RunSchedule().HasWeekSchedule = true;
        P.RunSchedule().WeekSchedule[7].Running = false;
        P.AddToAmb().SetSIValue(1.5);
        // Different positions and temperatures in the two lists (300.15 K in the first item,
        // 265.15 K in the second), so that the two lists cannot be swapped unnoticed.
        P.RatingPointsInfoList().GetItem(0)->Tamb().SetSIValue(300.15);
        P.RatingPointsInfoListHP().GetItem(1)->Tamb().SetSIValue(265.15);
        // One report plot: two curves by title and a week of the time axis.
        TvbkBinaryIniFile plotIni(false);
        // The plot gets its values through its own Load, from keys put into an ini object here.
        // The time axis runs from 39448 to 39455, which is 7 days in steps of 1.
        plotIni.WriteStringList("Plot", "CurveNames", TvbkStringList{"Ambient temperature", "MT: Te"});
        plotIni.WriteFloat("Plot", "XMin", 39448.0);
        plotIni.WriteFloat("Plot", "XMax", 39455.0);
        plotIni.WriteFloat("Plot", "XIncr", 1.0);
        auto plot = std::make_unique<TvbkReportPlot>();
        plot->Load(plotIni, "Plot");
        // The project takes over ownership; the local pointer is null afterwards.
        P.RepPlots().Add(std::move(plot));
    }

    // Compares what the project itself holds. Systems are compared by number and name only; their
    // contents are left to ExpectSameContainers. A failed ASSERT in here leaves this helper but
    // not the calling test, which goes on.
    void ExpectSameOwnFields(const TvbkPackProject& A, const TvbkPackProject& B)
    {
        EXPECT_EQ(A.Systems().Count(), B.Systems().Count());
        // The count check above does not stop on a difference, so the loop ends at the shorter
        // list to stay inside both.
        for (int i = 0; i < std::min(A.Systems().Count(), B.Systems().Count()); ++i)
            EXPECT_EQ(A.Systems().Items(i).SystemName(), B.Systems().Items(i).SystemName());
        // Fatal, unlike the check of the systems: the loop below uses the count of A as the index
        // for both lists.
        ASSERT_EQ(A.RepPlots().Count(), B.RepPlots().Count());
        for (int i = 0; i < A.RepPlots().Count(); ++i) {
            EXPECT_EQ(A.RepPlots().Items(i).CurveNames(), B.RepPlots().Items(i).CurveNames()) << i;
            EXPECT_DOUBLE_EQ(A.RepPlots().Items(i).XMin(), B.RepPlots().Items(i).XMin()) << i;
            EXPECT_DOUBLE_EQ(A.RepPlots().Items(i).XMax(), B.RepPlots().Items(i).XMax()) << i;
            EXPECT_DOUBLE_EQ(A.RepPlots().Items(i).XIncr(), B.RepPlots().Items(i).XIncr()) << i;
        }
        EXPECT_EQ(A.Currency, B.Currency);
        EXPECT_DOUBLE_EQ(A.PowerCosts, B.PowerCosts);
        EXPECT_DOUBLE_EQ(A.EnergyCostsGas, B.EnergyCostsGas);
        EXPECT_DOUBLE_EQ(A.EnergyCostsOil, B.EnergyCostsOil);
        EXPECT_DOUBLE_EQ(A.EnergyCostsSolid, B.EnergyCostsSolid);
        EXPECT_DOUBLE_EQ(A.LifeTime, B.LifeTime);
        EXPECT_DOUBLE_EQ(A.InvestRate, B.InvestRate);
        EXPECT_DOUBLE_EQ(A.Inflation, B.Inflation);
        // The stored factors are compared, not the displayed ones, so the result does not depend
        // on the unit system.
        EXPECT_DOUBLE_EQ(A.CO2Release, B.CO2Release);
        EXPECT_DOUBLE_EQ(A.CO2ReleaseGas, B.CO2ReleaseGas);
        EXPECT_DOUBLE_EQ(A.CO2ReleaseOil, B.CO2ReleaseOil);
        EXPECT_DOUBLE_EQ(A.CO2ReleaseSolid, B.CO2ReleaseSolid);
        EXPECT_EQ(A.ProjectName, B.ProjectName);
        EXPECT_EQ(A.Customer, B.Customer);
        EXPECT_EQ(A.CreatedBy(), B.CreatedBy());
        EXPECT_EQ(A.Comments(), B.Comments());
        EXPECT_EQ(A.IncMonthDiagram, B.IncMonthDiagram);
        EXPECT_EQ(A.IncMonthTable, B.IncMonthTable);
        EXPECT_EQ(A.IncLCC, B.IncLCC);
        EXPECT_EQ(A.IncCO2, B.IncCO2);
        EXPECT_EQ(A.Use100YearGwp, B.Use100YearGwp);
        EXPECT_EQ(A.Use20YearGwp, B.Use20YearGwp);
        EXPECT_EQ(A.IncOverview, B.IncOverview);
        EXPECT_EQ(A.DLLProject, B.DLLProject);
        EXPECT_EQ(A.RunSchedule().MonthSchedule.Months, B.RunSchedule().MonthSchedule.Months);
        EXPECT_EQ(A.RunSchedule().HasWeekSchedule, B.RunSchedule().HasWeekSchedule);
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(A.RunSchedule().WeekSchedule[d].Running, B.RunSchedule().WeekSchedule[d].Running) << d;
        EXPECT_DOUBLE_EQ(A.AddToAmb().GetSIValue(), B.AddToAmb().GetSIValue());
        // Both counts must agree before the loops index B by the count of A.
        ASSERT_EQ(A.RatingPointsInfoList().Count(), B.RatingPointsInfoList().Count());
        ASSERT_EQ(A.RatingPointsInfoListHP().Count(), B.RatingPointsInfoListHP().Count());
        for (int i = 0; i < A.RatingPointsInfoList().Count(); ++i)
            EXPECT_DOUBLE_EQ(A.RatingPointsInfoList().GetItem(i)->Tamb().GetSIValue(),
                             B.RatingPointsInfoList().GetItem(i)->Tamb().GetSIValue());
        for (int i = 0; i < A.RatingPointsInfoListHP().Count(); ++i)
            EXPECT_DOUBLE_EQ(A.RatingPointsInfoListHP().GetItem(i)->Tamb().GetSIValue(),
                             B.RatingPointsInfoListHP().GetItem(i)->Tamb().GetSIValue());
    }

    testsupport::TempDir dir;
};

TEST_F(PackProjectTest, RoundTripReloadsEveryFieldAndWritesTheSameFileAgain)
{
    TvbkPackProject written;
    FillProject(written);
    const std::string file = (dir / "Plant.qvrprj").string();
    // An empty order saves the systems in the order of the project's list, which the comparison of
    // names by position below relies on.
    ASSERT_TRUE(written.Save(file, {}));

    TvbkPackProject read;
    ASSERT_TRUE(read.Load(file, Database()));
    ExpectSameOwnFields(written, read);
    // Every part, the systems included, writes what it read. (A system
    // made in code writes its evaporating-temperature profiles unset; once
    // loaded they hold the pack's temperature, so the comparison starts
    // with the file of a loaded project.)
    const std::string second = (dir / "Second.qvrprj").string();
    ASSERT_TRUE(read.Save(second, {}));
    TvbkPackProject again;
    ASSERT_TRUE(again.Load(second, Database()));
    const std::string third = (dir / "Third.qvrprj").string();
    ASSERT_TRUE(again.Save(third, {}));
    // The second and third file, not the first and second: both come from projects that were
    // loaded, so a difference means that a value does not survive reading and writing.
    ExpectSameContainers(second, third);

    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    // The file holds kg per J whatever units are displayed: 0.53 kg per kWh divided by 3600000 J
    // per kWh. The fallbacks of these reads (0, -1, empty, false) differ from the expected values,
    // so a missing key fails instead of passing by its fallback.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Systems", "CO2Release", 0), 0.53 / 3600000.0);
    EXPECT_EQ(ini.ReadInteger("Systems", "NumSystems", -1), 2);
    EXPECT_EQ(ini.ReadInteger("RepPlots", "NumPlots", -1), 1);
    // Plot sections are numbered from zero, so a count of 1 goes with RepPlots_0.
    EXPECT_TRUE(ini.SectionExists("RepPlots_0"));
    EXPECT_EQ(ini.ReadString("Systems", "Currency", ""), "CHF");
    EXPECT_TRUE(ini.ReadBool("DllSpecific", "DLLProject", false));
}

TEST_F(PackProjectTest, SaveWritesTheSystemsInTheGivenOrder)
{
    TvbkPackProject project;
    FillProject(project);
    // The pointers refer to systems the project owns. They are valid only while those systems stay
    // in its list.
    std::vector<TvbkPackSystem*> order{&project.Systems().Items(1), &project.Systems().Items(0)};
    const std::string file = (dir / "Order.qvrprj").string();
    ASSERT_TRUE(project.Save(file, order, 1));
    TvbkPackProject read;
    ASSERT_TRUE(read.Load(file, Database()));
    ASSERT_EQ(read.Systems().Count(), 2);
    // The expected names still come from the positions in the source project, since the order
    // given to Save applies to the file and leaves the project's own list as it was.
    EXPECT_EQ(read.Systems().Items(0).SystemName(), project.Systems().Items(1).SystemName());
    EXPECT_EQ(read.Systems().Items(1).SystemName(), project.Systems().Items(0).SystemName());
}

TEST_F(PackProjectTest, SystemsWrittenSideBySideGiveTheBytesOfOneAfterTheOther)
{
    // Six systems (the two examples three times over, names apart) in an
    // order of the caller's and in the list's own: the bytes written on
    // several threads are those written on one, and those Save writes.
    TvbkPackProject project;
    FillProject(project);
    // Positions 0 and 1 come from FillProject. The new ones copy them in turn: 2 and 4 copy system
    // 0, 3 and 5 copy system 1.
    for (int i = 2; i < 6; ++i) {
        auto system = std::make_unique<TvbkPackSystem>();
        system->Assign(project.Systems().Items(i % 2));
        // Named after the Assign. With a name of its own, a system written in the wrong place
        // changes the bytes even though its contents equal those of another.
        system->SetSystemName("Copy " + std::to_string(i));
        project.Systems().Add(std::move(system));
    }
    // The exact reverse of the list, 5 down to 0, collected after the last Add so that the list no
    // longer changes while the pointers are in use.
    std::vector<TvbkPackSystem*> order;
    for (int i = 5; i >= 0; --i)
        order.push_back(&project.Systems().Items(i));
    const std::string file = (dir / "Order.qvrprj").string();
    ASSERT_TRUE(project.Save(file, order));
    // Binary mode, because text mode may translate line ends on some platforms and the bytes would
    // no longer be those of the file.
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::vector<TvbkPackSystem*>& o : {order, std::vector<TvbkPackSystem*>{}}) {
        // The bytes written with one job are the reference for this order; the other job counts, 0
        // included, must reproduce them.
        const std::string one = project.SaveToBytes(o, 1);
        for (int jobs : {0, 2, 4})
            EXPECT_EQ(project.SaveToBytes(o, jobs), one) << jobs << " threads, " << o.size() << " in the order";
        // The file was saved in the reversed order, so only the bytes of that order can equal it;
        // the empty order puts the systems in another sequence.
        if (!o.empty()) {
            EXPECT_EQ(one, saved);
        }
    }
}

TEST_F(PackProjectTest, AssignCopiesAllButTheWeatherHolder)
{
    // Declared before the projects and therefore destroyed after them, because a project only gets
    // the address of its holder.
    TvbkWeatherDataHolder mine, theirs;
    TvbkPackProject source, target;
    FillProject(source);
    source.SetWeatherDataHolder(&theirs);
    target.SetWeatherDataHolder(&mine);
    target.Assign(source);
    ExpectSameOwnFields(source, target);
    // The holder set before Assign stays: target must not end up pointing at the holder of source.
    EXPECT_EQ(target.WeatherDataHolder(), &mine);
    // A deep copy: the systems are new objects.
    EXPECT_NE(&target.Systems().Items(0), &source.Systems().Items(0));
    // Changing the source after the copy would show through in target if the two shared a system.
    source.Systems().Items(0).SetSystemName("changed");
    EXPECT_NE(target.Systems().Items(0).SystemName(), "changed");
}

TEST_F(PackProjectTest, ClearEmptiesOnlyTheSystemsAndTheReportPlots)
{
    TvbkPackProject project;
    FillProject(project);
    // Clear does not give a project like a new one: the scalar fields keep their values. Code that
    // wants the standard values back needs a new project, not a cleared one.
    project.Clear();
    EXPECT_EQ(project.Systems().Count(), 0);
    EXPECT_EQ(project.RepPlots().Count(), 0);
    EXPECT_EQ(project.Currency, "CHF");
    EXPECT_EQ(project.ProjectName, "Market hall");
}

TEST_F(PackProjectTest, AProjectWithoutSystemsWritesNumSystemsZero)
{
    TvbkPackProject project;
    const std::string file = (dir / "Empty.qvrprj").string();
    ASSERT_TRUE(project.Save(file, {}));
    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    // With -1 as fallback, a written zero can be told from a key that was never written.
    EXPECT_EQ(ini.ReadInteger("Systems", "NumSystems", -1), 0);
    EXPECT_FALSE(ini.SectionExists("Systems_0"));
}

TEST_F(PackProjectTest, NewProjectValuesComeFromTheStandardValues)
{
    // Set before a project is made, since the constructor picks the currency. The setting is
    // global and outlives the test, hence the reset with nullptr at the end.
    vbkSetUserCurrencyString("kr");
    {
        TvbkPackProject project;
        // The standard "EUR" shows the locale's currency.
        EXPECT_EQ(project.Currency, "kr");
        // The standard values are given per kWh and the project keeps them per J, hence the
        // division by 3600000.
        EXPECT_DOUBLE_EQ(project.CO2Release, 0.53 / 3600000.0);
        EXPECT_DOUBLE_EQ(project.CO2ReleaseGas, 0.201 / 3600000.0);
        EXPECT_DOUBLE_EQ(project.LifeTime, 10);
        EXPECT_FALSE(project.IncMonthDiagram);
        EXPECT_FALSE(project.Use100YearGwp);
        EXPECT_TRUE(project.AddToAmb().IsDefault());
    }
    // Only the standard "EUR" gives way to the locale's currency. Another code is taken as it
    // stands, so the project shows USD although "kr" is still set.
    StdValues().StdCurrency = "USD";
    {
        TvbkPackProject project;
        EXPECT_EQ(project.Currency, "USD");
    }
    // Undoes the USD set above, so that it does not stay for tests that read the standard values
    // without this fixture.
    InitStdValues();
    vbkSetUserCurrencyString(nullptr);
}

// A file with only the given keys written by hand.
struct TMissingKeysCase {
    // Printed by SCOPED_TRACE when a check fails; it states the rule the case stands for.
    const char* Name;
    // Puts the keys into an ini object already tied to the file. Writing it to disk is left to the
    // test loop.
    std::function<void(TvbkBinaryIniFile&)> Write;
    // Runs on the project after a successful Load.
    std::function<void(const TvbkPackProject&)> Check;
};

TEST_F(PackProjectTest, MissingKeysReadTheirDefaults)
{
    vbkSetUserCurrencyString("kr");
    const std::vector<TMissingKeysCase> cases = {
        {"no Reporting section: every flag true but Use20YearGwp",
         [](TvbkBinaryIniFile& ini) { ini.WriteInteger("Systems", "NumSystems", 0); },
         [](const TvbkPackProject& p) {
             // These are not the values of a new project:
             // NewProjectValuesComeFromTheStandardValues expects IncMonthDiagram and Use100YearGwp
             // to be false there. Load therefore has to set defaults of its own for missing flags
             // and may not simply leave the fields alone.
             EXPECT_TRUE(p.IncMonthDiagram);
             EXPECT_TRUE(p.IncMonthTable);
             EXPECT_TRUE(p.IncLCC);
             EXPECT_TRUE(p.IncCO2);
             EXPECT_TRUE(p.Use100YearGwp);
             EXPECT_FALSE(p.Use20YearGwp);
             EXPECT_TRUE(p.IncOverview);
             EXPECT_TRUE(p.CreatedBy().Empty());
             EXPECT_EQ(p.ProjectName, "");
         }},
        {"no Currency: the locale's currency",
         [](TvbkBinaryIniFile& ini) { ini.WriteFloat("Systems", "PowerCosts", 0.3); },
         [](const TvbkPackProject& p) {
             // The locale's currency stands in only for a missing key. The third case stores EUR
             // and gets EUR back although "kr" is set here too.
             EXPECT_EQ(p.Currency, "kr");
             EXPECT_DOUBLE_EQ(p.PowerCosts, 0.3);
             EXPECT_DOUBLE_EQ(p.EnergyCostsGas, 1.0);
             EXPECT_DOUBLE_EQ(p.CO2ReleaseOil, 0.279 / 3600000.0);
             EXPECT_FALSE(p.DLLProject);
             EXPECT_TRUE(p.AddToAmb().IsDefault());
         }},
        {"a stored EUR stays EUR",
         [](TvbkBinaryIniFile& ini) { ini.WriteString("Systems", "Currency", "EUR"); },
         [](const TvbkPackProject& p) { EXPECT_EQ(p.Currency, "EUR"); }},
    };
    for (const TMissingKeysCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = (dir / "Keys.qvrprj").string();
        {
            TvbkBinaryIniFile ini(file, false);
            c.Write(ini);
            // The file has to be written, and the ini object gone at the end of this block, before
            // the project opens the same path.
            ini.UpdateFile();
        }
        TvbkPackProject project;
        ASSERT_TRUE(project.Load(file, Database()));
        c.Check(project);
    }
    vbkSetUserCurrencyString(nullptr);
}

TEST_F(PackProjectTest, TheOldWeatherSpellingSelectsTheSameLocation)
{
    TvbkWeatherDataHolder& weather = ShippedData().Weather;
    struct TCase {
        const char* Key;
        std::string Value;
    };
    const std::vector<TCase> cases = {
        {"FileNameAlpha3", "ITA/Roma TMYx.dat"},
        {"FileName", weather.legacyFileName("ITA/Roma TMYx.dat")},
    };
    // If both spellings were equal, the second case would repeat the first and prove nothing about
    // old files.
    ASSERT_NE(cases[1].Value, cases[0].Value);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        // Starts from another location, so that Load has to change the selection. Without this the
        // second case would pass on what the first one left selected.
        SelectYearRunWeather(weather, "DEU/Frankfurt TMYx");
        const std::string file = (dir / "Weather.qvrprj").string();
        {
            TvbkBinaryIniFile ini(file, false);
            ini.WriteString("Weather", c.Key, c.Value);
            ini.UpdateFile();
        }
        TvbkPackProject project;
        // The project selects the location in this holder while loading, so it must be set before
        // Load.
        project.SetWeatherDataHolder(&weather);
        ASSERT_TRUE(project.Load(file, Database()));
        // The file name carries the ending .dat, the selection does not.
        EXPECT_EQ(weather.SelectedFileName(), "ITA/Roma TMYx");
    }
    // A file that names no location selects Frankfurt; one written now
    // carries both spellings.
    const std::string none = (dir / "None.qvrprj").string();
    {
        TvbkBinaryIniFile ini(none, false);
        ini.WriteInteger("Systems", "NumSystems", 0);
        ini.UpdateFile();
    }
    TvbkPackProject project;
    project.SetWeatherDataHolder(&weather);
    // The loop above leaves Roma selected, so Frankfurt here can only come from this Load.
    ASSERT_TRUE(project.Load(none, Database()));
    EXPECT_EQ(weather.SelectedFileName(), "DEU/Frankfurt TMYx");
    // Saved over the file that named no location, so both spellings read back below come from this
    // Save.
    ASSERT_TRUE(project.Save(none, {}));
    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(none));
    EXPECT_EQ(ini.ReadString("Weather", "FileNameAlpha3", ""), "DEU/Frankfurt TMYx.dat");
    EXPECT_EQ(ini.ReadString("Weather", "FileName", ""), weather.legacyFileName("DEU/Frankfurt TMYx.dat"));
}

TEST_F(PackProjectTest, DisplayedEmissionFactorsRoundTripInEveryUnitSystem)
{
    const std::vector<std::pair<const char*, void (*)()>> systems = {
        {"European", SetEuropeanUnits}, {"American", SetAmericanUnits}, {"SI", SetSIUnits}};
    for (const auto& [name, set] : systems) {
        SCOPED_TRACE(name);
        set();
        // Made after the units are switched. Each setter converts to the stored kg per J and each
        // getter back, and the pair has to cancel out within rounding in all three systems.
        TvbkPackProject project;
        project.SetDispCO2Release(0.42);
        project.SetDispCO2ReleaseGas(0.2);
        project.SetDispCO2ReleaseOil(0.3);
        project.SetDispCO2ReleaseSolid(0.4);
        EXPECT_NEAR(project.GetDispCO2Release(), 0.42, 1e-12);
        EXPECT_NEAR(project.GetDispCO2ReleaseGas(), 0.2, 1e-12);
        EXPECT_NEAR(project.GetDispCO2ReleaseOil(), 0.3, 1e-12);
        EXPECT_NEAR(project.GetDispCO2ReleaseSolid(), 0.4, 1e-12);
    }
    // European units show kg per kWh: the stored kg per J times 3600000.
    SetEuropeanUnits();
    TvbkPackProject project;
    project.CO2Release = 0.53 / 3600000.0;
    EXPECT_NEAR(project.GetDispCO2Release(), 0.53, 1e-12);
    // SI shows kg per J as stored.
    SetSIUnits();
    // The same project and the same stored number, yet another result: the getter converts by the
    // units in force at the call. The tolerance shrinks with the value, since 1e-12 would be
    // coarse beside 1.47e-7.
    EXPECT_NEAR(project.GetDispCO2Release(), 0.53 / 3600000.0, 1e-18);
}

TEST_F(PackProjectTest, AFailedSaveKeepsTheFileAndLeavesNothingBesideIt)
{
    testsupport::ScopedReadOnlyFolder folder(dir / "ro");
    // Where the folder cannot be set up, the test is skipped and says why; it does not count as
    // failed.
    if (!folder.Mounted())
        GTEST_SKIP() << folder.Why();
    // No systems: the small folder holds the file twice.
    TvbkPackProject project;
    project.ProjectName = "Market hall";
    project.Comments() = TvbkStringList{"line"};
    const std::string file = (folder / "Plant.qvrprj").string();
    ASSERT_TRUE(project.Save(file, {}));
    // Read while the folder can still be written, as the reference for the bytes after the failed
    // save.
    const auto before = testsupport::ReadBytes(file);
    ASSERT_TRUE(folder.MakeReadOnly());
    // With a changed name, a save that got through even in part would give other bytes.
    project.ProjectName = "changed";
    EXPECT_FALSE(project.Save(file, {}));
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(folder.path()))
        entries.push_back(e.path().filename().string());
    // The listing must hold the project file alone: a temporary file left behind by Save would
    // appear as a second entry.
    EXPECT_EQ(entries, std::vector<std::string>{"Plant.qvrprj"});
}

TEST_F(PackProjectTest, UnreadableFilesAreRefusedAndTheProjectStays)
{
    TvbkPackProject good;
    FillProject(good);
    const std::string file = (dir / "Good.qvrprj").string();
    ASSERT_TRUE(good.Save(file, {}));
    const auto bytes = testsupport::ReadBytes(file);

    // A fixed seed, and the sequence of mt19937 is laid down by the C++ standard, so the noise is
    // the same in each run. The cast keeps the low 8 bits of each number.
    std::mt19937 random(7);
    std::vector<unsigned char> noise(4096);
    for (auto& b : noise)
        b = static_cast<unsigned char>(random());
    // The truncated case is the first half of a valid file, so it begins correctly and only its
    // end is missing.
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases = {
        {"truncated", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"empty", {}},
        {"random bytes", noise},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const std::string bad = (dir / "Bad.qvrprj").string();
        testsupport::WriteBytes(bad, content);
        // Each case gets a freshly filled project, so that one case cannot hide damage done by
        // another.
        TvbkPackProject project;
        FillProject(project);
        // The truncated file was made from a project named "Market hall". A load that took over
        // some fields before it gave up could put that name in place of this one.
        project.ProjectName = "kept";
        EXPECT_FALSE(project.Load(bad, Database()));
        EXPECT_EQ(project.ProjectName, "kept");
        EXPECT_EQ(project.Systems().Count(), 2);
        EXPECT_EQ(project.Currency, "CHF");
    }
    TvbkPackProject project;
    // A missing file is reported through the return value as well, not by an exception.
    EXPECT_FALSE(project.Load((dir / "missing.qvrprj").string(), Database()));
}

}  // namespace
