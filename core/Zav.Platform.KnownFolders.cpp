/*
 * Finds folders from environment variables, with defaults below HOME, the install prefix or a
 * fixed path. The per-user lookups only build a path and leave the disk alone. Both all-users
 * folders go through vbkAllUsersRoot, which may create and probe folders and keeps its decision
 * under a mutex, together with the two candidate paths and the effective user it was made for.
 */
#include "Zav.Platform.KnownFolders.h"

#include "QuelvorVersionData.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A variable set to the empty string counts as unset.
fs::path EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    if (v && *v)
        return fs::path(v);
    return {};
}

fs::path Home()
{
    return EnvPath("HOME");
}

fs::path UserFolder(const char* variable, const char* belowHome)
{
    fs::path p = EnvPath(variable);
    if (!p.empty())
        return p;
    // Without HOME the result is empty; joining onto an empty path would give a relative one that
    // depends on the current directory.
    fs::path home = Home();
    if (home.empty())
        return {};
    return home / belowHome;
}

fs::path ConfiguredAllUsersRoot()
{
    fs::path p = EnvPath("QUELVOR_ALL_USERS_DIR");
    return p.empty() ? fs::path("/var/lib/zav-all-users") : p;
}

// The two folders below the root exist (created when missing) and can be
// written.
bool AllUsersRootUsable(const fs::path& Root)
{
    if (Root.empty())
        return false;
    for (const char* sub : {"AppData", "Documents"}) {
        const fs::path folder = Root / sub;
        std::error_code ec;
        // The error code is not looked at, since the directory test below covers both a folder
        // that was there before and one that could not be made.
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec) || !vbkFolderWritable(folder))
            return false;
    }
    return true;
}

TAllUsersRoot ChooseAllUsersRoot(const fs::path& Configured, const fs::path& Fallback)
{
    TAllUsersRoot root;
    root.Configured = Configured;
    root.Fallback = Fallback;
    root.Used = Configured;
    // For root the test stops here, so nothing is created or probed and Used may name a folder
    // that does not exist yet.
    if (::geteuid() == 0 || AllUsersRootUsable(Configured))
        return root;
    if (AllUsersRootUsable(Fallback)) {
        root.Used = Fallback;
        std::fprintf(stderr, "The all-users folder \"%s\" cannot be created or written; using \"%s\" instead.\n",
                     Configured.c_str(), Fallback.c_str());
        return root;
    }
    root.Writable = false;
    root.Problem = "Neither the all-users folder \"" + Configured.string() + "\" nor the fallback folder \"" +
                   Fallback.string() + "\" can be created or written.";
    std::fprintf(stderr, "%s\n", root.Problem.c_str());
    return root;
}

}  // namespace

bool vbkFolderWritable(const fs::path& Folder)
{
    std::string pattern = (Folder / "testXXXXXX").string();
    // mkstemp writes the name it chose over the six X, so it needs a writable buffer with a
    // terminating zero; unlink then uses that same name.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(buf.data());
    return true;
}

TAllUsersRoot vbkAllUsersRoot()
{
    static std::mutex lock;
    static std::optional<TAllUsersRoot> chosen;
    static uid_t chosenFor = 0;
    const fs::path configured = ConfiguredAllUsersRoot();
    const fs::path data = vbkUserLocalAppDataFolder();
    const fs::path fallback = data.empty() ? fs::path() : data / QUELVOR_COMPANY_NAME / "AllUsers";
    const uid_t user = ::geteuid();
    std::lock_guard<std::mutex> guard(lock);
    // A change of either path or of the effective user, for instance after giving up root, calls
    // for a new choice. Otherwise the disk is not probed again and the message is not repeated.
    if (!chosen || chosen->Configured != configured || chosen->Fallback != fallback || chosenFor != user) {
        chosen = ChooseAllUsersRoot(configured, fallback);
        chosenFor = user;
    }
    // The caller gets a copy, made while the lock is still held.
    return *chosen;
}

fs::path vbkUserAppDataFolder()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

fs::path vbkUserLocalAppDataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

fs::path vbkUserDocumentsFolder()
{
    return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
}

fs::path vbkCommonAppDataFolder()
{
    return vbkAllUsersRoot().Used / "AppData";
}

fs::path vbkCommonDocumentsFolder()
{
    return vbkAllUsersRoot().Used / "Documents";
}

fs::path vbkProgramFilesFolder(bool Create)
{
    fs::path p = EnvPath("QUELVOR_PROGRAM_FILES_DIR");
    if (p.empty())
        p = QUELVOR_INSTALL_PREFIX;
    if (p.empty())
        return {};
    std::error_code ec;
    if (Create && !fs::exists(p, ec))
        fs::create_directories(p, ec);
    if (!fs::is_directory(p, ec))
        return {};
    return p;
}

fs::path vbkTempFolder()
{
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : p;
}
