/*
 * Evaluates the pressure directly from T and V, and the volume sums left by integrating its
 * inverse-power terms.
 */
#include "CRefrigMartinHouKpa.h"

#include "Zav.Base.CheckedMath.h"

namespace MartinHouKpa {

double IntPow(double w, int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= w;
    return r;
}

double DepartureSum(const double (&c)[4], double w)
{
    double s = 0.0;
    // Integrating c / w^i leaves the divisor (i - 1) w^(i - 1): c[0] is divided by w, c[3] by 4
    // w^4.
    for (int i = 2; i <= 5; ++i)
        s += Divide(c[i - 2], (i - 1) * IntPow(w, i - 1));
    return s;
}

double Pressure(const double (&Rbk)[3], const double (&A)[4], const double (&B)[4], const double (&C)[4],
                double Tc, double T, double V)
{
    const double R = Rbk[0];
    const double w = V - Rbk[1];
    const double e = Exp(-Rbk[2] * T / Tc);
    double p = Divide(R * T, w);
    for (int i = 2; i <= 5; ++i)
        p += Divide(A[i - 2] + B[i - 2] * T + C[i - 2] * e, IntPow(w, i));
    return 1000.0 * p;
}

}  // namespace MartinHouKpa
