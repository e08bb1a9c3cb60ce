// Dense linear systems of order 1 to 12 by LU decomposition (Crout's method
// with implicit partial pivoting), for the Newton iterations of the mixture
// model. Stateless; may run on any thread.
#pragma once

#include "Refrig.CommonTypes.h"

#include <array>
#include <cstdint>

// Element j (from 1) holds the row that was swapped into row j at step j of
// the decomposition (rows from 1).
struct TLUPermutation {
    std::array<std::int32_t, MaxRefrigComponents> Items{};

    std::int32_t& operator[](int J) { return Items[TConcentrationVector::CheckedIndex(J)]; }
    const std::int32_t& operator[](int J) const { return Items[TConcentrationVector::CheckedIndex(J)]; }
};

// Replaces rows and columns 1..N of A by the LU decomposition of a row
// permutation of A (L below the diagonal with an implicit unit diagonal, U on
// and above it) and fills Indx and the parity D (+1 or -1). Singular is true
// only when a row of A is all zero; A, Indx and D are then of no use. Any
// other singular matrix is carried through with 1e-20 in place of a zero
// pivot.
void LUDecompose(TMatrix& A, int N, TLUPermutation& Indx, double& D, bool& Singular);

// Replaces B by the solution x of A*x = B, with A and Indx from LUDecompose
// (A taken as it was before the decomposition).
void LUBackSubstitute(const TMatrix& A, int N, const TLUPermutation& Indx, TConcentrationVector& B);
