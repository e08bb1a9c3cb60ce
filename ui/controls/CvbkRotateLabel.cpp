/*
 * TextPosition works out the box around the rotated caption and the point where its text cell
 * starts; sizeHint, DrawOrigin and painting all build on it, so they agree on the extent. Painting
 * first settles the font and, with AutoSize, the widget's size, and only then draws, since both
 * change the geometry that the drawing uses.
 */
#include "CvbkRotateLabel.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "vbkFontUtil.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

}  // namespace

TvbkRotateLabel::TvbkRotateLabel(QWidget* Parent) : QLabel(Parent)
{
    // "&" shows as itself: a plain label has no accelerator characters.
    setTextFormat(Qt::PlainText);
    CheckFont();
    SetAngle(45);
}

// The remainder keeps the sign of Value, hence the added turn: -30 becomes 330.
void TvbkRotateLabel::SetAngle(int Value)
{
    if (Value == FFontAngle) {
        return;
    }
    // Kept within 0 to 359, which the position rules expect.
    FFontAngle = ((Value % 360) + 360) % 360;
    updateGeometry();
    update();
}

void TvbkRotateLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // The size is applied while painting, so switching AutoSize on takes effect through this
    // repaint.
    update();
}

void TvbkRotateLabel::SetTransparent(bool Value)
{
    FTransparent = Value;
    update();
}

void TvbkRotateLabel::CheckFont()
{
    const QFont current = font();
    if (IsTrueTypeFont(current.family())) {
        return;
    }
    const QString family =
        IsFixedPitchFont(current.family()) ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    // The replacement itself may be no installed family (the font engine
    // substitutes it): set once, so that painting does not set it again.
    if (current.family() != family) {
        QFont replaced = current;
        replaced.setFamily(family);
        setFont(replaced);
    }
}

QString TvbkRotateLabel::PaintedCaption() const
{
    // The space keeps the extent of an empty caption from collapsing to nothing.
    return text().isEmpty() ? QStringLiteral(" ") : text();
}

// s is the angle between the text line and the vertical, so sin(s) gives the horizontal share of
// the width w and cos(s) the vertical one; for the height h it is the reverse. At 30 degrees with
// w 100 and h 20, s is 60, the box is 87 + 10 = 97 wide and 50 + 17 = 67 high, and the text starts
// at (0, 50) and climbs to the right.
TvbkRotateLabel::TTextPosition TvbkRotateLabel::TextPosition(const QString& Text) const
{
    const int a = FFontAngle;
    double s = 0;
    if (a < 90) {
        s = 90 - a;
    } else if (a < 180) {
        s = a - 90;
    } else if (a < 270) {
        s = 270 - a;
    } else {
        s = a - 270;
    }
    s = s * std::numbers::pi / 180.0;
    const QFontMetrics metrics(font());
    const QString text = Text.isEmpty() ? QStringLiteral(" ") : Text;
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int wx = RoundEven(std::sin(s) * w);
    const int hx = RoundEven(std::cos(s) * h);
    const int wy = RoundEven(std::cos(s) * w);
    const int hy = RoundEven(std::sin(s) * h);
    TTextPosition position;
    position.TotalWidth = wx + hx;
    position.TotalHeight = wy + hy;
    if (a < 90) {
        position.Origin = QPoint(0, wy);
    } else if (a < 180) {
        position.Origin = QPoint(wx, position.TotalHeight);
    } else if (a < 270) {
        position.Origin = QPoint(position.TotalWidth, hy);
    } else {
        position.Origin = QPoint(hx, 0);
    }
    return position;
}

// Centring applies only at 0 and 90 degrees. At 90 the text runs upwards from its origin, so half
// the height is added: 100 pixels of text in 200 start at y 150 and end at 50.
QPoint TvbkRotateLabel::DrawOrigin() const
{
    const TTextPosition position = TextPosition(PaintedCaption());
    QPoint origin = position.Origin;
    if (alignment() & Qt::AlignHCenter) {
        if (FFontAngle == 0) {
            origin.setX((contentsRect().width() - position.TotalWidth) / 2);
        } else if (FFontAngle == 90) {
            origin.setY((contentsRect().height() + position.TotalHeight) / 2);
        }
    }
    return origin;
}

QSize TvbkRotateLabel::sizeHint() const
{
    const TTextPosition position = TextPosition(PaintedCaption());
    return QSize(position.TotalWidth, position.TotalHeight);
}

void TvbkRotateLabel::paintEvent(QPaintEvent*)
{
    vbkEventBoundary(this, [&] {
        CheckFont();
        const QString caption = PaintedCaption();
        if (FAutoSize) {
            const TTextPosition position = TextPosition(caption);
            const QSize size(position.TotalWidth, position.TotalHeight);
            // Resizing only on a difference keeps the repaint that a resize causes from resizing
            // again.
            if (size != this->size()) {
                resize(size);
            }
        }
        QPainter painter(this);
        if (!FTransparent) {
            painter.fillRect(rect(), palette().color(backgroundRole()));
        }
        painter.setClipRect(contentsRect());
        painter.setFont(font());
        const int ascent = QFontMetrics(font()).ascent();
        const auto draw = [&](QPoint At, const QColor& Color) {
            painter.save();
            painter.translate(At);
            // QPainter turns clockwise for positive angles, hence the minus sign.
            painter.rotate(-FFontAngle);
            painter.setPen(Color);
            // drawText takes the baseline, so the ascent puts the top of the cell at the origin.
            painter.drawText(0, ascent, caption);
            painter.restore();
        };
        const QPoint origin = DrawOrigin();
        if (isEnabled()) {
            draw(origin, palette().color(foregroundRole()));
        } else {
            // The highlight goes first, one pixel down and right, so that the shadow text lies
            // over it and looks engraved.
            draw(origin + QPoint(1, 1), vbkToQColor(clBtnHighlight));
            draw(origin, vbkToQColor(clBtnShadow));
        }
    });
}
