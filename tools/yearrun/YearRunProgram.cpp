/*
 * Runs the whole program inside one try block: it reads the options, loads the data, takes the
 * systems from a project or builds an example, checks them, calculates them and prints the tables.
 * Output starts only after the last calculation has ended, and a standard exception from any step
 * becomes one line on Err and the return value 1.
 */
#include "YearRun.h"
#include "YearRunSystems.h"

#include "CvbkProjectInputChecks.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "YearTable.h"

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <exception>

namespace {

// Replaces each line break by a blank, since messages of caught exceptions may span several lines.
std::string OneLine(std::string Text)
{
    for (char& c : Text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return Text;
}

}  // namespace

int RunYearProgram(const std::vector<std::string>& Args, const std::string& ProgramPath, std::ostream& Out,
                   std::ostream& Err)
{
    try {
        // Both set-ups run before any data or system object is made.
        InitUnitSystem();
        InitStandardDimValues();
        const TYearRunOptions options = ParseYearRunOptions(Args);
        TYearRunData data;
        LoadYearRunData(options.DataFolder.empty() ? DefaultYearRunDataFolder(ProgramPath) : options.DataFolder,
                        data);
        TYearRunProject project;
        // Location and offset are settled in three steps: these defaults, then the project's
        // values, then the options.
        std::string location = DefaultYearRunWeather;
        double offset = 0.0;
        if (!options.ProjectFile.empty()) {
            LoadYearRunProject(options.ProjectFile, data.Compressors, data.Weather, project);
            location = project.Weather;
            offset = project.Offset;
            // The reference's loads, as the window's calculation command
            // takes them over.
            AssignReferenceCapacities(project.Systems,
                                      options.NoEqualLoads ? TvbkEqualLoadSettings{false, false}
                                                           : ProgramEqualLoadSettings());
        } else {
            // An example system keeps its built-in loads and runs on the default schedule; no
            // reference loads are assigned.
            project.Systems.Add(MakeExampleSystem(options.System, data.Compressors));
            project.Schedule.DefaultSchedule();
        }
        if (options.Weather)
            location = *options.Weather;
        // Tests whether an offset was given, not its value, so "--offset 0" overrides a project's
        // 2 K.
        if (options.Offset)
            offset = *options.Offset;
        // Selected only once the location is final, so a project's location missing from the
        // archive does no harm when "--weather" names another.
        SelectYearRunWeather(data.Weather, location);

        // The calculation's own input checks refuse the run as a whole.
        const std::vector<std::string> refused = CheckProjectInputs(project.Systems);
        if (!refused.empty()) {
            std::string text = "the project cannot be calculated: ";
            for (std::size_t i = 0; i < refused.size(); ++i)
                text += (i ? "; " : "") + refused[i];
            throw EYearRunError(text);
        }

        // Every system runs before anything is printed, so that a failure
        // prints its line and no table.
        TYearRunSystems run;
        // The reports point to the systems in project, which therefore has to outlive run.
        RunYearRunSystems(project.Systems, project.Schedule, data.Weather, offset, options.Jobs, run);
        const std::vector<TYearRunReport>& reports = run.Reports;
        if (options.Csv)
            PrintYearRunCsv(Out, reports);
        else
            for (std::size_t i = 0; i < reports.size(); ++i) {
                // Puts a blank line between reports, none before the first.
                if (i)
                    Out << "\n";
                PrintYearRunReport(Out, reports[i]);
            }
        return 0;
    } catch (const std::exception& e) {
        Err << "quelvor_year: " << OneLine(e.what()) << "\n";
        return 1;
    }
}
