/*
 * Drives the curve label style dialog with simulated clicks and keystrokes and checks both the
 * state of its controls and the values it hands back. A typical test loads line, label and name
 * styles through the Set methods, shows the dialog, acts on it and reads the styles back through
 * the Get methods. The same objects usually go in and come out, so a value that the dialog must
 * leave alone shows up as unchanged. Single-curve mode and curve-type mode are both covered; they
 * differ in height and in the controls they offer.
 */
#include "CvbkColor.h"
#include "CvbkFontComboBox.h"
#include "CvbkLineComboBox.h"
#include "CvbkNumInp.h"
#include "DvbkCurveLabelStyleDlg.h"
#include "QtTestSupport.h"
#include "UvbkFontStandIns.h"
#include "UvbkPlatformColorDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// End and position are wrapper values of their own, so each is built locally and handed over
// whole, while type, texts and value are set in place. The texts and the value 12.5 are fixed; a
// test that needs others changes the returned label.
TvbkCurveLabel Label(TCurveLabelType Type, TLabelEnd End, TLabelPos Pos)
{
    TvbkCurveLabel label;
    label.LabelType().SetValue(Type);
    TDvbkLabelPos pos;
    pos.SetValue(Pos);
    label.SetLabelPos(pos);
    TDvbkLabelEnd end;
    end.SetValue(End);
    label.SetLabelEnd(end);
    label.LabelTextFront().SetValue("T = ");
    label.LabelValue().SetValue(12.5);
    label.LabelTextBack().SetValue(" K");
    return label;
}

// Symbols are on, with a circle of size 3 and frequency 4, so a test can tell a changed number
// from an untouched one. Line drawing and the flag for drawing the curve are not set here, so
// tests that read them start from their defaults.
TvbkLineStyle Style()
{
    TvbkLineStyle style;
    style.Color().SetValue(clBlue);
    style.Width().SetIntValue(2);
    style.PointsDraw().SetValue(true);
    style.SetSymbol(sCircle);
    style.PointsSize().SetUnitValue(3);
    style.PointsFrequency().SetIntValue(4);
    return style;
}

// A dialog in single-curve mode filled with a named curve, shown.
struct TSingleCurve {
    TvbkCurveLabelStyleDlg Dlg;
    TvbkLineStyle LineStyle = Style();
    TvbkCurveLabel LabelStyle;
    TvbkString Name{"Evaporator"};
    TDvbkFont NameFont;

    // The label is a parameter because its type, end and position decide which controls are
    // enabled. The default label lies outside at the first end, which leaves the middle radio
    // disabled. The window is shown last, after the mode and the values are in.
    explicit TSingleCurve(const TvbkCurveLabel& ALabel = Label(ltTextValue, leFirst, lpOutside))
        : LabelStyle(ALabel)
    {
        Dlg.SetTypeEdit(false);
        Dlg.SetLineStyle(LineStyle);
        Dlg.SetLabelStyle(LabelStyle);
        Dlg.SetNameAndFont(Name, NameFont);
        Dlg.show();
    }
    // ASSERT_EQ returns from this method only, not from the calling test. If the dialog was not
    // accepted, the three Get calls are skipped and the caller's checks run on the values that
    // were loaded.
    void Ok()
    {
        QTest::mouseClick(Dlg.OKBtn, Qt::LeftButton);
        ASSERT_EQ(Dlg.result(), QDialog::Accepted);
        Dlg.GetLineStyle(LineStyle);
        Dlg.GetLabelStyle(LabelStyle);
        Dlg.GetNameAndFont(Name, NameFont);
    }
};

}  // namespace

// Middle and outside exclude each other in both directions: whichever is checked disables the
// radio of the other. To get from outside to the middle the user has to choose inside first, and
// to get outside again the middle has to be left first.
TEST(CurveLabelStyleDlg, AMiddleLabelLiesInsideAndAnOutsideOneCannotBeInTheMiddle)
{
    {
        TSingleCurve c(Label(ltTextValue, leMiddle, lpInside));
        EXPECT_TRUE(c.Dlg.RBMiddle->isChecked());
        EXPECT_TRUE(c.Dlg.RBInside->isChecked());
        EXPECT_FALSE(c.Dlg.RBOutside->isEnabled());
        c.Ok();
        EXPECT_EQ(c.LabelStyle.LabelEnd().Value(), leMiddle);
        EXPECT_EQ(c.LabelStyle.LabelPos().Value(), lpInside);
    }
    TSingleCurve c(Label(ltTextValue, leFirst, lpOutside));
    EXPECT_TRUE(c.Dlg.RBOutside->isChecked());
    EXPECT_FALSE(c.Dlg.RBMiddle->isEnabled());
    QTest::mouseClick(c.Dlg.RBMiddle, Qt::LeftButton);  // refused: disabled
    EXPECT_TRUE(c.Dlg.RBFirst->isChecked());
    // Inside frees the middle; the middle then rules out the outside.
    QTest::mouseClick(c.Dlg.RBInside, Qt::LeftButton);
    EXPECT_TRUE(c.Dlg.RBMiddle->isEnabled());
    QTest::mouseClick(c.Dlg.RBMiddle, Qt::LeftButton);
    EXPECT_FALSE(c.Dlg.RBOutside->isEnabled());
    // Leaving the middle is enough to enable outside again; the position itself stays inside until
    // the next click.
    QTest::mouseClick(c.Dlg.RBLast, Qt::LeftButton);
    EXPECT_TRUE(c.Dlg.RBOutside->isEnabled());
    QTest::mouseClick(c.Dlg.RBOutside, Qt::LeftButton);
    c.Ok();
    EXPECT_EQ(c.LabelStyle.LabelEnd().Value(), leLast);
    EXPECT_EQ(c.LabelStyle.LabelPos().Value(), lpOutside);
}

TEST(CurveLabelStyleDlg, SymbolsSizeAndFrequency)
{
    TSingleCurve c;
    EXPECT_EQ(c.Dlg.ComboSymbols->currentText(), "Circle");
    EXPECT_TRUE(c.Dlg.ComboSymbols->isEnabled());
    // The key moves one entry on, so the triangle has to follow the circle directly in the list.
    QTest::keyClick(c.Dlg.ComboSymbols, Qt::Key_Down);
    EXPECT_EQ(c.Dlg.ComboSymbols->currentText(), "Triangle");

    // A size or frequency typed as 0 becomes 1.
    for (QSpinBox* spin : {c.Dlg.SpinSymSize, c.Dlg.SpinSymFreq}) {
        spin->setFocus();
        // Selecting the old number makes the typed digit replace it. Without this the 0 would join
        // the 3 or 4 already there, giving something like 30, and the zero case would not be
        // reached.
        spin->selectAll();
        QTest::keyClicks(spin, "0");
        EXPECT_EQ(spin->value(), 1) << spin->objectName().toStdString();
    }
    // "Symbols" switches list, size and frequency together.
    QTest::mouseClick(c.Dlg.CBSymbols, Qt::LeftButton);
    EXPECT_FALSE(c.Dlg.ComboSymbols->isEnabled());
    EXPECT_FALSE(c.Dlg.SpinSymSize->isEnabled());
    EXPECT_FALSE(c.Dlg.SpinSymFreq->isEnabled());
    c.Ok();
    // Unchecking the box changes PointsDraw alone. The triangle and both corrected numbers are
    // still written although their controls are disabled by now, so switching symbols off does not
    // lose the other settings.
    EXPECT_FALSE(c.LineStyle.PointsDraw().Value());
    EXPECT_EQ(c.LineStyle.Symbol(), sTriangle);
    EXPECT_EQ(c.LineStyle.PointsSize().UnitValue(), 1);
    EXPECT_EQ(c.LineStyle.PointsSize().UnitType(), utmm);  // the number only
    EXPECT_EQ(c.LineStyle.PointsFrequency().IntValue(), 1);
}

TEST(CurveLabelStyleDlg, ASymbolThisProgramDoesNotKnowSelectsNothingAndIsKept)
{
    TvbkCurveLabelStyleDlg dlg;
    TvbkLineStyle style = Style();
    // The cast makes a symbol value that has no entry in the list, as a stored style might
    // contain.
    style.SetSymbol(static_cast<TSymbol>(9));
    dlg.SetLineStyle(style);
    dlg.show();
    EXPECT_EQ(dlg.ComboSymbols->currentIndex(), -1);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // The style passed in still holds 9, so this shows that an empty selection leaves the stored
    // symbol as it is, rather than writing an index of -1 or the first entry.
    dlg.GetLineStyle(style);
    EXPECT_EQ(static_cast<int>(style.Symbol()), 9);
    EXPECT_TRUE(style.PointsDraw().Value());
}

TEST(CurveLabelStyleDlg, LineStyleColourAndFlags)
{
    TvbkCurveLabelStyleDlg dlg;
    TvbkLineStyle style = Style();
    // Two ways to withdraw a value from the user: a disabled width is still displayed as 2 but
    // cannot be edited, while an invisible line flag hides its check box. Neither may be changed
    // by the dialog.
    style.Width().SetEnabled(false);
    style.LineDraw().SetVisible(false);
    dlg.SetLineStyle(style);
    dlg.show();
    EXPECT_EQ(dlg.CurveColorCombo->SelectedColor(), clBlue);
    EXPECT_EQ(dlg.UpDownCurveWidth->value(), 2);
    EXPECT_FALSE(dlg.UpDownCurveWidth->isEnabled());
    EXPECT_FALSE(dlg.CBLineBetweenPts->isVisible());

    // Replaces the platform's colour window, which would wait for a user. The replacement checks
    // that the current colour is passed in, changes it through the reference and returns true for
    // an accepted choice. The setter returns the former runner, which is put back right after the
    // click so that it does not leak into other tests.
    const TvbkColorDialogRunner before = vbkSetColorDialog([](QWidget*, TColor& Color) {
        EXPECT_EQ(Color, clBlue);
        Color = 0x336699;
        return true;
    });
    QTest::mouseClick(dlg.CurveColorBtn, Qt::LeftButton);
    vbkSetColorDialog(before);
    EXPECT_EQ(dlg.CurveColorCombo->SelectedColor(), 0x336699);

    dlg.UpDownCurveWidth->setValue(5);  // behind the user's back: not offered
    dlg.CBLineBetweenPts->setChecked(false);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // The new colour is taken over, but the width stays 2 although its control shows 5, and line
    // drawing stays on although its box was cleared. What counts is the flag on the value, not the
    // state of the control.
    dlg.GetLineStyle(style);
    EXPECT_EQ(style.Color().Value(), 0x336699);
    EXPECT_EQ(style.Width().IntValue(), 2);
    EXPECT_TRUE(style.LineDraw().Value());

    // No part shown: no group.
    TvbkLineStyle hidden;
    // The list type is written out because the addresses point to different value classes. A plain
    // braced list would have no single type to deduce, while the shared base gives access to
    // SetVisible for each of them.
    for (TvbkDialogValue* v : std::initializer_list<TvbkDialogValue*>{
             &hidden.PenStyle(), &hidden.Width(), &hidden.Color(), &hidden.LineDraw(), &hidden.PointsDraw(),
             &hidden.PointsSize(), &hidden.PointsFrequency()}) {
        v->SetVisible(false);
    }
    TvbkCurveLabelStyleDlg none;
    none.SetLineStyle(hidden);
    none.show();
    EXPECT_FALSE(none.GroupCurveStyle->isVisible());
}

TEST(CurveLabelStyleDlg, LabelTypeRadiosEnableWhatTheTypeUses)
{
    TvbkCurveLabel label = Label(ltNone, leFirst, lpInside);
    TSingleCurve c(label);
    TvbkCurveLabelStyleDlg& d = c.Dlg;
    // Each row names a radio and the controls that must be enabled once it is checked. "No label"
    // comes again at the end to show that it switches everything off after it had been on, not
    // just at the start.
    const struct {
        QRadioButton* Radio;
        bool Texts, Value, NumberFormat, Groups;
    } cases[] = {{d.RBNoLabel, false, false, false, false},
                 {d.RBOnlyText, true, false, false, true},
                 {d.RBTextValue, true, true, true, true},
                 {d.RBNoLabel, false, false, false, false}};
    bool first = true;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Radio->objectName().toStdString());
        // The dialog opens with ltNone, so the first row checks the state right after loading and
        // no click is made for it.
        if (!first) {
            QTest::mouseClick(k.Radio, Qt::LeftButton);
        }
        first = false;
        EXPECT_TRUE(k.Radio->isChecked());
        EXPECT_EQ(d.EditLabelFront->isEnabled(), k.Texts);
        EXPECT_EQ(d.EditLabelBack->isEnabled(), k.Texts);
        EXPECT_EQ(d.LabelFontCombo->isEnabled(), k.Texts);
        EXPECT_EQ(d.LabelColorCombo->isEnabled(), k.Texts);
        EXPECT_EQ(d.EditLabelValue->isEnabled(), k.Value);
        EXPECT_EQ(d.GroupNumberFormat->isEnabled(), k.NumberFormat);
        for (QGroupBox* g : {d.GroupLabelEnd, d.GroupPosition, d.GroupOrientation, d.GroupTick}) {
            EXPECT_EQ(g->isEnabled(), k.Groups) << g->objectName().toStdString();
        }
    }

    // A value that is not to be edited stays off with "Text and value"; so
    // does a front text.
    label.LabelValue().SetEnabled(false);
    label.LabelTextFront().SetEnabled(false);
    // This dialog starts at ltNone as well, so the click is what would enable the fields. The
    // flags on value and front text outrank the chosen type, while the back text, which has no
    // such flag cleared, comes on.
    TSingleCurve off(label);
    QTest::mouseClick(off.Dlg.RBTextValue, Qt::LeftButton);
    EXPECT_FALSE(off.Dlg.EditLabelValue->isEnabled());
    EXPECT_FALSE(off.Dlg.EditLabelFront->isEnabled());
    EXPECT_TRUE(off.Dlg.EditLabelBack->isEnabled());
}

TEST(CurveLabelStyleDlg, LabelFieldsRoundTripAndTheTickUnitChangesOnlyTheTickLength)
{
    TvbkCurveLabel label = Label(ltOnlyText, leLast, lpInside);
    label.LabelOrientation().SetValue(loHorz);
    label.LabelLength().SetIntValue(8);
    label.LabelDecimals().SetIntValue(3);
    // Length and space begin in the same unit. When the user picks millimetres, only the length
    // may change its unit, and its number stays 8; the space must still read 3 pixels at the end.
    label.SetTickLength(TvbkUnitValue(8, utPix));
    label.SetTickSpace(TvbkUnitValue(3, utPix));
    TSingleCurve c(label);
    TvbkCurveLabelStyleDlg& d = c.Dlg;
    EXPECT_TRUE(d.RBOnlyText->isChecked());
    EXPECT_EQ(d.EditLabelFront->text(), "T = ");
    EXPECT_EQ(d.EditLabelBack->text(), " K");
    EXPECT_TRUE(d.RBHorz->isChecked());
    EXPECT_TRUE(d.RBPix->isChecked());
    EXPECT_EQ(d.SpinTickLength->value(), 8);

    QTest::mouseClick(d.RBmm, Qt::LeftButton);
    QTest::mouseClick(d.RBAng, Qt::LeftButton);
    // With "Only text" the value edit is disabled, so the type has to be switched before a value
    // can be typed.
    QTest::mouseClick(d.RBTextValue, Qt::LeftButton);
    d.EditLabelValue->setFocus();
    d.EditLabelValue->selectAll();
    QTest::keyClicks(d.EditLabelValue, "-4.25");
    d.EditLabelBack->setFocus();
    d.EditLabelBack->selectAll();
    QTest::keyClicks(d.EditLabelBack, " bar");
    c.Ok();
    const TvbkCurveLabel& s = c.LabelStyle;
    EXPECT_EQ(s.LabelType().Value(), ltTextValue);
    EXPECT_EQ(s.LabelOrientation().Value(), loAngular);
    EXPECT_DOUBLE_EQ(s.LabelValue().Value(), -4.25);
    EXPECT_EQ(s.LabelTextBack().Value(), " bar");
    EXPECT_EQ(s.LabelLength().IntValue(), 8);
    EXPECT_EQ(s.LabelDecimals().IntValue(), 3);
    EXPECT_EQ(s.TickLength().UnitType(), utmm);
    EXPECT_EQ(s.TickLength().UnitValue(), 8);  // not converted
    EXPECT_EQ(s.TickSpace().UnitType(), utPix);
    EXPECT_EQ(s.TickSpace().UnitValue(), 3);
}

TEST(CurveLabelStyleDlg, CurveTypeModeIsShorterByTheNameGroup)
{
    TvbkCurveLabelStyleDlg single;
    single.SetTypeEdit(false);
    TvbkLineStyle style = Style();
    single.SetLineStyle(style);
    single.SetLabelStyle(Label(ltTextValue, leFirst, lpInside));
    TvbkString name("Evaporator");
    TDvbkFont shown;  // an installed family, so the lists show it
    TvbkFontData face = shown.Value();
    face.Name = "Liberation Sans";
    shown.SetValue(face);
    single.SetNameAndFont(name, shown);
    single.show();
    EXPECT_EQ(single.height(), 431);
    EXPECT_EQ(single.width(), 584);
    EXPECT_TRUE(single.GroupCurveName->isVisible());
    EXPECT_EQ(single.GroupCurveLabel->y(), single.OrgTop);
    EXPECT_FALSE(single.CBOnlyLabeled->isVisible());
    EXPECT_FALSE(single.CBShouldDraw->isVisible());
    EXPECT_TRUE(single.EditLabelValue->isEnabled());
    EXPECT_EQ(single.EditName->text(), "Evaporator");
    testsupport::SaveScreenshot(single, "single-curve");

    // Uses the same line style and an equal label as the dialog above, so differences in the
    // controls come from the mode, apart from the two line values set below.
    TvbkCurveLabelStyleDlg type;
    type.SetTypeEdit(true);
    type.setWindowTitle("Edit curve-type: Evaporators");
    style.ShouldDraw().SetValue(false);
    style.LabeledAddWidth().SetIntValue(2);
    type.SetLineStyle(style);
    type.SetLabelStyle(Label(ltTextValue, leFirst, lpInside));
    type.show();
    // The dialog loses exactly the height of the name group, and the label group moves up to where
    // the name group was.
    EXPECT_EQ(type.height(), 431 - type.GroupCurveName->height());
    EXPECT_FALSE(type.GroupCurveName->isVisible());
    EXPECT_EQ(type.GroupCurveLabel->y(), type.GroupCurveName->y());
    EXPECT_TRUE(type.CBOnlyLabeled->isVisible());
    EXPECT_TRUE(type.CBOnlyLabeled->isChecked());
    // The same label type enables this edit in the single-curve dialog; here the mode keeps it
    // off.
    EXPECT_FALSE(type.EditLabelValue->isEnabled());
    EXPECT_TRUE(type.CBShouldDraw->isVisible());
    EXPECT_FALSE(type.CBShouldDraw->isChecked());
    EXPECT_EQ(type.SpinLabeledAddWidth->value(), 2);
    // The whole label group stays inside the shorter dialog.
    EXPECT_LE(type.GroupCurveLabel->geometry().bottom(), type.height());
    testsupport::SaveScreenshot(type, "curve-type");

    QTest::mouseClick(type.CBShouldDraw, Qt::LeftButton);
    type.SpinLabeledAddWidth->setValue(4);
    QTest::mouseClick(type.CBOnlyLabeled, Qt::LeftButton);
    QTest::mouseClick(type.OKBtn, Qt::LeftButton);
    type.GetLineStyle(style);
    EXPECT_TRUE(style.ShouldDraw().Value());
    EXPECT_EQ(style.LabeledAddWidth().IntValue(), 4);
    EXPECT_FALSE(type.CBOnlyLabeled->isChecked());

    // A curve whose name is not shown: the single-curve dialog shrinks too.
    TvbkCurveLabelStyleDlg unnamed;
    name.SetVisible(false);
    // The dialog is neither shown nor given a mode here, so the hidden name alone must shrink it,
    // and already while it is being loaded.
    unnamed.SetNameAndFont(name, TDvbkFont());
    EXPECT_EQ(unnamed.height(), 431 - unnamed.GroupCurveName->height());
}

// A list can only display a family it has, so a missing font appears under a substitute name.
// Writing that name back would silently change the stored font, hence a list is read only if the
// user changed it.
TEST(CurveLabelStyleDlg, AFontListTheUserDidNotTouchKeepsTheStoredFont)
{
    TvbkFontData missing;
    missing.Name = "Quelvor Missing Face";
    missing.Size = 12;
    missing.Height = -16;
    missing.Style = fsBold;
    missing.Charset = 0;
    missing.Color = clMaroon;
    TSingleCurve c;
    c.NameFont.SetValue(missing);
    c.LabelStyle.LabelFont().SetValue(missing);
    // Loads the dialog a second time, after it was filled with default fonts and shown, so the new
    // values must replace the earlier ones and must not count as a choice by the user.
    c.Dlg.SetNameAndFont(c.Name, c.NameFont);
    c.Dlg.SetLabelStyle(c.LabelStyle);
    // Both lists show the family drawn in its place.
    const QString drawn = vbkDrawnFontFamily(QStringLiteral("Quelvor Missing Face"));
    EXPECT_EQ(c.Dlg.NameFontCombo->currentText(), drawn);
    EXPECT_EQ(c.Dlg.LabelFontCombo->currentText(), drawn);

    // The user picks a family for the name only.
    ASSERT_GT(c.Dlg.NameFontCombo->count(), 0);
    c.Dlg.NameFontCombo->setFocus();
    QTest::keyClick(c.Dlg.NameFontCombo, Qt::Key_Down);
    const std::string chosen = c.Dlg.NameFontCombo->currentText().toStdString();
    ASSERT_FALSE(chosen.empty());
    c.Ok();
    // The label list displayed the substitute too but was left alone, so the whole font comes back
    // equal, name included. For the name font only the family is replaced, and size 12 and height
    // -16 survive the choice.
    EXPECT_EQ(c.LabelStyle.LabelFont().Value(), missing);
    EXPECT_EQ(c.NameFont.Value().Name, chosen);
    EXPECT_EQ(c.NameFont.Value().Size, 12);
    EXPECT_EQ(c.NameFont.Value().Height, -16);
}
