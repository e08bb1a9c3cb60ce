#include "Zav.Platform.FileCopy.h"

#include <atomic>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A name beside Dest that no other copy uses at the same time.
fs::path PartName(const fs::path& Dest)
{
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string&&
    // for an overlapping copy (-Wrestrict) where there is none.
    std::string name(".");
    name += Dest.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    name += ".part";
    return Dest.parent_path() / name;
}

}  // namespace

bool vbkCopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists)
{
    std::error_code ec;
    const fs::path source(Source), dest(Dest);
    if (!fs::is_regular_file(source, ec))
        return false;
    if (FailIfExists && fs::exists(fs::symlink_status(dest, ec)))
        return false;
    const fs::file_time_type time = fs::last_write_time(source, ec);
    if (ec)
        return false;
    const fs::path part = PartName(dest);
    if (!fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(part, ec);
        return false;
    }
    fs::last_write_time(part, time, ec);
    if (ec) {
        fs::remove(part, ec);
        return false;
    }
    if (FailIfExists) {
        // A hard link never replaces a file that appeared meanwhile.
        fs::create_hard_link(part, dest, ec);
        if (ec && ec != std::errc::file_exists) {
            // A file system without hard links: a copy that refuses an
            // existing file instead.
            ec.clear();
            if (!fs::copy_file(part, dest, fs::copy_options::none, ec) && !ec)
                ec = std::make_error_code(std::errc::file_exists);
        }
        std::error_code ignored;
        fs::remove(part, ignored);
        return !ec;
    }
    fs::rename(part, dest, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return false;
    }
    return true;
}

bool vbkGetFileTime(const std::string& FileName, fs::file_time_type& Time)
{
    std::error_code ec;
    Time = fs::last_write_time(fs::path(FileName), ec);
    return !ec;
}
