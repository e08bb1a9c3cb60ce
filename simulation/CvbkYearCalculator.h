// The yearly calculation of one system and its rating points. The year
// calculator runs a system hour by hour through a reference year (weather
// plus the ambient offset, the profiles, the run schedule, the system's
// hourly calculator), stores every hour, closes every month, then books the
// rain water, the ground-water balance and the yearly energy into the
// system. TvbkChartResults draws a run's month energies into the live
// month chart.
#pragma once

#include "Zav.Platform.MonthBarChart.h"
#include "Zav.PackSystem.ResultsStore.h"

class TvbkPackSystem;

// The month energies (J) one run shows per month: the compressors (the
// parallel ones included), fans and pumps of both stages (condenser fans
// and pumps, refrigerant and secondary pumps, free cooling, ground water,
// evaporator fans and pumps), and the auxiliary heater.
struct TvbkMonthEnergies {
    double Compressor = 0.0;
    double FansAndPumps = 0.0;
    double AuxiliaryHeater = 0.0;
};

TvbkMonthEnergies MonthEnergies(const TvbkMonthResult& MT, const TvbkMonthResult& LT, int Month);

// The bar series of one run in the live month chart: compressor energy
// (none for a boiler), fans and pumps, and the auxiliary heater (only with
// an enabled backup heater), titled with the system's name, in shades of
// one colour of the palette of other colours, stacked in a group of their
// own. The chart owns the series; they stay after this object.
class TvbkChartResults {
public:
    // Takes the next stack group of the process (1, 2, 3, ...).
    TvbkChartResults(TvbkMonthBarChart& AChart, TvbkPackSystem& ASystem);

    // One bar per series for Month (1..12), in the display unit of
    // electric energy, labelled with the short month name.
    void AddMonth(int Month, const TvbkMonthResult& MT, const TvbkMonthResult& LT);

    TvbkPackSystem& System() const { return FSystem; }
    TvbkBarSeries* WCompSeries = nullptr;
    TvbkBarSeries* WAddSeries = nullptr;
    TvbkBarSeries* WAuxSeries = nullptr;
    int StackGroup() const { return FStackGroup; }

private:
    TvbkPackSystem& FSystem;
    int FStackGroup = 0;
};
