// The compressor variants the editor derives from a compressor of the
// database: the copy for the other mains frequency, the copies scaled in
// size or in efficiency, the two-step copy, the digital (pulse-modulated)
// scroll with one or two stages, the copy with a built-in variable-speed
// drive, the two-step copies with a drive (from a fixed-speed or a
// variable-speed compressor) and the copy whose isentropic efficiency has
// its optimum at another pressure ratio.
//
// Each generator takes the source record (never changed; the evaluations
// run on copies of it) and its figures and gives the new record: a user
// compressor dated Today, named after its derivation and filed under the
// manufacturer name of its group. A generator refuses figures that cannot
// give a sound record with EVariantRefused before it makes anything, and
// checked arithmetic stops it (EMathError) before a non-finite number
// reaches a coefficient; the caller adds the record only when it is given.
//
// The fitting generators evaluate the source on a grid over its envelope
// (1 K or 1 bar apart for the speed generators, 2 for the shift) and fit the
// new polynomials to the values; a re-fitted element holds its values as
// the evaluations give them (W, or kg/h of mass flow for a record whose
// capacity element holds mass flow) with the data factor 1.
#pragma once

#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Compressor.Types.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TvbkCompressorPolynomial;

// Figures that do not allow the variant; the message says why.
class EVariantRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The manufacturer names under which the generated compressors are filed.
inline constexpr const char* GroupScaledSize = "Scaled Size";
inline constexpr const char* GroupScaledEfficiency = "Scaled Efficiency";
inline constexpr const char* GroupTwoStage = "Two stage";
inline constexpr const char* GroupDigital = "Digital";
inline constexpr const char* GroupDigitalTwoStage = "Digital Two Stage";
inline constexpr const char* GroupSpeedCtrl = "Speed Ctrl";
inline constexpr const char* GroupSpeedStep = "SpeedStep";
inline constexpr const char* GroupShiftOptimum = "Shift optimum";

// The drive of the speed generators: frequencies in Hz, loss in %.
struct TVariantDrive {
    double MinFreq = 30.0;
    double MaxFreq = 90.0;
    double LossPercent = 3.0;
    TEfficiencyCorrelation Correlation = ecDefault;
};

// The installation the shift generator evaluates with: 400 V, built-in
// capacity control, no external drive (its frequencies 30 and 90 Hz, loss
// 5 %, the default correlation).
void DefaultEvaluationSettings(double& Voltage, bool& BuildInCapControl, bool& ExternalDrive, double& MinFreq,
                               double& MaxFreq, double& LossPercent, TEfficiencyCorrelation& Correlation);

// The correlation of a compressor kind: reciprocating and scroll have their
// own, every other kind a constant efficiency.
TEfficiencyCorrelation CorrelationOfType(TCompressorType Type);

// A compressor with continuous control and a built-in frequency converter
// (IgnoreFrequency): the source of the two-step speed generator.
bool IsVariableSpeedCompressor(const TvbkCompressorPolynomial& Comp);

// The grid values from Lo in steps of Step while not above Hi.
std::vector<double> VariantGridValues(double Lo, double Hi, double Step);

// ---- the generators ------------------------------------------------------------

// The copy for the mains frequency Target (the other one than the
// source's): name + " copy", displacement and speed times 1.2 (to 60 Hz) or
// 50/60 (to 50 Hz), and for a polynomial record the capacity, power and
// (when valid) heat-rejection coefficients of every step times the same.
// Filed under the source's manufacturer.
std::unique_ptr<TvbkCompressorPolynomial> MakeFrequencyCopy(const TvbkCompressorPolynomial& Source,
                                                             TFrequency Target, TDateTime Today);

// Size S (%): displacement and the capacity, power and (valid) heat-rejection
// data of every step times S/100; a simple-model record scales only its
// displacement. S must be above 0.
std::unique_ptr<TvbkCompressorPolynomial> MakeSizeVariant(const TvbkCompressorPolynomial& Source, double Size,
                                                          TDateTime Today);

// Efficiency E (%): the power data of every step divided by 1 + E/100; a
// simple-model record scales its isentropic efficiency by E percent. E
// must be at least -99.
std::unique_ptr<TvbkCompressorPolynomial> MakeEfficiencyVariant(const TvbkCompressorPolynomial& Source,
                                                                double Percent, TDateTime Today);

// Two steps, P % and 100 %, from the full-load step; the part-load step
// takes the capacity times P/100 and the power times P/100 / (1 - L/100).
// An undefined heat-loss factor becomes 3 %. A simple-model record is
// turned into polynomials first.
std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepVariant(const TvbkCompressorPolynomial& Source,
                                                             double PartLoad, double ExtraLoss,
                                                             TDateTime Today);

// The digital scroll: steps M % and 100 % with continuous control; the
// minimum step's power is (M + (100 - M) O/100) / 100 of full power. M must
// be below 100.
std::unique_ptr<TvbkCompressorPolynomial> MakeDigitalVariant(const TvbkCompressorPolynomial& Source,
                                                             double OffTimeLoss, double MinCap,
                                                             TDateTime Today);

// The two-stage digital scroll: steps M, P, P + 0.1 and 100 %. M must be
// below P.
std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStageDigitalVariant(const TvbkCompressorPolynomial& Source,
                                                                     double OffTimeLoss, double MinCap,
                                                                     double PartLoad, double ExtraLoss,
                                                                     TDateTime Today);

// The copy with a built-in drive: displacement and speed times Fmax over the
// mains frequency, ten steps from Fmin/Fmax to 100 % fitted to the source
// evaluated with the drive. Requires 0 < Fmin < Fmax <= 500 and
// 0 <= loss < 100.
std::unique_ptr<TvbkCompressorPolynomial> MakeSpeedVariant(const TvbkCompressorPolynomial& Source,
                                                           const TVariantDrive& Drive, TDateTime Today);

// The two-step copy with a built-in drive from a fixed-speed compressor:
// twenty steps, the upper ten from P + 0.1 to 100 % fitted to the source on
// the drive, the lower ten from Fmin/Fmax P to P % fitted to the part-load
// model on the drive. The drive as for MakeSpeedVariant.
std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepSpeedVariant(const TvbkCompressorPolynomial& Source,
                                                                  const TVariantDrive& Drive, double PartLoad,
                                                                  double ExtraLoss, TDateTime Today);

// The two-step copy of a variable-speed compressor (IsVariableSpeedCompressor):
// its steps above P + 0.1 % kept, a step at P + 0.1 % taken or interpolated
// from the source steps around it, ten steps below fitted to the part-load
// model on the source's own drive (loss 0, the correlation of its kind).
// Refused without a source step at or below P + 0.1 % or above it, and for
// a source whose drive frequencies are not 0 < Fmin < Fmax <= 500.
std::unique_ptr<TvbkCompressorPolynomial>
MakeTwoStepSpeedFromSpeedVariant(const TvbkCompressorPolynomial& Source, double PartLoad, double ExtraLoss,
                                 TDateTime Today);

// The part-load model of the two-step speed generators: a copy of the
// source with one step of 100 % whose capacity and power are fitted to the
// source at P % (fixed speed: on the drive with loss 0; variable speed:
// with its built-in control, no drive) divided by the drive's capacity and
// power factors at Fmax over the mains frequency, the power also by
// 1 - L/100.
std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepSpeedPartLoadModel(const TvbkCompressorPolynomial& Source,
                                                                        const TVariantDrive& Drive,
                                                                        double PartLoad, double ExtraLoss,
                                                                        bool FromVariableSpeed);

// The shift of the optimal pressure ratio by a: at every grid point the new
// record has the source's capacity and the isentropic efficiency that the
// source has at the pressure ratio lower by a. Refused for a simple-model
// record. A grid point whose shifted pressures do not exist (a
// denominator pc/pe - a + 2 at or below 0, pe' at or below 0, pc' not above
// pe') or whose solver does not converge gives no data.
std::unique_ptr<TvbkCompressorPolynomial> MakeShiftedVariant(const TvbkCompressorPolynomial& Source, double Shift,
                                                             TDateTime Today);

// The shifted evaluation point of (Te, Tc) for a shift a: false when it
// does not exist. Te in degrees Celsius, Tc in degrees Celsius or, for a
// transcritical record, the gas-cooler pressure in bar (TcShifted likewise).
bool ShiftedPoint(TvbkCompressorPolynomial& Comp, double Te, double Tc, double Shift, double& TeShifted,
                  double& TcShifted);

// The power solver of the shift: a trial copy of the source whose power
// coefficients of one step are scaled until its isentropic efficiency at
// (Te, Tc) equals a target.
class TShiftPowerSolver {
public:
    explicit TShiftPowerSolver(const TvbkCompressorPolynomial& Source);
    ~TShiftPowerSolver();
    TShiftPowerSolver(const TShiftPowerSolver&) = delete;
    TShiftPowerSolver& operator=(const TShiftPowerSolver&) = delete;

    // The power (W) at (Te, Tc) of the trial whose efficiency equals
    // TargetEtaIs, starting from the factor WShifted / W; -300 when the
    // secant solver (tolerance 1e-6, 100 iterations, factor 0.0001 to 10)
    // does not converge.
    double SolveShiftedPower(double Te, double Tc, double Capacity, double TargetEtaIs, double W, double WShifted,
                             int Step);
    // The target efficiency minus the trial's at the factor X.
    double ShiftEfficiencyResidual(double X);

private:
    // The trial's power of the step: the source's times X.
    void SetTrialFactor(double X);
    // The power of the trial at the stored point at the factor X.
    double EvaluateTrial(double X, double& EtaIs);

    std::unique_ptr<TvbkCompressorPolynomial> FSource;
    std::unique_ptr<TvbkCompressorPolynomial> FDataStore;
    double FTe = 0.0;
    double FTc = 0.0;
    double FCapacity = 100.0;
    int FStep = 1;
    double FTargetEtaIs = 0.0;
};
