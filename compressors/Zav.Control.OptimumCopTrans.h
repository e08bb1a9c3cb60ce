// The high-pressure control of transcritical CO2 packs: the gas-cooler
// pressure that follows the gas-cooler outlet temperature (optimum-COP
// control through a subcritical, a transition and a transcritical regime,
// or a fixed pressure), the outlet temperature the gas cooler reaches, the
// pseudo dew temperature used to size it and the heat-recovery override.
//
// Temperatures in degrees Celsius and pressures in bar, except where
// marked; the refrigerant wrapper is used in SI (K, Pa).
#pragma once

#include <array>

class TRefrigerantWrapper;
class TvbkHeatRecovery;
struct TTestCondition;

// The seven parameters of the optimum-pressure polynomial; A[2], A[4] and
// A[5] are not used.
using TTransPolyParams = std::array<double, 7>;

struct TTransControlData {
    double T_tc_min = 0.0;     // lowest outlet temperature of transcritical operation
    double T_sc_max = 0.0;     // highest outlet temperature of subcritical operation
    double T_sc_min = 0.0;     // lowest condensing temperature
    double DT_cond_sc = 0.0;   // condenser difference to ambient, subcritical, full load, K
    double DT_sc = 0.0;        // liquid subcooling, subcritical, K
    double DTgco_trans = 0.0;  // outlet difference to ambient, transcritical, full load, K
    double TC_factor_1 = 0.0;  // linear factor of the optimum-pressure parabola, bar/K
    double TC_factor_2 = 0.0;  // quadratic factor, bar/K^2
    double PgcCst1 = 0.0;      // pressure at the start of the transition line (derived)
    double PgcCst2 = 0.0;      // slope of the transition line, bar/K (derived)
    double PgcFixed = 0.0;     // fixed gas-cooler pressure
    double pMaxReceiver = 0.0;
    double pMaxGasCooler = 0.0;
    const TvbkHeatRecovery* HR = nullptr;  // referenced, not owned
    TTransPolyParams A{};
    bool useTCFactors = false;
    double TAmbApproach = 0.0;  // DT_cond_sc - DT_sc, K (derived)
    double Te = 0.0;
};

class TTranscriticalHighPressureControl {
public:
    explicit TTranscriticalHighPressureControl(TRefrigerantWrapper* ARefrig) : FRefrig(ARefrig) {}
    virtual ~TTranscriticalHighPressureControl() { FRefrig = nullptr; }
    TTranscriticalHighPressureControl(const TTranscriticalHighPressureControl&) = delete;
    TTranscriticalHighPressureControl& operator=(const TTranscriticalHighPressureControl&) = delete;

    virtual double OptimumPressure(double T_gc_out, double Unused) = 0;
    virtual double CalcTdewPseudo(double Pgc) = 0;
    virtual double CalcGasCoolerPressure(double T_gc_out) = 0;
    virtual double TgoFromGasCooler(double Tgo, double TAmb, double CondLoad_tc, double CondLoad_sc) = 0;
    virtual void ApplyHrControl(double TDry, double TAmb, bool HrActive, double& ATendHR, double& APgc,
                                double& ATgo) = 0;
    // Slot 3 with CondLoad_tc = CondLoad and CondLoad_sc = 1.
    double TgoFromGasCooler(double Tgo, double TAmb, double CondLoad)
    {
        return TgoFromGasCooler(Tgo, TAmb, CondLoad, 1.0);
    }

protected:
    TRefrigerantWrapper* FRefrig;
};

class TOptimumCopCalc : public TTranscriticalHighPressureControl {
public:
    using TTranscriticalHighPressureControl::TgoFromGasCooler;
    using TTranscriticalHighPressureControl::TTranscriticalHighPressureControl;

    void StoreControlParams(const TvbkHeatRecovery* hrControl, double T_tc_min, double T_sc_max,
                            double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans,
                            double TC_factor_1, double TC_factor_2, double pMaxReceiver, double pMaxGasCooler,
                            const TTransPolyParams& polyParams);

    double OptimumPressure(double T_gc_out, double Unused) override;
    double CalcTdewPseudo(double Pgc) override;
    double CalcGasCoolerPressure(double T_gc_out) override;
    double TgoFromGasCooler(double Tgo, double TAmb, double CondLoad_tc, double CondLoad_sc) override;
    void ApplyHrControl(double TDry, double TAmb, bool HrActive, double& ATendHR, double& APgc,
                        double& ATgo) override;

    const TTransControlData& ControlData() const { return FControlData; }

protected:
    // The critical pressure in bar.
    double CriticalPressureBar() const;
    TTransControlData FControlData;
};

class TFixedHighPressureControlNonSI : public TOptimumCopCalc {
public:
    using TOptimumCopCalc::StoreControlParams;
    using TOptimumCopCalc::TOptimumCopCalc;
    using TTranscriticalHighPressureControl::TgoFromGasCooler;

    void StoreControlParams(const TvbkHeatRecovery* hrControl, double T_tc_min, double T_sc_max,
                            double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans,
                            double PgcFixed);

    double CalcGasCoolerPressure(double T_gc_out) override;
    double TgoFromGasCooler(double Tgo, double TAmb, double CondLoad, double CondLoad_sc) override;
};

// The gas-cooler outlet temperature in K of a rating condition at the
// gas-cooler pressure Pgc (Pa). Below the critical pressure of ARefrig's
// fluid it is at most the bubble temperature at Pgc, so that the outlet is
// a liquid also when a transcritical rating's outlet temperature lies above
// the saturation temperature (a booster condensing in winter); without a
// wrapper (nullptr) the rating's own value stands.
double TgoFromTestCondition(TRefrigerantWrapper* ARefrig, const TTestCondition& ATestCondition, double Pgc);
