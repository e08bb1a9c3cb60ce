// The yearly calculation's readers of outside files refuse a named pipe, a
// link to /dev/zero, a folder and a sparse file of 1 GB by name and kind,
// before reading them.
#include "CvbkBSimFile.h"
#include "CvbkWeatherDataHolder.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Platform.ZipArchive.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

TEST(InputFileReaders, SimulationReadersRefuseWhatIsNoFile)
{
    testsupport::TempDir dir;
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> readers = {
        {"bsim", [](const std::string& f) { TvbkBSimFile().Load(f); }},
        {"weather-archive", [](const std::string& f) { TvbkWeatherDataHolder().LoadData(f); }},
        {"decoding-file", [](const std::string& f) { ReadWeatherDecodingFile(f); }},
    };
    for (const auto& [reader, read] : readers) {
        for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), reader, ".dat")) {
            SCOPED_TRACE(reader + " on " + input.Kind);
            std::string message;
            try {
                read(input.Path.string());
            } catch (const std::exception& e) {
                message = e.what();
            }
            EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
            EXPECT_EQ(message.find("does not exist"), std::string::npos) << message;
        }
    }
}
