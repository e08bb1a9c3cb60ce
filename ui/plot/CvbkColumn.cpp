/*
 * Keeps a growing list of doubles reached by index: Position turns an index into a 1-based
 * position, and the element used is the one before it. Put and Insert first let FilledUp deal with
 * positions outside the column and act only if it returns false. The two read cursors are 0-based
 * and are checked when read, not when set.
 */
#include "CvbkColumn.h"

#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>

void TvbkColumn::Clear()
{
    FValues.clear();
    Name.clear();
    ForwardPtr = BackwardPtr = -1;
}

void TvbkColumn::Add(double AValue, std::int32_t L, std::int32_t D)
{
    FValues.push_back(AValue);
    SetLen(L);
    SetDec(D);
}

// True means nothing is left for the caller: a position below 1 is dropped silently, and one past
// the end has been filled. With 2 values and P = 5, three copies of AValue are appended.
bool TvbkColumn::FilledUp(std::int32_t P, double AValue)
{
    if (P < 1) {
        return true;
    }
    if (P <= GetNumber()) {
        return false;
    }
    while (GetNumber() < P) {
        Add(AValue, 0, 0);
    }
    return true;
}

void TvbkColumn::Insert(std::int32_t AIndex, double AValue)
{
    const std::int32_t p = Position(AIndex);
    if (!FilledUp(p, AValue)) {
        FValues.insert(FValues.begin() + (p - 1), AValue);
    }
}

void TvbkColumn::Put(std::int32_t AIndex, double AValue)
{
    const std::int32_t p = Position(AIndex);
    if (!FilledUp(p, AValue)) {
        FValues[static_cast<std::size_t>(p - 1)] = AValue;
    }
}

double TvbkColumn::Get(std::int32_t AIndex) const
{
    const std::int32_t p = Position(AIndex);
    if (p < 1 || p > GetNumber()) {
        throw Exception("Error getting value:" + std::to_string(p));
    }
    return FValues[static_cast<std::size_t>(p - 1)];
}

void TvbkColumn::Delete(std::int32_t AIndex)
{
    const std::int32_t p = Position(AIndex);
    if (p < 1 || p > GetNumber()) {
        throw Exception("Error deleting value: " + std::to_string(p));
    }
    FValues.erase(FValues.begin() + (p - 1));
    // Erasing shifts the later values down, so both cursors are ended rather than left on another
    // value.
    ForwardPtr = BackwardPtr = -1;
}

void TvbkColumn::StartForward(std::int32_t Start)
{
    ForwardPtr = Position(Start) - 1;
}

void TvbkColumn::StartBackward(std::int32_t Start)
{
    BackwardPtr = Position(Start) - 1;
}

double* TvbkColumn::PGetNext()
{
    if (ForwardPtr < 0 || ForwardPtr >= GetNumber()) {
        return nullptr;
    }
    return &FValues[static_cast<std::size_t>(ForwardPtr++)];
}

double TvbkColumn::GetNext()
{
    const double* v = PGetNext();
    return v != nullptr ? *v : 0;
}

double TvbkColumn::GetPrev()
{
    if (BackwardPtr < 0 || BackwardPtr >= GetNumber()) {
        return 0;
    }
    return FValues[static_cast<std::size_t>(BackwardPtr--)];
}

void TvbkColumn::Assign(const TvbkColumn& Source)
{
    if (&Source == this) {
        return;
    }
    Clear();
    // Written directly, because Clear leaves both as they are and SetLen and SetDec cannot lower
    // them.
    FLen = Source.FLen;
    FDec = Source.FDec;
    Name = Source.Name;
    FValues = Source.FValues;
}

void TvbkColumn::FindMaxMin(double& AMax, double& AMin) const
{
    if (FValues.empty()) {
        return;
    }
    const auto [lo, hi] = std::minmax_element(FValues.begin(), FValues.end());
    AMax = *hi;
    AMin = *lo;
}
