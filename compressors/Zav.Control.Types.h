// The inputs of one call of an operating-point solver, which the solvers
// fill from their arguments of the same names and keep for the
// calculation, together with the operating point they found (PgcCalc,
// TgoCalc, TeCalc, TsucCalc, ...).
#pragma once

#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"

struct TInputData {
    double Te = 0.0;
    double TeMax = 0.0;
    double DTsh = 0.0;
    double DTshNonUse = 0.0;
    double DTshSuction = 0.0;
    double EtaT = 0.0;
    double QeCst = 0.0;
    double QcCst = 0.0;
    double QeAC = 0.0;
    double TeAC = 0.0;
    double DTshIT = 0.0;
    double DTshNonUseIT = 0.0;
    double DTCascade = 0.0;
    double TeBottom = 0.0;
    double TInterm = 0.0;
    double DTreceiver = 0.0;
    double DTgo = 0.0;
    double Pgc = 0.0;
    double Tgo = 0.0;
    double T_tc_min = 0.0;
    double T_sc_max = 0.0;
    double T_sc_min = 0.0;
    double DT_cond_sc = 0.0;
    double DTgco_trans = 0.0;
    double PgcMin = 0.0;
    double pMaxReceiver = 0.0;
    double pMaxGasCooler = 0.0;
    TvbkAmb EvapAmb;
    TvbkAmb CondAmb;
    bool CalcCondenser = false;
    bool ConvSpeedCap = false;
    bool TcKnownSc = false;
    bool TgoKnownTc = false;
    bool HasIntercooler = false;
    bool EnforceQeCst = false;
    double EjectorPmin = 0.0;
    double UAEvap = 0.0;
    double TSupplyEvap = 0.0;
    double TdSat = 0.0;
    double Tc = 0.0;
    double DTsc = 0.0;
    double TcMin = 0.0;
    double DTshIhx = 0.0;
    double Volt = 0.0;
    double TEndHR = 0.0;
    bool CalcQDesup = false;
    double DTrefDesup = 0.0;
    double TbLiqAccum = 0.0;
    double EtaSucAccum = 0.0;
    TvbkTcCtrlMethod TReceiverCtrl = cmCst;
    TQdotLimitType QeLimitCtrl = TQdotLimitType::None;
    double PgcCalc = 0.0;
    double TgoCalc = 0.0;
    double TeCalc = 0.0;
    double TsucCalc = 0.0;
    double QSubcCommonLiq = 0.0;
    double QeSucAccum = 0.0;
    double hDiscLT = 0.0;
    double ltLoadPercent = 0.0;
    double HdiscLT_a = 0.0;
    double HdiscLT_b = 0.0;
};
