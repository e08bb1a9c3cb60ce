// The weather of the yearly simulation: the weather archive
// "WeatherData.zip" (one reference year of hourly weather per location, in
// folders named by country), the location tree built from its directory,
// the selected location, and that location's year in six hourly
// quantities, each with its mean, extremes and day means.
//
// An archive entry's path is the country folder (the ISO 3166-1 alpha-3
// code, "DEU/Frankfurt TMYx.dat"; in older archives the country's English
// name), optionally further folders, and the location's file, ".dat" or
// ".qvw". Entries are stored plain or enciphered (UvbkWeatherDecoding.h).
//
// A ".dat" year: lines 1 to 8760 are the hours, each "dry bulb, dew point,
// wet bulb, relative humidity, pressure" (°C, °C, °C, percent, as the file
// gives it); an optional line 8761 is the ground-temperature line. A ".qvw"
// year: nine header lines (line 2 the location line, whose fifth field names
// the data set; line 5 the ground-temperature line when it holds "GROUND
// TEMPERATURES"), then the hours. A ground-temperature line is either the
// monthly form of the EnergyPlus weather format (depths with twelve monthly
// temperatures each, interpolated to GroundDepth) or the daily form ("EXT
// GROUND TEMPERATURES": one depth, 365 daily temperatures). Without ground
// data the ground temperature is the dry-bulb temperature.
//
// A year is read into scratch quantities and taken over only when it was
// read completely (8760 hours) and every number of it is a finite one (a
// field such as "nan" or "inf", a number beyond the Single range, a ground
// temperature or a mean that is not finite refuse it); otherwise the error
// names the entry and the previous location stays selected with its
// values.
//
// The holder builds the location tree as a widget-free node collection it
// owns (Items); a location picker mirrors it, selects in it and calls
// TreeChanged. Main thread only.
#pragma once

#include "CzavCountryCodes.h"
#include "UvbkWeatherDecoding.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.TreeNodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TvbkStringList;
class TvbkZipArchive;
struct TvbkZipItem;

// A year that cannot be read (named in the message); nothing was changed.
class EWeatherYearError : public Exception {
public:
    explicit EWeatherYearError(const std::string& message) : Exception(message) {}
};

inline constexpr int WeatherHours = 8760;
inline constexpr int WeatherDays = 365;

using TWeatherDataArray = std::array<float, WeatherHours>;  // hour 1 at index 0
using TDayMeanArray = std::array<float, WeatherDays>;       // day 1 at index 0

// One hourly quantity of one year with its statistics, accumulated while
// the values are set in hour order from hour 1 after InitValues.
class TWeatherDataProperty {
public:
    TWeatherDataProperty() { InitValues(); }

    // Statistics, day means and counters start again; the hourly values
    // keep their contents.
    void InitValues();
    // Hour Index (1-based); an index above 8760 counts on from hour 1
    // (8761 is hour 1 again). Below 1 raises EListError.
    float GetValue(int Index) const;
    // Stores hour Index and accumulates the statistics; the day and hour
    // counters, not Index, decide the day. Above 8760 nothing at all
    // happens; below 1 raises EListError.
    void SetValue(int Index, float Value);
    // Mean of day Day (1..365); another day raises EListError.
    float GetDayMeanValue(int Day) const;

    float MeanValue() const { return FMeanValue; }
    float MaxValue() const { return FMaxValue; }
    float MinValue() const { return FMinValue; }
    int MaxDayIndex() const { return FMaxDayIndex; }
    int MinDayIndex() const { return FMinDayIndex; }
    int MaxHourIndex() const { return FMaxHourIndex; }
    int MinHourIndex() const { return FMinHourIndex; }

private:
    TWeatherDataArray FValues{};
    TDayMeanArray FDayMeanValues{};
    float FMeanValue = 0.0f;
    float FMaxValue = 0.0f;
    float FMinValue = 0.0f;
    int FMaxDayIndex = 1;
    int FMinDayIndex = 1;
    int FMaxHourIndex = 1;
    int FMinHourIndex = 1;
    int FDayCnt = 1;
    int FHourCnt = 1;
};

using TGroundDataDataSet = std::array<float, 12>;
using TExtendedGroundData = std::vector<float>;

// The ground temperatures of one year while it is read: created, given its
// ground-temperature line, asked hour by hour from hour 1 in increasing
// order.
class TGroundData {
public:
    // Mid-month hours of the monthly curve: the middle of the previous
    // December, of each month, and of the next January.
    static constexpr std::array<int, 14> Anchors = {-372, 372,  1080, 1788, 2520, 3252, 3984,
                                                    4716, 5460, 6192, 6924, 7656, 8388, 9132};

    explicit TGroundData(int NumDataSets);

    // Reads a ground-temperature line (a field that names no finite number
    // raises EConvertError). The daily form ("EXT GROUND
    // TEMPERATURES" anywhere) has its depth in field 4 and days 1 to 365 in
    // fields 5 to 369. The monthly form has the number of depths n in field
    // 3 (an integer, else EConvertError), and for depth i (from 0) the depth
    // in field 16i + 4 and January to December in fields 16i + 8 to
    // 16i + 19; its curve is interpolated linearly to GroundDepth between the
    // enclosing depths (never extrapolated). A line shorter than its form
    // needs raises EListError before anything is sized by it; a negative
    // depth count raises EConvertError. Zero depths give no ground data
    // (HasData false).
    void ReadGroundLine(const std::string& Line, double GroundDepth);

    bool HasData() const { return FIsExtended || FNumDataSets > 0; }
    // Ground temperature of hour Hour (1..8760). The daily form runs in a
    // straight line from the previous day's value in a day's first hour to
    // the day's own value in its 24th; the monthly form is linear between
    // the monthly values at the enclosing month middles, advancing at most
    // one segment per call.
    float GetGroundTemperature(int Hour);

    int NumDataSets() const { return FNumDataSets; }
    double GetDepths(int Index) const { return FDepths.at(static_cast<size_t>(Index)); }
    void SetDepths(int Index, double Value) { FDepths.at(static_cast<size_t>(Index)) = Value; }

private:
    std::vector<TGroundDataDataSet> FDataSets;
    std::array<float, 14> FDepthData{};
    TExtendedGroundData FExtGroundData;
    int FNumDataSets = 0;
    std::vector<double> FDepths;
    int FDepthIdxLow = 0;
    int FDepthIdxHigh = 0;
    int FIdx = 0;
    int FNextShift = 0;
    double FAlpha = 0.0;
    double FBeta = 0.0;
    bool FIsExtended = false;
};

// The bounds of an archive entry's path that the location tree takes: at
// most the path limit of the file system (bytes) and at most that many
// levels (folders and the file). A longer or deeper entry is no weather
// entry; its folders are not made either.
inline constexpr std::size_t WeatherEntryMaxPath = 4096;
inline constexpr int WeatherEntryMaxLevels = 16;

// Image indices of the location tree: folder and location (their selected
// images are one more).
inline constexpr int WeatherFolderImage = 0;
inline constexpr int WeatherLocationImage = 2;

class TvbkWeatherDataHolder {
public:
    TvbkWeatherDataHolder();
    ~TvbkWeatherDataHolder();
    TvbkWeatherDataHolder(const TvbkWeatherDataHolder&) = delete;
    TvbkWeatherDataHolder& operator=(const TvbkWeatherDataHolder&) = delete;

    // Opens the archive when the file exists and returns whether it exists;
    // a missing file changes nothing. The archive is opened read-only; one
    // that cannot be read raises EZipArchiveError and the previous archive
    // stays open. The tree of the previous archive is emptied (nothing is
    // selected until the next FillTree); the values stay.
    bool LoadData(const std::string& FileName);

    // Rebuilds the location tree (Items) from the archive: a node per
    // folder (top-level country codes shown as the country's name, other
    // folders as they are; a folder without an entry of its own is made
    // all the same) and one per location, carrying its entry and shown by
    // LocationDisplayName; sorted at every level by Compare (empty: the
    // default text order). With WithImages the nodes get the folder and
    // location image indices. Nothing is selected afterwards. Entries
    // beyond the bounds of IsWeatherEntryPath are skipped, so the tree
    // holds one node per level of the names it takes, and its cost grows
    // with their length only.
    void FillTree(const TvbkTreeCompare& Compare = {}, bool WithImages = true);
    // The location tree; a picker mirrors it and selects in it.
    TvbkTreeNodes& Items() { return FItems; }
    const TvbkTreeNodes& Items() const { return FItems; }

    // Clears DataSourceName and reads the year of the node now selected in
    // Items (see ReadSelectedYear).
    void TreeChanged();
    // The tree's selected node carries an archive entry; false before the
    // first FillTree.
    bool ValidSelection() const;
    const TvbkZipItem* SelectedZipItem() const;

    // The selected entry's path without its extension; empty without a
    // valid selection.
    std::string SelectedFileName() const;
    // Selects the first location, in the tree's order, whose path without
    // extension equals Name without extension (ASCII letters without regard
    // to case), and reads its year. No match, no archive or no tree yet:
    // nothing changes.
    void SetSelectedFileName(const std::string& Name);
    // SelectedFileName made presentable by LocationDisplayName.
    std::string DisplayFileName() const;
    // SelectedFileName with every "/" replaced by ", ".
    std::string LocationText() const;

    // Current form (country code) to legacy form (English country name,
    // "USA" for the United States, "Bosnia and Herzegowina", "Colerado"),
    // and back. Names without "/" pass unchanged.
    std::string legacyFileName(const std::string& Name) const;
    std::string modernFileName(const std::string& Name) const;

    // Hourly values, hour 1..8760 (above 8760 reading counts on from hour 1).
    float Temperature(int Hour) const { return FTemperature->GetValue(Hour); }
    float DewPoint(int Hour) const { return Require(FDewPoint).GetValue(Hour); }
    float WetBulb(int Hour) const { return Require(FWetBulb).GetValue(Hour); }
    float Ground(int Hour) const { return Require(FGround).GetValue(Hour); }
    float RH(int Hour) const { return Require(FRH).GetValue(Hour); }
    float Pressure(int Hour) const { return Require(FPressure).GetValue(Hour); }
    void SetTemperature(int Hour, float Value) { FTemperature->SetValue(Hour, Value); }
    void SetDewPoint(int Hour, float Value) { Require(FDewPoint).SetValue(Hour, Value); }
    void SetWetBulb(int Hour, float Value) { Require(FWetBulb).SetValue(Hour, Value); }
    void SetGround(int Hour, float Value) { Require(FGround).SetValue(Hour, Value); }
    void SetRH(int Hour, float Value) { Require(FRH).SetValue(Hour, Value); }
    void SetPressure(int Hour, float Value) { Require(FPressure).SetValue(Hour, Value); }

    // The quantity objects, for day means and statistics. With
    // OnlyTemperature set, all but TemperatureArray raise Exception.
    TWeatherDataProperty& TemperatureArray() const { return *FTemperature; }
    TWeatherDataProperty& DewPointArray() const { return Require(FDewPoint); }
    TWeatherDataProperty& WetBulbArray() const { return Require(FWetBulb); }
    TWeatherDataProperty& GroundArray() const { return Require(FGround); }
    TWeatherDataProperty& RHArray() const { return Require(FRH); }
    TWeatherDataProperty& PressureArray() const { return Require(FPressure); }

    // The data set named in a ".qvw" year's header; empty otherwise.
    const std::string& DataSourceName() const { return FDataSourceName; }

    // True: only the dry-bulb temperature exists (the other five quantities
    // are freed); back to false makes five fresh ones.
    bool OnlyTemperature() const { return FOnlyTemperature; }
    void SetOnlyTemperature(bool Value);

    // Depth in metres of the monthly ground temperatures. A new depth (one
    // that differs by more than the larger of 1e-4 and 1e-4 times the
    // smaller magnitude) is stored and the selected year read again; when
    // that fails, the previous depth and values stay.
    float GroundDepth() const { return FGroundDepth; }
    void SetGroundDepth(float Value);

    bool IncludesGround() const { return FIncludesGround; }
    void SetIncludesGround(bool Value) { FIncludesGround = Value; }
    bool EncryptedData() const { return FEncryptedData; }
    void SetEncryptedData(bool Value) { FEncryptedData = Value; }
    TvbkEncryptionType EncryptionType() const { return FEncryptionType; }
    void SetEncryptionType(TvbkEncryptionType Value) { FEncryptionType = Value; }
    // The decoding settings: the etZidare scramble table and the etXTEA key
    // string (18 characters; its first 16 bytes are the key).
    const TvbkZidareTable& ZidareTable() const { return FZidareTable; }
    void SetZidareTable(const TvbkZidareTable& Value) { FZidareTable = Value; }
    const std::string& XTEAKey() const { return FXTEAKey; }
    void SetXTEAKey(const std::string& Value) { FXTEAKey = Value; }

    // The decoded text lines of an entry by EncryptionType (another type
    // gives no lines).
    void DecodeEntry(const std::string& Bytes, TvbkStringList& Lines) const;
    // Reads the year of the selected location (nothing without a valid
    // selection). A failure raises EWeatherYearError naming the entry; the
    // values, DataSourceName and the selection are then those of the year
    // loaded before.
    void ReadSelectedYear();

    const TzavCountryCodes& CountryCodes() const { return FCountryCodes; }

    // A location's file name made presentable: extension removed, the text
    // before the first "[" in proper case followed by "[" and the text up
    // to a second "[" (a part after it dropped). Proper case lower-cases
    // the text and upper-cases the first character of each word; words
    // start at the beginning and after runs of tabs, blanks and hyphens.
    static std::string LocationDisplayName(const std::string& FileName);
    // Whether an entry's path lies within WeatherEntryMaxPath bytes and
    // WeatherEntryMaxLevels levels ("/" or "\\" between them, one trailing
    // separator of a folder not counted).
    static bool IsWeatherEntryPath(const std::string& Path);

private:
    static TWeatherDataProperty& Require(const std::unique_ptr<TWeatherDataProperty>& P);

    std::unique_ptr<TWeatherDataProperty> FTemperature;
    std::unique_ptr<TWeatherDataProperty> FDewPoint;
    std::unique_ptr<TWeatherDataProperty> FWetBulb;
    std::unique_ptr<TWeatherDataProperty> FGround;
    std::unique_ptr<TWeatherDataProperty> FRH;
    std::unique_ptr<TWeatherDataProperty> FPressure;
    bool FOnlyTemperature = false;
    std::unique_ptr<TvbkZipArchive> FArchive;
    TvbkTreeNodes FItems;
    bool FTreeFilled = false;
    TvbkTreeNode* FLoadedNode = nullptr;  // the node whose year is loaded
    bool FIncludesGround = false;
    float FGroundDepth = 1.0f;
    bool FEncryptedData = false;
    TvbkEncryptionType FEncryptionType = TvbkEncryptionType::etZidare;
    TvbkZidareTable FZidareTable{};
    std::string FXTEAKey;
    TzavCountryCodes FCountryCodes;
    std::string FDataSourceName;
};
