// The drop-down edit of CvbkTCEdit.h.
#include "CvbkTCEdit.h"

#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "UvbkThreadMouseHook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

namespace {

// Equal to the constant of the same name in CvbkTCEdit.cpp. UpdateButtonBounds places the button
// host with that one and paintEvent measures the client area with this one, so the two must change
// together.
constexpr int FrameWidth = 2;

// For each left press anywhere in the program: the drop-down edit that has
// the focus closes, without accepting, when the press lies neither in its
// drop-down nor in the edit.
void DropDownMouseHook(QWidget*, QPoint GlobalPos)
{
    // Without a focus widget, or with one of another type, the cast gives null and the press is
    // ignored.
    auto* edit = dynamic_cast<TvbkTCCustomDropDownEdit*>(QApplication::focusWidget());
    if (edit == nullptr || !edit->DroppedDown())
        return;
    // Not null here, because DroppedDown is true only with a control. The edit's rectangle
    // includes its button, so a press on the button is left to Toggle; closing here as well would
    // let Toggle open the window again.
    QWidget* dropDown = edit->DropDownControl();
    if (dropDown->frameGeometry().contains(GlobalPos) || edit->rect().contains(edit->mapFromGlobal(GlobalPos)))
        return;
    edit->CloseUp(false);
}

}  // namespace

TvbkTCCustomDropDownEdit::TvbkTCCustomDropDownEdit(QWidget* Parent) : TvbkTCCustomEdit(Parent)
{
    // The subclass makes its drop-down as wide as the edit is now.
    FOldWidth = width();
    // The base starts with the button hidden. Showing it also widens the host to 20 and the right
    // text margin to 22.
    Button()->SetVisible(true);
}

TvbkTCCustomDropDownEdit::~TvbkTCCustomDropDownEdit()
{
    // An edit that goes while its window is open would leave the hook set. CloseUp is no way to
    // release it here: it calls GetDropDownControl, which is pure virtual once the subclass part
    // is gone.
    vbkUnhookThreadMouseHook();
}

bool TvbkTCCustomDropDownEdit::DroppedDown() const
{
    // The state is read from the window itself and kept in no flag, so a window hidden by other
    // code counts as closed too.
    QWidget* dropDown = GetDropDownControl();
    return dropDown != nullptr && dropDown->isVisible();
}

void TvbkTCCustomDropDownEdit::SetDroppedDown(bool Value)
{
    if (Value)
        DropDown();
    else
        CloseUp(false);
}

int TvbkTCCustomDropDownEdit::DropDownWidth() const
{
    QWidget* dropDown = GetDropDownControl();
    return dropDown != nullptr ? dropDown->width() : 0;
}

void TvbkTCCustomDropDownEdit::SetDropDownWidth(int Value)
{
    // Without a control the value is dropped, not kept for later.
    if (QWidget* dropDown = GetDropDownControl())
        dropDown->resize(Value, dropDown->height());
}

int TvbkTCCustomDropDownEdit::DropDownHeight() const
{
    QWidget* dropDown = GetDropDownControl();
    return dropDown != nullptr ? dropDown->height() : 0;
}

void TvbkTCCustomDropDownEdit::SetDropDownHeight(int Value)
{
    if (QWidget* dropDown = GetDropDownControl())
        dropDown->resize(dropDown->width(), Value);
}

void TvbkTCCustomDropDownEdit::SetDropDownCount(int Value)
{
    if (Value == FDropDownCount)
        return;
    FDropDownCount = Value;
    UpdateDropDownHeight();
}

void TvbkTCCustomDropDownEdit::SetEmptyItemText(const QString& Value)
{
    if (Value == FEmptyItemText)
        return;
    FEmptyItemText = Value;
    // The text is painted only while nothing is selected, so otherwise no repaint is needed.
    if (!Loading() && !HasSelection())
        update();
}

void TvbkTCCustomDropDownEdit::SetEmptyItemImageIndex(int Value)
{
    if (Value == FEmptyItemImageIndex)
        return;
    FEmptyItemImageIndex = Value;
    if (!Loading() && !HasSelection())
        update();
}

void TvbkTCCustomDropDownEdit::SetImages(TvbkImageList* Value)
{
    // The links to the former list go first, or its changes would still repaint this edit and its
    // end would clear the new list. On the first call both links are empty and nothing happens.
    disconnect(FChangeLink);
    disconnect(FDestroyLink);
    FImages = Value;
    if (Value != nullptr) {
        FChangeLink = connect(Value, &TvbkImageList::OnChange, this, [this] { update(); });
        // FImages is a QPointer and becomes null by itself, but only this call also runs
        // ImagesChanged and works out the height without the list.
        FDestroyLink = connect(Value, &QObject::destroyed, this, vbkGuarded(this, [this](QObject*) { SetImages(nullptr); }));
    }
    ImagesChanged();
    AdjustHeight();
}

void TvbkTCCustomDropDownEdit::SetImageIndex(int Value)
{
    if (Value == FImageIndex)
        return;
    FImageIndex = Value;
    update();
}

void TvbkTCCustomDropDownEdit::SetShowImageInEditor(bool Value)
{
    if (Value == FShowImageInEditor)
        return;
    FShowImageInEditor = Value;
    // AdjustHeight ends with a repaint, so none is requested here. While loading it does nothing
    // and Loaded catches up.
    AdjustHeight();
}

void TvbkTCCustomDropDownEdit::DoDropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TvbkTCCustomDropDownEdit::DoAfterDropDown()
{
    if (OnAfterDropDown)
        OnAfterDropDown(this);
}

void TvbkTCCustomDropDownEdit::DoCloseUp(bool Accept)
{
    if (OnCloseUp)
        OnCloseUp(this, Accept);
}

void TvbkTCCustomDropDownEdit::DropDown()
{
    // The event comes before the position is worked out, so a handler can still fill or resize the
    // drop-down.
    DoDropDown();
    if (!vbkThreadMouseHookSet())
        vbkSetThreadMouseHook(DropDownMouseHook);
    QWidget* dropDown = GetDropDownControl();
    QPoint p = mapToGlobal(QPoint(0, height()));
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The window goes above the edit where the room below is short. With an edit 21 high at y 900,
    // a drop-down of 162 and a screen of 1080, p.y is 921 and 921 + 21 + 162 = 1104 is too much,
    // so the window moves to 921 - 21 - 162 = 738 and ends at the edit's top.
    if (p.y() + height() + DropDownHeight() > screenHeight)
        p.setY(p.y() - height() - DropDownHeight());
    dropDown->move(p);
    dropDown->show();
    dropDown->raise();
    DoAfterDropDown();
    update();
}

void TvbkTCCustomDropDownEdit::CloseUp(bool Accept)
{
    // Releases the hook on every way out of the block, also when hiding or a handler throws, and
    // also when nothing was open.
    struct TUnhook {
        ~TUnhook() { vbkUnhookThreadMouseHook(); }
    };
    {
        const TUnhook unhook;
        // Once hidden, the window no longer counts as dropped down, so a CloseUp called from
        // within the handler raises no second OnCloseUp.
        if (DroppedDown()) {
            GetDropDownControl()->hide();
            // With ShowEditor false the edit is read-only and shows no caret.
            DoCloseUp(Accept);
        }
    }
    update();
}

void TvbkTCCustomDropDownEdit::ButtonMouseDown()
{
    // The base takes the focus before Toggle runs. Another open drop-down edit then loses it,
    // closes and unhooks the mouse first; in the other order it would remove the hook this edit
    // has just set.
    TvbkTCCustomEdit::ButtonMouseDown();
    Toggle();
}

int TvbkTCCustomDropDownEdit::GetMinHeight() const
{
    int height = TvbkTCCustomEdit::GetMinHeight();
    // The image is painted only in the mode without an editor, so only there does it need room. A
    // list 32 high asks for 40.
    if (FImages != nullptr && FShowImageInEditor && !ShowEditor())
        height = std::max(height, FImages->Height() + 8);
    return height;
}

void TvbkTCCustomDropDownEdit::Loaded()
{
    TvbkTCCustomEdit::Loaded();
    FOldWidth = width();
    UpdateDropDownHeight();
}

void TvbkTCCustomDropDownEdit::UpdateDropDownHeight()
{
    // Zero, the default, means the height is not counted in items, and the drop-down keeps its
    // own.
    const int itemHeight = GetDropDownItemHeight();
    if (itemHeight == 0)
        return;
    // Ten items of 16 give 16 * 10 + 2 = 162.
    int height = itemHeight * FDropDownCount + 2;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetDropDownControl())) {
        const QScrollBar* bar = area->horizontalScrollBar();
        const Qt::ScrollBarPolicy policy = area->horizontalScrollBarPolicy();
        // The scroll range is asked instead of the bar's visibility, because inside a hidden
        // drop-down the bar is never visible.
        if (policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum()))
            height += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    SetDropDownHeight(height);
}

void TvbkTCCustomDropDownEdit::KeyDown(int& Key, TShiftState Shift)
{
    const bool alt = Shift.testFlag(Qt::AltModifier);
    // F4 and Alt with an arrow are handled before the base, which would run ButtonClick for them.
    // Key 0 ends the handling in keyPressEvent, so OnKeyDown does not see them.
    if (Key == Qt::Key_F4 && !alt) {
        Toggle();
        Key = 0;
        return;
    }
    if (alt && (Key == Qt::Key_Up || Key == Qt::Key_Down)) {
        Toggle();
        Key = 0;
        return;
    }
    // Escape is not consumed: OnKeyDown still gets it.
    if (Key == Qt::Key_Escape)
        CloseUp(false);
    TvbkTCCustomEdit::KeyDown(Key, Shift);
}

void TvbkTCCustomDropDownEdit::paintEvent(QPaintEvent* Event)
{
    if (ShowEditor()) {
        TvbkTCCustomEdit::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    // From here on the coordinates are those of the client area, as the button host's width is
    // subtracted from it below.
    painter.translate(FrameWidth, FrameWidth);
    const int clientWidth = width() - 2 * FrameWidth;
    const int clientHeight = height() - 2 * FrameWidth;
    painter.setFont(font());
    // The highlight shows only while the window is closed, which is why DropDown and CloseUp both
    // end with a repaint.
    const bool focused = hasFocus() && !DroppedDown();
    const QColor background = focused ? palette().color(QPalette::Active, QPalette::Highlight) : vbkToQColor(Color());
    const QColor foreground = focused ? palette().color(QPalette::Active, QPalette::HighlightedText)
                                      : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                        QPalette::Text);
    painter.fillRect(QRect(0, 0, clientWidth, clientHeight), vbkToQColor(Color()));

    // The left edge of the button. An edit 120 wide has 116 of client width and, with a button of
    // 20, r is 96.
    const int r = clientWidth - (Button()->Visible() ? BtnControl()->width() : 0);
    const bool selected = HasSelection();
    const bool withImage = FImages != nullptr && FShowImageInEditor && (selected || FEmptyItemImageIndex != -1);
    const QFontMetrics metrics(font());
    int x = 2;
    // With an image 16 wide the text starts at 2 + 16 + 3 = 21.
    if (withImage)
        x += FImages->Width() + 3;
    // The rectangle (1, 1) to (R - 1, client height - 1).
    const QRect rect(1, 1, r - 2, clientHeight - 2);
    // A text too long for the room after the image ends in an ellipsis
    // instead of being cut in the middle of a letter.
    const QString full = selected ? text() : FEmptyItemText;
    const QString shown = metrics.elidedText(full, Qt::ElideRight, std::max(0, rect.right() - x));
    const int textWidth = metrics.horizontalAdvance(shown == full ? text() : shown);
    if (Alignment() == taRightJustify)
        x = r - textWidth - 3;
    else if (Alignment() == taCenter)
        x = (r - textWidth) / 2;
    // At a height of font height + 8 nothing is left over and y is 1. In an edit 40 high with a
    // font of 16, freeHeight is 34 - 2 - 16 = 16 and y is 1 + 17 / 2 = 9.
    const int freeHeight = rect.height() - 2 - metrics.height();
    const int y = rect.top() + (freeHeight + 1) / 2;
    if (focused)
        painter.fillRect(rect, background);
    // The clip is for the text alone; the focus frame and the image are drawn after the restore.
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(foreground);
    painter.drawText(QRect(x, y, std::max(0, r - x), metrics.height()), Qt::AlignLeft | Qt::AlignTop, shown);
    painter.restore();
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.backgroundColor = background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (withImage)
        FImages->Draw(painter, 2, (clientHeight - FImages->Height()) / 2, selected ? FImageIndex : FEmptyItemImageIndex);
}

void TvbkTCCustomDropDownEdit::mousePressEvent(QMouseEvent* Event)
{
    if (ShowEditor() || Event->button() != Qt::LeftButton) {
        TvbkTCCustomEdit::mousePressEvent(Event);
        return;
    }
    vbkEventBoundary(this, [&] {
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        // The base is not called on this path, so OnMouseDown is raised here, after the toggle.
        Toggle();
        if (OnMouseDown) {
            const QPoint p = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkTCCustomDropDownEdit::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (ShowEditor() || Event->button() != Qt::LeftButton) {
        TvbkTCCustomEdit::mouseDoubleClickEvent(Event);
        return;
    }
    // Qt reports the second of two quick presses as a double click. Treated as a press, it toggles
    // too, so two quick presses open and close.
    mousePressEvent(Event);
}

void TvbkTCCustomDropDownEdit::focusOutEvent(QFocusEvent* Event)
{
    TvbkTCCustomEdit::focusOutEvent(Event);
    // A window system that activates the drop-down's window takes the focus
    // only for a moment: the drop-down gives it back (ReturnFocus).
    QWidget* dropDown = GetDropDownControl();
    // Leaving for another program has the same focus reason, but then the drop-down is not the
    // active window and the edit closes.
    if (Event->reason() == Qt::ActiveWindowFocusReason && dropDown != nullptr &&
        QApplication::activeWindow() == dropDown)
        return;
    vbkEventBoundary(this, [&] { CloseUp(false); });
}

void TvbkTCCustomDropDownEdit::ReturnFocus()
{
    // The window is activated first, as a focus widget gets keys only in the active window.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TvbkTCCustomDropDownEdit::resizeEvent(QResizeEvent* Event)
{
    TvbkTCCustomEdit::resizeEvent(Event);
    // A drop-down as wide as the edit follows its width; one set apart stays.
    if (DropDownWidth() == FOldWidth)
        SetDropDownWidth(width());
    FOldWidth = width();
}

void TvbkTCCustomDropDownEdit::wheelEvent(QWheelEvent* Event)
{
    const bool down = Event->angleDelta().y() < 0;
    vbkEventBoundary(this, [&] {
        if (DroppedDown()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(GetDropDownControl())) {
                area->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                              : QAbstractSlider::SliderSingleStepSub);
            }
        } else {
            // A closed edit treats the wheel as an arrow key, so a subclass handles both in one
            // place. Without modifiers the key cannot toggle the drop-down.
            QKeyEvent key(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            keyPressEvent(&key);
        }
    });
    // Accepted in both cases, so that a scrolling parent does not move as well.
    Event->accept();
}

void TvbkTCCustomDropDownEdit::contextMenuEvent(QContextMenuEvent* Event)
{
    // Without an editor and without an own menu, the line edit's standard text menu is kept away.
    if (ShowEditor() || PopupMenu != nullptr)
        TvbkTCCustomEdit::contextMenuEvent(Event);
    else
        Event->accept();
}
