#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A value the evaluation must not touch keeps this.
constexpr double Untouched = -7.0;

struct EvalOut {
    double Qe = Untouched, W = Untouched, fQ = Untouched, SpeedCur = Untouched, ICur = Untouched,
           CosPhi = Untouched, EtaIs = Untouched, EtaVol = Untouched, EtaVolInj = Untouched,
           VDisp = Untouched, Pf = Untouched, mDotSuc = Untouched, mDotInj = Untouched;
    double DTsh = 10.0;
};

struct EvalOptions {
    double Cap = 100.0;
    double Volt = 400.0;
    bool BuiltIn = false;
    bool Drive = false;
    double MinFreq = 30.0;
    double MaxFreq = 90.0;
    double Loss = 0.0;
    TEfficiencyCorrelation Corr = ecDefault;
    bool HotGas = false;
    double HotGasMin = 50.0;
};

EvalOut Evaluate(TvbkCompressorPolynomial& P, double Te, double Tc, const EvalOptions& O = {})
{
    EvalOut r;
    P.CompEfficiency(Te, Tc, r.DTsh, 3.0, O.Cap, O.Volt, O.BuiltIn, O.Drive, O.MinFreq, O.MaxFreq, O.Loss,
                     O.Corr, O.HotGas, O.HotGasMin, r.Qe, r.W, r.fQ, r.SpeedCur, r.ICur, r.CosPhi, r.EtaIs,
                     r.EtaVol, r.EtaVolInj, r.VDisp, r.Pf, r.mDotSuc, r.mDotInj);
    return r;
}

// SpeedKept: the refusal came before the speed was known.
void ExpectRefused(const EvalOut& r, const std::string& what, bool SpeedKept = true)
{
    for (double x :
         {r.Qe, r.W, r.fQ, r.ICur, r.CosPhi, r.EtaIs, r.EtaVol, r.VDisp, r.Pf, r.mDotSuc, r.mDotInj})
        EXPECT_EQ(x, -300.0) << what;
    if (SpeedKept) {
        EXPECT_EQ(r.SpeedCur, Untouched) << what;
    }
    EXPECT_EQ(r.EtaVolInj, Untouched) << what;
    EXPECT_EQ(r.DTsh, 10.0) << what;
}

void ExpectOff(const EvalOut& r, const std::string& what)
{
    for (double x : {r.Qe, r.W, r.fQ, r.ICur, r.EtaIs, r.EtaVol, r.VDisp, r.mDotSuc, r.mDotInj})
        EXPECT_EQ(x, 0.0) << what;
    EXPECT_EQ(r.CosPhi, -300.0) << what;
    EXPECT_GT(r.Pf, 1.0) << what;
}

// Qe in W and W in W of an R134a compressor of about 9 kW at -10/40 C.
constexpr TCoeffArray R134aQe{20000, 700, -150, 8, -2, 0.5, 0, 0, 0, 0};
constexpr TCoeffArray R134aW{2000, -10, 60, 0, 0, 0.1, 0, 0, 0, 0};
constexpr TCoeffArray R134aQc{20000, 700, -60, 8, -2, 0.6, 0, 0, 0, 0};

double Poly(const TCoeffArray& C, double Te, double Tc)
{
    return C[0] + C[1] * Te + C[2] * Tc + C[3] * Te * Te + C[4] * Te * Tc + C[5] * Tc * Tc +
           C[6] * Te * Te * Te + C[7] * Te * Te * Tc + C[8] * Te * Tc * Tc + C[9] * Tc * Tc * Tc;
}

// The rating condition of the test records: suction gas 20 C, no subcooling.
void SetRatingCondition(TvbkCompressorPolynomial& P, double Te, double Tc, bool Transcritical, double DTsc)
{
    TTestCondition c;
    c.Name = "Test";
    c.TestConditionType = tcCustom;
    c.TestApplication = taMBP;
    c.Te = Te;
    c.DTsh = 10.0;
    c.T1 = Transcritical ? -300.0 : 20.0;
    c.Tc = Tc;
    c.DTsc = DTsc;
    c.Transcritical = Transcritical;
    P.SetTestCondition(c);
}

void MakeR134a(TvbkCompressorPolynomial& P, int Steps = 1)
{
    P.SetRNumber("R134a");
    P.SetName("K1");
    P.SetCompressorType(ctScrew);
    P.SetV_disp_cat(0.008);
    P.DefineCapacitySteps(Steps, 50, 100);
    P.QeElement().DefineCoeff(Steps, R134aQe);
    P.WElement().DefineCoeff(Steps, R134aW);
    SetRatingCondition(P, -10, 45, false, 0.0);
}

class CompressorEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

}  // namespace

TEST_F(CompressorEvaluationTest, PolynomialValuesCarryTheElementFactors)
{
    TvbkCompressorPolynomial p;
    p.DefineCapacitySteps(2, 50, 100);
    TvbkCompressorPolyElement& qe = p.QeElement();
    qe.DefineCoeff(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    qe.SetDataFactor(1000);
    qe.SetConvFactor(0.5);
    const double te = -10, tc = 40;
    const double expected = 1 + 2 * te + 3 * tc + 4 * te * te + 5 * te * tc + 6 * tc * tc + 7 * te * te * te +
                            8 * te * te * tc + 9 * te * tc * tc + 10 * tc * tc * tc;
    EXPECT_NEAR(p.EvalPoly(te, tc, 2, qe), expected * 500, 1e-9 * std::fabs(expected * 500));
    // A step without its own polynomial takes its share of the top step's.
    EXPECT_NEAR(p.QeAtStep(te, tc, 1), 0.5 * expected * 500, 1e-9 * std::fabs(expected * 500));
    EXPECT_EQ(p.QeAtStep(te, tc, 0), 0.0);
    // The current polynomial in the power (kW) uses C1..C4.
    p.IElement().DefineCoeff(2, {1, 2, 3, 4, 99, 99, 99, 99, 99, 99});
    EXPECT_DOUBLE_EQ(p.EvalPoly(2.0, 2, p.IElement()), 1 + 4 + 12 + 32);
    EXPECT_DOUBLE_EQ(TvbkCompressorPolynomial::Interpolate(50, 100, 2, 4, 75), 3.0);
    EXPECT_THROW(TvbkCompressorPolynomial::Interpolate(50, 50, 2, 4, 75), EMathError);
}

TEST_F(CompressorEvaluationTest, OneStepFollowsThePolynomialsAndTheRatingStates)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p);
    const double te = -10, tc = 40;
    const EvalOut full = Evaluate(p, te, tc);
    const double qe = Poly(R134aQe, te, tc);
    const double w = Poly(R134aW, te, tc);
    EXPECT_DOUBLE_EQ(full.Qe, qe);
    EXPECT_DOUBLE_EQ(full.W, w);
    EXPECT_DOUBLE_EQ(full.VDisp, 0.008);

    // Mass flow and efficiencies at the rating states: suction gas at 20 C,
    // saturated liquid at Tc, isentropic compression to pc.
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    const double pe = r.PDewT(te + 273.15), pc = r.PDewT(tc + 273.15);
    const double v1 = r.VTP(293.15, pe, 1, -1), h1 = r.HTV(293.15, v1, 1), s1 = r.STV(293.15, v1, 1);
    const double h3 = r.HBubT(r.TBubP(pc, -1), -1);
    double t2 = 0, v2 = 0;
    r.TVSP(s1, pc, t2, v2, 1, -1, -1);
    const double m = qe / (h1 - h3);
    EXPECT_NEAR(full.Pf, pc / pe, 1e-12);
    EXPECT_NEAR(full.mDotSuc, m, 1e-12 * m);
    EXPECT_NEAR(full.EtaVol, m * v1 / 0.008, 1e-9);
    EXPECT_NEAR(full.EtaIs, m * (r.HTV(t2, v2, 1) - h1) / w, 1e-9);
    EXPECT_GT(full.EtaVol, 0.6);  // a plausible compressor
    EXPECT_LT(full.EtaVol, 1.0);
    EXPECT_GT(full.EtaIs, 0.4);
    EXPECT_LT(full.EtaIs, 0.9);
    EXPECT_EQ(full.mDotInj, 0.0);
    EXPECT_EQ(full.fQ, 5.0);    // the stored heat loss
    EXPECT_EQ(full.ICur, 0.0);  // no current polynomial
    EXPECT_EQ(full.CosPhi, -300.0);
    EXPECT_EQ(full.SpeedCur, Untouched);
    EXPECT_EQ(full.EtaVolInj, Untouched);
    EXPECT_EQ(full.DTsh, 10.0);
    EXPECT_FALSE(p.OutsideEnvelope());

    struct Case {
        TMotorConfiguration Motor;
        double Cap, QeShare, WShare, VShare;
    };
    for (const Case& c : std::vector<Case>{{mcSemiHermetic, 50, 0.5, 0.5, 0.5},
                                           {mcSemiHermetic, 130, 1, 1, 1},
                                           {mcOpen, 100, 1, 1 / 0.92, 1},
                                           {mcHermetic, 25, 0.25, 0.25, 0.25}}) {
        p.SetMotorConfiguration(c.Motor);
        EvalOptions o;
        o.Cap = c.Cap;
        const EvalOut r = Evaluate(p, te, tc, o);
        EXPECT_NEAR(r.Qe, c.QeShare * qe, 1e-9 * qe) << c.Cap;
        EXPECT_NEAR(r.W, c.WShare * w, 1e-9 * w) << c.Cap;
        EXPECT_NEAR(r.VDisp, c.VShare * 0.008, 1e-15) << c.Cap;
        EXPECT_NEAR(r.EtaVol, full.EtaVol, 1e-9) << c.Cap;  // the share changes no volumetric efficiency
        EXPECT_NEAR(r.EtaIs, full.EtaIs * c.QeShare / c.WShare, 1e-9) << c.Cap;
    }
}

TEST_F(CompressorEvaluationTest, OffAndRefusedPointsReportTheirOwnOutputs)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p);
    ExpectOff(Evaluate(p, -10, 40, {.Cap = 0}), "Cap 0");
    ExpectRefused(Evaluate(p, -10, -9.95), "Tc 0.05 K above Te");
    ExpectRefused(Evaluate(p, -10, 110), "above the critical temperature");

    TvbkCompressorPolynomial flat;  // no power data: the efficiency would divide by zero
    MakeR134a(flat);
    flat.WElement().DefineCoeff(1, TCoeffArray{});
    ExpectRefused(Evaluate(flat, -10, 40), "zero power");

    TvbkCompressorPolynomial same;  // a step capacity equal to the off state's
    MakeR134a(same);
    same.SetCapacity(1, 0.0);
    ExpectRefused(Evaluate(same, -10, 40), "equal step capacities");

    TvbkCompressorPolynomial unknown;  // a fluid the wrapper does not know
    MakeR134a(unknown);
    unknown.SetRNumber("R9999x");
    ExpectRefused(Evaluate(unknown, -10, 40), "unknown refrigerant");
}

TEST_F(CompressorEvaluationTest, EnvelopeRefusesOrFlagsAPoint)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p);
    // An empty envelope never refuses.
    EXPECT_GT(Evaluate(p, -45, 75).Qe, 0.0);
    EXPECT_FALSE(p.OutsideEnvelope());
    TvbkCompressorEnvelope env;
    for (auto [te, tc] : std::vector<std::pair<double, double>>{{-25, 20}, {10, 20}, {10, 65}, {-25, 50}})
        env.AddPoint(te, tc);
    p.SetEnvelope(env);

    ExpectRefused(Evaluate(p, -30, 40), "outside the envelope");
    EXPECT_TRUE(p.OutsideEnvelope());
    EXPECT_EQ(p.OutsideEnvelopeTeTc()[0], -30.0);
    EXPECT_EQ(p.OutsideEnvelopeTeTc()[1], 40.0);

    EXPECT_GT(Evaluate(p, -10, 40).Qe, 0.0);
    EXPECT_FALSE(p.OutsideEnvelope());

    p.SetCheckEnvelope(false);
    const EvalOut r = Evaluate(p, -30, 40);
    EXPECT_DOUBLE_EQ(r.Qe, Poly(R134aQe, -30, 40));
    EXPECT_GT(r.mDotSuc, 0.0);
    EXPECT_TRUE(p.OutsideEnvelope());
    EXPECT_EQ(p.OutsideEnvelopeTeTc()[0], -30.0);
}

TEST_F(CompressorEvaluationTest, TwoStepsDeriveAndInterpolate)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p, 2);  // steps 50 % and 100 %, only the top step has polynomials
    const double te = -10, tc = 40;
    const double qTop = Poly(R134aQe, te, tc), wTop = Poly(R134aW, te, tc);
    const double T = te + 273.15;
    const double F = 3.001443471316589 - 0.01774350627582529 * T + 3.182169169962491e-05 * T * T;
    EXPECT_NEAR(F, 0.53583, 1e-5);
    EXPECT_NEAR(p.WAtStep(te, tc, 1), F * wTop, 1e-9 * wTop);
    EXPECT_NEAR(p.QeAtStep(te, tc, 1), 0.5 * qTop, 1e-9 * qTop);
    EXPECT_EQ(p.IAtStep(te, tc, 1), -300.0);

    p.IElement().DefineCoeff(1, {8, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    p.IElement().DefineCoeff(2, {12, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const EvalOut mid = Evaluate(p, te, tc, {.Cap = 75, .BuiltIn = true});
    EXPECT_NEAR(mid.Qe, (0.5 * qTop + qTop) / 2, 1e-9 * qTop);
    EXPECT_NEAR(mid.W, (F * wTop + wTop) / 2, 1e-9 * wTop);
    EXPECT_NEAR(mid.ICur, 10.0, 1e-12);
    EXPECT_NEAR(mid.VDisp, 0.75 * 0.008, 1e-15);
    const EvalOut low = Evaluate(p, te, tc, {.Cap = 25, .BuiltIn = true});  // between off and the first step
    EXPECT_NEAR(low.Qe, 0.25 * qTop, 1e-9 * qTop);
    EXPECT_NEAR(low.W, 0.5 * F * wTop, 1e-9 * wTop);
    EXPECT_NEAR(low.ICur, 4.0, 1e-12);

    // Hot-gas bypass: the power of the step above, scaled from the origin below the minimum.
    const EvalOut hot = Evaluate(p, te, tc, {.Cap = 75, .BuiltIn = true, .HotGas = true, .HotGasMin = 50});
    EXPECT_NEAR(hot.Qe, mid.Qe, 1e-9 * qTop);
    EXPECT_DOUBLE_EQ(hot.W, wTop);
    const EvalOut hotLow = Evaluate(p, te, tc, {.Cap = 30, .BuiltIn = true, .HotGas = true, .HotGasMin = 60});
    EXPECT_NEAR(hotLow.W, 30.0 / 60.0 * F * wTop, 1e-9 * wTop);
    // On/off cycling of the top step.
    const EvalOut cyc = Evaluate(p, te, tc, {.Cap = 40, .HotGas = true, .HotGasMin = 50});
    EXPECT_NEAR(cyc.Qe, 0.4 * qTop, 1e-9 * qTop);
    EXPECT_NEAR(cyc.W, 0.8 * wTop, 1e-9 * wTop);
    EXPECT_NEAR(cyc.ICur, 0.4 * 12, 1e-12);
}

TEST_F(CompressorEvaluationTest, DriveRunsBetweenItsSpeeds)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p);  // a screw compressor: capacity and power follow the speed ratio
    const double te = -10, tc = 40;
    const double qTop = Poly(R134aQe, te, tc), wTop = Poly(R134aW, te, tc);
    const EvalOut fast = Evaluate(p, te, tc, {.Cap = 90, .Drive = true, .Loss = 5});
    EXPECT_DOUBLE_EQ(fast.SpeedCur, 81.0);
    EXPECT_NEAR(fast.Qe, 1.62 * qTop, 1e-9 * qTop);
    EXPECT_NEAR(fast.W, 1.05 * 1.62 * wTop, 1e-9 * wTop);
    EXPECT_NEAR(fast.VDisp, 1.62 * 0.008, 1e-15);
    EXPECT_EQ(fast.ICur, 0.0);  // no current is given on a drive
    EXPECT_EQ(fast.CosPhi, -300.0);

    // Below the lowest capacity (33.33 %) the compressor cycles at 30 Hz.
    const double share = 20.0 / (30.0 * 100.0 / 90.0);
    const EvalOut slow = Evaluate(p, te, tc, {.Cap = 20, .Drive = true, .Loss = 5});
    EXPECT_DOUBLE_EQ(slow.SpeedCur, 30.0);
    EXPECT_NEAR(slow.Qe, share * 0.6 * qTop, 1e-9 * qTop);
    EXPECT_NEAR(slow.W, share * 1.05 * 0.6 * wTop, 1e-9 * wTop);
    EXPECT_NEAR(slow.VDisp, share * 0.6 * 0.008, 1e-15);
    const EvalOut slowHot =
        Evaluate(p, te, tc, {.Cap = 20, .Drive = true, .Loss = 5, .HotGas = true, .HotGasMin = 50});
    EXPECT_NEAR(slowHot.W, 20.0 / 50.0 * 1.05 * 0.6 * wTop, 1e-9 * wTop);

    // A reciprocating compressor takes its speed correction.
    p.SetCompressorType(ctReciprocating);
    double kQ = 0, kW = 0;
    SpeedCorrectionFactors(ecRecip, te, tc, 81.0 / 50.0, f50, kQ, kW);
    EXPECT_NE(kQ, 1.62);
    const EvalOut recip = Evaluate(p, te, tc, {.Cap = 90, .Drive = true});
    EXPECT_NEAR(recip.Qe, kQ * qTop, 1e-9 * qTop);
    EXPECT_NEAR(recip.W, kW * wTop, 1e-9 * wTop);
    // An explicit correlation is kept.
    const EvalOut constant = Evaluate(p, te, tc, {.Cap = 90, .Drive = true, .Corr = ecConstant});
    EXPECT_NEAR(constant.Qe, 1.62 * qTop, 1e-9 * qTop);
    // Cap 0 on a drive: off, at the drive's minimum speed.
    const EvalOut off = Evaluate(p, te, tc, {.Cap = 0, .Drive = true});
    ExpectOff(off, "drive at 0");
    EXPECT_DOUBLE_EQ(off.SpeedCur, 30.0);
}

TEST_F(CompressorEvaluationTest, CurrentAndPowerFactor)
{
    TvbkCompressorPolynomial p;
    MakeR134a(p);
    const double te = -10, tc = 40;
    const double w = Poly(R134aW, te, tc);
    p.IElement().DefineCoeff(1, {10, 0.05, 0.1, 0, 0, 0, 0, 0, 0, 0});
    const double i400 = 10 - 0.5 + 4;
    const EvalOut r = Evaluate(p, te, tc, {.Volt = 380});
    EXPECT_NEAR(r.ICur, i400 * 400 / 380, 1e-12);
    EXPECT_NEAR(r.CosPhi, w / (std::sqrt(3.0) * 380 * r.ICur), 1e-12);
    EXPECT_EQ(Evaluate(p, te, tc, {.Volt = 0}).ICur, 0.0);
    p.SetPhases(1);
    const EvalOut single = Evaluate(p, te, tc);
    EXPECT_NEAR(single.ICur, i400, 1e-12);
    EXPECT_EQ(single.CosPhi, -300.0);
    // Current as a function of the power in kW.
    p.SetIFunctionOfW(true);
    p.IElement().DefineCoeff(1, {1, 2, 0, 0, 7, 7, 7, 7, 7, 7});
    EXPECT_NEAR(Evaluate(p, te, tc).ICur, 1 + 2 * w / 1000, 1e-12);
    // A current polynomial of zero is not available.
    p.IElement().DefineCoeff(1, TCoeffArray{});
    EXPECT_EQ(p.IAtStep(te, tc, 1), -300.0);
    EXPECT_EQ(Evaluate(p, te, tc).ICur, 0.0);
}

TEST_F(CompressorEvaluationTest, HeatLossFromTheHeatRejectionBalance)
{
    const double te = -10, tc = 40;
    const double qe = Poly(R134aQe, te, tc), w = Poly(R134aW, te, tc), qc = Poly(R134aQc, te, tc);
    const double balance = (qe + w - qc) / w * 100;
    ASSERT_GT(balance, 1.0);
    ASSERT_LT(balance, 30.0);

    TvbkCompressorPolynomial p;
    MakeR134a(p);
    p.QcElement().DefineCoeff(1, R134aQc);
    p.SetQFactor(7.5);
    EXPECT_EQ(Evaluate(p, te, tc).fQ, 7.5);  // given by the data, whatever the Qc data

    p.SetQFacDefined(false);
    for (double cap : {100.0, 60.0, 10.0})  // on/off: the same share at every running time
        EXPECT_NEAR(Evaluate(p, te, tc, {.Cap = cap}).fQ, balance, 1e-9) << cap;
    // A drive uses the full-load balance of the top step's polynomials.
    EXPECT_NEAR(Evaluate(p, te, tc, {.Cap = 90, .Drive = true, .Loss = 5}).fQ, balance, 1e-9);
    // Open motor: the evaluation's own power, the balance without correction.
    p.SetMotorConfiguration(mcOpen);
    EXPECT_NEAR(Evaluate(p, te, tc).fQ, (qe + w / 0.92 - qc) / (w / 0.92) * 100, 1e-9);
    EXPECT_NEAR(Evaluate(p, te, tc, {.Drive = true}).fQ, balance, 1e-9);

    TvbkCompressorPolynomial none;  // no heat-rejection data at all
    MakeR134a(none);
    none.SetQFacDefined(false);
    EXPECT_EQ(Evaluate(none, te, tc).fQ, 0.0);

    // Two steps with built-in control: the step without Qc data falls back
    // on the full-load balance, the steps are interpolated.
    TvbkCompressorPolynomial two;
    MakeR134a(two, 2);
    two.QcElement().DefineCoeff(2, R134aQc);
    two.SetQFacDefined(false);
    const EvalOut mid = Evaluate(two, te, tc, {.Cap = 75, .BuiltIn = true});
    const double atTop = (mid.Qe + mid.W - qc) / mid.W * 100;
    EXPECT_NEAR(mid.fQ, (balance + atTop) / 2, 1e-9);
}

TEST_F(CompressorEvaluationTest, RatingConditionAndOtherForms)
{
    TvbkCompressorPolynomial fresh;
    EXPECT_EQ(fresh.DefaultCompCapacity(), 0.0);

    TvbkCompressorPolynomial p;
    MakeR134a(p);
    p.IElement().DefineCoeff(1, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EvalOut d;
    p.DefaultCompEfficiency(d.Qe, d.W, d.fQ, d.SpeedCur, d.ICur, d.CosPhi, d.EtaIs, d.EtaVol, d.EtaVolInj,
                            d.VDisp, d.Pf, d.mDotSuc, d.mDotInj);
    const EvalOut at = Evaluate(p, -10, 45, {.BuiltIn = true});
    EXPECT_DOUBLE_EQ(d.Qe, Poly(R134aQe, -10, 45));
    EXPECT_DOUBLE_EQ(d.W, at.W);
    EXPECT_DOUBLE_EQ(d.EtaIs, at.EtaIs);
    EXPECT_DOUBLE_EQ(d.ICur, 10.0);
    EXPECT_DOUBLE_EQ(p.DefaultCompCapacity(), d.Qe);

    EvalOut s;
    p.CompEfficiency(-10, 45, s.DTsh, 3, s.Qe, s.W, s.fQ, s.SpeedCur, s.ICur, s.CosPhi, s.EtaIs, s.EtaVol,
                     s.EtaVolInj, s.VDisp, s.Pf, s.mDotSuc, s.mDotInj);
    EXPECT_DOUBLE_EQ(s.EtaVol, at.EtaVol);

    // The vapour-injection form by pressures evaluates nothing.
    EvalOut v;
    double dtsh = 4.0;
    p.CompEfficiency(2e5, 1e6, 5e5, 280, 100, 400, true, false, 30, 90, 5, ecDefault, v.W, v.fQ, v.SpeedCur,
                     v.ICur, v.CosPhi, v.EtaIs, v.EtaVol, v.EtaVolInj, v.VDisp, v.Pf, dtsh, v.mDotSuc,
                     v.mDotInj);
    for (double x : {v.W, v.fQ, v.SpeedCur, v.ICur, v.CosPhi, v.EtaIs, v.EtaVol, v.EtaVolInj, v.VDisp, v.Pf,
                     v.mDotSuc, v.mDotInj})
        EXPECT_EQ(x, -300.0);
    EXPECT_EQ(dtsh, 4.0);
}

TEST_F(CompressorEvaluationTest, SimpleModelThroughTheEvaluation)
{
    TvbkCompressorPolynomial p;
    p.SetRNumber("R134a");
    p.SetSimpleModel(true);
    p.SetV_disp_cat(0.01);
    const EvalOut run = Evaluate(p, -10, 40);
    EXPECT_GT(run.Qe, 0.0);
    EXPECT_EQ(run.mDotSuc, Untouched);  // a running simple model leaves the suction flow to the caller
    EXPECT_EQ(run.mDotInj, 0.0);         // and injects nothing
    EXPECT_EQ(run.EtaVol, 0.85);
    ExpectOff(Evaluate(p, -10, 40, {.Cap = 0}), "simple model off");
    ExpectRefused(Evaluate(p, -10, -9.95), "simple model, Tc at Te");

    // An installed compressor running after a refused point carries no
    // injection flow of the refusal into its mass flow.
    TvbkCompressorModel m;
    m.SetCompressorPoly(p);
    m.CompEfficiency(-10, -9.95, 100, 400);
    EXPECT_EQ(m.mDotInj(), -300.0);
    m.CompEfficiency(-10, 40, 100, 400);
    m.CalcCompCycle(0.1, 100);
    EXPECT_EQ(m.mDotInj(), 0.0);
    EXPECT_GT(m.mDotSuc(), 0.0);
    EXPECT_EQ(m.GetmDot(), m.mDotSuc());
}

// ---- transcritical -------------------------------------------------------------------

namespace {

// Cooling capacity (W) and power (W) of a CO2 compressor against Te (C) and
// the gas-cooler pressure (bar); the mass-flow form in kg/h.
constexpr TCoeffArray R744Qe{30000, 900, -150, 0, 0, 0, 0, 0, 0, 0};
constexpr TCoeffArray R744M{350, 10, -0.5, 0, 0, 0, 0, 0, 0, 0};
constexpr TCoeffArray R744W{1000, -20, 40, 0, 0, 0, 0, 0, 0, 0};
constexpr TCoeffArray R744Qc{30000, 900, -50, 0, 0, 0, 0, 0, 0, 0};

void MakeR744(TvbkCompressorPolynomial& P)
{
    P.SetRNumber("R744");
    P.SetTranscritical(true);
    P.SetCompressorType(ctReciprocating);
    P.SetV_disp_cat(0.002);
    P.QeElement().DefineCoeff(1, R744Qe);
    P.WElement().DefineCoeff(1, R744W);
    SetRatingCondition(P, -10, 90, true, 35.0);
}

}  // namespace

TEST_F(CompressorEvaluationTest, TranscriticalPolynomialsAtTheGasCoolerPressure)
{
    TvbkCompressorPolynomial p;
    MakeR744(p);
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double te = -10, pgc = 90;
    const double pe = r.PDewT(263.15);
    ASSERT_NEAR(pe / 1e5, 26.5, 0.3);

    const EvalOut full = Evaluate(p, te, pgc);
    const double qe = Poly(R744Qe, te, pgc), w = Poly(R744W, te, pgc);
    EXPECT_DOUBLE_EQ(full.Qe, qe);
    EXPECT_DOUBLE_EQ(full.W, w);
    EXPECT_EQ(full.SpeedCur, 100.0);  // the capacity in %
    EXPECT_NEAR(full.Pf, 9e6 / pe, 1e-12);
    const double v1 = r.VTP(273.15, pe, 1, -1), h1 = r.HTV(273.15, v1, 1);
    const double h3 = r.HTP(308.15, 9e6, 0, -1);  // gas-cooler outlet at 35 C
    EXPECT_NEAR(full.mDotSuc, qe / (h1 - h3), 1e-9 * full.mDotSuc);
    EXPECT_NEAR(full.EtaVol, full.mDotSuc * v1 / 0.002, 1e-9);
    EXPECT_GT(full.EtaIs, 0.3);
    EXPECT_LT(full.EtaIs, 1.0);
    EXPECT_EQ(full.mDotInj, 0.0);

    const EvalOut half = Evaluate(p, te, pgc, {.Cap = 50});
    EXPECT_NEAR(half.Qe, qe / 2, 1e-9 * qe);
    EXPECT_EQ(half.SpeedCur, 50.0);
    // A drive: capacity and power follow the speed ratio, SpeedCur is the capacity.
    const EvalOut fast = Evaluate(p, te, pgc, {.Cap = 90, .Drive = true, .Loss = 5});
    EXPECT_NEAR(fast.Qe, 1.62 * qe, 1e-9 * qe);
    EXPECT_NEAR(fast.W, 1.05 * 1.62 * w, 1e-9 * w);
    EXPECT_EQ(fast.SpeedCur, 90.0);
    const EvalOut slow = Evaluate(p, te, pgc, {.Cap = 20, .Drive = true});
    EXPECT_NEAR(slow.VDisp, 20.0 / (3000.0 / 90.0) * 0.6 * 0.002, 1e-15);
    EXPECT_EQ(slow.SpeedCur, 20.0);

    // Off: zeros with the pressure ratio and the capacity.
    const EvalOut off = Evaluate(p, te, pgc, {.Cap = 0});
    ExpectOff(off, "transcritical off");
    EXPECT_EQ(off.SpeedCur, 0.0);

    // A pressure ratio of at most 1.01 is refused on all eleven outputs.
    ExpectRefused(Evaluate(p, te, pe * 1.005 / 1e5), "pressure ratio 1.005");
    // Just above it the point is evaluated; a rating gas-cooler outlet of
    // -12 C is liquid at that pressure.
    SetRatingCondition(p, -10, 90, true, -12.0);
    EXPECT_GT(Evaluate(p, te, pe * 1.02 / 1e5).mDotSuc, 0.0);
    // A rating outlet of 35 C lies above the saturation temperature of
    // every pressure below the critical one: there the gas cooler condenses
    // and its outlet is the saturated liquid, so a booster keeps running
    // subcritically in winter.
    SetRatingCondition(p, -10, 90, true, 35.0);
    for (const double pBar : {pe * 1.02 / 1e5, 45.0, 64.0, 72.0}) {
        const EvalOut sub = Evaluate(p, te, pBar);
        const double h3Sat = r.HTP(r.TBubP(pBar * 1e5, -1.0), pBar * 1e5, 0, -1);
        ASSERT_GT(sub.mDotSuc, 0.0) << pBar;
        EXPECT_NEAR(sub.mDotSuc, sub.Qe / (h1 - h3Sat), 1e-9 * sub.mDotSuc) << pBar;
        EXPECT_DOUBLE_EQ(sub.Qe, Poly(R744Qe, te, pBar)) << pBar;
    }
    // Above the critical pressure the rating's own outlet temperature holds.
    EXPECT_NEAR(Evaluate(p, te, pgc).mDotSuc, qe / (h1 - h3), 1e-9 * full.mDotSuc);

    TvbkCompressorEnvelope env;
    for (auto [t, pr] : std::vector<std::pair<double, double>>{{-20, 60}, {0, 60}, {0, 110}, {-20, 110}})
        env.AddPoint(t, pr);
    p.SetEnvelope(env);
    ExpectRefused(Evaluate(p, te, 120), "above the envelope's pressure");
    EXPECT_TRUE(p.OutsideEnvelope());
    EXPECT_EQ(p.OutsideEnvelopeTeTc()[1], 120.0);
}

TEST_F(CompressorEvaluationTest, TranscriticalMassFlowFormAndHeatLoss)
{
    TvbkCompressorPolynomial p;
    MakeR744(p);
    p.SetQeContainsM(true);
    p.QeElement().DefineCoeff(1, R744M);
    p.QcElement().DefineCoeff(1, R744Qc);
    p.SetQFacDefined(false);
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double te = -10, pgc = 90;
    const double pe = r.PDewT(263.15);
    const double v1 = r.VTP(273.15, pe, 1, -1), h1 = r.HTV(273.15, v1, 1);
    const double h3 = r.HTP(308.15, 9e6, 0, -1);
    const double mass = Poly(R744M, te, pgc) / 3600;  // kg/s
    const double w = Poly(R744W, te, pgc), qc = Poly(R744Qc, te, pgc);

    const EvalOut full = Evaluate(p, te, pgc);
    EXPECT_NEAR(full.mDotSuc, mass, 1e-15);
    EXPECT_NEAR(full.Qe, mass * (h1 - h3), 1e-9 * full.Qe);
    const double balance = (mass * (h1 - h3) + w - qc) / w * 100;
    EXPECT_NEAR(full.fQ, balance, 1e-9);
    // On a drive the full-load balance converts the mass flow the same way.
    EXPECT_NEAR(Evaluate(p, te, pgc, {.Cap = 60, .Drive = true}).fQ, balance, 1e-9);
}

TEST_F(CompressorEvaluationTest, TranscriticalSimpleModel)
{
    TvbkCompressorPolynomial p;
    MakeR744(p);
    p.SetSimpleModel(true);
    p.SetEtaIsSimpleCorr(true);
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double pe = r.PDewT(263.15);

    // Pressure ratio 1.2: the correlation's 0.195 is kept, nothing is flagged
    // (a rating gas-cooler outlet of -12 C is liquid at that pressure).
    SetRatingCondition(p, -10, 90, true, -12.0);
    const EvalOut low = Evaluate(p, -10, 1.2 * pe / 1e5);
    EXPECT_GT(low.Qe, 0.0);
    SetRatingCondition(p, -10, 90, true, 35.0);
    EXPECT_NEAR(low.EtaIs, p.SimpleEtaIsCorrelation(1.2), 1e-9);
    EXPECT_NEAR(low.EtaIs, 0.19519, 1e-5);
    EXPECT_FALSE(p.OutsideEnvelope());

    const EvalOut run = Evaluate(p, -10, 90);
    const double v1 = r.VTP(273.15, pe, 1, -1), h1 = r.HTV(273.15, v1, 1);
    const double h3 = r.HTP(308.15, 9e6, 0, -1);
    EXPECT_NEAR(run.mDotSuc, 0.85 * 0.002 / v1, 1e-12);
    EXPECT_NEAR(run.Qe, run.mDotSuc * (h1 - h3), 1e-9 * run.Qe);
    EXPECT_EQ(run.mDotInj, 0.0);
    EXPECT_EQ(run.fQ, 5.0);
    EXPECT_EQ(run.SpeedCur, 100.0);  // the capacity in %, read back by the cycles
    EXPECT_NEAR(run.EtaIs, p.SimpleEtaIsCorrelation(9e6 / pe), 1e-12);
    EXPECT_GT(run.W, 0.0);

    // A pressure ratio of at most 1.01 gives zeros.
    const EvalOut flat = Evaluate(p, -10, pe / 1e5);
    for (double x : {flat.Qe, flat.W, flat.fQ, flat.ICur, flat.EtaIs, flat.EtaVol, flat.VDisp, flat.mDotSuc,
                     flat.mDotInj})
        EXPECT_EQ(x, 0.0);
    EXPECT_EQ(flat.CosPhi, Untouched);
}

TEST_F(CompressorEvaluationTest, TranscriticalSimpleModelOnADrive)
{
    TvbkCompressorPolynomial p;
    MakeR744(p);
    p.SetSimpleModel(true);
    const EvalOut base = Evaluate(p, -10, 90);
    struct Case {
        double Cap;
        bool Drive;
        double Loss;
        TMotorConfiguration Motor;
        double Ratio, WFactor, Speed;
    };
    // SpeedCur is the capacity in % in every case, as the polynomial variant
    // gives it; the drive's frequency sets only the speed ratio.
    for (const Case& c : std::vector<Case>{{50, false, 0, mcSemiHermetic, 0.5, 1, 50},
                                           {20, true, 0, mcSemiHermetic, 0.6, 1, 20},
                                           {90, true, 4, mcSemiHermetic, 1.62, 1.04, 90},
                                           {100, false, 0, mcOpen, 1, 1 / 0.92, 100}}) {
        p.SetMotorConfiguration(c.Motor);
        const EvalOut r = Evaluate(p, -10, 90, {.Cap = c.Cap, .Drive = c.Drive, .Loss = c.Loss});
        EXPECT_NEAR(r.VDisp, c.Ratio * 0.002, 1e-15) << c.Cap;
        EXPECT_NEAR(r.mDotSuc, c.Ratio * base.mDotSuc, 1e-12) << c.Cap;
        EXPECT_NEAR(r.Qe, c.Ratio * base.Qe, 1e-9 * base.Qe) << c.Cap;
        EXPECT_NEAR(r.W, c.Ratio * c.WFactor * base.W, 1e-9 * base.W) << c.Cap;
        EXPECT_EQ(r.SpeedCur, c.Speed) << c.Cap;
    }
    p.SetMotorConfiguration(mcSemiHermetic);
    const EvalOut off = Evaluate(p, -10, 90, {.Cap = 0});
    ExpectOff(off, "transcritical simple model off");
}

TEST_F(CompressorEvaluationTest, TranscriticalSimpleModelReportsTheCapacityForTheCycles)
{
    // The transcritical cycles read SpeedCur back as the compressor's current
    // capacity: it must be the capacity asked for, with and without a drive
    // of 30 to 70 Hz, while the drive still sets the swept volume (50 Hz mains).
    TvbkCompressorPolynomial p;
    MakeR744(p);
    p.SetSimpleModel(true);
    struct Case {
        double Cap;
        bool Drive;
        double Ratio;  // the speed ratio the drive or the cycling gives
    };
    for (const Case& c : std::vector<Case>{{100, false, 1.0},
                                           {60, false, 0.6},
                                           {25, false, 0.25},
                                           {100, true, 70.0 / 50.0},
                                           {60, true, 42.0 / 50.0},
                                           {25, true, 30.0 / 50.0}}) {
        const EvalOut r =
            Evaluate(p, -10, 90, {.Cap = c.Cap, .Drive = c.Drive, .MinFreq = 30, .MaxFreq = 70});
        EXPECT_EQ(r.SpeedCur, c.Cap) << c.Cap << (c.Drive ? " on the drive" : "");
        EXPECT_NEAR(r.VDisp, c.Ratio * 0.002, 1e-15) << c.Cap << (c.Drive ? " on the drive" : "");
        EXPECT_GT(r.Qe, 0.0);
    }
}

TEST_F(CompressorEvaluationTest, OpenMotorWithoutItsEfficiencyIsRefused)
{
    // A thread that set no standard values reads the open-motor efficiency
    // as 0: every model refuses the point instead of an infinite power.
    SetStandardDimValue(3, 0.0);
    struct Case {
        const char* What;
        bool Transcritical, Simple;
    };
    for (const Case& c : {Case{"polynomials", false, false}, Case{"simple model", false, true},
                          Case{"transcritical polynomials", true, false},
                          Case{"transcritical simple model", true, true}}) {
        TvbkCompressorPolynomial p;
        if (c.Transcritical)
            MakeR744(p);
        else
            MakeR134a(p);
        p.SetSimpleModel(c.Simple);
        p.SetMotorConfiguration(mcOpen);
        ExpectRefused(Evaluate(p, -10, c.Transcritical ? 90 : 40), c.What, false);
    }
}

// The status code of the last evaluation, which the cycles store per
// compressor: 0 evaluated, 1 outside the envelope, 2 refused. Each row
// evaluates after the previous one, so a code that is not rewritten shows.
TEST_F(CompressorEvaluationTest, LatestStatusCodeDescribesTheLastEvaluation)
{
    TvbkCompressorPolynomial sub;
    MakeR134a(sub);
    TvbkCompressorEnvelope env;
    for (auto [te, tc] : std::vector<std::pair<double, double>>{{-25, 20}, {10, 20}, {10, 65}, {-25, 50}})
        env.AddPoint(te, tc);
    sub.SetEnvelope(env);
    TvbkCompressorPolynomial flat;  // no power data: every point is refused
    MakeR134a(flat);
    flat.WElement().DefineCoeff(1, TCoeffArray{});
    flat.SetEnvelope(env);
    TvbkCompressorPolynomial trans;
    MakeR744(trans);
    TvbkCompressorEnvelope envTrans;
    for (auto [t, pr] : std::vector<std::pair<double, double>>{{-20, 60}, {0, 60}, {0, 110}, {-20, 110}})
        envTrans.AddPoint(t, pr);
    trans.SetEnvelope(envTrans);
    EXPECT_EQ(sub.LatestStatusCode(), 0);

    struct Row {
        const char* What;
        TvbkCompressorPolynomial* P;
        double Te, Tc, Cap;
        bool Check;
        int Code;
    };
    const std::vector<Row> rows{
        {"inside", &sub, -10, 40, 100, true, 0},
        {"outside, checked", &sub, -30, 40, 100, true, 1},
        {"inside again", &sub, -10, 40, 100, true, 0},
        {"outside, evaluated without the check", &sub, -30, 40, 100, false, 1},
        {"off", &sub, -10, 40, 0, true, 0},
        {"above the critical temperature, outside without the check", &sub, -10, 110, 100, false, 2},
        {"no power data, inside", &flat, -10, 40, 100, true, 2},
        {"no power data, outside without the check", &flat, -30, 40, 100, false, 2},
        {"transcritical inside", &trans, -10, 90, 100, true, 0},
        {"transcritical outside", &trans, -10, 120, 100, true, 1},
        {"transcritical pressure ratio too small", &trans, -10, 26.6, 100, false, 2},
    };
    for (const Row& r : rows) {
        r.P->SetCheckEnvelope(r.Check);
        const EvalOut out = Evaluate(*r.P, r.Te, r.Tc, {.Cap = r.Cap});
        EXPECT_EQ(r.P->LatestStatusCode(), r.Code) << r.What;
        EXPECT_EQ(out.VDisp == -300.0, r.Code == 2 || (r.Code == 1 && r.Check)) << r.What;
    }

    // The vapour-injection form evaluates nothing: refused.
    sub.SetCheckEnvelope(true);
    Evaluate(sub, -10, 40);
    double w, fq, speed, icur, cosphi, etais, etavol, etavolinj, vdisp, pf, dtsh = 5, msuc, minj;
    sub.CompEfficiency(2e5, 1.5e6, 5e5, 280, 100, 400, false, false, 30, 90, 0, ecDefault, w, fq, speed, icur,
                       cosphi, etais, etavol, etavolinj, vdisp, pf, dtsh, msuc, minj);
    EXPECT_EQ(sub.LatestStatusCode(), 2);

    // Assign copies the data, not the outcome of an evaluation.
    TvbkCompressorPolynomial copy;
    copy.Assign(sub);
    EXPECT_EQ(copy.LatestStatusCode(), 0);
}

// Polynomials used beyond their data can give less power than the
// isentropic compression of the mass flow needs: such a point runs at the
// isentropic power and is marked outside the envelope, in both forms, at
// full and at part load; a point of the same record with real power data
// stays as it is.
TEST_F(CompressorEvaluationTest, PowerBelowTheIsentropicIsRaisedToItAndMarked)
{
    struct Case {
        const char* What;
        bool Transcritical;
        double Te, Tc, Cap;
    };
    const std::vector<Case> cases{{"subcritical", false, -10, 40, 100},
                                  {"subcritical, part load", false, -10, 40, 50},
                                  {"transcritical", true, -10, 90, 100},
                                  {"transcritical, subcritical pressure", true, -10, 45, 100},
                                  {"transcritical, part load", true, -10, 90, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TvbkCompressorPolynomial p;
        if (c.Transcritical)
            MakeR744(p);
        else
            MakeR134a(p);
        const EvalOut real = Evaluate(p, c.Te, c.Tc, {.Cap = c.Cap});
        ASSERT_GT(real.EtaIs, 0.3);
        ASSERT_LT(real.EtaIs, 1.0);
        EXPECT_FALSE(p.OutsideEnvelope());
        EXPECT_EQ(p.LatestStatusCode(), 0);
        const double isentropic = real.EtaIs * real.W;

        // A fifth of the power: the polynomial alone would give EtaIs 5 times as high.
        const TCoeffArray w = c.Transcritical ? R744W : R134aW;
        auto scaledPower = [&](double Share) {
            TCoeffArray scaled = w;
            for (double& k : scaled)
                k *= Share;
            p.WElement().DefineCoeff(1, scaled);
        };
        scaledPower(0.2);
        const EvalOut low = Evaluate(p, c.Te, c.Tc, {.Cap = c.Cap});
        EXPECT_EQ(low.EtaIs, 1.0);
        EXPECT_NEAR(low.W, isentropic, 1e-9 * isentropic);
        EXPECT_TRUE(p.OutsideEnvelope());
        EXPECT_EQ(p.OutsideEnvelopeTeTc()[0], c.Te);
        EXPECT_EQ(p.OutsideEnvelopeTeTc()[1], c.Tc);
        EXPECT_EQ(p.LatestStatusCode(), 1);
        // Capacity, mass flow and swept volume stay the polynomials'.
        EXPECT_EQ(low.Qe, real.Qe);
        EXPECT_EQ(low.mDotSuc, real.mDotSuc);
        EXPECT_EQ(low.EtaVol, real.EtaVol);
        EXPECT_EQ(low.VDisp, real.VDisp);

        // Slightly more power than the isentropic: evaluated as it is.
        scaledPower(1.01 * real.EtaIs);
        const EvalOut justAbove = Evaluate(p, c.Te, c.Tc, {.Cap = c.Cap});
        EXPECT_NEAR(justAbove.EtaIs, 1.0 / 1.01, 1e-9);
        EXPECT_FALSE(p.OutsideEnvelope());
    }
}

TEST_F(CompressorEvaluationTest, ARecordWithoutEnvelopeIsMarkedOutsideTheRangeOfItsPolynomial)
{
    // No envelope points: the polynomial's range (the standard values) is
    // what its data hold. A point below it is evaluated, as before, but
    // marked outside, so that a year run warns of it; inside, nothing.
    TvbkCompressorPolynomial p;
    MakeR134a(p);
    ASSERT_EQ(p.Envelope().NumPoints(), 0);
    ASSERT_LT(p.TeMin(), p.TeMax());
    const double tc = 0.5 * (p.TcMin() + p.TcMax());
    const EvalOut inside = Evaluate(p, 0.5 * (p.TeMin() + p.TeMax()), tc);
    EXPECT_FALSE(p.OutsideEnvelope());
    EXPECT_GT(inside.Qe, 0.0);
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check);
        p.SetCheckEnvelope(check);
        const double te = p.TeMin() - 5.0;
        const EvalOut below = Evaluate(p, te, tc);
        EXPECT_TRUE(p.OutsideEnvelope());
        EXPECT_EQ(p.OutsideEnvelopeTeTc()[0], te);
        EXPECT_DOUBLE_EQ(below.Qe, Poly(R134aQe, te, tc));
    }
    // With an envelope its points decide, not the range.
    for (const auto& [te, t] : {std::pair{-60.0, 20.0}, {-60.0, 70.0}, {20.0, 70.0}, {20.0, 20.0}})
        p.Envelope().AddPoint(te, t);
    p.SetCheckEnvelope(false);
    Evaluate(p, -55.0, tc);
    EXPECT_FALSE(p.OutsideEnvelope());
}
