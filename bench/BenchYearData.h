// The shipped data of the build for the benchmarks of whole years, loaded
// once a benchmark run, with Frankfurt selected: the compressor database
// and the weather archive.
#pragma once

#include "YearRun.h"

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

inline TYearRunData& BenchYearData()
{
    static TYearRunData* data = [] {
        InitUnitSystem();
        InitStandardDimValues();
        auto* d = new TYearRunData;
        LoadYearRunData(QUELVOR_DEFAULT_DATA_FOLDER, *d);
        SelectYearRunWeather(d->Weather, DefaultYearRunWeather);
        return d;
    }();
    return *data;
}
