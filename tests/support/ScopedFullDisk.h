// A full disk for a test: a 1 MB tmpfs mounted over a fresh temporary folder
// for the lifetime of the object, unmounted and removed on every way out of
// the test. Mounting needs root (or the right to mount); where it is
// impossible, Mounted() is false and Why() tells why, for GTEST_SKIP.
#pragma once

#include "TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/mount.h>

namespace testsupport {

class ScopedFullDisk {
public:
    explicit ScopedFullDisk(const char* Size = "1m")
    {
        const std::string options = std::string("size=") + Size;
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a small tmpfs to fill (needs root): ") + std::strerror(errno);
    }
    ~ScopedFullDisk()
    {
        // Detached, so that the unmount succeeds even while something still
        // holds a file open; the folder is empty again for TempDir to remove.
        if (mounted_)
            ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_.path() / name; }

    // Writes the file "filler" until the file system is full, so that the
    // next write fails; returns the bytes it took.
    std::size_t Fill() const
    {
        std::ofstream out(dir_.path() / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        std::size_t written = 0;
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush())
            written += block.size();
        return written;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testsupport
