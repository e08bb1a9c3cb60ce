// Entries that stand where a reader expects an input file but must be
// refused before they are read: a named pipe (a reader that opens it
// blocks for ever), a symbolic link to /dev/zero (a reader grows without
// end), a folder and a sparse file of 1 GB (no disk space, but above every
// format's bound).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

struct NonFileInput {
    std::string Kind;  // "fifo", "dev-zero", "folder", "sparse-1GB"
    std::filesystem::path Path;
    std::string Expected;  // a text the refusal names: what it is or its size
};

// The four entries below Dir, each named <Stem>-<kind><Extension>.
inline std::vector<NonFileInput> MakeNonFileInputs(const std::filesystem::path& Dir, const std::string& Stem,
                                                   const std::string& Extension)
{
    std::vector<NonFileInput> inputs;
    const auto name = [&](const std::string& Kind) { return Dir / (Stem + "-" + Kind + Extension); };
    const std::filesystem::path fifo = name("fifo");
    ::mkfifo(fifo.c_str(), 0600);
    inputs.push_back({"fifo", fifo, "named pipe"});
    const std::filesystem::path zero = name("dev-zero");
    std::error_code ec;
    std::filesystem::create_symlink("/dev/zero", zero, ec);
    inputs.push_back({"dev-zero", zero, "character device"});
    const std::filesystem::path folder = name("folder");
    std::filesystem::create_directory(folder, ec);
    inputs.push_back({"folder", folder, "folder"});
    const std::filesystem::path sparse = name("sparse-1GB");
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        if (::ftruncate(fd, 1LL << 30) != 0) {
            // the test's expectation on the size fails then
        }
        ::close(fd);
    }
    inputs.push_back({"sparse-1GB", sparse, "too large"});
    return inputs;
}

}  // namespace testsupport
