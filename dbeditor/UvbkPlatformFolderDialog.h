// Stands in for the platform's folder dialog (choose a folder, with a
// button that makes a new one): Qt's directory dialog unless a test
// installed its own chooser.
#pragma once

#include <functional>
#include <string>

class QWidget;

// Chooses a folder starting at Folder; true with Folder set when one was
// chosen.
using TvbkFolderChooser = std::function<bool(QWidget* Parent, const std::string& Caption, std::string& Folder)>;

bool vbkSelectDirectory(QWidget* Parent, const std::string& Caption, std::string& Folder);
// Installs a chooser (an empty one: Qt's dialog again) and returns the one
// installed before.
TvbkFolderChooser vbkSetFolderChooser(TvbkFolderChooser Chooser);
