/*
 * Stores the rating points of both kinds in the project file and holds the results calculated at
 * them. The list template writes a count into its own section and lets each point read or write
 * its values in a numbered section. The result holders nest: TSystemsResultsList owns one
 * TRPResultList per system, which owns one TRPResult per point. Access by index is range-checked
 * in each of these lists, and an index outside raises EListError.
 */
#include "CRatingpoints.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kDefaultPointCount = 4;

// Save and Load both build the names here, which keeps them in step: "RatingPoints" and 0 give
// "RatingPoints_0".
std::string PointSection(const std::string& Section, int Index)
{
    return Section + "_" + std::to_string(Index);
}

// The number of points worth making for a stored count: up to the last
// point section (Section + "_" + i, i below Count) present in the file.
int PresentPointCount(TvbkBinaryIniFile& AIni, const std::string& Section, std::int32_t Count)
{
    if (Count <= 0)
        return 0;
    TvbkStringList sections;
    AIni.ReadSections(sections);
    const std::string prefix = Section + "_";
    std::int64_t last = -1;
    for (int s = 0; s < sections.Count(); ++s) {
        const std::string& name = sections[s];
        // The name must be longer than the prefix, so at least one character is left to test as a
        // number. With the prefix "RatingPoints_", both "RatingPoints" and "RatingPointsHP_0" are
        // passed over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // Accepts only numbers written as PointSection writes them: "0" and "12" pass, "03" and
        // "1x" do not. The limit of ten digits keeps std::stoll within its range.
        if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0') ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::int64_t index = std::stoll(digits);
        // With a Count of 1000 and sections 0, 1 and 5 the result is 6, so the gaps at 2 to 4
        // still become points and later ones keep their index. Without a matching section, last
        // stays -1 and the result is 0.
        if (index < Count)
            last = std::max(last, index);
    }
    return static_cast<int>(last + 1);
}

}  // namespace

TRatingPointsInfo::TRatingPointsInfo()
    : FTamb(StdValues().StdTAmbAtDimQeSI), FRelHum(50.0), FCapLoadLT(0.0), FCapLoad(0.0)
{
}

void TRatingPointsInfo::Assign(const TRatingPointsInfo& APoint)
{
    FTamb.Assign(APoint.FTamb);
    FRelHum.Assign(APoint.FRelHum);
    FCapLoadLT.Assign(APoint.FCapLoadLT);
    FCapLoad.Assign(APoint.FCapLoad);
}

void TRatingPointsInfo::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FTamb.LoadFromIni(AIni, Section, "Tamb");
    FRelHum.LoadFromIni(AIni, Section, "RelHum");
    FCapLoadLT.LoadFromIni(AIni, Section, "CapLoadLT");
    FCapLoad.LoadFromIni(AIni, Section, "CapLoad");
}

// The keys must stay the same as in LoadFromIni, or a saved value is not found on the next load.
void TRatingPointsInfo::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    FTamb.SaveToIni(AIni, Section, "Tamb");
    FRelHum.SaveToIni(AIni, Section, "RelHum");
    FCapLoadLT.SaveToIni(AIni, Section, "CapLoadLT");
    FCapLoad.SaveToIni(AIni, Section, "CapLoad");
}

TRatingPointsInfoHP::TRatingPointsInfoHP()
    : FTamb(StdValues().StdTAmbMeanAtDimQcHPSI),
      FTSupply(StdValues().StdCondSupplyTempWaterHPSI),
      FTReturn(StdValues().StdCondReturnTempWaterHPSI),
      FCapLoad(0.0)
{
}

void TRatingPointsInfoHP::Assign(const TRatingPointsInfoHP& APoint)
{
    FTamb.Assign(APoint.FTamb);
    FTSupply.Assign(APoint.FTSupply);
    FTReturn.Assign(APoint.FTReturn);
    FCapLoad.Assign(APoint.FCapLoad);
}

void TRatingPointsInfoHP::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FTamb.LoadFromIni(AIni, Section, "Tamb");
    FTSupply.LoadFromIni(AIni, Section, "TSupply");
    FTReturn.LoadFromIni(AIni, Section, "TReturn");
    FCapLoad.LoadFromIni(AIni, Section, "CapLoad");
}

void TRatingPointsInfoHP::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    FTamb.SaveToIni(AIni, Section, "Tamb");
    FTSupply.SaveToIni(AIni, Section, "TSupply");
    FTReturn.SaveToIni(AIni, Section, "TReturn");
    FCapLoad.SaveToIni(AIni, Section, "CapLoad");
}

// A negative index has to be refused before the cast, which would turn it into a huge unsigned
// number.
template <class TPoint>
std::size_t TRatingPointsList<TPoint>::CheckedIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return static_cast<std::size_t>(Index);
}

// Also runs from the constructor of the base class, where CountKey() is still pure virtual, so it
// must not call CountKey().
template <class TPoint>
void TRatingPointsList<TPoint>::ResetDefault()
{
    FItems.clear();
    for (int i = 0; i < kDefaultPointCount; ++i)
        FItems.push_back(std::make_unique<TPoint>());
}

template <class TPoint>
void TRatingPointsList<TPoint>::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    FItems.clear();
    // A missing key and a stored 0 differ: the first gives the default points, the second an empty
    // list.
    if (!AIni.ValueExists(Section, CountKey())) {
        ResetDefault();
        return;
    }
    const int n = PresentPointCount(AIni, Section, AIni.ReadInteger(Section, CountKey(), 0));
    for (int i = 0; i < n; ++i) {
        auto point = std::make_unique<TPoint>();
        point->LoadFromIni(AIni, PointSection(Section, i));
        FItems.push_back(std::move(point));
    }
}

template <class TPoint>
void TRatingPointsList<TPoint>::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    // Sections of points beyond the new count are not removed here; Load ignores them because it
    // stops at the stored count.
    AIni.WriteInteger(Section, CountKey(), Count());
    for (int i = 0; i < Count(); ++i)
        FItems[static_cast<std::size_t>(i)]->SaveToIni(AIni, PointSection(Section, i));
}

template <class TPoint>
void TRatingPointsList<TPoint>::Assign(const TRatingPointsList& AList)
{
    // Clearing first would destroy the very points that are to be copied.
    if (&AList == this)
        return;
    FItems.clear();
    for (const auto& item : AList.FItems) {
        // Each point is copied into a new object, so later changes in one list do not reach the
        // other.
        auto point = std::make_unique<TPoint>();
        point->Assign(*item);
        FItems.push_back(std::move(point));
    }
}

// The header declares these instantiations extern and the member bodies stand only here, so a
// further point type needs a line in both places.
template class TRatingPointsList<TRatingPointsInfo>;
template class TRatingPointsList<TRatingPointsInfoHP>;

// ---- result holders -----------------------------------------------------------------

namespace {

template <class TItems>
std::size_t CheckedItemIndex(const TItems& Items, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Items.size()))
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return static_cast<std::size_t>(Index);
}

}  // namespace

// All six records exist from the start, because the accessors dereference their pointers without a
// test.
TRPResult::TRPResult()
    : FMinCalc(std::make_unique<TvbkPackResults>()),
      FMaxCalc(std::make_unique<TvbkPackResults>()),
      FWeightCalc(std::make_unique<TvbkPackResults>()),
      FMinCalcLT(std::make_unique<TvbkPackResults>()),
      FMaxCalcLT(std::make_unique<TvbkPackResults>()),
      FWeightCalcLT(std::make_unique<TvbkPackResults>())
{
}

// Defined here because the header only forward-declares TvbkPackResults, and unique_ptr needs the
// complete type to delete it.
TRPResult::~TRPResult() = default;

TRPResultList::TRPResultList()
    : FProperties(std::make_unique<TvbkPackProperties>(false)),
      FLTProperties(std::make_unique<TvbkPackProperties>(true))
{
}

TRPResultList::~TRPResultList() = default;

TRPResult& TRPResultList::GetItem(int Index) const
{
    return *FItems[CheckedItemIndex(FItems, Index)];
}

// AResult must not be null: GetItem dereferences the entry without testing it.
int TRPResultList::Add(std::unique_ptr<TRPResult> AResult)
{
    FItems.push_back(std::move(AResult));
    return Count() - 1;
}

void TRPResultList::Delete(int Index)
{
    // Later points move down by one, so indices kept by a caller no longer fit.
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(CheckedItemIndex(FItems, Index)));
}

TSystemsResultsList::TSystemsResultsList() = default;

TSystemsResultsList::~TSystemsResultsList() = default;

void TSystemsResultsList::SetCount(int Value)
{
    // A negative Value counts as 0. Entries added by growing are null until SetItem fills them.
    FItems.resize(static_cast<std::size_t>(std::max(Value, 0)));
}

TRPResultList& TSystemsResultsList::GetItem(int Index) const
{
    const std::unique_ptr<TRPResultList>& item = FItems[CheckedItemIndex(FItems, Index)];
    // A null entry is a normal state after SetCount, so it gets its own message; HasItem lets a
    // caller ask beforehand.
    if (!item) {
        throw EListError("No results stored for system " + std::to_string(Index));
    }
    return *item;
}

bool TSystemsResultsList::HasItem(int Index) const
{
    // The range is tested before the access, so an index outside the list gives false, not an
    // error.
    return Index >= 0 && Index < Count() && FItems[static_cast<std::size_t>(Index)] != nullptr;
}

void TSystemsResultsList::SetItem(int Index, std::unique_ptr<TRPResultList> AList)
{
    FItems[CheckedItemIndex(FItems, Index)] = std::move(AList);
}

int TSystemsResultsList::Add(std::unique_ptr<TRPResultList> AList)
{
    FItems.push_back(std::move(AList));
    return Count() - 1;
}

void TSystemsResultsList::Delete(int Index)
{
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(CheckedItemIndex(FItems, Index)));
}
