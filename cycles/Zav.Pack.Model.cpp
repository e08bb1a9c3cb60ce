/*
 * Keeps a pack's main and parallel compressors, the latter marked _it, together with the
 * refrigerant, the design conditions and the condenser, evaporator and ejector the pack owns.
 * Changing a list resizes its load array and sums capacity, condenser heat and power again at that
 * list's design condition. The refrigerant follows the first main compressor, then the first
 * parallel one, then the automatic selection. The first main compressor also supplies the test
 * condition and decides whether the pack counts as transcritical. Copying a pack clears the target
 * and rebuilds it through the same add methods, so the sums are formed anew and not copied.
 */
#include "Zav.Pack.Model.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <string>
#include <utility>

namespace {

// A compressor output the model could not evaluate.
constexpr double NotAvailable = -300.0;

// The value, or 0 when the evaluation marked it not available.
double Available(double x)
{
    // The limit itself counts as not available: -300 gives 0, while -299 is returned unchanged.
    return x <= NotAvailable ? 0.0 : x;
}

}  // namespace

// The starting values are in K and Pa: 280.15 is 7 °C, 313.15 is 40 °C and 9500000 is 95 bar. The
// lists start empty, so nothing has to be summed here.
TvbkCompressorPackModel::TvbkCompressorPackModel()
    : FRefrig(std::make_unique<TRefrigerantWrapper>()),
      FDesignCondition(DefaultConditionMT()),
      FAutoQeDim(std::make_unique<TvbkCoolingCapacity>(0.0)),
      FAutoQePct(std::make_unique<TvbkNoUnit>(100.0)),
      FAutoQePctAux(std::make_unique<TvbkNoUnit>(30.0)),
      FAutoTeDim(std::make_unique<TvbkTemperature>(280.15)),
      FAutoTintermDim(std::make_unique<TvbkTemperature>(277.15)),
      FAutoPcDim(std::make_unique<TvbkPressure>(9500000.0)),
      FAutoTcDim(std::make_unique<TvbkTemperature>(313.15)),
      FAutoTAmbCondDim(std::make_unique<TvbkTemperature>(301.15)),
      FAutoRefrig("R134a"),
      FAutoTeDimHP(std::make_unique<TvbkTemperature>(266.15)),
      FAutoTintermDimHP(std::make_unique<TvbkTemperature>(277.15)),
      FAutoQcPctHP(std::make_unique<TvbkNoUnit>(100.0)),
      FAutoQcPctAuxHP(std::make_unique<TvbkNoUnit>(30.0)),
      FAutoRefrigHP("R134a"),
      FAutoQcDimHP(std::make_unique<TvbkHeatingCapacity>(0.0)),
      FAutoTcDimHP(std::make_unique<TvbkTemperature>(313.15)),
      FAutoPcDimHP(std::make_unique<TvbkPressure>(9500000.0)),
      FAutoTAmbEvapDimHP(std::make_unique<TvbkTemperature>(StdValues().StdTAmbMeanAtDimQcHPSI)),
      FDesignCondition_it(DefaultConditionITTrans()),
      FMinParallelCap(StdValues().StdParallelMinRunTime),
      FLoadErrors(std::make_unique<TvbkStringList>()),
      FCondenser(std::make_unique<TvbkCondenser>()),
      FEvaporator(std::make_unique<TvbkEvaporator>()),
      FEjector(std::make_unique<TZavEjector>())
{
    FRefrig->SetRNumber(StdValues().DefaultRNumber);
}

// Defined in this file because unique_ptr needs the complete type of what it deletes, and the
// includes above supply it.
TvbkCompressorPackModel::~TvbkCompressorPackModel() = default;

// ---- compressor lists -----------------------------------------------------------------

TvbkCompressorModel& TvbkCompressorPackModel::Item(const TCompressorList& List, int Index)
{
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (Index < 0 || Index >= static_cast<int>(List.size()))
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return *List[static_cast<size_t>(Index)];
}

TvbkCompressorModel& TvbkCompressorPackModel::GetCompressor(int Index) const
{
    return Item(FCompressors, Index);
}

TvbkCompressorModel& TvbkCompressorPackModel::GetCompressor_it(int Index) const
{
    return Item(FCompressors_it, Index);
}

// Takes ownership. The new compressor starts at load 0, and FCap is kept as long as FCompressors
// because the sizing code indexes both with the same i. The refrigerant is settled before the
// capacities are summed.
void TvbkCompressorPackModel::AddCompressor(std::unique_ptr<TvbkCompressorModel> AComp)
{
    FCompressors.push_back(std::move(AComp));
    FCap.resize(FCompressors.size(), 0.0);
    UpdateRefrigerant();
    UpdateDimensioning();
}

// Takes ownership. The sums are formed at FDesignCondition_it, separately from those of the main
// compressors.
void TvbkCompressorPackModel::AddParallelCompressor(std::unique_ptr<TvbkCompressorModel> AComp)
{
    FCompressors_it.push_back(std::move(AComp));
    FCap_it.resize(FCompressors_it.size(), 0.0);
    UpdateDimensioningIt();
}

void TvbkCompressorPackModel::DeleteCompressor(int Index)
{
    // Called just for its range check: it throws before erase could be given an iterator outside
    // the list.
    Item(FCompressors, Index);
    FCompressors.erase(FCompressors.begin() + Index);
    FCap.resize(FCompressors.size(), 0.0);
    UpdateRefrigerant();
    UpdateDimensioning();
}

void TvbkCompressorPackModel::DeleteParallelCompressor(int Index)
{
    // Range check before the erase, as in DeleteCompressor.
    Item(FCompressors_it, Index);
    FCompressors_it.erase(FCompressors_it.begin() + Index);
    FCap_it.resize(FCompressors_it.size(), 0.0);
    UpdateDimensioningIt();
}

void TvbkCompressorPackModel::ClearMain()
{
    // Summing the empty list sets the dimensioning values to 0. The refrigerant stays as it was
    // until UpdateRefrigerant runs next.
    FCompressors.clear();
    FCap.clear();
    UpdateDimensioning();
}

void TvbkCompressorPackModel::ClearParallel()
{
    FCompressors_it.clear();
    FCap_it.clear();
    UpdateDimensioningIt();
}

void TvbkCompressorPackModel::Clear()
{
    // Empties both lists, the load errors and the results. The design conditions, the automatic
    // settings and the refrigerant are kept.
    ClearMain();
    ClearParallel();
    FLoadErrors->Clear();
    ClearResults();
}

void TvbkCompressorPackModel::ClearLoadErrors()
{
    FLoadErrors->Clear();
}

void TvbkCompressorPackModel::ClearResults()
{
    // Results go to 0 and not to NotDefValue, so a cleared pack reads as zero capacity and power.
    // The list holds pointers to double; a result of another type needs its own line, as
    // FCascadePackType has. The evaporator's results are cleared too, but the condenser and the
    // ejector are not touched.
    for (double* v : {&FEtaIs,    &FEtaVol,   &FVDisp,    &FVSuc,   &Ff_Q,        &FmDotComp,      &FmDotEvap,
                      &FmDotBP,   &FmDotCond, &FPSuc,     &FPDisc,  &FPLiq,       &FWComp,         &FQe,
                      &FQc,       &FQcCheck,  &FQeStar,   &FQComp,  &FQeSupRatio, &FQHeatRecovery, &FTDisc,
                      &FCOP,      &FCOSP,     &FCOPStar,  &FTcCalc, &FTAmbCalc,   &FTdSatCalc,     &FTeCalc,
                      &FTsucCalc, &FDTsh,     &FEtaTCalc, &FICur,   &FDpLiqMax,   &FPackCompCap,   &Fx_10})
        *v = 0.0;
    FEvaporator->ClearResults();
    FCascadePackType = TCascadePackType::None;
}

void TvbkCompressorPackModel::UpdateRefrigerant()
{
    // The main list takes precedence over the parallel one. With both empty, FAutoHP chooses
    // between the heat pump refrigerant and the ordinary one.
    if (!FCompressors.empty())
        SetRNumber(FCompressors.front()->CompressorPoly().RNumber());
    else if (!FCompressors_it.empty())
        SetRNumber(FCompressors_it.front()->CompressorPoly().RNumber());
    else
        SetRNumber(FAutoHP ? FAutoRefrigHP : FAutoRefrig);
}

void TvbkCompressorPackModel::Sum(TCompressorList& List, const TTestCondition& Condition, double& Qe,
                                  double& Qc, double& W)
{
    // Adds up the full-load values at Condition. Qc() and W() take no condition themselves, so
    // they are read right after CapacityAtCondition. A value that is not available counts as 0:
    // 10, -300 and 20 add up to 30. An empty list gives three zeros.
    Qe = 0.0;
    Qc = 0.0;
    W = 0.0;
    for (auto& comp : List) {
        TvbkCompressorPolynomial& poly = comp->CompressorPoly();
        // The check is switched off for the evaluation and then put back, so summing leaves each
        // compressor's own setting as it was.
        const bool check = poly.CheckEnvelope();
        poly.SetCheckEnvelope(false);
        Qe += Available(comp->CapacityAtCondition(100.0, Condition));
        Qc += Available(comp->Qc());
        W += Available(comp->W());
        poly.SetCheckEnvelope(check);
    }
}

void TvbkCompressorPackModel::UpdateDimensioning()
{
    // Has to run after a change to the main list or to FDesignCondition, because the three sums
    // are stored and not worked out on reading.
    Sum(FCompressors, FDesignCondition, FDimensioningQe, FDimensioningQc, FDimensioningW);
}

void TvbkCompressorPackModel::UpdateDimensioningIt()
{
    Sum(FCompressors_it, FDesignCondition_it, FDimensioningQe_it, FDimensioningQc_it, FDimensioningW_it);
}

// True does not mean that a compressor was found: hot gas bypass alone makes it true, with
// ContComp null and Idx -1. Callers must test one of them before use. Otherwise the first matching
// compressor in list order is returned.
bool TvbkCompressorPackModel::HasContinuous(TvbkCompressorModel*& ContComp, int& Idx, bool IT) const
{
    ContComp = nullptr;
    Idx = -1;
    if (FHotgasByPass)
        return true;
    const TCompressorList& list = IT ? FCompressors_it : FCompressors;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->ContinuousOrSpeed()) {
            ContComp = list[i].get();
            Idx = static_cast<int>(i);
            return true;
        }
    return false;
}

void TvbkCompressorPackModel::MoveDriveToFront(TCompressorList& List, bool IT)
{
    TvbkCompressorModel* cont = nullptr;
    int idx = -1;
    // An index of -1 means hot gas bypass without a compressor, and 0 means the drive is already
    // in front; neither needs a move.
    if (!HasContinuous(cont, idx, IT) || idx <= 0)
        return;
    // The copy is made before the erase because cont points into the list and dangles afterwards.
    // A, B, C with the drive at C becomes C, A, B. The moved compressor is a new object, so a
    // reference taken to the old one is no longer valid.
    auto copy = std::make_unique<TvbkCompressorModel>();
    copy->Assign(*cont);
    List.erase(List.begin() + idx);
    List.insert(List.begin(), std::move(copy));
}

void TvbkCompressorPackModel::PutDriveInFront()
{
    // With hot gas bypass on, both lists keep their order.
    MoveDriveToFront(FCompressors, false);
    MoveDriveToFront(FCompressors_it, true);
}

bool TvbkCompressorPackModel::SameCompressors() const
{
    // Each compressor is compared with the first one, so a pack with one or none counts as the
    // same.
    for (size_t i = 1; i < FCompressors.size(); ++i)
        if (!FCompressors[i]->SameCompressor(*FCompressors[0]))
            return false;
    return true;
}

void TvbkCompressorPackModel::Assign(const TvbkCompressorPackModel& APackModel)
{
    // Without this test, assigning a pack to itself would let Clear empty the source before it is
    // copied.
    if (&APackModel == this)
        return;
    Clear();
    // The conditions go in before the compressors because each add sums the capacities at them.
    // They are written to the fields directly, as the setters would sum the still empty lists.
    FDesignCondition = APackModel.FDesignCondition;
    FDesignCondition_it = APackModel.FDesignCondition_it;
    SetRNumber(APackModel.GetRNumber());
    for (const auto& source : APackModel.FCompressors) {
        // Each compressor is copied into a new object, so the two packs share none and can be
        // changed independently.
        auto comp = std::make_unique<TvbkCompressorModel>();
        comp->Assign(*source);
        AddCompressor(std::move(comp));
    }
    for (const auto& source : APackModel.FCompressors_it) {
        auto comp = std::make_unique<TvbkCompressorModel>();
        comp->Assign(*source);
        AddParallelCompressor(std::move(comp));
    }
    FPackName = APackModel.FPackName;
    FPackID = APackModel.FPackID;
    FModified = APackModel.FModified;
    FHotgasByPass = APackModel.FHotgasByPass;
    FHotgasByPassMinCap = APackModel.FHotgasByPassMinCap;
    // The components and dimension values are copied by content; the pack keeps its own objects,
    // and pointers to them stay valid.
    FCondenser->Assign(*APackModel.FCondenser);
    FEvaporator->Assign(*APackModel.FEvaporator);
    FEjector->Assign(*APackModel.FEjector);
    FAutoQeDim->Assign(*APackModel.FAutoQeDim);
    FAutoQePct->Assign(*APackModel.FAutoQePct);
    FAutoQePctAux->Assign(*APackModel.FAutoQePctAux);
    FAutoTeDim->Assign(*APackModel.FAutoTeDim);
    FAutoTintermDim->Assign(*APackModel.FAutoTintermDim);
    FAutoPcDim->Assign(*APackModel.FAutoPcDim);
    FAutoTcDim->Assign(*APackModel.FAutoTcDim);
    FAutoTAmbCondDim->Assign(*APackModel.FAutoTAmbCondDim);
    FAutoTeDimHP->Assign(*APackModel.FAutoTeDimHP);
    FAutoTintermDimHP->Assign(*APackModel.FAutoTintermDimHP);
    FAutoQcPctHP->Assign(*APackModel.FAutoQcPctHP);
    FAutoQcPctAuxHP->Assign(*APackModel.FAutoQcPctAuxHP);
    FAutoQcDimHP->Assign(*APackModel.FAutoQcDimHP);
    FAutoTcDimHP->Assign(*APackModel.FAutoTcDimHP);
    FAutoPcDimHP->Assign(*APackModel.FAutoPcDimHP);
    FAutoTAmbEvapDimHP->Assign(*APackModel.FAutoTAmbEvapDimHP);
    FAutoCompType = APackModel.FAutoCompType;
    FAutoSpeedComp = APackModel.FAutoSpeedComp;
    FAutoSpeedComp_it = APackModel.FAutoSpeedComp_it;
    FAutoRefrig = APackModel.FAutoRefrig;
    FAutoTransCritical = APackModel.FAutoTransCritical;
    FAutoCompTypeHP = APackModel.FAutoCompTypeHP;
    FAutoSpeedCompHP = APackModel.FAutoSpeedCompHP;
    FAutoSpeedCompHP_it = APackModel.FAutoSpeedCompHP_it;
    FAutoRefrigHP = APackModel.FAutoRefrigHP;
    FAutoHP = APackModel.FAutoHP;
    // Taken from the source's main compressors through the getter and not from its stored field,
    // so it is false for a source without main compressors.
    FAutoHidden = APackModel.GetAutoHidden();
    FMinParallelCap = APackModel.FMinParallelCap;
    FMinFlashBypassCap = APackModel.FMinFlashBypassCap;
    // Repeated at the end because a pack without compressors takes its refrigerant from FAutoHP,
    // FAutoRefrig and FAutoRefrigHP, which were not yet copied when the refrigerant was set above.
    UpdateRefrigerant();
}

// ---- properties ----------------------------------------------------------------------

std::string TvbkCompressorPackModel::GetRNumber() const
{
    return FRefrig->RNumber();
}

void TvbkCompressorPackModel::SetRNumber(const std::string& Value)
{
    FRefrig->SetRNumber(Value);
}

void TvbkCompressorPackModel::SetDesignCondition(const TTestCondition& Value)
{
    // The new value must be stored before the sums are formed, as they read the field.
    FDesignCondition = Value;
    UpdateDimensioning();
}

void TvbkCompressorPackModel::SetDesignCondition_it(const TTestCondition& Value)
{
    FDesignCondition_it = Value;
    UpdateDimensioningIt();
}

void TvbkCompressorPackModel::SetCheckEnvelope(bool Value)
{
    // Reaches the compressors that are in the two lists at the time of the call.
    FCheckEnvelope = Value;
    for (auto& comp : FCompressors)
        comp->CompressorPoly().SetCheckEnvelope(Value);
    for (auto& comp : FCompressors_it)
        comp->CompressorPoly().SetCheckEnvelope(Value);
}

void TvbkCompressorPackModel::ClearOutsideEnvelope()
{
    for (auto& comp : FCompressors)
        comp->CompressorPoly().ClearOutsideEnvelope();
    for (auto& comp : FCompressors_it)
        comp->CompressorPoly().ClearOutsideEnvelope();
}

bool TvbkCompressorPackModel::GetOutsideEnvelope(int Index) const
{
    // Index counts in the main list; one outside it throws EListError.
    return Item(FCompressors, Index).CompressorPoly().OutsideEnvelope();
}

TOutsideEnvelopeTeTc TvbkCompressorPackModel::GetOutsideEnvelopeTeTc(int Index) const
{
    return Item(FCompressors, Index).CompressorPoly().OutsideEnvelopeTeTc();
}

// The first main compressor speaks for the whole pack, and both its polynomial and its test
// condition must be transcritical. The sizing code uses this to choose its path and to decide
// whether the value it is given is a temperature or a pressure.
bool TvbkCompressorPackModel::GetTranscritical() const
{
    if (FCompressors.empty())
        return false;
    const TvbkCompressorPolynomial& poly = FCompressors.front()->CompressorPoly();
    return poly.Transcritical() && poly.TestCondition().Transcritical;
}

bool TvbkCompressorPackModel::GetVapourInjection() const
{
    // One main compressor with vapour injection is enough; the parallel list is not looked at.
    for (const auto& comp : FCompressors)
        if (comp->VapourInjection())
            return true;
    return false;
}

TTestCondition TvbkCompressorPackModel::GetTestCondition() const
{
    // An empty pack answers with the default condition, so callers need no check of their own.
    if (FCompressors.empty())
        return DefaultConditionMT();
    return FCompressors.front()->CompressorPoly().TestCondition();
}

bool TvbkCompressorPackModel::AllAutoHidden(const TCompressorList& List)
{
    // An empty list is not hidden; without this test the loop would find no exception and return
    // true.
    if (List.empty())
        return false;
    for (const auto& comp : List)
        if (!comp->CompressorPoly().AutoHidden())
            return false;
    return true;
}

bool TvbkCompressorPackModel::GetAutoHidden() const
{
    return AllAutoHidden(FCompressors);
}

bool TvbkCompressorPackModel::GetAutoHidden_it() const
{
    return AllAutoHidden(FCompressors_it);
}
