// A stand-alone list of numbers from which a curve is filled (one column of
// a table), with the text width and decimals its values need and a name of
// one or more lines. Indexes count from the index base Low (1 unless
// changed); writing past the end fills the column up with the value
// written. Reading or deleting past the end raises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TvbkColumn {
public:
    TvbkColumn() = default;
    TvbkColumn(const TvbkColumn&) = delete;
    TvbkColumn& operator=(const TvbkColumn&) = delete;

    // Also clears the name.
    void Clear();
    // Appends; Len and Dec grow to L and D.
    void Add(double AValue, std::int32_t L, std::int32_t D);
    // Inserts before the value at AIndex.
    void Insert(std::int32_t AIndex, double AValue);
    void Put(std::int32_t AIndex, double AValue);
    // Raises "Error getting value:" and the position past the end.
    double Get(std::int32_t AIndex) const;
    // Raises "Error deleting value: " and the position past the end.
    void Delete(std::int32_t AIndex);

    // Cursors on the value at index Start; GetNext and GetPrev give it and
    // move on (0 past the end), PGetNext a pointer to it (nullptr past the
    // end; valid while the column does not change).
    void StartForward(std::int32_t Start);
    void StartBackward(std::int32_t Start);
    double GetNext();
    double* PGetNext();
    double GetPrev();

    std::int32_t GetNumber() const { return static_cast<std::int32_t>(FValues.size()); }
    void SetLow(std::int32_t ALow) { IndexStart = ALow; }
    std::int32_t GetLow() const { return IndexStart; }
    std::int32_t GetHigh() const { return GetNumber() + IndexStart - 1; }
    // The value at position i, 0-based, without checks.
    double GetAt(std::int32_t I) const { return FValues[static_cast<std::size_t>(I)]; }

    // Clears, then copies Len, Dec, the name and the values.
    void Assign(const TvbkColumn& Source);
    // The largest and smallest value; both untouched for an empty column.
    void FindMaxMin(double& AMax, double& AMin) const;

    // The writers only raise the values.
    std::int32_t Len() const { return FLen; }
    void SetLen(std::int32_t AValue) { FLen = AValue > FLen ? AValue : FLen; }
    std::int32_t Dec() const { return FDec; }
    void SetDec(std::int32_t AValue) { FDec = AValue > FDec ? AValue : FDec; }

    std::vector<std::string> Name;
    TvbkColumn* Next = nullptr;

private:
    std::int32_t Position(std::int32_t AIndex) const { return AIndex - IndexStart + 1; }
    // As the coordinate list's filling up.
    bool FilledUp(std::int32_t P, double AValue);

    std::int32_t FLen = 0;
    std::int32_t FDec = 0;
    std::int32_t IndexStart = 1;
    std::vector<double> FValues;
    // Cursor positions, 0-based; outside the column past the end.
    std::int32_t ForwardPtr = -1;
    std::int32_t BackwardPtr = -1;
};
