/*
 * Turns a system's stored hourly results into curves ready for a chart. Catalogue lists the curve
 * definitions of a stage, and MakeCurves creates one empty curve for each at the same index.
 * SystemCurves then walks the hours in blocks, StageHour gathers what the curves need of an hour,
 * and AddPoints evaluates one definition over the block and converts the values to display units.
 * The definitions stay unchanged during the fill, and the curves can be divided among parallel
 * jobs because each is written by one job alone.
 */
#include "UvbkSystemCurves.h"

#include "CvbkParallelRuns.h"
#include "CvbkYearCalculator.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.HourlyResults.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The quantity of a curve: its conversion and its tag.
enum TQuantity {
    qMassFlow,
    qPressure,
    qDimensionless,
    qPower,
    qHeatingCapacity,
    qCoolingCapacity,
    qTemperature,
    qTemperatureDiff,
    qVolumeFlow,
    qPerformanceRatio,  // through the performance conversion, no unit (COP display)
    qPerformance,       // through the performance conversion, tag -2 (EER display)
};

// Tells in which hours a curve has a real value; AddPoints evaluates it and marks the point as a
// gap otherwise.
enum TCondition { cRunning, cLoad, cAlways, cTdSat, cHeatRecovery, cWater };

// One stage of one stored hour.
struct THour {
    TDateTime T = 0.0;
    // These pointers refer to records inside the results store and own nothing, so an hour may be
    // used only while the store lives.
    const TvbkHourlyResults* Hours = nullptr;
    // W serves the curves with a single point per hour; Mn and Mx are the two levels of a curve
    // drawn as stairs.
    const TvbkHourPoint* W = nullptr;
    const TvbkHourPoint* Mn = nullptr;
    const TvbkHourPoint* Mx = nullptr;
    // When set, stairs are not drawn for this hour and the single point from W is used.
    bool Continuous = false;
    // Weight is the share of the hour that belongs to the Mx level; PropWeight is only compared
    // with it to choose the shape of the stairs.
    double Weight = 0.0, PropWeight = 0.0;
    double WAdditional = 0.0, WBackup = 0.0;
    double QeReqTot = 0.0, QeReqMech = 0.0, QcReqTot = 0.0, QcReqBackup = 0.0, QcDelBackup = 0.0;
    double BackupCap = 0.0, QeDelMTOnly = 0.0;
    TvbkPackState State = psOn;
    // Of the stage's state and powers, the same for every curve.
    bool Running = false, Load = false, NoPower = false;
    // Serves both the WTot curve and the NoPower flag, so the following performance curves have
    // their gaps exactly where this total is 0.
    double WTot() const
    {
        return W->WComp + W->WComp_it + W->WCondTot + W->WEvapTot + WAdditional + WBackup;
    }
};

using TValue = std::function<double(const THour& H, const TvbkHourPoint& R)>;

// The performance block's curves after its first one, and the parallel
// compressors' performance, get gaps of their own.
enum TSpecial { sNone, sPerfFollowing, sCOPit };

struct TDef {
    QString Name;
    TQuantity Quantity;
    TvbkChartVertAxis Axis;
    // A step definition is evaluated with Mn and Mx when stairs are drawn, otherwise with W.
    bool Step;
    TCondition Condition;
    // Receives the hour and the record to read. A definition with one point per hour reads the
    // hour and may ignore the record.
    TValue Value;
    TSpecial Special = sNone;
};


// Adds the Qe_del_only curve to the MT stage.
constexpr TvbkSystemTypes TwoStageTypes{stTwoStageTrans,
                                        stTwoStageCascade,
                                        stTwoStageCascadeTrans,
                                        stTwoStageCascadeCO2,
                                        stTwoStageOpenIntercooler,
                                        stTwoStageClosedIntercooler,
                                        stTwoStageLiquidInjection,
                                        stTwoStageTransParallel,
                                        stTwoStageCascadeHP,
                                        stTwoStageTransEjector,
                                        stTwoStageTransEjectorParallel,
                                        stTwoStageTransOpenIntercooler,
                                        stTwoStageTransOpenIntercoolerParallel,
                                        stTwoStageTransInjectEcon,
                                        stTwoStageTransInjectFlash};
constexpr TvbkSystemTypes EjectorTypes{stOneStageTransEjector, stTwoStageTransEjector, stTwoStageTransEjectorParallel,
                                       stOneStageTransEjectorParallel};
// A subset of EjectorTypes that also gets the PEvap curve.
constexpr TvbkSystemTypes EvaporatorPressureTypes{stOneStageTransEjector, stTwoStageTransEjector};

// The stage a catalogue is made for.
struct TStage {
    // The curves that exist once per system hang on this flag, so the LT stage, with it false,
    // leaves them out.
    bool MT = true;
    bool Boiler = false, Heating = false, Trans = false, TwoStage = false;
    bool Parallel = false, Ejector = false, EvaporatorPressure = false;
    bool AdvancedCondenser = false, CondenserWater = false, EvaporatorFluid = false;
    bool ShowCOP = true;
    // The numbers of CompCap and CompCap_it curves to make.
    int N = 0, NIt = 0;
};

// The order of the push_back calls is the order of the resulting curves. Each flag of the stage
// adds or swaps definitions, and since MakeCurves runs over the same list, definition and curve
// share their index.
std::vector<TDef> Catalogue(const TStage& S)
{
    std::vector<TDef> d;
    const bool comp = !S.Boiler;
    // The lambda keeps the member pointer and reads it from whichever record it is given, so one
    // definition serves W, Mn and Mx.
    const auto step = [&d](const char* Name, TQuantity Q, double TvbkHourPoint::*Field,
                           TvbkChartVertAxis Axis = cvaLeft, TCondition C = cRunning) {
        d.push_back({Name, Q, Axis, true, C, [Field](const THour&, const TvbkHourPoint& R) { return R.*Field; }});
    };
    const auto point = [&d](const char* Name, TQuantity Q, TValue V, TCondition C = cRunning,
                            TvbkChartVertAxis Axis = cvaLeft, TSpecial Special = sNone) {
        d.push_back({Name, Q, Axis, false, C, std::move(V), Special});
    };
    // Reads the field from the hour's W and ignores the record passed in, which fits curves with
    // one point per hour.
    const auto w = [](double TvbkHourPoint::*Field) {
        return [Field](const THour& H, const TvbkHourPoint&) { return H.W->*Field; };
    };
    const auto h = [](double THour::*Field) { return [Field](const THour& H, const TvbkHourPoint&) { return H.*Field; }; };

    if (comp) {
        step("mDot", qMassFlow, &TvbkHourPoint::mDotComp);
        step("PSuc", qPressure, &TvbkHourPoint::pSuc);
        step("PDisc", qPressure, &TvbkHourPoint::pDisc);
        step("Pratio", qDimensionless, &TvbkHourPoint::pRatio);
    }
    if (S.MT && S.EvaporatorPressure)
        step("PEvap", qPressure, &TvbkHourPoint::PEvap);
    if (comp) {
        step("WComp", qPower, &TvbkHourPoint::WComp);
        step("QComp", qHeatingCapacity, &TvbkHourPoint::QComp);
    }
    step("WCond", qPower, &TvbkHourPoint::WCondTot);
    point("WEvap", qPower, w(&TvbkHourPoint::WEvapTot));
    point("WAdd", qPower, h(&THour::WAdditional), cLoad);
    point("WAux", qPower, h(&THour::WBackup), cLoad);
    point("WTot", qPower, [](const THour& H, const TvbkHourPoint&) { return H.WTot(); }, cLoad);
    if (S.Heating) {
        point("Qc_req_tot", qHeatingCapacity, h(&THour::QcReqTot), cLoad);
        point("Qc_req_aux", qHeatingCapacity, h(&THour::QcReqBackup), cLoad);
        point("Qc_del_tot", qHeatingCapacity,
              [](const THour& H, const TvbkHourPoint&) { return H.W->Qc + H.QcDelBackup; }, cLoad);
        point("Qc_del_mech", qHeatingCapacity, w(&TvbkHourPoint::Qc));
        point("Qc_del_aux", qHeatingCapacity, h(&THour::QcDelBackup), cLoad);
        point("Qe", qCoolingCapacity, w(&TvbkHourPoint::Qe));
    } else {
        point("Qe_req_tot", qCoolingCapacity, h(&THour::QeReqTot), cLoad);
        point("Qe_req_mech", qCoolingCapacity, h(&THour::QeReqMech));
        // The part of the request not meant for the mechanical cooling counts as delivered: with
        // 100 requested, 80 of it mechanical, and 80 delivered by the system, the curve shows 100.
        point("Qe_del_tot", qCoolingCapacity,
              [](const THour& H, const TvbkHourPoint&) { return H.W->Qe + (H.QeReqTot - H.QeReqMech); }, cLoad);
        point("Qe_del_mech", qCoolingCapacity, w(&TvbkHourPoint::Qe));
        point("Qe_del_fg", qCoolingCapacity,
              [](const THour& H, const TvbkHourPoint&) { return H.QeReqTot - H.QeReqMech; }, cLoad);
        // Values of -1 or below are drawn as 0 instead of as a negative capacity.
        if (S.MT && S.TwoStage)
            point("Qe_del_only", qCoolingCapacity,
                  [](const THour& H, const TvbkHourPoint&) { return H.QeDelMTOnly <= -1.0 ? 0.0 : H.QeDelMTOnly; });
        point("Qc", qHeatingCapacity, w(&TvbkHourPoint::Qc));
        point("Q_HR", qHeatingCapacity, w(&TvbkHourPoint::QHeatRecovery));
    }
    if (comp) {
        step("TDisc", qTemperature, &TvbkHourPoint::TDisc);
        step("Te", qTemperature, &TvbkHourPoint::TeCalc);
        step("TSuc", qTemperature, &TvbkHourPoint::TsucCalc);
        // SystemCurves sets Trans for the MT stage only. That stage then shows Pgc and Tgo in
        // place of Tc, while an LT stage keeps Tc.
        if (S.Trans) {
            if (S.MT) {
                step("Pgc", qPressure, &TvbkHourPoint::PgcCalc);
                step("Tgo", qTemperature, &TvbkHourPoint::TgoCalc);
            }
        } else {
            step("Tc", qTemperature, &TvbkHourPoint::TcCalc);
        }
        step("TdSat", qTemperature, &TvbkHourPoint::TdSatCalc, cvaLeft, S.Trans ? cTdSat : cRunning);
        // Marked as stairs but read from W, so both levels of an hour are equal.
        if (S.AdvancedCondenser)
            d.push_back({"DT_pp", qTemperatureDiff, cvaLeft, true, cRunning,
                         [](const THour& H, const TvbkHourPoint&) { return H.W->dTinnerPP; }});
        step("TLiquid", qTemperature, &TvbkHourPoint::TLiquid);
        step("PLiquid", qPressure, &TvbkHourPoint::pLiq);
        step("TEndHR", qTemperature, &TvbkHourPoint::TEndHrK, cvaLeft, cHeatRecovery);
    }
    // The same field under two names: in a heating system the ambient side is the evaporator,
    // otherwise the condenser.
    step(S.Heating ? "TEvapAmb" : "TCondAmb", qTemperature, &TvbkHourPoint::TAmbCalc);
    if (S.CondenserWater) {
        point("TCondSupply", qTemperature, w(&TvbkHourPoint::TCondSupply));
        point("TCondReturn", qTemperature, w(&TvbkHourPoint::TCondReturn));
    }
    if (S.EvaporatorFluid) {
        point("TEvapSupply", qTemperature, w(&TvbkHourPoint::TEvapSupply));
        step("TEvapReturn", qTemperature, &TvbkHourPoint::TEvapReturn);
    }
    if (comp) {
        // Always real: 0 is drawn as a value, not as a gap.
        point("mWater", qMassFlow, w(&TvbkHourPoint::mWater), cAlways);
        point("VAir", qVolumeFlow, w(&TvbkHourPoint::VAir), cAlways);
        point("EtaSat", qDimensionless, w(&TvbkHourPoint::EtaSat), cWater, cvaRight);
        point("EtaIs", qDimensionless, w(&TvbkHourPoint::EtaIs), cRunning, cvaRight);
        point("EtaVol", qDimensionless, w(&TvbkHourPoint::EtaVol), cRunning, cvaRight);
    }
    if (S.MT && S.Ejector) {
        step("Eta2008_VEJ", qDimensionless, &TvbkHourPoint::EtaE, cvaRight);
        step("Eta2021_VEJ", qDimensionless, &TvbkHourPoint::EtaE2021, cvaRight);
        step("Entrain_VEJ", qDimensionless, &TvbkHourPoint::r, cvaRight);
        step("PLift_VEJ", qPressure, &TvbkHourPoint::PLift);
    }
    if (S.Heating) {
        // The first performance curve follows its condition alone; the ones after it also get a
        // gap in hours without any power.
        point("COP", qDimensionless, w(&TvbkHourPoint::COP), cRunning, cvaRight);
        point("COSP", qDimensionless, w(&TvbkHourPoint::COSP), cRunning, cvaRight, sPerfFollowing);
        point("COPCarnot", qDimensionless, w(&TvbkHourPoint::COPCarnot), cLoad, cvaRight, sPerfFollowing);
        point("eta_hp", qDimensionless, w(&TvbkHourPoint::EtaHP), cLoad, cvaRight, sPerfFollowing);
    } else {
        // Both quantities pass through the same conversion and differ only in the tag they give
        // the curve.
        const TQuantity q = S.ShowCOP ? qPerformanceRatio : qPerformance;
        point(S.ShowCOP ? "COP" : "EER", q, w(&TvbkHourPoint::EER), cRunning, cvaRight);
        point(S.ShowCOP ? "COSP" : "EERS", q, w(&TvbkHourPoint::EERS), cLoad, cvaRight, sPerfFollowing);
    }
    if (comp) {
        point("PackCap", qDimensionless, w(&TvbkHourPoint::PackCompCap));
        point("CondCap", qDimensionless,
              [](const THour& H, const TvbkHourPoint&) { return H.W->CondCap * 100.0; });
        point("EvapCap", qDimensionless,
              [](const THour& H, const TvbkHourPoint&) { return H.W->EvapCap * 100.0; });
        // The index is captured by value, because the definition is evaluated long after this loop
        // has ended.
        for (int i = 0; i < S.N; ++i) {
            const auto k = static_cast<std::size_t>(i);
            d.push_back({"CompCap_" + QString::number(i + 1), qDimensionless, cvaLeft, true, cRunning,
                         [k](const THour& H, const TvbkHourPoint& R) { return H.Hours->CompCap(R, k); }});
        }
        d.push_back({"CompSpeed_1", qDimensionless, cvaLeft, true, cRunning, [](const THour&, const TvbkHourPoint& R) { return R.CompSpeed1; }});
    }
    if (S.MT && S.Heating)
        point("AuxBoilerCap", qDimensionless,
              [](const THour& H, const TvbkHourPoint&) { return H.BackupCap * 100.0; }, cLoad);
    if (S.MT && comp && S.Trans)
        point("x_int", qDimensionless, w(&TvbkHourPoint::x_int), cRunning, cvaRight);
    if (S.MT && S.Parallel) {
        step("mDot_it", qMassFlow, &TvbkHourPoint::mDotComp_it);
        step("WComp_it", qPower, &TvbkHourPoint::WComp_it);
        step("QComp_it", qHeatingCapacity, &TvbkHourPoint::QComp_it);
        point("EtaIs_it", qDimensionless, w(&TvbkHourPoint::EtaIs_it), cRunning, cvaRight);
        point("EtaVol_it", qDimensionless, w(&TvbkHourPoint::EtaVol_it), cRunning, cvaRight);
        // Hours in which WComp_it is 0 become gaps here, whatever the load.
        point(S.ShowCOP ? "COP_it" : "EER_it", S.ShowCOP ? qPerformanceRatio : qPerformance,
              w(&TvbkHourPoint::COP_it), cLoad, cvaRight, sCOPit);
        point("PackCap_it", qDimensionless, w(&TvbkHourPoint::PackCompCap_it));
        for (int i = 0; i < S.NIt; ++i) {
            const auto k = static_cast<std::size_t>(i);
            d.push_back({"CompCap_it_" + QString::number(i + 1), qDimensionless, cvaLeft, true, cRunning,
                         [k](const THour& H, const TvbkHourPoint& R) { return H.Hours->CompCap_it(R, k); }});
        }
    }
    return d;
}

// Gives the current display unit of the quantity as a number, so the tag follows the user's unit
// settings at the moment the curves are made.
int TagOf(TQuantity Q)
{
    const auto unit = [](TUnitQuantity U) { return static_cast<int>(CurrentUnit(U)); };
    switch (Q) {
    case qMassFlow: return unit(TUnitQuantity::MassFlow);
    case qPressure: return unit(TUnitQuantity::Pressure);
    case qPower: return unit(TUnitQuantity::Power);
    case qHeatingCapacity: return unit(TUnitQuantity::HeatingCapacity);
    case qCoolingCapacity: return unit(TUnitQuantity::CoolingCapacity);
    case qTemperature: return unit(TUnitQuantity::Temperature);
    case qTemperatureDiff: return unit(TUnitQuantity::TemperatureDiff);
    case qVolumeFlow: return unit(TUnitQuantity::VolumeFlow);
    case qPerformance: return vbkTagPerformance;
    case qDimensionless:
    case qPerformanceRatio: return vbkTagDimensionless;
    }
    // Reached only with a value outside the enumeration.
    return vbkTagDimensionless;
}

// The display units of the quantities, looked up once a call of
// SystemCurves: each value goes as its quantity's ...FromSI would take it.
class TDisplay {
public:
    // Only reads the converters, so one object serves all the jobs.
    double operator()(TQuantity Q, double V) const
    {
        switch (Q) {
        case qMassFlow: return FMassFlow.Convert(V);
        case qPressure: return FPressure.Convert(V);
        case qPower: return FPower.Convert(V);
        case qHeatingCapacity: return FHeatingCapacity.Convert(V);
        case qCoolingCapacity: return FCoolingCapacity.Convert(V);
        case qTemperature: return FTemperature.Convert(V);
        case qTemperatureDiff: return FTemperatureDiff.Convert(V);
        case qVolumeFlow: return FVolumeFlow.Convert(V);
        case qPerformance:
        case qPerformanceRatio: return COPFromSI(V);
        case qDimensionless: return V;
        }
        return V;
    }

private:
    TvbkFromSIConverter FMassFlow{TUnitQuantity::MassFlow};
    TvbkFromSIConverter FPressure{TUnitQuantity::Pressure};
    TvbkFromSIConverter FPower{TUnitQuantity::Power};
    TvbkFromSIConverter FHeatingCapacity{TUnitQuantity::HeatingCapacity};
    TvbkFromSIConverter FCoolingCapacity{TUnitQuantity::CoolingCapacity};
    TvbkFromSIConverter FTemperature{TUnitQuantity::Temperature};
    TvbkFromSIConverter FTemperatureDiff{TUnitQuantity::TemperatureDiff};
    TvbkFromSIConverter FVolumeFlow{TUnitQuantity::VolumeFlow};
};

bool SameValue(double A, double B)
{
    // The tolerance is relative to the smaller magnitude but never below 1e-12. Weights between 0
    // and 1 are therefore compared with 1e-12: 0.5 and 0.5 + 1e-13 count as equal.
    return std::abs(A - B) <= std::max(std::min(std::abs(A), std::abs(B)) * 1e-12, 1e-12);
}

void Add(TvbkSysCurve& C, double X, double Y, bool Null)
{
    C.Points.Add(X, Y, Null);
}

// One curve's points of the stage's hours, in their order.
void AddPoints(const TDef& D, TvbkSysCurve& Curve, const std::vector<THour>& Hours, bool Trans, bool PlotStairs,
               const TDisplay& Display)
{
    for (const THour& H : Hours) {
        const double t = H.T;
        // Times are counted in days, so 1/48 is half an hour: the point of the hour from 10:00
        // sits at 10:30.
        const double middle = t + 1.0 / 48.0;
        bool real = false;
        switch (D.Condition) {
        case cRunning: real = H.Running; break;
        case cLoad: real = H.Load; break;
        case cAlways: real = true; break;
        // A transcritical stage also needs a saturation value above 1; smaller ones become gaps.
        case cTdSat: real = H.Running && (!Trans || H.W->TdSatCalc > 1.0); break;
        case cHeatRecovery: real = H.W->QHeatRecovery != 0.0; break;
        case cWater: real = H.W->mWater != 0.0; break;
        }
        // Checked before the value is evaluated, so neither the condition nor the stairs matter
        // for these hours.
        if ((D.Special == sPerfFollowing && H.NoPower) || (D.Special == sCOPit && H.W->WComp_it == 0.0)) {
            Add(Curve, middle, 0.0, true);
            continue;
        }
        // One point in the middle of the hour, from W. If the condition does not hold, the value
        // is still stored but flagged as a gap.
        if (!D.Step || !PlotStairs || H.Continuous) {
            const double v = D.Value(H, *H.W);
            // A compressor the hour's record has no entry for: a gap.
            if (std::isnan(v))
                Add(Curve, middle, 0.0, true);
            else
                Add(Curve, middle, Display(D.Quantity, v), !real);
            continue;
        }
        const double mx = D.Value(H, *H.Mx);
        const double mn = D.Value(H, *H.Mn);
        // A single gap point at the start of the hour breaks the stairs. It carries the Mx value
        // when there is one, otherwise 0.
        if (!real || std::isnan(mx) || std::isnan(mn)) {
            Add(Curve, t, std::isnan(mx) ? 0.0 : Display(D.Quantity, mx), true);
            continue;
        }
        // The moment of the change of level: with Weight 0.25 and an hour from 10:00 this is
        // 10:45.
        const double s = t + (1.0 - H.Weight) / 24.0;
        // Four points make the step: the Mn level from the start to s, a vertical line at s, then
        // the Mx level to the end of the hour. With Weight 1, s is the start and the Mn part has
        // no width.
        if (SameValue(H.Weight, H.PropWeight)) {
            Add(Curve, t, Display(D.Quantity, mn), false);
            Add(Curve, s, Display(D.Quantity, mn), false);
            Add(Curve, s, Display(D.Quantity, mx), false);
            Add(Curve, t + 1.0 / 24.0, Display(D.Quantity, mx), false);
        } else {
            Add(Curve, t, Display(D.Quantity, mx), false);
            Add(Curve, s, Display(D.Quantity, mx), false);
        }
    }
}

// One stage of hour I.
THour StageHour(const TvbkHourlyResults& Hours, int I, const TvbkStageHour& S)
{
    THour h;
    h.T = Hours.DateTime(I);
    h.Hours = &Hours;
    // S holds positions in the store's list of points, which are turned into addresses here.
    h.W = &Hours.Point(S.W);
    h.Mn = &Hours.Point(S.Mn);
    h.Mx = &Hours.Point(S.Mx);
    h.Continuous = S.Continuous;
    h.Weight = S.Weight;
    h.PropWeight = S.PropWeight;
    h.WAdditional = S.WAdditional;
    h.WBackup = S.WBackup;
    h.QeReqTot = S.QeReqTot;
    h.QeReqMech = S.QeReqMech;
    h.QcReqTot = S.QcReqTot;
    h.QcReqBackup = S.QcReqBackup;
    h.QcDelBackup = S.QcDelBackup;
    h.BackupCap = S.BackupCap;
    h.QeDelMTOnly = S.QeDelMTOnly;
    h.State = S.State;
    // Worked out once per hour, so that the many curves of the stage need not repeat it.
    h.Running = IsPackRunning(h.State);
    // Any state but psNoLoad counts as load, including those in which the pack does not run; load
    // curves therefore have values in hours where running curves have gaps.
    h.Load = h.State != psNoLoad;
    // Must come after W, WAdditional and WBackup are set, because WTot reads them.
    h.NoPower = h.WTot() == 0.0;
    return h;
}

std::vector<TvbkSysCurve> MakeCurves(const std::vector<TDef>& Defs, const QString& Prefix, const QString& Suffix)
{
    // Sized to the definitions, so curve i belongs to definition i; AddPoints is later called with
    // the same index for both.
    std::vector<TvbkSysCurve> curves(Defs.size());
    for (std::size_t i = 0; i < Defs.size(); ++i) {
        curves[i].Title = Prefix + Defs[i].Name + Suffix;
        curves[i].Tag = TagOf(Defs[i].Quantity);
        curves[i].Axis = Defs[i].Axis;
    }
    return curves;
}

}  // namespace

// Builds the catalogues from the system type and the first hour, makes the curves and fills them
// with one or more jobs. PlotStairs affects only step definitions. Scheduled-off hours are left
// out unless asked for. A result without hours comes back with no curves.
TvbkSysCurves SystemCurves(const TvbkYearCalculator& SysCalc, bool PlotStairs, bool IncludeScheduledOffHours,
                           int Jobs)
{
    TvbkSysCurves result;
    const TvbkHourlyResults& hours = SysCalc.SysResults().Hours();
    // The code below reads hour 0 without a further check.
    if (hours.Count() == 0)
        return result;
    const TvbkPackSystem& system = SysCalc.System();
    const TvbkSystemType type = system.SystemType();
    const QString prefix = QString::fromStdString(system.SystemName()) + ".";

    // Holds what both stages share. Trans, TwoStage, Parallel and the ejector flags stay false
    // here and are set for MT alone.
    TStage base;
    base.Boiler = type == stBoiler;
    base.Heating = HeatingSystemTypes.Contains(type);
    base.AdvancedCondenser = hours.IsAdvancedCondenser();
    // The water side is shown for an advanced condenser, for any heat pump type and for a
    // water-cooled condenser.
    base.CondenserWater = base.AdvancedCondenser || HeatPumpSystemTypes.Contains(type) ||
                          system.Properties().DischargeSide().CondenserType() == ctWaterCooled;
    // Without an advanced evaporator, the fluid curves appear only for cooling systems whose Te is
    // not given.
    base.EvaporatorFluid =
        hours.IsAdvancedEvaporator() || (!base.Heating && !system.Properties().SuctionSide().TeKnown);
    base.ShowCOP = UseCOP();
    // The first hour fixes the number of compressor curves; a later hour lacking one of these
    // compressors gives NaN, which AddPoints turns into a gap.
    const TvbkHourPoint& first = hours.Point(hours.MT(0).W);

    std::vector<TDef> ltDefs;
    // Hour 0 decides for the whole run whether there are LT curves.
    result.HasLT = hours.HasLT(0);
    if (result.HasLT) {
        TStage lt = base;
        lt.MT = false;
        lt.N = hours.Point(hours.LT(0)->W).CompCapN;
        ltDefs = Catalogue(lt);
        result.LT = MakeCurves(ltDefs, prefix, "_LT");
    }
    TStage mt = base;
    mt.N = first.CompCapN;
    mt.NIt = first.CompCapItN;
    mt.Trans = TranscriticalSystemTypes.Contains(type);
    mt.TwoStage = TwoStageTypes.Contains(type);
    mt.Parallel = ParallelSystemTypes.Contains(type);
    mt.Ejector = EjectorTypes.Contains(type);
    mt.EvaporatorPressure = EvaporatorPressureTypes.Contains(type);
    const std::vector<TDef> mtDefs = Catalogue(mt);
    // The stage suffix is added only where two stages need telling apart: "Name.Te_LT" and
    // "Name.Te_MT", but plain "Name.Te" with a single stage.
    result.MT = MakeCurves(mtDefs, prefix, result.HasLT ? "_MT" : "");

    // Room for one point per hour; stairs can need up to four, and the lists then grow.
    for (std::vector<TvbkSysCurve>* stage : {&result.LT, &result.MT})
        for (TvbkSysCurve& c : *stage)
            c.Points.Reserve(static_cast<std::size_t>(hours.Count()));
    const TDisplay display;
    // Part P of Parts: its share of each stage's curves over every hour
    // (each curve is written by one part alone).
    const auto fill = [&](int P, int Parts, int& NumHours) {
        // The integer division leaves neither holes nor overlaps, as the end of one part is the
        // beginning of the next: 10 curves in 3 parts give 0 to 3, 3 to 6 and 6 to 10. With fewer
        // curves than parts some shares are empty.
        const auto share = [P, Parts](std::size_t N, std::size_t& Begin, std::size_t& End) {
            Begin = N * static_cast<std::size_t>(P) / static_cast<std::size_t>(Parts);
            End = N * static_cast<std::size_t>(P + 1) / static_cast<std::size_t>(Parts);
        };
        std::size_t ltBegin = 0, ltEnd = 0, mtBegin = 0, mtEnd = 0;
        share(ltDefs.size(), ltBegin, ltEnd);
        share(mtDefs.size(), mtBegin, mtEnd);
        // A block of hours at a time, curve by curve: each curve's points
        // are written one after the other, the hours' records read once a
        // block.
        constexpr int kBlock = 256;
        std::vector<THour> ltHours, mtHours;
        ltHours.reserve(kBlock);
        mtHours.reserve(kBlock);
        // Here first is the index of the block's first hour and hides the hour point of that name
        // outside.
        for (int first = 0; first < hours.Count(); first += kBlock) {
            ltHours.clear();
            mtHours.clear();
            for (int i = first; i < std::min(first + kBlock, hours.Count()); ++i) {
                // Such an hour gives no point at all, not even a gap, and is not counted.
                if (hours.SystemState(i) == ssScheduledOff && !IncludeScheduledOffHours)
                    continue;
                // Later hours may lack an LT record and are then skipped for LT only. The records
                // are not gathered when this part has no LT curves to write.
                if (result.HasLT && hours.HasLT(i) && ltBegin < ltEnd)
                    ltHours.push_back(StageHour(hours, i, *hours.LT(i)));
                if (mtBegin < mtEnd)
                    mtHours.push_back(StageHour(hours, i, hours.MT(i)));
                // Every part walks all the hours and so arrives at the same number.
                ++NumHours;
            }
            // Trans is passed as false because the transcritical rule for TdSat concerns the MT
            // stage only.
            for (std::size_t c = ltBegin; c < ltEnd; ++c)
                AddPoints(ltDefs[c], result.LT[c], ltHours, false, PlotStairs, display);
            for (std::size_t c = mtBegin; c < mtEnd; ++c)
                AddPoints(mtDefs[c], result.MT[c], mtHours, mt.Trans, PlotStairs, display);
        }
    };
    // More parts than the longer catalogue has curves would leave some without work. The MT
    // catalogue always holds at least WCond, so the upper limit is never below 1, as std::clamp
    // requires. Jobs of 0 or less count as 1.
    const int parts = std::clamp(Jobs, 1, static_cast<int>(std::max(ltDefs.size(), mtDefs.size())));
    // A single part runs directly in the calling thread and counts straight into the result.
    if (parts == 1) {
        fill(0, 1, result.NumHours);
        return result;
    }
    // One counter per part, so that no two parts write to the same number.
    std::vector<int> numHours(static_cast<std::size_t>(parts), 0);
    TvbkParallelRuns::RunAll(parts, parts, [&](int P) { fill(P, parts, numHours[static_cast<std::size_t>(P)]); });
    // The counters are equal, so the first one stands for all; adding them up would count each
    // hour once per part.
    result.NumHours = numHours.front();
    return result;
}
