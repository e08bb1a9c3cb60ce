// Helpers shared by the test suites: temporary folders, environment
// overrides, fixture files and relative comparison of doubles.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder below the system's temporary path, removed with its
// contents when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) one environment variable for the lifetime
// of the object and restores the previous state afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points HOME and the XDG base directories at a temporary folder, so that a
// test never reads or writes the real user's folders.
class ScopedXdgHome {
public:
    ScopedXdgHome();
    const std::filesystem::path& home() const { return dir_.path(); }
    std::filesystem::path config() const { return dir_.path() / ".config"; }
    std::filesystem::path data() const { return dir_.path() / ".local/share"; }
    std::filesystem::path documents() const { return dir_.path() / "Documents"; }

private:
    TempDir dir_;
    ScopedEnv home_, config_, data_, documents_, cache_;
};

// Whole file as bytes or text; throws std::runtime_error when unreadable.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);

// A fixture below tests/data.
std::filesystem::path Fixture(const std::string& relative);

// The build folder, and the default master database of compressors the
// build makes in its CommonData folder.
std::filesystem::path BuildDir();
std::string DefaultCompressorsIni();

// A comma-separated table of numbers with a header line (the reference tables
// below tests/data): the column names and the rows, an empty cell as NaN.
struct CsvTable {
    std::vector<std::string> Header;
    std::vector<std::vector<double>> Rows;
    // The index of a column; a test failure (and 0) when there is none.
    std::size_t Col(const std::string& Name) const;
    // One value; a test failure (and NaN) when the column is missing.
    double At(std::size_t Row, const std::string& Name) const;
    // Each row as column name -> value, its empty cells left out.
    std::vector<std::map<std::string, double>> NamedRows() const;
};

// Reads a CsvTable; empty lines are skipped, and a line ending in a comma has
// an empty last cell. Throws std::runtime_error when the file is unreadable.
CsvTable ReadCsvTable(const std::filesystem::path& file);

// |actual - expected| <= rel * max(|expected|, tiny).
::testing::AssertionResult NearRel(double actual, double expected, double rel);

}  // namespace testsupport

#define EXPECT_NEAR_REL(actual, expected, rel) EXPECT_TRUE(::testsupport::NearRel((actual), (expected), (rel)))
#define ASSERT_NEAR_REL(actual, expected, rel) ASSERT_TRUE(::testsupport::NearRel((actual), (expected), (rel)))
