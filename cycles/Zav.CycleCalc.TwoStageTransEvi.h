// The place of a two-stage transcritical cycle with economiser injection.
// It calculates nothing and stores nothing (StoreResults raises the
// abstract-method error); the cycle delegate holds one, made with the base
// constructor, and never makes it the active cycle.
#pragma once

#include "Zav.CycleCalc.h"

#include <memory>

class ZavCycleCalcTwoStageTransEvi : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;
    ~ZavCycleCalcTwoStageTransEvi() override;

    TvbkCompressorPackModel* PackModelLT() const { return FPackModelLT; }
    bool EconInj() const { return FEconInj; }
    TvbkPackResults* Mts() const { return FMts.get(); }
    TvbkPackResults* Lts() const { return FLts.get(); }

private:
    TvbkCompressorPackModel* FPackModelLT = nullptr;  // the low-temperature pack, referenced
    bool FEconInj = false;  // injection from the economiser instead of the high-pressure side
    std::unique_ptr<TvbkPackResults> FMts;  // medium-temperature stage
    std::unique_ptr<TvbkPackResults> FLts;  // low-temperature stage
};
