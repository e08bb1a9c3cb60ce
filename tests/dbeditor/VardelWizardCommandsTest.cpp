// "&New Compressor", "&Edit Compressor" and "&Copy to new" from the "&Edit"
// menu of the shown window, the wizard answered by a user who types into it
// and presses OK or Cancel: what each adds or changes, the remembered
// person, company and contact, the flags, what needs a selection, and the
// recently used list after a rename.
#include "CompRefrig.h"
#include "CvbkAddedCompressor.h"
#include "CvbkCheckComboBox.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "FCompressorData.h"
#include "DNewCompressor.h"
#include "FSimpleModel.h"
#include "MVardel.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "VardelCommandTestSupport.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace vardeltest;

namespace {

// Runs the Edit menu commands in a shown main window over a small in-memory database and checks
// records, flags and tree afterwards. A test stores its user's actions in User, selects a node and
// triggers a menu item; the dialog handler installed in SetUp then shows the wizard, calls User
// and returns the wizard's result to the command. User must therefore be set before Trigger, and
// it must close the wizard itself. While User is empty, each dialog that reaches the handler is
// rejected. Type selects a field's old text first so that the keys replace it instead of adding to
// it.
void Type(QLineEdit* Edit, const QString& Text)
{
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
}

// Members are destroyed in reverse order, so Window goes before Database, the list it works on.
class VardelWizardCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStandardDimValues();
        // Alpha, at index 0, gets a master record and Beta, at index 1, a user record. The tests
        // rely on these positions and on the difference, because only changes to a master record
        // may set FMasterChanged.
        Database.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false, "AB"));
        Database.AddCompressor(MakeCompressor("Beta", "U1", "R404A", true));
        Database.AddToRefrigList("R404A");
        for (int m = 0; m < Database.Count(); ++m)
            for (int c = 0; c < Database.GetCompressors(m)->Count(); ++c) {
                TvbkCompressorPolynomial& comp = *Database.GetCompressors(m)->GetItem(c);
                // The third value, -40, is the C3 that the refusal test tries to overwrite and
                // later expects unchanged.
                comp.QeElement().DefineCoeff(1, {5000, 150, -40, 2, -1, 0.1, 0, 0, 0, 0});
                comp.WElement().DefineCoeff(1, {1500, -10, 30, 0, 0.2, 0.1, 0, 0, 0, 0});
                comp.SetV_disp_cat(0.002);
            }
        // Only Alpha's record is dated; Beta's stays undated, which copying treats differently.
        // The half day would reveal a date cut to whole days.
        Database.GetCompressors(0)->GetItem(0)->SetDataDate(45000.5);
        // Called in place of running a dialog. It captures this, so it reads the User that is set
        // at the moment the command runs, not the one set during SetUp.
        Window = ShowVardelWindow(Home, Database, [this](QDialog& D) {
            Dialogs.push_back(D.objectName().toStdString());
            // Other dialogs, and the wizard when no user is set, count as cancelled. Their names
            // have been recorded by then, so a test can still tell that one was opened.
            if (&D != Window->NewCompressorDlg || !User)
                return int(QDialog::Rejected);
            // The user works in the shown wizard and closes it.
            D.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&D));
            Caption = D.windowTitle().toStdString();
            User(*Window->NewCompressorDlg);
            QApplication::processEvents();
            // User has to end with OK or Cancel. If OK was refused and nothing else closed the
            // wizard, it is still visible and the test fails here.
            EXPECT_FALSE(D.isVisible());
            return D.result();
        });
    }
    void TearDown() override
    {
        // Both flags are cleared so that the close meets a window with no changes pending,
        // whatever the test did before.
        Window->FModified = false;
        Window->FMasterChanged = false;
        Window->close();
    }
    QTreeWidgetItem* Node(const std::string& Text)
    {
        // Expanded first so that the item found has a place on screen, which the click in Select
        // needs.
        Window->TVComps->expandAll();
        for (QTreeWidgetItemIterator it(Window->TVComps); *it; ++it)
            if ((*it)->text(0).toStdString() == Text)
                return *it;
        // Null when no node has exactly this text in its first column; with duplicates the first
        // one in tree order is returned.
        return nullptr;
    }
    // Selects with a real click, so that the tree's own signals run. An ASSERT in a helper like
    // this ends only the helper: the failure is recorded, but the calling test goes on.
    void Select(const std::string& Text)
    {
        QTreeWidgetItem* node = Node(Text);
        ASSERT_NE(node, nullptr) << Text;
        // visualItemRect is given in viewport coordinates, so the item must be scrolled into view
        // before its centre can be clicked.
        Window->TVComps->scrollToItem(node);
        QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                          Window->TVComps->visualItemRect(node).center());
        ASSERT_EQ(Window->TVComps->currentItem(), node);
    }
    void Trigger(const char* Item)
    {
        QAction* action = MenuItem(*Window->MenuEdit, Item);
        ASSERT_NE(action, nullptr);
        // The wizard is shown and answered inside this call, so when it returns the command has
        // finished.
        action->trigger();
        QApplication::processEvents();
    }
    // Counts over all manufacturers; SetUp leaves 2.
    int Records()
    {
        int n = 0;
        for (int m = 0; m < Database.Count(); ++m)
            n += Database.GetCompressors(m)->Count();
        return n;
    }
    // Static, so that the tests' lambdas can call it without capturing the fixture.
    static void PressOK(TNewCompressorDlg& D) { QTest::mouseClick(D.OKBtn, Qt::LeftButton); }
    static void PressCancel(TNewCompressorDlg& D) { QTest::mouseClick(D.CancelBtn, Qt::LeftButton); }

    TVardelHome Home;
    testsupport::TestMessageRecorder Messages;
    TvbkManufacturerList Database;
    std::unique_ptr<TMainVardel> Window;
    std::vector<std::string> Dialogs;
    // An empty function tests as false, which the dialog handler takes as "no user present".
    std::function<void(TNewCompressorDlg&)> User;
    std::string Caption;
};

}  // namespace

TEST_F(VardelWizardCommands, NewTakesTheRememberedPersonAndStoresTheNewOne)
{
    Window->FDefUserName = "A. Person";
    Window->FDefCompany = "Cool Ltd";
    Window->FDefContact = TvbkStringList{"Main street 1"};
    // Cancel adds nothing.
    User = [](TNewCompressorDlg& D) {
        EXPECT_EQ(D.EditUserName->text(), "A. Person");
        PressCancel(D);
    };
    Trigger("&New Compressor");
    EXPECT_EQ(Caption, "New Compressor Model");
    EXPECT_EQ(Records(), 2);
    EXPECT_FALSE(Window->FModified);

    User = [](TNewCompressorDlg& D) {
        EXPECT_EQ(D.EditCompany->text(), "Cool Ltd");
        EXPECT_EQ(D.MemoContact->toPlainText(), "Main street 1");
        EXPECT_EQ(D.Manufacturers(), (QStringList{"Alpha", "Beta"}));
        EXPECT_EQ(D.DateTimePicker->date(), QDate::currentDate());
        Type(D.EditCompName, "N7");
        // Omega isn't among the manufacturers listed, so typing it into the combo box also has to
        // create the manufacturer.
        Type(D.CBManufacturer->lineEdit(), "Omega");
        Type(D.EditVDisp, "20");
        Type(D.EditUserName, "B. Other");
        Type(D.EditCompany, "Warm plc");
        D.MemoContact->setFocus();
        D.MemoContact->selectAll();
        QTest::keyClicks(D.MemoContact, "Side road 2");
        // The radio button takes the mouse only while its page is the current one.
        D.PCMain->setCurrentWidget(D.TSModelData);
        // Clicks 6 pixels from the left, on the round indicator; the middle of a wide button may
        // lie outside the area that reacts.
        QTest::mouseClick(D.RBSimple, Qt::LeftButton, {}, QPoint(6, D.RBSimple->height() / 2));
        PressOK(D);
    };
    Trigger("&New Compressor");
    ASSERT_EQ(Records(), 3);
    // Looked up by name because the position of a new manufacturer isn't assumed.
    const int m = Database.IndexOf("Omega");
    ASSERT_GE(m, 0);
    const TvbkCompressorPolynomial& added = *Database.GetCompressors(m)->GetItem(0);
    EXPECT_EQ(added.Name(), "N7");
    EXPECT_TRUE(added.UserComp());
    EXPECT_TRUE(added.SimpleModel());
    // The field takes the volume per hour and the record keeps it per second: 20 / 3600 is about
    // 0.00556.
    EXPECT_DOUBLE_EQ(added.V_disp_cat(), 20.0 / 3600);
    EXPECT_EQ(added.DataDate(), VardelToday());
    EXPECT_TRUE(Window->FModified);
    // The new compressor is a user record, so the database counts as modified but its master part
    // doesn't.
    EXPECT_FALSE(Window->FMasterChanged);
    ASSERT_NE(Window->TVComps->currentItem(), nullptr);
    EXPECT_EQ(Window->TVComps->currentItem()->text(0).toStdString(), added.GetIDName());
    EXPECT_EQ(Window->FDefUserName, "B. Other");
    EXPECT_EQ(Window->FDefCompany, "Warm plc");
    EXPECT_EQ(Window->FDefContact, (TvbkStringList{"Side road 2"}));
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(VardelWizardCommands, ACompressorWithANewRefrigerantShowsAtOnce)
{
    // Both records use R404A, so the filter begins with a single entry; the copy below must add
    // the second.
    ASSERT_EQ(Window->CCBRefrigFilter->ItemCount(), 1);
    Select(Database.GetCompressors(1)->GetItem(0)->GetIDName());
    User = [](TNewCompressorDlg& D) {
        Type(D.EditCompName, "U1 propane");
        // Picked with the arrow keys as a user does.
        const int target = D.CBRefrig->findText("R290", Qt::MatchStartsWith);
        ASSERT_GE(target, 0) << D.CBRefrig->Items().join(",").toStdString();
        D.CBRefrig->setFocus();
        // Steps towards the target one key at a time: from index 3 to 5 it sends Down twice. The
        // guard stops after 500 keys in case the box doesn't move, and the next assertion then
        // reports the wrong entry.
        for (int guard = 0; D.CBRefrig->currentIndex() != target && guard < 500; ++guard)
            QTest::keyClick(D.CBRefrig, D.CBRefrig->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(D.CBRefrig->currentText().startsWith("R290"));
        PressOK(D);
    };
    Trigger("&Copy to new");
    ASSERT_EQ(Records(), 3);
    TvbkCompressorPolynomial* added = Database.FindCompPolyID("Beta", "U1 propane, R290, 50Hz", false);
    ASSERT_NE(added, nullptr);
    // The filter lists the new refrigerant, ticked, and the tree shows and
    // selects the new record.
    EXPECT_EQ(Window->CCBRefrigFilter->ItemCount(), 2);
    ASSERT_NE(Window->TVComps->currentItem(), nullptr);
    // Compares pointers: the node must stand for the record in the database, not merely show the
    // same text.
    EXPECT_EQ(VardelNodeCompressor(Window->TVComps->currentItem()), added);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(VardelWizardCommands, ACoefficientThatNoPolynomialCanHoldIsRefusedAtOK)
{
    Select(Database.GetCompressors(1)->GetItem(0)->GetIDName());
    // The first text fits in a double, whose limit is about 1.8e308, so a check that merely parses
    // numbers would let it pass. The second isn't a finite number and the third ends in a letter.
    for (const char* text : {"1e308", "nan", "12,5x"}) {
        SCOPED_TRACE(text);
        // Emptied in each round, so the single error expected below belongs to this text alone.
        Messages.Messages.clear();
        bool refused = false;
        User = [&](TNewCompressorDlg& D) {
            D.PCMain->setCurrentWidget(D.TSModelData);
            D.FQeData->SGPoly->SetCells(3, 1, text);
            PressOK(D);
            // Read before Cancel, since the wizard is hidden afterwards. A refused OK must leave
            // it open, on the page with the faulty value.
            refused = D.isVisible();
            EXPECT_EQ(D.PCMain->currentWidget(), D.TSModelData);
            PressCancel(D);
        };
        Trigger("&Edit Compressor");
        EXPECT_TRUE(refused);
        const std::vector<std::string> errors = Messages.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u);
        // The message has to name the table, the coefficient and the text as typed, so the user
        // can find the cell.
        EXPECT_NE(errors[0].find("Qe_100.0%, C3: \"" + std::string(text) + "\""), std::string::npos) << errors[0];
        EXPECT_FALSE(Window->FModified);
    }
    const TvbkCompressorPolynomial* u1 = Database.FindCompPolyID("Beta", "U1, R404A, 50Hz", false);
    ASSERT_NE(u1, nullptr);
    EXPECT_DOUBLE_EQ(u1->QeElement().GetCoeffVal(1, 3), -40);
}

TEST_F(VardelWizardCommands, EditChangesTheRecordInPlaceAndCopyAddsAUserCopy)
{
    // Nothing without a compressor node.
    User = [](TNewCompressorDlg& D) { PressOK(D); };
    // This is the manufacturer's node, not a compressor. Dialogs staying empty shows that neither
    // command even opened the wizard.
    Select("Alpha");
    Trigger("&Edit Compressor");
    Trigger("&Copy to new");
    EXPECT_TRUE(Dialogs.empty());

    // Kept as a pointer through the whole test; after the edit, GetItem(0) must still return this
    // same object.
    TvbkCompressorPolynomial* master = Database.GetCompressors(0)->GetItem(0);
    Select(master->GetIDName());
    // Cancel leaves it as it was.
    User = [](TNewCompressorDlg& D) {
        Type(D.EditCompName, "changed");
        PressCancel(D);
    };
    Trigger("&Edit Compressor");
    EXPECT_EQ(Caption, "Edit Compressor Model");
    EXPECT_EQ(master->Name(), "AB12");
    EXPECT_FALSE(Window->FModified);
    User = [](TNewCompressorDlg& D) {
        EXPECT_EQ(D.EditCompName->text(), "AB12");
        Type(D.EditCompName, "AB12 B");
        Type(D.EditSpeed, "1450");
        PressOK(D);
    };
    Trigger("&Edit Compressor");
    ASSERT_EQ(Database.GetCompressors(0)->GetItem(0), master);
    EXPECT_EQ(master->Name(), "AB12 B");
    EXPECT_EQ(master->Speed(), 1450);
    // Editing leaves the stored date alone, unlike a new record, which gets today's.
    EXPECT_EQ(master->DataDate(), 45000.5);
    EXPECT_EQ(Records(), 2);
    EXPECT_TRUE(Window->FModified);
    EXPECT_TRUE(Window->FMasterChanged);

    TvbkCompressorPolynomial* user = Database.GetCompressors(1)->GetItem(0);
    // The copy of an undated record is dated today, " copy", a user record.
    ASSERT_LT(user->StoredDataDate(), 0);
    Select(user->GetIDName());
    User = [](TNewCompressorDlg& D) {
        EXPECT_EQ(D.EditCompName->text(), "U1 copy");
        PressOK(D);
    };
    Trigger("&Copy to new");
    EXPECT_EQ(Caption, "New Compressor Model");
    ASSERT_EQ(Database.GetCompressors(1)->Count(), 2);
    const TvbkCompressorPolynomial& copy = *Database.GetCompressors(1)->GetItem(1);
    EXPECT_EQ(copy.Name(), "U1 copy");
    EXPECT_EQ(copy.StoredDataDate(), VardelToday());
    EXPECT_TRUE(copy.UserComp());
    EXPECT_EQ(Window->TVComps->currentItem()->text(0).toStdString(), copy.GetIDName());
    // The copy of a dated master record keeps its date; Cancel frees it.
    Select(master->GetIDName());
    // The name is checked nowhere here, only that the count stays at 3: the two records of SetUp
    // and "U1 copy".
    User = [](TNewCompressorDlg& D) { PressCancel(D); };
    Trigger("&Copy to new");
    EXPECT_EQ(Records(), 3);
    User = [](TNewCompressorDlg& D) { PressOK(D); };
    Select(master->GetIDName());
    Trigger("&Copy to new");
    ASSERT_EQ(Database.GetCompressors(0)->Count(), 2);
    EXPECT_EQ(Database.GetCompressors(0)->GetItem(1)->StoredDataDate(), 45000.5);
    // The copy comes from a master record but still becomes a user record.
    EXPECT_TRUE(Database.GetCompressors(0)->GetItem(1)->UserComp());
    EXPECT_EQ(master->Name(), "AB12 B");

    // A user record edited: no change of the master part.
    Window->FMasterChanged = false;
    Select(user->GetIDName());
    // User still holds the lambda that presses OK, set for the copy above, so this edit is
    // accepted without a change.
    Trigger("&Edit Compressor");
    EXPECT_FALSE(Window->FMasterChanged);
    EXPECT_TRUE(user->UserComp());
}

TEST_F(VardelWizardCommands, TheRecentlyUsedListFollowsARecordRenamedByEdit)
{
    TvbkCompressorPolynomial* master = Database.GetCompressors(0)->GetItem(0);
    // The button for adding to the plots lies on this page, so the page must be current before the
    // click.
    Window->PCMain->setCurrentWidget(Window->TSPlots);
    QApplication::processEvents();
    Select(master->GetIDName());
    QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton);
    QComboBox& used = *Window->CBUsedList;
    ASSERT_EQ(used.count(), 1);
    ASSERT_EQ(Window->FPlotCompressors.size(), 1u);
    User = [](TNewCompressorDlg& D) {
        Type(D.EditCompName, "AB99");
        PressOK(D);
    };
    Trigger("&Edit Compressor");
    ASSERT_EQ(master->Name(), "AB99");
    // The ID name contains the compressor's name, so an entry kept from before the edit would no
    // longer match any record.
    EXPECT_EQ(used.itemText(0).toStdString(), "Alpha " + master->GetIDName());
    // Chosen by keys: the renamed record is added again, without a word.
    used.setFocus();
    // F4 opens the list of a combo box; Home and Return then pick its first entry.
    QTest::keyClick(&used, Qt::Key_F4);
    ASSERT_TRUE(used.view()->isVisible());
    QTest::keyClick(used.view(), Qt::Key_Home);
    QTest::keyClick(used.view(), Qt::Key_Return);
    // A message also ends the wait, so a failed lookup shows up at once in the next check instead
    // of after the full wait.
    PumpUntil([&] { return Window->FPlotCompressors.size() == 2u || !Messages.Messages.empty(); }, 10);
    EXPECT_TRUE(Messages.Messages.empty());
    ASSERT_EQ(Window->FPlotCompressors.size(), 2u);
    EXPECT_EQ(Window->FPlotCompressors.back()->CompName, "Alpha " + master->GetIDName());
    // Choosing an entry adds the compressor to the plots again, but must not list it twice.
    EXPECT_EQ(used.count(), 1);
}
