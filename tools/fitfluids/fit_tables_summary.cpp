// Lists the reference tables of the given fluid folders: rows per table and
// the temperature span of the saturation table. A quick check that a tables
// folder is complete before a fit is run.
//
//     fit_tables_summary TABLES R404A R1234ze(E) ...
#include "FluidTables.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TABLES FLUID...\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::printf("tables: %s\n", ReadFluidTablesVersion(root).c_str());
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string folder = FluidTableFolderName(argv[i]);
            const TFluidTables t = ReadFluidTables(root + "/" + folder);
            const auto& sat = t.Saturation;
            std::printf("%-12s saturation %zu rows (%.2f-%.2f K), single phase %zu, ideal gas %zu, dilute gas %zu, "
                        "approximate transport %zu/%zu\n",
                        argv[i], sat.Size(), sat.Empty() ? 0.0 : sat.At(0, "T_K"),
                        sat.Empty() ? 0.0 : sat.At(sat.Size() - 1, "T_K"), t.SinglePhase.Size(), t.IdealGas.Size(),
                        t.DiluteGas.Size(), t.TransportApprox.Size(), t.TransportApproxVapour.Size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
