/*
 * Each dialog object is both the request and the answer. Execute hands it to the installed runner
 * or, without one, to a Qt runner of its own. The runner builds the start path and filter, shows
 * the dialog and writes the choice back into the same object. Execute then adds the default
 * extension and brings FileName and Files into step.
 */
#include "UvbkPlatformFileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QString>

#include <vector>

namespace {

// Not owned, and Execute calls through it, so a runner has to be replaced or reset to null before
// it is destroyed.
TvbkFileDialogRunner* InstalledRunner = nullptr;

}  // namespace

// Cuts at the bars and keeps the parts with even index: "A (*.a)|*.a|B (*.b)|*.b" becomes "A
// (*.a);;B (*.b)". Qt reads the masks from the parentheses.
std::string TvbkOpenDialog::QtFilter(const std::string& AFilter)
{
    // Every second part of the pair list is a mask: the description names it.
    std::vector<std::string> parts;
    std::string part;
    for (char c : AFilter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no bar behind it. An empty filter gives one empty part and so an empty
    // result.
    parts.push_back(part);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (!out.empty()) {
            out += ";;";
        }
        out += parts[i];
    }
    return out;
}

bool TvbkOpenDialog::Execute()
{
    static TvbkFileDialogRunner qtRunner;
    TvbkFileDialogRunner& runner = InstalledRunner != nullptr ? *InstalledRunner : qtRunner;
    // Cleared first, because an empty list after Run means that the runner reported one name only.
    Files.clear();
    if (!runner.Run(*this)) {
        return false;
    }
    // The suffix is what follows the last dot, so "run.v2" counts as having one and stays as it
    // is.
    if (!DefaultExt.empty() && !FileName.empty() && QFileInfo(QString::fromStdString(FileName)).suffix().isEmpty()) {
        FileName += "." + DefaultExt;
    }
    if (Files.empty() || !AllowMultiSelect) {
        Files = {FileName};
    } else {
        FileName = Files.front();
    }
    return true;
}

bool TvbkFileDialogRunner::Run(TvbkOpenDialog& ADialog)
{
    const QString title = QString::fromStdString(ADialog.Title);
    // A proposed name without a folder is proposed in the initial folder.
    QString start = QString::fromStdString(ADialog.FileName.empty() ? ADialog.InitialDir : ADialog.FileName);
    // "run.plt" with the folder "/data" starts as "/data/run.plt"; an absolute name is left alone.
    if (!ADialog.FileName.empty() && !ADialog.InitialDir.empty() && QFileInfo(start).isRelative()) {
        start = QDir(QString::fromStdString(ADialog.InitialDir)).filePath(start);
    }
    const QString filter = QString::fromStdString(TvbkOpenDialog::QtFilter(ADialog.Filter));
    QString chosen;
    if (ADialog.IsSave()) {
        // Qt's save dialog offers existing folders only.
        QFileDialog::Options options;
        // The cast is unchecked: a class whose IsSave returns true must derive from
        // TvbkSaveDialog.
        if (!static_cast<TvbkSaveDialog&>(ADialog).OverwritePrompt) {
            options |= QFileDialog::DontConfirmOverwrite;
        }
        auto& save = static_cast<TvbkSaveDialog&>(ADialog);
        if (save.OptionCaption.empty()) {
            chosen = QFileDialog::getSaveFileName(ADialog.Parent(), title, start, filter, nullptr, options);
        } else {
            // Qt's own dialog, which takes the check box below its fields.
            QFileDialog dialog(ADialog.Parent(), title, start, filter);
            dialog.setOptions(options | QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            auto* option = new QCheckBox(QString::fromStdString(save.OptionCaption), &dialog);
            option->setObjectName(QStringLiteral("CBDialogOption"));
            option->setChecked(save.OptionChecked);
            // A new row below the last one, across the full width of the grid.
            if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
                grid->addWidget(option, grid->rowCount(), 0, 1, grid->columnCount());
            } else if (dialog.layout() != nullptr) {
                dialog.layout()->addWidget(option);
            }
            // The tick is taken over only on acceptance; cancelling keeps the caller's value.
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                chosen = dialog.selectedFiles().front();
                save.OptionChecked = option->isChecked();
            }
        }
    } else if (ADialog.AllowMultiSelect) {
        // Qt's open dialog offers existing files only.
        const QStringList files = QFileDialog::getOpenFileNames(ADialog.Parent(), title, start, filter);
        ADialog.Files.clear();
        for (const QString& file : files) {
            ADialog.Files.push_back(file.toStdString());
        }
        if (!files.isEmpty()) {
            chosen = files.front();
        }
    } else {
        chosen = QFileDialog::getOpenFileName(ADialog.Parent(), title, start, filter);
    }
    // Cancelling leaves chosen empty, and FileName then keeps the proposed name.
    if (chosen.isEmpty()) {
        return false;
    }
    ADialog.FileName = chosen.toStdString();
    return true;
}

// Handing back the previous runner lets a caller put it back afterwards.
TvbkFileDialogRunner* vbkSetFileDialogRunner(TvbkFileDialogRunner* ARunner)
{
    TvbkFileDialogRunner* before = InstalledRunner;
    InstalledRunner = ARunner;
    return before;
}
