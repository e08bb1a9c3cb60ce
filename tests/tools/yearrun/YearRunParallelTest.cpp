// The systems of a project calculated side by side give, system by system,
// the very bits a calculation of one system after the other on the calling
// thread gives: every value a year keeps of its hours, the month sums of
// both stages, the month and year lines, the yearly energy and every
// warning.
#include "ExampleSystems.h"
#include "ShippedYearRunData.h"
#include "YearRun.h"
#include "YearRunSystems.h"

#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;

// FNV-1a over the bytes given.
class TBitsHash {
public:
    void Bytes(const void* P, std::size_t N)
    {
        const auto* b = static_cast<const unsigned char*>(P);
        for (std::size_t i = 0; i < N; ++i) {
            FValue ^= b[i];
            FValue *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& Value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&Value, sizeof Value);
    }
    void Add(const std::string& Text)
    {
        Add(Text.size());
        Bytes(Text.data(), Text.size());
    }
    std::uint64_t Value() const { return FValue; }

private:
    std::uint64_t FValue = 14695981039346656037ull;
};

void AddPoint(TBitsHash& H, const TvbkHourlyResults& Hours, std::uint32_t Index)
{
    const TvbkHourPoint& p = Hours.Point(Index);
    // No padding: every byte hashed is a value's.
    static_assert(sizeof(TvbkHourPoint) == offsetof(TvbkHourPoint, CompCapItN) + sizeof(std::uint16_t));
    H.Add(p);
    for (std::size_t k = 0; k < p.CompCapN; ++k)
        H.Add(Hours.CompCap(p, k));
    for (std::size_t k = 0; k < p.CompCapItN; ++k)
        H.Add(Hours.CompCap_it(p, k));
}

void AddStage(TBitsHash& H, const TvbkHourlyResults& Hours, const TvbkStageHour* S)
{
    H.Add(S != nullptr);
    if (!S)
        return;
    for (std::uint32_t point : {S->W, S->Mn, S->Mx})
        AddPoint(H, Hours, point);
    for (double v : {S->Weight, S->PropWeight, S->WAdditional, S->WBackup, S->QeReqTot, S->QeReqMech, S->QcReqTot,
                     S->QcReqBackup, S->QcDelBackup, S->BackupCap, S->QeDelMTOnly})
        H.Add(v);
    H.Add(S->State);
    H.Add(S->Continuous);
}

void AddLine(TBitsHash& H, const TYearTableLine& L)
{
    H.Add(L.Month);
    H.Add(L.Compressor);
    H.Add(L.FansAndPumps);
    H.Add(L.AuxiliaryHeater);
    H.Add(L.Total);
    H.Add(L.Cooling);
    H.Add(L.UnmetHours);
}

struct TFingerprint {
    std::uint64_t Hours = 0;     // every value kept of every hour
    std::uint64_t Months = 0;    // the month sums, the month and year lines
    std::uint64_t Warnings = 0;  // every warning with its lines
    int HourCount = 0;
    int WarningCount = 0;
    double EYearly = 0.0;
    bool operator==(const TFingerprint&) const = default;
};

void PrintTo(const TFingerprint& F, std::ostream* Out)
{
    *Out << "hours " << F.HourCount << " #" << std::hex << F.Hours << ", months #" << F.Months << ", warnings "
         << std::dec << F.WarningCount << " #" << std::hex << F.Warnings << std::dec << ", EYearly " << F.EYearly;
}

TFingerprint FingerprintOf(const TvbkYearCalculator& Calc, const TYearRunReport& Report)
{
    TFingerprint f;
    const TvbkSystemResultsStoreList& results = Calc.SysResults();
    const TvbkHourlyResults& hours = results.Hours();
    TBitsHash kept;
    for (int i = 0; i < hours.Count(); ++i) {
        kept.Add(hours.DateTime(i));
        kept.Add(hours.SystemState(i));
        AddStage(kept, hours, &hours.MT(i));
        AddStage(kept, hours, hours.LT(i));
    }
    kept.Add(hours.IsAdvancedCondenser());
    kept.Add(hours.IsAdvancedEvaporator());
    f.Hours = kept.Value();
    f.HourCount = hours.Count();

    TBitsHash months;
    static_assert(std::is_trivially_copyable_v<TvbkMonthResult>);
    months.Add(results.MonthResult());
    months.Add(results.MonthResultLT());
    for (const TYearTableLine& l : Report.Months)
        AddLine(months, l);
    AddLine(months, Report.Year);
    f.Months = months.Value();

    TBitsHash warnings;
    const TvbkCalcWarningList& list = Calc.CalcWarnings();
    for (int i = 0; i < list.Count(); ++i) {
        const TvbkCalcWarning& w = *list.GetItem(i);
        warnings.Add(w.CalcWarning);
        warnings.Add(w.Date);
        warnings.Add(w.Hour);
        warnings.Add(w.Te);
        warnings.Add(w.Tc);
        for (const std::string& line : w.WarnStringsL().Lines())
            warnings.Add(line);
    }
    for (const auto& [kind, count] : Report.Warnings) {
        warnings.Add(kind);
        warnings.Add(count);
    }
    f.Warnings = warnings.Value();
    f.WarningCount = list.Count();
    f.EYearly = Report.System->EYearly();
    return f;
}

class ParallelYears : public TShippedYearRunData<true> {
protected:

    // The first Count of four systems: the R404A pack, the booster, the
    // booster with larger loads than it can carry (unmet hours) and the
    // R404A pack again.
    static void MakeSystems(TvbkPackSystemList& Systems, int Count = 4)
    {
        Systems.Add(MakeR404APack(data->Compressors));
        Systems.Add(MakeR744Booster(data->Compressors));
        if (Count > 2)
            Systems.Add(MakeR744Booster(data->Compressors, 160000.0, 45000.0));
        if (Count > 3)
            Systems.Add(MakeR404APack(data->Compressors));
    }

    // The plant runs in January and July only, so that a year in a test
    // build takes no longer than needed: a winter and a summer month.
    static TvbkRunSchedule Schedule()
    {
        TvbkRunSchedule schedule;
        schedule.DefaultSchedule();
        for (int month = 1; month <= 12; ++month)
            schedule.MonthSchedule[month] = month == 1 || month == 7;
        return schedule;
    }
};


TEST_F(ParallelYears, EverySystemGivesTheBitsOfTheRunOneAfterTheOther)
{
    // 8 K warmer than the weather year: the systems warn.
    const double offset = 8.0;
    const TvbkRunSchedule schedule = Schedule();

    // The run as it was: one system after the other on this thread.
    TvbkPackSystemList alone;
    MakeSystems(alone);
    std::vector<TFingerprint> expected;
    for (int i = 0; i < alone.Count(); ++i) {
        TvbkYearCalculator calc(alone.GetItem(i), schedule, 1, 12);
        TYearTableCollector collector;
        calc.SetOnMonthReady([&collector](TvbkYearCalculator* Sender) { collector.MonthReady(Sender->SysResults()); });
        calc.CalcSystem(data->Weather, offset, nullptr, nullptr, nullptr);
        TYearRunReport r;
        r.System = &alone.GetItem(i);
        r.Months = collector.Months();
        r.Year = collector.Year();
        r.Warnings = WarningsPerKind(calc.CalcWarnings());
        expected.push_back(FingerprintOf(calc, r));
    }
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[0], expected[3]) << "the same system twice";
    EXPECT_GT(expected[0].WarningCount + expected[1].WarningCount + expected[2].WarningCount, 0);
    EXPECT_GT(expected[1].EYearly, 0.0);

    for (int jobs : {1, 4}) {
        SCOPED_TRACE("--jobs " + std::to_string(jobs));
        TvbkPackSystemList systems;
        MakeSystems(systems);
        TYearRunSystems run;
        RunYearRunSystems(systems, schedule, data->Weather, offset, jobs, run);
        ASSERT_EQ(run.Reports.size(), 4u);
        for (std::size_t i = 0; i < run.Reports.size(); ++i) {
            SCOPED_TRACE("system " + std::to_string(i));
            EXPECT_EQ(run.Reports[i].System, &systems.GetItem(static_cast<int>(i))) << "the order of the systems";
            EXPECT_EQ(run.Reports[i].Location, data->Weather.SelectedFileName());
            EXPECT_EQ(run.Reports[i].Offset, offset);
            EXPECT_EQ(FingerprintOf(*run.Calculators[i], run.Reports[i]), expected[i]);
        }
    }
}

TEST_F(ParallelYears, TheProgramPrintsTheSameTablesOnOneCoreAndOnMore)
{
    // Two systems in a project file, the table with --jobs 1, --jobs 4 and
    // without (every core).
    TvbkPackSystemList systems;
    MakeSystems(systems, 2);
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "project.qvp").string();
    {
        TvbkBinaryIniFile ini(file, false);
        systems.Save(ini, "Systems", {});
        Schedule().SaveToIni(ini, "RunSchedule");
        ini.UpdateFile();
    }
    std::vector<std::string> tables;
    for (const char* jobs : {"1", "4", ""}) {
        std::vector<std::string> args{"--project", file, "--data", kData, "--csv"};
        if (*jobs) {
            args.push_back("--jobs");
            args.push_back(jobs);
        }
        std::ostringstream out, err;
        EXPECT_EQ(RunYearProgram(args, "", out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        tables.push_back(out.str());
    }
    EXPECT_EQ(std::count(tables[0].begin(), tables[0].end(), '\n'), 1 + 2 * 13) << tables[0];
    EXPECT_EQ(tables[1], tables[0]);
    EXPECT_EQ(tables[2], tables[0]);
}

}  // namespace
