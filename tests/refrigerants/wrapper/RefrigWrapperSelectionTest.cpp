// The wrapper's registry, name table, selection, name lists, copies and the
// switch to the outside library's fluids.
#include "CRefProp.h"
#include "CRefrigWrapper.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

std::vector<std::string> Lines(const TvbkStringList& L)
{
    return L.Lines();
}

// True when no row from 1 to 63 is empty. A test that counts list entries needs it, since a
// missing row would change the numbers.
bool RegistryComplete()
{
    for (int N = 1; N <= 63; ++N)
        if (!RefrigerantRegistryClass(N))
            return false;
    return true;
}

TEST(RefrigWrapperRegistry, EveryRowCreatesTheFluidOfItsNumber)
{
    EXPECT_EQ(RefrigerantRegistryClass(0), nullptr);
    EXPECT_EQ(RefrigerantRegistryClass(64), nullptr);
    std::set<std::string> RNumbers;
    for (int N = 1; N <= 63; ++N) {
        const TRefrigerantClass* C = RefrigerantRegistryClass(N);
        if (!C)
            continue;
        SCOPED_TRACE(C->RNumber());
        const std::unique_ptr<TRefrigerant> F = C->Create();
        EXPECT_EQ(F->InternalNumber(), N);
        EXPECT_EQ(F->RNumber(), C->RNumber());
        EXPECT_TRUE(RNumbers.insert(C->RNumber()).second);
    }
    // The loop above compares each fluid only with its own class, so it would also pass if two
    // classes had swapped numbers consistently. These fixed pairs tie numbers to names.
    const std::vector<std::pair<int, std::string>> Known{
        {1, "R12"},    {2, "R22"},         {3, "R502"}, {11, "R744"},       {17, "R404A"},
        {36, "R507A"}, {53, "R1234ze(E)"}, {57, "R32"}, {59, "R1233zd(E)"}, {63, "R515B"}};
    for (const auto& [N, R] : Known) {
        ASSERT_NE(RefrigerantRegistryClass(N), nullptr) << N;
        EXPECT_EQ(RefrigerantRegistryClass(N)->RNumber(), R);
    }
}

// Without a fluid the getters asked here answer a fixed marker instead of failing: N/A for text,
// -32768 for the internal number, -1.1e38 for physical values.
TEST(RefrigWrapperSelection, NewWrapperHasNoFluid)
{
    TRefrigerantWrapper W;
    EXPECT_TRUE(W.Error());
    EXPECT_EQ(W.Refrigerant, nullptr);
    EXPECT_EQ(W.RNumber(), "N/A");
    EXPECT_EQ(W.Formula(), "N/A");
    EXPECT_EQ(W.ChemicalName(), "N/A");
    EXPECT_EQ(W.FullName(), "N/A");
    EXPECT_EQ(W.RefTer(), "N/A");
    EXPECT_EQ(W.InternalNumber(), -32768);
    EXPECT_EQ(W.TCK(), -1.1e38);
    EXPECT_EQ(W.PMin(), -1.1e38);
    EXPECT_EQ(W.RMOL(), -1.1e38);
    EXPECT_EQ(W.HRef(), -1.1e38);
    EXPECT_TRUE(W.Category().Empty());
    EXPECT_TRUE(W.CheckVals());
    EXPECT_FALSE(W.SupportLiq());
    EXPECT_EQ(W.NumComponents(), NotDefInt);
    EXPECT_FALSE(W.RefProp());
    // Error() is true merely because no fluid is chosen; the two specific flags stay false, since
    // nothing has been tried.
    EXPECT_FALSE(W.LoadedError);
    EXPECT_FALSE(W.RNumError);
    EXPECT_TRUE(W.IsSelectedRNumber("N/A"));
    EXPECT_FALSE(W.IsSelectedRNumber("R22"));
    W.SetCheckVals(false);  // ignored
    EXPECT_TRUE(W.CheckVals());
}

TEST(RefrigWrapperSelection, InitChoosesByRNumber)
{
    TRefrigerantWrapper W("R744", false, "", "");
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.InternalNumber(), 11);
    EXPECT_EQ(W.RNumber(), "R744");
    EXPECT_EQ(W.FullName(), W.Refrigerant->FullName());
    EXPECT_EQ(W.Category(), W.Refrigerant->Category());

    // Without the switch to the library the folder is kept as given, backslash included.
    // SetRefProp(true) is what rewrites it.
    TRefrigerantWrapper Stored("R22", false, "fluids\\", "mix.mix");
    EXPECT_EQ(Stored.FluidsDir(), "fluids\\");
    EXPECT_EQ(Stored.MixFile(), "mix.mix");
}

TEST(RefrigWrapperSelection, RNumberIgnoresCaseButNotBlanks)
{
    TRefrigerantWrapper W;
    W.SetRNumber("r404a");
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.InternalNumber(), 17);
    EXPECT_FALSE(W.RNumError);

    // The leading blank is not trimmed, so the name is unknown. TriedRNum keeps the text exactly
    // as asked.
    W.SetRNumber(" R404A");
    EXPECT_TRUE(W.Error());
    EXPECT_TRUE(W.RNumError);
    EXPECT_EQ(W.TriedRNum, " R404A");
    EXPECT_EQ(W.InternalNumber(), 17);  // the fluid stays

    for (const auto& [Text, Number] : std::vector<std::pair<const char*, int>>{
             {"r1234ZE(e)", 53}, {"R1234ZE(E)", 53}, {"r1233zd(e)", 59}, {"R1233ZD(E)", 59}}) {
        TRefrigerantWrapper X;
        X.SetRNumber(Text);
        EXPECT_FALSE(X.Error()) << Text;
        EXPECT_EQ(X.InternalNumber(), Number) << Text;
    }
}

TEST(RefrigWrapperSelection, AliasesChooseTheirFluid)
{
    TRefrigerantWrapper W;
    W.SetRNumber("R507");
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.RNumber(), "R507A");
    EXPECT_TRUE(W.IsSelectedRNumber("R507"));
    EXPECT_TRUE(W.IsSelectedRNumber("R507A"));
    // SetRNumber ignores case but IsSelectedRNumber does not: it knows the alias R507, yet only in
    // its exact spelling.
    EXPECT_FALSE(W.IsSelectedRNumber("r507"));
    EXPECT_FALSE(W.IsSelectedRNumber("r507a"));

    for (const char* Alias : {"R1234ze", "r1234ZEE"}) {
        W.SetRNumber(Alias);
        EXPECT_EQ(W.InternalNumber(), 53) << Alias;
    }
    for (const char* Alias : {"R1233zdE", "R1233zd"}) {
        W.SetRNumber(Alias);
        EXPECT_EQ(W.InternalNumber(), 59) << Alias;
    }
}

// Asking again by R-number and by internal number behave differently: the first reports an error,
// the second clears one. Neither replaces the fluid object nor raises the change event.
TEST(RefrigWrapperSelection, ChoosingTheChosenFluidAgain)
{
    TRefrigerantWrapper W("R404A", false, "", "");
    int Changes = 0;
    W.SetOnRNumberChange([&](TRefrigerantWrapper* Sender) {
        EXPECT_EQ(Sender, &W);
        // The event comes after the new fluid is in place, so a handler may read it through
        // Sender.
        EXPECT_NE(Sender->Refrigerant, nullptr);
        ++Changes;
    });
    const TRefrigerant* Before = W.Refrigerant.get();

    W.SetRNumber("R404A");
    EXPECT_FALSE(W.Error());
    EXPECT_TRUE(W.RNumError);
    EXPECT_EQ(W.TriedRNum, "R404A");
    EXPECT_EQ(W.Refrigerant.get(), Before);

    // The number of the chosen fluid keeps it and clears the error.
    W.SetRNumber("nothing");
    ASSERT_TRUE(W.Error());
    W.SetInternalNumber(17);
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.Refrigerant.get(), Before);
    EXPECT_EQ(Changes, 0);

    W.SetInternalNumber(0);
    EXPECT_TRUE(W.Error());
    W.SetInternalNumber(64);
    EXPECT_TRUE(W.Error());
    EXPECT_EQ(W.InternalNumber(), 17);

    W.SetInternalNumber(57);
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.RNumber(), "R32");
    EXPECT_EQ(Changes, 1);
    W.SetFormula("C_{1}F_{2}H_{2}");
    EXPECT_EQ(Changes, 1);
}

TEST(RefrigWrapperSelection, CutChemicalNamesChooseTheFirstRow)
{
    TRefrigerantWrapper W;
    // Exactly 40 characters, the width at which the table cuts its columns: 15 + 2 + 17 + 2 + 4.
    // Blends that differ only after that point share the text, and the first row holding it wins.
    W.SetChemicalName("Difluoromethane, Pentafluoroethane, 1,1,");
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.RNumber(), "R407A");
    W.SetChemicalName("difluoromethane, 2,3,3,3-tetrafluoroprop");
    EXPECT_EQ(W.RNumber(), "R454B");
    W.SetChemicalName("Difluoromethane, Pentafluoroethane, 2,3,");
    EXPECT_EQ(W.RNumber(), "R448A");
    // The uncut name is no chemical name of the table.
    W.SetChemicalName("Difluoromethane, Pentafluoroethane, 1,1,1,2-Tetrafluoroethane");
    EXPECT_TRUE(W.Error());
    EXPECT_EQ(W.RNumber(), "R448A");

    W.SetFormula("r22/115 (48.8/51.2)");
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.RNumber(), "R502");
    W.SetFormula("CH3CH2CH3 ");
    EXPECT_TRUE(W.Error());
}

// The full name read from a wrapper chooses its fluid again, also where the
// table holds its columns cut (R502, R404A, ...).
TEST(RefrigWrapperSelection, FullNamesChooseTheirFluidAgain)
{
    TRefrigerantWrapper W;
    TvbkStringList Names;
    ASSERT_EQ(W.GetFullNames(Names), 63);
    for (int Row = 1; Row <= 63; ++Row) {
        if (!RefrigerantRegistryClass(Row))
            continue;
        // The name as the table holds it, maybe cut; Read further down is the text the wrapper
        // gives for the chosen fluid. Both must lead to the same row.
        const std::string Text = Names[Row - 1];
        SCOPED_TRACE(Text);
        TRefrigerantWrapper X;
        X.SetFullName(Text);
        EXPECT_FALSE(X.Error());
        EXPECT_EQ(X.InternalNumber(), Row);

        const std::string Read = X.FullName();
        const TRefrigerant* Before = X.Refrigerant.get();
        // Unlike SetRNumber, choosing the present fluid again by its full name is no error, and
        // the object stays the same.
        X.SetFullName(Read);
        EXPECT_FALSE(X.Error());
        EXPECT_EQ(X.Refrigerant.get(), Before);

        TRefrigerantWrapper Y;
        Y.SetFullName(Read);
        EXPECT_FALSE(Y.Error());
        EXPECT_EQ(Y.InternalNumber(), Row);
    }
    TRefrigerantWrapper R404A("R404A", false, "", "");
    // Index 16 is row 17, R404A: the wrapper's text is longer than the table's, which proves that
    // the loop met a cut name.
    EXPECT_GT(R404A.FullName().size(), Names[16].size());
}

TEST(RefrigWrapperNames, TableColumnsAndCommaText)
{
    TRefrigerantWrapper W;
    // The list overload appends and returns the new total: 2 entries + 63 rows = 65, so R12 comes
    // at index 2.
    TvbkStringList L{"first", "second"};
    EXPECT_EQ(W.GetRNumbers(L), 65);
    EXPECT_EQ(L[2], "R12");
    EXPECT_EQ(W.RefrigerantNumbers(1), "R12");
    EXPECT_EQ(W.RefrigerantNumbers(64), "");

    TvbkStringList Formulas, Chem;
    W.GetFormulas(Formulas);
    W.GetChemicalNames(Chem);
    for (const std::string& S : Formulas.Lines())
        EXPECT_LE(S.size(), 40u);
    EXPECT_EQ(Chem[16], "Pentafluoroethane, 1,1,1-Trifluoroethane");
    EXPECT_EQ(Formulas[53], "R32/125/1234yf/134a/R1234ze(E) (26/26/20");

    // A null buffer just asks for the length, without the terminator. The second call fills Length
    // + 1 characters; the fill of x shows that the final zero came from the call.
    const int Length = W.GetRNumbers(static_cast<char*>(nullptr));
    std::string Buffer(static_cast<std::size_t>(Length) + 1, 'x');
    EXPECT_EQ(W.GetRNumbers(Buffer.data()), Length);
    EXPECT_EQ(Buffer.back(), '\0');
    Buffer.pop_back();
    EXPECT_EQ(Buffer.substr(0, 24), "R12,R22,R502,R134a,R717,");
    EXPECT_EQ(Buffer.size(), static_cast<std::size_t>(Length));

    // Full names hold blanks and commas: each is quoted.
    const int FullLength = W.GetFullNames(static_cast<char*>(nullptr));
    std::string Full(static_cast<std::size_t>(FullLength) + 1, '\0');
    W.GetFullNames(Full.data());
    EXPECT_EQ(Full.substr(0, 27), "\"R12, CCl2F2, Dichlorodiflu");

    // Here the list overload returns the length of the comma text and not the number of lines, so
    // it can be compared with the buffer overload. Sorting changes the order, not the length.
    TvbkStringList Sorted;
    const int SortedLength = W.GetFullNamesSorted(Sorted);
    EXPECT_EQ(SortedLength, W.GetFullNamesSorted(static_cast<char*>(nullptr)));
    EXPECT_EQ(SortedLength, FullLength);
    ASSERT_EQ(Sorted.Count(), 63);
    for (int I = 1; I < Sorted.Count(); ++I) {
        std::string A = Sorted[I - 1], B = Sorted[I];
        // Compared in lower case, on copies. The cast to unsigned char is needed because
        // std::tolower is undefined for negative char values other than EOF.
        for (auto* S : {&A, &B})
            for (char& C : *S)
                C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
        EXPECT_LE(A, B);
    }
}

TEST(RefrigWrapperNames, ListsByCategory)
{
    // The exact counts below hold only for a full registry.
    ASSERT_TRUE(RegistryComplete());
    TRefrigerantWrapper W;
    TvbkStringList Natural;
    W.GetFullNamesByCategory(Natural, {TCategories::Natural}, true);
    EXPECT_EQ(Natural.Count(), 16);
    TvbkStringList NaturalR;
    W.GetRNumbersByCategory(NaturalR, {TCategories::Natural}, true);
    EXPECT_NE(std::find(NaturalR.Lines().begin(), NaturalR.Lines().end(), "R729"), NaturalR.Lines().end());

    TvbkStringList PureSynthetic;
    W.GetRNumbersByCategory(PureSynthetic, {TCategories::Pure, TCategories::Synthetic}, true);
    EXPECT_EQ(PureSynthetic.Count(), 18);
    for (const char* R : {"R32", "R1234yf", "R1234ze(E)", "R1233zd(E)"})
        EXPECT_NE(std::find(PureSynthetic.Lines().begin(), PureSynthetic.Lines().end(), R),
                  PureSynthetic.Lines().end());

    TvbkStringList All, None;
    // An empty search set is the edge case of both rules: with true it is contained in every row's
    // set, so all 63 are listed; with false nothing can be in common, so none are.
    W.GetFormulasByCategory(All, TCategorySet(), true);
    EXPECT_EQ(All.Count(), 63);
    W.GetChemicalNamesByCategory(None, TCategorySet(), false);
    EXPECT_EQ(None.Count(), 0);
}

TEST(RefrigWrapperNames, CategoryMatchRules)
{
    TRefrigerantWrapper W;
    // BAnd true: rows whose set lies inside the search set are listed too.
    TvbkStringList Inside;
    // A row need not have all four categories; it is enough that its own set has none outside
    // Wide. R404A has one outside and is left out.
    const TCategorySet Wide{TCategories::Pure, TCategories::Natural, TCategories::CalcAsFit,
                            TCategories::Synthetic};
    W.GetRNumbersByCategory(Inside, Wide, true);
    for (const char* R : {"R290", "R32", "R744"})
        EXPECT_NE(std::find(Inside.Lines().begin(), Inside.Lines().end(), R), Inside.Lines().end()) << R;
    EXPECT_EQ(std::find(Inside.Lines().begin(), Inside.Lines().end(), "R404A"), Inside.Lines().end());
    // BAnd false: any member in common.
    TvbkStringList Any;
    W.GetRNumbersByCategory(Any, {TCategories::Azeotropic, TCategories::Natural}, false);
    for (const char* R : {"R502", "R507A", "R513A", "R515B", "R290", "R744"})
        EXPECT_NE(std::find(Any.Lines().begin(), Any.Lines().end(), R), Any.Lines().end()) << R;
    EXPECT_EQ(std::find(Any.Lines().begin(), Any.Lines().end(), "R32"), Any.Lines().end());
}

TEST(RefrigWrapperNames, FilterRNumbersOrdersByNumber)
{
    TRefrigerantWrapper W;
    // Two spellings of one fluid give one entry, the alias R507 comes back as R507A, and the
    // unknown R9999 is dropped.
    EXPECT_EQ(Lines(W.FilterRNumbers({"R404A", "r404a", "R507", "R9999", "R22"})),
              (std::vector<std::string>{"R22", "R404A", "R507A"}));
    // Sorted by the digits as a number, 12, 32, 318, 515, 1234, so the C in RC318 plays no part
    // and R1234yf does not land between R12 and R32 as it would by text. Of equal digits, yf comes
    // before ze.
    EXPECT_EQ(Lines(W.FilterRNumbers({"R1234ze", "RC318", "R1234yf", "R515B", "R32", "R12"})),
              (std::vector<std::string>{"R12", "R32", "RC318", "R515B", "R1234yf", "R1234ze(E)"}));
    EXPECT_EQ(W.FilterRNumbers({}).Count(), 0);
}

TEST(RefrigWrapperCopy, AssignCopiesUnitsFluidAndReference)
{
    TRefrigerantWrapper Source("R744", false, "dir/", "mix");
    Source.SetTemperatureUnit(tuC);
    Source.SetEnthalpyUnit(euKJKg);
    THSReferenceInfo Ref;
    Ref.HSReference = hsIIR;
    Source.SetHSReferenceInfo(Ref);

    TRefrigerantWrapper Copy("R22", false, "", "");
    Copy.Assign(Source);
    EXPECT_FALSE(Copy.Error());
    EXPECT_EQ(Copy.RNumber(), "R744");
    EXPECT_EQ(Copy.FluidsDir(), "dir/");
    EXPECT_EQ(Copy.MixFile(), "mix");
    EXPECT_EQ(Copy.TemperatureUnit(), tuC);
    EXPECT_EQ(Copy.EnthalpyUnit(), euKJKg);
    EXPECT_EQ(Copy.HSReferenceInfo().HSReference, hsIIR);
    // Ties the copied parts together: 0.0 means 0 °C only with the copied unit, and 200 kJ/kg is
    // the IIR reference value for saturated liquid there.
    EXPECT_NEAR(Copy.HBubT(0.0, -1), 200.0, 1e-6);

    TRefrigerantWrapper Empty;
    // An empty source is copied only in part: the error is set and the temperature unit goes back
    // to kelvin, but the fluid already chosen stays.
    Copy.Assign(Empty);
    EXPECT_TRUE(Copy.Error());
    EXPECT_EQ(Copy.RNumber(), "R744");
    EXPECT_EQ(Copy.TemperatureUnit(), tuK);
}

TEST(RefrigWrapperRefProp, RefusedSwitchKeepsTheBuiltInFluids)
{
    TRefrigerantWrapper W("R22", false, "", "");
    int Switches = 0;
    W.SetOnRefPropChange([&](TRefrigerantWrapper*) { ++Switches; });
    // A refused switch changes neither the flag nor the fluid nor the name list, and raises no
    // event; LoadedError tells of it.
    W.SetRefProp(true);
    EXPECT_TRUE(W.LoadedError);
    EXPECT_FALSE(W.RefProp());
    EXPECT_EQ(W.RNumber(), "R22");
    TvbkStringList L;
    EXPECT_EQ(W.GetRNumbers(L), 63);

    testsupport::TempDir Dir;
    TRefrigerantWrapper NoMix("R22", false, Dir.path().string() + "/", "missing.mix");
    NoMix.SetRefProp(true);
    EXPECT_TRUE(NoMix.LoadedError);
    EXPECT_FALSE(NoMix.RefProp());
    EXPECT_EQ(NoMix.FluidsDir(), Dir.path().string() + "/");

    TRefrigerantWrapper Backslash("", false, Dir.path().string() + "\\", "missing.mix");
    Backslash.SetRefProp(true);
    // The folder's closing backslash becomes a slash even though the switch itself is refused.
    EXPECT_EQ(Backslash.FluidsDir(), Dir.path().string() + "/");
    EXPECT_EQ(Switches, 0);

    // Switching off while off does nothing.
    W.SetRefProp(false);
    EXPECT_EQ(W.RNumber(), "R22");
    EXPECT_EQ(Switches, 0);
}

TEST(RefrigWrapperRefProp, SwitchListsTheLibraryFluidsAndChoosingWithoutTheLibraryFails)
{
    testsupport::TempDir Dir;
    testsupport::WriteText(Dir / "HMX.BNC", "mixture data\n");
    // The folder is set through a static call, not per wrapper, and points to a place that was
    // never created, so that loading must fail. The last line of the test sets it back for the
    // tests after it.
    TRefProp::SetLibraryFolder((Dir / "no-library").string());
    TRefrigerantWrapper W("R22", false, Dir.path().string(), "HMX.BNC");
    int Switches = 0;
    W.SetOnRefPropChange([&](TRefrigerantWrapper*) { ++Switches; });
    // The switch succeeds with just the mixture file present: the library itself is needed only
    // when a fluid is chosen.
    W.SetRefProp(true);
    EXPECT_FALSE(W.LoadedError);
    ASSERT_TRUE(W.RefProp());
    EXPECT_EQ(Switches, 1);
    EXPECT_EQ(W.FluidsDir(), Dir.path().string() + "/");
    TvbkStringList L;
    EXPECT_EQ(W.GetRNumbers(L), 65);
    EXPECT_EQ(L[0], "R717");
    EXPECT_EQ(W.Refrigerant, nullptr);  // no fluid chosen after the switch

    // The library's error reaches the caller; no fluid is chosen.
    try {
        W.SetRNumber("R410A");
        ADD_FAILURE() << "no error without the library";
    } catch (const std::exception& E) {
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(std::string(E.what()).rfind("Error loading Refprop DLL!", 0), 0u) << E.what();
    }
    // After the exception the wrapper stays usable: it reports the error, and PDewT answers a huge
    // negative marker instead of throwing again.
    EXPECT_TRUE(W.Error());
    EXPECT_EQ(W.Refrigerant, nullptr);
    EXPECT_LE(W.PDewT(273.15), -1e38);

    W.SetRefProp(false);
    EXPECT_FALSE(W.RefProp());
    TvbkStringList BuiltIn;
    EXPECT_EQ(W.GetRNumbers(BuiltIn), 63);
    // The number asked under the library finds the built-in row now.
    W.SetRNumber("R410A");
    // The earlier failed try does not count as a choice, so the same number is looked up afresh
    // among the built-in rows.
    EXPECT_FALSE(W.Error());
    EXPECT_EQ(W.RNumber(), "R410A");
    TRefProp::SetLibraryFolder("");
}

}  // namespace
