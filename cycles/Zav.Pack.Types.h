// The small vocabulary shared by every layer above the compressor model:
// the control and option enumerations of the pack sides. Every enumeration
// is held in one byte and stored as its ordinal, so the order of the
// members is part of the file format.
//
// Header only: the compressor model and the heat exchangers include it
// without linking the pack model.
#pragma once

#include <cstdint>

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

// Heat-pump suction side: kind of limit on the source capacity.
enum class TQdotLimitType : std::uint8_t { None, Minimum, Maximum };
