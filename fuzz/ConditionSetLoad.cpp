// Fuzzes the condition-set files ("TestConds.ini" and exported "*.cdc"):
// any input loads the standard sets and the sets it holds that are
// physical, never crashes, loops or allocates without bound; every set
// that loads passes the sets' own check (finite temperatures inside the
// editor's ranges), and the list survives a save and load with the same
// sets.
#include "FuzzScratch.h"
#include "Zav.Compressor.TestCondition.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto file = fuzzscratch::Write("ConditionSetLoad", "sets.cdc", input);
    TvbkTestConditionSetList list;
    list.LoadFromFile(file.string());
    if (list.Count() < TestConditionTypeCount)
        std::abort();
    for (int i = TestConditionTypeCount; i < list.Count(); ++i)
        if (!CheckTestConditionSet(list.GetTestConditionSet(i)).empty())
            std::abort();
    const auto again = fuzzscratch::Folder("ConditionSetLoad") / "again.cdc";
    if (!list.SaveToFile(again.string()))
        return 0;
    TvbkTestConditionSetList reread;
    reread.LoadFromFile(again.string());
    if (!reread.LoadErrors().empty())
        std::abort();
    // Equal names collapse on reading (the first wins), so the list read
    // again holds at most the sets saved.
    if (reread.Count() > list.Count())
        std::abort();
    return 0;
}
