// Fuzzes the text ini engine: parsing any text and writing it back keeps
// every key readable with the same value.
#include "Zav.Base.PlatformIniFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    TvbkIniDocument doc;
    doc.Parse(input);
    TvbkIniDocument again;
    again.Parse(doc.Text());
    for (const auto& section : doc.SectionNames())
        for (const auto& key : doc.KeyNames(section)) {
            const std::string* a = doc.Find(section, key);
            const std::string* b = again.Find(section, key);
            if (!a || !b || *a != *b)
                std::abort();
        }
    doc.Set("Fuzz", "Key", input);
    again.Parse(doc.Text());
    if (!again.Find("Fuzz", "Key"))
        std::abort();
    return 0;
}
