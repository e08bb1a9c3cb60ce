#include "Zav.Base.BinaryIniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A container that does not save itself when freed still replaces its
// document on an explicit save (and only then).
TEST(BinaryIniFile, ExplicitSaveWithoutUpdateOnCloseReplacesTheDocument)
{
    testsupport::TempDir dir;
    const std::string file = (dir / "doc.ini").string();
    {
        TvbkBinaryIniFile ini(file, false);
        ini.WriteInteger("General", "Count", 3);
        ini.UpdateFile();
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    {
        TvbkBinaryIniFile ini(file, false);
        ASSERT_TRUE(ini.LoadFromFile(file));
        EXPECT_EQ(ini.ReadInteger("General", "Count", 0), 3);
        ini.WriteInteger("General", "Count", 4);  // never saved: freeing writes nothing
    }
    TvbkBinaryIniFile ini(file, false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    EXPECT_EQ(ini.ReadInteger("General", "Count", 0), 3);
}

}  // namespace
