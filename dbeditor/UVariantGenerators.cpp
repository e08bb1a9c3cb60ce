/*
 * Derives new compressor records from an existing one, as scaled copies or as polynomials fitted
 * to computed points. The direct generators copy the source and multiply its coefficients. The
 * fitting generators set up the capacity steps, empty the capacity and power elements, fill rating
 * tables point by point from evaluations of a working copy, and call FitElements last. Every
 * generator ends in CheckVariantFinite, and parameters out of range raise EVariantRefused. The
 * shift generator also uses TShiftPowerSolver, which keeps the point being solved in its fields
 * between calls.
 */
#include "UVariantGenerators.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.RatingStates.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks a result that does not exist. It is negative, so the tests for a value above 0 in the
// generators reject it as well.
constexpr double NotAvailable = -300.0;
constexpr double KelvinOffset = 273.15;

// Two capacities the same but for floating-point noise.
bool SameCapacity(double A, double B)
{
    // The tolerance is relative to A, with a floor of 1e-9: for A = 50 it is 5e-8, for A = 0.5 it
    // is 1e-9.
    return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(A));
}

std::unique_ptr<TvbkCompressorPolynomial> CopyOf(const TvbkCompressorPolynomial& Source)
{
    auto copy = std::make_unique<TvbkCompressorPolynomial>();
    copy->Assign(Source);
    return copy;
}

// A working copy of the source for evaluations, with its envelope checked.
std::unique_ptr<TvbkCompressorPolynomial> WorkingCopy(const TvbkCompressorPolynomial& Source)
{
    auto copy = CopyOf(Source);
    // Evaluate asks OutsideEnvelope after each calculation, so the records handed to it come from
    // here with the check switched on.
    copy->SetCheckEnvelope(true);
    return copy;
}

// Step 3 of every generator: a user compressor dated today with its name.
std::unique_ptr<TvbkCompressorPolynomial> StartVariant(const TvbkCompressorPolynomial& Source,
                                                       const std::string& Name, TDateTime Today)
{
    auto rec = CopyOf(Source);
    rec->SetUserComp(true);
    rec->SetName(Name);
    rec->SetDataDate(Today);
    return rec;
}

// "<manufacturer>.<name>. "
std::string Derived(const TvbkCompressorPolynomial& Source)
{
    // Generators that build their name from this text later overwrite the manufacturer with a
    // group name; the original manufacturer then lives on in the name.
    return Source.Manufacturer() + "." + Source.Name() + ". ";
}

std::string Fixed(double Value, int Decimals)
{
    return FormatFixedUser(Value, Decimals);
}

// Multiplies the coefficients of one step, and the values of its rating
// table, by Factor; whether the step is defined stays as it was.
void ScaleStep(TvbkCompressorPolyElement& Element, int Step, double Factor)
{
    TCoeffArray c = Element.GetCoeff(Step);
    for (double& v : c)
        v = CheckFinite(v * Factor, "scaled coefficient");
    // Read before DefineCoeff and put back after it; the order must stay so for the flag to keep
    // its old value.
    const bool defined = Element.GetDefined(Step);
    Element.DefineCoeff(Step, c);
    Element.SetDefined(Step, defined);
    // Steps and table indexes count from 1, and each step has its own table size.
    for (int i = 1; i <= Element.GetRawNumTe(Step); ++i)
        for (int j = 1; j <= Element.GetRawNumTc(Step); ++j) {
            const double v = Element.GetRawData(Step, i, j);
            // Table values of -273.0 or less are left as they are, whatever the factor.
            if (v > -273.0)
                Element.SetRawData(Step, i, j, CheckFinite(v * Factor, "scaled table value"));
        }
}

TCoeffArray Scaled(const TCoeffArray& C, double Factor)
{
    TCoeffArray out{};
    for (std::size_t k = 0; k < C.size(); ++k)
        out[k] = CheckFinite(C[k] * Factor, "coefficient");
    return out;
}

// T x A + (1 - T) x B.
TCoeffArray Blend(const TCoeffArray& A, const TCoeffArray& B, double T)
{
    // T = 1 gives A and T = 0 gives B. The generator for variable-speed sources uses it to
    // interpolate between two neighbouring capacity steps.
    TCoeffArray out{};
    for (std::size_t k = 0; k < A.size(); ++k)
        out[k] = CheckFinite(T * A[k] + (1.0 - T) * B[k], "coefficient");
    return out;
}

// Nothing non-finite leaves a generator.
void CheckVariantFinite(const TvbkCompressorPolynomial& Rec)
{
    // Covers all four elements, including those a generator only copied, so a non-finite number
    // already present in the source stops the variant too.
    for (const TvbkCompressorPolyElement* e : {&Rec.QeElement(), &Rec.WElement(), &Rec.QcElement(), &Rec.IElement()})
        for (const TCoeffArray& c : e->CoeffArrays())
            for (double v : c)
                CheckFinite(v, "coefficient of the new compressor");
    for (double c : Rec.Capacities())
        CheckFinite(c, "capacity step of the new compressor");
    CheckFinite(Rec.V_disp_cat(), "displacement of the new compressor");
    CheckFinite(Rec.Speed(), "speed of the new compressor");
}

void CheckDrive(const TVariantDrive& Drive)
{
    // Written as a negated condition so that NaN is refused: every comparison with NaN is false.
    // 30 to 90 Hz passes; 90 to 90 Hz does not, because the minimum must be truly lower.
    if (!(Drive.MinFreq > 0.0 && Drive.MinFreq < Drive.MaxFreq && Drive.MaxFreq <= 500.0))
        throw EVariantRefused("The speed range must lie above 0 Hz with the minimum speed below the maximum "
                              "speed and the maximum speed at most 500 Hz (minimum " +
                              Fixed(Drive.MinFreq, 2) + " Hz, maximum " + Fixed(Drive.MaxFreq, 2) + " Hz).");
    if (!(Drive.LossPercent >= 0.0 && Drive.LossPercent < 100.0))
        throw EVariantRefused("The drive loss must be at least 0 % and below 100 % (" +
                              Fixed(Drive.LossPercent, 2) + " %).");
}

void CheckPartLoad(double PartLoad, double ExtraLoss)
{
    if (!(PartLoad > 0.0 && PartLoad < 100.0))
        throw EVariantRefused("The part load step must lie above 0 % and below 100 % (" + Fixed(PartLoad, 2) +
                              " %).");
    // A negative extra loss is allowed and lowers the part-load power. The limit below 100 keeps
    // the divisor 1 - ExtraLoss / 100 above zero, and the second test catches minus infinity,
    // which the first lets through.
    if (!(ExtraLoss < 100.0) || !std::isfinite(ExtraLoss))
        throw EVariantRefused("The extra losses in part load must be below 100 % (" + Fixed(ExtraLoss, 2) +
                              " %).");
}

void CheckOffTimeLoss(double OffTimeLoss)
{
    // Both ends are allowed: at 0 % the off time costs no power, at 100 % as much as running.
    if (!(OffTimeLoss >= 0.0 && OffTimeLoss <= 100.0))
        throw EVariantRefused("The off-time loss must lie between 0 % and 100 % (" + Fixed(OffTimeLoss, 2) +
                              " %).");
}

// The capacity and power factors of the drive at the speed ratio as the
// evaluation applies them: a transcritical record follows the ratio itself.
void DriveFactors(const TvbkCompressorPolynomial& Comp, TEfficiencyCorrelation Correlation, double Te, double Tc,
                  double Ratio, double& CapFactor, double& PowerFactor)
{
    // With a maximum of 90 Hz and a source at 50 Hz the ratio is 1.8, and both factors become 1.8
    // here. Other records get separate factors for capacity and power that depend on the
    // correlation and on the point.
    if (Comp.Transcritical()) {
        CapFactor = Ratio;
        PowerFactor = Ratio;
        return;
    }
    SpeedCorrectionFactors(DriveCorrelation(Correlation, Comp.CompressorType()), Te, Tc, Ratio, Comp.Frequency(),
                           CapFactor, PowerFactor);
}

// One evaluation of a working copy.
struct TPointValues {
    // Everything starts as not available, so callers must test Inside and the sign of Qe before
    // using the other values.
    double Qe = NotAvailable;
    double W = NotAvailable;
    double EtaIs = NotAvailable;
    double Pf = NotAvailable;
    double MassFlow = NotAvailable;  // kg/s
    bool Inside = false;             // evaluated, and inside the envelope
};

struct TEvaluation {
    // These defaults also serve the part-load model of a variable-speed source, which replaces the
    // voltage alone.
    double Volt = 400.0;
    bool BuildIn = true;
    bool ExtDrive = false;
    TVariantDrive Drive;
};

// The evaluation hands back all its results through references. Those the generators do not need
// end in the local variables.
TPointValues Evaluate(TvbkCompressorPolynomial& Comp, double Te, double Tc, double Cap, const TEvaluation& E)
{
    TPointValues out;
    double dtsh = 0.0;
    double fq = 0, speed = 0, icur = 0, cosphi = 0, etavol = 0, etavolinj = 0, vdisp = 0, minj = 0;
    Comp.CompEfficiency(Te, Tc, dtsh, 0.0, Cap, E.Volt, E.BuildIn, E.ExtDrive, E.Drive.MinFreq, E.Drive.MaxFreq,
                        E.Drive.LossPercent, E.Drive.Correlation, false, 0.0, out.Qe, out.W, fq, speed, icur,
                        cosphi, out.EtaIs, etavol, etavolinj, vdisp, out.Pf, out.MassFlow, minj);
    // Both conditions are needed: a point may lie in the envelope and still have no capacity. The
    // exact comparison works because NotAvailable is an assigned marker and not a computed number.
    out.Inside = !Comp.OutsideEnvelope() && out.Qe != NotAvailable;
    return out;
}

TEvaluation DefaultEvaluation()
{
    // The shift generator and its solver both take their settings from here. They have to agree,
    // because the solver matches an efficiency that the generator has evaluated.
    TEvaluation e;
    DefaultEvaluationSettings(e.Volt, e.BuildIn, e.ExtDrive, e.Drive.MinFreq, e.Drive.MaxFreq, e.Drive.LossPercent,
                              e.Drive.Correlation);
    return e;
}

TEvaluation OnDrive(double Volt, const TVariantDrive& Drive)
{
    TEvaluation e;
    e.Volt = Volt;
    // The built-in control is off whenever the external drive is on, so the speed change comes
    // from the drive settings alone.
    e.BuildIn = false;
    e.ExtDrive = true;
    e.Drive = Drive;
    return e;
}

// The value of the capacity element of Rec for an evaluation: the capacity
// (W), or the mass flow in kg/h for a record whose element holds mass flow.
double CapacityElementValue(const TvbkCompressorPolynomial& Rec, const TPointValues& P, double CapFactor = 1.0)
{
    // For a mass flow of 0.05 kg/s the element value is 180 kg/h. Dividing by CapFactor takes the
    // effect of the drive out of the value; the default of 1 leaves it unchanged.
    const double value = Rec.QeContainsM() ? P.MassFlow * 3600.0 : P.Qe;
    return Divide(value, CapFactor);
}

// The capacity and power elements of Rec empty and sized to its steps, with
// the data factor of values in W (or kg/h).
void EmptyFittedElements(TvbkCompressorPolynomial& Rec)
{
    // Call this after the capacity steps of Rec are final, since both elements are sized from
    // CapacitySteps. Coefficients the elements held before are gone, so generators that still need
    // them read them from the source.
    for (TvbkCompressorPolyElement* e : {&Rec.QeElement(), &Rec.WElement()}) {
        e->Clear();
        e->SetCapacitySteps(Rec.CapacitySteps());
        e->SetDataFactor(1);
        e->SetPolyDefined(true);
    }
}

// The grid of the fitting generators over the source's envelope limits.
struct TVariantGrid {
    std::vector<double> Te;
    std::vector<double> Tc;
};

TVariantGrid GridOf(const TvbkCompressorPolynomial& Source, double Step)
{
    // Te and Tc each run from their lowest to their highest envelope limit. This rectangle can be
    // larger than the envelope itself; FillStep leaves out the points that lie outside.
    return {VariantGridValues(Source.GetTeMin(), Source.GetTeMax(), Step),
            VariantGridValues(Source.GetTcMin(), Source.GetTcMax(), Step)};
}

// Fills the rating tables of one step of Rec's capacity and power elements
// from Point (Te, Tc) → the capacity element's value and the power, or
// false for no data; a point outside Rec's envelope gives none either.
template <class TPoint>
void FillStep(TvbkCompressorPolynomial& Rec, int Step, const TVariantGrid& Grid, const TPoint& Point)
{
    const int nTe = static_cast<int>(Grid.Te.size());
    const int nTc = static_cast<int>(Grid.Tc.size());
    // Both elements get the same axes, so one index pair means the same point in the capacity and
    // in the power table. The step is marked undefined because its data are table values at first;
    // steps given by DefineCoeff are not sent through here.
    for (TvbkCompressorPolyElement* e : {&Rec.QeElement(), &Rec.WElement()}) {
        e->SetDefined(Step, false);
        e->SetRawNumTeTc(Step, nTe, nTc);
        for (int j = 0; j < nTc; ++j)
            e->SetRawTc(Step, j + 1, Grid.Tc[static_cast<std::size_t>(j)]);
        for (int i = 0; i < nTe; ++i)
            e->SetRawTe(Step, i + 1, Grid.Te[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < nTe; ++i)
        for (int j = 0; j < nTc; ++j) {
            const double te = Grid.Te[static_cast<std::size_t>(i)];
            const double tc = Grid.Tc[static_cast<std::size_t>(j)];
            // Tested first, so no evaluation or solve is spent on a point that the record would
            // not use.
            if (!Rec.Envelope().PointInEnvelope(te, tc))
                continue;
            double qe = 0.0;
            double w = 0.0;
            // A refused point writes neither value, so capacity and power have data at the same
            // points.
            if (!Point(te, tc, qe, w))
                continue;
            Rec.QeElement().SetRawData(Step, i + 1, j + 1, CheckFinite(qe, "capacity"));
            Rec.WElement().SetRawData(Step, i + 1, j + 1, CheckFinite(w, "power"));
        }
}

// Steps filled directly keep their coefficients.
void FitElements(TvbkCompressorPolynomial& Rec)
{
    // Belongs after the last FillStep and DefineCoeff call of a generator, when all steps are
    // complete.
    Rec.QeElement().ConvertToPoly();
    Rec.WElement().ConvertToPoly();
}

// The data of a point evaluated on the drive: capacity above 0 and inside
// the envelope.
auto DrivenPoint(TvbkCompressorPolynomial& Comp, const TvbkCompressorPolynomial& Rec, double Cap,
                 const TEvaluation& E)
{
    // Comp and Rec are captured by reference and must outlive the returned function; the settings
    // are copied. The callers use it at once as an argument of FillStep.
    return [&Comp, &Rec, Cap, E](double Te, double Tc, double& Qe, double& W) {
        const TPointValues p = Evaluate(Comp, Te, Tc, Cap, E);
        // The negated comparison also refuses NaN and the marker for no result.
        if (!(p.Qe > 0.0) || !p.Inside)
            return false;
        Qe = CapacityElementValue(Rec, p);
        W = p.W;
        return true;
    };
}

// Displacement, speed, continuous control, the built-in converter and its
// frequencies of a speed-controlled copy.
void MakeSpeedControlled(TvbkCompressorPolynomial& Rec, const TvbkCompressorPolynomial& Source,
                         const TVariantDrive& Drive)
{
    // Displacement and speed are given at the highest drive frequency. A source at 50 Hz with a
    // displacement of 20 and a maximum of 90 Hz gets 20 x 90 / 50 = 36.
    const double f = FrequencyToHz(Source.Frequency());
    Rec.SetV_disp_cat(Source.V_disp_cat() * Drive.MaxFreq / f);
    Rec.SetSpeed(Source.Speed() * Drive.MaxFreq / f);
    // Together with the next flag this makes IsVariableSpeedCompressor true, so the result can
    // itself be a source for MakeTwoStepSpeedFromSpeedVariant, which reads the two frequencies set
    // below.
    Rec.SetContinuousStep(true);
    Rec.SetIgnoreFrequency(true);
    Rec.SetMinCapFrequency(Drive.MinFreq);
    Rec.SetMaxCapFrequency(Drive.MaxFreq);
}

// Steps 1 to 10 of the two-step speed copies: First to P evenly spaced.
void SetLowerTenSteps(TvbkCompressorPolynomial& Rec, double First, double PartLoad)
{
    // Ten steps have nine gaps. From 20 to 65 the distance is 5, giving 20, 25 and so on; step 10
    // lands on PartLoad.
    for (int s = 1; s <= 10; ++s)
        Rec.SetCapacity(s, First + (s - 1) * (PartLoad - First) / 9.0);
}

// Steps 10 down to 1 from the part-load model on the drive.
void FillLowerTenSteps(TvbkCompressorPolynomial& Rec, TvbkCompressorPolynomial& PartLoadModel,
                       const TVariantGrid& Grid, double PartLoad, const TEvaluation& E)
{
    // The part-load model has its own full load at 100 %, so the capacity is rescaled to it. With
    // PartLoad 60, a step of 20 % is evaluated at 33.3 % of the model, and step 10 at 100 %.
    for (int s = 10; s >= 1; --s)
        FillStep(Rec, s, Grid, DrivenPoint(PartLoadModel, Rec, Divide(Rec.GetCapacity(s), PartLoad) * 100.0, E));
}

}  // namespace

void DefaultEvaluationSettings(double& Voltage, bool& BuildInCapControl, bool& ExternalDrive, double& MinFreq,
                               double& MaxFreq, double& LossPercent, TEfficiencyCorrelation& Correlation)
{
    Voltage = 400.0;
    BuildInCapControl = true;
    ExternalDrive = false;
    MinFreq = 30.0;
    MaxFreq = 90.0;
    LossPercent = 5.0;
    Correlation = ecDefault;
}

TEfficiencyCorrelation CorrelationOfType(TCompressorType Type)
{
    if (Type == ctReciprocating)
        return ecRecip;
    if (Type == ctScroll)
        return ecScroll;
    // Every type other than reciprocating and scroll gets the constant correlation.
    return ecConstant;
}

bool IsVariableSpeedCompressor(const TvbkCompressorPolynomial& Comp)
{
    // Both flags are required; continuous control alone, as the digital generators set it, is not
    // enough.
    return Comp.ContinuousStep() && Comp.IgnoreFrequency();
}

std::vector<double> VariantGridValues(double Lo, double Hi, double Step)
{
    std::vector<double> out;
    // A step that is not positive or a limit that is not finite gives an empty grid, and so does
    // Hi clearly below Lo.
    if (!(Step > 0.0) || !std::isfinite(Lo) || !std::isfinite(Hi))
        return out;
    for (int i = 0;; ++i) {
        // Computed from the index instead of by repeated addition, so rounding errors do not build
        // up. From -10 to -5 in steps of 2 the values are -10, -8 and -6; Hi itself appears if it
        // lies a whole number of steps above Lo.
        const double v = Lo + i * Step;
        // The small allowance keeps the last point when rounding lifts it slightly: 3 x 0.1 is a
        // little above 0.3 in floating point.
        if (v > Hi + 1e-9 * std::max(1.0, std::fabs(Hi)))
            break;
        out.push_back(v);
    }
    return out;
}

// ---- direct generators ------------------------------------------------------------

std::unique_ptr<TvbkCompressorPolynomial> MakeFrequencyCopy(const TvbkCompressorPolynomial& Source,
                                                             TFrequency Target, TDateTime Today)
{
    const bool to60 = Target == f60;
    // The factor follows from the target alone, 60 / 50 = 1.2 or its inverse; the source's own
    // frequency is not read. The caller has to pass a source that is rated at the other frequency.
    const double factor = to60 ? 1.2 : 50.0 / 60.0;
    auto rec = StartVariant(Source, Source.Name() + " copy", Today);
    rec->SetV_disp_cat(Source.V_disp_cat() * factor);
    rec->SetSpeed(Source.Speed() * factor);
    rec->SetFrequency(to60 ? f60 : f50);
    // A simple model has no step coefficients to scale here; its displacement and speed carry the
    // change. Otherwise capacity and power grow by the same factor, which leaves their ratio as it
    // was.
    if (!rec->SimpleModel()) {
        const bool qc = rec->QcElement().Valid();
        for (int s = 1; s <= rec->CapacitySteps(); ++s) {
            ScaleStep(rec->QeElement(), s, factor);
            ScaleStep(rec->WElement(), s, factor);
            if (qc)
                ScaleStep(rec->QcElement(), s, factor);
        }
    }
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeSizeVariant(const TvbkCompressorPolynomial& Source, double Size,
                                                          TDateTime Today)
{
    if (!(Size > 0.0) || !std::isfinite(Size))
        throw EVariantRefused("The size must be above 0 % (" + Fixed(Size, 2) + " %).");
    // A size of 150 gives 1.5. Displacement, capacity and power follow it, while speed and
    // frequency stay those of the source.
    const double factor = Size / 100.0;
    auto rec = StartVariant(Source, Derived(Source) + "Scaled " + Fixed(Size, 0) + "%", Today);
    rec->SetV_disp_cat(CheckFinite(Source.V_disp_cat() * factor, "displacement"));
    if (!rec->SimpleModel()) {
        const bool qc = rec->QcElement().Valid();
        for (int s = 1; s <= rec->CapacitySteps(); ++s) {
            ScaleStep(rec->QeElement(), s, factor);
            ScaleStep(rec->WElement(), s, factor);
            if (qc)
                ScaleStep(rec->QcElement(), s, factor);
        }
    }
    rec->SetManufacturer(GroupScaledSize);
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeEfficiencyVariant(const TvbkCompressorPolynomial& Source,
                                                                double Percent, TDateTime Today)
{
    // The limit of -99 % keeps the divisor below at 0.01 or more.
    if (!(Percent >= -99.0) || !std::isfinite(Percent))
        throw EVariantRefused("The efficiency change must be at least -99 % (" + Fixed(Percent, 2) + " %).");
    auto rec = StartVariant(Source, Derived(Source) + "Scaled " + Fixed(Percent, 0) + "%", Today);
    if (rec->SimpleModel()) {
        rec->ScaleSimpleEfficiency(Percent);
    } else {
        // Better efficiency means less power for the same capacity: +25 % multiplies the power by
        // 1 / 1.25 = 0.8. The capacity element is not touched.
        const double factor = Divide(1.0, 1.0 + Percent / 100.0);
        for (int s = 1; s <= rec->CapacitySteps(); ++s)
            ScaleStep(rec->WElement(), s, factor);
    }
    rec->SetManufacturer(GroupScaledEfficiency);
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepVariant(const TvbkCompressorPolynomial& Source,
                                                             double PartLoad, double ExtraLoss, TDateTime Today)
{
    CheckPartLoad(PartLoad, ExtraLoss);
    auto rec = StartVariant(Source, Derived(Source) + "Two stage " + Fixed(PartLoad, 0) + "%", Today);
    // The full-load data: step 1 of a converted simple model, else the top step.
    int full = rec->CapacitySteps();
    if (rec->SimpleModel()) {
        rec->ConvertSimpleModelToPoly();
        full = 1;
    }
    // Read before DefineCapacitySteps changes the steps; the same coefficients then serve as the
    // base of both new steps.
    const TCoeffArray qe = rec->QeElement().GetCoeff(full);
    const TCoeffArray w = rec->WElement().GetCoeff(full);
    rec->DefineCapacitySteps(2, PartLoad, 100.0);
    // A factor the source already defines is kept; 3.0 is set for a record without one.
    if (!rec->GetQFacDefined()) {
        rec->SetQFacDefined(true);
        rec->SetQFactor(3.0);
    }
    rec->QeElement().DefineCoeff(2, qe);
    rec->WElement().DefineCoeff(2, w);
    rec->QeElement().DefineCoeff(1, Scaled(qe, PartLoad / 100.0));
    // With a part load of 60 % and 10 % extra loss, capacity falls to 0.6 but power to 0.6 / 0.9 =
    // 0.667 of full load. The extra loss therefore worsens step 1 and leaves step 2 alone.
    rec->WElement().DefineCoeff(1, Scaled(w, Divide(PartLoad / 100.0, 1.0 - ExtraLoss / 100.0)));
    rec->SetManufacturer(GroupTwoStage);
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeDigitalVariant(const TvbkCompressorPolynomial& Source,
                                                             double OffTimeLoss, double MinCap, TDateTime Today)
{
    CheckOffTimeLoss(OffTimeLoss);
    if (!(MinCap > 0.0 && MinCap < 100.0))
        throw EVariantRefused("The minimum capacity must lie above 0 % and below 100 % (" + Fixed(MinCap, 2) +
                              " %).");
    auto rec = StartVariant(Source, Source.Name() + " " + Fixed(OffTimeLoss, 0), Today);
    const int top = rec->CapacitySteps();
    // Taken from the top step, before the steps are redefined. Both new steps are scaled from this
    // full-load data.
    const TCoeffArray qe = rec->QeElement().GetCoeff(top);
    const TCoeffArray w = rec->WElement().GetCoeff(top);
    rec->DefineCapacitySteps(2, MinCap, 100.0);
    rec->SetContinuousStep(true);
    // The power share at minimum capacity: the on time counts in full, the off time with its loss.
    // For MinCap 20 and OffTimeLoss 10 it is (20 + 80 x 0.1) / 100 = 0.28, so 20 % of the capacity
    // takes 28 % of the power.
    const double f = (MinCap + (100.0 - MinCap) * OffTimeLoss / 100.0) / 100.0;
    rec->QeElement().DefineCoeff(1, Scaled(qe, MinCap / 100.0));
    rec->QeElement().DefineCoeff(2, qe);
    rec->WElement().DefineCoeff(1, Scaled(w, f));
    rec->WElement().DefineCoeff(2, w);
    rec->SetManufacturer(GroupDigital);
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStageDigitalVariant(const TvbkCompressorPolynomial& Source,
                                                                     double OffTimeLoss, double MinCap,
                                                                     double PartLoad, double ExtraLoss,
                                                                     TDateTime Today)
{
    CheckOffTimeLoss(OffTimeLoss);
    CheckPartLoad(PartLoad, ExtraLoss);
    // With PartLoad already checked, this keeps the first three capacities in rising order.
    if (!(MinCap > 0.0 && MinCap < PartLoad))
        throw EVariantRefused("The minimum capacity must lie above 0 % and below the part load step (minimum " +
                              Fixed(MinCap, 2) + " %, part load step " + Fixed(PartLoad, 2) + " %).");
    auto rec = StartVariant(Source, Source.Name() + " " + Fixed(PartLoad, 0) + " " + Fixed(OffTimeLoss, 0), Today);
    const int top = rec->CapacitySteps();
    const TCoeffArray qe = rec->QeElement().GetCoeff(top);
    const TCoeffArray w = rec->WElement().GetCoeff(top);
    // Step 3 sits 0.1 above the part-load step, so the change from part load to full load falls
    // between two almost equal capacities. Steps 1 and 2 describe part load, steps 3 and 4 full
    // load.
    const double p3 = PartLoad + 0.1;
    rec->DefineCapacitySteps(4, MinCap, 100.0);
    // These four values replace the spacing that DefineCapacitySteps has just set.
    rec->SetCapacity(1, MinCap);
    rec->SetCapacity(2, PartLoad);
    rec->SetCapacity(3, p3);
    rec->SetCapacity(4, 100.0);
    rec->SetContinuousStep(true);
    rec->QeElement().DefineCoeff(1, Scaled(qe, MinCap / 100.0));
    rec->QeElement().DefineCoeff(2, Scaled(qe, PartLoad / 100.0));
    rec->QeElement().DefineCoeff(3, Scaled(qe, p3 / 100.0));
    rec->QeElement().DefineCoeff(4, qe);
    // For MinCap 20, PartLoad 60, OffTimeLoss 10 and ExtraLoss 10: w2 = 0.6 / 0.9 = 0.667, f1 =
    // (20 + 40 x 0.1) / 60 = 0.4 and f3 = (60.1 + 39.9 x 0.1) / 100 = 0.641. f1 is a share of the
    // part-load power, hence the product w2 x f1 = 0.267 in step 1; f3 is a share of the full-load
    // power.
    const double w2 = Divide(PartLoad / 100.0, 1.0 - ExtraLoss / 100.0);
    const double f1 = Divide(MinCap + (PartLoad - MinCap) * OffTimeLoss / 100.0, PartLoad);
    const double f3 = (p3 + (100.0 - p3) * OffTimeLoss / 100.0) / 100.0;
    rec->WElement().DefineCoeff(1, Scaled(w, w2 * f1));
    rec->WElement().DefineCoeff(2, Scaled(w, w2));
    rec->WElement().DefineCoeff(3, Scaled(w, f3));
    rec->WElement().DefineCoeff(4, w);
    rec->SetManufacturer(GroupDigitalTwoStage);
    CheckVariantFinite(*rec);
    return rec;
}

// ---- fitting generators -----------------------------------------------------------

std::unique_ptr<TvbkCompressorPolynomial> MakeSpeedVariant(const TvbkCompressorPolynomial& Source,
                                                           const TVariantDrive& Drive, TDateTime Today)
{
    CheckDrive(Drive);
    // Two copies with separate jobs: work is evaluated and keeps the source's data, while rec is
    // emptied and filled.
    auto work = WorkingCopy(Source);
    auto rec = StartVariant(Source, Derived(Source) + "Speed", Today);
    MakeSpeedControlled(*rec, Source, Drive);
    // Capacity is taken as proportional to speed: 30 to 90 Hz starts the ten steps at 33.3 %.
    rec->DefineCapacitySteps(10, Drive.MinFreq / Drive.MaxFreq * 100.0, 100.0);
    EmptyFittedElements(*rec);
    const TVariantGrid grid = GridOf(Source, 1.0);
    const TEvaluation e = OnDrive(Source.Voltage(), Drive);
    // Every step is evaluated with the drive at its own capacity, so the drive loss and the speed
    // correction become part of the fitted data.
    for (int s = 1; s <= 10; ++s)
        FillStep(*rec, s, grid, DrivenPoint(*work, *rec, rec->GetCapacity(s), e));
    FitElements(*rec);
    rec->SetManufacturer(GroupSpeedCtrl);
    CheckVariantFinite(*rec);
    return rec;
}

// Builds a one-step record whose 100 % stands for the source running at PartLoad. The effect of
// the speed is divided out of its values, because the caller evaluates the model on the drive
// afterwards and would otherwise apply it twice. The extra part-load loss stays in the power.
std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepSpeedPartLoadModel(const TvbkCompressorPolynomial& Source,
                                                                        const TVariantDrive& Drive,
                                                                        double PartLoad, double ExtraLoss,
                                                                        bool FromVariableSpeed)
{
    auto work = WorkingCopy(Source);
    auto model = WorkingCopy(Source);
    model->DefineCapacitySteps(1, 100.0, 100.0);
    EmptyFittedElements(*model);
    TEvaluation e;
    if (FromVariableSpeed) {
        // A variable-speed source is evaluated with the default settings and its own voltage,
        // without an external drive.
        e.Volt = Source.Voltage();
    } else {
        TVariantDrive lossless = Drive;
        // The drive loss is left out here because FillLowerTenSteps evaluates the model with the
        // real drive settings and adds it there.
        lossless.LossPercent = 0.0;
        e = OnDrive(Source.Voltage(), lossless);
    }
    const double ratio = Drive.MaxFreq / FrequencyToHz(Source.Frequency());
    const double lossFactor = 1.0 - ExtraLoss / 100.0;
    FillStep(*model, 1, GridOf(Source, 1.0), [&](double Te, double Tc, double& Qe, double& W) {
        // Evaluated at PartLoad although the result is stored as the model's only step of 100 %.
        const TPointValues p = Evaluate(*work, Te, Tc, PartLoad, e);
        if (!(p.Qe > 0.0) || !p.Inside)
            return false;
        double cf = 0.0;
        double pf = 0.0;
        DriveFactors(Source, Drive.Correlation, Te, Tc, ratio, cf, pf);
        Qe = CapacityElementValue(*model, p, cf);
        // First the speed factor is taken out, then the extra loss is added: 10 % divides the
        // power by 0.9.
        W = Divide(Divide(p.W, pf), lossFactor);
        return true;
    });
    FitElements(*model);
    CheckVariantFinite(*model);
    return model;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeTwoStepSpeedVariant(const TvbkCompressorPolynomial& Source,
                                                                  const TVariantDrive& Drive, double PartLoad,
                                                                  double ExtraLoss, TDateTime Today)
{
    CheckDrive(Drive);
    CheckPartLoad(PartLoad, ExtraLoss);
    auto work = WorkingCopy(Source);
    auto rec = StartVariant(Source, Derived(Source) + "SpeedStep " + Fixed(PartLoad, 1) + "/" + Fixed(ExtraLoss, 1),
                            Today);
    MakeSpeedControlled(*rec, Source, Drive);
    // Minimum speed within the part-load range: 30 / 90 x 60 = 20 %. The lower ten steps run from
    // there to PartLoad.
    const double first = Drive.MinFreq / Drive.MaxFreq * PartLoad;
    rec->DefineCapacitySteps(20, first, 100.0);
    SetLowerTenSteps(*rec, first, PartLoad);
    // The upper ten steps start just above the part-load step and end at 100 %. For PartLoad 60
    // they run from 60.1 in gaps of 39.9 / 9, about 4.43.
    const double upper = PartLoad + 0.1;
    for (int s = 11; s <= 20; ++s)
        rec->SetCapacity(s, upper + (s - 11) * (100.0 - upper) / 9.0);
    EmptyFittedElements(*rec);
    const TVariantGrid grid = GridOf(Source, 1.0);
    const TEvaluation e = OnDrive(Source.Voltage(), Drive);
    // The upper half comes from the full compressor on the drive, the lower half from the
    // part-load model below. Both are needed before the fit.
    for (int s = 20; s >= 11; --s)
        FillStep(*rec, s, grid, DrivenPoint(*work, *rec, rec->GetCapacity(s), e));
    auto partLoad = MakeTwoStepSpeedPartLoadModel(Source, Drive, PartLoad, ExtraLoss, false);
    FillLowerTenSteps(*rec, *partLoad, grid, PartLoad, OnDrive(partLoad->Voltage(), Drive));
    FitElements(*rec);
    rec->SetManufacturer(GroupSpeedStep);
    CheckVariantFinite(*rec);
    return rec;
}

std::unique_ptr<TvbkCompressorPolynomial>
MakeTwoStepSpeedFromSpeedVariant(const TvbkCompressorPolynomial& Source, double PartLoad, double ExtraLoss,
                                 TDateTime Today)
{
    // Tested before anything else because the drive below is built from frequencies that a
    // variable-speed record provides.
    if (!IsVariableSpeedCompressor(Source))
        throw EVariantRefused("Selected compressor:\n" + Source.GetIDName() + "\nIs not a variable speed compressor.");
    CheckPartLoad(PartLoad, ExtraLoss);
    TVariantDrive drive;
    drive.MinFreq = Source.MinCapFrequency();
    drive.MaxFreq = Source.MaxCapFrequency();
    // No loss is added, so the drive evaluation does not increase the power beyond what the
    // source's data and the extra loss give.
    drive.LossPercent = 0.0;
    drive.Correlation = CorrelationOfType(Source.CompressorType());
    CheckDrive(drive);

    const double p3 = PartLoad + 0.1;
    const int steps = Source.CapacitySteps();
    int above = 0;
    // Counts the steps above PartLoad + 0.1 from the top down, which relies on capacities rising
    // with the step number. A step equal to that limit within rounding counts as not above it.
    // With ten even steps from 33.3 to 100 and a limit of 60.1, six lie above, so b = 4 (55.6) and
    // u = 5 (63.0).
    for (int s = steps; s >= 1; --s) {
        const double cap = Source.GetCapacity(s);
        if (!(cap > p3) || SameCapacity(cap, p3))
            break;
        ++above;
    }
    // Step 11 is interpolated between a step on each side of the limit, so both must exist.
    if (above == steps)
        throw EVariantRefused("No capacity step at or below " + Fixed(p3, 1) + " %");
    if (above == 0)
        throw EVariantRefused("No capacity step above " + Fixed(p3, 1) + " %");
    const int b = steps - above;  // the highest step at or below P + 0.1
    const int u = b + 1;          // the lowest step above it

    auto rec = StartVariant(Source, Derived(Source) + "SpeedStep " + Fixed(PartLoad, 1) + "/" + Fixed(ExtraLoss, 1),
                            Today);
    const double first = drive.MinFreq / drive.MaxFreq * PartLoad;
    // Ten part-load steps, one step at PartLoad + 0.1 and the kept steps above it: six of those
    // make 17. MakeSpeedControlled is not called, so displacement and speed stay those of the
    // source.
    rec->DefineCapacitySteps(above + 11, first, Source.GetCapacity(steps));
    rec->SetContinuousStep(true);
    SetLowerTenSteps(*rec, first, PartLoad);
    rec->SetCapacity(11, p3);
    for (int i = 1; i <= above; ++i)
        rec->SetCapacity(11 + i, Source.GetCapacity(b + i));
    EmptyFittedElements(*rec);
    // The kept steps in the data factor 1 of the new elements.
    const double capB = Source.GetCapacity(b);
    // The weight of the upper neighbour. For capacities 55.56 and 62.96 and a limit of 60.1 it is
    // 4.54 / 7.41, about 0.61. Zero takes step b unchanged when it already sits at the limit.
    const double t = SameCapacity(capB, p3) ? 0.0 : Divide(p3 - capB, Source.GetCapacity(u) - capB);
    const auto keep = [&](const TvbkCompressorPolyElement& From, TvbkCompressorPolyElement& To) {
        const double factor = From.DataFactor();
        for (int i = 1; i <= above; ++i) {
            To.DefineCoeff(11 + i, Scaled(From.GetCoeff(b + i), factor));
            // Set after DefineCoeff so that a kept step has the same defined flag as in the
            // source.
            To.SetDefined(11 + i, From.GetDefined(b + i));
        }
        To.DefineCoeff(11, Scaled(Blend(From.GetCoeff(u), From.GetCoeff(b), t), factor));
    };
    keep(Source.QeElement(), rec->QeElement());
    keep(Source.WElement(), rec->WElement());

    auto partLoad = MakeTwoStepSpeedPartLoadModel(Source, drive, PartLoad, ExtraLoss, true);
    // Fills steps 1 to 10 alone; steps from 11 on already hold coefficients taken over from the
    // source.
    FillLowerTenSteps(*rec, *partLoad, GridOf(Source, 1.0), PartLoad, OnDrive(partLoad->Voltage(), drive));
    FitElements(*rec);
    rec->SetManufacturer(GroupSpeedStep);
    CheckVariantFinite(*rec);
    return rec;
}

// ---- shift of the optimal pressure ratio ---------------------------------------------

bool ShiftedPoint(TvbkCompressorPolynomial& Comp, double Te, double Tc, double Shift, double& TeShifted,
                  double& TcShifted)
{
    // Moves the point so that the pressure ratio falls by exactly Shift: evaporating pressure
    // rises by l while condensing pressure drops by 2 l. For 3 and 12 bar with Shift 1 the
    // denominator is 4 - 1 + 2 = 5 and l = 0.6, giving 3.6 and 10.8 bar and a ratio of 3 instead
    // of 4. A negative shift moves both pressures the other way.
    TRefrigerantWrapper& refrig = Comp.GetRefrigerant();
    const double pe = RatingDewPressure(refrig, Te + KelvinOffset);
    // For a transcritical record Tc carries a pressure in bar and not a temperature, so it is only
    // converted to Pa, and back to bar at the end.
    const double pc = Comp.Transcritical() ? Tc * 1e5 : RatingDewPressure(refrig, Tc + KelvinOffset);
    if (!std::isfinite(pe) || !std::isfinite(pc) || !(pe > 0.0) || !(pc > 0.0))
        return false;
    const double denominator = pc / pe - Shift + 2.0;
    if (!(denominator > 0.0))
        return false;
    const double l = Shift * pe / denominator;
    const double peShifted = pe + l;
    const double pcShifted = pc - 2.0 * l;
    // The shifted ratio has to stay above 1, otherwise there is no compression left to evaluate.
    if (!(peShifted > 0.0) || !(pcShifted > peShifted))
        return false;
    const double teK = refrig.TDewP(peShifted, -1.0);
    if (!std::isfinite(teK) || teK < 0.0)
        return false;
    // Written before the condensing side is checked. After a false result the outputs may be half
    // set and must not be used.
    TeShifted = teK - KelvinOffset;
    if (Comp.Transcritical()) {
        TcShifted = pcShifted / 1e5;
        return true;
    }
    const double tcK = refrig.TDewP(pcShifted, -1.0);
    if (!std::isfinite(tcK) || tcK < 0.0)
        return false;
    TcShifted = tcK - KelvinOffset;
    return true;
}

// FSource keeps the original coefficients for reading, while FDataStore receives the scaled power
// and is the one evaluated.
TShiftPowerSolver::TShiftPowerSolver(const TvbkCompressorPolynomial& Source)
    : FSource(WorkingCopy(Source)), FDataStore(WorkingCopy(Source))
{
}

TShiftPowerSolver::~TShiftPowerSolver() = default;

void TShiftPowerSolver::SetTrialFactor(double X)
{
    // The power of the step as the evaluation reads it: its own polynomial,
    // or the top step's from which an undefined step is derived.
    const int step = FSource->WElement().GetDefined(FStep) ? FStep : FSource->CapacitySteps();
    const bool defined = FSource->WElement().GetDefined(step);
    // Scaled from the untouched source every time, so trials do not multiply up: 1.1 followed by
    // 1.2 leaves a factor of 1.2 and not 1.32.
    FDataStore->WElement().DefineCoeff(step, Scaled(FSource->WElement().GetCoeff(step), X));
    FDataStore->WElement().SetDefined(step, defined);
}

double TShiftPowerSolver::EvaluateTrial(double X, double& EtaIs)
{
    SetTrialFactor(X);
    // Uses the point, capacity and step stored by SolveShiftedPower, which must have set them
    // before the first trial.
    const TPointValues p = Evaluate(*FDataStore, FTe, FTc, FCapacity, DefaultEvaluation());
    EtaIs = p.EtaIs;
    return p.Inside ? p.W : NotAvailable;
}

double TShiftPowerSolver::ShiftEfficiencyResidual(double X)
{
    double eta = 0.0;
    EvaluateTrial(X, eta);
    // Zero when the scaled power gives the original point the efficiency wanted. The secant search
    // looks for that X.
    return FTargetEtaIs - eta;
}

double TShiftPowerSolver::SolveShiftedPower(double Te, double Tc, double Capacity, double TargetEtaIs, double W,
                                            double WShifted, int Step)
{
    // Stored in fields because the function given to the secant search takes X as its only
    // argument.
    FTe = Te;
    FTc = Tc;
    FCapacity = Capacity;
    FStep = Step;
    FTargetEtaIs = TargetEtaIs;
    if (!(W > 0.0) || !(WShifted > 0.0) || !(TargetEtaIs > 0.0))
        return NotAvailable;
    // The search starts at the ratio of the two powers, for example 11 / 10 = 1.1, limited to the
    // same range that the search is allowed to use.
    double x = std::clamp(WShifted / W, 0.0001, 10.0);
    bool converged = false;
    try {
        converged = Secant1Obj(
            x, 1e-6, 100, [this](double X) { return ShiftEfficiencyResidual(X); }, 0.0001, 10.0);
    } catch (const EMathError&) {
        // A numeric error during the search counts as no solution for this point; the other points
        // of the grid go on.
        converged = false;
    }
    double power = NotAvailable;
    if (converged) {
        double eta = 0.0;
        // Evaluated once more at the final x, since the last trial of the search need not have
        // been at that value.
        power = EvaluateTrial(x, eta);
    }
    // The next point starts from the source's power again.
    SetTrialFactor(1.0);
    // Power at or below 0, including the marker for no result, is reported in one form that the
    // caller tests with a single comparison.
    return power > 0.0 ? power : NotAvailable;
}

std::unique_ptr<TvbkCompressorPolynomial> MakeShiftedVariant(const TvbkCompressorPolynomial& Source, double Shift,
                                                             TDateTime Today)
{
    if (Source.SimpleModel())
        throw EVariantRefused("The optimal pressure ratio of a theoretical compressor cannot be shifted.");
    if (!std::isfinite(Shift))
        throw EVariantRefused("The shift of the optimal pressure ratio is not a number.");
    auto work = WorkingCopy(Source);
    auto rec = StartVariant(Source, Derived(Source) + "Shifted " + Fixed(Shift, 1) + "bar", Today);
    EmptyFittedElements(*rec);
    if (rec->QcElement().Valid()) {
        rec->QcElement().SetCapacitySteps(rec->CapacitySteps());
        rec->SetQFacDefined(true);
        rec->SetQFactor(5.0);
    }
    // A spacing of 2 gives about a quarter of the points that a spacing of 1 would. Each point
    // here can cost two evaluations and an iterative solve.
    const TVariantGrid grid = GridOf(Source, 2.0);
    const TEvaluation e = DefaultEvaluation();
    TShiftPowerSolver solver(Source);
    for (int s = 1; s <= rec->CapacitySteps(); ++s) {
        const double cap = Source.GetCapacity(s);
        FillStep(*rec, s, grid, [&](double Te, double Tc, double& Qe, double& W) {
            // p0 is the source at the original point, p1 below at the shifted one. The new record
            // keeps the capacity of p0 and gets the power that gives the original point the
            // efficiency of p1.
            const TPointValues p0 = Evaluate(*work, Te, Tc, cap, e);
            if (!(p0.Qe > 0.0) || !p0.Inside)
                return false;
            double teShifted = 0.0;
            double tcShifted = 0.0;
            if (!ShiftedPoint(*work, Te, Tc, Shift, teShifted, tcShifted))
                return false;
            const TPointValues p1 = Evaluate(*work, teShifted, tcShifted, cap, e);
            // The shifted point must also lie inside the source's envelope, so points near its
            // edge can drop out of the fit.
            if (!(p1.Qe > 0.0) || !p1.Inside)
                return false;
            // The step number goes along because the solver scales the power coefficients of that
            // step, or of the top step when this one is undefined.
            const double power = solver.SolveShiftedPower(Te, Tc, cap, p1.EtaIs, p0.W, p1.W, s);
            if (!(power > 0.0))
                return false;
            Qe = CapacityElementValue(*rec, p0);
            W = power;
            return true;
        });
    }
    FitElements(*rec);
    rec->SetManufacturer(GroupShiftOptimum);
    CheckVariantFinite(*rec);
    return rec;
}
