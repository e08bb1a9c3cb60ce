// The owning typed list: which operations free an item and which hand it
// back alive, and the index errors.
#include "Zav.Platform.ObjectList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks who owns an item after each list operation. Every item writes its Id into a shared vector
// when it is destroyed, so the vector shows what was freed and in which order. The vector is
// declared outside the list's scope and must outlive all items, as each holds a reference to it.
struct TItem {
    TItem(int AId, std::vector<int>& AFreed) : Id(AId), Freed(AFreed) {}
    ~TItem() { Freed.push_back(Id); }
    int Id;
    std::vector<int>& Freed;
};

TEST(ObjectList, OwnsItsItems)
{
    std::vector<int> freed;
    {
        TvbkObjectList<TItem> list;
        EXPECT_THROW(list.First(), EListError);
        EXPECT_THROW(list.Last(), EListError);
        list.Add(std::make_unique<TItem>(1, freed));
        list.Add(std::make_unique<TItem>(3, freed));
        list.Insert(1, std::make_unique<TItem>(2, freed));
        list.Insert(3, std::make_unique<TItem>(4, freed));  // at the end
        // With four items, index 4 would still append; 5 is refused.
        EXPECT_THROW(list.Insert(5, std::make_unique<TItem>(9, freed)), EListError);
        EXPECT_EQ(freed, std::vector<int>{9});  // the refused item is not leaked
        freed.clear();
        ASSERT_EQ(list.Count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list.GetItem(i)->Id, i + 1);
        EXPECT_EQ(list.First()->Id, 1);
        EXPECT_EQ(list.Last()->Id, 4);

        // Extract hands the item back alive; Remove and SetItem free it.
        TItem* second = list.GetItem(1);
        // Leaves 1, 3, 4 in the list; the item lives on in extracted.
        std::unique_ptr<TItem> extracted = list.Extract(second);
        EXPECT_EQ(extracted.get(), second);
        EXPECT_TRUE(freed.empty());
        EXPECT_EQ(list.IndexOf(second), -1);
        EXPECT_EQ(list.Extract(second), nullptr);
        // Returns the index the item had, and leaves 3, 4.
        EXPECT_EQ(list.Remove(list.GetItem(0)), 0);
        EXPECT_EQ(freed, std::vector<int>{1});
        list.SetItem(0, std::make_unique<TItem>(5, freed));
        EXPECT_EQ(freed, (std::vector<int>{1, 3}));
        EXPECT_EQ(list.IndexOf(list.Last()), 1);
        // An item the list does not hold gives -1 and is not freed.
        EXPECT_EQ(list.Remove(extracted.get()), -1);
        EXPECT_THROW(list.GetItem(2), EListError);
        EXPECT_THROW(list.GetItem(-1), EListError);
        EXPECT_THROW(list.SetItem(2, nullptr), EListError);
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        ASSERT_EQ(freed.size(), 4u);
        // Skips the 1 and 3 freed earlier. Clear may free the remaining two in either order.
        const std::vector<int> cleared(freed.begin() + 2, freed.end());
        EXPECT_TRUE(cleared == (std::vector<int>{5, 4}) || cleared == (std::vector<int>{4, 5}));
        // Left in the list on purpose, so that the list's destructor has an item to free.
        list.Add(std::make_unique<TItem>(6, freed));
        freed.clear();
        extracted.reset();
        EXPECT_EQ(freed, std::vector<int>{2});
    }
    EXPECT_EQ(freed, (std::vector<int>{2, 6}));
}

}  // namespace
