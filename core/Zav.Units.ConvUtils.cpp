/*
 * Keeps the process-wide registry of unit families and units, and converts values through it. A
 * family is registered first, then its units, each as a factor or a pair of functions relative to
 * the family's common unit; a display label is stored separately under the same id. A conversion
 * looks up both unit objects by id, takes the value to the common unit with the first and out of
 * it with the second. Lookups share their table's lock, registration and removal hold it alone,
 * and failures surface as exceptions.
 */
#include "Zav.Units.ConvUtils.h"

#include "Zav.Base.CheckedMath.h"

#include <cstdio>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

// Case-insensitive comparison for the letters that descriptions use: ASCII
// and the Latin-1 letters of UTF-8 text (U+00C0 to U+00DE fold to U+00E0 to
// U+00FE, except the multiplication sign).
std::string FoldCase(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // Two-byte letter: "Ä" is C3 84 and becomes C3 A4, "ä". Both bytes are consumed here,
            // so the second is never examined on its own.
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                d = static_cast<unsigned char>(d + 0x20);
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(d));
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    // Folding keeps the byte count, so different sizes settle the answer without building the
    // folded copies.
    return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}

std::string HexId(unsigned id)
{
    char buf[16];
    // Eight hex digits plus "[$" and "]" make 11 characters, so the buffer has room: 26 gives
    // "[$0000001A]".
    std::snprintf(buf, sizeof buf, "[$%.8X]", id);
    return buf;
}

// Each vector is indexed by id and guarded by the lock of its name; LastFamily and LastType belong
// to the family and type locks. Slot 0 stays empty because ids start at 1, and other slots may be
// null after growth or removal. Code that needs several locks at once takes them in the order
// families, types, labels; another order could deadlock.
struct TConvTables {
    std::shared_mutex FamiliesLock;
    std::shared_mutex TypesLock;
    std::shared_mutex LabelsLock;
    std::vector<std::shared_ptr<TConvFamilyInfo>> Families;
    std::vector<std::shared_ptr<TConvTypeInfo>> Types;
    std::vector<std::shared_ptr<TConvUnitInfo>> Labels;
    TConvFamily LastFamily = 0;
    TConvType LastType = 0;
};

TConvTables& Tables()
{
    // Built on the first call, which the language makes thread-safe, so registration also works
    // from static initialisers of other source files.
    static TConvTables tables;
    return tables;
}

// Unlocked lookups: the caller holds the lock of the table (read or write).
std::shared_ptr<TConvFamilyInfo> FindFamilyUnlocked(TConvFamily AFamily)
{
    auto& t = Tables();
    // An id beyond the table gives null, just like an empty slot, so callers test for one thing
    // only.
    return AFamily < t.Families.size() ? t.Families[AFamily] : nullptr;
}

std::shared_ptr<TConvTypeInfo> FindTypeUnlocked(TConvType AType)
{
    auto& t = Tables();
    return AType < t.Types.size() ? t.Types[AType] : nullptr;
}

bool DescriptionToConvFamilyUnlocked(const std::string& ADescription, TConvFamily& AFamily)
{
    for (const auto& info : Tables().Families) {
        if (info && SameTextIgnoringCase(info->Description(), ADescription)) {
            AFamily = info->ConvFamily();
            return true;
        }
    }
    return false;
}

bool DescriptionToConvTypeUnlocked(TConvFamily AFamily, const std::string& ADescription, TConvType& AType)
{
    for (const auto& info : Tables().Types) {
        // The family is part of the match: two families may each have a unit of the same
        // description.
        if (info && info->ConvFamily() == AFamily &&
            SameTextIgnoringCase(info->Description(), ADescription)) {
            AType = info->ConvType();
            return true;
        }
    }
    return false;
}

// Call it with no table lock held: the family's description is looked up under the families lock,
// which must not be requested after the types lock.
[[noreturn]] void RaiseDuplicateTypeError(const std::string& ADescription, TConvFamily AFamily)
{
    RaiseConversionError("Conversion type (%s) already registered in %s",
                         {ADescription, ConvFamilyToDescription(AFamily)});
}

void RegisterUnitStr(TConvType AType, const std::string& AUnitStr)
{
    auto& t = Tables();
    std::unique_lock lock(t.LabelsLock);
    if (AType >= t.Labels.size())
        t.Labels.resize(static_cast<std::size_t>(AType) + 1);
    t.Labels[AType] = std::make_shared<TConvUnitInfo>(AUnitStr);
}

// Removes one unit and its label; the caller holds the types lock for writing.
void UnregisterConversionType(TConvType AType)
{
    auto& t = Tables();
    // Moving the pointer out leaves the slot null, so the id no longer resolves. It is not handed
    // out again, since LastType only grows.
    std::shared_ptr<TConvTypeInfo> info = std::move(t.Types[AType]);
    {
        std::unique_lock lock(t.LabelsLock);
        if (AType < t.Labels.size())
            t.Labels[AType].reset();
    }
    // Gives up the table's reference; a thread still converting with this object keeps it alive
    // through its own pointer.
    info.reset();
}

TConvType RegisterConvType(std::shared_ptr<TConvTypeInfo> AInfo, const std::string& AUnitStr);

}  // namespace

// Enters a constructed unit object into the type table and gives it its id.
class TConvTypeRegistrar {
public:
    static bool RegisterConvTypeInfo(const std::shared_ptr<TConvTypeInfo>& AInfo)
    {
        auto& t = Tables();
        std::unique_lock lock(t.TypesLock);
        TConvType existing = 0;
        // The check and the insertion happen under one exclusive lock, so two threads cannot both
        // register the same description.
        if (DescriptionToConvTypeUnlocked(AInfo->ConvFamily(), AInfo->Description(), existing))
            return false;
        // Tested before the increment, so 65535 is the last id given. Removed units do not free
        // theirs.
        if (t.LastType == UINT16_MAX)
            RaiseConversionError("No unit id left for %s", {AInfo->Description()});
        TConvType id = ++t.LastType;
        // Grows in steps: id 1 makes 17 slots, enough up to id 16, and id 17 makes 33.
        if (id >= t.Types.size())
            t.Types.resize(static_cast<std::size_t>(id) + 16);
        AInfo->FConvType = id;
        t.Types[id] = AInfo;
        return true;
    }
};

namespace {

TConvType RegisterConvType(std::shared_ptr<TConvTypeInfo> AInfo, const std::string& AUnitStr)
{
    // The registrar reports a duplicate by its result instead of throwing, so the types lock is
    // already released when the error text is put together.
    if (!TConvTypeRegistrar::RegisterConvTypeInfo(AInfo))
        RaiseDuplicateTypeError(AInfo->Description(), AInfo->ConvFamily());
    TConvType id = AInfo->ConvType();
    RegisterUnitStr(id, AUnitStr);
    return id;
}

}  // namespace

TConvFamilyInfo::TConvFamilyInfo(TConvFamily AConvFamily, std::string ADescription)
    : FDescription(std::move(ADescription)), FConvFamily(AConvFamily)
{
}

TConvTypeInfo::TConvTypeInfo(TConvFamily AConvFamily, std::string ADescription)
    : FDescription(std::move(ADescription)), FConvFamily(AConvFamily)
{
    std::shared_ptr<const TConvFamilyInfo> family;
    // A unit cannot be constructed for an unregistered family. The check takes the families lock,
    // so no unit may be constructed by code that already holds that lock exclusively.
    if (!GetConvFamilyInfo(AConvFamily, family))
        RaiseConversionError("Unknown conversion family %s", {HexId(AConvFamily)});
}

TConvTypeFactor::TConvTypeFactor(TConvFamily AConvFamily, std::string ADescription, double AFactor)
    : TConvTypeInfo(AConvFamily, std::move(ADescription)), FFactor(AFactor)
{
    // FromCommon divides by the factor, so zero is refused here rather than at the first
    // conversion.
    if (AFactor == 0.0)
        throw EMathError(TMathErrorKind::ZeroDivide, Description() + " has a factor of zero");
}

double TConvTypeFactor::ToCommon(double AValue) const
{
    // The factor is the size of one unit in common units: with 1000, a value of 2 becomes 2000,
    // and FromCommon turns 2000 back into 2.
    return CheckFinite(AValue * FFactor, "unit conversion");
}

double TConvTypeFactor::FromCommon(double AValue) const
{
    return Divide(AValue, FFactor);
}

// For units that a factor cannot express, such as temperatures with an offset zero point. The two
// functions must be each other's inverse, and both are called without a check for null.
TConvTypeProcs::TConvTypeProcs(TConvFamily AConvFamily, std::string ADescription,
                               TConversionProc AToCommonProc, TConversionProc AFromCommonProc)
    : TConvTypeInfo(AConvFamily, std::move(ADescription)),
      FToCommonProc(AToCommonProc),
      FFromCommonProc(AFromCommonProc)
{
}

double TConvTypeProcs::ToCommon(double AValue) const
{
    return FToCommonProc(AValue);
}

double TConvTypeProcs::FromCommon(double AValue) const
{
    return FFromCommonProc(AValue);
}

void RaiseConversionError(const std::string& AText, std::initializer_list<std::string> AArgs)
{
    std::string out;
    auto arg = AArgs.begin();
    for (std::size_t i = 0; i < AText.size(); ++i) {
        // Arguments replace "%s" from left to right. Inserted text is not scanned again, so a "%s"
        // inside a description stays as it is, as does one for which no argument is left.
        if (AText[i] == '%' && i + 1 < AText.size() && AText[i + 1] == 's' && arg != AArgs.end()) {
            out += *arg++;
            ++i;
        } else {
            out.push_back(AText[i]);
        }
    }
    throw EConversionError(out);
}

TConvFamily RegisterConversionFamily(const std::string& ADescription)
{
    auto& t = Tables();
    std::unique_lock lock(t.FamiliesLock);
    TConvFamily existing = 0;
    // This message needs only the caller's text, so it can be raised under the lock, which
    // unwinding releases.
    if (DescriptionToConvFamilyUnlocked(ADescription, existing))
        RaiseConversionError("Conversion family (%s) already registered", {ADescription});
    if (t.LastFamily == UINT16_MAX)
        RaiseConversionError("No family id left for %s", {ADescription});
    TConvFamily id = ++t.LastFamily;
    if (id >= t.Families.size())
        t.Families.resize(static_cast<std::size_t>(id) + 16);
    t.Families[id] = std::make_shared<TConvFamilyInfo>(id, ADescription);
    return id;
}

TConvType RegisterConversionType(TConvFamily AFamily, const std::string& ADescription, double AFactor,
                                 const std::string& AUnitStr)
{
    return RegisterConvType(std::make_shared<TConvTypeFactor>(AFamily, ADescription, AFactor), AUnitStr);
}

TConvType RegisterConversionTypeProcs(TConvFamily AFamily, const std::string& ADescription,
                                      TConversionProc AToCommonProc, TConversionProc AFromCommonProc,
                                      const std::string& AUnitStr)
{
    return RegisterConvType(
        std::make_shared<TConvTypeProcs>(AFamily, ADescription, AToCommonProc, AFromCommonProc), AUnitStr);
}

void UnregisterConversionFamily(TConvFamily AFamily)
{
    auto& t = Tables();
    std::unique_lock familiesLock(t.FamiliesLock);
    // An unknown or already removed family is silently accepted.
    if (!FindFamilyUnlocked(AFamily))
        return;
    {
        std::unique_lock typesLock(t.TypesLock);
        // The family's units go first, while both locks are held, so none stays registered under a
        // family that is gone.
        for (std::size_t i = 0; i < t.Types.size(); ++i) {
            if (t.Types[i] && t.Types[i]->ConvFamily() == AFamily)
                UnregisterConversionType(static_cast<TConvType>(i));
        }
    }
    t.Families[AFamily].reset();
}

bool GetConvInfo(TConvType AType, std::shared_ptr<const TConvTypeInfo>& AInfo)
{
    auto& t = Tables();
    std::shared_lock lock(t.TypesLock);
    // The pointer is copied under the lock, so the caller can use the object after the lock is
    // released, even if the unit is unregistered meanwhile. On failure AInfo is null.
    AInfo = FindTypeUnlocked(AType);
    return AInfo != nullptr;
}

bool GetConvFamilyInfo(TConvFamily AFamily, std::shared_ptr<const TConvFamilyInfo>& AInfo)
{
    auto& t = Tables();
    std::shared_lock lock(t.FamiliesLock);
    AInfo = FindFamilyUnlocked(AFamily);
    return AInfo != nullptr;
}

bool DescriptionToConvType(TConvFamily AFamily, const std::string& ADescription, TConvType& AType)
{
    auto& t = Tables();
    std::shared_lock lock(t.TypesLock);
    return DescriptionToConvTypeUnlocked(AFamily, ADescription, AType);
}

bool DescriptionToConvFamily(const std::string& ADescription, TConvFamily& AFamily)
{
    auto& t = Tables();
    std::shared_lock lock(t.FamiliesLock);
    return DescriptionToConvFamilyUnlocked(ADescription, AFamily);
}

double Convert(double AValue, TConvType AFrom, TConvType ATo)
{
    std::shared_ptr<const TConvTypeInfo> from, to;
    // The error text is built with lookups that do not throw: id 0 reads "Illegal type" and an
    // unregistered id appears in hex.
    if (!GetConvInfo(AFrom, from) || !GetConvInfo(ATo, to) || from->ConvFamily() != to->ConvFamily())
        RaiseConversionError("Incompatible conversion types [%s, %s]",
                             {ConvTypeToDescription(AFrom), ConvTypeToDescription(ATo)});
    return to->FromCommon(from->ToCommon(AValue));
}

double ConvertRatio(double AValue, TConvType AFrom1, TConvType AFrom2, TConvType ATo1, TConvType ATo2)
{
    // The denominator is converted backwards, from the new unit to the old. For 36 km/h to m/s, 36
    // km gives 36000 m, and 36000 taken as seconds gives 10 hours, hence 10 m/s. This holds only
    // for units related by a pure factor, without an offset.
    return Convert(Convert(AValue, AFrom1, ATo1), ATo2, AFrom2);
}

double ConvertRatio3(double AValue, TConvType AFrom1, TConvType AFrom2, TConvType AFrom3, TConvType ATo1,
                     TConvType ATo2, TConvType ATo3)
{
    // AFrom2 and AFrom3 are both denominators. For 3600 kJ/(kg·h) to J/(g·s): 3600000 after the
    // numerator, 3600 after g to kg, 1 after s to h.
    return Convert(Convert(Convert(AValue, AFrom1, ATo1), ATo2, AFrom2), ATo3, AFrom3);
}

std::string ConvTypeToDescription(TConvType AType)
{
    if (AType == 0)
        return "Illegal type";
    std::shared_ptr<const TConvTypeInfo> info;
    if (GetConvInfo(AType, info))
        return info->Description();
    return HexId(AType);
}

std::string ConvFamilyToDescription(TConvFamily AFamily)
{
    if (AFamily == 0)
        return "Illegal family";
    std::shared_ptr<const TConvFamilyInfo> info;
    if (GetConvFamilyInfo(AFamily, info))
        return info->Description();
    return HexId(AFamily);
}

std::string GetConvUnitStr(TConvType AType)
{
    auto& t = Tables();
    std::shared_lock lock(t.LabelsLock);
    // The test for an empty table comes first because size() - 1 would wrap around to a huge
    // number. An id past the end gives "-", while an empty slot within the table gives an empty
    // string.
    if (t.Labels.empty() || AType > t.Labels.size() - 1)
        return "-";
    const auto& label = t.Labels[AType];
    return label ? label->UnitStr() : std::string();
}

std::string ConvTypeToUnitStr(TConvType AType, bool ABrackets)
{
    std::string s = GetConvUnitStr(AType);
    // The brackets are added whatever the label is, so an empty one becomes "[]" and a failed
    // lookup "[-]".
    return ABrackets ? "[" + s + "]" : s;
}
