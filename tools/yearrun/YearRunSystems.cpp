/*
 * Calculates the year of each system, spread over parallel workers, and leaves a report and the
 * calculator per system at the system's own index.
 */
#include "YearRunSystems.h"

#include "CvbkParallelRuns.h"

#include <exception>
#include <string>

void RunYearRunSystems(TvbkPackSystemList& Systems, const TvbkRunSchedule& Schedule,
                       const TvbkWeatherDataHolder& Weather, double Offset, int Jobs, TYearRunSystems& Result)
{
    const int count = Systems.Count();
    // Both vectors get their full size before the workers start, because growing them during the
    // run would move elements other workers are writing.
    Result.Reports.assign(static_cast<std::size_t>(count), {});
    Result.Calculators.clear();
    Result.Calculators.resize(static_cast<std::size_t>(count));
    // Every worker writes only the report and the calculator of its own
    // system.
    TvbkParallelRuns::RunAll(count, Jobs, [&](int i) {
        TvbkPackSystem& system = Systems.GetItem(i);
        auto calc = std::make_unique<TvbkYearCalculator>(system, Schedule, 1, 12);
        TYearTableCollector collector;
        calc->SetOnMonthReady([&collector](TvbkYearCalculator* Sender) { collector.MonthReady(Sender->SysResults()); });
        try {
            calc->CalcSystem(Weather, Offset, nullptr, nullptr, nullptr);
        } catch (const std::exception& e) {
            // HourCount gives the hours already recorded, so the failing one is the next: after
            // 100 hours the message says 101 h.
            throw EYearRunError("the year of " + system.SystemName() + " stopped at " +
                                std::to_string(calc->SysResults().HourCount() + 1) + " h: " + e.what());
        }
        // The callback refers to the local collector, while the calculator lives on in Result; it
        // must not keep that reference.
        calc->SetOnMonthReady({});
        TYearRunReport& r = Result.Reports[static_cast<std::size_t>(i)];
        r.System = &system;
        r.Location = Weather.SelectedFileName();
        r.Offset = Offset;
        r.Months = collector.Months();
        r.Year = collector.Year();
        r.Warnings = WarningsPerKind(calc->CalcWarnings());
        // Moved last, as the warnings above are still read from calc.
        Result.Calculators[static_cast<std::size_t>(i)] = std::move(calc);
    });
}
