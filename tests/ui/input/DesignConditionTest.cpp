// The design-condition selector and the condition-set editor used like a
// user: sets chosen by keys, values typed, buttons clicked, the editor's
// questions answered by the recorder and its file dialogs by a runner.
// Shown values are checked against the condition records of the program's
// set list, saved sets against a list loaded afresh from the written files.
#include "DExportConditionSets.h"
#include "DNewCondition.h"
#include "FvbkDesignCondition.h"

#include "CvbkEnabledPanel.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TestMessageRecorder;

namespace {

// Two passes, so that work which a handler of the first pass queues is done as well before a test
// looks at the result.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Answers the file dialogs with the queued files ("" closes without one).
class TFileDialogs : public TvbkFileDialogRunner {
public:
    // Puts itself in place of the program's file dialog runner and remembers the one it replaced.
    // Instances must end in reverse order of creation, or an older runner is put back too early.
    TFileDialogs() : FPrevious(vbkSetFileDialogRunner(this)) {}
    ~TFileDialogs() override { vbkSetFileDialogRunner(FPrevious); }
    // A copy would put the previous runner back at its own end while the original is still in use.
    TFileDialogs(const TFileDialogs&) = delete;
    TFileDialogs& operator=(const TFileDialogs&) = delete;
    // Each call takes one queue entry: with Files = {"", "a.cdc"} the first dialog is closed
    // without a file and the second returns "a.cdc". An empty queue also counts as closed, so a
    // dialog that no test planned for cannot block the run.
    bool Run(TvbkOpenDialog& ADialog) override
    {
        // Recorded before the answer is chosen, so that cancelled dialogs leave their filter here
        // too.
        Filters.push_back(ADialog.Filter);
        if (Files.empty() || Files.front().empty()) {
            if (!Files.empty()) {
                Files.pop_front();
            }
            return false;
        }
        // The name is handed over exactly as queued; a missing extension is not added here.
        ADialog.FileName = Files.front();
        Files.pop_front();
        return true;
    }
    std::deque<std::string> Files;
    std::vector<std::string> Filters;

private:
    TvbkFileDialogRunner* FPrevious;
};

// Types over a field and leaves it with Tab.
void TypeOver(QLineEdit* Edit, const QString& Text)
{
    Edit->setFocus(Qt::TabFocusReason);
    Edit->selectAll();
    if (Text.isEmpty()) {
        // keyClicks with an empty text sends no key at all and would leave the old text standing,
        // so the selection is deleted with Backspace.
        QTest::keyClick(Edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(Edit, Text);
    }
    // Leaving the field ends the edit. Tests read the condition after this, not in the middle of
    // typing.
    QTest::keyClick(Edit, Qt::Key_Tab);
    Settle();
}

// Chooses a combo box item by keys: Home, then Down until it is current.
void ChooseByKeys(QComboBox* Combo, const QString& Text)
{
    // An ASSERT in a helper leaves just the helper; the calling test runs on with the failure
    // recorded.
    ASSERT_GE(Combo->findText(Text), 0) << Text.toStdString();
    Combo->setFocus();
    QTest::keyClick(Combo, Qt::Key_Home);
    // The bound on count() ends the loop if Down stops moving the selection. Items passed on the
    // way become current one after the other, so a test that counts events should choose an item
    // which Home alone reaches, such as "Custom" at index 0.
    for (int i = 0; i < Combo->count() && Combo->currentText() != Text; ++i) {
        QTest::keyClick(Combo, Qt::Key_Down);
    }
    Settle();
    ASSERT_EQ(Combo->currentText(), Text);
}

// The condition of the fields converted back from the display units.
struct TShown {
    double Te, DTsh, T1, Tc, DTsc;
};

// Builds a set whose three applications all differ, so that mixed-up columns show. UserSet(Name,
// -8) gives Te -8, -18, -28, Tc 35, 36, 37 and DTsc 2, 3, 4. Index 1 has a fixed T1 of 15, the
// others a DTsh of 8 and 10. The value -300, below absolute zero, marks the member of the DTsh/T1
// pair that is not used.
TTestConditionSet UserSet(const std::string& Name, double Te)
{
    TTestConditionSet set;
    set.Name = Name;
    for (int a = 0; a < 3; ++a) {
        MakeTestCondition(set.Appl[static_cast<size_t>(a)], Name, tcCustom, static_cast<TTestApplication>(a),
                          Te - 10 * a, a == 1 ? -300 : 8 + a, a == 1 ? 15.0 : -300, 35 + a, 2 + a, false);
    }
    return set;
}

// Name is left out of the comparison on purpose of use: the selector returns a user set's
// condition under the name "Custom", and that must still count as the same condition. The
// tolerance is absolute and covers the rounding of conversions to display units and back.
void ExpectSameCondition(const TTestCondition& A, const TTestCondition& B, double Tolerance = 1e-9)
{
    EXPECT_EQ(A.TestConditionType, B.TestConditionType);
    EXPECT_EQ(A.TestApplication, B.TestApplication);
    EXPECT_EQ(A.Transcritical, B.Transcritical);
    EXPECT_NEAR(A.Te, B.Te, Tolerance);
    EXPECT_NEAR(A.DTsh, B.DTsh, Tolerance);
    EXPECT_NEAR(A.T1, B.T1, Tolerance);
    EXPECT_NEAR(A.Tc, B.Tc, Tolerance);
    EXPECT_NEAR(A.DTsc, B.DTsc, Tolerance);
}

// Gives each test its own folders, handler and set list. The member order matters: the environment
// variable needs AllUsers first, and Window comes after Handler so that it is destroyed earlier,
// together with the selector inside it that was built on the handler.
class DesignCondition : public ::testing::Test {
protected:
    // The folder members exist before this body runs, so the handler is created with the temporary
    // folders already in place.
    DesignCondition()
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitUnitSystem();
        SetEuropeanUnits();
        Handler = std::make_unique<TvbkProductVersionHandler>();
        RegisterCompressorFiles(*Handler, Install.path().string() + "/");
    }
    ~DesignCondition() override
    {
        // The unit system is global state. Tests that switch to American units rely on this to put
        // it back, also when an ASSERT ended them early.
        SetEuropeanUnits();
        FinalizeQuelvorFolders();
    }

    // The file that the editor's Save button writes and that the tests load afresh.
    std::string TestConds() { return Handler->GetSettingsFile("TestConds.ini"); }

    // The selector on a shown window, counting its events.
    void OpenFrame()
    {
        auto* layout = new QVBoxLayout(&Window);
        // Window owns the selector. Tests that add a set or change the unit system do so before
        // calling OpenFrame, so that the selector is built with them.
        Frame = new TFrameVbkDesignCondition(&Window, *Handler);
        layout->addWidget(Frame);
        // Set after construction, so events fired while the selector is being built are not
        // counted.
        Frame->OnConditionChanged = [this](QObject* Sender) {
            EXPECT_EQ(Sender, Frame);
            ++Events;
        };
        Window.resize(420, 140);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.activateWindow();
        // Keyboard focus needs an active window, not just a visible one; the key-driven steps of
        // the tests depend on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    testsupport::ScopedXdgHome Home;
    testsupport::TempDir AllUsers;
    testsupport::ScopedEnv AllUsersEnv{"QUELVOR_ALL_USERS_DIR", AllUsers.path().string()};
    testsupport::TempDir Install;
    std::unique_ptr<TvbkProductVersionHandler> Handler;
    QWidget Window;
    // Null until OpenFrame has run; deleted by Window, not by the fixture.
    TFrameVbkDesignCondition* Frame = nullptr;
    // Tests set this to 0 directly before the action whose events they count, since typing in the
    // fields may fire events too.
    int Events = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Selector

TEST_F(DesignCondition, SelectorListsTheSetsAndStandardsLockTheFields)
{
    GetTestConditionSets(*Handler).Add(UserSet("Shop set", -8));
    OpenFrame();
    TFrameVbkDesignCondition& f = *Frame;
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    // The 14 built-in names, with "Custom" at index 0, and the one user set appended at index 14.
    ASSERT_EQ(f.CBTestCond->count(), 15);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(f.CBTestCond->itemText(i).toStdString(), names[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(f.CBTestCond->itemText(14), "Shop set");
    EXPECT_EQ(f.CBTestCond->currentText(), "Custom");
    EXPECT_EQ(f.CBTestAppl->currentText(), "MBP");
    EXPECT_EQ(f.LblTeUnit->text(), "°C");
    EXPECT_EQ(f.RBDTshUnit->text(), "K");
    EXPECT_EQ(f.LblTcCap->text(), "Tc:");
    EXPECT_EQ(f.LblDTscCap->text(), "DTsc:");
    // The two radio buttons choose which of DTsh and T1 is given. The field of the one not checked
    // is disabled.
    EXPECT_TRUE(f.RBDTshCap->isChecked());
    EXPECT_TRUE(f.EditTe->isEnabled());
    EXPECT_TRUE(f.EditDTsh->isEnabled());
    EXPECT_FALSE(f.EditT1->isEnabled());
    EXPECT_TRUE(f.EditDesignCondBtn->isVisible());

    // The values typed in "Custom" stay when a standard was shown between.
    TypeOver(f.EditTe, "-12");
    TypeOver(f.EditTc, "38");
    Events = 0;
    f.CBTestCond->setFocus();
    // The combo box's own type-ahead jumps from "Custom" straight to the item starting with E, so
    // a single change and a single event are expected.
    QTest::keyClick(f.CBTestCond, Qt::Key_E);
    Settle();
    EXPECT_EQ(f.CBTestCond->currentText(), "EN12900");
    EXPECT_EQ(Events, 1);
    // The captions and units are locked along with the fields, so the list mixes edits, radio
    // buttons, the check box and labels.
    for (QWidget* w : std::vector<QWidget*>{f.EditTe, f.EditDTsh, f.EditT1, f.EditTc, f.EditDTsc, f.RBDTshCap,
                                            f.RBT1Cap, f.CBTranscritical, f.LblTeCap, f.LblDTscUnit}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    // The MBP record is the one to compare with, because the application box still shows MBP.
    const TTestCondition en = GetTestConditionSets(*Handler).GetTestConditionSet(tcEN12900).Appl[taMBP];
    // Comparing the field directly with the stored Te works because European units show degrees
    // Celsius, the unit the record holds.
    EXPECT_NEAR(f.EditTe->Value(), en.Te, 1e-9);
    ExpectSameCondition(f.DesignCondition(), en);
    Events = 0;
    // Home reaches "Custom" at index 0 in one step, hence one event.
    ChooseByKeys(f.CBTestCond, "Custom");
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(f.EditTe->isEnabled());
    EXPECT_TRUE(f.CBTranscritical->isEnabled());
    // Going back to "Custom" unlocks the fields and leaves the standard's numbers in them: the
    // expected Te is that of EN12900.
    EXPECT_NEAR(f.EditTe->Value(), en.Te, 1e-9);

    // Without Te and Tc, and without the transcritical box.
    f.SetTeTcEnabled(false);
    f.SetTranscriticalEnabled(false);
    // Locking with a standard and unlocking again must respect the two switches set above:
    // returning to "Custom" may enable DTsc, but not Te, Tc or the transcritical box.
    ChooseByKeys(f.CBTestCond, "ISO");
    ChooseByKeys(f.CBTestCond, "Custom");
    EXPECT_FALSE(f.EditTe->isEnabled());
    EXPECT_FALSE(f.EditTc->isEnabled());
    EXPECT_FALSE(f.LblTcUnit->isEnabled());
    EXPECT_TRUE(f.EditDTsc->isEnabled());
    // Which radio button is checked depends on the standard shown last, so each field is compared
    // with its button instead of with a fixed value.
    EXPECT_EQ(f.EditDTsh->isEnabled(), f.RBDTshCap->isChecked());
    EXPECT_EQ(f.EditT1->isEnabled(), f.RBT1Cap->isChecked());
    EXPECT_FALSE(f.CBTranscritical->isEnabled());
    f.SetEditVisible(false);
    EXPECT_FALSE(f.EditDesignCondBtn->isVisible());
    f.SetTranscriticalVisible(false);
    EXPECT_FALSE(f.TranscriticalVisible());
}

TEST_F(DesignCondition, SelectorShowsEveryStandardAsStored)
{
    // The user set brings a fixed T1 at application index 1, so the T1 branch below is reached
    // whatever the standards hold.
    GetTestConditionSets(*Handler).Add(UserSet("Shop set", -8));
    // Two unit systems, 14 sets and 3 applications make 84 conditions. European units run first
    // because the fixture starts with them.
    for (const bool american : {false, true}) {
        SCOPED_TRACE(american ? "American units" : "European units");
        if (american) {
            SetAmericanUnits();
        }
        // A new selector for each pass, built after the unit switch, so that its fields and unit
        // labels belong to that system.
        TFrameVbkDesignCondition frame(nullptr, *Handler);
        const TvbkTestConditionSetList& list = GetTestConditionSets(*Handler);
        // Starts at 1 because index 0 is "Custom", which stands for the user's own values.
        for (int s = 1; s < list.Count(); ++s) {
            for (int a = 0; a < 3; ++a) {
                SCOPED_TRACE(list.Strings(s) + " " + std::to_string(a));
                frame.CBTestCond->setCurrentIndex(s);
                frame.CBTestAppl->setCurrentIndex(a);
                const TTestCondition stored = list.GetTestConditionSet(s).Appl[static_cast<size_t>(a)];
                ExpectSameCondition(frame.DesignCondition(), stored);
                // The fields, read back from the display units.
                EXPECT_NEAR(TemperatureToSI(frame.EditTe->Value()) - 273.15, stored.Te, 1e-9);
                EXPECT_EQ(frame.CBTranscritical->isChecked(), stored.Transcritical);
                // In a transcritical record Tc holds the gas-cooler pressure in bar and DTsc the
                // outlet temperature in °C. The pressure therefore comes back in pascal and is
                // divided by 1e5, and DTsc is converted as a temperature.
                if (stored.Transcritical) {
                    EXPECT_NEAR(PressureToSI(frame.EditTc->Value()) / 1e5, stored.Tc, 1e-9);
                    EXPECT_NEAR(TemperatureToSI(frame.EditDTsc->Value()) - 273.15, stored.DTsc, 1e-9);
                    EXPECT_EQ(frame.LblTcUnit->text().toStdString(), PressureUnitStr());
                } else {
                    EXPECT_NEAR(TemperatureToSI(frame.EditTc->Value()) - 273.15, stored.Tc, 1e-9);
                    // A difference is scaled without an offset: 9 °F of subcooling are 5 K.
                    // Converting it as a temperature would give a wrong number in American units,
                    // while in European units only the 273.15 would differ.
                    EXPECT_NEAR(TemperatureDiffToSI(frame.EditDTsc->Value()), stored.DTsc, 1e-9);
                }
                // Tests for the -300 marker with a limit just above absolute zero. Any real T1
                // lies above it and means that the T1 field is in use.
                if (stored.T1 < -273) {
                    EXPECT_TRUE(frame.RBDTshCap->isChecked());
                    EXPECT_NEAR(TemperatureDiffToSI(frame.EditDTsh->Value()), stored.DTsh, 1e-9);
                } else {
                    EXPECT_TRUE(frame.RBT1Cap->isChecked());
                    EXPECT_NEAR(TemperatureToSI(frame.EditT1->Value()) - 273.15, stored.T1, 1e-9);
                }
            }
        }
    }
}

TEST_F(DesignCondition, SelectorReadsTypedValuesInTheDisplayUnits)
{
    OpenFrame();
    TFrameVbkDesignCondition& f = *Frame;
    // Transcritical: the gas-cooler pressure and outlet temperature.
    Events = 0;
    // One click gives the same two fields a new meaning, from condensing temperature and
    // subcooling to pressure and outlet temperature, and fires a single event.
    dialogtest::Click(f.CBTranscritical);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(f.LblTcCap->text(), "Pgc:");
    EXPECT_EQ(f.LblTcUnit->text(), "bar");
    EXPECT_EQ(f.LblDTscCap->text(), "Tgco:");
    EXPECT_EQ(f.LblDTscUnit->text(), "°C");
    TypeOver(f.EditTe, "-5");
    TypeOver(f.EditTc, "90");
    TypeOver(f.EditDTsc, "35");
    TypeOver(f.EditDTsh, "7");
    TTestCondition c = f.DesignCondition();
    EXPECT_EQ(c.Name, "Custom");
    EXPECT_EQ(c.TestConditionType, tcCustom);
    EXPECT_EQ(c.TestApplication, taMBP);
    EXPECT_TRUE(c.Transcritical);
    EXPECT_NEAR(c.Te, -5, 1e-9);
    EXPECT_NEAR(c.Tc, 90, 1e-9);
    EXPECT_NEAR(c.DTsc, 35, 1e-9);
    EXPECT_NEAR(c.DTsh, 7, 1e-9);
    // Compared exactly: -300 is a marker that is assigned, not a value that went through a unit
    // conversion.
    EXPECT_EQ(c.T1, -300);
    // Subcritical again, a fixed T1, LBP.
    dialogtest::Click(f.CBTranscritical);
    EXPECT_EQ(f.LblTcCap->text(), "Tc:");
    EXPECT_EQ(f.LblDTscUnit->text(), "K");
    // Typed anew because the 90 and 35 entered above were a pressure in bar and an outlet
    // temperature.
    TypeOver(f.EditTc, "40");
    TypeOver(f.EditDTsc, "2");
    Events = 0;
    dialogtest::Click(f.RBT1Cap);
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(f.EditT1->isEnabled());
    EXPECT_FALSE(f.EditDTsh->isEnabled());
    TypeOver(f.EditT1, "18");
    // With "Custom" selected the application is just a property of the condition; the numbers
    // typed before, such as Tc 40, must survive the change.
    ChooseByKeys(f.CBTestAppl, "LBP");
    c = f.DesignCondition();
    EXPECT_FALSE(c.Transcritical);
    EXPECT_EQ(c.TestApplication, taLBP);
    EXPECT_NEAR(c.Tc, 40, 1e-9);
    EXPECT_NEAR(c.DTsc, 2, 1e-9);
    EXPECT_EQ(c.DTsh, -300);
    EXPECT_NEAR(c.T1, 18, 1e-9);

    // A fixed T1 written and read back; writing fires nothing.
    Events = 0;
    TTestCondition fixed;
    // DTsh is the marker and T1 is 20, so the selector has to switch to the T1 button by itself
    // while taking the values.
    MakeTestCondition(fixed, "Custom", tcCustom, taHBP, 5, -300, 20, 45, 3, false);
    f.SetDesignCondition(fixed);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(f.CBTestAppl->currentText(), "HBP");
    c = f.DesignCondition();
    EXPECT_NEAR(c.T1, 20, 1e-9);
    EXPECT_EQ(c.DTsh, -300);
    ExpectSameCondition(c, fixed);
    // A user set's condition shows as "Custom" with its values.
    const TTestCondition user = UserSet("Shop set", -8).Appl[taLBP];
    f.SetDesignCondition(user);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(f.CBTestCond->currentText(), "Custom");
    ExpectSameCondition(f.DesignCondition(), user);
    // A standard written shows the standard's values.
    TTestCondition iso = GetTestConditionSets(*Handler).GetTestConditionSet(tcISO).Appl[taMBP];
    f.SetDesignCondition(iso);
    EXPECT_EQ(f.CBTestCond->currentText(), "ISO");
    ExpectSameCondition(f.DesignCondition(), iso);
    EXPECT_EQ(Events, 0);
}

TEST_F(DesignCondition, SelectorTakesAmericanUnits)
{
    // Must come before OpenFrame, which builds the selector with the units in force at that
    // moment.
    SetAmericanUnits();
    OpenFrame();
    TFrameVbkDesignCondition& f = *Frame;
    EXPECT_EQ(f.LblTeUnit->text(), "°F");
    dialogtest::Click(f.CBTranscritical);
    EXPECT_EQ(f.LblTcUnit->text().toStdString(), PressureUnitStr());
    // 14 °F is -10 °C, 1305.3 psi is about 89.997 bar and 95 °F is 35 °C. The rounded pressure is
    // the reason for the wide tolerance of 0.01.
    TypeOver(f.EditTe, "14");
    TypeOver(f.EditTc, "1305.3");
    TypeOver(f.EditDTsc, "95");
    const TTestCondition c = f.DesignCondition();
    EXPECT_NEAR(c.Te, -10, 0.01);
    EXPECT_NEAR(c.Tc, 90, 0.01);
    EXPECT_NEAR(c.DTsc, 35, 0.01);
    // A value that is no number: the field's box, the last valid value.
    TestMessageRecorder recorder;
    // Written like a number, but beyond the range of a double, which ends near 1.8e308. Exactly
    // one error box is expected, and the condition keeps the -10 °C typed before.
    TypeOver(f.EditTe, "1e999");
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
    EXPECT_NEAR(f.DesignCondition().Te, -10, 0.01);
}

// ---------------------------------------------------------------------------
// Condition-set editor

namespace {

// The editor shown and active.
std::unique_ptr<TNewConditionDlg> OpenEditor(TvbkProductVersionHandler& Handler)
{
    // Without a parent the returned pointer is the sole owner. Tests hold it in a local variable,
    // so the editor ends before the fixture's handler, to which it is bound.
    auto editor = std::make_unique<TNewConditionDlg>(nullptr, Handler);
    dialogtest::Open(*editor);
    return editor;
}

// Names in row order, so that a test can check the order as well as the content.
std::vector<std::string> Listed(const QListWidget& List)
{
    std::vector<std::string> names;
    for (int i = 0; i < List.count(); ++i) {
        names.push_back(List.item(i)->text().toStdString());
    }
    return names;
}

// DTshOrT1 is one value for two fields; the flag T1 says which of them gets it. The numbers are
// typed as QString::number writes them, with at most six significant digits, so longer values
// would arrive rounded.
void TypeColumn(TNewConditionDlg& D, TTestApplication A, double Te, double DTshOrT1, bool T1, double Tc,
                double DTsc)
{
    const TNewConditionDlg::TTestCondEdit& e = D.TestCondEdits(A);
    TypeOver(e.EditTe, QString::number(Te));
    // The click has to come before the typing, because it enables the field that is about to be
    // filled.
    dialogtest::Click(T1 ? e.RBT1 : e.RBDTsh);
    EXPECT_EQ(e.EditT1->isEnabled(), T1);
    EXPECT_EQ(e.EditDTsh->isEnabled(), !T1);
    TypeOver(T1 ? e.EditT1 : e.EditDTsh, QString::number(DTshOrT1));
    TypeOver(e.EditTc, QString::number(Tc));
    TypeOver(e.EditDTsc, QString::number(DTsc));
}

}  // namespace

TEST_F(DesignCondition, EditorAddRefusesStandardsAndEmptyNamesAndAsksBeforeOverwriting)
{
    GetTestConditionSets(*Handler).Add(UserSet("Shop set", -8));
    auto editor = OpenEditor(*Handler);
    TNewConditionDlg& d = *editor;
    EXPECT_EQ(d.windowTitle(), "Define design condition set");
    std::vector<std::string> expected;
    TTestConditionTypeNameArray names;
    TestConditionTypeNames(names);
    // The editor's list box leaves out "Custom". A set's row is therefore its index in the set
    // list minus 1.
    expected.assign(names.begin() + 1, names.end());
    expected.push_back("Shop set");
    EXPECT_EQ(Listed(*d.LBTestConds), expected);
    EXPECT_EQ(d.LblTe->text(), "Te [°C]:");
    EXPECT_EQ(d.LblDTsh->text(), "DTsh [K]:");
    EXPECT_EQ(d.LblT1->text(), "T1 [°C]:");
    EXPECT_EQ(d.LblTc->text(), "Tc [°C]:");
    EXPECT_EQ(d.LblDTsc->text(), "DTsc [K]:");
    EXPECT_TRUE(d.EditName->hasFocus());
    EXPECT_FALSE(d.AddBtn->isEnabled());
    // The number of sets in the editor's own list, "Custom" included; the steps below are measured
    // against it.
    const int count = d.TestCondSets().Count();
    TestMessageRecorder recorder;

    // A standard's name stores nothing and shows the standard read-only.
    TypeOver(d.EditName, "ISO");
    EXPECT_TRUE(d.AddBtn->isEnabled());
    dialogtest::Click(d.AddBtn);
    EXPECT_TRUE(recorder.Messages.empty());
    // The built-in set is selected instead of being stored again, so the count stays and nothing
    // is marked as modified.
    EXPECT_EQ(d.TestCondSets().Count(), count);
    ASSERT_NE(d.LBTestConds->currentItem(), nullptr);
    EXPECT_EQ(d.LBTestConds->currentItem()->text(), "ISO");
    EXPECT_FALSE(d.PanelTestCond->isEnabled());
    EXPECT_FALSE(d.DeleteBtn->isEnabled());
    EXPECT_FALSE(d.AddBtn->isEnabled());
    EXPECT_FALSE(d.DBModified());

    // "Custom" in any spelling, and an empty name, are refused.
    dialogtest::Click(d.NewButton);
    EXPECT_TRUE(d.PanelTestCond->isEnabled());
    // Both the spaces around the name and its case are ignored when it is compared with "Custom".
    TypeOver(d.EditName, " custom ");
    dialogtest::Click(d.AddBtn);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"You cannot add a condition with name \"Custom\""}));
    recorder.Messages.clear();
    TypeOver(d.EditName, "");
    dialogtest::Click(d.AddBtn);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Design condition name cannot be empty"}));
    EXPECT_TRUE(d.EditName->hasFocus());
    EXPECT_EQ(d.TestCondSets().Count(), count);

    // A new name is appended and selected.
    recorder.Messages.clear();
    TypeOver(d.EditName, "Cold store");
    TypeColumn(d, taMBP, -7, 9, false, 41, 1);
    dialogtest::Click(d.AddBtn);
    EXPECT_TRUE(recorder.Messages.empty());
    ASSERT_EQ(d.TestCondSets().Count(), count + 1);
    EXPECT_EQ(d.LBTestConds->currentItem()->text(), "Cold store");
    EXPECT_TRUE(d.DBModified());
    EXPECT_NEAR(d.TestCondSets().FindTestCondition("Cold store", taMBP).Te, -7, 1e-9);

    // An existing name asks: No keeps the stored set, Yes replaces it.
    TypeOver(d.EditName, "shop SET");
    // The name differs from the stored one in case alone, which is enough to count as existing and
    // to raise the question.
    TypeOver(d.TestCondEdits(taLBP).EditTe, "-33");
    // The answer is queued before the click, since the question is asked and answered within it.
    recorder.Answers = {TvbkMsgAnswer::maNo};
    dialogtest::Click(d.AddBtn);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Overwrite existing design condition?"}));
    EXPECT_NEAR(d.TestCondSets().FindTestCondition("Shop set", taLBP).Te, -8, 1e-9);
    // Typed again, so that the Yes case does not depend on what the refused attempt left in the
    // field.
    TypeOver(d.TestCondEdits(taLBP).EditTe, "-33");
    recorder.Answers = {TvbkMsgAnswer::maYes};
    dialogtest::Click(d.AddBtn);
    EXPECT_NEAR(d.TestCondSets().FindTestCondition("Shop set", taLBP).Te, -33, 1e-9);
    // The set is replaced, not added a second time. The list also keeps the stored spelling "Shop
    // set", as the check before the deletion shows.
    EXPECT_EQ(d.TestCondSets().Count(), count + 1);

    // Delete asks with the name on the next line.
    recorder.Messages.clear();
    // One answer for each of the two clicks: the first leaves the set in the list, the second
    // removes it.
    recorder.Answers = {TvbkMsgAnswer::maNo, TvbkMsgAnswer::maYes};
    ASSERT_EQ(d.LBTestConds->currentItem()->text().toStdString(), "Shop set");
    EXPECT_TRUE(d.DeleteBtn->isEnabled());
    dialogtest::Click(d.DeleteBtn);
    EXPECT_EQ(d.TestCondSets().Count(), count + 1);
    dialogtest::Click(d.DeleteBtn);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Are you sure you want to delete the following file?\n\rShop set",
                                        "Are you sure you want to delete the following file?\n\rShop set"}));
    EXPECT_FALSE(d.TestCondSets().ConditionExists("Shop set"));
    EXPECT_FALSE(d.DeleteBtn->isEnabled());
    EXPECT_TRUE(d.EditName->text().isEmpty());
    // The program's list changes only by Save.
    EXPECT_TRUE(GetTestConditionSets(*Handler).ConditionExists("Shop set"));
    d.CancelBtn->click();
}

TEST_F(DesignCondition, EditorSavesEachColumnsChoiceAndTranscriticalSets)
{
    auto editor = OpenEditor(*Handler);
    TNewConditionDlg& d = *editor;
    TypeOver(d.EditName, "Mixed");
    TypeColumn(d, taLBP, -30, 10, false, 35, 1);
    // The middle column gets a fixed T1 of 20 while its neighbours use DTsh 10, so a choice shared
    // between columns would be noticed.
    TypeColumn(d, taMBP, -10, 20, true, 40, 2);
    TypeColumn(d, taHBP, 5, 10, false, 45, 3);
    dialogtest::Click(d.AddBtn);
    dialogtest::Click(d.NewButton);
    TypeOver(d.EditName, "Booster");
    // Switched before the columns are filled, because it decides what the last two fields mean: 90
    // is then bar and 35 an outlet temperature in °C.
    dialogtest::Click(d.CBTranscritical);
    EXPECT_EQ(d.LblTc->text(), "Pgc [bar]");
    EXPECT_EQ(d.LblDTsc->text(), "Tgo [°C]");
    TypeColumn(d, taLBP, -35, 10, false, 90, 35);
    TypeColumn(d, taMBP, -10, 10, false, 90, 35);
    TypeColumn(d, taHBP, 0, 10, false, 90, 35);
    dialogtest::Click(d.AddBtn);
    EXPECT_TRUE(d.DBModified());
    // Save does two things, both checked below: it passes the editor's sets to the program's list
    // and writes the file.
    dialogtest::Click(d.SaveButton);
    EXPECT_FALSE(d.DBModified());
    EXPECT_TRUE(GetTestConditionSets(*Handler).ConditionExists("Booster"));

    // A separate list, so that what is checked can have come from the file alone. It counts 16:
    // the 14 built-in sets, "Mixed" and "Booster".
    TvbkTestConditionSetList read;
    read.LoadFromFile(TestConds());
    ASSERT_EQ(read.Count(), 16);
    const TTestConditionSet mixed = read.FindTestConditionSet("Mixed");
    EXPECT_EQ(mixed.Name, "Mixed");
    EXPECT_NEAR(mixed.Appl[taLBP].DTsh, 10, 1e-9);
    // The -300 marker must come back from the file exactly, since it tells which of DTsh and T1
    // was chosen.
    EXPECT_EQ(mixed.Appl[taLBP].T1, -300);
    EXPECT_EQ(mixed.Appl[taMBP].DTsh, -300);
    EXPECT_NEAR(mixed.Appl[taMBP].T1, 20, 1e-9);
    EXPECT_NEAR(mixed.Appl[taHBP].DTsh, 10, 1e-9);
    EXPECT_EQ(mixed.Appl[taHBP].T1, -300);
    EXPECT_NEAR(mixed.Appl[taHBP].Tc, 45, 1e-9);
    EXPECT_NEAR(mixed.Appl[taMBP].DTsc, 2, 1e-9);
    EXPECT_FALSE(mixed.Appl[taMBP].Transcritical);
    const TTestConditionSet booster = read.FindTestConditionSet("Booster");
    for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(booster.Appl[static_cast<size_t>(a)].Transcritical);
        EXPECT_NEAR(booster.Appl[static_cast<size_t>(a)].Tc, 90, 1e-9);
        EXPECT_NEAR(booster.Appl[static_cast<size_t>(a)].DTsc, 35, 1e-9);
    }

    // Shown again by a click, each column keeps its choice.
    const int row = d.TestCondSets().IndexOf("Mixed") - 1;
    const QRect box = d.LBTestConds->visualItemRect(d.LBTestConds->item(row));
    QTest::mouseClick(d.LBTestConds->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    Settle();
    EXPECT_EQ(d.EditName->text(), "Mixed");
    EXPECT_TRUE(d.TestCondEdits(taLBP).RBDTsh->isChecked());
    EXPECT_TRUE(d.TestCondEdits(taMBP).RBT1->isChecked());
    EXPECT_TRUE(d.TestCondEdits(taHBP).RBDTsh->isChecked());
    // "Booster" was entered last with the box checked, so showing "Mixed" has to clear it again.
    EXPECT_FALSE(d.CBTranscritical->isChecked());
    EXPECT_EQ(d.LblTc->text(), "Tc [°C]");
    EXPECT_TRUE(d.PanelTestCond->isEnabled());
    d.CancelBtn->click();
}

// A file with a set of non-finite temperatures ("nan-condition.cdc", made
// by the list's own writer) imports its good set; the other is refused in
// an error box that names it, and never reaches the list.
TEST_F(DesignCondition, EditorImportRefusesASetOfNonFiniteTemperaturesByName)
{
    testsupport::TempDir dir;
    {
        TvbkTestConditionSetList file;
        file.Add(UserSet("Cellar", -5));
        // Subtracting 10 or 20 from NaN gives NaN again, so Te is bad in all three applications.
        // Still a single message is expected, and it names LBP, the first one.
        file.Add(UserSet("Broken set", std::numeric_limits<double>::quiet_NaN()));
        ASSERT_TRUE(file.SaveToFile((dir / "nan-condition.cdc").string()));
    }
    TFileDialogs dialogs;
    TestMessageRecorder recorder;
    auto editor = OpenEditor(*Handler);
    TNewConditionDlg& d = *editor;
    const int count = d.TestCondSets().Count();
    dialogs.Files = {(dir / "nan-condition.cdc").string()};
    dialogtest::Click(d.ImportBtn);
    // Asserted, not just expected, because the next lines index the first message.
    ASSERT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_TRUE(recorder.Messages[0].Text.contains("\"Broken set\" (LBP) has Te = nan"))
        << recorder.Messages[0].Text.toStdString();
    // Just "Cellar" is added: one bad set does not cost the file its good ones.
    ASSERT_EQ(d.TestCondSets().Count(), count + 1);
    EXPECT_TRUE(d.TestCondSets().ConditionExists("Cellar"));
    EXPECT_FALSE(d.TestCondSets().ConditionExists("Broken set"));
    d.CancelBtn->click();
}

TEST_F(DesignCondition, EditorImportsNewSetsAndExportsTheTickedUserSets)
{
    GetTestConditionSets(*Handler).Add(UserSet("Shop set", -8));
    testsupport::TempDir dir;
    // A file with a set named like an existing one and a new one.
    {
        TvbkTestConditionSetList file;
        // Te -50 is far from the existing -8, so it shows afterwards whether the import replaced
        // the set. The names differ in case alone and count as the same.
        file.Add(UserSet("SHOP SET", -50));
        file.Add(UserSet("Freezer", -25));
        ASSERT_TRUE(file.SaveToFile((dir / "two.cdc").string()));
    }
    // The same, cut in the middle, and one that claims a million sets.
    const auto bytes = testsupport::ReadBytes(dir / "two.cdc");
    // The first half of the bytes, so that the file begins properly and breaks off inside its
    // data.
    testsupport::WriteBytes(dir / "cut.cdc", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    {
        TvbkTestConditionSetList file;
        file.Add(UserSet("Blast freezer", -35));
        file.Add(UserSet("Chiller", 2));
        ASSERT_TRUE(file.SaveToFile((dir / "million.cdc").string()));
    }
    {
        TvbkBinaryIniFile ini((dir / "million.cdc").string(), true);
        ASSERT_TRUE(ini.LoadFromFile((dir / "million.cdc").string()));
        // Just the count is changed; the file still holds the data of two sets.
        ini.WriteInteger("General", "Count", 1000000);
        ini.UpdateFile();
    }

    TFileDialogs dialogs;
    TestMessageRecorder recorder;
    auto editor = OpenEditor(*Handler);
    TNewConditionDlg& d = *editor;
    const int count = d.TestCondSets().Count();
    // The two imports below take these in order: the first click reads the cut file, the second
    // the whole one.
    dialogs.Files = {(dir / "cut.cdc").string(), (dir / "two.cdc").string()};
    dialogtest::Click(d.ImportBtn);
    // The cut file adds nothing and does not mark the list as modified. That it raises no message
    // either is checked further down for all three imports.
    EXPECT_EQ(d.TestCondSets().Count(), count);
    EXPECT_FALSE(d.DBModified());
    dialogtest::Click(d.ImportBtn);
    ASSERT_EQ(d.TestCondSets().Count(), count + 1);
    EXPECT_TRUE(d.TestCondSets().ConditionExists("Freezer"));
    // The existing set wins over the imported one of the same name, without a question.
    EXPECT_NEAR(d.TestCondSets().FindTestCondition("Shop set", taLBP).Te, -8, 1e-9);
    EXPECT_EQ(Listed(*d.LBTestConds).back(), "Freezer");
    EXPECT_EQ(dialogs.Filters.front(), "Design condition files (*.cdc)|*.cdc|All files (*.*)|*.*");

    // A file that claims a million sets over the two it holds imports
    // those two, nothing more, and raises nothing.
    {
        // A second editor starts from the program's list, not from the first editor's. "Freezer"
        // is therefore missing here, and the expected count is count + 2 with the new sets at
        // count and count + 1, in file order.
        auto other = std::make_unique<TNewConditionDlg>(nullptr, *Handler);
        dialogs.Files = {(dir / "million.cdc").string()};
        dialogtest::Click(other->ImportBtn);
        ASSERT_EQ(other->TestCondSets().Count(), count + 2);
        EXPECT_EQ(other->TestCondSets().Strings(count), "Blast freezer");
        EXPECT_EQ(other->TestCondSets().Strings(count + 1), "Chiller");
        EXPECT_NEAR(other->TestCondSets().FindTestCondition("Chiller", taLBP).Te, 2, 1e-9);
        EXPECT_TRUE(other->DBModified());
        const std::vector<std::string> listed = Listed(*other->LBTestConds);
        ASSERT_GE(listed.size(), 2u);
        EXPECT_EQ(listed[listed.size() - 2], "Blast freezer");
        EXPECT_EQ(listed.back(), "Chiller");
    }
    EXPECT_TRUE(recorder.Messages.empty());

    // Export: the check list of every name; nothing ticked writes no set,
    // a standard and a user set ticked write the user set.
    const auto exportTicking = [&](const fs::path& File, const std::vector<std::string>& Tick) {
        dialogs.Files = {File.string()};
        // Has to be set up before the Export click: the click opens a modal dialog and returns
        // after that has closed, so the ticking must happen from inside.
        dialogtest::TNextModal next(
            [&](QDialog& D) {
                auto* selection = dynamic_cast<TExportConditionSetsDlg*>(&D);
                ASSERT_NE(selection, nullptr);
                EXPECT_EQ(selection->windowTitle(), "Export design condition sets");
                // Here "Custom" has a row of its own, so rows and set indexes agree, unlike in the
                // editor's list box.
                ASSERT_EQ(selection->LBConditions->count(), d.TestCondSets().Count());
                EXPECT_EQ(selection->LBConditions->item(0)->text(), "Custom");
                for (int i = 0; i < selection->LBConditions->count(); ++i) {
                    QListWidgetItem* item = selection->LBConditions->item(i);
                    EXPECT_EQ(item->checkState(), Qt::Unchecked);
                    if (std::find(Tick.begin(), Tick.end(), item->text().toStdString()) != Tick.end()) {
                        const QRect box = selection->LBConditions->visualItemRect(item);
                        // Ten pixels from the left edge is on the check box. A click at the centre
                        // of the row would hit the text and leave the tick as it was.
                        QTest::mouseClick(selection->LBConditions->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          QPoint(box.left() + 10, box.center().y()));
                        EXPECT_EQ(item->checkState(), Qt::Checked) << item->text().toStdString();
                    }
                }
                dialogtest::Click(selection->OKBtn);
            },
            &d);
        dialogtest::Click(d.ExportBtn);
        // Without this a dialog that did not appear would pass unnoticed, together with all the
        // checks inside the handler.
        EXPECT_TRUE(next.Ran());
    };
    exportTicking(dir / "none.cdc", {});
    {
        // Read as plain key and value, since a loaded set list would show its built-in sets as
        // well. The default of -1 tells a missing count from a stored 0.
        TvbkBinaryIniFile ini((dir / "none.cdc").string(), false);
        ASSERT_TRUE(ini.LoadFromFile((dir / "none.cdc").string()));
        EXPECT_EQ(ini.ReadInteger("General", "Count", -1), 0);
    }
    exportTicking(dir / "some", {"ISO", "Freezer"});
    TvbkTestConditionSetList written;
    written.LoadFromFile((dir / "some.cdc").string());
    // The 14 built-in sets plus "Freezer" at index 14. The ticked "ISO" adds no set of its own.
    ASSERT_EQ(written.Count(), 15);
    EXPECT_EQ(written.Strings(14), "Freezer");
    ExpectSameCondition(written.FindTestCondition("Freezer", taHBP), UserSet("Freezer", -25).Appl[taHBP]);
    d.CancelBtn->click();
}

TEST_F(DesignCondition, EditorAsksToSaveWhenClosedWithChanges)
{
    // The file is written before any editor has saved, so its folder may not exist yet.
    fs::create_directories(fs::path(TestConds()).parent_path());
    {
        TvbkTestConditionSetList none;
        ASSERT_TRUE(none.SaveToFile(TestConds()));
    }
    // The bytes of a file without user sets, for the check that answering No leaves the file
    // untouched.
    const auto before = testsupport::ReadBytes(TestConds());
    TestMessageRecorder recorder;
    auto editor = OpenEditor(*Handler);
    TNewConditionDlg& d = *editor;
    // Add is not clicked in this test: values that are merely typed already count as changes when
    // the window is closed with OK.
    TypeOver(d.EditName, "Late");
    TypeColumn(d, taMBP, -12, 6, false, 42, 1);
    // Cancel in the question keeps the window.
    recorder.Answers = {TvbkMsgAnswer::maCancel};
    dialogtest::Click(d.OKBtn);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation), (std::vector<std::string>{"Save changes?"}));
    EXPECT_TRUE(d.isVisible());
    // No closes, TestConds.ini as it was.
    recorder.Answers = {TvbkMsgAnswer::maNo};
    dialogtest::Click(d.OKBtn);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(testsupport::ReadBytes(TestConds()), before);
    EXPECT_FALSE(GetTestConditionSets(*Handler).ConditionExists("Late"));

    // Yes adds and saves.
    auto again = OpenEditor(*Handler);
    TypeOver(again->EditName, "Late");
    TypeColumn(*again, taMBP, -12, 6, false, 42, 1);
    // Yes has to do the work of Add and of Save, as the set is still nothing but typed text at
    // this point.
    recorder.Answers = {TvbkMsgAnswer::maYes};
    dialogtest::Click(again->OKBtn);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->result(), QDialog::Accepted);
    TvbkTestConditionSetList read;
    read.LoadFromFile(TestConds());
    EXPECT_NEAR(read.FindTestCondition("Late", taMBP).Tc, 42, 1e-9);
    // Cancel closes without a question.
    auto third = OpenEditor(*Handler);
    TypeOver(third->EditName, "Never");
    // The recorder still holds the "Save changes?" questions from above, which would hide whether
    // Cancel asked one.
    recorder.Messages.clear();
    dialogtest::Click(third->CancelBtn);
    EXPECT_FALSE(third->isVisible());
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(DesignCondition, EditHandsTheShownConditionOverAndSelectsTheSavedSet)
{
    OpenFrame();
    TFrameVbkDesignCondition& f = *Frame;
    TTestCondition shown;
    MakeTestCondition(shown, "Custom", tcCustom, taHBP, 2, 9, -300, 44, 4, false);
    f.SetDesignCondition(shown);
    TestMessageRecorder recorder;
    // Reset after the condition was written, so that what is counted is the edit alone.
    Events = 0;
    // Prepared before the Edit click, which runs the editor as a modal dialog until the handler
    // closes it with OK.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* editor = dynamic_cast<TNewConditionDlg*>(&D);
        ASSERT_NE(editor, nullptr);
        // The values of the selector in the column of its application; the
        // proposed name is cleared.
        EXPECT_TRUE(editor->EditName->text().isEmpty());
        const TNewConditionDlg::TTestCondEdit& hbp = editor->TestCondEdits(taHBP);
        EXPECT_NEAR(hbp.EditTe->Value(), 2, 1e-9);
        EXPECT_NEAR(hbp.EditDTsh->Value(), 9, 1e-9);
        EXPECT_NEAR(hbp.EditTc->Value(), 44, 1e-9);
        EXPECT_NEAR(hbp.EditDTsc->Value(), 4, 1e-9);
        TypeOver(editor->EditName, "Roof unit");
        dialogtest::Click(editor->AddBtn);
        // Saving before OK leaves no changes open, so OK closes without the save question; the
        // recorder must stay empty.
        dialogtest::Click(editor->SaveButton);
        dialogtest::Click(editor->OKBtn);
    });
    dialogtest::Click(f.EditDesignCondBtn);
    Settle();
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(recorder.Messages.empty());
    EXPECT_EQ(f.CBTestCond->currentText(), "Roof unit");
    EXPECT_EQ(f.CBTestAppl->currentText(), "HBP");
    // The whole visit to the editor, with the new set selected at its end, reaches the selector's
    // owner as one event.
    EXPECT_EQ(Events, 1);
    // A saved user set locks the fields just as a standard does, and the condition then carries
    // the set's name instead of "Custom".
    EXPECT_FALSE(f.EditTe->isEnabled());
    const TTestCondition c = f.DesignCondition();
    EXPECT_EQ(c.Name, "Roof unit");
    EXPECT_NEAR(c.Te, 2, 1e-9);
    EXPECT_NEAR(c.Tc, 44, 1e-9);
}

// ---------------------------------------------------------------------------
// Screenshots

TEST_F(DesignCondition, Screenshots)
{
    GetTestConditionSets(*Handler).Add(UserSet("Shop set", -8));
    OpenFrame();
    TFrameVbkDesignCondition& f = *Frame;
    f.SetDesignCondition(DefaultConditionMT());
    dialogtest::Click(f.CBTranscritical);
    Settle();
    testsupport::SaveScreenshot(Window, "selector-custom-transcritical");
    ChooseByKeys(f.CBTestCond, "EN12900");
    // A standard locks the condition it fixes.
    EXPECT_EQ(f.CBTestCond->currentText(), "EN12900");
    EXPECT_FALSE(f.EditTe->isEnabled());
    testsupport::SaveScreenshot(Window, "selector-standard");
    auto editor = OpenEditor(*Handler);
    // The set's row in the list box, which starts after "Custom".
    const int row = editor->TestCondSets().IndexOf("Shop set") - 1;
    const QRect box = editor->LBTestConds->visualItemRect(editor->LBTestConds->item(row));
    QTest::mouseClick(editor->LBTestConds->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    Settle();
    testsupport::SaveScreenshot(*editor, "editor-user-set");
    editor->CancelBtn->click();
}
