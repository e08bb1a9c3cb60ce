// The standard dimensioning values: the program-wide defaults from which
// new components, sides, packs, projects and rating points take their
// nominal data. Each value is named after its key in the section
// "StdValues" of the program's settings file; "SI" at the end of a key
// means SI units (K for temperatures and temperature differences, Pa for
// pressures). Fan and pump shares are percent of the nominal heat flow.
//
// The 132 values (125 numbers, the condensing-temperature control method,
// three flags and three strings) form one block per thread. Only the main
// thread's block is set to the defaults, at program start; any other thread
// starts with zeros, false and empty strings until it takes a block over
// (StdValues() = copy, or SetStdValues). The compressor standard values of
// Zav.Compressor.StandardDimValues are another block, read by index.
#pragma once

#include "Zav.Pack.Types.h"

#include <string>

class TvbkSafeIniFile;

// The values with their defaults, in the order in which they are stored:
// F a number, S a string, B a flag, C a TvbkTcCtrlMethod (stored as an
// integer).
#define ZAV_STD_VALUES(F, S, B, C)                                                     \
    /* economics and CO2 */                                                            \
    S(StdCurrency, "EUR")                                                              \
    F(StdPowerCosts, 1)                                                                \
    F(StdLifetime, 10)                                                                 \
    F(StdInvestRate, 3)                                                                \
    F(StdInflation, 2)                                                                 \
    F(StdCO2Release, 0.53)                                                             \
    F(StdPowerCostsGas, 1)                                                             \
    F(StdPowerCostsOil, 1)                                                             \
    F(StdPowerCostsSolid, 1)                                                           \
    F(StdCO2ReleaseGasBoiler, 0.201)                                                   \
    F(StdCO2ReleaseOilBoiler, 0.279)                                                   \
    F(StdCO2ReleaseSolidBoiler, 0.395)                                                 \
    F(StdEfficiencyElectricBoiler, 0.97)                                               \
    F(StdEfficiencyGasBoiler, 0.9)                                                     \
    F(StdEfficiencyOilBoiler, 0.85)                                                    \
    F(StdEfficiencySolidBoiler, 0.6)                                                   \
    /* condensers, gas coolers and coolers */                                          \
    F(StdCondPumpPowerFraction, 0.15)                                                  \
    F(StdCondFanDriveLossPct, 3)                                                       \
    F(StdCondFanPowerSpeed, 2.8)                                                       \
    F(StdCondUAPowerSpeed, 0.76)                                                       \
    F(StdCondQcPctFanOffAC, 4)                                                         \
    F(StdCondWFanNomPctAC, 3)                                                          \
    F(StdCondDTACSI, 12)                                                               \
    F(StdCondWFanNomPctACTrans, 2)                                                     \
    F(StdCondDTACTransSI, 8)                                                           \
    F(StdCondDTgcoDimSI, 2)                                                            \
    F(StdCondQcPctFanOffDC, 4)                                                         \
    F(StdCondWFanNomPctDC, 3)                                                          \
    F(StdCondDTDCSI, 17)                                                               \
    F(StdCondWFanNomPctEC, 1.2)                                                        \
    F(StdCondDTNomECSI, 8)                                                             \
    F(StdCondTcNomECSI, 313.15)                                                        \
    F(StdCondWFanNomPctCT, 1.5)                                                        \
    F(StdCondLG, 2)                                                                    \
    F(StdCondDTApproachTcTwiCTSI, 2)                                                   \
    F(StdCondDTWaterCTSI, 5)                                                           \
    F(StdCondDTNomCTSI, 15)                                                            \
    F(StdCondMFill, -0.622)                                                            \
    F(StdCondTcNomCTSI, 310.15)                                                        \
    F(StdCondWFanNomPctWC, 3)                                                          \
    F(StdCondDTWaterSI, 5)                                                             \
    F(StdCondQcPctFanOffHC, 4)                                                         \
    F(StdCondWFanNomPctHC, 3)                                                          \
    F(StdCondDTHCSI, 12)                                                               \
    F(StdCondTempEffHC, 0.75)                                                          \
    F(StdCondTambMinHCSI, 283.15)                                                      \
    F(StdCondSFPHCSI, 419.9)                                                           \
    F(StdHumPadUAPowerSpeedHC, 0.66)                                                   \
    F(StdCondTempEffTambHCSI, 298.15)                                                  \
    F(StdCondTempEffRHHCSI, 0.5)                                                       \
    F(StdGCTambMinHCSI, 290.15)                                                        \
    F(StdFreeCoolQPctFanOffDC, 4)                                                      \
    F(StdFreeCoolWFanNomPctDC, 3)                                                      \
    F(StdFreeCoolDTDCSI, 10)                                                           \
    F(StdFreeCoolOnSI, 279.15)                                                         \
    F(StdFreeCoolOnContSI, 283.15)                                                     \
    F(StdFreeCool100ContSI, 279.15)                                                    \
    /* evaporators and suction side */                                                 \
    F(StdEvapQePctFanOffAC, 4)                                                         \
    F(StdEvapQePctFanOffDC, 4)                                                         \
    F(StdEvapWFanNomPctAC, 3)                                                          \
    F(StdEvapWFanNomPctACTrans, 2)                                                     \
    F(StdEvapWFanNomPctDC, 3)                                                          \
    F(StdEvapWFanNomPctCT, 3)                                                          \
    F(StdEvapWFanNomPctEC, 3)                                                          \
    F(StdEvapWFanNomPctWC, 3)                                                          \
    F(StdEvapDTACSI, 10)                                                               \
    F(StdEvapDTWaterSI, 5)                                                             \
    F(StdEvapSupplyTempSI, 285.15)                                                     \
    F(StdEvapSupplyTempLTSI, 253.15)                                                   \
    S(DefaultRNumber, "R404A")                                                         \
    S(DefaultHPRNumber, "R134a")                                                       \
    F(StdTAmbAtDimQeSI, 305.15)                                                        \
    F(StdChangeByTambPctSI, 1)                                                         \
    F(StdTambLimitSI, 293.15)                                                          \
    F(StdParallelMinRunTime, 100)                                                      \
    F(StdDTshTotSI, 20)                                                                \
    F(StdDTshNonUseSI, 10)                                                             \
    F(StdEtaT, 0)                                                                      \
    F(StdDTCascadeSI, 5)                                                               \
    F(StdPIntermediateSI, 269.15)                                                      \
    F(StdEtaInterm, 0.8)                                                               \
    F(StdDTshLiquidInjection, 10)                                                      \
    F(StdEjectorPLiftMinSI, 300000)                                                    \
    F(StdEjectorPowerLawExponent, 0.8)                                                 \
    F(StdEjectorDTLiftSI, 6)                                                           \
    F(StdEjectorDTLiftHPSI, 10)                                                        \
    F(StdEjectorEntrainment, 0.5)                                                      \
    F(StdDTReceiverTeSI, 5)                                                            \
    /* condensing and gas-cooler control */                                            \
    F(StdTcTAmbAlphaSub, 1)                                                            \
    F(StdDTcTAmbBetaSubSI, 9)                                                          \
    F(StdTcConstSI, 303.15)                                                            \
    F(StdTcMinSubSI, 293.15)                                                           \
    F(StdDTscSubSI, 2)                                                                 \
    C(StdTcCtrl, cmCst)                                                                \
    B(StdSpeedCtrlFans, false)                                                         \
    B(StdSpeedCtrlPump, false)                                                         \
    F(StdTcTAmbAlphaTrans, 1)                                                          \
    F(StdDTcTAmbBetaTransSI, 7)                                                        \
    F(StdTcMinTransSI, 283.15)                                                         \
    F(StdDTscTransSI, 2)                                                               \
    F(StdT_tc_minSI, 302.15)                                                           \
    F(StdT_sc_maxSI, 299.15)                                                           \
    F(StdTC_factor_1, 2.6)                                                             \
    F(StdTC_factor_2, 0)                                                               \
    F(StdDTgco_transSI, 2)                                                             \
    /* heat pumps */                                                                   \
    F(StdDTeTAmbBetaHPSI, 9)                                                           \
    F(StdTeConstHPSI, 273.15)                                                          \
    F(StdMTTeConstHPSI, 293.15)                                                        \
    F(StdTeMaxHPSI, 288.15)                                                            \
    F(StdDTshTotHPSI, 10)                                                              \
    F(StdDTshNonUseHPSI, 2)                                                            \
    F(StdEtaTHP, 0.4)                                                                  \
    F(StdEvapDTWaterHPSI, 10)                                                          \
    F(StdEvapDTAirHPSI, 15)                                                            \
    F(StdEvapWNomPctHP, 3)                                                             \
    F(StdEvapTempEffHP, 0.6)                                                           \
    F(StdTAmbMeanAtDimQcHPSI, 261.15)                                                  \
    F(StdChangeByTambMeanPctHPSI, 4)                                                   \
    F(StdTambMeanLimitHPSI, 286.15)                                                    \
    F(StdCondSupplyTempHPSI, 303.15)                                                   \
    F(StdCondSupplyTempHPDaySI, 303.15)                                                \
    F(StdCondSupplyTempHPNightSI, 298.15)                                              \
    F(StdCondDTWaterHPSI, 5)                                                           \
    F(StdCondDTsecWaterHPSI, 40)                                                       \
    F(StdDTgoHPSI, 3)                                                                  \
    F(StdCondSupplyTempWaterHPSI, 343.15)                                              \
    F(StdCondReturnTempWaterHPSI, 303.15)                                              \
    F(StdPgcMinTransHPSI, 7500000)                                                     \
    F(StdTReceiverCstHPSI, 288.15)                                                     \
    F(StdTSourceWaterHPSI, 285.15)                                                     \
    F(StdDTSourceMaxHPSI, 6)                                                           \
    B(StdSpeedCtrlFansHP, false)

// One block of the values; a new block holds zeros, false and empty strings.
struct TvbkStdValues {
#define ZAV_STD_FLOAT_FIELD(Name, Default) double Name = 0.0;
#define ZAV_STD_STRING_FIELD(Name, Default) std::string Name;
#define ZAV_STD_BOOL_FIELD(Name, Default) bool Name = false;
#define ZAV_STD_CTRL_FIELD(Name, Default) TvbkTcCtrlMethod Name = cmCst;
    ZAV_STD_VALUES(ZAV_STD_FLOAT_FIELD, ZAV_STD_STRING_FIELD, ZAV_STD_BOOL_FIELD, ZAV_STD_CTRL_FIELD)
#undef ZAV_STD_FLOAT_FIELD
#undef ZAV_STD_STRING_FIELD
#undef ZAV_STD_BOOL_FIELD
#undef ZAV_STD_CTRL_FIELD
};

// The number of values of a block.
constexpr int StdValueCount = 132;

// The calling thread's block, read and written by name:
// StdValues().StdCondDTACSI.
TvbkStdValues& StdValues();
// Hands a block to the calling thread (a copy of another thread's block).
void SetStdValues(const TvbkStdValues& Values);
// The built-in defaults (also the default of every key missing from the
// settings file).
const TvbkStdValues& DefaultStdValues();
// Sets the calling thread's block to the defaults. Runs on the main thread
// when the program starts.
void InitStdValues();

// Reads every key of the section "StdValues" into the calling thread's
// block. A missing key, a text that does not convert (or converts to a
// number that is not finite) and a "StdTcCtrl" outside 0..6 give the key's
// default. A non-useful heat-pump superheat "StdDTshNonUseHPSI" below 0.1 K
// becomes 2 K when the total superheat minus it exceeds the evaporating
// temperature difference "StdDTeTAmbBetaHPSI".
void LoadStdValues(const TvbkSafeIniFile& AIni);
// Writes every value of the calling thread's block under its key; the
// caller saves the file.
void SaveStdValues(TvbkSafeIniFile& AIni);
