// The tree view's node index (absolute indexes, text search, entries of
// deleted nodes), path insertion, the import of indented text files and the
// copying of whole trees.
#include "CvbkTCComCtrls.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using testsupport::TempDir;

// The tree as lines "text/image", indented by two blanks per level.
std::vector<std::string> Lines(const QTreeWidget& Tree)
{
    std::vector<std::string> lines;
    // Depth-first walk, a parent before its children, with collapsed branches included.
    // QTreeWidgetItemIterator takes a non-const tree, hence the cast; the nodes are only read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&Tree)); *it != nullptr; ++it) {
        // Level 2, text "Berlin" and image 0 give "    Berlin/0", so one comparison checks order,
        // depth, text and image together.
        lines.push_back(std::string(2 * static_cast<size_t>(vbkNodeLevel(*it)), ' ') +
                        (*it)->text(0).toStdString() + "/" + std::to_string(vbkNodeImageIndex(*it)));
    }
    return lines;
}

// An absolute index is the node's place in a depth-first walk: A is 0, A1 is 1, A2 is 2 and B is
// 3. Both directions of the lookup must agree on it.
TEST(TCTreeView, AbsoluteIndexesFollowTheTree)
{
    TvbkTCTreeView tree;
    TTreeNode* a = tree.AddChild(nullptr, QStringLiteral("A"));
    TTreeNode* a1 = tree.AddChild(a, QStringLiteral("A1"));
    TTreeNode* a2 = tree.AddChild(a, QStringLiteral("A2"));
    TTreeNode* b = tree.AddChild(nullptr, QStringLiteral("B"));
    // Collapsing A must not change the numbering: its hidden children still count.
    a->setExpanded(false);
    const TTreeNode* expected[] = {a, a1, a2, b};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tree.FindNodeByAbsoluteIndex(i), expected[i]);
        EXPECT_EQ(tree.FindAbsoluteIndexByNode(expected[i]), i);
    }
    EXPECT_EQ(tree.LastAbsoluteIndex(), 3);
    EXPECT_EQ(tree.Text(3), QStringLiteral("B"));
    // Indexes outside 0 to 3 give an empty text instead of failing, on either side of the range.
    EXPECT_EQ(tree.Text(4), QString());
    EXPECT_EQ(tree.Text(-1), QString());
    EXPECT_EQ(tree.FindAbsoluteIndexByNode(nullptr), -1);
    tree.SetText(1, QStringLiteral("First"));
    EXPECT_EQ(a1->text(0), QStringLiteral("First"));

    tree.SetSelectedAbsoluteIndex(2);
    EXPECT_EQ(tree.Selected(), a2);
    EXPECT_EQ(tree.SelectedAbsoluteIndex(), 2);
    // Index 9 is beyond the last node, so the selection is cleared; A2 does not stay selected.
    tree.SetSelectedAbsoluteIndex(9);
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_EQ(tree.SelectedAbsoluteIndex(), -1);

    // Deleting a node releases its entry; the indexes close up.
    delete a1;
    EXPECT_EQ(tree.IndexList()->Count(), 3);
    // A2 moves up from 2 to 1 because A1 stood before it.
    EXPECT_EQ(tree.FindNodeByAbsoluteIndex(1), a2);
    EXPECT_EQ(tree.LastAbsoluteIndex(), 2);
    // Deleting a parent releases the entries of its whole subtree.
    tree.AddChild(a2, QStringLiteral("A21"));
    // Of the four entries A, A2, A21 and B, the first three go with A, which leaves B at index 0.
    delete a;
    EXPECT_EQ(tree.IndexList()->Count(), 1);
    EXPECT_EQ(tree.FindNodeByAbsoluteIndex(0), b);
    // A sort moves the nodes: the index follows.
    tree.AddChild(nullptr, QStringLiteral("0"));
    // "0" was created last but sorts before B, so a lookup by order of creation would still give B
    // at index 0.
    tree.sortItems(0, Qt::AscendingOrder);
    EXPECT_EQ(tree.Text(0), QStringLiteral("0"));
    // The nodes go through QTreeWidget's own clear() here, not through the index, and the entries
    // must still be released.
    tree.clear();
    EXPECT_EQ(tree.IndexList()->Count(), 0);
    EXPECT_EQ(tree.FindNodeByAbsoluteIndex(0), nullptr);
}

// A node and its index entry take each other down, whichever is destroyed first. The second one
// must then find nothing left to destroy, or a node would be freed twice.
TEST(TCTreeView, IndexEntriesDestroyTheirNodesOnce)
{
    TvbkTCTreeView tree;
    TTreeNode* a = tree.AddChild(nullptr, QStringLiteral("A"));
    tree.AddChild(a, QStringLiteral("A1"));
    tree.AddChild(nullptr, QStringLiteral("B"));
    // Clearing the index destroys the nodes through their entries, each once
    // (the sanitizers watch this).
    tree.IndexList()->Clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // The inner call returns C, which becomes the parent of C1, so index 0 is a node with a child.
    tree.AddChild(tree.AddChild(nullptr, QStringLiteral("C")), QStringLiteral("C1"));
    // An entry taken out is handed back; destroying it destroys its node.
    std::unique_ptr<TvbkTCListObject> entry(tree.IndexList()->Delete(0));
    // The caller owns the entry after Delete. Destroying it deletes C, C takes C1 along, and the
    // entry of C1 has to leave the index as well.
    entry.reset();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.IndexList()->Count(), 0);
    // One node is left in place so that the destructor of the tree has something to release.
    tree.AddChild(nullptr, QStringLiteral("D"));
}  // the tree view goes with its last node

// The second argument of FindNode ignores case, the third demands the whole text instead of a part
// of it. When several nodes match, the one created first wins.
TEST(TCTreeView, FindNodeByText)
{
    TvbkTCTreeView tree;
    TTreeNode* europe = tree.AddChild(nullptr, QStringLiteral("Europe"));
    TTreeNode* bern = tree.AddChild(europe, QStringLiteral("Bern"));
    TTreeNode* berlin = tree.AddChild(europe, QStringLiteral("Berlin"));
    tree.AddChild(europe, QStringLiteral("Bergen"));
    TTreeNode* bern2 = tree.AddChild(nullptr, QStringLiteral("BERN"));
    // After the sort BERN stands before Europe, and Bergen before Bern. A search in tree order
    // would therefore not return Bern for "ber".
    tree.sortItems(0, Qt::AscendingOrder);  // the order of creation decides ties, not the tree's
    EXPECT_EQ(tree.FindNode(QStringLiteral("ber"), true, false), bern);
    EXPECT_EQ(tree.FindNode(QStringLiteral("ber"), true, true), nullptr);
    // With case respected, "ber" does not match "Bern" or "Berlin", which start with a capital B.
    EXPECT_EQ(tree.FindNode(QStringLiteral("ber"), false, false), nullptr);
    EXPECT_EQ(tree.FindNode(QStringLiteral("BER"), false, false), bern2);
    EXPECT_EQ(tree.FindNode(QStringLiteral("berlin"), true, true), berlin);
    // Bern is older but differs in case, so the exact search passes over it and finds BERN.
    EXPECT_EQ(tree.FindNode(QStringLiteral("BERN"), false, true), bern2);
    EXPECT_EQ(tree.FindNode(QStringLiteral("x"), true, false), nullptr);
    TvbkTCTreeView empty;
    EXPECT_EQ(empty.FindNode(QStringLiteral("B"), true, false), nullptr);
}

// AddPath creates a new node for each part of the path, even where a node of that name exists, and
// returns the node of the last part.
TEST(TCTreeView, AddPathAddsNewNodes)
{
    TvbkTCTreeView tree;
    TTreeNode* existing = tree.AddChild(nullptr, QStringLiteral("A"));
    TTreeNode* c = tree.AddPath(nullptr, QStringLiteral("A\\B\\C"), QStringLiteral("\\"));
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(c->text(0), QStringLiteral("C"));
    // The grandparent of C is a second "A"; the first one stays without children.
    EXPECT_NE(c->parent()->parent(), existing);
    EXPECT_EQ(tree.NodeCount(), 4);
    // The separator may be longer than one character. "x::y::::z" splits into x, y, an empty part
    // and z, and the empty part becomes a node with an empty text.
    TTreeNode* last = tree.AddPath(existing, QStringLiteral("x::y::::z"), QStringLiteral("::"));
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"A/-1", "  x/-1", "    y/-1", "      /-1", "        z/-1",
                                                     "A/-1", "  B/-1", "    C/-1"}));
    EXPECT_EQ(last->text(0), QStringLiteral("z"));
    // A path without a separator is a single part and ends up at the top level.
    EXPECT_EQ(tree.AddPath(nullptr, QStringLiteral("single"), QStringLiteral("\\"))->parent(), nullptr);
}

TEST(TCTreeView, ImportFromTXT)
{
    TempDir dir;
    const auto file = dir / "tree.txt";
    TvbkTCTreeView tree;
    tree.AddChild(nullptr, QStringLiteral("old"));
    // A file that cannot be found is reported by the result, and the nodes already in the tree
    // stay.
    EXPECT_FALSE(tree.ImportFromTXT((dir / "missing.txt").string(), nullptr, 0, 1, -1));
    EXPECT_EQ(Lines(tree), std::vector<std::string>{"old/-1"});

    struct TCase {
        std::string Text;
        std::vector<std::string> Expected;
    };
    // With -1 as the third image index the first two alternate by level: Europe gets 0, Germany 1
    // and Berlin, at level 2, gets 0 again. Blanks after the text are dropped, as " Spain  "
    // shows.
    const TCase cases[] = {
        {"Europe\r\n\tGermany\r\n\t\tBerlin\r\n\tFrance\r\n",
         {"Europe/0", "  Germany/1", "    Berlin/0", "  France/1"}},
        // An empty line ends the import; blanks count as levels too.
        {"Europe\n Spain  \n\nAsia\n", {"Europe/0", "  Spain/1"}},
        // A line two levels deeper than the node before is skipped.
        {"Europe\n\t\t\tDeep\n\tItaly\n\t\tRome\nAfrica\n",
         {"Europe/0", "  Italy/1", "    Rome/0", "Africa/0"}},
    };
    // Tree and file are reused for each case, so the expected lines also prove that an import
    // replaces the earlier nodes.
    for (const TCase& c : cases) {
        testsupport::WriteText(file, c.Text);
        EXPECT_TRUE(tree.ImportFromTXT(file.string(), nullptr, 0, 1, -1));
        EXPECT_EQ(Lines(tree), c.Expected) << c.Text;
    }
    // Three image indexes; below a root node the levels count from it.
    testsupport::WriteText(file, "a\n\tb\n\t\tc\n\t\t\td\n");
    // A third index serves level 2 and the levels below it, so both c and d get 7.
    EXPECT_TRUE(tree.ImportFromTXT(file.string(), nullptr, 5, 6, 7));
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"a/5", "  b/6", "    c/7", "      d/7"}));
    TTreeNode* root = tree.topLevelItem(0)->child(0);
    testsupport::WriteText(file, "x\n\ty\n");
    // The root is b, whose old children c and d are replaced. The level is counted from b, so x
    // gets image 0 although it stands at level 2 of the tree.
    EXPECT_TRUE(tree.ImportFromTXT(file.string(), root, 0, 1, 2));
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"a/5", "  b/6", "    x/0", "      y/1"}));
    // The import sets the index for the selected state to the same value as the image index.
    EXPECT_EQ(vbkNodeSelectedIndex(root->child(0)->child(0)), 1);
    EXPECT_EQ(tree.NodeCount(), 4);

    // Windows-1252, and UTF-8 after a byte-order mark.
    testsupport::WriteText(file, "Schweiz\n\tZ\xFCrich\n");
    // Without a byte-order mark the single byte FC is read as the Windows-1252 "ü".
    EXPECT_TRUE(tree.ImportFromTXT(file.string(), nullptr, 0, 1, -1));
    EXPECT_EQ(tree.Text(1), QStringLiteral("Zürich"));
    testsupport::WriteText(file, "\xEF\xBB\xBFSchweiz\n\tZ\xC3\xBCrich\n");
    EXPECT_TRUE(tree.ImportFromTXT(file.string(), nullptr, 0, 1, -1));
    // The first node shows whether the byte-order mark was removed; left in, it would become part
    // of "Schweiz".
    EXPECT_EQ(tree.Text(0), QStringLiteral("Schweiz"));
    EXPECT_EQ(tree.Text(1), QStringLiteral("Zürich"));

    // The tree's own file format reads back.
    tree.SaveToFile((dir / "saved.txt").string());
    // Saving writes one tab per level, CR LF line ends and Windows-1252, although the nodes were
    // last imported from UTF-8.
    EXPECT_EQ(testsupport::ReadText(dir / "saved.txt"), "Schweiz\r\n\tZ\xFCrich\r\n");
    TvbkTCTreeView loaded;
    loaded.LoadFromFile((dir / "saved.txt").string());
    // The file holds texts and levels but no images, so loaded nodes have -1.
    EXPECT_EQ(Lines(loaded), (std::vector<std::string>{"Schweiz/-1", "  Zürich/-1"}));
    // LoadFromFile throws for a missing file, where ImportFromTXT returns false.
    EXPECT_THROW(loaded.LoadFromFile((dir / "missing.txt").string()), EInOutError);
}

TEST(TCTreeView, CopyWholeTrees)
{
    TvbkTCTreeView source;
    TTreeNode* a = source.AddChild(nullptr, QStringLiteral("A"));
    TTreeNode* a1 = source.AddChild(a, QStringLiteral("A1"));
    // Four different numbers, so that a copy which mixes up two of the indexes is noticed.
    vbkSetNodeImageIndex(a1, 2);
    vbkSetNodeSelectedIndex(a1, 3);
    vbkSetNodeStateIndex(a1, 4);
    vbkSetNodeOverlayIndex(a1, 5);
    int payload = 0;
    // The data is a bare pointer to a local variable: the copy shares it, and no tree may free it.
    vbkSetNodeData(a1, &payload);
    vbkSetNodeCut(a1, true);
    source.AddChild(nullptr, QStringLiteral("B"));

    TvbkTCTreeView target;
    target.AddChild(nullptr, QStringLiteral("old"));
    TvbkTCTreeView empty;
    empty.ExportToTreeNodes(&target, nullptr, nullptr);  // an empty source changes nothing
    EXPECT_EQ(Lines(target), std::vector<std::string>{"old/-1"});

    // Without a target root the whole target is replaced, so "old" disappears.
    target.ImportFromTreeNodes(&source, nullptr, nullptr);
    EXPECT_EQ(Lines(target), (std::vector<std::string>{"A/-1", "  A1/2", "B/-1"}));
    const TTreeNode* copy = target.FindNodeByAbsoluteIndex(1);
    EXPECT_EQ(vbkNodeSelectedIndex(copy), 3);
    EXPECT_EQ(vbkNodeStateIndex(copy), 4);
    EXPECT_EQ(vbkNodeOverlayIndex(copy), 5);
    EXPECT_EQ(vbkNodeData(copy), &payload);
    EXPECT_TRUE(vbkNodeCut(copy));

    // A source root with its subtree, below a target root whose children go.
    TTreeNode* b = target.topLevelItem(1);
    target.AddChild(b, QStringLiteral("gone"));
    // A itself is copied along with A1, not just its children. B stays, but its child "gone" is
    // removed first.
    source.ExportToTreeNodes(&target, a, b);
    EXPECT_EQ(Lines(target), (std::vector<std::string>{"A/-1", "  A1/2", "B/-1", "  A/-1", "    A1/2"}));
    EXPECT_EQ(target.NodeCount(), 5);

    // From another indexed tree the indexes come along.
    TvbkTCTreeView third;
    third.ImportFromTreeView(&source, nullptr, nullptr);
    // The index can be used at once, without being rebuilt from the nodes.
    EXPECT_FALSE(third.IndexList()->NeedReindex);
    EXPECT_EQ(third.FindNodeByAbsoluteIndex(2)->text(0), QStringLiteral("B"));
    // Copying a tree into itself works from a snapshot.
    third.ImportFromTreeNodes(&third, nullptr, nullptr);
    // An import empties its target first, so reading directly from the same tree would find
    // nothing left to copy.
    EXPECT_EQ(Lines(third), (std::vector<std::string>{"A/-1", "  A1/2", "B/-1"}));
}

TEST(TCTreeView, MouseTrackAndRightClick)
{
    TvbkTCTreeView tree;
    tree.resize(200, 200);
    TTreeNode* a = tree.AddChild(nullptr, QStringLiteral("A"));
    TTreeNode* b = tree.AddChild(nullptr, QStringLiteral("B"));
    std::vector<TTreeNode*> changes;
    tree.OnChange = [&](QObject*, TTreeNode* Node) { changes.push_back(Node); };
    // Starts as A so that the null of a click beside the nodes differs from a handler that was
    // never called.
    TTreeNode* clicked = a;
    QPoint screen;
    tree.OnCustomPopupMenu = [&](QObject*, int X, int Y, TTreeNode* Node) {
        clicked = Node;
        screen = QPoint(X, Y);
    };
    // The tree must be shown before the item rectangles are read and mouse events are sent to it.
    tree.show();
    const QPoint onB = tree.visualItemRect(b).center();
    tree.SetMouseTrack(true);
    // With mouse tracking on, moving over a node selects it without a click and reports exactly
    // one change.
    QTest::mouseMove(tree.viewport(), onB);
    EXPECT_EQ(tree.Selected(), b);
    EXPECT_EQ(changes, std::vector<TTreeNode*>{b});
    // The point lies below the two rows, so the popup event comes with a null node, but with the
    // position in screen coordinates.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_EQ(clicked, nullptr);
    EXPECT_EQ(screen, tree.viewport()->mapToGlobal(QPoint(5, 150)));
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(a).center());
    EXPECT_EQ(clicked, a);
}

}  // namespace
