// What a system's year keeps of every hour for the views after the run: the
// values the hourly curves and the rain-water pass read, as numbers, not as
// the operating-point solvers' records. Per hour its date and state and,
// per stage, the loads, weights and extra powers of that hour and three
// operating points (the hour's weighted one and the lower and upper
// capacity states); each distinct point is held once (the hours of a year
// repeat their points many times over) together with the capacities of its
// compressors.
//
// SI units as in the records. Filled by the results list as it adds a
// step; one thread at a time.
#pragma once

#include "Zav.Pack.Types.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TvbkPackResults;
class TvbkSystemResultsStore;

// The fields of an operating-point record (TvbkPackResults, the same names)
// that an hour's curves show. CompSpeed1 is the speed of the first
// compressor, NaN when the record has no speeds.
struct TvbkHourPoint {
    double mDotComp = 0.0, pSuc = 0.0, pDisc = 0.0, pRatio = 0.0, PEvap = 0.0;
    double WComp = 0.0, QComp = 0.0, WCondTot = 0.0, WEvapTot = 0.0;
    double Qe = 0.0, Qc = 0.0, QHeatRecovery = 0.0;
    double TDisc = 0.0, TeCalc = 0.0, TsucCalc = 0.0, PgcCalc = 0.0, TgoCalc = 0.0, TcCalc = 0.0, TdSatCalc = 0.0;
    double dTinnerPP = 0.0, TLiquid = 0.0, pLiq = 0.0, TEndHrK = 0.0, TAmbCalc = 0.0;
    double TCondSupply = 0.0, TCondReturn = 0.0, TEvapSupply = 0.0, TEvapReturn = 0.0;
    double mWater = 0.0, mwDesign = 0.0, VAir = 0.0, EtaSat = 0.0, EtaIs = 0.0, EtaVol = 0.0;
    double EtaE = 0.0, EtaE2021 = 0.0, r = 0.0, PLift = 0.0;
    double COP = 0.0, COSP = 0.0, COPCarnot = 0.0, EtaHP = 0.0, EER = 0.0, EERS = 0.0;
    double PackCompCap = 0.0, CondCap = 0.0, EvapCap = 0.0, x_int = 0.0;
    double mDotComp_it = 0.0, WComp_it = 0.0, QComp_it = 0.0, EtaIs_it = 0.0, EtaVol_it = 0.0, COP_it = 0.0,
           PackCompCap_it = 0.0;
    double CompSpeed1 = 0.0;
    // The point's compressor capacities (%): CompCapN main ones, then
    // CompCapItN parallel ones, from CompCapAt in the list's values.
    std::uint32_t CompCapAt = 0;
    std::uint16_t CompCapN = 0;
    std::uint16_t CompCapItN = 0;
};

// One stage of one hour: its points (indices into the list's points), the
// solver's weights, the loads (W) and the extra powers.
struct TvbkStageHour {
    std::uint32_t W = 0;   // the hour's weighted point
    std::uint32_t Mn = 0;  // the lower capacity state
    std::uint32_t Mx = 0;  // the upper capacity state
    double Weight = 0.0, PropWeight = 0.0;
    double WAdditional = 0.0;  // refrigerant and secondary pumps, free cooling, ground water
    double WBackup = 0.0;      // backup heater
    double QeReqTot = 0.0, QeReqMech = 0.0, QcReqTot = 0.0, QcReqBackup = 0.0, QcDelBackup = 0.0;
    double BackupCap = 0.0;
    double QeDelMTOnly = 0.0;  // MT stage only
    TvbkPackState State = psOn;
    bool Continuous = false;
};

class TvbkHourlyResults {
public:
    TvbkHourlyResults();
    ~TvbkHourlyResults();
    TvbkHourlyResults(const TvbkHourlyResults&) = delete;
    TvbkHourlyResults& operator=(const TvbkHourlyResults&) = delete;

    // Appends the hour of step S: its MT stage, and its LT stage when S has
    // one.
    void Add(const TvbkSystemResultsStore& S);
    // Room for Hours more hours, so that a year's arrays are made once.
    void Reserve(int Hours);
    // Gives back what only adding needs (the lookup of the points) and what
    // the arrays hold beyond their hours; adding later still works.
    void Compact();

    int Count() const { return static_cast<int>(FHours.size()); }
    // Of hour Hour (0-based; another index raises EListError).
    TDateTime DateTime(int Hour) const { return At(Hour).DateTime; }
    TvbkSystemState SystemState(int Hour) const { return At(Hour).SystemState; }
    bool HasLT(int Hour) const { return At(Hour).LT >= 0; }
    const TvbkStageHour& MT(int Hour) const { return FMT[Slot(Hour)]; }
    // nullptr when the hour has no LT stage.
    const TvbkStageHour* LT(int Hour) const;
    // Of the first hour; false while there is none.
    bool IsAdvancedCondenser() const { return FIsAdvancedCondenser; }
    bool IsAdvancedEvaporator() const { return FIsAdvancedEvaporator; }

    // The distinct points.
    std::size_t PointCount() const { return FPointCount; }
    const TvbkHourPoint& Point(std::uint32_t Index) const;
    // Capacity K (0-based) of a point's main (parallel) compressors; NaN
    // past the point's compressors.
    double CompCap(const TvbkHourPoint& P, std::size_t K) const;
    double CompCap_it(const TvbkHourPoint& P, std::size_t K) const;

    // The bytes the arrays hold (their capacity), for measuring.
    std::size_t MemoryBytes() const;

private:
    struct THourEntry {
        TDateTime DateTime = 0.0;
        std::int32_t LT = -1;  // index into FLT
        TvbkSystemState SystemState = ssOn;
    };
    static constexpr std::size_t BlockShift = 8;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockShift;

    const THourEntry& At(int Hour) const { return FHours[Slot(Hour)]; }
    std::size_t Slot(int Hour) const;
    // The index of the point of R's values, added when none is held.
    std::uint32_t PointOf(const TvbkPackResults& R);
    bool SamePoint(const TvbkHourPoint& Held, const TvbkHourPoint& P, const double* Caps) const;
    void GrowLookup();

    std::vector<THourEntry> FHours;
    std::vector<TvbkStageHour> FMT;
    std::vector<TvbkStageHour> FLT;
    // The points in blocks of BlockSize, never moved once made.
    std::vector<std::unique_ptr<TvbkHourPoint[]>> FBlocks;
    std::size_t FPointCount = 0;
    std::vector<double> FCompValues;
    // Open lookup of the points by their bits, at most half full; an entry
    // is a point's index + 1 (0 free). Empty after Compact until the next
    // point is added.
    std::vector<std::uint32_t> FLookup;
    std::vector<std::uint64_t> FLookupHash;
    bool FIsAdvancedCondenser = false;
    bool FIsAdvancedEvaporator = false;
};
