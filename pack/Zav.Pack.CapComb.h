// The ladder of a pack's capacity states: from every compressor off, one
// capacity step at a time, the lead compressor first, then the next, until
// every compressor stands at its top capacity. A compressor with a speed
// drive, a hot-gas bypass or a continuous step offers its minimum, middle
// and maximum capacity, a stepped one its built-in steps, any other one off
// and 100 %. Every state but the first (all off) is evaluated once at the
// pack's design condition. The operating-point solver walks the ladder to
// find the two states that bracket a load.
//
// Capacities in % per compressor in pack order (index 0 is the lead), Qe
// and Qc in W, mass flows in kg/s.
#pragma once

#include "Zav.Compressor.Types.h"

#include <memory>
#include <vector>

class TvbkCompressorPackModel;
class ZavCycleCalcDelegate;

class TvbkPackCapCombination {
public:
    // Both arrays of NCompressor zeros; the design values 0.
    explicit TvbkPackCapCombination(int NCompressor);

    TvbkCapCombination CapComb;        // capacity of each compressor, %
    TvbkCapCombinationIdx CapCombIdx;  // the step index behind it (0 = off)
    double Qe = 0.0;                   // cooling capacity at the design condition
    double Qc = 0.0;                   // heat rejected at the design condition
    double mDotSuc = 0.0;              // discharge minus injection mass flow
    double mDotInj = 0.0;              // injection mass flow
};

// An owning list of capacity states.
class TvbkPackCapCombinationList {
public:
    TvbkPackCapCombinationList();
    ~TvbkPackCapCombinationList();
    TvbkPackCapCombinationList(const TvbkPackCapCombinationList&) = delete;
    TvbkPackCapCombinationList& operator=(const TvbkPackCapCombinationList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Takes ownership; returns the new index.
    int Add(std::unique_ptr<TvbkPackCapCombination> APackCapComb);
    // Removes the item without freeing it; nullptr when it is not listed.
    std::unique_ptr<TvbkPackCapCombination> Extract(const TvbkPackCapCombination* APackCapComb);
    // Removes and frees the item; the index it had, -1 when not listed.
    int Remove(const TvbkPackCapCombination* APackCapComb);
    int IndexOf(const TvbkPackCapCombination* APackCapComb) const;
    // Index 0..Count.
    void Insert(int Index, std::unique_ptr<TvbkPackCapCombination> APackCapComb);
    // Index errors raise EListError.
    TvbkPackCapCombination* First() const;
    TvbkPackCapCombination* Last() const;
    TvbkPackCapCombination* GetItem(int Index) const;
    TvbkPackCapCombination* Items(int Index) const { return GetItem(Index); }
    TvbkPackCapCombination* operator[](int Index) const { return GetItem(Index); }
    // Replaces (and frees) the item at Index.
    void SetItem(int Index, std::unique_ptr<TvbkPackCapCombination> APackCapComb);
    void Clear() { FItems.clear(); }

    // Appends the ladder of Pack, whose continuous compressor the caller
    // has put in front, each state evaluated with ACycleCalc, the delegate
    // of the same pack. Both combination types build the sequential ladder.
    void CreateCombination(TvbkCompressorPackModel& Pack, ZavCycleCalcDelegate& ACycleCalc,
                           TvbkCombinationType CombinationType);

    int MaxCaps() const { return FMaxCaps; }
    int NComps() const { return FNComps; }
    int NSeq() const { return FNSeq; }
    double EqualPct() const { return FEqualPct; }

private:
    void CheckIndex(int Index, int Limit) const;
    void Enumerate();

    std::vector<std::unique_ptr<TvbkPackCapCombination>> FItems;
    // Working values of CreateCombination; the arrays are emptied afterwards.
    TvbkPossibleCaps FCaps;  // possible capacities per compressor, in reverse pack order
    int FMaxCaps = 0;
    int FNComps = 0;
    int FNSeq = 0;
    TvbkCapCombinationIdx FAllCaps;
    TvbkCapCombinationIdx FAComb;
    double FEqualPct = 1.0;
};
