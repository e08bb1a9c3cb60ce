// The page handler: page starts with their margins and orientation, moving
// down with page breaks, the room checks, and the event of a new page.
#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportPageHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TFont BodyFont()
{
    TFont font;
    ApplyReportFontStyle(font, 0);
    return font;
}

// The client height of an A4 page with the report's margins.
constexpr double PortraitClientHeight = 267 * 3.77953;
constexpr double LandscapeClientHeight = 180 * 3.77953;

}  // namespace

TEST(ReportPageHandler, NewPagesAndMovingDown)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    EXPECT_EQ(handler.Orientation(), porPortrait);
    EXPECT_THROW(handler.Page(), EReportError);

    handler.InitFirstPage();
    ASSERT_EQ(report.PageCount(), 1);
    const TvbkReportPage& first = handler.Page();
    EXPECT_EQ(&first, &report.Pages(0));
    EXPECT_EQ(first.Orientation(), poPortrait);
    EXPECT_EQ(first.PaperWidth(), 210);
    EXPECT_EQ(first.PaperHeight(), 297);
    EXPECT_EQ(first.TopMargin, 10);
    EXPECT_EQ(first.BottomMargin, 20);
    EXPECT_EQ(first.LeftMargin, 15);
    EXPECT_EQ(first.RightMargin, 15);
    EXPECT_EQ(first.Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(first.Font.pointSize(), 10);
    EXPECT_EQ(handler.YPos(), 0);
    EXPECT_TRUE(handler.TopOfPage());
    EXPECT_NEAR(handler.YBottom(), PortraitClientHeight, 1e-9);
    EXPECT_NEAR(handler.PageMeasures().MaxWidth, 178 * 3.77953, 1e-9);
    EXPECT_NEAR(handler.XCenter(), 3.77953 + 89 * 3.77953, 1e-9);

    // NextItem is a gap of 5 and leaves the top of the page.
    handler.NextItem();
    EXPECT_EQ(handler.YPos(), 5);
    EXPECT_FALSE(handler.TopOfPage());
    EXPECT_NEAR(handler.MaxHeight(), PortraitClientHeight - 5, 1e-9);
    EXPECT_NEAR(handler.YCenter(), 5 + (PortraitClientHeight - 5) / 2, 1e-9);

    // An item ending exactly at the bottom stays; the next movement breaks.
    handler.CheckItem(handler.YBottom() - handler.YPos(), 0, BodyFont());
    EXPECT_EQ(report.PageCount(), 1);
    EXPECT_FALSE(handler.PassesPageEnd(handler.HeightLeft()));
    EXPECT_TRUE(handler.PassesPageEnd(handler.HeightLeft() + 0.001));
    handler.IncY(handler.YBottom() - handler.YPos());
    EXPECT_EQ(report.PageCount(), 1);
    EXPECT_EQ(handler.HeightLeft(), 0);
    handler.NextItem();
    ASSERT_EQ(report.PageCount(), 2);
    EXPECT_EQ(&handler.Page(), &report.Pages(1));
    EXPECT_NE(report.Pages(0).Name, report.Pages(1).Name);
    // What passed the bottom is not carried over.
    EXPECT_EQ(handler.YPos(), 0);
    EXPECT_TRUE(handler.TopOfPage());

    // A break inside IncY leaves the handler at the top of the new page.
    handler.IncY(100);
    handler.IncY(PortraitClientHeight);
    EXPECT_EQ(report.PageCount(), 3);
    EXPECT_TRUE(handler.TopOfPage());
    EXPECT_EQ(handler.YPos(), 0);
}

TEST(ReportPageHandler, LinesLeftAndConnectingLines)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    const TFont font = BodyFont();
    const double lh = LineHeight(font);

    handler.SetYPos(handler.YBottom() - 0.99 * lh);
    EXPECT_EQ(handler.LinesLeft(lh), 0);
    handler.SetYPos(handler.YBottom() - 2.5 * lh);
    EXPECT_EQ(handler.LinesLeft(lh), 2);
    handler.SetYPos(handler.YBottom() - 3.01 * lh);
    EXPECT_EQ(handler.LinesLeft(lh), 3);
    // Past the bottom: none.
    handler.SetYPos(handler.YBottom() + lh / 2);
    EXPECT_EQ(handler.LinesLeft(lh), 0);

    // Room for exactly three lines whose quotient rounds just below 3
    // (0.3 / 0.1 is 2.9999999999999996): all three count, and three lines
    // placed one by one end on the bottom without a new page.
    handler.SetYPos(0);
    handler.SetYBottom(0.3);
    EXPECT_EQ(handler.LinesLeft(0.1), 3);
    for (int i = 0; i < 3; ++i) {
        handler.IncY(0.1);
    }
    EXPECT_EQ(report.PageCount(), 1);
    EXPECT_FALSE(handler.PassesPageEnd(0));
    EXPECT_TRUE(handler.PassesPageEnd(0.001));
    handler.SetYBottom(handler.PageMeasures().ClientHeight);

    // Connected lines count at the plain text height, without the 4 of a
    // line height: an item of 50 with two caption lines needs 50 + 2 x text
    // height; 8 units less than two line heights are still enough.
    const double textHeight = TextHeight(ProbeText, font);
    handler.SetYPos(handler.YBottom() - 50 - 2 * textHeight);
    handler.CheckItem(50, 2, font);
    EXPECT_EQ(report.PageCount(), 1);
    handler.SetYPos(handler.YBottom() - 50 - 2 * textHeight + 0.01);
    handler.CheckItem(50, 2, font);
    EXPECT_EQ(report.PageCount(), 2);
    EXPECT_TRUE(handler.TopOfPage());
    // No connecting lines: the item alone.
    handler.SetYPos(handler.YBottom() - 50);
    handler.CheckItem(50, 0, font);
    handler.CheckItem(50, -3, font);
    EXPECT_EQ(report.PageCount(), 2);
}

TEST(ReportPageHandler, OrientationOfNewPages)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    handler.AddPage(false, porLandscape);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    EXPECT_NEAR(handler.YBottom(), LandscapeClientHeight, 1e-9);
    EXPECT_NEAR(handler.PageMeasures().ClientWidth, 267 * 3.77953, 1e-9);

    // Automatic breaks keep landscape.
    handler.IncY(LandscapeClientHeight + 1);
    EXPECT_EQ(report.PageCount(), 3);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    handler.CheckItem(LandscapeClientHeight + 1, 0, BodyFont());
    EXPECT_EQ(report.PageCount(), 4);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    // porCurrent keeps the orientation of the page before.
    handler.AddPage(false, porCurrent);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);

    // Portrait for the pages to come; the current page stays landscape.
    handler.SetOrientationOnNextPage(porPortrait);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    handler.IncY(LandscapeClientHeight + 1);
    EXPECT_EQ(handler.Page().Orientation(), poPortrait);
    EXPECT_NEAR(handler.YBottom(), PortraitClientHeight, 1e-9);

    // The writer turns the current page at once and keeps YPos.
    handler.IncY(200);
    const int pages = report.PageCount();
    handler.SetOrientation(porLandscape);
    EXPECT_EQ(report.PageCount(), pages);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    EXPECT_EQ(handler.YPos(), 200);
    EXPECT_NEAR(handler.YBottom(), LandscapeClientHeight, 1e-9);
    EXPECT_NEAR(handler.PageMeasures().ClientWidth, 267 * 3.77953, 1e-9);
    // ... and the pages after it follow it.
    handler.IncY(LandscapeClientHeight);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    handler.SetOrientation(porPortrait);
    handler.SetOrientation(porCurrent);
    EXPECT_EQ(handler.Page().Orientation(), poPortrait);
}

TEST(ReportPageHandler, NewPageEventMovesTopAndBottom)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    std::vector<bool> firstPages;
    handler.OnNewPage = [&](TReportPageHandler& Sender, bool FirstPage, double& YTop, double& YBottom) {
        EXPECT_EQ(&Sender, &handler);
        EXPECT_EQ(YTop, 0);
        EXPECT_TRUE(Sender.TopOfPage());
        firstPages.push_back(FirstPage);
        YTop += 30;
        YBottom -= 40;
    };
    handler.InitFirstPage();
    EXPECT_EQ(handler.YPos(), 30);
    EXPECT_NEAR(handler.YBottom(), PortraitClientHeight - 40, 1e-9);
    EXPECT_TRUE(handler.TopOfPage());
    handler.IncY(PortraitClientHeight - 70);
    EXPECT_EQ(report.PageCount(), 1);
    handler.IncY(1);
    handler.AddPage(false, porLandscape);
    handler.CheckItem(1e4, 0, BodyFont());
    EXPECT_EQ(firstPages, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(handler.YPos(), 30);
    EXPECT_NEAR(handler.YBottom(), LandscapeClientHeight - 40, 1e-9);
}

// A page whose bottom was reserved by the new-page event and that is turned
// mid-page keeps the reservation: content still stops 20 mm above the
// bottom of the turned page.
TEST(ReportPageHandler, TurnedPageKeepsTheBottomReservation)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.OnNewPage = [](TReportPageHandler&, bool, double&, double& YBottom) { YBottom -= MmToUnits(20); };
    handler.InitFirstPage();
    handler.IncY(300);
    handler.SetOrientation(porLandscape);
    EXPECT_NEAR(handler.YBottom(), LandscapeClientHeight - MmToUnits(20), 1e-9);

    handler.IncY(handler.YBottom() - handler.YPos());
    EXPECT_EQ(report.PageCount(), 1);
    handler.IncY(0.5);
    EXPECT_EQ(report.PageCount(), 2);
    EXPECT_EQ(handler.Page().Orientation(), poLandscape);
    EXPECT_NEAR(handler.YBottom(), LandscapeClientHeight - MmToUnits(20), 1e-9);

    // Back to portrait on a page the event reserved nothing on: the full
    // height.
    handler.OnNewPage = nullptr;
    handler.AddPage(false, porLandscape);
    handler.SetOrientation(porPortrait);
    EXPECT_NEAR(handler.YBottom(), PortraitClientHeight, 1e-9);
}

namespace {

// An item that places one memo of its font's line height.
class TLineItem : public TReportItem {
public:
    void AddToPage(TReportPageHandler& ReportHandler) override
    {
        TvbkMemoView& memo = ReportHandler.Page().AddMemo();
        memo.Font = Font;
        memo.SetBounds(MmToUnits(1), ReportHandler.YPos(), ReportHandler.PageMeasures().MaxWidth,
                       LineHeight(Font));
        ReportHandler.IncY(memo.Height);
    }
};

}  // namespace

TEST(ReportPageHandler, ItemsStartInTheBodyStyle)
{
    TLineItem item;
    EXPECT_EQ(item.Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(item.Font.pointSize(), 10);
    EXPECT_FALSE(item.Font.bold());
    EXPECT_FALSE(item.Font.italic());
    EXPECT_EQ(item.Font.Color, clBlack);

    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TReportItem& base = item;
    base.AddToPage(handler);
    base.AddToPage(handler);
    EXPECT_EQ(handler.Page().Count(), 2);
    EXPECT_NEAR(handler.YPos(), 2 * LineHeight(), 1e-9);
}
