/*
 * Drives defaults, loading and saving from the one list ZAV_STD_VALUES: each step defines one
 * macro per kind of value and lets the list expand into one statement per value. An entry added to
 * the list is thereby defaulted, read and written without further code here. Loading and saving
 * touch the calling thread's block alone, so other threads keep their values.
 */
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "Zav.Base.SafeIniFile.h"

#include <cmath>

namespace {

const char* const kSection = "StdValues";

#define ZAV_STD_COUNT(Name, Default) +1
// Each entry expands to +1, so the sum is the length of the list; adding an entry without raising
// StdValueCount stops the build.
static_assert(0 ZAV_STD_VALUES(ZAV_STD_COUNT, ZAV_STD_COUNT, ZAV_STD_COUNT, ZAV_STD_COUNT) == StdValueCount);
#undef ZAV_STD_COUNT

thread_local TvbkStdValues tValues;

TvbkStdValues MakeDefaults()
{
    TvbkStdValues v;
#define ZAV_STD_SET_DEFAULT(Name, Default) v.Name = Default;
    ZAV_STD_VALUES(ZAV_STD_SET_DEFAULT, ZAV_STD_SET_DEFAULT, ZAV_STD_SET_DEFAULT, ZAV_STD_SET_DEFAULT)
#undef ZAV_STD_SET_DEFAULT
    return v;
}

double ReadFiniteFloat(const TvbkSafeIniFile& AIni, const char* Key, double Default)
{
    const double v = AIni.ReadFloat(kSection, Key, Default);
    return std::isfinite(v) ? v : Default;
}

TvbkTcCtrlMethod ReadTcCtrl(const TvbkSafeIniFile& AIni, const char* Key, TvbkTcCtrlMethod Default)
{
    const int v = AIni.ReadInteger(kSection, Key, static_cast<int>(Default));
    // The range is tested on the integer before the cast, so a stored 7 gives cmCst.
    if (v < static_cast<int>(cmCst) || v > static_cast<int>(cmOptIntermT))
        return cmCst;
    return static_cast<TvbkTcCtrlMethod>(v);
}

// The main thread's block takes the defaults when the program starts.
const bool kInitialised = (InitStdValues(), true);

}  // namespace

TvbkStdValues& StdValues()
{
    return tValues;
}

void SetStdValues(const TvbkStdValues& Values)
{
    tValues = Values;
}

const TvbkStdValues& DefaultStdValues()
{
    // Built on the first call, so InitStdValues can already use it during static initialisation.
    static const TvbkStdValues defaults = MakeDefaults();
    return defaults;
}

void InitStdValues()
{
    tValues = DefaultStdValues();
}

void LoadStdValues(const TvbkSafeIniFile& AIni)
{
    const TvbkStdValues& d = DefaultStdValues();
    TvbkStdValues& v = tValues;
// The key is the field's name as text, so renaming a field leaves values stored under the old key
// unread.
#define ZAV_STD_LOAD_FLOAT(Name, Default) v.Name = ReadFiniteFloat(AIni, #Name, d.Name);
#define ZAV_STD_LOAD_STRING(Name, Default) v.Name = AIni.ReadString(kSection, #Name, d.Name);
#define ZAV_STD_LOAD_BOOL(Name, Default) v.Name = AIni.ReadBool(kSection, #Name, d.Name);
#define ZAV_STD_LOAD_CTRL(Name, Default) v.Name = ReadTcCtrl(AIni, #Name, d.Name);
    // The superheat correction below compares three loaded values, so it has to follow the whole
    // list. With a total of 10, a beta of 9 and a stored non-useful 0, 10 - 0 exceeds 9 and the 0
    // becomes 2; with a total of 8 the 0 stays.
    ZAV_STD_VALUES(ZAV_STD_LOAD_FLOAT, ZAV_STD_LOAD_STRING, ZAV_STD_LOAD_BOOL, ZAV_STD_LOAD_CTRL)
#undef ZAV_STD_LOAD_FLOAT
#undef ZAV_STD_LOAD_STRING
#undef ZAV_STD_LOAD_BOOL
#undef ZAV_STD_LOAD_CTRL

    if (v.StdDTshNonUseHPSI < 0.1 && v.StdDTshTotHPSI - v.StdDTshNonUseHPSI > v.StdDTeTAmbBetaHPSI)
        v.StdDTshNonUseHPSI = 2.0;
}

void SaveStdValues(TvbkSafeIniFile& AIni)
{
    const TvbkStdValues& v = tValues;
#define ZAV_STD_SAVE_FLOAT(Name, Default) AIni.WriteFloat(kSection, #Name, v.Name);
#define ZAV_STD_SAVE_STRING(Name, Default) AIni.WriteString(kSection, #Name, v.Name);
#define ZAV_STD_SAVE_BOOL(Name, Default) AIni.WriteBool(kSection, #Name, v.Name);
#define ZAV_STD_SAVE_CTRL(Name, Default) AIni.WriteInteger(kSection, #Name, static_cast<int>(v.Name));
    ZAV_STD_VALUES(ZAV_STD_SAVE_FLOAT, ZAV_STD_SAVE_STRING, ZAV_STD_SAVE_BOOL, ZAV_STD_SAVE_CTRL)
#undef ZAV_STD_SAVE_FLOAT
#undef ZAV_STD_SAVE_STRING
#undef ZAV_STD_SAVE_BOOL
#undef ZAV_STD_SAVE_CTRL
}
