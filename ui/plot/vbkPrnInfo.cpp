/*
 * Reads the page geometry of the current printer and converts it to millimetres or to the pixels
 * of another canvas. The other two queries start from GetPrinterPageInfo, so the fallback page
 * reaches them too, and they only divide by its resolutions. Nothing is cached between calls.
 */
#include "vbkPrnInfo.h"

#include "UvbkPlatformGraphics.h"
#include "UvbkPlatformPrinter.h"
#include "vbkMath.h"

TPageSize_pix FallbackPageSize()
{
    TPageSize_pix p;
    p.PhysicalWidth = 2481;
    p.PhysicalHeight = 3507;
    p.PrintableWidth = 2358;
    p.PrintableHeight = 3407;
    p.LeftGutter = 65;
    p.RightGutter = 58;
    p.TopGutter = 50;
    p.BottomGutter = 50;
    p.XPixPrUnit = static_cast<float>(300 / 25.4);
    p.YPixPrUnit = static_cast<float>(300 / 25.4);
    p.XPixPrInch = 300.0f;
    p.YPixPrInch = 300.0f;
    return p;
}

TPageSize_pix GetPrinterPageInfo()
{
    TvbkPrinter& printer = Printer();
    if (printer.PrinterCount() <= 0) {
        return FallbackPageSize();
    }
    try {
        // The order matters: -1 asks for the default printer first, and index 0 is tried only when
        // that left nothing selected.
        if (printer.PrinterIndex() < 0) {
            printer.SetPrinterIndex(-1);
            if (printer.PrinterIndex() < 0) {
                printer.SetPrinterIndex(0);
            }
        }
        if (printer.PrinterIndex() < 0) {
            return FallbackPageSize();
        }
    } catch (...) {
        // Only the selection is guarded; the device queries below stand outside the try block.
        return FallbackPageSize();
    }

    TPageSize_pix p;
    p.XPixPrInch = static_cast<float>(printer.LogPixelsX());
    p.YPixPrInch = static_cast<float>(printer.LogPixelsY());
    p.XPixPrUnit = static_cast<float>(p.XPixPrInch / 25.4);
    p.YPixPrUnit = static_cast<float>(p.YPixPrInch / 25.4);
    p.PrintableWidth = printer.PageWidth();
    p.PrintableHeight = printer.PageHeight();
    if (!printer.PhysicalPageSize(p.PhysicalWidth, p.PhysicalHeight)) {
        // Taken as A4.
        p.PhysicalWidth = RoundHalfEven(static_cast<double>(p.XPixPrUnit) * 210.0);
        p.PhysicalHeight = RoundHalfEven(static_cast<double>(p.YPixPrUnit) * 297.0);
    }
    if (!printer.PrintingOffset(p.LeftGutter, p.TopGutter)) {
        // The printable area taken as centred; an odd pixel goes right and down.
        p.LeftGutter = Div(p.PhysicalWidth - p.PrintableWidth, 2);
        p.TopGutter = Div(p.PhysicalHeight - p.PrintableHeight, 2);
    }
    // The far strips are what remains, so the two strips and the printable width always add up to
    // the paper: 2481 - 2358 - 65 = 58. When the offset was centred, 101 spare pixels split into
    // 50 on the left and 51 on the right.
    p.RightGutter = p.PhysicalWidth - p.PrintableWidth - p.LeftGutter;
    p.BottomGutter = p.PhysicalHeight - p.PrintableHeight - p.TopGutter;
    return p;
}

TPageSize_mm GetPageSize_mm()
{
    const TPageSize_pix p = GetPrinterPageInfo();
    // Widened to double so that each quotient is rounded to float only once.
    const double x = p.XPixPrUnit;
    const double y = p.YPixPrUnit;
    TPageSize_mm m;
    m.PhysicalWidth = static_cast<float>(p.PhysicalWidth / x);
    m.PrintableWidth = static_cast<float>(p.PrintableWidth / x);
    m.LeftGutter = static_cast<float>(p.LeftGutter / x);
    m.RightGutter = static_cast<float>(p.RightGutter / x);
    m.PhysicalHeight = static_cast<float>(p.PhysicalHeight / y);
    m.PrintableHeight = static_cast<float>(p.PrintableHeight / y);
    m.TopGutter = static_cast<float>(p.TopGutter / y);
    m.BottomGutter = static_cast<float>(p.BottomGutter / y);
    m.XPixPrUnit = p.XPixPrUnit;
    m.YPixPrUnit = p.YPixPrUnit;
    return m;
}

void GetPaperSizeOnCanvas(TvbkCanvas& ACanvas, double& W, double& H)
{
    const TPageSize_pix p = GetPrinterPageInfo();
    // The ratio of the two resolutions scales the paper: 2481 pixels at 300 per inch become 2481 /
    // 3.125 = 793.92 on a canvas with 96 per inch.
    W = p.PhysicalWidth / (static_cast<double>(p.XPixPrInch) / ACanvas.PixelsPerInchX());
    H = p.PhysicalHeight / (static_cast<double>(p.YPixPrInch) / ACanvas.PixelsPerInchY());
}
