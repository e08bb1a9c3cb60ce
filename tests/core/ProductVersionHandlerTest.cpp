/*
 * Checks how version resources are read and how the handler turns the running program's resource
 * and the environment into names, folders and the install file. Resources are registered by path
 * in memory, so the paths need not exist; a handler test registers its resource for the running
 * executable before it creates the handler. The Folders fixture points the folder roots at
 * temporary places. With CreateDirs on, a handler creates the folders it is asked for and
 * remembers them, so tests that need a fresh look-up switch it off or use a new handler.
 */
#include "CvbkProductVersionHandler.h"
#include "CvbkVersionInfo.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Platform.VersionResource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::ScopedXdgHome;
using testsupport::TempDir;

namespace {

std::string Slash(const fs::path& p)
{
    return p.string() + "/";
}

// Changes just the FileVersion text and leaves the numeric part of the resource as it is. A reader
// that took its numbers from the fixed part would therefore fail the tests that use this.
TVersionResourceData ResourceWith(const std::string& fileVersion)
{
    TVersionResourceData d = vbkProgramVersionResource("Quelvor");
    for (auto& e : d.Strings)
        if (e.Name == "FileVersion")
            e.Value = fileVersion;
    return d;
}

// The running test program gets the resource for the duration of a test.
class RunningProgram {
public:
    explicit RunningProgram(const TVersionResourceData& d) { vbkRegisterVersionResource(vbkRunningExecutable(), d); }
    ~RunningProgram() { vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor")); }
};

TEST(VersionInfo, ReadsTheGeneratedResource)
{
    const std::string file = "/nonexistent/Quelvor";
    vbkRegisterVersionResource(file, vbkProgramVersionResource("Quelvor"));
    TvbkVersionInfo info(file);
    ASSERT_TRUE(info.HasVerInfo());
    EXPECT_EQ(info.TranslationCount(), 1);
    // A translation is written as eight hexadecimal digits, language first and then code page, and
    // serves as the key for GetString. An index outside the list gives an empty text instead of
    // raising.
    EXPECT_EQ(info.GetTranslation(0), "040904B0");
    EXPECT_EQ(info.GetTranslation(-1), "");
    EXPECT_EQ(info.GetTranslation(1), "");
    EXPECT_EQ(info.GetString("040904B0", "companyname"), "Zav");
    EXPECT_EQ(info.GetString("040904B0", "Package"), "Quelvor");  // stored as "package"
    EXPECT_EQ(info.GetString("040904B0", "NoSuchEntry"), "");
    // The signature that Windows defines for VS_FIXEDFILEINFO; it tells a filled structure from a
    // zeroed one.
    EXPECT_EQ(info.FixedFileInfo().dwSignature, 0xFEEF04BDu);
    // The high word holds the first version number and the low word the second, so 5.6 is 5 *
    // 65536 + 6 = 327686.
    EXPECT_EQ(info.FixedFileInfo().dwFileVersionMS, (5u << 16) | 6u);
    int a, b, c, d;
    info.GetVerNumbers(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{5, 6, 5, 0}));
}

TEST(VersionInfo, VersionNumbersOfShortAndOddTexts)
{
    struct Case {
        const char* text;
        // Pieces are taken by position: one that is missing or not a number counts as 0 without
        // shifting the rest, so "5.x.7" gives 5, 0, 7, 0. A fifth piece is dropped.
        std::vector<int> numbers;
    } cases[] = {
        {"5.6", {5, 6, 0, 0}}, {"5.6.5.0", {5, 6, 5, 0}}, {"", {0, 0, 0, 0}},
        {"5.x.7", {5, 0, 7, 0}}, {"1.2.3.4.5", {1, 2, 3, 4}}, {"10..3", {10, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        const std::string file = std::string("/nonexistent/v-") + c.text;
        vbkRegisterVersionResource(file, ResourceWith(c.text));
        TvbkVersionInfo info(file);
        // The outputs start at -1, so a number that GetVerNumbers fails to set cannot pass for a
        // 0.
        int a = -1, b = -1, x = -1, d = -1;
        info.GetVerNumbers(a, b, x, d);
        EXPECT_EQ((std::vector<int>{a, b, x, d}), c.numbers) << c.text;
    }
}

TEST(VersionInfo, MissingResourceAndMissingFixedPart)
{
    TvbkVersionInfo none("/nonexistent/never-registered");
    EXPECT_FALSE(none.HasVerInfo());
    EXPECT_EQ(none.TranslationCount(), 0);
    EXPECT_EQ(none.GetString("040904B0", "CompanyName"), "");
    EXPECT_EQ(none.FixedFileInfo().dwSignature, 0u);
    TvbkStringList lines{"old"};
    none.FillInStrings(lines);
    // The old line is gone: FillInStrings clears the list even if there is nothing to put in.
    EXPECT_EQ(lines.Count(), 0);

    TVersionResourceData d = vbkProgramVersionResource("Vardel");
    // The resource still has its strings, so a missing fixed part must give a zeroed structure and
    // leave the text look-ups working.
    d.HasFixedFileInfo = false;
    d.Translations.push_back({0x0407, 0x04E4});
    d.Strings.push_back({"040704E4", "CompanyName", "Zav GmbH"});
    vbkRegisterVersionResource("/nonexistent/two-translations", d);
    TvbkVersionInfo two("/nonexistent/two-translations");
    EXPECT_EQ(two.FixedFileInfo().dwSignature, 0u);
    EXPECT_EQ(two.GetString(two.GetTranslation(0), "ProductName"), "Vardel");
    EXPECT_EQ(two.GetTranslation(1), "040704E4");
    two.FillInStrings(lines);
    // Each translation contributes 12 lines, so the second one starts at index 12 and its
    // CompanyName is at 13. It has no other entry, yet the remaining names still get a line with
    // empty text, up to SpecialBuild at 23.
    ASSERT_EQ(lines.Count(), 24);
    EXPECT_EQ(lines[0], "  Comments = \"Compressor database editor\"");
    EXPECT_EQ(lines[1], "  CompanyName = \"Zav\"");
    EXPECT_EQ(lines[13], "  CompanyName = \"Zav GmbH\"");
    EXPECT_EQ(lines[23], "  SpecialBuild = \"\"");
}

TEST(ProductVersion, CompareVersions)
{
    struct Case {
        const char *v1, *v2;
        int expected;
    } cases[] = {
        {"5.6", "5.6.0.0", 0},     {"5.10", "5.9", 1},         {"5.9", "5.10", -1},
        {" 5 . 6 ", "5.6", 0},     {"5.6.5.1", "5.6.5.0", 1},  {"5.6.5.0.9", "5.6.5.0.1", 0},
        {"", "0.0.0.0", 0},        {"5.a", "5.0", 0},          {"4.99.99.99", "5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.v1, c.v2), c.expected) << c.v1 << " vs " << c.v2;
}

// The year rule on the stored notice: a single year gains " - <year>"
// before the first comma; a range, a notice without a comma, or the rule
// switched off leave it as stored.
TEST(ProductVersion, CopyrightYearRule)
{
    struct Case {
        const char* stored;
        bool add;
        const char* expected;
    } cases[] = {
        {"Copyright 2006, Zav", true, "Copyright 2006 - 2026, Zav"},
        {"Copyright 2006, Zav, all rights", true, "Copyright 2006 - 2026, Zav, all rights"},
        {"Copyright 2006-2020, Zav", true, "Copyright 2006-2020, Zav"},
        {"Copyright 2006 Zav", true, "Copyright 2006 Zav"},
        {"Copyright 2006, Zav", false, "Copyright 2006, Zav"},
    };
    // The year is passed in, so these cases do not depend on the clock.
    for (const auto& c : cases)
        EXPECT_EQ(TvbkProductVersionInfo::CopyrightWithYear(c.stored, c.add, 2026), c.expected);
}

TEST(ProductVersion, IdentityFromTheRunningProgram)
{
    RunningProgram program(vbkProgramVersionResource("Quelvor"));
    TvbkProductVersionHandler h;
    // Version leaves out the fourth number, which BuildVersion keeps.
    EXPECT_EQ(h.Version(), "5.6.5");
    EXPECT_EQ(h.BuildVersion(), "5.6.5.0");
    EXPECT_EQ(h.CompanyName(), "Zav");
    EXPECT_EQ(h.ProductName(), "Quelvor");
    EXPECT_EQ(h.Package(), "Quelvor");
    EXPECT_EQ(h.PackageStr(), "Quelvor");
    EXPECT_EQ(h.ApplicationTitle(), "Zav Quelvor");
    EXPECT_EQ(h.HelpExt(), "pdf");
    EXPECT_EQ(h.IniExt(), "ini");
    EXPECT_TRUE(h.CreateDirs());
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The expected year is the local one, as the notice shows it; the year in UTC can differ
    // around New Year.
    localtime_r(&now, &tm);
    EXPECT_EQ(h.Copyright(), "Copyright © 2006 - " + std::to_string(tm.tm_year + 1900) + ", Zav");
    // The notice was already read above, so the changed text also shows that the handler does not
    // hold on to its first answer.
    h.SetAddCurrentYearToCopyRight(false);
    EXPECT_EQ(h.Copyright(), "Copyright © 2006, Zav");
    EXPECT_EQ(h.HelpFileName(), h.PathToExeFile() + "Quelvor.pdf");
    EXPECT_EQ(h.PathToExeFile(), Slash(vbkRunningExecutable().parent_path()));
}

// Members are created in the order written and destroyed in reverse. Each TempDir must stay ahead
// of the ScopedEnv that uses its path: the path has to exist when the variable is set, and the
// variable is released before the folder goes.
class Folders : public ::testing::Test {
protected:
    RunningProgram program{vbkProgramVersionResource("Quelvor")};
    ScopedXdgHome home;
    TempDir shared;
    ScopedEnv allUsers{"QUELVOR_ALL_USERS_DIR", shared.path().string()};
    TempDir programs;
    ScopedEnv pf{"QUELVOR_PROGRAM_FILES_DIR", programs.path().string()};
};

TEST_F(Folders, LevelsAndSidesAreRememberedApart)
{
    TvbkProductVersionHandler h;
    EXPECT_EQ(h.AppDataDir(), Slash(home.config()));
    EXPECT_EQ(h.CompanyAppDataDir(), Slash(home.config() / "Zav"));
    EXPECT_EQ(h.PackageAppDataDir(), Slash(home.config() / "Zav" / "Quelvor"));
    EXPECT_EQ(h.ProductAppDataDir(), Slash(home.config() / "Zav" / "Quelvor"));
    EXPECT_EQ(h.LocalAppDataDir(), Slash(home.data()));
    EXPECT_EQ(h.ProductDocDir(), Slash(home.documents() / "Zav" / "Quelvor"));
    // The getter itself made this folder; the test did not create it.
    EXPECT_TRUE(fs::is_directory(home.documents() / "Zav" / "Quelvor"));
    EXPECT_EQ(h.AllUserProductAppDataDir(), Slash(shared.path() / "AppData" / "Zav" / "Quelvor"));
    EXPECT_EQ(h.AllUserDocDir(), Slash(shared.path() / "Documents"));
    EXPECT_TRUE(fs::is_directory(shared.path() / "AppData" / "Zav" / "Quelvor"));
    // The all-users getter leaves the handler on the current-user side.
    EXPECT_EQ(h.ProductAppDataDir(), Slash(home.config() / "Zav" / "Quelvor"));
    EXPECT_EQ(h.ProductPFDir(), Slash(programs.path() / "Zav" / "Quelvor"));
    EXPECT_EQ(h.IniFileName(), (home.config() / "Zav" / "Quelvor" / "Quelvor.ini").string());
    h.SetIniExt("cfg");
    EXPECT_EQ(h.IniFileName(), (home.config() / "Zav" / "Quelvor" / "Quelvor.cfg").string());

    // Remembered: a later change of the environment does not move them.
    ScopedEnv moved("XDG_CONFIG_HOME", (home.home() / "elsewhere").string());
    EXPECT_EQ(h.AppDataDir(), Slash(home.config()));
}

TEST_F(Folders, WithoutCreatingNothingIsCreatedOrRemembered)
{
    TvbkProductVersionHandler h;
    h.SetCreateDirs(false);
    EXPECT_EQ(h.ProductDocDir(), Slash(home.documents() / "Zav" / "Quelvor"));
    EXPECT_FALSE(fs::exists(home.documents()));
    EXPECT_EQ(h.AllUserPackageAppDataDir(), Slash(shared.path() / "AppData" / "Zav" / "Quelvor"));
    EXPECT_FALSE(fs::exists(shared.path() / "AppData"));
    // Here DocDir follows the changed variable, because a path that was found without creating it
    // is not remembered.
    ScopedEnv moved("XDG_DOCUMENTS_DIR", (home.home() / "Docs2").string());
    EXPECT_EQ(h.DocDir(), Slash(home.home() / "Docs2"));

    // The existence tests keep the caller's setting.
    EXPECT_FALSE(h.IniFileExits());
    EXPECT_FALSE(h.CreateDirs());
    h.SetCreateDirs(true);
    EXPECT_FALSE(h.InstallTextFileExits());
    EXPECT_TRUE(h.CreateDirs());
    EXPECT_FALSE(fs::exists(home.config() / "Zav"));
    testsupport::WriteText(h.IniFileName(), "[Global]\r\n");
    EXPECT_TRUE(h.IniFileExits());
}

TEST_F(Folders, MissingProgramFilesFolderFallsBackToAWritableExeFolderOrTemp)
{
    ScopedEnv gone("QUELVOR_PROGRAM_FILES_DIR", (programs.path() / "missing").string());
    TvbkProductVersionHandler h;
    h.SetCreateDirs(false);
    const std::string pf = h.PFDir();
    EXPECT_FALSE(fs::exists(programs.path() / "missing"));
    // Which of the two it is depends on whether the folder of the test program is writable on this
    // machine, so both are accepted.
    EXPECT_TRUE(pf == h.PathToExeFile() || pf == Slash(fs::temp_directory_path())) << pf;
    // With folder creation the platform creates the missing root.
    TvbkProductVersionHandler h2;
    EXPECT_EQ(h2.PFDir(), Slash(programs.path() / "missing"));
    EXPECT_TRUE(fs::is_directory(programs.path() / "missing"));
}

TEST_F(Folders, SettingsFoldersAndFiles)
{
    TvbkProductVersionHandler h;
    // Names are compared without regard to case, so "projects" below is the same entry and the
    // documents folder stays. Registering resolves nothing yet; the path is built by
    // GetSettingsFolder.
    h.AddSettingsFolder(pdkProductDocDir, "Projects");
    h.AddSettingsFolder(pdkAllUserPackageAppDataDir, "projects");  // ignored: first kind stays
    h.AddSettingsFolder(pdkAllUserPackageAppDataDir, "Data\\Weather");
    h.AddSettingsFile(pdkPackageAppDataDir, "UserComps.ini");
    h.AddSettingsFile(pdkExeDir, "CommonData\\Compressors.ini");
    EXPECT_EQ(h.GetSettingsFolder("PROJECTS"), Slash(home.documents() / "Zav" / "Quelvor" / "Projects"));
    EXPECT_TRUE(fs::is_directory(home.documents() / "Zav" / "Quelvor" / "Projects"));
    // The backslash in a registered name separates folders on this platform too, so Weather
    // becomes a folder inside Data and not part of a file name.
    EXPECT_EQ(h.GetSettingsFolder("Data\\Weather"),
              Slash(shared.path() / "AppData" / "Zav" / "Quelvor" / "Data" / "Weather"));
    EXPECT_EQ(h.GetSettingsFile("UserComps.ini"), (home.config() / "Zav" / "Quelvor" / "UserComps.ini").string());
    // For a file just the path is given; the file is left for its writer to create.
    EXPECT_FALSE(fs::exists(home.config() / "Zav" / "Quelvor" / "UserComps.ini"));
    EXPECT_EQ(h.GetSettingsFile("CommonData\\Compressors.ini"), h.PathToExeFile() + "CommonData/Compressors.ini");
    EXPECT_THROW(h.GetSettingsFolder("Unknown"), std::out_of_range);
    // The Weather look-up above went to the all-users side, so this checks that the handler has
    // switched back.
    EXPECT_EQ(h.ProductAppDataDir(), Slash(home.config() / "Zav" / "Quelvor"));  // current side again
}

TEST_F(Folders, InstallFileRecordsSectionsAndKeysInOrder)
{
    TvbkProductVersionHandler h;
    // Puts the INI file in the package folder, so IniFileName does not ask for the product folder.
    // That is why the list of keys below has no ProductAppDataDir entry.
    h.SetIniInPackageDir(true);
    h.AddSettingsFolder(pdkProductDocDir, "Projects");
    h.AddSettingsFile(pdkPackageAppDataDir, "UserComps.ini");
    (void)h.AllUserAppDataDir();
    (void)h.GetSettingsFolder("Projects");
    // Folders are recorded if they were asked for earlier. The all-users entry comes from the call
    // two lines up, and the three documents entries from resolving Projects.
    h.SaveToInstall();
    EXPECT_TRUE(h.CreateDirs());
    const fs::path file = home.config() / "Zav" / "Quelvor" / "QuelvorInstall.txt";
    EXPECT_EQ(h.InstallTextFileName(), file.string());
    ASSERT_TRUE(fs::exists(file));

    TvbkTextIniFile ini(file.string(), TIniWriteMode::InMemory);
    TvbkStringList sections, keys;
    ini.ReadSections(sections);
    // The section names do not follow the kind of folder here: Projects lies in the documents
    // folder but is listed under _AppDataDirEx, while the registered file in the application data
    // folder is under _DocDirEx.
    EXPECT_EQ(sections.Lines(), (std::vector<std::string>{"Quelvor", "Quelvor_AppDataDirEx", "Quelvor_DocDirEx"}));
    ini.ReadSection("Quelvor", keys);
    const std::vector<std::string> head = {"Copyright", "ApplicationTitle", "CompanyName", "ProductName",
                                           "ProductFileName", "Comments", "Package", "BuildVersion",
                                           "HelpExt", "IniExt", "PackageStr", "IniFileName",
                                           "InstallTextFileName", "HelpFileName", "AppDataDir_AllUser",
                                           "AppDataDir_CurUser", "CompanyAppDataDir_CurUser",
                                           "PackageAppDataDir_CurUser", "DocDir_CurUser",
                                           "CompanyDocDir_CurUser", "ProductDocDir_CurUser"};
    EXPECT_EQ(keys.Lines(), head);
    // The stored notice has no current year, although the handler adds one by default; a year
    // written here would become outdated.
    EXPECT_EQ(ini.ReadString("Quelvor", "Copyright", ""), "Copyright © 2006, Zav");
    EXPECT_EQ(ini.ReadString("Quelvor", "IniFileName", ""), (file.parent_path() / "Quelvor.ini").string());
    EXPECT_EQ(ini.ReadString("Quelvor_AppDataDirEx", "Projects", ""),
              Slash(home.documents() / "Zav" / "Quelvor" / "Projects"));
    EXPECT_EQ(ini.ReadString("Quelvor_DocDirEx", "UserComps.ini", ""), (file.parent_path() / "UserComps.ini").string());

    // The other program writes its own sections into the same file.
    {
        // Vardel belongs to the same package, so its handler resolves to the same install file.
        // When the block ends, Quelvor is registered again.
        RunningProgram vardel(vbkProgramVersionResource("Vardel"));
        TvbkProductVersionHandler v;
        v.SaveToInstall();
    }
    TvbkTextIniFile both(file.string(), TIniWriteMode::InMemory);
    both.ReadSections(sections);
    // Vardel registered nothing, so it has no sections of registered names.
    EXPECT_EQ(sections.Lines(),
              (std::vector<std::string>{"Quelvor", "Quelvor_AppDataDirEx", "Quelvor_DocDirEx", "Vardel"}));
    EXPECT_EQ(both.ReadString("Quelvor", "ProductName", ""), "Quelvor");
}

TEST_F(Folders, WithoutPackageEntryThePackageIsCommon)
{
    TVersionResourceData d = vbkProgramVersionResource("Quelvor");
    // The entry is stored in lower case, and this comparison is exact.
    std::erase_if(d.Strings, [](const auto& e) { return e.Name == "package"; });
    // Hides the fixture's member of the same name and replaces its registration. It is destroyed
    // first, so the fixture finds Quelvor registered again.
    RunningProgram program(d);
    TvbkProductVersionHandler h;
    EXPECT_EQ(h.Package(), "");
    EXPECT_EQ(h.PackageStr(), "Common");
    EXPECT_EQ(h.PackageAppDataDir(), Slash(home.config() / "Zav" / "Common"));
    // The file name begins with the company here, while the folder uses the substitute "Common".
    EXPECT_EQ(h.InstallTextFileName(), (home.config() / "Zav" / "Common" / "ZavInstall.txt").string());
}

TEST_F(Folders, TwoThreadsNeverSeeTheOtherSide)
{
    TvbkProductVersionHandler h;
    // Each all-users call moves the handler to the other side for a moment. If paths were
    // remembered, just the first calls would do so and the loops would hardly test anything.
    h.SetCreateDirs(false);  // nothing remembered: every call switches the mode again
    const std::string cur = Slash(home.config() / "Zav" / "Quelvor");
    const std::string all = Slash(shared.path() / "AppData" / "Zav" / "Quelvor");
    // Both threads count into this, so it is atomic; it is compared after the join, when neither
    // loop is running any more.
    std::atomic<int> wrong{0};
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i)
            if (h.AllUserProductAppDataDir() != all)
                ++wrong;
    });
    for (int i = 0; i < 2000; ++i)
        if (h.ProductAppDataDir() != cur)
            ++wrong;
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

TEST(VersionInfo, TheRightsNoticeSaysCopyrightOnceAndTheMakersAddressesAreRead)
{
    // The word is added unless the text already begins with it in some mix of cases. "Copy" is
    // just a part of the word and so gets the full prefix.
    EXPECT_EQ(TvbkProductVersionInfo::CopyrightCaption("Copyright © 2006 - 2026, Zav"),
              "Copyright © 2006 - 2026, Zav");
    EXPECT_EQ(TvbkProductVersionInfo::CopyrightCaption("COPYRIGHT 2006, Zav"), "COPYRIGHT 2006, Zav");
    EXPECT_EQ(TvbkProductVersionInfo::CopyrightCaption("© 2006, Zav"), "Copyright © 2006, Zav");
    EXPECT_EQ(TvbkProductVersionInfo::CopyrightCaption("Copy"), "Copyright Copy");
    EXPECT_EQ(TvbkProductVersionInfo::CopyrightCaption(""), "Copyright ");
    TVersionResourceData d = vbkProgramVersionResource("Quelvor");
    // This overwrites entries the resource already has and adds none.
    for (auto& e : d.Strings) {
        if (e.Name == "SupportEMail")
            e.Value = "help@example.org";
        if (e.Name == "WebSite")
            e.Value = "https://www.example.org/";
    }
    {
        RunningProgram program(d);
        // Built inside the block because it reads the resource of the running program, which goes
        // back to the default when program is destroyed.
        const TvbkProductVersionInfo info;
        EXPECT_EQ(info.SupportEMail(), "help@example.org");
        EXPECT_EQ(info.WebSite(), "https://www.example.org/");
        // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
        // with". The search from index 1 below then finds a repeated word.
        EXPECT_EQ(info.CopyrightNotice().rfind("Copyright ", 0), 0u);
        EXPECT_EQ(info.CopyrightNotice().find("Copyright", 1), std::string::npos);
    }
}
