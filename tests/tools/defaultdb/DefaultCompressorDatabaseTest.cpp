// The default master database made by the build from data/compressors:
// it loads, holds every compressor of the table that a record can
// represent, reproduces the rating points the sources state, and is made
// the same way byte for byte on every run.
#include "DefaultCompressorSource.h"

#include "CvbkProductVersionHandler.h"
#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::string kData = QUELVOR_COMPRESSOR_DATA;
const std::string kBuiltIni = QUELVOR_DEFAULT_COMPRESSORS_INI;

class DefaultDatabaseEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DefaultDatabaseEnvironment);

std::string ReadBytes(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows of every id of the coefficient table, in table order.
std::map<std::string, std::vector<TSourceRow>> RowsById(const std::vector<TSourceRow>& Rows)
{
    std::map<std::string, std::vector<TSourceRow>> byId;
    for (const TSourceRow& r : Rows)
        byId[r.at("id")].push_back(r);
    return byId;
}

// Half a unit of the last printed decimal of a number as the table prints it.
double HalfLastDigit(const std::string& Text)
{
    const auto dot = Text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(Text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals);
}

constexpr double kWattPerBtuh = 0.29307107;

struct TRatingValue {
    double Qe = 0.0;
    double W = 0.0;
};

TRatingValue Evaluate(TvbkCompressorPolynomial& Comp, double Te, double Tc)
{
    double DTsh = Comp.TestCondition().DTsh;
    double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, EtaVolInj = 0,
           VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
    Comp.CompEfficiency(Te, Tc, DTsh, Comp.TestCondition().DTsc, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol,
                        EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
    return {Qe, W};
}

class DefaultCompressorDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        Coefficients = ReadSourceTable(kData + "/compressors_si.csv");
        RatingChecks = ReadSourceTable(kData + "/rating_checks.csv");
        Built = BuildDefaultDatabase(Coefficients, RatingChecks, Expected);
        ASSERT_TRUE(Loaded.LoadFromFile(kBuiltIni, {}, {})) << kBuiltIni;
    }

    std::vector<TSourceRow> Coefficients;
    std::vector<TSourceRow> RatingChecks;
    TvbkManufacturerList Expected;
    TvbkManufacturerList Loaded;
    TDefaultDatabaseResult Built;
};

TEST_F(DefaultCompressorDatabase, HoldsEveryRepresentableCompressorOfTheTable)
{
    const auto byId = RowsById(Coefficients);
    ASSERT_EQ(byId.size(), 63u);
    EXPECT_EQ(Built.Compressors + static_cast<int>(Built.LeftOut.size()), 63);

    // Only a refrigerant without properties keeps a compressor out; the
    // transcritical-capable ones stand with their subcritical curves.
    for (const TLeftOutCompressor& c : Built.LeftOut) {
        const std::string r = byId.at(c.Id).front().at("refrigerant");
        EXPECT_EQ(c.Reason, "the properties of " + r + " are not available at the rating point") << c.Id;
    }
    EXPECT_EQ(Built.TranscriticalCurvesLeftOut.size(), 9u);

    // The file the build made holds the same records.
    int loadedCount = 0;
    ASSERT_EQ(Loaded.Count(), Expected.Count());
    for (int i = 0; i < Expected.Count(); ++i) {
        ASSERT_EQ(Loaded.Strings(i), Expected.Strings(i));
        TvbkCompressorPolynomialList& want = *Expected.Compressors(i);
        TvbkCompressorPolynomialList& got = *Loaded.Compressors(i);
        ASSERT_EQ(got.Count(), want.Count()) << Expected.Strings(i);
        for (int j = 0; j < want.Count(); ++j) {
            EXPECT_TRUE(got[j]->ExactlySameCompressor(*want[j])) << want[j]->IDName();
            ++loadedCount;
        }
    }
    EXPECT_EQ(loadedCount, Built.Compressors);

    // Spot checks of the mapping.
    TvbkCompressorPolynomial* zh45 = Loaded.FindCompPolyID("Copeland", "ZH45K4E-TFD, R134a", false);
    ASSERT_NE(zh45, nullptr);
    EXPECT_EQ(zh45->CompressorType(), ctScroll);
    EXPECT_TRUE(zh45->IgnoreFrequency());
    EXPECT_TRUE(zh45->IElement().Defined(1));
    EXPECT_EQ(zh45->Envelope().NumPoints(), 0);
    EXPECT_GT(zh45->V_disp_cat(), 0.0);

    TvbkCompressorPolynomial* sl = Loaded.FindCompPolyID("Bitzer", "2DSL-5K-4SU, R744", false);
    ASSERT_NE(sl, nullptr);
    EXPECT_EQ(sl->MotorConfiguration(), mcSemiHermetic);
    EXPECT_DOUBLE_EQ(sl->TestCondition().DTsh, 10.0);
    EXPECT_DOUBLE_EQ(sl->TeMin(), -50.0);
    EXPECT_DOUBLE_EQ(sl->TcMax(), 15.0);
    EXPECT_FALSE(sl->Transcritical());

    // The high-temperature range reaches the maker's rating at 54.4 C.
    TvbkCompressorPolynomial* cs27 = Loaded.FindCompPolyID("Copeland", "CS27K3E-TFD, R134a, 60Hz", false);
    ASSERT_NE(cs27, nullptr);
    EXPECT_EQ(cs27->Category(), "Copelaweld");
    EXPECT_EQ(cs27->MotorConfiguration(), mcHermetic);
    EXPECT_NEAR(cs27->TcMax(), 54.444, 1e-9);
    EXPECT_DOUBLE_EQ(cs27->TeMin(), -17.8);
}

TEST_F(DefaultCompressorDatabase, ReproducesTheStatedRatingPoints)
{
    const auto byId = RowsById(Coefficients);
    std::set<std::string> leftOut;
    for (const TLeftOutCompressor& c : Built.LeftOut)
        leftOut.insert(c.Id);

    int checked = 0;
    for (const TSourceRow& r : RatingChecks) {
        if (r.at("x2_variable") != "Tc" || leftOut.count(r.at("id")))
            continue;
        const std::string& id = r.at("id");
        std::string reason;
        auto fromTable = MakeDefaultCompressor(byId.at(id), &r, reason);
        ASSERT_NE(fromTable, nullptr) << id << ": " << reason;
        TvbkCompressorPolynomial* comp =
            Loaded.FindCompPolyID(fromTable->Manufacturer(), fromTable->IDName(), false);
        ASSERT_NE(comp, nullptr) << id;

        const TRatingValue v = Evaluate(*comp, std::stod(r.at("Te_C")), std::stod(r.at("x2")));
        EXPECT_FALSE(comp->OutsideEnvelope()) << id;
        const bool capacity = r.at("quantity").rfind("capacity", 0) == 0;
        const double watt = capacity ? v.Qe : v.W;
        const std::string& unit = r.at("stated_unit");
        const double inUnit = unit == "Btu/h" ? watt / kWattPerBtuh : watt / 1000.0;

        // The polynomial's own value at the point, as the table prints it.
        // The table evaluated at the exact rating temperatures (45 F, not the
        // printed 7.222 C), hence the relative allowance.
        const double computed = std::stod(r.at("computed"));
        EXPECT_NEAR(inUnit, computed, std::max(HalfLastDigit(r.at("computed")), 1e-4 * std::fabs(computed)))
            << id << " " << r.at("quantity");
        // The value the source states where the table says the source's fit
        // reaches it: capacities within 0.5 %, powers within the rounding of
        // the stated kW or within 1 % (the data's own criteria).
        if (r.at("within_stated_rounding") == "yes") {
            const double stated = std::stod(r.at("stated"));
            // A stated "73.0" is the source's "73": the table prints every
            // stated value as a decimal number.
            std::string text = r.at("stated");
            if (unit == "kW" && text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
                text.resize(text.size() - 2);
            const double tolerance = unit == "Btu/h" ? 0.005 * stated
                                     : capacity       ? HalfLastDigit(text) + 1e-9
                                                      : std::max(HalfLastDigit(text), 0.01 * stated) + 1e-9;
            EXPECT_NEAR(inUnit, stated, tolerance) << id << " " << r.at("quantity");
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(DefaultCompressorDatabase, IsMadeTheSameByteForByte)
{
    testsupport::TempDir folder;
    const fs::path again = folder / "Compressors.ini";
    ASSERT_TRUE(Expected.SaveToFile(again.string(), csSaveAll));
    EXPECT_EQ(ReadBytes(again), ReadBytes(kBuiltIni));

    TvbkManufacturerList second;
    BuildDefaultDatabase(Coefficients, RatingChecks, second);
    const fs::path third = folder / "Again.ini";
    ASSERT_TRUE(second.SaveToFile(third.string(), csSaveAll));
    EXPECT_EQ(ReadBytes(third), ReadBytes(again));
}

// The program's start-up provisions the shipped file from the install's
// "CommonData" folder and loads it on its background thread.
TEST_F(DefaultCompressorDatabase, TheProgramsBackgroundLoadTakesIt)
{
    vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
    testsupport::ScopedXdgHome home;
    testsupport::TempDir shared;
    testsupport::ScopedEnv allUsers{"QUELVOR_ALL_USERS_DIR", shared.path().string()};
    testsupport::TempDir install;
    fs::create_directories(install / "CommonData");
    fs::copy_file(kBuiltIni, install / "CommonData" / "Compressors.ini");

    testsupport::TestMainThreadDispatcher dispatcher;
    TvbkProductVersionHandler pvh;
    RegisterCompressorFiles(pvh, install.path().string() + "/");
    int completions = 0;
    bool completed = false;
    LoadVardel(pvh, {}, {}, [&](const void*, bool c) {
        completed = c;
        ++completions;
    });
    ASSERT_TRUE(dispatcher.RunUntil([&] { return completions > 0; }));
    EXPECT_TRUE(completed);
    TvbkManufacturerList& db = GetManufacturerList(pvh);
    ASSERT_EQ(db.Count(), Expected.Count());
    int count = 0;
    for (int i = 0; i < db.Count(); ++i)
        count += db.Compressors(i)->Count();
    EXPECT_EQ(count, Built.Compressors);
    FinalizeQuelvorFolders();
}

}  // namespace
