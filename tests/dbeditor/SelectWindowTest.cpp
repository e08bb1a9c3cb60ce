// The window list without an X server (the offscreen platform): the note
// instead of a list, and OK still closes with OK.
#include "DSelectWindow.h"
#include "FormatDialogTestSupport.h"
#include "UvbkPlatformDesktopWindows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Drives the window picker against two desktops: the default one, which reports itself
// unavailable, and a fake with a fixed set of windows. Each test opens the dialog, reads the
// filled list and presses OK, which also activates the chosen window if there is one.
TEST(SelectWindow, WithoutAnX11DesktopTheListIsEmptyAndOkCloses)
{
    ASSERT_FALSE(DesktopWindows().Available());
    TSelectWindowDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Application envelope picture");
    dialogtest::Open(dialog);
    EXPECT_TRUE(dialog.LblNoDesktop->isVisible());
    EXPECT_EQ(dialog.LblNoDesktop->text(), "Listing windows needs an X11 desktop");
    EXPECT_EQ(dialog.LBWindows->count(), 0);
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SelectWindow, AnInstalledDesktopIsListedByTitleOnceIgnoringCase)
{
    class TFakeDesktop : public TvbkDesktopWindows {
    public:
        bool Available() override { return true; }
        std::vector<TvbkDesktopWindow> TopLevelWindows() override
        {
            // Six windows leave two rows: CHART repeats Chart, Window resizer is dropped despite
            // its true flag, Hidden has a false flag and one title is blank.
            return {{1, "Chart", true}, {2, "CHART", true}, {3, "Window resizer", true}, {4, "Hidden", false},
                    {5, " ", true},     {6, "Browser", true}};
        }
        void RestoreAndActivate(std::uint32_t Handle) override { Activated.push_back(Handle); }
        std::vector<std::uint32_t> Activated;
    } desktop;
    // The setter hands back the desktop used before, which the last line reinstates because the
    // fake is a local object.
    TvbkDesktopWindows* before = vbkSetDesktopWindows(&desktop);
    TSelectWindowDlg dialog;
    dialogtest::Open(dialog);
    ASSERT_EQ(dialog.LBWindows->count(), 2);
    // Sorted by title.
    EXPECT_EQ(dialog.LBWindows->item(0)->text(), "Browser");
    EXPECT_EQ(dialog.LBWindows->item(1)->text(), "Chart");
    // Of the two equal titles the first is kept, hence handle 1 and not 2.
    EXPECT_EQ(dialog.WindowInfo(1)->WindowHandle, 1u);
    dialog.LBWindows->setCurrentRow(1);
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(desktop.Activated, std::vector<std::uint32_t>{1});
    // A second show lists anew.
    dialogtest::Open(dialog);
    EXPECT_EQ(dialog.LBWindows->count(), 2);
    dialog.reject();
    vbkSetDesktopWindows(before);
}
