/*
 * A line edit that holds a number: FCore keeps value, range and format, and the widget keeps the
 * text in step. Typed characters run through keyPressEvent, KeyPress and InsertTyped; when the
 * focus leaves, ExitCheck reads the text, lets FCore judge the number and raises the exit events
 * or queues a message. FOwnText and FUserEdited tell the control's own text from the user's, which
 * decides whether the held value or the text counts. FExitRefusalPending suspends enter and exit
 * handling from a refusal until its box is closed.
 */
#include "CvbkNumInp.h"

#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int cDefaultWidth = 85;

char DecimalSeparator()
{
    // Asked for at each use and not stored in the control.
    return vbkUserFormatSettings().DecimalSeparator;
}

// A line break of the control's messages: line feed, then carriage return.
const QString cLineBreak = QStringLiteral("\n\r");

// Fills the two "%g" of a translated text in order.
QString FillTwoNumbers(QString Text, const QString& First, const QString& Second)
{
    const qsizetype first = Text.indexOf(QStringLiteral("%g"));
    if (first < 0) {
        return Text;
    }
    Text.replace(first, 2, First);
    // The search resumes behind the inserted number. In "Value must be between %g and %g" the
    // first mark is at 22; with "0" put there, the search goes on from 23.
    const qsizetype second = Text.indexOf(QStringLiteral("%g"), first + First.size());
    if (second >= 0) {
        Text.replace(second, 2, Second);
    }
    return Text;
}

// Focus changes that are no exit from the control: a popup (the context
// menu), another window becoming active (a message box), the menu bar.
bool IsExitReason(Qt::FocusReason Reason)
{
    return Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason &&
           Reason != Qt::MenuBarFocusReason;
}

// Keys that move the cursor or delete without typing a character.
bool IsEditingKey(int Key)
{
    switch (Key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            return true;
        default:
            return false;
    }
}

}  // namespace

TvbkCustomNumInp::TvbkCustomNumInp(QWidget* AOwner) : QLineEdit(AOwner)
{
    resize(cDefaultWidth, QLineEdit::sizeHint().height());
    // Only the key filter and the limited paste put text in; a drop would
    // bypass both.
    setAcceptDrops(false);
    // setText does not emit textEdited, so the control's own writes leave the flag alone.
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { FUserEdited = true; });
    // textChanged also follows the control's own writes, so OnChange runs for a value set by code
    // when the text differs.
    connect(this, &QLineEdit::textChanged, this, vbkGuarded(this, [this](const QString&) {
                if (OnChange) {
                    OnChange(this);
                }
            }));
    setText(QStringLiteral("0.0"));
    // During construction the virtual call stays in this class; an override in a derived class
    // does not run here.
    UpdateText();
}

QSize TvbkCustomNumInp::sizeHint() const
{
    return QSize(cDefaultWidth, QLineEdit::sizeHint().height());
}

void TvbkCustomNumInp::SetDataType(TDataType Value)
{
    // FCore reports whether the setting calls for a new text. UpdateText then replaces what is in
    // the edit, including typed text not yet read. The setters below work the same way.
    if (FCore.SetDataType(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetDecimals(std::uint16_t Value)
{
    if (FCore.SetDecimals(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetDigits(std::uint16_t Value)
{
    if (FCore.SetDigits(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetMax(double Value)
{
    if (FCore.SetMax(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetMin(double Value)
{
    if (FCore.SetMin(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetNumericType(TNumericType Value)
{
    if (FCore.SetNumericType(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetSignificantDigits(std::int32_t Value)
{
    if (FCore.SetSignificantDigits(Value)) {
        UpdateText();
    }
}

void TvbkCustomNumInp::SetValidate(TValidate Value)
{
    if (FCore.SetValidate(Value)) {
        UpdateText();
    }
}

bool TvbkCustomNumInp::TextIsOwn() const
{
    // Both tests are needed: the flag catches a user retyping the very same text, the comparison
    // catches a setText from outside, which sets no flag.
    return !FUserEdited && text() == FOwnText;
}

double TvbkCustomNumInp::Value()
{
    // The text the control wrote may show the value rounded: the value held
    // is the true one.
    if (TextIsOwn()) {
        return FCore.FValue;
    }
    double number = 0;
    if (vbkTextToFloat(text().toStdString(), DecimalSeparator(), number)) {
        // The text is left as typed, so reading the value does not disturb the user; the next call
        // parses it again.
        FCore.FValue = number;
    }
    return FCore.FValue;
}

void TvbkCustomNumInp::SetValue(double Value)
{
    // A NaN on either side is a change; so is the held value written over
    // a text the user typed.
    if (Value == FCore.FValue && TextIsOwn()) {
        return;
    }
    if (Valid(Value)) {
        // Valid wrote the text before this assignment, so it is written once more from the new
        // value.
        FCore.FValue = Value;
        UpdateText();
    }
}

void TvbkCustomNumInp::UpdateText()
{
    // Text and flag are set before setText, because setText runs OnChange at once. A handler that
    // calls Value() then finds the text to be the control's own; otherwise a held 3.14159 shown as
    // 3.14 would be read back as 3.14.
    FOwnText = QString::fromStdString(FCore.UpdateText(DecimalSeparator()));
    FUserEdited = false;
    setText(FOwnText);
}

void TvbkCustomNumInp::ClampToDataType()
{
    // Works in FCore alone; showing the result takes a call of UpdateText.
    FCore.ClampToDataType();
}

QString TvbkCustomNumInp::RangeMessage(double AValue) const
{
    const char separator = DecimalSeparator();
    return vbkTranslate("Value= ") + cLineBreak +
           QString::fromStdString(vbkFormatGeneral(AValue, separator)) + cLineBreak +
           FillTwoNumbers(vbkTranslate("Value must be between %g and %g"),
                          QString::fromStdString(FormatNumInpBound(FCore.FMin, separator)),
                          QString::fromStdString(FormatNumInpBound(FCore.FMax, separator)));
}

bool TvbkCustomNumInp::Valid(double AValue)
{
    const bool accepted = FCore.Valid(AValue);
    if (!accepted && FCore.FValidate == vaMessage) {
        // The box opens right here. ExitCheck therefore asks FCore directly and not this method:
        // it can run inside a focus change, where the box has to wait.
        vbkShowError(this, RangeMessage(AValue));
        SelectAndFocus();
    }
    UpdateText();
    return accepted;
}

void TvbkCustomNumInp::SelectAndFocus()
{
    try {
        if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus) {
            setFocus(Qt::OtherFocusReason);
        }
        selectAll();
    } catch (...) {
        // Selecting and focusing are a courtesy after the message.
    }
}

void TvbkCustomNumInp::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
    // Comes after the callback, so connected slots see what OnExit has changed.
    Q_EMIT Exit();
}

void TvbkCustomNumInp::RefuseExit(const QString& Message)
{
    // The box comes once the focus change is over; until it is closed,
    // further focus changes check nothing. When the form has closed in the
    // meantime, no box comes.
    FExitRefusalPending = true;
    // A delay of 0 runs the code on return to the event loop. With this as context, the call is
    // dropped if the control is destroyed first; the message is captured by copy because the
    // caller's string is gone by then.
    QTimer::singleShot(0, this, [this, Message] {
        vbkEventBoundary(this, [&] {
            // Clears the flag on each way out, an exception included. Left set, it would switch
            // off all later exit checks.
            struct Done {
                bool& Flag;
                ~Done() { Flag = false; }
            } done{FExitRefusalPending};
            // The click that took the focus may have closed the form before
            // the box could come: a closed form refuses nothing any more.
            if (!window()->isVisible()) {
                return;
            }
            vbkShowError(this, Message);
            // The flag is still set here, so taking the focus back does not raise OnEnter.
            SelectAndFocus();
        });
    });
}

void TvbkCustomNumInp::ExitCheck()
{
    // The control's own text is not parsed: the exact held value is checked, not its rounded
    // display.
    double number = FCore.FValue;
    if (!TextIsOwn() && !vbkTextToFloat(text().toStdString(), DecimalSeparator(), number)) {
        // Text and value stay untouched, so the user can correct what was typed.
        RefuseExit(QStringLiteral("'") + text() + vbkTranslate("' is not a valid numeric input."));
        return;
    }
    const bool accepted = FCore.Valid(number);
    // Runs before the exit events, so their handlers find text and value in step.
    UpdateText();
    // A refused number in a mode other than vaMessage ends here with neither exit event nor box.
    if (accepted) {
        DoExit();
    } else if (FCore.FValidate == vaMessage) {
        RefuseExit(RangeMessage(number));
    }
}

void TvbkCustomNumInp::CheckExit()
{
    // A second check during a pending refusal would queue a second box.
    if (!FExitRefusalPending)
        ExitCheck();
}

void TvbkCustomNumInp::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    vbkEventBoundary(this, [&] {
        // Coming back from a popup or another window is no entry, just as going there is no exit.
        if (IsExitReason(Event->reason()) && !FExitRefusalPending && OnEnter) {
            OnEnter(this);
        }
    });
}

void TvbkCustomNumInp::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    vbkEventBoundary(this, [&] {
        if (IsExitReason(Event->reason()) && !FExitRefusalPending) {
            ExitCheck();
        }
    });
}

void TvbkCustomNumInp::KeyPress(QChar& Key)
{
    // The result is left in Key: a character to insert, or null to drop it. Only single characters
    // are judged, so a sign passes at any position; whether the whole text is a number shows when
    // it is parsed.
    const QChar c = Key;
    if (c == QLatin1Char('\b') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
        c == QLatin1Char('-')) {
        return;  // straight to the edit, no OnKeyPress
    }
    // The exponent letter and the decimal separator pass for floating-point types only; with an
    // integer type they fall through and are dropped.
    if ((c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char(DecimalSeparator())) &&
        IsFloatDataType(FCore.FDataType)) {
        if (OnKeyPress) {
            OnKeyPress(this, Key);
        }
        return;
    }
    Key = QChar();
}

void TvbkCustomNumInp::InsertTyped(const QString& Typed)
{
    // The selection is replaced, so its length does not count. With a limit of 12, a full text
    // with 3 characters selected takes one more (12 - 3 + 1 = 10); with none selected it would be
    // 13, and the character is dropped.
    if (text().size() - selectedText().size() + Typed.size() > TypingLimit()) {
        return;
    }
    insert(Typed);
}

void TvbkCustomNumInp::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // A copy for the handler: setting it to 0 swallows the key, another value steers the tests
        // below, while the base class still gets the original event.
        int key = Event->key();
        if (OnKeyDown) {
            OnKeyDown(this, key, Event->modifiers());
            if (key == 0) {
                return;
            }
        }
        if (Event->matches(QKeySequence::Copy) || Event->matches(QKeySequence::Paste) ||
            Event->matches(QKeySequence::Cut)) {
            return;  // the clipboard keys do nothing
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            Event->ignore();  // for the form: default and cancel buttons
            return;
        }
        if (key == Qt::Key_Backspace) {
            // Backspace also passes the filter, so an override of KeyPress can stop it by changing
            // the character.
            QChar typed = QLatin1Char('\b');
            KeyPress(typed);
            if (typed == QLatin1Char('\b')) {
                QLineEdit::keyPressEvent(Event);
            }
            return;
        }
        if (IsEditingKey(key) || Event->text().isEmpty()) {
            QLineEdit::keyPressEvent(Event);
            return;
        }
        // One event may carry several characters; each is filtered on its own, and those above 255
        // are skipped.
        for (const QChar c : Event->text()) {
            QChar typed = c;
            if (c.unicode() > 255) {
                continue;
            }
            KeyPress(typed);
            // KeyPress lets a backspace character pass, but it must not end up in the text.
            if (!typed.isNull() && typed != QLatin1Char('\b')) {
                InsertTyped(QString(typed));
            }
        }
    });
}

void TvbkCustomNumInp::keyReleaseEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        int key = Event->key();
        if (OnKeyUp) {
            OnKeyUp(this, key, Event->modifiers());
        }
        // Runs whatever the handler did to key: a release cannot be swallowed.
        QLineEdit::keyReleaseEvent(Event);
    });
}

void TvbkCustomNumInp::PasteLimited()
{
    const QString clip = QGuiApplication::clipboard()->text();
    if (text().size() - selectedText().size() + clip.size() > TypingLimit()) {
        return;  // cut short it would be another number
    }
    insert(clip);
}

QMenu* TvbkCustomNumInp::CreateContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The standard menu names its Paste item after the edit's translated
    // caption, followed by a tab and the shortcut.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        // The caption serves where the action has no object name: "&Paste\tCtrl+V" is cut at the
        // tab to "&Paste".
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == pasteCaption) {
            action->setObjectName(QStringLiteral("edit-paste"));
            // Cuts the standard paste, which would otherwise insert the text as well, past the
            // limit.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, vbkGuarded(this, [this](bool) { PasteLimited(); }));
        }
    }
    return menu;
}

void TvbkCustomNumInp::contextMenuEvent(QContextMenuEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QMenu* menu = CreateContextMenu();
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(Event->globalPos());
    });
}

void TvbkCustomNumInp::mousePressEvent(QMouseEvent* Event)
{
    // The base class goes first, so the handler finds the cursor already placed.
    QLineEdit::mousePressEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnMouseDown) {
            const QPoint p = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkCustomNumInp::mouseMoveEvent(QMouseEvent* Event)
{
    QLineEdit::mouseMoveEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnMouseMove) {
            const QPoint p = Event->position().toPoint();
            OnMouseMove(this, Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkCustomNumInp::mouseReleaseEvent(QMouseEvent* Event)
{
    QLineEdit::mouseReleaseEvent(Event);
    vbkEventBoundary(this, [&] {
        const QPoint p = Event->position().toPoint();
        if (OnMouseUp) {
            OnMouseUp(this, Event->button(), Event->modifiers(), p.x(), p.y());
        }
        // A click is a left release inside the control, reported after OnMouseUp. Dragging out
        // before releasing gives none.
        if (Event->button() == Qt::LeftButton && rect().contains(p) && OnClick) {
            OnClick(this);
        }
    });
}

void TvbkCustomNumInp::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QLineEdit::mouseDoubleClickEvent(Event);
    vbkEventBoundary(this, [&] {
        // Qt sends another release after a double click, so a second OnClick follows this event.
        if (OnDblClick) {
            OnDblClick(this);
        }
    });
}
