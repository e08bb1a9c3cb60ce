/*
 * Builds and holds the ordered list of capacity states a pack can run at. CreateCombination first
 * collects the possible capacities of each compressor, then has Enumerate append the states in
 * sequence, and finally fills in the heat and mass flows of the new states through the cycle
 * delegate. The collected arrays serve only to pass data between these steps and are emptied
 * before the evaluation, while the counts stay readable. The other methods manage ownership: items
 * are found by pointer identity, and a bad index given to an access or insertion raises
 * EListError.
 */
#include "Zav.Pack.CapComb.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Model.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.Pack.Model.h"

#include <algorithm>
#include <string>

// A negative count is clamped to 0 before the cast, which would otherwise turn it into a huge
// array size.
TvbkPackCapCombination::TvbkPackCapCombination(int NCompressor)
    : CapComb(static_cast<std::size_t>(std::max(NCompressor, 0)), 0.0),
      CapCombIdx(static_cast<std::size_t>(std::max(NCompressor, 0)), 0)
{
}

TvbkPackCapCombinationList::TvbkPackCapCombinationList() = default;
TvbkPackCapCombinationList::~TvbkPackCapCombinationList() = default;

// Limit is exclusive, so callers choose whether the position just past the end is allowed.
void TvbkPackCapCombinationList::CheckIndex(int Index, int Limit) const
{
    if (Index < 0 || Index >= Limit)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TvbkPackCapCombinationList::Add(std::unique_ptr<TvbkPackCapCombination> APackCapComb)
{
    FItems.push_back(std::move(APackCapComb));
    return Count() - 1;
}

std::unique_ptr<TvbkPackCapCombination> TvbkPackCapCombinationList::Extract(
    const TvbkPackCapCombination* APackCapComb)
{
    const int i = IndexOf(APackCapComb);
    if (i < 0)
        return nullptr;
    // The pointer is moved out before the erase; erasing first would destroy the object that is to
    // be handed back.
    std::unique_ptr<TvbkPackCapCombination> item = std::move(FItems[static_cast<std::size_t>(i)]);
    FItems.erase(FItems.begin() + i);
    return item;
}

int TvbkPackCapCombinationList::Remove(const TvbkPackCapCombination* APackCapComb)
{
    const int i = IndexOf(APackCapComb);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

int TvbkPackCapCombinationList::IndexOf(const TvbkPackCapCombination* APackCapComb) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == APackCapComb)
            return static_cast<int>(i);
    return -1;
}

void TvbkPackCapCombinationList::Insert(int Index, std::unique_ptr<TvbkPackCapCombination> APackCapComb)
{
    // The limit is one above the count so that Index equal to Count appends.
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, std::move(APackCapComb));
}

TvbkPackCapCombination* TvbkPackCapCombinationList::First() const
{
    return GetItem(0);
}

TvbkPackCapCombination* TvbkPackCapCombinationList::Last() const
{
    // On an empty list the index becomes -1, so the check raises instead of returning nullptr.
    return GetItem(Count() - 1);
}

TvbkPackCapCombination* TvbkPackCapCombinationList::GetItem(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TvbkPackCapCombinationList::SetItem(int Index, std::unique_ptr<TvbkPackCapCombination> APackCapComb)
{
    CheckIndex(Index, Count());
    FItems[static_cast<std::size_t>(Index)] = std::move(APackCapComb);
}

void TvbkPackCapCombinationList::Enumerate()
{
    // FCaps and FAComb hold the compressors in reverse pack order: the
    // lead is the last entry.
    const auto compressorOf = [this](int Slot) { return FNComps - 1 - Slot; };
    const auto add = [this, &compressorOf]() {
        auto item = std::make_unique<TvbkPackCapCombination>(FNComps);
        for (int slot = 0; slot < FNComps; ++slot) {
            // With three compressors, slot 2 maps to pack index 0, the lead, so the stored state
            // is in pack order again.
            const int i = compressorOf(slot);
            const int idx = FAComb[static_cast<std::size_t>(slot)];
            item->CapCombIdx[static_cast<std::size_t>(i)] = idx;
            item->CapComb[static_cast<std::size_t>(i)] =
                FCaps[static_cast<std::size_t>(slot)][static_cast<std::size_t>(idx)];
        }
        Add(std::move(item));
    };
    // The all-off state is added before any step, so a ladder has FNSeq + 1 states; a pack without
    // compressors gets one empty state.
    std::fill(FAComb.begin(), FAComb.end(), 0);
    add();
    // One step at a time: the first compressor in pack order that is not
    // yet at its top moves up.
    for (int step = 0; step < FNSeq; ++step) {
        // With a lead offering 0, 30, 65 and 100 and a second compressor offering 0 and 100, FNSeq
        // is 4 and the states are 0/0, 30/0, 65/0, 100/0 and 100/100.
        for (int i = 0; i < FNComps; ++i) {
            const int slot = FNComps - 1 - i;
            int& idx = FAComb[static_cast<std::size_t>(slot)];
            if (idx + 1 < static_cast<int>(FCaps[static_cast<std::size_t>(slot)].size())) {
                ++idx;
                // Leaving the loop here keeps each step to a single compressor; without it every
                // compressor below its top would move at once.
                break;
            }
        }
        add();
    }
}

void TvbkPackCapCombinationList::CreateCombination(TvbkCompressorPackModel& Pack, ZavCycleCalcDelegate& ACycleCalc,
                                                   TvbkCombinationType /*CombinationType*/)
{
    // 1. The possible capacities of every compressor.
    FNComps = Pack.NComp();
    FMaxCaps = 0;
    FNSeq = 0;
    FCaps.assign(static_cast<std::size_t>(FNComps), {});
    for (int i = 0; i < FNComps; ++i) {
        TvbkCompressorModel& comp = Pack.Compressor(i);
        TvbkCompressorCaps caps;
        if (comp.ContinuousOrSpeed()) {
            const double lo = comp.MinCapacity();
            const double hi = comp.MaxCapacity();
            // The leading 0 is the off state, as the minimum capacity is the lowest running point.
            caps = {0.0, lo, (lo + hi) / 2.0, hi};
        } else if (comp.BuildInCapacityControlled()) {
            const TvbkCompressorPolynomial& poly = comp.CompressorPoly();
            // The bound is inclusive, so a compressor with n built-in steps contributes n + 1
            // entries.
            for (int k = 0; k <= poly.CapacitySteps(); ++k)
                caps.push_back(poly.Capacity(k));
        } else {
            caps = {0.0, 100.0};
        }
        // Index 0 is the starting state and not a step, hence the minus one; the sum is exactly
        // the number of moves that brings every compressor to its top.
        FNSeq += static_cast<int>(caps.size()) - 1;
        FMaxCaps = std::max(FMaxCaps, static_cast<int>(caps.size()));
        // The move comes last because it empties caps, whose size is read just above.
        FCaps[static_cast<std::size_t>(FNComps - 1 - i)] = std::move(caps);
    }
    FAComb.assign(static_cast<std::size_t>(FNComps), 0);
    FAllCaps.resize(static_cast<std::size_t>(FMaxCaps));
    for (int k = 0; k < FMaxCaps; ++k)
        FAllCaps[static_cast<std::size_t>(k)] = k;

    // 2. The sequential ladder.
    const int first = Count();
    // The states are appended behind those already listed; the count taken before marks where the
    // new ladder starts, so earlier items are not evaluated again.
    Enumerate();

    // 3. The working arrays are no longer needed.
    FCaps.clear();
    FAllCaps.clear();
    FAComb.clear();

    // 4. Every state but all off at the design condition.
    for (int k = first + 1; k < Count(); ++k) {
        TvbkPackCapCombination& item = *GetItem(k);
        double qe = 0.0;
        // The heat and mass flows below are read back from the delegate, so they must be copied
        // before the next state is evaluated.
        ACycleCalc.CapacityAtDesign(item.CapComb, qe);
        item.Qe = qe;
        item.Qc = ACycleCalc.Qc();
        item.mDotSuc = ACycleCalc.mDotDisc() - ACycleCalc.mDotInj();
        item.mDotInj = ACycleCalc.mDotInj();
    }
}
