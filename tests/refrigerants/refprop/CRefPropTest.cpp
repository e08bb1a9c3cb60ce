/*
 * Checks TRefProp against a fake property library that records the requests it receives and
 * answers from simple formulas. The fixture points TRefProp at the fake's folder and opens the
 * same library itself, so both sides share one loaded instance and the tests can read what was
 * sent. Many tests note the request count, call an operation and compare the count again, which
 * tells a stored state from a new request. The rest cover the fluid tables, unit conversion
 * between SI and the library's molar units, forced failures and the errors raised during
 * construction.
 */
#include "CRefProp.h"

#include "Zav.Base.PlatformExceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// One request as the fake recorded it. A negative ModeIn marks a set-up (-1) or reference-state
// (-2) request; otherwise the first number of XIn is the request code.
struct TFakeCall {
    int ModeIn = 0;
    int ModeOut = 0;
    int NIn = 0;
    double XIn[100]{};
    std::string Text;
    // Only meaningful when ModeIn is not negative: in a set-up or reference-state request the
    // first number is an argument, not a code.
    int Code() const { return static_cast<int>(XIn[0]); }
};

// Holds the fake library open for the whole test and reads its records.
class TFakeLibrary {
public:
    TFakeLibrary()
    {
        // Opening a file that is already loaded returns the same instance, so the functions
        // fetched here see the requests TRefProp makes. The handle also keeps the library and its
        // records alive when a TRefProp releases its own.
        Handle = dlopen(QUELVOR_FAKE_REFPROP_DIR "/REFPRP64.DLL", RTLD_NOW | RTLD_LOCAL);
        if (Handle == nullptr)
            throw std::runtime_error(dlerror());
        Reset = reinterpret_cast<void (*)()>(dlsym(Handle, "FakeRefPropReset"));
        FailFn = reinterpret_cast<void (*)(int, int)>(dlsym(Handle, "FakeRefPropFail"));
        SetQ = reinterpret_cast<void (*)(double)>(dlsym(Handle, "FakeRefPropSetQ"));
        Count = reinterpret_cast<int (*)()>(dlsym(Handle, "FakeRefPropCount"));
        RequestFn = reinterpret_cast<void (*)(int, int*, int*, int*, double*, char*, int)>(
            dlsym(Handle, "FakeRefPropRequest"));
        // The record starts empty, so index 0 is the first request of the test.
        Reset();
    }
    ~TFakeLibrary() { dlclose(Handle); }
    // Key is a request code or a negative mode. A forced failure persists over repeated requests
    // until it is switched off or Reset is called.
    void Fail(int Key, bool On = true) { FailFn(Key, On ? 1 : 0); }
    TFakeCall Request(int I) const
    {
        TFakeCall C;
        char Text[600];
        RequestFn(I, &C.ModeIn, &C.ModeOut, &C.NIn, C.XIn, Text, sizeof Text);
        C.Text = Text;
        return C;
    }
    // Needs at least one recorded request, since an empty record would ask for index -1.
    TFakeCall Last() const { return Request(Count() - 1); }
    // The codes (or negative modes) of the requests from index From on.
    std::vector<int> KeysFrom(int From) const
    {
        std::vector<int> Keys;
        for (int I = From; I < Count(); ++I) {
            TFakeCall C = Request(I);
            // Set-up and reference requests have no code, so their negative mode stands in; a
            // whole sequence can then be compared as one list, such as -1, 20, -2.
            Keys.push_back(C.ModeIn < 0 ? C.ModeIn : C.Code());
        }
        return Keys;
    }

    void* Handle = nullptr;
    void (*Reset)() = nullptr;
    void (*FailFn)(int, int) = nullptr;
    void (*SetQ)(double) = nullptr;
    int (*Count)() = nullptr;
    void (*RequestFn)(int, int*, int*, int*, double*, char*, int) = nullptr;
};

// The member Fake is built before SetUp and destroyed after TearDown, so the library stays loaded
// throughout each test. The folder is a static setting of TRefProp, which is why SetUp sets it
// again for every test.
class RefPropTest : public ::testing::Test {
protected:
    void SetUp() override { TRefProp::SetLibraryFolder(QUELVOR_FAKE_REFPROP_DIR); }
    void TearDown() override { TRefProp::SetLibraryFolder(""); }

    std::unique_ptr<TRefProp> Named(const std::string& R, const std::string& Dir = "/opt/rp/fluids\\")
    {
        // With empty file and fraction lists the R-number alone selects the table row. A custom
        // mixture does the reverse: lists given, name empty.
        return TRefProp::Initialize(Dir, "hmx.bnc", {}, {}, R);
    }

    TFakeLibrary Fake;
};

// Exposes the protected fields for the checks.
class TRefPropProbe : public TRefProp {
public:
    static const TRefPropProbe& Of(const TRefProp& R) { return static_cast<const TRefPropProbe&>(R); }
    using TRefProp::FCategory;
    using TRefProp::FChemicalName;
    using TRefProp::FConcentrations;
    using TRefProp::FFormula;
    using TRefProp::FRNumber;
};

TEST(RefPropTable, RowsColumnsAndDisplayOrder)
{
    // Rows count from 1 to 65, and access is checked at both ends: 0 and 66 raise.
    EXPECT_EQ(rpRNumbers[1], "R717");
    EXPECT_EQ(rpRNumbers[65], "R407F");
    // The display table and the set-up table spell this name differently. A fluid built from the
    // row carries the set-up spelling.
    EXPECT_EQ(rpRNumbers[33], "Rc318");
    EXPECT_EQ(rpSetupRows[33].RNumber, "RC318");
    EXPECT_THROW((void)rpRNumbers[66], std::out_of_range);
    EXPECT_THROW((void)rpRNumbers[0], std::out_of_range);
    for (int Row : {27, 29, 30}) {
        EXPECT_EQ(rpFormulas[Row], "") << Row;
        EXPECT_EQ(rpSetupRows[Row].Formula, "N/A") << Row;
    }
    EXPECT_EQ(rpFormulas[34], "R134apro");
    EXPECT_EQ(rpChemicalNames[34], "R134a/290/115 (1/3,1/3,1/3)");
    EXPECT_EQ(rpFormulas[51], "R32/125 (50/50)");
    EXPECT_EQ(rpChemicalNames[51], "R410A");
    EXPECT_EQ(rpChemicalNames[64], "Pentane");
    EXPECT_EQ(rpCategories[1].Bits(), 9);
    EXPECT_EQ(rpCategories[64].Bits(), 9);
    EXPECT_EQ(rpCategories[33].Bits(), 3);
    EXPECT_EQ(rpCategories[34].Bits(), 38);
    EXPECT_EQ(rpCategories[56].Bits(), 22);
    // As a bit mask 102 is 64 + 32 + 4 + 2 and 38 is 32 + 4 + 2, so the display table has one
    // category more for this row than the set-up table.
    EXPECT_EQ(rpCategories[65].Bits(), 102);
    EXPECT_EQ(rpSetupRows[65].Category.Bits(), 38);

    // Set-up data: files and fractions.
    const TRefPropSetupRow& R405A = rpSetupRows[41];
    ASSERT_EQ(R405A.NumFiles, 4);
    // Files and fractions count from 0, unlike the rows: index 3 is the fourth component, and
    // index 2 below is the third, with 5.5 %.
    EXPECT_EQ(R405A.Files[3], "Rc318");
    EXPECT_DOUBLE_EQ(R405A.Composition[2], 0.055);
    EXPECT_EQ(rpSetupRows[5].Files[0], "isobutan");
    EXPECT_EQ(rpSetupRows[64].Files[0], "pentane");
    EXPECT_EQ(rpSetupRows[53].Files[0], "propylen");
    for (int Row = 1; Row <= 65; ++Row) {
        double Sum = 0;
        for (int I = 0; I < rpSetupRows[Row].NumFiles; ++I)
            Sum += rpSetupRows[Row].Composition[static_cast<std::size_t>(I)];
        EXPECT_NEAR(Sum, 1.0, 1e-12) << Row;
    }

    // Display order: every row once, ascending ignoring case, R407F before R407E.
    std::vector<std::string> Names;
    std::vector<int> Seen;
    for (int I = 1; I <= 65; ++I) {
        Seen.push_back(rpRNumbersSorted[I]);
        std::string N(rpRNumbers[rpRNumbersSorted[I]]);
        std::transform(N.begin(), N.end(), N.begin(), [](unsigned char C) { return std::tolower(C); });
        Names.push_back(N);
    }
    // Once sorted, the row numbers must read 1 to 65, which rules out both a duplicate and a gap.
    std::sort(Seen.begin(), Seen.end());
    for (int I = 1; I <= 65; ++I)
        EXPECT_EQ(Seen[static_cast<std::size_t>(I - 1)], I);
    EXPECT_EQ(Names.front(), "r11");
    EXPECT_EQ(Names[1], "r113");
    EXPECT_EQ(Names.back(), "rc318");
    EXPECT_EQ(Names[Names.size() - 2], "r744");
    const auto F = std::find(Names.begin(), Names.end(), "r407f");
    ASSERT_NE(F, Names.end());
    EXPECT_EQ(*(F + 1), "r407e");
    std::vector<std::string> Rest = Names;
    // R407F is the single exception to the alphabetical order, so it is taken out before the rest
    // is tested. Its position is computed from Names, because F points into that vector and not
    // into the copy.
    Rest.erase(Rest.begin() + (F - Names.begin()));
    EXPECT_TRUE(std::is_sorted(Rest.begin(), Rest.end()));
}

TEST_F(RefPropTest, SetUpByRNumberIgnoresCaseAndSendsTheSetUpText)
{
    for (const std::string Dir : {"/opt/rp/fluids\\", "/opt/rp/fluids"}) {
        // Clears the record of the previous round, so that indices 0, 1 and 4 below refer to this
        // fluid. Both spellings of the folder must give the same text.
        Fake.Reset();
        auto R = Named("r410a", Dir);
        // The number is 1000 plus the table row: 51 for R410A and 33 for RC318 below. A custom
        // mixture has 1000 itself.
        EXPECT_EQ(R->InternalNumber(), 1051);
        EXPECT_EQ(R->FullName(), "R410A, R32/125 (50/50), R410A");
        EXPECT_EQ(R->NumComponents(), 2);
        EXPECT_EQ(TRefPropProbe::Of(*R).FCategory.Bits(), 38);
        const TFakeCall SetUp = Fake.Request(0);
        EXPECT_EQ(SetUp.ModeIn, -1);
        EXPECT_EQ(SetUp.Text, "/opt/rp/fluids\\|hmx.bnc|R32.fld|R125.fld|");
        EXPECT_EQ(SetUp.NIn, 3);
        EXPECT_EQ(SetUp.XIn[0], 2);
        EXPECT_EQ(SetUp.XIn[1], 3);
        EXPECT_EQ(SetUp.XIn[2], 2);
        // The composition request sends the mass fractions and replaces them
        // by the mole fractions the library answers.
        const TFakeCall Comp = Fake.Request(1);
        EXPECT_EQ(Comp.Code(), 20);
        EXPECT_EQ(Comp.NIn, 3);
        EXPECT_DOUBLE_EQ(Comp.XIn[1], 0.5);
        EXPECT_DOUBLE_EQ(Comp.XIn[2], 0.5);
        const double M1 = 50, M2 = 80;  // the fake's molar masses
        // Worked through: 0.5/50 + 0.5/80 = 0.01625, so the first mole fraction is 0.01/0.01625 =
        // 0.615 and the molar mass of the blend is 1/0.01625 = 61.54. Concentrations() counts from
        // 1.
        const double Sum = 0.5 / M1 + 0.5 / M2;
        EXPECT_NEAR(R->Concentrations()[1], 0.5 / M1 / Sum, 1e-12);
        EXPECT_NEAR(R->RMOL(), 1 / Sum, 1e-12);
        // The order is set-up, composition, reference state, critical point, limits, and last a
        // saturation request by pressure.
        EXPECT_EQ(Fake.KeysFrom(0), (std::vector<int>{-1, 20, -2, 8, 23, 7}));
        // Constants from the critical and limits requests.
        EXPECT_DOUBLE_EQ(R->TCK(), 345.0);
        EXPECT_DOUBLE_EQ(R->PCK(), 4900000.0);
        // The density 6.3 is in mol/L and RMOL in g/mol, so the quotient is in L/g, which equals
        // m3/kg: about 0.00258 here.
        EXPECT_NEAR(R->VCK(), 1 / 6.3 / R->RMOL(), 1e-15);
        EXPECT_DOUBLE_EQ(R->TMIN(), 200.0);
        EXPECT_DOUBLE_EQ(R->TMax(), 500.0);
        EXPECT_DOUBLE_EQ(R->PMax(), 60000000.0);
        // The limits request carries the critical density and the pressure in kPa, so it can only
        // follow the critical request that supplies them.
        const TFakeCall Limits = Fake.Request(4);
        EXPECT_DOUBLE_EQ(Limits.XIn[3], 6.3);
        EXPECT_DOUBLE_EQ(Limits.XIn[4], 4900.0);
        EXPECT_EQ(R->RefTer(), "NIST RefProp");
        EXPECT_TRUE(R->SupportLiq());
        // The identity class operations are not answered by this fluid.
        EXPECT_THROW((void)R->RNumber(), ERefrigerantAbstractError);
    }
    auto C = Named("rc318");
    EXPECT_EQ(C->InternalNumber(), 1033);
    EXPECT_EQ(TRefPropProbe::Of(*C).FRNumber, "RC318");
    auto N = Named("R245fa");
    EXPECT_EQ(TRefPropProbe::Of(*N).FFormula, "N/A");
}

TEST_F(RefPropTest, DiagramDefaultsAreInBarAndDegreesCelsius)
{
    auto R = Named("R717");
    // p = 49 bar, t = min(TCK + 10, TMax) - 273.15 = 81.85 deg C.
    EXPECT_DOUBLE_EQ(R->InitDiagramVals().PInitMax, 49.0);
    EXPECT_DOUBLE_EQ(R->InitDiagramVals().PInitMin, 44.0);
    EXPECT_NEAR(R->InitDiagramVals().TInitMax, 81.85, 1e-9);
    // The fake's vapour pressure is exp(15 - 3000/T) in kPa. Solved for T at 4400 kPa, the 44 bar
    // of PInitMin, it gives about 453.8 K.
    const double TDew = 3000.0 / (15.0 - std::log(4400.0));
    EXPECT_NEAR(R->InitDiagramValsTs().TInitMin, TDew - 273.15, 1e-9);
    EXPECT_DOUBLE_EQ(R->InitDiagramValsHs().XMaxInit, 90.0);
    EXPECT_TRUE(R->InitDiagramValsHs().InitFocusSupHeat);
}

TEST_F(RefPropTest, CustomMixtureTakesItsNamesFromTheLibrary)
{
    auto R = TRefProp::Initialize("/rp/fluids", "hmx.bnc", {"R32.FLD", "mine.ppf"}, {0.3, 0.7}, "");
    EXPECT_EQ(R->InternalNumber(), 1000);
    EXPECT_EQ(Fake.Request(0).Text, "/rp/fluids\\|hmx.bnc|R32.FLD|mine.ppf|");
    EXPECT_EQ(R->FullName(), "Component number 1,Component number 2");
    EXPECT_EQ(TRefPropProbe::Of(*R).FRNumber, "COMP1,COMP2");
    EXPECT_TRUE(TRefPropProbe::Of(*R).FCategory.Empty());
    EXPECT_EQ(TRefPropProbe::Of(*R).FFormula, "");
    // One file with two fractions is refused: the lists must be equally long.
    EXPECT_THROW(TRefProp::Initialize("/rp", "hmx.bnc", {"a"}, {0.5, 0.5}, ""), Exception);
}

TEST_F(RefPropTest, ConstructionErrors)
{
    // Unknown R-number.
    try {
        Named("R999");
        FAIL();
    } catch (const Exception& E) {
        EXPECT_THAT(E.what(), ::testing::HasSubstr("R999"));
    }
    // Too long a set-up text is refused before anything is sent.
    Fake.Reset();
    EXPECT_THROW(Named("R410A", std::string(240, 'd')), Exception);
    // A count of zero shows that the length is checked before the first request, not left to the
    // library.
    EXPECT_EQ(Fake.Count(), 0);
    // "/" + folder + "\|hmx.bnc|ammonia.fld|": 254 characters fit, 255 do not.
    EXPECT_NO_THROW(Named("R717", "/" + std::string(231, 'd')));
    EXPECT_THROW(Named("R717", "/" + std::string(232, 'd')), Exception);
    // A failed set-up, composition, reference, critical or limits request raises with the library's message.
    for (int Key : {-1, 20, -2, 8, 23}) {
        // Reset also lifts the failure forced in the previous round. Otherwise -1 would go on
        // failing first and the later requests would never be reached.
        Fake.Reset();
        Fake.Fail(Key);
        try {
            Named("R717");
            ADD_FAILURE() << Key;
        } catch (const Exception& E) {
            EXPECT_THAT(E.what(), ::testing::HasSubstr("[fake] request " + std::to_string(Key) + " refused"));
        }
    }
    Fake.Reset();
    // Request 21 does not occur in the sequence of a table fluid, so only a custom mixture can
    // provoke this failure.
    Fake.Fail(21);
    EXPECT_THROW(TRefProp::Initialize("/rp", "hmx.bnc", {"a"}, {1.0}, ""), Exception);

    // Missing library, missing entry, a folder that is not absolute.
    TRefProp::SetLibraryFolder("/nonexistent/quelvor-rp");
    try {
        Named("R717");
        FAIL();
    } catch (const Exception& E) {
        EXPECT_THAT(E.what(), ::testing::StartsWith("Error loading Refprop DLL!"));
        EXPECT_THAT(E.what(), ::testing::HasSubstr("/nonexistent/quelvor-rp/REFPRP64.DLL"));
    }
    TRefProp::SetLibraryFolder("relative/dir");
    EXPECT_THROW(
        {
            try {
                Named("R717");
            } catch (const Exception& E) {
                EXPECT_THAT(E.what(), ::testing::StartsWith("Error loading Refprop DLL!"));
                // Rethrown after the message is checked, so that the enclosing EXPECT_THROW still
                // sees the exception.
                throw;
            }
        },
        Exception);
    TRefProp::SetLibraryFolder(QUELVOR_FAKE_REFPROP_NOENTRY_DIR);
    try {
        Named("R717");
        FAIL();
    } catch (const Exception& E) {
        EXPECT_THAT(E.what(), ::testing::StartsWith("Error loading Refprop function!"));
    }
    // The library without the entry was released again.
    EXPECT_EQ(dlopen(QUELVOR_FAKE_REFPROP_NOENTRY_DIR "/REFPRP64.DLL", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(RefPropTest, SaturationCacheFollowsCheckVals)
{
    auto R = Named("R717");
    const double M = R->RMOL();
    const double T = 250.0;
    int Before = Fake.Count();
    const double P = R->PDewT(T);
    const double V = R->VDewT(T, -1);
    // One saturation request answers both the pressure and the volume.
    EXPECT_EQ(Fake.Count() - Before, 1);
    EXPECT_NEAR(P, 1000 * std::exp(15 - 3000 / T), 1e-6);
    EXPECT_NEAR(V, 8.314 * T / (P / 1000) / M, 1e-12);
    const TFakeCall Sat = Fake.Last();
    EXPECT_EQ(Sat.Code(), 6);
    EXPECT_EQ(Sat.NIn, 3);
    EXPECT_DOUBLE_EQ(Sat.XIn[1], T);
    // The fake's vapour enthalpy is 30 T in J/mol, with the liquid 15000 lower. Dividing by
    // M/1000, in kg/mol, gives J/kg.
    EXPECT_NEAR(R->HDewT(T, -1), 30 * T / (M / 1000), 1e-9);
    // A bubble request by temperature at the same T is the same request.
    EXPECT_NEAR(R->HBubT(T, -1), (30 * T - 15000) / (M / 1000), 1e-9);
    EXPECT_EQ(Fake.Count() - Before, 1);
    // By pressure is another request even where the pressure matches.
    EXPECT_NEAR(R->TDewP(P, -1), T, 1e-9);
    EXPECT_EQ(Fake.Count() - Before, 2);
    EXPECT_NEAR(Fake.Last().XIn[1], P / 1000, 1e-12);

    // With CheckVals off a stored state is not reused, so the same two calls now cost two
    // requests.
    R->CheckVals = false;
    Before = Fake.Count();
    R->PDewT(T);
    R->VDewT(T, -1);
    EXPECT_EQ(Fake.Count() - Before, 2);
}

TEST_F(RefPropTest, FailedRequestsAnswerNotDefinedAndKeepTheState)
{
    auto R = Named("R717");
    const double H = R->HBubT(250.0, -1);
    Fake.Fail(6);
    EXPECT_EQ(R->HBubT(260.0, -1), NotDefValue);
    // Asking 260 K again must fail again: the failed request may not be remembered as the stored
    // state's key.
    EXPECT_EQ(R->PDewT(260.0), NotDefValue);
    EXPECT_EQ(R->HBubT(250.0, -1), H);  // the stored state of 250 K is still there
    Fake.Fail(1);
    EXPECT_EQ(R->VTP(300.0, 100000.0, 1, -1), NotDefValue);
    double T = 0, X = 0;
    Fake.Fail(3);
    R->TXPH(100000, 1000, T, X, -1);
    EXPECT_EQ(T, NotDefValue);
    EXPECT_EQ(X, NotDefValue);
    Fake.Fail(19);
    const TConcentrationVector W = R->ConcentrationsWeight();
    EXPECT_EQ(W[1], NotDefValue);
    // R717 has one component, so only the first slot is marked as not defined and the slot beyond
    // it stays zero.
    EXPECT_EQ(W[2], 0.0);
}

TEST_F(RefPropTest, LatentHeatOfPureFluidAndBlend)
{
    auto Pure = Named("R717");
    int Before = Fake.Count();
    // For a pure fluid a single saturation request yields both the dew and the bubble enthalpy,
    // whose difference is 15000 J/mol.
    EXPECT_NEAR(Pure->RT(250.0), 15000 / (Pure->RMOL() / 1000), 1e-6);
    EXPECT_EQ(Fake.Count() - Before, 1);
    Pure.reset();

    auto Blend = Named("R407C");
    Before = Fake.Count();
    const double L = Blend->RT(250.0);
    EXPECT_EQ(Fake.KeysFrom(Before), (std::vector<int>{6, 7}));
    // At the dew pressure of 250 K: dew at Tsat + 2, bubble at Tsat - 2.
    const double TS = 250.0;
    // A blend evaporates over a temperature glide, so dew and bubble are taken at the same
    // pressure rather than the same temperature. With the fake's 4 K of glide this is 30 * 4 +
    // 15000 = 15120 J/mol.
    EXPECT_NEAR(L, (30 * (TS + 2) - (30 * (TS - 2) - 15000)) / (Blend->RMOL() / 1000), 1e-6);
}

TEST_F(RefPropTest, FlashesConvertUnitsAndKeyTheCacheByRequestAndPhaseKind)
{
    auto R = Named("R717");
    const double M = R->RMOL();
    const double T = 300.0, P = 200000.0;
    int Before = Fake.Count();
    const double V = R->VTP(T, P, 1, -1);
    EXPECT_NEAR(V, 8.314 * T / 200.0 / M, 1e-12);
    const TFakeCall TP = Fake.Last();
    EXPECT_EQ(TP.Code(), 1);
    EXPECT_DOUBLE_EQ(TP.XIn[2], 200.0);
    EXPECT_EQ(TP.NIn, 4);
    EXPECT_NEAR(R->HTP(T, P, 1, -1), 30 * T / (M / 1000), 1e-9);
    EXPECT_EQ(Fake.Count() - Before, 1);
    // The speed of sound comes from the state the flash above stored, so no request is added.
    EXPECT_NEAR(R->SoundVelocityTVP(T, V, P), 200.0, 1e-12);
    EXPECT_EQ(Fake.Count() - Before, 1);

    // Phase flashes: the kind is sent as kind + 1 and keys the cache.
    Before = Fake.Count();
    const double VLiq = R->VTP(T, P, 2, -1);  // kind 0
    EXPECT_NEAR(VLiq, 0.08 / M, 1e-12);
    const TFakeCall PF = Fake.Last();
    EXPECT_EQ(PF.Code(), 25);
    EXPECT_EQ(PF.NIn, 7);
    EXPECT_EQ(PF.XIn[4], 1);                   // phase number
    EXPECT_EQ(PF.XIn[5], 0);                   // no guess
    const double VGas = R->VTP(T, P, 3, 0.5);  // kind 1, with a guess
    EXPECT_NEAR(VGas, V, 1e-12);
    EXPECT_EQ(Fake.Last().XIn[4], 2);
    EXPECT_EQ(Fake.Last().XIn[5], 1);
    // The guess is a specific volume in m3/kg and is sent as a molar density in mol/L, hence the
    // reciprocal with M.
    EXPECT_NEAR(Fake.Last().XIn[6], 1 / (0.5 * M), 1e-12);
    EXPECT_EQ(Fake.Count() - Before, 2);
    // The liquid state was replaced by the vapour one in between, so the same liquid call costs a
    // third request instead of returning the vapour volume.
    EXPECT_NEAR(R->VTP(T, P, 2, -1), VLiq, 1e-15);
    EXPECT_EQ(Fake.Count() - Before, 3);

    // TD flash with the density of V; PTV, inverses.
    EXPECT_NEAR(R->PTV(T, V, 1), P, 1e-6);
    EXPECT_NEAR(Fake.Last().XIn[2], 1 / (V * M), 1e-9);
    EXPECT_NEAR(R->TVP(V, P, 1, -1), T, 0.05);
    const double H = R->HTP(T, P, 1, -1);
    // The ideal gas's enthalpy does not depend on pressure: the guess already holds.
    EXPECT_DOUBLE_EQ(R->PHT(H, T, 1, P * 1.3), P * 1.3);
    // No pressure can reach this enthalpy at the given temperature, so the search ends without a
    // solution and answers NotDefValue.
    EXPECT_EQ(R->PHT(H + 1000, T, 1, P), NotDefValue);
    double TT = 0, VV = 0;
    R->TVHP(H, P, TT, VV, 0, -1, -1);
    EXPECT_NEAR(TT, T, 1e-9);
    EXPECT_NEAR(VV, V, 1e-12);
    const double Cp = R->CpGasTP(T, P, -1);
    EXPECT_NEAR(Cp, 30 / (M / 1000), 1e-9);
    EXPECT_NEAR(R->CvGasTV(T, V), (30 - 8.314) / (M / 1000), 1e-9);
    EXPECT_NEAR(R->IsentExpTV(T, V), 30 / (30 - 8.314), 3e-3);
    EXPECT_NEAR(R->MuGasTP(T, P), 12e-6, 1e-18);
    EXPECT_EQ(Fake.Last().Code(), 9);
}

TEST_F(RefPropTest, VapourFlagSubstitutesTheDewPointForALiquidAnswer)
{
    auto R = Named("R717");
    // Forces the vapour quality in the fake's flash answers; 0 means saturated liquid.
    Fake.SetQ(0.0);
    const double T = 250.0;
    EXPECT_DOUBLE_EQ(R->VTP(T, 300000.0, 1, -1), R->VDewT(T, -1));
    // With the flag at 0 the flash answer is passed on unchanged, here the ideal-gas volume at 300
    // kPa.
    EXPECT_NEAR(R->VTP(T, 300000.0, 0, -1), 8.314 * T / 300.0 / R->RMOL(), 1e-12);
    double TT = 0, VV = 0;
    R->TVHP(7000, 50000, TT, VV, 1, -1, -1);
    // The liquid answer is replaced by the dew temperature at 50 kPa, 3000/(15 - 3.912) = 270.6 K,
    // whatever the enthalpy.
    EXPECT_NEAR(TT, 3000.0 / (15.0 - std::log(50.0)), 1e-9);
    double X = 0;
    Fake.SetQ(0.25);
    R->TXPS(50000, 100, TT, X, -1);
    EXPECT_DOUBLE_EQ(X, 0.25);
    EXPECT_EQ(Fake.Last().Code(), 29);
    EXPECT_EQ(Fake.Last().NIn, 4);
}

TEST_F(RefPropTest, ReferenceStateRequestsAndCacheClearing)
{
    auto R = Named("R410A");
    const double M = R->RMOL();
    // Fills the saturation cache, so that the same call after the change of reference can show
    // that it was cleared.
    R->PDewT(250.0);
    int Before = Fake.Count();
    THSReferenceInfo Ref;
    Ref.HSReference = hsTP;
    Ref.T = -1;
    Ref.P = 100000;
    R->SetHSReferenceInfo(Ref);
    EXPECT_EQ(R->HSReferenceInfo(), Ref);
    EXPECT_EQ(Fake.Count(), Before);  // T = -1: nothing sent

    Ref.T = 300;
    Ref.H = 1000;
    Ref.S = 10;
    R->SetHSReferenceInfo(Ref);
    const TFakeCall C = Fake.Last();
    EXPECT_EQ(C.ModeIn, -2);
    EXPECT_EQ(C.XIn[0], 4);
    EXPECT_EQ(C.XIn[1], 2);
    EXPECT_EQ(C.XIn[2], 300);
    EXPECT_EQ(C.XIn[3], 100);
    // J/kg times M/1000 gives the J/mol the library expects; the pressure above goes from 100000
    // Pa to 100 kPa.
    EXPECT_NEAR(C.XIn[4], 1000 * M / 1000, 1e-12);
    EXPECT_NEAR(C.XIn[5], 10 * M / 1000, 1e-12);
    EXPECT_EQ(C.XIn[6], 2);
    EXPECT_EQ(C.NIn, 9);
    // The cached state of the old reference is not reused.
    Before = Fake.Count();
    R->PDewT(250.0);
    EXPECT_EQ(Fake.Count() - Before, 1);

    for (auto [Kind, Sent] :
         std::vector<std::pair<THSReference, int>>{{hsDefault, 3}, {hsIIR, 3}, {hsASHRAE, 2}, {hsNBP, 1}}) {
        THSReferenceInfo K;
        K.HSReference = Kind;
        R->SetHSReferenceInfo(K);
        EXPECT_EQ(Fake.Last().XIn[0], Sent);
        // These kinds need no state point, so the temperature slot is sent as zero.
        EXPECT_EQ(Fake.Last().XIn[2], 0);
    }
    THSReferenceInfo Sat;
    Sat.HSReference = hsSatLiq;
    Sat.T = 250;
    Before = Fake.Count();
    R->SetHSReferenceInfo(Sat);
    EXPECT_EQ(Fake.KeysFrom(Before), (std::vector<int>{6, -2}));
    // A saturated-liquid reference first asks for the saturation state, then sends a pressure 5 %
    // above it, which puts the point on the liquid side: 1.05 * 20.09 = 21.09 kPa at 250 K.
    EXPECT_NEAR(Fake.Last().XIn[3], 1.05 * std::exp(15 - 3000 / 250.0), 1e-9);
}

TEST_F(RefPropTest, DerivedSaturationOperations)
{
    auto R = Named("R717");
    const double T = 260.0;
    const double V = R->VDewT(T, -1);
    // The inverse operations are checked as round trips, with wider tolerances than the direct
    // requests.
    EXPECT_NEAR(R->TDewV(V, -1), T, 0.05);
    const double S = R->SDewT(T, -1);
    double TT = 0, PP = 0, VV = 0;
    R->TPVDewS(S, TT, PP, VV, -1);
    EXPECT_NEAR(TT, T, 0.1);
    const double P = R->PDewT(T);
    // This is the derivative of the fake's vapour pressure curve: at 260 K, 31.87 kPa * 3000/67600
    // = 1.414 kPa/K. The slope has its own request, 33.
    EXPECT_NEAR(R->DPDewDT(T), P * 3000 / (T * T), 1e-6 * P);
    EXPECT_EQ(Fake.Last().Code(), 33);
    EXPECT_NEAR(R->TBubH(R->HBubT(T, -1), -1), T, 0.1);
    EXPECT_NEAR(R->MuBubT(T), 12e-6, 1e-18);
    EXPECT_NEAR(R->CondBubT(T), 0.015, 1e-15);
}

}  // namespace
