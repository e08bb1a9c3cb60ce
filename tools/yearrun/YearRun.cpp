/*
 * Turns the arguments of a year run into options, and the files they name into a compressor list,
 * a weather holder and a project. LoadYearRunData has to come first: LoadYearRunProject resolves
 * its systems against the loaded compressors and passes its weather name through the weather
 * holder. The project's location and offset are only stored; the caller decides whether they apply
 * and then calls SelectYearRunWeather. Results go into structures the caller owns, and exceptions
 * from the data, weather and project loaders are reworded as EYearRunError with the file or
 * location concerned.
 */
#include "YearRun.h"

#include "ExampleSystems.h"

#include "CvbkProductVersionHandler.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.StringUtils.h"
#include "Zav.Units.ValueWithUnit.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kUsage =
    "options: --system r744-booster|r404a-mt|r404a-packs, --weather <location>, --offset <K>, --data <folder>, "
    "--project <file>, --csv, --no-equal-loads, --jobs <N>";

// The whole text must be a number: strtod stops at the first character it cannot use, so "5K"
// leaves end short of the text's end and is refused, while "-2.5" passes. Since strtod also
// accepts "inf" and "nan", the finite test is needed as well.
double ParseOffset(const std::string& Text)
{
    const char* begin = Text.c_str();
    char* end = nullptr;
    // strtod sets errno but never clears it, so an ERANGE left by an earlier call would refuse a
    // good value.
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (Text.empty() || end != begin + Text.size() || errno == ERANGE || !std::isfinite(value))
        throw EYearRunError("--offset needs a temperature difference in K, not \"" + Text + "\"");
    CheckYearRunOffset(value, "--offset " + Text);
    return value;
}

int ParseJobs(const std::string& Text)
{
    int value = 0;
    // Four digits are enough for MaxYearRunJobs and keep std::stoi from overflowing: "99999" fails
    // here by its length, "2000" later by the range. A sign or a blank is no digit, so "+4" is
    // refused too.
    bool digits = !Text.empty() && Text.size() <= 4;
    for (char c : Text)
        if (c < '0' || c > '9')
            digits = false;
    if (digits)
        value = std::stoi(Text);
    if (!digits || value < 1 || value > MaxYearRunJobs)
        throw EYearRunError("--jobs needs a number of systems calculated at a time from 1 to " +
                            std::to_string(MaxYearRunJobs) + ", not \"" + Text + "\"");
    return value;
}

// Refuses an input of the run that is missing ("no <What> <file>"), no
// regular file or above its format's bound, before it is read.
void CheckYearRunInput(const std::string& FileName, TvbkInputFormat Format, const std::string& What)
{
    try {
        // Called only for its checks; the caller reads the file by name afterwards.
        vbkOpenInputFile(FileName, Format);
    } catch (const EInputFileError& e) {
        if (e.Kind() == EInputFileError::TKind::Missing)
            throw EYearRunError("no " + What + " " + FileName);
        throw EYearRunError("cannot read the " + What + ": " + e.what());
    }
}

// Cuts the extension only when the last dot follows the last slash: "DEU/Frankfurt TMYx.dat"
// becomes "DEU/Frankfurt TMYx", but "a.b/c" stays whole.
std::string Extensionless(const std::string& Name)
{
    const std::size_t slash = Name.find_last_of('/');
    const std::size_t dot = Name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return Name.substr(0, dot);
    return Name;
}

}  // namespace

void CheckYearRunOffset(double Offset, const std::string& What)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well. The limits themselves pass.
    if (!(Offset >= -MaxYearRunOffset && Offset <= MaxYearRunOffset)) {
        char range[64];
        std::snprintf(range, sizeof range, "from %g to %+g K", -MaxYearRunOffset, MaxYearRunOffset);
        throw EYearRunError(What + " lies outside the ambient offsets a year runs with, " + range);
    }
}

TYearRunOptions ParseYearRunOptions(const std::vector<std::string>& Args)
{
    TYearRunOptions o;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        // Moves i on to the value, so the loop does not read it as an option. Whatever follows is
        // taken as it stands: "--weather --csv" makes "--csv" the location.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= Args.size())
                throw EYearRunError(a + " needs a value (" + kUsage + ")");
            return Args[++i];
        };
        if (a == "--system") {
            o.System = value();
            // System has a default, so its content cannot tell whether the user named one; the
            // check after the loop needs this flag.
            o.SystemGiven = true;
            const std::vector<std::string>& names = ExampleSystemNames();
            if (std::find(names.begin(), names.end(), o.System) == names.end())
                throw EYearRunError("unknown system " + o.System + " (" + ExampleSystemList() + ")");
        } else if (a == "--weather") {
            o.Weather = value();
        } else if (a == "--offset") {
            o.Offset = ParseOffset(value());
        } else if (a == "--data") {
            o.DataFolder = value();
        } else if (a == "--project") {
            o.ProjectFile = value();
        } else if (a == "--jobs") {
            o.Jobs = ParseJobs(value());
        } else if (a == "--csv") {
            o.Csv = true;
        } else if (a == "--no-equal-loads") {
            o.NoEqualLoads = true;
        } else {
            throw EYearRunError("unknown option " + a + " (" + kUsage + ")");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.SystemGiven && !o.ProjectFile.empty())
        throw EYearRunError("--system and --project exclude each other: a project brings its own systems");
    return o;
}

TvbkEqualLoadSettings ProgramEqualLoadSettings()
{
    TvbkProductVersionHandler handler;
    handler.SetCreateDirs(false);
    if (!handler.IniFileExits())
        return {};
    // As the window reads it: a file that does not read gives the defaults.
    try {
        const TvbkSafeIniFile ini(handler.IniFileName());
        return ReadEqualLoadSettings(ini);
    } catch (const std::exception&) {
        return {};
    }
}

std::string DefaultYearRunDataFolder(const std::string& ProgramPath)
{
    std::error_code ec;
    // Resolves symbolic links, so a linked program finds the folder beside its real file. With the
    // error code a path that cannot be resolved does not throw but leads to the build's folder.
    fs::path program = fs::canonical(fs::path(ProgramPath), ec);
    if (!ec) {
        const fs::path beside = program.parent_path() / "CommonData";
        if (fs::is_directory(beside, ec))
            return beside.string();
    }
    return QUELVOR_YEAR_RUN_DEFAULT_DATA;
}

void LoadYearRunData(const std::string& Folder, TYearRunData& Data)
{
    const fs::path folder(Folder);
    const std::string database = (folder / "Compressors.ini").string();
    const std::string archive = (folder / "WeatherData.zip").string();
    const std::string decoding = (folder / WeatherDecodingFileName).string();
    CheckYearRunInput(database, TvbkInputFormat::Database, "compressor database");
    if (!Data.Compressors.LoadFromFile(database))
        throw EYearRunError("cannot read the compressor database " + database);
    try {
        // The decoding file is handed over before LoadData opens the archive.
        ConfigureShippedWeather(Data.Weather, decoding);
    } catch (const std::exception& e) {
        throw EYearRunError(e.what());
    }
    try {
        if (!Data.Weather.LoadData(archive))
            throw EYearRunError("no weather archive " + archive);
    } catch (const EYearRunError&) {
        // EYearRunError is itself a std::exception; without this handler the next one would wrap
        // the finished "no weather archive" message in a second one.
        throw;
    } catch (const std::exception& e) {
        throw EYearRunError("cannot read the weather archive " + archive + ": " + e.what());
    }
    Data.Weather.FillTree();
}

void SelectYearRunWeather(TvbkWeatherDataHolder& Weather, const std::string& Location)
{
    try {
        Weather.SetSelectedFileName(Location);
    } catch (const std::exception& e) {
        throw EYearRunError("cannot read the weather of " + Location + ": " + e.what());
    }
    // A call that did not throw is not proof enough: the name now selected must match the
    // requested one, compared without its extension, or the year of another location could run
    // unnoticed.
    if (!Weather.ValidSelection() || !SameTextAscii(Weather.SelectedFileName(), Extensionless(Location)))
        throw EYearRunError("the weather archive holds no location " + Location);
}

// Fills Project step by step, so after an exception it may be partly filled and should not be
// used. Weather is only asked for the current spelling of the location; nothing is selected in it
// here.
void LoadYearRunProject(const std::string& FileName, TvbkManufacturerList& ManList,
                        const TvbkWeatherDataHolder& Weather, TYearRunProject& Project)
{
    CheckYearRunInput(FileName, TvbkInputFormat::Project, "project file");
    TvbkBinaryIniFile ini(false);
    try {
        if (!ini.LoadFromFile(FileName, TvbkInputFormat::Project))
            throw EYearRunError("cannot read the project file " + FileName);
        Project.Systems.Load(ManList, ini, "Systems");
        // A pack without compressors runs its hidden generic pack, as in
        // the window, which makes it when it shows the system (the medium-
        // then the low-temperature pack).
        for (int i = 0; i < Project.Systems.Count(); ++i)
            for (const bool lt : {false, true})
                Project.Systems.Items(i).GenerateHiddenPack(lt, ManList);
        Project.Schedule.LoadFromIni(ini, "RunSchedule");
        // The older key serves as the fallback for the newer one: "FileNameAlpha3" wins, then
        // "FileName", then Frankfurt.
        const std::string legacy = ini.ReadString("Weather", "FileName", "DEU/Frankfurt TMYx.dat");
        Project.Weather = Weather.modernFileName(ini.ReadString("Weather", "FileNameAlpha3", legacy));
        TvbkTemperatureDiff offset(0.0);
        offset.LoadFromIni(ini, "Weather", "AddToAmb");
        Project.Offset = offset.GetSIValue();
        // The file can hold any number, so it meets the same limits as "--offset". This happens
        // even if the option later replaces the value.
        CheckYearRunOffset(Project.Offset, "the ambient offset of the project file " + FileName);
    } catch (const EYearRunError&) {
        throw;
    } catch (const std::exception& e) {
        throw EYearRunError("cannot read the project file " + FileName + ": " + e.what());
    }
    // A file can read without error and still yield no systems, which would otherwise end in a
    // successful run without a table.
    if (Project.Systems.Count() == 0)
        throw EYearRunError("the project file " + FileName + " holds no systems");
}
