// The small vocabulary shared by every layer above the compressor model:
// the 29 system types and their named groups, the state of a system and of
// a pack in one hour, the control and option enumerations of the pack
// sides, and three small functions. Every enumeration is held in one byte
// and stored as its ordinal, so the order of the members is part of the
// file format.
//
// Its own small library (pack_vocabulary): the compressor model and the
// heat exchangers use it without linking the pack model.
#pragma once

#include "Zav.Base.EnumSet.h"

#include <cstdint>
#include <string>

enum TvbkSystemType : std::uint8_t {
    stOneStage,                              // 0 one pack, one stage, subcritical
    stOneStageTrans,                         // 1 one transcritical CO2 pack
    stTwoOneStage,                           // 2 two single-stage packs (medium and low temperature)
    stTwoOneStageCommon,                     // 3 as 2 with a common condenser
    stTwoStageTrans,                         // 4 two-stage transcritical
    stTwoStageCascade,                       // 5 two-stage cascade
    stTwoStageCascadeTrans,                  // 6 cascade with a transcritical upper stage
    stTwoStageCascadeCO2,                    // 7 cascade with a CO2 lower stage
    stTwoStageOpenIntercooler,               // 8
    stTwoStageClosedIntercooler,             // 9
    stTwoStageLiquidInjection,               // 10
    stTwoOneStageSubCool,                    // 11 two single-stage packs with internal subcooling
    stTwoOneStageSubCoolCommon,              // 12 as 11 with a common condenser
    stOneStageHP,                            // 13 one-stage heat pump
    stOneStageTransParallel,                 // 14 with parallel compression
    stTwoStageTransParallel,                 // 15
    stOneStageTransEjector,                  // 16
    stTwoStageCascadeHP,                     // 17 two-stage cascade heat pump
    stTwoStageTransEjector,                  // 18
    stTwoStageTransEjectorParallel,          // 19
    stOneStageTransHP,                       // 20 one-stage transcritical heat pump
    stOneStageTransEjectorParallel,          // 21
    stBoiler,                                // 22 boiler system (heating)
    stTwoStageTransOpenIntercooler,          // 23
    stTwoStageTransOpenIntercoolerParallel,  // 24
    stTwoStageTransInjectEcon,               // 25 economiser injection
    stTwoStageTransInjectFlash,              // 26 flash-gas injection
    stTwoStageTransParallelInjectEcon,       // 27
    stTwoStageTransParallelInjectFlash       // 28
};

constexpr int SystemTypeCount = 29;

// A set of system types, bit n for ordinal n. Contains is false for any
// value outside 0..28.
using TvbkSystemTypes = TEnumSet<TvbkSystemType, std::uint32_t>;

// The medium-temperature and air-conditioning packs run on R744 and their
// refrigerant is locked (0x1FBDC052).
inline constexpr TvbkSystemTypes TranscriticalSystemTypes{
    stOneStageTrans,
    stTwoStageTrans,
    stTwoStageCascadeTrans,
    stOneStageTransParallel,
    stTwoStageTransParallel,
    stOneStageTransEjector,
    stTwoStageTransEjector,
    stTwoStageTransEjectorParallel,
    stOneStageTransHP,
    stOneStageTransEjectorParallel,
    stTwoStageTransOpenIntercooler,
    stTwoStageTransOpenIntercoolerParallel,
    stTwoStageTransInjectEcon,
    stTwoStageTransInjectFlash,
    stTwoStageTransParallelInjectEcon,
    stTwoStageTransParallelInjectFlash};

// The system has a low-temperature pack besides the medium-temperature one
// (0x078E9FFC).
inline constexpr TvbkSystemTypes TwoPackSystemTypes{
    stTwoOneStage,
    stTwoOneStageCommon,
    stTwoStageTrans,
    stTwoStageCascade,
    stTwoStageCascadeTrans,
    stTwoStageCascadeCO2,
    stTwoStageOpenIntercooler,
    stTwoStageClosedIntercooler,
    stTwoStageLiquidInjection,
    stTwoOneStageSubCool,
    stTwoOneStageSubCoolCommon,
    stTwoStageTransParallel,
    stTwoStageCascadeHP,
    stTwoStageTransEjector,
    stTwoStageTransEjectorParallel,
    stTwoStageTransOpenIntercooler,
    stTwoStageTransOpenIntercoolerParallel,
    stTwoStageTransInjectEcon,
    stTwoStageTransInjectFlash};

// The low-temperature stage feeds the upper stage (0x078E87F0): the
// two-pack systems less the four of two single-stage packs.
inline constexpr TvbkSystemTypes TwoStageSystemTypes =
    TwoPackSystemTypes -
    TvbkSystemTypes{stTwoOneStage, stTwoOneStageCommon, stTwoOneStageSubCool, stTwoOneStageSubCoolCommon};

// 0x000200E0.
inline constexpr TvbkSystemTypes CascadeSystemTypes{stTwoStageCascade, stTwoStageCascadeTrans,
                                                    stTwoStageCascadeCO2, stTwoStageCascadeHP};

// The low-temperature pack's refrigerant cannot be changed (0x1F8C8010 and
// stTwoStageCascadeCO2).
inline constexpr TvbkSystemTypes FixedLTRefrigSystemTypes{
    stTwoStageTrans,
    stTwoStageCascadeCO2,
    stTwoStageTransParallel,
    stTwoStageTransEjector,
    stTwoStageTransEjectorParallel,
    stTwoStageTransOpenIntercooler,
    stTwoStageTransOpenIntercoolerParallel,
    stTwoStageTransInjectEcon,
    stTwoStageTransInjectFlash,
    stTwoStageTransParallelInjectEcon,
    stTwoStageTransParallelInjectFlash};

// A low-temperature pack whose refrigerant is not R744 is cleared when the
// design conditions are reset (0x018C8090).
inline constexpr TvbkSystemTypes LTR744SystemTypes{
    stTwoStageTrans,
    stTwoStageCascadeCO2,
    stTwoStageTransParallel,
    stTwoStageTransEjector,
    stTwoStageTransEjectorParallel,
    stTwoStageTransOpenIntercooler,
    stTwoStageTransOpenIntercoolerParallel};

inline constexpr TvbkSystemTypes HeatPumpSystemTypes{stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP};

// Heat pumps and the boiler: the system serves a heating load.
inline constexpr TvbkSystemTypes HeatingSystemTypes{stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP,
                                                    stBoiler};

// The two packs share one refrigerant circuit, so their refrigerants must
// be the same.
inline constexpr TvbkSystemTypes SharedRefrigerantSystemTypes{stTwoOneStageCommon, stTwoStageOpenIntercooler,
                                                              stTwoStageClosedIntercooler,
                                                              stTwoStageLiquidInjection, stTwoOneStageSubCoolCommon};

// The highest system type this version calculates; the types above it are
// declared for files of newer versions.
inline constexpr int HighestSupportedSystemType = 24;

// Parallel compression.
inline constexpr TvbkSystemTypes ParallelSystemTypes{
    stOneStageTransParallel,        stTwoStageTransParallel,
    stTwoStageTransEjectorParallel, stOneStageTransEjectorParallel,
    stTwoStageTransOpenIntercoolerParallel, stTwoStageTransParallelInjectEcon,
    stTwoStageTransParallelInjectFlash};

// The state of one pack in one hour.
enum TvbkPackState : std::uint8_t {
    psOn,                 // compressors run
    psNoLoad,
    psFreeCoolPartly,     // free cooling covers part of the load, compressors run
    psFreeCoolOnly,
    psGroundWaterPartly,
    psGroundWaterOnly,
    psAuxBoilerPartly,
    psAuxBoilerOnly
};

// The state of the whole system in one hour.
enum TvbkSystemState : std::uint8_t {
    ssOn,
    ssScheduledOff,      // off by the run schedule
    ssScheduledOffTamb   // off by the schedule's ambient-temperature condition
};

enum TvbkSystemOption : std::uint8_t { soFloodedEvap, soIndirect };
using TvbkSystemOptions = TEnumSet<TvbkSystemOption, std::uint8_t>;

// Circulation of the secondary or pumped refrigerant.
enum TvbkCirculation : std::uint8_t { cirForced, cirNatural };

// Pump power proportional to the load, or constant.
enum TvbkPumpControl : std::uint8_t { pcProp, pcCst };

enum TvbkFreeCoolingType : std::uint8_t { fcOnOff, fcContinuous };

enum TvbkHeatRecoveryType : std::uint8_t { hrAmbient, hrConstant };

// Condensing-temperature control of condensers and gas coolers,
// receiver-pressure control of suction sides, evaporating-temperature
// control of heat-pump suction sides.
enum TvbkTcCtrlMethod : std::uint8_t {
    cmCst,
    cmProfile,
    cmTAmb,
    cmFanAllTime,
    cmFanWithComp,
    cmOptIntermP,
    cmOptIntermT
};

// What serves the intermediate-pressure load of a transcritical pack.
enum class TIntermediateLoad : std::uint8_t { None, Parallel, AC };

// The role of a pack in a cascade.
enum class TCascadePackType : std::uint8_t { None, Top, Bottom };

// The kind of boiler of the backup heater.
enum class TBackupBoilerType : std::uint8_t { None, Electric, Gas, Liquid, Solid };

// Heat-pump suction side: kind of limit on the source capacity.
enum class TQdotLimitType : std::uint8_t { None, Minimum, Maximum };

// True when the pack's compressors ran: psOn, psFreeCoolPartly,
// psGroundWaterPartly and psAuxBoilerPartly.
bool IsPackRunning(TvbkPackState State);

// S with its first character in upper case when it is an ASCII letter a..z;
// anything else (and the empty string) comes back unchanged.
std::string UpperFirstChar(const std::string& S);

// True when A is zero or B misses A by less than 1 % of A. The division is
// by A itself, so every negative A gives true.
bool SameWithin1Pct(double A, double B);
