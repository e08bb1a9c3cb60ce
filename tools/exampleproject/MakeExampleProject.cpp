// Writes the sample project "Example.qvrprj" shipped beside the program:
// the R744 booster of the headless year run as the reference and beside it
// the conventional R404A system of the same duty (two one-stage packs,
// medium and low temperature, of 50 Hz compressors), in Frankfurt with the
// default run schedule, as the program's project document saves it. Both
// are two-pack types, so the reference's loads map MT to MT and LT to LT.
//
// Usage: make_example_project <data folder> <project file>
#include "CvbkPackProject.h"
#include "ExampleSystems.h"
#include "YearRun.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>

namespace {

// The pack's own capacity is the suction side's suggested load (else the
// medium-temperature pack's less the low-temperature pack's heat).
bool OwnLoadType(TvbkSystemType T)
{
    switch (T) {
    case stOneStage:
    case stOneStageTrans:
    case stTwoOneStage:
    case stTwoOneStageCommon:
    case stTwoOneStageSubCool:
    case stTwoOneStageSubCoolCommon:
    case stOneStageHP:
    case stOneStageTransParallel:
    case stOneStageTransEjector:
    case stOneStageTransHP:
    case stOneStageTransEjectorParallel:
        return true;
    default:
        return false;
    }
}

// The program shows a suction side's load as its relative size times the
// load its pack suggests (in tenths of the display unit) and stores what it
// shows; the example systems set the load itself, so the relative size is
// set to match: opened in the program, the systems keep their loads.
void MatchRelativeSize(TvbkSuctionSide& Side, double SuggestedSI)
{
    const double suggested = std::nearbyint(CoolingCapacityFromSI(SuggestedSI) * 10.0) / 10.0;
    const double load = CoolingCapacityFromSI(Side.QeProfile().DimValue().GetSIValue());
    if (std::abs(suggested) > 1e-12)
        Side.RelSize = load / suggested * 100.0;
}

void MatchRelativeSizes(TvbkPackSystem& System)
{
    const bool twoPack = TwoPackSystemTypes.Contains(System.SystemType());
    double mt = System.Properties().Pack().DimensioningQe();
    if (!OwnLoadType(System.SystemType()))
        mt -= System.LTProperties().Pack().DimensioningQc();
    MatchRelativeSize(System.Properties().SuctionSide(), mt);
    if (twoPack)
        MatchRelativeSize(System.LTProperties().SuctionSide(), System.LTProperties().Pack().DimensioningQe());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_example_project <data folder> <project file>\n";
        return 2;
    }
    try {
        InitUnitSystem();
        InitStdValues();
        InitStandardDimValues();
        TYearRunData data;
        LoadYearRunData(argv[1], data);
        SelectYearRunWeather(data.Weather, DefaultYearRunWeather);
        TvbkPackProject project;
        project.SetWeatherDataHolder(&data.Weather);
        auto booster = MakeR744Booster(data.Compressors);
        booster->SetReferenceSystem(true);
        project.Systems().Add(std::move(booster));
        project.Systems().Add(MakeR404APacks(data.Compressors));
        project.RunSchedule().DefaultSchedule();
        project.ProjectName = "Example supermarket";
        project.IncMonthDiagram = project.IncMonthTable = project.IncLCC = project.IncCO2 = true;
        project.Use100YearGwp = true;
        project.IncOverview = true;
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        // Written, read back as the program reads it (the packs' design
        // capacities come with the compressors), the relative sizes set to
        // the loads, and written again.
        TvbkPackProject loaded;
        loaded.SetWeatherDataHolder(&data.Weather);
        if (!project.Save(argv[2], {}) || !loaded.Load(argv[2], data.Compressors)) {
            std::cerr << "make_example_project: cannot write " << argv[2] << "\n";
            return 1;
        }
        for (int i = 0; i < loaded.Systems().Count(); ++i)
            MatchRelativeSizes(loaded.Systems().Items(i));
        // The refrigeration rating points at the booster's design loads, at
        // 32, 25, 15 and 5 degC ambient.
        const TvbkPackSystem& reference = loaded.Systems().Items(0);
        const double kAmbientsSI[] = {305.15, 298.15, 288.15, 278.15};
        for (int i = 0; i < loaded.RatingPointsInfoList().Count(); ++i) {
            TRatingPointsInfo& point = *loaded.RatingPointsInfoList().GetItem(i);
            point.Tamb().SetSIValue(kAmbientsSI[i % 4]);
            point.CapLoad().SetSIValue(reference.Properties().SuctionSide().QeProfile().DimValue().GetSIValue());
            point.CapLoadLT().SetSIValue(reference.LTProperties().SuctionSide().QeProfile().DimValue().GetSIValue());
        }
        if (!loaded.Save(argv[2], {})) {
            std::cerr << "make_example_project: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_example_project: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
