// Shared helpers of the hourly system-calculator tests: a system of a given
// type, ambients, and a refrigeration calculator whose solver modes are
// recorded instead of solved.
#pragma once

#include "Zav.CondUnit.Pack.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace calctest {

inline TvbkAmb Amb(double Tdry, double Twb, double TSupply = 0.0)
{
    TvbkAmb a;
    a.SetConstTemp(Tdry);
    a.Twb = Twb;
    a.TSupply = TSupply;
    a.TReturn = TSupply;
    return a;
}

// A system of the type with the unit system and standard values of this
// thread set up.
inline std::unique_ptr<TvbkPackSystem> MakeSystem(TvbkSystemType Type)
{
    InitUnitSystem();
    InitStandardDimValues();
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemType(Type);
    return s;
}

struct TSubcriticalCall {
    TSubcriticalSolveMode Mode;
    TSubcriticalSolveArgs Args;
};

struct TTranscriticalCall {
    TTranscriticalSolveMode Mode;
    TTranscriticalSolveArgs Args;
};

// The refrigeration base with its solves recorded; each solve
// answers Answer. Calculate is not used by these tests.
class TRecordingRefrigeration : public TBaseSystemTwoStageRefrigeration {
public:
    using TBaseSystemTwoStageRefrigeration::TBaseSystemTwoStageRefrigeration;

    void Calculate(const TvbkAmb&, const TvbkAmb&, double, double, double, double, double, double, double, bool,
                   bool, bool, bool, TvbkSystemState, const THandleCondUnitWarnings&,
                   TvbkSystemResultsStore&) override
    {
        ADD_FAILURE() << "not part of these tests";
    }

    std::vector<TSubcriticalCall> SubcriticalCalls;
    std::vector<TTranscriticalCall> TranscriticalCalls;
    TWarnings Answer;

protected:
    TWarnings SolveSubcritical(TvbkCompressorQuelvor&, TSubcriticalSolveMode Mode,
                               const TSubcriticalSolveArgs& Args) override
    {
        SubcriticalCalls.push_back({Mode, Args});
        return Answer;
    }
    TWarnings SolveTranscritical(TvbkCompressorQuelvorTrans&, TTranscriticalSolveMode Mode,
                                 const TTranscriticalSolveArgs& Args) override
    {
        TranscriticalCalls.push_back({Mode, Args});
        return Answer;
    }
};

}  // namespace calctest
