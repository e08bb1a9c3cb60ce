// One performance quantity of one compressor (cooling capacity, power
// input, current or heat rejection): the EN 12900 polynomial of every
// capacity step and, optionally, the manufacturer's raw rating table of
// each step from which such a polynomial is fitted.
//
// Step 0 is "off": always defined, all coefficients zero. Steps
// 1..CapacitySteps are the compressor's steps, the last one full load.
// Coefficients are kept as published; DataFactor (1 for W, 1000 for kW) and
// ConvFactor are stored beside them and applied by the evaluation.
//
// The raw table of a step has NumTe + 1 rows and NumTc + 1 columns: row 0
// holds the Tc values (columns 1..NumTc), column 0 the Te values (rows
// 1..NumTe), cell (i, j) the value at Te i and Tc j. -300 marks an empty
// cell; the fit ignores every cell at or below -273. A step without table
// has one empty row (NumTe 0, NumTc -1).
//
// No operation checks its indices: CapStep lies in 0..CapacitySteps, Index
// in 1..10 for coefficients, rows and columns inside the step's table.
#pragma once

#include "Zav.Base.MultiCurveFit.h"
#include "Zav.Compressor.Types.h"

#include <span>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkStringList;

// The EN 12900 form as the model of a curve fit: X[0] is Te, X[1] Tc, A the
// coefficients C1..C10; PolyGradient gives the ten terms 1, Te, Tc, Te^2,
// Te Tc, Tc^2, Te^3, Te^2 Tc, Te Tc^2, Tc^3.
double PolyValue(const TCurveFitPoint& X, std::span<const double> A);
void PolyGradient(const TCurveFitPoint& X, std::span<const double> A, int Nterms, std::span<double> D);

// The value of an empty cell of a raw table.
constexpr double RawDataEmptyValue = -300.0;
// Largest NumTe or NumTc accepted from a stored element; a larger count (or
// one below -1) marks the stored element as damaged.
constexpr int MaxRawTableSize = 1000;

class TvbkCompressorPolyElement {
public:
    TvbkCompressorPolyElement();
    virtual ~TvbkCompressorPolyElement();
    TvbkCompressorPolyElement(const TvbkCompressorPolyElement&) = delete;
    TvbkCompressorPolyElement& operator=(const TvbkCompressorPolyElement&) = delete;

    // Frees all arrays, then SetCapacitySteps(1); the flags and factors keep
    // their values.
    void Clear();
    // Resizes to Value + 1 steps; every step becomes undefined with zero
    // coefficients and its table is cut to row 0; then step 0 is defined.
    void SetCapacitySteps(int Value);
    int CapacitySteps() const { return FCapacitySteps; }

    // Stores the coefficients and marks the step defined.
    void DefineCoeff(int CapStep, const TCoeffArray& Coeff);
    TCoeffArray GetCoeff(int CapStep) const { return FCoeff[CapStep]; }
    TCoeffArray Coeff(int CapStep) const { return GetCoeff(CapStep); }
    // Coefficient Index (1..10).
    double GetCoeffVal(int CapStep, int Index) const { return FCoeff[CapStep][Index - 1]; }
    double CoeffVal(int CapStep, int Index) const { return GetCoeffVal(CapStep, Index); }
    bool GetDefined(int CapStep) const { return FDefined[CapStep]; }
    void SetDefined(int CapStep, bool Value) { FDefined[CapStep] = Value; }
    bool Defined(int CapStep) const { return GetDefined(CapStep); }
    // Every step's coefficients and flags (the arrays the comparisons use).
    const std::vector<TCoeffArray>& CoeffArrays() const { return FCoeff; }
    const std::vector<bool>& DefinedArray() const { return FDefined; }

    // A table of NumTe + 1 rows and NumTc + 1 columns, every cell -300.
    void SetRawNumTeTc(int CapStep, int NumTe, int NumTc);
    int GetRawNumTe(int CapStep) const;
    int GetRawNumTc(int CapStep) const;
    int RawNumTe(int CapStep) const { return GetRawNumTe(CapStep); }
    int RawNumTc(int CapStep) const { return GetRawNumTc(CapStep); }
    // Cell (Index, 0) and cell (0, Index).
    double GetRawTe(int CapStep, int Index) const { return FRawData[CapStep][Index][0]; }
    void SetRawTe(int CapStep, int Index, double Value) { FRawData[CapStep][Index][0] = Value; }
    double GetRawTc(int CapStep, int Index) const { return FRawData[CapStep][0][Index]; }
    void SetRawTc(int CapStep, int Index, double Value) { FRawData[CapStep][0][Index] = Value; }
    // Cell (Te, Tc).
    double GetRawData(int CapStep, int Te, int Tc) const { return FRawData[CapStep][Te][Tc]; }
    void SetRawData(int CapStep, int Te, int Tc, double Value) { FRawData[CapStep][Te][Tc] = Value; }
    // Every step's table becomes one empty row; coefficients and flags stay.
    void ClearRawData();

    // Fits a polynomial to the table of every step that is not defined yet;
    // a step with no more valid cells than coefficients, or whose fit does
    // not converge, stays undefined.
    void PolyFromData();
    // PolyFromData, then PolyDefined and ClearRawData.
    void ConvertToPoly();
    // Polynomials: the last step's coefficients do not sum to zero. Tables:
    // the last step's table holds more than 10 real values (above -273 and
    // not zero).
    bool Valid() const;
    // Compares coefficients (times DataFactor), Defined flags, PolyDefined
    // and CapacitySteps; the outcome is kept in CompareDetails. True when
    // nothing differs. Raw tables and ConvFactor take no part.
    bool SamePolyElement(const TvbkCompressorPolyElement& AElement);
    TElementCompareResults CompareDetails() const { return FCompareDetails; }
    // Copies another element; step 0 and CompareDetails are not copied.
    void Assign(const TvbkCompressorPolyElement& PolyElem);
    // Appends the raw tables as delimited lines (Tc down, Te across) with
    // the list and decimal separators of the user's locale.
    void ExportToCsv(TvbkStringList& AList) const;

    // Reads the element from the keys Key + ... of Section; the number of
    // steps is CapSteps. A stored table size above MaxRawTableSize or below
    // -1, or one with more temperatures and cells than the section has
    // keys, is damage: that step gets no table (its flag and coefficients
    // are read as stored).
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key, int CapSteps);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key) const;

    bool PolyDefined() const { return FPolyDefined; }
    void SetPolyDefined(bool Value) { FPolyDefined = Value; }
    int DataFactor() const { return FDataFactor; }
    void SetDataFactor(int Value) { FDataFactor = Value; }
    double ConvFactor() const { return FConvFactor; }
    void SetConvFactor(double Value) { FConvFactor = Value; }

private:
    using TRawTable = std::vector<std::vector<double>>;

    std::vector<TCoeffArray> FCoeff;
    std::vector<bool> FDefined;
    std::vector<TRawTable> FRawData;
    bool FPolyDefined = true;
    int FCapacitySteps = 0;
    int FDataFactor = 1;
    double FConvFactor = 1.0;
    TElementCompareResults FCompareDetails;
};
