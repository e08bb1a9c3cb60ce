/*
 * Stateless helpers that classify a pack state, capitalise a string and compare two numbers.
 */
#include "Zav.Pack.Types.h"

#include "Zav.Base.SameValue.h"

#include <cmath>

bool IsPackRunning(TvbkPackState State)
{
    switch (State) {
    case psOn:
    case psFreeCoolPartly:
    case psGroundWaterPartly:
    case psAuxBoilerPartly:
        return true;
    default:
        return false;
    }
}

std::string UpperFirstChar(const std::string& S)
{
    std::string result = S;
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

bool SameWithin1Pct(double A, double B)
{
    if (IsZero(A))
        return true;
    // The deviation is relative to A: 100 against 100.5 gives 0.5 and passes, 100 against 101 does
    // not.
    return std::fabs(A - B) / A * 100.0 < 1.0;
}
