// The program settings: defaults without an ini file, the round trip of
// every key, the unit-system section, the language key and the logo.
#include "UQuelvorSettings.h"
#include "UQuelvorVersionHandler.h"

#include "ProfileTestSupport.h"
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "UvbkColorValues.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Unit system, standard values and curve palette are process-wide state outside TQuelvorSettings,
// so the fixture puts them back to known values before and after each test. Each test gets its own
// temporary directory and works on one ini path inside it. The tests set settings and globals,
// write or hand-edit the ini, then read it back and check both the settings object and the
// globals.
class QuelvorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStdValues();
        ResetPalette();
    }
    void TearDown() override
    {
        // The same resets run again because a test can leave other values in force: the round
        // trip, for one, ends with SI units, a power cost of 0.33 and changed colours for curves 3
        // and 20.
        SetEuropeanUnits();
        InitStdValues();
        ResetPalette();
    }
    // Curves are numbered from 1. Colour and Used flag are set together, so a curve that a test
    // switched off comes back switched on if that is its default.
    static void ResetPalette()
    {
        for (int i = 1; i <= CurveColorCount; ++i) {
            const TColorSpec def = DefaultCurveColorSpec(i);
            SetCurveColorSpec(i, def.Color, def.Used);
        }
    }
    // Builds the path and creates nothing. The file is absent until a test writes it, which the
    // defaults test relies on.
    std::string Ini() const { return (dir / "Quelvor.ini").string(); }

    testsupport::TempDir dir;
};

TEST_F(QuelvorSettingsTest, NoIniGivesTheDefaults)
{
    TQuelvorSettings s;
    // With no language stored, the callback must not run at all. The counter shows this where an
    // empty LanguageID alone could not.
    int languageCalls = 0;
    ReadStartupSettings(Ini(), s, [&](const std::string&) { ++languageCalls; });
    ReadSettings(Ini(), s, "/docs/Projects/");
    EXPECT_EQ(languageCalls, 0);
    EXPECT_EQ(s.LanguageID, "");
    EXPECT_EQ(s.AllowAutomaticUpdateCheck, 0);
    EXPECT_FALSE(s.ShowLogoInSplash);
    EXPECT_TRUE(s.DefaultCreatedBy.Empty());
    EXPECT_TRUE(s.FCheckQuelvorII);
    EXPECT_TRUE(s.FUseDefFileDir);
    // The third argument of ReadSettings is the fallback for both directories when the ini names
    // none.
    EXPECT_EQ(s.FDefFileDir, "/docs/Projects/");
    EXPECT_EQ(s.FCurrentFileDir, "/docs/Projects/");
    EXPECT_EQ(s.FCommonColor, 16644338);
    EXPECT_TRUE(s.FEqualCoolCap);
    EXPECT_TRUE(s.FEqualHeatCap);
    EXPECT_FALSE(s.FIncludeScheduledOffHours);
    EXPECT_EQ(s.FCalculationThreads, 0);
    EXPECT_EQ(s.DefaultFrequency, 0);
    EXPECT_EQ(s.FDefaultWeatherData, "DEU/Frankfurt TMYx.dat");
    EXPECT_EQ(s.UnitSystem, upEuropean);
    EXPECT_EQ(TemperatureUnitStr(), "°C");
    EXPECT_EQ(PressureUnitStr(), "bar");

    // The array counts from 0 and the curves from 1, so curve 1 is checked against expected[0] =
    // 255. Curve 16 has colour 0 and is still used, so 0 must not be read as "no colour".
    const int expected[16] = {255,     52377,    16711680, 128,      32768,   10040115, 39423,    65280,
                              16737843, 14221529, 6991955,  10053222, 16776960, 10079487, 16764057, 0};
    for (int i = 1; i <= 25; ++i) {
        SCOPED_TRACE(i);
        const TColorSpec spec = GetCurveColorSpec(i);
        if (i <= 16) {
            EXPECT_EQ(spec.Color, expected[i - 1]);
            EXPECT_TRUE(spec.Used);
        } else {
            EXPECT_EQ(spec.Color, 536870911);
            EXPECT_FALSE(spec.Used);
        }
    }
}

TEST_F(QuelvorSettingsTest, WrittenSettingsReadBackKeyByKey)
{
    // Wherever the defaults test pins a value, the one set here differs from it, so a key lost in
    // writing or reading shows up as its default.
    TQuelvorSettings s;
    s.LanguageID = "de";
    s.LogoFileName = "logo.png";
    s.ShowCreatedByInSplash = true;
    s.ShowLogoInSplash = true;
    s.ShowLogoInReports = true;
    s.AllowAutomaticUpdateCheck = 2;
    s.LatestVersionReported = "5.7.0";
    s.LatestChangelogShown = "5.6.5";
    s.DefaultCreatedBy = TvbkStringList{"A. Engineer", "Cold & Co"};
    s.FCheckQuelvorII = false;
    s.FUseDefFileDir = false;
    s.FDefFileDir = "/data/projects";
    s.FCurrentFileDir = "/data/current";
    s.FUseWindowsThemes = true;
    s.FUseCommonColor = true;
    s.FAlwaysExpanded = true;
    s.FCommonColor = 0x00CCEEFF;
    s.FEqualCoolCap = false;
    s.FEqualHeatCap = false;
    s.FIncludeScheduledOffHours = true;
    s.FCalculationThreads = 3;
    s.DefaultFrequency = 1;
    // The preset number and the units in force are separate, so both are set: one goes in through
    // s, the other through the global unit system.
    s.UnitSystem = upSI;
    SetSIUnits();
    // The cost and the colours are not members of s, yet WriteSettings has to store them too.
    // Curve 3 goes from used to unused and curve 20 the other way, so the flag is tested in both
    // directions.
    StdValues().StdPowerCosts = 0.33;
    SetCurveColorSpec(3, 0x00123456, false);
    SetCurveColorSpec(20, 0x00654321, true);
    ASSERT_TRUE(WriteSettings(Ini(), s, "ITA/Roma TMYx.dat"));

    {
        // Looks at the raw keys, so a matching mistake in writer and reader cannot hide. The list
        // is stored as a count plus keys numbered from 1, and curve 1 is written although it still
        // has its default colour.
        TvbkSafeIniFile ini(Ini());
        EXPECT_EQ(ini.ReadInteger("General", "NumDefaultCreatedBy", -1), 2);
        EXPECT_EQ(ini.ReadString("General", "DefaultCreatedBy1", ""), "A. Engineer");
        EXPECT_EQ(ini.ReadString("General", "CurveColors_1", ""), "255");
        EXPECT_EQ(ini.ReadInteger("UnitSystem", "UnitSystemVersion", 0), 1);
    }

    // Without these resets the later checks for Pa, 0.33 and the two colours would pass on values
    // left over from above, even if ReadSettings restored nothing.
    SetEuropeanUnits();
    InitStdValues();
    ResetPalette();
    TQuelvorSettings r;
    std::string language;
    ReadStartupSettings(Ini(), r, [&](const std::string& Id) { language = Id; });
    // The fallback directory differs from both stored ones, so falling back to it would fail the
    // directory checks.
    ReadSettings(Ini(), r, "/unused/");
    EXPECT_EQ(language, "de");
    EXPECT_EQ(r.LanguageID, "de");
    EXPECT_EQ(r.LogoFileName, "logo.png");
    EXPECT_TRUE(r.ShowCreatedByInSplash);
    EXPECT_TRUE(r.ShowLogoInSplash);
    EXPECT_TRUE(r.ShowLogoInReports);
    EXPECT_EQ(r.AllowAutomaticUpdateCheck, 2);
    EXPECT_EQ(r.LatestVersionReported, "5.7.0");
    EXPECT_EQ(r.LatestChangelogShown, "5.6.5");
    EXPECT_EQ(r.DefaultCreatedBy, s.DefaultCreatedBy);
    EXPECT_FALSE(r.FCheckQuelvorII);
    EXPECT_FALSE(r.FUseDefFileDir);
    EXPECT_EQ(r.FDefFileDir, "/data/projects");
    EXPECT_EQ(r.FCurrentFileDir, "/data/current");
    EXPECT_TRUE(r.FUseWindowsThemes);
    EXPECT_TRUE(r.FUseCommonColor);
    EXPECT_TRUE(r.FAlwaysExpanded);
    EXPECT_EQ(r.FCommonColor, 0x00CCEEFF);  // the stored colour stays
    EXPECT_FALSE(r.FEqualCoolCap);
    EXPECT_FALSE(r.FEqualHeatCap);
    EXPECT_TRUE(r.FIncludeScheduledOffHours);
    EXPECT_EQ(r.FCalculationThreads, 3);
    EXPECT_EQ(r.DefaultFrequency, 1);
    EXPECT_EQ(r.FDefaultWeatherData, "ITA/Roma TMYx.dat");
    EXPECT_EQ(r.UnitSystem, upSI);
    EXPECT_EQ(PressureUnitStr(), "Pa");
    EXPECT_DOUBLE_EQ(StdValues().StdPowerCosts, 0.33);
    EXPECT_EQ(GetCurveColorSpec(3).Color, 0x00123456);
    EXPECT_FALSE(GetCurveColorSpec(3).Used);
    EXPECT_EQ(GetCurveColorSpec(20).Color, 0x00654321);
    EXPECT_TRUE(GetCurveColorSpec(20).Used);
}

TEST_F(QuelvorSettingsTest, TheUnitPresetNumberOnlyMarksTheMenu)
{
    // "UnitSystem" 1 with a European section keeps European units.
    {
        // SetUp left European units in force, and those are what the section records. The preset
        // key of the same name lives in "General" and is set to contradict them.
        TvbkSafeIniFile ini(Ini());
        WriteUnitSystem(ini, "UnitSystem");
        ini.WriteInteger("General", "UnitSystem", upAmerican);
        ini.UpdateFile();
    }
    // SI units serve twice: "bar" after the read can come only from the stored section, and SI
    // becomes the previous system, so 273.15 K converts to 0 °C.
    SetSIUnits();
    TQuelvorSettings s;
    ReadSettings(Ini(), s, "");
    EXPECT_EQ(s.UnitSystem, upAmerican);
    EXPECT_EQ(PressureUnitStr(), "bar");
    // The previous units are the ones in force before the read.
    EXPECT_NEAR(TemperatureFromPrevUnit(273.15), 0.0, 1e-9);

    // Below version 1 the section is ignored.
    fs::remove(Ini());
    {
        TvbkSafeIniFile ini(Ini());
        SetAmericanUnits();
        WriteUnitSystem(ini, "UnitSystem");
        // Set after WriteUnitSystem, so that the 0 is the version left in the file.
        ini.WriteInteger("UnitSystem", "UnitSystemVersion", 0);
        ini.UpdateFile();
    }
    // European units are in force before the read and the section holds American ones. "bar"
    // afterwards therefore means that the section was not applied.
    SetEuropeanUnits();
    ReadSettings(Ini(), s, "");
    EXPECT_EQ(PressureUnitStr(), "bar");
}

TEST_F(QuelvorSettingsTest, WriteLanguageSettingWritesAtOnceAndKeepsTheRest)
{
    {
        TvbkSafeIniFile ini(Ini());
        ini.WriteString("General", "LatestChangelogShown", "5.6.5");
        ini.UpdateFile();
    }
    // The language is kept in the section "Global", apart from the "General" keys. The file is
    // opened anew afterwards, so the checks see what reached the disk.
    ASSERT_TRUE(WriteLanguageSetting(Ini(), "fr"));
    TvbkSafeIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Global", "LanguageID", ""), "fr");
    EXPECT_EQ(ini.ReadString("General", "LatestChangelogShown", ""), "5.6.5");
}

TEST_F(QuelvorSettingsTest, OutOfRangeNumbersReadAsDefaults)
{
    {
        // The values are written as text, which allows numbers out of range and words where a
        // number belongs. The logo entry shows that a stored path is cut to its last part.
        TvbkSafeIniFile ini(Ini());
        ini.WriteString("General", "AllowAutomaticUpdateCheck", "300");
        ini.WriteString("General", "DefaultFrequency", "7");
        ini.WriteString("General", "CommonColor", "green");
        ini.WriteString("General", "LogoFileName", "../../etc/passwd");
        ini.WriteString("General", "NumDefaultCreatedBy", "2000000000");
        ini.WriteString("General", "DefaultCreatedBy1", "only line");
        ini.UpdateFile();
    }
    TQuelvorSettings s;
    ReadStartupSettings(Ini(), s);
    ReadSettings(Ini(), s, "");
    EXPECT_EQ(s.AllowAutomaticUpdateCheck, 0);
    EXPECT_EQ(s.DefaultFrequency, 0);
    EXPECT_EQ(s.FCommonColor, 16644338);
    EXPECT_EQ(s.LogoFileName, "passwd");
    // The stored count of two billion must not size the list: at most 10 entries are accepted, and
    // the one line that exists has to survive.
    EXPECT_LE(s.DefaultCreatedBy.Count(), 10);
    ASSERT_GE(s.DefaultCreatedBy.Count(), 1);
    EXPECT_EQ(s.DefaultCreatedBy[0], "only line");
    // A thread count no machine has, or below zero: every core.
    for (const char* threads : {"-3", "5000", "many"}) {
        {
            TvbkSafeIniFile ini(Ini());
            ini.WriteString("General", "CalculationThreads", threads);
            ini.UpdateFile();
        }
        TQuelvorSettings t;
        // The default is 0 as well, so the field starts at 7 to prove that ReadSettings itself
        // assigns the 0.
        t.FCalculationThreads = 7;
        ReadSettings(Ini(), t, "");
        EXPECT_EQ(t.FCalculationThreads, 0) << threads;
    }
}

TEST_F(QuelvorSettingsTest, SetLogoStoresThePictureInsideTheFolder)
{
    testsupport::ProfileFolders folders;
    TvbkProductVersionHandler& pvh = *folders.Handler;
    const fs::path folder = pvh.ProductAppDataDir();
    const fs::path source = dir / "Company logo.png";
    testsupport::WriteText(source, "picture-1");

    // One call of SetLogo with the state before and after. The rows share one folder and run in
    // order: the second and third need the "Company logo.png" that the first one stores.
    struct TCase {
        const char* Name;
        std::string Stored;    // "LogoFileName" before
        fs::path Chosen;
        bool Result;
        std::string StoredAfter;
        std::string Content;   // of the stored logo after
    };
    const fs::path outside = dir / "x";
    testsupport::WriteText(outside, "outside");
    testsupport::WriteText(folder / "old.png", "old");
    // In the second row source and target are the same file, so removing the old logo before or
    // after the copy would lose the picture.
    const std::vector<TCase> cases = {
        {"a new logo replaces the old one", "old.png", source, true, "Company logo.png", "picture-1"},
        {"choosing the stored file keeps it", "Company logo.png", folder / "Company logo.png", true,
         "Company logo.png", "picture-1"},
        {"a missing picture changes nothing", "Company logo.png", dir / "missing.png", false, "Company logo.png",
         "picture-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetLogo changes the name it is given, so it works on a copy. On failure the name has to
        // stay as it was.
        std::string logo = c.Stored;
        EXPECT_EQ(SetLogo(pvh, logo, c.Chosen.string()), c.Result);
        EXPECT_EQ(logo, c.StoredAfter);
        EXPECT_EQ(testsupport::ReadText(GetLogoFileName(pvh, logo)), c.Content);
    }
    // Replacing a logo also deletes the former file, so no unused pictures collect in the folder.
    EXPECT_FALSE(fs::exists(folder / "old.png"));

    // A pipe, a link to /dev/zero, a folder or a file above the picture
    // bound is never copied: the stored logo stays.
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "logo", ".png")) {
        SCOPED_TRACE(input.Kind);
        std::string logo = "Company logo.png";
        // Name and content are both checked after each refusal, since a copy that broke off could
        // damage the picture while leaving the name intact.
        EXPECT_FALSE(SetLogo(pvh, logo, input.Path.string()));
        EXPECT_EQ(logo, "Company logo.png");
        EXPECT_EQ(testsupport::ReadText(GetLogoFileName(pvh, logo)), "picture-1");
    }

    // A stored "../x" stays inside the folder: neither read nor deleted.
    std::string hostile = "../x";
    // The directory part of the stored name is dropped, so "../x" resolves to "x" in the folder.
    EXPECT_EQ(GetLogoFileName(pvh, hostile), (folder / "x").string());
    EXPECT_TRUE(SetLogo(pvh, hostile, source.string()));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(testsupport::ReadText(outside), "outside");
    EXPECT_EQ(hostile, "Company logo.png");
}

}  // namespace
