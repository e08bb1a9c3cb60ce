/*
 * Drives the plot surface's editing commands, by direct calls and by simulated clicks and keys,
 * and checks the curves, texts, axes and messages they leave behind. The tests work on a
 * TDrawnPlot, which starts with a low curve at y = 2 and a high one at y = 8. Its Dialogs member
 * stands in for the user: Answer accepts or cancels, and the Edit callbacks change the settings
 * being edited. Its Boxes member records messages and supplies the replies to questions. These
 * settings last until they are overwritten, and a command usually drops the selection, so the
 * steps inside a test depend on their order.
 */
#include "PlotInteractionSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>


using plottest::TDrawnPlot;
using testsupport::TempDir;

namespace {

// Copies a curve into plain pairs so that a whole curve can be compared in one expectation. Curve
// points count from 1 up to and including GetNumber(); an empty curve gives an empty vector.
std::vector<std::pair<double, double>> Points(const TvbkCurve& C)
{
    std::vector<std::pair<double, double>> p;
    for (std::int32_t i = 1; i <= C.GetNumber(); ++i) {
        p.emplace_back(C.GetX(i), C.GetY(i));
    }
    return p;
}

}  // namespace

// The cases share one plot and run in the order listed, so what one leaves behind is still there
// for the next. The first seven need an empty selection; the last two set their own.
TEST(PlotCommands, RefusalsExplainThemselvesAndChangeNothing)
{
    {
        // Before the first paint the plot and the axes cannot be formatted.
        testsupport::TestMessageRecorder boxes;
        plottest::TFakeDialogs dialogs;
        TvbkPlotSurface s;
        s.SetDialogs(&dialogs);
        EXPECT_FALSE(s.FormatPlot());
        EXPECT_FALSE(s.FormatXAxis());
        EXPECT_FALSE(s.FormatYAxis());
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError),
                  (std::vector<std::string>{"No curves on plot", "No curves on plot", "No curves on plot"}));
        EXPECT_TRUE(dialogs.Calls.empty());
    }
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    struct TCase {
        const char* Command;
        std::function<void()> Run;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {"FormatCurve", [&] { EXPECT_FALSE(s.FormatCurve()); }, "First select a curve"},
        {"ConnectEnds", [&] { s.ConnectEnds(); }, "First select a curve"},
        {"DeleteCurve", [&] { s.DeleteCurve(); }, "First select a curve"},
        {"SaveCurveToDisk", [&] { s.SaveCurveToDisk(); }, "First select a curve"},
        {"FormatText", [&] { EXPECT_FALSE(s.FormatText()); }, "First select text"},
        {"DeleteText", [&] { s.DeleteText(); }, "First select text"},
        {"FormatSelectedCurveType", [&] { s.FormatSelectedCurveType(); },
         "No curves selected or\n\rNo curves of this type"},
        {"FormatSelectedCurveType of type 0",
         [&] {
             // Type 0 marks a curve that belongs to no formattable type, so even a selected one is
             // refused. This line stays on the plot and is the third curve counted at the end of
             // the test.
             s.SelectedCurve = p.AddLine("Program", 5, clGreen, 0);
             s.FormatSelectedCurveType();
         },
         "Selected curve can't be formated"},
        {"DeleteCurve of a kept curve",
         [&] {
             s.SelectedCurve = p.Curve(1);
             // A refused delete still clears the selection, which the check after the command
             // relies on. The curve itself must survive.
             s.SelectedCurve->CanDelete = false;
             s.DeleteCurve();
             EXPECT_EQ(s.SelectedCurve, nullptr);
         },
         "This curve cannot be deleted"},
    };
    for (const TCase& c : cases) {
        // Cleared before each run so that the size check proves exactly one message per command,
        // not a total over the cases so far.
        p.Boxes.Messages.clear();
        c.Run();
        ASSERT_EQ(p.Boxes.Messages.size(), 1u) << c.Command;
        EXPECT_EQ(p.Boxes.Messages[0].Kind, TvbkMsgKind::mkError) << c.Command;
        EXPECT_EQ(p.Boxes.Messages[0].Text.toStdString(), c.Message) << c.Command;
    }
    // A refusal has to come before any dialog opens. The count of 3 is the two original curves
    // plus the type 0 line, and the 2 points on curve 1 show that ConnectEnds added nothing.
    EXPECT_TRUE(p.Dialogs.Calls.empty());
    EXPECT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(p.Curve(1)->GetNumber(), 2);
}

// Covers an insertion between two points, before the first and after the last. With points at 1, 3
// and 5, a click at x = 4 must give 1, 3, 4, 5, and one at x = 0.5 must give 0.5, 1, 3, 5.
TEST(PlotCommands, AddPointKeepsTheCurveInAscendingX)
{
    struct TCase {
        double Xc;
        double Yc;  // near the point it is meant for
        std::vector<double> Xs;
    };
    const std::vector<TCase> cases = {
        {4, 3.4, {1, 3, 4, 5}},
        {0.5, 1.2, {0.5, 1, 3, 5}},
        {6, 5.2, {1, 3, 5, 6}},
        {2, 1.8, {1, 2, 3, 5}},
    };
    for (const TCase& c : cases) {
        // A new plot for each case, because AddPoint changes the curve and the expected lists all
        // start from the same three points.
        TDrawnPlot p;
        TvbkPlotSurface& s = *p.S;
        s.ClearCurves();
        TvbkCurve diagonal(&s);
        for (double v : {1.0, 3.0, 5.0}) {
            diagonal.AddXY(v, v);
        }
        // The checks must use the pointer that InsertCurve returns: it is the curve on the plot,
        // while the local one only served to fill it.
        TvbkCurve* curve = s.InsertCurve(diagonal);
        s.ReDraw();
        const QPoint at = p.Px(c.Xc, c.Yc);
        s.AddPoint(at.x(), at.y());
        std::vector<double> xs;
        for (const auto& [x, y] : Points(*curve)) {
            xs.push_back(x);
        }
        ASSERT_EQ(xs.size(), c.Xs.size()) << c.Xc;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // The click goes through whole pixels, so the x that comes back is only close to the
            // one asked for; 0.03 axis units allow for that rounding.
            EXPECT_NEAR(xs[i], c.Xs[i], 0.03) << c.Xc << " point " << i + 1;
        }
    }
}

TEST(PlotCommands, DeletePointTakesTheNearestPointInsideThePlotOnly)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.ClearCurves();
    TvbkCurve c(&s);
    for (double v : {1.0, 3.0, 5.0, 7.0}) {
        // The points lie just above the X axis, at 0.2, so that a pointer just below the axis is
        // still close to one of them. Only the plot's edge can then explain why nothing is
        // deleted.
        c.AddXY(v, 0.2);
    }
    TvbkCurve* curve = s.InsertCurve(c);
    s.ReDraw();
    // Just below the X axis, right under a point: outside, nothing.
    const QPoint below = p.Px(3, -0.2);
    s.DeletePoint(below.x(), below.y());
    EXPECT_EQ(curve->GetNumber(), 4);
    // The inner point next to the pointer goes, not an end of its segment.
    const QPoint near3 = p.Px(3.2, 0.3);
    s.DeletePoint(near3.x(), near3.y());
    EXPECT_EQ(Points(*curve), (std::vector<std::pair<double, double>>{{1, 0.2}, {5, 0.2}, {7, 0.2}}));
}

TEST(PlotCommands, DeletingACurveAsksFirstAndTheLastOneUndrawsThePlot)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    std::vector<TvbkCurve*> deleted;
    // Records the pointers only. They are compared by address later and must not be dereferenced
    // once the curve has been deleted.
    s.OnBeforeDelete = [&](QObject* Sender, TvbkCurve* C) {
        EXPECT_EQ(Sender, &s);
        deleted.push_back(C);
    };
    // Ctrl with a click selects a curve without switching select mode on first. The click at 2.1
    // is slightly off the line at 2, so it also needs the pick tolerance.
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    ASSERT_EQ(s.SelectedCurve, p.Curve(1));
    // One prepared answer serves one question. The deletions further down prepare none and are
    // answered Yes.
    p.Boxes.Answers = {TvbkMsgAnswer::maNo};
    p.Key(Qt::Key_Delete);
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkConfirmation),
              std::vector<std::string>{"Are you sure you want to delete this curve?"});
    EXPECT_EQ(s.Curves().GetNumber(), 2);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(s.SelectedCurve, nullptr) << "the mark is gone and stays gone";

    // Yes: the handler sees the curve before it goes.
    TvbkCurve* low = p.Curve(1);
    // The curve has to be selected again, because answering No removed the selection.
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    p.Key(Qt::Key_Delete);
    EXPECT_EQ(deleted, std::vector<TvbkCurve*>{low});
    ASSERT_EQ(s.Curves().GetNumber(), 1);
    EXPECT_EQ(p.Curve(1)->Name().Value(), "High");
    EXPECT_TRUE(s.FirstDrawn);

    // The last curve: the plot is not drawn until it is painted again.
    s.DeleteACurve(1);
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_TRUE(s.Curves().Empty());
    EXPECT_FALSE(s.FirstDrawn);
    p.Boxes.Messages.clear();
    EXPECT_FALSE(s.FormatPlot());
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"No curves on plot"});
    // What FormatPlot needs is a painted plot, not a curve: after this redraw there are still no
    // curves, yet the command succeeds.
    s.ReDraw();
    EXPECT_TRUE(s.FormatPlot());

    // Removing curves by type forgets a selection among them.
    TvbkCurve* typed = p.AddLine("Typed", 3, clRed, 4);
    s.SelectedCurve = typed;
    s.DeleteCurveType(4);
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_TRUE(s.Curves().Empty());
    TvbkCurves back;
    s.SelectedCurve = p.AddLine("Moved", 3, clRed, 5);
    // Unlike DeleteCurveType, this hands the removed curves to the caller's list, which therefore
    // ends up holding one.
    s.DeleteCurves(5, back);
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_EQ(back.GetNumber(), 1);

    // DeleteACurve answered No does nothing.
    p.AddLine("Again", 4, clRed);
    p.Boxes.Answers = {TvbkMsgAnswer::maNo};
    s.DeleteACurve(1);
    EXPECT_EQ(s.Curves().GetNumber(), 1);
    // Still 2: neither the refused deletion nor the two removals by type reached OnBeforeDelete.
    // Only the deletions of single curves did.
    EXPECT_EQ(deleted.size(), 2u);
}

namespace {

// The warnings the plot logs while a test collects them.
QStringList HandlerLog;
// A plain function with a list at namespace scope, because qInstallMessageHandler takes a function
// pointer and a lambda with captures cannot be passed. Messages below or above warning level are
// dropped while it is installed.
void CollectHandlerLog(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type == QtWarningMsg)
        HandlerLog.append(Message);
}

}  // namespace

TEST(PlotCommands, FormattingCurvesAndCurveTypes)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    // A handler that fails does not stop the command.
    std::vector<TColor> seen;
    s.OnCurveFormat = [&](QObject* Sender, TvbkCurve* Old, TvbkCurve* New) {
        EXPECT_EQ(Sender, &s);
        // Recorded before the throw, so the colours show that the handler received both the old
        // state (red) and the new one (fuchsia).
        seen = {Old->Color(), New->Color()};
        throw std::runtime_error("handler failure");
    };
    p.Dialogs.EditCurve = [](TvbkLineStyle& Style, TvbkCurveLabel&) { Style.Color().SetValue(clFuchsia); };
    s.SetSelectCurveMode(true);
    p.Click(p.Px(5, 2.1));
    ASSERT_EQ(s.SelectedCurve, p.Curve(1));
    // The list outlives a test, so it is emptied before collecting. The previous handler is put
    // back straight after the command and before the ASSERT, which could otherwise leave the test
    // with the collector still installed.
    HandlerLog.clear();
    const QtMessageHandler before = qInstallMessageHandler(CollectHandlerLog);
    EXPECT_TRUE(s.FormatCurve());
    qInstallMessageHandler(before);
    // The failure is logged, not swallowed.
    ASSERT_EQ(HandlerLog.size(), 1u);
    EXPECT_TRUE(HandlerLog[0].contains("handler failure")) << HandlerLog[0].toStdString();
    EXPECT_EQ(p.Dialogs.Caption, "Edit selected curve");
    EXPECT_FALSE(p.Dialogs.TypeEdit);
    EXPECT_TRUE(p.Dialogs.NameGiven);
    EXPECT_EQ(seen, (std::vector<TColor>{clRed, clFuchsia}));
    EXPECT_EQ(p.Curve(1)->Color(), clFuchsia);
    EXPECT_FALSE(s.SelectCurveMode());
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_TRUE(p.Boxes.Messages.empty());

    // Cancelled: nothing changes, the mark goes.
    p.Dialogs.Answer = false;
    EXPECT_FALSE(s.FormatACurve(p.Curve(2)));
    EXPECT_EQ(p.Curve(2)->Color(), clBlue);
    EXPECT_EQ(s.SelectedCurve, nullptr);

    // A curve type formatted from an unlabelled curve takes its settings
    // from the type's settings curve (the labelled one) and changes every
    // curve of the type.
    p.Dialogs.Answer = true;
    TvbkCurve* labelled = p.AddLine("Labelled", 5, clGreen, 2);
    // The label is what makes this curve the settings curve of type 2. Without it the two curves
    // of the type could not be told apart in the checks below.
    labelled->CurveLabel().LabelType().SetValue(ltOnlyText);
    labelled->SetTypeName("Isotherms");
    TvbkCurve* plain = p.AddLine("Plain", 6, clMaroon, 2);
    p.Dialogs.EditCurve = [](TvbkLineStyle& Style, TvbkCurveLabel&) { Style.Color().SetValue(clNavy); };
    std::vector<QObject*> senders;
    std::vector<TColor> oldColours;
    std::vector<TvbkCurve*> news;
    s.OnCurveTypeFormat = [&](QObject* Sender, TvbkCurve* Old, TvbkCurve* New) {
        senders.push_back(Sender);
        oldColours.push_back(Old->Color());
        news.push_back(New);
    };
    // Selecting the maroon curve while the green one holds the settings separates the two roles:
    // the dialog must show green, but the handler must report the selected curve with its old
    // maroon.
    s.SelectedCurve = plain;
    s.FormatSelectedCurveType();
    EXPECT_TRUE(p.Dialogs.TypeEdit);
    EXPECT_EQ(p.Dialogs.Caption, "Edit curve-type: Isotherms");
    EXPECT_EQ(p.Dialogs.StyleColorSeen, clGreen);
    EXPECT_EQ(p.Dialogs.LabelTypeSeen, ltOnlyText);
    EXPECT_FALSE(p.Dialogs.NameGiven);
    // The type handler gets the host control as its sender, whereas OnCurveFormat above gets the
    // surface.
    EXPECT_EQ(senders, std::vector<QObject*>{&p.Host});
    EXPECT_EQ(oldColours, std::vector<TColor>{clMaroon});
    EXPECT_EQ(news, std::vector<TvbkCurve*>{plain});
    EXPECT_EQ(labelled->Color(), clNavy);
    EXPECT_EQ(plain->Color(), clNavy);
    EXPECT_EQ(p.Curve(1)->Color(), clFuchsia) << "other types stay";

    // FormatCurveType starts from the settings curve of the type.
    s.FormatCurveType(2);
    EXPECT_EQ(p.Dialogs.Caption, "Edit curve-type: Isotherms");
    // With only a type number given there is no selected curve to report, so the handler receives
    // the settings curve instead.
    EXPECT_EQ(news.back(), labelled);
}

TEST(PlotCommands, FormattingThePlotAndTheAxes)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    // Makes the host smaller than the surface, so that the size seen by the plot dialog later
    // shows which of the two was used.
    p.Host.resize(300, 250);
    std::vector<std::vector<double>> reports;
    s.OnFormatAxis = [&](QObject* Sender, std::uint8_t Axis, double OldMax, double OldMin) {
        EXPECT_EQ(Sender, &s);
        reports.push_back({double(Axis), OldMax, OldMin});
    };
    p.Dialogs.EditAxis = [](TvbkLogLinAxis& A) {
        A.cMin().SetValue(-5);
        A.cMax().SetValue(20);
    };
    EXPECT_TRUE(s.FormatYAxis());
    // The report holds the axis number (1 for Y) and then the old maximum and minimum, 10 and 0,
    // not the new range of -5 to 20.
    EXPECT_EQ(reports, (std::vector<std::vector<double>>{{1, 10, 0}}));
    EXPECT_EQ(s.YMin(), -5);
    EXPECT_EQ(s.YMax(), 20);
    s.ShownImage();  // the repaint that follows
    // Cancelled: the two end squares come and go, the axis stays.
    p.Dialogs.Answer = false;
    EXPECT_FALSE(s.FormatXAxis());
    EXPECT_TRUE(s.OverlayMarks().empty());
    EXPECT_EQ(reports.size(), 1u);
    // The edit callback that would set 20 is still in place, so 10 shows that cancelling kept the
    // old range.
    EXPECT_EQ(s.XMax(), 10);

    // The plot format sees the smaller of the surface's and the host's
    // sizes; OK takes the background colour into the control.
    p.Dialogs.Answer = true;
    p.Dialogs.EditPlot = [](TvbkPlotSettings& Settings) { Settings.SetColor(clYellow); };
    EXPECT_TRUE(s.FormatPlot());
    EXPECT_EQ(p.Dialogs.VisibleSeen, QSize(300, 250));
    EXPECT_EQ(s.Color(), clYellow);

    // The arguments are axis (0 for X), minimum, maximum, title, label decimals, major tick
    // spacing and minor ticks per major tick. The Y maximum of 20 from the earlier step must not
    // move.
    s.AxisFormat(0, 2, 4, "Time", 3, 0.5, 4);
    EXPECT_EQ(s.XMin(), 2);
    EXPECT_EQ(s.XMax(), 4);
    EXPECT_EQ(s.XAxis().Title().Value(), "Time");
    EXPECT_EQ(s.XAxis().LabelNumDec().Value(), 3);
    EXPECT_EQ(s.XAxis().MajorTickSpace().Value(), 0.5);
    EXPECT_EQ(s.XAxis().MinorTickPrMajor().Value(), 4);
    EXPECT_EQ(s.YMax(), 20);

    s.LogoLines().LogoRectInfo.Corner = DownRight;
    p.Dialogs.CornerChosen = UpLeft;
    s.SetLogoCorner();
    EXPECT_EQ(p.Dialogs.CornerSeen, DownRight);
    EXPECT_EQ(s.LogoLines().LogoRectInfo.Corner, UpLeft);
}

TEST(PlotCommands, TextsAreFormattedDrawnAndDeleted)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    // Draw-text mode: a click places a new text at data coordinates.
    p.Dialogs.EditText = [](TvbkTextSettings& T) { T.Text().SetValue("New note"); };
    s.SetDrawTextMode(true);
    p.Click(p.Px(4, 6));
    EXPECT_FALSE(s.DrawTextMode());
    ASSERT_EQ(s.TheTexts().GetNumber(), 1);
    TvbkTextSettings* t = s.TheTexts().Get(1);
    EXPECT_EQ(t->Text().Value(), "New note");
    EXPECT_EQ(t->TextAnchor().Value(), taCoordinates);
    // Compared with At(4, 6) and not with 4 and 6, because the click was rounded to a whole pixel
    // before it was turned back into data coordinates.
    EXPECT_DOUBLE_EQ(t->XPos, p.At(4, 6).x);
    EXPECT_DOUBLE_EQ(t->YPos, p.At(4, 6).y);
    // Cancelled: no text, the mode ends all the same.
    p.Dialogs.Answer = false;
    s.SetDrawTextMode(true);
    p.Click(p.Px(2, 2));
    EXPECT_FALSE(s.DrawTextMode());
    EXPECT_EQ(s.TheTexts().GetNumber(), 1);

    // Format the selected text (Enter), then delete it (No, then Yes).
    s.ReDraw();
    p.Dialogs.Answer = true;
    p.Dialogs.EditText = [](TvbkTextSettings& T) { T.Text().SetValue("Changed"); };
    s.SetSelectTextMode(true);
    p.Click({t->XCenter, t->YCenter});
    ASSERT_EQ(s.SelectedText, t);
    p.Key(Qt::Key_Return);
    EXPECT_EQ(t->Text().Value(), "Changed");
    EXPECT_FALSE(s.SelectTextMode());
    EXPECT_EQ(s.SelectedText, nullptr);

    // Shift with a click selects a text outside select mode, as Ctrl does for curves. The centre
    // is read again for each click because the text has changed since the first one.
    p.Click({t->XCenter, t->YCenter}, Qt::ShiftModifier);
    ASSERT_EQ(s.SelectedText, t);
    p.Boxes.Answers = {TvbkMsgAnswer::maNo};
    p.Key(Qt::Key_Delete);
    EXPECT_EQ(s.TheTexts().GetNumber(), 1);
    EXPECT_EQ(s.SelectedText, nullptr);
    // Selected anew, since the No above dropped the selection. No answer is prepared this time, so
    // the question gets Yes.
    p.Click({t->XCenter, t->YCenter}, Qt::ShiftModifier);
    p.Key(Qt::Key_Delete);
    EXPECT_EQ(s.TheTexts().GetNumber(), 0);
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkConfirmation),
              (std::vector<std::string>{"Are you sure you want to delete text?",
                                        "Are you sure you want to delete text?"}));
}

TEST(PlotCommands, ConnectEndsClosesTheSelectedCurve)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.SetSelectCurveMode(true);
    p.Click(p.Px(5, 7.9));
    ASSERT_EQ(s.SelectedCurve, p.Curve(2));
    s.ConnectEnds();
    // Closing appends a copy of the first point: (1, 8), (9, 8) becomes (1, 8), (9, 8), (1, 8).
    EXPECT_EQ(Points(*p.Curve(2)), (std::vector<std::pair<double, double>>{{1, 8}, {9, 8}, {1, 8}}));
    EXPECT_FALSE(s.SelectCurveMode());
}

TEST(PlotCommands, CurveFilesReportWhatFails)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    TempDir dir;
    // A tab-separated file is one field a line to the reader: the real
    // column dialog offers one column, and the numbers do not convert.
    const std::filesystem::path tabs = dir / "tabs.dat";
    testsupport::WriteText(tabs, "1\t2\n3\t4\n");
    p.Dialogs.OpenFile = tabs.string();
    {
        // Has to exist before the load starts, because the column dialog is modal and the load
        // does not return until something inside it presses OK. The block ends its life before the
        // next dialog is prepared.
        plottest::TWhenModal ok([](QWidget* Dialog) {
            auto* columns = qobject_cast<QDialog*>(Dialog);
            ASSERT_NE(columns, nullptr);
            QTest::mouseClick(static_cast<TvbkColumnsDlg*>(columns)->OKBtn, Qt::LeftButton);
        });
        s.LoadCurveFromDisk();
    }
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Wrong file format!"});
    EXPECT_EQ(s.Curves().GetNumber(), 2);
    // A file with blanks between the columns gives a drawn curve.
    const std::filesystem::path good = dir / "good.dat";
    testsupport::WriteText(good, "1 2\n3 4\n5 6\n");
    p.Dialogs.OpenFile = good.string();
    {
        plottest::TWhenModal ok([](QWidget* Dialog) {
            QTest::mouseClick(static_cast<TvbkColumnsDlg*>(Dialog)->OKBtn, Qt::LeftButton);
        });
        s.LoadCurveFromDisk();
    }
    ASSERT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(Points(*p.Curve(3)), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}, {5, 6}}));

    // Saving into a read-only folder (a tmpfs remounted read-only, which
    // holds even for root).
    const testsupport::ScopedReadOnlyFolder readOnly(dir / "ro");
    // Where the mount is not possible the rest of the test is skipped; the loading checks above
    // have already run by then.
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    const std::filesystem::path& folder = readOnly.path();
    ASSERT_TRUE(readOnly.MakeReadOnly());
    p.Boxes.Messages.clear();
    // SaveCurveToDisk refuses without a selection, so a curve is picked first. The failed save
    // must still end the mode and drop the selection.
    s.SetSelectCurveMode(true);
    p.Click(p.Px(5, 2.1));
    ASSERT_NE(s.SelectedCurve, nullptr);
    {
        plottest::TWhenModal save([&](QWidget* Dialog) {
            auto* dlg = static_cast<TvbkSeperatorDlg*>(Dialog);
            dlg->SetDirectory(folder.string());
            dlg->EditFileName->setText("curve.dat");
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
        });
        s.SaveCurveToDisk();
    }
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"File error, could not open file!"});
    EXPECT_FALSE(s.SelectCurveMode());
    EXPECT_EQ(s.SelectedCurve, nullptr);
    // Both commands save without a selected curve, as the previous step has just cleared it. Each
    // gets its own dialog helper and an emptied message list, so each has to report the failure
    // exactly once.
    for (const std::function<void()>& saveAll :
         std::vector<std::function<void()>>{[&] { s.SaveAllCurvesToDisk(); }, [&] { s.SaveCurvesToDisk(); }}) {
        p.Boxes.Messages.clear();
        plottest::TWhenModal save([&](QWidget* Dialog) {
            auto* dlg = static_cast<TvbkSeperatorDlg*>(Dialog);
            dlg->SetDirectory(folder.string());
            dlg->EditFileName->setText("all.dat");
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
        });
        saveAll();
        EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"File error, could not open file!"});
    }
}
