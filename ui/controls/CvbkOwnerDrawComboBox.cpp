/*
 * Draws a combo box whose entries all pass through one virtual method, DrawItem, and forwards its
 * input events to callbacks. The list reaches DrawItem through a delegate, the closed box through
 * paintEvent; both set the painter's brush and pen first, so a derived box paints the same way in
 * either place. FItemHeight is shared by the list rows, the closed box and the size hints. Without
 * owner drawing, painting and sizes are left to QComboBox. Key callbacks run before Qt's handling
 * and a key press can be cancelled there, while focus and double-click callbacks run after it.
 */
#include "CvbkOwnerDrawComboBox.h"

#include "UvbkEventBoundary.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

// Lets the box paint the entries of its list.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The box is the delegate's parent, so it owns the delegate and FBox stays valid for the
    // delegate's life.
    explicit TOwnerDrawDelegate(TvbkOwnerDrawComboBox* Box) : QStyledItemDelegate(Box), FBox(Box) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        vbkEventBoundary(FBox, [&] {
            // The view uses one painter for all its rows, so the brush and pen set here must not
            // leak into the next.
            Painter->save();
            const bool selected = (Option.state & QStyle::State_Selected) != 0;
            const QPalette& palette = Option.palette;
            Painter->setBrush(selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
            Painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
            FBox->DrawItem(*Painter, Option.rect, Index.row(), selected);
            Painter->restore();
        });
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        // The width still comes from the entry's contents; the height is the same for every row.
        size.setHeight(FBox->ItemHeight());
        return size;
    }

private:
    TvbkOwnerDrawComboBox* FBox;
};

}  // namespace

TvbkOwnerDrawComboBox::TvbkOwnerDrawComboBox(QWidget* Parent) : QComboBox(Parent) {}

void TvbkOwnerDrawComboBox::SetOwnerDraw(bool Value)
{
    FOwnerDraw = Value;
    if (Value) {
        // The view doesn't take ownership of a delegate; the parent given in its constructor does.
        setItemDelegate(new TOwnerDrawDelegate(this));
    }
    update();
}

void TvbkOwnerDrawComboBox::SetItemHeight(int Value)
{
    // At least one pixel, so zero or a negative height can't reach the layout or the painting. The
    // size hints depend on this value, hence updateGeometry.
    FItemHeight = std::max(1, Value);
    updateGeometry();
    update();
}

// The selected flag goes unused because the callers have already put the highlight colours into
// the brush and pen.
void TvbkOwnerDrawComboBox::DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool)
{
    Painter.fillRect(Rect, Painter.brush());
    Painter.drawText(Rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, itemText(Index));
}

QSize TvbkOwnerDrawComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    if (FOwnerDraw) {
        // The style's height is a lower limit. With the default entry height of 16 the box asks
        // for at least 22.
        size.setHeight(std::max(size.height(), FItemHeight + 6));
        size.rwidth() += ItemExtraWidth();
    }
    return size;
}

QSize TvbkOwnerDrawComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    if (FOwnerDraw) {
        // The same rule as in sizeHint, so a layout can't squeeze the box below the height of an
        // entry.
        size.setHeight(std::max(size.height(), FItemHeight + 6));
        size.rwidth() += ItemExtraWidth();
    }
    return size;
}

void TvbkOwnerDrawComboBox::paintEvent(QPaintEvent* Event)
{
    if (!FOwnerDraw) {
        QComboBox::paintEvent(Event);
        return;
    }
    vbkEventBoundary(this, [&] {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The style draws just the frame and the arrow; the contents come from DrawItem below.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // With no current entry the field stays empty. The return leaves the lambda, not
        // paintEvent.
        if (currentIndex() < 0) {
            return;
        }
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Centres the entry in the field: with a top of 3, a height of 24 and an entry of 16 it
        // starts at 7. An entry taller than the field starts above it, which is why the clip is
        // set.
        const int top = field.top() + (field.height() - FItemHeight) / 2;
        const QRect item(field.left(), top, field.width(), FItemHeight);
        painter.save();
        painter.setClipRect(field);
        const bool focused = hasFocus() && !isEditable();
        painter.setBrush(focused ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
        painter.setPen(focused ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        DrawItem(painter, item, currentIndex(), focused);
        painter.restore();
    });
}

void TvbkOwnerDrawComboBox::focusInEvent(QFocusEvent* Event)
{
    QComboBox::focusInEvent(Event);
    vbkEventBoundary(this, [&] {
        // Opening and closing a popup moves the focus for a moment; that doesn't count as entering
        // or leaving the box.
        if (Event->reason() != Qt::PopupFocusReason && OnEnter) {
            OnEnter(this);
        }
    });
}

void TvbkOwnerDrawComboBox::focusOutEvent(QFocusEvent* Event)
{
    QComboBox::focusOutEvent(Event);
    vbkEventBoundary(this, [&] {
        if (Event->reason() != Qt::PopupFocusReason && OnExit) {
            OnExit(this);
        }
    });
}

void TvbkOwnerDrawComboBox::keyPressEvent(QKeyEvent* Event)
{
    // Carries the decision out of the lambda, whose return statements can't end keyPressEvent.
    bool pass = true;
    vbkEventBoundary(this, [&] {
        int key = Event->key();
        if (OnKeyDown) {
            OnKeyDown(this, key, Event->modifiers());
            // A handler cancels the key by setting it to 0; OnKeyPress and Qt then don't see it.
            if (key == 0) {
                pass = false;
                return;
            }
        }
        // Keys without a character, such as the arrows, have an empty text and raise OnKeyDown
        // alone. A handler cancels the character by making it null.
        if (OnKeyPress && Event->text().size() == 1) {
            QChar c = Event->text().front();
            OnKeyPress(this, c);
            if (c.isNull()) {
                pass = false;
            }
        }
    });
    if (pass) {
        QComboBox::keyPressEvent(Event);
    }
}

void TvbkOwnerDrawComboBox::keyReleaseEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // A local copy: whatever OnKeyUp does to it, the release still goes on to Qt.
        int key = Event->key();
        if (OnKeyUp) {
            OnKeyUp(this, key, Event->modifiers());
        }
    });
    QComboBox::keyReleaseEvent(Event);
}

void TvbkOwnerDrawComboBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QComboBox::mouseDoubleClickEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnDblClick) {
            OnDblClick(this);
        }
    });
}
