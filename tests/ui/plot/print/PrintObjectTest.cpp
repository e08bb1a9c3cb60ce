// The page printer's geometry, line positions, page breaks, wrapping, fonts,
// header, footer and page number, on recording canvases: a fake printer's
// job and previews on a canvas of a known size.
#include "CvbkRecordingCanvas.h"
#include "../PlotTestSupport.h"
#include "UvbkPlatformColors.h"
#include "vbkPrnObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

namespace {

// Copies of the recorded text calls in drawing order, so a test can index them and still read them
// after the canvas is cleared or draws more.
std::vector<TvbkCanvasCall> Texts(const TvbkRecordingCanvas& C)
{
    return C.CallsNamed("TextOut");
}

// Looks for an exact match and takes the first, so a test needs a different text for each write it
// wants to find; a text cut by wrapping is found only by its pieces. The pointer reaches into
// C.Calls: use it before the canvas records again or is cleared. Null means no such text was
// drawn.
const TvbkCanvasCall* FindText(const TvbkRecordingCanvas& C, const std::string& Text)
{
    for (const TvbkCanvasCall& call : C.Calls) {
        if (call.Name == "TextOut" && call.Text == Text) {
            return &call;
        }
    }
    return nullptr;
}

// A preview on a 96-dpi recording canvas over the fake printer's page
// (gutters 40, 40, 50, 58 pixels at 300 dpi): the line is 15 pixels high.
class PrintPreview : public ::testing::Test {
protected:
    // The order of these members matters: the scope refers to the printer and obj draws on the
    // canvas, so printer and canvas are built first and destroyed last.
    TFakePrinter printer;
    TScopedPrinter scope{printer};
    TvbkRecordingCanvas canvas;
    TvbkPrintObject obj;

    // Every test starts with a running preview. A test that changes the canvas's clip or metrics,
    // or needs a fresh page count, calls Preview again.
    void SetUp() override { obj.Preview(canvas); }
    float LH() const { return obj.GetLineHeightInches(); }
    // The canvas row of a page pixel row.
    std::int32_t Row(float Inches) const { return obj.InchesToPixelsVertical(Inches) - obj.GutterTop; }
};

// A job on the fake printer at 300 dpi.
class PrintJob : public ::testing::Test {
protected:
    // No SetUp here: each test calls Start itself, since some act before the job begins. The
    // canvas is a reference into the printer, which therefore has to be declared before it.
    TFakePrinter printer;
    TScopedPrinter scope{printer};
    TvbkPrintObject obj;
    TvbkRecordingCanvas& canvas = printer.JobCanvas;
};

}  // namespace

TEST(PrintObject, PageNumberTextReplacesOnlyTheFirstNumberMarkAndCutsKeepWholeCharacters)
{
    struct TCase {
        std::string Format;
        std::int32_t Number;
        std::string Expected;
    };
    const TCase cases[] = {
        {"Page %d", 3, "Page 3"},
        {"%s%n Page %d", 3, "%s%n Page 3"},
        {"%d of %d", 12, "12 of %d"},
        {"100% done", 4, "100% done"},
        {"Seite %d", -2, "Seite -2"},
        {"", 1, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(vbkPageNumberText(c.Format, c.Number), c.Expected) << c.Format;
    }
    // The limit counts characters, not bytes: "Wä" is two characters but three bytes in UTF-8, and
    // a cut after two bytes would split the umlaut.
    EXPECT_EQ(vbkCutText("Wärme", 2), "Wä");
    EXPECT_EQ(vbkCutText("ab", 240), "ab");
    const std::string long300(300, 'x');
    EXPECT_EQ(vbkCutText(long300, 240).size(), 240u);
}

TEST_F(PrintJob, StartTakesThePrintersPaperGuttersAndResolutionAndQuitEndsTheJob)
{
    obj.SetTitle("Table");
    EXPECT_EQ(printer.JobTitle, "Table");
    obj.Start();
    EXPECT_TRUE(obj.Printing);
    EXPECT_EQ(obj.Canvas, &printer.JobCanvas);
    EXPECT_EQ(obj.TotalPageWidthPixels, 2480);
    EXPECT_EQ(obj.TotalPageHeightPixels, 3508);
    EXPECT_EQ(obj.GutterLeft, 40);
    EXPECT_EQ(obj.GutterTop, 50);
    EXPECT_EQ(obj.GutterRight, 40);
    EXPECT_EQ(obj.GutterBottom, 58);
    EXPECT_EQ(obj.PixelsPerInchHorizontal, 300);
    EXPECT_FLOAT_EQ(obj.TotalPageWidthInches, 2480.0f / 300.0f);
    EXPECT_EQ(obj.GetLineHeightPixels(), 15);  // height 14 + external leading 1
    EXPECT_TRUE(obj.AutoPaging);
    EXPECT_FALSE(obj.Wrap);
    EXPECT_EQ(obj.PageNumbers, 1);
    obj.Quit();
    EXPECT_FALSE(obj.Printing);
    // The whole event list is compared, so an extra or missing printer call fails as well.
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));

    // A second job on the same object starts with a reset page state.
    obj.Start();
    obj.NewPage();
    EXPECT_EQ(obj.PageNumbers, 2);
    // The aborted job stops with its count at 2, which is what makes the next Start's reset to 1
    // visible. Abort reports its own event, not EndDoc.
    obj.Abort();
    EXPECT_FALSE(obj.Printing);
    EXPECT_EQ(printer.Events.back(), "Abort");
    obj.Start();
    EXPECT_EQ(obj.PageNumbers, 1);
    obj.Quit();
}

// Two checks are at work. Each side alone falls back to its gutter when it is smaller than that;
// then each pair, left with right and top with bottom, falls back together when its sum leaves no
// room on the page. The other pair keeps its values.
TEST_F(PrintJob, MarginsFallBackToTheGuttersAndNeverLieInsideThem)
{
    obj.Start();
    struct TCase {
        float Top, Bottom, Left, Right;
        std::int32_t T, B, L, R;
    };
    // 300 dpi: 10 mm are 118 pixels, 30 mm 354, 1 mm 11 (inside every gutter).
    const TCase cases[] = {
        {0, 0, 0, 0, 50, 58, 40, 40},
        {10, 10, 10, 30, 118, 118, 118, 354},
        {20, -5, 0, 30, 236, 58, 40, 354},
        {1, 1, 1, 1, 50, 58, 40, 40},
        {10, 10, 150, 100, 118, 118, 40, 40},   // left + right beyond the width
        {10, 10, 105, 105, 118, 118, 40, 40},   // 210 mm reach the 210 mm page
        {200, 100, 10, 10, 50, 58, 118, 118},   // top + bottom beyond the height
    };
    for (const TCase& c : cases) {
        obj.SetMargins_mm(c.Top, c.Bottom, c.Left, c.Right);
        EXPECT_EQ(obj.TopMargin, c.T) << c.Top;
        EXPECT_EQ(obj.BottomMargin, c.B) << c.Bottom;
        EXPECT_EQ(obj.LeftMargin, c.L) << c.Left;
        EXPECT_EQ(obj.RightMargin, c.R) << c.Right;
    }
    obj.SetMargins_mm(10, 10, 10, 30);
    // Left and right are pixel columns on the page, not widths: 2480 - 354 = 2126 for the right
    // edge. The page width is the space between the margins, 2008 pixels or about 170 mm, and its
    // centre is 118 + 1004 = 1122.
    EXPECT_EQ(obj.LeftPix(), 118);
    EXPECT_EQ(obj.RightPix(), 2480 - 354);
    EXPECT_EQ(obj.CenterXPix(), 118 + (2480 - 354 - 118) / 2);
    EXPECT_NEAR(obj.GetPageWidth_mm(), (2480 - 354 - 118) * 25.4 / 300, 1e-3);
    obj.Quit();
}

TEST(PrintObject, PixelsPerMillimetreHaveFourDecimalsAndLargePagesKeepTheirPixels)
{
    TFakePrinter p600;
    p600.DpiX = p600.DpiY = 600;
    TScopedPrinter scope(p600);
    TvbkPrintObject obj;
    obj.Start();
    float x = 0, y = 0;
    obj.GetPixelsPermm(x, y);
    // 600 / 25.4 is 23.622047; the comparison is tight enough to fail on that value, so it holds
    // the result to four decimals.
    EXPECT_FLOAT_EQ(x, 23.622f);
    EXPECT_FLOAT_EQ(y, 23.622f);
    obj.Quit();

    // An A3 page at 4800 dpi is 79 370 pixels high: positions beyond 65 535
    // land where they belong.
    TFakePrinter a3;
    a3.DpiX = a3.DpiY = 4800;
    a3.PhysW = 56126;
    a3.PhysH = 79370;
    // Equal offsets on both sides leave a gutter of 400 pixels all round.
    a3.PageW = 56126 - 2 * 400;
    a3.PageH = 79370 - 2 * 400;
    a3.OffsetL = a3.OffsetT = 400;
    TScopedPrinter scopeA3(a3);
    TvbkPrintObject big;
    big.Start();
    EXPECT_EQ(big.TotalPageHeightPixels, 79370);
    big.SetDetailTopBottom_inch(1.0f, 16.25f);
    // 16.25 inches at 4800 dpi are 78000 pixels. Kept in 16 bits the value would wrap to 78000 -
    // 65536 = 12464, far up the page.
    EXPECT_EQ(big.BottomPix(), 78000);
    big.WriteLine_inch(10.0f, 16.0f, "low");
    const TvbkCanvasCall* low = FindText(a3.JobCanvas, "low");
    ASSERT_NE(low, nullptr);
    // The canvas origin is the printable corner, so 10 inches give 48000 - 400 = 47600 and 16
    // inches give 76800 - 400 = 76400.
    EXPECT_EQ(low->Args, (std::vector<std::int32_t>{48000 - 400, 76800 - 400}));
    big.Quit();
}

TEST_F(PrintPreview, APreviewTakesTheCanvasClipAndScalesThePrintersGutters)
{
    // 800 x 600 pixels at 96 dpi are 212 x 159 mm: 3.7736 pixels per mm.
    // The fake printer's gutters are 3.387, 3.387, 4.233 and 4.911 mm.
    EXPECT_FALSE(obj.Printing);
    EXPECT_EQ(obj.TotalPageWidthPixels, 800);
    EXPECT_EQ(obj.TotalPageHeightPixels, 600);
    EXPECT_EQ(obj.PixelsPerInchHorizontal, 96);
    // The scaled gutters are rounded to the nearest pixel, not cut off: 3.387 x 3.7736 = 12.78
    // gives 13, and 4.911 x 3.7736 = 18.53 gives 19.
    EXPECT_EQ(obj.GutterLeft, 13);
    EXPECT_EQ(obj.GutterRight, 13);
    EXPECT_EQ(obj.GutterTop, 16);
    EXPECT_EQ(obj.GutterBottom, 19);
    // With no margins set, a margin is its gutter.
    EXPECT_EQ(obj.LeftMargin, 13);

    canvas.Clip = {0, 0, 700, 500};
    // The clip is read when Preview is called; changing it alone does not resize the page.
    obj.Preview(canvas);
    EXPECT_EQ(obj.TotalPageWidthPixels, 700);
    EXPECT_EQ(obj.TotalPageHeightPixels, 500);

    // A preview has no printer page to count, so the caller supplies the number.
    obj.UserPageNum = 7;
    EXPECT_EQ(obj.GetPageNumber(), 7);
}

TEST_F(PrintPreview, ANextLineWriteBreaksThePageOnlyWhenTheLinePassesTheDetailBottom)
{
    struct TCase {
        float Extra;  // inches beyond the detail bottom the line would reach
        bool Breaks;
    };
    for (const TCase c : {TCase{0.0f, false}, TCase{0.0001f, true}, TCase{-0.0001f, false}}) {
        // Preview sets the page count back to 1; without it the break in the second case would
        // still show in the third.
        obj.Preview(canvas);
        obj.SetDetailTopBottom_inch(1.0f, 5.0f);
        obj.SetYPosition_inch(3.0f);
        // A line whose bottom is the detail bottom fits; a hair more breaks.
        obj.DetailBottom = (obj.LastYPosition + LH()) - c.Extra;
        // Negative positions are marks: -1 as X is the left margin, -1 as Y moves to the next
        // line, and -2 as Y stays on the current one.
        obj.WriteLine_inch(-1, -1, "x");
        EXPECT_EQ(obj.PageNumbers, c.Breaks ? 2 : 1) << c.Extra;
        // After a break the line lands on the detail top itself, not one line below it.
        const float expected = c.Breaks ? obj.DetailTop : 3.0f + LH();
        EXPECT_FLOAT_EQ(obj.LastYPosition, expected) << c.Extra;
    }
}

// A next-line write first moves down by one line. Setting the detail area and breaking a page
// leave the position one line above the top, so the write lands on 1.0; SetTopOfPage leaves it on
// the top, so the same write lands one line lower.
TEST_F(PrintPreview, TheFirstNextLineLandsBelowTheTopAfterSetTopOfPageAndOnItAfterABreak)
{
    obj.SetDetailTopBottom_inch(1.0f, 4.0f);
    obj.WriteLine_inch(-1, -1, "after detail");
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.0f);
    obj.SetTopOfPage();
    obj.WriteLine_inch(-1, -1, "after top");
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.0f + LH());
    obj.NewPage();
    obj.WriteLine_inch(-1, -1, "after break");
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.0f);
    EXPECT_EQ(FindText(canvas, "after detail")->Args[1], Row(1.0f));
    EXPECT_EQ(FindText(canvas, "after top")->Args[1], Row(1.0f + LH()));
    EXPECT_EQ(FindText(canvas, "after break")->Args[1], Row(1.0f));
    // The left margin less the gutter is the canvas column 0.
    EXPECT_EQ(FindText(canvas, "after top")->Args[0], 0);

    // Lines counted from the top and from the bottom.
    obj.SetYPosition_lft(2);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.0f + LH());
    obj.SetYPosition_lfb(0);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 4.0f - LH());
    obj.SetYPosition_lfb(-3);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 4.0f - LH());
    EXPECT_EQ(obj.GetLinesLeft(), 1);
}

// Only the next-line mark looks at the detail bottom. An absolute or same-line write goes where it
// is told, even far below the detail area.
TEST_F(PrintPreview, AbsoluteAndCurrentLineWritesNeverBreakNextLineAlwaysMay)
{
    obj.SetDetailTopBottom_inch(1.0f, 2.0f);
    obj.WriteLine_inch(-1, 5.0f, "below the detail");
    EXPECT_EQ(obj.PageNumbers, 1);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 5.0f);
    obj.WriteLine_inch(-1, -2, "same line");
    EXPECT_EQ(FindText(canvas, "same line")->Args[1], FindText(canvas, "below the detail")->Args[1]);
    EXPECT_EQ(obj.PageNumbers, 1);

    // Without automatic paging a next-line write runs on past the bottom...
    obj.SetAutoPaging(false);
    obj.WriteLine_inch(-1, -1, "past");
    EXPECT_EQ(obj.PageNumbers, 1);
    // ...but NextLine breaks whatever AutoPaging says, without advancing.
    obj.NextLine();
    EXPECT_EQ(obj.PageNumbers, 2);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.0f - LH());

    // Absolute positions beyond the paper are held on it; a Y between the
    // marks is row 0 and moves nothing.
    obj.WriteLine_inch(-1, 50.0f, "off the paper");
    // The lowest row is the printable bottom edge: 600 - 19 - 16 = 565 on the canvas.
    EXPECT_EQ(FindText(canvas, "off the paper")->Args[1], 600 - obj.GutterBottom - obj.GutterTop);
    obj.SetYPosition_inch(1.5f);
    obj.WriteLine_inch(-1, -3.0f, "odd mark");
    EXPECT_EQ(FindText(canvas, "odd mark")->Args[1], -obj.GutterTop);
    EXPECT_FLOAT_EQ(obj.LastYPosition, 1.5f);
}

// Both handlers run while PageNumbers still names the finished page; the count goes up after them.
// Code in a handler that needs the new page's number has to add one.
TEST_F(PrintPreview, NewPageDrawsTheFinishedPageRaisesBothEventsInOrderAndCounts)
{
    std::vector<std::string> events;
    obj.OnNewPage = [&](TvbkPrintObject* Sender) {
        EXPECT_EQ(Sender, &obj);
        events.push_back("page " + std::to_string(Sender->PageNumbers));
    };
    obj.OnNewPageRegular = [&](TvbkPrintObject* Sender) {
        events.push_back("regular " + std::to_string(Sender->PageNumbers));
    };
    obj.SetHeaderInformation_inch(1, 0.5f, "head", 0, "", 0, 0, clDefault);
    obj.SetDetailTopBottom_inch(1.0f, 3.0f);
    obj.NewPage();
    obj.NewPage();
    EXPECT_EQ(events, (std::vector<std::string>{"page 1", "regular 1", "page 2", "regular 2"}));
    EXPECT_EQ(obj.PageNumbers, 3);
    // The header is drawn on each finished page.
    EXPECT_EQ(canvas.CallsNamed("TextOut").size(), 2u);
}

TEST_F(PrintPreview, WrappingCutsInsideWordsAtTheRoomAndAlwaysEnds)
{
    // Room for one line only.
    obj.SetDetailTopBottom_inch(1.0f, 1.2f);
    obj.Wrap = true;
    // The room for a text starting at x: the page width less the right
    // margin, x and a "W". Find a quarter-inch start at which the room is a
    // whole number of 7-pixel characters.
    float start = 0;
    std::int32_t room = 0;
    // A step of 24 pixels leaves remainder 3 when divided by 7, so seven steps pass through every
    // remainder and one must fit. With a right margin of 13 it is the first: 800 - 13 - 24 - 7 =
    // 756, room for 108 characters.
    for (int k = 1; k <= 7; ++k) {
        const std::int32_t x = k * 24;
        room = obj.TotalPageWidthPixels - obj.RightMargin - x - 7;
        if (room % 7 == 0) {
            start = k * 0.25f;
            break;
        }
    }
    ASSERT_GT(start, 0.0f);
    const std::size_t fit = static_cast<std::size_t>(room / 7);

    obj.SetTopOfPage();
    obj.WriteLine_inch(start, -1, std::string(fit, 'a'));
    ASSERT_EQ(Texts(canvas).size(), 1u);
    EXPECT_EQ(Texts(canvas)[0].Text.size(), fit);

    // One character more: the first piece takes all that fit, the rest goes
    // on the next line, past the detail bottom without a page break.
    canvas.Clear();
    obj.SetTopOfPage();
    // One character too many: 106 times "b" and "cde" make 109 where 108 fit, so the cut falls
    // inside "cde", after the "d".
    const std::string wide = std::string(fit - 2, 'b') + "cde";
    obj.WriteLine_inch(start, -1, wide);
    const std::vector<TvbkCanvasCall> pieces = Texts(canvas);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Text, std::string(fit - 2, 'b') + "cd");
    EXPECT_EQ(pieces[1].Text, "e");
    EXPECT_EQ(pieces[1].Args[1] - pieces[0].Args[1], 15);
    EXPECT_EQ(pieces[0].Args[0], pieces[1].Args[0]);
    EXPECT_EQ(obj.PageNumbers, 1);

    // A text starting past the right margin: one character per piece.
    canvas.Clear();
    obj.SetTopOfPage();
    // 9 inches are column 864 on an 800-pixel page, so the room is negative. A piece still takes
    // at least one whole character, or the loop would never get to the end of the text.
    obj.WriteLine_inch(9.0f, -1, "äbc");
    const std::vector<TvbkCanvasCall> single = Texts(canvas);
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single[0].Text, "ä");
    EXPECT_EQ(single[2].Text, "c");
    EXPECT_EQ(obj.PageNumbers, 1);
}

TEST_F(PrintPreview, TheTabMovesExplicitWritesButNotAlignedOnes)
{
    obj.SetMargins_inch(0, 0, 0.5f, 0.5f);
    obj.SetTab_inch(0.25f);
    obj.WriteLine_inch(1.0f, 1.0f, "tabbed");
    obj.WriteLineRight_inch(1.2f, "right");
    obj.WriteLineCenter_inch(1.4f, "mid");
    // The numbers, at 7 pixels a character: "tabbed" at 96 + 24 - 13 = 107, "right" ending at the
    // margin from 800 - 48 - 35 - 13 = 704, "mid" from 400 - 10 - 13 = 377, where half of 21 is
    // cut to 10.
    EXPECT_EQ(FindText(canvas, "tabbed")->Args[0], 96 + 24 - obj.GutterLeft);
    EXPECT_EQ(FindText(canvas, "right")->Args[0], 800 - 48 - 35 - obj.GutterLeft);
    EXPECT_EQ(FindText(canvas, "mid")->Args[0], (800 + obj.GutterLeft - obj.GutterRight) / 2 - 10 - obj.GutterLeft);
    EXPECT_FLOAT_EQ(obj.CurrentTab, 0.25f);
}

TEST_F(PrintPreview, FontsFollowTheRulesOfEmptyNameZeroSizeAndDefaultColour)
{
    obj.SetFontInformation("Liberation Serif", 12, fsBold, clRed);
    // An empty name, a size of 0 and clDefault each keep the current value. The style has no such
    // mark: it is always taken and replaces the old one, so bold is gone and not joined with
    // italic.
    obj.SetFontInformation("", 0, fsItalic, clDefault);
    std::string name;
    std::int32_t size = 0;
    TFontStyles style = 0;
    TColor color = 0;
    obj.GetFontInformation(name, size, style, color);
    EXPECT_EQ(name, "Liberation Serif");
    EXPECT_EQ(size, 12);
    EXPECT_EQ(style, fsItalic);
    EXPECT_EQ(color, clRed);

    obj.SaveCurrentFont();
    obj.SetFontInformation("Liberation Mono", 8, 0, clBlue);
    obj.RestoreSavedFont();
    EXPECT_EQ(obj.GetFontName(), "Liberation Serif");
    EXPECT_EQ(obj.GetFontSize(), 12);
    // The restored font has to reach the canvas, not only the object's own getters.
    EXPECT_EQ(canvas.Font.Color, clRed);
}

TEST_F(PrintJob, ThePageNumberIsThePrintersPageAndTheOffsetAndNeverAFormat)
{
    struct TCase {
        std::string Text;
        std::int32_t Offset;
        std::string Third;
    };
    const TCase cases[] = {
        {std::string("Page") + " %d", 0, "Page 3"},
        {std::string("Page") + " %d", 9, "Page 12"},
        {"%s%n Page %d", 0, "%s%n Page 3"},
    };
    // The cases share one object and one canvas: the record is cleared so that index 2 is this
    // case's third page, and each Start begins again at page 1.
    for (const TCase& c : cases) {
        canvas.Clear();
        obj.Start();
        obj.PageOffset = c.Offset;
        obj.SetPageNumberInformation_mm(280, c.Text, 2, "", 8, 0, clBlack);
        obj.NewPage();
        obj.NewPage();
        // Asked before Quit, while the printer is still on its third page; with an offset of 9 the
        // number is 12.
        EXPECT_EQ(obj.GetPageNumber(), 3 + c.Offset);
        // Quit draws the last page's number; the two before it were drawn by NewPage.
        obj.Quit();
        const std::vector<TvbkCanvasCall> texts = Texts(canvas);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[2].Text, c.Third);
        EXPECT_EQ(texts[2].Font.Size, 8);
        // Right-aligned at the right margin.
        EXPECT_EQ(texts[2].Args[0], 2480 - 40 - 7 * static_cast<std::int32_t>(c.Third.size()) - 40);
    }
}

// Alignment 0 is left, 1 centred and 2 right; any line with alignment 3 is not drawn. Line numbers
// 0 and 6 are ignored without an error, while 5 is still valid, so four of the eight lines set
// here appear.
TEST_F(PrintJob, HeaderAndFooterLinesTakeTheirAlignmentFontAndPosition)
{
    obj.Start();
    obj.SetMargins_mm(10, 10, 20, 20);  // 236 pixels left and right
    obj.SetFontInformation("Liberation Sans", 10, 0, clBlack);
    obj.SetHeaderInformation_mm(1, 10, "left", 0, "Liberation Serif", 14, fsBold, clBlue);
    obj.SetHeaderInformation_mm(2, 15, "centre", 1, "", 0, 0, clDefault);
    obj.SetHeaderInformation_mm(3, 20, "right", 2, "", 0, 0, clDefault);
    obj.SetHeaderInformation_mm(4, 25, "hidden", 3, "", 0, 0, clDefault);
    obj.SetHeaderInformation_mm(6, 25, "no line 6", 0, "", 0, 0, clDefault);
    obj.SetHeaderInformation_mm(0, 25, "no line 0", 0, "", 0, 0, clDefault);
    obj.SetFooterInformation_mm(5, 280, "foot", 0, "", 6, 0, clDefault);
    obj.DoneDraw();
    const std::vector<TvbkCanvasCall> texts = Texts(canvas);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].Text, "left");
    EXPECT_EQ(texts[0].Args, (std::vector<std::int32_t>{236 - 40, 118 - 50}));
    EXPECT_EQ(texts[0].Font.Name, "Liberation Serif");
    EXPECT_EQ(texts[0].Font.Size, 14);
    EXPECT_EQ(texts[0].Font.Color, clBlue);
    EXPECT_EQ(texts[1].Text, "centre");
    EXPECT_EQ(texts[1].Args[0], (2480 + 40 - 40) / 2 - 42 / 2 - 40);
    EXPECT_EQ(texts[1].Font.Name, "Liberation Sans");  // the font is set back after each line
    EXPECT_EQ(texts[2].Args[0], 2480 - 236 - 35 - 40);
    EXPECT_EQ(texts[3].Text, "foot");
    EXPECT_EQ(texts[3].Font.Size, 6);
    EXPECT_EQ(canvas.Font.Size, 10);
    obj.Quit();
}

// The order of drawing is the point: the box is filled, so text or rule drawn before it would be
// covered. Header and footer each go through box, text, rule in turn.
TEST_F(PrintJob, ABoxedShadedHeaderIsFilledFirstAndItsRulesLieOnTheBoxEdges)
{
    obj.Start();
    obj.SetHeaderDimensions_inch(1.0f, 0.5f, 7.0f, 1.0f, true, 2, 0xC0, true, psDash);
    obj.SetHeaderInformation_inch(1, 0.6f, "title", 1, "", 0, 0, clDefault);
    obj.SetFooterDimensions_inch(1.0f, 10.0f, 7.0f, 10.5f, true, 1, 0, true, psSolid);
    obj.SetFooterInformation_inch(1, 10.1f, "foot", 0, "", 0, 0, clDefault);
    obj.DoneDraw();
    std::vector<std::string> order;
    for (const TvbkCanvasCall& c : canvas.Calls) {
        order.push_back(c.Name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Rectangle", "TextOut", "LineTo", "Rectangle", "TextOut", "LineTo"}));
    const std::vector<TvbkCanvasCall> boxes = canvas.CallsNamed("Rectangle");
    EXPECT_EQ(boxes[0].Args, (std::vector<std::int32_t>{300 - 40, 150 - 50, 2100 - 40, 300 - 50}));
    // One grey byte is used for all three colour channels: 0xC0 becomes 0xC0C0C0.
    EXPECT_EQ(boxes[0].Brush.Color, 0xC0C0C0);
    EXPECT_EQ(boxes[0].Pen.Width, 2);
    EXPECT_EQ(boxes[1].Brush.Color, 0xFFFFFF);  // no shading: white
    const std::vector<TvbkCanvasCall> rules = canvas.CallsNamed("LineTo");
    // LineUnder along the header box's bottom, LineOver along the footer's top.
    EXPECT_EQ(rules[0].Args, (std::vector<std::int32_t>{260, 250, 2060, 250}));
    EXPECT_EQ(rules[0].Pen.Style, psDash);
    EXPECT_EQ(rules[0].Pen.Color, clBlack);
    EXPECT_EQ(rules[1].Args, (std::vector<std::int32_t>{260, 3000 - 50, 2060, 3000 - 50}));
    // Pen and brush are back as they were.
    EXPECT_EQ(canvas.Pen, TvbkPen{});
    EXPECT_EQ(canvas.Brush, TvbkBrush{});
    obj.Quit();
}

TEST_F(PrintPreview, ScriptsAreWrittenSmallRaisedOrLoweredAndLeaveLineAndFont)
{
    struct TCase {
        bool Super;
        bool Outline;
        std::int32_t DY;  // the script's row less the text's row
    };
    // Outline metrics of the recording canvas: ascent 11, external leading
    // 1, scripts 8 high, offsets (1, 5) up and (1, 2) down; without them
    // the script keeps the top (superscript) or the bottom (subscript).
    const TCase cases[] = {{true, true, -5}, {false, true, 2}, {true, false, 0}, {false, false, 0}};
    for (const TCase& c : cases) {
        canvas.HasOutlineMetrics = c.Outline;
        canvas.Clear();
        obj.Preview(canvas);
        obj.SetFontInformation("Liberation Sans", 20, 0, clBlack);
        obj.SetDetailTopBottom_inch(1.0f, 5.0f);
        obj.SetTopOfPage();
        // Passed by reference: on return x is where the script ends, so that the caller can go on
        // writing there. "m" and "2" are 7 pixels each; with the offset of 1 that is 15 pixels, or
        // 3.97 mm, giving about 23.97.
        float x = 20.0f;
        if (c.Super) {
            obj.WriteSuperScript_mm(x, -1, "m", "2");
        } else {
            obj.WriteSubScript_mm(x, -1, "m", "2");
        }
        const float line = obj.LastYPosition;
        EXPECT_FLOAT_EQ(line, 1.0f + LH());
        const std::vector<TvbkCanvasCall> texts = Texts(canvas);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NEAR(texts[1].Args[1] - texts[0].Args[1], c.DY, 1) << c.Super << c.Outline;
        EXPECT_LT(texts[1].Font.Size, 20);
        float perMmX = 0, perMmY = 0;
        obj.GetPixelsPermm(perMmX, perMmY);
        const float offset = c.Outline ? 1.0f : 0.0f;
        EXPECT_NEAR(x, 20.0f + (7.0f + offset + 7.0f) / perMmX, 1e-4);
        EXPECT_NEAR(texts[1].Args[0] - texts[0].Args[0], 7 + offset, 1);
        EXPECT_EQ(canvas.Font.Size, 20);
        // The next line follows the text's line.
        obj.WriteLine_inch(-1, -1, "next");
        // Raising or lowering the script must not move LastYPosition, otherwise the following
        // lines would drift.
        EXPECT_FLOAT_EQ(obj.LastYPosition, line + LH());
    }
}

// Fonts are set on the canvas too, so even choosing one needs a Preview or Start first.
TEST(PrintObject, WithoutACanvasTheObjectRefusesToDraw)
{
    TvbkPrintObject obj;
    EXPECT_THROW(obj.WriteLine_inch(0, 0, "x"), Exception);
    EXPECT_THROW(obj.SetFontInformation("Arial", 10, 0, clBlack), Exception);
}

// The printer's exception reaches the caller, and Printing must be false by then, as no job is
// running that could be ended.
TEST(PrintObject, AFailingJobStartLeavesTheObjectOutOfPrinting)
{
    TFakePrinter printer;
    printer.FailAtPage = 1;
    TScopedPrinter scope(printer);
    TvbkPrintObject obj;
    EXPECT_THROW(obj.Start(), EPrinter);
    EXPECT_FALSE(obj.Printing);
}

TEST_F(PrintJob, RulesAndBoxesSetTheirPenAndFillOnlyForTheirOwnDrawing)
{
    obj.Start();
    obj.SetMargins_mm(10, 10, 20, 15);  // 236 and 177 pixels
    obj.SetDetailTopBottom_inch(1.0f, 10.0f);
    obj.SetYPosition_inch(2.0f);
    // A red pen makes both halves visible: the rules below are drawn black all the same, and the
    // red pen is back afterwards.
    canvas.Pen = {clRed, 1, psSolid, pmCopy};
    obj.DrawLineLeftRight_mm(-2, 3, psDot);
    obj.DrawLineLeftRight_mm(25.4f, 1, psSolid);
    obj.DrawLine_mm(25.4f, 25.4f, 50.8f, 50.8f, 2, psDash);
    const std::vector<TvbkCanvasCall> lines = canvas.CallsNamed("LineTo");
    ASSERT_EQ(lines.size(), 3u);
    // Y = -2 takes the current line, 2 inches or page row 600, and the rule runs from margin to
    // margin: 196 to 2263 on the canvas.
    EXPECT_EQ(lines[0].Args, (std::vector<std::int32_t>{236 - 40, 600 - 50, 2480 - 177 - 40, 600 - 50}));
    EXPECT_EQ(lines[0].Pen, (TvbkPen{clBlack, 3, psDot, pmCopy}));
    EXPECT_EQ(lines[1].Args[1], 300 - 50);
    EXPECT_EQ(lines[2].Args, (std::vector<std::int32_t>{300 - 40, 300 - 50, 600 - 40, 600 - 50}));
    EXPECT_EQ(lines[2].Pen.Color, clBlack);
    EXPECT_EQ(canvas.Pen, (TvbkPen{clRed, 1, psSolid, pmCopy}));

    canvas.Brush.Color = clYellow;
    obj.DrawBox_mm(25.4f, 25.4f, 50.8f, 50.8f, 4);
    obj.DrawBoxShaded_inch(1, 1, 2, 2, 1, 0x1280);  // the low byte is the grey
    const std::vector<TvbkCanvasCall> boxes = canvas.CallsNamed("Rectangle");
    ASSERT_EQ(boxes.size(), 2u);
    // A box without shading is filled with white, not with the current yellow brush, so it hides
    // what was drawn under it.
    EXPECT_EQ(boxes[0].Brush.Color, clWhite);
    EXPECT_EQ(boxes[0].Pen.Width, 4);
    EXPECT_EQ(boxes[1].Brush.Color, 0x808080);
    EXPECT_EQ(canvas.Brush.Color, clYellow);
    EXPECT_EQ(canvas.Pen.Width, 1);

    obj.SetTransparentText(true);
    EXPECT_EQ(canvas.Brush.Style, bsClear);
    obj.SetTransparentText(false);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
    obj.SetLineWidth(5);
    EXPECT_EQ(obj.GetLineWidth(), 5);

    // Lines counted on the page: 15 pixels each.
    EXPECT_EQ(obj.GetLinesPerPage(), (3508 - 50 - 58) / 15);
    EXPECT_EQ(obj.GetLinesInDetailArea(), (3000 - 300) / 15);
    // Still measured from 2 inches: the rules and boxes at absolute positions have not moved the
    // current line. 3000 - 600 = 2400 pixels, or 160 lines.
    EXPECT_EQ(obj.GetPixelsLeftOnPage(), 2400);
    EXPECT_EQ(obj.GetLinesLeft(), 160);
    EXPECT_EQ(obj.GetColumnsPerLine(), (2480 - 80) / 7);
    obj.Quit();
}

TEST_F(PrintPreview, MathTextWritesScriptsThroughTheMathWriter)
{
    obj.MathText = true;
    obj.SetFontInformation("Liberation Sans", 20, 0, clBlack);
    obj.SetDetailTopBottom_inch(1.0f, 5.0f);
    // Semicolons separate the parts and "^" raises the one after it; neither is drawn, so two
    // texts are recorded.
    obj.WriteLine_inch(1.0f, -1, "m;^;2");
    const std::vector<TvbkCanvasCall> texts = Texts(canvas);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "m");
    EXPECT_EQ(texts[1].Text, "2");
    EXPECT_EQ(texts[0].Args[0], 96 - obj.GutterLeft);
    EXPECT_GT(texts[1].Args[0], texts[0].Args[0]);
    EXPECT_LT(texts[1].Args[1], texts[0].Args[1] + 1);
    EXPECT_LT(texts[1].Font.Size, texts[0].Font.Size);
    EXPECT_GT(obj.GetTextWidth("m;^;2"), 0);
    // The width has to be that of the drawn result. Measured as plain text, the five characters
    // would take 35 pixels, more than the 28 of "m2m2".
    EXPECT_LT(obj.GetTextWidth("m;^;2"), obj.GetTextWidth("m2m2"));
}
