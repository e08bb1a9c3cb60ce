// Fuzzes the project document's file: any input either is refused with
// the project as it was or loads, and a loaded project saves and loads
// again with as many systems and report plots and the same identification. The database is
// empty and there is no weather holder, so systems find no compressors.
#include "FuzzScratch.h"

#include "CvbkPackProject.h"
#include "CvbkReportPlot.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kTarget = "ProjectFileLoad";

struct TSetup {
    TvbkManufacturerList Compressors;  // empty
    TSetup()
    {
        InitUnitSystem();
        InitStandardDimValues();
        InitStdValues();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static TSetup* setup = new TSetup;  // kept for the whole run
    const auto file =
        fuzzscratch::Write(kTarget, "project.qvrprj", std::string(reinterpret_cast<const char*>(data), size));
    TvbkPackProject project;
    project.ProjectName = "unchanged";
    if (!project.Load(file.string(), setup->Compressors)) {
        if (project.ProjectName != "unchanged" || project.Systems().Count() != 0)
            std::abort();
        return 0;
    }
    const auto again = fuzzscratch::Write(kTarget, "again.qvrprj", "");
    if (!project.Save(again.string(), {}))
        std::abort();
    TvbkPackProject reloaded;
    if (!reloaded.Load(again.string(), setup->Compressors))
        std::abort();
    if (reloaded.Systems().Count() != project.Systems().Count() || reloaded.ProjectName != project.ProjectName ||
        reloaded.Customer != project.Customer || !(reloaded.Comments() == project.Comments()) ||
        reloaded.Currency != project.Currency || reloaded.RepPlots().Count() != project.RepPlots().Count())
        std::abort();
    for (int i = 0; i < project.RepPlots().Count(); ++i)
        if (reloaded.RepPlots().Items(i).CurveNames() != project.RepPlots().Items(i).CurveNames())
            std::abort();
    return 0;
}
