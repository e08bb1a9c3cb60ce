// One compressor as installed in a pack: its own copy of a database record,
// the installation options chosen for it (built-in capacity control, an
// external speed drive, hot-gas bypass, booster duty, off-cycle power) and
// the results of the operating point evaluated last.
//
// CompEfficiency takes the catalogue values and the efficiencies from the
// record's evaluation at an operating point; CalcCompCycle applies them to
// the suction and discharge states of the actual cycle; CapacityAtCondition
// does both itself at a given condition, with optional pressure drops, a
// suction-liquid heat exchanger and desuperheating.
//
// Units: Te, Tc, TdSat in degrees Celsius (for a transcritical record Tc is
// the gas-cooler pressure in bar), superheats, subcoolings and temperature
// drops in K, Cap in % of full load, enthalpies in J/kg, v1 in m3/kg,
// pressures in Pa. Results: temperatures K, pressures Pa, W, kg/s, m3/s, A.
// A model is used by one thread at a time.
#pragma once

#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Compressor.Types.h"

#include <memory>
#include <string>

class TvbkBinaryIniFile;
class TvbkManufacturerList;

class TvbkCompressorModel {
public:
    // A new record with its defaults; drive loss and frequencies from the
    // calling thread's standard values 0, 1 and 2.
    TvbkCompressorModel();
    virtual ~TvbkCompressorModel();
    TvbkCompressorModel(const TvbkCompressorModel&) = delete;
    TvbkCompressorModel& operator=(const TvbkCompressorModel&) = delete;

    // Copies the record, AutoComp and the installation options; results and
    // LoadError are not copied.
    void Assign(const TvbkCompressorModel& ACompModel);
    bool SameCompressor(const TvbkCompressorModel& AModel) const;
    bool VapourInjection() const;
    bool ContinuousOrSpeed() const;
    void GetEssential(double& AQe, double& AW, double& AfQ, double& AICur, double& ACosPhi, double& AEtaIs,
                      double& AEtaVol, double& AVDisp, double& APf) const;
    void GetEssentialCat(double& AQe, double& AW, double& AfQ, double& AICur, double& ACosPhi, double& AEtaIs,
                         double& AEtaVol, double& AVDisp, double& APf) const;

    // ---- evaluation --------------------------------------------------------------
    // The record's evaluation at an operating point with this model's
    // options; DTsh comes back as the evaluation leaves it.
    void CompEfficiency(double Te, double Tc, double& DTsh, double DTsc, double Cap, double Volt);
    void CompEfficiency(double Te, double Tc, double Cap, double Volt);
    // At the stored inputs of the last temperature form.
    void CompEfficiency(double Cap);
    // A vapour-injection compressor by pressures.
    void CompEfficiency(double PsucPa, double PdiscPa, double PinjPa, double TinjK, double Cap, double Volt,
                        double& DTshSuc);
    // At the stored inputs of the last pressure form.
    void CompEfficiencyInj(double Cap);

    // Suction mass flow for the suction specific volume v1.
    void CalcCompCycle(double v1, double Cap);
    // Also power, heat loss, current and power factor.
    void CalcCompCycle(double v1, double h1, double h2Is, double Cap);
    // Also the capacities, Qc and the COPs.
    void CalcCompCycle(double v1, double h1, double h1Cool, double h2Is, double h3, double Cap);

    // Full evaluation at a condition; the result is Qe, or 0 when the results
    // were cleared or marked not available. For a transcritical record DpDisc
    // is a pressure drop in bar.
    double CapacityAtCondition(double Cap, double Te, double DTsh, double DTshNonUse, double TdSat, double Tc,
                               double DTsc, double DpSuc, double DpDisc, double DpLiq, double EtaT,
                               double Volt, double Dummy, bool CalcQDesup, bool DpSucV, bool DpDiscV,
                               bool DpLiqV);
    double CapacityAtCondition(double Cap, double Te, double DTsh, double DTshNonUse, double TdSat, double Tc,
                               double DTsc, double Volt, double Dummy);
    double CapacityAtCondition(double Cap, const TTestCondition& ACondition);
    double CapacityAtCondition(const TTestCondition& ACondition);
    // The catalogue values at the record's own rating condition.
    double CapacityAtCondition();

    // Makes the model an auto-generated compressor (TeDim, TcDim in K,
    // PCDim in Pa, duty in W). A refrigerant the wrapper does not know, or a
    // design point the record cannot be sized at, is refused with
    // EArgumentException and leaves the model unchanged.
    void AutoCompressorModel(const std::string& AName, TCompressorType CompType, bool SpeedComp,
                             const std::string& Refrig, bool TransCrit, double TeDim, double TcDim,
                             double PCDim, double QeDim, bool AAutoHidden);
    void AutoCompressorModelHP(const std::string& AName, TCompressorType CompType, bool SpeedComp,
                               const std::string& Refrig, bool TransCrit, double TeDim, double TcDim,
                               double PcDim, double QcDim, bool AAutoHidden);

    // ---- project keys ------------------------------------------------------------
    // Reads the options and copies the named compressor from ManList. False,
    // with LoadError set, when the database has no such compressor.
    bool Load(TvbkBinaryIniFile& AProjFile, TvbkManufacturerList& ManList, const std::string& Section);
    void Save(TvbkBinaryIniFile& AProjFile, const std::string& Section) const;

    // ---- installation options ------------------------------------------------------
    TvbkCompressorPolynomial& CompressorPoly() { return *FCompressorPoly; }
    const TvbkCompressorPolynomial& CompressorPoly() const { return *FCompressorPoly; }
    // Copies the given record into the model's own.
    void SetCompressorPoly(const TvbkCompressorPolynomial& Value);
    bool BuildInCapacityControlled() const { return FBuildInCapacityControlled; }
    void SetBuildInCapacityControlled(bool Value) { FBuildInCapacityControlled = Value; }
    bool ExternalDrive() const { return FExternalDrive; }
    void SetExternalDrive(bool Value) { FExternalDrive = Value; }
    double ExternalDriveMaxFreq() const { return FExternalDriveMaxFreq; }
    void SetExternalDriveMaxFreq(double Value) { FExternalDriveMaxFreq = Value; }
    double ExternalDriveMinFreq() const { return FExternalDriveMinFreq; }
    void SetExternalDriveMinFreq(double Value) { FExternalDriveMinFreq = Value; }
    double ExternalDriveLossPercent() const { return FExternalDriveLossPercent; }
    void SetExternalDriveLossPercent(double Value) { FExternalDriveLossPercent = Value; }
    TEfficiencyCorrelation ExternalDriveEffCorr() const { return FExternalDriveEffCorr; }
    void SetExternalDriveEffCorr(TEfficiencyCorrelation Value) { FExternalDriveEffCorr = Value; }
    bool HotGasByPass() const { return FHotGasByPass; }
    void SetHotGasByPass(bool Value) { FHotGasByPass = Value; }
    double HotGasByPassMinCap() const { return FHotGasByPassMinCap; }
    void SetHotGasByPassMinCap(double Value) { FHotGasByPassMinCap = Value; }
    bool Booster() const { return FBooster; }
    void SetBooster(bool Value) { FBooster = Value; }
    double OffCyclePower() const { return FOffCyclePower; }
    void SetOffCyclePower(double Value) { FOffCyclePower = Value; }

    // ---- derived values --------------------------------------------------------------
    double GetMinCapacity() const;
    double GetMaxCapacity() const;
    double GetV_disp_100() const;
    double GetV_disp_min() const;
    double MinCapacity() const { return GetMinCapacity(); }
    double MaxCapacity() const { return GetMaxCapacity(); }
    double V_disp_100() const { return GetV_disp_100(); }
    double V_disp_min() const { return GetV_disp_min(); }

    // ---- results of the last evaluation ---------------------------------------------
    double Qe() const { return FQe; }
    double Qe_cat() const { return FQe_cat; }
    double QeStar() const { return FQeStar; }
    double QComp() const { return FQComp; }
    double Qc() const { return FQc; }
    double fQ() const { return FfQ; }
    double W() const { return FW; }
    double W_cat() const { return FW_cat; }
    double COP() const { return FCOP; }
    double COPStar() const { return FCOPStar; }
    double Speed() const { return FSpeed_cur; }
    double GetmDot() const { return FmDotSuc + FmDotInj; }
    double mDot() const { return GetmDot(); }
    double mDotSuc() const { return FmDotSuc; }
    double mDotInj() const { return FmDotInj; }
    double VSuc() const { return FVSuc; }
    double VDisp() const { return FVDisp; }
    double EtaIs() const { return FEtaIs; }
    double EtaVol() const { return FEtaVol; }
    double EtaVolInj() const { return FEtaVolInj; }
    double Pf() const { return FPf; }
    double I_cur() const { return FI_cur; }
    double I_cat() const { return FI_cat; }
    double CosPhi() const { return FCosPhi; }
    double CosPhi_cat() const { return FCosPhi_cat; }
    double TDisc() const { return FTDisc; }
    double QDesup() const { return FQDesup; }
    double PSuc() const { return FPSuc; }
    double PDisc() const { return FPDisc; }
    double PLiq() const { return FPLiq; }
    double TLiq() const { return FTLiq; }
    double DpLiqMax() const { return FDpLiqMax; }
    double EtaTCalc() const { return FEtaTCalc; }
    const std::string& LoadError() const { return FLoadError; }
    bool AutoComp() const { return FAutoComp; }
    void SetAutoComp(bool Value) { FAutoComp = Value; }
    // Set by CapacityAtCondition.
    TWarnings Warnings() const { return FWarnings; }

private:
    void ClearResults();
    void SetResultsUndefined();
    // The record's full evaluation with this model's options into the
    // catalogue fields.
    void EvaluateRecord(double Te, double Tc, double& DTsh, double DTsc, double Cap, double Volt);
    // Current and power factor from the catalogue values for the power W;
    // Volt is the voltage the power factor refers to.
    void CurrentFromCatalogue(double Volt);
    // The last evaluation refused its point (outside the envelope, no valid
    // state): its efficiencies and swept volume are not available.
    bool EvaluationRefused() const;
    double CapacityAtConditionTrans(double Cap, double Te, double DTsh, double DTshNonUse, double Tc,
                                    double DTsc, double DpSuc, double DpDisc, double EtaT, double Volt,
                                    bool DpSucV, bool DpDiscV);
    // Cap at or below 0.001 evaluates nothing: an off compressor.
    double CapacityOff();
    // The duty a generated compressor is sized for, and what generation sets on the model.
    static double AutoDuty(bool SpeedComp, double DutyDim);
    void MarkAutoCompressor(bool SpeedComp);

    std::unique_ptr<TvbkCompressorPolynomial> FCompressorPoly;
    bool FBuildInCapacityControlled = false;
    bool FExternalDrive = false;
    double FExternalDriveMaxFreq = 0.0;
    double FExternalDriveMinFreq = 0.0;
    double FExternalDriveLossPercent = 0.0;
    TEfficiencyCorrelation FExternalDriveEffCorr = ecDefault;
    bool FHotGasByPass = false;
    double FHotGasByPassMinCap = 0.0;
    bool FBooster = false;
    double FOffCyclePower = 0.0;

    double FQe = 0.0;
    double FQe_cat = 0.0;
    double FQeStar = 0.0;
    double FQComp = 0.0;
    double FQc = 0.0;
    double FfQ = 0.0;
    double FW = 0.0;
    double FW_cat = 0.0;
    double FCOP = 0.0;
    double FCOPStar = 0.0;
    double FSpeed_cur = 0.0;
    double FmDotSuc = 0.0;
    double FmDotInj = 0.0;
    double FVSuc = 0.0;
    double FVDisp = 0.0;
    double FEtaIs = 0.0;
    double FEtaVol = 0.0;
    double FEtaVolInj = 0.0;
    double FPf = 0.0;
    double FI_cur = 0.0;
    double FI_cat = 0.0;
    double FCosPhi = -300.0;
    double FCosPhi_cat = -300.0;
    double FTDisc = 0.0;
    double FQDesup = 0.0;
    double FPSuc = 0.0;
    double FPDisc = 0.0;
    double FPLiq = 0.0;
    double FTLiq = 0.0;
    double FDpLiqMax = 0.0;
    double FEtaTCalc = 0.0;
    std::string FLoadError;
    bool FAutoComp = false;
    TWarnings FWarnings;

    // Inputs of the last evaluation.
    double FTe = 0.0;
    double FTc = 0.0;
    double FDTsh = 0.0;
    double FDTsc = 0.0;
    double FVolt = 0.0;
    double FPsucPa = 0.0;
    double FPdiscPa = 0.0;
    double FPinjPa = 0.0;
    double FTinjK = 0.0;
};
