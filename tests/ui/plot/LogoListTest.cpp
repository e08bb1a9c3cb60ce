#include "CvbkLogolist.h"
#include "CvbkQPainterCanvas.h"
#include "CvbkRectInfo.h"
#include "CvbkTextSettings.h"
#include "PlotTestSupport.h"
#include "PlotTestTarget.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

using plottest::TTestTarget;

namespace {

const std::string S = "Logo";

// Text as wide as its characters times the font size and twice the size
// high: a 10-point line of ten characters is 100 x 20.
class TSizedCanvas : public TvbkRecordingCanvas {
public:
    TSize TextExtent(const std::string& Text) override
    {
        return {static_cast<std::int32_t>(Text.size()) * Font.Size, Text.empty() ? 0 : 2 * Font.Size};
    }
};

// A surface whose frame is x 50 .. 450, y 30 .. 300 with both axes 0 .. 10.
struct TSurface {
    TTestTarget T{500, 350};
    TSurface()
    {
        T.SetConvFactor({4, 4});
        for (auto [m, v] : {std::pair{&T.Settings.XLeft(), 50}, std::pair{&T.Settings.XRight(), 50},
                            std::pair{&T.Settings.YTop(), 30}, std::pair{&T.Settings.YBottom(), 50}}) {
            m->SetUnitType(utPix);
            m->SetMarginValue(v);
        }
        T.XHi = 10;
        T.YHi = 10;
    }
};

TvbkFontData Font(const std::string& Name, std::int32_t Size)
{
    TvbkFontData f = vbkDefaultFont();
    f.Name = Name;
    vbkSetFontSize(f, Size);
    return f;
}

}  // namespace

TEST(LogoList, LinesCopyTheirFontAndPositionsOutsideTheListAddressNothing)
{
    testsupport::TestMessageRecorder messages;
    TvbkLogoList list;
    list.Add({"Quelvor"});
    EXPECT_EQ(list.Get(1).Font->Name, "Times New Roman");
    EXPECT_EQ(list.Get(1).Font->Size, 10);
    {
        auto caller = std::make_unique<TvbkFontData>(Font("Arial", 14));
        list.Add({"Plant", caller.get()});
    }  // the caller's font is gone
    EXPECT_EQ(list.Get(2).Font->Name, "Arial");
    EXPECT_EQ(list.Get(2).Font->Size, 14);

    list.Insert(1, {"first"});
    list.Insert(5, {"pad"});
    list.Put(7, {"last"});
    std::string order;
    list.StartTraverse(1);
    for (std::int32_t i = 0; i < list.GetNumber(); ++i) {
        order += list.GetNext().Line + " ";
    }
    EXPECT_EQ(order, "first Quelvor Plant pad pad last last ");
    EXPECT_EQ(list.GetNext().Line, "");

    for (std::int32_t bad : {9, 0}) {
        const LogoType none = list.Get(bad);
        EXPECT_EQ(none.Line, "");
        EXPECT_EQ(none.Font, nullptr);
        list.Delete(bad);
        if (bad < 1) {  // beyond the end these append
            list.Insert(bad, {"x"});
            list.Put(bad, {"x"});
        }
        list.StartTraverse(bad);
        EXPECT_EQ(list.GetNext().Font, nullptr);
    }
    EXPECT_EQ(list.GetNumber(), 7);
    EXPECT_EQ(messages.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Error getting data: 9", "Error getting data: 0"}));
    list.Delete(2);
    EXPECT_EQ(list.Get(2).Line, "Plant");
}

TEST(LogoList, TheLogoBlockLiesInsideTheFrameCorner)
{
    TSurface s;
    TSizedCanvas c;
    TvbkLogoList logo;
    logo.Add({"0123456789"});  // 100 x 20
    logo.LogoRectInfo = {UpLeft, clRed, bsSolid};
    logo.DrawLogo(s.T, c);
    EXPECT_TRUE(c.Calls.empty());  // switched off
    logo.LogoRect = true;
    s.T.Settings.SetPlotColor(clYellow);
    c.Brush = {clWhite, bsDiagCross};
    logo.DrawLogo(s.T, c);
    // Frame corner (50, 30): the box spans (50, 30) - (160, 60); the line's
    // bottom at 55, centred on 105.
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"Rectangle 50 30 160 60", "TextOut 55 35 0123456789"}));
    EXPECT_EQ(c.Calls[0].Brush.Color, clYellow);
    EXPECT_EQ(c.Calls[0].Pen.Color, clRed);
    EXPECT_EQ(c.Brush, (TvbkBrush{clWhite, bsDiagCross}));

    // The other corners; two lines stack downwards.
    logo.Add({"abcde"});
    struct Case {
        TCorner Corner;
        const char* Box;
        const char* First;
    };
    for (const Case& k : {Case{DownLeft, "Rectangle 50 250 160 300", "TextOut 55 255 0123456789"},
                          Case{DownRight, "Rectangle 340 250 450 300", "TextOut 345 255 0123456789"},
                          Case{UpRight, "Rectangle 340 30 450 80", "TextOut 345 35 0123456789"}}) {
        logo.LogoRectInfo.Corner = k.Corner;
        c.Clear();
        logo.DrawLogo(s.T, c);
        ASSERT_EQ(c.Calls.size(), 3u);
        EXPECT_EQ(c.Calls[0].Str(), k.Box);
        EXPECT_EQ(c.Calls[1].Str(), k.First);
        EXPECT_EQ(c.Calls[2].Args[1], c.Calls[1].Args[1] + 20);
    }

    // Page-true at scale 2: the 10-point line is measured and drawn at 20.
    TvbkLogoList big;
    big.Add({"0123456789"});
    big.LogoRect = true;
    big.LogoRectInfo.Corner = UpLeft;
    big.WysiwygMode = true;
    big.Scale = 2;
    c.Clear();
    big.DrawLogo(s.T, c);
    EXPECT_EQ(c.Calls[0].Str(), "Rectangle 50 30 260 80");
    EXPECT_EQ(c.Calls[1].Font.Size, 20);
}

TEST(LogoList, TheTitleRowStandsOutsideTheFrame)
{
    TSurface s;
    TvbkRecordingCanvas c;  // 7 per character, 14 high, descent 3, leadings 2 and 1
    TvbkLogoList title;
    title.Add({"Pack 1"});
    title.Add({"R744"});
    title.LogoRect = true;
    title.LogoRectInfo = {DownLeft, clBlue, bsSolid};
    s.T.Settings.SetColor(clSilver);
    title.DrawTitle(s.T, c);
    // Below the frame (bottom y 300): 1 pixel under it, as wide as the texts
    // and the space after the first counted twice; baseline at 300 + 16 + 2.
    const std::int32_t w = 42 + 7 + 28 + 7;
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"Rectangle 50 301 " + std::to_string(50 + w) + " 331",
                                                  "TextOut 50 318 Pack 1", "TextOut 99 318 R744"}));
    EXPECT_EQ(c.Calls[0].Pen.Style, psClear);
    EXPECT_EQ(c.Calls[0].Brush.Color, clSilver);
    EXPECT_EQ(c.Calls[1].TextAlign, talBaseline);
    EXPECT_EQ(c.Calls[1].Brush.Style, bsClear);
    EXPECT_EQ(c.TextAlign, talTopLeft);
    EXPECT_EQ(c.Brush.Style, bsSolid);

    // Above the frame on the right: the row ends at the corner.
    title.LogoRectInfo.Corner = UpRight;
    c.Clear();
    title.DrawTitle(s.T, c);
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"Rectangle " + std::to_string(450 - w) + " -1 450 29",
                                                  "TextOut " + std::to_string(450 - w) + " 24 Pack 1",
                                                  "TextOut " + std::to_string(450 - w + 49) + " 24 R744"}));
    EXPECT_EQ(c.Calls[0].Pen.Style, psClear);

    // Outlined: a solid pen in the border colour around the texts, 3
    // pixels off them and off the frame; the row moves 3 pixels inward; the
    // canvas is restored.
    title.Outlined = true;
    c.Clear();
    title.DrawTitle(s.T, c);
    // Text top 24 - 11, descent to 27; the bottom stays above the frame (30).
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"Rectangle " + std::to_string(450 - w - 6) + " 10 450 29",
                                                  "TextOut " + std::to_string(450 - w - 3) + " 24 Pack 1",
                                                  "TextOut " + std::to_string(450 - w - 3 + 49) + " 24 R744"}));
    EXPECT_EQ(c.Calls[0].Pen.Style, psSolid);
    EXPECT_EQ(c.Calls[0].Pen.Color, clBlue);
    EXPECT_EQ(c.Calls[0].Pen.Width, 1);
    EXPECT_EQ(c.Brush.Style, bsSolid);
    // Below the frame on the left: the outline starts 1 pixel under it.
    title.LogoRectInfo.Corner = DownLeft;
    c.Clear();
    title.DrawTitle(s.T, c);
    EXPECT_EQ(c.Strs(), (std::vector<std::string>{"Rectangle 50 304 " + std::to_string(50 + w + 6) + " 324",
                                                  "TextOut 53 318 Pack 1", "TextOut 102 318 R744"}));
}

TEST(LogoList, IniKeysAndTheFileRecordRoundTrip)
{
    TvbkLogoList list;
    list.Add({"Zav"});
    TvbkFontData bold = Font("Arial", 12);
    bold.Style = 1;
    bold.Color = clGreen;
    list.Add({"Heat pumps", &bold});
    list.LogoRect = true;
    list.WysiwygMode = true;
    list.Scale = 1.5;
    list.LogoRectInfo = {DownRight, clMaroon, bsCross};

    auto same = [](TvbkLogoList& a, TvbkLogoList& b) {
        EXPECT_EQ(a.GetNumber(), b.GetNumber());
        for (std::int32_t i = 1; i <= a.GetNumber(); ++i) {
            EXPECT_EQ(a.Get(i).Line, b.Get(i).Line);
            EXPECT_EQ(a.Get(i).Font->Name, b.Get(i).Font->Name);
            EXPECT_EQ(a.Get(i).Font->Size, b.Get(i).Font->Size);
            EXPECT_EQ(a.Get(i).Font->Color, b.Get(i).Font->Color);
            EXPECT_EQ(a.Get(i).Font->Style, b.Get(i).Font->Style);
        }
        EXPECT_EQ(a.LogoRect, b.LogoRect);
        EXPECT_EQ(a.WysiwygMode, b.WysiwygMode);
        EXPECT_EQ(a.Scale, b.Scale);
        EXPECT_EQ(a.LogoRectInfo.Corner, b.LogoRectInfo.Corner);
        EXPECT_EQ(a.LogoRectInfo.BorderColor, b.LogoRectInfo.BorderColor);
        EXPECT_EQ(a.LogoRectInfo.FillStyle, b.LogoRectInfo.FillStyle);
    };

    TvbkBinaryIniFile ini(false);
    list.SaveToIni(S, ini);
    EXPECT_EQ(ini.ReadInteger(S, "LI_Corner", -1), DownRight);
    EXPECT_EQ(ini.ReadInteger(S, "LI_FillStyle", -1), bsCross);
    EXPECT_EQ(ini.ReadInteger(S, "NL", -1), 2);
    EXPECT_EQ(ini.ReadString(S, "LN2", ""), "Heat pumps");
    TvbkLogoList fromIni;
    fromIni.Add({"gone"});
    fromIni.LoadFromIni(S, ini);
    same(list, fromIni);
    ini.WriteInteger(S, "NL", 100000);
    EXPECT_THROW(fromIni.LoadFromIni(S, ini), EInOutError);

    std::ostringstream out(std::ios::binary);
    list.SaveToFile(out);
    const std::string bytes = out.str();
    // Mode, scale, the 12-byte corner block with zero padding, the flag, the
    // count, then per line the name field, colour, size, style and text.
    EXPECT_EQ(bytes.size(), 1 + 8 + 12 + 1 + 4 + 2 * (32 + 4 + 4 + 1 + 4) + 2 * (3 + 10));
    EXPECT_EQ(bytes.substr(10, 3), std::string(3, '\0'));
    EXPECT_EQ(bytes.substr(18, 3), std::string(3, '\0'));
    std::string damaged = bytes;
    damaged[10] = damaged[11] = damaged[18] = '\x33';  // padding is ignored
    TvbkLogoList fromFile;
    {
        std::istringstream in(damaged, std::ios::binary);
        fromFile.LoadFromFile(in);
    }
    same(list, fromFile);
    // A line count larger than the bytes left is refused.
    damaged[23] = '\x10';
    std::istringstream in(damaged, std::ios::binary);
    EXPECT_THROW(fromFile.LoadFromFile(in), EInOutError);
}

namespace {

// The segments drawn by the inverting pen, each with how often it was
// drawn; zero-length ones draw nothing.
std::map<std::string, int> Inverted(const TvbkRecordingCanvas& C)
{
    std::map<std::string, int> n;
    for (const TvbkCanvasCall& c : C.Calls) {
        if (c.Name == "LineTo" && c.Args[0] == c.Args[2] && c.Args[1] == c.Args[3]) {
            continue;
        }
        EXPECT_EQ(c.Pen.Mode, pmNotXor) << c.Str();
        ++n[c.Str()];
    }
    return n;
}

}  // namespace

TEST(RubberBand, ABandOfNoSizeDoesNotZoomAndAZoomingBandIsErased)
{
    TSurface s;
    TvbkRecordingCanvas& c = s.T.Recorder;
    TvbkRectInfo band;
    band.NewRect(2, 2);
    EXPECT_TRUE(band.ButtonDown);
    EXPECT_FALSE(band.EndDrawRect(s.T, c));
    EXPECT_FALSE(band.ButtonDown);
    EXPECT_TRUE(c.Calls.empty());

    band.NewRect(2, 2);
    band.DrawTmpRect(s.T, c, 5, 5);
    band.DrawTmpRect(s.T, c, 3, 3);
    EXPECT_EQ(band.Rect, (TDoubRect{2, 2, 3, 3}));
    EXPECT_TRUE(band.EndDrawRect(s.T, c));
    for (const auto& [call, times] : Inverted(c)) {
        EXPECT_EQ(times % 2, 0) << call;
    }
    EXPECT_EQ(c.Pen.Mode, pmCopy);

    // A press and release without a move after a zoom does not zoom again.
    c.Clear();
    band.NewRect(7, 7);
    EXPECT_FALSE(band.EndDrawRect(s.T, c));
    EXPECT_TRUE(c.Calls.empty());
}

TEST(RubberLine, EachMoveErasesTheLastSegmentAndTheEndLeavesNothing)
{
    TSurface s;
    TvbkRecordingCanvas& c = s.T.Recorder;
    TvbkDrawLine line;
    line.DrawNewLine();
    line.DrawTmpLine(s.T, c, 3, 3);
    EXPECT_TRUE(c.Calls.empty());

    line.DrawPoint(1, 1);
    line.DrawTmpLine(s.T, c, 3, 3);
    line.DrawTmpLine(s.T, c, 4, 2);
    // Origin (1, 1) is the pixel (90, 273); the second move first draws the
    // segment to (3, 3) again.
    std::vector<std::string> segments;
    for (const auto& call : c.CallsNamed("LineTo")) {
        if (call.Args[0] != call.Args[2] || call.Args[1] != call.Args[3]) {
            segments.push_back(call.Str());
        }
    }
    EXPECT_EQ(segments, (std::vector<std::string>{"LineTo 90 273 170 219", "LineTo 90 273 170 219",
                                                  "LineTo 90 273 210 246"}));
    line.EndDrawLine(s.T, c);
    EXPECT_EQ(line.DrawPointNum, 0);
    for (const auto& [call, times] : Inverted(c)) {
        EXPECT_EQ(times % 2, 0) << call;
    }
    const std::size_t calls = c.Calls.size();
    line.EndDrawLine(s.T, c);  // an ended line draws nothing back
    EXPECT_EQ(c.Calls.size(), calls);
    EXPECT_EQ(c.Pen.Mode, pmCopy);
}

TEST(PlotTexts, RenderedTextsLogosAndTitleRows)
{
    TTestTarget t(700, 500);
    t.SetConvFactor({3.78, 3.78});
    for (auto [m, v] : {std::pair{&t.Settings.XLeft(), 60}, std::pair{&t.Settings.XRight(), 60},
                        std::pair{&t.Settings.YTop(), 70}, std::pair{&t.Settings.YBottom(), 70}}) {
        m->SetUnitType(utPix);
        m->SetMarginValue(v);
    }
    t.XHi = 100;
    t.YHi = 100;
    QImage image(700, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    TvbkQPainterCanvas c(image);
    t.Window = &c;
    TScreenInfo g;
    t.GetScreenInfo(g);
    // The frame.
    c.Pen = TvbkPen();
    c.Brush.Style = bsClear;
    c.Rectangle(60, 70, 641, 431);

    // Six alignments at marked anchors (red crosses).
    const struct {
        TTextAlignment Align;
        double X, Y;
        const char* Text;
    } texts[] = {{taNormal, 10, 85, "normal"},
                 {taCenterHorizontal, 40, 85, "centre horizontal"},
                 {taCenterVertical, 10, 70, "centre vertical"},
                 {taNormalRight, 90, 85, "normal right"},
                 {taCenterVerticalRight, 90, 70, "centre vertical right"},
                 {taAngular, 45, 40, "30 degrees, framed"}};
    for (const auto& k : texts) {
        TvbkTextSettings text(&t);
        text.Text().SetValue(k.Text);
        text.TextAlignment = k.Align;
        text.SetPosition(k.X, k.Y, g);
        c.Brush = {clWhite, bsSolid};
        if (k.Align == taAngular) {
            text.Angle().SetValue(3.14159265358979323846 / 6);
            text.TextFrame = tfRect;
        }
        text.Update();
        text.WriteText(c);
        std::int32_t x = 0, y = 0;
        t.CoordinateToScreen(k.X, k.Y, x, y);
        c.Pen = {clRed, 1, psSolid, pmCopy};
        c.MoveTo(x - 4, y);
        c.LineTo(x + 5, y);
        c.MoveTo(x, y - 4);
        c.LineTo(x, y + 5);
    }
    // Over a filled rectangle: one text with its background, one without.
    c.Pen = TvbkPen();
    c.Brush = {static_cast<TColor>(0x80FF80), bsSolid};
    c.Rectangle(200, 300, 500, 360);
    for (auto [x, invisible] : {std::pair{28.0, false}, std::pair{58.0, true}}) {
        TvbkTextSettings text(&t);
        text.Text().SetValue(invisible ? "no background" : "with background");
        text.SetPosition(x, 25, g);
        text.TextInvisible().SetValue(invisible);
        c.Brush = {clWhite, bsSolid};
        text.Update();
        text.WriteText(c);
    }

    // Logo blocks in the four corners, title rows below and above.
    for (TCorner corner : {DownLeft, UpLeft, DownRight, UpRight}) {
        TvbkLogoList logo;
        logo.Add({"Zav Quelvor"});
        logo.Add({"Pack 2"});
        logo.LogoRect = true;
        logo.LogoRectInfo = {corner, clBlue, bsSolid};
        logo.DrawLogo(t, c);
    }
    t.Settings.SetColor(clWhite);
    for (TCorner corner : {DownLeft, UpRight}) {
        TvbkLogoList title;
        title.Add({corner == DownLeft ? "Title below," : "Title above,"});
        title.Add({"second line"});
        title.LogoRect = true;
        title.LogoRectInfo = {corner, clBlack, bsSolid};
        title.DrawTitle(t, c);
    }
    c.End();
    testsupport::SaveScreenshot(image, "texts-logos-titles");

    // The title rows touch the frame from outside; the logo blocks lie in it.
    EXPECT_FALSE(plottest::DarkBox(image, QRect(60, 432, 300, 30)).isNull());
    EXPECT_FALSE(plottest::DarkBox(image, QRect(340, 40, 300, 29)).isNull());
    auto blueIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) == 0x0000FFu) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(blueIn(QRect(61, 71, 250, 100)));
    EXPECT_TRUE(blueIn(QRect(390, 330, 250, 100)));
    EXPECT_FALSE(blueIn(QRect(0, 0, 700, 69)));  // nothing outside the frame
    EXPECT_FALSE(blueIn(QRect(0, 432, 700, 68)));
}
