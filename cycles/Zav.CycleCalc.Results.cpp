#include "Zav.CycleCalc.Results.h"

#include "Zav.Base.BlockPool.h"
#include "Zav.Base.PlatformExceptions.h"

#include <new>
#include <string>

std::size_t TStatePoints::Slot(int Index)
{
    if (Index < Low || Index > High)
        throw EArgumentOutOfRangeException("State point index " + std::to_string(Index) + " outside 1..35");
    return static_cast<std::size_t>(Index - Low);
}

namespace {

// The pool of the records; it lives as long as the process, so that a
// record destroyed late still finds it.
TvbkBlockPool& PackResultsPool()
{
    static TvbkBlockPool* pool = new TvbkBlockPool(sizeof(TvbkPackResults));
    return *pool;
}

}  // namespace

void* TvbkPackResults::operator new(std::size_t Size)
{
    if (Size != sizeof(TvbkPackResults))
        return ::operator new(Size);
    return PackResultsPool().Allocate();
}

void TvbkPackResults::operator delete(void* P, std::size_t Size) noexcept
{
    if (Size != sizeof(TvbkPackResults)) {
        ::operator delete(P);
        return;
    }
    PackResultsPool().Deallocate(P);
}

TvbkPackResults::TvbkPackResults()
{
    H.Fill(StatePointUnset);
    T.Fill(StatePointUnset);
    P.Fill(StatePointUnset);
    mDot.Fill(0.0);
}

void TvbkPackResults::Assign(const TvbkPackResults& APackResults)
{
    if (&APackResults == this)
        return;
    const TvbkPackResults& s = APackResults;
    VDisp = s.VDisp;
    VSuc = s.VSuc;
    mDotComp = s.mDotComp;
    mDotSuc = s.mDotSuc;
    mDotInj = s.mDotInj;
    mDotEvap = s.mDotEvap;
    mDotEvapLT = s.mDotEvapLT;
    pSuc = s.pSuc;
    pInj = s.pInj;
    pDisc = s.pDisc;
    pLiq = s.pLiq;
    pRatio = s.pRatio;
    pInjOpt = s.pInjOpt;
    WComp = s.WComp;
    Qe = s.Qe;
    Qc = s.Qc;
    QeStar = s.QeStar;
    QComp = s.QComp;
    QDesup = s.QDesup;
    QSubCool = s.QSubCool;
    QeSup = s.QeSup;
    QLiqSubc = s.QLiqSubc;
    Qe_parasitic = s.Qe_parasitic;
    Qe_liqBypass = s.Qe_liqBypass;
    QeSucAccum = s.QeSucAccum;
    f_Q = s.f_Q;
    ICur = s.ICur;
    TDisc = s.TDisc;
    TeCalc = s.TeCalc;
    TsucCalc = s.TsucCalc;
    TdSatCalc = s.TdSatCalc;
    TcCalc = s.TcCalc;
    TAmbCalc = s.TAmbCalc;
    PgcCalc = s.PgcCalc;
    TgoCalc = s.TgoCalc;
    TLiquid = s.TLiquid;
    TInterm = s.TInterm;
    EtaIs = s.EtaIs;
    EtaVol = s.EtaVol;
    EtaVolInj = s.EtaVolInj;
    COPCarnot = s.COPCarnot;
    EtaHP = s.EtaHP;
    COP = s.COP;
    COSP = s.COSP;
    COPStar = s.COPStar;
    EER = s.EER;
    EERS = s.EERS;
    EERStar = s.EERStar;
    PackCompCap = s.PackCompCap;
    DpLiqMax = s.DpLiqMax;
    EtaTCalc = s.EtaTCalc;
    WCondTot = s.WCondTot;
    WCondFan = s.WCondFan;
    WCondPump = s.WCondPump;
    WEvapTot = s.WEvapTot;
    WEvapFan = s.WEvapFan;
    WEvapPump = s.WEvapPump;
    CondCap = s.CondCap;
    EvapCap = s.EvapCap;
    H = s.H;
    T = s.T;
    P = s.P;
    mDot = s.mDot;
    QHeatRecovery = s.QHeatRecovery;
    LG = s.LG;
    LG_max = s.LG_max;
    mWater = s.mWater;
    mwDesign = s.mwDesign;
    VAir = s.VAir;
    I_in = s.I_in;
    I_out = s.I_out;
    w_in = s.w_in;
    w_out = s.w_out;
    T_wi = s.T_wi;
    T_wo = s.T_wo;
    Ta_out = s.Ta_out;
    EtaSat = s.EtaSat;
    PackCompCap_it = s.PackCompCap_it;
    EtaIs_it = s.EtaIs_it;
    EtaVol_it = s.EtaVol_it;
    VDisp_it = s.VDisp_it;
    VSuc_it = s.VSuc_it;
    f_q_it = s.f_q_it;
    WComp_it = s.WComp_it;
    QComp_it = s.QComp_it;
    mDotComp_it = s.mDotComp_it;
    Qe_it = s.Qe_it;
    COP_it = s.COP_it;
    x_int = s.x_int;
    r = s.r;
    PLift = s.PLift;
    PEvap = s.PEvap;
    EtaE = s.EtaE;
    EtaE2021 = s.EtaE2021;
    HgcIn = s.HgcIn;
    HcPseudo = s.HcPseudo;
    HgcOut = s.HgcOut;
    TgcIn = s.TgcIn;
    TcPseudo = s.TcPseudo;
    TgcOut = s.TgcOut;
    TgcPP = s.TgcPP;
    HgcPP = s.HgcPP;
    TCondSupply = s.TCondSupply;
    TCondReturn = s.TCondReturn;
    dTinnerPP = s.dTinnerPP;
    TEvapSupply = s.TEvapSupply;
    TEvapReturn = s.TEvapReturn;
    CompCap = s.CompCap;
    CompCap_it = s.CompCap_it;
    CompStatus = s.CompStatus;
    CompStatus_it = s.CompStatus_it;
    CompSpeed = s.CompSpeed;
    CompSpeed_it = s.CompSpeed_it;
    TEndHrK = s.TEndHrK;
    nIter = s.nIter;
}

void TvbkPackResults::ZeroEnergy(double TCondAmb)
{
    TAmbCalc = TCondAmb;
    for (double* v : {&TEndHrK,     &VDisp,      &VSuc,        &mDotComp,   &mDotSuc,        &mDotInj,
                      &mDotEvap,    &mDotEvapLT, &pSuc,        &pInj,       &pDisc,          &pLiq,
                      &pRatio,      &pInjOpt,    &WComp,       &Qe,         &Qc,             &QeStar,
                      &QComp,       &QDesup,     &QSubCool,    &QeSup,      &QLiqSubc,       &QeSucAccum,
                      &f_Q,         &ICur,       &TDisc,       &TeCalc,     &TsucCalc,       &TdSatCalc,
                      &TcCalc,      &PgcCalc,    &TgoCalc,     &TLiquid,    &TInterm,        &EtaIs,
                      &EtaVol,      &EtaVolInj,  &COPCarnot,   &EtaHP,      &COP,            &COSP,
                      &COPStar,     &EER,        &EERS,        &EERStar,    &PackCompCap,    &DpLiqMax,
                      &EtaTCalc,    &WCondTot,   &WCondFan,    &WCondPump,  &WEvapTot,       &WEvapFan,
                      &WEvapPump,   &CondCap,    &EvapCap,     &QHeatRecovery, &LG,          &LG_max,
                      &mWater,      &mwDesign,   &VAir,        &I_in,       &I_out,          &w_in,
                      &w_out,       &T_wi,       &T_wo,        &Ta_out,     &EtaSat,         &PackCompCap_it,
                      &EtaIs_it,    &EtaVol_it,  &VDisp_it,    &VSuc_it,    &f_q_it,         &WComp_it,
                      &QComp_it,    &mDotComp_it, &Qe_it,      &COP_it,     &x_int,          &r,
                      &PLift,       &PEvap,      &EtaE,        &EtaE2021,   &HgcIn,          &HcPseudo,
                      &HgcOut,      &TgcIn,      &TcPseudo,    &TgcOut,     &TgcPP,          &HgcPP,
                      &TCondSupply, &TCondReturn, &TEvapSupply, &TEvapReturn, &dTinnerPP})
        *v = 0.0;
    H.Fill(StatePointUnset);
    T.Fill(StatePointUnset);
    P.Fill(StatePointUnset);
    mDot.Fill(0.0);
}
