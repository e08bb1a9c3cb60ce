// Process-wide registry of unit families and of the units inside each
// family. Every unit converts to and from the common unit of its family, so
// two units of one family convert into each other through it. Every unit also
// carries a short display label ("°C", "kW", "m^3/h").
//
// Ids count from 1 in the order of registration (unit ids over all families
// together) and are never reused; 0 is the illegal family and the illegal
// unit. The tables are guarded by three reader/writer locks (families, types,
// labels, taken in that order where several are held).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

using TConvFamily = std::uint16_t;
using TConvType = std::uint16_t;
using TConversionProc = double (*)(double);

class EConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TConvFamilyInfo {
public:
    TConvFamilyInfo(TConvFamily AConvFamily, std::string ADescription);
    virtual ~TConvFamilyInfo() = default;

    const std::string& Description() const { return FDescription; }
    TConvFamily ConvFamily() const { return FConvFamily; }

private:
    std::string FDescription;
    TConvFamily FConvFamily;
};

class TConvTypeRegistrar;

// One registered unit. The constructor raises EConversionError when the
// family is not registered.
class TConvTypeInfo {
public:
    TConvTypeInfo(TConvFamily AConvFamily, std::string ADescription);
    virtual ~TConvTypeInfo() = default;
    TConvTypeInfo(const TConvTypeInfo&) = delete;
    TConvTypeInfo& operator=(const TConvTypeInfo&) = delete;

    // Value in this unit to the family's common unit, and back.
    virtual double ToCommon(double AValue) const = 0;
    virtual double FromCommon(double AValue) const = 0;

    TConvFamily ConvFamily() const { return FConvFamily; }
    TConvType ConvType() const { return FConvType; }
    const std::string& Description() const { return FDescription; }

private:
    friend class TConvTypeRegistrar;
    std::string FDescription;
    TConvFamily FConvFamily;
    TConvType FConvType = 0;
};

// A fixed multiple of the common unit: one unit is AFactor common units. A
// factor of exactly 0 is refused with EMathError (division by zero).
class TConvTypeFactor : public TConvTypeInfo {
public:
    TConvTypeFactor(TConvFamily AConvFamily, std::string ADescription, double AFactor);
    double ToCommon(double AValue) const override;
    double FromCommon(double AValue) const override;
    double Factor() const { return FFactor; }

private:
    double FFactor;
};

// A unit converted by a pair of functions (temperature scales, dates).
class TConvTypeProcs : public TConvTypeInfo {
public:
    TConvTypeProcs(TConvFamily AConvFamily, std::string ADescription, TConversionProc AToCommonProc,
                   TConversionProc AFromCommonProc);
    double ToCommon(double AValue) const override;
    double FromCommon(double AValue) const override;

private:
    TConversionProc FToCommonProc;
    TConversionProc FFromCommonProc;
};

// The short label of one unit.
class TConvUnitInfo {
public:
    explicit TConvUnitInfo(std::string AUnitStr) : FUnitStr(std::move(AUnitStr)) {}
    const std::string& UnitStr() const { return FUnitStr; }

private:
    std::string FUnitStr;
};

TConvFamily RegisterConversionFamily(const std::string& ADescription);
TConvType RegisterConversionType(TConvFamily AFamily, const std::string& ADescription, double AFactor,
                                 const std::string& AUnitStr);
TConvType RegisterConversionTypeProcs(TConvFamily AFamily, const std::string& ADescription,
                                      TConversionProc AToCommonProc, TConversionProc AFromCommonProc,
                                      const std::string& AUnitStr);
// Removes the family with all its units and labels; an unregistered family is
// ignored. The ids are not given out again.
void UnregisterConversionFamily(TConvFamily AFamily);

// Raise EConversionError for unregistered units, id 0 and units of two
// families; errors of a conversion function pass through.
double Convert(double AValue, TConvType AFrom, TConvType ATo);
// A value in AFrom1 per AFrom2, expressed in ATo1 per ATo2.
double ConvertRatio(double AValue, TConvType AFrom1, TConvType AFrom2, TConvType ATo1, TConvType ATo2);
// A value in AFrom1 per (AFrom2 * AFrom3), expressed in ATo1 per (ATo2 * ATo3).
double ConvertRatio3(double AValue, TConvType AFrom1, TConvType AFrom2, TConvType AFrom3, TConvType ATo1,
                     TConvType ATo2, TConvType ATo3);

// "Illegal type" for 0, the description of a registered unit, otherwise the
// id as "[$0000017B]". Never raise.
std::string ConvTypeToDescription(TConvType AType);
std::string ConvFamilyToDescription(TConvFamily AFamily);
// The unit's label ("-" above the label table, empty for an empty slot), in
// square brackets when ABrackets. Never raise.
std::string ConvTypeToUnitStr(TConvType AType, bool ABrackets);
std::string GetConvUnitStr(TConvType AType);

bool GetConvInfo(TConvType AType, std::shared_ptr<const TConvTypeInfo>& AInfo);
bool GetConvFamilyInfo(TConvFamily AFamily, std::shared_ptr<const TConvFamilyInfo>& AInfo);
bool DescriptionToConvType(TConvFamily AFamily, const std::string& ADescription, TConvType& AType);
bool DescriptionToConvFamily(const std::string& ADescription, TConvFamily& AFamily);

// Raises EConversionError with AText, each "%s" replaced by the next
// argument in turn.
[[noreturn]] void RaiseConversionError(const std::string& AText,
                                       std::initializer_list<std::string> AArgs = {});
