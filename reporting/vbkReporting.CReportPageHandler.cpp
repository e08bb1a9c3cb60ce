/*
 * Moves a vertical cursor down the report and starts a page when the next step would pass the
 * usable bottom. InitFirstPage, AddPage, IncY and CheckItem all reach a new page through NewPage,
 * which turns, styles and measures it, resets the cursor and lets OnNewPage narrow the area.
 * FOrientation holds the request and may be porCurrent; FPrinterOrientation holds the concrete
 * orientation such a request falls back to. SetOrientation needs a page to exist first, because
 * Page throws without one.
 */
#include "vbkReporting.CReportPageHandler.h"

#include "UvbkPlatformReport.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

// Positions are sums of many fractional heights: a bottom reached exactly
// may come out a rounding error above or below YBottom. Differences below
// this many report units count as none.
constexpr double PositionTolerance = 1e-6;

}  // namespace

TReportPageHandler::TReportPageHandler(TvbkReport& AReport) : FReport(AReport) {}

TvbkReportPage& TReportPageHandler::Page() const
{
    if (FPage == nullptr) {
        throw EReportError("The report layout has no page yet");
    }
    return *FPage;
}

void TReportPageHandler::SetPrinterOrientationFrom(TPageOrientation AOrientation)
{
    // porCurrent matches neither branch, so the last concrete orientation stays in force.
    if (AOrientation == porPortrait) {
        FPrinterOrientation = poPortrait;
    } else if (AOrientation == porLandscape) {
        FPrinterOrientation = poLandscape;
    }
}

void TReportPageHandler::NewPage(bool FirstPage)
{
    TvbkReportPage& page = FReport.AddPage();
    FPage = &page;
    if (FOrientation == porPortrait) {
        page.SetOrientation(poPortrait);
    } else if (FOrientation == porLandscape) {
        page.SetOrientation(poLandscape);
    } else {
        page.SetOrientation(FPrinterOrientation);
    }
    page.Font = TFont(QFont(QString::fromLatin1(ReportFontName), ReportFontSize), ReportFontColor);
    page.TopMargin = ReportTopMargin_mm;
    page.BottomMargin = ReportBottomMargin_mm;
    page.LeftMargin = ReportLeftMargin_mm;
    page.RightMargin = ReportRightMargin_mm;
    // Measured after orientation and margins are set, and before OnNewPage, so the receiver sees
    // the finished page and its full height as the starting bottom.
    GetPageMeasures(page, FPageMeasures);
    FYPos = 0;
    FTopOfPage = true;
    FYBottom = FPageMeasures.ClientHeight;
    if (OnNewPage) {
        OnNewPage(*this, FirstPage, FYPos, FYBottom);
    }
    // Kept as a distance from the page end, so it survives a turn: 1000 high with the bottom moved
    // to 950 reserves 50, and a turn to 700 gives a bottom of 650.
    FBottomReservation = FPageMeasures.ClientHeight - FYBottom;
}

void TReportPageHandler::SetOrientation(TPageOrientation Value)
{
    FOrientation = Value;
    TvbkReportPage& page = Page();
    if (Value == porPortrait) {
        page.SetOrientation(poPortrait);
    } else if (Value == porLandscape) {
        page.SetOrientation(poLandscape);
    } else {
        page.SetOrientation(FPrinterOrientation);
    }
    FPrinterOrientation = page.Orientation();
    GetPageMeasures(page, FPageMeasures);
    FYBottom = FPageMeasures.ClientHeight - FBottomReservation;
}

double TReportPageHandler::XCenter() const
{
    return MmToUnits(1) + FPageMeasures.MaxWidth / 2;
}

double TReportPageHandler::YCenter() const
{
    return FYPos + (FYBottom - FYPos) / 2;
}

double TReportPageHandler::MaxHeight() const
{
    return FYBottom - FYPos;
}

void TReportPageHandler::InitFirstPage()
{
    NewPage(true);
}

void TReportPageHandler::AddPage(bool FirstPage, TPageOrientation AOrientation)
{
    FOrientation = AOrientation;
    SetPrinterOrientationFrom(AOrientation);
    NewPage(FirstPage);
}

void TReportPageHandler::SetOrientationOnNextPage(TPageOrientation AOrientation)
{
    FOrientation = AOrientation;
    SetPrinterOrientationFrom(AOrientation);
}

void TReportPageHandler::IncY(double Value)
{
    FYPos += Value;
    // Cleared before the test because NewPage sets it again; the other order would lose the mark
    // on a fresh page.
    FTopOfPage = false;
    if (FYPos > FYBottom + PositionTolerance) {
        NewPage(false);
    }
}

void TReportPageHandler::NextItem()
{
    IncY(5);
}

void TReportPageHandler::CheckItem(double ItemHeight, int ConnectingLines, const TFont& Font)
{
    double needed = ItemHeight;
    if (ConnectingLines > 0) {
        needed += ConnectingLines * TextHeight(ProbeText, Font);
    }
    if (FYPos + needed > FYBottom + PositionTolerance) {
        NewPage(false);
    }
}

int TReportPageHandler::LinesLeft(double ALineHeight) const
{
    // The tolerance goes in before truncation: 49.9999999 units left at 12.5 a line would
    // otherwise give 3 lines instead of 4. A cursor below the bottom gives 0.
    const double lines = Divide(FYBottom - FYPos + PositionTolerance, ALineHeight);
    return lines > 0 ? static_cast<int>(std::trunc(lines)) : 0;
}

double TReportPageHandler::HeightLeft() const
{
    return FYBottom - FYPos;
}

bool TReportPageHandler::PassesPageEnd(double H) const
{
    return FYPos + H > FYBottom + PositionTolerance;
}

TReportItem::TReportItem()
{
    ApplyReportFontStyle(Font, 0);
}
