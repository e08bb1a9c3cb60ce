// The weather data holder on small test archives: the location tree, the
// selection by name, the name forms, the layouts of a year, the ground
// model and the statistics of the quantities, and what a damaged year
// leaves behind.
#include "CvbkWeatherDataHolder.h"

#include "TestSupport.h"
#include "Zav.Platform.ZipArchive.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cmath>
#include <functional>

namespace {

using testsupport::TempDir;

struct TEntry {
    std::string Name;
    std::string Bytes;
};

void WriteZip(const std::filesystem::path& File, const std::vector<TEntry>& Entries)
{
    zipFile zip = zipOpen64(File.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const TEntry& e : Entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, e.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, 6, 0),
                  ZIP_OK);
        if (!e.Bytes.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, e.Bytes.data(), static_cast<unsigned>(e.Bytes.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Hour h of a test year: dry bulb, dew point, wet bulb, RH, pressure.
using THourFn = std::function<std::string(int)>;

std::string DefaultHour(int h, double Offset)
{
    const double dry = Offset + 10.0 * std::sin(h / 500.0);
    return std::to_string(dry) + ", " + std::to_string(dry - 3) + ", " + std::to_string(dry - 1) + ", 60, " +
           std::to_string(100000 + h);
}

// A ".dat" text of Hours data lines and an optional last line.
std::string DatText(int Hours, double Offset = 0.0, const std::string& Last = {})
{
    std::string text;
    for (int h = 1; h <= Hours; ++h)
        text += DefaultHour(h, Offset) + "\r\n";
    if (!Last.empty())
        text += Last + "\r\n";
    return text;
}

// Monthly ground line of the EnergyPlus form: depths with twelve months each.
std::string MonthlyGroundLine(const std::vector<std::pair<double, std::array<double, 12>>>& Sets)
{
    std::string line = "GROUND TEMPERATURES," + std::to_string(Sets.size());
    for (const auto& [depth, months] : Sets) {
        line += "," + std::to_string(depth) + ",,,";
        for (double t : months)
            line += "," + std::to_string(t);
    }
    return line;
}

const std::array<double, 12> kShallow = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::array<double, 12> kDeep = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

class WeatherHolder : public ::testing::Test {
protected:
    std::filesystem::path Archive(const std::vector<TEntry>& Entries)
    {
        const auto file = dir / ("archive" + std::to_string(++count) + ".zip");
        WriteZip(file, Entries);
        return file;
    }
    // Opens the archive into the holder and fills its tree.
    void Open(const std::vector<TEntry>& Entries)
    {
        ASSERT_TRUE(holder.LoadData(Archive(Entries).string()));
        holder.FillTree();
    }
    // The tree as "text" lines indented by two blanks per level.
    std::vector<std::string> TreeLines() const
    {
        std::vector<std::string> lines;
        for (const TvbkTreeNode* n : holder.Items().InOrder())
            lines.push_back(std::string(2 * static_cast<size_t>(n->Level()), ' ') + n->Text());
        return lines;
    }

    TempDir dir;
    int count = 0;
    TvbkWeatherDataHolder holder;
};

TEST_F(WeatherHolder, MissingArchiveChangesNothing)
{
    EXPECT_FALSE(holder.LoadData((dir / "none.zip").string()));
    EXPECT_FALSE(holder.ValidSelection());
    holder.SetSelectedFileName("DEU/Frankfurt TMYx.dat");
    EXPECT_EQ(holder.SelectedFileName(), "");
    EXPECT_EQ(holder.Temperature(1), 0.0f);
    testsupport::WriteText(dir / "bad.zip", "no zip archive");
    EXPECT_THROW(holder.LoadData((dir / "bad.zip").string()), EZipArchiveError);
}

TEST_F(WeatherHolder, TreeWithAndWithoutFolderEntries)
{
    const std::vector<std::string> expected = {
        "Germany",    "  B Town",   "  Frankfurt Tmyx", "Romania", "  City Name[Ref 2]", "United States",
        "  Colorado", "    Denver", "  Miami Tmy3",     "XXX",     "  Somewhere",
    };
    const std::vector<TEntry> withFolders = {
        {"USA/", ""},
        {"USA/Miami TMY3.dat", "1"},
        {"USA/Colorado/", ""},
        {"USA/Colorado/DENVER.dat", "1"},
        {"DEU/", ""},
        {"DEU/Frankfurt TMYx.dat", "1"},
        {"DEU/b town.qvw", "1"},
        {"ROM/", ""},
        {"ROM/CITY NAME[Ref 2].dat", "1"},
        {"XXX/", ""},
        {"XXX/somewhere.dat", "1"},
    };
    Open(withFolders);
    EXPECT_EQ(TreeLines(), expected);
    EXPECT_FALSE(holder.ValidSelection());

    std::vector<TEntry> withoutFolders;
    for (const TEntry& e : withFolders)
        if (e.Name.back() != '/')
            withoutFolders.push_back(e);
    Open(withoutFolders);
    EXPECT_EQ(TreeLines(), expected);

    // Images: folders 0 (selected 1), locations 2 (selected 3); the entry
    // rides on the location nodes only.
    for (const TvbkTreeNode* n : holder.Items().InOrder()) {
        const bool location = n->Data != nullptr;
        EXPECT_EQ(n->ImageIndex, location ? 2 : 0) << n->Text();
        EXPECT_EQ(n->SelectedIndex, n->ImageIndex + 1);
        EXPECT_EQ(location, n->Count() == 0) << n->Text();
    }
    holder.FillTree({}, false);
    EXPECT_EQ(holder.Items().Root(0)->ImageIndex, -1);

    // The caller's comparison orders every level.
    holder.FillTree([](const std::string& a, const std::string& b) { return b.compare(a); });
    EXPECT_EQ(holder.Items().Root(0)->Text(), "XXX");
    EXPECT_EQ(holder.Items().Root(1)->Item(0)->Text(), "Miami Tmy3");
}

TEST_F(WeatherHolder, DisplayNames)
{
    struct {
        const char* File;
        const char* Shown;
    } cases[] = {{"CITY NAME[Ref 2].dat", "City Name[Ref 2]"},
                 {"SAO-PAULO CITY.dat", "Sao-Paulo City"},
                 {"a[b[c].dat", "A[b"},
                 {"x\tyY.qvw", "X\tYy"},
                 {"\xC3\x89VORA.dat", "\xC3\x89vora"},
                 {"DEU/Frankfurt TMYx", "Deu/frankfurt Tmyx"}};
    for (const auto& c : cases)
        EXPECT_EQ(TvbkWeatherDataHolder::LocationDisplayName(c.File), c.Shown) << c.File;
}

TEST_F(WeatherHolder, SelectsByNameIgnoringCaseAndExtension)
{
    Open({{"DEU/", ""},
          {"DEU/Frankfurt TMYx.dat", DatText(8760, 5.0)},
          {"DEU/Berlin.dat", DatText(8760, 1.0)}});
    holder.SetSelectedFileName("deu/frankfurt tmyx.DAT");
    ASSERT_TRUE(holder.ValidSelection());
    EXPECT_EQ(holder.SelectedZipItem()->FileName, "DEU/Frankfurt TMYx.dat");
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Frankfurt TMYx");
    EXPECT_EQ(holder.DisplayFileName(), "Deu/frankfurt Tmyx");
    EXPECT_EQ(holder.LocationText(), "DEU, Frankfurt TMYx");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(5.0 + 10.0 * std::sin(1 / 500.0)));

    holder.SetSelectedFileName("DEU/Nowhere.dat");
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Frankfurt TMYx");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(5.0 + 10.0 * std::sin(1 / 500.0)));

    holder.SetSelectedFileName("DEU/Berlin");
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Berlin");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(1.0 + 10.0 * std::sin(1 / 500.0)));

    // Another archive empties the tree of the previous one until it is filled again.
    const auto other = Archive({{"DEU/Frankfurt TMYx.dat", DatText(8760, 9.0)}});
    ASSERT_TRUE(holder.LoadData(other.string()));
    EXPECT_FALSE(holder.ValidSelection());
    EXPECT_EQ(holder.SelectedZipItem(), nullptr);
    EXPECT_EQ(holder.Items().Count(), 0);
    holder.SetSelectedFileName("DEU/Frankfurt TMYx");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(1.0 + 10.0 * std::sin(1 / 500.0)));
    holder.FillTree();
    holder.SetSelectedFileName("DEU/Frankfurt TMYx");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(9.0 + 10.0 * std::sin(1 / 500.0)));

    // A folder selected in the tree is no valid selection and reads nothing.
    holder.Items().Select(holder.Items().Root(0));
    holder.TreeChanged();
    EXPECT_FALSE(holder.ValidSelection());
    EXPECT_EQ(holder.SelectedFileName(), "");
    EXPECT_EQ(holder.LocationText(), "");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(9.0 + 10.0 * std::sin(1 / 500.0)));
}

TEST_F(WeatherHolder, NameForms)
{
    struct {
        const char* Modern;
        const char* Legacy;
    } cases[] = {{"DEU/Frankfurt TMYx", "Germany/Frankfurt TMYx"},
                 {"USA/Colorado/X", "USA/Colerado/X"},
                 {"USA/Miami TMY3.dat", "USA/Miami TMY3.dat"},
                 {"BIH/Sarajevo", "Bosnia and Herzegowina/Sarajevo"},
                 {"GBR/London", "United Kingdom/London"},
                 {"XXX/Somewhere", "XXX/Somewhere"},
                 {"NoFolder.dat", "NoFolder.dat"}};
    for (const auto& c : cases) {
        EXPECT_EQ(holder.legacyFileName(c.Modern), c.Legacy) << c.Modern;
        EXPECT_EQ(holder.modernFileName(c.Legacy), c.Modern) << c.Legacy;
    }
    EXPECT_EQ(holder.legacyFileName("ROM/X"), "Romania/X");
    EXPECT_EQ(holder.modernFileName("Romania/X"), "ROU/X");
}

TEST_F(WeatherHolder, DatYearLayouts)
{
    // 8760 lines and no ground line: 8760 hours, ground = dry bulb.
    // 8761 lines with a daily ground line: ground from day 365 to day 1.
    std::string daily = "EXT GROUND TEMPERATURES,0.5";
    for (int d = 1; d <= 365; ++d)
        daily += "," + std::to_string(d);
    holder.SetIncludesGround(true);
    Open({{"A/plain.dat", DatText(8760)}, {"A/daily.dat", DatText(8760, 2.0, daily)}});

    holder.SetSelectedFileName("A/plain");
    const float last = static_cast<float>(10.0 * std::sin(8760 / 500.0));
    EXPECT_FLOAT_EQ(holder.Temperature(8760), last);
    EXPECT_FLOAT_EQ(holder.Ground(8760), last);
    EXPECT_FLOAT_EQ(holder.Pressure(8760), 108760.0f);
    EXPECT_EQ(holder.DataSourceName(), "");

    holder.SetSelectedFileName("A/daily");
    EXPECT_FLOAT_EQ(holder.Ground(1), 365.0f);
    EXPECT_FLOAT_EQ(holder.Ground(24), 1.0f);
    EXPECT_FLOAT_EQ(holder.Ground(48), 2.0f);
    EXPECT_NEAR(holder.Ground(36), 1.0f + 11.0f / 23.0f, 1e-5);  // hour 12 of day 2
    EXPECT_FLOAT_EQ(holder.Ground(8760), 365.0f);
}

TEST_F(WeatherHolder, MonthlyGroundModel)
{
    const std::string line = MonthlyGroundLine({{0.5, kShallow}, {2.0, kDeep}});
    holder.SetIncludesGround(true);
    Open({{"A/m.dat", DatText(8760, 0.0, line)}});
    holder.SetSelectedFileName("A/m.dat");
    // 1.0 m lies one third of the way from 0.5 m to 2.0 m.
    auto at = [](int Month, double Fraction) {
        return kShallow[Month] + Fraction * (kDeep[Month] - kShallow[Month]);
    };
    EXPECT_NEAR(holder.Ground(372), at(0, 1.0 / 3.0), 1e-5);
    EXPECT_NEAR(holder.Ground(1080), at(1, 1.0 / 3.0), 1e-5);
    EXPECT_NEAR(holder.Ground(8388), at(11, 1.0 / 3.0), 1e-5);
    // Hour 1 lies on the line from December at hour -372 to January at 372.
    const double dec = at(11, 1.0 / 3.0), jan = at(0, 1.0 / 3.0);
    EXPECT_NEAR(holder.Ground(1), dec + (jan - dec) * (1 + 372) / 744.0, 1e-5);
    // Between two month middles the curve is linear.
    const double feb = at(1, 1.0 / 3.0);
    EXPECT_NEAR(holder.Ground(726), jan + (feb - jan) * (726 - 372) / 708.0, 1e-5);

    // A depth change reads the year again; one within 1e-4 does not.
    holder.SetTemperature(1, 999.0f);
    holder.SetGroundDepth(1.00005f);
    EXPECT_EQ(holder.Temperature(1), 999.0f);
    holder.SetGroundDepth(0.2f);
    EXPECT_NE(holder.Temperature(1), 999.0f);
    EXPECT_NEAR(holder.Ground(372), kShallow[0], 1e-5);
    EXPECT_NEAR(holder.Ground(1080), kShallow[1], 1e-5);
    holder.SetGroundDepth(4.0f);
    EXPECT_NEAR(holder.Ground(372), kDeep[0], 1e-5);
    EXPECT_NEAR(holder.Ground(1080), kDeep[1], 1e-5);
}

TEST_F(WeatherHolder, QvwYear)
{
    std::string text = "Header 0\r\nLOCATION,City,Region,Country,Source,123\r\nh2\r\nh3\r\n" +
                       MonthlyGroundLine({{1.0, kShallow}}) + "\r\nh5\r\nh6\r\nh7\r\nh8\r\n" +
                       DatText(8760, 3.0);
    std::string blank =
        "Header 0\r\nLOCATION,New City,Region,Country,Source\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6\r\nh7\r\nh8\r\n" +
        DatText(8760);
    holder.SetIncludesGround(true);
    Open({{"A/q.qvw", text}, {"A/blank.qvw", blank}});
    holder.SetSelectedFileName("A/q");
    EXPECT_EQ(holder.DataSourceName(), "Source");
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(3.0 + 10.0 * std::sin(1 / 500.0)));
    EXPECT_NEAR(holder.Ground(372), 1.0, 1e-5);
    // A blank in the city name shifts the fields; no ground line: dry bulb.
    holder.SetSelectedFileName("A/blank");
    EXPECT_EQ(holder.DataSourceName(), "Country");
    EXPECT_FLOAT_EQ(holder.Ground(5), holder.Temperature(5));
    // The location picker's change clears the name when nothing is read.
    holder.Items().Select(holder.Items().Root(0));
    holder.TreeChanged();
    EXPECT_EQ(holder.DataSourceName(), "");
}

TEST_F(WeatherHolder, DamagedYearKeepsThePreviousLocation)
{
    std::string badCount = MonthlyGroundLine({{0.5, kShallow}});
    badCount.replace(badCount.find(",1,"), 3, ",x,");
    const std::string zeroDepths = "GROUND TEMPERATURES,0";
    holder.SetIncludesGround(true);
    Open({{"A/good.dat", DatText(8760, 7.0)},
          {"A/short.dat", DatText(8000, -50.0)},
          {"A/badcount.dat", DatText(8760, -50.0, badCount)},
          {"A/fewfields.dat", DatText(8759, -50.0) + "1,2,3,4\r\n" + MonthlyGroundLine({{0.5, kShallow}})},
          {"A/shortground.dat", DatText(8760, -50.0, "GROUND TEMPERATURES,2,0.5,,,,1,2,3")},
          {"A/zero.dat", DatText(8760, 4.0, zeroDepths)}});
    holder.SetSelectedFileName("A/good");
    const float t1 = holder.Temperature(1);
    const float mean = holder.TemperatureArray().MeanValue();
    for (const char* bad : {"A/short", "A/badcount", "A/fewfields", "A/shortground"}) {
        try {
            holder.SetSelectedFileName(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const EWeatherYearError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(bad) + ".dat"), std::string::npos) << e.what();
        }
        EXPECT_EQ(holder.SelectedFileName(), "A/good") << bad;
        EXPECT_EQ(holder.Temperature(1), t1) << bad;
        EXPECT_EQ(holder.Temperature(8000), static_cast<float>(7.0 + 10.0 * std::sin(8000 / 500.0))) << bad;
        EXPECT_EQ(holder.TemperatureArray().MeanValue(), mean) << bad;
    }
    // A picker that moved to a damaged location is moved back.
    for (TvbkTreeNode* n : holder.Items().InOrder())
        if (n->Text() == "Short")
            holder.Items().Select(n);
    EXPECT_THROW(holder.TreeChanged(), EWeatherYearError);
    EXPECT_EQ(holder.SelectedFileName(), "A/good");

    // Zero depths: the ground is the dry bulb.
    holder.SetSelectedFileName("A/zero");
    EXPECT_EQ(holder.Ground(100), holder.Temperature(100));
}

// A year with one field of one hour replaced: field Field (1-based) of the
// data line of hour Hour.
std::string DatTextWith(int Hour, int Field, const std::string& Value, const std::string& Last = {})
{
    std::string text;
    for (int h = 1; h <= 8760; ++h) {
        std::string line = DefaultHour(h, 7.0);
        if (h == Hour) {
            size_t start = 0;
            for (int f = 1; f < Field; ++f)
                start = line.find(',', start) + 1;
            const size_t end = line.find(',', start);
            line.replace(start, end == std::string::npos ? std::string::npos : end - start, Value);
        }
        text += line + "\r\n";
    }
    if (!Last.empty())
        text += Last + "\r\n";
    return text;
}

TEST_F(WeatherHolder, NumbersThatAreNotFiniteRefuseTheYear)
{
    // Such a field would read as 0 by the number rule; a number beyond the
    // Single range would read as an infinity. Either refuses the year and
    // names its line and quantity; the previous year stays.
    std::string nanGround = MonthlyGroundLine({{0.5, kShallow}});
    nanGround.replace(nanGround.rfind(','), std::string::npos, ",nan");
    std::string hugeGround = MonthlyGroundLine({{0.5, kShallow}});
    hugeGround.replace(hugeGround.rfind(','), std::string::npos, ",1e39");
    const struct {
        const char* Name;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"A/drynan.dat", DatTextWith(100, 1, "nan"), "line 100: the dry-bulb temperature \"nan\""},
        {"A/dewinf.dat", DatTextWith(200, 2, "-inf"), "line 200: the dew-point temperature \"-inf\""},
        {"A/wetinfinity.dat", DatTextWith(300, 3, " +Infinity"), "line 300: the wet-bulb temperature"},
        {"A/rhNaN.dat", DatTextWith(400, 4, "NaN"), "line 400: the relative humidity"},
        {"A/pressurenan.dat", DatTextWith(8760, 5, "nan"), "line 8760: the pressure \"nan\""},
        {"A/drybeyondsingle.dat", DatTextWith(1, 1, "3.5e38"), "line 1: the dry-bulb temperature \"3.5e38\""},
        {"A/drybeyonddouble.dat", DatTextWith(1, 1, "1e999"), "line 1: the dry-bulb temperature"},
        {"A/groundnan.dat", DatTextWith(0, 0, "", nanGround), "ground-temperature line \"nan\""},
        {"A/groundhuge.dat", DatTextWith(0, 0, "", hugeGround), "ground-temperature line \"1e39\""},
        // Finite hours whose sum no Single holds.
        {"A/meanoverflow.dat",
         [] {
             std::string t;
             for (int h = 1; h <= 8760; ++h)
                 t += "3.4028234e38,0,0,50,100000\r\n";
             return t;
         }(),
         "too large for the means"},
    };
    std::vector<TEntry> entries = {{"A/good.dat", DatText(8760, 7.0)},
                                   {"A/text.dat", DatTextWith(5, 5, "n/a")}};
    for (const auto& c : cases)
        entries.push_back({c.Name, c.Text});
    holder.SetIncludesGround(true);
    Open(entries);
    // A field that is no number at all still reads 0.
    holder.SetSelectedFileName("A/text");
    EXPECT_EQ(holder.Pressure(5), 0.0f);
    holder.SetSelectedFileName("A/good");
    const float mean = holder.TemperatureArray().MeanValue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            holder.SetSelectedFileName(c.Name);
            ADD_FAILURE() << "read";
        } catch (const EWeatherYearError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        EXPECT_EQ(holder.SelectedFileName(), "A/good");
        EXPECT_EQ(holder.TemperatureArray().MeanValue(), mean);
    }
    // With OnlyTemperature the first number of the line counts.
    holder.SetOnlyTemperature(true);
    EXPECT_THROW(holder.SetSelectedFileName("A/drynan"), EWeatherYearError);
    EXPECT_EQ(holder.SelectedFileName(), "A/good");
}

// Found by fuzzing (tests/data/fuzz-findings/README.md): an entry named
// "a/" 16 000 times (and two of 32 000 levels) kept its whole path so far
// at every level, so time and memory grew with the square of its depth
// (2.4 GB for 256 KB). An entry beyond the path limit or the level bound
// is no weather entry now, and every level costs its own name: the tree
// holds one node per level of the names it takes.
TEST_F(WeatherHolder, DeepOrLongEntryNamesAreSkipped)
{
    for (const char* finding :
         {"weather-archive-deep-folders-slow.zip", "weather-archive-deep-folders-memory.zip"}) {
        SCOPED_TRACE(finding);
        ASSERT_TRUE(holder.LoadData(testsupport::Fixture(std::string("fuzz-findings/") + finding).string()));
        holder.FillTree();
        EXPECT_EQ(holder.Items().Count(), 0);
        holder.SetSelectedFileName("a/a/x.dat");
        EXPECT_FALSE(holder.ValidSelection());
    }

    // Levels folders "f/", and a location below Levels - 1 of them.
    auto folders = [](int Levels, const std::string& Folder = "f") {
        std::string name;
        for (int i = 0; i < Levels; ++i)
            name += Folder + "/";
        return name;
    };
    auto deep = [&](int Levels, const std::string& Folder = "f") {
        return folders(Levels - 1, Folder) + "x.dat";
    };
    // A name of WeatherEntryMaxPath bytes in two levels.
    const std::string longest = "A/" + std::string(WeatherEntryMaxPath - 2 - 4, 'n') + ".dat";
    ASSERT_EQ(longest.size(), WeatherEntryMaxPath);
    const struct {
        std::vector<std::string> Names;
        int Nodes;
    } cases[] = {
        {{deep(WeatherEntryMaxLevels)}, WeatherEntryMaxLevels},
        {{deep(WeatherEntryMaxLevels + 1)}, 0},
        {{folders(WeatherEntryMaxLevels)}, WeatherEntryMaxLevels},  // a folder entry
        {{folders(WeatherEntryMaxLevels + 1)}, 0},
        {{deep(WeatherEntryMaxLevels, "g\\h")}, 0},  // either separator counts
        {{longest}, 2},
        {{longest + "x"}, 0},
        // Shared folders are made once: two locations below the same ten
        // folders, and a folder of its own below nine of them with a
        // location inside.
        {{deep(11), folders(10) + "y.dat", folders(9) + "g/", folders(9) + "g/z.dat"}, 10 + 2 + 1 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names.front().substr(0, 40));
        std::vector<TEntry> entries;
        for (const std::string& n : c.Names)
            entries.push_back({n, n.back() == '/' ? "" : DatText(8760)});
        Open(entries);
        EXPECT_EQ(holder.Items().Count(), c.Nodes);
    }
    // A location at the deepest level reads.
    Open({{deep(WeatherEntryMaxLevels), DatText(8760, 2.0)}});
    holder.SetSelectedFileName(deep(WeatherEntryMaxLevels));
    ASSERT_TRUE(holder.ValidSelection());
    EXPECT_FLOAT_EQ(holder.Temperature(1), static_cast<float>(2.0 + 10.0 * std::sin(1 / 500.0)));
}

TEST_F(WeatherHolder, OnlyTemperature)
{
    Open({{"A/a.dat", DatText(8760, 1.0)}});
    holder.SetOnlyTemperature(true);
    EXPECT_THROW(holder.WetBulbArray(), Exception);
    holder.SetSelectedFileName("A/a");
    EXPECT_FLOAT_EQ(holder.Temperature(2), static_cast<float>(1.0 + 10.0 * std::sin(2 / 500.0)));
    holder.SetOnlyTemperature(false);
    EXPECT_EQ(holder.WetBulb(2), 0.0f);
}

TEST(WeatherDataProperty, HourIndexAndStatistics)
{
    TWeatherDataProperty p;
    p.SetValue(8761, 50.0f);  // changes nothing, not even the counters
    for (int h = 1; h <= 8760; ++h)
        p.SetValue(h, static_cast<float>(h % 24 == 5 ? 30.0 : std::sin(h * 0.01) * 10.0));
    EXPECT_EQ(p.GetValue(8761), p.GetValue(1));
    EXPECT_EQ(p.GetValue(17520), p.GetValue(8760));
    EXPECT_EQ(p.GetValue(1), static_cast<float>(std::sin(0.01) * 10.0));
    EXPECT_THROW(p.GetValue(0), EListError);
    EXPECT_EQ(p.MaxValue(), 30.0f);
    EXPECT_EQ(p.MaxHourIndex(), 5);  // the first of 365 equal maxima
    EXPECT_EQ(p.MaxDayIndex(), (p.MaxHourIndex() - 1) / 24 + 1);
    EXPECT_EQ(p.MinDayIndex(), (p.MinHourIndex() - 1) / 24 + 1);
    double days = 0.0;
    for (int d = 1; d <= 365; ++d)
        days += p.GetDayMeanValue(d);
    EXPECT_NEAR(days / 365.0, p.MeanValue(), 1e-4);
    float dayOne = 0.0f;
    for (int h = 1; h <= 24; ++h)
        dayOne += p.GetValue(h);
    EXPECT_NEAR(p.GetDayMeanValue(1), dayOne / 24.0f, 1e-5);

    // InitValues starts the statistics again, the values stay.
    const float v = p.GetValue(100);
    p.InitValues();
    EXPECT_EQ(p.GetValue(100), v);
    EXPECT_EQ(p.MeanValue(), 0.0f);
    EXPECT_EQ(p.GetDayMeanValue(1), 0.0f);
    EXPECT_LT(p.MaxValue(), -3e38f);
}

TEST(GroundData, LineErrors)
{
    TGroundData g(0);
    EXPECT_THROW(g.ReadGroundLine("GROUND TEMPERATURES,x,0.5", 1.0), EConvertError);
    EXPECT_THROW(g.ReadGroundLine("GROUND TEMPERATURES,-1", 1.0), EConvertError);
    // A huge declared count is refused before anything is sized by it.
    EXPECT_THROW(g.ReadGroundLine("GROUND TEMPERATURES,2000000000,0.5", 1.0), EListError);
    EXPECT_THROW(g.ReadGroundLine("EXT GROUND TEMPERATURES,0.5,1,2", 1.0), EListError);
    g.ReadGroundLine("GROUND TEMPERATURES,0", 1.0);
    EXPECT_FALSE(g.HasData());
    g.ReadGroundLine(MonthlyGroundLine({{0.5, kShallow}, {2.0, kDeep}}), 1.0);
    EXPECT_TRUE(g.HasData());
    EXPECT_EQ(g.NumDataSets(), 2);
    EXPECT_DOUBLE_EQ(g.GetDepths(1), 2.0);
}

}  // namespace
