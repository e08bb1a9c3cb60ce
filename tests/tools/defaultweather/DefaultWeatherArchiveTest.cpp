// The default weather archive made by the build from data/weather, read
// with the shipped decoding file as the program reads it: its locations,
// the check values of Frankfurt, the physics of every hour, its
// reproducibility, and the refusals of the tool.
#include "CvbkWeatherDataHolder.h"
#include "DefaultWeatherSource.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Platform.ZipArchive.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const std::string kZip = QUELVOR_DEFAULT_WEATHER_ZIP;
const std::string kDecoding = QUELVOR_DEFAULT_WEATHER_DECODING;
const std::string kData = QUELVOR_WEATHER_DATA;
const std::string kFrankfurtEpw = kData + "/DEU_HE_Frankfurt.AP.106370_TMYx.2009-2023.epw";

class ShippedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigureShippedWeather(holder, kDecoding);
        ASSERT_TRUE(holder.LoadData(kZip));
        holder.FillTree();
    }
    std::vector<std::string> Locations() const
    {
        std::vector<std::string> names;
        for (const TvbkTreeNode* n : holder.Items().InOrder())
            if (n->Data != nullptr)
                names.push_back(static_cast<const TvbkZipItem*>(n->Data)->FileName);
        return names;
    }
    TvbkWeatherDataHolder holder;
};

TEST_F(ShippedArchive, HoldsTheEightLocationsByCountry)
{
    EXPECT_TRUE(holder.EncryptedData());
    EXPECT_TRUE(holder.IncludesGround());
    EXPECT_EQ(holder.EncryptionType(), TvbkEncryptionType::etZidare);
    const std::vector<std::string> expected = {
        "DEU/Frankfurt TMYx.dat", "ITA/Roma TMYx.dat",  "SGP/Singapore TMYx.dat",   "SWE/Stockholm TMYx.dat",
        "GBR/London TMYx.dat",    "USA/Miami TMY3.dat", "USA/Minneapolis TMY3.dat", "USA/Phoenix TMY3.dat"};
    EXPECT_EQ(Locations(), expected);  // in the tree's order: by country name, then location
    std::vector<std::string> roots;
    for (int i = 0; i < holder.Items().RootCount(); ++i)
        roots.push_back(holder.Items().Root(i)->Text());
    EXPECT_EQ(roots, (std::vector<std::string>{"Germany", "Italy", "Singapore", "Sweden", "United Kingdom",
                                               "United States"}));
}

TEST_F(ShippedArchive, FrankfurtCheckValues)
{
    holder.SetSelectedFileName("DEU/Frankfurt TMYx.dat");
    ASSERT_EQ(holder.SelectedFileName(), "DEU/Frankfurt TMYx");
    const TWeatherDataProperty& t = holder.TemperatureArray();
    EXPECT_NEAR(t.MeanValue(), 11.41, 0.01);
    EXPECT_FLOAT_EQ(t.MaxValue(), 36.0f);
    EXPECT_FLOAT_EQ(t.MinValue(), -8.0f);
    EXPECT_NEAR(holder.Ground(372), 7.453, 0.0005);  // January at 1 m, a third from 0.5 m to 2 m
    EXPECT_FLOAT_EQ(holder.Temperature(1), -1.0f);   // the EPW's first row
    EXPECT_FLOAT_EQ(holder.DewPoint(1), -2.0f);
    EXPECT_FLOAT_EQ(holder.Pressure(1), 100011.0f);
    EXPECT_EQ(holder.DataSourceName(), "");
}

TEST_F(ShippedArchive, EveryHourIsPhysical)
{
    for (const std::string& name : Locations()) {
        holder.SetSelectedFileName(name);
        ASSERT_EQ(holder.SelectedFileName() + ".dat", name);
        int faults = 0;
        for (int h = 1; h <= 8760 && faults < 5; ++h) {
            const float dry = holder.Temperature(h), dew = holder.DewPoint(h), wet = holder.WetBulb(h);
            const float rh = holder.RH(h);
            const bool ok = dew <= wet + 0.05f && wet <= dry + 0.05f && rh > 0.0f && rh <= 100.0f;
            if (!ok)
                ++faults;
            EXPECT_TRUE(ok) << name << " hour " << h << ": dry " << dry << ", wet " << wet << ", dew " << dew
                            << ", RH " << rh;
        }
        // Day means average to the year's mean.
        double days = 0.0;
        for (int d = 1; d <= 365; ++d)
            days += holder.TemperatureArray().GetDayMeanValue(d);
        EXPECT_NEAR(days / 365.0, holder.TemperatureArray().MeanValue(), 1e-3) << name;
    }
}

TEST(DefaultWeatherTool, MakesTheSameArchiveEveryRun)
{
    TempDir dir;
    const TvbkWeatherDecodingKeys keys = ReadWeatherDecodingFile(kDecoding);
    const auto result = BuildDefaultWeatherArchive(kData, keys.ZidareTable, (dir / "again.zip").string());
    EXPECT_EQ(result.Locations.size(), 8u);
    EXPECT_EQ(testsupport::ReadBytes(dir / "again.zip"), testsupport::ReadBytes(kZip));
}

// Expects ReadEpwFile to refuse File with the file name, Line and Reason
// (when given) in the message.
void ExpectRefusedFile(const fs::path& File, int Line, const std::string& Reason)
{
    try {
        ReadEpwFile(File.string());
        ADD_FAILURE() << "refused nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(File.string() + ":" + std::to_string(Line) + ":"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(Reason), std::string::npos) << e.what();
    }
}

// Writes a changed copy of the Frankfurt EPW and expects the tool to refuse
// it with the file name and Line (and Reason) in the message.
void ExpectRefused(const std::function<void(std::vector<std::string>&)>& Change, int Line,
                   const std::string& Reason = {})
{
    std::ifstream in(kFrankfurtEpw, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l + "\n");
    Change(lines);
    TempDir dir;
    const fs::path file = dir / "DEU_HE_Test.AP.1_TMYx.epw";
    std::string text;
    for (const std::string& l : lines)
        text += l;
    testsupport::WriteText(file, text);
    ExpectRefusedFile(file, Line, Reason);
}

std::string WithField(std::string Line, int Field, const std::string& Value)
{
    size_t start = 0;
    for (int i = 1; i < Field; ++i)
        start = Line.find(',', start) + 1;
    const size_t end = Line.find(',', start);
    return Line.replace(start, end - start, Value);
}

TEST(DefaultWeatherTool, RefusesBrokenYears)
{
    const TEpwYear year = ReadEpwFile(kFrankfurtEpw);
    EXPECT_EQ(year.Hours.size(), 8760u);
    EXPECT_EQ(WeatherEntryName(year), "DEU/Frankfurt TMYx.dat");

    ExpectRefused([](auto& l) { l.pop_back(); }, 8768);                             // 8759 rows
    ExpectRefused([](auto& l) { l.push_back(l.back()); }, 8769);                    // 8761 rows
    ExpectRefused([](auto& l) { l[100] = WithField(l[100], 7, "99.9"); }, 101);     // dry bulb missing
    ExpectRefused([](auto& l) { l[200] = WithField(l[200], 8, "99.9"); }, 201);     // dew point missing
    ExpectRefused([](auto& l) { l[300] = WithField(l[300], 9, "999"); }, 301);      // RH missing
    ExpectRefused([](auto& l) { l[400] = WithField(l[400], 10, "999999"); }, 401);  // pressure missing
    ExpectRefused([](auto& l) { l[500] = WithField(l[500], 7, "abc"); }, 501);      // no number
    ExpectRefused([](auto& l) { std::swap(l[1000], l[1001]); }, 1001);              // hours out of order
    ExpectRefused([](auto& l) { l.erase(l.begin() + 8 + 59 * 24, l.begin() + 8 + 60 * 24); },
                  8 + 59 * 24 + 1);
}

TEST(DefaultWeatherTool, RefusesNumbersThatAreNotFiniteOrBeyondTheFormat)
{
    const auto set = [](int Row, int Field, const std::string& Value) {
        return [=](std::vector<std::string>& l) {
            l[static_cast<size_t>(Row)] = WithField(l[static_cast<size_t>(Row)], Field, Value);
        };
    };
    const std::string notFinite = "\" is not a finite number";
    ExpectRefused(set(10, 7, "nan"), 11, "dry-bulb temperature (field 7) \"nan" + notFinite);
    ExpectRefused(set(11, 7, "-inf"), 12, "dry-bulb temperature (field 7) \"-inf" + notFinite);
    ExpectRefused(set(12, 8, "+INF"), 13, "dew-point temperature (field 8) \"+INF" + notFinite);
    ExpectRefused(set(13, 9, "NaN"), 14, "relative humidity (field 9) \"NaN" + notFinite);
    ExpectRefused(set(14, 10, "1e999"), 15, "station pressure (field 10) \"1e999" + notFinite);
    ExpectRefused(set(15, 7, "-70.1"), 16, "dry-bulb temperature (field 7) -70.1 lies outside -70 to 70 °C");
    ExpectRefused(set(16, 8, "-1e300"), 17, "dew-point temperature (field 8) -1e300 lies outside");
    ExpectRefused(set(17, 10, "30999"), 18,
                  "station pressure (field 10) 30999 lies outside 31000 to 120000 Pa");
    ExpectRefused(set(18, 10, "-5"), 19, "station pressure (field 10) -5 lies outside");

    // The ground-temperature line must read as the year reader reads it.
    const auto ground = [](const std::string& Line) {
        return [=](std::vector<std::string>& l) { l[3] = Line + "\n"; };
    };
    std::string months = "GROUND TEMPERATURES,1,0.5,,,";
    for (int m = 1; m <= 12; ++m)
        months += "," + std::to_string(m);
    ExpectRefused(ground(months.substr(0, months.rfind(',')) + ",nan"), 4, "\"nan" + notFinite);
    ExpectRefused(ground(months.substr(0, months.rfind(',')) + ",75"), 4, "outside -70 to 70 °C at 1 m");
    ExpectRefused(ground("GROUND TEMPERATURES,x"), 4, "cannot be read");
    ExpectRefused(ground("GROUND TEMPERATURES,2,0.5"), 4, "cannot be read");
    ExpectRefused(ground(months.substr(0, 25) + "\r" + months.substr(25)), 4, "control character");
    // Good lines of either form, and one of no depths, pass.
    for (const std::string& line : {months, std::string("GROUND TEMPERATURES,0")}) {
        std::ifstream in(kFrankfurtEpw, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t start = text.find("GROUND TEMPERATURES");
        text.replace(start, text.find('\n', start) - start, line);
        TempDir dir;
        const fs::path file = dir / "DEU_HE_Test.AP.1_TMYx.epw";
        testsupport::WriteText(file, text);
        EXPECT_EQ(ReadEpwFile(file.string()).GroundLine, line);
    }
}

// Found by reading the tool (tests/data/fuzz-findings/README.md): "nan" and
// "-inf" passed the missing-marker test, so a NaN dry bulb ended the tool
// with a math error naming neither file nor line, and a NaN pressure was
// written into the archive as "nan", which the year reader read as 0.
TEST(DefaultWeatherTool, FindingsOfNonFiniteNumbersAreRefusedWithFileLineAndField)
{
    const struct {
        const char* Finding;
        const char* Reason;
    } cases[] = {
        {"epw-dry-bulb-nan.epw", "dry-bulb temperature (field 7) \"nan\" is not a finite number"},
        {"epw-dry-bulb-minus-inf.epw", "dry-bulb temperature (field 7) \"-inf\" is not a finite number"},
        {"epw-pressure-nan.epw", "station pressure (field 10) \"nan\" is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Finding);
        TempDir dir;
        // The tool takes the location from the file name.
        const fs::path file = dir / "DEU_HE_Fuzz.AP.1_TMYx.epw";
        fs::copy_file(testsupport::Fixture(std::string("fuzz-findings/") + c.Finding), file);
        ExpectRefusedFile(file, 9, c.Reason);
    }

    // An entry written with a NaN pressure (as the tool wrote it before) is
    // refused by the year reader, naming the line, instead of reading 0.
    TEpwYear year = ReadEpwFile(kFrankfurtEpw);
    year.Hours[4].Pressure = std::numeric_limits<double>::quiet_NaN();
    const std::string text = MakeWeatherDatText(year);
    ASSERT_NE(text.find(",nan\r\n"), std::string::npos);
    TempDir dir;
    WriteWeatherArchive((dir / "nan.zip").string(),
                        {{"DEU/", ""},
                         {"DEU/Frankfurt TMYx.dat", MakeWeatherDatText(ReadEpwFile(kFrankfurtEpw))},
                         {"DEU/Nan TMYx.dat", text}});
    TvbkWeatherDataHolder holder;
    holder.SetIncludesGround(true);
    ASSERT_TRUE(holder.LoadData((dir / "nan.zip").string()));
    holder.FillTree();
    holder.SetSelectedFileName("DEU/Frankfurt TMYx");
    try {
        holder.SetSelectedFileName("DEU/Nan TMYx");
        ADD_FAILURE() << "read";
    } catch (const EWeatherYearError& e) {
        EXPECT_NE(std::string(e.what()).find("line 5: the pressure \"nan\" is not a finite number"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Frankfurt TMYx");
}

TEST(DefaultWeatherTool, XteaEntriesReadThroughTheHolder)
{
    // An archive enciphered the second way, with test keys of this suite.
    TempDir dir;
    const TEpwYear year = ReadEpwFile(kFrankfurtEpw);
    const std::string text = MakeWeatherDatText(year);
    const std::string key = "SuiteKeyNotShipped";
    WriteWeatherArchive((dir / "x.zip").string(),
                        {{"DEU/", ""}, {"DEU/Frankfurt TMYx.dat", EncryptStream(text, key)}});
    TvbkWeatherDataHolder holder;
    holder.SetEncryptedData(true);
    holder.SetEncryptionType(TvbkEncryptionType::etXTEA);
    holder.SetXTEAKey(key);
    holder.SetIncludesGround(true);
    ASSERT_TRUE(holder.LoadData((dir / "x.zip").string()));
    holder.FillTree();
    holder.SetSelectedFileName("DEU/Frankfurt TMYx");
    EXPECT_NEAR(holder.TemperatureArray().MeanValue(), 11.41, 0.01);
    EXPECT_NEAR(holder.Ground(372), 7.453, 0.0005);

    // The wrong key or kind reads garbage, which is refused as a damaged
    // year; the previous depth and values stay.
    holder.SetXTEAKey("AnotherKeyOfSuite!");
    EXPECT_THROW(holder.SetGroundDepth(2.0f), EWeatherYearError);
    holder.SetXTEAKey(key);
    holder.SetEncryptionType(TvbkEncryptionType::etZidare);
    EXPECT_THROW(holder.SetGroundDepth(2.0f), EWeatherYearError);
    EXPECT_FLOAT_EQ(holder.GroundDepth(), 1.0f);
    EXPECT_NEAR(holder.Ground(372), 7.453, 0.0005);
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Frankfurt TMYx");
    holder.SetEncryptionType(TvbkEncryptionType::etXTEA);
    holder.SetGroundDepth(2.0f);
    EXPECT_NEAR(holder.Ground(372), 9.18, 0.0005);
}

}  // namespace

TEST(DefaultWeatherSource, AWeatherFileThatIsNoFileIsRefusedByNameAndKind)
{
    TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "Frankfurt", ".epw")) {
        SCOPED_TRACE(input.Kind);
        std::string message;
        try {
            ReadEpwFile(input.Path.string());
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
    }
}
