// The routines the result views apply to their charts: fitting the left or
// the right axis to the curves shown on it, opening the chart's "Format
// chart" dialog, and copying a chart to the clipboard as a picture of the
// size of a landscape printed page, its fonts enlarged for that size.
// TFontSaver keeps a font's size while a chart is drawn larger and gives
// it back afterwards. Main thread only.
#pragma once

#include <QImage>

#include <functional>
#include <vector>

class TvbkChart;
class TvbkChartFont;
class QWidget;

class TFontSaver {
public:
    // Remembers the font and its size, then sets the size to size x Scale,
    // rounded to the nearest integer (halves to the even one).
    TFontSaver(TvbkChartFont& AFont, double Scale);
    // Sets the size back.
    ~TFontSaver();
    TFontSaver(const TFontSaver&) = delete;
    TFontSaver& operator=(const TFontSaver&) = delete;

    TvbkChartFont& Font;
    int OldSize;
};

// Every font of a chart, each once, in the order a drawing at print size
// scales them (the chart's own list, TvbkChart::Fonts): labels and title of
// the bottom, left and right axes; foot, sub-foot, title and sub-title;
// legend and legend title; the marks of every series.
std::vector<TvbkChartFont*> ChartFonts(TvbkChart& Chart);

// Fits the left (Left) or right axis to the active curves on it: their
// smallest and largest value rounded by NiceAxisScale with widening; the
// axis is then fixed at that range with its step as increment and no
// offsets. Without any curve the rounded empty range.
void ScaleAxisToSeries(TvbkChart& Chart, bool Left);

// Opens the "Format chart" dialog of the chart, modally; ShowPrint adds its
// "Print..." button, which prints the chart on the current printer.
void ShowChartEditor(TvbkChart& Chart, bool ShowPrint);

// Prints the chart on one page of the current printer (UvbkPlatformPrinter).
void PrintChart(TvbkChart& Chart);

// The two halves of the page-size borrowing of CopyChartPageSize: Begin
// moves the chart into a hidden panel of the size of a landscape page of
// the current printer in screen pixels (a portrait page's sides swapped;
// the printer itself is not touched) and returns the ratio of the
// printer's vertical resolution to the screen's; End moves the chart back
// where it was. One borrowing at a time: a second Begin raises.
double BeginPageSizeChart(TvbkChart& Chart);
void EndPageSizeChart(TvbkChart& Chart);

// Copies the chart to the clipboard as a picture of page size. ScaleFonts
// enlarges every font of the chart by 1/r + 1 (r from BeginPageSizeChart)
// for the copy. Afterwards the fonts have their sizes and the chart its
// place again, also when the copy fails.
void CopyChartPageSize(TvbkChart& Chart, bool ScaleFonts);

// Where CopyChartPageSize puts its picture: the system clipboard unless a
// test installs its own (an empty one: the clipboard again). Returns the
// one installed before.
using TvbkChartPictureSink = std::function<void(const QImage& Picture)>;
TvbkChartPictureSink vbkSetChartPictureSink(TvbkChartPictureSink Sink);
// The paper of the current printer in pixels of the widget's screen
// (GetPaperSizeOnCanvas on a canvas of the widget's resolution).
void PaperSizeOnWidget(const QWidget& Widget, double& Width, double& Height);

// Puts a chart's picture where CopyChartPageSize puts its own.
void vbkPutChartPicture(const QImage& Picture);
