/*
 * Gives the pack sides one way to store enumerations as integers and to prepare their load
 * profiles. Reading checks the range, writing does not, so an ordinal outside the range is
 * replaced only on the next load.
 */
#include "Zav.PackSide.Common.h"

#include "Zav.Base.BinaryIniFile.h"

std::int32_t ReadOrdinalValue(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key,
                              std::int32_t Default, std::int32_t Last)
{
    const std::int32_t stored = AIni.ReadInteger(Section, Key, Default);
    // With Last = 6 a stored 6 is kept, while 7 or -1 gives Default. Default itself is not
    // checked.
    return stored < 0 || stored > Last ? Default : stored;
}

void WriteOrdinalValue(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key,
                       std::int32_t Value)
{
    AIni.WriteInteger(Section, Key, Value);
}

void SetupDailyProfile(TvbkGenericProfile& AProfile, bool Relative, double DimValueSI,
                       const std::string& NonRelativeUnit)
{
    AProfile.DimValue().SetSIValue(DimValueSI);
    AProfile.SetProfileDurInt(TDurationUnit::duDay, TIntervalUnit::iuHour, 1, 1);
    AProfile.SetRelative(Relative);
    AProfile.SetConstantProfile(true);
    // The profile starts without load; in relative mode this is 0 percent of DimValueSI.
    AProfile.ConstValue().SetSIValue(0.0);
    AProfile.SetWeekVary(false);
    AProfile.SetNonRelativeUnit(NonRelativeUnit);
}

void SetProfileAmbient(TvbkGenericProfile& AProfile, double TambAtDimSI, double ChangeByTambPct,
                       double TambLimitSI)
{
    AProfile.TambAtDim().SetSIValue(TambAtDimSI);
    AProfile.ChangeByTamb().SetSIValue(ChangeByTambPct);
    AProfile.TambLimit().SetSIValue(TambLimitSI);
}
