// Pack systems of any type built in code for the input-editor tests: each
// pack of the type (the MT pack, and the LT pack of a two-pack type; none
// for the boiler) holds visible generated compressors sized at the pack's
// own design condition, the parallel compressors of a parallel-compression
// type included, and its dimensioning sums are up to date. The sizing duty
// is the cooling capacity, for heat-pump packs the heating capacity, so a
// pack's DimensioningQe (heat pumps: DimensioningQc) is the capacity asked
// for. The generated records are entered into ManList.
#pragma once

#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"

#include <memory>
#include <string>

class TvbkManufacturerList;

namespace testsupport {

struct TPackSystemRecipe {
    std::string Name = "Plant";
    // W: the cooling capacity, of a heat-pump pack the heating capacity.
    double CapacityMT = 30000.0;
    double CapacityLT = 10000.0;
    int NComp = 2;
    int NComp_it = 1;
};

inline void BuildPack(TvbkPackSystem& System, bool IsLTPack, double Capacity, const TPackSystemRecipe& Recipe,
                      TvbkManufacturerList& ManList)
{
    TvbkCompressorPackModel& pack = IsLTPack ? System.LTProperties().Pack() : System.Properties().Pack();
    pack.AutoQeDim().SetSIValue(Capacity);
    pack.AutoQcDimHP().SetSIValue(Capacity);
    System.AutoGeneratePack(IsLTPack, false, Recipe.NComp, Recipe.NComp_it, ManList);
    pack.UpdateDimensioning();
    pack.UpdateDimensioningIt();
}

inline std::unique_ptr<TvbkPackSystem> MakePackSystem(TvbkSystemType Type, TvbkManufacturerList& ManList,
                                                      const TPackSystemRecipe& Recipe = {})
{
    auto system = std::make_unique<TvbkPackSystem>();
    system->SetSystemName(Recipe.Name);
    system->SetSystemType(Type);
    if (Type == stBoiler)
        return system;
    BuildPack(*system, false, Recipe.CapacityMT, Recipe, ManList);
    if (TwoPackSystemTypes.Contains(Type))
        BuildPack(*system, true, Recipe.CapacityLT, Recipe, ManList);
    return system;
}

}  // namespace testsupport
