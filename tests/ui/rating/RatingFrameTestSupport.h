// Rating runs replayed by hand for the rating-points frame: systems whose
// rating-point calculators never run and whose results stores take the
// points the test builds, and the run protocol of the main window over
// them (the reference stored first, the systems before it held back).
#pragma once

#include "CRatingpoints.h"
#include "CvbkYearCalculator.h"
#include "FRatingPoints.h"
#include "FvbkWarningResultsTree.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ratingtest {

// European units with COP, again after the test.
struct TUnits {
    TUnits()
    {
        InitUnitSystem();
        SetEuropeanUnits();
        SetUseCOP(true);
        SavePreviousUnits();
    }
    ~TUnits()
    {
        SetEuropeanUnits();
        SetUseCOP(true);
        SavePreviousUnits();
    }
};

// One system with its calculator; AddPoint gives each rating point an MT
// balance (and an LT one for a two-pack type) scaled by Scale.
struct TRatedSystem {
    std::unique_ptr<TvbkPackSystem> Sys = std::make_unique<TvbkPackSystem>();
    std::unique_ptr<TRatingPointsCalculator> Calc;
    TvbkCompressorPackModel Pack, PackLT;
    TvbkBasicCompressorQuelvor MT{&Pack};
    TvbkBasicCompressorQuelvor LT{&PackLT};
    // Gives the MT and LT results of point k their state points.
    std::function<void(TvbkPackResults& MTResult, TvbkPackResults& LTResult, int k)> StatePoints;
    int PointCount = 0;

    TRatedSystem(TvbkSystemType Type, const std::string& Name, bool Reference, const std::string& RNumber = "")
    {
        Sys->SetSystemName(Name);
        Sys->SetSystemType(Type);
        Sys->SetReferenceSystem(Reference);
        // A pack without compressors takes its automatic refrigerant when
        // it is copied into the stored results.
        if (!RNumber.empty()) {
            Sys->Properties().Pack().SetAutoRefrig(RNumber);
            Sys->Properties().Pack().SetAutoRefrigHP(RNumber);
            Sys->Properties().Pack().SetRNumber(RNumber);
        }
        Calc = std::make_unique<TRatingPointsCalculator>(*Sys);
    }
    TvbkSystemResultsStore& AddPoint(double Scale)
    {
        TvbkPackResults& w = MT.WeightCalc();
        w.Qe = 8000.0 * Scale;
        w.Qc = 10500.0 * Scale;
        w.WComp = 2000.0 * Scale;
        w.WCondFan = 120.0;
        w.TAmbCalc = 301.15;
        w.PackCompCap = 80.0;
        if (StatePoints) {
            StatePoints(w, LT.WeightCalc(), PointCount);
        }
        ++PointCount;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.0);
        const bool lt = TwoPackSystemTypes.Contains(Sys->SystemType());
        s->AddResults(MT, nullptr, nullptr, 9000.0 * Scale, 8000.0 * Scale, 0.0, 0.0, lt ? 1500.0 : 0.0, 45.0, 25.0,
                      ssOn, psOn);
        if (lt) {
            TvbkPackResults& wl = LT.WeightCalc();
            wl.Qe = 3000.0 * Scale;
            wl.Qc = 4200.0 * Scale;
            wl.WComp = 1200.0 * Scale;
            wl.TAmbCalc = 301.15;
            s->AddResultsLT(LT, nullptr, nullptr, 3500.0 * Scale, 3000.0 * Scale, 0.0, 0.0, 12.0, 6.0, psOn);
        }
        return *Calc->SysResults().GetItem(Calc->SysResults().Add(std::move(s)));
    }
};

// The systems of a run, each with Points points (point k scaled 1 + k/10,
// system i by 1 + i/20).
struct TRun {
    std::vector<std::unique_ptr<TRatedSystem>> Systems;

    void Add(TvbkSystemType Type, const std::string& Name, bool Reference, int Points,
             const std::string& RNumber = "",
             std::function<void(TvbkPackResults&, TvbkPackResults&, int)> StatePoints = nullptr)
    {
        Systems.push_back(std::make_unique<TRatedSystem>(Type, Name, Reference, RNumber));
        Systems.back()->StatePoints = std::move(StatePoints);
        const double sys = 1.0 + static_cast<double>(Systems.size() - 1) / 20.0;
        for (int k = 0; k < Points; ++k) {
            Systems.back()->AddPoint(sys * (1.0 + k / 10.0));
        }
    }
    std::vector<TvbkPackSystem*> SysList() const
    {
        std::vector<TvbkPackSystem*> l;
        for (const auto& s : Systems) {
            l.push_back(s->Sys.get());
        }
        return l;
    }

    // The main window's protocol. After(i) runs after system i was passed.
    template <class TAfter>
    void Replay(TFrameRatingPoints& F, TAfter&& After) const
    {
        F.Clear();
        F.InitSimulation(SysList());
        F.WarningRPResultsTree().InitSimulation();
        bool referenceStored = false;
        std::vector<int> held;
        for (int i = 0; i < static_cast<int>(Systems.size()); ++i) {
            TRatedSystem& s = *Systems[static_cast<std::size_t>(i)];
            if (s.Sys->ReferenceSystem()) {
                F.SetReferenceSystem(*s.Calc, i);
                referenceStored = true;
            }
            F.WarningRPResultsTree().AddWarnings(*s.Calc, i, true);
            held.push_back(i);
            if (referenceStored) {
                for (int h : held) {
                    F.FillResults(*Systems[static_cast<std::size_t>(h)]->Calc, h, true);
                }
                held.clear();
            }
            After(i);
        }
        F.DoneSimulation();
        F.WarningRPResultsTree().DoneSimulation();
    }
    void Replay(TFrameRatingPoints& F) const
    {
        Replay(F, [](int) {});
    }
};

}  // namespace ratingtest
