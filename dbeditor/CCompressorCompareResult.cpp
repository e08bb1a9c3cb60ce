/*
 * Builds and holds the results of a compressor comparison. The caller sets the public filter
 * fields, the two name lists and the test condition, then calls CreateList, which runs the cheap
 * filters, evaluates the remaining compressors with a model and stores a result for those within
 * the capacity limits. The other methods manage the list by index or by pointer, and the list
 * frees what it still holds.
 */
#include "CCompressorCompareResult.h"

#include "Zav.Base.StringUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"

#include <algorithm>
#include <exception>

namespace {

bool Listed(const TvbkStringList& List, const std::string& Text)
{
    // An empty list matches nothing, so CreateList finds no compressor until both a manufacturer
    // and a refrigerant have been set.
    return std::any_of(List.Lines().begin(), List.Lines().end(),
                       [&](const std::string& Line) { return SameTextAscii(Line, Text); });
}

}  // namespace

TCompressorCompareResultList::TCompressorCompareResultList()
    : CompTypes{ctReciprocating, ctScroll, ctScrew, ctCentrifugal, ctRollingPiston}
{
    MakeTestCondition(TestCondition, TestConditionTypeName(tcEN12900hh), tcEN12900hh, taMBP, -25, -300, 32,
                      55, 0, false);
}

void TCompressorCompareResultList::SetItem(int Index, std::unique_ptr<TCompressorCompareResult> Item)
{
    // A negative index turns into a huge unsigned one, so at() throws for it just as for an index
    // past the end.
    FItems.at(static_cast<std::size_t>(Index)) = std::move(Item);
}

int TCompressorCompareResultList::Add(std::unique_ptr<TCompressorCompareResult> Item)
{
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

void TCompressorCompareResultList::Insert(int Index, std::unique_ptr<TCompressorCompareResult> Item)
{
    // An index out of range is moved to the nearest end: in a list of 4, -3 inserts at the front
    // and 99 appends.
    const auto at = static_cast<std::size_t>(std::clamp(Index, 0, Count()));
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(Item));
}

int TCompressorCompareResultList::IndexOf(const TCompressorCompareResult* Item) const
{
    // Compares addresses, not contents, so an equal copy of a result is not found.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == Item)
            return i;
    return -1;
}

std::unique_ptr<TCompressorCompareResult> TCompressorCompareResultList::Extract(
    const TCompressorCompareResult* Item)
{
    const int i = IndexOf(Item);
    if (i < 0)
        return nullptr;
    // Ownership has to leave the slot before the erase, which would otherwise free the result.
    std::unique_ptr<TCompressorCompareResult> out = std::move(FItems[static_cast<std::size_t>(i)]);
    FItems.erase(FItems.begin() + i);
    return out;
}

int TCompressorCompareResultList::Remove(const TCompressorCompareResult* Item)
{
    const int i = IndexOf(Item);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

void TCompressorCompareResultList::CreateList(const TvbkManufacturerList& ManList)
{
    // Frees the earlier results, so pointers obtained from Items, First or Last are no longer
    // valid after this.
    FItems.clear();
    FEvaluations = 0;
    for (int m = 0; m < ManList.Count(); ++m) {
        if (!Listed(FManufacturers, ManList.Strings(m)))
            continue;
        const TvbkCompressorPolynomialList* comps = ManList.GetCompressors(m);
        if (comps == nullptr)
            continue;
        for (int i = 0; i < comps->Count(); ++i) {
            const TvbkCompressorPolynomial& comp = *comps->GetItem(i);
            if (!Listed(FRefrigerants, comp.RNumber()))
                continue;
            if (comp.Voltage() < VMin || comp.Voltage() > VMax)
                continue;
            // The envelope has to cover the whole range TeMin to TeMax, not just overlap it. For
            // -30 to 10, an envelope of -35 to 15 passes and one of -25 to 15 is dropped.
            if (comp.GetTeMin() > TeMin || comp.GetTeMax() < TeMax)
                continue;
            // Frequencies starts empty, so until it is filled only compressors that ignore the
            // frequency get past this test.
            if (!comp.IgnoreFrequency() && !Frequencies.Contains(comp.Frequency()))
                continue;
            if (!CompTypes.Contains(comp.CompressorType()))
                continue;

            // Counted before the attempt, so evaluations that throw or miss the capacity limits
            // are included.
            ++FEvaluations;
            TvbkCompressorModel model;
            double qe = -300;
            try {
                model.SetCompressorPoly(comp);
                model.CompressorPoly().SetCheckEnvelope(true);
                model.CapacityAtCondition(TestCondition);
                qe = model.Qe();
            } catch (const std::exception&) {
                // A compressor that cannot be evaluated is left out.
                continue;
            }
            // The negated comparison also rejects NaN, which the two range tests would let
            // through. The limits are in kW and qe in W: with CapMax 100, 100000 still passes.
            if (!(qe > -273) || qe < CapMin * 1000 || qe > CapMax * 1000)
                continue;

            auto result = std::make_unique<TCompressorCompareResult>();
            result->Manufacturer = comp.Manufacturer();
            result->Name = comp.Name();
            result->CompType = comp.CompressorType();
            result->Motor = comp.MotorConfiguration();
            result->Refrig = comp.RNumber();
            result->Frequency = comp.Frequency();
            result->Voltage = comp.Voltage();
            result->TeMin = comp.GetTeMin();
            result->TeMax = comp.GetTeMax();
            result->Capacity = qe;
            result->COP = model.COP();
            FItems.push_back(std::move(result));
        }
    }
}
