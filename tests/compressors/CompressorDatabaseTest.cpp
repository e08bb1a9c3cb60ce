#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::TempDir;
using TPoly = TvbkCompressorPolynomial;
using TPolyPtr = std::unique_ptr<TvbkCompressorPolynomial>;

class CompressorDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

// A record with something in every group of fields, so that a round trip
// that drops or mixes up a field shows.
TPolyPtr MakeComp(const std::string& Manufacturer, const std::string& Name, const std::string& RNumber,
                  bool User, int Seed)
{
    auto p = std::make_unique<TPoly>();
    p->SetManufacturer(Manufacturer);
    p->SetName(Name);
    p->SetCategory("Series" + std::to_string(Seed % 3));
    p->SetRNumber(RNumber);
    p->SetUserComp(User);
    p->SetDiscontinued(Seed % 4 == 1);
    p->SetAsercomCertified(Seed % 2 == 0);
    p->NameAliases().Add(Name + "-old");
    p->Contact().Add("Line " + std::to_string(Seed));
    p->SetUserName("User" + std::to_string(Seed));
    p->SetCompany("Company");
    p->SetReference("Catalogue " + std::to_string(Seed));
    p->SetDataDate(45000.0 + Seed);
    p->SetCompressorType(Seed % 2 ? ctScroll : ctReciprocating);
    p->SetV_disp_cat(0.001 * (Seed + 1));
    p->SetSpeed(2900.0 + Seed);
    const int steps = 1 + Seed % 3;
    p->DefineCapacitySteps(steps, 100.0 / steps, 100.0);
    for (int s = 1; s <= steps; ++s) {
        TCoeffArray c{};
        for (int k = 0; k < 10; ++k)
            c[static_cast<std::size_t>(k)] = Seed * 100.0 + s * 10.0 + k + 0.25;
        p->QeElement().DefineCoeff(s, c);
        c[0] += 1.0;
        p->WElement().DefineCoeff(s, c);
    }
    p->Envelope().AddPoint(-40.0, 20.0);
    p->Envelope().AddPoint(-40.0, 45.0);
    p->Envelope().AddPoint(5.0, 55.0);
    p->Envelope().AddPoint(10.0 + Seed, 30.0);
    p->SetVoltage(Seed % 2 ? 230.0 : 400.0);
    p->SetIgnoreFrequency(Seed == 7);
    return p;
}

// 3 manufacturers, 10 compressors, master and user records mixed; one user
// record of "Beta" carries the manufacturer name "Delta".
void FillDatabase(TvbkManufacturerList& Db)
{
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    const int counts[] = {4, 3, 3};
    int seed = 0;
    for (int m = 0; m < 3; ++m) {
        auto* list = new TvbkCompressorPolynomialList;
        for (int j = 0; j < counts[m]; ++j, ++seed) {
            const bool user = seed % 3 == 2;
            std::string manufacturer = names[m];
            if (m == 1 && j == 1)
                manufacturer = "Delta";
            list->Add(MakeComp(manufacturer, std::string(names[m]).substr(0, 2) + " " + std::to_string(100 + seed),
                               seed % 2 ? "R134a" : "R404A", user, seed));
        }
        Db.AddObject(names[m], list);
    }
}

// Everything a record stores, as the bytes of its section.
std::string RecordBytes(const TPoly& P)
{
    TvbkBinaryIniFile ini(false);
    P.Save(ini, "S");
    std::ostringstream out;
    ini.SaveToStream(out);
    return out.str();
}

std::string DatabaseBytes(TvbkManufacturerList& Db)
{
    std::ostringstream out;
    Db.SaveToStream(out, csSaveAll);
    return out.str();
}

// The records of Db in order, with the entry each sits in.
std::vector<std::pair<std::string, const TPoly*>> Records(const TvbkManufacturerList& Db)
{
    std::vector<std::pair<std::string, const TPoly*>> r;
    for (int i = 0; i < Db.Count(); ++i)
        for (int j = 0; j < Db.GetCompressors(i)->Count(); ++j)
            r.emplace_back(Db[i], Db.GetCompressors(i)->GetItem(j));
    return r;
}

void ExpectSameRecord(const TPoly& Expected, const TPoly& Actual)
{
    TPoly copy;
    copy.Assign(Actual);
    EXPECT_TRUE(copy.ExactlySameCompressor(Expected)) << Expected.IDName();
    EXPECT_EQ(RecordBytes(Actual), RecordBytes(Expected)) << Expected.IDName();
}

struct TProgressEvent {
    char Kind;  // 'I' init, 'S' step
    const void* Sender;
    int Count;
    bool operator==(const TProgressEvent&) const = default;
};

}  // namespace

TEST_F(CompressorDatabaseTest, EverySaveModeLoadsBackRecordByRecord)
{
    TempDir dir;
    TvbkManufacturerList db;
    FillDatabase(db);
    const auto all = Records(db);
    ASSERT_EQ(all.size(), 10u);

    struct TCase {
        TVardelSaveMode Mode;
        std::vector<std::string> Entries;
    };
    const TCase cases[] = {
        {csSaveAll, {"Alpha", "Beta", "Gamma"}},
        {csSaveMaster, {"Alpha", "Beta", "Gamma"}},
        {csSaveUser, {"Alpha", "Delta", "Gamma"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        const std::string file = (dir / ("db" + std::to_string(c.Mode) + ".vrd")).string();
        ASSERT_TRUE(db.SaveToFile(file, c.Mode));
        TvbkManufacturerList loaded;
        ASSERT_TRUE(loaded.LoadFromFile(file));
        std::vector<std::string> entries;
        for (int i = 0; i < loaded.Count(); ++i)
            entries.push_back(loaded[i]);
        EXPECT_EQ(entries, c.Entries);

        std::vector<std::pair<std::string, const TPoly*>> expected;
        for (const auto& [entry, p] : all) {
            if (c.Mode == csSaveAll)
                expected.emplace_back(entry, p);
            else if (p->UserComp() == (c.Mode == csSaveUser))
                expected.emplace_back(p->Manufacturer(), p);  // filed under its own name
        }
        const auto got = Records(loaded);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].first, expected[k].first);
            ExpectSameRecord(*expected[k].second, *got[k].second);
        }
        EXPECT_EQ(loaded.RefrigList().Lines(), (std::vector<std::string>{"R134a", "R404A"}));
    }

    // The stream form holds the same as the file.
    std::istringstream in(DatabaseBytes(db));
    TvbkManufacturerList fromStream;
    ASSERT_TRUE(fromStream.LoadFromStream(in));
    EXPECT_EQ(DatabaseBytes(fromStream), DatabaseBytes(db));
}

TEST_F(CompressorDatabaseTest, LoadAndSaveReportTheirProgress)
{
    TempDir dir;
    const std::string file = (dir / "Compressors.ini").string();
    TvbkManufacturerList db;
    FillDatabase(db);

    std::vector<std::string> saveEvents;
    const void* saveSender = nullptr;
    ASSERT_TRUE(db.SaveToFile(
        file, csSaveAll,
        [&](const void* s, std::int32_t n) {
            saveSender = s;
            saveEvents.push_back("init " + std::to_string(n));
        },
        [&](const void*, std::int32_t n, const std::string& c) {
            saveEvents.push_back("detail init " + std::to_string(n) + " " + c);
        },
        [&](const void*, std::int32_t n) { saveEvents.push_back("step " + std::to_string(n)); },
        [&](const void*, std::int32_t n, const std::string& c) {
            saveEvents.push_back("detail " + std::to_string(n) + " " + c);
        }));
    EXPECT_EQ(saveSender, &db);
    ASSERT_EQ(saveEvents.size(), 1u + 3u * 2u + 10u);
    EXPECT_EQ(saveEvents[0], "init 3");
    EXPECT_EQ(saveEvents[1], "detail init 4 Alpha");
    EXPECT_EQ(saveEvents[2], "detail 0 Alpha Al 100, R404A, 50Hz");
    EXPECT_EQ(saveEvents[6], "step 0");
    EXPECT_EQ(saveEvents.back(), "step 2");

    TvbkManufacturerList loaded;
    std::vector<TProgressEvent> events;
    ASSERT_TRUE(loaded.LoadFromFile(
        file, [&](const void* s, std::int32_t n) { events.push_back({'I', s, n}); },
        [&](const void* s, std::int32_t n) { events.push_back({'S', s, n}); }));
    // The container: 1 + 3 + 10 sections; then the records.
    ASSERT_EQ(events.size(), 1u + 14u + 1u + 10u);
    const void* container = events[0].Sender;
    EXPECT_NE(container, &loaded);
    EXPECT_EQ(events[0], (TProgressEvent{'I', container, 14}));
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(events[static_cast<std::size_t>(k)], (TProgressEvent{'S', container, k}));
    EXPECT_EQ(events[15], (TProgressEvent{'I', &loaded, 10}));
    const int manufacturerOf[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(events[16 + static_cast<std::size_t>(k)], (TProgressEvent{'S', &loaded, manufacturerOf[k]}));
}

TEST_F(CompressorDatabaseTest, EmptyManufacturerIsKeptOnlyBySaveAll)
{
    TempDir dir;
    TvbkManufacturerList db;
    db.AddObject("Empty", new TvbkCompressorPolynomialList);
    FillDatabase(db);
    const std::string all = (dir / "all.vrd").string();
    ASSERT_TRUE(db.SaveToFile(all, csSaveAll));
    TvbkManufacturerList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(all));
    ASSERT_EQ(loaded.Count(), 4);
    EXPECT_EQ(loaded[0], "Empty");
    EXPECT_EQ(loaded.GetCompressors(0)->Count(), 0);

    for (TVardelSaveMode mode : {csSaveMaster, csSaveUser}) {
        const std::string file = (dir / ("m" + std::to_string(mode) + ".vrd")).string();
        ASSERT_TRUE(loaded.SaveToFile(file, mode));
        TvbkManufacturerList again;
        ASSERT_TRUE(again.LoadFromFile(file));
        EXPECT_EQ(again.IndexOf("Empty"), -1);
        EXPECT_EQ(again.Count(), 3);
    }
}

TEST_F(CompressorDatabaseTest, CsvInCapitalsIsADatabaseFile)
{
    TempDir dir;
    TvbkManufacturerList db;
    FillDatabase(db);
    const std::string file = (dir / "export.CSV").string();
    ASSERT_TRUE(db.SaveToFile(file, csSaveAll));
    TvbkManufacturerList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(DatabaseBytes(loaded), DatabaseBytes(db));
}

TEST_F(CompressorDatabaseTest, DamagedFileLoadsFalseAndLeavesTheListUnchanged)
{
    TempDir dir;
    TvbkManufacturerList source;
    FillDatabase(source);
    const std::string good = DatabaseBytes(source);

    // Files that the container reads but whose counts cannot be right.
    auto withKey = [&](const std::string& Section, const std::string& Key, std::int32_t Value) {
        TvbkBinaryIniFile ini(false);
        std::istringstream in(good);
        EXPECT_TRUE(ini.LoadFromStream(in));
        ini.WriteInteger(Section, Key, Value);
        std::ostringstream out;
        ini.SaveToStream(out);
        return out.str();
    };
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""},
        {"not a container", std::string("\x05\x00\x00\x00garbage", 11)},
        {"NumManufac negative", withKey("Manufacturers", "NumManufac", -1)},
        {"NumManufac huge", withKey("Manufacturers", "NumManufac", 2000000000)},
        {"NCompressor negative", withKey("Man_1", "NCompressor", -3)},
        {"NCompressor huge", withKey("Man_1", "NCompressor", 0x7fffffff)},
        {"CapacitySteps negative", withKey("Man_2_1", "CapacitySteps", -1)},
        {"CapacitySteps huge", withKey("Man_2_1", "CapacitySteps", 100000000)},
    };
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{3}})
        files.emplace_back("truncated to " + std::to_string(cut), good.substr(0, cut));

    TvbkManufacturerList db;
    FillDatabase(db);
    db.SetAllToMaster();
    const std::string before = DatabaseBytes(db);
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const auto file = dir / "damaged.vrd";
        testsupport::WriteText(file, bytes);
        EXPECT_FALSE(db.LoadFromFile(file.string()));
        EXPECT_FALSE(db.AddFromFile(file.string(), {}, {}, true));
        std::istringstream in(bytes);
        EXPECT_FALSE(db.LoadFromStream(in));
        std::istringstream in2(bytes);
        EXPECT_FALSE(db.AddFromStream(in2));
        EXPECT_EQ(DatabaseBytes(db), before);
    }
    EXPECT_FALSE(db.LoadFromFile((dir / "missing.vrd").string()));
    EXPECT_FALSE(db.LoadFromFile(dir.path().string()));  // a folder
    EXPECT_EQ(DatabaseBytes(db), before);
    EXPECT_EQ(db.RefrigList().Count(), 0);  // nothing was read into it

    // A record section that holds its capacity keys loads its steps.
    TvbkManufacturerList ok;
    std::istringstream in(withKey("Man_2_0", "CapacitySteps", 3));
    EXPECT_TRUE(ok.LoadFromStream(in));
    EXPECT_EQ(ok.GetCompressors(2)->GetItem(0)->CapacitySteps(), 3);
}

TEST_F(CompressorDatabaseTest, FailedSaveKeepsThePreviousFile)
{
    TempDir dir;
    const auto file = dir / "UserComps.ini";
    TvbkManufacturerList db;
    FillDatabase(db);
    ASSERT_TRUE(db.SaveToFile(file.string(), csSaveAll));
    const std::string previous = testsupport::ReadText(file);

    db.GetCompressors(0)->First()->SetName("Renamed");
    int steps = 0;
    EXPECT_FALSE(db.SaveToFile(file.string(), csSaveAll, {}, {}, [&](const void*, std::int32_t) {
        if (++steps == 2)
            throw Exception("cancelled");
    }));
    EXPECT_EQ(testsupport::ReadText(file), previous);

    EXPECT_FALSE(db.SaveToFile((dir / "no such folder" / "x.vrd").string(), csSaveAll));
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));

    // Saving into the place of a folder fails too and leaves the folder.
    std::filesystem::create_directory(dir / "folder.vrd");
    std::filesystem::create_directory(dir / "folder.vrd" / "inside");
    EXPECT_FALSE(db.SaveToFile((dir / "folder.vrd").string(), csSaveAll));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.vrd" / "inside"));
}

TEST_F(CompressorDatabaseTest, AddingSkipsSameRecordsAndKeepsMasterUserTwins)
{
    TempDir dir;
    TvbkManufacturerList master;
    FillDatabase(master);
    master.SetAllToMaster();
    const std::string masterFile = (dir / "Compressors.ini").string();
    ASSERT_TRUE(master.SaveToFile(masterFile, csSaveAll));

    // The user file: a copy of "Al 101" as a user record, one new record and
    // a section "Alpha" that occurs twice.
    TvbkManufacturerList user;
    auto* a1 = new TvbkCompressorPolynomialList;
    auto twin = MakeComp("Alpha", "Al 101", "R134a", true, 1);
    twin->SetReference("user copy");
    a1->Add(std::move(twin));
    user.AddObject("Alpha", a1);
    auto* a2 = new TvbkCompressorPolynomialList;
    a2->Add(MakeComp("Alpha", "Al 900", "R404A", true, 12));
    user.AddObject("ALPHA", a2);
    const std::string userFile = (dir / "UserComps.ini").string();
    ASSERT_TRUE(user.SaveToFile(userFile, csSaveAll));

    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(masterFile));
    ASSERT_TRUE(db.AddFromFile(userFile, {}, {}, true));
    ASSERT_EQ(db.Count(), 3);  // the two "Alpha" sections went into the one entry
    TvbkCompressorPolynomialList& alpha = *db.GetCompressors(0);
    ASSERT_EQ(alpha.Count(), 6);
    EXPECT_EQ(db.FindCompPolyID("alpha", "Al 101, R134a, 50Hz", false)->Reference(), "user copy");
    EXPECT_EQ(alpha.GetItem(1)->Reference(), "Catalogue 1");  // the master record stays
    EXPECT_EQ(alpha.Last()->Name(), "Al 900");

    // Adding both files again adds nothing: each record has its twin.
    const std::string before = DatabaseBytes(db);
    ASSERT_TRUE(db.AddFromFile(userFile, {}, {}, true));
    ASSERT_TRUE(db.AddFromFile(masterFile, {}, {}, true));
    EXPECT_EQ(DatabaseBytes(db), before);

    // Without the check every record is added again.
    ASSERT_TRUE(db.AddFromFile(masterFile, {}, {}, false));
    EXPECT_EQ(alpha.Count(), 10);

    // Loading the user file alone keeps its two "Alpha" sections apart.
    TvbkManufacturerList separate;
    ASSERT_TRUE(separate.LoadFromFile(userFile));
    EXPECT_EQ(separate.Count(), 2);
}

TEST_F(CompressorDatabaseTest, IdentityLookupSurvivesStaleCacheEntries)
{
    TvbkCompressorPolynomialList list;
    for (int i = 0; i < 5; ++i)
        list.Add(MakeComp("M", "CS 10" + std::to_string(i) + " Y", "R134a", false, i));
    const std::string id3 = list.GetItem(3)->IDName_trimmed();
    EXPECT_EQ(id3, "CS103Y,R134a,50Hz");
    EXPECT_EQ(list.IndexOfNameID(id3, false), 3);
    EXPECT_EQ(list.IndexOfNameID("cs103y,r134A,50HZ", false), 3);
    EXPECT_EQ(list.IndexOfNameID("CS 103 Y,R134a,50Hz", false), -1);  // the key has no blanks

    // Every entry behind the front insert is stale now.
    list.Insert(0, MakeComp("M", "XX 1", "R134a", false, 9));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.IndexOfNameID(list.GetItem(i)->IDName_trimmed(), false), i);

    // Plain deletion keeps the entry of the deleted record; the lookup
    // rejects it.
    const std::string id0 = list.GetItem(1)->IDName_trimmed();
    list.Delete(1);
    EXPECT_EQ(list.IndexOfNameID(id0, false), -1);
    EXPECT_EQ(list.IndexOfNameID(id3, false), 3);
    list.Exchange(0, 3);
    EXPECT_EQ(list.IndexOfNameID(id3, false), 0);

    // Aliases count only when asked for.
    EXPECT_EQ(list.IndexOfNameID("CS103Y-old,R134a,50Hz", false), -1);
    EXPECT_EQ(list.IndexOfNameID("CS103Y-old,R134a,50Hz", true), 0);

    // Update re-keys the record; SetItem, Extract and Remove keep the cache.
    TPoly renamed;
    renamed.SetName("CS 103 Z");
    renamed.SetCategory("New");
    renamed.SetDiscontinued(true);
    list.Update(0, renamed);
    EXPECT_EQ(list.IndexOfNameID("CS103Z,R134a,50Hz", false), 0);
    EXPECT_EQ(list.IndexOfNameID(id3, false), -1);
    EXPECT_EQ(list.GetItem(0)->StoredCategory(), "New");
    EXPECT_EQ(list.GetItem(0)->NameAliases().Count(), 0);
    list.SetItem(2, MakeComp("M", "New 2", "R404A", false, 2));
    EXPECT_EQ(list.IndexOfNameID("New2,R404A,50Hz", false), 2);
    TvbkCompressorPolynomial* last = list.Last();
    auto extracted = list.Extract(last);
    EXPECT_EQ(extracted.get(), last);
    EXPECT_EQ(list.Extract(last), nullptr);
    EXPECT_EQ(list.Remove(list.First()), 0);
    EXPECT_EQ(list.Remove(extracted.get()), -1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOfName("new 2"), 1);
    EXPECT_THROW(list.GetItem(3), EArgumentOutOfRangeException);
    TvbkCompressorPolynomialList empty;
    EXPECT_THROW(empty.First(), EArgumentOutOfRangeException);
}

TEST_F(CompressorDatabaseTest, UpdateCopiesTheStoredCategory)
{
    TvbkCompressorPolynomialList list;
    list.Add(MakeComp("M", "A 1", "R134a", false, 0));
    TPoly discontinued;
    discontinued.SetName("A 1");
    discontinued.SetCategory("CSH");
    discontinued.SetDiscontinued(true);
    discontinued.NameAliases().Add("A 0");
    ASSERT_EQ(discontinued.Category(), "Former types");
    list.Update(0, discontinued);
    const TPoly& p = *list.First();
    EXPECT_EQ(p.StoredCategory(), "CSH");
    EXPECT_TRUE(p.Discontinued());
    EXPECT_EQ(p.NameAliases().Lines(), (std::vector<std::string>{"A 0"}));
    EXPECT_DOUBLE_EQ(p.V_disp_cat(), 0.001);  // performance data stay
    EXPECT_TRUE(p.QeElement().Defined(1));
}

TEST_F(CompressorDatabaseTest, FindDeleteAndOwnership)
{
    TvbkManufacturerList db;
    FillDatabase(db);
    int listIdx = 7, compIdx = 7;
    TPoly* p = db.FindCompPolyID("GAMMA", "Ga 108, R404A, 50Hz", false, listIdx, compIdx);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(listIdx, 2);
    EXPECT_EQ(compIdx, 1);
    EXPECT_EQ(db.FindCompPolyID("Gamma", "Ga 108-old, R404A, 50Hz", true), p);
    EXPECT_EQ(db.FindCompPolyID("Gamma", "Ga 108-old, R404A, 50Hz", false), nullptr);
    compIdx = 7;
    EXPECT_EQ(db.FindCompPolyID("Omega", "Ga 108, R404A, 50Hz", true, listIdx, compIdx), nullptr);
    EXPECT_EQ(listIdx, -1);
    EXPECT_EQ(compIdx, 7);

    EXPECT_TRUE(db.MasterAmong(0));
    EXPECT_FALSE(db.DeleteCompressor("Omega", "x"));
    EXPECT_FALSE(db.DeleteCompressor("Gamma", "Ga 108-old, R404A, 50Hz"));
    for (const char* id : {"Ga 107, R134a", "Ga 108, R404A, 50Hz", "Ga 109, R134a, 50Hz"})
        EXPECT_TRUE(db.DeleteCompressor("Gamma", id)) << id;
    EXPECT_EQ(db.IndexOf("Gamma"), -1);

    // A list that borrows the compressor lists of another one.
    {
        TvbkManufacturerList borrowed;
        borrowed.SetOwnsCompressors(false);
        borrowed.AddObject(db[0], db.GetCompressors(0));
        EXPECT_FALSE(borrowed.DeleteCompressor(db[0], db.GetCompressors(0)->First()->IDName()));
        auto gen = std::make_unique<TPoly>();
        gen->SetManufacturer(AutoGeneratedManufacturer);
        borrowed.AddCompressor(std::move(gen));  // its own new list, freed with it
        EXPECT_EQ(borrowed.Count(), 2);
    }
    EXPECT_EQ(db.GetCompressors(0)->Count(), 4);

    auto gen = std::make_unique<TPoly>();
    gen->SetManufacturer("BETA");
    db.AddCompressor(std::move(gen));
    EXPECT_EQ(db.GetCompressors(1)->Count(), 4);
    EXPECT_EQ(db.RefrigList().Count(), 0);
    db.Delete(1);
    EXPECT_EQ(db.Count(), 1);
    EXPECT_THROW(db.GetCompressors(1), EArgumentOutOfRangeException);
}
