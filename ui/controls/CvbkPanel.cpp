/*
 * Setters store their value and schedule a repaint, and those that alter the bevels or border also
 * reset the contents margins, so that layout and painting reckon the same widths. Paint works
 * inwards on one shrinking rectangle: fill, outer bevel, border, inner bevel, caption. Mouse
 * events become calls of the optional handlers, with FLeftDown carrying a press over to its
 * release. Focus comes from the application-wide signal, so that children count too.
 */
#include "CvbkPanel.h"

#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

TvbkPanel::TvbkPanel(QWidget* Parent) : QFrame(Parent)
{
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    UpdateMargins();
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this,
                vbkGuarded(this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); }));
}

TvbkPanel::~TvbkPanel()
{
    // Children are deleted later, in the QWidget destructor, and losing a focused one can emit
    // focusChanged; the panel's handlers are gone by then, so the connection has to end here.
    disconnect(FFocusConnection);
}

void TvbkPanel::SetCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void TvbkPanel::SetAlignment(Qt::Alignment Value)
{
    FAlignment = Value;
    update();
}

void TvbkPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    UpdateMargins();
}

void TvbkPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    UpdateMargins();
}

void TvbkPanel::SetBevelWidth(int Value)
{
    FBevelWidth = std::max(1, Value);
    UpdateMargins();
}

void TvbkPanel::SetBorderWidth(int Value)
{
    FBorderWidth = std::max(0, Value);
    UpdateMargins();
}

QColor TvbkPanel::Color() const
{
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TvbkPanel::SetColor(const QColor& Value)
{
    FColor = Value;
    update();
}

void TvbkPanel::SetParentBackground(bool Value)
{
    FParentBackground = Value;
    update();
}

// Has to add up what Paint takes off each side: an outer bevel of 2, a border of 3 and an inner
// bevel of 2 give a margin of 7. bvSpace counts like a drawn bevel.
void TvbkPanel::UpdateMargins()
{
    int margin = FBorderWidth;
    if (FBevelOuter != TBevelCut::bvNone) {
        margin += FBevelWidth;
    }
    if (FBevelInner != TBevelCut::bvNone) {
        margin += FBevelWidth;
    }
    setContentsMargins(margin, margin, margin, margin);
    update();
}

// Draws one ring per pixel of Width and shrinks the caller's Rect past it, so the next part starts
// inside: Width 2 turns 100 by 40 into 96 by 36. bvSpace shrinks without drawing, and the loop
// ends early once Rect is empty.
void TvbkPanel::DrawBevel(QPainter& Canvas, QRect& Rect, TBevelCut Cut, int Width, const QPalette& Colours)
{
    if (Cut == TBevelCut::bvNone) {
        return;
    }
    const QColor light = Colours.color(QPalette::Light);
    const QColor dark = Colours.color(QPalette::Dark);
    const QColor topLeft =
        Cut == TBevelCut::bvRaised ? light : (Cut == TBevelCut::bvLowered ? dark : QColor());
    const QColor bottomRight =
        Cut == TBevelCut::bvRaised ? dark : (Cut == TBevelCut::bvLowered ? light : QColor());
    for (int i = 0; i < Width && Rect.width() > 0 && Rect.height() > 0; ++i) {
        if (Cut != TBevelCut::bvSpace) {
            Canvas.setPen(topLeft);
            Canvas.drawLine(Rect.topLeft(), Rect.topRight());
            Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
            Canvas.setPen(bottomRight);
            Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
            Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
        }
        Rect.adjust(1, 1, -1, -1);
    }
}

void TvbkPanel::Paint(QPainter& Canvas)
{
    QRect area = rect();
    if (!FParentBackground) {
        Canvas.fillRect(area, Color());
    }
    DrawBevel(Canvas, area, FBevelOuter, FBevelWidth, palette());
    area.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    DrawBevel(Canvas, area, FBevelInner, FBevelWidth, palette());
    if (!FCaption.isEmpty()) {
        Canvas.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        Canvas.setFont(font());
        Canvas.drawText(area, static_cast<int>((FAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                        FCaption);
    }
}

void TvbkPanel::paintEvent(QPaintEvent*)
{
    vbkEventBoundary(this, [&] {
        QPainter canvas(this);
        Paint(canvas);
    });
}

void TvbkPanel::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // Pressing another button while the left one is held clears the flag, so the left release
        // that follows is no click.
        FLeftDown = Event->button() == Qt::LeftButton;
        if (OnMouseDown) {
            const QPoint at = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint at = Event->position().toPoint();
        const bool clicked = FLeftDown && Event->button() == Qt::LeftButton && rect().contains(at);
        FLeftDown = false;
        if (clicked && OnClick) {
            OnClick(this);
        }
        if (OnMouseUp) {
            OnMouseUp(this, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    });
}

// Qt sends this in place of the second press, so it is passed on as a press too. A left double
// click gives OnMouseDown, OnClick, OnMouseUp, OnDblClick, OnMouseDown, OnClick, OnMouseUp.
void TvbkPanel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (Event->button() == Qt::LeftButton && OnDblClick) {
            OnDblClick(this);
        }
        mousePressEvent(Event);
    });
}

void TvbkPanel::mouseMoveEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (OnMouseMove) {
            const QPoint at = Event->position().toPoint();
            OnMouseMove(this, Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkPanel::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QFrame::resizeEvent(Event);
        if (OnResize) {
            OnResize(this);
        }
    });
}

void TvbkPanel::contextMenuEvent(QContextMenuEvent* Event)
{
    vbkEventBoundary(this, [&] {
        bool handled = false;
        if (OnContextPopup) {
            // A menu asked for by keyboard has no pointer position, which the handler sees as (-1,
            // -1).
            const QPoint at = Event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : Event->pos();
            OnContextPopup(this, at, handled);
        }
        if (handled) {
            Event->accept();
        } else {
            // An ignored event goes on to the parent widget.
            Event->ignore();
        }
    });
}

// A move between two children is inside on both sides and raises nothing. A null Now, as when the
// application loses the focus, counts as outside and raises OnExit.
void TvbkPanel::FocusChanged(QWidget* Old, QWidget* Now)
{
    const bool wasInside = Old != nullptr && (Old == this || isAncestorOf(Old));
    const bool isInside = Now != nullptr && (Now == this || isAncestorOf(Now));
    if (isInside && !wasInside && OnEnter) {
        OnEnter(this);
    } else if (wasInside && !isInside && OnExit) {
        OnExit(this);
    }
}
