/*
 * Turns the solver's records for an hour into a stored step, and sums steps into monthly values
 * and yearly totals. A step from NewStep is filled by an AddResults variant, plus the matching LT
 * variant when there is a low stage; these compute efficiencies in the solver's records before
 * storing copies. Add or AddHP then takes ownership, appends the step and adds its powers to the
 * month that is current at that moment, so IncMonth has to be called between the last hour of one
 * month and the first of the next. Stored records are immutable and shared by pointer, with one
 * hash table serving the list and the steps it has made but not yet appended.
 */
#include "Zav.PackSystem.ResultsStore.h"

#include "Zav.Base.BlockPool.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pump.Power.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every step is one hour.
constexpr double SecondsPerStep = 3600.0;

void AddEnergy(double& Total, double Power)
{
    // 1000 W held for the hour adds 3,600,000 J, which is 1 kWh.
    Total += Power * SecondsPerStep;
}

// Callers pass a stage's total and the system's total, so both grow by the same amount and the
// stage figures add up to the system figure.
void AddEnergy(double& Total1, double& Total2, double Power)
{
    AddEnergy(Total1, Power);
    AddEnergy(Total2, Power);
}

// The stored copy of R.
std::shared_ptr<const TvbkPackResults> CopyOf(const TvbkPackResults& R)
{
    // A plain new expression on purpose: make_shared would place the object in an allocation of
    // its own and bypass any operator new of the class, and with it the records' pool.
    return std::shared_ptr<const TvbkPackResults>(new TvbkPackResults(R, TvbkPackResults::TStoredCopy{}));
}

// The record of a step that has not stored any: a new one, shared by all.
const std::shared_ptr<const TvbkPackResults>& EmptyRecord()
{
    // Built once, on first use. ShareRecords recognises an unfilled record by comparing pointers
    // with this one, so there must be a single instance.
    static const std::shared_ptr<const TvbkPackResults> empty(new TvbkPackResults());
    return empty;
}

// The month entries of one stage from its hour's record and its extra
// powers and heats (W).
struct TStageHour {
    // Not owned, and dereferenced without a check by AddMonth and AddPower: it has to be set, and
    // it has to outlive the call.
    const TvbkPackResults* R = nullptr;
    double WRefPump = 0.0;
    double WSecPump = 0.0;
    double QeFree = 0.0;
    double QeGround = 0.0;
    double WFreeCool = 0.0;
    double WGroundwater = 0.0;
};

// Adds one hour of one stage to the month's sums. TAmb and the two boiler arrays are not touched
// here; Append and AddHP fill those. Without WithParallel the stage's EMonthComp_pc keeps its
// value, which is how the LT stage is added. A Month outside 1..12 raises from the first array
// access, before any sum has changed.
void AddMonth(TvbkMonthResult& M, int Month, const TStageHour& S, bool WithParallel)
{
    AddEnergy(M.EMonthComp[Month], S.R->WComp);
    if (WithParallel)
        AddEnergy(M.EMonthComp_pc[Month], S.R->WComp_it);
    AddEnergy(M.EMonthCondFan[Month], S.R->WCondFan);
    AddEnergy(M.EMonthCondPump[Month], S.R->WCondPump);
    AddEnergy(M.EMonthRefPump[Month], S.WRefPump);
    AddEnergy(M.EMonthSecPump[Month], S.WSecPump);
    AddEnergy(M.EHeatRecov[Month], S.R->QHeatRecovery);
    AddEnergy(M.EQMonthFreeCool[Month], S.QeFree);
    AddEnergy(M.EQMonthGround[Month], S.QeGround);
    AddEnergy(M.EWMonthFreeCool[Month], S.WFreeCool);
    AddEnergy(M.EWMonthGroundwater[Month], S.WGroundwater);
    AddEnergy(M.EWMonthEvap[Month], S.R->WEvapTot);
}

// The auxiliary power of a stage: condenser, pumps, free cooling, ground
// water and evaporator.
double AddPower(const TStageHour& S)
{
    // Compressor power is left out, both WComp and WComp_it, and so is the backup heater: the
    // callers keep those in separate sums and add them when they form the stage total.
    return S.R->WCondFan + S.R->WCondPump + S.WRefPump + S.WSecPump + S.WFreeCool + S.WGroundwater +
           S.R->WEvapTot;
}

}  // namespace

std::size_t TvbkMonthArray::Slot(int Month)
{
    // Checked on the signed value: month 0 converted first would become a huge index instead of
    // -1.
    if (Month < 1 || Month > 12)
        throw EArgumentOutOfRangeException("Month out of range (" + std::to_string(Month) + ")");
    // Month 1 is slot 0 and month 12 is slot 11.
    return static_cast<std::size_t>(Month - 1);
}

// Writes the efficiencies into R itself, so it has to run on the solver's record before the const
// copy is made. Example for cooling: Qe 10,000 W, QeSub 2,000 W and WComp 2,000 W give EER 8,000 /
// 2,000 = 4; with 500 W of condenser and evaporator power and no extras, EERS is 8,000 / 2,500 =
// 3.2.
void CalcEfficiencies(TvbkPackResults& R, double QeAdd, double QcAdd, double QeSub, double QcSub, double WAdd1,
                      double WAdd2, double WAddHP, bool HeatPump)
{
    if (IsZero(R.WComp)) {
        R.EER = 0.0;
        R.EERStar = 0.0;
        R.COP = 0.0;
        R.COPStar = 0.0;
    } else {
        R.EER = (R.Qe - QeSub) / R.WComp;
        R.EERStar = (R.QeStar - QeSub) / R.WComp;
        R.COP = (R.Qc - QcSub) / R.WComp;
        R.COPStar = R.COP;
    }
    // Both are cleared first because the branches below may skip them; otherwise a record
    // calculated again would keep its earlier values.
    R.COPCarnot = 0.0;
    R.EtaHP = 0.0;
    // A supply at 320 K and a source at 280 K give a lift of 40 K and a COPCarnot of 320 / 40 = 8.
    // A COSP of 4 then means an EtaHP of 0.5.
    const double lift = R.TCondSupply - (HeatPump ? R.TAmbCalc : R.TEvapSupply);
    if (!IsZero(lift) && !(HeatPump && IsZero(R.TCondSupply)))
        R.COPCarnot = R.TCondSupply / lift;
    const double d1 = R.WComp + R.WCondTot + WAdd1 + WAdd2 + R.WEvapTot;
    R.EERS = IsZero(d1) ? 0.0 : (R.Qe + QeAdd - QeSub) / d1;
    // The heating balance takes WAddHP where the cooling one takes WAdd1 and WAdd2. With Qc 8,000
    // W, a backup heater giving and drawing 2,000 W, and WComp 2,000 W with no other power, COP is
    // 4 but COSP is 10,000 / 4,000 = 2.5.
    const double d2 = R.WComp + R.WCondTot + WAddHP + R.WEvapTot;
    if (IsZero(d2)) {
        R.COSP = 0.0;
        return;
    }
    R.COSP = (R.Qc + QcAdd - QcSub) / d2;
    if (!IsZero(R.COPCarnot))
        R.EtaHP = R.COSP / R.COPCarnot;
}

// ---- the distinct records of a list ----------------------------------------------------------

class TvbkSharedPackResults {
public:
    // The record of R's bits held here; R itself, now held, when none is.
    std::shared_ptr<const TvbkPackResults> Share(std::shared_ptr<const TvbkPackResults> R)
    {
        // The lambda reads R by reference, so R may be moved only after Probe has returned.
        // Comparing the addresses first saves the bitwise comparison when the very same object is
        // already held.
        TSlot& slot = Probe(R->BitsHash(), [&](const TvbkPackResults& Held) {
            return &Held == R.get() || Held.SameBits(*R);
        });
        if (slot.Entry == 0)
            Take(slot, std::move(R));
        return FRecords[slot.Entry - 1];
    }
    // The stored copies of the four records of a stage, in turn: for each
    // the held record of its bits, else a new copy, now held. Their slots
    // and records are asked of memory together first: a year's table and
    // records are too large for the cache, and one lookup after the other
    // would wait for each of them alone.
    void ShareCopiesOf(const std::array<const TvbkPackResults*, 4>& Live,
                       const std::array<std::shared_ptr<const TvbkPackResults>*, 4>& Copies)
    {
        // All four hashes are computed up front, and each is used twice: for the hints and again
        // for the real lookup.
        std::array<std::uint64_t, 4> h;
        for (std::size_t k = 0; k < 4; ++k)
            h[k] = Live[k]->StoredCopyBitsHash();
        // Only hints: the lookups below find the same records without them.
        if (2 * (FRecords.size() + 4) <= FSlots.size()) {
            // The condition above guarantees that none of the four lookups has to grow the table,
            // so the addresses hinted at stay the right ones. It also keeps this block away from a
            // table with no slots yet, where there is no element to point to: 2 * (0 + 4) is more
            // than 0. With 4096 slots it holds up to 2044 records.
            std::array<const TSlot*, 4> home;
            for (std::size_t k = 0; k < 4; ++k) {
                home[k] = &FSlots[Home(TagOf(h[k]))];
                __builtin_prefetch(home[k]);
            }
            // The held record at each home slot of the same tag (none: 0).
            std::array<std::uint32_t, 4> entry{};
            // A second pass, so that the four slots are already on their way together when the
            // first is read. Only the home slot is looked at; a record that probing has moved
            // further along gets no hint and is simply found more slowly.
            for (std::size_t k = 0; k < 4; ++k)
                if (home[k]->Tag == TagOf(h[k]) && home[k]->Entry != 0) {
                    entry[k] = home[k]->Entry;
                    __builtin_prefetch(&FRecords[entry[k] - 1]);
                }
            for (const std::uint32_t e : entry)
                if (e != 0) {
                    // Asks for the first 256 bytes of the record in steps of 64. A prefetch does
                    // not fault, whatever the address.
                    const char* r = reinterpret_cast<const char*>(FRecords[e - 1].get());
                    for (std::size_t b = 0; b < 4 * 64; b += 64)
                        __builtin_prefetch(r + b);
                }
        }
        // One after the other: when two of the live records have the same bits, the second lookup
        // finds the copy that the first has just stored. The assignment replaces the step's
        // pointer and never writes into the record it pointed to, which other steps may share.
        for (std::size_t k = 0; k < 4; ++k)
            *Copies[k] = ShareCopyOf(*Live[k], h[k]);
    }

private:
    // An open table, at most half full, of eight-byte slots: a year holds
    // tens of thousands of records, a lookup should neither chase list
    // nodes over the heap nor miss the cache for a large slot. A slot
    // holds 32 bits of the record's hash, which also place it, and the
    // record's place in FRecords (from 1; 0 is a free slot).
    struct TSlot {
        // Kept in the slot so that most mismatches are rejected without touching the record, and
        // so that Grow can place the slot again without hashing the record anew.
        std::uint32_t Tag = 0;
        std::uint32_t Entry = 0;
    };

    // The slot holding a record of hash H that Same accepts, else the free
    // slot where one belongs, its tag set; room is made first.
    template <class TSame>
    TSlot& Probe(std::uint64_t H, TSame Same)
    {
        // Counts the record that may be about to come in, so at least half the slots stay free and
        // the search below is sure to end at a free one. With 4096 slots, the lookup made while
        // 2048 records are held is the one that grows the table, even if it then finds its record.
        if (2 * (FRecords.size() + 1) > FSlots.size())
            Grow();
        const std::uint32_t tag = TagOf(H);
        std::size_t i = Home(tag);
        // Linear probing: from the home slot onwards, wrapping at the end, up to the first free
        // slot. The mask replaces a modulo and requires a power of two as the size. Equal tags do
        // not prove equal records, hence the call to Same.
        for (; FSlots[i].Entry != 0; i = (i + 1) & (FSlots.size() - 1))
            if (FSlots[i].Tag == tag && Same(*FRecords[FSlots[i].Entry - 1]))
                return FSlots[i];
        // The slot stays free until Take sets its Entry. If making the copy throws in between, the
        // tag left behind is harmless, because a free slot's tag is ignored here and overwritten
        // by the next user.
        FSlots[i].Tag = tag;
        return FSlots[i];
    }
    // The stored copy of Live, whose StoredCopyBitsHash is H.
    std::shared_ptr<const TvbkPackResults> ShareCopyOf(const TvbkPackResults& Live, std::uint64_t H)
    {
        // Compares the held record with what Live would be once copied, so a copy is made only on
        // a miss. The reference stays valid through Take, which does not resize FSlots.
        TSlot& slot = Probe(H, [&](const TvbkPackResults& Held) { return Held.SameBitsAsStoredCopy(Live); });
        if (slot.Entry == 0)
            Take(slot, CopyOf(Live));
        return FRecords[slot.Entry - 1];
    }
    // Folds the upper half of the hash into the lower, so that both halves influence the tag.
    static std::uint32_t TagOf(std::uint64_t H) { return static_cast<std::uint32_t>(H ^ (H >> 32)); }
    void Take(TSlot& Free, std::shared_ptr<const TvbkPackResults> Record)
    {
        // Pushed before Entry is set: the size afterwards is the one-based place (the first record
        // gets 1), and if the push throws the slot is still free.
        FRecords.push_back(std::move(Record));
        Free.Entry = static_cast<std::uint32_t>(FRecords.size());
    }
    std::size_t Home(std::uint32_t Tag) const
    {
        // The product wraps modulo 2^64; with 4096 slots the mask then picks its bits 20 to 31.
        // The result depends on nothing but the tag and the table size, which is what lets Grow
        // work from the slots alone.
        return static_cast<std::size_t>((std::uint64_t{Tag} * 0x9E3779B97F4A7C15ull) >> 20) & (FSlots.size() - 1);
    }
    void Grow()
    {
        // 4096 slots at first, then double each time, so the size remains the power of two that
        // the masks need. After the swap FSlots is the new, empty table and old holds the slots to
        // move.
        std::vector<TSlot> old(std::max<std::size_t>(4096, 2 * FSlots.size()));
        old.swap(FSlots);
        for (const TSlot& s : old) {
            if (s.Entry == 0)
                continue;
            // No records are compared, since those held already differ from one another. FRecords
            // is left alone, so the Entry numbers stay valid.
            std::size_t i = Home(s.Tag);
            while (FSlots[i].Entry != 0)
                i = (i + 1) & (FSlots.size() - 1);
            FSlots[i] = s;
        }
    }

    // Empty until the first lookup, which makes Probe call Grow.
    std::vector<TSlot> FSlots;
    // Slots refer to records by position, so nothing may be removed from this vector or reordered.
    std::vector<std::shared_ptr<const TvbkPackResults>> FRecords;  // in the order taken
};

// ---- one step ------------------------------------------------------------------------------

TvbkSystemResultsStore::TvbkSystemResultsStore(TDateTime ADateTime)
    : FDateTime(ADateTime),
      FMinCalc(EmptyRecord()),
      FMaxCalc(EmptyRecord()),
      FWeightCalc(EmptyRecord()),
      FLowestCalc(EmptyRecord())
{
}

TvbkSystemResultsStore::~TvbkSystemResultsStore() = default;

void TvbkSystemResultsStore::ShareRecords(TvbkSharedPackResults& Shared)
{
    // The stored copies made through Shared itself are held there already.
    const bool madeThere = FShared.get() == &Shared;
    // Null LT records are skipped. The shared empty record goes through Share even for a step of
    // this table, because it came from EmptyRecord and not from a lookup. If Compact has replaced
    // the list's table since NewStep, madeThere is false and the records are all looked up in the
    // new one.
    for (std::shared_ptr<const TvbkPackResults>* r : {&FMinCalc, &FMaxCalc, &FWeightCalc, &FLowestCalc,
                                                       &FMinCalcLT, &FMaxCalcLT, &FWeightCalcLT, &FLowestCalcLT})
        if (*r != nullptr && !(madeThere && *r != EmptyRecord()))
            *r = Shared.Share(std::move(*r));
    // Lets go of the table, so that stored steps do not keep it alive after Compact.
    FShared.reset();
}

void TvbkSystemResultsStore::StoredCopies(const std::array<const TvbkPackResults*, 4>& Live,
                                          const std::array<std::shared_ptr<const TvbkPackResults>*, 4>& Copies)
{
    // A step made by a list that keeps its steps looks each copy up in the table first. Without a
    // table, a transient step allocates from the general heap and a step created on its own goes
    // through CopyOf.
    if (FShared) {
        FShared->ShareCopiesOf(Live, Copies);
        return;
    }
    for (std::size_t k = 0; k < 4; ++k)
        *Copies[k] = FTransient ? std::make_shared<const TvbkPackResults>(*Live[k], TvbkPackResults::TStoredCopy{})
                                : CopyOf(*Live[k]);
}

// The stored records are made in place as copies of the solver's: the
// records that new ones hold after Assign.
void TvbkSystemResultsStore::CopyRecords(const TvbkBasicCompressorQuelvor& Quelvor)
{
    // The two arrays are matched by position, so their order has to agree.
    StoredCopies({&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc(), &Quelvor.LowestCalc()},
                 {&FMinCalc, &FMaxCalc, &FWeightCalc, &FLowestCalc});
    FWeight = Quelvor.Weight();
    FPropWeight = Quelvor.PropWeight();
    FContinuous = Quelvor.Continuous();
}

void TvbkSystemResultsStore::CopyRecordsLT(const TvbkBasicCompressorQuelvor& Quelvor)
{
    // Set together with the LT pointers below: Add and AddHP test HasLT and then dereference
    // WeightCalcLT without a null check.
    FHasLT = true;
    StoredCopies({&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc(), &Quelvor.LowestCalc()},
                 {&FMinCalcLT, &FMaxCalcLT, &FWeightCalcLT, &FLowestCalcLT});
    FWeightLT = Quelvor.Weight();
    FPropWeightLT = Quelvor.PropWeight();
    FContinuousLT = Quelvor.Continuous();
}

void TvbkSystemResultsStore::AddResults(TvbkBasicCompressorQuelvor& Quelvor, const TvbkPumpPower* AWRefPump,
                                        const TvbkPumpPower* AWSecPump, double AQeReqTot, double AQeReqMech,
                                        double AQeFree, double AQeGround, double AQeCondLT, double AWFreeCool,
                                        double AWGroundWater, TvbkSystemState ASystemState,
                                        TvbkPackState APackState)
{
    // Changes the solver's own records, and therefore comes before CopyRecords. LowestCalc is
    // copied too but gets no efficiencies here. The LT stage's heat is passed as QeSub, so it does
    // not count as cooling delivered by this stage.
    for (TvbkPackResults* r : {&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc()})
        CalcEfficiencies(*r, AQeFree + AQeGround, 0.0, AQeCondLT, 0.0, AWFreeCool, AWGroundWater, 0.0);
    FQeReqTot = AQeReqTot;
    FQeReqMech = AQeReqMech;
    FQeFree = AQeFree;
    FQeGround = AQeGround;
    FQeCondLT = AQeCondLT;
    FWFreeCool = AWFreeCool;
    FWGroundwater = AWGroundWater;
    FSystemState = ASystemState;
    FPackState = APackState;
    FIsAdvancedCondenser = Quelvor.IsAdvancedCondenser();
    // Has to come before the lines below, which read the new FWeightCalc.
    CopyRecords(Quelvor);
    // An MT stage that takes in less than the LT stage's heat leaves nothing
    // for its own loads; it never delivers negative cooling.
    FQeDelMTOnly = std::max(FWeightCalc->Qe - FQeCondLT, 0.0);
    // With Qe 50 kW and 12 kW from the LT stage the pumps are rated at 38 kW. Without a model the
    // power keeps its value, 0 in a new step.
    if (AWRefPump != nullptr)
        FWRefPump = AWRefPump->WPumpSI(FQeDelMTOnly);
    if (AWSecPump != nullptr)
        FWSecPump = AWSecPump->WPumpSI(FQeDelMTOnly);
}

void TvbkSystemResultsStore::AddResultsLT(TvbkBasicCompressorQuelvor& Quelvor, const TvbkPumpPower* AWRefPump,
                                          const TvbkPumpPower* AWSecPump, double AQeReqTotLT, double AQeReqMechLT,
                                          double AQeFreeLT, double AQeGroundLT, double AWFreeCoolLT,
                                          double AWGroundwaterLT, TvbkPackState APackStateLT)
{
    // No heat is subtracted here: all of this stage's Qe is cooling for its own loads.
    for (TvbkPackResults* r : {&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc()})
        CalcEfficiencies(*r, AQeFreeLT + AQeGroundLT, 0.0, 0.0, 0.0, AWFreeCoolLT, AWGroundwaterLT, 0.0);
    FQeReqTotLT = AQeReqTotLT;
    FQeReqMechLT = AQeReqMechLT;
    FQeFreeLT = AQeFreeLT;
    FQeGroundLT = AQeGroundLT;
    FWFreeCoolLT = AWFreeCoolLT;
    FWGroundwaterLT = AWGroundwaterLT;
    FPackStateLT = APackStateLT;
    // The same two flags serve both stages of a step, so the call made last decides them.
    FIsAdvancedCondenser = Quelvor.IsAdvancedCondenser();
    FIsAdvancedEvaporator = Quelvor.IsAdvancedEvaporator();
    CopyRecordsLT(Quelvor);
    // The pumps get the full Qe of the stage, where AddResults first takes off the other stage's
    // heat.
    if (AWRefPump != nullptr)
        FWRefPumpLT = AWRefPump->WPumpSI(Quelvor.WeightCalc().Qe);
    if (AWSecPump != nullptr)
        FWSecPumpLT = AWSecPump->WPumpSI(Quelvor.WeightCalc().Qe);
}

void TvbkSystemResultsStore::AddResultsHP(TvbkBasicCompressorQuelvor& Quelvor, double AQcReqTot,
                                          double AQcCondLT, double AQcReqBackup, double AQcDelBackup,
                                          double ABackupCap, double AWBackupHeater, double AQeReq,
                                          TvbkSystemState ASystemState, TvbkPackState APackState)
{
    // The backup heater's heat counts as delivered (QcAdd) and its power as consumed (WAddHP),
    // while AQcCondLT is subtracted. The last argument selects the heat pump's lift for COPCarnot.
    for (TvbkPackResults* r : {&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc()})
        CalcEfficiencies(*r, 0.0, AQcDelBackup, 0.0, AQcCondLT, 0.0, 0.0, AWBackupHeater, true);
    FQcReqTot = AQcReqTot;
    FQcCondLT = AQcCondLT;
    FQcReqBackup = AQcReqBackup;
    FQcDelBackup = AQcDelBackup;
    FBackupHeaterCap = ABackupCap;
    FWBackupHeater = AWBackupHeater;
    FQeReqTot = AQeReq;
    FSystemState = ASystemState;
    FPackState = APackState;
    FIsAdvancedCondenser = Quelvor.IsAdvancedCondenser();
    FIsAdvancedEvaporator = Quelvor.IsAdvancedEvaporator();
    CopyRecords(Quelvor);
}

// The backup heater's figures and the system state belong to AddResultsHP, so the low stage is
// rated on its own heat and power alone.
void TvbkSystemResultsStore::AddResultsLTHP(TvbkBasicCompressorQuelvor& Quelvor, double AQcReqTot, double AQeReq,
                                            TvbkPackState APackState)
{
    for (TvbkPackResults* r : {&Quelvor.MinCalc(), &Quelvor.MaxCalc(), &Quelvor.WeightCalc()})
        CalcEfficiencies(*r, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, true);
    FIsAdvancedCondenser = Quelvor.IsAdvancedCondenser();
    FIsAdvancedEvaporator = Quelvor.IsAdvancedEvaporator();
    FQcReqTotLT = AQcReqTot;
    FQeReqTotLT = AQeReq;
    FPackStateLT = APackState;
    CopyRecordsLT(Quelvor);
}

// ---- the list --------------------------------------------------------------------------------

TvbkSystemResultsStoreList::TvbkSystemResultsStoreList(int FirstMonth)
    : FFirstMonth(FirstMonth),
      FLastMonth(FirstMonth),
      FCurMonth(FirstMonth),
      FMonthResult(std::make_unique<TvbkMonthResult>()),
      FMonthResultLT(std::make_unique<TvbkMonthResult>())
{
    FShared = std::make_shared<TvbkSharedPackResults>();
}

void* TvbkSystemResultsStore::operator new(std::size_t Size)
{
    // make_unique ends in an ordinary new expression, so the steps from NewStep pass through here
    // as well.
    return PooledNew<TvbkSystemResultsStore>(Size);
}

void TvbkSystemResultsStore::operator delete(void* P, std::size_t Size) noexcept
{
    PooledDelete<TvbkSystemResultsStore>(P, Size);
}

std::unique_ptr<TvbkSystemResultsStore> TvbkSystemResultsStoreList::NewStep(TDateTime ADateTime) const
{
    auto step = std::make_unique<TvbkSystemResultsStore>(ADateTime);
    // The step becomes a co-owner of the table, which therefore outlives a Compact, or even the
    // list, until the step lets go of it.
    if (FKeepSteps)
        step->FShared = FShared;
    else
        step->FTransient = true;
    return step;
}

TvbkSystemResultsStoreList::~TvbkSystemResultsStoreList() = default;

void TvbkSystemResultsStoreList::CheckIndex(int Index, int Limit) const
{
    // Limit is exclusive. With three steps, index 3 is accepted by Insert, which passes Count() +
    // 1, but raises in GetItem. On an empty list First asks for 0 and Last for -1, and both raise.
    if (Index < 0 || Index >= Limit)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Hands the step to the caller, or nullptr when it is not in the list. The month sums, year totals
// and hourly values still include it.
std::unique_ptr<TvbkSystemResultsStore> TvbkSystemResultsStoreList::Extract(
    const TvbkSystemResultsStore* AResultStore)
{
    const int i = IndexOf(AResultStore);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TvbkSystemResultsStore> item = std::move(FItems[static_cast<std::size_t>(i)]);
    FItems.erase(FItems.begin() + i);
    return item;
}

// Destroys the step and returns the index it had, or -1 when it was not found. As with Extract,
// the sums are not reduced.
int TvbkSystemResultsStoreList::Remove(const TvbkSystemResultsStore* AResultStore)
{
    const int i = IndexOf(AResultStore);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

int TvbkSystemResultsStoreList::IndexOf(const TvbkSystemResultsStore* AResultStore) const
{
    // Compares addresses, not contents, in a linear search.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AResultStore)
            return static_cast<int>(i);
    return -1;
}

void TvbkSystemResultsStoreList::Insert(int Index, std::unique_ptr<TvbkSystemResultsStore> AResultStore)
{
    // Places the step without adding it to any sum or hourly value and without sharing its
    // records; Add and AddHP do that.
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, std::move(AResultStore));
}

TvbkSystemResultsStore* TvbkSystemResultsStoreList::GetItem(int Index) const
{
    CheckIndex(Index, Count());
    // The list keeps ownership, so the pointer lasts until the step is removed, extracted or
    // replaced.
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TvbkSystemResultsStoreList::SetItem(int Index, std::unique_ptr<TvbkSystemResultsStore> AResultStore)
{
    CheckIndex(Index, Count());
    // Destroys the step that was there; the totals keep that step's share and gain nothing from
    // the new one.
    FItems[static_cast<std::size_t>(Index)] = std::move(AResultStore);
}

bool TvbkSystemResultsStoreList::HasLT() const
{
    // Kept steps take precedence. The hours answer for a list that frees its steps, and the count
    // is tested before hour 0 is asked.
    if (!FItems.empty())
        return FItems.front()->HasLT();
    return FHours.Count() > 0 && FHours.HasLT(0);
}

bool TvbkSystemResultsStoreList::IsAdvancedCondenser() const
{
    return !FItems.empty() ? FItems.front()->IsAdvancedCondenser() : FHours.IsAdvancedCondenser();
}

bool TvbkSystemResultsStoreList::IsAdvancedEvaporator() const
{
    return !FItems.empty() ? FItems.front()->IsAdvancedEvaporator() : FHours.IsAdvancedEvaporator();
}

void TvbkSystemResultsStoreList::Compact()
{
    // Ends the life of the step that Append last returned in a list that does not keep its steps.
    FLastStep.reset();
    // The kept steps hold their records themselves.
    FShared = std::make_shared<TvbkSharedPackResults>();
    // Adding still works afterwards, but the new table knows none of the earlier records, so an
    // equal one is stored a second time.
    FHours.Compact();
}

TvbkSystemResultsStore& TvbkSystemResultsStoreList::Append(std::unique_ptr<TvbkSystemResultsStore> S)
{
    // Tested before anything is changed, so a null step leaves the list and its sums as they were.
    if (S == nullptr)
        throw EArgumentException("No results store to add");
    // Taken before S is moved away. The step itself stays where it is on the heap even when FItems
    // reallocates.
    TvbkSystemResultsStore* step = S.get();
    if (FKeepSteps) {
        S->ShareRecords(*FShared);
        FItems.push_back(std::move(S));
    } else {
        S->FShared.reset();
        // Frees the step before and keeps this one, so the reference returned here stays valid
        // while Add or AddHP reads it.
        FLastStep = std::move(S);
    }
    TvbkSystemResultsStore& s = *step;
    FHours.Add(s);
    ++FMeanTAmbCnt;
    // Counted for every appended step, whatever its system state; IncMonth later divides the sum
    // by FMeanTAmbCnt.
    FMonthResult->TAmb[FCurMonth] += s.WeightCalc().TAmbCalc;
    return s;
}

int TvbkSystemResultsStoreList::Add(std::unique_ptr<TvbkSystemResultsStore> AResultStore)
{
    const TvbkSystemResultsStore& s = Append(std::move(AResultStore));
    const int index = AddedIndex();
    // Such a step is already stored, with its hourly values and its ambient, but adds no energy
    // and no hour of unmet demand.
    if (s.SystemState() != ssOn)
        return index;
    const TvbkPackResults& wc = s.WeightCalc();
    const int m = FCurMonth;
    const bool mtLoad = s.PackState() != psNoLoad;
    const bool ltLoad = s.HasLT() && s.PackStateLT() != psNoLoad;

    // Demand is summed before the delivery is looked at, so an hour without an operating point
    // still counts as energy asked for.
    if (mtLoad) {
        AddEnergy(EYearQeReqTotMT, EYearQeReqTot, s.QeReqTot());
        AddEnergy(EYearQeReqMechMT, EYearQeReqMech, s.QeReqMech());
        AddEnergy(EYearQeReqFreeMT, EYearQeReqFree, s.QeFree());
        AddEnergy(EYearQeReqGroundMT, EYearQeReqGround, s.QeGround());
    }
    if (ltLoad) {
        AddEnergy(EYearQeReqTotLT, EYearQeReqTot, s.QeReqTotLT());
        AddEnergy(EYearQeReqMechLT, EYearQeReqMech, s.QeReqMechLT());
        AddEnergy(EYearQeReqFreeLT, EYearQeReqFree, s.QeFreeLT());
        AddEnergy(EYearQeReqGroundLT, EYearQeReqGround, s.QeGroundLT());
    }
    // A negative delivery: no operating point was found this hour.
    if (wc.Qe < -0.001) {
        // Both stages are marked whatever their load, but the system counter rises by one because
        // it counts hours. Returning here keeps the invalid record out of the delivery and power
        // sums.
        ++HYearDQMT;
        if (s.HasLT())
            ++HYearDQLT;
        ++HYearDQ;
        return index;
    }

    // Remembers that this hour is already in HYearDQ. When both stages miss their demand,
    // HYearDQMT, HYearDQLT and HYearDQ each rise by one, not HYearDQ by two.
    bool counted = false;
    if (mtLoad) {
        const TStageHour mt{&wc, s.WRefPump(), s.WSecPump(), s.QeFree(), s.QeGround(), s.WFreeCool(),
                            s.WGroundwater()};
        AddMonth(*FMonthResult, m, mt, true);
        AddEnergy(EYearQeDelTotMT, EYearQeDelTot, wc.Qe + s.QeFree() + s.QeGround());
        AddEnergy(EYearQeDelMechMT, EYearQeDelMech, wc.Qe);
        AddEnergy(EYearQeDelFreeMT, EYearQeDelFree, s.QeFree());
        AddEnergy(EYearQeDelGroundMT, EYearQeDelGround, s.QeGround());
        // With Qe 50 kW, 12 kW of it from the LT stage, and 5 kW of free cooling, 55 kW is
        // delivered in total but 43 kW is useful. The limit at 0 keeps an MT stage that takes in
        // less than the LT heat from reducing the sum.
        AddEnergy(EYearQeDelUsefulMT, EYearQeDelUseful,
                  std::max(wc.Qe - s.QeCondLT(), 0.0) + s.QeFree() + s.QeGround());
        // The stage keeps WComp and WComp_it apart, while EYearComp receives both; that is why
        // these lines are not written as pairs.
        AddEnergy(EYearCompMT, wc.WComp);
        AddEnergy(EYearCompMT_pc, wc.WComp_it);
        AddEnergy(EYearComp, wc.WComp);
        AddEnergy(EYearComp, wc.WComp_it);
        AddEnergy(EYearHRMT, EYearHR, wc.QHeatRecovery);
        AddEnergy(EYearQcDelMechMT, wc.Qc);
        AddEnergy(EYearQcDelTotMT, EYearQcDelTot, wc.Qc);
        AddEnergy(EYearFreeMT, EYearFree, s.WFreeCool());
        AddEnergy(EYearGroundMT, EYearGround, s.WGroundwater());
        AddEnergy(EYearEvapMT, EYearEvap, wc.WEvapTot);
        // Free cooling and ground-water power are left out here; they reach the totals through
        // AddPower.
        AddEnergy(EYearMechMT, EYearMech,
              wc.WComp + wc.WComp_it + wc.WCondFan + wc.WCondPump + s.WRefPump() + s.WSecPump() + wc.WEvapTot);
        AddEnergy(EYearAddMT, EYearAdd, AddPower(mt));
        // Formed anew from the running sums instead of being increased, so whatever was added to
        // EYearAddMT stays included.
        EYearTotMT = EYearCompMT + EYearCompMT_pc + EYearAddMT;
        // Compares the mechanical request with the pack's own Qe; free cooling and ground water
        // are not added to the delivery.
        if (!SameWithin1Pct(s.QeReqMech(), wc.Qe)) {
            ++HYearDQMT;
            ++HYearDQ;
            counted = true;
        }
    }
    if (ltLoad) {
        // Not null here, because ltLoad requires HasLT.
        const TvbkPackResults& wl = *s.WeightCalcLT();
        const TStageHour lt{&wl, s.WRefPumpLT(), s.WSecPumpLT(), s.QeFreeLT(), s.QeGroundLT(), s.WFreeCoolLT(),
                            s.WGroundwaterLT()};
        AddMonth(*FMonthResultLT, m, lt, false);
        AddEnergy(EYearQeDelTotLT, EYearQeDelTot, wl.Qe + s.QeFreeLT() + s.QeGroundLT());
        AddEnergy(EYearQeDelMechLT, EYearQeDelMech, wl.Qe);
        AddEnergy(EYearQeDelFreeLT, EYearQeDelFree, s.QeFreeLT());
        AddEnergy(EYearQeDelGroundLT, EYearQeDelGround, s.QeGroundLT());
        // The LT stage's heat counts only when no MT stage takes it.
        if (IsZero(s.QeCondLT())) {
            // When the MT stage does take this heat, it is part of that stage's load, and adding
            // Qc here would count it twice.
            AddEnergy(EYearQcDelMechLT, wl.Qc);
            AddEnergy(EYearQcDelTotLT, EYearQcDelTot, wl.Qc);
        }
        AddEnergy(EYearCompLT, EYearComp, wl.WComp);
        AddEnergy(EYearHRLT, EYearHR, wl.QHeatRecovery);
        AddEnergy(EYearFreeLT, EYearFree, s.WFreeCoolLT());
        AddEnergy(EYearGroundLT, EYearGround, s.WGroundwaterLT());
        AddEnergy(EYearEvapLT, EYearEvap, wl.WEvapTot);
        AddEnergy(EYearMechLT, EYearMech,
              wl.WComp + wl.WCondFan + wl.WCondPump + s.WRefPumpLT() + s.WSecPumpLT() + wl.WEvapTot);
        AddEnergy(EYearAddLT, EYearAdd, AddPower(lt));
        // The LT stage's cooling is useful in full; this is the share that was subtracted from the
        // MT stage's figure above.
        AddEnergy(EYearQeDelUseful, wl.Qe + s.QeFreeLT() + s.QeGroundLT());
        EYearTotLT = EYearCompLT + EYearAddLT;
        if (!SameWithin1Pct(s.QeReqMechLT(), wl.Qe)) {
            ++HYearDQLT;
            if (!counted)
                ++HYearDQ;
        }
    }
    // No backup heater term, unlike in AddHP.
    EYearTot = EYearComp + EYearAdd;
    return index;
}

int TvbkSystemResultsStoreList::AddHP(std::unique_ptr<TvbkSystemResultsStore> AResultStore)
{
    const TvbkSystemResultsStore& s = Append(std::move(AResultStore));
    const int index = AddedIndex();
    // Looser than Add: any state other than ssScheduledOff is accumulated.
    if (s.SystemState() == ssScheduledOff)
        return index;
    const TvbkPackResults& wc = s.WeightCalc();
    const int m = FCurMonth;
    const bool mtLoad = s.PackState() != psNoLoad;
    const bool ltLoad = s.HasLT() && s.PackStateLT() != psNoLoad;

    if (mtLoad) {
        // The request is a single figure, so the same value goes into the mechanical and the total
        // sums.
        AddEnergy(EYearQcReqMech, EYearQcReqTot, s.QcReqTot());
        AddEnergy(EYearQcReqMechMT, EYearQcReqTotMT, s.QcReqTot());
    }
    if (ltLoad) {
        AddEnergy(EYearQcReqTotLT, EYearQcReqMechLT, s.QcReqTotLT());
        AddEnergy(EYearQcReqTot, EYearQcReqMech, s.QcReqTotLT());
    }
    // A heat pump is judged by the heat it delivers, so the test is on Qc where Add tests Qe.
    if (wc.Qc < -0.001) {
        ++HYearDQMT;
        ++HYearDQ;
        return index;
    }

    bool counted = false;
    if (mtLoad) {
        const TStageHour mt{&wc, s.WRefPump(), s.WSecPump(), s.QeFree(), s.QeGround(), s.WFreeCool(),
                            s.WGroundwater()};
        AddMonth(*FMonthResult, m, mt, true);
        // Added here because TStageHour, and so AddMonth, carries no backup heater figures.
        AddEnergy(FMonthResult->EQMonthBoiler[m], s.QcDelBackup());
        AddEnergy(FMonthResult->EWMonthBoiler[m], s.WBackupHeater());
        AddEnergy(EYearQcDelTotMT, EYearQcDelTot, wc.Qc + s.QcDelBackup());
        AddEnergy(EYearQcDelMechMT, EYearQcDelMech, wc.Qc);
        AddEnergy(EYearQcDelBackupMT, EYearQcDelBackup, s.QcDelBackup());
        // With Qc 20 kW, 3 kW of backup heat and 4 kW for QcCondLT, the useful heat is 20 + 3 - 4
        // = 19 kW.
        AddEnergy(EYearQcDelUsefulMT, EYearQcDelUseful, wc.Qc + s.QcDelBackup() - s.QcCondLT());
        AddEnergy(EYearCompMT, wc.WComp);
        AddEnergy(EYearCompMT_pc, wc.WComp_it);
        AddEnergy(EYearComp, wc.WComp);
        AddEnergy(EYearComp, wc.WComp_it);
        AddEnergy(EYearHRMT, EYearHR, wc.QHeatRecovery);
        AddEnergy(EYearFreeMT, EYearFree, s.WFreeCool());
        AddEnergy(EYearGroundMT, EYearGround, s.WGroundwater());
        AddEnergy(EYearEvapMT, EYearEvap, wc.WEvapTot);
        AddEnergy(EYearBoilerMT, EYearBoiler, s.WBackupHeater());
        AddEnergy(EYearMechMT, EYearMech,
              wc.WComp + wc.WComp_it + wc.WCondFan + wc.WCondPump + s.WRefPump() + s.WSecPump());
        AddEnergy(EYearAddMT, EYearAdd, AddPower(mt));
        // The backup heater is a term of its own, since AddPower leaves it out.
        EYearTotMT = EYearCompMT + EYearCompMT_pc + EYearAddMT + EYearBoilerMT;
        // Backup heat counts towards meeting the demand, so an hour in which the heater fills the
        // gap is not counted as unmet.
        if (!SameWithin1Pct(s.QcReqTot(), wc.Qc + s.QcDelBackup())) {
            ++HYearDQMT;
            ++HYearDQ;
            counted = true;
        }
    }
    if (ltLoad) {
        const TvbkPackResults& wl = *s.WeightCalcLT();
        const TStageHour lt{&wl, s.WRefPumpLT(), s.WSecPumpLT(), s.QeFreeLT(), s.QeGroundLT(), s.WFreeCoolLT(),
                            s.WGroundwaterLT()};
        AddMonth(*FMonthResultLT, m, lt, false);
        AddEnergy(FMonthResultLT->EQMonthBoiler[m], s.QcDelBackupLT());
        AddEnergy(FMonthResultLT->EWMonthBoiler[m], s.WBackupHeaterLT());
        AddEnergy(EYearQcDelTotLT, wl.Qc + s.QcDelBackupLT());
        AddEnergy(EYearQcDelMechLT, wl.Qc);
        AddEnergy(EYearQcDelBackupLT, s.QcDelBackupLT());
        AddEnergy(EYearCompLT, wl.WComp);
        AddEnergy(EYearHRLT, wl.QHeatRecovery);
        AddEnergy(EYearFreeLT, s.WFreeCoolLT());
        AddEnergy(EYearGroundLT, s.WGroundwaterLT());
        AddEnergy(EYearBoilerLT, s.WBackupHeaterLT());
        AddEnergy(EYearEvapLT, wl.WEvapTot);
        const double mechLT = wl.WComp + wl.WCondFan + wl.WCondPump + s.WRefPumpLT() + s.WSecPumpLT();
        AddEnergy(EYearMechLT, mechLT);
        AddEnergy(EYearAddLT, AddPower(lt));
        EYearTotLT = EYearCompLT + EYearAddLT + EYearBoilerLT;
        // From here on the system's sums receive the same amounts that the LT sums received above.
        AddEnergy(EYearQcDelTot, wl.Qc);
        AddEnergy(EYearQcDelMech, wl.Qc);
        AddEnergy(EYearQcDelBackup, s.QcDelBackupLT());
        AddEnergy(EYearQcDelUseful, wl.Qc + s.QcDelBackupLT());
        AddEnergy(EYearComp, wl.WComp);
        AddEnergy(EYearHR, wl.QHeatRecovery);
        AddEnergy(EYearFree, s.WFreeCoolLT());
        AddEnergy(EYearGround, s.WGroundwaterLT());
        AddEnergy(EYearBoiler, s.WBackupHeaterLT());
        AddEnergy(EYearEvap, wl.WEvapTot);
        AddEnergy(EYearMech, mechLT);
        AddEnergy(EYearAdd, AddPower(lt));
        if (!SameWithin1Pct(s.QcReqTotLT(), wl.Qc + s.QcDelBackupLT())) {
            ++HYearDQLT;
            // Skipped when the MT stage has already put this hour into HYearDQ.
            if (!counted)
                ++HYearDQ;
        }
    }
    EYearTot = EYearComp + EYearAdd + EYearBoiler;
    return index;
}

// The five figures are stored and replace those of an earlier call, but the pump and fan energies
// are added to the totals, so each further call adds its own on top.
void TvbkSystemResultsStoreList::AddBalance(double EBalance, double EPumpBalance, double EFanBalance,
                                            double VGround, double VBalance)
{
    EYearBalance = EBalance;
    EYearPumpBalance = EPumpBalance;
    EYearFanBalance = EFanBalance;
    VYearGround = VGround;
    VYearBalance = VBalance;
    // Already energies.
    const double e = EPumpBalance + EFanBalance;
    // Added to the parts (EYearAddMT, EYearAdd) as well as to the totals: Add and AddHP rebuild
    // the totals from their parts, and a later step would otherwise drop this energy.
    EYearTotMT += e;
    EYearTot += e;
    EYearAddMT += e;
    EYearAdd += e;
}

void TvbkSystemResultsStoreList::IncMonth()
{
    // A month without stored hours keeps a mean of 0.
    if (FMeanTAmbCnt > 0)
        FMonthResult->TAmb[FCurMonth] /= FMeanTAmbCnt;
    if (FOnMonthReady)
        FOnMonthReady(this);
    // Moves on only after the event, so the listener still sees the closed month as CurMonth.
    // December wraps to 1, while FLastMonth keeps counting: twelve calls from January bring it to
    // 13, and LastMonth() returns 12.
    FCurMonth = FCurMonth >= 12 ? 1 : FCurMonth + 1;
    ++FLastMonth;
    FMeanTAmbCnt = 0;
}
