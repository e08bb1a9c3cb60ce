// The yearly calculation of one system and its rating points. The year
// calculator runs a system hour by hour through a reference year (weather
// plus the ambient offset, the profiles, the run schedule, the system's
// hourly calculator), stores every hour, closes every month, then books the
// rain water, the ground-water balance and the yearly energy into the
// system. The rating-point calculator runs the same hourly calculators
// once per rating point. TvbkChartResults draws a run's month energies into
// the live month chart.
#pragma once

#include "CvbkCalcWarningHandler.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CondUnit.Pack.h"
#include "Zav.HeatPump.Pack.h"
#include "Zav.Platform.MonthBarChart.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <functional>
#include <memory>

class TRatingPointsInfoList;
class TRatingPointsInfoListHP;
class TvbkGenericProfile;
class TvbkHumAirIdeal;
class TvbkPackSystem;
class TvbkProgressStep;
class TvbkRunSchedule;
class TvbkStopWatchText;
class TvbkWeatherDataHolder;
struct TvbkAmb;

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

// The values (SI) an hourly lookup of a profile gives over a run of the
// whole year, as the year calculator reads it (its calendar, its week days).
// Mean is Min itself when every hour has the same value. The profile is
// not moved: the lookups run on a copy.
struct TvbkProfileYearValues {
    double Min = 0.0;
    double Max = 0.0;
    double Mean = 0.0;
};
TvbkProfileYearValues ProfileYearValues(const TvbkGenericProfile& AProfile);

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
    // The same from the month's energies (J), as MonthEnergies gives them.
    void AddMonth(int Month, const TvbkMonthEnergies& E);

    TvbkPackSystem& System() const { return FSystem; }
    TvbkBarSeries* WCompSeries = nullptr;
    TvbkBarSeries* WAddSeries = nullptr;
    TvbkBarSeries* WAuxSeries = nullptr;
    int StackGroup() const { return FStackGroup; }

private:
    TvbkPackSystem& FSystem;
    int FStackGroup = 0;
};

// The common base of the year and the rating-point calculator: besides the
// calendar, the warning list and the warning handlers it owns the
// humid-air model and the results of one run of one system (one store per
// hour or rating point).
class TBaseSystemCalculator : public TvbkCalcWarningHandler {
public:
    explicit TBaseSystemCalculator(TvbkPackSystem& ASystem);
    ~TBaseSystemCalculator() override;

    TvbkSystemResultsStoreList& SysResults() const { return *FSysResults; }
    // False while a run is under way (and after one that an exception
    // ended), true after it completed.
    bool Done() const { return FDone; }
    // The store of the last step; EListError when nothing is stored.
    TvbkSystemResultsStore& LastResult() const;

protected:
    // The heat-pump run (heat pumps and the boiler).
    virtual void CalculateHeatingSystem() = 0;
    // The refrigeration run.
    virtual void CalculateRefrigerationSystem() = 0;
    // The hourly calculator of a refrigeration run, one per run.
    virtual std::unique_ptr<TBaseSystemTwoStageRefrigeration> CreateRefrigerationHour();
    // The hourly calculator of a heat-pump run, one per run.
    virtual std::unique_ptr<TSystemTwoStageHeating> CreateHeatingHour();
    // The system is a heat pump or the boiler.
    bool HeatingSystem() const;
    // The heat-pump run for the heating types, else the refrigeration run.
    void RunBySystemType();
    // The callbacks that hand a stage's flags to the handlers.
    THandleCondUnitWarnings RefrigerationCallback();
    THandleHeatingModeWarnings HeatingCallback();

    std::unique_ptr<TvbkHumAirIdeal> FHumAir;
    std::unique_ptr<TvbkSystemResultsStoreList> FSysResults;
    bool FDone = false;
};

// One system through the months of one reference year.
class TvbkYearCalculator : public TBaseSystemCalculator {
public:
    using TMonthReadyEvent = std::function<void(TvbkYearCalculator* Sender)>;

    // The months FirstMonth to LastMonth (1 to 12; above 12 the months of
    // the next year) with the project's schedule, which is referenced.
    TvbkYearCalculator(TvbkPackSystem& ASystem, const TvbkRunSchedule& ARunSchedule, int FirstMonth,
                       int LastMonth);
    ~TvbkYearCalculator() override;

    // Runs the year on the weather year, its temperatures raised by DTAmb
    // (K). AChart, StopWatch and ProgressCalculating may be null. An
    // exception of an hourly calculator or a lookup ends the run with the
    // hours so far stored and Done false.
    void CalcSystem(const TvbkWeatherDataHolder& AWeatherDataHolder, double DTAmb, TvbkMonthBarChart* AChart,
                    TvbkStopWatchText* StopWatch, TvbkProgressStep* ProgressCalculating);

    // Whether a run keeps every hour's step with the solver's records
    // (SysResults().GetItem); false by default: a run keeps what the views
    // show, the month sums, the year totals and the hourly values
    // (SysResults().Hours()), and frees each hour's records once the hour
    // is added. Read when CalcSystem starts.
    bool KeepHourRecords() const { return FKeepHourRecords; }
    void SetKeepHourRecords(bool Value) { FKeepHourRecords = Value; }

    // Raised after each month end, Sender this calculator.
    const TMonthReadyEvent& OnMonthReady() const { return FOnMonthReady; }
    void SetOnMonthReady(TMonthReadyEvent Value) { FOnMonthReady = std::move(Value); }

protected:
    void CalculateHeatingSystem() override;
    void CalculateRefrigerationSystem() override;

private:
    void DoMonthReady();
    // The running state of the hour from the schedule and the record's
    // dry bulb (the refrigeration ambient test, or the heat pumps' one).
    TvbkSystemState RunningState(const TvbkAmb& Amb, bool HeatPump = false) const;
    // Stores the evaporated water of every step and the circulating flow.
    void RainwaterPass();

    const TvbkWeatherDataHolder* FWeatherDataHolder = nullptr;
    double FDTAmb = 0.0;
    int FFirstMonth = 1;
    int FLastMonth = 12;
    std::unique_ptr<TvbkChartResults> FChartResult;
    TMonthReadyEvent FOnMonthReady;
    const TvbkRunSchedule& FRunSchedule;
    bool FKeepHourRecords = false;
};

// One system at each rating point of the project: one step per point, the
// plant always running, no month events, no rain water, no ground-water
// balance and no yearly energy.
class TRatingPointsCalculator : public TBaseSystemCalculator {
public:
    using TBaseSystemCalculator::TBaseSystemCalculator;

    // The points of the list that fits the system type. HasTwoStage: the
    // project holds a system with two packs, so that a single-pack system is
    // rated at the points' LT load. The system's choice of the custom
    // ground temperature is the user's again afterwards, also after an
    // exception; the run itself uses the custom temperature.
    void CalcSystem(TvbkStopWatchText* StopWatch, TvbkProgressStep* ProgressCalculating,
                    const TRatingPointsInfoList& RPInfoList, const TRatingPointsInfoListHP& RPInfoListHP,
                    bool HasTwoStage);

protected:
    void CalculateHeatingSystem() override;
    void CalculateRefrigerationSystem() override;

private:
    bool FHasTwoStage = false;
    const TRatingPointsInfoList* FRPInfoList = nullptr;
    const TRatingPointsInfoListHP* FRPInfoListHP = nullptr;
};
