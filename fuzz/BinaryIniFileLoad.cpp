// Fuzzes the document container's loader: any byte sequence either loads
// or gives false, never crashes or allocates beyond the input; what loads
// saves back to the same bytes and every value reads within its bytes.
#include "Zav.Base.BinaryIniFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    TvbkBinaryIniFile ini(false);
    const bool loaded = ini.LoadFromStream(in);

    TvbkStringList sections;
    ini.ReadSections(sections);
    for (const auto& section : sections.Lines()) {
        TvbkStringList keys;
        ini.ReadSection(section, keys);
        for (const auto& key : keys.Lines()) {
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadDouble(section, key, 0);
            (void)ini.ReadSingle(section, key, 0);
            TvbkStringList list;
            ini.ReadStringList(section, key, list);
            TvbkFontData font;
            ini.ReadFont(section, key, font);
            std::uint8_t buf[16];
            (void)ini.ReadData(section, key, buf, sizeof buf);
        }
    }

    if (loaded) {
        // Names pass through the code-page conversion, which keeps every
        // byte, so a loaded container writes back what it read.
        std::ostringstream out;
        ini.SaveToStream(out);
        const std::string saved = out.str();
        if (saved.size() > input.size() || input.compare(0, saved.size(), saved) != 0)
            std::abort();
    }
    return 0;
}
