/*
 * Moves the program's settings between an ini file, a TQuelvorSettings and state held outside that
 * struct: the standard values, the curve palette and the units. The overloads that take a file
 * name open the ini through OpenIni and hand it to the overloads that do the key work. Start-up
 * settings and window settings are read by separate calls, but WriteSettings writes both groups at
 * once. Both reads therefore have to come before a write, or defaults replace what the user had
 * stored. Reads check some numbers and replace unusable ones, whereas writes store the fields as
 * they stand.
 */
#include "UQuelvorSettings.h"

#include "CvbkWeatherDataHolder.h"
#include "UvbkColorValues.h"
#include "Zav.Base.IniKeyForms.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.PackSystem.ReferenceCapacity.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <exception>
#include <filesystem>
#include <memory>

namespace {

const char* const kGlobal = "Global";
const char* const kGeneral = "General";
// Names the section of the unit ids; the "UnitSystem" key in "General" is a separate entry that
// holds the preset number.
const char* const kUnitSystemSection = "UnitSystem";

// The ini of IniFileName, or an empty one when the file cannot be read.
std::unique_ptr<TvbkSafeIniFile> OpenIni(const std::string& IniFileName)
{
    // A failed open is absorbed here, so readers run on an ini without entries and get the default
    // passed with each key. Writers notice the fallback by its empty FileName.
    try {
        return std::make_unique<TvbkSafeIniFile>(IniFileName);
    } catch (const std::exception&) {
        return std::make_unique<TvbkSafeIniFile>(std::string());
    }
}

// The name part of a stored file name, so that a stored name never leads
// out of its folder.
std::string FileNamePart(const std::string& Name)
{
    std::string name = Name;
    // Both separators count, whichever comes last: "a/b\logo.png" gives "logo.png", and "logos/"
    // gives an empty name.
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    // These two contain no separator, so the cut above leaves them whole, yet they name a folder
    // and not a file.
    if (name == "." || name == "..")
        return std::string();
    return name;
}

}  // namespace

void ReadStartupSettings(const TvbkSafeIniFile& Ini, TQuelvorSettings& Settings)
{
    Settings.LanguageID = Ini.ReadString(kGlobal, "LanguageID", "");
    Settings.LogoFileName = FileNamePart(Ini.ReadString(kGeneral, "LogoFileName", ""));
    Settings.ShowCreatedByInSplash = Ini.ReadBool(kGeneral, "ShowCreatedByInSplash", false);
    Settings.ShowLogoInSplash = Ini.ReadBool(kGeneral, "ShowLogoInSplash", false);
    Settings.ShowLogoInReports = Ini.ReadBool(kGeneral, "ShowLogoInReports", false);
    // The range is tested on the full integer before narrowing; a stored 257 cast straight to
    // eight bits would turn into 1, a valid choice the user never made.
    const std::int32_t check = Ini.ReadInteger(kGeneral, "AllowAutomaticUpdateCheck", 0);
    Settings.AllowAutomaticUpdateCheck = (check >= 0 && check <= 2) ? static_cast<std::uint8_t>(check) : 0;
    Settings.LatestVersionReported = Ini.ReadString(kGeneral, "LatestVersionReported", "");
    Settings.LatestChangelogShown = Ini.ReadString(kGeneral, "LatestChangelogShown", "");
    // Emptied first, so that lines from an earlier read into the same Settings cannot remain.
    Settings.DefaultCreatedBy.Clear();
    vbkIniReadStringListKeys(Ini, kGeneral, "DefaultCreatedBy", Settings.DefaultCreatedBy);
}

void ReadStartupSettings(const std::string& IniFileName, TQuelvorSettings& Settings,
                         const TUseLanguageProc& UseLanguage)
{
    const auto ini = OpenIni(IniFileName);
    ReadStartupSettings(*ini, Settings);
    // Calling an empty std::function throws, hence the second test; the default argument of
    // UseLanguage is such an empty one.
    if (!Settings.LanguageID.empty() && UseLanguage)
        UseLanguage(Settings.LanguageID);
}

void ReadSettings(const TvbkSafeIniFile& Ini, TQuelvorSettings& Settings, const std::string& ProjectsFolder)
{
    Settings.FCheckQuelvorII = Ini.ReadBool(kGeneral, "CheckQuelvorII", true);
    Settings.FUseDefFileDir = Ini.ReadBool(kGeneral, "UseDefFileDir", true);
    Settings.FDefFileDir = Ini.ReadString(kGeneral, "DefFileDir", "");
    Settings.FCurrentFileDir = Ini.ReadString(kGeneral, "CurrentFileDir", "");
    Settings.FUseWindowsThemes = Ini.ReadBool(kGeneral, "UseWindowsThemes", false);
    Settings.FUseCommonColor = Ini.ReadBool(kGeneral, "UseCommonColor", false);
    Settings.FAlwaysExpanded = Ini.ReadBool(kGeneral, "AlwaysExpanded", false);
    // The stored colour is used (the choice of the Preferences command
    // survives a restart).
    Settings.FCommonColor = Ini.ReadInteger(kGeneral, "CommonColor", DefaultCommonColor);
    const TvbkEqualLoadSettings equal = ReadEqualLoadSettings(Ini);
    Settings.FEqualCoolCap = equal.EqualCoolCap;
    Settings.FEqualHeatCap = equal.EqualHeatCap;
    Settings.FIncludeScheduledOffHours = Ini.ReadBool(kGeneral, "IncludeScheduledOffHours", false);
    // A count the program cannot use (negative, or beyond any machine)
    // means every core.
    const std::int32_t threads = Ini.ReadInteger(kGeneral, "CalculationThreads", 0);
    // Out-of-range counts are not clamped to the nearest limit: 1024 stays 1024, but 1025 and -1
    // both become 0.
    Settings.FCalculationThreads = (threads >= 0 && threads <= MaxCalculationThreads) ? threads : 0;
    const std::int32_t frequency = Ini.ReadInteger(kGeneral, "DefaultFrequency", 0);
    Settings.DefaultFrequency = (frequency == 1) ? 1 : 0;
    // Needed only for its name conversion, which the built-in default passes through as well.
    const TvbkWeatherDataHolder names;
    Settings.FDefaultWeatherData =
        names.modernFileName(Ini.ReadString(kGeneral, "DefaultWeatherData", DefaultWeatherDataFile));

    // This has to precede the copy below, or an empty default folder would also empty the current
    // one. The stored "CurrentFileDir" survives only when "UseDefFileDir" is off.
    if (Settings.FDefFileDir.empty())
        Settings.FDefFileDir = ProjectsFolder;
    if (Settings.FUseDefFileDir)
        Settings.FCurrentFileDir = Settings.FDefFileDir;

    LoadStdValues(Ini);

    // Curve numbers start at 1, giving keys such as "CurveColors_1" and "CurveColorsSel_1". Colour
    // and used flag fall back separately, so a missing flag does not discard a stored colour.
    for (int i = 1; i <= CurveColorCount; ++i) {
        const TColorSpec def = DefaultCurveColorSpec(i);
        const TColor color = Ini.ReadInteger(kGeneral, "CurveColors_" + std::to_string(i), def.Color);
        const bool used = Ini.ReadBool(kGeneral, "CurveColorsSel_" + std::to_string(i), def.Used);
        SetCurveColorSpec(i, color, used);
    }

    // Must run before ReadUnitSystem replaces the current units, otherwise the previous ones would
    // be lost.
    SavePreviousUnits();
    ReadUnitSystem(Ini, kUnitSystemSection);
    Settings.UnitSystem = Ini.ReadInteger(kGeneral, "UnitSystem", upEuropean);
}

void ReadSettings(const std::string& IniFileName, TQuelvorSettings& Settings, const std::string& ProjectsFolder)
{
    const auto ini = OpenIni(IniFileName);
    ReadSettings(*ini, Settings, ProjectsFolder);
}

void WriteSettings(TvbkSafeIniFile& Ini, const TQuelvorSettings& Settings, const std::string& SelectedWeather)
{
    Ini.WriteString(kGlobal, "LanguageID", Settings.LanguageID);
    Ini.WriteString(kGeneral, "LogoFileName", Settings.LogoFileName);
    Ini.WriteBool(kGeneral, "ShowCreatedByInSplash", Settings.ShowCreatedByInSplash);
    Ini.WriteBool(kGeneral, "ShowLogoInSplash", Settings.ShowLogoInSplash);
    Ini.WriteBool(kGeneral, "ShowLogoInReports", Settings.ShowLogoInReports);
    vbkIniWriteStringListKeys(Ini, kGeneral, "DefaultCreatedBy", Settings.DefaultCreatedBy);
    Ini.WriteInteger(kGeneral, "AllowAutomaticUpdateCheck", Settings.AllowAutomaticUpdateCheck);
    Ini.WriteString(kGeneral, "LatestVersionReported", Settings.LatestVersionReported);
    Ini.WriteString(kGeneral, "LatestChangelogShown", Settings.LatestChangelogShown);
    Ini.WriteBool(kGeneral, "CheckQuelvorII", Settings.FCheckQuelvorII);
    Ini.WriteBool(kGeneral, "UseDefFileDir", Settings.FUseDefFileDir);
    Ini.WriteString(kGeneral, "DefFileDir", Settings.FDefFileDir);
    Ini.WriteString(kGeneral, "CurrentFileDir", Settings.FCurrentFileDir);
    Ini.WriteBool(kGeneral, "UseWindowsThemes", Settings.FUseWindowsThemes);
    Ini.WriteBool(kGeneral, "UseCommonColor", Settings.FUseCommonColor);
    Ini.WriteBool(kGeneral, "AlwaysExpanded", Settings.FAlwaysExpanded);
    Ini.WriteInteger(kGeneral, "CommonColor", Settings.FCommonColor);
    WriteEqualLoadSettings(Ini, {Settings.FEqualCoolCap, Settings.FEqualHeatCap});
    Ini.WriteBool(kGeneral, "IncludeScheduledOffHours", Settings.FIncludeScheduledOffHours);
    Ini.WriteInteger(kGeneral, "CalculationThreads", Settings.FCalculationThreads);
    Ini.WriteInteger(kGeneral, "DefaultFrequency", Settings.DefaultFrequency);
    // Comes from the parameter; Settings.FDefaultWeatherData is not written and keeps the value
    // read at start.
    Ini.WriteString(kGeneral, "DefaultWeatherData", SelectedWeather);
    SaveStdValues(Ini);
    // The palette is taken from the live curve colours, not from Settings, so changes made while
    // the program ran are saved.
    for (int i = 1; i <= CurveColorCount; ++i) {
        const TColorSpec spec = GetCurveColorSpec(i);
        Ini.WriteInteger(kGeneral, "CurveColors_" + std::to_string(i), spec.Color);
        Ini.WriteBool(kGeneral, "CurveColorsSel_" + std::to_string(i), spec.Used);
    }
    WriteUnitSystem(Ini, kUnitSystemSection);
    Ini.WriteInteger(kGeneral, "UnitSystem", Settings.UnitSystem);
}

bool WriteSettings(const std::string& IniFileName, const TQuelvorSettings& Settings,
                   const std::string& SelectedWeather)
{
    const auto ini = OpenIni(IniFileName);
    bool ok = true;
    try {
        WriteSettings(*ini, Settings, SelectedWeather);
    } catch (const std::exception&) {
        ok = false;
    }
    // Without a file name there is nothing to save to, so this returns before UpdateFile.
    if (ini->FileName().empty())
        return false;
    try {
        ini->UpdateFile();
    } catch (const std::exception&) {
        return false;
    }
    // Still false if a setting failed above, although the file was then saved with the entries
    // made up to that point.
    return ok;
}

bool WriteLanguageSetting(const std::string& IniFileName, const std::string& LanguageID)
{
    const auto ini = OpenIni(IniFileName);
    if (ini->FileName().empty())
        return false;
    // Changes this one key in a freshly opened ini, so no TQuelvorSettings is needed and settings
    // changed in memory are not saved along with it.
    ini->WriteString(kGlobal, "LanguageID", LanguageID);
    try {
        ini->UpdateFile();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
