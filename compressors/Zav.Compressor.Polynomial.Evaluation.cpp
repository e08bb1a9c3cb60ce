// Evaluation of a compressor record at an operating point: capacity, power
// and current from the EN 12900 polynomials of the capacity steps (or from
// the simple model), by capacity steps, drive speed or on/off cycling, then
// mass flow and the isentropic and volumetric efficiencies at the states of
// the rating condition, the heat-loss factor and the power factor.
//
// A point the compressor cannot run at is not an error: it gives -300 in
// every output. Every division the data can make degenerate (zero power,
// equal enthalpies, equal step capacities, failed fluid properties) goes
// through the checked arithmetic; its fault ends the evaluation with the
// refusal outputs instead of an infinity or NaN.
#include "Zav.Compressor.Polynomial.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Compressor.RatingStates.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Control.OptimumCopTrans.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks a value that is not available. It is assigned as this constant and not calculated, so the
// tests with == are exact; the current is also tested with > -273.0, which the mark fails.
constexpr double CompEvalNotAvailable = -300.0;
constexpr double CompEvalKelvin = 273.15;
constexpr double CompEvalPaPerBar = 100000.0;
// Below this swept volume (m3/s) the compressor is off.
constexpr double CompEvalOffVolume = 1e-8;

// A fluid property the wrapper could compute (not the not-defined value,
// not an infinity or NaN).
bool CompEvalDefined(double X)
{
    // A value at or below half of the not-defined mark counts as not computed, so the test does
    // not depend on an exact match with the mark.
    return std::isfinite(X) && X > NotDefValue / 2.0;
}

// Raises the fault that ends an evaluation with the refusal outputs when a
// fluid property was not computed.
double CompEvalProperty(double X)
{
    if (!CompEvalDefined(X))
        throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
    return X;
}

// The rating states give no refrigerating effect (the liquid or gas-cooler
// outlet holds at least the suction gas's enthalpy): the mass flow would be
// infinite or negative.
void CompEvalRefrigeratingEffect(double h1, double h3)
{
    // The negated comparison also catches NaN, which a plain h1 <= h3 would let through.
    if (!(h1 - h3 > 0.0))
        throw EMathError(TMathErrorKind::InvalidOp, "No refrigerating effect at the rating states");
}

// The first step 1..top whose capacity is at least Cap (within 0.01); 0
// when none is.
int CompEvalFindStep(const std::vector<double>& Capacities, int Top, double Cap)
{
    // The search relies on capacities that rise with the step number. With capacities 0, 50, 100 a
    // Cap of 50.005 still gives step 1, since 50.005 <= 50.01, while 50.02 gives step 2. The
    // callers use step - 1 as the lower end, so index 0 must exist as well.
    for (int i = 1; i <= Top; ++i)
        if (Cap <= Capacities[static_cast<std::size_t>(i)] + 0.01)
            return i;
    return 0;
}

// The rating suction temperature (K): the test condition's suction gas
// temperature when given, else the evaporating temperature plus the test
// superheat.
double CompEvalRatingSuctionTemperature(const TTestCondition& Condition, double TeK)
{
    // T1 is in °C, and a value at or below -273 means not given. T1 = 20 gives 293.15 K; T1 = -300
    // with TeK = 263.15 and DTsh = 10 gives 273.15 K.
    return Condition.T1 > -273.0 ? Condition.T1 + CompEvalKelvin : TeK + Condition.DTsh;
}

// Runs its function when the scope ends, whichever way the evaluation returns.
template <class F>
class CompEvalAtExit {
public:
    explicit CompEvalAtExit(F Fn) : FFn(Fn) {}
    // The evaluations pass a lambda that captures by reference, so it reads the outputs as they
    // stand at the end, after a refusal has overwritten them. It also runs while an exception
    // leaves the scope, so the function must not throw.
    ~CompEvalAtExit() { FFn(); }
    // A copy would run the function a second time at the end of its own scope.
    CompEvalAtExit(const CompEvalAtExit&) = delete;
    CompEvalAtExit& operator=(const CompEvalAtExit&) = delete;

private:
    F FFn;
};

}  // namespace

void TvbkCompressorPolynomial::SetLatestStatus(double VDisp)
{
    // VDisp tells how the evaluation ended, because a refusal sets it to the mark. A refused point
    // gets 1 when it is outside and the envelope is enforced, else 2; a computed point gets 1 when
    // it is marked as outside, else 0. An off compressor has VDisp = 0 and counts as computed.
    if (VDisp == CompEvalNotAvailable)
        FLatestStatusCode = (FOutsideEnvelope && FCheckEnvelope) ? 1 : 2;
    else
        FLatestStatusCode = FOutsideEnvelope ? 1 : 0;
}

void TvbkCompressorPolynomial::LimitToIsentropic(double Te, double Tc, double WIs, double& W, double& EtaIs)
{
    // NaN also returns here and is left to the finite check of the evaluation. With WIs = 5000 and
    // W = 4000, EtaIs is 1.25, and the point goes on with W = 5000 and EtaIs = 1.
    if (!(EtaIs > 1.0))
        return;
    // No compressor takes less than the isentropic power of the mass flow
    // it delivers: the polynomials are used beyond their data here. The
    // point runs at the isentropic power and counts as outside the envelope.
    W = WIs;
    EtaIs = 1.0;
    // The status is taken from this flag when the evaluation ends, so a limited point reports 1
    // even when it passed the envelope test.
    FOutsideEnvelope = true;
    FOutsideEnvelopeTeTc = {Te, Tc};
}

// ---- polynomials and steps -----------------------------------------------------------

double TvbkCompressorPolynomial::EvalPoly(double Te, double Tc, int Capstep,
                                          const TvbkCompressorPolyElement& AElement) const
{
    // Capstep is used as an index without a check, so it must be a step the element holds an array
    // for.
    const TCoeffArray& c = AElement.CoeffArrays()[static_cast<std::size_t>(Capstep)];
    // c[0] to c[9] belong to the terms 1, Te, Tc, Te², Te·Tc, Tc², Te³, Te²·Tc, Te·Tc², Tc³. In
    // the transcritical evaluation Tc holds the gas-cooler pressure in bar, so the coefficients
    // must have been fitted to that variable.
    const double value = c[0] + Te * (c[1] + Te * (c[3] + Te * c[6])) +
                         Tc * (c[2] + Tc * (c[5] + Tc * c[9])) + Te * Tc * (c[4] + Te * c[7] + Tc * c[8]);
    return value * AElement.DataFactor() * AElement.ConvFactor();
}

double TvbkCompressorPolynomial::EvalPoly(double W, int Capstep,
                                          const TvbkCompressorPolyElement& AElement) const
{
    const TCoeffArray& c = AElement.CoeffArrays()[static_cast<std::size_t>(Capstep)];
    // A cubic in the power with c[0] to c[3] in rising degree. IAtStep passes the power in kW, so
    // coefficients fitted to W would be wrong by powers of 1000.
    const double value = c[0] + W * (c[1] + W * (c[2] + W * c[3]));
    return value * AElement.DataFactor() * AElement.ConvFactor();
}

double TvbkCompressorPolynomial::QeAtStep(double Te, double Tc, int CapStep) const
{
    // Step 0 is the stopped end of the first interpolation interval, so it needs no polynomial.
    if (CapStep == 0)
        return 0.0;
    if (FQeElement->Defined(CapStep))
        return EvalPoly(Te, Tc, CapStep, *FQeElement);
    // A step without its own polynomial takes its share of the full-capacity result: a step of 50
    // with FLastStepCap = 100 and 40000 at full capacity gives 20000.
    return Divide(FCapacities[static_cast<std::size_t>(CapStep)], FLastStepCap) *
           EvalPoly(Te, Tc, FCapSteps, *FQeElement);
}

double TvbkCompressorPolynomial::WAtStep(double Te, double Tc, int CapStep) const
{
    if (CapStep == 0)
        return 0.0;
    if (FWElement->Defined(CapStep))
        return EvalPoly(Te, Tc, CapStep, *FWElement);
    const double wTop = EvalPoly(Te, Tc, FCapSteps, *FWElement);
    // The top step must return before the part-load formula, which at Te = 0 °C would give about
    // 0.954 of the full power for a capacity of 100 instead of 1.
    if (CapStep == FCapSteps)
        return wTop;
    // Power fraction of a step of 50 % capacity at this evaporating
    // temperature; each percent of step capacity above or below 50 adds or
    // removes 0.0085.
    const double T = Te + CompEvalKelvin;
    // At Te = 0 °C, T is 273.15 and F is about 0.529. A 50 % step then takes 52.9 % of the full
    // power, and a 75 % step takes 0.529 + 0.25 * 0.85 = 0.742 of it.
    const double F = 3.001443471316589 - 0.01774350627582529 * T + 3.182169169962491e-05 * T * T;
    return wTop * (F - (50.0 - FCapacities[static_cast<std::size_t>(CapStep)]) / 100.0 * 0.85);
}

double TvbkCompressorPolynomial::IAtStep(double Te, double Tc, int CapStep) const
{
    if (CapStep == 0)
        return 0.0;
    // Unlike capacity and power, the current is not estimated from the top step; a step without
    // data stays unavailable.
    if (!FIElement->Defined(CapStep))
        return CompEvalNotAvailable;
    // WAtStep gives W, hence the division by 1000. This is the power straight from the
    // polynomials, before the evaluations apply the division for open compressors and the
    // isentropic limit.
    const double value = FIFunctionOfW ? EvalPoly(WAtStep(Te, Tc, CapStep) / 1000.0, CapStep, *FIElement)
                                       : EvalPoly(Te, Tc, CapStep, *FIElement);
    // A result of zero at a running step is taken as missing data, as with coefficients that are
    // all zero.
    return std::fabs(value) <= 1e-12 ? CompEvalNotAvailable : value;
}

double TvbkCompressorPolynomial::Interpolate(double x1, double x2, double y1, double y2, double x)
{
    // The line is anchored at the second point and not clamped, so an x outside x1..x2
    // extrapolates. From (0, 0) to (100, 40) at x = 25, k is 0.4 and the result is 10. Equal x1
    // and x2 end in the fault of the checked division.
    const double k = Divide(y2 - y1, x2 - x1);
    return k * x + (y2 - k * x2);
}

// ---- heat loss -----------------------------------------------------------------------

double TvbkCompressorPolynomial::CalcFq100(double Te, double Tc) const
{
    const int top = FCapSteps;
    const double qcT = EvalPoly(Te, Tc, top, *FQcElement);
    // A Qc of zero means there is no data for the balance, so the heat loss is taken as 0 %.
    if (std::fabs(qcT) <= 1e-12)
        return 0.0;
    // Mass flow and enthalpies cancel out of the balance, so the three polynomials are enough: Qe
    // = 10000, W = 4000 and Qc = 13600 leave 400 over, a heat loss of 10 % of the power.
    const double wT = EvalPoly(Te, Tc, top, *FWElement);
    const double qeT = EvalPoly(Te, Tc, top, *FQeElement);
    // The balance mT (WT / mT + h1 - (QcT / mT + h3)) / WT with mT = QeT / (h1 - h3).
    return Divide(qeT + wT - qcT, wT) * 100.0;
}

double TvbkCompressorPolynomial::Fq100(double Te, double Tc)
{
    // The stored value does not remember its Te and Tc. CompEfficiency clears the flag before it
    // works out fQ, so one evaluation computes the value at most once, even when both
    // interpolation ends ask for it.
    if (!FFq100Calc) {
        FFq100 = CalcFq100(Te, Tc);
        FFq100Calc = true;
    }
    return FFq100;
}

double TvbkCompressorPolynomial::CalcFq100Transcritical(double Te, double Tc, double pe, double h3)
{
    const int top = FCapSteps;
    // Tc is the gas-cooler pressure in bar here, as in the other polynomial calls of the
    // transcritical path.
    const double qcT = EvalPoly(Te, Tc, top, *FQcElement);
    if (std::fabs(qcT) <= 1e-12)
        return 0.0;
    const double wT = EvalPoly(Te, Tc, top, *FWElement);
    double qeT = EvalPoly(Te, Tc, top, *FQeElement);
    if (FQeContainsM) {
        // A mass flow in kg/h: its capacity between the rating suction gas
        // (not raised to the evaporating temperature) and the gas-cooler outlet.
        TRefrigerantWrapper& refrig = GetRefrigerant();
        const double T1 = CompEvalRatingSuctionTemperature(FTestCondition, Te + CompEvalKelvin);
        const double v1 = CompEvalProperty(refrig.VTP(T1, pe, 1, -1.0));
        const double h1 = CompEvalProperty(refrig.HTV(T1, v1, 1));
        // 360 kg/h is 0.1 kg/s, which with h1 - h3 = 200000 J/kg gives 20000 W. Without the
        // conversion the balance below would add a mass flow to powers.
        qeT = qeT / 3600.0 * (h1 - h3);
    }
    return Divide(qeT + wT - qcT, wT) * 100.0;
}

double TvbkCompressorPolynomial::Fq100Transcritical(double Te, double Tc, double pe, double h3)
{
    // As in Fq100, the arguments are not compared with those of the stored value;
    // CompEfficiencyTranscritical clears the flag for each point that gets as far as the heat
    // loss.
    if (!FFq100CalcTranscritical) {
        FFq100Transcritical = CalcFq100Transcritical(Te, Tc, pe, h3);
        FFq100CalcTranscritical = true;
    }
    return FFq100Transcritical;
}

double TvbkCompressorPolynomial::FqAtStep(double Te, double Tc, int CapStep, double Qe, double W)
{
    // Without Qc data for this step the full-capacity value stands in. Otherwise Qe and W are
    // those of the operating point, not of the step, so they must be final, including the
    // isentropic limit, before this call.
    if (!FQcElement->Defined(CapStep))
        return Fq100(Te, Tc);
    // (mDotSuc (hDisc - h3) - Qc) / W with hDisc = W / mDotSuc + h1.
    return Divide(Qe + W - EvalPoly(Te, Tc, CapStep, *FQcElement), W) * 100.0;
}

double TvbkCompressorPolynomial::FqAtStepTranscritical(double Te, double Tc, double pe, double h3,
                                                       int CapStep, double Qe, double W)
{
    // pe and h3 serve this fallback alone; with step data the mass flow cancels and the balance
    // needs just Qe, W and Qc.
    if (!FQcElement->Defined(CapStep))
        return Fq100Transcritical(Te, Tc, pe, h3);
    return Divide(Qe + W - EvalPoly(Te, Tc, CapStep, *FQcElement), W) * 100.0;
}

// ---- evaluation ----------------------------------------------------------------------

void TvbkCompressorPolynomial::CompEfficiency(
    double Te, double Tc, double& DTsh, double DTsc, double Cap, double Volt, bool BuildInCapControlled,
    bool ExtDrive, double ExtDriveMinFreq, double ExtDriveMaxFreq, double ExtDriveLossPercent,
    TEfficiencyCorrelation ExtDriveEffCorr, bool HotGasByPass, double HotGasByPassMinCap, double& Qe,
    double& W, double& fQ, double& SpeedCur, double& ICur, double& CosPhi, double& EtaIs, double& EtaVol,
    double& EtaVolInj, double& VDisp, double& Pf, double& mDotSuc, double& mDotInj)
{
    // The transcritical routine creates its own status guard, so the hand-over comes before the
    // guard below. The hot-gas bypass settings are not passed on and have no effect there.
    if (FTranscritical) {
        CompEfficiencyTranscritical(Te, Tc, DTsh, DTsc, Cap, Volt, BuildInCapControlled, ExtDrive,
                                    ExtDriveMinFreq, ExtDriveMaxFreq, ExtDriveLossPercent, ExtDriveEffCorr,
                                    Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf,
                                    mDotSuc, mDotInj);
        return;
    }
    // Created ahead of the first return below, so each later exit sets the status from the final
    // VDisp.
    const CompEvalAtExit status([&]() { SetLatestStatus(VDisp); });
    auto refuse = [&]() {
        Qe = W = fQ = ICur = CosPhi = EtaIs = EtaVol = VDisp = Pf = CompEvalNotAvailable;
        mDotSuc = mDotInj = CompEvalNotAvailable;
    };

    // Cleared for each point, since the flag would otherwise carry over from the previous
    // evaluation into the status.
    FOutsideEnvelope = false;
    if (!FEnvelope->PointInEnvelope(Te, Tc)) {
        FOutsideEnvelope = true;
        FOutsideEnvelopeTeTc = {Te, Tc};
        if (FCheckEnvelope) {
            refuse();
            return;
        }
    } else if (OutsidePolynomialRange(Te, Tc)) {
        // No envelope: the point is marked, not refused.
        FOutsideEnvelope = true;
        FOutsideEnvelopeTeTc = {Te, Tc};
    }
    TRefrigerantWrapper& refrig = GetRefrigerant();
    const double TeK = Te + CompEvalKelvin;
    const double TcK = Tc + CompEvalKelvin;
    // The condensing temperature must lie at least 0.1 K above the evaporating temperature: Te =
    // 40 with Tc = 40.05 is refused. Above the critical temperature there is no dew pressure to
    // rate at, and the negated comparison also refuses a critical temperature of NaN.
    if (!std::isfinite(TeK) || !std::isfinite(TcK) || TeK + 0.1 > TcK || !(TcK <= refrig.TCK())) {
        refuse();
        return;
    }

    if (FSimpleModel) {
        SimpleModelEfficiency(TeK, TcK, DTsh, DTsc, Cap, Volt, ExtDrive, ExtDriveMinFreq, ExtDriveMaxFreq,
                              ExtDriveLossPercent, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, VDisp,
                              Pf);
        // The simple model leaves the suction mass flow to the caller at a
        // running point and injects nothing; an off or refused compressor
        // reports its own.
        if (Qe == CompEvalNotAvailable)
            mDotSuc = mDotInj = CompEvalNotAvailable;
        else if (VDisp == 0.0)
            mDotSuc = mDotInj = 0.0;
        else
            mDotInj = 0.0;
        return;
    }

    try {
        // These zeros stand when the step search below finds no step, because that path assigns
        // neither value.
        Qe = 0.0;
        W = 0.0;
        // The upper end alone is limited: a request of 120 with FLastStepCap = 100 runs as 100.
        Cap = std::min(Cap, FLastStepCap);
        const int top = FCapSteps;
        const double f = FrequencyToHz(FFrequency);
        int step = 0;  // the bracketing step of built-in capacity control

        if (ExtDrive) {
            // The capacity at the drive's lowest speed: 30 Hz of 90 Hz with FLastStepCap = 100
            // gives 33.3. Full capacity thus belongs to the drive's maximum frequency, not to the
            // frequency of the data.
            const double m = Divide(ExtDriveMinFreq * FLastStepCap, ExtDriveMaxFreq);
            const double loss = 1.0 + ExtDriveLossPercent / 100.0;
            const TEfficiencyCorrelation correlation =
                DriveCorrelation(ExtDriveEffCorr, FCompressorType);
            double kQ = 0.0;
            double kW = 0.0;
            if (Cap < m) {
                // Below the drive's range the compressor cycles at its minimum speed.
                SpeedCur = ExtDriveMinFreq;
                // The speed ratio refers to the frequency of the data, so 30 Hz with 50 Hz data
                // gives r = 0.6. The factors kQ and kW then turn the top-step polynomials into
                // values at that speed.
                const double r = ExtDriveMinFreq / f;
                SpeedCorrectionFactors(correlation, Te, Tc, r, FFrequency, kQ, kW);
                Qe = Interpolate(0.0, m, 0.0, kQ * QeAtStep(Te, Tc, top), Cap);
                const double wMin = loss * kW * WAtStep(Te, Tc, top);
                // With hot-gas bypass Qe still falls with Cap, but the power stays at its
                // minimum-speed value down to HotGasByPassMinCap and falls linearly to zero below
                // it. With a limit of 20, Cap = 10 takes half of wMin.
                if (!HotGasByPass)
                    W = Interpolate(0.0, m, 0.0, wMin, Cap);
                else if (HotGasByPassMinCap > Cap)
                    W = Interpolate(0.0, HotGasByPassMinCap, 0.0, wMin, Cap);
                else
                    W = wMin;
                // The swept volume is averaged over the cycling in the same way as Qe, so EtaVol
                // later divides two averages of the same kind.
                VDisp = Interpolate(0.0, m, 0.0, r * FV_disp_cat, Cap);
            } else {
                // Cap = 66.7 with a maximum of 90 Hz gives 60 Hz and, for 50 Hz data, r = 1.2. At
                // Cap = m the result is ExtDriveMinFreq, so both branches meet there without a
                // jump.
                SpeedCur = Divide(Cap * ExtDriveMaxFreq, FLastStepCap);
                const double r = SpeedCur / f;
                SpeedCorrectionFactors(correlation, Te, Tc, r, FFrequency, kQ, kW);
                Qe = kQ * QeAtStep(Te, Tc, top);
                W = loss * kW * WAtStep(Te, Tc, top);
                VDisp = r * FV_disp_cat;
            }
            ICur = CompEvalNotAvailable;  // no current is given for a compressor on a drive
        } else {
            if (BuildInCapControlled) {
                step = CompEvalFindStep(FCapacities, top, Cap);
                if (step > 0) {
                    // Step 1 has step 0, the stopped compressor, as its lower end. With capacities
                    // 0, 50, 100 and Cap = 75 the step is 2, and the values lie halfway between
                    // those of steps 1 and 2.
                    const double c1 = FCapacities[static_cast<std::size_t>(step - 1)];
                    const double c2 = FCapacities[static_cast<std::size_t>(step)];
                    Qe = Interpolate(c1, c2, QeAtStep(Te, Tc, step - 1), QeAtStep(Te, Tc, step), Cap);
                    const double w2 = WAtStep(Te, Tc, step);
                    // With bypass the power of the upper step is taken in full instead of being
                    // interpolated, and it falls towards zero once Cap is below
                    // HotGasByPassMinCap.
                    if (!HotGasByPass)
                        W = Interpolate(c1, c2, WAtStep(Te, Tc, step - 1), w2, Cap);
                    else if (HotGasByPassMinCap > Cap)
                        W = Interpolate(0.0, HotGasByPassMinCap, 0.0, w2, Cap);
                    else
                        W = w2;
                    // Both ends must be available, since interpolating with the mark -300 would
                    // give a number that looks like a current but means nothing.
                    const double i1 = IAtStep(Te, Tc, step - 1);
                    const double i2 = IAtStep(Te, Tc, step);
                    ICur = (i1 == CompEvalNotAvailable || i2 == CompEvalNotAvailable)
                               ? CompEvalNotAvailable
                               : Interpolate(c1, c2, i1, i2, Cap);
                }
            } else {
                // On/off cycling at the top step: the values are averages in proportion to Cap, so
                // Cap = 40 of 100 gives 40 % of capacity and current, and of power too when there
                // is no bypass.
                const double cTop = FCapacities[static_cast<std::size_t>(top)];
                Qe = Interpolate(0.0, cTop, 0.0, QeAtStep(Te, Tc, top), Cap);
                const double wTop = WAtStep(Te, Tc, top);
                if (!HotGasByPass)
                    W = Interpolate(0.0, cTop, 0.0, wTop, Cap);
                else if (HotGasByPassMinCap > Cap)
                    W = Interpolate(0.0, HotGasByPassMinCap, 0.0, wTop, Cap);
                else
                    W = wTop;
                const double iTop = IAtStep(Te, Tc, top);
                ICur = iTop == CompEvalNotAvailable ? CompEvalNotAvailable
                                                    : Interpolate(0.0, cTop, 0.0, iTop, Cap);
            }
            // Proportional to the capacity for both step control and cycling. Cap = 0 gives 0,
            // which the off test below picks up.
            VDisp = Divide(Cap, FLastStepCap) * FV_disp_cat;
        }

        // This must come before the efficiencies, the heat loss and the power factor, because they
        // all work with the divided power.
        if (FMotorConfiguration == mcOpen)
            W = Divide(W, GetStandardDimValue(3));

        double T1 = CompEvalRatingSuctionTemperature(FTestCondition, TeK);
        // Below the evaporating temperature the refrigerant would not be gas at the suction
        // pressure, so that temperature is the lower limit.
        T1 = std::max(T1, TeK);
        const double pe = RatingDewPressure(refrig, TeK);
        const double pc = RatingDewPressure(refrig, TcK);
        // The result is held back until after the off test, so an off compressor reports zeros
        // even when the fluid gives no pressures.
        const bool pressuresDefined = CompEvalDefined(pe) && CompEvalDefined(pc) && pe > 0.0 && pc > 0.0;

        // An off compressor must leave before the divisions by W and VDisp below. VDisp is set to
        // exactly 0, which differs from the refusal mark, so the status is that of a computed
        // point.
        if (VDisp < CompEvalOffVolume) {
            Qe = W = fQ = ICur = 0.0;
            CosPhi = CompEvalNotAvailable;
            EtaIs = EtaVol = VDisp = 0.0;
            Pf = pressuresDefined ? pc / pe : CompEvalNotAvailable;
            mDotSuc = mDotInj = 0.0;
            return;
        }
        if (!pressuresDefined) {
            refuse();
            return;
        }
        Pf = pc / pe;

        TRatingStates states;
        if (!SubcriticalRatingStates(refrig, T1, pe, pc, FTestCondition.DTsc, states))
            throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
        const double h1 = states.h1;
        const double h3 = states.h3;
        CompEvalRefrigeratingEffect(h1, h3);
        // Qe = 20000 W with h1 - h3 = 200000 J/kg gives 0.1 kg/s. The check above is needed
        // because a negative difference is a valid divisor and would give a negative mass flow.
        mDotSuc = Divide(Qe, h1 - h3);
        // Suction volume flow over swept volume: 0.1 kg/s at v1 = 0.05 m3/kg is 0.005 m3/s, and
        // with VDisp = 0.00625 the result is 0.8.
        EtaVol = Divide(mDotSuc * states.v1, VDisp);
        EtaIs = Divide(mDotSuc * (states.h2s - h1), W);
        // Must run before the heat loss and the power factor, as it can raise W.
        LimitToIsentropic(Te, Tc, mDotSuc * (states.h2s - h1), W, EtaIs);
        mDotInj = 0.0;

        // Drops the value of the previous point, which Fq100 would otherwise return for this one.
        FFq100Calc = false;
        // A given heat-loss factor takes precedence over the one worked out from the energy
        // balance.
        if (GetQFacDefined()) {
            fQ = GetQFactor();
        } else if (ExtDrive) {
            // On a drive the polynomials of the top step are used at each speed, so the
            // full-capacity heat loss applies and no step is interpolated.
            fQ = Fq100(Te, Tc);
        } else if (BuildInCapControlled) {
            if (step > 0)
                fQ = Interpolate(FCapacities[static_cast<std::size_t>(step - 1)],
                                 FCapacities[static_cast<std::size_t>(step)],
                                 FqAtStep(Te, Tc, step - 1, Qe, W), FqAtStep(Te, Tc, step, Qe, W), Cap);
        } else {
            // Cycling has no bracketing steps, so the line runs from step 0 to the top step. A
            // step without Qc data falls back to the full-capacity value.
            fQ = Interpolate(FCapacities[0], FCapacities[static_cast<std::size_t>(top)],
                             FqAtStep(Te, Tc, 0, Qe, W), FqAtStep(Te, Tc, top, Qe, W), Cap);
        }

        CosPhi = CompEvalNotAvailable;
        // The current is still the mark when there is no data or a drive is used; it then leaves
        // as 0, and CosPhi stays at -300.
        if (ICur > -273.0 && std::fabs(Volt) > 1e-12) {
            // The power is kept, so the current follows the inverse of the voltage: 10 A at 400 V
            // becomes 10.5 A at 380 V.
            ICur = ICur * FVoltage / Volt;
            // With 3 phases, 400 V and 10 A this is 1.732 * 400 * 10 = 6928, so W = 5500 gives a
            // CosPhi of 0.79. With one phase CosPhi stays at -300.
            const double apparent = std::sqrt(static_cast<double>(FPhases)) * Volt * ICur;
            if (FPhases > 1 && apparent != 0.0)
                CosPhi = W / apparent;
        } else {
            ICur = 0.0;
        }

        // Plain products and sums can still overflow or carry a NaN past the checked divisions.
        // One such value refuses the whole point, so the caller gets no mix of good and bad
        // numbers.
        for (double x : {Qe, W, fQ, ICur, CosPhi, EtaIs, EtaVol, VDisp, Pf, mDotSuc})
            if (!std::isfinite(x)) {
                refuse();
                return;
            }
    } catch (const EMathError&) {
        // Some outputs may already be written when the fault comes, so they are overwritten
        // together. Other exception types pass on to the caller.
        refuse();
    }
}

void TvbkCompressorPolynomial::CompEfficiency(double Te, double Tc, double& DTsh, double DTsc, double& Qe,
                                              double& W, double& fQ, double& SpeedCur, double& ICur,
                                              double& CosPhi, double& EtaIs, double& EtaVol,
                                              double& EtaVolInj, double& VDisp, double& Pf, double& mDotSuc,
                                              double& mDotInj)
{
    // Full capacity at the record's own voltage with built-in steps. The drive and bypass numbers
    // have no effect while their switches are false, and a transcritical record is still
    // redirected by the overload called here.
    CompEfficiency(Te, Tc, DTsh, DTsc, 100.0, FVoltage, true, false, 30.0, 90.0, 5.0, ecDefault, false, 50.0,
                   Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
}

void TvbkCompressorPolynomial::CompEfficiency(
    double /*PsucPa*/, double /*PdiscPa*/, double /*PinjPa*/, double /*TinjK*/, double /*Cap*/,
    double /*Volt*/, bool /*BuildInCapControlled*/, bool /*ExtDrive*/, double /*ExtDriveMinFreq*/,
    double /*ExtDriveMaxFreq*/, double /*ExtDriveLossPercent*/, TEfficiencyCorrelation /*ExtDriveEffCorr*/,
    double& W, double& fQ, double& SpeedCur, double& ICur, double& CosPhi, double& EtaIs, double& EtaVol,
    double& EtaVolInj, double& VDisp, double& Pf, double& /*DTshSuc*/, double& mDotSuc, double& mDotInj)
{
    // Vapour-injection compressors have no data model yet: nothing is available.
    W = fQ = SpeedCur = ICur = CosPhi = EtaIs = EtaVol = EtaVolInj = VDisp = Pf = CompEvalNotAvailable;
    mDotSuc = mDotInj = CompEvalNotAvailable;
    // Set directly, because this overload creates no status guard.
    FLatestStatusCode = 2;
}

// Tc is the gas-cooler pressure in bar, not a temperature, and the envelope and the polynomials
// take it in that form. The steps follow the subcritical evaluation, but without bypass or speed
// correction. The superheat and subcooling arguments are ignored; the rating states take theirs
// from FTestCondition.
void TvbkCompressorPolynomial::CompEfficiencyTranscritical(
    double Te, double Tc, double& /*DTsh*/, double /*DTsc*/, double Cap, double Volt,
    bool BuildInCapControlled, bool ExtDrive, double ExtDriveMinFreq, double ExtDriveMaxFreq,
    double ExtDriveLossPercent, TEfficiencyCorrelation /*ExtDriveEffCorr*/, double& Qe, double& W, double& fQ,
    double& SpeedCur, double& ICur, double& CosPhi, double& EtaIs, double& EtaVol, double& /*EtaVolInj*/,
    double& VDisp, double& Pf, double& mDotSuc, double& mDotInj)
{
    const CompEvalAtExit status([&]() { SetLatestStatus(VDisp); });
    auto refuse = [&]() {
        Qe = W = fQ = ICur = CosPhi = EtaIs = EtaVol = VDisp = Pf = CompEvalNotAvailable;
        mDotSuc = mDotInj = CompEvalNotAvailable;
    };

    FOutsideEnvelope = false;
    if (!FEnvelope->PointInEnvelope(Te, Tc)) {
        FOutsideEnvelope = true;
        FOutsideEnvelopeTeTc = {Te, Tc};
        if (FCheckEnvelope) {
            refuse();
            return;
        }
    } else if (OutsidePolynomialRange(Te, Tc)) {
        // No envelope: the point is marked, not refused.
        FOutsideEnvelope = true;
        FOutsideEnvelopeTeTc = {Te, Tc};
    }
    // The limits on the condensing temperature make no sense for a pressure; the test of the
    // pressure ratio below does their work.
    if (!std::isfinite(Te) || !std::isfinite(Tc)) {
        refuse();
        return;
    }
    Qe = 0.0;
    W = 0.0;
    const double TeK = Te + CompEvalKelvin;
    // 90 bar becomes 9000000 Pa, so that it can be divided by pe.
    const double p = Tc * CompEvalPaPerBar;
    if (FSimpleModel) {
        // This variant of the simple model sets the mass flows itself, so nothing is added after
        // the call.
        SimpleModelEfficiencyTranscritical(TeK, p, Cap, ExtDrive, ExtDriveMinFreq, ExtDriveMaxFreq,
                                           ExtDriveLossPercent, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs,
                                           EtaVol, VDisp, Pf, mDotSuc, mDotInj);
        return;
    }

    try {
        TRefrigerantWrapper& refrig = GetRefrigerant();
        Cap = std::min(Cap, FLastStepCap);
        const double pe = RatingDewPressure(refrig, TeK);
        if (!CompEvalDefined(pe) || !(pe > 0.0)) {
            refuse();
            return;
        }
        Pf = p / pe;
        // The gas-cooler pressure must be more than 1 % above the evaporating pressure, and the
        // negated comparison refuses a NaN ratio as well.
        if (!(Pf > 1.01)) {
            refuse();
            return;
        }
        const int top = FCapSteps;
        const double f = FrequencyToHz(FFrequency);
        int step = 0;

        if (ExtDrive) {
            // Capacity and power follow the speed ratio; no speed correction.
            const double e = Divide(ExtDriveMinFreq * 100.0, ExtDriveMaxFreq);
            const double loss = 1.0 + ExtDriveLossPercent / 100.0;
            if (Cap < e) {
                SpeedCur = ExtDriveMinFreq;
                // r multiplies capacity, power and swept volume alike, so on a drive the loss
                // factor is all that changes the ratio of power to capacity. With 30 Hz and 50 Hz
                // data r is 0.6.
                const double r = ExtDriveMinFreq / f;
                Qe = Interpolate(0.0, e, 0.0, r * QeAtStep(Te, Tc, top), Cap);
                W = Interpolate(0.0, e, 0.0, loss * r * WAtStep(Te, Tc, top), Cap);
                VDisp = Interpolate(0.0, e, 0.0, r * FV_disp_cat, Cap);
            } else {
                // This frequency serves to find r; SpeedCur is overwritten with Cap before the
                // evaluation goes on.
                SpeedCur = Divide(Cap * ExtDriveMaxFreq, FLastStepCap);
                const double r = SpeedCur / f;
                Qe = r * QeAtStep(Te, Tc, top);
                W = loss * r * WAtStep(Te, Tc, top);
                VDisp = r * FV_disp_cat;
            }
            ICur = CompEvalNotAvailable;
        } else {
            if (BuildInCapControlled) {
                step = CompEvalFindStep(FCapacities, top, Cap);
                if (step > 0) {
                    const double c1 = FCapacities[static_cast<std::size_t>(step - 1)];
                    const double c2 = FCapacities[static_cast<std::size_t>(step)];
                    // When the capacity data hold a mass flow, Qe is still in kg/h here. The
                    // interpolation is linear and works for either quantity.
                    Qe = Interpolate(c1, c2, QeAtStep(Te, Tc, step - 1), QeAtStep(Te, Tc, step), Cap);
                    W = Interpolate(c1, c2, WAtStep(Te, Tc, step - 1), WAtStep(Te, Tc, step), Cap);
                    const double i1 = IAtStep(Te, Tc, step - 1);
                    const double i2 = IAtStep(Te, Tc, step);
                    ICur = (i1 == CompEvalNotAvailable || i2 == CompEvalNotAvailable)
                               ? CompEvalNotAvailable
                               : Interpolate(c1, c2, i1, i2, Cap);
                }
            } else {
                const double cTop = FCapacities[static_cast<std::size_t>(top)];
                Qe = Interpolate(0.0, cTop, 0.0, QeAtStep(Te, Tc, top), Cap);
                W = Interpolate(0.0, cTop, 0.0, WAtStep(Te, Tc, top), Cap);
                const double iTop = IAtStep(Te, Tc, top);
                ICur = iTop == CompEvalNotAvailable ? CompEvalNotAvailable
                                                    : Interpolate(0.0, cTop, 0.0, iTop, Cap);
            }
            VDisp = Divide(Cap, FLastStepCap) * FV_disp_cat;
        }
        // The transcritical cycles read the current capacity back from here.
        SpeedCur = Cap;

        if (FMotorConfiguration == mcOpen)
            W = Divide(W, GetStandardDimValue(3));
        double T1 = CompEvalRatingSuctionTemperature(FTestCondition, TeK);
        T1 = std::max(T1, TeK);
        // Pf is already set and keeps the real pressure ratio, while the other results of the off
        // compressor become zero or, for CosPhi, the mark.
        if (VDisp < CompEvalOffVolume) {
            Qe = W = fQ = ICur = 0.0;
            CosPhi = CompEvalNotAvailable;
            EtaIs = EtaVol = VDisp = 0.0;
            mDotSuc = mDotInj = 0.0;
            return;
        }

        TRatingStates states;
        if (!TranscriticalRatingStates(refrig, T1, pe, p, FTestCondition, states))
            throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
        const double h1 = states.h1;
        const double h3 = states.h3;
        CompEvalRefrigeratingEffect(h1, h3);
        if (FQeContainsM) {
            // The capacity polynomial gives the suction mass flow in kg/h.
            mDotSuc = Qe / 3600.0;
            // Qe changes here from kg/h to a capacity, so the heat balance must come later. 720
            // kg/h is 0.2 kg/s and gives 40000 W at a difference of 200000 J/kg.
            Qe = mDotSuc * (h1 - h3);
        } else {
            mDotSuc = Divide(Qe, h1 - h3);
        }
        EtaVol = Divide(mDotSuc * states.v1, VDisp);
        EtaIs = Divide(mDotSuc * (states.h2s - h1), W);
        // A limited W is used by the heat loss and the power factor that follow, so the order
        // matters here as well.
        LimitToIsentropic(Te, Tc, mDotSuc * (states.h2s - h1), W, EtaIs);
        mDotInj = 0.0;

        // The stored value belongs to the pe and h3 of an earlier point and must be dropped before
        // the first use below.
        FFq100CalcTranscritical = false;
        if (GetQFacDefined()) {
            fQ = GetQFactor();
        } else if (ExtDrive) {
            fQ = Fq100Transcritical(Te, Tc, pe, h3);
        } else if (BuildInCapControlled) {
            if (step > 0)
                fQ = Interpolate(FCapacities[static_cast<std::size_t>(step - 1)],
                                 FCapacities[static_cast<std::size_t>(step)],
                                 FqAtStepTranscritical(Te, Tc, pe, h3, step - 1, Qe, W),
                                 FqAtStepTranscritical(Te, Tc, pe, h3, step, Qe, W), Cap);
        } else {
            // The line from FCapacities[0] to the top step covers the cycling range. pe and h3 go
            // along for steps that fall back to the full-capacity balance.
            fQ = Interpolate(FCapacities[0], FCapacities[static_cast<std::size_t>(top)],
                             FqAtStepTranscritical(Te, Tc, pe, h3, 0, Qe, W),
                             FqAtStepTranscritical(Te, Tc, pe, h3, top, Qe, W), Cap);
        }

        CosPhi = CompEvalNotAvailable;
        // The stored current belongs to FVoltage and is converted to Volt. An unavailable current,
        // as on a drive, is reported as 0 with CosPhi left at -300.
        if (ICur > -273.0 && std::fabs(Volt) > 1e-12) {
            ICur = ICur * FVoltage / Volt;
            const double apparent = std::sqrt(static_cast<double>(FPhases)) * Volt * ICur;
            if (FPhases > 1 && apparent != 0.0)
                CosPhi = W / apparent;
        } else {
            ICur = 0.0;
        }

        // A last check on the finished outputs, since a NaN from a polynomial can get here without
        // any fault being raised.
        for (double x : {Qe, W, fQ, ICur, CosPhi, EtaIs, EtaVol, VDisp, Pf, mDotSuc})
            if (!std::isfinite(x)) {
                refuse();
                return;
            }
    } catch (const EMathError&) {
        refuse();
    }
}

void TvbkCompressorPolynomial::DefaultCompEfficiency(double& Qe, double& W, double& fQ, double& SpeedCur,
                                                     double& ICur, double& CosPhi, double& EtaIs,
                                                     double& EtaVol, double& EtaVolInj, double& VDisp,
                                                     double& Pf, double& mDotSuc, double& mDotInj)
{
    const TTestCondition& c = FTestCondition;
    // A copy, because the evaluations take DTsh by reference and the stored test condition must
    // not be changed through it.
    double DTsh = c.DTsh;
    // For a transcritical record c.Tc is passed on as the gas-cooler pressure in bar.
    if (FTranscritical)
        CompEfficiencyTranscritical(c.Te, c.Tc, DTsh, c.DTsc, 100.0, FVoltage, true, false, 30.0, 90.0, 5.0,
                                    ecDefault, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj,
                                    VDisp, Pf, mDotSuc, mDotInj);
    else
        CompEfficiency(c.Te, c.Tc, DTsh, c.DTsc, 100.0, FVoltage, true, false, 30.0, 90.0, 5.0, ecDefault,
                       false, 50.0, Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf,
                       mDotSuc, mDotInj);
}

double TvbkCompressorPolynomial::DefaultCompCapacity()
{
    double Qe = 0.0, W = 0.0, fQ = 0.0, SpeedCur = 0.0, ICur = 0.0, CosPhi = 0.0, EtaIs = 0.0, EtaVol = 0.0,
           EtaVolInj = 0.0, VDisp = 0.0, Pf = 0.0, mDotSuc = 0.0, mDotInj = 0.0;
    DefaultCompEfficiency(Qe, W, fQ, SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf, mDotSuc,
                          mDotInj);
    // A refused point returns -300 and not 0, so callers must test for the mark. The call also
    // replaces the latest status and envelope flags with those of the test condition.
    return Qe;
}

// ---- transcritical simple model ------------------------------------------------------

void TvbkCompressorPolynomial::SimpleModelEfficiencyTranscritical(
    double TeK, double p, double Cap, bool ExtDrive, double ExtDriveMinFreq, double ExtDriveMaxFreq,
    double ExtDriveLossPercent, double& Qe, double& W, double& fQ, double& SpeedCur, double& ICur,
    double& CosPhi, double& EtaIs, double& EtaVol, double& VDisp, double& Pf, double& mDotSuc,
    double& mDotInj)
{
    // Reports a compressor that is off. Pf, CosPhi and SpeedCur keep what they hold at that
    // moment, and VDisp = 0 makes the status that of a computed point.
    auto zeros = [&]() {
        Qe = W = fQ = ICur = EtaIs = EtaVol = VDisp = 0.0;
        mDotSuc = mDotInj = 0.0;
    };
    auto refuse = [&]() {
        Qe = W = fQ = ICur = CosPhi = EtaIs = EtaVol = VDisp = Pf = CompEvalNotAvailable;
        mDotSuc = mDotInj = CompEvalNotAvailable;
    };
    TRefrigerantWrapper& refrig = GetRefrigerant();
    const double pe = RatingDewPressure(refrig, TeK);
    // A pressure that cannot be computed gives a ratio of 0, so the next test reports the
    // compressor as off. The polynomial variant refuses such a point instead.
    Pf = (CompEvalDefined(pe) && pe > 0.0) ? p / pe : 0.0;
    if (!(Pf > 1.01)) {
        zeros();
        return;
    }
    double T1 = CompEvalRatingSuctionTemperature(FTestCondition, TeK);
    T1 = std::max(T1, TeK);

    // Each efficiency is either a fixed number or a function of the pressure ratio, so Pf must be
    // known and tested first.
    EtaIs = FEtaIsSimpleCorr ? SimpleEtaIsCorrelation(Pf) : FEtaIsSimple;
    EtaVol = FEtaVolSimpleCorr ? SimpleEtaVolCorrelation(Pf) : FEtaVolSimple;

    // The heat loss is a fixed input of this model; no energy balance is made.
    fQ = FfQSimple;
    ICur = CompEvalNotAvailable;
    CosPhi = CompEvalNotAvailable;
    Qe = 0.0;
    W = 0.0;
    Cap = std::min(Cap, FLastStepCap);
    const double f = FrequencyToHz(FFrequency);
    double r = 0.0;
    if (!ExtDrive) {
        // Without a drive r is the share of the full swept volume: Cap = 40 of 100 gives 0.4. A
        // last step capacity of 0 gives r = 0, and the compressor counts as off.
        r = FLastStepCap != 0.0 ? Cap / FLastStepCap : 0.0;
    } else if (ExtDriveMaxFreq > 0.0 && Cap < ExtDriveMinFreq * 100.0 / ExtDriveMaxFreq) {
        // Below the drive's lowest capacity the compressor runs at its minimum speed.
        r = ExtDriveMinFreq / f;
    } else {
        // Cap = 50 of 100 with a maximum of 90 Hz gives 45 Hz and, for 50 Hz data, r = 0.9.
        const double driveHz = FLastStepCap != 0.0 ? Cap * ExtDriveMaxFreq / FLastStepCap : 0.0;
        r = driveHz / f;
    }
    // As in the polynomial variant, the transcritical cycles read the current
    // capacity in % back from here, with and without a drive; the drive's
    // frequency only sets the swept volume.
    SpeedCur = Cap;
    VDisp = r * FV_disp_cat;
    if (VDisp < CompEvalOffVolume) {
        zeros();
        return;
    }

    // An efficiency of zero or below cannot describe a running compressor.
    if (!(EtaIs > 0.0) || !(EtaVol > 0.0) || !std::isfinite(EtaIs) || !std::isfinite(EtaVol)) {
        refuse();
        return;
    }
    try {
        TRatingStates states;
        if (!TranscriticalRatingStates(refrig, T1, pe, p, FTestCondition, states))
            throw EMathError(TMathErrorKind::InvalidOp, "Refrigerant property not defined");
        CompEvalRefrigeratingEffect(states.h1, states.h3);
        // This runs the other way round from the polynomial variant: the swept volume gives the
        // mass flow, 0.8 * 0.00625 / 0.05 = 0.1 kg/s, and Qe and W follow from it.
        const double m = Divide(EtaVol * VDisp, states.v1);
        mDotSuc = m;
        Qe = m * (states.h1 - states.h3);
        // 0.1 kg/s with an isentropic rise of 40000 J/kg needs 4000 W, which at EtaIs = 0.8
        // becomes 5000 W.
        W = m * (states.h2s - states.h1) / EtaIs;
        mDotInj = 0.0;
        // A loss of 5 % turns 5000 W into 5250 W. EtaIs is not adjusted, so it describes the
        // compressor without the drive loss.
        if (ExtDrive)
            W = (1.0 + ExtDriveLossPercent / 100.0) * W;
        if (FMotorConfiguration == mcOpen)
            W = Divide(W, GetStandardDimValue(3));
        // Qe and W end in plain arithmetic that can overflow, so they are checked separately from
        // the divisions.
        CheckFinite(Qe);
        CheckFinite(W);
    } catch (const EMathError&) {
        // This sets VDisp to the mark, from which the status guard of the calling evaluation sees
        // the refusal.
        refuse();
    }
}
