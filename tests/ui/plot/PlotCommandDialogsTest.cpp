// The editing commands and the mouse and key paths of a plot open the
// program's own dialogs: each test starts from the surface, works the real
// dialog with clicks and keys as a user would and looks at what the plot
// holds afterwards, for OK and for Cancel.
#include "PlotInteractionSupport.h"

#include "CvbkColor.h"
#include "CvbkNumInp.h"
#include "DvbkAxisOptionsDlg.h"
#include "DvbkColumnsDlg.h"
#include "DvbkCurveLabelStyleDlg.h"
#include "DvbkFormatTextDlg.h"
#include "DvbkLogoCornerDlg.h"
#include "DvbkMouseselectDlg.h"
#include "DvbkPlotOptionsDlg.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformHelp.h"
#include "vbkGrphUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using dialogtest::Click;
using dialogtest::TypeOver;
using plottest::TDrawnPlot;

namespace {

// Works the next modal dialog, which must be a TDialog; a dialog of another
// kind, or one that Work leaves open, fails the test and is cancelled, so
// that a fault never hangs the test.
template <class TDialog>
class TAnswer {
public:
    // The lambda handed to FModal keeps this, so a TAnswer has to stay where it was built and live
    // until the dialog has closed. Build it before the call that opens the dialog: that call
    // blocks in the modal loop, and Work runs inside it.
    explicit TAnswer(std::function<void(TDialog&)> AWork)
        : FModal([this, Work = std::move(AWork)](QDialog& D) {
              auto* dialog = dynamic_cast<TDialog*>(&D);
              // A null pointer means the dialog is of another class. It is rejected here because
              // the blocked call that opened it would otherwise not return.
              if (dialog == nullptr) {
                  ADD_FAILURE() << "another dialog came: " << D.windowTitle().toStdString();
                  D.reject();
                  return;
              }
              // Kept as a copy before Work runs, since Work closes the dialog and the tests
              // compare the caption afterwards.
              Caption = D.windowTitle().toStdString();
              D.activateWindow();
              // The dialog takes the keyboard (its edits then see the focus
              // leave them).
              EXPECT_TRUE(QTest::qWaitFor([&D] { return QApplication::activeWindow() == &D; })) << Caption;
              Work(*dialog);
              // A click on OK or Cancel hides the dialog, so one that is still visible was not
              // answered by Work. ADD_FAILURE records the failure and carries on, which lets the
              // reject below run.
              if (D.isVisible()) {
                  ADD_FAILURE() << "the dialog was left open: " << Caption;
                  D.reject();
              }
          })
    {
    }
    // Tests check this after the opening call. The expectations inside Work do not run when no
    // dialog comes, so without this check such a test could pass having looked at nothing.
    bool Came() const { return FModal.Ran(); }
    // Declared ahead of FModal so that it is constructed before the callback that writes to it
    // exists, and destroyed after it.
    std::string Caption;

private:
    dialogtest::TNextModal FModal;
};

// The program's dialogs on a drawn plot with help settings of its own.
struct TRealDialogsPlot : TDrawnPlot {
    TRealDialogsPlot()
    {
        S->SetDialogs(nullptr);
        S->PlotHelpFile = "plot-help.pdf";
        // The four help numbers differ, so a dialog that was given the number of another command
        // fails its test.
        S->PlotHelp = 1101;
        S->AxisHelp = 1102;
        S->CurveHelp = 1103;
        S->TextHelp = 1104;
    }
};

}  // namespace

// The pointer position picks the axis: a data Y of -0.5 lies below the plot and means the X axis,
// a data X of -0.5 lies left of it and means the Y axis. Every case starts from a plot of its own,
// so no changed range carries over.
TEST(PlotCommandDialogs, TheAxisDialogOpensAtThePointerAndChangesTheAxisOnOkOnly)
{
    struct TCase {
        const char* What;
        std::function<void(TDrawnPlot&)> Open;
        int Axis;
        const char* Caption;
        bool Ok;
    };
    const std::vector<TCase> cases = {
        {"Enter below the plot, OK",
         [](TDrawnPlot& P) {
             // A key press has no position of its own, so the pointer must be below the plot
             // before Return is sent.
             QTest::mouseMove(P.S, P.Px(5, -0.5));
             P.Key(Qt::Key_Return);
         },
         0, "X-axis options", true},
        {"double click left of the plot, OK",
         [](TDrawnPlot& P) {
             QTest::mouseMove(P.S, P.Px(-0.5, 5));
             QTest::mouseDClick(P.S, Qt::LeftButton, {}, P.Px(-0.5, 5));
         },
         1, "Y-axis options", true},
        {"Enter left of the plot, Cancel",
         [](TDrawnPlot& P) {
             QTest::mouseMove(P.S, P.Px(-0.5, 5));
             P.Key(Qt::Key_Return);
         },
         1, "Y-axis options", false},
    };
    for (const TCase& c : cases) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        std::vector<std::array<double, 3>> reports;
        // The event passes the old maximum before the old minimum, and the reports keep that
        // order: an X axis that was 0 to 10 gives {0, 10, 0}.
        s.OnFormatAxis = [&](QObject*, std::uint8_t Axis, double OldMax, double OldMin) {
            reports.push_back({double(Axis), OldMax, OldMin});
        };
        TAnswer<TvbkAxisOptionsDlg> answer([&](TvbkAxisOptionsDlg& D) {
            EXPECT_EQ(D.HelpFile, "plot-help.pdf") << c.What;
            EXPECT_EQ(D.id_AxisSettings, 1102) << c.What;
            EXPECT_DOUBLE_EQ(D.EditkMax->Value(), 10) << c.What;
            // The two ends of the axis are marked while the dialog is up.
            EXPECT_EQ(s.OverlayMarks().size(), 2u) << c.What;
            TypeOver(D.EditkMax, QStringLiteral("20"));
            // Moving the focus to the title makes the keyboard leave the maximum edit, and that is
            // what recalculates the tick spacing: (20 - 0) / 10 = 2, checked after OK.
            D.EditTitle->setFocus();
            QTest::keyClicks(D.EditTitle, QStringLiteral("Pressure"));
            // Comparing addresses singles out the first case, so one screenshot is saved for the
            // whole table.
            if (&c == &cases.front()) {
                testsupport::SaveScreenshot(D, "x-axis-from-enter");
            }
            Click(c.Ok ? D.OKBtn : D.CancelBtn);
        });
        // Returns after the dialog has been answered and closed, so the checks below see the final
        // state of the plot.
        c.Open(p);
        ASSERT_TRUE(answer.Came()) << c.What;
        EXPECT_EQ(answer.Caption, c.Caption) << c.What;
        TvbkLogLinAxis& axis = c.Axis == 0 ? s.XAxis() : s.YAxis();
        TvbkLogLinAxis& other = c.Axis == 0 ? s.YAxis() : s.XAxis();
        (void)s.grab();  // the repaint that follows
        EXPECT_TRUE(s.OverlayMarks().empty()) << c.What << ": the end marks are gone";
        // Holds for OK and Cancel alike: the axis that was not pointed at keeps its maximum.
        EXPECT_EQ(other.cMax().Value(), 10) << c.What;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(axis.cMax().Value(), 20) << c.What;
            EXPECT_EQ(axis.Title().Value(), "Pressure") << c.What;
            // Leaving the range edit spaced the major ticks by a tenth.
            EXPECT_DOUBLE_EQ(axis.MajorTickSpace().Value(), 2) << c.What;
            // Comparing the whole list also proves that OK raised the event exactly once, with the
            // limits from before the change.
            EXPECT_EQ(reports, (std::vector<std::array<double, 3>>{{double(c.Axis), 10, 0}})) << c.What;
        } else {
            EXPECT_EQ(axis.cMax().Value(), 10) << c.What;
            EXPECT_EQ(axis.Title().Value(), "") << c.What;
            EXPECT_TRUE(reports.empty()) << c.What;
        }
    }
}

// The help opener is shared by the whole program, so the test swaps in one that records the path
// and puts the previous one back.
TEST(PlotCommandDialogs, TheHelpButtonOfACommandsDialogOpensThePlotsHelpFile)
{
    testsupport::TempDir dir;
    const std::filesystem::path help = dir / "plot-help.pdf";
    testsupport::WriteText(help, "%PDF-1.4\n");
    std::vector<std::string> opened;
    const TvbkHelpOpener previous = vbkSetHelpOpener([&](const QUrl& Url) {
        opened.push_back(Url.toLocalFile().toStdString());
        return true;
    });
    TRealDialogsPlot p;
    // Replaces the bare file name set by TRealDialogsPlot with the full path, which is what the
    // opener is expected to receive.
    p.S->PlotHelpFile = help.string();
    TAnswer<TvbkAxisOptionsDlg> answer([](TvbkAxisOptionsDlg& D) {
        // Help leaves the dialog open, so Cancel has to follow. That is also why FormatXAxis
        // returns false.
        Click(D.HelpBtn);
        Click(D.CancelBtn);
    });
    EXPECT_FALSE(p.S->FormatXAxis());
    // Put back before the checks, because the recording opener refers to the local list and must
    // not outlive it.
    vbkSetHelpOpener(previous);
    EXPECT_TRUE(answer.Came());
    EXPECT_EQ(opened, std::vector<std::string>{help.string()});
    EXPECT_EQ(vbkApplicationHelpFile(), "") << "the application's help file is restored";
}

TEST(PlotCommandDialogs, ThePlotFormatTakesBorderAndBackgroundOnOkOnly)
{
    for (const bool ok : {true, false}) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        s.SetColor(clWhite);
        // The click in the dialog toggles the box, so the expected results below hold only if the
        // border is on at the start.
        ASSERT_TRUE(s.PlotSettings().DrawBorder().Value());
        // Starts as white, the colour the plot has, so the later check for a different colour
        // fails if the key press did not move the list.
        TColor chosen = clWhite;
        TAnswer<TvbkPlotOptionsDlg> answer([&](TvbkPlotOptionsDlg& D) {
            EXPECT_EQ(D.HelpFile, "plot-help.pdf");
            EXPECT_EQ(D.id_PlotSettings, 1101);
            EXPECT_TRUE(D.CBDrawBorder->isChecked());
            EXPECT_EQ(D.CCBack->SelectedColor(), clWhite) << "filled from the control's colour";
            Click(D.CBDrawBorder);
            D.CCBack->setFocus();
            // One step up in the colour list. The test does not name the neighbouring colour but
            // reads what was selected, so the order of the list may change as long as white is not
            // its first entry.
            QTest::keyClick(D.CCBack, Qt::Key_Up);
            chosen = D.CCBack->SelectedColor();
            Click(ok ? D.OKBtn : D.CancelBtn);
        });
        EXPECT_EQ(s.FormatPlot(), ok);
        ASSERT_TRUE(answer.Came());
        EXPECT_EQ(answer.Caption, "Plot format");
        ASSERT_NE(chosen, clWhite) << "the list moved";
        // The border began switched on and was clicked off: OK stores false, Cancel leaves true.
        EXPECT_EQ(s.PlotSettings().DrawBorder().Value(), !ok);
        EXPECT_EQ(s.Color(), ok ? chosen : clWhite);
    }
}

TEST(PlotCommandDialogs, TheCurveStyleDialogFormatsTheSelectedCurveOrItsType)
{
    // One curve, opened by a double click on the selected curve.
    for (const bool ok : {true, false}) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        TvbkCurve* low = p.Curve(1);
        // Read beforehand because the click on the symbols box inverts it, whatever the curve
        // started with.
        const bool symbols = low->CurveStyle().PointsDraw().Value();
        int reported = 0;
        // Old still has the name from before the edit, while New is the plot's own curve object,
        // hence the comparison by pointer.
        s.OnCurveFormat = [&](QObject*, TvbkCurve* Old, TvbkCurve* New) {
            ++reported;
            EXPECT_EQ(Old->Name().Value(), "Low");
            EXPECT_EQ(New, low);
        };
        // The double click further down formats the selected curve, so the selection is made first
        // and asserted before going on.
        p.Click(p.Px(5, 2.1), Qt::ControlModifier);
        ASSERT_EQ(s.SelectedCurve, low);
        TAnswer<TvbkCurveLabelStyleDlg> answer([&](TvbkCurveLabelStyleDlg& D) {
            EXPECT_EQ(D.HelpFile, "plot-help.pdf");
            EXPECT_EQ(D.id_CurveLabelSettings, 1103);
            EXPECT_FALSE(D.TypeEdit());
            EXPECT_FALSE(D.GroupCurveName->isHidden());
            EXPECT_EQ(D.EditName->text(), QStringLiteral("Low"));
            EXPECT_EQ(D.CurveColorCombo->SelectedColor(), clRed);
            TypeOver(D.EditName, QStringLiteral("Cold side"));
            Click(D.CBSymbols);
            Click(ok ? D.OKBtn : D.CancelBtn);
        });
        QTest::mouseDClick(&s, Qt::LeftButton, {}, p.Px(5, 2.1));
        ASSERT_TRUE(answer.Came());
        EXPECT_EQ(answer.Caption, "Edit selected curve");
        EXPECT_EQ(low->Name().Value(), ok ? "Cold side" : "Low");
        EXPECT_EQ(low->CurveStyle().PointsDraw().Value(), ok ? !symbols : symbols);
        EXPECT_EQ(low->Color(), clRed);
        EXPECT_EQ(reported, ok ? 1 : 0);
        // The selection is dropped after Cancel as well as after OK.
        EXPECT_EQ(s.SelectedCurve, nullptr);
    }

    // A curve type: every curve of the type takes the style; the box
    // "Change only labeled curves" comes checked and is handed back.
    TRealDialogsPlot p;
    TvbkPlotSurface& s = *p.S;
    p.Curve(1)->SetTypeName("Isobars");
    p.Curve(2)->SetTypeName("Isobars");
    // Stays outside the type, to show that the change does not spread to the rest of the plot.
    TvbkCurve* other = p.AddLine("Other type", 5, clGreen, 2);
    int reported = 0;
    s.OnCurveTypeFormat = [&](QObject* Sender, TvbkCurve*, TvbkCurve*) {
        // The sender is the host, not the plot surface.
        EXPECT_EQ(Sender, &p.Host);
        ++reported;
    };
    TAnswer<TvbkCurveLabelStyleDlg> answer([&](TvbkCurveLabelStyleDlg& D) {
        EXPECT_EQ(D.id_CurveLabelSettings, 1103);
        EXPECT_TRUE(D.TypeEdit());
        EXPECT_TRUE(D.GroupCurveName->isHidden());
        EXPECT_FALSE(D.CBOnlyLabeled->isHidden());
        EXPECT_TRUE(D.CBOnlyLabeled->isChecked());
        EXPECT_TRUE(D.CBLineBetweenPts->isChecked());
        // The box comes checked, so this click switches the connecting line off for the type.
        Click(D.CBLineBetweenPts);
        Click(D.OKBtn);
    });
    s.FormatCurveType(1);
    ASSERT_TRUE(answer.Came());
    EXPECT_EQ(answer.Caption, "Edit curve-type: Isobars");
    EXPECT_FALSE(p.Curve(1)->CurveStyle().LineDraw().Value());
    EXPECT_FALSE(p.Curve(2)->CurveStyle().LineDraw().Value());
    EXPECT_TRUE(other->CurveStyle().LineDraw().Value()) << "another type stays";
    // Two curves changed but one event came: it is raised for the type, not for each curve.
    EXPECT_EQ(reported, 1);

    // Cancelled: nothing changes and no event.
    TAnswer<TvbkCurveLabelStyleDlg> cancel([&](TvbkCurveLabelStyleDlg& D) {
        // The line is off after the first dialog, so this click would switch it on again. That it
        // is still off afterwards shows that Cancel dropped the edit.
        Click(D.CBLineBetweenPts);
        Click(D.CancelBtn);
    });
    s.FormatCurveType(1);
    ASSERT_TRUE(cancel.Came());
    EXPECT_FALSE(p.Curve(1)->CurveStyle().LineDraw().Value());
    EXPECT_EQ(reported, 1);
}

TEST(PlotCommandDialogs, TheTextDialogFormatsTheSelectedTextAndPlacesANewOne)
{
    for (const bool ok : {true, false}) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        TvbkTextSettings* text = p.AddText("Design point", 5, 5, taCoordinates, 12);
        // The centre of the text is already in pixels, so it is passed without the conversion
        // through Px.
        p.Click({text->XCenter, text->YCenter}, Qt::ShiftModifier);
        ASSERT_EQ(s.SelectedText, text);
        TAnswer<TvbkFormatTextDlg> answer([&](TvbkFormatTextDlg& D) {
            EXPECT_EQ(D.HelpFile, "plot-help.pdf");
            EXPECT_EQ(D.id_TextSettings, 1104);
            EXPECT_EQ(D.EditText->text(), QStringLiteral("Design point"));
            EXPECT_TRUE(D.RadioCoord->isChecked());
            TypeOver(D.EditText, QStringLiteral("Rating point"));
            D.SpinAngle->setFocus();
            // Selects the old number so that the typed digits replace it instead of being added to
            // it.
            D.SpinAngle->selectAll();
            QTest::keyClicks(D.SpinAngle, QStringLiteral("90"));
            Click(ok ? D.OKBtn : D.CancelBtn);
        });
        // With a text selected, Return opens the text dialog; in the axis test the same key, with
        // the pointer outside the plot, opened the axis dialog.
        p.Key(Qt::Key_Return);
        ASSERT_TRUE(answer.Came());
        EXPECT_EQ(answer.Caption, "Text format");
        EXPECT_EQ(text->Text().Value(), ok ? "Rating point" : "Design point");
        // The dialog takes degrees and the text stores radians: 90 becomes pi / 2, about 1.5708.
        EXPECT_NEAR(text->Angle().Value(), ok ? 3.141592653589793 / 2 : 0, 1e-12);
        // Entering 90 degrees also turns the alignment from normal to angular; Cancel leaves both
        // alone.
        EXPECT_EQ(text->TextAlignment, ok ? taAngular : taNormal);
        EXPECT_FALSE(s.SelectTextMode());
        EXPECT_EQ(s.SelectedText, nullptr);
    }

    // Draw-text mode: a click opens the dialog for a new text at the data
    // point; OK puts it on the plot, Cancel does not.
    for (const bool ok : {true, false}) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        s.SetDrawTextMode(true);
        TAnswer<TvbkFormatTextDlg> answer([&](TvbkFormatTextDlg& D) {
            EXPECT_TRUE(D.RadioCoord->isChecked());
            TypeOver(D.EditText, QStringLiteral("Note"));
            Click(ok ? D.OKBtn : D.CancelBtn);
        });
        p.Click(p.Px(4, 6));
        ASSERT_TRUE(answer.Came());
        // One click ends the mode, even when the dialog is cancelled.
        EXPECT_FALSE(s.DrawTextMode());
        // Has to be an assertion, because the block below reads text 1, which exists only after
        // OK.
        ASSERT_EQ(s.TheTexts().GetNumber(), ok ? 1 : 0);
        if (ok) {
            const TvbkTextSettings* t = s.TheTexts().Get(1);
            EXPECT_EQ(t->Text().Value(), "Note");
            EXPECT_EQ(t->TextAnchor().Value(), taCoordinates);
            // A click falls on a whole pixel, so the expected position is taken from At and not
            // from the exact 4 and 6.
            EXPECT_DOUBLE_EQ(t->XPos, p.At(4, 6).x);
            EXPECT_DOUBLE_EQ(t->YPos, p.At(4, 6).y);
        }
    }
}

TEST(PlotCommandDialogs, TheLogoCornerDialogIsPresetAndTakesTheClickedCorner)
{
    for (const bool ok : {true, false}) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        // Differs from the corner clicked later, so the preset, the change on OK and the unchanged
        // value on Cancel can be told apart.
        s.LogoLines().LogoRectInfo.Corner = DownRight;
        TAnswer<TvbkLogoCornerDlg> answer([&](TvbkLogoCornerDlg& D) {
            EXPECT_TRUE(D.RBDownRight->isChecked());
            Click(D.RBUpLeft);
            Click(ok ? D.OKBtn : D.CancelBtn);
        });
        s.SetLogoCorner();
        ASSERT_TRUE(answer.Came());
        EXPECT_EQ(answer.Caption, "Set logo corner");
        EXPECT_EQ(s.LogoLines().LogoRectInfo.Corner, ok ? UpLeft : DownRight);
    }
}

TEST(PlotCommandDialogs, TheMouseSelectDialogShowsTheRoundedRectangleAndSetsTheChosenAxes)
{
    struct TCase {
        const char* What;
        // Alt-drag from and to, in data units.
        TCoordinateSet From, To;
        // A pointer to member, so that each row can name the radio button expected to be checked
        // before any dialog exists.
        QRadioButton* TvbkMouseselectDlg::*Preset;
        // What the user does before the button.
        std::function<void(TvbkMouseselectDlg&)> Edit;
        bool Ok;
        std::array<double, 4> Expected;  // X min, max, Y min, max
    };
    // The start of the drag decides the preset: below the plot the X axis, left of it the Y axis,
    // inside it both. The dialog shows all four limits, but OK applies those of the chosen axes:
    // the first case shows Y as 0 to 7 and still leaves it at 0 to 10.
    const std::vector<TCase> cases = {
        {"below the plot: X preset, maximum typed over", {1.23, -0.5}, {4.56, 6.7}, &TvbkMouseselectDlg::RadioXAxis,
         [](TvbkMouseselectDlg& D) { TypeOver(D.EditXMax, QStringLiteral("6")); }, true, {1, 6, 0, 10}},
        {"below the plot: the Y axis chosen instead", {1.23, -0.5}, {4.56, 6.7}, &TvbkMouseselectDlg::RadioXAxis,
         [](TvbkMouseselectDlg& D) { Click(D.RadioYAxis); }, true, {0, 10, 0, 7}},
        {"inside: both", {1.23, 2.2}, {4.56, 6.7}, &TvbkMouseselectDlg::RadioZoom, [](TvbkMouseselectDlg&) {},
         true, {1, 5, 2, 7}},
        {"left of the plot: Cancel", {-0.5, 2.2}, {4.56, 6.7}, &TvbkMouseselectDlg::RadioYAxis,
         [](TvbkMouseselectDlg& D) { Click(D.RadioZoom); }, false, {0, 10, 0, 10}},
    };
    for (const TCase& c : cases) {
        TRealDialogsPlot p;
        TvbkPlotSurface& s = *p.S;
        std::array<std::string, 4> shown;
        TAnswer<TvbkMouseselectDlg> answer([&](TvbkMouseselectDlg& D) {
            EXPECT_TRUE((D.*c.Preset)->isChecked()) << c.What;
            // Read before Edit runs, as that may type over a limit.
            shown = {D.EditXMin->text().toStdString(), D.EditXMax->text().toStdString(),
                     D.EditYMin->text().toStdString(), D.EditYMax->text().toStdString()};
            c.Edit(D);
            if (&c == &cases.front()) {
                testsupport::SaveScreenshot(D, "mouse-select-from-drag");
            }
            Click(c.Ok ? D.OKBtn : D.CancelBtn);
        });
        // The answer is in place before the drag begins. Alt is given on press and release because
        // QTest::mouseMove takes no modifiers.
        QTest::mousePress(&s, Qt::LeftButton, Qt::AltModifier, p.Px(c.From.x, c.From.y));
        QTest::mouseMove(&s, p.Px(c.To.x, c.To.y));
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::AltModifier, p.Px(c.To.x, c.To.y));
        ASSERT_TRUE(answer.Came()) << c.What;
        EXPECT_EQ(answer.Caption, "Mouse select");
        // Rounded to the span's leading power of ten and kept within the
        // axes.
        const std::string yMin = c.From.y < 0 ? "0" : "2";
        const std::string xMin = c.From.x < 0 ? "0" : "1";
        // The X span 4.56 - 1.23 = 3.33 has the leading power 1, so the limits go outwards to 1
        // and 5; likewise 2.2 and 6.7 become 2 and 7. A start at -0.5 would round to -1 and is
        // held at the axis end, 0.
        EXPECT_EQ(shown, (std::array<std::string, 4>{xMin, "5", yMin, "7"})) << c.What;
        EXPECT_DOUBLE_EQ(s.XMin(), c.Expected[0]) << c.What;
        EXPECT_DOUBLE_EQ(s.XMax(), c.Expected[1]) << c.What;
        EXPECT_DOUBLE_EQ(s.YMin(), c.Expected[2]) << c.What;
        EXPECT_DOUBLE_EQ(s.YMax(), c.Expected[3]) << c.What;
        // Holds for the cases that gave the X axis a new maximum, 6 and 5. There the ticks must be
        // those NiceAxisStep works out for the same limits.
        if (c.Ok && c.Expected[1] != 10) {
            double step = 0;
            std::int32_t count = 0, minor = 0, decimals = 0;
            NiceAxisStep(c.Expected[0], c.Expected[1], step, count, minor, decimals);
            EXPECT_DOUBLE_EQ(s.XAxis().MajorTickSpace().Value(), step) << c.What;
            EXPECT_EQ(s.XAxis().MinorTickPrMajor().Value(), minor) << c.What;
        }
        EXPECT_TRUE(s.OverlayMarks().empty()) << c.What;
    }

    // A time axis shows its limits as durations and reads them back.
    TRealDialogsPlot t;
    TvbkPlotSurface& s = *t.S;
    s.YAxis().cMax().SetValue(7200);
    s.YAxis().LabelType().SetValue(ltTimeAxis);
    // Redrawn before the drag, as its data values of 1000 and 5000 lie far outside the earlier
    // range of 0 to 10.
    s.ReDraw();
    std::string shownMax;
    TAnswer<TvbkMouseselectDlg> answer([&](TvbkMouseselectDlg& D) {
        shownMax = D.EditYMax->text().toStdString();
        // The drag starts inside the plot, so the Y axis has to be chosen by hand. The X maximum
        // of 10 checked below shows that the other axis was left alone.
        Click(D.RadioYAxis);
        Click(D.OKBtn);
    });
    QTest::mousePress(&s, Qt::LeftButton, Qt::AltModifier, t.Px(2, 1000));
    QTest::mouseMove(&s, t.Px(6, 5000));
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::AltModifier, t.Px(6, 5000));
    ASSERT_TRUE(answer.Came());
    EXPECT_EQ(shownMax.substr(0, 9), "00 days. ") << shownMax;
    EXPECT_EQ(s.XMax(), 10);
    // The limits are rounded, so the test asks that the new range encloses the dragged one and not
    // for exact values.
    EXPECT_LE(s.YMin(), t.At(2, 1000).y);
    EXPECT_GE(s.YMax(), t.At(6, 5000).y);
    double step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    TTimeOptions options = 0;
    // Called with the limits the axis ended up with, so the expected step and time options follow
    // from whatever rounding took place.
    TimeAxisStep(s.YMin(), s.YMax(), step, count, minor, decimals, options, true);
    EXPECT_DOUBLE_EQ(s.YAxis().MajorTickSpace().Value(), step);
    EXPECT_EQ(s.YAxis().TimeOptions, options);
}

TEST(PlotCommandDialogs, LoadingACurveAsksForAnExistingFileAndItsColumns)
{
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "measured.dat";
    testsupport::WriteText(file, "1 2 5\n3 4 6\n5 6 7\n");
    // The file dialog "chooses" the file and keeps what it was asked.
    struct TRunner : TvbkFileDialogRunner {
        std::string File, Title;
        // The flags start as the opposite of what is expected, so a runner that was never called
        // fails the checks.
        bool PathMustExist = false, FileMustExist = false, Save = true;
        bool Run(TvbkOpenDialog& D) override
        {
            Title = D.Title;
            PathMustExist = D.PathMustExist;
            FileMustExist = D.FileMustExist;
            Save = D.IsSave();
            D.FileName = File;
            return true;
        }
    } runner;
    runner.File = file.string();
    // The runner is a local object set for the whole program. The previous one goes back right
    // after the load, before an assertion could leave the test early.
    TvbkFileDialogRunner* before = vbkSetFileDialogRunner(&runner);
    TRealDialogsPlot p;
    // The real column dialog: the third column as Y.
    TAnswer<TvbkColumnsDlg> answer([](TvbkColumnsDlg& D) {
        EXPECT_EQ(D.YColumn->currentText(), QStringLiteral("2"));
        D.YColumn->setFocus();
        // One step down from column 2 selects column 3, the values 5, 6 and 7.
        QTest::keyClick(D.YColumn, Qt::Key_Down);
        Click(D.OKBtn);
    });
    // Opens two dialogs in turn: the file dialog, answered by the runner, and the column dialog,
    // answered by TAnswer.
    p.S->LoadCurveFromDisk();
    vbkSetFileDialogRunner(before);
    EXPECT_TRUE(answer.Came());
    EXPECT_EQ(runner.Title, "Open");
    EXPECT_TRUE(runner.PathMustExist);
    EXPECT_TRUE(runner.FileMustExist);
    EXPECT_FALSE(runner.Save);
    // The plot starts with two curves, so the loaded one is the third.
    ASSERT_EQ(p.S->Curves().GetNumber(), 3);
    const TvbkCurve* loaded = p.Curve(3);
    ASSERT_EQ(loaded->GetNumber(), 3);
    EXPECT_EQ(loaded->GetX(2), 3);
    // The second row is 3 4 6. A Y of 6 proves that the chosen column was used, as the preset one
    // would give 4.
    EXPECT_EQ(loaded->GetY(2), 6);
}
