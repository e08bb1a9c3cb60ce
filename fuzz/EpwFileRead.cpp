// Fuzzes the EPW reader of the default weather tool: an input either is
// refused with the tool's own error, which names the file (and mostly the
// line), or is a year of 8760 hours with a three-letter country, no missing
// marker and no number that is not finite, whose written entry the year
// reader accepts with the hours it was given.
#include "CvbkWeatherDataHolder.h"
#include "DefaultWeatherSource.h"
#include "FuzzScratch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const char* const kTarget = "EpwFileRead";

bool ThreeLetters(const std::string& S)
{
    if (S.size() != 3)
        return false;
    for (char c : S)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The tool takes city and data set from the file name.
    const auto file = fuzzscratch::Write(kTarget, "DEU_HE_Fuzz.AP.106370_TMYx.2009-2023.epw",
                                         std::string(reinterpret_cast<const char*>(data), size));
    TEpwYear year;
    try {
        year = ReadEpwFile(file.string());
    } catch (const std::runtime_error& e) {
        // The tool's own refusal names the file first; a math or library
        // error would not.
        if (std::string(e.what()).rfind(file.string() + ":", 0) != 0)
            std::abort();
        return 0;
    }
    if (year.Hours.size() != static_cast<std::size_t>(WeatherHours) || !ThreeLetters(year.Country))
        std::abort();
    for (const TEpwHour& h : year.Hours) {
        if (!std::isfinite(h.DryBulb) || !std::isfinite(h.DewPoint) || !std::isfinite(h.Pressure))
            std::abort();
        if (h.DryBulb >= 99.9 || h.DewPoint >= 99.9 || h.Pressure >= 999999.0)
            std::abort();
    }

    // The entry as the archive holds it (plain here), read back by the
    // year reader with the shipped configuration's ground data.
    const std::string text = MakeWeatherDatText(year);
    const std::string archive = (fuzzscratch::Folder(kTarget) / "year.zip").string();
    WriteWeatherArchive(archive, {{"DEU/", ""}, {WeatherEntryName(year), text}});
    TvbkWeatherDataHolder holder;
    holder.SetIncludesGround(true);
    if (!holder.LoadData(archive))
        std::abort();
    holder.FillTree();
    holder.SetSelectedFileName(WeatherEntryName(year));  // a refusal ends the run as a finding
    if (!holder.ValidSelection())
        std::abort();
    for (int h = 1; h <= WeatherHours; ++h) {
        const TEpwHour& e = year.Hours[static_cast<std::size_t>(h - 1)];
        // Written with two decimals (the pressure with none).
        if (std::fabs(holder.Temperature(h) - e.DryBulb) > 0.006 ||
            std::fabs(holder.DewPoint(h) - e.DewPoint) > 0.006 ||
            std::fabs(holder.Pressure(h) - e.Pressure) > 0.51 + 1e-6 * std::fabs(e.Pressure))
            std::abort();
        if (!std::isfinite(holder.WetBulb(h)) || !std::isfinite(holder.RH(h)) ||
            !std::isfinite(holder.Ground(h)))
            std::abort();
    }
    return 0;
}
