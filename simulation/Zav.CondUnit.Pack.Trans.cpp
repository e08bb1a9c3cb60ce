// The transcritical pack of the refrigeration layer: its solver and the
// choice of the solver mode.
#include "Zav.CondUnit.Pack.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double T0 = 273.15;
constexpr double PaPerBar = 100000.0;

}  // namespace

// The solver gets a pointer to the pack inside Properties, not a copy, so Properties has to
// outlive the solver's use of that pack.
std::unique_ptr<TvbkCompressorQuelvorTrans> TBaseSystemTwoStageRefrigeration::CreateQuelvorTrans(
    TvbkPackProperties& Properties) const
{
    return std::make_unique<TvbkCompressorQuelvorTrans>(&Properties.Pack());
}

// Ownership is split: Quelvor owns the new solver, while Pack, SucSide and DiscSide only point
// into Properties and must not be deleted. An earlier solver held in Quelvor is destroyed by the
// assignment.
void TBaseSystemTwoStageRefrigeration::CreateQuelvorTrans(TvbkPackProperties& Properties,
                                                          std::unique_ptr<TvbkCompressorQuelvorTrans>& Quelvor,
                                                          TvbkCompressorPackModel*& Pack, TvbkSuctionSide*& SucSide,
                                                          TvbkDischargeSide*& DiscSide, double& Volt) const
{
    Quelvor = CreateQuelvorTrans(Properties);
    Pack = &Properties.Pack();
    // An empty pack has no compressor 0, so the count is tested before the lookup.
    Volt = Pack->NComp() > 0 ? Pack->GetCompressor(0).CompressorPoly().Voltage() : 0.0;
    SucSide = &Properties.SuctionSide();
    DiscSide = &Properties.DischargeSide();
}

// The method works in three steps: it settles the superheats and the LT discharge enthalpy while
// temperatures are still in K, copies everything into one record in the solver's units, and picks
// the mode. QeReqMT only selects the mode; the load handed to the solver is QeTot.
void TBaseSystemTwoStageRefrigeration::CalculateTranscritical(
    TvbkCompressorQuelvor& QuelvorLT, TvbkCompressorQuelvorTrans& Quelvor, TvbkCompressorPackModel& Pack,
    TvbkSuctionSide& SucSide, TvbkSuctionSide& SucSideAC, TvbkDischargeSide& DiscSide, double Te, double TeAC,
    double TInterm, double PgcPa, double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc,
    double DT_sc, double DTgco_trans, double TC_factor_1, double TC_factor_2, double pMaxReceiver,
    double pMaxGasCooler, double /*Volt*/, const TTransPolyParams& polyParams, bool CalcGasCooler, bool Flooded,
    bool HrActive, bool /*FullCompCap*/, bool TcKnownSc, bool PgcKnownTc, double QsubcCommonLiq,
    double QeSucAccum, double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb, TWarnings& Warnings,
    double QeTot, double QeReqAC, double QeReqMT, TIntermediateLoad IntermLoad, bool Ejector)
{
    const TvbkSystemType SystemType = System()->SystemType();
    TTranscriticalSolveArgs A;

    // A flooded evaporator keeps both superheats at zero.
    double DTsh = 0.0, DTshNonUse = 0.0;
    if (Flooded) {
        // TInterm is a by-value parameter, so the caller's value is untouched, but the floor of
        // T_sc_min and the record below both use the replaced one.
        TInterm = Te;
    } else {
        DTshNonUse = SucSide.DTshNonUse.GetSIValue();
        // The total superheat includes the non-useful part, so only the rest counts as useful: 10
        // K in total with 4 K non-useful gives DTsh = 6 K.
        DTsh = SucSide.DTshTot.GetSIValue() - DTshNonUse;
    }

    A.EjectorPmin = SucSide.EjectorPmin.GetSIValue();
    // The subcooled gas-cooler outlet stays above the receiver.
    T_sc_min = std::max(T_sc_min, TInterm + 0.1);

    // Outside the two-stage types the caller's hDiscLT goes through unchanged and both line
    // coefficients stay 0.
    if (TwoStageSystemTypes.Contains(SystemType)) {
        if (CascadeSystemTypes.Contains(SystemType)) {
            // The cascade's LT heat arrives as MT suction vapour.
            TRefrigerantWrapper& R = Pack.Refrig();
            // This has to run before the record is filled, since Te is in K here. The vapour is
            // taken at the dew pressure of Te and heated by the useful and the non-useful
            // superheat together.
            hDiscLT = R.HTP(Te + DTsh + DTshNonUse, R.PDewT(Te), 1, -1.0);
        } else if (EjectorSystemTypes.Contains(SystemType) && QuelvorLT.WeightCalc().Qe > 0.0) {
            // The LT discharge enthalpy as a line in the pressure through
            // the LT result's first two state points.
            const TvbkPackResults& LT = QuelvorLT.WeightCalc();
            // With P going from 10 to 30 and H from 400 to 440, the slope is 40 / 20 = 2 and the
            // intercept 440 - 2 * 30 = 380; the line then returns 400 at P = 10.
            const double dP = LT.P[2] - LT.P[1];
            // Equal pressures would divide by zero; slope 0 makes the line the constant H[2].
            A.HdiscLT_a = dP != 0.0 ? (LT.H[2] - LT.H[1]) / dP : 0.0;
            A.HdiscLT_b = LT.H[2] - A.HdiscLT_a * LT.P[2];
        }
    }

    A.HasIntercooler = OpenIntercoolerTransSystemTypes.Contains(SystemType);
    // For other intermediate loads the record's IT superheats stay at their default of 0.
    if (IntermLoad == TIntermediateLoad::AC) {
        A.DTshNonUseIT = SucSideAC.DTshNonUse.GetSIValue();
        A.DTshIT = SucSideAC.DTshTot.GetSIValue() - A.DTshNonUseIT;
    }

    A.Pack = &Pack;
    A.HeatRecovery = &DiscSide.HeatRecovery();
    A.HrActive = HrActive;
    // From here on T0 is subtracted from absolute temperatures only. Differences such as DTsh or
    // DT_sc are the same number in K and degC, and subtracting T0 from one would ruin it.
    A.Te = Te - T0;
    A.DTsh = DTsh;
    A.DTshNonUse = DTshNonUse;
    A.TeAC = TeAC - T0;
    A.TInterm = TInterm - T0;
    A.EtaT = SucSide.EtaT.GetSIValue();
    A.QeCst = QeTot;
    A.QeAc = QeReqAC;
    A.QsubcCommonLiq = QsubcCommonLiq;
    A.QeSucAccum = QeSucAccum;
    A.hDiscLT = hDiscLT;
    A.ltLoadPercent = ltLoadPercent;
    // 9,000,000 Pa becomes 90 bar, and a pressure that is not fixed, 0, stays 0.
    A.PgcFixed = PgcPa / PaPerBar;
    A.CondAmb = CondAmb;
    A.T_tc_min = T_tc_min - T0;
    A.T_sc_max = T_sc_max - T0;
    // This is the value already raised to at least 0.1 K above TInterm, not the caller's.
    A.T_sc_min = T_sc_min - T0;
    A.DT_cond_sc = DT_cond_sc;
    A.DT_sc = DT_sc;
    A.DTgco_trans = DTgco_trans;
    A.TC_factor_1 = TC_factor_1;
    A.TC_factor_2 = TC_factor_2;
    A.PMaxReceiver = pMaxReceiver / PaPerBar;
    A.PMaxGasCooler = pMaxGasCooler / PaPerBar;
    A.CalcGasCooler = CalcGasCooler;
    A.TcKnownSc = TcKnownSc;
    A.TgoKnownTc = PgcKnownTc;
    A.polyParams = polyParams;
    A.IntermLoad = IntermLoad;
    A.Ejector = Ejector;

    // The order of the tests matters: a full-pack request is settled first, even when the ambient
    // is open too. A request from -0.1 W up to 0 counts as an ordinary load. Exactly 1,000,000 Pa
    // still counts as no fixed pressure.
    if (QeReqMT < -0.1) {
        // The full pack needs a fixed gas-cooler pressure.
        if (PgcPa > 1000000.0)
            Warnings = SolveTranscritical(Quelvor, TTranscriticalSolveMode::Find_Qe_Given_Te_Pgc, A);
        else
            Warnings = TWarnings{wTcNotFound};
    } else if (PgcPa <= 1000000.0 && CondAmb.TAmb <= -100.0) {
        // The ambient is left open: the highest one at full capacity.
        Warnings = SolveTranscritical(Quelvor, TTranscriticalSolveMode::Find_TambMax_Given_Qe_CompCap100, A);
    } else {
        // An open ambient together with a fixed pressure above 10 bar also ends up here, with that
        // pressure in PgcFixed.
        Warnings = SolveTranscritical(Quelvor, TTranscriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc, A);
    }
}

// The arguments are passed by position and most are neighbouring doubles, so two swapped ones
// would still compile. A new field has to be placed separately in each case that needs it.
TWarnings TBaseSystemTwoStageRefrigeration::SolveTranscritical(TvbkCompressorQuelvorTrans& Quelvor,
                                                               TTranscriticalSolveMode Mode,
                                                               const TTranscriticalSolveArgs& A)
{
    switch (Mode) {
    case TTranscriticalSolveMode::Find_CompCap_CondCap_Given_Qe_Te_Tc:
        return Quelvor.Find_CompCap_CondCap_Given_Qe_Te_Tc(
            A.Pack, A.HeatRecovery, A.HrActive, A.Te, A.DTsh, A.DTshNonUse, A.TeAC, A.DTshIT, A.DTshNonUseIT,
            A.TInterm, A.EtaT, A.QeCst, A.QeAc, A.QsubcCommonLiq, A.QeSucAccum, A.hDiscLT, A.ltLoadPercent,
            A.PgcFixed, A.CondAmb, A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc, A.DTgco_trans,
            A.TC_factor_1, A.TC_factor_2, A.PMaxReceiver, A.PMaxGasCooler, A.CalcGasCooler, A.HasIntercooler,
            A.TcKnownSc, A.TgoKnownTc, A.polyParams, A.IntermLoad, A.EjectorPmin, A.Ejector, A.HdiscLT_a,
            A.HdiscLT_b);
    case TTranscriticalSolveMode::Find_Qe_Given_Te_Pgc:
        return Quelvor.Find_Qe_Given_Te_Pgc(
            A.Pack, A.HeatRecovery, A.HrActive, A.Te, A.DTsh, A.DTshNonUse, A.TeAC, A.DTshIT, A.DTshNonUseIT,
            A.TInterm, A.EtaT, A.QeCst, A.QeAc, A.QsubcCommonLiq, A.QeSucAccum, A.hDiscLT, A.ltLoadPercent,
            A.PgcFixed, A.CondAmb, A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc, A.DTgco_trans,
            A.TC_factor_1, A.TC_factor_2, A.PMaxReceiver, A.PMaxGasCooler, A.CalcGasCooler, A.HasIntercooler,
            A.TcKnownSc, A.TgoKnownTc, A.polyParams, A.IntermLoad);
    // The ambient is the unknown here, so the list runs from ltLoadPercent straight to T_tc_min,
    // without PgcFixed and CondAmb.
    case TTranscriticalSolveMode::Find_TambMax_Given_Qe_CompCap100:
        return Quelvor.Find_TambMax_Given_Qe_CompCap100(
            A.Pack, A.HeatRecovery, A.HrActive, A.Te, A.DTsh, A.DTshNonUse, A.TeAC, A.DTshIT, A.DTshNonUseIT,
            A.TInterm, A.EtaT, A.QeCst, A.QeAc, A.QsubcCommonLiq, A.QeSucAccum, A.hDiscLT, A.ltLoadPercent,
            A.T_tc_min, A.T_sc_max, A.T_sc_min, A.DT_cond_sc, A.DT_sc, A.DTgco_trans, A.TC_factor_1,
            A.TC_factor_2, A.PMaxReceiver, A.PMaxGasCooler, A.CalcGasCooler, A.HasIntercooler, A.TcKnownSc,
            A.TgoKnownTc, A.polyParams, A.IntermLoad);
    }
    // Only a value outside the three enumerators gets here, and then no solver has run.
    return {};
}
