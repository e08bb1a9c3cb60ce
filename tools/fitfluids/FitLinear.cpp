/*
 * Each row is multiplied by the square root of its weight and each column divided by its largest
 * weighted magnitude, so squared residuals carry the weights and columns of very different size
 * stay comparable. Reflections then reduce the matrix to upper triangular form, with the
 * right-hand side taking the same reflections. Back substitution gives the scaled coefficients,
 * and the column scales are divided out at the end.
 */
#include "FitLinear.h"

#include <cmath>
#include <stdexcept>

// b and w need an entry for each row of A, and no weight may be negative, as square roots are
// taken.
TFitVector FitWeightedLeastSquares(const TFitMatrix& A, const TFitVector& b, const TFitVector& w)
{
    const std::size_t m = A.size();
    if (m == 0)
        throw std::runtime_error("no data");
    const std::size_t n = A[0].size();
    if (m < n)
        throw std::runtime_error("fewer points than coefficients");
    // Row weights and column scales, in long double.
    std::vector<std::vector<long double>> R(m, std::vector<long double>(n));
    std::vector<long double> y(m);
    std::vector<long double> scale(n, 0.0L);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j)
            scale[j] = std::fmax(scale[j], std::fabs((long double)A[i][j] * std::sqrt((long double)w[i])));
    for (std::size_t j = 0; j < n; ++j)
        if (scale[j] == 0.0L)
            throw std::runtime_error("a coefficient has no data");
    for (std::size_t i = 0; i < m; ++i) {
        const long double sw = std::sqrt((long double)w[i]);
        for (std::size_t j = 0; j < n; ++j)
            R[i][j] = A[i][j] * sw / scale[j];
        y[i] = b[i] * sw;
    }
    for (std::size_t k = 0; k < n; ++k) {
        long double norm = 0.0L;
        for (std::size_t i = k; i < m; ++i)
            norm += R[i][k] * R[i][k];
        norm = std::sqrt(norm);
        if (norm < 1e-300L)
            throw std::runtime_error("rank deficient");
        // Taking the sign opposite to the pivot keeps the next subtraction from cancelling. For a
        // column (3, 4) the norm is 5, alpha -5 and v (8, 4), and the reflection leaves (-5, 0).
        const long double alpha = R[k][k] > 0 ? -norm : norm;
        std::vector<long double> v(m, 0.0L);
        v[k] = R[k][k] - alpha;
        for (std::size_t i = k + 1; i < m; ++i)
            v[i] = R[i][k];
        long double vv = 0.0L;
        for (std::size_t i = k; i < m; ++i)
            vv += v[i] * v[i];
        if (vv == 0.0L)
            continue;
        for (std::size_t j = k; j < n; ++j) {
            long double d = 0.0L;
            for (std::size_t i = k; i < m; ++i)
                d += v[i] * R[i][j];
            d = 2.0L * d / vv;
            for (std::size_t i = k; i < m; ++i)
                R[i][j] -= d * v[i];
        }
        long double d = 0.0L;
        for (std::size_t i = k; i < m; ++i)
            d += v[i] * y[i];
        d = 2.0L * d / vv;
        for (std::size_t i = k; i < m; ++i)
            y[i] -= d * v[i];
    }
    std::vector<long double> c(n);
    for (std::size_t k = n; k-- > 0;) {
        long double s = y[k];
        for (std::size_t j = k + 1; j < n; ++j)
            s -= R[k][j] * c[j];
        // A pivot this small against the first one means the column nearly depends on earlier
        // ones.
        if (std::fabs(R[k][k]) < 1e-18L * std::fabs(R[0][0]))
            throw std::runtime_error("rank deficient");
        c[k] = s / R[k][k];
    }
    TFitVector out(n);
    for (std::size_t j = 0; j < n; ++j)
        out[j] = (double)(c[j] / scale[j]);
    return out;
}
