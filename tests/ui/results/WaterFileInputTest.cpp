// The water-cost dialog's precipitation import reads a file that is a
// regular file inside its bound, and refuses anything else by name and kind.
#include "UvbkWaterCosts.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(WaterFileInput, PrecipitationLinesRefuseWhatIsNoFile)
{
    testsupport::TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "precipitation", ".txt")) {
        SCOPED_TRACE(input.Kind);
        std::string message;
        try {
            ReadTextLines(input.Path.string());
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
    }
    // A regular file gives its lines, without their line ends.
    testsupport::WriteText(dir / "rain.txt", "0.5\r\n1\n\n2");
    EXPECT_EQ(ReadTextLines((dir / "rain.txt").string()), (std::vector<std::string>{"0.5", "1", "", "2"}));
}
