/*
 * Runs a refrigeration or heat-pump system over a span of months or over a list of rating points,
 * and feeds the monthly energies to a bar chart. Both calculators set their inputs, then let the
 * base class choose the heating or the refrigeration loop by system type. A loop moves the shared
 * time handler, builds the ambient record, lets the hourly calculator fill a fresh result record
 * and hands that record to the result store. In the year run the store reports finished months
 * back, which adds chart bars and calls the listener. The loops depend on the time handler's
 * current hour, so the clock has to be set before profiles, weather or schedule are read.
 */
#include "CvbkYearCalculator.h"

#include "CRatingpoints.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "UvbkColorValues.h"
#include "Zav.Props.HumAirIdeal.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>

namespace {

// The single-pack types; in a project with two-pack systems they are rated
// at the points' LT load.
constexpr TvbkSystemTypes SinglePackRatingTypes{stOneStage,
                                                stOneStageTrans,
                                                stOneStageHP,
                                                stOneStageTransParallel,
                                                stOneStageTransEjector,
                                                stOneStageTransHP,
                                                stOneStageTransEjectorParallel,
                                                stBoiler};

// Created chart results of the whole process; never reset, so the systems
// of one calculation stack in separate groups.
int ChartResultsCount = 0;

// What is the untranslated text: it goes through vbkGetText here, while the system's name is put
// in front as it is. Series with the same StackGroup share one stack.
TvbkBarSeries* NewSeries(TvbkMonthBarChart& Chart, const std::string& SystemName, const char* What, TColor Color,
                         int StackGroup)
{
    TvbkBarSeriesStyle style;
    style.Title = SystemName + " " + vbkGetText(What);
    style.Color = Color;
    style.StackGroup = StackGroup;
    return Chart.AddBarSeries(style);
}

}  // namespace

// Sums the two stages' results for one month into the three groups the chart shows. EMonthComp_pc
// enters from the MT result only; fans, pumps and the auxiliary heater are taken from both. Month
// indexes the result arrays directly, so it must be an index they have.
TvbkMonthEnergies MonthEnergies(const TvbkMonthResult& MT, const TvbkMonthResult& LT, int Month)
{
    TvbkMonthEnergies e;
    e.Compressor = MT.EMonthComp[Month] + MT.EMonthComp_pc[Month] + LT.EMonthComp[Month];
    for (const TvbkMonthResult* r : {&MT, &LT})
        e.FansAndPumps += r->EMonthCondFan[Month] + r->EMonthCondPump[Month] + r->EMonthRefPump[Month] +
                          r->EMonthSecPump[Month] + r->EWMonthFreeCool[Month] + r->EWMonthGroundwater[Month] +
                          r->EWMonthEvap[Month];
    e.AuxiliaryHeater = MT.EWMonthBoiler[Month] + LT.EWMonthBoiler[Month];
    return e;
}

// Takes the next stack group and one base colour, and derives the lighter shades of the other
// series from that colour, so a system's bars are recognisable as belonging together. The counter
// is incremented first, so the first system of the process gets group 1.
TvbkChartResults::TvbkChartResults(TvbkMonthBarChart& AChart, TvbkPackSystem& ASystem)
    : FSystem(ASystem), FStackGroup(++ChartResultsCount)
{
    const TColor c = NextOtherColor();
    const std::string& name = ASystem.SystemName();
    // A boiler gets no compressor series; AddMonth tests the pointer before using it.
    if (ASystem.SystemType() != stBoiler)
        WCompSeries = NewSeries(AChart, name, "Compressor", c, FStackGroup);
    if (ASystem.BackupHeaterInfo().Enabled())
        WAuxSeries = NewSeries(AChart, name, "Auxiliary heater", SetColorLightness(c, 180), FStackGroup);
    WAddSeries = NewSeries(AChart, name, "Fans and pumps", SetColorLightness(c, 220), FStackGroup);
}

void TvbkChartResults::AddMonth(int Month, const TvbkMonthResult& MT, const TvbkMonthResult& LT)
{
    AddMonth(Month, MonthEnergies(MT, LT, Month));
}

// Adds one bar to each series the constructor made, converting the energies from SI to the
// electric energy unit. The fans-and-pumps series needs no test because it is made for every
// system.
void TvbkChartResults::AddMonth(int Month, const TvbkMonthEnergies& e)
{
    const std::string label = ShortMonthName(Month);
    if (WCompSeries)
        WCompSeries->AddBar(ElectricEnergyFromSI(e.Compressor), label);
    WAddSeries->AddBar(ElectricEnergyFromSI(e.FansAndPumps), label);
    if (WAuxSeries)
        WAuxSeries->AddBar(ElectricEnergyFromSI(e.AuxiliaryHeater), label);
}

// ---- the base -------------------------------------------------------------------------------

TBaseSystemCalculator::TBaseSystemCalculator(TvbkPackSystem& ASystem)
    : TvbkCalcWarningHandler(ASystem),
      FHumAir(std::make_unique<TvbkHumAirIdeal>()),
      FSysResults(std::make_unique<TvbkSystemResultsStoreList>(1))
{
}

TBaseSystemCalculator::~TBaseSystemCalculator() = default;

// Dereferences the store's last record unchecked, so call it only once a step has been stored.
TvbkSystemResultsStore& TBaseSystemCalculator::LastResult() const
{
    return *FSysResults->Last();
}

// Makes the hourly calculator for one run; the caller owns it. The year loop and the rating-point
// loop both get theirs here, so a change of type affects both.
std::unique_ptr<TBaseSystemTwoStageRefrigeration> TBaseSystemCalculator::CreateRefrigerationHour()
{
    return std::make_unique<TSystemTwoStageTransRefrigeration>(&System());
}

std::unique_ptr<TSystemTwoStageHeating> TBaseSystemCalculator::CreateHeatingHour()
{
    return std::make_unique<TSystemTwoStageHeating>(&System());
}

bool TBaseSystemCalculator::HeatingSystem() const
{
    return HeatingSystemTypes.Contains(System().SystemType());
}

// The loops read their input from members, so CalcSystem must have set these before this call.
void TBaseSystemCalculator::RunBySystemType()
{
    if (HeatingSystem())
        CalculateHeatingSystem();
    else
        CalculateRefrigerationSystem();
}

// The returned function captures this and must not outlive the calculator. The loops keep it in a
// local variable for the length of one run.
THandleCondUnitWarnings TBaseSystemCalculator::RefrigerationCallback()
{
    return [this](TvbkPackResults& Results, const TvbkCompressorPackModel& Pack, const TvbkSuctionSide& SucSide,
                  TWarnings Warnings, double QeMech, bool IsLT) {
        HandleRefrigerationWarnings(Results, Pack, SucSide, Warnings, QeMech, IsLT);
    };
}

THandleHeatingModeWarnings TBaseSystemCalculator::HeatingCallback()
{
    return [this](TvbkPackResults& Results, const TvbkCompressorPackModel& Pack, const TvbkSuctionSideHP& SucSide,
                  const TvbkDischargeSideHP& DiscSide, TWarnings Warnings, double QcReq, double QcBackupDel,
                  double QeReq, bool IsLT, bool PackRunning) {
        HandleHeatingWarnings(Results, Pack, SucSide, DiscSide, Warnings, QcReq, QcBackupDel, QeReq, IsLT,
                              PackRunning);
    };
}

// ---- the year -------------------------------------------------------------------------------

TvbkYearCalculator::TvbkYearCalculator(TvbkPackSystem& ASystem, const TvbkRunSchedule& ARunSchedule,
                                       int FirstMonth, int LastMonth)
    : TBaseSystemCalculator(ASystem), FFirstMonth(FirstMonth), FLastMonth(LastMonth), FRunSchedule(ARunSchedule)
{
    // The store is a member of this object and calls back into it, so the captured pointer stays
    // valid as long as the store can use it.
    FSysResults->SetOnMonthReady([this](TvbkSystemResultsStoreList*) { DoMonthReady(); });
}

TvbkYearCalculator::~TvbkYearCalculator() = default;

// Prepares ground water, chart, clock and store, runs the months, then does the passes that need
// the whole run, and last writes the yearly energies to the system. An exception from the run or
// those passes is passed on with FDone still false and the system's yearly energies not rewritten.
void TvbkYearCalculator::CalcSystem(const TvbkWeatherDataHolder& AWeatherDataHolder, double DTAmb,
                                    TvbkMonthBarChart* AChart, TvbkStopWatchText* StopWatch,
                                    TvbkProgressStep* ProgressCalculating)
{
    // Cleared before anything can throw, so an aborted run is not taken for a finished one.
    FDone = false;
    // Only the address is kept: the holder must stay alive and unchanged while the run reads it.
    FWeatherDataHolder = &AWeatherDataHolder;
    // The ground water's reference is the weather year's own mean, without
    // the offset.
    System().GWCooling().InitGw(AWeatherDataHolder.TemperatureArray().MeanValue() + 273.15);
    FDTAmb = DTAmb;
    FChartResult.reset();
    if (AChart)
        FChartResult = std::make_unique<TvbkChartResults>(*AChart, System());
    TimeHandler().SetStopWatch(StopWatch);
    TimeHandler().SetProgressCalculating(ProgressCalculating);
    FSysResults->SetKeepSteps(FKeepHourRecords);
    // Counts the hours so that the store can reserve room ahead. The bounds are clamped for this
    // count only: months 0 to 1 count January alone, 24 * 31 = 744 hours.
    int hours = 0;
    // The calendar refuses months outside 1 to 24 itself.
    for (int m = std::max(FFirstMonth, 1); m <= std::min(FLastMonth, 24); ++m)
        hours += 24 * TvbkCalcTimeHandler::MonthDays(m);
    FSysResults->ReserveHours(hours);
    try {
        // The months are reported to the chart and the listener during this call, before the
        // passes below have run.
        RunBySystemType();
        // Heat pumps and the boiler have no rain-water cooling.
        if (!HeatingSystem())
            RainwaterPass();
        // Works on the results of the complete run, so it comes after the loop and before Compact.
        System().GWCooling().ThermalBalance(*FSysResults);
    } catch (...) {
        FChartResult.reset();
        FSysResults->Compact();
        throw;
    }
    // The boiler's energy is split off so that it is not counted twice: a total of 50 with 8 from
    // the boiler gives 42 here and 8 as backup.
    System().SetEYearly(FSysResults->EYearTot - FSysResults->EYearBoiler);
    System().SetEYearlyBackup(FSysResults->EYearBoiler);
    FSysResults->Compact();
    FDone = true;
    FChartResult.reset();
}

// Asks the calendar schedule first and the ambient temperature limit second, so an hour failing
// both is reported as ssScheduledOff. Month, weekday and hour come from the time handler, which
// must already stand on the hour in question. Tdry is in °C and includes the run's offset; the
// schedule takes kelvin, so -5 °C is asked as 268.15 K.
TvbkSystemState TvbkYearCalculator::RunningState(const TvbkAmb& Amb, bool HeatPump) const
{
    const TvbkCalcTimeHandler& t = TimeHandler();
    if (!FRunSchedule.IsRunning(t.CurMonth(), t.WeekDay(), t.CurHour()))
        return ssScheduledOff;
    const double tAmb = Amb.Tdry + 273.15;
    const bool running = HeatPump ? FRunSchedule.IsRunningHP(tAmb) : FRunSchedule.IsRunningRef(tAmb);
    return running ? ssOn : ssScheduledOffTamb;
}

// Steps through months, days and hours, computing both stages together in one call per hour. Hours
// in which the system is off are calculated and stored too, with their state passed along, so the
// store receives a record for each hour of the run.
void TvbkYearCalculator::CalculateRefrigerationSystem()
{
    TvbkCalcTimeHandler& t = TimeHandler();
    TvbkPackSystem& s = System();
    TvbkSuctionSide& sucMT = s.Properties().SuctionSide();
    TvbkSuctionSide& sucLT = s.LTProperties().SuctionSide();
    TvbkDischargeSide& discMT = s.Properties().DischargeSide();
    TvbkDischargeSide& discLT = s.LTProperties().DischargeSide();
    const THandleCondUnitWarnings callback = RefrigerationCallback();
    const std::unique_ptr<TBaseSystemTwoStageRefrigeration> hour = CreateRefrigerationHour();
    TBaseSystemTwoStageRefrigeration& calc = *hour;

    // InitTime comes before the profiles because they are started at the calendar's MonthFrom.
    for (TvbkPackProperties* stage : {&s.Properties(), &s.LTProperties()}) {
        t.InitTime(FFirstMonth, FLastMonth);
        stage->DischargeSide().WaterCooledCondenserDesign().Profile().InitProfile(0, t.MonthFrom());
        stage->SuctionSide().QeProfile().InitProfile(0, t.MonthFrom());
        stage->SuctionSide().TeProfile().InitProfile(0, t.MonthFrom());
    }
    const TvbkWeatherDataHolder& w = *FWeatherDataHolder;
    const TWeatherDataProperty& dryBulb = w.TemperatureArray();
    const TWeatherDataProperty& wetBulb = w.WetBulbArray();
    const TWeatherDataProperty& humidity = w.RHArray();

    // The records start each run at zero; the fields the calculator does
    // not fill keep that value.
    TvbkAmb condAmbMT{};
    TvbkAmb condAmbLT{};
    // Sets the clock to the hour (1 to 24 here, 0 to 23 in the calendar) and fills the record from
    // it. Weather hours count from 1 and profile values from 0: at HourCnt 25 the weather is read
    // with 25 and the water profile with 24. The weather starts over above 8760. Without a
    // water-cooled condenser TSupply and TReturn are left as they were.
    const auto readAmbient = [&](TvbkAmb& Amb, TvbkDischargeSide& Disc, int Hour) {
        t.UpdateDateTime(static_cast<std::uint16_t>(Hour - 1));
        const int h = t.HourCnt();
        Amb.Tdry = dryBulb.GetValue(h) + FDTAmb;
        Amb.Twb = wetBulb.GetValue(h) + FDTAmb;
        Amb.RH = humidity.GetValue(h);
        if (Disc.CondenserType() == ctWaterCooled) {
            const double water = Disc.WaterCooledCondenserDesign().Profile().GetSIValueIdx(h - 1) - 273.15;
            Amb.TSupply = water;
            Amb.TReturn = water;
        }
    };

    for (int m = t.MonthFrom(); m <= t.MonthTo(); ++m) {
        t.SetCurMonth(m);
        const bool hrActiveLT = discLT.HeatRecovery().GetHR_Month(t.CurMonth());
        const bool hrActiveMT = discMT.HeatRecovery().GetHR_Month(t.CurMonth());
        const bool gwCoolingOn = s.GWCooling().GW_Month(t.CurMonth());
        const int days = TvbkCalcTimeHandler::MonthDays(m);
        for (int d = 1; d <= days; ++d) {
            t.SetCurDay(d);
            // The profiles must know the weekday before the day's first hour is read from them.
            for (TvbkPackProperties* stage : {&s.LTProperties(), &s.Properties()}) {
                stage->SuctionSide().QeProfile().SetCurDayOfTheWeek(t.WeekDay());
                stage->SuctionSide().TeProfile().SetCurDayOfTheWeek(t.WeekDay());
                stage->DischargeSide().WaterCooledCondenserDesign().Profile().SetCurDayOfTheWeek(t.WeekDay());
            }
            for (int h = 1; h <= 24; ++h) {
                // Both stages see the same air; the records differ only in the condenser water.
                // Reading twice is harmless to the clock, since only IncHour at the end of the
                // hour moves the count on.
                readAmbient(condAmbMT, discMT, h);
                readAmbient(condAmbLT, discLT, h);
                const TvbkSystemState state = RunningState(condAmbMT);
                auto resStore = FSysResults->NewStep(t.CurDate());
                const int idx = t.HourCnt() - 1;
                const double teLT = sucLT.TeProfile().GetSIValueIdx(idx) - 273.15;
                const double teMT = sucMT.TeProfile().GetSIValueIdx(idx) - 273.15;
                const double tAmb = condAmbMT.Tdry + 273.15;
                const double qeReqLT = sucLT.QeProfile().GetSIValueTambIdx(idx, tAmb);
                const double qeReqMT = sucMT.QeProfile().GetSIValueTambIdx(idx, tAmb);
                calc.Calculate(condAmbLT, condAmbMT, teLT, teMT, 0.0, 0.0, qeReqLT, qeReqMT, 0.0, true, hrActiveLT,
                               hrActiveMT, gwCoolingOn, state, callback, *resStore);
                // Ownership passes to the store here; resStore is empty afterwards.
                FSysResults->Add(std::move(resStore));
                t.IncHour();
            }
        }
        // Called once after the month's last hour, so that the store's month matches the
        // calendar's.
        FSysResults->IncMonth();
    }
}

// Walks January to December hour by hour with a calendar of its own. It works on a copy of the
// profile because starting it and setting weekdays change it, and the caller's profile may be in
// use by a run.
TvbkProfileYearValues ProfileYearValues(const TvbkGenericProfile& AProfile)
{
    TvbkGenericProfile profile(AProfile);
    TvbkCalcTimeHandler t;
    t.InitTime(1, 12);
    profile.InitProfile(0, t.MonthFrom());
    TvbkProfileYearValues result;
    double sum = 0.0;
    int hours = 0;
    for (int m = t.MonthFrom(); m <= t.MonthTo(); ++m) {
        t.SetCurMonth(m);
        const int days = TvbkCalcTimeHandler::MonthDays(m);
        for (int d = 1; d <= days; ++d) {
            t.SetCurDay(d);
            profile.SetCurDayOfTheWeek(t.WeekDay());
            for (int h = 1; h <= 24; ++h) {
                t.UpdateDateTime(static_cast<std::uint16_t>(h - 1));
                const double v = profile.GetSIValueIdx(t.HourCnt() - 1);
                // The first hour sets both extremes whatever its value, so no start value can be
                // mistaken for a minimum or maximum.
                if (hours == 0 || v < result.Min)
                    result.Min = v;
                if (hours == 0 || v > result.Max)
                    result.Max = v;
                sum += v;
                ++hours;
                t.IncHour();
            }
        }
    }
    // A constant profile returns its value exactly instead of a sum divided by the hours, which
    // could be off by rounding. The divisor is not zero, as the loop covers a whole year.
    result.Mean = result.Min == result.Max ? result.Min : sum / hours;
    return result;
}

// Passes each stored hour's water to the rain-water data and finds the circulating flow as the
// largest design or hourly amount. Starting from zero keeps an earlier run's maximum out: hours
// with design 5 and water 3, then design 5 and water 6, give 5 and then 6. It needs the hour
// records, so CalcSystem calls it after the loop.
void TvbkYearCalculator::RainwaterPass()
{
    TvbkRainwaterInfo& rain = System().RainwaterInfo();
    rain.SetmCirc(0.0);
    const TvbkHourlyResults& hours = FSysResults->Hours();
    for (int i = 0; i < hours.Count(); ++i) {
        const TvbkHourPoint& r = hours.Point(hours.MT(i).W);
        rain.SetEvaporation(i + 1, r.mWater);
        rain.SetmCirc(std::max({r.mwDesign, r.mWater, rain.mCirc()}));
    }
}

// The chart is served before the listener, so a listener that redraws finds the month's bars in
// place.
void TvbkYearCalculator::DoMonthReady()
{
    if (FChartResult)
        FChartResult->AddMonth(FSysResults->CurMonth(), FSysResults->MonthResult(), FSysResults->MonthResultLT());
    if (FOnMonthReady)
        FOnMonthReady(this);
}

// ---- the rating points ------------------------------------------------------------------

namespace {

// Restores the user's choice of the custom ground temperature when the
// rating run ends, however it ends.
class TGroundFlagRestore {
public:
    explicit TGroundFlagRestore(TvbkGroundWaterCooling& AGw) : FGw(AGw), FUserFlag(AGw.UseCustomTGround()) {}
    ~TGroundFlagRestore() { FGw.SetUseCustomTGround(FUserFlag); }
    TGroundFlagRestore(const TGroundFlagRestore&) = delete;
    TGroundFlagRestore& operator=(const TGroundFlagRestore&) = delete;

private:
    TvbkGroundWaterCooling& FGw;
    bool FUserFlag;
};

}  // namespace

// Keeps pointers to both lists, which must outlive the run. An exception leaves FDone false, and
// the guard below still puts the ground temperature flag back.
void TRatingPointsCalculator::CalcSystem(TvbkStopWatchText* StopWatch, TvbkProgressStep* ProgressCalculating,
                                         const TRatingPointsInfoList& RPInfoList,
                                         const TRatingPointsInfoListHP& RPInfoListHP, bool HasTwoStage)
{
    FHasTwoStage = HasTwoStage;
    FRPInfoList = &RPInfoList;
    FRPInfoListHP = &RPInfoListHP;
    FDone = false;
    TvbkGroundWaterCooling& gw = System().GWCooling();
    // Must be constructed before the flag is changed, because it remembers the value it finds.
    const TGroundFlagRestore restore(gw);
    // The points work against the system's custom ground temperature.
    gw.SetUseCustomTGround(true);
    gw.InitGw(-999.0);
    TimeHandler().SetStopWatch(StopWatch);
    TimeHandler().SetProgressCalculating(ProgressCalculating);
    RunBySystemType();
    FDone = true;
}

// Calculates one record per rating point with both stages at the same ambient record. The run
// schedule is not asked: each point counts as running.
void TRatingPointsCalculator::CalculateRefrigerationSystem()
{
    TvbkCalcTimeHandler& t = TimeHandler();
    TvbkPackSystem& s = System();
    const THandleCondUnitWarnings callback = RefrigerationCallback();
    const std::unique_ptr<TBaseSystemTwoStageRefrigeration> hour = CreateRefrigerationHour();
    TBaseSystemTwoStageRefrigeration& calc = *hour;
    // The general switches are used here, where the year loop asks month by month.
    const bool hrActiveLT = s.LTProperties().DischargeSide().HeatRecovery().HeatRecovery;
    const bool hrActiveMT = s.Properties().DischargeSide().HeatRecovery().HeatRecovery;
    const bool gwCoolingOn = s.GWCooling().Enabled();
    t.SetCurMonth(1);
    t.SetCurDay(1);
    // The evaporating temperatures the year runs at.
    const double teLT = ProfileYearValues(s.LTProperties().SuctionSide().TeProfile()).Mean - 273.15;
    const double teMT = ProfileYearValues(s.Properties().SuctionSide().TeProfile()).Mean - 273.15;
    // In a project with two-pack systems a single-pack system is rated at
    // the points' LT load.
    const bool ltLoadOnMT = FHasTwoStage && SinglePackRatingTypes.Contains(s.SystemType());
    for (int i = 0; i < FRPInfoList->Count(); ++i) {
        const TRatingPointsInfo& p = *FRPInfoList->GetItem(i);
        t.UpdateRatingPoint(i);
        const double tAmb = p.Tamb().GetSIValue() - 273.15;
        const double rh = p.RelHum().GetSIValue();
        TvbkAmb amb{};
        amb.Tdry = tAmb;
        // TwbTRH takes kelvin and a fraction, while the record holds °C and percent: 32 °C at 40 %
        // goes in as 305.15 and 0.4.
        amb.Twb = FHumAir->TwbTRH(tAmb + 273.15, rh / 100.0) - 273.15;
        amb.RH = rh;
        // A point has no separate water temperature, so supply and return are both set to its
        // ambient temperature.
        amb.TSupply = tAmb;
        amb.TReturn = tAmb;
        auto resStore = FSysResults->NewStep(t.CurDate());
        const double qeReqLT = ltLoadOnMT ? 0.0 : p.CapLoadLT().GetSIValue();
        const double qeReqMT = ltLoadOnMT ? p.CapLoadLT().GetSIValue() : p.CapLoad().GetSIValue();
        calc.Calculate(amb, amb, teLT, teMT, 0.0, 0.0, qeReqLT, qeReqMT, 0.0, true, hrActiveLT, hrActiveMT,
                       gwCoolingOn, ssOn, callback, *resStore);
        FSysResults->Add(std::move(resStore));
        t.IncHour();
    }
}
