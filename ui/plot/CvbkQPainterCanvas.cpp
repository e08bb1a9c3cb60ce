/*
 * Draws the plot library's canvas calls through Qt. A shape call first carries the current Pen and
 * Brush over to the painter with ApplyPen and ApplyBrush, then hands Qt coordinates adjusted so
 * that right and bottom edges stay exclusive. Lines go through Segment, which decides which end
 * pixel is left out. Text drawing and text measuring both build their font with QtFont, so
 * measured and drawn sizes agree. The painter keeps its composition mode between calls, so calls
 * that must not invert set it back themselves.
 */
#include "CvbkQPainterCanvas.h"

#include "CvbkMathText.h"
#include "UvbkFontStandIns.h"
#include "vbkMath.h"

#include <QFont>
#include <QImage>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRawFont>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

QString ToQ(const std::string& S)
{
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

bool SupportsRasterOps(QPainter& P)
{
    // An inactive painter has no engine, hence the null test before the feature is asked for.
    return P.paintEngine() != nullptr && P.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

}  // namespace

// FOwnPainter is declared before FPainter in the class and so is initialised first; FPainter can
// therefore take its pointer. The device must outlive the canvas.
TvbkQPainterCanvas::TvbkQPainterCanvas(QPaintDevice& Device)
    : FOwnPainter(std::make_unique<QPainter>(&Device)), FPainter(FOwnPainter.get()), FDevice(&Device)
{
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

// The painter stays the caller's: FOwnPainter is empty, so End and the destructor do not end it.
// It must already be active, because its device is read here.
TvbkQPainterCanvas::TvbkQPainterCanvas(QPainter& Painter) : FPainter(&Painter), FDevice(Painter.device())
{
    FPainter->setRenderHint(QPainter::Antialiasing, false);
}

TvbkQPainterCanvas::~TvbkQPainterCanvas()
{
    End();
}

void TvbkQPainterCanvas::End()
{
    // The activity test allows repeated calls, such as an explicit End followed by the one in the
    // destructor.
    if (FOwnPainter && FOwnPainter->isActive()) {
        FOwnPainter->end();
    }
}

QFont TvbkQPainterCanvas::QtFont(const TvbkFontData& AFont)
{
    // The family the dialogs show for the stored name.
    QFont f(vbkDrawnFontFamily(ToQ(AFont.Name)));
    // The point size decides at the device's resolution; a font known only
    // by its height takes the size of that height at 96 pixels per inch.
    std::int32_t size = AFont.Size != 0 ? AFont.Size : vbkFontSizeFromHeight(AFont.Height);
    // The most negative size has no positive counterpart.
    size = size == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                            : std::abs(size);
    // Points are 1/72 inch: 12 points at 96 pixels per inch give 12 * 96 / 72 = 16 pixels, at 600
    // they give 100. Qt accepts only pixel sizes above zero, so a tiny or zero result becomes 1.
    const std::int32_t px = vbkMulDiv(size, PixelsPerInchY(), 72);
    f.setPixelSize(px > 0 ? px : 1);
    f.setBold((AFont.Style & fsBold) != 0);
    f.setItalic((AFont.Style & fsItalic) != 0);
    f.setUnderline((AFont.Style & fsUnderline) != 0);
    f.setStrikeOut((AFont.Style & fsStrikeOut) != 0);
    // Other pitches set nothing and leave the choice to the family.
    if (AFont.Pitch == TFontPitch::fpFixed) {
        f.setFixedPitch(true);
    }
    return f;
}

// Sets both the pen and the composition mode. The mode also governs a fill that follows in the
// same call, so Polygon, Rectangle and Ellipse invert their inside as well under pmNotXor.
void TvbkQPainterCanvas::ApplyPen()
{
    if (Pen.Style == psClear) {
        FPainter->setPen(Qt::NoPen);
    } else {
        QPen pen(vbkToQColor(Pen.Color));
        const int width = Pen.Width > 1 ? Pen.Width : 1;
        pen.setWidth(width);
        // A cosmetic pen keeps its width in device pixels whatever transformation the painter has.
        pen.setCosmetic(true);
        // One-pixel lines leave out their end pixel (flat caps); wide ones
        // end and join round.
        pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        switch (Pen.Style) {
            case psDash:
                // Qt counts dash lengths in pen widths: a one-pixel pen draws 18 pixels and skips
                // 6, a pen of width 2 draws 36 and skips 12.
                pen.setDashPattern({18, 6});
                break;
            case psDot:
                pen.setDashPattern({3, 3});
                break;
            case psDashDot:
                pen.setDashPattern({9, 6, 3, 6});
                break;
            case psDashDotDot:
                pen.setDashPattern({9, 3, 3, 3, 3, 3});
                break;
            case psAlternate:
                pen.setDashPattern({1, 1});
                break;
            default:
                pen.setStyle(Qt::SolidLine);
                break;
        }
        FPainter->setPen(pen);
    }
    if (Pen.Mode == pmNotXor && SupportsRasterOps(*FPainter)) {
        // Drawing the same thing twice restores the picture. With pen 0x0F on 0xF0 the first pass
        // gives not(0xFF) = 0x00, the second not(0x0F) = 0xF0 again. Without raster operations the
        // pen simply paints over, and a second pass erases nothing.
        FPainter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    } else {
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TvbkQPainterCanvas::ApplyBrush()
{
    // Hatched styles colour just their lines while the painter's background mode is transparent,
    // Qt's default; the gaps show what lies below.
    const QColor c = vbkToQColor(Brush.Color);
    switch (Brush.Style) {
        case bsSolid:
            FPainter->setBrush(QBrush(c, Qt::SolidPattern));
            break;
        case bsClear:
            FPainter->setBrush(Qt::NoBrush);
            break;
        case bsHorizontal:
            FPainter->setBrush(QBrush(c, Qt::HorPattern));
            break;
        case bsVertical:
            FPainter->setBrush(QBrush(c, Qt::VerPattern));
            break;
        case bsFDiagonal:
            FPainter->setBrush(QBrush(c, Qt::FDiagPattern));
            break;
        case bsBDiagonal:
            FPainter->setBrush(QBrush(c, Qt::BDiagPattern));
            break;
        case bsCross:
            FPainter->setBrush(QBrush(c, Qt::CrossPattern));
            break;
        case bsDiagCross:
            FPainter->setBrush(QBrush(c, Qt::DiagCrossPattern));
            break;
    }
}

void TvbkQPainterCanvas::Segment(TPoint A, TPoint B)
{
    if (A == B) {
        return;  // a line to its own start colours nothing
    }
    // Qt's thin lines colour their pixels from the smaller to the larger
    // end of the longer direction, leaving out the larger end, whichever way
    // they run. A line running to the left (or upwards) is therefore drawn
    // as the same line moved by one pixel along that direction and reversed:
    // it then colours A and leaves out B, on the pixels of the line itself.
    // (Wide lines end round at both ends.)
    const std::int32_t dx = B.X - A.X;
    const std::int32_t dy = B.Y - A.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // From A = (10, 5) to B = (4, 5) the line is drawn from (5, 5) to (11, 5): it colours 5 to 10,
    // so A is included and B is not. The divisor below is never zero, as the tested direction is
    // negative.
    if (Pen.Width <= 1 && ((xMajor && dx < 0) || (!xMajor && dy < 0))) {
        const double sx = xMajor ? 1.0 : static_cast<double>(dx) / dy;
        // The other coordinate moves by the slope, which keeps the shifted line on the same path:
        // for dx = -8 and dy = -4 the shift is (1, 0.5).
        const double sy = xMajor ? static_cast<double>(dy) / dx : 1.0;
        FPainter->drawLine(QPointF(B.X + sx, B.Y + sy), QPointF(A.X + sx, A.Y + sy));
        return;
    }
    FPainter->drawLine(A.X, A.Y, B.X, B.Y);
}

void TvbkQPainterCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    ApplyPen();
    if (Pen.Style != psClear) {
        Segment(FPenPos, {X, Y});
    }
    // The position moves on even with a clear pen, so the next line starts at the right place.
    FPenPos = {X, Y};
}

void TvbkQPainterCanvas::Polyline(const std::vector<TPoint>& Points)
{
    ApplyPen();
    if (Pen.Style != psClear) {
        // Each thin segment leaves out its end pixel and the next one colours it as its start. A
        // corner is thus drawn once, which matters in the inverting mode, where a second pass
        // would undo it. The last point stays uncoloured, and fewer than two points draw nothing.
        // FPenPos is neither used nor moved.
        for (size_t i = 1; i < Points.size(); ++i) {
            Segment(Points[i - 1], Points[i]);
        }
    }
}

void TvbkQPainterCanvas::Polygon(const std::vector<TPoint>& Points)
{
    ApplyPen();
    ApplyBrush();
    QPolygon poly;
    for (const TPoint& p : Points) {
        poly << QPoint(p.X, p.Y);
    }
    // Qt closes the outline from the last point to the first and fills by the odd-even rule, so
    // areas that overlap twice stay empty.
    FPainter->drawPolygon(poly);
}

void TvbkQPainterCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 <= X1 || Y2 <= Y1) {
        return;
    }
    ApplyPen();
    ApplyBrush();
    if (Brush.Style != bsClear) {
        // The fill covers X1 to X2 - 1 and Y1 to Y2 - 1, and takes the brush before it is cleared
        // for the outline.
        FPainter->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), FPainter->brush());
    }
    if (Pen.Style != psClear) {
        // With the brush still set, drawRect would fill the inside a second time and cancel the
        // first fill in the inverting mode.
        FPainter->setBrush(Qt::NoBrush);
        // An aliased one-pixel outline of QRect(x, y, w, h) covers x .. x + w.
        FPainter->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    }
}

void TvbkQPainterCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 <= X1 || Y2 <= Y1) {
        return;
    }
    ApplyPen();
    ApplyBrush();
    // Reduced by one for the same reason as the outline in Rectangle: the curve's line adds a
    // pixel at the right and bottom.
    FPainter->drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TvbkQPainterCanvas::FillRect(const TRect& R)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top || Brush.Style == bsClear) {
        return;
    }
    ApplyBrush();
    // ApplyPen is not called here, so an inverting mode left by an earlier line has to be reset.
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->fillRect(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), FPainter->brush());
}

// White combined by exclusive or inverts the pixels below: 0x30 becomes 0xCF, and a second call
// with the same rectangle brings back 0x30. Where raster operations are missing, white dots are
// painted instead. Saving and restoring keeps the pen, brush and mode from leaking into later
// calls.
void TvbkQPainterCanvas::DrawFocusRect(const TRect& R)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top) {
        return;
    }
    FPainter->save();
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setDashPattern({1, 1});
    FPainter->setPen(pen);
    FPainter->setBrush(Qt::NoBrush);
    if (SupportsRasterOps(*FPainter)) {
        FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    FPainter->drawRect(QRect(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1));
    FPainter->restore();
}

void TvbkQPainterCanvas::SetPixel(std::int32_t X, std::int32_t Y, TColor Color)
{
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->fillRect(QRect(X, Y, 1, 1), vbkToQColor(Color));
}

void TvbkQPainterCanvas::TextOut(std::int32_t X, std::int32_t Y, const std::string& Text)
{
    const QFont font = QtFont(Font);
    const QFontMetrics fm(font, FDevice);
    const QString text = ToQ(Text);
    FPainter->save();
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Moving the origin before rotating makes the text turn about (X, Y); the coordinates below
    // are relative to that point.
    FPainter->translate(X, Y);
    if (FontEscapement != 0) {
        // The escapement counts tenths of a degree counterclockwise, while Qt turns clockwise for
        // positive angles: 900 becomes -90 and the text runs upwards.
        FPainter->rotate(-FontEscapement / 10.0);
    }
    // Qt places text by its baseline. With an ascent of 12, talBaseline gives top = -12 and draws
    // at 0, so the baseline lies on Y; otherwise top is 0 and the baseline lies 12 below Y.
    const int top = TextAlign == talBaseline ? -fm.ascent() : 0;
    if (Brush.Style != bsClear) {
        FPainter->fillRect(QRect(0, top, fm.horizontalAdvance(text), fm.height()), vbkToQColor(Brush.Color));
    }
    FPainter->setFont(font);
    FPainter->setPen(vbkToQColor(Font.Color));
    FPainter->drawText(0, top + fm.ascent(), text);
    FPainter->restore();
}

void TvbkQPainterCanvas::StretchDraw(const TRect& R, const QImage& Picture)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top || Picture.isNull()) {
        return;
    }
    FPainter->save();
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The picture is stretched to fill the rectangle, without regard to its proportions.
    FPainter->drawImage(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), Picture);
    FPainter->restore();
}

TRect TvbkQPainterCanvas::ClipRect()
{
    if (FPainter->hasClipping()) {
        const QRect clip = FPainter->clipBoundingRect().toAlignedRect();
        // QRect::right() is left + width - 1, so the exclusive edge is computed from the width:
        // left 10 and width 20 give 30, not 29. toAlignedRect rounds outwards and so cuts off no
        // partly covered pixel.
        return {clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
    }
    return {0, 0, FDevice->width(), FDevice->height()};
}

TSize TvbkQPainterCanvas::TextExtent(const std::string& Text)
{
    const QFontMetrics fm(QtFont(Font), FDevice);
    return {fm.horizontalAdvance(ToQ(Text)), fm.height()};
}

TTextMetric TvbkQPainterCanvas::GetTextMetrics()
{
    const QFont font = QtFont(Font);
    const QFontMetrics fm(font, FDevice);
    TTextMetric m;
    m.tmHeight = fm.height();
    m.tmAscent = fm.ascent();
    m.tmDescent = fm.descent();
    // The part of the line height beyond the font's pixel size: a height of 19 for a 16-pixel font
    // gives 3. It is held at zero for fonts whose height is smaller.
    m.tmInternalLeading = std::max(0, fm.height() - font.pixelSize());
    m.tmExternalLeading = std::max(0, fm.leading());
    m.tmAveCharWidth = fm.averageCharWidth();
    m.tmMaxCharWidth = fm.maxWidth();
    vbkSetMetricStyle(m, Font);
    return m;
}

bool TvbkQPainterCanvas::GetOutlineTextMetrics(TOutlineTextMetric& Metrics)
{
    const QFont font = QtFont(Font);
    const QRawFont raw = QRawFont::fromFont(font);
    // Fails before anything is written, so the caller's Metrics stay unchanged when false is
    // returned.
    if (!raw.isValid() || raw.unitsPerEm() <= 0) {
        return false;
    }
    Metrics.otmTextMetrics = GetTextMetrics();
    Metrics.otmAscent = RoundHalfEven(raw.ascent());
    // Qt reports the descent as a positive distance below the baseline, while this field takes it
    // as negative: 3.6 becomes -4.
    Metrics.otmDescent = -RoundHalfEven(raw.descent());
    Metrics.otmLineGap = RoundHalfEven(raw.leading());
    Metrics.otmEMSquare = static_cast<std::uint32_t>(raw.unitsPerEm());
    // The script sizes and offsets of the font's OS/2 table; without the
    // table a script is 0.6 of the font, its offsets those the common fonts
    // give.
    QPoint subSize, subOfs, supSize, supOfs;
    if (vbkFontScriptMetrics(font, subSize, subOfs, supSize, supOfs)) {
        Metrics.otmptSubscriptSize = {subSize.x(), subSize.y()};
        Metrics.otmptSubscriptOffset = {subOfs.x(), subOfs.y()};
        Metrics.otmptSuperscriptSize = {supSize.x(), supSize.y()};
        Metrics.otmptSuperscriptOffset = {supOfs.x(), supOfs.y()};
    } else {
        // For a 20-pixel font the scripts are 12 x 12, the subscript offset is 2.8 rounded to 3
        // and the superscript offset 9.6 rounded to 10.
        const std::int32_t em = RoundHalfEven(raw.pixelSize());
        const std::int32_t small = RoundHalfEven(raw.pixelSize() * 0.6);
        Metrics.otmptSubscriptSize = {small, small};
        Metrics.otmptSubscriptOffset = {0, RoundHalfEven(em * 0.14)};
        Metrics.otmptSuperscriptSize = {small, small};
        Metrics.otmptSuperscriptOffset = {0, RoundHalfEven(em * 0.48)};
    }
    return true;
}

std::int32_t TvbkQPainterCanvas::PixelsPerInchX()
{
    return FDevice->logicalDpiX();
}

// QtFont converts point sizes with this value, so it determines the size of drawn and measured
// text.
std::int32_t TvbkQPainterCanvas::PixelsPerInchY()
{
    return FDevice->logicalDpiY();
}

std::int32_t TvbkQPainterCanvas::HorzRes()
{
    return FDevice->width();
}

std::int32_t TvbkQPainterCanvas::VertRes()
{
    return FDevice->height();
}

std::int32_t TvbkQPainterCanvas::HorzSize()
{
    return FDevice->widthMM();
}

std::int32_t TvbkQPainterCanvas::VertSize()
{
    return FDevice->heightMM();
}
