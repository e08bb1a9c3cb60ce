// The cursor of the report layout and the base of every report item. The
// page handler starts the report's pages one after the other, keeps where
// on the current page the next item goes (YPos, from the top of the
// printable area) and where the usable area ends (YBottom), and starts a new
// page whenever an item would pass that bottom. It knows nothing of headers
// and footers: for every new page it raises OnNewPage, whose receiver may
// move the top and the bottom of the usable area. Every position is in
// report units. Main thread only.
#pragma once

#include "UvbkPlatformCanvas.h"
#include "UvbkPlatformPrinter.h"
#include "vbkReporting.UReportStyle.h"

#include <cstdint>
#include <functional>

class TvbkReport;
class TvbkReportPage;
class TReportPageHandler;

enum TPageOrientation : std::uint8_t {
    porCurrent,  // the orientation of the page before
    porPortrait,
    porLandscape
};

// Raised for every new page; the receiver may move YTop and YBottom.
using TNewPageEvent =
    std::function<void(TReportPageHandler& Sender, bool FirstPage, double& YTop, double& YBottom)>;

class TReportPageHandler {
public:
    // On the report (not owned); portrait, and in no page before
    // InitFirstPage.
    explicit TReportPageHandler(TvbkReport& AReport);
    TReportPageHandler(const TReportPageHandler&) = delete;
    TReportPageHandler& operator=(const TReportPageHandler&) = delete;

    // The current page; EReportError before the first page.
    TvbkReportPage& Page() const;
    TvbkReport& Report() const { return FReport; }
    const TPageMeasures& PageMeasures() const { return FPageMeasures; }

    double YPos() const { return FYPos; }
    void SetYPos(double Value) { FYPos = Value; }
    double YBottom() const { return FYBottom; }
    void SetYBottom(double Value) { FYBottom = Value; }
    bool TopOfPage() const { return FTopOfPage; }
    void SetTopOfPage(bool Value) { FTopOfPage = Value; }
    TNewPageEvent OnNewPage;

    TPageOrientation Orientation() const { return FOrientation; }
    // Turns the current page at once (porCurrent: to the orientation of the
    // page before) and keeps YPos. The bottom of the usable area follows the
    // new page height and keeps the reservation OnNewPage made at the
    // bottom of this page.
    void SetOrientation(TPageOrientation Value);

    // 1 mm plus half of MaxWidth.
    double XCenter() const;
    // Halfway between YPos and YBottom.
    double YCenter() const;
    // YBottom less YPos.
    double MaxHeight() const;

    // Starts the first page (OnNewPage with FirstPage true).
    void InitFirstPage();
    // Sets the orientation and starts a new page.
    void AddPage(bool FirstPage, TPageOrientation AOrientation);
    // Sets the orientation of the pages to come, the current page stays.
    void SetOrientationOnNextPage(TPageOrientation AOrientation);

    // Moves YPos down; past YBottom a new page starts (what passed the
    // bottom is not carried over).
    void IncY(double Value);
    // The gap between two items: IncY by 5 units.
    void NextItem();
    // Starts a new page unless ItemHeight and ConnectingLines lines of text
    // in Font (the text height of ProbeText each, without the 4 of a line
    // height) fit above YBottom.
    void CheckItem(double ItemHeight, int ConnectingLines, const TFont& Font);
    // The whole lines of height ALineHeight left on the page (0 when not
    // even one is). Like every test against YBottom it ignores differences
    // of rounding size, so lines that end exactly on YBottom all count.
    int LinesLeft(double ALineHeight) const;
    double HeightLeft() const;
    // Whether an item of height H at YPos passes YBottom.
    bool PassesPageEnd(double H) const;

private:
    void NewPage(bool FirstPage);
    void SetPrinterOrientationFrom(TPageOrientation AOrientation);

    TvbkReport& FReport;
    TvbkReportPage* FPage = nullptr;
    TPageMeasures FPageMeasures;
    double FYPos = 0;
    double FYBottom = 0;
    bool FTopOfPage = false;
    TPageOrientation FOrientation = porPortrait;
    TPrinterOrientation FPrinterOrientation = poPortrait;
    // What OnNewPage took from the bottom of the current page.
    double FBottomReservation = 0;
};

// The base of every report item: its font (report font style 0 at creation)
// and the one operation that lays the item out on the handler's pages.
class TReportItem {
public:
    TReportItem();
    virtual ~TReportItem() = default;
    TReportItem(const TReportItem&) = delete;
    TReportItem& operator=(const TReportItem&) = delete;

    TFont Font;
    virtual void AddToPage(TReportPageHandler& ReportHandler) = 0;
};
