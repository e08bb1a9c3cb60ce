/*
 * Exercises TvbkCompressorPolyElement, which keeps ten polynomial coefficients, a defined flag and
 * a raw table over Te and Tc for each step. An element is first sized with SetCapacitySteps; then
 * DefineCoeff sets a step's coefficients directly, or a table is filled and PolyFromData fits
 * them. Most tables are built from one known polynomial, so a fit can be held against the
 * coefficients that produced its points. Further tests cover validity, comparing and assigning,
 * CSV export and the round trip through an ini file, with damaged table sizes among the input.
 */
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.PolyElement.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::TempDir;

// All ten coefficients are nonzero and different, so a lost or swapped term shows up in a fit.
// Index 0 here corresponds to coefficient 1 of the element: CoeffVal(s, k) is compared with
// KnownPoly[k - 1].
const TCoeffArray KnownPoly = {2500.0, 85.0, -22.0, 1.3, -0.6, 0.05, 0.011, -0.004, 0.002, -0.0003};

// The order of terms must match the element's own, or the fit tests would compare coefficients of
// different terms. For te = 0 and tc = 10 only c[0], c[2], c[5] and c[9] count: 2500 - 220 + 5 -
// 0.3 = 2284.7.
double Poly(const TCoeffArray& c, double te, double tc)
{
    return c[0] + c[1] * te + c[2] * tc + c[3] * te * te + c[4] * te * tc + c[5] * tc * tc +
           c[6] * te * te * te + c[7] * te * te * tc + c[8] * te * tc * tc + c[9] * tc * tc * tc;
}

// Fills step s with a table of the known polynomial over Te values tes and
// Tc values tcs.
void FillTable(TvbkCompressorPolyElement& e, int s, const std::vector<double>& tes,
               const std::vector<double>& tcs)
{
    // Sizing comes first because it sets the whole table to -300, temperatures included. Values
    // written before it would be lost.
    e.SetRawNumTeTc(s, static_cast<int>(tes.size()), static_cast<int>(tcs.size()));
    // Table indices count from 1, since index 0 is the place of the temperatures; tcs[0] therefore
    // becomes Tc number 1.
    for (size_t j = 0; j < tcs.size(); ++j)
        e.SetRawTc(s, static_cast<int>(j + 1), tcs[j]);
    for (size_t i = 0; i < tes.size(); ++i) {
        e.SetRawTe(s, static_cast<int>(i + 1), tes[i]);
        for (size_t j = 0; j < tcs.size(); ++j)
            e.SetRawData(s, static_cast<int>(i + 1), static_cast<int>(j + 1),
                         Poly(KnownPoly, tes[i], tcs[j]));
    }
}

// A 4 x 4 table of the known polynomial in which only the cells (i, j),
// counted from 0, with i + j <= 3 hold values: ten points on which a cubic
// is determined.
void FillTriangle(TvbkCompressorPolyElement& e, int s)
{
    FillTable(e, s, {-35, -20, -10, 5}, {20, 32, 45, 55});
    // Six of the sixteen cells go back to -300, the mark of an empty cell, which leaves 4 + 3 + 2
    // + 1 = 10. Cell (4, 2), at Te 5 and Tc 32, is one of the six; the fit tests fill it again
    // when they need an eleventh point.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i + j > 3)
                e.SetRawData(s, i + 1, j + 1, -300.0);
}

// Holds the user's decimal separator for one block. The destructor also runs when an ASSERT leaves
// the test early, so the setting cannot leak into later tests of the same process.
class SeparatorScope {
public:
    explicit SeparatorScope(char c) { vbkSetUserDecimalSeparator(c); }
    ~SeparatorScope() { vbkSetUserDecimalSeparator('\0'); }
};

TEST(PolyElement, CreateAndSizing)
{
    TvbkCompressorPolyElement e;
    EXPECT_EQ(e.CapacitySteps(), 0);
    EXPECT_TRUE(e.PolyDefined());
    EXPECT_EQ(e.DataFactor(), 1);
    EXPECT_DOUBLE_EQ(e.ConvFactor(), 1.0);
    EXPECT_TRUE(e.CoeffArrays().empty());

    // The capacity is the highest step index, so a capacity of 1 gives steps 0 and 1. Only step 0
    // is defined from the start.
    e.SetCapacitySteps(1);
    EXPECT_TRUE(e.Defined(0));
    EXPECT_FALSE(e.Defined(1));
    for (int s = 0; s <= 1; ++s) {
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(e.CoeffVal(s, k), 0.0);
        // An empty table has the counts 0 and -1. A loop from 0 up to and including the Tc count
        // then visits no cell.
        EXPECT_EQ(e.RawNumTe(s), 0);
        EXPECT_EQ(e.RawNumTc(s), -1);
    }

    // Resizing discards every coefficient and flag but step 0's; row 0 stays.
    e.SetCapacitySteps(2);
    e.DefineCoeff(1, KnownPoly);
    e.DefineCoeff(2, KnownPoly);
    e.SetRawNumTeTc(2, 3, 4);
    e.SetRawTc(2, 1, 25.0);
    e.SetCapacitySteps(3);
    EXPECT_TRUE(e.Defined(0));
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FALSE(e.Defined(s));
        EXPECT_EQ(e.CoeffVal(s, 1), 0.0);
    }
    // The 3 x 4 table shrinks to 0 x 4 rather than to the empty 0 x -1, because the Tc values lie
    // in row 0. Code that needs a truly empty table after resizing has to call ClearRawData as
    // well.
    EXPECT_EQ(e.RawNumTe(2), 0);
    EXPECT_EQ(e.RawNumTc(2), 4);
    EXPECT_EQ(e.GetRawTc(2, 1), 25.0);

    e.SetRawNumTeTc(1, 3, 4);
    EXPECT_EQ(e.RawNumTe(1), 3);
    EXPECT_EQ(e.RawNumTc(1), 4);
    // Both bounds are inclusive and start at 0, so this checks 4 x 5 = 20 cells, the places of the
    // temperatures among them.
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 4; ++j)
            EXPECT_EQ(e.GetRawData(1, i, j), -300.0);

    e.ClearRawData();
    EXPECT_EQ(e.RawNumTe(1), 0);
    EXPECT_EQ(e.RawNumTc(1), -1);
    EXPECT_EQ(e.RawNumTc(2), -1);

    // Clear keeps the flags and factors and leaves one step.
    e.SetPolyDefined(false);
    e.SetDataFactor(1000);
    e.Clear();
    EXPECT_EQ(e.CapacitySteps(), 1);
    EXPECT_FALSE(e.PolyDefined());
    EXPECT_EQ(e.DataFactor(), 1000);
}

// What Valid looks at depends on PolyDefined: the coefficients when it is true, the raw table when
// it is false. In table mode the last step decides here, as step 1 has no table at all when the
// result is true.
TEST(PolyElement, ValidityOfPolynomialsAndTables)
{
    TvbkCompressorPolyElement e;
    e.SetCapacitySteps(2);
    e.DefineCoeff(1, KnownPoly);
    EXPECT_FALSE(e.Valid()) << "the last step sums to zero";
    // These coefficients are not all zero, but their sum is 5 - 5 = 0, and the sum is what counts.
    // A step like this is as invalid as one that was never set.
    TCoeffArray cancel{};
    cancel[0] = 5.0;
    cancel[3] = -5.0;
    e.DefineCoeff(2, cancel);
    EXPECT_FALSE(e.Valid());
    e.DefineCoeff(2, KnownPoly);
    EXPECT_TRUE(e.Valid());

    e.SetPolyDefined(false);
    // A freshly sized 3 x 4 table holds only empty-cell markers: no data.
    e.SetRawNumTeTc(2, 3, 4);
    EXPECT_FALSE(e.Valid());
    FillTable(e, 2, {-10, 0}, {20, 30, 40, 50, 60});  // 10 real values
    EXPECT_FALSE(e.Valid());
    FillTable(e, 2, {-10, 0, 5}, {20, 30, 40, 50});  // 12 real values
    EXPECT_TRUE(e.Valid());
    // Zero and cells at or below -273 do not count.
    e.SetRawData(2, 1, 1, 0.0);
    e.SetRawData(2, 1, 2, -273.0);
    EXPECT_FALSE(e.Valid());
    // The two cells above took the count from 12 to 10, which is too few. Raising one of them to
    // -272.9 makes it 11, so a table needs more than ten usable values, and a usable value lies
    // strictly above -273.
    e.SetRawData(2, 1, 2, -272.9);
    EXPECT_TRUE(e.Valid());
}

// PolyFromData works step by step: it leaves defined steps alone, fits those with more than ten
// usable points and marks them defined. The three steps here stand for enough points, one too few,
// and already defined.
TEST(PolyElement, FitFromRawData)
{
    TvbkCompressorPolyElement e;
    e.SetCapacitySteps(3);
    // Step 1: eleven well-spread points of the known polynomial.
    FillTriangle(e, 1);
    e.SetRawData(1, 4, 2, Poly(KnownPoly, 5, 32));
    // Step 2: exactly ten points.
    FillTriangle(e, 2);
    // Step 3: already defined, must keep its polynomial.
    TCoeffArray own{};
    own[0] = 42.0;
    e.DefineCoeff(3, own);
    // These 4 x 3 = 12 points would be enough for a fit. If step 3 still has its own polynomial
    // afterwards, the defined flag protected it and not a lack of data.
    FillTable(e, 3, {-30, -20, -10, 0}, {20, 35, 50});

    e.PolyFromData();
    ASSERT_TRUE(e.Defined(1));
    for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR_REL(e.CoeffVal(1, k), KnownPoly[static_cast<size_t>(k - 1)], 1e-6) << "C" << k;
    // Ten points would just determine the ten coefficients, but the fit asks for at least eleven.
    // The step stays undefined and its coefficients stay zero.
    EXPECT_FALSE(e.Defined(2));
    EXPECT_EQ(e.CoeffVal(2, 1), 0.0);
    EXPECT_EQ(e.Coeff(3), own);

    // ConvertToPoly empties every table, even of a step that stayed undefined.
    e.SetPolyDefined(false);
    // Step 2 loses its ten points here without getting a polynomial in their place, so a caller
    // who still needs such a table must copy it before converting.
    e.ConvertToPoly();
    EXPECT_TRUE(e.PolyDefined());
    EXPECT_FALSE(e.Defined(2));
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(e.RawNumTc(s), -1);
}

TEST(PolyElement, FitSkipsCellsAtOrBelowMinus273)
{
    TvbkCompressorPolyElement e;
    e.SetCapacitySteps(2);
    // Eleven real points plus one cell of -273: the cell is skipped, so the
    // fit gives back the polynomial.
    FillTriangle(e, 1);
    e.SetRawData(1, 4, 2, Poly(KnownPoly, 5, 32));
    e.SetRawData(1, 4, 4, -273.0);
    // Ten real points plus one of -272.9: that cell is used (eleven points).
    FillTriangle(e, 2);
    // The polynomial gives about 2207.3 at Te 5 and Tc 32, so a value of -272.9 pulls the fit well
    // away from KnownPoly. Were the cell skipped, only ten points would remain and the step would
    // not be defined at all.
    e.SetRawData(2, 4, 2, -272.9);
    e.PolyFromData();
    ASSERT_TRUE(e.Defined(1));
    for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR_REL(e.CoeffVal(1, k), KnownPoly[static_cast<size_t>(k - 1)], 1e-6);
    EXPECT_TRUE(e.Defined(2));
    EXPECT_FALSE(e.Coeff(2) == KnownPoly) << "the -272.9 cell took part";
}

TEST(PolyElement, FitOfMoreThan5000Points)
{
    TvbkCompressorPolyElement e;
    e.SetCapacitySteps(1);
    std::vector<double> tes, tcs;
    // 80 Te values from -40 to -0.5 and 70 Tc values from 15 to 49.5 make a full grid without
    // empty cells.
    for (int i = 0; i < 80; ++i)
        tes.push_back(-40.0 + 0.5 * i);
    for (int j = 0; j < 70; ++j)
        tcs.push_back(15.0 + 0.5 * j);
    FillTable(e, 1, tes, tcs);  // 5600 points
    e.PolyFromData();
    ASSERT_TRUE(e.Defined(1));
    EXPECT_NEAR_REL(e.CoeffVal(1, 1), KnownPoly[0], 1e-6);
    EXPECT_NEAR_REL(e.CoeffVal(1, 10), KnownPoly[9], 1e-6);
}

// Each section brings b back into agreement with a, or knows exactly what still differs, before it
// changes the next property. The order of the sections therefore matters: moving one changes which
// differences the comparison can find.
TEST(PolyElement, CompareAndAssign)
{
    TvbkCompressorPolyElement a, b;
    a.SetCapacitySteps(2);
    a.DefineCoeff(1, KnownPoly);
    a.DefineCoeff(2, KnownPoly);
    FillTable(a, 2, {-10, 0}, {30, 40, 50});
    a.SetConvFactor(0.9);
    a.SetDataFactor(1000);
    // SetDefined changes only the flag. An undefined step can thus hold nonzero coefficients, and
    // Assign has to carry over both.
    a.SetDefined(1, false);  // keeps its coefficients

    b.Assign(a);
    EXPECT_EQ(b.CapacitySteps(), 2);
    EXPECT_EQ(b.DataFactor(), 1000);
    EXPECT_DOUBLE_EQ(b.ConvFactor(), 0.9);
    EXPECT_FALSE(b.Defined(1));
    EXPECT_EQ(b.Coeff(1), KnownPoly);
    EXPECT_TRUE(b.Defined(2));
    EXPECT_EQ(b.RawNumTe(2), 2);
    EXPECT_EQ(b.RawNumTc(2), 3);
    // The corner cell (0, 0) is neither a temperature nor a table value, so it is left out of the
    // comparison.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j)
            if (i + j > 0) {
                EXPECT_EQ(b.GetRawData(2, i, j), a.GetRawData(2, i, j));
            }
    // CompareDetails takes no argument: it tells what the latest SamePolyElement call on the same
    // object found, so it has to be asked after that call.
    EXPECT_TRUE(a.SamePolyElement(b));
    EXPECT_TRUE(a.CompareDetails().Empty());

    b.Assign(b);  // no effect
    EXPECT_EQ(b.Coeff(1), KnownPoly);

    // Raw tables and ConvFactor take no part.
    b.SetConvFactor(1.0);
    b.ClearRawData();
    EXPECT_TRUE(a.SamePolyElement(b));

    b.SetPolyDefined(false);
    EXPECT_FALSE(a.SamePolyElement(b));
    EXPECT_TRUE(a.CompareDetails().Contains(ecrPolyDefinedDifferent));
    b.SetPolyDefined(true);

    // The data factor scales the compared coefficients: 1 kW = 1000 W.
    TCoeffArray watts = KnownPoly;
    for (double& c : watts)
        c *= 1000.0;
    // With a factor of 1 the first coefficient counts as 2500000 x 1, and in a as 2500 x 1000,
    // which is equal. DefineCoeff sets the defined flag, so step 1 must be set back to undefined
    // to match a again.
    b.SetDataFactor(1);
    b.DefineCoeff(1, watts);
    b.SetDefined(1, false);
    b.DefineCoeff(2, watts);
    EXPECT_TRUE(a.SamePolyElement(b));
    b.DefineCoeff(2, KnownPoly);
    EXPECT_FALSE(a.SamePolyElement(b));
    EXPECT_TRUE(a.CompareDetails().Contains(ecrCoefDiff));
    b.DefineCoeff(1, KnownPoly);
    b.SetDefined(1, false);

    // Factors and coefficients now agree, and the flag of step 1 is the only difference left. That
    // is why the result can be compared with a set of exactly one entry.
    b.SetDataFactor(1000);
    b.SetDefined(1, true);
    EXPECT_FALSE(a.SamePolyElement(b));
    EXPECT_EQ(a.CompareDetails(), TElementCompareResults{ecrDefinedDiff});

    // Resizing also empties the steps of b. Only a then still has coefficients and a defined step
    // 2, and the comparison reports this next to the capacities of 2 and 3.
    b.SetCapacitySteps(3);
    EXPECT_FALSE(a.SamePolyElement(b));
    EXPECT_TRUE(a.CompareDetails().Contains(ecrCapStepsDifferent));
    EXPECT_TRUE(a.CompareDetails().Contains(ecrMoreCoefInNew));
    EXPECT_TRUE(a.CompareDetails().Contains(ecrMoreDefinedInNew));
}

// Cells are stored by (Te, Tc), but the export writes one line per Tc and one column per Te. The
// cell (2, 3) = 0.1 therefore stands in the line of Tc 50 under Te 0. Lines are appended, so what
// the list held before stays in front.
TEST(PolyElement, ExportToCsvWritesTablesTransposed)
{
    TvbkCompressorPolyElement e;
    e.SetCapacitySteps(2);
    e.SetRawNumTeTc(1, 2, 3);
    e.SetRawTe(1, 1, -10.5);
    e.SetRawTe(1, 2, 0.0);
    e.SetRawTc(1, 1, 30.0);
    e.SetRawTc(1, 2, 40.0);
    e.SetRawTc(1, 3, 50.0);
    e.SetRawData(1, 1, 1, 1234.5);
    e.SetRawData(1, 2, 3, 0.1);
    {
        SeparatorScope scope('.');
        TvbkStringList list{"kept"};
        e.ExportToCsv(list);
        const TvbkStringList expected{
            "kept", "1", "Tc/Te,-10.5,0,", "30,1234.5,-300,", "40,-300,-300,", "50,-300,0.1,", "2", "Tc/Te,"};
        EXPECT_EQ(list, expected);
    }
    {
        // With a decimal comma the fields are parted by semicolons; otherwise -10,5 would read as
        // two fields. Step 1 gives five lines, and step 2 without a table still gives its number
        // and header, which makes seven.
        SeparatorScope scope(',');
        TvbkStringList list;
        e.ExportToCsv(list);
        ASSERT_EQ(list.Count(), 7);
        EXPECT_EQ(list[1], "Tc/Te;-10,5;0;");
        EXPECT_EQ(list[2], "30;1234,5;-300;");
        EXPECT_EQ(list[6], "Tc/Te;");
    }
}

TEST(PolyElement, SaveAndLoadRestoreEverything)
{
    TempDir dir;
    const std::string file = (dir / "Comp.ini").string();
    TvbkCompressorPolyElement a;
    a.SetCapacitySteps(3);
    TCoeffArray odd = KnownPoly;
    // One third has no finite binary or decimal form, so the exact comparison after loading fails
    // if the file keeps less than the full double.
    odd[4] = 1.0 / 3.0;
    a.DefineCoeff(1, odd);
    a.DefineCoeff(3, KnownPoly);
    a.SetDefined(3, false);
    FillTable(a, 2, {-10.25, 0}, {30, 40, 50});
    a.SetRawNumTeTc(3, 1, 0);  // a header-only table
    a.SetPolyDefined(false);
    a.SetDataFactor(1000);
    a.SetConvFactor(0.123456789);
    {
        TvbkBinaryIniFile ini(file, true);
        a.Save(ini, "Man_0_0", "Qe");
        ini.UpdateFile();
    }
    TvbkBinaryIniFile ini(file, false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    TvbkStringList keys;
    ini.ReadSection("Man_0_0", keys);
    ASSERT_GE(keys.Count(), 20);
    // Keys are the prefix, a name and then the indices. Three keys for the whole element come
    // first, then for each step its flag, ten coefficients and the table sizes, so the sizes of
    // step 1 start at index 4 + 10 = 14.
    EXPECT_EQ(keys[0], "QePolyDefined");
    EXPECT_EQ(keys[1], "QeDataFactor");
    EXPECT_EQ(keys[2], "QeConvFactor");
    EXPECT_EQ(keys[3], "QeDefined_1");
    EXPECT_EQ(keys[4], "QeCoeff_1_1");
    EXPECT_EQ(keys[14], "QeNumTc_1");
    EXPECT_EQ(keys[15], "QeNumTe_1");
    EXPECT_EQ(ini.ReadInteger("Man_0_0", "QeNumTc_1", 0), -1);
    EXPECT_TRUE(ini.ValueExists("Man_0_0", "QeData_2_2_3"));
    EXPECT_FALSE(ini.ValueExists("Man_0_0", "QeTc_1_1"));

    TvbkCompressorPolyElement b;
    b.Load(ini, "Man_0_0", "Qe", 3);
    EXPECT_TRUE(a.SamePolyElement(b));
    EXPECT_FALSE(b.PolyDefined());
    EXPECT_EQ(b.DataFactor(), 1000);
    EXPECT_EQ(b.ConvFactor(), 0.123456789);
    EXPECT_EQ(b.Coeff(1), odd);
    EXPECT_EQ(b.Coeff(3), KnownPoly);
    EXPECT_FALSE(b.Defined(3));
    for (int s = 1; s <= 3; ++s) {
        // The sizes are asserted first because the loops below use those of a as bounds for
        // reading b.
        ASSERT_EQ(b.RawNumTe(s), a.RawNumTe(s));
        ASSERT_EQ(b.RawNumTc(s), a.RawNumTc(s));
        for (int i = 0; i <= a.RawNumTe(s); ++i)
            for (int j = 0; j <= a.RawNumTc(s); ++j)
                if (i + j > 0) {
                    EXPECT_EQ(b.GetRawData(s, i, j), a.GetRawData(s, i, j));
                }
    }

    // More steps than stored: the extra step is undefined with zero
    // coefficients and a 1 x 1 table of -300.
    TvbkCompressorPolyElement c;
    c.Load(ini, "Man_0_0", "Qe", 4);
    EXPECT_FALSE(c.Defined(4));
    EXPECT_EQ(c.CoeffVal(4, 1), 0.0);
    // Sizes without keys are read as 0 and 0, which leaves the corner cell. This differs from the
    // 0 x -1 of a cleared table.
    EXPECT_EQ(c.RawNumTe(4), 0);
    EXPECT_EQ(c.RawNumTc(4), 0);
    EXPECT_EQ(c.GetRawData(4, 0, 0), -300.0);

    // A section without keys gives the defaults.
    TvbkCompressorPolyElement d;
    // The flag starts at the opposite of its default, so the test fails if Load merely leaves it
    // untouched when the key is absent.
    d.SetPolyDefined(false);
    d.Load(ini, "Nothing", "W", 1);
    EXPECT_TRUE(d.PolyDefined());
    EXPECT_EQ(d.DataFactor(), 1);
    EXPECT_EQ(d.ConvFactor(), 1.0);
    EXPECT_FALSE(d.Defined(1));
}

// Damaged sizes cost only the table, which becomes the empty 0 x -1; the flag and coefficients of
// the same step are still loaded.
TEST(PolyElement, LoadTreatsOutOfRangeTableSizesAsDamage)
{
    struct Case {
        int NumTe, NumTc;
    };
    // The pairs cover each count far too large, each count negative, and one just above the limit.
    // A Tc count of -1 is accepted only for an empty table, so {2, -1} is damage although 0 x -1
    // is not.
    const Case cases[] = {{2000000000, 5}, {5, 2000000000},         {-1, 0}, {-5, 3}, {3, -2},
                          {2, -1},         {MaxRawTableSize + 1, 1}};
    for (const Case& k : cases) {
        TvbkBinaryIniFile ini(false);
        ini.WriteBool("S", "IDefined_1", true);
        ini.WriteFloat("S", "ICoeff_1_1", 7.0);
        ini.WriteInteger("S", "INumTe_1", k.NumTe);
        ini.WriteInteger("S", "INumTc_1", k.NumTc);
        TvbkCompressorPolyElement e;
        e.Load(ini, "S", "I", 1);
        EXPECT_EQ(e.RawNumTe(1), 0) << k.NumTe << " x " << k.NumTc;
        EXPECT_EQ(e.RawNumTc(1), -1) << k.NumTe << " x " << k.NumTc;
        EXPECT_TRUE(e.Defined(1));
        EXPECT_EQ(e.CoeffVal(1, 1), 7.0);
        EXPECT_FALSE(e.Valid() && !e.PolyDefined());
    }
    // The largest accepted size still loads, with the keys of its table.
    TvbkCompressorPolyElement full;
    full.SetCapacitySteps(1);
    full.SetRawNumTeTc(1, 3, MaxRawTableSize);
    full.SetRawData(1, 3, MaxRawTableSize, 42.0);
    TvbkBinaryIniFile ini(false);
    full.Save(ini, "S", "I");
    TvbkCompressorPolyElement e;
    e.Load(ini, "S", "I", 1);
    EXPECT_EQ(e.RawNumTe(1), 3);
    EXPECT_EQ(e.RawNumTc(1), MaxRawTableSize);
    EXPECT_EQ(e.GetRawData(1, 3, MaxRawTableSize), 42.0);

    // Sizes within the limit whose temperatures and cells the section's
    // keys cannot hold are damage too: the sizes alone read no table.
    TvbkBinaryIniFile sizesOnly(false);
    sizesOnly.WriteInteger("S", "INumTe_1", 3);
    sizesOnly.WriteInteger("S", "INumTc_1", MaxRawTableSize);
    TvbkCompressorPolyElement cut;
    cut.Load(sizesOnly, "S", "I", 1);
    EXPECT_EQ(cut.RawNumTe(1), 0);
    EXPECT_EQ(cut.RawNumTc(1), -1);
}

}  // namespace
