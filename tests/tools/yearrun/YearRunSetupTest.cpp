// What the headless year run sets up before it runs: its options, the
// shipped data of the build with every failure as one line, the weather
// location, the two example systems built from the default database, and a
// project file's systems, schedule and weather.
#include "ExampleSystems.h"
#include "ShippedYearRunData.h"
#include "YearRun.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Condenser.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;

// The error of f, which must raise EYearRunError.
template <class F>
std::string ErrorOf(F f)
{
    try {
        f();
    } catch (const EYearRunError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EYearRunError";
    return "";
}

class ShippedData : public TShippedYearRunData<> {};

}  // namespace

TEST(YearRunOptions, ParsesEveryOptionAndRefusesTheRest)
{
    const TYearRunOptions none = ParseYearRunOptions({});
    EXPECT_EQ(none.System, "r744-booster");
    EXPECT_FALSE(none.Weather.has_value());
    EXPECT_FALSE(none.Offset.has_value());
    EXPECT_TRUE(none.DataFolder.empty());
    EXPECT_TRUE(none.ProjectFile.empty());
    EXPECT_FALSE(none.Csv);
    EXPECT_FALSE(none.NoEqualLoads);
    EXPECT_EQ(none.Jobs, 0);  // every core

    const TYearRunOptions all = ParseYearRunOptions(
        {"--system", "r404a-mt", "--weather", "ITA/Roma TMYx", "--offset", "-2.5", "--data", "/d", "--csv"});
    EXPECT_EQ(all.System, "r404a-mt");
    EXPECT_EQ(all.Weather.value(), "ITA/Roma TMYx");
    EXPECT_DOUBLE_EQ(all.Offset.value(), -2.5);
    EXPECT_EQ(all.DataFolder, "/d");
    EXPECT_TRUE(all.Csv);
    EXPECT_EQ(ParseYearRunOptions({"--project", "p.qvp"}).ProjectFile, "p.qvp");
    const TYearRunOptions own = ParseYearRunOptions({"--project", "p.qvp", "--no-equal-loads"});
    EXPECT_TRUE(own.NoEqualLoads);
    EXPECT_EQ(own.ProjectFile, "p.qvp");
    EXPECT_EQ(ParseYearRunOptions({"--system", "r404a-packs"}).System, "r404a-packs");
    EXPECT_EQ(ParseYearRunOptions({"--jobs", "1"}).Jobs, 1);
    EXPECT_EQ(ParseYearRunOptions({"--jobs", "1024"}).Jobs, 1024);
    // The ends of the range are offsets a year runs with.
    EXPECT_DOUBLE_EQ(ParseYearRunOptions({"--offset", "-30"}).Offset.value(), -30.0);
    EXPECT_DOUBLE_EQ(ParseYearRunOptions({"--offset", "30"}).Offset.value(), 30.0);

    struct {
        std::vector<std::string> Args;
        std::string Names;  // a part the message must hold
    } refused[] = {
        {{"--system", "r22-lt"}, "r22-lt (r744-booster, r404a-mt or r404a-packs)"},
        {{"--offset", "2K"}, "2K"},
        {{"--offset", "nan"}, "nan"},
        {{"--offset", ""}, "--offset"},
        {{"--offset", "1e999"}, "1e999"},
        {{"--offset", "1000"}, "--offset 1000 lies outside the ambient offsets a year runs with, from -30 to +30 K"},
        {{"--offset", "-1000"}, "from -30 to +30 K"},
        {{"--offset", "1e308"}, "from -30 to +30 K"},
        {{"--offset", "-30.5"}, "-30.5"},
        {{"--weather"}, "--weather needs a value"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--jobs", "0"}, "--jobs needs a number of systems calculated at a time from 1 to 1024, not \"0\""},
        {{"--jobs", "1025"}, "1025"},
        {{"--jobs", "-2"}, "-2"},
        {{"--jobs", "4x"}, "4x"},
        {{"--jobs", ""}, "--jobs"},
        {{"--jobs", "99999999999"}, "99999999999"},
        {{"--jobs"}, "--jobs needs a value"},
        {{"--system", "r404a-mt", "--project", "p.qvp"}, "--project"},
    };
    for (const auto& r : refused) {
        const std::string message = ErrorOf([&] { ParseYearRunOptions(r.Args); });
        EXPECT_NE(message.find(r.Names), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(YearRunData, EachMissingOrBrokenFileIsOneLine)
{
    TempDir dir;
    const fs::path folder = dir.path();
    const auto load = [&] {
        TYearRunData d;
        LoadYearRunData(folder.string(), d);
    };
    // Filled file by file: each step names what is missing or broken.
    std::string message = ErrorOf(load);
    EXPECT_NE(message.find("Compressors.ini"), std::string::npos) << message;
    std::ofstream(folder / "Compressors.ini") << "not a database";
    message = ErrorOf(load);
    EXPECT_NE(message.find("cannot read the compressor database"), std::string::npos) << message;
    fs::copy_file(fs::path(kData) / "Compressors.ini", folder / "Compressors.ini",
                  fs::copy_options::overwrite_existing);
    message = ErrorOf(load);
    EXPECT_NE(message.find("WeatherDecoding.ini"), std::string::npos) << message;
    fs::copy_file(fs::path(kData) / "WeatherDecoding.ini", folder / "WeatherDecoding.ini");
    message = ErrorOf(load);
    EXPECT_NE(message.find("WeatherData.zip"), std::string::npos) << message;
    std::ofstream(folder / "WeatherData.zip") << "not an archive";
    message = ErrorOf(load);
    EXPECT_NE(message.find("cannot read the weather archive"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    fs::copy_file(fs::path(kData) / "WeatherData.zip", folder / "WeatherData.zip",
                  fs::copy_options::overwrite_existing);
    EXPECT_NO_THROW(load());
}

// Found by reading the archive reader (tests/data/fuzz-findings/README.md):
// a folder whose archive holds two entries of 32 000 folder levels took
// 2.5 GB and 6 s before the run said the location is missing. Such entries
// are no weather entries: the tree stays empty and the run says so at once.
TEST(YearRunData, AnArchiveOfDeepFoldersHoldsNoLocation)
{
    TempDir dir;
    const fs::path folder = dir.path();
    for (const char* name : {"Compressors.ini", "WeatherDecoding.ini"})
        fs::copy_file(fs::path(kData) / name, folder / name);
    fs::copy_file(testsupport::Fixture("fuzz-findings/weather-archive-deep-folders-memory.zip"),
                  folder / "WeatherData.zip");
    TYearRunData d;
    LoadYearRunData(folder.string(), d);
    EXPECT_EQ(d.Weather.Items().Count(), 0);
    const std::string message = ErrorOf([&] { SelectYearRunWeather(d.Weather, DefaultYearRunWeather); });
    EXPECT_NE(message.find("holds no location DEU/Frankfurt TMYx"), std::string::npos) << message;
}

TEST_F(ShippedData, SelectsALocationOrNamesTheOneItLacks)
{
    SelectYearRunWeather(data->Weather, "DEU/Frankfurt TMYx");
    EXPECT_EQ(data->Weather.SelectedFileName(), "DEU/Frankfurt TMYx");
    EXPECT_NEAR(data->Weather.TemperatureArray().MeanValue(), 11.41, 0.01);
    SelectYearRunWeather(data->Weather, "ITA/Roma TMYx.dat");
    EXPECT_EQ(data->Weather.SelectedFileName(), "ITA/Roma TMYx");

    const std::string message = ErrorOf([] { SelectYearRunWeather(data->Weather, "XXX/None"); });
    EXPECT_NE(message.find("XXX/None"), std::string::npos) << message;
    // A part of a name is not a location either.
    EXPECT_NE(ErrorOf([] { SelectYearRunWeather(data->Weather, "DEU/Frankfurt"); }).find("DEU/Frankfurt"),
              std::string::npos);
    EXPECT_EQ(data->Weather.SelectedFileName(), "ITA/Roma TMYx");
}

namespace {

// The hourly calculation pushes the discharge side's design into the pack's
// condenser before it runs; the example's design is the standard sizing, so
// the condenser keeps its nominal heat and fan power (FanPct % of it) and
// its fans draw power at full capacity.
void ExpectTheDesignIsTheStandardSizing(TvbkPackProperties& Stage, bool Transcritical, double FanPct)
{
    auto& model = CastModel<TvbkAirCooledCondenser>(Stage.Pack().Condenser().Condenser());
    const double qNom = model.QNom(), wFanNom = model.WFanNom(), ua100 = model.UA_100();
    ASSERT_GT(qNom, 0.0);
    EXPECT_NEAR(wFanNom, FanPct / 100.0 * qNom, 1e-9 * qNom);
    Stage.DischargeSide().DesignToCond(Stage.Pack().Condenser(), Transcritical);
    auto& pushed = CastModel<TvbkAirCooledCondenser>(Stage.Pack().Condenser().Condenser());
    EXPECT_DOUBLE_EQ(pushed.QNom(), qNom);
    EXPECT_DOUBLE_EQ(pushed.WFanNom(), wFanNom);
    EXPECT_DOUBLE_EQ(pushed.UA_100(), ua100);
    TvbkAmb amb;
    amb.SetConstTemp(25.0 + 273.15);
    pushed.QcCap100(amb.Tdry + pushed.DTNom(), amb);
    EXPECT_GT(pushed.WFan(), 0.0);
}

}  // namespace

TEST_F(ShippedData, TheBoosterIsATwoStageR744PackOfCatalogueCompressors)
{
    auto s = MakeR744Booster(data->Compressors);
    EXPECT_EQ(s->SystemType(), stTwoStageTrans);
    TvbkCompressorPackModel& mt = s->Properties().Pack();
    TvbkCompressorPackModel& lt = s->LTProperties().Pack();
    EXPECT_EQ(mt.RNumber(), "R744");
    EXPECT_EQ(lt.RNumber(), "R744");
    ASSERT_EQ(mt.NComp(), 3);
    ASSERT_EQ(lt.NComp(), 2);
    EXPECT_TRUE(mt.Transcritical());
    EXPECT_FALSE(lt.Transcritical());
    for (int i = 0; i < mt.NComp(); ++i)
        EXPECT_EQ(mt.Compressor(i).CompressorPoly().Manufacturer(), "Bitzer");
    EXPECT_EQ(s->Properties().DischargeSide().CondenserType(), ctAirCooled);

    // Sized by the packs: each stage carries its load at the design point,
    // and the gas cooler takes the low stage's heat as well.
    EXPECT_GT(lt.Qe(), kBoosterLoadLT);
    EXPECT_GT(mt.Qe(), kBoosterLoadMT);
    EXPECT_DOUBLE_EQ(s->Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), kBoosterLoadMT);
    EXPECT_DOUBLE_EQ(s->LTProperties().SuctionSide().QeProfile().DimValue().GetSIValue(), kBoosterLoadLT);
    TvbkAmb amb;
    amb.SetConstTemp(20.0);
    EXPECT_GT(mt.Condenser().QcCap100(30.0, amb), lt.Qc());
    ExpectTheDesignIsTheStandardSizing(s->Properties(), true, StdValues().StdCondWFanNomPctACTrans);

    // At the dimensioning ambient (32 C; the gas cooler's outlet 2 K above
    // it, at 90 bar) the compressors, each inside its data, cover the
    // medium-temperature load and the low stage's heat at its design point.
    const double tAmb = StdValues().StdTAmbAtDimQeSI - 273.15;
    const double tgco = tAmb + StdValues().StdCondDTgcoDimSI;
    const double pgc = 90.0;
    const double teMT = -10.0;
    double capacity = 0.0;
    for (int i = 0; i < mt.NComp(); ++i) {
        TvbkCompressorModel& comp = mt.Compressor(i);
        const double q = comp.CapacityAtCondition(100.0, teMT, 10.0, 0.0, 0.0, pgc, tgco,
                                                  comp.CompressorPoly().Voltage(), 0.0);
        EXPECT_FALSE(comp.CompressorPoly().OutsideEnvelope()) << comp.CompressorPoly().Name();
        EXPECT_GT(q, 0.0);
        capacity += q;
    }
    EXPECT_GT(capacity, kBoosterLoadMT + kBoosterLoadLT / lt.Qe() * lt.Qc());

    // Without a low-temperature load the same compressors make a one-stage
    // transcritical pack.
    auto pack = MakeR744Booster(data->Compressors, 25000.0, 0.0);
    EXPECT_EQ(pack->SystemType(), stOneStageTrans);
    EXPECT_EQ(pack->Properties().Pack().NComp(), 3);
    EXPECT_EQ(pack->LTProperties().Pack().NComp(), 0);
    EXPECT_DOUBLE_EQ(pack->Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), 25000.0);
}

TEST_F(ShippedData, TheR404APackFloatsOnAnAirCooledCondenser)
{
    auto s = MakeR404APack(data->Compressors);
    EXPECT_EQ(s->SystemType(), stOneStage);
    TvbkCompressorPackModel& mt = s->Properties().Pack();
    EXPECT_EQ(mt.RNumber(), "R404A");
    ASSERT_EQ(mt.NComp(), 4);
    EXPECT_FALSE(mt.Transcritical());
    EXPECT_EQ(s->Properties().DischargeSide().CondenserType(), ctAirCooled);
    EXPECT_EQ(s->Properties().DischargeSide().CondenserCtrl().TcCtrl, cmTAmb);
    EXPECT_GT(mt.Qe(), kPackLoadMT);
    // The condenser sized for the pack's heat at the design point rejects
    // about that heat there.
    const TTestCondition& design = mt.DesignCondition();
    TvbkAmb amb;
    amb.SetConstTemp(design.Tc - 10.0);
    EXPECT_GT(mt.Condenser().QcCap100(design.Tc, amb), 0.5 * mt.Qc());
    ExpectTheDesignIsTheStandardSizing(s->Properties(), false, StdValues().StdCondWFanNomPctAC);

    EXPECT_NE(ErrorOf([] { MakeExampleSystem("r22", data->Compressors); }).find("r22"), std::string::npos);
    TvbkManufacturerList empty;
    EXPECT_NE(ErrorOf([&] { MakeR404APack(empty); }).find("ZS26K4E-TF5"), std::string::npos);
}

TEST_F(ShippedData, AProjectGivesItsSystemsScheduleAndWeather)
{
    TempDir dir;
    const std::string file = (dir.path() / "project.qvp").string();
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR404APack(data->Compressors));
        systems.Add(MakeR744Booster(data->Compressors));
        TvbkRunSchedule schedule;
        schedule.DefaultSchedule();
        schedule.MonthSchedule[8] = false;
        TvbkBinaryIniFile ini(file, false);
        systems.Save(ini, "Systems", {});
        schedule.SaveToIni(ini, "RunSchedule");
        ini.WriteString("Weather", "FileName", "Italy/Roma TMYx.dat");
        TvbkTemperatureDiff offset(0.0);
        offset.SetSIValue(1.5);
        offset.SaveToIni(ini, "Weather", "AddToAmb");
        ini.UpdateFile();
    }
    TYearRunProject p;
    LoadYearRunProject(file, data->Compressors, data->Weather, p);
    ASSERT_EQ(p.Systems.Count(), 2);
    EXPECT_EQ(p.Systems.GetItem(0).SystemName(), "R404A pack");
    EXPECT_EQ(p.Systems.GetItem(1).SystemType(), stTwoStageTrans);
    EXPECT_EQ(p.Systems.GetItem(1).Properties().Pack().NComp(), 3);
    EXPECT_FALSE(p.Schedule.MonthSchedule[8]);
    EXPECT_TRUE(p.Schedule.MonthSchedule[7]);
    EXPECT_EQ(p.Weather, "ITA/Roma TMYx.dat");  // the older spelling turned into the current one
    EXPECT_DOUBLE_EQ(p.Offset, 1.5);

    // A file without weather keys runs Frankfurt without offset; a missing
    // file, a file that is no project and one without systems are refused.
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR404APack(data->Compressors));
        TvbkBinaryIniFile ini(file, false);
        systems.Save(ini, "Systems", {});
        ini.UpdateFile();
    }
    TYearRunProject q;
    LoadYearRunProject(file, data->Compressors, data->Weather, q);
    EXPECT_EQ(q.Weather, "DEU/Frankfurt TMYx.dat");
    EXPECT_DOUBLE_EQ(q.Offset, 0.0);

    // A project whose ambient offset leaves the weather's range is refused
    // like the option.
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR404APack(data->Compressors));
        TvbkBinaryIniFile ini(file, false);
        systems.Save(ini, "Systems", {});
        TvbkTemperatureDiff offset(0.0);
        offset.SetSIValue(1000.0);
        offset.SaveToIni(ini, "Weather", "AddToAmb");
        ini.UpdateFile();
    }
    TYearRunProject far;
    const std::string farMessage = ErrorOf([&] { LoadYearRunProject(file, data->Compressors, data->Weather, far); });
    EXPECT_NE(farMessage.find("from -30 to +30 K"), std::string::npos) << farMessage;
    EXPECT_NE(farMessage.find(file), std::string::npos) << farMessage;
    EXPECT_TRUE(q.Schedule.MonthSchedule[8]);

    const std::string missing = (dir.path() / "none.qvp").string();
    EXPECT_NE(ErrorOf([&] {
                  TYearRunProject r;
                  LoadYearRunProject(missing, data->Compressors, data->Weather, r);
              }).find("none.qvp"),
              std::string::npos);
    const std::string empty = (dir.path() / "empty.qvp").string();
    {
        TvbkBinaryIniFile ini(empty, false);
        ini.WriteString("Weather", "FileName", "DEU/Frankfurt TMYx.dat");
        ini.UpdateFile();
    }
    EXPECT_NE(ErrorOf([&] {
                  TYearRunProject r;
                  LoadYearRunProject(empty, data->Compressors, data->Weather, r);
              }).find("holds no systems"),
              std::string::npos);
}

TEST_F(ShippedData, AProjectWithVapourInjectionCompressorsIsRefusedWithItsMessages)
{
    // The shipped data, but every compressor of the database injects vapour.
    TempDir dir;
    for (const char* name : {"Compressors.ini", "WeatherData.zip", "WeatherDecoding.ini"})
        fs::copy_file(fs::path(kData) / name, dir.path() / name);
    const std::string database = (dir.path() / "Compressors.ini").string();
    {
        TvbkBinaryIniFile ini(database, true);
        ASSERT_TRUE(ini.LoadFromFile(database));
        TvbkStringList sections;
        ini.ReadSections(sections);
        int marked = 0;
        for (const std::string& section : sections.Lines())
            if (ini.ValueExists(section, "VapourInjection")) {
                ini.WriteBool(section, "VapourInjection", true);
                ++marked;
            }
        ASSERT_GT(marked, 0);
        ini.UpdateFile();
    }
    const std::string file = (dir.path() / "project.qvp").string();
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR404APack(data->Compressors));
        systems.Add(MakeR744Booster(data->Compressors));
        TvbkBinaryIniFile ini(file, false);
        systems.Save(ini, "Systems", {});
        ini.UpdateFile();
    }

    std::ostringstream out, err;
    EXPECT_NE(RunYearProgram({"--project", file, "--data", dir.path().string()}, "", out, err), 0);
    EXPECT_EQ(out.str(), "");
    const std::string e = err.str();
    EXPECT_EQ(e.rfind("quelvor_year: the project cannot be calculated: System \"R404A pack\", MT pack: vapour "
                      "injection is not calculated (compressors with vapour injection: ",
                      0),
              0u)
        << e;
    // The booster's two packs are named too, all in one line.
    EXPECT_NE(e.find("\"R744 booster\", MT pack: vapour injection is not calculated"), std::string::npos) << e;
    EXPECT_NE(e.find("\"R744 booster\", LT pack: vapour injection is not calculated"), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
}
