// The drop-down edit and the tree combo box by real clicks and keys:
// placement of the drop-down, opening and closing, keyboard stepping by
// absolute index, the path in the edit, auto-completion and what deleting
// or mismatching does to the selection.
#include "CvbkTCTreeComboBox.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

class TCTreeCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        combo = new TvbkTCCustomTreeComboBox(&form);
        combo->SetAutoSize(false);
        QFont font = combo->font();
        font.setPixelSize(10);  // small enough for the minimum height of 21
        combo->setFont(font);
        combo->SetBounds(20, 20, 200, 21);
        other = new QWidget(&form);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(250, 200, 100, 50);
        tree = combo->TreeView();
        combo->OnCloseUp = [this](QObject*, bool Accept) { closeUps.push_back(Accept); };
    }

    void ShowFocused()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        combo->setFocus();
    }

    // Europe (Germany (Berlin, Bern), France), Asia.
    void FillEurope()
    {
        TTreeNode* europe = tree->AddChild(nullptr, QStringLiteral("Europe"));
        TTreeNode* germany = tree->AddChild(europe, QStringLiteral("Germany"));
        berlin = tree->AddChild(germany, QStringLiteral("Berlin"));
        tree->AddChild(germany, QStringLiteral("Bern"));
        tree->AddChild(europe, QStringLiteral("France"));
        tree->AddChild(nullptr, QStringLiteral("Asia"));
    }

    QWidget form;
    TvbkTCCustomTreeComboBox* combo = nullptr;
    TvbkTCPopupTreeView* tree = nullptr;
    QWidget* other = nullptr;
    TTreeNode* berlin = nullptr;
    std::vector<bool> closeUps;
};

TEST_F(TCTreeCombo, DropDownPlacementAndHeight)
{
    form.show();
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The edit's bottom edge 100 pixels above the screen's.
    const int bottom = combo->mapToGlobal(QPoint(0, combo->height())).y();
    form.move(form.x(), form.y() + (screenHeight - 100) - bottom);
    ASSERT_EQ(combo->mapToGlobal(QPoint(0, combo->height())).y(), screenHeight - 100);
    const QPoint topLeft = combo->mapToGlobal(QPoint(0, 0));

    combo->SetDropDownHeight(200);
    combo->DropDown();
    EXPECT_EQ(tree->geometry(), QRect(topLeft.x(), topLeft.y() - 200, 200, 200));  // ends at the edit's top
    combo->CloseUp(false);
    combo->SetDropDownHeight(70);
    combo->DropDown();
    EXPECT_EQ(tree->pos(), QPoint(topLeft.x(), topLeft.y() + 21));
    combo->CloseUp(false);

    tree->SetItemHeight(18);
    combo->SetDropDownCount(30);
    EXPECT_EQ(combo->DropDownHeight(), 542);
    EXPECT_EQ(combo->DropDownItemHeight(), 18);

    // The drop-down follows the edit's width until it is set apart.
    combo->Loaded();
    combo->resize(260, combo->height());
    EXPECT_EQ(combo->DropDownWidth(), 260);
    combo->SetDropDownWidth(300);
    combo->resize(220, combo->height());
    EXPECT_EQ(combo->DropDownWidth(), 300);

    // Images of 16 pixels without an editor: at least 24 high.
    TvbkImageList images(16, 16);
    combo->SetImages(&images);
    EXPECT_GE(combo->height(), 24);
    EXPECT_GE(combo->GetMinHeight(), 24);
}

// Whether the two renderings differ inside the rectangle.
bool Differs(const QImage& A, const QImage& B, const QRect& Rect)
{
    for (int y = Rect.top(); y <= Rect.bottom(); ++y) {
        for (int x = Rect.left(); x <= Rect.right(); ++x) {
            if (A.pixel(x, y) != B.pixel(x, y))
                return true;
        }
    }
    return false;
}

TEST_F(TCTreeCombo, PaintsTheEmptyItem)
{
    TvbkImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    combo->SetImages(&images);
    combo->SetAutoSize(true);
    form.show();
    auto shot = [&] { return combo->grab().toImage(); };
    const QImage blank = shot();
    const QRect imageArea(4, 4, 16, combo->height() - 8);
    const QRect textArea(2 + 2, 2, 100, combo->height() - 4);
    const QPoint imageCentre(2 + 2 + 8, combo->height() / 2);
    // No image for an empty selection while EmptyItemImageIndex is -1.
    combo->SetEmptyItemText(QStringLiteral("(no location)"));
    const QImage withText = shot();
    EXPECT_TRUE(Differs(blank, withText, textArea));
    EXPECT_NE(withText.pixel(imageCentre), QColor(Qt::red).rgb());
    combo->SetEmptyItemImageIndex(0);
    const QImage withImage = shot();
    EXPECT_TRUE(Differs(withText, withImage, imageArea));
    EXPECT_EQ(withImage.pixel(imageCentre), QColor(Qt::red).rgb());
    // A selected node shows its text, and the image ImageIndex.
    FillEurope();
    combo->SetSelectedNode(berlin);
    const QImage selected = shot();
    EXPECT_TRUE(Differs(withImage, selected, textArea));
    EXPECT_EQ(selected.pixel(imageCentre), QColor(Qt::red).rgb());
    testsupport::SaveScreenshot(form, "selected");
}

TEST_F(TCTreeCombo, OpenAndCloseByClicksAndKeys)
{
    FillEurope();
    ShowFocused();
    QTest::mouseClick(combo->EditButton(), Qt::LeftButton, {}, combo->EditButton()->rect().center());
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(tree->isWindow());
    // Whatever the window system does with the drop-down's window, the focus
    // stays in the edit and the drop-down open.
    QTest::qWait(50);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), &form);
    QTest::mouseClick(combo->EditButton(), Qt::LeftButton, {}, combo->EditButton()->rect().center());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(closeUps, std::vector<bool>{false});

    // A press inside the drop-down keeps it open, one outside both closes it.
    combo->DropDown();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(tree->viewport()->width() - 2, 190));
    EXPECT_TRUE(combo->DroppedDown());
    QTest::mousePress(other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(combo->DroppedDown());
    QTest::mouseRelease(other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closeUps, (std::vector<bool>{false, false}));

    // A press on the edit itself toggles (no editor shown).
    combo->setFocus();
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_TRUE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_FALSE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->DroppedDown());
    QTest::keyClick(combo, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(combo->DroppedDown());
    // Losing the focus closes it too.
    combo->DropDown();
    other->setFocus();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(closeUps.size(), 6u);
    for (bool accepted : closeUps)
        EXPECT_FALSE(accepted);
}

TEST_F(TCTreeCombo, KeyboardSteppingByAbsoluteIndex)
{
    // Thirty nodes, every third one with two children, all collapsed.
    for (int i = 0; tree->NodeCount() < 30; ++i) {
        TTreeNode* node = tree->AddChild(nullptr, QStringLiteral("Node %1").arg(i));
        if (i % 3 == 0 && tree->NodeCount() < 29) {
            tree->AddChild(node, QStringLiteral("Child %1a").arg(i));
            tree->AddChild(node, QStringLiteral("Child %1b").arg(i));
        }
    }
    ASSERT_EQ(tree->LastAbsoluteIndex(), 29);
    ShowFocused();
    EXPECT_EQ(combo->ItemIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->text(), QStringLiteral("Node 0"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);  // into the collapsed node
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->ItemIndex(), 0);

    struct TCase {
        int From;
        Qt::Key Key;
        int To;
    };
    const TCase cases[] = {
        {29, Qt::Key_Down, 29},     {26, Qt::Key_PageDown, 29}, {5, Qt::Key_PageDown, 15},
        {10, Qt::Key_PageUp, 0},    {25, Qt::Key_PageUp, 15},   {11, Qt::Key_PageUp, 1},
        {12, Qt::Key_End, 29},      {12, Qt::Key_Home, 0},
    };
    for (const TCase& c : cases) {
        combo->SetItemIndex(c.From);
        QTest::keyClick(combo, c.Key);
        EXPECT_EQ(combo->ItemIndex(), c.To) << c.From << " key " << c.Key;
    }
    combo->SetSelectedNode(nullptr);
    QTest::keyClick(combo, Qt::Key_PageUp);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(TCTreeCombo, SelectionTextPathAndDeletion)
{
    FillEurope();
    int changes = 0;
    combo->OnChange = [&](QObject*) { ++changes; };
    combo->SetSelectedNode(berlin);
    EXPECT_EQ(combo->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetShowTreePathInEdit(true);
    EXPECT_EQ(combo->text(), QStringLiteral("Europe\\Germany\\Berlin"));
    combo->SetTreePathSeparator(QLatin1Char('/'));
    EXPECT_EQ(combo->text(), QStringLiteral("Europe/Germany/Berlin"));
    // Selecting the node whose text is shown raises the change event all the same.
    changes = 0;
    combo->SetSelectedNode(berlin);
    EXPECT_EQ(changes, 1);
    // A renamed selected node shows its new text.
    berlin->setText(0, QStringLiteral("Berlin-Tegel"));
    EXPECT_EQ(combo->text(), QStringLiteral("Europe/Germany/Berlin-Tegel"));
    combo->SetShowTreePathInEdit(false);

    // A text by code selects the node with that whole text, or none.
    combo->SetText(QStringLiteral("france"));
    ASSERT_NE(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->SelectedNode()->text(0), QStringLiteral("France"));
    combo->SetText(QStringLiteral("Atlantis"));
    EXPECT_EQ(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->text(), QStringLiteral("Atlantis"));

    // Deleting the selected node (or its parent) clears selection and text.
    combo->SetSelectedNode(berlin);
    delete berlin;
    EXPECT_EQ(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->text(), QString());
    combo->SetItemIndex(1);
    ASSERT_EQ(combo->text(), QStringLiteral("Germany"));
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->text(), QStringLiteral("Bern"));
    delete tree->topLevelItem(0);
    EXPECT_EQ(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(tree->NodeCount(), 1);
}

TEST_F(TCTreeCombo, CloseUpRestoresThePreviousChoice)
{
    FillEurope();
    ShowFocused();
    combo->SetSelectedNode(berlin);
    std::vector<std::string> vetoed;
    combo->OnCanSelectNode = [&](QObject*, TTreeNode* Node, bool& Allow) {
        Allow = Node->childCount() == 0;
        if (!Allow)
            vetoed.push_back(Node->text(0).toStdString());
    };
    combo->DropDown();
    TTreeNode* asia = tree->topLevelItem(1);
    tree->SetSelected(asia);  // as the mouse tracking does
    EXPECT_EQ(combo->text(), QStringLiteral("Berlin"));
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->SelectedNode(), berlin);
    EXPECT_EQ(combo->text(), QStringLiteral("Berlin"));

    // A vetoed node keeps the drop-down open; Enter accepts an allowed one.
    combo->DropDown();
    tree->SetSelected(tree->topLevelItem(0));
    combo->AcceptSelection();
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(vetoed, std::vector<std::string>{"Europe"});
    tree->SetSelected(asia);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->text(), QStringLiteral("Asia"));
    EXPECT_EQ(closeUps, (std::vector<bool>{false, true}));
}

TEST_F(TCTreeCombo, AutoCompletion)
{
    FillEurope();
    tree->AddChild(nullptr, QStringLiteral("Bergen"));
    combo->SetShowEditor(true);
    combo->setReadOnly(false);
    ShowFocused();
    combo->setText(QString());
    QTest::keyClicks(combo, QStringLiteral("Ber"));
    EXPECT_TRUE(combo->TimerActive());
    EXPECT_EQ(combo->text(), QStringLiteral("Ber"));
    QTest::qWait(combo->AutoCompleteDelay() + 150);
    EXPECT_EQ(combo->text(), QStringLiteral("Bern"));
    EXPECT_EQ(combo->selectedText(), QStringLiteral("n"));
    EXPECT_FALSE(combo->TimerActive());

    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), QStringLiteral("Ber"));
    EXPECT_FALSE(combo->TimerActive());
    QTest::qWait(combo->AutoCompleteDelay() + 50);
    EXPECT_EQ(combo->text(), QStringLiteral("Ber"));

    // Enter selects the node with the typed text.
    combo->setText(QStringLiteral("asia"));
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_NE(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->SelectedNode()->text(0), QStringLiteral("Asia"));
    // Leaving the control selects by the text as well.
    combo->setText(QStringLiteral("FRANCE"));
    other->setFocus();
    ASSERT_NE(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->SelectedNode()->text(0), QStringLiteral("France"));
}

}  // namespace
