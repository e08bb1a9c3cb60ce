// A folder that becomes read-only for a test, even for root: a small tmpfs
// mounted over a fresh folder for the lifetime of the object, writable
// until MakeReadOnly() remounts it read-only, and unmounted on every way out
// of the test. Mounting needs root (or the right to mount); where it is
// impossible, Mounted() is false and Why() tells why, for GTEST_SKIP.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>

namespace testsupport {

class ScopedReadOnlyFolder {
public:
    // Creates the folder Path (its parent must exist) and mounts the tmpfs
    // on it.
    explicit ScopedReadOnlyFolder(std::filesystem::path Path) : path_(std::move(Path))
    {
        std::filesystem::create_directory(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a small tmpfs (needs root): ") + std::strerror(errno);
    }
    ~ScopedReadOnlyFolder()
    {
        // Detached, so that the unmount succeeds even while something still
        // holds a file open.
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& Name) const { return path_ / Name; }

    // Remounts the folder read-only, with what was written into it so far;
    // false where that fails.
    bool MakeReadOnly() const
    {
        return mounted_ && ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testsupport
