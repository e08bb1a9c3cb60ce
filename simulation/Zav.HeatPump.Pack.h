// The hourly calculation of heat pumps and of the boiler: the heating stage
// follows the heating demand on its condenser or gas cooler, takes its heat
// from the source (ground, air, water, or in a cascade the low stage) and
// is helped by the backup heater; each stage's warning flags go to the
// caller through a callback.
#pragma once

#include "Zav.Compressor.Types.h"

#include <functional>

class TvbkCompressorPackModel;
class TvbkDischargeSideHP;
class TvbkPackResults;
class TvbkSuctionSideHP;

// Hands one stage's warning flags of an hour to the caller: the stage
// solver's weighted result, the pack, its suction and discharge side, the
// flags, the heat the stage must deliver (W), the heat delivered by the
// backup heater (W), the evaporator demand (W, -1 for none), whether it is
// the low stage, and whether the stage ran this hour (its compressors hold
// a point of this hour only then).
using THandleHeatingModeWarnings = std::function<void(
    TvbkPackResults& Results, const TvbkCompressorPackModel& Pack, const TvbkSuctionSideHP& SucSide,
    const TvbkDischargeSideHP& DiscSide, TWarnings Warnings, double QcReq, double QcBackupDel, double QeReq,
    bool IsLT, bool PackRunning)>;
