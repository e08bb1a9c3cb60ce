// The rows of a system type's state-point table: row k (from 1) shows one
// state point of the MT or of the LT cycle. The rating-point view fills its
// table by them and the state-point pictures number their points by them.
// Plain C++.
#pragma once

#include "Zav.Pack.Types.h"

#include <vector>

struct TvbkStatePointRows {
    // One entry per row: the MT cycle's point index (1 to 35) and the LT
    // cycle's, 0 where the row takes its point from the other stage.
    std::vector<int> MT;
    std::vector<int> LT;
    int Count() const { return static_cast<int>(MT.size()); }
};

// The rows of the type (FloodedMT: the MT evaporators are flooded, which
// changes the rows of the subcritical intercooler types); none for a type
// without a state-point table.
TvbkStatePointRows vbkStatePointRows(TvbkSystemType Type, bool FloodedMT);
