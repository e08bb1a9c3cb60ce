// The wizard "Compressor model" on its tabs "Compressor data" and "Model
// data": records of every kind through the controls and back, the capacity
// steps by clicks and keys with "Define capacity steps", the rules of the
// test condition, the checks of a close after "OK", the transcritical
// switch, the small handlers, the manufacturer list and the selection
// program's paste into three frames.
#include "CompRefrig.h"
#include "CvbkChart.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkEnabledGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DCalcDisplacement.h"
#include "DDefCapSteps.h"
#include "DNewCompressor.h"
#include "DPasteLineSelect.h"
#include "FCompressorData.h"
#include "FSimpleModel.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.Polynomial.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace vardeltest;

namespace {

// Runs the event queue twice, so that events posted by handlers in the first pass are delivered
// before a test reads the controls. It does not wait: a timer that is not yet due stays pending.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// A click at the left end of a check or radio button (on its box).
void ClickButton(QAbstractButton* Button)
{
    // A check or radio button reacts to clicks on its box and label, not on the empty area beside
    // them. The default click point is the centre, which can miss both on a wide button, so the
    // point is 6 pixels from the left at half height.
    QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(6, Button->height() / 2));
    Settle();
}

// Types into a line edit as a user: everything selected, then the text.
void Type(QLineEdit* Edit, const QString& Text)
{
    // The focus comes first so that an edit that acts on gaining or losing the focus does so as
    // under a user's hand. The first typed character replaces the selection, so nothing of the old
    // text remains.
    Edit->setFocus();
    Edit->selectAll();
    // keyClicks with an empty text sends no key and would leave the selected text standing.
    // Backspace deletes the selection instead.
    if (Text.isEmpty())
        QTest::keyClick(Edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(Edit, Text);
    Settle();
}

// A combo box moved by the arrow keys to an index.
void ChooseByKeys(QComboBox* Box, int Index)
{
    Box->setFocus();
    // At most one of the two loops runs: from index 13 to 7 it is six times Up. The index must
    // exist in the box and be reachable by keys, because the loop ends on nothing but the index
    // itself.
    while (Box->currentIndex() > Index)
        QTest::keyClick(Box, Qt::Key_Up);
    while (Box->currentIndex() < Index)
        QTest::keyClick(Box, Qt::Key_Down);
    Settle();
}

// Returns a copy of the frame's capacities in percent. Element 0 is the off step with 0 and
// element s belongs to step s, so a single full step reads {0, 100}.
std::vector<double> Caps(const TCompressorDataFrame& Frame)
{
    return Frame.FCapacities;
}

// Each test gets a new dialog with its nested dialogs and messages intercepted. The order of the
// members matters: Handler is made from Home and passed to Dialog, and members are destroyed in
// reverse. Dialog therefore goes first, while the handler and the members its RunModal hook uses
// still exist.
class NewCompressorWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialog = std::make_unique<TNewCompressorDlg>(*Handler);
        // A nested dialog would otherwise block the test in its own event loop. The hook notes the
        // dialog's object name and lets Modal play the user; its return value counts as the
        // dialog's result. With Modal unset the answer is Accepted and the dialog's fields stay as
        // they were.
        Dialog->RunModal = [this](QDialog& D) {
            Modals.push_back(D.objectName().toStdString());
            return Modal ? Modal(D) : int(QDialog::Accepted);
        };
    }
    // Key and focus checks need an active window, since hasFocus() is true in the active window
    // alone, hence the two waits. A failed ASSERT leaves this function but not the test that
    // called it.
    void Show()
    {
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    }
    // The pointers belong to the dialog. The order Qe, W, I, Qc has no meaning for the tests that
    // loop over the frames, as they expect the same of each of them.
    std::vector<TCompressorDataFrame*> Frames() const
    {
        return {Dialog->FQeData, Dialog->FWData, Dialog->FIData, Dialog->FQcData};
    }
    // A real click instead of accept(), so that the button's handler and the checks of the close
    // both run. Settle() then lets the close finish before the result is read.
    void ClickOK() { QTest::mouseClick(Dialog->OKBtn, Qt::LeftButton), Settle(); }

    TVardelHome Home;
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
    // The recorder serves the whole test, so a test clears Messages.Messages right before the step
    // whose messages it wants to compare or count.
    testsupport::TestMessageRecorder Messages;
    std::vector<std::string> Modals;
    std::function<int(QDialog&)> Modal;
    std::unique_ptr<TNewCompressorDlg> Dialog;
};

// The default database's first compressor with Qe and W polynomials and no
// data of its own beyond them.
const TvbkCompressorPolynomial* PolyCompressor(const TvbkManufacturerList& Database, bool Transcritical)
{
    // The result points into the database, which must outlive it. The order of manufacturers and
    // compressors decides which match is taken, so tests must not rely on a particular compressor.
    for (int m = 0; m < Database.Count(); ++m)
        for (int c = 0; c < Database.GetCompressors(m)->Count(); ++c) {
            const TvbkCompressorPolynomial* k = Database.GetCompressors(m)->GetItem(c);
            // A theoretical model is passed over because the records derived from the result scale
            // its polynomials. QeElement is asked for step 1, the step whose coefficients
            // InCodeRecords reads.
            if (!k->SimpleModel() && k->Transcritical() == Transcritical && k->QeElement().GetDefined(1) &&
                k->Valid())
                return k;
        }
    // Nothing in the database fits. Callers assert on the pointer before they use it.
    return nullptr;
}

// Records of every kind the wizard edits, derived from a real one.
std::vector<std::unique_ptr<TvbkCompressorPolynomial>> InCodeRecords(const TvbkCompressorPolynomial& Source)
{
    // The order is part of the contract: ThePagesRendered takes element 1 as the compressor with
    // four steps. A new kind of record therefore goes to the end.
    std::vector<std::unique_ptr<TvbkCompressorPolynomial>> records;
    // Each record starts as a full copy of the source and differs in the fields set after it, so a
    // failure points at those fields.
    const auto copy = [&] {
        auto r = std::make_unique<TvbkCompressorPolynomial>();
        r->Assign(Source);
        return r;
    };
    // Aliases, contact lines, dates, a scroll of a person's company, AC 60 Hz
    // on one phase, a fixed suction gas temperature of EN12900.
    auto named = copy();
    named->SetName("ZX 21 K");
    named->NameAliases().Add("ZX 21 old");
    named->NameAliases().Add("ZX-21");
    named->Contact().Add("Main street 1");
    named->Contact().Add("9999 Town");
    named->SetUserName("A. Person");
    named->SetCompany("Cool Ltd");
    named->SetReference("Catalogue 2024, p. 17");
    // The fraction has to come back as well, although the value passes through a date control: the
    // round trip compares DataDate without a tolerance.
    named->SetDataDate(45123.75);
    named->SetCategory("ZX");
    named->SetCompressorType(ctScroll);
    named->SetMotorConfiguration(mcHermetic);
    named->SetAsercomCertified(true);
    named->SetDiscontinued(true);
    named->SetUserComp(true);
    named->SetFrequency(f60);
    named->SetVoltage(230);
    named->SetPhases(1);
    named->SetMaxOpCurrent(12.5);
    TTestCondition en;
    // The five numbers are Te, DTsh, T1, Tc and DTsc, in this order. Here T1 = 20 is given and the
    // superheat stays at -300, which is also what the dialog writes for whichever of the two is
    // not chosen.
    MakeTestCondition(en, "", tcEN12900, taLBP, -300, -300, 20, -300, -300, false);
    named->SetTestCondition(en);
    records.push_back(std::move(named));
    // Four steps of a reciprocating compressor with eight cylinders.
    auto four = copy();
    four->SetNCylinders(8);
    // The scaling needs a base that does not change. Read from the record being filled, step 2
    // would start from the step 1 coefficients already reduced to a quarter.
    TvbkCompressorPolynomial full;
    full.Assign(Source);
    // Four steps, the first at 25 % and the last at 100 %. The steps must exist before DefineCoeff
    // gives each of them its coefficients.
    four->DefineCapacitySteps(4, 25, 100);
    for (int s = 1; s <= 4; ++s) {
        TCoeffArray qe{}, w{};
        for (int i = 1; i <= 10; ++i) {
            // Qe is scaled by 0.25, 0.5, 0.75 and 1, and W in the next line by 0.4, 0.6, 0.8 and
            // 1. The factors differ in steps 1 to 3, so mixed up steps or curves show in the
            // comparison. Coefficients are numbered from 1, the array from 0.
            qe[static_cast<std::size_t>(i - 1)] = full.QeElement().GetCoeffVal(1, i) * s / 4.0;
            w[static_cast<std::size_t>(i - 1)] = full.WElement().GetCoeffVal(1, i) * (s + 1) / 5.0;
        }
        four->QeElement().DefineCoeff(s, qe);
        four->WElement().DefineCoeff(s, w);
    }
    TTestCondition custom;
    MakeTestCondition(custom, "", tcCustom, taMBP, -12.5, 8.0, -300, 42.5, 3.0, false);
    four->SetTestCondition(custom);
    records.push_back(std::move(four));
    // Continuous control with a built-in converter, on DC.
    auto speed = copy();
    speed->SetContinuousStep(true);
    speed->SetIgnoreFrequency(true);
    speed->SetMinCapFrequency(25);
    // The half hertz makes sure that the frequency edit returns fractions and does not round to
    // whole numbers.
    speed->SetMaxCapFrequency(117.5);
    speed->SetACPower(false);
    TTestCondition ari;
    MakeTestCondition(ari, "", tcARI, taHBP, -300, -300, -300, -300, -300, false);
    speed->SetTestCondition(ari);
    records.push_back(std::move(speed));
    // A theoretical compressor.
    auto simple = copy();
    simple->SetSimpleModel(true);
    simple->SetEtaIsSimpleCorr(true);
    simple->SetEtaIsCorrNum(3);
    simple->SetEtaVolSimpleCorr(true);
    simple->SetEtaVolCoeff(1, 0.93);
    simple->SetfQSimple(7.5);
    // The record holds the displacement per second and the dialog shows it per hour, so this value
    // stands as 25 in the edit. Dividing by 3600 again on the way back must give the same number.
    simple->SetV_disp_cat(25.0 / 3600);
    simple->SetSpeed(1450);
    records.push_back(std::move(simple));
    return records;
}

}  // namespace

// ---------------------------------------------------------------------------
// The record into the controls and back

TEST_F(NewCompressorWizardTest, EveryRecordGoesThroughTheControlsUnchanged)
{
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    const TvbkCompressorPolynomial* source = PolyCompressor(database, false);
    ASSERT_NE(source, nullptr);
    // Plain pointers without ownership: inCode and database must both live until the loop below is
    // done.
    std::vector<const TvbkCompressorPolynomial*> records;
    const auto inCode = InCodeRecords(*source);
    for (const auto& r : inCode)
        records.push_back(r.get());
    // Guards the coverage of the test. Without a transcritical compressor in the database the loop
    // would pass and say nothing about that half of the dialog.
    bool transcritical = false;
    for (int m = 0; m < database.Count(); ++m)
        for (int c = 0; c < database.GetCompressors(m)->Count(); ++c) {
            records.push_back(database.GetCompressors(m)->GetItem(c));
            transcritical = transcritical || records.back()->Transcritical();
        }
    EXPECT_TRUE(transcritical);
    // The in-code records find their manufacturer in the list. A database record of another
    // manufacturer takes the other path, a name shown as text that is not yet listed.
    Dialog->SetManufacturers({"Alpha", QString::fromStdString(source->Manufacturer())});
    for (const TvbkCompressorPolynomial* record : records) {
        SCOPED_TRACE(record->GetIDName());
        // The same dialog takes one record after the other without a reset in between. A control
        // that SetCompPoly fails to set would keep the value of the record before, and the
        // comparison would show it.
        Dialog->SetCompPoly(*record);
        TvbkCompressorPolynomial back;
        // The caller's record says which part it belongs to.
        back.SetUserComp(record->UserComp());
        Dialog->GetCompPoly(back);
        TvbkCompressorPolynomial original;
        original.Assign(*record);
        // The whole comparison comes first, with the bits of the differing details in its message.
        // The single fields below name the field that went wrong, and numbers must come back
        // exactly, without a tolerance.
        EXPECT_TRUE(original.ExactlySameCompressor(back)) << original.CompareDetails().Bits();
        EXPECT_EQ(back.Name(), record->Name());
        EXPECT_EQ(back.Manufacturer(), record->Manufacturer());
        EXPECT_EQ(back.NameAliases(), record->NameAliases());
        EXPECT_EQ(back.Contact(), record->Contact());
        EXPECT_EQ(back.UserName(), record->UserName());
        EXPECT_EQ(back.Company(), record->Company());
        EXPECT_EQ(back.Reference(), record->Reference());
        EXPECT_EQ(back.DataDate(), record->DataDate());
        EXPECT_EQ(back.Category(), record->Category());
        EXPECT_EQ(back.NCylinders(), record->NCylinders());
        EXPECT_EQ(back.IgnoreFrequency(), record->IgnoreFrequency());
        EXPECT_EQ(back.MinCapFrequency(), record->MinCapFrequency());
        EXPECT_EQ(back.MaxCapFrequency(), record->MaxCapFrequency());
        EXPECT_EQ(back.DriveKnown(), record->DriveKnown());
        EXPECT_EQ(back.ACPower(), record->ACPower());
        EXPECT_EQ(back.MaxOpCurrent(), record->MaxOpCurrent());
        EXPECT_EQ(back.SimpleModel(), record->SimpleModel());
        EXPECT_EQ(back.Envelope().NumPoints(), record->Envelope().NumPoints());
        const TTestCondition& a = back.TestCondition();
        const TTestCondition& b = record->TestCondition();
        EXPECT_EQ(a.TestConditionType, b.TestConditionType);
        EXPECT_EQ(a.TestApplication, b.TestApplication);
        EXPECT_EQ(a.Te, b.Te);
        EXPECT_EQ(a.DTsh, b.DTsh);
        EXPECT_EQ(a.T1, b.T1);
        EXPECT_EQ(a.Tc, b.Tc);
        EXPECT_EQ(a.DTsc, b.DTsc);
        EXPECT_EQ(a.Transcritical, b.Transcritical);
        // The coefficients of the theoretical model are compared for records that use it; for a
        // polynomial record this test makes no statement about them.
        if (record->SimpleModel()) {
            EXPECT_EQ(back.EtaIsCorrNum(), record->EtaIsCorrNum());
            EXPECT_EQ(back.fQSimple(), record->fQSimple());
            EXPECT_EQ(back.EtaVolCoeff(1), record->EtaVolCoeff(1));
        }
    }
}

// ---------------------------------------------------------------------------
// Capacity steps

TEST_F(NewCompressorWizardTest, CapacityStepsByClicksKeysAndTheirDialog)
{
    TvbkCompressorPolynomial fresh;
    Dialog->SetCompPoly(fresh);
    Show();
    EXPECT_TRUE(Dialog->RBDiscrete->isChecked());
    EXPECT_FALSE(Dialog->EditContinuousCapSteps->isEnabled());
    EXPECT_EQ(Dialog->EditDiscreteCapSteps->value(), 1);
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 100}));

    // Four discrete steps by the arrow keys: 25 % apart.
    Dialog->EditDiscreteCapSteps->setFocus();
    // From 1, three presses of Up give 4 steps. Each press is a change of its own, so the frames
    // pass through 2 and 3 steps and must end in a clean state for 4.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Dialog->EditDiscreteCapSteps, Qt::Key_Up);
    Settle();
    // With the steps evenly spaced the first is 100 / 4 = 25.
    EXPECT_EQ(Dialog->EditFirstStepCapacity->Value(), 25);
    for (TCompressorDataFrame* f : Frames()) {
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 25, 50, 75, 100}));
        EXPECT_EQ(f->NSteps(), 4);
    }
    // The row number in the grid is the step number and column 0 holds the row's label, built from
    // the frame's quantity and the capacity with one decimal. Row 2 is the second step, 50 %.
    EXPECT_EQ(Dialog->FQeData->SGPoly->GetCells(0, 2), "Qe_50.0%");
    EXPECT_EQ(Dialog->FQcData->SGPoly->GetCells(0, 4), "Qc_100.0%");
    Type(Dialog->EditFirstStepCapacity, "40");
    // The first step is fixed at 40 and the rest up to 100 is shared by the three others: (100 -
    // 40) / 3 = 20, which gives 60, 80 and 100.
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 40, 60, 80, 100}));

    // "Define capacity steps...": the four rows typed into the list.
    Modal = [](QDialog& D) {
        // The cast relies on the button opening this one dialog. The list of names in Modals
        // confirms it after the click.
        auto& dialog = static_cast<TDefCapStepsDlg&>(D);
        EXPECT_EQ(dialog.windowTitle(), "Define capacity steps");
        TvbkItemGrid& grid = *dialog.IGCapSteps;
        // One heading row and four steps. Cells are addressed by column first, then row, so (1, 2)
        // is the capacity of step 2.
        EXPECT_EQ(grid.RowCount(), 5);
        EXPECT_EQ(grid.Cells(0, 0), "Step");
        EXPECT_EQ(grid.Cells(1, 0), "Capacity %");
        EXPECT_EQ(grid.Cells(0, 3), "3");
        EXPECT_EQ(grid.FloatValue(1, 2), 60);
        // The hook replaces the modal run, so the dialog has to be shown here before its grid can
        // take clicks and keys.
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(grid.Grid().viewport(), Qt::LeftButton, {}, grid.CellRect(1, 1).center());
        Settle();
        // The click opened the first row. Return stores the typed value and moves on, so each turn
        // expects an editor already open in the next row.
        for (const char* value : {"30", "55", "80", "100"}) {
            EXPECT_NE(grid.OpenEditor(), nullptr);
            // ASSERT cannot be used in a lambda that returns a value. The break keeps the keys
            // below from going to a null editor after the failed expectation.
            if (grid.OpenEditor() == nullptr)
                break;
            // Select all, so that the typed number replaces the shown one instead of being added
            // to it.
            QTest::keyClick(grid.OpenEditor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(grid.OpenEditor(), value);
            QTest::keyClick(grid.OpenEditor(), Qt::Key_Return);
            Settle();
        }
        dialog.hide();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(Dialog->BtnDefineCapSteps, Qt::LeftButton);
    Settle();
    ASSERT_EQ(Modals, std::vector<std::string>{"DefCapStepsDlg"});
    for (TCompressorDataFrame* f : Frames()) {
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 30, 55, 80, 100}));
        // Tabs count from 0 and steps from 1, so tab 1 is step 2.
        EXPECT_EQ(f->PCData->tabText(1), "55.0%");
    }
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(0, 3), "W_80.0%");
    // The first step shows the first row; the steps survive a first step
    // equal to theirs within 0.001, and are spread anew beyond it.
    EXPECT_EQ(Dialog->EditFirstStepCapacity->Value(), 30);
    // 0.0005 off the first step is within the tolerance, so step 2 keeps its 55. Spread anew it
    // would be 30.0005 + 69.9995 / 3, about 53.3. This protects steps defined by hand from a mere
    // rounding in the edit.
    Dialog->EditFirstStepCapacity->SetValue(30.0005);
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f)[2], 55);
    TvbkCompressorPolynomial record;
    Dialog->GetCompPoly(record);
    EXPECT_EQ(record.CapacitySteps(), 4);
    EXPECT_EQ(record.Capacities(), (std::vector<double>{0, 30, 55, 80, 100}));
    EXPECT_NEAR(record.FirstStepCap(), 30, 0.001);
    EXPECT_FALSE(record.ContinuousStep());
    Dialog->EditFirstStepCapacity->SetValue(31);
    // One full percent away the steps are spread evenly again: (100 - 31) / 3 = 23, hence 54 and
    // 77. The capacities typed in the dialog are gone.
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 31, 54, 77, 100}));

    // Cancel in the dialog changes nothing.
    Modal = [](QDialog&) { return int(QDialog::Rejected); };
    QTest::mouseClick(Dialog->BtnDefineCapSteps, Qt::LeftButton);
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 31, 54, 77, 100}));

    // The continuous kind takes its own count.
    ClickButton(Dialog->RBContinuous);
    // The two kinds have separate count boxes. The four discrete steps do not carry over: the
    // continuous count still stands at one step, whose capacity is 100.
    EXPECT_TRUE(Dialog->EditContinuousCapSteps->isEnabled());
    EXPECT_FALSE(Dialog->EditDiscreteCapSteps->isEnabled());
    EXPECT_EQ(Dialog->EditFirstStepCapacity->Value(), 100);
    for (TCompressorDataFrame* f : Frames())
        EXPECT_EQ(Caps(*f), (std::vector<double>{0, 100}));
}

TEST(DefCapStepsDialog, TheListHoldsTheStepsAndLeavesTheOffStep)
{
    TDefCapStepsDlg dialog;
    dialog.SetCapSteps({0, 10, 20.5});
    // The off step has no row of its own. Row 0 is the heading, so three capacities make three
    // rows and row numbers equal step numbers.
    EXPECT_EQ(dialog.IGCapSteps->RowCount(), 3);
    EXPECT_EQ(dialog.IGCapSteps->Cells(0, 2), "2");
    EXPECT_EQ(dialog.IGCapSteps->FloatValue(1, 2), 20.5);
    dialog.IGCapSteps->SetFloatValue(1, 1, 12);
    // The 7 marks the place of the off step. GetCapSteps must fill places 1 and 2 and leave place
    // 0 alone; a 0 there would not reveal an unwanted write.
    std::vector<double> caps{7, 0, 0};
    dialog.GetCapSteps(caps);
    EXPECT_EQ(caps, (std::vector<double>{7, 12, 20.5}));
}

// ---------------------------------------------------------------------------
// Test condition

TEST_F(NewCompressorWizardTest, TheTestConditionFollowsItsTypeAndTheSuperheatChoice)
{
    TvbkCompressorPolynomial fresh;
    Dialog->SetCompPoly(fresh);
    Show();
    // The list index serves as the condition type below. The count is asserted because
    // ChooseByKeys would not end on an index the list lacks.
    ASSERT_EQ(Dialog->CBTestCond->count(), 14);
    EXPECT_EQ(Dialog->CBTestCond->itemText(7), "EN12900");
    EXPECT_EQ(Dialog->CBTestCond->itemText(13), "EN12900 CO2 Industrial");
    EXPECT_EQ(Dialog->CBTestAppl->itemText(2), "HBP");
    // Which edits each type opens.
    for (int type = 0; type < 14; ++type) {
        ChooseByKeys(Dialog->CBTestCond, type);
        SCOPED_TRACE(type);
        // Type 0 is the custom condition and opens the temperatures. Type 7, EN12900, leaves just
        // the choice between suction gas temperature and superheat, and the other types fix
        // everything.
        const bool custom = type == 0 || type == 7;
        EXPECT_EQ(Dialog->GBCustom->isEnabled(), custom);
        EXPECT_EQ(Dialog->RBT1->isEnabled(), custom);
        EXPECT_EQ(Dialog->EditTe->isEnabled(), type == 0);
        EXPECT_EQ(Dialog->EditTc->isEnabled(), type == 0);
        EXPECT_EQ(Dialog->EditDTsc->isEnabled(), type == 0);
    }
    // EN12900 with a fixed suction gas temperature, then a fixed superheat.
    ChooseByKeys(Dialog->CBTestCond, 7);
    ChooseByKeys(Dialog->CBTestAppl, 1);
    ClickButton(Dialog->RBT1);
    EXPECT_TRUE(Dialog->EditT1->isEnabled());
    EXPECT_FALSE(Dialog->EditDTsh->isEnabled());
    Type(Dialog->EditT1, "20");
    TvbkCompressorPolynomial record;
    Dialog->GetCompPoly(record);
    TTestCondition expected;
    // The expected condition is built by the function that knows the standard's temperatures, so
    // the test need not repeat them. The open values go in as -300 and come out filled where the
    // standard sets them, as Te is compared below.
    MakeTestCondition(expected, "", tcEN12900, taMBP, -300, -300, 20, -300, -300, false);
    EXPECT_EQ(record.TestCondition().T1, 20);
    EXPECT_EQ(record.TestCondition().DTsh, -300);
    EXPECT_EQ(record.TestCondition().Te, expected.Te);
    EXPECT_TRUE(SameTestCondition(record.TestCondition(), expected, true));
    ClickButton(Dialog->RBDTsh);
    Type(Dialog->EditDTsh, "8");
    Dialog->GetCompPoly(record);
    EXPECT_EQ(record.TestCondition().DTsh, 8);
    // The record carries just the chosen one of the two values: the 20 typed for T1 before must
    // not come along with the superheat.
    EXPECT_EQ(record.TestCondition().T1, -300);
    // ISO: the standard's own condition whatever the edits show.
    ChooseByKeys(Dialog->CBTestCond, 1);
    // The edits are closed for this type, so the values are set by code. They are absurd on
    // purpose: if the dialog read them, the comparison with the plain ISO condition would fail.
    Dialog->EditTe->SetValue(-99);
    Dialog->EditDTsh->SetValue(77);
    Dialog->GetCompPoly(record);
    MakeTestCondition(expected, "", tcISO, taMBP, -300, -300, -300, -300, -300, false);
    EXPECT_TRUE(SameTestCondition(record.TestCondition(), expected, true));
    EXPECT_EQ(record.TestCondition().TestConditionType, tcISO);
    // Custom: the edits as typed, the transcritical flag from the switch.
    ChooseByKeys(Dialog->CBTestCond, 0);
    Type(Dialog->EditTe, "-7.5");
    Type(Dialog->EditTc, "38");
    Type(Dialog->EditDTsc, "2");
    ClickButton(Dialog->CBTranscritical);
    Dialog->GetCompPoly(record);
    EXPECT_EQ(record.TestCondition().Te, -7.5);
    EXPECT_EQ(record.TestCondition().Tc, 38);
    EXPECT_EQ(record.TestCondition().DTsc, 2);
    // The superheat was not typed here. It is the 77 set while ISO was chosen, so the closed edits
    // keep their values and count again under the custom type.
    EXPECT_EQ(record.TestCondition().DTsh, 77);
    EXPECT_TRUE(record.TestCondition().Transcritical);
}

// ---------------------------------------------------------------------------
// The checks of "OK"

TEST_F(NewCompressorWizardTest, OkChecksInOrderAndAWindowCloseIsACancel)
{
    TvbkCompressorPolynomial fresh;
    Dialog->SetCompPoly(fresh);
    Show();
    // One fault per entry, in the order in which the dialog checks. Mend removes exactly that
    // fault, so the next OK gets past it and meets the next entry. Changing the order of the
    // dialog's checks means changing this table.
    struct TCheck {
        const char* Message;
        QWidget* Page;
        QWidget* Focus;
        std::function<void()> Mend;
    } checks[] = {
        {"Compressor name undefined", Dialog->TSCompData, Dialog->EditCompName,
         [&] { Type(Dialog->EditCompName, "K 200"); }},
        {"Manufacturer name undefined", Dialog->TSCompData, Dialog->CBManufacturer,
         [&] { Type(Dialog->CBManufacturer->lineEdit(), "  Gamma "); }},
        {"Displacment cannot be 0", Dialog->TSCompData, Dialog->EditVDisp,
         [&] {
             Type(Dialog->EditVDisp, "12.5");
             // Mending the displacement also creates the next fault, since the speed has to be 0
             // for its check to refuse.
             Type(Dialog->EditSpeed, "0");
         }},
        {"Speed cannot be 0", Dialog->TSCompData, Dialog->EditSpeed, [&] { Type(Dialog->EditSpeed, "1450"); }},
        {"Not enough data for model", Dialog->TSModelData, nullptr, [&] {
             // The page has to be in front before its radio button can be clicked. The theoretical
             // model needs no polynomial coefficients, which is how it ends the lack of data.
             Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
             ClickButton(Dialog->RBSimple);
         }},
    };
    for (const TCheck& check : checks) {
        SCOPED_TRACE(check.Message);
        // None of the checks leads to this page, so the page seen after OK is proof that the
        // dialog changed it.
        Dialog->PCMain->setCurrentWidget(Dialog->TSCompLimits);
        Messages.Messages.clear();
        ClickOK();
        EXPECT_TRUE(Dialog->isVisible());
        // A new record has several faults at once, but the first one found ends the checks: one
        // error, not a list.
        EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError), std::vector<std::string>{check.Message});
        EXPECT_EQ(Dialog->PCMain->currentWidget(), check.Page);
        if (check.Focus != nullptr) {
            // An editable combo box gives the focus to its line edit, so a focused child counts as
            // well.
            EXPECT_TRUE(check.Focus->hasFocus() || check.Focus->isAncestorOf(QApplication::focusWidget()));
        }
        check.Mend();
    }
    Messages.Messages.clear();
    ClickOK();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.Messages.empty());

    // The next use: a close by the window button is a Cancel, unchecked.
    Show();
    // The dialog object is used again. Showing it must bring back the first page and clear
    // OKPressed, or the state of the last use would decide about this one.
    EXPECT_EQ(Dialog->PCMain->currentWidget(), Dialog->TSCompData);
    EXPECT_FALSE(Dialog->OKPressed);
    // An empty name is a fault that OK would refuse. It proves that the close by the window button
    // runs no check, as no message may appear.
    Type(Dialog->EditCompName, "");
    Dialog->close();
    Settle();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Messages.Messages.empty());
    // Also after an OK that a check refused.
    Show();
    // The name is still empty, so this OK is refused. Its pressed state must not linger, or the
    // close that follows would be checked like an OK and the dialog would stay open.
    ClickOK();
    EXPECT_TRUE(Dialog->isVisible());
    Messages.Messages.clear();
    Dialog->close();
    Settle();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Messages.Messages.empty());
}

// ---------------------------------------------------------------------------
// Transcritical, small handlers, manufacturers

TEST_F(NewCompressorWizardTest, TheTranscriticalSwitchRelabelsEveryPart)
{
    TvbkCompressorPolynomial fresh;
    Dialog->SetCompPoly(fresh);
    Show();
    // The click on the switch runs the relabelling at once, without a record being loaded. The
    // labels of the condition, the limits, the model tabs and the unit list are each checked on
    // one sample.
    ClickButton(Dialog->CBTranscritical);
    ASSERT_TRUE(Dialog->CBTranscritical->isChecked());
    EXPECT_EQ(Dialog->PCModel->tabText(0), "Massflow");
    EXPECT_EQ(Dialog->LblCondTc->text(), "Pgc [bar]");
    EXPECT_EQ(Dialog->LblCondDTsc->text(), "Tgc out [°C]");
    EXPECT_EQ(Dialog->SGPoints->GetCells(1, 0), "Pgc");
    EXPECT_EQ(Dialog->LblStep3->text(), "Step 3: Click on Pgc-axis on Pgc min");
    // In this mode the first polynomial gives a mass flow instead of a capacity, so its units
    // change too. The record says so through QeContainsM.
    EXPECT_EQ(Dialog->FQeData->CBUnit->itemText(0), "kg/h");
    EXPECT_EQ(Dialog->FQeData->CBUnit->itemText(1), "kg/s");
    for (TCompressorDataFrame* f : Frames())
        EXPECT_TRUE(f->Transcritical());
    TvbkCompressorPolynomial record;
    Dialog->GetCompPoly(record);
    EXPECT_TRUE(record.Transcritical());
    EXPECT_TRUE(record.QeContainsM());
    // Back again: the old labels and units must return, which a handler written for one direction
    // alone would miss.
    ClickButton(Dialog->CBTranscritical);
    EXPECT_EQ(Dialog->PCModel->tabText(0), "Cooling capacity");
    EXPECT_EQ(Dialog->LblCondTc->text(), "Tc [°C]");
    EXPECT_EQ(Dialog->LblCondDTsc->text(), "DTsc [K]");
    EXPECT_EQ(Dialog->SGPoints->GetCells(1, 0), "Tc");
    EXPECT_EQ(Dialog->FQeData->CBUnit->itemText(0), "W");
}

TEST_F(NewCompressorWizardTest, TheSmallHandlersEnableWhatTheChoiceAllows)
{
    TvbkCompressorPolynomial fresh;
    Dialog->SetCompPoly(fresh);
    Show();
    for (int type = 0; type < 5; ++type) {
        ChooseByKeys(Dialog->CBCompType, type);
        // The cylinder count has a meaning for the first type, the reciprocating compressor, and
        // its label is dimmed together with the edit.
        EXPECT_EQ(Dialog->EditNCyl->isEnabled(), type == 0) << type;
        EXPECT_EQ(Dialog->LblNCyl->isEnabled(), type == 0) << type;
    }
    ClickButton(Dialog->RBDC);
    // Direct current has neither a mains frequency nor phases, so both choices close and open
    // again with AC.
    EXPECT_FALSE(Dialog->RB50Hz->isEnabled());
    EXPECT_FALSE(Dialog->RB60Hz->isEnabled());
    EXPECT_FALSE(Dialog->CBPhases->isEnabled());
    EXPECT_FALSE(Dialog->LblPhases->isEnabled());
    ClickButton(Dialog->RBAC);
    EXPECT_TRUE(Dialog->RB50Hz->isEnabled());
    EXPECT_TRUE(Dialog->CBPhases->isEnabled());
    // "Ignore frequency" by a click on its box.
    Dialog->CBIgnoreFrequency->grab();
    EXPECT_FALSE(Dialog->EditMinCapFrequency->isEnabled());
    QTest::mouseClick(Dialog->CBIgnoreFrequency, Qt::LeftButton, {}, Dialog->CBIgnoreFrequency->CheckRect().center());
    Settle();
    ASSERT_TRUE(Dialog->CBIgnoreFrequency->Checked());
    EXPECT_TRUE(Dialog->EditMinCapFrequency->isEnabled());
    // A compressor that ignores the mains frequency has a range of its own instead, so the 50 and
    // 60 Hz buttons close. The phases stay open because the supply is still AC.
    EXPECT_FALSE(Dialog->RB50Hz->isEnabled());
    EXPECT_FALSE(Dialog->RB60Hz->isEnabled());
    EXPECT_TRUE(Dialog->CBPhases->isEnabled());
    Type(Dialog->EditMaxCapFrequency, "120");
    TvbkCompressorPolynomial record;
    Dialog->GetCompPoly(record);
    EXPECT_TRUE(record.IgnoreFrequency());
    EXPECT_EQ(record.MaxCapFrequency(), 120);

    // A refrigerant picked in its list is the record's.
    int r134a = -1;
    for (int i = 0; i < Dialog->CBRefrig->count(); ++i)
        if (Dialog->CBRefrig->itemText(i).startsWith("R134a,"))
            r134a = i;
    ASSERT_GE(r134a, 0);
    ChooseByKeys(Dialog->CBRefrig, r134a);
    Dialog->GetCompPoly(record);
    EXPECT_EQ(record.RNumber(), "R134a");

    // The theoretical compressor shows its panel with the curves drawn.
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    ClickButton(Dialog->RBSimple);
    EXPECT_TRUE(Dialog->PanelSimple->isVisible());
    EXPECT_FALSE(Dialog->PCModel->isVisible());
    // The curve holds as many points as the edit asks for, which shows that it was drawn on the
    // switch and not left empty.
    EXPECT_EQ(Dialog->FSimpleCompModel->SeriesEtaIs->Count(), Dialog->FSimpleCompModel->EditNPoints->value());
    ClickButton(Dialog->RBReal);
    EXPECT_FALSE(Dialog->PanelSimple->isVisible());
    EXPECT_TRUE(Dialog->PCModel->isVisible());

    // The displacement dialog's results.
    Dialog->PCMain->setCurrentWidget(Dialog->TSCompData);
    Modal = [](QDialog& D) {
        // The dialog is not shown here. Its result fields are filled directly, as its own OK would
        // leave them, and the test looks at what the wizard takes over.
        auto& dialog = static_cast<TCalcDisplacementDlg&>(D);
        dialog.VDisp = 174;
        dialog.n_rev = 2900;
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(Dialog->CalcDispBtn, Qt::LeftButton);
    EXPECT_EQ(Modals.back(), Dialog->CalcDisplacementDlg->objectName().toStdString());
    EXPECT_EQ(Dialog->EditVDisp->Value(), 174);
    EXPECT_EQ(Dialog->EditSpeed->Value(), 2900);
    Dialog->GetCompPoly(record);
    // The edit shows 174 per hour and the record stores it per second, about 0.0483.
    EXPECT_DOUBLE_EQ(record.V_disp_cat(), 174.0 / 3600);
    Modal = [](QDialog& D) {
        // The field is changed and the dialog then cancelled. The edit must keep 174, so the
        // wizard has to look at the result before it reads the field.
        static_cast<TCalcDisplacementDlg&>(D).VDisp = 1;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(Dialog->CalcDispBtn, Qt::LeftButton);
    EXPECT_EQ(Dialog->EditVDisp->Value(), 174);
}

TEST_F(NewCompressorWizardTest, ATypedManufacturerJoinsTheList)
{
    Dialog->SetManufacturers({"Beta", "Alpha"});
    EXPECT_EQ(Dialog->Manufacturers(), (QStringList{"Alpha", "Beta"}));
    TvbkCompressorPolynomial comp;
    comp.SetManufacturer("Beta");
    Dialog->SetCompPoly(comp);
    // The list is sorted, so Beta, given first, stands at index 1.
    EXPECT_EQ(Dialog->CBManufacturer->currentIndex(), 1);
    Show();
    TvbkCompressorPolynomial record;
    Type(Dialog->CBManufacturer->lineEdit(), "Aardvark");
    // Reading the record is the moment at which a typed name joins the list, in its sorted place.
    // Typing alone is not expected to change it.
    Dialog->GetCompPoly(record);
    EXPECT_EQ(record.Manufacturer(), "Aardvark");
    EXPECT_EQ(Dialog->Manufacturers(), (QStringList{"Aardvark", "Alpha", "Beta"}));
    Type(Dialog->CBManufacturer->lineEdit(), "");
    Dialog->GetCompPoly(record);
    // An empty name must not become an entry of the list.
    EXPECT_EQ(Dialog->Manufacturers(), (QStringList{"Aardvark", "Alpha", "Beta"}));
    // A name outside the list is shown as text.
    comp.SetManufacturer("Zeta");
    Dialog->SetCompPoly(comp);
    EXPECT_EQ(Dialog->CBManufacturer->currentText(), "Zeta");
}

// ---------------------------------------------------------------------------
// The data frames' events

TEST_F(NewCompressorWizardTest, TheSelectionProgramsPasteFillsQeWAndIAtTheSendersStep)
{
    TvbkCompressorPolynomial fresh;
    fresh.DefineCapacitySteps(3, 50, 100);
    Dialog->SetCompPoly(fresh);
    Show();
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    Dialog->PCModel->setCurrentWidget(Dialog->TSW);
    std::string text = "Model ZS21\n\n";
    for (int line = 1; line <= 9; ++line) {
        text += "line" + std::to_string(line);
        for (int c = 0; c < 10; ++c)
            text += " " + std::to_string(line * 100 + c);
        text += "\n";
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
    // The W frame at step 2, the others at step 1.
    Dialog->FWData->SetCurRow(2);
    Dialog->FWData->PasteFromBitzerItem->trigger();
    Settle();
    // Step 2 of the sender applies to the two other frames as well, so their step 1 stays empty.
    // After the paste each of the three moves on to step 3, ready for the next text.
    for (TCompressorDataFrame* f : {Dialog->FQeData, Dialog->FWData, Dialog->FIData}) {
        EXPECT_EQ(f->SGPoly->GetCells(1, 1), "") << f->objectName().toStdString();
        EXPECT_NE(f->SGPoly->GetCells(1, 2), "") << f->objectName().toStdString();
        EXPECT_EQ(f->CurRow(), 3);
    }
    EXPECT_EQ(Dialog->FQeData->SGPoly->GetCells(1, 2), "100");
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(1, 2), "200");
    EXPECT_EQ(Dialog->FIData->SGPoly->GetCells(1, 2), "400");
    EXPECT_EQ(Dialog->FQcData->SGPoly->GetCells(1, 2), "");
    EXPECT_EQ(Dialog->FQcData->CurRow(), 1);
    // A frame never moves back: the Qe frame at step 3 pastes there.
    Dialog->FQeData->PasteFromBitzerItem->trigger();
    // The paste before left the Qe frame at step 3, so this one fills row 3 and W gets the same
    // line of the text again.
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(1, 3), "200");

    // The export file: its question is asked, the same three frames read it.
    testsupport::TempDir dir;
    const std::string file = (dir / "export.xls").string();
    testsupport::WriteText(file, text);
    TVardelFileDialogs files;
    files.Answer(file);
    TvbkCompressorPolynomial two;
    two.DefineCapacitySteps(2, 50, 100);
    // A new record empties the frames and puts them back to step 1, where the values of the file
    // are expected.
    Dialog->SetCompPoly(two);
    Messages.Messages.clear();
    Dialog->FQcData->LoadFromCopelandItem->trigger();
    Settle();
    ASSERT_EQ(files.Seen.size(), 1u);
    EXPECT_EQ(files.Seen[0].Filter, "Copeland polynomial files (*.xls)|*.xls");
    EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkConfirmation),
              std::vector<std::string>{"Are you using Copeland Select version 7.0 or greater?"});
    EXPECT_EQ(Dialog->FQeData->SGPoly->GetCells(1, 1), "700");
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(1, 1), "800");
    EXPECT_EQ(Dialog->FIData->SGPoly->GetCells(1, 1), "900");
    EXPECT_EQ(Dialog->FQcData->SGPoly->GetCells(1, 1), "");
    // A cancelled file choice loads nothing and asks nothing.
    Messages.Messages.clear();
    // No answer is prepared for this second file dialog, which counts as a cancel. The question
    // about the version must wait until a file is chosen.
    Dialog->FQeData->LoadFromCopelandItem->trigger();
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(NewCompressorWizardTest, OnePastePolynomialDialogKeepsItsUnitsFromQeToW)
{
    TvbkCompressorPolynomial fresh;
    fresh.DefineCapacitySteps(1, 100, 100);
    Dialog->SetCompPoly(fresh);
    Show();
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    // The dialog as a user meets it: shown, its boxes clicked, "OK".
    std::vector<QDialog*> shown;
    // The handler captures this by reference, so the value set later in the test applies to the
    // next paste.
    bool tick = true;
    Modal = [&](QDialog& D) {
        auto* paste = dynamic_cast<TPasteLineSelectDlg*>(&D);
        if (paste == nullptr)
            return int(QDialog::Accepted);
        shown.push_back(&D);
        paste->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(paste));
        if (tick) {
            ClickButton(paste->CBDegF);
            ClickButton(paste->CBBTU);
        }
        QTest::mouseClick(paste->OKBtn, Qt::LeftButton);
        Settle();
        // The dialog's own result goes back, so an OK that it refused would not pass as accepted.
        return paste->result();
    };
    const auto paste = [&](QWidget* Page, TCompressorDataFrame* Frame, const char* Line) {
        QTest::mouseClick(Dialog->PCModel->tabBar(), Qt::LeftButton, {},
                          Dialog->PCModel->tabBar()->tabRect(Dialog->PCModel->indexOf(Page)).center());
        // ASSERT is possible here because the lambda returns nothing. It ends the lambda, so no
        // text is pasted into a frame on the wrong page.
        ASSERT_EQ(Dialog->PCModel->currentWidget(), Page);
        QApplication::clipboard()->setText(Line);
        // The button also carries the paste menu. The click near its left end starts the direct
        // paste.
        QTest::mouseClick(Frame->PastePolyBtn, Qt::LeftButton, {},
                          QPoint(10, Frame->PastePolyBtn->height() / 2));
        Settle();
    };
    // Qe in degrees Fahrenheit and BTU/h: both boxes ticked.
    paste(Dialog->TSQe, Dialog->FQeData, "0 1 0 0 0 0 0 0 0 0");
    ASSERT_EQ(shown.size(), 1u);
    const TPolyCoefficients qe = Dialog->FQeData->PastedPolyVals();
    // The polynomial is 1 * t with t in Fahrenheit. With t = 32 + 1.8 * tC it becomes a constant
    // of 32 and a slope of 1.8, each times 0.2930711 W per BTU/h: about 9.378 and 0.5275.
    EXPECT_NEAR(qe[0], 32 * 0.2930711, 1e-9);
    EXPECT_NEAR(qe[1], 1.8 * 0.2930711, 1e-9);
    // W of the same catalogue: the user does not tick again, the boxes
    // still are, and W is converted as Qe was.
    tick = false;
    paste(Dialog->TSW, Dialog->FWData, "0 1 0 0 0 0 0 0 0 0");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]) << "one dialog for the four frames";
    auto* dlg = static_cast<TPasteLineSelectDlg*>(shown[1]);
    EXPECT_TRUE(dlg->CBDegF->isChecked());
    EXPECT_TRUE(dlg->CBBTU->isChecked());
    // The same line with the same units must give the same numbers. Unticked boxes would have left
    // 0 and 1 here.
    EXPECT_EQ(Dialog->FWData->PastedPolyVals(), qe);
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(1, 1), Dialog->FQeData->SGPoly->GetCells(1, 1));
    TvbkCompressorPolynomial stored;
    Dialog->GetCompPoly(stored);
    // Coefficients of the record count from 1, so number 2 is the slope that stood at index 1
    // above.
    EXPECT_NEAR(stored.WElement().GetCoeffVal(1, 2), 1.8 * 0.2930711, 1e-9);
    testsupport::SaveScreenshot(*dlg, "paste-polynomial");
}

TEST_F(NewCompressorWizardTest, AMalformedSelectionProgramsTextGivesOneMessageWithTheLayout)
{
    TvbkCompressorPolynomial fresh;
    fresh.DefineCapacitySteps(1, 100, 100);
    Dialog->SetCompPoly(fresh);
    Show();
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    // A coefficient line of its own ten numbers, and one of four.
    const auto coefficients = [](int First) {
        std::string line = "line";
        for (int c = 0; c < 10; ++c)
            line += " " + std::to_string(First + c);
        return line;
    };
    const std::string good = coefficients(100);
    const std::string layout =
        " A text copied from Bitzer's program holds the model in line 1, the cooling capacity coefficients in "
        "line 2, the power coefficients in line 3 and the current coefficients in line 5, each ending in its ten "
        "coefficients C1 .. C10 (blank lines not counted); nothing was pasted.";
    struct TCase {
        const char* What;
        std::string Text;
        std::string Fault;
    };
    const std::vector<TCase> cases = {
        {"one line", "1 2 3 4 5 6 7 8 9 10", "The pasted text holds 1 line(s)."},
        {"no line 5", "Model\n" + good + "\n" + good + "\n" + good + "\n", "The pasted text holds 4 line(s)."},
        {"no line 5, line 3 short too", "Model\n" + good + "\nline 1 2 3\n\n\n" + good + "\n",
         "The pasted text holds 4 line(s)."},
        {"short line 3", "Model\n" + good + "\nline 1 2 3 4\n" + good + "\n" + good + "\n",
         "Line 3 of the pasted text holds fewer than ten coefficients."},
        {"short line 2", "Model\nline 1 2\n" + good + "\n" + good + "\n" + good + "\n",
         "Line 2 of the pasted text holds fewer than ten coefficients."},
        {"short line 5", "Model\n" + good + "\n" + good + "\n" + good + "\n9 9 9\n",
         "Line 5 of the pasted text holds fewer than ten coefficients."},
        {"text in line 5", "Model\n" + good + "\n" + good + "\n" + good + "\nline 1 2 3 x 5 6 7 8 9 10\n",
         "Line 5 of the pasted text: the coefficient C4 is not a number a polynomial can hold."},
        {"nan in line 2", "Model\nline nan 2 3 4 5 6 7 8 9 10\n" + good + "\n" + good + "\n" + good + "\n",
         "Line 2 of the pasted text: the coefficient C1 is not a number a polynomial can hold."},
    };
    QMenu* menu = Dialog->FQeData->PasteMenu;
    for (const TCase& c : cases) {
        Messages.Messages.clear();
        QApplication::clipboard()->setText(QString::fromStdString(c.Text));
        // The paste button's menu, opened and clicked as a user does.
        menu->popup(
            Dialog->FQeData->PastePolyBtn->mapToGlobal(QPoint(0, Dialog->FQeData->PastePolyBtn->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Dialog->FQeData->PasteFromBitzerItem).center());
        Settle();
        // Counts messages of any kind, so neither a second error for another line nor a question
        // may accompany the one expected.
        EXPECT_EQ(Messages.Messages.size(), 1u) << c.What;
        EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError), std::vector<std::string>{c.Fault + layout}) << c.What;
        for (TCompressorDataFrame* f : Frames()) {
            EXPECT_EQ(f->CurRow(), 1) << c.What << " " << f->objectName().toStdString();
            EXPECT_EQ(f->SGPoly->GetCells(1, 1), "") << c.What << " " << f->objectName().toStdString();
        }
    }
    // The well-formed text then fills the three frames.
    Messages.Messages.clear();
    QApplication::clipboard()->setText(
        QString::fromStdString("Model\n" + good + "\n" + coefficients(200) + "\n\n" + good + "\n" + coefficients(400)));
    Dialog->FQeData->PasteFromBitzerItem->trigger();
    Settle();
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(Dialog->FQeData->SGPoly->GetCells(1, 1), "100");
    EXPECT_EQ(Dialog->FWData->SGPoly->GetCells(1, 1), "200");
    EXPECT_EQ(Dialog->FIData->SGPoly->GetCells(1, 1), "400");

    // Export files: one message naming the file and the layout.
    testsupport::TempDir dir;
    const std::string file = (dir / "short.xls").string();
    const std::string copelandLayout =
        " An export of Copeland's program holds the cooling capacity coefficients in line 8, the power "
        "coefficients in line 9 and the current coefficients in line 10, each ending in its ten coefficients "
        "C1 .. C10 (blank lines not counted); nothing was loaded.";
    std::string shortNine;
    for (int line = 1; line <= 10; ++line)
        shortNine += (line == 9 ? std::string("line 1 2 3") : coefficients(line * 100)) + "\n";
    const std::vector<TCase> files = {
        {"three lines", "a\nb\nc\n", "The file " + file + " holds 3 line(s)."},
        {"short line 9", shortNine, "Line 9 of the file " + file + " holds fewer than ten coefficients."},
    };
    TVardelFileDialogs dialogs;
    for (const TCase& c : files) {
        testsupport::WriteText(file, c.Text);
        dialogs.Answer(file);
        // The frames still hold the values of the well-formed paste. Loading the empty record
        // clears them, or the checks for empty cells below would fail for the wrong reason.
        Dialog->SetCompPoly(fresh);
        Messages.Messages.clear();
        Dialog->FQeData->LoadFromCopelandItem->trigger();
        Settle();
        EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError), std::vector<std::string>{c.Fault + copelandLayout})
            << c.What;
        // The question about the version may come before the error, depending on the case. Errors
        // and questions together must make up the whole list, so no other kind of message is let
        // through.
        EXPECT_EQ(Messages.Texts(TvbkMsgKind::mkError).size() + Messages.Texts(TvbkMsgKind::mkConfirmation).size(),
                  Messages.Messages.size())
            << c.What;
        for (TCompressorDataFrame* f : Frames()) {
            EXPECT_EQ(f->CurRow(), 1) << c.What << " " << f->objectName().toStdString();
            EXPECT_EQ(f->SGPoly->GetCells(1, 1), "") << c.What << " " << f->objectName().toStdString();
        }
    }
}

TEST_F(NewCompressorWizardTest, TheRefrigerantListShowsFormulasWithoutTheirMarkup)
{
    // The rule on its own.
    const std::vector<std::pair<QString, QString>> cases = {
        {"R32, C_{1}F_{2}H_{2}", QString::fromUtf8("R32, C₁F₂H₂")},
        {"R600, CH_{3}CH_{2}CH_{2}CH_{3}", QString::fromUtf8("R600, CH₃CH₂CH₂CH₃")},
        {"R744, CO_2", QString::fromUtf8("R744, CO₂")},
        {"X^{+}_{ab}", QString::fromUtf8("X⁺ab")},
        {"R404A", "R404A"},
        {"broken_{2", "broken_{2"},
    };
    // Digits and the plus sign turn into their small Unicode forms with or without braces. Letters
    // such as "ab" merely lose the markup, and an unclosed brace leaves the text as it is.
    for (const auto& [markup, shown] : cases)
        EXPECT_EQ(RefrigDisplayName(markup), shown) << markup.toStdString();

    Show();
    TRefrigCombo& box = *Dialog->CBRefrig;
    int r32 = -1;
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).startsWith("R32,"))
            r32 = i;
    ASSERT_GE(r32, 0);
    // The item itself keeps its markup, and just the drawing changes. If the items held plain
    // text, the checks below would pass without testing anything.
    ASSERT_TRUE(box.itemText(r32).contains("_{"));
    // The list, opened by a user, draws every name without markup.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_F4);
    ASSERT_TRUE(box.view()->isVisible());
    // The popup gets its text from the delegate, so asking the delegate for each item tests what
    // the list draws without comparing pixels.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(box.view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int i = 0; i < box.count(); ++i) {
        const QString shown = delegate->displayText(box.itemText(i), QLocale());
        EXPECT_FALSE(shown.contains('{') || shown.contains('_')) << shown.toStdString();
    }
    EXPECT_TRUE(
        delegate->displayText(box.itemText(r32), QLocale()).startsWith(QString::fromUtf8("R32, C₁F₂H₂")));
    // The list lives in a popup window of its own, which is why the picture is taken of the view's
    // window and not of the dialog.
    testsupport::SaveScreenshot(*box.view()->window(), "refrigerant-list");
    QTest::keyClick(box.view(), Qt::Key_Escape);
    // The closed box draws the chosen name as it draws the plain text.
    box.setCurrentIndex(r32);
    // The box is drawn once with the markup in its item and once with the plain name put in its
    // place. Equal pictures mean that the closed box converts the name when it paints.
    const QImage drawn = box.grab().toImage();
    const QString markup = box.itemText(r32);
    box.setItemText(r32, RefrigDisplayName(markup));
    EXPECT_EQ(drawn, box.grab().toImage());
    // The markup goes back in before the screenshot, which would otherwise show plain text instead
    // of the conversion.
    box.setItemText(r32, markup);
    testsupport::SaveScreenshot(box, "refrigerant-box");
}

// ---------------------------------------------------------------------------
// Pictures

TEST_F(NewCompressorWizardTest, ThePagesRendered)
{
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    const TvbkCompressorPolynomial* source = PolyCompressor(database, false);
    ASSERT_NE(source, nullptr);
    const auto records = InCodeRecords(*source);
    // Element 1 is the record with four steps and eight cylinders, so the pages show filled step
    // rows and an open cylinder count.
    const TvbkCompressorPolynomial& four = *records[1];
    Dialog->SetManufacturers({QString::fromStdString(four.Manufacturer())});
    Dialog->SetCompPoly(four);
    Show();
    EXPECT_EQ(Dialog->EditDiscreteCapSteps->value(), 4);
    EXPECT_EQ(Dialog->CBCompType->currentText(), "Reciprocating");
    EXPECT_TRUE(Dialog->EditNCyl->isEnabled());
    EXPECT_FALSE(Dialog->PanelLimits->isVisible());
    testsupport::SaveScreenshot(*Dialog, "compressor-data");
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    EXPECT_EQ(Dialog->PCModel->count(), 4);
    EXPECT_EQ(Dialog->FQeData->SGPoly->GetCells(0, 4), "Qe_100.0%");
    testsupport::SaveScreenshot(*Dialog, "model-data");
    ClickButton(Dialog->RBSimple);
    testsupport::SaveScreenshot(*Dialog, "theoretical");
    const TvbkCompressorPolynomial* trans = PolyCompressor(database, true);
    ASSERT_NE(trans, nullptr);
    // The switch is not clicked here: loading a transcritical record has to relabel the dialog by
    // itself, also after the theoretical model was chosen.
    Dialog->SetCompPoly(*trans);
    EXPECT_EQ(Dialog->LblCondTc->text(), "Pgc [bar]");
    EXPECT_EQ(Dialog->PCModel->tabText(0), "Massflow");
    testsupport::SaveScreenshot(*Dialog, "transcritical");
    Dialog->PCMain->setCurrentWidget(Dialog->TSModelData);
    testsupport::SaveScreenshot(*Dialog, "transcritical-model");
}

// A record whose data state no drive and no cylinder count keeps them
// unknown through the dialog ("-" in the cylinder box) until the user
// types a drive frequency or a count.
TEST_F(NewCompressorWizardTest, UnknownDriveAndCylindersStayUnknownUntilTyped)
{
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    const TvbkCompressorPolynomial* mtc = database.FindCompPolyID("Bitzer", "4MTC-7K, R744", false);
    ASSERT_NE(mtc, nullptr);
    // The premise of the test. If the database gave this compressor a drive, the rest would no
    // longer show how an unknown one is kept.
    ASSERT_FALSE(mtc->DriveKnown());
    Dialog->SetCompPoly(*mtc);
    Settle();
    EXPECT_EQ(Dialog->EditNCyl->text(), "-");
    TvbkCompressorPolynomial back;
    Dialog->GetCompPoly(back);
    EXPECT_FALSE(back.DriveKnown());
    // The "-" stands for a count of 0 and is read back as 0, not as the smallest number of
    // cylinders a user could type.
    EXPECT_EQ(back.NCylinders(), 0);

    Dialog->PCMain->setCurrentWidget(Dialog->TSCompData);
    Settle();
    ASSERT_TRUE(Dialog->EditMinCapFrequency->isEnabled());
    Type(Dialog->EditMinCapFrequency, "25");
    Dialog->EditNCyl->setFocus();
    // The "-" has to be selected, so that the typed 4 replaces it.
    Dialog->EditNCyl->selectAll();
    QTest::keyClicks(Dialog->EditNCyl, "4");
    Settle();
    TvbkCompressorPolynomial typed;
    Dialog->GetCompPoly(typed);
    EXPECT_TRUE(typed.DriveKnown());
    // The typed minimum frequency alone makes the drive known, and known as a built-in one. The
    // count of cylinders plays no part in that.
    EXPECT_TRUE(typed.BuiltInDrive());
    EXPECT_DOUBLE_EQ(typed.MinCapFrequency(), 25.0);
    EXPECT_EQ(typed.NCylinders(), 4);
}
