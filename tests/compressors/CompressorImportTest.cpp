/*
 * Builds manufacturer data rows in memory, feeds them to the polynomial record's import and
 * metadata functions, and checks the result through the record's getters. Each row starts from one
 * valid default, so a test changes only the fields it is about. Import tests cover accepted rows,
 * refused rows with their reason text, renaming, envelope conversion and mass-flow blocks. The
 * metadata tests at the end fill records from short rows, export them and read the export back.
 * Field indexes in the code count from 0, while the reason texts count from 1.
 */
#include "CRefrigWrapper.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class CompressorImportTest : public ::testing::Test {
protected:
    // gtest calls this before each test on a new fixture object, so the standard dimension values
    // are initialised before any import runs.
    void SetUp() override { InitStandardDimValues(); }
};

// One manufacturer data row of 49 + 40 x N fields, filled with a plausible
// single-step R134a scroll compressor; tests change the fields they need.
class ImportRow {
public:
    // One step gives 49 + 40 = 89 fields and two steps give 129. Fields that are not set below
    // stay empty strings, among them the mass-flow block of each step.
    explicit ImportRow(int Steps = 1) : FFields(static_cast<std::size_t>(49 + 40 * Steps))
    {
        // The head covers fields 0 to 34: 27 single values, then four envelope points from field
        // 27 on. Fields 35 to 46 stay empty, since the layout keeps room for ten points. "12,5"
        // has a decimal comma on purpose, while the coefficients are written with a point, so both
        // forms are exercised.
        const std::vector<std::string> head = {"ZS21K4E", "ZS", "Scroll", "Hermetic", "0", "R134a", "36",
                                               "2900", "0", "1", "-10", "10", "-300", "45", "0", "0", "0",
                                               "1", "AC", "50", "3", "400", "12,5", "25", "70", "4", "4",
                                               // envelope points (Te, Tc)
                                               "-40", "20", "-40", "50", "10", "60", "10", "20"};
        for (std::size_t i = 0; i < head.size(); ++i)
            FFields[i] = head[i];
        // Field 47 holds the step count and field 48 the capacity of the first step. Both
        // positions are fixed, however many envelope points the row has.
        Set(47, std::to_string(Steps));
        Set(48, "100");
        // C1 tells step and block apart: 1000 x (block + 1) + step, so the power block of step 2
        // starts with 2002. A block stored in the wrong place therefore fails the comparison.
        for (int s = Steps; s >= 1; --s)
            for (int block = 0; block < 3; ++block)
                SetBlock(s, block, Coeffs(1000.0 * (block + 1) + s));
    }

    // Index counts from 0, and at() throws std::out_of_range for a field beyond the row instead of
    // writing outside it. Returning the row lets calls be chained on a temporary.
    ImportRow& Set(int Index, const std::string& Value)
    {
        FFields.at(static_cast<std::size_t>(Index)) = Value;
        return *this;
    }
    // Block 0 Qe, 1 power, 2 current, 3 mass flow of step S.
    ImportRow& SetBlock(int S, int Block, const std::vector<double>& Values)
    {
        // The step count comes from the row's length, not from field 47, so changing field 47 does
        // not move the blocks. Call this before Truncate, which changes the length. Steps are
        // stored highest first: with two steps, step 2 starts at 49 + 40 x 0 = 49 and step 1 at 49
        // + 40 x 1 = 89.
        const int steps = (static_cast<int>(FFields.size()) - 49) / 40;
        // Values must hold at least ten numbers; the index into it is not checked.
        for (int c = 0; c < 10; ++c)
            Set(49 + 40 * (steps - S) + 10 * Block + c, Text(Values[static_cast<std::size_t>(c)]));
        return *this;
    }
    // Cuts the row to its first Count fields to imitate a line that ends early. The step count in
    // field 47, if still present, keeps its old value.
    ImportRow& Truncate(std::size_t Count)
    {
        FFields.resize(Count);
        return *this;
    }
    TvbkStringList List() const
    {
        TvbkStringList list;
        for (const std::string& f : FFields)
            list.Add(f);
        return list;
    }

    // Only C1 varies. The other nine mix signs, zeros and magnitudes down to 1e-7, so the exact
    // comparisons in the tests also show that no digits are lost on the way through text.
    static std::vector<double> Coeffs(double C1)
    {
        return {C1, 1.5, -2.25, 0.01, 0.0, -0.003, 1e-5, 0.0, 2e-6, -1e-7};
    }
    // A block of ten written zeros, as opposed to a block of empty fields.
    static std::vector<double> Zeros() { return std::vector<double>(10, 0.0); }

private:
    static std::string Text(double V)
    {
        std::string s = vbkFloatToText(V, '.');
        return s;
    }
    std::vector<std::string> FFields;
};

// Converts to the record's own array type so that whole blocks can be compared with EXPECT_EQ. V
// must have at least as many entries as the array.
TCoeffArray AsArray(const std::vector<double>& V)
{
    TCoeffArray a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = V[i];
    return a;
}

// Shortcut for tests that need only the verdict; it passes no reason string. mDotFac matters only
// where the import takes over a mass-flow block, as the transcritical test shows.
bool Import(TvbkCompressorPolynomial& P, const ImportRow& Row, const std::string& Manufacturer = "Copeland",
            int mDotFac = 1)
{
    return P.ImportPoly(Row.List(), Manufacturer, mDotFac);
}

TvbkStringList MetaRow(const std::vector<std::string>& Fields)
{
    TvbkStringList list;
    for (const std::string& f : Fields)
        list.Add(f);
    return list;
}

}  // namespace

TEST_F(CompressorImportTest, ARowFillsEveryField)
{
    ImportRow row(2);
    // Every value here differs from the default row, so the checks below cannot pass on a default
    // by chance. Status "1" means certified and not discontinued.
    row.Set(4, "1").Set(7, "2950").Set(16, "1").Set(17, "2").Set(25, "3,5").Set(48, "50");
    row.SetBlock(1, 0, ImportRow::Zeros());  // step 1 without capacity polynomial
    TvbkCompressorPolynomial p;
    // Set before the import with a value other than mDotFac, which is 1 here, so an import that
    // overwrote the factors would be noticed.
    p.QeElement().SetDataFactor(1000);
    p.WElement().SetDataFactor(1000);
    ASSERT_TRUE(Import(p, row));

    EXPECT_EQ(p.Manufacturer(), "Copeland");
    EXPECT_EQ(p.Name(), "ZS21K4E");
    EXPECT_EQ(p.Category(), "ZS");
    EXPECT_EQ(p.CompressorType(), ctScroll);
    EXPECT_EQ(p.MotorConfiguration(), mcHermetic);
    EXPECT_TRUE(p.AsercomCertified());
    EXPECT_FALSE(p.Discontinued());
    EXPECT_EQ(p.RNumber(), "R134a");
    // Field 6 holds 36 and the record returns 0.01, which is 36 / 3600.
    EXPECT_DOUBLE_EQ(p.V_disp_cat(), 0.01);
    EXPECT_DOUBLE_EQ(p.Speed(), 2950.0);
    EXPECT_EQ(p.TestCondition().TestConditionType, tcCustom);
    EXPECT_EQ(p.TestCondition().TestApplication, taMBP);
    EXPECT_EQ(p.TestCondition().Name, "Custom");
    EXPECT_DOUBLE_EQ(p.TestCondition().Te, -10.0);
    EXPECT_DOUBLE_EQ(p.TestCondition().DTsh, 10.0);
    // The rating suction temperature is taken as written, even at -300; the check for negative
    // values concerns sizes such as displacement, speed and voltage.
    EXPECT_DOUBLE_EQ(p.TestCondition().T1, -300.0);
    EXPECT_DOUBLE_EQ(p.TestCondition().Tc, 45.0);
    EXPECT_FALSE(p.TestCondition().Transcritical);
    EXPECT_FALSE(p.Transcritical());
    EXPECT_FALSE(p.QeContainsM());
    EXPECT_TRUE(p.ContinuousStep());
    EXPECT_EQ(p.NCylinders(), 2);
    EXPECT_TRUE(p.ACPower());
    EXPECT_EQ(p.Frequency(), f50);
    EXPECT_FALSE(p.IgnoreFrequency());
    EXPECT_EQ(p.IDName(), "ZS21K4E, R134a, 50Hz");
    EXPECT_EQ(p.Phases(), 3);
    EXPECT_DOUBLE_EQ(p.Voltage(), 400.0);
    EXPECT_DOUBLE_EQ(p.MaxOpCurrent(), 12.5);
    EXPECT_DOUBLE_EQ(p.MinCapFrequency(), 25.0);
    EXPECT_DOUBLE_EQ(p.MaxCapFrequency(), 70.0);
    EXPECT_DOUBLE_EQ(p.QFactor(), 3.5);
    EXPECT_TRUE(p.QFacDefined());
    EXPECT_GT(p.StoredDataDate(), 45000.0);  // the import's date, not "not set"

    ASSERT_EQ(p.Envelope().NumPoints(), 4);
    EXPECT_DOUBLE_EQ(p.Envelope().Points()[2].Te, 10.0);
    EXPECT_DOUBLE_EQ(p.Envelope().Points()[2].Tc, 60.0);

    // Two steps of 50 and 100 %; fields 49..88 are step 2, 89..128 step 1.
    ASSERT_EQ(p.CapacitySteps(), 2);
    // Entry 0 is the 0 % state, so the index equals the step number. The row gives only the 50 of
    // the first step; the 100 of step 2 is worked out by the import.
    EXPECT_EQ(p.Capacities(), (std::vector<double>{0.0, 50.0, 100.0}));
    EXPECT_TRUE(p.QeElement().Defined(2));
    EXPECT_EQ(p.QeElement().Coeff(2), AsArray(ImportRow::Coeffs(1002.0)));
    // Ten zero coefficients count as no polynomial, although the fields were present and readable.
    EXPECT_FALSE(p.QeElement().Defined(1));
    EXPECT_EQ(p.WElement().Coeff(2), AsArray(ImportRow::Coeffs(2002.0)));
    EXPECT_EQ(p.WElement().Coeff(1), AsArray(ImportRow::Coeffs(2001.0)));
    EXPECT_EQ(p.IElement().Coeff(1), AsArray(ImportRow::Coeffs(3001.0)));
    EXPECT_FALSE(p.QcElement().Defined(2));
    // The file's data factors stay.
    EXPECT_EQ(p.QeElement().DataFactor(), 1000);
    EXPECT_EQ(p.WElement().DataFactor(), 1000);
    EXPECT_TRUE(p.Valid());
}

TEST_F(CompressorImportTest, StandardsWithTablesReplaceTheRatingValues)
{
    TvbkCompressorPolynomial iso;
    // Field 8 picks the standard and field 9 the application by ordinal. The row still says Te -10
    // and Tc 45, so the -35 and 40 expected below can only come from the standard's own values.
    ASSERT_TRUE(Import(iso, ImportRow().Set(8, "1").Set(9, "0")));
    EXPECT_EQ(iso.TestCondition().TestConditionType, tcISO);
    EXPECT_EQ(iso.TestCondition().TestApplication, taLBP);
    EXPECT_DOUBLE_EQ(iso.TestCondition().Te, -35.0);
    EXPECT_DOUBLE_EQ(iso.TestCondition().Tc, 40.0);

    // A standard or application that is no ordinal: Custom, MBP.
    TvbkCompressorPolynomial odd;
    // An unusable ordinal is no reason to refuse the row, unlike an unusable number. With the
    // custom condition the row's own rating values count again, here -7,5 read with a decimal
    // comma.
    ASSERT_TRUE(Import(odd, ImportRow().Set(8, "14").Set(9, "x").Set(10, "-7,5").Set(12, " ")));
    EXPECT_EQ(odd.TestCondition().TestConditionType, tcCustom);
    EXPECT_EQ(odd.TestCondition().TestApplication, taMBP);
    EXPECT_DOUBLE_EQ(odd.TestCondition().Te, -7.5);
    EXPECT_DOUBLE_EQ(odd.TestCondition().T1, 0.0);  // blank: 0
}

TEST_F(CompressorImportTest, UnusableFieldsRejectTheRow)
{
    // One fault per row, covering texts, whole numbers, decimals and the step count. "Hermetic "
    // has a trailing blank, so the match on motor texts is exact. Step count 2 would need 129
    // fields where the row has 89, and 2000000000 x 40 would not fit a 32-bit int.
    const struct {
        const char* what;
        int field;
        const char* value;
    } cases[] = {
        {"type in lower case", 2, "scroll"},
        {"unknown motor", 3, "Hermetic "},
        {"status not an integer", 4, "1.0"},
        {"displacement not a number", 6, "n/a"},
        {"transcritical code not an integer", 15, ""},
        {"mains frequency not a number", 19, "fifty"},
        {"phases not a number", 20, "x"},
        {"voltage not a number", 21, ""},
        {"current not a number", 22, "-"},
        {"envelope count not an integer", 26, "four"},
        {"envelope coordinate not a number", 30, ""},
        {"step count not an integer", 47, "1,0"},
        {"first step capacity not a number", 48, "full"},
        {"step count zero", 47, "0"},
        {"step count negative", 47, "-1"},
        {"step count beyond the row", 47, "2"},
        {"step count huge", 47, "2000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so that nothing left by an earlier row can influence the
        // result.
        TvbkCompressorPolynomial p;
        EXPECT_FALSE(Import(p, ImportRow().Set(c.field, c.value)));
        EXPECT_EQ(p.CapacitySteps(), 1);  // a rejected step count sizes nothing
    }
    TvbkCompressorPolynomial missing;
    // A one-step row has 89 fields, so 88 lacks just the last mass-flow field. That is enough to
    // refuse it, even though the block is otherwise empty.
    EXPECT_FALSE(Import(missing, ImportRow().Truncate(88)));
    EXPECT_EQ(missing.Name(), "ZS21K4E");  // partly filled, for the caller to discard
}

TEST_F(CompressorImportTest, NumbersThatAreNoFiniteNumberAndNegativeSizesRejectTheRow)
{
    // A field with text in it is a number or the row is refused: nothing
    // that is not a finite number is read as 0 or as a default.
    const struct {
        // Index from 0, as Set takes it; the reason text names the same field counted from 1, so
        // 49 appears as "field 50".
        int field;
        const char* value;
        const char* reason;
    } cases[] = {
        {49, "nan", "field 50 (C1 of the capacity block of step 1): \"nan\" is not a number"},
        {10, "inf", "field 11 (rating Te): \"inf\" is not a number"},
        {59, "1e999", "field 60 (C1 of the power block of step 1): \"1e999\" is not a number"},
        {12, "abc", "field 13 (rating suction temperature): \"abc\" is not a number"},
        {25, "?", "field 26 (heat loss factor): \"?\" is not a number"},
        {24, "max", "field 25 (highest drive frequency): \"max\" is not a number"},
        {6, "-36", "field 7 (displacement): \"-36\" is negative"},
        {7, "-2900", "field 8 (speed): \"-2900\" is negative"},
        {21, "-400", "field 22 (voltage): \"-400\" is negative"},
        {19, "-50", "field 20 (mains frequency): \"-50\" is negative"},
        {23, "-25", "field 24 (lowest drive frequency): \"-25\" is negative"},
        {0, "", "field 1 (name) is empty"},
        {0, "  ", "field 1 (name) is empty"},
        {2, "scroll", "field 3 (compressor type): \"scroll\" is not a compressor type"},
        {4, "1.0", "field 5 (status): \"1.0\" is not a whole number"},
    };
    for (const auto& c : cases) {
        TvbkCompressorPolynomial p;
        std::string reason;
        // The optional fourth argument receives the text that tells the user which field stopped
        // the import. The full text is compared, so a change of wording must be made here too.
        EXPECT_FALSE(p.ImportPoly(ImportRow().Set(c.field, c.value).List(), "Copeland", 1, &reason)) << c.value;
        EXPECT_EQ(reason, c.reason);
    }
    // the steps of a two-step row are named as the row orders them (step 2 first)
    std::string reason;
    TvbkCompressorPolynomial two;
    // 49 + 40 skips step 2, and 13 is block 1 (power), coefficient index 3. That is index 102,
    // reported as field 103 and C4 of step 1.
    EXPECT_FALSE(two.ImportPoly(ImportRow(2).Set(49 + 40 + 13, "x").List(), "Copeland", 1, &reason));
    EXPECT_EQ(reason, "field 103 (C4 of the power block of step 1): \"x\" is not a number");
    TvbkCompressorPolynomial shortRow;
    // Cutting to 26 fields leaves indexes 0 to 25, so the first one missing is index 26, the
    // envelope count. A missing field gets its own wording, different from an empty one.
    EXPECT_FALSE(shortRow.ImportPoly(ImportRow().Truncate(26).List(), "Copeland", 1, &reason));
    EXPECT_EQ(reason, "field 27 (envelope points) is missing");
    // zero is a size, and blank optional numbers keep their defaults
    TvbkCompressorPolynomial zero;
    // Field 49 + 5 is C6 of the capacity block. Blank gives 0 there, while the C1 before it must
    // still be a proper number if any text is present.
    ASSERT_TRUE(Import(zero, ImportRow().Set(7, "0").Set(49 + 5, "").Set(12, "")));
    EXPECT_DOUBLE_EQ(zero.Speed(), 0.0);
    EXPECT_DOUBLE_EQ(zero.QeElement().CoeffVal(1, 6), 0.0);
}

TEST_F(CompressorImportTest, AnInvalidTypeLeavesTheStoredTypeAndStopsTheRow)
{
    TvbkCompressorPolynomial p;
    // The false result together with displacement 0 instead of 72 / 3600 = 0.02 shows where
    // reading stops. Fields are not read in row order: the envelope from field 26 on is already
    // stored when field 2 is checked.
    EXPECT_FALSE(Import(p, ImportRow().Set(2, "Rotary").Set(6, "72")));
    EXPECT_EQ(p.CompressorType(), ctReciprocating);
    EXPECT_DOUBLE_EQ(p.V_disp_cat(), 0.0);   // reading stopped before the displacement
    EXPECT_EQ(p.Envelope().NumPoints(), 4);  // the envelope came before

    TvbkCompressorPolynomial q;
    // The type is checked before the motor, so it is already stored as scroll here. The motor
    // value is the one the record started with, since the lower-case text is refused.
    EXPECT_FALSE(Import(q, ImportRow().Set(3, "semihermetic")));
    EXPECT_EQ(q.CompressorType(), ctScroll);
    EXPECT_EQ(q.MotorConfiguration(), mcSemiHermetic);

    TvbkCompressorPolynomial r;
    ASSERT_TRUE(Import(r, ImportRow().Set(2, "Rolling piston").Set(3, "Open")));
    EXPECT_EQ(r.CompressorType(), ctRollingPiston);
    EXPECT_EQ(r.MotorConfiguration(), mcOpen);
}

TEST_F(CompressorImportTest, PowerSupplyAndFrequencyCases)
{
    // "ac" is AC power but not the exact text: the electrical fields are not read.
    TvbkCompressorPolynomial lower;
    // The "x" in the phases field would refuse a row marked "AC"; here it passes because it is
    // never looked at. The drive frequencies are skipped as well, so 30 and 90 stay instead of the
    // row's 25 and 70.
    ASSERT_TRUE(Import(lower, ImportRow().Set(18, "ac").Set(20, "x").Set(21, "230").Set(22, "9")));
    EXPECT_TRUE(lower.ACPower());
    EXPECT_EQ(lower.Phases(), 3);
    EXPECT_DOUBLE_EQ(lower.Voltage(), 400.0);
    EXPECT_DOUBLE_EQ(lower.MaxOpCurrent(), 0.0);
    EXPECT_DOUBLE_EQ(lower.MinCapFrequency(), 30.0);
    EXPECT_DOUBLE_EQ(lower.MaxCapFrequency(), 90.0);

    // DC: no frequency in the identity; the electrical fields are read.
    TvbkCompressorPolynomial dc;
    ASSERT_TRUE(Import(dc, ImportRow().Set(18, "DC").Set(20, "1").Set(21, "48").Set(22, "30")));
    EXPECT_FALSE(dc.ACPower());
    EXPECT_EQ(dc.Phases(), 1);
    EXPECT_DOUBLE_EQ(dc.Voltage(), 48.0);
    EXPECT_EQ(dc.IDName(), "ZS21K4E, R134a");

    // A blank mains frequency: no frequency in the identity.
    TvbkCompressorPolynomial blank;
    // Blank sets the ignore flag and leaves the frequency at 50 Hz, so callers must look at the
    // flag and not at Frequency() alone.
    ASSERT_TRUE(Import(blank, ImportRow().Set(19, "  ")));
    EXPECT_TRUE(blank.IgnoreFrequency());
    EXPECT_EQ(blank.Frequency(), f50);
    EXPECT_EQ(blank.IDName_trimmed(), "ZS21K4E,R134a");

    // 60 Hz; blank drive frequencies fall back to the mains frequency;
    // rounding takes halves to the even neighbour.
    TvbkCompressorPolynomial sixty;
    // 2,5 phases become 2, the even neighbour, where rounding halves up would give 3.
    ASSERT_TRUE(Import(sixty, ImportRow().Set(19, "60").Set(20, "2,5").Set(23, "").Set(24, " ")));
    EXPECT_EQ(sixty.Frequency(), f60);
    EXPECT_EQ(sixty.IDName(), "ZS21K4E, R134a, 60Hz");
    EXPECT_EQ(sixty.Phases(), 2);
    EXPECT_DOUBLE_EQ(sixty.MinCapFrequency(), 60.0);
    EXPECT_DOUBLE_EQ(sixty.MaxCapFrequency(), 60.0);

    // The value is rounded first and then compared with 50: 50.5 and 49.5 both round to 50, while
    // 51,5 rounds to 52 and counts as 60 Hz. A written "0" also gives 60 Hz, so it is not the same
    // as a blank field.
    const struct {
        const char* text;
        TFrequency frequency;
    } frequencies[] = {{"50", f50}, {"50,4", f50}, {"50.5", f50}, {"49.5", f50}, {"51,5", f60}, {"0", f60}};
    for (const auto& f : frequencies) {
        TvbkCompressorPolynomial p;
        ASSERT_TRUE(Import(p, ImportRow().Set(19, f.text))) << f.text;
        EXPECT_EQ(p.Frequency(), f.frequency) << f.text;
    }
    TvbkCompressorPolynomial three;
    // The counterpart to 2,5: the even neighbour of 3.5 is 4, so halves are not simply cut off.
    ASSERT_TRUE(Import(three, ImportRow().Set(20, "3.5")));
    EXPECT_EQ(three.Phases(), 4);

    // A blank heat loss falls back to 5.
    TvbkCompressorPolynomial q;
    ASSERT_TRUE(Import(q, ImportRow().Set(25, "")));
    EXPECT_DOUBLE_EQ(q.QFactor(), 5.0);
}

TEST_F(CompressorImportTest, TheMakersSeriesGetTheirNewNames)
{
    // The suffix depends on manufacturer, series, refrigerant and status together, and the texts
    // are case-sensitive. The refrigerant limits the Y names but not the -K ones: R22 blocks the
    // first and still allows the second. A name that already ends in the letter is left as it is,
    // which keeps a second import from adding it twice.
    const struct {
        const char* manufacturer;
        const char* series;
        const char* rnumber;
        const char* status;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Bitzer", "CSH", "R134a", "0", "CSH6553-60", "CSH6553-60Y"},
        {"Bitzer", "CSW", "R134a", "1", "CSW6583", "CSW6583Y"},
        {"Bitzer", "HHK", "R404A", "0", "HHK1", "HHK1Y"},
        {"Bitzer", "CSH", "R134a", "0", "CSH7553Y", "CSH7553Y"},
        {"Bitzer", "CSH", "R744", "0", "CSH6553", "CSH6553"},
        {"Bitzer", "CSH", "R22", "0", "CSH6553", "CSH6553"},
        {"Bitzer", "CSH", "R134a", "2", "CSH6553", "CSH6553"},  // discontinued: "Former types"
        {"Bitzer", "csh", "R134a", "0", "CSH6553", "CSH6553"},
        {"bitzer", "CSH", "R134a", "0", "CSH6553", "CSH6553"},
        {"Bitzer", "OS", "R134a", "0", "OS8571", "OS8571-K"},
        {"Bitzer", "OHK", "R22", "0", "OHK1", "OHK1-K"},
        {"Bitzer", "OS", "R134a", "0", "OS8571K", "OS8571K"},
        {"Bitzer", "OSK", "R134a", "0", "OS8571", "OS8571"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manufacturer) + " " + c.series + " " + c.rnumber + " " + c.name);
        TvbkCompressorPolynomial p;
        ASSERT_TRUE(Import(p, ImportRow().Set(0, c.name).Set(1, c.series).Set(4, c.status).Set(5, c.rnumber),
                           c.manufacturer));
        EXPECT_EQ(p.Name(), c.expected);
        // One side must be a std::string; comparing two const char* would compare addresses and
        // not the texts.
        if (std::string(c.name) != c.expected) {
            ASSERT_EQ(p.NameAliases().Count(), 1);
            EXPECT_EQ(p.NameAliases()[0], c.name);
        } else {
            EXPECT_EQ(p.NameAliases().Count(), 0);
        }
    }

    // The old name stays a way to find the compressor.
    TvbkCompressorPolynomial p;
    // The blank in the name disappears in the identities. Both the old and the new name must be
    // listed; their order is left open, hence the search.
    ASSERT_TRUE(Import(p, ImportRow().Set(0, "CSH 6553").Set(1, "CSH"), "Bitzer"));
    const std::vector<std::string> ids = p.IDAliases();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "CSH6553,R134a,50Hz"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "CSH6553Y,R134a,50Hz"), ids.end());
}

TEST_F(CompressorImportTest, ImportClearsOldAliasesAndStoresR507AsR507)
{
    TvbkCompressorPolynomial p;
    // Added before the import to prove that a reused record does not carry over aliases of its
    // former compressor.
    p.NameAliases().Add("old");
    ASSERT_TRUE(Import(p, ImportRow().Set(5, "R507A")));
    EXPECT_EQ(p.RNumber(), "R507");
    EXPECT_EQ(p.NameAliases().Count(), 0);
}

TEST_F(CompressorImportTest, EnvelopeUsesTenPointsAndTheStepCountStaysAtField47)
{
    ImportRow row;
    // Twelve points would run to field 27 + 24 - 1 = 50 and swallow the step count and the first
    // coefficients. Only fields 27 to 46 belong to the envelope, so the import stops at ten.
    row.Set(26, "12");
    for (int k = 0; k < 10; ++k)
        row.Set(27 + 2 * k, std::to_string(-40 + 5 * k)).Set(28 + 2 * k, std::to_string(20 + k));
    TvbkCompressorPolynomial p;
    ASSERT_TRUE(Import(p, row));
    ASSERT_EQ(p.Envelope().NumPoints(), 10);
    // Last point, k = 9: -40 + 5 x 9 = 5 and 20 + 9 = 29, read from fields 45 and 46.
    EXPECT_DOUBLE_EQ(p.Envelope().Points()[9].Te, 5.0);
    EXPECT_DOUBLE_EQ(p.Envelope().Points()[9].Tc, 29.0);
    EXPECT_EQ(p.CapacitySteps(), 1);

    // Fewer points: only the fields of the points used must be numbers.
    TvbkCompressorPolynomial q;
    // With a count of 0 the text in field 27 is never converted, so it cannot refuse the row.
    ASSERT_TRUE(Import(q, ImportRow().Set(26, "0").Set(27, "x")));
    EXPECT_EQ(q.Envelope().NumPoints(), 0);
}

TEST_F(CompressorImportTest, EvaporatingPressuresBecomeBubbleTemperatures)
{
    // CO2 envelope whose first coordinates are evaporating pressures in bar:
    // 45 bar + 273.15 lies above the critical temperature, so all are pressures.
    const double teC[] = {-40.0, -10.0, 10.0, -40.0};
    const double tcBar[] = {60.0, 100.0, 120.0, 80.0};
    ImportRow row;
    row.Set(0, "4MTC-10K").Set(5, "R744").Set(15, "1").Set(13, "90").Set(14, "35");
    // The first coordinates are pressures in bar, and the one for 10 °C is the largest. It alone
    // exceeds the limit and decides for all four; the pressure for -40 °C would pass as a
    // temperature by itself.
    for (int k = 0; k < 4; ++k)
        row.Set(27 + 2 * k, vbkFloatToText(CO2SaturationPressure(teC[k]), ','))
            .Set(28 + 2 * k, vbkFloatToText(tcBar[k], '.'));
    TvbkCompressorPolynomial p;
    ASSERT_TRUE(Import(p, row));
    ASSERT_EQ(p.Envelope().NumPoints(), 4);
    TRefrigerantWrapper co2;
    co2.SetRNumber("R744");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto& point = p.Envelope().Points()[static_cast<std::size_t>(k)];
        EXPECT_NEAR(point.Te, teC[k], 0.2);
        // Two tolerances for two questions. The 0.2 K above allows for the difference between the
        // pressure formula and the refrigerant model. This check recomputes the model's bubble
        // point, with bar turned into Pa and K into °C, and must agree almost exactly.
        EXPECT_NEAR(point.Te, co2.TBubP(CO2SaturationPressure(teC[k]) * 100000.0, -1.0) - 273.15, 1e-9);
        // Only the first coordinate is converted; the second keeps the number from the row.
        EXPECT_DOUBLE_EQ(point.Tc, tcBar[k]);
    }

    // First coordinates at or below the limit stay temperatures.
    ImportRow plain;
    plain.Set(5, "R744").Set(15, "1");
    // 30 °C is the critical case: 303.15 K is just below the critical temperature of CO2, about
    // 304.1 K, so no coordinate is taken for a pressure.
    const double te[] = {-50.0, -50.0, 30.0, -5.0};
    for (int k = 0; k < 4; ++k)
        plain.Set(27 + 2 * k, vbkFloatToText(te[k], '.'));
    TvbkCompressorPolynomial q;
    ASSERT_TRUE(Import(q, plain));
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(q.Envelope().Points()[static_cast<std::size_t>(k)].Te, te[k]);

    // An unknown refrigerant: no critical temperature, the values stay.
    TvbkCompressorPolynomial unknown;
    ASSERT_TRUE(Import(unknown, ImportRow().Set(5, "R9999").Set(27, "45")));
    EXPECT_DOUBLE_EQ(unknown.Envelope().Points()[0].Te, 45.0);

    // A pressure above the critical pressure has no bubble point: rejected.
    TvbkCompressorPolynomial beyond;
    // 120 is read as bar because it is far above the limit as a temperature, and it exceeds the
    // critical pressure of about 74 bar. The row with 70 differs in that field alone and passes.
    // Both have transcritical code 0, so the conversion does not depend on that code.
    EXPECT_FALSE(
        Import(beyond, ImportRow().Set(5, "R744").Set(27, "120").Set(29, "10").Set(31, "26").Set(33, "45")));
    TvbkCompressorPolynomial within;
    EXPECT_TRUE(
        Import(within, ImportRow().Set(5, "R744").Set(27, "70").Set(29, "10").Set(31, "26").Set(33, "45")));
}

TEST_F(CompressorImportTest, TranscriticalRowsWithMassFlowBlocks)
{
    ImportRow row(2);
    row.Set(0, "4MTC-10K").Set(1, "").Set(5, "R744").Set(8, "9").Set(9, "2").Set(15, "1").Set(48, "50");
    row.Set(27, "-40")
        .Set(28, "60")
        .Set(29, "-40")
        .Set(30, "100")
        .Set(31, "-5")
        .Set(32, "120")
        .Set(33, "-5")
        .Set(34, "60");
    // Block 3 of step 2 covers fields 79 to 88. Step 1 gets none, so the test sees a step with and
    // a step without mass flow in one record.
    row.SetBlock(2, 3, ImportRow::Coeffs(700.0));  // mass flow of the full-load step
    TvbkCompressorPolynomial p;
    p.QeElement().SetDataFactor(1000);
    // 3600 is the factor for mass-flow data. It replaces the 1000 set above, because the capacity
    // element now holds mass flow.
    ASSERT_TRUE(Import(p, row, "Bitzer", 3600));
    EXPECT_TRUE(p.Transcritical());
    EXPECT_TRUE(p.TestCondition().Transcritical);
    EXPECT_EQ(p.TestCondition().TestConditionType, tcEN12900CO2Transcritical);
    EXPECT_EQ(p.TestCondition().TestApplication, taHBP);
    // The row says 45 and 0; 100 and 40 belong to the chosen standard.
    EXPECT_DOUBLE_EQ(p.TestCondition().Tc, 100.0);
    EXPECT_DOUBLE_EQ(p.TestCondition().DTsc, 40.0);
    EXPECT_TRUE(p.QeContainsM());
    EXPECT_EQ(p.QeElement().DataFactor(), 3600);
    EXPECT_EQ(p.QeElement().Coeff(2), AsArray(ImportRow::Coeffs(700.0)));  // replaces the Qe block
    EXPECT_EQ(p.QeElement().Coeff(1), AsArray(ImportRow::Coeffs(1001.0)));
    EXPECT_EQ(p.Name(), "4MTC-10K");  // R744: no new name
    // The highest second coordinate of the envelope points set above.
    EXPECT_DOUBLE_EQ(p.TcMax(), 120.0);

    // Code 2: a transcritical compressor rated at a subcritical condition;
    // without an application it is HBP. Capacity data without mass-flow
    // blocks stay capacities.
    TvbkCompressorPolynomial sub;
    ASSERT_TRUE(Import(sub, ImportRow().Set(5, "R744").Set(15, "2").Set(9, "")));
    EXPECT_TRUE(sub.Transcritical());
    EXPECT_FALSE(sub.TestCondition().Transcritical);
    EXPECT_EQ(sub.TestCondition().TestApplication, taHBP);
    EXPECT_FALSE(sub.QeContainsM());
    EXPECT_EQ(sub.QeElement().Coeff(1), AsArray(ImportRow::Coeffs(1001.0)));

    // A subcritical row's mass-flow block is read and ignored.
    TvbkCompressorPolynomial subcritical;
    ImportRow withFlow;
    withFlow.SetBlock(1, 3, ImportRow::Coeffs(5.0));
    // The factor 3600 is passed here too but must not reach the record, since the code in field 15
    // is 0 and the capacity block stays in use.
    ASSERT_TRUE(Import(subcritical, withFlow, "Copeland", 3600));
    EXPECT_FALSE(subcritical.QeContainsM());
    EXPECT_EQ(subcritical.QeElement().DataFactor(), 1);
    EXPECT_EQ(subcritical.QeElement().Coeff(1), AsArray(ImportRow::Coeffs(1001.0)));
}

// ---- metadata rows ---------------------------------------------------------------

TEST_F(CompressorImportTest, MetadataRowFillsANewRecord)
{
    TvbkCompressorPolynomial p;
    // Order of a metadata row: manufacturer, name, series, refrigerant, frequency, status, number
    // of aliases, then the aliases. Status 3 combines 1 for certified with 2 for discontinued.
    ASSERT_TRUE(p.UpdatePolyMetadata(
        MetaRow({"Bitzer", "4FES-5Y", "4FES", "R507A", "60", "3", "3", "4FES-5", "4FES5", "4 FES-5Y"})));
    EXPECT_EQ(p.Manufacturer(), "Bitzer");
    EXPECT_EQ(p.Name(), "4FES-5Y");
    EXPECT_EQ(p.StoredCategory(), "4FES");
    EXPECT_EQ(p.RNumber(), "R507");
    EXPECT_EQ(p.Frequency(), f60);
    EXPECT_FALSE(p.IgnoreFrequency());
    EXPECT_TRUE(p.AsercomCertified());
    EXPECT_TRUE(p.Discontinued());
    // "4 FES-5Y" is the record's own identity once the blank is gone.
    EXPECT_EQ(p.NameAliases().Lines(), (std::vector<std::string>{"4FES-5", "4FES5"}));

    // A record with a name is left alone.
    EXPECT_FALSE(p.UpdatePolyMetadata(MetaRow({"Other", "X1", "X", "R22", "", "0", "0"})));
    EXPECT_EQ(p.Manufacturer(), "Bitzer");
    EXPECT_EQ(p.NameAliases().Count(), 2);
}

TEST_F(CompressorImportTest, MetadataAliasesAreReadAsFarAsTheRowGoes)
{
    TvbkCompressorPolynomial p;
    // The row announces three aliases and has two. That is accepted, unlike a missing count field.
    ASSERT_TRUE(
        p.UpdatePolyMetadata(MetaRow({"Dorin", "H550CC", "H", "R134a", "", "0", "3", "H55CC", "h55cc"})));
    EXPECT_TRUE(p.IgnoreFrequency());
    EXPECT_EQ(p.NameAliases().Lines(), (std::vector<std::string>{"H55CC"}));  // a case variant is known

    TvbkCompressorPolynomial q;
    // 0,4 rounds to 0, and here 0 means that the frequency is ignored, unlike in a data row, where
    // "0" gives 60 Hz. Of the four aliases the single letter, the empty one and the repeated one
    // are dropped.
    ASSERT_TRUE(q.UpdatePolyMetadata(
        MetaRow({"Dorin", "H550CC", "H", "R134a", "0,4", "0", "4", "A", "", "AB", "AB"})));
    EXPECT_TRUE(q.IgnoreFrequency());
    EXPECT_EQ(q.NameAliases().Lines(), (std::vector<std::string>{"AB"}));

    // The record's own identity is not an alias, also while no alias is known yet.
    TvbkCompressorPolynomial self;
    ASSERT_TRUE(
        self.UpdatePolyMetadata(MetaRow({"Dorin", "H550CC", "H", "R9999", "", "0", "2", "H 550CC", "H550"})));
    EXPECT_EQ(self.NameAliases().Lines(), (std::vector<std::string>{"H550"}));

    TvbkCompressorPolynomial fifty;
    ASSERT_TRUE(fifty.UpdatePolyMetadata(MetaRow({"Dorin", "H550CC", "H", "R134a", "50", "1", "0"})));
    EXPECT_EQ(fifty.Frequency(), f50);
    EXPECT_FALSE(fifty.IgnoreFrequency());
    EXPECT_EQ(fifty.IDName(), "H550CC, R134a, 50Hz");

    // Faults in turn: frequency, status, alias count, and a row that ends before the count. Each
    // row has at least six fields, which the failure message relies on.
    const std::vector<std::vector<std::string>> bad = {
        {"Dorin", "H550CC", "H", "R134a", "fifty", "0", "0"},
        {"Dorin", "H550CC", "H", "R134a", "", "x", "0"},
        {"Dorin", "H550CC", "H", "R134a", "", "0", "two"},
        {"Dorin", "H550CC", "H", "R134a", "", "0"},
    };
    for (const auto& fields : bad) {
        TvbkCompressorPolynomial r;
        EXPECT_FALSE(r.UpdatePolyMetadata(MetaRow(fields))) << fields[4] << "|" << fields[5];
        // The name is stored before the numbers are checked. A refused record is therefore no
        // longer empty, and a second call on it would be turned away as already named.
        EXPECT_EQ(r.Name(), "H550CC");  // partly filled
    }
}

TEST_F(CompressorImportTest, MetadataExportAndReadBack)
{
    TvbkCompressorPolynomial none;
    EXPECT_EQ(none.ExportMetadata(), nullptr);

    TvbkCompressorPolynomial p;
    // The series is left blank so that the export has to derive it from the name.
    ASSERT_TRUE(Import(p, ImportRow().Set(0, "ZR 61 KCE").Set(1, "").Set(4, "3").Set(19, "60")));
    // Twelve aliases, because the two directions differ: the export writes them all, while reading
    // back keeps the first ten.
    for (int i = 0; i < 12; ++i)
        p.NameAliases().Add("ZR61-" + std::to_string(i));
    const auto list = p.ExportMetadata();
    ASSERT_NE(list, nullptr);
    // A discontinued record keeps its own series in the line.
    std::vector<std::string> expected = {"Copeland", "ZR 61 KCE", "ZR", "R134a", "60", "3", "12"};
    for (int i = 0; i < 12; ++i)
        expected.push_back("ZR61-" + std::to_string(i));
    EXPECT_EQ(list->Lines(), expected);
    EXPECT_EQ(TvbkCompressorPolynomial::MetadataDelimiter, ';');

    TvbkCompressorPolynomial back;
    ASSERT_TRUE(back.UpdatePolyMetadata(*list));
    EXPECT_EQ(back.Name(), "ZR 61 KCE");
    EXPECT_EQ(back.StoredCategory(), "ZR");
    // The shown category of a discontinued record differs from the stored series. Exporting the
    // shown one would lose the series for good.
    EXPECT_EQ(back.Category(), "Former types");
    // An explicitly set category takes precedence over the series derived from the name. The
    // record read back earlier is separate and does not change.
    p.SetCategory("Scroll ZR");
    const auto named = p.ExportMetadata();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Lines()[2], "Scroll ZR");
    EXPECT_EQ(back.Frequency(), f60);
    EXPECT_TRUE(back.AsercomCertified());
    EXPECT_TRUE(back.Discontinued());
    ASSERT_EQ(back.NameAliases().Count(), 10);
    EXPECT_EQ(back.NameAliases()[9], "ZR61-9");
    EXPECT_EQ(back.IDName_trimmed(), p.IDName_trimmed());

    // Series from the name, empty frequency field when the frequency is ignored.
    TvbkCompressorPolynomial q;
    ASSERT_TRUE(Import(q, ImportRow().Set(0, "2KES-05").Set(1, "").Set(19, "")));
    const auto row = q.ExportMetadata();
    ASSERT_NE(row, nullptr);
    // The empty frequency field carries the ignore flag. Writing 50 instead would put 50Hz into
    // the identity when the row is read back, and the last check would fail.
    EXPECT_EQ(row->Lines(), (std::vector<std::string>{"Copeland", "2KES-05", "2KES", "R134a", "", "0", "0"}));
    TvbkCompressorPolynomial qBack;
    ASSERT_TRUE(qBack.UpdatePolyMetadata(*row));
    EXPECT_TRUE(qBack.IgnoreFrequency());
    EXPECT_EQ(qBack.IDName_trimmed(), q.IDName_trimmed());
}
