// The editor's start-up: the background load behind the splash with its
// four stage texts, a cancelled and a failed load, the close question with
// its saves, the settings file and the envelope plot of the "Info" tab.
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkPlot.h"
#include "DVardelSplash.h"
#include "MVardel.h"
#include "QtTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "UVardelVersionHandler.h"
#include "UvbkInitApplication.h"
#include "UvbkPlatformColors.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "UvbkTranslate.h"
#include "VardelTestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>
#include <vector>

using namespace vardeltest;

namespace {

// Records what the splash shows at every stage.
class TRecordingVardel : public TMainVardel {
public:
    using TMainVardel::TMainVardel;

    // A snapshot of the splash's label and progress bar. It is copied out as plain values because
    // the splash is gone by the time a test looks at them.
    struct TStage {
        std::string Text;
        int Minimum, Maximum, Position;
    };

    // The base call goes first so that label and bar already show the new stage when they are
    // read. Nothing here is locked, so these overrides count on running in the thread that turns
    // the main loop.
    void DBLoadStage(const void* Sender, std::int32_t Count) override
    {
        TMainVardel::DBLoadStage(Sender, Count);
        if (TSplashDlg* splash = SplashDlg())
            Stages.push_back({splash->SplashForm()->LblStatus->text().toStdString(),
                              splash->ProgressDBLoading->minimum(), splash->ProgressDBLoading->maximum(),
                              splash->ProgressDBLoading->value()});
        // Recorded even without a splash, while Stages grows only with one. The two vectors match
        // index by index as long as the splash stands during each stage.
        Counts.push_back(Count);
    }
    void DBLoadStep(const void* Sender, std::int32_t Count) override
    {
        // Counted before the base call, so the step at which a cancelled load ends is included.
        // The cancel test relies on this when it expects exactly 1.
        ++Steps;
        TMainVardel::DBLoadStep(Sender, Count);
    }
    void DBLoadCompleted(const void* Sender, bool Success) override
    {
        // The flag ends the wait in PumpUntil, which looks at it between rounds of event
        // processing. With the call made from such a round, the base class has finished its part
        // before the test goes on.
        Completed = true;
        TMainVardel::DBLoadCompleted(Sender, Success);
    }

    std::vector<TStage> Stages;
    std::vector<int> Counts;
    int Steps = 0;
    bool Completed = false;
};

// Locals of a test body, windows included, end before TearDown frees the splash. Only then do the
// members go, in reverse order: first the dispatcher, then the folders.
class VardelStartup : public ::testing::Test {
protected:
    // A window on the small database, loaded and shown.
    std::unique_ptr<TRecordingVardel> StartLoaded()
    {
        auto handler = Home.NewHandler();
        // The files have to be in place before Init starts the load. They go through this handler
        // because it knows the registered paths.
        WriteSmallDatabase(*handler);
        // Taken before the move below. Moving the pointer leaves the handler object where it is,
        // so the reference still holds for the splash.
        TvbkProductVersionHandler& pvh = *handler;
        auto window = std::make_unique<TRecordingVardel>(std::move(handler));
        // The splash has to exist before Init, otherwise the first stage would find none to
        // record.
        CreateSplashDlg(pvh);
        window->Init();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a timeout the test is marked as failed but still gets its window.
        EXPECT_TRUE(PumpUntil([&] { return window->Completed; }));
        return window;
    }

    // Both paths come from the window's own handler, because StartLoaded has given its handler
    // away. They can still be asked for after close(), as the window object lives on.
    std::string MasterFile(TMainVardel& W) { return W.Handler().GetSettingsFile("Compressors.ini"); }
    std::string UserFile(TMainVardel& W) { return W.Handler().GetSettingsFile("UserComps.ini"); }

    // Runs after a body left early by ASSERT too, so a splash still open does not reach the next
    // test.
    void TearDown() override { FreeSplashDlg(); }

    TVardelHome Home;
    TvbkQtMainThreadDispatcher Dispatcher;
};

}  // namespace

TEST_F(VardelStartup, TheSplashShowsTheFourStagesThenTheWindowTheDatabase)
{
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    // Fatal, because the loop below indexes the stages 0 to 3 without a further check.
    ASSERT_EQ(window->Stages.size(), 4u);
    const char* const texts[] = {"Loading main database:", "Processing database:", "Loading user database:",
                                 "Processing user database:"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window->Stages[i].Text, texts[i]);
        EXPECT_EQ(window->Stages[i].Minimum, 0);
        // The bar's range is the count the loader announced for the same stage. That the position
        // is still 0 shows the snapshot was taken before any step of that stage.
        EXPECT_EQ(window->Stages[i].Maximum, window->Counts[i]);
        EXPECT_EQ(window->Stages[i].Position, 0);
    }
    EXPECT_GT(window->Steps, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Vardel");
    EXPECT_EQ(SplashDlg(), nullptr);
    // Compares addresses: the window works on the shared list of its handler, not on a copy.
    ASSERT_EQ(window->FManList, &GetManufacturerList(window->Handler()));
    ASSERT_EQ(window->FManList->Count(), 2);
    // Looked up by name, so the order of the manufacturers does not matter. The two are AB12 and
    // AB34 from the master file; Beta's U1 comes from the user file and must carry the user mark.
    EXPECT_EQ(window->FManList->GetCompressors(window->FManList->IndexOf("Alpha"))->Count(), 2);
    EXPECT_TRUE(window->FManList->GetCompressors(window->FManList->IndexOf("Beta"))->GetItem(0)->UserComp());
    window->close();
}

TEST_F(VardelStartup, ClosingTheSplashAtTheFirstStepEndsWithoutWindowOrBox)
{
    auto handler = Home.NewHandler();
    WriteSmallDatabase(*handler);
    TvbkProductVersionHandler& pvh = *handler;
    TRecordingVardel window(std::move(handler));
    bool ended = false;
    window.OnLoadFailed = [&] { ended = true; };
    // The request comes before the load has begun. It leaves the form visible and takes effect at
    // the first step, which is why Steps ends at 1.
    CreateSplashDlg(pvh).SplashForm()->close();
    ASSERT_TRUE(SplashDlg()->SplashForm()->isVisible()) << "a close request leaves the splash open";
    window.Init();
    // A cancelled load reports completion as well, so the same flag serves for waiting here.
    ASSERT_TRUE(PumpUntil([&] { return window.Completed; }));
    EXPECT_EQ(window.Steps, 1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(window.LoadFailed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(SplashDlg(), nullptr);
    // A cancelled load leaves no half-read records in the shared list.
    EXPECT_EQ(GetManufacturerList(pvh).Count(), 0);
    CloseVardelLoader();
}

TEST_F(VardelStartup, AMissingMasterFileGivesOneErrorNamingIt)
{
    testsupport::TestMessageRecorder boxes;
    auto handler = Home.NewHandler();
    TvbkProductVersionHandler& pvh = *handler;
    TRecordingVardel window(std::move(handler));
    // No database is written in this test. remove() returns false and does not throw when there is
    // no such file, so the line holds in either case.
    std::filesystem::remove(pvh.GetSettingsFile("Compressors.ini"));
    CreateSplashDlg(pvh);
    window.Init();
    ASSERT_TRUE(PumpUntil([&] { return window.Completed; }));
    const std::vector<std::string> errors = boxes.Texts(TvbkMsgKind::mkError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Compressors.ini"), std::string::npos) << errors[0];
    // Together with the single error above, this rules out a further box of another kind.
    EXPECT_EQ(boxes.Messages.size(), 1u);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(VardelStartup, TheShownWindowHasItsMenusToolBarTreeButtonsAndTabs)
{
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    QStringList menus;
    for (QAction* action : window->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Options", "&Help"}));
    QStringList tools;
    for (QAction* action : window->ToolBar1->actions())
        if (!action->isSeparator())
            tools << action->text();
    EXPECT_EQ(tools, QStringList({"&Save User Database...", "&New Compressor", "&Edit Compressor",
                                  "&Delete Compressor", "&Copy to new", "Print Report"}));
    QStringList fileItems;
    for (QAction* action : window->MenuFile->actions())
        if (!action->isSeparator())
            fileItems << action->text();
    // Only the two ends and one entry between are fixed here, so the menu may gain entries. The
    // tool bar above is compared as a whole, order included.
    EXPECT_EQ(fileItems.front(), "&Save Database...");
    EXPECT_TRUE(fileItems.contains("Export Database..."));
    EXPECT_EQ(fileItems.back(), "Exit");
    // The buttons below the tree share the actions of the edit commands, so text, enabled state
    // and handler come from one place.
    EXPECT_EQ(window->BtnNew->defaultAction(), window->EditNewCmd);
    EXPECT_EQ(window->BtnDelete->defaultAction(), window->EditDeleteCmd);
    EXPECT_EQ(window->BtnEdit->defaultAction(), window->EditEditCmd);
    EXPECT_EQ(window->BtnCopy->defaultAction(), window->EditCopyCmd);
    QStringList tabs;
    for (int i = 0; i < window->PCMain->count(); ++i)
        tabs << window->PCMain->tabText(i);
    EXPECT_TRUE(tabs.contains("Info"));
    EXPECT_EQ(window->PCMain->currentIndex(), 0);
    // Has to follow the check of the start tab, which it changes.
    window->PCMain->setCurrentWidget(window->TSInfo);
    window->resize(1100, 700);
    testsupport::SaveScreenshot(*window, "main-window");
    window->close();
}

// ---------------------------------------------------------------------------
// The close question

TEST_F(VardelStartup, NoChangeClosesWithoutAQuestion)
{
    testsupport::TestMessageRecorder boxes;
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    // Inode gives 0 for a missing file, so two missing files would compare equal. Here both were
    // written by StartLoaded.
    const ino_t master = Inode(MasterFile(*window));
    const ino_t user = Inode(UserFile(*window));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(Inode(MasterFile(*window)), master);
    EXPECT_EQ(Inode(UserFile(*window)), user);
}

TEST_F(VardelStartup, UserChangesAndYesRewriteOnlyTheUserFile)
{
    testsupport::TestMessageRecorder boxes;
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    const std::vector<unsigned char> masterBytes = testsupport::ReadBytes(MasterFile(*window));
    const ino_t master = Inode(MasterFile(*window));
    const ino_t user = Inode(UserFile(*window));
    // Set by hand in place of an edit. No answer is given to the recorder, so its default stands,
    // which this test takes as Yes.
    window->FModified = true;
    EXPECT_TRUE(window->close());
    ASSERT_EQ(boxes.Texts(TvbkMsgKind::mkConfirmation), std::vector<std::string>{"Save changes?"});
    // A new inode means the file was replaced, not written over in place. The master is checked by
    // inode and by content.
    EXPECT_NE(Inode(UserFile(*window)), user);
    EXPECT_EQ(Inode(MasterFile(*window)), master);
    EXPECT_EQ(testsupport::ReadBytes(MasterFile(*window)), masterBytes);
    TvbkManufacturerList reread;
    ASSERT_TRUE(reread.LoadFromFile(UserFile(*window)));
    // Only Beta: the master records of Alpha must not get into the user file.
    EXPECT_EQ(reread.Count(), 1);
    EXPECT_FALSE(window->FModified);
}

TEST_F(VardelStartup, NoWritesNothing)
{
    testsupport::TestMessageRecorder boxes;
    boxes.DefaultAnswer = TvbkMsgAnswer::maNo;
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    const ino_t master = Inode(MasterFile(*window));
    const ino_t user = Inode(UserFile(*window));
    window->FModified = true;
    window->FMasterChanged = true;
    EXPECT_TRUE(window->close());
    // Both flags are set, yet there is a single question for the two files.
    EXPECT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(Inode(MasterFile(*window)), master);
    EXPECT_EQ(Inode(UserFile(*window)), user);
}

TEST_F(VardelStartup, MasterChangesAndYesWriteBothFiles)
{
    testsupport::TestMessageRecorder boxes;
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    const ino_t master = Inode(MasterFile(*window));
    const ino_t user = Inode(UserFile(*window));
    // The master flag alone is enough to have the user file written too, unlike FModified, which
    // leaves the master untouched.
    window->FMasterChanged = true;
    EXPECT_TRUE(window->close());
    EXPECT_NE(Inode(MasterFile(*window)), master);
    EXPECT_NE(Inode(UserFile(*window)), user);
    TvbkManufacturerList reread;
    ASSERT_TRUE(reread.LoadFromFile(MasterFile(*window)));
    // One manufacturer, Alpha, with its two records. Beta's user record stays out of the master
    // file.
    EXPECT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.GetCompressors(0)->Count(), 2);
    EXPECT_FALSE(window->FMasterChanged);
}

TEST_F(VardelStartup, AFailedSaveKeepsTheWindowOpenAndTheFlags)
{
    testsupport::TestMessageRecorder boxes;
    std::unique_ptr<TRecordingVardel> window = StartLoaded();
    const std::filesystem::path masterDir = std::filesystem::path(MasterFile(*window)).parent_path();
    const std::filesystem::path userDir = std::filesystem::path(UserFile(*window)).parent_path();
    // Placed after StartLoaded, which still has to write and read the database in these folders.
    testsupport::ScopedReadOnlyFolder masterRO(masterDir);
    if (!masterRO.Mounted())
        GTEST_SKIP() << masterRO.Why();
    testsupport::ScopedReadOnlyFolder userRO(userDir);
    ASSERT_TRUE(masterRO.MakeReadOnly());
    ASSERT_TRUE(userRO.MakeReadOnly());
    window->FModified = true;
    window->FMasterChanged = true;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    const std::vector<std::string> errors = boxes.Texts(TvbkMsgKind::mkError);
    // Neither folder can be written, but one error is expected and it names the master file: the
    // first failure ends the save, and the user file gives no second box.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Compressors.ini"), std::string::npos) << errors[0];
    EXPECT_TRUE(window->FModified);
    EXPECT_TRUE(window->FMasterChanged);
    // The folders are still read-only, so another Yes would fail again. No lets the window close
    // without a save.
    boxes.DefaultAnswer = TvbkMsgAnswer::maNo;
    EXPECT_TRUE(window->close());
}

// ---------------------------------------------------------------------------
// Settings

TEST_F(VardelStartup, TheFiveSettingsRoundTrip)
{
    std::string ini;
    {
        TMainVardel window(Home.NewHandler());
        // Copied out while the window lives, as its handler goes with it. The settings are written
        // when the block ends and the window is destroyed.
        ini = window.Handler().IniFileName();
        window.FDefUserName = "Ann Example";
        window.FDefCompany = "Cold Works";
        window.FDefContact = TvbkStringList{"Street 1", "12345 Town"};
        // Three different bytes, so a swapped colour order would show up after reading.
        window.FDiscontinuedCompColor = 0x123456;
        window.FUserCompColor = 0x00AA00;
    }
    ASSERT_TRUE(std::filesystem::exists(ini));
    TMainVardel again(Home.NewHandler());
    EXPECT_EQ(again.FDefUserName, "Ann Example");
    EXPECT_EQ(again.FDefCompany, "Cold Works");
    EXPECT_EQ(again.FDefContact, (TvbkStringList{"Street 1", "12345 Town"}));
    EXPECT_EQ(again.FDiscontinuedCompColor, 0x123456);
    EXPECT_EQ(again.FUserCompColor, 0x00AA00);
}

TEST_F(VardelStartup, AMissingEmptyOrDamagedSettingsFileGivesTheDefaults)
{
    std::string ini;
    {
        TMainVardel window(Home.NewHandler());
        ini = window.Handler().IniFileName();
        window.FDefUserName = "Someone";
    }
    const std::vector<unsigned char> good = testsupport::ReadBytes(ini);
    // The first half of a file holding "Someone", so a name taken over from a partly read file
    // would fail the checks below.
    std::vector<unsigned char> damaged(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"missing", [&] { std::filesystem::remove(ini); }},
        {"empty", [&] { testsupport::WriteBytes(ini, {}); }},
        {"damaged", [&] { testsupport::WriteBytes(ini, damaged); }},
        {"garbage", [&] { testsupport::WriteText(ini, std::string(300, '\xff')); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        // Comes before the window, whose constructor reads the settings. It is needed in each
        // round because the window of the round before has written a whole file again.
        prepare();
        TMainVardel window(Home.NewHandler());
        EXPECT_EQ(window.FDefUserName, "");
        EXPECT_EQ(window.FDefCompany, "");
        EXPECT_TRUE(window.FDefContact.Empty());
        EXPECT_EQ(window.FDiscontinuedCompColor, 255);
        EXPECT_EQ(window.FUserCompColor, 0x8000);
    }
    // Every end writes the file again.
    EXPECT_TRUE(std::filesystem::exists(ini));
    TvbkBinaryIniFile check(false);
    ASSERT_TRUE(check.LoadFromFile(ini));
    // The fallback 0 differs from the expected 0x8000, so a missing key cannot pass for the
    // default colour.
    EXPECT_EQ(check.ReadInteger("Preferences", "UserCompColor", 0), 0x8000);
}

TEST_F(VardelStartup, AFailingSettingsWriteKeepsTheOldFile)
{
    std::string ini;
    {
        TMainVardel window(Home.NewHandler());
        ini = window.Handler().IniFileName();
    }
    const std::filesystem::path folder = std::filesystem::path(ini).parent_path();
    const std::vector<unsigned char> before = testsupport::ReadBytes(ini);
    testsupport::ScopedReadOnlyFolder readOnly(folder);
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    // The content is put back once the folder is mounted, and it must happen before MakeReadOnly,
    // after which this write would fail too.
    testsupport::WriteBytes(ini, before);
    ASSERT_TRUE(readOnly.MakeReadOnly());
    {
        // The destructor's save fails here. It has to leave the old bytes alone and let the
        // program go on.
        TMainVardel window(Home.NewHandler());
        window.FDefUserName = "Changed";
    }
    EXPECT_EQ(testsupport::ReadBytes(ini), before);
    EXPECT_FALSE(std::filesystem::exists(ini + ".part"));
}

// ---------------------------------------------------------------------------
// The envelope plot

TEST_F(VardelStartup, TheEnvelopePlotClosesTheEnvelopeInRed)
{
    TMainVardel window(Home.NewHandler());
    std::unique_ptr<TvbkCompressorPolynomial> comp = MakeCompressor("Alpha", "AB12", "R404A", false);
    window.ShowEnvelopePlot(*comp);
    TvbkCurves& curves = window.PlotInfo->Curves();
    ASSERT_EQ(curves.GetNumber(), 1);
    const TvbkCurve& curve = *curves.GetCurve(1);
    // The envelope has four corners, and the first is repeated to close the outline, which makes 5
    // points. Curves and points count from 1: point 3 is (5, 55), point 5 is (-40, 20) again.
    ASSERT_EQ(curve.GetNumber(), 5);
    EXPECT_DOUBLE_EQ(curve.GetX(1), -40.0);
    EXPECT_DOUBLE_EQ(curve.GetY(1), 20.0);
    EXPECT_DOUBLE_EQ(curve.GetX(3), 5.0);
    EXPECT_DOUBLE_EQ(curve.GetY(3), 55.0);
    EXPECT_DOUBLE_EQ(curve.GetX(5), curve.GetX(1));
    EXPECT_DOUBLE_EQ(curve.GetY(5), curve.GetY(1));
    EXPECT_EQ(curve.Color(), clRed);
    EXPECT_EQ(curve.Width(), 3);
    EXPECT_EQ(window.PlotInfo->XAxis().Title().Value(), "Te [°C]");
    EXPECT_EQ(window.PlotInfo->YAxis().Title().Value(), "Tc [°C]");
    EXPECT_TRUE(window.PlotInfo->XAxis().GridMajor().Value());
    EXPECT_TRUE(window.PlotInfo->YAxis().GridMajor().Value());

    // A transcritical record's pressures.
    comp->SetTranscritical(true);
    // The second call replaces the curve and does not add one, so the number stays 1 while the
    // axis title changes to the pressure.
    window.ShowEnvelopePlot(*comp);
    EXPECT_EQ(window.PlotInfo->YAxis().Title().Value(), "Pgc [bar]");
    EXPECT_EQ(window.PlotInfo->Curves().GetNumber(), 1);

    // One point leaves the plot as it was.
    std::unique_ptr<TvbkCompressorPolynomial> single = MakeCompressor("Alpha", "X", "R404A", false);
    // MakeCompressor has already put in four corners, so they must go before the single point is
    // added.
    single->Envelope().Clear();
    single->Envelope().AddPoint(-10, 40);
    window.ShowEnvelopePlot(*single);
    ASSERT_EQ(window.PlotInfo->Curves().GetNumber(), 1);
    EXPECT_EQ(window.PlotInfo->Curves().GetCurve(1)->GetNumber(), 5);
    // This record is not transcritical, so drawing it would have brought back "Tc [°C]". The
    // pressure title shows that the call changed nothing, axes included.
    EXPECT_EQ(window.PlotInfo->YAxis().Title().Value(), "Pgc [bar]");
}

TEST(VardelUnits, TheStartUpGivesEuropeanUnits)
{
    // The language chosen here and the catalogues bound stay in this test;
    // the unit system stays (its end is the program's end).
    const testsupport::ScopedEnv language("LANGUAGE", std::nullopt);
    // Runs with LANGUAGE unset, since that variable could otherwise steer which catalogue is
    // picked.
    InitApplication("Vardel", true);
    EXPECT_EQ(TemperatureUnitStr(), "°C");
    EXPECT_EQ(PressureUnitStr(), "bar");
    EXPECT_THROW(UseLanguage("xx-not-a-code"), std::invalid_argument);
    EXPECT_NO_THROW(UseLanguage("de"));
    // Takes out the translator set for German, so that later tests in the same process, which
    // compare English texts, do not meet it.
    vbkSetTranslator({});
}
