// One hour of a refrigeration system through the hourly calculator: a
// one-stage pack of three R404A scrolls of the default master database at
// -10 degC evaporating, 40 degC constant condensing and 25 degC ambient,
// and an R744 booster (two LT and three transcritical MT compressors) at
// -30/-8 degC and 25 degC ambient. The demand alternates between two
// values, so that every hour moves the solvers' bracket.
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.Pack.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Adds one new model per entry of Ids, so an id given twice makes two compressors, as the
// booster's LT pack does with its pair. An id the database doesn't find under Manufacturer throws,
// which keeps a benchmark from timing a smaller pack than its name promises.
void AddCompressors(TvbkManufacturerList& Db, TvbkCompressorPackModel& Pack, const char* Manufacturer,
                    std::initializer_list<const char*> Ids)
{
    for (const char* Id : Ids) {
        TvbkCompressorPolynomial* Poly = Db.FindCompPolyID(Manufacturer, Id, false);
        if (Poly == nullptr)
            throw std::runtime_error(std::string("compressor not found: ") + Id);
        auto M = std::make_unique<TvbkCompressorModel>();
        M->SetCompressorPoly(*Poly);
        // The pack takes ownership here, so M is empty afterwards and the polynomial has to be set
        // before this line.
        Pack.AddCompressor(std::move(M));
    }
}

// The fan power follows the nominal capacity at one fiftieth: 40000 gives 800 for the one-stage
// pack, 80000 gives 1600 for the booster.
void SizeAirCooled(TvbkDischargeSide& Disc, double QNom)
{
    Disc.AirCooledCondenserDesign().QNom().SetSIValue(QNom);
    Disc.AirCooledCondenserDesign().DTNom().SetSIValue(10.0);
    Disc.AirCooledCondenserDesign().WFanNom().SetSIValue(QNom / 50.0);
}

// Holds a system, its calculator and the operating point together. The constructor does the slow
// part, reading the database and building the packs, so that Hour repeats only the calculation.
struct THourBench {
    explicit THourBench(TvbkSystemType Type)
    {
        InitUnitSystem();
        InitStandardDimValues();
        TvbkManufacturerList Db;
        if (!Db.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI))
            throw std::runtime_error("default compressor database not found");
        System.SetSystemType(Type);
        TvbkPackProperties& MT = System.Properties();
        // Any type but stOneStage gets the booster's two packs.
        if (Type == stOneStage) {
            MT.Pack().SetRNumber("R404A");
            AddCompressors(Db, MT.Pack(), "Copeland",
                           {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"});
            TvbkCondenserCtrl& Ctrl = MT.DischargeSide().CondenserCtrl();
            Ctrl.TcCtrl = cmCst;
            // SetSIValue takes kelvin, 313.15 for 40 degC, whereas TeMT and TeLT are plain degC.
            Ctrl.TcConst.SetSIValue(313.15);
            SizeAirCooled(MT.DischargeSide(), 40000.0);
            TeMT = -10.0;
            Demands[0] = 9000.0;
            Demands[1] = 17000.0;
        } else {
            TvbkPackProperties& LT = System.LTProperties();
            LT.Pack().SetRNumber("R744");
            MT.Pack().SetRNumber("R744");
            AddCompressors(Db, LT.Pack(), "Bitzer", {"2DSL-5K-4SU, R744", "2DSL-5K-4SU, R744"});
            AddCompressors(Db, MT.Pack(), "Bitzer",
                           {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                            "4JTC-10K (transcritical), R744"});
            // 275.15 K is 2 degC.
            MT.SuctionSide().TReceiverCst.SetSIValue(275.15);
            SizeAirCooled(MT.DischargeSide(), 80000.0);
            TeLT = -30.0;
            TeMT = -8.0;
            DemandsLT[0] = 5000.0;
            DemandsLT[1] = 8000.0;
            Demands[0] = 15000.0;
            Demands[1] = 25000.0;
        }
        // The same calculator class serves both system types.
        Calc = std::make_unique<TSystemTwoStageTransRefrigeration>(&System);
        Amb.SetConstTemp(25.0);
        Amb.Twb = 18.0;
    }

    // Even hours take the first demand of each pair and odd hours the second, so the booster's
    // stages move together: 5000 LT with 15000 MT, then 8000 with 25000.
    void Hour(int I)
    {
        // A fresh store each hour, so its construction and release count in the measured time.
        TvbkSystemResultsStore Store(0.0);
        Calc->Calculate(Amb, Amb, TeLT, TeMT, 0.0, 0.0, DemandsLT[I % 2], Demands[I % 2], 0.0, true, false, false,
                        false, ssOn, nullptr, Store);
        benchmark::DoNotOptimize(Store.WeightCalc().Qe);
    }

    TvbkPackSystem System;
    // Works on System through the pointer it was given; declared after it, it is destroyed first.
    std::unique_ptr<TSystemTwoStageTransRefrigeration> Calc;
    TvbkAmb Amb;
    // The one-stage setup leaves TeLT and DemandsLT at these defaults, and Hour still passes them:
    // zero LT demand.
    double TeLT = -35.0;
    double TeMT = -10.0;
    double Demands[2] = {0.0, 0.0};
    double DemandsLT[2] = {0.0, 0.0};
};

void BM_RefrigerationHourOneStageR404A(benchmark::State& State)
{
    // Built before the loop, so the setup stays untimed.
    THourBench B(stOneStage);
    int I = 0;
    for (auto _ : State)
        B.Hour(I++);
}
BENCHMARK(BM_RefrigerationHourOneStageR404A);

void BM_RefrigerationHourBoosterR744(benchmark::State& State)
{
    THourBench B(stTwoStageTrans);
    int I = 0;
    for (auto _ : State)
        B.Hour(I++);
}
BENCHMARK(BM_RefrigerationHourBoosterR744);

}  // namespace
