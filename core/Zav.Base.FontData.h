// A font as the ini files store it: plain values that UI code maps to its
// own font type.
#pragma once

#include <cstdint>
#include <string>

// Colour value 0x00BBGGRR for a plain colour.
using TColor = std::int32_t;

enum class TFontPitch : std::uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

// Style set: bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out.
using TFontStyles = std::uint8_t;
enum TFontStyleBit : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TvbkFontData {
    std::string Name;
    std::int32_t Size = 0;    // point size
    TColor Color = 0;
    TFontStyles Style = 0;
    std::uint8_t Charset = 0;  // the operating system's character set number
    std::int32_t Height = 0;   // pixels, as the platform's font object holds it
    TFontPitch Pitch = TFontPitch::fpDefault;

    bool operator==(const TvbkFontData&) const = default;
};
