// Fuzzes the profile's loader and its delimited-text import: any input
// either loads or is refused with an error, never crashes, loops or
// allocates without bound, and a refused input leaves the profile as it
// was. What loads is walked as a year's run walks it, a year of hours from
// the latest and from another start month, with every lookup (any error it
// raises ends the run as a finding), and survives a save and load.
#include "FuzzScratch.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void WalkFrom(TvbkGenericProfile& p, std::int32_t AStartMonth)
{
    p.InitProfile(0, AStartMonth);
    std::int64_t prev = 0;
    for (std::int32_t i = 0; i < ProfileRunLookups; ++i) {
        (void)p.GetSIProfileValueIdx(i);
        (void)p.GetSIValueIdx(i);
        (void)p.GetSIValueTambIdx(i, 280.0);
        const std::int64_t t = p.GetProfileTime(i);
        (void)p.GetDateTime(i);
        // The items of a run follow each other in time.
        if (i > 0 && t <= prev)
            std::abort();
        prev = t;
        (void)p.GetSIValue(i * 3600.0);
        (void)p.GetSIValueTAmb(i * 3600.0, 280.0);
    }
    // Lookups out of turn answer as well.
    (void)p.GetSIValueIdx(ProfileRunLookups - 1);
    (void)p.GetSIValueIdx(0);
}

void Walk(TvbkGenericProfile& p)
{
    WalkFrom(p, 12);
    WalkFrom(p, 1 + static_cast<int>(p.ItemCount() % 12));
}

// Runs a change of a new profile: true when it went through; a refused
// change must leave the new profile as it was.
template <class F>
bool Applied(F AChange, const TvbkGenericProfile& p)
{
    try {
        AChange();
        return true;
    } catch (const EProfileError&) {
    } catch (const EMathError&) {
    }
    if (p.ItemCount() != 24 || !p.DefaultProfile())
        std::abort();
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const std::filesystem::path file = fuzzscratch::Folder("GenericProfileLoad") / "profile.csv";
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto kind = static_cast<TProfileKind>(size % 3);

    std::istringstream in(input);
    TvbkBinaryIniFile ini(false);
    ini.LoadFromStream(in);
    TvbkGenericProfile p(kind);
    if (Applied([&] { p.LoadFromIni(ini, "Profile"); }, p)) {
        Walk(p);
        TvbkBinaryIniFile copy(false);
        p.SaveToIni(copy, "Profile");
        TvbkGenericProfile q(kind);
        q.LoadFromIni(copy, "Profile");
        if (q.ItemCount() != p.ItemCount())
            std::abort();
    }

    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    TvbkGenericProfile e(kind);
    if (Applied([&] { e.ImportFromExcel(file.string()); }, e))
        Walk(e);
    return 0;
}
