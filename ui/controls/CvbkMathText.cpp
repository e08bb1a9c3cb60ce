/*
 * Lays out one line of math text from tokens split at SepChar and either draws it or just measures
 * it. Pass resets the pen position, extent and script mode, then sends each token to NormalWrite,
 * SubscriptWrite, SuperscriptWrite or DrawDot, which advance that shared state. WriteMath and
 * GetExtent run the same Pass and differ in NoWrite alone, so the measured extent matches what is
 * drawn. Output goes to the sink that is set, or else to the canvas's painter.
 */
#include "CvbkMathText.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rounded to the nearest integer, halves to the even neighbour.
int RoundEven(double Value)
{
    // nearbyint follows the current floating-point rounding mode, by default ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(Value));
}

// Latin is more than a font code: it travels as the Rule text beside the Greek letter and decides
// the script offsets and the height of a dot.
struct TGreekEntry {
    const char* Name;
    char Latin;        // the letter the classic symbol font puts the Greek one on
    char16_t Small;    // the Unicode small letter
    char16_t Capital;  // the Unicode capital letter
};

// In the order the names are tried.
constexpr TGreekEntry cGreek[] = {
    {"alpha", 'a', u'α', u'Α'},   {"beta", 'b', u'β', u'Β'},    {"gamma", 'g', u'γ', u'Γ'},
    {"delta", 'd', u'δ', u'Δ'},   {"epsilon", 'e', u'ε', u'Ε'}, {"zeta", 'z', u'ζ', u'Ζ'},
    {"eta", 'h', u'η', u'Η'},     {"theta", 'q', u'θ', u'Θ'},   {"iota", 'i', u'ι', u'Ι'},
    {"kappa", 'k', u'κ', u'Κ'},   {"lambda", 'l', u'λ', u'Λ'},  {"mu", 'm', u'μ', u'Μ'},
    {"nu", 'n', u'ν', u'Ν'},      {"xi", 'x', u'ξ', u'Ξ'},      {"omicron", 'o', u'ο', u'Ο'},
    {"pi", 'p', u'π', u'Π'},      {"rho", 'r', u'ρ', u'Ρ'},     {"sigma", 's', u'σ', u'Σ'},
    {"tau", 't', u'τ', u'Τ'},     {"upsilon", 'u', u'υ', u'Υ'}, {"phi", 'f', u'φ', u'Φ'},
    {"chi", 'c', u'χ', u'Χ'},     {"psi", 'y', u'ψ', u'Ψ'},     {"omega", 'w', u'ω', u'Ω'},
};

// "a" to "z" and the Latin letters å, æ and ø.
bool IsLowerLetter(QChar C)
{
    const char16_t u = C.unicode();
    return (u >= u'a' && u <= u'z') || u == 0xE5 || u == 0xE6 || u == 0xF8;
}

// Letters without an ascender, over which a dot sits lower.
bool IsShortLetter(QChar C, bool Greek)
{
    const char16_t u = C.unicode();
    if (Greek) {
        return QStringView(u"acoeghkmnprstuwy").contains(C);
    }
    // Leaves out å, whose ring takes the room, although IsLowerLetter accepts it.
    return u == u'a' || u == u'c' || u == u'e' || u == u'g' || (u >= u'm' && u <= u's') ||
           (u >= u'u' && u <= u'z') || u == 0xE6 || u == 0xF8;
}

double FontPoints(const QFont& Font)
{
    if (Font.pointSizeF() > 0) {
        return Font.pointSizeF();
    }
    // A QFont sized in pixels reports a point size of -1. The conversion assumes 96 dots per inch,
    // so 16 pixels give 12 points.
    return Font.pixelSize() * 72.0 / 96.0;
}

void SetFontPoints(QFont& Font, int Points)
{
    // QFont does not accept a point size of 0 or less, which a small script percentage could round
    // to.
    Font.setPointSize(std::max(1, Points));
}

// The A and B widths of a character: its left bearing and the width of its
// ink.
void AbcWidths(const QFontMetrics& Metrics, QChar C, int& A, int& B)
{
    const int advance = Metrics.horizontalAdvance(C);
    A = Metrics.leftBearing(C);
    // With an advance of 10, a left bearing of 1 and a right bearing of 2, the ink is 7 wide. A
    // negative A means that the ink starts left of the pen.
    B = advance - A - Metrics.rightBearing(C);
}

// Draws on the canvas's painter.
class TPainterSink : public TvbkMathTextSink {
public:
    explicit TPainterSink(QPainter* APainter) : FPainter(APainter) {}

    void TextOut(int X, int Y, const QString& Text, const TFont& Font) override
    {
        if (!FPainter) {
            return;
        }
        FPainter->save();
        FPainter->setFont(Font);
        FPainter->setPen(vbkToQColor(Font.Color));
        // Y is the top of the text line, but drawText expects the baseline, hence the ascent.
        FPainter->drawText(X, Y + QFontMetrics(Font).ascent(), Text);
        FPainter->restore();
    }

    void Dot(int X, int Y, int R, TColor Color) override
    {
        if (!FPainter) {
            return;
        }
        FPainter->save();
        FPainter->setRenderHint(QPainter::Antialiasing, true);
        FPainter->setPen(vbkToQColor(Color));
        FPainter->setBrush(vbkToQColor(Color));
        FPainter->drawEllipse(QPoint(X, Y), R, R);
        FPainter->restore();
    }

private:
    QPainter* FPainter;
};

std::vector<QString> SplitTokens(const QString& S, QChar Sep)
{
    std::vector<QString> tokens;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = S.indexOf(Sep, start);
        if (at < 0) {
            break;
        }
        tokens.push_back(S.mid(start, at - start));
        start = at + 1;
    }
    // A separator at the end adds no empty token, while one at the start or a doubled one does:
    // "a;" gives "a", and "a;;b" gives "a", "" and "b".
    if (start < S.size()) {
        tokens.push_back(S.mid(start));
    }
    return tokens;
}

}  // namespace

// Reads the subscript and superscript sizes and offsets from the font's OS/2 table. On false the
// four outputs are untouched, so the caller can fall back to its own values.
bool vbkFontScriptMetrics(const QFont& Font, QPoint& SubSize, QPoint& SubOfs, QPoint& SupSize,
                          QPoint& SupOfs)
{
    const QRawFont raw = QRawFont::fromFont(Font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0) {
        return false;
    }
    const QByteArray os2 = raw.fontTable("OS/2");
    // The last field read starts at byte 24 and is two bytes long.
    if (os2.size() < 26) {
        return false;
    }
    const auto field = [&](int Offset) {
        const auto hi = static_cast<unsigned char>(os2[Offset]);
        const auto lo = static_cast<unsigned char>(os2[Offset + 1]);
        // Font tables are big-endian and these fields signed. The value is in design units: 1434
        // at 2048 units per em and 16 pixels gives 11.2, rounded to 11.
        const auto value = static_cast<std::int16_t>((hi << 8) | lo);
        return RoundEven(value * raw.pixelSize() / raw.unitsPerEm());
    };
    SubSize = QPoint(field(10), field(12));
    SubOfs = QPoint(field(14), field(16));
    SupSize = QPoint(field(18), field(20));
    SupOfs = QPoint(field(22), field(24));
    return true;
}

bool TvbkMathText::GreekLetter(const QString& Token, QChar& Letter, QChar& Latin)
{
    for (const TGreekEntry& entry : cGreek) {
        const QString name = QString::fromLatin1(entry.Name);
        if (Token == name) {
            Letter = QChar(entry.Small);
            Latin = QLatin1Char(entry.Latin);
            return true;
        }
        // Must precede the test that ignores case: "ALPHA" gives the capital, while "alpha" and
        // mixed forms such as "Alpha" give the small letter.
        if (Token == name.toUpper()) {
            Letter = QChar(entry.Capital);
            Latin = QChar(QLatin1Char(entry.Latin)).toUpper();
            return true;
        }
        if (Token.compare(name, Qt::CaseInsensitive) == 0) {
            Letter = QChar(entry.Small);
            Latin = QLatin1Char(entry.Latin);
            return true;
        }
    }
    return false;
}

void TvbkMathText::WriteMath(int X, int Y, TCanvas& Canvas, const QString& S)
{
    Pass(X, Y, Canvas, S);
}

void TvbkMathText::GetExtent(int X, int Y, TCanvas& Canvas, const QString& S)
{
    NoWrite = true;
    // The destructor clears the flag even when Pass throws; otherwise later WriteMath calls would
    // draw nothing.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{NoWrite};
    Pass(X, Y, Canvas, S);
}

int TvbkMathText::TextWidth(TCanvas& Canvas, const QString& S)
{
    GetExtent(0, 0, Canvas, S);
    return XMax();
}

int TvbkMathText::TextHeight(TCanvas& Canvas, const QString& S)
{
    GetExtent(0, 0, Canvas, S);
    return std::abs(FYMax - FYMin);
}

void TvbkMathText::Pass(int X, int Y, TCanvas& Canvas, const QString& S)
{
    const std::vector<QString> tokens = SplitTokens(S, SepChar);
    // Greek letters and scripts change the canvas font on the way; the caller gets its own font
    // back on every exit.
    struct TRestoreFont {
        TCanvas& Canvas;
        TFont Saved;
        ~TRestoreFont() { Canvas.Font = Saved; }
    } restore{Canvas, Canvas.Font};

    const QFontMetrics base(Canvas.Font);
    FDotRadius = std::max(1, RoundEven(base.horizontalAdvance(QStringLiteral("W")) / 10.0));
    FDefH = base.height();
    FDefW = base.horizontalAdvance(QStringLiteral("A"));
    FX = X;
    FY = Y;
    FXCenter = X;
    FYTop = Y;
    FYOrg = Y;
    FXMin = X;
    FYMin = Y;
    // The extent starts as one full line of the base font, so even an empty string has a height.
    // Scripts and dots can only widen it.
    FYMax = Y + FDefH;
    FDown = false;
    FUp = false;
    FGreek = false;
    FLastStr.clear();

    if (!tokens.empty() && !tokens.front().isEmpty()) {
        int a = 0;
        int b = 0;
        AbcWidths(base, tokens.front().front(), a, b);
        // A first character that leans left of the pen, as italics do, moves the left edge out: a
        // bearing of -1 gives X - 1.
        if (a < 0) {
            FXMin = X + a;
        }
    }

    for (const QString& token : tokens) {
        QChar letter;
        QChar latin;
        if (HandleGreek && GreekLetter(token, letter, latin)) {
            FGreek = true;
            const TFont font = Canvas.Font;
            // GreekStyle replaces the font's own styles for this letter and is not added to them.
            Canvas.Font.setBold((GreekStyle & fsBold) != 0);
            Canvas.Font.setItalic((GreekStyle & fsItalic) != 0);
            Canvas.Font.setUnderline((GreekStyle & fsUnderline) != 0);
            Canvas.Font.setStrikeOut((GreekStyle & fsStrikeOut) != 0);
            WriteToken(Canvas, QString(letter), QString(latin));
            Canvas.Font = font;
            continue;
        }
        FGreek = false;
        if (token.compare(QStringLiteral("dot"), Qt::CaseInsensitive) == 0) {
            DrawDot(Canvas);
        } else if (token == QStringLiteral("^")) {
            // A mark opposite to the open mode just closes it, and a repeated mark writes a comma
            // in the script. So "x;_;1;^;y" puts y back at normal height, "x;^;1;^;2" raises
            // "1,2", and "x;_;1;^;^;2" closes the subscript before it opens a superscript.
            if (FDown) {
                FDown = false;
            } else if (FUp) {
                SuperscriptWrite(Canvas, QStringLiteral(","), QStringLiteral(","));
            } else {
                FUp = true;
            }
        } else if (token == QStringLiteral("_")) {
            if (FUp) {
                FUp = false;
            } else if (FDown) {
                SubscriptWrite(Canvas, QStringLiteral(","), QStringLiteral(","));
            } else {
                FDown = true;
            }
        } else {
            WriteToken(Canvas, token, token);
        }
    }
}

void TvbkMathText::WriteToken(TCanvas& Canvas, const QString& Text, const QString& Rule)
{
    if (FDown) {
        SubscriptWrite(Canvas, Text, Rule);
    } else if (FUp) {
        SuperscriptWrite(Canvas, Text, Rule);
    } else {
        NormalWrite(Canvas, Text, Rule);
    }
}

void TvbkMathText::Output(TCanvas& Canvas, const QString& Text)
{
    if (NoWrite) {
        return;
    }
    TPainterSink painter(Canvas.Painter());
    TvbkMathTextSink& sink = FSink ? *FSink : painter;
    sink.TextOut(FX, FY, Text, Canvas.Font);
}

void TvbkMathText::NormalWrite(TCanvas& Canvas, const QString& Text, const QString& Rule)
{
    Output(Canvas, Text);
    // The anchor is taken from FX as the left edge of the text, so it must be set before FX
    // advances. The script methods keep the same order.
    SetDotAnchor(Canvas, Text, Rule);
    FX += QFontMetrics(Canvas.Font).horizontalAdvance(Text);
    // The script methods leave FLastStr alone, so successive scripts are all placed by the base
    // text before them.
    FLastStr = Rule;
}

void TvbkMathText::SuperscriptWrite(TCanvas& Canvas, const QString& Text, const QString& Rule)
{
    // Has to run while the canvas still holds the base font, since the script size is a percentage
    // of it; after the change below it would shrink twice.
    ScriptMetrics(Canvas);
    const TFont font = Canvas.Font;
    SetFontPoints(Canvas.Font, FSupSize.y());
    FX += FSupOfs.x();
    FY -= FSupOfs.y();
    Output(Canvas, Text);
    SetDotAnchor(Canvas, Text, Rule);
    FX += QFontMetrics(Canvas.Font).horizontalAdvance(Text);
    FYMin = std::min(FYMin, FY);
    // Back to the base line, so each script token starts from there and offsets do not add up
    // vertically.
    FY = FYOrg;
    Canvas.Font = font;
}

void TvbkMathText::SubscriptWrite(TCanvas& Canvas, const QString& Text, const QString& Rule)
{
    ScriptMetrics(Canvas);
    FX += FSubOfs.x();
    // With the font's own metrics the subscript drops by the superscript's
    // offset, as the scripts of those fonts are placed symmetrically.
    FY += DefaultSize ? FSupOfs.y() : FSubOfs.y();
    const TFont font = Canvas.Font;
    SetFontPoints(Canvas.Font, FSubSize.y());
    Output(Canvas, Text);
    SetDotAnchor(Canvas, Text, Rule);
    const QFontMetrics script(Canvas.Font);
    FX += script.horizontalAdvance(Text);
    // The lower edge uses the height of the script font, which is still set at this point.
    FYMax = std::max(FYMax, FY + script.height());
    FY = FYOrg;
    Canvas.Font = font;
}

void TvbkMathText::ScriptMetrics(const TCanvas& Canvas)
{
    if (DefaultSize && vbkFontScriptMetrics(Canvas.Font, FSubSize, FSubOfs, FSupSize, FSupOfs)) {
        return;
    }
    // After a lower-case letter both scripts move 10 percentage points less. With FDefH = 20 and
    // SubscriptOffsetY = 50, the subscript drops 10 after "X" but 8 after "x". Small Greek letters
    // count as lower case through their Latin rule.
    const int a = !FLastStr.isEmpty() && IsLowerLetter(FLastStr.back()) ? 10 : 0;
    const double fontSize = FontPoints(Canvas.Font);
    FSubSize = QPoint(0, RoundEven(fontSize * SubscriptSize / 100.0));
    FSubOfs = QPoint(RoundEven(FDefW * SubscriptOffsetX / 100.0), RoundEven(FDefH * (SubscriptOffsetY - a) / 100.0));
    FSupSize = QPoint(0, RoundEven(fontSize * SuperscriptSize / 100.0));
    FSupOfs = QPoint(RoundEven(FDefW * SuperscriptOffsetX / 100.0),
                     RoundEven(FDefH * (SuperscriptOffsetY - a) / 100.0));
}

void TvbkMathText::SetDotAnchor(const TCanvas& Canvas, const QString& Text, const QString& Rule)
{
    // An empty token has no last character to measure, so the dot anchors at the pen itself.
    if (Text.isEmpty()) {
        FXCenter = FX;
        FYTop = FY;
        return;
    }
    const QFontMetrics metrics(Canvas.Font);
    const QChar c = Text.back();
    int a = 0;
    int b = 0;
    AbcWidths(metrics, c, a, b);
    // The middle of the ink, not of the advance: with FX = 10, A = 1 and B = 7 the offset 4.5
    // rounds to 4 and the centre is 14.
    FXCenter = FX + RoundEven(a + b / 2.0);
    FYTop = FY;
    if (IsLowerLetter(Rule.back()) && IsShortLetter(Rule.front(), FGreek)) {
        // dSmall is a percentage of the font height: 20 at a height of 20 brings the dot 4 pixels
        // closer to a letter such as "x".
        FYTop = FY + RoundEven(metrics.height() * dSmall / 100.0);
    }
}

void TvbkMathText::DrawDot(TCanvas& Canvas)
{
    if (!NoWrite) {
        TPainterSink painter(Canvas.Painter());
        TvbkMathTextSink& sink = FSink ? *FSink : painter;
        sink.Dot(FXCenter, FYTop, FDotRadius, Canvas.Font.Color);
    }
    // Runs in the measuring pass too. FYTop is the dot's centre, so at 0 with radius 1 the extent
    // begins at -1. FX stays put, as the dot sits over text already written.
    FYMin = std::min(FYMin, FYTop - FDotRadius);
}
