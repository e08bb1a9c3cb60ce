#pragma once

// Table-driven checks of the values with units that a pack-side record
// stores: the value each reports when constructed, when loaded from an
// empty section, and a round trip of a distinct number per key. The rows
// come from PackSideKeyTables.inc.

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Units.ValueWithUnit.h"

#include "IniSectionHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class R>
struct TValueKeyRow {
    const char* Key;
    std::function<TvbkValueWithUnit&(R&)> Field;
    double Default;      // reported when the key is missing
    double Constructed;  // reported by a new record
};

#define ZAV_ACCESSOR_ROW(F, K, D, C) \
    TValueKeyRow<Rec>{K, [](Rec& r) -> TvbkValueWithUnit& { return r.F(); }, D, C},
#define ZAV_MEMBER_ROW(F, K, D, C) \
    TValueKeyRow<Rec>{K, [](Rec& r) -> TvbkValueWithUnit& { return r.F; }, D, C},

// A new record of a class with a default constructor.
template <class R>
std::unique_ptr<R> Make()
{
    return std::make_unique<R>();
}

// Make() returns a new record as std::unique_ptr<R>.
template <class R, class MakeFn>
void CheckValueKeys(const std::vector<TValueKeyRow<R>>& Rows, MakeFn Make, const std::string& Section = "S")
{
    ASSERT_FALSE(Rows.empty());
    std::unique_ptr<R> fresh = Make();
    for (const auto& row : Rows)
        EXPECT_NEAR(row.Field(*fresh).GetSIValue(), row.Constructed, 1e-9) << "constructed " << row.Key;

    TvbkBinaryIniFile empty(false);
    std::unique_ptr<R> fromEmpty = Make();
    fromEmpty->LoadFromIni(empty, Section);
    for (const auto& row : Rows) {
        EXPECT_NEAR(row.Field(*fromEmpty).GetSIValue(), row.Default, 1e-9) << "missing key " << row.Key;
        EXPECT_TRUE(row.Field(*fromEmpty).IsDefault()) << row.Key;
    }

    std::unique_ptr<R> source = Make();
    std::vector<double> entered;
    for (size_t i = 0; i < Rows.size(); ++i) {
        entered.push_back(Rows[i].Default + 1.5 + 0.25 * static_cast<double>(i));
        Rows[i].Field(*source).SetSIValue(entered.back());
    }
    TvbkBinaryIniFile ini(false);
    source->SaveToIni(ini, Section);
    std::unique_ptr<R> back = Make();
    back->LoadFromIni(ini, Section);
    for (size_t i = 0; i < Rows.size(); ++i) {
        EXPECT_EQ(ini.ReadFloat(Section, Rows[i].Key, -1.0), entered[i]) << "stored under " << Rows[i].Key;
        EXPECT_EQ(Rows[i].Field(*back).GetSIValue(), entered[i]) << "loaded " << Rows[i].Key;
    }
}

// The names of the container's sections in the order they were created.
inline std::vector<std::string> SectionNames(TvbkBinaryIniFile& Ini)
{
    TvbkStringList list;
    Ini.ReadSections(list);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]);
    return names;
}

// The keys of Section in their stored order after R saved itself there.
template <class R>
std::vector<std::string> SavedKeys(const R& ARecord, const std::string& Section = "S")
{
    TvbkBinaryIniFile ini(false);
    ARecord.SaveToIni(ini, Section);
    return Keys(ini, Section);
}

// The keys of the rows in their order.
template <class R>
std::vector<std::string> RowKeys(const std::vector<TValueKeyRow<R>>& Rows)
{
    std::vector<std::string> keys;
    for (const auto& row : Rows)
        keys.push_back(row.Key);
    return keys;
}

// Keys with Inserted placed before the key Before (at the end when Before
// is empty).
inline std::vector<std::string> WithKeys(std::vector<std::string> Keys, const std::string& Before,
                                         std::initializer_list<const char*> Inserted)
{
    auto at = Before.empty() ? Keys.end() : std::find(Keys.begin(), Keys.end(), Before);
    Keys.insert(at, Inserted.begin(), Inserted.end());
    return Keys;
}
