// The shipped data of the build (compressor database and weather archive)
// read once for a suite of year-run tests: a suite's fixture derives from
// TShippedYearRunData, or from TShippedYearRunData<true> to have the year
// run's default weather selected too, and reads them from data.
#pragma once

#include "YearRun.h"

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

template <bool DefaultWeather = false>
class TShippedYearRunData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitUnitSystem();
        InitStandardDimValues();
        data = new TYearRunData;
        LoadYearRunData(QUELVOR_DEFAULT_DATA_FOLDER, *data);
        if (DefaultWeather)
            SelectYearRunWeather(data->Weather, DefaultYearRunWeather);
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }
    static inline TYearRunData* data = nullptr;
};
