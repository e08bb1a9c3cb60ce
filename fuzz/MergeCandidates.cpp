// Fuzzes the merge of an imported exchange file: the input, as a database
// file, against a fixed small database. Candidates are built, all chosen,
// merged, saved and loaded again; the database then holds every earlier
// compressor and one compressor more per merged new candidate. A file the
// loaders refuse gives no candidate and changes nothing.
#include "FuzzScratch.h"
#include "UCompMerge.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

int CountCompressors(const TvbkManufacturerList& Db)
{
    int n = 0;
    for (int i = 0; i < Db.Count(); ++i)
        n += Db.GetCompressors(i)->Count();
    return n;
}

void MakeDatabase(TvbkManufacturerList& Db)
{
    for (const char* name : {"F 1", "F 2"}) {
        auto poly = std::make_unique<TvbkCompressorPolynomial>();
        poly->SetManufacturer("Fuzz");
        poly->SetName(name);
        poly->NameAliases().Add("Old F");
        Db.AddCompressor(std::move(poly));
    }
    auto user = std::make_unique<TvbkCompressorPolynomial>();
    user->SetManufacturer("Other");
    user->SetName("U 1");
    user->SetUserComp(true);
    Db.AddCompressor(std::move(user));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool initialised = [] {
        InitStandardDimValues();
        return true;
    }();
    (void)initialised;
    const std::string file =
        fuzzscratch::Write("MergeCandidates", "import.vrd",
                           std::string_view(reinterpret_cast<const char*>(data), size))
            .string();

    TvbkManufacturerList db;
    MakeDatabase(db);
    std::vector<const TvbkCompressorPolynomial*> before;
    for (int i = 0; i < db.Count(); ++i)
        for (int j = 0; j < db.GetCompressors(i)->Count(); ++j)
            before.push_back(db.GetCompressors(i)->GetItem(j));
    const int count = CountCompressors(db);

    TCompMergeList merges(db);
    const std::vector<std::string> failed = merges.LoadFilesToMerge({file});
    if (!failed.empty() && merges.Count() != 0)
        std::abort();
    int added = 0;
    for (int i = 0; i < merges.Count(); ++i) {
        merges.Items(i).DoMerge = true;
        added += merges.Items(i).MergeResult == mrNew;
        (void)MergeItemText(merges.Items(i));
    }
    merges.PerformMerge();
    if (CountCompressors(db) != count + added)
        std::abort();

    std::ostringstream out;
    db.SaveToStream(out, csSaveAll);
    TvbkManufacturerList again;
    std::istringstream in(out.str());
    if (!again.LoadFromStream(in) || CountCompressors(again) != count + added)
        std::abort();
    // No earlier compressor is gone (its fields may be the imported ones).
    for (const TvbkCompressorPolynomial* comp : before) {
        bool found = false;
        for (int i = 0; i < db.Count() && !found; ++i)
            found = db.GetCompressors(i)->IndexOf(comp) >= 0;
        if (!found)
            std::abort();
    }
    return 0;
}
