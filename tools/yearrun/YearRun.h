// The headless year run "quelvor_year": its options, the loading of the
// shipped data (compressor database, weather archive and its decoding
// file) and of a project's systems, schedule and weather. Every failure
// raises EYearRunError with one line that says what went wrong; the program
// prints it and exits non-zero.
#pragma once

#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.PackSystem.ReferenceCapacity.h"
#include "Zav.PackSystem.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

class EYearRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* DefaultYearRunSystem = "r744-booster";
inline constexpr const char* DefaultYearRunWeather = "DEU/Frankfurt TMYx";

struct TYearRunOptions {
    std::string System = DefaultYearRunSystem;  // an example system
    bool SystemGiven = false;
    std::optional<std::string> Weather;         // a location of the archive
    std::optional<double> Offset;               // ambient offset, K
    std::string DataFolder;                     // empty: the default folder
    std::string ProjectFile;                    // empty: the example system
    bool Csv = false;                           // the table as comma-separated values
    bool NoEqualLoads = false;                  // each system keeps its own loads
    int Jobs = 0;                               // systems calculated at a time; 0: every core
};

// The ambient offsets a year runs with (K, either way): beyond them the
// ambient leaves the physical range of the weather data.
inline constexpr double MaxYearRunOffset = 30.0;

// The most systems "--jobs" lets calculate at a time.
inline constexpr int MaxYearRunJobs = 1024;

// Raises EYearRunError, naming What and the range, for an offset outside
// -MaxYearRunOffset .. +MaxYearRunOffset.
void CheckYearRunOffset(double Offset, const std::string& What);

// The program's arguments without the program name: "--system
// r744-booster|r404a-mt|r404a-packs", "--weather <location>", "--offset <K>", "--data
// <folder>", "--project <file>", "--csv", "--no-equal-loads", "--jobs <N>" (N from 1 to
// MaxYearRunJobs). An unknown option, a missing or malformed value, an
// offset outside the range above, or a project file together with an
// example system raises EYearRunError.
TYearRunOptions ParseYearRunOptions(const std::vector<std::string>& Args);

// "CommonData" beside the program when it exists, else the one the build
// made.
std::string DefaultYearRunDataFolder(const std::string& ProgramPath);

// The shipped data of one folder: "Compressors.ini", "WeatherData.zip" and
// its "WeatherDecoding.ini".
struct TYearRunData {
    TvbkManufacturerList Compressors;
    TvbkWeatherDataHolder Weather;
};
void LoadYearRunData(const std::string& Folder, TYearRunData& Data);

// Selects and reads the location's year ("DEU/Frankfurt TMYx", with or
// without ".dat"); a location the archive does not hold raises naming it.
void SelectYearRunWeather(TvbkWeatherDataHolder& Weather, const std::string& Location);

// What a project file gives the run: its systems (section "Systems"), its
// run schedule ("RunSchedule") and its weather selection and ambient
// offset ("Weather": "FileName", "FileNameAlpha3", "AddToAmb"). A pack
// without compressors gets its hidden generic pack, as the window gives it.
struct TYearRunProject {
    TvbkPackSystemList Systems;
    TvbkRunSchedule Schedule;
    std::string Weather;    // in the current spelling, with its extension
    double Offset = 0.0;    // K
};
void LoadYearRunProject(const std::string& FileName, TvbkManufacturerList& ManList,
                        const TvbkWeatherDataHolder& Weather, TYearRunProject& Project);

// The program settings "EqualCoolCap" and "EqualHeatCap" as the window
// keeps them in the user's program ini (both true without the file; the
// program registers Quelvor's version data for itself first), so
// that a project's systems take over the reference's loads as the window's
// calculation command has them take over.
TvbkEqualLoadSettings ProgramEqualLoadSettings();

// The whole program: Args without the program name, ProgramPath to find
// the shipped data beside the program. The table goes to Out; a failure is
// one line on Err ("quelvor_year: ...") and gives 1, with nothing on Out.
int RunYearProgram(const std::vector<std::string>& Args, const std::string& ProgramPath, std::ostream& Out,
                   std::ostream& Err);
