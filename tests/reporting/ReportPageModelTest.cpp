// The page model: pages and their names, objects placed from the paper's
// corner with auto-sizing, footers that stay at the foot of a turned page,
// the page variables, and the header and footer text classes.
#include "UvbkPlatformReport.h"
#include "UvbkTranslate.h"
#include "vbkReporting.CBaseReportClasses.h"
#include "vbkReporting.UReportStyle.h"

#include <gtest/gtest.h>

#include <string>

// Bounds are kept relative to the parent: PlacedObjects adds the page margins (in mm, times
// 3.77953) and, for an object in a band, the band's corner. The checks below follow one memo, one
// picture and one memo in a band through that sum.
TEST(ReportPageModel, PagesObjectsAndPlacement)
{
    TvbkReport report;
    EXPECT_THROW(report.Pages(0), EReportError);
    // Both references are used after further AddPage calls, so the report has to keep its pages at
    // fixed addresses while it grows.
    TvbkReportPage& page = report.AddPage();
    TvbkReportPage& second = report.AddPage();
    // Takes the name the third page would get by counting. Page names must stay unique, so the
    // next page becomes Page4 instead of a second Page3.
    second.Name = "Page3";
    EXPECT_EQ(report.AddPage().Name, "Page4");
    EXPECT_EQ(page.Name, "Page1");
    EXPECT_EQ(report.PageCount(), 3);
    // With three pages the valid indexes are 0 to 2, so 3 is the first one refused. A bad object
    // index throws another type, EListError.
    EXPECT_THROW(report.Pages(3), EReportError);
    EXPECT_THROW(page.Objects(0), EListError);

    page.LeftMargin = 15;
    page.TopMargin = 10;
    TvbkMemoView& memo = page.AddMemo();
    EXPECT_EQ(memo.Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(memo.Font.pointSize(), 10);
    EXPECT_TRUE(memo.WordWrap);
    EXPECT_FALSE(memo.AllowExpressions);
    EXPECT_EQ(memo.FillColor, clNone);
    // The right edge lies at 1 mm + 300 from the margin. With right alignment and AutoWidth the
    // width shrinks to the text, so the left edge has to move, not the right one.
    memo.SetBounds(MmToUnits(1), 20, 300, 40);
    memo.Text = "Right";
    memo.HAlign = taRightJustify;
    memo.AutoWidth = true;
    TvbkPictureView& picture = page.AddPicture();
    // The size differs from the 1 x 1 bounds set next, which shows that AutoSize replaces both
    // width and height.
    picture.Picture = QImage(60, 30, QImage::Format_RGB32);
    picture.SetBounds(10, 100, 1, 1);
    picture.AutoSize = true;
    TvbkReportBand& band = page.AddBand(btPageFooter);
    // The width of 0 is not final: after the page is turned below, the band is as wide as the
    // printable area.
    band.SetBounds(0, 900, 0, 20);
    TvbkMemoView& inBand = band.AddMemo();
    inBand.SetBounds(5, 2, 100, 18);
    inBand.Text = "[Page#] of [TotalPages#]";
    inBand.AllowExpressions = true;

    const std::vector<TvbkPlacedObject> placed = report.PlacedObjects(0);
    // Four objects were added but three are placed: the band itself is not listed, just the memo
    // inside it.
    ASSERT_EQ(placed.size(), 3u);
    const double x0 = 15 * 3.77953;
    const double y0 = 10 * 3.77953;
    // The auto-width memo keeps its right edge.
    const double width = memo.CalcWidth();
    EXPECT_NEAR(placed[0].Bounds.width(), width, 1e-9);
    EXPECT_NEAR(placed[0].Bounds.right(), x0 + MmToUnits(1) + 300, 1e-9);
    EXPECT_NEAR(placed[0].Bounds.top(), y0 + 20, 1e-9);
    EXPECT_EQ(placed[0].Text, "Right");
    // The picture takes its pixel size.
    EXPECT_EQ(placed[1].Bounds, QRectF(x0 + 10, y0 + 100, 60, 30));
    // A band's object from the band's corner, its text evaluated.
    EXPECT_EQ(placed[2].Object, &inBand);
    // Left is margin + band 0 + memo 5, top is margin + band 900 + memo 2, which gives the 902 in
    // the next check.
    EXPECT_NEAR(placed[2].Bounds.left(), x0 + 5, 1e-9);
    EXPECT_NEAR(placed[2].Bounds.top(), y0 + 902, 1e-9);
    // Page index 0 is shown as page 1; the total is the report's three pages.
    EXPECT_EQ(placed[2].Text, "1 of 3");
    // Placing adds nothing to the report, so asking again gives the same three objects.
    EXPECT_EQ(report.PlacedObjects(0).size(), 3u);

    // Turning the page: the footer band keeps its distance from the bottom
    // of the printable area, the other objects their place.
    const double fromBottom = page.ClientHeight() - band.Top;
    // The distance was measured before this call because turning changes ClientHeight; the band's
    // Top has to change by the same amount.
    page.SetOrientation(poLandscape);
    EXPECT_EQ(page.PaperWidth(), 297);
    EXPECT_EQ(page.PaperHeight(), 210);
    EXPECT_NEAR(page.ClientHeight() - band.Top, fromBottom, 1e-9);
    EXPECT_NEAR(band.Width, page.ClientWidth(), 1e-9);
    EXPECT_EQ(memo.Top, 20);

    // Page numbering starts again at 1 after Clear. None of the references taken above is used
    // from here on.
    report.Clear();
    EXPECT_EQ(report.PageCount(), 0);
    EXPECT_EQ(report.AddPage().Name, "Page1");
}

TEST(ReportPageModel, MemoLinesAndWordWrap)
{
    TvbkMemoView memo;
    memo.Text = "alpha beta gamma";
    // The boundary case: a width of exactly the measured text must not wrap.
    memo.Width = memo.CalcWidth();
    EXPECT_EQ(memo.TextLines(memo.Text).size(), 1u);
    // The 0.01 keeps rounding from wrapping "alpha beta" itself, so only "gamma" goes to the
    // second line.
    memo.Width = memo.CalcWidth("alpha beta") + 0.01;
    ASSERT_EQ(memo.TextLines(memo.Text).size(), 2u);
    EXPECT_EQ(memo.TextLines(memo.Text)[1], QStringLiteral("gamma"));
    // The height is the lines times their spacing plus one MemoGap above and one below.
    EXPECT_NEAR(memo.CalcHeight(), 2 * memo.LineSpacing() + 2 * MemoGap, 1e-9);
    memo.WordWrap = false;
    EXPECT_EQ(memo.TextLines(memo.Text).size(), 1u);
    // A CR LF pair is one break, and the break at the end opens no third, empty line. Word wrap is
    // still off, so the count comes from the breaks alone.
    memo.Text = "one\r\ntwo\r\n";
    EXPECT_EQ(memo.TextLines(memo.Text).size(), 2u);
}

TEST(ReportPageModel, OnlyThePageVariablesAreEvaluated)
{
    // Shown is the result for page 2 of 3. Names without the #, an unclosed bracket and percent
    // signs stay as typed, and in "[[Page#]]" just the inner brackets belong to the variable.
    struct TCase {
        const char* Text;
        const char* Shown;
    } const cases[] = {
        {"[Page#]/[TotalPages#]", "2/3"},
        {"Page [Page#]/[TotalPages#]", "Page 2/3"},
        {"[Page#][Page#]", "22"},
        {"[TotalPages#]", "3"},
        {"[Page] [Date] %s %d [Page#", "[Page] [Date] %s %d [Page#"},
        {"[[Page#]]", "[2]"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ExpandPageVariables(c.Text, 2, 3), c.Shown);
        TvbkMemoView memo;
        memo.Text = c.Text;
        // AllowExpressions is off in a new memo, so the same text comes back unchanged until the
        // flag is set.
        EXPECT_EQ(memo.DisplayText(2, 3), c.Text);
        memo.AllowExpressions = true;
        EXPECT_EQ(memo.DisplayText(2, 3), c.Shown);
    }
    // A replacement is never read again.
    EXPECT_EQ(ExpandPageVariables("[Page#]", 7, 9), "7");
}

TEST(ReportPageModel, HeaderAndFooterTexts)
{
    TTextPositionLine line;
    // Add returns the index of the new item, which Items then takes.
    EXPECT_EQ(line.Add("left", taLeftJustify), 0);
    EXPECT_EQ(line.Add("right", taRightJustify), 1);
    ASSERT_EQ(line.Count(), 2);
    EXPECT_EQ(line.Items(1).Text, "right");
    EXPECT_EQ(line.Items(1).Alignment, taRightJustify);
    EXPECT_THROW(line.Items(2), EListError);

    const TPageNumber number;
    EXPECT_EQ(number.PageNumberString, "Page [Page#]/[TotalPages#]");
    EXPECT_EQ(number.Alignment, taRightJustify);
    EXPECT_FALSE(number.Enabled);

    // The page number text is built when a TPageNumber is constructed, so the translator has to be
    // set before that. It translates the word "Page" but must leave the variable [Page#] alone, or
    // ExpandPageVariables would no longer find it.
    vbkSetTranslator(
        [](std::string_view Text) { return Text == "Page" ? std::string("Seite") : std::string(Text); });
    const TPageNumber translated;
    // Removed before the checks: the constructed text keeps its translation, and later tests run
    // without a translator.
    vbkSetTranslator(nullptr);
    EXPECT_EQ(translated.PageNumberString, "Seite [Page#]/[TotalPages#]");
    EXPECT_EQ(ExpandPageVariables(translated.PageNumberString, 3, 12), "Seite 3/12");
}
