// Stands in for the platform's help call: the application's replaceable
// help file and the call that shows one help context of it. Contexts cannot
// be honoured here: the help file is handed to the desktop as a whole (a
// PDF or HTML manual opens at its start). Only a help file that names an
// existing local file is ever opened; an address, a missing file or a
// folder opens nothing. The opener is injectable (tests record instead of
// opening). Main thread only.
#pragma once

#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>

using TvbkHelpOpener = std::function<bool(const QUrl& Url)>;

// Installs the opener (an empty function: the desktop's,
// QDesktopServices::openUrl) and returns the one installed before.
TvbkHelpOpener vbkSetHelpOpener(TvbkHelpOpener Opener);

// The application's help file (UTF-8 path; empty at start).
std::string vbkApplicationHelpFile();
void vbkSetApplicationHelpFile(const std::string& FileName);

// Shows help context Context of the application's help file: true when the
// file was handed to the opener and it opened it.
bool vbkHelpContext(std::int32_t Context);

// The "&Help" button of a dialog: the application's help file is HelpFile
// for the call that shows Context, then the previous one again.
bool vbkShowDialogHelp(const std::string& HelpFile, std::int32_t Context);
