// The years of a project's systems, calculated side by side: each system
// on a worker thread of its own (at most Jobs at a time), each exactly as it
// would be calculated alone, the reports in the order of the systems.
#pragma once

#include "CvbkYearCalculator.h"
#include "YearRun.h"
#include "YearTable.h"

#include <memory>
#include <vector>

struct TYearRunSystems {
    std::vector<TYearRunReport> Reports;  // one a system, in their order
    // The calculators of the systems (their results and warnings), kept
    // while the reports are printed.
    std::vector<std::unique_ptr<TvbkYearCalculator>> Calculators;
};

// Calculates the year of every system of Systems with Schedule in the
// selected location of Weather, Offset K warmer, on at most Jobs threads
// (0: every core). A system whose year fails raises EYearRunError naming it
// and the hour it stopped at; of several, the first system's (the failure a
// run of one system after the other meets first).
void RunYearRunSystems(TvbkPackSystemList& Systems, const TvbkRunSchedule& Schedule,
                       const TvbkWeatherDataHolder& Weather, double Offset, int Jobs, TYearRunSystems& Result);
