// Stands in for the platform's typed object list that owns its items: the
// list frees an item when it is removed, replaced or cleared, and hands it
// back alive only through Extract. An index outside the list raises
// EListError.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class T>
class TvbkObjectList {
public:
    TvbkObjectList() = default;
    virtual ~TvbkObjectList() = default;
    TvbkObjectList(const TvbkObjectList&) = delete;
    TvbkObjectList& operator=(const TvbkObjectList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }

    T* GetItem(int Index) const { return FItems[CheckedIndex(Index)].get(); }
    T* Items(int Index) const { return GetItem(Index); }
    // Frees the item at Index and takes AItem in its place.
    void SetItem(int Index, std::unique_ptr<T> AItem) { FItems[CheckedIndex(Index)] = std::move(AItem); }

    // Takes AItem and returns its index.
    int Add(std::unique_ptr<T> AItem)
    {
        FItems.push_back(std::move(AItem));
        return Count() - 1;
    }
    // Index may be Count() (appends).
    void Insert(int Index, std::unique_ptr<T> AItem)
    {
        if (Index < 0 || Index > Count())
            throw EListError(IndexMessage(Index));
        FItems.insert(FItems.begin() + Index, std::move(AItem));
    }
    // Takes the item out without freeing it; null when the list does not
    // hold it.
    std::unique_ptr<T> Extract(const T* AItem)
    {
        const int i = IndexOf(AItem);
        if (i < 0)
            return nullptr;
        std::unique_ptr<T> item = std::move(FItems[static_cast<std::size_t>(i)]);
        FItems.erase(FItems.begin() + i);
        return item;
    }
    // Frees the item and returns the index it had, or -1.
    int Remove(const T* AItem)
    {
        const int i = IndexOf(AItem);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Frees the item at Index.
    void Delete(int Index)
    {
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(Index)));
    }
    // The index of AItem, or -1.
    int IndexOf(const T* AItem) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == AItem)
                return static_cast<int>(i);
        return -1;
    }
    // EListError on an empty list.
    T* First() const { return GetItem(0); }
    T* Last() const { return GetItem(Count() - 1); }
    // Frees every item.
    virtual void Clear() { FItems.clear(); }
    // Orders the items in place by Less (a strict weak order on items); items
    // that Less does not tell apart keep no defined order.
    template <class TLess>
    void Sort(TLess Less)
    {
        std::sort(FItems.begin(), FItems.end(),
                  [&Less](const std::unique_ptr<T>& A, const std::unique_ptr<T>& B) { return Less(*A, *B); });
    }

private:
    static std::string IndexMessage(int Index)
    {
        return "List index out of bounds (" + std::to_string(Index) + ")";
    }
    std::size_t CheckedIndex(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw EListError(IndexMessage(Index));
        return static_cast<std::size_t>(Index);
    }

    std::vector<std::unique_ptr<T>> FItems;
};
