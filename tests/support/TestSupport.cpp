/*
 * Gives the test suites folders that vanish after use, environment variables that are put back,
 * whole-file reading and writing, paths to test data, and number tables with a relative
 * comparison. The folder and environment objects act in their constructors and undo it in their
 * destructors, so the order of construction decides the order of undoing. Text goes through the
 * byte functions, and the table reader parses what the text reader returns. Unreadable files
 * throw, while a missing column or a value out of tolerance is reported through googletest.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "quelvor-test-" << std::hex << gen();
        fs::path candidate = fs::temp_directory_path() / name.str();
        // create_directory returns false when a folder of that name exists, so a folder made by
        // another run is not adopted and the next random name is tried. Other errors throw at
        // once.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // With an error_code a failed removal is not thrown; an exception leaving a destructor would
    // end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
    // The old value is copied because setenv and unsetenv may invalidate getenv's pointer. An
    // unset variable leaves previous_ empty, but one set to "" is kept, so the destructor can tell
    // the two apart.
    if (const char* old = std::getenv(name_.c_str()))
        previous_ = old;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

// dir_ is declared before the overrides: its path is ready when they need it, and the folder is
// removed only after the variables are restored. The subfolders are named here, not created.
ScopedXdgHome::ScopedXdgHome()
    : home_("HOME", dir_.path().string()),
      config_("XDG_CONFIG_HOME", (dir_.path() / ".config").string()),
      data_("XDG_DATA_HOME", (dir_.path() / ".local/share").string()),
      documents_("XDG_DOCUMENTS_DIR", (dir_.path() / "Documents").string()),
      cache_("XDG_CACHE_HOME", (dir_.path() / ".cache").string())
{
}

std::vector<unsigned char> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& file)
{
    auto bytes = ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

void WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void WriteText(const fs::path& file, const std::string& text)
{
    WriteBytes(file, {text.begin(), text.end()});
}

fs::path Fixture(const std::string& relative)
{
    return fs::path(QUELVOR_TEST_DATA_DIR) / relative;
}

fs::path BuildDir()
{
    return fs::path(QUELVOR_BUILD_DIR);
}

std::string DefaultCompressorsIni()
{
    return (BuildDir() / "CommonData" / "Compressors.ini").string();
}

std::size_t CsvTable::Col(const std::string& Name) const
{
    for (std::size_t i = 0; i < Header.size(); ++i)
        if (Header[i] == Name)
            return i;
    ADD_FAILURE() << "no column " << Name;
    return 0;
}

double CsvTable::At(std::size_t Row, const std::string& Name) const
{
    // A row shorter than the header gives NaN without a test failure; a Row out of range makes
    // Rows.at throw std::out_of_range.
    for (std::size_t i = 0; i < Header.size(); ++i)
        if (Header[i] == Name)
            return i < Rows.at(Row).size() ? Rows.at(Row)[i] : std::numeric_limits<double>::quiet_NaN();
    ADD_FAILURE() << "no column " << Name;
    return std::numeric_limits<double>::quiet_NaN();
}

std::vector<std::map<std::string, double>> CsvTable::NamedRows() const
{
    std::vector<std::map<std::string, double>> out;
    for (const auto& row : Rows) {
        std::map<std::string, double> named;
        for (std::size_t i = 0; i < Header.size() && i < row.size(); ++i)
            if (!std::isnan(row[i]))
                named[Header[i]] = row[i];
        // A row whose cells are all empty still adds an empty map, so the indexes match those of
        // Rows.
        out.push_back(std::move(named));
    }
    return out;
}

CsvTable ReadCsvTable(const fs::path& file)
{
    std::istringstream in(ReadText(file));
    CsvTable t;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream ls(line);
        while (std::getline(ls, cell, ','))
            cells.push_back(cell);
        // getline yields nothing after a final comma: "1,2," splits into "1" and "2", and the
        // empty third cell is added here.
        if (line.back() == ',')
            cells.emplace_back();
        if (t.Header.empty()) {
            t.Header = cells;
            continue;
        }
        std::vector<double> row;
        // stod throws std::invalid_argument for a cell that does not begin with a number.
        for (const auto& c : cells)
            row.push_back(c.empty() ? std::numeric_limits<double>::quiet_NaN() : std::stod(c));
        t.Rows.push_back(std::move(row));
    }
    return t;
}

::testing::AssertionResult NearRel(double actual, double expected, double rel)
{
    // The floor avoids a division by zero in the message when expected is 0. With expected 200 and
    // rel 0.001 the allowed difference is 0.2: 200.1 passes, 200.3 fails.
    double scale = std::max(std::fabs(expected), 1e-300);
    double diff = std::fabs(actual - expected);
    // A NaN on either side makes this comparison false, so it fails even when both are NaN.
    if (diff <= rel * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "actual " << actual << " differs from expected " << expected
                                         << " by " << diff / scale << " relative (allowed " << rel << ")";
}

}  // namespace testsupport
