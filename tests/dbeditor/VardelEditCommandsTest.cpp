// The editing commands from the "&Edit" menu of the shown window on a
// database made in code: the copy for the other mains frequency, deleting
// and discontinuing a compressor, a series or a manufacturer with the
// question answered Yes or No, the flags each sets, and the moves between
// the master and the user part with what a save then writes.
#include "DExportCompressors.h"
#include "MVardel.h"
#include "VardelCommandTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <set>

using namespace vardeltest;

namespace {

// The text must match the menu entry exactly, with the "&" that marks its shortcut key, as in
// "&Delete Compressor".
QAction* EditMenuItem(TMainVardel& Window, const QString& Text)
{
    return MenuItem(*Window.MenuEdit, Text);
}

// "Manufacturer/ID" of every compressor of a database.
std::set<std::string> IDs(TvbkManufacturerList& List)
{
    // Being a set, the result drops order and folds equal entries together, so a second compressor
    // with the same manufacturer and ID would not show. The frequency test therefore counts the
    // list itself as well.
    std::set<std::string> ids;
    for (int m = 0; m < List.Count(); ++m)
        for (int c = 0; c < List.GetCompressors(m)->Count(); ++c)
            ids.insert(List[m] + "/" + List.GetCompressors(m)->GetItem(c)->GetIDName());
    return ids;
}

std::set<std::string> FileIDs(const std::string& File)
{
    // Reads the file into a list of its own, apart from the fixture's database. A file that can't
    // be loaded yields an empty set, which then fails the comparison with the expected entries.
    TvbkManufacturerList list;
    if (!list.LoadFromFile(File))
        return {};
    return IDs(list);
}

// Window is declared after Home, Messages and Database and so is destroyed before them, while the
// list it works on still exists. The tests change the list through the window and read the outcome
// straight from Database.
class VardelEditCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStandardDimValues();
        // Alpha: the master series AB (AB12 50 Hz, AB34 60 Hz) and CD; Beta:
        // one user compressor; Gamma: one master compressor; Delta: one
        // series of two user compressors.
        Database.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false, "AB"));
        // Kept in a local because the frequency has to be set before the compressor is moved into
        // the database. The others go in as made and appear in the tree with 50Hz.
        auto ab34 = MakeCompressor("Alpha", "AB34", "R404A", false, "AB");
        ab34->SetFrequency(f60);
        Database.AddCompressor(std::move(ab34));
        Database.AddCompressor(MakeCompressor("Alpha", "CD1", "R404A", false, "CD"));
        Database.AddCompressor(MakeCompressor("Beta", "U1", "R404A", true));
        Database.AddCompressor(MakeCompressor("Gamma", "G1", "R404A", false));
        Database.AddCompressor(MakeCompressor("Delta", "DX1", "R404A", true, "DX"));
        Database.AddCompressor(MakeCompressor("Delta", "DX2", "R404A", true, "DX"));
        Database.AddToRefrigList("R404A");
        // Polynomials for the frequency copy.
        for (int m = 0; m < Database.Count(); ++m)
            for (int c = 0; c < Database.GetCompressors(m)->Count(); ++c) {
                // The same figures go into each compressor, so an expected value can be worked out
                // from the source whichever one is copied: first coefficients 5000 and 1500,
                // displacement 0.002.
                TvbkCompressorPolynomial& comp = *Database.GetCompressors(m)->GetItem(c);
                comp.QeElement().DefineCoeff(1, {5000, 150, -40, 2, -1, 0.1, 0, 0, 0, 0});
                comp.WElement().DefineCoeff(1, {1500, -10, 30, 0, 0.2, 0.1, 0, 0, 0, 0});
                comp.SetV_disp_cat(0.002);
                // A fixed date on the source; the frequency test expects the copy to carry
                // VardelToday() instead.
                comp.SetDataDate(45000);
            }
        // Stands in for the user at modal dialogs. Modal is looked up when a dialog opens, not
        // here, so a test can set or replace it after the window exists. With none set the dialog
        // is cancelled, and its name stays in Dialogs for the test to check.
        Window = ShowVardelWindow(Home, Database, [this](QDialog& D) {
            Dialogs.push_back(D.objectName().toStdString());
            return Modal ? Modal(D) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The edits of a test leave these flags set. They are cleared first so that close() finds
        // nothing marked as changed.
        Window->FModified = false;
        Window->FMasterChanged = false;
        Window->close();
    }
    // Returns the first node in tree order whose first column equals Text, or null, which the
    // tests use to prove that a node is gone. An empty Parent accepts any place; a given one rules
    // out top-level nodes, which have no parent. The search runs anew on each call because a
    // refill of the tree replaces its nodes.
    QTreeWidgetItem* Node(const std::string& Text, const std::string& Parent = "")
    {
        Window->TVComps->expandAll();
        for (QTreeWidgetItemIterator it(Window->TVComps); *it; ++it)
            if ((*it)->text(0).toStdString() == Text &&
                (Parent.empty() || ((*it)->parent() != nullptr && (*it)->parent()->text(0).toStdString() == Parent)))
                return *it;
        return nullptr;
    }
    // A click on the node.
    void Select(const std::string& Text, const std::string& Parent = "")
    {
        QTreeWidgetItem* node = Node(Text, Parent);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // the previous selection.
        ASSERT_NE(node, nullptr) << Text;
        // The click is sent to a point in viewport coordinates, so the node has to be scrolled
        // into view before its rectangle is taken.
        Window->TVComps->scrollToItem(node);
        QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                          Window->TVComps->visualItemRect(node).center());
        ASSERT_EQ(Window->TVComps->currentItem(), node);
    }
    // Looks up by the bare name, such as "AB12", not by the longer ID shown in the tree. The
    // result points into the database and is null for an unknown manufacturer or name. It must not
    // be kept across a deletion, so the tests call this again after each command.
    TvbkCompressorPolynomial* Find(const std::string& Manufacturer, const std::string& Name)
    {
        const int m = Database.IndexOf(Manufacturer);
        if (m < 0)
            return nullptr;
        const int i = Database.GetCompressors(m)->IndexOfName(Name);
        return i < 0 ? nullptr : Database.GetCompressors(m)->GetItem(i);
    }
    // Confirmations collect over the whole test, so later steps look at back() for the newest one.
    std::vector<std::string> Questions() { return Messages.Texts(TvbkMsgKind::mkConfirmation); }

    TVardelHome Home;
    testsupport::TestMessageRecorder Messages;
    TvbkManufacturerList Database;
    std::unique_ptr<TMainVardel> Window;
    std::vector<std::string> Dialogs;
    std::function<int(QDialog&)> Modal;
    // Title of the dialog last answered through Modal, kept because the dialog itself is out of
    // reach once the command returns.
    std::string Caption;
};

}  // namespace

TEST_F(VardelEditCommands, TheFrequencyCopyNeedsACompressorNodeAndIsSelected)
{
    const std::set<std::string> before = IDs(Database);
    QAction* change = EditMenuItem(*Window, "Change frequency (50Hz to 60Hz or 60Hz to 50Hz)");
    for (const char* node : {"Alpha", "AB"}) {
        Select(node);
        change->trigger();
        // A disabled action ignores trigger(), so the handler is also called directly. It has to
        // refuse a manufacturer or series node by itself.
        Window->EditChangeFreqCmdExecute();
    }
    EXPECT_EQ(IDs(Database), before);
    EXPECT_FALSE(Window->FModified);

    // 50 Hz to 60 Hz and 60 Hz to 50 Hz, each beside its source.
    Select("AB12, R404A, 50Hz");
    change->trigger();
    TvbkCompressorPolynomial* to60 = Find("Alpha", "AB12 copy");
    ASSERT_NE(to60, nullptr);
    // The source runs at 50 Hz, so the factor is 60/50 = 1.2: the displacement goes from 0.002 to
    // 0.0024 and the first Qe coefficient from 5000 to 6000.
    EXPECT_EQ(to60->Frequency(), f60);
    EXPECT_TRUE(to60->UserComp());
    EXPECT_EQ(to60->StoredDataDate(), VardelToday());
    EXPECT_DOUBLE_EQ(to60->V_disp_cat(), 0.002 * 1.2);
    EXPECT_DOUBLE_EQ(to60->QeElement().GetCoeffVal(1, 1), 5000 * 1.2);
    // The command moves the selection to the copy, so the next source has to be selected
    // explicitly.
    EXPECT_EQ(Window->SelectedCompressor(), to60);
    EXPECT_TRUE(Window->FModified);
    // The source AB12 is a master compressor, but the copy is a user one and the source stays as
    // it was. Only the general flag is set.
    EXPECT_FALSE(Window->FMasterChanged);
    Select("AB34, R404A, 60Hz");
    change->trigger();
    TvbkCompressorPolynomial* to50 = Find("Alpha", "AB34 copy");
    ASSERT_NE(to50, nullptr);
    EXPECT_EQ(to50->GetIDName(), "AB34 copy, R404A, 50Hz");
    // The way back uses 50/60, so 1500 becomes 1250.
    EXPECT_DOUBLE_EQ(to50->WElement().GetCoeffVal(1, 1), 1500 * 0.8333333333333334);
    EXPECT_EQ(Window->SelectedCompressor(), to50);
    // Three compressors at the start plus two copies.
    EXPECT_EQ(Database.GetCompressors(Database.IndexOf("Alpha"))->Count(), 5);
    EXPECT_TRUE(Dialogs.empty());
}

TEST_F(VardelEditCommands, DeleteByCompressorSeriesAndManufacturerNode)
{
    QAction* del = EditMenuItem(*Window, "&Delete Compressor");
    // No: nothing changes.
    Select("U1, R404A, 50Hz");
    // One queued No serves one question. The next trigger has no queued answer and is expected to
    // go through.
    Messages.Answers = {TvbkMsgAnswer::maNo};
    del->trigger();
    EXPECT_EQ(Questions(), std::vector<std::string>{"Delete compressor: U1?"});
    EXPECT_NE(Find("Beta", "U1"), nullptr);
    EXPECT_FALSE(Window->FModified);

    // The last compressor of a manufacturer takes the manufacturer along.
    del->trigger();
    // The refused deletion left U1 selected, so the second trigger acts on the same node without
    // another click.
    EXPECT_EQ(Database.IndexOf("Beta"), -1);
    EXPECT_EQ(Node("Beta"), nullptr);
    EXPECT_TRUE(Window->FModified);
    EXPECT_FALSE(Window->FMasterChanged) << "a user compressor";

    // A series node: its compressors, the manufacturer stays with its other
    // series; master compressors set the master flag.
    Window->FModified = false;
    Select("AB", "Alpha");
    Messages.Answers = {TvbkMsgAnswer::maNo};
    del->trigger();
    EXPECT_NE(Find("Alpha", "AB12"), nullptr);
    EXPECT_FALSE(Window->FModified);
    del->trigger();
    EXPECT_EQ(Questions().back(), "Delete all compressors of type: AB?");
    EXPECT_EQ(Find("Alpha", "AB12"), nullptr);
    EXPECT_EQ(Find("Alpha", "AB34"), nullptr);
    EXPECT_NE(Find("Alpha", "CD1"), nullptr);
    EXPECT_EQ(Node("AB", "Alpha"), nullptr);
    EXPECT_TRUE(Window->FModified);
    EXPECT_TRUE(Window->FMasterChanged);

    // A series holding all of its manufacturer's compressors.
    Window->FMasterChanged = false;
    // The master flag was cleared just before, so the check below tells whether deleting user
    // compressors alone sets it. Delta has nothing besides DX1 and DX2 and goes with them, unlike
    // Alpha, which kept CD1.
    Select("DX", "Delta");
    del->trigger();
    EXPECT_EQ(Database.IndexOf("Delta"), -1);
    EXPECT_EQ(Node("Delta"), nullptr);
    EXPECT_FALSE(Window->FMasterChanged);

    // A manufacturer node.
    Select("Gamma");
    del->trigger();
    EXPECT_EQ(Questions().back(), "Delete all compressors from: Gamma?");
    EXPECT_EQ(Database.IndexOf("Gamma"), -1);
    EXPECT_EQ(Node("Gamma"), nullptr);
    // The flag was still false after the Delta step, so it is G1, a master compressor, that sets
    // it.
    EXPECT_TRUE(Window->FMasterChanged);
    // Of the seven compressors U1, AB12, AB34, DX1, DX2 and G1 are gone, which leaves one.
    EXPECT_EQ(IDs(Database), (std::set<std::string>{"Alpha/CD1, R404A, 50Hz"}));
}

TEST_F(VardelEditCommands, DiscontinueByCompressorAndManufacturerNode)
{
    QAction* discontinue = EditMenuItem(*Window, "Discontinue Compressor");
    // A user compressor: discontinued, still drawn in the user colour.
    Select("U1, R404A, 50Hz");
    discontinue->trigger();
    EXPECT_EQ(Questions(), std::vector<std::string>{"Discontinue compressor: U1?"});
    TvbkCompressorPolynomial* u1 = Find("Beta", "U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_TRUE(u1->Discontinued());
    // For a compressor that is both user and discontinued, the user colour wins. The next line
    // makes sure the two colours differ, since otherwise this check would prove nothing.
    EXPECT_EQ(Window->CompressorTextColor(*u1), Window->FUserCompColor);
    EXPECT_NE(Window->FUserCompColor, Window->FDiscontinuedCompColor);
    EXPECT_NE(Node("U1, R404A, 50Hz", "Former types"), nullptr);
    EXPECT_TRUE(Window->FModified);
    EXPECT_FALSE(Window->FMasterChanged);

    // A master compressor sets the master flag; No leaves it.
    Window->FModified = false;
    Select("CD1, R404A, 50Hz");
    Messages.Answers = {TvbkMsgAnswer::maNo};
    discontinue->trigger();
    EXPECT_FALSE(Find("Alpha", "CD1")->Discontinued());
    EXPECT_FALSE(Window->FModified);
    discontinue->trigger();
    EXPECT_TRUE(Find("Alpha", "CD1")->Discontinued());
    EXPECT_EQ(Window->CompressorTextColor(*Find("Alpha", "CD1")), Window->FDiscontinuedCompColor);
    EXPECT_TRUE(Window->FMasterChanged);

    // A manufacturer: all of its compressors; a series: its compressors.
    Window->FMasterChanged = false;
    // CD1 is already discontinued at this point; the command on the manufacturer must still reach
    // AB12 and AB34.
    Select("Alpha");
    discontinue->trigger();
    EXPECT_EQ(Questions().back(), "Discontinue all compressors from: Alpha?");
    EXPECT_TRUE(Find("Alpha", "AB12")->Discontinued());
    EXPECT_TRUE(Find("Alpha", "AB34")->Discontinued());
    EXPECT_TRUE(Window->FMasterChanged);
    Select("DX", "Delta");
    discontinue->trigger();
    EXPECT_EQ(Questions().back(), "Discontinue all compressors of type: DX?");
    EXPECT_TRUE(Find("Delta", "DX1")->Discontinued());
    EXPECT_TRUE(Find("Delta", "DX2")->Discontinued());
    EXPECT_FALSE(Find("Gamma", "G1")->Discontinued());
    // Discontinuing only marks compressors: the seven from SetUp are still there.
    EXPECT_EQ(IDs(Database).size(), 7u);
}

TEST_F(VardelEditCommands, MovesBetweenThePartsAndWhatASaveWrites)
{
    // Prepares the answer for the next export dialog: Choice names the radio button to check,
    // Answer is the dialog's result. The inner lambda copies both, because it runs only after this
    // call has returned.
    const auto choose = [this](QRadioButton* TExportCompressorsDlg::*Choice, int Answer) {
        Modal = [this, Choice, Answer](QDialog& D) {
            auto* dlg = qobject_cast<TExportCompressorsDlg*>(&D);
            EXPECT_NE(dlg, nullptr);
            // The cast to int keeps both return statements at one type, which the deduced return
            // type of the lambda requires.
            if (dlg == nullptr)
                return int(QDialog::Rejected);
            Caption = dlg->windowTitle().toStdString();
            (dlg->*Choice)->setChecked(true);
            return Answer;
        };
    };
    // Cancel: nothing.
    Select("AB12, R404A, 50Hz");
    choose(&TExportCompressorsDlg::RBType, QDialog::Rejected);
    EditMenuItem(*Window, "Make Compressor Part of User Database...")->trigger();
    EXPECT_EQ(Caption, "Convert Compressor(s)");
    // The radio button was checked before the dialog was rejected, so the choice alone must change
    // nothing.
    EXPECT_FALSE(Find("Alpha", "AB12")->UserComp());
    EXPECT_FALSE(Window->FMasterChanged);

    // The series of AB12 into the user part: AB12 and AB34, not CD1.
    choose(&TExportCompressorsDlg::RBType, QDialog::Accepted);
    EditMenuItem(*Window, "Make Compressor Part of User Database...")->trigger();
    EXPECT_TRUE(Find("Alpha", "AB12")->UserComp());
    EXPECT_TRUE(Find("Alpha", "AB34")->UserComp());
    EXPECT_FALSE(Find("Alpha", "CD1")->UserComp());
    EXPECT_FALSE(Find("Gamma", "G1")->UserComp());
    // Moving a compressor out of the master part changes that part, so the master flag is set,
    // whereas the general flag stays clear, unlike after a deletion.
    EXPECT_TRUE(Window->FMasterChanged);
    EXPECT_FALSE(Window->FModified);
    // Refilled: the tree shows them in the user colour.
    EXPECT_EQ(Window->CompressorTextColor(*VardelNodeCompressor(Node("AB12, R404A, 50Hz"))), Window->FUserCompColor);

    // One user compressor into the standard part.
    Select("U1, R404A, 50Hz");
    // With RBComp the move stops at the selected compressor; DX1, another user compressor, shows
    // that below.
    choose(&TExportCompressorsDlg::RBComp, QDialog::Accepted);
    EditMenuItem(*Window, "Make Compressor Part of Standard Database...")->trigger();
    EXPECT_FALSE(Find("Beta", "U1")->UserComp());
    EXPECT_TRUE(Find("Delta", "DX1")->UserComp());

    // A save writes the parts as they now are.
    Window->FileSaveCmd->trigger();
    EXPECT_FALSE(Window->FMasterChanged);
    const std::string master = Window->Handler().GetSettingsFile("Compressors.ini");
    const std::string user = Window->Handler().GetSettingsFile("UserComps.ini");
    // Both files are read back from disk. Three entries here and four in the user file make up the
    // seven compressors, with none in both: U1 has moved to the master file, AB12 and AB34 to the
    // user file.
    EXPECT_EQ(FileIDs(master),
              (std::set<std::string>{"Alpha/CD1, R404A, 50Hz", "Beta/U1, R404A, 50Hz", "Gamma/G1, R404A, 50Hz"}));
    EXPECT_EQ(FileIDs(user), (std::set<std::string>{"Alpha/AB12, R404A, 50Hz", "Alpha/AB34, R404A, 60Hz",
                                                    "Delta/DX1, R404A, 50Hz", "Delta/DX2, R404A, 50Hz"}));
    // Neither the moves nor the save brought up a message; the moves are confirmed through the
    // dialog alone.
    EXPECT_TRUE(Messages.Messages.empty());
}
