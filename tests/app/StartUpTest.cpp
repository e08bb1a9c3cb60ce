// The start of the program: the database load behind the splash, the main
// window that follows, the failed and the cancelled load, the changelog,
// the end of the window and the provisioning of the default files.
#include "AppTestSupport.h"

#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "DPackDefinition.h"
#include "DQuelvorSplash.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UQuelvorVersionHandler.h"
#include "Zav.Base.SafeIniFile.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

using testsupport::TestMessageRecorder;

TEST(StartUp, TheSplashShowsTheFourStagesThenTheMainWindowOpens)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    // A user database too, so that all four stages run.
    {
        // This handler serves only to find the path of the user file and is gone at the end of the
        // block; Init gets a new one of its own.
        auto pvh = home.NewHandler();
        RegisterCompressorFiles(*pvh);
        const std::string user = pvh->GetSettingsFile("UserComps.ini");
        fs::create_directories(fs::path(user).parent_path());
        fs::copy_file(std::string(QUELVOR_DEFAULT_DATA_FOLDER) + "/Compressors.ini", user);
    }
    std::vector<std::string> stages;
    // The window is made by hand and not by home.Start, because the modal runner and the stage
    // hook must be set before Init begins the load. The runner notes each dialog's name and
    // answers Rejected, so no dialog waits for a user.
    auto window = std::make_unique<TFQuelvor>();
    window->SetModalRunner([&](QDialog& D) {
        home.Dialogs.push_back(D.objectName().toStdString());
        return int(QDialog::Rejected);
    });
    bool shotTaken = false;
    window->OnLoadStage = [&](const QString& Text) {
        stages.push_back(Text.toStdString());
        // The measurements are taken once, at the first stage that finds a splash. The splash is
        // gone when the load is over, so its layout has to be checked from inside the load.
        if (!shotTaken && window->Splash()) {
            shotTaken = true;
            TQuelvorSplashPublicDlg& splash = window->Splash()->Form();
            // The bar starts 10 pixels after the status text.
            EXPECT_EQ(splash.ProgressDBLoading->x(), splash.LblStatus->x() + splash.LblStatus->width() + 10);
            EXPECT_EQ(splash.height(), 89);
            testsupport::SaveScreenshot(splash, "Splash");
        }
    };
    window->Init(home.NewHandler());
    ASSERT_NE(window->Splash(), nullptr);
    // Init returns with the splash still up, and the load goes on while qWaitFor handles events.
    // The stages can be compared only after Running has become true.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Running(); }, 60000));
    EXPECT_EQ(stages, (std::vector<std::string>{"Loading main database:", "Processing main database:",
                                                "Loading user database:", "Processing user database:"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Splash(), nullptr);
    ASSERT_NE(window->Project(), nullptr);
    // Compares addresses: the project has to use the window's own weather data, not a copy.
    EXPECT_EQ(window->Project()->WeatherDataHolder(), &window->WeatherDataHolder());
    // The title has to end with the seven letters of the program name. In a title of 20 characters
    // the last occurrence must begin at 13.
    EXPECT_EQ(window->windowTitle().toStdString().rfind("Quelvor"), window->windowTitle().size() - 7);
    EXPECT_EQ(window->PCMain->currentIndex(), 0);
    EXPECT_EQ(window->PCResults->currentIndex(), 0);
    EXPECT_EQ(window->PCECO->currentIndex(), 0);
    EXPECT_EQ(window->PCReport->currentIndex(), 0);
    std::vector<std::string> tabs;
    for (int i = 0; i < window->PCMain->count(); ++i)
        tabs.push_back(window->PCMain->tabText(i).toStdString());
    EXPECT_EQ(tabs, (std::vector<std::string>{"1. Setup systems", "2. Calculate", "3. Economy", "4. Report",
                                              "5. Rating"}));
    EXPECT_TRUE(recorder.Messages.empty());
    // The first start shows the changelog.
    EXPECT_EQ(home.Dialogs, std::vector<std::string>{"UpdateFeedDlg"});
    // The version is noted as shown, which is what keeps the changelog away at the next start.
    EXPECT_EQ(window->Settings().LatestChangelogShown, window->ProductVersionHandler()->Version());
    window->resize(1100, 760);
    testsupport::SaveScreenshot(*window, "MainWindow");
    window->PCMain->setCurrentIndex(1);
    testsupport::SaveScreenshot(*window, "CalculateTab");
}

TEST(StartUp, ClosingTheSplashEndsWithoutWindowAndWithoutBox)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    auto window = std::make_unique<TFQuelvor>();
    window->Init(home.NewHandler());
    ASSERT_NE(window->Splash(), nullptr);
    // Closing only leaves a request behind: the splash can still be asked for it on the next line,
    // and it disappears later, while the wait handles events.
    window->Splash()->Form().close();
    EXPECT_TRUE(window->Splash()->Form().CloseRequested());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Splash() == nullptr; }, 60000));
    EXPECT_FALSE(window->Running());
    EXPECT_FALSE(window->isVisible());
    // A cancelled load leaves the window without a project, and unlike the missing database below
    // it brings up no message.
    EXPECT_EQ(window->Project(), nullptr);
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST(StartUp, AMissingMasterDatabaseIsReportedBeforeTheEnd)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    // An empty folder stands in for the installation, so the master database cannot be found
    // there. The path is passed with a closing slash.
    testsupport::TempDir emptyInstall;
    auto window = home.Start({}, emptyInstall.path().string() + "/");
    EXPECT_FALSE(window->Running());
    EXPECT_FALSE(window->isVisible());
    const auto errors = recorder.Texts(TvbkMsgKind::mkError);
    // Exactly one error is allowed, and its text has to name the file that is missing. The ASSERT
    // protects the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Compressors.ini"), std::string::npos) << errors[0];
}

TEST(StartUp, AWindowWhoseStartFailedOpensNoProject)
{
    // The load failed, so the window has no project: a file command that
    // still reaches it (a queued open of the sample project, the reopen
    // list) does nothing, asks for no file and says nothing more.
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    apptest::TRecordedFileDialogs dialogs;
    const std::string example = (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
    // Valid answers are laid out on purpose: a command that did ask for a file would get a real
    // project, and the open would show in Seen and in Project.
    dialogs.Answers = {example, example, example};
    testsupport::TempDir emptyInstall;
    auto window = home.Start({}, emptyInstall.path().string() + "/");
    ASSERT_FALSE(window->Running());
    ASSERT_EQ(window->Project(), nullptr);
    // The failed load has already put up its own message, so the later check is against this count
    // and not against zero.
    const std::size_t boxes = recorder.Messages.size();
    for (QAction* command : {window->FileOpenProjectCmd, window->FileNewProject, window->FileSaveProjectCmd,
                             window->FileSaveProjectAsCmd})
        command->trigger();
    EXPECT_FALSE(window->ReopenMenuProjectReopenClick(example));
    EXPECT_EQ(window->Project(), nullptr);
    EXPECT_TRUE(dialogs.Seen.empty());
    EXPECT_EQ(recorder.Messages.size(), boxes);
}

TEST(StartUp, TheChangelogShowsOnceForEachVersion)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    {
        // The first window is closed and destroyed inside the block, so the second start finds the
        // settings as the first one left them.
        auto first = home.Start();
        ASSERT_TRUE(first->Running());
        first->close();
    }
    EXPECT_EQ(home.Dialogs, std::vector<std::string>{"UpdateFeedDlg"});
    home.Dialogs.clear();
    // The folders and the startup settings live as long as the process. They are reset and read
    // again from the ini file, so that the second start sees what a new process would see.
    FinalizeQuelvorFolders();
    QuelvorStartupSettings() = TQuelvorSettings();
    auto handler = home.NewHandler();
    ReadStartupSettings(handler->IniFileName(), QuelvorStartupSettings());
    // Confirms that the shown version reached the file; otherwise the empty dialog list at the end
    // would have another cause.
    EXPECT_FALSE(QuelvorStartupSettings().LatestChangelogShown.empty());
    auto second = home.Start();
    ASSERT_TRUE(second->Running());
    EXPECT_TRUE(home.Dialogs.empty());
}

TEST(StartUp, TheEndWritesTheSettingsAndDeletesTheCalculationSnapshot)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    // Declared outside the block, because the paths come from the window but are examined after it
    // has been destroyed.
    std::string ini, snapshot;
    {
        auto window = home.Start();
        ASSERT_TRUE(window->Running());
        ini = window->ProductVersionHandler()->IniFileName();
        snapshot = window->ProductVersionHandler()->AppDataDir() + "QuelvorProject.qvrprj";
        testsupport::WriteText(snapshot, "snapshot");
        // Changed in memory only. The value can reach the ini file just by the writing that goes
        // with the window's end.
        window->Settings().LatestVersionReported = "9.9.9";
    }
    EXPECT_FALSE(fs::exists(snapshot));
    TvbkSafeIniFile file(ini);
    EXPECT_EQ(file.ReadString("General", "LatestVersionReported", ""), "9.9.9");
    EXPECT_EQ(file.ReadString("General", "DefaultWeatherData", ""), "DEU/Frankfurt TMYx.dat");
}

// "DefaultFrequency" is the compressor selection's 50 Hz / 60 Hz default
// (it stayed at 50 Hz whatever the setting said), and its current value
// is what the end writes.
TEST(StartUp, TheDefaultFrequencySettingIsTheCompressorSelectionsDefault)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    std::string ini;
    {
        auto first = home.Start();
        ASSERT_TRUE(first->Running());
        ini = first->ProductVersionHandler()->IniFileName();
        EXPECT_EQ(DefaultFrequency(), f50);
    }
    // The fallback of -1 tells a missing entry apart from a stored 0, which stands for 50 Hz here;
    // 1 stands for 60 Hz.
    EXPECT_EQ(TvbkSafeIniFile(ini).ReadInteger("General", "DefaultFrequency", -1), 0);
    {
        TvbkSafeIniFile file(ini);
        file.WriteInteger("General", "DefaultFrequency", 1);
        file.UpdateFile();
    }
    // As in the changelog test, the state kept by the process is reset, so the 60 Hz must come
    // from the edited file.
    FinalizeQuelvorFolders();
    QuelvorStartupSettings() = TQuelvorSettings();
    {
        auto second = home.Start();
        ASSERT_TRUE(second->Running());
        EXPECT_EQ(DefaultFrequency(), f60);
    }
    EXPECT_EQ(TvbkSafeIniFile(ini).ReadInteger("General", "DefaultFrequency", -1), 1);
    // The frequency belongs to the process and not to the window. It is set back to 50 Hz, or
    // tests that run later would begin with 60 Hz.
    SetDefaultFrequency(f50);
}

TEST(StartUp, TheSampleProjectIsProvided)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    auto window = home.Start();
    ASSERT_TRUE(window->Running());
    EXPECT_TRUE(fs::exists(GetProjectsFolder(*window->ProductVersionHandler()) + "Example.qvrprj"));
}

TEST(StartUp, DefaultFilesAreCopiedWhenMissingOrOlderAndAnEditedCopyIsKept)
{
    testsupport::TempDir dir;
    const fs::path source = dir / "Example.qvrprj";
    const fs::path destFolder = dir / "dest" / "Projects";
    const fs::path dest = destFolder / "Example.qvrprj";
    const auto age = [](const fs::path& File, int Seconds) {
        fs::last_write_time(File, fs::file_time_type::clock::now() - std::chrono::seconds(Seconds));
    };
    struct TCase {
        const char* Name;
        const char* Existing;  // nullptr: no copy yet
        int SourceAge, DestAge;
        const char* Expected;
        const char* Backup;    // nullptr: none
    };
    // Ages are seconds before now, so the smaller number is the newer file. With 10 against 100
    // the source is newer: it replaces the copy, and the edited text moves to the .bak file. At
    // 100 against 100, or 200 against 100, the copy stays and no backup is made.
    const std::vector<TCase> cases = {
        {"missing destination and folder", nullptr, 100, 0, "new", nullptr},
        {"newer source", "edited", 10, 100, "new", "edited"},
        {"equal age", "edited", 100, 100, "edited", nullptr},
        {"older source", "edited", 200, 100, "edited", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the backup of the case before as well, which would otherwise spoil the check that
        // none was made.
        fs::remove_all(dir / "dest");
        testsupport::WriteText(source, "new");
        if (c.Existing) {
            fs::create_directories(destFolder);
            testsupport::WriteText(dest, c.Existing);
            age(dest, c.DestAge);
        }
        age(source, c.SourceAge);
        // The two calls of age read the clock at slightly different moments, so equal ages would
        // still give different times. Taking over the copy's time makes them truly equal.
        if (c.Existing && c.SourceAge == c.DestAge)
            fs::last_write_time(source, fs::last_write_time(dest));
        CopyDefaultFile(source.string(), destFolder.string());
        EXPECT_EQ(testsupport::ReadText(dest), c.Expected);
        if (c.Backup)
            EXPECT_EQ(testsupport::ReadText(dest.string() + ".bak"), c.Backup);
        else
            EXPECT_FALSE(fs::exists(dest.string() + ".bak"));
    }
    // A source that cannot be read copies nothing and says nothing.
    fs::remove_all(dir / "dest");
    CopyDefaultFile((dir / "missing.qvrprj").string(), destFolder.string());
    EXPECT_FALSE(fs::exists(destFolder / "missing.qvrprj"));
}

TEST(Splash, TheLogoIsPlacedAndLimitedByTheWindow)
{
    apptest::TProgramHome home;
    auto pvh = home.NewHandler();
    testsupport::TempDir dir;
    struct TCase {
        const char* Name;
        int Width, Height;
        int X, LogoHeight;
    };
    // The centred cases fit a width of 540: (540 - 200) / 2 = 170 and (540 - 100) / 2 = 220. A
    // picture of 800 is wider and starts at 0, and a height of 900 is cut to 540.
    const std::vector<TCase> cases = {
        {"small, centred", 200, 60, 170, 60},
        {"wider than the window", 800, 50, 0, 50},
        {"taller than the panel is wide", 100, 900, 220, 540},  // x from the picture's own width
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(c.Width, c.Height, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        const std::string file = (dir / "logo.png").string();
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        TQuelvorSplashPublicDlg splash(*pvh, true, file);
        splash.show();
        EXPECT_TRUE(splash.ImageLogo->isVisible());
        EXPECT_EQ(splash.ImageLogo->x(), c.X);
        EXPECT_EQ(splash.ImageLogo->height(), c.LogoHeight);
        // The bare splash is 89 high, and the logo adds its own height and 4 pixels above and
        // below. A logo of 60 gives 157, one of 540 gives 637.
        EXPECT_EQ(splash.height(), 89 + 4 + c.LogoHeight + 4);
        if (c.Width == 200)
            testsupport::SaveScreenshot(splash, "SplashWithLogo");
    }
    // Not a picture: no logo and no error.
    const std::string text = (dir / "logo.txt").string();
    testsupport::WriteText(text, "not a picture");
    TQuelvorSplashPublicDlg splash(*pvh, true, text);
    splash.show();
    EXPECT_FALSE(splash.ImageLogo->isVisible());
    EXPECT_EQ(splash.height(), 89);
    // Logo off: none even with a picture.
    TQuelvorSplashPublicDlg off(*pvh, false, (dir / "logo.png").string());
    // The picture of the last case is still on disk, so a height of 89 can only come from the
    // switch.
    off.show();
    EXPECT_EQ(off.height(), 89);
}

TEST(Splash, AStepAfterACloseRequestCancelsTheLoad)
{
    apptest::TProgramHome home;
    auto splash = CreateSplash(*home.NewHandler(), false, "");
    splash->ResetProgress(10);
    splash->StepIt();
    EXPECT_EQ(splash->Form().ProgressDBLoading->value(), 1);
    splash->Form().close();
    // The window stays visible after close, because a close request only marks the load for
    // cancelling.
    EXPECT_TRUE(splash->Form().isVisible());
    try {
        // The next step turns the request into an exception, which is how it gets out of a running
        // load. A try block is used so that the text of the exception can be checked too.
        splash->StepIt();
        ADD_FAILURE() << "no cancellation";
    } catch (const ELoadingCancelled& e) {
        EXPECT_STREQ(e.what(), "Cancelled loading");
    }
}

}  // namespace
