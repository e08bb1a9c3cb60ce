// "Import Database" and "Compressor differences" by real clicks: the select
// buttons by kind and with "Include user comps" off, a hand tick, the
// filters that untick everything, the count label, and the comparison grid.
#include "CvbkCheckComboBox.h"
#include "CvbkGrids.h"
#include "DCompDiff.h"
#include "DMergeDB.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UCompMerge.h"
#include "Zav.Base.LocaleFormat.h"
#include "vbkListUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts from a database with one compressor and three imported ones, saved to a
// temporary file and loaded back as merge candidates. The dialog works on the fixture's merge
// list, so ticks in its list box appear as DoMerge flags there, and PerformMerge carries the
// flagged candidates into Db. The tests therefore compare the ticks, the flags, the count label
// and sometimes the merged database. The helper here gives every record the same envelope, so
// records differ only in the arguments passed.
std::unique_ptr<TvbkCompressorPolynomial> Comp(const std::string& Man, const std::string& Name,
                                               const std::string& R, bool User, double Speed = 2900)
{
    auto c = std::make_unique<TvbkCompressorPolynomial>();
    c->SetManufacturer(Man);
    c->SetName(Name);
    c->SetRNumber(R);
    c->SetUserComp(User);
    c->SetSpeed(Speed);
    c->Envelope().AddPoint(-40, 20);
    c->Envelope().AddPoint(-40, 50);
    c->Envelope().AddPoint(5, 55);
    c->Envelope().AddPoint(5, 20);
    return c;
}

class MergeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare formatted numbers such as "2.069E-01", so the point must be in force
        // before the dialog produces any text. TearDown replaces it so that the setting does not
        // carry over.
        vbkSetUserDecimalSeparator('.');
        // Shares manufacturer, name and refrigerant with the first imported record. Only the speed
        // differs, 2900 against 3500, which makes that candidate an update and not a new
        // compressor.
        Db.AddCompressor(Comp("Alpha", "A1", "R404A", false, 2900));
        TvbkManufacturerList imported;
        imported.AddCompressor(Comp("Alpha", "A1", "R404A", false, 3500));   // changed
        imported.AddCompressor(Comp("Gamma", "G1 with a long model name and more words to scroll", "R134a", false));
        imported.AddCompressor(Comp("Gamma", "G2", "R290", true));           // new user compressor
        const std::string file = (Dir / "import.vrd").string();
        ASSERT_TRUE(imported.SaveToFile(file, csSaveAll));
        Merges = std::make_unique<TCompMergeList>(Db);
        Merges->LoadFilesToMerge({file});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Merges
        // and the fixed candidate order A1, G1, G2 without checking again.
        ASSERT_EQ(Merges->Count(), 3);
        Dialog.SetMerges(*Merges);
        dialogtest::Open(Dialog);
    }
    void TearDown() override { vbkSetUserDecimalSeparator('\0'); }

    // Reads the flags from the merge list and not from the list box, so candidates hidden by a
    // filter are reported too. The positions stand for A1, G1 and G2.
    std::vector<bool> Choice() const
    {
        std::vector<bool> c;
        for (int i = 0; i < Merges->Count(); ++i)
            c.push_back(Merges->Items(i).DoMerge);
        return c;
    }
    // Counts only the rows now shown, each comparison adding 0 or 1. Together with Choice it shows
    // whether view and merge list agree.
    int Ticked() const
    {
        int n = 0;
        for (int i = 0; i < Dialog.CLBMerge->count(); ++i)
            n += Dialog.CLBMerge->item(i)->checkState() == Qt::Checked;
        return n;
    }
    // Compares the name of the record behind the row, not the displayed text. The result is null
    // when no shown row has that name.
    QListWidgetItem* ItemOf(const std::string& Name)
    {
        for (int i = 0; i < Dialog.CLBMerge->count(); ++i)
            if (TMergeDBDlg::ItemMerge(Dialog.CLBMerge->item(i))->FromComp->Name() == Name)
                return Dialog.CLBMerge->item(i);
        return nullptr;
    }
    void TickByHand(QListWidgetItem* Item)
    {
        // This assertion leaves only the helper, not the calling test, but it does stop the null
        // item from being used below.
        ASSERT_NE(Item, nullptr);
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list widget.
        const QRect rect = Dialog.CLBMerge->visualItemRect(Item);
        // The check box sits at the item's left.
        QTest::mouseClick(Dialog.CLBMerge->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
    }

    testsupport::TempDir Dir;
    TvbkManufacturerList Db;
    std::unique_ptr<TCompMergeList> Merges;
    // Declared last and so destroyed first, while the merge list and the database it was built on
    // still exist.
    TMergeDBDlg Dialog;
};

}  // namespace

TEST_F(MergeDialog, SelectButtonsTickTheirKind)
{
    EXPECT_EQ(Dialog.CLBMerge->count(), 3);
    EXPECT_EQ(Dialog.LblNComp->text(), "Number of new/changed compressors = 3. Number selected = 0");
    QTest::mouseClick(Dialog.BtnSelNew, Qt::LeftButton);
    EXPECT_EQ(Ticked(), 2);
    EXPECT_EQ(Choice(), (std::vector<bool>{false, true, true}));
    QTest::mouseClick(Dialog.BtnSelUpdates, Qt::LeftButton);
    // A select button replaces the earlier choice and does not add to it: G1 and G2 lose their
    // ticks as A1 gains one.
    EXPECT_EQ(Choice(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Dialog.LblNComp->text(), "Number of new/changed compressors = 3. Number selected = 1");
    QTest::mouseClick(Dialog.SelAllBtn, Qt::LeftButton);
    EXPECT_EQ(Ticked(), 3);
    QTest::mouseClick(Dialog.SelNoneBtn, Qt::LeftButton);
    EXPECT_EQ(Ticked(), 0);
    EXPECT_EQ(Choice(), (std::vector<bool>{false, false, false}));
}

TEST_F(MergeDialog, WithoutUserCompsTheButtonsSkipThemButAHandTickMergesOne)
{
    dialogtest::Click(Dialog.CBIncUserComps);
    ASSERT_FALSE(Dialog.CBIncUserComps->isChecked());
    QTest::mouseClick(Dialog.SelAllBtn, Qt::LeftButton);
    EXPECT_EQ(Choice(), (std::vector<bool>{true, true, false}));
    QTest::mouseClick(Dialog.BtnSelNew, Qt::LeftButton);
    EXPECT_EQ(Choice(), (std::vector<bool>{false, true, false}));
    TickByHand(ItemOf("G2"));
    // The hand tick adds G2 to the button's choice and leaves G1 ticked.
    EXPECT_EQ(Choice(), (std::vector<bool>{false, true, true}));
    QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    Merges->PerformMerge();
    const int gamma = Db.IndexOf("Gamma");
    ASSERT_GE(gamma, 0);
    // Db had no Gamma before the merge, so the two are G1 and the hand-ticked user compressor G2.
    EXPECT_EQ(Db.GetCompressors(gamma)->Count(), 2);
}

TEST_F(MergeDialog, AFilterChangeUnticksEverythingHiddenOnesIncluded)
{
    QTest::mouseClick(Dialog.SelAllBtn, Qt::LeftButton);
    Dialog.CBFreqCompare->setCurrentIndex(1);  // "50 Hz": every record here
    EXPECT_EQ(Dialog.CLBMerge->count(), 3);
    EXPECT_EQ(Ticked(), 0);
    EXPECT_EQ(Choice(), (std::vector<bool>{false, false, false}));
    Dialog.CBFreqCompare->setCurrentIndex(2);  // "60 Hz": none
    EXPECT_EQ(Dialog.CLBMerge->count(), 0);
    Dialog.CBFreqCompare->setCurrentIndex(0);
    // Everything is ticked again so that the filter change below has ticks to clear.
    QTest::mouseClick(Dialog.SelAllBtn, Qt::LeftButton);
    // Untick R290: its candidate is hidden and not chosen.
    int r290 = -1;
    for (int i = 0; i < Dialog.CCBRefrigFilter->ItemCount(); ++i)
        if (Dialog.CCBRefrigFilter->ItemText(i) == "R290")
            r290 = i;
    ASSERT_GE(r290, 0);
    Dialog.CCBRefrigFilter->SetChecked(r290, false);
    EXPECT_EQ(Dialog.CLBMerge->count(), 2);
    // Still three entries although two rows are shown, because filtering does not shorten the
    // merge list.
    EXPECT_EQ(Choice(), (std::vector<bool>{false, false, false}));
    QTest::mouseClick(Dialog.BtnSelNew, Qt::LeftButton);
    // A1 and G1 remain in view and only G1 is new, hence 2 and 1.
    EXPECT_EQ(Dialog.LblNComp->text(), "Number of new/changed compressors = 2. Number selected = 1");
    Merges->PerformMerge();
    EXPECT_EQ(Db.GetCompressors(Db.IndexOf("Gamma"))->Count(), 1);
}

TEST_F(MergeDialog, TheListScrollsToItsWidestTextAndShowsOnScreen)
{
    // Item 1 is G1, whose long model name gives the widest text.
    EXPECT_GE(ListBoxHorzExtent(*Dialog.CLBMerge),
              QFontMetrics(Dialog.CLBMerge->font()).horizontalAdvance(Dialog.CLBMerge->item(1)->text()));
    TickByHand(ItemOf("A1"));
    Dialog.resize(640, 360);
    testsupport::SaveScreenshot(Dialog, "import-database");
}

TEST_F(MergeDialog, TheDifferencesOfAChangedCompressor)
{
    // Set at the end of the callback, so it stays false both when the callback is not called and
    // when an assertion leaves it early.
    bool ran = false;
    Dialog.OnShowDiff = [&](QDialog& Shown) {
        auto& diff = static_cast<TCompDiffDlg&>(Shown);
        ASSERT_EQ(diff.LBComps->count(), 3);
        // Must exist before a row is selected, since the selection below brings up the message it
        // records.
        testsupport::TestMessageRecorder boxes;
        int changed = -1;
        for (int i = 0; i < diff.LBComps->count(); ++i)
            if (diff.LBComps->item(i)->text().startsWith("A1"))
                changed = i;
        ASSERT_GE(changed, 0);
        diff.LBComps->setCurrentRow(changed);
        TvbkStringGrid& grid = *diff.SGValues;
        EXPECT_EQ(grid.CustomFixedColor(), 0x00EBEBFF);
        EXPECT_EQ(grid.GetCells(1, 0), "Old");
        EXPECT_EQ(grid.GetCells(2, 0), "New");
        const std::vector<int>& rows = grid.CustomFixedRows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], 0);
        bool speed = false;
        for (int row : rows)
            speed = speed || grid.GetCells(0, row) == "Speed";
        EXPECT_TRUE(speed);
        // The speed's relative difference, measured against the old value: (3500 - 2900) / 2900 =
        // 0.2069.
        EXPECT_EQ(diff.maxMRD->text(), "2.069E-01");
        ASSERT_EQ(boxes.Texts(TvbkMsgKind::mkInformation).size(), 1u);
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkInformation)[0], "Difference inSpeed : (2900!=3500)\r\n");
        // An unreadable tolerance falls back to 1e-5; a new candidate is
        // compared with a default record.
        diff.MRD->setText("abc");
        diff.LBComps->setCurrentRow(changed == 0 ? 1 : 0);
        EXPECT_EQ(grid.GetCells(0, 2), "Name");
        EXPECT_EQ(grid.GetCells(1, 2), "");
        // Back to the changed compressor, so that the picture and the highlighted rows belong to
        // the same comparison.
        diff.LBComps->setCurrentRow(changed);
        // The "Old"/"New" header row is drawn pale red, as the rows that
        // differ are; a row that does not differ stays plain.
        diff.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&diff));
        const QImage picture = grid.grab().toImage();
        const auto paleRed = [&](int Col, int Row) {
            const QRect cell = grid.CellRect(Col, Row);
            // Samples near the lower right corner, a little inside the cell's edges. The colour
            // 0x00EBEBFF is red 255, green 235 and blue 235 and passes the ranges below, while
            // white fails because its green is 255.
            const QColor c = picture.pixelColor(cell.right() - 4, cell.bottom() - 3);
            return c.red() > 245 && c.green() < 245 && c.green() > 215 && c.blue() > 215 && c.blue() < 245;
        };
        EXPECT_TRUE(paleRed(1, 0));
        EXPECT_TRUE(paleRed(2, 0));
        // The first highlighted and the first plain data row in view.
        int shownRow = -1, plainRow = -1;
        for (int r = 1; r < grid.RowCount(); ++r) {
            const QRect cell = grid.CellRect(2, r);
            // Rows out of view or cut off by the picture's lower edge have no pixel to sample.
            if (cell.isEmpty() || cell.bottom() >= picture.height())
                continue;
            const bool highlighted = std::find(rows.begin(), rows.end(), r) != rows.end();
            if (highlighted && shownRow < 0)
                shownRow = r;
            else if (!highlighted && plainRow < 0)
                plainRow = r;
        }
        // The search starts at row 1, so a hit is above 0 and -1 means that no such row was in
        // view.
        ASSERT_GT(shownRow, 0);
        ASSERT_GT(plainRow, 0);
        EXPECT_TRUE(paleRed(2, shownRow));
        EXPECT_FALSE(paleRed(2, plainRow));
        testsupport::SaveScreenshot(diff, "compressor-differences");
        ran = true;
    };
    QTest::mouseClick(Dialog.BtnDiff, Qt::LeftButton);
    EXPECT_TRUE(ran);
}
