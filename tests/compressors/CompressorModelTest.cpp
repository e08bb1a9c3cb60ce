/*
 * Exercises a compressor model along two calculation paths and then through its project storage.
 * CapacityAtCondition runs a whole refrigerant cycle from temperatures, while CompEfficiency
 * followed by CalcCompCycle does it in two stages: the first call leaves swept volume,
 * efficiencies and catalogue values in the model, and the second reads them, so their order
 * matters. Two result markers run through the checks: -300 stands for "not available" and 0 for
 * "switched off". The project tests save options and a compressor's identity to a section, then
 * load them back by looking the record up in a database.
 */
#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The standard values live outside any model and one test below overwrites three of them. Setting
// them again before each test keeps such changes from reaching tests that expect 3 %, 70 Hz and 30
// Hz.
class CompressorModelTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

// A generated R134a reciprocating compressor for 10 kW at -10/40 degrees C.
void MakeR134a(TvbkCompressorModel& M, double Qe = 10000.0)
{
    // Temperatures go in as kelvin: 263.15 is -10 degrees C and 313.15 is 40. The boolean after
    // the type asks for speed control and the one after the refrigerant for transcritical
    // operation. The 0.0 is the high-side pressure in Pa, which only the R744 test fills in.
    M.AutoCompressorModel("Auto R134a", ctReciprocating, false, "R134a", false, 263.15, 313.15, 0.0, Qe,
                          false);
}

// A polynomial record with constant capacity, power and current.
std::unique_ptr<TvbkCompressorPolynomial> MakePolyRecord(const std::string& Name, double Current)
{
    auto p = std::make_unique<TvbkCompressorPolynomial>();
    p->SetName(Name);
    p->SetManufacturer("Maker");
    p->SetRNumber("R134a");
    // 30 m3/h converted to m3/s, about 0.00833.
    p->SetV_disp_cat(30.0 / 3600.0);
    // The index is the capacity step, counted from 1. Only the constant term is given, so the
    // result does not move with the evaporating or condensing temperature and the tests can state
    // exact expected values.
    p->QeElement().DefineCoeff(1, TCoeffArray{10000.0});
    p->WElement().DefineCoeff(1, TCoeffArray{4000.0});
    // A current of 0 leaves the current polynomial undefined. Such a record later reports 0 A,
    // which differs from the -300 of a generated compressor.
    if (Current > 0.0)
        p->IElement().DefineCoeff(1, TCoeffArray{Current});
    return p;
}

TRefrigerantWrapper& R134a()
{
    // One wrapper serves all tests as an independent source of saturation pressures. The fluid is
    // selected on the first call, while Error() still reports a problem, and later calls skip that
    // step. Being static, it outlives each reference handed out.
    static TRefrigerantWrapper w;
    if (w.Error())
        w.SetRNumber("R134a");
    return w;
}

}  // namespace

TEST_F(CompressorModelTest, NewModelTakesTheStandardDriveValues)
{
    // The values differ from the usual 3, 70 and 30, and are set before the model is constructed,
    // so the checks show that the constructor picks them up. Index 0 is the drive loss in percent,
    // 1 the highest and 2 the lowest frequency.
    SetStandardDimValue(0, 4.0);
    SetStandardDimValue(1, 75.0);
    SetStandardDimValue(2, 25.0);
    TvbkCompressorModel m;
    EXPECT_DOUBLE_EQ(m.ExternalDriveLossPercent(), 4.0);
    EXPECT_DOUBLE_EQ(m.ExternalDriveMaxFreq(), 75.0);
    EXPECT_DOUBLE_EQ(m.ExternalDriveMinFreq(), 25.0);
    EXPECT_EQ(m.ExternalDriveEffCorr(), ecDefault);
    EXPECT_FALSE(m.BuildInCapacityControlled());
    EXPECT_FALSE(m.ExternalDrive());
    EXPECT_FALSE(m.HotGasByPass());
    EXPECT_DOUBLE_EQ(m.HotGasByPassMinCap(), 0.0);
    EXPECT_FALSE(m.Booster());
    EXPECT_DOUBLE_EQ(m.OffCyclePower(), 0.0);
    EXPECT_FALSE(m.AutoComp());
    EXPECT_EQ(m.CompressorPoly().RNumber(), "R404A");
}

TEST_F(CompressorModelTest, CapacityLimitsAndSweptVolumes)
{
    TvbkCompressorModel m;
    TvbkCompressorPolynomial rec;
    // Four steps between 25 % and 100 % give 25, 50, 75 and 100. The smallest swept volume is then
    // 0.01 * 25 / 100 = 0.0025.
    rec.DefineCapacitySteps(4, 25.0, 100.0);
    rec.SetV_disp_cat(0.01);
    m.SetCompressorPoly(rec);
    EXPECT_DOUBLE_EQ(m.MinCapacity(), 25.0);
    EXPECT_DOUBLE_EQ(m.MaxCapacity(), 100.0);
    EXPECT_DOUBLE_EQ(m.V_disp_100(), 0.01);
    EXPECT_DOUBLE_EQ(m.V_disp_min(), 0.0025);
    EXPECT_FALSE(m.ContinuousOrSpeed());
    m.CompressorPoly().SetContinuousStep(true);
    // A continuous record is not enough on its own: the model must also have its built-in capacity
    // control switched on, as the next two lines show.
    EXPECT_FALSE(m.ContinuousOrSpeed());
    m.SetBuildInCapacityControlled(true);
    EXPECT_TRUE(m.ContinuousOrSpeed());

    m.SetHotGasByPass(true);
    // With the bypass on, its own minimum replaces the record's first step: 20 % instead of 25 %,
    // hence 0.01 * 0.20 = 0.002 as the smallest volume.
    m.SetHotGasByPassMinCap(20.0);
    EXPECT_DOUBLE_EQ(m.MinCapacity(), 20.0);
    EXPECT_DOUBLE_EQ(m.MaxCapacity(), 100.0);
    EXPECT_DOUBLE_EQ(m.V_disp_min(), 0.002);

    m.SetExternalDrive(true);
    m.SetExternalDriveMinFreq(30.0);
    m.SetExternalDriveMaxFreq(70.0);
    // With an external drive the minimum follows from the frequencies, 30 / 70 = 42.857 %,
    // although the bypass with its 20 % is still switched on. Full capacity now means the highest
    // frequency.
    EXPECT_NEAR(m.MinCapacity(), 42.857142857, 1e-8);
    EXPECT_DOUBLE_EQ(m.MaxCapacity(), 100.0);
    EXPECT_DOUBLE_EQ(m.V_disp_100(), 0.014);  // 70/50
    EXPECT_DOUBLE_EQ(m.V_disp_min(), 0.006);  // 30/50
    // The catalogue volume belongs to the record's mains frequency, so the same drive range gives
    // less at 60 Hz: 0.01 * 70 / 60 = 0.01167 at the top and 0.01 * 30 / 60 = 0.005 at the bottom.
    m.CompressorPoly().SetFrequency(f60);
    EXPECT_DOUBLE_EQ(m.V_disp_100(), 0.01 * 70.0 / 60.0);
    EXPECT_DOUBLE_EQ(m.V_disp_min(), 0.005);
    EXPECT_TRUE(m.ContinuousOrSpeed());
}

TEST_F(CompressorModelTest, GeneratedCompressorGivesItsDutyAtItsRating)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    EXPECT_TRUE(m.AutoComp());
    EXPECT_FALSE(m.ExternalDrive());
    // The form without arguments works from catalogue data alone, so the operating values must
    // equal their catalogue counterparts. The tolerance of 50 W is 0.5 % of the duty.
    const double qe = m.CapacityAtCondition();
    EXPECT_NEAR(qe, 10000.0, 50.0);
    EXPECT_DOUBLE_EQ(m.Qe(), m.Qe_cat());
    EXPECT_DOUBLE_EQ(m.W(), m.W_cat());
    // In this form 5 % of the power does not reach the condenser. The cycle form below keeps the
    // same balance with the heat loss as its own quantity, QComp.
    EXPECT_NEAR(m.Qc(), m.W_cat() * 0.95 + m.Qe_cat(), 1e-6);
    EXPECT_NEAR(m.COP(), m.Qe_cat() / m.W_cat(), 1e-12);

    // the cycle at the rating condition gives the catalogue capacity back
    const double cycle = m.CapacityAtCondition(m.CompressorPoly().TestCondition());
    EXPECT_NEAR(cycle, 10000.0, 50.0);
    EXPECT_NEAR(m.Qc(), m.W() + m.QeStar() - m.QComp(), 1e-9);
    EXPECT_NEAR(m.mDot(), m.mDotSuc(), 1e-15);
    EXPECT_NEAR(m.VSuc(), m.EtaVol() * m.VDisp(), 1e-15);
    EXPECT_GT(m.TDisc(), 313.15);
    // The tolerance is relative because pressures are in Pa; an absolute 1e-6 would be far tighter
    // than the property calculation needs at some 2e5 Pa.
    EXPECT_NEAR(m.PSuc(), R134a().PDewT(263.15), 1e-6 * m.PSuc());
    EXPECT_NEAR(m.PLiq(), R134a().PDewT(313.15), 1e-6 * m.PLiq());
    EXPECT_TRUE(m.Warnings().Empty());
}

TEST_F(CompressorModelTest, SpeedControlledGenerationDeliversTheDutyAtTheHighestFrequency)
{
    TvbkCompressorModel plain;
    MakeR134a(plain);
    TvbkCompressorModel speed;
    // The loss of 9 % and the scroll correction are set only to be overwritten: generation with
    // speed control must put the drive options back to 3 %, 70 Hz, 30 Hz and the default
    // correction.
    speed.SetExternalDriveLossPercent(9.0);
    speed.SetExternalDriveEffCorr(ecScroll);
    speed.AutoCompressorModel("S", ctReciprocating, true, "R134a", false, 263.15, 313.15, 0.0, 10000.0,
                              false);
    EXPECT_TRUE(speed.ExternalDrive());
    EXPECT_DOUBLE_EQ(speed.ExternalDriveLossPercent(), 3.0);
    EXPECT_DOUBLE_EQ(speed.ExternalDriveMaxFreq(), 70.0);
    EXPECT_DOUBLE_EQ(speed.ExternalDriveMinFreq(), 30.0);
    EXPECT_EQ(speed.ExternalDriveEffCorr(), ecDefault);
    // The duty is due at 70 Hz, so the record for 50 Hz needs only 50 / 70 of the volume, written
    // here as 3000 / 4200. V_disp_100 multiplies by 70 / 50 again and arrives at the volume of the
    // plain compressor.
    EXPECT_NEAR(speed.CompressorPoly().V_disp_cat(), plain.CompressorPoly().V_disp_cat() * 3000.0 / 4200.0,
                1e-15);
    EXPECT_NEAR(speed.V_disp_100(), plain.CompressorPoly().V_disp_cat(), 1e-12);
}

TEST_F(CompressorModelTest, RefusedGenerationLeavesTheModelUnchanged)
{
    TvbkCompressorModel m;
    // Speed control is requested on purpose. If the refrigerant were checked only after the
    // options had been set, ExternalDrive would be left on when the exception leaves the call.
    EXPECT_THROW(
        m.AutoCompressorModel("X", ctReciprocating, true, "R9999", false, 263.15, 313.15, 0.0, 1e4, false),
        EArgumentException);
    EXPECT_FALSE(m.AutoComp());
    EXPECT_FALSE(m.ExternalDrive());
    EXPECT_THROW(
        m.AutoCompressorModelHP("X", ctScroll, false, "R9999", false, 263.15, 313.15, 0.0, 1e4, false),
        EArgumentException);
    EXPECT_FALSE(m.AutoComp());
}

TEST_F(CompressorModelTest, CycleAfterARefusedPointIsNotAvailable)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // Without the envelope check the -60 degrees C point would not be refused and the rest of the
    // test would prove nothing.
    ASSERT_TRUE(m.CompressorPoly().CheckEnvelope());
    // The comparison is exact because -300 and 0 are assigned markers, not computed results.
    // CosPhi is left out of the list since it is -300 for a compressor that is off as well, so it
    // cannot share one expected value with the others.
    auto expectAll = [](const TvbkCompressorModel& M, double Value, const char* What) {
        for (double x : {M.VSuc(), M.mDotSuc(), M.W(), M.QComp(), M.I_cur(), M.Qe(), M.QeStar(), M.Qc(),
                         M.COP(), M.COPStar()})
            EXPECT_EQ(x, Value) << What;
    };

    // a point outside the envelope (-60 C evaporating), with the envelope checked
    m.CompEfficiency(-60.0, 40.0, 100.0, 400.0);
    // The refusal travels to the cycle through these stored values. Putting the markers into the
    // flow formula EtaVol * VDisp / v would give -300 * -300 / 0.08 = 1125000, a positive flow
    // that looks like a result, so the cycle has to recognise them first.
    ASSERT_EQ(m.VDisp(), -300.0);
    ASSERT_TRUE(m.CompressorPoly().OutsideEnvelope());
    m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, 100.0);
    expectAll(m, -300.0, "outside the envelope");
    EXPECT_EQ(m.CosPhi(), -300.0);
    // the shorter forms likewise
    m.CalcCompCycle(0.08, 100.0);
    // The two-argument form is checked on flow and volume, the four-argument form below on power,
    // heat loss and current.
    EXPECT_EQ(m.mDotSuc(), -300.0);
    EXPECT_EQ(m.VSuc(), -300.0);
    m.CalcCompCycle(0.08, 400e3, 440e3, 50.0);
    EXPECT_EQ(m.W(), -300.0);
    EXPECT_EQ(m.QComp(), -300.0);
    EXPECT_EQ(m.I_cur(), -300.0);
    // condensing above the critical temperature is refused the same way
    m.CompEfficiency(-10.0, 110.0, 100.0, 400.0);
    m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, 100.0);
    expectAll(m, -300.0, "above the critical temperature");
    // an off cycle after a refused point is still off
    m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, 0.001);
    // Being off takes precedence over being refused: at a cycle capacity of 0.001 % the results
    // are 0 although the stored swept volume is still -300.
    expectAll(m, 0.0, "refused, then off");

    // after an off compressor (Cap 0: no swept volume), zeros at any cycle capacity
    m.CompEfficiency(-10.0, 40.0, 0.0, 400.0);
    ASSERT_EQ(m.VDisp(), 0.0);
    // The capacity of 50 shows that zero swept volume alone is enough to count as off, whatever
    // the cycle is asked for.
    for (double cap : {0.0, 50.0}) {
        m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, cap);
        expectAll(m, 0.0, cap == 0.0 ? "off" : "off, cycle at 50 %");
    }

    // and a point inside the envelope is computed again
    m.CompEfficiency(-10.0, 40.0, 100.0, 400.0);
    // Neither the refusal nor the off state may stick: a fresh CompEfficiency call at a valid
    // point replaces what they left behind.
    m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, 100.0);
    EXPECT_GT(m.mDotSuc(), 0.0);
    EXPECT_GT(m.W(), 0.0);
    EXPECT_NEAR(m.Qc(), m.W() + m.QeStar() - m.QComp(), 1e-9 * m.Qc());
}

TEST_F(CompressorModelTest, CompressorOffGivesZeros)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // A running point comes first so that the zeros below must have been written by the off cycle
    // and cannot be left from construction.
    ASSERT_GT(m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);

    // the cycle at Cap 0.001
    m.CalcCompCycle(0.08, 400e3, 440e3, 405e3, 250e3, 0.001);
    EXPECT_DOUBLE_EQ(m.mDotSuc(), 0.0);
    EXPECT_DOUBLE_EQ(m.mDotInj(), 0.0);
    EXPECT_DOUBLE_EQ(m.VSuc(), 0.0);
    EXPECT_DOUBLE_EQ(m.W(), 0.0);
    EXPECT_DOUBLE_EQ(m.QComp(), 0.0);
    EXPECT_DOUBLE_EQ(m.I_cur(), 0.0);
    // With no current there is no power factor, so it takes the "not available" marker while
    // flows, powers and COP become 0.
    EXPECT_DOUBLE_EQ(m.CosPhi(), -300.0);
    EXPECT_DOUBLE_EQ(m.Qe(), 0.0);
    EXPECT_DOUBLE_EQ(m.QeStar(), 0.0);
    EXPECT_DOUBLE_EQ(m.Qc(), 0.0);
    EXPECT_DOUBLE_EQ(m.COP(), 0.0);

    // a capacity at Cap 0 evaluates nothing and keeps nothing of the last point
    ASSERT_GT(m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);
    // Capacity 0 also clears the catalogue capacity and swept volume. Otherwise a caller reading
    // Qe_cat or VDisp afterwards would see the previous operating point.
    EXPECT_DOUBLE_EQ(m.CapacityAtCondition(0.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(m.Qe(), 0.0);
    EXPECT_DOUBLE_EQ(m.Qe_cat(), 0.0);
    EXPECT_DOUBLE_EQ(m.W(), 0.0);
    EXPECT_DOUBLE_EQ(m.mDotSuc(), 0.0);
    EXPECT_DOUBLE_EQ(m.VDisp(), 0.0);
    EXPECT_DOUBLE_EQ(m.CosPhi(), -300.0);
    // also after a point outside the envelope
    EXPECT_DOUBLE_EQ(m.CapacityAtCondition(100.0, -60.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);
    // The return value is 0 both for a refused point and for a compressor that is off. Callers can
    // tell them apart only by the stored results, -300 here and 0 after the next call.
    EXPECT_DOUBLE_EQ(m.Qe(), -300.0);
    EXPECT_DOUBLE_EQ(m.CapacityAtCondition(0.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(m.Qe(), 0.0);
    EXPECT_DOUBLE_EQ(m.W(), 0.0);
}

TEST_F(CompressorModelTest, CycleOfACompressorWithoutSweptVolumeIsOff)
{
    // A record without swept volume is off at every point (efficiencies 0):
    // its cycle moves nothing and takes no power, with no NaN.
    TvbkCompressorModel m;
    // The record still states 8 A, so the zero current expected below comes from the missing swept
    // volume and not from missing current data.
    auto rec = MakePolyRecord("P0", 8.0);
    rec->SetV_disp_cat(0.0);
    m.SetCompressorPoly(*rec);
    m.CompEfficiency(-10.0, 40.0, 100.0, 400.0);
    ASSERT_DOUBLE_EQ(m.VDisp(), 0.0);
    // This is the case that could yield NaN: the power formula divides by the isentropic
    // efficiency, and zero flow over zero efficiency is 0 / 0.
    ASSERT_DOUBLE_EQ(m.EtaIs(), 0.0);
    m.CalcCompCycle(0.1, 400e3, 395e3, 440e3, 250e3, 100.0);
    // An exact comparison also catches NaN, which equals nothing, not even itself.
    for (double v : {m.mDotSuc(), m.W(), m.QComp(), m.Qe(), m.QeStar(), m.Qc(), m.COP(), m.COPStar(), m.I_cur()})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(m.CosPhi(), -300.0);
}

TEST_F(CompressorModelTest, RefusedPointsAreMarkedNotAvailable)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // above the critical temperature of R134a (about 101 degrees C)
    EXPECT_DOUBLE_EQ(m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 110.0, 110.0, 0.0, 400.0, 0.0), 0.0);
    // The call returns 0, yet every stored result in this list, temperatures and desuperheating
    // included, must carry the marker so that no value of an earlier point can be read as current.
    for (double v : {m.Qe(), m.W(), m.QeStar(), m.Qc(), m.QComp(), m.EtaIs(), m.EtaVol(), m.VDisp(),
                     m.mDotSuc(), m.COP(), m.I_cur(), m.CosPhi(), m.TDisc(), m.QDesup()})
        EXPECT_DOUBLE_EQ(v, -300.0);
    // outside the envelope (Te below -50 degrees C)
    EXPECT_DOUBLE_EQ(m.CapacityAtCondition(100.0, -55.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(m.Qe(), -300.0);
    EXPECT_DOUBLE_EQ(m.W(), -300.0);
    // The flag gives the reason for this refusal, which the -300 values alone do not.
    EXPECT_TRUE(m.CompressorPoly().OutsideEnvelope());
}

TEST_F(CompressorModelTest, PressureDropsFollowTheCapacity)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    const double drop = 1.0;
    // Drops are given in kelvin of saturation temperature. The second of the four closing flags
    // scales the suction drop by (Cap / 100)^1.8, the third the discharge drop. At 50 % the
    // suction side therefore loses 0.287 K, to about 262.86 K, while the unscaled discharge rises
    // by the full 1 K.
    m.CapacityAtCondition(50.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, drop, drop, drop, 0.0, 400.0, 0.0, false,
                          true, false, false);
    EXPECT_NEAR(std::pow(0.5, 1.8), 0.287, 5e-4);
    EXPECT_NEAR(m.PSuc(), R134a().PDewT(263.15 - std::pow(0.5, 1.8)), 1e-6 * m.PSuc());
    EXPECT_NEAR(m.PDisc(), R134a().PDewT(313.15 + 1.0), 1e-6 * m.PDisc());  // not scaled

    // The flags are swapped: suction now takes the full 1 K, 262.15 K, and discharge only 0.287 K.
    m.CapacityAtCondition(50.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, drop, drop, 0.0, 0.0, 400.0, 0.0, false,
                          false, true, false);
    EXPECT_NEAR(m.PSuc(), R134a().PDewT(262.15), 1e-6 * m.PSuc());
    EXPECT_NEAR(m.PDisc(), R134a().PDewT(313.15 + std::pow(0.5, 1.8)), 1e-6 * m.PDisc());

    // no drop: the saturation pressures themselves
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0);
    const double qeNoDrop = m.Qe();
    EXPECT_NEAR(m.PSuc(), R134a().PDewT(263.15), 1e-6 * m.PSuc());
    // a suction drop costs capacity
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 2.0, 0.0, 0.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    // A 2 K drop lowers the suction pressure, the gas gets thinner, and the same swept volume
    // moves less refrigerant.
    EXPECT_LT(m.Qe(), qeNoDrop);
}

TEST_F(CompressorModelTest, LiquidLineDropWithoutSubcoolingFlashes)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // Liquid leaves the condenser exactly at saturation, with 0 K of subcooling, so a drop of 2 K
    // in the liquid line must make part of it boil.
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 0.0, 0.0, 2.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    EXPECT_TRUE(m.Warnings().Contains(wFlashGas));
    // The largest drop without flash gas corresponds to the available subcooling, here none.
    EXPECT_NEAR(m.DpLiqMax(), 0.0, 0.01);
    EXPECT_NEAR(m.TLiq(), 313.15, 0.01);

    // enough subcooling for the drop: no flash gas
    TvbkCompressorModel s;
    MakeR134a(s);
    s.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 5.0, 0.0, 0.0, 2.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    EXPECT_FALSE(s.Warnings().Contains(wFlashGas));
    // 1 K of subcooling for a 2 K drop flashes and allows about 1 K
    s.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 1.0, 0.0, 0.0, 2.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    // The same model gave no warning in the call before, so the warning belongs to the latest
    // point. The allowed drop of 1 K again equals the subcooling.
    EXPECT_TRUE(s.Warnings().Contains(wFlashGas));
    EXPECT_NEAR(s.DpLiqMax(), 1.0, 0.02);
}

TEST_F(CompressorModelTest, SuctionLiquidHeatExchangerAndDesuperheating)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // The first closing flag turns desuperheating on. Subcooling of 2 K puts the liquid at 313.15
    // - 2 = 311.15 K, the reference for the heat exchanger case below.
    m.CapacityAtCondition(100.0, -10.0, 5.0, 0.0, 40.0, 40.0, 2.0, 0.0, 0.0, 0.0, 0.0, 400.0, 0.0, true,
                          false, false, false);
    const double qDesup = m.QDesup();
    const double tLiq0 = m.TLiq();
    EXPECT_NEAR(tLiq0, 311.15, 0.01);
    EXPECT_GT(qDesup, 0.0);
    // Desuperheating heat is a share of the total condenser heat, so it has to stay below Qc.
    EXPECT_LT(qDesup, m.Qc());
    EXPECT_DOUBLE_EQ(m.EtaTCalc(), 0.0);

    // The 0.5 before the voltage is the effectiveness of the suction line heat exchanger. The
    // desuperheating flag is off this time, which is why QDesup returns to 0.
    m.CapacityAtCondition(100.0, -10.0, 5.0, 0.0, 40.0, 40.0, 2.0, 0.0, 0.0, 0.0, 0.5, 400.0, 0.0, false,
                          false, false, false);
    EXPECT_DOUBLE_EQ(m.EtaTCalc(), 0.5);
    EXPECT_DOUBLE_EQ(m.QDesup(), 0.0);
    EXPECT_LT(m.TLiq(), tLiq0 - 5.0);  // the liquid gives its heat to the suction gas
    // the heat exchanger moves heat inside the cycle: Qc = W + QeStar - QComp still holds
    EXPECT_NEAR(m.Qc(), m.W() + m.QeStar() - m.QComp(), 1e-9);
    // Qe counts the enthalpy rise up to the evaporator outlet, QeStar up to the compressor inlet.
    // The heat taken from the liquid lies between the two points, so QeStar is larger.
    EXPECT_GT(m.QeStar(), m.Qe());
}

TEST_F(CompressorModelTest, BoosterDischargesAtItsOwnSaturationTemperature)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // The two temperatures after the zero are the compressor's own discharge saturation, 20
    // degrees C, and the condensing temperature, 40. A booster discharges at the first while the
    // liquid follows the second; without the booster setting the 20 has no effect.
    m.SetBooster(true);
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 20.0, 40.0, 0.0, 400.0, 0.0);
    EXPECT_NEAR(m.PDisc(), R134a().PDewT(293.15), 1e-6 * m.PDisc());
    EXPECT_NEAR(m.PLiq(), R134a().PDewT(313.15), 1e-6 * m.PLiq());
    m.SetBooster(false);
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 20.0, 40.0, 0.0, 400.0, 0.0);
    EXPECT_NEAR(m.PDisc(), R134a().PDewT(313.15), 1e-6 * m.PDisc());
}

TEST_F(CompressorModelTest, CycleCurrentFollowsThePower)
{
    // with catalogue current
    TvbkCompressorModel m;
    m.SetCompressorPoly(*MakePolyRecord("P1", 8.0));
    m.CompEfficiency(-10.0, 40.0, 100.0, 400.0);
    ASSERT_NEAR(m.Qe_cat(), 10000.0, 1e-6);
    ASSERT_NEAR(m.W_cat(), 4000.0, 1e-6);
    ASSERT_NEAR(m.I_cat(), 8.0, 1e-9);
    const double v1 = 0.1;
    // After the specific volume come the enthalpies at compressor inlet, evaporator outlet,
    // isentropic discharge and liquid, then the capacity. The checks follow from their
    // differences: 440 - 400 = 40 kJ/kg for the ideal work, 395 - 250 = 145 for Qe and 400 - 250 =
    // 150 for QeStar.
    m.CalcCompCycle(v1, 400e3, 395e3, 440e3, 250e3, 100.0);
    const double mdot = m.EtaVol() * m.VDisp() / v1;
    EXPECT_NEAR(m.mDotSuc(), mdot, 1e-12);
    EXPECT_NEAR(m.W(), mdot * 40e3 / m.EtaIs(), 1e-9);
    // The catalogue current is scaled with the power: a cycle taking 2000 W would draw 2000 / 4000
    // * 8 = 4 A.
    EXPECT_NEAR(m.I_cur(), m.W() / 4000.0 * 8.0, 1e-9);
    // Three-phase power factor. As current and power scale together it keeps its catalogue value
    // at each load, 4000 / (1.732 * 400 * 8) = 0.72.
    EXPECT_NEAR(m.CosPhi(), m.W() / (std::sqrt(3.0) * 400.0 * m.I_cur()), 1e-12);
    EXPECT_NEAR(m.Qe(), mdot * 145e3, 1e-9);
    EXPECT_NEAR(m.QeStar(), mdot * 150e3, 1e-9);
    EXPECT_NEAR(m.Qc(), m.W() + m.QeStar() - m.QComp(), 1e-9);
    EXPECT_NEAR(m.COP(), m.Qe() / m.W(), 1e-12);

    // a generated compressor has no current data (-300): none at the operating point either
    TvbkCompressorModel g;
    MakeR134a(g);
    g.CompEfficiency(-10.0, 40.0, 100.0, 400.0);
    // The marker must pass through untouched. Scaling it with the power like a real current would
    // turn it into some other negative number that no caller recognises.
    ASSERT_DOUBLE_EQ(g.I_cat(), -300.0);
    g.CalcCompCycle(v1, 400e3, 440e3, 100.0);
    EXPECT_GT(g.W(), 0.0);
    EXPECT_DOUBLE_EQ(g.I_cur(), -300.0);
    EXPECT_DOUBLE_EQ(g.CosPhi(), -300.0);
    g.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0);
    EXPECT_DOUBLE_EQ(g.I_cur(), -300.0);
    EXPECT_DOUBLE_EQ(g.CosPhi(), -300.0);

    // a record without current polynomials reports no current (0)
    TvbkCompressorModel n;
    n.SetCompressorPoly(*MakePolyRecord("P2", 0.0));
    n.CompEfficiency(-10.0, 40.0, 100.0, 400.0);
    ASSERT_DOUBLE_EQ(n.I_cat(), 0.0);
    n.CalcCompCycle(v1, 400e3, 440e3, 100.0);
    EXPECT_DOUBLE_EQ(n.I_cur(), 0.0);
    // Zero current would be the divisor of the power factor, so the result is "not available" here
    // too.
    EXPECT_DOUBLE_EQ(n.CosPhi(), -300.0);
}

TEST_F(CompressorModelTest, StoredInputsAreReused)
{
    TvbkCompressorModel m;
    MakeR134a(m);
    // The superheat is passed as a variable so that the test can see whether the call alters it.
    double dtsh = 7.0;
    m.CompEfficiency(-10.0, 40.0, dtsh, 2.0, 100.0, 400.0);
    EXPECT_DOUBLE_EQ(dtsh, 7.0);
    const double qFull = m.Qe_cat();
    // With only a capacity given, temperatures, superheat and voltage come from the call before.
    // Half capacity on the same inputs gives half the catalogue duty.
    m.CompEfficiency(50.0);
    EXPECT_NEAR(m.Qe_cat(), qFull / 2.0, 1e-6 * qFull);

    // the pressure form of a vapour-injection compressor marks everything not available
    double dtshSuc = 5.0;
    m.CompEfficiency(2e5, 10e5, 4e5, 280.0, 100.0, 400.0, dtshSuc);
    EXPECT_DOUBLE_EQ(dtshSuc, 5.0);
    EXPECT_DOUBLE_EQ(m.W(), -300.0);
    EXPECT_DOUBLE_EQ(m.mDotSuc(), -300.0);
    // This form reuses the inputs of the refused call, so its result stays refused as well.
    m.CompEfficiencyInj(100.0);
    EXPECT_DOUBLE_EQ(m.EtaIs(), -300.0);
}

TEST_F(CompressorModelTest, TranscriticalDischargeDropIsInBar)
{
    TvbkCompressorModel m;
    // In transcritical operation there is no condensing temperature: it is passed as 0 and the
    // high-side pressure, 90e5 Pa, takes its place.
    m.AutoCompressorModel("T", ctReciprocating, false, "R744", true, 263.15, 0.0, 90e5, 10000.0, false);
    // at the rating condition: -10 degrees C, 90 bar, gas-cooler outlet 40 degrees C
    const double qe = m.CapacityAtCondition(m.CompressorPoly().TestCondition());
    EXPECT_NEAR(qe, 10000.0, 100.0);
    EXPECT_NEAR(m.PLiq(), 90e5, 1e-3);
    EXPECT_NEAR(m.PDisc(), 90e5, 1e-3);
    EXPECT_NEAR(m.TLiq(), 313.15, 1e-9);

    // Pressures are in bar in this form: 90 is the high pressure, the 40 after it the gas cooler
    // outlet in degrees C. The discharge drop of 2.0 is added as bar, 90 + 2 = 92, where a
    // subcritical cycle would read it as kelvin.
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 0.0, 90.0, 40.0, 0.0, 2.0, 0.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    EXPECT_NEAR(m.PDisc(), 92e5, 1e-3);
    EXPECT_NEAR(m.PLiq(), 90e5, 1e-3);
    const double wWithDrop = m.W();
    m.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 0.0, 92.0, 40.0, 0.0, 0.0, 0.0, 0.0, 400.0, 0.0, false,
                          false, false, false);
    // the compressor is evaluated at the raised pressure in both cases
    EXPECT_NEAR(wWithDrop, m.W(), 1e-6 * m.W());
}

// ---- project keys ---------------------------------------------------------------------

namespace {

// Adds a database with two records and an empty project file, both new for each test.
class CompressorModelProjectTest : public CompressorModelTest {
protected:
    void SetUp() override
    {
        // This override hides the base version, so without the explicit call the standard values
        // would not be reset for these tests.
        CompressorModelTest::SetUp();
        auto a = MakePolyRecord("Alpha 1", 8.0);
        // Two steps at 50 % and 100 %, with 2200 W and 4000 W below. The step count matters later:
        // a section without its own setting loads this record as capacity controlled.
        a->DefineCapacitySteps(2, 50.0, 100.0);
        a->WElement().DefineCoeff(1, TCoeffArray{2200.0});
        a->WElement().DefineCoeff(2, TCoeffArray{4000.0});
        a->QeElement().DefineCoeff(2, TCoeffArray{10000.0});
        Db.AddCompressor(std::move(a));
        auto b = MakePolyRecord("Beta 2", 0.0);
        // The alias has to be added before the move, which hands the record to the database and
        // leaves the pointer empty.
        b->NameAliases().Add("Beta Old");
        Db.AddCompressor(std::move(b));
    }

    TvbkManufacturerList Db;
    TvbkBinaryIniFile Project{false};
};

}  // namespace

TEST_F(CompressorModelProjectTest, OptionsRoundTrip)
{
    TvbkCompressorModel m;
    m.SetCompressorPoly(*Db.FindCompPolyID("Maker", "Alpha 1, R134a, 50Hz", false));
    // False is the opposite of what a two-step record gets by default, and the other options also
    // differ from the load defaults, so each check fails if its key is not written or not read.
    m.SetBuildInCapacityControlled(false);
    m.SetExternalDrive(true);
    m.SetExternalDriveMaxFreq(65.0);
    m.SetExternalDriveMinFreq(25.0);
    m.SetExternalDriveLossPercent(4.5);
    m.SetExternalDriveEffCorr(ecScroll);
    m.SetHotGasByPass(true);
    m.SetHotGasByPassMinCap(15.0);
    m.SetBooster(true);
    m.SetOffCyclePower(120.0);
    m.Save(Project, "Comp_1");
    EXPECT_EQ(Project.ReadString("Comp_1", "NameID", ""), "Alpha 1, R134a, 50Hz");
    EXPECT_EQ(Project.ReadString("Comp_1", "Manufacturer", ""), "Maker");

    TvbkCompressorModel r;
    ASSERT_TRUE(r.Load(Project, Db, "Comp_1"));
    EXPECT_EQ(r.LoadError(), "");
    EXPECT_FALSE(r.AutoComp());
    EXPECT_EQ(r.CompressorPoly().Name(), "Alpha 1");
    EXPECT_EQ(r.CompressorPoly().CapacitySteps(), 2);
    EXPECT_FALSE(r.BuildInCapacityControlled());
    EXPECT_TRUE(r.ExternalDrive());
    EXPECT_DOUBLE_EQ(r.ExternalDriveMaxFreq(), 65.0);
    EXPECT_DOUBLE_EQ(r.ExternalDriveMinFreq(), 25.0);
    EXPECT_DOUBLE_EQ(r.ExternalDriveLossPercent(), 4.5);
    EXPECT_EQ(r.ExternalDriveEffCorr(), ecScroll);
    EXPECT_TRUE(r.HotGasByPass());
    EXPECT_DOUBLE_EQ(r.HotGasByPassMinCap(), 15.0);
    EXPECT_TRUE(r.Booster());
    EXPECT_DOUBLE_EQ(r.OffCyclePower(), 120.0);
    // the model holds a copy, not the database's record
    EXPECT_NE(&r.CompressorPoly(), Db.FindCompPolyID("Maker", "Alpha1,R134a,50Hz", false));
}

TEST_F(CompressorModelProjectTest, MissingKeysTakeTheirDefaults)
{
    Project.WriteString("S", "NameID", "Alpha 1, R134a, 50Hz");
    // The manufacturer is stored in lower case while the database holds "Maker", so the lookup
    // must ignore letter case.
    Project.WriteString("S", "Manufacturer", "maker");
    Project.WriteString("T", "NameID", "Beta 2, R134a, 50Hz");
    Project.WriteString("T", "Manufacturer", "Maker");
    Project.WriteInteger("T", "ExternalDriveEffCorr", 77);
    TvbkCompressorModel m;
    ASSERT_TRUE(m.Load(Project, Db, "S"));
    EXPECT_TRUE(m.BuildInCapacityControlled());  // two steps
    EXPECT_FALSE(m.ExternalDrive());
    EXPECT_DOUBLE_EQ(m.ExternalDriveMaxFreq(), 70.0);
    EXPECT_DOUBLE_EQ(m.ExternalDriveMinFreq(), 30.0);
    EXPECT_DOUBLE_EQ(m.ExternalDriveLossPercent(), 3.0);
    EXPECT_EQ(m.ExternalDriveEffCorr(), ecDefault);
    // A missing key loads as 50 %, whereas a newly constructed model starts at 0.
    EXPECT_DOUBLE_EQ(m.HotGasByPassMinCap(), 50.0);
    EXPECT_DOUBLE_EQ(m.OffCyclePower(), 0.0);
    // The same model is loaded again, so its capacity control must go from true back to false and
    // cannot just survive from section "S".
    ASSERT_TRUE(m.Load(Project, Db, "T"));
    EXPECT_FALSE(m.BuildInCapacityControlled());     // one step
    EXPECT_EQ(m.ExternalDriveEffCorr(), ecDefault);  // a damaged ordinal
}

TEST_F(CompressorModelProjectTest, MissingRenamedAndGeneratedCompressors)
{
    // missing: false, the error names manufacturer and ID, the record stays
    Project.WriteString("M", "NameID", "Gamma 3, R134a, 50Hz");
    Project.WriteString("M", "Manufacturer", "Maker");
    TvbkCompressorModel m;
    EXPECT_FALSE(m.Load(Project, Db, "M"));
    EXPECT_EQ(m.LoadError(), "Maker Gamma 3, R134a, 50Hz");
    EXPECT_FALSE(m.AutoComp());
    EXPECT_FALSE(m.BuildInCapacityControlled());
    EXPECT_EQ(m.CompressorPoly().RNumber(), "R404A");

    // saved under its old name, found through the alias
    Project.WriteString("R", "NameID", "Beta Old, R134a, 50Hz");
    Project.WriteString("R", "Manufacturer", "Maker");
    ASSERT_TRUE(m.Load(Project, Db, "R"));
    EXPECT_EQ(m.CompressorPoly().Name(), "Beta 2");
    // A successful load also clears the error text left by the failed one.
    EXPECT_EQ(m.LoadError(), "");

    // a generated compressor in other letter case
    TvbkCompressorModel g;
    MakeR134a(g);
    g.Save(Project, "G");
    Project.WriteString("G", "Manufacturer", "autogenerated");
    TvbkCompressorModel l;
    // The record is not in the database, so loading fails, yet the flag is set from the
    // manufacturer name regardless of letter case. A caller can thus tell a generated compressor
    // from one that is really missing.
    EXPECT_FALSE(l.Load(Project, Db, "G"));
    EXPECT_TRUE(l.AutoComp());
    EXPECT_EQ(l.LoadError(), "autogenerated Auto R134a, R134a, 50Hz");

    // once the generated record is in the database it is found
    auto copy = std::make_unique<TvbkCompressorPolynomial>();
    // The copy goes to the database, which takes ownership, while the generated model keeps its
    // own record.
    copy->Assign(g.CompressorPoly());
    Db.AddCompressor(std::move(copy));
    TvbkCompressorModel f;
    EXPECT_TRUE(f.Load(Project, Db, "G"));
    EXPECT_TRUE(f.AutoComp());
    EXPECT_TRUE(f.CompressorPoly().SimpleModel());
}

TEST_F(CompressorModelProjectTest, AssignCopiesOptionsNotResults)
{
    TvbkCompressorModel a;
    MakeR134a(a);
    a.SetHotGasByPass(true);
    a.SetHotGasByPassMinCap(33.0);
    a.SetOffCyclePower(50.0);
    a.CapacityAtCondition(100.0, -10.0, 10.0, 0.0, 40.0, 40.0, 0.0, 400.0, 0.0);
    Project.WriteString("M", "NameID", "Nothing");
    // The lookup fails but the options are still read, so the missing bypass key replaces the 33
    // set above with the default of 50.
    a.Load(Project, Db, "M");
    ASSERT_FALSE(a.LoadError().empty());

    TvbkCompressorModel b;
    b.Assign(a);
    EXPECT_TRUE(b.SameCompressor(a));
    // Compared with the source instead of a fixed value, because the load above also decides this
    // flag.
    EXPECT_TRUE(b.AutoComp() == a.AutoComp());
    EXPECT_DOUBLE_EQ(b.HotGasByPassMinCap(), 50.0);  // as loaded
    EXPECT_EQ(b.LoadError(), "");
    // The source calculated a point, but results and error text belong to that object and must not
    // arrive in the copy.
    EXPECT_DOUBLE_EQ(b.Qe(), 0.0);
    EXPECT_DOUBLE_EQ(b.W(), 0.0);
    EXPECT_TRUE(b.CompressorPoly().SimpleModel());
}
