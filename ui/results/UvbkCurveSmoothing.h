// The smoothing of the hourly curves: a low-pass filter in the frequency
// domain. The values are reflected about their first and their last point,
// the straight line through both ends is taken out, the values are padded
// with zeros to a power-of-two length and transformed; every frequency
// component j is damped by 1 - (pts j / M)^2 (M the transform length, pts
// the smoothing width in points), and cut to 0 from where that factor
// reaches 0; the transform back and the line added again give the smoothed
// values. Pure routines; arrays are indexed from 1 (entry 0 holds nothing).
#pragma once

#include <vector>

// In-place complex transform of N complex values (data[1 .. 2N], real and
// imaginary parts in turn; N a power of two). Direction +1 forward, -1
// backward (not normalised: forward then backward gives N x the values).
void ComplexFFT(std::vector<double>& Data, int N, int Direction);

// In-place transform of 2N real values (data[1 .. 2N], N a power of two).
// Forward (+1): data[1] and data[2] hold the zero and the highest frequency,
// the pairs after them the complex components 1 .. N - 1. Backward (-1):
// the inverse, times N.
void RealFFT(std::vector<double>& Data, int N, int Direction);

// Smooths W[1 .. NUsed] in place with the smoothing width Pts (W grows to
// the transform length M it needs); returns M, the smallest power of two
// from 2 on with M >= NUsed + nint(2 Pts).
int SmoothFFT(std::vector<double>& W, int NUsed, double Pts);

// Smooths Y[1 .. N] in place: reflected by k = min(nint(Pts x MirrorBase),
// N - 1) values at both ends (MirrorBase below 0: N), then SmoothFFT.
// Returns the length of the reflected work values, 2k + N.
int SmoothMirrored(std::vector<double>& Y, int N, double Pts, int MirrorBase = -1);

// The smoothed copy of a curve of Values with gap flags Gaps (same length,
// or Gaps empty: no gaps): a gap takes the value of the last real point
// before it, leading gaps the first real value (all gaps: the value of point
// 0). Fewer than 3 points give an empty copy.
std::vector<double> SmoothValues(const std::vector<double>& Values, const std::vector<bool>& Gaps, double Pts);
