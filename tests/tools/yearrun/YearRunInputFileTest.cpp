// The year run refuses a compressor database, decoding file, weather
// archive or project that is no regular file or above its bound, naming the
// file and what it is, before it reads it.
#include "YearRun.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Puts inputs that are not ordinary files in the place of each data file and of the project, and
// expects a message on the error stream and nothing on standard output. DataFolderWith builds a
// data folder around one bad input and keeps the other files valid, so the refusal has to point at
// that one. A second test passes a project file made of zero bytes.
const std::string kShippedData = QUELVOR_DEFAULT_DATA_FOLDER;

// A data folder with the shipped files, Name replaced by Input.
fs::path DataFolderWith(const fs::path& Dir, const std::string& Name, const fs::path& Input)
{
    const fs::path folder = Dir / ("data-" + Input.filename().string());
    fs::create_directories(folder);
    for (const char* file : {"Compressors.ini", "WeatherData.zip", "WeatherDecoding.ini"}) {
        if (Name != file)
            fs::copy_file(fs::path(kShippedData) / file, folder / file);
    }
    // Moves the input, which may be something a file copy cannot reproduce. Its old path is gone
    // afterwards, so the caller must look for the path inside the folder.
    fs::rename(Input, folder / Name);
    return folder;
}

}  // namespace

TEST(YearRunInputFiles, EveryInputThatIsNoFileIsRefusedByNameAndKind)
{
    testsupport::TempDir dir;
    for (const char* name : {"Compressors.ini", "WeatherDecoding.ini", "WeatherData.zip", "project"}) {
        const bool project = std::string(name) == "project";
        for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), project ? "p" : name, ".qvrprj")) {
            SCOPED_TRACE(std::string(name) + " as " + input.Kind);
            std::vector<std::string> args;
            std::string named;
            if (project) {
                args = {"--data", kShippedData, "--project", input.Path.string()};
                named = input.Path.string();
            } else {
                const fs::path folder = DataFolderWith(dir.path(), name, input.Path);
                args = {"--data", folder.string()};
                named = (folder / name).string();
            }
            std::ostringstream out, err;
            EXPECT_NE(RunYearProgram(args, "", out, err), 0);
            EXPECT_EQ(out.str(), "");
            const std::string e = err.str();
            EXPECT_NE(e.find(named), std::string::npos) << e;
            EXPECT_NE(e.find(input.Expected), std::string::npos) << e;
            // A single newline means a single message, with no further errors from later loading
            // steps.
            EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        }
    }
}

TEST(YearRunInputFiles, AProjectWithBytesAfterItsLastSectionIsRefused)
{
    testsupport::TempDir dir;
    const fs::path zeros = dir / "zeros.qvrprj";
    // 65536 zero bytes, built by count because a string literal would be cut at its first null.
    testsupport::WriteText(zeros, std::string(1 << 16, '\0'));
    std::ostringstream out, err;
    EXPECT_NE(RunYearProgram({"--data", kShippedData, "--project", zeros.string()}, "", out, err), 0);
    EXPECT_NE(err.str().find("cannot read the project file " + zeros.string()), std::string::npos) << err.str();
}
