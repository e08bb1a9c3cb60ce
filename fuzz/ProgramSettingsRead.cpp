// Fuzzes the program ini of Quelvor: any bytes read as the settings file
// through the start-up and the window reading and as the recent-files list
// ("ReopenProject"), and what was read writes and reads back the same.
#include "FuzzScratch.h"

#include "CvbkReopenMenu.h"

#include "UQuelvorSettings.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kTarget = "ProgramSettingsRead";

bool SameSettings(const TQuelvorSettings& A, const TQuelvorSettings& B)
{
    return A.AllowAutomaticUpdateCheck == B.AllowAutomaticUpdateCheck &&
           A.DefaultCreatedBy.Count() == B.DefaultCreatedBy.Count() && A.FCommonColor == B.FCommonColor &&
           A.DefaultFrequency == B.DefaultFrequency && A.UnitSystem == B.UnitSystem &&
           A.FUseDefFileDir == B.FUseDefFileDir && A.FEqualCoolCap == B.FEqualCoolCap &&
           A.ShowLogoInSplash == B.ShowLogoInSplash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool initialised = [] {
        InitUnitSystem();
        InitStdValues();
        return true;
    }();
    (void)initialised;
    const auto file =
        fuzzscratch::Write(kTarget, "Quelvor.ini", std::string(reinterpret_cast<const char*>(data), size));
    TQuelvorSettings read;
    ReadStartupSettings(file.string(), read, [](const std::string&) {});
    ReadSettings(file.string(), read, "/projects/");
    // Every entry kept from the list is one a menu can show.
    for (const TvbkReopenMenu::TEntry& entry : TvbkReopenMenu::ReadEntries(file.string(), "ReopenProject")) {
        if (entry.FileName.empty() || entry.FileName.size() > TvbkReopenMenu::MaxNameLength ||
            entry.DisplayCap.empty() || entry.DisplayCap.size() > TvbkReopenMenu::MaxNameLength)
            std::abort();
        for (unsigned char c : entry.FileName + entry.DisplayCap)
            if (c < 0x20 || c == 0x7F)
                std::abort();
    }

    const auto again = fuzzscratch::Write(kTarget, "again.ini", "");
    if (!WriteSettings(again.string(), read, read.FDefaultWeatherData))
        std::abort();
    TQuelvorSettings reread;
    ReadStartupSettings(again.string(), reread);
    ReadSettings(again.string(), reread, "/projects/");
    if (!SameSettings(read, reread))
        std::abort();
    return 0;
}
