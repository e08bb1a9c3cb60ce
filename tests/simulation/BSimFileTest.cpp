// Building-simulation load files: columns and time stamps of whole years
// (common and leap), decimal commas, header names, trailing lines, the
// wrapping of row indexes, the extremes and the errors that end a load.
#include "CvbkBSimFile.h"

#include "TestSupport.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// A code of the row's date that a value column carries, so every value can
// be checked against its time stamp.
double DateCode(int Month, int Day, int Hour)
{
    return Month * 10000.0 + Day * 100.0 + Hour;
}

// A full year, one line per hour: "row, month, day, hour 1..24, date code,
// minus the date code", with or without 29 February.
std::string YearFile(bool Leap, const std::string& LineEnd = "\r\n")
{
    std::string text = "Time\tMonth\tDay\tHour\tHeating load kW\tCooling" + LineEnd;
    int row = 0;
    for (int month = 1; month <= 12; ++month) {
        const int days = DaysInAMonth(Leap ? 2008 : 2007, month);
        for (int day = 1; day <= days; ++day)
            for (int hour = 1; hour <= 24; ++hour) {
                const double code = DateCode(month, day, hour);
                text += std::to_string(++row) + '\t' + std::to_string(month) + '\t' + std::to_string(day) +
                        '\t' + std::to_string(hour) + '\t' + std::to_string(code) + '\t' +
                        std::to_string(-code) + LineEnd;
            }
    }
    return text;
}

struct TFile {
    testsupport::TempDir Dir;
    std::string Name;
    explicit TFile(const std::string& Text) : Name((Dir / "load.txt").string())
    {
        testsupport::WriteText(Name, Text);
    }
};

void ExpectWholeYear(const TvbkBSimFile& File)
{
    ASSERT_EQ(File.Count(), 2);
    ASSERT_EQ(File.BSimTime.size(), 8760u);
    for (int c = 0; c < 2; ++c)
        ASSERT_EQ(File.GetItem(c)->NumValues(), 8760);
    for (int i = 0; i < 8760; ++i) {
        int y, m, d, h, mi, s, ms;
        DecodeDateTime(File.BSimTime[static_cast<size_t>(i)], y, m, d, h, mi, s, ms);
        ASSERT_EQ(y, 2007) << i;
        ASSERT_FALSE(m == 2 && d == 29) << i;
        ASSERT_EQ(File.GetItem(0)->GetValues(i), DateCode(m, d, h + 1)) << i;
        ASSERT_EQ(File.GetItem(1)->GetValues(i), -DateCode(m, d, h + 1)) << i;
        if (i > 0) {
            ASSERT_NEAR(File.BSimTime[static_cast<size_t>(i)] - File.BSimTime[static_cast<size_t>(i) - 1],
                        1.0 / 24, 1e-9)
                << i;
        }
    }
    EXPECT_EQ(File.BSimTime.front(), EncodeDateTime(2007, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(File.BSimTime.back(), EncodeDateTime(2007, 12, 31, 23, 0, 0, 0));
}

TEST(BSimFile, CommonAndLeapYearsStoreTheHoursOf2007)
{
    for (const bool leap : {false, true}) {
        SCOPED_TRACE(leap ? "leap year" : "common year");
        TFile file(YearFile(leap));
        TvbkBSimFile bsim;
        bsim.Load(file.Name);
        EXPECT_EQ(bsim.NMeas(), leap ? 8784 : 8760);
        ExpectWholeYear(bsim);
        EXPECT_EQ(bsim.GetItem(0)->ValueName, "Heating load kW");
        EXPECT_EQ(bsim.GetItem(1)->ValueName, "Cooling");
        EXPECT_EQ(bsim.GetItem(0)->MaxValue(), DateCode(12, 31, 24));
        EXPECT_EQ(bsim.GetItem(1)->MinValue(), -DateCode(12, 31, 24));
        EXPECT_EQ(bsim.GetItem(1)->MaxAbsValue(), DateCode(12, 31, 24));
        // A repeated period starts again at entry 0.
        EXPECT_EQ(bsim.GetItem(0)->GetValues(8760), bsim.GetItem(0)->GetValues(0));
        EXPECT_EQ(bsim.GetItem(0)->GetValues(8761), bsim.GetItem(0)->GetValues(1));
        EXPECT_EQ(bsim.GetItem(0)->GetValues(3 * 8760 + 5), bsim.GetItem(0)->GetValues(5));
    }
}

TEST(BSimFile, LineEndsAndTrailingEmptyLinesChangeNothing)
{
    TFile reference(YearFile(false));
    TvbkBSimFile expected;
    expected.Load(reference.Name);
    for (const std::string& variant :
         {YearFile(false) + "\r\n\r\n", YearFile(false, "\n") + "\n \t\n", YearFile(false, "\r") + "\r"}) {
        TFile file(variant);
        TvbkBSimFile bsim;
        bsim.Load(file.Name);
        ASSERT_EQ(bsim.Count(), expected.Count());
        EXPECT_EQ(bsim.NMeas(), expected.NMeas());
        EXPECT_EQ(bsim.BSimTime, expected.BSimTime);
        for (int c = 0; c < bsim.Count(); ++c)
            for (int i = 0; i < 8760; ++i)
                ASSERT_EQ(bsim.GetItem(c)->GetValues(i), expected.GetItem(c)->GetValues(i));
    }
}

TEST(BSimFile, DecimalCommasHeaderNamesAndShortRows)
{
    // The first data line holds a comma: every comma of the data lines is a
    // decimal separator. The header keeps its blanks; a UTF-8 mark is dropped.
    TFile file(
        "\xEF\xBB\xBF"
        "Time\tMonth\tDay\tHour\tHeating load kW\t W\xC3\xA4rme \t\r\n"
        "a\t1\t1\t1\t12,5\t-3\t0,5\r\n"
        "b\t1\t1\t2\t1,25e1\t2\r\n"
        "c\t1\t1\t3\tn/a\r\n");
    TvbkBSimFile bsim;
    bsim.Load(file.Name);
    ASSERT_EQ(bsim.Count(), 3);
    EXPECT_EQ(bsim.GetItem(0)->ValueName, "Heating load kW");
    EXPECT_EQ(bsim.GetItem(1)->ValueName, " W\xC3\xA4rme ");
    EXPECT_EQ(bsim.GetItem(2)->ValueName, "");
    EXPECT_EQ(bsim.GetItem(0)->GetValues(0), 12.5);
    EXPECT_EQ(bsim.GetItem(0)->GetValues(1), 12.5);
    EXPECT_EQ(bsim.GetItem(0)->GetValues(2), 0.0);  // not a number
    EXPECT_EQ(bsim.GetItem(2)->GetValues(0), 0.5);
    // The third row has no value of the last two columns: they stay zero
    // and move no extreme.
    EXPECT_EQ(bsim.GetItem(1)->GetValues(2), 0.0);
    EXPECT_EQ(bsim.GetItem(1)->MaxAbsValue(), 3.0);
    EXPECT_EQ(bsim.GetItem(1)->MaxValue(), 2.0);
    EXPECT_EQ(bsim.GetItem(1)->MinValue(), -3.0);
    EXPECT_EQ(bsim.GetItem(2)->MinValue(), 0.5);

    // A Windows-1252 file converts at the boundary.
    TFile ansi(
        "T\tM\tD\tH\tW\xE4rme\n"
        "a\t7\t4\t13\t1.5\n");
    bsim.Load(ansi.Name);
    ASSERT_EQ(bsim.Count(), 1);  // the earlier columns are gone
    EXPECT_EQ(bsim.GetItem(0)->ValueName, "W\xC3\xA4rme");
    ASSERT_EQ(bsim.BSimTime.size(), 1u);
    EXPECT_EQ(bsim.BSimTime[0], EncodeDateTime(2007, 7, 4, 12, 0, 0, 0));

    bsim.Clear();
    EXPECT_EQ(bsim.Count(), 0);
    EXPECT_TRUE(bsim.BSimTime.empty());
}

TEST(BSimValue, ExtremesAndIndexes)
{
    TvbkBSimValue column(3, "Load");
    EXPECT_EQ(column.MaxValue(), -1.7976931348623157e308);
    EXPECT_EQ(column.MinValue(), 1.7976931348623157e308);
    EXPECT_EQ(column.MaxAbsValue(), -1.7976931348623157e308);
    EXPECT_FALSE(column.Selected());
    column.SetValues(0, -3);
    column.SetValues(1, 2);
    EXPECT_EQ(column.MaxAbsValue(), 3.0);
    EXPECT_EQ(column.MaxValue(), 2.0);
    EXPECT_EQ(column.MinValue(), -3.0);
    EXPECT_EQ(column.GetValues(2), 0.0);
    EXPECT_EQ(column.GetValues(3), -3.0);
    EXPECT_THROW(column.SetValues(3, 1), EListError);
    EXPECT_THROW(column.SetValues(-1, 1), EListError);
    EXPECT_THROW(column.GetValues(-1), EListError);

    // One value answers every index; no value raises instead of looping.
    TvbkBSimValue single(1, "One");
    single.SetValues(0, 7);
    for (int index : {0, 1, 8759, 8760, 2147483647})
        EXPECT_EQ(single.GetValues(index), 7.0) << index;
    TvbkBSimValue empty(0, "None");
    EXPECT_THROW(empty.GetValues(0), EListError);
    EXPECT_THROW(empty.GetValues(8760), EListError);
}

template <class E>
bool Raises(const std::function<void()>& F)
{
    try {
        F();
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

TEST(BSimFile, BadInputRaisesAndKeepsWhatWasRead)
{
    const std::string header = "T\tM\tD\tH\tA\tB\n";
    const std::string good = "r\t1\t1\t1\t4\t5\n";
    enum TKind { kList, kConvert, kDate };
    struct {
        const char* Name;
        std::string Text;
        TKind Kind;
        int StoredRows;  // rows stored before the failure
        int Columns;
    } cases[] = {
        {"empty file", "", kList, 0, 0},
        {"header only", header, kList, 0, 0},
        {"header and blank lines", header + "\n \t\n", kList, 0, 0},
        {"more values than columns", header + good + "r\t1\t1\t2\t1\t2\t3\n", kList, 1, 2},
        {"three fields", header + good + "r\t1\t1\n", kList, 1, 2},
        {"empty line inside", header + good + "\n" + good, kList, 1, 2},
        {"month x", header + good + "r\tx\t1\t2\t1\t2\n", kConvert, 1, 2},
        {"hour 1.5", header + good + "r\t1\t1\t1.5\t1\t2\n", kConvert, 1, 2},
        {"31 April", header + good + "r\t4\t31\t1\t1\t2\n", kDate, 1, 2},
        {"month 13", header + good + "r\t13\t1\t1\t1\t2\n", kDate, 1, 2},
        {"hour 25", header + good + "r\t1\t1\t25\t1\t2\n", kDate, 1, 2},
        {"hour 0", header + good + "r\t1\t1\t0\t1\t2\n", kDate, 1, 2},
        {"hour -2147483648", header + good + "r\t1\t1\t-2147483648\t1\t2\n", kDate, 1, 2},
        {"comma-separated", "T,M,D,H,A\nr,1,1,1,2.5\n", kList, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFile file(c.Text);
        TvbkBSimFile bsim;
        const auto load = [&] { bsim.Load(file.Name); };
        switch (c.Kind) {
            case kList:
                EXPECT_TRUE(Raises<EListError>(load));
                break;
            case kConvert:
                EXPECT_TRUE(Raises<EConvertError>(load));
                EXPECT_FALSE(Raises<EDateEncodeError>(load));
                break;
            case kDate:
                EXPECT_TRUE(Raises<EDateEncodeError>(load));
                break;
        }
        ASSERT_EQ(bsim.Count(), c.Columns);
        EXPECT_EQ(bsim.BSimTime.size(), static_cast<size_t>(c.StoredRows));
        for (int j = 0; j < bsim.Count(); ++j)
            EXPECT_EQ(bsim.GetItem(j)->NumValues(), c.StoredRows);
        if (c.StoredRows > 0) {
            EXPECT_EQ(bsim.BSimTime[0], EncodeDate(2007, 1, 1));
            EXPECT_EQ(bsim.GetItem(0)->GetValues(0), 4.0);
            EXPECT_EQ(bsim.GetItem(1)->GetValues(0), 5.0);
        }
    }
}

// Found by fuzzing (tests/data/fuzz-findings/README.md): a header of 20 000
// value columns over 20 000 empty lines asked for a zeroed value per column
// and line (3.2 GB) before the first line was checked. The lines are
// checked first now: the first one is refused, and every column holds the
// rows stored, none.
TEST(BSimFile, ColumnsAreSizedByTheRowsStoredNotByTheLines)
{
    const std::string finding =
        testsupport::Fixture("fuzz-findings/bsim-header-columns-times-lines.txt").string();
    TvbkBSimFile bsim;
    EXPECT_TRUE(Raises<EListError>([&] { bsim.Load(finding); }));
    EXPECT_EQ(bsim.NMeas(), 20001);
    ASSERT_EQ(bsim.Count(), 20000);
    EXPECT_TRUE(bsim.BSimTime.empty());
    std::size_t values = 0;
    for (int j = 0; j < bsim.Count(); ++j)
        values += static_cast<std::size_t>(bsim.GetItem(j)->NumValues());
    EXPECT_EQ(values, 0u);

    // Good rows in front of the bad line are stored, and only they: 3 rows
    // of 2 000 columns, a bad line, then lines that are never sized for.
    std::string text = "T\tM\tD\tH";
    for (int j = 0; j < 2000; ++j)
        text += "\tc" + std::to_string(j);
    text += "\nr\t1\t1\t1\t1\nr\t2\t29\t1\t9\nr\t1\t1\t2\t2\nr\t1\t1\t3\t3\nbad\n";
    for (int l = 0; l < 5000; ++l)
        text += "r\t1\t1\t4\t4\n";
    TFile file(text);
    EXPECT_TRUE(Raises<EListError>([&] { bsim.Load(file.Name); }));
    EXPECT_EQ(bsim.NMeas(), 5005);
    ASSERT_EQ(bsim.Count(), 2000);
    ASSERT_EQ(bsim.BSimTime.size(), 3u);
    for (int j = 0; j < bsim.Count(); ++j)
        ASSERT_EQ(bsim.GetItem(j)->NumValues(), 3) << j;
    EXPECT_EQ(bsim.GetItem(0)->GetValues(0), 1.0);
    EXPECT_EQ(bsim.GetItem(0)->GetValues(2), 3.0);
    EXPECT_EQ(bsim.BSimTime[2], EncodeDateTime(2007, 1, 1, 2, 0, 0, 0));
}

// A table beyond MaxValues is refused with a file error before anything is
// sized: no bad_alloc, nothing stored.
TEST(BSimFile, ATableBeyondTheValueLimitIsRefused)
{
    const int columns = 4000;
    const int rows = static_cast<int>(TvbkBSimFile::MaxValues / columns) + 1;
    std::string text = "T\tM\tD\tH";
    for (int j = 0; j < columns; ++j)
        text += "\t" + std::to_string(j);
    text += "\n";
    for (int i = 0; i < rows; ++i)
        text += "r\t1\t1\t1\n";
    TFile file(text);
    TvbkBSimFile bsim;
    try {
        bsim.Load(file.Name);
        ADD_FAILURE() << "loaded";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("4000 value columns of " + std::to_string(rows) + " rows"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(bsim.Count(), 0);
    EXPECT_TRUE(bsim.BSimTime.empty());
}

TEST(BSimFile, AFileThatCannotBeOpenedRaisesTheFileOpenError)
{
    testsupport::TempDir dir;
    TvbkBSimFile bsim;
    EXPECT_THROW(bsim.Load((dir / "missing.txt").string()), EFOpenError);
    EXPECT_THROW(bsim.Load(dir.path().string()), EFOpenError);
}

}  // namespace
