/*
 * Shows the licence text and prints it. The text is read from the embedded resource each time the
 * dialog is shown, and printing takes it from the memo, so the memo has to have been filled by
 * showEvent first.
 */
#include "DEULA.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkTranslate.h"
#include "vbkMemoPrint.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The resources of the editor's library; a static library brings them in
// only when asked.
static void InitVardelResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, which is why it sits in a function of
    // its own at file level.
    Q_INIT_RESOURCE(Vardel);
}

TEULADlg::TEULADlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("EULADlg");
    setWindowTitle(vbkTranslate("End-User License Agreement for Quelvor"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    MemoDisclaimer = new QPlainTextEdit(this);
    MemoDisclaimer->setObjectName("MemoDisclaimer");
    MemoDisclaimer->setReadOnly(true);
    MemoDisclaimer->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(MemoDisclaimer, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = new QPushButton(vbkTranslate("Print"), this);
    Button1->setObjectName("Button1");
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    buttons->addWidget(Button1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    // The generic lambdas accept and ignore whatever arguments they are handed, such as the bool
    // of clicked.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(Button1, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { Button1Click(); }));
}

// Registers the resources first, since the path cannot be opened without them. The bytes are read
// as UTF-8; if the resource cannot be opened the result is an empty string, not an error.
QString TEULADlg::EulaText()
{
    InitVardelResources();
    QFile file(QStringLiteral(":/EulaTextContent"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TEULADlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] { MemoDisclaimer->setPlainText(EulaText()); });
}

void TEULADlg::Button1Click()
{
    // Nothing is printed when the user cancels the print dialog.
    std::int32_t copies = 1;
    if (!SystemDialogs().ExecutePrint(this, copies))
        return;
    TvbkMemoHelper(*MemoDisclaimer)
        .PrintWithOptions(vbkTranslate("End-User License Agreement").toStdString(), "", true,
                          vbkTranslate("Page").toStdString(), "\\p", "Courier New", 10, 8);
}
