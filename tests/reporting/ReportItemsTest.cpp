// The text and picture items on the page handler: the empty line, the
// paragraph split between pages at whole lines (also with a font taller
// than a page and onto a page of another width), the result list's
// columns, and the picture's fitting and moving to the next page.
#include "ReportTestSupport.h"
#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportItems.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

using reporttest::MemoLines;
using reporttest::Memos;
using reporttest::Pictures;
using reporttest::StyleFont;

namespace {

// Words each wider than half the room of a portrait page and narrower than
// the whole: every word on a line of its own.
std::string LongWordText(int Words, const TPageMeasures& Measures, const TFont& Font)
{
    std::string word = "Line";
    // Two words together need more than 1.1 times the room and cannot share a line. Growing by one
    // character at a time stops just past 0.55, so a single word still fits with its digit added.
    while (TextWidth(word, Font) < 0.55 * Measures.MaxWidth) {
        word += 'x';
    }
    std::string text;
    for (int i = 0; i < Words; ++i) {
        // The closing digit makes neighbouring lines differ, so lines that are swapped or missing
        // show up in a comparison. It repeats after ten words.
        text += (i > 0 ? " " : "") + word + std::to_string(i % 10);
    }
    return text;
}

// Lines come in page order and, within a page, in the order of the memos, so the result can be
// compared with the text before it was split.
std::vector<std::string> AllLines(const TvbkReport& Report)
{
    std::vector<std::string> lines;
    for (int p = 0; p < Report.PageCount(); ++p) {
        for (const TvbkMemoView* memo : Memos(Report.Pages(p))) {
            for (const std::string& line : MemoLines(*memo)) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// The words of a text split at blanks.
std::vector<std::string> Words(const std::string& Text)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank closes the last word, which would otherwise never be stored. Runs of blanks
    // give no empty words.
    for (const char c : Text + ' ') {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

QImage Picture(int W, int H)
{
    // The format matters: the fitting test expects the placed picture to have it still.
    QImage picture(W, H, QImage::Format_ARGB32);
    picture.fill(QColor(40, 90, 160));
    return picture;
}

}  // namespace

TEST(ReportItems, EmptyLineMovesDownOneLineOfItsFont)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TReportEmptyLine line;
    line.AddToPage(handler);
    EXPECT_DOUBLE_EQ(handler.YPos(), LineHeight());
    // The same item is used again in a larger font, which shows that the height is taken from the
    // font at the time of placing.
    line.Font.setPointSize(20);
    line.AddToPage(handler);
    EXPECT_DOUBLE_EQ(handler.YPos(), LineHeight() + LineHeight(line.Font));
    // Only the position moves; nothing is put on the page.
    EXPECT_EQ(handler.Page().Count(), 0);
}

// The text is wrapped once on its own as the expected result, then laid out from ten lines above
// the bottom. The number of pages, the lines on each page and the joined lines must all follow
// from that one wrapping.
TEST(ReportItems, ParagraphSplitsBetweenPagesAtWholeLines)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    reporttest::ReserveFooter(handler);
    handler.InitFirstPage();
    TParagraph paragraph;
    paragraph.Indent_mm = 5;
    const double h = LineHeight(paragraph.Font);
    TPageMeasures indented = handler.PageMeasures();
    // The words have to be sized for the room left by the indent. WrapText below gets the full
    // measures and the indent separately, so only this copy is narrowed.
    indented.MaxWidth -= MmToUnits(5);
    paragraph.Text = LongWordText(50, indented, paragraph.Font);
    TvbkStringList wrapped;
    WrapText(paragraph.Text, wrapped, paragraph.Font, handler.PageMeasures(), 5);
    // Everything below counts on one word to a line; this stops the test if the wrapping gives
    // anything else.
    ASSERT_EQ(wrapped.Count(), 50);

    // Ten lines left, the bottom reached by a sum of line heights.
    handler.SetYPos(handler.YBottom() - 10 * h);
    // The cast drops the part of a line left at the bottom, since only whole lines may be placed.
    const int perPage = static_cast<int>((handler.YBottom() - 0) / h);
    paragraph.AddToPage(handler);

    // Ten lines go on the first page and the other 40 are divided by perPage, rounded up. If 30
    // lines fitted a page, (40 + 29) / 30 gives 2, so 3 pages in all.
    ASSERT_EQ(report.PageCount(), 1 + (40 + perPage - 1) / perPage);
    int placed = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(p));
        ASSERT_EQ(memos.size(), 1u);
        const TvbkMemoView& memo = *memos[0];
        // The first page takes the ten lines left on it, the following ones a full page each, and
        // the last one whatever remains of the 50.
        const int expected = p == 0 ? 10 : std::min(perPage, 50 - placed);
        EXPECT_EQ(MemoLines(memo).size(), static_cast<std::size_t>(expected));
        EXPECT_DOUBLE_EQ(memo.Height, expected * h);
        // The left margin of 1 mm plus the indent of 5 mm; the width below is reduced by the
        // indent alone.
        EXPECT_DOUBLE_EQ(memo.Left, MmToUnits(6));
        EXPECT_DOUBLE_EQ(memo.Width, handler.PageMeasures().MaxWidth - MmToUnits(5));
        EXPECT_DOUBLE_EQ(memo.Top, p == 0 ? report.Pages(0).ClientHeight() - LineHeight() - MmToUnits(10) - 10 * h
                                          : 0.0);
        // The lines are already broken when they reach the memo. Wrapping them again there could
        // change their number, and the height would no longer match.
        EXPECT_FALSE(memo.WordWrap);
        EXPECT_FALSE(memo.AllowExpressions);
        EXPECT_EQ(memo.VAlign, vaCenter);
        EXPECT_EQ(memo.HAlign, taLeftJustify);
        // Its lines a line height apart, all inside the memo.
        EXPECT_DOUBLE_EQ(memo.LineGap, h - memo.LineSpacing());
        EXPECT_NEAR(memo.CalcHeight(), memo.Height - 4, 1e-9);
        placed += expected;
    }
    // On pages of equal width, splitting must not change the wrapping: the joined lines equal the
    // single wrapping, with none lost, doubled or broken anew.
    EXPECT_EQ(AllLines(report), wrapped.Lines());
}

TEST(ReportItems, EmptyParagraphUsesNoRoom)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TParagraph paragraph;
    paragraph.AddToPage(handler);
    EXPECT_EQ(handler.YPos(), 0);
    // The page still counts as untouched, so an item that follows finds itself at the top.
    EXPECT_TRUE(handler.TopOfPage());
    EXPECT_EQ(handler.Page().Count(), 0);
}

// A font whose line hardly fits a page, or is taller than a whole page,
// still lays one line on every page and ends; no page stays empty.
TEST(ReportItems, ParagraphInAHugeFontPutsOneLineOnEveryPage)
{
    struct Case {
        int Points;
        TPageOrientation Orientation;
    };
    for (const Case c : {Case{400, porPortrait}, Case{400, porLandscape}, Case{900, porPortrait}}) {
        SCOPED_TRACE(c.Points);
        TvbkReport report;
        TReportPageHandler handler(report);
        reporttest::ReserveFooter(handler);
        handler.AddPage(true, c.Orientation);
        TParagraph paragraph;
        paragraph.Font.setPointSize(c.Points);
        // Three short words, which at these sizes take a line each and so a page each.
        paragraph.Text = "Ab Cd Ef";
        // Some content above: the first page may have less than a line left.
        handler.IncY(MmToUnits(20));
        paragraph.AddToPage(handler);
        const int pages = report.PageCount();
        // Three pages for the words, at most one before them when the first page has no room, and
        // at most one after the last line.
        ASSERT_LE(pages, 5);
        std::vector<std::string> lines;
        for (int p = 0; p < pages; ++p) {
            const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(p));
            if (memos.empty()) {
                // Only below the content, or after a last line that passed
                // the bottom.
                EXPECT_TRUE(p == 0 || p == pages - 1) << p;
                continue;
            }
            ASSERT_EQ(memos.size(), 1u) << p;
            ASSERT_EQ(MemoLines(*memos[0]).size(), 1u);
            // A line on the first page starts below the content already there, on later pages at
            // the very top.
            EXPECT_DOUBLE_EQ(memos[0]->Top, p == 0 ? MmToUnits(20) : 0.0);
            lines.push_back(MemoLines(*memos[0])[0]);
        }
        // Exact order and number: a line that does not fit must be neither dropped nor repeated
        // when it moves to the next page.
        EXPECT_EQ(lines, (std::vector<std::string>{"Ab", "Cd", "Ef"}));
    }
}

TEST(ReportItems, ParagraphContinuedOnAWiderPageIsWrappedForIt)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TParagraph paragraph;
    const double h = LineHeight(paragraph.Font);
    std::string text;
    for (int i = 0; i < 120; ++i) {
        text += (i > 0 ? " " : "") + std::string("word") + std::to_string(i);
    }
    paragraph.Text = text;
    const double portraitRoom = handler.PageMeasures().MaxWidth;
    // Room for two and a half lines: two are placed in portrait, the half stays empty, and the
    // rest of the text goes to the next page.
    handler.SetYPos(handler.YBottom() - 2.5 * h);
    // This concerns the page still to come; the current one stays portrait, so the paragraph meets
    // two widths.
    handler.SetOrientationOnNextPage(porLandscape);
    paragraph.AddToPage(handler);

    ASSERT_EQ(report.PageCount(), 2);
    EXPECT_EQ(report.Pages(1).Orientation(), poLandscape);
    // The handler now stands on the landscape page and its measures are those of that page. This
    // is why the portrait room was copied before the paragraph was placed.
    const double landscapeRoom = handler.PageMeasures().MaxWidth;
    const std::vector<const TvbkMemoView*> first = Memos(report.Pages(0));
    const std::vector<const TvbkMemoView*> second = Memos(report.Pages(1));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(MemoLines(*first[0]).size(), 2u);
    EXPECT_DOUBLE_EQ(second[0]->Width, landscapeRoom);
    // The landscape lines use the wider room: longer than a portrait line
    // can be, each within the landscape room.
    double widest = 0;
    const std::vector<std::string> lines = MemoLines(*second[0]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double width = TextWidth(lines[i], paragraph.Font);
        EXPECT_LT(width, landscapeRoom) << lines[i];
        widest = std::max(widest, width);
        // The last line has no successor to compare with. For the others, adding the first word of
        // the next line has to reach the room's limit, which shows that no line was broken too
        // early.
        if (i + 1 < lines.size()) {
            // The next word would not have fitted.
            const std::string next = Words(lines[i + 1]).front();
            EXPECT_GE(TextWidth(lines[i] + " " + next, paragraph.Font), landscapeRoom);
        }
    }
    // Lines still broken for portrait could not be wider than the portrait room, so this fails if
    // the rest of the text were not wrapped anew.
    EXPECT_GT(widest, portraitRoom);
    // No word lost, none doubled, in order.
    std::string all;
    for (const std::string& line : AllLines(report)) {
        all += (all.empty() ? "" : " ") + line;
    }
    // Words are compared, not lines, because the breaks of the second page differ from those of a
    // wrapping at one width.
    EXPECT_EQ(Words(all), Words(text));
}

TEST(ReportItems, ParagraphKeepsAQuotedNameTogetherAcrossTheBreak)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TParagraph paragraph;
    paragraph.Alignment = taRightJustify;
    std::string text;
    // Forty filler words push the quoted name well past the single line that is left on the first
    // page.
    for (int i = 0; i < 40; ++i) {
        text += "value" + std::to_string(i) + " ";
    }
    text += "\"System 1 (new)\" ends it";
    paragraph.Text = text;
    // One whole line fits; the remaining text, with the name in it, has to be wrapped again for
    // the landscape page.
    handler.SetYPos(handler.YBottom() - 1.5 * LineHeight(paragraph.Font));
    handler.SetOrientationOnNextPage(porLandscape);
    paragraph.AddToPage(handler);
    ASSERT_EQ(report.PageCount(), 2);
    const std::vector<std::string> lines = AllLines(report);
    // The quotes are gone from the output and the name stands unbroken before the words that end
    // the text. Carrying on with the remaining text must therefore not lose the grouping that the
    // quotes gave.
    EXPECT_NE(lines.back().find("System 1 (new) ends it"), std::string::npos) << lines.back();
    // The part on the second page is a memo of its own and needs the paragraph's alignment too.
    EXPECT_EQ(Memos(report.Pages(1))[0]->HAlign, taRightJustify);
}

// The columns: x1 = x0 + wT + 2, x2 = x1 + s, x3 = x2 + wV, for each
// separator; no memo for an empty string, no separator without a text.
TEST(ReportItems, ResultListColumnsForEachSeparator)
{
    struct Case {
        TTextValueSeparator Separator;
        const char* Text;
    };
    for (const Case c : {Case{tvsSpace, " "}, Case{tvsColon, ": "}, Case{tvsEqual, "= "}}) {
        SCOPED_TRACE(c.Text);
        TvbkReport report;
        TReportPageHandler handler(report);
        handler.InitFirstPage();
        TResultList list;
        list.Indent_mm = 4;
        list.TextValueSeparator = c.Separator;
        list.ValueAlign = taRightJustify;
        // The rows cover the combinations: all three parts, no unit, a value without text, nothing
        // at all, and a dash as unit, which is drawn like any other unit.
        list.Add("Cooling capacity", "125.4", "kW");
        list.Add("COP", "3.12", "");
        list.Add("", "second line", "");
        list.Add("", "", "");
        list.Add("Refrigerant", "R744", "-");
        EXPECT_EQ(TResultList::SeparatorText(c.Separator), c.Text);

        const TFont& font = list.Font;
        const double h = LineHeight(font);
        const double x0 = MmToUnits(5);
        // Column widths come from the widest entry over all rows. The widest value, "second line",
        // stands in a row without a text and still sets the width for every value.
        const double wT = TextWidth("Cooling capacity", font);
        const double s = TextWidth(c.Text, font);
        const double wV = TextWidth("second line", font);
        const double wU = TextWidth("kW", font);
        const double x1 = x0 + wT + 2;
        const double x2 = x1 + s;
        const double x3 = x2 + wV;
        handler.IncY(10);
        list.AddToPage(handler);
        // The empty row draws nothing but still takes its line, so five rows move the position
        // down five lines from 10.
        EXPECT_DOUBLE_EQ(handler.YPos(), 10 + 5 * h);

        struct Expected {
            double Left, Width;
            std::string Text;
            TAlignment Align;
            int Row;
        };
        // Memos come row by row, each row in the order text, separator, value, unit. That makes 4
        // + 3 + 1 + 0 + 4 = 12; row 3 is missing because it is the empty one.
        const std::vector<Expected> expected = {
            {x0, wT, "Cooling capacity", taLeftJustify, 0}, {x1, s, c.Text, taLeftJustify, 0},
            {x2, wV, "125.4", taRightJustify, 0},           {x3, wU, "kW", taLeftJustify, 0},
            {x0, wT, "COP", taLeftJustify, 1},              {x1, s, c.Text, taLeftJustify, 1},
            {x2, wV, "3.12", taRightJustify, 1},            {x2, wV, "second line", taRightJustify, 2},
            {x0, wT, "Refrigerant", taLeftJustify, 4},      {x1, s, c.Text, taLeftJustify, 4},
            {x2, wV, "R744", taRightJustify, 4},            {x3, wU, "-", taLeftJustify, 4},
        };
        const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(0));
        ASSERT_EQ(memos.size(), expected.size());
        for (std::size_t i = 0; i < memos.size(); ++i) {
            SCOPED_TRACE(expected[i].Text);
            EXPECT_DOUBLE_EQ(memos[i]->Left, expected[i].Left);
            // Each memo is as wide as its column and not as its own text, which is what lets the
            // values line up on the right.
            EXPECT_DOUBLE_EQ(memos[i]->Width, expected[i].Width);
            EXPECT_DOUBLE_EQ(memos[i]->Top, 10 + expected[i].Row * h);
            EXPECT_DOUBLE_EQ(memos[i]->Height, h);
            EXPECT_EQ(memos[i]->Text, expected[i].Text);
            EXPECT_EQ(memos[i]->HAlign, expected[i].Align);
            EXPECT_FALSE(memos[i]->WordWrap);
            EXPECT_FALSE(memos[i]->AllowExpressions);
            EXPECT_EQ(memos[i]->VAlign, vaCenter);
        }
    }
}

TEST(ReportItems, ResultListWithoutUnitsHasNoUnitColumnAndBreaksAfterTheBottomRow)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TResultList list;
    list.Add("Project", "=1+1", "");
    list.Add("System", "[Page#]", "");
    list.Add("Location", "Frankfurt", "");
    const double h = LineHeight(list.Font);
    // The first row starts half a line above the bottom: drawn there, the
    // next rows on the next page.
    handler.SetYPos(handler.YBottom() - h / 2);
    // Kept now, because placing the list moves the handler on to another page.
    const double firstTop = handler.YPos();
    list.AddToPage(handler);
    ASSERT_EQ(report.PageCount(), 2);
    const std::vector<const TvbkMemoView*> first = Memos(report.Pages(0));
    const std::vector<const TvbkMemoView*> second = Memos(report.Pages(1));
    // Without units a row has three memos, its text, separator and value: one row on the first
    // page and two rows on the second.
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 6u);
    EXPECT_DOUBLE_EQ(first[0]->Top, firstTop);
    EXPECT_DOUBLE_EQ(second[0]->Top, 0);
    EXPECT_DOUBLE_EQ(second[3]->Top, h);
    // Values drawn literally.
    EXPECT_EQ(first[2]->Text, "=1+1");
    // Had the field been evaluated, a page number would stand here.
    EXPECT_EQ(second[2]->Text, "[Page#]");
    for (const TvbkMemoView* memo : second) {
        EXPECT_FALSE(memo->AllowExpressions);
    }
    const std::vector<TvbkPlacedObject> placed = report.PlacedObjects(1);
    EXPECT_EQ(placed[2].Text, "[Page#]");
    // The value column ends where the widest value does: no unit column.
    const double x2 = first[2]->Left;
    // "Frankfurt" is on the second page, yet it sets the width of the value on the first: the
    // columns are measured over the whole list before the break and do not change between pages.
    EXPECT_DOUBLE_EQ(x2 + first[2]->Width, x2 + TextWidth("Frankfurt", list.Font));
}

TEST(ReportItems, PictureFitsTheWidthAndIsNeverEnlarged)
{
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    // A picture may use the page's width less 10 mm.
    const double room = handler.PageMeasures().MaxWidth - MmToUnits(10);
    struct Case {
        int W, H;
        double Scale;
    };
    // About twice the room, so the picture has to be halved. The cast to whole pixels makes the
    // scale slightly inexact, hence the tolerance in the last check.
    const int wide = static_cast<int>(2 * room);
    // The second picture is smaller than the room and keeps its scale of 1, although there would
    // be space to enlarge it.
    for (const Case c : {Case{wide, 100, room / wide}, Case{120, 80, 1.0}}) {
        SCOPED_TRACE(c.W);
        handler.AddPage(false, porCurrent);
        handler.IncY(20);
        TReportPictureItem item;
        item.Picture = Picture(c.W, c.H);
        item.AddToPage(handler);
        const std::vector<const TvbkPictureView*> pictures = Pictures(handler.Page());
        ASSERT_EQ(pictures.size(), 1u);
        const TvbkPictureView& view = *pictures[0];
        EXPECT_NEAR(view.Width, c.Scale * c.W, 1e-9);
        EXPECT_NEAR(view.Height, c.Scale * c.H, 1e-9);
        EXPECT_DOUBLE_EQ(view.Left, handler.XCenter() - view.Width / 2);
        EXPECT_DOUBLE_EQ(view.Top, 20);
        // Scaling changes only the size of the view; the picture keeps all its pixels and its
        // format.
        EXPECT_EQ(view.Picture.size(), QSize(c.W, c.H));
        EXPECT_EQ(view.Picture.format(), QImage::Format_ARGB32);
        // The position ends 2 units above the picture's lower edge, so a view 50 high placed at 20
        // leaves it at 68.
        EXPECT_DOUBLE_EQ(handler.YPos(), 20 + view.Height - 2);
    }
    EXPECT_NEAR(room / wide, 0.5, 0.01);
}

TEST(ReportItems, TallPictureShrinksAtTheTopAndMovesToTheNextPageBelowContent)
{
    struct Case {
        const char* Name;
        int H;              // the picture's height; its width is 200
        double Above;       // content above it on the first page
        bool MovesOn;       // the picture starts the next page
        bool ShrinksToPage; // shown at the page's height less 10 mm
    };
    // The room is measured on a report of its own, with the same footer reserve, so the cases can
    // be sized from it while each starts on a fresh report.
    TvbkReport probe;
    TReportPageHandler measure(probe);
    reporttest::ReserveFooter(measure);
    measure.InitFirstPage();
    const double pageRoom = measure.MaxHeight() - MmToUnits(10);
    const int tall = static_cast<int>(2 * pageRoom);
    // 20 units less than a page offers: it fits unscaled on an empty page but not below 300 units
    // of content.
    const int fitsAlone = static_cast<int>(pageRoom - 20);
    for (const Case c : {Case{"tall at the top", tall, 0, false, true},
                         Case{"fits alone, below content", fitsAlone, 300, true, false},
                         Case{"too tall, below content", tall, 300, true, true}}) {
        SCOPED_TRACE(c.Name);
        TvbkReport report;
        TReportPageHandler handler(report);
        reporttest::ReserveFooter(handler);
        handler.InitFirstPage();
        // With nothing above, the position is not touched, and the picture meets a page that is
        // still at its top.
        if (c.Above > 0) {
            handler.IncY(c.Above);
        }
        TReportPictureItem item;
        item.Picture = Picture(200, c.H);
        item.Caption.Text = "Figure 1: the envelope";
        item.AddToPage(handler);
        ASSERT_EQ(report.PageCount(), c.MovesOn ? 2 : 1);
        // The picture is looked for on the last page, which is the first one when it did not move
        // on.
        const TvbkReportPage& page = report.Pages(report.PageCount() - 1);
        const std::vector<const TvbkPictureView*> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u);
        const TvbkPictureView& view = *pictures[0];
        EXPECT_DOUBLE_EQ(view.Top, 0);
        // Moving comes before shrinking: a picture that fits an empty page keeps its full height
        // there, and only one taller than the page room is reduced.
        const double expectedHeight = c.ShrinksToPage ? pageRoom : c.H;
        EXPECT_NEAR(view.Height, expectedHeight, 1e-9);
        // The width follows the height by the same factor, so a picture shown at half its height
        // is 100 wide.
        EXPECT_NEAR(view.Width, 200 * expectedHeight / c.H, 1e-9);
        EXPECT_LE(view.Top + view.Height, handler.YBottom());
        // The caption follows after the gap, centred.
        const std::vector<const TvbkMemoView*> memos = Memos(page);
        ASSERT_EQ(memos.size(), 1u);
        // The position after the picture is its height less 2, and the caption starts 5 below
        // that: a view 500 high puts it at 503.
        EXPECT_DOUBLE_EQ(memos[0]->Top, view.Height - 2 + 5);
        EXPECT_EQ(memos[0]->HAlign, taCenter);
        // The memo's text ends with a line break that the assigned caption did not have, so a
        // comparison with the plain caption would fail.
        EXPECT_EQ(memos[0]->Text, "Figure 1: the envelope\r\n");
    }
}
