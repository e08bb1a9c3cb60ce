/*
 * Checks a plot surface from its coordinate arithmetic up to finished pictures. Small helpers set
 * margins, ranges and curve points. Most geometry and drawing-order tests then draw on a recording
 * canvas and read back the calls, while others compare real pixels from the surface's own image.
 * Tests that call the coordinate functions directly must first update the conversion factors and
 * the scaling, and page view needs one earlier draw. The last part builds one fixed plot, used
 * both for a pixel comparison with a stored picture and for the page view.
 */
#include "CvbkPlotSurface.h"
#include "CvbkQPainterCanvas.h"
#include "CvbkRecordingCanvas.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"
#include "vbkMath.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The arguments run left, right, top, bottom. With all four in pixels the plot area is known
// exactly, so the tests can state screen positions as whole numbers that do not depend on the
// resolution of the device.
void PixMargins(TvbkPlotSurface& S, std::int32_t L, std::int32_t R, std::int32_t T, std::int32_t B)
{
    const std::pair<TvbkMarginValue*, std::int32_t> m[] = {
        {&S.XLeft(), L}, {&S.XRight(), R}, {&S.YTop(), T}, {&S.YBottom(), B}};
    for (auto [margin, v] : m) {
        // The unit goes in before the number, so that the number is entered as pixels and not in
        // whatever unit the margin had.
        margin->SetUnitType(utPix);
        margin->SetMarginValue(v);
    }
}

void Range(TvbkLogLinAxis& A, double Lo, double Hi)
{
    A.cMin().SetValue(Lo);
    A.cMax().SetValue(Hi);
}

// Appends to the points already in the curve, so a test that wants exactly the given points must
// pass a fresh curve.
void Fill(TvbkCurve& c, const std::vector<std::pair<double, double>>& P, TColor C)
{
    for (const auto& [x, y] : P) {
        c.AddXY(x, y);
    }
    c.SetColor(C);
}

// Keeps drawing order and duplicates, so a caller can count how often a text was written.
std::vector<std::string> Texts(const TvbkRecordingCanvas& R)
{
    std::vector<std::string> out;
    for (const TvbkCanvasCall& c : R.Calls) {
        if (c.Name == "TextOut") {
            out.push_back(c.Text);
        }
    }
    return out;
}

// Pixels of exactly this colour.
int CountColour(const QImage& Image, QRgb C)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            // The mask drops the alpha byte, so two pixels with the same red, green and blue match
            // whatever their alpha. Antialiased or blended shades do not count.
            n += (Image.pixel(x, y) & 0xFFFFFF) == (C & 0xFFFFFF) ? 1 : 0;
        }
    }
    return n;
}

// The plot draws without a printer: the A4 page stands in.
struct NoPrinter {
    plottest::TFakePrinter Printer;
    plottest::TScopedPrinter Scope{Printer};
    NoPrinter() { Printer.Count = 0; }
};

}  // namespace

// Works through the arithmetic with round numbers. The plot area is 450 - 50 = 400 pixels wide and
// 300 - 40 = 260 high, so a range of 10 gives 40 pixels per unit across and 26 upwards.
TEST(PlotSurface, GeometryConvertsRoundsAndWidensDegenerateRanges)
{
    TvbkPlotSurface s;
    s.resize(450, 300);
    PixMargins(s, 50, 0, 20, 20);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    // The factors and then the scaling are brought up to date by hand, because nothing has been
    // painted yet and the conversions below depend on them.
    s.UpdateConvFactor(s.Canvas());
    s.UpdateScaling();
    EXPECT_DOUBLE_EQ(s.Xom(), 40);
    std::int32_t x = 0, y = 0;
    // Across, 50 + 2.5 * 40 = 150. Down, the bottom edge lies at 280 and 5 * 26 = 130 is taken off
    // it, which gives 150 as well, since screen Y grows downwards.
    s.CoordinateToScreen(2.5, 5, x, y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 150);
    double xc = 0, yc = 0;
    s.ScreenToCoordinate(150, 150, xc, yc);
    EXPECT_DOUBLE_EQ(xc, 2.5);
    EXPECT_DOUBLE_EQ(yc, 5);
    // 2.5 and 3.5 pixels right of the left edge: to the even pixel.
    s.CoordinateToScreen(0.0625, 5, x, y);
    // 50 + 0.0625 * 40 = 52.5 goes down to 52 and 53.5 goes up to 54. Rounding halves upwards
    // would give 53 for the first.
    EXPECT_EQ(x, 52);
    s.CoordinateToScreen(0.0875, 5, x, y);
    EXPECT_EQ(x, 54);

    // A logarithmic Y axis down to 0 is drawn linear; a Y range of no span
    // without curves is widened to 1e-11.
    Range(s.YAxis(), 1, 100);
    s.YAxis().SetAxisType(atLog);
    ASSERT_EQ(s.YAxisType(), atLog);
    s.UpdateScaling();
    EXPECT_DOUBLE_EQ(s.Yom(), 130);  // 260 pixels over two decades
    Range(s.YAxis(), 0, 100);
    s.UpdateScaling();
    EXPECT_EQ(s.YAxisType(), atLinear);
    Range(s.YAxis(), 5, 5);
    s.UpdateScaling();
    EXPECT_NEAR(s.YMax() - s.YMin(), 1e-11, 1e-17);
    // The tick spacing follows the widened span: a tenth of 1e-11, with one minor tick per major
    // one.
    EXPECT_NEAR(s.YAxis().MajorTickSpace().Value(), 1e-12, 1e-18);
    EXPECT_EQ(s.YAxis().MinorTickPrMajor().Value(), 1);

    // A plot of no width cannot turn a pixel into data.
    PixMargins(s, 225, 225, 20, 20);
    // Margins of 225 on both sides use up the whole width of 450. The scaling itself accepts this;
    // the error comes only when a pixel is turned back into a value.
    s.UpdateScaling();
    EXPECT_THROW(s.ScreenToCoordinate(100, 100, xc, yc), EMathError);

    // Pixels per millimetre of the device: 480 pixels at 96 dpi are 127 mm.
    QImage image(480, 480, QImage::Format_RGB32);
    {
        TvbkQPainterCanvas c(image);
        s.UpdateConvFactor(c);
    }
    EXPECT_NEAR(s.ConvFactor()[0], 3.7795, 1e-4);
    EXPECT_NEAR(s.ConvFactor()[1], 3.7795, 1e-4);
    // The axis carries its own copy of the factors, which must follow the surface's whenever they
    // are updated.
    EXPECT_EQ(s.XAxis().ConvFactor, s.ConvFactor());
    TvbkRecordingCanvas none;
    none.Width = 0;
    none.Height = 0;
    s.UpdateConvFactor(none);
    // A device that reports no size gives nothing to divide, so a fixed 20 pixels per millimetre
    // is used in both directions.
    EXPECT_EQ(s.ConvFactor(), (TConvFactor{20, 20}));
}

TEST(PlotSurface, RangesPlacementAndSize)
{
    TvbkPlotSurface s;
    Range(s.XAxis(), 0, 10);
    struct Case {
        double Min, Max;
        char Type;
        double WantMin, WantMax;
    };
    // The type 'x' holds the result inside the X range set above: -0.5 to 20 becomes 0 to 10. With
    // a blank type the same input keeps its upper end of 20. The third case hands in the ends
    // swapped and they come back in order, as 1 to 5.
    for (const Case& k : {Case{1.23, 4.56, 'x', 1, 5}, Case{-0.5, 20, 'x', 0, 10}, Case{4.56, 1.23, ' ', 1, 5},
                          Case{-0.5, 20, ' ', 0, 20}}) {
        double lo = k.Min, hi = k.Max;
        s.NewkMaxMin(lo, hi, k.Type);
        EXPECT_NEAR(lo, k.WantMin, 1e-12) << k.Min << " " << k.Max << " " << k.Type;
        EXPECT_NEAR(hi, k.WantMax, 1e-12) << k.Min << " " << k.Max << " " << k.Type;
    }

    // A 100 x 50 picture in a 400 x 300 box.
    struct Place {
        TWaterMarkPos Pos;
        TRect Want;
    };
    // Centring halves the space left over: (400 - 100) / 2 = 150 across and (300 - 50) / 2 = 125
    // down. A position that names one side is centred in the other direction, so wmLeft starts at
    // 0, 125 and wmUpCenter at 150, 0.
    for (const Place& p : {Place{wmCenter, {150, 125, 250, 175}}, Place{wmUpLeft, {0, 0, 100, 50}},
                           Place{wmDownRight, {300, 250, 400, 300}}, Place{wmLeft, {0, 125, 100, 175}},
                           Place{wmUpCenter, {150, 0, 250, 50}}}) {
        EXPECT_EQ(PlaceWaterMark(p.Pos, 0, 0, 400, 300, 100, 50), p.Want) << int(p.Pos);
    }

    // Never smaller than a fifth of the screen.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Whole-number division, so the limit is rounded down, just as the expected value is.
    EXPECT_EQ(s.MinWidth, screen.width() / 5);
    EXPECT_EQ(s.MinHeight, screen.height() / 5);
    s.resize(10, 10);
    EXPECT_GE(s.width(), s.MinWidth);
    EXPECT_GE(s.height(), s.MinHeight);
}

// Compares two draws of one surface, first as a normal view and then as a page at half scale. The
// size of the watermark and the position of the frame show whether the scale reached both.
TEST(PlotSurface, PageViewFramesThePrintMarginsAndHalvesTheWatermark)
{
    NoPrinter none;
    TvbkPlotSurface s;
    s.resize(400, 560);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    QImage mark(80, 40, QImage::Format_RGB32);
    mark.fill(Qt::gray);
    s.SetWaterMark(mark);
    s.SetWaterMarkPos(wmCenter);

    // Switching the page view on before the first paint does nothing.
    s.SetWysiwygMode(true);
    EXPECT_FALSE(s.WysiwygMode());
    TvbkRecordingCanvas first;
    s.ReDraw(first);
    ASSERT_TRUE(s.FirstDrawn);
    const std::vector<TvbkCanvasCall> plain = first.CallsNamed("StretchDraw");
    ASSERT_EQ(plain.size(), 1u);
    // (400 - 80) / 2 = 160 and (560 - 40) / 2 = 260. The plot margins play no part in this, and
    // the last two numbers are the size of the source picture.
    EXPECT_EQ(plain[0].Str(), "StretchDraw 160 260 240 300 80 40");  // unscaled, centred in the control

    s.SetWysiwygMode(true);
    ASSERT_TRUE(s.WysiwygMode());
    s.SetScale(0.5);
    TvbkRecordingCanvas page;
    s.ReDraw(page);
    // Read after the draw, so that the expected corners use the factors in force once the page has
    // been drawn.
    const TConvFactor f = s.ConvFactor();
    // The print margin is 10 mm, scaled by the view and turned into pixels. It must be rounded
    // just as the surface does it, because the corners are compared exactly.
    const std::int32_t L = RoundHalfEven(10 * 0.5 * f[0]);
    const std::int32_t T = RoundHalfEven(10 * 0.5 * f[1]);
    const std::int32_t R = 400 - L;
    const std::int32_t B = 560 - T;
    bool framed = false;
    for (const TvbkCanvasCall& c : page.CallsNamed("Polyline")) {
        // The frame is one closed line of five points: down the left side, along the bottom, up
        // the right side and back to the start. Other polylines may be recorded too, hence the
        // search.
        if (c.Args == std::vector<std::int32_t>{L, T, L, B, R, B, R, T, L, T}) {
            framed = true;
            EXPECT_EQ(c.Pen.Color, clBlack);
        }
    }
    EXPECT_TRUE(framed);
    const std::vector<TvbkCanvasCall> stretched = page.CallsNamed("StretchDraw");
    ASSERT_EQ(stretched.size(), 1u);
    // Half of 80 x 40. Only the differences are checked, so the place of the picture on the page
    // is left open here.
    EXPECT_EQ(stretched[0].Args[2] - stretched[0].Args[0], 40);
    EXPECT_EQ(stretched[0].Args[3] - stretched[0].Args[1], 20);
}

// Gives each drawing step a colour or text of its own, so that its first call can be found in the
// record and the positions compared. A new step needs a mark that no earlier step uses, otherwise
// the search finds the wrong call.
TEST(PlotSurface, PaintsInItsOrder)
{
    QWidget host;
    // The surface is declared after its parent and so is destroyed first, which takes it off the
    // parent's child list. In the other order the parent would try to delete an object that lives
    // on the stack.
    TvbkPlotSurface s(&host);
    s.resize(500, 400);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    s.XAxis().AxisStyle().Color().SetValue(clRed);
    s.YAxis().AxisStyle().Color().SetValue(clBlue);
    s.SetPlotColor(clYellow);
    s.SetCurveSelectColor(clFuchsia);
    QImage mark(8, 8, QImage::Format_RGB32);
    s.SetWaterMark(mark);
    TvbkCurve c;
    Fill(c, {{1, 1}, {5, 5}, {9, 2}}, clLime);
    c.Name().SetValue("Alpha");
    // Nodes count from 1, so this is the point at 5, 5.
    c.Node(2)->ShowLabel.SetValue(true);
    c.Node(2)->LabelText.SetValue("PL");
    // The selection below must use the returned pointer, because it names the curve held by the
    // surface and not the local one.
    TvbkCurve* stored = s.InsertCurve(c);
    s.SetDisplayCurveNames(true);
    TvbkLogoList lines;
    lines.Add({"LOGO"});
    s.SetLogoRect(true, lines, UpRight, clBlack, bsClear);
    TvbkLogoList title;
    title.Add({"TITLE"});
    s.SetTitleRect(true, title, DownLeft, clBlack, bsClear);
    s.TextOut("FREE", 2, 8, 0, taNormal, taCoordinates, nullptr, 1);
    s.SelectedCurve = stored;
    s.PointIndex = 2;
    s.SelectedText = s.TheTexts().Get(1);

    TvbkRecordingCanvas rec;
    std::vector<std::string> events;
    std::size_t beforeAt = 0, afterAt = 0;
    s.OnBeforePlot = [&](QObject* Sender, TvbkCanvas& C, TDrawTo To) {
        // The events name the parent widget as sender, not the surface.
        EXPECT_EQ(Sender, &host);
        EXPECT_EQ(&C, &rec);
        EXPECT_EQ(To, dtScreen);
        // The number of calls so far is the index of the next call, which makes an event
        // comparable with drawing calls. The same count taken in the after event is one past the
        // last call.
        beforeAt = rec.Calls.size();
        events.push_back("before");
    };
    s.OnAfterPlot = [&](QObject* Sender, TvbkCanvas&, TDrawTo To) {
        EXPECT_EQ(Sender, &host);
        EXPECT_EQ(To, dtScreen);
        afterAt = rec.Calls.size();
        // The text's selection squares are marks over the picture.
        EXPECT_EQ(s.OverlayMarks().size(), 4u);
        events.push_back("after");
    };
    EXPECT_FALSE(s.FirstDrawn);
    s.ReDraw(rec);
    EXPECT_TRUE(s.FirstDrawn);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));

    // The first call of each step, by what it draws.
    auto first = [&](auto Pred) -> std::size_t {
        for (std::size_t i = 0; i < rec.Calls.size(); ++i) {
            if (Pred(rec.Calls[i])) {
                return i;
            }
        }
        // The failure does not end the test. The returned size lies past the end of the record, so
        // the order check goes on without reading a call that is not there.
        ADD_FAILURE() << "a step is missing";
        return rec.Calls.size();
    };
    auto text = [&](const char* T) { return first([&](const TvbkCanvasCall& k) { return k.Text == T; }); };
    auto pen = [&](TColor C) {
        // Colour alone would not do, since a pen colour stays set during calls that draw something
        // else; the call must be a line as well.
        return first([&](const TvbkCanvasCall& k) { return k.Name == "LineTo" && k.Pen.Color == C; });
    };
    // The edges of the plot area are taken from the margins after the draw, so the test need not
    // know the default margins.
    const std::int32_t top = s.YTop().MarginPix();
    const std::int32_t right = 500 - s.XRight().MarginPix();
    const std::int32_t bottom = 400 - s.YBottom().MarginPix();
    const std::int32_t left = s.XLeft().MarginPix();
    const std::vector<std::size_t> order = {
        beforeAt,
        first([](const TvbkCanvasCall& k) { return k.Name == "Rectangle" && k.Brush.Color == clYellow; }),
        first([](const TvbkCanvasCall& k) { return k.Name == "StretchDraw"; }),
        pen(clRed),
        pen(clBlue),
        first([&](const TvbkCanvasCall& k) { return k.Str() == "LineTo " + std::to_string(left) + " " +
                                                        std::to_string(top) + " " + std::to_string(right) + " " +
                                                        std::to_string(top); }),
        pen(clLime),
        text("PL"),
        text("Alpha"),
        text("LOGO"),
        text("TITLE"),
        text("FREE"),
        pen(clFuchsia),
        afterAt,
    };
    // The event comes before the first drawing call, the others in turn.
    EXPECT_LE(order[0], order[1]);
    for (std::size_t i = 2; i < order.size(); ++i) {
        EXPECT_LT(order[i - 1], order[i]) << "step " << i;
    }
    // The border has its top and right edges only.
    std::vector<std::string> border;
    for (const TvbkCanvasCall& k : rec.Calls) {
        // A recorded LineTo holds its start point as well as its end: Args 0 and 1 are the start,
        // 2 and 3 the end. A line belongs to the top edge when both Y values equal top, and to the
        // right edge when both X values equal right.
        if (k.Name == "LineTo" && k.Pen.Color == clBlack && k.Pen.Width == 1 &&
            ((k.Args[1] == top && k.Args[3] == top) || (k.Args[0] == right && k.Args[2] == right))) {
            border.push_back(k.Str());
        }
    }
    EXPECT_EQ(border, (std::vector<std::string>{
                          "LineTo " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) +
                              " " + std::to_string(top),
                          "LineTo " + std::to_string(right) + " " + std::to_string(bottom) + " " +
                              std::to_string(right) + " " + std::to_string(top)}));

    // Hidden texts: no point labels.
    TvbkBoolean hidden;
    hidden.SetValue(true);
    s.SetTextInvisible(hidden);
    // The record grows with each draw, so it is emptied before the second one. Both event handlers
    // run again, and the check for four marks there also shows that a redraw does not pile up
    // selection squares.
    rec.Clear();
    s.ReDraw(rec);
    const std::vector<std::string> texts = Texts(rec);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "PL"), 0);
    // Free texts are not affected by the hidden flag; only the point label is gone.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "FREE"), 1);

    // Frozen: nothing at all.
    TvbkPlotSurface frozen(&host);
    frozen.Freeze = true;
    TvbkRecordingCanvas none;
    frozen.ReDraw(none);
    (void)frozen.grab();
    EXPECT_TRUE(none.Calls.empty());
    EXPECT_FALSE(frozen.FirstDrawn);
}

// The report belongs to the surface and not to a single curve. Two curves with three points each
// give one report, and Clear arms it again.
TEST(PlotSurface, TwoPointsAreReportedOnceUntilCleared)
{
    QWidget host;
    TvbkPlotSurface s(&host);
    std::vector<QObject*> senders;
    s.OnTwoPointsAdded = [&](QObject* Sender) { senders.push_back(Sender); };
    for (std::int32_t curve = 1; curve <= 2; ++curve) {
        for (double x : {1.0, 2.0, 3.0}) {
            s.Curves().AddToCurveXY(&s, curve, x, x);
        }
    }
    EXPECT_EQ(senders, std::vector<QObject*>{&host});
    s.Clear();
    // The number of reports rises to two after the second point here, since clearing has reset the
    // state.
    s.Curves().AddToCurveXY(&s, 1, 1, 1);
    s.Curves().AddToCurveXY(&s, 1, 2, 2);
    EXPECT_EQ(senders.size(), 2u);
    // Without a parent nothing is reported.
    TvbkPlotSurface alone;
    int n = 0;
    alone.OnTwoPointsAdded = [&](QObject*) { ++n; };
    alone.Curves().AddToCurveXY(&alone, 1, 1, 1);
    alone.Curves().AddToCurveXY(&alone, 1, 2, 2);
    EXPECT_EQ(n, 0);
}

namespace {

// A curve whose drawing fails.
class TFailingCurve : public TvbkCurve {
public:
    // The message is looked for in the log later, so the two texts must stay in step.
    void DrawCurve(TvbkPlotTarget&, TvbkCanvas&) override { throw EMathError(TMathErrorKind::InvalidOp, "no pixel for this point"); }
};

// Kept outside the test because a Qt message handler is a plain function pointer and cannot
// capture a local variable.
std::vector<QString> Logged;
void Collect(QtMsgType, const QMessageLogContext&, const QString& Text)
{
    Logged.push_back(Text);
}

}  // namespace

// Follows content into the surface: curves, logo lines and points added while stepping. The parts
// share one surface, so each starts by clearing what it depends on.
TEST(PlotSurface, ContentIsCopiedAndForwarded)
{
    TvbkPlotSurface s;
    s.resize(400, 300);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    TvbkCurve* stored = nullptr;
    {
        auto mine = s.GetCurve();
        mine->AddXY(1, 1);
        mine->AddXY(9, 9);
        stored = s.DrawCurve(*mine);
        // The working curve is given back before the stored one is checked, so the two points
        // found below must belong to the surface's own copy.
        s.FreeCurve(mine);
    }
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetNumber(), 2);
    EXPECT_EQ(s.Curves().GetCurve(1), stored);

    Logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(Collect);
    TFailingCurve bad;
    bad.AddXY(1, 1);
    bad.AddXY(2, 2);
    // The exception stays inside the surface: the caller gets a null pointer, the curve count
    // remains 1 and the reason goes to the Qt log.
    EXPECT_EQ(s.DrawCurve(bad), nullptr);
    // The former handler is put back before the ASSERT lines, which leave the test on failure and
    // would otherwise keep Collect installed for later tests.
    qInstallMessageHandler(before);
    EXPECT_EQ(s.Curves().GetNumber(), 1);
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_TRUE(Logged[0].contains("no pixel for this point"));

    // Logo lines are appended each time; clearing first gives a clean block.
    TvbkLogoList lines;
    lines.Add({"One"});
    lines.Add({"Two"});
    s.SetLogoRect(true, lines, UpLeft, clRed, bsSolid);
    s.SetLogoRect(true, lines, UpLeft, clRed, bsSolid);
    EXPECT_EQ(s.GetLogos().GetNumber(), 4);
    // Lines count from 1. After two calls the list reads One, Two, One, Two, so the third is One
    // again.
    EXPECT_EQ(s.GetLogos().Get(3).Line, "One");
    EXPECT_TRUE(s.GetLogos().LogoRect);
    EXPECT_EQ(s.GetLogos().LogoRectInfo.BorderColor, clRed);
    s.ClearLogo();
    EXPECT_FALSE(s.GetLogos().LogoRect);
    s.SetLogoRect(true, lines, UpLeft, clRed, bsSolid);
    EXPECT_EQ(s.GetLogos().GetNumber(), 2);
    s.SetLogoRect(false, lines, UpLeft, clRed, bsSolid);
    // Switching the block off removes its lines too, not just its frame.
    EXPECT_TRUE(s.GetLogos().Empty());

    // ShowCurve leaves the picture as it was until the caller repaints.
    s.Clear();
    s.AddCurve(clRed, "R", true);
    for (double x : {1.0, 5.0, 9.0}) {
        s.Curves().AddToCurveXY(&s, 1, x, 5);
    }
    const int red = CountColour(s.ShownImage(), qRgb(255, 0, 0));
    // The curve is level and covers eight tenths of the X range on a surface 400 wide, which gives
    // far more than 100 pure red pixels.
    EXPECT_GT(red, 100);
    s.ShowCurve(1, false);
    EXPECT_EQ(CountColour(s.ShownImage(), qRgb(255, 0, 0)), red);
    s.Invalidate();
    EXPECT_EQ(CountColour(s.ShownImage(), qRgb(255, 0, 0)), 0);

    // A point above the range while stepping rescales the Y axis.
    s.Clear();
    Range(s.YAxis(), 0, 10);
    s.AddCurve(clBlue, "B", true);
    s.Curves().AddToCurveXY(&s, 1, 1, 5);
    s.Curves().AddToCurveXY(&s, 1, 2, 6);
    (void)s.ShownImage();
    s.StepDraw();
    s.Curves().AddToCurveXY(&s, 1, 3, 50);
    s.StepDraw();
    // The first step stays within 0 to 10. The value 50 does not, and the upper end must then
    // reach at least that far.
    EXPECT_GE(s.YMax(), 50);
}

// The collection is declared outside the block and so outlives the surface that borrows it.
TEST(PlotSurface, AHandedInCollectionStaysWithItsGiver)
{
    TvbkCurves mine;
    {
        QWidget host;
        TvbkPlotSurface s(&host);
        s.SetCurves(&mine);
        EXPECT_TRUE(s.ExternalSet());
        EXPECT_EQ(&s.Curves(), &mine);
        s.Curves().AddToCurveXY(&s, 1, 1, 1);
    }
    // Still whole, and no longer calling the surface that is gone.
    mine.AddToCurveXY(nullptr, 1, 2, 2);
    EXPECT_EQ(mine.GetNumElements(1), 2);
}

TEST(PlotSurface, MessagesWaitForThePaintAndMarksToggle)
{
    testsupport::TestMessageRecorder boxes;
    {
        TvbkPlotSurface s;
        s.resize(300, 200);
        // Asks for a curve that does not exist in the middle of a paint. A message box opened
        // there would start a nested event loop inside the paint, so the message has to wait.
        s.OnBeforePlot = [&](QObject*, TvbkCanvas&, TDrawTo) { s.Curves().GetCurve(9); };
        (void)s.grab();
        EXPECT_TRUE(boxes.Messages.empty());  // not inside the paint
        // Running the event loop delivers the waiting message while the surface still exists. One
        // paint gives exactly one message.
        QApplication::processEvents();
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Error in getting curve: 9"});
    }

    TvbkPlotSurface s;
    s.resize(300, 200);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    const QImage plain = s.ShownImage();
    // Drawing the same square twice restores the picture, and the list of marks must be empty
    // again as well. Comparing whole images also catches stray pixels left behind elsewhere.
    s.DrawSquare(5, 5);
    EXPECT_NE(s.ShownImage(), plain);
    s.DrawSquare(5, 5);
    EXPECT_EQ(s.ShownImage(), plain);
    EXPECT_TRUE(s.OverlayMarks().empty());
    // The rubber band draws on the overlay too.
    s.DrawTmpRect(s.OverlayCanvas(), 1, 1, 4, 4);
    EXPECT_NE(s.ShownImage(), plain);
    s.DrawTmpRect(s.OverlayCanvas(), 1, 1, 4, 4);
    EXPECT_EQ(s.ShownImage(), plain);

    // An unreadable watermark raises and the old one stays.
    testsupport::TempDir dir;
    QImage green(40, 30, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    // PNG is lossless, so the exact green can be counted after loading.
    const std::string good = (dir / "mark.png").string();
    ASSERT_TRUE(green.save(QString::fromStdString(good)));
    s.LoadWaterMark(good, wmCenter);
    const std::string text = (dir / "notes.txt").string();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the load is tried.
    std::ofstream(text) << "no picture here\n";
    EXPECT_ANY_THROW(s.LoadWaterMark(text, wmUpLeft));
    ASSERT_NE(s.WaterMark(), nullptr);
    EXPECT_EQ(s.WaterMark()->size(), QSize(40, 30));
    // The failed call asked for wmUpLeft. The position must stay as it was along with the picture,
    // so neither may change before the file has been read.
    EXPECT_EQ(s.WaterMarkPos(), wmCenter);
    s.Invalidate();
    // The mark has 40 * 30 = 1200 pixels. Up to 200 of them may be covered by what is drawn on
    // top.
    EXPECT_GE(CountColour(s.ShownImage(), qRgb(0, 200, 0)), 1000);
    s.ClearWaterMark();
    EXPECT_EQ(s.WaterMark(), nullptr);
}

// The plot area is 300 x 200 pixels for ranges of 10, so one unit is 30 pixels across and 20 down.
// The point 5, 5 lies at 200, 150, from which the expected numbers follow.
TEST(PlotSurface, PrimitivesPlaceByTheirRules)
{
    TvbkPlotSurface s;
    s.resize(400, 300);
    PixMargins(s, 50, 50, 50, 50);
    Range(s.XAxis(), 0, 10);
    Range(s.YAxis(), 0, 10);
    s.UpdateConvFactor(s.Canvas());
    s.UpdateScaling();
    std::int32_t px = 0, py = 0;
    s.CoordinateToScreen(5, 5, px, py);

    // Point labels: "n" is 7 wide, "Lbl" 21 x 14.
    TvbkCurve c;
    c.AddXY(5, 5);
    TvbkCoordinate& node = *c.Node(1);
    node.LabelText.SetValue("Lbl");
    struct Case {
        TPointLabelDirection Dir;
        std::int32_t X, Y;
    };
    // East starts one "n" to the right, at 207, and west ends one "n" to the left: 200 - 21 - 7 =
    // 172. Both are raised by half the text height, 7. North and south move left by half the
    // width, where 10.5 comes out as 10.
    for (const Case& k : {Case{pldSouth, px - 10, py + 8}, Case{pldEast, px + 7, py - 7},
                          Case{pldNorth, px - 10, py - 23}, Case{pldWest, px - 28, py - 7}}) {
        node.LabelDirection.SetValue(k.Dir);
        TvbkRecordingCanvas r;
        r.Brush.Style = bsClear;
        s.DrawPointLabel(r, node, true);
        ASSERT_EQ(r.Calls.size(), 2u);
        EXPECT_EQ(r.Calls[0].Str(), "Ellipse " + std::to_string(px - 3) + " " + std::to_string(py - 3) + " " +
                                        std::to_string(px + 3) + " " + std::to_string(py + 3));
        EXPECT_EQ(r.Calls[1].Str(), "TextOut " + std::to_string(k.X) + " " + std::to_string(k.Y) + " Lbl")
            << int(k.Dir);
        // The label is written on a solid brush although the canvas came in with a clear one, and
        // the caller's style must be back afterwards.
        EXPECT_EQ(r.Calls[1].Brush.Style, bsSolid);
        EXPECT_EQ(r.Brush.Style, bsClear);  // given back
    }

    // The smallest symbol still has a half-size of 1; colours come back.
    TvbkRecordingCanvas r;
    r.Pen.Color = clGreen;
    // Half of size 1 would round down to nothing, so the half-size is held at 1 and the square
    // runs from 199, 149 to 201, 151. Size 6 gives a half-size of 3 and a triangle with its tip at
    // 200, 147.
    s.DrawSymbol(r, 5, 5, clRed, 1, sSquare);
    s.DrawSymbol(r, 5, 5, clRed, 6, sTriangleFilled);
    ASSERT_EQ(r.Calls.size(), 2u);
    EXPECT_EQ(r.Calls[0].Str(), "Rectangle " + std::to_string(px - 1) + " " + std::to_string(py - 1) + " " +
                                    std::to_string(px + 1) + " " + std::to_string(py + 1));
    EXPECT_EQ(r.Calls[0].Brush.Style, bsClear);
    EXPECT_EQ(r.Calls[1].Str(), "Polygon " + std::to_string(px) + " " + std::to_string(py - 3) + " " +
                                    std::to_string(px + 3) + " " + std::to_string(py + 3) + " " +
                                    std::to_string(px - 3) + " " + std::to_string(py + 3));
    EXPECT_EQ(r.Calls[1].Brush.Color, clRed);
    EXPECT_EQ(r.Pen.Color, clGreen);

    // A LineTo right after EndLine only moves.
    r.Clear();
    s.MoveTo(r, 0, 0);
    s.LineTo(r, 10, 0);
    s.EndLine();
    s.LineTo(r, 10, 10);
    s.LineTo(r, 0, 10);
    // The line to 10, 10 is not recorded but still moves the pen to 350, 50, which is where the
    // next line starts. Without the break there would be three lines.
    EXPECT_EQ(r.Strs(), (std::vector<std::string>{"LineTo 50 250 350 250", "LineTo 350 50 50 50"}));

    // Measuring in bold leaves the canvas's font.
    const TvbkFontData before = s.Canvas().Font;
    TvbkFontData bold = before;
    // Both styles are set outright, so the comparison does not depend on the style the canvas font
    // happens to have.
    bold.Style = fsBold;
    TvbkFontData regular = before;
    regular.Style = 0;
    EXPECT_GT(s.TextWidth("Bold text here", bold), s.TextWidth("Bold text here", regular));
    EXPECT_GT(s.TextHeight("Bold", bold), 0);
    EXPECT_EQ(s.Canvas().Font, before);
}

namespace {

// Draws on a picture through the plot canvas and notes the box of every
// text it writes (turned texts by their corners), widened by 2 pixels.
class TTextBoxCanvas : public TvbkCanvas {
public:
    // The inner canvas paints on the caller's image, which must outlive this object.
    explicit TTextBoxCanvas(QImage& Image) : FInner(Image) {}
    std::vector<QRect> Boxes;

    void LineTo(std::int32_t X, std::int32_t Y) override
    {
        Sync();
        FInner.LineTo(X, Y);
        // The position is copied back because Sync moves the inner pen to FPenPos before the next
        // call. Without this, a run of lines would start from the old point each time.
        FPenPos = FInner.PenPos();
    }
    void Polyline(const std::vector<TPoint>& P) override { Sync(), FInner.Polyline(P); }
    void Polygon(const std::vector<TPoint>& P) override { Sync(), FInner.Polygon(P); }
    void Rectangle(std::int32_t A, std::int32_t B, std::int32_t C, std::int32_t D) override
    {
        Sync(), FInner.Rectangle(A, B, C, D);
    }
    void Ellipse(std::int32_t A, std::int32_t B, std::int32_t C, std::int32_t D) override
    {
        Sync(), FInner.Ellipse(A, B, C, D);
    }
    void FillRect(const TRect& R) override { Sync(), FInner.FillRect(R); }
    void DrawFocusRect(const TRect& R) override { Sync(), FInner.DrawFocusRect(R); }
    void SetPixel(std::int32_t X, std::int32_t Y, TColor C) override { Sync(), FInner.SetPixel(X, Y, C); }
    void StretchDraw(const TRect& R, const QImage& P) override { Sync(), FInner.StretchDraw(R, P); }
    // The device queries here and below go straight through, while the text measurements first
    // pass on the state, since they depend on the font.
    TRect ClipRect() override { return FInner.ClipRect(); }
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) override
    {
        Sync();
        const TSize e = FInner.TextExtent(Text);
        // The turn is held in tenths of a degree, so 1800 stands for half a circle.
        const double a = FontEscapement * 3.14159265358979323846 / 1800;
        const double c = std::cos(a), s = std::sin(a);
        double l = X, t = Y, r = X, b = Y;
        // Turns the four corners about X, Y and keeps the extremes. At 900 the cosine is 0 and the
        // sine 1, so a text of width w and height h covers X to X + h and Y - w to Y: it runs
        // upwards. X, Y is taken as the upper left corner of the unturned text.
        for (auto [dx, dy] : {std::pair<double, double>{0, 0}, {double(e.cx), 0}, {0, double(e.cy)},
                              {double(e.cx), double(e.cy)}}) {
            const double x = X + dx * c + dy * s;
            const double y = Y - dx * s + dy * c;
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
        // Rounds outwards before widening, so a fraction of a pixel is not lost. Both corners
        // belong to a QRect built this way.
        Boxes.push_back(QRect(QPoint(int(std::floor(l)) - 2, int(std::floor(t)) - 2),
                              QPoint(int(std::ceil(r)) + 2, int(std::ceil(b)) + 2)));
        FInner.TextOut(X, Y, Text);
    }
    TSize TextExtent(const std::string& Text) override { return Sync(), FInner.TextExtent(Text); }
    TTextMetric GetTextMetrics() override { return Sync(), FInner.GetTextMetrics(); }
    bool GetOutlineTextMetrics(TOutlineTextMetric& M) override { return Sync(), FInner.GetOutlineTextMetrics(M); }
    std::int32_t PixelsPerInchX() override { return FInner.PixelsPerInchX(); }
    std::int32_t PixelsPerInchY() override { return FInner.PixelsPerInchY(); }
    std::int32_t HorzRes() override { return FInner.HorzRes(); }
    std::int32_t VertRes() override { return FInner.VertRes(); }
    std::int32_t HorzSize() override { return FInner.HorzSize(); }
    std::int32_t VertSize() override { return FInner.VertSize(); }

private:
    // Callers set pen, brush and font on this object, not on the inner one, so they are handed
    // over before drawing or measuring. The pen position goes the same way.
    void Sync()
    {
        FInner.Pen = Pen;
        FInner.Brush = Brush;
        FInner.Font = Font;
        FInner.FontEscapement = FontEscapement;
        FInner.TextAlign = TextAlign;
        FInner.MoveTo(FPenPos.X, FPenPos.Y);
    }
    TvbkQPainterCanvas FInner;
};

// Names one font outright, so that the texts do not depend on the default font of the machine.
TvbkFontData Liberation(std::int32_t Size, TColor Color = clBlack)
{
    TvbkFontData f = vbkDefaultFont();
    f.Name = "Liberation Sans";
    f.Color = Color;
    vbkSetFontSize(f, Size);
    return f;
}

// The plot every picture test draws: a linear X axis, a logarithmic Y axis,
// three curves (one with symbols, one labelled), point labels, a legend, a
// free text, a logo block, a title row and a watermark.
void FillReference(TvbkPlotSurface& S)
{
    S.setPalette(QPalette(Qt::white));
    S.SetColor(clWhite);
    S.SetPlotColor(clWhite);
    // Leaves 600 - 80 = 520 by 400 - 90 = 310 pixels on the 600 x 400 surface of the tests. Any
    // change to this plot also changes the picture it is compared with, and the stored one must
    // then be renewed.
    PixMargins(S, 60, 20, 40, 50);
    TvbkLogLinAxis& x = S.XAxis();
    Range(x, 0, 10);
    x.MajorTickSpace().SetValue(2);
    x.MinorTickPrMajor().SetValue(1);
    x.LabelNumDec().SetValue(0);
    x.Title().SetValue("Hour [h]");
    x.LabelFont().SetValue(Liberation(8));
    x.TitleFont().SetValue(Liberation(9));
    TvbkLogLinAxis& y = S.YAxis();
    // 1 to 1000 spans three decades. The lower end must stay above 0, or the axis would be drawn
    // linear.
    Range(y, 1, 1000);
    y.SetAxisType(atLog);
    y.LabelNumDec().SetValue(0);
    y.Title().SetValue("Power [kW]");
    y.LabelFont().SetValue(Liberation(8));
    y.TitleFont().SetValue(Liberation(9));

    TvbkCurve a;
    Fill(a, {{0.5, 2}, {2, 8}, {4, 30}, {6, 90}, {8, 300}, {9.5, 700}}, clRed);
    a.Name().SetValue("Compressor");
    a.NameFont().SetValue(Liberation(8));
    a.SetPointsDraw(true);
    a.SetSymbol(sSquare);
    a.Node(3)->ShowLabel.SetValue(true);
    a.Node(3)->ShowPoint.SetValue(true);
    a.Node(3)->LabelText.SetValue("30 kW");
    a.Node(3)->LabelFont.SetValue(Liberation(8));
    a.Node(3)->LabelDirection.SetValue(pldSouthEast);
    S.InsertCurve(a);

    TvbkCurve b;
    Fill(b, {{0, 500}, {3, 200}, {6, 60}, {10, 20}}, clBlue);
    b.Name().SetValue("Condenser");
    b.NameFont().SetValue(Liberation(8));
    TvbkCurveLabel& l = b.CurveLabel();
    // The points of this curve fall steadily, which gives the angular label a sloping line to
    // follow.
    l.LabelType().SetValue(ltOnlyText);
    l.LabelTextFront().SetValue("falling");
    l.LabelOrientation().SetValue(loAngular);
    l.LabelFont().SetValue(Liberation(8, clBlue));
    S.InsertCurve(b);

    TvbkCurve c;
    Fill(c, {{1, 5}, {5, 5}, {7, 12}, {10, 12}}, clGreen);
    c.Name().SetValue("Fan");
    c.NameFont().SetValue(Liberation(8));
    S.InsertCurve(c);
    S.SetDisplayCurveNames(true);

    const TvbkFontData textFont = Liberation(9, clMaroon);
    S.TextOut("Design point", 6.5, 150, 0, taNormal, taCoordinates, &textFont, 1);

    const TvbkFontData logoFont = Liberation(8);
    TvbkLogoList logo;
    logo.Add({"Quelvor", &logoFont});
    logo.Add({"Plant A", &logoFont});
    S.SetLogoRect(true, logo, DownRight, clBlack, bsSolid);
    TvbkLogoList title;
    title.Add({"Reference plot", &logoFont});
    S.SetTitleRect(true, title, UpLeft, clBlack, bsClear);

    QImage mark(120, 60, QImage::Format_RGB32);
    mark.fill(qRgb(230, 230, 250));
    S.SetWaterMark(mark);
    S.SetWaterMarkPos(wmCenter);
}

}  // namespace

// Separates pixels inside the text boxes from the rest. Lines, symbols and areas must match
// exactly, and only the texts are given some room.
TEST(PlotSurface, TheReferencePlotMatchesItsPicture)
{
    TvbkPlotSurface s;
    s.resize(600, 400);
    FillReference(s);
    QImage image(600, 400, QImage::Format_RGB32);
    // A new QImage has undefined content, so it is filled before anything is drawn.
    image.fill(Qt::white);
    std::vector<QRect> boxes;
    {
        // The canvas has its own block, so painting on the image has ended before it is saved and
        // compared. The boxes are copied out before the canvas goes.
        TTextBoxCanvas canvas(image);
        s.PaintTo(canvas, dtFile);
        boxes = canvas.Boxes;
    }
    // Saved ahead of the checks, so the drawn picture is there to look at when one of them fails.
    testsupport::SaveScreenshot(image, "reference");
    const QImage reference(QString::fromStdString(testsupport::Fixture("plot/PlotSurfaceReference.png").string()));
    ASSERT_FALSE(reference.isNull());
    // The loops below use one set of coordinates for both images, so a different size must end the
    // test here.
    ASSERT_EQ(reference.size(), image.size());
    auto inText = [&](int X, int Y) {
        // A pixel under several overlapping boxes still counts once.
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& r) { return r.contains(X, Y); });
    };
    int outside = 0, inside = 0, textPixels = 0;
    for (int yy = 0; yy < 400; ++yy) {
        for (int xx = 0; xx < 600; ++xx) {
            const bool same = (image.pixel(xx, yy) & 0xFFFFFF) == (reference.pixel(xx, yy) & 0xFFFFFF);
            if (inText(xx, yy)) {
                ++textPixels;
                inside += same ? 0 : 1;
            } else {
                outside += same ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // Glyphs may differ a little between font builds.
    EXPECT_LE(inside, textPixels / 10);
}

TEST(PlotSurface, ThePageViewShowsTheFrameAtThePrintMargins)
{
    NoPrinter none;
    TvbkPlotSurface s;
    s.resize(600, 400);
    FillReference(s);
    // Taking this picture also makes the first draw, without which switching to page view below
    // would have no effect.
    testsupport::SaveScreenshot(s, "normal");
    ASSERT_TRUE(s.FirstDrawn);
    // The host sizes the surface to the page at the scale of the view.
    double w = 0, h = 0;
    // The paper size is asked for at full scale and multiplied by the view's scale only in the
    // resize below.
    GetPaperSizeOnCanvas(s.Canvas(), w, h);
    s.SetWysiwygMode(true);
    s.SetScale(0.75);
    s.resize(RoundHalfEven(w * 0.75), RoundHalfEven(h * 0.75));
    const QImage page = s.ShownImage();
    testsupport::SaveScreenshot(s, "page");
    // The frame lies at the print margins (10 mm at three quarters).
    const std::int32_t L = RoundHalfEven(10 * 0.75 * s.ConvFactor()[0]);
    const std::int32_t T = RoundHalfEven(10 * 0.75 * s.ConvFactor()[1]);
    // Sampled halfway along the left and top sides, where the frame must be pure black.
    EXPECT_EQ(page.pixel(L, page.height() / 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(page.pixel(page.width() / 2, T) & 0xFFFFFF, 0u);
    // Two pixels further out must not be black, so a large dark area cannot pass for the frame.
    EXPECT_NE(page.pixel(L - 2, page.height() / 2) & 0xFFFFFF, 0u);
}
