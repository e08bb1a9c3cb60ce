// The main window with the real widgets: systems by clicks, the system-type
// names, the checks before a calculation, the run schedule, the tab
// reactions and the language restart.
#include "AppTestSupport.h"

#include "CvbkChart.h"
#include "CvbkOpenSaveHandler.h"
#include "CompRefrig.h"
#include "CvbkNumInp.h"
#include "CvbkPageControl.h"
#include "CvbkTCTreeComboBox.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "DLanguage.h"
#include "DShowInputWarnings.h"
#include "FReportPreview.h"
#include "UvbkReportPreview.h"
#include "FPackConfig.h"
#include "FSystem.h"
#include "FvbkPlotResultsChart.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWheelEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::TestMessageRecorder;

// A started window whose name boxes are answered from a queue (OK with
// the suggestion when empty) and recorded.
struct TWindow {
    // Home and the recorder are members declared before Window, so both exist when the window
    // starts and are still there while it is destroyed.
    TWindow()
    {
        Window = Home.Start();
        // Value comes in holding the program's suggestion and leaves holding the answer; the
        // return value is OK or Cancel. Suggestion and caption are recorded before the queue is
        // looked at, so a cancelled box leaves its entry too.
        Window->SetInputQueryRunner([this](const QString& Caption, const QString&, QString& Value) {
            Suggested.push_back(Value.toStdString());
            Captions.push_back(Caption.toStdString());
            // Three cases: an empty queue accepts the suggestion as it stands, a queued nullopt
            // presses Cancel, a queued text is entered and confirmed.
            if (Answers.empty())
                return true;
            // Taken as a copy, because pop_front destroys the element that front() refers to.
            const std::optional<std::string> answer = Answers.front();
            Answers.pop_front();
            if (!answer)
                return false;
            Value = QString::fromStdString(*answer);
            return true;
        });
    }
    void Click(QPushButton* Button) { QTest::mouseClick(Button, Qt::LeftButton); }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < Window->PCSystems->count(); ++i)
            tabs.push_back(Window->PCSystems->tabText(i).toStdString());
        return tabs;
    }
    // The index is the tab position, so it shifts after a deletion; a reference taken here must
    // not be used once its page is gone.
    TvbkPackSystem& System(int Index) { return *Window->SystemPage(Index)->System; }

    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    std::unique_ptr<TFQuelvor> Window;
    std::deque<std::optional<std::string>> Answers;
    std::vector<std::string> Suggested, Captions;
};

// One window goes through the whole sequence, so each step starts from the tabs the step before
// left: one system, then two, a copy as third, a new name, and the reference deleted.
TEST(MainWindowSystems, AddCopyDeleteRenameByClicks)
{
    TWindow w;
    ASSERT_TRUE(w.Window->Running());
    // Without a system there is nothing to copy, so the button starts disabled and is enabled by
    // the first added system.
    EXPECT_FALSE(w.Window->BtnSystemCopy->isEnabled());
    w.Click(w.Window->BtnSystemAdd);
    EXPECT_EQ(w.Tabs(), std::vector<std::string>{"System 1 (reference)"});
    EXPECT_EQ(w.Captions.back(), "New system");
    EXPECT_TRUE(w.Window->BtnSystemCopy->isEnabled());
    EXPECT_TRUE(w.Window->OpenSaveHandlerProject->Modified());

    // Cancel keeps the counter raised.
    w.Answers.push_back(std::nullopt);
    w.Click(w.Window->BtnSystemAdd);
    EXPECT_EQ(w.Window->PCSystems->count(), 1);
    // The queue is empty again, so this box is accepted as suggested. The cancelled box had used
    // up number 2, hence "System 3" as the second tab.
    w.Click(w.Window->BtnSystemAdd);
    EXPECT_EQ(w.Suggested.back(), "System 3");
    EXPECT_EQ(w.Tabs(), (std::vector<std::string>{"System 1 (reference)", "System 3"}));

    // Copy: a deep copy of the active system, not marking modified.
    // R134a chosen by keys in the MT pack frame of the active page.
    {
        // Widget() returns a more general type, so the cast has to be checked before the frame is
        // used; a null pointer here would crash the lines below.
        auto* mt = dynamic_cast<TFramePackConfig*>(w.Window->SystemPage(1)->SysFrame->FFPackConfig->Widget());
        ASSERT_NE(mt, nullptr);
        TRefrigCombo* combo = mt->RefrigCombo;
        const int r134a = combo->findText("R134a");
        // The entry must exist before the key loop starts: with -1 as the target, the loop would
        // press Up with no index it could ever reach.
        ASSERT_GE(r134a, 0);
        combo->setFocus();
        // The direction is chosen anew before each key press, so the loop works from either side
        // of the entry. Real keys are used so that the choice reaches the pack the way a user's
        // does, which the next assertion confirms.
        while (combo->currentIndex() != r134a)
            QTest::keyClick(combo, combo->currentIndex() < r134a ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(w.System(1).Properties().Pack().RNumber(), "R134a");
    }
    // The flag was raised by the earlier steps; it is cleared so that the check after the copy
    // shows the effect of copying alone.
    w.Window->OpenSaveHandlerProject->SetModified(false);
    w.Answers.push_back("Copy");
    w.Click(w.Window->BtnSystemCopy);
    ASSERT_EQ(w.Window->PCSystems->count(), 3);
    // A different address with the same refrigerant shows a separate object with carried-over
    // data. The reference mark is the exception: it stays with the original, or two systems would
    // hold it.
    EXPECT_NE(&w.System(2), &w.System(1));
    EXPECT_EQ(w.System(2).Properties().Pack().RNumber(), "R134a");
    EXPECT_FALSE(w.System(2).ReferenceSystem());
    EXPECT_FALSE(w.Window->OpenSaveHandlerProject->Modified());
    EXPECT_EQ(w.Window->Project()->Systems().Count(), 3);

    // Rename the active one.
    w.Answers.push_back("Cold room");
    // Rename acts on the active page. The copy became active when it was made, which is why the
    // third tab changes.
    w.Click(w.Window->BtnSystemRename);
    EXPECT_EQ(w.Captions.back(), "Rename system");
    EXPECT_EQ(w.Tabs()[2], "Cold room");

    // Deleting the reference makes the first remaining one the reference.
    w.Window->PCSystems->setCurrentIndex(0);
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    w.Recorder.Answers.push_back(TvbkMsgAnswer::maYes);
    w.Click(w.Window->BtnSystemDelete);
    EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkConfirmation).back(), "Delete system: System 1");
    // "System 3" moves from index 1 to 0 and takes over the mark, so the tab text changes although
    // nobody renamed it.
    EXPECT_EQ(w.Tabs(), (std::vector<std::string>{"System 3 (reference)", "Cold room"}));
    EXPECT_EQ(w.Window->Project()->Systems().Count(), 2);
    w.Recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    w.Click(w.Window->BtnSystemDelete);
    EXPECT_EQ(w.Window->PCSystems->count(), 2);
}

TEST(MainWindowSystems, ANewSystemBesideAHeatPumpIsAHeatPumpAndTabsCycleTenColours)
{
    TWindow w;
    w.Click(w.Window->BtnSystemAdd);
    // The type is set on the model before the second click, so the new system has a heat pump
    // beside it when its own type is chosen.
    w.System(0).SetSystemType(stOneStageHP);
    w.Click(w.Window->BtnSystemAdd);
    EXPECT_EQ(w.System(1).SystemType(), stOneStageHP);
    // Runs from 2 to 10, nine more clicks on top of the two systems already there, which makes
    // eleven: one more than the ten colours.
    for (int i = 2; i < 11; ++i)
        w.Click(w.Window->BtnSystemAdd);
    ASSERT_EQ(w.Window->PCSystems->count(), 11);
    // Colours are taken by position modulo ten: index 9 has the tenth colour and index 10 starts
    // again with the first.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w.System(i).Color(), TabColor(i % 10)) << i;
    EXPECT_EQ(w.System(10).Color(), w.System(0).Color());
}

TEST(SystemTypeNames, EveryTypeHasItsName)
{
    // Samples of the exact wording, followed by values outside the range 0 to 24, which give an
    // empty name instead of failing.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "One stage"},
        {3, "Two one stage, common cond."},
        {13, "One stage heat pump"},
        {19, "Two stage transcritical, ejector, parallel compression (beta)"},
        {21, "One stage transcritical, ejector, parallel compression (beta)"},
        {22, "Boiler system"},
        {24, "Two stage transcritical, open intercooler, parallel compression"},
        {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {-1, ""},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(GetSystemTypeName(type), name) << type;
    // Covers the whole range, so a new type without a name is noticed. The beta mark is tied to
    // types 19 and 21: any other type that gains it, or one of these that loses it, fails here.
    for (int type = 0; type <= 24; ++type) {
        EXPECT_FALSE(GetSystemTypeName(type).empty()) << type;
        const bool beta = GetSystemTypeName(type).find(" (beta)") != std::string::npos;
        EXPECT_EQ(beta, type == 19 || type == 21) << type;
    }
    // The boiler, type 22, counts as heating just as the heat pumps do; the check against mixing
    // systems further down relies on that.
    for (int type : {13, 17, 20, 22})
        EXPECT_TRUE(IsHeatingSystemType(type));
    EXPECT_FALSE(IsHeatingSystemType(0));
}

// A project of systems of the given types (refrigerants MT, LT), with pages.
void MakeSystems(TWindow& W, const std::vector<std::tuple<TvbkSystemType, std::string, std::string>>& Systems)
{
    // Systems are appended to those already present, so a test may call this again on the same
    // window. The system just added is the last page, hence count() - 1.
    for (const auto& [type, mt, lt] : Systems) {
        W.Click(W.Window->BtnSystemAdd);
        TvbkPackSystem& system = W.System(W.Window->PCSystems->count() - 1);
        system.SetSystemType(type);
        // An empty string leaves the refrigerant the new system came with, instead of clearing it.
        if (!mt.empty())
            system.Properties().Pack().SetRNumber(mt);
        if (!lt.empty())
            system.LTProperties().Pack().SetRNumber(lt);
    }
}

TEST(CalculationChecks, RefrigerantsOfCoupledPacks)
{
    struct TCase {
        const char* Name;
        std::vector<std::tuple<TvbkSystemType, std::string, std::string>> Systems;
        bool Passes;
        int ReportedPage;
    };
    // ReportedPage is read for failing cases only, so -1 marks the passing ones. The first case
    // shows that spelling in upper or lower case makes no difference; the last has two faulty
    // systems and expects page 0, the first of them.
    const std::vector<TCase> cases = {
        {"type 3, one refrigerant in two spellings", {{stTwoOneStageCommon, "R404A", "r404a"}}, true, -1},
        {"type 2 may differ", {{stTwoOneStage, "R404A", "R134a"}}, true, -1},
        {"types 3 and 8 both differ: the first",
         {{stTwoOneStageCommon, "R404A", "R134a"}, {stTwoStageOpenIntercooler, "R404A", "R134a"}}, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A window for each case, so that neither systems nor the last shown warning carry over
        // from the case before.
        TWindow w;
        MakeSystems(w, c.Systems);
        EXPECT_EQ(w.Window->CheckRefrigerants(), c.Passes);
        if (!c.Passes) {
            EXPECT_EQ(w.Window->LastShownWarning().Header.toStdString(), "Refrigerant error");
            EXPECT_EQ(w.Window->LastShownWarning().Details,
                      QStringList{"LT refrigerant different from MT refrigerant"});
            // The warning refers to the frame of the faulty system, and its tab is brought to the
            // front, so the user lands where the refrigerants can be changed.
            EXPECT_EQ(w.Window->LastShownWarning().Control, w.Window->SystemPage(c.ReportedPage)->SysFrame);
            EXPECT_EQ(w.Window->PCSystems->currentIndex(), c.ReportedPage);
        }
    }
}

// Types a dimensioning capacity into the MT pack frame of every page, as a
// user gives a new system its generated compressors.
// The dimensioning capacity of a pack frame typed and entered.
void TypeDimCapacity(TFramePackConfig& Pack, const QString& Capacity)
{
    // The old text is selected so that the typed digits replace it instead of being added to it;
    // Return then enters the value, and with it the pack's compressors are generated or, at 0,
    // taken away.
    Pack.EditDimQe->setFocus(Qt::TabFocusReason);
    Pack.EditDimQe->selectAll();
    QTest::keyClicks(Pack.EditDimQe, Capacity);
    QTest::keyClick(Pack.EditDimQe, Qt::Key_Return);
}

void TypeCapacities(TWindow& W, const QString& Capacity)
{
    // Each page is made current before its edit is used, and the last page stays current at the
    // end. An ASSERT in this helper leaves the helper only; the calling test goes on.
    for (int i = 0; i < W.Window->PCSystems->count(); ++i) {
        W.Window->PCSystems->setCurrentIndex(i);
        auto* mt = dynamic_cast<TFramePackConfig*>(W.Window->SystemPage(i)->SysFrame->FFPackConfig->Widget());
        ASSERT_NE(mt, nullptr);
        mt->EditDimQe->setFocus(Qt::TabFocusReason);
        mt->EditDimQe->selectAll();
        QTest::keyClicks(mt->EditDimQe, Capacity);
        QTest::keyClick(mt->EditDimQe, Qt::Key_Return);
        // Shows that the capacity was taken over and not just displayed: the pack now has
        // compressors.
        ASSERT_GT(W.System(i).Properties().Pack().NComp(), 0) << i;
    }
}

TEST(CalculationChecks, HeatingAndRefrigerationAreNotMixed)
{
    {
        TWindow w;
        MakeSystems(w, {{stOneStageHP, "", ""}, {stOneStageHP, "", ""}});
        TypeCapacities(w, "50");
        // Asks whether page 1 could become a one-stage refrigeration system. Page 0 is a heat
        // pump, so the answer is no, with a message; the question itself does not change the type.
        EXPECT_FALSE(w.Window->CheckSystemType(w.Window->SystemPage(1), stOneStage));
        EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"You cannot mix heating and refrigeration systems"});
        // A boiler is a heating type and therefore goes together with the heat pump on the other
        // page.
        EXPECT_TRUE(w.Window->CheckSystemType(w.Window->SystemPage(1), stBoiler));
        EXPECT_TRUE(w.Window->CheckSystemMixAndInputWarnings());
    }
    {
        TWindow w;
        MakeSystems(w, {{stOneStageHP, "", ""}});
        // With a single system there is nothing to mix with, so the change would be allowed. The
        // system still stays a heat pump, since this call only asks.
        EXPECT_TRUE(w.Window->CheckSystemType(w.Window->SystemPage(0), stOneStage));
        // The helper sets the type on the model directly and does not ask CheckSystemType. The
        // mixture therefore comes into being and has to be caught by the check before a run, which
        // uses a different message.
        MakeSystems(w, {{stOneStage, "", ""}});
        EXPECT_FALSE(w.Window->CheckSystemMixAndInputWarnings());
        EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"You cannot mix heat pumps and refrigeration systems"});
    }
    {
        TWindow w;
        // An empty project is refused without a message, so a caller cannot count on the user
        // having been told something.
        EXPECT_FALSE(w.Window->CheckSystemMixAndInputWarnings());  // no system
        EXPECT_TRUE(w.Recorder.Messages.empty());
    }
}

TEST(CalculationChecks, PacksNeedCompressorsButABoilerDoesNot)
{
    {
        TWindow w;
        // No capacity is typed here: a boiler passes with its packs left as they are.
        MakeSystems(w, {{stBoiler, "", ""}});
        EXPECT_TRUE(w.Window->AllPacksHaveCompressors());
    }
    {
        // A cascade whose MT pack got its compressors and whose LT pack has
        // none fails, and passes once the LT pack has them too.
        TWindow w;
        MakeSystems(w, {{stTwoStageCascade, "", ""}});
        w.Window->show();
        // Fills the MT pack only; the helper does not touch the LT frame, which is handled
        // separately below.
        TypeCapacities(w, "50");
        auto* lt = dynamic_cast<TFramePackConfig*>(w.Window->SystemPage(0)->SysFrame->FLTPackConfig()->Widget());
        ASSERT_NE(lt, nullptr);
        // A capacity of 0 takes the LT pack's generic compressors away.
        TypeDimCapacity(*lt, "0");
        ASSERT_EQ(w.System(0).LTProperties().Pack().NComp(), 0);
        // One pack without compressors is enough to fail, even though the MT pack has some, and
        // the overall check of the inputs fails along with it.
        EXPECT_FALSE(w.Window->AllPacksHaveCompressors());
        EXPECT_FALSE(w.Window->CheckCalculationInputs());
        lt->EditDimQe->setFocus(Qt::TabFocusReason);
        lt->EditDimQe->selectAll();
        QTest::keyClicks(lt->EditDimQe, "20");
        QTest::keyClick(lt->EditDimQe, Qt::Key_Return);
        ASSERT_GT(w.System(0).LTProperties().Pack().NComp(), 0);
        EXPECT_TRUE(w.Window->AllPacksHaveCompressors());
    }
}

// The input warnings before a run: warnings alone go on when the dialog
// is closed with "Ignore" or otherwise, "Go to warning" stops at the
// warning's control, and one error refuses however the dialog closes.
TEST(CalculationChecks, WarningsAloneGoOnAndAnErrorRefusesHoweverTheDialogCloses)
{
    // The test has two parts on the same window: first a single warning, closed in three ways,
    // then the same warning together with an error, closed in the same three ways.
    TWindow w;
    MakeSystems(w, {{stTwoOneStage, "R404A", "R404A"}});
    w.Window->show();
    TypeCapacities(w, "50");
    TFrameSystem& frame = *w.Window->SystemPage(0)->SysFrame;
    auto* lt = dynamic_cast<TFramePackConfig*>(frame.FLTPackConfig()->Widget());
    ASSERT_NE(lt, nullptr);
    lt->EditDimQe->setFocus(Qt::TabFocusReason);
    lt->EditDimQe->selectAll();
    QTest::keyClicks(lt->EditDimQe, "20");
    QTest::keyClick(lt->EditDimQe, Qt::Key_Return);
    // The LT evaporation typed up to the MT one: a warning, no error.
    TvbkNumInp* teLT = frame.FFSuctionSideLT->EditTeSize();
    // The text is copied from the MT edit instead of being a fixed number, so the two temperatures
    // agree whatever the defaults and the display format are.
    const QString teMT = frame.FFSuctionSide->EditTeSize()->text();
    w.Window->PCSystems->setCurrentIndex(0);
    teLT->setFocus(Qt::TabFocusReason);
    teLT->selectAll();
    QTest::keyClicks(teLT, teMT);
    // Tab moves the focus away, which completes the entry as it does for a user.
    QTest::keyClick(teLT, Qt::Key_Tab);

    struct TSeen {
        QStringList Lines;
        bool IgnoreShown = false;
    } seen;
    // How the dialog is closed: Ignore, Escape, or "Go to" on the first line.
    enum TClose { cIgnore, cEscape, cGoTo };
    TClose how = cIgnore;
    // Stands in for the dialog's own event loop: it reads the lines, closes the dialog in the way
    // chosen by "how", and hands back its result. Both return statements yield an int, as a lambda
    // without a declared return type requires.
    w.Home.Modal = [&](QDialog& D) {
        auto* dialog = qobject_cast<TShowInputWarningsDlg*>(&D);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        // Emptied first, so that "seen" describes the latest dialog and the lines of several runs
        // do not add up.
        seen.Lines.clear();
        for (int i = 0; i < dialog->LBWarnings->count(); ++i)
            seen.Lines << dialog->LBWarnings->item(i)->text();
        // isHidden tells whether the button itself was hidden. isVisible would also be false
        // whenever the dialog around it is not on the screen.
        seen.IgnoreShown = !dialog->BtnIgnore->isHidden();
        if (how == cIgnore)
            dialog->BtnIgnore->click();
        else if (how == cGoTo)
            dialog->BtnMessage->click();
        else
            dialog->reject();
        return dialog->result();
    };
    for (TClose close : {cIgnore, cEscape}) {
        // Both ways of closing let the run go on: a warning alone does not need an explicit
        // "Ignore".
        how = close;
        EXPECT_TRUE(w.Window->CheckSystemMixAndInputWarnings()) << close;
        EXPECT_EQ(seen.Lines, QStringList{"Warning. Evaporation temperatures"});
        EXPECT_TRUE(seen.IgnoreShown);
    }
    how = cGoTo;
    // Starts on another tab, so that finding the setup tab in front afterwards proves that "Go to
    // warning" switched to it.
    w.Window->PCMain->setCurrentWidget(w.Window->TSCalculate);
    EXPECT_FALSE(w.Window->CheckSystemMixAndInputWarnings());
    EXPECT_EQ(w.Window->PCMain->currentWidget(), w.Window->TSSetupSystems);

    // A second system without compressors (its generic ones taken away by
    // a capacity of 0) adds an error.
    MakeSystems(w, {{stOneStage, "R404A", ""}});
    {
        w.Window->PCSystems->setCurrentIndex(1);
        auto* mt = dynamic_cast<TFramePackConfig*>(w.Window->SystemPage(1)->SysFrame->FFPackConfig->Widget());
        ASSERT_NE(mt, nullptr);
        TypeDimCapacity(*mt, "0");
        ASSERT_EQ(w.System(1).Properties().Pack().NComp(), 0);
    }
    // The list now has two lines, the earlier warning and the new error, and "Ignore" is no longer
    // offered. The handler still calls click() on the hidden button in the first round, and the
    // check refuses all the same.
    for (TClose close : {cIgnore, cEscape, cGoTo}) {
        how = close;
        EXPECT_FALSE(w.Window->CheckSystemMixAndInputWarnings()) << close;
        EXPECT_EQ(seen.Lines.size(), 2) << seen.Lines.join("|").toStdString();
        EXPECT_FALSE(seen.IgnoreShown);
    }
}

TEST(MainWindowSystems, TheReferenceIsExactlyOneSystem)
{
    TWindow w;
    MakeSystems(w, {{stOneStage, "", ""}, {stOneStage, "", ""}, {stOneStage, "", ""}});
    EXPECT_EQ(w.Tabs(), (std::vector<std::string>{"System 1 (reference)", "System 2", "System 3"}));
    // The reference radio of the second page, clicked.
    w.Window->resize(1100, 700);
    w.Window->show();
    // The window must really be on the screen before the radio button can be checked for
    // visibility and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Window.get()));
    w.Window->PCSystems->setCurrentIndex(1);
    QRadioButton* reference = w.Window->SystemPage(1)->SysFrame->RBReferenceSystem;
    ASSERT_TRUE(reference->isVisible());
    // The click is aimed near the left edge, at the button's circle. A radio button can be wider
    // than its text, and its centre may then lie outside the area that reacts to the mouse.
    QTest::mouseClick(reference, Qt::LeftButton, {}, QPoint(7, reference->height() / 2));
    // One click changes two tabs: the new reference gains the suffix and the former one loses it,
    // in the tab texts as well as in the systems' own flags.
    EXPECT_EQ(w.Tabs(), (std::vector<std::string>{"System 1", "System 2 (reference)", "System 3"}));
    EXPECT_EQ(w.Window->GetReferenceSystem(), &w.System(1));
    EXPECT_FALSE(w.System(0).ReferenceSystem());
    EXPECT_FALSE(w.System(2).ReferenceSystem());
    w.Window->PCMain->setCurrentIndex(0);
    testsupport::SaveScreenshot(*w.Window, "ThreeSystems");
}

TEST(RunSchedule, QuarterButtonsAndDayRows)
{
    TWindow w;
    TScheduleGUI& gui = w.Window->FScheduleGUI;
    // A known start: with all months off and only April on, the second quarter is partly selected.
    for (QCheckBox* box : gui.Month)
        box->setChecked(false);
    gui.Month[3]->setChecked(true);  // only April
    // Button 1 covers months 3 to 5. If any of them is on, the click clears all three, so April
    // alone goes off; the next click finds none on and sets all three.
    w.Click(w.Window->BtnQuarter[1]);
    EXPECT_FALSE(gui.Month[3]->isChecked());
    EXPECT_FALSE(gui.Month[4]->isChecked());
    EXPECT_FALSE(gui.Month[5]->isChecked());
    w.Click(w.Window->BtnQuarter[1]);
    EXPECT_TRUE(gui.Month[3]->isChecked() && gui.Month[4]->isChecked() && gui.Month[5]->isChecked());

    // The three rules of a day row.
    const TScheduleGUI::TDayRow& monday = gui.Day[0];
    // With the group off, the row is disabled whatever its own boxes say.
    w.Window->CGBWeekSchedule->setChecked(false);
    EXPECT_FALSE(monday.AllDay->isEnabled());
    EXPECT_FALSE(monday.RunFromTime->isEnabled());
    w.Window->CGBWeekSchedule->setChecked(true);
    // A running day that is set to all day needs no times: the all-day box can be used, the time
    // edits cannot.
    monday.Running->setChecked(true);
    monday.AllDay->setChecked(true);
    EXPECT_TRUE(monday.AllDay->isEnabled());
    EXPECT_FALSE(monday.RunFromTime->isEnabled());
    // A click switches all day off, and this frees both time edits. Taking the day out of the
    // schedule afterwards disables the box and the edits again.
    QTest::mouseClick(monday.AllDay, Qt::LeftButton, {}, QPoint(4, monday.AllDay->height() / 2));
    EXPECT_FALSE(monday.AllDay->isChecked());
    EXPECT_TRUE(monday.RunFromTime->isEnabled());
    EXPECT_TRUE(monday.RunToTime->isEnabled());
    monday.Running->setChecked(false);
    EXPECT_FALSE(monday.AllDay->isEnabled());
    EXPECT_FALSE(monday.RunToTime->isEnabled());
}

TEST(RunSchedule, AnInvalidTimeRefusesOnlyWhenTheDayIsNotAllDay)
{
    TWindow w;
    TScheduleGUI& gui = w.Window->FScheduleGUI;
    // Run with the week schedule off and on, with the same result: the time of a day that is not
    // all day is checked even while the group is switched off.
    for (bool week : {false, true}) {
        SCOPED_TRACE(week);
        w.Window->CGBWeekSchedule->setChecked(week);
        gui.Day[0].Running->setChecked(true);
        gui.Day[0].AllDay->setChecked(true);
        gui.Day[0].RunFromTime->setText("25:61");
        // The time is already invalid here, but an all-day entry does not use it, so reading
        // succeeds. Only clearing the all-day box turns the same text into an error.
        EXPECT_TRUE(w.Window->ReadRunSchedule());
        gui.Day[0].AllDay->setChecked(false);
        EXPECT_FALSE(w.Window->ReadRunSchedule());
        EXPECT_FALSE(w.Window->GetValues());
        EXPECT_EQ(w.Window->LastShownWarning().Header.toStdString(), "Day schedule error");
        EXPECT_EQ(w.Window->LastShownWarning().Details, QStringList{"\"From\" time is invalid"});
        EXPECT_EQ(w.Window->LastShownWarning().Control, gui.Day[0].RunFromTime);
        gui.Day[0].RunFromTime->setText("07:30");
        // The first time is valid now, so the warning has to move on to the second edit; a warning
        // that still pointed at the first would fail below.
        gui.Day[0].RunToTime->setText("x");
        EXPECT_FALSE(w.Window->ReadRunSchedule());
        EXPECT_EQ(w.Window->LastShownWarning().Control, gui.Day[0].RunToTime);
        gui.Day[0].RunToTime->setText("19:15");
        EXPECT_TRUE(w.Window->ReadRunSchedule());
        // The first row of the window belongs to entry 1 of the schedule, and times are
        // milliseconds since midnight: 7:30 is 450 minutes, times 60000 gives 27,000,000.
        EXPECT_EQ(w.Window->Project()->RunSchedule().WeekSchedule[1].RunFromTime.Time, (7 * 60 + 30) * 60000);
    }
    // A stamp never set shows 00:00.
    w.Window->Project()->RunSchedule().WeekSchedule[3].RunFromTime = TTimeStamp{};
    // The negative date stands for another stamp that holds no usable time. Entry 3 is shown in
    // row 2, following the same offset of one.
    w.Window->Project()->RunSchedule().WeekSchedule[3].RunToTime = TTimeStamp{-5, 0};
    w.Window->ShowRunSchedule();
    EXPECT_EQ(gui.Day[2].RunFromTime->text().toStdString(), "00:00");
    EXPECT_EQ(gui.Day[2].RunToTime->text().toStdString(), "00:00");
    // The default schedule is put back so that the screenshot shows an ordinary page and not the
    // values forced in above.
    w.Window->Project()->RunSchedule().DefaultSchedule();
    w.Window->ShowRunSchedule();
    w.Window->PCMain->setCurrentIndex(1);
    w.Window->PCResults->setCurrentIndex(0);
    w.Window->resize(1100, 760);
    testsupport::SaveScreenshot(*w.Window, "Conditions");
}

TEST(MainWindowTabs, CalculateSelectsFrankfurtAndTheAmbientLabelFollowsTheReference)
{
    TWindow w;
    MakeSystems(w, {{stOneStageHP, "", ""}});
    w.Window->WeatherDataHolder().FillTree();  // no selection
    ASSERT_FALSE(w.Window->WeatherDataHolder().ValidSelection());
    // Entering the second tab is what makes the choice: the assertion before it shows that nothing
    // was selected until then.
    w.Window->PCMain->setCurrentIndex(1);
    EXPECT_EQ(w.Window->WeatherDataHolder().SelectedFileName(), "DEU/Frankfurt TMYx");
    // The reference is a heat pump, which runs in cold weather, hence "below". After the change to
    // a refrigeration type and another change of tab, the same label reads "above".
    EXPECT_EQ(w.Window->LblTAmbAbove->text().toStdString(), "Run only when temperature is below:");
    w.System(0).SetSystemType(stOneStage);
    w.Window->PCMain->setCurrentIndex(0);
    EXPECT_EQ(w.Window->LblTAmbAbove->text().toStdString(), "Run only when temperature is above:");
    // The reference-year check.
    w.Window->WeatherDataHolder().FillTree();
    // With true the missing selection is accepted, with false it is refused. The single warning
    // recorded for the two calls shows that only one of them speaks up.
    EXPECT_TRUE(w.Window->CBWeatherTreeValidSelection(true));
    EXPECT_FALSE(w.Window->CBWeatherTreeValidSelection(false));
    EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkWarning),
              std::vector<std::string>{"Please select a valid reference year"});
}

TEST(MainWindowTabs, TheCurrencyNamesThePriceUnits)
{
    TWindow w;
    QTest::keyClicks(w.Window->EditCurrency, "CHF");
    // Compared with the edit's whole text, because the keys are typed without selecting first and
    // may join a currency that is already there.
    EXPECT_EQ(w.Window->LblEnergyPriceGasUnit->text().toStdString(), w.Window->EditCurrency->text().toStdString() + "/kWh");
}

TEST(MainWindowOptions, TheLanguageRestartStartsTheOwnProgramOnce)
{
    TWindow w;
    std::vector<std::string> started;
    // Takes the place of starting a process: the program name is only recorded, and true reports a
    // successful start, so no second program runs during the test.
    w.Window->SetProcessStarter([&](const std::string& Program) {
        started.push_back(Program);
        return true;
    });
    w.Home.Modal = [](QDialog& D) {
        if (auto* language = qobject_cast<TLanguageDlg*>(&D))
            language->SetLangCode("en");
        return int(QDialog::Accepted);
    };
    // A changed project asks to be saved before the restart.
    QTest::keyClicks(w.Window->EditProjectName, "Hall");
    // The order matters, as the answers are used up in the order of the questions: first the
    // restart, then the saving of the changed project.
    w.Recorder.Answers = {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maNo};  // restart, then do not save
    w.Window->OptionsLanguageCmd->trigger();
    ASSERT_EQ(started.size(), 1u);
    // Only the file name is compared, so the folder in which the test program lies does not
    // matter.
    EXPECT_EQ(std::filesystem::path(started[0]).filename(), vbkRunningExecutable().filename());
    EXPECT_FALSE(w.Window->isVisible());
    EXPECT_EQ(w.Window->Settings().LanguageID, "en");
    const auto questions = w.Recorder.Texts(TvbkMsgKind::mkConfirmation);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Changing the language requires restart. Restart now?");
    // rfind with position 0 tests for a beginning: the text goes on with the project's name, which
    // is not checked here.
    EXPECT_EQ(questions[1].rfind("Save changes to ", 0), 0u);
    // Cancel at the save question keeps the program running.
    TWindow again;
    std::vector<std::string> none;
    again.Window->SetProcessStarter([&](const std::string& P) {
        none.push_back(P);
        return true;
    });
    again.Home.Modal = [](QDialog&) { return int(QDialog::Accepted); };
    QTest::keyClicks(again.Window->EditProjectName, "Hall");
    // The restart is agreed to, but Cancel at the save question takes that back: nothing is
    // started and the window stays open with its changes.
    again.Recorder.Answers = {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maCancel};
    again.Window->OptionsLanguageCmd->trigger();
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(again.Window->isVisible());
}

TEST(MainWindowOptions, HelpOpensOnlyAnExistingHelpFile)
{
    TWindow w;
    std::vector<std::string> opened;
    w.Window->SetFileOpener([&](const std::string& F) {
        opened.push_back(F);
        return true;
    });
    const std::string help = w.Window->ProductVersionHandler()->HelpFileName();
    // Any existing help file is removed first, since the first trigger has to find none; removing
    // a file that is not there is no error.
    std::filesystem::remove(help);
    w.Window->Help2->trigger();
    EXPECT_TRUE(opened.empty());
    // A few bytes are enough, because the replaced opener does not read the file: what counts here
    // is that it exists.
    testsupport::WriteText(help, "%PDF-1.4");
    w.Window->Help2->trigger();
    std::filesystem::remove(help);
    EXPECT_EQ(opened, std::vector<std::string>{help});
}

// With "4. Report" on its preview the wheel over any control of the window
// scrolls the preview (Ctrl zooms it), once; elsewhere it leaves it.
TEST(MainWindowTabs, TheWheelOverTheReportTabReachesThePreview)
{
    TWindow w;
    w.Window->resize(1100, 760);
    w.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Window.get()));
    // Sends one notch, 120 units of angle, straight to the target widget, so neither the real
    // mouse position nor the focus plays a part. The position is the widget's centre, given both
    // locally and on the screen.
    const auto wheel = [](QWidget* Target, Qt::KeyboardModifiers Modifiers) {
        const QPoint at = Target->rect().center();
        QWheelEvent event(at, Target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Target, &event);
    };
    const auto zoom = [&] { return w.Window->FPreview->Preview().Zoom(); };
    w.Window->PCMain->setCurrentWidget(w.Window->TSReport);
    w.Window->PCReport->setCurrentWidget(w.Window->TSReportPreview);
    const double start = zoom();
    // The edit lies on the setup tab's side of the window, not in the preview, and yet one notch
    // with Ctrl raises the zoom by 0.1.
    wheel(w.Window->EditProjectName, Qt::ControlModifier);
    EXPECT_NEAR(zoom(), start + 0.1, 1e-9);
    wheel(w.Window->MemoComments->viewport(), Qt::ControlModifier);
    EXPECT_NEAR(zoom(), start + 0.2, 1e-9);
    // Over the preview itself it zooms once.
    wheel(w.Window->FPreview->Preview().viewport(), Qt::ControlModifier);
    // The preview could receive this event both directly and through the window. The sum of 0.3,
    // not 0.4, shows that it was counted once.
    EXPECT_NEAR(zoom(), start + 0.3, 1e-9);
    // Not on the report's plots page, nor on another tab.
    w.Window->PCReport->setCurrentWidget(w.Window->TSRepPlots);
    wheel(w.Window->EditProjectName, Qt::ControlModifier);
    w.Window->PCMain->setCurrentWidget(w.Window->TSSetupSystems);
    wheel(w.Window->BtnSystemAdd, Qt::ControlModifier);
    // One check covers both wheels before it: had either of them reached the preview, the zoom
    // would have left 0.3.
    EXPECT_NEAR(zoom(), start + 0.3, 1e-9);
}

}  // namespace

namespace {

// A page of a page control chosen by a click on its tab.
void ClickTab(QTabWidget* Pages, QWidget* Page)
{
    // Clicks the middle of the page's tab and then confirms the switch. A failed ASSERT ends this
    // helper only, so the calling test carries on with the wrong page.
    QTabBar* bar = Pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Pages->indexOf(Page)).center());
    ASSERT_EQ(Pages->currentWidget(), Page);
}

}  // namespace

// The schedule's groups as a user meets them: each check group box enables
// its controls, the times take hours and minutes through their mask, and
// an invalid time refuses Save with its warning at the edit.
TEST(RunSchedule, CheckGroupsMaskedTimesAndSaveRefusesAnInvalidTime)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    win.resize(1100, 760);
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    ClickTab(win.PCMain, win.TSCalculate);
    ClickTab(win.PCResults, win.TSConditions);
    auto* months = win.findChild<QGroupBox*>("GBMonthSchedule");
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->title().toStdString(), "Monthly schedule (select months):");
    EXPECT_FALSE(months->isCheckable());
    EXPECT_EQ(win.CGBWeekSchedule->title().toStdString(), "Week schedule");
    EXPECT_EQ(win.CGBTambSchedule->title().toStdString(), "Controlled by ambient temperature:");
    ASSERT_TRUE(win.CGBWeekSchedule->isCheckable() && win.CGBTambSchedule->isCheckable());

    // The group's own box, clicked where a user clicks it.
    const auto clickBox = [](QGroupBox* Box) {
        // The option is filled by hand because QGroupBox keeps its own initStyleOption protected.
        // The style needs the title and the requested part to work out where the box is drawn; a
        // click elsewhere in the group might miss it.
        QStyleOptionGroupBox option;
        option.initFrom(Box);
        option.subControls = QStyle::SC_GroupBoxCheckBox;
        option.text = Box->title();
        option.lineWidth = 1;
        option.features = QStyleOptionFrame::None;
        const QRect check =
            Box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, Box);
        QTest::mouseClick(Box, Qt::LeftButton, {}, check.center());
    };
    // The state at the start is not assumed: two clicks are compared with it, the first reversing
    // it and the second bringing it back.
    const bool ambient = win.CGBTambSchedule->isChecked();
    clickBox(win.CGBTambSchedule);
    ASSERT_NE(win.CGBTambSchedule->isChecked(), ambient);
    EXPECT_EQ(win.EditTAmbAbove->isEnabled(), !ambient);
    clickBox(win.CGBTambSchedule);
    EXPECT_EQ(win.EditTAmbAbove->isEnabled(), ambient);
    if (!win.CGBTambSchedule->isChecked())
        clickBox(win.CGBTambSchedule);
    EXPECT_TRUE(win.EditTAmbAbove->isEnabled());
    QApplication::processEvents();
    testsupport::SaveScreenshot(win, "ScheduleGroups");
    if (!win.CGBWeekSchedule->isChecked())
        clickBox(win.CGBWeekSchedule);
    ASSERT_TRUE(win.CGBWeekSchedule->isChecked());
    const TScheduleGUI::TDayRow& monday = win.FScheduleGUI.Day[0];
    // Brings Monday to "running, but not all day" from whatever the start state is, because only
    // then do the time edits accept input.
    if (!monday.Running->isChecked())
        QTest::mouseClick(monday.Running, Qt::LeftButton, {}, QPoint(4, monday.Running->height() / 2));
    if (monday.AllDay->isChecked())
        QTest::mouseClick(monday.AllDay, Qt::LeftButton, {}, QPoint(4, monday.AllDay->height() / 2));
    ASSERT_TRUE(monday.RunFromTime->isEnabled());
    EXPECT_EQ(monday.RunFromTime->maxLength(), 5);
    EXPECT_FALSE(monday.RunFromTime->inputMask().isEmpty());
    // Letters are dropped by the mask; digits fill hours and minutes.
    monday.RunFromTime->setFocus();
    monday.RunFromTime->selectAll();
    // The mask rejects "a" and "b", and the four digits pass over the colon between them, so
    // "0730" becomes "07:30".
    QTest::keyClicks(monday.RunFromTime, "ab0730");
    EXPECT_EQ(monday.RunFromTime->text().toStdString(), "07:30");
    clickBox(win.CGBWeekSchedule);
    EXPECT_FALSE(monday.RunFromTime->isEnabled());
    clickBox(win.CGBWeekSchedule);
    EXPECT_TRUE(monday.RunFromTime->isEnabled());

    // An hour of 25 refuses Save: no dialog, no file, the warning at the edit.
    monday.RunFromTime->selectAll();
    // The mask checks characters and not their meaning, so an hour of 25 can be typed. It is
    // caught only when the schedule is read for saving.
    QTest::keyClicks(monday.RunFromTime, "2530");
    EXPECT_EQ(monday.RunFromTime->text().toStdString(), "25:30");
    apptest::TRecordedFileDialogs dialogs;
    testsupport::TempDir dir;
    // This answer waits in the queue for both attempts to save. The refused one does not reach the
    // file dialog, so the second still finds it there.
    dialogs.Answers.push_back((dir.path() / "Schedule.qvrprj").string());
    win.FileSaveProjectAsCmd->trigger();
    // No dialog was seen, which shows that the inputs are checked before the user is asked for a
    // file name.
    EXPECT_TRUE(dialogs.Seen.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Schedule.qvrprj"));
    EXPECT_EQ(win.LastShownWarning().Header.toStdString(), "Day schedule error");
    EXPECT_EQ(win.LastShownWarning().Control, monday.RunFromTime);
    monday.RunFromTime->selectAll();
    QTest::keyClicks(monday.RunFromTime, "0630");
    win.FileSaveProjectAsCmd->trigger();
    ASSERT_EQ(dialogs.Seen.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Schedule.qvrprj"));
    // 6:30 is 390 minutes, times 60000 gives 23,400,000 milliseconds: the corrected time is in the
    // project and not only in the edit.
    EXPECT_EQ(win.Project()->RunSchedule().WeekSchedule[1].RunFromTime.Time, (6 * 60 + 30) * 60000);
}

// Showing the hourly plots applies the strip's time window to the chart
// again, whatever the chart's axis showed meanwhile.
TEST(MainWindowTabs, ShowingThePlotsAppliesTheTimeWindowAgain)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    win.resize(1100, 760);
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    ClickTab(win.PCMain, win.TSCalculate);
    ClickTab(win.PCResults, win.TSPlots);
    TvbkYearChartAxisControl& strip = *win.FPlotResultsChart->YCACPlot;
    QTest::mouseClick(strip.WeekRadioButton, Qt::LeftButton, {}, QPoint(4, strip.WeekRadioButton->height() / 2));
    // The week button sets a span of seven days; the chart's axis must then run exactly from the
    // strip's start to its end.
    ASSERT_EQ(strip.PlotTimeSpan(), 7);
    TvbkChartAxis& axis = win.FPlotResultsChart->ChartCurves->BottomAxis();
    EXPECT_DOUBLE_EQ(axis.Minimum(), strip.StartTime());
    EXPECT_DOUBLE_EQ(axis.Maximum(), strip.EndTime());
    // The axis is changed while the plots are out of sight, so the window can only come back
    // through the tab change that follows.
    ClickTab(win.PCResults, win.TSSummary);
    axis.SetMinMax(39083, 39448);  // a refill of the whole year
    ClickTab(win.PCResults, win.TSPlots);
    EXPECT_DOUBLE_EQ(axis.Minimum(), strip.StartTime());
    EXPECT_DOUBLE_EQ(axis.Maximum(), strip.EndTime());
    axis.SetMinMax(39083, 39448);
    // The second way back: the plots page stays selected within the results while the main tab
    // changes, and returning to the main tab has to apply the window as well.
    ClickTab(win.PCMain, win.TSEconomy);
    ClickTab(win.PCMain, win.TSCalculate);
    EXPECT_DOUBLE_EQ(axis.Maximum(), strip.EndTime());
}

// A click in the location picker's tree that leaves no reference year
// selected (a country) asks for one; a click on a location does not.
TEST(MainWindowTabs, AClickInThePickerWithoutAReferenceYearAsksForOne)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    win.resize(1100, 760);
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    ClickTab(win.PCMain, win.TSCalculate);
    ClickTab(win.PCResults, win.TSConditions);
    win.WeatherDataHolder().FillTree();  // no selection
    // The picker is handed the holder again after the tree was refilled, so that it starts from
    // the state without a selection.
    win.CBWeatherTree->SetDataHolder(&win.WeatherDataHolder());
    ASSERT_FALSE(win.WeatherDataHolder().ValidSelection());
    QTest::mouseClick(win.CBWeatherTree->EditButton(), Qt::LeftButton, {},
                      win.CBWeatherTree->EditButton()->rect().center());
    ASSERT_TRUE(win.CBWeatherTree->DroppedDown());
    TvbkTCPopupTreeView* tree = win.CBWeatherTree->TreeView();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    TTreeNode* country = tree->topLevelItem(0);
    ASSERT_GT(country->childCount(), 0);
    // Opened first, so that the node and its locations are laid out; the place to click is then
    // asked from the tree itself.
    tree->expandItem(country);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->NodeHitRect(country, false).center());
    EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkWarning),
              std::vector<std::string>{"Please select a valid reference year"});
    EXPECT_EQ(win.PCResults->currentWidget(), win.TSConditions);
    // The list may or may not have closed after the click on the country. It is opened only if
    // needed, as a click on the button of an open list could close it.
    if (!win.CBWeatherTree->DroppedDown())
        QTest::mouseClick(win.CBWeatherTree->EditButton(), Qt::LeftButton, {},
                          win.CBWeatherTree->EditButton()->rect().center());
    ASSERT_TRUE(win.CBWeatherTree->DroppedDown());
    tree->expandItem(country);
    TTreeNode* location = country->child(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->NodeHitRect(location, false).center());
    EXPECT_TRUE(win.WeatherDataHolder().ValidSelection());
    // The count is still 1, the warning from the country: the click on the location selected a
    // year and added no second one.
    EXPECT_EQ(w.Recorder.Texts(TvbkMsgKind::mkWarning).size(), 1u);
}

// "Generic pack capacity Qe/Qc: <Qe> kW / <Qc> kW" of the pack's own
// capacities, as the pack frame writes them.
std::string GenericPackLabel(const TvbkCompressorPackModel& Pack)
{
    // Capacities are kept in watts and shown in kilowatts with one decimal, so 45000 becomes
    // "45.0". The chained calls fill the lowest free place first: Qe, then Qc.
    return QString("Generic pack capacity Qe/Qc: %1 kW / %2 kW")
        .arg(Pack.DimensioningQe() / 1000.0, 0, 'f', 1)
        .arg(Pack.DimensioningQc() / 1000.0, 0, 'f', 1)
        .toStdString();
}

// A new system, added by its button with the name box answered OK, gets
// generic packs sized for its design loads (a medium supermarket's beside
// no reference, the reference's loads beside one), shows them as "Generic
// pack capacity" and calculates without a compressor error.
TEST(MainWindowSystems, ANewSystemHasGenericPacksForItsDesignLoadsAndCalculates)
{
    TWindow w;
    w.Window->resize(1100, 760);
    w.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Window.get()));
    w.Click(w.Window->BtnSystemAdd);
    ASSERT_EQ(w.Window->PCSystems->count(), 1);
    TSystemTabSheet* page = w.Window->SystemPage(0);
    auto* mt = dynamic_cast<TFramePackConfig*>(page->SysFrame->FFPackConfig->Widget());
    auto* lt = dynamic_cast<TFramePackConfig*>(page->SysFrame->FFLTPackConfig->Widget());
    ASSERT_NE(mt, nullptr);
    ASSERT_NE(lt, nullptr);
    const TvbkCompressorPackModel& pack = page->System->Properties().Pack();
    EXPECT_GT(pack.NComp(), 0);
    // The compressors exist in the pack but are marked as generated, which is why the pack's list
    // in the frame stays empty while NComp() is above zero.
    EXPECT_TRUE(pack.AutoHidden());
    EXPECT_EQ(mt->LBPackInfo->count(), 0);
    EXPECT_NEAR(pack.AutoQeDim().GetSIValue(), 45000.0, 1e-6);
    // The generated pack covers the load at its design condition.
    EXPECT_NEAR(pack.DimensioningQe(), 45000.0, 450.0);
    // The condenser gives off the heat taken in by the evaporator plus the compressors' work, so
    // Qc has to be the larger one.
    EXPECT_GT(pack.DimensioningQc(), pack.DimensioningQe());
    EXPECT_EQ(mt->LblCapacityHead->text().toStdString(), GenericPackLabel(pack));
    EXPECT_EQ(lt->LblCapacityHead->text().toStdString(),
              GenericPackLabel(page->System->LTProperties().Pack()));
    EXPECT_NEAR(page->System->LTProperties().Pack().DimensioningQe(), 18000.0, 180.0);
    // The suction side shows the pack's load.
    EXPECT_NEAR(page->SysFrame->FFSuctionSide->EditQeSize()->Value(), pack.DimensioningQe() / 1000.0, 0.051);
    page->SysFrame->SetActivePage(0);
    testsupport::SaveScreenshot(*w.Window, "new-system-pack");

    // A second system beside the reference: sized for the reference's load.
    w.Click(w.Window->BtnSystemAdd);
    ASSERT_EQ(w.Window->PCSystems->count(), 2);
    TSystemTabSheet* second = w.Window->SystemPage(1);
    // Taken from the figure shown on the first page and not from its pack, since the second system
    // is sized for the displayed load; this lets the next check be nearly exact.
    const double referenceLoad = page->SysFrame->FFSuctionSide->EditQeSize()->Value() * 1000.0;
    EXPECT_NEAR(second->System->Properties().Pack().AutoQeDim().GetSIValue(), referenceLoad, 1e-6);
    EXPECT_TRUE(second->System->Properties().Pack().AutoHidden());
    auto* secondMT = dynamic_cast<TFramePackConfig*>(second->SysFrame->FFPackConfig->Widget());
    EXPECT_EQ(secondMT->LblCapacityHead->text().toStdString(),
              GenericPackLabel(second->System->Properties().Pack()));

    // Calculate: no input warning, no error.
    QStringList warnings;
    // Collects the lines of the warnings dialog, should it appear, and rejects any dialog. The
    // list must stay empty for the run to count as free of warnings.
    w.Home.Modal = [&](QDialog& D) {
        if (auto* dialog = qobject_cast<TShowInputWarningsDlg*>(&D))
            for (int i = 0; i < dialog->LBWarnings->count(); ++i)
                warnings << dialog->LBWarnings->item(i)->text();
        return int(QDialog::Rejected);
    };
    // First and last month are the same, which limits the run to a single month and keeps the test
    // short.
    w.Window->CalcHooks.FirstMonth = 1;
    w.Window->CalcHooks.LastMonth = 1;
    w.Window->PCMain->setCurrentWidget(w.Window->TSCalculate);
    QTest::mouseClick(w.Window->BtnCalculate, Qt::LeftButton);
    // Waits at most 600 times 50 ms, about 30 seconds. qWait handles events meanwhile, so the
    // window stays alive; a run that is still going afterwards fails the next check.
    for (int i = 0; i < 600 && w.Window->CalculationRunning(); ++i)
        QTest::qWait(50);
    EXPECT_FALSE(w.Window->CalculationRunning());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("|").toStdString();
    EXPECT_TRUE(w.Recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_GT(w.Window->ProgressCalculating->value(), 0);
}

// A new heat pump beside a heat-pump reference: its pack is dimensioned for
// the reference's heating load.
TEST(MainWindowSystems, ANewHeatPumpHasAGenericPackForTheReferencesHeatingLoad)
{
    TWindow w;
    w.Window->resize(1100, 760);
    w.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Window.get()));
    w.Click(w.Window->BtnSystemAdd);
    TSystemTabSheet* page = w.Window->SystemPage(0);
    auto* button = page->SysFrame->findChild<QRadioButton*>("RBSysType13");
    ASSERT_NE(button, nullptr);
    // The button lies on one page of the type tabs. That page is brought to the front first, as a
    // click on a button that is not shown would not be a user's click.
    page->SysFrame->PCSystemTypes->setCurrentWidget(button->parentWidget());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    ASSERT_EQ(page->System->SystemType(), stOneStageHP);
    auto* heating = page->SysFrame->findChild<TvbkNumInp*>("EditQcSizeHP");
    ASSERT_NE(heating, nullptr);
    // The reference, a new system made a heat pump, shows its own pack's
    // heating load.
    const double shown = heating->Value() * 1000.0;
    EXPECT_NEAR(shown, page->System->Properties().Pack().DimensioningQc(), 50.0);

    w.Click(w.Window->BtnSystemAdd);
    ASSERT_EQ(w.Window->PCSystems->count(), 2);
    TSystemTabSheet* second = w.Window->SystemPage(1);
    // The type comes from the reference without any choice on the new page, as for the earlier
    // test of a system added beside a heat pump.
    ASSERT_EQ(second->System->SystemType(), stOneStageHP);
    const TvbkCompressorPackModel& pack = second->System->Properties().Pack();
    // Rules out a load of zero, with which the comparison below could hold without any load having
    // been passed on.
    ASSERT_GE(shown, 1.0);
    EXPECT_NEAR(pack.AutoQcDimHP().GetSIValue(), shown, 1e-6);
    EXPECT_GT(pack.NComp(), 0);
    EXPECT_TRUE(pack.AutoHidden());
    auto* mt = dynamic_cast<TFramePackConfig*>(second->SysFrame->FFPackConfig->Widget());
    ASSERT_NE(mt, nullptr);
    EXPECT_EQ(mt->LblCapacityHead->text().toStdString(), GenericPackLabel(pack));
}
