// Stands in for the operating system's known folders.
//
// Per-user folders follow the XDG base directories: the roaming
// application-data folder is $XDG_CONFIG_HOME (default ~/.config), the local
// one $XDG_DATA_HOME (default ~/.local/share), the documents folder
// $XDG_DOCUMENTS_DIR (default ~/Documents). The all-users folders lie below
// one shared folder, $QUELVOR_ALL_USERS_DIR (default /var/lib/zav-all-users):
// "AppData" for application data and "Documents" for public documents.
// A user other than root who cannot create or write those two folders gets
// the same two below $XDG_DATA_HOME/<company>/AllUsers instead (see
// vbkAllUsersRoot). The
// program-files folder is $QUELVOR_PROGRAM_FILES_DIR, else the install
// prefix the program was built for. Every folder is returned without a
// trailing separator; an empty path means the platform cannot name it.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path vbkUserAppDataFolder();
std::filesystem::path vbkUserLocalAppDataFolder();
std::filesystem::path vbkUserDocumentsFolder();
std::filesystem::path vbkCommonAppDataFolder();
std::filesystem::path vbkCommonDocumentsFolder();
// With Create, a missing program-files folder is created; a folder that does
// not exist (or cannot be created) gives an empty path.
std::filesystem::path vbkProgramFilesFolder(bool Create);
std::filesystem::path vbkTempFolder();

// A file can be created in the folder (a test file is made and removed).
bool vbkFolderWritable(const std::filesystem::path& Folder);

// The root of the all-users folders in use. Root uses the configured folder
// whatever happens (the shared folder of the machine). Any other user uses
// it when its "AppData" and "Documents" can be created and written, else
// the fallback $XDG_DATA_HOME/<company>/AllUsers (default
// ~/.local/share/...) when that can; when neither can, the configured one
// stays and Problem names both. The choice is made once for each pair of
// folders (once per program start, where the environment does not change),
// and a fallback or a failure is logged to the standard error stream.
struct TAllUsersRoot {
    std::filesystem::path Configured;
    std::filesystem::path Fallback;  // empty when the user has no data folder
    std::filesystem::path Used;
    bool Writable = true;  // false: neither folder can be written
    std::string Problem;   // empty when Writable
};
TAllUsersRoot vbkAllUsersRoot();
