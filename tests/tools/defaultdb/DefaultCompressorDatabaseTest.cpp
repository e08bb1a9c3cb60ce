// The default master database made by the build from data/compressors:
// it loads, holds every compressor of the table that a record can
// represent, reproduces the rating points the sources state, and is made
// the same way byte for byte on every run.
#include "DefaultCompressorSource.h"

#include "CRefrigWrapper.h"
#include "CvbkProductVersionHandler.h"
#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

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
    double mDotSuc = 0.0;
};

// The record at full load with its rating superheat and subcooling; for a
// transcritical record Tc is the gas-cooler pressure in bar.
TRatingValue Evaluate(TvbkCompressorPolynomial& Comp, double Te, double Tc)
{
    double DTsh = Comp.TestCondition().DTsh;
    double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, EtaVolInj = 0,
           VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
    Comp.CompEfficiency(Te, Tc, DTsh, Comp.TestCondition().DTsc, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs,
                        EtaVol, EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
    return {Qe, W, mDotSuc};
}

// The row of one regime and quantity among the rows of a compressor.
const TSourceRow& RowOf(const std::vector<TSourceRow>& Rows, const std::string& Regime,
                        const std::string& Quantity)
{
    for (const TSourceRow& r : Rows)
        if (r.at("regime") == Regime && r.at("quantity") == Quantity)
            return r;
    throw std::runtime_error("no " + Regime + " " + Quantity + " row");
}

// A published polynomial at (x, y), written out from the table's columns.
double Published(const TSourceRow& Row, double x, double y)
{
    double c[10];
    for (int i = 0; i < 10; ++i)
        c[i] = std::stod(Row.at("C" + std::to_string(i + 1)));
    return c[0] + c[1] * x + c[2] * y + c[3] * x * x + c[4] * x * y + c[5] * y * y + c[6] * x * x * x +
           c[7] * x * x * y + c[8] * x * y * y + c[9] * y * y * y;
}

// The suction enthalpy at Te (degrees Celsius) with a superheat of DTsh K.
double SuctionEnthalpy(TRefrigerantWrapper& Refrig, double Te, double DTsh)
{
    const double TeK = Te + 273.15;
    const double T1 = TeK + DTsh;
    return Refrig.HTV(T1, Refrig.VTP(T1, Refrig.PDewT(TeK), 1, -1.0), 1);
}

// The gas-cooler outlet states on which the limits of the transcritical
// curves lie (bar, degrees Celsius).
constexpr std::pair<double, double> kCurveLimitStates[] = {{75.0, 30.0}, {100.0, 40.0}, {120.0, 50.0}};

// The database as the tool builds it, made once for the suite (its fits
// take a while): the tests compare against it and never change it.
struct TBuiltDatabase {
    std::vector<TSourceRow> Coefficients;
    std::vector<TSourceRow> RatingChecks;
    TvbkManufacturerList Expected;
    TDefaultDatabaseResult Built;
};

class DefaultCompressorDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Shared = new TBuiltDatabase;
        Shared->Coefficients = ReadSourceTable(kData + "/compressors_si.csv");
        Shared->RatingChecks = ReadSourceTable(kData + "/rating_checks.csv");
        Shared->Built = BuildDefaultDatabase(Shared->Coefficients, Shared->RatingChecks, Shared->Expected);
    }
    static void TearDownTestSuite()
    {
        delete Shared;
        Shared = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(Loaded.LoadFromFile(kBuiltIni, {}, {})) << kBuiltIni; }

    static TBuiltDatabase* Shared;
    const std::vector<TSourceRow>& Coefficients = Shared->Coefficients;
    const std::vector<TSourceRow>& RatingChecks = Shared->RatingChecks;
    TvbkManufacturerList& Expected = Shared->Expected;
    const TDefaultDatabaseResult& Built = Shared->Built;
    TvbkManufacturerList Loaded;
};
TBuiltDatabase* DefaultCompressorDatabase::Shared = nullptr;

TEST_F(DefaultCompressorDatabase, HoldsEveryRepresentableCompressorOfTheTable)
{
    const auto byId = RowsById(Coefficients);
    ASSERT_EQ(byId.size(), 111u);
    // 99 subcritical records (the 12 Carlyle 06TR models state no type) and
    // 5 of the 9 transcritical ones.
    EXPECT_EQ(Built.Compressors, 104);
    EXPECT_EQ(Built.Compressors + static_cast<int>(Built.LeftOut.size()),
              111 + static_cast<int>(Built.TranscriticalFits.size()));

    // Only a refrigerant without properties or a compressor type the source
    // does not state keeps a compressor out.
    int untyped = 0;
    for (const TLeftOutCompressor& c : Built.LeftOut) {
        const std::string r = byId.at(c.Id).front().at("refrigerant");
        if (byId.at(c.Id).front().at("type").empty()) {
            EXPECT_EQ(c.Reason, "the source states no compressor type") << c.Id;
            EXPECT_EQ(c.Id.rfind("EP-CARLYLE-06TR", 0), 0u) << c.Id;
            ++untyped;
        } else {
            EXPECT_EQ(c.Reason, "the properties of " + r + " are not available at the rating point") << c.Id;
        }
    }
    EXPECT_EQ(untyped, 12);
    // Every transcritical-capable compressor either has its transcritical
    // record or is named with the reason. The four models whose curves reach
    // Te 15 C or 120 bar do not meet the ten-coefficient form over both
    // regimes within 3 %.
    EXPECT_EQ(Built.TranscriticalFits.size() + Built.TranscriticalLeftOut.size(), 9u);
    std::set<std::string> leftOut;
    for (const TLeftOutCompressor& c : Built.TranscriticalLeftOut) {
        leftOut.insert(c.Id);
        EXPECT_EQ(c.Reason.rfind("the fitted mass flow deviates by ", 0), 0u) << c.Reason;
    }
    EXPECT_EQ(leftOut, (std::set<std::string>{"EP-BITZER-4MTC-10K-R744-TC", "EP-BITZER-4JTC-15K-R744-TC",
                                              "EP-BITZER-4HTC-20K-R744-TC", "EP-BITZER-4FTC-30K-R744-TC"}));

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

    // The Carlyle models the source gives in two temperature classes keep
    // both curve sets, each under its own name, rated at the point their
    // notes infer (-25 F / 100 F low, 0 F / 100 F medium), frequency not
    // stated.
    TvbkCompressorPolynomial* low = Loaded.FindCompPolyID("Carlyle", "06DR820 (low temperature), R507A", false);
    TvbkCompressorPolynomial* med = Loaded.FindCompPolyID("Carlyle", "06DR820 (medium temperature), R507A", false);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(med, nullptr);
    EXPECT_EQ(low->Category(), "06D");
    EXPECT_EQ(low->CompressorType(), ctReciprocating);
    EXPECT_EQ(low->MotorConfiguration(), mcSemiHermetic);
    EXPECT_TRUE(low->IgnoreFrequency());
    EXPECT_NEAR(low->TestCondition().Te, -31.667, 1e-3);
    EXPECT_NEAR(low->TestCondition().Tc, 37.778, 1e-3);
    EXPECT_NEAR(med->TestCondition().Te, -17.778, 1e-3);
    EXPECT_DOUBLE_EQ(low->TeMax(), -17.8);
    EXPECT_DOUBLE_EQ(med->TeMin(), -17.8);
    EXPECT_NE(low->Reference().find("Carlyle_R-507_Low_06DR820"), std::string::npos) << low->Reference();
    TvbkCompressorPolynomial* r134a = Loaded.FindCompPolyID("Carlyle", "06DR724 (high temperature), R134a", false);
    ASSERT_NE(r134a, nullptr);
    EXPECT_EQ(r134a->RNumber(), "R134a");

    // The high-temperature range reaches the maker's rating at 54.4 C.
    TvbkCompressorPolynomial* cs27 = Loaded.FindCompPolyID("Copeland", "CS27K3E-TFD, R134a, 60Hz", false);
    ASSERT_NE(cs27, nullptr);
    EXPECT_EQ(cs27->Category(), "Copelaweld");
    EXPECT_EQ(cs27->MotorConfiguration(), mcHermetic);
    EXPECT_NEAR(cs27->TcMax(), 54.444, 1e-9);
    EXPECT_DOUBLE_EQ(cs27->TeMin(), -17.8);

    // No source states a cylinder count or a drive: no record claims one.
    // The records without a mains frequency (every R744 one among them)
    // have an unknown drive, not a built-in converter.
    int r744 = 0;
    for (int i = 0; i < Loaded.Count(); ++i) {
        TvbkCompressorPolynomialList& comps = *Loaded.Compressors(i);
        for (int j = 0; j < comps.Count(); ++j) {
            const TvbkCompressorPolynomial& c = *comps[j];
            EXPECT_FALSE(c.NCylindersKnown()) << c.IDName();
            EXPECT_EQ(c.DriveKnown(), !c.IgnoreFrequency()) << c.IDName();
            EXPECT_FALSE(c.BuiltInDrive()) << c.IDName();
            if (c.RNumber() == "R744") {
                ++r744;
                EXPECT_FALSE(c.DriveKnown()) << c.IDName();
            }
        }
    }
    EXPECT_EQ(r744, 27);
    EXPECT_TRUE(cs27->DriveKnown());
    for (const char* id : {"4MTC-7K, R744", "4MTC-7K (transcritical), R744"}) {
        TvbkCompressorPolynomial* mtc = Loaded.FindCompPolyID("Bitzer", id, false);
        ASSERT_NE(mtc, nullptr) << id;
        EXPECT_FALSE(mtc->DriveKnown()) << id;
        EXPECT_EQ(mtc->NCylinders(), 0) << id;
    }

    // A transcritical record beside its subcritical twin: another identity,
    // the gas-cooler pressure in bar where the twin has the condensing
    // temperature, the mass flow in the capacity element, rated at the
    // source's nominal point.
    TvbkCompressorPolynomial* sub = Loaded.FindCompPolyID("Bitzer", "4MTC-7K, R744", false);
    TvbkCompressorPolynomial* trans = Loaded.FindCompPolyID("Bitzer", "4MTC-7K (transcritical), R744", false);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(trans, nullptr);
    EXPECT_NE(sub->IDName_trimmed(), trans->IDName_trimmed());
    EXPECT_FALSE(sub->Transcritical());
    EXPECT_TRUE(trans->Transcritical());
    EXPECT_TRUE(trans->QeContainsM());
    EXPECT_TRUE(trans->IgnoreFrequency());
    EXPECT_EQ(trans->MotorConfiguration(), mcSemiHermetic);
    EXPECT_GT(trans->V_disp_cat(), 0.0);
    const TTestCondition& rating = trans->TestCondition();
    EXPECT_TRUE(rating.Transcritical);
    EXPECT_DOUBLE_EQ(rating.Te, -5.0);
    EXPECT_DOUBLE_EQ(rating.Tc, 75.0);    // bar
    EXPECT_DOUBLE_EQ(rating.DTsc, 25.0);  // gas-cooler outlet, degrees Celsius
    EXPECT_DOUBLE_EQ(rating.DTsh, 10.0);
    ASSERT_EQ(trans->Envelope().NumPoints(), 4);
    EXPECT_DOUBLE_EQ(trans->TeMin(), -20.0);
    EXPECT_DOUBLE_EQ(trans->TeMax(), 0.0);
    // From the saturation pressure of 5 C condensing (the subcritical
    // curves' lowest) to 100 bar.
    EXPECT_NEAR(trans->TcMin(), trans->GetRefrigerant().PDewT(5.0 + 273.15) / 1e5, 1e-9);
    EXPECT_DOUBLE_EQ(trans->TcMax(), 100.0);
    EXPECT_NE(trans->Reference().find("not the manufacturer's application envelope"), std::string::npos);
    EXPECT_NE(trans->Reference().find("largest residual of the mass flow 2."), std::string::npos)
        << trans->Reference();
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
                                     : capacity      ? HalfLastDigit(text) + 1e-9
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

TEST_F(DefaultCompressorDatabase, TranscriticalRecordsReproduceThePublishedCurves)
{
    const auto byId = RowsById(Coefficients);
    ASSERT_EQ(Built.TranscriticalFits.size(), 5u);
    for (const TTranscriticalFit& fit : Built.TranscriticalFits) {
        SCOPED_TRACE(fit.Id);
        const std::vector<TSourceRow>& rows = byId.at(fit.Id);
        const TSourceRow& capacity = RowOf(rows, "transcritical", "capacity");
        const TSourceRow& power = RowOf(rows, "transcritical", "power");
        const TSourceRow& subCapacity = RowOf(rows, "subcritical", "capacity");
        const TSourceRow& subPower = RowOf(rows, "subcritical", "power");
        TvbkCompressorPolynomial* comp =
            Loaded.FindCompPolyID("Bitzer", capacity.at("model") + TranscriticalNameSuffix + ", R744", false);
        ASSERT_NE(comp, nullptr);
        for (const TFitResidual* r : {&fit.MassFlow, &fit.Power}) {
            EXPECT_GT(r->Subcritical.Residual, 0.0);
            EXPECT_GT(r->Transcritical.Residual, 0.0);
            EXPECT_LE(r->Largest, MaxTranscriticalFitResidual);
        }
        char residual[160];
        std::snprintf(residual, sizeof residual,
                      "largest residual of the mass flow %.3f %%, of the power %.3f %%",
                      100.0 * fit.MassFlow.Largest, 100.0 * fit.Power.Largest);
        EXPECT_NE(comp->Reference().find(residual), std::string::npos) << comp->Reference();

        // The envelope: both regimes' evaporating temperatures, from the
        // saturation pressure of the lowest published condensing
        // temperature up to 100 bar.
        TRefrigerantWrapper& refrig = comp->GetRefrigerant();
        EXPECT_EQ(comp->TeMin(), -20.0);
        EXPECT_EQ(comp->TeMax(), 0.0);
        EXPECT_NEAR(comp->TcMin(), refrig.PDewT(5.0 + 273.15) / 1e5, 1e-9);
        EXPECT_EQ(comp->TcMax(), 100.0);

        // Every source point: the published capacity over the refrigerating
        // effect from the rating suction state (10 K superheat) to the
        // saturated liquid of Tc or to the gas-cooler outlet state the
        // transcritical limits lie on (30 C at 75 bar, 40 C at 100 bar,
        // linear between), and the published power.
        int points = 0;
        auto check = [&](double Te, double pBar, double Q, double W, double hLiquid) {
            const double h1 = SuctionEnthalpy(refrig, Te, 10.0);
            double DTsh = 10.0;
            double Qe = 0, Wr = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0,
                   EtaVolInj = 0, VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
            comp->CompEfficiency(Te, pBar, DTsh, 0.0, Qe, Wr, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol,
                                 EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
            ASSERT_FALSE(comp->OutsideEnvelope()) << Te << " C, " << pBar << " bar";
            EXPECT_NEAR_REL(mDotSuc, Q / (h1 - hLiquid), 0.03) << Te << " C, " << pBar << " bar";
            EXPECT_NEAR_REL(mDotSuc * (h1 - hLiquid), Q, 0.03) << Te << " C, " << pBar << " bar";
            EXPECT_NEAR_REL(Wr, W, 0.03) << Te << " C, " << pBar << " bar";
            EXPECT_GT(EtaIs, 0.3);
            EXPECT_LT(EtaIs, 1.0);
            ++points;
        };
        for (double Tc = 5.0; Tc <= refrig.TCK() - 273.15 - 2.0; Tc += 1.0) {
            const double pBar = refrig.PDewT(Tc + 273.15) / 1e5;
            const double hLiquid = refrig.HBubT(Tc + 273.15, -1.0);
            for (double Te = -20.0; Te <= 0.0; Te += 1.0)
                check(Te, pBar, Published(subCapacity, Te, Tc), Published(subPower, Te, Tc), hLiquid);
        }
        for (double pBar = 75.0; pBar <= 100.0; pBar += 1.0) {
            const double hgco = refrig.HTP(30.0 + 10.0 * (pBar - 75.0) / 25.0 + 273.15, pBar * 1e5, 0, -1.0);
            for (double Te = -20.0; Te <= 0.0; Te += 1.0)
                check(Te, pBar, Published(capacity, Te, hgco), Published(power, Te, pBar * 1e5), hgco);
        }
        EXPECT_GT(points, 1000);

        // The compressor installed in a pack, at the outlet states of the
        // transcritical limits.
        for (const auto& [pgc, tgco] : kCurveLimitStates) {
            if (pgc > comp->TcMax() + 1e-9)
                continue;
            SCOPED_TRACE(pgc);
            const double Te = -5.0;
            const double hgco = refrig.HTP(tgco + 273.15, pgc * 1e5, 0, -1.0);
            TvbkCompressorModel model;
            model.SetCompressorPoly(*comp);
            EXPECT_NEAR_REL(
                model.CapacityAtCondition(100.0, Te, 10.0, 0.0, 0.0, pgc, tgco, comp->Voltage(), 0.0),
                Published(capacity, Te, hgco), 0.03);
        }
    }
}

// On the whole grid of evaporating temperatures -20 to 0 C and pressures 40
// to 100 bar, in subcritical and transcritical hours alike, every
// transcritical record runs on its data: an isentropic efficiency a real
// compressor has, positive capacity and power, a power that rises and falls
// with the pressure as the published curves do (where these change by more
// than 1 % over a 5 bar step), a mass flow falling with the pressure (or
// levelling off) and rising with the evaporating temperature.
TEST_F(DefaultCompressorDatabase, TranscriticalRecordsRunOnTheirDataInBothRegimes)
{
    const auto byId = RowsById(Coefficients);
    int records = 0;
    for (const TTranscriticalFit& fit : Built.TranscriticalFits) {
        const std::vector<TSourceRow>& rows = byId.at(fit.Id);
        const TSourceRow& capacity = RowOf(rows, "transcritical", "capacity");
        TvbkCompressorPolynomial* comp =
            Loaded.FindCompPolyID("Bitzer", capacity.at("model") + TranscriticalNameSuffix + ", R744", false);
        ASSERT_NE(comp, nullptr);
        SCOPED_TRACE(comp->IDName());
        TRefrigerantWrapper& refrig = comp->GetRefrigerant();
        // The published mass flow (kg/s) and power at (Te, p): subcritical
        // below the critical pressure, transcritical from 75 bar.
        auto source = [&](double Te, double pBar) {
            const double h1 = SuctionEnthalpy(refrig, Te, 10.0);
            if (pBar < 74.0) {
                const double TcK = refrig.TBubP(pBar * 1e5, -1.0);
                const double Tc = TcK - 273.15;
                return std::pair{Published(RowOf(rows, "subcritical", "capacity"), Te, Tc) /
                                     (h1 - refrig.HBubT(TcK, -1.0)),
                                 Published(RowOf(rows, "subcritical", "power"), Te, Tc)};
            }
            const double hgco = refrig.HTP(30.0 + 10.0 * (pBar - 75.0) / 25.0 + 273.15, pBar * 1e5, 0, -1.0);
            return std::pair{Published(capacity, Te, hgco) / (h1 - hgco),
                             Published(RowOf(rows, "transcritical", "power"), Te, pBar * 1e5)};
        };
        std::map<std::pair<int, int>, TRatingValue> grid;
        for (int te = -20; te <= 0; te += 2)
            for (int p = 40; p <= 100; p += 5) {
                SCOPED_TRACE(std::to_string(te) + " C, " + std::to_string(p) + " bar");
                double DTsh = 10.0;
                double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0,
                       EtaVolInj = 0, VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
                comp->CompEfficiency(te, p, DTsh, 0.0, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol,
                                     EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
                EXPECT_FALSE(comp->OutsideEnvelope());
                EXPECT_GT(EtaIs, 0.3);
                EXPECT_LE(EtaIs, 1.0);
                EXPECT_GT(Qe, 0.0);
                EXPECT_GT(W, 0.0);
                grid[{te, p}] = {Qe, W, mDotSuc};
            }
        int compared = 0;
        for (const auto& [at, v] : grid) {
            const auto& [te, p] = at;
            SCOPED_TRACE(std::to_string(te) + " C, " + std::to_string(p) + " bar");
            if (te < 0) {
                EXPECT_GT(grid.at({te + 2, p}).mDotSuc, v.mDotSuc);
            }
            // Steps within one regime (70 to 75 bar crosses from one set of
            // curves to the other).
            if (p == 100 || p == 70)
                continue;
            const auto [m0, w0] = source(te, p);
            const auto [m1, w1] = source(te, p + 5);
            const TRatingValue& next = grid.at({te, p + 5});
            // The mass flow falls with the pressure; towards 100 bar, where
            // the published transcritical one turns up by 1 to 3 % at Te -16 C
            // and below, it may level off, rising by less than 2 %.
            EXPECT_LT(next.mDotSuc, 1.02 * v.mDotSuc) << "mass flow";
            if (std::fabs(m1 - m0) > 0.01 * m0 && m1 < m0)
                ++compared;
            if (std::fabs(w1 - w0) > 0.01 * w0) {
                EXPECT_EQ(next.W > v.W, w1 > w0) << "power";
                ++compared;
            }
        }
        EXPECT_GT(compared, 100);
        ++records;
    }
    EXPECT_EQ(records, 5);
}

// Beyond its data a record's polynomials can promise less power than the
// isentropic compression needs (the subcritical hours of the records fitted
// to the transcritical curves alone gave EtaIs 1.11 at Te -10 C and 5 C
// condensing): such a point runs at the isentropic power and carries the
// envelope warning.
TEST_F(DefaultCompressorDatabase, FarOutsideItsDataARecordIsNeverBetterThanIsentropic)
{
    TvbkCompressorPolynomial* comp = Loaded.FindCompPolyID("Bitzer", "4MTC-7K (transcritical), R744", false);
    ASSERT_NE(comp, nullptr);
    comp->SetCheckEnvelope(false);
    auto evaluate = [&](double Te, double pBar, double& W, double& EtaIs) {
        double DTsh = 10.0;
        double Qe = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaVol = 0, EtaVolInj = 0, VDisp = 0, Pf = 0,
               mDotSuc = 0, mDotInj = 0;
        comp->CompEfficiency(Te, pBar, DTsh, 0.0, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj,
                             VDisp, Pf, mDotSuc, mDotInj);
        EXPECT_GT(mDotSuc, 0.0);
    };
    // 20 K below its evaporating temperatures and above its pressures the
    // polynomials promise less than the isentropic power.
    for (const double pBar : {100.0, 110.0, 120.0}) {
        SCOPED_TRACE(pBar);
        double W = 0.0, EtaIs = 0.0;
        evaluate(-40.0, pBar, W, EtaIs);
        EXPECT_EQ(EtaIs, 1.0);
        EXPECT_GT(W, comp->EvalPoly(-40.0, pBar, 1, comp->WElement()));
        EXPECT_TRUE(comp->OutsideEnvelope());
        EXPECT_EQ(comp->OutsideEnvelopeTeTc()[0], -40.0);
        EXPECT_EQ(comp->OutsideEnvelopeTeTc()[1], pBar);
        EXPECT_EQ(comp->LatestStatusCode(), 1);
    }
    // Inside, the polynomial's power stands.
    double W = 0.0, EtaIs = 0.0;
    evaluate(-10.0, 45.0, W, EtaIs);
    EXPECT_LT(EtaIs, 1.0);
    EXPECT_EQ(W, comp->EvalPoly(-10.0, 45.0, 1, comp->WElement()));
    EXPECT_FALSE(comp->OutsideEnvelope());
    EXPECT_EQ(comp->LatestStatusCode(), 0);
    comp->SetCheckEnvelope(true);
}

// The source states the nominal transcritical values at -5 C, a gas-cooler
// outlet of 25 C and 75 bar, below the curves' enthalpy range: the mass flow
// there times the refrigerating effect to 25 C gives the stated capacity.
TEST_F(DefaultCompressorDatabase, TranscriticalRecordsReproduceTheStatedNominalValues)
{
    std::set<std::string> leftOut;
    for (const TLeftOutCompressor& c : Built.TranscriticalLeftOut)
        leftOut.insert(c.Id);
    const auto byId = RowsById(Coefficients);
    int checked = 0;
    for (const TSourceRow& r : RatingChecks) {
        const std::string& id = r.at("id");
        if (r.at("quantity").find("(transcritical)") == std::string::npos || leftOut.count(id))
            continue;
        SCOPED_TRACE(id + " " + r.at("quantity"));
        TvbkCompressorPolynomial* comp = Loaded.FindCompPolyID(
            "Bitzer", byId.at(id).front().at("model") + TranscriticalNameSuffix + ", R744", false);
        ASSERT_NE(comp, nullptr);
        double Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0,
               EtaVolInj = 0, VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
        comp->DefaultCompEfficiency(Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf,
                                    mDotSuc, mDotInj);
        const double stated = std::stod(r.at("stated")) * 1000.0;
        if (r.at("quantity") == "capacity (transcritical)") {
            TRefrigerantWrapper& refrig = comp->GetRefrigerant();
            const double effect =
                SuctionEnthalpy(refrig, -5.0, 10.0) - refrig.HTP(25.0 + 273.15, 75e5, 0, -1.0);
            EXPECT_NEAR_REL(Qe, mDotSuc * effect, 1e-9);
            // The nominal outlet (25 C) lies below the curves' data (30 C at
            // 75 bar): the fit's 3 % and the curves' own offset there.
            EXPECT_NEAR_REL(Qe, stated, 0.04);
        } else {
            // The power curve's own value at the nominal point within the
            // fit's residual, and the stated power within that and the
            // source fit's 1 %.
            EXPECT_NEAR_REL(W / 1000.0, std::stod(r.at("computed")), MaxTranscriticalFitResidual);
            EXPECT_NEAR_REL(W, stated, 0.02);
        }
        EXPECT_GT(EtaVol, 0.0);
        EXPECT_NEAR(EtaVol, DefaultRatingEtaVol, 1e-9);
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

TEST_F(DefaultCompressorDatabase,
       TranscriticalRecordsRefuseOutsideTheirRangesAndLoseCapacityWithAWarmerOutlet)
{
    int checked = 0;
    for (int i = 0; i < Loaded.Count(); ++i)
        for (int j = 0; j < Loaded.Compressors(i)->Count(); ++j) {
            TvbkCompressorPolynomial& comp = *(*Loaded.Compressors(i))[j];
            if (!comp.Transcritical())
                continue;
            SCOPED_TRACE(comp.IDName());
            const double teMid = 0.5 * (comp.TeMin() + comp.TeMax());
            const double pMid = 0.5 * (comp.TcMin() + comp.TcMax());
            const std::pair<double, double> outside[] = {{comp.TeMin() - 1.0, pMid},
                                                         {comp.TeMax() + 1.0, pMid},
                                                         {teMid, comp.TcMin() - 1.0},
                                                         {teMid, comp.TcMax() + 1.0}};
            for (const auto& [te, p] : outside) {
                const TRatingValue v = Evaluate(comp, te, p);
                EXPECT_TRUE(comp.OutsideEnvelope()) << te << " C, " << p << " bar";
                EXPECT_EQ(v.Qe, -300.0);
                EXPECT_EQ(v.W, -300.0);
                EXPECT_EQ(v.mDotSuc, -300.0);
            }
            comp.SetCheckEnvelope(false);
            const TRatingValue beyond = Evaluate(comp, teMid, comp.TcMax() + 1.0);
            EXPECT_TRUE(comp.OutsideEnvelope());
            EXPECT_GT(beyond.mDotSuc, 0.0);
            comp.SetCheckEnvelope(true);

            // At a fixed gas-cooler pressure a warmer outlet leaves less
            // refrigerating effect for the same mass flow.
            TvbkCompressorModel model;
            model.SetCompressorPoly(comp);
            double previous = 0.0;
            for (double tgco = 28.0; tgco <= 40.0; tgco += 3.0) {
                const double qe =
                    model.CapacityAtCondition(100.0, teMid, 10.0, 0.0, 0.0, pMid, tgco, comp.Voltage(), 0.0);
                EXPECT_GT(qe, 0.0);
                if (tgco > 28.0) {
                    EXPECT_LT(qe, previous) << tgco;
                }
                previous = qe;
            }
            ++checked;
        }
    EXPECT_EQ(checked, 5);
}

// Curves that give no record are refused with the reason.
TEST(DefaultTranscriticalRecord, RefusesCurvesItCannotRepresent)
{
    const std::string id = "EP-BITZER-4MTC-7K-R744-TC";
    const auto byId = RowsById(ReadSourceTable(kData + "/compressors_si.csv"));
    const std::vector<TSourceRow> ratingChecks = ReadSourceTable(kData + "/rating_checks.csv");
    const TSourceRow* rating = nullptr;
    for (const TSourceRow& r : ratingChecks)
        if (r.at("id") == id && r.at("x2_variable") == "p_gc_Pa")
            rating = &r;
    ASSERT_NE(rating, nullptr);

    auto withCapacity = [&](const std::vector<double>& C) {
        std::vector<TSourceRow> rows = byId.at(id);
        for (TSourceRow& r : rows)
            if (r.at("regime") == "transcritical" && r.at("quantity") == "capacity")
                for (int i = 0; i < 10; ++i) {
                    char text[40];
                    std::snprintf(text, sizeof text, "%.17g", C[i]);
                    r["C" + std::to_string(i + 1)] = text;
                }
        return rows;
    };
    // (A + B Te + C Te^2)(h - 280000) with A + B Te + C Te^2 = ((Te + 10)^2 + 0.01) / 1000: a
    // dip at -10 C that no cubic in the gas-cooler pressure follows.
    const double A = 100.01 / 1000.0, B = 20.0 / 1000.0, C = 1.0 / 1000.0, h0 = 280000.0;
    std::vector<TSourceRow> noCurves;
    for (const TSourceRow& r : byId.at(id))
        if (r.at("regime") != "transcritical")
            noCurves.push_back(r);
    std::vector<TSourceRow> transcriticalOnly;
    for (const TSourceRow& r : byId.at(id))
        if (r.at("regime") == "transcritical")
            transcriticalOnly.push_back(r);
    std::vector<TSourceRow> unknownLimit = byId.at(id);
    for (TSourceRow& r : unknownLimit)
        if (r.at("regime") == "transcritical" && r.at("quantity") == "power")
            r["x2_max"] = "1.1e+07";

    struct TCase {
        const char* What;
        std::vector<TSourceRow> Rows;
        const TSourceRow* Rating;
        std::string Reason;
    };
    const TCase cases[] = {
        {"capacity negative below -10 C", withCapacity({10000.0, 1000.0, 0, 0, 0, 0, 0, 0, 0, 0}), rating,
         "the transcritical curves give no positive mass flow and power at Te -20.0 C, 75.0 bar"},
        {"mass flow the form cannot follow", withCapacity({-A * h0, -B * h0, A, -C * h0, B, 0, 0, C, 0, 0}),
         rating, "the fitted mass flow deviates by"},
        {"limit on no known outlet state", unknownLimit, rating,
         "the limits of the transcritical curves lie on no known gas-cooler outlet states"},
        {"no rating point", byId.at(id), nullptr,
         "no transcritical rating point with gas-cooler outlet temperature and superheat"},
        {"no subcritical curves", transcriticalOnly, rating,
         "no subcritical capacity and power polynomial beside the transcritical curves"},
        {"no transcritical curves", noCurves, rating,
         "no transcritical capacity curve in gas-cooler outlet enthalpy and power curve in gas-cooler "
         "pressure"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TTranscriticalFit fit;
        std::string reason;
        EXPECT_EQ(MakeDefaultTranscriticalCompressor(c.Rows, c.Rating, fit, reason), nullptr);
        EXPECT_EQ(reason.rfind(c.Reason, 0), 0u) << reason;
    }
    TTranscriticalFit fit;
    std::string reason;
    EXPECT_NE(MakeDefaultTranscriticalCompressor(byId.at(id), rating, fit, reason), nullptr) << reason;
    EXPECT_EQ(fit.Id, id);
    // Te -20 to 0 C by 1 K, and Tc 5 C to 2 K below the critical point by
    // 1 K or 75 to 100 bar by 1 bar.
    EXPECT_EQ(fit.SubcriticalPoints, 21 * 26);
    EXPECT_EQ(fit.TranscriticalPoints, 21 * 26);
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
    int transcritical = 0;
    for (int i = 0; i < db.Count(); ++i)
        for (int j = 0; j < db.Compressors(i)->Count(); ++j) {
            TvbkCompressorPolynomial& comp = *(*db.Compressors(i))[j];
            EXPECT_TRUE(comp.Valid()) << comp.IDName();
            transcritical += comp.Transcritical() ? 1 : 0;
            ++count;
        }
    EXPECT_EQ(count, Built.Compressors);
    EXPECT_EQ(count, 104);
    EXPECT_EQ(transcritical, 5);
    FinalizeQuelvorFolders();
}

}  // namespace
