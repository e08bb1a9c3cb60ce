/*
 * Reads a year of hourly weather from one entry of a zip archive and offers the archive's entries
 * as a tree of folders and locations. LoadData opens the archive, FillTree builds the nodes, and
 * after a selection TreeChanged or SetSelectedFileName runs ReadSelectedYear, so the calls belong
 * in that order. A location node's Data points at an item inside FArchive, which ties the tree to
 * that archive. ReadSelectedYear fills scratch copies of the quantities through SetValue, takes
 * ground temperatures from TGroundData when there are any, and replaces the held year once the
 * whole entry has been accepted.
 */
#include "CvbkWeatherDataHolder.h"

#include "UvbkWeatherFields.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.StringList.h"
#include "Zav.Platform.ZipArchive.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

namespace {

constexpr float kLowestSingle = -3.40282347e38f;
constexpr float kHighestSingle = 3.40282347e38f;
constexpr double kHourFraction = 0.00011415525114155251;  // 1 / 8760

// A double as a Single; values beyond its range become infinities.
float ToSingle(double V)
{
    // Casting a double outside the float range is undefined in C++, so both ends are tested first.
    // A NaN fails both tests and stays a NaN through the cast.
    if (V > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    if (V < -static_cast<double>(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(V);
}

// Text after the last "." of the last path component, the "." included.
std::string ExtractExtension(const std::string& Path)
{
    // A dot in a folder name does not count: "a.b/c" has its slash at 3 and its dot at 1, so the
    // result is empty.
    const size_t slash = Path.find_last_of("/\\");
    const size_t dot = Path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Path.substr(dot);
}

std::string RemoveExtension(const std::string& Path)
{
    return Path.substr(0, Path.size() - ExtractExtension(Path).size());
}

// Folds the ASCII letters alone; bytes of accented UTF-8 characters must match exactly.
bool SameTextAscii(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// Keeps empty parts, so n separators give n + 1 parts and an empty text gives one empty part. Join
// with the same separator therefore restores the text exactly.
std::vector<std::string> SplitAt(const std::string& S, char Separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t p = S.find(Separator, start);
        parts.push_back(S.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return parts;
        start = p + 1;
    }
}

std::string Join(const std::vector<std::string>& Parts, char Separator)
{
    std::string s;
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (i > 0)
            s += Separator;
        s += Parts[i];
    }
    return s;
}

// Case mapping of one UTF-8 character (ASCII and the Latin-1 letters).
void AppendCased(std::string& Out, const std::string& S, size_t& I, bool Upper)
{
    const auto c = static_cast<unsigned char>(S[I]);
    if (c < 0x80) {
        char ch = static_cast<char>(c);
        if (Upper && ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        else if (!Upper && ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        Out += ch;
        ++I;
        return;
    }
    if (c == 0xC3 && I + 1 < S.size()) {
        // U+00C0..U+00FF: upper case C0..DE, lower case E0..FE (without the
        // signs U+00D7 and U+00F7 and the letters without a partner).
        auto low = static_cast<unsigned char>(S[I + 1]);
        // The second byte carries the low six bits of the code point. For the bytes C3 A9 this
        // gives 0xC0 + 0x29 = 0xE9; upper case maps it to 0xC9, written back as C3 89.
        const unsigned cp = 0xC0u + (low & 0x3Fu);
        unsigned mapped = cp;
        if (Upper && cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
            mapped = cp - 0x20;
        else if (!Upper && cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
            mapped = cp + 0x20;
        Out += static_cast<char>(0xC3);
        Out += static_cast<char>(0x80 | (mapped & 0x3F));
        I += 2;
        return;
    }
    // Any other character stays as it is.
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    len = std::min(len, S.size() - I);
    Out.append(S, I, len);
    I += len;
}

// Upper-cases the first character after a tab, space or hyphen and lower-cases the others:
// "NEW-YORK city" becomes "New-York City". The bytewise test for separators works on UTF-8 because
// bytes of multi-byte characters are all 0x80 or above.
std::string ProperCase(const std::string& S)
{
    std::string out;
    out.reserve(S.size());
    bool wordStart = true;
    for (size_t i = 0; i < S.size();) {
        const char c = S[i];
        if (c == '\t' || c == ' ' || c == '-') {
            out += c;
            ++i;
            wordStart = true;
            continue;
        }
        AppendCased(out, S, i, wordStart);
        wordStart = false;
    }
    return out;
}

bool Contains(const std::string& S, const char* Part)
{
    return S.find(Part) != std::string::npos;
}

// A field's number (the number rule); a field that names no finite number
// ("nan", "inf") or whose number lies beyond the double range raises
// EConvertError naming What.
double FiniteNumber(const std::string& Field, const std::string& What)
{
    const double value = WeatherStrToFloat(Field);
    if (WeatherStrNamesNonFinite(Field) || !std::isfinite(value))
        throw EConvertError(What + " \"" + Field + "\" is not a finite number");
    return value;
}

// The same as a Single, which must be finite too.
float FiniteSingle(const std::string& Field, const std::string& What)
{
    // A number such as 1e39 is finite as a double but becomes an infinity in ToSingle, which the
    // next test catches.
    const float value = ToSingle(FiniteNumber(Field, What));
    if (!std::isfinite(value))
        throw EConvertError(What + " \"" + Field + "\" is not a finite number");
    return value;
}

// The mean and the day means of a quantity whose hours were all finite.
bool StatisticsFinite(const TWeatherDataProperty& P)
{
    // Finite hours are not enough: SetValue adds them up through ToSingle, which turns a sum
    // beyond the Single range into an infinity.
    if (!std::isfinite(P.MeanValue()))
        return false;
    for (int d = 1; d <= WeatherDays; ++d)
        if (!std::isfinite(P.GetDayMeanValue(d)))
            return false;
    return true;
}

// The scratch copy of one quantity (none when it does not exist).
std::unique_ptr<TWeatherDataProperty> Scratch(const std::unique_ptr<TWeatherDataProperty>& P)
{
    if (!P)
        return nullptr;
    auto copy = std::make_unique<TWeatherDataProperty>(*P);
    // Resets the statistics but leaves the copied hours in place. ReadSelectedYear overwrites them
    // all, because it refuses a year with fewer than WeatherHours hours.
    copy->InitValues();
    return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// TWeatherDataProperty

void TWeatherDataProperty::InitValues()
{
    // The extremes start at the opposite ends of the range so that the first ordinary value
    // replaces both. This reset has to come before every new fill, since SetValue adds to the
    // means and moves the day and hour counters on from where they stand.
    FMaxValue = kLowestSingle;
    FMinValue = kHighestSingle;
    FDayMeanValues.fill(0.0f);
    FMeanValue = 0.0f;
    FMaxDayIndex = FMinDayIndex = FMaxHourIndex = FMinHourIndex = 1;
    FDayCnt = FHourCnt = 1;
}

float TWeatherDataProperty::GetValue(int Index) const
{
    if (Index < 1)
        throw EListError("Weather hour " + std::to_string(Index) + " out of range");
    // Hours past the end wrap round to the start of the same year, so WeatherHours + 1 reads hour
    // 1.
    while (Index > WeatherHours)
        Index -= WeatherHours;
    return FValues[static_cast<size_t>(Index - 1)];
}

// Stores one hour and updates the mean, the extremes and the day means on the way. The day comes
// from counting calls, not from Index, so the hours must be set once each in ascending order from
// 1 after InitValues. Hours past the year are dropped silently, which lets the reader pass surplus
// lines.
void TWeatherDataProperty::SetValue(int Index, float Value)
{
    if (Index > WeatherHours)
        return;
    if (Index < 1)
        throw EListError("Weather hour " + std::to_string(Index) + " out of range");
    FValues[static_cast<size_t>(Index - 1)] = Value;
    // Adds this hour's share of the year, so the value is the mean only after the last hour has
    // been set.
    FMeanValue = ToSingle(static_cast<double>(FMeanValue) + static_cast<double>(Value) * kHourFraction);
    // The strict comparisons keep the earliest hour when a value occurs more than once.
    if (Value > FMaxValue) {
        FMaxValue = Value;
        FMaxDayIndex = FDayCnt;
        FMaxHourIndex = Index;
    }
    if (Value < FMinValue) {
        FMinValue = Value;
        FMinDayIndex = FDayCnt;
        FMinHourIndex = Index;
    }
    if (FDayCnt <= WeatherDays) {
        float& day = FDayMeanValues[static_cast<size_t>(FDayCnt - 1)];
        // Each hour adds a 24th of its value: 24 hours at 12 degrees add 0.5 each and end at 12.
        // Before the day is full this is a partial sum.
        day = ToSingle(static_cast<double>(day) + static_cast<double>(Value) / 24.0);
    }
    if (++FHourCnt > 24) {
        ++FDayCnt;
        FHourCnt = 1;
    }
}

float TWeatherDataProperty::GetDayMeanValue(int Day) const
{
    if (Day < 1 || Day > WeatherDays)
        throw EListError("Weather day " + std::to_string(Day) + " out of range");
    return FDayMeanValues[static_cast<size_t>(Day - 1)];
}

// ---------------------------------------------------------------------------
// TGroundData

TGroundData::TGroundData(int NumDataSets)
    : FDataSets(static_cast<size_t>(std::max(NumDataSets, 0))),
      FExtGroundData(1, 0.0f),
      FNumDataSets(std::max(NumDataSets, 0)),
      FDepths(static_cast<size_t>(std::max(NumDataSets, 0)), 0.0)
{
}

// Accepts two layouts: one temperature for each day of the year at a single depth, or twelve
// monthly temperatures at each of several depths. The second is reduced here to one monthly series
// for GroundDepth and sets up the first line segment for GetGroundTemperature.
void TGroundData::ReadGroundLine(const std::string& Line, double GroundDepth)
{
    const TvbkWeatherFields fields(Line);
    auto what = [](int Field) {
        return "field " + std::to_string(Field) + " of the ground-temperature line";
    };
    auto number = [&](int Field) { return FiniteNumber(fields.Field(Field), what(Field)); };
    auto temperature = [&](int Field) { return FiniteSingle(fields.Field(Field), what(Field)); };
    if (Contains(Line, "EXT GROUND TEMPERATURES")) {
        fields.Field(369);  // the whole year must be there
        FNumDataSets = 1;
        FDepths.assign(1, number(4));
        FDataSets.assign(1, TGroundDataDataSet{});
        FExtGroundData.assign(367, 0.0f);
        for (int d = 1; d <= WeatherDays; ++d)
            FExtGroundData[static_cast<size_t>(d)] = temperature(d + 4);
        // Day 1 needs a day before it and the last day one after it, so the year is closed into a
        // ring: element 0 repeats day 365 and element 366 repeats day 1.
        FExtGroundData[0] = FExtGroundData[365];
        FExtGroundData[366] = FExtGroundData[1];
        FIsExtended = true;
        return;
    }
    FIsExtended = false;
    const std::int32_t n = WeatherStrToInt(fields.Field(3));
    if (n < 0)
        throw EConvertError("The ground-temperature line declares " + std::to_string(n) + " depths");
    // Every declared depth must be there before anything is sized by n.
    const std::int64_t needed = 16 * (static_cast<std::int64_t>(n) - 1) + 19;
    // Fields count from 1 and the last one used is the twelfth month of the last depth: 3 depths
    // need 16 * 2 + 19 = 51 fields. The product is formed in 64 bits because a huge declared n
    // would overflow 32.
    if (n > 0 && needed > fields.Count())
        throw EListError("List index out of bounds (" + std::to_string(needed - 1) + ")");
    FNumDataSets = n;
    FDataSets.assign(static_cast<size_t>(n), TGroundDataDataSet{});
    FDepths.assign(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        // Each depth takes a block of 16 fields, with the depth at 4 and the months at 8 to 19 in
        // the first block. The second block has its depth at 20 and its months at 24 to 35.
        FDepths[static_cast<size_t>(i)] = number(16 * i + 4);
        for (int m = 0; m < 12; ++m)
            FDataSets[static_cast<size_t>(i)][static_cast<size_t>(m)] = temperature(16 * i + 8 + m);
    }
    if (n == 0)
        return;  // no ground data: the reader takes the dry bulb

    int low = 0, high = 0, i = 0;
    // Looks for the two depths around GroundDepth and relies on ascending order. With depths 0.5,
    // 2 and 4 and a GroundDepth of 3 it stops at low = 1 and high = 2. A GroundDepth at or above
    // the first depth's level leaves both at 0; one beyond the last makes high equal n, which is
    // then set back to low, so the deepest series is used unchanged.
    while (i < n && GroundDepth > FDepths[static_cast<size_t>(i)]) {
        low = i;
        ++i;
        high = i;
    }
    if (high >= n)
        high = low;
    FDepthIdxLow = low;
    FDepthIdxHigh = high;
    for (int j = 1; j <= 12; ++j) {
        const double tLow = FDataSets[static_cast<size_t>(low)][static_cast<size_t>(j - 1)];
        if (low == high) {
            FDepthData[static_cast<size_t>(j)] = static_cast<float>(tLow);
        } else {
            const double tHigh = FDataSets[static_cast<size_t>(high)][static_cast<size_t>(j - 1)];
            const double dLow = FDepths[static_cast<size_t>(low)];
            const double dHigh = FDepths[static_cast<size_t>(high)];
            // The divisor is positive: with low and high different, the search stopped where dLow
            // < GroundDepth <= dHigh. With 10 degrees at depth 2 and 8 at depth 4, the slope is -1
            // and depth 3 gets -3 + (8 + 4) = 9.
            const double slope = (tHigh - tLow) / (dHigh - dLow);
            FDepthData[static_cast<size_t>(j)] = ToSingle(slope * GroundDepth + (tHigh - slope * dHigh));
        }
    }
    // December is repeated before January and January after December, so that the interpolation
    // over time runs across both ends of the year.
    FDepthData[0] = FDepthData[12];
    FDepthData[13] = FDepthData[1];
    // Starts the segment between anchors 0 and 1. FAlpha and FBeta describe its straight line over
    // the hour, and FNextShift is the hour up to which it holds.
    FIdx = 0;
    FNextShift = Anchors[1];
    FAlpha = (static_cast<double>(FDepthData[1]) - FDepthData[0]) / (Anchors[1] - Anchors[0]);
    FBeta = FDepthData[1] - FAlpha * Anchors[1];
}

// Interpolates linearly over time, between days in the daily layout and between monthly anchors
// otherwise. The monthly case keeps its segment in FIdx and moves forward by at most one segment a
// call, so the hours must come in ascending order without skipping a segment. ReadGroundLine
// starts it afresh.
float TGroundData::GetGroundTemperature(int Hour)
{
    if (FIsExtended) {
        const int d = (Hour - 1) / 24;
        const int k = (Hour - 1) % 24 + 1;
        const double today = FExtGroundData.at(static_cast<size_t>(d + 1));
        const double before = FExtGroundData.at(static_cast<size_t>(d));
        // The line runs from the previous day's value at hour 1 to today's at hour 24, hence 23
        // steps. With 10 before and 12.3 today the slope is 0.1, and hour 1 gives 0.1 + (12.3 -
        // 2.4) = 10.
        const double slope = (today - before) / 23.0;
        return ToSingle(slope * k + (today - 24.0 * slope));
    }
    // FIdx stops at 12 because the segment then ends at element 13, the repeated January.
    if (Hour > FNextShift && FIdx < 12) {
        ++FIdx;
        const double a = Anchors[static_cast<size_t>(FIdx + 1)];
        const double b = Anchors[static_cast<size_t>(FIdx)];
        const double A = FDepthData[static_cast<size_t>(FIdx + 1)];
        const double B = FDepthData[static_cast<size_t>(FIdx)];
        FNextShift = Anchors[static_cast<size_t>(FIdx + 1)];
        FAlpha = (A - B) / (a - b);
        FBeta = A - FAlpha * a;
    }
    return ToSingle(FAlpha * Hour + FBeta);
}

// ---------------------------------------------------------------------------
// TvbkWeatherDataHolder

TvbkWeatherDataHolder::TvbkWeatherDataHolder()
    : FTemperature(std::make_unique<TWeatherDataProperty>()),
      FDewPoint(std::make_unique<TWeatherDataProperty>()),
      FWetBulb(std::make_unique<TWeatherDataProperty>()),
      FGround(std::make_unique<TWeatherDataProperty>()),
      FRH(std::make_unique<TWeatherDataProperty>()),
      FPressure(std::make_unique<TWeatherDataProperty>())
{
}

TvbkWeatherDataHolder::~TvbkWeatherDataHolder() = default;

// Guards access to the quantities that SetOnlyTemperature releases, turning a null pointer into an
// exception.
TWeatherDataProperty& TvbkWeatherDataHolder::Require(const std::unique_ptr<TWeatherDataProperty>& P)
{
    if (!P)
        throw Exception("Only the dry-bulb temperature is held (OnlyTemperature is set)");
    return *P;
}

bool TvbkWeatherDataHolder::LoadData(const std::string& FileName)
{
    std::error_code ec;
    // Only a missing archive gives false; anything else in its place is
    // refused by the archive with what it is.
    if (FileName.empty() || !std::filesystem::exists(FileName, ec))
        return false;
    // Opened into a local first: if the constructor throws, the present archive and its tree stay
    // as they are.
    auto archive = std::make_unique<TvbkZipArchive>(FileName);
    // The nodes point into the directory of the archive they were built
    // from: they go with it, and the next FillTree builds them again.
    FItems.Clear();
    FTreeFilled = false;
    FLoadedNode = nullptr;
    FArchive = std::move(archive);
    FItems.Changed();
    return true;
}

void TvbkWeatherDataHolder::FillTree(const TvbkTreeCompare& Compare, bool WithImages)
{
    FItems.Clear();
    FLoadedNode = nullptr;
    FTreeFilled = true;
    if (!FArchive || FArchive->Count() == 0) {
        FItems.Changed();
        return;
    }
    // The folders found so far, keyed by their parent folder (0 for the
    // top level, else its number plus one) and their own name, so that each
    // level of a path costs its own name only.
    std::map<std::pair<std::size_t, std::string>, std::size_t> folderIndex;
    std::vector<TvbkTreeNode*> folders;
    auto addNode = [&](TvbkTreeNode* Parent, std::string Text, int Image, const void* Data) {
        TvbkTreeNode* node = FItems.Add(Parent, std::move(Text));
        if (WithImages) {
            node->ImageIndex = Image;
            node->SelectedIndex = Image + 1;
        }
        node->Data = Data;
        return node;
    };
    auto folderText = [&](const std::string& Name, bool TopLevel) {
        if (!TopLevel)
            return Name;
        // The names of top-level folders are looked up as country codes; a name that the table
        // does not know is shown as it stands.
        std::string code = Name, country;
        return FCountryCodes.getCountryName(code, country) ? country : Name;
    };
    // The folder Name below Parent (0: the top level), made when it is new;
    // gives its key for the level below.
    auto folder = [&](std::size_t Parent, const std::string& Name) -> std::size_t {
        // The new key is the folder's position plus one, which leaves 0 free for the top level.
        // The first "USA/Colorado/x.dat" makes keys 1 and 2; a second file in that folder finds
        // both and adds just its own node.
        const auto [it, added] = folderIndex.try_emplace({Parent, Name}, folders.size() + 1);
        if (added)
            folders.push_back(addNode(Parent == 0 ? nullptr : folders[Parent - 1],
                                      folderText(Name, Parent == 0), WeatherFolderImage, nullptr));
        return it->second;
    };
    for (const TvbkZipItem& item : FArchive->Items()) {
        if (!IsWeatherEntryPath(item.FileName))
            continue;
        std::string path = item.FileName;
        std::replace(path.begin(), path.end(), '\\', '/');
        // A trailing separator marks a folder entry; without removing it the split would end in an
        // empty part and add a nameless folder.
        if (!path.empty() && path.back() == '/')
            path.pop_back();
        if (path.empty())
            continue;
        const std::vector<std::string> parts = SplitAt(path, '/');
        std::size_t parent = 0;
        for (size_t i = 0; i + 1 < parts.size(); ++i)
            parent = folder(parent, parts[i]);
        const std::string& last = parts.back();
        // Location nodes carry the address of their archive item in Data, while folders carry
        // null. ValidSelection and SetSelectedFileName tell the two apart by this alone.
        if (Contains(last, ".dat") || Contains(last, ".qvw"))
            addNode(parent == 0 ? nullptr : folders[parent - 1], LocationDisplayName(last),
                    WeatherLocationImage, &item);
        else
            folder(parent, last);
    }
    FItems.AlphaSort(Compare);
}

void TvbkWeatherDataHolder::TreeChanged()
{
    const std::string previousSource = FDataSourceName;
    // Cleared first because ReadSelectedYear returns without touching it when a folder or nothing
    // is selected. If the read fails, the earlier year is still held, so its source name is put
    // back.
    FDataSourceName.clear();
    try {
        ReadSelectedYear();
    } catch (...) {
        FDataSourceName = previousSource;
        throw;
    }
}

bool TvbkWeatherDataHolder::ValidSelection() const
{
    return FTreeFilled && FItems.Selected() != nullptr && FItems.Selected()->Data != nullptr;
}

const TvbkZipItem* TvbkWeatherDataHolder::SelectedZipItem() const
{
    if (!FTreeFilled || FItems.Selected() == nullptr)
        return nullptr;
    return static_cast<const TvbkZipItem*>(FItems.Selected()->Data);
}

std::string TvbkWeatherDataHolder::SelectedFileName() const
{
    const TvbkZipItem* item = ValidSelection() ? SelectedZipItem() : nullptr;
    return item == nullptr ? std::string() : RemoveExtension(item->FileName);
}

// Selects the first location in tree order whose path matches without regard to extension and
// ASCII case, then reads it. When nothing matches, the selection and the held year stay unchanged.
void TvbkWeatherDataHolder::SetSelectedFileName(const std::string& Name)
{
    if (!FArchive || !FTreeFilled)
        return;
    const std::string wanted = RemoveExtension(Name);
    for (TvbkTreeNode* node : FItems.InOrder()) {
        if (node->Data == nullptr)
            continue;
        const auto* item = static_cast<const TvbkZipItem*>(node->Data);
        if (SameTextAscii(RemoveExtension(item->FileName), wanted)) {
            FItems.Select(node);
            ReadSelectedYear();
            return;
        }
    }
}

std::string TvbkWeatherDataHolder::DisplayFileName() const
{
    const std::string name = SelectedFileName();
    return name.empty() ? name : LocationDisplayName(name);
}

std::string TvbkWeatherDataHolder::LocationText() const
{
    std::string text;
    for (char c : SelectedFileName()) {
        if (c == '/')
            text += ", ";
        else
            text += c;
    }
    return text;
}

// Replaces a leading country code by the country's name in the spelling of legacy paths. Paths
// without a folder and codes that the table does not know come back unchanged.
std::string TvbkWeatherDataHolder::legacyFileName(const std::string& Name) const
{
    std::vector<std::string> parts = SplitAt(Name, '/');
    if (parts.size() < 2)
        return Name;
    std::string country;
    if (FCountryCodes.getCountryName(parts[0], country)) {
        if (country == "Bosnia and Herzegovina")
            country = "Bosnia and Herzegowina";
        // This has to come before the Colorado test, which compares with "USA".
        if (country == "United States")
            country = "USA";
        if (country == "USA" && parts[1] == "Colorado")
            parts[1] = "Colerado";
        parts[0] = country;
    }
    return Join(parts, '/');
}

// Goes the opposite way to legacyFileName. The country spelling is changed before the table is
// asked for the code, and an unknown country keeps its original text.
std::string TvbkWeatherDataHolder::modernFileName(const std::string& Name) const
{
    std::vector<std::string> parts = SplitAt(Name, '/');
    if (parts.size() < 2)
        return Name;
    std::string country = parts[0];
    if (country == "Bosnia and Herzegowina")
        country = "Bosnia and Herzegovina";
    if (country == "USA")
        country = "United States";
    std::string code;
    if (FCountryCodes.getCountryIso3Code(country, code))
        parts[0] = code;
    if (parts[0] == "USA" && parts[1] == "Colerado")
        parts[1] = "Colorado";
    return Join(parts, '/');
}

// Releases or creates the five other quantities but reads nothing. After switching back they are
// newly made and hold no year until the next successful read.
void TvbkWeatherDataHolder::SetOnlyTemperature(bool Value)
{
    if (Value == FOnlyTemperature)
        return;
    FOnlyTemperature = Value;
    for (auto* p : {&FDewPoint, &FWetBulb, &FGround, &FRH, &FPressure}) {
        if (Value)
            p->reset();
        else
            *p = std::make_unique<TWeatherDataProperty>();
    }
}

void TvbkWeatherDataHolder::SetGroundDepth(float Value)
{
    const double a = Value, b = FGroundDepth;
    // The tolerance is relative with a floor of 1e-4. Near a depth of 2 it is 0.0002, near 0.5 it
    // is 0.0001; smaller changes do not cause a new read.
    const double epsilon = std::max(1e-4, 1e-4 * std::min(std::fabs(a), std::fabs(b)));
    if (std::fabs(a - b) <= epsilon)
        return;
    const float previous = FGroundDepth;
    FGroundDepth = Value;
    try {
        ReadSelectedYear();
    } catch (...) {
        // The year still held was computed for the old depth, so a failed read must restore that
        // depth.
        FGroundDepth = previous;
        throw;
    }
}

void TvbkWeatherDataHolder::DecodeEntry(const std::string& Bytes, TvbkStringList& Lines) const
{
    // Clearing first means that an encryption type without a case below yields no lines, which
    // ReadSelectedYear then rejects as too short or without a header.
    Lines.Clear();
    switch (FEncryptionType) {
        case TvbkEncryptionType::etZidare:
            Lines.SetText(AnsiToUtf8(ZidareDecode(Bytes, FZidareTable)));
            break;
        case TvbkEncryptionType::etXTEA: {
            std::istringstream source(Bytes);
            std::ostringstream target;
            DecryptStream(source, target, Utf8ToAnsi(FXTEAKey));
            Lines.SetText(WeatherBytesToText(target.str()));
            break;
        }
        default:
            break;
    }
}

// Puts the part before the first "[" into proper case and keeps the bracketed text as written,
// dropping anything from a second "[" on: "DENVER[STAPLETON].dat" becomes "Denver[STAPLETON]".
std::string TvbkWeatherDataHolder::LocationDisplayName(const std::string& FileName)
{
    const std::string name = RemoveExtension(FileName);
    const size_t first = name.find('[');
    if (first == std::string::npos)
        return ProperCase(name);
    const size_t second = name.find('[', first + 1);
    return ProperCase(name.substr(0, first)) + "[" +
           name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

bool TvbkWeatherDataHolder::IsWeatherEntryPath(const std::string& Path)
{
    if (Path.size() > WeatherEntryMaxPath)
        return false;
    // One trailing separator is left out of the count, so "a/b/c/" has two separators and three
    // levels, the same as "a/b/c".
    std::size_t end = Path.size();
    if (end > 0 && (Path[end - 1] == '/' || Path[end - 1] == '\\'))
        --end;
    const auto separators = std::count_if(Path.begin(), Path.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](char c) { return c == '/' || c == '\\'; });
    return separators < WeatherEntryMaxLevels;
}

// Parses the selected entry into scratch copies and moves them into the fields at the end, so an
// exception leaves the previous year complete. A selected folder, or no selection, returns without
// changing anything.
void TvbkWeatherDataHolder::ReadSelectedYear()
{
    if (!ValidSelection())
        return;
    TvbkTreeNode* node = FItems.Selected();
    const TvbkZipItem& item = *static_cast<const TvbkZipItem*>(node->Data);

    auto temperature = Scratch(FTemperature);
    auto dewPoint = Scratch(FDewPoint);
    auto wetBulb = Scratch(FWetBulb);
    auto ground = Scratch(FGround);
    auto rh = Scratch(FRH);
    auto pressure = Scratch(FPressure);
    std::string dataSource;
    try {
        const std::string bytes = FArchive->Extract(item);
        TvbkStringList text;
        if (FEncryptedData)
            DecodeEntry(bytes, text);
        else
            text.SetText(WeatherBytesToText(bytes));
        const std::vector<std::string>& lines = text.Lines();
        const int count = text.Count();
        // Turns access past the end of a short entry into an exception, which the handler below
        // reports with the entry's name.
        auto line = [&](int Index) -> const std::string& {
            if (Index < 0 || Index >= count)
                throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
            return lines[static_cast<size_t>(Index)];
        };

        int first = 0, end = count;  // data lines [first, end)
        const std::string* groundLine = nullptr;
        if (FIncludesGround) {
            if (ExtractExtension(item.FileName) == ".qvw") {
                line(4);  // the header must be there
                dataSource = TvbkWeatherFields(line(1)).Field(5);
                if (Contains(line(4), "GROUND TEMPERATURES"))
                    groundLine = &line(4);
                first = 9;
                // A file that ends inside the header must give an empty range, not a negative one:
                // with 7 lines, min gives 7 and max raises it to 9, equal to first. The check on
                // the number of hours then refuses it.
                end = std::max(first, std::min(count, first + WeatherHours));
            } else if (count > WeatherHours) {
                end = WeatherHours;
                groundLine = &line(WeatherHours);
            } else if (count > 0 && Contains(line(count - 1), "GROUND TEMPERATURES")) {
                end = count - 1;
                groundLine = &line(count - 1);
            }
        }
        std::unique_ptr<TGroundData> groundData;
        if (groundLine != nullptr) {
            groundData = std::make_unique<TGroundData>(0);
            groundData->ReadGroundLine(*groundLine, FGroundDepth);
            // A line that declares 0 depths holds no ground data; dropping the object makes the
            // loop use the dry bulb instead.
            if (!groundData->HasData())
                groundData.reset();
        }
        // Every number must be a finite one: a text such as "nan" would
        // otherwise read as 0.
        int hour = 0;
        for (int i = first; i < end; ++i) {
            ++hour;
            const std::string where = "line " + std::to_string(i + 1) + ": the ";
            // In this mode the whole line is taken as one number and is not split into fields.
            if (FOnlyTemperature) {
                temperature->SetValue(hour, FiniteSingle(line(i), where + "dry-bulb temperature"));
                continue;
            }
            const TvbkWeatherFields fields(line(i));
            const float dry = FiniteSingle(fields.Field(1), where + "dry-bulb temperature");
            const float dew = FiniteSingle(fields.Field(2), where + "dew-point temperature");
            const float wet = FiniteSingle(fields.Field(3), where + "wet-bulb temperature");
            const float relative = FiniteSingle(fields.Field(4), where + "relative humidity");
            const float press = FiniteSingle(fields.Field(5), where + "pressure");
            // The loop passes hours in ascending order, as GetGroundTemperature requires. Lines
            // beyond the year skip it, since their values are dropped by SetValue anyway and the
            // daily table could be overrun.
            const float groundValue =
                hour <= WeatherHours && groundData ? groundData->GetGroundTemperature(hour) : dry;
            if (!std::isfinite(groundValue))
                throw EConvertError("hour " + std::to_string(hour) +
                                    ": the ground temperature is not a finite number");
            temperature->SetValue(hour, dry);
            dewPoint->SetValue(hour, dew);
            wetBulb->SetValue(hour, wet);
            rh->SetValue(hour, relative);
            pressure->SetValue(hour, press);
            ground->SetValue(hour, groundValue);
        }
        // Surplus lines are accepted, but a short year is refused: its means would be partial sums
        // and old hours would remain in the scratch copies.
        if (hour < WeatherHours)
            throw EWeatherYearError("the year has " + std::to_string(hour) + " hours, " +
                                    std::to_string(WeatherHours) + " are needed");
        for (const auto* p : {&temperature, &dewPoint, &wetBulb, &ground, &rh, &pressure})
            if (*p && !StatisticsFinite(**p))
                throw EWeatherYearError("its values are too large for the means of the year");
    } catch (const std::exception& e) {
        // Puts the selection back on the node whose year is still held, or on none if no year has
        // been read from this tree.
        FItems.Select(FLoadedNode);
        throw EWeatherYearError("The weather data \"" + item.FileName + "\" cannot be read: " + e.what());
    }
    FTemperature = std::move(temperature);
    if (!FOnlyTemperature) {
        FDewPoint = std::move(dewPoint);
        FWetBulb = std::move(wetBulb);
        FGround = std::move(ground);
        FRH = std::move(rh);
        FPressure = std::move(pressure);
    }
    // Empty unless the entry is a ".qvw" file read with FIncludesGround set, as the source name is
    // taken from that header alone.
    FDataSourceName = dataSource;
    FLoadedNode = node;
}
