/*
 * Halves a volume interval until the entropy at its midpoint, at fixed T, meets S.
 */
#include "CRefrigVapourBisection.h"

#include <cmath>

double VapourVolumeOfEntropy(TRefrigerant& Fluid, double T, double S, int Limit)
{
    double va = Fluid.VTP(Fluid.TDewP(Fluid.PMax(), -1), Fluid.PMax(), 1, -1);
    double vb = Fluid.VTP(Fluid.TMax(), Fluid.PMin(), 1, -1);
    if (IsNotDefValue(va) || IsNotDefValue(vb))
        return NotDefValue;
    int n = 0;
    double vm, sm;
    do {
        vm = (va + vb) / 2.0;
        sm = Fluid.STV(T, vm, 1);
        const double sa = Fluid.STV(T, va, 1);
        if (IsNotDefValue(sm) || IsNotDefValue(sa))
            return NotDefValue;
        // Differences of equal sign put S beyond vm, so va moves there and a bracketed root stays
        // bracketed.
        if ((sm - S) * (sa - S) > 0.0)
            va = vm;
        else
            vb = vm;
        ++n;
    } while (!(std::fabs(sm - S) < 1e-7) && n <= Limit);
    return n > Limit ? NotDefValue : vm;
}
