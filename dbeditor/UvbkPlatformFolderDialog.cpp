#include "UvbkPlatformFolderDialog.h"

#include <QFileDialog>

namespace {

TvbkFolderChooser& Installed()
{
    static TvbkFolderChooser chooser;
    return chooser;
}

}  // namespace

bool vbkSelectDirectory(QWidget* Parent, const std::string& Caption, std::string& Folder)
{
    if (Installed())
        return Installed()(Parent, Caption, Folder);
    const QString chosen = QFileDialog::getExistingDirectory(Parent, QString::fromStdString(Caption),
                                                             QString::fromStdString(Folder),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    Folder = chosen.toStdString();
    return true;
}

TvbkFolderChooser vbkSetFolderChooser(TvbkFolderChooser Chooser)
{
    TvbkFolderChooser before = std::move(Installed());
    Installed() = std::move(Chooser);
    return before;
}
