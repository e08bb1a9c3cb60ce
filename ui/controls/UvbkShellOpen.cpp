/*
 * Turns a link's text into a checked URL and hands it to the installed opener, or to the desktop
 * when none is installed.
 */
#include "UvbkShellOpen.h"

#include <QDesktopServices>
#include <QRegularExpression>

#include <utility>

namespace {

TvbkUrlOpener& InstalledOpener()
{
    static TvbkUrlOpener opener;
    return opener;
}

}  // namespace

TvbkUrlOpener vbkSetUrlOpener(TvbkUrlOpener Opener)
{
    TvbkUrlOpener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(Opener);
    return previous;
}

std::optional<QUrl> vbkLinkUrl(const QString& Target)
{
    const QString text = Target.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The class after the first letter holds no dot, so "example.org:8080" does not match and goes
    // to fromUserInput instead of being read as a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    const QUrl url =
        scheme.match(text).hasMatch() ? QUrl(text, QUrl::TolerantMode) : QUrl::fromUserInput(text);
    if (!url.isValid()) {
        return std::nullopt;
    }
    // The check runs on the parsed scheme, because fromUserInput can also yield a file URL for an
    // absolute path.
    const QString kind = url.scheme().toLower();
    if ((kind == QStringLiteral("http") || kind == QStringLiteral("https")) && !url.host().isEmpty()) {
        return url;
    }
    if (kind == QStringLiteral("mailto")) {
        return url;
    }
    return std::nullopt;
}

bool vbkShellOpen(const QString& Target)
{
    const std::optional<QUrl> url = vbkLinkUrl(Target);
    if (!url) {
        return false;
    }
    const TvbkUrlOpener& opener = InstalledOpener();
    return opener ? opener(*url) : QDesktopServices::openUrl(*url);
}
