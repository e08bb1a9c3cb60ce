// The compressor variants on real compressors of the default database: what
// each generator does to capacity, power, heat rejection and efficiency at
// points inside the envelope, the re-fitted polynomials against the source
// evaluated as the generator did, the part-load models of the two-step speed
// copies, the shift of the optimal pressure ratio, and every refusal.
#include "TestSupport.h"
#include "UVariantGenerators.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.RatingStates.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// A fixed day, so that the date each generator stamps on its record can be compared for equality.
constexpr TDateTime Today = 46000.0;

// One rating as the tests compare it. Qc and Inside are worked out in Eval, the other figures come
// straight from CompEfficiency.
struct TValues {
    double Qe = 0, W = 0, Qc = 0, EtaIs = 0, Pf = 0;
    bool Inside = false;
};

// How a compressor is rated: by default at full load under its own control and without a drive.
// The order of the fields matters, because tests fill it by position, as in {50, false, true,
// drive}.
struct TOptions {
    double Cap = 100.0;
    bool BuildIn = true;
    bool Drive = false;
    TVariantDrive D;
};

// Rates a compressor at one point. The source is const and rating leaves its envelope result in
// the object, so the work is done on a copy, which is thrown away afterwards.
TValues Eval(const TvbkCompressorPolynomial& Comp, double Te, double Tc, const TOptions& O = {})
{
    TvbkCompressorPolynomial work;
    work.Assign(Comp);
    // Must be set before CompEfficiency runs, since OutsideEnvelope is read from the same object
    // after it.
    work.SetCheckEnvelope(true);
    TValues v;
    double dtsh = 0, fq = 0, speed = 0, icur = 0, cosphi = 0, etavol = 0, etavolinj = 0, vdisp = 0, msuc = 0,
           minj = 0;
    // The drive's figures are handed over in either case; O.Drive says whether the rating is made
    // on the drive. The voltage is the record's own, so no point is rated off its nominal supply.
    work.CompEfficiency(Te, Tc, dtsh, 0.0, O.Cap, work.Voltage(), O.BuildIn, O.Drive, O.D.MinFreq, O.D.MaxFreq,
                        O.D.LossPercent, O.D.Correlation, false, 0.0, v.Qe, v.W, fq, speed, icur, cosphi, v.EtaIs,
                        etavol, etavolinj, vdisp, v.Pf, msuc, minj);
    // The heat rejected is the capacity plus the power that is not lost, with the loss fq in
    // percent of the power. With Qe 20, W 10 and fq 3 it is 20 + 10 * 0.97 = 29.7.
    v.Qc = v.Qe + v.W * (1.0 - fq / 100.0);
    // A point without capacity counts as outside as well, so a record that gives zero cannot pass
    // for a rated one.
    v.Inside = !work.OutsideEnvelope() && v.Qe > 0.0;
    return v;
}

// The allowed difference is multiplied out rather than divided, so an expected zero asks for an
// exact zero instead of dividing by it. A NaN on either side fails, as no comparison with it
// holds.
void ExpectRel(double Actual, double Expected, double Rel, const std::string& Where)
{
    EXPECT_LE(std::fabs(Actual - Expected), Rel * std::fabs(Expected))
        << Where << ": " << Actual << " against " << Expected;
}

// 3 x 3 points inside a rectangular envelope, 1/4, 1/2 and 3/4 across.
template <class TCheck>
void AtGrid(const TvbkCompressorPolynomial& Comp, const TCheck& Check)
{
    // Quarter points keep clear of the border, where rounding could decide whether a point is
    // inside. For Te from -30 to -24 they are -28.5, -27 and -25.5.
    for (double fe : {0.25, 0.5, 0.75})
        for (double fc : {0.25, 0.5, 0.75}) {
            const double te = Comp.GetTeMin() + fe * (Comp.GetTeMax() - Comp.GetTeMin());
            const double tc = Comp.GetTcMin() + fc * (Comp.GetTcMax() - Comp.GetTcMin());
            // The third argument names the point, so a failure inside a check can be traced to its
            // Te and Tc.
            Check(te, tc, "Te " + std::to_string(te) + ", Tc " + std::to_string(tc));
        }
}

// Holds the default database for the whole suite. The tests share its records, so they get them as
// const references and change copies made by Small, Simple or Assign.
class VariantGenerators : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the database is read a single time. A
    // failed load is reported here and not as a series of compressors that cannot be found.
    static void SetUpTestSuite()
    {
        InitStandardDimValues();
        Database = new TvbkManufacturerList;
        ASSERT_TRUE(Database->LoadFromFile(testsupport::DefaultCompressorsIni()));
    }
    // The pointer is cleared so that nothing can reach the freed list; a repeated run of the suite
    // fills it again in SetUpTestSuite.
    static void TearDownTestSuite()
    {
        delete Database;
        Database = nullptr;
    }
    // Puts the settings back before each test. The decimal separator shows in the names the tests
    // compare, such as "SpeedStep 50.0/10.0", which would fail with a comma.
    void SetUp() override
    {
        vbkSetUserDecimalSeparator('.');
        InitStandardDimValues();
    }

    // Looks through each manufacturer for the first record with this name and refrigerant; both
    // are compared, so a model listed for several refrigerants is told apart. The reference points
    // into Database and holds until TearDownTestSuite.
    static const TvbkCompressorPolynomial& Real(const std::string& Name, const std::string& RNumber)
    {
        for (int m = 0; m < Database->Count(); ++m)
            for (int c = 0; c < Database->GetCompressors(m)->Count(); ++c) {
                const TvbkCompressorPolynomial* comp = Database->GetCompressors(m)->GetItem(c);
                if (comp->Name() == Name && comp->RNumber() == RNumber)
                    return *comp;
            }
        // An exception fails the calling test with the name in its message; a null result would
        // have to be checked at each call.
        throw std::runtime_error("no compressor " + Name);
    }
    // A copy of a real compressor with a small rectangular envelope (the
    // fitting generators evaluate every point of it).
    static std::unique_ptr<TvbkCompressorPolynomial> Small(const TvbkCompressorPolynomial& Comp, double Te0,
                                                           double Te1, double Tc0, double Tc1)
    {
        auto copy = std::make_unique<TvbkCompressorPolynomial>();
        copy->Assign(Comp);
        TvbkCompressorEnvelope envelope;
        // The corners go round the rectangle, so neighbouring points share an edge. Swapping the
        // last two would give crossing sides instead of a rectangle.
        envelope.AddPoint(Te0, Tc0);
        envelope.AddPoint(Te1, Tc0);
        envelope.AddPoint(Te1, Tc1);
        envelope.AddPoint(Te0, Tc1);
        copy->SetEnvelope(envelope);
        return copy;
    }
    // A theoretical compressor of the size of a real one.
    static std::unique_ptr<TvbkCompressorPolynomial> Simple(const TvbkCompressorPolynomial& Comp)
    {
        auto copy = std::make_unique<TvbkCompressorPolynomial>();
        copy->Assign(Comp);
        // The copy keeps displacement, speed and envelope of the real record; from here on its
        // efficiencies are the two fixed figures below.
        copy->SetSimpleModel(true);
        copy->SetEtaIsSimple(0.6);
        copy->SetEtaVolSimple(0.8);
        // With the corrections off, the efficiencies stay at 0.6 and 0.8, which lets the tests
        // name the result in advance, such as 0.6 * 1.1 = 0.66.
        copy->SetEtaIsSimpleCorr(false);
        copy->SetEtaVolSimpleCorr(false);
        return copy;
    }

    static TvbkManufacturerList* Database;
};

// Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite.
TvbkManufacturerList* VariantGenerators::Database = nullptr;

// The generators that set coefficients directly, on the default database's
// compressors: the new record against its source at 3 x 3 points.
TEST_F(VariantGenerators, DirectVariantsScaleCapacityPowerAndHeatRejection)
{
    using TMake = std::function<std::unique_ptr<TvbkCompressorPolynomial>(const TvbkCompressorPolynomial&)>;
    using TCheck = std::function<void(const TvbkCompressorPolynomial& Source, const TvbkCompressorPolynomial& New,
                                      double Te, double Tc, const std::string& Where)>;
    // Builds the check for a record whose capacity and power both grow by F. The inner function
    // holds its own copy of F, since it is called from the case table long after this one has
    // returned.
    const auto scaledAll = [](double F) -> TCheck {
        return [F](const TvbkCompressorPolynomial& S, const TvbkCompressorPolynomial& N, double Te, double Tc,
                   const std::string& Where) {
            const TValues s = Eval(S, Te, Tc);
            const TValues n = Eval(N, Te, Tc);
            // Leaves the check for this point alone; AtGrid goes on with the next one. Without it,
            // points where both records give nothing would agree trivially.
            ASSERT_TRUE(s.Inside && n.Inside) << Where;
            ExpectRel(n.Qe, F * s.Qe, 1e-12, Where + " Qe");
            ExpectRel(n.W, F * s.W, 1e-12, Where + " W");
            ExpectRel(n.Qc, F * s.Qc, 1e-12, Where + " Qc");
            // Capacity and power carry the same factor, so it cancels out of the efficiency. The
            // tolerance leaves room for rounding alone, as the coefficients are multiplied and not
            // fitted.
            ExpectRel(n.EtaIs, s.EtaIs, 1e-12, Where + " eta_is");
        };
    };
    const TCheck efficiency = [](const TvbkCompressorPolynomial& S, const TvbkCompressorPolynomial& N, double Te,
                                 double Tc, const std::string& Where) {
        const TValues s = Eval(S, Te, Tc);
        const TValues n = Eval(N, Te, Tc);
        ExpectRel(n.Qe, s.Qe, 1e-12, Where + " Qe");
        // Ten percent more efficiency divides the power by 1.1; it does not take ten percent off.
        // 11 kW become 10 kW, and the COP rises by exactly the 10 % asked for.
        ExpectRel(n.W, s.W / 1.1, 1e-12, Where + " W");
        ExpectRel(n.Qe / n.W, 1.1 * s.Qe / s.W, 1e-12, Where + " COP");
    };
    // Steps of the new record at their capacities against full load.
    const auto steps = [](std::vector<std::pair<double, double>> QeWFactors) -> TCheck {
        // Takes one pair per capacity step, capacity factor first, then power factor. The list is
        // copied into the check, because the argument is gone when the check runs.
        return [QeWFactors](const TvbkCompressorPolynomial& S, const TvbkCompressorPolynomial& N, double Te,
                            double Tc, const std::string& Where) {
            // Each step is measured against the source at full load, so the factors are fractions
            // of that and not of the step above.
            const TValues full = Eval(S, Te, Tc);
            for (int s = 1; s <= N.CapacitySteps(); ++s) {
                TOptions at;
                at.Cap = N.GetCapacity(s);
                const TValues n = Eval(N, Te, Tc, at);
                // Steps are counted from 1, the pairs from 0.
                const auto [fq, fw] = QeWFactors[static_cast<std::size_t>(s - 1)];
                ExpectRel(n.Qe, fq * full.Qe, 1e-12, Where + " Qe step " + std::to_string(s));
                ExpectRel(n.W, fw * full.W, 1e-12, Where + " W step " + std::to_string(s));
            }
        };
    };
    // The step just above the 50 % part load step. The 0.1 keeps the two apart, so that a rating
    // between steps does not blend the lower stage into the upper one except in this narrow gap.
    const double p3 = 50.1;
    // Half the capacity at an efficiency 10 % lower: 0.5 / 0.9 = 0.556 of the full power.
    const double w2 = 0.5 / 0.9;
    // One generator call with what it must give. The source is a copy of its own, so a generator
    // that altered it would show against the copy taken before the call and would not spoil the
    // shared database.
    struct TCase {
        const char* Label;
        std::unique_ptr<TvbkCompressorPolynomial> Source;
        TMake Make;
        std::string Name;
        std::string Group;
        std::vector<double> Capacities;
        TCheck Check;
    };
    // Two records rated at 60 Hz and one at 50 Hz, so that the frequency copy is tried both ways,
    // with factors 50/60 and 60/50.
    const TvbkCompressorPolynomial& scroll60 = Real("ZF13K4E-TF5", "R404A");
    const TvbkCompressorPolynomial& recip60 = Real("3DS3-100E-TFD", "R404A");
    const TvbkCompressorPolynomial& recip50 = Real("RS43C1E-IAZ", "R404A");
    const auto copy = [](const TvbkCompressorPolynomial& C) {
        auto out = std::make_unique<TvbkCompressorPolynomial>();
        out->Assign(C);
        return out;
    };
    // The digital power is the load plus 17 % of the rest: at 10 % it is 0.1 + 0.9 * 0.17 = 0.253.
    // The two-stage one does the same within each stage: at 10 % the lower stage gives 0.556 * (10
    // + 40 * 0.17) / 50 = 0.187, and at 50.1 % the upper one (50.1 + 49.9 * 0.17) / 100 = 0.586.
    TCase cases[] = {
        {"to 50 Hz", copy(scroll60), [](auto& S) { return MakeFrequencyCopy(S, f50, Today); }, "ZF13K4E-TF5 copy",
         "Copeland", {100}, scaledAll(50.0 / 60.0)},
        {"to 60 Hz", copy(recip50), [](auto& S) { return MakeFrequencyCopy(S, f60, Today); }, "RS43C1E-IAZ copy",
         "Copeland", {100}, scaledAll(1.2)},
        {"size 200 %", copy(recip60), [](auto& S) { return MakeSizeVariant(S, 200, Today); },
         "Copeland.3DS3-100E-TFD. Scaled 200%", "Scaled Size", {100}, scaledAll(2.0)},
        {"efficiency +10 %", copy(recip60), [](auto& S) { return MakeEfficiencyVariant(S, 10, Today); },
         "Copeland.3DS3-100E-TFD. Scaled 10%", "Scaled Efficiency", {100}, efficiency},
        {"two-step 50/10", copy(recip60), [](auto& S) { return MakeTwoStepVariant(S, 50, 10, Today); },
         "Copeland.3DS3-100E-TFD. Two stage 50%", "Two stage", {50, 100}, steps({{0.5, w2}, {1, 1}})},
        {"digital 17/10", copy(scroll60), [](auto& S) { return MakeDigitalVariant(S, 17, 10, Today); },
         "ZF13K4E-TF5 17", "Digital", {10, 100}, steps({{0.1, 0.253}, {1, 1}})},
        {"two-stage digital", copy(scroll60),
         [](auto& S) { return MakeTwoStageDigitalVariant(S, 17, 10, 50, 10, Today); }, "ZF13K4E-TF5 50 17",
         "Digital Two Stage", {10, 50, p3, 100},
         steps({{0.1, w2 * (10 + 40 * 0.17) / 50}, {0.5, w2}, {p3 / 100, (p3 + (100 - p3) * 0.17) / 100}, {1, 1}})},
    };
    for (TCase& c : cases) {
        // Adds the label to failures reported further down, in the shared checks, which do not
        // know the case they run for.
        SCOPED_TRACE(c.Label);
        // Taken before the generator runs; comparing with it afterwards shows any change made to
        // the source.
        const auto before = copy(*c.Source);
        const std::unique_ptr<TvbkCompressorPolynomial> made = c.Make(*c.Source);
        ASSERT_TRUE(made);
        EXPECT_TRUE(c.Source->ExactlySameCompressor(*before)) << "the source stays as it was";
        EXPECT_EQ(made->Name(), c.Name);
        EXPECT_EQ(made->Manufacturer(), c.Group);
        EXPECT_TRUE(made->UserComp());
        EXPECT_EQ(made->StoredDataDate(), Today);
        // Must hold before the loop and before the step check, as both use the step number as an
        // index into lists of this length.
        ASSERT_EQ(made->CapacitySteps(), static_cast<int>(c.Capacities.size()));
        for (int s = 1; s <= made->CapacitySteps(); ++s)
            EXPECT_DOUBLE_EQ(made->GetCapacity(s), c.Capacities[static_cast<std::size_t>(s - 1)]);
        // The points are taken from the source's envelope, and each one is checked on both
        // records.
        AtGrid(*c.Source, [&](double Te, double Tc, const std::string& Where) { c.Check(*c.Source, *made, Te, Tc, Where); });
    }
    // What each copies besides.
    const auto to50 = MakeFrequencyCopy(scroll60, f50, Today);
    EXPECT_EQ(to50->Frequency(), f50);
    EXPECT_EQ(to50->GetIDName(), "ZF13K4E-TF5 copy, R404A, 50Hz");
    // The literal is 50/60 as a double. The comparison is exact, so the factor has to be this very
    // number, multiplied in once.
    EXPECT_EQ(to50->V_disp_cat(), scroll60.V_disp_cat() * 0.8333333333333334);
    EXPECT_EQ(to50->Speed(), scroll60.Speed() * 0.8333333333333334);
    EXPECT_EQ(MakeSizeVariant(recip60, 200, Today)->V_disp_cat(), 2 * recip60.V_disp_cat());
    const auto digital = MakeDigitalVariant(scroll60, 17, 10, Today);
    EXPECT_TRUE(digital->ContinuousStep());
    EXPECT_TRUE(MakeTwoStageDigitalVariant(scroll60, 17, 10, 50, 10, Today)->ContinuousStep());
}

// Covers records for which scaling the coefficients is not enough: theoretical ones, whose figures
// come from displacement and efficiencies, one without a defined loss factor, and one held as
// rating tables.
TEST_F(VariantGenerators, TheoreticalAndUndefinedLossCompressorsKeepTheirModel)
{
    const TvbkCompressorPolynomial& recip = Real("3DS3-100E-TFD", "R404A");
    const auto simple = Simple(recip);
    // Size: the displacement alone, the efficiencies stay.
    const auto sized = MakeSizeVariant(*simple, 200, Today);
    EXPECT_TRUE(sized->SimpleModel());
    EXPECT_EQ(sized->V_disp_cat(), 2 * simple->V_disp_cat());
    EXPECT_EQ(sized->EtaIsSimple(), 0.6);
    EXPECT_EQ(sized->EtaVolSimple(), 0.8);
    // Efficiency: the isentropic efficiency, so the same capacity for less power.
    const auto efficient = MakeEfficiencyVariant(*simple, 10, Today);
    // 0.6 * 1.1; compared within a few units of the last place, because the product is rounded.
    EXPECT_DOUBLE_EQ(efficient->EtaIsSimple(), 0.66);
    // The frequency copy scales displacement and speed only.
    const auto copied = MakeFrequencyCopy(*simple, f50, Today);
    EXPECT_EQ(copied->V_disp_cat(), simple->V_disp_cat() * 0.8333333333333334);
    EXPECT_EQ(copied->WElement().GetCoeff(1), simple->WElement().GetCoeff(1));
    AtGrid(recip, [&](double Te, double Tc, const std::string& Where) {
        const TValues s = Eval(*simple, Te, Tc);
        // Two zeros would satisfy the relative comparisons below, so the source must really
        // deliver something here.
        ASSERT_GT(s.Qe, 0) << Where;
        ExpectRel(Eval(*sized, Te, Tc).Qe, 2 * s.Qe, 1e-12, Where + " sized Qe");
        ExpectRel(Eval(*sized, Te, Tc).W, 2 * s.W, 1e-12, Where + " sized W");
        ExpectRel(Eval(*efficient, Te, Tc).Qe, s.Qe, 1e-12, Where + " efficient Qe");
        ExpectRel(Eval(*efficient, Te, Tc).W, s.W / 1.1, 1e-12, Where + " efficient W");
    });

    // Two steps of a compressor whose heat loss comes from its Qc data: 3 %.
    auto qcData = std::make_unique<TvbkCompressorPolynomial>();
    qcData->Assign(recip);
    // Marks the loss factor as not defined; the two-step copy is then expected to define one,
    // while the copy of a record with its own factor keeps that.
    qcData->SetQFacDefined(false);
    const auto twoStep = MakeTwoStepVariant(*qcData, 50, 10, Today);
    EXPECT_TRUE(twoStep->GetQFacDefined());
    EXPECT_EQ(twoStep->GetQFactor(), 3.0);
    EXPECT_EQ(MakeTwoStepVariant(recip, 50, 10, Today)->GetQFactor(), recip.GetQFactor());
    // A theoretical compressor's two-step copy is a polynomial one.
    const auto simpleTwoStep = MakeTwoStepVariant(*simple, 50, 10, Today);
    EXPECT_FALSE(simpleTwoStep->SimpleModel());
    AtGrid(recip, [&](double Te, double Tc, const std::string& Where) {
        // Within 1 %, not 1e-12: the polynomial is fitted to the theoretical model, whose surface
        // it can follow only approximately.
        ExpectRel(Eval(*simpleTwoStep, Te, Tc).Qe, Eval(*simple, Te, Tc).Qe, 0.01, Where);
    });

    // A record held as rating tables scales its tables with its polynomials,
    // so a later fit from the tables gives the scaled compressor.
    auto tables = std::make_unique<TvbkCompressorPolynomial>();
    tables->Assign(recip);
    // A table of two by two points for step 1, of which a single cell is filled. The other cells
    // keep the marker for no value.
    tables->QeElement().SetRawNumTeTc(1, 2, 2);
    tables->QeElement().SetRawTe(1, 1, -30);
    tables->QeElement().SetRawTc(1, 1, 30);
    tables->QeElement().SetRawData(1, 1, 1, 4000);
    // Without this the record would count as one with ready polynomials, and the tables would not
    // be its data.
    tables->QeElement().SetPolyDefined(false);
    const auto scaledTables = MakeSizeVariant(*tables, 200, Today);
    EXPECT_EQ(scaledTables->QeElement().GetRawData(1, 1, 1), 8000);
    // The empty marker must not be doubled, or the cell would afterwards look like a measured
    // value.
    EXPECT_EQ(scaledTables->QeElement().GetRawData(1, 2, 2), RawDataEmptyValue);
}

TEST_F(VariantGenerators, TheSpeedCopyReproducesTheSourceOnItsDrive)
{
    // The source's capacity in kW (data factor 1000): the copy holds W.
    auto source = Small(Real("ZF13K4E-TF5", "R404A"), -30, -24, 30, 38);
    // Dividing the coefficients by 1000 and setting the factor to 1000 leaves the capacity as it
    // was: 5000 with factor 1 equals 5 with factor 1000. A generator that ignored the factor would
    // be wrong by a thousand.
    TCoeffArray qe = source->QeElement().GetCoeff(1);
    for (double& c : qe)
        c /= 1000.0;
    source->QeElement().DefineCoeff(1, qe);
    source->QeElement().SetDataFactor(1000);
    // Lowest and highest frequency, loss in percent, and the correlation of the efficiency; the
    // other drives in these tests are written in the same order.
    const TVariantDrive drive{30, 90, 3, ecScroll};
    const auto speed = MakeSpeedVariant(*source, drive, Today);
    EXPECT_EQ(speed->Name(), "Copeland.ZF13K4E-TF5. Speed");
    EXPECT_EQ(speed->Manufacturer(), "Speed Ctrl");
    EXPECT_EQ(speed->GetIDName(), "Copeland.ZF13K4E-TF5. Speed, R404A");
    // Full capacity of the copy means 90 Hz, while the source is rated at 60 Hz, so displacement
    // and speed are 1.5 times as large.
    EXPECT_EQ(speed->V_disp_cat(), source->V_disp_cat() * 90 / 60);
    EXPECT_EQ(speed->Speed(), source->Speed() * 90 / 60);
    EXPECT_TRUE(speed->ContinuousStep());
    EXPECT_TRUE(speed->IgnoreFrequency());
    EXPECT_EQ(speed->MinCapFrequency(), 30);
    EXPECT_EQ(speed->MaxCapFrequency(), 90);
    EXPECT_EQ(speed->QeElement().DataFactor(), 1);
    // Ten steps from 30 Hz to 90 Hz; the lowest is 30 / 90 = 33.3 % of the capacity.
    ASSERT_EQ(speed->CapacitySteps(), 10);
    EXPECT_DOUBLE_EQ(speed->GetCapacity(1), 100.0 / 3);
    EXPECT_DOUBLE_EQ(speed->GetCapacity(10), 100);
    TOptions onDrive;
    // The source has to be rated on the drive with its own control off. The copy already contains
    // the drive and is rated with the defaults, or the drive would be applied twice.
    onDrive.BuildIn = false;
    onDrive.Drive = true;
    onDrive.D = drive;
    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        for (int s = 1; s <= 10; ++s) {
            TOptions step;
            step.Cap = speed->GetCapacity(s);
            onDrive.Cap = step.Cap;
            const TValues n = Eval(*speed, Te, Tc, step);
            const TValues d = Eval(*source, Te, Tc, onDrive);
            ExpectRel(n.Qe, d.Qe, 0.01, Where + " Qe step " + std::to_string(s));
            ExpectRel(n.W, d.W, 0.01, Where + " W step " + std::to_string(s));
        }
    });

    // A transcritical compressor whose capacity data are mass flows keeps
    // mass flows.
    auto co2 = Small(Real("4MTC-7K (transcritical)", "R744"), -10, -6, 80, 90);
    // A condition for what follows: with another record the check after it would say nothing about
    // mass flows.
    ASSERT_TRUE(co2->QeContainsM());
    const auto co2Speed = MakeSpeedVariant(*co2, {30, 60, 0, ecConstant}, Today);
    EXPECT_TRUE(co2Speed->QeContainsM());
    AtGrid(*co2, [&](double Te, double Tc, const std::string& Where) {
        TOptions top;
        TOptions full;
        full.BuildIn = false;
        full.Drive = true;
        // The same drive as in the call above; the copy at 100 % and the source at the drive's top
        // speed are then the same working point.
        full.D = {30, 60, 0, ecConstant};
        ExpectRel(Eval(*co2Speed, Te, Tc, top).Qe, Eval(*co2, Te, Tc, full).Qe, 0.01, Where + " CO2 Qe");
    });
}

TEST_F(VariantGenerators, TwoStepSpeedFromFixedSpeedJoinsTheDriveAndThePartLoadModel)
{
    auto source = Small(Real("3DS3-100E-TFD", "R404A"), -32, -26, 30, 38);
    const TVariantDrive drive{30, 90, 3, ecRecip};
    const auto made = MakeTwoStepSpeedVariant(*source, drive, 50, 10, Today);
    EXPECT_EQ(made->Name(), "Copeland.3DS3-100E-TFD. SpeedStep 50.0/10.0");
    EXPECT_EQ(made->Manufacturer(), "SpeedStep");
    // Ten steps for the part load range and ten for the range above it.
    ASSERT_EQ(made->CapacitySteps(), 20);
    // The lowest speed within the part load step: 50 * 30 / 90 = 16.7 %.
    EXPECT_DOUBLE_EQ(made->GetCapacity(1), 50.0 / 3);
    EXPECT_DOUBLE_EQ(made->GetCapacity(10), 50);
    EXPECT_DOUBLE_EQ(made->GetCapacity(11), 50.1);
    EXPECT_DOUBLE_EQ(made->GetCapacity(20), 100);
    // The steps must rise strictly, also across the joint from 50 to 50.1, so that no two steps
    // share a capacity.
    for (int s = 2; s <= 20; ++s)
        EXPECT_GT(made->GetCapacity(s), made->GetCapacity(s - 1));

    // The part-load model: the source at 50 % on the lossless drive over the
    // drive's factors at full speed, the power over 1 - 10 %; on the drive at
    // full speed it is the source at 50 % again (and 10 % more power).
    const auto model = MakeTwoStepSpeedPartLoadModel(*source, drive, 50, 10, false);
    ASSERT_EQ(model->CapacitySteps(), 1);
    // The loss is left out on both sides of the comparison; it belongs to the finished record,
    // where the drive is applied with its 3 %.
    TVariantDrive lossless = drive;
    lossless.LossPercent = 0;
    TOptions sourceAtP{50, false, true, lossless};
    TOptions modelFull{100, false, true, lossless};
    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        const TValues s = Eval(*source, Te, Tc, sourceAtP);
        const TValues m = Eval(*model, Te, Tc, modelFull);
        ExpectRel(m.Qe, s.Qe, 0.01, Where + " model Qe");
        ExpectRel(m.W, s.W / 0.9, 0.01, Where + " model W");
    });

    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        for (int s = 1; s <= 20; ++s) {
            TOptions step;
            // Steps above 10 are the source on the drive. Up to step 10 the capacity is first
            // related to the part load step: 16.7 / 50 * 100 = 33.3 % of the model, which is 30 of
            // 90 Hz.
            step.Cap = made->GetCapacity(s);
            const TValues n = Eval(*made, Te, Tc, step);
            const TValues d = s > 10 ? Eval(*source, Te, Tc, {step.Cap, false, true, drive})
                                     : Eval(*model, Te, Tc, {step.Cap / 50 * 100, false, true, drive});
            ExpectRel(n.Qe, d.Qe, 0.01, Where + " Qe step " + std::to_string(s));
            ExpectRel(n.W, d.W, 0.01, Where + " W step " + std::to_string(s));
        }
    });
}

TEST_F(VariantGenerators, TwoStepSpeedFromVariableSpeedKeepsAndInterpolatesTheSourceSteps)
{
    // A variable-speed scroll with steps 30, 50, 75 and 100 %.
    auto source = Small(Real("ZH30K4E-TFD", "R134a"), -12, -6, 34, 42);
    source->SetContinuousStep(true);
    ASSERT_TRUE(source->IgnoreFrequency());
    source->SetMinCapFrequency(30);
    source->SetMaxCapFrequency(90);
    // Both sets are read before the steps are laid out anew, because step 1 is overwritten in the
    // loop below.
    const TCoeffArray qe = source->QeElement().GetCoeff(1);
    const TCoeffArray w = source->WElement().GetCoeff(1);
    const double caps[] = {30, 50, 75, 100};
    // Makes room for four steps; the loop then replaces their capacities by uneven ones and gives
    // each its own coefficients.
    source->DefineCapacitySteps(4, 30, 100);
    for (int s = 1; s <= 4; ++s) {
        const double f = caps[s - 1] / 100;
        source->SetCapacity(s, caps[s - 1]);
        TCoeffArray q = qe, p = w;
        for (std::size_t k = 0; k < 10; ++k) {
            q[k] *= f;
            // Power falls more slowly than capacity. At 50 % it is 0.5 to the power of 0.9 =
            // 0.536, so the steps differ in efficiency and taking the wrong one shows in the
            // power.
            p[k] *= std::pow(f, 0.9);
        }
        source->QeElement().DefineCoeff(s, q);
        source->WElement().DefineCoeff(s, p);
    }
    const auto made = MakeTwoStepSpeedFromSpeedVariant(*source, 50, 5, Today);
    EXPECT_EQ(made->Name(), "Copeland.ZH30K4E-TFD. SpeedStep 50.0/5.0");
    EXPECT_EQ(made->Manufacturer(), "SpeedStep");
    // Ten steps for the part load range, the one at 50.1 % and the source's 75 % and 100 %. The
    // source's own 30 % and 50 % do not appear as steps.
    ASSERT_EQ(made->CapacitySteps(), 13);
    EXPECT_TRUE(made->ContinuousStep());
    EXPECT_DOUBLE_EQ(made->GetCapacity(1), 50.0 / 3);
    EXPECT_DOUBLE_EQ(made->GetCapacity(10), 50);
    EXPECT_DOUBLE_EQ(made->GetCapacity(11), 50.1);
    EXPECT_EQ(made->GetCapacity(12), 75);
    EXPECT_EQ(made->GetCapacity(13), 100);
    // The steps above are the source's; 50.1 % lies 0.1/25 of the way from
    // 50 % to 75 %.
    const double t = 0.1 / 25;
    for (int k = 0; k < 10; ++k) {
        // Equal to the last digit, as these steps are taken over and not fitted. Step 12 of the
        // copy is step 3 of the source, step 13 is step 4.
        EXPECT_EQ(made->QeElement().GetCoeff(12)[k], source->QeElement().GetCoeff(3)[k]);
        EXPECT_EQ(made->WElement().GetCoeff(13)[k], source->WElement().GetCoeff(4)[k]);
        // The weights are 0.004 for the 75 % step and 0.996 for the 50 % step, applied to each
        // coefficient.
        const double expectedQe = t * source->QeElement().GetCoeff(3)[k] + (1 - t) * source->QeElement().GetCoeff(2)[k];
        const double expectedW = t * source->WElement().GetCoeff(3)[k] + (1 - t) * source->WElement().GetCoeff(2)[k];
        EXPECT_NEAR(made->QeElement().GetCoeff(11)[k], expectedQe, 1e-12 * std::fabs(expectedQe));
        EXPECT_NEAR(made->WElement().GetCoeff(11)[k], expectedW, 1e-12 * std::fabs(expectedW));
    }
    // Below: the part-load model (the source at 50 % with its own control
    // over the constant-efficiency factors) on the lossless drive.
    const TVariantDrive drive{30, 90, 0, ecScroll};
    // The last argument takes the part load from the source's own capacity control; the
    // fixed-speed test passes false and rates the source on the drive instead.
    const auto model = MakeTwoStepSpeedPartLoadModel(*source, drive, 50, 5, true);
    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        const TOptions modelFull{100, false, true, drive};
        ExpectRel(Eval(*model, Te, Tc, modelFull).Qe, Eval(*source, Te, Tc, {50, true, false, {}}).Qe, 0.01, Where + " model Qe");
        for (int s = 1; s <= 10; ++s) {
            TOptions step;
            step.Cap = made->GetCapacity(s);
            const TValues d = Eval(*model, Te, Tc, {step.Cap / 50 * 100, false, true, drive});
            ExpectRel(Eval(*made, Te, Tc, step).Qe, d.Qe, 0.01, Where + " Qe step " + std::to_string(s));
            ExpectRel(Eval(*made, Te, Tc, step).W, d.W, 0.01, Where + " W step " + std::to_string(s));
        }
    });
}

TEST_F(VariantGenerators, TheShiftMovesTheEfficiencyToAPressureRatioLowerByTheShift)
{
    // Wider than the envelopes of the other tests, because the points at the lower pressure ratio
    // must lie inside it too.
    auto source = Small(Real("3DS3-100E-TFD", "R404A"), -40, -18, 28, 40);
    // No shift: the solver finds the source's power at once, the fit keeps it.
    TShiftPowerSolver solver(*source);
    const auto same = MakeShiftedVariant(*source, 0, Today);
    EXPECT_EQ(same->Name(), "Copeland.3DS3-100E-TFD. Shifted 0.0bar");
    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        const TValues s = Eval(*source, Te, Tc);
        // With the source's own efficiency as the target, the source's power is the answer. The
        // solver is held to 1e-9, the fit after it to 1e-6.
        ExpectRel(solver.SolveShiftedPower(Te, Tc, 100, s.EtaIs, s.W, s.W, 1), s.W, 1e-9, Where + " solved W");
        ExpectRel(Eval(*same, Te, Tc).W, s.W, 1e-6, Where + " fitted W");
        ExpectRel(Eval(*same, Te, Tc).Qe, s.Qe, 1e-6, Where + " fitted Qe");
    });

    // A shift of 1: the solved power gives the efficiency the source has at
    // the pressure ratio lower by 1, the fit keeps capacity and efficiency.
    const auto shifted = MakeShiftedVariant(*source, 1, Today);
    EXPECT_EQ(shifted->Name(), "Copeland.3DS3-100E-TFD. Shifted 1.0bar");
    EXPECT_EQ(shifted->Manufacturer(), "Shift optimum");
    AtGrid(*source, [&](double Te, double Tc, const std::string& Where) {
        const TValues s = Eval(*source, Te, Tc);
        double te1 = 0, tc1 = 0;
        ASSERT_TRUE(ShiftedPoint(*source, Te, Tc, 1, te1, tc1)) << Where;
        const TValues p = Eval(*source, te1, tc1);
        // An efficiency from outside the envelope would be no target for the solver.
        ASSERT_TRUE(p.Inside) << Where << ": Te' " << te1 << ", Tc' " << tc1;
        ExpectRel(p.Pf, s.Pf - 1, 1e-6, Where + " shifted pressure ratio");
        // Solves at the unshifted point for the power that gives the efficiency of the shifted
        // one.
        const double w = solver.SolveShiftedPower(Te, Tc, 100, p.EtaIs, s.W, p.W, 1);
        // The power is divided by on the next line.
        ASSERT_GT(w, 0) << Where;
        // At the same capacity, efficiency times power stays constant. If the source has 0.60 at
        // 10 kW and the target is 0.66, the solved power must be 9.09 kW.
        ExpectRel(s.EtaIs * s.W / w, p.EtaIs, 1e-6, Where + " solved eta_is");
        const TValues n = Eval(*shifted, Te, Tc);
        ExpectRel(n.Qe, s.Qe, 0.01, Where + " fitted Qe");
        ExpectRel(n.EtaIs, p.EtaIs, 0.01, Where + " fitted eta_is");
    });

    // A shift beyond the pressure ratio has no shifted point; such a
    // variant has no data but nothing non-finite either.
    double te1 = 0, tc1 = 0;
    EXPECT_FALSE(ShiftedPoint(*source, -30, 35, 10, te1, tc1));
    // No exception is expected here: the generator returns a record whose power is left undefined.
    const auto tooFar = MakeShiftedVariant(*source, 10, Today);
    EXPECT_FALSE(tooFar->WElement().GetDefined(1));
}

TEST_F(VariantGenerators, FiguresThatCannotGiveASoundCompressorAreRefused)
{
    const TvbkCompressorPolynomial& scroll = Real("ZF13K4E-TF5", "R404A");
    auto variable = std::make_unique<TvbkCompressorPolynomial>();
    variable->Assign(Real("ZH30K4E-TFD", "R134a"));
    variable->SetContinuousStep(true);
    variable->DefineCapacitySteps(3, 60, 100);  // 60, 80, 100: all above 50.1
    auto noDrive = std::make_unique<TvbkCompressorPolynomial>();
    noDrive->Assign(*variable);
    // Steps at 30 % and 100 %, so the check for a step at or below 50.1 % is met and the reversed
    // frequencies below are what gets refused.
    noDrive->DefineCapacitySteps(2, 30, 100);
    noDrive->SetMinCapFrequency(90);
    noDrive->SetMaxCapFrequency(30);
    const auto simple = Simple(scroll);
    // Each case spoils one figure and keeps the others valid, so the message shows which check
    // refused it. Message is a part of the expected text, not the whole.
    const struct {
        const char* Label;
        std::function<void()> Make;
        const char* Message;
    } cases[] = {
        {"efficiency -100 %", [&] { MakeEfficiencyVariant(scroll, -100, Today); }, "at least -99 %"},
        {"size 0 %", [&] { MakeSizeVariant(scroll, 0, Today); }, "above 0 %"},
        {"speed Fmin 0", [&] { MakeSpeedVariant(scroll, {0, 90, 3, ecScroll}, Today); }, "speed range"},
        {"speed Fmin = Fmax", [&] { MakeSpeedVariant(scroll, {90, 90, 3, ecScroll}, Today); }, "speed range"},
        {"speed Fmax 600", [&] { MakeSpeedVariant(scroll, {30, 600, 3, ecScroll}, Today); }, "speed range"},
        {"speed loss 100", [&] { MakeSpeedVariant(scroll, {30, 90, 100, ecScroll}, Today); }, "drive loss"},
        {"speed loss -1", [&] { MakeSpeedVariant(scroll, {30, 90, -1, ecScroll}, Today); }, "drive loss"},
        {"two-step speed Fmin > Fmax", [&] { MakeTwoStepSpeedVariant(scroll, {60, 30, 3, ecScroll}, 50, 5, Today); },
         "speed range"},
        {"two-stage digital M = P", [&] { MakeTwoStageDigitalVariant(scroll, 17, 50, 50, 10, Today); },
         "below the part load step"},
        {"digital M 100", [&] { MakeDigitalVariant(scroll, 17, 100, Today); }, "below 100 %"},
        {"two-step L 100", [&] { MakeTwoStepVariant(scroll, 50, 100, Today); }, "below 100 %"},
        {"from variable speed, all steps above", [&] { MakeTwoStepSpeedFromSpeedVariant(*variable, 50, 5, Today); },
         "No capacity step at or below 50.1 %"},
        {"from variable speed, no drive range", [&] { MakeTwoStepSpeedFromSpeedVariant(*noDrive, 50, 5, Today); },
         "speed range"},
        {"from a fixed-speed compressor", [&] { MakeTwoStepSpeedFromSpeedVariant(scroll, 50, 5, Today); },
         "Is not a variable speed compressor."},
        {"shift of a theoretical compressor", [&] { MakeShiftedVariant(*simple, 1, Today); }, "theoretical"},
    };
    for (const auto& c : cases) {
        try {
            c.Make();
            // Reached when the generator returned normally. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.Label << ": made a compressor";
        } catch (const EVariantRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Label << ": " << e.what();
        }
    }
}

}  // namespace
