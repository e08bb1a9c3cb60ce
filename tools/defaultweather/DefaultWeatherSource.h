// The default weather archive "WeatherData.zip", made from the typical
// years in EnergyPlus weather format (EPW) in data/weather/ (see
// data/weather/README.md for their sources and licences), and the
// encoders of both entry encipherments (the reader only decodes).
//
// Each EPW file becomes one ".dat" entry "<alpha-3>/<city> <data set>.dat"
// ("DEU/Frankfurt TMYx.dat"): the country is the code of the file's
// LOCATION line, the city the station part of the file name up to its
// first "." or "-" ("Frankfurt.AP.106370" gives "Frankfurt"), the data set
// the part after the station up to its first "." ("TMYx.2009-2023" gives
// "TMYx"). The entry holds 8760 lines "dry bulb, dew point, wet bulb, RH,
// pressure" and then the EPW's "GROUND TEMPERATURES" line as it stands, in
// CR LF lines. Dew point is the primary humidity: RH follows from dew point
// (at most the dry bulb) and dry bulb, the wet bulb from dry bulb and RH, both of humid air at its
// fixed pressure of 101350 Pa; the station pressure is written as the EPW
// gives it (read by no calculation). Entries are enciphered with the
// etZidare table of the decoding file; a folder entry per country comes
// before its files. Nothing in the archive depends on the time of the run.
#pragma once

#include "UvbkWeatherDecoding.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TEpwHour {
    double DryBulb = 0.0;   // °C
    double DewPoint = 0.0;  // °C
    double Pressure = 0.0;  // Pa, station pressure
};

struct TEpwYear {
    std::string Country;     // ISO 3166-1 alpha-3 of the LOCATION line
    std::string City;        // from the file name
    std::string DataSet;     // from the file name
    std::string GroundLine;  // the "GROUND TEMPERATURES" header line as it stands
    std::vector<TEpwHour> Hours;
};

// Reads one EPW file. Raises std::runtime_error "<file>:<line>: <reason>"
// when the file is not a year of exactly 8760 rows in month/day/hour order
// (1/1 hour 1 to 12/31 hour 24, no 29 February), a row has a missing marker
// (dry bulb or dew point 99.9 or above, RH 999 or above, pressure 999999 or
// above), a field in fields 7 to 10 that is no number or no finite one
// ("nan", "inf", beyond the double range), a dry bulb or dew point outside
// -70 to 70 °C or a pressure outside 31000 to 120000 Pa (the format's
// ranges), or the header is not that of an EPW file; the "GROUND
// TEMPERATURES" line must read as the year reader reads it, with ground
// temperatures of -70 to 70 °C at 1 m.
TEpwYear ReadEpwFile(const std::string& FileName);

// "<country>/<city> <data set>.dat".
std::string WeatherEntryName(const TEpwYear& Year);

// The text of the ".dat" entry (CR LF lines).
std::string MakeWeatherDatText(const TEpwYear& Year);

// The encoders of UvbkWeatherDecoding.h.
std::string ZidareEncode(std::string_view Plain, const TvbkZidareTable& Table);
// The block encipherment over W[Start..N-1] (at least two words); with
// Start 0 the published XXTEA. Rounds below 1 take the number of rounds
// from N as the decryption does.
void XXTEAEncrypt(std::uint32_t* W, std::size_t N, const std::array<std::uint32_t, 4>& Key, std::size_t Start,
                  int Rounds = 0);
// One chunk of at most 64000 plaintext bytes: its length and the
// enciphered plaintext padded to whole words, at least two.
std::string EncryptChunk(std::string_view Plain, const std::array<std::uint32_t, 4>& Key, int Rounds = 0);
// A whole entry: chunks of 64000 plaintext bytes, the last one shorter.
std::string EncryptStream(std::string_view Plain, std::string_view KeyBytes);

// One entry of an archive to write: a folder when its name ends in "/".
struct TWeatherArchiveEntry {
    std::string Name;
    std::string Bytes;
};

// Writes a zip archive with the entries in the given order, deflated, all
// dated 15 December 2026 00:00. Raises std::runtime_error on failure.
void WriteWeatherArchive(const std::string& FileName, const std::vector<TWeatherArchiveEntry>& Entries);

struct TDefaultWeatherResult {
    std::vector<std::string> Locations;  // entry names, in archive order
};

// Reads every "*.epw" of DataDir (in name order) and writes the archive:
// per country (in code order) its folder entry, then its locations in name
// order, each enciphered with Table. Raises std::runtime_error (a country
// code the program does not know, two files of one entry name, or the
// reasons of ReadEpwFile).
TDefaultWeatherResult BuildDefaultWeatherArchive(const std::string& DataDir, const TvbkZidareTable& Table,
                                                 const std::string& ArchiveFile);
