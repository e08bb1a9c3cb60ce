// Hourly result files of the building-simulation program BSim, read as load
// profiles: a tab-separated text table whose first line names the columns
// and whose every further line is one hour (column 1 unread, then month, day
// of the month and hour of the day 1..24, then one value per value column).
// Each value column becomes a TvbkBSimValue; every stored row gets the start
// of its hour in 2007, the calendar year of the yearly simulation, as time
// stamp. Rows of 29 February are skipped, so a leap-year file stores the
// 8760 hours of a common year.
#pragma once

#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Platform.ObjectList.h"

#include <cstddef>
#include <string>
#include <vector>

// One value column.
class TvbkBSimValue {
public:
    // ANumValues zero-filled entries; the extremes start at the far ends of
    // the double range and only values set later move them.
    TvbkBSimValue(int ANumValues, std::string AValueName);

    // The entry at Index. An index beyond the last wraps round to the start
    // (index NumValues gives entry 0), so a column answers every index of a
    // repeated period. A negative index, or any index of a column without
    // values, raises EListError.
    double GetValues(int Index) const;
    double Values(int Index) const { return GetValues(Index); }
    // Stores Value at Index (EListError outside 0..NumValues - 1) and moves
    // the extremes past it.
    void SetValues(int Index, double Value);

    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    double MaxAbsValue() const { return FMaxAbsValue; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value) { FSelected = Value; }

    // Keeps the first ANumValues entries (new ones are zero); the extremes
    // stay as they are.
    void SetNumValues(int ANumValues);

    // The number of entries.
    int NumValues() const { return static_cast<int>(FValues.size()); }

    // The column's header text.
    std::string ValueName;

private:
    std::vector<double> FValues;
    double FMinValue = 1.7976931348623157e308;
    double FMaxValue = -1.7976931348623157e308;
    bool FSelected = false;
    double FMaxAbsValue = -1.7976931348623157e308;
};

class TvbkBSimFile : public TvbkObjectList<TvbkBSimValue> {
public:
    // Reads the file (see the unit's comment): a byte-order mark selects
    // UTF-8 or UTF-16, else the system's ANSI code page; lines end with
    // CR LF, CR or LF; trailing lines without text are ignored. When the
    // first data line holds a comma anywhere, every comma of the data lines
    // is a decimal separator. Header names are taken whole, blanks included;
    // month, day and hour are strict integers; values follow the number
    // rule of the weather years (a field that is no number reads 0). The
    // columns and the time stamps hold exactly the rows stored.
    //
    // The data lines are checked first; the columns and time stamps are
    // then sized for the rows stored, the rows before the first bad line.
    // Errors end the load; the columns and rows stored before stay.
    // EFOpenError: the file cannot be opened. EListError: fewer than two
    // lines with text, a data line with fewer than four fields or with more
    // values than the header has value columns (so also a comma-separated
    // file). EConvertError: a month, day or hour that is not an integer.
    // EDateEncodeError: a date or hour that does not exist. EInOutError:
    // the file cannot be read, its table would hold more than MaxValues
    // values (nothing is stored then), or memory runs out. No other error
    // leaves Load.
    void Load(const std::string& FileName);
    // Frees the columns and empties the time stamps.
    void Clear() override;

    // The number of data lines of the last load, rows of 29 February
    // included.
    int NMeas() const { return FNMeas; }

    // The start of the hour of each stored row.
    std::vector<TDateTime> BSimTime;

    // The most values (columns times rows stored) a file may hold: 3 800
    // columns of a year of hours.
    static constexpr std::size_t MaxValues = std::size_t{1} << 25;

private:
    void LoadLines(const std::string& FileName);

    int FNMeas = 0;
};
