// Every entry of every menu of the main window, chosen as a user chooses
// it (the menu opened by a click on its title or by Alt and its letter,
// the entry clicked), reaches its command: a table of the entries and what
// each must do. A menu entry that is not in the table, or one bound to
// nothing, fails.
#include "AppTestSupport.h"

#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::TMenuOpening;

std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

struct TMenuWindow {
    TMenuWindow()
    {
        Window = Home.Start();
        Window->SetFileOpener([this](const std::string& F) {
            Opened.push_back(F);
            return true;
        });
        Window->SetProcessStarter([this](const std::string& P) {
            Started.push_back(P);
            return true;
        });
        Window->resize(1100, 760);
    }
    // The object name of the last modal dialog, and forgets it.
    std::string LastDialog()
    {
        if (Home.Dialogs.empty())
            return {};
        std::string last = Home.Dialogs.back();
        Home.Dialogs.clear();
        return last;
    }

    testsupport::TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    apptest::TRecordedFileDialogs Files;
    testsupport::TempDir Saves;
    std::unique_ptr<TFQuelvor> Window;
    std::vector<std::string> Opened, Started;
};

// One entry: its path, how its menu is opened, what is arranged before and
// what it must have done after.
struct TEntry {
    QStringList Path;
    TMenuOpening How;
    std::function<void(TMenuWindow&)> Before;
    std::function<void(TMenuWindow&)> Check;
};

TEST(MainWindowMenus, EveryEntryChosenByMouseOrKeyboardReachesItsCommand)
{
    TMenuWindow f;
    TFQuelvor& w = *f.Window;
    const std::string help = w.ProductVersionHandler()->HelpFileName();
    const std::string saveAs = (f.Saves.path() / "Hall.qvrprj").string();
    const auto title = [&] { return w.windowTitle().toStdString(); };

    const std::vector<TEntry> table{
        // A copy of the sample project: the later commands ask whether to
        // save it, and the recorder answers Yes.
        {{"File", "Open Project..."}, TMenuOpening::Keyboard,
         [&](TMenuWindow& F) {
             const fs::path copy = F.Saves.path() / "Example.qvrprj";
             fs::copy_file(SampleProject(), copy);
             F.Files.Answers.push_back(copy.string());
         },
         [&](TMenuWindow& F) {
             ASSERT_EQ(F.Files.Seen.size(), 1u);
             EXPECT_FALSE(F.Files.Seen.back().Save);
             EXPECT_EQ(title(), "Example.qvrprj - Quelvor");
         }},
        {{"File", "New Project"}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow&) { EXPECT_EQ(title(), "Untitled.qvrprj - Quelvor"); }},
        // The recent file (its entry's text as the list shows it).
        {{"File", "Reopen Project", "*"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow&) { EXPECT_EQ(title(), "Example.qvrprj - Quelvor"); }},
        {{"File", "Save Project As..."}, TMenuOpening::Mouse,
         [&](TMenuWindow& F) { F.Files.Answers.push_back(saveAs); },
         [&](TMenuWindow& F) {
             EXPECT_TRUE(F.Files.Seen.back().Save);
             EXPECT_TRUE(fs::exists(saveAs));
             EXPECT_EQ(title(), "Hall.qvrprj - Quelvor");
         }},
        {{"File", "Save Project"}, TMenuOpening::Keyboard, [&](TMenuWindow&) { fs::remove(saveAs); },
         [&](TMenuWindow&) { EXPECT_TRUE(fs::exists(saveAs)); }},
        {{"Options", "Preferences..."}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow& F) { EXPECT_EQ(F.LastDialog(), "PreferencesDlg"); }},
        {{"Options", "Language..."}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow& F) { EXPECT_EQ(F.LastDialog(), "LanguageDlg"); }},
        {{"Options", "Units", "American (°F, psi, kBTU/h,...)"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow&) {
             EXPECT_EQ(TemperatureUnitStr(), "°F");
             EXPECT_TRUE(w.OptionsUnitsAmerican->isChecked());
         }},
        {{"Options", "Units", "SI (K, Pa, W,...)"}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow&) {
             EXPECT_EQ(TemperatureUnitStr(), "K");
             EXPECT_TRUE(w.OptionsUnitsSI->isChecked());
         }},
        {{"Options", "Units", "European (°C, bar, kW,...)"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow&) {
             EXPECT_EQ(TemperatureUnitStr(), "°C");
             EXPECT_TRUE(w.OptionsUnitsEuropean->isChecked());
         }},
        {{"Options", "Units", "Custom..."}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow& F) { EXPECT_EQ(F.LastDialog(), "UnitSystemDlg"); }},
        {{"Options", "Show Overview"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow&) {
             EXPECT_TRUE(w.PanelOverview->isVisible());
             EXPECT_TRUE(w.OptionsShowOverviewCmd->isChecked());
         }},
        {{"Help", "Help"}, TMenuOpening::Keyboard, [&](TMenuWindow&) { testsupport::WriteText(help, "%PDF-1.4"); },
         [&](TMenuWindow& F) {
             fs::remove(help);
             EXPECT_EQ(F.Opened, std::vector<std::string>{help});
         }},
        {{"Help", "About"}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow& F) { EXPECT_EQ(F.LastDialog(), "AboutQuelvorDlg"); }},
        {{"Help", "Changelog"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow& F) { EXPECT_EQ(F.LastDialog(), "UpdateFeedDlg"); }},
        {{"Help", "Updates..."}, TMenuOpening::Mouse, nullptr,
         [&](TMenuWindow& F) {
             // The dialog follows on the main loop.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !F.Home.Dialogs.empty(); }, 5000));
             EXPECT_EQ(F.LastDialog(), "UpdateQuelvorDlg");
         }},
        {{"File", "Exit"}, TMenuOpening::Keyboard, nullptr,
         [&](TMenuWindow&) { EXPECT_FALSE(w.isVisible()); }},
    };

    std::set<QStringList> listed;
    for (const TEntry& e : table)
        listed.insert(e.Path);
    bool checkedTheMenus = false;
    for (const TEntry& e : table) {
        SCOPED_TRACE(e.Path.join(" > ").toStdString());
        if (e.Before)
            e.Before(f);
        if (e.Path[0] == "File" && e.Path[1] == "Exit" && !checkedTheMenus) {
            ADD_FAILURE() << "the menus were not compared with the table";
        }
        f.Home.Dialogs.clear();
        QStringList path = e.Path;
        if (path.back() == "*") {
            for (const QStringList& entry : testsupport::MenuEntries(w, path[0]))
                if (entry.size() == path.size() && entry.mid(0, path.size() - 1) == path.mid(0, path.size() - 1))
                    path = entry;
            ASSERT_TRUE(path.back().endsWith("Example.qvrprj")) << path.back().toStdString();
        }
        ASSERT_TRUE(testsupport::ChooseMenuEntry(w, path, e.How));
        e.Check(f);
        if (e.Path[0] == "File" && e.Path[1] == "Reopen Project") {
            // Every entry of every menu is in the table (the recent files
            // listed once there is one).
            for (const QString& menu : {QString("File"), QString("Options"), QString("Help")})
                for (QStringList entry : testsupport::MenuEntries(w, menu)) {
                    if (entry.size() == 3 && entry[1] == "Reopen Project")
                        entry.back() = "*";
                    EXPECT_TRUE(listed.count(entry)) << "no row for " << entry.join(" > ").toStdString();
                }
            EXPECT_EQ(w.menuBar()->actions().size(), 3);
            checkedTheMenus = true;
        }
    }
    EXPECT_TRUE(f.Started.empty());
}

}  // namespace
