// The transcritical CO2 booster cycle whose high-pressure gas expands into a
// receiver at an intermediate pressure; the flash gas leaves through the
// bypass valve or, with parallel compressors, into those. The cycle
// delegate holds one object of it from the start; the solvers choose it by
// reading the delegate's TranscriticalGbp.
#pragma once

#include "Zav.CycleCalc.h"

class ZavCycleCalcTranscriticalGbp : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;

    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }
    // Whether the parallel compressors would really run at the last point.
    bool ParallelCompressorRunning() const { return FParallelCompressorRunning; }

protected:
    bool FParallelCompressorRunning = false;
};
