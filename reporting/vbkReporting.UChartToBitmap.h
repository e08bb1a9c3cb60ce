// A chart of the forms drawn into a picture at print size: the chart moves
// for the drawing into a hidden panel of 0.8 x 0.6 of the current printer's
// paper (measured in the screen's pixels) and its fonts grow by 1/r + 1 (r
// the printer's vertical pixels per inch over the screen's); afterwards the
// chart is back in its place with its fonts as before, also when the
// drawing fails; the legend stands below the plot for the drawing.
// Main thread only.
#pragma once

#include <QImage>
#include <QSize>

#include "vbkChartUtils.h"

class TvbkChart;
class TvbkChartFont;

// Draws Chart into Bitmap (32-bit ARGB, the chart's size in the panel), its
// legend at the bottom; with ScaleFonts every font of the chart
// (TvbkChart::Fonts, the series' marks too) is enlarged for the drawing.
// Afterwards parent, place, legend alignment and every font size are as
// before, also when the drawing raises.
void ChartToBitmap(TvbkChart& Chart, QImage& Bitmap, bool ScaleFonts);

// The chart as it stands on the screen drawn into a picture of Size
// (32-bit ARGB): its first tracking cursor switched off for the drawing
// and on afterwards (also when it was off before), with LegendAtBottom the
// legend below the plot for the drawing; the chart repaints on the screen
// afterwards.
QImage ChartPicture(TvbkChart& Chart, const QSize& Size, bool LegendAtBottom);
