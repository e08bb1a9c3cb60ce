// The transcritical CO2 pack whose gas-cooler outlet gas drives an ejector
// into a receiver at an intermediate pressure. The cycle delegate holds one
// object of it from the start; the solvers choose it by reading the
// delegate's TranscriticalEjector.
#pragma once

#include "Zav.CycleCalc.h"

class ZavCycleCalcTranscriticalEjector : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;

    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }

protected:
    // Written by the variant with parallel compressors.
    bool FParallelCompressorRunning = false;
};
