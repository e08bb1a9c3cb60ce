// Fuzzes the translation catalogue reader (compiled "*.mo" files read at
// start-up): any input loads as a catalogue or loads nothing, never
// crashes, loops or allocates without bound, and the file gives what its
// bytes give.
#include "FuzzScratch.h"
#include "UvbkGnuGettext.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    TvbkMoCatalogue fromBytes;
    const bool loaded = fromBytes.LoadFromBytes(input);
    if (!loaded && fromBytes.Count() != 0)
        std::abort();
    const auto file = fuzzscratch::Write("CatalogueLoad", "Quelvor.mo", input);
    TvbkMoCatalogue fromFile;
    if (fromFile.LoadFromFile(file.string()) != loaded || fromFile.Count() != fromBytes.Count())
        std::abort();
    if (loaded)
        (void)fromFile.Find("Language");
    return 0;
}
