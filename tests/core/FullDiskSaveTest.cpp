// Saves that fail on a full disk (a 1 MB tmpfs mounted by the test): the
// previous file stays byte for byte and nothing else is left beside it, so
// the disk is not kept full by the failed attempt.
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Units.BasicUnits.h"

#include "ScopedFullDisk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedFullDisk;

// A container with about 200 kB of values.
void FillContainer(TvbkBinaryIniFile& Ini, const std::string& Value)
{
    const std::string text(1000, 'v');
    for (int i = 0; i < 200; ++i)
        Ini.WriteString("Section " + std::to_string(i), "Key", Value + text);
}

TEST(FullDiskSave, AContainerKeepsThePreviousFileAndLeavesNoPartFile)
{
    ScopedFullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string doc = (disk / "Project.ini").string();
    {
        TvbkBinaryIniFile ini(doc, false);
        ini.WriteString("General", "Name", "previous");
        ini.UpdateFile();
    }
    const std::vector<unsigned char> before = ReadBytes(doc);
    ASSERT_GT(disk.Fill(), 0u);

    {
        // an explicit save raises, and destroying the unsaved container
        // (which saves on close) fails quietly the same way
        TvbkBinaryIniFile ini(doc, true);
        FillContainer(ini, "new");
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
        EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"Project.ini", "filler"}));
    }
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"Project.ini", "filler"}));

    // a small content that a full disk cannot take either
    {
        TvbkBinaryIniFile ini(doc, false);
        ini.WriteString("General", "Name", "x");
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    }
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"Project.ini", "filler"}));
}

TEST(FullDiskSave, AProfileKeepsThePreviousFileAndLeavesNoPartFile)
{
    ScopedFullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    InitUnitSystem();
    SetEuropeanUnits();
    const std::string file = (disk / "Hotel.hlp").string();
    TvbkGenericProfile profile(TProfileKind::pkHeatingCapacity);
    ASSERT_TRUE(profile.SaveProfile(file));
    const std::vector<unsigned char> before = ReadBytes(file);
    ASSERT_GT(disk.Fill(), 0u);

    profile.SetRelative(false);
    for (std::int32_t i = 0; i < profile.ItemCount(); ++i)
        profile.SetSIProfileValueIdx(i, 1000.0 + i);
    // the container's write error reaches the caller
    EXPECT_THROW(profile.SaveProfile(file), EInOutError);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"Hotel.hlp", "filler"}));
}

}  // namespace
