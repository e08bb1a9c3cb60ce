// The heat-pump runs of the year and the rating-point calculator: the
// heating demand from the heat sink's profile, the source temperature from
// the weather (air), the ground temperature or the source water's profile,
// the heating water's supply and return temperatures, one heat-pump hour
// per hour or rating point.
#include "CvbkYearCalculator.h"

#include "CRatingpoints.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.PackSystem.h"
#include "Zav.Props.HumAirIdeal.h"

namespace {

constexpr double KelvinOffset = 273.15;

// The supply and return temperatures (K) of the heating water in the hour
// of the day Hour (0 to 23): the zone-model condenser's water temperatures,
// else the supply temperature (by day from 07:00 to 22:59 and by night
// otherwise when it follows day and night) for both.
void HeatingWaterTemperatures(const TvbkDischargeSideHP& Disc, int Hour, double& TSupply, double& TReturn)
{
    if (Disc.CondenserType() == ctWaterCooledAdvanced) {
        TSupply = Disc.TSupplyWater.GetSIValue();
        TReturn = Disc.TReturnWater.GetSIValue();
        return;
    }
    if (!Disc.IsDayNight)
        TSupply = Disc.TSupply.GetSIValue();
    else if (Hour >= 7 && Hour <= 22)
        TSupply = Disc.TSupplyDay.GetSIValue();
    else
        TSupply = Disc.TSupplyNight.GetSIValue();
    TReturn = TSupply;
}

}  // namespace

void TvbkYearCalculator::CalculateHeatingSystem()
{
    TvbkCalcTimeHandler& t = TimeHandler();
    TvbkPackSystem& s = System();
    TvbkSuctionSideHP& sucMT = s.Properties().SuctionSideHP();
    TvbkSuctionSideHP& sucLT = s.LTProperties().SuctionSideHP();
    TvbkDischargeSideHP& discMT = s.Properties().DischargeSideHP();
    // The source: the low stage of a cascade, else the heating stage.
    TvbkSuctionSideHP& source = TwoPackSystemTypes.Contains(s.SystemType()) ? sucLT : sucMT;
    const THandleHeatingModeWarnings callback = HeatingCallback();
    const std::unique_ptr<TSystemTwoStageHeating> hour = CreateHeatingHour();
    TSystemTwoStageHeating& calc = *hour;

    t.InitTime(FFirstMonth, FLastMonth);
    const TvbkWeatherDataHolder& w = *FWeatherDataHolder;
    const TWeatherDataProperty& dryBulb = w.TemperatureArray();
    const TWeatherDataProperty& wetBulb = w.WetBulbArray();
    const TWeatherDataProperty& humidity = w.RHArray();
    // Every profile the hours read starts at the run's first month.
    TvbkGenericProfile& qcProfile = discMT.QcProfile();
    TvbkGenericProfile& qeProfile = source.QeProfile();
    TvbkGenericProfile& waterProfile = source.AdvancedWaterEvaporatorDesign().Profile();
    qcProfile.InitProfile(0, t.MonthFrom());
    qeProfile.InitProfile(0, t.MonthFrom());
    sucMT.AdvancedWaterEvaporatorDesign().Profile().InitProfile(0, t.MonthFrom());
    if (&source != &sucMT)
        waterProfile.InitProfile(0, t.MonthFrom());

    // The record starts each run at zero; the fields the loop does not
    // fill keep that value.
    TvbkAmb evapAmb{};
    for (int m = t.MonthFrom(); m <= t.MonthTo(); ++m) {
        t.SetCurMonth(m);
        const int days = TvbkCalcTimeHandler::MonthDays(m);
        for (int d = 1; d <= days; ++d) {
            t.SetCurDay(d);
            qcProfile.SetCurDayOfTheWeek(t.WeekDay());
            qeProfile.SetCurDayOfTheWeek(t.WeekDay());
            sucLT.AdvancedWaterEvaporatorDesign().Profile().SetCurDayOfTheWeek(t.WeekDay());
            sucMT.AdvancedWaterEvaporatorDesign().Profile().SetCurDayOfTheWeek(t.WeekDay());
            for (int h = 1; h <= 24; ++h) {
                t.UpdateDateTime(static_cast<std::uint16_t>(h - 1));
                const int hc = t.HourCnt();
                const int idx = hc - 1;
                evapAmb.Tdry = dryBulb.GetValue(hc) + FDTAmb;
                evapAmb.Twb = wetBulb.GetValue(hc) + FDTAmb;
                evapAmb.RH = humidity.GetValue(hc);
                evapAmb.TDayMean = dryBulb.GetDayMeanValue(t.DayOfTheYear()) + FDTAmb;
                // The source's supply temperature: the air, the ground. (The
                // zone-model water evaporator treats it as its outlet and sets
                // it itself; the hour's Carnot COP is taken at the source's own
                // temperature, which the hourly calculator sets from these.)
                if (source.EvaporatorType == etGroundEvaporator) {
                    evapAmb.TReturn = w.Ground(hc);
                    evapAmb.TSupply = evapAmb.TReturn;
                } else if (source.EvaporatorType == etAdvancedWaterEvaporator) {
                    evapAmb.TReturn = waterProfile.GetSIValueIdx(idx) - KelvinOffset;
                } else {
                    evapAmb.TSupply = evapAmb.Tdry;
                }
                const double qeReq =
                    source.QeLimit == TQdotLimitType::None ? -1.0 : qeProfile.GetSIValueIdx(idx);
                const TvbkSystemState state = RunningState(evapAmb, true);
                auto resStore = FSysResults->NewStep(t.CurDate());
                const double tLoad = discMT.UseDayMeanTamb ? evapAmb.TDayMean : evapAmb.Tdry;
                const double qcReq = qcProfile.GetSIValueTambIdx(idx, tLoad + KelvinOffset);
                double tSupply = 0.0;
                double tReturn = 0.0;
                HeatingWaterTemperatures(discMT, t.CurHour(), tSupply, tReturn);
                calc.Calculate(evapAmb, tSupply, tReturn, qeReq, qcReq, state, callback, *resStore);
                FSysResults->AddHP(std::move(resStore));
                t.IncHour();
            }
        }
        FSysResults->IncMonth();
    }
}

void TRatingPointsCalculator::CalculateHeatingSystem()
{
    TvbkCalcTimeHandler& t = TimeHandler();
    const THandleHeatingModeWarnings callback = HeatingCallback();
    const std::unique_ptr<TSystemTwoStageHeating> hour = CreateHeatingHour();
    TSystemTwoStageHeating& calc = *hour;
    TvbkPackSystem& s = System();
    const TvbkSuctionSideHP& source = TwoPackSystemTypes.Contains(s.SystemType())
                                          ? s.LTProperties().SuctionSideHP()
                                          : s.Properties().SuctionSideHP();
    // The point's source supplies at its temperature (the zone-model water
    // evaporator sets its own outlet).
    const bool sourceSupply = source.EvaporatorType != etAdvancedWaterEvaporator;
    t.SetCurMonth(1);
    t.SetCurDay(1);
    for (int i = 0; i < FRPInfoListHP->Count(); ++i) {
        const TRatingPointsInfoHP& p = *FRPInfoListHP->GetItem(i);
        t.UpdateRatingPoint(i);
        const double tAmb = p.Tamb().GetSIValue() - KelvinOffset;
        // A heat-pump point is taken at 50 % relative humidity, a ground or
        // water source at the point's ambient temperature.
        TvbkAmb amb{};
        amb.Tdry = tAmb;
        amb.Twb = FHumAir->TwbTRH(tAmb + KelvinOffset, 0.5) - KelvinOffset;
        amb.RH = 50.0;
        amb.TDayMean = tAmb;
        amb.TReturn = tAmb;
        if (sourceSupply)
            amb.TSupply = tAmb;
        auto resStore = FSysResults->NewStep(t.CurDate());
        calc.Calculate(amb, p.TSupply().GetSIValue(), p.TReturn().GetSIValue(), -1.0, p.CapLoad().GetSIValue(),
                       ssOn, callback, *resStore);
        FSysResults->AddHP(std::move(resStore));
        t.IncHour();
    }
}
