#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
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

::testing::AssertionResult NearRel(double actual, double expected, double rel)
{
    double scale = std::max(std::fabs(expected), 1e-300);
    double diff = std::fabs(actual - expected);
    if (diff <= rel * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "actual " << actual << " differs from expected " << expected
                                         << " by " << diff / scale << " relative (allowed " << rel << ")";
}

}  // namespace testsupport
