/*
 * Turns the fixed report styles into fonts, measures text, and breaks it into lines by those
 * measurements. Widths and heights come from a temporary memo filled by SetUpMeasuringMemo, so
 * line heights and word wrap rest on the same calculation. GetPageMeasures supplies MaxWidth;
 * WrapText takes the indent off it and, for text that is too wide, passes the split words to
 * WrapWords.
 */
#include "vbkReporting.UReportStyle.h"

#include "UvbkPlatformReport.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"


const std::array<TReportItemFontStyle, 8>& ReportFontStyles()
{
    // Built by the lambda on the first call, so code running during static initialisation can use
    // the table too.
    static const std::array<TReportItemFontStyle, 8> styles = [] {
        std::array<TReportItemFontStyle, 8> table;
        for (TReportItemFontStyle& style : table) {
            style.Name = ReportFontName;
            style.Size = ReportFontSize;
            style.Color = ReportFontColor;
            style.Style = 0;
        }
        // With the base size of 10 points, style 3 gets 20 and styles 4 to 6 get 13, 12 and 11;
        // style 7 stays at 10 and stands out only by being bold italic.
        table[3].Size = 2 * ReportFontSize;
        table[4].Size = ReportFontSize + 3;
        table[4].Style = fsBold;
        table[5].Size = ReportFontSize + 2;
        table[5].Style = fsBold;
        table[6].Size = ReportFontSize + 1;
        table[6].Style = fsBold;
        table[7].Style = fsBold | fsItalic;
        return table;
    }();
    return styles;
}

double MmToUnits(double Millimetres)
{
    return Millimetres * ReportUnitsPerMm;
}

void ApplyReportFontStyle(TFont& Font, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(ReportFontStyles().size())) {
        throw EArgumentOutOfRangeException("There is no report font style " + std::to_string(Index));
    }
    const TReportItemFontStyle& style = ReportFontStyles()[static_cast<std::size_t>(Index)];
    Font.setFamily(QString::fromStdString(style.Name));
    Font.setPointSize(style.Size);
    // Each attribute is set or cleared explicitly, so a font that had another style before keeps
    // nothing of it.
    Font.setBold((style.Style & fsBold) != 0);
    Font.setItalic((style.Style & fsItalic) != 0);
    Font.setUnderline((style.Style & fsUnderline) != 0);
    Font.setStrikeOut((style.Style & fsStrikeOut) != 0);
    Font.Color = style.Color;
}

namespace {

// A memo without a page, as wide as no report text is.
void SetUpMeasuringMemo(TvbkMemoView& Memo, const std::string& Text, const TFont& Font)
{
    Memo.Font = Font;
    Memo.Text = Text;
    Memo.Width = 1000;
}

}  // namespace

double TextWidth(const std::string& Text, const TFont& Font)
{
    TvbkMemoView memo;
    SetUpMeasuringMemo(memo, Text, Font);
    return memo.CalcWidth();
}

double TextHeight(const std::string& Text, const TFont& Font)
{
    TvbkMemoView memo;
    SetUpMeasuringMemo(memo, Text, Font);
    return memo.CalcHeight();
}

double LineHeight()
{
    TFont font;
    ApplyReportFontStyle(font, 0);
    return LineHeight(font);
}

double LineHeight(const TFont& Font)
{
    return TextHeight(ProbeText, Font) + 4;
}

void GetPageMeasures(const TvbkReportPage& Page, TPageMeasures& Measures)
{
    Measures.ClientWidth = Page.ClientWidth();
    Measures.ClientHeight = Page.ClientHeight();
    Measures.LineHeight = LineHeight(Page.Font);
    // The order matters: FarRight needs ClientWidth and MaxWidth needs FarRight.
    Measures.FarRight = Measures.ClientWidth - MmToUnits(1);
    Measures.MaxWidth = Measures.FarRight - MmToUnits(1);
}

std::vector<std::string> WrapWords(const std::string& Text)
{
    return SplitDelimitedLine(Text, ' ', '"');
}

void WrapWords(const std::vector<std::string>& Words, std::size_t First, TvbkStringList& Target,
               const TFont& Font, double Room, std::vector<std::size_t>* WordCounts)
{
    if (First >= Words.size()) {
        return;
    }
    // The first word of a line is taken unmeasured, so a word wider than Room still gets a line
    // and the loop moves on.
    std::string line = Words[First];
    std::size_t count = 1;
    const auto flush = [&] {
        Target.Add(line);
        if (WordCounts != nullptr) {
            WordCounts->push_back(count);
        }
    };
    for (std::size_t i = First + 1; i < Words.size(); ++i) {
        std::string candidate = line + ' ' + Words[i];
        if (Room > TextWidth(candidate, Font)) {
            line = std::move(candidate);
            ++count;
        } else {
            flush();
            line = Words[i];
            count = 1;
        }
    }
    // The last line is still pending when the loop ends.
    flush();
}

void WrapText(const std::string& Text, TvbkStringList& Target, const TFont& Font,
              const TPageMeasures& Measures, double Indent_mm)
{
    const double room = Measures.MaxWidth - MmToUnits(Indent_mm);
    if (TextWidth(Text, Font) <= room) {
        Target.Add(Text);
        return;
    }
    const std::vector<std::string> words = WrapWords(Text);
    // Without any words the text is added unchanged, so a call appends at least one line.
    if (words.empty()) {
        Target.Add(Text);
        return;
    }
    WrapWords(words, 0, Target, Font, room);
}
