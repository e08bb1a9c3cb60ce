#include "CvbkYearCalculator.h"

#include "UvbkColorValues.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Units.BasicUnits.h"

namespace {

// Created chart results of the whole process; never reset, so the systems
// of one calculation stack in separate groups.
int ChartResultsCount = 0;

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

TvbkChartResults::TvbkChartResults(TvbkMonthBarChart& AChart, TvbkPackSystem& ASystem)
    : FSystem(ASystem), FStackGroup(++ChartResultsCount)
{
    const TColor c = NextOtherColor();
    const std::string& name = ASystem.SystemName();
    if (ASystem.SystemType() != stBoiler)
        WCompSeries = NewSeries(AChart, name, "Compressor", c, FStackGroup);
    if (ASystem.BackupHeaterInfo().Enabled())
        WAuxSeries = NewSeries(AChart, name, "Auxiliary heater", SetColorLightness(c, 180), FStackGroup);
    WAddSeries = NewSeries(AChart, name, "Fans and pumps", SetColorLightness(c, 220), FStackGroup);
}

void TvbkChartResults::AddMonth(int Month, const TvbkMonthResult& MT, const TvbkMonthResult& LT)
{
    const TvbkMonthEnergies e = MonthEnergies(MT, LT, Month);
    const std::string label = ShortMonthName(Month);
    if (WCompSeries)
        WCompSeries->AddBar(ElectricEnergyFromSI(e.Compressor), label);
    WAddSeries->AddBar(ElectricEnergyFromSI(e.FansAndPumps), label);
    if (WAuxSeries)
        WAuxSeries->AddBar(ElectricEnergyFromSI(e.AuxiliaryHeater), label);
}
