// The "&File" commands from their actions in the shown window, their
// dialogs answered by the runners: saving with progress, the exports and
// their type files, the imports through the merge, the metadata file, the
// export-scope dialog and the database browser.
#include "CvbkCheckComboBox.h"
#include "DExportCompressors.h"
#include "DMergeDB.h"
#include "DVardelBrowser.h"
#include "DvbkTableProgress.h"
#include "MVardel.h"
#include "QtTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <set>

using namespace vardeltest;

namespace {

// The records of a database file, or none when it does not load.
std::vector<std::unique_ptr<TvbkCompressorPolynomial>> Records(const std::filesystem::path& File)
{
    // The list lives only as long as this call, so each record is copied with Assign and handed
    // out as an object of its own.
    TvbkManufacturerList list;
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> out;
    // A file that does not load looks the same as an empty database: the result has no records.
    // Tests that need to tell a good export from a failed one check the number of records first.
    if (!list.LoadFromFile(File.string()))
        return out;
    for (int m = 0; m < list.Count(); ++m)
        for (int c = 0; c < list.GetCompressors(m)->Count(); ++c) {
            auto copy = std::make_unique<TvbkCompressorPolynomial>();
            copy->Assign(*list.GetCompressors(m)->GetItem(c));
            out.push_back(std::move(copy));
        }
    return out;
}

// Each key is the manufacturer, a slash and the ID name, for example "Beta/U1, R290, 50Hz". Being
// a set, it ignores the order of the records and hides a record that was written twice.
std::set<std::string> IDs(const std::vector<std::unique_ptr<TvbkCompressorPolynomial>>& Records)
{
    std::set<std::string> ids;
    for (const auto& r : Records)
        ids.insert(r->Manufacturer() + "/" + r->GetIDName());
    return ids;
}

// Finds the node by the address of its compressor, not by name. Comp must therefore be the object
// in the list that filled the tree; a copy with equal fields gives nullptr.
QTreeWidgetItem* CompressorNode(QTreeWidget& Tree, const TvbkCompressorPolynomial* Comp)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (VardelNodeCompressor(*it) == Comp)
            return *it;
    return nullptr;
}

// Every exported record is the database's own, field for field.
void ExpectSameAsDatabase(TvbkManufacturerList& Database,
                          const std::vector<std::unique_ptr<TvbkCompressorPolynomial>>& Exported)
{
    // The check runs one way, from the export to the database: a record missing from the export
    // goes unnoticed and an empty export passes. The callers compare the number of records as
    // well.
    for (const auto& r : Exported) {
        TvbkCompressorPolynomial* own = Database.FindCompPolyID(r->Manufacturer(), r->GetIDName_trimmed(), false);
        // An ASSERT in a helper leaves only the helper. The calling test goes on after the
        // failure, here without looking at the remaining records.
        ASSERT_NE(own, nullptr) << r->GetIDName();
        EXPECT_TRUE(own->ExactlySameCompressor(*r)) << r->GetIDName();
    }
}

// Runs a TMainVardel on a database the test supplies and answers everything modal from prepared
// data: Modal for the dialogs, Files for the file and folder dialogs, Messages for the questions.
// A test first puts its files in place, calls StartOn, queues the answers, triggers an action and
// then reads what the recorders saw.
class VardelFileCommands : public ::testing::Test {
protected:
    // The window gets only the address of Database, so the list must stay alive while the test
    // uses the window, and changes made by a command can be read straight from it.
    void StartOn(TvbkManufacturerList& Database)
    {
        // As after a load: the tree shows the refrigerants of the list.
        for (int m = 0; m < Database.Count(); ++m)
            for (int c = 0; c < Database.GetCompressors(m)->Count(); ++c)
                Database.AddToRefrigList(Database.GetCompressors(m)->GetItem(c)->RNumber());
        // Handlers made from the same Home lead to the same settings files. A test can thus write
        // or find the files through a handler of its own before the window exists.
        Window = std::make_unique<TMainVardel>(Home.NewHandler());
        Window->FManList = &Database;
        // The name is recorded before the answer, so a cancelled dialog is listed too. Modal is
        // looked up when a dialog comes, so a test may replace it after StartOn; while it is
        // empty, a dialog is rejected at once instead of blocking the run.
        Window->SetModalRunner([this](QDialog& D) {
            Dialogs.push_back(D.objectName().toStdString());
            return Modal ? Modal(D) : int(QDialog::Rejected);
        });
        Window->resize(1100, 760);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->FillRefrigerantFilter();
        Window->FillCompressorTree("");
        // Items under a collapsed parent have no rectangle on screen. Expanding everything gives
        // each compressor node the one that Select clicks on.
        Window->TVComps->expandAll();
    }
    void Select(const TvbkCompressorPolynomial* Comp)
    {
        QTreeWidgetItem* node = CompressorNode(*Window->TVComps, Comp);
        ASSERT_NE(node, nullptr);
        // The click goes to viewport coordinates, so the node has to be scrolled into view first;
        // in a long tree its centre would otherwise lie outside the viewport.
        Window->TVComps->scrollToItem(node);
        QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                          Window->TVComps->visualItemRect(node).center());
        // Confirms that the click reached the window's own selection, which the export commands
        // work from.
        ASSERT_EQ(Window->SelectedCompressor(), Comp);
    }
    // The export dialog answers OK with one of its choices.
    void Choose(QRadioButton* TExportCompressorsDlg::*Choice)
    {
        // Choice is a pointer to a member, so one function serves all three radio buttons: with
        // &TExportCompressorsDlg::RBType it ticks dlg->RBType. The answer stays in force for later
        // commands until Modal is replaced, and a dialog of another class is passed on to Merge.
        Modal = [this, Choice](QDialog& D) {
            if (auto* dlg = qobject_cast<TExportCompressorsDlg*>(&D)) {
                (dlg->*Choice)->setChecked(true);
                return int(QDialog::Accepted);
            }
            return Merge(D);
        };
    }
    // The merge dialog: every candidate ticked and OK, or Cancel.
    int Merge(QDialog& D)
    {
        auto* dlg = qobject_cast<TMergeDBDlg*>(&D);
        // MergeAnswer starts as Rejected, so an import changes nothing unless the test asks for
        // it. A dialog that is not the merge dialog is cancelled whatever MergeAnswer says.
        if (dlg == nullptr || MergeAnswer != QDialog::Accepted)
            return int(QDialog::Rejected);
        // The real buttons are clicked and the dialog's own result is returned, so the code behind
        // "select all" and OK runs as it does for a user.
        dlg->SelAllBtn->click();
        dlg->OKBtn->click();
        return dlg->result();
    }
    void TearDown() override
    {
        if (Window) {
            // With both flags cleared the window closes as one without unsaved changes, whatever
            // state the test left it in.
            Window->FModified = false;
            Window->FMasterChanged = false;
            Window->close();
        }
    }

    TVardelHome Home;
    testsupport::TempDir Dir;
    TVardelFileDialogs Files;
    testsupport::TestMessageRecorder Messages;
    // Members are destroyed in reverse order, so the window goes before the recorders, the
    // temporary folder and the home declared above it.
    std::unique_ptr<TMainVardel> Window;
    std::vector<std::string> Dialogs;
    std::function<int(QDialog&)> Modal;
    int MergeAnswer = QDialog::Rejected;
};

// The default database of the build, loaded once per test.
class VardelFileCommandsDefault : public VardelFileCommands {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-started window.
        ASSERT_TRUE(Database.LoadFromFile(testsupport::DefaultCompressorsIni()));
        StartOn(Database);
    }
    // A compressor of the default database whose series holds three
    // compressors of its manufacturer.
    TvbkCompressorPolynomial* CompressorOfSeriesOfThree()
    {
        for (int m = 0; m < Database.Count(); ++m) {
            TvbkCompressorPolynomialList& list = *Database.GetCompressors(m);
            for (int c = 0; c < list.Count(); ++c) {
                // The inner loop also meets the compressor itself, so a count of 3 means the
                // compressor and two others. The first match in list order is returned, and
                // nullptr when no series has exactly three.
                int same = 0;
                for (int o = 0; o < list.Count(); ++o)
                    same += SameSeries(*list.GetItem(c), *list.GetItem(o)) ? 1 : 0;
                if (same == 3)
                    return list.GetItem(c);
            }
        }
        return nullptr;
    }
    // A member rather than a local, because the window keeps its address for the whole test.
    TvbkManufacturerList Database;
};

}  // namespace

// ---------------------------------------------------------------------------
// Saving

TEST_F(VardelFileCommands, SaveWritesTheUserPartAndTheMasterPartOnlyWhenItChanged)
{
    // Puts two Alpha records into the master file and one Beta record into the user file; the ID
    // checks below rely on exactly these.
    WriteSmallDatabase(*Home.NewHandler());
    auto handler = Home.NewHandler();
    const std::string master = handler->GetSettingsFile("Compressors.ini");
    const std::string user = handler->GetSettingsFile("UserComps.ini");
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(master));
    // Both files end up in one list, so a save has to separate the user records from the master
    // records again.
    ASSERT_TRUE(database.AddFromFile(user, {}, {}, false));
    StartOn(database);
    const std::string masterBytes = testsupport::ReadText(master);
    // The inode tells a replaced file from an untouched one even when the bytes are equal. This
    // works because a save puts a new file in the place of the old one; writing into the existing
    // file would keep the number.
    const ino_t masterInode = Inode(master);
    const ino_t userInode = Inode(user);

    // What the progress window shows while it is up (every step lets the
    // timers run).
    std::set<std::string> details;
    std::set<int> overallMax;
    bool stopShown = false;
    QString caption;
    // An interval of 0 fires each time events are processed. The timer is declared after the
    // variables its handler refers to, so it is destroyed before them.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The progress window exists only during a save; the timer also fires before and after it.
        if (!Window->FProgress)
            return;
        details.insert(Window->FProgress->LblDetail->text().toStdString());
        overallMax.insert(Window->FProgress->PBOverall->maximum());
        // Kept once true, because a later look at the window must not wipe out an earlier sighting
        // of the button.
        stopShown = stopShown || Window->FProgress->StopBtn->isVisible();
        caption = Window->FProgress->windowTitle();
    });
    watch.start();

    // Only user changes: the master file stays as it was.
    Window->FModified = true;
    Window->FileSaveCmd->trigger();
    EXPECT_FALSE(Window->FModified);
    EXPECT_EQ(Inode(master), masterInode);
    EXPECT_EQ(testsupport::ReadText(master), masterBytes);
    EXPECT_NE(Inode(user), userInode);
    // Only the Beta record: the two Alpha records of the same list must not leak into the user
    // file.
    EXPECT_EQ(IDs(Records(user)), (std::set<std::string>{"Beta/U1, R290, 50Hz"}));
    EXPECT_EQ(Window->FProgress, nullptr);
    EXPECT_EQ(caption, "Saving");
    // The set holds each maximum that was seen, so {1} also rules out a moment in which the bar
    // still had the QProgressBar default of 100.
    EXPECT_EQ(overallMax, std::set<int>{1});
    EXPECT_TRUE(details.count("Beta U1, R290, 50Hz"));
    EXPECT_FALSE(stopShown);

    // A master change writes both; the progress counts the master's
    // manufacturers.
    details.clear();
    // Without a fresh start the values of the first save could satisfy the checks of the second.
    overallMax.clear();
    Window->FModified = true;
    Window->FMasterChanged = true;
    Window->FileSaveCmd->trigger();
    EXPECT_FALSE(Window->FModified);
    EXPECT_FALSE(Window->FMasterChanged);
    EXPECT_NE(Inode(master), masterInode);
    EXPECT_EQ(IDs(Records(master)), (std::set<std::string>{"Alpha/AB12, R404A, 50Hz", "Alpha/AB34, R134a, 50Hz"}));
    EXPECT_TRUE(details.count("Alpha AB12, R404A, 50Hz"));
    EXPECT_TRUE(details.count("Alpha AB34, R134a, 50Hz"));
    EXPECT_TRUE(overallMax.count(1));
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(VardelFileCommands, AFailedSaveIsReportedAndKeepsBothFlagsAndTheFile)
{
    auto handler = Home.NewHandler();
    const std::filesystem::path folder = std::filesystem::path(handler->GetSettingsFile("UserComps.ini")).parent_path();
    // The parent has to exist for the folder to be set up in it, and the folder itself is removed
    // so that the helper starts from a clear path.
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::remove_all(folder);
    testsupport::ScopedReadOnlyFolder readOnly(folder);
    // Where the folder cannot be mounted, the failure cannot be produced, so the test is skipped
    // with the reason instead of failing.
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    // The order matters: written before the mount, the user file would be hidden by it, and
    // written after MakeReadOnly it could not be created.
    WriteSmallDatabase(*handler);
    const std::string user = handler->GetSettingsFile("UserComps.ini");
    const std::string before = testsupport::ReadText(user);
    readOnly.MakeReadOnly();
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(handler->GetSettingsFile("Compressors.ini")));
    ASSERT_TRUE(database.AddFromFile(user, {}, {}, false));
    StartOn(database);
    Window->FModified = true;
    // Both parts are due, so one save shows a success and a failure side by side and each flag
    // must follow its own file.
    Window->FMasterChanged = true;
    Window->FileSaveCmd->trigger();
    // The master file lies elsewhere and is written; the user file is not.
    EXPECT_FALSE(Window->FMasterChanged);
    EXPECT_TRUE(Window->FModified);
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError),
              std::vector<std::string>{"The compressor database could not be saved to \"" + user + "\"."});
    EXPECT_EQ(testsupport::ReadText(user), before);
    EXPECT_EQ(Window->FProgress, nullptr);
    // A second try must fail the same way: the first failure must not make the window take the
    // user part for saved.
    Window->FMasterChanged = true;
    Window->FileSaveCmd->trigger();
    EXPECT_TRUE(Window->FModified);
}

// ---------------------------------------------------------------------------
// Exports on the default database

TEST_F(VardelFileCommandsDefault, ExportsTheSelectedCompressorItsSeriesOrItsManufacturer)
{
    TvbkCompressorPolynomial* comp = CompressorOfSeriesOfThree();
    ASSERT_NE(comp, nullptr) << "the default database has no series of three compressors";
    Select(comp);
    const int manufacturer = Database.IndexOf(comp->Manufacturer());
    // The address is kept to check later that the database still holds this very list after the
    // export.
    TvbkCompressorPolynomialList* list = Database.GetCompressors(manufacturer);

    // The selected compressor.
    Choose(&TExportCompressorsDlg::RBComp);
    Files.Answer((Dir / "one.vrd").string());
    Window->FileExportCompCmd->trigger();
    EXPECT_EQ(Dialogs, std::vector<std::string>{"ExportCompressorsDlg"});
    ASSERT_EQ(Files.Seen.size(), 1u);
    EXPECT_TRUE(Files.Seen[0].Save);
    // The suggested name depends on the scope: the ID name for one compressor, manufacturer and
    // series for a series, and the manufacturer alone for all of its compressors.
    EXPECT_EQ(Files.Seen[0].FileName, comp->GetIDName());
    EXPECT_EQ(Files.Seen[0].DefaultExt, "vrd");
    EXPECT_EQ(Files.Seen[0].Filter, "Compressor database (*.vrd)|*.vrd");
    auto one = Records(Dir / "one.vrd");
    ASSERT_EQ(one.size(), 1u);
    ExpectSameAsDatabase(Database, one);

    // The series: exactly its three compressors.
    Choose(&TExportCompressorsDlg::RBType);
    Files.Answer((Dir / "series.vrd").string());
    Window->FileExportCompCmd->trigger();
    EXPECT_EQ(Files.Seen.back().FileName, comp->Manufacturer() + " " + CompressorSeries(*comp));
    auto series = Records(Dir / "series.vrd");
    // The count and the loop together make "exactly": three records, each of the right series. A
    // check of the series alone would also pass with one missing.
    EXPECT_EQ(series.size(), 3u);
    for (const auto& r : series)
        EXPECT_TRUE(SameSeries(*r, *comp));
    ExpectSameAsDatabase(Database, series);

    // The manufacturer in one file (No): its own list lent, kept after.
    Choose(&TExportCompressorsDlg::RBManufacturer);
    // Only the manufacturer scope asks this question. No leads to a single save dialog, Yes to a
    // folder dialog and one file for each series.
    Messages.Answers = {TvbkMsgAnswer::maNo};
    Files.Answer((Dir / "all.vrd").string());
    // Taken before the export, since the export works on the live list and the count must be the
    // same afterwards.
    const int count = list->Count();
    Window->FileExportCompCmd->trigger();
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkConfirmation),
              std::vector<std::string>{"Save to individual type-files (Yes) or save in one big file (No)"});
    EXPECT_EQ(Files.Seen.back().FileName, comp->Manufacturer());
    auto all = Records(Dir / "all.vrd");
    EXPECT_EQ(static_cast<int>(all.size()), count);
    ExpectSameAsDatabase(Database, all);
    // Same address, same count and an intact first record: the list is back in the database,
    // neither copied, emptied nor destroyed with whatever borrowed it.
    ASSERT_EQ(Database.GetCompressors(manufacturer), list);
    EXPECT_EQ(list->Count(), count);
    EXPECT_EQ(list->GetItem(0)->Manufacturer(), comp->Manufacturer());

    // Cancelled dialogs write nothing; no compressor node does nothing.
    Modal = nullptr;
    // With Modal empty the runner rejects the export dialog, so the command ends there.
    Window->FileExportCompCmd->trigger();
    Window->TVComps->setCurrentItem(Window->TVComps->topLevelItem(0));
    Choose(&TExportCompressorsDlg::RBComp);
    // Counted after the cancelled export, which added a name of its own. An unchanged size then
    // proves that with a top-level node current the dialog does not even open.
    const std::size_t dialogs = Dialogs.size();
    Window->FileExportCompCmd->trigger();
    EXPECT_EQ(Dialogs.size(), dialogs);
    // The three files are one.vrd, series.vrd and all.vrd; the last two commands added none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), {}), 3);
    EXPECT_TRUE(Messages.Texts(TvbkMsgKind::mkError).empty());
}

TEST_F(VardelFileCommandsDefault, ExportDatabaseWritesEveryCompressorAndLeavesTheFlags)
{
    // Set beforehand because an export is not a save: the unsaved changes must still be pending
    // afterwards.
    Window->FModified = true;
    Files.Answer((Dir / "total.vrd").string());
    Window->FileExportDBCmd->trigger();
    EXPECT_TRUE(Window->FModified);
    EXPECT_FALSE(Window->FMasterChanged);
    auto all = Records(Dir / "total.vrd");
    int count = 0;
    for (int m = 0; m < Database.Count(); ++m)
        count += Database.GetCompressors(m)->Count();
    // Equal counts close the gap left by ExpectSameAsDatabase, which would not notice a compressor
    // that was left out.
    EXPECT_EQ(static_cast<int>(all.size()), count);
    ExpectSameAsDatabase(Database, all);
}

// ---------------------------------------------------------------------------
// Type files

TEST_F(VardelFileCommands, TypeFilesOneSpellingPerSeriesSafeNamesAndOneOverwriteQuestion)
{
    TvbkManufacturerList database;
    database.AddCompressor(MakeCompressor("../x", "ZB 1", "R404A", false, "ZB"));
    // Differs from its neighbours only in the case of the series. Since "ZB" is met first, "zb"
    // gives no file name of its own, and ZB 2 does not appear in the ZB file either.
    database.AddCompressor(MakeCompressor("../x", "ZB 2", "R404A", false, "zb"));
    database.AddCompressor(MakeCompressor("../x", "ZB 3", "R404A", false, "ZB"));
    database.AddCompressor(MakeCompressor("../x", "K 1", "R404A", false, "a/b"));
    database.AddCompressor(MakeCompressor("../x", "..", "R404A", false, ".."));
    StartOn(database);
    Select(database.GetCompressors(0)->GetItem(0));
    Choose(&TExportCompressorsDlg::RBManufacturer);
    // A subfolder, so that a name such as "../x" taken literally would land beside it in Dir,
    // where the count of entries shows it.
    const std::filesystem::path out = Dir / "types";
    std::filesystem::create_directory(out);
    Files.Folders = {out.string()};
    Messages.Answers = {TvbkMsgAnswer::maYes};
    Window->FileExportCompCmd->trigger();
    EXPECT_TRUE(Files.Seen.empty());  // no save dialog
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        names.insert(entry.path().filename().string());
    // Manufacturer and series are made safe separately: a slash becomes an underscore and a
    // leading dot gets one in front. So "../x" turns into "_.._x", "a/b" into "a_b" and ".." into
    // "_..", which with the extension reads "_...vrd".
    EXPECT_EQ(names, (std::set<std::string>{"_.._x ZB.vrd", "_.._x a_b.vrd", "_.._x _...vrd"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), {}), 1);  // nothing beside
    // The spelling met first, with only its own compressors.
    EXPECT_EQ(IDs(Records(out / "_.._x ZB.vrd")),
              (std::set<std::string>{"../x/ZB 1, R404A, 50Hz", "../x/ZB 3, R404A, 50Hz"}));
    // Only the file name is changed. The record inside keeps the manufacturer "../x" as it was.
    EXPECT_EQ(IDs(Records(out / "_.._x a_b.vrd")), (std::set<std::string>{"../x/K 1, R404A, 50Hz"}));

    // Again: one question for the three existing files; No writes none.
    const ino_t inode = Inode((out / "_.._x ZB.vrd").string());
    // A folder answer is used up by one dialog, so it is supplied again for each run.
    Files.Folders = {out.string()};
    Messages.Messages.clear();
    // Answers are taken in the order of the questions: Yes to type files, then No to overwriting.
    Messages.Answers = {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maNo};
    Window->FileExportCompCmd->trigger();
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Save to individual type-files (Yes) or save in one big file (No)",
                                        "Overwrite 3 existing files?"}));
    EXPECT_EQ(Inode((out / "_.._x ZB.vrd").string()), inode);
    // Yes replaces them.
    Files.Folders = {out.string()};
    Messages.Answers = {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maYes};
    Window->FileExportCompCmd->trigger();
    EXPECT_NE(Inode((out / "_.._x ZB.vrd").string()), inode);
    // A cancelled folder dialog writes nothing.
    Messages.Answers = {TvbkMsgAnswer::maYes};
    Window->FileExportCompCmd->trigger();
    // Four runs, four folder dialogs: the first export, the refused overwrite, the accepted one
    // and the cancelled one, for which no folder was queued.
    EXPECT_EQ(Files.FolderDialogs, 4);
    EXPECT_TRUE(Messages.Texts(TvbkMsgKind::mkError).empty());
}

// ---------------------------------------------------------------------------
// Imports

TEST_F(VardelFileCommands, ImportMergesTheFilesThatLoadAndNamesTheDamagedOne)
{
    TvbkManufacturerList database;
    database.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false));
    StartOn(database);
    // Writes a database with one Gamma compressor and returns its full path. It uses EXPECT
    // because an ASSERT returns without a value and cannot stand in a function that returns one.
    const auto write = [&](const std::string& Name, const std::string& Comp, const std::string& R) {
        TvbkManufacturerList file;
        file.AddCompressor(MakeCompressor("Gamma", Comp, R, false));
        EXPECT_TRUE(file.SaveToFile((Dir / Name).string(), csSaveAll));
        return (Dir / Name).string();
    };
    const std::string a = write("a.vrd", "G1", "R290");
    const std::string b = write("b.vrd", "G2", "R744");
    const std::string damaged = (Dir / "damaged.vrd").string();
    testsupport::WriteText(damaged, "no database");

    // Cancel in the merge dialog changes nothing.
    int shown = -1;
    // Notes how many candidates the merge dialog offers before answering it. If no merge dialog
    // comes up, shown keeps its -1.
    Modal = [&](QDialog& D) {
        auto* dlg = qobject_cast<TMergeDBDlg*>(&D);
        shown = dlg != nullptr ? dlg->CLBMerge->count() : -1;
        return Merge(D);
    };
    // The damaged file stands in the middle, so the import has to go on to b.vrd after the
    // failure.
    Files.Answers = {std::vector<std::string>{a, damaged, b}};
    Window->FileImportDBCmd->trigger();
    ASSERT_EQ(Files.Seen.size(), 1u);
    EXPECT_TRUE(Files.Seen[0].MultiSelect);
    EXPECT_TRUE(Files.Seen[0].FileMustExist);
    // G1 and G2 are the candidates; the damaged file adds none and is named in the error box
    // alone.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError),
              std::vector<std::string>{"These files could not be read as compressor databases:\n" + damaged});
    EXPECT_EQ(database.Count(), 1);
    EXPECT_FALSE(Window->FModified);

    // OK merges both, sets both flags and refills filter and tree.
    MergeAnswer = QDialog::Accepted;
    Files.Answers = {std::vector<std::string>{a, b}};
    Window->FileImportDBCmd->trigger();
    EXPECT_TRUE(Window->FModified);
    EXPECT_TRUE(Window->FMasterChanged);
    ASSERT_EQ(database.IndexOf("Gamma"), 1);
    EXPECT_EQ(database.GetCompressors(1)->Count(), 2);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(Window->TVComps); *it; ++it)
        nodes += VardelNodeCompressor(*it) != nullptr ? 1 : 0;
    // AB12, G1 and G2. The filter likewise holds three entries, one for each of R404A, R290 and
    // R744.
    EXPECT_EQ(nodes, 3);
    EXPECT_EQ(Window->CCBRefrigFilter->ItemCount(), 3);

    // Nothing new: the "already exists" box.
    Messages.Messages.clear();
    // Back to -1 so that the value left by the earlier import cannot be mistaken for a new dialog.
    // G1 is already in the database, so there is nothing to offer and the merge dialog stays away.
    shown = -1;
    Files.Answers = {std::vector<std::string>{a}};
    Window->FileImportDBCmd->trigger();
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{
                  "All compressors from the imported database already exists in the existing database"});
}

TEST_F(VardelFileCommands, CsvImportGoesThroughTheMergeAndAnUnreadableFileIsReported)
{
    TvbkManufacturerList database;
    database.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false));
    StartOn(database);
    // One row of a single-step scroll compressor (the importer's layout).
    std::vector<std::string> f(89);
    // These 35 values fill columns 0 to 34 of the 89. "12,5" can carry a decimal comma because the
    // columns are separated by semicolons.
    const std::vector<std::string> head = {"ZS 21", "ZS", "Scroll", "Hermetic", "0", "R134a", "36", "2900", "0",
                                           "1", "-10", "10", "-300", "45", "0", "0", "0", "1", "AC", "50", "3",
                                           "400", "12,5", "25", "70", "4", "4", "-40", "20", "-40", "50", "10",
                                           "60", "10", "20"};
    std::copy(head.begin(), head.end(), f.begin());
    f[47] = "1";
    f[48] = "100";
    // Three blocks of ten values from column 49 on: 49 to 58, 59 to 68 and 69 to 78. Each starts
    // with 1000, 2000 or 3000 and goes on with 0.5, 1.0 up to 4.5, so the blocks differ in their
    // first value. Columns 79 to 88 stay empty.
    for (int block = 0; block < 3; ++block)
        for (int c = 0; c < 10; ++c)
            f[static_cast<std::size_t>(49 + 10 * block + c)] = std::to_string(c == 0 ? 1000.0 * (block + 1) : 0.5 * c);
    std::string row;
    // The separator goes in front of each field but the first, so 89 fields get 88 semicolons and
    // the empty ones still hold their place.
    for (std::size_t i = 0; i < f.size(); ++i)
        row += (i ? ";" : "") + f[i];
    const std::string csv = (Dir / "copeland.csv").string();
    // Ten lines come before the data row. The manufacturer is given here and not in the row, and
    // the lookup after the import uses it.
    testsupport::WriteText(csv, "UserName;Jane Roe;;;;\r\nCompany;ACME;;;;\r\nContact;Street 1;;;;\r\n"
                                "Reference;Catalogue;;;;\r\nManufacturer name;Copeland;;;;\r\nQeFactor;2;;;;\r\n"
                                "PowerFactor;1;;;;\r\nmDotFactor;3600;;;;\r\nfree;;;;;\r\nfree;;;;;\r\n" +
                                    row + "\r\n");
    MergeAnswer = QDialog::Accepted;
    Modal = [this](QDialog& D) { return Merge(D); };
    Files.Answer(csv);
    Window->ImportCSV->trigger();
    ASSERT_EQ(Files.Seen.size(), 1u);
    EXPECT_EQ(Files.Seen[0].Filter, "Excel csv files (*.csv)|*.csv");
    EXPECT_EQ(Files.Seen[0].DefaultExt, "csv");
    EXPECT_EQ(Dialogs, std::vector<std::string>{"MergeDBDlg"});
    ASSERT_NE(database.FindCompPolyID("Copeland", "ZS 21, R134a, 50Hz", false), nullptr);
    EXPECT_TRUE(Window->FModified && Window->FMasterChanged);

    // A file that cannot be opened: the box, nothing changes.
    Window->FModified = false;
    // This file was never written, so opening it must fail. The number of dialogs then stays at
    // the one from the first import, which shows that no merge was started.
    Files.Answer((Dir / "gone.csv").string());
    Window->ImportCSV->trigger();
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{"The file could not be opened, it may be locked by another program"});
    EXPECT_FALSE(Window->FModified);
    EXPECT_EQ(Dialogs.size(), 1u);
}

// ---------------------------------------------------------------------------
// Metadata

TEST_F(VardelFileCommands, MetadataExportWritesTheFileFormatOfTheScope)
{
    TvbkManufacturerList database;
    auto comp = MakeCompressor("Alpha", "AB 12", "R404A", false, "AB");
    // Twelve aliases, two more than the header has columns for. The first contains quotes and a
    // semicolon, so it needs quoting when written.
    for (int i = 1; i <= 12; ++i)
        comp->NameAliases().Add(i == 1 ? "Old \"1\";x" : "A" + std::to_string(i));
    database.AddCompressor(std::move(comp));
    database.AddCompressor(MakeCompressor("Alpha", "AB34", "R134a", false, "AB"));
    StartOn(database);
    Select(database.GetCompressors(0)->GetItem(0));
    Choose(&TExportCompressorsDlg::RBComp);
    const std::string file = (Dir / "meta.csv").string();
    Files.Answer(file);
    Window->ExportmetadatatoCSV1->trigger();
    ASSERT_EQ(Files.Seen.size(), 1u);
    EXPECT_EQ(Files.Seen[0].DefaultExt, "csv");
    EXPECT_EQ(Files.Seen[0].Filter, "Excel csv file (*.csv)|*.csv");
    EXPECT_TRUE(Messages.Messages.empty());  // no question about type files
    const std::string text = testsupport::ReadText(file);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::string header = "Manufacturer;CompressorName;Series;RefrigerantName;Frequency;CompressorStatus;"
                               "NumAliases;Alias1;Alias2;Alias3;Alias4;Alias5;Alias6;Alias7;Alias8;Alias9;Alias10";
    // The 3 skips the UTF-8 byte order mark and the 2 stands for the line end, CR and LF.
    ASSERT_EQ(text.substr(3, header.size() + 2), header + "\r\n");
    const std::string line = text.substr(3 + header.size() + 2);
    // Compares all the rest of the file, so a line for AB34 would show as an error although it is
    // of the same series. A field with a blank or a semicolon is quoted, and quotes inside it are
    // doubled.
    EXPECT_EQ(line, "Alpha;\"AB 12\";AB;R404A;50;0;12;\"Old \"\"1\"\";x\";A2;A3;A4;A5;A6;A7;A8;A9;A10;A11;A12\r\n");
    // Seven fixed columns and twelve aliases make 19. The semicolon inside the quoted alias must
    // not split it, and the line end is cut off first.
    EXPECT_EQ(SplitDelimitedLine(line.substr(0, line.size() - 2), ';', '"').size(), 19u);
}

TEST_F(VardelFileCommands, MetadataUpdateCountsAndSetsTheFlagsOnlyForChanges)
{
    TvbkManufacturerList database;
    database.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false, "AB"));
    // This compressor's name is listed as an alias of AB12 in the update file, which makes the
    // update merge it into AB12 and remove it.
    database.AddCompressor(MakeCompressor("Alpha", "AB12 old", "R404A", false, "AB"));
    database.AddCompressor(MakeCompressor("Alpha", "AB34", "R404A", false, "AB"));
    database.AddCompressor(MakeCompressor("Beta", "B1", "R404A", false, "B"));
    StartOn(database);
    const std::string head = "\xEF\xBB\xBFManufacturer;CompressorName;Series;RefrigerantName;Frequency;"
                             "CompressorStatus;NumAliases;Alias1;Alias2;Alias3;Alias4;Alias5;Alias6;Alias7;Alias8;"
                             "Alias9;Alias10\r\n";
    const std::string file = (Dir / "update.csv").string();
    // The file's manufacturer is the second line's: the Beta line fails.
    testsupport::WriteText(file, head + "Alpha;AB12;NEW;R404A;50;1;1;AB12 old;;;;;;;;;\r\n"
                                        "Alpha;AB34;NEW;R404A;50;2;0;;;;;;;;;;\r\n"
                                        "Beta;B1;NEW;R404A;50;0;0;;;;;;;;;;\r\n");
    Files.Answer(file);
    Window->UpdatemetadatafromCSV1->trigger();
    // AB12 and AB34 are updated, "AB12 old" is merged away, and B1 fails because it does not
    // belong to the manufacturer taken from the second line.
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{"Updated 2 compressors, merged (deleted old!) 1 compressors, failed to process "
                                       "1 compressors. Please verify changes before saving database."});
    EXPECT_TRUE(Window->FModified && Window->FMasterChanged);
    // Three Alpha compressors less the merged one. Index 1 is now AB34, whose status 2 in the file
    // marks it as discontinued.
    EXPECT_EQ(database.GetCompressors(0)->Count(), 2);
    EXPECT_TRUE(database.GetCompressors(0)->GetItem(1)->Discontinued());

    // No separator, or a manufacturer the database lacks: three zeros.
    for (const std::string& text : {std::string("Manufacturer\r\nAlpha\r\n"),
                                    head + "Nobody;AB12;X;R404A;50;0;0;;;;;;;;;;\r\n"}) {
        // The update before left both flags set; they are cleared for each text so that the check
        // at the end speaks about this file alone.
        Window->FModified = Window->FMasterChanged = false;
        Messages.Messages.clear();
        testsupport::WriteText(file, text);
        Files.Answer(file);
        Window->UpdatemetadatafromCSV1->trigger();
        // The line of an unknown manufacturer is not even counted as failed, unlike the Beta line
        // above: the update stops before it looks at single compressors.
        EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkInformation),
                  std::vector<std::string>{"Updated 0 compressors, merged (deleted old!) 0 compressors, failed to "
                                           "process 0 compressors. Please verify changes before saving database."});
        EXPECT_FALSE(Window->FModified || Window->FMasterChanged);
    }
    // A file that cannot be opened.
    Messages.Messages.clear();
    Files.Answer((Dir / "gone.csv").string());
    Window->UpdatemetadatafromCSV1->trigger();
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{"The file could not be opened, it may be locked by another program"});
}

// ---------------------------------------------------------------------------
// The two dialogs

TEST(VardelExportDialog, TheVerbGoesInFrontOfTheCaptionAndTheChoices)
{
    TExportCompressorsDlg dialog;
    EXPECT_TRUE(dialog.RBComp->isChecked());
    EXPECT_EQ(dialog.windowTitle(), "Export Compressor(s)");
    // The verb replaces the one before it rather than being added, so the mode can be set again
    // and again, as the change back to "Export" below does.
    dialog.SetModeStr("Convert");
    EXPECT_EQ(dialog.windowTitle(), "Convert Compressor(s)");
    EXPECT_EQ(dialog.RBComp->text(), "Convert selected compressor");
    EXPECT_EQ(dialog.RBType->text(), "Convert all of selected type");
    EXPECT_EQ(dialog.RBManufacturer->text(), "Convert all from selected manufacturer");
    dialog.SetModeStr("Export");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    testsupport::SaveScreenshot(dialog, "export");
}

TEST_F(VardelFileCommands, TheBrowserShowsTheUserFileAndADatabaseInMemory)
{
    WriteSmallDatabase(*Home.NewHandler());
    TvbkManufacturerList database;
    // D1 is a user compressor and discontinued at once, which makes it the case where the two
    // colours compete.
    auto discontinued = MakeCompressor("Alpha", "D1", "R404A", true);
    discontinued->SetDiscontinued(true);
    database.AddCompressor(std::move(discontinued));
    database.AddCompressor(MakeCompressor("Alpha", "M1", "R404A", false));
    StartOn(database);
    // This green reads the same in red-green-blue and in blue-green-red order, so the comparison
    // of pixels further down does not depend on the byte order of the colour value.
    Window->FUserCompColor = 0x00AA00;
    Window->FDiscontinuedCompColor = 0x0000FF;

    // "Browse User Compressors...": the user file, "Open DB" hidden.
    int topLevel = -1;
    // The starting values are the opposite of what is expected, so the checks fail if the hook is
    // never called.
    QString title;
    bool openVisible = true;
    Window->OnBrowserCreated = [&](TVardelBrowserDlg& B) {
        topLevel = B.TVComps->topLevelItemCount();
        title = B.windowTitle();
        // isVisibleTo asks whether the button would show if the dialog did, so it gives an answer
        // even before the dialog is on screen, where isVisible would be false in any case.
        openVisible = B.BtnOpen->isVisibleTo(&B);
        EXPECT_EQ(B.UserCompColor, 0x00AA00);
    };
    Window->FileBrowseUserDBCmd->trigger();
    EXPECT_EQ(Dialogs, std::vector<std::string>{"VardelBrowserDlg"});
    EXPECT_EQ(title, "User compressors");
    EXPECT_FALSE(openVisible);
    EXPECT_EQ(topLevel, 1);  // Beta

    // "Browse Database...": "Open DB" opens a file.
    const std::string file = (Dir / "browse.vrd").string();
    ASSERT_TRUE(database.SaveToFile(file, csSaveAll));
    int compressors = 0;
    Window->OnBrowserCreated = [&](TVardelBrowserDlg& B) {
        title = B.windowTitle();
        // Queued before the click, because the click opens the file dialog and needs its answer at
        // once.
        Files.Answer(file);
        QTest::mouseClick(B.BtnOpen, Qt::LeftButton);
        B.TVComps->expandAll();
        for (QTreeWidgetItemIterator it(B.TVComps); *it; ++it)
            compressors += VardelNodeCompressor(*it) != nullptr ? 1 : 0;
    };
    Window->FileBrowseDBCmd->trigger();
    EXPECT_EQ(title, "Compressor Database Browser");
    // D1 and M1, the two records saved to browse.vrd just before.
    EXPECT_EQ(compressors, 2);
    EXPECT_EQ(Files.Seen.back().Filter, "Compressor database (*.vrd)|*.vrd|All files (*.*)|*.*");

    // A database in memory: OK and Cancel; freeing the dialog keeps it.
    {
        // The dialog lives in a block of its own, so it is gone before the checks after the block
        // look at the database again.
        TVardelBrowserDlg browser;
        browser.UserCompColor = 0x00AA00;
        browser.DiscontinuedCompColor = 0x0000FF;
        browser.BrowseExisting(database);
        browser.show();
        EXPECT_FALSE(browser.BtnOpen->isVisible());
        EXPECT_FALSE(browser.BtnClose->isVisible());
        EXPECT_TRUE(browser.BtnOK->isVisible());
        EXPECT_TRUE(browser.BtnCancel->isVisible());
        browser.TVComps->setCurrentItem(browser.TVComps->topLevelItem(0));
        // A top-level node stands for no compressor, so there is nothing selected to return.
        EXPECT_EQ(browser.SelectedComp(), nullptr);
        browser.TVComps->expandAll();
        // Searching by address succeeds only because the browser shows the records of the given
        // list itself and not copies.
        QTreeWidgetItem* d1 = CompressorNode(*browser.TVComps, database.GetCompressors(0)->GetItem(0));
        ASSERT_NE(d1, nullptr);
        // Discontinued and user: the user colour, read back from the pixels.
        browser.TVComps->setCurrentItem(browser.TVComps->topLevelItem(0));
        // Another row is current while the picture is taken, so D1 is painted in its own colour
        // and not in that of the selection. The viewport is grabbed because visualItemRect gives
        // its coordinates.
        const QImage image = browser.TVComps->viewport()->grab().toImage();
        const QRect rect = browser.TVComps->visualItemRect(d1);
        bool userColour = false;
        // One pixel of exactly this colour is enough and ends both loops. Smoothed edges of the
        // letters are blended with the background and do not match.
        for (int x = rect.left() + 40; x < rect.right() && !userColour; ++x)
            for (int y = rect.top(); y < rect.bottom() && !userColour; ++y)
                userColour = image.pixelColor(x, y) == QColor(0x00, 0xAA, 0x00);
        EXPECT_TRUE(userColour);
        browser.TVComps->setCurrentItem(d1);
        EXPECT_EQ(browser.SelectedComp(), database.GetCompressors(0)->GetItem(0));
    }
    EXPECT_EQ(database.GetCompressors(0)->Count(), 2);
    EXPECT_EQ(database.GetCompressors(0)->GetItem(1)->Name(), "M1");
}

TEST_F(VardelFileCommandsDefault, TheBrowserShortensALongPathInTheMiddle)
{
    const std::filesystem::path folder = Dir / "a folder with a rather long name" / "and another one below it";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "Compressors.vrd").string();
    ASSERT_TRUE(Database.SaveToFile(file, csSaveAll));
    TVardelBrowserDlg browser;
    browser.resize(420, 600);
    // The path is set before the window is shown, so the text has to be fitted to the width the
    // panel finally gets.
    browser.OpenFile(file);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    browser.TVComps->topLevelItem(0)->setExpanded(true);
    QString text = browser.Panel2->text();
    // The start of the path and the whole file name remain; the ellipsis, U+2026, stands for what
    // was taken out between them.
    EXPECT_TRUE(text.startsWith("  Database: /")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Compressors.vrd")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_LE(QFontMetrics(browser.Panel2->font()).horizontalAdvance(text), browser.Panel2->width());
    testsupport::SaveScreenshot(browser, "browser");
    // Narrower: shortened again.
    browser.resize(300, 600);
    // Lets the resize and the new layout take effect before the text is read again.
    QApplication::processEvents();
    EXPECT_LT(browser.Panel2->text().size(), text.size());
    EXPECT_LE(QFontMetrics(browser.Panel2->font()).horizontalAdvance(browser.Panel2->text()),
              browser.Panel2->width());
}

TEST_F(VardelFileCommandsDefault, TheSaveProgressShowsBothBars)
{
    std::unique_ptr<TTableProgressDlg> shot;
    QTimer watch;
    watch.setInterval(0);
    bool taken = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits until the overall bar has moved and a compressor is named, so that the picture
        // shows both bars at work and not an empty window.
        if (!taken && Window->FProgress && Window->FProgress->PBOverall->value() >= 1 &&
            !Window->FProgress->LblDetail->text().isEmpty()) {
            // Set before the picture is taken, so that the handler cannot take a second one if it
            // is called again meanwhile.
            taken = true;
            testsupport::SaveScreenshot(*Window->FProgress, "progress");
            EXPECT_TRUE(Window->FProgress->PBDetail->isVisible());
            EXPECT_TRUE(Window->FProgress->PBOverall->isVisible());
        }
    });
    watch.start();
    Window->FMasterChanged = true;
    Window->FModified = true;
    Window->FileSaveCmd->trigger();
    // Stays false if the save never let the timer run or never reached the awaited state; the
    // checks inside the handler would then have been passed over in silence.
    EXPECT_TRUE(taken);
    EXPECT_FALSE(Window->FMasterChanged);
}
