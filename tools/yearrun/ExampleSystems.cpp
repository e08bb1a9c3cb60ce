#include "ExampleSystems.h"

#include "YearRun.h"

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Condenser.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.h"

#include <vector>

namespace {

struct TCatalogueCompressor {
    const char* Manufacturer;
    const char* Id;  // the database identity
};

template <class TList>
void AddCompressors(TvbkCompressorPackModel& Pack, TvbkManufacturerList& ManList, const TList& Compressors)
{
    for (const TCatalogueCompressor& c : Compressors) {
        TvbkCompressorPolynomial* poly = ManList.FindCompPolyID(c.Manufacturer, c.Id, false);
        if (poly == nullptr)
            throw EYearRunError(std::string("the compressor database holds no ") + c.Manufacturer + " " + c.Id);
        auto comp = std::make_unique<TvbkCompressorModel>();
        comp->SetCompressorPoly(*poly);
        Pack.AddCompressor(std::move(comp));
    }
}

// Sizes the stage's air-cooled condenser or gas cooler from the standard
// values (QcAdd the heat a low stage adds) and makes that sizing the
// discharge side's design, as the input editor does for a condenser the
// user leaves standard: the hourly calculation pushes the design, not the
// sized model, into the pack's condenser, so without it the condenser
// would run without nominal capacity and fan power.
void StandardAirCooledCondenser(TvbkPackProperties& Stage, double QcAdd)
{
    Stage.DischargeSide().SetCondenserType(ctAirCooled);
    Stage.StandardCondenser(QcAdd);
    const auto& model = CastModel<TvbkAirCooledCondenser>(Stage.Pack().Condenser().Condenser());
    TvbkAirCooledCondenserDesign& design = Stage.DischargeSide().AirCooledCondenserDesign();
    design.NonStandard = false;
    design.DT_0().SetSIValue(model.DT_0());
    design.Qc_0().SetSIValue(model.Qc_0());
    design.DTNom().SetSIValue(model.DTNom());
    design.QNom().SetSIValue(model.QNom());
    design.WFanNom().SetSIValue(model.WFanNom());
    design.WPumpNom().SetSIValue(0.0);
}

// The load of a stage at the dimensioning ambient; the profile keeps its
// standard daily shape and ambient dependence.
void SetLoad(TvbkPackProperties& Stage, double QeDimW)
{
    Stage.SuctionSide().QeProfile().DimValue().SetSIValue(QeDimW);
}

}  // namespace

std::string ExampleSystemList()
{
    std::string list;
    const std::vector<std::string>& names = ExampleSystemNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

const std::vector<std::string>& ExampleSystemNames()
{
    static const std::vector<std::string> names = {"r744-booster", "r404a-mt", "r404a-packs"};
    return names;
}

std::unique_ptr<TvbkPackSystem> MakeExampleSystem(const std::string& Name, TvbkManufacturerList& ManList)
{
    if (Name == "r744-booster")
        return MakeR744Booster(ManList);
    if (Name == "r404a-mt")
        return MakeR404APack(ManList);
    if (Name == "r404a-packs")
        return MakeR404APacks(ManList);
    throw EYearRunError("unknown system " + Name + " (" + ExampleSystemList() + ")");
}

std::unique_ptr<TvbkPackSystem> MakeR744Booster(TvbkManufacturerList& ManList)
{
    return MakeR744Booster(ManList, kBoosterLoadMT, kBoosterLoadLT);
}

std::unique_ptr<TvbkPackSystem> MakeR744Booster(TvbkManufacturerList& ManList, double LoadMT, double LoadLT)
{
    auto s = std::make_unique<TvbkPackSystem>();
    const bool lowStage = LoadLT > 0.0;
    s->SetSystemName(lowStage ? "R744 booster" : "R744 pack");
    s->SetSystemType(lowStage ? stTwoStageTrans : stOneStageTrans);
    TvbkPackProperties& mt = s->Properties();
    // Three transcritical compressors whose data cover the booster's
    // subcritical and transcritical hours and whose capacity covers the
    // medium-temperature load and the low stage's heat at the design
    // ambient (the year-run tests check both).
    AddCompressors(mt.Pack(), ManList,
                   std::vector<TCatalogueCompressor>{{"Bitzer", "4MTC-7K (transcritical), R744"},
                                                     {"Bitzer", "4JTC-10K (transcritical), R744"},
                                                     {"Bitzer", "4FTC-20K (transcritical), R744"}});
    double qcLow = 0.0;
    if (lowStage) {
        TvbkPackProperties& lt = s->LTProperties();
        AddCompressors(lt.Pack(), ManList,
                       std::vector<TCatalogueCompressor>{{"Bitzer", "2DSL-5K-4SU, R744"},
                                                         {"Bitzer", "2DSL-5K-4SU, R744"}});
        lt.StandardCondenser(0.0);
        SetLoad(lt, LoadLT);
        qcLow = lt.Pack().Qc();
    }
    // The gas cooler rejects the low stage's heat as well.
    StandardAirCooledCondenser(mt, qcLow);
    SetLoad(mt, LoadMT);
    return s;
}

std::unique_ptr<TvbkPackSystem> MakeR404APack(TvbkManufacturerList& ManList)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemName("R404A pack");
    s->SetSystemType(stOneStage);
    TvbkPackProperties& mt = s->Properties();
    mt.Pack().SetRNumber("R404A");
    AddCompressors(mt.Pack(), ManList,
                   std::vector<TCatalogueCompressor>{{"Copeland", "ZS26K4E-TF5, R404A, 60Hz"},
                                                     {"Copeland", "ZS30K4E-TF5, R404A, 60Hz"},
                                                     {"Copeland", "ZS38K4E-TF5, R404A, 60Hz"},
                                                     {"Copeland", "ZS38K4E-TF5, R404A, 60Hz"}});
    // Floating condensing: the condensing temperature follows the ambient
    // down to the minimum.
    mt.DischargeSide().CondenserCtrl().TcCtrl = cmTAmb;
    StandardAirCooledCondenser(mt, 0.0);
    SetLoad(mt, kPackLoadMT);
    return s;
}

std::unique_ptr<TvbkPackSystem> MakeR404APacks(TvbkManufacturerList& ManList)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemName("R404A packs");
    s->SetSystemType(stTwoOneStage);
    // The booster's duty on two packs of 50 Hz reciprocating compressors,
    // each with its own air-cooled condenser and floating condensing.
    TvbkPackProperties& mt = s->Properties();
    TvbkPackProperties& lt = s->LTProperties();
    mt.Pack().SetRNumber("R404A");
    lt.Pack().SetRNumber("R404A");
    std::vector<TCatalogueCompressor> mtComps(kR404APacksCompressorsMT,
                                              {"Copeland", "CS10K6E-TF5, R404A, 50Hz"});
    std::vector<TCatalogueCompressor> ltComps(kR404APacksCompressorsLT,
                                              {"Copeland", "NRD1-032E-TFC, R404A, 50Hz"});
    AddCompressors(mt.Pack(), ManList, mtComps);
    AddCompressors(lt.Pack(), ManList, ltComps);
    for (TvbkPackProperties* stage : {&mt, &lt}) {
        stage->DischargeSide().CondenserCtrl().TcCtrl = cmTAmb;
        StandardAirCooledCondenser(*stage, 0.0);
    }
    SetLoad(mt, kBoosterLoadMT);
    SetLoad(lt, kBoosterLoadLT);
    return s;
}
