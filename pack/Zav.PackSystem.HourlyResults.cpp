/*
 * Condenses each simulated hour into plain numbers and stores equal operating points only once.
 * Add is the way in: it passes the three records of each stage through PointOf, which returns the
 * index of a matching held point or appends a new one, and then stores the loads beside those
 * indices. Points are found by a hash over their bits and confirmed by a full comparison. Point
 * values sit in fixed blocks, while their compressor capacities share one long array that each
 * point refers to by offset. FHours and FMT run in step, one entry per hour; FLT has entries only
 * for hours with an LT stage.
 */
#include "Zav.PackSystem.HourlyResults.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace {

// Hashing and comparing read a point as raw bytes, which is only valid for a trivially copyable
// type.
static_assert(std::is_trivially_copyable_v<TvbkHourPoint>);
// The values of a point, compared and hashed as one run of doubles.
constexpr std::size_t PointDoubles = offsetof(TvbkHourPoint, CompCapAt) / sizeof(double);
// Everything before CompCapAt must be doubles without a gap. A new value has to be placed before
// CompCapAt, or it would not count when points are compared. CompCapAt itself stays out, since it
// tells where a point is stored and not what it is.
static_assert(PointDoubles * sizeof(double) == offsetof(TvbkHourPoint, CompCapAt));

// A field added to TvbkHourPoint must be copied here as well, or it stays 0 in every point.
// CompCapAt is left at 0; PointOf sets it once the point proves new.
TvbkHourPoint PointValues(const TvbkPackResults& R)
{
    TvbkHourPoint p;
    p.mDotComp = R.mDotComp;
    p.pSuc = R.pSuc;
    p.pDisc = R.pDisc;
    p.pRatio = R.pRatio;
    p.PEvap = R.PEvap;
    p.WComp = R.WComp;
    p.QComp = R.QComp;
    p.WCondTot = R.WCondTot;
    p.WEvapTot = R.WEvapTot;
    p.Qe = R.Qe;
    p.Qc = R.Qc;
    p.QHeatRecovery = R.QHeatRecovery;
    p.TDisc = R.TDisc;
    p.TeCalc = R.TeCalc;
    p.TsucCalc = R.TsucCalc;
    p.PgcCalc = R.PgcCalc;
    p.TgoCalc = R.TgoCalc;
    p.TcCalc = R.TcCalc;
    p.TdSatCalc = R.TdSatCalc;
    p.dTinnerPP = R.dTinnerPP;
    p.TLiquid = R.TLiquid;
    p.pLiq = R.pLiq;
    p.TEndHrK = R.TEndHrK;
    p.TAmbCalc = R.TAmbCalc;
    p.TCondSupply = R.TCondSupply;
    p.TCondReturn = R.TCondReturn;
    p.TEvapSupply = R.TEvapSupply;
    p.TEvapReturn = R.TEvapReturn;
    p.mWater = R.mWater;
    p.mwDesign = R.mwDesign;
    p.VAir = R.VAir;
    p.EtaSat = R.EtaSat;
    p.EtaIs = R.EtaIs;
    p.EtaVol = R.EtaVol;
    p.EtaE = R.EtaE;
    p.EtaE2021 = R.EtaE2021;
    p.r = R.r;
    p.PLift = R.PLift;
    p.COP = R.COP;
    p.COSP = R.COSP;
    p.COPCarnot = R.COPCarnot;
    p.EtaHP = R.EtaHP;
    p.EER = R.EER;
    p.EERS = R.EERS;
    p.PackCompCap = R.PackCompCap;
    p.CondCap = R.CondCap;
    p.EvapCap = R.EvapCap;
    p.x_int = R.x_int;
    p.mDotComp_it = R.mDotComp_it;
    p.WComp_it = R.WComp_it;
    p.QComp_it = R.QComp_it;
    p.EtaIs_it = R.EtaIs_it;
    p.EtaVol_it = R.EtaVol_it;
    p.COP_it = R.COP_it;
    p.PackCompCap_it = R.PackCompCap_it;
    // The same NaN bit pattern is used each time, so two points without speeds still compare equal
    // by their bits.
    p.CompSpeed1 = R.CompSpeed.empty() ? std::numeric_limits<double>::quiet_NaN() : R.CompSpeed.front();
    p.CompCapN = static_cast<std::uint16_t>(R.CompCap.size());
    p.CompCapItN = static_cast<std::uint16_t>(R.CompCap_it.size());
    return p;
}

// Folds V into the running hash. The result depends on the order of the values, so swapping two
// fields normally gives another hash.
std::uint64_t Mix(std::uint64_t H, std::uint64_t V)
{
    H ^= V + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
    return H * 0xff51afd7ed558ccdull;
}

// The hash of the bits of a point's values and capacities.
std::uint64_t HashOf(const TvbkHourPoint& P, const double* Caps)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* v = reinterpret_cast<const unsigned char*>(&P);
    for (std::size_t i = 0; i < PointDoubles; ++i) {
        std::uint64_t bits;
        // Works on bits, as the memcmp in SamePoint does: identical NaNs match, while 0.0 and -0.0
        // count as different.
        std::memcpy(&bits, v + i * sizeof(double), sizeof bits);
        h = Mix(h, bits);
    }
    // Keeps the split between main and parallel compressors in the hash: 3 + 2 gives 196610 and 2
    // + 3 gives 131075, even when the five capacities are the same.
    h = Mix(h, (std::uint64_t{P.CompCapN} << 16) | P.CompCapItN);
    for (std::size_t i = 0; i < std::size_t{P.CompCapN} + P.CompCapItN; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, Caps + i, sizeof bits);
        h = Mix(h, bits);
    }
    // Brings high bits down, because the slot is picked from the low bits alone.
    return h ^ (h >> 29);
}

}  // namespace

TvbkHourlyResults::TvbkHourlyResults() = default;
TvbkHourlyResults::~TvbkHourlyResults() = default;

std::size_t TvbkHourlyResults::Slot(int Hour) const
{
    if (Hour < 0 || Hour >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Hour) + ")");
    return static_cast<std::size_t>(Hour);
}

// The hour's own index into FLT is needed because hours without an LT stage take no entry: if only
// hours 0 and 2 have one, hour 2 is at place 1. The pointer holds only until the next Add or
// Compact, which may move the array.
const TvbkStageHour* TvbkHourlyResults::LT(int Hour) const
{
    const std::int32_t lt = At(Hour).LT;
    return lt < 0 ? nullptr : &FLT[static_cast<std::size_t>(lt)];
}

const TvbkHourPoint& TvbkHourlyResults::Point(std::uint32_t Index) const
{
    if (Index >= FPointCount)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    // The high bits pick the block and the low 8 bits the place in it: index 600 is block 2, place
    // 88.
    return FBlocks[Index >> BlockShift][Index & (BlockSize - 1)];
}

double TvbkHourlyResults::CompCap(const TvbkHourPoint& P, std::size_t K) const
{
    return K < P.CompCapN ? FCompValues[P.CompCapAt + K] : std::numeric_limits<double>::quiet_NaN();
}

double TvbkHourlyResults::CompCap_it(const TvbkHourPoint& P, std::size_t K) const
{
    // Parallel capacities follow the main ones: with CompCapAt 100 and 3 main compressors, K = 1
    // reads value 104.
    return K < P.CompCapItN ? FCompValues[P.CompCapAt + P.CompCapN + K]
                            : std::numeric_limits<double>::quiet_NaN();
}

bool TvbkHourlyResults::SamePoint(const TvbkHourPoint& Held, const TvbkHourPoint& P, const double* Caps) const
{
    const std::size_t n = std::size_t{P.CompCapN} + P.CompCapItN;
    // The counts are compared first, so n holds for both points. Without capacities the last test
    // is skipped, as CompCapAt may then lie at the end of FCompValues.
    return Held.CompCapN == P.CompCapN && Held.CompCapItN == P.CompCapItN &&
           std::memcmp(&Held, &P, PointDoubles * sizeof(double)) == 0 &&
           (n == 0 || std::memcmp(&FCompValues[Held.CompCapAt], Caps, n * sizeof(double)) == 0);
}

void TvbkHourlyResults::GrowLookup()
{
    // Sized to be at most a quarter full after rounding up to a power of two, which the masking
    // needs. At 512 points a table of 1024 becomes one of 2048.
    const std::size_t size = std::max<std::size_t>(1024, 4 * FPointCount);
    std::size_t slots = 1;
    while (slots < size)
        slots <<= 1;
    FLookup.assign(slots, 0);
    FLookupHash.assign(slots, 0);
    // Rebuilds the table from the stored points, which also restores it after Compact. Held points
    // are distinct, so a free slot is enough and no comparison is needed.
    for (std::uint32_t i = 0; i < FPointCount; ++i) {
        const TvbkHourPoint& p = Point(i);
        const std::uint64_t h = HashOf(p, FCompValues.data() + p.CompCapAt);
        std::size_t s = h & (slots - 1);
        while (FLookup[s] != 0)
            s = (s + 1) & (slots - 1);
        FLookup[s] = i + 1;
        FLookupHash[s] = h;
    }
}

std::uint32_t TvbkHourlyResults::PointOf(const TvbkPackResults& R)
{
    TvbkHourPoint p = PointValues(R);
    // Up to 16 capacities fit on the stack, which spares a heap allocation for each lookup.
    double caps[16];
    std::vector<double> more;
    double* c = caps;
    const std::size_t n = std::size_t{p.CompCapN} + p.CompCapItN;
    if (n > std::size(caps)) {
        more.resize(n);
        c = more.data();
    }
    std::copy(R.CompCap.begin(), R.CompCap.end(), c);
    std::copy(R.CompCap_it.begin(), R.CompCap_it.end(), c + p.CompCapN);

    // Must come before the search: the mask needs a table that is not empty, and growing later
    // would make the slot found below worthless. The free slots it ensures also end the probing.
    if (2 * (FPointCount + 1) > FLookup.size())
        GrowLookup();
    const std::uint64_t h = HashOf(p, c);
    const std::size_t mask = FLookup.size() - 1;
    std::size_t s = h & mask;
    for (; FLookup[s] != 0; s = (s + 1) & mask)
        if (FLookupHash[s] == h && SamePoint(Point(FLookup[s] - 1), p, c))
            return FLookup[s] - 1;

    // Table entries hold index + 1 in 32 bits with 0 as free, so the largest index must leave room
    // for that.
    if (FPointCount >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw EListError("Too many hourly points");
    p.CompCapAt = static_cast<std::uint32_t>(FCompValues.size());
    FCompValues.insert(FCompValues.end(), c, c + n);
    // True whenever the blocks made so far are full, as at point 256 with one block.
    if ((FPointCount >> BlockShift) >= FBlocks.size())
        FBlocks.push_back(std::make_unique<TvbkHourPoint[]>(BlockSize));
    const auto index = static_cast<std::uint32_t>(FPointCount);
    FBlocks[index >> BlockShift][index & (BlockSize - 1)] = p;
    // Counted and entered in the lookup only after the storage has grown, so an exception there
    // leaves no entry for a point that does not exist.
    ++FPointCount;
    FLookup[s] = index + 1;
    FLookupHash[s] = h;
    return index;
}

void TvbkHourlyResults::Reserve(int Hours)
{
    if (Hours <= 0)
        return;
    FHours.reserve(FHours.size() + static_cast<std::size_t>(Hours));
    FMT.reserve(FMT.size() + static_cast<std::size_t>(Hours));
}

void TvbkHourlyResults::Add(const TvbkSystemResultsStore& S)
{
    // Taken from the first hour only; later steps are assumed to belong to the same system.
    if (FHours.empty()) {
        FIsAdvancedCondenser = S.IsAdvancedCondenser();
        FIsAdvancedEvaporator = S.IsAdvancedEvaporator();
    }
    TvbkStageHour mt;
    mt.W = PointOf(S.WeightCalc());
    mt.Mn = PointOf(S.MinCalc());
    mt.Mx = PointOf(S.MaxCalc());
    mt.Weight = S.Weight();
    mt.PropWeight = S.PropWeight();
    mt.WAdditional = S.WAdditional();
    mt.WBackup = S.WBackupHeater();
    mt.QeReqTot = S.QeReqTot();
    mt.QeReqMech = S.QeReqMech();
    mt.QcReqTot = S.QcReqTot();
    mt.QcReqBackup = S.QcReqBackup();
    mt.QcDelBackup = S.QcDelBackup();
    mt.BackupCap = S.BackupHeaterCap();
    mt.QeDelMTOnly = S.QeDelMTOnly();
    mt.State = S.PackState();
    mt.Continuous = S.Continuous();

    THourEntry hour;
    hour.DateTime = S.DateTime();
    hour.SystemState = S.SystemState();
    // The weighted record stands for all three: a step that has it must supply the MinCalcLT and
    // MaxCalcLT records too.
    if (S.HasLT() && S.WeightCalcLT() != nullptr) {
        TvbkStageHour lt;
        lt.W = PointOf(*S.WeightCalcLT());
        lt.Mn = PointOf(*S.MinCalcLT());
        lt.Mx = PointOf(*S.MaxCalcLT());
        lt.Weight = S.WeightLT();
        lt.PropWeight = S.PropWeightLT();
        lt.WAdditional = S.WAdditionalLT();
        lt.WBackup = S.WBackupHeaterLT();
        lt.QeReqTot = S.QeReqTotLT();
        lt.QeReqMech = S.QeReqMechLT();
        lt.QcReqTot = S.QcReqTotLT();
        lt.QcReqBackup = S.QcReqBackupLT();
        lt.QcDelBackup = S.QcDelBackupLT();
        lt.BackupCap = S.BackupHeaterCapLT();
        lt.State = S.PackStateLT();
        lt.Continuous = S.ContinuousLT();
        hour.LT = static_cast<std::int32_t>(FLT.size());
        // There is at most one LT entry per hour, so FLT grows straight to the room held for FMT.
        // After Reserve(8760) the first LT hour makes space for the whole year, and a system
        // without an LT stage allocates nothing.
        if (FLT.capacity() == FLT.size() && FLT.size() < FMT.capacity())
            FLT.reserve(FMT.capacity());
        FLT.push_back(lt);
    }
    FMT.push_back(mt);
    // Count reads FHours, so the hour becomes visible only when its stages are stored.
    FHours.push_back(hour);
}

void TvbkHourlyResults::Compact()
{
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(FLookup);
    std::vector<std::uint64_t>().swap(FLookupHash);
    FHours.shrink_to_fit();
    FMT.shrink_to_fit();
    FLT.shrink_to_fit();
    FCompValues.shrink_to_fit();
}

std::size_t TvbkHourlyResults::MemoryBytes() const
{
    // Blocks count in full even when partly used: 300 points count as 2 blocks, or 512 points.
    return FHours.capacity() * sizeof(THourEntry) + FMT.capacity() * sizeof(TvbkStageHour) +
           FLT.capacity() * sizeof(TvbkStageHour) + FBlocks.size() * BlockSize * sizeof(TvbkHourPoint) +
           FCompValues.capacity() * sizeof(double) + FLookup.capacity() * sizeof(std::uint32_t) +
           FLookupHash.capacity() * sizeof(std::uint64_t);
}
