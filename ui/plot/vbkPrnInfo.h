// What the page of the current printer looks like: in printer pixels
// (paper, printable area, the non-printable strips of each side, pixels per
// millimetre and per inch), in millimetres, and as the paper measured in the
// pixels of another canvas (page-true previews on the screen). Without a
// usable printer an A4 page of a 300-dpi printer stands in, so page-true
// drawing works on a computer without a printer. Every call asks the
// printer (UvbkPlatformPrinter.h) afresh. Main thread only.
#pragma once

#include <cstdint>

class TvbkCanvas;

struct TPageSize_pix {
    std::int32_t PhysicalWidth = 0;
    std::int32_t PhysicalHeight = 0;
    std::int32_t PrintableWidth = 0;
    std::int32_t PrintableHeight = 0;
    std::int32_t LeftGutter = 0;
    std::int32_t RightGutter = 0;
    std::int32_t TopGutter = 0;
    std::int32_t BottomGutter = 0;
    float XPixPrUnit = 0;  // pixels per millimetre
    float YPixPrUnit = 0;
    float XPixPrInch = 0;
    float YPixPrInch = 0;
};

struct TPageSize_mm {
    float PhysicalWidth = 0;
    float PhysicalHeight = 0;
    float PrintableWidth = 0;
    float PrintableHeight = 0;
    float LeftGutter = 0;
    float RightGutter = 0;
    float TopGutter = 0;
    float BottomGutter = 0;
    float XPixPrUnit = 0;  // pixels per millimetre
    float YPixPrUnit = 0;
};

// The A4 page of a 300-dpi printer used without a printer.
TPageSize_pix FallbackPageSize();

// The page of the current printer. When no printer is current the system's
// default one is selected, else the first; no printer, or a failure while
// selecting one, gives the fallback page. A failure of the device queries
// after that reaches the caller.
TPageSize_pix GetPrinterPageInfo();
// The same page in millimetres.
TPageSize_mm GetPageSize_mm();
// The paper of the current printer in pixels of ACanvas (its pixels per
// inch), unrounded.
void GetPaperSizeOnCanvas(TvbkCanvas& ACanvas, double& W, double& H);
