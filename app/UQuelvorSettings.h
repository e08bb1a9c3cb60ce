// The per-user settings of Quelvor in the program's ini file (a text ini
// through TvbkSafeIniFile): the start-up settings read before the main
// window exists, the window settings, and the sections written by their
// own code into the same file (the standard dimensioning values
// "StdValues", the unit ids "UnitSystem" and the curve palette).
//
// Settings are read at start and written once when the main window ends;
// the language key is also written at once by the Language command.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.StringList.h"

#include <cstdint>
#include <functional>
#include <string>

class TvbkSafeIniFile;

// The reference year of a new project when the ini names none.
inline constexpr const char* DefaultWeatherDataFile = "DEU/Frankfurt TMYx.dat";
// The common colour of the system frames (0x00FDF8F2).
inline constexpr TColor DefaultCommonColor = 16644338;

// The most threads the setting "CalculationThreads" may name.
inline constexpr int MaxCalculationThreads = 1024;

// Which unit preset the Units menu marks.
enum TQuelvorUnitPreset : int { upEuropean = 0, upAmerican = 1, upSI = 2, upCustom = 3 };

struct TQuelvorSettings {
    // Start-up settings (section "Global" and "General").
    std::string LanguageID;
    // The file name, without folder, of the user's logo in the product's
    // application-data folder.
    std::string LogoFileName;
    bool ShowCreatedByInSplash = false;
    bool ShowLogoInSplash = false;
    bool ShowLogoInReports = false;
    // 0 not yet decided, 1 check at start, 2 do not check.
    std::uint8_t AllowAutomaticUpdateCheck = 0;
    std::string LatestVersionReported;
    std::string LatestChangelogShown;
    TvbkStringList DefaultCreatedBy;

    // Window settings (section "General").
    bool FCheckQuelvorII = true;
    bool FUseDefFileDir = true;
    std::string FDefFileDir;
    std::string FCurrentFileDir;
    bool FUseWindowsThemes = false;
    bool FUseCommonColor = false;
    bool FAlwaysExpanded = false;
    TColor FCommonColor = DefaultCommonColor;
    bool FEqualCoolCap = true;
    bool FEqualHeatCap = true;
    bool FIncludeScheduledOffHours = false;
    // The most systems the yearly calculation calculates at a time, one a
    // thread; 0 every core of the machine ("CalculationThreads").
    int FCalculationThreads = 0;
    // The default mains frequency of compressors: 0 = 50 Hz, 1 = 60 Hz.
    int DefaultFrequency = 0;
    // The reference year of a new project, in the current spelling.
    std::string FDefaultWeatherData = DefaultWeatherDataFile;
    // The preset the Units menu marks (TQuelvorUnitPreset; another value
    // marks none).
    int UnitSystem = upEuropean;
};

// Hands a language code to the translation layer (which checks it).
using TUseLanguageProc = std::function<void(const std::string& LanguageID)>;

// Reads the start-up settings of IniFileName into Settings; a missing or
// unreadable file gives the defaults. When "LanguageID" is not empty it
// goes to UseLanguage at once.
void ReadStartupSettings(const std::string& IniFileName, TQuelvorSettings& Settings,
                         const TUseLanguageProc& UseLanguage = {});
void ReadStartupSettings(const TvbkSafeIniFile& Ini, TQuelvorSettings& Settings);

// Reads the window settings, then the standard values of the calling
// thread, the curve palette and the unit system (the current units become
// the previous ones first; the section "UnitSystem" is read only from its
// version 1 on). An empty "DefFileDir" becomes ProjectsFolder; with
// "UseDefFileDir" the current folder starts there.
void ReadSettings(const std::string& IniFileName, TQuelvorSettings& Settings, const std::string& ProjectsFolder);
void ReadSettings(const TvbkSafeIniFile& Ini, TQuelvorSettings& Settings, const std::string& ProjectsFolder);

// Writes every setting, the standard values, the palette and the unit
// system, with SelectedWeather (the reference year selected now) as
// "DefaultWeatherData", and saves the file. A file that cannot be written
// is not reported (false).
bool WriteSettings(const std::string& IniFileName, const TQuelvorSettings& Settings,
                   const std::string& SelectedWeather);
void WriteSettings(TvbkSafeIniFile& Ini, const TQuelvorSettings& Settings, const std::string& SelectedWeather);

// Writes "Global"/"LanguageID" at once (false when the file cannot be
// written).
bool WriteLanguageSetting(const std::string& IniFileName, const std::string& LanguageID);
