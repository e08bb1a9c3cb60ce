// The results of one system's rating points condensed into the list that
// its result page, its state points and its log p-h diagram read: the flags
// that choose the page's rows (from the system type and the system's
// settings) and, per rating point, the operating points of both stages and
// the energy balance of the medium-temperature stage, the low-temperature
// stage and the whole system. All values SI (W, K).
//
// The reference system's total power per rating point is kept beside the
// lists as the base of every other system's savings. Main thread only.
#pragma once

#include <memory>
#include <vector>

class TRatingPointsCalculator;
class TRPResultList;

// The list of the system SysCalc calculated, for the system index SysIdx.
// RefTotList takes one entry per stored rating point (entries below that
// count keep their values); when the system is the reference, its entries
// become the system's total powers. A calculator without stored points
// gives the flags and no results.
std::unique_ptr<TRPResultList> StoreResults(const TRatingPointsCalculator& SysCalc, int SysIdx,
                                            std::vector<double>& RefTotList);
