// Weighted linear least squares for the fitting tools: min sum w_i (A_i c - b_i)^2
// by Householder QR of the column-scaled, row-weighted matrix.
#pragma once

#include <vector>

using TFitVector = std::vector<double>;
using TFitMatrix = std::vector<TFitVector>;  // rows

// Solves the weighted least-squares problem; throws std::runtime_error when
// the matrix has fewer rows than columns or is rank deficient.
TFitVector FitWeightedLeastSquares(const TFitMatrix& A, const TFitVector& b, const TFitVector& w);
