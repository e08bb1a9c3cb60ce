// Clicks on a node of a compressor tree as a user does: its parents
// expanded, scrolled into view, clicked (and double clicked) at its centre.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace inputtest {

inline void ClickNode(QTreeWidget& Tree, QTreeWidgetItem* Node, bool Double = false)
{
    ASSERT_NE(Node, nullptr);
    for (QTreeWidgetItem* p = Node->parent(); p; p = p->parent())
        p->setExpanded(true);
    Tree.scrollToItem(Node);
    const QPoint at = Tree.visualItemRect(Node).center();
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (Double)
        QTest::mouseDClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace inputtest
