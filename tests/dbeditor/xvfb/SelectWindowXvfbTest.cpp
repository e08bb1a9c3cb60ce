// The window list of the envelope capture on a real X server: visible
// top-level windows by title, each once ignoring case, without "Window
// Resizer" and hidden windows; OK brings the chosen one to the front.
#include "DSelectWindow.h"
#include "FormatDialogTestSupport.h"
#include "XvfbTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<QWidget> TopLevel(const QString& Title, bool Show)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(Title);
    window->resize(200, 120);
    if (Show) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    } else {
        window->winId();  // an X window that is never mapped
    }
    return window;
}

QStringList Rows(const QListWidget& List)
{
    QStringList rows;
    for (int i = 0; i < List.count(); ++i)
        rows << List.item(i)->text();
    return rows;
}

}  // namespace

TEST(SelectWindowXvfb, ListsVisibleWindowsOnceAndRaisesTheChosenOne)
{
    QUELVOR_REQUIRE_X_SERVER();
    // Titles as set, without the application's name after them.
    const QString displayName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QString());
    const auto chart = TopLevel("Chart", true);
    const auto chart2 = TopLevel("chart", true);
    const auto resizer = TopLevel("Window Resizer", true);
    const auto hidden = TopLevel("Hidden envelope", false);
    const auto blank = TopLevel("   ", true);
    const auto other = TopLevel("Other window", true);

    TSelectWindowDlg dialog;
    dialogtest::Open(dialog);
    const QStringList rows = Rows(*dialog.LBWindows);
    EXPECT_EQ(rows.filter("chart", Qt::CaseInsensitive), QStringList{"Chart"});
    EXPECT_TRUE(rows.contains("Other window"));
    EXPECT_FALSE(rows.contains("Window Resizer"));
    EXPECT_FALSE(rows.contains("Hidden envelope"));
    EXPECT_FALSE(rows.contains("   "));
    EXPECT_FALSE(dialog.LblNoDesktop->isVisible());

    // "Chart" lies below the later windows; OK raises it above them.
    const int row = static_cast<int>(rows.indexOf("Chart"));
    dialog.LBWindows->setCurrentRow(row);
    ASSERT_EQ(dialog.WindowInfo(row)->WindowHandle, chart->winId());
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QApplication::processEvents();
    const std::vector<xcb_window_t> stack = xvfbtest::MappedTopLevelWindows();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back(), chart->winId());
    QGuiApplication::setApplicationDisplayName(displayName);
}

TEST(SelectWindowXvfb, OkWithoutSelectionClosesWithOk)
{
    QUELVOR_REQUIRE_X_SERVER();
    TSelectWindowDlg dialog;
    dialogtest::Open(dialog);
    dialog.LBWindows->setCurrentRow(-1);
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
