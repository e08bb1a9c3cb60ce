// The scratch folder of a fuzz target that hands its input to a reader by
// file name: one folder per target and process, below $QUELVOR_FUZZ_SCRATCH
// when that is set, else below /dev/shm (a memory file system: writing and
// syncing a file there costs no disk, which on a busy machine made a sync
// take more than the hang limit of one second), else below the temporary
// folder. Made on first use, removed when the process ends normally.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzscratch {

inline std::filesystem::path Base()
{
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("QUELVOR_FUZZ_SCRATCH"); dir != nullptr && *dir != '\0')
        return dir;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

// The folder of Target in this process (one target per process).
inline const std::filesystem::path& Folder(const std::string& Target)
{
    static std::filesystem::path folder;
    if (folder.empty()) {
        folder = Base() / "quelvor-fuzz" / (Target + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
    }
    return folder;
}

// Writes Bytes to the file Name of the folder and gives its path.
inline std::filesystem::path Write(const std::string& Target, const std::string& Name, std::string_view Bytes)
{
    const auto file = Folder(Target) / Name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    return file;
}

}  // namespace fuzzscratch
