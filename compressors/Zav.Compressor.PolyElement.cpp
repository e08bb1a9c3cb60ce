/*
 * Holds one compressor quantity as a ten-term polynomial in two temperatures per capacity step,
 * together with the raw table each polynomial can be fitted from. Three arrays share the step
 * index: coefficients, defined flags and tables; SetCapacitySteps sizes all of them and so must
 * run before a step is touched. Tables are sized with SetRawNumTeTc, filled cell by cell, then
 * turned into coefficients by PolyFromData or ConvertToPoly through the curve fit, with PolyValue
 * and PolyGradient as its model. Load and Save carry this state through keys of one section, and
 * Valid judges the last step only.
 */
#include "Zav.Compressor.PolyElement.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MultiCurveFit.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.StringList.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Magnitudes up to this count as zero, both for a single table cell and for the sum of a step's
// coefficients in Valid.
constexpr double PolyZeroLimit = 1e-12;
// Cells at or below this temperature-like value hold no data.
constexpr double RawDataValidLimit = -273.0;

// Stricter than the test in PolyFromData, which accepts a zero cell as a point of the fit. Here
// -300 and 0 are rejected while -272.9 and 5 pass.
bool IsRealCell(double Value)
{
    return Value > RawDataValidLimit && std::fabs(Value) > PolyZeroLimit;
}

// The terms of the EN 12900 form in Te and Tc; their coefficients are
// C1..C10 in this order.
void PolyTerms(double Te, double Tc, std::span<double> D)
{
    // The order fixes which coefficient belongs to which term. For Te = 2 and Tc = 3 the ten terms
    // are 1, 2, 3, 4, 6, 9, 8, 12, 18 and 27. D must have room for all ten.
    D[0] = 1.0;
    D[1] = Te;
    D[2] = Tc;
    D[3] = Te * Te;
    D[4] = Te * Tc;
    D[5] = Tc * Tc;
    D[6] = Te * Te * Te;
    D[7] = Te * Te * Tc;
    D[8] = Te * Tc * Tc;
    D[9] = Tc * Tc * Tc;
}

// The list separator of the user's locale: ";" where the decimal separator
// is the comma, else ",".
char UserListSeparator(char DecimalSeparator)
{
    return DecimalSeparator == ',' ? ';' : ',';
}

std::string StepKey(const std::string& Key, const char* Name, int Step)
{
    // The parts are joined without a separator after Key: "P", "Data_" and the indices 2, 3, 4
    // give "PData_2_3_4" through the three overloads. Load and Save both build their keys here, so
    // a change of the pattern makes stored elements unreadable.
    return Key + Name + std::to_string(Step);
}

std::string StepKey(const std::string& Key, const char* Name, int Step, int J)
{
    return StepKey(Key, Name, Step) + "_" + std::to_string(J);
}

std::string StepKey(const std::string& Key, const char* Name, int Step, int J, int K)
{
    return StepKey(Key, Name, Step, J) + "_" + std::to_string(K);
}

}  // namespace

double PolyValue(const TCurveFitPoint& X, std::span<const double> A)
{
    // A must hold at least ten coefficients; the loop does not look at the span's size.
    double d[10];
    PolyTerms(X[0], X[1], d);
    double sum = 0.0;
    for (int k = 0; k < 10; ++k)
        sum += A[k] * d[k];
    return sum;
}

// The model is linear in its coefficients, so the derivative by coefficient k is simply term k.
// That is why neither A nor the number of terms is needed.
void PolyGradient(const TCurveFitPoint& X, std::span<const double> /*A*/, int /*Nterms*/, std::span<double> D)
{
    PolyTerms(X[0], X[1], D);
}

// A new element has empty arrays, not even a step 0, until SetCapacitySteps, Clear, Load or Assign
// sizes them. Valid answers false in that state, because index 0 is not below the size 0.
TvbkCompressorPolyElement::TvbkCompressorPolyElement() = default;

TvbkCompressorPolyElement::~TvbkCompressorPolyElement()
{
    Clear();
}

void TvbkCompressorPolyElement::Clear()
{
    // The arrays are emptied first because SetCapacitySteps keeps row 0 of any table that still
    // exists; this way no old Tc values survive.
    FCoeff.clear();
    FDefined.clear();
    FRawData.clear();
    SetCapacitySteps(1);
}

void TvbkCompressorPolyElement::SetCapacitySteps(int Value)
{
    FCapacitySteps = Value;
    const size_t n = static_cast<size_t>(Value + 1);
    FCoeff.resize(n);
    FDefined.resize(n);
    FRawData.resize(n);
    // resize leaves the steps that were already there as they are, so the loop resets old and new
    // ones alike. Changing the number of steps therefore drops every polynomial.
    for (size_t s = 0; s < n; ++s) {
        FDefined[s] = false;
        FCoeff[s].fill(0.0);
        FRawData[s].resize(1);  // cut to row 0, which keeps its cells
    }
    FDefined[0] = true;
}

void TvbkCompressorPolyElement::DefineCoeff(int CapStep, const TCoeffArray& Coeff)
{
    FCoeff[CapStep] = Coeff;
    FDefined[CapStep] = true;
}

void TvbkCompressorPolyElement::SetRawNumTeTc(int CapStep, int NumTe, int NumTc)
{
    TRawTable& table = FRawData[CapStep];
    // NumTe 3 and NumTc 4 give 4 rows of 5 cells. NumTe 0 and NumTc -1 give one row without cells,
    // the form of a step that has no table.
    table.assign(static_cast<size_t>(NumTe + 1),
                 std::vector<double>(static_cast<size_t>(NumTc + 1), RawDataEmptyValue));
}

int TvbkCompressorPolyElement::GetRawNumTe(int CapStep) const
{
    return static_cast<int>(FRawData[CapStep].size()) - 1;
}

int TvbkCompressorPolyElement::GetRawNumTc(int CapStep) const
{
    // The width is read from row 0, so a table must keep that row even when it is empty.
    return static_cast<int>(FRawData[CapStep][0].size()) - 1;
}

void TvbkCompressorPolyElement::ClearRawData()
{
    // One empty row is assigned instead of clearing the table, since GetRawNumTc reads row 0
    // without asking whether it exists.
    for (TRawTable& table : FRawData)
        table.assign(1, std::vector<double>());
}

void TvbkCompressorPolyElement::PolyFromData()
{
    for (int s = 1; s <= FCapacitySteps; ++s) {
        // A step that already has coefficients keeps them, even if it also has a table.
        // SetDefined(false) makes it eligible for a new fit.
        if (FDefined[s])
            continue;
        const int numTe = GetRawNumTe(s);
        const int numTc = GetRawNumTc(s);
        // The points of one step; the buffers grow with the table.
        std::vector<TCurveFitPoint> x;
        std::vector<double> y;
        for (int i = 1; i <= numTe; ++i)
            for (int j = 1; j <= numTc; ++j) {
                const double value = GetRawData(s, i, j);
                if (value > RawDataValidLimit) {
                    TCurveFitPoint p{};
                    p[0] = GetRawTe(s, i);
                    p[1] = GetRawTc(s, j);
                    x.push_back(p);
                    y.push_back(value);
                }
            }
        if (x.empty())
            continue;
        const int npts = static_cast<int>(x.size());
        // Equal weights: each accepted cell pulls on the fit with the same strength.
        std::vector<double> w(x.size(), 1.0), yfit(x.size(), 0.0);
        std::vector<double> a(10, 0.0), sigmaA(10, 0.0);
        double chiSqR = 0.0;
        int niter = 0, exitCode = 0;
        TvbkStringList messages;
        bool ok = false;
        try {
            ok = CurveFit(x, y, w, npts, 10, a, sigmaA, chiSqR, yfit, niter, exitCode, 1e-10, 1e-7, false,
                          false, TCurveFitAdjustParams(), TCurveFitBeginStep(), PolyValue, PolyGradient,
                          messages);
        } catch (...) {
            ok = false;  // an arithmetic fault of the fit leaves the step undefined
        }
        // Both conditions are needed: the fit must report success and must have stopped on one of
        // the two convergence codes. On any other end the step's coefficients and flag are left
        // alone.
        if (!ok || (exitCode != CurveFitParamsConverged && exitCode != CurveFitChiSqConverged))
            continue;
        TCoeffArray coeff{};
        for (int k = 0; k < 10; ++k)
            coeff[static_cast<size_t>(k)] = a[static_cast<size_t>(k)];
        DefineCoeff(s, coeff);
    }
}

void TvbkCompressorPolyElement::ConvertToPoly()
{
    // The fit has to come first, because ClearRawData removes the tables it reads.
    PolyFromData();
    FPolyDefined = true;
    ClearRawData();
}

bool TvbkCompressorPolyElement::Valid() const
{
    const int last = FCapacitySteps;
    // Guards the indexing below, where neither vector access checks its bounds.
    if (last < 0 || static_cast<size_t>(last) >= FCoeff.size())
        return false;
    if (FPolyDefined) {
        double sum = 0.0;
        for (double c : FCoeff[static_cast<size_t>(last)])
            sum += c;
        return std::fabs(sum) > PolyZeroLimit;
    }
    // Only real values count: neither the -300 marker of an empty cell nor
    // anything else at or below -273, nor zero.
    int count = 0;
    const int numTe = GetRawNumTe(last);
    const int numTc = GetRawNumTc(last);
    for (int i = 1; i <= numTe; ++i)
        for (int j = 1; j <= numTc; ++j)
            if (IsRealCell(GetRawData(last, i, j)))
                ++count;
    // The polynomial has ten coefficients, so at least 11 usable cells are asked for.
    return count > 10;
}

bool TvbkCompressorPolyElement::SamePolyElement(const TvbkCompressorPolyElement& AElement)
{
    // The assignment discards the result of an earlier comparison; the later steps only add to it.
    FCompareDetails = CompareCoefArrays(FCoeff, AElement.FCoeff, FDataFactor, AElement.FDataFactor);
    FCompareDetails += CompareDefArrays(FDefined, AElement.FDefined);
    if (FPolyDefined != AElement.FPolyDefined)
        FCompareDetails.Include(ecrPolyDefinedDifferent);
    if (FCapacitySteps != AElement.FCapacitySteps)
        FCompareDetails.Include(ecrCapStepsDifferent);
    return FCompareDetails.Empty();
}

void TvbkCompressorPolyElement::Assign(const TvbkCompressorPolyElement& PolyElem)
{
    // SetCapacitySteps would wipe the source's own coefficients before they were copied.
    if (&PolyElem == this)
        return;
    SetCapacitySteps(PolyElem.FCapacitySteps);
    FPolyDefined = PolyElem.FPolyDefined;
    FDataFactor = PolyElem.FDataFactor;
    FConvFactor = PolyElem.FConvFactor;
    for (int s = 1; s <= FCapacitySteps; ++s) {
        // DefineCoeff sets the flag to true, so the source's real flag must be copied after it.
        DefineCoeff(s, PolyElem.Coeff(s));
        SetDefined(s, PolyElem.Defined(s));
        const int numTe = PolyElem.RawNumTe(s);
        const int numTc = PolyElem.RawNumTc(s);
        // Sizing fills the table with -300 and has to precede the cell setters. A source step
        // without a table passes 0 and -1, and none of the loops below runs.
        SetRawNumTeTc(s, numTe, numTc);
        for (int j = 1; j <= numTc; ++j)
            SetRawTc(s, j, PolyElem.GetRawTc(s, j));
        for (int i = 1; i <= numTe; ++i)
            SetRawTe(s, i, PolyElem.GetRawTe(s, i));
        for (int i = 1; i <= numTe; ++i)
            for (int j = 1; j <= numTc; ++j)
                SetRawData(s, i, j, PolyElem.GetRawData(s, i, j));
    }
}

void TvbkCompressorPolyElement::ExportToCsv(TvbkStringList& AList) const
{
    const char dec = vbkUserFormatSettings().DecimalSeparator;
    const std::string sep(1, UserListSeparator(dec));
    for (int s = 1; s <= FCapacitySteps; ++s) {
        const int numTe = GetRawNumTe(s);
        const int numTc = GetRawNumTc(s);
        AList.Add(std::to_string(s));
        std::string header = "Tc/Te" + sep;
        for (int i = 1; i <= numTe; ++i)
            header += vbkFormatGeneral(GetRawTe(s, i), dec) + sep;
        AList.Add(header);
        // The lines run over Tc and the columns over Te, the transpose of the stored table. Every
        // line ends with a separator, and a step without a table yields just its number and the
        // header line.
        for (int j = 1; j <= numTc; ++j) {
            std::string line = vbkFormatGeneral(GetRawTc(s, j), dec) + sep;
            for (int i = 1; i <= numTe; ++i)
                line += vbkFormatGeneral(GetRawData(s, i, j), dec) + sep;
            AList.Add(line);
        }
    }
}

void TvbkCompressorPolyElement::Load(TvbkBinaryIniFile& AIni, const std::string& Section,
                                     const std::string& Key, int CapSteps)
{
    Clear();
    SetCapacitySteps(CapSteps);
    FPolyDefined = AIni.ReadBool(Section, Key + "PolyDefined", true);
    FDataFactor = AIni.ReadInteger(Section, Key + "DataFactor", 1);
    FConvFactor = AIni.ReadFloat(Section, Key + "ConvFactor", 1.0);
    std::int64_t keyCount = -1;  // the section's keys, counted when a table needs them
    for (int i = 1; i <= FCapacitySteps; ++i) {
        // After SetCapacitySteps the flag is false and the coefficients are zero, so those are the
        // values a missing key leaves behind.
        FDefined[static_cast<size_t>(i)] =
            AIni.ReadBool(Section, StepKey(Key, "Defined_", i), FDefined[static_cast<size_t>(i)]);
        TCoeffArray& coeff = FCoeff[static_cast<size_t>(i)];
        for (int j = 1; j <= 10; ++j)
            coeff[static_cast<size_t>(j - 1)] =
                AIni.ReadFloat(Section, StepKey(Key, "Coeff_", i, j), coeff[static_cast<size_t>(j - 1)]);
        const int numTc = AIni.ReadInteger(Section, StepKey(Key, "NumTc_", i), 0);
        const int numTe = AIni.ReadInteger(Section, StepKey(Key, "NumTe_", i), 0);
        // The programs write NumTe 0..n and NumTc -1..n, NumTc -1 only for a
        // step without table. Anything else is damage: the step gets no
        // table rather than an unbounded allocation or a table without row 0.
        bool sane = numTe >= 0 && numTe <= MaxRawTableSize && numTc >= -1 && numTc <= MaxRawTableSize &&
                    (numTc >= 0 || numTe == 0);
        // Every temperature and cell of a table is a key of the section, so
        // a table larger than the section's keys is damage as well.
        const std::int64_t reads =
            std::int64_t{numTe} + std::max(numTc, 0) + std::int64_t{numTe} * std::max(numTc, 0);
        if (sane && reads > 0) {
            // Listing the section is done once at most, and not at all when no step has a table.
            if (keyCount < 0) {
                TvbkStringList keys;
                AIni.ReadSection(Section, keys);
                keyCount = keys.Count();
            }
            sane = reads <= keyCount;
        }
        if (!sane) {
            SetRawNumTeTc(i, 0, -1);
            continue;
        }
        SetRawNumTeTc(i, numTe, numTc);
        for (int j = 1; j <= numTc; ++j)
            SetRawTc(i, j, AIni.ReadFloat(Section, StepKey(Key, "Tc_", i, j), RawDataEmptyValue));
        for (int j = 1; j <= numTe; ++j) {
            SetRawTe(i, j, AIni.ReadFloat(Section, StepKey(Key, "Te_", i, j), RawDataEmptyValue));
            for (int k = 1; k <= numTc; ++k)
                SetRawData(i, j, k,
                           AIni.ReadFloat(Section, StepKey(Key, "Data_", i, j, k), RawDataEmptyValue));
        }
    }
}

void TvbkCompressorPolyElement::Save(TvbkBinaryIniFile& AIni, const std::string& Section,
                                     const std::string& Key) const
{
    AIni.WriteBool(Section, Key + "PolyDefined", FPolyDefined);
    AIni.WriteInteger(Section, Key + "DataFactor", FDataFactor);
    AIni.WriteFloat(Section, Key + "ConvFactor", FConvFactor);
    for (int i = 1; i <= FCapacitySteps; ++i) {
        AIni.WriteBool(Section, StepKey(Key, "Defined_", i), FDefined[static_cast<size_t>(i)]);
        for (int j = 1; j <= 10; ++j)
            AIni.WriteFloat(Section, StepKey(Key, "Coeff_", i, j), GetCoeffVal(i, j));
        const int numTc = GetRawNumTc(i);
        const int numTe = GetRawNumTe(i);
        // A step without a table is written as -1 and 0, which Load accepts and turns back into a
        // single empty row.
        AIni.WriteInteger(Section, StepKey(Key, "NumTc_", i), numTc);
        AIni.WriteInteger(Section, StepKey(Key, "NumTe_", i), numTe);
        for (int j = 1; j <= numTc; ++j)
            AIni.WriteFloat(Section, StepKey(Key, "Tc_", i, j), GetRawTc(i, j));
        for (int j = 1; j <= numTe; ++j) {
            AIni.WriteFloat(Section, StepKey(Key, "Te_", i, j), GetRawTe(i, j));
            for (int k = 1; k <= numTc; ++k)
                AIni.WriteFloat(Section, StepKey(Key, "Data_", i, j, k), GetRawData(i, j, k));
        }
    }
}
