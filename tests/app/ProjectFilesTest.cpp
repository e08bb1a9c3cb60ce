// The main window's File commands through the real actions: open with a
// recorded file dialog, save and save as, the caption, the command-line
// project and the recent-files list.
#include "AppTestSupport.h"

#include "CvbkNumInp.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPageControl.h"
#include "CvbkReopenMenu.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "ExampleSystems.h"
#include "FRatingPoints.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::TestMessageRecorder;

// The tests open this file in place. Where one needs different contents, it writes a changed file
// into its own temporary folder.
std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// The recorder, the home folder and the dialogs are members declared ahead of the window, so they
// exist before the program starts and are destroyed after it. The temporary folder is declared
// last and therefore goes first, while the window still exists.
struct TFiles {
    // The start is in the body, not in an initializer, because the body runs once all members are
    // built. Messages raised during the start-up are thus recorded too, which the folder-argument
    // test relies on.
    TFiles(const std::vector<std::string>& Args = {}) { Window = Home.Start(Args); }
    // The captions are read afresh on each call, and their number serves as the count of systems
    // shown.
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < Window->PCSystems->count(); ++i)
            tabs.push_back(Window->PCSystems->tabText(i).toStdString());
        return tabs;
    }
    // Questions take their replies from Answers, in the order queued, or from DefaultAnswer when a
    // test sets that instead. Texts returns the recorded messages of one kind.
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    // Answers holds the result for each coming dialog, with std::nullopt standing for a cancel.
    // Seen gains one entry per dialog, so its size also proves that no dialog was shown.
    apptest::TRecordedFileDialogs Dialogs;
    std::unique_ptr<TFQuelvor> Window;
    testsupport::TempDir Dir;
};

TEST(ProjectFiles, OpenByTheActionShowsTheSystemsAndTheValues)
{
    TFiles f;
    ASSERT_TRUE(f.Window->Running());
    EXPECT_EQ(f.Window->windowTitle().toStdString(), "Quelvor");
    // The sample project with a system of a type this version does not know.
    const std::string file = (f.Dir / "Three.qvrprj").string();
    {
        // The sample has two systems, so this file holds three. The project object lives in its
        // own block and is gone before the program opens the file.
        TvbkPackProject project;
        ASSERT_TRUE(project.Load(SampleProject(), GetManufacturerList(*f.Window->ProductVersionHandler())));
        auto future = std::make_unique<TvbkPackSystem>();
        future->SetSystemName("Future");
        future->SetSystemType(stTwoStageTransInjectEcon);
        project.Systems().Add(std::move(future));
        ASSERT_TRUE(project.Save(file, {}));
    }
    // The answer has to be queued before the trigger, because the action runs its dialog and the
    // load before trigger returns.
    f.Dialogs.Answers.push_back(file);
    f.Window->FileOpenProjectCmd->trigger();
    ASSERT_EQ(f.Dialogs.Seen.size(), 1u);
    EXPECT_FALSE(f.Dialogs.Seen[0].Save);
    EXPECT_EQ(f.Dialogs.Seen[0].InitialDir, f.Window->Settings().FDefFileDir);
    const auto infos = f.Recorder.Texts(TvbkMsgKind::mkInformation);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0],
              "The system \"Future\" has an unsupported system type, and probably requires a newer version of "
              "Quelvor.\n\rThe system \"Future\" will be ignored, and will not be saved.\n\rSee Help > Updates...");
    // Three systems in the file less the ignored one leaves two tabs.
    EXPECT_EQ(f.Tabs().size(), 2u);
    EXPECT_EQ(f.Tabs()[0].find("(reference)") != std::string::npos, true);
    EXPECT_EQ(f.Window->windowTitle().toStdString(), "Three.qvrprj - Quelvor");
    // The comparison is with the displayed text, so the three decimals are part of what is
    // checked.
    EXPECT_EQ(f.Window->EditCO2Emission->text().toStdString(), "0.530");
    EXPECT_EQ(f.Window->EditProjectName->text().toStdString(), "Example supermarket");
    // The flag is already set straight after the open, although no input has been touched.
    EXPECT_TRUE(f.Window->OpenSaveHandlerProject->Modified());
    EXPECT_EQ(f.Window->ReopenMenuProject->Entries().front().FileName, file);

    // The next save writes one system fewer, without a dialog.
    f.Window->FileSaveProjectCmd->trigger();
    // Still the one dialog of the open: the project has a file name by now, so the save goes
    // straight to it.
    EXPECT_EQ(f.Dialogs.Seen.size(), 1u);
    TvbkBinaryIniFile ini(false);
    ASSERT_TRUE(ini.LoadFromFile(file));
    // The file was written with three systems and now counts two. The default of -1 keeps a
    // missing key from passing as a count.
    EXPECT_EQ(ini.ReadInteger("Systems", "NumSystems", -1), 2);
    EXPECT_TRUE(f.Window->OpenSaveHandlerProject->Modified());

    // A close after a change asks with the full name.
    f.Window->EditCustomer->setFocus();
    QTest::keyClicks(f.Window->EditCustomer, "Mr. Frost");
    // Cancel at the question vetoes the close, so the window must still be visible afterwards.
    f.Recorder.Answers.push_back(TvbkMsgAnswer::maCancel);
    f.Window->close();
    EXPECT_TRUE(f.Window->isVisible());
    // The question gives the full path, while the caption shows the bare file name.
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).back(), "Save changes to " + file + "?");

    f.Window->resize(1100, 700);
    testsupport::SaveScreenshot(*f.Window, "OpenedProject");
}

// With "UseDefFileDir" the open and save dialogs always start in the
// default folder; without it in the current folder, which follows the files
// opened and saved and stays where it was when a dialog is cancelled.
TEST(ProjectFiles, TheFileDialogsStartInTheDefaultFolderOnlyWhenTheSettingSaysSo)
{
    for (const bool useDefault : {true, false}) {
        SCOPED_TRACE(useDefault);
        // Each pass starts its own program, so folders remembered in the first pass cannot leak
        // into the second.
        TFiles f;
        // This is a reference to the running program's settings, so the assignments below take
        // effect without a restart.
        TQuelvorSettings& settings = f.Window->Settings();
        const std::string defaultDir = (f.Dir / "Default").string();
        const std::string currentDir = (f.Dir / "Current").string();
        const std::string elsewhere = (f.Dir / "Elsewhere").string();
        for (const std::string& dir : {defaultDir, currentDir, elsewhere})
            fs::create_directories(dir);
        const std::string opened = (fs::path(elsewhere) / "A.qvrprj").string();
        fs::copy_file(SampleProject(), opened);
        settings.FUseDefFileDir = useDefault;
        settings.FDefFileDir = defaultDir;
        settings.FCurrentFileDir = currentDir;

        // A cancelled open of the untitled project, then an open (the
        // project stays marked modified: not saved at the question).
        f.Recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
        // The first open takes the nullopt and is cancelled, the second takes the file in the
        // third folder.
        f.Dialogs.Answers = {std::nullopt, opened};
        f.Window->FileOpenProjectCmd->trigger();
        EXPECT_EQ(settings.FCurrentFileDir, currentDir);
        f.Window->FileOpenProjectCmd->trigger();
        ASSERT_EQ(f.Tabs().size(), 2u);
        // Save as, into the default folder, then a new project saved.
        const std::string saved = (fs::path(defaultDir) / "B.qvrprj").string();
        // The save as consumes the first answer. The second cancels the dialog that saving the
        // new, still untitled project brings up.
        f.Dialogs.Answers = {saved, std::nullopt};
        f.Window->FileSaveProjectAsCmd->trigger();
        EXPECT_TRUE(fs::exists(saved));
        f.Window->FileNewProject->trigger();
        f.Window->FileSaveProjectCmd->trigger();

        // Four dialogs: two opens, one save as, one save. The assertion stops the test here if one
        // is absent, since the lines below index into Seen.
        ASSERT_EQ(f.Dialogs.Seen.size(), 4u);
        EXPECT_FALSE(f.Dialogs.Seen[1].Save);
        EXPECT_TRUE(f.Dialogs.Seen[2].Save);
        EXPECT_TRUE(f.Dialogs.Seen[3].Save);
        // Without the setting, dialog 0 starts in the current folder and is cancelled, so dialog 1
        // starts there too. Opening A.qvrprj moves dialog 2 to its folder, and saving B.qvrprj
        // moves dialog 3 to the default folder.
        const std::vector<std::string> starts = useDefault
                                                    ? std::vector<std::string>(4, defaultDir)
                                                    : std::vector<std::string>{currentDir, currentDir, elsewhere,
                                                                               defaultDir};
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(f.Dialogs.Seen[i].InitialDir, starts[i]) << "dialog " << i;
        // The current folder is tracked in both passes, even when the dialogs ignore it. It ends
        // where B.qvrprj was saved, as the last dialog was cancelled.
        EXPECT_EQ(settings.FCurrentFileDir, defaultDir);
    }
}

// The project stays marked modified after every file command, so a close
// after an open, a save or a new system asks "Save changes to ...?"
// whatever the inputs hold; the start-up's new project closes without a
// question, also after a rating-point run or a year run alone.
TEST(ProjectFiles, TheSaveQuestionFollowsTheFileCommandsNotTheBytes)
{
    {
        TFiles f({SampleProject()});
        ASSERT_EQ(f.Tabs().size(), 2u);
        // The picker shows the project's reference year.
        EXPECT_TRUE(f.Window->CBWeatherTree->text().contains("Frankfurt"))
            << f.Window->CBWeatherTree->text().toStdString();
        EXPECT_TRUE(f.Window->OpenSaveHandlerProject->Modified());
        f.Recorder.Answers.push_back(TvbkMsgAnswer::maCancel);
        EXPECT_FALSE(f.Window->OpenSaveHandlerProject->CanClose());
        // Comparing the whole list also proves that exactly one question has been asked so far.
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation),
                  std::vector<std::string>{"Save changes to " + SampleProject() + "?"});

        // Saved under another name: still asked, with that name.
        const std::string copy = (f.Dir / "Copy.qvrprj").string();
        f.Dialogs.Answers.push_back(copy);
        f.Window->FileSaveProjectAsCmd->trigger();
        ASSERT_TRUE(fs::exists(copy));
        f.Recorder.Answers.push_back(TvbkMsgAnswer::maCancel);
        EXPECT_FALSE(f.Window->OpenSaveHandlerProject->CanClose());
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).back(), "Save changes to " + copy + "?");

        // New (not saved at its question) clears the flag; a new system sets it.
        f.Recorder.Answers.push_back(TvbkMsgAnswer::maNo);
        f.Window->FileNewProject->trigger();
        // Two questions came from the CanClose calls and the third from the New command, answered
        // with No so that Copy.qvrprj is not written again.
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).size(), 3u);
        EXPECT_TRUE(f.Window->CBWeatherTree->text().contains("Frankfurt"));
        // No answer is queued here because no question is expected. The count of 4 further down
        // confirms it: a question at this point would have made it 5.
        EXPECT_TRUE(f.Window->OpenSaveHandlerProject->CanClose());
        // The runner takes the place of the prompt for a text. Returning true without touching the
        // last argument accepts the suggested text, and it must be set before the click that asks
        // for it.
        f.Window->SetInputQueryRunner([](const QString&, const QString&, QString&) { return true; });
        f.Window->BtnSystemAdd->click();
        f.Recorder.Answers.push_back(TvbkMsgAnswer::maCancel);
        EXPECT_FALSE(f.Window->OpenSaveHandlerProject->CanClose());
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).size(), 4u);
    }
    {
        // A rating-point run does not mark the project modified: with the
        // flag clear (as the start-up load leaves it) the close asks nothing.
        TFiles f({SampleProject()});
        ASSERT_EQ(f.Tabs().size(), 2u);
        // A load from the command line leaves the flag set, so it is cleared by hand. Otherwise
        // the check after the run could not tell whether the run had set it.
        f.Window->OpenSaveHandlerProject->SetModified(false);
        f.Window->resize(1100, 760);
        f.Window->show();
        // The click is a real mouse event aimed at the button, so the window is shown and the
        // button's page brought to the front first.
        f.Window->PCMain->setCurrentWidget(f.Window->TSRatingpoints);
        QTest::mouseClick(f.Window->BtnCalculateRatingpoints, Qt::LeftButton);
        // A grid proves that the run really took place. Without it the unchanged flag would say
        // nothing.
        ASSERT_NE(f.Window->FRatingPointsFrame->ResultGrid(0), nullptr);
        EXPECT_FALSE(f.Window->OpenSaveHandlerProject->Modified());
        f.Window->close();
        EXPECT_FALSE(f.Window->isVisible());
        EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).empty());
    }
}

TEST(ProjectFiles, CompressorsMissingFromTheDatabaseAreListedMTFirst)
{
    TFiles f;
    // The booster's compressors renamed to names the database lacks.
    const std::string file = (f.Dir / "Removed.qvrprj").string();
    int renamed = 0;
    {
        TvbkBinaryIniFile ini(false);
        ASSERT_TRUE(ini.LoadFromFile(SampleProject()));
        TvbkStringList sections;
        ini.ReadSections(sections);
        for (const std::string& section : sections.Lines()) {
            // rfind with position 0 matches only at the start of the name, so this is a prefix
            // test. Sections of the first system that hold no NameID are left alone.
            if (section.rfind("Systems_0", 0) != 0 || !ini.ValueExists(section, "NameID"))
                continue;
            // The counter goes up before use, giving "Gone 1", "Gone 2" and so on, and ends as the
            // number of compressors the message must report.
            ini.WriteString(section, "NameID", "Gone " + std::to_string(++renamed));
        }
        // The stream closes at the end of this block, so the file is complete before the program
        // reads it.
        std::ofstream out(file, std::ios::binary);
        ini.SaveToStream(out);
    }
    // At least two are needed, as the checks at the end want one MT and one LT line.
    ASSERT_GE(renamed, 2);
    f.Dialogs.Answers.push_back(file);
    f.Window->FileOpenProjectCmd->trigger();
    const auto infos = f.Recorder.Texts(TvbkMsgKind::mkInformation);
    ASSERT_EQ(infos.size(), 1u);
    const QStringList lines = QString::fromStdString(infos[0]).split("\n\r");
    // One heading plus one line per compressor: with 3 renamed there would be 4 lines.
    ASSERT_EQ(lines.size(), renamed + 1);
    EXPECT_TRUE(lines[0].startsWith("The system \"R744 booster\" contains " + QString::number(renamed) +
                                    " compressors which failed to load."))
        << lines[0].toStdString();
    int mt = 0, lt = 0;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].startsWith("MT: ")) {
            // Once an LT line has been counted, a later MT line fails here. That is how the order
            // is checked without knowing how many there are of each.
            EXPECT_EQ(lt, 0) << "an MT line after an LT line";
            ++mt;
        } else {
            EXPECT_TRUE(lines[i].startsWith("LT: ")) << lines[i].toStdString();
            ++lt;
        }
        EXPECT_TRUE(lines[i].contains("Gone ")) << lines[i].toStdString();
    }
    EXPECT_GE(mt, 1);
    EXPECT_GE(lt, 1);
    // Compressors that fail to load do not cost the system its tab: both systems are still shown.
    EXPECT_EQ(f.Tabs().size(), 2u);
}

TEST(ProjectFiles, ACancelledOpenKeepsTheProjectAndAnUnreadableFileChangesNothing)
{
    TFiles f({SampleProject()});
    ASSERT_EQ(f.Tabs().size(), 2u);
    // With the flag clear the coming open asks no save question, so only the dialog needs an
    // answer.
    f.Window->OpenSaveHandlerProject->SetModified(false);
    f.Dialogs.Answers.push_back(std::nullopt);
    f.Window->FileOpenProjectCmd->trigger();
    EXPECT_EQ(f.Tabs().size(), 2u);
    // Even a cancelled open sets the flag again. The next open therefore asks its question first,
    // which is why a No is queued for it below.
    EXPECT_TRUE(f.Window->OpenSaveHandlerProject->Modified());

    const std::string bad = (f.Dir / "Damaged.qvrprj").string();
    testsupport::WriteText(bad, "not a project");
    // The size is taken after the cancelled open, so the later comparison concerns the unreadable
    // file alone.
    const auto before = f.Window->ReopenMenuProject->Entries().size();
    f.Recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    f.Dialogs.Answers.push_back(bad);
    f.Window->FileOpenProjectCmd->trigger();
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Could not read project file " + bad});
    EXPECT_EQ(f.Tabs().size(), 2u);
    EXPECT_EQ(f.Window->ReopenMenuProject->Entries().size(), before);
    // The failed open must not take over the name either, or the next save would overwrite the
    // damaged file with this project.
    EXPECT_EQ(f.Window->OpenSaveHandlerProject->FileName(), SampleProject());
    EXPECT_EQ(f.Window->windowTitle().toStdString(), "Example.qvrprj - Quelvor");
}

TEST(ProjectFiles, SaveShowsTheDialogOnlyForAnUntitledProjectAndReportsAFailure)
{
    TFiles f;
    f.Window->FileNewProject->trigger();
    EXPECT_EQ(f.Window->windowTitle().toStdString(), "Untitled.qvrprj - Quelvor");
    const std::string file = (f.Dir / "New.qvrprj").string();
    f.Dialogs.Answers.push_back(file);
    f.Window->FileSaveProjectCmd->trigger();
    ASSERT_EQ(f.Dialogs.Seen.size(), 1u);
    EXPECT_TRUE(f.Dialogs.Seen[0].Save);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(f.Window->windowTitle().toStdString(), "New.qvrprj - Quelvor");
    // The first save gave the project its name, so this one goes without a dialog and Seen stays
    // at one entry.
    f.Window->FileSaveProjectCmd->trigger();
    EXPECT_EQ(f.Dialogs.Seen.size(), 1u);

    // A file that cannot be written: the message names the file the save
    // tried to write and the system's reason (no ".part" file is left).
    const std::string nowhere = (f.Dir / "missing-folder" / "P.qvrprj").string();
    // An ordinary file used as a folder in the path makes the system answer "Not a directory",
    // where a folder that is absent gives "No such file or directory".
    testsupport::WriteText((f.Dir / "plain-file").string(), "x");
    const std::string underFile = (f.Dir / "plain-file" / "P.qvrprj").string();
    const fs::path readOnly = f.Dir / "read-only";
    fs::create_directory(readOnly);
    // The owner may list and enter the folder but not create a file in it, which yields
    // "Permission denied".
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string inReadOnly = (readOnly / "P.qvrprj").string();
    struct {
        std::string Target;
        std::string Reason;
    } cases[] = {{nowhere, "No such file or directory"},
                 {underFile, "Not a directory"},
                 {inReadOnly, "Permission denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target);
        if (c.Target == inReadOnly && ::geteuid() == 0)
            continue;  // the superuser writes into a read-only folder
        // Cleared for each case, so the list compared below holds this case's error alone.
        f.Recorder.Messages.clear();
        f.Dialogs.Answers.push_back(c.Target);
        f.Window->FileSaveProjectAsCmd->trigger();
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"Failed saving project! Please contact support. Location: " + c.Target +
                                           "\nCannot create file \"" + c.Target + "\": " + c.Reason});
        EXPECT_FALSE(fs::exists(c.Target + ".part"));
        EXPECT_TRUE(f.Window->OpenSaveHandlerProject->Modified());
        if (c.Target == nowhere && !f.Recorder.Messages.empty()) {
            // The box as the message service shows it.
            QMessageBox box(QMessageBox::Critical, "Quelvor", f.Recorder.Messages.back().Text, QMessageBox::Ok);
            box.show();
            testsupport::SaveScreenshot(box, "save-failed");
        }
    }
    // Deleting something inside a folder needs write permission on it, so the rights come back
    // before the temporary folder is removed. The loop uses EXPECT and not ASSERT, so a failed
    // case still reaches this line.
    fs::permissions(readOnly, fs::perms::owner_all);
    // The close refuses when the save of its question fails.
    f.Window->OpenSaveHandlerProject->SetFileName(nowhere);
    f.Recorder.Answers.push_back(TvbkMsgAnswer::maYes);
    f.Window->close();
    EXPECT_TRUE(f.Window->isVisible());
}

TEST(ProjectFiles, TheCommandLineOpensOneExistingProject)
{
    {
        TFiles f({SampleProject()});
        EXPECT_EQ(f.Tabs().size(), 2u);
        EXPECT_EQ(f.Window->windowTitle().toStdString(), "Example.qvrprj - Quelvor");
        f.Window->resize(1100, 700);
        testsupport::SaveScreenshot(*f.Window, "SampleProject");
        // The ampersand marks the menu shortcut letter and is part of the caption, not of the file
        // name.
        EXPECT_EQ(f.Window->ReopenMenuProject->Captions(), std::vector<std::string>{"&Example.qvrprj"});
        EXPECT_EQ(f.Window->ReopenProject->actions().size(), 1);
    }
    // A folder is no project: said as for a file that cannot be read.
    {
        // Declared before the program, so the folder outlives it.
        testsupport::TempDir folder;
        TFiles f({folder.path().string()});
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"Could not read project file " + folder.path().string()});
        EXPECT_EQ(f.Tabs().size(), 0u);
        if (!f.Recorder.Messages.empty()) {
            QMessageBox box(QMessageBox::Critical, "Quelvor", f.Recorder.Messages.back().Text, QMessageBox::Ok);
            box.show();
            testsupport::SaveScreenshot(box, "folder-argument");
        }
    }
    // Two cases that open nothing: two existing projects at once, and a single word that is not an
    // existing file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{SampleProject(), SampleProject()}, std::vector<std::string>{"de"}}) {
        TFiles f(args);
        EXPECT_EQ(f.Tabs().size(), 0u);
        // Two arguments leave the program without a project, hence the bare title. The lone "de"
        // still ends in the new untitled project of a normal start.
        EXPECT_EQ(f.Window->windowTitle().toStdString(), args.size() == 2 ? "Quelvor" : "Untitled.qvrprj - Quelvor");
        if (args.size() == 2) {
            EXPECT_EQ(f.Window->WeatherDataHolder().SelectedFileName(), "DEU/Frankfurt TMYx");
            EXPECT_TRUE(f.Window->FScheduleGUI.Month[6]->isChecked());
        }
    }
}

TEST(RecentFiles, TheListKeepsEightNewestFirstInItsSection)
{
    testsupport::TempDir dir;
    const std::string ini = (dir / "Quelvor.ini").string();
    QMenu menu, popup;
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back((dir / ("P" + std::to_string(i) + ".qvrprj")).string());
        testsupport::WriteText(files.back(), "x");
    }
    {
        // The object lives in a block of its own, so the ini file is read back after it is gone.
        TvbkReopenMenu reopen;
        reopen.SetReopenMenu(&menu);
        reopen.SetReopenButtonMenu(&popup);
        reopen.SetIniSection("ReopenProject");
        reopen.SetIniFileName(ini);
        reopen.AddReopenItem(files[0]);
        reopen.AddReopenItem(files[1]);
        // Adding P0 again moves it to the front instead of listing it twice: P0, P1, P0 gives two
        // entries with P0 first.
        reopen.AddReopenItem(files[0]);
        ASSERT_EQ(reopen.Count(), 2);
        EXPECT_EQ(reopen.Entries()[0].FileName, files[0]);
        // Seven more files make nine for eight places. P1 is at the end after the repeat of P0, so
        // it is the one dropped, leaving P8 down to P2 and then P0.
        for (int i = 2; i < 9; ++i)
            reopen.AddReopenItem(files[static_cast<std::size_t>(i)]);
        EXPECT_EQ(reopen.Count(), 8);
        EXPECT_EQ(reopen.Entries()[0].FileName, files[8]);
        EXPECT_EQ(reopen.Entries().back().FileName, files[0]);  // P1, the oldest, went
        EXPECT_EQ(menu.actions().size(), 8);
        EXPECT_EQ(popup.actions().size(), 8);
        EXPECT_EQ(menu.actions()[0]->text().toStdString(), "&P8.qvrprj");
    }
    TvbkSafeIniFile file(ini);
    EXPECT_EQ(file.ReadInteger("ReopenProject", "OpenCount", 0), 8);
    EXPECT_EQ(file.ReadString("ReopenProject", "MenuName0", ""), "P8.qvrprj");
    // The default "?" differs from the expected empty text, so the check proves that the key was
    // written.
    EXPECT_EQ(file.ReadString("ReopenProject", "MenuParam0", "?"), "");
    EXPECT_EQ(file.ReadString("ReopenProject", "MenuPath0", ""), files[8]);

    // Ten entries read from the file all show until MaxReopen changes;
    // damaged entries are dropped and a count above the keys reads those.
    {
        TvbkSafeIniFile edit(ini);
        edit.EraseSection("ReopenProject");
        // Only 14 entries follow, numbered 0 to 13, so the reader meets a count far above the
        // keys.
        edit.WriteInteger("ReopenProject", "OpenCount", 50);
        for (int i = 0; i < 10; ++i) {
            edit.WriteString("ReopenProject", "MenuName" + std::to_string(i), "P" + std::to_string(i));
            edit.WriteString("ReopenProject", "MenuPath" + std::to_string(i), files[static_cast<std::size_t>(i)]);
        }
        // An empty path, an overlong path, a bell in a name and a tab in a path.
        const std::vector<std::pair<std::string, std::string>> damaged = {
            {"empty", ""},
            {"long", (dir / std::string(TvbkReopenMenu::MaxNameLength, 'x')).string()},
            {"bell\aname", files[0]},
            {"tab", (dir / "P\t1.qvrprj").string()}};
        // The damaged entries take the numbers 10 to 13, behind the ten good ones. The long path
        // exceeds the limit because the folder is added in front of a name that already has
        // MaxNameLength characters.
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            edit.WriteString("ReopenProject", "MenuName" + std::to_string(10 + i), damaged[i].first);
            edit.WriteString("ReopenProject", "MenuPath" + std::to_string(10 + i), damaged[i].second);
        }
        // Writes the changes to disk, so that the second reader and the menu below see them.
        edit.UpdateFile();
        // The file holds them as written, so only the menu can drop them.
        TvbkSafeIniFile check(ini);
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            EXPECT_EQ(check.ReadString("ReopenProject", "MenuName" + std::to_string(10 + i), "?"), damaged[i].first);
            EXPECT_EQ(check.ReadString("ReopenProject", "MenuPath" + std::to_string(10 + i), "?"), damaged[i].second);
        }
    }
    TvbkReopenMenu reopen;
    reopen.SetReopenMenu(&menu);
    reopen.SetIniSection("ReopenProject");
    reopen.SetIniFileName(ini);
    // Of the 14 stored entries the four damaged ones are dropped. The ten left are more than the
    // eight that adding allows, as loading does not cut the list.
    EXPECT_EQ(reopen.Count(), 10);
    for (const auto& entry : reopen.Entries())
        EXPECT_EQ(entry.FileName.find_first_of("\a\t"), std::string::npos) << entry.FileName;
    reopen.SetNumberItems(true);
    // Numbering starts at 0, so index 3 shows "&3". The text after it is the stored MenuName,
    // written here without the extension.
    EXPECT_EQ(reopen.Captions()[3], "&3 P3");
    reopen.SetMaxReopen(8);
    EXPECT_EQ(reopen.Count(), 8);

    // A click on an entry whose file went removes it; an existing one moves up.
    reopen.OnReopenClick = [](const std::string& File) { return fs::exists(File); };
    fs::remove(files[5]);
    reopen.ClickEntry(5);
    EXPECT_EQ(reopen.Count(), 7);
    // The cut to eight left P0 to P7, and the click removed P5. Index 6 is now P7, which exists
    // and so goes to the front.
    reopen.ClickEntry(6);
    EXPECT_EQ(reopen.Entries()[0].FileName, files[7]);
}

TEST(RecentFiles, AfterARestartTheListIsNewestFirst)
{
    std::string first, second;
    // One home serves both starts, so the second finds the settings the first one stored.
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    testsupport::TempDir dir;
    first = (dir / "First.qvrprj").string();
    second = (dir / "Second.qvrprj").string();
    fs::copy_file(SampleProject(), first);
    fs::copy_file(SampleProject(), second);
    {
        auto window = home.Start({first});
        ASSERT_TRUE(window->Running());
        // Opening the second project and closing the window both meet a modified project.
        // Answering No by default lets them go on without writing the copies.
        recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
        ASSERT_TRUE(window->ReopenMenuProjectReopenClick(second));
        window->close();
    }
    // Both calls come after the first window is destroyed and before the second start, so the list
    // checked below belongs to a new run.
    CloseVardelLoader();
    FinalizeQuelvorFolders();
    auto window = home.Start();
    ASSERT_EQ(window->ReopenMenuProject->Count(), 2);
    EXPECT_EQ(window->ReopenMenuProject->Entries()[0].FileName, second);
    EXPECT_EQ(window->ReopenMenuProject->Entries()[1].FileName, first);
    // The newest entry, picked from the menu, opens its project.
    ASSERT_EQ(window->ReopenProject->actions().size(), 2);
    window->ReopenProject->actions()[0]->trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), "Second.qvrprj - Quelvor");
    EXPECT_EQ(window->PCSystems->count(), 2);

    // The window with the File menu and its recent entries open.
    window->resize(1100, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The menus are windows of their own and are missing from this grab, so they are painted onto
    // it below.
    QImage picture = window->grab().toImage();
    {
        // The painter must be finished before the picture is saved, and the end of the block sees
        // to that.
        QPainter painter(&picture);
        // The action's geometry is relative to the menu bar. Adding the bar's position turns it
        // into window coordinates, which the picture uses as well.
        const QPoint fileAt = window->menuBar()->actionGeometry(window->MenuFile->menuAction()).bottomLeft() +
                              window->menuBar()->pos();
        // popup returns at once, where exec would wait for a choice. The short wait after it lets
        // pending events be handled before the menu is grabbed.
        window->MenuFile->popup(window->mapToGlobal(fileAt));
        QTest::qWait(0);
        painter.drawPixmap(fileAt, window->MenuFile->grab());
        const QRect reopenAt = window->MenuFile->actionGeometry(window->ReopenProject->menuAction());
        // The submenu starts level with its entry and overlaps the File menu by two pixels.
        const QPoint subAt = fileAt + QPoint(window->MenuFile->width() - 2, reopenAt.top());
        window->ReopenProject->popup(window->mapToGlobal(subAt));
        painter.drawPixmap(subAt, window->ReopenProject->grab());
        window->ReopenProject->hide();
        window->MenuFile->hide();
    }
    testsupport::SaveScreenshot(picture, "FileMenu");

    // A deleted file's entry goes on click.
    fs::remove(first);
    // Second.qvrprj is at the front, so index 1 is the entry whose file was just deleted.
    window->ReopenMenuProject->ClickEntry(1);
    EXPECT_EQ(window->ReopenMenuProject->Count(), 1);
}

}  // namespace
