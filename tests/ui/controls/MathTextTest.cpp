// The math text's layout through a recording sink (positions without
// pixels), the math label and the rotated label.
#include "CvbkMathLabel.h"
#include "CvbkMathText.h"
#include "CvbkRotateLabel.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Keeps the calls in the order they arrive, so an index into Texts is the position of a written
// token. The colour of a dot is not kept.
struct TRecordingSink : TvbkMathTextSink {
    struct TText {
        int X;
        int Y;
        QString Text;
        int Points;
        TColor Color;
    };
    struct TDot {
        int X;
        int Y;
        int R;
    };
    std::vector<TText> Texts;
    std::vector<TDot> Dots;

    // Point size and colour are copied out at once, because the font changes between the tokens of
    // one pass.
    void TextOut(int X, int Y, const QString& Text, const TFont& Font) override
    {
        Texts.push_back({X, Y, Text, Font.pointSize(), Font.Color});
    }
    void Dot(int X, int Y, int R, TColor) override { Dots.push_back({X, Y, R}); }

    std::vector<std::string> Strings() const
    {
        std::vector<std::string> texts;
        for (const TText& t : Texts) {
            texts.push_back(t.Text.toStdString());
        }
        return texts;
    }
};

// Canvas and Metrics use the same family at 10 points, so the tests can work out expected
// positions from Metrics alone. Math holds the address of Sink, so a Layout must not be copied or
// moved.
struct Layout {
    TvbkMathText Math;
    TRecordingSink Sink;
    TCanvas Canvas;
    QFontMetrics Metrics;

    Layout() : Metrics(QFont(QStringLiteral("Liberation Sans"), 10))
    {
        Canvas.Font = TFont(QFont(QStringLiteral("Liberation Sans"), 10), clBlack);
        Math.SetSink(&Sink);
    }

    // Empties the sink by assignment, which keeps its address valid for Math. The default origin
    // has two different non-zero values, so a lost or swapped offset shows up in the positions.
    void Write(const QString& S, int X = 5, int Y = 7)
    {
        Sink = TRecordingSink{};
        Math.WriteMath(X, Y, Canvas, S);
    }

    int W(const QString& S) const { return Metrics.horizontalAdvance(S); }
    int H() const { return Metrics.height(); }
    // Rounds ties to the even number under the default rounding mode: 8.5 gives 8 and 1.5 gives 2.
    // The expected values have to round this way to match the layout to the pixel.
    static int Round(double V) { return static_cast<int>(std::nearbyint(V)); }
};

}  // namespace

TEST(MathText, TokensAndExtentOfPlainText)
{
    Layout l;
    // Empty text has no width, so XMax stays at the start, but it still takes up one line of
    // height.
    l.Write(QString());
    EXPECT_TRUE(l.Sink.Texts.empty());
    EXPECT_EQ(l.Math.XMax(), 5);
    EXPECT_EQ(l.Math.YMin(), 7);
    EXPECT_EQ(l.Math.YMax(), 7 + l.H());
    EXPECT_EQ(l.Math.TextWidth(l.Canvas, QString()), 0);
    EXPECT_EQ(l.Math.TextHeight(l.Canvas, QString()), l.H());

    // The empty token moves nothing; the dot after it sits on the pen.
    l.Write(QStringLiteral("a;;b"));
    // The tokens are "a", "" and "b". The empty one is written too, at the same X as the "b" that
    // follows it.
    ASSERT_EQ(l.Sink.Texts.size(), 3u);
    EXPECT_EQ(l.Sink.Texts[1].X, 5 + l.W("a"));
    EXPECT_EQ(l.Sink.Texts[2].X, 5 + l.W("a"));
    EXPECT_EQ(l.Math.XMax(), 5 + l.W("a") + l.W("b"));
    l.Write(QStringLiteral("a;;dot"));
    ASSERT_EQ(l.Sink.Dots.size(), 1u);
    EXPECT_EQ(l.Sink.Dots[0].X, 5 + l.W("a"));
    EXPECT_EQ(l.Sink.Dots[0].Y, 7);

    // A trailing separator adds no token; a leading one an empty token.
    l.Write(QStringLiteral("a;"));
    EXPECT_EQ(l.Sink.Strings(), (std::vector<std::string>{"a"}));
    l.Write(QStringLiteral(";a"));
    EXPECT_EQ(l.Sink.Strings(), (std::vector<std::string>{"", "a"}));

    // A first letter that overhangs to the left widens the extent, unless an
    // empty token comes first.
    const int overhang = l.Metrics.leftBearing(QLatin1Char('j'));
    // A precondition of the next checks: with a font whose "j" does not overhang, they would prove
    // nothing.
    ASSERT_LT(overhang, 0);
    l.Write(QStringLiteral("j"));
    EXPECT_EQ(l.Math.XMin(), 5 + overhang);
    l.Write(QStringLiteral(";j"));
    EXPECT_EQ(l.Math.XMin(), 5);

    // Measuring draws nothing and leaves the same extent.
    l.Sink = TRecordingSink{};
    // The expected width comes from really drawing the same formula with a separate object and
    // sink. It is drawn from X = 0, so its XMax is the width itself.
    EXPECT_EQ(l.Math.TextWidth(l.Canvas, QStringLiteral("x;^;2")), [&] {
        TRecordingSink scratch;
        TvbkMathText drawn;
        drawn.SetSink(&scratch);
        drawn.WriteMath(0, 0, l.Canvas, QStringLiteral("x;^;2"));
        return drawn.XMax();
    }());
    EXPECT_TRUE(l.Sink.Texts.empty());
    // The canvas font comes back after a pass.
    EXPECT_EQ(l.Canvas.Font.pointSize(), 10);
}

TEST(MathText, GreekLettersAndDots)
{
    Layout l;
    // Only a word entirely in capitals gives the capital letter; mixed case such as "Delta" or
    // "Phi" gives the small one.
    const struct {
        const char* Token;
        const char16_t* Greek;
    } greek[] = {{"DELTA", u"Δ"}, {"delta", u"δ"}, {"Delta", u"δ"}, {"mu", u"μ"}, {"OMEGA", u"Ω"}, {"Phi", u"φ"}};
    for (const auto& g : greek) {
        l.Write(QString::fromLatin1(g.Token));
        ASSERT_EQ(l.Sink.Texts.size(), 1u) << g.Token;
        EXPECT_EQ(l.Sink.Texts[0].Text, QString::fromUtf16(g.Greek)) << g.Token;
    }
    l.Math.HandleGreek = false;
    for (const char* word : {"DELTA", "delta", "Delta"}) {
        l.Write(QString::fromLatin1(word));
        EXPECT_EQ(l.Sink.Strings(), (std::vector<std::string>{word}));
    }
    l.Math.HandleGreek = true;

    // The radius is a tenth of the width of "W" but at least 1, so a dot stays visible in small
    // fonts. A width of 13 gives 1.3, rounded to 1.
    const int r = std::max(1, Layout::Round(l.W("W") / 10.0));
    for (const char* dot : {"DOT", "Dot", "dot"}) {
        l.Write(QString::fromLatin1(dot));
        ASSERT_EQ(l.Sink.Dots.size(), 1u) << dot;
        EXPECT_EQ(l.Sink.Dots[0].X, 5);
        EXPECT_EQ(l.Sink.Dots[0].Y, 7);
        EXPECT_EQ(l.Sink.Dots[0].R, r);
        EXPECT_TRUE(l.Sink.Texts.empty());
    }

    // Over a short lower-case letter the dot drops by 15 % of its height;
    // over a capital it sits on the cell's top, which widens the extent up.
    const auto centre = [&](QChar C) {
        // Finds the middle of the inked part, not of the advance: a is the blank on the left and b
        // the ink width. With an advance of 14 and bearings of 1 and 2, b is 11 and the centre
        // lies 6.5 from the pen.
        const int a = l.Metrics.leftBearing(C);
        const int b = l.Metrics.horizontalAdvance(C) - a - l.Metrics.rightBearing(C);
        return 5 + Layout::Round(a + b / 2.0);
    };
    l.Write(QStringLiteral("m;dot"));
    ASSERT_EQ(l.Sink.Dots.size(), 1u);
    EXPECT_EQ(l.Sink.Dots[0].X, centre(QLatin1Char('m')));
    // For a line height of 16 the drop is 2.4, rounded to 2, so the dot's centre is at Y = 9. It
    // stays within the line, and YMin does not change.
    EXPECT_EQ(l.Sink.Dots[0].Y, 7 + Layout::Round(l.H() * 15 / 100.0));
    EXPECT_EQ(l.Math.YMin(), 7);
    EXPECT_EQ(l.Math.XMax(), 5 + l.W("m"));  // the dot moves no pen
    l.Write(QStringLiteral("Q;dot"));
    ASSERT_EQ(l.Sink.Dots.size(), 1u);
    EXPECT_EQ(l.Sink.Dots[0].X, centre(QLatin1Char('Q')));
    EXPECT_EQ(l.Sink.Dots[0].Y, 7);
    // Y is the dot's centre, so with the centre on the top of the line its upper half reaches r
    // pixels above it.
    EXPECT_EQ(l.Math.YMin(), 7 - r);
    // "d" has an ascender: its dot sits on the top too.
    l.Write(QStringLiteral("d;dot"));
    EXPECT_EQ(l.Sink.Dots[0].Y, 7);
}

TEST(MathText, ScriptsAndTheirModes)
{
    Layout l;
    const int H = l.H();
    // 60 % of 10 points is 6; the tests rely on this being the default for both kinds of script.
    const int superSize = Layout::Round(10 * 60 / 100.0);
    l.Write(QStringLiteral("x;^;2;^;3"));
    // The second "^" does not end the superscript but writes a comma in it, hence four texts from
    // three visible characters.
    ASSERT_EQ(l.Sink.Strings(), (std::vector<std::string>{"x", "2", ",", "3"}));
    // The rise is 20 % of the line height, less 10 % because the letter before is a small one. A
    // height of 16 gives 1.6, rounded to 2, so Y is 5.
    const int raisedAfterLower = 7 - Layout::Round(H * (20 - 10) / 100.0);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(l.Sink.Texts[i].Points, superSize) << i;
        EXPECT_EQ(l.Sink.Texts[i].Y, raisedAfterLower) << i;
        EXPECT_GT(l.Sink.Texts[i].X, l.Sink.Texts[i - 1].X) << i;
    }
    EXPECT_EQ(l.Sink.Texts[1].X, 5 + l.W("x"));
    EXPECT_EQ(l.Math.YMin(), raisedAfterLower);

    // A superscript after a capital sits higher by 10 % of the height of "W".
    l.Write(QStringLiteral("X;^;2"));
    const int raisedAfterCapital = 7 - Layout::Round(H * 20 / 100.0);
    EXPECT_EQ(l.Sink.Texts[1].Y, raisedAfterCapital);
    // Both positions were rounded separately, so their distance can miss a tenth of the height by
    // up to a pixel.
    EXPECT_NEAR(raisedAfterLower - raisedAfterCapital, H / 10.0, 1.0);

    // "^" in subscript mode only ends it: the 2 is normal text.
    l.Write(QStringLiteral("x;_;i;^;2"));
    ASSERT_EQ(l.Sink.Strings(), (std::vector<std::string>{"x", "i", "2"}));
    const int subSize = Layout::Round(10 * 60 / 100.0);
    // The sideways offset is a share of the width of "A" in the normal font, not in the small one:
    // 8 % of 9 is 0.72, rounded to 1.
    const int subX = Layout::Round(l.W("A") * 8 / 100.0);
    EXPECT_EQ(l.Sink.Texts[1].Points, subSize);
    EXPECT_EQ(l.Sink.Texts[1].X, 5 + l.W("x") + subX);
    // As with the superscript, 10 % is taken off after a small letter: 40 % of a height of 16 is
    // 6.4, so the subscript starts at 7 + 6 = 13.
    EXPECT_EQ(l.Sink.Texts[1].Y, 7 + Layout::Round(H * (50 - 10) / 100.0));
    EXPECT_EQ(l.Sink.Texts[2].Points, 10);
    EXPECT_EQ(l.Sink.Texts[2].Y, 7);
    // The normal text after the subscript begins where the small "i" ends, so that width has to be
    // measured at the subscript's size.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSize(subSize);
    const QFontMetrics smallMetrics(small);
    EXPECT_EQ(l.Sink.Texts[2].X, l.Sink.Texts[1].X + smallMetrics.horizontalAdvance(QStringLiteral("i")));
    // The lower edge is whichever reaches further down, the normal line or the subscript hanging
    // below it.
    EXPECT_EQ(l.Math.YMax(), std::max(7 + H, l.Sink.Texts[1].Y + smallMetrics.height()));

    // "_" repeated in subscript mode writes a comma; the X offset comes
    // before every token of a run.
    l.Write(QStringLiteral("a;_;i;_;j"));
    ASSERT_EQ(l.Sink.Strings(), (std::vector<std::string>{"a", "i", ",", "j"}));
    // The comma starts after the width of "i" plus the offset once more; the offset is not just
    // applied on entering the mode.
    EXPECT_EQ(l.Sink.Texts[2].X, l.Sink.Texts[1].X + smallMetrics.horizontalAdvance(QStringLiteral("i")) + subX);

    // The forms' settings: a Greek capital and a subscript word.
    l.Math.SubscriptSize = 85;
    l.Math.SubscriptOffsetX = -10;
    l.Math.SubscriptOffsetY = 35;
    l.Write(QStringLiteral("DELTA;P;_;min;^;)"));
    ASSERT_EQ(l.Sink.Strings(), (std::vector<std::string>{"Δ", "P", "min", ")"}));
    EXPECT_EQ(l.Sink.Texts[2].Points, Layout::Round(10 * 85 / 100.0));
    EXPECT_EQ(l.Sink.Texts[2].Y, 7 + Layout::Round(H * 35 / 100.0));
    EXPECT_EQ(l.Sink.Texts[2].X, l.Sink.Texts[1].X + l.W("P") + Layout::Round(l.W("A") * -10 / 100.0));
    // The "^" only ended the subscript, so the bracket is back at the height of the normal text.
    EXPECT_EQ(l.Sink.Texts[3].Y, 7);
}

TEST(MathText, FontsOwnScriptMetrics)
{
    // The font's own metrics: other sizes than the percentages, and the
    // subscript drops by as much as the superscript rises.
    Layout l;
    l.Write(QStringLiteral("X;^;2"));
    // A copy is needed because the next Write empties the sink.
    const TRecordingSink percent = l.Sink;
    l.Math.DefaultSize = true;
    l.Write(QStringLiteral("X;^;2"));
    ASSERT_EQ(l.Sink.Texts.size(), 2u);
    const int rise = 7 - l.Sink.Texts[1].Y;
    EXPECT_GT(rise, 0);
    EXPECT_NE(l.Sink.Texts[1].Points, 10);
    // One difference is enough: for some fonts the size or the rise alone may happen to equal the
    // percentage result.
    EXPECT_TRUE(l.Sink.Texts[1].Points != percent.Texts[1].Points || rise != 7 - percent.Texts[1].Y);
    l.Write(QStringLiteral("X;_;2"));
    ASSERT_EQ(l.Sink.Texts.size(), 2u);
    EXPECT_EQ(l.Sink.Texts[1].Y - 7, rise);
}

TEST(MathLabel, ColonTokenAutoSizeAndDisabledDrawing)
{
    QWidget form;
    auto* label = new TvbkMathLabel(QStringLiteral("a;_;i:"), &form);
    TRecordingSink sink;
    label->MathText().SetSink(&sink);
    label->SetIsMath(true);
    form.resize(300, 80);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Showing the window has painted the label already. Emptying the sink and then calling
    // repaint, which paints at once, leaves exactly one pass in it.
    sink = TRecordingSink{};
    label->repaint();
    // The colon is a token of its own, written in the subscript mode.
    ASSERT_EQ(sink.Strings(), (std::vector<std::string>{"a", "i", ":"}));
    EXPECT_EQ(sink.Texts[2].Points, sink.Texts[1].Points);
    EXPECT_LT(sink.Texts[2].Points, sink.Texts[0].Points);

    TvbkMathText measure;
    TCanvas canvas;
    canvas.Font = TFont(label->font(), clBlack);
    // The label splits the colon off by itself, so the reference needs an explicit separator
    // before it. The automatic size is the extent of this text plus one pixel each way.
    measure.GetExtent(0, 0, canvas, QStringLiteral("a;_;i;:"));
    EXPECT_EQ(label->width(), -measure.XMin() + measure.XMax() + 1);
    EXPECT_EQ(label->height(), -measure.YMin() + measure.YMax() + 1);
    // RealWidth measures the caption as it stands.
    measure.GetExtent(0, 0, canvas, QStringLiteral("a;_;i:"));
    EXPECT_EQ(label->RealWidth(), measure.XMax() - measure.XMin());

    label->setEnabled(false);
    sink = TRecordingSink{};
    label->repaint();
    // Three tokens drawn twice: entries 0 to 2 are the highlight, moved by one pixel right and
    // down, and 3 to 5 the shadow drawn over it. Entries 0 and 3 are therefore the same "a".
    ASSERT_EQ(sink.Texts.size(), 6u);
    EXPECT_EQ(sink.Texts[0].Color, clBtnHighlight);
    EXPECT_EQ(sink.Texts[3].Color, clBtnShadow);
    EXPECT_EQ(sink.Texts[0].X, sink.Texts[3].X + 1);
    EXPECT_EQ(sink.Texts[0].Y, sink.Texts[3].Y + 1);

    // Without math the label paints as a plain label.
    label->SetIsMath(false);
    sink = TRecordingSink{};
    label->repaint();
    EXPECT_TRUE(sink.Texts.empty());
    EXPECT_EQ(label->RealWidth(), label->width());
}

TEST(RotateLabel, AngleFontAndTextPosition)
{
    TvbkRotateLabel label;
    EXPECT_EQ(label.Angle(), 45);
    // Angles are brought into one turn: 450 - 360 = 90, -90 + 360 = 270 and -450 + 720 = 270.
    label.SetAngle(450);
    EXPECT_EQ(label.Angle(), 90);
    label.SetAngle(-90);
    EXPECT_EQ(label.Angle(), 270);
    label.SetAngle(-450);
    EXPECT_EQ(label.Angle(), 270);

    label.SetAngle(30);
    label.setText(QString());
    const QFontMetrics metrics(label.font());
    // Empty text is measured as one blank, so a label without a caption keeps a size above zero.
    const auto blank = label.TextPosition(QStringLiteral(" "));
    const auto empty = label.TextPosition(QString());
    EXPECT_EQ(empty.TotalWidth, blank.TotalWidth);
    EXPECT_EQ(empty.Origin, blank.Origin);
    EXPECT_GT(blank.TotalWidth, 0);

    const QString caption = QStringLiteral("Load in kW");
    // The complement of the 30 degree angle. The cosine of 60 degrees gives how far the text
    // climbs: for a width of 60 that is 30, so it starts at (0, 30) and runs up to the right.
    const double s = 60 * M_PI / 180;
    const int w = metrics.horizontalAdvance(caption);
    const int h = metrics.height();
    const auto at30 = label.TextPosition(caption);
    const int wy = static_cast<int>(std::nearbyint(std::cos(s) * w));
    EXPECT_EQ(at30.Origin, QPoint(0, wy));
    // Each product is rounded before adding. Rounding the sum instead could differ by a pixel:
    // 10.4 + 5.4 gives 15 here but 16 the other way.
    EXPECT_EQ(at30.TotalWidth, static_cast<int>(std::nearbyint(std::sin(s) * w)) +
                                   static_cast<int>(std::nearbyint(std::cos(s) * h)));
    EXPECT_EQ(at30.TotalHeight, wy + static_cast<int>(std::nearbyint(std::sin(s) * h)));
    label.SetAngle(200);
    const auto at200 = label.TextPosition(caption);
    // At 200 degrees the text runs to the left, so it has to start at the right edge of its box.
    EXPECT_EQ(at200.Origin.x(), at200.TotalWidth);
    label.SetAngle(300);
    // At 300 degrees the text runs downwards, so it starts at the top.
    EXPECT_EQ(label.TextPosition(caption).Origin.y(), 0);

    // 90 degrees, centred, in a fixed box: the text is centred vertically.
    label.SetAngle(90);
    // With automatic sizing the box would fit the text and there would be no spare room in which
    // to see the centring.
    label.SetAutoSize(false);
    label.setAlignment(Qt::AlignHCenter);
    label.setText(caption);
    label.resize(30, 200);
    const auto at90 = label.TextPosition(caption);
    EXPECT_EQ(at90.TotalWidth, h);
    EXPECT_EQ(at90.TotalHeight, w);
    // At 90 degrees the text climbs from its origin, so the origin is the lower end: half the box
    // plus half the text. In a box of 200 a text of 100 starts at 150 and ends at 50.
    EXPECT_EQ(label.DrawOrigin(), QPoint(0, (label.contentsRect().height() + w) / 2));

    // A family that is not installed becomes "Arial" at the next paint.
    QFont missing(QStringLiteral("No Such Family Here"));
    // A pixel size is set so that the last check can show that only the family is replaced and the
    // size survives.
    missing.setPixelSize(13);
    label.setFont(missing);
    (void)label.grab();
    EXPECT_EQ(label.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(label.font().pixelSize(), 13);
}

// Compares no positions: it puts typical captions side by side in one window and saves the picture
// for a person to look at.
TEST(MathLabel, CaptionsAsTheFormsShowThem)
{
    QWidget form;
    form.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&form);
    auto* column = new QVBoxLayout;
    layout->addLayout(column);
    // The form owns each label and the column only arranges it. The label is returned so that a
    // caller can still change its font or disable it.
    const auto mathLabel = [&](const QString& caption) {
        auto* label = new TvbkMathLabel(caption, &form);
        label->SetSubscriptSize(85);
        label->SetSubscriptOffsetX(-10);
        label->SetSubscriptOffsetY(35);
        label->SetIsMath(true);
        column->addWidget(label);
        return label;
    };
    QFont big = form.font();
    big.setPointSize(14);
    // DELTA needs a separator on both sides to be a token of its own. The next caption has the
    // Greek letter in the text and needs none.
    mathLabel(QStringLiteral("Minimum ejector pressure lift (;DELTA;P;_;min;^;):"));
    mathLabel(QStringLiteral("Minimum ejector pressure lift (ΔP;_;min;^;):"))->setFont(big);
    mathLabel(QStringLiteral("m;dot;_;ref;^; in kg/s:"))->setFont(big);
    mathLabel(QStringLiteral("Q;dot;_;0;^; and x;^;2;^;3"))->setFont(big);
    mathLabel(QStringLiteral("Disabled ΔT;_;sub:"))->setEnabled(false);
    auto* rotated = new TvbkRotateLabel(&form);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    arial.setBold(true);
    rotated->setFont(arial);
    rotated->SetAngle(90);
    rotated->SetAutoSize(false);
    rotated->setAlignment(Qt::AlignHCenter);
    rotated->setText(QStringLiteral("Relative load in %"));
    // The fixed size is much taller than wide because the caption runs upwards at 90 degrees.
    rotated->setFixedSize(24, 200);
    layout->addWidget(rotated);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    testsupport::SaveScreenshot(form, "captions");
}
