/*
 * Checks that a compressor database survives being saved, loaded, merged, imported and looked up,
 * and that a failed operation leaves both the list in memory and the files on disk as they were.
 * Records are built from a seed number, so a test can work out what a record must hold, and the
 * same ten-record database is the starting point of many tests. Whole databases are compared as
 * the bytes of a full save, taken before and after an operation. The first half works with the
 * binary container and the list classes, the second half with delimited text: manufacturer data
 * rows and metadata lines. Files are written to temporary folders, or to a small full disk for the
 * last test.
 */
#include "ScopedFullDisk.h"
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
    // Runs before each test body, so the standard dim values are in place before the first record
    // is built.
    void SetUp() override { InitStandardDimValues(); }
};

// A record with something in every group of fields, so that a round trip
// that drops or mixes up a field shows.
TPolyPtr MakeComp(const std::string& Manufacturer, const std::string& Name, const std::string& RNumber,
                  bool User, int Seed)
{
    // Flags and sizes follow from remainders of Seed, and later tests rely on that. Seed 5, for
    // example, gives "Series2" (5 % 3 = 2), discontinued (5 % 4 = 1), not certified and scroll (5
    // is odd), and 3 capacity steps. Changing a formula here changes expected texts further down.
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
    // One to three steps, spread evenly up to 100: seed 1 gives two steps of 50, seed 2 gives
    // three steps of about 33.3.
    const int steps = 1 + Seed % 3;
    p->DefineCapacitySteps(steps, 100.0 / steps, 100.0);
    for (int s = 1; s <= steps; ++s) {
        TCoeffArray c{};
        // The value tells where it belongs: seed 2, step 3, k 4 gives 200 + 30 + 4 + 0.25 =
        // 234.25. A coefficient stored under the wrong step or index therefore differs. The
        // quarter is exact in binary, so it adds no rounding error.
        for (int k = 0; k < 10; ++k)
            c[static_cast<std::size_t>(k)] = Seed * 100.0 + s * 10.0 + k + 0.25;
        p->QeElement().DefineCoeff(s, c);
        // Makes the two coefficient sets differ in their first value, so that a load which swaps
        // them is noticed.
        c[0] += 1.0;
        p->WElement().DefineCoeff(s, c);
    }
    p->Envelope().AddPoint(-40.0, 20.0);
    p->Envelope().AddPoint(-40.0, 45.0);
    p->Envelope().AddPoint(5.0, 55.0);
    p->Envelope().AddPoint(10.0 + Seed, 30.0);
    p->SetVoltage(Seed % 2 ? 230.0 : 400.0);
    // Within FillDatabase this hits one record, "Ga 107", whose identity then has no frequency
    // part. The test that deletes by identity counts on it.
    p->SetIgnoreFrequency(Seed == 7);
    return p;
}

// 3 manufacturers, 10 compressors, master and user records mixed; one user
// record of "Beta" carries the manufacturer name "Delta".
void FillDatabase(TvbkManufacturerList& Db)
{
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    const int counts[] = {4, 3, 3};
    // The seed runs on across the manufacturers: Alpha gets 0 to 3, Beta 4 to 6, Gamma 7 to 9.
    // Seeds 2, 5 and 8 become user records, so each manufacturer has exactly one.
    int seed = 0;
    for (int m = 0; m < 3; ++m) {
        auto* list = new TvbkCompressorPolynomialList;
        for (int j = 0; j < counts[m]; ++j, ++seed) {
            const bool user = seed % 3 == 2;
            std::string manufacturer = names[m];
            // This is seed 5, a user record. It sits in the entry "Beta" but is named "Delta",
            // which lets a test tell apart saving by entry and saving by the record's own
            // manufacturer name.
            if (m == 1 && j == 1)
                manufacturer = "Delta";
            // Names are the first two letters and 100 plus the seed, such as "Al 100" or "Ga 108".
            // Even seeds use R404A, odd ones R134a.
            list->Add(MakeComp(manufacturer, std::string(names[m]).substr(0, 2) + " " + std::to_string(100 + seed),
                               seed % 2 ? "R134a" : "R404A", user, seed));
        }
        // The raw pointer is handed over here and not deleted by the caller.
        Db.AddObject(names[m], list);
    }
}

// Everything a record stores, as the bytes of its section.
std::string RecordBytes(const TPoly& P)
{
    // The section name is fixed, so the bytes depend on the record and not on where it sat in its
    // database.
    TvbkBinaryIniFile ini(false);
    P.Save(ini, "S");
    std::ostringstream out;
    ini.SaveToStream(out);
    return out.str();
}

// Serves as a fingerprint of a list: equal strings before and after an operation mean that no
// stored field, no record and no order changed. It uses csSaveAll so that master and user records
// both count and empty entries are kept.
std::string DatabaseBytes(TvbkManufacturerList& Db)
{
    std::ostringstream out;
    Db.SaveToStream(out, csSaveAll);
    return out.str();
}

// The records of Db in order, with the entry each sits in.
std::vector<std::pair<std::string, const TPoly*>> Records(const TvbkManufacturerList& Db)
{
    // The pointers are borrowed from Db, so the result may be used just as long as Db lives and
    // its records are not deleted or replaced.
    std::vector<std::pair<std::string, const TPoly*>> r;
    for (int i = 0; i < Db.Count(); ++i)
        for (int j = 0; j < Db.GetCompressors(i)->Count(); ++j)
            r.emplace_back(Db[i], Db.GetCompressors(i)->GetItem(j));
    return r;
}

// Compares in two ways. The class's own comparison runs on a copy made with Assign, which brings
// Assign into the check as well; the saved bytes are then taken from the loaded record itself. On
// failure the identity of the expected record is printed.
void ExpectSameRecord(const TPoly& Expected, const TPoly& Actual)
{
    TPoly copy;
    copy.Assign(Actual);
    EXPECT_TRUE(copy.ExactlySameCompressor(Expected)) << Expected.IDName();
    EXPECT_EQ(RecordBytes(Actual), RecordBytes(Expected)) << Expected.IDName();
}

// One progress call, kept so that a whole sequence can be compared. The defaulted equality
// includes the sender's address, so a call made on behalf of the wrong object counts as a
// difference.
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
    // Holds pointers into db, which is why db must stay unchanged until the loop over the modes is
    // done.
    const auto all = Records(db);
    ASSERT_EQ(all.size(), 10u);

    struct TCase {
        TVardelSaveMode Mode;
        std::vector<std::string> Entries;
    };
    // Saving everything keeps the entries as they are. The other two modes file records under
    // their own manufacturer name: the user record in "Beta" moves to "Delta", and as it is Beta's
    // one user record, "Beta" is missing from the user file.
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

        // Builds the expected result from the source records, in their order. For csSaveMaster the
        // right side of the comparison is false and picks the 7 master records; for csSaveUser it
        // is true and picks the 3 user records.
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
        // The first record of the database uses R404A, yet R134a is expected in front, so the
        // refrigerants are not listed in the order in which they are read. Both occur in each of
        // the three files.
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

    // The four callbacks write into one list, so their order relative to each other is checked and
    // not just their number.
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
    // One init for the save, then for each of the 3 manufacturers a detail init and a closing
    // step, and one detail for each of the 10 records: 17 calls.
    ASSERT_EQ(saveEvents.size(), 1u + 3u * 2u + 10u);
    EXPECT_EQ(saveEvents[0], "init 3");
    EXPECT_EQ(saveEvents[1], "detail init 4 Alpha");
    EXPECT_EQ(saveEvents[2], "detail 0 Alpha Al 100, R404A, 50Hz");
    // Alpha's four records take places 2 to 5, so its closing step stands at 6. Steps carry the
    // manufacturer's index counted from 0, hence "step 2" as the last call.
    EXPECT_EQ(saveEvents[6], "step 0");
    EXPECT_EQ(saveEvents.back(), "step 2");

    TvbkManufacturerList loaded;
    std::vector<TProgressEvent> events;
    ASSERT_TRUE(loaded.LoadFromFile(
        file, [&](const void* s, std::int32_t n) { events.push_back({'I', s, n}); },
        [&](const void* s, std::int32_t n) { events.push_back({'S', s, n}); }));
    // The container: 1 + 3 + 10 sections; then the records.
    ASSERT_EQ(events.size(), 1u + 14u + 1u + 10u);
    // Loading reports in two passes with different senders. The first pass comes from the
    // container object that reads the sections, whose address the test can't know beforehand, so
    // it is taken from the first event.
    const void* container = events[0].Sender;
    EXPECT_NE(container, &loaded);
    EXPECT_EQ(events[0], (TProgressEvent{'I', container, 14}));
    // The container counts its steps from 1 to 14, unlike the record pass below, which passes an
    // index that starts at 0.
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(events[static_cast<std::size_t>(k)], (TProgressEvent{'S', container, k}));
    EXPECT_EQ(events[15], (TProgressEvent{'I', &loaded, 10}));
    // In the record pass the step value is the index of the manufacturer, not of the record, so it
    // repeats: four times 0, three times 1, three times 2.
    const int manufacturerOf[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(events[16 + static_cast<std::size_t>(k)], (TProgressEvent{'S', &loaded, manufacturerOf[k]}));
}

TEST_F(CompressorDatabaseTest, EmptyManufacturerIsKeptOnlyBySaveAll)
{
    TempDir dir;
    TvbkManufacturerList db;
    // An entry without records can be found again just by its place in the manufacturer list, as
    // there is no record to carry its name.
    db.AddObject("Empty", new TvbkCompressorPolynomialList);
    FillDatabase(db);
    const std::string all = (dir / "all.vrd").string();
    ASSERT_TRUE(db.SaveToFile(all, csSaveAll));
    TvbkManufacturerList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(all));
    ASSERT_EQ(loaded.Count(), 4);
    EXPECT_EQ(loaded[0], "Empty");
    EXPECT_EQ(loaded.GetCompressors(0)->Count(), 0);

    // Both modes build their entries from the records they select, so nothing brings "Empty" back.
    // Three entries remain either way: Alpha, Beta, Gamma for master and Alpha, Delta, Gamma for
    // user.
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
    // The test for the import extension is case-sensitive: LoadFromFile treats ".csv" as a
    // manufacturer text file, while ".CSV" is read as a binary database. If case were ignored
    // here, the load would try to read the container as text rows.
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
    // The text with zero bytes needs its explicit length of 11 (4 bytes and the 7 letters),
    // because a string built from the plain literal would end at the first zero. Section names
    // count from 0: "Man_1" is Beta and "Man_2_1" is Gamma's second record.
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
    // Cuts off just the last byte, then half of the file, then everything but 3 bytes, so that
    // both a nearly complete file and a mere stub are tried.
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{3}})
        files.emplace_back("truncated to " + std::to_string(cut), good.substr(0, cut));

    TvbkManufacturerList db;
    FillDatabase(db);
    // Makes db differ from the database inside the damaged files, which still has user records. A
    // load that replaced the list before noticing the damage would then change the bytes.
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
        // Needs a stream of its own, since the load before has already read from the first one.
        std::istringstream in2(bytes);
        EXPECT_FALSE(db.AddFromStream(in2));
        EXPECT_EQ(DatabaseBytes(db), before);
    }
    EXPECT_FALSE(db.LoadFromFile((dir / "missing.vrd").string()));
    EXPECT_FALSE(db.LoadFromFile(dir.path().string()));  // a folder
    EXPECT_EQ(DatabaseBytes(db), before);
    // The list was filled with AddObject, which does not collect refrigerants, so a count above 0
    // could come just from one of the failed loads.
    EXPECT_EQ(db.RefrigList().Count(), 0);  // nothing was read into it

    // A record section that holds its capacity keys loads its steps.
    TvbkManufacturerList ok;
    // Section "Man_2_0" is seed 7, which was built with 2 steps. A count of 3 is accepted, so the
    // refusals above concern impossible counts and not every count that differs from the stored
    // data.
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

    // Without a change, a save that did go through would write the same bytes as before, and the
    // comparison below could not tell it from a failed one.
    db.GetCompressors(0)->First()->SetName("Renamed");
    int steps = 0;
    EXPECT_FALSE(db.SaveToFile(file.string(), csSaveAll, {}, {}, [&](const void*, std::int32_t) {
        // Throws at the second manufacturer, when part of the database has already been handled.
        // SaveToFile must turn the exception into false and must not touch the file that is
        // already there.
        if (++steps == 2)
            throw Exception("cancelled");
    }));
    EXPECT_EQ(testsupport::ReadText(file), previous);

    EXPECT_FALSE(db.SaveToFile((dir / "no such folder" / "x.vrd").string(), csSaveAll));
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));

    // Saving into the place of a folder fails too and leaves the folder.
    std::filesystem::create_directory(dir / "folder.vrd");
    // The inner folder makes the outer one non-empty. An empty folder could be removed by an
    // ordinary file removal and then replaced by the new file.
    std::filesystem::create_directory(dir / "folder.vrd" / "inside");
    EXPECT_FALSE(db.SaveToFile((dir / "folder.vrd").string(), csSaveAll));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.vrd" / "inside"));
}

TEST_F(CompressorDatabaseTest, AddingSkipsSameRecordsAndKeepsMasterUserTwins)
{
    TempDir dir;
    TvbkManufacturerList master;
    FillDatabase(master);
    // From here on the user flag tells where a record came from: records of the first file are
    // master, those of the second file are user records.
    master.SetAllToMaster();
    const std::string masterFile = (dir / "Compressors.ini").string();
    ASSERT_TRUE(master.SaveToFile(masterFile, csSaveAll));

    // The user file: a copy of "Al 101" as a user record, one new record and
    // a section "Alpha" that occurs twice.
    TvbkManufacturerList user;
    auto* a1 = new TvbkCompressorPolynomialList;
    // Seed 1 is also the seed of the master's "Al 101", so the two share their identity. They
    // differ in the user flag and in the reference text set below, by which the test recognises
    // the copy.
    auto twin = MakeComp("Alpha", "Al 101", "R134a", true, 1);
    twin->SetReference("user copy");
    a1->Add(std::move(twin));
    user.AddObject("Alpha", a1);
    auto* a2 = new TvbkCompressorPolynomialList;
    a2->Add(MakeComp("Alpha", "Al 900", "R404A", true, 12));
    // Written in capitals on purpose: adding must find the existing entry "Alpha" without regard
    // to case.
    user.AddObject("ALPHA", a2);
    const std::string userFile = (dir / "UserComps.ini").string();
    ASSERT_TRUE(user.SaveToFile(userFile, csSaveAll));

    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(masterFile));
    ASSERT_TRUE(db.AddFromFile(userFile, {}, {}, true));
    ASSERT_EQ(db.Count(), 3);  // the two "Alpha" sections went into the one entry
    TvbkCompressorPolynomialList& alpha = *db.GetCompressors(0);
    // Four master records, the user copy of "Al 101" and the new "Al 900". The copy is kept
    // because a master record and a user record with the same identity do not count as the same.
    ASSERT_EQ(alpha.Count(), 6);
    // Both twins match this identity. The lookup returns the user copy, although the master record
    // stands earlier in the list.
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
    // Six records and the four of the master file's Alpha again. The reference is still valid
    // because adding puts records into the existing list and does not create a new one.
    EXPECT_EQ(alpha.Count(), 10);

    // Loading the user file alone keeps its two "Alpha" sections apart.
    TvbkManufacturerList separate;
    ASSERT_TRUE(separate.LoadFromFile(userFile));
    // LoadFromFile takes the sections as they stand, even when two names differ just in case;
    // merging them is done by the AddFrom functions.
    EXPECT_EQ(separate.Count(), 2);
}

TEST_F(CompressorDatabaseTest, IdentityLookupSurvivesStaleCacheEntries)
{
    TvbkCompressorPolynomialList list;
    for (int i = 0; i < 5; ++i)
        list.Add(MakeComp("M", "CS 10" + std::to_string(i) + " Y", "R134a", false, i));
    // The trimmed identity drops the blanks of both the name and the separators: "CS 103 Y" with
    // R134a at 50 Hz becomes "CS103Y,R134a,50Hz". The lookup ignores case but does not trim what
    // it is given.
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
    // Removes "CS 100 Y", which the insert had moved to index 1. The record with id3 drops from 4
    // back to 3, and after the exchange it stands at 0.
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
    // Asks for the stored series because Category() gives "Former types" for a discontinued
    // record.
    EXPECT_EQ(list.GetItem(0)->StoredCategory(), "New");
    EXPECT_EQ(list.GetItem(0)->NameAliases().Count(), 0);
    list.SetItem(2, MakeComp("M", "New 2", "R404A", false, 2));
    EXPECT_EQ(list.IndexOfNameID("New2,R404A,50Hz", false), 2);
    TvbkCompressorPolynomial* last = list.Last();
    // Extract passes ownership to the caller, so the record lives on in the returned pointer and
    // can be used for the Remove check below. Extracting it a second time gives null, and removing
    // it gives -1.
    auto extracted = list.Extract(last);
    EXPECT_EQ(extracted.get(), last);
    EXPECT_EQ(list.Extract(last), nullptr);
    EXPECT_EQ(list.Remove(list.First()), 0);
    EXPECT_EQ(list.Remove(extracted.get()), -1);
    // Five records, less the extracted last one and the removed first one. That also moves "New 2"
    // from index 2 to 1.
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
    // Makes sure the test can detect the mistake it is about: copying the shown series would store
    // "Former types" and lose "CSH".
    ASSERT_EQ(discontinued.Category(), "Former types");
    list.Update(0, discontinued);
    const TPoly& p = *list.First();
    EXPECT_EQ(p.StoredCategory(), "CSH");
    EXPECT_TRUE(p.Discontinued());
    EXPECT_EQ(p.NameAliases().Lines(), (std::vector<std::string>{"A 0"}));
    // Seed 0 gives 0.001 * (0 + 1). The source record never set a displacement, so the value must
    // come from the record being updated.
    EXPECT_DOUBLE_EQ(p.V_disp_cat(), 0.001);  // performance data stay
    EXPECT_TRUE(p.QeElement().Defined(1));
}

TEST_F(CompressorDatabaseTest, FindDeleteAndOwnership)
{
    TvbkManufacturerList db;
    FillDatabase(db);
    // The start value 7 is no index that the lookup could return here, so an output that was not
    // written can be recognised.
    int listIdx = 7, compIdx = 7;
    TPoly* p = db.FindCompPolyID("GAMMA", "Ga 108, R404A, 50Hz", false, listIdx, compIdx);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(listIdx, 2);
    EXPECT_EQ(compIdx, 1);
    EXPECT_EQ(db.FindCompPolyID("Gamma", "Ga 108-old, R404A, 50Hz", true), p);
    EXPECT_EQ(db.FindCompPolyID("Gamma", "Ga 108-old, R404A, 50Hz", false), nullptr);
    compIdx = 7;
    // With an unknown manufacturer the list index becomes -1, while the compressor index is left
    // as it was. A caller must look at the result or at the list index first.
    EXPECT_EQ(db.FindCompPolyID("Omega", "Ga 108, R404A, 50Hz", true, listIdx, compIdx), nullptr);
    EXPECT_EQ(listIdx, -1);
    EXPECT_EQ(compIdx, 7);

    EXPECT_TRUE(db.MasterAmong(0));
    EXPECT_FALSE(db.DeleteCompressor("Omega", "x"));
    // Deleting goes by the real identity; the alias that the lookup above accepts on request is
    // refused here.
    EXPECT_FALSE(db.DeleteCompressor("Gamma", "Ga 108-old, R404A, 50Hz"));
    // "Ga 107" is seed 7, which ignores the frequency, so its identity ends after the refrigerant.
    // Deleting the last of the three records also removes the entry "Gamma".
    for (const char* id : {"Ga 107, R134a", "Ga 108, R404A, 50Hz", "Ga 109, R134a, 50Hz"})
        EXPECT_TRUE(db.DeleteCompressor("Gamma", id)) << id;
    EXPECT_EQ(db.IndexOf("Gamma"), -1);

    // A list that borrows the compressor lists of another one.
    {
        TvbkManufacturerList borrowed;
        // A borrowing list must not free or empty what it was given: deleting a record through it
        // is refused, and Alpha must still have its 4 records after the block ends.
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
    // Joins the entry "Beta" in spite of the capitals, which brings it to 4 records.
    gen->SetManufacturer("BETA");
    db.AddCompressor(std::move(gen));
    EXPECT_EQ(db.GetCompressors(1)->Count(), 4);
    EXPECT_EQ(db.RefrigList().Count(), 0);
    db.Delete(1);
    // Gamma went with its last record and Beta has just been deleted, so Alpha alone is left and
    // index 1 is out of range.
    EXPECT_EQ(db.Count(), 1);
    EXPECT_THROW(db.GetCompressors(1), EArgumentOutOfRangeException);
}

// ---- manufacturer data and metadata files -------------------------------------------

namespace {

// One manufacturer data row (";"-delimited) of a single-step R134a scroll
// compressor with the given name, series, status and first Qe coefficient.
std::string DataRow(const std::string& Name, const std::string& Series, int Status = 0,
                    const std::string& Type = "Scroll", double Qe1 = 1000.0)
{
    // 49 general fields and four blocks of ten. Three blocks are filled below; the fourth stays
    // empty, as do the general fields 35 to 46.
    std::vector<std::string> f(49 + 40);
    // Places count from 0 here. The 4 at place 26 is followed by four pairs of envelope values,
    // from "-40", "20" to "10", "20". "12,5" has a decimal comma, which does no harm since fields
    // are separated by semicolons.
    const std::vector<std::string> head = {Name, Series, Type, "Hermetic", std::to_string(Status), "R134a", "36",
                                           "2900", "0", "1", "-10", "10", "-300", "45", "0", "0", "0", "1", "AC",
                                           "50", "3", "400", "12,5", "25", "70", "4", "4", "-40", "20", "-40",
                                           "50", "10", "60", "10", "20"};
    std::copy(head.begin(), head.end(), f.begin());
    f[47] = "1";
    f[48] = "100";
    // The blocks start at places 49, 59 and 69. Their first value is Qe1 times 1, 2 or 3, so with
    // the default they begin with 1000, 2000 and 3000 and can't be mistaken for each other.
    for (int block = 0; block < 3; ++block)
        for (int c = 0; c < 10; ++c)
            f[static_cast<std::size_t>(49 + 10 * block + c)] =
                std::to_string(c == 0 ? Qe1 * (block + 1) : 0.5 * c);
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? ";" : "") + f[i];
    return line;
}

std::string DataFile(const std::string& Manufacturer, const std::vector<std::string>& Rows,
                     const std::string& QeCode = "2")
{
    std::string text = "UserName;Jane Roe;;;;\r\n"
                       "Company;ACME Cooling;;;;\r\n"
                       "Contact; Street 1 ;;City;;\r\n"
                       "Reference;Catalogue 2026;;;;\r\n"
                       "Manufacturer name;" + Manufacturer + ";;;;\r\n"
                       "QeFactor;" + QeCode + ";;;;\r\n"
                       "PowerFactor;1;;;;\r\n"
                       "mDotFactor;3600;;;;\r\n"
                       "free;;;;;\r\n"
                       "free;;;;;\r\n";
    for (const std::string& r : Rows)
        text += r + "\r\n";
    return text;
}

struct TCounts {
    // Starts at -1, which no import reports, so a count that was not written shows up in a
    // comparison.
    int Imported = -1, Updated = -1, Failed = -1;
    bool operator==(const TCounts&) const = default;
};

// Returns the counts, and the import's own result through Result if the caller passes a place for
// it. Exceptions of the import go through to the test.
TCounts Import(TvbkManufacturerList& Db, const std::filesystem::path& File, bool* Result = nullptr)
{
    TCounts c;
    const bool r = Db.ImportFromFile(File.string(), c.Imported, c.Updated, c.Failed);
    if (Result)
        *Result = r;
    return c;
}

}  // namespace

TEST_F(CompressorDatabaseTest, ManufacturerDataFileImportsAndUpdates)
{
    TempDir dir;
    TvbkManufacturerList db;
    FillDatabase(db);
    const auto file = dir / "copeland.csv";
    testsupport::WriteText(file, DataFile("Copeland", {DataRow("ZS 21", "ZS"), DataRow("ZS 30", "ZS"),
                                                       DataRow("ZS 40", "ZS", 0, "scroll")}));
    bool result = false;
    // The third row is refused because the type "scroll" is compared with case. The import still
    // returns true, since two rows did go in.
    EXPECT_EQ(Import(db, file, &result), (TCounts{2, 0, 1}));
    EXPECT_TRUE(result);
    ASSERT_EQ(db.Count(), 4);
    // This reference and the ones to its records are used again after the next import, so that
    // import has to change the existing objects in place.
    const TvbkCompressorPolynomialList& copeland = *db.GetCompressors(3);
    ASSERT_EQ(copeland.Count(), 2);
    const TPoly& zs21 = *copeland.First();
    EXPECT_EQ(zs21.Manufacturer(), "Copeland");
    EXPECT_EQ(zs21.UserName(), "Jane Roe");
    EXPECT_EQ(zs21.Company(), "ACME Cooling");
    EXPECT_EQ(zs21.Contact().Lines(), (std::vector<std::string>{"Street 1", "City"}));
    EXPECT_EQ(zs21.Reference(), "Catalogue 2026");
    // The code 2 in the QeFactor line stands for a factor of 1000; the coefficient itself is kept
    // as written in the row.
    EXPECT_EQ(zs21.QeElement().DataFactor(), 1000);
    EXPECT_EQ(zs21.WElement().DataFactor(), 1);
    EXPECT_DOUBLE_EQ(zs21.QeElement().CoeffVal(1, 1), 1000.0);
    EXPECT_EQ(db.RefrigList().Count(), 0);  // imports leave it alone

    // The same compressors again: identity changes only; a rejected row
    // leaves the compressor it names alone.
    testsupport::WriteText(file, DataFile("COPELAND", {DataRow("ZS 21", "ZX", 3, "Scroll", 5.0),
                                                       DataRow("ZS 30", "ZZ", 2, "Screwy"),
                                                       DataRow("ZS 50", "ZS")}));
    // "ZS 50" is new, "ZS 21" is updated, and "ZS 30" fails because of its type. Status 3 is 1 for
    // certified plus 2 for discontinued, so both flags are set. The manufacturer is matched
    // without regard to case.
    EXPECT_EQ(Import(db, file), (TCounts{1, 1, 1}));
    ASSERT_EQ(copeland.Count(), 3);
    EXPECT_EQ(zs21.StoredCategory(), "ZX");
    EXPECT_TRUE(zs21.Discontinued());
    EXPECT_TRUE(zs21.AsercomCertified());
    EXPECT_DOUBLE_EQ(zs21.QeElement().CoeffVal(1, 1), 1000.0);  // performance data stay
    const TPoly& zs30 = *copeland.GetItem(1);
    EXPECT_EQ(zs30.StoredCategory(), "ZS");
    EXPECT_FALSE(zs30.Discontinued());

    // Every row rejected for a new manufacturer leaves no entry.
    const auto bad = dir / "bad.csv";
    testsupport::WriteText(bad, DataFile("Nobody", {DataRow("N 1", "N", 0, "scroll")}));
    EXPECT_EQ(Import(db, bad, &result), (TCounts{0, 0, 1}));
    // False because no row was imported or updated, even though the file itself could be read.
    EXPECT_FALSE(result);
    EXPECT_EQ(db.IndexOf("Nobody"), -1);

    // LoadFromFile of ".csv" imports and returns the import's result.
    testsupport::WriteText(file, DataFile("Bitzer", {DataRow("B 1", "B")}));
    EXPECT_TRUE(db.LoadFromFile(file.string()));
    EXPECT_NE(db.IndexOf("Bitzer"), -1);
    EXPECT_EQ(db.IndexOf("Alpha"), 0);  // added to, not replaced
    EXPECT_FALSE(db.LoadFromFile(bad.string()));
}

TEST_F(CompressorDatabaseTest, DamagedDataFileHeaderChangesNothing)
{
    TempDir dir;
    TvbkManufacturerList db;
    FillDatabase(db);
    const std::string before = DatabaseBytes(db);
    const auto file = dir / "header.csv";
    std::string noCompany = DataFile("Copeland", {DataRow("ZS 21", "ZS")});
    // 24 is the length of the text being replaced. What is left is a line without a delimiter, in
    // the place where the company field is expected.
    noCompany.replace(noCompany.find("Company;ACME Cooling;;;;"), 24, "Company");
    const std::vector<std::string> damaged = {
        noCompany,
        DataFile("Copeland", {DataRow("ZS 21", "ZS")}, "2.5"),
        "UserName;Jane Roe;;;;\r\nCompany;x\r\n",
    };
    for (const std::string& text : damaged) {
        testsupport::WriteText(file, text);
        int a = 0, b = 0, c = 0;
        // The same damage is reported in two ways: ImportFromFile throws, while LoadFromFile
        // catches this and returns false.
        EXPECT_THROW(db.ImportFromFile(file.string(), a, b, c), Exception);
        EXPECT_FALSE(db.LoadFromFile(file.string()));
        EXPECT_EQ(DatabaseBytes(db), before);
        EXPECT_EQ(db.Count(), 3);
    }
    // No delimiter five times in line 0: nothing at all.
    testsupport::WriteText(file, "UserName;Jane;;\r\n");
    EXPECT_EQ(Import(db, file), (TCounts{0, 0, 0}));
    EXPECT_THROW(Import(db, dir / "missing.csv"), EInOutError);
    EXPECT_FALSE(db.LoadFromFile((dir / "missing.csv").string()));
    EXPECT_EQ(DatabaseBytes(db), before);
}

namespace {

// A data row with one field replaced.
std::string DataRowWith(int Field, const std::string& Value)
{
    std::vector<std::string> fields;
    std::string row = DataRow("ZS 99", "ZS");
    // Splits the row by hand so that empty fields are kept, including those at the end. The last
    // field has no semicolon after it, which ends the loop once it has been stored.
    for (std::size_t b = 0;;) {
        const std::size_t e = row.find(';', b);
        fields.push_back(row.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos)
            break;
        b = e + 1;
    }
    // Field counts from 0, and at() throws if the row has no such field.
    fields.at(static_cast<std::size_t>(Field)) = Value;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? ";" : "") + fields[i];
    return line;
}

}  // namespace

TEST_F(CompressorDatabaseTest, ImportRefusesRowsWithoutFiniteNumbersOrWithNegativeSizesAndSaysWhere)
{
    TempDir dir;
    TvbkManufacturerList db;
    FillDatabase(db);
    const std::string before = DatabaseBytes(db);
    const auto file = dir / "alpha.csv";
    // The test's field numbers count from 0, those in the messages from 1. Place 60 is 49 + 10 +
    // 1, the second value of the second block, hence "field 61 (C2 of the power block". Common
    // number parsers accept "nan" and "inf", so these need a check of their own. The unchanged row
    // holds a negative value at place 12, so a minus sign is refused just for sizes.
    const struct {
        int field;
        const char* value;
        const char* message;
    } cases[] = {
        {49, "nan", "Line 11: field 50 (C1 of the capacity block of step 1): \"nan\" is not a number"},
        {10, "inf", "Line 11: field 11 (rating Te): \"inf\" is not a number"},
        {60, "1e999", "Line 11: field 61 (C2 of the power block of step 1): \"1e999\" is not a number"},
        {13, "abc", "Line 11: field 14 (rating Tc): \"abc\" is not a number"},
        {6, "-36", "Line 11: field 7 (displacement): \"-36\" is negative"},
        {0, "", "Line 11: field 1 (name) is empty"},
    };
    for (const auto& c : cases) {
        testsupport::WriteText(file, DataFile("Alpha", {DataRowWith(c.field, c.value)}));
        bool result = true;
        EXPECT_EQ(Import(db, file, &result), (TCounts{0, 0, 1})) << c.message;
        EXPECT_FALSE(result);
        // Exactly one message is expected in each round, so the list must start afresh with each
        // import and not gather messages.
        EXPECT_EQ(db.ImportMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(DatabaseBytes(db), before) << c.message;
    }

    // A good row beside a refused one: one imported, one failed, one message
    // naming the line of the refused row.
    testsupport::WriteText(file, DataFile("Alpha", {DataRow("ZS 98", "ZS"), DataRowWith(7, "-1")}));
    EXPECT_EQ(Import(db, file), (TCounts{1, 0, 1}));
    EXPECT_EQ(db.ImportMessages(), std::vector<std::string>{"Line 12: field 8 (speed): \"-1\" is negative"});
    EXPECT_EQ(db.GetCompressors(0)->Count(), 5);

    // A file that holds only (part of) its header block has no data to import.
    const std::string after = DatabaseBytes(db);
    // Three ways to have no data: a header that stops after three lines, a full header without
    // rows, and a full header followed by blank lines.
    for (const std::string& text : {std::string("UserName;Jane Roe;;;;\r\nCompany;ACME;;;;\r\nContact;x;;;;\r\n"),
                                    DataFile("Alpha", {}), DataFile("Alpha", {"", " "})}) {
        testsupport::WriteText(file, text);
        int a = -1, b = -1, c = -1;
        // Caught by hand because the text of the message is checked too. The counts are outputs
        // that must be set to 0 even though the call throws.
        try {
            db.ImportFromFile(file.string(), a, b, c);
            ADD_FAILURE() << "a file without data rows was imported";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "No compressor data found in " + file.string());
        }
        EXPECT_EQ((TCounts{a, b, c}), (TCounts{0, 0, 0}));
        EXPECT_EQ(DatabaseBytes(db), after);
    }
}

TEST_F(CompressorDatabaseTest, MetadataIsExportedAndAppliedBack)
{
    TempDir dir;
    auto* list = new TvbkCompressorPolynomialList;
    auto a = MakeComp("Bitzer", "CS 105", "R134a", false, 0);
    a->NameAliases().Add("CS \"105\"; old");  // quotes, a semicolon, blanks
    list->Add(std::move(a));
    auto b = MakeComp("Bitzer", "HS 64", "R404A", false, 5);  // discontinued
    b->NameAliases().Clear();
    list->Add(std::move(b));
    TvbkManufacturerList db;
    db.AddObject("Bitzer", list);

    const auto file = dir / "meta.csv";
    db.ExportMetadataToFile(file.string(), csSaveAll);
    const std::string text = testsupport::ReadText(file);
    // The file starts with the three bytes of the UTF-8 byte order mark, which have to be cut off
    // before the first line can be compared.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    TvbkStringList lines;
    lines.SetText(text.substr(3));
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0],
              "Manufacturer;CompressorName;Series;RefrigerantName;Frequency;CompressorStatus;NumAliases;Alias1;"
              "Alias2;Alias3;Alias4;Alias5;Alias6;Alias7;Alias8;Alias9;Alias10");
    // Names and aliases with blanks are put in quotes, and a quote inside is doubled, so the
    // semicolon within the alias does not split the field. Status 1 means certified. The two
    // aliases are followed by eight empty fields, as the header has ten alias columns.
    EXPECT_EQ(lines[1], "Bitzer;\"CS 105\";Series0;R134a;50;1;2;\"CS 105-old\";\"CS \"\"105\"\"; old\";;;;;;;;");
    // The discontinued compressor's line carries its stored series.
    EXPECT_EQ(lines[2], "Bitzer;\"HS 64\";Series2;R404A;50;2;0;;;;;;;;;;");
    // Checked on the raw text, because the line list above no longer shows which line ends the
    // file used.
    EXPECT_NE(text.find("Alias10\r\nBitzer;"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    // Applied back to the renamed and stripped compressors it restores
    // names, flags and aliases: the first by its alias, the second by its
    // identity.
    list->GetItem(0)->SetName("CS 105-old");
    list->GetItem(0)->NameAliases().Clear();
    list->GetItem(0)->SetAsercomCertified(false);
    list->GetItem(1)->SetDiscontinued(false);
    TCounts c = Import(db, file);
    EXPECT_EQ(c, (TCounts{0, 2, 0}));
    EXPECT_EQ(list->GetItem(0)->Name(), "CS 105");
    EXPECT_TRUE(list->GetItem(0)->AsercomCertified());
    EXPECT_EQ(list->GetItem(0)->NameAliases().Lines(),
              (std::vector<std::string>{"CS 105-old", "CS \"105\"; old"}));
    EXPECT_TRUE(list->GetItem(1)->Discontinued());
}

TEST_F(CompressorDatabaseTest, MetadataMergesDuplicatesOfTheFormerNames)
{
    TempDir dir;
    auto* list = new TvbkCompressorPolynomialList;
    list->Add(MakeComp("M", "K 1 old", "R134a", false, 1));
    list->Add(MakeComp("M", "K 1", "R134a", false, 2));
    list->Add(MakeComp("M", "K 1 older", "R134a", false, 3));
    list->Add(MakeComp("M", "Other", "R134a", false, 4));
    TvbkManufacturerList db;
    db.AddObject("M", list);
    // The record that already has the new name must survive the merge as the same object; its
    // index changes from 1 to 0 when the record before it is deleted.
    TvbkCompressorPolynomial* kept = list->GetItem(1);

    const auto file = dir / "meta.csv";
    testsupport::WriteText(file, "\xEF\xBB\xBFManufacturer;CompressorName;Series;RefrigerantName;Frequency;"
                                 "CompressorStatus;NumAliases;Alias1;Alias2;Alias3;Alias4;Alias5;Alias6;Alias7;"
                                 "Alias8;Alias9;Alias10\r\n"
                                 "M;\"K 1\";K;R134a;50;0;2;\"K 1 old\";\"K 1 older\"\r\n"
                                 "M;Unknown;K;R134a;50;0;0\r\n"
                                 "M;Other;K;R134a;50;x;0\r\n");
    // With a metadata file the first count holds merged records and not imported ones. The two
    // former names are merged into "K 1", which is itself updated. The row for "Unknown" fails for
    // want of a record, the one for "Other" because of the status "x".
    EXPECT_EQ(Import(db, file), (TCounts{2, 1, 2}));  // merged, updated, failed
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->First(), kept);
    // The aliases come from the file alone: "K 1-old", which MakeComp had added, is gone.
    EXPECT_EQ(kept->NameAliases().Lines(), (std::vector<std::string>{"K 1 old", "K 1 older"}));
    EXPECT_EQ(kept->StoredCategory(), "K");
    EXPECT_EQ(list->Last()->StoredCategory(), "Series1");  // its row was rejected
    EXPECT_EQ(db.FindCompPolyID("M", "K 1 older, R134a, 50Hz", true), kept);

    // A manufacturer that is not in the database: nothing, counts kept.
    TvbkStringList other;
    other.SetText("Manufacturer;CompressorName;Series;RefrigerantName;Frequency;CompressorStatus\r\n"
                  "Z;K 1;K;R134a;50;0;0\r\n");
    // UpdateMetadata returns before it touches its counters, so the start values come back.
    // ImportFromFile, in contrast, sets its counts to 0 even when there is nothing to import.
    int u = 7, m = 8, f = 9;
    db.UpdateMetadata(other, u, m, f);
    EXPECT_EQ(std::vector<int>({u, m, f}), std::vector<int>({7, 8, 9}));
}

TEST_F(CompressorDatabaseTest, MetadataFindsItsCompressorsAgainWhateverTheirSupply)
{
    // Each compressor's own exported line, applied back, must find it by its
    // identity: a DC compressor's identity has no frequency part, so neither
    // may its line.
    struct Case {
        const char* Label;
        bool ACPower;
        bool IgnoreFrequency;
        TFrequency Frequency;
        const char* FrequencyField;
    };
    // The frequency column is filled just for AC compressors that don't ignore the frequency. The
    // last case has 60 Hz set on a DC compressor and must still leave the column empty.
    const Case cases[] = {
        {"AC 50 Hz", true, false, f50, "50"},
        {"AC 60 Hz", true, false, f60, "60"},
        {"AC without frequency", true, true, f50, ""},
        {"DC", false, false, f50, ""},
        {"DC marked 60 Hz", false, false, f60, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        TempDir dir;
        auto* list = new TvbkCompressorPolynomialList;
        auto p = MakeComp("Bitzer", "VS 1", "R744", false, 0);
        p->SetACPower(c.ACPower);
        p->SetIgnoreFrequency(c.IgnoreFrequency);
        p->SetFrequency(c.Frequency);
        list->Add(std::move(p));
        TvbkManufacturerList db;
        db.AddObject("Bitzer", list);
        const auto file = dir / "meta.csv";
        db.ExportMetadataToFile(file.string(), csSaveAll);
        TvbkStringList lines;
        lines.SetText(testsupport::ReadText(file).substr(3));
        ASSERT_EQ(lines.Count(), 2);
        EXPECT_EQ(lines[1], std::string("Bitzer;\"VS 1\";Series0;R744;") + c.FrequencyField +
                                ";1;1;\"VS 1-old\";;;;;;;;;");

        // Seed 0 is certified, so the exported line carries status 1. Clearing the flag first
        // means it can return only if the line finds its compressor again; a mismatch would be
        // counted as failed.
        list->GetItem(0)->SetAsercomCertified(false);
        EXPECT_EQ(Import(db, file), (TCounts{0, 1, 0}));
        EXPECT_TRUE(list->GetItem(0)->AsercomCertified());
    }
}

TEST_F(CompressorDatabaseTest, SavesOnAFullDiskKeepThePreviousFilesAndLeaveNothingBehind)
{
    testsupport::ScopedFullDisk disk;
    // The test needs a small disk of its own that it can fill. Where that can't be set up, it is
    // skipped with the reason.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string database = (disk / "UserComps.ini").string();
    const std::string conditions = (disk / "TestConds.ini").string();
    const std::string metadata = (disk / "Metadata.csv").string();
    TvbkManufacturerList db;
    FillDatabase(db);
    TvbkTestConditionSetList sets;
    // Starts from a copy of the first condition set and changes just the name, so that the list
    // holds a set of its own to save.
    TTestConditionSet own = sets.GetTestConditionSet(0);
    own.Name = "Own rating";
    sets.Add(own);
    ASSERT_TRUE(db.SaveToFile(database, csSaveAll));
    ASSERT_TRUE(sets.SaveToFile(conditions));
    db.ExportMetadataToFile(metadata, csSaveAll);
    // The contents are taken after the three good saves and before the disk is filled; they are
    // what the failed saves must leave in place.
    const auto database0 = testsupport::ReadBytes(database);
    const auto conditions0 = testsupport::ReadBytes(conditions);
    const auto metadata0 = testsupport::ReadBytes(metadata);
    ASSERT_GT(disk.Fill(), 0u);

    // Gives the saves something new to write, so that a file which was overwritten after all would
    // differ from the earlier bytes.
    for (int i = 0; i < 3; ++i)
        db.AddCompressor(MakeComp("Alpha", "AL " + std::to_string(200 + i), "R134a", false, 20 + i));
    own.Name = "Second rating";
    sets.Add(own);
    EXPECT_FALSE(db.SaveToFile(database, csSaveAll));
    EXPECT_FALSE(sets.SaveToFile(conditions));
    // The export has no result to return, so it reports the full disk with an exception, where the
    // other two return false.
    EXPECT_THROW(db.ExportMetadataToFile(metadata, csSaveAll), EInOutError);

    EXPECT_EQ(testsupport::ReadBytes(database), database0);
    EXPECT_EQ(testsupport::ReadBytes(conditions), conditions0);
    EXPECT_EQ(testsupport::ReadBytes(metadata), metadata0);
    // Besides the three files there may be just the "filler" that used up the space. A
    // half-written temporary file left by one of the saves would appear in this list.
    EXPECT_EQ(disk.Entries(),
              (std::vector<std::string>{"Metadata.csv", "TestConds.ini", "UserComps.ini", "filler"}));
}
