// The profile editor's file commands used like a user: menu clicks and
// shortcuts on the editor opened from the input frames (EditProfile), file
// dialogs answered by a recording runner, message boxes by the recorder.
// Every import and load is checked against the profile's own import on the
// same file, every written file against the profile's own writers.
#include "DvbkGenericProfile.h"

#include "CvbkChart.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "DImportProfile.h"
#include "FormatDialogTestSupport.h"
#include "ProfileEditorTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "UvbkPlatformFileDialogs.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.StringList.h"
#include "Zav.Units.BasicUnits.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ExpectSameProfile;
using profiletest::Settle;
using profiletest::TypeIntoCell;
using testsupport::ProfileFolders;
using testsupport::TestMessageRecorder;
using testsupport::WriteBSimFile;
using testsupport::WriteDamagedFile;
using testsupport::WriteProfileFile;

namespace {

// What a file dialog was asked to show.
struct TShownDialog {
    // The fields are copied when the dialog is run, before an answer is written into it, so
    // FileName is the name that was offered and not the one chosen.
    bool Save = false;
    std::string Title;
    std::string Filter;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    bool FileMustExist = false;
    // Filled for save dialogs; for an open dialog it keeps its default.
    bool OverwritePrompt = false;
};

// Answers the file dialogs in order with the queued files ("" closes the
// dialog without a file) and records what each one showed.
class TFileDialogs : public TvbkFileDialogRunner {
public:
    // Installs itself as the program's dialog runner for its lifetime and puts the previous one
    // back at the end. Nested instances must therefore go in reverse order of their creation.
    TFileDialogs() : FPrevious(vbkSetFileDialogRunner(this)) {}
    ~TFileDialogs() override { vbkSetFileDialogRunner(FPrevious); }
    // A copy would put the previous runner back a second time, while the original is still in use.
    TFileDialogs(const TFileDialogs&) = delete;
    TFileDialogs& operator=(const TFileDialogs&) = delete;

    // Stands in for the visible dialog: notes what was asked for, then answers from the front of
    // the queue. The return value tells the caller whether a file was chosen.
    bool Run(TvbkOpenDialog& ADialog) override
    {
        TShownDialog shown;
        shown.Save = ADialog.IsSave();
        shown.Title = ADialog.Title;
        shown.Filter = ADialog.Filter;
        shown.InitialDir = ADialog.InitialDir;
        shown.FileName = ADialog.FileName;
        shown.DefaultExt = ADialog.DefaultExt;
        shown.FileMustExist = ADialog.FileMustExist;
        if (shown.Save) {
            // The cast holds because IsSave was checked just before; an open dialog has no such
            // property to read.
            shown.OverwritePrompt = static_cast<TvbkSaveDialog&>(ADialog).OverwritePrompt;
        }
        // Recorded before the answer is looked up, so a dialog closed without a file counts in
        // Shown as well.
        Shown.push_back(shown);
        // An empty queue acts like a closed dialog, so a test need not queue an answer for a
        // dialog it wants dismissed.
        if (Files.empty()) {
            return false;
        }
        const std::string file = Files.front();
        Files.pop_front();
        if (file.empty()) {
            return false;
        }
        // The queued name is handed on as it is. A missing extension is not added here, which lets
        // the tests see the editor add it.
        ADialog.FileName = file;
        return true;
    }

    // Used up from the front. Assigning a new list replaces whatever is left over from earlier
    // steps.
    std::deque<std::string> Files;
    std::vector<TShownDialog> Shown;

private:
    TvbkFileDialogRunner* FPrevious;
};

// Clicks through the menu bar: the first action is a menu of the bar, the
// ones after it entries of the menu opened before (a submenu opens).
void ClickMenu(TvbkGenericProfileDlg& D, const std::vector<QAction*>& APath)
{
    // Takes at least a menu and one entry. A failed ASSERT in here leaves this helper but not the
    // calling test, which goes on with its own checks.
    ASSERT_GE(APath.size(), 2u);
    QMenuBar* bar = D.MainMenu;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(APath[0]).center());
    QMenu* menu = APath[0]->menu();
    ASSERT_NE(menu, nullptr);
    // The menu may appear a moment after the click, so the helper waits up to two seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    for (size_t i = 1; i < APath.size(); ++i) {
        QAction* action = APath[i];
        // A hidden entry has no place to click, so the click would test nothing.
        ASSERT_TRUE(action->isVisible()) << action->text().toStdString();
        const QPoint at = menu->actionGeometry(action).center();
        // A menu takes a click only after the mouse moved over it.
        QTest::mouseMove(menu, at + QPoint(0, 1));
        // Two different positions, one pixel apart, make sure that the mouse really moves, even if
        // it already stood over the entry.
        QTest::mouseMove(menu, at);
        Settle();
        if (action->menu() != nullptr) {
            // An entry with a submenu opens it, and the next step of the path is looked up there.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            menu = action->menu();
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << action->text().toStdString();
        } else {
            // A command that opens a modal dialog runs it inside this click, so whatever answers
            // the dialog must be set up before ClickMenu is called.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    Settle();
}

// Sends Ctrl plus the key to the editor window, which must be active for its shortcuts to react.
// Edit sees to that for the embedded editor, dialogtest::Open shows the stand-alone one.
void Shortcut(TvbkGenericProfileDlg& D, Qt::Key AKey)
{
    QTest::keyClick(&D, AKey, Qt::ControlModifier);
    Settle();
}

std::vector<double> TableValues(const TvbkItemGrid& Grid)
{
    std::vector<double> values;
    // Row 0 is the heading and column 1 holds the values, so item i stands in row i + 1.
    for (int r = 1; r < Grid.RowCount(); ++r) {
        values.push_back(Grid.FloatValue(1, r));
    }
    return values;
}

// The table shows every item's stored value in its display form, the
// chart every item's effective value, as the profile gives them.
void ExpectShown(TvbkGenericProfileDlg& D)
{
    // Works on a copy, because InitProfile below is called on it and the editor's own profile must
    // stay as it is.
    TvbkGenericProfile reference(*D.Profile());
    ASSERT_EQ(D.SGProfile->RowCount(), reference.ItemCount() + 1);
    for (std::int32_t i = 0; i < reference.ItemCount(); ++i) {
        double shown = reference.Item(i).Value;
        // A relative profile is shown in per cent as stored. An absolute one is stored in SI units
        // and goes through the conversion to the display unit: 263.15 K appears as -10 °C.
        if (!reference.Relative()) {
            shown = reference.ProfileKind() == TProfileKind::pkTemperature ? TemperatureFromSI(shown)
                                                                           : CoolingCapacityFromSI(shown);
        }
        EXPECT_DOUBLE_EQ(D.SGProfile->FloatValue(1, i + 1), shown) << "row " << i + 1;
    }
    // Comes after the table check, which reads the stored items; the effective values below are
    // read from the prepared profile.
    reference.InitProfile(0, 1);
    const std::vector<double> ys = D.Curve()->YValues();
    // The chart has one point more than there are items, so that the last interval is drawn to its
    // end: 24 items give 25 points. The extra value comes from asking the profile for the index
    // just past its last item.
    ASSERT_EQ(static_cast<std::int32_t>(ys.size()), reference.ItemCount() + 1);
    for (std::int32_t i = 0; i <= reference.ItemCount(); ++i) {
        EXPECT_DOUBLE_EQ(ys[static_cast<size_t>(i)], reference.GetUnitValueIdx(i)) << "point " << i;
    }
}

// A relative daily cooling-load profile of 24 hourly values, dimensioning
// value 20 kW.
TvbkGenericProfile DailyProfile(const std::string& Name)
{
    // The values run from 50 % at hour 0 to 96 % at hour 23. They are given after the profile is
    // made non-constant, and the dimensioning value is in watts.
    TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
    profile.SetProfileName(Name);
    profile.SetConstantProfile(false);
    profile.SetNonRelativeUnit("kW");
    profile.DimValue().SetSIValue(20000.0);
    for (std::int32_t h = 0; h < profile.ItemCount(); ++h) {
        profile.SetSIProfileValueIdx(h, 50.0 + 2 * h);
    }
    return profile;
}

// The same as an absolute profile: 10 + h kW.
TvbkGenericProfile AbsoluteDailyProfile(const std::string& Name)
{
    TvbkGenericProfile profile = DailyProfile(Name);
    // Made absolute before the values are written, so they are taken as watts: 10000 at hour 0 up
    // to 33000 at hour 23. They replace the per-cent values of DailyProfile.
    profile.SetRelative(false);
    for (std::int32_t h = 0; h < profile.ItemCount(); ++h) {
        profile.SetSIProfileValueIdx(h, 10000.0 + 1000.0 * h);
    }
    return profile;
}

// The plain-text file of the import cases: 24 lines of 5 + 3 h.
void WritePlainText(const fs::path& File)
{
    // The values run from 5 to 74. The largest, 74, becomes 100 % in the imports that convert to
    // per cent. Each line ends with CR and LF.
    std::string text;
    for (int h = 0; h < 24; ++h) {
        text += std::to_string(5 + 3 * h) + "\r\n";
    }
    testsupport::WriteText(File, text);
}

// The sorted names of a folder's files.
std::vector<std::string> Listing(const fs::path& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own profile folders and its own queue of file answers, both gone at the end
// of the test. Edit runs the embedded editor the way an input frame does; tests of the stand-alone
// editor build the dialog themselves.
class ProfileEditorFiles : public ::testing::Test {
protected:
    // The display conversions depend on the unit system, so it is set up before a test body
    // creates a profile or an editor.
    ProfileEditorFiles() { InitUnitSystem(); }

    // EditProfile as an input frame calls it for a cooling load ("qep",
    // relative switch hidden, BSim loads shown); Work runs on the shown
    // editor and closes it.
    bool Edit(TvbkGenericProfile& AProfile, const std::function<void(TvbkGenericProfileDlg&)>& Work,
              TvbkProfileStore* AStore = nullptr, const std::string& Ext = "qep", bool ShowRelative = false,
              bool ShowLoadBSim = true)
    {
        // Set up before EditProfile is called, because that call does not return until the editor
        // is closed. Work therefore runs from inside it.
        dialogtest::TNextModal next([&](QDialog& D) {
            auto* editor = dynamic_cast<TvbkGenericProfileDlg*>(&D);
            ASSERT_NE(editor, nullptr);
            // Active, so that its shortcuts reach it.
            editor->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
            Work(*editor);
            // Work may have closed the editor itself with OK. If it has not, the editor is
            // rejected here, since EditProfile would otherwise wait for good; a test that skips OK
            // thus ends as a cancel.
            if (editor->isVisible()) {
                editor->reject();
            }
        });
        const bool result = EditProfile(AProfile, *Folders.Handler, AStore, Ext, ShowRelative, ShowLoadBSim);
        // Without this check a test would pass if the editor had not appeared, as none of the
        // checks in Work would have run.
        EXPECT_TRUE(next.Ran());
        return result;
    }

    // Holds the folder that the editor saves to and offers first; File gives a path inside it.
    ProfileFolders Folders;
    TFileDialogs Dialogs;
};

}  // namespace

// ---------------------------------------------------------------------------
// Menu and tool bar

TEST_F(ProfileEditorFiles, MenuToolBarAndShortcutsOfTheFileCommands)
{
    TvbkGenericProfile profile = DailyProfile("Shop");
    Edit(profile, [&](TvbkGenericProfileDlg& d) {
        // Collects what a user sees: hidden entries are left out, separators are kept as "-". The
        // last separator has no visible entry after it.
        std::vector<std::string> entries;
        for (QAction* action : d.FileMenu->actions()) {
            if (action->isSeparator()) {
                entries.push_back("-");
            } else if (action->isVisible()) {
                entries.push_back(action->text().toStdString());
            }
        }
        EXPECT_EQ(entries, (std::vector<std::string>{"Open Profile...", "Save Profile", "-", "Load BSim profile...",
                                                     "-", "Import Profile...", "Export profile", "-"}));
        EXPECT_EQ(d.ExportProfileMenu->actions(), (QList<QAction*>{d.ExportToTextCmd, d.ExportToExcelCmd}));
        EXPECT_EQ(d.OpenProfileCmd->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        EXPECT_EQ(d.SaveProfileCmd->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(d.OpenProfileCmd->toolTip(), "Open profile");
        EXPECT_EQ(d.SaveProfileCmd->toolTip(), "Save profile");
        EXPECT_EQ(d.ImportProfileCmd->toolTip(), "Import profile");
        EXPECT_EQ(d.ExportToTextCmd->toolTip(), "Export to text");
        EXPECT_EQ(d.ExportToExcelCmd->toolTip(), "Export to Excel");
        EXPECT_EQ(d.OpenProfileCmd->objectName(), "OpenProfileCmd");
        EXPECT_EQ(d.ExportToExcelCmd->objectName(), "ExportToExcelCmd");
        EXPECT_TRUE(d.ToolBar->isVisible());
        // actions() lists hidden actions too, which is why ExitCmd is in the list although it is
        // not visible.
        EXPECT_EQ(d.ToolBar->actions(), (QList<QAction*>{d.OpenProfileCmd, d.SaveProfileCmd, d.ExitCmd}));
        EXPECT_FALSE(d.ExitCmd->isVisible());
        EXPECT_TRUE(d.BtnLoadBSim->isVisible());
        EXPECT_EQ(d.BtnLoadBSim->text(), "Load BSim profile...");

        // Every command whose file dialog is closed without a file changes
        // nothing.
        const TvbkGenericProfile before(*d.Profile());
        // Answering No by default keeps a question from changing the profile.
        TestMessageRecorder recorder;
        recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
        // No file is queued, so every dialog opened from here on is closed without one. The seven
        // commands must keep this order, because the expected table below is matched by position.
        Shortcut(d, Qt::Key_O);
        Shortcut(d, Qt::Key_S);
        ClickMenu(d, {d.FileMenu->menuAction(), d.ImportProfileCmd});
        ClickMenu(d, {d.FileMenu->menuAction(), d.ExportProfileMenu->menuAction(), d.ExportToTextCmd});
        ClickMenu(d, {d.FileMenu->menuAction(), d.ExportProfileMenu->menuAction(), d.ExportToExcelCmd});
        ClickMenu(d, {d.FileMenu->menuAction(), d.LoadBSimCmd});
        dialogtest::Click(d.BtnLoadBSim);
        Settle();
        // An ASSERT, because the loop below reads Shown by index.
        ASSERT_EQ(Dialogs.Shown.size(), 7u);
        const std::string profiles = Folders.Profiles();
        // One row per dialog, in the order of the commands above.
        struct TExpected {
            bool Save;
            const char* Filter;
            std::string Folder;
            const char* Name;
            const char* Ext;
        };
        // Open, save and the two exports offer the profile's name; import and both ways to the
        // BSim load start with an empty name and no default extension.
        const std::vector<TExpected> expected = {
            {false, "Profile files (*.qep)|*.qep", profiles, "Shop", "qep"},
            {true, "Profile files (*.qep)|*.qep", profiles, "Shop", "qep"},
            {false, "Profile files (*.dat,*.txt,*.csv)|*.dat;*.txt;*.csv|All files (*.*)|*.*", profiles, "", ""},
            {true, "Profile text files (*.txt)|*.txt", profiles, "Shop", "txt"},
            {true, "Excel csv files (*.csv)|*.csv", profiles, "Shop", "csv"},
            {false, "Profile files (*.dat,*.txt)|*.dat;*.txt|All files (*.*)|*.*", profiles, "", ""},
            {false, "Profile files (*.dat,*.txt)|*.dat;*.txt|All files (*.*)|*.*", profiles, "", ""},
        };
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const TShownDialog& shown = Dialogs.Shown[i];
            EXPECT_EQ(shown.Save, expected[i].Save);
            EXPECT_EQ(shown.Filter, expected[i].Filter);
            EXPECT_EQ(shown.FileName, expected[i].Name);
            EXPECT_EQ(shown.DefaultExt, expected[i].Ext);
            // The commands that set no folder keep the one shown last.
            EXPECT_EQ(shown.InitialDir, expected[i].Folder);
            EXPECT_FALSE(shown.Title.empty());
            // Saving must warn before it replaces a file, opening must refuse a file that does not
            // exist.
            if (shown.Save) {
                EXPECT_TRUE(shown.OverwritePrompt);
            } else {
                EXPECT_TRUE(shown.FileMustExist);
            }
        }
        // The pairs of caption and pattern, separated by "|", become Qt's form: the captions
        // alone, joined by ";;".
        EXPECT_EQ(TvbkOpenDialog::QtFilter(expected[2].Filter),
                  "Profile files (*.dat,*.txt,*.csv);;All files (*.*)");
        // Save asked to apply the pending change first (No) and found no
        // file of the name; nothing else was asked.
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  (std::vector<std::string>{"Profile is modified. Apply changes?"}));
        // Seven commands but a single question, asked by the save.
        EXPECT_EQ(recorder.Messages.size(), 1u);
        ExpectSameProfile(*d.Profile(), before);
        EXPECT_TRUE(Listing(Folders.Profiles()).empty());
    });

    // Without BSim loads neither the entry nor the button is offered.
    Edit(
        profile,
        [&](TvbkGenericProfileDlg& d) {
            // Opened with the last argument of Edit set to false, as for a temperature profile.
            EXPECT_FALSE(d.LoadBSimCmd->isVisible());
            EXPECT_FALSE(d.BtnLoadBSim->isVisible());
        },
        nullptr, "tep", false, false);

    // Stand-alone, the profile dialogs also offer all files.
    TvbkGenericProfileDlg standAlone(nullptr, *Folders.Handler);
    // The editor counts as stand-alone unless told otherwise: SetStandAlone is not called here,
    // and the extension is "prf".
    EXPECT_EQ(standAlone.ProfileFilter(), "Profile files (*.prf)|*.prf|All files (*.*)|*.*");
    EXPECT_FALSE(standAlone.LoadBSimCmd->isVisible());
}

// ---------------------------------------------------------------------------
// Save

TEST_F(ProfileEditorFiles, EmbeddedSaveOverwritesTheLastFileOfTheSameName)
{
    // Two files hold the name in different case, one holds another name, and one has the right
    // name but a different extension. A save of "Office" as "qep" must pick b.qep, the last match.
    WriteProfileFile(Folders.File("a.qep"), "Office", [](int h) { return 10.0 + h; });
    WriteProfileFile(Folders.File("b.qep"), "office", [](int h) { return 90.0 - h; });
    WriteProfileFile(Folders.File("c.qep"), "Other");
    WriteProfileFile(Folders.File("d.tep"), "Office", nullptr, TProfileKind::pkTemperature);
    // The raw bytes are kept to show later that a file was not written again at all, not even with
    // equal content.
    const auto a = testsupport::ReadBytes(Folders.File("a.qep"));
    const auto b = testsupport::ReadBytes(Folders.File("b.qep"));
    const auto d = testsupport::ReadBytes(Folders.File("d.tep"));

    TvbkGenericProfile profile = DailyProfile("Office");
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // Yes to applying the pending change, No to overwriting.
        recorder.Answers = {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maNo};
        // Ctrl+S asks two questions in turn, whether to apply the change and whether to overwrite.
        // The No to the second must leave both files alone.
        Shortcut(e, Qt::Key_S);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  (std::vector<std::string>{"Profile is modified. Apply changes?",
                                            "A profile with filename \"Office\" already exists.\n\r"
                                            "Overwrite existing file?"}));
        // When a file of the name exists, the embedded editor asks about overwriting it instead of
        // opening a save dialog.
        EXPECT_TRUE(Dialogs.Shown.empty());
        EXPECT_EQ(testsupport::ReadBytes(Folders.File("a.qep")), a);
        EXPECT_EQ(testsupport::ReadBytes(Folders.File("b.qep")), b);
        // The search result is kept after the refusal and names the last match, not the first.
        EXPECT_EQ(e.ExistingFileName(), Folders.File("b.qep").string());

        // A table edit, then Yes: the last file of the name holds the
        // working copy; the first one stays.
        recorder.Messages.clear();
        recorder.Answers = {TvbkMsgAnswer::maYes};
        // Row 4 is item 3, as row 0 is the heading. The typed value goes into the working copy
        // without another apply question, so one answer is enough this time.
        TypeIntoCell(e.SGProfile, 1, 4, QStringLiteral("77"));
        ClickMenu(e, {e.FileMenu->menuAction(), e.SaveProfileCmd});
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  (std::vector<std::string>{"A profile with filename \"Office\" already exists.\n\r"
                                            "Overwrite existing file?"}));
        // Read back with a fresh profile of the same kind and unit, so the comparison covers what
        // really stands in the file.
        TvbkGenericProfile stored(TProfileKind::pkCoolingCapacity);
        stored.SetNonRelativeUnit("kW");
        ASSERT_TRUE(stored.LoadProfile(Folders.File("b.qep").string()));
        ExpectSameProfile(stored, *e.Profile());
        EXPECT_EQ(stored.Item(3).Value, 77.0);
        EXPECT_EQ(testsupport::ReadBytes(Folders.File("a.qep")), a);
        // The file of the other kind shares the name but not the extension, and so stays
        // untouched.
        EXPECT_EQ(testsupport::ReadBytes(Folders.File("d.tep")), d);
        // The name and the modified state stay.
        EXPECT_EQ(e.Profile()->ProfileName(), "Office");
        EXPECT_TRUE(Dialogs.Shown.empty());
        EXPECT_EQ(Listing(Folders.Profiles()), (std::vector<std::string>{"a.qep", "b.qep", "c.qep", "d.tep"}));
    });
}

// Works on the editor without showing it: the search depends on the profile's name, the extension
// and the folder.
TEST_F(ProfileEditorFiles, FindExistingProfileMatchesStoredNamesAndFileNames)
{
    // Two files without a stored name, a.qep and e.qep, and one named "Shop" under the right
    // extension. f.qcp also stores "Shop" but has another extension, so it must not be found.
    WriteProfileFile(Folders.File("a.qep"), "");
    WriteProfileFile(Folders.File("b.qep"), "Shop");
    WriteDamagedFile(Folders.File("Cold room.qep"));
    testsupport::WriteText(Folders.File("Freezer.qep"), "no profile at all");
    WriteProfileFile(Folders.File("e.qep"), "");
    WriteProfileFile(Folders.File("f.qcp"), "Shop");
    // Found is null where no file may match. A stored name counts before the file name, case is
    // ignored, and a trailing blank makes a different name.
    struct TCase {
        const char* Name;
        const char* Found;
    };
    // The damaged and the foreign file count by their file names; the last
    // of two unnamed files wins.
    const std::vector<TCase> cases = {
        {"SHOP", "b.qep"}, {"", "e.qep"}, {"cold ROOM", "Cold room.qep"}, {"Freezer", "Freezer.qep"},
        {"Damaged", nullptr}, {"Shop ", nullptr}, {"f", nullptr},
    };
    TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
    // The mode and the extension are set first, because together with the name they decide which
    // files are searched.
    editor.SetStandAlone(false);
    editor.SetProfileFileExt("qep");
    // One editor serves all cases, so a miss that follows a hit also shows that the earlier file
    // name has been cleared.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TvbkGenericProfile profile = DailyProfile(c.Name);
        editor.SetProfile(profile, nullptr);
        EXPECT_EQ(editor.FindExistingProfile(), c.Found != nullptr);
        EXPECT_EQ(editor.ExistingFound(), c.Found != nullptr);
        EXPECT_EQ(editor.ExistingFileName(), c.Found ? Folders.File(c.Found).string() : std::string());
    }
}

TEST_F(ProfileEditorFiles, EmbeddedSaveIntoAReadOnlyFileIsReported)
{
    testsupport::ScopedReadOnlyFolder folder(RemoveTrailingBackslash(Folders.Profiles()));
    // Where the folder cannot be set up for this, the test is skipped with the reason instead of
    // failing.
    if (!folder.Mounted()) {
        GTEST_SKIP() << folder.Why();
    }
    // Both files must be written before the folder becomes read-only.
    WriteProfileFile(Folders.File("a.qep"), "Office");
    WriteProfileFile(Folders.File("b.qep"), "Office");
    ASSERT_TRUE(folder.MakeReadOnly());
    const auto b = testsupport::ReadBytes(Folders.File("b.qep"));
    TvbkGenericProfile profile = DailyProfile("Office");
    TestMessageRecorder recorder;
    // No to applying the change, Yes to overwriting, so that the save really tries to write.
    recorder.Answers = {TvbkMsgAnswer::maNo, TvbkMsgAnswer::maYes};
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        const TvbkGenericProfile before(*e.Profile());
        Shortcut(e, Qt::Key_S);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  (std::vector<std::string>{"Failed saving to " + Folders.File("b.qep").string()}));
        // The two questions and the error box, nothing after them.
        EXPECT_EQ(recorder.Messages.size(), 3u);
        ExpectSameProfile(*e.Profile(), before);
    });
    // The failed save must leave the old content and no additional file behind.
    EXPECT_EQ(testsupport::ReadBytes(Folders.File("b.qep")), b);
    EXPECT_EQ(Listing(Folders.Profiles()), (std::vector<std::string>{"a.qep", "b.qep"}));
}

TEST_F(ProfileEditorFiles, SaveThroughTheDialogNamesTheProfileAfterItsFile)
{
    WriteProfileFile(Folders.File("Other.qep"), "Other");
    // The per-cent sign in the name, like the "%1" in the folder below, shows that the message
    // takes names literally and does not treat them as placeholders.
    TvbkGenericProfile profile = DailyProfile("50%s shop");
    TestMessageRecorder recorder;
    recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    const bool accepted = Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // A folder that does not exist: the file cannot be written.
        const std::string missing = (fs::path(Folders.Profiles()) / "%1 gone" / "x.qep").string();
        // One answer for each of the three Ctrl+S below: a path that fails, a closed dialog, and a
        // name without extension.
        Dialogs.Files = {missing, "", (fs::path(Folders.Profiles()) / "Shop 2").string()};
        Shortcut(e, Qt::Key_S);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  (std::vector<std::string>{"Failed saving profile 50%s shop to following location: " + missing}));
        // A save that failed must not rename the profile.
        EXPECT_EQ(e.Profile()->ProfileName(), "50%s shop");
        EXPECT_EQ(e.EditProfileName->text(), "50%s shop");
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_TRUE(Dialogs.Shown[0].Save);
        EXPECT_EQ(Dialogs.Shown[0].InitialDir, Folders.Profiles());
        EXPECT_EQ(Dialogs.Shown[0].FileName, "50%s shop");
        EXPECT_EQ(Dialogs.Shown[0].DefaultExt, "qep");

        // Closed without a file: nothing.
        Shortcut(e, Qt::Key_S);
        EXPECT_EQ(Listing(Folders.Profiles()), (std::vector<std::string>{"Other.qep"}));

        // A name without extension gets the profile extension; the working
        // copy takes the file's name and counts as not modified.
        recorder.Messages.clear();
        // The name field has the focus during the save, and its text must still change to the new
        // name.
        e.EditProfileName->setFocus();
        Shortcut(e, Qt::Key_S);
        EXPECT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
        EXPECT_EQ(Listing(Folders.Profiles()), (std::vector<std::string>{"Other.qep", "Shop 2.qep"}));
        EXPECT_EQ(e.Profile()->ProfileName(), "Shop 2");
        EXPECT_EQ(e.EditProfileName->text(), "Shop 2");
        EXPECT_FALSE(e.Modified());
        TvbkGenericProfile stored(TProfileKind::pkCoolingCapacity);
        // The unit matches the one DailyProfile sets, so the loaded copy can be compared with the
        // working copy.
        stored.SetNonRelativeUnit("kW");
        ASSERT_TRUE(stored.LoadProfile(Folders.File("Shop 2.qep").string()));
        ExpectSameProfile(stored, *e.Profile());
        // Not modified: OK asks nothing.
        recorder.Messages.clear();
        // A profile that still counted as modified would bring up a question here.
        dialogtest::Click(e.BtnOK);
        EXPECT_TRUE(recorder.Messages.empty());
    });
    // OK makes the call return true, and the caller's own profile now carries the name given by
    // the save.
    EXPECT_TRUE(accepted);
    EXPECT_EQ(profile.ProfileName(), "Shop 2");
}

TEST_F(ProfileEditorFiles, StandAloneSaveAlwaysAsksForTheFile)
{
    // A file of the profile's name is already there. The embedded editor would find it and ask;
    // the stand-alone editor must open the dialog all the same.
    WriteProfileFile(Folders.File("Shop.prf"), "Shop");
    TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
    editor.SetProfile(DailyProfile("Shop"), nullptr);
    dialogtest::Open(editor);
    TestMessageRecorder recorder;
    recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    Dialogs.Files = {Folders.File("Shop.prf").string()};
    // Row 1 is item 0.
    TypeIntoCell(editor.SGProfile, 1, 1, QStringLiteral("1"));
    // The question about the pending change is answered No by default, yet the typed cell ends up
    // in the file: table edits are in the working copy already.
    Shortcut(editor, Qt::Key_S);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Filter, "Profile files (*.prf)|*.prf|All files (*.*)|*.*");
    // The editor adds no overwrite question of its own here.
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Profile is modified. Apply changes?"}));
    TvbkGenericProfile stored(TProfileKind::pkCoolingCapacity);
    stored.SetNonRelativeUnit("kW");
    ASSERT_TRUE(stored.LoadProfile(Folders.File("Shop.prf").string()));
    ExpectSameProfile(stored, *editor.Profile());
    EXPECT_EQ(stored.Item(0).Value, 1.0);
}

// ---------------------------------------------------------------------------
// Open

TEST_F(ProfileEditorFiles, EmbeddedOpenTakesTheFileShapeWithTheCallersScaling)
{
    // An absolute weekly file of 10 to 20 kW every two hours.
    const auto weekly = [](TvbkGenericProfile& P) {
        // One week in steps of two hours gives 168 / 2 = 84 items.
        P.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 2);
        P.SetRelative(false);
        P.SetNonRelativeUnit("kW");
    };
    // Runs evenly from 10000 W at item 0 to 20000 W at item 83.
    const auto kW = [](int i) { return 10000.0 + 10000.0 * i / 83.0; };
    WriteProfileFile(Folders.File("Fridge.qep"), "Fridge", kW, TProfileKind::pkCoolingCapacity, weekly);
    WriteDamagedFile(Folders.File("Broken.qep"));

    TvbkGenericProfile profile = DailyProfile("Shop");
    // Differs from the file's largest value of 20 kW, so the checks can tell whose scaling was
    // kept.
    profile.DimValue().SetSIValue(50000.0);
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        const TvbkGenericProfile before(*e.Profile());
        const std::vector<std::string> beforeFiles = Listing(Folders.Profiles());
        // A damaged file: one box, nothing changed, nothing written.
        Dialogs.Files = {Folders.File("Broken.qep").string(), "", Folders.File("Fridge.qep").string()};
        Shortcut(e, Qt::Key_O);
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        // Compares the beginning alone, as more text may follow in the message.
        EXPECT_TRUE(recorder.Messages[0].Text.startsWith(
            QStringLiteral("The file \"%1\" holds no readable profile.").arg(QString::fromStdString(Folders.File("Broken.qep").string()))))
            << recorder.Messages[0].Text.toStdString();
        ExpectSameProfile(*e.Profile(), before);
        EXPECT_EQ(e.EditProfileName->text(), "Shop");
        // Still 24 items and the heading, so the table was not touched either.
        EXPECT_EQ(e.SGProfile->RowCount(), 25);
        EXPECT_EQ(Listing(Folders.Profiles()), beforeFiles);
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Shown[0].InitialDir, Folders.Profiles());
        EXPECT_EQ(Dialogs.Shown[0].FileName, "Shop");
        EXPECT_EQ(Dialogs.Shown[0].DefaultExt, "qep");

        // Closed without a file: nothing.
        Shortcut(e, Qt::Key_O);
        ExpectSameProfile(*e.Profile(), before);

        // The file's name, duration and interval; its values in per cent of
        // their largest; the caller's 50 kW.
        recorder.Messages.clear();
        ClickMenu(e, {e.FileMenu->menuAction(), e.OpenProfileCmd});
        EXPECT_TRUE(recorder.Messages.empty());
        // Taken after the open, so it shows the working copy with the file's content.
        const TvbkGenericProfile& p = *e.Profile();
        EXPECT_EQ(p.ProfileName(), "Fridge");
        EXPECT_EQ(p.DurationUnit(), TDurationUnit::duWeek);
        EXPECT_EQ(p.Duration(), 1);
        EXPECT_EQ(p.IntervalUnit(), TIntervalUnit::iuHour);
        EXPECT_EQ(p.Interval(), 2);
        EXPECT_TRUE(p.Relative());
        EXPECT_EQ(p.DimValue().GetSIValue(), 50000.0);
        ASSERT_EQ(p.ItemCount(), 84);
        // 10000 W of the largest 20000 W are 50 %, and the last item is the largest itself.
        EXPECT_DOUBLE_EQ(p.Item(0).Value, 50.0);
        EXPECT_DOUBLE_EQ(p.Item(83).Value, 100.0);
        for (std::int32_t i = 0; i < p.ItemCount(); ++i) {
            EXPECT_NEAR(p.Item(i).Value, 100.0 * kW(i) / 20000.0, 1e-9) << i;
        }
        EXPECT_EQ(e.EditProfileName->text(), "Fridge");
        EXPECT_EQ(e.CBDurationUnit->currentText(), "Week");
        EXPECT_FALSE(e.CGBWeek->isVisible());
        EXPECT_EQ(e.EditDimensioning->Value(), 50.0);
        ExpectShown(e);
        // The closing point repeats the first value.
        EXPECT_EQ(e.Curve()->YValues().back(), e.Curve()->YValues().front());
        // 50 % of the caller's 50 kW. With the file's own scale it would have been 10 kW.
        EXPECT_DOUBLE_EQ(e.Curve()->YValues().front(), 25.0);
        EXPECT_FALSE(e.Modified());
        // The caller's scaling stays in the controls.
        EXPECT_TRUE(e.CBRelativeProfile->isChecked());
        EXPECT_EQ(Listing(Folders.Profiles()), beforeFiles);
        // Without OK the caller's profile, checked after the editor closes, would keep its old
        // content.
        dialogtest::Click(e.BtnOK);
    });
    EXPECT_EQ(profile.ProfileName(), "Fridge");
    EXPECT_EQ(profile.ItemCount(), 84);
}

TEST_F(ProfileEditorFiles, StandAloneOpenShowsTheFileAsStored)
{
    const auto weekly = [](TvbkGenericProfile& P) {
        // Two days in steps of 30 minutes: 96 items.
        P.SetProfileDurInt(TDurationUnit::duDay, TIntervalUnit::iuMin, 2, 30);
        P.SetRelative(false);
    };
    // The values go from 1000 to 7000 W and start again, in absolute form.
    WriteProfileFile(Folders.File("Fridge.prf"), "Fridge", [](int i) { return 1000.0 * (i % 7 + 1); },
                     TProfileKind::pkCoolingCapacity, weekly);
    // Loaded without the editor, as the measure of what the editor should show.
    TvbkGenericProfile stored(TProfileKind::pkCoolingCapacity);
    stored.SetNonRelativeUnit("kW");
    ASSERT_TRUE(stored.LoadProfile(Folders.File("Fridge.prf").string()));
    TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
    editor.SetProfile(DailyProfile("Shop"), nullptr);
    dialogtest::Open(editor);
    Dialogs.Files = {Folders.File("Fridge.prf").string()};
    Shortcut(editor, Qt::Key_O);
    // Unlike the embedded editor, the stand-alone one takes the file over whole: the values stay
    // absolute, and the relative switch follows the file.
    ExpectSameProfile(*editor.Profile(), stored);
    EXPECT_FALSE(editor.CBRelativeProfile->isChecked());
    EXPECT_EQ(editor.EditDuration->Value(), 2.0);
    EXPECT_EQ(editor.CBIntervalUnit->currentText(), "Minute");
    EXPECT_EQ(editor.EditInterval->Value(), 30.0);
    ExpectShown(editor);
}

// ---------------------------------------------------------------------------
// Import

namespace {

// Import by the menu: the file, then the options dialog answered by Options
// (which presses a button).
void ImportByMenu(TvbkGenericProfileDlg& E, TFileDialogs& Dialogs, const fs::path& File,
                  const std::function<void(TImportProfileDlg&)>& Options, bool* OptionsShown = nullptr)
{
    // Both answers must be ready before the menu click, because the file dialog and the options
    // dialog run inside it.
    Dialogs.Files = {File.string()};
    dialogtest::TNextModal next(
        [&](QDialog& D) {
            // Should a different dialog come up, the cast gives null and the check fails before
            // Options touches it.
            auto* options = dynamic_cast<TImportProfileDlg*>(&D);
            ASSERT_NE(options, nullptr);
            Options(*options);
        },
        &E);
    ClickMenu(E, {E.FileMenu->menuAction(), E.ImportProfileCmd});
    // Callers that pass no OptionsShown expect the options dialog to appear. The others are told
    // whether it did and judge for themselves.
    if (OptionsShown != nullptr) {
        *OptionsShown = next.Ran();
    } else {
        EXPECT_TRUE(next.Ran());
    }
}

// Relies on plain text being the preset choice, and checks it.
void PlainOK(TImportProfileDlg& D)
{
    EXPECT_TRUE(D.RBPlain->isChecked());
    dialogtest::Click(D.OKBtn);
}

// The csv choice has to be clicked before OK, as plain text is preset.
void CsvOK(TImportProfileDlg& D)
{
    dialogtest::Click(D.RBExcel);
    dialogtest::Click(D.OKBtn);
}

}  // namespace

TEST_F(ProfileEditorFiles, PlainTextImportIntoAnAbsoluteLoadAsksAndGivesPerCent)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "Hours.txt";
    WritePlainText(file);
    // An absolute profile is needed for the question: plain numbers carry no unit, so the editor
    // has to ask whether they may be read as capacities.
    TvbkGenericProfile profile = AbsoluteDailyProfile("Shop");
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // An absolute profile has no use for a dimensioning value, so its panel is hidden.
        EXPECT_FALSE(e.PanelDimensioning->isVisible());
        const TvbkGenericProfile before(*e.Profile());
        // Built here as a whole, with the full path, so that a change in the wording or the
        // quoting is noticed.
        const std::string question = "Values in \"" + file.string() +
                                     "\" will be treated as capacities, and converted to percent values. Please use "
                                     "csv based import if you need more control over how data is imported.\n\r"
                                     "Import file anyway?";
        // The options dialog without the interval panel (the editor hides
        // the interval), then No.
        recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
        ImportByMenu(e, Dialogs, file, [](TImportProfileDlg& D) {
            // isVisibleTo asks about the panel's own state relative to the dialog, whether or not
            // the dialog itself is on the screen.
            EXPECT_FALSE(D.PanelInterval->isVisibleTo(&D));
            PlainOK(D);
        });
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation), (std::vector<std::string>{question}));
        // The options were accepted, but the No to the question must still leave the profile as it
        // was.
        ExpectSameProfile(*e.Profile(), before);
        // Cancel in the options dialog asks nothing.
        recorder.Messages.clear();
        ImportByMenu(e, Dialogs, file, [](TImportProfileDlg& D) { dialogtest::Click(D.CancelBtn); });
        EXPECT_TRUE(recorder.Messages.empty());
        ExpectSameProfile(*e.Profile(), before);

        // Yes: 24 per-cent items, as the profile's own import gives them.
        recorder.DefaultAnswer = TvbkMsgAnswer::maYes;
        ImportByMenu(e, Dialogs, file, PlainOK);
        // The reference starts from the state before the import, so whatever the import leaves
        // alone is equal on both sides.
        TvbkGenericProfile reference(before);
        // The interval is fixed at one hour, since the options dialog did not offer one.
        reference.ImportFromTextFile(file.string(), e.Durations(), true, TIntervalUnit::iuHour, 1);
        ExpectSameProfile(*e.Profile(), reference);
        ASSERT_EQ(e.Profile()->ItemCount(), 24);
        EXPECT_TRUE(e.Profile()->Relative());
        // The last line, 74, is the largest and becomes 100 %; the first, 5, becomes 100 * 5 / 74,
        // about 6.76 %.
        EXPECT_DOUBLE_EQ(e.Profile()->Item(23).Value, 100.0);
        EXPECT_DOUBLE_EQ(e.Profile()->Item(0).Value, 100.0 * 5 / 74);
        // The profile takes the name of the file without its extension.
        EXPECT_EQ(e.EditProfileName->text(), "Hours");
        ExpectShown(e);
    });
}

TEST_F(ProfileEditorFiles, PlainTextImportTakesTheIntervalOfTheOptions)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "Half hours.dat";
    WritePlainText(file);
    TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
    // Stand-alone on purpose: here the options dialog does show the interval.
    editor.SetProfile(DailyProfile("Shop"), nullptr);
    dialogtest::Open(editor);
    const TvbkGenericProfile before(*editor.Profile());
    ImportByMenu(editor, Dialogs, file, [&](TImportProfileDlg& D) {
        EXPECT_TRUE(D.PanelInterval->isVisible());
        std::vector<std::string> units;
        for (int i = 0; i < D.CBIntervalUnit->count(); ++i) {
            units.push_back(D.CBIntervalUnit->itemText(i).toStdString());
        }
        // The editor fills in its own unit names; the dialog on its own starts with "Sec".
        EXPECT_EQ(units, (std::vector<std::string>{"Second", "Minute", "Hour", "Day", "Week", "Month"}));
        EXPECT_EQ(D.CBIntervalUnit->currentIndex(), 0);
        D.CBIntervalUnit->setFocus();
        // One step down from index 0 selects "Minute".
        QTest::keyClick(D.CBIntervalUnit, Qt::Key_Down);
        EXPECT_EQ(D.CBIntervalUnit->currentText(), "Minute");
        dialogtest::TypeOver(D.EditInterval, QStringLiteral("30"));
        PlainOK(D);
    });
    TvbkGenericProfile reference(before);
    // The same choice as typed into the dialog: 30 minutes.
    reference.ImportFromTextFile(file.string(), AllDurationUnits, false, TIntervalUnit::iuMin, 30);
    ExpectSameProfile(*editor.Profile(), reference);
    EXPECT_EQ(editor.Profile()->IntervalUnit(), TIntervalUnit::iuMin);
    EXPECT_EQ(editor.Profile()->Interval(), 30);
    // 24 values of 30 minutes make 12 hours, so the duration follows from the number of lines and
    // the interval.
    EXPECT_EQ(editor.CBDurationUnit->currentText(), "Hour");
    EXPECT_EQ(editor.EditDuration->Value(), 12.0);
    EXPECT_EQ(editor.CBIntervalUnit->currentText(), "Minute");
    EXPECT_EQ(editor.EditInterval->Value(), 30.0);
    ExpectShown(editor);
}

TEST_F(ProfileEditorFiles, PlainTextImportRefusesTemperaturesAndBadFiles)
{
    testsupport::TempDir dir;
    const fs::path good = dir / "Hours.txt";
    WritePlainText(good);
    const fs::path bad = dir / "Bad.txt";
    // The third line is no number, with good lines before and after it, so a partial import would
    // show.
    testsupport::WriteText(bad, "5\r\n6\r\nabc\r\n7\r\n");
    // A temperature profile: refused with a warning.
    {
        TvbkGenericProfile temperatures(TProfileKind::pkTemperature);
        temperatures.SetProfileName("Evaporation");
        TestMessageRecorder recorder;
        Edit(
            temperatures,
            [&](TvbkGenericProfileDlg& e) {
                const TvbkGenericProfile before(*e.Profile());
                // The file itself is a good one, so the refusal is due to the kind of profile. It
                // comes after the options dialog, where csv could still have been chosen.
                ImportByMenu(e, Dialogs, good, PlainOK);
                EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkWarning),
                          (std::vector<std::string>{"Plain-text file import not supported when importing "
                                                    "temperatures. Please use csv based import instead."}));
                EXPECT_EQ(recorder.Messages.size(), 1u);
                ExpectSameProfile(*e.Profile(), before);
            },
            nullptr, "tep", false, false);
    }
    // A line that is no number: one error box, nothing changed.
    TvbkGenericProfile profile = DailyProfile("Shop");
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        const TvbkGenericProfile before(*e.Profile());
        // The table is kept too, since it could change even while the profile stays the same.
        const std::vector<double> table = TableValues(*e.SGProfile);
        ImportByMenu(e, Dialogs, bad, PlainOK);
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        // The message has to quote the text that could not be read.
        EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("\"abc\""))) << recorder.Messages[0].Text.toStdString();
        ExpectSameProfile(*e.Profile(), before);
        EXPECT_EQ(TableValues(*e.SGProfile), table);
        EXPECT_EQ(e.EditProfileName->text(), "Shop");
    });
}

// ---------------------------------------------------------------------------
// Export and csv import

TEST_F(ProfileEditorFiles, ExcelExportCarriesTheEditorsCommentsAndImportsBack)
{
    // Compares the export line by line with one made by the profile itself, then imports the file
    // again to close the circle.
    testsupport::TempDir dir;
    TvbkGenericProfile profile = DailyProfile("Shop");
    profile.ConstValue().SetSIValue(5.0);
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // A pending change of the dimensioning value is not exported.
        dialogtest::TypeOver(e.EditDimensioning, QStringLiteral("99"));
        const TvbkGenericProfile before(*e.Profile());
        const fs::path csv = dir / "Shop.csv";
        // Queued without extension; the file checked below has ".csv" added.
        Dialogs.Files = {(dir / "Shop").string()};
        ClickMenu(e, {e.FileMenu->menuAction(), e.ExportProfileMenu->menuAction(), e.ExportToExcelCmd});
        ASSERT_TRUE(fs::exists(csv));
        // Beside the header lines, in order, what the editor lets a user
        // change there.
        const std::string x = "This is the only allowable value!";
        // One comment for each of the seven header lines. The second lists the codes a user may
        // enter for the duration unit, the last one is empty.
        const std::vector<std::string> comments = {x, "3=Day,4=Week,6=Year", x, x, x, x, ""};
        TvbkStringList built;
        e.BuildExportComments(built);
        EXPECT_EQ(built.Lines(), comments);
        const fs::path plain = dir / "plain.csv";
        // Null instead of a comment list gives the bare export to compare with.
        before.ExportToExcel(plain.string(), nullptr);
        TvbkStringList written;
        written.SetText(testsupport::ReadText(csv));
        TvbkStringList bare;
        bare.SetText(testsupport::ReadText(plain));
        ASSERT_EQ(written.Count(), bare.Count());
        // Seven header lines and one line for each of the 24 hours.
        ASSERT_EQ(written.Count(), 7 + 24);
        for (int i = 0; i < written.Count(); ++i) {
            // A header line is the bare line, a comma and its comment. The last header line, whose
            // comment is empty, therefore ends in a comma; the value lines are the same in both
            // files.
            EXPECT_EQ(written[i], i < 7 ? bare[i] + "," + comments[static_cast<size_t>(i)] : bare[i]) << i;
        }
        // 3 is the code for Day in the list of comments above.
        EXPECT_EQ(written[1].rfind("Duration unit =,3,", 0), 0u);

        // The csv import of the export gives the same profile again.
        ImportByMenu(e, Dialogs, csv, CsvOK);
        EXPECT_TRUE(recorder.Messages.empty());
        TvbkGenericProfile reference(before);
        reference.ImportFromExcel(csv.string());
        ExpectSameProfile(*e.Profile(), reference);
        for (std::int32_t i = 0; i < before.ItemCount(); ++i) {
            // The values went through text and back, so a tiny difference is allowed.
            EXPECT_NEAR(e.Profile()->Item(i).Value, before.Item(i).Value, 1e-9) << i;
        }
        // 20 kW and not the 99 typed before, and the field now shows the imported value in place
        // of the pending one.
        EXPECT_EQ(e.Profile()->DimValue().GetSIValue(), 20000.0);
        EXPECT_EQ(e.EditDimensioning->Value(), 20.0);
        ExpectShown(e);
    });
}

TEST_F(ProfileEditorFiles, CsvImportOfAbsoluteTemperaturesShowsThemInDegrees)
{
    testsupport::TempDir dir;
    TvbkGenericProfile source(TProfileKind::pkTemperature);
    // One week in steps of six hours gives 168 / 6 = 28 items.
    source.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 6);
    source.SetRelative(false);
    for (std::int32_t i = 0; i < source.ItemCount(); ++i) {
        // Starts at 263.15 K, which is -10 °C, and rises by 1 K per item up to 290.15 K, or 17 °C,
        // at item 27.
        source.SetSIProfileValueIdx(i, 263.15 + i);
    }
    const fs::path csv = dir / "Outside.csv";
    source.ExportToExcel(csv.string(), nullptr);
    TvbkGenericProfile temperatures(TProfileKind::pkTemperature);
    temperatures.SetProfileName("Evaporation");
    Edit(
        temperatures,
        [&](TvbkGenericProfileDlg& e) {
            // Copied before the import, because the working copy is replaced by it.
            TvbkGenericProfile reference(*e.Profile());
            ImportByMenu(e, Dialogs, csv, CsvOK);
            reference.ImportFromExcel(csv.string());
            ExpectSameProfile(*e.Profile(), reference);
            EXPECT_EQ(e.CBDurationUnit->currentText(), "Week");
            // 28 items and the heading.
            ASSERT_EQ(e.SGProfile->RowCount(), 29);
            EXPECT_NEAR(e.SGProfile->FloatValue(1, 1), -10.0, 1e-9);
            EXPECT_NEAR(e.SGProfile->FloatValue(1, 28), 17.0, 1e-9);
            ExpectShown(e);
        },
        nullptr, "tep", false, false);
}

TEST_F(ProfileEditorFiles, CsvThatCannotBeReadChangesNothing)
{
    testsupport::TempDir dir;
    TvbkGenericProfile source = DailyProfile("Source");
    const fs::path csv = dir / "Source.csv";
    // Starts from a proper export, so the missing line is the one thing wrong with the damaged
    // file.
    source.ExportToExcel(csv.string(), nullptr);
    // Without its fourth header line.
    TvbkStringList lines;
    lines.SetText(testsupport::ReadText(csv));
    std::string cut;
    for (int i = 0; i < lines.Count(); ++i) {
        // Index 3 is the fourth line, which lies among the seven header lines.
        if (i != 3) {
            cut += lines[i] + "\r\n";
        }
    }
    const fs::path damaged = dir / "Damaged.csv";
    testsupport::WriteText(damaged, cut);
    // A file that is gone when it is read.
    const fs::path gone = dir / "Gone.csv";

    TvbkGenericProfile profile = DailyProfile("Shop");
    TestMessageRecorder recorder;
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        const TvbkGenericProfile before(*e.Profile());
        // Kept so that both failed imports can be shown to leave the table alone as well.
        const std::vector<double> table = TableValues(*e.SGProfile);
        ImportByMenu(e, Dialogs, damaged, CsvOK);
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        // The message must name the file it could not read.
        EXPECT_TRUE(recorder.Messages[0].Text.contains(QString::fromStdString(damaged.string())))
            << recorder.Messages[0].Text.toStdString();
        ExpectSameProfile(*e.Profile(), before);
        EXPECT_EQ(TableValues(*e.SGProfile), table);

        recorder.Messages.clear();
        // This path was not created, so the import fails at opening, before there is content to
        // judge. The options dialog still comes first.
        ImportByMenu(e, Dialogs, gone, CsvOK);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  (std::vector<std::string>{"The file could not be opened. It may be locked by another application."}));
        EXPECT_EQ(recorder.Messages.size(), 1u);
        ExpectSameProfile(*e.Profile(), before);
        EXPECT_EQ(TableValues(*e.SGProfile), table);
        EXPECT_EQ(e.EditProfileName->text(), "Shop");
    });
    // The failed import has not created the missing file either.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Damaged.csv", "Source.csv"}));
}

TEST_F(ProfileEditorFiles, TextExportWritesTheWorkingCopysValues)
{
    testsupport::TempDir dir;
    TvbkGenericProfile profile = AbsoluteDailyProfile("Shop");
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // Queued without extension; ".txt" is added on export.
        Dialogs.Files = {(dir / "Shop values").string()};
        ClickMenu(e, {e.FileMenu->menuAction(), e.ExportProfileMenu->menuAction(), e.ExportToTextCmd});
        const fs::path expected = dir / "expected.txt";
        // The profile's own export is the measure for the one made through the menu.
        e.Profile()->ExportToText(expected.string());
        ASSERT_TRUE(fs::exists(dir / "Shop values.txt"));
        EXPECT_EQ(testsupport::ReadText(dir / "Shop values.txt"), testsupport::ReadText(expected));
        TvbkStringList lines;
        lines.SetText(testsupport::ReadText(expected));
        ASSERT_EQ(lines.Count(), 24);
        // An absolute profile is written in watts, as stored, and not in the kW that the editor
        // shows.
        EXPECT_EQ(lines[0], "10000");
        // Item 23 is 10000 + 1000 * 23.
        EXPECT_EQ(lines[23], "33000");
    });
}

// ---------------------------------------------------------------------------
// BSim load

TEST_F(ProfileEditorFiles, BSimLoadRefreshesTheEditorAndOffersToSaveIt)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "Office building.txt";
    // The first column repeats 10 to 33 every day, the second is constantly 100. Taking the wrong
    // column would give 100 % throughout.
    WriteBSimFile(file, {"Zone A", "Zone B"}, [](int Column, int Hour) {
        return Column == 0 ? 10.0 + Hour % 24 : 100.0;
    });
    // Passed to the editor, so that the test can see the load reach the store.
    TvbkProfileStore store;
    TvbkGenericProfile profile = DailyProfile("Shop");
    TestMessageRecorder recorder;
    recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    Edit(
        profile,
        [&](TvbkGenericProfileDlg& e) {
            // The column dialog: the first column ticked by a click, OK.
            Dialogs.Files = {file.string(), (fs::path(Folders.Profiles()) / "Office building.qep").string()};
            // The column dialog opens inside the click on the BSim button, so its answer is set up
            // first.
            dialogtest::TNextModal columns(
                [&](QDialog& D) {
                    // Reached by object name, as the dialog's own class is not used here.
                    auto* list = D.findChild<QListWidget*>(QStringLiteral("LBColumns"));
                    ASSERT_NE(list, nullptr);
                    ASSERT_EQ(list->count(), 2);
                    const QRect box = list->visualItemRect(list->item(0));
                    // Ten pixels in from the left edge of the row lies its check box.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint(box.left() + 10, box.center().y()));
                    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
                    dialogtest::Click(D.findChild<QPushButton*>(QStringLiteral("OKBtn")));
                },
                &e);
            dialogtest::Click(e.BtnLoadBSim);
            Settle();
            EXPECT_TRUE(columns.Ran());
            const TvbkGenericProfile& p = *e.Profile();
            EXPECT_TRUE(p.BSimProfile());
            // 365 days of 24 hours.
            EXPECT_EQ(p.ItemCount(), 8760);
            EXPECT_EQ(p.ProfileName(), "Office building");
            // Hour 0 has 10 of the largest 33, about 30.3 %; hour 23 has the 33 itself.
            EXPECT_DOUBLE_EQ(p.Item(0).Value, 100.0 * 10 / 33);
            EXPECT_DOUBLE_EQ(p.Item(23).Value, 100.0);
            EXPECT_EQ(e.CBDurationUnit->currentText(), "Year");
            // The table has the heading on top of the 8760 values, the chart its closing point.
            EXPECT_EQ(e.SGProfile->RowCount(), 8761);
            EXPECT_EQ(e.Curve()->Count(), 8761);
            EXPECT_EQ(e.EditProfileName->text(), "Office building");
            EXPECT_TRUE(store.BSim());
            // Save came at once, through the save dialog with the BSim
            // file's name; the profile asked nothing (it was refreshed).
            ASSERT_EQ(Dialogs.Shown.size(), 2u);
            EXPECT_FALSE(Dialogs.Shown[0].Save);
            EXPECT_TRUE(Dialogs.Shown[1].Save);
            EXPECT_EQ(Dialogs.Shown[1].FileName, "Office building");
            EXPECT_EQ(Dialogs.Shown[1].InitialDir, Folders.Profiles());
            // The default answer is No, so a question here would have stopped or changed the save;
            // none was asked.
            EXPECT_TRUE(recorder.Messages.empty());
            TvbkGenericProfile stored(TProfileKind::pkCoolingCapacity);
            stored.SetNonRelativeUnit("kW");
            // Found under the path queued for the second dialog, so the offered save really wrote
            // the loaded profile.
            ASSERT_TRUE(stored.LoadProfile(Folders.File("Office building.qep").string()));
            ExpectSameProfile(stored, p);
            EXPECT_FALSE(e.Modified());
        },
        &store);
}

// ---------------------------------------------------------------------------
// Screenshot

TEST_F(ProfileEditorFiles, ScreenshotWithTheFileMenuOpen)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "Hours.txt";
    WritePlainText(file);
    TvbkGenericProfile profile = DailyProfile("Shop");
    Edit(profile, [&](TvbkGenericProfileDlg& e) {
        // The fixed size keeps the pictures comparable and leaves room for both menus inside the
        // editor.
        e.resize(1080, 660);
        Settle();
        ImportByMenu(e, Dialogs, file, PlainOK);
        ASSERT_EQ(e.Profile()->ItemCount(), 24);
        testsupport::SaveScreenshot(e, "imported");
        // The File menu and its "Export profile" submenu open.
        QTest::mouseClick(e.MainMenu, Qt::LeftButton, Qt::NoModifier,
                          e.MainMenu->actionGeometry(e.FileMenu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.FileMenu->isVisible(); }, 2000));
        const QPoint at = e.FileMenu->actionGeometry(e.ExportProfileMenu->menuAction()).center();
        // The same small movement as in ClickMenu, needed before the menu accepts the click.
        QTest::mouseMove(e.FileMenu, at + QPoint(0, 1));
        QTest::mouseMove(e.FileMenu, at);
        QTest::mouseClick(e.FileMenu, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.ExportProfileMenu->isVisible(); }, 2000));
        Settle();
        // The menus are windows of their own: painted over the editor where
        // they stand.
        QImage shot = e.grab().toImage();
        {
            // The painter lives in its own block, so painting on the image has ended before it is
            // saved.
            QPainter painter(&shot);
            for (QMenu* menu : {e.FileMenu, e.ExportProfileMenu}) {
                // Both positions are taken in screen coordinates; their difference is where the
                // menu stands on the editor's picture.
                const QPoint place = menu->mapToGlobal(QPoint(0, 0)) - e.mapToGlobal(QPoint(0, 0));
                painter.drawImage(place, menu->grab().toImage());
                // A menu that reached beyond the editor would be cut off in the picture.
                EXPECT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(QRect(place, menu->size())))
                    << menu->objectName().toStdString();
            }
        }
        testsupport::SaveScreenshot(shot, "file-menu");
        // Closed here, so no menu is still open when Edit rejects the editor.
        e.FileMenu->hide();
        Settle();
    });
}
