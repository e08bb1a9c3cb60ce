// The report's font styles and layout constants, the measuring of text at
// 96 dpi and the greedy word wrap.
#include "UvbkPlatformReport.h"
#include "vbkReporting.UReportStyle.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <string>
#include <vector>

namespace {

// Checks the numbers the report layout rests on, from fixed styles and margins through text
// measurement to line breaking. The tests share no state; their fonts come from the helper here,
// with style 0 serving as the body text. The measuring test compares against the metrics of one
// particular font, while the wrapping test takes its room from TextWidth itself and so holds no
// fixed widths of its own.
TFont StyleFont(int Index)
{
    TFont font;
    ApplyReportFontStyle(font, Index);
    return font;
}

}  // namespace

TEST(ReportStyle, StylesConstantsAndPageMeasures)
{
    EXPECT_DOUBLE_EQ(MmToUnits(1), 3.77953);
    EXPECT_DOUBLE_EQ(MmToUnits(10), 37.7953);

    const int sizes[8] = {10, 10, 10, 20, 13, 12, 11, 10};
    const TFontStyles styles[8] = {0, 0, 0, 0, fsBold, fsBold, fsBold, fsBold | fsItalic};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TReportItemFontStyle& style = ReportFontStyles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(style.Name, "Arial");
        EXPECT_EQ(style.Size, sizes[i]);
        EXPECT_EQ(style.Style, styles[i]);
        EXPECT_EQ(style.Color, clBlack);
        const TFont font = StyleFont(i);
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(font.pointSize(), sizes[i]);
        EXPECT_EQ(font.bold(), (styles[i] & fsBold) != 0);
        EXPECT_EQ(font.italic(), (styles[i] & fsItalic) != 0);
        EXPECT_EQ(font.Color, clBlack);
    }
    TFont font;
    // The eight styles have indexes 0 to 7, so 8 and -1 are the nearest values outside at either
    // end.
    EXPECT_THROW(ApplyReportFontStyle(font, 8), EArgumentOutOfRangeException);
    EXPECT_THROW(ApplyReportFontStyle(font, -1), EArgumentOutOfRangeException);

    EXPECT_EQ(ReportTopMargin_mm, 10);
    EXPECT_EQ(ReportBottomMargin_mm, 20);
    EXPECT_EQ(ReportLeftMargin_mm, 15);
    EXPECT_EQ(ReportRightMargin_mm, 15);
    EXPECT_EQ(HeaderSpacing_mm, 10);
    EXPECT_EQ(FooterSpacing_mm, 10);
    EXPECT_EQ(TitleTopSpace_mm, 30);
    EXPECT_EQ(std::string(ProbeText), "ÅÅÅÅÅÅÅgggggggpppqqq");

    const TFont body = StyleFont(0);
    EXPECT_DOUBLE_EQ(LineHeight(), LineHeight(body));
    // The 4 units come on top of the memo gaps that TextHeight already includes.
    EXPECT_DOUBLE_EQ(LineHeight(body), TextHeight(ProbeText, body) + 4);
    // The bold heading styles are taller than the body.
    EXPECT_GT(LineHeight(StyleFont(4)), LineHeight(body));

    TvbkReportPage page;
    page.Font = body;
    page.LeftMargin = ReportLeftMargin_mm;
    page.RightMargin = ReportRightMargin_mm;
    page.TopMargin = ReportTopMargin_mm;
    page.BottomMargin = ReportBottomMargin_mm;
    TPageMeasures m;
    GetPageMeasures(page, m);
    // On A4 portrait the side margins leave 210 - 15 - 15 = 180 mm and the top and bottom margins
    // 297 - 10 - 20 = 267 mm. FarRight stops 1 mm short of the client width, and MaxWidth is 2 mm
    // less than it.
    EXPECT_NEAR(m.ClientWidth, 180 * 3.77953, 1e-9);
    EXPECT_NEAR(m.ClientHeight, 267 * 3.77953, 1e-9);
    EXPECT_NEAR(m.FarRight, 179 * 3.77953, 1e-9);
    EXPECT_NEAR(m.MaxWidth, 178 * 3.77953, 1e-9);
    EXPECT_DOUBLE_EQ(m.LineHeight, LineHeight(body));

    page.SetOrientation(poLandscape);
    // The measures are a separate struct, so they are taken again after the page is turned. Both
    // pairs of margins add up to 30 mm, which is why 180 and 267 simply trade places.
    GetPageMeasures(page, m);
    EXPECT_NEAR(m.ClientWidth, 267 * 3.77953, 1e-9);
    EXPECT_NEAR(m.ClientHeight, 180 * 3.77953, 1e-9);
}

// Widths and heights are those of Liberation Sans (standing in for Arial) at
// 96 dpi, whatever the screen's resolution, plus the memo's gap.
TEST(ReportStyle, MeasuresLiberationSansAt96Dpi)
{
    const TFont body = StyleFont(0);
    // QFontInfo reports the font actually found, not the one asked for. The figures below hold
    // only for this family.
    EXPECT_EQ(QFontInfo(ReportQtFont(body)).family(), QStringLiteral("Liberation Sans"));

    // 10 pt are 13.333 units; a capital M advances 1706/2048 em.
    EXPECT_NEAR(TextWidth("MMMMMMMMMM", body), 10 * 1706.0 / 2048 * 40.0 / 3 + 2 * MemoGap, 0.05);
    // Empty text still takes the gap on both sides.
    EXPECT_NEAR(TextWidth("", body), 2 * MemoGap, 1e-9);
    // Twice the size is twice the width (no hinting).
    TFont big = body;
    big.setPointSize(20);
    // The gaps do not grow with the font size, so they come off before the widths are compared.
    EXPECT_NEAR(TextWidth("Refrigeration", big) - 2 * MemoGap,
                2 * (TextWidth("Refrigeration", body) - 2 * MemoGap), 0.05);
    // One line: the font's line spacing (ascent, descent and line gap of
    // 1854, 434 and 67 per 2048 em) and the gap above and below.
    const double oneLine = TextHeight(ProbeText, body);
    // 2355/2048 of 13.333 units is about 15.33 units for the line itself.
    EXPECT_NEAR(oneLine, (1854.0 + 434 + 67) / 2048 * 40.0 / 3 + 2 * MemoGap, 0.2);
    // Line breaks make lines; a break at the end makes none.
    EXPECT_NEAR(TextHeight("a\r\nb\nc\r\n", body) - 2 * MemoGap, 3 * (oneLine - 2 * MemoGap), 1e-9);
    // The widest line sets the width of text with several lines.
    EXPECT_NEAR(TextWidth("short\nthe longer line", body), TextWidth("the longer line", body), 1e-9);
}

struct TWrapCase {
    const char* Name;
    const char* Text;
    const char* RoomOf;  // the room is the width of this text
    double Delta;        // plus this
    double Indent_mm;
    std::vector<std::string> Lines;
};

TEST(ReportStyle, WrapText)
{
    const TFont body = StyleFont(0);
    // A text whose whole width equals the room stays on one line, but a line being built up word
    // by word must be narrower than the room. With the room of "ab ab", the text "ab ab ab"
    // therefore gives three lines, and 0.01 more room lets the first two words share one.
    const std::vector<TWrapCase> cases = {
        {"exactly as wide stays whole", "alpha beta gamma", "alpha beta gamma", 0, 0, {"alpha beta gamma"}},
        {"a hair narrower splits", "alpha beta gamma", "alpha beta gamma", -0.01, 0, {"alpha beta", "gamma"}},
        {"a candidate exactly as wide breaks", "ab ab ab", "ab ab", 0, 0, {"ab", "ab", "ab"}},
        {"a candidate a hair narrower stays", "ab ab ab", "ab ab", 0.01, 0, {"ab ab", "ab"}},
        {"two blanks stay inside a line", "one  two three", "one  two", 0.5, 0, {"one  two", "three"}},
        {"a trailing blank gives an empty last word", "one two ", "one two", 0.5, 0, {"one two", ""}},
        {"a quoted name is one word without quotes",
         "The simulation used \"System 1 (new)\" as reference",
         "The simulation used",
         0.5,
         0,
         {"The simulation used", "System 1 (new) as", "reference"}},
        {"an overlong word stands alone",
         "a supercalifragilistic b",
         "supercal",
         0,
         0,
         {"a", "supercalifragilistic", "b"}},
        {"an indent of 10 mm takes 37.7953 units",
         "alpha beta gamma",
         "alpha beta gamma",
         1e-9,
         10,
         {"alpha beta gamma"}},
        {"an indent of 10 mm, a hair less room",
         "alpha beta gamma",
         "alpha beta gamma",
         -1e-6,
         10,
         {"alpha beta", "gamma"}},
    };
    for (const TWrapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPageMeasures m;
        // The indent is added to the room because WrapText takes it off again, leaving the width
        // of RoomOf plus Delta for the words. An indent of 10 mm adds 37.7953 units.
        m.MaxWidth = TextWidth(c.RoomOf, body) + c.Delta + 37.7953 * c.Indent_mm / 10;
        TvbkStringList lines;
        // An entry already in the list must survive, as WrapText appends its lines and does not
        // clear the list first.
        lines.Add("before");
        WrapText(c.Text, lines, body, m, c.Indent_mm);
        std::vector<std::string> expected = {"before"};
        expected.insert(expected.end(), c.Lines.begin(), c.Lines.end());
        EXPECT_EQ(lines.Lines(), expected);
    }
}
