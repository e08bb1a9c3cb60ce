/*
 * Supplies the shared behaviour of small objects that belong to a control: copying between them,
 * saving to the registry, and lists of pointers. Assign works down the class chain, each level
 * copying the fields it knows and passing the source on, until the base turns the request round
 * through AssignTo or throws. The savers wrap the abstract SaveValues and LoadValues in opening
 * the key and swallowing failures. The object list adds ownership and an acceptance test to the
 * unique list, and both rest on the same vector of untyped pointers.
 */
#include "CvbkTCClasses.h"

#include "UvbkPlatformRegistry.h"

#include <algorithm>
#include <string>

namespace {

std::string ClassName(const TvbkTCPersistent* Object)
{
    // The object is dereferenced so that typeid gives its actual class, not the declared base; the
    // spelling of the name depends on the compiler.
    return Object == nullptr ? std::string("nil") : std::string(typeid(*Object).name());
}

}  // namespace

void TvbkTCPersistent::Assign(const TvbkTCPersistent* Source)
{
    if (Source != nullptr) {
        // Second half of the exchange: a source class can override AssignTo to copy itself into a
        // target that does not know it. Without such an override the call ends in the exception
        // below.
        Source->AssignTo(this);
        return;
    }
    throw EConvertAssignError("Cannot assign a nil to a " + ClassName(this));
}

void TvbkTCPersistent::AssignTo(TvbkTCPersistent* Dest) const
{
    throw EConvertAssignError("Cannot assign a " + ClassName(this) + " to a " + ClassName(Dest));
}

void TvbkTCAddon::Assign(const TvbkTCPersistent* Source)
{
    if (const auto* addon = dynamic_cast<const TvbkTCAddon*>(Source)) {
        SetEnabled(addon->Enabled());
        return;
    }
    TvbkTCPersistent::Assign(Source);
}

TvbkTCCustomRegistrySaver::TvbkTCCustomRegistrySaver(QObject* aOwner) : TvbkTCAddon(aOwner) {}

void TvbkTCCustomRegistrySaver::SetRegKey(const QString& Value)
{
    QString key = Value;
    // Just one trailing backslash goes, but all leading ones: "\Software\App\" becomes
    // "Software\App", while "App\\" becomes "App\". A lone "\" leaves an empty key.
    if (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    if (key != FRegKey)
        FRegKey = key;
}

namespace {

TvbkRegRoot RootOf(TvbkTCRegLocation Location)
{
    return Location == TvbkTCRegLocation::rlLocalMachine ? TvbkRegRoot::HKEY_LOCAL_MACHINE
                                                         : TvbkRegRoot::HKEY_CURRENT_USER;
}

}  // namespace

void TvbkTCCustomRegistrySaver::Save()
{
    if (!Enabled() || IsDesigning())
        return;
    try {
        // Opened inside the try block, so failures of the root, the key or the SaveValues override
        // all end in the same silent catch.
        TvbkRegistry reg(RootOf(FRegLocation));
        if (DeleteKeyBeforeSave)
            reg.DeleteKey(FRegKey);
        if (reg.OpenKey(FRegKey, true))
            SaveValues(reg);
        reg.Sync();  // a root that cannot be written keeps its old contents
    } catch (...) {
        // The registry never reports: the save simply does not take place.
    }
}

void TvbkTCCustomRegistrySaver::Load()
{
    if (!Enabled() || IsDesigning())
        return;
    try {
        TvbkRegistry reg(RootOf(FRegLocation));
        // The key is not created for reading; when it is missing, LoadValues is not called and the
        // owner keeps its values.
        if (reg.OpenKey(FRegKey, false))
            LoadValues(reg);
    } catch (...) {
        // Nothing changes.
    }
}

void TvbkTCCustomRegistrySaver::Assign(const TvbkTCPersistent* Source)
{
    if (const auto* saver = dynamic_cast<const TvbkTCCustomRegistrySaver*>(Source)) {
        SetRegKey(saver->RegKey());
        SetRegLocation(saver->RegLocation());
    }
    // Runs for each source: a plain add-on still hands over Enabled, and an unrelated or null
    // source ends in EConvertAssignError.
    TvbkTCAddon::Assign(Source);
}

void TvbkTCValueRegistrySaver::Assign(const TvbkTCPersistent* Source)
{
    if (const auto* saver = dynamic_cast<const TvbkTCValueRegistrySaver*>(Source))
        SetRegValue(saver->RegValue());
    TvbkTCCustomRegistrySaver::Assign(Source);
}

TvbkTCUniqueList::TvbkTCUniqueList(std::istream* Stream)
{
    // Named with its class because a virtual call from a constructor cannot reach a derived
    // override. A derived list that reads the stream has to do so in its own constructor.
    if (Stream != nullptr)
        TvbkTCUniqueList::LoadFromStream(*Stream, true);
}

void TvbkTCUniqueList::LoadFromStream(std::istream&, bool Reset)
{
    if (Reset)
        Clear();
}

namespace {

[[noreturn]] void IndexError(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

}  // namespace

void* TvbkTCUniqueList::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TvbkTCUniqueList::Put(int Index, void* Item)
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    // Unlike Add and Insert, this takes null and duplicates, so code walking the list has to
    // expect empty slots.
    FItems[static_cast<size_t>(Index)] = Item;
}

int TvbkTCUniqueList::IndexOf(const void* Item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TvbkTCUniqueList::Add(void* Item)
{
    if (Item == nullptr || IndexOf(Item) >= 0)
        return -1;
    FItems.push_back(Item);
    return Count() - 1;
}

void TvbkTCUniqueList::Insert(int Index, void* Item)
{
    // Tested before the index, so a null or listed item returns quietly even with an index out of
    // range. An index equal to Count appends.
    if (Item == nullptr || IndexOf(Item) >= 0)
        return;
    if (Index < 0 || Index > Count())
        IndexError(Index);
    FItems.insert(FItems.begin() + Index, Item);
}

void* TvbkTCUniqueList::Extract(int Index)
{
    void* item = Get(Index);
    FItems.erase(FItems.begin() + Index);
    return item;
}

void TvbkTCUniqueList::Delete(int Index)
{
    Extract(Index);
}

TvbkTCObjectList::TvbkTCObjectList(bool AOwnsObjects, void* AOwner) : FOwnsObjects(AOwnsObjects), FOwner(AOwner)
{
}

TvbkTCObjectList::TvbkTCObjectList(std::istream* AStream, bool AOwnsObjects, void* AOwner)
    : TvbkTCUniqueList(AStream), FOwnsObjects(AOwnsObjects), FOwner(AOwner)
{
}

TvbkTCObjectList::~TvbkTCObjectList()
{
    // In a destructor this reaches no further than this class's Clear; a derived list with its own
    // Clear must call it from its own destructor.
    if (FOwnsObjects)
        Clear();
}

bool TvbkTCObjectList::AcceptItem(TvbkTCListObject*)
{
    return true;
}

int TvbkTCObjectList::Add(TvbkTCListObject* Item)
{
    // After -1 the item is either gone (refused by an owning list) or still the caller's (null or
    // already listed).
    if (AcceptItem(Item))
        return TvbkTCUniqueList::Add(Item);
    if (FOwnsObjects)
        delete Item;
    return -1;
}

void TvbkTCObjectList::Insert(int Index, TvbkTCListObject* Item)
{
    if (AcceptItem(Item)) {
        TvbkTCUniqueList::Insert(Index, Item);
        return;
    }
    if (FOwnsObjects)
        delete Item;
}

int TvbkTCObjectList::Remove(TvbkTCListObject* Item, bool ReleaseInstance)
{
    const int index = IndexOf(Item);
    // Goes through the virtual Delete, so a derived list can update its own lookups. The returned
    // pointer can be dropped because the caller already holds Item.
    if (index >= 0)
        static_cast<void>(Delete(index, ReleaseInstance));
    return index;
}

TvbkTCListObject* TvbkTCObjectList::Delete(int Index, bool)
{
    return static_cast<TvbkTCListObject*>(Extract(Index));
}

void TvbkTCObjectList::Clear()
{
    if (FOwnsObjects) {
        // Each item leaves the list before it is destroyed, so an item whose
        // destructor takes others out of the list finds a consistent list.
        while (!FItems.empty()) {
            auto* item = static_cast<TvbkTCListObject*>(FItems.back());
            FItems.pop_back();
            delete item;
        }
    }
    TvbkTCUniqueList::Clear();
}
