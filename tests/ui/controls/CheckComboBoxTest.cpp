// The checkable drop-down list: ticks by clicks in the open list, the three
// menu commands, the text of the closed box and the change event; the
// horizontal extent of a list box.
#include "CvbkCheckComboBox.h"
#include "QtTestSupport.h"
#include "vbkListUtil.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>

// Drives a real checkable drop-down list and compares its texts, bit mask and change count after a
// click and after three menu commands. The steps build on one another: the click leaves the middle
// item unticked, inverting starts from that state, and the count runs on to the end. A second test
// measures a list box against the width its own font gives.
TEST(CheckComboBox, ClicksTickItemsAndTheMenuSelectsDeselectsAndInverts)
{
    TvbkCheckComboBox box;
    box.resize(220, 24);
    int changes = 0;
    box.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &box);
        ++changes;
    };
    for (const char* text : {"R404A", "R134a", "R290"})
        box.AddItem(text, true);
    EXPECT_EQ(changes, 0) << "adding items is no change";
    EXPECT_EQ(box.DisplayText(), "R404A, R134a, R290");
    box.show();
    box.showPopup();
    QAbstractItemView* view = box.view();
    ASSERT_TRUE(view->isVisible());
    const QRect second = view->visualRect(box.ItemModel()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(box.Checked(1));
    EXPECT_TRUE(view->isVisible()) << "the list stays open";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.CheckedTexts(), QStringList({"R404A", "R290"}));
    // Bit n of the mask stands for item n, so items 0 and 2 ticked give 1 + 4 = 5; with all three
    // ticked it is 7.
    EXPECT_EQ(box.CheckedMask(), 5u);
    EXPECT_EQ(box.DisplayText(), "R404A, R290");
    box.hidePopup();

    box.InvertAllAction->trigger();
    EXPECT_EQ(box.CheckedTexts(), QStringList({"R134a"}));
    box.DeselectAllAction->trigger();
    EXPECT_TRUE(box.CheckedTexts().isEmpty());
    EXPECT_EQ(box.DisplayText(), "");
    box.SelectAllAction->trigger();
    EXPECT_EQ(box.CheckedMask(), 7u);
    // One click and three commands make four events: a command counts once, however many items it
    // flips.
    EXPECT_EQ(changes, 4);
    QStringList menu;
    for (QAction* action : box.ItemMenu()->actions())
        menu << action->text();
    EXPECT_EQ(menu, QStringList({"&Select all", "&Deselect all", "&Invert all"}));
    box.ClearItems();
    EXPECT_EQ(box.ItemCount(), 0);
}

TEST(ListUtil, TheExtentIsTheWidestTextPlusTheScrollBar)
{
    QListWidget list;
    list.addItem("short");
    const QString longText = "a candidate text that is much wider than the others in the list";
    list.addItem(longText);
    const int text = QFontMetrics(list.font()).horizontalAdvance(longText);
    EXPECT_EQ(FitListBoxHorzExtent(list, false), text);
    EXPECT_EQ(ListBoxHorzExtent(list), text);
    // The list's own style is asked for the bar width, so the expected sum holds under whichever
    // style the test runs with.
    const int bar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    EXPECT_EQ(FitListBoxHorzExtent(list, true), text + bar + 5);
}
