/*
 * Factors a small dense matrix into triangular parts and solves for a right-hand side by
 * substitution. The public functions copy the leading N x N block into a local 12 x 12 array, run
 * the 0-based routines on it and copy the results back, converting row indices between base 1 and
 * base 0. LUDecompose must succeed first, and its matrix and permutation belong together in
 * LUBackSubstitute.
 */
#include "LinearEquationsSolver.h"

#include <cmath>

namespace {

constexpr double TinyPivot = 1e-20;

// The decomposition on a 0-based row-major n x n block of a 12 x 12 array.
void CroutDecompose(double (&a)[12][12], int n, int (&indx)[12], double& d, bool& singular)
{
    double scale[12];
    singular = false;
    d = 1.0;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::fmax(big, std::fabs(a[i][j]));
        if (big == 0.0) {
            singular = true;
            return;
        }
        // Pivot candidates are compared relative to the largest element of their row, so
        // multiplying a whole equation by a constant does not change the choice.
        scale[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double merit = scale[i] * std::fabs(sum);
            if (merit > big) {
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < n; ++k) {
                const double t = a[pivot][k];
                a[pivot][k] = a[j][k];
                a[j][k] = t;
            }
            d = -d;
            // Step j is the last to use the scale of the new pivot row, so only the scale of the
            // displaced row is kept, at its new place.
            scale[pivot] = scale[j];
        }
        indx[j] = pivot;
        // The divisions wait until the pivot is settled. The last column has nothing below its
        // diagonal, so its zero pivot is replaced after the loop.
        if (j < n - 1) {
            if (a[j][j] == 0.0)
                a[j][j] = TinyPivot;
            const double inv = 1.0 / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= inv;
        }
    }
    if (n > 0 && a[n - 1][n - 1] == 0.0)
        a[n - 1][n - 1] = TinyPivot;
}

void CroutBackSubstitute(const double (&a)[12][12], int n, const int (&indx)[12], double (&b)[12])
{
    // Marks the first nonzero entry of the permuted right-hand side; the zeros before it
    // contribute nothing to the elimination and are skipped.
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int p = indx[i];
        double sum = b[p];
        b[p] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

}  // namespace

void LUDecompose(TMatrix& A, int N, TLUPermutation& Indx, double& D, bool& Singular)
{
    if (N < 1 || N > MaxRefrigComponents) {
        // a system that does not fit the matrix cannot be solved
        D = 1.0;
        Singular = true;
        return;
    }
    double a[12][12];
    int indx[12] = {};
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            a[i][j] = A.Rows[i].Items[j];
    CroutDecompose(a, N, indx, D, Singular);
    // On an all-zero row A and Indx stay as they came, because the work was done on the copy.
    if (Singular)
        return;
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j)
            A.Rows[i].Items[j] = a[i][j];
        Indx.Items[i] = indx[i] + 1;
    }
}

void LUBackSubstitute(const TMatrix& A, int N, const TLUPermutation& Indx, TConcentrationVector& B)
{
    if (N < 1 || N > MaxRefrigComponents)
        return;
    double a[12][12];
    int indx[12] = {};
    double b[12] = {};
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j)
            a[i][j] = A.Rows[i].Items[j];
        indx[i] = Indx.Items[i] - 1;
        // An index outside 1..N is treated as no swap, which keeps the access to b in bounds.
        if (indx[i] < 0 || indx[i] >= N)
            indx[i] = i;
        b[i] = B.Items[i];
    }
    CroutBackSubstitute(a, N, indx, b);
    for (int i = 0; i < N; ++i)
        B.Items[i] = b[i];
}
