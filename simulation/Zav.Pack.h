// The base of the hourly system calculators. The year calculator and the
// rating-point calculator create one calculator for one system and call it
// once per time step; the calculator shares the hour's demand out between
// free cooling, ground water, compressors (and for heat pumps the backup
// heater), finds each pack's operating point through the operating-point
// solvers and stores the hour.
//
// This base holds the per-hour figures that the derived calculators fill
// and hand to the results store, reaches the three pack stages of the
// system (MT, LT, AC) and creates subcritical solvers. It references the
// system and never owns it.
//
// The system-type groups the calculators use beside the pack vocabulary's
// (transcritical, two-pack, two-stage, cascade, parallel) are defined here.
//
// Units: W for heat flows and powers, fractions for shares, V for voltages.
// Main thread only.
#pragma once

#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Types.h"

#include <memory>

class TvbkCompressorPackModel;
class TvbkPackProperties;
class TvbkPackSystem;

// Two packs, each with a condenser of its own (0x00000804).
inline constexpr TvbkSystemTypes SeparateCondenserSystemTypes{stTwoOneStage, stTwoOneStageSubCool};

// Two packs rejecting their heat through the MT pack's condenser
// (0x00001008).
inline constexpr TvbkSystemTypes CommonCondenserSystemTypes{stTwoOneStageCommon, stTwoOneStageSubCoolCommon};

// Transcritical packs with an ejector (0x002D0000).
inline constexpr TvbkSystemTypes EjectorSystemTypes{stOneStageTransEjector, stTwoStageTransEjector,
                                                    stTwoStageTransEjectorParallel,
                                                    stOneStageTransEjectorParallel};

// Transcritical two-stage packs with an open intercooler (0x01800000).
inline constexpr TvbkSystemTypes OpenIntercoolerTransSystemTypes{stTwoStageTransOpenIntercooler,
                                                                 stTwoStageTransOpenIntercoolerParallel};

// Transcritical booster arrangements (0x1F8C8010).
inline constexpr TvbkSystemTypes TransBoosterSystemTypes{
    stTwoStageTrans,
    stTwoStageTransParallel,
    stTwoStageTransEjector,
    stTwoStageTransEjectorParallel,
    stTwoStageTransOpenIntercooler,
    stTwoStageTransOpenIntercoolerParallel,
    stTwoStageTransInjectEcon,
    stTwoStageTransInjectFlash,
    stTwoStageTransParallelInjectEcon,
    stTwoStageTransParallelInjectFlash};

class TZavSystemCalculator {
public:
    // Stores ASystem; it stays the caller's.
    explicit TZavSystemCalculator(TvbkPackSystem* ASystem);
    virtual ~TZavSystemCalculator();
    TZavSystemCalculator(const TZavSystemCalculator&) = delete;
    TZavSystemCalculator& operator=(const TZavSystemCalculator&) = delete;

    TvbkPackSystem* System() const { return FSystem; }

    // The three pack stages of the system and their pack models.
    TvbkPackProperties& PackPropertiesMT() const;
    TvbkPackProperties& PackPropertiesLT() const;
    TvbkPackProperties& PackPropertiesAC() const;
    TvbkCompressorPackModel& PackMT() const;
    TvbkCompressorPackModel& PackLT() const;
    TvbkCompressorPackModel& PackAC() const;
    // Supply voltage of the stage's first compressor, 0 without one.
    double VoltMT() const;
    double VoltLT() const;
    double VoltAC() const;

    // A new subcritical operating-point solver bound to the stage's pack.
    std::unique_ptr<TvbkCompressorQuelvor> CreateQuelvor(TvbkPackProperties& Properties) const;

    // The system type is one of the transcritical ones.
    bool Transcritical() const;

    // What loads the intermediate pressure level; set by the derived
    // calculators.
    TIntermediateLoad IntermediateLoad = TIntermediateLoad::None;
    // True until the first coupling pass of an hour has used its start
    // values.
    bool FirstCall = true;

    // The hour's figures (W). The MT demand includes the heat an LT pack
    // rejects into the MT pack.
    double QeRequiredLT = 0.0;
    double QeRequiredMT = 0.0;
    // The part the compressors must cover.
    double QeMechMT = 0.0;
    double QeMechLT = 0.0;
    // The parts covered by ground-water cooling and by free cooling.
    double QeGroundMT = 0.0;
    double QeGroundLT = 0.0;
    double QeFreeMT = 0.0;
    double QeFreeLT = 0.0;
    // Auxiliary power of free cooling and pump power of ground water.
    double WFreeCoolLT = 0.0;
    double WFreeCoolMT = 0.0;
    double WGroundwaterLT = 0.0;
    double WGroundwaterMT = 0.0;
    // Heat pumps: the backup heater's energy input, the heat asked of it
    // and delivered by it, and its load as a fraction of its capacity.
    double WBackupHeaterMT = 0.0;
    double QcBackupReq = 0.0;
    double QcBackupDel = 0.0;
    double BackupHeaterCap = 0.0;

private:
    TvbkPackSystem* FSystem = nullptr;
};
