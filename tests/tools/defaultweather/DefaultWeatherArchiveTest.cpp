// The default weather archive made by the build from data/weather, read
// with the shipped decoding file as the program reads it: its locations,
// the check values of Frankfurt, the physics of every hour, its
// reproducibility, and the refusals of the tool.
#include "CvbkWeatherDataHolder.h"
#include "DefaultWeatherSource.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Platform.ZipArchive.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

// Writes a changed copy of the Frankfurt EPW and expects the tool to refuse
// it with the file name and Line in the message.
void ExpectRefused(const std::function<void(std::vector<std::string>&)>& Change, int Line)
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
    try {
        ReadEpwFile(file.string());
        ADD_FAILURE() << "refused nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ":" + std::to_string(Line) + ":"),
                  std::string::npos)
            << e.what();
    }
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
