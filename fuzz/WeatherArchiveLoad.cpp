// Fuzzes the weather archive and its entries through the weather data
// holder, and the decoding file "WeatherDecoding.ini". The first byte of an
// input chooses what the rest is:
// - bit 7 clear: a weather archive, read with the settings of bits 0 to 3
//   (bit 0 entries enciphered, bit 1 etXTEA instead of etZidare, bit 2
//   ground data, bit 3 a second ground depth tried after each year) and the
//   keys of the seeds (FuzzWeatherKeys.h). The tree must stay within the
//   entries' bounds; up to four locations are selected and read; a refused
//   year (EWeatherYearError, the only error allowed) leaves the previous
//   year and selection as they were, and after an accepted one every hour
//   and day mean is finite;
// - bit 7 set: a decoding file, taken as the shipped configuration; a
//   refused one (EWeatherDecodingFileError) changes nothing, an accepted one
//   reads the years of a small archive made with the seeds' keys under the
//   same rules.
#include "CvbkWeatherDataHolder.h"
#include "DefaultWeatherSource.h"
#include "FuzzScratch.h"
#include "FuzzWeatherKeys.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Platform.ZipArchive.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kTarget = "WeatherArchiveLoad";

// What a refused year must leave: the selection and every value.
struct TSnapshot {
    std::string Selected;
    std::string Source;
    std::vector<float> Values;

    explicit TSnapshot(const TvbkWeatherDataHolder& H)
        : Selected(H.SelectedFileName()), Source(H.DataSourceName())
    {
        std::vector<const TWeatherDataProperty*> quantities{&H.TemperatureArray()};
        if (!H.OnlyTemperature())
            quantities.insert(quantities.end(), {&H.DewPointArray(), &H.WetBulbArray(), &H.GroundArray(),
                                                 &H.RHArray(), &H.PressureArray()});
        for (const TWeatherDataProperty* q : quantities) {
            for (int h = 1; h <= WeatherHours; ++h)
                Values.push_back(q->GetValue(h));
            for (int d = 1; d <= WeatherDays; ++d)
                Values.push_back(q->GetDayMeanValue(d));
            Values.insert(Values.end(), {q->MeanValue(), q->MaxValue(), q->MinValue()});
        }
    }
    // Bit for bit: NaN never enters, so == compares exactly.
    bool operator==(const TSnapshot&) const = default;
};

bool Finite(const TvbkWeatherDataHolder& H)
{
    for (float v : TSnapshot(H).Values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// One change of the year (a selection or a depth): either it is accepted
// and every number is finite, or it is refused and nothing changed.
template <class F>
void Change(TvbkWeatherDataHolder& H, F AChange)
{
    const TSnapshot before(H);
    try {
        AChange();
    } catch (const EWeatherYearError&) {
        if (!(TSnapshot(H) == before))
            std::abort();
        return;
    }
    if (H.ValidSelection() && !Finite(H))
        std::abort();
}

void ReadLocations(TvbkWeatherDataHolder& H, bool SecondDepth)
{
    H.FillTree();
    // Only entries within the bounds make nodes, so no node lies deeper.
    int locations = 0;
    for (const TvbkTreeNode* n : H.Items().InOrder()) {
        if (n->Level() >= WeatherEntryMaxLevels)
            std::abort();
        if (n->Data != nullptr) {
            if (!TvbkWeatherDataHolder::IsWeatherEntryPath(
                    static_cast<const TvbkZipItem*>(n->Data)->FileName))
                std::abort();
            ++locations;
        }
    }
    int read = 0;
    for (TvbkTreeNode* n : H.Items().InOrder()) {
        if (n->Data == nullptr)
            continue;
        if (++read > 4)
            break;
        // As the picker does: select the node, then tell the holder.
        Change(H, [&] {
            H.Items().Select(n);
            H.TreeChanged();
        });
        (void)H.DisplayFileName();
        (void)H.LocationText();
        if (SecondDepth && read == 1)
            Change(H, [&] { H.SetGroundDepth(2.5f); });
    }
    // By name, as a project selects: the first location again.
    if (locations > 1) {
        for (const TvbkTreeNode* n : H.Items().InOrder())
            if (n->Data != nullptr) {
                const std::string name = static_cast<const TvbkZipItem*>(n->Data)->FileName;
                Change(H, [&] { H.SetSelectedFileName(H.modernFileName(H.legacyFileName(name))); });
                break;
            }
    }
}

void SeedKeys(TvbkWeatherDataHolder& H)
{
    H.SetZidareTable(fuzzweather::ZidareTable);
    H.SetXTEAKey(fuzzweather::XTEAKey);
}

// A small archive enciphered with the seeds' etZidare table.
const std::string& DecodingArchive()
{
    static const std::string file = [] {
        std::string year;
        for (int h = 1; h <= WeatherHours; ++h)
            year += std::to_string(h % 30 - 5) + ".5,1.25,3,60,100000\r\n";
        year += "GROUND TEMPERATURES,1,0.5,,,,1,2,3,4,5,6,7,8,9,10,11,12\r\n";
        const std::string path = (fuzzscratch::Folder(kTarget) / "decoding.zip").string();
        WriteWeatherArchive(
            path, {{"DEU/", ""}, {"DEU/Test TMYx.dat", ZidareEncode(year, fuzzweather::ZidareTable)}});
        return path;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    TvbkWeatherDataHolder holder;
    SeedKeys(holder);
    if ((flags & 0x80) == 0) {
        holder.SetEncryptedData((flags & 1) != 0);
        holder.SetEncryptionType((flags & 2) != 0 ? TvbkEncryptionType::etXTEA
                                                  : TvbkEncryptionType::etZidare);
        holder.SetIncludesGround((flags & 4) != 0);
        const auto file = fuzzscratch::Write(kTarget, "archive.zip", rest);
        try {
            if (!holder.LoadData(file.string()))
                std::abort();  // the file is there
        } catch (const EZipArchiveError&) {
            return 0;
        }
        ReadLocations(holder, (flags & 8) != 0);
        return 0;
    }

    const std::string& archive = DecodingArchive();
    const auto file = fuzzscratch::Write(kTarget, WeatherDecodingFileName, rest);
    try {
        ConfigureShippedWeather(holder, file.string());
    } catch (const EWeatherDecodingFileError&) {
        if (holder.EncryptedData() || holder.IncludesGround() ||
            holder.ZidareTable() != fuzzweather::ZidareTable || holder.XTEAKey() != fuzzweather::XTEAKey)
            std::abort();
        return 0;
    }
    if (!holder.EncryptedData() || !holder.IncludesGround() ||
        holder.EncryptionType() != TvbkEncryptionType::etZidare ||
        holder.XTEAKey().size() != WeatherXTEAKeyLength)
        std::abort();
    if (!holder.LoadData(archive))
        std::abort();
    ReadLocations(holder, (flags & 8) != 0);
    return 0;
}
