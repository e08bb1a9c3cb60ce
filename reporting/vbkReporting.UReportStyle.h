// What every piece of the report library shares: the eight font styles of
// the report, the fixed layout constants (page margins, gaps), millimetres to
// report units, the measuring of text, the page measures of a page and the
// greedy word wrap.
//
// Report units are 96 per inch; margins and indents are millimetres,
// everything placed on a page is in units. A text is measured as a memo of
// the report measures it: the metrics of its font at 96 dpi plus the memo's
// inner gap on each side (MemoGap of UvbkPlatformReport.h). Every line height
// of the library is measured on ProbeText. Main thread only.
#pragma once

#include "UvbkPlatformCanvas.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.FontData.h"
#include "Zav.Base.StringList.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

class TvbkReportPage;

struct TReportItemFontStyle {
    std::string Name;
    int Size = 0;  // points
    TColor Color = 0;
    TFontStyles Style = 0;
};

inline constexpr const char* ReportFontName = "Arial";
inline constexpr int ReportFontSize = 10;
inline constexpr TColor ReportFontColor = clBlack;
inline constexpr double ReportTopMargin_mm = 10;
inline constexpr double ReportBottomMargin_mm = 20;
inline constexpr double ReportLeftMargin_mm = 15;
inline constexpr double ReportRightMargin_mm = 15;
// Between the page header band and the first content line.
inline constexpr double HeaderSpacing_mm = 10;
// Between the last content line and the page footer band.
inline constexpr double FooterSpacing_mm = 10;
// Above the title of a title page without a logo.
inline constexpr double TitleTopSpace_mm = 30;

// The text on which every line height is measured: seven capital A with
// ring, seven g, three p, three q.
inline constexpr const char* ProbeText = "\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5gggggggpppqqq";

// The separator between text and value of a result list.
enum TTextValueSeparator : std::uint8_t { tvsSpace, tvsColon, tvsEqual };

// What the title page shows below its subtitle.
enum TTitleGraphic : std::uint8_t { tgNone, tgPicture, tgChart };

// The measures of one page, in report units.
struct TPageMeasures {
    double ClientWidth = 0;   // paper width less the left and right margins
    double ClientHeight = 0;  // paper height less the top and bottom margins
    double LineHeight = 0;    // of the page's font
    double FarRight = 0;      // ClientWidth less 1 mm
    double MaxWidth = 0;      // FarRight less 1 mm: the room of text, tables and pictures
};

// The eight styles, indices 0 to 7: 0 body text, 1 page header, 2 page
// footer, 3 title of the title page, 4 to 7 chapter headings of levels 1, 2,
// 3 and 4 (and any deeper level). Filled once, never changed.
const std::array<TReportItemFontStyle, 8>& ReportFontStyles();

// Millimetres to report units (3.77953 per millimetre).
double MmToUnits(double Millimetres);

// Copies name, size, colour and style of style Index (0 to 7) into Font.
// EArgumentOutOfRangeException for another index.
void ApplyReportFontStyle(TFont& Font, int Index);

// The width and the height of a text in a font, as a memo of 1000 units
// width holding it calculates them.
double TextWidth(const std::string& Text, const TFont& Font);
double TextHeight(const std::string& Text, const TFont& Font);
// The TextHeight of ProbeText plus 4; without a font, of a font of style 0.
double LineHeight();
double LineHeight(const TFont& Font);

// The measures of a page from its paper, margins and font.
void GetPageMeasures(const TvbkReportPage& Page, TPageMeasures& Measures);

// Appends the lines of Text, word-wrapped into the room of MaxWidth less the
// indent, to Target. A text that fits is one line as it stands; otherwise
// it is split into words at every single blank (a word that begins with a
// double quote runs to its closing quote, blanks included, and loses the
// quotes) and the words are put together again line by line, a line taking
// the next word while it stays narrower than the room. A word wider than
// the room stands on a line of its own.
void WrapText(const std::string& Text, TvbkStringList& Target, const TFont& Font,
              const TPageMeasures& Measures, double Indent_mm);
// The words of a text as WrapText splits a text too wide for its room.
std::vector<std::string> WrapWords(const std::string& Text);
// Words from First on, put together line by line into Room (report units)
// as WrapText does once it has split a text; appends the lines to Target
// and, when given, the number of words of each line to WordCounts.
void WrapWords(const std::vector<std::string>& Words, std::size_t First, TvbkStringList& Target,
               const TFont& Font, double Room, std::vector<std::size_t>* WordCounts = nullptr);
