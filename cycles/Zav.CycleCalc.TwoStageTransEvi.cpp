/*
 * Releases the two owned stage records and drops the pack reference.
 */
#include "Zav.CycleCalc.TwoStageTransEvi.h"

ZavCycleCalcTwoStageTransEvi::~ZavCycleCalcTwoStageTransEvi()
{
    FMts.reset();
    FLts.reset();
    FPackModelLT = nullptr;
}
