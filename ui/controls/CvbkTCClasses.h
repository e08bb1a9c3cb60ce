// The small bases of the edit, drop-down and tree controls: sub-objects that
// know the control owning them (TvbkTCPersistent) and can be switched on
// (TvbkTCAddon), the savers that keep a value of their owner in the
// registry (UvbkPlatformRegistry.h stands in for it), and pointer and
// object lists that refuse null and duplicate entries.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <QString>

#include <istream>
#include <typeinfo>
#include <vector>

class QObject;
class TvbkRegistry;

// Assigning a sub-object from an object of an unrelated class.
class EConvertAssignError : public EConvertError {
public:
    explicit EConvertAssignError(const std::string& message) : EConvertError(message) {}
};

class TvbkTCPersistent {
public:
    explicit TvbkTCPersistent(QObject* aOwner) : FOwner(aOwner) {}
    virtual ~TvbkTCPersistent() = default;
    TvbkTCPersistent(const TvbkTCPersistent&) = delete;
    TvbkTCPersistent& operator=(const TvbkTCPersistent&) = delete;

    QObject* Owner() const { return FOwner; }

    // Copies what this class knows of Source; the base knows nothing and
    // asks Source to assign itself to this object (AssignTo), which fails
    // with EConvertAssignError ("Cannot assign a ... to a ...").
    virtual void Assign(const TvbkTCPersistent* Source);
    // True while the owner is being designed. The program has no form
    // designer, so its owners are never in design mode.
    virtual bool IsDesigning() const { return false; }

protected:
    virtual void AssignTo(TvbkTCPersistent* Dest) const;

private:
    QObject* const FOwner;
};

class TvbkTCAddon : public TvbkTCPersistent {
public:
    using TvbkTCPersistent::TvbkTCPersistent;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

    // From another add-on copies Enabled.
    void Assign(const TvbkTCPersistent* Source) override;

private:
    bool FEnabled = false;
};

enum class TvbkTCRegLocation { rlCurrentUser, rlLocalMachine };

class TvbkTCCustomRegistrySaver : public TvbkTCAddon {
public:
    static inline const QString DefaultRegKey = QStringLiteral("Software\\CompanyName\\ProgramName\\Default");

    explicit TvbkTCCustomRegistrySaver(QObject* aOwner);

    const QString& RegKey() const { return FRegKey; }
    // The text loses a trailing backslash, then all its leading ones.
    void SetRegKey(const QString& Value);
    // RegKey is streamed only when it is not the default.
    bool RegKeyStored() const { return FRegKey != DefaultRegKey; }
    TvbkTCRegLocation RegLocation() const { return FRegLocation; }
    void SetRegLocation(TvbkTCRegLocation Value) { FRegLocation = Value; }

    // When true the whole key is removed before each save.
    bool DeleteKeyBeforeSave = false;

    // Write the owner's values into the key, or read them; the registry's
    // current key is RegKey.
    virtual void SaveValues(TvbkRegistry& Reg) = 0;
    virtual void LoadValues(TvbkRegistry& Reg) = 0;
    // Nothing while disabled or designing; registry failures are never
    // reported, the values simply stay where they were.
    virtual void Save();
    virtual void Load();

    // From another registry saver copies RegKey, RegLocation and Enabled
    // (not DeleteKeyBeforeSave).
    void Assign(const TvbkTCPersistent* Source) override;

private:
    QString FRegKey = DefaultRegKey;
    TvbkTCRegLocation FRegLocation = TvbkTCRegLocation::rlCurrentUser;
};

class TvbkTCValueRegistrySaver : public TvbkTCCustomRegistrySaver {
public:
    static inline const QString DefaultRegValue = QStringLiteral("Default");

    using TvbkTCCustomRegistrySaver::TvbkTCCustomRegistrySaver;

    const QString& RegValue() const { return FRegValue; }
    void SetRegValue(const QString& Value) { FRegValue = Value; }
    bool RegValueStored() const { return FRegValue != DefaultRegValue; }

    void Assign(const TvbkTCPersistent* Source) override;

private:
    QString FRegValue = DefaultRegValue;
};

// A list of pointers, each non-null and in the list once (as far as Add and
// Insert are used).
class TvbkTCUniqueList {
public:
    // Empty; with a stream, LoadFromStream(Stream, true) runs.
    explicit TvbkTCUniqueList(std::istream* Stream = nullptr);
    virtual ~TvbkTCUniqueList() = default;
    TvbkTCUniqueList(const TvbkTCUniqueList&) = delete;
    TvbkTCUniqueList& operator=(const TvbkTCUniqueList&) = delete;

    // The base reads nothing; with Reset the list is emptied.
    virtual void LoadFromStream(std::istream& Stream, bool Reset);

    int Count() const { return static_cast<int>(FItems.size()); }
    // An index outside the list raises EListError.
    void* Get(int Index) const;
    void Put(int Index, void* Item);
    int IndexOf(const void* Item) const;
    // The new index; -1 and no change for null or an item already listed.
    int Add(void* Item);
    // Nothing for null or an item already listed.
    void Insert(int Index, void* Item);
    // Takes the entry out; the item is left alone.
    void Delete(int Index);
    virtual void Clear() { FItems.clear(); }

protected:
    void* Extract(int Index);
    std::vector<void*> FItems;
};

// The objects an object list holds.
class TvbkTCListObject {
public:
    virtual ~TvbkTCListObject() = default;
};

class TvbkTCObjectList : public TvbkTCUniqueList {
public:
    explicit TvbkTCObjectList(bool AOwnsObjects, void* AOwner = nullptr);
    TvbkTCObjectList(std::istream* AStream, bool AOwnsObjects, void* AOwner = nullptr);
    // Clear when the list owns its objects.
    ~TvbkTCObjectList() override;

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
    void* ListOwner() const { return FOwner; }

    TvbkTCListObject* Items(int Index) const { return static_cast<TvbkTCListObject*>(Get(Index)); }
    // Whether the list takes Item; the base takes everything.
    virtual bool AcceptItem(TvbkTCListObject* Item);

    // A refused item is destroyed when the list owns its objects, -1; an
    // accepted one is added as the unique list adds it (null or a duplicate:
    // -1, the item left alone).
    int Add(TvbkTCListObject* Item);
    void Insert(int Index, TvbkTCListObject* Item);
    int Add(void*) = delete;
    void Insert(int, void*) = delete;
    int IndexOf(const TvbkTCListObject* Item) const { return TvbkTCUniqueList::IndexOf(Item); }
    // Takes the item's entry out and gives its index, or -1. The item is
    // never destroyed: it is handed back to the caller, who owns it from now
    // on when the list owned it (ReleaseInstance changes nothing).
    int Remove(TvbkTCListObject* Item, bool ReleaseInstance = false);
    // Takes the entry at Index out and hands its item back, alive, to the
    // caller (its owner from now on when the list owned it). An index
    // outside the list raises EListError.
    [[nodiscard]] virtual TvbkTCListObject* Delete(int Index, bool ReleaseInstance = false);
    // With OwnsObjects destroys every item, from the last to the first,
    // then empties the list. An item destroyed by another item's destructor
    // leaves the list first, so nothing is destroyed twice.
    void Clear() override;

    // The first index from AStartAt on whose object is a T (AExact: of
    // class T itself); -1 when none or AStartAt lies beyond the last entry.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TvbkTCListObject* item = Items(i);
            if (item == nullptr)
                continue;
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<const T*>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    bool FOwnsObjects;
    void* FOwner;
};
