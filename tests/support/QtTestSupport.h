// Helpers of widget tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QStringList>

class QImage;
class QMainWindow;
class QWidget;

namespace testsupport {

// Renders the widget (QWidget::grab) to
// <build>/screenshots/<Suite>.<Test>-<Name>.png, or below
// $QUELVOR_SCREENSHOT_DIR when set, prints the path and returns it. A failed
// save is a test failure.
std::filesystem::path SaveScreenshot(QWidget& Widget, const std::string& Name);
// The same for a picture drawn offscreen (a canvas on a QImage).
std::filesystem::path SaveScreenshot(const QImage& Image, const std::string& Name);

// True when the application has been told to end (QCoreApplication::quit
// or exit without its main loop running): every event loop then returns at
// once. EndQuitting runs the main loop once, which takes that back.
bool ApplicationQuitting();
void EndQuitting();

// How a test opens a menu of the menu bar, as a user does.
enum class TMenuOpening {
    Mouse,     // clicks the menu's title in the menu bar
    Keyboard,  // presses Alt and the title's underlined letter
};

// Opens the menu bar's menu Path[0] of Window (the window shown and made
// active first) by How, then clicks the entry Path[1] in it, for a submenu
// Path[1] the entry Path[2] in the submenu that opens, and so on. Texts are
// compared without their "&". The entry's command runs before the call
// returns (a modal dialog it opens is the caller's to answer). A menu or
// entry that is not there, not shown or not enabled is a test failure and
// gives false.
bool ChooseMenuEntry(QMainWindow& Window, const QStringList& Path, TMenuOpening How);

// The entries of a menu of the menu bar and its submenus, each as the path
// ChooseMenuEntry takes (separators and hidden entries left out).
std::vector<QStringList> MenuEntries(QMainWindow& Window, const QString& Menu);

// What a user would see wrong in the shown widget Root, one line each: a
// visible label, button, check or radio box whose text is wider than the
// widget holds, and two visible controls of one parent that overlap. Empty
// when the form is laid out soundly.
std::vector<std::string> LayoutFaults(QWidget& Root);

}  // namespace testsupport
