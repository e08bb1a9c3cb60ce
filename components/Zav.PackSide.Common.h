// What the pack sides and their design and control records share: the
// checked copy between records of one class, the reading of stored
// enumeration ordinals and the set-up of the sides' daily profiles.
#pragma once

#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <cstdint>
#include <string>

class TvbkBinaryIniFile;

// The source of a copy as an instance of the receiving class T (or a class
// derived from it); any other class raises EInvalidCast.
template <class T, class S>
const T& CastSource(const S& ASource)
{
    const auto* source = dynamic_cast<const T*>(&ASource);
    if (source == nullptr)
        throw EInvalidCast();
    return *source;
}

// The model a facade holds as an instance of T; another class raises
// EInvalidCast.
template <class T, class S>
T& CastModel(S& AModel)
{
    auto* model = dynamic_cast<T*>(&AModel);
    if (model == nullptr)
        throw EInvalidCast();
    return *model;
}

// The integer under Key as an ordinal 0..Last of E: Default when the key
// is missing or its value lies outside the enumeration, so a damaged file
// cannot put an undefined member into a record.
std::int32_t ReadOrdinalValue(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key,
                              std::int32_t Default, std::int32_t Last);

template <class E>
E ReadOrdinal(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key, E Default, E Last)
{
    return static_cast<E>(ReadOrdinalValue(AIni, Section, Key, static_cast<std::int32_t>(Default),
                                           static_cast<std::int32_t>(Last)));
}

void WriteOrdinalValue(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key,
                       std::int32_t Value);

template <class E>
void WriteOrdinal(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key, E Value)
{
    WriteOrdinalValue(AIni, Section, Key, static_cast<std::int32_t>(Value));
}

// One day of hourly items, constant with constant value 0, without weekly
// variation: relative (in percent of DimValueSI) or absolute, with the
// label of its absolute unit.
void SetupDailyProfile(TvbkGenericProfile& AProfile, bool Relative, double DimValueSI,
                       const std::string& NonRelativeUnit);
// Sets the dependence on the ambient temperature: the ambient at the
// dimensioning point, the change in percent per K and the ambient limit.
void SetProfileAmbient(TvbkGenericProfile& AProfile, double TambAtDimSI, double ChangeByTambPct,
                       double TambLimitSI);
