// Every entry of every menu of the editor's main window, chosen as a user
// chooses it (the menu opened by a click on its title or by Alt and its
// letter, the entry clicked), reaches its command: a table of the entries
// and what each shows first (its dialog, file dialog, question or message,
// or the window's end). An entry missing from the table, or one bound to
// nothing, fails.
#include "MVardel.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "UVardelVersionHandler.h"
#include "VardelTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vardeltest;

namespace {

using testsupport::TMenuOpening;

// One window and one database serve every row of the table, so a row starts from whatever the rows
// before it left behind. Dialogs are rejected and questions answered with No, which lets the same
// compressor stay selected through most of the run.
TEST(VardelMenus, EveryEntryChosenByMouseOrKeyboardReachesItsCommand)
{
    TVardelHome home;
    TVardelFileDialogs files;
    testsupport::TestMessageRecorder messages;
    // The discontinue and delete entries ask before they act. With No as the answer their question
    // is recorded, while the compressor stays in place for the rows that follow.
    messages.DefaultAnswer = TvbkMsgAnswer::maNo;
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    for (int m = 0; m < database.Count(); ++m)
        for (int c = 0; c < database.GetCompressors(m)->Count(); ++c)
            database.AddToRefrigList(database.GetCompressors(m)->GetItem(c)->RNumber());
    std::vector<std::string> dialogs;
    auto window = std::make_unique<TMainVardel>(home.NewHandler());
    // The window holds a plain pointer to the database. The database is declared before the window
    // and is therefore destroyed after it.
    window->FManList = &database;
    // Commands hand their dialogs to this function, which notes the object name and returns
    // Rejected without showing anything. The command then carries on as after Cancel and the test
    // does not block.
    window->SetModalRunner([&](QDialog& D) {
        dialogs.push_back(D.objectName().toStdString());
        return int(QDialog::Rejected);
    });
    window->resize(1100, 760);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->FillRefrigerantFilter();
    window->FillCompressorTree("");
    window->TVComps->expandAll();
    // A compressor selected, as the commands on one need.
    QTreeWidgetItem* node = nullptr;
    // Manufacturer nodes carry no compressor, so the first node that yields one is taken; the test
    // on node in the loop condition ends the walk there.
    for (QTreeWidgetItemIterator it(window->TVComps); *it && node == nullptr; ++it)
        if (VardelNodeCompressor(*it) != nullptr)
            node = *it;
    ASSERT_NE(node, nullptr);
    // The click position comes from the item's rectangle in the viewport, so the row has to be
    // expanded and scrolled into view before that rectangle is read.
    window->TVComps->scrollToItem(node);
    QTest::mouseClick(window->TVComps->viewport(), Qt::LeftButton, {}, window->TVComps->visualItemRect(node).center());
    // This also protects the lambda below, which dereferences the selected compressor without a
    // test of its own.
    ASSERT_NE(window->SelectedCompressor(), nullptr);

    // The help file beside the program, opened by the test.
    const std::string help = home.NewHandler()->HelpFileName();
    std::vector<std::string> helpOpened;
    // Records the path and reports success in place of starting a viewer. The opener it replaces
    // is put back once the table has run.
    const TvbkLocalFileOpener openerBefore = vbkSetLocalFileOpener([&](const std::string& File, const std::string&) {
        helpOpened.push_back(File);
        return true;
    });
    bool saving = false;
    const TvbkCompressorPolynomial* copied = nullptr;

    // What the entry did first: "dialog <name>", "file dialog", "folder
    // dialog", "message <text>" or "closed".
    const auto happened = [&]() -> std::string {
        // The kinds are tested in a fixed order, not by time: an entry that recorded both a dialog
        // and a message is reported as the dialog. Within one kind the first record counts.
        if (!dialogs.empty())
            return "dialog " + dialogs.front();
        if (!files.Seen.empty())
            return files.Seen.front().Save ? "save dialog" : "open dialog";
        if (files.FolderDialogs > 0)
            return "folder dialog";
        if (!messages.Messages.empty())
            return "message " + messages.Messages.front().Text.toStdString();
        if (!helpOpened.empty())
            return "help opened";
        if (!window->isVisible())
            return "closed";
        // A clear modified flag proves a save only if it was set beforehand, so this answer is
        // limited to the row that set it.
        if (saving && !window->FModified)
            return "saved";
        // The selection must have moved to another object since the entry was chosen, and the new
        // one must carry " copy" in its name.
        if (window->SelectedCompressor() != copied &&
            window->SelectedCompressor()->GetIDName().find(" copy") != std::string::npos)
            return "copy selected";
        return "nothing";
    };

    struct TEntry {
        QStringList Path;
        TMenuOpening How;
        std::string Did;
    };
    // Order matters in two places. The rows whose text names 2CSL-6K-4SU stand before the
    // frequency change, which moves the selection to a copy, and Exit stands last because it
    // closes the window the others need. Mouse and keyboard alternate from row to row.
    const std::vector<TEntry> table{
        {{"File", "Save Database..."}, TMenuOpening::Keyboard, "saved"},
        {{"File", "Export Compressor(s)..."}, TMenuOpening::Mouse, "dialog ExportCompressorsDlg"},
        {{"File", "Import CSV"}, TMenuOpening::Keyboard, "open dialog"},
        {{"File", "Export metadata to CSV"}, TMenuOpening::Mouse, "dialog ExportCompressorsDlg"},
        {{"File", "Update metadata from CSV"}, TMenuOpening::Keyboard, "open dialog"},
        {{"File", "Browse Database..."}, TMenuOpening::Mouse, "dialog VardelBrowserDlg"},
        {{"File", "Browse User Compressors..."}, TMenuOpening::Keyboard, "dialog VardelBrowserDlg"},
        {{"File", "Export Database..."}, TMenuOpening::Mouse, "save dialog"},
        {{"File", "Import Database..."}, TMenuOpening::Keyboard, "open dialog"},
        {{"File", "Database Statistics"}, TMenuOpening::Mouse, "dialog DatabaseStatsDlg"},
        {{"File", "Print Report"}, TMenuOpening::Keyboard, "dialog PrintSelectDlg"},
        {{"Edit", "New Compressor"}, TMenuOpening::Mouse, "dialog NewCompressorDlg"},
        {{"Edit", "Edit Compressor"}, TMenuOpening::Keyboard, "dialog NewCompressorDlg"},
        {{"Edit", "Copy to new"}, TMenuOpening::Mouse, "dialog NewCompressorDlg"},
        {{"Edit", "Scale Compressor - Size..."}, TMenuOpening::Keyboard, "dialog ScaleSizeDlg"},
        {{"Edit", "Scale Compressor - Efficiency..."}, TMenuOpening::Mouse, "dialog ScaleEfficiencyDlg"},
        {{"Edit", "Create Two Step Compressor..."}, TMenuOpening::Keyboard, "dialog TwoStepCompDlg"},
        {{"Edit", "Create Speed Controlled Version..."}, TMenuOpening::Mouse, "dialog SpeedCompDlg"},
        {{"Edit", "Create Two Step Speed from Fixed Speed..."}, TMenuOpening::Keyboard, "dialog TwoStepSpeedDlg"},
        {{"Edit", "Create Two Step Speed from Variable Speed..."}, TMenuOpening::Mouse, "message Selected compressor:\n2CSL-6K-4SU, R744\nIs not a variable speed compressor."},
        {{"Edit", "Create Digital Version..."}, TMenuOpening::Keyboard, "dialog DigitalCompDlg"},
        {{"Edit", "Create Two Step Digital..."}, TMenuOpening::Mouse, "dialog TwoStageDigitalDlg"},
        {{"Edit", "Shift Optimal Pressure Ratio..."}, TMenuOpening::Keyboard, "dialog ShiftEfficiencyDlg"},
        {{"Edit", "Discontinue Compressor"}, TMenuOpening::Mouse, "message Discontinue compressor: 2CSL-6K-4SU?"},
        {{"Edit", "Delete Compressor"}, TMenuOpening::Keyboard, "message Delete compressor: 2CSL-6K-4SU?"},
        {{"Edit", "Make Compressor Part of Standard Database..."}, TMenuOpening::Mouse, "dialog ExportCompressorsDlg"},
        {{"Edit", "Make Compressor Part of User Database..."}, TMenuOpening::Keyboard, "dialog ExportCompressorsDlg"},
        {{"Edit", "Change frequency (50Hz to 60Hz or 60Hz to 50Hz)"}, TMenuOpening::Mouse, "copy selected"},
        {{"Options", "Preferences..."}, TMenuOpening::Keyboard, "dialog PreferencesDlg"},
        {{"Help", "Help"}, TMenuOpening::Mouse, "help opened"},
        {{"Help", "About"}, TMenuOpening::Keyboard, "dialog AboutVardelDlg"},
        {{"File", "Exit"}, TMenuOpening::Mouse, "closed"},
    };
    std::map<QStringList, const TEntry*> rows;
    for (const TEntry& e : table)
        rows[e.Path] = &e;
    // This direction finds menu entries without a row. A row without a menu entry fails later,
    // when the entry cannot be chosen.
    for (const QString& menu : {QString("File"), QString("Edit"), QString("Options"), QString("Help")})
        for (const QStringList& entry : testsupport::MenuEntries(*window, menu))
            EXPECT_TRUE(rows.count(entry)) << "no row for " << entry.join(" > ").toStdString();
    // The menu names above are a fixed list, so a fifth menu would go unread; the count makes it
    // fail here.
    EXPECT_EQ(window->menuBar()->actions().size(), 4);

    // A dialog a command runs itself (not through the window's runner) is
    // recorded and closed the same way.
    QTimer closer;
    // The timer also fires inside a dialog's own event loop, where reject() ends that loop and
    // lets the command return. At 20 ms it fires within the 50 ms wait after each entry.
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogs.push_back(d->objectName().toStdString());
            d->reject();
        }
    });
    closer.start();
    for (const TEntry& e : table) {
        SCOPED_TRACE(e.Path.join(" > ").toStdString());
        // All records are emptied, so what is found after the entry belongs to this row.
        dialogs.clear();
        files.Seen.clear();
        files.FolderDialogs = 0;
        messages.Messages.clear();
        helpOpened.clear();
        saving = e.Did == "saved";
        if (saving)
            window->FModified = true;
        copied = window->SelectedCompressor();
        // The help file exists just while its row runs; it is removed again after the check.
        if (e.Did == "help opened")
            testsupport::WriteText(help, "%PDF-1.4");
        if (e.Did == "closed") {
            // With nothing marked as changed, closing has no reason to ask. A question would be
            // recorded and reported as a message instead of "closed".
            window->FModified = false;
            window->FMasterChanged = false;
        }
        ASSERT_TRUE(testsupport::ChooseMenuEntry(*window, e.Path, e.How));
        // Gives queued work and the closing timer time to run before the result is read.
        QTest::qWait(50);
        EXPECT_EQ(happened(), e.Did);
        if (e.Did == "help opened") {
            std::filesystem::remove(help);
            EXPECT_EQ(helpOpened, std::vector<std::string>{help});
        }
        // A menu left open would take the next row's clicks and keys. The popup is asked for anew
        // on each pass, since closing one can leave another active.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    vbkSetLocalFileOpener(openerBefore);
    window->FModified = false;
    window->FMasterChanged = false;
    window->close();
}

}  // namespace
