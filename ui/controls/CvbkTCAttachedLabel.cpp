/*
 * Puts a clickable caption beside an edit control and keeps it there. TvbkTCAttachedLabel holds
 * the settings and owns the TvbkTCAttLabel that shows them, while the label turns mouse events
 * into OnClick, OnDblClick, the popup menu and focus for the edit. The label starts without a
 * parent, so UpdateLabelParent has to run once the edit has one, and UpdateLabelPosition has to
 * run again whenever the edit moves, resizes, hides or shows. The setters for position, spacing,
 * caption, visibility and font call UpdateLabelPosition themselves.
 */
#include "CvbkTCAttachedLabel.h"

#include "UvbkEventBoundary.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

TvbkTCAttLabel::TvbkTCAttLabel(QWidget* Edit) : QLabel(nullptr), FEdit(Edit) {}

void TvbkTCAttLabel::mousePressEvent(QMouseEvent* Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

void TvbkTCAttLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    QLabel::mouseReleaseEvent(Event);
    // A click needs the left button pressed on the label and released with the pointer still over
    // it; dragging off before the release cancels it.
    const bool click = FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    if (!click)
        return;
    vbkEventBoundary(this, [&] {
        if (OnClick)
            OnClick(this);
        // Read after OnClick has run, so a handler can still switch FocusOnClick off for this very
        // click.
        if (FocusOnClick && FEdit != nullptr && FEdit->focusPolicy() != Qt::NoFocus)
            FEdit->setFocus(Qt::MouseFocusReason);
    });
}

void TvbkTCAttLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // QWidget's default double-click handler calls mousePressEvent, which sets FPressed again. The
    // second release therefore counts as a click too, and a double click gives OnClick,
    // OnDblClick, OnClick.
    QLabel::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton && OnDblClick)
        vbkEventBoundary(this, [&] { OnDblClick(this); });
}

void TvbkTCAttLabel::contextMenuEvent(QContextMenuEvent* Event)
{
    if (PopupMenu != nullptr) {
        // popup returns at once while the menu stays open. Leaving here keeps the event accepted,
        // so it does not travel on to the parent widget.
        PopupMenu->popup(Event->globalPos());
        return;
    }
    QLabel::contextMenuEvent(Event);
}

TvbkTCAttachedLabel::TvbkTCAttachedLabel(QWidget* Owner)
    : TvbkTCPersistent(Owner), FLabel(new TvbkTCAttLabel(Owner)), FColor(clBtnFace)
{
    // The buddy makes QLabel read '&' as an accelerator mark and hand the focus to the edit when
    // that key is pressed.
    FLabel->setBuddy(Owner);
    ApplyCaption();
}

TvbkTCAttachedLabel::~TvbkTCAttachedLabel()
{
    // The pointer is null when the label's parent has already destroyed the label, and deleting
    // null does nothing.
    delete FLabel.data();
}

QWidget* TvbkTCAttachedLabel::Edit() const
{
    return qobject_cast<QWidget*>(Owner());
}

void TvbkTCAttachedLabel::SetPosition(TvbkTCAttachedLabelPosition Value)
{
    if (Value == FPosition)
        return;
    FPosition = Value;
    UpdateLabelPosition();
}

void TvbkTCAttachedLabel::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    UpdateLabelPosition();
}

void TvbkTCAttachedLabel::SetSpacingKind(TvbkTCAttachedLabelSpacingKind Value)
{
    if (Value == FSpacingKind)
        return;
    FSpacingKind = Value;
    UpdateLabelPosition();
}

QString TvbkTCAttachedLabel::Caption() const
{
    return FCaption;
}

void TvbkTCAttachedLabel::ApplyCaption()
{
    QString text = FCaption;
    // A doubled '&' is shown as a plain one: "A & B" goes to the label as "A && B" and reads "A &
    // B". FCaption keeps the text as given, so turning ShowAccelChar back on loses nothing.
    if (!FShowAccelChar)
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    FLabel->setText(text);
}

void TvbkTCAttachedLabel::SetCaption(const QString& Value)
{
    FCaption = Value;
    ApplyCaption();
    UpdateLabelPosition();
}

bool TvbkTCAttachedLabel::Visible() const
{
    return FVisible;
}

void TvbkTCAttachedLabel::SetVisible(bool Value)
{
    FVisible = Value;
    FLabel->setVisible(Value);
    UpdateLabelPosition();
}

bool TvbkTCAttachedLabel::Enabled() const
{
    return FLabel->isEnabled();
}

void TvbkTCAttachedLabel::SetEnabled(bool Value)
{
    FLabel->setEnabled(Value);
}

bool TvbkTCAttachedLabel::FocusOnClick() const
{
    return FLabel->FocusOnClick;
}

void TvbkTCAttachedLabel::SetFocusOnClick(bool Value)
{
    FLabel->FocusOnClick = Value;
}

QString TvbkTCAttachedLabel::Hint() const
{
    return FLabel->property("vbkHint").toString();
}

void TvbkTCAttachedLabel::SetHint(const QString& Value)
{
    FLabel->setProperty("vbkHint", Value);
    // The hint itself stays in the label's property, so SetShowHint can take the tip away and
    // later restore it by passing Hint() through here again.
    FLabel->setToolTip(FShowHint ? Value : QString());
}

void TvbkTCAttachedLabel::SetShowHint(bool Value)
{
    FShowHint = Value;
    SetHint(Hint());
}

bool TvbkTCAttachedLabel::WordWrap() const
{
    return FLabel->wordWrap();
}

void TvbkTCAttachedLabel::SetWordWrap(bool Value)
{
    FLabel->setWordWrap(Value);
}

bool TvbkTCAttachedLabel::Transparent() const
{
    return FLabel->Transparent();
}

void TvbkTCAttachedLabel::SetTransparent(bool Value)
{
    FLabel->SetTransparent(Value);
    ApplyColor();
}

void TvbkTCAttachedLabel::SetShowAccelChar(bool Value)
{
    FShowAccelChar = Value;
    ApplyCaption();
}

void TvbkTCAttachedLabel::ApplyColor()
{
    // A label with its own colour and not transparent fills its background.
    const bool own = !FParentColor && !FLabel->Transparent();
    FLabel->setAutoFillBackground(own);
    if (own) {
        QPalette palette = FLabel->palette();
        palette.setColor(QPalette::Window, vbkToQColor(FColor));
        FLabel->setPalette(palette);
    } else {
        // A default palette sets no colours of its own, so the label inherits its parent's again.
        FLabel->setPalette(QPalette());
    }
}

void TvbkTCAttachedLabel::SetColor(TColor Value)
{
    FColor = Value;
    FParentColor = false;
    ApplyColor();
}

void TvbkTCAttachedLabel::SetParentColor(bool Value)
{
    FParentColor = Value;
    ApplyColor();
}

QFont TvbkTCAttachedLabel::Font() const
{
    return FLabel->font();
}

void TvbkTCAttachedLabel::SetFont(const QFont& Value)
{
    FLabel->setFont(Value);
    FParentFont = false;
    UpdateLabelPosition();
}

void TvbkTCAttachedLabel::SetParentFont(bool Value)
{
    FParentFont = Value;
    // A default QFont sets nothing, so the label inherits its parent's font again; false leaves
    // the current font in place.
    if (Value)
        FLabel->setFont(QFont());
    UpdateLabelPosition();
}

Qt::CursorShape TvbkTCAttachedLabel::Cursor() const
{
    return FLabel->cursor().shape();
}

void TvbkTCAttachedLabel::SetCursor(Qt::CursorShape Value)
{
    FLabel->setCursor(Value);
}

Qt::LayoutDirection TvbkTCAttachedLabel::BiDiMode() const
{
    return FLabel->layoutDirection();
}

void TvbkTCAttachedLabel::SetBiDiMode(Qt::LayoutDirection Value)
{
    FLabel->setLayoutDirection(Value);
}

QMenu* TvbkTCAttachedLabel::PopupMenu() const
{
    return FLabel->PopupMenu;
}

void TvbkTCAttachedLabel::SetPopupMenu(QMenu* Value)
{
    FLabel->PopupMenu = Value;
}

void TvbkTCAttachedLabel::UpdateLabelParent()
{
    QWidget* edit = Edit();
    if (FLabel.isNull() || edit == nullptr || edit->parentWidget() == nullptr)
        return;
    if (FLabel->parentWidget() != edit->parentWidget()) {
        FLabel->setParent(edit->parentWidget());
        // setParent hides a widget, so the wanted visibility has to be applied again after the
        // move.
        FLabel->setVisible(FVisible);
    }
    UpdateLabelPosition();
}

void TvbkTCAttachedLabel::UpdateLabelPosition()
{
    QWidget* edit = Edit();
    if (FLabel.isNull())
        return;
    if (edit == nullptr || FLabel->parentWidget() == nullptr || !FVisible || edit->isHidden()) {
        // Only a real size is remembered. Repeated calls while hidden find the zero bounds set
        // below and must not overwrite the kept size, which a label without AutoSize needs on its
        // return.
        if (!FLabel->size().isEmpty())
            FKeptSize = FLabel->size();
        FLabel->setGeometry(0, 0, 0, 0);
        return;
    }
    if (FLabel->AutoSize)
        FLabel->resize(FLabel->sizeHint());
    else if (FLabel->size().isEmpty() && FKeptSize.isValid())
        FLabel->resize(FKeptSize);  // the size it had before it was hidden
    const QRect c = edit->geometry();
    const int w = FLabel->width();
    const int h = FLabel->height();
    // The near point measures the spacing to the label's closest edge, the far point to its
    // opposite edge. With the edit at x 100, a label 40 wide and spacing 60 on the left, near
    // gives x = 100 - 40 - 60 = 0 and far gives x = 100 - 60 = 40, so far lines up labels of
    // different widths at their left edges.
    const bool near = FSpacingKind == TvbkTCAttachedLabelSpacingKind::skNearPoint;
    const int centred = c.top() + (c.height() - h) / 2;
    int x = c.left();
    int y = centred;
    switch (FPosition) {
    case TvbkTCAttachedLabelPosition::lpAbove:
        y = near ? c.top() - h - FSpacing : c.top() - FSpacing;
        break;
    case TvbkTCAttachedLabelPosition::lpBelow:
        y = near ? c.top() + c.height() + FSpacing : c.top() + c.height() + FSpacing - h;
        break;
    case TvbkTCAttachedLabelPosition::lpLeft:
        x = near ? c.left() - w - FSpacing : c.left() - FSpacing;
        break;
    case TvbkTCAttachedLabelPosition::lpRight:
        x = near ? c.left() + c.width() + FSpacing : c.left() + c.width() + FSpacing - w;
        break;
    }
    FLabel->move(x, y);
}
