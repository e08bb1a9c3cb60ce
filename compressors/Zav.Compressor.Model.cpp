/*
 * Combines one compressor record with its installation options to get capacity, power, mass flow,
 * current and heat flows at an operating point. The record's evaluation fills the catalogue
 * values, efficiencies and swept volume; the cycle code then applies these to refrigerant
 * enthalpies and specific volumes. Everything passes through member fields that the next
 * evaluation overwrites, so CalcCompCycle needs a CompEfficiency call for the same point first,
 * while the full CapacityAtCondition performs both steps. A refused point shows as -300 in the
 * fields, and the cycle code tests for it before calculating. Load and Save keep the record's
 * identity and the options in a project section.
 */
#include "Zav.Compressor.Model.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// -300 marks a value that is not available; below -273 a value counts as such.
constexpr double CompModelNotAvailable = -300.0;

// The tolerance is absolute, so this serves as a guard before a division and not as a comparison
// of nearly equal values. NaN counts as not zero.
bool CompModelIsZero(double Value)
{
    return std::fabs(Value) <= 1e-12;
}

// Folds just the letters A to Z, so the result does not depend on the locale; other bytes must
// match exactly.
bool CompModelSameText(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const auto lower = [](char C) {
            return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
        };
        if (lower(A[i]) != lower(B[i]))
            return false;
    }
    return true;
}

// Any frequency setting other than f60 counts as 50 Hz.
double CompModelMainsHz(const TvbkCompressorPolynomial& Poly)
{
    return Poly.Frequency() == f60 ? 60.0 : 50.0;
}

// The share by which a pressure drop given at full load shrinks at Cap.
double CompModelDropFactor(double Cap)
{
    // At Cap 50 this gives 0.5^1.8, about 0.287, so a full-load drop of 2 K becomes about 0.57 K.
    return std::pow(Cap / 100.0, 1.8);
}

}  // namespace

TvbkCompressorModel::TvbkCompressorModel() : FCompressorPoly(std::make_unique<TvbkCompressorPolynomial>())
{
    // Index 0 is the drive loss, 1 the highest and 2 the lowest frequency. Load and
    // MarkAutoCompressor use the same indices, so the three places must stay in step.
    FExternalDriveLossPercent = GetStandardDimValue(0);
    FExternalDriveMaxFreq = GetStandardDimValue(1);
    FExternalDriveMinFreq = GetStandardDimValue(2);
}

TvbkCompressorModel::~TvbkCompressorModel() = default;

void TvbkCompressorModel::Assign(const TvbkCompressorModel& ACompModel)
{
    if (&ACompModel == this)
        return;
    // Copies into the record this model already owns, so the two models do not share one. The
    // results here still belong to the earlier record until the next evaluation. A new
    // installation option has to be added to this list as well as to Load and Save.
    FCompressorPoly->Assign(*ACompModel.FCompressorPoly);
    FAutoComp = ACompModel.FAutoComp;
    FBuildInCapacityControlled = ACompModel.FBuildInCapacityControlled;
    FExternalDrive = ACompModel.FExternalDrive;
    FExternalDriveMaxFreq = ACompModel.FExternalDriveMaxFreq;
    FExternalDriveMinFreq = ACompModel.FExternalDriveMinFreq;
    FExternalDriveLossPercent = ACompModel.FExternalDriveLossPercent;
    FExternalDriveEffCorr = ACompModel.FExternalDriveEffCorr;
    FHotGasByPass = ACompModel.FHotGasByPass;
    FHotGasByPassMinCap = ACompModel.FHotGasByPassMinCap;
    FBooster = ACompModel.FBooster;
    FOffCyclePower = ACompModel.FOffCyclePower;
}

void TvbkCompressorModel::SetCompressorPoly(const TvbkCompressorPolynomial& Value)
{
    FCompressorPoly->Assign(Value);
}

bool TvbkCompressorModel::SameCompressor(const TvbkCompressorModel& AModel) const
{
    // Compares the records alone: two models with different drives or bypass settings can still be
    // the same compressor.
    return FCompressorPoly->SameCompressor(*AModel.FCompressorPoly);
}

bool TvbkCompressorModel::VapourInjection() const
{
    return FCompressorPoly->VapourInjection();
}

bool TvbkCompressorModel::ContinuousOrSpeed() const
{
    // A record with continuous steps counts only while the built-in control is switched on; a
    // drive or a bypass is enough by itself.
    return FExternalDrive || FHotGasByPass ||
           (FCompressorPoly->ContinuousStep() && FBuildInCapacityControlled);
}

void TvbkCompressorModel::GetEssential(double& AQe, double& AW, double& AfQ, double& AICur, double& ACosPhi,
                                       double& AEtaIs, double& AEtaVol, double& AVDisp, double& APf) const
{
    AQe = FQe;
    AW = FW;
    AfQ = FfQ;
    AICur = FI_cur;
    ACosPhi = FCosPhi;
    AEtaIs = FEtaIs;
    AEtaVol = FEtaVol;
    AVDisp = FVDisp;
    APf = FPf;
}

void TvbkCompressorModel::GetEssentialCat(double& AQe, double& AW, double& AfQ, double& AICur,
                                          double& ACosPhi, double& AEtaIs, double& AEtaVol, double& AVDisp,
                                          double& APf) const
{
    // Only capacity, power, current and power factor have separate catalogue fields. The remaining
    // values are the same ones GetEssential returns.
    AQe = FQe_cat;
    AW = FW_cat;
    AfQ = FfQ;
    AICur = FI_cat;
    ACosPhi = FCosPhi_cat;
    AEtaIs = FEtaIs;
    AEtaVol = FEtaVol;
    AVDisp = FVDisp;
    APf = FPf;
}

// ---- derived values ------------------------------------------------------------------

double TvbkCompressorModel::GetMinCapacity() const
{
    // The drive takes precedence over the bypass, as in GetV_disp_min. With 25 Hz lowest and 75 Hz
    // highest the minimum is 33.3 %, because 100 % means the highest drive frequency and not the
    // mains frequency.
    if (FExternalDrive)
        return FExternalDriveMinFreq / FExternalDriveMaxFreq * 100.0;
    if (FHotGasByPass)
        return FHotGasByPassMinCap;
    return FCompressorPoly->FirstStepCap();
}

double TvbkCompressorModel::GetMaxCapacity() const
{
    if (FExternalDrive || FHotGasByPass)
        return 100.0;
    return FCompressorPoly->LastStepCap();
}

double TvbkCompressorModel::GetV_disp_100() const
{
    // The catalogue swept volume is taken to hold at mains frequency and to grow in proportion to
    // speed: a 75 Hz drive on a 50 Hz record gives 1.5 times V_disp_cat.
    if (FExternalDrive)
        return FExternalDriveMaxFreq / CompModelMainsHz(*FCompressorPoly) * FCompressorPoly->V_disp_cat();
    return FCompressorPoly->V_disp_cat();
}

double TvbkCompressorModel::GetV_disp_min() const
{
    const double vCat = FCompressorPoly->V_disp_cat();
    // Refers to mains frequency, not to the drive's maximum: 25 Hz on a 50 Hz record sweeps half
    // of V_disp_cat.
    if (FExternalDrive)
        return vCat * FExternalDriveMinFreq / CompModelMainsHz(*FCompressorPoly);
    if (FHotGasByPass)
        return vCat * FHotGasByPassMinCap / GetMaxCapacity();
    // The first step is taken relative to the last one, so steps of 50 and 100 % give half the
    // catalogue volume.
    return FCompressorPoly->FirstStepCap() / GetMaxCapacity() * vCat;
}

// ---- results ----------------------------------------------------------------------------

void TvbkCompressorModel::ClearResults()
{
    FEtaIs = 0.0;
    FEtaVol = 0.0;
    FEtaVolInj = 0.0;
    FVDisp = 0.0;
    FVSuc = 0.0;
    FTDisc = 0.0;
    FmDotSuc = 0.0;
    FW = 0.0;
    FQe = 0.0;
    FQeStar = 0.0;
    FQc = 0.0;
    FQComp = 0.0;
    FQDesup = 0.0;
    FCOP = 0.0;
    FCOPStar = 0.0;
    FI_cur = 0.0;
    FmDotInj = 0.0;
    // The power factor is the exception among the zeros: without current it has no value, so it is
    // marked not available.
    FCosPhi = CompModelNotAvailable;
    // The stored inputs go too. After a cleared result, CompEfficiency(Cap) and CompEfficiencyInj
    // need a new call with full inputs before they can repeat a point.
    FTe = 0.0;
    FTc = 0.0;
    FDTsh = 0.0;
    FDTsc = 0.0;
    FVolt = 0.0;
    FPsucPa = 0.0;
    FPdiscPa = 0.0;
    FPinjPa = 0.0;
    FTinjK = 0.0;
}

void TvbkCompressorModel::SetResultsUndefined()
{
    // Leaves the catalogue values and the stored inputs as they are. A new result field belongs in
    // this list and in ClearResults, or a value from an earlier point would remain visible after a
    // refusal.
    for (double* v : {&FEtaIs, &FEtaVol, &FEtaVolInj, &FVDisp, &FVSuc, &FTDisc, &FmDotSuc, &FW, &FQe,
                      &FQeStar, &FQc, &FQComp, &FQDesup, &FCOP, &FCOPStar, &FI_cur, &FmDotInj, &FCosPhi})
        *v = CompModelNotAvailable;
}

void TvbkCompressorModel::CurrentFromCatalogue(double Volt)
{
    // Set first, so that each early return below leaves the power factor not available.
    FCosPhi = CompModelNotAvailable;
    // Must come before the scaling below, which divides by FW_cat.
    if (CompModelIsZero(FW_cat)) {
        FI_cur = 0.0;
        return;
    }
    if (FI_cat < -273.0) {
        // No catalogue current (a drive, or no current data): none at the operating point either.
        FI_cur = CompModelNotAvailable;
        return;
    }
    // Current is scaled in proportion to power: 18 A at 10 kW in the catalogue becomes 14.4 A at 8
    // kW.
    FI_cur = FW / FW_cat * FI_cat;
    const int phases = FCompressorPoly->Phases();
    // For three phases, 8 kW at 400 V and 14.4 A gives 8000 / (1.732 * 400 * 14.4), about 0.80. A
    // single-phase compressor keeps the value not available, and the product test avoids dividing
    // by zero.
    if (phases > 1 && !CompModelIsZero(Volt * FI_cur))
        FCosPhi = FW / (std::sqrt(static_cast<double>(phases)) * Volt * FI_cur);
}

// ---- evaluation -------------------------------------------------------------------------

void TvbkCompressorModel::EvaluateRecord(double Te, double Tc, double& DTsh, double DTsc, double Cap,
                                         double Volt)
{
    // Writes straight into the result fields but does not store the inputs; the callers decide
    // whether the point is to be remembered. Capacity, power and current go to the _cat fields, so
    // FQe, FW and FI_cur still await the cycle calculation.
    FCompressorPoly->CompEfficiency(Te, Tc, DTsh, DTsc, Cap, Volt, FBuildInCapacityControlled, FExternalDrive,
                                    FExternalDriveMinFreq, FExternalDriveMaxFreq, FExternalDriveLossPercent,
                                    FExternalDriveEffCorr, FHotGasByPass, FHotGasByPassMinCap, FQe_cat,
                                    FW_cat, FfQ, FSpeed_cur, FI_cat, FCosPhi_cat, FEtaIs, FEtaVol, FEtaVolInj,
                                    FVDisp, FPf, FmDotSuc, FmDotInj);
}

void TvbkCompressorModel::CompEfficiency(double Te, double Tc, double& DTsh, double DTsc, double Cap,
                                         double Volt)
{
    // Remembering the point lets CompEfficiency(Cap) repeat it at another load. FDTsh itself is
    // handed to the evaluation, so the superheat kept is the one the evaluation leaves, not
    // necessarily the one passed in.
    FTe = Te;
    FTc = Tc;
    FDTsh = DTsh;
    FDTsc = DTsc;
    FVolt = Volt;
    EvaluateRecord(Te, Tc, FDTsh, DTsc, Cap, Volt);
    DTsh = FDTsh;
}

void TvbkCompressorModel::CompEfficiency(double Te, double Tc, double Cap, double Volt)
{
    // Superheat and subcooling are both 0 here, and whatever superheat the evaluation returns is
    // kept in FDTsh but not passed to the caller.
    double dtsh = 0.0;
    CompEfficiency(Te, Tc, dtsh, 0.0, Cap, Volt);
}

void TvbkCompressorModel::CompEfficiency(double Cap)
{
    // A local copy keeps the reference parameter separate from the member that the call assigns.
    double dtsh = FDTsh;
    CompEfficiency(FTe, FTc, dtsh, FDTsc, Cap, FVolt);
}

void TvbkCompressorModel::CompEfficiency(double PsucPa, double PdiscPa, double PinjPa, double TinjK,
                                         double Cap, double Volt, double& DTshSuc)
{
    FPsucPa = PsucPa;
    FPdiscPa = PdiscPa;
    FPinjPa = PinjPa;
    FTinjK = TinjK;
    FVolt = Volt;
    FDTsh = DTshSuc;
    // Unlike the temperature form, this one delivers power, current and power factor directly in
    // FW, FI_cur and FCosPhi and leaves the catalogue fields untouched.
    FCompressorPoly->CompEfficiency(PsucPa, PdiscPa, PinjPa, TinjK, Cap, Volt, FBuildInCapacityControlled,
                                    FExternalDrive, FExternalDriveMinFreq, FExternalDriveMaxFreq,
                                    FExternalDriveLossPercent, FExternalDriveEffCorr, FW, FfQ, FSpeed_cur,
                                    FI_cur, FCosPhi, FEtaIs, FEtaVol, FEtaVolInj, FVDisp, FPf, FDTsh,
                                    FmDotSuc, FmDotInj);
    DTshSuc = FDTsh;
}

void TvbkCompressorModel::CompEfficiencyInj(double Cap)
{
    double dtsh = FDTsh;
    CompEfficiency(FPsucPa, FPdiscPa, FPinjPa, FTinjK, Cap, FVolt, dtsh);
}

// ---- the actual cycle ----------------------------------------------------------------------

bool TvbkCompressorModel::EvaluationRefused() const
{
    // One marked value is enough. The comparison is exact, so it recognises -300 as assigned and
    // not a figure calculated from it.
    return FVDisp == CompModelNotAvailable || FEtaVol == CompModelNotAvailable ||
           FEtaIs == CompModelNotAvailable;
}

// After a refused evaluation every value the cycle computes is not available
// either: nothing is computed from the refusal's -300. An off compressor
// (Cap at most 0.001) still gives zeros.
void TvbkCompressorModel::CalcCompCycle(double v1, double Cap)
{
    if (Cap > 0.001 && EvaluationRefused()) {
        FVSuc = CompModelNotAvailable;
        FmDotSuc = CompModelNotAvailable;
    } else if (Cap > 0.001) {
        // With EtaVol 0.8, a swept volume of 0.01 m3/s and v1 of 0.05 m3/kg, the suction volume is
        // 0.008 m3/s and the flow 0.16 kg/s. v1 must not be zero.
        FVSuc = FEtaVol * FVDisp;
        FmDotSuc = FVSuc / v1;
    } else {
        FVSuc = 0.0;
        FmDotSuc = 0.0;
        FmDotInj = 0.0;
    }
}

void TvbkCompressorModel::CalcCompCycle(double v1, double h1, double h2Is, double Cap)
{
    // This form does not calculate capacities, so those of an earlier point are removed. The
    // longer form fills them in after calling this one.
    FQe = 0.0;
    FQeStar = 0.0;
    FQc = 0.0;
    FCOP = 0.0;
    FCOPStar = 0.0;
    // Has to run before the power, which is calculated from the mass flow it sets.
    CalcCompCycle(v1, Cap);
    if (Cap > 0.001 && EvaluationRefused()) {
        FW = CompModelNotAvailable;
        FQComp = CompModelNotAvailable;
        FI_cur = CompModelNotAvailable;
        FCosPhi = CompModelNotAvailable;
    } else if (Cap > 0.001) {
        // An off compressor (no swept volume, efficiencies 0) moves nothing and takes no power.
        FW = CompModelIsZero(FmDotSuc) ? 0.0 : FmDotSuc * (h2Is - h1) / FEtaIs;
        FQComp = FfQ / 100.0 * FW;
        // No voltage is passed to this form, so the power factor refers to the record's own
        // voltage.
        CurrentFromCatalogue(FCompressorPoly->Voltage());
    } else {
        FW = 0.0;
        FQComp = 0.0;
        FI_cur = 0.0;
        FCosPhi = CompModelNotAvailable;
    }
}

void TvbkCompressorModel::CalcCompCycle(double v1, double h1, double h1Cool, double h2Is, double h3,
                                        double Cap)
{
    // Supplies the FW, FQComp and FmDotSuc that the balances below are built from.
    CalcCompCycle(v1, h1, h2Is, Cap);
    if (Cap > 0.001 && EvaluationRefused()) {
        FQe = CompModelNotAvailable;
        FQeStar = CompModelNotAvailable;
        FQc = CompModelNotAvailable;
        FCOP = CompModelNotAvailable;
        FCOPStar = CompModelNotAvailable;
    } else if (Cap > 0.001) {
        // FQe counts the heat taken up as far as h1Cool, FQeStar as far as the compressor inlet
        // h1. The difference is superheat picked up outside the useful cooling.
        FQe = FmDotSuc * (h1Cool - h3);
        FQeStar = FmDotSuc * (h1 - h3);
        // Energy balance of the condenser side: 40 kW of FQeStar plus 10 kW of power less 1 kW
        // lost from the compressor leaves 49 kW.
        FQc = FW + FQeStar - FQComp;
        FCOP = CompModelIsZero(FW) ? 0.0 : FQe / FW;
        FCOPStar = CompModelIsZero(FW) ? 0.0 : FQeStar / FW;
    } else {
        FQe = 0.0;
        FQeStar = 0.0;
        FQc = 0.0;
        FCOP = 0.0;
        FCOPStar = 0.0;
    }
}

// ---- capacity at a condition -------------------------------------------------------------------

double TvbkCompressorModel::CapacityOff()
{
    // A compressor that is off delivers nothing: no results of an earlier
    // evaluation survive, and the catalogue values are those of an off compressor.
    ClearResults();
    FQe_cat = 0.0;
    FW_cat = 0.0;
    FI_cat = 0.0;
    FCosPhi_cat = CompModelNotAvailable;
    return 0.0;
}

double TvbkCompressorModel::CapacityAtCondition(double Cap, double Te, double DTsh, double DTshNonUse,
                                                double TdSat, double Tc, double DTsc, double DpSuc,
                                                double DpDisc, double DpLiq, double EtaT, double Volt,
                                                double /*Dummy*/, bool CalcQDesup, bool DpSucV, bool DpDiscV,
                                                bool DpLiqV)
{
    // The transcritical path takes no TdSat, liquid line drop or desuperheating request; these
    // arguments have no effect there.
    if (FCompressorPoly->Transcritical())
        return CapacityAtConditionTrans(Cap, Te, DTsh, DTshNonUse, Tc, DTsc, DpSuc, DpDisc, EtaT, Volt,
                                        DpSucV, DpDiscV);

    FWarnings = TWarnings{};
    TRefrigerantWrapper& refrig = FCompressorPoly->GetRefrigerant();
    // Written as a negation so that a NaN temperature is refused too. The return value is 0 while
    // the fields read -300, so a caller has to look at the fields to tell a refusal from an off
    // compressor.
    if (!(Tc + 273.15 <= refrig.TCK())) {
        SetResultsUndefined();
        return 0.0;
    }
    FVDisp = 0.0;
    if (Cap <= 0.001)
        return CapacityOff();
    if (DpSucV || DpDiscV || DpLiqV) {
        const double f = CompModelDropFactor(Cap);
        if (DpSucV)
            DpSuc *= f;
        if (DpDiscV)
            DpDisc *= f;
        if (DpLiqV)
            DpLiq *= f;
    }
    // A booster discharges at TdSat instead of the condensing temperature. Tc still determines the
    // liquid side below.
    const double Td = FBooster ? TdSat : Tc;
    // The drops are temperature differences, so they widen the span the record is evaluated at: Te
    // -10 with a drop of 1 K is evaluated at -11. The real superheat is not passed on; it acts
    // through the suction state calculated below.
    CompEfficiency(Te - DpSuc, Td + DpDisc, Cap, Volt);
    if (FQe_cat < -273.0) {
        SetResultsUndefined();
        return 0.0;
    }
    // Without swept volume nothing flows, and returning here also keeps the division by FEtaIs
    // below from being reached.
    if (CompModelIsZero(FVDisp)) {
        ClearResults();
        return 0.0;
    }

    const double TeK = Te + 273.15;
    const double TdK = Td + 273.15;
    const double TcK = Tc + 273.15;
    const double pe = refrig.PDewT(TeK);
    // A drop of 0.01 K or less counts as none, which saves a property call.
    const double psuc = DpSuc > 0.01 ? refrig.PDewT(TeK - DpSuc) : pe;
    const double pd = refrig.PDewT(TdK);
    const double pdisc = DpDisc > 0.01 ? refrig.PDewT(TdK + DpDisc) : pd;
    const double pc = refrig.PDewT(TcK);
    // Tc is a dew temperature. For a blend with glide the bubble temperature at the same pressure
    // is lower, and subcooling is counted from there.
    const double Tbub = refrig.TBubP(pc, -1.0);
    const double pliq = DpLiq > 0.01 ? refrig.PBubT(Tbub - DpLiq) : pc;
    FPSuc = psuc;
    FPDisc = pdisc;
    FPLiq = pc;

    const double hEvap = refrig.HTP(TeK + DTsh, pe, 1, -1.0);
    // hEvap ends at the useful superheat; hSuc adds the non-useful part at suction pressure. FQe
    // later uses hEvap, so DTshNonUse does not count as cooling.
    const double hSuc = DTshNonUse == 0.0 ? hEvap : refrig.HTP(TeK + DTsh + DTshNonUse, psuc, 1, -1.0);

    // The suction gas is heated towards the subcooled liquid temperature by
    // a suction-liquid heat exchanger of effectiveness EtaT.
    const double TSub = Tbub - DTsc;
    // EtaT mixes the two enthalpies linearly: at 0.3, h1 is 70 % of hSuc and 30 % of the enthalpy
    // of gas warmed to TSub.
    const double h1 = EtaT == 0.0 ? hSuc : hSuc * (1.0 - EtaT) + EtaT * refrig.HTP(TSub, psuc, 1, -1.0);
    double T1 = 0.0;
    double v1 = 0.0;
    refrig.TVHP(h1, psuc, T1, v1, 1, -1.0, -1.0);
    FEtaTCalc = EtaT;
    const double s1 = refrig.STV(T1, v1, 1);

    // The liquid gives up the heat the suction gas took.
    const double h3 = refrig.HBubT(TSub, -1.0) + hSuc - h1;
    FTLiq = refrig.TBubH(h3, -1.0);
    if (DpLiq > 0.01) {
        const double pBubLiq = refrig.PBubT(FTLiq);
        // The liquid flashes once the pressure after the drop falls below its bubble pressure. The
        // permitted drop is then the distance from Tbub to the liquid temperature, so liquid
        // subcooled by 3 K tolerates about 3 K. FDpLiqMax is written only in this case and is
        // meaningful together with the warning.
        if (pBubLiq > pliq) {
            FWarnings.Include(wFlashGas);
            FDpLiqMax = Tbub - refrig.TBubP(pBubLiq, -1.0);
        }
    }

    double T2s = 0.0;
    double v2s = 0.0;
    refrig.TVSP(s1, FPDisc, T2s, v2s, 1, -1.0, -1.0);
    const double h2s = refrig.HTV(T2s, v2s, 1);
    // The heat lost from the compressor does not reach the gas: with 40 kJ/kg isentropic, FEtaIs
    // 0.8 and FfQ 10 the rise is 40 / 0.8 * 0.9 = 45 kJ/kg.
    const double h2 = h1 + (h2s - h1) / FEtaIs * (1.0 - FfQ / 100.0);
    double v2 = 0.0;
    refrig.TVHP(h2, pdisc, FTDisc, v2, 1, -1.0, -1.0);

    FVSuc = FEtaVol * FVDisp;
    FmDotSuc = FVSuc / v1;
    FW = FmDotSuc * (h2s - h1) / FEtaIs;
    FQe = FmDotSuc * (hEvap - h3);
    FQeStar = FmDotSuc * (h1 - h3);
    FQComp = FfQ / 100.0 * FW;
    FQc = FW + FQeStar - FQComp;
    CurrentFromCatalogue(Volt);
    // The heat released between the discharge state and saturated vapour at pd, the pressure after
    // the discharge line drop.
    FQDesup = CalcQDesup ? FmDotSuc * (h2 - refrig.HDewP(pd, -1.0, -1.0)) : 0.0;
    FCOP = CompModelIsZero(FW) ? 0.0 : FQe / FW;
    FCOPStar = CompModelIsZero(FW) ? 0.0 : FQeStar / FW;
    return FQe;
}

double TvbkCompressorModel::CapacityAtConditionTrans(double Cap, double Te, double DTsh, double DTshNonUse,
                                                     double Tc, double DTsc, double DpSuc, double DpDisc,
                                                     double EtaT, double Volt, bool DpSucV, bool DpDiscV)
{
    // Tc is the gas-cooler pressure in bar, DTsc the gas-cooler outlet
    // temperature in degrees Celsius and DpDisc a pressure drop in bar.
    FWarnings = TWarnings{};
    FVDisp = 0.0;
    if (Cap <= 0.001)
        return CapacityOff();
    if (DpSucV || DpDiscV) {
        const double f = CompModelDropFactor(Cap);
        if (DpSucV)
            DpSuc *= f;
        if (DpDiscV)
            DpDisc *= f;
    }
    CompEfficiency(Te - DpSuc, Tc + DpDisc, Cap, Volt);
    // Refusal is read from the catalogue power here, whereas the form above reads the catalogue
    // capacity.
    if (FW_cat < -273.0) {
        SetResultsUndefined();
        return 0.0;
    }
    if (CompModelIsZero(FVDisp)) {
        ClearResults();
        return 0.0;
    }

    TRefrigerantWrapper& refrig = FCompressorPoly->GetRefrigerant();
    const double TeK = Te + 273.15;
    const double pe = refrig.PDewT(TeK);
    const double psuc = DpSuc > 0.01 ? refrig.PDewT(TeK - DpSuc) : pe;
    // Converts bar to Pa. The drop is added in bar first: 90 bar with 0.5 bar of drop gives a
    // discharge pressure of 9,050,000 Pa.
    const double pgc = Tc * 100000.0;
    const double pdisc = (Tc + DpDisc) * 100000.0;
    FPSuc = psuc;
    FPDisc = pdisc;
    FPLiq = pgc;

    const double hEvap = refrig.HTP(TeK + DTsh, pe, 1, -1.0);
    const double hSuc = DTshNonUse == 0.0 ? hEvap : refrig.HTP(TeK + DTsh + DTshNonUse, psuc, 1, -1.0);

    const double TGco = DTsc + 273.15;
    const double h1 = EtaT == 0.0 ? hSuc : hSuc * (1.0 - EtaT) + EtaT * refrig.HTP(TGco, psuc, 1, -1.0);
    FTLiq = TGco;
    double T1 = 0.0;
    double v1 = 0.0;
    refrig.TVHP(h1, psuc, T1, v1, 1, -1.0, -1.0);
    FEtaTCalc = EtaT;
    const double s1 = refrig.STV(T1, v1, 1);
    // A gas cooler has no bubble point to count from, so the outlet enthalpy comes from
    // temperature and pressure. The heat taken up by the suction gas is then subtracted, as in the
    // subcritical form.
    const double h3 = refrig.HTP(TGco, pgc, 0, -1.0) + hSuc - h1;

    double T2s = 0.0;
    double v2s = 0.0;
    refrig.TVSP(s1, pdisc, T2s, v2s, 1, -1.0, -1.0);
    const double h2s = refrig.HTV(T2s, v2s, 1);
    const double h2 = h1 + (h2s - h1) / FEtaIs * (1.0 - FfQ / 100.0);
    double v2 = 0.0;
    refrig.TVHP(h2, pdisc, FTDisc, v2, 1, -1.0, -1.0);

    FVSuc = FEtaVol * FVDisp;
    FmDotSuc = FVSuc / v1;
    FW = FmDotSuc * (h2s - h1) / FEtaIs;
    FQe = FmDotSuc * (hEvap - h3);
    FQeStar = FmDotSuc * (h1 - h3);
    FQComp = FfQ / 100.0 * FW;
    FQc = FW + FQeStar - FQComp;
    CurrentFromCatalogue(Volt);
    FQDesup = 0.0;
    FCOP = CompModelIsZero(FW) ? 0.0 : FQe / FW;
    FCOPStar = CompModelIsZero(FW) ? 0.0 : FQeStar / FW;
    return FQe;
}

double TvbkCompressorModel::CapacityAtCondition(double Cap, double Te, double DTsh, double DTshNonUse,
                                                double TdSat, double Tc, double DTsc, double Volt,
                                                double Dummy)
{
    // The four zeros are the suction, discharge and liquid drops and EtaT, so this form works
    // without line losses or a heat exchanger.
    return CapacityAtCondition(Cap, Te, DTsh, DTshNonUse, TdSat, Tc, DTsc, 0.0, 0.0, 0.0, 0.0, Volt, Dummy,
                               false, false, false, false);
}

double TvbkCompressorModel::CapacityAtCondition(double Cap, const TTestCondition& ACondition)
{
    TTestCondition c;
    ResolveConditionTrans(c, FCompressorPoly->TestCondition(), ACondition, FCompressorPoly->Transcritical());
    // A suction temperature, when given, takes precedence over the superheat: T1 20 at Te -10
    // means 30 K.
    const double dtsh = c.T1 > -273.0 ? c.T1 - c.Te : c.DTsh;
    // c.Tc is passed as TdSat too, so the booster option does not change the discharge condition
    // here.
    return CapacityAtCondition(Cap, c.Te, dtsh, 0.0, c.Tc, c.Tc, c.DTsc, FCompressorPoly->Voltage(), 0.0);
}

double TvbkCompressorModel::CapacityAtCondition(const TTestCondition& ACondition)
{
    return CapacityAtCondition(100.0, ACondition);
}

double TvbkCompressorModel::CapacityAtCondition()
{
    const TTestCondition& rating = FCompressorPoly->TestCondition();
    // A local copy, because the evaluation may change the superheat and the rating condition is
    // constant.
    double dtsh = rating.DTsh;
    // Goes through EvaluateRecord and not CompEfficiency, so the stored inputs still describe the
    // earlier point. Results not assigned below or by the record, such as FTDisc and FVSuc, also
    // remain from before.
    EvaluateRecord(rating.Te, rating.Tc, dtsh, rating.DTsc, 100.0, FCompressorPoly->Voltage());
    FW = FW_cat;
    FQe = FQe_cat;
    FQeStar = FQe_cat;
    FQComp = FfQ / 100.0 * FW_cat;
    FQc = FW_cat + FQe_cat - FQComp;
    FCOP = CompModelIsZero(FW_cat) ? 0.0 : FQe_cat / FW_cat;
    FCOPStar = FCOP;
    FI_cur = FI_cat;
    return FQe_cat;
}

// ---- generated compressors ----------------------------------------------------------------------

// A speed-controlled compressor rated at 3000 rpm delivers the duty at the drive's highest
// frequency.
double TvbkCompressorModel::AutoDuty(bool SpeedComp, double DutyDim)
{
    // With a highest frequency of 75 Hz the speed is 4500 rpm, so a 30 kW duty is sized as 20 kW
    // at 3000 rpm.
    return SpeedComp ? DutyDim * 3000.0 / (GetStandardDimValue(1) * 60.0) : DutyDim;
}

// A speed-controlled generated compressor gets the standard drive.
void TvbkCompressorModel::MarkAutoCompressor(bool SpeedComp)
{
    if (SpeedComp) {
        FExternalDrive = true;
        // Reads the same standard values AutoDuty sized with, so the drive's highest frequency
        // matches the rating.
        FExternalDriveLossPercent = GetStandardDimValue(0);
        FExternalDriveMaxFreq = GetStandardDimValue(1);
        FExternalDriveMinFreq = GetStandardDimValue(2);
        FExternalDriveEffCorr = ecDefault;
    }
    FAutoComp = true;
}

void TvbkCompressorModel::AutoCompressorModel(const std::string& AName, TCompressorType CompType,
                                              bool SpeedComp, const std::string& Refrig, bool TransCrit,
                                              double TeDim, double TcDim, double PCDim, double QeDim,
                                              bool AAutoHidden)
{
    // The record refuses an unknown refrigerant before the model changes.
    FCompressorPoly->AutoCompressor(AName, CompType, Refrig, TransCrit, TeDim, TcDim, PCDim,
                                    AutoDuty(SpeedComp, QeDim), 3000.0, AAutoHidden);
    MarkAutoCompressor(SpeedComp);
}

void TvbkCompressorModel::AutoCompressorModelHP(const std::string& AName, TCompressorType CompType,
                                                bool SpeedComp, const std::string& Refrig, bool TransCrit,
                                                double TeDim, double TcDim, double PcDim, double QcDim,
                                                bool AAutoHidden)
{
    // Sized from the heating duty QcDim, with the same speed scaling as the cooling form.
    FCompressorPoly->AutoCompressorHP(AName, CompType, Refrig, TransCrit, TeDim, TcDim, PcDim,
                                      AutoDuty(SpeedComp, QcDim), 3000.0, AAutoHidden);
    MarkAutoCompressor(SpeedComp);
}

// ---- project keys ----------------------------------------------------------------------------------

bool TvbkCompressorModel::Load(TvbkBinaryIniFile& AProjFile, TvbkManufacturerList& ManList,
                               const std::string& Section)
{
    bool result = true;
    const std::string nameID = AProjFile.ReadString(Section, "NameID", "");
    const std::string manufacturer = AProjFile.ReadString(Section, "Manufacturer", "");
    // The flag is not saved as a key of its own; it follows from the manufacturer name, compared
    // without regard to case.
    FAutoComp = CompModelSameText(manufacturer, AutoGeneratedManufacturer);
    FLoadError.clear();

    const TvbkCompressorPolynomial* found = ManList.FindCompPolyID(manufacturer, nameID, true);
    if (found != nullptr) {
        FCompressorPoly->Assign(*found);
        // The default comes from the record just copied, so the assignment must come first: a
        // record with more than one step is taken as controlled when the key is absent.
        FBuildInCapacityControlled =
            AProjFile.ReadBool(Section, "BuildInCapacityControlled", FCompressorPoly->CapacitySteps() > 1);
    } else {
        // The record held before stays in place, and the remaining options are still read from the
        // section.
        FLoadError = manufacturer + " " + nameID;
        result = false;
        FBuildInCapacityControlled = AProjFile.ReadBool(Section, "BuildInCapacityControlled", false);
    }

    FExternalDrive = AProjFile.ReadBool(Section, "ExternalDrive", false);
    FExternalDriveMaxFreq = AProjFile.ReadFloat(Section, "ExternalDriveMaxFreq", GetStandardDimValue(1));
    FExternalDriveMinFreq = AProjFile.ReadFloat(Section, "ExternalDriveMinFreq", GetStandardDimValue(2));
    FExternalDriveLossPercent =
        AProjFile.ReadFloat(Section, "ExternalDriveLossPercent", GetStandardDimValue(0));
    // An ordinal outside the correlations (a damaged file) falls back on the default.
    const std::int32_t effCorr = AProjFile.ReadInteger(Section, "ExternalDriveEffCorr", 0);
    // The range test relies on ecDefault and ecScroll being the first and last ordinals. A
    // correlation added outside them would load as the default until the test is widened.
    FExternalDriveEffCorr = (effCorr >= ecDefault && effCorr <= ecScroll)
                                ? static_cast<TEfficiencyCorrelation>(effCorr)
                                : ecDefault;
    FHotGasByPass = AProjFile.ReadBool(Section, "HotGasByPass", false);
    FHotGasByPassMinCap = AProjFile.ReadFloat(Section, "HotGasByPassMinCap", 50.0);
    FBooster = AProjFile.ReadBool(Section, "Booster", false);
    FOffCyclePower = AProjFile.ReadFloat(Section, "OffCyclePower", 0.0);
    return result;
}

void TvbkCompressorModel::Save(TvbkBinaryIniFile& AProjFile, const std::string& Section) const
{
    // Stores just the name and manufacturer of the record, so loading depends on the database
    // still containing it. The keys must match those in Load.
    AProjFile.WriteString(Section, "NameID", FCompressorPoly->IDName());
    AProjFile.WriteString(Section, "Manufacturer", FCompressorPoly->Manufacturer());
    AProjFile.WriteBool(Section, "BuildInCapacityControlled", FBuildInCapacityControlled);
    AProjFile.WriteBool(Section, "ExternalDrive", FExternalDrive);
    AProjFile.WriteFloat(Section, "ExternalDriveMaxFreq", FExternalDriveMaxFreq);
    AProjFile.WriteFloat(Section, "ExternalDriveMinFreq", FExternalDriveMinFreq);
    AProjFile.WriteFloat(Section, "ExternalDriveLossPercent", FExternalDriveLossPercent);
    // Stored as an ordinal, so reordering the enumeration would change the meaning of existing
    // project files.
    AProjFile.WriteInteger(Section, "ExternalDriveEffCorr", static_cast<std::int32_t>(FExternalDriveEffCorr));
    AProjFile.WriteBool(Section, "HotGasByPass", FHotGasByPass);
    AProjFile.WriteFloat(Section, "HotGasByPassMinCap", FHotGasByPassMinCap);
    AProjFile.WriteBool(Section, "Booster", FBooster);
    AProjFile.WriteFloat(Section, "OffCyclePower", FOffCyclePower);
}
