/*
 * Computes the high-side pressure and the gas cooler outlet temperature of a transcritical
 * refrigeration system, either with a pressure that follows the outlet temperature or with a fixed
 * one. StoreControlParams must run first, with the refrigerant already set where it is used, since
 * the other calculations read the stored control data. CalcGasCoolerPressure and TgoFromGasCooler
 * split the range into a subcritical, a middle and a transcritical regime at T_sc_max and
 * T_tc_min, and ApplyHrControl can then raise the pressure for heat recovery. Control data are in
 * degrees Celsius and bar while the refrigerant calls take kelvin and pascal, so conversions sit
 * at each call. TgoFromTestCondition stands apart and works in kelvin and pascal throughout.
 */
#include "Zav.Control.OptimumCopTrans.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.CondUnit.DischargeSide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double KelvinOffset = 273.15;
constexpr double PaPerBar = 1e5;

// 0 when |a - b| <= tol, -1 when a < b, 1 otherwise.
int CompareWithin(double a, double b, double tol)
{
    if (std::fabs(a - b) <= tol)
        return 0;
    return a < b ? -1 : 1;
}

double Limit01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

}  // namespace

double TOptimumCopCalc::CriticalPressureBar() const
{
    return FRefrig->PCK() / PaPerBar;
}

void TOptimumCopCalc::StoreControlParams(const TvbkHeatRecovery* hrControl, double T_tc_min, double T_sc_max,
                                         double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans,
                                         double TC_factor_1, double TC_factor_2, double pMaxReceiver,
                                         double pMaxGasCooler, const TTransPolyParams& polyParams)
{
    TTransControlData& d = FControlData;
    d.HR = hrControl;
    d.T_tc_min = T_tc_min;
    d.T_sc_max = T_sc_max;
    d.T_sc_min = T_sc_min;
    d.DT_cond_sc = DT_cond_sc;
    d.DT_sc = DT_sc;
    d.DTgco_trans = DTgco_trans;
    d.TC_factor_1 = TC_factor_1;
    d.TC_factor_2 = TC_factor_2;
    d.pMaxReceiver = pMaxReceiver;
    d.pMaxGasCooler = pMaxGasCooler;
    d.A = polyParams;
    // Factors that are both within 0.01 of zero count as not given, and OptimumPressure then uses
    // the polynomial.
    d.useTCFactors = std::fabs(TC_factor_1) > 0.01 || std::fabs(TC_factor_2) > 0.01;
    // PgcCst1 is the pressure at the top of the subcritical regime, and PgcCst2 the slope in bar
    // per K that leads from there to the critical pressure at T_tc_min. With 65 bar at 23 degrees
    // and 74 bar at 29 degrees the slope is 1.5, so 27 degrees gives 71 bar.
    d.PgcCst1 = FRefrig->PDewT(T_sc_max + DT_sc + KelvinOffset) / PaPerBar;
    const double pc = CriticalPressureBar();
    // Equal limits would divide by zero. The value stored instead has no effect on the pressure,
    // because the middle regime is then empty.
    if (SameValue(T_tc_min, T_sc_max))
        d.PgcCst2 = pc - d.PgcCst1;
    else
        d.PgcCst2 = (pc - d.PgcCst1) / (T_tc_min - T_sc_max);
    d.TAmbApproach = DT_cond_sc - DT_sc;
}

double TOptimumCopCalc::OptimumPressure(double T_gc_out, double /*Unused*/)
{
    const TTransControlData& d = FControlData;
    const double t = T_gc_out;
    if (d.useTCFactors) {
        // At T_tc_min this gives exactly the critical pressure, so it joins the end of the middle
        // regime without a step. With factors 2.5 and 0.01, 10 K above T_tc_min adds 25 - 1 = 24
        // bar.
        const double dt = t - d.T_tc_min;
        return CriticalPressureBar() - d.TC_factor_2 * dt * dt + d.TC_factor_1 * dt;
    }
    // Only elements 0, 1, 3 and 6 are read, as the constant and the first, second and third power
    // of t.
    return d.A[0] + d.A[1] * t + d.A[3] * t * t + d.A[6] * t * t * t;
}

double TOptimumCopCalc::CalcGasCoolerPressure(double T_gc_out)
{
    const TTransControlData& d = FControlData;
    const double t = T_gc_out;
    double result;
    if (CompareWithin(t, d.T_sc_max, 0.01) <= 0)
        result = FRefrig->PDewT(t + d.DT_sc + KelvinOffset) / PaPerBar;
    else if (CompareWithin(t, d.T_tc_min, 0.01) < 0)
        result = d.PgcCst1 + (t - d.T_sc_max) * d.PgcCst2;
    else
        result = OptimumPressure(t, 0.0);
    // A limit of 1 bar or less means that no limit is set.
    if (result > d.pMaxGasCooler && d.pMaxGasCooler > 1.0)
        result = d.pMaxGasCooler;
    return result;
}

// Takes bar and gives degrees Celsius. Below the reference pressure the result is the dew point,
// at or above the critical pressure the pseudocritical temperature, and in between a blend that
// avoids a jump.
double TOptimumCopCalc::CalcTdewPseudo(double Pgc)
{
    const double p = Pgc * PaPerBar;
    const double pc = FRefrig->PCK();
    // There is no dew point from the critical pressure upwards; -299 lies below absolute zero and
    // is told apart by the -270 test further down.
    const double tdew = p < pc ? FRefrig->TDewP(p, -1.0) - KelvinOffset : -299.0;
    const double tpc = FRefrig->GetGasCoolerPseudoTc(p) - KelvinOffset;
    const double pref = OptimumPressure(FControlData.T_sc_max, -1.0) * PaPerBar;
    if (pref > p)
        return tdew;
    if (tdew > -270.0) {
        // Here pref <= p < pc holds, so the divisor is positive. With pref 64, pc 74 and p 69 bar
        // both temperatures weigh one half.
        const double f = Limit01((p - pref) / (pc - pref));
        return tdew * (1.0 - f) + tpc * f;
    }
    return tpc;
}

// The incoming Tgo only selects the regime; the new value is built from the ambient temperature
// and the load shares, which are first limited to 0..1.
double TOptimumCopCalc::TgoFromGasCooler(double Tgo, double TAmb, double CondLoad_tc, double CondLoad_sc)
{
    const TTransControlData& d = FControlData;
    const double s = Limit01(CondLoad_sc);
    const double t = Limit01(CondLoad_tc);
    double r;
    if (CompareWithin(Tgo, d.T_sc_max, 0.01) < 0) {
        r = TAmb + (d.DT_cond_sc - d.DT_sc) * s * s;
    } else {
        if (CompareWithin(Tgo, d.T_tc_min, 0.01) > 0) {
            r = TAmb + d.DTgco_trans * t;
        } else {
            // Linear in TAmb between the ends of the two regimes.
            const double x0 = d.T_tc_min - d.DTgco_trans;
            // x0 and x1 are the ambient temperatures at which the two outer regimes reach T_tc_min
            // and T_sc_max at full load; y0 and y1 are their outlet temperatures there at the
            // actual load. With limits 30 and 23, DTgco_trans 3 and an approach of 7, full load
            // runs from 23 at 16 degrees ambient to 30 at 27, so 21.5 gives 26.5.
            const double y0 = x0 + d.DTgco_trans * t;
            const double x1 = d.T_sc_max - d.DT_cond_sc + d.DT_sc;
            const double y1 = x1 + (d.DT_cond_sc - d.DT_sc) * s * s;
            r = y1 + (y0 - y1) / (x0 - x1) * (TAmb - x1);
        }
        // At low load the formulas can fall below T_sc_max, which would contradict the regime
        // chosen by Tgo.
        r = std::max(r, d.T_sc_max);
    }
    return std::max(r, d.T_sc_min - d.DT_sc);
}

void TOptimumCopCalc::ApplyHrControl(double TDry, double TAmb, bool HrActive, double& ATendHR, double& APgc,
                                     double& ATgo)
{
    const TTransControlData& d = FControlData;
    // Absolute zero in degrees Celsius tells the caller that no heat recovery takes place; the
    // early returns leave it so, with pressure and outlet temperature unchanged.
    ATendHR = -KelvinOffset;
    if (!HrActive || d.HR == nullptr || !d.HR->HeatRecovery)
        return;
    const TvbkHeatRecovery& hr = *d.HR;
    const double tAmbStart = hr.HR_TAmbStart.GetSIValue() - KelvinOffset;
    const double tAmbMax = hr.HR_TAmbMax.GetSIValue() - KelvinOffset;
    const double pStart = hr.HR_PStart.GetSIValue() / PaPerBar;
    const double pMax = hr.HR_PMax.GetSIValue() / PaPerBar;
    if (hr.HeatRecoveryType != hrAmbient) {
        // Heat recovery can raise the pressure but not lower it, here and in the ambient branches
        // below.
        APgc = std::max(APgc, hr.HR_PHighConst.GetSIValue() / PaPerBar);
    } else {
        if (CompareWithin(TDry, tAmbStart, 0.01) > 0)
            return;
        if (CompareWithin(TDry, tAmbMax, 0.01) <= 0) {
            APgc = std::max(APgc, pMax);
        } else {
            const double g = tAmbStart - tAmbMax;
            if (std::fabs(g) <= 1e-12) {
                APgc = std::max(APgc, pMax);
            } else {
                // The pressure runs linearly from pMax at tAmbMax to pStart at tAmbStart. With 85
                // bar at 0 degrees and 75 bar at 10 degrees k is -1, so 4 degrees ambient asks for
                // 81 bar. TDry selects the branch, but TAmb sets the position on the line.
                const double k = (pStart - pMax) / g;
                APgc = std::max(APgc, pMax + k * (TAmb - tAmbMax));
            }
        }
    }
    ATgo = std::max(d.T_sc_min - d.DT_sc, std::min(ATgo, TAmb + d.TAmbApproach));
    // Needs the outlet temperature limited just before: the refrigerant cannot leave heat recovery
    // colder than it leaves the gas cooler after it.
    ATendHR = std::max(ATgo, hr.HR_TRefrigOut.GetSIValue() - KelvinOffset);
}

void TFixedHighPressureControlNonSI::StoreControlParams(const TvbkHeatRecovery* hrControl, double T_tc_min,
                                                        double T_sc_max, double T_sc_min, double DT_cond_sc,
                                                        double DT_sc, double DTgco_trans, double PgcFixed)
{
    TTransControlData& d = FControlData;
    d.HR = hrControl;
    d.T_tc_min = T_tc_min;
    d.T_sc_max = T_sc_max;
    d.T_sc_min = T_sc_min;
    d.DT_cond_sc = DT_cond_sc;
    d.DT_sc = DT_sc;
    d.DTgco_trans = DTgco_trans;
    d.PgcFixed = PgcFixed;
    d.useTCFactors = false;
    d.TC_factor_1 = 0.0;
    d.TC_factor_2 = 0.0;
    d.TAmbApproach = DT_cond_sc - DT_sc;
}

double TFixedHighPressureControlNonSI::CalcGasCoolerPressure(double /*T_gc_out*/)
{
    return FControlData.PgcFixed;
}

double TFixedHighPressureControlNonSI::TgoFromGasCooler(double /*Tgo*/, double TAmb, double CondLoad,
                                                        double CondLoad_sc)
{
    const TTransControlData& d = FControlData;
    const double s = Limit01(CondLoad_sc);
    const double t = Limit01(CondLoad);
    double r;
    // The fixed pressure alone decides the regime, so Tgo is not needed. Below the critical
    // pressure the load acts linearly: ambient 20, DT_cond_sc 10, DT_sc 3 and half load give 20 +
    // 5 - 3 = 22 degrees.
    if (CompareWithin(d.PgcFixed * PaPerBar, FRefrig->PCK(), 0.01) == 1)
        r = TAmb + d.DTgco_trans * t;
    else
        r = TAmb + d.DT_cond_sc * s - d.DT_sc;
    return std::max(r, d.T_sc_min);
}

namespace {

// Below the critical pressure the gas cooler condenses: no liquid leaves it
// warmer than the bubble point, whatever the rating condition says. Without
// a fluid the temperature stays as it is.
double NotAboveBubblePoint(TRefrigerantWrapper* ARefrig, double T, double Pgc)
{
    if (ARefrig == nullptr)
        return T;
    const double pc = ARefrig->PCK();
    // Written as negated comparisons so that a NaN pressure also ends here and leaves T unchanged.
    if (!(pc > 0.0) || !(Pgc < pc))
        return T;
    const double tBub = ARefrig->TBubP(Pgc, -1.0);
    if (!(tBub > 0.0) || !std::isfinite(tBub))
        return T;
    return std::min(T, tBub);
}

}  // namespace

double TgoFromTestCondition(TRefrigerantWrapper* ARefrig, const TTestCondition& C, double Pgc)
{
    if (C.Transcritical)
        return NotAboveBubblePoint(ARefrig, C.DTsc + KelvinOffset, Pgc);
    // The saturation fit of carbon dioxide p(t) = 35.2757338 + 0.95394372 t
    // + 0.00787310225 t^2 (bar, degrees Celsius), solved for t.
    const double p = Pgc / PaPerBar;
    // Discriminant of the fit, with 0.031492409 as four times its quadratic coefficient; the
    // divisor below is twice that coefficient. At 60 bar the root is about 21.9 degrees, from
    // which the subcooling DTsc is taken.
    const double disc = 0.95394372 * 0.95394372 - (35.2757338 - p) * 0.031492409;
    const double tSub = disc < 0.0 ? 27.0 : (std::sqrt(disc) - 0.95394372) / 0.0157462045 - C.DTsc;
    // From 73.77 bar, the critical pressure of carbon dioxide, the outlet warms by 1 K per 2.6
    // bar: 99.77 bar gives 39 degrees.
    const double tTrans = 29.0 + (p - 73.77) / 2.6;
    // The fit gives 65.4005 bar at 26 degrees, and 1 bar is added per K of subcooling. tMid then
    // bridges 26 degrees at p1 and 29 degrees at 73.77 bar; with DTsc = 2, 70 bar gives about 27.2
    // degrees.
    const double p1 = 65.400487641 + C.DTsc;
    const double tMid = 26.0 + 3.0 * (p - p1) / (73.77 - p1);
    double t;
    if (CompareWithin(tSub, 26.0, 0.01) <= 0)
        t = tSub;
    else if (CompareWithin(tTrans, 29.0, 0.01) >= 0)
        t = tTrans;
    else
        t = tMid;
    // The fit lies up to about 0.6 K above the true saturation between 61
    // and 74 bar.
    return NotAboveBubblePoint(ARefrig, t + KelvinOffset, Pgc);
}
