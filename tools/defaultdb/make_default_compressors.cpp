// Writes the default master compressor database "Compressors.ini" from the
// published coefficient table:
//   make_default_compressors <compressors_si.csv> <rating_checks.csv> <Compressors.ini>
// Lists the compressors it leaves out, and why, and the residuals of every
// transcritical record's mass flow and power fit on the standard output.
#include "DefaultCompressorSource.h"

#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <cstdio>
#include <exception>
#include <iostream>

// The exit status is 2 for a wrong argument count, 1 when reading, building or saving fails, and 0
// once the database is written. Left-out compressors do not change it; they show only on the
// standard output, while errors go to the standard error.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr
            << "usage: make_default_compressors <compressors_si.csv> <rating_checks.csv> <Compressors.ini>\n";
        return 2;
    }
    try {
        InitUnitSystem();
        InitStandardDimValues();
        const std::vector<TSourceRow> coefficients = ReadSourceTable(argv[1]);
        const std::vector<TSourceRow> ratingChecks = ReadSourceTable(argv[2]);
        TvbkManufacturerList database;
        const TDefaultDatabaseResult result = BuildDefaultDatabase(coefficients, ratingChecks, database);
        // Saving comes before the report, so the lines printed below describe a file that has been
        // written. A failed save ends the run with no report at all.
        if (!database.SaveToFile(argv[3], csSaveAll)) {
            std::cerr << "make_default_compressors: cannot write " << argv[3] << "\n";
            return 1;
        }
        std::cout << argv[3] << ": " << database.Count() << " manufacturers, " << result.Compressors
                  << " compressors\n";
        for (const TLeftOutCompressor& c : result.LeftOut)
            std::cout << "left out " << c.Id << ": " << c.Reason << "\n";
        for (const TTranscriticalFit& f : result.TranscriticalFits) {
            std::cout << "transcritical record of " << f.Id << ": fitted on " << f.SubcriticalPoints
                      << " subcritical and " << f.TranscriticalPoints << " transcritical points\n";
            // Both pairs hold a label and a pointer into f, so they share one type and a single
            // loop prints them without copying the residuals. The pointers stay valid because
            // result outlives the loop.
            for (const auto& [what, r] : {std::pair{"mass flow", &f.MassFlow}, std::pair{"power", &f.Power}}) {
                char line[200];
                // Residuals are shares, so the factor 100 prints 0.03 as "3.000 %". The size
                // passed to snprintf cuts an overlong line instead of overflowing the buffer.
                std::snprintf(line, sizeof line,
                              "  %-9s largest residual subcritical %.3f %% at Te %.1f C, %.2f bar; "
                              "transcritical %.3f %% at Te %.1f C, %.1f bar\n",
                              what, 100.0 * r->Subcritical.Residual, r->Subcritical.Te, r->Subcritical.Pgc,
                              100.0 * r->Transcritical.Residual, r->Transcritical.Te, r->Transcritical.Pgc);
                std::cout << line;
            }
        }
        for (const TLeftOutCompressor& c : result.TranscriticalLeftOut)
            std::cout << "transcritical record of " << c.Id << " left out: " << c.Reason << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_default_compressors: " << e.what() << "\n";
        return 1;
    }
}
