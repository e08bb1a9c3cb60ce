/*
 * Builds a single-line edit on QLineEdit, with a button host inside its right edge, a label that
 * follows it and a saver for its text. Changes to size, font, button or mode lead to AdjustHeight
 * or UpdateButtonBounds, which set the height, then the button's place, then the text margin. A
 * key passes through KeyDown, then KeyPress if it types a character, and reaches QLineEdit only if
 * neither consumed it. A form that sets the loading flag must call Loaded afterwards, since height
 * and read-only state wait for it.
 */
#include "CvbkTCEdit.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

namespace {

// The width of the edit's frame; the client area lies inside it.
constexpr int FrameWidth = 2;

}  // namespace

// ---------------------------------------------------------------------------
// TvbkDownButton

TvbkDownButton::TvbkDownButton(TvbkTCCustomEdit* Edit, QWidget* Parent) : QWidget(Parent), FEdit(Edit)
{
    // A press must not move the focus to the button; ButtonMouseDown gives it to the edit instead.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(17, 19);
}

void TvbkDownButton::SetBtnKind(TvbkTCEditButtonKind Value)
{
    FBtnKind = Value;
    update();
}

void TvbkDownButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    // The style states taken from the widget are cleared and set again from FDown and
    // FMouseInControl. A disabled button gets none of them and looks flat.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised);
    if (isEnabled()) {
        if (FMouseInControl && FDown)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (FMouseInControl)
            option.state |= QStyle::State_MouseOver;
    }
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    if (FBtnKind == TvbkTCEditButtonKind::bkDropDown) {
        QStyleOption arrow = option;
        // Half the shorter side, centred: a button of 20 by 17 has an arrow of 8 at (6, 4).
        const int size = std::min(width(), height()) / 2;
        arrow.rect = QRect((width() - size) / 2, (height() - size) / 2, size, size);
        if (option.state & QStyle::State_Sunken)
            arrow.rect.translate(1, 1);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
}

void TvbkDownButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    FDown = true;
    update();
    // The edit is told on the press, not on the release, so a drop-down opens at once.
    vbkEventBoundary(this, [&] { FEdit->ButtonMouseDown(); });
}

void TvbkDownButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        FDown = false;
        update();
    }
}

void TvbkDownButton::enterEvent(QEnterEvent*)
{
    FMouseInControl = true;
    update();
}

void TvbkDownButton::leaveEvent(QEvent*)
{
    FMouseInControl = false;
    // Leaving also ends the pressed look, whether or not a release arrives here.
    FDown = false;
    update();
}

// ---------------------------------------------------------------------------
// TvbkTCEditButton

TvbkTCEditButton::TvbkTCEditButton(TvbkTCCustomEdit* Edit) : FEdit(Edit) {}

TvbkDownButton* TvbkTCEditButton::Btn() const
{
    return FEdit->Btn();
}

void TvbkTCEditButton::SetKind(TvbkTCEditButtonKind Value)
{
    FKind = Value;
    Btn()->SetBtnKind(Value);
}

void TvbkTCEditButton::SetWidth(int Value)
{
    if (Value == FWidth)
        return;
    FWidth = Value;
    // The new width changes the host and also the text margin, which keeps the text clear of the
    // button.
    FEdit->UpdateButtonBounds();
}

void TvbkTCEditButton::SetVisible(bool Value)
{
    FVisible = Value;
    // The button is a child of the host and is shown or hidden with it. FVisible must be set
    // before UpdateButtonBounds, which reads it for the host's width.
    FEdit->BtnControl()->setVisible(Value);
    FEdit->UpdateButtonBounds();
    FEdit->update();
}

void TvbkTCEditButton::SetHint(const QString& Value)
{
    FHint = Value;
    Btn()->setToolTip(Value);
}

void TvbkTCEditButton::SetCursor(Qt::CursorShape Value)
{
    // UpdateCursor also uses this shape over the edit itself while ShowEditor is false.
    FCursor = Value;
    Btn()->setCursor(Value);
}

// ---------------------------------------------------------------------------
// TvbkTCEditRegistrySaver

TvbkTCEditRegistrySaver::TvbkTCEditRegistrySaver(TvbkTCCustomEdit* aOwner)
    : TvbkTCValueRegistrySaver(aOwner), FEdit(aOwner)
{
}

void TvbkTCEditRegistrySaver::SaveValues(TvbkRegistry& Reg)
{
    // Goes through the edit's virtual method, so a subclass can store something else than its
    // text.
    FEdit->SaveToRegistry(Reg);
}

void TvbkTCEditRegistrySaver::LoadValues(TvbkRegistry& Reg)
{
    FEdit->LoadFromRegistry(Reg);
}

// ---------------------------------------------------------------------------
// TvbkTCCustomEdit

TvbkTCCustomEdit::TvbkTCCustomEdit(QWidget* Parent)
    : QLineEdit(Parent),
      FAttachedLabel(std::make_unique<TvbkTCAttachedLabel>(this)),
      FButton(std::make_unique<TvbkTCEditButton>(this)),
      FBtnControl(new QWidget(this)),
      FRegistrySaver(std::make_unique<TvbkTCEditRegistrySaver>(this)),
      FBtn(new TvbkDownButton(this, FBtnControl))
{
    // The host fills its own background, so the edit's content does not show through around the
    // button.
    FBtnControl->setAutoFillBackground(true);
    QPalette hostPalette = FBtnControl->palette();
    hostPalette.setColor(QPalette::Window, vbkToQColor(clBtnFace));
    FBtnControl->setPalette(hostPalette);
    // Zero wide, in line with the button being hidden at first.
    FBtnControl->setGeometry(0, 0, 0, 17);
    FBtnControl->hide();
    // A child without a cursor of its own would take over the edit's.
    FBtnControl->setCursor(Qt::ArrowCursor);
    FBtn->setGeometry(0, 0, 17, 19);
    // Without tracking, moves arrive only while a mouse button is held, and UpdateCursor would not
    // follow the pointer.
    setMouseTracking(true);
    resize(width(), 21);
    UpdateColor();
    // The signal comes for typed text and for text set by code, so SetText and loading from the
    // registry raise OnChange as well.
    connect(this, &QLineEdit::textChanged, this, vbkGuarded(this, [this](const QString&) { DoChange(); }));
    // Without a parent the label waits for the ParentChange event.
    if (Parent != nullptr)
        FAttachedLabel->UpdateLabelParent();
}

TvbkTCCustomEdit::~TvbkTCCustomEdit()
{
    // The text is saved as the window goes, then the saver is the first
    // companion to go.
    FRegistrySaver->Save();
    // The saver refers to this edit, so it goes while the edit still exists. A call to
    // SaveToRegistry from here on reaches this class's version, as the subclass parts are already
    // gone.
    FRegistrySaver.reset();
}

void TvbkTCCustomEdit::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TvbkTCCustomEdit::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    setAlignment(Value == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                 : Value == taCenter     ? Qt::AlignHCenter | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
}

void TvbkTCCustomEdit::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // Turning the automatic size off keeps the present height, but one below the minimum is still
    // raised.
    AdjustHeight();
}

void TvbkTCCustomEdit::SetColor(TColor Value)
{
    FColor = Value;
    UpdateColor();
}

void TvbkTCCustomEdit::SetColorDisabled(TColor Value)
{
    FColorDisabled = Value;
    UpdateColor();
}

void TvbkTCCustomEdit::SetPasswordChar(QChar Value)
{
    FPasswordChar = Value;
    // Only null or not null matters here; the style decides which mask character is drawn.
    setEchoMode(Value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TvbkTCCustomEdit::SetShowEditor(bool Value)
{
    if (Value == FShowEditor)
        return;
    FShowEditor = Value;
    // While loading, the read-only state is left to Loaded.
    if (!FLoading)
        setReadOnly(!Value);
    // A subclass may need another minimum height in the mode without an editor, as the drop-down
    // edit does for its image.
    AdjustHeight();
}

void TvbkTCCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    // Qt holds back resize and move events while a widget is hidden, so the height and the label
    // are brought up to date directly.
    AdjustHeight();
    FAttachedLabel->UpdateLabelPosition();
}

void TvbkTCCustomEdit::SetText(const QString& Value)
{
    setText(Value);
}

void TvbkTCCustomEdit::SetSelection(int SelStart, int SelEnd)
{
    // QLineEdit wants a start and a length. In a text of 10 characters, 3 and -1 select 7
    // characters from position 3; 2 and 5 select 3 characters.
    const int end = SelEnd < 0 ? static_cast<int>(text().size()) : SelEnd;
    setSelection(SelStart, end - SelStart);
}

void TvbkTCCustomEdit::SaveToRegistry(TvbkRegistry& Reg)
{
    // Texts behind a password character are never stored: this system has
    // no protection bound to the user that would keep them unreadable.
    if (!FPasswordChar.isNull())
        return;
    Reg.WriteString(FRegistrySaver->RegValue(), text());
}

void TvbkTCCustomEdit::LoadFromRegistry(TvbkRegistry& Reg)
{
    // A masked edit does not load either, so it never shows a value stored before it was masked.
    if (!FPasswordChar.isNull())
        return;
    // A missing value leaves the present text alone instead of clearing it.
    if (Reg.ValueExists(FRegistrySaver->RegValue()))
        SetText(Reg.ReadString(FRegistrySaver->RegValue()));
}

int TvbkTCCustomEdit::GetMinHeight() const
{
    // The platform's border height (1) div 4 adds nothing.
    return std::max(21, QFontMetrics(font()).height() + 8);
}

void TvbkTCCustomEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TvbkTCCustomEdit::ButtonMouseDown()
{
    // The mouse reason keeps focusInEvent from selecting the whole text. The handler below runs
    // when the edit already has the focus.
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    if (OnButtonLeftMouseDown)
        OnButtonLeftMouseDown(this);
}

void TvbkTCCustomEdit::Loaded()
{
    // Cleared first, because AdjustHeight returns at once while it is set.
    FLoading = false;
    setReadOnly(!FShowEditor);
    FRegistrySaver->Load();
    AdjustHeight();
}

void TvbkTCCustomEdit::AdjustHeight()
{
    // The resize below can come back here through resizeEvent; FAdjusting stops that inner call.
    if (FLoading || FAdjusting)
        return;
    FAdjusting = true;
    const int minHeight = GetMinHeight();
    // With a minimum of 24, automatic size turns 20 and 30 into 24, while without it 20 becomes 24
    // and 30 stays.
    if ((FAutoSize || height() < minHeight) && height() != minHeight)
        resize(width(), minHeight);
    FAdjusting = false;
    // Placed after the resize, so the button gets the final height, also when the height did not
    // change but the width did.
    UpdateButtonBounds();
    update();
}

void TvbkTCCustomEdit::UpdateButtonBounds()
{
    // The host sits inside the frame at the right edge, as high as the
    // client area.
    const int bw = FButton->Width();
    // An edit of 120 by 21 with a button of 20 puts the host at (98, 2), 20 wide and 17 high.
    const QRect r(width() - bw - FrameWidth, FrameWidth, bw, height() - 2 * FrameWidth);
    FBtnControl->setGeometry(r.left(), r.top(), FButton->Visible() ? r.width() : 0, r.height());
    // The button keeps its full width inside a host of zero width, which then cuts it off.
    FBtn->setGeometry(0, 0, r.width(), FBtnControl->height());
    UpdateEditRect();
}

void TvbkTCCustomEdit::UpdateEditRect()
{
    const int w = FButton->Visible() ? FBtnControl->width() : 0;
    // With a button of 20 the right margin is 22, without one it is 2.
    setTextMargins(0, 0, w + 2, 0);
}

void TvbkTCCustomEdit::UpdateColor()
{
    QPalette pal = palette();
    const QColor color = vbkToQColor(ActualColor());
    // ActualColor has already chosen by state, so all groups get the same colour. This must
    // therefore run again whenever the enabled state changes.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, color);
    setPalette(pal);
}

QSize TvbkTCCustomEdit::sizeHint() const
{
    // Layouts get the same height that AdjustHeight enforces, so the two do not pull against each
    // other.
    return {QLineEdit::sizeHint().width(), GetMinHeight()};
}

QSize TvbkTCCustomEdit::minimumSizeHint() const
{
    return {QLineEdit::minimumSizeHint().width(), GetMinHeight()};
}

void TvbkTCCustomEdit::setVisible(bool Visible)
{
    QLineEdit::setVisible(Visible);
    FAttachedLabel->SetVisible(Visible);
}

void TvbkTCCustomEdit::KeyDown(int& Key, TShiftState Shift)
{
    const bool alt = Shift.testFlag(Qt::AltModifier);
    if ((alt && (Key == Qt::Key_Up || Key == Qt::Key_Down)) || (Key == Qt::Key_F4 && !alt)) {
        ButtonClick();
        // Zero tells keyPressEvent to stop. OnKeyDown does not see these keys.
        Key = 0;
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

bool TvbkTCCustomEdit::DialogKey(int Key)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return false;
    QWidget* form = window();
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        // The first default button that is enabled and visible takes the key; its click handlers
        // run before this returns.
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

void TvbkTCCustomEdit::KeyPress(QChar& Key)
{
    const char16_t c = Key.unicode();
    // The default button is clicked before OnKeyPress hears of the key. The null Key then keeps
    // Enter from QLineEdit and makes keyPressEvent accept it, so the window does not act on it a
    // second time.
    if (c == u'\r') {
        DialogKey(Qt::Key_Return);
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Key = QChar();
        return;
    }
    // Without an editor every other character is dropped, Backspace included, and OnKeyPress is
    // not told.
    if (!FShowEditor) {
        Key = QChar();
        return;
    }
    // Escape and Backspace pass the filter, or a list of digits would make it impossible to delete
    // with Backspace.
    const bool always = c == 0x1B || c == u'\b';
    if (!always && FValidateChars && !FValidChars.contains(Key)) {
        Key = QChar();
        return;
    }
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

namespace {

// The character a key types, as the platform gives it to the edit.
QChar TypedChar(const QKeyEvent& Event)
{
    // These keys are told by their code, because their characters are not printable and the test
    // below would turn them away.
    switch (Event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(u'\r');
    case Qt::Key_Escape:
        return QChar(char16_t(0x1B));
    case Qt::Key_Backspace:
        return QChar(u'\b');
    default:
        break;
    }
    const QString text = Event.text();
    // Arrows have no text, and Ctrl+C gives a control character. Both return null here and go to
    // QLineEdit as plain keys.
    if (text.isEmpty() || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

}  // namespace

void TvbkTCCustomEdit::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        int key = Event->key();
        KeyDown(key, Event->modifiers());
        if (key == 0) {
            Event->accept();
            return;
        }
        const QChar typed = TypedChar(*Event);
        if (typed.isNull()) {
            QLineEdit::keyPressEvent(Event);
            return;
        }
        // The typed character is kept beside the one the handlers may change, to tell dropped,
        // unchanged and replaced apart.
        QChar ch = typed;
        KeyPress(ch);
        if (ch.isNull()) {
            // A dropped Escape still reaches the window (its cancel action).
            if (typed.unicode() == 0x1B)
                Event->ignore();
            else
                Event->accept();
            return;
        }
        if (ch == typed) {
            QLineEdit::keyPressEvent(Event);
            return;
        }
        // A replaced character travels in a new event with the same key and modifiers. Its
        // accepted state is copied back, since Qt looks only at the original event.
        QKeyEvent changed(QEvent::KeyPress, Event->key(), Event->modifiers(), QString(ch));
        QLineEdit::keyPressEvent(&changed);
        Event->setAccepted(changed.isAccepted());
    });
}

void TvbkTCCustomEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    vbkEventBoundary(this, [&] {
        // After a mouse press the caret belongs where the user clicked, so nothing is selected.
        // The other branch undoes the selection QLineEdit itself makes when the focus arrives by
        // Tab, which is why the base runs first.
        if (FShowEditor && FAutoSelect && Event->reason() != Qt::MouseFocusReason)
            selectAll();
        else if (!FAutoSelect && hasSelectedText())
            deselect();
        update();
        if (OnEnter)
            OnEnter(this);
    });
}

void TvbkTCCustomEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    vbkEventBoundary(this, [&] {
        update();
        if (OnExit)
            OnExit(this);
    });
}

void TvbkTCCustomEdit::resizeEvent(QResizeEvent* Event)
{
    QLineEdit::resizeEvent(Event);
    vbkEventBoundary(this, [&] {
        // Also needed when only the width changed, because the button has to follow the right
        // edge.
        AdjustHeight();
        FAttachedLabel->UpdateLabelPosition();
    });
}

void TvbkTCCustomEdit::moveEvent(QMoveEvent* Event)
{
    QLineEdit::moveEvent(Event);
    FAttachedLabel->UpdateLabelPosition();
}

void TvbkTCCustomEdit::changeEvent(QEvent* Event)
{
    QLineEdit::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::EnabledChange:
        // The colour depends on the enabled state; the label and the button face are not told of
        // it elsewhere in this class.
        UpdateColor();
        FAttachedLabel->SetEnabled(isEnabled());
        FBtn->setEnabled(isEnabled());
        break;
    case QEvent::LayoutDirectionChange:
        FAttachedLabel->SetBiDiMode(layoutDirection());
        break;
    case QEvent::ParentChange:
        FAttachedLabel->UpdateLabelParent();
        break;
    case QEvent::FontChange:
        // The minimum height comes from the font, so a larger font can make the edit grow.
        AdjustHeight();
        break;
    default:
        break;
    }
}

void TvbkTCCustomEdit::enterEvent(QEnterEvent* Event)
{
    QLineEdit::enterEvent(Event);
    if (OnMouseEnter)
        vbkEventBoundary(this, [&] { OnMouseEnter(this); });
}

void TvbkTCCustomEdit::leaveEvent(QEvent* Event)
{
    QLineEdit::leaveEvent(Event);
    if (OnMouseLeave)
        vbkEventBoundary(this, [&] { OnMouseLeave(this); });
}

void TvbkTCCustomEdit::UpdateCursor(const QPoint& Pos)
{
    // The outer 2 pixels count as border: in an edit of 120 by 21 the inside runs from 2 to 117
    // across and from 2 to 18 down.
    const bool border = !rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth).contains(Pos);
    if (border)
        setCursor(FCursorBorder);
    else if (!FShowEditor)
        setCursor(FButton->Cursor());
    else
        setCursor(Qt::IBeamCursor);
}

void TvbkTCCustomEdit::mouseMoveEvent(QMouseEvent* Event)
{
    UpdateCursor(Event->position().toPoint());
    QLineEdit::mouseMoveEvent(Event);
}

void TvbkTCCustomEdit::mousePressEvent(QMouseEvent* Event)
{
    // QLineEdit places the caret first, so a handler sees the new position.
    QLineEdit::mousePressEvent(Event);
    if (OnMouseDown) {
        vbkEventBoundary(this, [&] {
            const QPoint p = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
        });
    }
}

void TvbkTCCustomEdit::contextMenuEvent(QContextMenuEvent* Event)
{
    // An own menu replaces the standard one of the line edit entirely.
    if (PopupMenu != nullptr) {
        PopupMenu->popup(Event->globalPos());
        return;
    }
    QLineEdit::contextMenuEvent(Event);
}
