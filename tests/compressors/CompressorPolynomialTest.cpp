/*
 * Checks a compressor record first as stored data and then as a calculator. The data tests cover
 * defaults, capacity steps, saving and loading through sections, identity names, comparison and
 * assignment; a comparison leaves its differences in the object it was called on, to be read
 * straight afterwards. The calculation tests take the efficiency correlations alone, then run the
 * simple model at operating points given as evaporating and condensing temperatures. There the raw
 * correlations are limited or replaced by constants, and the results scale with capacity or drive
 * speed.
 */
#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

class CompressorPolynomialTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

// Whole days since 30 December 1899, so 1 January 1900 is 2. The time of day is cut off, which
// allows an exact comparison with the record's date.
double TodayAsDateTime()
{
    using namespace std::chrono;
    return static_cast<double>(
        (floor<days>(system_clock::now()) - sys_days{year{1899} / December / 30}).count());
}

// The first element is the off state, 0 %, so a record with n steps gives n + 1 values.
std::vector<double> Caps(const TvbkCompressorPolynomial& P)
{
    return P.Capacities();
}

}  // namespace

TEST_F(CompressorPolynomialTest, NewRecordHasItsDefaults)
{
    TvbkCompressorPolynomial p;
    EXPECT_EQ(p.RNumber(), "R404A");
    // The empty name leaves the leading comma in place. The trimmed form removes the blanks only,
    // not the separators.
    EXPECT_EQ(p.IDName(), ", R404A, 50Hz");
    EXPECT_EQ(p.IDName_trimmed(), ",R404A,50Hz");
    EXPECT_EQ(Caps(p), (std::vector<double>{0.0, 100.0}));
    EXPECT_FALSE(p.Valid());
    EXPECT_TRUE(p.QFacDefined());
    EXPECT_DOUBLE_EQ(p.DataDate(), TodayAsDateTime());
    EXPECT_DOUBLE_EQ(p.EtaIsSimple(), 0.6);
    EXPECT_DOUBLE_EQ(p.EtaVolSimple(), 0.85);
    EXPECT_EQ(p.TestCondition().TestConditionType, tcARI);
    EXPECT_EQ(p.TestCondition().TestApplication, taMBP);
    EXPECT_GT(p.TestCondition().Te, -273.0);  // the standard's values, not -300
    EXPECT_EQ(p.MotorConfiguration(), mcSemiHermetic);
    EXPECT_DOUBLE_EQ(p.TcMax(), 80.0);
    EXPECT_DOUBLE_EQ(p.TcMin(), 10.0);
    EXPECT_DOUBLE_EQ(p.TeMax(), 10.0);
    EXPECT_DOUBLE_EQ(p.TeMin(), -50.0);
    // The limits follow the flag at once, without any envelope being set: 80 and 10 become 200 and
    // 50.
    p.SetTranscritical(true);
    EXPECT_DOUBLE_EQ(p.TcMax(), 200.0);
    EXPECT_DOUBLE_EQ(p.TcMin(), 50.0);
}

TEST_F(CompressorPolynomialTest, CapacityStepsAreSpacedEvenly)
{
    TvbkCompressorPolynomial p;
    // The spacing is (100 - 25) / 3 = 25. The capacity, power and current elements are resized
    // together with the record.
    p.DefineCapacitySteps(4, 25, 100);
    EXPECT_EQ(Caps(p), (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(p.QeElement().CapacitySteps(), 4);
    EXPECT_EQ(p.IElement().CapacitySteps(), 4);
    // A single step is always full load here, so the requested 30 % is dropped.
    p.DefineCapacitySteps(1, 30, 100);
    EXPECT_EQ(Caps(p), (std::vector<double>{0, 100}));
    EXPECT_DOUBLE_EQ(p.FirstStepCap(), 100.0);
    p.DefineCapacitySteps(0, 25, 100);
    EXPECT_EQ(Caps(p), (std::vector<double>{0}));
    // A negative count would leave no room for the off state: refused, nothing changes.
    EXPECT_THROW(p.DefineCapacitySteps(-2, 25, 100), EArgumentException);
    EXPECT_EQ(p.CapacitySteps(), 0);
    EXPECT_EQ(Caps(p).size(), 1u);
    // With no steps, index 0 is the only valid one. The efficiency coefficients below are counted
    // from 1 to 5, so 6 and 0 both fall outside.
    EXPECT_THROW(p.GetCapacity(1), EArgumentOutOfRangeException);
    EXPECT_THROW(p.SetEtaIsCoeff(6, 1.0), EArgumentOutOfRangeException);
    EXPECT_THROW(p.GetEtaVolCoeff(0), EArgumentOutOfRangeException);
}

TEST_F(CompressorPolynomialTest, SparseSectionLoadsDefaults)
{
    TvbkBinaryIniFile ini(false);
    ini.WriteString("C", "Name", "ZX 12");
    ini.WriteInteger("C", "CapacitySteps", 3);
    ini.WriteDouble("C", "FirstStepCap", 40);
    ini.WriteString("C", "Manufacturer", "Bock");
    TvbkCompressorPolynomial p;
    p.Load(ini, "C");
    // Three steps from 40 %: (100 - 40) / 2 = 30, hence 70 in the middle.
    EXPECT_EQ(Caps(p), (std::vector<double>{0, 40, 70, 100}));
    EXPECT_DOUBLE_EQ(p.DataDate(), 39022.0);  // 1 November 2006
    EXPECT_DOUBLE_EQ(p.Voltage(), 400.0);
    EXPECT_TRUE(p.IFunctionOfW());
    // A section without this key loads as false, although a new record starts with true.
    EXPECT_FALSE(p.QFacDefined());
    EXPECT_EQ(p.TestCondition().TestConditionType, tcARI);
    EXPECT_DOUBLE_EQ(p.EtaIsCoeff(5), -0.9);
    EXPECT_EQ(p.QeElement().CapacitySteps(), 3);

    // A damaged negative step count loads as one step.
    ini.WriteInteger("D", "CapacitySteps", -3);
    TvbkCompressorPolynomial d;
    d.Load(ini, "D");
    EXPECT_EQ(d.CapacitySteps(), 1);
    EXPECT_EQ(Caps(d), (std::vector<double>{0, 100}));

    // A count beyond the keys of the section is cut to them rather than
    // sizing every element for it.
    ini.WriteInteger("E", "CapacitySteps", 2000000000);
    // This is the second key of the section, and the number of keys is the limit for the step
    // count, which is why two steps are expected below.
    ini.WriteString("E", "Name", "ZX 13");
    TvbkCompressorPolynomial e;
    e.Load(ini, "E");
    EXPECT_EQ(e.CapacitySteps(), 2);
    EXPECT_EQ(e.QeElement().CapacitySteps(), 2);
    EXPECT_EQ(e.Name(), "ZX 13");
}

TEST_F(CompressorPolynomialTest, VoltageRules)
{
    // The voltage may be stored as an integer or as a double, and the two are read by different
    // routes, so each case names the type it is written with.
    struct Case {
        bool AsInteger;
        double Value;
        double Expected;
    };
    // As doubles, 2500 and 0.5 are out of range and fall back to 400. The text value further down
    // ends at the same default.
    const Case cases[] = {{false, 230.0, 230.0}, {false, 2500.0, 400.0}, {false, 0.5, 400.0},
                          {true, 230.0, 230.0}, {true, 690.0, 690.0}};
    for (const Case& c : cases) {
        TvbkBinaryIniFile ini(false);
        if (c.AsInteger)
            ini.WriteInteger("C", "Voltage", static_cast<int>(c.Value));
        else
            ini.WriteDouble("C", "Voltage", c.Value);
        TvbkCompressorPolynomial p;
        p.Load(ini, "C");
        EXPECT_DOUBLE_EQ(p.Voltage(), c.Expected) << c.Value << (c.AsInteger ? " integer" : " double");
    }
    TvbkBinaryIniFile ini(false);
    ini.WriteString("C", "Voltage", "abc");
    TvbkCompressorPolynomial p;
    p.Load(ini, "C");
    EXPECT_DOUBLE_EQ(p.Voltage(), 400.0);
}

TEST_F(CompressorPolynomialTest, SaveThenLoadGivesTheSameCompressor)
{
    TvbkCompressorPolynomial a;
    // The settings differ from a new record's defaults wherever possible, so that a key lost in
    // saving or loading shows up as a difference.
    a.SetName("HGX 4/555-4");
    a.SetManufacturer("Maker");
    a.SetCategory("HGX");
    a.NameAliases().Add("Old 555");
    a.Contact().Add("line 1");
    a.SetReference("catalogue 2020");
    a.SetDataDate(44000.0);
    a.SetRNumber("R134a");
    a.SetV_disp_cat(0.0123);
    a.SetSpeed(1450);
    a.DefineCapacitySteps(2, 50, 100);
    a.SetFrequency(f60);
    a.SetVoltage(460);
    a.SetMaxOpCurrent(12.5);
    a.SetSimpleModel(true);
    a.SetEtaIsSimpleCorr(true);
    a.SetEtaIsCorrNum(2);
    a.SetEtaIsCoeff(3, 0.123);
    a.SetQFactor(7);
    a.SetQFacDefined(false);
    a.SetUserComp(true);
    TvbkCompressorEnvelope env;
    for (auto [te, tc] : {std::pair{-30.0, 20.0}, {10.0, 20.0}, {10.0, 60.0}, {-30.0, 50.0}})
        env.AddPoint(te, tc);
    a.SetEnvelope(env);
    // All terms start at zero, so only the two assigned below are non-zero.
    TCoeffArray coeff{};
    coeff[0] = 1000;
    coeff[1] = 20;
    a.QeElement().DefineCoeff(1, coeff);
    a.WElement().DefineCoeff(1, coeff);

    TvbkBinaryIniFile ini(false);
    a.Save(ini, "Comp");
    TvbkCompressorPolynomial b;
    b.Load(ini, "Comp");
    // The comparison has to run before CompareDetails is read, since it fills in the differences.
    // An empty set confirms the result.
    EXPECT_TRUE(b.ExactlySameCompressor(a));
    EXPECT_TRUE(b.CompareDetails().Bits() == 0);
    EXPECT_EQ(b.NameAliases().Count(), 1);
    EXPECT_EQ(b.Contact()[0], "line 1");
    EXPECT_EQ(b.RNumber(), "R134a");
    EXPECT_DOUBLE_EQ(b.StoredQFactor(), 7.0);
    EXPECT_EQ(b.EtaIsCorrNum(), 2);
    EXPECT_DOUBLE_EQ(b.EtaIsCoeff(3), 0.123);
    EXPECT_EQ(b.IDName(), "HGX 4/555-4, R134a, 60Hz");
    EXPECT_EQ(b.Envelope().NumPoints(), 4);
}

TEST_F(CompressorPolynomialTest, ComparisonNamesEachDifference)
{
    TvbkCompressorPolynomial a;
    TvbkCompressorPolynomial b;
    // Names that differ only in letter case count as the same compressor.
    a.SetName("abc 1");
    b.SetName("ABC 1");
    EXPECT_TRUE(a.ExactlySameCompressor(b));
    b.SetDiscontinued(true);
    EXPECT_FALSE(a.ExactlySameCompressor(b));
    EXPECT_EQ(a.CompareDetails(), TPolyCompareResults({pcrDiscontinued}));
    b.SetDiscontinued(false);
    b.SetUserComp(true);
    b.SetVoltage(230);
    EXPECT_FALSE(a.ExactlySameCompressor(b));
    EXPECT_EQ(a.CompareDetails(), TPolyCompareResults({pcrUserComp, pcrVoltage}));
    EXPECT_FALSE(b.ExactlySameCompressor(a));
    // The outcome depends on the side it is asked from: the user record is reported as pcrUserComp
    // when it is the argument and as pcrMasterComp when it is the caller. The voltage difference
    // reads the same both ways.
    EXPECT_EQ(b.CompareDetails(), TPolyCompareResults({pcrMasterComp, pcrVoltage}));
    b.SetName("abc 2");
    EXPECT_FALSE(a.ExactlySameCompressor(b));
    // A different name ends the comparison. The user flag and the voltage still differ but are no
    // longer listed.
    EXPECT_EQ(a.CompareDetails(), TPolyCompareResults({pcrComp}));
}

TEST_F(CompressorPolynomialTest, NamesSeriesAndCurrent)
{
    TvbkCompressorPolynomial p;
    p.SetName("ZB 45");
    p.SetIgnoreFrequency(true);
    EXPECT_EQ(p.IDName(), "ZB 45, R404A");
    EXPECT_EQ(p.IDName_trimmed(), "ZB45,R404A");
    p.SetIgnoreFrequency(false);
    // Without AC power a mains frequency has no place in the identity, just as when it is to be
    // ignored.
    p.SetACPower(false);
    EXPECT_EQ(p.IDName(), "ZB 45, R404A");
    EXPECT_EQ(CompressorSeries(p), "ZB");
    p.SetName("2XY-10K");
    // A leading digit stays in the series, which ends at the first separator. A name without
    // letters before it, such as 123-4, yields no series, and a category takes precedence over the
    // name.
    EXPECT_EQ(CompressorSeries(p), "2XY");
    p.SetName("123-4");
    EXPECT_EQ(CompressorSeries(p), "");
    p.SetCategory("Group A");
    EXPECT_EQ(CompressorSeries(p), "Group A");
    p.SetDiscontinued(true);
    // The group for discontinued types hides the category on reading only; the stored one
    // survives.
    EXPECT_EQ(p.Category(), "Former types");
    EXPECT_EQ(CompressorSeries(p), "Former types");
    EXPECT_EQ(p.StoredCategory(), "Group A");

    p.SetVoltage(400);
    p.SetMaxOpCurrent(10);
    // Current scales inversely with voltage: 10 A * 400 / 230 = 17.39 A. A voltage of 0 returns
    // the stored current, which avoids the division.
    EXPECT_NEAR(p.MaxOperatingCurrent(230), 17.3913, 1e-4);
    EXPECT_DOUBLE_EQ(p.MaxOperatingCurrent(0), 10.0);

    p.SetManufacturer("AutoGenerated");
    p.SetAutoHidden(true);
    EXPECT_TRUE(p.AutoHidden());
    // The comparison with the manufacturer is sensitive to letter case here, so the flag, although
    // still set, no longer takes effect.
    p.SetManufacturer("autogenerated");
    EXPECT_FALSE(p.AutoHidden());
}

TEST_F(CompressorPolynomialTest, IdentityAliases)
{
    TvbkCompressorPolynomial p;
    p.SetName("K 1");
    p.SetRNumber("R134a");
    EXPECT_FALSE(p.Refrigerant().Error());
    const auto fluidAliases = p.Refrigerant().Refrigerant->RNumberAliases();
    if (fluidAliases.empty()) {
        EXPECT_TRUE(p.IDAliases().empty());
    }
    p.NameAliases().Add("Old K1");
    const auto list = p.IDAliases();
    // Each of the two names is combined with the fluid's own name and each of its aliases. The old
    // name comes first and the record's present identity last.
    EXPECT_EQ(list.size(), 2 * (fluidAliases.size() + 1));
    EXPECT_EQ(list.back(), "K1,R134a,50Hz");
    EXPECT_EQ(list.front().substr(0, 5), "OldK1");
}

TEST_F(CompressorPolynomialTest, AssignCopiesTheReadings)
{
    TvbkCompressorPolynomial a;
    a.SetName("S1");
    a.SetSimpleModel(true);
    // The simple model has its own factor, 8, beside the stored 3. Assign copies what the getter
    // returns, so the target ends up storing 8, and likewise a defined flag although the source
    // stores false.
    a.SetfQSimple(8);
    a.SetQFactor(3);
    a.SetQFacDefined(false);
    a.DefineCapacitySteps(3, 40, 100);
    // Even spacing would put step 2 at 70 %. The changed value shows that capacities are copied
    // and not computed again.
    a.SetCapacity(2, 66);
    a.SetTag(5);
    TvbkCompressorPolynomial b;
    b.Assign(a);
    EXPECT_DOUBLE_EQ(b.StoredQFactor(), 8.0);
    EXPECT_TRUE(b.StoredQFacDefined());
    EXPECT_DOUBLE_EQ(b.StoredDataDate(), TodayAsDateTime());
    EXPECT_EQ(Caps(b), (std::vector<double>{0, 40, 66, 100}));
    EXPECT_EQ(b.Tag(), 0);
    // Assigning a record to itself must not clear it before copying.
    b.Assign(b);
    EXPECT_EQ(b.Name(), "S1");
}

// The fluid a compressor evaluates with is always the one it names: after
// its name changes by an assignment (which leaves its fluid object as it
// was), after a caller selects another fluid through it, and after the
// fluid's reference state changes.
TEST_F(CompressorPolynomialTest, TheRefrigerantFollowsTheNamedFluid)
{
    TvbkCompressorPolynomial a;
    a.SetRNumber("R404A");
    // Reading the fluid here makes the object settle on R404A before the assignment, the case in
    // which it could be left behind.
    ASSERT_EQ(a.Refrigerant().RNumber(), "R404A");
    TvbkCompressorPolynomial b;
    b.SetRNumber("R134a");
    a.Assign(b);
    EXPECT_EQ(a.Refrigerant().RNumber(), "R134a");
    // The reference lets a caller change the fluid object, but the next read restores the one the
    // record names.
    a.Refrigerant().SetRNumber("R744");
    EXPECT_EQ(a.Refrigerant().RNumber(), "R134a");
    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    a.Refrigerant().Refrigerant->SetHSReferenceInfo(iir);
    EXPECT_EQ(a.Refrigerant().RNumber(), "R134a");
    a.SetRNumber("R404A");
    EXPECT_EQ(a.Refrigerant().RNumber(), "R404A");
}

// ---- simple model ------------------------------------------------------------------

TEST_F(CompressorPolynomialTest, EfficiencyCorrelations)
{
    TvbkCompressorPolynomial p;
    EXPECT_NEAR(p.SimpleEtaIsCorrelation(4.0), 0.48174, 1e-9);
    EXPECT_NEAR(p.SimpleEtaIsCorrelation(3.0), 0.52436, 1e-5);
    EXPECT_NEAR(p.SimpleEtaIsCorrelation(1.2), 0.19519, 1e-5);
    EXPECT_NEAR(p.SimpleEtaVolCorrelation(3.0), 0.85924, 1e-12);
    p.SetEtaIsCorrNum(3);
    // With a pressure ratio of 2 the last terms use 2^3 = 8 and 2^4 = 16, and the sum is
    // -13.60072. The correlation itself does not limit its result; that is left to
    // SimpleModelEfficiency.
    EXPECT_NEAR(p.SimpleEtaIsCorrelation(2.0), 1.0 - 0.2 - 0.00009 * 8 - 0.9 * 16, 1e-12);
    p.SetEtaIsCorrNum(7);  // unknown: the constant efficiency
    EXPECT_DOUBLE_EQ(p.SimpleEtaIsCorrelation(2.0), p.EtaIsSimple());
}

TEST_F(CompressorPolynomialTest, ScalingMultipliesTheIsentropicEfficiency)
{
    TvbkCompressorPolynomial p;
    // The argument is a percentage: 0.6 * 1.10 = 0.66.
    p.ScaleSimpleEfficiency(10);
    EXPECT_DOUBLE_EQ(p.EtaIsSimple(), 0.66);
    p.SetEtaIsSimpleCorr(true);
    for (int num : {1, 2, 3}) {
        TvbkCompressorPolynomial q;
        q.SetEtaIsSimpleCorr(true);
        q.SetEtaIsCorrNum(num);
        q.SetEtaIsCoeff(2, 0.05);  // a denominator that is not 1 for correlation 2
        q.SetEtaIsCoeff(4, 0.01);
        std::vector<double> before;
        // Three pressure ratios are needed because scaling just one of several terms could match
        // at one ratio but not at all of them.
        for (double pf : {1.5, 3.0, 6.0})
            before.push_back(q.SimpleEtaIsCorrelation(pf));
        q.ScaleSimpleEfficiency(10);
        int i = 0;
        for (double pf : {1.5, 3.0, 6.0})
            EXPECT_NEAR(q.SimpleEtaIsCorrelation(pf), 1.1 * before[static_cast<size_t>(i++)], 1e-12)
                << "correlation " << num << " at " << pf;
        // With the correlation active only its coefficients are scaled. The constant efficiency
        // and the volumetric coefficients must stay as they were.
        EXPECT_DOUBLE_EQ(q.EtaIsSimple(), 0.6);
        EXPECT_DOUBLE_EQ(q.EtaVolCoeff(1), 0.967);
    }
}

namespace {

// The starting values cannot come out of a calculation, so an output that the model does not write
// stays recognisable, as SpeedCur does without a drive.
struct SimpleResult {
    double Qe = -1, W = -1, fQ = -1, SpeedCur = -7, ICur = -1, CosPhi = -1, EtaIs = -1, EtaVol = -1, VDisp = -1,
           Pf = -1;
};

SimpleResult RunSimple(TvbkCompressorPolynomial& P, double TeC, double TcC, double Cap, bool Drive = false,
                       double Loss = 0.0)
{
    // Converts to kelvin and fixes the rest: 400 V and a drive range of 30 to 90 Hz, which counts
    // only when Drive is true.
    SimpleResult r;
    P.SimpleModelEfficiency(TeC + 273.15, TcC + 273.15, 10, 0, Cap, 400, Drive, 30, 90, Loss, r.Qe, r.W, r.fQ,
                            r.SpeedCur, r.ICur, r.CosPhi, r.EtaIs, r.EtaVol, r.VDisp, r.Pf);
    return r;
}

void MakeSimpleR134a(TvbkCompressorPolynomial& P)
{
    P.SetRNumber("R134a");
    P.SetSimpleModel(true);
    P.SetV_disp_cat(0.01);  // 36 m3/h
}

}  // namespace

TEST_F(CompressorPolynomialTest, SimpleModelAtAnOperatingPoint)
{
    TvbkCompressorPolynomial p;
    MakeSimpleR134a(p);
    const SimpleResult full = RunSimple(p, -10, 40, 100);
    // Saturation pressures of R134a: 2.006 bar at -10 C, 10.166 bar at 40 C.
    EXPECT_NEAR(full.Pf, 10.166 / 2.006, 0.02);
    EXPECT_DOUBLE_EQ(full.EtaIs, 0.6);
    EXPECT_DOUBLE_EQ(full.EtaVol, 0.85);
    EXPECT_DOUBLE_EQ(full.fQ, 5.0);
    EXPECT_DOUBLE_EQ(full.ICur, -300.0);
    EXPECT_DOUBLE_EQ(full.CosPhi, -300.0);
    EXPECT_DOUBLE_EQ(full.VDisp, 0.01);
    EXPECT_DOUBLE_EQ(full.SpeedCur, -7);  // no drive: not written
    // A real cycle at -10/40 C with 60 % isentropic efficiency: COP about 2.3.
    EXPECT_GT(full.Qe, 0.0);
    EXPECT_NEAR(full.Qe / full.W, 2.35, 0.25);
    // A rough estimate from mass flow and heat per kilogram: 0.85 * 0.01 / 0.1 * 1.5e5 = 12750 W,
    // hence the wide tolerance of 25 %.
    EXPECT_NEAR(full.Qe, 0.85 * 0.01 / 0.1 * 1.5e5, 0.25 * full.Qe);

    const SimpleResult half = RunSimple(p, -10, 40, 50);
    EXPECT_NEAR(half.Qe, full.Qe / 2, 1e-9 * full.Qe);
    EXPECT_NEAR(half.W, full.W / 2, 1e-9 * full.W);
    // Part load reduces the effective swept volume, so capacity and power fall in proportion.
    // Above 100 % the request is cut to full load.
    EXPECT_DOUBLE_EQ(half.VDisp, 0.005);
    const SimpleResult above = RunSimple(p, -10, 40, 130);
    EXPECT_DOUBLE_EQ(above.Qe, full.Qe);

    p.SetMotorConfiguration(mcOpen);
    // An open compressor's power is divided by 0.92, about 8.7 % more for the same capacity.
    EXPECT_NEAR(RunSimple(p, -10, 40, 100).W, full.W / 0.92, 1e-9 * full.W);

    const SimpleResult off = RunSimple(p, -10, 40, 0);
    EXPECT_EQ(off.Qe, 0.0);
    EXPECT_EQ(off.W, 0.0);
    EXPECT_EQ(off.fQ, 0.0);
    // When off, the current is a known 0, unlike the -300 of the running simple model, which has
    // no current data. The power factor stays unavailable.
    EXPECT_EQ(off.ICur, 0.0);
    EXPECT_EQ(off.EtaIs, 0.0);
    EXPECT_EQ(off.VDisp, 0.0);
    EXPECT_EQ(off.CosPhi, -300.0);
}

TEST_F(CompressorPolynomialTest, SimpleModelWithDrive)
{
    TvbkCompressorPolynomial p;
    MakeSimpleR134a(p);
    const SimpleResult low = RunSimple(p, -10, 40, 20, true);
    // 20 % of 90 Hz would be 18 Hz, below the minimum, so the drive runs at 30 Hz: 30 / 50 = 0.6
    // of the catalogue volume.
    EXPECT_NEAR(low.VDisp, 0.6 * 0.01, 1e-15);
    EXPECT_DOUBLE_EQ(low.SpeedCur, 30.0);  // the drive's minimum speed
    const SimpleResult r90 = RunSimple(p, -10, 40, 90, true);
    // 90 % of 90 Hz is 81 Hz, and 81 / 50 = 1.62 times the catalogue volume.
    EXPECT_DOUBLE_EQ(r90.SpeedCur, 81.0);
    EXPECT_NEAR(r90.VDisp, 1.62 * 0.01, 1e-15);
    const SimpleResult lossy = RunSimple(p, -10, 40, 90, true, 4);
    // Drive losses add to the power drawn but leave the cooling capacity alone.
    EXPECT_NEAR(lossy.W, 1.04 * r90.W, 1e-9 * r90.W);
    EXPECT_DOUBLE_EQ(lossy.Qe, r90.Qe);
}

TEST_F(CompressorPolynomialTest, SimpleModelClampsCorrelatedEfficiencies)
{
    TvbkCompressorPolynomial p;
    MakeSimpleR134a(p);
    p.SetEtaIsSimpleCorr(true);
    p.SetEtaVolSimpleCorr(true);
    // Te 20 C, Tc 25 C: pressure ratio about 1.15, correlation 1 gives below 0.25.
    const SimpleResult lowRatio = RunSimple(p, 20, 25, 100);
    EXPECT_LT(lowRatio.Pf, 1.3);
    // A correlated value that is too low is raised to 0.25. The volumetric efficiency at this
    // point is within its limits and passes unchanged.
    EXPECT_DOUBLE_EQ(lowRatio.EtaIs, 0.25);
    // The point is still calculated and only flagged: 20 degrees C lies above the highest
    // evaporating temperature of 10.
    EXPECT_TRUE(p.OutsideEnvelope());
    EXPECT_NEAR(p.OutsideEnvelopeTeTc()[0], 20.0, 1e-12);  // degrees Celsius
    EXPECT_NEAR(p.OutsideEnvelopeTeTc()[1], 25.0, 1e-12);
    EXPECT_NEAR(lowRatio.EtaVol, p.SimpleEtaVolCorrelation(lowRatio.Pf), 1e-12);

    TvbkCompressorPolynomial q;
    MakeSimpleR134a(q);
    q.SetEtaIsSimpleCorr(true);
    // Too high a value is not cut to a limit: the constant 0.6 takes its place.
    q.SetEtaIsCoeff(1, 2.0);  // above 1: the constant efficiency
    const SimpleResult high = RunSimple(q, -10, 40, 100);
    EXPECT_DOUBLE_EQ(high.EtaIs, 0.6);
    EXPECT_FALSE(q.OutsideEnvelope());
    // The coefficient is put back first, so the fallback below can come only from the unknown
    // correlation number.
    q.SetEtaIsCoeff(1, 1.0);
    q.SetEtaIsCorrNum(0);  // unknown correlation: the constant efficiency
    EXPECT_DOUBLE_EQ(RunSimple(q, -10, 40, 100).EtaIs, 0.6);
}

// Data that state no drive and no cylinder count: the drive frequencies
// stay out of the section, the count is stored as 0, and both come back
// unknown; a section that carries the keys, as every one written before,
// reads as before; the calculation takes an unknown drive as none.
TEST_F(CompressorPolynomialTest, UnknownDriveAndCylindersRoundTrip)
{
    TvbkCompressorPolynomial unknown;
    unknown.SetName("U1");
    // Ignoring the frequency would normally mean a built-in converter, so this record shows that
    // the unknown state prevails.
    unknown.SetIgnoreFrequency(true);
    unknown.SetDriveKnown(false);
    unknown.SetNCylinders(0);
    TvbkCompressorPolynomial drive;
    drive.SetName("D1");
    drive.SetIgnoreFrequency(true);
    drive.SetMinCapFrequency(25.0);
    drive.SetMaxCapFrequency(70.0);
    drive.SetNCylinders(4);

    TvbkBinaryIniFile ini(false);
    unknown.Save(ini, "U");
    drive.Save(ini, "D");
    EXPECT_FALSE(ini.ValueExists("U", "MinCapFrequency"));
    EXPECT_FALSE(ini.ValueExists("U", "MaxCapFrequency"));
    // The default of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(ini.ReadInteger("U", "NCylinders", -1), 0);
    EXPECT_TRUE(ini.ValueExists("D", "MinCapFrequency"));
    EXPECT_TRUE(ini.ReadBool("U", "IgnoreFrequency", false)) << "the identity keeps no frequency";

    TvbkCompressorPolynomial u, d;
    u.Load(ini, "U");
    d.Load(ini, "D");
    EXPECT_FALSE(u.DriveKnown());
    EXPECT_FALSE(u.NCylindersKnown());
    EXPECT_FALSE(u.BuiltInDrive());
    EXPECT_EQ(u.IDName(), "U1, R404A");
    EXPECT_TRUE(d.DriveKnown());
    EXPECT_TRUE(d.BuiltInDrive());
    EXPECT_EQ(d.NCylinders(), 4);
    EXPECT_DOUBLE_EQ(d.MinCapFrequency(), 25.0);
    EXPECT_DOUBLE_EQ(d.MaxCapFrequency(), 70.0);

    // A reader that knows nothing of an unknown drive takes the section's
    // defaults, 30 and 90 Hz, as it did for a missing key.
    EXPECT_DOUBLE_EQ(ini.ReadDouble("U", "MinCapFrequency", 30.0), 30.0);
    // The getters still return usable frequencies for an unknown drive, so the numbers alone do
    // not reveal it; DriveKnown has to be asked.
    EXPECT_DOUBLE_EQ(u.MinCapFrequency(), 30.0);
    EXPECT_DOUBLE_EQ(u.MaxCapFrequency(), 90.0);

    // Copies keep the unknown drive; Clear makes it known again.
    TvbkCompressorPolynomial copy;
    copy.Assign(u);
    EXPECT_FALSE(copy.DriveKnown());
    copy.Clear();
    EXPECT_TRUE(copy.DriveKnown());
    EXPECT_TRUE(copy.NCylindersKnown());

    // What the calculation reads as a built-in converter.
    struct TCase {
        bool Ignore, Known, BuiltIn;
    };
    // A converter counts as built in only when the frequency is ignored and the drive is known as
    // well; the four combinations cover the whole table.
    for (const TCase& c : {TCase{false, true, false}, TCase{true, true, true}, TCase{true, false, false},
                           TCase{false, false, false}}) {
        TvbkCompressorPolynomial p;
        p.SetIgnoreFrequency(c.Ignore);
        p.SetDriveKnown(c.Known);
        EXPECT_EQ(p.BuiltInDrive(), c.BuiltIn) << c.Ignore << c.Known;
    }
}
