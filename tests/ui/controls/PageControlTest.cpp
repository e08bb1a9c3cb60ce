// The page control: adding and deleting pages with their change
// notification, renaming the active page in place and moving it by dragging
// its tab, all by real mouse and keys.
#include "CvbkPageControl.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A page control with Count pages captioned "Page 1" onwards, the first one active, and a counter
// for its change notifications.
struct Pages {
    explicit Pages(int Count)
    {
        control.resize(400, 200);
        for (int i = 0; i < Count; ++i) {
            sheets.push_back(control.AddPage(QString("Page %1").arg(i + 1)));
        }
        // Each added page becomes the active one, so the first has to be activated again. OnChange
        // is attached after this, so the changes counter starts at zero for the test itself.
        control.SetActivePageIndex(0);
        control.OnChange = [this](QObject* Sender) {
            EXPECT_EQ(Sender, &control);
            ++changes;
        };
    }
    // Called by the tests that use the mouse; deleting pages and calling the drop methods directly
    // work without a visible window. It returns void because the ASSERT macros need that.
    void Show()
    {
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        control.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }
    // In the coordinates of the tab bar, to which the mouse events are sent. The control's own
    // TabRect serves the calls made on the control itself.
    QPoint TabCentre(int Index) const { return control.tabBar()->tabRect(Index).center(); }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < control.PageCount(); ++i) {
            texts.push_back(control.tabText(i).toStdString());
        }
        return texts;
    }
    TvbkPageControl control;
    // Kept in the order of creation, so an index here names the same page however the tabs are
    // moved. QPointer turns null when a page is freed, which makes its deletion visible.
    std::vector<QPointer<TvbkTabSheet>> sheets;
    int changes = 0;
};

}  // namespace

TEST(PageControl, AddPageActivatesAndNotifiesCodeActivationDoesNot)
{
    TvbkPageControl control;
    int changes = 0;
    control.OnChange = [&](QObject*) { ++changes; };
    TvbkTabSheet* first = control.AddPage("MT pack");
    TvbkTabSheet* second = control.AddPage("LT pack");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(control.ActivePage(), second);
    EXPECT_EQ(first->Caption(), "MT pack");
    EXPECT_EQ(first->PageIndex(), 0);
    // Activating a page from code is silent: the two notifications counted so far came from the
    // two AddPage calls.
    control.SetActivePage(first);
    control.SetActivePageIndex(1);
    EXPECT_EQ(changes, 2);

    // The active page's own objects, owned by the page.
    struct Counted {
        // Counts the living objects, so the test can see when the page destroys what it was given.
        explicit Counted(int& Count) : count(Count) { ++count; }
        ~Counted() { --count; }
        int& count;
    };
    int alive = 0;
    ASSERT_NE(control.ActiveData(), nullptr);
    control.ActiveData()->Add(std::make_unique<Counted>(alive));
    control.ActiveData()->Add(std::make_unique<Counted>(alive));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(&second->Data, control.ActiveData());
    // The pages have to go here while alive still exists: locals are destroyed in reverse order,
    // so the counter would be gone before the control and its pages.
    control.ClearPages();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(control.PageCount(), 0);
    EXPECT_EQ(control.ActiveData(), nullptr);
}

TEST(PageControl, DeletePageChoosesTheNextPageAndNotifiesBeforeFreeing)
{
    {  // The only page: none left, one notification while the page still lives.
        Pages pages(1);
        bool aliveAtChange = false;
        // Replaces the handler of Pages and therefore counts by itself. A pointer that is not null
        // at this moment shows that the page is freed after the notification.
        pages.control.OnChange = [&](QObject*) {
            ++pages.changes;
            aliveAtChange = pages.sheets[0] != nullptr;
        };
        pages.control.DeletePage(0);
        EXPECT_EQ(pages.control.PageCount(), 0);
        EXPECT_EQ(pages.changes, 1);
        EXPECT_TRUE(aliveAtChange);
        // Already null without any events processed, so the page is deleted within DeletePage and
        // not later.
        EXPECT_EQ(pages.sheets[0], nullptr);
    }
    struct Case {
        int active;
        int deleted;
        int expectedActiveSheet;  // index into the original sheets
        int changes;
    };
    const Case cases[] = {
        {0, 0, 1, 1},                // active first: the former second
        {2, 2, 1, 1},                // active last: the one before
        {1, 1, 0, 1},                // active middle: the one before
        {0, 2, 0, 1},                // inactive: the active page stays
        {2, 0, 2, 1}, {1, 3, 1, 0},  // index = page count: nothing
    };
    for (const Case& c : cases) {
        Pages pages(3);
        pages.control.SetActivePageIndex(c.active);
        pages.control.DeletePage(c.deleted);
        SCOPED_TRACE("active " + std::to_string(c.active) + ", deleted " + std::to_string(c.deleted));
        EXPECT_EQ(pages.control.ActivePage(),
                  pages.sheets[static_cast<size_t>(c.expectedActiveSheet)].data());
        // Deleting an inactive page notifies too, although the active page stays the same. The one
        // case without a notification is the index that names no page.
        EXPECT_EQ(pages.changes, c.changes);
        EXPECT_EQ(pages.control.PageCount(), c.changes == 0 ? 3 : 2);
    }
}

TEST(PageControl, RightClickOrDoubleClickOnTheActiveTabRenamesIt)
{
    Pages pages(3);
    pages.Show();
    QObject* renamed = nullptr;
    int renames = 0;
    pages.control.OnTabTextChanged = [&](QObject* Sender) {
        renamed = Sender;
        ++renames;
    };
    std::vector<int> asked;
    pages.control.OnBeforeTextChange = [&](QObject*, int TabIndex, bool&) { asked.push_back(TabIndex); };
    int mouseDowns = 0;
    pages.control.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { ++mouseDowns; };

    // A right click on the active tab opens the editor after asking OnBeforeTextChange, and is not
    // passed on as a mouse-down event.
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(0));
    QLineEdit* editor = pages.control.TabTextEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_EQ(asked, std::vector<int>{0});
    const QRect tab = pages.control.TabRect(0);
    const int h = pages.control.fontMetrics().height();
    // The edges r and b lie one past the last pixel, unlike QRect::right and bottom. For a tab at
    // 0,0 of 60 by 30 and a font height of 16, the editor starts at 1,7 and is 56 wide, ending 3
    // pixels before the edge.
    const int r = tab.left() + tab.width();
    const int b = tab.top() + tab.height();
    EXPECT_EQ(editor->geometry(), QRect(tab.left() + 1, (tab.top() + b - h) / 2, r - tab.left() - 4, h));
    EXPECT_EQ(editor->text(), "Page 1");
    // The old caption is selected when the editor opens, so the typed text replaces "Page 1"
    // instead of being added to it.
    QTest::keyClicks(editor, "MT pack");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(pages.sheets[0]->Caption(), "MT pack");
    EXPECT_EQ(renamed, pages.sheets[0].data());
    EXPECT_EQ(renames, 1);

    // A double click opens it too; Escape keeps what was typed.
    QTest::mouseDClick(pages.control.tabBar(), Qt::LeftButton, {}, pages.TabCentre(0));
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "LT pack");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(pages.sheets[0]->Caption(), "LT pack");
    EXPECT_EQ(renames, 2);

    // A handler that refuses keeps the editor shut.
    pages.control.OnBeforeTextChange = [](QObject*, int, bool& Allow) { Allow = false; };
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(0));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(mouseDowns, 0);
}

TEST(PageControl, WithoutCaptionEditingNothingIsAskedAndTheActiveTabSwallowsTheRightClick)
{
    Pages pages(3);
    pages.Show();
    pages.control.SetEditTabCaption(false);
    bool asked = false;
    pages.control.OnBeforeTextChange = [&](QObject*, int, bool&) { asked = true; };
    std::vector<Qt::MouseButton> downs;
    pages.control.OnMouseDown = [&](QObject*, Qt::MouseButton Button, TShiftState, int, int) {
        downs.push_back(Button);
    };
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(0));
    QTest::mouseDClick(pages.control.tabBar(), Qt::LeftButton, {}, pages.TabCentre(0));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(pages.control.TabTextEditor()->isVisible());
    // The single presses of the double click start a drag, never the standard handling.
    EXPECT_TRUE(downs.empty());
    // An inactive tab gets the standard handling: the mouse-down event and, for the left button, the switch.
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(1));
    EXPECT_EQ(downs, std::vector<Qt::MouseButton>{Qt::RightButton});
    QTest::mouseClick(pages.control.tabBar(), Qt::LeftButton, {}, pages.TabCentre(2));
    EXPECT_EQ(pages.control.ActivePageIndex(), 2);
    // The one change comes from the left click on the third tab; the right click on the second did
    // not activate it.
    EXPECT_EQ(pages.changes, 1);
}

TEST(PageControl, SwitchingPagesWhileEditingStoresTheCaptionOnTheEditedPage)
{
    Pages pages(3);
    pages.Show();
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(0));
    QLineEdit* editor = pages.control.TabTextEditor();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "Heat pump");
    // The text has to be stored before the active page changes. Stored afterwards, "Heat pump"
    // would end up on the second page.
    QTest::mouseClick(pages.control.tabBar(), Qt::LeftButton, {}, pages.TabCentre(1));
    EXPECT_EQ(pages.control.ActivePageIndex(), 1);
    EXPECT_EQ(pages.sheets[0]->Caption(), "Heat pump");
    EXPECT_EQ(pages.sheets[1]->Caption(), "Page 2");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(pages.changes, 1);

    // A change query that refuses keeps the page; the text is applied all the same.
    pages.control.OnChanging = [](QObject*, bool& Allow) { Allow = false; };
    QTest::mouseClick(pages.control.tabBar(), Qt::RightButton, {}, pages.TabCentre(1));
    QTest::keyClicks(editor, "Boiler");
    QTest::mouseClick(pages.control.tabBar(), Qt::LeftButton, {}, pages.TabCentre(2));
    EXPECT_EQ(pages.control.ActivePageIndex(), 1);
    EXPECT_EQ(pages.sheets[1]->Caption(), "Boiler");
}

TEST(PageControl, DraggingTheActiveTabPastTheDragDistanceMovesIt)
{
    // The distance is a setting of the application, so the moves are derived from it. At 10
    // pixels, a move of 11 starts a drag and one of 9 does not.
    const int distance = QApplication::startDragDistance();
    struct Case {
        const char* name;
        int releaseTab;  // -1: outside the tabs
        bool pastDistance;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"onto the third", 2, true, {"Page 2", "Page 3", "Page 1"}},
        {"onto itself", 0, true, {"Page 1", "Page 2", "Page 3"}},
        {"outside the tabs", -1, true, {"Page 1", "Page 2", "Page 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages pages(3);
        pages.Show();
        QTabBar* bar = pages.control.tabBar();
        const QPoint start = pages.TabCentre(0);
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        // The first move just starts the drag; the next one carries the tab to its target, where
        // the release drops it.
        QTest::mouseMove(bar, start + QPoint(distance + 1, 0));
        EXPECT_TRUE(pages.control.Dragging());
        const QPoint end =
            c.releaseTab >= 0 ? pages.TabCentre(c.releaseTab) : QPoint(bar->width() + 30, bar->height() / 2);
        // Makes sure that the point hits the intended tab. Qt returns -1 for a point on no tab,
        // which is the value the outside case uses.
        ASSERT_EQ(bar->tabAt(end), c.releaseTab);
        QTest::mouseMove(bar, end);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
        EXPECT_EQ(pages.Captions(), c.order);
        // The moved page stays active at its new place, and since no other page was activated, no
        // change is notified.
        EXPECT_EQ(pages.control.ActivePage(), pages.sheets[0].data());
        EXPECT_EQ(pages.changes, 0);
    }
    // Short of the drag distance nothing is dragged.
    Pages pages(3);
    pages.Show();
    QTabBar* bar = pages.control.tabBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, pages.TabCentre(0));
    QTest::mouseMove(bar, pages.TabCentre(0) + QPoint(distance - 1, 0));
    EXPECT_FALSE(pages.control.Dragging());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, pages.TabCentre(0) + QPoint(distance - 1, 0));
    EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
}

TEST(PageControl, DropRulesWithAndWithoutMoveTabs)
{
    Pages pages(3);
    pages.Show();
    pages.control.SetActivePageIndex(1);
    // The points are in the control's coordinates, as DragOver and DragDrop are called directly
    // here without a mouse.
    const QPoint third = pages.control.TabRect(2).center();
    const QPoint second = pages.control.TabRect(1).center();
    EXPECT_TRUE(pages.control.DragOver(pages.sheets[1], third));
    // A tab is not accepted on its own place, as the drop would move nothing.
    EXPECT_FALSE(pages.control.DragOver(pages.sheets[1], second));
    EXPECT_FALSE(pages.control.DragOver(&pages.control, third));  // no tab sheet
    pages.control.DragDrop(&pages.control, third);
    EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    // The dropped page takes the index of the tab it lands on: the second page goes to index 0 and
    // the first moves one to the right.
    pages.control.DragDrop(pages.sheets[1], pages.control.TabRect(0).center());
    EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Page 2", "Page 1", "Page 3"}));

    // With moving switched off, the handlers decide: OnDragOver accepts, and the drop goes to
    // OnDragDrop without changing the order of the tabs.
    pages.control.SetMoveTabs(false);
    int dropped = 0;
    pages.control.OnDragOver = [](QObject*, QObject*, int, int, bool& Accept) { Accept = true; };
    pages.control.OnDragDrop = [&](QObject*, QObject*, int, int) { ++dropped; };
    EXPECT_TRUE(pages.control.DragOver(pages.sheets[1], pages.control.TabRect(0).center()));
    pages.control.DragDrop(pages.sheets[1], third);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Page 2", "Page 1", "Page 3"}));
}

TEST(PageControl, ScreenshotsOfATabDraggedOntoAnother)
{
    Pages pages(4);
    pages.control.resize(420, 160);
    for (int i = 0; i < 4; ++i) {
        // A child of its page, so the pictures show which page is in front.
        auto* label = new QLabel(QStringLiteral("Contents of page %1").arg(i + 1), pages.sheets[i]);
        label->move(16, 16);
    }
    pages.Show();
    QTabBar* bar = pages.control.tabBar();
    const QPoint start = pages.TabCentre(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QTest::mouseMove(bar, start + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseMove(bar, pages.TabCentre(2));
    ASSERT_TRUE(pages.control.Dragging());
    // Lets the pending repaints happen, so that the picture shows the state during the drag.
    QApplication::processEvents();
    testsupport::SaveScreenshot(pages.control, "dragging");
    QTest::mouseRelease(bar, Qt::LeftButton, {}, pages.TabCentre(2));
    QApplication::processEvents();
    // The first page lands at index 2, the place of the third, and the two pages between move
    // left. The fourth, behind the target, keeps its place.
    EXPECT_EQ(pages.Captions(), (std::vector<std::string>{"Page 2", "Page 3", "Page 1", "Page 4"}));
    EXPECT_EQ(pages.control.ActivePage(), pages.sheets[0].data());
    testsupport::SaveScreenshot(pages.control, "dropped");
}
