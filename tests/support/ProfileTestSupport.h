// Helpers of the profile tests: a program's folders in temporary places with
// the settings folder "Profiles", profile files written by the profile's
// own saver (or damaged on purpose), building-simulation result files made
// from columns of hourly values, and a field-by-field comparison of two
// profiles. Header only; the test programs that use it link the core and
// compressor libraries already.
#pragma once

#include "CvbkProductVersionHandler.h"
#include "TestSupport.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Platform.VersionResource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A version handler over ScopedXdgHome (and an all-users folder of its own)
// with "Projects" and "Profiles" registered; the profile folder exists.
class ProfileFolders {
public:
    ProfileFolders()
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        Handler = std::make_unique<TvbkProductVersionHandler>();
        RegisterProjectFolders(*Handler);
        std::filesystem::create_directories(Profiles());
    }

    // The profile folder, with its trailing delimiter.
    std::string Profiles() { return GetProfilesFolder(*Handler); }
    std::filesystem::path File(const std::string& Name) { return std::filesystem::path(Profiles()) / Name; }

    ScopedXdgHome Home;
    TempDir AllUsers;
    ScopedEnv AllUsersEnv{"QUELVOR_ALL_USERS_DIR", AllUsers.path().string()};
    std::unique_ptr<TvbkProductVersionHandler> Handler;
};

// Writes a profile file through the profile's own saver: the profile of
// the kind with the name and values Value(hour index) for a relative
// profile of one day at hourly intervals (1 day 1 hour unless changed by
// Setup before the values are set).
inline void WriteProfileFile(const std::filesystem::path& File, const std::string& Name,
                             const std::function<double(int)>& Value = nullptr,
                             TProfileKind Kind = TProfileKind::pkCoolingCapacity,
                             const std::function<void(TvbkGenericProfile&)>& Setup = nullptr)
{
    TvbkGenericProfile profile(Kind);
    if (Setup) {
        Setup(profile);
    }
    profile.SetProfileName(Name);
    profile.SetConstantProfile(false);
    if (Value) {
        for (std::int32_t i = 0; i < profile.ItemCount(); ++i) {
            profile.SetSIProfileValueIdx(i, Value(i));
        }
    }
    ASSERT_TRUE(profile.SaveProfile(File.string())) << File;
}

// A profile file cut off in the middle, as a failed copy leaves it.
inline void WriteDamagedFile(const std::filesystem::path& File)
{
    WriteProfileFile(File, "Damaged", [](int h) { return 10.0 + h; });
    std::vector<unsigned char> bytes = ReadBytes(File);
    bytes.resize(bytes.size() / 2);
    WriteBytes(File, bytes);
}

// A building-simulation result file: the header "Time", "Month", "Day",
// "Hour" and the column names, then one tab-separated line per hour of
// 2007 (or the first Hours of them) with the columns' values Value(column,
// hour index).
inline void WriteBSimFile(const std::filesystem::path& File, const std::vector<std::string>& Columns,
                          const std::function<double(int, int)>& Value, int Hours = 8760)
{
    static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string text = "Time\tMonth\tDay\tHour";
    for (const std::string& column : Columns) {
        text += '\t' + column;
    }
    text += "\r\n";
    int row = 0;
    for (int month = 1; month <= 12 && row < Hours; ++month) {
        for (int day = 1; day <= Days[month - 1] && row < Hours; ++day) {
            for (int hour = 1; hour <= 24 && row < Hours; ++hour) {
                text += std::to_string(row + 1) + '\t' + std::to_string(month) + '\t' + std::to_string(day) +
                        '\t' + std::to_string(hour);
                for (int c = 0; c < static_cast<int>(Columns.size()); ++c) {
                    char number[64];
                    std::snprintf(number, sizeof number, "%.6f", Value(c, row));
                    text += '\t';
                    text += number;
                }
                text += "\r\n";
                ++row;
            }
        }
    }
    WriteText(File, text);
}

// Every setting, special day and stored item of two profiles.
inline void ExpectSameProfile(const TvbkGenericProfile& Actual, const TvbkGenericProfile& Expected)
{
    EXPECT_EQ(Actual.ProfileKind(), Expected.ProfileKind());
    EXPECT_EQ(Actual.ProfileName(), Expected.ProfileName());
    EXPECT_EQ(Actual.NonRelativeUnit(), Expected.NonRelativeUnit());
    EXPECT_EQ(Actual.DurationUnit(), Expected.DurationUnit());
    EXPECT_EQ(Actual.Duration(), Expected.Duration());
    EXPECT_EQ(Actual.IntervalUnit(), Expected.IntervalUnit());
    EXPECT_EQ(Actual.Interval(), Expected.Interval());
    EXPECT_EQ(Actual.DurationSec(), Expected.DurationSec());
    EXPECT_EQ(Actual.IntervalSec(), Expected.IntervalSec());
    EXPECT_EQ(Actual.Relative(), Expected.Relative());
    EXPECT_EQ(Actual.WeekVary(), Expected.WeekVary());
    EXPECT_EQ(Actual.ConstantProfile(), Expected.ConstantProfile());
    EXPECT_EQ(Actual.DefaultProfile(), Expected.DefaultProfile());
    EXPECT_EQ(Actual.BSimProfile(), Expected.BSimProfile());
    EXPECT_EQ(Actual.BSimFileName(), Expected.BSimFileName());
    EXPECT_EQ(Actual.ChangeByTambSign(), Expected.ChangeByTambSign());
    EXPECT_EQ(Actual.DimValue().GetSIValue(), Expected.DimValue().GetSIValue());
    EXPECT_EQ(Actual.ConstValue().GetSIValue(), Expected.ConstValue().GetSIValue());
    EXPECT_EQ(Actual.TambAtDim().GetSIValue(), Expected.TambAtDim().GetSIValue());
    EXPECT_EQ(Actual.ChangeByTamb().GetSIValue(), Expected.ChangeByTamb().GetSIValue());
    EXPECT_EQ(Actual.TambLimit().GetSIValue(), Expected.TambLimit().GetSIValue());
    for (std::int32_t d = 1; d <= 7; ++d) {
        const TvbkSISpecialProfileDay& a = Actual.GetSpecialDay(d);
        const TvbkSISpecialProfileDay& e = Expected.GetSpecialDay(d);
        EXPECT_EQ(a.SpecialDayHandling, e.SpecialDayHandling) << "day " << d;
        EXPECT_EQ(a.MultVal, e.MultVal) << "day " << d;
        EXPECT_EQ(a.ConstVal().GetSIValue(), e.ConstVal().GetSIValue()) << "day " << d;
        EXPECT_EQ(a.PlusVal().GetSIValue(), e.PlusVal().GetSIValue()) << "day " << d;
    }
    ASSERT_EQ(Actual.ItemCount(), Expected.ItemCount());
    for (std::int32_t i = 0; i < Actual.ItemCount(); ++i) {
        ASSERT_EQ(Actual.Item(i).TimeSec, Expected.Item(i).TimeSec) << "item " << i;
        ASSERT_EQ(Actual.Item(i).Value, Expected.Item(i).Value) << "item " << i;
    }
}

}  // namespace testsupport
