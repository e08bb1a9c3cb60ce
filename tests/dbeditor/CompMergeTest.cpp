// The merge of imported files: candidates on the default database, the
// second file's existing-compressor check, the merge rules with aliases,
// two candidates of one record, damaged files, and the field comparison.
#include "TestSupport.h"
#include "UCompDiff.h"
#include "UCompMerge.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The copy is independent of the database record, so a test can alter either one. Whatever is
// changed on the original afterwards, such as an added alias, is not in the copy.
std::unique_ptr<TvbkCompressorPolynomial> Copy(const TvbkCompressorPolynomial& Comp)
{
    auto copy = std::make_unique<TvbkCompressorPolynomial>();
    copy->Assign(Comp);
    return copy;
}

// Writes the records as an exchange file.
std::string Exchange(const testsupport::TempDir& Dir, const std::string& Name,
                     std::vector<std::unique_ptr<TvbkCompressorPolynomial>> Comps)
{
    // The list takes the records over and is destroyed on return, so the caller keeps only the
    // file and its moved-from pointers.
    TvbkManufacturerList list;
    for (auto& comp : Comps)
        list.AddCompressor(std::move(comp));
    const std::string file = (Dir / Name).string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a string.
    EXPECT_TRUE(list.SaveToFile(file, csSaveAll));
    return file;
}

// Gives each test the default database loaded afresh, so merges and edits made directly on First
// do not reach the next test. A TCompMergeList made in a test works on Db itself, not on a copy.
class CompMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before anything is loaded or formatted, since the expected texts contain numbers
        // with a point. TearDown has to undo it because the setting outlives the fixture.
        vbkSetUserDecimalSeparator('.');
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with First
        // still null.
        ASSERT_TRUE(Db.LoadFromFile(testsupport::DefaultCompressorsIni()));
        ASSERT_GT(Db.Count(), 0);
        // Points into Db, which keeps ownership. It stays usable through a merge because a changed
        // record is updated in place.
        First = Db.GetCompressors(0)->GetItem(0);
    }
    void TearDown() override { vbkSetUserDecimalSeparator('\0'); }

    std::string Saved(const std::string& Name)
    {
        const std::string file = (Dir / Name).string();
        EXPECT_TRUE(Db.SaveToFile(file, csSaveAll));
        return file;
    }

    testsupport::TempDir Dir;
    TvbkManufacturerList Db;
    TvbkCompressorPolynomial* First = nullptr;
};

}  // namespace

TEST_F(CompMerge, ACopyGivesNoCandidate)
{
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(Copy(*First));
    const std::string file = Exchange(Dir, "copy.vrd", std::move(comps));
    TCompMergeList merges(Db);
    // The returned list names the files that could not be read, so empty means success. The record
    // itself is dropped because nothing in it differs.
    EXPECT_TRUE(merges.LoadFilesToMerge({file}).empty());
    EXPECT_EQ(merges.Count(), 0);
}

TEST_F(CompMerge, AChangedDisplacementIsADifferentCandidateNamedWithBothValues)
{
    auto changed = Copy(*First);
    changed->SetV_disp_cat(First->V_disp_cat() * 2);
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(changed));
    TCompMergeList merges(Db);
    merges.LoadFilesToMerge({Exchange(Dir, "changed.vrd", std::move(comps))});
    ASSERT_EQ(merges.Count(), 1);
    const TCompMerge& m = merges.Items(0);
    EXPECT_EQ(m.MergeResult, mrDifferent);
    EXPECT_EQ(m.ToComp, First);
    // A candidate is not chosen by default; PerformMerge takes it over only after DoMerge has been
    // set.
    EXPECT_FALSE(m.DoMerge);
    const std::string category = First->Category();
    const std::string prefix =
        First->Manufacturer() + "." + (category.empty() ? "" : category + " ") + First->IDName();
    // The text shows the stored displacement times 3600, with 1 for the database and 2 for the
    // file. The file holds twice the value, hence 7200: a stored 0.002 would read 1:7.2 2:14.4.
    const std::string expected = prefix + ". Exists in database. Differences: Displacement 1:" +
                                 vbkFormatGeneral(First->V_disp_cat() * 3600, '.') + " 2:" +
                                 vbkFormatGeneral(First->V_disp_cat() * 7200, '.');
    EXPECT_EQ(MergeItemText(m), expected);
}

TEST_F(CompMerge, ARenamedCopyFoundByItsAliasDiffersOnlyByName)
{
    auto renamed = Copy(*First);
    renamed->SetName(First->Name() + "-NEW");
    renamed->NameAliases().Add(First->Name());
    // The open database knows the new name as an alias of the old record.
    First->NameAliases().Add(First->Name() + "-NEW");
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(renamed));
    TCompMergeList merges(Db);
    merges.LoadFilesToMerge({Exchange(Dir, "renamed.vrd", std::move(comps))});
    ASSERT_EQ(merges.Count(), 1);
    const TCompMerge& m = merges.Items(0);
    EXPECT_EQ(m.MergeResult, mrDifferent);
    EXPECT_TRUE(m.CompareDetails.Contains(pcrComp));
    // The whole set is compared, so nothing but the name may be marked. The alias lists of the two
    // records differ as well, and that must not count as a difference.
    TPolyCompareResults only;
    only.Include(pcrComp);
    EXPECT_EQ(m.CompareDetails, only);
    const std::string text = MergeItemText(m);
    // The last 13 characters are the word, its colon and a space: a differing name alone lists no
    // field after them. A text shorter than 13 would make substr throw, which also fails the test.
    EXPECT_EQ(text.substr(text.size() - 13), "Differences: ") << text;
}

TEST_F(CompMerge, ACompressorOfAnUnknownManufacturerIsNewAndLandsUnderItsManufacturer)
{
    auto other = Copy(*First);
    other->SetManufacturer("Nowhere Compressors");
    other->SetRNumber("R1234yf");
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(other));
    TCompMergeList merges(Db);
    merges.LoadFilesToMerge({Exchange(Dir, "new.vrd", std::move(comps))});
    ASSERT_EQ(merges.Count(), 1);
    TCompMerge& m = merges.Items(0);
    EXPECT_EQ(m.MergeResult, mrNew);
    // The manufacturer has no list in the database yet, so there is no index to give.
    EXPECT_EQ(m.ListIdx, -1);
    EXPECT_NE(MergeItemText(m).find(". New compressor"), std::string::npos);
    const int count = Db.Count();
    m.DoMerge = true;
    EXPECT_TRUE(merges.PerformMerge().empty());
    ASSERT_EQ(Db.Count(), count + 1);
    const int index = Db.IndexOf("Nowhere Compressors");
    ASSERT_GE(index, 0);
    EXPECT_EQ(Db.GetCompressors(index)->Count(), 1);
    // The same pointer, not an equal record: the imported object itself moves into the database,
    // which is why the import list is empty at the end.
    EXPECT_EQ(Db.GetCompressors(index)->GetItem(0), m.ToComp);
    bool listed = false;
    for (const std::string& r : Db.RefrigList().Lines())
        listed = listed || r == "R1234yf";
    EXPECT_TRUE(listed);
    EXPECT_EQ(merges.FromList().Count(), 0);
}

TEST_F(CompMerge, TheSecondFileDropsAKnownIdentityUnlessItsUserFlagDiffers)
{
    auto a = Copy(*First);
    a->SetManufacturer("Nowhere");
    // Both copies are taken before a is moved away, as a is null afterwards. The first file brings
    // a as new; b in the second file matches it and is dropped; c matches too but has the opposite
    // user flag and stays, which makes two candidates.
    auto b = Copy(*a);
    auto c = Copy(*a);
    c->SetUserComp(!a->UserComp());
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> one, two;
    one.push_back(std::move(a));
    two.push_back(std::move(b));
    two.push_back(std::move(c));
    const std::string f1 = Exchange(Dir, "one.vrd", std::move(one));
    const std::string f2 = Exchange(Dir, "two.vrd", std::move(two));
    TCompMergeList merges(Db);
    EXPECT_TRUE(merges.LoadFilesToMerge({f1, f2}).empty());
    EXPECT_EQ(merges.Count(), 2);
}

TEST_F(CompMerge, MergingAChangedRecordKeepsItsPlaceAndItsOldNameAsAnAlias)
{
    const std::string oldName = First->Name();
    // Both records carry Shared in different case, and the imported one also lists its own new
    // name. If the old name is A, the merged record is called AX, and its aliases hold A once, AX
    // not at all and Shared in one of the two spellings.
    First->NameAliases().Lines() = {"Shared", "Older"};
    auto changed = Copy(*First);
    changed->SetName(oldName + "X");
    changed->NameAliases().Lines() = {"SHARED", oldName + "X", "Other"};
    changed->SetSpeed(First->Speed() + 100);
    changed->SetRNumber(First->RNumber());
    // Found through the alias the new name is in the open database.
    First->NameAliases().Add(oldName + "X");
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(changed));
    TCompMergeList merges(Db);
    merges.LoadFilesToMerge({Exchange(Dir, "rename.vrd", std::move(comps))});
    ASSERT_EQ(merges.Count(), 1);
    // Taken before the merge, to show that the record is neither removed and appended nor moved
    // within its list.
    const int place = Db.GetCompressors(0)->IndexOf(First);
    merges.Items(0).DoMerge = true;
    merges.PerformMerge();
    EXPECT_EQ(Db.GetCompressors(0)->IndexOf(First), place);
    EXPECT_EQ(First->Name(), oldName + "X");
    const std::vector<std::string>& aliases = First->NameAliases().Lines();
    EXPECT_EQ(std::count(aliases.begin(), aliases.end(), oldName), 1);
    EXPECT_EQ(std::count(aliases.begin(), aliases.end(), oldName + "X"), 0);
    int shared = 0;
    for (const std::string& a : aliases)
        shared += a == "Shared" || a == "SHARED";
    EXPECT_EQ(shared, 1) << "an alias both carry is listed once";
}

TEST_F(CompMerge, TwoCandidatesOfOneRecordMergeTheFirstAndNameTheSecond)
{
    First->NameAliases().Add("ALIASNAME");
    // The two records reach the same database record by different routes, one by its name and one
    // through the alias. Only one can be merged; the speeds, 10 and 20 higher, tell which one it
    // was.
    auto byName = Copy(*First);
    byName->SetSpeed(First->Speed() + 10);
    auto byAlias = Copy(*First);
    byAlias->SetName("ALIASNAME");
    byAlias->SetSpeed(First->Speed() + 20);
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(byName));
    comps.push_back(std::move(byAlias));
    TCompMergeList merges(Db);
    merges.LoadFilesToMerge({Exchange(Dir, "two-of-one.vrd", std::move(comps))});
    ASSERT_EQ(merges.Count(), 2);
    const double speed = First->Speed();
    // Has to be read before the merge. The text lists differences from First, whose speed changes
    // with the first candidate.
    const std::string second = MergeItemText(merges.Items(1));
    merges.Items(0).DoMerge = true;
    merges.Items(1).DoMerge = true;
    const std::vector<std::string> skipped = merges.PerformMerge();
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0], second);
    EXPECT_DOUBLE_EQ(First->Speed(), speed + 10);
}

TEST_F(CompMerge, DamagedFilesAreNamedAndCancelLeavesTheDatabaseAsItWas)
{
    const std::string before = Saved("before.vrd");
    auto changed = Copy(*First);
    changed->SetSpeed(First->Speed() + 1);
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> comps;
    comps.push_back(std::move(changed));
    const std::string good = Exchange(Dir, "good.vrd", std::move(comps));
    const std::string damaged = (Dir / "damaged.vrd").string();
    std::vector<unsigned char> bytes = testsupport::ReadBytes(good);
    // A third of the bytes cuts the file off in the middle. It is passed ahead of the good file,
    // so one failure must not stop the files after it.
    bytes.resize(bytes.size() / 3);
    testsupport::WriteBytes(damaged, bytes);
    const std::string missing = (Dir / "missing.vrd").string();
    {
        // The scope destroys the merge list before the database is saved again, so the byte
        // comparison also covers what its destructor does.
        TCompMergeList merges(Db);
        const std::vector<std::string> failed = merges.LoadFilesToMerge({damaged, good, missing});
        EXPECT_EQ(failed, (std::vector<std::string>{damaged, missing}));
        EXPECT_EQ(merges.Count(), 1);
        // Cancel: nothing chosen, nothing merged.
    }
    EXPECT_EQ(testsupport::ReadBytes(Saved("after.vrd")), testsupport::ReadBytes(before));
}

// ---------------------------------------------------------------------------
// The field comparison

TEST_F(CompMerge, TheComparisonMarksTheRowsThatDifferAndTheLargestDeviation)
{
    auto changed = Copy(*First);
    changed->SetSpeed(3500);
    First->SetSpeed(2900);
    const TDiffResult result = CompareCompressors(*First, *changed, 1e-5);
    ASSERT_FALSE(result.Rows.empty());
    EXPECT_EQ(result.Rows[0].Old, "Old");
    EXPECT_EQ(result.Rows[0].New, "New");
    EXPECT_TRUE(result.Rows[0].Differs);
    int differing = 0;
    // The heading row is marked as differing too but has no label, so the test on Label keeps it
    // out of the count.
    for (const TDiffRow& row : result.Rows)
        if (row.Differs && row.Label != "") {
            ++differing;
            EXPECT_EQ(row.Label, "Speed");
        }
    EXPECT_EQ(differing, 1);
    // The deviation is taken relative to the old value: (3500 - 2900) / 2900 = 0.2069, which
    // FormatMRD turns into 2.069E-01.
    EXPECT_NEAR(result.MaxMRD, 600.0 / 2900.0, 1e-12);
    EXPECT_EQ(result.Message, "Difference inSpeed : (2900!=3500)\r\n");
    EXPECT_EQ(FormatMRD(result.MaxMRD), "2.069E-01");
    // A text that is no number gives the default tolerance of 1e-5.
    EXPECT_DOUBLE_EQ(ReadTolerance("abc"), 1e-5);
    EXPECT_DOUBLE_EQ(ReadTolerance("0.01"), 0.01);
}

TEST_F(CompMerge, RotatedEnvelopesCompareEqualFromFourPoints)
{
    // Counts only envelope rows. Calling rfind with position 0 tests for a prefix, so a label that
    // merely contains Te_ further on is not counted.
    const auto envelopeRows = [](const TDiffResult& R) {
        int differ = 0;
        for (const TDiffRow& row : R.Rows)
            if (row.Differs && (row.Label.rfind("  Te_", 0) == 0 || row.Label.rfind("  Tc_", 0) == 0))
                ++differ;
        return differ;
    };
    TvbkCompressorPolynomial a, b;
    const double pts[5][2] = {{-40, 20}, {-40, 50}, {0, 60}, {10, 50}, {10, 20}};
    // The second envelope has the same five corners but begins at the third one, in the order 2,
    // 3, 4, 0, 1. It is the same outline, so no row may differ.
    for (int i = 0; i < 5; ++i) {
        a.Envelope().AddPoint(pts[i][0], pts[i][1]);
        b.Envelope().AddPoint(pts[(i + 2) % 5][0], pts[(i + 2) % 5][1]);
    }
    EXPECT_EQ(envelopeRows(CompareCompressors(a, b, 1e-5)), 0);
    TvbkCompressorPolynomial c, d;
    // With three points the order does count: the first pair is (-40, 20) against (-40, 50), and
    // its Tc row differs.
    for (int i = 0; i < 3; ++i) {
        c.Envelope().AddPoint(pts[i][0], pts[i][1]);
        d.Envelope().AddPoint(pts[(i + 1) % 3][0], pts[(i + 1) % 3][1]);
    }
    EXPECT_GT(envelopeRows(CompareCompressors(c, d, 1e-5)), 0);
}

TEST_F(CompMerge, AnOldValueOfZeroGivesNoInfinityOrNaN)
{
    // A newly made record supplies old values of 0, and a deviation relative to 0 would be
    // infinite, or NaN where both are 0. Neither may reach the maximum or the texts.
    TvbkCompressorPolynomial fresh;
    auto changed = Copy(*First);
    const TDiffResult result = CompareCompressors(fresh, *changed, 1e-5);
    EXPECT_TRUE(std::isfinite(result.MaxMRD));
    EXPECT_EQ(result.Message.find("inf"), std::string::npos);
    EXPECT_EQ(result.Message.find("nan"), std::string::npos);
    for (const TDiffRow& row : result.Rows) {
        EXPECT_EQ(row.Old.find("inf"), std::string::npos) << row.Label;
        EXPECT_EQ(row.New.find("nan"), std::string::npos) << row.Label;
    }
    // Both 0: left out of the message.
    EXPECT_EQ(result.Message.find("Difference inQFactor : (0!=0)"), std::string::npos);
}
