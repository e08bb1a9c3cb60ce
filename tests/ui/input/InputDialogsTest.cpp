// The input-warnings list and the nominal pump power dialog as a user
// works them: buttons offered for warnings and errors, a double click on a
// line, the proposed pressure increase, the power against the refrigerant
// wrapper's own properties, the linked circulation ratio and outlet
// quality, and the refusals of a fluid without latent heat, a bypass of
// 100 % and a text that is no number.
#include "DNominalPumpPower.h"
#include "DShowInputWarnings.h"

#include "CRefrigWrapper.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "SideFrameTestSupport.h"
#include "TestMessageRecorder.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testsupport::TestMessageRecorder;

namespace {

// Builds one entry from the header, with details text derived from it, so "Superheat error" gets
// "Details of Superheat error". IsError is set separately, so the word "error" in a header decides
// nothing here.
void AddWarning(TvbkInputWarningList& List, const char* Header, bool IsError, TvbkBalloonHint* Hint)
{
    auto warning = std::make_unique<TvbkInputWarning>(Hint);
    warning->SetHeader(QString::fromLatin1(Header));
    warning->WarningDetails().append(QStringLiteral("Details of ") + QString::fromLatin1(Header));
    warning->SetIsError(IsError);
    // The list takes ownership; the local pointer is null afterwards, so everything must be set
    // before this call.
    List.Add(std::move(warning));
}

// The expected power from the wrapper's latent heat and liquid volume.
double ExpectedPower(const char* Refrig, double TeK, double n, double Bypass, double DpPa, double Eta, double QeW)
{
    TRefrigerantWrapper r;
    r.SetRNumber(Refrig);
    const double latent = r.RT(TeK);
    const double liquid = r.VBubT(TeK, -1.0);
    // All in SI units: QeW / latent is the evaporated mass flow in kg/s, n times that circulates,
    // and dividing by 1 - Bypass adds the bypassed share (0.15 gives a factor of about 1.18).
    // Times the liquid volume it is m³/s, times Pa it is W. A latent heat of 0 or a bypass of 1
    // would divide by zero.
    return n * QeW / latent / (1.0 - Bypass) * liquid * DpPa / Eta;
}

// One Hint serves all warnings of a test. As a fixture member it outlives the lists and dialogs,
// which are locals of the test bodies.
class InputDialogsTest : public ::testing::Test {
protected:
    sidetest::UnitsGuard Units;
    TvbkBalloonHint Hint;
};

}  // namespace

// Fills the same dialog several times, so button texts and visibility left over from an earlier
// filling would show up.
TEST_F(InputDialogsTest, WarningsOfferIgnoreAndAnErrorDoesNot)
{
    TShowInputWarningsDlg dialog;
    TvbkInputWarningList warnings;
    AddWarning(warnings, "Warning. Free cooling", false, &Hint);
    AddWarning(warnings, "Warning. Superheat", false, &Hint);
    dialog.SetValues(warnings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warnings and Errors"));
    ASSERT_EQ(dialog.LBWarnings->count(), 2);
    EXPECT_EQ(dialog.LBWarnings->item(1)->text(), QStringLiteral("Warning. Superheat"));
    EXPECT_EQ(dialog.BtnMessage->text(), QStringLiteral("Go to &warning"));
    EXPECT_FALSE(dialog.BtnIgnore->isHidden());
    // A start value that is neither a valid row nor the -1 of an empty list proves that
    // GetSelected wrote the result.
    int index = -5;
    dialog.GetSelected(index);
    EXPECT_EQ(index, 0);

    // Ignore closes with Cancel.
    dialogtest::Open(dialog);
    dialogtest::Click(dialog.BtnIgnore);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The error becomes entry 2, counted from 0, which is the index deleted further down. One
    // error among three entries is enough to hide Ignore.
    AddWarning(warnings, "Free cooling error", true, &Hint);
    dialog.SetValues(warnings);
    EXPECT_EQ(dialog.BtnMessage->text(), QStringLiteral("Go to &Error"));
    EXPECT_TRUE(dialog.BtnIgnore->isHidden());
    // Filled again without the error, both buttons come back.
    warnings.Delete(2);
    dialog.SetValues(warnings);
    EXPECT_FALSE(dialog.BtnIgnore->isHidden());
    EXPECT_EQ(dialog.BtnMessage->text(), QStringLiteral("Go to &warning"));

    TvbkInputWarningList none;
    dialog.SetValues(none);
    // The index still holds 0 from the first call, so -1 must come from the emptied dialog.
    dialog.GetSelected(index);
    EXPECT_EQ(index, -1);
}

TEST_F(InputDialogsTest, DoubleClickOnTheThirdLineClosesWithItsIndex)
{
    TShowInputWarningsDlg dialog;
    TvbkInputWarningList warnings;
    AddWarning(warnings, "Warning. Free cooling", false, &Hint);
    AddWarning(warnings, "Superheat error", true, &Hint);
    AddWarning(warnings, "Intermediate pressure error", true, &Hint);
    dialog.SetValues(warnings);
    dialogtest::Open(dialog);
    testsupport::SaveScreenshot(dialog, "warnings-and-error");
    QListWidget& list = *dialog.LBWarnings;
    // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
    // the list itself. The dialog is opened first so that the list is laid out.
    const QRect line = list.visualItemRect(list.item(2));
    // Every line is whole inside the list.
    EXPECT_TRUE(list.viewport()->rect().contains(line));
    EXPECT_GE(line.width(), list.fontMetrics().horizontalAdvance(list.item(2)->text()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    int index = -1;
    // The selection stays readable after the dialog has closed.
    dialog.GetSelected(index);
    EXPECT_EQ(index, 2);
}

// A negative default means that no increase is given, and the dialog proposes one by refrigerant:
// 1 bar for R744, 0.1 bar for the other two. A given 3.5 bar is kept.
TEST_F(InputDialogsTest, ProposedPressureIncrease)
{
    struct Case {
        const char* Refrig;
        double Default;  // bar
        double Shown;    // bar
    };
    const Case cases[] = {{"R404A", -1.0, 0.1}, {"R717", -1.0, 0.1}, {"R744", -1.0, 1.0}, {"R744", 3.5, 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Refrig);
        TNominalPumpPowerDlg dialog;
        dialog.SetInfo(c.Refrig, -10.0, 10.0, c.Default);
        EXPECT_NEAR(dialog.EditDPPump->Value(), c.Shown, 1e-12);
        EXPECT_EQ(dialog.Refrig().RNumber(), c.Refrig);
    }
    // A fresh dialog without SetInfo shows the built-in start values. The power tests rely on them
    // as ratio 2, bypass 0.15 and efficiency 0.3.
    TNominalPumpPowerDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nominal Pump Power"));
    EXPECT_EQ(dialog.LblDPPumpUnit->text(), QStringLiteral("bar"));
    EXPECT_EQ(dialog.LblWPumpUnit->text(), QStringLiteral("kW"));
    EXPECT_EQ(dialog.LblEtaPumpUnit->text(), QStringLiteral("[0 - 1]"));
    EXPECT_TRUE(dialog.RBCirculationNumber->isChecked());
    EXPECT_FALSE(dialog.EditOutletQuality->isEnabled());
    EXPECT_NEAR(dialog.EditCirculationNumber->Value(), 2.0, 0.0);
    EXPECT_NEAR(dialog.EditFBypass->Value(), 15.0, 0.0);
    EXPECT_NEAR(dialog.EditEtaPump->Value(), 0.3, 0.0);
    EXPECT_TRUE(dialog.EditWPump->isReadOnly());
}

TEST_F(InputDialogsTest, PowerFollowsTheRefrigerantsProperties)
{
    TNominalPumpPowerDlg dialog;
    // SetInfo takes °C, kW and bar, while ExpectedPower takes K, W and Pa: -10 becomes 263.15, 10
    // becomes 10000 and 2.5 becomes 250000.
    dialog.SetInfo("R744", -10.0, 10.0, 2.5);
    dialogtest::Open(dialog);
    // Shown, the dialog has calculated already.
    const double expected = ExpectedPower("R744", 263.15, 2.0, 0.15, 250000.0, 0.3, 10000.0);
    // The tolerances below are fractions of this value and would be useless if it were zero or
    // negative.
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, expected, 1e-9 * expected);
    testsupport::SaveScreenshot(dialog, "pump-power");

    // Ratio 4 sets the quality to 0.25 and doubles the power.
    sidetest::TypeInto(*dialog.EditCirculationNumber, QStringLiteral("4"));
    // Quality is the reciprocal of the ratio, 1 / 4 = 0.25, and follows without a press of the
    // power button.
    EXPECT_NEAR(dialog.EditOutletQuality->Value(), 0.25, 1e-12);
    dialogtest::Click(dialog.BtnWPump);
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, 2.0 * expected, 2e-9 * expected);

    // Quality 0.5 chosen gives the power of ratio 2.
    dialogtest::Click(dialog.RBOutletQuality);
    EXPECT_TRUE(dialog.EditOutletQuality->isEnabled());
    EXPECT_FALSE(dialog.EditCirculationNumber->isEnabled());
    sidetest::TypeInto(*dialog.EditOutletQuality, QStringLiteral("0.5"));
    EXPECT_NEAR(dialog.EditCirculationNumber->Value(), 2.0, 1e-12);
    dialogtest::Click(dialog.BtnWPump);
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, expected, 1e-9 * expected);

    // Other inputs, the same formula.
    sidetest::TypeInto(*dialog.EditFBypass, QStringLiteral("40"));
    sidetest::TypeInto(*dialog.EditDPPump, QStringLiteral("1.5"));
    sidetest::TypeInto(*dialog.EditEtaPump, QStringLiteral("0.6"));
    dialogtest::Click(dialog.BtnWPump);
    // The ratio is still 2, from quality 0.5. Against the first power the factor is (0.85 / 0.6) *
    // (1.5 / 2.5) * (0.3 / 0.6) = 0.425.
    const double other = ExpectedPower("R744", 263.15, 2.0, 0.40, 150000.0, 0.6, 10000.0);
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, other, 1e-9 * other);
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Calculates without opening the dialog. The default of -1 gives the proposed 0.1 bar, hence 10000
// Pa in the expected value.
TEST_F(InputDialogsTest, PowerOfAnotherFluidAndTemperature)
{
    TNominalPumpPowerDlg dialog;
    dialog.SetInfo("R717", -30.0, 50.0, -1.0);
    ASSERT_TRUE(dialog.CalculatePower());
    const double expected = ExpectedPower("R717", 243.15, 2.0, 0.15, 10000.0, 0.3, 50000.0);
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, expected, 1e-9 * expected);
    // More capacity, more power; the power is in proportion to it.
    dialog.SetInfo("R717", -30.0, 100.0, -1.0);
    ASSERT_TRUE(dialog.CalculatePower());
    EXPECT_NEAR(dialog.EditWPump->Value() * 1000.0, 2.0 * expected, 2e-9 * expected);
}

TEST_F(InputDialogsTest, RefusalsLeaveThePowerAsItWas)
{
    TestMessageRecorder recorder;
    TNominalPumpPowerDlg dialog;
    dialog.SetInfo("R744", -10.0, 10.0, 2.5);
    ASSERT_TRUE(dialog.CalculatePower());
    // The reference for every refusal below, calculated with ratio 2 and bypass 15 %.
    const double shown = dialog.EditWPump->Value();
    dialogtest::Open(dialog);
    // The error counts below start from zero, whatever was recorded while calculating and opening.
    recorder.Messages.clear();

    // A zeotropic blend has no latent heat at one temperature.
    dialog.SetInfo("R407C", -10.0, 10.0, 2.5);
    dialogtest::Click(dialog.BtnWPump);
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
    EXPECT_NE(recorder.Texts(TvbkMsgKind::mkError)[0].find("latent heat of R407C"), std::string::npos);
    // Zero tolerance: a refused calculation must not touch the field at all.
    EXPECT_NEAR(dialog.EditWPump->Value(), shown, 0.0);

    // A bypass of 100 % leaves no flow.
    dialog.SetInfo("R744", -10.0, 10.0, 2.5);
    sidetest::TypeInto(*dialog.EditFBypass, QStringLiteral("100"));
    dialogtest::Click(dialog.BtnWPump);
    // The recorder is not cleared in between, so the count is cumulative and the new error is at
    // index 1.
    ASSERT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 2u);
    EXPECT_NE(recorder.Texts(TvbkMsgKind::mkError)[1].find("100 %"), std::string::npos);
    EXPECT_NEAR(dialog.EditWPump->Value(), shown, 0.0);

    // Text that is no number: the edit refuses it and keeps its value.
    sidetest::TypeInto(*dialog.EditFBypass, QStringLiteral("15"));
    const size_t before = recorder.Messages.size();
    // Letters typed are dropped; pasted, they are refused on leaving.
    sidetest::TypeInto(*dialog.EditCirculationNumber, QStringLiteral("abc"));
    EXPECT_NEAR(dialog.EditCirculationNumber->Value(), 2.0, 1e-12);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // With everything selected, the paste replaces the old number instead of being inserted into
    // it.
    dialog.EditCirculationNumber->selectAll();
    // The caller owns the menu. It has to live until the paste action has been triggered, because
    // its actions are used directly.
    std::unique_ptr<QMenu> menu(dialog.EditCirculationNumber->CreateContextMenu());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Compares by part of the text, because a menu text can also carry an ampersand or a
        // shortcut.
        if (action->text().contains(QStringLiteral("Paste"))) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    // The pasted text stays in the edit until the focus leaves; Tab then brings the check, the
    // message and the old value.
    EXPECT_EQ(dialog.EditCirculationNumber->text(), QStringLiteral("abc"));
    sidetest::PressTab(dialog);
    ASSERT_GT(recorder.Messages.size(), before);
    EXPECT_NE(recorder.Messages.back().Text.indexOf(QStringLiteral("not a valid numeric input")), -1);
    EXPECT_NEAR(dialog.EditCirculationNumber->Value(), 2.0, 1e-12);
    dialogtest::Click(dialog.BtnWPump);
    // Here the power is calculated afresh, not left standing, so a match shows that the
    // calculation used the restored ratio of 2.
    EXPECT_NEAR(dialog.EditWPump->Value(), shown, 1e-12);
    dialogtest::Click(dialog.CancelBtn);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
