// The variant generators from the "&Edit" menu of the shown window: each
// dialog named after the selected compressor and answered by typing and
// clicking, the new compressor filed under its group and selected, the
// refusals and cancellations that add nothing, and the dialogs as drawn.
#include "CvbkNumInp.h"
#include "DCompVariants.h"
#include "FormatDialogTestSupport.h"
#include "MVardel.h"
#include "VardelCommandTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "VardelTestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <map>

using namespace vardeltest;

namespace {

QAction* EditMenuItem(TMainVardel& Window, const QString& Text)
{
    return MenuItem(*Window.MenuEdit, Text);
}

// Looks up by maker and name only, without the refrigerant. Returns nullptr when either is absent;
// otherwise the pointer is to the list's own entry, so it can be compared with the window's
// selection.
TvbkCompressorPolynomial* Find(TvbkManufacturerList& List, const std::string& Manufacturer, const std::string& Name)
{
    const int m = List.IndexOf(Manufacturer);
    if (m < 0)
        return nullptr;
    TvbkCompressorPolynomialList& comps = *List.GetCompressors(m);
    const int i = comps.IndexOfName(Name);
    return i < 0 ? nullptr : comps.GetItem(i);
}

// Sums over every maker, so a copy filed under a group that did not exist before is counted too.
int CompressorCount(TvbkManufacturerList& List)
{
    int n = 0;
    for (int m = 0; m < List.Count(); ++m)
        n += List.GetCompressors(m)->Count();
    return n;
}

// Replaces the envelope with a rectangle whose corners are added in order around its edge. With
// -30, -26, 30, 34 that is (-30,30), (-26,30), (-26,34), (-30,34), an area of only 4 by 4.
void SmallEnvelope(TvbkCompressorPolynomial& Comp, double Te0, double Te1, double Tc0, double Tc1)
{
    TvbkCompressorEnvelope envelope;
    envelope.AddPoint(Te0, Tc0);
    envelope.AddPoint(Te1, Tc0);
    envelope.AddPoint(Te1, Tc1);
    envelope.AddPoint(Te0, Tc1);
    Comp.SetEnvelope(envelope);
}

// Each test gets a fresh database of four compressors shown in a real main window. Modal dialogs
// do not wait for a user: the handler given to ShowVardelWindow records them and lets Modal
// answer. A test therefore sets Modal first, then selects a node and triggers the command.
class VardelGeneratorCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The typed figures such as "2.5" and the expected names such as "SpeedStep 50.0/5.0" are
        // written with a point, so the separator must not depend on the machine.
        vbkSetUserDecimalSeparator('.');
        InitStandardDimValues();
        TvbkManufacturerList real;
        ASSERT_TRUE(real.LoadFromFile(testsupport::DefaultCompressorsIni()));
        // Real compressors with small envelopes (the fitting generators
        // evaluate every point of them), a variable-speed scroll and a
        // theoretical compressor.
        const auto take = [&](const std::string& Name, const std::string& RNumber) {
            // Name and refrigerant must both match, so an entry of the same name for another
            // refrigerant is passed over.
            for (int m = 0; m < real.Count(); ++m)
                for (int c = 0; c < real.GetCompressors(m)->Count(); ++c) {
                    TvbkCompressorPolynomial* comp = real.GetCompressors(m)->GetItem(c);
                    if (comp->Name() == Name && comp->RNumber() == RNumber) {
                        // A separate copy, because the loaded list ends with SetUp and the copies
                        // are altered below. It also lets 3DS3-100E-TFD be taken twice, once as it
                        // is and once as the theoretical SIM1.
                        auto copy = std::make_unique<TvbkCompressorPolynomial>();
                        copy->Assign(*comp);
                        return copy;
                    }
                }
            // A compressor absent from the ini file ends SetUp with its name in the failure, and
            // googletest then does not run the test body.
            throw std::runtime_error("no " + Name);
        };
        auto scroll = take("ZF13K4E-TF5", "R404A");
        SmallEnvelope(*scroll, -30, -26, 30, 34);
        auto recip = take("3DS3-100E-TFD", "R404A");
        SmallEnvelope(*recip, -36, -24, 30, 36);
        auto variable = take("ZH30K4E-TFD", "R134a");
        SmallEnvelope(*variable, -12, -8, 36, 40);
        variable->SetContinuousStep(true);
        // Kept as copies before the steps are defined. The loop overwrites step 1 with its 30 %
        // figures, so reading step 1 inside the loop would scale the later steps from already
        // reduced coefficients.
        const TCoeffArray qe = variable->QeElement().GetCoeff(1);
        const TCoeffArray w = variable->WElement().GetCoeff(1);
        variable->DefineCapacitySteps(4, 30, 100);
        const double caps[] = {30, 50, 75, 100};
        // Steps count from 1 while caps counts from 0, hence s - 1. At step 2 the factor is 50 /
        // 100 = 0.5 and all ten coefficients halve, so both polynomials give half their value at
        // any point; step 4 keeps the original coefficients.
        for (int s = 1; s <= 4; ++s) {
            variable->SetCapacity(s, caps[s - 1]);
            TCoeffArray q = qe, p = w;
            for (std::size_t k = 0; k < 10; ++k) {
                q[k] *= caps[s - 1] / 100;
                p[k] *= caps[s - 1] / 100;
            }
            variable->QeElement().DefineCoeff(s, q);
            variable->WElement().DefineCoeff(s, p);
        }
        auto simple = take("3DS3-100E-TFD", "R404A");
        simple->SetName("SIM1");
        // The maker decides the group in which AddCompressor files it, so the tests find this one
        // under "Theory" and not beside its source.
        simple->SetManufacturer("Theory");
        simple->SetSimpleModel(true);
        simple->SetUserComp(true);
        // Must come before the moves below, which leave the four pointers empty. R404A is passed
        // three times, once for each compressor that uses it.
        for (auto* comp : {scroll.get(), recip.get(), variable.get(), simple.get()})
            Database.AddToRefrigList(comp->RNumber());
        Database.AddCompressor(std::move(scroll));
        Database.AddCompressor(std::move(recip));
        Database.AddCompressor(std::move(variable));
        Database.AddCompressor(std::move(simple));

        // Stands in for running each dialog modally. The object name is recorded first, and for a
        // variant dialog also the compressor it says it copies. With no Modal set the dialog
        // counts as cancelled, so an unexpected one cannot hang the test.
        Window = ShowVardelWindow(Home, Database, [this](QDialog& D) {
            Dialogs.push_back(D.objectName().toStdString());
            if (auto* variant = qobject_cast<TCompVariantDlg*>(&D))
                ShownFor.push_back(variant->LblCompName->text().toStdString());
            return Modal ? Modal(D) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The generator test leaves FModified set, so both flags are cleared before close() to let
        // the window go as one without unsaved changes.
        Window->FModified = false;
        Window->FMasterChanged = false;
        Window->close();
    }
    // Selects as a user does, by a click on the tree node. Nodes are matched by compressor pointer
    // and not by text. It returns void because ASSERT_NE and FAIL need that.
    void Select(const std::string& Manufacturer, const std::string& Name)
    {
        const TvbkCompressorPolynomial* comp = Find(Database, Manufacturer, Name);
        ASSERT_NE(comp, nullptr) << Name;
        for (QTreeWidgetItemIterator it(Window->TVComps); *it; ++it)
            if (VardelNodeCompressor(*it) == comp) {
                // The click needs a position inside the viewport, so the item is brought into view
                // before its rectangle is taken; otherwise the click could land outside the
                // visible part of the tree.
                Window->TVComps->scrollToItem(*it);
                QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                                  Window->TVComps->visualItemRect(*it).center());
                // Checks that the click reached the window's own idea of the selection, which the
                // commands work from, and not just the tree.
                ASSERT_EQ(Window->SelectedCompressor(), comp);
                return;
            }
        FAIL() << "no node of " << Name;
    }
    // The dialog answered: the figures typed over its edits, then OK.
    void Answer(std::map<std::string, QString> Figures)
    {
        // Only stores the answer; it runs later, when a command opens its dialog. Figures is
        // therefore captured by value. An empty map accepts the dialog's presets.
        Modal = [Figures](QDialog& D) {
            dialogtest::Open(D);
            // The map is walked in key order, not in the order written: EditMaxSpeed is typed
            // before EditMinSpeed, so 75 goes in before 25.
            for (const auto& [edit, text] : Figures) {
                auto* input = D.findChild<TvbkNumInp*>(QString::fromStdString(edit));
                EXPECT_NE(input, nullptr) << edit;
                // EXPECT_NE does not stop the handler, and ASSERT_NE cannot be used in a lambda
                // that returns a value, so a missing edit is skipped here.
                if (input != nullptr)
                    dialogtest::TypeOver(input, text);
            }
            dialogtest::Click(D.findChild<QPushButton*>("OKBtn"));
            // Takes down a dialog that OK left open, as after a refused entry. The result returned
            // is the dialog's own, not an assumed Accepted.
            D.hide();
            return D.result();
        };
    }

    TVardelHome Home;
    // Messages pile up over a whole test, so the expected error counts below are running totals.
    testsupport::TestMessageRecorder Messages;
    TvbkManufacturerList Database;
    // Declared after Database and so destroyed before it, since the window shows compressors that
    // Database owns.
    std::unique_ptr<TMainVardel> Window;
    std::vector<std::string> Dialogs;
    std::vector<std::string> ShownFor;
    std::function<int(QDialog&)> Modal;
};

}  // namespace

TEST_F(VardelGeneratorCommands, EveryGeneratorAddsItsCopySelectedUnderItsGroup)
{
    const struct {
        const char* Item;
        const char* Dialog;
        const char* SourceMaker;
        const char* Source;
        // Edits to type over, by object name. What is not listed keeps its preset: the two-step
        // digital case types only the 20, and the 50 in "ZF13K4E-TF5 50 20" is the preset part
        // load.
        std::map<std::string, QString> Figures;
        const char* Group;
        const char* Name;
        int Steps;
    } cases[] = {
        {"Scale Compressor - Size...", "ScaleSizeDlg", "Copeland", "ZF13K4E-TF5", {{"EditSize", "200"}},
         "Scaled Size", "Copeland.ZF13K4E-TF5. Scaled 200%", 1},
        {"Scale Compressor - Efficiency...", "ScaleEfficiencyDlg", "Copeland", "ZF13K4E-TF5",
         {{"EditEfficiency", "10"}}, "Scaled Efficiency", "Copeland.ZF13K4E-TF5. Scaled 10%", 1},
        {"Create Two Step Compressor...", "TwoStepCompDlg", "Copeland", "3DS3-100E-TFD", {{"EditPartLoad", "60"}},
         "Two stage", "Copeland.3DS3-100E-TFD. Two stage 60%", 2},
        {"Create Digital Version...", "DigitalCompDlg", "Copeland", "ZF13K4E-TF5", {}, "Digital",
         "ZF13K4E-TF5 17", 2},
        {"Create Two Step Digital...", "TwoStageDigitalDlg", "Copeland", "ZF13K4E-TF5", {{"EditOffTimeLoss", "20"}},
         "Digital Two Stage", "ZF13K4E-TF5 50 20", 4},
        {"Create Speed Controlled Version...", "SpeedCompDlg", "Copeland", "ZF13K4E-TF5",
         {{"EditMinSpeed", "25"}, {"EditMaxSpeed", "75"}}, "Speed Ctrl", "Copeland.ZF13K4E-TF5. Speed", 10},
        {"Create Two Step Speed from Fixed Speed...", "TwoStepSpeedDlg", "Copeland", "3DS3-100E-TFD", {},
         "SpeedStep", "Copeland.3DS3-100E-TFD. SpeedStep 50.0/5.0", 20},
        {"Create Two Step Speed from Variable Speed...", "TwoStepSpeedSpeedDlg", "Copeland", "ZH30K4E-TFD",
         {{"EditPartLoad", "40"}, {"EditExtraLoss", "2.5"}}, "SpeedStep",
         "Copeland.ZH30K4E-TFD. SpeedStep 40.0/2.5", 14},
        {"Shift Optimal Pressure Ratio...", "ShiftEfficiencyDlg", "Copeland", "3DS3-100E-TFD",
         {{"EditShift", "1"}}, "Shift optimum", "Copeland.3DS3-100E-TFD. Shifted 1.0bar", 1},
    };
    int count = CompressorCount(Database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // Cleared for each case, so that the flag checked below was set by this command and not by
        // the one before.
        Window->FModified = false;
        Select(c.SourceMaker, c.Source);
        // Taken before the trigger, because afterwards the selection is the new copy and no longer
        // the source.
        const std::string sourceID = Window->SelectedCompressor()->GetIDName();
        Dialogs.clear();
        ShownFor.clear();
        Answer(c.Figures);
        EditMenuItem(*Window, c.Item)->trigger();
        // Comparing whole lists also catches a second dialog, not only a wrong one.
        EXPECT_EQ(Dialogs, std::vector<std::string>{c.Dialog});
        EXPECT_EQ(ShownFor, std::vector<std::string>{sourceID});
        TvbkCompressorPolynomial* made = Find(Database, c.Group, c.Name);
        // Stops the whole test, not just this case, as the checks below dereference the pointer.
        ASSERT_NE(made, nullptr) << c.Name;
        // Raised by one per case, so a generator that adds two compressors or none fails at its
        // own case.
        EXPECT_EQ(CompressorCount(Database), ++count);
        EXPECT_TRUE(made->UserComp());
        EXPECT_EQ(made->CapacitySteps(), c.Steps);
        EXPECT_EQ(Window->SelectedCompressor(), made);
        EXPECT_TRUE(Window->FModified);
        // Adding a user compressor marks the database as modified but must leave the master flag
        // alone.
        EXPECT_FALSE(Window->FMasterChanged);
    }
    // The speed dialog's figures reached the copy.
    const TvbkCompressorPolynomial* speed = Find(Database, "Speed Ctrl", "Copeland.ZF13K4E-TF5. Speed");
    ASSERT_NE(speed, nullptr);
    // The name "Copeland.ZF13K4E-TF5. Speed" carries no figures, unlike most of the other names,
    // so the typed 25 and 75 are checked on the compressor itself.
    EXPECT_EQ(speed->MinCapFrequency(), 25);
    EXPECT_EQ(speed->MaxCapFrequency(), 75);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(VardelGeneratorCommands, CancelRefusalsAndUnsuitableSourcesAddNothing)
{
    const int count = CompressorCount(Database);
    // The count is fixed for the whole test, and FModified starts false because SetUp fills the
    // database before the window exists.
    const auto nothingAdded = [&](const char* Why) {
        EXPECT_EQ(CompressorCount(Database), count) << Why;
        EXPECT_FALSE(Window->FModified) << Why;
    };
    // Cancel.
    Select("Copeland", "ZF13K4E-TF5");
    Modal = [](QDialog& D) {
        dialogtest::Open(D);
        dialogtest::Click(D.findChild<QPushButton*>("CancelBtn"));
        D.hide();
        return D.result();
    };
    Window->EditScaleSizeCmd->trigger();
    // Proves that the dialog did open, so that nothing was added because of Cancel and not because
    // the command did nothing.
    EXPECT_EQ(Dialogs, std::vector<std::string>{"ScaleSizeDlg"});
    nothingAdded("cancelled");

    // A minimum capacity above the part load step: the generator refuses.
    Answer({{"EditMinCap", "60"}});
    EditMenuItem(*Window, "Create Two Step Digital...")->trigger();
    nothingAdded("two-stage digital M > P");
    ASSERT_EQ(Messages.Texts(TvbkMsgKind::mkError).size(), 1u);
    EXPECT_NE(Messages.Texts(TvbkMsgKind::mkError)[0].find("below the part load step"), std::string::npos);
    // A minimum speed above the maximum speed.
    Answer({{"EditMinSpeed", "95"}});
    EditMenuItem(*Window, "Create Speed Controlled Version...")->trigger();
    nothingAdded("speed Fmin > Fmax");
    ASSERT_EQ(Messages.Texts(TvbkMsgKind::mkError).size(), 2u);
    EXPECT_NE(Messages.Texts(TvbkMsgKind::mkError)[1].find("speed range"), std::string::npos);

    // -100 % more efficient: the edit refuses it when left (and keeps 5 %),
    // and OK by the Enter key with it typed does not close.
    Dialogs.clear();
    // Both start at values that fail the checks below, so a handler that never ran cannot pass as
    // a refusal.
    bool closed = true;
    double kept = 0;
    Modal = [&](QDialog& D) {
        dialogtest::Open(D);
        auto* edit = D.findChild<TvbkNumInp*>("EditEfficiency");
        dialogtest::TypeOver(edit, "-100");
        // Lets pending events run before the value is read, so that the edit has dealt with the
        // refused entry.
        QApplication::processEvents();
        kept = edit->Value();
        // The second attempt types key by key and presses Enter with the focus still in the edit,
        // so the refusal has to come from Enter and not from leaving the field.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "-100");
        QTest::keyClick(edit, Qt::Key_Return);
        // Read before hide(), which would make any dialog look closed. The handler returns
        // Rejected in any case, so this flag is what shows the refusal.
        closed = !D.isVisible();
        D.hide();
        return int(QDialog::Rejected);
    };
    Window->EditScaleEfficiencyCmd->trigger();
    EXPECT_EQ(kept, 5);
    EXPECT_FALSE(closed);
    nothingAdded("efficiency -100 %");
    // Two errors from the refusals above and two more from this dialog.
    ASSERT_EQ(Messages.Texts(TvbkMsgKind::mkError).size(), 4u);
    EXPECT_NE(Messages.Texts(TvbkMsgKind::mkError)[3].find("-99"), std::string::npos)
        << Messages.Texts(TvbkMsgKind::mkError)[3];

    // Not a variable-speed compressor: said before any dialog.
    Dialogs.clear();
    const std::size_t errors = Messages.Texts(TvbkMsgKind::mkError).size();
    Window->EditTwoStepSpeedVariableCmd->trigger();
    EXPECT_TRUE(Dialogs.empty());
    ASSERT_EQ(Messages.Texts(TvbkMsgKind::mkError).size(), errors + 1);
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError).back(),
              "Selected compressor:\nZF13K4E-TF5, R404A, 60Hz\nIs not a variable speed compressor.");

    // A theoretical compressor has no optimum to shift.
    Select("Theory", "SIM1");
    // Dialogs is still empty from the clear above, so a dialog opened here would show up.
    Window->EditShiftOptimumCmd->trigger();
    EXPECT_TRUE(Dialogs.empty());
    nothingAdded("shift of a theoretical compressor");

    // No compressor node: no command opens its dialog.
    Window->TVComps->setCurrentItem(Window->TVComps->topLevelItem(0));
    ASSERT_EQ(Window->SelectedCompressor(), nullptr);
    // The handlers are called directly, because trigger() does nothing on a disabled action and
    // their own check for a missing compressor would then not be reached.
    Window->EditScaleCompressorCmdExecute();
    Window->EditCreateSpeedCmdExecute();
    Window->EditShiftOptimalPRatioExecute();
    EXPECT_TRUE(Dialogs.empty());
    nothingAdded("no compressor");
    // Still one more than before the variable-speed refusal, so neither the theoretical compressor
    // nor the three calls without a selection reported an error.
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError).size(), errors + 1);
}

TEST_F(VardelGeneratorCommands, TheSpeedAndTwoStageDigitalDialogsAsDrawn)
{
    Select("Copeland", "ZF13K4E-TF5");
    std::string correlation;
    std::vector<std::string> labels;
    // Serves all three commands below. It appends to labels, which must be cleared between
    // dialogs, and leaves correlation as it was when a dialog has no CBEffCorr box.
    Modal = [&](QDialog& D) {
        dialogtest::Open(D);
        testsupport::SaveScreenshot(D, D.objectName().toStdString());
        if (auto* box = D.findChild<QComboBox*>("CBEffCorr"))
            correlation = box->currentText().toStdString();
        // Hidden labels are left out. The visible ones come first and the edits after them as
        // name=text, each in child order, so the expected lists fix the order as well as the
        // wording.
        for (QLabel* label : D.findChildren<QLabel*>())
            if (label->isVisible())
                labels.push_back(label->text().toStdString());
        for (TvbkNumInp* edit : D.findChildren<TvbkNumInp*>())
            labels.push_back(edit->objectName().toStdString() + "=" + edit->text().toStdString());
        D.hide();
        return int(QDialog::Rejected);
    };
    Window->EditSpeedCtrlCmd->trigger();
    EXPECT_EQ(correlation, "Scroll AC motor");
    const std::vector<std::string> speed = {
        "Create a copy of:", "ZF13K4E-TF5, R404A, 60Hz", "with build in variable speed drive.",
        "Minimum speed [Hz]:", "Maximum speed [Hz]:", "Drive loss %", "Efficiency correlation:",
        "EditMinSpeed=30", "EditMaxSpeed=90", "EditDriveLoss=3"};
    EXPECT_EQ(labels, speed);
    EXPECT_EQ(Window->SpeedCompDlg->windowTitle(), "Create speed controlled compressor");

    labels.clear();
    Window->EditTwoStepDigitalCmd->trigger();
    const std::vector<std::string> digital = {"Create a copy of:",
                                              "ZF13K4E-TF5, R404A, 60Hz",
                                              "Which emulates a two stage Copeland Digital scroll",
                                              "Off-time loss percentage [%]:",
                                              "Minimum capacity for the emulated compressor [%]:",
                                              "Part load step equals ",
                                              "% of full capacity",
                                              "Extra losses in part load equals ",
                                              "% of linearly scaled power",
                                              "EditOffTimeLoss=17",
                                              "EditMinCap=10",
                                              "EditPartLoad=50",
                                              "EditExtraLoss=10"};
    EXPECT_EQ(labels, digital);
    EXPECT_EQ(Window->TwoStageDigitalDlg->windowTitle(), "Create two stage digital");

    // A reciprocating compressor presets its own correlation.
    Select("Copeland", "3DS3-100E-TFD");
    // Correlation still holds the scroll text from the first dialog, so the new value shows that
    // this dialog was opened and read.
    Window->EditTwoStepSpeedFixedCmd->trigger();
    EXPECT_EQ(correlation, "Reciprocating AC motor");
}
