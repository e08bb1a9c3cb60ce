/*
 * Sends message boxes, questions and text prompts through one replaceable service. The free
 * functions pack their text into a TvbkMessage, or pass on a prompt, and hand it to whatever
 * vbkMessageService() returns: the installed service, or the Qt one when none is installed. The
 * installed pointer is the state they share, so a replacement takes effect from the next box on.
 */
#include "CvbkMessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace {

// Not owned, and dereferenced whenever a box is asked for: an installed service has to outlive its
// installation.
TvbkMessageService* InstalledService = nullptr;

TvbkQtMessageService& QtService()
{
    // Built at the first request and kept until the program ends, so references to it stay valid.
    static TvbkQtMessageService service;
    return service;
}

TvbkMsgAnswer ShowKind(QWidget* Parent, TvbkMsgKind Kind, const QString& Text)
{
    TvbkMessage message;
    message.Kind = Kind;
    message.Text = Text;
    return vbkMessageService().Show(Parent, message);
}

}  // namespace

TvbkMsgAnswer TvbkQtMessageService::Show(QWidget* Parent, const TvbkMessage& Message)
{
    // window() climbs from a nested control to its top-level window, so the box belongs to the
    // whole form.
    QWidget* owner = Parent != nullptr ? Parent->window() : QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(Message.Text);
    switch (Message.Kind) {
        case TvbkMsgKind::mkError:
            box.setIcon(QMessageBox::Critical);
            break;
        case TvbkMsgKind::mkWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case TvbkMsgKind::mkInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case TvbkMsgKind::mkConfirmation:
            // The question kind returns from inside its case; the other kinds break out to the
            // single OK box below.
            box.setIcon(QMessageBox::Question);
            if (Message.WithCancel) {
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Yes);
                // Escape or closing the box gives maCancel, so leaving without a choice is not
                // mistaken for No.
                box.setEscapeButton(QMessageBox::Cancel);
                const int answer = box.exec();
                return answer == QMessageBox::Yes  ? TvbkMsgAnswer::maYes
                       : answer == QMessageBox::No ? TvbkMsgAnswer::maNo
                                                   : TvbkMsgAnswer::maCancel;
            }
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // Without a Cancel button Qt uses the lone No button for Escape, so closing the box
            // yields maNo.
            return box.exec() == QMessageBox::Yes ? TvbkMsgAnswer::maYes : TvbkMsgAnswer::maNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return TvbkMsgAnswer::maOK;
}

TvbkMessageService& vbkMessageService()
{
    return InstalledService != nullptr ? *InstalledService : QtService();
}

TvbkMessageService* vbkSetMessageService(TvbkMessageService* Service)
{
    TvbkMessageService* previous = InstalledService;
    InstalledService = Service;
    return previous;
}

void vbkShowError(QWidget* Parent, const QString& Text)
{
    ShowKind(Parent, TvbkMsgKind::mkError, Text);
}

void vbkShowWarning(QWidget* Parent, const QString& Text)
{
    ShowKind(Parent, TvbkMsgKind::mkWarning, Text);
}

void vbkShowInformation(QWidget* Parent, const QString& Text)
{
    ShowKind(Parent, TvbkMsgKind::mkInformation, Text);
}

bool vbkAskYesNo(QWidget* Parent, const QString& Text)
{
    // An answer other than maYes counts as no, whatever an installed service returns.
    return ShowKind(Parent, TvbkMsgKind::mkConfirmation, Text) == TvbkMsgAnswer::maYes;
}

bool TvbkMessageService::InputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value)
{
    QWidget* owner = Parent != nullptr ? Parent->window() : QApplication::activeWindow();
    bool ok = false;
    const QString text = QInputDialog::getText(owner, Caption, Prompt, QLineEdit::Normal, Value, &ok);
    // The flag, not the text, tells OK from Cancel: an empty text confirmed with OK is stored too.
    if (ok)
        Value = text;
    return ok;
}

bool vbkInputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value)
{
    return vbkMessageService().InputQuery(Parent, Caption, Prompt, Value);
}

TvbkMsgAnswer vbkAskYesNoCancel(QWidget* Parent, const QString& Text)
{
    TvbkMessage message;
    message.Kind = TvbkMsgKind::mkConfirmation;
    message.Text = Text;
    message.WithCancel = true;
    return vbkMessageService().Show(Parent, message);
}
