// Stands in for the platform's pen style: the styles of a pen with the
// ordinals that stored plots and settings keep. The line pickers offer the
// first seven; the plot's canvas draws all of them.
#pragma once

#include <cstdint>

enum TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
inline constexpr int PenStyleCount = 9;
