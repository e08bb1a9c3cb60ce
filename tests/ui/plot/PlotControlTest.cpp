// The plot control by real events: screen and page view, fitting, zooming
// by click with its cursors, the keys that scroll at the edges of the
// visible area, persistence in page view, and what it hands on from and to
// its surface.
#include "CvbkRecordingCanvas.h"
#include "PlotControlSupport.h"
#include "Zav.Base.BinaryIniFile.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using plottest::TPlotForm;

namespace {

QImage PictureOf(const QCursor& C)
{
    return C.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Records the key presses that reach a widget.
class TKeySpy : public QObject {
public:
    explicit TKeySpy(QWidget* W) { W->installEventFilter(this); }
    std::vector<int> Keys;
    bool eventFilter(QObject*, QEvent* E) override
    {
        if (E->type() == QEvent::KeyPress) {
            Keys.push_back(static_cast<QKeyEvent*>(E)->key());
        }
        return false;
    }
};

// The page fitted into the form's visible area.
void Fit(TPlotForm& F)
{
    F.Plot->SetWysiwygMode(true);
    F.Plot->FitToScreen();
    F.Paint();
}

}  // namespace

TEST(PlotControl, ANewPlotFillsItsParentInScreenView)
{
    TPlotForm f;
    EXPECT_EQ(f.Plot->geometry(), f.Form.rect());
    EXPECT_EQ(f.S->geometry(), f.Area()->rect());
    EXPECT_EQ(f.Area()->size(), QSize(640, 480));
    EXPECT_FALSE(f.Plot->WysiwygMode());
    EXPECT_FALSE(f.Plot->Zooming());
    EXPECT_FALSE(f.S->Zooming);
    EXPECT_FALSE(f.Bars());
    EXPECT_EQ(f.S->Host(), f.Plot);
    EXPECT_EQ(f.Plot->Color(), clBtnFace);
    EXPECT_EQ(f.Area()->palette().color(QPalette::Window), vbkToQColor(clBtnFace));
    EXPECT_EQ(f.Plot->BackColor(), clWindow);
    EXPECT_EQ(f.Plot->PlotColor(), clWindow);
    EXPECT_EQ(f.Plot->CurveSelectColor(), clActiveCaption);
    EXPECT_EQ(f.Plot->KeyIntX(), 1);
    EXPECT_TRUE(f.Plot->CursorMaxMin());
    EXPECT_FALSE(f.Plot->LogCoordinates());
    EXPECT_TRUE(f.S->FirstDrawn);

    // It follows its parent.
    f.Form.resize(500, 300);
    EXPECT_EQ(f.Plot->geometry(), QRect(0, 0, 500, 300));
    EXPECT_EQ(f.S->size(), QSize(500, 300));
    // A plot told not to keeps its place.
    f.Plot->SetAlign(alNone);
    f.Form.resize(700, 500);
    EXPECT_EQ(f.Plot->size(), QSize(500, 300));
}

TEST(PlotControl, PageViewShowsThePaperAtScaleOneAndASecondSwitchChangesNothing)
{
    TPlotForm f;
    f.Plot->SetWysiwygMode(true);
    f.Paint();
    // The fallback A4 page of 793.92 x 1122.24 pixels at 96 dpi.
    EXPECT_EQ(f.S->size(), QSize(794, 1122));
    EXPECT_EQ(f.S->pos(), QPoint(0, 0));
    EXPECT_TRUE(f.S->WysiwygMode());
    EXPECT_DOUBLE_EQ(f.S->Scale(), 1);
    EXPECT_TRUE(f.HBar()->isVisible());
    EXPECT_TRUE(f.VBar()->isVisible());
    EXPECT_EQ(f.HBar()->maximum(), 794 - f.Area()->width());

    f.HBar()->setValue(40);
    f.VBar()->setValue(90);
    f.S->SetScale(1.25);
    f.Plot->SetWysiwygMode(true);
    EXPECT_EQ(f.HBar()->value(), 40);
    EXPECT_EQ(f.VBar()->value(), 90);
    EXPECT_DOUBLE_EQ(f.S->Scale(), 1.25);

    f.Plot->SetWysiwygMode(false);
    EXPECT_FALSE(f.S->WysiwygMode());
    EXPECT_DOUBLE_EQ(f.S->Scale(), 1);
    EXPECT_EQ(f.S->geometry(), f.Area()->rect());
    EXPECT_FALSE(f.Bars());
}

TEST(PlotControl, PageViewBeforeTheFirstPaintSizesTheSurfaceButLeavesItsModeOff)
{
    TPlotForm f(640, 480, false);
    EXPECT_FALSE(f.S->FirstDrawn);
    f.Plot->SetWysiwygMode(true);
    EXPECT_TRUE(f.Plot->WysiwygMode());
    EXPECT_FALSE(f.S->WysiwygMode());
    f.ShowAndPaint();
    EXPECT_EQ(f.S->size(), QSize(794, 1122));
    EXPECT_FALSE(f.S->WysiwygMode());
    // On again: the plot's mode is on already.
    f.Plot->SetWysiwygMode(true);
    EXPECT_FALSE(f.S->WysiwygMode());
    // Off and on brings both into line.
    f.Plot->SetWysiwygMode(false);
    f.Plot->SetWysiwygMode(true);
    EXPECT_TRUE(f.S->WysiwygMode());
}

TEST(PlotControl, FitToScreenCentresTheLargestPageThatFitsWithoutScrollBars)
{
    TPlotForm f;
    f.Plot->SetWysiwygMode(true);
    f.HBar()->setValue(100);
    ASSERT_TRUE(f.Bars());
    f.Plot->FitToScreen();
    f.Paint();
    // The scroll bars of the unfitted page are gone, and the second pass
    // fitted the page into the whole area they left.
    EXPECT_FALSE(f.Bars());
    ASSERT_EQ(f.Area()->size(), QSize(640, 480));
    const double s = std::min(640 / f.Paper().width(), 480 / f.Paper().height());
    EXPECT_DOUBLE_EQ(f.S->Scale(), s);
    EXPECT_EQ(f.S->size(), f.PaperAt(s));
    EXPECT_EQ(f.S->pos(), QPoint((640 - f.S->width()) / 2, (480 - f.S->height()) / 2));
    EXPECT_GT(f.S->x(), 100);
    EXPECT_TRUE(f.S->isVisible());

    // A landscape area fits the page's width instead.
    f.Form.resize(1800, 700);
    f.Plot->FitToScreen();
    EXPECT_FALSE(f.Bars());
    EXPECT_EQ(f.S->height(), 700);

    // In screen view it only fills the area; the scale stays.
    f.Plot->SetWysiwygMode(false);
    f.S->SetScale(1.5);
    f.Plot->FitToScreen();
    EXPECT_EQ(f.S->geometry(), f.Area()->rect());
    EXPECT_DOUBLE_EQ(f.S->Scale(), 1.5);
}

TEST(PlotControl, AClickZoomDoublesThePageAndCentresTheClickedPoint)
{
    TPlotForm f;
    Fit(f);
    const QSize fitted = f.S->size();
    const double s = f.S->Scale();
    f.Plot->Zoom(2);
    EXPECT_TRUE(f.Plot->Zooming());
    EXPECT_TRUE(f.S->Zooming);
    // The zoom-in cursor, with its hot spot in the lens.
    EXPECT_EQ(PictureOf(f.S->cursor()), PictureOf(vbkPlotCursor(crZoomIn)));
    EXPECT_EQ(f.S->cursor().hotSpot(), QPoint(12, 12));

    // A point away from the page's middle, on the page centred in the area.
    const QPoint at(170, 160);
    f.ClickSurface(at);
    f.Paint();
    EXPECT_FALSE(f.Plot->Zooming());
    EXPECT_FALSE(f.S->Zooming);
    EXPECT_NE(PictureOf(f.S->cursor()), PictureOf(vbkPlotCursor(crZoomIn)));
    EXPECT_DOUBLE_EQ(f.S->Scale(), 2 * s);
    EXPECT_EQ(f.S->size(), QSize(2 * fitted.width(), 2 * fitted.height()));
    EXPECT_TRUE(f.HBar()->isVisible());
    EXPECT_TRUE(f.VBar()->isVisible());
    // The clicked point of the page sits in the middle of the visible area
    // that the scroll bars leave.
    const QPoint centre(f.Area()->width() / 2, f.Area()->height() / 2);
    const QPoint now = f.S->pos() + 2 * at;
    EXPECT_LE(std::abs(now.x() - centre.x()), 1) << now.x() << " " << centre.x();
    EXPECT_LE(std::abs(now.y() - centre.y()), 1) << now.y() << " " << centre.y();
    EXPECT_TRUE(f.Boxes.Messages.empty());

    // A second zoom of the scrolled page keeps the point under the pointer.
    f.Plot->Zoom(2);
    const QPoint inArea(f.Area()->width() / 2 + 30, f.Area()->height() / 2 - 20);
    const QPoint onPage = inArea - f.S->pos();
    f.ClickSurface(onPage);
    EXPECT_DOUBLE_EQ(f.S->Scale(), 4 * s);
    const QPoint again = f.S->pos() + 2 * onPage;
    EXPECT_LE(std::abs(again.x() - f.Area()->width() / 2), 1);
    EXPECT_LE(std::abs(again.y() - f.Area()->height() / 2), 1);
}

TEST(PlotControl, ZoomingOutOfAFittedPageFitsItAgain)
{
    TPlotForm f;
    Fit(f);
    const QRect fitted = f.S->geometry();
    const double s = f.S->Scale();
    f.Plot->Zoom(0.5);
    EXPECT_EQ(PictureOf(f.S->cursor()), PictureOf(vbkPlotCursor(crZoomOut)));
    f.ClickSurface({100, 100});
    EXPECT_FALSE(f.Plot->Zooming());
    EXPECT_EQ(f.S->geometry(), fitted);
    EXPECT_DOUBLE_EQ(f.S->Scale(), s);
    EXPECT_FALSE(f.Bars());
}

TEST(PlotControl, AZoomPastTheLargestPageSaysSoAndKeepsTheSize)
{
    // 1e7 times the page passes 2147483647 pixels, which a 32-bit size
    // cannot hold; 100 times passes the picture the surface can paint.
    for (double factor : {1e7, 100.0}) {
        SCOPED_TRACE(factor);
        TPlotForm f;
        Fit(f);
        const QRect fitted = f.S->geometry();
        const double s = f.S->Scale();
        f.Plot->Zoom(factor);
        f.ClickSurface({120, 200});
        EXPECT_EQ(f.Boxes.Texts(TvbkMsgKind::mkInformation), std::vector<std::string>{"Can not zoom more"});
        EXPECT_EQ(f.S->geometry(), fitted);
        EXPECT_DOUBLE_EQ(f.S->Scale(), s);
        EXPECT_FALSE(f.Plot->Zooming());
        EXPECT_FALSE(f.S->Zooming);
    }
}

TEST(PlotControl, RestoreZoomAndRestoreWysiwygModeLayThePageOutAgain)
{
    TPlotForm f;
    Fit(f);
    f.Plot->Zoom(2);
    f.ClickSurface({170, 160});
    const double zoomed = f.S->Scale();
    ASSERT_GT(f.HBar()->value(), 0);

    // Another paper: the page is laid out for it at the scale it had.
    f.NoPrinter.Count = 1;
    f.NoPrinter.DpiX = f.NoPrinter.DpiY = 300;
    f.NoPrinter.PhysW = 2550;  // Letter, 8.5 x 11 inches
    f.NoPrinter.PhysH = 3300;
    f.NoPrinter.PageW = 2450;
    f.NoPrinter.PageH = 3200;
    f.Plot->RestoreWysiwygMode();
    EXPECT_DOUBLE_EQ(f.S->Scale(), zoomed);
    EXPECT_EQ(f.S->size(), f.PaperAt(zoomed));
    EXPECT_EQ(f.S->size(), QSize(RoundHalfEven(zoomed * 816), RoundHalfEven(zoomed * 1056)));
    EXPECT_EQ(f.HBar()->value(), 0);
    EXPECT_EQ(f.VBar()->value(), 0);

    f.Plot->RestoreZoom();
    EXPECT_DOUBLE_EQ(f.S->Scale(), 1);
    EXPECT_EQ(f.S->geometry(), QRect(0, 0, 816, 1056));

    // In screen view neither touches the scale, and the surface fills.
    f.Plot->SetWysiwygMode(false);
    f.Plot->RestoreWysiwygMode();
    f.Plot->RestoreZoom();
    EXPECT_EQ(f.S->geometry(), f.Area()->rect());
}

TEST(PlotControl, SavingAndLoadingInPageViewLeaveThePageViewOn)
{
    TPlotForm f;
    Fit(f);
    std::ostringstream out(std::ios::binary);
    f.Plot->SaveToFile(out, 3);
    EXPECT_TRUE(f.Plot->WysiwygMode());
    EXPECT_TRUE(f.S->WysiwygMode());
    EXPECT_EQ(f.S->size(), f.PaperAt(1));

    // What was stored is the plot in screen view.
    TvbkPlotSurface back;
    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(back.LoadFromFile(in, 3));
    EXPECT_FALSE(back.PlotSettings().WysiwygMode());
    EXPECT_DOUBLE_EQ(back.PlotSettings().Scale(), 1);

    std::istringstream again(out.str(), std::ios::binary);
    ASSERT_TRUE(f.Plot->LoadFromFile(again, 3));
    EXPECT_TRUE(f.Plot->WysiwygMode());
    EXPECT_TRUE(f.S->WysiwygMode());
    EXPECT_EQ(f.Plot->Curves().GetNumber(), 2);

    TvbkBinaryIniFile ini(false);
    f.Plot->SaveToIni(ini);
    f.Plot->SaveSettingsIni("Plot1", ini);
    EXPECT_FALSE(ini.ReadBool("S", "WM", true));
    EXPECT_TRUE(f.S->WysiwygMode());
    f.Plot->LoadFromIni(ini);
    f.Plot->LoadSettingsIni("Plot1", ini);
    EXPECT_TRUE(f.S->WysiwygMode());
    EXPECT_EQ(f.Plot->Curves().GetNumber(), 2);
}

TEST(PlotControl, TheArrowKeysScrollAtTheEdgesOfTheVisibleArea)
{
    TPlotForm f;
    f.Plot->SetWysiwygMode(true);
    f.Paint();
    f.S->setFocus();
    f.Plot->SetKeyIntX(3);
    f.Plot->SetKeyIntY(4);
    f.HBar()->setValue(100);
    f.VBar()->setValue(200);
    const int cw = f.Area()->width();
    const int ch = f.Area()->height();

    // At the right edge Right scrolls by KeyIntX; the pointer stays there.
    f.PointAt({cw, 150});
    QTest::keyClick(f.S, Qt::Key_Right);
    EXPECT_EQ(f.HBar()->value(), 103);
    EXPECT_EQ(f.PointerInArea(), QPoint(cw, 150));
    // At the bottom Down by KeyIntY.
    f.PointAt({300, ch});
    QTest::keyClick(f.S, Qt::Key_Down);
    EXPECT_EQ(f.VBar()->value(), 204);
    EXPECT_EQ(f.PointerInArea(), QPoint(300, ch));
    // Near the left edge Left scrolls back and the pointer is held at 5.
    f.PointAt({5, 150});
    QTest::keyClick(f.S, Qt::Key_Left);
    EXPECT_EQ(f.HBar()->value(), 100);
    EXPECT_EQ(f.PointerInArea(), QPoint(5, 150));
    // Inside the area the key only moves the pointer.
    f.PointAt({300, 150});
    QTest::keyClick(f.S, Qt::Key_Right);
    EXPECT_EQ(f.HBar()->value(), 100);
    EXPECT_EQ(f.PointerInArea(), QPoint(303, 150));
}

TEST(PlotControl, KeysWithThePointerOffTheSurfaceGoOnToQt)
{
    TPlotForm f;
    Fit(f);
    f.S->setFocus();
    TKeySpy plotSees(f.Plot);
    // On the button face left of the fitted page.
    f.PointAt({20, 200});
    ASSERT_LT(20, f.S->x());
    QTest::keyClick(f.S, Qt::Key_Right);
    EXPECT_EQ(plotSees.Keys, std::vector<int>{Qt::Key_Right});
    EXPECT_TRUE(f.Pointer.Moves.empty());

    // On the page, without scroll bars, the surface takes it.
    f.PointAt({f.S->x() + 50, 200});
    QTest::keyClick(f.S, Qt::Key_Right);
    EXPECT_EQ(plotSees.Keys.size(), 1U);
    EXPECT_EQ(f.Pointer.Moves, std::vector<QPoint>{QPoint(1, 0)});
    // A key the surface has no use for goes on too.
    QTest::keyClick(f.S, Qt::Key_A);
    EXPECT_EQ(plotSees.Keys.back(), Qt::Key_A);
}

TEST(PlotControl, TheSurfacesApiAndEventsReachTheCaller)
{
    TPlotForm f;
    // The axes are the surface's own objects.
    EXPECT_EQ(&f.Plot->XAxis(), &f.S->XAxis());
    EXPECT_EQ(&f.Plot->YAxis(), &f.S->YAxis());
    EXPECT_EQ(&f.Plot->Curves(), &f.S->Curves());

    // Title lines of two calls without ClearTitle in between.
    TvbkLogoList first;
    first.Add({"Pack 1"});
    f.Plot->SetTitleRect(true, first, UpLeft, clBlack, bsClear);
    TvbkLogoList second;
    second.Add({"R744 booster"});
    f.Plot->SetTitleRect(true, second, UpLeft, clBlack, bsClear);
    TvbkRecordingCanvas rec;
    f.S->ReDraw(rec);
    std::vector<std::string> texts;
    for (const TvbkCanvasCall& c : rec.CallsNamed("TextOut")) {
        texts.push_back(c.Text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pack 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "R744 booster"), texts.end());

    // The curve a caller frees after DrawCurve leaves the plot's copy.
    EXPECT_EQ(f.Plot->Curves().GetCurve(1)->GetNumber(), 2);

    // OnTwoPointsAdded and OnMeasure come with the plot as Sender.
    std::vector<QObject*> senders;
    f.Plot->OnTwoPointsAdded = [&](QObject* Sender) { senders.push_back(Sender); };
    f.Plot->ClearCurves();
    f.Plot->AddCurve(clGreen, "Live", true);
    EXPECT_TRUE(f.Plot->AddToCurveXY(1, 1, 5));
    EXPECT_TRUE(f.Plot->AddToCurveXY(1, 9, 5));
    EXPECT_EQ(senders, std::vector<QObject*>{f.Plot});
    f.Plot->OnMeasure = [&](QObject* Sender, double, double, double, double) { senders.push_back(Sender); };
    f.Paint();
    f.Plot->SetMeasure(true);
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    f.Plot->CoordinateToScreen(3, 3, x1, y1);
    f.Plot->CoordinateToScreen(7, 6, x2, y2);
    f.ClickSurface({x1, y1});
    f.ClickSurface({x2, y2});
    EXPECT_EQ(senders, (std::vector<QObject*>{f.Plot, f.Plot}));

    // A form's OnMouseDown sees the curve the surface selected.
    f.Plot->SetSelectCurveMode(true);
    TvbkCurve* seen = nullptr;
    f.Plot->OnMouseDown = [&](QObject* Sender, Qt::MouseButton, TShiftState, int, int) {
        EXPECT_EQ(Sender, f.Plot);
        seen = f.S->SelectedCurve;
    };
    std::vector<std::string> events;
    f.Plot->OnMouseUp = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { events.push_back("up"); };
    f.Plot->OnClick = [&](QObject*) { events.push_back("click"); };
    std::int32_t cx = 0, cy = 0;
    f.Plot->CoordinateToScreen(4, 5, cx, cy);
    f.ClickSurface({cx, cy + 2});
    EXPECT_EQ(seen, f.Plot->Curves().GetCurve(1));
    EXPECT_EQ(events, (std::vector<std::string>{"up", "click"}));
}

TEST(PlotControl, PageViewScalesFontsLineWidthsAndPointLabels)
{
    TPlotForm f;
    TvbkCurve* c = f.Plot->Curves().GetCurve(1);
    c->SetWidth(4);
    TvbkCoordinate* node = c->Node(1);
    node->ShowLabel.SetValue(true);
    node->LabelText.SetValue("Te");
    TvbkFontData font = node->LabelFont.Value();
    vbkSetFontSize(font, 20);
    node->LabelFont.SetValue(font);
    f.Plot->SetWysiwygMode(true);
    f.Paint();
    f.S->SetScale(0.5);

    TvbkRecordingCanvas rec;
    f.S->ReDraw(rec);
    const auto size = [&](const std::string& Text) {
        for (const TvbkCanvasCall& call : rec.CallsNamed("TextOut")) {
            if (call.Text == Text) {
                return call.Font.Size;
            }
        }
        return -1;
    };
    // The point label at half its size, as the axis labels (10 points).
    EXPECT_EQ(size("Te"), 10);
    EXPECT_EQ(size("4"), 5);
    bool halfWidth = false;
    for (const TvbkCanvasCall& call : rec.CallsNamed("LineTo")) {
        halfWidth = halfWidth || (call.Pen.Color == clRed && call.Pen.Width == 2);
    }
    EXPECT_TRUE(halfWidth);

    // In screen view the label keeps its own size.
    f.Plot->SetWysiwygMode(false);
    rec.Clear();
    f.S->ReDraw(rec);
    EXPECT_EQ(size("Te"), 20);
}

TEST(PlotControl, ARedrawAfterANewRangeShowsNothingOfTheOldOne)
{
    // A log plot as a caller fills it: curves drawn, then the axes to the
    // data and a redraw. The corner labels of the first range (1000 at the
    // right end) must not stay beside the new ones.
    TPlotForm f;
    f.Plot->ClearCurves();
    for (TvbkLogLinAxis* a : {&f.Plot->XAxis(), &f.Plot->YAxis()}) {
        a->cMin().SetValue(1);
        a->cMax().SetValue(1000);
        a->SetAxisType(atLog);
        a->MinorTickPrMajor().SetValue(8);
    }
    f.Paint();
    std::unique_ptr<TvbkCurve> c = f.Plot->GetCurve();
    c->AddXY(2.5, 3);
    c->AddXY(350, 60);
    c->SetColor(clRed);
    f.Plot->DrawCurve(*c);
    f.Plot->FreeCurve(c);
    f.Plot->AutoXMaxMin();
    f.Plot->AutoYMaxMin();
    ASSERT_DOUBLE_EQ(f.Plot->XAxis().cMax().Value(), 400);
    f.Plot->ReDraw();
    const QImage redrawn = f.S->ShownImage();
    f.S->Invalidate();
    EXPECT_EQ(redrawn, f.S->ShownImage());
}

TEST(PlotControl, TheForwardedCommandsRefuseWithTheSurfacesMessages)
{
    // A drawn plot without printers, selections or texts.
    TPlotForm f;
    struct TCase {
        const char* Command;
        std::function<void()> Run;
        const char* Message;
    };
    const std::vector<TCase> drawn = {
        {"Print", [&] { f.Plot->Print(); }, "There are no printers on this computer!"},
        {"JustPrint", [&] { f.Plot->JustPrint(2); }, "There are no printers on this computer!"},
        {"PrintSetup", [&] { f.Plot->PrintSetup(); }, "There are no printers on this computer!"},
        {"FormatCurve", [&] { EXPECT_FALSE(f.Plot->FormatCurve()); }, "First select a curve"},
        {"DeleteCurve", [&] { f.Plot->DeleteCurve(); }, "First select a curve"},
        {"ConnectEnds", [&] { f.Plot->ConnectEnds(); }, "First select a curve"},
        {"SaveCurveToDisk", [&] { f.Plot->SaveCurveToDisk(); }, "First select a curve"},
        {"FormatText", [&] { EXPECT_FALSE(f.Plot->FormatText()); }, "First select text"},
        {"DeleteText", [&] { f.Plot->DeleteText(); }, "First select text"},
        {"FormatSelectedCurveType", [&] { f.Plot->FormatSelectedCurveType(); },
         "No curves selected or\n\rNo curves of this type"},
    };
    // Clear leaves the plot not drawn until its next paint.
    const std::vector<TCase> cleared = {
        {"FormatPlot", [&] { EXPECT_FALSE(f.Plot->FormatPlot()); }, "No curves on plot"},
        {"FormatXAxis", [&] { EXPECT_FALSE(f.Plot->FormatXAxis()); }, "No curves on plot"},
        {"FormatYAxis", [&] { EXPECT_FALSE(f.Plot->FormatYAxis()); }, "No curves on plot"},
        {"Print", [&] { f.Plot->Print(); }, "No curves on plot"},
        {"PageSetup", [&] { EXPECT_FALSE(f.Plot->PageSetup()); }, "No curves on plot"},
        {"CopyToClipboard", [&] { f.Plot->CopyToClipboard(); }, "No curves on plot"},
        {"SaveImage", [&] { f.Plot->SaveImage(); }, "No curves on plot"},
    };
    const auto run = [&](const std::vector<TCase>& Cases) {
        for (const TCase& c : Cases) {
            f.Boxes.Messages.clear();
            c.Run();
            EXPECT_EQ(f.Boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{c.Message}) << c.Command;
            EXPECT_EQ(f.Boxes.Messages.size(), 1U) << c.Command;
        }
    };
    run(drawn);
    EXPECT_EQ(f.Plot->Curves().GetNumber(), 2);
    f.Plot->Clear();
    EXPECT_TRUE(f.Plot->Curves().Empty());
    run(cleared);
}
