// The compressor database in memory and its files: the compressor list of
// one manufacturer with its identity cache, the manufacturer list, the
// readers and writers of the database container.
#include "Zav.Compressor.Polynomial.h"

#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

namespace {

char CompDbLower(char C)
{
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Equal ignoring the case of ASCII letters.
bool CompDbSameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (CompDbLower(A[i]) != CompDbLower(B[i]))
            return false;
    return true;
}

// Three-way comparison ignoring the case of ASCII letters.
int CompDbCompareText(std::string_view A, std::string_view B)
{
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = static_cast<unsigned char>(CompDbLower(A[i]));
        const unsigned char b = static_cast<unsigned char>(CompDbLower(B[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (A.size() == B.size())
        return 0;
    return A.size() < B.size() ? -1 : 1;
}

std::string CompDbWithoutBlanks(std::string S)
{
    S.erase(std::remove(S.begin(), S.end(), ' '), S.end());
    return S;
}

const char* const CompDbManufacturersSection = "Manufacturers";

std::string CompDbManSection(int I)
{
    return "Man_" + std::to_string(I);
}

std::string CompDbCompSection(int I, int J)
{
    return "Man_" + std::to_string(I) + "_" + std::to_string(J);
}

// The counts of a database container, checked before anything is read.
struct TCompDbLayout {
    int NumManufac = 0;
    std::vector<int> NCompressor;
    int Total = 0;
};

// Reads "NumManufac" and every "NCompressor". A file written by the
// database holds one section per manufacturer and per compressor, and a
// record section holds at least one key per capacity step, so a count
// beyond the sections present, or a record's "CapacitySteps" beyond the
// keys of its section, is damage: false, and nothing may be read.
bool CompDbReadLayout(TvbkBinaryIniFile& AIni, TCompDbLayout& Layout)
{
    TvbkStringList sections;
    AIni.ReadSections(sections);
    const std::int64_t sectionCount = sections.Count();
    const std::int32_t m = AIni.ReadInteger(CompDbManufacturersSection, "NumManufac", 0);
    if (m < 0 || m > sectionCount)
        return false;
    Layout.NumManufac = m;
    Layout.NCompressor.assign(static_cast<std::size_t>(m), 0);
    std::int64_t total = 0;
    for (int i = 0; i < m; ++i) {
        const std::int32_t n = AIni.ReadInteger(CompDbManSection(i), "NCompressor", 0);
        if (n < 0 || n > sectionCount)
            return false;
        total += n;
        if (total > sectionCount)
            return false;
        Layout.NCompressor[static_cast<std::size_t>(i)] = n;
    }
    Layout.Total = static_cast<int>(total);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < Layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            const std::string section = CompDbCompSection(i, j);
            const std::int32_t steps = AIni.ReadInteger(section, "CapacitySteps", 1);
            if (steps < 0)
                return false;
            if (steps > 1) {
                TvbkStringList keys;
                AIni.ReadSection(section, keys);
                if (steps > keys.Count())
                    return false;
            }
        }
    return true;
}

// The list holds a record of the same identity (blank-free, ignoring ASCII
// letter case) and the same UserComp. The cached hit is tried first; when
// it has the other UserComp, a master and a user record of that identity
// may stand side by side, so the rest of the list is looked at too.
bool CompDbHasTwin(TvbkCompressorPolynomialList& List, const TvbkCompressorPolynomial& Poly)
{
    const std::string id = Poly.IDName_trimmed();
    const int k = List.IndexOfNameID(id, false);
    if (k < 0)
        return false;
    if (List.GetItem(k)->UserComp() == Poly.UserComp())
        return true;
    for (int i = 0; i < List.Count(); ++i) {
        const TvbkCompressorPolynomial* p = List.GetItem(i);
        if (p && p->UserComp() == Poly.UserComp() && CompDbSameText(p->IDName_trimmed(), id))
            return true;
    }
    return false;
}

// Loads a database container from a file; false where the file is missing,
// empty, unreadable or damaged.
bool CompDbLoadContainer(TvbkBinaryIniFile& AIni, const std::string& FileName)
{
    try {
        return AIni.LoadFromFile(FileName);
    } catch (const EInOutError&) {
        return false;
    }
}

}  // namespace

// ---- TvbkCompressorPolynomialList ------------------------------------------------------

void TvbkCompressorPolynomialList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
}

void TvbkCompressorPolynomialList::ForgetID(const std::string& ID)
{
    FNameIDCache.erase(ID);
}

int TvbkCompressorPolynomialList::Add(TItemPtr ACompPoly)
{
    const int index = Count();
    if (ACompPoly)
        FNameIDCache[ACompPoly->IDName_trimmed()] = index;
    FItems.push_back(std::move(ACompPoly));
    return index;
}

void TvbkCompressorPolynomialList::Insert(int Index, TItemPtr ACompPoly)
{
    if (Index < 0 || Index > Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
    if (ACompPoly)
        FNameIDCache[ACompPoly->IDName_trimmed()] = Index;
    FItems.insert(FItems.begin() + Index, std::move(ACompPoly));
}

void TvbkCompressorPolynomialList::Update(int Index, const TvbkCompressorPolynomial& ACompPoly)
{
    TvbkCompressorPolynomial* target = GetItem(Index);
    if (!target)
        return;
    ForgetID(target->IDName_trimmed());
    target->SetAsercomCertified(ACompPoly.AsercomCertified());
    target->SetDiscontinued(ACompPoly.Discontinued());
    target->SetName(ACompPoly.Name());
    // The stored series, not the "Former types" that a discontinued record
    // shows in its place.
    target->SetCategory(ACompPoly.StoredCategory());
    if (target != &ACompPoly)
        target->NameAliases().Lines() = ACompPoly.NameAliases().Lines();
    FNameIDCache[target->IDName_trimmed()] = Index;
}

TvbkCompressorPolynomialList::TItemPtr TvbkCompressorPolynomialList::Extract(
    const TvbkCompressorPolynomial* ACompPoly)
{
    const int index = IndexOf(ACompPoly);
    if (index < 0 || !ACompPoly)
        return nullptr;
    TItemPtr item = std::move(FItems[static_cast<std::size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    ForgetID(item->IDName_trimmed());
    return item;
}

int TvbkCompressorPolynomialList::Remove(const TvbkCompressorPolynomial* ACompPoly)
{
    const int index = IndexOf(ACompPoly);
    if (index < 0 || !ACompPoly)
        return -1;
    const std::string id = ACompPoly->IDName_trimmed();
    FItems.erase(FItems.begin() + index);
    ForgetID(id);
    return index;
}

int TvbkCompressorPolynomialList::IndexOf(const TvbkCompressorPolynomial* ACompPoly) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == ACompPoly)
            return i;
    return -1;
}

int TvbkCompressorPolynomialList::IndexOfNameID(const std::string& ANameID, bool LoopAliases)
{
    const auto hit = FNameIDCache.find(ANameID);
    if (hit != FNameIDCache.end() && hit->second >= 0 && hit->second < Count()) {
        const TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(hit->second)].get();
        if (p && CompDbSameText(p->IDName_trimmed(), ANameID))
            return hit->second;
    }
    for (int i = 0; i < Count(); ++i) {
        TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(i)].get();
        if (!p)
            continue;
        if (CompDbSameText(p->IDName_trimmed(), ANameID))
            return i;
        if (LoopAliases)
            for (const std::string& alias : p->GetIDAliases())
                if (CompDbSameText(alias, ANameID))
                    return i;
    }
    return -1;
}

int TvbkCompressorPolynomialList::IndexOfName(const std::string& AName) const
{
    for (int i = 0; i < Count(); ++i) {
        const TvbkCompressorPolynomial* p = FItems[static_cast<std::size_t>(i)].get();
        if (p && CompDbSameText(p->Name(), AName))
            return i;
    }
    return -1;
}

TvbkCompressorPolynomial* TvbkCompressorPolynomialList::First() const
{
    return GetItem(0);
}

TvbkCompressorPolynomial* TvbkCompressorPolynomialList::Last() const
{
    return GetItem(Count() - 1);
}

TvbkCompressorPolynomial* TvbkCompressorPolynomialList::GetItem(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TvbkCompressorPolynomialList::SetItem(int Index, TItemPtr ACompPoly)
{
    CheckIndex(Index);
    TItemPtr& slot = FItems[static_cast<std::size_t>(Index)];
    if (slot == ACompPoly)
        return;
    if (slot)
        ForgetID(slot->IDName_trimmed());
    slot = std::move(ACompPoly);
    if (slot)
        FNameIDCache[slot->IDName_trimmed()] = Index;
}

void TvbkCompressorPolynomialList::SetAllToMaster()
{
    for (auto& p : FItems)
        if (p)
            p->SetUserComp(false);
}

void TvbkCompressorPolynomialList::DiscontinueAll()
{
    for (auto& p : FItems)
        if (p)
            p->SetDiscontinued(true);
}

void TvbkCompressorPolynomialList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

void TvbkCompressorPolynomialList::Clear()
{
    FItems.clear();
}

void TvbkCompressorPolynomialList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
}

void TvbkCompressorPolynomialList::Sort(
    const std::function<bool(const TvbkCompressorPolynomial&, const TvbkCompressorPolynomial&)>& Less)
{
    // Empty slots go to the end.
    std::stable_sort(FItems.begin(), FItems.end(), [&Less](const TItemPtr& A, const TItemPtr& B) {
        if (!A || !B)
            return A && !B;
        return Less(*A, *B);
    });
}

// ---- TvbkManufacturerList ---------------------------------------------------------------

TvbkManufacturerList::TvbkManufacturerList() = default;

TvbkManufacturerList::~TvbkManufacturerList()
{
    Clear();
}

void TvbkManufacturerList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TvbkManufacturerList::Strings(int Index) const
{
    CheckIndex(Index);
    return FEntries[static_cast<std::size_t>(Index)].Name;
}

int TvbkManufacturerList::IndexOf(const std::string& S) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompDbSameText(FEntries[static_cast<std::size_t>(i)].Name, S))
            return i;
    return -1;
}

void TvbkManufacturerList::FreeEntryList(TEntry& Entry)
{
    if (Entry.CreatedHere || FOwnsCompressors)
        delete Entry.List;
    Entry.List = nullptr;
}

void TvbkManufacturerList::Clear()
{
    FRefrigList.Clear();
    for (TEntry& e : FEntries)
        FreeEntryList(e);
    FEntries.clear();
}

void TvbkManufacturerList::Delete(int Index)
{
    CheckIndex(Index);
    FreeEntryList(FEntries[static_cast<std::size_t>(Index)]);
    FEntries.erase(FEntries.begin() + Index);
}

int TvbkManufacturerList::AddObject(const std::string& S, TvbkCompressorPolynomialList* AObject)
{
    FEntries.push_back(TEntry{S, AObject, false});
    return Count() - 1;
}

int TvbkManufacturerList::AddCreatedEntry(const std::string& S)
{
    auto list = std::make_unique<TvbkCompressorPolynomialList>();
    FEntries.push_back(TEntry{S, list.get(), true});
    list.release();
    return Count() - 1;
}

TvbkCompressorPolynomialList* TvbkManufacturerList::GetCompressors(int Index) const
{
    CheckIndex(Index);
    return FEntries[static_cast<std::size_t>(Index)].List;
}

void TvbkManufacturerList::SetCompressors(int Index, TvbkCompressorPolynomialList* Value)
{
    CheckIndex(Index);
    TEntry& e = FEntries[static_cast<std::size_t>(Index)];
    e.List = Value;
    e.CreatedHere = false;
}

void TvbkManufacturerList::AddRefrig(const std::string& RNumber)
{
    std::vector<std::string>& lines = FRefrigList.Lines();
    const auto pos = std::lower_bound(lines.begin(), lines.end(), RNumber,
                                      [](const std::string& A, const std::string& B) {
                                          return CompDbCompareText(A, B) < 0;
                                      });
    if (pos != lines.end() && CompDbSameText(*pos, RNumber))
        return;
    lines.insert(pos, RNumber);
}

void TvbkManufacturerList::AddCompressor(TvbkCompressorPolynomialList::TItemPtr NewPoly)
{
    if (!NewPoly)
        return;
    int index = IndexOf(NewPoly->Manufacturer());
    if (index < 0)
        index = AddCreatedEntry(NewPoly->Manufacturer());
    TEntry& e = FEntries[static_cast<std::size_t>(index)];
    if (!e.List) {
        e.List = new TvbkCompressorPolynomialList;
        e.CreatedHere = true;
    }
    e.List->Add(std::move(NewPoly));
}

TvbkCompressorPolynomial* TvbkManufacturerList::FindCompPolyID(const std::string& Manufac,
                                                               const std::string& ModelID, bool LoopAliases)
{
    int listIdx = -1;
    int compIdx = -1;
    return FindCompPolyID(Manufac, ModelID, LoopAliases, listIdx, compIdx);
}

TvbkCompressorPolynomial* TvbkManufacturerList::FindCompPolyID(const std::string& Manufac,
                                                               const std::string& ModelID, bool LoopAliases,
                                                               int& ListIdx, int& CompIdx)
{
    ListIdx = IndexOf(Manufac);
    if (ListIdx < 0)
        return nullptr;
    TvbkCompressorPolynomialList* list = FEntries[static_cast<std::size_t>(ListIdx)].List;
    if (!list) {
        CompIdx = -1;
        return nullptr;
    }
    CompIdx = list->IndexOfNameID(CompDbWithoutBlanks(ModelID), LoopAliases);
    return CompIdx < 0 ? nullptr : list->GetItem(CompIdx);
}

bool TvbkManufacturerList::DeleteCompressor(const std::string& ManStr, const std::string& IDStr)
{
    if (!FOwnsCompressors)
        return false;
    int listIdx = -1;
    int compIdx = -1;
    if (!FindCompPolyID(ManStr, IDStr, false, listIdx, compIdx))
        return false;
    TvbkCompressorPolynomialList* list = FEntries[static_cast<std::size_t>(listIdx)].List;
    list->Delete(compIdx);
    if (list->Count() == 0)
        Delete(listIdx);
    return true;
}

bool TvbkManufacturerList::MasterAmong(int Idx) const
{
    const TvbkCompressorPolynomialList* list = GetCompressors(Idx);
    if (!list)
        return false;
    for (int i = 0; i < list->Count(); ++i) {
        const TvbkCompressorPolynomial* p = list->GetItem(i);
        if (p && !p->UserComp())
            return true;
    }
    return false;
}

void TvbkManufacturerList::SetAllToMaster()
{
    for (TEntry& e : FEntries)
        if (e.List)
            e.List->SetAllToMaster();
}

// ---- reading ------------------------------------------------------------------------------

bool TvbkManufacturerList::ReadReplacing(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInit,
                                         const TOnShowProgressEvent& OnShow)
{
    TCompDbLayout layout;
    if (!CompDbReadLayout(AIni, layout))
        return false;
    Clear();
    if (OnInit)
        OnInit(this, layout.Total);
    for (int i = 0; i < layout.NumManufac; ++i) {
        auto list = std::make_unique<TvbkCompressorPolynomialList>();
        const std::string name = AIni.ReadString(CompDbManSection(i), "Manufacturer", "");
        for (int j = 0; j < layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            auto poly = std::make_unique<TvbkCompressorPolynomial>();
            poly->Load(AIni, CompDbCompSection(i, j));
            AddRefrig(poly->RNumber());
            list->Add(std::move(poly));
            if (OnShow)
                OnShow(this, i);
        }
        FEntries.push_back(TEntry{name, list.get(), true});
        list.release();
    }
    return true;
}

bool TvbkManufacturerList::ReadAdding(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInit,
                                      const TOnShowProgressEvent& OnShow, bool CheckExists)
{
    TCompDbLayout layout;
    if (!CompDbReadLayout(AIni, layout))
        return false;
    if (OnInit)
        OnInit(this, layout.Total);
    for (int i = 0; i < layout.NumManufac; ++i) {
        const std::string name = AIni.ReadString(CompDbManSection(i), "Manufacturer", "");
        const int existing = IndexOf(name);
        std::unique_ptr<TvbkCompressorPolynomialList> created;
        TvbkCompressorPolynomialList* target = nullptr;
        if (existing >= 0) {
            TEntry& e = FEntries[static_cast<std::size_t>(existing)];
            if (!e.List) {
                e.List = new TvbkCompressorPolynomialList;
                e.CreatedHere = true;
            }
            target = e.List;
        } else {
            created = std::make_unique<TvbkCompressorPolynomialList>();
            target = created.get();
        }
        for (int j = 0; j < layout.NCompressor[static_cast<std::size_t>(i)]; ++j) {
            auto poly = std::make_unique<TvbkCompressorPolynomial>();
            poly->Load(AIni, CompDbCompSection(i, j));
            if (!CheckExists || !CompDbHasTwin(*target, *poly)) {
                AddRefrig(poly->RNumber());
                target->Add(std::move(poly));
            }
            if (OnShow)
                OnShow(this, i);
        }
        if (created) {
            FEntries.push_back(TEntry{name, created.get(), true});
            created.release();
        }
    }
    return true;
}

bool TvbkManufacturerList::LoadFromFile(const std::string& FileName,
                                        const TInitShowProgressEvent& OnInitShowLoadProgress,
                                        const TOnShowProgressEvent& OnShowLoadProgress)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!CompDbLoadContainer(ini, FileName))
        return false;
    return ReadReplacing(ini, OnInitShowLoadProgress, OnShowLoadProgress);
}

bool TvbkManufacturerList::LoadFromStream(std::istream& AStream,
                                          const TInitShowProgressEvent& OnInitShowLoadProgress,
                                          const TOnShowProgressEvent& OnShowLoadProgress)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!ini.LoadFromStream(AStream))
        return false;
    return ReadReplacing(ini, OnInitShowLoadProgress, OnShowLoadProgress);
}

bool TvbkManufacturerList::AddFromFile(const std::string& FileName,
                                       const TInitShowProgressEvent& OnInitShowLoadProgress,
                                       const TOnShowProgressEvent& OnShowLoadProgress, bool CheckExists)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!CompDbLoadContainer(ini, FileName))
        return false;
    return ReadAdding(ini, OnInitShowLoadProgress, OnShowLoadProgress, CheckExists);
}

bool TvbkManufacturerList::AddFromStream(std::istream& AStream,
                                         const TInitShowProgressEvent& OnInitShowLoadProgress,
                                         const TOnShowProgressEvent& OnShowLoadProgress)
{
    TvbkBinaryIniFile ini(false, OnInitShowLoadProgress, OnShowLoadProgress);
    if (!ini.LoadFromStream(AStream))
        return false;
    return ReadAdding(ini, OnInitShowLoadProgress, OnShowLoadProgress, true);
}

// ---- writing ------------------------------------------------------------------------------

void TvbkManufacturerList::WriteList(TvbkBinaryIniFile& AIni, const TInitShowProgressEvent& OnInitShowProgress,
                                     const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                     const TOnShowProgressEvent& OnShowProgress,
                                     const TDetailShowProgressEvent& OnDetailShowProgress)
{
    AIni.WriteInteger(CompDbManufacturersSection, "NumManufac", Count());
    if (OnInitShowProgress)
        OnInitShowProgress(this, Count());
    for (int i = 0; i < Count(); ++i) {
        const TEntry& e = FEntries[static_cast<std::size_t>(i)];
        const int n = e.List ? e.List->Count() : 0;
        const std::string section = CompDbManSection(i);
        AIni.WriteString(section, "Manufacturer", e.Name);
        AIni.WriteInteger(section, "NCompressor", n);
        if (OnInitDetailShowProgress)
            OnInitDetailShowProgress(this, n, e.Name);
        for (int j = 0; j < n; ++j) {
            const TvbkCompressorPolynomial* p = e.List->GetItem(j);
            if (p)
                p->Save(AIni, CompDbCompSection(i, j));
            if (OnDetailShowProgress)
                OnDetailShowProgress(this, j, e.Name + " " + (p ? p->IDName() : std::string()));
        }
        if (OnShowProgress)
            OnShowProgress(this, i);
    }
}

void TvbkManufacturerList::WriteMode(TvbkBinaryIniFile& AIni, TVardelSaveMode SaveMode,
                                     const TInitShowProgressEvent& OnInitShowProgress,
                                     const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                     const TOnShowProgressEvent& OnShowProgress,
                                     const TDetailShowProgressEvent& OnDetailShowProgress)
{
    if (SaveMode == csSaveAll) {
        WriteList(AIni, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress, OnDetailShowProgress);
        return;
    }
    const bool wantUser = SaveMode == csSaveUser;
    TvbkManufacturerList selection;
    for (const TEntry& e : FEntries) {
        if (!e.List)
            continue;
        for (int j = 0; j < e.List->Count(); ++j) {
            const TvbkCompressorPolynomial* p = e.List->GetItem(j);
            if (!p || p->UserComp() != wantUser)
                continue;
            auto copy = std::make_unique<TvbkCompressorPolynomial>();
            copy->Assign(*p);
            selection.AddCompressor(std::move(copy));
        }
    }
    selection.WriteList(AIni, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                        OnDetailShowProgress);
}

bool TvbkManufacturerList::SaveToFile(const std::string& FileName, TVardelSaveMode SaveMode,
                                      const TInitShowProgressEvent& OnInitShowProgress,
                                      const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                      const TOnShowProgressEvent& OnShowProgress,
                                      const TDetailShowProgressEvent& OnDetailShowProgress)
{
    // The container writes only when told to, so nothing reaches the disk
    // before the content is complete.
    TvbkBinaryIniFile ini(FileName, false);
    try {
        WriteMode(ini, SaveMode, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
                  OnDetailShowProgress);
    } catch (const Exception&) {
        // What was written goes to the ".part" file only; the previous file
        // stays.
        ini.PreventOverwrite();
        try {
            ini.UpdateFile();
        } catch (const Exception&) {
        }
        return false;
    }
    try {
        ini.UpdateFile();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

void TvbkManufacturerList::SaveToStream(std::ostream& AStream, TVardelSaveMode SaveMode,
                                        const TInitShowProgressEvent& OnInitShowProgress,
                                        const TDetailShowProgressEvent& OnInitDetailShowProgress,
                                        const TOnShowProgressEvent& OnShowProgress,
                                        const TDetailShowProgressEvent& OnDetailShowProgress)
{
    TvbkBinaryIniFile ini(false);
    WriteMode(ini, SaveMode, OnInitShowProgress, OnInitDetailShowProgress, OnShowProgress,
              OnDetailShowProgress);
    ini.SaveToStream(AStream);
}
