/*
 * Turns two quantities into the text of their ratio, settling a zero denominator before the
 * division and a failed conversion before the formatting.
 */
#include "vbkResultTexts.h"

#include "Zav.Base.PlatformFormat.h"
#include "Zav.Units.BasicUnits.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-12;
// Above these a performance ratio reads "> 50" or "> 170".
constexpr double kCOPLimit = 50.0;
constexpr double kEERLimit = 170.0;

}  // namespace

bool vbkConversionFailed(double X)
{
    return X == UnitConvFailValue || !std::isfinite(X);
}

std::string vbkPerformanceRatioText(double A, double B)
{
    const double limit = UseCOP() ? kCOPLimit : kEERLimit;
    const std::string above = "> " + vbkFormatNumber(limit, 0);
    if (std::fabs(B) <= kZero) {
        return std::fabs(A) <= kZero ? "-" : above;
    }
    const double ratio = A / B;
    if (!std::isfinite(ratio)) {
        return {};
    }
    // The limit applies to the converted figure, not to A / B itself, so the conversion has to
    // come before the comparison.
    const double shown = COPFromSI(ratio);
    if (vbkConversionFailed(shown)) {
        return {};
    }
    return shown > limit ? above : vbkFormatNumber(shown, 2);
}
