#include "CvbkQPainterCanvas.h"
#include "CvbkTextList.h"
#include "CvbkTextSettings.h"
#include "PlotTestSupport.h"
#include "PlotTestTarget.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using plottest::RecordOf;
using plottest::TTestTarget;

namespace {

const std::string S = "Texts";
constexpr double Pi = 3.14159265358979323846;

// A 500 x 350 surface with the frame x 50 .. 490, y 10 .. 310 (pixel
// margins) at 4 pixels per millimetre; both axes 0 .. 10, so a data unit
// is 44 pixels across and 30 up.
struct TSurface {
    TTestTarget T{500, 350};
    TSurface()
    {
        T.SetConvFactor({4, 4});
        for (auto [m, v] : {std::pair{&T.Settings.XLeft(), 50}, std::pair{&T.Settings.XRight(), 10},
                            std::pair{&T.Settings.YTop(), 10}, std::pair{&T.Settings.YBottom(), 40}}) {
            m->SetUnitType(utPix);
            m->SetMarginValue(v);
        }
        T.XHi = 10;
        T.YHi = 10;
    }
    TScreenInfo Info()
    {
        TScreenInfo g;
        T.GetScreenInfo(g);
        return g;
    }
    // "abcd" (28 x 14 on the recorder) at a point.
    TvbkTextSettings Text(double X, double Y, TTextAnchor Anchor = taCoordinates,
                          TTextAlignment Align = taNormal, const std::string& S = "abcd")
    {
        TvbkTextSettings t(&T);
        t.Text().SetValue(S);
        t.TextAnchor().SetValue(Anchor);
        t.TextAlignment = Align;
        t.SetPosition(X, Y, Info());
        t.Update();
        return t;
    }
};

std::vector<std::int32_t> Corners(const TvbkTextSettings& T)
{
    std::vector<std::int32_t> v;
    for (const TPoint& p : T.TextBox) {
        v.push_back(p.X);
        v.push_back(p.Y);
    }
    return v;
}

template <class T>
void LoadRecord(T& Target, const std::string& Bytes)
{
    std::istringstream s(Bytes, std::ios::binary);
    Target.LoadFromFile(s);
}

}  // namespace

TEST(TextSettings, BoxesOfTheSixAlignments)
{
    TSurface s;
    // The anchor of (5, 5) is the pixel (270, 160).
    struct Case {
        TTextAlignment Align;
        std::int32_t Left, Top;
    };
    for (const Case& c : {Case{taNormal, 270, 146}, Case{taCenterHorizontal, 256, 146},
                          Case{taCenterVertical, 270, 153}, Case{taNormalRight, 242, 146},
                          Case{taCenterVerticalRight, 242, 153}}) {
        const TvbkTextSettings t = s.Text(5, 5, taCoordinates, c.Align);
        EXPECT_EQ(Corners(t), (std::vector<std::int32_t>{c.Left, c.Top, c.Left, c.Top + 14, c.Left + 28,
                                                         c.Top + 14, c.Left + 28, c.Top}))
            << c.Align;
        EXPECT_EQ(t.XCenter, c.Left + 14);
        EXPECT_EQ(t.YCenter, c.Top + 7);
    }

    TvbkTextSettings a = s.Text(5, 5, taCoordinates, taAngular);
    a.Angle().SetValue(Pi / 6);
    a.Update();
    const std::int32_t hs = RoundHalfEven(14 * std::sin(Pi / 6)), hc = RoundHalfEven(14 * std::cos(Pi / 6));
    const std::int32_t x1 = 270 - hs, y1 = 160 - hc;
    const std::int32_t x4 = x1 + RoundHalfEven(28 * std::cos(Pi / 6)), y4 = y1 - RoundHalfEven(28 * std::sin(Pi / 6));
    EXPECT_EQ(Corners(a), (std::vector<std::int32_t>{x1, y1, 270, 160, x4 + hs, y4 + hc, x4, y4}));
    EXPECT_EQ(a.XCenter, x1 + RoundHalfEven(14 * std::cos(Pi / 6) + 7 * std::sin(Pi / 6)));
    EXPECT_EQ(a.YCenter, y1 - RoundHalfEven(14 * std::sin(Pi / 6) - 7 * std::cos(Pi / 6)));

    // A screen text keeps its pixels on an unchanged surface.
    EXPECT_EQ(Corners(s.Text(100, 200, taScreen)), (std::vector<std::int32_t>{100, 186, 100, 200, 128, 200, 128, 186}));

    // A value of 0 on a logarithmic axis keeps the previous box and is not
    // drawn.
    TvbkTextSettings logText = s.Text(5, 5);
    const std::vector<std::int32_t> before = Corners(logText);
    s.T.YKind = atLog;
    s.T.YLo = 1;
    logText.YPos = 0;
    logText.Update();
    EXPECT_EQ(Corners(logText), before);
    s.T.Recorder.Clear();
    logText.WriteText(s.T.Recorder);
    EXPECT_TRUE(s.T.Recorder.CallsNamed("TextOut").empty());
}

TEST(TextSettings, WritingPlacesFramesAndBackgrounds)
{
    TSurface s;
    TvbkRecordingCanvas& c = s.T.Recorder;
    struct Case {
        TTextAlignment Align;
        const char* Drawn;
    };
    for (const Case& k : {Case{taNormal, "TextOut 270 146 abcd"}, Case{taCenterHorizontal, "TextOut 256 146 abcd"},
                          Case{taCenterVertical, "TextOut 270 153 abcd"},
                          Case{taNormalRight, "TextOut 242 146 abcd"},
                          Case{taCenterVerticalRight, "TextOut 242 153 abcd"}}) {
        TvbkTextSettings t = s.Text(5, 5, taCoordinates, k.Align);
        c.Clear();
        t.WriteText(c);
        EXPECT_EQ(c.Strs(), (std::vector<std::string>{k.Drawn}));
    }

    // A rectangle frame: the text moves by (2, 2), the frame keeps the
    // box's first corner and runs 2 px clear of the moved text.
    TvbkTextSettings framed = s.Text(5, 5);
    framed.TextFrame = tfRect;
    c.Clear();
    framed.WriteText(c);
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"TextOut 272 148 abcd",
                                                  "Polyline 270 146 270 164 302 164 302 146 270 146"}));
    EXPECT_EQ(Corners(framed), (std::vector<std::int32_t>{270, 146, 270, 160, 298, 160, 298, 146}));
    EXPECT_EQ(c.Calls[1].Pen.Color, clBlack);
    framed.TextFrame = tfCircle;
    c.Clear();
    framed.WriteText(c);
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"TextOut 272 148 abcd"}));

    // Without background the text is written on a clear brush, which
    // comes back afterwards.
    TvbkTextSettings clear = s.Text(5, 5);
    clear.TextInvisible().SetValue(true);
    c.Clear();
    c.Brush.Style = bsSolid;
    clear.WriteText(c);
    EXPECT_EQ(c.Calls[0].Brush.Style, bsClear);
    EXPECT_EQ(c.Brush.Style, bsSolid);
}

TEST(TextSettings, AFrameHoldsItsRotatedTextWithoutTouchingIt)
{
    // Drawn on a picture: the text alone (a circle frame moves the text the
    // same way and draws nothing) and the frame alone (the text in the
    // background colour). Every text pixel must lie strictly inside the
    // frame: not on its line and not reachable from the picture's edge
    // without crossing it.
    constexpr int W = 500, H = 350;
    QImage combined(4 * 260, 260, QImage::Format_RGB32);
    combined.fill(Qt::white);
    int slot = 0;
    for (const int degrees : {0, 30, 90, 270}) {
        SCOPED_TRACE(degrees);
        const auto draw = [&](TTextFrame Frame, TColor Color) {
            QImage image(W, H, QImage::Format_RGB32);
            image.fill(Qt::white);
            TSurface s;
            TvbkQPainterCanvas canvas(image);
            s.T.Window = &canvas;
            TvbkTextSettings t(&s.T);
            t.Text().SetValue("Gjy 41.8 Wq|");
            TvbkFontData font = t.TextFont().Value();
            font.Name = "Liberation Sans";
            font.Size = 14;
            font.Style = fsItalic;
            font.Color = Color;
            t.TextFont().SetValue(font);
            t.TextAlignment = taAngular;
            t.Angle().SetValue(degrees * Pi / 180);
            t.TextAnchor().SetValue(taScreen);
            t.SetPosition(250, 175, s.Info());
            t.Update();
            t.TextFrame = Frame;
            canvas.Brush.Style = bsClear;
            t.WriteText(canvas);
            canvas.End();
            return image;
        };
        const QImage text = draw(tfCircle, clRed);
        const QImage frame = draw(tfRect, clWhite);
        const auto isFrame = [&](int X, int Y) { return qGray(frame.pixel(X, Y)) < 128; };
        // What lies outside: a 4-connected fill from the edge through
        // everything that is not the frame's line.
        std::vector<char> outside(static_cast<std::size_t>(W * H), 0);
        std::vector<QPoint> todo{{0, 0}};
        outside[0] = 1;
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + d;
                if (q.x() < 0 || q.y() < 0 || q.x() >= W || q.y() >= H)
                    continue;
                char& seen = outside[static_cast<std::size_t>(q.y() * W + q.x())];
                if (seen || isFrame(q.x(), q.y()))
                    continue;
                seen = 1;
                todo.push_back(q);
            }
        }
        int inked = 0, inside = 0, framePixels = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                framePixels += isFrame(x, y) ? 1 : 0;
                if (text.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                ++inked;
                if (!isFrame(x, y) && !outside[static_cast<std::size_t>(y * W + x)])
                    ++inside;
                else
                    ADD_FAILURE() << "text pixel at " << x << ", " << y << " on or outside the frame";
            }
        ASSERT_GT(framePixels, 100);
        ASSERT_GT(inked, 100);
        EXPECT_EQ(inside, inked);
        // The picture looked at: the text with its frame over it.
        QImage both = text;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (isFrame(x, y))
                    both.setPixel(x, y, qRgb(0, 0, 0));
        QPainter painter(&combined);
        painter.drawImage(QPoint(260 * slot++, 0), both.copy(120, 45, 260, 260));
    }
    testsupport::SaveScreenshot(combined, "framed-rotated-texts");
}

TEST(TextSettings, AStoredGeometryBeyondTheIntegersPlacesTheTextWithoutOverflow)
{
    // Found by fuzzing: a text read from a file with a stored plot of
    // margins 779353745 and 1701998435 pixels. Its frame passes the 32-bit
    // integers: the text is placed in doubles, without an overflow.
    TSurface s;
    TScreenInfo g = s.Info();
    g.DrawAreaVert = 0;
    g.YTopPix = 779353745;
    g.YBottomPix = 1701998435;
    TvbkTextSettings t(&s.T);
    t.Text().SetValue("abcd");
    t.TextAnchor().SetValue(taScreen);
    t.SetPosition(60, -2147483000.0, g);
    s.T.Recorder.Clear();
    t.WriteText(s.T.Recorder);
    const std::int32_t y =
        RoundHalfEven((-2147483000.0 - 779353745) * 300 / (0 - 779353745 - 1701998435.0)) + 10;
    EXPECT_EQ(s.T.Recorder.Strs(),
              (std::vector<std::string>{"TextOut 60 " + std::to_string(y - 14) + " abcd"}));
    // Pixel sums and differences beyond 32 bits raise as a rounding does.
    EXPECT_THROW(PixAdd(2147483600, 48), EMathError);
    EXPECT_THROW(PixSub(-2147483600, 49), EMathError);
    EXPECT_EQ(PixAdd(2147483600, 47), 2147483647);
    EXPECT_EQ(PixSub(-2147483600, 48), -2147483647 - 1);
}

TEST(TextSettings, CoordinateTextsFollowTheirPointOrKeepTheirPixelsAfterAZoom)
{
    TSurface s;
    TvbkTextSettings inside = s.Text(5, 5);
    TvbkTextSettings outside = s.Text(9, 9);
    TvbkTextSettings screen = s.Text(446, 40, taScreen);
    s.T.XHi = 8;
    s.T.YHi = 8;
    for (TvbkTextSettings* t : {&inside, &outside, &screen}) {
        t->NewMaxMin();
    }
    EXPECT_DOUBLE_EQ(inside.XPos, 5);
    EXPECT_DOUBLE_EQ(inside.YPos, 5);
    // (9, 9) was the pixel (446, 40); under 0 .. 8 that is (7.2, 7.2).
    EXPECT_NEAR(outside.XPos, 7.2, 1e-12);
    EXPECT_NEAR(outside.YPos, 7.2, 1e-12);
    outside.Update();
    EXPECT_EQ(outside.TextBox[1], (TPoint{446, 40}));
    EXPECT_DOUBLE_EQ(screen.XPos, 446);  // screen texts are left alone
}

TEST(TextSettings, SwitchingThePageViewKeepsMarginDistancesAndScalesTheFrame)
{
    TSurface s;
    // In the left margin, and a coordinate text whose point left the
    // ranges, in the right half of the frame.
    TvbkTextSettings margin = s.Text(30, 160, taScreen);
    TvbkTextSettings right = s.Text(9, 9);
    TvbkTextSettings follows = s.Text(100, 100, taScreen);
    s.T.XHi = 8;
    s.T.YHi = 8;
    s.T.Settings.XLeft().SetMarginValue(20);  // the frame widens to 470
    for (TvbkTextSettings* t : {&margin, &right, &follows}) {
        t->SetWysiwygMode(true);
        EXPECT_TRUE(t->TextFont().WysiwygMode());
    }
    EXPECT_DOUBLE_EQ(margin.XPos, 20 - 20);
    EXPECT_DOUBLE_EQ(margin.YPos, 160);  // 150 from the top edge, frame height unchanged
    EXPECT_EQ(margin.ScreenInfo.XLeftPix, 20);
    // (9, 9) lay at (446, 40): 44 pixels from the right edge become
    // rnd(44 * 470 / 440) = 47, and 30 from the top stay.
    EXPECT_NEAR(right.XPos, (490 - 47 - 20) / (470.0 / 8), 1e-12);
    EXPECT_NEAR(right.YPos, (310 - 40) / (300.0 / 8), 1e-12);
    // A screen text whose point is in the ranges follows its data point:
    // (100, 100) was (50 / 44, 7) and is now at the pixels of that point.
    std::int32_t x = 0, y = 0;
    vbkCoordinateToScreen(margin.ScreenInfo, 50 / 44.0, 7, x, y);
    EXPECT_DOUBLE_EQ(follows.XPos, x);
    EXPECT_DOUBLE_EQ(follows.YPos, y);

    // In page view the whole draw area scales.
    s.T.Settings.SetDrawArea(MakeDrawArea(700, 1000));
    margin.ScreenToScreen(100, 50, x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    // Outside it the frame scales.
    TvbkTextSettings plain = s.Text(270, 160, taScreen);
    s.T.Settings.XRight().SetMarginValue(510 + 10);  // frame 20 .. 480 on a 1000-wide area
    plain.ScreenToScreen(270, 160, x, y);
    EXPECT_EQ(x, RoundHalfEven((270 - 20) * (1000 - 20 - 520) / 970.0) + 20);
}

TEST(TextSettings, ScreenTextsInTheMarginsKeepTheirMillimetresOnPaper)
{
    TSurface s;
    TvbkTextSettings left = s.Text(30, 160, taScreen);
    TvbkTextSettings below = s.Text(270, 330, taScreen);
    TvbkTextSettings inside = s.Text(270, 160, taScreen);
    TvbkTextSettings coords = s.Text(-1, 5);
    // The printer page: 12 pixels per millimetre, margins in millimetres.
    s.T.SetConvFactor({12, 12});
    s.T.Settings.SetDrawArea(MakeDrawArea(3000, 2400));
    s.T.Settings.XLeft().SetUnitType(utmm);
    s.T.Settings.XLeft().SetMarginValue(10);
    s.T.Settings.YBottom().SetUnitType(utmm);
    s.T.Settings.YBottom().SetMarginValue(15);
    s.T.IsPrinting = true;
    for (TvbkTextSettings* t : {&left, &below, &inside, &coords}) {
        t->PrepareForPrint();
    }
    // 20 pixels at 4 per millimetre left of the frame: 5 mm left of the
    // 10 mm margin.
    EXPECT_TRUE(left.PrnX());
    EXPECT_FALSE(left.PrnY());
    EXPECT_DOUBLE_EQ(left.XPos, (10 - 5) * 12);
    EXPECT_TRUE(below.PrnY());
    EXPECT_DOUBLE_EQ(below.YPos, (3000 / 12.0 - 15 + 20 / 4.0) * 12);
    EXPECT_FALSE(inside.PrnX() || inside.PrnY());
    EXPECT_FALSE(coords.PrnX());
    s.T.Recorder.Clear();
    left.WriteText(s.T.Recorder);
    ASSERT_EQ(s.T.Recorder.Calls.size(), 1u);
    EXPECT_EQ(s.T.Recorder.Calls[0].Args[0], 60);

    left.RestoreFromPrint();
    below.RestoreFromPrint();
    EXPECT_DOUBLE_EQ(left.XPos, 30);
    EXPECT_DOUBLE_EQ(below.YPos, 330);
    EXPECT_FALSE(left.PrnX());
}

TEST(TextSettings, AssignAndRecordsKeepTheBackgroundFlagButNotTheFrame)
{
    TSurface s;
    TvbkTextSettings t = s.Text(3, 4, taScreen, taCenterVertical, "Tank");
    t.TextInvisible().SetValue(true);
    t.TextFrame = tfRect;
    t.TextType = 7;
    t.Angle().SetValue(0.5);
    TvbkTextSettings copy(&s.T);
    copy.Assign(t);
    EXPECT_TRUE(copy.TextInvisible().Value());
    EXPECT_EQ(copy.TextFrame, tfNone);
    EXPECT_EQ(copy.TextType, 7);
    EXPECT_EQ(Corners(copy), Corners(t));

    const std::string bytes = RecordOf(t);
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), TvbkTextSettings::MinRecordBytes + 2 * 4);
    // The geometry block: six integers, four doubles, two ordinals, six
    // zero bytes, two doubles.
    const std::size_t block = 14 + 4 + 52 + 10 + 1 + 16 + 8 + 32 + 3;
    EXPECT_EQ(bytes.substr(block + 58, 6), std::string(6, '\0'));
    std::string padded = bytes;
    for (std::size_t i = block + 58; i < block + 64; ++i) {
        padded[i] = '\x5A';
    }
    TvbkTextSettings back(&s.T);
    LoadRecord(back, padded);
    EXPECT_EQ(RecordOf(back), bytes);
    EXPECT_EQ(back.Text().Value(), "Tank");
    EXPECT_EQ(back.TextAlignment, taCenterVertical);
    EXPECT_EQ(back.ScreenInfo.XLeftPix, 50);
    EXPECT_DOUBLE_EQ(back.ScreenInfo.ConvY, 4);
}

TEST(TextList, SelectionPicksTheNearestAndTheFirstOfEquals)
{
    TSurface s;
    TvbkTextList list;
    std::int32_t index = -5;
    EXPECT_EQ(list.SetSelection(0, 0, index), nullptr);
    EXPECT_EQ(index, -5);

    list.Add(s.Text(4, 5));  // centre (240, 153)
    list.Add(s.Text(6, 5));  // centre (328, 153)
    TvbkTextSettings program = s.Text(5, 8);  // centre (284, 63)
    program.TextType = 0;
    list.Add(program);
    s.T.Recorder.Clear();
    TvbkTextSettings* chosen = list.SetSelection(284, 153, index);
    EXPECT_EQ(chosen, list.Get(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s.T.Recorder.CallsNamed("DrawFocusRect").size(), 4u);
    EXPECT_EQ(list.SetSelection(330, 150, index), list.Get(2));
    EXPECT_EQ(index, 2);
    s.T.Recorder.Clear();
    EXPECT_EQ(list.SetSelection(284, 60, index), nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(s.T.Recorder.Calls.empty());
}

TEST(TextList, PositionsOutsideTheListAddressNothing)
{
    testsupport::TestMessageRecorder messages;
    TSurface s;
    TvbkTextList list;
    list.Add(s.Text(1, 1, taCoordinates, taNormal, "a"));
    list.Add(s.Text(2, 2, taCoordinates, taNormal, "b"));
    list.Insert(5, s.Text(3, 3, taCoordinates, taNormal, "c"));
    ASSERT_EQ(list.GetNumber(), 5);
    for (std::int32_t i = 3; i <= 5; ++i) {
        EXPECT_EQ(list.Get(i)->Text().Value(), "c");
    }
    list.Insert(1, s.Text(0, 0, taCoordinates, taNormal, "first"));
    list.Put(2, s.Text(0, 0, taCoordinates, taNormal, "put"));
    EXPECT_EQ(list.Get(1)->Text().Value(), "first");
    EXPECT_EQ(list.Get(2)->Text().Value(), "put");
    EXPECT_EQ(list.Get(3)->Text().Value(), "b");

    for (std::int32_t bad : {9, 0, -3}) {
        EXPECT_EQ(list.Get(bad), nullptr);
        list.Delete(bad);
        if (bad < 1) {  // beyond the end these append
            list.Insert(bad, s.Text(0, 0));
            list.Put(bad, s.Text(0, 0));
        }
        list.StartForward(bad);
        EXPECT_EQ(list.GetNext(), nullptr);
        list.StartBackward(bad);
        EXPECT_EQ(list.GetPrev(), nullptr);
    }
    EXPECT_EQ(list.GetNumber(), 6);
    EXPECT_EQ(messages.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Error getting data: 9", "Error deleting data: 9", "Error getting data: 0",
                                        "Error deleting data: 0", "Error getting data: -3",
                                        "Error deleting data: -3"}));

    list.Delete(1);
    list.StartBackward(list.GetNumber());
    std::string order;
    while (TvbkTextSettings* t = list.GetPrev()) {
        order += t->Text().Value() + " ";
    }
    EXPECT_EQ(order, "c c c b put ");
    EXPECT_EQ(list.GetHigh(), 5);
}

TEST(TextList, IniSectionsAndTheFileRecordRoundTrip)
{
    TSurface s;
    TvbkTextList list;
    TvbkTextSettings a = s.Text(2, 3, taCoordinates, taCenterHorizontal, "Suction");
    a.TextType = 2;
    list.Add(a);
    list.Add(s.Text(30, 160, taScreen, taNormalRight, "Discharge"));

    TvbkBinaryIniFile ini(false);
    list.SaveToIni(S, ini);
    EXPECT_EQ(ini.ReadInteger(S, "NT", -1), 2);
    EXPECT_EQ(ini.ReadString(S + "_1", "TX_L", ""), "Suction");
    EXPECT_EQ(ini.ReadInteger(S + "_1", "TL", -1), taCenterHorizontal);
    EXPECT_EQ(ini.ReadInteger(S + "_2", "TB_21", -1), list.Get(2)->TextBox[1].X);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S + "_2", "SI_ConvY", -1), 4);
    TvbkTextList back;
    back.LoadFromIni(&s.T, S, ini);
    ASSERT_EQ(back.GetNumber(), 2);
    for (std::int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(RecordOf(*back.Get(i)), RecordOf(*list.Get(i))) << i;
    }
    // A key missing from a section takes the value of the text before it.
    ini.DeleteKey(S + "_2", "SI_XLeftPix");
    ini.DeleteKey(S + "_2", "TB_11");
    ini.WriteInteger(S + "_1", "SI_XLeftPix", 77);
    back.LoadFromIni(&s.T, S, ini);
    EXPECT_EQ(back.Get(2)->ScreenInfo.XLeftPix, 77);
    EXPECT_EQ(back.Get(2)->TextBox[0].X, back.Get(1)->TextBox[0].X);
    // A count beyond the sections is refused.
    ini.WriteInteger(S, "NT", 1000);
    EXPECT_THROW(back.LoadFromIni(&s.T, S, ini), EInOutError);

    std::ostringstream out(std::ios::binary);
    list.SaveToFile(out);
    TvbkTextList fromFile;
    {
        std::istringstream in(out.str(), std::ios::binary);
        fromFile.LoadFromFile(&s.T, in);
    }
    ASSERT_EQ(fromFile.GetNumber(), 2);
    EXPECT_EQ(RecordOf(*fromFile.Get(2)), RecordOf(*list.Get(2)));
    EXPECT_EQ(fromFile.Get(1)->TheOwner, &s.T);

    // A count that the rest of the file cannot hold is refused at once.
    std::string bytes = out.str();
    bytes[0] = '\xFF';
    bytes[1] = '\xFF';
    bytes[2] = '\xFF';
    bytes[3] = '\x7F';
    std::istringstream in(bytes, std::ios::binary);
    EXPECT_THROW(fromFile.LoadFromFile(&s.T, in), EInOutError);
}
