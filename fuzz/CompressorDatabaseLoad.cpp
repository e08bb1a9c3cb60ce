// Fuzzes the compressor database reader: any byte sequence either loads or
// gives false, never crashes, and a refused input leaves the database as it
// was. What loads saves and loads again to the same content.
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string FuzzDbBytes(TvbkManufacturerList& Db)
{
    std::ostringstream out;
    Db.SaveToStream(out, csSaveAll);
    return out.str();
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

    TvbkManufacturerList db;
    auto poly = std::make_unique<TvbkCompressorPolynomial>();
    poly->SetManufacturer("Fuzz");
    poly->SetName("F 1");
    db.AddCompressor(std::move(poly));
    const std::string before = FuzzDbBytes(db);

    std::istringstream in(input);
    if (!db.LoadFromStream(in)) {
        if (FuzzDbBytes(db) != before)
            std::abort();
        return 0;
    }
    for (int i = 0; i < db.Count(); ++i) {
        TvbkCompressorPolynomialList* list = db.GetCompressors(i);
        for (int j = 0; j < list->Count(); ++j)
            if (list->IndexOfNameID(list->GetItem(j)->IDName_trimmed(), false) < 0)
                std::abort();
    }
    const std::string saved = FuzzDbBytes(db);
    TvbkManufacturerList again;
    std::istringstream in2(saved);
    if (!again.LoadFromStream(in2) || FuzzDbBytes(again) != saved)
        std::abort();

    // Adding what was saved must read as well.
    std::istringstream in3(saved);
    if (!again.AddFromStream(in3))
        std::abort();
    return 0;
}
