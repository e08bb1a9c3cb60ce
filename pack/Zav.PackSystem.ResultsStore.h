// The results of one system's yearly calculation: one record per time step
// (TvbkSystemResultsStore) with copies of the operating-point solvers'
// result records, the loads asked for, the extra powers and the states of
// that hour, and the owning list of those records
// (TvbkSystemResultsStoreList), which sums every hour into twelve monthly
// values and yearly totals, counts the hours in which the demand was not
// met, averages the ambient temperature per month and tells its listener
// when a month is finished. Every added step also leaves its hourly values
// (TvbkHourlyResults: what the hourly curves show, as numbers); a list that
// does not keep its steps frees each step's records once it is added.
//
// Powers and heat flows in W; every step is one hour, so an energy total
// adds power x 3600 s (J). Temperatures in K. Main thread only.
#pragma once

#include "Zav.CycleCalc.Results.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.HourlyResults.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TvbkBasicCompressorQuelvor;
class TvbkPumpPower;
// The distinct records of a list's steps (ResultsStore.cpp).
class TvbkSharedPackResults;

// Twelve values indexed by month 1..12; another index raises
// EArgumentOutOfRangeException.
class TvbkMonthArray {
public:
    double& operator[](int Month) { return FValues[Slot(Month)]; }
    double operator[](int Month) const { return FValues[Slot(Month)]; }

private:
    static std::size_t Slot(int Month);
    std::array<double, 12> FValues{};
};

// The month sums of one stage (energies in J; TAmb the sum, then the mean
// ambient of the month in K).
struct TvbkMonthResult {
    TvbkMonthArray TAmb;
    TvbkMonthArray EMonthComp;          // compressors
    TvbkMonthArray EMonthComp_pc;       // parallel compressors
    TvbkMonthArray EMonthCondFan;
    TvbkMonthArray EMonthCondPump;
    TvbkMonthArray EMonthRefPump;       // refrigerant pump
    TvbkMonthArray EMonthSecPump;       // secondary pump
    TvbkMonthArray EHeatRecov;          // heat delivered by heat recovery
    TvbkMonthArray EQMonthFreeCool;     // cooling by free cooling
    TvbkMonthArray EQMonthGround;       // cooling by ground water
    TvbkMonthArray EQMonthBoiler;       // heat from the backup heater
    TvbkMonthArray EWMonthFreeCool;     // power of free cooling
    TvbkMonthArray EWMonthGroundwater;
    TvbkMonthArray EWMonthBoiler;       // backup heater consumption
    TvbkMonthArray EWMonthEvap;         // evaporator fans and pumps
};

// The efficiencies of a result record: EER, EERStar, COP, COPStar from the
// compressor power, COPCarnot from the secondary supply temperatures, EERS
// with the auxiliary powers WAdd1 and WAdd2, COSP with WAddHP and EtaHP.
// QeAdd and QcAdd are heat delivered beside the pack, QeSub and QcSub heat
// that does not count (the other stage's). A zero divisor gives 0.
// A heat pump's (HeatPump) Carnot COP is taken between the heating water's
// supply and the source at its own temperature, the record's TAmbCalc (the
// air, the ground, the source water as it comes to the evaporator), not the
// evaporator's secondary supply, which the zone-model water evaporator
// holds as its outlet; a record without heating-water supply (the pack did
// not run) has none.
void CalcEfficiencies(TvbkPackResults& R, double QeAdd, double QcAdd, double QeSub, double QcSub, double WAdd1,
                      double WAdd2, double WAddHP, bool HeatPump = false);

// One time step.
class TvbkSystemResultsStore {
public:
    // The MT records (lower, upper, hour's, lowest) created empty.
    explicit TvbkSystemResultsStore(TDateTime ADateTime);
    ~TvbkSystemResultsStore();
    TvbkSystemResultsStore(const TvbkSystemResultsStore&) = delete;
    TvbkSystemResultsStore& operator=(const TvbkSystemResultsStore&) = delete;

    // Steps come from one pool of their own: a year makes 8 760 of them, and
    // the general heap, fragmented by the year before, finds room for each
    // slowly.
    static void* operator new(std::size_t Size);
    static void operator delete(void* P, std::size_t Size) noexcept;

    // The MT stage of a refrigeration system: the solver's records (their
    // efficiencies computed first), weights and the hour's loads; the pump
    // powers from the pump models (nullptr: none) at the MT load without
    // the LT stage's heat.
    void AddResults(TvbkBasicCompressorQuelvor& Quelvor, const TvbkPumpPower* AWRefPump,
                    const TvbkPumpPower* AWSecPump, double AQeReqTot, double AQeReqMech, double AQeFree,
                    double AQeGround, double AQeCondLT, double AWFreeCool, double AWGroundWater,
                    TvbkSystemState ASystemState, TvbkPackState APackState);
    // The LT stage of a refrigeration system.
    void AddResultsLT(TvbkBasicCompressorQuelvor& Quelvor, const TvbkPumpPower* AWRefPump,
                      const TvbkPumpPower* AWSecPump, double AQeReqTotLT, double AQeReqMechLT, double AQeFreeLT,
                      double AQeGroundLT, double AWFreeCoolLT, double AWGroundwaterLT,
                      TvbkPackState APackStateLT);
    // The MT (top) stage of a heat pump with the backup heater's figures.
    void AddResultsHP(TvbkBasicCompressorQuelvor& Quelvor, double AQcReqTot, double AQcCondLT,
                      double AQcReqBackup, double AQcDelBackup, double ABackupCap, double AWBackupHeater,
                      double AQeReq, TvbkSystemState ASystemState, TvbkPackState APackState);
    // The low stage of a heat pump.
    void AddResultsLTHP(TvbkBasicCompressorQuelvor& Quelvor, double AQcReqTot, double AQeReq,
                        TvbkPackState APackState);

    TDateTime DateTime() const { return FDateTime; }
    const TvbkPackResults& MinCalc() const { return *FMinCalc; }
    const TvbkPackResults& MaxCalc() const { return *FMaxCalc; }
    const TvbkPackResults& WeightCalc() const { return *FWeightCalc; }
    const TvbkPackResults& LowestCalc() const { return *FLowestCalc; }
    // The LT records; nullptr while the step has none.
    const TvbkPackResults* MinCalcLT() const { return FMinCalcLT.get(); }
    const TvbkPackResults* MaxCalcLT() const { return FMaxCalcLT.get(); }
    const TvbkPackResults* WeightCalcLT() const { return FWeightCalcLT.get(); }
    const TvbkPackResults* LowestCalcLT() const { return FLowestCalcLT.get(); }
    bool HasLT() const { return FHasLT; }
    double WRefPump() const { return FWRefPump; }
    double WSecPump() const { return FWSecPump; }
    double WRefPumpLT() const { return FWRefPumpLT; }
    double WSecPumpLT() const { return FWSecPumpLT; }
    double QeReqTot() const { return FQeReqTot; }
    double QeReqTotLT() const { return FQeReqTotLT; }
    double QeReqMech() const { return FQeReqMech; }
    double QeReqMechLT() const { return FQeReqMechLT; }
    double QeFree() const { return FQeFree; }
    double QeFreeLT() const { return FQeFreeLT; }
    double QeGround() const { return FQeGround; }
    double QeGroundLT() const { return FQeGroundLT; }
    double WFreeCool() const { return FWFreeCool; }
    double WFreeCoolLT() const { return FWFreeCoolLT; }
    double WGroundwater() const { return FWGroundwater; }
    double WGroundwaterLT() const { return FWGroundwaterLT; }
    double WBackupHeater() const { return FWBackupHeater; }
    double WBackupHeaterLT() const { return FWBackupHeaterLT; }
    TvbkSystemState SystemState() const { return FSystemState; }
    TvbkPackState PackState() const { return FPackState; }
    TvbkPackState PackStateLT() const { return FPackStateLT; }
    double QeCondLT() const { return FQeCondLT; }
    bool IsAdvancedCondenser() const { return FIsAdvancedCondenser; }
    bool IsAdvancedEvaporator() const { return FIsAdvancedEvaporator; }
    double Weight() const { return FWeight; }
    double PropWeight() const { return FPropWeight; }
    double WeightLT() const { return FWeightLT; }
    double PropWeightLT() const { return FPropWeightLT; }
    bool Continuous() const { return FContinuous; }
    bool ContinuousLT() const { return FContinuousLT; }
    double QcReqTot() const { return FQcReqTot; }
    double QcReqTotLT() const { return FQcReqTotLT; }
    double QcReqBackup() const { return FQcReqBackup; }
    double QcReqBackupLT() const { return FQcReqBackupLT; }
    double QcDelBackup() const { return FQcDelBackup; }
    double QcDelBackupLT() const { return FQcDelBackupLT; }
    double BackupHeaterCap() const { return FBackupHeaterCap; }
    double BackupHeaterCapLT() const { return FBackupHeaterCapLT; }
    double QeDelMTOnly() const { return FQeDelMTOnly; }
    double QcCondLT() const { return FQcCondLT; }
    double WAdditional() const { return FWRefPump + FWSecPump + FWFreeCool + FWGroundwater; }
    double WAdditionalLT() const { return FWRefPumpLT + FWSecPumpLT + FWFreeCoolLT + FWGroundwaterLT; }

private:
    friend class TvbkSystemResultsStoreList;

    // The solver's four records into this step's MT (LT: the LT records,
    // created here) copies, and its weights.
    void CopyRecords(const TvbkBasicCompressorQuelvor& Quelvor);
    void CopyRecordsLT(const TvbkBasicCompressorQuelvor& Quelvor);
    // Every record replaced by the one of the same bits that Shared holds,
    // or added to Shared.
    void ShareRecords(TvbkSharedPackResults& Shared);
    // The stored copies of the four records Live into Copies: through
    // FShared when the step was made by a list
    // (TvbkSystemResultsStoreList::NewStep).
    void StoredCopies(const std::array<const TvbkPackResults*, 4>& Live,
                      const std::array<std::shared_ptr<const TvbkPackResults>*, 4>& Copies);

    TDateTime FDateTime = 0.0;
    // The records of the list that made the step, until it is added.
    std::shared_ptr<TvbkSharedPackResults> FShared;
    // Made by a list that does not keep its steps: the step lives for its
    // hour only, and its copies come from the general heap (the thread's
    // own), not from the records' pool that every thread shares.
    bool FTransient = false;
    // The records, never changed once made: steps with records of the same
    // bits share one copy of them (ShareRecords).
    std::shared_ptr<const TvbkPackResults> FMinCalc;
    std::shared_ptr<const TvbkPackResults> FMaxCalc;
    std::shared_ptr<const TvbkPackResults> FWeightCalc;
    std::shared_ptr<const TvbkPackResults> FMinCalcLT;
    std::shared_ptr<const TvbkPackResults> FMaxCalcLT;
    std::shared_ptr<const TvbkPackResults> FWeightCalcLT;
    std::shared_ptr<const TvbkPackResults> FLowestCalc;
    std::shared_ptr<const TvbkPackResults> FLowestCalcLT;
    bool FHasLT = false;
    double FWRefPump = 0.0;
    double FWSecPump = 0.0;
    double FWRefPumpLT = 0.0;
    double FWSecPumpLT = 0.0;
    double FQeReqTot = 0.0;
    double FQeReqTotLT = 0.0;
    double FQeReqMech = 0.0;
    double FQeReqMechLT = 0.0;
    double FQeFree = 0.0;
    double FQeFreeLT = 0.0;
    double FQeGround = 0.0;
    double FQeGroundLT = 0.0;
    double FWFreeCool = 0.0;
    double FWFreeCoolLT = 0.0;
    double FWGroundwater = 0.0;
    double FWGroundwaterLT = 0.0;
    double FWBackupHeater = 0.0;
    double FWBackupHeaterLT = 0.0;
    TvbkSystemState FSystemState = ssOn;
    TvbkPackState FPackState = psOn;
    TvbkPackState FPackStateLT = psOn;
    double FQeCondLT = 0.0;
    bool FIsAdvancedCondenser = false;
    bool FIsAdvancedEvaporator = false;
    double FWeight = 0.0;
    double FPropWeight = 0.0;
    double FWeightLT = 0.0;
    double FPropWeightLT = 0.0;
    bool FContinuous = false;
    bool FContinuousLT = false;
    double FQcReqTot = 0.0;
    double FQcReqTotLT = 0.0;
    double FQcReqBackup = 0.0;
    double FQcReqBackupLT = 0.0;
    double FQcDelBackup = 0.0;
    double FQcDelBackupLT = 0.0;
    double FBackupHeaterCap = 0.0;
    double FBackupHeaterCapLT = 0.0;
    double FQeDelMTOnly = 0.0;
    double FQcCondLT = 0.0;
};

class TvbkSystemResultsStoreList;
// Raised synchronously by IncMonth, before the month moves on.
using TvbkMonthReadyEvent = std::function<void(TvbkSystemResultsStoreList* Sender)>;

// The owning list of the steps of one system's calculation with the month
// sums and the year totals (J, volumes in m3).
class TvbkSystemResultsStoreList {
public:
    // Empty; the current month FirstMonth (1..12).
    explicit TvbkSystemResultsStoreList(int FirstMonth = 1);
    ~TvbkSystemResultsStoreList();
    TvbkSystemResultsStoreList(const TvbkSystemResultsStoreList&) = delete;
    TvbkSystemResultsStoreList& operator=(const TvbkSystemResultsStoreList&) = delete;

    // A new step of the given time whose records, as they are stored,
    // are found among the list's without a copy being made where the list
    // holds them.
    std::unique_ptr<TvbkSystemResultsStore> NewStep(TDateTime ADateTime) const;
    // Appends a refrigeration (heat-pump) step, accumulates it into the
    // current month and the year and returns its index.
    int Add(std::unique_ptr<TvbkSystemResultsStore> AResultStore);
    int AddHP(std::unique_ptr<TvbkSystemResultsStore> AResultStore);
    // The ground-water balance (energies in J, volumes in m3): stored, and
    // its pump and fan energies added to the MT and system totals.
    void AddBalance(double EBalance, double EPumpBalance, double EFanBalance, double VGround, double VBalance);
    // Closes the current month: the mean ambient, the month-ready event,
    // then the next month (January after December).
    void IncMonth();

    // Whether the added steps are kept with their records (the default).
    // Otherwise an added step is counted into the sums and the hourly
    // values and then freed: Count stays 0, and NewStep makes steps that
    // copy their records without looking among stored ones.
    bool KeepSteps() const { return FKeepSteps; }
    void SetKeepSteps(bool Value) { FKeepSteps = Value; }
    // The hourly values of every step added with Add or AddHP, in the order
    // added (the plain list operations below change the kept steps only).
    const TvbkHourlyResults& Hours() const { return FHours; }
    int HourCount() const { return FHours.Count(); }
    // Room for Hours more hourly values.
    void ReserveHours(int Hours) { FHours.Reserve(Hours); }
    // Gives back what only adding needs: the lookup of the stored records,
    // the last step of a list that does not keep them, the lookup of the
    // hourly points and the room the arrays hold beyond their hours.
    void Compact();

    // Plain list access; index errors raise EListError.
    int Count() const { return static_cast<int>(FItems.size()); }
    std::unique_ptr<TvbkSystemResultsStore> Extract(const TvbkSystemResultsStore* AResultStore);
    int Remove(const TvbkSystemResultsStore* AResultStore);
    int IndexOf(const TvbkSystemResultsStore* AResultStore) const;
    void Insert(int Index, std::unique_ptr<TvbkSystemResultsStore> AResultStore);
    TvbkSystemResultsStore* First() const { return GetItem(0); }
    TvbkSystemResultsStore* Last() const { return GetItem(Count() - 1); }
    TvbkSystemResultsStore* GetItem(int Index) const;
    TvbkSystemResultsStore* Items(int Index) const { return GetItem(Index); }
    TvbkSystemResultsStore* operator[](int Index) const { return GetItem(Index); }
    void SetItem(int Index, std::unique_ptr<TvbkSystemResultsStore> AResultStore);

    int FirstMonth() const { return FFirstMonth; }
    // The months completed when FirstMonth is 1 (above 12 when wrapped).
    int LastMonth() const { return FLastMonth - 1; }
    int CurMonth() const { return FCurMonth; }
    const TvbkMonthResult& MonthResult() const { return *FMonthResult; }
    const TvbkMonthResult& MonthResultLT() const { return *FMonthResultLT; }
    // The month sums to write by hand (a replayed run).
    TvbkMonthResult& MonthResult() { return *FMonthResult; }
    TvbkMonthResult& MonthResultLT() { return *FMonthResultLT; }
    const TvbkMonthReadyEvent& OnMonthReady() const { return FOnMonthReady; }
    void SetOnMonthReady(TvbkMonthReadyEvent Value) { FOnMonthReady = std::move(Value); }
    // Of the first stored step, else of the first added hour; false when
    // there is none.
    bool HasLT() const;
    bool IsAdvancedCondenser() const;
    bool IsAdvancedEvaporator() const;

    // Year totals (J).
    double EYearQeReqTot = 0.0, EYearQeReqMech = 0.0, EYearQeReqFree = 0.0, EYearQeReqGround = 0.0;
    double EYearQeReqTotLT = 0.0, EYearQeReqMechLT = 0.0, EYearQeReqFreeLT = 0.0, EYearQeReqGroundLT = 0.0;
    double EYearQeReqTotMT = 0.0, EYearQeReqMechMT = 0.0, EYearQeReqFreeMT = 0.0, EYearQeReqGroundMT = 0.0;
    double EYearQeDelTot = 0.0, EYearQeDelMech = 0.0, EYearQeDelFree = 0.0, EYearQeDelGround = 0.0,
           EYearQeDelBackup = 0.0;
    double EYearQeDelTotLT = 0.0, EYearQeDelMechLT = 0.0, EYearQeDelFreeLT = 0.0, EYearQeDelGroundLT = 0.0,
           EYearQeDelBackupLT = 0.0;
    double EYearQeDelTotMT = 0.0, EYearQeDelMechMT = 0.0, EYearQeDelFreeMT = 0.0, EYearQeDelGroundMT = 0.0,
           EYearQeDelBackupMT = 0.0;
    double EYearQeDelUsefulMT = 0.0, EYearQeDelUseful = 0.0;
    double EYearQcReqMech = 0.0, EYearQcReqTot = 0.0, EYearQcReqMechMT = 0.0, EYearQcReqTotMT = 0.0,
           EYearQcReqMechLT = 0.0, EYearQcReqTotLT = 0.0;
    double EYearQcDelMech = 0.0, EYearQcDelBackup = 0.0, EYearQcDelTot = 0.0;
    double EYearQcDelMechMT = 0.0, EYearQcDelBackupMT = 0.0, EYearQcDelTotMT = 0.0;
    double EYearQcDelMechLT = 0.0, EYearQcDelBackupLT = 0.0, EYearQcDelTotLT = 0.0;
    double EYearQcDelUseful = 0.0, EYearQcDelUsefulMT = 0.0;
    double EYearCompLT = 0.0, EYearCompMT = 0.0, EYearComp = 0.0, EYearCompMT_pc = 0.0;
    double EYearAddLT = 0.0, EYearAddMT = 0.0, EYearAdd = 0.0;
    double EYearMechLT = 0.0, EYearMechMT = 0.0, EYearMech = 0.0;
    double EYearTotLT = 0.0, EYearTotMT = 0.0, EYearTot = 0.0;
    double EYearEvapLT = 0.0, EYearEvapMT = 0.0, EYearEvap = 0.0;
    double EYearFreeLT = 0.0, EYearFreeMT = 0.0, EYearFree = 0.0;
    double EYearGroundLT = 0.0, EYearGroundMT = 0.0, EYearGround = 0.0;
    double EYearBoilerLT = 0.0, EYearBoilerMT = 0.0, EYearBoiler = 0.0;
    double EYearHRLT = 0.0, EYearHRMT = 0.0, EYearHR = 0.0;
    // The ground-water balance.
    double EYearBalance = 0.0, EYearPumpBalance = 0.0, EYearFanBalance = 0.0, VYearGround = 0.0,
           VYearBalance = 0.0;
    // Hours with unmet demand.
    int HYearDQLT = 0, HYearDQMT = 0, HYearDQ = 0;

private:
    void CheckIndex(int Index, int Limit) const;
    // Appends S (keeps it, or holds it as the last step until the next),
    // adds its hourly values and counts its ambient into the month's mean.
    TvbkSystemResultsStore& Append(std::unique_ptr<TvbkSystemResultsStore> S);
    // The index Add returns for the step just appended.
    int AddedIndex() const { return FKeepSteps ? Count() - 1 : FHours.Count() - 1; }

    std::vector<std::unique_ptr<TvbkSystemResultsStore>> FItems;
    bool FKeepSteps = true;
    // The step last appended to a list that does not keep its steps.
    std::unique_ptr<TvbkSystemResultsStore> FLastStep;
    TvbkHourlyResults FHours;
    // The records of the appended steps, one copy of each distinct one: a
    // year's hours repeat their records many times over.
    std::shared_ptr<TvbkSharedPackResults> FShared;
    int FMeanTAmbCnt = 0;
    int FFirstMonth = 1;
    int FLastMonth = 1;
    int FCurMonth = 1;
    std::unique_ptr<TvbkMonthResult> FMonthResult;
    std::unique_ptr<TvbkMonthResult> FMonthResultLT;
    TvbkMonthReadyEvent FOnMonthReady;
};
