// A chart of the forms drawn into a picture at print size: the chart moves
// for the drawing into a hidden panel of 0.8 x 0.6 of the current printer's
// paper (measured in the screen's pixels) and its fonts grow by 1/r + 1 (r
// the printer's vertical pixels per inch over the screen's); afterwards the
// chart is back in its place with its fonts as before, also when the
// drawing fails. The chart control keeps its legend right of the plot.
// Main thread only.
#pragma once

#include <QImage>
#include <QSize>

#include <vector>

#include "vbkChartUtils.h"

class TvbkChart;
class TvbkChartFont;

// Draws Chart into Bitmap (32-bit ARGB, the chart's size in the panel); with
// ScaleFonts every font of the chart (ChartFonts of the chart utilities) is
// enlarged for the drawing.
void ChartToBitmap(TvbkChart& Chart, QImage& Bitmap, bool ScaleFonts);

// The chart as it stands on the screen drawn into a picture of Size
// (32-bit ARGB); the chart repaints on the screen afterwards.
QImage ChartPicture(TvbkChart& Chart, const QSize& Size);
