// The hourly curves of one system after its year: a fixed catalogue of
// named curves (compressor states, pressures, powers, capacities,
// temperatures, efficiencies, capacity steps) by system type, stage and
// the system's exchangers, each value in the display unit of its quantity,
// one point per stored hour (or a staircase inside the hour between the two
// capacity states), a gap point where the pack state says the value means
// nothing. The curves of a system with an LT stage come in two lists, "LT"
// then "MT", titled with "_LT" and "_MT"; otherwise in one list without a
// suffix. Titles are system name + "." + curve name + suffix.
#pragma once

#include "CvbkChart.h"

#include <QString>

#include <vector>

class TvbkYearCalculator;

// The tag of a curve without a unit, of one in the performance unit (EER
// display) and of a weather curve; other tags are display-unit ids.
constexpr int vbkTagDimensionless = -1;
constexpr int vbkTagPerformance = -2;
constexpr int vbkTagWeather = -3;

struct TvbkSysCurve {
    QString Title;
    int Tag = vbkTagDimensionless;
    TvbkChartVertAxis Axis = cvaLeft;
    // In the chart's form, so that the chart takes them over as they are;
    // gap points keep their Y.
    TvbkChartPoints Points;
};

struct TvbkSysCurves {
    bool HasLT = false;
    std::vector<TvbkSysCurve> LT;
    std::vector<TvbkSysCurve> MT;
    // The hours plotted.
    int NumHours = 0;
};

// The catalogue of the calculator's results (nothing for an empty store).
// PlotStairs draws hours between two capacity states as a staircase;
// hours switched off by the run schedule are left out unless
// IncludeScheduledOffHours (hours off by the ambient temperature always
// count). With Jobs above 1 the curves are made in that many shares side
// by side, each on a thread of its own with the calling thread's units;
// the curves are the same.
TvbkSysCurves SystemCurves(const TvbkYearCalculator& SysCalc, bool PlotStairs, bool IncludeScheduledOffHours,
                           int Jobs = 1);
