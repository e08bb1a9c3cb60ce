#include "QtTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace testsupport {

namespace {

// <folder>/<Suite>.<Test>-<Name>.png, the folder created.
std::filesystem::path ScreenshotFile(const std::string& Name)
{
    const char* chosen = std::getenv("QUELVOR_SCREENSHOT_DIR");
    const std::filesystem::path folder = chosen != nullptr && *chosen != '\0'
                                             ? std::filesystem::path(chosen)
                                             : BuildDir() / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string test = "NoTest";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        test = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : test) {
            if (c == '/') {
                c = '_';
            }
        }
    }
    return folder / (test + "-" + Name + ".png");
}

}  // namespace

std::filesystem::path SaveScreenshot(QWidget& Widget, const std::string& Name)
{
    const std::filesystem::path file = ScreenshotFile(Name);
    QApplication::processEvents();
    const QPixmap picture = Widget.grab();
    const bool saved = !picture.isNull() && picture.save(QString::fromStdString(file.string()), "PNG");
    EXPECT_TRUE(saved) << "The screenshot " << file << " could not be written.";
    std::cout << "Screenshot: " << file.string() << std::endl;
    return file;
}

std::filesystem::path SaveScreenshot(const QImage& Image, const std::string& Name)
{
    const std::filesystem::path file = ScreenshotFile(Name);
    const bool saved = !Image.isNull() && Image.save(QString::fromStdString(file.string()), "PNG");
    EXPECT_TRUE(saved) << "The screenshot " << file << " could not be written.";
    std::cout << "Screenshot: " << file.string() << std::endl;
    return file;
}

}  // namespace testsupport
