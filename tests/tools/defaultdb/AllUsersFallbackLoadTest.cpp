// A first start as a user other than root, with the all-users folder left at
// its default below /var/lib, which such a user cannot create: the shared
// data goes to the user's fallback folder and the default database loads
// from there; when the fallback cannot be written either, the load fails
// with a message naming both folders. Run in a child process as "nobody"
// where the tests run as root (as themselves otherwise).
#include "CvbkProductVersionHandler.h"
#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.KnownFolders.h"
#include "Zav.Platform.VersionResource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSkipped = 77;

// What the child reports, one "key=value" per line.
using TReport = std::map<std::string, std::string>;

// Runs Body in a child process as an unprivileged user and returns its
// report. Skips (with the reason) where no unprivileged user can be had.
// Owner receives the uid the child will run as, before the fork, so that
// the caller can hand folders to it.
class UnprivilegedRun {
public:
    UnprivilegedRun()
    {
        if (::geteuid() != 0) {
            uid_ = ::geteuid();
            gid_ = ::getegid();
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) {
            skip_ = "no user \"nobody\" to drop the privileges to";
            return;
        }
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
    }
    const std::string& Skip() const { return skip_; }
    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }

    // Hands a folder and everything below it to the child's user.
    void GiveAway(const fs::path& Folder) const
    {
        if (::geteuid() != 0)
            return;
        ASSERT_EQ(::chown(Folder.c_str(), uid_, gid_), 0) << Folder;
        for (const auto& e : fs::recursive_directory_iterator(Folder))
            ASSERT_EQ(::lchown(e.path().c_str(), uid_, gid_), 0) << e.path();
    }

    TReport Run(const std::function<TReport()>& Body) const
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return {};
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string out;
            int code = 0;
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0 || ::geteuid() == 0)) {
                out = std::string("skip=cannot drop the privileges: ") + std::strerror(errno) + "\n";
                code = kSkipped;
            } else {
                for (const auto& [key, value] : Body())
                    out += key + "=" + value + "\n";
            }
            ssize_t left = static_cast<ssize_t>(out.size());
            const char* p = out.data();
            while (left > 0) {
                const ssize_t n = ::write(fds[1], p, static_cast<size_t>(left));
                if (n <= 0)
                    break;
                p += n;
                left -= n;
            }
            ::close(fds[1]);
            ::_exit(code);  // no exit handlers, no leak report of the copied parent
        }
        ::close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        TReport report;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                report[line.substr(0, eq)] = line.substr(eq + 1);
        }
        if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kSkipped))
            ADD_FAILURE() << "the child process ended abnormally (status " << status << ")";
        return report;
    }

private:
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::string skip_;
};

int CompressorCount(const TvbkManufacturerList& List)
{
    int n = 0;
    for (int i = 0; i < List.Count(); ++i)
        n += List.GetCompressors(i)->Count();
    return n;
}

// The start-up of the program in the child: provisioning, then the
// background load of the compressor database.
TReport StartAndLoad(const fs::path& Home, const fs::path& Data, const std::string& Install)
{
    ::setenv("HOME", Home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", Data.c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (Home / "Documents").c_str(), 1);
    ::unsetenv("QUELVOR_ALL_USERS_DIR");
    TReport report;
    try {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitStandardDimValues();
        testsupport::TestMainThreadDispatcher dispatcher;
        TvbkProductVersionHandler pvh;
        RegisterCompressorFiles(pvh, Install);
        bool done = false, completed = false;
        LoadVardel(pvh, {}, {}, [&](const void*, bool Completed) {
            done = true;
            completed = Completed;
        });
        report["finished"] = dispatcher.RunUntil([&] { return done; }) ? "1" : "0";
        report["completed"] = completed ? "1" : "0";
        report["compressors"] = std::to_string(CompressorCount(GetManufacturerList(pvh)));
        report["master"] = pvh.GetSettingsFile("Compressors.ini");
        report["message"] = VardelLoadMessage();
        report["common"] = vbkCommonAppDataFolder().string();
        FinalizeQuelvorFolders();
    } catch (const std::exception& e) {
        report["error"] = e.what();
    }
    return report;
}

class AllUsersFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!run.Skip().empty())
            GTEST_SKIP() << run.Skip();
        // A user other than root cannot create the default folder below
        // /var/lib (where it exists, it is root's).
        if (::geteuid() != 0 && vbkFolderWritable("/var/lib"))
            GTEST_SKIP() << "this user can write /var/lib: the default all-users folder is no test of the fallback";
        if (fs::exists("/var/lib/zav-all-users/AppData") && ::geteuid() != 0 &&
            vbkFolderWritable("/var/lib/zav-all-users/AppData"))
            GTEST_SKIP() << "the default all-users folder exists and this user can write it";
        // Everything the child reads or writes lies below one folder it may enter.
        fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(base / "install" / "CommonData");
        fs::copy_file(QUELVOR_DEFAULT_COMPRESSORS_INI, base / "install" / "CommonData" / "Compressors.ini");
        fs::create_directories(base / "home");
        run.GiveAway(base / "home");
        fs::permissions(base / "install", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                              fs::perms::group_read | fs::perms::group_exec);
    }
    std::string Install() const { return (base / "install").string() + "/"; }

    UnprivilegedRun run;
    testsupport::TempDir base;
};

TEST_F(AllUsersFallback, AFirstStartWithoutRootLoadsTheDefaultDatabaseFromTheFallbackFolder)
{
    TvbkManufacturerList direct;
    ASSERT_TRUE(direct.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI));
    const int expected = CompressorCount(direct);
    ASSERT_GT(expected, 0);

    const fs::path home = base / "home";
    const fs::path data = home / ".local" / "share";
    const TReport r = run.Run([&] { return StartAndLoad(home, data, Install()); });
    if (r.count("skip"))
        GTEST_SKIP() << r.at("skip");
    ASSERT_EQ(r.count("error"), 0u) << r.at("error");
    EXPECT_EQ(r.at("finished"), "1");
    EXPECT_EQ(r.at("completed"), "1");
    EXPECT_EQ(std::stoi(r.at("compressors")), expected);
    const fs::path fallback = data / "Zav" / "AllUsers";
    EXPECT_EQ(r.at("common"), (fallback / "AppData").string());
    EXPECT_EQ(r.at("master"), (fallback / "AppData" / "Zav" / "Quelvor" / "Compressors.ini").string());
    EXPECT_TRUE(fs::is_regular_file(fallback / "AppData" / "Zav" / "Quelvor" / "Compressors.ini"));
    EXPECT_TRUE(fs::is_directory(fallback / "Documents"));
    EXPECT_EQ(r.at("message"), "");
}

TEST_F(AllUsersFallback, WithoutAnyWritableAllUsersFolderTheLoadFailsAndSaysWhy)
{
    // A database that root has provisioned in the default folder is read
    // from there, without writing: that is no failure to test.
    if (fs::exists("/var/lib/zav-all-users/AppData/Zav/Quelvor/Compressors.ini"))
        GTEST_SKIP() << "the default all-users folder holds a provisioned database";
    // The user's data folder belongs to root: no fallback can be made there.
    const fs::path home = base / "home";
    const fs::path data = base / "locked";
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() != 0)
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);  // not even for its owner
    const TReport r = run.Run([&] { return StartAndLoad(home, data, Install()); });
    if (::geteuid() != 0)
        fs::permissions(data, fs::perms::owner_all);
    if (r.count("skip"))
        GTEST_SKIP() << r.at("skip");
    ASSERT_EQ(r.count("error"), 0u) << r.at("error");
    EXPECT_EQ(r.at("finished"), "1");
    EXPECT_EQ(r.at("completed"), "0");
    EXPECT_EQ(r.at("compressors"), "0");
    const std::string message = r.at("message");
    EXPECT_NE(message.find("\"/var/lib/zav-all-users\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"" + (data / "Zav" / "AllUsers").string() + "\""), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(data / "Zav"));
}

}  // namespace
