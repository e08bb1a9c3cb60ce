// The texts of the result tables that the yearly summary and the
// rating-point pages share: a converted value that means nothing, and a
// performance ratio in the unit system's COP or EER choice.
#pragma once

#include <string>

// The unit system's failure value or no finite number.
bool vbkConversionFailed(double X);

// A / B as COP or EER with 2 decimals; above 50 (COP) or 170 (EER) "> "
// and the limit without decimals, also for a ratio over zero; "-" for
// zero over zero; empty when the ratio does not convert.
std::string vbkPerformanceRatioText(double A, double B);
