// Fuzzes the sectioned settings file's reader and its text export: every
// key of every section reads in each form, and in the text form a string
// list read into an empty list holds no more lines than its section has
// keys (in the binary form its lines come from the bytes of one item).
#include "CvbkIniFile.h"
#include "FuzzScratch.h"
#include "Zav.Base.StringList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // On a memory file system: the text export syncs its file.
    static const std::filesystem::path dir = fuzzscratch::Folder("SectionedIniFileLoad");
    const auto file = dir / "input.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TvbkIniFile ini(file.string());
    ini.SetReadOnly(true);
    TvbkStringList sections;
    ini.ReadSections(sections);
    for (const auto& section : sections.Lines()) {
        TvbkStringList keys;
        ini.ReadSection(section, keys);
        for (const auto& key : keys.Lines()) {
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadFloat(section, key, 0);
            TvbkStringList list;
            ini.ReadStringList(section, key, list);
            if (ini.Error && list.Count() > keys.Count())
                std::abort();
        }
    }
    if (!ini.Error)
        ini.SaveToTextIni((dir / "export.ini").string());
    return 0;
}
