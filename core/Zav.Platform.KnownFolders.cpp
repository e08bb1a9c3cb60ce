#include "Zav.Platform.KnownFolders.h"

#include "QuelvorVersionData.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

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
    fs::path home = Home();
    if (home.empty())
        return {};
    return home / belowHome;
}

fs::path AllUsersRoot()
{
    fs::path p = EnvPath("QUELVOR_ALL_USERS_DIR");
    return p.empty() ? fs::path("/var/lib/zav-all-users") : p;
}

}  // namespace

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
    return AllUsersRoot() / "AppData";
}

fs::path vbkCommonDocumentsFolder()
{
    return AllUsersRoot() / "Documents";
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
