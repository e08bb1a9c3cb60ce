// The plot library's arithmetic. Every pixel position of the plot and the
// page printer is computed with these three roundings: RoundHalfEven for
// "to the nearest integer" (an exact half to the even neighbour), Trunc
// toward zero and Div, integer division toward zero. A rounding of NaN or of
// a number outside 32 bits raises EMathError, so a damaged scale or range
// fails loudly instead of drawing at a wrapped-round position.
//
// The base-10 logarithm and power of the plot live in namespace vbkMath:
// they are Ln(x) / ln 10 and Exp(x ln 10) on the checked Ln and Exp, which
// differ in the last digits from the core's Log10 (a twelve-digit factor).
#pragma once

#include "Zav.Base.CheckedMath.h"

#include <cstdint>

// X to the nearest integer, an exact half to the even neighbour (2.5 gives
// 2, 3.5 gives 4, -2.5 gives -2).
std::int32_t RoundHalfEven(double X);
// X with its fraction cut off (toward zero).
std::int32_t Trunc(double X);
// A div B: the quotient truncated toward zero (-7 div 2 = -3). B = 0 raises
// a division by zero.
std::int32_t Div(std::int32_t A, std::int32_t B);
// A + B and A - B of two pixel positions or distances; a result outside 32
// bits raises EMathError, as a rounding does.
std::int32_t PixAdd(std::int32_t A, std::int32_t B);
std::int32_t PixSub(std::int32_t A, std::int32_t B);

namespace vbkMath {

// ln(X) / ln(10); X <= 0 raises as Ln does.
double Log10(double X);
// exp(X ln(10)); X may be negative or fractional; overflow raises.
double Power10(double X);
std::int32_t IntMax(std::int32_t A, std::int32_t B);
std::int32_t IntMin(std::int32_t A, std::int32_t B);
double FloatMin(double A, double B);

}  // namespace vbkMath
