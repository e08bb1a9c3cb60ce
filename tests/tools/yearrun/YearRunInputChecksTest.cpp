// Projects that no calculation can make sense of are refused by the
// headless year run before any hour, each with a message naming the
// system, the pack and the field, and a non-zero exit. The projects are
// the example systems with one input spoiled, written by the project's own
// writer.
#include "CvbkProjectInputChecks.h"
#include "ExampleSystems.h"
#include "ShippedYearRunData.h"
#include "YearRun.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Runs the year program in-process on example systems with unusable inputs and checks what it
// answers. The fixture's Run builds a system, spoils it in memory or in its saved file, and hands
// that file to RunYearProgram with string streams in place of the console. One test walks a table
// of such cases, another compares CheckProjectInputs, called system by system, with
// CheckEachSystemInputs at several job counts, and a third spoils the compressor database instead
// of the project. The last runs a valid project through to its table header. The compressors come
// from the shared base fixture.
const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A constant evaporating temperature (K), in its dimensioning value and in
// the profile's hours.
void SetTe(TvbkGenericProfile& Te, double K)
{
    // Both are needed: the last test below shows that the hourly values, not the dimensioning
    // value, decide the temperatures a year runs at.
    Te.DimValue().SetSIValue(K);
    Te.GenerateEmpty();
}

class YearRunInputChecks : public TShippedYearRunData<> {
protected:
    // Writes the project of the system (spoiled by Spoil, and its file by
    // SpoilFile) and runs it; the exit code, standard output and error.
    struct TRun {
        int Code = 0;
        std::string Out, Err;
    };
    // Spoil works on the system before it is saved, SpoilFile on the sections already written,
    // which suits faults such as a compressor name the database does not hold. An empty function
    // skips its step.
    TRun Run(const std::function<std::unique_ptr<TvbkPackSystem>()>& Make,
             const std::function<void(TvbkPackSystem&)>& Spoil,
             const std::function<void(TvbkBinaryIniFile&)>& SpoilFile = {},
             const std::string& DataFolder = kData)
    {
        const std::string file = (Dir.path() / "project.qvp").string();
        {
            // The inner block ends before the program starts, so the ini object and the systems
            // are gone by the time the file is read back.
            TvbkPackSystemList systems;
            std::unique_ptr<TvbkPackSystem> s = Make();
            if (Spoil)
                Spoil(*s);
            // The list takes ownership and s is null afterwards, so Spoil has to come first.
            systems.Add(std::move(s));
            TvbkBinaryIniFile ini(file, false);
            systems.Save(ini, "Systems", {});
            if (SpoilFile)
                SpoilFile(ini);
            // Comes after SpoilFile, because later edits would not reach the file the program
            // reads.
            ini.UpdateFile();
        }
        std::ostringstream out, err;
        TRun r;
        r.Code = RunYearProgram({"--project", file, "--data", DataFolder}, "", out, err);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }

    static std::unique_ptr<TvbkPackSystem> Pack() { return MakeR404APack(data->Compressors); }
    static std::unique_ptr<TvbkPackSystem> Booster() { return MakeR744Booster(data->Compressors); }

    // The sections of the file's compressors (key "NameID") in file order.
    static std::vector<std::string> CompressorSections(TvbkBinaryIniFile& Ini)
    {
        // Callers pick a compressor by its position in the result with at(), which throws if the
        // example system has fewer compressors than expected.
        TvbkStringList sections;
        Ini.ReadSections(sections);
        std::vector<std::string> result;
        for (const std::string& s : sections.Lines())
            if (Ini.ValueExists(s, "NameID"))
                result.push_back(s);
        return result;
    }

    TempDir Dir;
};

}  // namespace

TEST_F(YearRunInputChecks, EveryUnusableInputIsRefusedWithItsMessage)
{
    struct TCase {
        const char* Name;
        bool BoosterSystem;
        std::function<void(TvbkPackSystem&)> Spoil;
        std::function<void(TvbkBinaryIniFile&)> SpoilFile;
        std::vector<std::string> Messages;
    };
    // W is in watts while the messages are in kilowatts: -25000 W is reported as -25 kW and 1e300
    // W as 1e+297 kW.
    const auto load = [](double W) {
        return [W](TvbkPackSystem& S) { S.Properties().SuctionSide().QeProfile().DimValue().SetSIValue(W); };
    };
    const std::string pack = "System \"R404A pack\", MT pack: ";
    const std::vector<TCase> cases = {
        {"negative load and Te above Tc and the critical temperature", false,
         [](TvbkPackSystem& S) {
             S.Properties().SuctionSide().QeProfile().DimValue().SetSIValue(-50000.0);
             // 353.15 K, reported as 80 C. This value alone breaks two rules, and with the load
             // above three messages are expected, so the check must not stop at the first problem.
             SetTe(S.Properties().SuctionSide().TeProfile(), 273.15 + 80.0);
         },
         {},
         {pack + "Cooling load: the value -50 kW lies outside 0 kW to 1e+06 kW.",
          pack + "Evaporating temperature: 80 C is not below the critical temperature of R404A",
          pack + "Evaporating temperature: 80 C is not below the minimum condensing temperature"}},
        {"load NaN", false, load(kNaN), {}, {pack + "Cooling load: the value NaN is not a number."}},
        {"load -25 kW", false, load(-25000.0), {}, {pack + "Cooling load: the value -25 kW lies outside"}},
        {"load 1e300 W", false, load(1e300), {}, {pack + "Cooling load: the value 1e+297 kW lies outside"}},
        {"negative condenser fan power", false,
         [](TvbkPackSystem& S) { S.Properties().DischargeSide().AirCooledCondenserDesign().WFanNom().SetSIValue(-800.0); },
         {},
         {pack + "Condenser fan power: the value -0.8 kW lies outside 0 kW to 100000 kW."}},
        {"a compressor the database lacks", false, {},
         [](TvbkBinaryIniFile& Ini) {
             // Only the second compressor is renamed. Its manufacturer stays as saved, which is
             // why the message still says Copeland.
             Ini.WriteString(CompressorSections(Ini).at(1), "NameID", "ZS99-unknown, R404A");
         },
         {pack + "Compressor \"Copeland ZS99-unknown, R404A\": is not in the compressor database."}},
        {"zero compressors", false, [](TvbkPackSystem& S) { S.Properties().Pack().ClearMain(); }, {},
         {pack + "Compressors: no compressors specified."}},
        {"NCompressors -3", false, {},
         [](TvbkBinaryIniFile& Ini) {
             TvbkStringList sections;
             Ini.ReadSections(sections);
             // Sections are picked by the key they hold, so each count in the file is overwritten.
             // A negative count must end in the same message as an emptied pack.
             for (const std::string& s : sections.Lines())
                 if (Ini.ValueExists(s, "NCompressors"))
                     Ini.WriteInteger(s, "NCompressors", -3);
         },
         {pack + "Compressors: no compressors specified."}},
        {"four unknown compressors", false, {},
         [](TvbkBinaryIniFile& Ini) {
             int n = 0;
             // With none of the four names found the pack is left without a compressor, so the
             // message for an empty pack is expected on top of those for the single compressors.
             for (const std::string& s : CompressorSections(Ini))
                 Ini.WriteString(s, "NameID", "unknown " + std::to_string(++n));
         },
         {pack + "Compressor \"Copeland unknown 1\": is not in the compressor database.",
          pack + "Compressor \"Copeland unknown 4\": is not in the compressor database.",
          pack + "Compressors: no compressors specified."}},
        {"an R744 transcritical compressor in an R404A pack", false, {},
         [](TvbkBinaryIniFile& Ini) {
             const std::string s = CompressorSections(Ini).at(3);
             // Manufacturer and name change together so that the pair is one the database knows.
             // The refusal then comes from the refrigerant, R744 against R404A, and not from a
             // failed lookup.
             Ini.WriteString(s, "Manufacturer", "Bitzer");
             Ini.WriteString(s, "NameID", "4MTC-7K (transcritical), R744");
         },
         {pack + "Compressor \"Bitzer 4MTC-7K (transcritical)\": its data are for R744, the pack runs on R404A."}},
        {"the booster's LT pack evaporating above its MT pack", true,
         [](TvbkPackSystem& S) { SetTe(S.LTProperties().SuctionSide().TeProfile(), 273.15); }, {},
         {"System \"R744 booster\", LT pack: Evaporating temperature: 0 C is not below the MT evaporating "
          "temperature (-10 C)."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun r = Run(c.BoosterSystem ? Booster : Pack, c.Spoil, c.SpoilFile);
        EXPECT_NE(r.Code, 0);
        EXPECT_EQ(r.Out, "") << "no table is printed";
        // rfind from position 0 can match only at the start, so this tests for a prefix: 0 if the
        // text begins with it, npos if not.
        EXPECT_EQ(r.Err.rfind("quelvor_year: the project cannot be calculated: ", 0), 0u) << r.Err;
        for (const std::string& m : c.Messages)
            EXPECT_NE(r.Err.find(m), std::string::npos) << m << "\n" << r.Err;
    }
}

TEST_F(YearRunInputChecks, SystemsCheckedSideBySideGetEachTheirOwnProblems)
{
    // Good and spoiled systems checked side by side on one thread, two and
    // every core: each system gets what the check of it alone gives, in its
    // place.
    std::vector<std::unique_ptr<TvbkPackSystem>> systems;
    // Odd places get a booster (1, 3, 5) and even places an R404A pack (0, 2, 4, 6), so the
    // low-temperature fault below has to go to an odd one.
    for (int i = 0; i < 7; ++i) {
        systems.push_back(i % 2 ? Booster() : Pack());
        // Systems of one kind would otherwise share a name, and a result put in the wrong place
        // would be harder to notice.
        systems.back()->SetSystemName("System " + std::to_string(i));
    }
    SetTe(systems[1]->LTProperties().SuctionSide().TeProfile(), 273.15);
    systems[2]->Properties().SuctionSide().QeProfile().DimValue().SetSIValue(kNaN);
    systems[4]->Properties().DischargeSide().AirCooledCondenserDesign().WFanNom().SetSIValue(-800.0);
    systems[6]->Properties().Pack().ClearMain();
    std::vector<const TvbkPackSystem*> list;
    std::vector<std::vector<std::string>> alone;
    for (const auto& s : systems) {
        // Plain pointers: systems keeps the ownership and has to outlive the list.
        list.push_back(s.get());
        alone.push_back(CheckProjectInputs(*s));
    }
    for (std::size_t i : {0u, 3u, 5u})
        EXPECT_TRUE(alone[i].empty()) << i;
    for (std::size_t i : {1u, 2u, 4u, 6u}) {
        // Ends the test here if there is no message, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(alone[i].empty()) << i;
        EXPECT_EQ(alone[i].front().rfind("System \"System " + std::to_string(i) + "\"", 0), 0u) << alone[i].front();
    }
    // The whole nested vector is compared, so the number of systems, their order and each message
    // text must agree for every job count.
    for (int jobs : {1, 2, 0})
        EXPECT_EQ(CheckEachSystemInputs(list, jobs), alone) << jobs;
    EXPECT_TRUE(CheckEachSystemInputs({}, 0).empty());
}

TEST_F(YearRunInputChecks, ADatabaseRecordWithUnusableCoefficientsIsRefused)
{
    // The shipped data with the first capacity coefficient of every record
    // spoiled: NaN, then so large that the capacity is no compressor's.
    for (const double spoiled : {kNaN, 1e300}) {
        SCOPED_TRACE(spoiled);
        // A new folder for each value, so that the second pass starts from the shipped database
        // and not from the one holding NaN.
        TempDir data;
        for (const char* name : {"Compressors.ini", "WeatherData.zip", "WeatherDecoding.ini"})
            fs::copy_file(fs::path(kData) / name, data.path() / name);
        const std::string database = (data.path() / "Compressors.ini").string();
        {
            TvbkBinaryIniFile ini(database, true);
            ASSERT_TRUE(ini.LoadFromFile(database));
            TvbkStringList sections;
            ini.ReadSections(sections);
            int spoilt = 0;
            for (const std::string& section : sections.Lines()) {
                TvbkStringList keys;
                ini.ReadSection(section, keys);
                for (const std::string& key : keys.Lines())
                    if (key.find("Coeff_") != std::string::npos && key.rfind("Qe", 0) == 0) {
                        ini.WriteFloat(section, key, spoiled);
                        ++spoilt;
                        // One bad coefficient per record has to be enough, so the rest of the
                        // section stays as shipped.
                        break;
                    }
            }
            // If no key matched, the database would be unchanged and the run would fail the checks
            // below for a reason hard to trace.
            ASSERT_GT(spoilt, 0);
            ini.UpdateFile();
        }
        // Pack builds the system from the shared, unspoiled database. The bad records come in only
        // when the program loads the project against this folder.
        const TRun r = Run(Pack, {}, {}, data.path().string());
        EXPECT_NE(r.Code, 0);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("System \"R404A pack\", MT pack: Compressor \"Copeland ZS26K4E-TF5\": its "), std::string::npos)
            << r.Err;
        // 1e300 is a finite number, so it passes as a coefficient and shows only in the capacity
        // worked out from it; hence the two different messages.
        EXPECT_NE(r.Err.find(std::isnan(spoiled) ? "a coefficient that is not a number" : "its capacity at Te"),
                  std::string::npos)
            << r.Err;
    }
}

TEST_F(YearRunInputChecks, TheHeaderPrintsTheEvaporatingTemperatureTheYearRunsAt)
{
    // The profile's hourly values hold -12 C by day and -14 C by night, its
    // dimensioning value says -10 C: the year runs at -14 to -12 C, and so
    // says the header.
    const TRun r = Run(Pack, [](TvbkPackSystem& S) {
        TvbkGenericProfile& te = S.Properties().SuctionSide().TeProfile();
        // The values set below are absolute temperatures, so the profile must not be relative. An
        // ASSERT in a lambda leaves only the lambda: Run would still go on, with the test marked
        // as failed.
        ASSERT_FALSE(te.Relative());
        ASSERT_EQ(te.ItemCount(), 24);
        // Hours 7 to 21 get 261.15 K and the other nine 259.15 K.
        for (std::int32_t i = 0; i < te.ItemCount(); ++i)
            te.SetSIProfileValueIdx(i, 273.15 + (i >= 7 && i < 22 ? -12.0 : -14.0));
    });
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("Te MT -14.0 to -12.0 C\n"), std::string::npos) << r.Out;
}
