/*
 * Solves steady operating points of a transcritical refrigeration pack with a receiver whose flash
 * gas is bypassed to the main suction, taken by parallel compressors, or a mix of both. The
 * general path estimates the suction state, evaluates the compressors at it, searches the bypassed
 * share at which flows and enthalpies agree, and then computes compression, flows, heat recovery
 * and the gas-cooler split. The bypass search calls the suction balance and the capacity control
 * of the parallel compressors in each trial, and they exchange data through the shared state-point
 * arrays FH, FT and FP and the flow fields. The compressor models also keep their last evaluation,
 * so the order of the evaluation calls matters. A second path solves the heat-pump case from
 * balances that are linear in the suction enthalpy and needs no bypass search.
 */
#include "Zav.CycleCalc.TranscriticalGbp.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.CycleCalc.Properties.h"
#include "Zav.Pack.Model.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Keeps the search variables usable as shares when a solver step leaves 0 to 1. A NaN passes
// through unchanged, because both comparisons with it are false.
double Clip01(double X)
{
    return std::min(std::max(X, 0.0), 1.0);
}

// Inputs and working values of one suction-enthalpy search.
struct TSuctionEnthalpyClosure {
    // J/kg. A value of 1000 or less means that no target is set, and then neither of the two modes
    // below is ever switched on.
    double hSucTarget = 0.0;
    double h4 = 0.0;
    double h4g = 0.0;
    double h9 = 0.0;
    double h12 = 0.0;
    double h20 = 0.0;
    double h22 = 0.0;
    // The bypassed share this balance is solved for. In the bypass search that is the trial share,
    // which can lie above the pack's least share.
    double phiBypassMin = 0.0;
    double phi_it = 0.0;
    double phiLt = 0.0;
    double _h11 = 0.0;      // receiver liquid given
    double _h11Curr = 0.0;  // and the one used
    double _etaT = 0.0;
    double _h1 = 0.0;
    double _h5 = 0.0;
    double _h14 = 0.0;
    double _h21 = 0.0;
    double _h23 = 0.0;
    // At most one of the two modes gets set. It decides whether the second search variable is the
    // heat exchanger effectiveness or the share of injected liquid, and it stays set until the
    // search ends.
    bool modEtaT = false;
    bool modLiqInj = false;
};

// The two residuals (kJ/kg) at the trial h5 X0 and the second variable X1:
// the IHX balance, and the distance of h14 from the suction target.
void SuctionEnthalpyResiduals(TSuctionEnthalpyClosure& c, TNRVector2& F, const TNRVector2& X)
{
    // Until a mode is set X[1] is ignored: the balance runs with the given effectiveness and no
    // injected liquid, and the outcome of that evaluation picks the mode.
    double eta = c._etaT;
    double liq = 0.0;
    if (c.modEtaT)
        eta = Clip01(X[1]);
    else if (c.modLiqInj)
        liq = Clip01(X[1]);
    // When the trial h5 lies below the saturated liquid, the receiver holds the incoming fluid
    // itself. The quality q then comes out as 0 instead of negative.
    c._h11Curr = std::min(c._h11, X[0]);
    // LT discharge and MT evaporator outlet are mixed by the LT share. Injected liquid of enthalpy
    // h22 then replaces the share liq of that mixture.
    c._h21 = c.h20 * c.phiLt + (1.0 - c.phiLt) * c.h9;
    double q = (X[0] - c._h11Curr) / (c.h12 - c._h11Curr);
    q = std::max(std::min(q, 1.0), 0.0);
    c._h23 = c.h22 * liq + (1.0 - liq) * c._h21;
    // Bypassed flash gas mixed with the evaporator stream, per unit of MT
    // suction flow.
    c._h14 = (c.h12 * q * c.phiBypassMin + c._h23 * (1.0 - q)) / (1.0 - (q - q * c.phiBypassMin));
    // The heat exchanger moves the suction gas from h14 towards h4g, the enthalpy it would have at
    // the gas-cooler outlet temperature. With eta 0.4, h14 440 and h4g 500 kJ/kg, h1 is 464 kJ/kg.
    c._h1 = eta * c.h4g + (1.0 - eta) * c._h14;
    c.phi_it = 1.0 - c.phiBypassMin;
    // Gas-cooler flow x (h4 - h5) = MT suction flow x (h1 - h14), the MT
    // suction flow being the gas-cooler flow less the flash gas not bypassed.
    const double dh = c.h12 - c._h11Curr;
    // The MT suction flow per unit gas-cooler flow is 1 - phi_it * q, and q itself is linear in
    // h5. Putting (h5 - h11) / dh for q into the balance and solving for h5 gives this quotient,
    // so the only iteration left is on the trial value used for the mixture.
    c._h5 = ((c.h4 + c._h14 - c._h1) * dh - c.phi_it * (c._h1 - c._h14) * c._h11Curr) /
            (dh - c.phi_it * (c._h1 - c._h14));
    // Dividing by 1000 gives both residuals in kJ/kg, so the solver's tolerances act on that
    // scale.
    F[0] = (c._h5 - X[0]) / 1000.0;
    F[1] = (c._h14 - c.hSucTarget) / 1000.0;
    // A mode is chosen once, and only with a target more than 1 J/kg away from h14. Later
    // evaluations keep it, as a switch halfway would change the meaning of X[1] under the solver.
    if (!c.modEtaT && !c.modLiqInj && c.hSucTarget > 1000.0) {
        const int cmp = CompareValue(c.hSucTarget, c._h14, 1.0);
        if (cmp < 0)
            c.modLiqInj = true;  // suction too warm
        else if (cmp > 0)
            c.modEtaT = true;  // suction too cold
    }
}

// Inputs and working values of one bypass search.
struct TSuctionMassFlowClosure {
    // The least share the pack must bypass: start, lower bound and possible answer of the search.
    double phiBypassMin = 0.0;
    double QeSucAccum = 0.0;
    double QScCommonLiquidLine = 0.0;
    bool HasIntercooler = false;
    double hAcEvOut = 0.0;
    double QeAC = 0.0;
    double DTshTotIT = 0.0;
    double PDiscIT = 0.0;  // bar
    double TSucIT = 0.0;   // degC
    double vItSuc = 0.0;
    double h4g = 0.0;
    double ltLoadPercent = 0.0;
    double hSucMax = 0.0;
    double hSucMin = 0.0;
    // The suction volume of the last trial, used as the starting value of the next one. Negative
    // means there is none yet.
    double v1Guess = -1.0;
    double mDotEvapMT = 0.0;
    double mDotEvapLT = 0.0;
    double VBypassed = 0.0;
    double VSucRunning = 0.0;
    // Goes into the capacity control as the volume flow offered to the parallel compressors and
    // comes back as what they leave over.
    double VRest = 0.0;
    double VAvailable = 0.0;
    double VFlashTotal = 0.0;
    double mDotAvail = 0.0;
    double v1 = 0.0;
    double pe = 0.0;  // MT evaporating pressure, Pa
    // Keeps the caller's permission for parallel compression, because RunPc is cleared in any
    // trial that has no flash gas and has to be restored for the next.
    bool AllowPc = false;
    bool RunPc = false;
    bool RunAC = false;
};

// The suction volume flow of a parallel compressor at its last evaluation;
// none after a refused one.
double ParallelFlow(const TvbkCompressorModel& Comp)
{
    return Comp.VDisp() > 0.0 && Comp.EtaVol() > 0.0 ? Comp.VDisp() * Comp.EtaVol() : 0.0;
}

// The parallel compressors' evaluation conditions and the flow the lead
// compressor is to take.
struct TParallelLeadClosure {
    // One object carries both the operating conditions and the flow to be met, so the search on
    // the lead compressor needs only the capacity as its variable. Lead and VSucRest must be set
    // before Residual is called.
    double TItSuc = 0.0;     // degC
    double PItDisc = 0.0;    // bar
    double DTshTotIT = 0.0;  // K
    double VSucRest = 0.0;   // m3/s
    TvbkCompressorModel* Lead = nullptr;

    void Evaluate(TvbkCompressorModel& Comp, double Cap) const
    {
        // The model gets a local copy, so the superheat stays the same for all evaluations
        // whatever the call does with its argument.
        double dtsh = DTshTotIT;
        Comp.CompEfficiency(TItSuc, PItDisc, dtsh, 0.0, Cap, 400.0);
    }
    // The lead's flow at Cap relative to the flow asked for; a capacity the
    // model limited counts as far too much.
    double Residual(double Cap) const
    {
        Evaluate(*Lead, Cap);
        if (Cap > Lead->Speed())
            return Cap * VSucRest;
        // Relative to the flow asked for, so the solver's tolerance is a fraction: a flow of 0.011
        // m3/s against 0.010 asked for gives 0.1.
        return (ParallelFlow(*Lead) - VSucRest) / VSucRest;
    }
};

}  // namespace

// Tells a compressor rejected at its operating point from one that is merely off. A negative
// displacement is a refusal by itself, but a zero one counts only when the polynomial also reports
// that the point lies outside the envelope.
bool ZavCycleCalcTranscriticalGbp::Refused(TvbkCompressorModel& Comp) const
{
    return Comp.VDisp() < 0.0 || (Comp.VDisp() <= 0.0 && Comp.CompressorPoly().OutsideEnvelope());
}

// ---- the suction balance ----------------------------------------------------------

bool ZavCycleCalcTranscriticalGbp::CalcSuctionEnthalpy(double hSucMin, double hSucMax, double phiBypassMin,
                                                       double ltLoadPercent, double& Liq, double& EtaT,
                                                       double h4, double h4g, double h9, double& h11,
                                                       double h12, double h20, double h22, double& h1,
                                                       double& h5, double& h14, double& h21, double& h23)
{
    // Solves the mixing and heat exchanger balance for a given bypassed share. With a suction
    // target, h5 and one control variable are searched together; without one, h5 alone. The
    // outputs are written only on success, so after a failure the caller's arguments keep what
    // they held.
    TSuctionEnthalpyClosure c;
    c.h4 = h4;
    c.h4g = h4g;
    c.h9 = h9;
    c.h12 = h12;
    c.h20 = h20;
    c.h22 = h22;
    c.phiBypassMin = phiBypassMin;
    c.phiLt = ltLoadPercent;
    c._etaT = EtaT;
    c._h11 = h11;
    // The search for h5 starts 2 % below the gas-cooler outlet enthalpy, since the heat exchanger
    // cools that gas.
    const double x0 = 0.98 * h4;
    bool ok = false;
    if (hSucMax > 1000.0 || hSucMin > 1000.0) {
        // The upper limit wins when both are given. Which of the two it was makes no difference to
        // the search, which picks its mode from the side of the target h14 falls on.
        c.hSucTarget = hSucMax > 1000.0 ? hSucMax : hSucMin;
        // The start of the second variable is the last injected share if there was one, else the
        // effectiveness, else 0.1. With Liq 0 and EtaT 0.3 the search starts at 0.3.
        double s = Liq > 0.01 ? Liq : (EtaT > 0.01 ? EtaT : 0.1);
        if (s < 0.01)
            s = 0.1;
        TNRVector2 X{x0, s};
        try {
            ok = NewtonRaphson2Unbounded(X, 1e-5, 1.0, 20, [&c](TNRVector2& F, const TNRVector2& XX) {
                SuctionEnthalpyResiduals(c, F, XX);
            });
        } catch (const std::exception&) {
            ok = false;
        }
        // Only the variable that was searched is written back, clipped as in the residuals. If h14
        // met the target without help no mode was set, and both keep their values.
        if (ok) {
            if (c.modEtaT)
                EtaT = Clip01(X[1]);
            else if (c.modLiqInj)
                Liq = Clip01(X[1]);
        }
    } else {
        double x = x0;
        try {
            // With no target the second residual has no meaning, so only F[0] is used. The 0.0
            // passed as second variable is not read, because without a target no mode can be set.
            ok = Secant1(
                x, 0.001, 10,
                [&c](double X0) {
                    TNRVector2 F{};
                    SuctionEnthalpyResiduals(c, F, TNRVector2{X0, 0.0});
                    return F[0];
                },
                0.5 * h4, 1.25 * h4);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok) {
        h1 = c._h1;
        h5 = c._h5;
        h14 = c._h14;
        h11 = c._h11Curr;
        h21 = c._h21;
        h23 = c._h23;
    }
    return ok;
}

// ---- the bypass search ------------------------------------------------------------------

void ZavCycleCalcTranscriticalGbp::SolveSuctionMassFlows(double hSucMin, double hSucMax, double vItSuc,
                                                         double h4g, double phiBypassMin, double ltLoadPercent,
                                                         double& EtaT, double QeAC, double hAcEvOut,
                                                         double QScCommonLiquidLine, double QeSucAccum,
                                                         double TSucIT, double PDiscIT, double DTshTotIT,
                                                         TIntermediateLoad& IntermLoad, bool HasIntercooler)
{
    // Finds the bypassed share x at which the parallel compressors leave exactly that share of the
    // flash gas over. Each trial runs the whole chain of suction balance, main compressors,
    // receiver split and parallel compressors, and writes the shared fields, so the fields hold
    // the state of the last trial afterwards. On failure IntermLoad and EtaT keep the caller's
    // values.
    TSuctionMassFlowClosure c;
    c.phiBypassMin = phiBypassMin;
    c.QeSucAccum = QeSucAccum;
    c.QScCommonLiquidLine = QScCommonLiquidLine;
    c.HasIntercooler = HasIntercooler;
    c.hAcEvOut = hAcEvOut;
    c.QeAC = QeAC;
    c.DTshTotIT = DTshTotIT;
    c.PDiscIT = PDiscIT;
    c.TSucIT = TSucIT;
    c.vItSuc = vItSuc;
    c.h4g = h4g;
    c.ltLoadPercent = ltLoadPercent;
    c.hSucMax = hSucMax;
    c.hSucMin = hSucMin;
    c.v1Guess = -1.0;
    // The two modes exclude each other. With an AC load the parallel compressors draw from the AC
    // evaporator, so all flash gas is bypassed and the share stays at 1.
    if (IntermLoad == TIntermediateLoad::Parallel) {
        c.AllowPc = true;
        c.RunPc = true;
    } else if (IntermLoad == TIntermediateLoad::AC) {
        c.RunAC = true;
    }
    // Both are start values as well as results: a trial hands the values it found to the next one
    // through these fields.
    FLiqBypassCalc = 0.0;
    FEtaTCalc = EtaT;

    c.pe = FP[1];
    // The residual: the bypassed share the compressors leave over less the
    // trial share x. AtLeast tells that the compressors leave exactly the
    // least share over at the least share, which is then the answer.
    auto trial = [this, &c](double x, bool& AtLeast) -> double {
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        const double pe = c.pe;
        c.RunPc = c.AllowPc;
        CalcSuctionEnthalpy(c.hSucMin, c.hSucMax, x, c.ltLoadPercent, FLiqBypassCalc, FEtaTCalc, FH[4], c.h4g,
                            FH[9], FH[11], FH[12], FH[20], FH[22], FH[1], FH[5], FH[14], FH[21], FH[23]);
        // The suction volume sets the mass flow of the main compressors, so it has to be known
        // before the loop below.
        CycleFluidTVHP(ref, FH[1], pe, FT[1], c.v1, CycleVapour, -1.0, c.v1Guess);
        c.v1Guess = c.v1;

        FVSuc = 0.0;
        FmDotDisc = 0.0;
        for (int i = 0; i < FPackModel->NComp(); ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            comp.CalcCompCycle(c.v1, FCap[static_cast<std::size_t>(i)]);
            FVSuc += comp.VSuc();
            FmDotDisc += comp.GetmDot();
        }
        FEtaVol = IsZero(FVDisp) ? 0.0 : FVSuc / FVDisp;

        FH[10] = FH[5];
        // Vapour quality at the receiver inlet. It is the flash gas share of the gas-cooler flow.
        Fx_10 = (FH[10] - FH[11]) / (FH[12] - FH[11]);
        if (CompareValue(Fx_10, 0.0, 1e-5) <= 0) {
            // No flash gas: nothing for the parallel compressors.
            Fx_10 = 0.0;
            c.RunPc = false;
            // Without flash the liquid leaving the receiver has the enthalpy of what enters it, so
            // the points fed from it must see this value.
            FH[11] = FH[10];
        }

        // Holds when no parallel compressor runs: all flash gas goes through the bypass, and the
        // residual is 0 at x = 1.
        double share = 1.0;
        if (c.RunPc) {
            // Only the flash gas not bypassed leaves the MT suction flow.
            FmDotCond = Divide(FmDotDisc, 1.0 - Fx_10 * (1.0 - x));
            // Example: with 1.0 kg/s through the main compressors, quality 0.4 and x 0.25, the
            // gas-cooler flow is 1 / (1 - 0.3) = 1.429 kg/s. Of it 0.857 is liquid and 0.571 flash
            // gas, 0.143 of that bypassed, and 0.857 + 0.143 gives the main flow of 1.0 again.
            FmDotEvap = FmDotCond * (1.0 - Fx_10);
            c.mDotAvail = FmDotCond * Fx_10;
            c.VFlashTotal = c.mDotAvail * c.vItSuc;
            c.VAvailable = c.VFlashTotal * (1.0 - x);
            // Only the flash gas above the trial share is offered to the compressors; the call
            // overwrites VRest with the part not taken.
            c.VRest = c.VAvailable;
            SetIntermStagePackCapacities(c.TSucIT, c.PDiscIT, c.DTshTotIT, c.VRest, c.VSucRunning);
            c.VBypassed = c.VFlashTotal - (c.VAvailable - c.VRest);
            // A remainder of up to 1 % of the offer, or below zero, counts as none, so small
            // errors of the capacity search do not open the bypass.
            if (CompareValue(Divide(c.VRest, c.VAvailable), 0.0, 0.01) <= 0) {
                // VBypassed equals x times the flash volume plus VRest, so the two agree when x is
                // 0. Clearing it as well makes the share exactly 0, which lets a least share of 0
                // be recognised as the answer.
                if (SameValue(c.VBypassed, c.VRest, 1e-8))
                    c.VBypassed = 0.0;
                c.VRest = 0.0;
            }
            share = Divide(c.VBypassed, c.VFlashTotal);
            FmDotBP = c.VBypassed / c.vItSuc;
            FVSuc_it = c.VAvailable - c.VRest;
            FmDotPC = c.mDotAvail - FmDotBP;
        } else {
            FmDotCond = FmDotDisc;
            FmDotPC = 0.0;
            FmDotBP = FmDotCond * Fx_10;
            FmDotEvap = FmDotCond * (1.0 - Fx_10);
            FVSuc_it = 0.0;
        }
        if (c.RunAC) {
            // The flow the AC evaporator needs for its load. FH[18] is the liquid enthalpy from
            // the previous trial, or the caller's start value in the first, since it is only
            // updated further down.
            c.mDotAvail = Divide(c.QeAC, c.hAcEvOut - FH[18]);
            c.VAvailable = c.mDotAvail * c.vItSuc;
            c.VRest = c.VAvailable;
            SetIntermStagePackCapacities(c.TSucIT, c.PDiscIT, c.DTshTotIT, c.VRest, c.VSucRunning);
            if (CompareValue(Divide(c.VRest, c.VAvailable), 0.0, 0.01) <= 0)
                c.VRest = 0.0;
            // What the compressors cannot take is dropped from the AC flow, so the AC load may be
            // met only in part.
            FVSuc_it = c.VAvailable - c.VRest;
            FmDotAC = FVSuc_it / c.vItSuc;
            // The AC flow joins the main discharge in the gas cooler, so the bypass and evaporator
            // flows are worked out again from the larger total.
            FmDotCond = FmDotDisc + FmDotAC;
            FmDotBP = FmDotCond * Fx_10;
            FmDotEvap = FmDotCond * (1.0 - Fx_10);
        } else {
            FmDotAC = 0.0;
        }

        // The LT share applies to the liquid left after injection and AC flow. With 1.0 kg/s of
        // liquid, 0.1 injected, 0.2 to the AC and an LT share of 0.25, the LT stage gets 0.7 *
        // 0.25 = 0.175 and the MT evaporators the remaining 0.525 kg/s.
        c.mDotEvapLT = (FmDotEvap - FmDotEvap * FLiqBypassCalc - FmDotAC) * c.ltLoadPercent;
        const bool subcool = c.QScCommonLiquidLine > 1e-10;
        // With an intercooler only the LT liquid is cooled, to saturation at pe, and the
        // subcooling load is spread over the LT flow alone. Otherwise the common liquid line is
        // subcooled, so the load is spread over the whole evaporator flow and LT and MT see the
        // same liquid.
        if (c.HasIntercooler) {
            FH[18] = FH[11];
            FH[19] = CycleProp(ref.Refrigerant->HBubP(pe, -1.0, -1.0));
            if (subcool)
                FH[19] -= Divide(c.QScCommonLiquidLine, c.mDotEvapLT);
        } else {
            FH[18] = subcool ? FH[11] - Divide(c.QScCommonLiquidLine, FmDotEvap) : FH[11];
            FH[19] = FH[18];
        }
        c.mDotEvapMT = FmDotEvap - FmDotAC - c.mDotEvapLT - FmDotEvap * FLiqBypassCalc;
        // Heat taken up in the suction accumulator cools the MT liquid ahead of the evaporators,
        // which lowers the inlet enthalpy by the load divided by the MT flow.
        FH[7] = c.QeSucAccum > 1e-10 ? FH[18] - Divide(c.QeSucAccum, std::max(c.mDotEvapMT, 0.0)) : FH[18];
        FH[6] = FH[7];
        FH[22] = FH[18];
        FH[25] = FH[18];

        // Positive when more flash gas is left over than the trial assumed, which calls for a
        // larger x.
        const double r = share - x;
        // Both conditions are needed: x must reproduce itself, and the reproduced share must be
        // the least one. A match at a larger share is left to the solver's own tolerance.
        AtLeast = SameValue(r, 0.0, 1e-10) && SameValue(share, c.phiBypassMin, 1e-10);
        return r;
    };

    double x = phiBypassMin;
    bool ok = false;
    try {
        // The search starts at the least share. A pack without parallel
        // compressors bypasses all flash gas, so that first trial is
        // already the answer and no search is needed (nor an exception to
        // end it); otherwise the search takes the first trial over as its
        // own first residual.
        bool atLeast = false;
        const double r0 = trial(phiBypassMin, atLeast);
        if (atLeast) {
            ok = true;
        } else {
            bool first = true;
            // Replays the first residual instead of running the trial twice. The exact comparison
            // holds only for the unchanged start value; any other first argument is evaluated
            // normally.
            const auto residual = [&](double t) {
                if (first && t == phiBypassMin) {
                    first = false;
                    return r0;
                }
                first = false;
                const double r = trial(t, atLeast);
                // The exception is the way out of the solver from inside its callback. It is
                // caught below as a success, so it must not be reported as an error.
                if (atLeast)
                    throw EBypassZero();
                return r;
            };
            ok = Secant1(x, 1e-5, 10, residual, phiBypassMin, 1.0);
        }
    } catch (const EBypassZero&) {
        x = phiBypassMin;
        ok = true;
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) {
        // Reports what really ran: a permitted parallel compression that found no flash gas comes
        // back as None, and the caller then skips the intermediate compression.
        if (c.RunPc)
            IntermLoad = TIntermediateLoad::Parallel;
        else if (c.RunAC)
            IntermLoad = TIntermediateLoad::AC;
        else
            IntermLoad = TIntermediateLoad::None;
        EtaT = FEtaTCalc;
    }
}

// ---- the parallel compressors ------------------------------------------------------------

void ZavCycleCalcTranscriticalGbp::SetIntermStagePackCapacities(double TItSuc, double PItDisc, double DTshTotIT,
                                                                double& VRest, double& VSucRunning)
{
    // Shares the offered flow VRest among the parallel compressors and sets FCap_it. The models
    // must have been evaluated at full capacity for this suction state first, because the flows
    // are read from their last evaluation. VRest comes back less the flow of the running
    // compressors; zero or below means they can take it all.
    const int n = FPackModel->NComp_it();
    VSucRunning = 0.0;
    // Without parallel compressors VRest stays as it came, so the caller sees the whole offer left
    // over.
    if (n == 0)
        return;
    TParallelLeadClosure k;
    k.TItSuc = TItSuc;
    k.PItDisc = PItDisc;
    k.DTshTotIT = DTshTotIT;
    auto evaluate = [&k](TvbkCompressorModel& Comp, double Cap) { k.Evaluate(Comp, Cap); };
    auto flow = [](const TvbkCompressorModel& Comp) { return ParallelFlow(Comp); };

    bool anyCont = false;
    int last = 0;
    // Switches on compressors in pack order until their full flow exceeds the offer. With three of
    // flow 4 each and an offer of 6, the sum passes 6 at the second, so last is 1 and the third
    // stays off.
    for (int i = 0; i < n; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
        if (comp.ContinuousOrSpeed())
            anyCont = true;
        VSucRunning += comp.EtaVol() > 0.0 ? comp.V_disp_100() * comp.EtaVol() : 0.0;
        last = i;
        if (VSucRunning > VRest)
            break;
    }
    // Everything between runs at full capacity and one compressor is left for the modulation: the
    // first if a continuous or speed-controlled one was switched on, otherwise the last. VRest is
    // then the flow that one has to cover.
    for (int i = n - 1; i >= 0; --i) {
        TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
        double& cap = FCap_it[static_cast<std::size_t>(i)];
        if (i > last) {
            cap = 0.0;
        } else if ((i == 0 && anyCont) || (i == last && !anyCont)) {
            // modulated below
        } else {
            cap = comp.MaxCapacity();
            VRest -= flow(comp);
        }
    }

    if (anyCont) {
        TvbkCompressorModel& lead = FPackModel->Compressor_it(0);
        double& cap0 = FCap_it[0];
        const double vlead = flow(lead);
        // The speed of the last evaluation. In a repeated trial of the bypass search it is a good
        // start, so it is read before the evaluations below replace it.
        const double slead = lead.Speed();
        double v = vlead;
        // When the lead already delivers the flow asked for, its capacity and evaluation are kept
        // and no search runs.
        if (CompareValue(vlead, VRest, 1e-6) != 0) {
            const double vmax0 = lead.EtaVol() > 0.0 ? lead.V_disp_100() * lead.EtaVol() : 0.0;
            const double cmin = lead.MinCapacity();
            const double cmax = lead.MaxCapacity();
            // The flow at the least capacity decides between on/off operation and a search. For
            // example, with a least capacity of 30 % delivering 3 and a need of 2, the lead gets
            // 20 %.
            evaluate(lead, cmin);
            const double vmin = flow(lead);
            if (vmin > VRest) {
                // Below its minimum the lead runs on and off.
                cap0 = VRest / vmin * cmin;
            } else {
                evaluate(lead, cmax);
                const double speedMax = lead.Speed();
                // Even full speed is not enough, so the lead runs at the speed the model allowed
                // and the rest is returned to the caller.
                if (VRest > flow(lead)) {
                    cap0 = speedMax;
                } else {
                    // Starts from the earlier speed if that lies below the maximum. Otherwise the
                    // start is interpolated: with limits 30 and 100 % and half of the full flow
                    // needed it is 65 %.
                    cap0 = speedMax > slead ? slead : cmin + VRest / vmax0 * (cmax - cmin);
                    k.Lead = &lead;
                    k.VSucRest = VRest;
                    auto res = [&k](double Cap) { return k.Residual(Cap); };
                    try {
                        Secant1(cap0, 0.005, 10, res, cmin, speedMax);
                    } catch (const std::exception&) {
                        // the last trial stands
                    }
                }
            }
            // Taken from the last evaluation, whichever branch made it, so the flow subtracted is
            // the one the model holds now.
            v = flow(lead);
        }
        VRest -= v;
    } else {
        // The last one switched on runs the share of the time its flow is needed.
        TvbkCompressorModel& comp = FPackModel->Compressor_it(last);
        // Example: a compressor of flow 4 with 2 still needed gets half of its maximum capacity.
        // The min keeps it at its maximum when the need exceeds its flow, and a compressor that
        // delivers nothing gets 0 instead of a division by zero.
        const double v = flow(comp);
        FCap_it[static_cast<std::size_t>(last)] =
            v > 0.0 ? std::min(VRest / v * comp.MaxCapacity(), comp.MaxCapacity()) : 0.0;
        VRest -= v;
    }
}

bool ZavCycleCalcTranscriticalGbp::RunParallelCompression()
{
    FParallelCompressorRunning = ParallelCompressorsCanRun();
    return FParallelCompressorRunning;
}

// Finds the discharge temperature from the enthalpy. If the property call gives no usable number
// the isentropic temperature is used, so a failed inversion does not discard the whole point.
// TGuess and VGuess are starting values, negative for none.
void ZavCycleCalcTranscriticalGbp::DischargeTemperature(double H2, double P2, double T2s, double TGuess,
                                                        double VGuess)
{
    double v2 = 0.0;
    FPackModel->Refrig().TVHP(H2, P2, FT[2], v2, CycleVapour, TGuess, VGuess);
    if (!std::isfinite(FT[2]) || FT[2] < -300.0)
        FT[2] = T2s;
}

// Sets the result fields that follow directly from the inputs. It also zeroes the capacity sum, so
// it has to run before the loops that add to it.
void ZavCycleCalcTranscriticalGbp::EchoInputs(double TeK, double pgc, double Tgo, double EtaT)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    FPgcCalc = pgc;
    FTgoCalc = Tgo + CycleKelvin;
    FTeCalc = TeK;
    // Above the critical pressure there is no condensing temperature, and 0 is reported.
    FTcCalc = ref.PCK() > pgc ? CycleProp(ref.TBubP(pgc, -1.0)) : 0.0;
    FTdSatCalc = FTcCalc;
    FEtaTCalc = EtaT;
    FPackCompCap = 0.0;
}

// ---- the gas-cooler heat split -------------------------------------------------------------

void ZavCycleCalcTranscriticalGbp::GasCoolerHeats(double pgc, double pe, double mMT, double dTSink)
{
    // Splits the gas-cooler heat for reporting. FmDotCond and points 4, 8 and 16 must be final
    // before the call. The stretch between the two split points belongs to neither FQDesup nor
    // FQSubCool, so the two do not add up to the full gas-cooler heat.
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    const double hDewPe =
        FFixed.Get(FixedHDewPe, pe, 0.0, [&] { return CycleProp(ref.HDewP(pe, -1.0, -1.0)); });
    // The superheating part of the MT load, counted from saturated vapour up to the evaporator
    // outlet.
    FQeSup = mMT * (FH[8] - hDewPe);
    FHgcIn = FH[16];
    FHgcOut = FH[4];
    FTgcOut = FT[4];
    FTgcIn = FT[16];
    FTcPseudo = CycleProp(ref.GetGasCoolerPseudoTc(pgc));
    // The split around the pseudo-critical point, or at the saturation.
    if (CompareValue(pgc, ref.PCK(), 10000.0) >= 0) {
        FHcPseudo = CycleProp(ref.HTP(FTcPseudo, pgc, CycleVapour, ref.VCK()));
        // The sink's temperature rise per J/kg given off by the refrigerant. A rise of 10 K over
        // 200000 J/kg gives 5e-5 K per J/kg. Without a sink rise the slope is 0.
        const double dTdH = IsZero(dTSink) ? 0.0 : Divide(dTSink, FHgcIn - FHgcOut);
        // Kept at least 1 K above the pseudo-critical temperature, so the desuperheating part ends
        // before the point where the subcooling part begins.
        FTgcPP = std::max(FTcPseudo + 1.0, CycleProp(ref.GetGasCoolerPinch_DTDH_P(dTdH, pgc)));
        FHgcPP = CycleProp(ref.HTP(FTgcPP, pgc, CycleVapour, ref.VCK()));
        FQDesup = FmDotCond * (FH[16] - FHgcPP);
        FQSubCool = FmDotCond * (FHcPseudo - FH[4]);
    } else {
        // Below the critical pressure the split uses the saturation enthalpies, and the
        // pseudo-critical enthalpy is set to their mean. FTgcPP and FHgcPP are not written here.
        const double hb = CycleProp(ref.HBubP(pgc, -1.0, -1.0));
        const double hd = CycleProp(ref.HDewP(pgc, -1.0, -1.0));
        FHcPseudo = (hb + hd) / 2.0;
        FQDesup = FmDotCond * (FH[16] - hd);
        FQSubCool = FmDotCond * (hb - FH[4]);
    }
}

// ---- one operating point --------------------------------------------------------------------

TWarnings ZavCycleCalcTranscriticalGbp::CalcCycle(double Te, double DTsh, double DTshNonUse, double QeAC,
                                                  double TeAC, double DTshIT, double DTshNonUseIT,
                                                  double /*TsucCalc*/, double Pgc, double Tgo, double TInterm,
                                                  double EtaT, double Volt, double QScCommonLiquidLine,
                                                  double QeSucAccum, double hDiscLT, double ltLoadPercent,
                                                  const std::vector<double>& Cap, double TEndHR,
                                                  TIntermediateLoad IntermLoad, bool ConvSpeedCap,
                                                  bool HasIntercooler, double dTSink)
{
    // Runs in stages that build on each other: pressures and known points, full-load evaluation of
    // the parallel compressors, a first suction estimate, the main compressors at that suction,
    // the bypass search, and last the compression and the heats. FCap and FCap_it end up holding
    // the capacities really used, 0 for a refused compressor.
    TWarnings warnings;
    try {
        SizeCapacityArrays();
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        auto& H = FH;
        auto& T = FT;
        auto& P = FP;
        const double TeK = Te + CycleKelvin;
        const double pgc = Pgc * CyclePaPerBar;
        EchoInputs(TeK, pgc, Tgo, EtaT);
        FTEndHrK = TEndHR + CycleKelvin;
        // Each Get below names a property, the values it depends on and the way to compute it.
        // When a formula changes, the values passed must still cover everything it reads.
        FFixed.Begin(ref);
        const double pe = FFixed.Get(FixedPe, TeK, 0.0, [&] { return CycleProp(ref.PDewT(TeK)); });

        // The parallel compressors' suction: the AC evaporator's, else the
        // receiver's.
        const bool ac = IntermLoad == TIntermediateLoad::AC;
        // With an AC load the intermediate suction is the AC evaporator's outlet, so its useful
        // superheat counts too. Otherwise the gas comes saturated from the receiver and only the
        // non-useful superheat is added.
        const double TItSuc = ac ? TeAC : TInterm;
        const double DTshTotIT = ac ? DTshIT + DTshNonUseIT : DTshNonUseIT;

        const double tiK = TInterm + CycleKelvin;
        const double titK = TItSuc + CycleKelvin;
        const double pi = FFixed.Get(FixedPi, tiK, 0.0, [&] { return CycleProp(ref.PDewT(tiK)); });
        const double pit = FFixed.Get(FixedPit, titK, 0.0, [&] { return CycleProp(ref.PDewT(titK)); });
        for (int i : {1, 7, 8, 9, 13, 14, 19, 20, 21, 22, 23})
            P[i] = pe;
        for (int i : {12, 6, 10, 11, 18})
            P[i] = pi;
        for (int i : {24, 25, 26})
            P[i] = pit;
        for (int i : {2, 3, 4, 5, 15, 16, 17})
            P[i] = pgc;
        // Outside the range of the fluid data, or with the evaporating pressure above the
        // discharge pressure, the point has no solution. The results are cleared without a
        // warning.
        if (P[2] > ref.PMax() || P[1] > P[2]) {
            ClearResults();
            return warnings;
        }

        H[12] = FFixed.Get(FixedH12, pi, 0.0, [&] { return CycleProp(ref.HDewP(pi, -1.0, -1.0)); });
        H[13] = H[12];
        H[11] = FFixed.Get(FixedH11, pi, 0.0, [&] { return CycleProp(ref.HBubP(pi, -1.0, -1.0)); });
        H[22] = H[11];
        T[4] = Tgo + CycleKelvin;
        T[10] = T[11] = T[12] = TInterm + CycleKelvin;
        T[7] = TeK;
        T[8] = T[7] + DTsh;
        H[8] = FFixed.Get(FixedH8, T[8], pe, [&] { return CycleProp(ref.HTP(T[8], pe, CycleVapour, -1.0)); });
        T[9] = T[8] + DTshNonUse;
        // Without non-useful superheat points 8 and 9 are the same state, so the property call is
        // saved.
        H[9] = IsZero(DTshNonUse) ? H[8] : FFixed.Get(FixedH9, T[9], pe, [&] {
            return CycleProp(ref.HTP(T[9], pe, CycleVapour, -1.0));
        });
        T[25] = TeAC + CycleKelvin;
        T[26] = T[25] + DTshIT;
        // The AC evaporator's outlet matters only with an AC load.
        H[26] = FFixed.Get(FixedH26, T[26], pit, [&] { return ref.HTP(T[26], pit, CycleVapour, -1.0); });
        // Checks the value only when it is going to be used, so an unusable AC temperature does
        // not clear a point without AC load.
        if (ac)
            CycleProp(H[26]);
        H[4] = CycleProp(ref.HTP(T[4], pgc, CycleLiquid, ref.VTP(T[4], pgc, CycleLiquid, -1.0)));
        // A zero hDiscLT means that none is given. The LT gas then has the state of the MT outlet
        // and leaves the mixture at H[9].
        H[20] = IsZero(hDiscLT) ? H[9] : hDiscLT;
        // Suction gas heated to the gas-cooler outlet temperature: the IHX's limit.
        const double h4g = CycleProp(ref.HTP(T[4], pe, CycleVapour, -1.0));
        T[24] = TItSuc + CycleKelvin + DTshTotIT;
        H[24] = FFixed.Get(FixedH24, T[24], pit, [&] { return CycleProp(ref.HTP(T[24], pit, CycleVapour, -1.0)); });

        // What the parallel compressors can take at all.
        const int nIt = FPackModel->NComp_it();
        if (IntermLoad != TIntermediateLoad::None) {
            // This pass at maximum capacity also prepares the search: SetIntermStagePackCapacities
            // reads the displacement and volumetric efficiency it leaves in the models.
            FVDisp_it = 0.0;
            for (int i = 0; i < nIt; ++i) {
                TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
                double& cap = FCap_it[static_cast<std::size_t>(i)];
                cap = comp.MaxCapacity();
                double dtsh = DTshTotIT;
                comp.CompEfficiency(TItSuc, Pgc, dtsh, 0.0, cap, Volt);
                if (Refused(comp))
                    warnings.Include(wParallelOutOfenvelope);
                else
                    FVDisp_it += comp.VDisp();
            }
            // With all of them refused or absent the point is solved as one without intermediate
            // load, and all flash gas is bypassed.
            if (IsZero(FVDisp_it) || FVDisp_it < 0.0)
                IntermLoad = TIntermediateLoad::None;
        }
        const double phiBypassMin =
            IntermLoad == TIntermediateLoad::Parallel ? FPackModel->MinFlashBypassCap() : 1.0;

        // First estimate of the suction state.
        double liq = 0.0;
        // Both limits are 0, so this solves the heat exchanger alone at the given effectiveness
        // and the least share. The superheat it yields is needed before the compressor models can
        // be evaluated.
        if (!CalcSuctionEnthalpy(0.0, 0.0, phiBypassMin, ltLoadPercent, liq, EtaT, H[4], h4g, H[9], H[11], H[12],
                                 H[20], H[22], H[1], H[5], H[14], H[21], H[23])) {
            // No operating point; a yearly run goes on with the next hour.
            ClearResults();
            warnings.Include(wTcNotFound);
            return warnings;
        }
        double v1 = 0.0;
        CycleFluidTVHP(ref, H[1], pe, T[1], v1, CycleVapour);
        double DTshSuc = T[1] - TeK;
        // The suction enthalpy there would be without bypassed flash gas. Comparing it with the
        // target below tells whether the target acts as an upper or a lower limit.
        const double hmix = EtaT * h4g + (1.0 - EtaT) * H[23];
        // A first suction temperature, replaced once the point is solved.
        try {
            double vmix = 0.0;
            CycleFluidTVHP(ref, hmix, pe, FTsucCalc, vmix, CycleVapour);
        } catch (const std::exception&) {
            FTsucCalc = NotDefValue;
        }

        // Main compressors.
        const int nComp = FPackModel->NComp();
        FVDisp = 0.0;
        for (int i = 0; i < nComp; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            double& cap = FCap[static_cast<std::size_t>(i)];
            cap = CycleCap(Cap, i);
            const double cmax = comp.MaxCapacity();
            // Capacities up to 0.001 count as off, so rounding residues do not start a compressor.
            if (cap > 0.001) {
                const bool convert = ConvSpeedCap && cmax < 100.0;
                double vmax = 0.0;
                if (convert) {
                    // Evaluated before the wanted capacity and not after it, because the model
                    // must be left at the wanted capacity for the later CalcCompCycle calls.
                    comp.CompEfficiency(Te, Pgc, DTshSuc, 0.0, cmax, Volt);
                    if (Refused(comp))
                        warnings.Include(wOutOfEnvelope);
                    vmax = comp.VDisp();
                }
                comp.CompEfficiency(Te, Pgc, DTshSuc, 0.0, cap, Volt);
                if (Refused(comp)) {
                    cap = 0.0;
                    warnings.Include(wOutOfEnvelope);
                } else {
                    // With conversion the capacity becomes a percentage of the displacement at the
                    // model's maximum: 12 against 20 m3/h gives 60 %.
                    FVDisp += comp.VDisp();
                    if (convert && vmax > 0.0)
                        cap = comp.VDisp() / vmax * 100.0;
                }
            } else {
                cap = 0.0;
            }
            FPackCompCap += cap;
        }
        // The mean over the whole pack, stopped compressors included: 100, 50 and 0 % give 50 %.
        FPackCompCap = nComp > 0 ? FPackCompCap / nComp : 0.0;
        if (IsZero(FVDisp)) {
            ClearResults();
            return warnings;
        }

        // The suction target.
        if (HasIntercooler)
            DTshSuc = 0.0;
        // With an intercooler the target is saturated vapour at pe; otherwise it is the superheat
        // the models were evaluated at, so the search ends at the suction state they were given.
        const double htarget = CycleProp(ref.HTP(TeK + DTshSuc, pe, CycleVapour, -1.0));
        const double vItSuc =
            FFixed.Get(FixedV24, T[24], pit, [&] { return CycleProp(ref.VTP(T[24], pit, CycleVapour, -1.0)); });
        double hSucMin = 0.0;
        double hSucMax = 0.0;
        // Within 1 J/kg no limit is set, and the search then solves the balance without a target.
        const int cmpTarget = CompareValue(htarget, hmix, 1.0);
        if (cmpTarget < 0)
            hSucMax = htarget;
        else if (cmpTarget > 0)
            hSucMin = htarget;

        // The first trial with an AC load reads H[18] before it sets it, so it needs a start value
        // here.
        H[18] = H[11];
        SolveSuctionMassFlows(hSucMin, hSucMax, vItSuc, h4g, phiBypassMin, ltLoadPercent, EtaT, QeAC, H[26],
                              QScCommonLiquidLine, QeSucAccum, TItSuc, Pgc, DTshTotIT, IntermLoad,
                              HasIntercooler);

        // Main compression.
        CycleFluidTVHP(ref, H[1], pe, T[1], v1, CycleVapour);
        FPSuc = pe;
        FPDisc = pgc;
        FPLiq = pi;
        {
            double vliq = 0.0;
            CycleFluidTVHP(ref, H[6], pi, FTliq, vliq, CycleLiquid);
        }
        FTInterm = TInterm + CycleKelvin;
        const double s1 = CycleProp(ref.STV(T[1], v1, CycleVapour));
        double T2s = 0.0;
        double v2s = 0.0;
        ref.TVSP(s1, pgc, T2s, v2s, CycleVapour, -1.0, -1.0);
        const double h2s = CycleProp(ref.HTV(CycleProp(T2s), CycleProp(v2s), CycleVapour));

        FWComp = 0.0;
        FQComp = 0.0;
        FICur = 0.0;
        for (int i = 0; i < nComp; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            // The search called the models with the volume alone, for the flows. This call adds
            // the enthalpies, from which the power and heat loss summed below are taken.
            comp.CalcCompCycle(v1, H[1], h2s, FCap[static_cast<std::size_t>(i)]);
            FWComp += comp.W();
            FQComp += comp.QComp();
            FICur += comp.I_cur();
        }
        if (!IsZero(FWComp)) {
            // The isentropic rise divided by FEtaIs is the power per kg, and Ff_Q is the
            // percentage of it lost as heat. A rise of 40 kJ/kg at efficiency 0.8 means 50 kJ/kg
            // of power; with 10 % lost, 45 kJ/kg reach the gas.
            FEtaIs = FmDotDisc * (h2s - H[1]) / FWComp;
            Ff_Q = FQComp / FWComp * 100.0;
        } else {
            FEtaIs = 0.0;
            Ff_Q = 0.0;
        }
        // Without power the discharge is the isentropic one.
        H[2] = IsZero(FEtaIs) ? h2s : H[1] + (h2s - H[1]) / FEtaIs * (1.0 - Ff_Q / 100.0);
        H[3] = H[2];
        DischargeTemperature(H[2], pgc, T2s, T2s, v2s);
        FTDisc = T[2];
        T[3] = T[2];

        // Parallel (or AC) compression.
        if (IntermLoad != TIntermediateLoad::None) {
            const double s24 = CycleProp(ref.STV(T[24], vItSuc, CycleVapour));
            double T2 = 0.0;
            double v2 = 0.0;
            ref.TVSP(s24, pgc, T2, v2, CycleVapour, -1.0, -1.0);
            const double h2sit = CycleProp(ref.HTV(CycleProp(T2), CycleProp(v2), CycleVapour));
            // The sums of the full-capacity pass above are replaced by those at the capacities
            // found.
            FVDisp_it = 0.0;
            FWComp_it = 0.0;
            FQComp_it = 0.0;
            FPackCompCap_it = 0.0;
            for (int i = 0; i < nIt; ++i) {
                TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
                double& cap = FCap_it[static_cast<std::size_t>(i)];
                const double cmax = comp.MaxCapacity();
                const double cmin = comp.MinCapacity();
                double vmax = 0.0;
                // Gives the reference for converting the capacity further down. It has to come
                // before the evaluation at cap, which must be the last one CalcCompCycle sees.
                if (cmax < 100.0 && cap < cmax) {
                    double dtsh = DTshTotIT;
                    comp.CompEfficiency(TItSuc, Pgc, dtsh, 0.0, cmax, Volt);
                    if (Refused(comp))
                        warnings.Include(wOutOfEnvelope);
                    vmax = comp.VDisp();
                }
                if (cap < cmax) {
                    double dtsh = DTshTotIT;
                    comp.CompEfficiency(TItSuc, Pgc, dtsh, 0.0, cap, Volt);
                }
                // A compressor that is off may also show no displacement, so only one asked to run
                // can raise the warning.
                const bool refused = cap > 0.001 && Refused(comp);
                if (refused) {
                    warnings.Include(wParallelOutOfenvelope);
                    cap = 0.0;
                }
                comp.CalcCompCycle(vItSuc, H[24], h2sit, cap);
                if (!refused && cap < 100.0 && vmax > 0.0)
                    cap = comp.VDisp() / vmax * 100.0;
                // A compressor below its own range runs part of the time: its
                // flow and power count as the share cap of its displacement at
                // full capacity. An evaluation that already scaled them down
                // to that share is taken as it is.
                double f = 1.0;
                // Example: cap 15 %, least 30 %, maximum 100 % and a full displacement of 10 give
                // a share of 1.5. If the model was evaluated at 3, f is 0.5; if it already reports
                // 1.5, f is 1 and nothing is scaled twice.
                if (CompareValue(cap, cmin, 0.1) <= 0) {
                    const double vShare = cap / cmax * comp.V_disp_100();
                    f = comp.VDisp() > 0.0 ? std::min(1.0, vShare / comp.VDisp()) : 0.0;
                }
                FVDisp_it += f * comp.VDisp();
                FWComp_it += f * comp.W();
                FQComp_it += f * comp.QComp();
                FPackCompCap_it += cap;
            }
            FPackCompCap_it = nIt > 0 ? FPackCompCap_it / nIt : 0.0;
            const bool parallel = IntermLoad == TIntermediateLoad::Parallel;
            double m = parallel ? FmDotPC : FmDotAC;
            if (!IsZero(FWComp_it)) {
                FEtaVol_it = IsZero(FVDisp_it) ? 0.0 : FVSuc_it / FVDisp_it;
                FEtaIs_it = m * (h2sit - H[24]) / FWComp_it;
                Ff_q_it = FQComp_it / FWComp_it * 100.0;
                H[15] = IsZero(FEtaIs_it) ? h2sit
                                          : H[24] + (h2sit - H[24]) / FEtaIs_it * (1.0 - Ff_q_it / 100.0);
                // Both discharges mix ahead of the gas cooler by mass flow. For example, 1.0 kg/s
                // at 480 and 0.25 kg/s at 440 kJ/kg give 472 kJ/kg.
                H[16] = (FmDotDisc * H[3] + m * H[15]) / (FmDotDisc + m);
                FQe_it = parallel ? m * (H[10] - H[11]) : m * (H[26] - H[25]);
                FCOP_it = FQe_it / FWComp_it;
            } else {
                FEtaVol_it = FEtaIs_it = Ff_q_it = FQe_it = FCOP_it = 0.0;
                H[15] = H[2];
                H[16] = H[3];
                if (parallel) {
                    // Nothing compressed: the flash gas goes to the bypass.
                    FmDotBP += FmDotPC;
                    FmDotPC = 0.0;
                    m = 0.0;
                }
            }
            FmDot[15] = m;
            FmDot[24] = m;
        } else {
            // Nothing is compressed from the intermediate level, so its points take the main
            // discharge state and its results are zeroed, which keeps values of an earlier point
            // from being reported.
            H[15] = H[16] = H[3];
            T[15] = T[16] = T[3];
            FVDisp_it = FWComp_it = FQComp_it = FEtaVol_it = FEtaIs_it = Ff_q_it = FQe_it = FCOP_it = 0.0;
            std::fill(FCap_it.begin(), FCap_it.end(), 0.0);
            FPackCompCap_it = 0.0;
            FmDot[15] = 0.0;
            FmDot[24] = 0.0;
        }

        // Mass flows of the state points.
        FmDot[12] = FmDotBP + FmDotPC;
        FmDot[13] = FmDotBP;
        for (int i : {4, 5, 10, 16, 17})
            FmDot[i] = FmDotCond;
        FmDot[11] = FmDot[18] = FmDotEvap;
        // The same split of the evaporator flow as in the trial of SolveSuctionMassFlows. The two
        // must be changed together, or flows and enthalpies no longer belong to the same point.
        const double minj = FmDotEvap * FLiqBypassCalc;
        const double mLT = (FmDotEvap - minj - FmDotAC) * ltLoadPercent;
        const double mMT = FmDotEvap - FmDotAC - mLT - minj;
        FmDot[22] = minj;
        FmDot[19] = FmDot[20] = mLT;
        for (int i = 6; i <= 9; ++i)
            FmDot[i] = mMT;
        FmDot[25] = FmDot[26] = FmDotAC;
        FmDot[21] = mLT + mMT;
        FmDot[23] = mLT + mMT + minj;
        // All that reaches the main suction: both evaporator streams, the injected liquid and the
        // bypassed flash gas.
        for (int i : {1, 2, 3, 14})
            FmDot[i] = mLT + mMT + minj + FmDotBP;
        FmDotEvapLT = mLT;

        // Heats.
        FQe = mMT * (H[8] - H[7]) + mLT * (H[20] - H[19]);
        // Counts the MT gas up to point 9, so it includes the non-useful superheat that FQe leaves
        // out. The energy balance below needs this one.
        FQeStar = mMT * (H[9] - H[7]) + mLT * (H[20] - H[19]);
        FQComp = Ff_Q / 100.0 * FWComp;
        FQc = FmDotCond * (H[16] - H[4]);
        // The gas-cooler heat from the other side of the balance: heat taken up plus compressor
        // power less shell losses. It can be compared with FQc, which comes from the enthalpies.
        FQcCheck = FWComp + FQeStar + FWComp_it - FQComp - FQComp_it;
        FQDesup = 0.0;
        Performance();

        {
            double v16 = 0.0;
            CycleFluidTVHP(ref, H[16], pgc, T[16], v16, CycleVapour);
        }

        // Heat recovery down to TEndHR.
        bool recovery = FTEndHrK > 5.0;
        // An end temperature of 5 K or less means that no heat recovery is wanted.
        if (recovery) {
            T[17] = FTEndHrK;
            // Below the critical pressure the branch depends on the dew temperature. Exactly at it
            // the bubble enthalpy is taken, so the whole condensation counts as recovered.
            if (CompareValue(pgc, ref.PCK(), 0.0) < 0) {
                const double tDew = CycleProp(ref.TDewP(pgc, -1.0));
                if (T[17] > tDew)
                    H[17] = CycleProp(ref.HTP(T[17], pgc, CycleVapour, -1.0));
                else if (SameValue(T[17], tDew, 0.0))
                    H[17] = CycleProp(ref.HBubP(pgc, -1.0, -1.0));
                else
                    H[17] = CycleProp(ref.HTP(T[17], pgc, CycleLiquid, -1.0));
            } else {
                H[17] = CycleProp(ref.HTP(T[17], pgc, CycleLiquid, -1.0));
            }
            // Recovery only cools the gas. An end state above the gas-cooler inlet is treated as
            // no recovery, which keeps the recovered heat from going negative.
            recovery = H[17] <= H[16];
        }
        if (!recovery) {
            H[17] = H[16];
            T[17] = T[16];
        }
        FTsucCalc = TeK + DTshSuc;
        // Limited to the heat available, so FQc cannot fall below zero through it: of 100 kW with
        // 60 recovered, 40 stay in FQc. FQcCheck still refers to the total.
        FQHeatRecovery = std::min(FmDotCond * (H[16] - H[17]), FQc);
        FQc -= FQHeatRecovery;

        GasCoolerHeats(pgc, pe, mMT, dTSink);
    } catch (const EMathError&) {
        ClearResults();
    }
    return warnings;
}

// ---- the heat-pump cycle in closed form ------------------------------------------------------

TWarnings ZavCycleCalcTranscriticalGbp::CalcCycleExplicit(
    double Te, double DTsh, double DTshNonUse, double /*QeAC*/, double /*TeAC*/, double /*DTshIT*/,
    double /*DTshNonUseIT*/, double /*TsucCalc*/, double Pgc, double Tgo, double TInterm, double EtaT, double Volt,
    double /*QScCommonLiquidLine*/, double /*QeSucAccum*/, double /*hDiscLT*/, double ltLoadPercent,
    const std::vector<double>& Cap, double /*TEndHR*/, TIntermediateLoad IntermLoad, bool /*ConvSpeedCap*/,
    bool /*HasIntercooler*/, double HdiscLT_a, double HdiscLT_b, double dTSink)
{
    // Solves the point from the linear balances set out below, after the compressors have given
    // their volume flow. That flow does not depend on the suction enthalpy here, so no search
    // around the compressor models is needed.
    TWarnings warnings;
    try {
        SizeCapacityArrays();
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        auto& H = FH;
        auto& T = FT;
        auto& P = FP;
        const double TeK = Te + CycleKelvin;
        const double pgc = Pgc * CyclePaPerBar;
        EchoInputs(TeK, pgc, Tgo, EtaT);
        FFixed.Begin(ref);
        // Provisional; replaced by T[1] once the suction state is known.
        FTsucCalc = TeK + DTsh + DTshNonUse;
        FVDisp = 0.0;
        FVSuc = 0.0;

        const int nComp = FPackModel->NComp();
        for (int i = 0; i < nComp; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            double& cap = FCap[static_cast<std::size_t>(i)];
            cap = CycleCap(Cap, i);
            if (cap > 0.001) {
                comp.CompEfficiency(Te, Pgc, cap, Volt);
                if (Refused(comp)) {
                    // A compressor refused at the point delivers nothing.
                    cap = 0.0;
                    warnings.Include(wOutOfEnvelope);
                } else {
                    FVDisp += comp.VDisp();
                    // The suction volume flow is summed here because it turns the flow ratios
                    // solved below into mass flows.
                    FVSuc += comp.VDisp() * comp.EtaVol();
                }
            } else {
                cap = 0.0;
            }
            FPackCompCap += cap;
        }
        FPackCompCap = nComp > 0 ? FPackCompCap / nComp : 0.0;
        if (IsZero(FVDisp)) {
            ClearResults();
            return warnings;
        }

        const double pe = CycleProp(ref.PDewT(TeK));
        const double pi = CycleProp(ref.PDewT(TInterm + CycleKelvin));
        for (int i : {1, 7, 8, 9, 13, 14, 17})
            P[i] = pe;
        FPEvap = pe;
        for (int i : {12, 6, 10, 11})
            P[i] = pi;
        for (int i : {2, 3, 4, 5, 15, 16})
            P[i] = pgc;
        FPSuc = pe;
        FPDisc = pgc;
        FPLiq = pi;
        if (pgc > ref.PMax()) {
            ClearResults();
            return warnings;
        }

        T[4] = Tgo + CycleKelvin;
        T[7] = TeK;
        T[6] = T[10] = T[11] = T[12] = TInterm + CycleKelvin;
        FTliq = FTInterm = TInterm + CycleKelvin;

        const double h12 = CycleProp(ref.HDewP(pi, -1.0, -1.0));
        double h11 = CycleProp(ref.HBubP(pi, -1.0, -1.0));
        H[6] = H[7] = h11;
        T[8] = TeK + DTsh;
        H[8] = CycleProp(ref.HTP(T[8], pe, CycleVapour, -1.0));
        T[9] = T[8] + DTshNonUse;
        H[9] = IsZero(DTshNonUse) ? H[8] : CycleProp(ref.HTP(T[9], pe, CycleVapour, -1.0));
        const double h4 = CycleProp(ref.HTP(T[4], pgc, CycleLiquid, -1.0));
        H[4] = h4;
        const double H4_gas = CycleProp(ref.HTP(T[4], pe, CycleVapour, -1.0));
        // The LT discharge enthalpy is linear in the pressure the LT stage discharges into, here
        // pe.
        const double hD = HdiscLT_a * pe + HdiscLT_b;
        // The receiver vapour's volume; nothing below depends on it.
        ref.VDewT(T[12], -1.0);

        // Only the case without intermediate load is solved here; any other clears the results. Lz
        // is therefore 0 below and stays in the formulas as a term of the balances.
        if (IntermLoad != TIntermediateLoad::None) {
            ClearResults();
            return warnings;
        }
        const double Lz = 0.0;
        FParallelCompressorRunning = false;

        // The balances per unit compressor flow are linear in h14:
        //   h1 = eta h4g + (1 - eta) h14                       (IHX, suction side)
        //   (1 + Lz)(h4 - h5) = h1 - h14                        (IHX)
        //   (1 + Lz)(h5 - h12) = (Lt + Ly)(h11 - h12)           (receiver)
        //   Ly (hD - h11) = lambda ((h1 - h4) + Lz (h12 - h4))  (LT share)
        //   h14 = Lt h9 + Ly hD + (1 - Lt - Ly) h12             (suction mixture)
        // With S = Lt + Ly the mixture is h14 = h12 + S (h9 - h12) + Ly (hD - h9).
        // Without flash gas (the gas reaches the receiver subcooled) S is
        // 1 + Lz and the receiver liquid is the gas itself.
        const double eta = EtaT;
        const double lambda = ltLoadPercent;
        // Both heat exchanger outlets as straight lines in h14: h1 = a1 + b1 * h14 and h5 = a5 +
        // b5 * h14. With eta 0.4 and Lz 0, h5 is h4 - 0.4 * (H4_gas - h14).
        const double a1 = eta * H4_gas;
        const double b1 = 1.0 - eta;
        const double a5 = h4 - eta * H4_gas / (1.0 + Lz);
        const double b5 = eta / (1.0 + Lz);
        double ay = 0.0;
        double by = 0.0;
        // The exact solution for the receiver liquid h11, with or without flash gas.
        auto solve = [&](bool Flash, double& h14, double& S) {
            ay = 0.0;
            by = 0.0;
            // Ly = ay + by * h14 follows from the LT share with h1 put in from its line. Without
            // an LT load both stay 0, and the division by hD - h11 is not needed.
            if (!IsZero(lambda)) {
                const double dD = hD - h11;
                ay = Divide(lambda * (a1 - h4 + Lz * (h12 - h4)), dD);
                by = Divide(lambda * b1, dD);
            }
            // S = as + bs * h14 is the liquid share of the receiver inflow. With h12 430, h11 200
            // and h5 269 kJ/kg it is 161 / 230 = 0.7, so 30 % is flash gas.
            double as = 1.0 + Lz;
            double bs = 0.0;
            if (Flash) {
                as = Divide((1.0 + Lz) * (a5 - h12), h11 - h12);
                bs = Divide((1.0 + Lz) * b5, h11 - h12);
            }
            // Putting both lines for S and Ly into the mixture balance leaves h14 as the only
            // unknown. The constant parts form the numerator and the factors of h14 the
            // denominator.
            h14 = Divide(h12 + as * (H[9] - h12) + ay * (hD - H[9]), 1.0 - bs * (H[9] - h12) - by * (hD - H[9]));
            S = as + bs * h14;
        };
        double h14 = 0.0;
        double S = 0.0;
        solve(true, h14, S);
        double h1 = a1 + b1 * h14;
        double h5 = h4 + (h14 - h1) / (1.0 + Lz);
        // A liquid enthalpy above h5 would mean a negative flash share, so the first solution does
        // not apply here.
        if (h11 > h5) {
            // The gas reaches the receiver subcooled: no flash gas, and the
            // liquid the LT stage takes is the gas itself, which in turn
            // depends on the LT share; a few substitutions settle it.
            for (int k = 0; k < 50; ++k) {
                // solve reads h11 by reference, so it has to be set before each call. Without an
                // LT load the result does not depend on h11 and the second pass settles; if 50
                // passes are not enough the last values stand.
                h11 = h5;
                solve(false, h14, S);
                h1 = a1 + b1 * h14;
                const double h5New = h4 + (h14 - h1) / (1.0 + Lz);
                const bool settled = SameValue(h5New, h5);
                h5 = h5New;
                if (settled)
                    break;
            }
            h11 = h5;
            H[6] = H[7] = h5;
        }
        const double Ly = ay + by * h14;
        const double Lt = S - Ly;
        // The LT discharge mixed with the evaporator outlet.
        H[13] = H[9] + Divide(Ly * (hD - H[9]), S);
        H[10] = h5;
        H[12] = h12;
        H[1] = h1;
        H[5] = h5;
        H[11] = h11;
        H[14] = h14;
        double v1 = 0.0;
        CycleFluidTVHP(ref, h1, pe, T[1], v1, CycleVapour);

        // This flow scales the ratios. The loop below sums the flow again from the compressor
        // models for the power and the efficiencies.
        FmDotDisc = FVSuc / v1;
        // The flash gas left after the liquid share S; with S 0.7 it is 30 % of the compressor
        // flow.
        FmDotBP = (1.0 - S) * FmDotDisc;
        FmDotPC = Lz * FmDotDisc;
        const double mMT = Lt * FmDotDisc;
        const double mLT = Ly * FmDotDisc;
        FmDotEvap = mMT + mLT;
        FmDotEvapLT = mLT;

        FVDisp_it = FVSuc_it = FWComp_it = FQComp_it = FPackCompCap_it = 0.0;
        FEtaVol_it = FEtaIs_it = Ff_q_it = FQe_it = FCOP_it = 0.0;
        H[15] = h12;
        FTsucCalc = T[1];

        const double s1 = CycleProp(ref.STV(T[1], v1, CycleVapour));
        double T2s = 0.0;
        double v2s = 0.0;
        ref.TVSP(s1, pgc, T2s, v2s, CycleVapour, -1.0, -1.0);
        const double h2s = CycleProp(ref.HTV(CycleProp(T2s), CycleProp(v2s), CycleVapour));
        // Cleared only now, because the flows above still needed FVSuc and FmDotDisc from the
        // first evaluation.
        FVSuc = FmDotDisc = FWComp = FQComp = FICur = 0.0;
        for (int i = 0; i < nComp; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            comp.CalcCompCycle(v1, H[1], H[8], h2s, H[5], FCap[static_cast<std::size_t>(i)]);
            FVSuc += comp.VSuc();
            FWComp += comp.W();
            FmDotDisc += comp.GetmDot();
            FQComp += comp.QComp();
            FICur += comp.I_cur();
        }
        // Guards the divisions: without power the efficiencies are 0 and the discharge point is
        // the isentropic one.
        if (!IsZero(FWComp)) {
            FEtaVol = FVSuc / FVDisp;
            FEtaIs = FmDotDisc * (h2s - H[1]) / FWComp;
            Ff_Q = FQComp / FWComp * 100.0;
            H[2] = H[1] + (h2s - H[1]) / FEtaIs * (1.0 - Ff_Q / 100.0);
        } else {
            FEtaVol = FEtaIs = Ff_Q = 0.0;
            H[2] = h2s;
        }
        DischargeTemperature(H[2], pgc, T2s, -1.0, -1.0);
        FTDisc = T[2];

        H[16] = (FmDotDisc * H[2] + FmDotPC * H[15]) / (FmDotDisc + FmDotPC);
        FmDotCond = FmDotDisc + FmDotPC;

        FmDot[10] = (Lz + 1.0) * FmDotDisc;
        FmDot[12] = (1.0 - (S - Lz)) * FmDotDisc;
        FmDot[15] = FmDotPC;
        FmDot[11] = mMT + mLT;
        for (int i = 6; i <= 9; ++i)
            FmDot[i] = mMT;
        for (int i : {1, 2, 3, 14})
            FmDot[i] = FmDotDisc;
        for (int i : {4, 5, 16})
            FmDot[i] = FmDotCond;
        FmDot[13] = mLT + mMT;

        // The LT stage enters with its discharge enthalpy, so its share contains the compression
        // work of that stage as well as its cooling load.
        FQe = mMT * (H[8] - H[7]) + mLT * (hD - H[11]);
        FQeStar = mMT * (H[9] - H[7]) + mLT * (hD - H[11]);
        FQComp = Ff_Q / 100.0 * FWComp;
        FQc = FmDotCond * (H[16] - H[4]);
        FQcCheck = FWComp + FQeStar + FWComp_it - FQComp - FQComp_it;
        FQDesup = 0.0;
        Performance();
        // This variant ignores the end temperature of heat recovery, so FQc remains the full
        // gas-cooler heat.
        FQHeatRecovery = 0.0;

        {
            double v16 = 0.0;
            CycleFluidTVHP(ref, H[16], pgc, T[16], v16, CycleVapour);
        }
        GasCoolerHeats(pgc, pe, mMT, dTSink);
    } catch (const EMathError&) {
        ClearResults();
    }
    return warnings;
}
