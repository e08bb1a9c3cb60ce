// The rating points: fixed operating conditions at which every system of a
// project is calculated once, beside the yearly run. Refrigeration points
// (ambient, relative humidity, LT and MT cooling load) and heat-pump points
// (ambient, supply and return water temperature, heating load), each kind in
// an owning list stored in its own project section ("RatingPoints",
// "RatingPointsHP") with one further section per point.
#pragma once

#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>
#include <vector>

class TvbkBinaryIniFile;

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
