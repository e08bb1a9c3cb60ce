// A weather year made for the year-loop tests: dry bulb Mean + Amplitude
// sin over the year (lowest near hour 6380) plus 4 sin over the day, wet
// bulb WetBulbBelow kelvin below it, relative humidity 40 + h mod 50 and
// ground GroundBase + h mod GroundSpread, all in degC and %.
#pragma once

#include "CvbkWeatherDataHolder.h"

#include <cmath>

struct TSyntheticWeatherYear {
    double Mean;
    double Amplitude;
    double WetBulbBelow;
    int GroundBase;
    int GroundSpread;

    double DryBulb(int h) const
    {
        return Mean + Amplitude * std::sin(2.0 * M_PI * (h - 2000) / 8760.0) +
               4.0 * std::sin(2.0 * M_PI * (h % 24) / 24.0);
    }

    void Fill(TvbkWeatherDataHolder& W) const
    {
        for (TWeatherDataProperty* p : {&W.TemperatureArray(), &W.WetBulbArray(), &W.RHArray(), &W.GroundArray()})
            p->InitValues();
        for (int h = 1; h <= WeatherHours; ++h) {
            W.SetTemperature(h, static_cast<float>(DryBulb(h)));
            W.SetWetBulb(h, static_cast<float>(DryBulb(h) - WetBulbBelow));
            W.SetRH(h, static_cast<float>(40 + h % 50));
            W.SetGround(h, static_cast<float>(GroundBase + h % GroundSpread));
        }
    }
};
