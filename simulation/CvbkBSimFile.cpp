#include "CvbkBSimFile.h"

#include "UvbkWeatherDecoding.h"
#include "UvbkWeatherFields.h"
#include "Zav.Base.StringList.h"
#include "Zav.Platform.DateUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

namespace {

constexpr int kYear = 2007;

std::string ListIndexMessage(long long Index)
{
    return "List index out of bounds (" + std::to_string(Index) + ")";
}

bool HasText(const std::string& Line)
{
    return std::any_of(Line.begin(), Line.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

std::string ReadFileBytes(const std::string& FileName)
{
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(FileName, ec))
        in.open(FileName, std::ios::binary);
    if (!in.is_open()) {
        const int error = errno;
        throw EFOpenError("Cannot open file \"" + FileName + "\". " +
                          (error != 0 ? std::strerror(error) : "The file cannot be read"));
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw EInOutError("Cannot read file \"" + FileName + "\"");
    return bytes;
}

// Each comma-separated name of the header quoted, so that blanks inside a
// name stay part of it.
std::string QuoteHeaderNames(const std::string& Header)
{
    std::string quoted = "\"";
    for (char c : Header) {
        if (c == ',')
            quoted += "\",\"";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

TvbkBSimValue::TvbkBSimValue(int ANumValues, std::string AValueName)
    : ValueName(std::move(AValueName)), FValues(static_cast<std::size_t>(std::max(ANumValues, 0)), 0.0)
{
}

double TvbkBSimValue::GetValues(int Index) const
{
    if (Index < 0 || FValues.empty())
        throw EListError(ListIndexMessage(Index));
    return FValues[static_cast<std::size_t>(Index) % FValues.size()];
}

void TvbkBSimValue::SetValues(int Index, double Value)
{
    if (Index < 0 || Index >= NumValues())
        throw EListError(ListIndexMessage(Index));
    FValues[static_cast<std::size_t>(Index)] = Value;
    if (std::fabs(Value) > FMaxAbsValue)
        FMaxAbsValue = std::fabs(Value);
    if (Value > FMaxValue)
        FMaxValue = Value;
    if (Value < FMinValue)
        FMinValue = Value;
}

void TvbkBSimValue::SetNumValues(int ANumValues)
{
    FValues.resize(static_cast<std::size_t>(std::max(ANumValues, 0)), 0.0);
}

void TvbkBSimFile::Clear()
{
    TvbkObjectList<TvbkBSimValue>::Clear();
    BSimTime.clear();
    FNMeas = 0;
}

void TvbkBSimFile::Load(const std::string& FileName)
{
    Clear();
    TvbkStringList text;
    text.SetText(WeatherBytesToText(ReadFileBytes(FileName)));
    std::vector<std::string>& lines = text.Lines();
    while (!lines.empty() && !HasText(lines.back()))
        lines.pop_back();
    if (lines.size() < 2)
        throw EListError(ListIndexMessage(static_cast<long long>(lines.size())));
    FNMeas = static_cast<int>(lines.size()) - 1;

    if (lines[1].find(',') != std::string::npos)
        for (std::size_t i = 1; i < lines.size(); ++i)
            std::replace(lines[i].begin(), lines[i].end(), ',', '.');
    for (std::string& line : lines)
        std::replace(line.begin(), line.end(), '\t', ',');

    const TvbkWeatherFields header(QuoteHeaderNames(lines[0]));
    for (int j = 5; j <= header.Count(); ++j)
        Add(std::make_unique<TvbkBSimValue>(FNMeas, header.Field(j)));
    BSimTime.assign(static_cast<std::size_t>(FNMeas), 0.0);

    // Columns and time stamps are cut to the rows stored, also when a line
    // fails: no entry is left without its row.
    int stored = 0;
    auto cutToStored = [&] {
        BSimTime.resize(static_cast<std::size_t>(stored));
        for (int j = 0; j < Count(); ++j)
            GetItem(j)->SetNumValues(stored);
    };
    try {
        for (std::size_t l = 1; l < lines.size(); ++l) {
            const TvbkWeatherFields fields(lines[l]);
            const int month = WeatherStrToInt(fields.Field(2));
            const int day = WeatherStrToInt(fields.Field(3));
            const int hourField = WeatherStrToInt(fields.Field(4));
            if (month == 2 && day > 28)
                continue;
            // Hour 1 is 00:00 to 01:00; an hour field of 0 or below forms no time.
            BSimTime[static_cast<std::size_t>(stored)] =
                EncodeDateTime(kYear, month, day, hourField >= 1 ? hourField - 1 : -1, 0, 0, 0);
            if (fields.Count() - 4 > Count())
                throw EListError(ListIndexMessage(fields.Count() - 5));
            for (int j = 5; j <= fields.Count(); ++j)
                GetItem(j - 5)->SetValues(stored, WeatherStrToFloat(fields.Field(j)));
            ++stored;
        }
    } catch (...) {
        cutToStored();
        throw;
    }
    cutToStored();
}
