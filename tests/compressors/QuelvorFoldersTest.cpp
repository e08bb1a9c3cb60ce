#include "UvbkQuelvorFolders.h"

#include "CvbkProductVersionHandler.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Platform.VersionResource.h"

#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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
    QuelvorFolders()
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitStandardDimValues();
    }
    void TearDown() override { FinalizeQuelvorFolders(); }

    std::string Install() const { return install.path().string() + "/"; }
    fs::path Shipped(const std::string& relative) const { return install.path() / relative; }
    fs::path AllUsersPackage() const { return shared.path() / "AppData" / "Zav" / "Quelvor"; }

    ScopedXdgHome home;
    TempDir shared;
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
    fs::last_write_time(file, time);
}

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
    EXPECT_EQ(pvh.GetSettingsFile("UserComps.ini"), docs + "UserComps.ini");
    EXPECT_EQ(pvh.GetSettingsFile("TestConds.ini"), docs + "TestConds.ini");
    EXPECT_EQ(pvh.GetSettingsFile("Envelopes.ini"), docs + "Envelopes.ini");
    EXPECT_EQ(GetProjectsFolder(pvh), pvh.ProductDocDir() + "Projects/");
    EXPECT_EQ(GetProfilesFolder(pvh), pvh.ProductDocDir() + "Profiles/");
    EXPECT_TRUE(fs::is_directory(GetProjectsFolder(pvh)));
    // "Install.txt" records them.
    const std::string install = ReadText(pvh.InstallTextFileName());
    for (const char* name : {"Compressors.ini", "UserComps.ini", "TestConds.ini", "Envelopes.ini",
                             "WeatherData.zip", "Projects", "Profiles"})
        EXPECT_NE(install.find(name), std::string::npos) << name;
}

TEST_F(QuelvorFolders, SharedFilesAreCopiedWhenMissingOrStrictlyOlder)
{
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
        for (const char* name : {"Compressors.ini", "WeatherData.zip"}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            const fs::path source = Shipped(std::string("CommonData/") + name);
            const fs::path target = AllUsersPackage() / name;
            fs::remove(source);
            fs::remove(target);
            if (c.installed)
                WriteWithTime(target, "installed", t0);
            if (c.source)
                WriteWithTime(source, "shipped", t0 + c.sourceAge);
            TvbkProductVersionHandler pvh;
            if (std::string(name) == "Compressors.ini")
                RegisterCompressorFiles(pvh, Install());
            else
                RegisterWeatherFile(pvh, Install());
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
    EXPECT_EQ(vbkTextDomainFolder(vbkCurrentTextDomain()), target.string());
}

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
    TTestConditionSet own = sets.GetTestConditionSet(0);
    own.Name = "Own rating";
    sets.Add(own);
    ASSERT_TRUE(SaveTestConditionSets(pvh));
    const fs::path file = home.documents() / "Zav" / "Quelvor" / "TestConds.ini";
    EXPECT_TRUE(fs::exists(file));

    FinalizeQuelvorFolders();  // the next run
    TvbkProductVersionHandler next;
    RegisterCompressorFiles(next, Install());
    TvbkTestConditionSetList& read = GetTestConditionSets(next);
    EXPECT_EQ(read.Count(), standard + 1);
    EXPECT_TRUE(read.ConditionExists("Own rating"));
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
    sets.Add(own);
    EXPECT_FALSE(SaveTestConditionSets(pvh));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadText(file), before);
    fs::remove_all(file + ".part");

    FinalizeQuelvorFolders();
    TvbkProductVersionHandler next;
    EXPECT_TRUE(GetTestConditionSets(next).ConditionExists("Kept"));
    EXPECT_FALSE(GetTestConditionSets(next).ConditionExists("Lost"));
}

}  // namespace
