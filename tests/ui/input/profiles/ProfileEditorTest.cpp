// The profile editor used like a user: duration units and durations by keys
// and clicks, the value table typed by keys, the two charts against the
// profile's own values, the relative switch, special days, initializing,
// and the editor opened from a suction side through EditProfile with OK,
// Yes, No and Cancel.
#include "DvbkGenericProfile.h"

#include "CvbkChart.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "FormatDialogTestSupport.h"
#include "ProfileEditorTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Units.BasicUnits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ExpectSameProfile;
using profiletest::Settle;
using profiletest::TypeIntoCell;
using testsupport::ProfileFolders;
using testsupport::TestMessageRecorder;

namespace {

// Keeps the order of the entries, so a comparison with the result checks the order and
// completeness of a list as well as its texts.
std::vector<std::string> Items(const QComboBox& Combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < Combo.count(); ++i) {
        items.push_back(Combo.itemText(i).toStdString());
    }
    return items;
}

// Chooses an item of a combo box by keys: Home, then Down until it is
// current.
void ChooseByKeys(QComboBox* Combo, const QString& Text)
{
    // A failed ASSERT returns from this helper only. The calling test goes on, so its next checks
    // can fail as a consequence.
    ASSERT_GE(Combo->findText(Text), 0) << Text.toStdString();
    Combo->setFocus();
    // Home makes the search start at the first item whatever was current. The items passed on the
    // way down become current too, so the editor sees several unit changes before the last one.
    QTest::keyClick(Combo, Qt::Key_Home);
    // At most one Down per item, so a combo box that ignores the key ends in the failed check
    // below and not in an endless loop.
    for (int i = 0; i < Combo->count() && Combo->currentText() != Text; ++i) {
        QTest::keyClick(Combo, Qt::Key_Down);
    }
    Settle();
    ASSERT_EQ(Combo->currentText(), Text);
}

// Chooses an item by opening the drop-down and clicking the item.
void ChooseByClick(QComboBox* Combo, const QString& Text)
{
    const int index = Combo->findText(Text);
    ASSERT_GE(index, 0) << Text.toStdString();
    QTest::mouseClick(Combo, Qt::LeftButton);
    Settle();
    QAbstractItemView* view = Combo->view();
    ASSERT_TRUE(view->isVisible());
    // The drop-down takes releases only after a double-click interval.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // visualRect gives viewport coordinates, so the click must go to the viewport. Sent to the
    // view itself it could be off by the frame.
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    Settle();
    ASSERT_EQ(Combo->currentText(), Text);
}

// A relative daily cooling-load profile of 24 hourly values of 50 + 2 h per
// cent, dimensioning value 20 kW.
TvbkGenericProfile DailyProfile()
{
    // With the dimensioning value of 20000 W, hour 0 is 50 % or 10 kW and hour 23 is 96 % or 19.2
    // kW. Each hour has its own value, so a row or point shifted by one shows up in the tests. The
    // loop relies on a new profile having 24 items, which the table test confirms with its 25
    // rows.
    TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
    profile.SetProfileName("Shop");
    profile.SetConstantProfile(false);
    profile.SetNonRelativeUnit("kW");
    profile.DimValue().SetSIValue(20000.0);
    for (std::int32_t h = 0; h < profile.ItemCount(); ++h) {
        profile.SetSIProfileValueIdx(h, 50.0 + 2 * h);
    }
    return profile;
}

// The fixture is built anew for each test. Tests of the stand-alone editor call Open and then work
// on Dialog, while the EditProfile tests leave Dialog empty and use only Folders.
class ProfileEditor : public ::testing::Test {
protected:
    // The unit system is set up here, before a test body builds a profile or converts a value to
    // kW.
    ProfileEditor() { InitUnitSystem(); }

    // A stand-alone editor (the state after construction) on the profile,
    // shown and active.
    void Open(const TvbkGenericProfile& AProfile)
    {
        // The editor has no parent, so Dialog is its only owner. A second Open destroys the
        // earlier editor, and references to it are dead from then on.
        Dialog = std::make_unique<TvbkGenericProfileDlg>(nullptr, *Folders.Handler);
        Dialog->SetProfile(AProfile, nullptr);
        dialogtest::Open(*Dialog);
    }

    // Must stay declared before Dialog: members are destroyed in reverse order, and the editor was
    // given a reference to the handler held here.
    ProfileFolders Folders;
    std::unique_ptr<TvbkGenericProfileDlg> Dialog;
};

}  // namespace

// Goes through the units in the combo box, then through a refused number, the weekly panel while
// typing, and a duration applied by "Update Profile". The parts build on each other: the unit loop
// has to end on "Day" with duration 1 for the rest to hold.
TEST_F(ProfileEditor, DurationUnitsOfferTheirIntervalsAndLargestDurations)
{
    Open(DailyProfile());
    TvbkGenericProfileDlg& d = *Dialog;
    EXPECT_EQ(d.windowTitle(), "Profile Editor");
    EXPECT_EQ(Items(*d.CBDurationUnit),
              (std::vector<std::string>{"Second", "Minute", "Hour", "Day", "Week", "Month", "Year"}));
    EXPECT_EQ(d.CBDurationUnit->currentText(), "Day");
    EXPECT_EQ(d.EditDuration->Value(), 1.0);

    struct TCase {
        const char* Unit;
        std::vector<std::string> Intervals;
        double Largest;
    };
    // The first case differs from the "Day" shown at opening, so that it is a real change, and
    // "Day" comes last to leave the limit of 50 for the steps after the loop.
    const std::vector<TCase> cases = {
        {"Hour", {"Second", "Minute"}, 24},
        {"Second", {"Second"}, 60},
        {"Minute", {"Second"}, 60},
        {"Year", {"Hour", "Day", "Week", "Month"}, 10},
        {"Week", {"Hour", "Day"}, 60},
        {"Month", {"Hour", "Day", "Week"}, 60},
        {"Day", {"Minute", "Hour"}, 50},
    };
    bool byClick = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Unit);
        // Some by keys, some by clicks on the drop-down.
        dialogtest::TypeOver(d.EditDuration, QStringLiteral("%1").arg(static_cast<int>(d.EditDuration->Max())));
        if (byClick) {
            ChooseByClick(d.CBDurationUnit, QString::fromLatin1(c.Unit));
        } else {
            ChooseByKeys(d.CBDurationUnit, QString::fromLatin1(c.Unit));
        }
        byClick = !byClick;
        EXPECT_EQ(d.EditDuration->Value(), 1.0);
        EXPECT_EQ(d.EditDuration->text(), "1");
        EXPECT_EQ(Items(*d.CBIntervalUnit), c.Intervals);
        EXPECT_EQ(d.CBIntervalUnit->currentIndex(), 0);
        EXPECT_EQ(d.EditDuration->Max(), c.Largest);
        // The duration is back at 1 here, so the unit alone decides whether the weekly panel
        // shows.
        EXPECT_EQ(d.CGBWeek->isVisible(), std::string(c.Unit) == "Day");
    }

    // Day: 51 is refused at the field; the profile keeps its one day, also
    // when "Update Profile" is pressed with the refused number still there.
    {
        // The recorder lives only in this block and counts the messages caused by the refused
        // number.
        TestMessageRecorder recorder;
        dialogtest::TypeOver(d.EditDuration, QStringLiteral("51"));
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("50")));
        EXPECT_TRUE(d.EditDuration->hasFocus());
        EXPECT_EQ(d.EditDuration->selectedText(), "51");
        dialogtest::Click(d.GenerateBtn);
        // Gives a delayed message time to arrive, so that the count below would also catch one too
        // many.
        QTest::qWait(50);
        Settle();
        // One message came from typing over the field and one from the button press.
        EXPECT_EQ(recorder.Messages.size(), 2u);
        EXPECT_EQ(d.Profile()->Duration(), 1);
        EXPECT_EQ(d.Profile()->ItemCount(), 24);
        // One heading row and 24 hourly rows, the same as before the refused number.
        EXPECT_EQ(d.SGProfile->RowCount(), 25);
    }
    // The weekly panel shows for one day and goes as soon as 2 is typed.
    d.EditDuration->setFocus();
    d.EditDuration->selectAll();
    // Replaces the refused 51. Only the digit is typed and the field is not left, so the panel has
    // to follow the text as it changes.
    QTest::keyClicks(d.EditDuration, QStringLiteral("1"));
    Settle();
    EXPECT_TRUE(d.CGBWeek->isVisible());
    d.EditDuration->selectAll();
    QTest::keyClicks(d.EditDuration, QStringLiteral("2"));
    Settle();
    EXPECT_FALSE(d.CGBWeek->isVisible());
    d.EditDuration->selectAll();
    QTest::keyClicks(d.EditDuration, QStringLiteral("1"));
    Settle();
    EXPECT_TRUE(d.CGBWeek->isVisible());

    // A duration and interval by keys, applied by "Update Profile".
    dialogtest::TypeOver(d.EditDuration, QStringLiteral("3"));
    ChooseByKeys(d.CBIntervalUnit, QStringLiteral("Minute"));
    dialogtest::TypeOver(d.EditInterval, QStringLiteral("30"));
    dialogtest::Click(d.GenerateBtn);
    EXPECT_EQ(d.Profile()->DurationUnit(), TDurationUnit::duDay);
    EXPECT_EQ(d.Profile()->Duration(), 3);
    EXPECT_EQ(d.Profile()->IntervalUnit(), TIntervalUnit::iuMin);
    EXPECT_EQ(d.Profile()->Interval(), 30);
    // Three days with 48 half hours each make 144 items. The table has one more row for the
    // heading.
    EXPECT_EQ(d.Profile()->ItemCount(), 3 * 48);
    EXPECT_EQ(d.SGProfile->RowCount(), 3 * 48 + 1);
    EXPECT_EQ(d.EditDuration->Value(), 3.0);
    EXPECT_EQ(d.ProfileChart()->BottomAxis().Maximum(), 3 * 86400.0);
    // The three-day profile no longer offers "Day" as a preview. "Month" is in the list because
    // this editor offers all units, whereas an editor limited to day, week and year leaves it out.
    EXPECT_EQ(Items(*d.CBPreview), (std::vector<std::string>{"Week", "Month", "Year"}));
}

TEST_F(ProfileEditor, TableAndChartsShowTheProfileAndTakeATypedValue)
{
    const TvbkGenericProfile source = DailyProfile();
    Open(source);
    TvbkGenericProfileDlg& d = *Dialog;
    // The expected chart values come from a separate copy of the profile, so the curve is compared
    // with the profile's own GetSIValue and the editor's working copy is not involved.
    TvbkGenericProfile reference = source;
    reference.InitProfile(0, 1);

    // 24 rows with the profile's times, the stored per cent values.
    ASSERT_EQ(d.SGProfile->RowCount(), 25);
    EXPECT_EQ(d.SGProfile->Cells(0, 0), "Time");
    EXPECT_EQ(d.SGProfile->Cells(1, 0), "Value [%]");
    EXPECT_EQ(source.FormatStr(), "hh:nn");
    for (int r = 1; r <= 24; ++r) {
        // The hour is padded to two digits: row 1 reads 00:00, row 10 reads 09:00 and row 24 reads
        // 23:00.
        EXPECT_EQ(d.SGProfile->Cells(0, r), QStringLiteral("%1:00").arg(r - 1, 2, 10, QLatin1Char('0')).toStdString());
        EXPECT_EQ(d.SGProfile->FloatValue(1, r), 50.0 + 2 * (r - 1));
    }

    // 25 points over the day; the last at 86400 s with the first hour's
    // value; the values in kW.
    TvbkChartSeries* curve = d.Curve();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Kind(), cskStepLine);
    EXPECT_EQ(curve->Title(), "Profile value");
    // The 24 hours need a closing point, since a step line holds a value up to the next point and
    // the last hour would otherwise have no width.
    ASSERT_EQ(curve->Count(), 25);
    for (int i = 0; i <= 24; ++i) {
        EXPECT_EQ(curve->XValue(i), 3600.0 * i);
        EXPECT_DOUBLE_EQ(curve->YValue(i), CoolingCapacityFromSI(reference.GetSIValue(3600.0 * i))) << i;
    }
    EXPECT_DOUBLE_EQ(curve->YValue(24), curve->YValue(0));
    // 50 % of 20 kW. The table shows per cent while the charts show the resulting power.
    EXPECT_DOUBLE_EQ(curve->YValue(0), 10.0);
    EXPECT_EQ(d.ProfileChart()->BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(d.ProfileChart()->BottomAxis().Maximum(), 86400.0);
    EXPECT_EQ(d.ProfileChart()->BottomAxis().Title(), "Time [s]");
    EXPECT_EQ(d.ProfileChart()->LeftAxis().Title(), "Profile value [kW]");
    EXPECT_EQ(d.ChartBook->count(), 2);
    EXPECT_EQ(d.ChartBook->tabText(0), "Profile");
    EXPECT_EQ(d.ChartBook->tabText(1), "Preview");
    EXPECT_EQ(d.TotalPlotCurve()->Title(), "Total plot");

    // Row 3 typed: item 2 of the working copy, both curves redrawn, page
    // and axes as they were.
    d.ChartBook->setCurrentIndex(1);
    const double previewMax = d.PreviewChart()->BottomAxis().Maximum();
    const double leftMin = d.ProfileChart()->LeftAxis().Minimum();
    const double leftMax = d.ProfileChart()->LeftAxis().Maximum();
    // Row 0 is the heading, so row 3 holds item 2, the hour from 02:00. Its value goes from 54 %
    // to 75 %, that is from 10.8 to 15 kW, which stays within the 10 to 19.2 kW of the other
    // hours.
    TypeIntoCell(d.SGProfile, 1, 3, QStringLiteral("75"));
    EXPECT_EQ(d.Profile()->Item(2).Value, 75.0);
    EXPECT_EQ(d.SGProfile->FloatValue(1, 3), 75.0);
    // Entering the value moves the current cell one row down.
    EXPECT_EQ(d.SGProfile->CurRow(), 4);
    EXPECT_DOUBLE_EQ(d.Curve()->YValue(2), 20.0 * 0.75);
    EXPECT_DOUBLE_EQ(d.TotalPlotCurve()->YValue(2), 20.0 * 0.75);
    // Point 26 is 02:00 on the second day. The preview repeats the daily profile, so the edit has
    // to appear there too.
    EXPECT_DOUBLE_EQ(d.TotalPlotCurve()->YValue(26), 20.0 * 0.75);
    EXPECT_EQ(d.ChartBook->currentIndex(), 1);
    EXPECT_EQ(d.ProfileChart()->BottomAxis().Maximum(), 86400.0);
    EXPECT_EQ(d.PreviewChart()->BottomAxis().Maximum(), previewMax);
    EXPECT_EQ(d.ProfileChart()->LeftAxis().Minimum(), leftMin);
    EXPECT_EQ(d.ProfileChart()->LeftAxis().Maximum(), leftMax);
}

TEST_F(ProfileEditor, WeekPreviewFollowsTheProfileWithASundayOff)
{
    Open(DailyProfile());
    TvbkGenericProfileDlg& d = *Dialog;
    // Weekly variation on by its caption check box, Sunday "Constant =" 0 %.
    ASSERT_TRUE(d.CGBWeek->isVisible());
    // The click must hit the check box in the caption, as CheckRect gives its place in the
    // coordinates of the group box.
    QTest::mouseClick(d.CGBWeek, Qt::LeftButton, Qt::NoModifier, d.CGBWeek->CheckRect().center());
    Settle();
    ASSERT_TRUE(d.CGBWeek->Checked());
    ChooseByKeys(d.CBDays, QStringLiteral("Sunday"));
    dialogtest::Click(d.RBConstant);
    EXPECT_TRUE(d.EditConstant->isEnabled());
    EXPECT_FALSE(d.EditProfileMult->isEnabled());
    dialogtest::TypeOver(d.EditConstant, QStringLiteral("0"));
    dialogtest::Click(d.GenerateBtn);
    EXPECT_TRUE(d.Profile()->WeekVary());
    // Days are numbered from Monday as 1, so Sunday is 7.
    EXPECT_EQ(d.Profile()->GetSpecialDay(7).SpecialDayHandling, TSpecialDayHandling::sdhConstant);

    EXPECT_EQ(d.CBPreview->currentText(), "Week");
    TvbkChartSeries* preview = d.TotalPlotCurve();
    // Seven days of 24 hours give 168 points, and one more closes the week.
    ASSERT_EQ(preview->Count(), 169);
    // Copied after "Update Profile", so the expected values already include the Sunday setting.
    TvbkGenericProfile reference = *d.Profile();
    for (int i = 0; i <= 168; ++i) {
        const double t = 3600.0 * i;
        ASSERT_EQ(preview->XValue(i), t);
        ASSERT_DOUBLE_EQ(preview->YValue(i), CoolingCapacityFromSI(reference.GetSIValue(t))) << i;
    }
    // Points 144 to 167 are Sunday and 120 to 143 are Saturday. Checking both shows that the
    // constant stops at the day boundary.
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(preview->YValue(6 * 24 + h), 0.0) << h;
        EXPECT_GT(preview->YValue(5 * 24 + h), 0.0) << h;
    }
    // The closing point at 604800 s wraps round to Monday's first hour.
    EXPECT_DOUBLE_EQ(preview->YValue(168), preview->YValue(0));
    EXPECT_EQ(d.PreviewChart()->BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(d.PreviewChart()->BottomAxis().Maximum(), 604800.0);

    // "Year" by keys: one point per hour of 365 days and the last.
    ChooseByKeys(d.CBPreview, QStringLiteral("Year"));
    // 365 days of 24 hours are 8760 points, plus the closing one. The curve is fetched again here
    // and not read through the earlier pointer.
    EXPECT_EQ(d.TotalPlotCurve()->Count(), 8761);
    EXPECT_EQ(d.PreviewChart()->BottomAxis().Maximum(), 31536000.0);
}

// The switch works in two steps: the click changes labels, headings and enabled fields, and
// "Update Profile" converts the numbers. Between the two the table heading already says kW while
// the cells still hold the per cent values.
TEST_F(ProfileEditor, RelativeSwitchRelabelsAtOnceAndConvertsOnUpdate)
{
    Open(DailyProfile());
    TvbkGenericProfileDlg& d = *Dialog;
    EXPECT_EQ(d.LblConstContrib->text(), "Constant contribution [%]:");
    EXPECT_EQ(d.LblConstantUnit->text(), "%");

    dialogtest::Click(d.CBRelativeProfile);
    EXPECT_FALSE(d.CBRelativeProfile->isChecked());
    EXPECT_EQ(d.LblConstContrib->text(), "Constant contribution [kW]:");
    EXPECT_EQ(d.LblConstantUnit->text(), "kW");
    EXPECT_EQ(d.LblProfilePlusUnit->text(), "kW");
    EXPECT_EQ(d.SGProfile->Cells(1, 0), "Value [kW]");
    EXPECT_EQ(d.ProfileChart()->LeftAxis().Title(), "Profile value [kW]");
    EXPECT_FALSE(d.EditDimensioning->isEnabled());
    EXPECT_TRUE(d.Modified());
    // The values themselves wait for "Update Profile".
    EXPECT_TRUE(d.Profile()->Relative());
    EXPECT_EQ(d.Profile()->Item(0).Value, 50.0);
    EXPECT_EQ(d.SGProfile->FloatValue(1, 1), 50.0);

    dialogtest::Click(d.GenerateBtn);
    EXPECT_FALSE(d.Profile()->Relative());
    // 50 % of 20000 W is stored as 10000 in SI units, and the table and chart show it as 10 kW.
    EXPECT_DOUBLE_EQ(d.Profile()->Item(0).Value, 10000.0);
    EXPECT_DOUBLE_EQ(d.SGProfile->FloatValue(1, 1), 10.0);
    EXPECT_DOUBLE_EQ(d.Curve()->YValue(0), 10.0);
    EXPECT_FALSE(d.Modified());

    // Going back is checked for labels and enabled fields only, without an update. The axis title
    // stays the same because the chart shows power in both modes.
    dialogtest::Click(d.CBRelativeProfile);
    EXPECT_EQ(d.LblConstContrib->text(), "Constant contribution [%]:");
    EXPECT_EQ(d.SGProfile->Cells(1, 0), "Value [%]");
    EXPECT_EQ(d.LblConstantUnit->text(), "%");
    EXPECT_TRUE(d.EditDimensioning->isEnabled());
    EXPECT_EQ(d.ProfileChart()->LeftAxis().Title(), "Profile value [kW]");

    // Without a unit: no brackets.
    TvbkGenericProfile bare(TProfileKind::pkCoolingCapacity);
    // No unit has been set on this profile, and being absolute it cannot fall back on the per cent
    // sign.
    bare.SetRelative(false);
    // This destroys the first editor, so the reference d must not be used below and the checks go
    // through Dialog.
    Open(bare);
    EXPECT_EQ(Dialog->LblConstContrib->text(), "Constant contribution:");
    EXPECT_EQ(Dialog->SGProfile->Cells(1, 0), "Value");
    EXPECT_EQ(Dialog->ProfileChart()->LeftAxis().Title(), "Profile value");
    EXPECT_TRUE(Dialog->LblConstantUnit->text().isEmpty());

    // ShowRelative false hides the dimensioning value of an absolute
    // profile, not that of a relative one.
    for (const bool relative : {false, true}) {
        TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
        // Set before the profile is handed over, so SetProfile already sees it when it arranges
        // the panels.
        editor.SetShowRelative(false);
        TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
        p.SetRelative(relative);
        editor.SetProfile(p, nullptr);
        EXPECT_EQ(editor.ShowDimensioning(), relative);
        // This editor is never shown, so isVisible would be false for every child. isHidden tells
        // whether the panel itself was hidden.
        EXPECT_EQ(editor.PanelDimensioning->isHidden(), !relative);
        EXPECT_TRUE(editor.CBRelativeProfile->isHidden());
    }
}

// Special day settings go into the profile as they are entered, so "Update Profile" is not pressed
// in this test. Friday is still the selected day when the initialize button is clicked, and the
// last two checks depend on that.
TEST_F(ProfileEditor, SpecialDaysAreEditedInPlaceAndInitializeResetsThem)
{
    Open(DailyProfile());
    TvbkGenericProfileDlg& d = *Dialog;
    QTest::mouseClick(d.CGBWeek, Qt::LeftButton, Qt::NoModifier, d.CGBWeek->CheckRect().center());
    Settle();
    ChooseByKeys(d.CBDays, QStringLiteral("Wednesday"));
    EXPECT_TRUE(d.RBAsProfile->isChecked());
    dialogtest::Click(d.RBProfileMult);
    EXPECT_TRUE(d.EditProfileMult->isEnabled());
    EXPECT_FALSE(d.EditConstant->isEnabled());
    dialogtest::TypeOver(d.EditProfileMult, QStringLiteral("0.5"));
    const TvbkSISpecialProfileDay& wednesday = d.Profile()->GetSpecialDay(3);
    EXPECT_EQ(wednesday.SpecialDayHandling, TSpecialDayHandling::sdhProfileMult);
    EXPECT_EQ(wednesday.MultVal, 0.5);
    // Monday shows that the factor went to the selected day only.
    EXPECT_EQ(d.Profile()->GetSpecialDay(1).SpecialDayHandling, TSpecialDayHandling::sdhAsProfile);
    // Another day and back shows what was stored.
    ChooseByKeys(d.CBDays, QStringLiteral("Monday"));
    EXPECT_TRUE(d.RBAsProfile->isChecked());
    ChooseByKeys(d.CBDays, QStringLiteral("Wednesday"));
    EXPECT_TRUE(d.RBProfileMult->isChecked());
    EXPECT_EQ(d.EditProfileMult->Value(), 0.5);
    // Profile + on Friday, relative: stored as per cent.
    ChooseByKeys(d.CBDays, QStringLiteral("Friday"));
    dialogtest::Click(d.RBProfilePlus);
    dialogtest::TypeOver(d.EditProfilePlus, QStringLiteral("10"));
    EXPECT_EQ(d.Profile()->GetSpecialDay(5).SpecialDayHandling, TSpecialDayHandling::sdhProfilePlus);
    // The 10 is kept as it was typed. A conversion from kW would have stored 10000.
    EXPECT_EQ(d.Profile()->GetSpecialDay(5).PlusVal().GetSIValue(), 10.0);

    // Initialize: 100 % everywhere, every day as profile.
    TypeIntoCell(d.SGProfile, 1, 2, QStringLiteral("12"));
    dialogtest::Click(d.InitProfileBtn);
    for (std::int32_t i = 0; i < d.Profile()->ItemCount(); ++i) {
        EXPECT_EQ(d.Profile()->Item(i).Value, 100.0) << i;
        EXPECT_EQ(d.SGProfile->FloatValue(1, i + 1), 100.0) << i;
    }
    for (std::int32_t day = 1; day <= 7; ++day) {
        EXPECT_EQ(d.Profile()->GetSpecialDay(day).SpecialDayHandling, TSpecialDayHandling::sdhAsProfile) << day;
    }
    // The radio buttons and the Profile + field have to follow the reset of the day on display,
    // not only the stored data.
    EXPECT_TRUE(d.RBAsProfile->isChecked());
    EXPECT_FALSE(d.EditProfilePlus->isEnabled());
}

TEST_F(ProfileEditor, StandAloneAndEmbeddedButtons)
{
    Open(DailyProfile());
    EXPECT_TRUE(Dialog->StandAlone());
    EXPECT_EQ(Dialog->BtnOK->text(), "Exit");
    EXPECT_FALSE(Dialog->BtnCancel->isVisible());
    EXPECT_TRUE(Dialog->ExitCmd->isVisible());
    EXPECT_EQ(Dialog->ProfileFileExt(), "prf");
    Dialog->SetProfileFileExt("qep");
    Dialog->SetStandAlone(false);
    // Changing the mode sets the extension back to "prf", so a caller who wants another one has to
    // set it after SetStandAlone.
    EXPECT_EQ(Dialog->ProfileFileExt(), "prf");
    Settle();
    EXPECT_EQ(Dialog->BtnOK->text(), "OK");
    EXPECT_TRUE(Dialog->BtnCancel->isVisible());
    EXPECT_FALSE(Dialog->ExitCmd->isVisible());
    // right() is the last pixel inside the button, so the extra 1 gives the free pixels between
    // the two. With OK ending at 99 and Cancel starting at 104 the gap is 4.
    EXPECT_EQ(Dialog->BtnCancel->geometry().left() - Dialog->BtnOK->geometry().right() - 1, 4);
    // Exit in stand-alone mode asks (the special-day step left the editor
    // modified) and closes.
    Dialog->SetStandAlone(true);
    TestMessageRecorder recorder;
    // The answer must be in place before the click, because the question is asked while the click
    // is being handled.
    recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    dialogtest::Click(Dialog->BtnOK);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Profile is modified. Apply changes?"}));
    EXPECT_FALSE(Dialog->isVisible());
}

namespace {

// EditProfile on a suction side's load profile; Work runs on the editor.
bool EditSide(TvbkSuctionSide& Side, ProfileFolders& Folders, const std::function<void(TvbkGenericProfileDlg&)>& Work)
{
    // Has to be registered before EditProfile, which returns only when its dialog has closed. Work
    // therefore runs inside that call and must end by clicking OK or Cancel, or the call does not
    // come back.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* editor = dynamic_cast<TvbkGenericProfileDlg*>(&D);
        ASSERT_NE(editor, nullptr);
        Work(*editor);
    });
    const bool result = EditProfile(Side.QeProfile(), *Folders.Handler, nullptr, "qep", false, true);
    // Catches an EditProfile that returns without having opened a dialog, in which case none of
    // the checks in Work would have run.
    EXPECT_TRUE(next.Ran());
    return result;
}

}  // namespace

TEST_F(ProfileEditor, EditProfileOnASuctionSideKeepsTableEditsAfterOk)
{
    // Each answer gets its own side, so the second pass cannot succeed on the value left by the
    // first.
    for (const TvbkMsgAnswer answer : {TvbkMsgAnswer::maYes, TvbkMsgAnswer::maNo}) {
        SCOPED_TRACE(answer == TvbkMsgAnswer::maYes ? "Yes" : "No");
        TvbkSuctionSide side(false);
        side.QeProfile() = DailyProfile();
        TestMessageRecorder recorder;
        recorder.DefaultAnswer = answer;
        const bool result = EditSide(side, Folders, [&](TvbkGenericProfileDlg& d) {
            EXPECT_FALSE(d.StandAlone());
            EXPECT_EQ(d.ProfileFileExt(), "qep");
            EXPECT_TRUE(d.ShowLoadBSim());
            // Opened this way the editor offers only three of the seven units, and the preview
            // list below is limited in the same way.
            EXPECT_EQ(Items(*d.CBDurationUnit), (std::vector<std::string>{"Day", "Week", "Year"}));
            EXPECT_FALSE(d.EditDuration->isVisible());
            EXPECT_FALSE(d.PanelInterval->isVisible());
            EXPECT_FALSE(d.CBRelativeProfile->isVisible());
            EXPECT_FALSE(d.PanelConstContrib->isVisible());
            EXPECT_TRUE(d.PanelDimensioning->isVisible());
            EXPECT_EQ(Items(*d.CBPreview), (std::vector<std::string>{"Week", "Year"}));
            EXPECT_EQ(d.ChartBook->currentIndex(), 0);
            TypeIntoCell(d.SGProfile, 1, 5, QStringLiteral("33"));
            dialogtest::Click(d.BtnOK);
        });
        EXPECT_TRUE(result);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  (std::vector<std::string>{"Profile is modified. Apply changes?"}));
        // Row 5 is item 4, which was 58. A typed cell is in the working copy at once, so it
        // reaches the side even when the question is answered with No. Item 3 keeps its 50 + 2 * 3
        // = 56.
        EXPECT_EQ(side.QeProfile().Item(4).Value, 33.0);
        EXPECT_EQ(side.QeProfile().Item(3).Value, 56.0);
        EXPECT_EQ(side.QeProfile().ItemCount(), 24);
        EXPECT_EQ(side.QeProfile().ProfileName(), "Shop");
    }
}

TEST_F(ProfileEditor, EditProfileCancelLeavesTheSideAsItWas)
{
    TvbkSuctionSide side(false);
    side.QeProfile() = DailyProfile();
    // A full copy taken before the editor opens, as EditProfile works on the side's own profile.
    const TvbkGenericProfile before = side.QeProfile();
    const bool result = EditSide(side, Folders, [&](TvbkGenericProfileDlg& d) {
        TypeIntoCell(d.SGProfile, 1, 2, QStringLiteral("1"));
        ChooseByKeys(d.CBDurationUnit, QStringLiteral("Week"));
        dialogtest::Click(d.GenerateBtn);
        // Proves that the change really reached the editor's working copy. Without it the
        // comparison after Cancel would also pass if nothing had been edited.
        EXPECT_EQ(d.Profile()->DurationUnit(), TDurationUnit::duWeek);
        dialogtest::Click(d.BtnCancel);
    });
    EXPECT_FALSE(result);
    ExpectSameProfile(side.QeProfile(), before);
}

TEST_F(ProfileEditor, ScreenshotsOfTheEmbeddedEditor)
{
    TvbkSuctionSide side(false);
    side.QeProfile() = DailyProfile();
    EditSide(side, Folders, [&](TvbkGenericProfileDlg& d) {
        d.resize(1080, 660);
        Settle();
        // Nothing of the definition panel is cut.
        for (QWidget* w : std::vector<QWidget*>{d.EditProfileName, d.CBDurationUnit, d.EditDimensioning, d.CGBWeek,
                                                d.InitProfileBtn, d.GenerateBtn, d.BtnOK, d.BtnCancel}) {
            // The controls may sit in nested panels, so their rectangles are mapped to the
            // definition panel before the comparison. mapTo needs that panel to be an ancestor of
            // each control.
            const QRect box(w->mapTo(d.PanelDefinition, QPoint(0, 0)), w->size());
            EXPECT_TRUE(d.PanelDefinition->rect().contains(box)) << w->objectName().toStdString();
        }
        // Both columns fit into the table without scrolling sideways.
        EXPECT_GT(d.SGProfile->width(), d.SGProfile->ColWidths(0) + d.SGProfile->ColWidths(1));
        EXPECT_EQ(d.Splitter->count(), 2);
        testsupport::SaveScreenshot(d, "editor-profile");
        d.ChartBook->setCurrentIndex(1);
        Settle();
        testsupport::SaveScreenshot(d, "editor-preview");
        dialogtest::Click(d.BtnCancel);
    });
}

TEST_F(ProfileEditor, StoredDurationsShowAndOfferTheLongerPreviews)
{
    struct TCase {
        TDurationUnit Unit;
        std::int32_t Duration;
        TIntervalUnit Interval;
        const char* Shown;
        std::vector<std::string> Previews;
    };
    // The previews start at the first offered unit longer than the profile. Three days give "Week"
    // and "Year", with "Month" missing because SetDurations leaves it out, and a profile of one
    // year still gets "Year".
    const std::vector<TCase> cases = {
        {TDurationUnit::duDay, 3, TIntervalUnit::iuHour, "Day", {"Week", "Year"}},
        {TDurationUnit::duWeek, 1, TIntervalUnit::iuHour, "Week", {"Year"}},
        {TDurationUnit::duYear, 1, TIntervalUnit::iuDay, "Year", {"Year"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        TvbkGenericProfile profile(TProfileKind::pkHeatingCapacity);
        profile.SetProfileDurInt(c.Unit, c.Interval, c.Duration, 1);
        TvbkGenericProfileDlg editor(nullptr, *Folders.Handler);
        // The units are limited before the profile is set, so the lists are filled from the
        // limited set.
        editor.SetDurations(DurationUnitBit(TDurationUnit::duDay) | DurationUnitBit(TDurationUnit::duWeek) |
                            DurationUnitBit(TDurationUnit::duYear));
        editor.SetProfile(profile, nullptr);
        EXPECT_EQ(editor.CBDurationUnit->currentText().toStdString(), c.Shown);
        EXPECT_EQ(editor.EditDuration->Value(), c.Duration);
        EXPECT_EQ(Items(*editor.CBPreview), c.Previews);
        // Three days by the hour are 72 items, so 73 rows with the heading and 73 points with the
        // closing one.
        EXPECT_EQ(editor.SGProfile->RowCount(), profile.ItemCount() + 1);
        EXPECT_EQ(editor.Curve()->Count(), profile.ItemCount() + 1);
        EXPECT_EQ(editor.ProfileChart()->BottomAxis().Maximum(),
                  c.Duration * ProfileEditorUnitSec(c.Unit));
        // None of the three cases is a single day, so the weekly panel is hidden in all of them,
        // also for the three days.
        EXPECT_EQ(editor.CGBWeek->isHidden(), !(c.Unit == TDurationUnit::duDay && c.Duration == 1));
    }
    // Item times in the profile's display formats.
    EXPECT_EQ(FormatProfileTime("dddd hh:nn", ProfileDayStart + 2 + 13.5 / 24).toStdString(), "Wednesday 13:30");
    // 40 days after January 1 is February 10, and 40 is five weeks and five days, which leads from
    // Monday to Saturday.
    EXPECT_EQ(FormatProfileTime("dddd mmmm dd", ProfileDayStart + 40).toStdString(), "Saturday February 10");
    // 125 seconds are 2 minutes and 5 seconds.
    EXPECT_EQ(FormatProfileTime("nn:ss", ProfileDayStart + 125.0 / 86400).toStdString(), "02:05");
}
