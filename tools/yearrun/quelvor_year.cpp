// The headless year run: one year of an example system (or of a project's
// systems) on the shipped data, printed as a table of months.
//   quelvor_year [--system r744-booster|r404a-mt|r404a-packs] [--weather <location>]
//                [--offset <K>] [--data <folder>] [--project <file>] [--csv]
//                [--no-equal-loads]
#include "YearRun.h"

#include "Zav.Platform.VersionResource.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The program's folders and settings file are Quelvor's.
    vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunYearProgram(args, "/proc/self/exe", std::cout, std::cerr);
}
