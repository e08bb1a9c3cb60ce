// Every message box of the user interface (error, warning, information and
// the Yes/No question) goes through one message service. The program shows
// them as Qt message boxes; tests install a service that records each box and
// answers it, so that no modal box ever waits for a user.
#pragma once

#include <QString>

class QWidget;

enum class TvbkMsgKind { mkError, mkWarning, mkInformation, mkConfirmation };
enum class TvbkMsgAnswer { maOK, maYes, maNo, maCancel };

struct TvbkMessage {
    TvbkMsgKind Kind = TvbkMsgKind::mkError;
    QString Text;
    // A confirmation that also offers Cancel.
    bool WithCancel = false;
};

class TvbkMessageService {
public:
    virtual ~TvbkMessageService() = default;
    // Shows one box over the window of Parent (nullptr: the active window)
    // and gives the user's answer: maOK for the boxes with an OK button only,
    // maYes or maNo for a confirmation (or maCancel when it offers Cancel).
    virtual TvbkMsgAnswer Show(QWidget* Parent, const TvbkMessage& Message) = 0;
    // Asks for one line of text in an input box with Caption and Prompt,
    // prefilled with Value: true and the text in Value after OK, false and
    // Value unchanged after Cancel. The Qt input dialog by default.
    virtual bool InputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value);
};

// Qt message boxes: the program's title, the kind's icon, the text as plain
// text (never read as markup), OK, or Yes and No with Yes as default.
class TvbkQtMessageService : public TvbkMessageService {
public:
    TvbkMsgAnswer Show(QWidget* Parent, const TvbkMessage& Message) override;
};

// The service in use: the Qt message boxes unless another was installed.
TvbkMessageService& vbkMessageService();
// Installs a service (nullptr: the Qt message boxes again) and returns the
// one installed before, nullptr when that was the Qt message boxes. The
// caller keeps ownership. Main thread only.
TvbkMessageService* vbkSetMessageService(TvbkMessageService* Service);

// The texts are shown as given: callers translate them (vbkTranslate).
void vbkShowError(QWidget* Parent, const QString& Text);
void vbkShowWarning(QWidget* Parent, const QString& Text);
void vbkShowInformation(QWidget* Parent, const QString& Text);
// True when the user answered Yes.
bool vbkAskYesNo(QWidget* Parent, const QString& Text);
// A confirmation with Yes, No and Cancel: maYes, maNo or maCancel.
TvbkMsgAnswer vbkAskYesNoCancel(QWidget* Parent, const QString& Text);
// The input box of the service in use (see InputQuery).
bool vbkInputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value);
