// Stands in for the operating system's known folders.
//
// Per-user folders follow the XDG base directories: the roaming
// application-data folder is $XDG_CONFIG_HOME (default ~/.config), the local
// one $XDG_DATA_HOME (default ~/.local/share), the documents folder
// $XDG_DOCUMENTS_DIR (default ~/Documents). The all-users folders lie below
// one shared folder, $QUELVOR_ALL_USERS_DIR (default /var/lib/zav-all-users):
// "AppData" for application data and "Documents" for public documents. The
// program-files folder is $QUELVOR_PROGRAM_FILES_DIR, else the install
// prefix the program was built for. Every folder is returned without a
// trailing separator; an empty path means the platform cannot name it.
#pragma once

#include <filesystem>

std::filesystem::path vbkUserAppDataFolder();
std::filesystem::path vbkUserLocalAppDataFolder();
std::filesystem::path vbkUserDocumentsFolder();
std::filesystem::path vbkCommonAppDataFolder();
std::filesystem::path vbkCommonDocumentsFolder();
// With Create, a missing program-files folder is created; a folder that does
// not exist (or cannot be created) gives an empty path.
std::filesystem::path vbkProgramFilesFolder(bool Create);
std::filesystem::path vbkTempFolder();
