// The data-to-pixel rules of a plot, written once: the plot surface and
// the test targets convert through these. A linear axis maps its range
// onto the plot frame's extent, a logarithmic one the base-10 logarithms of
// its range (a time axis is linear). The X axis grows to the right from
// the frame's left edge, the Y axis upwards from its bottom edge. Nothing
// is clamped; a zero scale (an empty range), a logarithm of a value <= 0
// or a pixel beyond 32 bits raises EMathError.
#pragma once

#include "CvbkPlotTarget.h"

// Pixels per axis unit (per decade on a logarithmic axis).
double vbkXScale(const TScreenInfo& G);
double vbkYScale(const TScreenInfo& G);
void vbkCoordinateToScreen(const TScreenInfo& G, double Xc, double Yc, std::int32_t& X, std::int32_t& Y);
void vbkScreenToCoordinate(const TScreenInfo& G, std::int32_t X, std::int32_t Y, double& Xc, double& Yc);
