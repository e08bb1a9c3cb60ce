/*
 * Shows the print, page-setup and save dialogs through Qt and hands the answers back through
 * reference parameters. The two printer dialogs edit the QPrinter of the current printer when that
 * is a TvbkQtPrinter, so what the user accepts applies to its next job; for another kind of
 * printer they edit a temporary QPrinter. Callers go through SystemDialogs, which picks the
 * installed object or else the built-in one.
 */
#include "UvbkPlatformPrintDialogs.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformPrinter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <vector>

namespace {

TvbkSystemDialogs QtDialogs;
TvbkSystemDialogs* Installed = nullptr;

// The parts of a "description|mask" list.
std::vector<QString> FilterParts(const std::string& Filter)
{
    std::vector<QString> parts;
    for (const QString& p : QString::fromStdString(Filter).split(QLatin1Char('|'))) {
        parts.push_back(p);
    }
    return parts;
}

// The extension of a mask such as "*.png" or "*.jpg;*.jpeg" (its first).
QString MaskExtension(const QString& Mask)
{
    // "*.jpg;*.jpeg" gives "jpg". A wildcard extension such as that of "*.*" gives an empty
    // string, since "*" cannot be a file suffix.
    const QString first = Mask.section(QLatin1Char(';'), 0, 0).trimmed();
    const int dot = first.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? first.mid(dot + 1) : QString();
    return ext.contains(QLatin1Char('*')) ? QString() : ext;
}

}  // namespace

bool TvbkSystemDialogs::ExecutePrint(QWidget* AParent, std::int32_t& Copies)
{
    auto* qt = dynamic_cast<TvbkQtPrinter*>(&Printer());
    QPrinter own;
    // With the temporary printer only the copy count outlives the call.
    QPrinter& printer = qt != nullptr ? qt->QtPrinter() : own;
    QPrintDialog dialog(&printer, AParent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    Copies = printer.copyCount();
    return true;
}

bool TvbkSystemDialogs::ExecutePrinterSetup(QWidget* AParent)
{
    auto* qt = dynamic_cast<TvbkQtPrinter*>(&Printer());
    QPrinter own;
    QPageSetupDialog dialog(qt != nullptr ? &qt->QtPrinter() : &own, AParent);
    return dialog.exec() == QDialog::Accepted;
}

bool TvbkSystemDialogs::ExecuteSave(QWidget* AParent, TvbkSaveDialogData& AData)
{
    const std::vector<QString> parts = FilterParts(AData.Filter);
    QStringList filters;
    QStringList extensions;
    // Descriptions and masks alternate, so a last description without a mask is dropped; an empty
    // filter is one part and gives no entries.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the last parentheses, separated by spaces, so "*.jpg;*.jpeg"
        // must become "(*.jpg *.jpeg)".
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
        extensions << MaskExtension(parts[i + 1]);
    }
    QFileDialog dialog(AParent, QString::fromStdString(AData.Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !AData.OverwritePrompt);
    dialog.setNameFilters(filters);
    const int index = AData.FilterIndex - 1;
    if (index >= 0 && index < filters.size()) {
        dialog.selectNameFilter(filters[index]);
    }
    dialog.setDefaultSuffix(QString::fromStdString(AData.DefaultExt));
    if (!AData.FileName.empty()) {
        dialog.selectFile(QString::fromStdString(AData.FileName));
    }
    // The default extension follows the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, vbkGuarded(&dialog, [&](const QString& F) {
                         // The two lists are filled in step, so a filter's position also finds its
                         // extension.
                         const int i = static_cast<int>(filters.indexOf(F));
                         if (i >= 0) {
                             dialog.setDefaultSuffix(extensions[i]);
                         }
                     }));
    // A choice in a missing folder opens the dialog again when PathMustExist is set. AData is
    // written only on acceptance, so cancelling leaves it as it was.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) {
            return false;
        }
        const QFileInfo file(chosen.front());
        if (AData.PathMustExist && !file.absoluteDir().exists()) {
            continue;
        }
        AData.FileName = chosen.front().toStdString();
        const int i = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        // Back to counting from 1; a filter that is not in the list keeps the former index.
        AData.FilterIndex = i >= 0 ? i + 1 : AData.FilterIndex;
        return true;
    }
    return false;
}

TvbkSystemDialogs& SystemDialogs()
{
    return Installed != nullptr ? *Installed : QtDialogs;
}

TvbkSystemDialogs* vbkSetSystemDialogs(TvbkSystemDialogs* ADialogs)
{
    TvbkSystemDialogs* before = Installed;
    Installed = ADialogs;
    return before;
}
