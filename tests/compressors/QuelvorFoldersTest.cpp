/*
 * Tests how the running program sets up its folders and files and how it loads the compressor
 * database in the background. The registering functions fill a TvbkProductVersionHandler and bring
 * shipped files from the install tree to their places; later calls ask that handler for paths. The
 * test condition sets and the manufacturer list are global objects that FinalizeQuelvorFolders
 * drops, so a test calls it to stand for a new run. The load tests follow a loader thread whose
 * reports reach the callbacks only when the test's dispatcher runs them on the main thread.
 */
#include "UvbkQuelvorFolders.h"

#include "CvbkProductVersionHandler.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Platform.VersionResource.h"

#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ReadText;
using testsupport::ScopedEnv;
using testsupport::ScopedXdgHome;
using testsupport::TempDir;

namespace {

// A running program with its folders in temporary places and an install
// tree of its own.
class QuelvorFolders : public ::testing::Test {
protected:
    // The version resource and the standard values are set before a test body creates its handler
    // or starts a load. Loaded records take their default efficiencies from these standard values.
    QuelvorFolders()
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitStandardDimValues();
    }
    // Runs before the members are destroyed. A loader thread has therefore ended while the
    // temporary folders, and in the derived fixture the dispatcher and handler, still exist.
    void TearDown() override { FinalizeQuelvorFolders(); }

    std::string Install() const { return install.path().string() + "/"; }
    fs::path Shipped(const std::string& relative) const { return install.path() / relative; }
    fs::path AllUsersPackage() const { return shared.path() / "AppData" / "Zav" / "Quelvor"; }

    ScopedXdgHome home;
    TempDir shared;
    // Reads shared.path() while the members are being built, so it must stay declared after
    // shared.
    ScopedEnv allUsers{"QUELVOR_ALL_USERS_DIR", shared.path().string()};
    TempDir install;
};

// Writes a file, creating its folders.
void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    testsupport::WriteText(file, text);
}

void WriteWithTime(const fs::path& file, const std::string& text, fs::file_time_type time)
{
    WriteText(file, text);
    // The time is set after the writing, because writing the file would change it again.
    fs::last_write_time(file, time);
}

// Shipped data goes to the folder for all users, while the files that hold the user's own entries
// go to the user's documents. Mixing the two would let one user's entries show up for everyone.
TEST_F(QuelvorFolders, RegisteredFilesAndFoldersLieInTheirKindsOfFolder)
{
    TvbkProductVersionHandler pvh;
    RegisterProjectFolders(pvh);
    RegisterCompressorFiles(pvh, Install());
    RegisterWeatherFile(pvh, Install());
    const std::string docs = (home.documents() / "Zav" / "Quelvor").string() + "/";
    const std::string shared = AllUsersPackage().string() + "/";
    EXPECT_EQ(pvh.GetSettingsFile("Compressors.ini"), shared + "Compressors.ini");
    EXPECT_EQ(GetWeatherDataFile(pvh), shared + "WeatherData.zip");
    EXPECT_EQ(GetWeatherDecodingFile(pvh), shared + "WeatherDecoding.ini");
    EXPECT_EQ(pvh.GetSettingsFile("UserComps.ini"), docs + "UserComps.ini");
    EXPECT_EQ(pvh.GetSettingsFile("TestConds.ini"), docs + "TestConds.ini");
    EXPECT_EQ(pvh.GetSettingsFile("Envelopes.ini"), docs + "Envelopes.ini");
    EXPECT_EQ(GetProjectsFolder(pvh), pvh.ProductDocDir() + "Projects/");
    EXPECT_EQ(GetProfilesFolder(pvh), pvh.ProductDocDir() + "Profiles/");
    // Registering also creates the projects folder; it does not just record its path.
    EXPECT_TRUE(fs::is_directory(GetProjectsFolder(pvh)));
    // "Install.txt" records them.
    const std::string install = ReadText(pvh.InstallTextFileName());
    for (const char* name : {"Compressors.ini", "UserComps.ini", "TestConds.ini", "Envelopes.ini",
                             "WeatherData.zip", "WeatherDecoding.ini", "Projects", "Profiles"})
        EXPECT_NE(install.find(name), std::string::npos) << name;
}

TEST_F(QuelvorFolders, SharedFilesAreCopiedWhenMissingOrStrictlyOlder)
{
    // The base lies ten hours back, so that copies an hour older or newer than it are still in the
    // past.
    const auto t0 = fs::file_time_type::clock::now() - 10h;
    struct Case {
        const char* what;
        bool source, installed;
        std::chrono::hours sourceAge;  // against the installed copy
        const char* expected;          // content afterwards, "" for no file
    } cases[] = {
        {"missing copy", true, false, 0h, "shipped"},
        {"equal times", true, true, 0h, "installed"},
        {"newer source", true, true, 1h, "shipped"},
        {"older source", true, true, -1h, "installed"},
        {"missing source", false, false, 0h, ""},
        {"missing source, copy kept", false, true, 0h, "installed"},
    };
    for (const auto& c : cases) {
        for (const char* name : {"Compressors.ini", "WeatherData.zip", "WeatherDecoding.ini"}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            const fs::path source = Shipped(std::string("CommonData/") + name);
            const fs::path target = AllUsersPackage() / name;
            // The files of the round before have to go first. Otherwise a target left from it
            // would stand in for the "missing copy" case.
            fs::remove(source);
            fs::remove(target);
            if (c.installed)
                WriteWithTime(target, "installed", t0);
            if (c.source)
                WriteWithTime(source, "shipped", t0 + c.sourceAge);
            // A new handler for each round, so that registrations of an earlier round have no part
            // in the result.
            TvbkProductVersionHandler pvh;
            if (std::string(name) == "Compressors.ini")
                RegisterCompressorFiles(pvh, Install());
            else
                RegisterWeatherFile(pvh, Install());
            // With neither a source nor a copy, registering raises no error and creates no file.
            if (*c.expected == 0) {
                EXPECT_FALSE(fs::exists(target));
                continue;
            }
            ASSERT_TRUE(fs::exists(target));
            EXPECT_EQ(ReadText(target), c.expected);
            // A copy carries the source's time, so the next start copies nothing.
            if (std::string(c.expected) == "shipped") {
                EXPECT_EQ(fs::last_write_time(target), fs::last_write_time(source));
            }
        }
    }
}

TEST_F(QuelvorFolders, ANewerMasterCopyKeepsTheReplacedDatabaseAsBakAndSaysSo)
{
    const auto t0 = fs::file_time_type::clock::now() - 10h;
    const fs::path target = AllUsersPackage() / "Compressors.ini";
    WriteWithTime(target, "the user's changes", t0);
    // One hour newer than the user's file, so the shipped one replaces it. The old content has to
    // survive in the .bak file, since the user's changes exist nowhere else.
    WriteWithTime(Shipped("CommonData/Compressors.ini"), "shipped", t0 + 1h);
    TvbkProductVersionHandler pvh;
    RegisterCompressorFiles(pvh, Install());
    EXPECT_EQ(ReadText(target), "shipped");
    EXPECT_EQ(ReadText(target.string() + ".bak"), "the user's changes");
    // Taking the message also clears it, so the same replacement is not announced twice.
    const std::string message = TakeCompressorProvisionMessage();
    EXPECT_NE(message.find(target.string() + ".bak"), std::string::npos) << message;
    EXPECT_EQ(TakeCompressorProvisionMessage(), "") << "handed out once";
    EXPECT_EQ(MasterCompressorInstallCopy(), Install() + "CommonData/Compressors.ini");
    // The same times again: nothing replaced, nothing said.
    RegisterCompressorFiles(pvh, Install());
    EXPECT_EQ(TakeCompressorProvisionMessage(), "");
}

TEST_F(QuelvorFolders, ADamagedFileIsSetAsideWholeUnderANameOfItsOwn)
{
    const fs::path file = shared.path() / "UserComps.ini";
    WriteText(file, "damaged one");
    const std::string first = SetDamagedFileAside(file.string());
    EXPECT_EQ(first.rfind(file.string() + ".damaged-", 0), 0u) << first;
    EXPECT_EQ(ReadText(first), "damaged one");
    EXPECT_FALSE(fs::exists(file));
    WriteText(file, "damaged two");
    // The name of the first copy is taken, so "-2" is added to it. Without that the second damaged
    // file would overwrite the first.
    const std::string second = SetDamagedFileAside(file.string());
    EXPECT_EQ(second, first + "-2");
    EXPECT_EQ(ReadText(first), "damaged one");
    EXPECT_EQ(ReadText(second), "damaged two");
    // The call before moved the file away, so there is nothing left to set aside, and this is
    // reported by an exception and not by an empty name.
    EXPECT_THROW(SetDamagedFileAside(file.string()), EInOutError);
    WriteText(file, "");
    // An empty file gets a message of its own, apart from the one for content that cannot be read
    // as a database.
    EXPECT_EQ(DatabaseFileProblem(file.string()), "the file is empty");
    WriteText(file, "x");
    EXPECT_EQ(DatabaseFileProblem(file.string()), "the file is damaged or is no compressor database");
}

TEST_F(QuelvorFolders, TheProgramIniIsProvidedOnceAndNeverOverwritten)
{
    WriteText(Shipped("UserData/Quelvor.ini"), "[Global]\nLanguage=de\n");
    TvbkProductVersionHandler pvh;
    ProvideUserIni(pvh, Install());
    EXPECT_TRUE(pvh.IniInPackageDir());
    const fs::path ini = pvh.IniFileName();
    EXPECT_EQ(ini, home.config() / "Zav" / "Quelvor" / "Quelvor.ini");
    ASSERT_TRUE(fs::exists(ini));
    EXPECT_EQ(ReadText(ini), "[Global]\nLanguage=de\n");

    // From here the existing file decides alone. The shipped one is dated an hour ahead and would
    // win under the rule for shared files, but the user's language choice must stay.
    WriteText(ini, "[Global]\nLanguage=fr\n");
    WriteWithTime(Shipped("UserData/Quelvor.ini"), "[Global]\nLanguage=it\n",
                  fs::file_time_type::clock::now() + 1h);
    TvbkProductVersionHandler again;
    ProvideUserIni(again, Install());
    EXPECT_EQ(ReadText(ini), "[Global]\nLanguage=fr\n");
}

TEST_F(QuelvorFolders, CataloguesKeepTheirSubfoldersAndTheTextDomainIsBoundToThem)
{
    const std::string source = Install() + "Locale/";
    WriteText(Shipped("Locale/de/LC_MESSAGES/default.mo"), "de catalogue");
    // The upper-case extension is deliberate: catalogues are recognised whatever the case of
    // ".mo", and the name is copied as it stands. The ".po" file beside them stays behind.
    WriteText(Shipped("Locale/fr/LC_MESSAGES/default.MO"), "fr catalogue");
    WriteText(Shipped("Locale/de/LC_MESSAGES/default.po"), "not a catalogue");
    // A subfolder chain that repeats the source folder's own path: only the
    // leading source folder is taken off.
    const std::string nested = "x" + source + "nl.mo";
    WriteText(fs::path(source + nested), "nested catalogue");

    TvbkProductVersionHandler pvh;
    InstallLocale(pvh, Install());
    const fs::path target = AllUsersPackage() / "Locale";
    EXPECT_EQ(ReadText(target / "de/LC_MESSAGES/default.mo"), "de catalogue");
    EXPECT_EQ(ReadText(target / "fr/LC_MESSAGES/default.MO"), "fr catalogue");
    EXPECT_FALSE(fs::exists(target / "de/LC_MESSAGES/default.po"));
    EXPECT_EQ(ReadText(fs::path(target.string() + "/" + nested)), "nested catalogue");
    EXPECT_FALSE(fs::exists(target / "xnl.mo"));
    // The text domain is bound to the folder without a trailing slash.
    EXPECT_EQ(vbkTextDomainFolder(vbkCurrentTextDomain()), target.string());
}

// If everyone can write to the catalogue folder, or to one above or below it, others could
// exchange the catalogues. The text domain is then bound to the Locale folder of the install tree.
// In two of the cases the files are still copied; with a writable package folder not even that
// happens.
TEST_F(QuelvorFolders, AllUsersCatalogueFoldersThatOthersCanWriteAreNotUsed)
{
    WriteText(Shipped("Locale/de/LC_MESSAGES/default.mo"), "de catalogue");
    const fs::path target = AllUsersPackage() / "Locale";
    struct Case {
        const char* what;
        fs::path folder;  // made writable by everyone
        bool copied;
    } cases[] = {
        {"the catalogue folder", target, true},
        {"a language folder below it", target / "de", true},
        {"the package folder above it", AllUsersPackage(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the folders of the case before, with their permissions and copies. The folder
        // under test is then created before InstallLocale runs, so that it finds the wide
        // permissions already in place.
        fs::remove_all(shared.path() / "AppData");
        fs::create_directories(c.folder);
        fs::permissions(c.folder, fs::perms::all);
        TvbkProductVersionHandler pvh;
        InstallLocale(pvh, Install());
        EXPECT_EQ(fs::exists(target / "de/LC_MESSAGES/default.mo"), c.copied);
        EXPECT_EQ(vbkTextDomainFolder(vbkCurrentTextDomain()), Install() + "Locale");
        fs::permissions(c.folder, fs::perms::owner_all);
    }
    // Sound folders are used again.
    fs::remove_all(shared.path() / "AppData");
    TvbkProductVersionHandler pvh;
    InstallLocale(pvh, Install());
    EXPECT_EQ(vbkTextDomainFolder(vbkCurrentTextDomain()), target.string());
}

TEST_F(QuelvorFolders, TestConditionSetsSavedAreReadBackByAFreshRead)
{
    TvbkProductVersionHandler pvh;
    RegisterCompressorFiles(pvh, Install());
    TvbkTestConditionSetList& sets = GetTestConditionSets(pvh);
    const int standard = sets.Count();
    // A copy of a standard set under a new name, so that the count grows by exactly one.
    TTestConditionSet own = sets.GetTestConditionSet(0);
    own.Name = "Own rating";
    sets.Add(own);
    ASSERT_TRUE(SaveTestConditionSets(pvh));
    const fs::path file = home.documents() / "Zav" / "Quelvor" / "TestConds.ini";
    EXPECT_TRUE(fs::exists(file));

    // Drops the list held in memory. Without this call the next request would return the same
    // object, and the test would pass without reading the file.
    FinalizeQuelvorFolders();  // the next run
    TvbkProductVersionHandler next;
    RegisterCompressorFiles(next, Install());
    TvbkTestConditionSetList& read = GetTestConditionSets(next);
    EXPECT_EQ(read.Count(), standard + 1);
    EXPECT_TRUE(read.ConditionExists("Own rating"));
    // Repeated calls return the same object, so references to it stay usable between calls.
    EXPECT_EQ(&GetTestConditionSets(next), &read);
}

TEST_F(QuelvorFolders, TestConditionSetsOfTheOldPlaceAreReadWhenTheRegisteredFileIsMissing)
{
    {
        TvbkProductVersionHandler pvh;
        TvbkTestConditionSetList list;
        TTestConditionSet own = list.GetTestConditionSet(0);
        own.Name = "Old place";
        list.Add(own);
        // Saved straight through the list to the package folder, past the registered place, so
        // that only the older place has a file.
        ASSERT_TRUE(list.SaveToFile(pvh.PackageAppDataDir() + "TestConds.ini"));
    }
    TvbkProductVersionHandler pvh;
    RegisterCompressorFiles(pvh, Install());
    EXPECT_TRUE(GetTestConditionSets(pvh).ConditionExists("Old place"));
    // Saved to the registered file, which wins from then on.
    GetTestConditionSets(pvh).Delete(GetTestConditionSets(pvh).IndexOf("Old place"));
    ASSERT_TRUE(SaveTestConditionSets(pvh));
    FinalizeQuelvorFolders();
    TvbkProductVersionHandler next;
    EXPECT_FALSE(GetTestConditionSets(next).ConditionExists("Old place"));
}

TEST_F(QuelvorFolders, AFailedSaveOfTestConditionSetsKeepsThePreviousFile)
{
    TvbkProductVersionHandler pvh;
    RegisterCompressorFiles(pvh, Install());
    TvbkTestConditionSetList& sets = GetTestConditionSets(pvh);
    TTestConditionSet own = sets.GetTestConditionSet(0);
    own.Name = "Kept";
    sets.Add(own);
    ASSERT_TRUE(SaveTestConditionSets(pvh));
    const std::string file = pvh.GetSettingsFile("TestConds.ini");
    const std::string before = ReadText(file);

    // The new content cannot be written beside the file.
    fs::create_directories(file + ".part/blocked");
    own.Name = "Lost";
    // The set is added to the list in memory and stays there after the failed save. Only the file
    // has to keep its earlier content.
    sets.Add(own);
    EXPECT_FALSE(SaveTestConditionSets(pvh));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadText(file), before);
    fs::remove_all(file + ".part");

    FinalizeQuelvorFolders();
    TvbkProductVersionHandler next;
    // Reads the file through the program's own path as well: the previous content is still a
    // usable file, not merely the same bytes.
    EXPECT_TRUE(GetTestConditionSets(next).ConditionExists("Kept"));
    EXPECT_FALSE(GetTestConditionSets(next).ConditionExists("Lost"));
}


// ---------------------------------------------------------------------------
// Background loading

struct TCompressorRow {
    std::string Name;
    std::string RNumber;
    bool UserComp;
};
struct TManufacturerRows {
    std::string Name;
    std::vector<TCompressorRow> Compressors;
};

// A database file in the layout the program reads. The records hold only
// their identity, so every other key (the simple-model efficiencies among
// them) takes its default.
void WriteDatabase(const std::string& file, const std::vector<TManufacturerRows>& manufacturers)
{
    fs::create_directories(fs::path(file).parent_path());
    TvbkBinaryIniFile ini(file, true);
    // The counts written here and in each manufacturer's section say how many numbered sections
    // follow. With Man_0, Man_0_0 and so on, a file has one section plus one per manufacturer and
    // one per compressor, and the expected progress totals rest on that number.
    ini.WriteInteger("Manufacturers", "NumManufac", static_cast<std::int32_t>(manufacturers.size()));
    for (size_t i = 0; i < manufacturers.size(); ++i) {
        const std::string section = "Man_" + std::to_string(i);
        ini.WriteString(section, "Manufacturer", manufacturers[i].Name);
        ini.WriteInteger(section, "NCompressor", static_cast<std::int32_t>(manufacturers[i].Compressors.size()));
        for (size_t j = 0; j < manufacturers[i].Compressors.size(); ++j) {
            const TCompressorRow& c = manufacturers[i].Compressors[j];
            const std::string s = section + "_" + std::to_string(j);
            ini.WriteString(s, "Name", c.Name);
            ini.WriteString(s, "Manufacturer", manufacturers[i].Name);
            ini.WriteString(s, "Refrigerant", c.RNumber);
            ini.WriteBool(s, "UserComp", c.UserComp);
        }
    }
    ini.UpdateFile();
}

// 1 + 2 + 3 sections; 3 compressors.
const std::vector<TManufacturerRows> MasterRows = {
    {"Acme", {{"AX 10", "R404A", false}, {"AX 20", "R404A", false}}},
    {"Borel", {{"B 7", "R134a", false}}},
};
// 1 + 1 + 2 sections; one new compressor and one that the master has.
const std::vector<TManufacturerRows> UserRows = {
    {"ACME", {{"AX 30", "R744", true}, {"AX 10", "R404A", false}}},
};

// What the caller of a load sees, in order, and on which thread.
class LoadLog {
public:
    TInitShowProgressEvent Stage()
    {
        return [this](const void* sender, std::int32_t total) { Add("stage " + std::to_string(total), sender); };
    }
    TOnShowProgressEvent Step()
    {
        return [this](const void* sender, std::int32_t count) { Add("step " + std::to_string(count), sender); };
    }
    TOnReportCompletedEvent Complete()
    {
        return [this](const void* sender, bool completed) {
            Add(completed ? "complete true" : "complete false", sender);
            ++completions;
        };
    }
    int Stages() const
    {
        int n = 0;
        for (const auto& e : entries)
            n += e.rfind("stage ", 0) == 0;
        return n;
    }
    std::vector<std::string> entries;
    // Counted and not just flagged, so that a completion reported twice is noticed.
    int completions = 0;
    bool offMainThread = false;
    bool senderSeen = false;

private:
    void Add(std::string entry, const void* sender)
    {
        // Collected with |=, so that one report on the wrong thread or with a sender stays visible
        // after later correct ones.
        offMainThread |= std::this_thread::get_id() != mainThread;
        senderSeen |= sender != nullptr;
        entries.push_back(std::move(entry));
    }
    // Taken when the log is created, so the log has to be created on the thread that runs the
    // dispatcher.
    std::thread::id mainThread = std::this_thread::get_id();
};

// The install tree is empty here, so registering only settles the paths and copies nothing. Each
// test writes its databases to Master() and User() before it starts the load, or leaves one out on
// purpose.
class VardelLoad : public QuelvorFolders {
protected:
    VardelLoad() { RegisterCompressorFiles(pvh, Install()); }
    std::string Master() { return pvh.GetSettingsFile("Compressors.ini"); }
    std::string User() { return pvh.GetSettingsFile("UserComps.ini"); }
    void Start(LoadLog& log) { LoadVardel(pvh, log.Stage(), log.Step(), log.Complete()); }
    bool RunToCompletion(LoadLog& log)
    {
        // Runs the calls posted by the loader on this thread until a completion arrives, whether
        // it reports success or failure.
        return dispatcher.RunUntil([&] { return log.completions > 0; });
    }
    static int CompressorCount(const TvbkManufacturerList& list)
    {
        int n = 0;
        for (int i = 0; i < list.Count(); ++i)
            n += list.GetCompressors(i)->Count();
        return n;
    }

    testsupport::TestMainThreadDispatcher dispatcher;
    TvbkProductVersionHandler pvh;
};

std::vector<std::string> Steps(const std::vector<int>& counts)
{
    std::vector<std::string> s;
    for (int c : counts)
        s.push_back("step " + std::to_string(c));
    return s;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(VardelLoad, WithoutTheUserFileTheMasterLoadsInTwoStagesOnTheMainThread)
{
    WriteDatabase(Master(), MasterRows);
    LoadLog log;
    Start(log);
    // The loader waits for the main thread at its first report, and the dispatcher has not run
    // yet. The list is therefore certain to be empty at this point and not just likely to be.
    TvbkManufacturerList& placeholder = GetManufacturerList(pvh);
    EXPECT_EQ(placeholder.Count(), 0);
    ASSERT_TRUE(RunToCompletion(log));
    // The first stage counts sections: 1 + 2 manufacturers + 3 compressors = 6. The second has one
    // step per compressor, but the step carries the index of the manufacturer: 0 and 0 for the two
    // of Acme, 1 for the one of Borel.
    EXPECT_EQ(log.entries, Join({{"stage 6"}, Steps({1, 2, 3, 4, 5, 6}), {"stage 3"}, Steps({0, 0, 1}),
                                 {"complete true"}}));
    EXPECT_FALSE(log.offMainThread);
    EXPECT_FALSE(log.senderSeen);
    TvbkManufacturerList& loaded = GetManufacturerList(pvh);
    // The finished load fills the existing object and does not replace it, so a reference taken
    // before or during the load stays valid.
    EXPECT_EQ(&loaded, &placeholder);  // the one global object, now filled
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded[0], "Acme");
    EXPECT_EQ(CompressorCount(loaded), 3);
    // Read on the loader thread, the records got the starting thread's
    // defaults for the efficiencies they do not store.
    const TvbkCompressorPolynomial* record = loaded.FindCompPolyID("Acme", "AX 20, R404A, 50Hz", false);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->EtaIsSimple(), 0.6);
    EXPECT_DOUBLE_EQ(record->EtaVolSimple(), 0.85);
    EXPECT_EQ(log.completions, 1);
}

TEST_F(VardelLoad, TheUserFileIsAddedAfterTheMaster)
{
    WriteDatabase(Master(), MasterRows);
    WriteDatabase(User(), UserRows);
    LoadLog log;
    Start(log);
    ASSERT_TRUE(RunToCompletion(log));
    // The user file goes through the same two stages: 1 + 1 + 2 = 4 sections, then 2 compressors,
    // both under manufacturer index 0. A single completion ends both files.
    EXPECT_EQ(log.entries, Join({{"stage 6"}, Steps({1, 2, 3, 4, 5, 6}), {"stage 3"}, Steps({0, 0, 1}),
                                 {"stage 4"}, Steps({1, 2, 3, 4}), {"stage 2"}, Steps({0, 0}),
                                 {"complete true"}}));
    TvbkManufacturerList& list = GetManufacturerList(pvh);
    ASSERT_EQ(list.Count(), 2);  // "ACME" joined "Acme"
    // Three from the master and two from the user file make four, because "AX 10" with R404A is
    // already there and is not added again.
    EXPECT_EQ(CompressorCount(list), 4);
    // The lookup ignores the case of the manufacturer and blanks in the name: "AX30" finds the
    // record written as "AX 30".
    const TvbkCompressorPolynomial* user = list.FindCompPolyID("acme", "AX30, R744, 50Hz", false);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->UserComp());
    // The refrigerants of both files are merged into one sorted list without repeats.
    EXPECT_EQ(list.RefrigList().Lines(), (std::vector<std::string>{"R134a", "R404A", "R744"}));
}

TEST_F(VardelLoad, WithoutTheMasterTheLoadFailsAndTheUserFileIsNotRead)
{
    WriteDatabase(User(), UserRows);
    LoadLog log;
    Start(log);
    TvbkManufacturerList& placeholder = GetManufacturerList(pvh);
    ASSERT_TRUE(RunToCompletion(log));
    // Not even a stage is reported, since the master is tried first and its failure ends the load.
    // The readable user file makes no difference.
    EXPECT_EQ(log.entries, std::vector<std::string>{"complete false"});
    EXPECT_EQ(&GetManufacturerList(pvh), &placeholder);
    EXPECT_EQ(placeholder.Count(), 0);
}

TEST_F(VardelLoad, ADamagedUserFileIsPassedOver)
{
    WriteDatabase(Master(), MasterRows);
    // The length is given explicitly: two control bytes and seven letters. Content like this
    // cannot be read as a database.
    WriteText(User(), std::string("\x01\x02garbage", 9));
    LoadLog log;
    Start(log);
    ASSERT_TRUE(RunToCompletion(log));
    // Only the master is needed for success, so the load completes with true and keeps the three
    // compressors already read.
    EXPECT_EQ(log.entries.back(), "complete true");
    EXPECT_EQ(CompressorCount(GetManufacturerList(pvh)), 3);
}

TEST_F(VardelLoad, ASecondStartDuringOrAfterALoadStartsNothing)
{
    WriteDatabase(Master(), MasterRows);
    LoadLog log, during, after;
    Start(log);
    TvbkManufacturerList* global = &GetManufacturerList(pvh);
    // The callbacks of a second start are dropped, not queued or joined to the running load, so
    // its caller gets no completion. The same holds for callbacks passed to GetManufacturerList.
    Start(during);
    EXPECT_EQ(&GetManufacturerList(pvh, during.Stage(), during.Step(), during.Complete()), global);
    ASSERT_TRUE(RunToCompletion(log));
    Start(after);
    EXPECT_EQ(&GetManufacturerList(pvh), global);
    CloseVardelLoader();  // the thread has ended: nothing is left to run
    // Anything the later start had posted would run now and show up in its log.
    dispatcher.RunPending();
    EXPECT_EQ(log.completions, 1);
    EXPECT_TRUE(during.entries.empty());
    EXPECT_TRUE(after.entries.empty());
    EXPECT_EQ(CompressorCount(*global), 3);
}

TEST_F(VardelLoad, ACallbackThatRaisesEndsTheLoadAtTheNextReport)
{
    struct Case {
        const char* what;
        std::function<void()> raise;
    } cases[] = {
        {"platform exception", [] { throw Exception("splash gone"); }},
        {"other exception", [] { throw std::runtime_error("splash gone"); }},
    };
    WriteDatabase(Master(), MasterRows);
    WriteDatabase(User(), UserRows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A load that has run blocks further ones, so without this call the second case would
        // start nothing and wait in vain for its completion.
        FinalizeQuelvorFolders();  // a fresh run
        LoadLog log;
        int stages = 0;
        // The stage of the master's compressors fails.
        auto stage = [&](const void* sender, std::int32_t total) {
            log.Stage()(sender, total);
            // The second stage belongs to the master's compressors, after its six sections were
            // read. The report is logged before the exception, so "stage 3" appears in the
            // expected entries and no step follows it.
            if (++stages == 2)
                c.raise();
        };
        LoadVardel(pvh, stage, log.Step(), log.Complete());
        TvbkManufacturerList& global = GetManufacturerList(pvh);
        ASSERT_TRUE(RunToCompletion(log));
        EXPECT_EQ(log.entries, Join({{"stage 6"}, Steps({1, 2, 3, 4, 5, 6}), {"stage 3", "complete false"}}));
        EXPECT_EQ(&GetManufacturerList(pvh), &global);
        // What had been read before the exception is thrown away; the global list gets either a
        // complete master or nothing.
        EXPECT_EQ(global.Count(), 0);
    }
}

TEST_F(VardelLoad, AFailingStepWhileAContainerReadsFailsThatFile)
{
    WriteDatabase(Master(), MasterRows);
    WriteDatabase(User(), UserRows);
    LoadLog log;
    int steps = 0;
    // The first step of the user file's container fails: the master stays.
    auto step = [&](const void* sender, std::int32_t count) {
        log.Step()(sender, count);
        // The master uses nine steps, six for sections and three for compressors, so the tenth is
        // the first one of the user file. The master is already complete by then, and the load
        // still ends with true.
        if (++steps == 10)
            throw Exception("progress bar gone");
    };
    LoadVardel(pvh, log.Stage(), step, log.Complete());
    ASSERT_TRUE(RunToCompletion(log));
    EXPECT_EQ(log.entries, Join({{"stage 6"}, Steps({1, 2, 3, 4, 5, 6}), {"stage 3"}, Steps({0, 0, 1}),
                                 {"stage 4", "step 1", "complete true"}}));
    EXPECT_EQ(CompressorCount(GetManufacturerList(pvh)), 3);
}

TEST_F(VardelLoad, ClosingDuringTheLoadReturnsAndReportsNothingMore)
{
    WriteDatabase(Master(), MasterRows);
    LoadLog log;
    Start(log);
    TvbkManufacturerList& global = GetManufacturerList(pvh);
    // Makes sure the loader has really posted a report and is blocked on it. Otherwise the test
    // could close the loader before it reached that point and miss the critical case.
    ASSERT_TRUE(dispatcher.WaitForPosted(1));  // the loader waits for the main loop
    // Closing has to release the waiting loader. If it only waited for the thread to end, both
    // threads would wait for each other, because nobody runs the dispatcher any more.
    CloseVardelLoader();                       // the main loop will not turn again
    // The report posted before the closing may still be in the queue. Running it now must not
    // reach the callbacks.
    dispatcher.RunPending();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(global.Count(), 0);
    EXPECT_EQ(&GetManufacturerList(pvh), &global);
}

// The loader waits until the callback has returned, so a close that waited for the loader from
// inside that callback would never return. It may only ask the thread to stop; the waiting is left
// to a later call outside the callback.
TEST_F(VardelLoad, ClosingFromInsideACallbackDoesNotWaitForItself)
{
    WriteDatabase(Master(), MasterRows);
    LoadLog log;
    bool closed = false;
    auto stage = [&](const void* sender, std::int32_t total) {
        log.Stage()(sender, total);
        CloseVardelLoader();
        closed = true;
    };
    LoadVardel(pvh, stage, log.Step(), log.Complete());
    ASSERT_TRUE(dispatcher.RunUntil([&] { return closed; }));
    FinalizeQuelvorFolders();  // waits for the thread, which ended after the callback
    dispatcher.RunPending();
    EXPECT_EQ(log.entries, std::vector<std::string>{"stage 6"});
}

TEST_F(VardelLoad, WithoutCallbacksOnlyTheCompletionIsHandedOver)
{
    WriteDatabase(Master(), MasterRows);
    bool completed = false;
    LoadVardel(pvh, {}, {}, [&](const void*, bool c) { completed = c; });
    ASSERT_TRUE(dispatcher.RunUntil([&] { return completed; }));
    // Without progress callbacks nothing is sent to the main thread for stages or steps, so the
    // only call posted during the whole load is the completion.
    EXPECT_EQ(dispatcher.Posted(), 1);
    EXPECT_EQ(CompressorCount(GetManufacturerList(pvh)), 3);
}

}  // namespace
