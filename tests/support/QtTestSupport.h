// Helpers of widget tests.
#pragma once

#include <filesystem>
#include <string>

class QImage;
class QWidget;

namespace testsupport {

// Renders the widget (QWidget::grab) to
// <build>/screenshots/<Suite>.<Test>-<Name>.png, or below
// $QUELVOR_SCREENSHOT_DIR when set, prints the path and returns it. A failed
// save is a test failure.
std::filesystem::path SaveScreenshot(QWidget& Widget, const std::string& Name);
// The same for a picture drawn offscreen (a canvas on a QImage).
std::filesystem::path SaveScreenshot(const QImage& Image, const std::string& Name);

}  // namespace testsupport
