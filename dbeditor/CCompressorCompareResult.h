// The compressor comparison of the database editor: every compressor of
// the database that passes a filter (manufacturer, refrigerant, nominal
// voltage, the evaporation temperatures its envelope reaches, mains
// frequency and type), evaluated at one design condition, with its
// capacity and COP; those outside the capacity range or outside their
// envelope at the condition are left out. No widget.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Compressor.Types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TvbkManufacturerList;

struct TCompressorCompareResult {
    std::string Manufacturer;
    // The compressor's name, not its identity.
    std::string Name;
    TCompressorType CompType = ctReciprocating;
    TMotorConfiguration Motor = mcHermetic;
    std::string Refrig;
    TFrequency Frequency = f50;
    double Voltage = 0;
    // The envelope's evaporation temperatures, degC.
    double TeMin = 0;
    double TeMax = 0;
    // Qe in W at the condition.
    double Capacity = 0;
    double COP = 0;
};

// Owns its results.
class TCompressorCompareResultList {
public:
    // The household condition of EN 12900 (MBP, Te -25 degC, T1 32 degC,
    // Tc 55 degC), no frequency, voltages 0 .. 1000 V, capacities 0 ..
    // 100 kW, envelopes reaching -30 .. 10 degC, no manufacturer or
    // refrigerant, every type.
    TCompressorCompareResultList();

    int Count() const { return static_cast<int>(FItems.size()); }
    TCompressorCompareResult* Items(int Index) const
    {
        return FItems.at(static_cast<std::size_t>(Index)).get();
    }
    TCompressorCompareResult* GetItem(int Index) const { return Items(Index); }
    // Replaces (and frees) the result at Index.
    void SetItem(int Index, std::unique_ptr<TCompressorCompareResult> Item);
    int Add(std::unique_ptr<TCompressorCompareResult> Item);
    void Insert(int Index, std::unique_ptr<TCompressorCompareResult> Item);
    // Takes the result out of the list without freeing it; nullptr when it
    // is not in the list.
    std::unique_ptr<TCompressorCompareResult> Extract(const TCompressorCompareResult* Item);
    // Frees the result; its former index, -1 when it was not in the list.
    int Remove(const TCompressorCompareResult* Item);
    int IndexOf(const TCompressorCompareResult* Item) const;
    TCompressorCompareResult* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TCompressorCompareResult* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    void Clear() { FItems.clear(); }

    // Empties the list and fills it with the compressors of the database
    // that pass the filter, in database order. The filters that need no
    // evaluation come first; each compressor passing them is evaluated once.
    void CreateList(const TvbkManufacturerList& ManList);
    // The evaluations of the last CreateList.
    int Evaluations() const { return FEvaluations; }

    TTestCondition TestCondition;
    TFrequencySet Frequencies;
    double VMin = 0;
    double VMax = 1000;
    double CapMin = 0;
    double CapMax = 100;
    double TeMin = -30;
    double TeMax = 10;
    const TvbkStringList& Manufacturers() const { return FManufacturers; }
    void SetManufacturers(const TvbkStringList& Value) { FManufacturers = Value; }
    const TvbkStringList& Refrigerants() const { return FRefrigerants; }
    void SetRefrigerants(const TvbkStringList& Value) { FRefrigerants = Value; }
    TCompressorTypes CompTypes;

private:
    std::vector<std::unique_ptr<TCompressorCompareResult>> FItems;
    TvbkStringList FManufacturers;
    TvbkStringList FRefrigerants;
    int FEvaluations = 0;
};
