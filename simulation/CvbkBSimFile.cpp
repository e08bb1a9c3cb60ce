/*
 * Reads a text table into one TvbkBSimValue per value column and one time stamp per stored row.
 * Load empties the object and calls LoadLines, which unifies the separators and then goes through
 * the data lines twice, first to check and count them, then to store them. Value columns start at
 * field 5, so field j belongs to column j - 5. After a bad line the rows before it are still
 * stored, and then its error is thrown.
 */
#include "CvbkBSimFile.h"

#include "UvbkWeatherDecoding.h"
#include "UvbkWeatherFields.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Platform.DateUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Not a leap year, so 29 February cannot form a date in it; LoadLines skips such rows.
constexpr int kYear = 2007;

std::string ListIndexMessage(long long Index)
{
    return "List index out of bounds (" + std::to_string(Index) + ")";
}

bool HasText(const std::string& Line)
{
    // The cast keeps bytes above 127 from counting as negative where char is signed.
    return std::any_of(Line.begin(), Line.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

// The file's bytes; a folder, device or pipe, or a file above the bound of
// a BSim file, raises EInputFileError (an EFOpenError) naming it.
std::string ReadFileBytes(const std::string& FileName)
{
    return vbkReadInputFile(FileName, TvbkInputFormat::BSimFile);
}

// Each comma-separated name of the header quoted, so that blanks inside a
// name stay part of it.
std::string QuoteHeaderNames(const std::string& Header)
{
    // For example, Month,Air temp becomes "Month","Air temp".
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
    // Reading wraps round: with 8760 values, index 8760 gives the first one again. The test for an
    // empty column also prevents a modulo by zero.
    if (Index < 0 || FValues.empty())
        throw EListError(ListIndexMessage(Index));
    return FValues[static_cast<std::size_t>(Index) % FValues.size()];
}

void TvbkBSimValue::SetValues(int Index, double Value)
{
    // Unlike reading, writing does not wrap.
    if (Index < 0 || Index >= NumValues())
        throw EListError(ListIndexMessage(Index));
    FValues[static_cast<std::size_t>(Index)] = Value;
    // The extremes only widen: replacing a 9 by a 3 does not lower the maximum. NaN fails each
    // comparison and changes none of them.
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
    // The qualified name is needed; a plain Clear() would call this method again without end.
    TvbkObjectList<TvbkBSimValue>::Clear();
    BSimTime.clear();
    FNMeas = 0;
}

void TvbkBSimFile::Load(const std::string& FileName)
{
    Clear();
    try {
        LoadLines(FileName);
    } catch (const Exception&) {
        // Errors of type Exception keep their type and message; the handler below converts the
        // remaining standard ones.
        throw;
    } catch (const std::exception& e) {
        // Memory or a library's limit: the file cannot be read either.
        throw EInOutError("Cannot read file \"" + FileName + "\": " + e.what());
    }
}

void TvbkBSimFile::LoadLines(const std::string& FileName)
{
    TvbkStringList text;
    text.SetText(WeatherBytesToText(ReadFileBytes(FileName)));
    std::vector<std::string>& lines = text.Lines();
    while (!lines.empty() && !HasText(lines.back()))
        lines.pop_back();
    // A header and at least one data line are needed, since lines[1] is read below.
    if (lines.size() < 2)
        throw EListError(ListIndexMessage(static_cast<long long>(lines.size())));
    if (lines.size() - 1 > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw EInOutError("Cannot read file \"" + FileName + "\": it has too many lines");
    // Counts data lines, not stored rows: skipped February days and the lines from a bad one on
    // are included, so it can exceed the size of BSimTime.
    FNMeas = static_cast<int>(lines.size()) - 1;

    // A comma in the first data line is taken as the decimal sign. This must happen before tabs
    // become commas, or the separators would turn into points as well. A tabbed "1 2 3,5" ends as
    // "1,2,3.5".
    if (lines[1].find(',') != std::string::npos)
        for (std::size_t i = 1; i < lines.size(); ++i)
            std::replace(lines[i].begin(), lines[i].end(), ',', '.');
    for (std::string& line : lines)
        std::replace(line.begin(), line.end(), '\t', ',');

    const TvbkWeatherFields header(QuoteHeaderNames(lines[0]));
    const int columns = std::max(header.Count() - 4, 0);

    // The data lines are checked before anything is sized by them: the
    // columns and time stamps are made for the rows that will be stored,
    // those before the first bad line, whose error then ends the load.
    struct TRow {
        int Month, Day, HourField;
    };
    auto readRow = [&](const TvbkWeatherFields& Fields) {
        return TRow{WeatherStrToInt(Fields.Field(2)), WeatherStrToInt(Fields.Field(3)),
                    WeatherStrToInt(Fields.Field(4))};
    };
    // Any February day above 28 is passed over, so 30 February is skipped too and raises no error.
    auto skipped = [](const TRow& Row) { return Row.Month == 2 && Row.Day > 28; };
    // Hour 1 is 00:00 to 01:00; an hour field of 0 or below forms no time.
    auto timeOf = [](const TRow& Row) {
        // An hour field of 24 gives 23:00 of the same day.
        return EncodeDateTime(kYear, Row.Month, Row.Day, Row.HourField >= 1 ? Row.HourField - 1 : -1, 0, 0,
                              0);
    };
    std::size_t goodLines = lines.size();  // the lines before the first bad one
    std::size_t rows = 0;
    std::exception_ptr failure;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        try {
            const TvbkWeatherFields fields(lines[l]);
            const TRow row = readRow(fields);
            if (skipped(row))
                continue;
            (void)timeOf(row);
            // A line may have fewer values than the header, and the rest stay 0.0, but not more:
            // with 3 columns, a line of 8 fields fails with index 3.
            if (fields.Count() - 4 > columns)
                throw EListError(ListIndexMessage(fields.Count() - 5));
            ++rows;
        } catch (const Exception&) {
            failure = std::current_exception();
            goodLines = l;
            break;
        }
    }
    // Dividing the limit avoids the overflow that rows times columns could cause.
    if (columns > 0 && rows > MaxValues / static_cast<std::size_t>(columns))
        throw EInOutError("Cannot read file \"" + FileName + "\": its " + std::to_string(columns) +
                          " value columns of " + std::to_string(rows) + " rows hold more than " +
                          std::to_string(MaxValues) + " values");

    for (int j = 5; j <= header.Count(); ++j)
        Add(std::make_unique<TvbkBSimValue>(static_cast<int>(rows), header.Field(j)));
    BSimTime.assign(rows, 0.0);
    std::size_t stored = 0;
    // The skip test must match the first pass, so that stored never passes the rows counted there.
    for (std::size_t l = 1; l < goodLines; ++l) {
        const TvbkWeatherFields fields(lines[l]);
        const TRow row = readRow(fields);
        if (skipped(row))
            continue;
        BSimTime[stored] = timeOf(row);
        // The value fields are converted only in this pass, so an unreadable number ends the load
        // here, with the earlier rows already stored.
        for (int j = 5; j <= fields.Count(); ++j)
            GetItem(j - 5)->SetValues(static_cast<int>(stored), WeatherStrToFloat(fields.Field(j)));
        ++stored;
    }
    if (failure)
        std::rethrow_exception(failure);
}
