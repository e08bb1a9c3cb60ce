/*
 * Gives widget tests three kinds of help: keeping pictures, working menus as a user would, and
 * finding layout faults. Both SaveScreenshot overloads take their file name from the running test.
 * ChooseMenuEntry goes down a path one popup at a time, finding each entry by its text without
 * ampersands, and MenuEntries lists paths in that same form without opening anything. LayoutFaults
 * returns its findings as text and leaves the verdict to the caller, whereas the menu and
 * screenshot functions report failures to GoogleTest themselves. ApplicationQuitting and
 * EndQuitting deal with a quit request that would make later event loops return at once.
 */
#include "QtTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace testsupport {

namespace {

// <folder>/<Suite>.<Test>-<Name>.png, the folder created.
std::filesystem::path ScreenshotFile(const std::string& Name)
{
    // Set but empty counts as unset.
    const char* chosen = std::getenv("QUELVOR_SCREENSHOT_DIR");
    const std::filesystem::path folder = chosen != nullptr && *chosen != '\0'
                                             ? std::filesystem::path(chosen)
                                             : BuildDir() / "screenshots";
    // A folder that cannot be created raises nothing here; it shows up as the failed save in the
    // caller.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string test = "NoTest";
    // There is no current test outside a test body and its fixture, for example in suite-wide
    // set-up.
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        test = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would act as folders that do not
        // exist. Suite "All/Form", test "Opens/0" and Name "main" give
        // "All_Form.Opens_0-main.png".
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
    // Lets pending layout and paint events run first, so that the picture shows the widget's
    // settled state.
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

namespace testsupport {

namespace {

// Removes every ampersand, so "&File" becomes "File". Both sides of a comparison must go through
// here.
QString Plain(QString Text)
{
    return Text.remove('&');
}

// Gives the first match even when it is hidden or disabled; callers check that themselves.
QAction* FindEntry(const QList<QAction*>& Actions, const QString& Text)
{
    for (QAction* a : Actions)
        if (!a->isSeparator() && Plain(a->text()) == Plain(Text))
            return a;
    return nullptr;
}

// The popup menu shown for Action (a menu of the bar or a submenu entry).
QMenu* WaitForPopup(QAction* Action)
{
    QMenu* shown = nullptr;
    (void)QTest::qWaitFor([&] {
        // While a submenu is opening, the active popup can still be its parent menu, hence the
        // comparison with the action's own menu.
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return shown != nullptr && shown == Action->menu() && shown->isVisible();
    }, 3000);
    // Checked again because the wait may have run out with another popup in shown.
    return shown != nullptr && shown == Action->menu() ? shown : nullptr;
}

// Walks depth first and records only entries that run a command: below "File", a submenu "&Export"
// holding "PDF" adds File, Export, PDF. A submenu without visible entries adds nothing.
void AddEntries(QMenu& Menu, const QStringList& Above, std::vector<QStringList>& Out)
{
    for (QAction* a : Menu.actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        QStringList path = Above;
        path << Plain(a->text());
        if (a->menu() != nullptr)
            AddEntries(*a->menu(), path, Out);
        else
            Out.push_back(path);
    }
}

}  // namespace

bool ApplicationQuitting()
{
    // A told-to-end application makes exec return -1 without running the timer; otherwise the
    // timer ends the loop with 1. Pending events may be handled in that case.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    return loop.exec() < 0;
}

void EndQuitting()
{
    if (!ApplicationQuitting())
        return;
    // Queued before exec, which blocks until this exit ends it.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

bool ChooseMenuEntry(QMainWindow& Window, const QStringList& Path, TMenuOpening How)
{
    const std::string named = Path.join(" > ").toStdString();
    // A path needs at least the menu's title and one entry.
    if (Path.size() < 2) {
        ADD_FAILURE() << "no entry named in " << named;
        return false;
    }
    if (!Window.isVisible()) {
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window)) {
            ADD_FAILURE() << "the window does not show";
            return false;
        }
    }
    Window.activateWindow();
    if (!QTest::qWaitForWindowActive(&Window)) {
        ADD_FAILURE() << "the window does not become active";
        return false;
    }
    QMenuBar* bar = Window.menuBar();
    QAction* title = FindEntry(bar->actions(), Path[0]);
    if (title == nullptr || title->menu() == nullptr || !title->isVisible() || !title->isEnabled()) {
        ADD_FAILURE() << "no menu " << Path[0].toStdString() << " in the menu bar";
        return false;
    }
    if (How == TMenuOpening::Keyboard) {
        // For "E&xit" amp is 1 and the letter is X, pressed as Alt+X. Upper case is needed because
        // Qt's key codes for Latin letters are those of the capitals.
        const qsizetype amp = title->text().indexOf('&');
        if (amp < 0 || amp + 1 >= title->text().size()) {
            ADD_FAILURE() << "the menu " << Path[0].toStdString() << " has no underlined letter";
            return false;
        }
        const QChar letter = title->text().at(amp + 1).toUpper();
        QTest::keyClick(&Window, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
    } else {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    }
    QMenu* menu = WaitForPopup(title);
    if (menu == nullptr) {
        ADD_FAILURE() << "the menu " << Path[0].toStdString() << " does not open";
        return false;
    }
    // Starts at 1 because Path[0] is the menu already open.
    for (qsizetype i = 1; i < Path.size(); ++i) {
        QAction* entry = FindEntry(menu->actions(), Path[i]);
        if (entry == nullptr || !entry->isVisible() || !entry->isEnabled()) {
            ADD_FAILURE() << "no enabled entry " << Path[i].toStdString() << " in " << named;
            // Closes the open popup, so that it does not stay shown after the failure.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return false;
        }
        const QPoint at = menu->actionGeometry(entry).center();
        if (entry->menu() != nullptr) {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            // The next path element is looked up in this submenu. A path that ends at a submenu
            // entry leaves the submenu open and gives true.
            menu = WaitForPopup(entry);
            if (menu == nullptr) {
                ADD_FAILURE() << "the submenu " << Path[i].toStdString() << " does not open";
                return false;
            }
        } else {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    QApplication::processEvents();
    return true;
}

// Reads the actions as they stand; since no menu opens, entries added on aboutToShow do not
// appear.
std::vector<QStringList> MenuEntries(QMainWindow& Window, const QString& Menu)
{
    std::vector<QStringList> entries;
    QAction* title = FindEntry(Window.menuBar()->actions(), Menu);
    if (title == nullptr || title->menu() == nullptr) {
        ADD_FAILURE() << "no menu " << Menu.toStdString() << " in the menu bar";
        return entries;
    }
    AddEntries(*title->menu(), QStringList{Plain(title->text())}, entries);
    return entries;
}

namespace {


// The width the widget's text takes, and the width it has for it.
bool TextTooWide(const QWidget& W, int& Needed, int& Has, QString& Text)
{
    const QFontMetrics metrics = W.fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(&W)) {
        // Wrapped and rich text have no fixed line width to measure.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            return false;
        Text = Plain(label->text());
        Needed = 0;
        for (const QString& line : Text.split('\n'))
            Needed = std::max(Needed, metrics.horizontalAdvance(line));
        // With a contents width of 100, margin 2 and indent 5, 91 px remain: a 91 px line fits, a
        // 92 px one does not. A negative indent, Qt's automatic one, counts as 0.
        Has = label->contentsRect().width() - 2 * label->margin() - (label->indent() > 0 ? label->indent() : 0);
        return !Text.isEmpty() && Needed > Has;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&W)) {
        Text = Plain(button->text());
        if (Text.isEmpty())
            return false;
        // Padding and gaps are left out, so this is the bare minimum. A check box 90 px wide with
        // a 16 px indicator has 74; text of 60 plus a 16 px icon needs 76 and is reported.
        Needed = metrics.horizontalAdvance(Text);
        if (!button->icon().isNull())
            Needed += button->iconSize().width();
        int indicator = 0;
        if (qobject_cast<const QCheckBox*>(button) != nullptr)
            indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        else if (qobject_cast<const QRadioButton*>(button) != nullptr)
            indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        Has = button->width() - indicator;
        return Needed > Has;
    }
    return false;
}

// Plain containers are left out, since they may lie behind other widgets on purpose.
bool IsControl(const QWidget& W)
{
    return qobject_cast<const QLabel*>(&W) != nullptr || qobject_cast<const QAbstractButton*>(&W) != nullptr ||
           qobject_cast<const QLineEdit*>(&W) != nullptr || qobject_cast<const QComboBox*>(&W) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&W) != nullptr;
}

std::string Named(const QWidget& W)
{
    const QString name = W.objectName().isEmpty() ? QString::fromLatin1(W.metaObject()->className()) : W.objectName();
    return name.toStdString();
}

}  // namespace

std::vector<std::string> LayoutFaults(QWidget& Root)
{
    std::vector<std::string> faults;
    QList<QWidget*> widgets = Root.findChildren<QWidget*>();
    // findChildren does not include Root itself.
    widgets.prepend(&Root);
    for (QWidget* w : widgets) {
        // Visibility is judged relative to Root, so pages hidden inside it are skipped.
        if (!w->isVisibleTo(&Root) && w != &Root)
            continue;
        int needed = 0, has = 0;
        QString text;
        if (TextTooWide(*w, needed, has, text))
            faults.push_back(Named(*w) + " \"" + text.toStdString() + "\" needs " + std::to_string(needed) +
                             " px, has " + std::to_string(has));
        std::vector<QWidget*> controls;
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            // Child windows are placed in screen coordinates, which cannot be compared with those
            // of siblings.
            if (c != nullptr && !c->isWindow() && c->isVisibleTo(&Root) && IsControl(*c))
                controls.push_back(c);
        }
        // Each pair is compared once, among children of one parent because geometry is relative to
        // the parent. Controls that merely touch do not intersect: x 0 to 49 beside one starting
        // at 50 is fine.
        for (std::size_t a = 0; a < controls.size(); ++a)
            for (std::size_t b = a + 1; b < controls.size(); ++b)
                if (controls[a]->geometry().intersects(controls[b]->geometry()))
                    faults.push_back(Named(*controls[a]) + " overlaps " + Named(*controls[b]));
    }
    return faults;
}

}  // namespace testsupport
