// The rating points: fixed operating conditions at which every system of a
// project is calculated once, beside the yearly run. Refrigeration points
// (ambient, relative humidity, LT and MT cooling load) and heat-pump points
// (ambient, supply and return water temperature, heating load), each kind in
// an owning list stored in its own project section ("RatingPoints",
// "RatingPointsHP") with one further section per point. Beside them the
// holders of the figures of each system at each point, as the
// rating-points view shows them (W for capacities and powers, K for
// temperatures).
#pragma once

#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkPackResults;

class TRatingPointsInfo {
public:
    // Tamb follows the calling thread's standard ambient at the dimensioning
    // cooling capacity; relative humidity 50 %, loads 0 W.
    TRatingPointsInfo();

    // Copies entered, suggested and default numbers of the four values.
    void Assign(const TRatingPointsInfo& APoint);
    // Keys "Tamb", "RelHum", "CapLoadLT", "CapLoad" in Section; a missing key
    // leaves its value unentered.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    TvbkTemperature& Tamb() { return FTamb; }
    const TvbkTemperature& Tamb() const { return FTamb; }
    TvbkNoUnit& RelHum() { return FRelHum; }
    const TvbkNoUnit& RelHum() const { return FRelHum; }
    TvbkHeatFlowRate& CapLoadLT() { return FCapLoadLT; }
    const TvbkHeatFlowRate& CapLoadLT() const { return FCapLoadLT; }
    TvbkHeatFlowRate& CapLoad() { return FCapLoad; }
    const TvbkHeatFlowRate& CapLoad() const { return FCapLoad; }

private:
    TvbkTemperature FTamb;
    TvbkNoUnit FRelHum;
    TvbkHeatFlowRate FCapLoadLT;
    TvbkHeatFlowRate FCapLoad;
};

class TRatingPointsInfoHP {
public:
    // Tamb, TSupply and TReturn follow the calling thread's standard
    // heat-pump values; load 0 W.
    TRatingPointsInfoHP();

    void Assign(const TRatingPointsInfoHP& APoint);
    // Keys "Tamb", "TSupply", "TReturn", "CapLoad" in Section.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    TvbkTemperature& Tamb() { return FTamb; }
    const TvbkTemperature& Tamb() const { return FTamb; }
    TvbkTemperature& TSupply() { return FTSupply; }
    const TvbkTemperature& TSupply() const { return FTSupply; }
    TvbkTemperature& TReturn() { return FTReturn; }
    const TvbkTemperature& TReturn() const { return FTReturn; }
    TvbkHeatFlowRate& CapLoad() { return FCapLoad; }
    const TvbkHeatFlowRate& CapLoad() const { return FCapLoad; }

private:
    TvbkTemperature FTamb;
    TvbkTemperature FTSupply;
    TvbkTemperature FTReturn;
    TvbkHeatFlowRate FCapLoad;
};

// An owning list of rating points of one kind, stored under the count key
// in its section and each point i in the section Section + "_" + i.
template <class TPoint>
class TRatingPointsList {
public:
    // Four default points.
    TRatingPointsList() { ResetDefault(); }
    virtual ~TRatingPointsList() = default;
    TRatingPointsList(const TRatingPointsList&) = delete;
    TRatingPointsList& operator=(const TRatingPointsList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TPoint* GetItem(int Index) const { return FItems[CheckedIndex(Index)].get(); }
    // EListError for an index outside the list.
    // Frees the point at Index and takes APoint in its place.
    void SetItem(int Index, std::unique_ptr<TPoint> APoint)
    {
        FItems[CheckedIndex(Index)] = std::move(APoint);
    }
    TPoint* Items(int Index) const { return GetItem(Index); }
    // Takes APoint and returns its index.
    int Add(std::unique_ptr<TPoint> APoint)
    {
        FItems.push_back(std::move(APoint));
        return Count() - 1;
    }
    void Delete(int Index)
    {
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(Index)));
    }
    void Clear() { FItems.clear(); }

    // Clears the list and adds four new default points.
    void ResetDefault();
    // Clears the list; with the count key present reads that many points (a
    // negative count gives none, and no more are made than up to the last
    // point section present); without it four default points.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    // Clears the list and adds a copy of every point of AList.
    void Assign(const TRatingPointsList& AList);

protected:
    virtual const char* CountKey() const = 0;

private:
    std::size_t CheckedIndex(int Index) const;

    std::vector<std::unique_ptr<TPoint>> FItems;
};

class TRatingPointsInfoList : public TRatingPointsList<TRatingPointsInfo> {
protected:
    const char* CountKey() const override { return "NumberRatingPoints"; }
};

class TRatingPointsInfoListHP : public TRatingPointsList<TRatingPointsInfoHP> {
protected:
    const char* CountKey() const override { return "NumberRatingPointsHP"; }
};

extern template class TRatingPointsList<TRatingPointsInfo>;
extern template class TRatingPointsList<TRatingPointsInfoHP>;

// The figures of one rating point of one system. Qe is the evaporator
// side, Qc the condenser side, W electric power; Req required, Del
// delivered; Tot total, Mech by the compressors, Free free cooling, Ground
// ground-water cooling, Useful delivered to the loads; HR heat recovery;
// Comp the compressors (_pc the parallel ones), Evap evaporator fans and
// pumps, RefPump and SecPump the refrigerant and secondary pumps, Add the
// auxiliaries, Mech compressors and auxiliaries, Tot everything.
class TRPResult {
public:
    // Every figure 0 and six empty result records.
    TRPResult();
    ~TRPResult();
    TRPResult(const TRPResult&) = delete;
    TRPResult& operator=(const TRPResult&) = delete;

    // Medium-temperature stage.
    double QeReqTotMT = 0.0, QeReqMechMT = 0.0, QeReqFreeMT = 0.0, QeReqGroundMT = 0.0;
    double QeDelTotMT = 0.0, QeDelMechMT = 0.0, QeDelFreeMT = 0.0, QeDelGroundMT = 0.0, QeDelUsefulMT = 0.0;
    double QeeReqFreeMT = 0.0;
    double WCompMT = 0.0, WCompMT_pc = 0.0, QHRMT = 0.0, WFreeMT = 0.0, WGroundMT = 0.0, WEvapMT = 0.0;
    double WRefPumpMT = 0.0, WSecPumpMT = 0.0, WMechMT = 0.0, WAddMT = 0.0, WTotMT = 0.0;
    double QcReqTotMT = 0.0, QcReqMechMT = 0.0, QcDelTotMT = 0.0, QcDelMechMT = 0.0, QcDelUsefulMT = 0.0;
    // The backup heater.
    double WBackupBoiler = 0.0, QcDelBackupBoiler = 0.0, BackupBoilerCap = 0.0;
    // Low-temperature stage.
    double QeReqTotLT = 0.0, QeReqMechLT = 0.0, QeReqFreeLT = 0.0, QeReqGroundLT = 0.0;
    double QeDelTotLT = 0.0, QeDelMechLT = 0.0, QeDelFreeLT = 0.0, QeDelGroundLT = 0.0, QeDelUsefulLT = 0.0;
    double QeeReqFreeLT = 0.0;
    double WCompLT = 0.0, QHRLT = 0.0, WFreeLT = 0.0, WGroundLT = 0.0, WEvapLT = 0.0;
    double WRefPumpLT = 0.0, WSecPumpLT = 0.0, WMechLT = 0.0, WAddLT = 0.0, WTotLT = 0.0;
    double QcReqTotLT = 0.0, QcReqMechLT = 0.0, QcDelTotLT = 0.0, QcDelMechLT = 0.0, QcDelUsefulLT = 0.0;
    // The whole system.
    double QeReqTot = 0.0, QeReqMech = 0.0, QeReqFree = 0.0, QeReqGround = 0.0;
    double QeDelTot = 0.0, QeDelMech = 0.0, QeDelFree = 0.0, QeDelGround = 0.0, QeDelUseful = 0.0;
    double WComp = 0.0, QHR = 0.0, WFree = 0.0, WGround = 0.0, WEvap = 0.0;
    double WRefPump = 0.0, WSecPump = 0.0, WMech = 0.0, WAdd = 0.0, WTot = 0.0;
    double QcReqTot = 0.0, QcReqMech = 0.0, QcDelTot = 0.0, QcDelMech = 0.0, QcDelUseful = 0.0;
    // Water side.
    double TSupply = 0.0, TSupplyLT = 0.0, TReturn = 0.0, TReturnLT = 0.0;
    double QeDelMTOnly = 0.0, QcCondLT = 0.0;
    // The power saved against the reference system (its WTot less this
    // one's); written with the savings of the result page.
    double DE = 0.0;

    // The operating points: the lower and upper bracketing capacity states
    // and the weighted result, of each stage.
    TvbkPackResults& MinCalc() const { return *FMinCalc; }
    TvbkPackResults& MaxCalc() const { return *FMaxCalc; }
    TvbkPackResults& WeightCalc() const { return *FWeightCalc; }
    TvbkPackResults& MinCalcLT() const { return *FMinCalcLT; }
    TvbkPackResults& MaxCalcLT() const { return *FMaxCalcLT; }
    TvbkPackResults& WeightCalcLT() const { return *FWeightCalcLT; }

private:
    std::unique_ptr<TvbkPackResults> FMinCalc;
    std::unique_ptr<TvbkPackResults> FMaxCalc;
    std::unique_ptr<TvbkPackResults> FWeightCalc;
    std::unique_ptr<TvbkPackResults> FMinCalcLT;
    std::unique_ptr<TvbkPackResults> FMaxCalcLT;
    std::unique_ptr<TvbkPackResults> FWeightCalcLT;
};

// The points of one system, with what the view needs to know of it: which
// parts the system has, copies of its medium- and low-temperature pack
// properties, its name, type, position in the run and whether it is the
// reference.
class TRPResultList {
public:
    // No points; the medium-temperature properties of an upper stage, the
    // low-temperature ones of a low stage.
    TRPResultList();
    ~TRPResultList();
    TRPResultList(const TRPResultList&) = delete;
    TRPResultList& operator=(const TRPResultList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError for an index outside the list.
    TRPResult& GetItem(int Index) const;
    TRPResult& Items(int Index) const { return GetItem(Index); }
    // Takes the point and returns its index.
    int Add(std::unique_ptr<TRPResult> AResult);
    void Delete(int Index);
    void Clear() { FItems.clear(); }

    TvbkPackProperties& Properties() const { return *FProperties; }
    TvbkPackProperties& LTProperties() const { return *FLTProperties; }

    bool HasTwoStage = false;
    bool HasTwoOneStage = false;
    bool HasTwoOneStageCommon = false;
    bool HasHeatRecoveryMT = false;
    bool HasHeatRecoveryLT = false;
    bool HasFreeCoolingMT = false;
    bool HasFreeCoolingLT = false;
    bool HasGWCooling = false;
    bool HasBackupBoiler = false;
    bool HasBoilerOnly = false;
    bool HasParallelComp = false;
    bool HasEjector = false;
    bool HasTransCritCycle = false;
    bool HasWaterUsage = false;
    bool HasCondenserPump = false;
    bool HasCondenserFan = false;
    bool HasQeReq = false;
    bool HasQcReq = false;
    bool HasFloodedMT = false;
    bool HasFloodedLT = false;
    bool HasIndirectMT = false;
    bool HasIndirectLT = false;
    bool IsAdvancedCondenser = false;
    std::string SystemName;
    TvbkSystemType SystemType = stOneStage;
    int SysIdx = 0;
    bool ReferenceSystem = false;

private:
    std::vector<std::unique_ptr<TRPResult>> FItems;
    std::unique_ptr<TvbkPackProperties> FProperties;
    std::unique_ptr<TvbkPackProperties> FLTProperties;
};

// One list of points per system of the run.
class TSystemsResultsList {
public:
    TSystemsResultsList();
    ~TSystemsResultsList();
    TSystemsResultsList(const TSystemsResultsList&) = delete;
    TSystemsResultsList& operator=(const TSystemsResultsList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // A smaller count frees the lists beyond it, a larger one adds empty
    // entries.
    void SetCount(int Value);
    // EListError for an index outside the list and for an empty entry.
    TRPResultList& GetItem(int Index) const;
    TRPResultList& Items(int Index) const { return GetItem(Index); }
    // The entry holds a list.
    bool HasItem(int Index) const;
    // The list at Index in place of the one there (freed); EListError for
    // an index outside the list.
    void SetItem(int Index, std::unique_ptr<TRPResultList> AList);
    int Add(std::unique_ptr<TRPResultList> AList);
    void Delete(int Index);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRPResultList>> FItems;
};
