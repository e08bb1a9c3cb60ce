// Fuzzes the year run's project file: any container either is refused with
// the run's own error (EYearRunError) or gives at least one system, and
// survives a save and load with as many systems and the same schedule. The
// compressors come from the build's default master database.
#include "FuzzScratch.h"
#include "YearRun.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const char* const kTarget = "YearRunProjectLoad";

struct TShipped {
    TvbkManufacturerList Compressors;
    TvbkWeatherDataHolder Weather;  // names only: no archive
    TShipped()
    {
        InitUnitSystem();
        InitStandardDimValues();
        if (!Compressors.LoadFromFile(std::string(QUELVOR_FUZZ_DATA_FOLDER) + "/Compressors.ini"))
            std::abort();
    }
};

std::string ScheduleBytes(const TvbkRunSchedule& Schedule)
{
    TvbkBinaryIniFile ini(false);
    Schedule.SaveToIni(ini, "RunSchedule");
    std::ostringstream out;
    ini.SaveToStream(out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static TShipped* shipped = new TShipped;  // kept for the whole run
    const auto file =
        fuzzscratch::Write(kTarget, "project.qvrprj", std::string(reinterpret_cast<const char*>(data), size));
    TYearRunProject project;
    try {
        LoadYearRunProject(file.string(), shipped->Compressors, shipped->Weather, project);
    } catch (const EYearRunError&) {
        return 0;
    }
    if (project.Systems.Count() < 1)
        std::abort();

    // Saved as the project document writes these sections, and loaded again.
    TvbkBinaryIniFile ini(false);
    project.Systems.Save(ini, "Systems", {});
    project.Schedule.SaveToIni(ini, "RunSchedule");
    ini.WriteString("Weather", "FileName", shipped->Weather.legacyFileName(project.Weather));
    ini.WriteString("Weather", "FileNameAlpha3", project.Weather);
    std::ostringstream out;
    ini.SaveToStream(out);
    const auto again = fuzzscratch::Write(kTarget, "again.qvrprj", out.str());
    TYearRunProject reloaded;
    LoadYearRunProject(again.string(), shipped->Compressors, shipped->Weather, reloaded);  // must load
    if (reloaded.Systems.Count() != project.Systems.Count() ||
        ScheduleBytes(reloaded.Schedule) != ScheduleBytes(project.Schedule))
        std::abort();
    return 0;
}
