// The item grid: default filling, typed values, editors opened and closed by
// real mouse presses and keys, refused input, deleting, sizing and sorting.
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "GridTestHelpers.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Nine triples, one for each column of the compressor list. The first number of a triple picks the
// control: here 6 gives check boxes (columns 2 and 3), 5 the drop-down (column 7) and 2 float
// cells (columns 4, 5, 6 and 8).
const std::vector<int> cPackKinds = {0, 0, 0, 0, 0, 0, 6, 0, 0, 6, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 5, 0, 0, 2, 0, 0};
const TvbkStringList cMotorItems{"Default", "Constant efficiency", "Reciprocating AC motor", "Scroll AC motor"};

// Lets posted work run before a test looks at the grid. One round may itself post new events, such
// as an editor opening after a key, so a second round follows. The tests read default texts
// through Cells after this call.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The point is in the coordinates of the inner grid's viewport, so mouse events must be sent to
// that viewport and not to the TvbkItemGrid around it.
QPoint At(TvbkItemGrid& Grid, int ACol, int ARow)
{
    return Grid.CellRect(ACol, ARow).center();
}

// Press and release on the centre of a cell. An editor still open elsewhere is closed by the
// press, which can store its value, fire a change event or be refused.
void Click(TvbkItemGrid& Grid, int ACol, int ARow)
{
    QTest::mouseClick(Grid.Grid().viewport(), Qt::LeftButton, Qt::NoModifier, At(Grid, ACol, ARow));
    Settle();
}

// A value table: a fixed column and one float column.
std::unique_ptr<TvbkItemGrid> ValueTable(int Rows)
{
    // Rows counts the fixed row 0 as well: ValueTable(2) has a single data row, row 1.
    auto grid = std::make_unique<TvbkItemGrid>();
    grid->SetColumnKindsStream({0, 0, 0, 2, 0, 0});
    // The stream alone does not cut the columns down to its length: in the delete test a grid with
    // three kinds still has four columns after one is deleted. Hence the explicit count.
    grid->SetColCount(2);
    grid->SetRowCount(Rows);
    grid->SetDefaultDrawing(true);
    return grid;
}

TEST(ItemGridKinds, StreamOfTriplesAndStoredValues)
{
    // TColumnKinds is tested here without a grid: it holds the kinds and the typed values, and
    // both must move together when rows or columns move.
    TColumnKinds kinds;
    kinds.SetColumnKindsStream({0, 0, 0, 2, 0, 0, 5, 3, 1, 7});  // the incomplete triple is no column
    EXPECT_EQ(kinds.Count(), 3);
    EXPECT_EQ(kinds.GetColumnKindsStream(), (std::vector<int>{0, 0, 0, 2, 0, 0, 5, 3, 1}));
    // The third triple, 5, 3, 1, read in the order control, second setting, alignment.
    EXPECT_EQ(kinds.GetColumnKind(2), (TColumnKind{ckComboList, cpAll, caRight}));
    // An index outside the columns, on either side, gives a default-made kind and does not throw.
    EXPECT_EQ(kinds.GetColumnKind(-1), TColumnKind{});
    EXPECT_EQ(kinds.GetColumnKind(9), TColumnKind{});
    EXPECT_THROW(kinds.SetColumnKindsStream({8, 0, 0}), EvbkInvalidGridOperation);
    EXPECT_EQ(kinds.Count(), 3);  // a refused stream changes nothing

    // EnsureDataValue makes the value when there is none, while GetDataValue gives a pointer that
    // is null for a cell without one.
    kinds.EnsureDataValue(1, 1).FloatVal = 1.5;
    kinds.EnsureDataValue(1, 2).FloatVal = 2.5;
    kinds.EnsureDataValue(2, 2).IntVal = 7;
    // Row 2 moves to the top and the rows it passes go down by one: 2.5 and 7 land in row 0, and
    // 1.5 goes from row 1 to row 2.
    kinds.MoveRow(2, 0);
    EXPECT_EQ(kinds.GetDataValue(1, 0)->FloatVal, 2.5);
    EXPECT_EQ(kinds.GetDataValue(2, 0)->IntVal, 7);
    EXPECT_EQ(kinds.GetDataValue(1, 2)->FloatVal, 1.5);
    // The row above goes, so 1.5 moves up from row 2 to row 1.
    kinds.DeleteRow(0);
    EXPECT_EQ(kinds.GetDataValue(1, 1)->FloatVal, 1.5);
    // Kind and values change places together: the drop-down kind is now in column 1, the float
    // kind with its 1.5 in column 2.
    kinds.SwapCols(1, 2);
    EXPECT_EQ(kinds.GetColumnKind(1).ControlKind, ckComboList);
    EXPECT_EQ(kinds.GetDataValue(2, 1)->FloatVal, 1.5);
    // Takes out the drop-down column, and the float column slides back to index 1.
    kinds.DeleteCol(1);
    EXPECT_EQ(kinds.Count(), 2);
    EXPECT_EQ(kinds.GetColumnKind(1).ControlKind, ckFloatEdit);
    TColumnKinds copy;
    // Assign takes over the kinds but not the values, so the copy has no value at (1, 1) although
    // the source kept its float column there.
    copy.Assign(kinds);
    EXPECT_EQ(copy.GetColumnKindsStream(), kinds.GetColumnKindsStream());
    EXPECT_EQ(copy.GetDataValue(1, 1), nullptr);
}

TEST(ItemGrid, DefaultsFillNewCellsOnly)
{
    auto grid = ValueTable(2);
    grid->SetDefaultFloat(2.5);
    EXPECT_EQ(grid->FloatValue(1, 1), 2.5);  // no value yet: the default
    // The number can be read at once, but the text is checked after the events have run.
    Settle();
    EXPECT_EQ(grid->Cells(1, 1), "2.5");
    EXPECT_EQ(grid->FloatValue(1, 1), 2.5);
    EXPECT_EQ(grid->Cells(1, 0), "");  // the fixed row is no editor row

    // A text set by hand counts as filled. Growing to five rows must leave it alone and fill just
    // the new rows 2 to 4.
    grid->SetCells(1, 1, "hand");
    grid->SetRowCount(5);
    Settle();
    EXPECT_EQ(grid->Cells(1, 1), "hand");
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(grid->Cells(1, r), "2.5") << r;

    // Very small numbers are written with an exponent and not rounded to 0.
    grid->SetFloatValue(1, 2, 0.000001);
    EXPECT_EQ(grid->Cells(1, 2), "1E-6");
    // The separator is set by a free function and not on the grid, so it outlives this grid and
    // has to be put back below. An ASSERT between the two calls could leave the test early with
    // the comma still set.
    vbkSetUserDecimalSeparator(',');
    grid->SetFloatValue(1, 3, 2.5);
    EXPECT_EQ(grid->Cells(1, 3), "2,5");
    vbkSetUserDecimalSeparator('.');

    TvbkItemGrid buttons;
    // Button, drop-down and integer columns, each with its own sort of default. No row count is
    // set, so the checks reach into rows that a new grid already has.
    buttons.SetColumnKindsStream({0, 0, 0, 4, 0, 0, 5, 0, 0, 3, 0, 0});
    buttons.SetDefaultComboItems(cMotorItems);
    buttons.SetDefaultComboIndex(1);
    buttons.SetDefaultInt(4);
    Settle();
    EXPECT_EQ(buttons.Cells(1, 1), "...");
    // The text comes from the default items by the default index: item 1 of cMotorItems.
    EXPECT_EQ(buttons.Cells(2, 3), "Constant efficiency");
    EXPECT_EQ(buttons.ComboIndex(2, 3), 1);
    EXPECT_EQ(buttons.Cells(3, 4), "4");
    EXPECT_EQ(buttons.IntValue(3, 4), 4);
}

TEST(ItemGrid, ComboItemsAndTheirDefaults)
{
    TvbkItemGrid grid;
    grid.SetDefaultComboItems(cMotorItems);
    grid.SetDefaultComboIndex(9);  // beyond the items: ignored
    // The refused 9 leaves the index as it was, and does not clamp it to the last item, 3.
    EXPECT_EQ(grid.DefaultComboIndex(), 0);
    grid.SetDefaultComboIndex(3);
    // The second argument is the number of an item, not a row. Without an own list the column
    // reads the default items, and a number beyond them gives the item at the default index, 3.
    EXPECT_EQ(grid.ComboItem(2, 1), "Constant efficiency");
    EXPECT_EQ(grid.ComboItem(2, 7), "Scroll AC motor");  // the default item
    grid.SetComboItem(2, 0, "x");                      // no own list: nothing
    // Asking for the list is what creates it. The four items also prove that the "x" before was
    // dropped; from here on SetComboItem works on this column.
    EXPECT_EQ(grid.ComboItems(2).Count(), 4);          // created as copies
    grid.SetComboItem(2, 0, "Own");
    EXPECT_EQ(grid.ComboItem(2, 0), "Own");
    // With an own list the fallback to the default item is gone: a number beyond the list gives an
    // empty text.
    EXPECT_EQ(grid.ComboItem(2, 7), "");
    EXPECT_EQ(grid.ComboItem(1, 0), "Default");  // created with column 2, unchanged
    // Setting a list for column 4 also creates the one for column 3, but empty. ComboItems, by
    // contrast, filled the lists it created with the default items.
    grid.SetComboItems(4, {"a", "b"});
    EXPECT_EQ(grid.ComboItem(4, 1), "b");
    EXPECT_EQ(grid.ComboItem(3, 0), "");  // made empty
}

TEST(ItemGridMouse, RefusedCellsCheckBoxesButtonsAndTheDropDown)
{
    TvbkItemGrid grid;
    grid.SetColumnKindsStream(cPackKinds);
    grid.SetDefaultComboItems(cMotorItems);
    grid.SetShowBoolString(false);
    grid.SetRowCount(3);
    grid.SetDefaultDrawing(true);
    // Row 2 is read-only in all columns. The parameter is set on each call, so the answer depends
    // on the row alone.
    grid.OnCanEdit = [](QObject*, int, int ARow, bool& CanEdit) { CanEdit = ARow != 2; };
    int mouseDowns = 0;
    grid.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { ++mouseDowns; };
    // Collects the state passed with each flip. The handler itself checks the cell, as all
    // accepted clicks on boxes here go to (2, 1).
    std::vector<bool> clicks;
    grid.OnCheckBoxClick = [&](QObject*, int ACol, int ARow, bool Checked) {
        EXPECT_EQ(ACol, 2);
        EXPECT_EQ(ARow, 1);
        clicks.push_back(Checked);
    };
    gridtest::Show(grid, 700, 120, true);
    Settle();

    // Refused row: no editor, no OnMouseDown, no flip.
    Click(grid, 5, 2);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
    Click(grid, 2, 2);
    EXPECT_FALSE(grid.CheckValue(2, 2));
    // The two clicks on row 2 were refused before OnMouseDown could run.
    EXPECT_EQ(mouseDowns, 0);

    // Check box: press and release flip it, the text stays.
    grid.SetCells(2, 1, "text");
    Click(grid, 2, 1);
    EXPECT_TRUE(grid.CheckValue(2, 1));
    EXPECT_EQ(grid.Cells(2, 1), "text");
    EXPECT_EQ(clicks, std::vector<bool>{true});
    Click(grid, 2, 1);
    EXPECT_FALSE(grid.CheckValue(2, 1));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    // One for each of the two clicks on the check box; the refused ones still count for nothing.
    EXPECT_EQ(mouseDowns, 2);

    // The drop-down: the default items, Down, Down and Enter.
    Click(grid, 7, 1);
    // Fatal checks, since the keys below are sent to the drop-down and mean nothing if it is not
    // the open editor.
    ASSERT_EQ(grid.OpenEditor(), grid.ComboList());
    ASSERT_EQ(grid.ComboList()->count(), 4);
    EXPECT_EQ(grid.ComboList()->itemText(0), QStringLiteral("Default"));
    EXPECT_TRUE(grid.ComboList()->hasFocus());
    // The cell starts at the default index 0, so two steps down lead to item 2, and Enter stores
    // it.
    QTest::keyClick(grid.ComboList(), Qt::Key_Down);
    QTest::keyClick(grid.ComboList(), Qt::Key_Down);
    QTest::keyClick(grid.ComboList(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.ComboIndex(7, 1), 2);
    EXPECT_EQ(grid.Cells(7, 1), "Reciprocating AC motor");

    // A button cell: OnButtonClick on the release.
    TvbkItemGrid buttons;
    buttons.SetColumnKindsStream({0, 0, 0, 4, 0, 0});
    std::vector<std::pair<int, int>> pressed;
    buttons.OnButtonClick = [&](QObject*, int ACol, int ARow) { pressed.push_back({ACol, ARow}); };
    gridtest::Show(buttons, 200, 120, true);
    // Press and release are sent apart, so that the list can be seen empty between them.
    QTest::mousePress(buttons.Grid().viewport(), Qt::LeftButton, Qt::NoModifier, At(buttons, 1, 2));
    EXPECT_TRUE(pressed.empty());
    QTest::mouseRelease(buttons.Grid().viewport(), Qt::LeftButton, Qt::NoModifier, At(buttons, 1, 2));
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(ItemGridKeys, EnterMovesByEnterDirectionAndArrowsLeaveAtTheEdges)
{
    auto grid = ValueTable(3);
    // Set here because the default direction is another one: in the input test Enter goes to the
    // cell on the right.
    grid->SetEnterDirection(edDown);
    std::vector<double> changed;
    grid->OnFloatChanged = [&](QObject*, int, int, double Value) { changed.push_back(Value); };
    gridtest::Show(*grid, 200, 120, true);
    Settle();
    Click(*grid, 1, 1);
    ASSERT_EQ(grid->OpenEditor(), grid->FloatEdit());
    QTest::keyClicks(grid->FloatEdit(), QStringLiteral("3.75"));
    QTest::keyClick(grid->FloatEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->FloatValue(1, 1), 3.75);
    EXPECT_EQ(grid->Cells(1, 1), "3.75");
    EXPECT_EQ(changed, std::vector<double>{3.75});
    // One float editor serves all float cells: after Enter the same widget is open again, now over
    // row 2 and with the focus.
    EXPECT_EQ(grid->OpenEditor(), grid->FloatEdit());
    EXPECT_EQ(grid->CurRow(), 2);
    EXPECT_TRUE(grid->FloatEdit()->hasFocus());
    // The last row: the same cell's editor opens again.
    QTest::keyClicks(grid->FloatEdit(), QStringLiteral("8"));
    QTest::keyClick(grid->FloatEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->FloatValue(1, 2), 8);
    EXPECT_EQ(grid->CurRow(), 2);
    EXPECT_EQ(grid->OpenEditor(), grid->FloatEdit());

    // Text cells: Right inside the text moves the caret, at the end it
    // leaves for the cell to the right.
    TvbkItemGrid texts;
    // Two text columns, so that column 1 has a neighbour for the caret to leave to.
    texts.SetColumnKindsStream({0, 0, 0, 1, 0, 0, 1, 0, 0});
    texts.SetDefaultText("ab");
    gridtest::Show(texts, 300, 120, true);
    Settle();
    Click(texts, 1, 1);
    ASSERT_EQ(texts.OpenEditor(), texts.NormalEdit());
    // The pointer stays good across cells, as the same line edit is moved from one text cell to
    // the next.
    QLineEdit* edit = texts.NormalEdit();
    // Home drops any selection and puts the caret at 0. The Right after it then has a character to
    // step over and stays in the cell.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(texts.CurCol(), 1);
    // The caret is between "a" and "b", so the stored text becomes "aXb". Leaving the cell with
    // Right stores it just as Enter would.
    QTest::keyClicks(edit, QStringLiteral("X"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Right);
    Settle();
    EXPECT_EQ(texts.TextValue(1, 1), "aXb");
    EXPECT_EQ(texts.CurCol(), 2);
    EXPECT_EQ(texts.OpenEditor(), texts.NormalEdit());
    // Left at the start goes back; F2 in the grid opens the current cell.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Left);
    Settle();
    EXPECT_EQ(texts.CurCol(), 1);
    texts.Grid().setFocus();
    // A click on the fixed column closes the editor and opens no other, which leaves the grid
    // itself to receive F2.
    QTest::mouseClick(texts.Grid().viewport(), Qt::LeftButton, Qt::NoModifier, At(texts, 0, 2));
    Settle();
    EXPECT_EQ(texts.OpenEditor(), nullptr);
    texts.Grid().SetCol(2);
    texts.Grid().SetRow(2);
    QTest::keyClick(&texts.Grid(), Qt::Key_F2);
    Settle();
    EXPECT_EQ(texts.OpenEditor(), texts.NormalEdit());
    EXPECT_EQ(texts.CurCol(), 2);
    EXPECT_EQ(texts.CurRow(), 2);
}

// Pastes by way of the editor's context menu. Unlike typed keys, pasted text can hold characters
// that the editor refuses one by one, such as a tab. The former clipboard content is lost.
void Paste(TvbkNumInp* Edit, const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    // The caller owns the menu. The action is found by its object name, so a changed caption does
    // not break the tests.
    std::unique_ptr<QMenu> menu(Edit->CreateContextMenu());
    for (QAction* action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-paste"))
            action->trigger();
}

TEST(ItemGridInput, RefusedAndClampedNumbersAndTheTimeMask)
{
    TvbkItemGrid grid;
    // Float, integer and time columns, in that order after the fixed one.
    grid.SetColumnKindsStream({0, 0, 0, 2, 0, 0, 3, 0, 0, 7, 0, 0});
    grid.SetDefaultFloat(1.5);
    std::vector<int> intsChanged;
    // The handler gets the number as stored, after clamping, and also runs when an editor closes
    // with its number unchanged.
    grid.OnIntChanged = [&](QObject*, int, int, int Value) { intsChanged.push_back(Value); };
    gridtest::Show(grid, 300, 120, true);
    Settle();

    // Letters are dropped by the float editor.
    Click(grid, 1, 1);
    QTest::keyClicks(grid.FloatEdit(), QStringLiteral("2a.b5"));
    // The cell held 1.5, and the typed characters replaced it without a select-all: of "2a.b5"
    // just "2.5" is left.
    EXPECT_EQ(grid.FloatEdit()->text(), QStringLiteral("2.5"));
    QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.FloatValue(1, 1), 2.5);

    // 40000 in the 16-bit integer cell: 32767 by Enter and by a click away.
    Click(grid, 2, 1);
    QTest::keyClicks(grid.IntEdit(), QStringLiteral("40000"));
    QTest::keyClick(grid.IntEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.IntValue(2, 1), 32767);
    Click(grid, 2, 2);
    // Makes sure the second 40000 goes to the cell in row 2, where the click away, not Enter, must
    // do the clamping.
    ASSERT_EQ(grid.OpenEditor(), grid.IntEdit());
    QTest::keyClicks(grid.IntEdit(), QStringLiteral("40000"));
    Click(grid, 1, 3);
    EXPECT_EQ(grid.IntValue(2, 2), 32767);
    EXPECT_EQ(grid.Cells(2, 2), "32767");
    // The click on (2, 1), whose editor the Enter had opened, first closed
    // it unchanged (0).
    EXPECT_EQ(intsChanged, (std::vector<int>{0, 32767, 32767}));

    // A pasted text that is no number: the message once, the editor stays.
    {
        // Catches the messages so that they can be counted by kind. The counts below add up over
        // the whole block.
        testsupport::TestMessageRecorder recorder;
        Click(grid, 1, 2);
        ASSERT_EQ(grid.OpenEditor(), grid.FloatEdit());
        // Selects the old number so that the paste replaces it and is not added to it.
        grid.FloatEdit()->selectAll();
        Paste(grid.FloatEdit(), QStringLiteral("12\t34"));
        EXPECT_EQ(grid.FloatEdit()->text(), QStringLiteral("12\t34"));
        QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"'12\t34' is not a valid numeric input."});
        EXPECT_EQ(grid.OpenEditor(), grid.FloatEdit());
        EXPECT_TRUE(grid.FloatEdit()->isVisible());
        // The refused text is selected again, so the next typed character replaces it. The cell
        // keeps its old value meanwhile.
        EXPECT_EQ(grid.FloatEdit()->selectedText(), QStringLiteral("12\t34"));
        EXPECT_EQ(grid.FloatValue(1, 2), 1.5);
        // A click on another cell is refused the same way.
        Click(grid, 1, 3);
        // The current cell does not move either: grid and open editor must stay on the same row.
        EXPECT_EQ(grid.CurRow(), 2);
        EXPECT_EQ(grid.OpenEditor(), grid.FloatEdit());
        EXPECT_EQ(grid.FloatValue(1, 2), 1.5);
        // "1e400" is no number either.
        grid.FloatEdit()->selectAll();
        // Each character is allowed, so the editor takes the text, but the value is beyond the
        // range of a double (about 1.8E308) and is refused on Enter.
        QTest::keyClicks(grid.FloatEdit(), QStringLiteral("1e400"));
        QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
        Settle();
        // One message each for Enter on the tab text, the click on row 3 and Enter on "1e400".
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 3u);
        EXPECT_EQ(grid.FloatValue(1, 2), 1.5);
        grid.FloatEdit()->selectAll();
        // A valid number ends the refusal. Without it the editor would stay open and the click on
        // (1, 3) below would be refused too.
        QTest::keyClicks(grid.FloatEdit(), QStringLiteral("4"));
        QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(grid.FloatValue(1, 2), 4);
    }
    // 100 000 digits pasted: nothing is inserted.
    Click(grid, 1, 3);
    ASSERT_EQ(grid.OpenEditor(), grid.FloatEdit());
    const QString before = grid.FloatEdit()->text();
    // Caret at the end and nothing selected: the paste would have to add to the text, so an
    // unchanged text shows that it was dropped whole.
    grid.FloatEdit()->end(false);
    Paste(grid.FloatEdit(), QString(100000, QLatin1Char('7')));
    EXPECT_EQ(grid.FloatEdit()->text(), before);

    // The time cell takes digits only, into its "HH:MM" mask.
    Click(grid, 3, 1);
    ASSERT_EQ(grid.OpenEditor(), grid.MaskEdit());
    QTest::keyClick(grid.MaskEdit(), Qt::Key_Home);
    // "a" and "b" take no place in the mask. The four digits fill the places around the fixed
    // colon: 12, then 30.
    QTest::keyClicks(grid.MaskEdit(), QStringLiteral("ab1230"));
    EXPECT_EQ(grid.MaskEdit()->text(), QStringLiteral("12:30"));
    QTest::keyClick(grid.MaskEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.DateValue(3, 1), "12:30");
    EXPECT_EQ(grid.Cells(3, 1), "12:30");
}

TEST(ItemGridDelete, RowsColumnsAndTheirQuestions)
{
    auto grid = ValueTable(2);
    grid->SetDefaultFloat(2.5);
    Settle();
    grid->SetFloatValue(1, 1, 9);
    // With one data row left, deleting without the question empties the row and keeps it. The
    // result is 1 in all delete calls of this test, refused ones too, so the counts and values
    // have to show what happened.
    EXPECT_EQ(grid->DeleteRow(1, false), 1);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->FloatValue(1, 1), 2.5);  // the deleted number is gone too

    grid->SetRowCount(3);
    Settle();
    grid->SetFloatValue(1, 1, 1);
    grid->SetFloatValue(1, 2, 2);
    {
        testsupport::TestMessageRecorder recorder;
        // The answer waits in the recorder and is given to the question that DeleteRow asks.
        recorder.Answers.push_back(TvbkMsgAnswer::maNo);
        EXPECT_EQ(grid->DeleteRow(1, true), 1);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  std::vector<std::string>{"Are you sure you want to delete the selected row?"});
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->FloatValue(1, 1), 1);
    }
    // Now row 1 really goes, and row 2 moves up with both its text and its number.
    EXPECT_EQ(grid->DeleteRow(1, false), 1);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 1), "2");
    EXPECT_EQ(grid->FloatValue(1, 1), 2);
    {
        testsupport::TestMessageRecorder recorder;
        // With the question turned on, the only data row is refused with a message and keeps its
        // 2, where the call without it emptied the row.
        EXPECT_EQ(grid->DeleteRow(1, true), 1);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkInformation),
                  std::vector<std::string>{"You can't delete the only Row"});
        EXPECT_EQ(grid->FloatValue(1, 1), 2);
    }
    {
        testsupport::TestMessageRecorder recorder;
        // For columns the flag makes no difference: the last data column is refused with the
        // message both times.
        EXPECT_EQ(grid->DeleteColumn(1, false), 1);
        EXPECT_EQ(grid->DeleteColumn(1, true), 1);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkInformation),
                  (std::vector<std::string>{"You can't delete the only column", "You can't delete the only column"}));
        EXPECT_EQ(grid->ColCount(), 2);
    }
    // Deleting a column takes its kind and values along.
    TvbkItemGrid wide;
    wide.SetColumnKindsStream({0, 0, 0, 2, 0, 0, 3, 0, 0});
    // The value sits in column 2. After column 1 is deleted it must be found in column 1, still as
    // an integer.
    wide.SetIntValue(2, 1, 5);
    EXPECT_EQ(wide.DeleteColumn(1, false), 1);
    EXPECT_EQ(wide.ColCount(), 4);
    EXPECT_EQ(wide.ColumnKind(1).ControlKind, ckIntEdit);
    EXPECT_EQ(wide.IntValue(1, 1), 5);
    EXPECT_EQ(wide.Cells(1, 1), "5");
}

TEST(ItemGridSizing, AutosizeRowHeightSortSwapAndDraggedRows)
{
    TvbkItemGrid grid;
    grid.SetColumnKindsStream({0, 0, 0, 6, 0, 0, 5, 0, 0, 2, 0, 0});
    grid.SetDefaultComboItems(cMotorItems);
    grid.SetShowBoolString(false);
    Settle();
    grid.AutosizeCols();
    EXPECT_EQ(grid.ColWidths(1), 56);
    const QFontMetrics fm(grid.Grid().Font());
    // The width follows the longest item of the list, not the shown "Default", so that a later
    // choice fits as well. The 31 pixels are added to the text.
    EXPECT_EQ(grid.ColWidths(2), fm.horizontalAdvance(QStringLiteral("Reciprocating AC motor")) + 31);

    // A row height below the float editor's natural height grows to it.
    auto table = ValueTable(2);
    table->SetDefaultRowHeight(10);
    EXPECT_EQ(table->DefaultRowHeight(), table->FloatEdit()->sizeHint().height());
    // Shows that 10 really lies below the editor's height; a height above it, such as 40, is taken
    // as it is.
    EXPECT_GT(table->DefaultRowHeight(), 10);
    table->SetDefaultRowHeight(40);
    EXPECT_EQ(table->DefaultRowHeight(), 40);

    // Sorting a float column by the stored numbers, not the texts.
    grid.SetRowCount(5);
    Settle();
    const std::vector<double> numbers = {30, -2, 4, 100};
    for (int r = 1; r < 5; ++r) {
        // SetFloatValue writes number and text. Column 0 gets the row's first position as a tag,
        // to follow it through the sorts.
        grid.SetFloatValue(3, r, numbers[static_cast<size_t>(r - 1)]);
        grid.SetCells(0, r, "row" + std::to_string(r));
    }
    grid.SetCells(3, 2, "999");  // a hand-edited text
    // Row 2 holds the number -2 under the text "999". It comes first in rising order, which proves
    // that the stored number was compared.
    grid.SortGrid(3, -1, -1, stDefault, sdAscending, nullptr);
    std::vector<double> sorted;
    for (int r = 1; r < 5; ++r)
        sorted.push_back(grid.FloatValue(3, r));
    EXPECT_EQ(sorted, (std::vector<double>{-2, 4, 30, 100}));
    EXPECT_EQ(grid.Cells(0, 1), "row2");
    EXPECT_EQ(grid.Cells(3, 1), "999");  // the text travelled with its row
    // stNumber compares the texts as numbers: 999, 100, 30, 4. By the stored numbers row 4 with
    // its 100 would lead.
    grid.SortGrid(3, -1, -1, stNumber, sdDescending, nullptr);
    EXPECT_EQ(grid.Cells(0, 1), "row2");  // "999" is the largest text

    // SwapCols: both columns own item lists afterwards.
    grid.SwapCols(1, 2);
    EXPECT_EQ(grid.ColumnKind(1).ControlKind, ckComboList);
    EXPECT_EQ(grid.ComboItems(1).Count(), 4);
    EXPECT_EQ(grid.ComboItems(2).Count(), 4);
    // A change in one list must not show in the other, so the two columns cannot share a list
    // after the swap.
    grid.SetComboItem(1, 0, "Own");
    EXPECT_EQ(grid.ComboItem(1, 0), "Own");
    EXPECT_EQ(grid.ComboItem(2, 0), "Default");

    // A row dragged by its fixed cell takes its kinds' values along.
    TvbkGridOptions options = grid.Options();
    options.Include(goRowMoving);
    grid.SetOptions(options);
    std::vector<std::pair<int, int>> moved;
    // The sender is the inner grid, not the TvbkItemGrid on which the handler is set.
    grid.OnRowMoved = [&](QObject* Sender, int From, int To) {
        EXPECT_EQ(Sender, &grid.Grid());
        moved.push_back({From, To});
    };
    gridtest::Show(grid, 500, 200, true);
    Settle();
    // Taken before the drag, as row 1 holds another row afterwards.
    const double first = grid.FloatValue(3, 1);
    const std::string tag = grid.Cells(0, 1);
    QWidget* viewport = grid.Grid().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, At(grid, 0, 1));
    // The mouse goes row by row to the target while the button is down; the release over row 3
    // drops the row there.
    QTest::mouseMove(viewport, At(grid, 0, 2));
    QTest::mouseMove(viewport, At(grid, 0, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, At(grid, 0, 3));
    Settle();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
    EXPECT_EQ(grid.Cells(0, 3), tag);
    EXPECT_EQ(grid.FloatValue(3, 3), first);
}

TEST(ItemGridScreenshot, EachInPlaceEditorOpen)
{
    // Text, float, integer, drop-down and time columns: a press on each
    // opens its editor over the cell, with the cell's value in it.
    TvbkItemGrid grid;
    grid.SetColumnKindsStream({0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 5, 0, 0, 7, 0, 0});
    grid.SetColCount(6);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(96);
    grid.SetDefaultComboItems(cMotorItems);
    grid.SetDefaultDrawing(true);
    const std::vector<std::string> headers = {"Case", "Name", "Load kW", "Hours", "Motor", "Start"};
    for (int c = 0; c < 6; ++c)
        grid.SetCells(c, 0, headers[static_cast<size_t>(c)]);
    for (int r = 1; r <= 2; ++r) {
        grid.SetCells(0, r, "Case " + std::to_string(r));
        grid.SetTextValue(1, r, r == 1 ? "Cold store" : "Freezer");
        grid.SetFloatValue(2, r, 41.8 * r);
        grid.SetIntValue(3, r, 4380 * r);
        // Row 1 gets item 1 and row 2 item 2, so the drop-down opened below must show "Constant
        // efficiency" and not the default item.
        grid.SetComboIndex(4, r, r);
        grid.SetDateValue(5, r, r == 1 ? "06:30" : "22:15");
    }
    // 97 is the column width of 96 and one pixel more for each column: 586 by 90 in all.
    gridtest::Show(grid, 6 * 97 + 4, 3 * 20 + 30, true);
    Settle();
    // The expected editor and text for each column of row 1. The texts must match what is set in
    // the loop above.
    const struct {
        int Col;
        const char* Name;
        QWidget* Editor;
        QString Text;
    } editors[] = {{1, "text", grid.NormalEdit(), QStringLiteral("Cold store")},
                   {2, "float", grid.FloatEdit(), QStringLiteral("41.8")},
                   {3, "integer", grid.IntEdit(), QStringLiteral("4380")},
                   {4, "drop-down", grid.ComboList(), QStringLiteral("Constant efficiency")},
                   {5, "time", grid.MaskEdit(), QStringLiteral("06:30")}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.Name);
        // Also closes the editor of the round before, whose unchanged value must be accepted for
        // the next one to open.
        Click(grid, e.Col, 1);
        ASSERT_EQ(grid.OpenEditor(), e.Editor);
        EXPECT_TRUE(e.Editor->isVisible());
        // Over the cell it edits.
        const QRect cell(grid.Grid().viewport()->mapTo(&grid, grid.CellRect(e.Col, 1).topLeft()),
                         grid.CellRect(e.Col, 1).size());
        // Both rectangles are in the coordinates of the item grid. The centres may differ by two
        // pixels in all, as an editor need not have exactly the cell's size.
        EXPECT_LE((e.Editor->geometry().center() - cell.center()).manhattanLength(), 2);
        // The drop-down has no text() of its own. All other editors are cast to QLineEdit
        // unchecked, so a new entry with another widget needs its own branch.
        const QString shown = e.Editor == grid.ComboList() ? grid.ComboList()->currentText()
                                                           : static_cast<QLineEdit*>(e.Editor)->text();
        EXPECT_EQ(shown, e.Text);
        testsupport::SaveScreenshot(grid, std::string("editor-") + e.Name);
    }
}

TEST(ItemGridScreenshot, CompressorList)
{
    TvbkItemGrid grid;
    grid.SetColumnKindsStream(cPackKinds);
    grid.SetDefaultComboItems(cMotorItems);
    grid.SetFlat(true);
    grid.SetShowBoolString(false);
    grid.SetRowCount(4);
    grid.SetDefaultDrawing(true);
    grid.OnCanEdit = [](QObject*, int, int ARow, bool& CanEdit) { CanEdit = ARow != 2; };
    const std::vector<std::string> headers = {"Compressor", "Type",     "On",    "Variable", "Capacity kW",
                                              "Power kW",   "COP",      "Motor", "Count"};
    for (int c = 0; c < 9; ++c)
        grid.SetCells(c, 0, headers[static_cast<size_t>(c)]);
    const std::vector<std::string> names = {"ZB48KCE-TFD", "ZB58KCE-TFD", "4FES-5Y"};
    for (int r = 1; r <= 3; ++r) {
        grid.SetCells(0, r, names[static_cast<size_t>(r - 1)]);
        grid.SetCells(1, r, r == 3 ? "Piston" : "Scroll");
        // Rows 1 and 2 are checked in column 2, and rows 2 and 3 unchecked in column 3. Each
        // column thus has a read-only and an editable box in the same state, which the pixel
        // checks below compare.
        grid.SetCheckValue(2, r, r != 3);
        grid.SetCheckValue(3, r, r == 1);
        grid.SetFloatValue(4, r, 12.345678 * r);
        grid.SetFloatValue(5, r, 4.2 * r);
        grid.SetFloatValue(6, r, 2.9393939);
        grid.SetComboIndex(7, r, r);
        grid.SetFloatValue(8, r, r);
    }
    // Comes after the texts are set, since the widths are measured from them.
    grid.AutosizeCols();
    grid.Grid().SetCol(8);  // the selected cell away from the boxes looked at
    grid.Grid().SetRow(3);
    gridtest::Show(grid, 820, 120);
    Settle();
    // All pixel checks below read this one image, so cell values and sizes must not change after
    // it is taken.
    const QImage image = gridtest::Paint(grid.Grid());
    testsupport::SaveScreenshot(grid, "compressor-list");
    // Box of (2, 1): 1 px from the cell's left edge, centred in height.
    const QRect cell = grid.CellRect(2, 1);
    const QSize box = TvbkItemGrid::CheckBoxSize();
    // The last pixel column and row of the cell are left out, so that a line there is not taken
    // for part of the box.
    const QRect ink = gridtest::InkBounds(image, cell.adjusted(0, 0, -1, -1), 200);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(std::abs(ink.left() - (cell.left() + 1)), 1);
    EXPECT_LE(std::abs((ink.top() + ink.bottom()) / 2 - cell.center().y()), 1);
    EXPECT_LE(ink.width(), box.width() + 1);
    // The refused row is blank FixedColor (its text covered).
    const QRect refused = grid.CellRect(4, 2);
    EXPECT_TRUE(gridtest::Near(gridtest::Pixel(image, refused.center().x(), refused.center().y()),
                               grid.FixedColor()));
    EXPECT_TRUE(gridtest::InkBounds(image, refused.adjusted(1, 1, -2, -2)).isEmpty());

    // The check boxes of the read-only row are greyed: its checked box's
    // mark and frame are much lighter than those of the editable rows.
    const auto darkest = [&](int ACol, int ARow) {
        const QRect r = grid.CellRect(ACol, ARow);
        int dark = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + box.width() + 2; ++x)
                dark = std::min(dark, qGray(image.pixel(x, y)));
        return dark;
    };
    ASSERT_TRUE(grid.CheckValue(2, 1));
    ASSERT_TRUE(grid.CheckValue(2, 2));
    const int editable = darkest(2, 1);
    const int readOnly = darkest(2, 2);
    EXPECT_LT(editable, 90);
    // The darkest pixel must be more than 60 grey levels lighter: with 40 in the editable box, the
    // read-only one needs at least 101.
    EXPECT_GT(readOnly, editable + 60) << editable << " / " << readOnly;
    // Unchecked boxes: the frame alone, which stands out much less from
    // the read-only cell than from an editable one.
    const auto boxInk = [&](int ACol, int ARow) {
        const QRect r = grid.CellRect(ACol, ARow);
        const int back = qGray(image.pixel(r.right() - 3, r.center().y()));
        int sum = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.left() + box.width() + 2; ++x)
                sum += std::abs(qGray(image.pixel(x, y)) - back);
        return sum;
    };
    ASSERT_FALSE(grid.CheckValue(3, 2));
    ASSERT_FALSE(grid.CheckValue(3, 3));
    // Makes sure that a frame was painted at all in the editable cell.
    EXPECT_GT(boxInk(3, 3), 0);
    // Less than six tenths, in whole numbers: if the editable box has 1000, the read-only one must
    // stay below 600.
    EXPECT_LT(boxInk(3, 2) * 10, boxInk(3, 3) * 6) << boxInk(3, 2) << " / " << boxInk(3, 3);
}

}  // namespace
