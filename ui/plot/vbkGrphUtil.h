// The graphics utilities of the plot library: the nice-number scaling of
// axes (a data range turned into a range, a major step, a tick count, the
// minor ticks per major step and the label decimals; for fixed ranges and
// for time axes in seconds), the texts of axis labels (exponential numbers,
// time spans) and the placement of texts on a canvas (anchored at a corner
// or an edge's middle, rotated). Stateless; angles in radians, positions in
// canvas pixels, time spans in seconds.
//
// Every stepping loop of the scalings ends when a step no longer changes
// the running value (a range of a few units in the last place of a very
// large number) or after 10^6 steps; a count that the stalled stepping
// could not reach is taken by division.
#pragma once

#include "UvbkPlatformGraphics.h"

#include <cstdint>
#include <string>

enum TTimeOption : std::uint8_t { toDays, toHour, toMin, toSec, toMSec };
// A set of time options, bit n for ordinal n ({toHour, toMin} is 6).
using TTimeOptions = std::uint8_t;
inline constexpr TTimeOptions TimeOpt(TTimeOption O)
{
    return static_cast<TTimeOptions>(1u << O);
}
inline constexpr bool HasTimeOpt(TTimeOptions S, TTimeOption O)
{
    return (S & TimeOpt(O)) != 0;
}

// The digit pair of X: abs(X) lies in [(NextDigit - 1) * 10^Exponent,
// NextDigit * 10^Exponent), from an 18-significant-digit expansion; (1, 0)
// for 0.
void LeadingDigit(double X, std::int32_t& NextDigit, std::int32_t& Exponent);
// The major step for N whole units of 10^Exponent, with the minor ticks per
// major step (left alone for N above 10) and the decimals of its labels.
double StepFromDigitCount(std::int32_t N, std::int32_t Exponent, std::int32_t& MinorPerMajor,
                          std::int32_t& Decimals);
// Turns the data range Min..Max into an axis range of whole steps.
void NiceAxisScale(double& Min, double& Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                   std::int32_t& Decimals, bool Widen);
// The step for a range whose ends stay.
void NiceAxisStep(double Min, double Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                  std::int32_t& Decimals);
// The range and step of a time axis in seconds, and what its labels show.
void TimeAxisScale(double& Min, double& Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                   std::int32_t& Decimals, TTimeOptions& Options, bool Widen);
// The same for a range whose ends stay.
void TimeAxisStep(double Min, double Max, double& Step, std::int32_t& Count, std::int32_t& MinorPerMajor,
                  std::int32_t& Decimals, TTimeOptions& Options, bool Widen);
// Count := the whole UnitSize in Rest; Rest keeps what is left.
void SplitWholeUnits(double& Rest, std::int32_t& Count, double UnitSize);

// Mantissa with Digits decimals, "E" and the exponent ("1.23E3",
// "1.5E-4"); the decimal separator is the user's.
void FormatExponential(double X, std::int32_t Digits, std::string& Text);
// A time span: "[days-]hh:mm:ss[.mmm]" with the parts the options select,
// the user's time and decimal separators; the sign is dropped.
void SecondsToTimeText(double Seconds, std::string& Text, TTimeOptions Options);

// Texts anchored at (X, Y), in the canvas's font and colours.
void TextOutBottomLeft(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text);
void TextOutBottomCenter(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text);
void TextOutBottomRight(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text);
void TextOutLeftMiddle(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text);
void TextOutRightMiddle(std::int32_t X, std::int32_t Y, TvbkCanvas& Canvas, const std::string& Text);
// Text turned counter-clockwise by Angle, (X, Y) the start of its lower
// edge: at pi/2 it reads upwards and its cell starts at (X - height, Y).
void TextOutRotated(std::int32_t X, std::int32_t Y, double Angle, TvbkCanvas& Canvas, const std::string& Text);
// Half the horizontal and vertical extent of the height vector of a text
// turned by Angle and the offset of its anchor; an angle that would put
// the text upside down is turned by pi (and written back).
void GetRotatedTextBox(TvbkCanvas& Canvas, double& Angle, const std::string& Text, TPoint& HalfSize,
                       TPoint& Offset);
// The same with the four extents of the turned text (with text width w and
// height h: when SameSign, A1 = |h sin|, A2 = |w cos|, A3 = |h cos|, A4 =
// |w sin|; otherwise A1 = |w cos|, A2 = |h sin|, A3 = |w sin|, A4 = |h cos|)
// and whether the signs of cos and sin of the angle agree.
struct TRotatedTextBox {
    std::int32_t A1 = 0;
    std::int32_t A2 = 0;
    std::int32_t A3 = 0;
    std::int32_t A4 = 0;
    bool SameSign = false;
    TPoint HalfSize;
    TPoint Offset;
};
void GetRotatedTextBox(TvbkCanvas& Canvas, double& Angle, const std::string& Text, TRotatedTextBox& Box);
