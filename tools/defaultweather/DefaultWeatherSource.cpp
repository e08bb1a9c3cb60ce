/*
 * Turns a folder of EPW weather years into one zip archive of encoded text entries, grouped in a
 * folder per country. Each file is read and checked strictly, rendered as hourly lines followed by
 * its ground-temperature line, encoded with a byte table and written under a name built from
 * country, station and data set. Any defect in an input raises std::runtime_error, and the archive
 * is opened only after every year has been accepted. The XXTEA functions form a second, separate
 * encoding that the archive path does not call.
 */
#include "DefaultWeatherSource.h"

#include "CvbkWeatherDataHolder.h"
#include "CzavCountryCodes.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Props.HumAirIdeal.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// February has 28 days, so the table adds up to the 8760 hours a year must have, and a row for 29
// February is refused.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kT0 = 273.15;

// Line counts from 1. Because this never returns, the cases in ReadEpwFile that call it need no
// break.
[[noreturn]] void Fail(const std::string& File, std::size_t Line, const std::string& Reason)
{
    throw std::runtime_error(File + ":" + std::to_string(Line) + ": " + Reason);
}

// Empty fields are kept: "a,,b," gives four fields, the last one empty, and an empty line gives
// one empty field. Quotes have no special meaning here.
std::vector<std::string> SplitCommas(const std::string& Line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = Line.find(',', start);
        fields.push_back(Line.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return fields;
        start = p + 1;
    }
}

enum class TNumberText { Number, NoNumber, NotFinite };

// A whole field as a number. Only finite numbers are numbers: "nan", "inf"
// and numbers beyond the double range are refused as not finite.
TNumberText ParseNumber(const std::string& Text, double& Value)
{
    const char* first = Text.data();
    const char* last = Text.data() + Text.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over
    // first.
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, Value);
    // On overflow from_chars still reports where the number ended, so "1e999" passes this test and
    // is reported as not finite below, while "1e999x" is no number.
    if (first == last || result.ptr != last ||
        (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        return TNumberText::NoNumber;
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(Value))
        return TNumberText::NotFinite;
    return TNumberText::Number;
}

// The whole field must be consumed: "01" reads as 1, but " 1", "1.0" and an empty field are
// refused.
bool ParseInteger(const std::string& Text, int& Value)
{
    const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return !Text.empty() && result.ec == std::errc() && result.ptr == Text.data() + Text.size();
}

std::string Fixed(double Value, int Decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), Value, std::chars_format::fixed, Decimals);
    std::string s(buffer, result.ptr);
    // A small negative value can round to zero and keep its sign: -0.004 with two decimals gives
    // "-0.00", which becomes "0.00".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos)
        s.erase(0, 1);  // no "-0.00"
    return s;
}

// Assembles the word with the lowest byte first, whatever the byte order of the machine: the bytes
// 1, 2, 0, 0 give 1 + 2 * 256 = 513. Widening before the shift keeps the top byte out of a signed
// int's sign bit.
std::uint32_t ReadWord(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The range of air (and ground) temperatures the format allows, °C.
constexpr double kMinAirTemperature = -70.0;
constexpr double kMaxAirTemperature = 70.0;
// As a bound it lets every finite number through, which leaves the missing-value test as the only
// limit on a field.
constexpr double kNoLimit = std::numeric_limits<double>::max();

// The ground-temperature line is written into the entry as it stands, so it
// must read there: it is read by the year reader's own ground model, at the
// reader's default depth of 1 m, and every hour's ground temperature must lie
// in the range of the air temperatures. A control character would split the
// line in the entry.
void CheckGroundLine(const std::string& File, const std::string& Line)
{
    // The cast matters where char is signed: bytes above 127, as in UTF-8 text, would otherwise be
    // negative and count as control characters.
    if (std::any_of(Line.begin(), Line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; }))
        Fail(File, 4, "the GROUND TEMPERATURES line holds a control character");
    try {
        TGroundData ground(0);
        ground.ReadGroundLine(Line, 1.0);
        // A line without ground data is accepted; there are no temperatures to check.
        if (!ground.HasData())
            return;
        for (int h = 1; h <= WeatherHours; ++h) {
            const float t = ground.GetGroundTemperature(h);
            // Written as a negated range test so that a NaN, which fails both comparisons, is
            // refused too.
            if (!(t >= kMinAirTemperature && t <= kMaxAirTemperature))
                Fail(File, 4,
                     "the GROUND TEMPERATURES line gives a ground temperature of hour " + std::to_string(h) +
                         " outside " + Fixed(kMinAirTemperature, 0) + " to " + Fixed(kMaxAirTemperature, 0) +
                         " °C at 1 m");
        }
    } catch (const Exception& e) {
        Fail(File, 4, std::string("the GROUND TEMPERATURES line cannot be read: ") + e.what());
    }
}

}  // namespace

// Returns only a complete year: 8760 rows in calendar order, with every field used later checked.
// Everything else raises std::runtime_error naming the file and, for faults in its content, the
// line.
TEpwYear ReadEpwFile(const std::string& FileName)
{
    std::istringstream in;
    try {
        in.str(vbkReadInputFile(FileName, TvbkInputFormat::TextTable));
    } catch (const EInputFileError& e) {
        throw std::runtime_error(FileName + ": cannot be read: " + e.what());
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // Blank lines at the end would otherwise count as data rows. A blank line between rows stays
    // and fails the field count below.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();

    TEpwYear year;
    const std::string stem = fs::path(FileName).stem().string();
    // Only the last extension is gone from the stem, so "AAA_BB_Town.01_SET.1.epw" splits into
    // AAA, BB, Town.01 and SET.1. The cuts below then leave the city "Town" and the data set
    // "SET".
    const std::vector<std::string> nameParts = [&] {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t p; (p = stem.find('_', start)) != std::string::npos; start = p + 1)
            parts.push_back(stem.substr(start, p - start));
        parts.push_back(stem.substr(start));
        return parts;
    }();
    if (nameParts.size() < 4)
        throw std::runtime_error(FileName +
                                 ": the file name is not <country>_<region>_<station>_<data set>.epw");
    year.City = nameParts[2].substr(0, nameParts[2].find_first_of(".-"));
    year.DataSet = nameParts[3].substr(0, nameParts[3].find('.'));
    if (year.City.empty() || year.DataSet.empty())
        throw std::runtime_error(FileName + ": the file name names no station or data set");

    constexpr std::size_t kHeaderLines = 8;
    // The line count is tested first because lines[0] and lines[3] are indexed without further
    // checks. An rfind from position 0 matches only at the start of the line.
    if (lines.size() < kHeaderLines || lines[0].rfind("LOCATION,", 0) != 0)
        Fail(FileName, 1, "no EPW LOCATION line");
    const std::vector<std::string> location = SplitCommas(lines[0]);
    if (location.size() < 4 || location[3].size() != 3 ||
        !std::all_of(location[3].begin(), location[3].end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        Fail(FileName, 1, "the LOCATION line gives no three-letter country code");
    // The country comes from the LOCATION line, not from the first part of the file name.
    year.Country = location[3];
    if (lines[3].rfind("GROUND TEMPERATURES,", 0) != 0)
        Fail(FileName, 4, "no EPW GROUND TEMPERATURES line");
    year.GroundLine = lines[3];
    CheckGroundLine(FileName, year.GroundLine);

    // The month, day and hour expected in the next row. Hours run from 1 to 24, and a gap, a
    // repeat or a swapped row fails at the first row that differs.
    int month = 1, day = 1, hour = 1;
    for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
        const std::size_t lineNo = i + 1;
        // This must come before the row is used: after the last hour of December month is 13,
        // which would index past the end of kDaysInMonth.
        if (year.Hours.size() == 8760)
            Fail(FileName, lineNo, "more than 8760 data rows");
        const std::vector<std::string> f = SplitCommas(lines[i]);
        if (f.size() < 10)
            Fail(FileName, lineNo, "fewer than 10 fields");
        int m = 0, d = 0, h = 0;
        // The year in f[0] is not looked at, so the months may stem from different years.
        if (!ParseInteger(f[1], m) || !ParseInteger(f[2], d) || !ParseInteger(f[3], h) || m != month ||
            d != day || h != hour)
            Fail(FileName, lineNo,
                 "month/day/hour " + f[1] + "/" + f[2] + "/" + f[3] + " where " + std::to_string(month) +
                     "/" + std::to_string(day) + "/" + std::to_string(hour) + " was expected");
        // The ranges of the format's fields; the humid-air properties of
        // the entry are computed from the first two, the pressure is
        // written as it stands. The relative humidity is read by nothing.
        const struct {
            // Counts from 1 as the messages do, hence the minus one when indexing f. The highest
            // is 10, which the field count above guarantees.
            int Field;
            const char* Name;
            double Missing;
            double Min, Max;
            const char* Unit;
        } checks[] = {{7, "dry-bulb temperature", 99.9, kMinAirTemperature, kMaxAirTemperature, " °C"},
                      {8, "dew-point temperature", 99.9, kMinAirTemperature, kMaxAirTemperature, " °C"},
                      {9, "relative humidity", 999.0, -kNoLimit, kNoLimit, " %"},
                      {10, "station pressure", 999999.0, 31000.0, 120000.0, " Pa"}};
        double values[4] = {};
        for (int k = 0; k < 4; ++k) {
            const std::string& text = f[static_cast<std::size_t>(checks[k].Field - 1)];
            const std::string field =
                std::string(checks[k].Name) + " (field " + std::to_string(checks[k].Field) + ")";
            switch (ParseNumber(text, values[k])) {
                case TNumberText::Number:
                    break;
                case TNumberText::NoNumber:
                    Fail(FileName, lineNo, field + " \"" + text + "\" is no number");
                case TNumberText::NotFinite:
                    Fail(FileName, lineNo, field + " \"" + text + "\" is not a finite number");
            }
            // Tested before the range so that a dry bulb of 99.9 is reported as missing and not as
            // lying outside -70 to 70.
            if (values[k] >= checks[k].Missing)
                Fail(FileName, lineNo, field + " is missing (" + text + ")");
            if (values[k] < checks[k].Min || values[k] > checks[k].Max)
                Fail(FileName, lineNo,
                     field + " " + text + " lies outside " + Fixed(checks[k].Min, 0) + " to " +
                         Fixed(checks[k].Max, 0) + checks[k].Unit);
        }
        // values[2], the relative humidity, is dropped here; the entry's humidity is computed from
        // the dew point instead.
        year.Hours.push_back({values[0], values[1], values[3]});
        if (++hour > 24) {
            hour = 1;
            if (++day > kDaysInMonth[month - 1]) {
                day = 1;
                ++month;
            }
        }
    }
    if (year.Hours.size() != 8760)
        Fail(FileName, lines.size() + 1,
             "the year ends after " + std::to_string(year.Hours.size()) + " data rows; 8760 are needed");
    return year;
}

std::string WeatherEntryName(const TEpwYear& Year)
{
    return Year.Country + "/" + Year.City + " " + Year.DataSet + ".dat";
}

// Each hour gives one line: dry bulb, dew point, wet bulb, relative humidity in percent and
// pressure in Pa. The ground line follows the last hour, and all lines end in CR LF.
std::string MakeWeatherDatText(const TEpwYear& Year)
{
    const TvbkHumAirIdeal air;
    std::string text;
    text.reserve(Year.Hours.size() * 40 + Year.GroundLine.size() + 2);
    for (const TEpwHour& h : Year.Hours) {
        const double T = h.DryBulb + kT0;
        // A dew point above the dry bulb (a damaged or rounded reading) is
        // saturated air at the dry bulb.
        const double dew = std::min(h.DewPoint, h.DryBulb);
        const double rh = air.RHTW(T, air.WTDew(dew + kT0));
        // The wet bulb lies between dew point and dry bulb; the humid-air
        // correlation strays beyond them near saturation and below freezing.
        const double twb = std::clamp(air.TwbTRH(T, rh) - kT0, dew, h.DryBulb);
        // The dew point is written as read, not as capped above, so it may exceed the dry bulb in
        // the entry.
        text += Fixed(h.DryBulb, 2) + "," + Fixed(h.DewPoint, 2) + "," + Fixed(twb, 2) + "," +
                Fixed(100.0 * rh, 2) + "," + Fixed(h.Pressure, 0) + "\r\n";
    }
    text += Year.GroundLine + "\r\n";
    return text;
}

// Adds to every byte the low byte of the text length and the low byte of a table word, modulo 256.
// The output is as long as the input, so a decoder can take the same length from the encoded bytes
// and subtract.
std::string ZidareEncode(std::string_view Plain, const TvbkZidareTable& Table)
{
    const std::size_t n = Plain.size();
    std::string out(n, '\0');
    const auto low = static_cast<std::uint8_t>(n & 0xFF);
    for (std::size_t i = 1; i <= n; ++i) {
        // Positions count from 1 and cycle through Table[1], Table[2] and Table[3]: position 3 has
        // remainder 0 and takes Table[3], position 4 takes Table[1] again. Table[0] is not used.
        const std::size_t r = i % 3;
        const auto k = static_cast<std::uint8_t>(static_cast<std::uint32_t>(Table[r == 0 ? 3 : r]) & 0xFF);
        out[i - 1] =
            static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(Plain[i - 1]) + low + k));
    }
    return out;
}

// Encrypts W[Start] to W[N - 1] in place and leaves the words before Start as they are. A
// decryptor must use the same Start and the same N, since key words are picked by the index within
// the whole array and the default round count comes from N.
void XXTEAEncrypt(std::uint32_t* W, std::size_t N, const std::array<std::uint32_t, 4>& Key, std::size_t Start,
                  int Rounds)
{
    if (N < Start + 2)
        throw std::invalid_argument("XXTEAEncrypt needs at least two words");
    int q = Rounds > 0 ? Rounds : XXTEARounds(N);
    std::uint32_t sum = 0;
    std::uint32_t z = W[N - 1];
    std::uint32_t y = 0;
    // sum, y and z are captured by reference, so each call sees their current values. They must be
    // updated in the order used below, or the result cannot be decrypted.
    auto mx = [&](std::size_t p, std::uint32_t e) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (Key[(p & 3) ^ e] ^ z));
    };
    while (q-- > 0) {
        sum += XXTEADelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = Start;
        for (; p < N - 1; ++p) {
            y = W[p + 1];
            W[p] += mx(p, e);
            z = W[p];
        }
        // The words form a ring: the right neighbour of the last word is W[Start], already changed
        // in this round.
        y = W[Start];
        W[N - 1] += mx(N - 1, e);
        z = W[N - 1];
    }
}

// The result is the plain length as 8 unencrypted bytes, lowest first, followed by the encrypted,
// zero-padded data. The length lets a reader drop the padding again.
std::string EncryptChunk(std::string_view Plain, const std::array<std::uint32_t, 4>& Key, int Rounds)
{
    // Rounds up to whole words, but to at least two, which XXTEAEncrypt requires after the header.
    // 5 bytes are padded to 8 and give 16 bytes in all; 9 bytes are padded to 12 and give 20.
    std::size_t padded = (Plain.size() + 3) / 4 * 4;
    padded = std::max<std::size_t>(padded, 8);
    std::vector<unsigned char> bytes(8 + padded, 0);
    const auto length = static_cast<std::uint64_t>(Plain.size());
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>((length >> (8 * i)) & 0xFF);
    std::copy(Plain.begin(), Plain.end(), bytes.begin() + 8);
    const std::size_t n = bytes.size() / 4;
    std::vector<std::uint32_t> w(n);
    for (std::size_t i = 0; i < n; ++i)
        w[i] = ReadWord(bytes.data() + 4 * i);
    // Start 2 skips the two header words, so the length stays readable.
    XXTEAEncrypt(w.data(), n, Key, 2, Rounds);
    std::string out(bytes.size(), '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>((w[i / 4] >> (8 * (i % 4))) & 0xFF);
    return out;
}

std::string EncryptStream(std::string_view Plain, std::string_view KeyBytes)
{
    const auto key = XTEAKeyWords(KeyBytes);
    // Leaves room for the 8 length bytes within XTEAChunkSize. Chunks are encrypted independently
    // with the same key, and an empty text gives an empty stream.
    constexpr std::size_t kPlainChunk = XTEAChunkSize - 8;
    std::string out;
    for (std::size_t start = 0; start < Plain.size(); start += kPlainChunk)
        out += EncryptChunk(Plain.substr(start, kPlainChunk), key);
    return out;
}

void WriteWeatherArchive(const std::string& FileName, const std::vector<TWeatherArchiveEntry>& Entries)
{
    zipFile zip = zipOpen64(FileName.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        throw std::runtime_error(FileName + ": cannot be written");
    bool ok = true;
    for (const TWeatherArchiveEntry& e : Entries) {
        zip_fileinfo info{};
        // A fixed date keeps the time of the run out of the archive. tm_mon counts from 0, so 11
        // is December.
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mon = 11;
        info.tmz_date.tm_mday = 15;
        const bool folder = !e.Name.empty() && e.Name.back() == '/';
        // The DOS attributes for a directory and for an ordinary file. A name ending in a slash
        // marks a folder, which is stored without compression.
        info.external_fa = folder ? 0x10u : 0x20u;
        // Open, write and close must follow in this order, and the chain stops at the first
        // failure. Entries without bytes skip the write.
        ok = zipOpenNewFileInZip64(zip, e.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   folder ? 0 : Z_DEFLATED, folder ? 0 : 9, 0) == ZIP_OK &&
             (e.Bytes.empty() ||
              zipWriteInFileInZip(zip, e.Bytes.data(), static_cast<unsigned>(e.Bytes.size())) == ZIP_OK) &&
             zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok)
            break;
    }
    // zipClose stands first so that it also runs, and releases the handle, after an entry has
    // failed.
    if (zipClose(zip, nullptr) != ZIP_OK || !ok)
        throw std::runtime_error(FileName + ": cannot be written");
}

TDefaultWeatherResult BuildDefaultWeatherArchive(const std::string& DataDir, const TvbkZidareTable& Table,
                                                 const std::string& ArchiveFile)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(DataDir))
        if (entry.is_regular_file() && entry.path().extension() == ".epw")
            files.push_back(entry.path().string());
    // The order of a directory listing is unspecified; sorting fixes which file is read first and
    // so which error is reported.
    std::sort(files.begin(), files.end());
    if (files.empty())
        throw std::runtime_error(DataDir + ": no EPW files");

    const TzavCountryCodes countries;
    std::map<std::string, std::map<std::string, std::string>> byCountry;  // code -> entry name -> text
    for (const std::string& file : files) {
        const TEpwYear year = ReadEpwFile(file);
        std::string code = year.Country, name;
        if (code == "ROM" || !countries.getCountryName(code, name))
            throw std::runtime_error(file + ": the country code " + year.Country + " is not known");
        const std::string entry = WeatherEntryName(year);
        // Entry names drop what follows the first dot or hyphen of the station, so "Town.01" and
        // "Town.02" with the same country and data set collide. That is refused rather than
        // letting one replace the other.
        if (!byCountry[year.Country].emplace(entry, MakeWeatherDatText(year)).second)
            throw std::runtime_error(file + ": a second file of the location " + entry);
    }
    std::vector<TWeatherArchiveEntry> entries;
    TDefaultWeatherResult result;
    for (const auto& [code, locations] : byCountry) {
        // The folder entry precedes its files. The maps are sorted, so countries and locations
        // come in the same order on each run.
        entries.push_back({code + "/", {}});
        for (const auto& [entry, text] : locations) {
            entries.push_back({entry, ZidareEncode(text, Table)});
            result.Locations.push_back(entry);
        }
    }
    WriteWeatherArchive(ArchiveFile, entries);
    return result;
}
