// Writes the sample project "Example.qvrprj" shipped beside the program:
// the two example systems of the headless year run (the R744 booster and
// the R404A pack) in Frankfurt with the default run schedule, as the
// program's project document saves it.
//
// Usage: make_example_project <data folder> <project file>
#include "CvbkPackProject.h"
#include "ExampleSystems.h"
#include "YearRun.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <exception>
#include <filesystem>
#include <iostream>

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
        project.Systems().Add(MakeR404APack(data.Compressors));
        project.RunSchedule().DefaultSchedule();
        project.ProjectName = "Example supermarket";
        project.IncMonthDiagram = project.IncMonthTable = project.IncLCC = project.IncCO2 = true;
        project.Use100YearGwp = true;
        project.IncOverview = true;
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        if (!project.Save(argv[2], {})) {
            std::cerr << "make_example_project: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_example_project: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
