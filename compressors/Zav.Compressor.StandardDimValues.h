// The 30 standard dimensioning values that compressor models, evaluators,
// operating-point solvers and evaporators read as defaults and limits. They
// exist once per thread and start at 0.0; InitStandardDimValues (run once
// on the main thread at start-up) sets the defaults. They are never stored:
// a change lasts for the running program. A background thread that needs
// them takes over the starting thread's values (StandardDimValues /
// SetStandardDimValues).
#pragma once

#include <array>

constexpr int StandardDimValueCount = 30;
using TStandardDimValues = std::array<double, StandardDimValueCount>;

// Index 0..29; an index outside raises EArgumentOutOfRangeException.
double GetStandardDimValue(int Index);
void SetStandardDimValue(int Index, double Value);

// Sets the calling thread's values to the defaults.
void InitStandardDimValues();
// The defaults, index 0..29.
const TStandardDimValues& DefaultStandardDimValues();
// All values of the calling thread, to hand them to another thread.
TStandardDimValues StandardDimValues();
void SetStandardDimValues(const TStandardDimValues& Values);
