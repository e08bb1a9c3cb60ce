/*
 * Draws framed boxes that fold to their caption line and, in the check variant, switch their
 * direct children on and off. Painting also computes the rectangles that the mouse handlers test
 * and that folding takes its height from, so a fold requested before the first paint is held until
 * then. Enabled state reaches the children through EnabledSet, which both the box's own setter and
 * changeEvent call. A mouse release goes through the same SetExpanded and SetChecked as program
 * code.
 */
#include "CvbkCheckGroupBox.h"

#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Every direct child widget gets Value as its own enabled state.
void SetChildrenEnabled(QWidget& Box, bool Value)
{
    for (QObject* child : Box.children()) {
        if (child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(Value);
        }
    }
}

}  // namespace

TvbkGroupBox::TvbkGroupBox(QWidget* Parent) : TvbkGroupBox(QString(), Parent) {}

TvbkGroupBox::TvbkGroupBox(const QString& Title, QWidget* Parent) : QGroupBox(Title, Parent)
{
    TvbkGroupBox::Loaded();
    AdjustClientRect();
}

void TvbkGroupBox::SetCaption(const QString& Value)
{
    setTitle(Value);
    AdjustClientRect();
    update();
}

void TvbkGroupBox::AdjustClientRect()
{
    // The margin grows with the font: a font height of 16 gives 16 / 2 + 12 = 20 pixels above the
    // children.
    const int top = std::max(2, fontMetrics().height() / 2 + 12);
    setContentsMargins(2, top, 2, 2);
}

void TvbkGroupBox::SetCollapsable(bool Value)
{
    FCollapsable = Value;
    update();
}

void TvbkGroupBox::SetExpanded(bool Value)
{
    // Until the first paint only the last value assigned is kept and Collapsable is not consulted
    // yet, so the two properties may be set in either order.
    if (!FPainted) {
        FExpValue = Value;
        FDoExpand = true;
        return;
    }
    if (Value == FExpanded || !FCollapsable) {
        return;
    }
    ApplyExpanded(Value);
}

// Folding saves the current height, not the loaded one, so a later expansion restores what the box
// last had. The folded height ends at the collapse button's bottom edge: a button at y 7 and 13
// high gives 20.
void TvbkGroupBox::ApplyExpanded(bool Value)
{
    const int oldHeight = height();
    FExpanded = Value;
    int newHeight = FDefHeight;
    if (!Value) {
        FDefHeight = oldHeight;
        newHeight = FCollapseRect.top() + FCollapseRect.height();
    }
    vbkApplyFoldedHeight(*this, newHeight, !Value, FSavedLimits);
    resize(width(), newHeight);
    update();
    if (OnCollapseExpand) {
        OnCollapseExpand(this);
    }
}

void TvbkGroupBox::Loaded()
{
    FDefHeight = height();
    const QRect client = rect();
    FCollapseRect = QRect(client.left() + client.width() - 11, client.top(), 11, 13);
}

// QWidget::setEnabled is not virtual, so calls through a QWidget pointer bypass this method and
// are picked up in changeEvent. EnabledSet is called here as well because Qt sends no change event
// when the effective state stays the same, for instance under a disabled parent.
void TvbkGroupBox::setEnabled(bool Value)
{
    QWidget::setEnabled(Value);
    FAppliedEnabled = Value;
    EnabledSet(Value);
}

void TvbkGroupBox::EnabledSet(bool Value)
{
    if (FAncestorEnablesChilds) {
        SetChildrenEnabled(*this, Value);
    }
}

void TvbkGroupBox::Paint(QPainter&)
{
    // Set before the held value is applied: the fold resizes the box, and resizeEvent would
    // otherwise put the collapse rectangle back to its position from before painting.
    FPainted = true;
    if (FDoExpand) {
        FDoExpand = false;
        if (FExpValue != FExpanded && FCollapsable) {
            ApplyExpanded(FExpValue);
        }
    }
}

void TvbkGroupBox::paintEvent(QPaintEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (!DrawsItself()) {
            QGroupBox::paintEvent(Event);
        }
        QPainter canvas(this);
        Paint(canvas);
    });
}

void TvbkGroupBox::changeEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QGroupBox::changeEvent(Event);
        switch (Event->type()) {
            case QEvent::FontChange:
            case QEvent::StyleChange:
                AdjustClientRect();
                break;
            // This event also arrives when a parent is disabled. WA_ForceDisabled tells the two
            // apart: it is set for an explicit disable only, so a parent's change leaves the
            // children's own flags alone.
            case QEvent::EnabledChange: {
                // The own state set through the plain setter.
                const bool own = !testAttribute(Qt::WA_ForceDisabled);
                if (own != FAppliedEnabled) {
                    FAppliedEnabled = own;
                    EnabledSet(own);
                }
                break;
            }
            default:
                break;
        }
    });
}

void TvbkGroupBox::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QGroupBox::resizeEvent(Event);
        AdjustClientRect();
        if (!FPainted) {
            // Until painted, the collapse button sits at the top right.
            FCollapseRect = QRect(width() - 11, 0, 11, 13);
        }
    });
}

// ---------------------------------------------------------------------------

TvbkCheckGroupBox::TvbkCheckGroupBox(QWidget* Parent) : TvbkGroupBox(Parent)
{
    Init();
}

TvbkCheckGroupBox::TvbkCheckGroupBox(const QString& Title, QWidget* Parent) : TvbkGroupBox(Title, Parent)
{
    Init();
}

void TvbkCheckGroupBox::Init()
{
    FAncestorEnablesChilds = false;
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this,
                vbkGuarded(this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); }));
}

TvbkCheckGroupBox::~TvbkCheckGroupBox()
{
    // Qt drops the connection by itself only in the QObject destructor. Focus can still move while
    // the children are destroyed before that, and the lambda would then run on an object whose
    // members are gone.
    disconnect(FFocusConnection);
}

// FChecked changes before the children do, so focus leaving a child that gets disabled does not
// count as an exit in FocusChanged. Ticking a folded box also unfolds it, and ApplyExpanded then
// requests the repaint; unticking does not fold.
void TvbkCheckGroupBox::SetChecked(bool Value)
{
    if (Value == FChecked) {
        return;
    }
    FChecked = Value;
    SetChildrenEnabled(*this, Value);
    if (FCollapsable && FChecked && !FExpanded) {
        SetExpanded(true);
    } else {
        update();
    }
    // Program changes raise OnCheck only with this flag on. mouseReleaseEvent raises it only with
    // the flag off, so a click gives one call either way.
    if (FFireOnCheckAtPropChange && OnCheck) {
        OnCheck(this);
    }
}

void TvbkCheckGroupBox::SetEnabledCaption(bool Value)
{
    if (Value != FEnabledCaption) {
        FEnabledCaption = Value;
        update();
    }
}

void TvbkCheckGroupBox::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        update();
    }
}

void TvbkCheckGroupBox::SetCtl3D(bool Value)
{
    if (Value != FCtl3D) {
        FCtl3D = Value;
        update();
    }
}

void TvbkCheckGroupBox::Loaded()
{
    TvbkGroupBox::Loaded();
    // Children already on the box are disabled here; those added later are caught in event().
    if (!FChecked) {
        SetChildrenEnabled(*this, false);
    }
}

void TvbkCheckGroupBox::EnabledSet(bool Value)
{
    // Enabling an unticked box leaves its children disabled, since both conditions must hold.
    SetChildrenEnabled(*this, Value && FChecked);
    update();
}

void TvbkCheckGroupBox::Paint(QPainter& Canvas)
{
    Canvas.setFont(font());
    if (vbkStyleServicesEnabled()) {
        PaintThemed(Canvas);
    } else {
        PaintClassic(Canvas);
    }
    // The collapse button is placed from FOuterRect, which the themed or classic drawing has just
    // set. The base Paint comes last because a held fold takes its height from the button's
    // rectangle.
    PaintCollapseButton(Canvas);
    TvbkGroupBox::Paint(Canvas);
}

// In a box 200 wide, a caption 60 wide and 16 high covers x 24 to 83, the frame starts at y 8 and
// the clickable area runs from x 8 for 76 pixels. Right to left, the caption starts at 200 - 8 -
// 60 = 132 and the area is 184 wide. Without a caption only the 13-pixel check box is clickable.
void TvbkCheckGroupBox::PaintThemed(QPainter& Canvas)
{
    FFlat = true;
    FCheckRect = QRect(8, 0, 13, 13);
    const QFontMetrics& metrics = fontMetrics();
    const QString caption = Caption();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QRect captionRect;
    if (!caption.isEmpty()) {
        const int w = metrics.horizontalAdvance(caption);
        const int left = rightToLeft ? width() - 8 - w : 24;
        captionRect = QRect(left, 0, w, metrics.height());
    }
    FCaptionRect = captionRect;
    const QRect client = rect();
    FOuterRect = QRect(client.left(), captionRect.height() / 2, client.width(),
                       client.height() - captionRect.height() / 2);
    Canvas.save();
    QRegion clip(client);
    if (!captionRect.isEmpty()) {
        clip = clip.subtracted(QRegion(captionRect));
    }
    Canvas.setClipRegion(clip);
    vbkDrawThemedGroupFrame(Canvas, *this, FOuterRect, isEnabled());
    Canvas.restore();
    // The check area: from the check box's left edge to the caption's end.
    const int areaRight = captionRect.isEmpty() ? FCheckRect.left() + FCheckRect.width()
                                                : captionRect.left() + captionRect.width();
    const QRect area(FCheckRect.left(), FCheckRect.top(), std::max(0, areaRight - FCheckRect.left()),
                     FCheckRect.height());
    const TvbkElementState state = !isEnabled() ? TvbkElementState::esDisabled
                                   : FCheckHot  ? TvbkElementState::esHot
                                                : TvbkElementState::esNormal;
    vbkDrawThemedCheckBox(Canvas, *this, FCheckRect, FChecked, state);
    if (!caption.isEmpty()) {
        Canvas.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        Canvas.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
    FCaptionRect = area;
}

void TvbkCheckGroupBox::PaintClassic(QPainter& Canvas)
{
    const QFontMetrics& metrics = fontMetrics();
    const QString caption = Caption();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QRect client = rect();
    // For a font height of 16 the frame starts at y 7. A caption 60 wide gets a rectangle 62 wide,
    // left to right at x 21, and the gap in the line runs from x 19 for 64 pixels, up to the
    // rectangle's right end at 83.
    const int frameTop = metrics.height() / 2 - 1;
    FOuterRect = QRect(client.left(), frameTop, client.width(), client.height() - frameTop);
    QRect captionRect;
    if (!caption.isEmpty()) {
        const int w = metrics.horizontalAdvance(caption) + 2;
        const int left = rightToLeft ? client.width() - (w - 2) - 8 : 21;
        captionRect = QRect(left, 0, w, metrics.height());
    }
    FCaptionRect = captionRect;
    // The frame, with a gap in its top line from two pixels left of the
    // caption to its right end.
    Canvas.save();
    if (!captionRect.isEmpty()) {
        QRegion clip(client);
        clip = clip.subtracted(QRegion(captionRect.left() - 2, FOuterRect.top(), captionRect.width() + 2, 2));
        Canvas.setClipRegion(clip);
    }
    if (FCtl3D) {
        vbkFrameEtched(Canvas, *this, FOuterRect);
    } else {
        vbkFrameRect(Canvas, FOuterRect, palette().color(QPalette::Active, QPalette::Shadow));
    }
    Canvas.restore();
    vbkDrawClassicCheckBox(Canvas, *this, FCheckRect, FChecked, isEnabled(), FFlat);
    if (!caption.isEmpty()) {
        const int flags = static_cast<int>((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop |
                                           Qt::TextSingleLine);
        if (FEnabledCaption && !FChecked) {
            Canvas.setPen(palette().color(QPalette::Active, QPalette::Light));
            Canvas.drawText(captionRect.translated(1, 1), flags, caption);
            Canvas.setPen(palette().color(QPalette::Active, QPalette::Dark));
            Canvas.drawText(captionRect, flags, caption);
        } else {
            Canvas.setPen(
                palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            Canvas.drawText(captionRect, flags, caption);
        }
        // With a caption the whole line up to the frame's right edge is clickable, so it can
        // overlap the collapse button; mouseReleaseEvent tests the button first.
        FCaptionRect = QRect(FCheckRect.left(), FCheckRect.top(),
                             FOuterRect.left() + FOuterRect.width() - FCheckRect.left(), FCheckRect.height());
    } else {
        FCaptionRect = FCheckRect;
    }
}

void TvbkCheckGroupBox::PaintCollapseButton(QPainter& Canvas)
{
    if (!FCollapsable) {
        return;
    }
    const int frameRight = FOuterRect.left() + FOuterRect.width();
    const QColor pen = FCollapseHot ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : palette().color(QPalette::Active, QPalette::Dark);
    vbkDrawChevrons(Canvas, frameRight - 2, FOuterRect.top() + 2, FExpanded, pen);
    FCollapseRect = QRect(frameRight - 11, FOuterRect.top(), 11, 13);
}

void TvbkCheckGroupBox::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // A press on an unticked box is not recorded, so the click that ticks it raises OnMouseUp
        // but not OnClick.
        if (!FChecked) {
            return;
        }
        FLeftDown = Event->button() == Qt::LeftButton;
        if (OnMouseDown) {
            const QPoint at = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkCheckGroupBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (FChecked && Event->button() == Qt::LeftButton && OnDblClick) {
            OnDblClick(this);
        }
        // Qt sends a double click in place of the second press; passing it on records the button
        // for the following release and raises OnMouseDown.
        mousePressEvent(Event);
    });
}

void TvbkCheckGroupBox::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint at = Event->position().toPoint();
        // The box's own toggling, for any button and without a press.
        if (FCollapsable && FCollapseRect.contains(at)) {
            SetExpanded(!FExpanded);
        } else if (FCaptionRect.contains(at)) {
            SetChecked(!FChecked);
            if (!FFireOnCheckAtPropChange && OnCheck) {
                OnCheck(this);
            }
        }
        const bool clicked = FLeftDown && Event->button() == Qt::LeftButton && rect().contains(at);
        FLeftDown = false;
        // The ticked state is read after the toggle, so the click that unticks the box raises
        // neither OnClick nor OnMouseUp.
        if (!FChecked) {
            return;
        }
        if (clicked && OnClick) {
            OnClick(this);
        }
        if (OnMouseUp) {
            OnMouseUp(this, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkCheckGroupBox::mouseMoveEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint at = Event->position().toPoint();
        if (FCollapsable) {
            const bool hot = FCollapseRect.contains(at);
            if (hot != FCollapseHot) {
                FCollapseHot = hot;
                update(FCollapseRect);
            }
        }
        if (vbkStyleServicesEnabled()) {
            const bool hot = FCaptionRect.contains(at);
            if (hot != FCheckHot) {
                FCheckHot = hot;
                update(FCheckRect);
            }
        }
        if (FChecked && OnMouseMove) {
            OnMouseMove(this, Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkCheckGroupBox::leaveEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (FCollapseHot) {
            FCollapseHot = false;
            update(FCollapseRect);
        }
        if (FCheckHot) {
            FCheckHot = false;
            update(FCheckRect);
        }
        TvbkGroupBox::leaveEvent(Event);
    });
}

void TvbkCheckGroupBox::FocusChanged(QWidget* Old, QWidget* Now)
{
    if (!FChecked) {
        return;
    }
    // The box is entered or left as a whole: focus moving from one child to another is inside on
    // both sides and raises nothing.
    const bool wasInside = Old != nullptr && (Old == this || isAncestorOf(Old));
    const bool isInside = Now != nullptr && (Now == this || isAncestorOf(Now));
    if (isInside && !wasInside && OnEnter) {
        OnEnter(this);
    } else if (wasInside && !isInside && OnExit) {
        OnExit(this);
    }
}

bool TvbkCheckGroupBox::event(QEvent* Event)
{
    // A child placed on an unchecked box follows Checked before it is first
    // shown.
    if (Event->type() == QEvent::ChildPolished && !FChecked) {
        // ChildAdded would be too early for this, as it can arrive while the child's constructor
        // is still running.
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        if (child != nullptr && child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(false);
        }
    }
    return TvbkGroupBox::event(Event);
}
