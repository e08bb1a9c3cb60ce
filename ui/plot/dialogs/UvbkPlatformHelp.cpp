/*
 * Opens the current help file through the installed opener or the desktop. The file name and
 * opener are shared static state, which vbkHelpContext reads at the moment of the call;
 * vbkShowDialogHelp therefore swaps the name around it.
 */
#include "UvbkPlatformHelp.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace {

TvbkHelpOpener& InstalledOpener()
{
    static TvbkHelpOpener opener;
    return opener;
}

std::string& HelpFileName()
{
    static std::string name;
    return name;
}

}  // namespace

TvbkHelpOpener vbkSetHelpOpener(TvbkHelpOpener Opener)
{
    TvbkHelpOpener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(Opener);
    return previous;
}

std::string vbkApplicationHelpFile()
{
    return HelpFileName();
}

void vbkSetApplicationHelpFile(const std::string& FileName)
{
    HelpFileName() = FileName;
}

bool vbkHelpContext(std::int32_t Context)
{
    (void)Context;  // a whole file is opened; no viewer takes a context
    const std::string& file = HelpFileName();
    if (file.empty()) {
        return false;
    }
    const QFileInfo info(QString::fromStdString(file));
    if (!info.exists() || !info.isFile()) {
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const TvbkHelpOpener& opener = InstalledOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

bool vbkShowDialogHelp(const std::string& HelpFile, std::int32_t Context)
{
    // The destructor runs after the return value is computed, and also when the opener throws, so
    // the previous name comes back on every way out. The old name is captured before the new one
    // is set.
    struct TRestore {
        std::string Previous;
        ~TRestore() { vbkSetApplicationHelpFile(Previous); }
    } restore{vbkApplicationHelpFile()};
    vbkSetApplicationHelpFile(HelpFile);
    return vbkHelpContext(Context);
}
