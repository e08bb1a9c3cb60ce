/*
 * Shows the collected input warnings as a list and lets the user either go to one of them or carry
 * on. The constructor builds the widgets; SetValues then fills them and has to run before the
 * dialog is shown, as the list starts empty. The dialog result carries the choice: accept for the
 * button or a double click, reject for Ignore. After an accept, GetSelected gives the row, which
 * equals the warning's index because SetValues adds the rows in list order.
 */
#include "DShowInputWarnings.h"

#include "CvbkInputWarnings.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TShowInputWarningsDlg::TShowInputWarningsDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ShowInputWarningsDlg"));
    setWindowTitle(vbkTranslate("Warnings and Errors"));
    auto* column = new QVBoxLayout(this);
    LBWarnings = new QListWidget(this);
    LBWarnings->setObjectName(QStringLiteral("LBWarnings"));
    LBWarnings->setMinimumSize(360, 160);
    column->addWidget(LBWarnings);
    connect(LBWarnings, &QListWidget::itemDoubleClicked, this,
            vbkGuarded(this, [this](QListWidgetItem*) { accept(); }));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    BtnMessage = new QPushButton(vbkTranslate("Go to &warning"), this);
    BtnMessage->setObjectName(QStringLiteral("BtnMessage"));
    BtnMessage->setDefault(true);
    connect(BtnMessage, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    buttons->addWidget(BtnMessage);
    BtnIgnore = new QPushButton(vbkTranslate("&Ignore"), this);
    BtnIgnore->setObjectName(QStringLiteral("BtnIgnore"));
    connect(BtnIgnore, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    buttons->addWidget(BtnIgnore);
    column->addLayout(buttons);
}

void TShowInputWarningsDlg::SetValues(const TvbkInputWarningList& Warnings)
{
    LBWarnings->clear();
    // Undoes what an earlier list with an error may have left behind, so the dialog can be filled
    // again.
    BtnIgnore->show();
    BtnMessage->setText(vbkTranslate("Go to &warning"));
    bool anyError = false;
    for (int i = 0; i < Warnings.Count(); ++i) {
        LBWarnings->addItem(Warnings.Items(i)->Header());
        anyError = anyError || Warnings.Items(i)->IsError();
    }
    if (anyError) {
        BtnIgnore->hide();
        BtnMessage->setText(vbkTranslate("Go to &Error"));
    }
    // An empty list keeps row -1, which GetSelected passes on.
    if (LBWarnings->count() > 0) {
        LBWarnings->setCurrentRow(0);
    }
    // Wide enough for the longest line (a check's message names the system,
    // the pack and the field), up to 900 pixels.
    const QFontMetrics metrics(LBWarnings->font());
    int widest = 0;
    for (int i = 0; i < LBWarnings->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(LBWarnings->item(i)->text()));
    // A longest text of 500 pixels and a frame of 1 give 500 + 2 + 24 = 526.
    LBWarnings->setMinimumWidth(std::clamp(widest + 2 * LBWarnings->frameWidth() + 24, 360, 900));
}

void TShowInputWarningsDlg::GetSelected(int& Index) const
{
    Index = LBWarnings->currentRow();
}
