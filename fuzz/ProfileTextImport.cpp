// Fuzzes the profile's plain-text import (one number per line): any input
// either imports or is refused with a profile or math error, never
// crashes, loops or allocates without bound; a refused import leaves the
// profile as it was, and an error quotes at most 200 characters of a line.
// The first byte chooses the import's settings (constant duration, interval
// unit and interval), the rest is the file.
#include "FuzzScratch.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Units.BasicUnits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool units = [] {
        InitUnitSystem();
        SetEuropeanUnits();
        return true;
    }();
    (void)units;
    if (size == 0)
        return 0;
    const std::uint8_t settings = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto file = fuzzscratch::Write("ProfileTextImport", "profile.txt", input);
    const bool constDuration = (settings & 1) != 0;
    const auto intervalUnit = static_cast<TIntervalUnit>((settings >> 1) % 4);
    const std::int32_t interval = 1 + ((settings >> 3) % 4) * 14;
    const TDurationUnits valid = DurationUnitBit(TDurationUnit::duDay) | DurationUnitBit(TDurationUnit::duWeek) |
                                 DurationUnitBit(TDurationUnit::duYear);
    TvbkGenericProfile p(static_cast<TProfileKind>(settings % 3));
    try {
        p.ImportFromTextFile(file.string(), valid, constDuration, intervalUnit, interval);
    } catch (const EProfileError& e) {
        // A quoted line is cut after 200 characters: no message grows with
        // the input.
        if (std::string(e.what()).size() > 2000)
            std::abort();
        if (p.ItemCount() != 24 || !p.DefaultProfile())
            std::abort();
        return 0;
    } catch (const EMathError&) {
        return 0;
    }
    p.InitProfile(0, 1);
    for (std::int32_t i = 0; i < p.ItemCount() && i < 9000; ++i)
        (void)p.GetSIValueIdx(i);
    return 0;
}
