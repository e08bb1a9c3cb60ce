// Fuzzes the import of manufacturer data and metadata files: any text either
// imports, changes nothing, or raises the header error before anything
// changed; the counts never exceed the rows, and what the import made saves
// and loads again.
#include "FuzzScratch.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FuzzImportDbBytes(TvbkManufacturerList& Db)
{
    std::ostringstream out;
    Db.SaveToStream(out, csSaveAll);
    return out.str();
}

void FuzzImportSeed(TvbkManufacturerList& Db)
{
    for (const char* name : {"K 1", "K 1 old", "ZS21"}) {
        auto poly = std::make_unique<TvbkCompressorPolynomial>();
        poly->SetManufacturer("M");
        poly->SetName(name);
        poly->SetRNumber("R134a");
        Db.AddCompressor(std::move(poly));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool initialised = [] {
        InitStandardDimValues();
        return true;
    }();
    (void)initialised;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string file = fuzzscratch::Write("CompressorDataFileImport", "import.csv", input).string();

    TvbkManufacturerList db;
    FuzzImportSeed(db);
    const std::string before = FuzzImportDbBytes(db);
    TvbkStringList lines;
    lines.SetText(input);
    int imported = 0, updated = 0, failed = 0;
    try {
        db.ImportFromFile(file, imported, updated, failed);
        // Merges delete compressors, of which the database holds three.
        if (imported < 0 || updated < 0 || failed < 0 || imported + updated + failed > lines.Count() + 3)
            std::abort();
    } catch (const Exception&) {
        if (FuzzImportDbBytes(db) != before)
            std::abort();
    }

    // The lines applied as metadata directly.
    int merged = 0;
    updated = failed = 0;
    db.UpdateMetadata(lines, updated, merged, failed);
    if (updated + failed > lines.Count())
        std::abort();

    // Imported values may be normalised by the first load (a voltage that
    // is not a number, say); after that a save loads back to itself.
    TvbkManufacturerList again;
    std::istringstream in(FuzzImportDbBytes(db));
    if (!again.LoadFromStream(in))
        std::abort();
    const std::string saved = FuzzImportDbBytes(again);
    TvbkManufacturerList third;
    std::istringstream in2(saved);
    if (!third.LoadFromStream(in2) || FuzzImportDbBytes(third) != saved)
        std::abort();
    return 0;
}
