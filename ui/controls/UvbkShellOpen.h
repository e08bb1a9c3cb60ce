// Stands in for the platform shell's opening of a document with the verb
// "open": the link labels hand web and mail-to addresses to the desktop,
// which starts the user's browser or mail program. Only http, https and
// mailto addresses are ever handed on; a text without a scheme counts as a
// web address. The opener is injectable (tests record instead of opening).
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

using TvbkUrlOpener = std::function<bool(const QUrl& Url)>;

// Installs the opener of the whole program (an empty function: the desktop's,
// QDesktopServices::openUrl) and returns the one installed before (empty for
// the desktop's). Main thread only.
TvbkUrlOpener vbkSetUrlOpener(TvbkUrlOpener Opener);

// The address a link may open: an http or https address with a host, or a
// mailto address; a text without a scheme is read as a web address
// ("www.example.org" gives "http://www.example.org"). Anything else (a file
// address, a local path, any other scheme) gives nothing.
std::optional<QUrl> vbkLinkUrl(const QString& Target);

// Opens the target when vbkLinkUrl accepts it and gives the opener's result;
// false, opening nothing, otherwise.
bool vbkShellOpen(const QString& Target);
