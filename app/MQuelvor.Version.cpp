// The main window's version commands: the Updates command, the version
// check when the window is first shown, and the about box.
#include "MQuelvor.h"

#include "CvbkProductVersionHandler.h"
#include "DAboutQuelvor.h"
#include "DUpdateQuelvor.h"
#include "UQuelvorVersionCheck.h"
#include "UvbkEventBoundary.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// The wait of the Updates command before its dialog shows.
constexpr int UpdatesDialogDelayMs = 100;

}  // namespace

void TFQuelvor::BuildVersionCommands()
{
    UpdatesMenuItem = MenuHelp->addAction("&Updates...");
    UpdatesMenuItem->setObjectName("UpdatesMenuItem");
    connect(UpdatesMenuItem, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) {
                if (!RefuseWhileCalculating())
                    UpdatesMenuItemClick();
            }));
}

void TFQuelvor::UpdatesMenuItemClick()
{
    // The command returns at once; the dialog follows on the main loop.
    QTimer::singleShot(UpdatesDialogDelayMs, this, vbkGuarded(this, [this](auto&&...) {
                           TUpdateQuelvorDlg dialog(*FProductVersionHandler, FSettings);
                           RunModal(dialog);
                           FSettings.AllowAutomaticUpdateCheck =
                               dialog.CbAllowAutomaticUpdateCheck->isChecked() ? 1 : 2;
                       }));
}

void TFQuelvor::StartVersionCheckOnShow()
{
    if (FSettings.AllowAutomaticUpdateCheck == 1) {
        QPointer<TFQuelvor> self(this);
        StartAutomaticVersionCheck(*FProductVersionHandler, FSettings, [self](QDialog& Dialog) {
            return self ? self->RunModal(Dialog) : Dialog.exec();
        });
    } else if (FSettings.AllowAutomaticUpdateCheck == 0) {
        UpdatesMenuItemClick();
    }
}

void TFQuelvor::About1Click()
{
    TAboutQuelvorDlg dialog(*FProductVersionHandler, FSettings.LogoFileName);
    RunModal(dialog);
}
